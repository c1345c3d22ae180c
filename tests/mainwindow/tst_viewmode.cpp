// The view-mode switch on a real main window offscreen: its guards, the model
// view's tools for the facilitator and a participant by the model's state, the
// menu bar the user sees, the blank window and its restore, a switch asked for
// during a switch, and the shortcuts and keys of the state tables.
#include "ModelFixture.h"
#include "QvTest.h"
#include "ToolCheck.h"
#include "WindowCalls.h"
#include "common/ProcessState.h"
#include "mainwindow/BlankTools.h"
#include "mainwindow/toolbar/ToolStates.h"
#include "hierarchy/LoadTreeControl.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"

namespace tests_viewmode {

namespace {

// A main window with a small model in memory: the goal N1 with N2 and N3;
// alternatives as asked. The model counts as open and as a model file.
struct Window {
    // Members are initialised in the order they stand: the window is made first, then the
    // reference to it, then its model. Reordering them would read a reference before it is set.
    QvTest::WindowPtr owner = QvTest::newWindow();
    frmMain &window = *owner;
    ModelContext &m = *modelOf(&window);

    Window() { widgetOf(&window)->show(); }
    // Puts the node in the tree and its record in the store under the same key; the two have to
    // match, since tests select by the tree key and change the record by it. An empty parent makes
    // a root node.
    void node(const QString &parent, const QString &key, bool assessed = false) {
        LoadTree::AddNode(*WindowParts::TV1(window), parent, key, QStringLiteral("Node ") + key);
        NodeInfo r;
        r.NID = key;
        r.Assessed = assessed;
        m.store().mcNodeinfo.Add(r, key);
    }
    // Sets the facilitator flag and the source itself, so a test that wants a participant or a
    // server model changes them after this call and before treeview(). The alternatives are A1 to
    // A2 by default; 0 adds none.
    void model(int alternatives = 2) {
        TreeViews::mtv(m) = WindowParts::TV1(window);
        node(QString(), QStringLiteral("N1"), true);
        node(QStringLiteral("N1"), QStringLiteral("N2"));
        node(QStringLiteral("N1"), QStringLiteral("N3"));
        for (int i = 1; i <= alternatives; ++i) m.store().mcAltsActive.Add(QStringLiteral("A%1").arg(i));
        m.mAppFilename = QStringLiteral("model.ahp");
        m.mDbSource = 1;
        m.mFacilitator = true;
        // N1 is assessed and has two children, so the default selection has something to compare.
        // A test about another node, or none, must change the selection after model().
        WindowParts::TV1(window)->setSelectedItem(WindowParts::TV1(window)->Nodes(QStringLiteral("N1")));
    }
    Tool tool(const char *key) const { return WindowParts::tlbMain(window)->Tools(QString::fromLatin1(key)); }
    bool shown(const char *key) const { return tool(key).Visible(); }
    bool enabled(const char *key) const { return tool(key).Enabled(); }
    // A hidden tab is known by the dash in front of its caption, so this reads the caption and not
    // a visibility flag.
    bool tabShown(int tab) const { return !WindowParts::Tab1(window)->TabCaption(tab).startsWith(QLatin1Char('-')); }
    // Forgets the stored mode first, so that a repeated call is a real switch. guards() shows that
    // the same text can otherwise be ignored. Tests change the model and call this again to see
    // the new state.
    void treeview() {
        WindowCalls::forgetMainToolbarMode(window);
        WindowParts::SetMainToolbar(window, QStringLiteral("TREEVIEW"));
    }
    QStringList menuBar() const { return QvTest::menuBarCaptions(*WindowParts::tlbMain(window)); }
    // Empty when no shortcut is shared; tests print the text as the reason when it is not.
    QString sharedShortcut() const { return QvTest::sharedShortcut(*WindowParts::tlbMain(window)); }
};

// The participants' table of a model file, for the per-window count.
void addPeople(QvTest::ModelFile &file, ModelContext &m, int participants) {
    // Numbers the participants from 2: for two of them the rows get PID 2 and 3, and the next free
    // number is 4. The store's next number has to follow the rows, since it tells whether there is
    // anyone besides the facilitator.
    for (int pid = 2; pid < 2 + participants; ++pid)
        file.exec(QStringLiteral("INSERT INTO People (PID, PersonName) VALUES (?, ?)"), {pid, QStringLiteral("P%1").arg(pid)});
    m.mAdoCn = file.connection();
    m.mNextPersonID = 2 + participants;
}

} // namespace

// The usual path is to build a Window, fill it with model(), change what the case is about, switch
// with treeview() and then read the tools. Windows are made anew in each test, so tool states do
// not carry over. Options held by the process do, and tests that change one put it back with a
// rollback object.
class tst_ViewMode : public QObject {
    Q_OBJECT

private slots:
    // The fault users saw: every view's edit menu on the menu bar at once.
    void modelViewMenuBar_data() {
        QTest::addColumn<bool>("facilitator");
        QTest::newRow("facilitator") << true;
        QTest::newRow("participant") << false;
    }
    void modelViewMenuBar() {
        QFETCH(bool, facilitator);
        Window w;
        w.model();
        w.m.mFacilitator = facilitator;
        w.treeview();
        const QStringList bar = w.menuBar();
        QVERIFY2(bar.contains(QStringLiteral("&Edit")), qPrintable(bar.join(u'|')));
        for (const char *other : {"Edit-Asmt", "Edit-Data", "Edit-Form", "Edit-Val", "Edit-RTF", "Edit-Prior"})
            QVERIFY2(!bar.contains(QString::fromLatin1(other)), qPrintable(bar.join(u'|')));
        // Holds in either of two ways: the tool is hidden, or it is visible but not part of the
        // menu bar.
        QVERIFY(!w.shown("ID_DataAssess") || !WindowParts::tlbMain(w.window)->Toolbars(QStringLiteral("Menu")).Exists(QStringLiteral("ID_DataAssess")));
        QVERIFY(w.shown("ID_Tools"));
        QCOMPARE(w.tool("ID_ResourceAllocation").Menu().Count(), 0);
        QVERIFY(w.sharedShortcut().isEmpty());
    }

