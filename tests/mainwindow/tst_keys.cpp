// The main window's keys and timers on a real frmMain: Esc and Enter on the
// priorities, formula and ratings tabs, the wait cover hidden by any key, the
// focus timer's waits, targets and retry, the status timer, the autosave
// timer; and the small shared routines (note icon, model-view reset).
#include "ModelFixture.h"
#include "assessment/AssessmentCommands.h"
#include "model/EngineScratch.h"
#include "QvTest.h"
#include "WindowFixture.h"
#include "mainwindow/WindowKeys.h"
#include "mainwindow/frmMain.h"
#include "hierarchy/LoadTreeControl.h"
#include "output/print/frmPrint.h"
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "model/ModelChanges.h"
#include "documents/DocumentCommands.h"
#include "model/ModelContext.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QDateTime>
#include <QLabel>
#include <QTimer>

namespace tests_keys {

namespace {

bool coverShown(frmMain &m) { return m.pCover && !m.pCover->isHidden(); }

} // namespace

class TestKeys : public QObject {
    Q_OBJECT

    frmMain *w = nullptr;

private slots:
    void init() {
        w = new frmMain();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    void cleanup() {
        delete w;
        w = nullptr;
    }

    // On the model view of an open model, Alt and the underlined letter of
    // each menu shown opens that menu, whatever the tabs' captions hold.
    void menuLettersOpenTheirMenus() {
        const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("keys-menus")) + QStringLiteral("/Sample.ahp"));
        {
            QvTest::Prompts p;
            QvTest::loadWithoutName(*w, path, *p);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(w->Tab1->CurrTab(), 0);
        QMenuBar *bar = w->menuBar();
        QVERIFY(bar);
        QStringList tried, failed;
        for (QAction *a : bar->actions()) {
            if (!a->isVisible() || !a->isEnabled() || !a->menu()) continue;
            const QKeySequence letter = QKeySequence::mnemonic(a->text());
            if (letter.isEmpty()) continue;
            tried << a->text();
            // The menu bar takes Alt+letter only in the active window, and
            // a loaded machine may take a while to make it active again
            // after the last popup closed: wait for that, not for a clock.
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w, 10000));
            QTest::keyClick(w, letter[0].key(), Qt::AltModifier);
            if (!QTest::qWaitFor([&] { return QApplication::activePopupWidget() == a->menu(); }, 10000)) failed << a->text();
            while (QWidget *open = QApplication::activePopupWidget()) open->close();
        }
        QVERIFY(tried.contains(QStringLiteral("&File")) && tried.contains(QStringLiteral("&Synthesize")));
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QStringLiteral(", ")) + QStringLiteral(" of ") + tried.join(QStringLiteral(", "))));
        if (ModelContext *m = &w->model(); m->mAdoCn) m->mAdoCn->Close();
    }

    // Priorities tab: every key is consumed; Esc and Enter go back.
    void prioritiesTab_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("comparingIntensities");
        QTest::addColumn<int>("tabAfter");
        QTest::newRow("Esc") << 27 << false << 0;
        QTest::newRow("Enter") << 13 << false << 0;
        QTest::newRow("Esc, intensities") << 27 << true << 10;
        QTest::newRow("Enter, intensities") << 13 << true << 10;
        QTest::newRow("letter") << int('a') << false << 4;
        QTest::newRow("digit") << int('7') << true << 4;
    }
    void prioritiesTab() {
        QFETCH(int, key);
        QFETCH(bool, comparingIntensities);
        QFETCH(int, tabAfter);
        QvTest::Prompts p;
        // Only the tab changes: no model is open to enter the priorities with.
        w->mDiscardTabChanges = true;
        w->Tab1->setCurrTab(4);
        QCOMPARE(w->Tab1->CurrTab(), 4);
        w->mDiscardTabChanges = tabAfter != 4;   // and back
        w->assessment()->compareIntensities(comparingIntensities);
        qint16 ascii = qint16(key);
        w->windowKeys().Form_KeyPress(ascii);
        QCOMPARE(ascii, qint16(0));
        QCOMPARE(w->Tab1->CurrTab(), tabAfter);
        w->assessment()->compareIntensities(false);
        QV_VERIFY_PROMPTS(p);
    }

    // Esc on the formula and ratings tabs asks; Enter passes.
    void formulaAndRatingsTabs_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("enteredFrom");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("tabAfter");
        QTest::newRow("formulas from the model view, OK") << 7 << 0 << int(Prompt::vbOK) << 0;
        QTest::newRow("formulas from the model view, Cancel") << 7 << 0 << int(Prompt::vbCancel) << 0;
        QTest::newRow("formulas from the data grid, Cancel") << 7 << 8 << int(Prompt::vbCancel) << 8;
        QTest::newRow("formulas from the values, OK") << 7 << 6 << int(Prompt::vbOK) << 8;
        QTest::newRow("ratings from the data grid, Cancel") << 10 << 8 << int(Prompt::vbCancel) << 8;
        QTest::newRow("ratings from the formulas, OK") << 10 << 7 << int(Prompt::vbOK) << 7;
    }
    void formulaAndRatingsTabs() {
        QFETCH(int, tab);
        QFETCH(int, enteredFrom);
        QFETCH(int, answer);
        QFETCH(int, tabAfter);
        QvTest::Prompts p;
        w->Tab1->setCurrTab(tab);
        QCOMPARE(w->Tab1->CurrTab(), tab);
        w->mEnteredTabFrom = enteredFrom;

        qint16 enter = 13;
        w->windowKeys().Form_KeyPress(enter);
        QCOMPARE(enter, qint16(13));
        QCOMPARE(w->Tab1->CurrTab(), tab);

        p->expectMessage(answer, QStringLiteral("Save changes?"));
        QTest::keyClick(w->Tab1, Qt::Key_Escape);   // through the window's key preview
        QCOMPARE(w->Tab1->CurrTab(), tabAfter);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().first().title, QStringLiteral("Quorvane"));
        QCOMPARE(p->asked().first().style, int(Prompt::vbQuestion | Prompt::vbOKCancel));
        // The discard flag was consumed by the switch it caused.
        QVERIFY(!w->mDiscardTabChanges);
    }

    // On any other tab Esc changes nothing, but any key hides a forgotten cover.
    void anyKeyHidesTheCover() {
        QvTest::Prompts p;
        QCOMPARE(w->Tab1->CurrTab(), 0);
        w->pCoverOn(true);
        QTest::keyClick(w->mtv, Qt::Key_Escape);
        QCOMPARE(w->Tab1->CurrTab(), 0);
        QVERIFY(!coverShown(*w));
        w->pCoverOn(true);
        w->mDontTurnPcoverOff = true;
        QTest::keyClick(w->mtv, Qt::Key_X);
        QVERIFY(coverShown(*w));
        w->mDontTurnPcoverOff = false;
        QTest::keyClick(w->mtv, Qt::Key_X);
        QVERIFY(!coverShown(*w));
        QV_VERIFY_PROMPTS(p);
    }

    // The focus timer waits while the program changes views, then focuses the tree once.
    void focusTimerOnTheModelView() {
        LoadTree::AddNode(*w->mtv, QString(), QStringLiteral("N1"), QStringLiteral("Goal"));
        w->Tab1->setFocus();
        w->tmrGridFocus->start(200);
        w->model().mIE = true;
        w->windowKeys().tmrGridFocus_Timer();
        QVERIFY(w->tmrGridFocus->isActive());
        w->model().mIE = false;

        // A shown print preview of this window keeps the focus; the timer waits for it.
        frmPrint &preview = frmPrint::forMain(*w);
        w->mfrmPrintLaoded = true;
        preview.show();
        w->windowKeys().tmrGridFocus_Timer();
        QVERIFY(w->tmrGridFocus->isActive());
        preview.hide();

        w->windowKeys().mSkipTreeFocusOnce = true;
        w->windowKeys().tmrGridFocus_Timer();
        QVERIFY(!w->tmrGridFocus->isActive());
        QVERIFY(!w->windowKeys().mSkipTreeFocusOnce);
        QVERIFY(w->focusWidget() != w->mtv);

        w->tmrGridFocus->start(200);
        w->windowKeys().tmrGridFocus_Timer();
        QVERIFY(!w->tmrGridFocus->isActive());
        QCOMPARE(w->focusWidget(), static_cast<QWidget *>(w->mtv));
    }

    // On the data grid the timer retries every 500 ms until the grid can take the focus.
    void focusTimerRetriesOnTheDataGrid() {
        QvTest::Prompts p;
        w->Tab1->setCurrTab(8);
        QCOMPARE(w->Tab1->CurrTab(), 8);
        w->tmrGridFocus->start(200);
        w->windowKeys().tmrGridFocus_Timer();
        QWidget *data = w->flxData;
        if (!data || !data->isVisible()) {
            QVERIFY(w->tmrGridFocus->isActive());
            QCOMPARE(w->tmrGridFocus->interval(), 500);
        } else {
            QVERIFY(!w->tmrGridFocus->isActive());
        }
        w->tmrGridFocus->stop();
        QV_VERIFY_PROMPTS(p);
    }

    // The status timer clears the text and stops once the pointer is off the tabs.
    void statusTimerStopsOffTheTabs() {
        QCursor::setPos(w->mapToGlobal(QPoint(w->width() - 5, w->height() - 5)));
        w->tmrStatusBarFromTab->start(3000);
        w->vsELStatusBar->setText(QStringLiteral("Data Grid"));
        w->Tab1->setToolTip(QStringLiteral("Data Grid"));
        w->windowKeys().tmrStatusBarFromTab_Timer();
        QVERIFY(!w->tmrStatusBarFromTab->isActive());
        QVERIFY(w->Tab1->toolTip().isEmpty());
        // Over a tab it keeps describing that tab and keeps running.
        const QRect first = w->Tab1->tabRect(0);
        QCursor::setPos(w->Tab1->mapToGlobal(first.center()));
        if (QCursor::pos() != w->Tab1->mapToGlobal(first.center())) QSKIP("the platform does not move the pointer");
        w->tmrStatusBarFromTab->start(3000);
        w->windowKeys().tmrStatusBarFromTab_Timer();
        QVERIFY(w->tmrStatusBarFromTab->isActive());
        QCOMPARE(w->Tab1->toolTip(), QStringLiteral("ModelView"));
    }

    // Autosave: only for a model file with unsaved changes, once the interval has passed.
    void autosave() {
        QvTest::Prompts p;
        const QString path = QvTest::tempPath(QStringLiteral("autosave.ahp"));
        QFile::remove(path);
        auto cn = std::make_shared<db::Connection>(db::Connection::fileConnectionString(path));
        cn->Create();
        for (const Schema::Table &t : Schema::modelTables()) Schema::createTable(*cn, t);
        const QFileInfo fi(path);
        w->model().mAdoCn = cn;
        w->model().mDbSource = 1;
        w->model().mLocation = fi.absolutePath() + QLatin1Char('/');
        w->model().mModelName = fi.fileName();
        w->model().mAppFilename = fi.absoluteFilePath();
        w->model().mOptAutoSaveEvery = 1;

        w->windowKeys().mLastSaveTick = 0;
        w->model().changes().setUnsavedByHand(true);
        w->windowKeys().tmrAutoSave_Timer();   // the first tick starts the interval
        const qint64 started = w->windowKeys().mLastSaveTick;
        QVERIFY(started > 0);
        w->windowKeys().tmrAutoSave_Timer();   // within the interval: no save, the interval keeps its start
        QCOMPARE(w->windowKeys().mLastSaveTick, started);

        // A save restarts the interval; the ticks that do not save leave it as it was.
        const qint64 longAgo = QDateTime::currentMSecsSinceEpoch() - 61000;
        w->windowKeys().mLastSaveTick = longAgo;
        w->model().changes().setUnsavedByHand(false);
        w->windowKeys().tmrAutoSave_Timer();   // nothing unsaved
        QCOMPARE(w->windowKeys().mLastSaveTick, longAgo);
        w->model().changes().setUnsavedByHand(true);
        w->model().mSavingModel = true;
        w->windowKeys().tmrAutoSave_Timer();   // a save is running
        QCOMPARE(w->windowKeys().mLastSaveTick, longAgo);
        w->model().mSavingModel = false;
        w->model().mOptAutoSaveEvery = 0;
        w->windowKeys().tmrAutoSave_Timer();   // autosave off
        QCOMPARE(w->windowKeys().mLastSaveTick, longAgo);
        w->model().mOptAutoSaveEvery = 1;
        const QString file = w->model().mAppFilename;
        w->model().mAppFilename.clear();
        w->windowKeys().tmrAutoSave_Timer();   // no model file
        QCOMPARE(w->windowKeys().mLastSaveTick, longAgo);
        w->model().mAppFilename = file;

        w->windowKeys().tmrAutoSave_Timer();
        QVERIFY(w->windowKeys().mLastSaveTick > longAgo);
        QVERIFY(!w->windowKeys().mSaveGuard);

        // A tick that arrives while an autosave runs saves nothing and leaves the running save's guard up.
        w->windowKeys().mLastSaveTick = longAgo;
        w->windowKeys().mSaveGuard = true;
        w->windowKeys().tmrAutoSave_Timer();
        QCOMPARE(w->windowKeys().mLastSaveTick, longAgo);
        QVERIFY(w->windowKeys().mSaveGuard);
        w->windowKeys().mSaveGuard = false;
        w->model().changes().setUnsavedByHand(false);
        QV_VERIFY_PROMPTS(p);
    }

    // The note icon: exactly one of the two tools shows; a repeat changes no tool.
    void noteIcon() {
        Tool yes = w->tlbMain->Tools(QStringLiteral("ID_PicNoteYes"));
        Tool no = w->tlbMain->Tools(QStringLiteral("ID_PicNoteNo"));
        w->NoteIcon(true);
        QVERIFY(yes.Visible() && !no.Visible() && w->mNoteYes);
        w->NoteIcon(true);
        QVERIFY(yes.Visible() && !no.Visible() && w->mNoteYes);
        w->NoteIcon(false);
        QVERIFY(!yes.Visible() && no.Visible() && !w->mNoteYes);
        w->mExitNoteIcon = true;
        w->NoteIcon(true);
        QVERIFY(!yes.Visible() && no.Visible());
        w->mExitNoteIcon = false;
    }

    // The reset keeps the selection, expands every node and leaves the cover up.
    void resetTreeView() {
        QvTest::Prompts p;
        TreeControl &tv = *w->mtv;
        LoadTree::AddNode(tv, QString(), QStringLiteral("N1"), QStringLiteral("Goal"));
        LoadTree::AddNode(tv, QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("A"));
        LoadTree::AddNode(tv, QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("B"));
        tv.setSelectedItem(tv.Nodes(QStringLiteral("N3")));
        tv.Nodes(QStringLiteral("N2")).setExpanded(false);
        w->pCoverOn(true);
        w->model().mIE = true;
        w->ResetTVview();   // the program is busy with the view: nothing
        QVERIFY(!tv.Nodes(QStringLiteral("N2")).Expanded());
        w->model().mIE = false;
        w->ResetTVview();
        QVERIFY(tv.Nodes(QStringLiteral("N2")).Expanded());
        QCOMPARE(tv.SelectedItem().Key(), QStringLiteral("N3"));
        QVERIFY(coverShown(*w));
        QVERIFY(tv.isVisible());
        QV_VERIFY_PROMPTS(p);
    }

    // Rich-text command with an index it does not know: nothing at all.
    void richTextIndex() {
        QvTest::Prompts p;
        w->mDocuments->mnuEditRichTextCommands_Click(3);
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(TestKeys)

} // namespace tests_keys
#include "tst_keys.moc"
