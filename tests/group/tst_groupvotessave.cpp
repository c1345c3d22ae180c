// A vote entered in a group window and not yet stored (the pair or cell not
// yet left) is work like any other: the main window's File > Save and the
// recovery copy take it, as the window's close takes it on its default Yes,
// and never leave the model marked saved without it.
#include "ModelFixture.h"
#include "QvTest.h"
#include "TreeFixture.h"
#include "WindowCalls.h"
#include "WindowFixture.h"

#include "common/ProcessState.h"
#include "group/frmPairIndiv.h"
#include "group/frmRatIndiv.h"
#include "mainwindow/frmMain.h"
#include "model/ModelStore.h"
#include "mainwindow/file/RecoveryCopy.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/TreeViews.h"
#include "shell/WindowParts.h"
#include "datagrid/DataGridCommands.h"
#include "group/GroupCommands.h"

#include <QTest>

namespace tests_groupvotessave {

namespace {

// Matches one row: Dana (PID 2) preferring N2 to N3 by 7 under the goal N1. The setup deletes
// every judgment under N1 with a PID above 0, so the count is 0 until her vote is stored and
// exactly 1 afterwards.
const QString kProbe =
    QStringLiteral("SELECT COUNT(*) FROM Judgments WHERE PID = 2 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3' AND J = 7");

} // namespace

// Both tests follow one pattern: enter a vote in a group window, check that it is still pending
// there, trigger a save from outside that window, then query the rows for it. The first works a
// real main window on a sample file, the second a model assembled by hand from fixtures.
class tst_groupvotessave : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each data row, also when a failed check made the test return early.
    void cleanup() { QvTest::Prompts reset; }