    // The facilitator's and the participant's tools by the model's state.
    void modelViewTools_data() {
        QTest::addColumn<bool>("facilitator");
        QTest::addColumn<int>("dbSource");
        QTest::addColumn<int>("backups");
        QTest::addColumn<int>("alternatives");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("enabled");
        // Values are streamed into the columns by position and type, so the order and types here
        // have to follow the addColumn calls above. The last two are what is expected: shown, then
        // enabled.
        auto row = [](const char *name, bool fac, int db, int backups, int alts, const char *key, bool shown, bool enabled) {
            QTest::newRow(name) << fac << db << backups << alts << QString::fromLatin1(key) << shown << enabled;
        };
        // This tool needs both a model file, source 1, and at least one backup. The next two rows
        // take away one condition each: no backups, then source 2, the server.
        row("fac revert, file with backups", true, 1, 1, 2, "ID_EditRevert", true, true);
        row("fac revert, file without backups", true, 1, 0, 2, "ID_EditRevert", false, false);
        row("fac revert, server with backups", true, 2, 1, 2, "ID_EditRevert", false, false);
        // Shown and enabled are separate states. This tool is hidden yet still enabled, so
        // checking one of them would not cover the other.
        row("fac picture revert, server", true, 2, 1, 2, "ID_PicRevert", false, true);
        // Unlike the revert of the model view, this one does not wait for a backup: with none it
        // is still offered.
        row("fac data revert, file without backups", true, 1, 0, 2, "ID_DataEditRevert", true, true);
        row("fac data revert, server", true, 2, 1, 2, "ID_FormulaEditRevert", false, false);
        row("fac convert complete, no alternatives", true, 1, 0, 0, "ID_FileConvertToCompleteHierarchy", true, true);
        // One alternative is enough to turn this around: with 0 the tool is off, with 1 in the
        // next row it is shown and enabled.
        row("fac convert incomplete, no alternatives", true, 1, 0, 0, "ID_FileConvertToIncompleteHierarchy", false, false);
        row("fac convert incomplete, alternatives", true, 1, 0, 1, "ID_FileConvertToIncompleteHierarchy", true, true);
        row("fac roll-up, no alternatives", true, 1, 0, 0, "ID_EditRollup", false, true);
        row("fac insert child", true, 1, 0, 2, "ID_EditInsertChild", true, true);
        row("fac synthesize", true, 1, 0, 2, "ID_Synthesize", true, true);
        row("fac participants table", true, 1, 0, 2, "ID_GoPeople", true, true);
        row("fac formulas", true, 1, 0, 2, "ID_GoFormulaGrid", true, true);
        // The model in memory has no participants. participantsCombo() has the other side, where
        // two rows in the table make the tool appear.
        row("fac combine, no participants", true, 1, 0, 2, "ID_EditCombine", false, true);
        row("part insert child", false, 1, 1, 2, "ID_EditInsertChild", false, false);
        row("part edit node", false, 1, 1, 2, "ID_EditItem", false, false);
        row("part revert", false, 1, 1, 2, "ID_EditRevert", false, false);
        row("part formulas", false, 1, 1, 2, "ID_GoFormulaGrid", false, false);
        row("part participants table", false, 1, 1, 2, "ID_GoPeople", false, false);
        row("part set mode", false, 1, 1, 2, "ID_AssessmentSetMode", false, false);
        row("part thru level", false, 1, 1, 2, "ID_ViewThruLevel", true, true);
        row("part redraw", false, 1, 1, 2, "ID_ViewRedraw", true, true);
        row("part pairwise", false, 1, 1, 2, "ID_AssessmentPairwise", true, true);
        row("part model view", false, 1, 1, 2, "ID_Go_ModelView", true, true);
        // For this key the enabled column is what counts; modelViewTools() does not compare its
        // visibility.
        row("part insert alternative stays usable", false, 1, 1, 2, "ID_EditalternativeX_1", false, true);
    }
    void modelViewTools() {
        QFETCH(bool, facilitator);
        QFETCH(int, dbSource);
        QFETCH(int, backups);
        QFETCH(int, alternatives);
        QFETCH(QString, key);
        QFETCH(bool, shown);
        QFETCH(bool, enabled);
        Window w;
        w.model(alternatives);
        w.m.mFacilitator = facilitator;
        w.m.mDbSource = dbSource;
        // The rows depend on how many backups there are, so the entries differ in their number
        // alone.
        for (int i = 0; i < backups; ++i) w.m.store().mcBackups.Add(Backup{QStringLiteral("ORIGINAL"), qint16(i), QString()});
        w.treeview();
        const Tool t = WindowParts::tlbMain(w.window)->Tools(key);
        if (key != QLatin1String("ID_EditalternativeX_1")) QCOMPARE(t.Visible(), shown);
        QCOMPARE(t.Enabled(), enabled);
        QVERIFY2(w.sharedShortcut().isEmpty(), qPrintable(w.sharedShortcut()));
    }

