// The hierarchy's tests in a real main window, where the window itself
// takes part: its tools and their keys, the alternatives' list beside the
// tree, a drop between the trees of two sessions, a command while a new
// node waits for its name, the data grid's tab after a move, the hierarchy
// chart opened by the window's commands, a deleted covering objective's link
// dropped through the window's mapping commands, and the window's own trees
// and panes. The hierarchy's commands on a model with no window are the
// folder's other tests (tst_addnodes, tst_alternatives, tst_insertplex,
// tst_labeledit, tst_moveplex, tst_orgview, tst_trash, tst_treeview). Each
// part below was a file of its own; its helpers keep a namespace of their
// own, and its steps around each test run for its tests alone.
#include "TreeFixture.h"
#include "SampleWindow.h"
#include "ModelRows.h"
#include "TrashPlex.h"

#include "mainwindow/frmMain.h"
#include "model/EngineScratch.h"
#include "mainwindow/AltsList.h"
#include "platform/twips.h"
#include "structuring/StructuringPanes.h"
#include "common/LongInputBox.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/ModelNodes.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "automation/Application.h"
#include "automation/ObjectModel.h"
#include "automation/Session.h"
#include "common/ProcessState.h"
#include "platform/db/Recordset.h"
#include "datagrid/DataGridCommands.h"
#include "common/Registry.h"
#include "hierarchy/chart/frmOrgView.h"
#include "hierarchy/LoadTreeControl.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QDir>
#include <QMenu>
#include <QLabel>

namespace tests_hierarchywindow {

// ---- tst_addnodeswindow ----
namespace addnodeswindow {

namespace {

// Goal N1 with the children N2 and N3; the counter at 4; the facilitator works.
void twoChildren(TreeFixture &f) {
    f.facilitatorOutline(R"(
        N1 1 Goal
          N2 0.6 A
          N3 0.4 B)", 4);
}

QStringList childKeys(TreeFixture &f, const QString &parent) {
    QStringList k;
    for (const TreeNode &c : f.tn(parent).ChildNodes()) k << c.Key();
    return k;
}

QStringList gReached;
void record(const QString &handler, int) { gReached << handler; }

} // namespace

} // namespace addnodeswindow

// ---- tst_alternativeswindow ----
namespace alternativeswindow {

namespace {

// Goal with two covering objectives C1 (judged pairwise) and C2 (a data
// formula); the first of the alternatives Alpha (A1), Beta (A2) and Gamma (A3)
// as many as asked.
void model(TreeFixture &f, int alternatives = 0) {
    f.node(QString(), "N1", "Goal", 1, true);
    f.node("N1", "N2", "C1", 0.5, true);
    f.node("N1", "N3", "C2", 0.5, true);
    f.formula("N3", "1");
    f.m.model().mFacilitator = true;
    f.m.model().mNextAltID = 1;
    const char *const names[] = {"Alpha", "Beta", "Gamma"};
    for (int i = 0; i < alternatives; ++i) f.alt(QStringLiteral("A%1").arg(i + 1), QString::fromLatin1(names[i]));
}

// The long input box answers text (or is cancelled) and records its help topic.
void longAnswer(QvTest::Prompts &p, const QString &text, int *help = nullptr) {
    p->expectDialog(QStringLiteral("frmLongInputBox"), true, [text, help](QDialog &d) {
        if (help) *help = frmLongInputBox::HelpContextID();
        static_cast<frmLongInputBox &>(d).Text1->setText(text);
    });
}
void longCancel(QvTest::Prompts &p) { p->expectDialog(QStringLiteral("frmLongInputBox"), false); }

QStringList listed(frmMain &m) {
    QStringList out;
    for (int r = 0; r < m.flxAlts->Rows(); ++r) out << m.flxAlts->TextMatrix(r, 0);
    return out;
}

// The sample model opened for the facilitator in a window of its own.
struct SampleWindow : QvTest::SampleModelWindow {
    void open(const QString &folder) { openSample(folder); }
};

} // namespace

} // namespace alternativeswindow

// ---- tst_insertplexwindow ----
namespace insertplexwindow {

namespace {

using QvTest::rows;

// A model file for a session: Goal with X (N2: x1 N4, x2 N5) and Y (N3), the
// judgment of N4 over N5 under N2, a document of N4; participant 2 "Ann"
// with her own note and judgment of N2's cluster.
QString modelFile(const QString &name, bool withAnn) {
    const QString path = QvTest::tempModelPath(name);
    QvTest::ModelFile f(path);
    f.setNextNodeID(6);
    f.execRows("INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, EnforceMode) "
               "VALUES (?, ?, ?, ?, 0, 0, 0)",
               {{2, "N2", name + " X", "N1"}, {3, "N4", "x1", "N2"}, {4, "N5", "x2", "N2"}, {5, "N3", "Y", "N1"}});
    f.execRows("INSERT INTO NodeInfo (PID, NID, Note, Lpriority, Assessed, Eigenvalue, NumMissing, JMode) VALUES (0, ?, ?, ?, -1, 2, 0, 'N')",
               {{"N2", "x note", 0.5}, {"N4", "", 0.75}, {"N5", "", 0.25}, {"N3", "", 0.5}});
    f.exec("INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N2', 'N4', 'N5', 3, 'x1 over x2')");
    f.exec("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES ('N4', 'the x1 document', 261217.1015)");
    if (withAnn) {
        f.exec("INSERT INTO People (PID, PersonName) VALUES (2, 'Ann')");
        f.exec("UPDATE Properties SET NextPersonID = 3");
        f.exec("UPDATE MProperties SET PValue = '3' WHERE PropertyName = 'NextPersonID'");
        f.exec("INSERT INTO NodeInfo (PID, NID, Note, Lpriority) VALUES (2, 'N2', 'Ann on X', 0.6)");
        f.exec("INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (2, 'N2', 'N4', 'N5', 0.5, 'Ann says')");
    }
    return path;
}

QPoint centreOf(TreeControl *tree, const QString &key) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QPoint c = tree->visualItemRect(*it).center();
        if (tree->HitTest(c.x(), c.y()).Key() == key) return c;
    }
    return QPoint();
}

// Picks the entry of the menu about to open, or presses Esc on it (empty
// caption); waits for the menu, since events may run before it opens.
void answerPopup(const QString &caption, int tries = 100) {
    QTimer::singleShot(10, qApp, [caption, tries] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            if (tries > 0) answerPopup(caption, tries - 1);
            return;
        }
        if (caption.isEmpty()) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        for (QAction *a : menu->actions())
            if (a->text().section('\t', 0, 0) == caption) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                return;
            }
        menu->close();
    });
}

