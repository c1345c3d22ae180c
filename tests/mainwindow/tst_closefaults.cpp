// Close > Yes when the model file was deleted, its folder moved, the file
// replaced, or the file or its folder made read-only while the model is
// open after an ordinary edit, over a model and its file commands alone.
// After the user saved it is the window's (tst_closefaultswindow.cpp). What the session holds is never left without a word: a file gone
// or replaced is said and the model stays open unless the user leaves it;
// a read-only file that holds every change is left as it is, with no
// question whose Cancel would still close the model. The files are judged by
// their bytes and their sorted dump.
#include "DiskLimits.h"
#include "ModelFixture.h"
#include "NullHostsLoading.h"
#include "QvTest.h"

#include "hierarchy/LoadTreeControl.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cstdio>

namespace tests_closefaults {

namespace {

const QString kEdited = QStringLiteral("Goal: edited before the close");
const QString kSaveQuestion = QStringLiteral("Save changes you made to");

// Where the model file is after the fault (the folder moved takes it along).
struct Fault {
    QString path;      // the file at the model's place after the fault, or where it went
    bool gone = false; // nothing is at the model's place any more
};

Fault strike(const QString &fault, const QString &dir, const QString &model) {
    if (fault == QLatin1String("deleted")) {
        QFile::remove(model);
        return {model, true};
    }
    if (fault == QLatin1String("folder moved")) {
        QDir().rename(dir, dir + QStringLiteral("-moved"));
        return {dir + QStringLiteral("-moved/") + QFileInfo(model).fileName(), true};
    }
    if (fault == QLatin1String("replaced")) {
        // Another model takes its name, as a copy put in its place does.
        const QString other = QvTest::buildSampleModel(dir + QStringLiteral("/Other.ahp"));
        std::rename(QFile::encodeName(other).constData(), QFile::encodeName(model).constData());
        return {model, false};
    }
    QvTest::applyPermissionsFromNowOn();
    if (fault == QLatin1String("file read-only"))
        QFile::setPermissions(model, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    else
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                       QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    return {model, false};
}

} // namespace

class tst_closefaults : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QvTest::Prompts reset; }

    // Read-only last: from then on permissions hold for this process too.
    void closeYesUnderAFault_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("said");        // what the close says of the file
        const QList<QPair<QString, QString>> faults{
            {QStringLiteral("deleted"), QStringLiteral("it is no longer there")},
            {QStringLiteral("folder moved"), QStringLiteral("it is no longer there")},
            {QStringLiteral("replaced"), QStringLiteral("another file has taken its name")},
            {QStringLiteral("file read-only"), QStringLiteral("Can't save -- file is read only")},
            {QStringLiteral("folder read-only"), QStringLiteral("Can't save -- folder is read only")}};
        for (const auto &f : faults)
            QTest::newRow(qPrintable(f.first + QStringLiteral(", an edit"))) << f.first << f.second;
    }
    void closeYesUnderAFault() {
        QFETCH(QString, fault);
        QFETCH(QString, said);
        const QString dir = QvTest::tempPath(QStringLiteral("closefault-%1").arg(QString::fromLatin1(QTest::currentDataTag()))
                                                 .replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(',')));
        QDir(dir).removeRecursively();
        QDir(dir + QStringLiteral("-moved")).removeRecursively();
        QDir().mkpath(dir);
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        const QString path = QvTest::buildSampleModel(dir + QStringLiteral("/Sample.ahp"));
        QvTest::LoadedModel m;
        {
            QvTest::Prompts p;
            m.loadWithoutName(path, *p);
        }
        QvTest::renameGoal(m.model, kEdited);
        m.model.mUserMadeChanges = true;
        const Fault f = strike(fault, dir, path);
        const QByteArray hash = QvTest::fileHash(f.path);
        const QString dump = QvTest::sortedDump(f.path);
        const auto fileAsItWas = [&] {
            QCOMPARE(QvTest::fileHash(f.path), hash);
            QCOMPARE(QvTest::sortedDump(f.path), dump);
            if (f.gone) QVERIFY(!QFileInfo::exists(path));
        };

        // Said, and kept open by the user's No.
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, kSaveQuestion);
            p->expectMessage(Prompt::vbOK, said);
            p->expectMessage(Prompt::vbNo, QStringLiteral("Leave the model without them?"));
            m.files.commands.mnuFileClose_Click();
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(m.model.mAdoCn && m.model.mAdoCn->isOpen());
        QCOMPARE(LoadTree::FirstNode(*m.mtv()).Text(), kEdited);
        fileAsItWas();
    }
};

QV_TEST_MAIN(tst_closefaults)

} // namespace tests_closefaults
#include "tst_closefaults.moc"
