// Work that no save has put in the model file is never dropped without a
// question: a write committed into the session's working copy by an
// operation that noted nothing (a participant registered at the login, a
// document written alone, a table the host adds, a second connection's
// write) makes the closing ask, and a session told to end keeps it in its
// recovery copy, while the model file stays as the last save left it.
#include "DiskLimits.h"
#include "ModelDump.h"
#include "NullHostsLoading.h"
#include "QvTest.h"

#include "documents/DocumentKeys.h"
#include "mainwindow/file/RecoveryCopy.h"
#include "mainwindow/file/SavedState.h"
#include "model/ModelContext.h"
#include "model/ModelChanges.h"
#include "model/ModelFiles.h"
#include "model/ops/AllocationWrites.h"
#include "model/ops/AutomationWrites.h"
#include "model/ops/DataGridWrites.h"
#include "model/ops/DocumentWrites.h"
#include "model/ops/GroupWrites.h"
#include "model/ops/LoginWrites.h"
#include "model/ops/OutputWrites.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>

#include <functional>

namespace tests_unsavedwork {

namespace {

using Operation = std::function<void(ModelContext &)>;

struct Row {
    Operation run;
    QString probe;   // a query whose answer the write changes
};

const QString kRtf = QStringLiteral("{\\rtf1 written alone}");

Row row(const QString &name) {
    if (name == QLatin1String("a participant registers at the login"))
        return {[](ModelContext &m) { LoginWrites::addParticipant(m, 9, QStringLiteral("Registered"), QStringLiteral("scrambled")); },
                QStringLiteral("SELECT COUNT(*) FROM People WHERE PID = 9")};
    if (name == QLatin1String("a document written alone"))
        return {[](ModelContext &m) {
                    Documents::writeDocument(m, QStringLiteral("N2"), kRtf, false, QDateTime::currentDateTime(), nullptr);
                },
                QStringLiteral("SELECT COUNT(*) FROM Documents WHERE INFODOC LIKE '%written alone%'")};
    if (name == QLatin1String("the host adds a table"))
        return {[](ModelContext &m) { m.QvcModelAddTable(QStringLiteral("HostTable")); },
                QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'HostTable'")};
    if (name == QLatin1String("a participant deleted"))
        return {[](ModelContext &m) { GroupWrites::deletePerson(m, 3); }, QStringLiteral("SELECT COUNT(*) FROM People WHERE PID = 3")};
    if (name == QLatin1String("the host posts a judgment"))
        return {[](ModelContext &m) {
                    AutomationWrites::postJudgment(m, 2, QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), 7);
                },
                QStringLiteral("SELECT COUNT(*) FROM Judgments WHERE PID = 2 AND WRT = 'N1' AND J = 7")};
    if (name == QLatin1String("a note for another participant"))
        return {[](ModelContext &m) { DocumentWrites::storeNodeNote(m, 3, QStringLiteral("N2"), kRtf); },
                QStringLiteral("SELECT COUNT(*) FROM NodeInfo WHERE PID = 3 AND NID = 'N2' AND Note LIKE '%written alone%'")};
    if (name == QLatin1String("an imported note"))
        return {[](ModelContext &m) { OutputWrites::replaceImportedNote(m, OutputWrites::NoteOf::Node, 2, QStringLiteral("N2"), kRtf); },
                QStringLiteral("SELECT COUNT(*) FROM NodeInfo WHERE PID = 2 AND NID = 'N2' AND Note LIKE '%written alone%'")};
    if (name == QLatin1String("a field of the alternatives"))
        return {[](ModelContext &m) { DataGridWrites::addAlternativesField(m, QStringLiteral("Extra")); },
                QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('AltsGlobal') WHERE name = 'Extra'")};
    if (name == QLatin1String("the allocation's budget"))
        return {[](ModelContext &m) { AllocationWrites::replaceBudgetLimit(*m.mAdoCn, 12345); },
                QStringLiteral("SELECT \"Limit\" FROM BXBudgetLimits")};
    if (name == QLatin1String("a second connection writes"))
        return {[](ModelContext &m) {
                    m.mAdoCn->openSecond()->Execute(QStringLiteral("UPDATE People SET PersonName = ? WHERE PID = 2"),
                                                    {QStringLiteral("Renamed by a side connection")});
                },
                QStringLiteral("SELECT COUNT(*) FROM People WHERE PersonName = 'Renamed by a side connection'")};
    if (name == QLatin1String("a column of the participants"))
        return {[](ModelContext &m) { GroupWrites::addPeopleColumn(m, QStringLiteral("Dept"), QStringLiteral("String"), 20); },
                QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('People') WHERE name = 'Dept'")};
    if (name == QLatin1String("a password set"))
        return {[](ModelContext &m) { GroupWrites::setPassword(m, 2, QStringLiteral("secret")); },
                QStringLiteral("SELECT COUNT(*) FROM People WHERE PID = 2 AND Password LIKE 'pbkdf2%'")};
    if (name == QLatin1String("a dormant node stored"))
        return {[](ModelContext &m) { GroupWrites::storeNodeDormant(m, 3, QStringLiteral("N5"), -1); },
                QStringLiteral("SELECT COUNT(*) FROM NodeInfo WHERE PID = 3 AND NID = 'N5' AND Dormant = -1")};
    qFatal("no such row");
    return {};
}

const QStringList &operationNames() {
    static const QStringList names{QStringLiteral("a participant registers at the login"),
                                   QStringLiteral("a document written alone"),
                                   QStringLiteral("the host adds a table"),
                                   QStringLiteral("a participant deleted"),
                                   QStringLiteral("the host posts a judgment"),
                                   QStringLiteral("a note for another participant"),
                                   QStringLiteral("an imported note"),
                                   QStringLiteral("a field of the alternatives"),
                                   QStringLiteral("the allocation's budget"),
                                   QStringLiteral("a second connection writes"),
                                   QStringLiteral("a column of the participants"),
                                   QStringLiteral("a password set"),
                                   QStringLiteral("a dormant node stored")};
    return names;
}

void operationRows() {
    QTest::addColumn<QString>("name");
    for (const QString &n : operationNames()) QTest::newRow(qPrintable(n)) << n;
}

// The answer, or null where the file lacks what the query reads.
QVariant answerIn(const QString &file, const QString &sql) {
    db::Connection cn(db::Connection::fileConnectionString(file));
    cn.setHoldsLock(false);
    cn.Open();
    try {
        return cn.Scalar(sql);
    } catch (const QvError &) {
        return QVariant();
    }
}

// The sample opened on a model alone as the facilitator opens it without
// a name, and its file commands.
struct Window : QvTest::LoadedModel {
    ModelContext &m = model;
    QString path;
    explicit Window(const QString &folder) {
        QDir(QvTest::tempPath(folder)).removeRecursively();
        path = QvTest::buildSampleModel(QvTest::tempPath(folder) + QStringLiteral("/Sample.ahp"));
        QvTest::Prompts p;
        loadWithoutName(path, *p);
        if (!m.mAdoCn || !m.mFacilitator) qFatal("the sample model did not open");
    }
    ~Window() {
        if (m.mAdoCn) m.mAdoCn->Close();
    }
};

} // namespace

class tst_unsavedwork : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QvTest::Prompts reset; }

