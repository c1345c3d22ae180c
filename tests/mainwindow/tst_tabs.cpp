// The main tab strip on a real main window: switches refused and let through,
// leaving and entering views, the synthesis tab, the click that finishes a
// switch, the tab descriptions, the focus and pointer timers, and the hidden tabs.
#include "assessment/AssessmentCommands.h"
#include "QvTest.h"
#include "model/EngineScratch.h"
#include "TreeFixture.h"
#include "assessment/UtilityCurveView.h"
#include "assessment/RatingsView.h"
#include "engine/EngineSupport.h"
#include "shell/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/ModelLoadingHostOver.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "model/ModelStore.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <memory>

namespace tests_tabs {

namespace {

// Tests hand these texts to expectMessage() as the wording the program must show, so a change of
// wording there has to be made here too. kTwoFactors serves both the pairwise tab and the
// priorities tab.
const QString kTwoFactors = QStringLiteral("There must be at least two factors for pairwise comparisons.");
const QString kLinking = QStringLiteral("Continue with judgments to link active alternatives");

// A main window holding a small model in memory: the goal N1 with N2 and N3,
// N3 with the one child N4; alternatives A1 and A2. "Open" counts as a model
// being open for the switch.
struct Window {
    // Declared before m on purpose: members are initialised in the order of declaration, and m is
    // bound to what owner already holds. The unique_ptr destroys the window with the struct, so m
    // must not outlive it.
    std::unique_ptr<frmMain> owner = std::make_unique<frmMain>();
    frmMain &m = *owner;