    // The group pairwise tools and their keys by who looks at whose judgments.
    void groupTools_data() {
        QTest::addColumn<bool>("facilitator");
        QTest::addColumn<float>("pid");
        QTest::addColumn<bool>("combined");
        QTest::addColumn<bool>("viewIndividuals");
        QTest::addColumn<int>("nextPerson");
        // The values 23 and 21 are the places of W and U in the alphabet, which is how a tool's
        // shortcut is stored here. One number serves both tools because at most one of them is
        // offered at a time.
        QTest::addColumn<int>("expected");   // 0 neither, 23 individuals on Ctrl+W, 21 switch on Ctrl+U
        QTest::newRow("facilitator on combined") << true << 1.0f << false << false << 5 << 23;
        QTest::newRow("facilitator own, participants") << true << 0.0f << false << false << 5 << 21;
        // Same as the row before but for the next number: 5 means others have been added, 1 means
        // the facilitator is alone and has nothing to switch to.
        QTest::newRow("facilitator own, alone") << true << 0.0f << false << false << 1 << 0;
        QTest::newRow("facilitator other combined, may view") << true << 3.0f << true << true << 5 << 23;
        QTest::newRow("facilitator other combined, may not") << true << 3.0f << true << false << 5 << 21;
        QTest::newRow("participant combined, may view") << false << 3.0f << true << true << 5 << 23;
        // With the same values a facilitator still gets 21, two rows up. A participant who may not
        // view the individuals gets neither tool.
        QTest::newRow("participant combined, may not") << false << 3.0f << true << false << 5 << 0;
        // The number 1 opens the individuals for a facilitator, as in the first row, but not for a
        // participant, even one allowed to view them.
        QTest::newRow("participant pid 1 not combined") << false << 1.0f << false << true << 5 << 0;
    }
    void groupTools() {
        QFETCH(bool, facilitator);
        QFETCH(float, pid);
        QFETCH(bool, combined);
        QFETCH(bool, viewIndividuals);
        QFETCH(int, nextPerson);
        QFETCH(int, expected);
        Window w;
        w.model();
        w.m.mFacilitator = facilitator;
        w.m.mPID = pid;
        modelOf(&w.window)->mIsCombinedChecked = combined;
        w.m.mAllowViewIndivPairwise = viewIndividuals;
        w.m.mNextPersonID = nextPerson;
        w.treeview();
        const Tool individuals = w.tool("ID_AssessmentPairwiseIndividual");
        const Tool toCombined = w.tool("ID_SwitchToCombinedAndAssessmentIndividual");
        QCOMPARE(individuals.Visible() && individuals.Enabled(), expected == 23);
        QCOMPARE(toCombined.Visible() && toCombined.Enabled(), expected == 21);
        // The picture button stands for both tools, so it shows whenever either of them is
        // offered.
        QCOMPARE(w.shown("ID_picPairwiseIndividuals"), expected != 0);
        if (expected == 23) QCOMPARE(individuals.Shortcut(), 23);
        // When the tool is not offered its key must be given up, hence 0 and not merely a hidden
        // tool that keeps 21.
        QCOMPARE(toCombined.Shortcut(), expected == 21 ? 21 : 0);
        QVERIFY2(w.sharedShortcut().isEmpty(), qPrintable(w.sharedShortcut()));
    }