// The mouse's drag of a node of one window's tree onto a node of another's.
void dragBetween(frmMain &from, const QString &fromKey, frmMain &to, const QString &toKey) {
    const QPoint p = centreOf(from.mtv, fromKey);
    from.hierarchyCommands().TV_MouseDown(1, 1, 0, p.x(), p.y());
    from.hierarchyCommands().TV_MouseMove(1, 1, 0, p.x(), p.y());
    const QPoint at = to.mtv->viewport()->mapToGlobal(centreOf(to.mtv, toKey));
    TreeDragManager::instance().MoveTo(at);
    TreeDragManager::instance().DropAt(at);
}

} // namespace

} // namespace insertplexwindow

// ---- tst_labeleditwindow ----
namespace labeleditwindow {

namespace {

// Goal: A (A1, A2), B (B1).
void model(TreeFixture &f) {
    f.outline(R"(
        N1 1 Goal
          N2 0.5 A
            N4 0.25 A1
            N5 0.75 A2
          N3 0.5 B
            N6 1 B1)");
    f.m.model().mNextNodeID = 7;
    f.m.mtv->expandAll();
    f.m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.m));
}

// A node just inserted as the last child of parent, waiting for its name.
void pending(TreeFixture &f, const QString &parent, const QString &key, const QString &name) {
    f.node(parent, key, name, 0, true);
    f.m.mNodeBeingAdded = key;
    f.m.mNewNodeDefaultName = name;
    f.m.model().mNextNodeID = key.mid(1).toInt() + 1;
    f.m.mtv->expandAll();
}

} // namespace

} // namespace labeleditwindow

// ---- tst_orgviewwindow ----
namespace orgviewwindow {

namespace {

// Goal N1 (assessed) with N2 "Cost" (assessed, covering) and N23 "Quality"
// (not assessed) over N5 "Speed" (no state record); alternatives X, Y, Z.
void smallModel(TreeFixture &f) {
    f.node(QString(), "N1", "Goal", 1, true);
    f.node("N1", "N2", "Cost", 0.5, true);
    f.node("N1", "N23", "Quality", 0.5, false);
    f.node("N23", "N5", "Speed", -1);
    f.alt("A1", "X");
    f.alt("A2", "Y");
    f.alt("A3", "Z");
}

} // namespace

} // namespace orgviewwindow

// ---- tst_trashwindow ----
namespace trashwindow {

namespace {

using trashplex::costPlex;
using QvTest::childKeys;

} // namespace

} // namespace trashwindow

