// Close > Yes when the model file was deleted, its folder moved, the file
// replaced, or the file or its folder made read-only while the model is
// open, after the user saved it (a command that saves itself writes the
// session's working copy, as an edit leaves it): the formula change's
// combine switches the session to its combined instance through the data
// grid's and the group's commands of the window. After an ordinary edit it
// runs over a model alone (tst_closefaults.cpp). What the session holds is never left without a word: a file gone
// or replaced is said and the model stays open unless the user leaves it;
// a read-only file that holds every change is left as it is, with no
// question whose Cancel would still close the model. The files are judged by
// their bytes and their sorted dump.
#include "DiskLimits.h"
#include "ModelFixture.h"
#include "QvTest.h"
#include "SampleWindow.h"
#include "WindowCalls.h"
#include "WindowFixture.h"

#include "hierarchy/LoadTreeControl.h"
#include "mainwindow/frmMain.h"
#include "platform/db/Connection.h"
#include "assessment/AssessmentCommands.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cstdio>

namespace tests_closefaultswindow {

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

bool readOnlyFault(const QString &fault) { return fault.endsWith(QLatin1String("read-only")); }

} // namespace

class tst_closefaultswindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QvTest::Prompts reset; }

    // Read-only last: from then on permissions hold for this process too.
    void closeYesUnderAFault_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("commandSaved");   // the user saved the edit before the fault
        QTest::addColumn<QString>("said");        // what the close says of the file
        const QList<QPair<QString, QString>> faults{
            {QStringLiteral("deleted"), QStringLiteral("it is no longer there")},
            {QStringLiteral("folder moved"), QStringLiteral("it is no longer there")},
            {QStringLiteral("replaced"), QStringLiteral("another file has taken its name")},
            {QStringLiteral("file read-only"), QStringLiteral("Can't save -- file is read only")},
            {QStringLiteral("folder read-only"), QStringLiteral("Can't save -- folder is read only")}};
        for (const auto &f : faults) {
            QTest::newRow(qPrintable(f.first + QStringLiteral(", saved"))) << f.first << true << f.second;
        }
    }
    void closeYesUnderAFault() {
        QFETCH(QString, fault);
        QFETCH(bool, commandSaved);
        QFETCH(QString, said);
        const QString dir = QvTest::tempPath(QStringLiteral("closefault-%1").arg(QString::fromLatin1(QTest::currentDataTag()))
                                                 .replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(',')));
        QDir(dir).removeRecursively();
        QDir(dir + QStringLiteral("-moved")).removeRecursively();
        QDir().mkpath(dir);
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        QvTest::SampleModelWindow s;
        s.openSample(QString(), dir + QStringLiteral("/Sample.ahp"));
        frmMain &m = s.m;
        QvTest::renameGoal(m, kEdited);
        m.model().mUserMadeChanges = true;
        if (commandSaved) {
            // A step that saves the model itself (a formula's change) writes
            // the working copy only; the user's save puts it in the file.
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbNo, QStringLiteral("Weight judgments by participant priorities?"));
            m.assessment()->AfterFormulaChange();
            QVERIFY(QvTest::goalNameIn(s.path) != kEdited);
            m.model().subFileSave();
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(QvTest::goalNameIn(s.path), kEdited);
        }
        const Fault f = strike(fault, dir, s.path);
        const QByteArray hash = QvTest::fileHash(f.path);
        const QString dump = QvTest::sortedDump(f.path);
        const auto fileAsItWas = [&] {
            QCOMPARE(QvTest::fileHash(f.path), hash);
            QCOMPARE(QvTest::sortedDump(f.path), dump);
            if (f.gone) QVERIFY(!QFileInfo::exists(s.path));
        };

        if (commandSaved && readOnlyFault(fault)) {
            // The file holds every change: the model is left, and the file as it is.
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, kSaveQuestion);
            FileCommandsOver::mnuFileClose_Click(m);
            QV_VERIFY_PROMPTS(p);
            QVERIFY(m.model().mAppFilename.isEmpty());
            fileAsItWas();
            QCOMPARE(QvTest::goalNameIn(s.path), kEdited);
            return;
        }

        // Said, and kept open by the user's No.
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, kSaveQuestion);
            if (commandSaved) {
                p->expectMessage(Prompt::vbNo, said);
            } else {
                p->expectMessage(Prompt::vbOK, said);
                p->expectMessage(Prompt::vbNo, QStringLiteral("Leave the model without them?"));
            }
            FileCommandsOver::mnuFileClose_Click(m);
            QV_VERIFY_PROMPTS(p);
            if (commandSaved) QVERIFY2(p->asked().value(1).style & Prompt::vbDefaultButton2, "leaving is not the default");
        }
        QVERIFY(m.model().mAdoCn && m.model().mAdoCn->isOpen());
        QCOMPARE(LoadTree::FirstNode(*m.mtv).Text(), kEdited);
        fileAsItWas();

        // Left at the user's word: nothing more is written at the model's place.
        if (!commandSaved) return;
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, kSaveQuestion);
            p->expectMessage(Prompt::vbYes, said);
            FileCommandsOver::mnuFileClose_Click(m);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(m.model().mAppFilename.isEmpty());
        fileAsItWas();
    }
};

QV_TEST_MAIN(tst_closefaultswindow)

} // namespace tests_closefaultswindow
#include "tst_closefaultswindow.moc"