    void guards() {
        Window w;
        w.model();
        w.treeview();
        // Hidden by hand as a marker. The model view shows this tool to a facilitator, so it comes
        // back if, and only if, a switch is really applied in the steps below.
        w.tool("ID_Synthesize").setVisible(false);
        // The same mode while refreshes are off: nothing, not even Redraw.
        WindowCalls::setDontRefreshToolbar(w.window, true);
        // A second marker: an applied switch leaves Redraw off, as the next step shows, so finding
        // it still on proves that the call returned before doing any work.
        WindowParts::tlbMain(w.window)->setRedraw(true);
        WindowParts::SetMainToolbar(w.window, QStringLiteral("TREEVIEW"));
        QVERIFY(!w.shown("ID_Synthesize"));
        QVERIFY(WindowParts::tlbMain(w.window)->Redraw());
        // Another spelling is another text: applied as the model view, stored as passed.
        WindowParts::SetMainToolbar(w.window, QStringLiteral("treeview"));
        QVERIFY(w.shown("ID_Synthesize"));
        QCOMPARE(WindowParts::mMainToolbarSetTo(w.window), QStringLiteral("treeview"));
        QVERIFY(!WindowParts::tlbMain(w.window)->Redraw());
        // While the callers hold it off, no mode changes anything.
        WindowCalls::holdMainToolbar(w.window, true);
        WindowParts::SetMainToolbar(w.window, QStringLiteral("PRIORITIES"));
        QVERIFY(w.shown("ID_Synthesize"));
        QCOMPARE(WindowParts::mMainToolbarSetTo(w.window), QStringLiteral("treeview"));
    }

    // A text that is no mode still gets the common state and is remembered.
    void otherMode() {
        Window w;
        w.model();
        w.treeview();
        // Shown first, so that finding it hidden afterwards is the work of the switch and not its
        // earlier state.
        WindowParts::ShowHideTab(w.window, 10, true);
        WindowParts::SetMainToolbar(w.window, QString());
        QVERIFY(WindowParts::mMainToolbarSetTo(w.window).isEmpty());
        QVERIFY(!w.tabShown(10) && !w.tabShown(9));
        QVERIFY(!w.shown("ID_ViewPriorityFills") && !w.enabled("ID_ViewPriorityFills"));
        QVERIFY(!w.shown("ID_TVEdit"));
        QVERIFY(w.shown("ID_FileNew") && w.enabled("ID_FileNew"));
    }

    void ratingsTabs_data() {
        QTest::addColumn<bool>("facilitator");
        QTest::newRow("facilitator") << true;
        QTest::newRow("participant") << false;
    }
    void ratingsTabs() {
        QFETCH(bool, facilitator);
        Window w;
        w.model();
        w.m.mFacilitator = facilitator;
        w.treeview();
        // Set after the model view is in place, so the value read at the end comes from the
        // RATINGS switch alone.
        WindowCalls::mAssessingRatings(w.window) = true;
        WindowParts::SetMainToolbar(w.window, QStringLiteral("RATINGS"));
        QCOMPARE(w.tabShown(0), !facilitator);
        QVERIFY(w.tabShown(10));
        // Tab 0 hidden: the ratings comparison goes on; shown: it is over.
        QCOMPARE(WindowCalls::mAssessingRatings(w.window), facilitator);
    }

