// The recovery copy holds what a save now would leave in the model file, the
// rows a save drops included: judgments erased by Erase Judgments or Erase
// Plex are not kept there as empty rows that the save removes.
#include "QvTest.h"
#include "WindowFixture.h"
#include "SampleWindow.h"

#include "mainwindow/file/RecoveryCopy.h"
#include "mainwindow/frmMain.h"
#include "model/ModelChanges.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "shell/TabSupport.h"
#include "assessment/AssessmentCommands.h"

#include <QtTest>

namespace tests_recoveryrows {

namespace {

// Reads the file through a connection of its own that takes no lock, since the window may still
// have the same model open. Each row becomes one string of six cells joined by "|", and a null
// cell reads as empty text, so null and empty compare equal.
QStringList judgmentRows(const QString &file) {
    db::Connection cn(db::Connection::fileConnectionString(file));
    cn.setHoldsLock(false);
    cn.Open();
    QStringList rows, names;
    cn.forEachRow(QStringLiteral("SELECT PID, WRT, N1, N2, J, Note FROM Judgments"), {}, names, [&](QVariant *v) {
        QStringList cells;
        for (int i = 0; i < 6; ++i) cells << v[i].toString();
        rows << cells.join(QLatin1Char('|'));
    });
    // The query sets no order, so the rows are sorted here to let two files be compared as plain
    // lists.
    rows.sort();
    return rows;
}

} // namespace

class tst_recoveryrows : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QvTest::Prompts reset; }

    void theRecoveryHoldsWhatTheSaveWrites_data() {
        QTest::addColumn<QString>("command");
        // The value picks the command in the test: "node" runs the node erase, any other value the
        // plex erase.
        QTest::newRow("Erase Judgments") << "node";
        QTest::newRow("Erase Plex") << "plex";
    }
    void theRecoveryHoldsWhatTheSaveWrites() {
        QFETCH(QString, command);
        // Emptied first, because the recovery pass expects to find exactly one copy.
        QDir(ModelContext::fcnQVbackupRoot()).removeRecursively();
        // The same erase in two windows on two copies of the sample: one left
        // to the recovery, the other saved with Ctrl+S.
        QStringList recovered, saved, before;
        // The false pass fills recovered and the true pass fills saved. Each pass sets before
        // afresh, so after the loop it belongs to the saved model.
        for (const bool save : {false, true}) {
            QvTest::SampleModelWindow w;
            // The flag prints as 0 or 1, giving for example recoveryrows-node-0 and
            // recoveryrows-node-1, so the passes never share a file.
            const QString folder = QStringLiteral("recoveryrows-%1-%2").arg(command).arg(save);
            QDir(QvTest::tempPath(folder)).removeRecursively();
            w.path = QvTest::buildSampleModel(QvTest::tempPath(folder) + QStringLiteral("/Sample.ahp"));
            frmMain &m = w.m;
            {
                QvTest::Prompts p;
                p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));   // the facilitator
                QvTest::loadInWindow(m, w.path);
            }
            QVERIFY(m.model().mAdoCn && m.model().mPID == 0);
            m.show();
            before = judgmentRows(w.path);
            QVERIFY(Tabs::selectKey(m, QStringLiteral("N1")));
            {
                QvTest::Prompts p;
                // The erase is confirmed, then declined for the other participants.
                p->expectMessage(Prompt::vbYes, QStringLiteral("OK to erase judgments"));
                p->expectMessage(Prompt::vbNo, QStringLiteral("Erase for all Active Participants as well?"));
                if (command == QLatin1String("node")) m.assessment()->mnuAssessmentEraseNode_Click();
                else m.assessment()->mnuAssessmentErasePlex_Click();
                QV_VERIFY_PROMPTS(p);
            }
            // The erase must still be pending here, or neither branch would have anything to
            // write.
            QVERIFY(m.model().mEditsNotInWorkingCopy);
            if (save) {
                QvTest::Prompts p;
                m.activateWindow();
                // The shortcut is sent as a key press, so the window has to be active first.
                QVERIFY(QTest::qWaitForWindowActive(&m));
                QTest::keyClick(&m, Qt::Key_S, Qt::ControlModifier);
                QV_VERIFY_PROMPTS(p);
                QVERIFY(!m.model().mEditsNotInWorkingCopy);
                saved = judgmentRows(w.path);
            } else {
                QString why;
                QVERIFY2(RecoveryCopy::leave(m.model(), why), qPrintable(why));
                const QStringList copies = QvTest::unsavedWorkCopies();
                QCOMPARE(copies.size(), 1);
                recovered = judgmentRows(copies.first());
                m.model().mKeepRevertCopies = false;
            }
            m.model().DeleteBackupFolder();
        }
        // Without this check, an erase that did nothing would leave both lists equal and the
        // comparison below would pass.
        QVERIFY(saved != before);
        QCOMPARE(recovered, saved);
    }
};

QV_TEST_MAIN(tst_recoveryrows)

} // namespace tests_recoveryrows
#include "tst_recoveryrows.moc"