    // Puts one key into three places that must agree: the tree, the node definitions and the node
    // info. Every node starts with jMode "N", which is what the tests on stored modes compare
    // against. enforce goes into the definition only.
    void node(const QString &parent, const QString &key, bool enforce = false) {
        LoadTree::AddNode(*m.TV1, parent, key, QStringLiteral("Node ") + key);
        NodeDefs d;
        d.NID = key;
        d.NodeName = QStringLiteral("Node ") + key;
        d.Parent = parent;
        d.EnforceMode = enforce;
        m.model().store().mcNodeDefs.Add(d, key);
        NodeInfo r;
        r.NID = key;
        r.jMode = QStringLiteral("N");
        m.model().store().mcNodeinfo.Add(r, key);
    }
    // Parents are added before their children. The result gives the tests one node of each kind:
    // N1 with two children, N3 with one, N2 and N4 as leaves. Only N2 has its mode enforced, so N1
    // is free to store a new one.
    void model() {
        m.mtv = m.TV1;
        node(QString(), QStringLiteral("N1"));
        node(QStringLiteral("N1"), QStringLiteral("N2"), true);
        node(QStringLiteral("N1"), QStringLiteral("N3"));
        node(QStringLiteral("N3"), QStringLiteral("N4"));
        // Each alternative goes into the global list with its name and into the active list as a
        // bare key. Tests that need fewer alternatives shorten the active list alone.
        for (const char *a : {"A1", "A2"}) {
            AltGlobal g;
            g.AID = QString::fromLatin1(a);
            g.AltName = QStringLiteral("Alt ") + g.AID;
            m.model().store().mcAltsGlobal.Add(g, g.AID);
            m.model().store().mcAltsActive.Add(g.AID);
        }
        // A name is enough to count as open here; no file is created. Tests that leave out model()
        // run the strip as if no model were open.
        m.model().mAppFilename = QStringLiteral("model.ahp");
        select("N1");
    }
    void select(const char *key) { m.TV1->setSelectedItem(m.TV1->Nodes(QString::fromLatin1(key))); }
    // Reads through mtv while select() writes to TV1. model() makes both the same tree, so call it
    // before using this. No selection gives an empty string.
    QString selected() const { return m.mtv->SelectedItem().isNull() ? QString() : m.mtv->SelectedItem().Key(); }
    int tab() const { return m.Tab1->CurrTab(); }
    void go(int tab) { m.Tab1->setCurrTab(tab); }
    // Moves the strip without any leaving or entering work.
    void jump(int tab) {
        // Setting the current tab again might bring no switch to use up the flag set below. It
        // would then stay set, and the next go() would be taken for a discarded change.
        if (tab == this->tab()) return;
        m.mDiscardTabChanges = true;
        go(tab);
    }
    // Asks isHidden() and not isVisible(), because in Qt a child of a window that was never shown
    // is not visible whatever its own state, and most tests here never show the window.
    bool coverShown() const { return !m.pCover->isHidden(); }
    // A data grid of the shape the data-grid view builds: heading rows 0 and 1,
    // the fixed columns up to mposUDCol, then one column per covering objective.
    FlexGrid *dataGrid(const QStringList &objectives) {
        // The window is passed as parent, and flxData then points at the grid, so the switching
        // code finds it as if the view had built it.
        auto *g = new FlexGrid(&m);
        m.flxData = g;
        g->setRows(4);
        // One column past mposUDCol for each objective: with three objectives the last column is
        // mposUDCol + 3.
        g->setCols(m.model().mposUDCol + 1 + int(objectives.size()));
        // The empty entry at index 0 makes objectives count from 1, so index i belongs to column
        // mposUDCol + i. For N2, N3, N4, index 2 is N3, which is what leavingTheDataGrid expects
        // from column mposUDCol + 2.
        m.model().mDataGridColNIDs.assign(1, QString());
        for (const QString &o : objectives) m.model().mDataGridColNIDs.push_back(o);
        return g;
    }
};

// A model file from the schema: the goal with two criteria, two active alternatives.
QString makeModel(const QString &name) {
    const QString path = QvTest::tempPath(name + QStringLiteral(".ahp"));
    // A file left by an earlier run would otherwise still hold its tables and rows when Create()
    // and createTable() run.
    QFile::remove(path);
    db::Connection cn(db::Connection::fileConnectionString(path));
    cn.Create();
    for (const Schema::Table &t : Schema::modelTables()) Schema::createTable(cn, t);
    // Counting starts at 2 because the goal comes first. N1 is not inserted here, yet the criteria
    // name it as parent and loadedModelSwitches counts three nodes after loading.
    int order = 2;
    for (const char *nid : {"N2", "N3"}) {
        cn.Execute(QStringLiteral("INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, "
                                  "EnforceMode) VALUES (?, ?, ?, 'N1', 0, 0, 0)"),
                   {order++, nid, QStringLiteral("Criterion ") + QString::fromLatin1(nid)});
        cn.Execute(QStringLiteral("INSERT INTO NodeInfo (PID, NID, jMode) VALUES (0, ?, 'N')"), {nid});
    }
    // Alternatives have an order of their own, so the counter starts again at 1.
    order = 1;
    for (const char *aid : {"A1", "A2"}) {
        cn.Execute(QStringLiteral("INSERT INTO AltsGlobal (SOrder, AID, AltName, Infeasible) VALUES (?, ?, ?, 0)"),
                   {order++, aid, QStringLiteral("Site ") + QString::fromLatin1(aid)});
        cn.Execute(QStringLiteral("INSERT INTO AltsActive (AID) VALUES (?)"), {aid});
    }
    // Each number is one past the highest key in use, N3 and A2, so new keys would not collide
    // with those. As an UPDATE it changes only a row that Properties already holds.
    cn.Execute(QStringLiteral("UPDATE Properties SET NextNodeID = 4, NextAltID = 3"));
    // Closed before the path is returned, so that the window opens the file with no other
    // connection on it.
    cn.Close();
    return path;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test, and each row of it, builds its own window, so nothing set on
// one window reaches the next.
class tst_Tabs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The calculation state lives outside any window and would carry over from one test to the
    // next. Qt Test calls init() before every test and before every data row, so each starts from
    // a fresh state.
    void init() { Engine::calcState() = Engine::CalcState(); }

    // ---- the tab descriptions ------------------------------------------------------

    void statusTexts_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("ftype");   // formula of the current objective; "-" none
        QTest::addColumn<QString>("text");
        QTest::newRow("model view") << 0 << "-" << "ModelView";
        QTest::newRow("numerical") << 1 << "-" << "Pairwise Numerical Comparisons";
        QTest::newRow("verbal") << 2 << "-" << "Pairwise Verbal Comparisons";
        QTest::newRow("graphical") << 3 << "-" << "Pairwise Graphical Comparisons";
        QTest::newRow("priorities") << 4 << "-" << "Priorities derived from Pairwise Comparisons";
        // The space at the end is part of the expected text, since the comparison is exact.
        QTest::newRow("synthesis") << 5 << "-" << "Synthesis Results ";
        QTest::newRow("values") << 6 << "-" << "";
        QTest::newRow("formulas") << 7 << "-"
                                  << "Formulas Grid - Contains user defined Formulas to Create Values, for use with Data Grid";
        QTest::newRow("data grid") << 8 << "-" << "Data Grid";
        QTest::newRow("curve") << 9 << "-" << "Utility Curve - Change from Linear to Non-linear by Dragging the Curve.";
        // The text for tab 10 depends on the formula type: none or "4" gives the ratings text, "5"
        // the steps text. enteringTheRatings adds that type "1" also gives the steps text.
        QTest::newRow("ratings, none") << 10 << "-" << "Ratings - Define and derive ratio scale priorities for intensities.";
        QTest::newRow("ratings, 4") << 10 << "4" << "Ratings - Define and derive ratio scale priorities for intensities.";
        QTest::newRow("steps, 5") << 10 << "5" << "Steps - Define Steps and derive ratio scale priorities for intensities.";
        QTest::newRow("participants") << 11 << "-" << "";
        // -1 stands for no tab at all, and the expected result is an empty text, not the previous
        // one left standing.
        QTest::newRow("no tab") << -1 << "-" << "";
    }
    void statusTexts() {
        QFETCH(int, tab);
        QFETCH(QString, ftype);
        QFETCH(QString, text);
        Window w;
        if (ftype != QLatin1String("-")) {
            llCritFormula f;
            f.WRT = QStringLiteral("N4");
            f.FType = ftype;
            w.m.model().store().mcLLcritFormulas.Add(f, f.WRT);
            // No model is loaded and nothing is selected here, so this key is what ties the
            // current objective to the formula just added.
            w.m.model().mCurrentObjFormulaKey = f.WRT;
        }
        // A leftover text makes the rows with an empty result meaningful: without it they would
        // pass even if the call did nothing.
        w.m.Tab1->setToolTip(QStringLiteral("old"));
        // Called with the number directly while the strip stays on tab 0, so the text has to
        // follow the argument and not the current tab. That also makes -1 possible.
        w.m.setStatusBarAndToolTips(tab);
        QCOMPARE(w.m.Tab1->toolTip(), text);
        QCOMPARE(w.m.vsELStatusBar->text(), text);
    }

    // ---- focus and pointer ---------------------------------------------------------