    void structuringOff() {
        // The option belongs to the process. The rollback restores it even when a failed check
        // leaves the function early, and later tests depend on that.
        QScopedValueRollback<bool> off(gProcess().gEnableStructuring, false);
        Window w;
        w.model();
        w.treeview();
        for (const char *key : {"ID_ViewTreeview", "ID_ViewClusterView", "ID_ViewAlternativeProCon", "ID_ViewAlts/Children/InfoDocs",
                                "ID_ViewAllProsCons"})
            QVERIFY2(!w.shown(key) && !w.enabled(key), key);
        QVERIFY(WindowCalls::vsElButtonClusterViewPane(w.window)->isHidden());
    }

    // The tree pane with the list of all pros and cons beside it.
    void prosConsList() {
        Window w;
        w.model();
        // The list counts as beside the tree when the pane and the list are both visible, so both
        // are set before the switch.
        WindowParts::vsELTVholder(w.window)->setVisible(true);
        WindowCalls::vsElTvRightPCs(w.window)->setVisible(true);
        w.treeview();
        QVERIFY(!w.shown("ID_ViewAltsOrChildren") && !w.enabled("ID_ViewAltsOrChildren"));
        QVERIFY(!w.shown("ID_EditAlterntive"));
        QVERIFY(w.shown("ID_NextUnassessed") && w.enabled("ID_NextUnassessed"));
        // Read as a dynamic property. A missing one would convert to 0, so 2 shows that the switch
        // has set it.
        QCOMPARE(WindowCalls::vsElButtonClusterViewPane(w.window)->property("Appearance").toInt(), 2);
        WindowCalls::vsElTvRightPCs(w.window)->setVisible(false);
        // The tools are judged again at a switch, so hiding the list has to be followed by one.
        w.treeview();
        QVERIFY(w.shown("ID_ViewAltsOrChildren") && w.shown("ID_EditAlterntive") && w.enabled("ID_EditAlterntive"));
    }

    // Tab 4 for the selected node: something to compare once it is assessed.
    void prioritiesTab_data() {
        // The tab needs an assessed node with at least two things to compare: its children, or the
        // alternatives if it is a leaf. N1 passes with no alternatives because it has two
        // children. N2 fails with two alternatives because it has one child, and for a node with
        // children the alternatives do not count.
        QTest::addColumn<QString>("select");
        QTest::addColumn<int>("alternatives");
        QTest::addColumn<bool>("shown");
        QTest::newRow("assessed, two children") << "N1" << 0 << true;
        QTest::newRow("assessed leaf, two alternatives") << "N2a" << 2 << true;
        QTest::newRow("assessed leaf, one alternative") << "N2a" << 1 << false;
        QTest::newRow("assessed, one child") << "N2" << 2 << false;
        QTest::newRow("not assessed") << "N3" << 2 << false;
        QTest::newRow("no selection") << "" << 2 << false;
    }
    void prioritiesTab() {
        QFETCH(QString, select);
        QFETCH(int, alternatives);
        QFETCH(bool, shown);
        Window w;
        w.model(alternatives);
        // model() leaves N2 unassessed and without children. Assessing it and adding N2a below
        // gives the case of exactly one child, and N2a itself is the assessed leaf.
        w.m.store().mcNodeinfo.Item(QStringLiteral("N2")).Assessed = true;
        w.node(QStringLiteral("N2"), QStringLiteral("N2a"), true);
        // model() has already selected N1, so the row without a selection has to clear it with an
        // empty node.
        WindowParts::TV1(w.window)->setSelectedItem(select.isEmpty() ? TreeNode() : WindowParts::TV1(w.window)->Nodes(select));
        w.treeview();
        QCOMPARE(w.tabShown(4), shown);
    }