    void theSaveTakesTheVote_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("the main window's File > Save") << "save";
        QTest::newRow("the recovery") << "recovery";
    }
    void theSaveTakesTheVote() {
        QFETCH(QString, way);
        // The recovery row expects exactly one unsaved work copy, so leftovers of earlier runs are
        // removed first.
        QDir(ModelContext::fcnQVbackupRoot()).removeRecursively();
        const QString path =
            QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("groupvotessave-") + way) + QStringLiteral("/Sample.ahp"));
        {
            // No group judgments of the goal's cluster; the facilitator takes no part.
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.Open();
            // Together with the Participating <> 0 query set below, this drops PID 0 from the
            // people voting.
            cn.Execute(QStringLiteral("UPDATE People SET Participating = 0 WHERE PID = 0"));
            cn.Execute(QStringLiteral("UPDATE People SET Weight = NULL"));
            cn.Execute(QStringLiteral("DELETE FROM Judgments WHERE WRT = 'N1' AND PID > 0"));
        }
        // Taken after the setup's edits and before the window opens the file, so a later
        // difference can only come from the window's work.
        const QByteArray hash = QvTest::fileHash(path);
        const QvTest::WindowPtr owner = QvTest::newWindow();
        frmMain &window = *owner;
        ModelContext &m = *modelOf(&window);
        {
            QvTest::Prompts p;
            p->expectInput(QStringLiteral("Facilitator"), QStringLiteral("Enter name"));
            QvTest::loadInWindow(window, path);
            QV_VERIFY_PROMPTS(p);
        }
        // Set after the load and before the command that opens the group window.
        m.mPeopleActive = QStringLiteral("SELECT * FROM People WHERE Participating <> 0 ORDER BY PID");
        TreeViews::mtv(m)->setSelectedItem(TreeViews::mtv(m)->Nodes(QStringLiteral("N1")));
        WindowParts::tlbMain_ToolClick(window, QStringLiteral("ID_AssessmentPairwiseIndividual"));
        frmPairIndiv *f = WindowParts::mFrmPairIndiv(window);
        QVERIFY(f);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // Dana votes 7 for Location over Facilities with a click on the grid.
        QTest::mouseClick(f->grdIndiv->viewport(), Qt::LeftButton, Qt::NoModifier, f->grdIndiv->CellRect(0, 4).center());
        // The vote must be held by the window and flagged as pending; had the click stored it at
        // once, the rest would prove nothing about the save.
        QCOMPARE(f->mPairJudgments[1], 7.0f);
        QVERIFY(f->mIndivJdgChanged);

        // The file in which the vote is looked for: the model's own after a save, the recovery
        // copy otherwise.
        QString holder = path;
        {
            QvTest::Prompts p;
            if (way == QLatin1String("save")) {
                WindowParts::tlbMain_ToolClick(window, QStringLiteral("ID_FileSave"));
                QVERIFY(!m.mEditsNotInWorkingCopy);
            } else {
                QString why;
                QVERIFY2(RecoveryCopy::leave(m, why), qPrintable(why));
                // Leaving a recovery copy must not touch the user's own file.
                QCOMPARE(QvTest::fileHash(path), hash);
                const QStringList copies = QvTest::unsavedWorkCopies();
                // Checked before first(), which needs a list that is not empty.
                QCOMPARE(copies.size(), 1);
                holder = copies.first();
                m.mKeepRevertCopies = false;
            }
            QV_VERIFY_PROMPTS(p);
        }
        // 0 would mean the vote was lost, 2 that it was stored twice.
        QCOMPARE(QvTest::countIn(holder, kProbe), 1);
        QVERIFY(!f->mIndivJdgChanged);
        // The group window is deleted while the model and its connection still exist; the
        // connection is closed before the backup folder goes.
        m.mEnding = true;
        delete f;
        m.changes().setUnsavedByHand(false);
        m.mUserMadeChanges = false;
        if (m.mAdoCn) m.mAdoCn->Close();
        m.DeleteBackupFolder();
    }

    // The group ratings window: an entry typed into the cell shown, the cell
    // not yet left, reaches the model's rows with the main window's save.
    void theSaveTakesTheRatingsEntry() {
        QvTest::Prompts p;
        TreeFixture t;
        QvTest::ModelFile f;
        // This and the next line reset state shared across the process, so nothing carries over
        // from an earlier test.
        gProcess().gDeferCalculations = false;
        ratIndivGlobals() = RatIndivGlobals();
        // The connection comes first because the properties are loaded through it.
        t.m.model().mAdoCn = f.connection();
        t.m.model().loadModelProperties();
        t.m.model().mAppFilename = f.path();
        t.m.model().mDbSource = 1;
        t.m.model().mPeopleActive = QStringLiteral("Select * from People order by PID");
        t.m.model().mFacilitator = true;
        t.m.model().mPID = 1;
        t.outline(R"(
            N1 1 Goal
              N2 0.5 Price
              N3 0.5 Share)");
        // Keyed by N2, the column assessed below; the 5 typed later lies within its range of 0 to
        // 10.
        llCritFormula price;
        price.WRT = QStringLiteral("N2");
        price.FType = QStringLiteral("1");
        price.Low = QStringLiteral("0");
        price.High = QStringLiteral("10");
        t.m.model().store().mcLLcritFormulas.Add(price, price.WRT);
        t.alt(QStringLiteral("A1"), QStringLiteral("Tower"));
        t.alt(QStringLiteral("A2"), QStringLiteral("Park"));
        f.execRows(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating, Wave, Keypad) VALUES (?, ?, ?, -1, ?, ?)"),
                   {{1, "Combined", -1, "", ""}, {2, "Ann", 0, "1", "3"}, {3, "Bo", 0, "1", "5"}});
        // Of the people set up here, only Ann and Bo keep Combined 0; row 1 of the votes grid is
        // later taken as Ann's.
        f.exec(QStringLiteral("UPDATE People SET Combined = -1 WHERE PID = 0"));
        t.m.dataGridCommands().subSetDataGridWithData();
        t.m.Tab1->setCurrTab(8);
        t.select(QStringLiteral("N2"));
        // Row 2 has to be Tower's, since the final query looks for A1; the column is found by its
        // key, not by a fixed position.
        t.m.flxData->setRow(2);
        t.m.flxData->setCol(t.m.flxData->ColIndex(QStringLiteral("N2")));
        t.m.mGroup->mnuDataAssessIndividual_click();
        frmRatIndiv *w = t.m.mFrmRatIndiv;
        QVERIFY(w);
        // Ann's 5 typed into her row, as the facilitator types it.
        w->ssVotes->setRow(1);
        w->ssVotes->setCol(2);
        w->ssVotes->EditCell();
        w->ssVotes->setEditText(QStringLiteral("5"));
        // Ends the edit but leaves the current cell where it is, so the entry is pending and not
        // yet in AltsData.
        w->ssVotes->FinishEditing(true);
        QVERIFY(t.m.model().mNotSavedIndiv);
        const QString entry = QStringLiteral("SELECT COUNT(*) FROM AltsData WHERE PID = 2 AND AID = 'A1' AND WRT = 'N2' AND DATA = '5'");
        // The 0 before and the 1 after show that subFileSave itself wrote the entry.
        QCOMPARE(f.scalar(entry).toInt(), 0);
        t.m.model().subFileSave();
        QCOMPARE(f.scalar(entry).toInt(), 1);
        QVERIFY(!t.m.model().mNotSavedIndiv);
        // Closing comes after the pending flag is cleared, and no prompt has been announced for
        // it.
        w->mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_groupvotessave)

} // namespace tests_groupvotessave
#include "tst_groupvotessave.moc"