    void focusAndPointerTimers() {
        Window w;
        // The signals are emitted by hand, so the test does not depend on the desktop giving the
        // window real focus.
        emit w.m.Tab1->GotFocus();
        QVERIFY(w.m.tmrGridFocus->isActive());
        QCOMPARE(w.m.tmrGridFocus->interval(), 200);
        emit w.m.Tab1->LostFocus();
        QVERIFY(!w.m.tmrGridFocus->isActive());

        // The window has to be on screen before tabRect() is asked, so that the tabs are laid out
        // and the point really falls on tab 2.
        w.m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.m));
        const QPoint over = w.m.Tab1->tabRect(2).center();
        emit w.m.Tab1->MouseMove(0, 0, over.x(), over.y());
        QCOMPARE(w.m.Tab1->toolTip(), QStringLiteral("Pairwise Verbal Comparisons"));
        QVERIFY(w.m.tmrStatusBarFromTab->isActive());
        QCOMPARE(w.m.tmrStatusBarFromTab->interval(), 3000);
        // Negative coordinates lie outside every tab, so the description shown for tab 2 has to be
        // cleared again.
        emit w.m.Tab1->MouseMove(0, 0, -5, -5);
        QCOMPARE(w.m.Tab1->toolTip(), QString());
    }

    // ---- no model: only the mode ---------------------------------------------------

    void noModelSetsOnlyTheMode_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("mode");
        // Tabs 6 and 11 expect an empty mode, which is not the same as an untouched one: the test
        // starts from "before", so the switch must have overwritten it.
        QTest::newRow("values") << 6 << "";
        QTest::newRow("formulas") << 7 << "LLCRITFORMULAS";
        QTest::newRow("data grid") << 8 << "ALTSDATA";
        QTest::newRow("curve") << 9 << "UTILITYCURVE";
        QTest::newRow("ratings") << 10 << "RATINGS";
        QTest::newRow("participants") << 11 << "";
    }
    void noModelSetsOnlyTheMode() {
        QFETCH(int, tab);
        QFETCH(QString, mode);
        QvTest::Prompts p;
        Window w;
        w.m.mMainToolbarSetTo = QStringLiteral("before");
        // 5 is a value that leaving a tab would replace. Finding it unchanged afterwards shows
        // that no leaving work ran.
        w.m.mEnteredTabFrom = 5;
        w.go(tab);
        QCOMPARE(w.tab(), tab);
        QCOMPARE(w.m.mMainToolbarSetTo, mode);
        QCOMPARE(w.m.mEnteredTabFrom, 5);   // nothing was left
        QVERIFY(!w.m.mWindowSwitchInProgress);
        // Going back sets the mode of the model view as well, although there is still no model.
        w.go(0);
        QCOMPARE(w.m.mMainToolbarSetTo, QStringLiteral("TREEVIEW"));
        QV_VERIFY_PROMPTS(p);
    }

    void noModelWhileProgramChangesViews() {
        // A model whose window is being changed by the program counts as none.
        Window w;
        w.model();
        // The model is otherwise open, with a file name, nodes and alternatives, so this flag
        // alone makes the switch take the short way: tab and mode change, while mEnteredTabFrom
        // keeps its 5.
        w.m.model().mIE = true;
        w.m.mEnteredTabFrom = 5;
        w.go(8);
        QCOMPARE(w.tab(), 8);
        QCOMPARE(w.m.mMainToolbarSetTo, QStringLiteral("ALTSDATA"));
        QCOMPARE(w.m.mEnteredTabFrom, 5);
    }

    // ---- refusals ------------------------------------------------------------------

    void pairwiseNeedsTwoFactors_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("activeAlts");
        QTest::addColumn<bool>("intensities");
        QTest::addColumn<bool>("refused");
        // What counts as a factor depends on the node. N3 has a child, so its children count: one
        // child is refused even with two active alternatives. N4 is a leaf, so the active
        // alternatives count: 1 or 0 is refused, 2 passes.
        QTest::newRow("one child") << "N3" << 2 << false << true;
        QTest::newRow("leaf, one alternative") << "N4" << 1 << false << true;
        QTest::newRow("leaf, no alternatives") << "N4" << 0 << false << true;
        QTest::newRow("two children") << "N1" << 2 << false << false;
        QTest::newRow("leaf, two alternatives") << "N4" << 2 << false << false;
        // With intensities being compared, neither the single child nor the lack of alternatives
        // leads to a refusal.
        QTest::newRow("one child, comparing intensities") << "N3" << 0 << true << false;
    }
    // Runs each row against tabs 1 and 4, as the same rule guards both. The active list is cut
    // from its end until activeAlts entries are left, before the node is selected.
    void pairwiseNeedsTwoFactors() {
        QFETCH(QString, node);
        QFETCH(int, activeAlts);
        QFETCH(bool, intensities);
        QFETCH(bool, refused);
        QvTest::Prompts p;
        Window w;
        w.model();
        while (w.m.model().store().mcAltsActive.Count() > activeAlts) w.m.model().store().mcAltsActive.Remove(w.m.model().store().mcAltsActive.Count());
        // The byte array made by toLatin1() lives until the end of the whole statement, so the
        // pointer stays valid during the call but must not be kept.
        w.select(node.toLatin1().constData());
        w.m.assessment()->compareIntensities(intensities);
        // Expectations must be in place before go(), because the message comes up during the
        // switch. This one covers tab 1; the loop adds a second for tab 4, since each refused
        // switch reports for itself.
        if (refused) p->expectMessage(Prompt::vbOK, kTwoFactors);
        for (int tab : {1, 4}) {
            if (refused && tab == 4) p->expectMessage(Prompt::vbOK, kTwoFactors);
            // The node's intensities are compared, and it has none: the opening says so.
            if (intensities && tab == 1)
                p->expectMessage(Prompt::vbOK, QStringLiteral("There are no alternatives or elements below current node to compare"));
            w.m.assessment()->mCalculating = true;   // no calculation on the priorities tab
            // After an accepted switch to tab 1 the strip would otherwise stand there, and the
            // second pass would also test leaving a pairwise tab. After a refusal the strip is
            // already on 0 and this does nothing.
            w.jump(0);
            w.go(tab);
            // A refused switch ends where it began, on tab 0. The flag checked next must be down
            // in both outcomes.
            QCOMPARE(w.tab(), refused ? 0 : tab);
            QVERIFY(!w.m.mWindowSwitchInProgress);   // the window can still close
        }
        QV_VERIFY_PROMPTS(p);
    }

    void groupWindowRefusesSilently() {
        QvTest::Prompts p;
        Window w;
        w.model();
        // Either flag is enough to refuse. They are raised one at a time, the first lowered before
        // the second goes up, so that each refusal has a single cause. Nothing is expected from p,
        // so a message would be a failure.
        w.m.mfrmRatIndivLoaded = true;
        w.go(8);
        QCOMPARE(w.tab(), 0);
        w.m.mfrmRatIndivLoaded = false;
        w.m.mfrmPairIndivLoaded = true;
        w.go(1);
        QCOMPARE(w.tab(), 0);
        QVERIFY(!w.m.mWindowSwitchInProgress);
        QV_VERIFY_PROMPTS(p);
    }

    void discardedChangesOnlyMoveTheTab() {
        Window w;
        w.model();
        w.m.mMainToolbarSetTo = QStringLiteral("before");
        w.m.mEnteredTabFrom = 5;
        w.m.pCoverOn(true);
        // Good for one switch only: the change to tab 7 uses it up, as checked below, and the next
        // switch does its full work again.
        w.m.mDiscardTabChanges = true;
        w.go(7);
        QCOMPARE(w.tab(), 7);
        QVERIFY(!w.m.mDiscardTabChanges);
        // An ordinary switch to tab 7 would have set LLCRITFORMULAS here, as
        // noModelSetsOnlyTheMode shows.
        QCOMPARE(w.m.mMainToolbarSetTo, QStringLiteral("before"));
        QCOMPARE(w.m.mEnteredTabFrom, 5);
        QVERIFY(w.m.mWindowSwitchInProgress == false);   // the click still ran
        // The click that follows still finishes the view; the cover shown before stays.
        QVERIFY(w.coverShown());
    }

    // ---- the synthesis tab -------------------------------------------------------------

    void synthesisTabLeavesTheStrip() {
        QvTest::Prompts p;
        Window w;
        w.model();
        // Starts from 2 and not from 0, so that coming back to the tab in use can be told from
        // falling back to the first one.
        w.jump(2);
        const QString caption = w.m.Tab1->TabCaption(5);
        // Without judgments the synthesis of the current node says so: the sign that it ran.
        p->expect(Prompt::Kind::Message, Prompt::Reply{});
        w.m.mMainToolbarSetTo = QStringLiteral("before");
        // Tab 5 works as a command: choosing it runs the synthesis, and the strip ends on the tab
        // it came from. Caption and visibility are compared too, so the tab must come out of it
        // unchanged.
        w.go(5);
        QCOMPARE(w.tab(), 2);
        QCOMPARE(w.m.Tab1->TabCaption(5), caption);
        QVERIFY(w.m.Tab1->TabVisible(5));
        QCOMPARE(w.m.mMainToolbarSetTo, QStringLiteral("before"));
        QVERIFY(!w.m.mWindowSwitchInProgress);
        QV_VERIFY_PROMPTS(p);
    }

    // ---- leaving a pairwise tab with linking under way -----------------------------------

    void linkingQuestion_data() {
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("answer");   // 0: no question
        QTest::addColumn<int>("expectedTab");
        QTest::addColumn<bool>("linkingEnds");
        // Among the pairwise tabs only the move to numerical goes without the question; the move
        // from verbal to graphical asks it. Yes means carrying on with linking, so the switch is
        // given up and the strip stays on 2.
        QTest::newRow("to numerical: no question") << 1 << 0 << 1 << false;
        QTest::newRow("to the model view, Yes keeps the tab") << 0 << int(Prompt::vbYes) << 2 << false;
        QTest::newRow("to the model view, No ends linking") << 0 << int(Prompt::vbNo) << 0 << true;
        QTest::newRow("to graphical, No ends linking") << 3 << int(Prompt::vbNo) << 3 << true;
    }
    void linkingQuestion() {
        QFETCH(int, to);
        QFETCH(int, answer);
        QFETCH(int, expectedTab);
        QFETCH(bool, linkingEnds);
        QvTest::Prompts p;
        Window w;
        w.model();
        w.jump(2);
        // A list that is not empty marks linking as under way. It holds A1 alone while A1 and A2
        // are active, so the two lists can be told apart by their counts.
        w.m.model().mcAltsActiveSavedWhileLinkingAlts.Add(QStringLiteral("A1"));
        w.m.assessment()->compareAlternativeClusters(true);
        // 0 means that no question is expected, so none is announced.
        if (answer) p->expectMessage(answer, kLinking);
        w.go(to);
        QCOMPARE(w.tab(), expectedTab);
        // Ending the linking moves the saved list back: saved goes from 1 to 0 and active from 2
        // to 1. While linking goes on, the counts stay at 1 and 2.
        QCOMPARE(w.m.model().mcAltsActiveSavedWhileLinkingAlts.Count(), linkingEnds ? 0 : 1);
        QCOMPARE(w.m.model().mcAltsActive.Count(), linkingEnds ? 1 : 2);
        // Leaving the pairwise tabs ends comparing alternative clusters.
        QCOMPARE(w.m.assessment()->comparison().alternativeClusters, expectedTab >= 1 && expectedTab <= 3);
        QVERIFY(!w.m.mWindowSwitchInProgress);
        QV_VERIFY_PROMPTS(p);
        // The guard is needed because first() may not be called on an empty list, and the row
        // without a question has asked nothing.
        if (answer) QCOMPARE(p->asked().first().title,
                             QStringLiteral("To continue entering judgments to link active alternatives to global alternatives, answer Yes."));
    }

    // ---- entering a pairwise tab and the click after it ---------------------------------

    void pairwiseEntryAndClick_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("stored");     // the node's jMode afterwards
        // The mode kept for the next save; viewing a tab leaves the model as saved as it was.
        QTest::addColumn<bool>("marked");
        QTest::addColumn<int>("help");
        QTest::newRow("verbal on a free node") << "N1" << 2 << "V" << true << 861;
        QTest::newRow("graphical on a free node") << "N1" << 3 << "G" << true << 865;
        // The node already has "N", so the numerical tab changes nothing and the node is not
        // marked. The other two rows replace it with "V" or "G" and mark it.
        QTest::newRow("numerical keeps the mode") << "N1" << 1 << "N" << false << 864;
    }
    void pairwiseEntryAndClick() {
        QFETCH(QString, node);
        QFETCH(int, tab);
        QFETCH(QString, stored);
        QFETCH(bool, marked);
        QFETCH(int, help);
        Window w;
        w.model();
        w.select(node.toLatin1().constData());
        w.go(tab);
        QCOMPARE(w.tab(), tab);
        QCOMPARE(w.m.mMainToolbarSetTo, QStringLiteral("PAIRWISEMODES"));
        QCOMPARE(w.m.mPairwiseReturnTab, tab);
        QCOMPARE(Tabs::helpContext(w.m.Tab1), help);
        // Picks the letter by position: tab 1 gives "N", tab 2 "V" and tab 3 "G".
        QCOMPARE(w.m.assessment()->mode(), QStringLiteral("NVG").mid(tab - 1, 1));
        QCOMPARE(w.m.model().mcNodeinfo.Item(node).jMode, stored);
        QCOMPARE(w.m.model().mcNodeinfo.Item(node).Changed, marked);
        // The node's own mark may be set while this one stays down, so looking at a tab is not
        // counted as an edit of the model.
        QVERIFY(!w.m.model().mEditsNotInWorkingCopy);
        QCOMPARE(w.m.mEnteredTabFrom, 0);
        QVERIFY(!w.m.mWindowSwitchInProgress);
        QVERIFY(!w.coverShown());   // shown for the entry, hidden at its end
    }

    void enforcedModeIsNotStored() {
        Window w;
        w.model();
        // Of the nodes model() builds only N2 is enforced, so the flag is raised here for the
        // selected node. The same switch on a free N1 stores "G" and marks the node.
        w.m.model().store().mcNodeDefs.Item(QStringLiteral("N1")).EnforceMode = true;
        w.go(3);
        QCOMPARE(w.m.assessment()->mode(), QStringLiteral("G"));
        QCOMPARE(w.m.model().mcNodeinfo.Item(QStringLiteral("N1")).jMode, QStringLiteral("N"));
        QVERIFY(!w.m.model().mcNodeinfo.Item(QStringLiteral("N1")).Changed);
        QVERIFY(!w.m.model().mEditsNotInWorkingCopy);
    }

    void ratingsAssessKeepsReturnTab() {
        Window w;
        w.model();
        w.m.mAssessingRatings = true;
        // An ordinary entry would overwrite this with the tab entered, here 2. While ratings are
        // being assessed the 10 has to survive, so that the way back still leads to the ratings
        // tab.
        w.m.mPairwiseReturnTab = 10;
        w.go(2);
        QCOMPARE(w.tab(), 2);
        QCOMPARE(w.m.mPairwiseReturnTab, 10);
    }

    void clickWhileOpeningOnlyEndsTheSwitch() {
        Window w;
        w.model();
        w.jump(2);
        // Gives a known starting point, so that a mark found after the click can only come from
        // the click.
        w.m.model().store().mcNodeinfo.Item(QStringLiteral("N1")).Changed = false;
        w.m.model().mOpeningModel = true;
        w.m.mWindowSwitchInProgress = true;
        // The mode is set against the tab on purpose: tab 2 stands for "V", so a click that did
        // its usual work would change "N" and be noticed.
        w.m.assessment()->showMode(QStringLiteral("N"));
        // Called directly, so only the click is tested and not the switch before it. The flag
        // raised by hand above is the one thing it is expected to change.
        w.m.Tab1_Click();
        QCOMPARE(w.m.assessment()->mode(), QStringLiteral("N"));
        QVERIFY(!w.m.model().mcNodeinfo.Item(QStringLiteral("N1")).Changed);
        QVERIFY(!w.m.mWindowSwitchInProgress);
    }

    void coverBeforeTheSwitchStays() {
        Window w;
        w.model();
        // The cover is up before the switch starts, so the switch must neither take it down at its
        // end nor replace its text. pairwiseEntryAndClick shows the other case, where the switch
        // puts it up and hides it itself.
        w.m.pCoverOn(true, false, QStringLiteral("Working..."));
        w.go(2);
        QCOMPARE(w.tab(), 2);
        QVERIFY(w.coverShown());
        QCOMPARE(w.m.pCover->text(), QStringLiteral("Working..."));
    }

    // ---- the priorities tab -------------------------------------------------------------

    void prioritiesFromRatingsHideTheCover() {
        Window w;
        w.model();
        w.m.assessment()->mCalculating = true;   // no second calculation while one runs
        w.jump(10);
        w.m.pCoverOn(true);
        // Coming from tab 10 is the exception to the rule that an earlier cover stays: it was up
        // before the switch and is still taken down.
        w.go(4);
        QCOMPARE(w.tab(), 4);
        QCOMPARE(w.m.mMainToolbarSetTo, QStringLiteral("PRIORITIES"));
        QCOMPARE(Tabs::helpContext(w.m.Tab1), 7);
        QVERIFY(!w.m.mPrioritiesFromRatings);   // the click used it
        QVERIFY(!w.coverShown());

        w.jump(0);
        w.m.pCoverOn(true);
        w.go(4);
        QVERIFY(w.coverShown());   // from elsewhere the cover is the caller's
    }

    // ---- the data grid -------------------------------------------------------------------

    void leavingTheDataGrid_data() {
        QTest::addColumn<int>("col");      // data-grid column, relative to mposUDCol
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("expectedTab");
        QTest::addColumn<QString>("selected");
        // Ratings need an objective, and columns up to mposUDCol belong to none, so these two rows
        // are refused: the strip stays on 8 and the selection on N4.
        QTest::newRow("ratings from the alternatives column") << -2 << 10 << 8 << "N4";
        QTest::newRow("ratings from the last fixed column") << 0 << 10 << 8 << "N4";
        QTest::newRow("model view from objective 2") << 2 << 0 << 0 << "N3";
        // Without an objective column to follow, going to the model view selects the goal.
        QTest::newRow("model view from a fixed column") << 0 << 0 << 0 << "N1";
    }
    void leavingTheDataGrid() {
        QFETCH(int, col);
        QFETCH(int, to);
        QFETCH(int, expectedTab);
        QFETCH(QString, selected);
        QvTest::Prompts p;
        Window w;
        w.model();
        FlexGrid *g = w.dataGrid({QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("N4")});
        // The width is set so that leaving has something to save. The check further down compares
        // with what the grid reports, not with 3100, so rounding inside the grid does not matter.
        g->setColWidth(w.m.model().mposAlts, 3100);
        w.jump(8);
        // Set after jump(), because the column current at the moment of leaving decides where the
        // selection goes.
        g->setCol(w.m.model().mposUDCol + col);
        // N4 is none of the results expected after a successful switch, so N3 or N1 can only come
        // from the leaving work.
        w.select("N4");
        w.m.mDataTabTreeClicked = true;
        w.m.mEnteredTabFrom = 5;
        w.go(to);
        QCOMPARE(w.tab(), expectedTab);
        QCOMPARE(w.selected(), selected);
        const bool left = expectedTab != 8;
        QCOMPARE(w.m.mEnteredTabFrom, left ? 0 : 5);   // the model view resets it on entry
        // Lowered only when the grid is really left; a refused switch leaves it raised, just as
        // mEnteredTabFrom keeps its 5.
        QCOMPARE(w.m.mDataTabTreeClicked, !left);
        if (left) QCOMPARE(w.m.model().mDataAltsColWidth, g->ColWidth(w.m.model().mposAlts));
        QVERIFY(!w.m.mWindowSwitchInProgress);
        QV_VERIFY_PROMPTS(p);
    }

    // Every tab has its view: no page says that its view is missing.
    void noPageSaysNotBuilt() {
        Window w;
        w.m.resize(900, 600);
        w.m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.m));
        for (int tab = 0; tab < w.m.TabPages->count(); ++tab)
            QVERIFY2(w.m.TabPages->widget(tab)->findChildren<QLabel *>(QStringLiteral("lblNotAvailable")).isEmpty(),
                     qPrintable(QStringLiteral("tab %1").arg(tab)));
        // Tab 6 starts with a hidden caption, yet the strip can still be moved to it from code.
        // The grid can count as visible only because the window was shown above.
        w.jump(6);
        QCOMPARE(w.m.TabPages->currentWidget(), w.m.TabPages->widget(6));
        QVERIFY(w.m.flxValues && w.m.flxValues->isVisible());
    }

    // The tree beside the data grid stands in the page's left pane, not over the window.
    void dataGridTreeInItsPane() {
        QvTest::Prompts p;
        Window w;
        // Has to come before model(), which fills TV1 and points mtv at it; trees made afterwards
        // would not hold those nodes.
        ModelLoadingOver::Initialize(w.m);   // makes the trees as a model's opening does
        w.model();
        w.m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.m));
        w.go(8);
        QVERIFY(w.m.TV2);
        QCOMPARE(w.m.TV2->parentWidget(), w.m.vsElDataBottomLeft);
        QV_VERIFY_PROMPTS(p);
    }

    void leavingTheDataGridKeepsTheViewToggles() {
        Window w;
        w.model();
        w.dataGrid({QStringLiteral("N2")});
        // Adds only the tools that are missing, so the test works whether or not the bare window
        // already has them, and does not add a key twice.
        for (const char *k : {"ID_ViewDataTotalCost_1", "ID_ViewDataTotalCost_2", "ID_ViewDataHierarchy", "ID_ViewUDcolumns",
                              "ID_ViewMapKey"})
            if (!w.m.tlbMain->ToolExists(QString::fromLatin1(k)))
                w.m.tlbMain->AddTool(QString::fromLatin1(k), QString::fromLatin1(k), ToolKind::StateButton);
        w.jump(8);
        // Set after jump(), directly before the grid is left. The state of _1 ends up in
        // mShowTotals; _2 is not switched on, so mShowCosts is expected to be false.
        w.m.tlbMain->Tools(QStringLiteral("ID_ViewDataTotalCost_1")).setState(1);
        w.m.tlbMain->Tools(QStringLiteral("ID_ViewDataHierarchy")).setState(0);
        // Starts opposite to the toggle, so finding it false afterwards proves that the toggle was
        // read on leaving.
        w.m.model().mShowTreeview = true;
        w.go(0);
        QVERIFY(w.m.model().mShowTotals);
        QVERIFY(!w.m.model().mShowCosts);
        QVERIFY(!w.m.model().mShowTreeview);
    }

    void enteringFormulasFromTheModelView() {
        Window w;
        w.model();
        auto *f = new FlexGrid(&w.m);
        w.m.flxFormulas = f;
        f->setRows(5);
        f->setCols(3);
        // Column 0 holds the key of the objective a row belongs to, and the switch finds the row
        // by it: N2 in row 1, N4 in row 2.
        f->setTextMatrix(1, 0, QStringLiteral("N2"));
        f->setTextMatrix(2, 0, QStringLiteral("N4"));
        // Row 1 is the wrong row for the selected N4, so entering the tab has to move it to 2.
        f->setRow(1);
        w.select("N4");
        w.go(7);
        QCOMPARE(w.tab(), 7);
        QCOMPARE(f->Row(), 2);
        QCOMPARE(Tabs::helpContext(w.m.Tab1), 32);
        // Back to the model view: the formula row's objective becomes the selection.
        w.m.model().mFlxDataUpToDate = true;
        w.dataGrid({QStringLiteral("N2"), QStringLiteral("N4")});
        // The tree still has N4 selected, so N2 after the switch can only come from this row.
        f->setRow(1);
        w.go(0);
        QCOMPARE(w.selected(), QStringLiteral("N2"));
        QCOMPARE(w.m.mEnteredTabFrom, 0);
    }

    // ---- the utility curve and the ratings ------------------------------------------------

    void enteringTheUtilityCurve_data() {
        QTest::addColumn<QString>("ftype");   // "-": no formula stored
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("curvature");
        QTest::addColumn<float>("mLow");
        QTest::addColumn<float>("mHigh");
        QTest::addColumn<bool>("linear");
        QTest::addColumn<bool>("decreasing");
        QTest::addColumn<float>("n");
        // The bounds count only if low is below high. 10 to 10 and 5 to 2 both fall back to 0 to
        // 1, while 2 to 6 is kept. Type "2" means decreasing. The f suffix is needed, as the value
        // must have exactly the type of its column.
        QTest::newRow("equal bounds, decreasing") << "2" << "10" << "10" << "0" << 0.0f << 1.0f << true << true << 0.0f;
        QTest::newRow("reversed bounds") << "1" << "5" << "2" << "" << 0.0f << 1.0f << true << false << 0.0f;
        // A curvature of 0.5 makes the curve non-linear, with mn at 2. "0" and an empty text both
        // count as linear, with mn at 0.
        QTest::newRow("curved") << "1" << "2" << "6" << "0.5" << 2.0f << 6.0f << false << false << 2.0f;
        QTest::newRow("no formula") << "-" << "" << "" << "" << 0.0f << 1.0f << true << false << 0.0f;
    }
    void enteringTheUtilityCurve() {
        QFETCH(QString, ftype);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(QString, curvature);
        QFETCH(float, mLow);
        QFETCH(float, mHigh);
        QFETCH(bool, linear);
        QFETCH(bool, decreasing);
        QFETCH(float, n);
        Window w;
        w.model();
        w.m.model().mbInvisible = true;
        if (ftype != QLatin1String("-")) {
            llCritFormula f;
            f.WRT = QStringLiteral("N4");
            f.FType = ftype;
            f.Low = low;
            f.High = high;
            f.Curvature = curvature;
            w.m.model().store().mcLLcritFormulas.Add(f, f.WRT);
        }
        w.select("N4");
        w.go(9);
        QCOMPARE(w.tab(), 9);
        QCOMPARE(w.m.mMainToolbarSetTo, QStringLiteral("UTILITYCURVE"));
        QVERIFY(w.m.model().mcLLcritFormulas.Exists(QStringLiteral("N4")));   // an objective without one gets an empty formula
        QCOMPARE(w.m.model().fcnCurrentObjFormula(), w.m.model().mcLLcritFormulas.Find(QStringLiteral("N4")));
        QCOMPARE(w.m.utilityCurveView()->mLow, mLow);
        QCOMPARE(w.m.utilityCurveView()->mHigh, mHigh);
        QCOMPARE(w.m.utilityCurveView()->mLinear, linear);
        QCOMPARE(w.m.utilityCurveView()->mDecreasing, decreasing);
        QCOMPARE(w.m.utilityCurveView()->mn, n);
        // Must be down again at the end: a raised flag makes the next switch behave as if no model
        // were open, as noModelWhileProgramChangesViews shows.
        QVERIFY(!w.m.model().mIE);
        QCOMPARE(Tabs::helpContext(w.m.Tab1), 18);
    }

    void enteringTheRatings_data() {
        QTest::addColumn<QString>("ftype");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("status");
        QTest::newRow("ratings") << "4" << "RATINGS" << "Ratings - Define and derive ratio scale priorities for intensities.";
        QTest::newRow("steps") << "5" << "STEP" << "Steps - Define Steps and derive ratio scale priorities for intensities.";
        // Mode and text follow different rules. The mode is set for "4" and "5" and otherwise left
        // alone, while any type here other than "4" gets the steps text.
        QTest::newRow("other type: no mode") << "1" << "before"
                                             << "Steps - Define Steps and derive ratio scale priorities for intensities.";
    }
    void enteringTheRatings() {
        QFETCH(QString, ftype);
        QFETCH(QString, mode);
        QFETCH(QString, status);
        Window w;
        w.model();
        llCritFormula f;
        f.WRT = QStringLiteral("N4");
        f.FType = ftype;
        w.m.model().store().mcLLcritFormulas.Add(f, f.WRT);
        auto *r = new FlexGrid(&w.m);
        // The view must have its grid before the switch, because entering the tab places the
        // cursor in it. Four rows and columns make sure that the expected cell 1, 1 exists.
        w.m.ratingsView()->flxRatings = r;
        r->setRows(4);
        r->setCols(4);
        w.select("N4");
        w.m.mMainToolbarSetTo = QStringLiteral("before");
        // Lower than the tab needs: 7000 twips here against at least 7700 expected after the
        // switch, so entering has to enlarge the window.
        w.m.resize(800, Twips::toPixelsY(7000));
        w.go(10);
        QCOMPARE(w.tab(), 10);
        QCOMPARE(w.m.mMainToolbarSetTo, mode);
        QCOMPARE(r->Row(), 1);
        QCOMPARE(r->Col(), 1);
        QCOMPARE(Tabs::helpContext(w.m.Tab1), 4);
        QCOMPARE(w.m.Tab1->toolTip(), status);
        QVERIFY(Twips::fromPixelsY(w.m.height()) >= 7700);
    }

    // ---- a model loaded from its file ---------------------------------------------------

    void loadedModelSwitches() {
        QvTest::Prompts p;
        const QString path = makeModel(QStringLiteral("switches"));
        frmMain m;
        QvTest::loadInWindow(m, path);
        QVERIFY(!m.model().mAppFilename.isEmpty());
        // The goal and the two criteria; alternatives are not nodes of the tree.
        QCOMPARE(m.mtv->NodeCount(), 3);
        m.mtv->setSelectedItem(m.mtv->Nodes(QStringLiteral("N1")));

        // Allowed because N1 has two criteria below it, which meets the rule of two factors.
        m.Tab1->setCurrTab(1);
        QCOMPARE(m.Tab1->CurrTab(), 1);
        QCOMPARE(m.mMainToolbarSetTo, QStringLiteral("PAIRWISEMODES"));
        m.Tab1->setCurrTab(0);
        QCOMPARE(m.Tab1->CurrTab(), 0);
        QCOMPARE(m.mMainToolbarSetTo, QStringLiteral("TREEVIEW"));
        QCOMPARE(m.mtv->SelectedItem().Key(), QStringLiteral("N1"));

        // Nothing judged yet: the synthesis says so and the strip stays.
        p->expect(Prompt::Kind::Message, Prompt::Reply{});
        m.Tab1->setCurrTab(5);
        QCOMPARE(m.Tab1->CurrTab(), 0);

        // A covering objective with two active alternatives may be compared.
        m.mtv->setSelectedItem(m.mtv->Nodes(QStringLiteral("N2")));
        m.Tab1->setCurrTab(2);
        QCOMPARE(m.Tab1->CurrTab(), 2);
        m.Tab1->setCurrTab(8);
        QCOMPARE(m.Tab1->CurrTab(), 8);
        QCOMPARE(m.mEnteredTabFrom, 0);
        // The hierarchy is copied beside the grid; the grid's own toggle (off) then hides it.
        QCOMPARE(m.TV2->NodeCount(), 3);
        QCOMPARE(m.TV2->Nodes(QStringLiteral("N3")).Parent().Key(), QStringLiteral("N1"));
        QVERIFY(!m.model().mTVchanged);
        QCOMPARE(m.tlbMain->Tools(QStringLiteral("ID_ViewDataHierarchy")).State(), 0);
        QVERIFY(m.vsElDataBottomLeft->isHidden());
        m.Tab1->setCurrTab(0);
        QCOMPARE(m.mEnteredTabFrom, 0);
        // Leaving the data grid must put mtv back on the main tree, since code that asks for the
        // selection goes through it. TV1 still has its three nodes, so the hierarchy was copied
        // and not moved.
        QCOMPARE(m.mtv, m.TV1);
        QCOMPARE(m.TV1->NodeCount(), 3);
        QVERIFY(!m.mWindowSwitchInProgress);
        QVERIFY(m.pCover->isHidden());
        QV_VERIFY_PROMPTS(p);
        // Closed after the last check, as the window works on this connection until then.
        m.model().mAdoCn->Close();
    }

    // ---- hidden tabs ------------------------------------------------------------------------

    void showAndHideTabs() {
        QvTest::Prompts p;
        Window w;
        TabStrip *t = w.m.Tab1;
        QStringList before;
        for (int i = 0; i < t->Tabs(); ++i) before << t->TabCaption(i);
        // A "-" in front of the caption is what marks a tab as hidden, and tabs 6 and 11 start
        // that way.
        QVERIFY(before[6].startsWith('-') && before[11].startsWith('-'));

        // Done twice to show that hiding a hidden tab adds no second "-". One would be left over
        // when the tab is shown again.
        w.m.ShowHideTab(3, false);
        w.m.ShowHideTab(3, false);
        QCOMPARE(t->TabCaption(3), QStringLiteral("-") + before[3]);
        QVERIFY(!t->TabVisible(3));

        w.m.ShowHideAllTabs(false);
        w.m.ShowHideAllTabs(false);
        for (int i = 0; i < t->Tabs(); ++i) {
            QVERIFY(t->TabCaption(i).startsWith('-'));
            QVERIFY(!t->TabCaption(i).startsWith(QStringLiteral("--")));
        }
        w.m.ShowHideAllTabs(true);
        for (int i = 0; i < t->Tabs(); ++i) {
            // Showing all tabs includes 6 and 11, which were hidden from the start, so their
            // expected captions lose the "-" they began with.
            const QString plain = before[i].startsWith('-') ? before[i].mid(1) : before[i];
            QCOMPARE(t->TabCaption(i), plain);
        }
        // Showing again changes nothing.
        w.m.ShowHideAllTabs(true);
        QCOMPARE(t->TabCaption(6), before[6].mid(1));

        w.m.ShowHideTab(6, false);
        QCOMPARE(t->TabCaption(6), before[6]);

        // The text is compared as it stands, spelling included. Index 12 is one past the last tab,
        // 11, and the call has to end in this message, not in a crash.
        p->expectMessage(Prompt::vbOK, QStringLiteral("Eror 9 occured while trying to show/hide tabs"));
        w.m.ShowHideTab(12, true);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().first().title, QStringLiteral("Quorvane"));
    }

    // Only the first character counts, and only one "-" is added or taken.
    void showHideCaptions_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("show");
        QTest::addColumn<QString>("expected");
        // Showing takes off a single "-", so this tab still counts as hidden afterwards.
        QTest::newRow("show twice hidden") << "--x" << true << "-x";
        QTest::newRow("hide empty") << "" << false << "-";
        QTest::newRow("show bare hyphen") << "-" << true << "";
        QTest::newRow("hide hidden") << "- " << false << "- ";
        // A blank caption does not begin with "-", so it gets one in front and the blank is kept.
        QTest::newRow("hide blank") << " " << false << "- ";
        QTest::newRow("show shown") << "  " << true << "  ";
    }
    void showHideCaptions() {
        QFETCH(QString, caption);
        QFETCH(bool, show);
        QFETCH(QString, expected);
        Window w;
        w.m.Tab1->setTabCaption(9, caption);
        w.m.ShowHideTab(9, show);
        QCOMPARE(w.m.Tab1->TabCaption(9), expected);
    }

    // Hiding the selected tab leaves the selection where it is.
    void hidingTheSelectedTab() {
        Window w;
        QCOMPARE(w.m.Tab1->CurrTab(), 0);
        // Hiding and selecting are separate, so code that reads CurrTab() must not take the tab it
        // gets to be a visible one.
        w.m.ShowHideTab(0, false);
        QCOMPARE(w.m.Tab1->CurrTab(), 0);
        QVERIFY(!w.m.Tab1->TabVisible(0));
    }
};

// Stands in the same namespace as the class. The moc include that follows is needed because a
// Q_OBJECT class defined in a .cpp file has its generated code compiled in with it.
QV_TEST_MAIN(tst_Tabs)

} // namespace tests_tabs
#include "tst_tabs.moc"