    // Participants listed come from this window's own model.
    void participantsCombo() {
        // Declared before the window, so it is destroyed after it: the model in the window holds
        // the file's connection.
        QvTest::ModelFile file;
        Window w;
        w.model();
        w.treeview();
        QVERIFY(!w.shown("ID_cmbPerson"));
        addPeople(file, w.m, 2);
        w.treeview();
        QVERIFY(w.shown("ID_cmbPerson"));
        QVERIFY(w.shown("ID_EditCombine"));
    }

    // The blank window offers only what leads to a model; the next switch
    // after a model arrived gives everything back and commands run again.
    void blankWindow() {
        Window w;
        // The tree is handed over without any nodes, which is what makes the window blank. model()
        // would add them, so it is not called until later.
        TreeViews::mtv(w.m) = WindowParts::TV1(w.window);
        w.treeview();
        WindowCalls::setOptionsForBlankTV(w.window);
        QVERIFY(BlankTools::fcnBlankToolsOn(w.window));
        QVERIFY(w.enabled("ID_File") && w.enabled("ID_FileOpen") && w.enabled("ID_PicOpen") && w.enabled("ID_PicNew"));
        QVERIFY(!w.enabled("ID_Go") && !w.enabled("ID_View") && !w.enabled("ID_TVEdit"));
        w.model();
        w.treeview();
        QVERIFY(!BlankTools::fcnBlankToolsOn(w.window));
        // The restore gives this flag back; openAfterBlankWindow() follows both values it can have
        // had before.
        QVERIFY(w.m.mStateWasChangedByUser);
        QVERIFY(w.enabled("ID_Go") && w.enabled("ID_View") && w.shown("ID_TVEdit") && w.enabled("ID_TVEdit"));
        QVERIFY(w.enabled("ID_FileOpen"));
    }

    // What the blank window leaves enabled: the file and help groups by their
    // exact prefix (but printing and exchange), Open and New; a tool that was
    // off stays off, and no tool is shown or hidden.
    void blankTools_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("enabledBefore");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("file menu") << "ID_File" << true << true;
        QTest::newRow("open") << "ID_FileOpen" << true << true;
        QTest::newRow("recent file") << "ID_FileMRU_1" << true << true;
        QTest::newRow("file tool that was off") << "ID_FileSave" << false << false;
        // Without a model nothing can be closed, deleted or saved.
        QTest::newRow("close") << "ID_FileClose" << true << false;
        QTest::newRow("delete") << "ID_FileDelete" << true << false;
        QTest::newRow("save") << "ID_FileSave" << true << false;
        QTest::newRow("save as") << "ID_FileSaveAs" << true << false;
        QTest::newRow("print") << "ID_FilePrint" << true << false;
        QTest::newRow("input/output") << "ID_FileInput/Output" << true << false;
        QTest::newRow("help entry") << "ID_HelpAbout" << true << true;
        QTest::newRow("open picture") << "ID_PicOpen" << true << true;
        QTest::newRow("new picture") << "ID_PicNew" << true << true;
        QTest::newRow("save picture") << "ID_PicSave" << true << false;
        QTest::newRow("go menu") << "ID_Go" << true << false;
        QTest::newRow("participant list") << "ID_cmbPerson" << true << false;
        QTest::newRow("file group only by its exact prefix") << "ID_fileExtra" << true << false;
    }
    void blankTools() {
        QFETCH(QString, key);
        QFETCH(bool, enabledBefore);
        QFETCH(bool, enabled);
        Window w;
        TreeViews::mtv(w.m) = WindowParts::TV1(w.window);
        // Adds a tool whose key differs from the file group's prefix by the case of one letter, so
        // that a comparison ignoring case would leave it enabled and fail its row.
        WindowParts::tlbMain(w.window)->AddTool(QStringLiteral("ID_fileExtra"), QStringLiteral("Extra"));
        w.treeview();
        Tool t = WindowParts::tlbMain(w.window)->Tools(key);
        // Has to come after treeview(), since a switch sets tool states itself and would overwrite
        // the starting value.
        t.setEnabled(enabledBefore);
        const bool shownBefore = t.Visible();
        WindowCalls::setOptionsForBlankTV(w.window);
        QVERIFY(BlankTools::fcnBlankToolsOn(w.window));
        QCOMPARE(t.Enabled(), enabled);
        QCOMPARE(t.Visible(), shownBefore);
        QVERIFY(!w.tabShown(5));
        QVERIFY(WindowCalls::vsElButtonAddAlternative(w.window)->isHidden() && WindowCalls::vsElButtonTreeViewPane(w.window)->isHidden());
    }