class tst_HierarchyWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The chart's fonts, before the test of the chart's commands.
    void init() {
        if (qstrcmp(QTest::currentTestFunction(), "openedByTheMainWindowsCommands") == 0) {
            Registry::subSaveSetting(QStringLiteral("Fonts"), QStringLiteral("HVFontSize"), QStringLiteral("12"));
            Registry::subSaveSetting(QStringLiteral("Fonts"), QStringLiteral("HVFontName"), QStringLiteral("Tahoma"));
        }
    }
    // The drag flag put back, after the test of the drop between sessions.
    void cleanup() {
        if (qstrcmp(QTest::currentTestFunction(), "dropBetweenTwoSessions") == 0) frmMain::gTreeDragStarted = false;
    }

    // ---- tst_addnodeswindow ----
    // The insert and edit commands reached through the main window's tools: each
    // tool's key reaches its handler once, and the insert child tool adds the
    // node.
    void commandRows_data() {
        using namespace addnodeswindow;
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("handler");
        QTest::newRow("insert child") << "ID_EditInsertChild" << "mnuEditInsertChild_Click";
        QTest::newRow("insert sibling") << "ID_EditIsertSibling" << "mnuEditInsertSibling_Click";
        QTest::newRow("paste") << "ID_EditPasteChildrenFromClipboard" << "mnuEditPasteChildrenFromClipboard_Click";
        QTest::newRow("delete") << "ID_EditDeleteNode" << "mnuEditDeleteNode_Click";
        QTest::newRow("copy to trash") << "ID_EditPlexToTrashCan" << "mnuEditPlexToTrashCan_Click";
        QTest::newRow("find") << "ID_EditFind" << "mnuEditFind_Click";
        QTest::newRow("empty trash") << "ID_EditEmptyTrash" << "mnuEditEmptyTrash_Click";
        QTest::newRow("sort by name") << "ID_EditSortClusterByName" << "mnuEditSortClusterByName_Click";
        QTest::newRow("sort by priority") << "ID_EditSortClusterByPriority" << "mnuEditSortClusterByPriority";
    }
    void commandRows() {
        using namespace addnodeswindow;
        QFETCH(QString, key);
        QFETCH(QString, handler);
        TreeFixture f;
        twoChildren(f);
        gReached.clear();
        frmMain::gCommandHook = &record;
        f.m.tlbMain_ToolClick(key, QVariant());
        frmMain::gCommandHook = nullptr;
        QCOMPARE(gReached, QStringList{handler});
    }

    void insertCommandRuns() {
        using namespace addnodeswindow;
        TreeFixture f;
        twoChildren(f);
        f.select("N3");
        f.m.tlbMain_ToolClick(QStringLiteral("ID_EditInsertChild"), QVariant());
        QCOMPARE(childKeys(f, "N3"), QStringList{"N4"});
        QCOMPARE(f.m.mNodeBeingAdded, QString("N4"));
    }

    // ---- tst_alternativeswindow ----
    // The alternatives in the main window itself: the list's keys, mouse and
    // menu and the tools of the alternatives' family, the list's ideal-alternative
    // rule with the pros and cons pane, a rename from the data grid, and on the
    // sample model an insert, inactivation and rename saved and read back.
    void idealAlternativeHiddenFromTheList() {
        using namespace alternativeswindow;
        TreeFixture f;
        model(f);
        f.alt("A0", "IDEAL");
        f.alt("A1", "Alpha");
        f.alt("A2", "Beta");
        f.m.model().mHideIdealAlternative = true;
        f.m.model().mNextAltID = 3;
        f.m.altsList().subSetAltFlxText();
        QCOMPARE(listed(f.m).mid(0, 2), (QStringList{"Alpha", "Beta"}));
        // A new active alternative shows after the last listed one.
        QString name = "Gamma", aid;
        f.m.hierarchyCommands().subAddAltGlobalAndMakeActive(name, aid, true, false);
        QCOMPARE(f.m.flxAlts->TextMatrix(2, 0), QString("Gamma"));
        // Row 0 is the alternative at position 2.
        QvTest::Prompts p;
        longAnswer(p, "First");
        f.m.flxAlts->setRow(0);
        f.m.hierarchyCommands().mnuEditAltName_Click(QString());
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.model().mcAltsGlobal.Item("A1").AltName, QString("First"));
        QCOMPARE(f.m.model().mcAltsGlobal.Item("A0").AltName, QString("IDEAL"));
        // The pros/cons number of a row is the alternative the row shows: the hidden ideal takes none.
        f.m.flxAlts->setFocus();
        f.m.altsList().flxAlts_EnterCell();
        QCOMPARE(StructuringPanes::of(f.m.model())->gCurrentAltNum, 1);
        f.m.flxAlts->setRow(1);
        f.m.altsList().flxAlts_EnterCell();
        QCOMPARE(StructuringPanes::of(f.m.model())->gCurrentAltNum, 2);
        // Removing list row 1 (position 3) takes out its row.
        f.m.hierarchyCommands().subActiveAlternativeDelete("A2");
        QCOMPARE(QvTest::activeAlternatives(f.m), (QStringList{"A0", "A1", "A3"}));
        QCOMPARE(f.m.flxAlts->TextMatrix(1, 0), QString("Gamma"));
    }

    void renameFromTheDataGrid() {
        using namespace alternativeswindow;
        TreeFixture f;
        model(f, 2);
        f.m.altsList().subSetAltFlxText();
        FlexGrid grid(&f.m);
        f.m.flxData = &grid;
        // Rows 0 and 1 are headings, then one row per global alternative.
        grid.setRows(4);
        grid.setCols(f.m.model().mposAlts + 1);
        grid.setTextMatrix(2, 0, "A1");
        grid.setTextMatrix(3, 0, "A2");
        grid.setTextMatrix(2, f.m.model().mposAlts, "Alpha");
        grid.setTextMatrix(3, f.m.model().mposAlts, "Beta");
        {
            // A heading row moves to the first alternative.
            QvTest::Prompts p;
            int help = 0;
            longAnswer(p, "First", &help);
            grid.setRow(1);
            f.m.tlbMain_ToolClick(QStringLiteral("ID_DataEditAlternative"));
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(help, 850);
        }
        QCOMPARE(grid.Row(), 2);
        QCOMPARE(f.m.model().mcAltsGlobal.Item("A1").AltName, QString("First"));
        QCOMPARE(grid.TextMatrix(2, f.m.model().mposAlts), QString("First"));
        QCOMPARE(f.m.flxAlts->TextMatrix(0, 0), QString("First"));   // the list is refilled
        f.m.flxData = nullptr;
    }

    void listKeysAndCommandFamily() {
        using namespace alternativeswindow;
        TreeFixture f;
        model(f, 2);
        f.m.altsList().subSetAltFlxText();
        f.m.flxAlts->setRow(0);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "Cannot inactivate when there are only two active alternatives");
            QTest::keyClick(f.m.flxAlts, Qt::Key_Delete);
            longCancel(p);
            QTest::keyClick(f.m.flxAlts, Qt::Key_F2);
            longCancel(p);
            f.m.tlbMain_ToolClick(QStringLiteral("ID_EditalternativeX_3"));
            QV_VERIFY_PROMPTS(p);
        }
        f.m.hierarchyCommands().mnuEditAlternativeX_Click(5);   // nothing, no prompt
        // The switch between the alternatives and the children.
        f.m.hierarchyCommands().mnuEditAlternativeX_Click(6);
        QCOMPARE(f.m.model().mShowAlternativesOrChildren, 2);
        f.m.hierarchyCommands().mnuEditAlternativeX_Click(6);
        QCOMPARE(f.m.model().mShowAlternativesOrChildren, 1);
    }

    void listMouse() {
        using namespace alternativeswindow;
        TreeFixture f;
        model(f, 2);
        f.m.altsList().subSetAltFlxText();
        f.m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.m));
        Tool info = f.tool("ID_Editinformation");
        const QPoint row1 = f.m.flxAlts->CellRect(1, 0).center();
        // While the hourglass shows nothing happens.
        f.m.flxAlts->setRow(0);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QTest::mousePress(f.m.flxAlts->viewport(), Qt::RightButton, {}, row1);
        QApplication::restoreOverrideCursor();
        QTest::mouseRelease(f.m.flxAlts->viewport(), Qt::RightButton, {}, row1);
        QCOMPARE(f.m.flxAlts->Row(), 0);
        // A participant's right click only moves to the row.
        f.m.model().mFacilitator = false;
        QTest::mouseClick(f.m.flxAlts->viewport(), Qt::RightButton, {}, row1);
        QCOMPARE(f.m.flxAlts->Row(), 1);
        // The facilitator's opens the alternative menu, with the information entry while it is open.
        f.m.model().mFacilitator = true;
        f.m.flxAlts->setRow(0);
        bool sawMenu = false, flagged = false, infoShown = false;
        QTimer::singleShot(50, &f.m, [&] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                sawMenu = true;
                flagged = f.m.altsList().mAltsPopupOpen;
                infoShown = info.Visible();
                popup->close();
            }
        });
        QTest::mouseClick(f.m.flxAlts->viewport(), Qt::RightButton, {}, row1);
        QVERIFY(sawMenu && flagged && infoShown);
        QVERIFY(!f.m.altsList().mAltsPopupOpen);
        QVERIFY(!info.Visible() && !info.Enabled());
        QCOMPARE(f.m.flxAlts->Row(), 1);
    }

    void addInactivateRenameSavedAndReadBack() {
        using namespace alternativeswindow;
        SampleWindow w;
        w.open("altsave");
        frmMain &m = w.m;
        QVERIFY(m.model().mAdoCn && m.model().mFacilitator);
        QCOMPARE(m.model().mcAltsActive.Count(), 5);
        m.Tab1->setCurrTab(0);
        // Insert through the family's command 1.
        {
            QvTest::Prompts p;
            int help = 0;
            longAnswer(p, "Harbour site", &help);
            m.hierarchyCommands().mnuEditAlternativeX_Click(1);
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(help, 200);
        }
        QCOMPARE(m.model().mcAltsActive.Count(), 6);
        QCOMPARE(m.model().mcAltsActive.Item(6), QString("A6"));
        // Inactivate list row 0; Cancel first changes nothing and takes no copy.
        const int copies = m.model().mcBackups.Count();
        m.flxAlts->setRow(0);
        const QString first = m.model().mcAltsActive.Item(1);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbCancel, "OK to inactivate this Alternative?");
            m.hierarchyCommands().mnuEditAlternativeX_Click(2);
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(m.model().mcAltsActive.Count(), 6);
            QCOMPARE(m.model().mcBackups.Count(), copies);
        }
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "OK to inactivate this Alternative?");
            m.hierarchyCommands().mnuEditAlternativeX_Click(2);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(m.model().mcBackups.Count(), copies + 1);
        QCOMPARE(m.model().mcBackups.Item(copies + 1).Description, QString("Before inactivating alternative"));
        QVERIFY(!QvTest::activeAlternatives(m).contains(first));
        QVERIFY(m.model().mEditsNotInWorkingCopy);
        // Rename the new alternative, now on the last row.
        m.flxAlts->setRow(4);
        {
            QvTest::Prompts p;
            longAnswer(p, "Harbour front");
            m.hierarchyCommands().mnuEditAlternativeX_Click(3);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(m.model().mcAltsGlobal.Item("A6").AltName, QString("Harbour front"));
        m.model().subFileSave();
        QVERIFY(!m.model().mEditsNotInWorkingCopy);

        SampleWindow again;
        again.path = w.path;
        m.model().mAdoCn->Close();
        again.open("altsave");
        QCOMPARE(QvTest::activeAlternatives(again.m), QvTest::activeAlternatives(m));
        QCOMPARE(again.m.model().mcAltsGlobal.Count(), 6);
        QCOMPARE(again.m.model().mcAltsGlobal.Item("A6").AltName, QString("Harbour front"));
        QCOMPARE(again.m.model().mNextAltID, 7);
    }

    // ---- tst_insertplexwindow ----
    // Two sessions of one process: a node of one window's tree dropped on the
    // other's through the drag manager and the menu between models, copied by the
    // Application, saved and read back with the participants both models share;
    // and Esc on that menu, right after an earlier Replace, changes nothing.
    // Two sessions of one process: the drop goes through the drag manager, the
    // source window's menu, the session's event and the Application's answer.
    void dropBetweenTwoSessions() {
        using namespace insertplexwindow;
        QvTest::Prompts p;
        const QString mine = modelFile("source", true), theirs = modelFile("target", true);
        Application app;
        QList<SessionPtr> opened;
        QSignalSpy raised(&app, &Application::SessionTVDragDropFromAnotherSession);
        for (const QString &path : {mine, theirs}) {
            SessionPtr s = app.CreateSession();
            s->setInvisible(true);   // opened as the facilitator, without the login
            app.OpenSessionWithExistingModel(s, path);
            QVERIFY(s);
            opened << s;
        }
        frmMain &a = *opened[0]->FormMain(), &b = *opened[1]->FormMain();
        int left = 0;
        for (const SessionPtr &s : opened) s->setInvisible(false);
        for (frmMain *w : {&a, &b}) {
            w->resize(700, 500);
            w->move(left, 0);
            left += 800;
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            w->mtv->expandAll();
        }

        // Esc on the menu right after an earlier Replace: nothing is raised or copied.
        frmMain::gDragDropBetweenModelsChoice = "REPLACE";
        const int before = b.mtv->NodeCount();
        answerPopup(QString());
        dragBetween(a, "N2", b, "N1");
        QCOMPARE(raised.count(), 0);
        QCOMPARE(b.mtv->NodeCount(), before);
        QCOMPARE(QvTest::childNames(b, "N1"), (QStringList{"target X", "Y"}));

        // A trash node of the other model is refused.
        a.hierarchyCommands().QVCDeleteNode("N3", "N1", "Y");
        a.mFrmTC->move(1600, 0);
        a.mFrmTC->show();
        QVERIFY(QTest::qWaitForWindowExposed(a.mFrmTC));
        {
            TreeControl *trash = a.mtvTrash;
            const QPoint pt = centreOf(trash, "N3");
            QTest::mousePress(trash->viewport(), Qt::LeftButton, {}, pt);
            QTest::mouseMove(trash->viewport(), pt + QPoint(0, 1));
            p->expectMessage(Prompt::vbOK, "Nodes from trash can can be dragged only to the trash can's model");
            const QPoint at = b.mtv->viewport()->mapToGlobal(centreOf(b.mtv, "N3"));
            TreeDragManager::instance().MoveTo(at);
            TreeDragManager::instance().DropAt(at);
            QV_VERIFY_PROMPTS(p);
            a.mFrmTC->hide();
        }

        // Copy below the target's node; the target showed Ann and shows the facilitator afterwards.
        QVariant ann = 2.0;
        b.model().subChangePerson(ann);
        QCOMPARE(opened[1]->mModelPID, 2);
        answerPopup("&Copy plex below selected node");
        dragBetween(a, "N2", b, "N3");
        QCOMPARE(b.model().mPID, 0.0f);
        QCOMPARE(opened[1]->mModelPID, 0);
        QCOMPARE(raised.count(), 1);
        QCOMPARE(raised.at(0).at(0).value<qint16>(), opened[1]->SessionID());
        QCOMPARE(raised.at(0).at(1).toString(), QString("COPY"));
        QCOMPARE(QvTest::childNames(b, "N3"), QStringList{"source X"});
        const QString root = b.mtv->Nodes("N3").Child().Key();
        QCOMPARE(root, QString("N6"));
        QCOMPARE(QvTest::childNames(b, root), (QStringList{"x1", "x2"}));
        QVERIFY(b.model().mcBackups.Item(b.model().mcBackups.Count()).Description == QString("Before Inserting Collection Of Nodes"));
        QCOMPARE(rows(*b.model().mAdoCn, "SELECT INFODOC, MODIFIED FROM Documents WHERE NID = 'N7'"), QStringList{"the x1 document|261217.1015"});
        b.model().subFileSave();
        QVERIFY(!b.model().mEditsNotInWorkingCopy);
        QCOMPARE(frmMain::gDragDropBetweenModelsChoice, QString());

        // The saved target holds the plex, the facilitator's judgment and note, and Ann's.
        {
            db::Connection &cn = *b.model().mAdoCn;
            QCOMPARE(rows(cn, "SELECT NodeName, Parent FROM NodeDefs WHERE NID IN ('N6', 'N7', 'N8') ORDER BY NID"),
                     (QStringList{"source X|N3", "x1|N6", "x2|N6"}));
            QCOMPARE(rows(cn, "SELECT PID, N1, N2, J, Note FROM Judgments WHERE WRT = 'N6' ORDER BY PID"),
                     (QStringList{"0|N7|N8|3|x1 over x2", "2|N7|N8|0.5|Ann says"}));
            QCOMPARE(rows(cn, "SELECT PID, Note FROM NodeInfo WHERE NID = 'N6' ORDER BY PID"),
                     (QStringList{"0|x note", "2|Ann on X"}));
        }

        // Replace the target's node with the source's plex.
        b.mtv->expandAll();
        answerPopup("&Replace selected node with plex");
        dragBetween(a, "N4", b, "N2");
        QCOMPARE(raised.count(), 2);
        QCOMPARE(QvTest::childNames(b, "N1"), (QStringList{"x1", "Y"}));
        QVERIFY(b.mtvTrash->Nodes().Exists("N2"));
        for (const SessionPtr &s : opened) s->FormMain()->model().DeleteBackupFolder();
        for (const SessionPtr &s : opened) s->FormMain()->model().changes().setUnsavedByHand(false);
        QV_VERIFY_PROMPTS(p);
    }

    // ---- tst_labeleditwindow ----
    // A command of the main window's tools while a new node waits for its name
    // in the window's tree: the entry ends first, and the command does not run.
    void commandsWaitForTheName() {
        using namespace labeleditwindow;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "The node entry mode is being terminated.");
        TreeFixture f;
        model(f);
        f.alt("A1", "X");
        f.alt("A2", "Y");
        f.m.flxAlts->setRows(2);
        f.m.flxAlts->setRow(0);
        pending(f, "N3", "N7", "2nd");
        f.m.tlbMain_ToolClick(QStringLiteral("ID_EditalternativeX_3"));   // no rename dialog
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.model().mcAltsGlobal.Item("A1").AltName, QString("X"));
    }

    // ---- tst_moveplexwindow ----
    // A plex moved or a cluster sorted while the main window shows its data
    // grid's tab: the grid is drawn anew once the command is done.
    // On the data grid's tab a cluster sorted or a plex moved is drawn in
    // the grid by the grid's follower once the command is done, not while it
    // runs.
    void onTheDataTabTheGridIsDrawnAfterTheCommand_data() {
        QTest::addColumn<bool>("sort");
        QTest::newRow("sort by priority") << true;
        QTest::newRow("move as a child") << false;
    }
    void onTheDataTabTheGridIsDrawnAfterTheCommand() {
        QFETCH(bool, sort);
        TreeFixture f;
        f.branchesAB();
        for (const char *leaf : {"N4", "N5", "N6"}) f.formula(leaf, "3");
        f.m.model().mFacilitator = true;
        f.m.mEnteringDataGrid = true;
        f.m.dataGridCommands().subSwitchInAltDataGrid();
        f.m.show();
        f.m.Tab1->setCurrTab(8);
        QCoreApplication::processEvents();
        FlexGrid &g = *f.m.flxData;
        QVERIFY(g.Rows() > 1 && g.Cols() > 1);
        const int r = 1, c = g.Cols() - 1;
        const QString mark = QStringLiteral("not filled since");
        g.setTextMatrix(r, c, mark);
        f.m.model().store().mcNodeinfo.Item("N5").Lpriority = 0.7;
        f.m.model().store().mcNodeinfo.Item("N4").Lpriority = 0.3;
        {
            ModelChanges::Command command(f.m.model().changes());
            if (sort) {
                f.m.hierarchyCommands().mnuEditSortClusterByPriority(f.tn("N2"));
                QCOMPARE(QvTest::childNames(f.m, "N2"), QStringList({"A2", "A1"}));
            } else {
                frmMain::gTreeDragStarted = true;
                f.m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N6"), f.tn("N2"), 1);
                frmMain::gTreeDragStarted = false;
                QCOMPARE(QvTest::childNames(f.m, "N2"), QStringList({"B1", "A1", "A2"}));
            }
            QCoreApplication::processEvents();
            QCOMPARE(g.TextMatrix(r, c), mark);   // nothing drawn while the command runs
            QVERIFY(!f.m.model().mFlxDataUpToDate);
        }
        QVERIFY(g.TextMatrix(r, c) != mark);
        QVERIFY(f.m.model().mFlxDataUpToDate);
    }

    // ---- tst_orgviewwindow ----
    // The hierarchy chart opened by the main window's commands: the view command
    // opens a new chart each time, the picture command its one shared chart.
    void openedByTheMainWindowsCommands() {
        using namespace orgviewwindow;
        TreeFixture f;
        smallModel(f);
        auto charts = [] {
            int n = 0;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<frmOrgView *>(w) && w->isVisible()) ++n;
            return n;
        };
        const int before = charts();
        f.m.fcnRunCommand(QStringLiteral("ID_ViewHierarchicalView"), 0);
        f.m.fcnRunCommand(QStringLiteral("ID_ViewHierarchicalView"), 0);
        f.m.fcnRunCommand(QStringLiteral("ID_picViewDiagram"), 0);
        f.m.fcnRunCommand(QStringLiteral("ID_picViewDiagram"), 0);
        QCOMPARE(charts(), before + 3);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<frmOrgView *>(w)) w->close();
    }

    // ---- tst_trashwindow ----
    // Deleting to the trash can in a real main window: a deleted covering
    // objective's link to outside data, dropped through the window's mapping
    // commands. Deleting on a model file opened with no window is tst_trash.
    void deletedCoveringObjectiveDropsItsOutsideLink() {
        using namespace trashwindow;
        QvTest::Prompts p;
        TreeFixture f;
        costPlex(f);
        for (const char *wrt : {"N3", "N9"}) {
            clsGridColumn c;
            c.ColumnKey = QString::fromLatin1(wrt);
            c.WRT = c.ColumnKey;
            c.ColumnConnection = "sheet";
            c.ExTableName = "Offices";
            c.ExPassword = "secret";
            f.m.model().store().mcGridColsDefs.Add(c, c.ColumnKey);
        }
        f.select("N3");
        p->expectMessage(Prompt::vbOK, "OK to delete this node");
        f.m.hierarchyCommands().mnuEditDeleteNode_Click();
        QVERIFY(f.m.model().mcGridColsDefs.Item("N3").ColumnConnection.isEmpty());
        QVERIFY(f.m.model().mcGridColsDefs.Item("N3").ExPassword.isEmpty());
        // A node with children keeps every link below it.
        f.select("N2");
        p->expectMessage(Prompt::vbOK, "OK to delete this node");
        f.m.hierarchyCommands().mnuEditDeleteNode_Click();
        QCOMPARE(f.m.model().mcGridColsDefs.Item("N9").ColumnConnection, QString("sheet"));
        QCOMPARE(childKeys(f.m.mtvTrash, "T1"), (QStringList{"N3", "N2"}));
        // The last child gone, the goal's cluster is its alternatives'.
        QCOMPARE(f.tn("N1").Children(), 0);
        QCOMPARE(f.m.mtv->SelectedItem().Key(), QString("N1"));
        QV_VERIFY_PROMPTS(p);
    }

    // ---- tst_treeviewwindow ----
    // The main window's own trees and windows of the hierarchy: the tree beside
    // the data grid copied from the model view's, and the tree-view pane, the
    // trash can's window, and the edit popup while the window is busy.
    void treeBesideTheDataGrid() {
        TreeFixture f;
        f.branchesAB();
        if (!f.m.TV2) f.m.TV2 = new TreeControl(&f.m);
        f.select("N5");
        for (const char *k : {"ID_ViewDataHierarchy", "ID_ViewExpandAll", "ID_ViewContractAll", "ID_ViewThruLevel",
                              "ID_ViewRedraw"})
            f.tool(k, ToolKind::StateButton);
        f.tool("ID_ViewDataHierarchy").setState(1);
        f.m.hierarchyCommands().mnuViewDataHierarchy_Click();
        QCOMPARE(f.m.mtv, f.m.TV2);
        QCOMPARE(f.m.TV2->NodeCount(), 6);
        QCOMPARE(f.m.TV2->Nodes("N6").Parent().Key(), QString("N3"));
        QCOMPARE(f.m.TV2->SelectedItem().Key(), QString("N5"));
        QVERIFY(f.tool("ID_ViewExpandAll").Enabled());
        QVERIFY(f.m.model().mStateWasChangedByUser);
        f.tool("ID_ViewDataHierarchy").setState(0);
        f.m.hierarchyCommands().mnuViewDataHierarchy_Click();
        QVERIFY(!f.tool("ID_ViewRedraw").Enabled());
        // Shown again: not copied again.
        f.m.TV1->Nodes("N6").setText("changed");
        f.tool("ID_ViewDataHierarchy").setState(1);
        f.m.hierarchyCommands().mnuViewDataHierarchy_Click();
        QCOMPARE(f.m.TV2->Nodes("N6").Text(), QString("B1"));
    }

    void treeviewPaneAndWindows() {
        TreeFixture f;
        f.branchesAB();
        f.m.mTVmode = 2;
        f.m.hierarchyCommands().subViewTreeviewPane();
        QCOMPARE(f.m.mTVmode, 0);
        QCOMPARE(f.state("ID_ViewTreeview"), 1);
        QCOMPARE(f.state("ID_ViewPriorityFills"), 1);   // refreshed: all judged

        f.m.mFrmTC = new frmTC(&f.m);
        f.m.mFrmTC->showMinimized();
        f.m.hierarchyCommands().mnuViewTrashCan_Click();
        QVERIFY(!f.m.mFrmTC->isMinimized());
        QVERIFY(f.m.mFrmTC->isVisible());
        // A window of its design size with its caption; Esc hides it and keeps its tree.
        QVERIFY(QTest::qWaitForWindowExposed(f.m.mFrmTC));
        QCOMPARE(f.m.mFrmTC->windowTitle(), QStringLiteral("Trash Can"));
        QVERIFY(f.m.mFrmTC->width() >= 300 && f.m.mFrmTC->height() >= 200);
        QVERIFY(!(f.m.mFrmTC->windowFlags() & Qt::WindowMaximizeButtonHint));
        // An empty trash says so; one with nodes shows its tree across the window.
        auto saysEmpty = [&] {
            for (QLabel *l : f.m.mFrmTC->findChildren<QLabel *>())
                if (l->isVisible() && l->text() == QLatin1String("The trash can is empty.")) return true;
            return false;
        };
        QVERIFY(saysEmpty());
        QVERIFY(!f.m.mFrmTC->TVtrash->isVisible());
        f.m.mFrmTC->hide();
        LoadTree::AddNode(*f.m.mFrmTC->TVtrash, QString(), QStringLiteral("T1"), QStringLiteral("Trash Can"));
        f.m.mFrmTC->TVtrash->setVisible(false);   // as the model's load leaves it
        f.m.hierarchyCommands().mnuViewTrashCan_Click();
        QVERIFY(!saysEmpty());
        QVERIFY(f.m.mFrmTC->TVtrash->isVisible());
        QVERIFY(f.m.mFrmTC->TVtrash->width() > f.m.mFrmTC->width() / 2);
        f.m.mFrmTC->activateWindow();
        f.m.mFrmTC->TVtrash->setFocus();
        QTest::keyClick(f.m.mFrmTC->TVtrash, Qt::Key_Escape);
        QVERIFY(!f.m.mFrmTC->isVisible());
        f.m.hierarchyCommands().mnuViewTrashCan_Click();
        QVERIFY(f.m.mFrmTC->isVisible());
        QCOMPARE(f.m.mFrmTC->TVtrash->NodeCount(), 1);
        delete f.m.mFrmTC.data();

        // The edit popup: its first entry hidden; a disabled window cannot show it.
        f.m.setEnabled(false);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "Can not display a popup menu if form is disabled ");
        Tool pairwise = f.tool("ID_EditAssessmentPairwise");
        f.m.mButton = 2;
        f.m.hierarchyCommands().subShowTreeviewPopup();
        QCOMPARE(f.m.mButton, 0);
        QVERIFY(!pairwise.Visible() && !pairwise.Enabled());
        QV_VERIFY_PROMPTS(p);
        f.m.setEnabled(true);
    }
};

QV_TEST_MAIN(tst_HierarchyWindow)

} // namespace tests_hierarchywindow
#include "tst_hierarchywindow.moc"