    // A model just opened holds nothing to save: the closing asks nothing.
    void anOpenedModelHoldsNoUnsavedWork() {
        Window w(QStringLiteral("unsavedwork-open"));
        const QByteArray hash = QvTest::fileHash(w.path);
        QvTest::Prompts p;
        QCOMPARE(w.files.closing.fcnSaveAndContinueOrRevert(), int(Prompt::vbYes));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QvTest::fileHash(w.path), hash);
    }

    // The write alone: the closing asks, No leaves the file as the last save
    // left it, Yes publishes the write.
    void theClosingAsksForAnUnpublishedWrite_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("save");
        const auto rows = [](bool save) {
            for (const QString &n : operationNames())
                QTest::newRow(qPrintable(n + (save ? QStringLiteral(", saved") : QStringLiteral(", declined")))) << n << save;
        };
        rows(true);
        rows(false);
    }
    void theClosingAsksForAnUnpublishedWrite() {
        QFETCH(QString, name);
        QFETCH(bool, save);
        const Row r = row(name);
        Window w(QStringLiteral("unsavedwork-close"));
        ModelContext &m = w.m;
        const QByteArray hash = QvTest::fileHash(w.path);
        const QString dump = QvTest::sortedDump(w.path);
        const QVariant before = answerIn(w.path, r.probe);
        r.run(m);
        QCOMPARE(QvTest::fileHash(w.path), hash);   // nothing reached the file yet

        QvTest::Prompts p;
        p->expectMessage(save ? Prompt::vbYes : Prompt::vbNo, QStringLiteral("Save changes you made to"));
        const int answer = w.files.closing.fcnSaveAndContinueOrRevert();
        QV_VERIFY_PROMPTS(p);
        if (m.mAdoCn) m.mAdoCn->Close();
        if (save) {
            QCOMPARE(answer, int(Prompt::vbYes));
            QVERIFY(answerIn(w.path, r.probe) != before);
            QVERIFY(QvTest::sortedDump(w.path) != dump);
        } else {
            QCOMPARE(answer, int(Prompt::vbNo));
            // What a No leaves behind: leaving writes nothing into the file.
            w.files.reverting.subRevertToLastSave();
            QCOMPARE(QvTest::fileHash(w.path), hash);
        }
        m.DeleteBackupFolder();
    }

    // The same writes, and the session told to end: its recovery copy holds
    // them, the model file is as it was.
    void theRecoveryKeepsAnUnpublishedWrite_data() { operationRows(); }
    void theRecoveryKeepsAnUnpublishedWrite() {
        QFETCH(QString, name);
        const Row r = row(name);
        QDir(ModelContext::fcnQVbackupRoot()).removeRecursively();
        Window w(QStringLiteral("unsavedwork-recovery"));
        ModelContext &m = w.m;
        const QByteArray hash = QvTest::fileHash(w.path);
        const QVariant before = answerIn(w.path, r.probe);
        r.run(m);
        QString why;
        QVERIFY2(RecoveryCopy::leave(m, why), qPrintable(why));
        const QStringList copies = QvTest::unsavedWorkCopies();
        QCOMPARE(copies.size(), 1);
        QVERIFY(answerIn(copies.first(), r.probe) != before);
        QVERIFY(QvTest::sortedDump(copies.first()) != QvTest::sortedDump(w.path));
        QCOMPARE(QvTest::fileHash(w.path), hash);
        m.mKeepRevertCopies = false;
        m.DeleteBackupFolder();
    }

    // File > Compress with an edit open keeps it in the working copy: the
    // file is the last save, the closing asks, and its No leaves the file as it was.
    void theCompressKeepsTheEditUnsaved() {
        Window w(QStringLiteral("unsavedwork-compress"));
        ModelContext &m = w.m;
        const QByteArray hash = QvTest::fileHash(w.path);
        QvTest::renameGoal(m, QStringLiteral("Renamed, then compressed"));
        QVERIFY(m.mEditsNotInWorkingCopy);
        {
            QvTest::Prompts p;
            w.files.copies.mnuFileCompress();
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(SavedState::hasUnsavedWork(m));
        QCOMPARE(QvTest::fileHash(w.path), hash);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes you made to"));
        QCOMPARE(w.files.closing.fcnSaveAndContinueOrRevert(), int(Prompt::vbNo));
        QV_VERIFY_PROMPTS(p);
        w.files.reverting.subRevertToLastSave();   // as a close without saving would: nothing written
        QCOMPARE(QvTest::fileHash(w.path), hash);
        m.DeleteBackupFolder();
    }

    // The closing's save of the working copy's writes alone, refused: the
    // model stays open with them unless the user gives them up.
    void aRefusedClosingSaveKeepsTheWrites() {
        Window w(QStringLiteral("unsavedwork-refusedclose"));
        ModelContext &m = w.m;
        row(QStringLiteral("a participant registers at the login")).run(m);
        {
            db::Connection other(db::Connection::fileConnectionString(w.path));
            other.setHoldsLock(false);
            other.Open();
            other.Execute(QStringLiteral("UPDATE People SET PersonName = 'Changed elsewhere' WHERE PID = 2"));
        }
        const QByteArray hash = QvTest::fileHash(w.path);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbYes, QStringLiteral("Save changes you made to"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("The model was not saved"));
        p->expectMessage(Prompt::vbNo, QStringLiteral("Leave the model without them?"));
        QCOMPARE(w.files.closing.fcnSaveAndContinueOrRevert(), int(Prompt::vbCancel));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QvTest::fileHash(w.path), hash);
        QVERIFY(m.mAdoCn && m.mAdoCn->hasUnpublishedWrites());
        QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT COUNT(*) FROM People WHERE PID = 9")).toInt(), 1);
        m.mKeepRevertCopies = false;
        m.DeleteBackupFolder();
    }

    // Last: the folder of the session's working copies on a full disk. The
    // open is refused, says so, and says the model file is as it was.
    void aFullDiskUnderTheWorkingCopyRefusesTheOpen() {
        const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("unsavedwork-workfull")) + QStringLiteral("/Sample.ahp"));
        const QByteArray hash = QvTest::fileHash(path);
        const QString work = db::Connection::sessionWorkFolder();
        {
            QvTest::SmallDisk disk(work, QStringLiteral("size=64k,mode=0700"));
            if (!disk.mounted()) QSKIP("no small filesystem can be mounted here");
            disk.fill();
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("its working copy cannot be written"));
            QvTest::LoadedModel f;
            f.load(path);
            QV_VERIFY_PROMPTS(p);
            const QString said = p->asked().value(0).text;
            QVERIFY2(said.contains(QStringLiteral("The model file has not been changed.")), qPrintable(said));
            QVERIFY(!f.model.mAdoCn);
        }
        QCOMPARE(QvTest::fileHash(path), hash);
    }
};

QV_TEST_MAIN(tst_unsavedwork)

} // namespace tests_unsavedwork
#include "tst_unsavedwork.moc"