    // A window with nodes only moves to the model view.
    void blankOptionsWithNodes() {
        Window w;
        w.model();
        w.treeview();
        // The same call that blanks the window in blankWindow(). Here the tree has nodes, so the
        // blank state must not start.
        WindowCalls::setOptionsForBlankTV(w.window);
        QVERIFY(!BlankTools::fcnBlankToolsOn(w.window));
        QVERIFY(w.enabled("ID_Go") && w.tabShown(5));
        QCOMPARE(WindowParts::Tab1(w.window)->CurrTab(), 0);
    }

    // With a model open, the restore runs in the first switch after the
    // blank state, tree or no tree (a new model before its goal), and gives
    // the pane buttons the options' state; the next switch goes by the tree
    // again.
    void restoreWithoutTree_data() {
        QTest::addColumn<bool>("structuring");
        QTest::newRow("structuring on") << true;
        QTest::newRow("structuring off") << false;
    }
    void restoreWithoutTree() {
        QFETCH(bool, structuring);
        QScopedValueRollback<bool> option(gProcess().gEnableStructuring, structuring);
        Window w;
        TreeViews::mtv(w.m) = WindowParts::TV1(w.window);
        w.m.mFacilitator = true;
        w.treeview();
        WindowCalls::setOptionsForBlankTV(w.window);
        // Given only after the blank state is on. The tree stays empty, so this name is what tells
        // the next switch that a model is open.
        w.m.mAppFilename = QStringLiteral("model.ahp");
        w.treeview();
        QVERIFY(!BlankTools::fcnBlankToolsOn(w.window));
        QVERIFY(w.enabled("ID_Go") && w.enabled("ID_View"));
        // The buttons follow the option in this one switch, although the tree has no nodes. With
        // structuring on they are visible here and hidden again after the second switch, which
        // shows that the restore runs once.
        QCOMPARE(WindowCalls::vsElButtonTreeViewPane(w.window)->isHidden(), !structuring);
        QCOMPARE(WindowCalls::vsElButtonAllProsConsPane(w.window)->isHidden(), !structuring);
        w.treeview();
        QVERIFY(WindowCalls::vsElButtonTreeViewPane(w.window)->isHidden());
    }

    // A model loaded into the blank window: the user's File > Open reaches
    // its dialog again, whatever the flag was before the restore.
    void openAfterBlankWindow_data() {
        QTest::addColumn<bool>("flagBefore");
        QTest::newRow("flag on") << true;
        QTest::newRow("flag off") << false;
    }
    void openAfterBlankWindow() {
        QFETCH(bool, flagBefore);
        Window w;
        TreeViews::mtv(w.m) = WindowParts::TV1(w.window);
        w.treeview();
        WindowCalls::setOptionsForBlankTV(w.window);
        w.model();
        // Set between the blank state and the switch that restores, so the comparison after it
        // shows that the restore neither forces the flag on nor turns it off.
        w.m.mStateWasChangedByUser = flagBefore;
        w.treeview();
        QCOMPARE(w.m.mStateWasChangedByUser, flagBefore);
        w.m.mStateWasChangedByUser = true;
        // Goes through the real menu and its action, as a click would, so a menu left disabled by
        // the blank state is noticed too. The action is found by its caption, which the toolbar's
        // own tool supplies.
        auto *file = widgetOf(&w.window)->findChild<QMenu *>(QStringLiteral("ID_File"));
        QVERIFY(file);
        const QString caption = w.tool("ID_File").Menu().Tools(QStringLiteral("ID_FileOpen")).Caption();
        QAction *open = nullptr;
        for (QAction *a : file->actions())
            if (a->text().section(u'\t', 0, 0) == caption) open = a;   // the text carries its key after a tab
        QVERIFY(open);
        QVERIFY(open->isEnabled() && open->isVisible());
        QvTest::Prompts p;
        // Reaching the file dialog is the proof wanted here; nothing is loaded from it.
        p->expectFile(Prompt::Kind::OpenFile, QString());
        open->trigger();
        QV_VERIFY_PROMPTS(p);
    }

