// Work that no save has put in the model file is never dropped without a
// question: a write committed into the session's working copy by an
// operation that noted nothing (a participant registered at the login, a
// document written alone, a table the host adds, a second connection's
// write) makes the closing ask, and a session told to end keeps it in its
// recovery copy, while the model file stays as the last save left it.
#include "DiskLimits.h"
#include "ModelDump.h"
#include "SampleWindow.h"
#include "WindowFixture.h"
#include "mainwindow/hosts/ModelCopiesHostOver.h"

#include "documents/DocumentKeys.h"
#include "mainwindow/file/RecoveryCopy.h"
#include "mainwindow/file/SavedState.h"
#include "mainwindow/frmMain.h"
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
#include "mainwindow/hosts/RevertingHostOver.h"
#include "mainwindow/hosts/ClosingHostOver.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>

#include <functional>

namespace tests_unsavedwork {

namespace {

using Operation = std::function<void(frmMain &)>;

struct Row {
    Operation run;
    QString probe;   // a query whose answer the write changes
};

const QString kRtf = QStringLiteral("{\\rtf1 written alone}");

Row row(const QString &name) {
    if (name == QLatin1String("a participant registers at the login"))
        return {[](frmMain &m) { LoginWrites::addParticipant(m.model(), 9, QStringLiteral("Registered"), QStringLiteral("scrambled")); },
                QStringLiteral("SELECT COUNT(*) FROM People WHERE PID = 9")};
    if (name == QLatin1String("a document written alone"))
        return {[](frmMain &m) {
                    Documents::writeDocument(m.model(), QStringLiteral("N2"), kRtf, false, QDateTime::currentDateTime(), nullptr);
                },
                QStringLiteral("SELECT COUNT(*) FROM Documents WHERE INFODOC LIKE '%written alone%'")};
    if (name == QLatin1String("the host adds a table"))
        return {[](frmMain &m) { m.model().QvcModelAddTable(QStringLiteral("HostTable")); },
                QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'HostTable'")};
    if (name == QLatin1String("a participant deleted"))
        return {[](frmMain &m) { GroupWrites::deletePerson(m.model(), 3); }, QStringLiteral("SELECT COUNT(*) FROM People WHERE PID = 3")};
    if (name == QLatin1String("the host posts a judgment"))
        return {[](frmMain &m) {
                    AutomationWrites::postJudgment(m.model(), 2, QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), 7);
                },
                QStringLiteral("SELECT COUNT(*) FROM Judgments WHERE PID = 2 AND WRT = 'N1' AND J = 7")};
    if (name == QLatin1String("a note for another participant"))
        return {[](frmMain &m) { DocumentWrites::storeNodeNote(m.model(), 3, QStringLiteral("N2"), kRtf); },
                QStringLiteral("SELECT COUNT(*) FROM NodeInfo WHERE PID = 3 AND NID = 'N2' AND Note LIKE '%written alone%'")};
    if (name == QLatin1String("an imported note"))
        return {[](frmMain &m) { OutputWrites::replaceImportedNote(m.model(), OutputWrites::NoteOf::Node, 2, QStringLiteral("N2"), kRtf); },
                QStringLiteral("SELECT COUNT(*) FROM NodeInfo WHERE PID = 2 AND NID = 'N2' AND Note LIKE '%written alone%'")};
    if (name == QLatin1String("a field of the alternatives"))
        return {[](frmMain &m) { DataGridWrites::addAlternativesField(m.model(), QStringLiteral("Extra")); },
                QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('AltsGlobal') WHERE name = 'Extra'")};
    if (name == QLatin1String("the allocation's budget"))
        return {[](frmMain &m) { AllocationWrites::replaceBudgetLimit(*m.model().mAdoCn, 12345); },
                QStringLiteral("SELECT \"Limit\" FROM BXBudgetLimits")};
    if (name == QLatin1String("a second connection writes"))
        return {[](frmMain &m) {
                    m.model().mAdoCn->openSecond()->Execute(QStringLiteral("UPDATE People SET PersonName = ? WHERE PID = 2"),
                                                    {QStringLiteral("Renamed by a side connection")});
                },
                QStringLiteral("SELECT COUNT(*) FROM People WHERE PersonName = 'Renamed by a side connection'")};
    if (name == QLatin1String("a column of the participants"))
        return {[](frmMain &m) { GroupWrites::addPeopleColumn(m.model(), QStringLiteral("Dept"), QStringLiteral("String"), 20); },
                QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('People') WHERE name = 'Dept'")};
    if (name == QLatin1String("a password set"))
        return {[](frmMain &m) { GroupWrites::setPassword(m.model(), 2, QStringLiteral("secret")); },
                QStringLiteral("SELECT COUNT(*) FROM People WHERE PID = 2 AND Password LIKE 'pbkdf2%'")};
    if (name == QLatin1String("a dormant node stored"))
        return {[](frmMain &m) { GroupWrites::storeNodeDormant(m.model(), 3, QStringLiteral("N5"), -1); },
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

struct Window : QvTest::SampleModelWindow {
    explicit Window(const QString &folder, const QString &file = QString()) {
        if (file.isEmpty()) QDir(QvTest::tempPath(folder)).removeRecursively();
        openSample(folder, file);
        if (!m.model().mAdoCn || !m.model().mFacilitator) qFatal("the sample model did not open");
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
        QCOMPARE(ClosingOver::fcnSaveAndContinueOrRevert(w.m), int(Prompt::vbYes));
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
        frmMain &m = w.m;
        const QByteArray hash = QvTest::fileHash(w.path);
        const QString dump = QvTest::sortedDump(w.path);
        const QVariant before = answerIn(w.path, r.probe);
        r.run(m);
        QCOMPARE(QvTest::fileHash(w.path), hash);   // nothing reached the file yet

        QvTest::Prompts p;
        p->expectMessage(save ? Prompt::vbYes : Prompt::vbNo, QStringLiteral("Save changes you made to"));
        const int answer = ClosingOver::fcnSaveAndContinueOrRevert(m);
        QV_VERIFY_PROMPTS(p);
        if (m.model().mAdoCn) m.model().mAdoCn->Close();
        if (save) {
            QCOMPARE(answer, int(Prompt::vbYes));
            QVERIFY(answerIn(w.path, r.probe) != before);
            QVERIFY(QvTest::sortedDump(w.path) != dump);
        } else {
            QCOMPARE(answer, int(Prompt::vbNo));
            // What a No leaves behind: leaving writes nothing into the file.
            RevertingOver::subRevertToLastSave(m);
            QCOMPARE(QvTest::fileHash(w.path), hash);
        }
        m.model().DeleteBackupFolder();
    }

    // The same writes, and the session told to end: its recovery copy holds
    // them, the model file is as it was.
    void theRecoveryKeepsAnUnpublishedWrite_data() { operationRows(); }
    void theRecoveryKeepsAnUnpublishedWrite() {
        QFETCH(QString, name);
        const Row r = row(name);
        QDir(ModelContext::fcnQVbackupRoot()).removeRecursively();
        Window w(QStringLiteral("unsavedwork-recovery"));
        frmMain &m = w.m;
        const QByteArray hash = QvTest::fileHash(w.path);
        const QVariant before = answerIn(w.path, r.probe);
        r.run(m);
        QString why;
        QVERIFY2(RecoveryCopy::leave(m.model(), why), qPrintable(why));
        const QStringList copies = QvTest::unsavedWorkCopies();
        QCOMPARE(copies.size(), 1);
        QVERIFY(answerIn(copies.first(), r.probe) != before);
        QVERIFY(QvTest::sortedDump(copies.first()) != QvTest::sortedDump(w.path));
        QCOMPARE(QvTest::fileHash(w.path), hash);
        m.model().mKeepRevertCopies = false;
        m.model().DeleteBackupFolder();
    }

    // Ctrl+S that a refusal stops says why once.
    void aRefusedSaveSaysSoOnce_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("edited");   // an edit in memory, else a write into the working copy alone
        QTest::newRow("the file changed elsewhere") << "changed" << true;
        QTest::newRow("the file changed elsewhere, a registration") << "changed" << false;
        QTest::newRow("a full disk") << "full" << true;
        QTest::newRow("a full disk, a registration") << "full" << false;
    }
    void aRefusedSaveSaysSoOnce() {
        QFETCH(QString, how);
        QFETCH(bool, edited);
        const QString folder = QvTest::tempPath(QStringLiteral("unsavedwork-refused-%1-%2").arg(how).arg(edited)) + QStringLiteral("/disk");
        QDir(folder).removeRecursively();
        QvTest::SmallDisk disk(folder, QStringLiteral("size=3m"));
        if (how == QLatin1String("full") && !disk.mounted()) QSKIP("no small filesystem can be mounted here");
        Window w(QString(), folder + QStringLiteral("/Sample.ahp"));
        frmMain &m = w.m;
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        if (edited) QvTest::renameGoal(m, QStringLiteral("Renamed, not saved"));
        else row(QStringLiteral("a participant registers at the login")).run(m);
        if (how == QLatin1String("changed")) {
            db::Connection other(db::Connection::fileConnectionString(w.path));
            other.setHoldsLock(false);
            other.Open();
            other.Execute(QStringLiteral("UPDATE People SET PersonName = 'Changed elsewhere' WHERE PID = 2"));
        } else {
            disk.fill();
        }
        const QByteArray hash = QvTest::fileHash(w.path);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, how == QLatin1String("changed") ? QStringLiteral("The model was not saved")
                                                                      : QStringLiteral("The model could not be saved"));
        QTest::keyClick(&m, Qt::Key_S, Qt::ControlModifier);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QvTest::fileHash(w.path), hash);
        QVERIFY(m.model().mEditsNotInWorkingCopy || m.model().mAdoCn->hasUnpublishedWrites());
        m.model().changes().setUnsavedByHand(false);
        m.model().mUserMadeChanges = false;
        m.model().DeleteBackupFolder();
    }

    // File > Compress with an edit open keeps it in the working copy: the
    // file is the last save, the closing asks, and its No leaves the file as it was.
    void theCompressKeepsTheEditUnsaved() {
        Window w(QStringLiteral("unsavedwork-compress"));
        frmMain &m = w.m;
        const QByteArray hash = QvTest::fileHash(w.path);
        QvTest::renameGoal(m, QStringLiteral("Renamed, then compressed"));
        QVERIFY(m.model().mEditsNotInWorkingCopy);
        {
            QvTest::Prompts p;
            ModelCopiesOver::mnuFileCompress(m);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(SavedState::hasUnsavedWork(m.model()));
        QCOMPARE(QvTest::fileHash(w.path), hash);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes you made to"));
        QCOMPARE(ClosingOver::fcnSaveAndContinueOrRevert(m), int(Prompt::vbNo));
        QV_VERIFY_PROMPTS(p);
        RevertingOver::subRevertToLastSave(m);   // as a close without saving would: nothing written
        QCOMPARE(QvTest::fileHash(w.path), hash);
        m.model().DeleteBackupFolder();
    }

    // The closing's save of the working copy's writes alone, refused: the
    // model stays open with them unless the user gives them up.
    void aRefusedClosingSaveKeepsTheWrites() {
        Window w(QStringLiteral("unsavedwork-refusedclose"));
        frmMain &m = w.m;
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
        QCOMPARE(ClosingOver::fcnSaveAndContinueOrRevert(m), int(Prompt::vbCancel));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QvTest::fileHash(w.path), hash);
        QVERIFY(m.model().mAdoCn && m.model().mAdoCn->hasUnpublishedWrites());
        QCOMPARE(m.model().mAdoCn->Scalar(QStringLiteral("SELECT COUNT(*) FROM People WHERE PID = 9")).toInt(), 1);
        m.model().mKeepRevertCopies = false;
        m.model().DeleteBackupFolder();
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
            const QvTest::WindowPtr window = QvTest::newWindow();
            QvTest::loadInWindow(*window, path);
            QV_VERIFY_PROMPTS(p);
            const QString said = p->asked().value(0).text;
            QVERIFY2(said.contains(QStringLiteral("The model file has not been changed.")), qPrintable(said));
            QVERIFY(!modelOf(window.get())->mAdoCn);
        }
        QCOMPARE(QvTest::fileHash(path), hash);
    }
};

QV_TEST_MAIN(tst_unsavedwork)

} // namespace tests_unsavedwork
#include "tst_unsavedwork.moc"