    // A switch asked for while one runs ends in that mode, not in a mix.
    void switchDuringSwitch() {
        Window w;
        w.model();
        w.treeview();
        bool fired = false;
        // A zero timer fires when events are next processed. This function processes none itself,
        // so the second switch can run only from inside the first, and the check on fired proves
        // that it did.
        QTimer::singleShot(0, widgetOf(&w.window), [&] {
            fired = true;
            WindowParts::SetMainToolbar(w.window, QStringLiteral("PRIORITIES"));
        });
        // The other spelling makes this a switch that is applied and not a repeat of the mode
        // already set.
        WindowParts::SetMainToolbar(w.window, QStringLiteral("treeview"));
        QVERIFY(fired);
        QCOMPARE(WindowParts::mMainToolbarSetTo(w.window), QStringLiteral("PRIORITIES"));
        // The common state of the later mode, none of the model view's.
        QVERIFY(!w.shown("ID_TVEdit"));
        QVERIFY(!w.shown("ID_ViewPriorityFills"));
    }

    // A pane's tools change the window that shows the pane, not another session's.
    void paneStatesOwnWindow() {
        Window a, b;
        a.model();
        b.model();
        a.treeview();
        b.treeview();
        // Kept as found, because what matters is that the other window's state does not change,
        // whatever it was.
        const int clusterChecked = b.tool("ID_ViewClusterView").State();
        WindowCalls::subSetToolbarForClusterView(a.window);
        QVERIFY(!a.shown("ID_EditInsertChild") && !a.shown("ID_ViewExpandAll") && !a.shown("ID_EditFind"));
        QVERIFY(a.shown("ID_EditItem") && a.enabled("ID_EditItem") && a.shown("ID_PicFontUp"));
        QCOMPARE(a.tool("ID_ViewClusterView").State(), 1);
        QVERIFY(a.m.mStateWasChangedByUser);
        QVERIFY(b.shown("ID_EditInsertChild") && b.shown("ID_ViewExpandAll"));
        QCOMPARE(b.tool("ID_ViewClusterView").State(), clusterChecked);
        WindowCalls::subSetToolbarForProConPane(a.window);
        // The cluster view had just left ID_EditItem shown, so its absence now is the work of the
        // second call.
        QVERIFY(!a.shown("ID_EditItem") && !a.enabled("ID_EditAttachNodeImage"));
        QCOMPARE(a.tool("ID_ViewAlternativeProCon").State(), 1);
        QVERIFY(a.m.mStateWasChangedByUser);
        QVERIFY(b.shown("ID_EditItem"));
    }

    // The alternatives menu by what the list beside the tree shows.
    void altsOrChildrenMenus_data() {
        // The caption names the list the command would change to: with alternatives showing it
        // offers the children, and the other way round. Editing alternatives is off only while the
        // children are showing.
        QTest::addColumn<int>("showing");
        QTest::addColumn<QString>("viewCaption");
        QTest::addColumn<bool>("altsEditable");
        QTest::newRow("alternatives") << 1 << "View &Children of Current Node" << true;
        QTest::newRow("children") << 2 << "View &Alternatives" << false;
        QTest::newRow("priorities") << 0 << "View &Alternative priorities" << true;
    }
    void altsOrChildrenMenus() {
        QFETCH(int, showing);
        QFETCH(QString, viewCaption);
        QFETCH(bool, altsEditable);
        Window w;
        w.model();
        w.treeview();
        modelOf(&w.window)->mShowAlternativesOrChildren = showing;
        ToolStates::subSetAltsOrChildrenMenus(w.window);
        QCOMPARE(w.tool("ID_ViewAltsOrChildren").Name(), viewCaption);
        QCOMPARE(w.enabled("ID_EditalternativeX_3"), altsEditable);
        // Another value leaves everything as it was.
        modelOf(&w.window)->mShowAlternativesOrChildren = 7;
        ToolStates::subSetAltsOrChildrenMenus(w.window);
        QCOMPARE(w.tool("ID_ViewAltsOrChildren").Name(), viewCaption);
    }

    // Every key the tables name is a tool of the layout.
    void keysAreLayoutTools() {
        // An empty window is enough, because the layout's tools exist before any model or switch.
        // A key in the state tables that the layout lacks fails here by name.
        Window w;
        for (const QString &key : ToolStates::keysNamed()) QVERIFY2(WindowParts::tlbMain(w.window)->ToolExists(key), qPrintable(key));
    }
};

QV_TEST_MAIN(tst_ViewMode)

} // namespace tests_viewmode
#include "tst_viewmode.moc"
