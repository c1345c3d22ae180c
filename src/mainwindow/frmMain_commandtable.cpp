// The command table of the main window: which key runs which handler, with
// which argument, and the few steps the dispatch takes itself around them.
// Keys are compared exactly, letter for letter as the layout spells them
// ("ID_EditIsertSibling", "ID_EditAlterntive" and the like are spelt so on
// purpose). A numbered family is one row whose members pass their number.
#include "mainwindow/hosts/PlotAlternativesHostOver.h"
#include "hierarchy/TreeViews.h"
#include "allocation/spreadsheet/AllocationWorkbooks.h"
#include "documents/frmImageSelect.h"
#include "hierarchy/TreeSupport.h"
#include "hierarchy/restructure/Restructure.h"
#include "hierarchy/restructure/RestructureHost.h"
#include "mainwindow/CommandTable.h"

#include "allocation/AllocationOpening.h"
#include "mainwindow/hosts/AllocationHostOver.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/clsMousePointer.h"
#include "engine/EngineSupport.h"
#include "hierarchy/chart/frmOrgView.h"
#include "hierarchy/plot/frmPlotAlternatives.h"
#include "external/MappedData.h"
#include "external/MappingState.h"
#include "help/Help.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/DocumentsHostOver.h"
#include "documents/DocumentsHost.h"
#include "mainwindow/toolbar/ToolLayout.h"
#include "mainwindow/toolbar/ToolStates.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/CoveringObjectives.h"
#include "model/ModelContext.h"
#include "output/report/frmReports.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "structuring/StructuringPanes.h"
#include "output/excel/ExcelExports.h"
#include "output/excel/frmIOtoFromExcel.h"
#include "output/word/ExchangeCalls.h"
#include "output/word/WordDialogs.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/FormulaGridView.h"
#include "datagrid/DataGridCommands.h"
#include "documents/DocumentCommands.h"
#include "external/MappingCommands.h"
#include "group/GroupCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "output/print/PrintCommands.h"
#include "sensitivity/SensitivityCommands.h"
#include "synthesis/SynthesisCommands.h"
#include "mainwindow/hosts/RevertingHostOver.h"
#include "mainwindow/hosts/ModelCopiesHostOver.h"
#include "mainwindow/hosts/ClosingHostOver.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"

#include <QApplication>
#include <QHash>
#include <QTimer>

using Exit = frmMain::CommandExit;

namespace {

// Numbered rows count from 0 or 1, so -1 cannot be mistaken for a member's number. A plain call
// reports -1, while a handler called with a fixed false flag reports 0.
constexpr int NOARG = -1;   // the handler takes no argument (what a test hook is told)

using Run = Exit (*)(frmMain &m, int n);

// The handlers are held apart from the keys because several keys may share one. ID_PicNew,
// ID_PicOpen and ID_PicSave take entries 0 to 2 and rows 0 to 2; ID_PicCut, ID_PicCopy and
// ID_PicPaste then take entries 3, 4 and 5 but all point to row 3, so ID_PicSpell is entry 6 with
// row 4. An entry index must therefore never be used as a row index.
struct Table {
    std::vector<CommandTable::Entry> entries;
    std::vector<Run> runs;                 // by row
    QHash<QString, int> byKey;             // exact key -> entry
};

// ---- what the rows share ---------------------------------------------------------

// Runs a handler, or, while a test hook is set, only reports it.
template <class F> void reach(frmMain &m, const char *name, int arg, F &&f) {
    (void)m;
    // With a hook set the handler does not run, but the row's return value still goes back to the
    // dispatch. Whatever a row does outside reach, such as switching the move direction, happens
    // with or without a hook and is not reported to it.
    if (frmMain::gCommandHook) {
        frmMain::gCommandHook(QString::fromLatin1(name), arg);
        return;
    }
    // The name is only a label for the hook and does not choose the handler. ID_Reorder, for
    // instance, reports mnuAssessmentPairwise_Click and runs mnuReorder_Click. Nothing follows
    // this call, because the handler may have destroyed the window that m refers to.
    f();
}

// A window without a tab strip counts as standing on tab 0, so the tests below for tabs 1 to 3, 7
// and 8 all fail for it.
int tab(const frmMain &m) { return m.Tab1 ? m.Tab1->CurrTab() : 0; }

// Redraw goes on and straight off again, so pending tool changes can be painted while the toolbar
// is left with redraw off. Swapping the two calls would leave it on.
void pulse(frmMain &m) {
    if (!m.tlbMain) return;
    m.tlbMain->setRedraw(true);
    m.tlbMain->setRedraw(false);
}

// Qt reports a widget as visible only when its ancestors are visible too, so a pane inside a
// hidden holder counts as not shown. A null pointer counts as not shown as well.
bool shown(const QWidget *w) { return w && w->isVisible(); }

// A widget that is missing, hidden or disabled is passed over, and the focus stays where it was.
void focusQuiet(QWidget *w) {
    if (w && w->isVisible() && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

// A tool change made by the program, not reported as the user's.
template <class F> void programTools(frmMain &m, F &&f) {
    // The guard is declared before the call, so the flag is already false when f makes its first
    // tool change and stays under the guard until f has ended.
    FlagGuard<bool> program(m.model().mStateWasChangedByUser, false);
    Guards::Quietly("fcnRunCommand", f);
}

// A missing toolbar or an unknown key gives a null Tool instead of an access to a tool that does
// not exist. Callers have to test isNull before they use the result.
Tool toolOf(frmMain &m, const char *key) {
    const QString k = QString::fromLatin1(key);
    if (!m.tlbMain || !m.tlbMain->ToolExists(k)) return Tool();
    return m.tlbMain->Tools(k);
}

// Visibility and enabling are set together, since a tool that is shown again may still be disabled
// from before. A key the toolbar does not hold is skipped without a word.
void setToolShown(frmMain &m, const char *key, bool visible, bool enabled) {
    Tool t = toolOf(m, key);
    if (t.isNull()) return;
    t.setVisible(visible);
    t.setEnabled(enabled);
}

// The next-cell direction buttons of the data grid: exactly one is shown.
void setMoveDirection(frmMain &m, qint16 direction) {
    // The button on show is the one that leads to the other direction. Direction 0 shows
    // ID_PicNextRow, whose click calls this with 1; that shows ID_PicNextCol, whose click calls it
    // with 0 again. The two conditions are opposites, so a value other than 0 behaves like 1 here.
    programTools(m, [&] {
        setToolShown(m, "ID_PicNextRow", direction == 0, direction == 0);
        setToolShown(m, "ID_PicNextCol", direction != 0, direction != 0);
    });
    // The pulse comes after both buttons are set, so the swap is painted in one go and not with
    // both or neither on show.
    pulse(m);
    // The model's copy takes effect now; the saved setting keeps the choice beyond this window.
    // Both must be written, or the two would disagree.
    m.model().mDataMoveNextDirection = direction;
    Registry::subSaveSetting(QStringLiteral("Option"), QStringLiteral("DataMoveNextDirection"), int(direction));
}

// The auto-redraw pair: the other tool takes the state of the clicked one.
Exit autoRedrawPair(frmMain &m, const char *clicked, const char *other) {
    // Without a toolbar there is no pair to match, but the click still counts as handled.
    if (!m.tlbMain) return Exit::Tail;
    // Redraw is on while the partner changes and off again at the end, the same resting state that
    // pulse leaves.
    m.tlbMain->setRedraw(true);
    // The state is read from the clicked tool and copied, not inverted: if the click left
    // ID_chkAutoRedraw checked, ID_ViewAutoRedraw becomes checked too. Each of the two rows passes
    // its own key first, so the copy runs from the clicked tool to the other.
    const Tool c = toolOf(m, clicked);
    Tool o = toolOf(m, other);
    // Both tools must exist before the state is copied. The change runs as a program change, so
    // that it is not taken for a second click by the user.
    if (!c.isNull() && !o.isNull()) programTools(m, [&] { o.setState(c.State()); });
    m.tlbMain->setRedraw(false);
    return Exit::Tail;
}

// The trash-can window, modeless, its bottom right corner on the main window's.
Exit showTrashCan(frmMain &m) {
    // The whole job sits inside reach, so under a test hook no window is created or moved.
    reach(m, "frmTC", NOARG, [&] {
        // The window is created on first use and kept in mFrmTC, so later clicks bring back the
        // same one with its contents.
        if (!m.mFrmTC) {
            m.mFrmTC = new frmTC(&m);
            // The main window is the Qt parent and so deletes this one with itself. A child widget
            // would normally be drawn inside its parent; the Window flag makes it a window of its
            // own.
            m.mFrmTC->setWindowFlag(Qt::Window, true);
            m.mFrmTC->mParentFrmMain = &m;
        }
        frmTC *w = m.mFrmTC;
        // Only the minimized and maximized bits are cleared and other state bits stay. In either
        // of those states the window would not take up the corner position set below.
        w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        // It is shown before it is measured, because frameGeometry can include the title bar and
        // borders only once the window has a frame.
        w->show();
        const QRect main = m.frameGeometry();
        const QRect own = w->frameGeometry();
        // Left edge plus width minus own width makes the right edges meet. With the main window at
        // left 100 and 800 wide and this one 200 wide, it goes to 700, and 700 + 200 equals 100 +
        // 800. The vertical sum works the same way.
        w->move(main.left() + main.width() - own.width(), main.top() + main.height() - own.height());
        w->raise();
        w->activateWindow();   // so that Esc reaches it at once
    });
    return Exit::Tail;
}

// The covering objectives of the whole hierarchy in pre-order: the lowest nodes.
void fillCoveringObjectives(frmMain &m) {
    // The loop starts at index 1, so element 0 of the key list is never added. A list that is
    // empty or holds one element adds nothing. The first key added becomes item 1 of the
    // collection, which matches the 1-based position worked out in formulaTypeHeading.
    const std::vector<QString> nids = CoveringObjectives::keys(m.model().hierarchy());
    for (std::size_t k = 1; k < nids.size(); ++k) m.model().mcLLcritWhileInFlxData.Add(nids[k]);
}

// The formula-type heading: refuse a frozen covering objective, offer "None"
// only where the selected node is not compared pairwise.
Exit formulaTypeHeading(frmMain &m) {
    // The mapping tools' preparation comes with linked external data.
    int c = 0;
    // c is the 1-based position of a covering objective. In the formula grid it is the row itself;
    // in the data grid it is the column less mposUDCol. With mposUDCol at 5, column 7 gives 2, the
    // second objective, while columns up to 5 give 0 or less and skip the frozen check. On other
    // tabs c stays 0.
    if (tab(m) == 7) {
        if (FlexGrid *g = m.flxFormulas) c = g->Row();
    } else if (tab(m) == 8) {
        if (FlexGrid *g = m.flxData) c = g->Col() - m.model().mposUDCol;
    }
    if (c > 0) {
        // The list is filled only when it is empty, so an order already recorded for the grid is
        // kept.
        if (m.model().mcLLcritWhileInFlxData.Count() == 0) fillCoveringObjectives(m);
        // A position past the end of the list names no objective, so the check is skipped and the
        // menu is prepared as usual.
        if (c <= m.model().mcLLcritWhileInFlxData.Count()) {
            const QString nid = m.model().mcLLcritWhileInFlxData.Item(c);
            // Exists comes first, so Item is asked only for a node that has a definition.
            if (m.model().mcNodeDefs.Exists(nid) && m.model().mcNodeDefs.Item(nid).ProtectedJudgments) {
                Prompt::MsgBox(QStringLiteral("Frozen"), Prompt::vbOKOnly, QString(), &m);
                // The refusal leaves before the tool state is touched, and its exit value differs
                // from the normal Tail so that the dispatch's caller can tell the two apart.
                return Exit::LeaveAndPulse;
            }
        }
    }
    // It stays empty when no node is selected or the node has no formula, and an empty type counts
    // as not pairwise, so ID_FormType_8 is then offered.
    QString ftype;
    // The frozen check above goes by the grid position, but the type comes from the node selected
    // in the tree. The two can be different nodes.
    const TreeNode sel = TreeSupport::selectedNode(m.model());
    if (!sel.isNull()) {
        const QString nid = TreeSupport::keyOf(sel);
        if (m.model().mcLLcritFormulas.Exists(nid)) ftype = m.model().mcLLcritFormulas.Item(nid).FType.trimmed();
    }
    // The type is stored as text and was trimmed above, so a stored "9 " with a trailing blank
    // still matches.
    const bool pairwise = ftype == QLatin1String("9");
    programTools(m, [&] { setToolShown(m, "ID_FormType_8", !pairwise, !pairwise); });
    return Exit::Tail;
}

// ---- the table ----------------------------------------------------------------------

#define CALL(name, arg, expr)                                   \
    [](frmMain &m, int n) -> Exit {                             \
        (void)n;                                                \
        reach(m, name, arg, [&] { expr; });                     \
        return Exit::Tail;                                      \
    }
// A row that does nothing still has a purpose: its key is found in the table, so the click does
// not end in the message that the command is not available.
#define NOTHING [](frmMain &, int) -> Exit { return Exit::Tail; }
// The alternatives plot of one kind: the kind is set, then the plot opens.
#define PLOT(kind)                                              \
    [](frmMain &m, int n) -> Exit {                             \
        (void)n;                                                \
        reach(m, "subPlotAlternatives", kind, [&] {             \
            m.mPlotWhat = kind;                                 \
            PlotAlternatives::subPlotAlternatives(m.model(), plotAlternativesHostOver(m)); \
        });                                                     \
        return Exit::Tail;                                      \
    }
// Facilitator-only rows: a participant's click leaves at once, without the tail.
#define FACILITATOR(name)                                       \
    [](frmMain &m, int) -> Exit {                               \
        if (!m.model().mFacilitator) return Exit::Leave;                \
        reach(m, #name, NOARG, [&] { m.mGroup->name(); });      \
        return Exit::Tail;                                      \
    }
// Fills a Table while it is being built. Each public call adds exactly one handler row and then
// one entry for each key it is given. The builder keeps a reference to the table, so it must not
// outlive it, and it has no use once the table is finished.
class Builder {
public:
    // The table is borrowed, not owned; table() declares it before the builder for that reason.
    explicit Builder(Table &t) : t(t) {}

    // Keys that run the same work.
    void row(std::initializer_list<const char *> keys, Run run) {
        // The handler is stored once, before its keys, because every key needs the row number.
        // Keys added this way carry the number 0, which their handlers ignore, except where the
        // dispatch puts a column number in its place.
        const int r = newRow(run);
        for (const char *k : keys) add(k, 0, r);
    }
    // Members from..to of a numbered family: the key pattern holds %1; each passes its number.
    void family(const char *pattern, int from, int to, Run run) {
        // Both ends are included: "ID_FileMRU_%1" with 1 to 6 gives ID_FileMRU_1 to ID_FileMRU_6,
        // six entries on one row. The marker may stand anywhere in the key, as in
        // "ID_%1ViewLevelWithDesc", which gives ID_3ViewLevelWithDesc for 3.
        const int r = newRow(run);
        for (int i = from; i <= to; ++i) add(QString::fromLatin1(pattern).arg(i), i, r);
    }
    // Members listed one by one (families with gaps), each with its number.
    void numbered(std::initializer_list<std::pair<int, const char *>> keys, Run run) {
        // The number comes from the pair, not from its place in the list, so the order of the
        // pairs changes nothing but the order of the entries.
        const int r = newRow(run);
        for (const auto &[n, k] : keys) add(k, n, r);
    }
    // A menu tool whose opening runs work of its own (the menu's preparation).
    void heading(const char *key, Run run) { row({key}, run); }

private:
    // The index of the new row is the size after the push, less one: the first handler gets row 0.
    int newRow(Run run) {
        t.runs.push_back(run);
        return int(t.runs.size()) - 1;
    }
    // Takes the literal keys of row and numbered; the generated keys of family are QStrings
    // already and go straight to the other overload.
    void add(const char *key, int n, int r) { add(QString::fromLatin1(key), n, r); }
    void add(const QString &key, int n, int r) {
        // A key may appear once in the whole table. The assertion stops a debug build on a
        // duplicate; where assertions are compiled out, the later insert would replace the earlier
        // index and the first handler could no longer be reached by that key.
        Q_ASSERT(!t.byKey.contains(key));
        // The index is taken before the entry is pushed, so the current size is exactly the place
        // the entry is about to get. After the push it would point one too far.
        t.byKey.insert(key, int(t.entries.size()));
        t.entries.push_back({key, n, r});
    }
    Table &t;
};

// The rows use lambdas without captures, which convert to the plain function pointer Run. All they
// know of a click is the window m and the number n, so anything else has to be read from m when
// the click comes.
void buildPictures(Builder &b) {
    b.row({"ID_PicNew"}, CALL("mnuFileNew_Click", NOARG, FileCommandsOver::mnuFileNew_Click(m)));
    b.row({"ID_PicOpen"}, CALL("mnuFileOpen_Click", 1, FileCommandsOver::mnuFileOpen_Click(m, 1)));
    b.row({"ID_PicSave"}, CALL("mnuFileSave_Click", NOARG, FileCommandsOver::mnuFileSave_Click(m)));
    b.row({"ID_PicCut", "ID_PicCopy", "ID_PicPaste"}, NOTHING);
    b.row({"ID_PicSpell"}, NOTHING);
    b.row({"ID_PicPrint"}, CALL("mnuFilePrint_Click", NOARG, m.mPrint->mnuFilePrint_Click()));
    b.row({"ID_PicPreview"}, CALL("mnuFilePrintPreview_Click", NOARG, m.mPrint->mnuFilePrintPreview_Click()));
    // Runs the same handler with the same number as ID_AssessmentEditX_4, so a change to choice 4
    // affects both the picture button and the menu.
    b.row({"ID_PicRevert"}, CALL("mnuAssessmentEdit_Click", 4, m.assessment()->mnuAssessmentEdit_Click(4)));
    b.row({"ID_PicPairwise"}, CALL("mnuEditAssessmentPairwise_Click", NOARG, m.assessment()->mnuEditAssessmentPairwise_Click()));
    b.row({"ID_PicParticipants"}, CALL("mnuGoPeople_Click", NOARG, m.mGroup->mnuGoPeople_Click()));
    b.row({"ID_PicFontUp"}, CALL("mnuPicFontUp_Click", NOARG, m.mnuPicFontUp_Click()));
    b.row({"ID_PicFontDown"}, CALL("mnuPicFontDown_Click", NOARG, m.mnuPicFontDown_Click()));
    // The button acts on the view in front: tabs 1 to 3 switch the documents of the pairwise
    // views, tab 8 those of the data grid. On any other tab the click is accepted and does
    // nothing.
    b.row({"ID_PicShowInfoDocs"}, [](frmMain &m, int) -> Exit {
        const int t = tab(m);
        if (t >= 1 && t <= 3) reach(m, "mnuToggleInfoDocsDuringPairwise", NOARG, [&] { m.mDocuments->mnuToggleInfoDocsDuringPairwise(); });
        else if (t == 8)
            reach(m, "ShowDGInfoDocs", NOARG, [&] {
                m.mDocuments->ShowDGInfoDocs();
                // The flag is read after the call, so the window is laid out again only if the
                // documents are on once the handler has run.
                if (m.model().mShowInfoDocsDuringDataGrid) m.Form_Resize();
            });
        return Exit::Tail;
    });
    // The braced block is a single macro argument. Commas inside parentheses do no harm, but a
    // bare comma in such a block would be read by the preprocessor as the start of a further
    // argument.
    b.row({"ID_PicInvert"}, CALL("InvertCell", NOARG, {
              m.assessment()->InvertCell();
              if (FlexGrid *g = m.judgmentFlex(); g && g->isVisible()) g->setFocus();
          }));
    // The three colours are three tools for one command, the same call that ID_AssessmentCalculate
    // makes. The hook hears 0 for the two false flags.
    b.row({"ID_PicCalculateGreen", "ID_PicCalculateYellow", "ID_PicCalculateRed"},
          CALL("mnuAssessmentCalculate_Click", 0, m.assessment()->mnuAssessmentCalculate_Click(false, false)));
    // An erase moves on after the delay whatever the auto-advance option.
    b.row({"ID_PicErase"}, CALL("eraseJudgment", NOARG, {
              m.assessment()->eraseJudgment();
              m.assessment()->subStartMoveNextDelay();
          }));
    b.row({"ID_PicRedraw"}, CALL("subRedraw", NOARG, m.hierarchyCommands().subRedraw()));
    // A click on the button named for the column sets direction 0, which hides this button and
    // shows ID_PicNextRow in its place.
    b.row({"ID_PicNextCol"}, [](frmMain &m, int) -> Exit {
        setMoveDirection(m, 0);
        return Exit::Tail;
    });
    b.row({"ID_PicNextRow"}, [](frmMain &m, int) -> Exit {
        setMoveDirection(m, 1);
        return Exit::Tail;
    });
    b.row({"ID_PicTrashCan"}, [](frmMain &m, int) -> Exit { return showTrashCan(m); });
    b.row({"ID_PicNoteNo", "ID_PicNoteYes", "ID_PicNoteYellow"}, CALL("subEditNote", NOARG, m.mDocuments->subEditNote()));
    // On tab 8 the information of the data grid is edited, elsewhere that of the model view.
    b.row({"ID_PicInfoYes"}, [](frmMain &m, int) -> Exit {
        if (tab(m) == 8) reach(m, "mnuDataEditInfo_Click", NOARG, [&] { m.mDocuments->mnuDataEditInfo_Click(); });
        else reach(m, "mnuEditInformation_Click", NOARG, [&] { m.mDocuments->mnuEditInformation_Click(); });
        return Exit::Tail;
    });
    // The same two handlers as for ID_PicInfoYes, but for the facilitator alone. Others get Tail
    // here, whereas a FACILITATOR row returns Leave, so the steps after the command still follow
    // this click.
    b.row({"ID_PicInfoNo"}, [](frmMain &m, int) -> Exit {
        if (!m.model().mFacilitator) return Exit::Tail;
        if (tab(m) == 8) reach(m, "mnuDataEditInfo_Click", NOARG, [&] { m.mDocuments->mnuDataEditInfo_Click(); });
        else reach(m, "mnuEditInformation_Click", NOARG, [&] { m.mDocuments->mnuEditInformation_Click(); });
        return Exit::Tail;
    });
    b.row({"ID_picViewDiagram"},
          CALL("subShowHierarchyDiagram", NOARG, HierarchyChart::subShowHierarchyDiagram(m)));
    // The mapping tools are set up before the menu drops down, so it opens with their current
    // state. The popup lies outside reach and is therefore opened under a test hook too.
    b.row({"ID_picLinktoExternalDB"}, [](frmMain &m, int) -> Exit {
        reach(m, "subSetupMappingTools", NOARG, [&] { m.mMapping->subSetupMappingTools(true, false); });
        Guards::Quietly("ID_picLinktoExternalDB", [&] { m.tlbMain->PopupMenu(QStringLiteral("ID_DataInterchange")); });
        return Exit::Tail;
    });
    b.row({"ID_picRatingsIndividuals"},
          CALL("mnuSwitchToCombinedAndDataIndividual_Click", NOARG, m.mGroup->mnuSwitchToCombinedAndDataIndividual_Click()));
    b.row({"ID_picPairwiseIndividuals"},
          CALL("QvcAssessmentPairwiseIndividuals", NOARG, m.mGroup->QvcAssessmentPairwiseIndividuals()));
    b.row({"ID_picAllotrix"},
          CALL("subResourceAllocationWithoutExcel", NOARG, Allocation::subResourceAllocationWithoutExcel(m.model(), allocationHostOver(m))));
    // The kind is stored in mPlotWhat before the plot opens. This is kind 1, the same as
    // ID_PlotAlternatives; kinds 2 and 3 are in the tools menu.
    b.row({"ID_picPlotAlts"}, PLOT(1));
    b.row({"ID_chkAutoRedraw"},
          [](frmMain &m, int) -> Exit { return autoRedrawPair(m, "ID_chkAutoRedraw", "ID_ViewAutoRedraw"); });
    // No tool of the layout carries "ID_chk"; its entry stays reachable.
    b.row({"ID_chk"}, CALL("mnuChkRedraw_Click", NOARG, m.hierarchyCommands().mnuChkRedraw_Click()));
}

// Entries that also exist as picture buttons, such as new, open, save and print, call the same
// function as their button. A change to one of these functions therefore reaches both places, but
// a change to one row does not.
void buildFile(Builder &b) {
    b.row({"ID_FileNew"}, CALL("mnuFileNew_Click", NOARG, FileCommandsOver::mnuFileNew_Click(m)));
    // One function serves all the ways to open, told apart by its number: 1 here and for the
    // picture button, 2 to 4 for the three rows that follow, and 5 for the sample models of the
    // help menu.
    b.row({"ID_FileOpen"}, CALL("mnuFileOpen_Click", 1, FileCommandsOver::mnuFileOpen_Click(m, 1)));
    b.row({"ID_FileOpenRemoteDSN"}, CALL("mnuFileOpen_Click", 2, FileCommandsOver::mnuFileOpen_Click(m, 2)));
    b.row({"ID_FileOpenSQL"}, CALL("mnuFileOpen_Click", 3, FileCommandsOver::mnuFileOpen_Click(m, 3)));
    b.row({"ID_FileOpenSQLRemote"}, CALL("mnuFileOpen_Click", 4, FileCommandsOver::mnuFileOpen_Click(m, 4)));
    b.row({"ID_FileNewSQLModel"}, CALL("mnuFileNewSQLModel", NOARG, ModelCopiesOver::mnuFileNewSQLModel(m)));
    b.row({"ID_File_Convert"}, CALL("mnuFileConvert", NOARG, ModelCopiesOver::mnuFileConvert(m)));
    b.row({"ID_SaveAsSQLModel"}, CALL("SaveAsSQLModel", NOARG, ModelCopiesOver::SaveAsSQLModel(m)));
    b.row({"ID_FileSave"}, CALL("mnuFileSave_Click", NOARG, FileCommandsOver::mnuFileSave_Click(m)));
    b.row({"ID_FileSaveAs"}, CALL("mnuFileSaveAs_Click", NOARG, ModelCopiesOver::mnuFileSaveAs_Click(m)));
    b.row({"ID_FileClose"}, CALL("mnuFileClose_Click", NOARG, FileCommandsOver::mnuFileClose_Click(m)));
    b.row({"ID_FileCompress"}, CALL("mnuFileCompress", NOARG, ModelCopiesOver::mnuFileCompress(m)));
    b.row({"ID_FileDelete"}, CALL("mnuFileDelete_Click", NOARG, ModelCopiesOver::mnuFileDelete_Click(m)));
    b.row({"ID_FileRestoreFromBackup"},
          CALL("munFileRestoreFromBackup", NOARG, ClosingOver::munFileRestoreFromBackup(m)));
    b.row({"ID_FileConvertToCompleteHierarchy"},
          CALL("mnuFileConvertToCompleteHierarchy_Click", NOARG, Restructure::mnuFileConvertToCompleteHierarchy_Click(m.model(), *restructureHost(m))));
    b.row({"ID_FileConvertToIncompleteHierarchy"},
          CALL("mnuFileConvertToIncompleteHierarchy_Click", NOARG, Restructure::mnuFileConvertToIncompleteHierarchy_Click(m.model(), *restructureHost(m))));
    b.row({"ID_FilePrintPreview"}, CALL("mnuFilePrintPreview_Click", NOARG, m.mPrint->mnuFilePrintPreview_Click()));
    b.row({"ID_FilePrint"}, CALL("mnuFilePrint_Click", NOARG, m.mPrint->mnuFilePrint_Click()));
    b.row({"ID_FilePrintOptions"}, CALL("mnuPrintReports", NOARG, Reports::mnuPrintReports(m.model(), printWindowHost(m), &m)));
    // Here n is used twice, as the number reported to the hook and as the argument of the handler.
    // ID_FileMRU_3 passes 3 in both places.
    b.family("ID_FileMRU_%1", 1, 6, CALL("mnuFileMRU_Click", n, FileCommandsOver::mnuFileMRU_Click(m, n)));
    b.row({"ID_FileIODatabyInstanceToExcel"},
          CALL("mnuFileIODataByInstanceToExcel", NOARG, ExcelExports::mnuFileIODataByInstanceToExcel(m.model(), *workbookHost(m))));
    b.row({"ID_FileIOValuesbyInstanceToExcel"},
          CALL("mnuFileIOValuesByInstanceToExcel", NOARG, ExcelExports::mnuFileIOValuesByInstanceToExcel(m.model(), *workbookHost(m))));
    b.row({"ID_FileIOValuesbyInstancetoExcelPivotTable"},
          CALL("mnuFileIOValuesByInstanceToExcelPivotTable", NOARG, ExcelExports::mnuFileIOValuesByInstanceToExcelPivotTable(m.model(), *workbookHost(m))));
    b.row({"ID_FileIOPrioritiesbyInstancetoExcel"},
          CALL("mnuFileIOPrioritiesByInstanceToExcel", NOARG, ExcelExports::mnuFileIOPrioritiesByInstanceToExcel(m.model(), *workbookHost(m))));
    b.row({"ID_FileIOPrioritiesbyInstancetoExcelPivotTable"},
          CALL("mnuFileIOPrioritiesByInstanceToExcelPivotTable", NOARG,
               ExcelExports::mnuFileIOPrioritiesByInstanceToExcelPivotTable(m.model(), *workbookHost(m))));
    b.row({"ID_FileIOTotalsbyInstancetoExcel"},
          CALL("mnuFileIOTotalsByInstanceToExcel", NOARG, ExcelExports::mnuFileIOTotalsByInstanceToExcel(m.model(), *workbookHost(m))));
    b.row({"ID_FileIOTotalsbyInstancetoExcelPivotTable"},
          CALL("mnuFileIOTotalsByInstanceToExcelPivotTable", NOARG, ExcelExports::mnuFileIOTotalsByInstanceToExcelPivotTable(m.model(), *workbookHost(m))));
    b.row({"ID_CreateExcelAltInstancePivotTable"},
          CALL("mnuEditAltInstancePivotTableCreate_click", NOARG, ExcelExports::mnuEditAltInstancePivotTableCreate_click(m.model(), *workbookHost(m))));
    b.row({"ID_FileIOtoWord"}, CALL("DoOutputToWord", NOARG, Exchange::DoOutputToWord(Exchange::calls().sessionOf(m))));
    b.row({"ID_FileIOfromWord"}, CALL("DoInputFromWord", NOARG, Exchange::DoInputFromWord(Exchange::calls().sessionOf(m))));
    b.row({"ID_FileIOtoExcel"}, CALL("DoOutputToExcel", NOARG, Exchange::DoOutputToExcel(m)));
    b.row({"ID_FileIOfromExcel"}, CALL("DoInputFromExcel", NOARG, ExcelExports::DoInputFromExcel(*workbookHost(m))));
    b.row({"ID_FileExit"}, [](frmMain &m, int) -> Exit {
        reach(m, "mnuFileExit_Click", NOARG, [&] {
            // Leaving may destroy this window while its own command is still running. QPointer
            // turns null when that happens, so self has to be tested before m is touched again.
            // mExitUnloaded is set only on a window that still exists but has been unloaded.
            QPointer<frmMain> self(&m);
            m.mnuFileExit_Click();
            if (self && m.fcnUnloaded()) m.mExitUnloaded = true;
        });
        return Exit::Tail;
    });
}

void buildEdit(Builder &b) {
    b.row({"ID_EditInsertChild"}, CALL("mnuEditInsertChild_Click", NOARG, m.hierarchyCommands().mnuEditInsertChild_Click()));
    b.row({"ID_EditIsertSibling"}, CALL("mnuEditInsertSibling_Click", NOARG, m.hierarchyCommands().mnuEditInsertSibling_Click()));
    b.row({"ID_EditPasteChildrenFromClipboard"},
          CALL("mnuEditPasteChildrenFromClipboard_Click", NOARG, m.hierarchyCommands().mnuEditPasteChildrenFromClipboard_Click()));
    // With the cluster pane on show the selected item of that pane is deleted, otherwise the node
    // of the tree. Testing the pane first matters, because the tree branch has no test of its own.
    b.row({"ID_EditDeleteNode"}, [](frmMain &m, int) -> Exit {
        if (shown(m.vsElClusterHolder)) reach(m, "subDeleteSelectedItem", 0, [&] { strBas::subDeleteSelectedItem(*StructuringPanes::of(m.model()), 0); });
        else reach(m, "mnuEditDeleteNode_Click", NOARG, [&] { m.hierarchyCommands().mnuEditDeleteNode_Click(); });
        return Exit::Tail;
    });
    b.row({"ID_EditPlexToTrashCan"}, CALL("mnuEditPlexToTrashCan_Click", NOARG, m.hierarchyCommands().mnuEditPlexToTrashCan_Click()));
    // Here the tree pane is asked first and the cluster pane second, so with both on show the
    // tree's item is edited. With neither on show nothing happens.
    b.row({"ID_EditItem"}, [](frmMain &m, int) -> Exit {
        if (shown(m.vsELTVholder)) reach(m, "mnuEditItem_Click", NOARG, [&] { m.hierarchyCommands().mnuEditItem_Click(); });
        else if (shown(m.vsElClusterHolder)) reach(m, "subEditItemText", 4, [&] { strBas::subEditItemText(*StructuringPanes::of(m.model()), 4); });
        return Exit::Tail;
    });
    b.row({"ID_EditFind"}, CALL("mnuEditFind_Click", NOARG, m.hierarchyCommands().mnuEditFind_Click()));
    b.row({"ID_EditEmptyTrash"}, CALL("mnuEditEmptyTrash_Click", NOARG, m.hierarchyCommands().mnuEditEmptyTrash_Click()));
    b.row({"ID_EditPassword"}, CALL("mnuEditPassword_Click", NOARG, m.mGroup->mnuEditPassword_Click()));
    b.row({"ID_EditInformation"}, CALL("mnuEditInformation_Click", NOARG, m.mDocuments->mnuEditInformation_Click()));
    b.row({"ID_EditNote"}, CALL("mnuEditNote_Click", NOARG, m.mDocuments->mnuEditNote_Click()));
    b.row({"ID_EditRevert"}, CALL("mnuEditRevert_Click", NOARG, RevertingOver::mnuEditRevert_Click(m)));
    b.row({"ID_EditAssessmentPairwise"}, CALL("mnuEditAssessmentPairwise_Click", NOARG, m.assessment()->mnuEditAssessmentPairwise_Click()));
    b.row({"ID_Structuraladjust"}, CALL("mnuStructuralAdjust_Click", NOARG, m.assessment()->mnuStructuralAdjust_Click()));
    // The handler's name is given once and serves both as the method to call and, turned into
    // text, as the label for the hook, so the two cannot drift apart. A participant's click
    // returns before the hook is told.
    b.row({"ID_EditAssessFreezeJudgments"}, FACILITATOR(mnuFreezeJudgments));
    b.row({"ID_EditAttachNodeImage"}, CALL("frmImageSelect", NOARG, ImageSelect::attachToNode(m.model(), *documentsHostOver(m))));
    b.row({"ID_EditAttachAltImage"}, CALL("frmImageSelect", NOARG, ImageSelect::attachToAlternative(m.model(), *documentsHostOver(m))));
    b.row({"ID_EditSortClusterByName"}, CALL("mnuEditSortClusterByName_Click", NOARG, m.hierarchyCommands().mnuEditSortClusterByName_Click()));
    // The selected node is looked up when the command runs, not when the table is built, so it is
    // the selection at the time of the click.
    b.row({"ID_EditSortClusterByPriority"}, CALL("mnuEditSortClusterByPriority", NOARG, m.hierarchyCommands().mnuEditSortClusterByPriority(TreeSupport::selectedNode(m.model()))));
    b.family("ID_EditCombineWhat_%1", 1, 3, [](frmMain &m, int n) -> Exit {
                 reach(m, "mnuEditCombineWhat_Click", n, [&] {
                     m.mGroup->mnuEditCombineWhat_Click(n);
                     // Only choice 1 hands the focus back to the tree, and only if the tree is
                     // visible and enabled. This comes after the handler, so it has the last word
                     // on the focus.
                     if (n == 1) focusQuiet(TreeViews::mtv(m.model()));
                 });
                 return Exit::Tail;
             });
    b.family("ID_EditRollupWhat_%1", 1, 2, CALL("mnuEditRollupWhat_Click", n, Restructure::mnuEditRollupWhat_Click(m.model(), *restructureHost(m), n)));
    b.family("ID_EditRichTextCommands_%1", 1, 2, CALL("mnuEditRichTextCommands_Click", n, m.mDocuments->mnuEditRichTextCommands_Click(n)));
    // Tool 6 of this menu is hidden while the pane vsElTvRightPCs is on show and brought back
    // otherwise. Showing and hiding happen on each opening, so no earlier state lingers.
    b.heading("ID_EditAlterntive", [](frmMain &m, int) -> Exit {
        const bool pcs = shown(m.vsElTvRightPCs);
        programTools(m, [&] { setToolShown(m, "ID_EditalternativeX_6", !pcs, !pcs); });
        ToolStates::subSetAltsOrChildrenMenus(m);
        return Exit::Tail;
    });
    // There is no number 5 in this family, which is why it is listed and not generated. A key for
    // 5 would be unknown to the table and take the dispatch's path for commands without a handler.
    b.numbered({{1, "ID_EditalternativeX_1"},
                {2, "ID_EditalternativeX_2"},
                {4, "ID_EditalternativeX_4"},
                {3, "ID_EditalternativeX_3"},
                {6, "ID_EditalternativeX_6"}},
               CALL("mnuEditAlternativeX_Click", n, m.hierarchyCommands().mnuEditAlternativeX_Click(n)));
    // Shares its handler with ID_DataEditInsertColumnInDG, which passes 1 as the first argument
    // where this row passes 2.
    b.row({"ID_ModelviewEditInsertColumnInAlts"},
          CALL("subInsertDataGridColumn", 2, m.dataGridCommands().subInsertDataGridColumn(2, 0, QString())));
}

void buildAssessment(Builder &b) {
    b.row({"ID_AssessmentPairwise"}, CALL("mnuAssessmentPairwise_Click", NOARG, m.assessment()->mnuAssessmentPairwise_Click()));
    // Reorder inverts mReorderB4Compare before the pairwise entry runs.
    b.row({"ID_Reorder"}, CALL("mnuAssessmentPairwise_Click", NOARG, m.assessment()->mnuReorder_Click()));
    b.row({"ID_AssessmentQuestionnaire"}, CALL("mnuAssessmentQuestionnaire_Click", NOARG, m.assessment()->mnuAssessmentQuestionnaire_Click()));
    b.row({"ID_AssessmentDirect"}, CALL("mnuAssessmentDirect_Click", NOARG, m.assessment()->mnuAssessmentDirect_Click()));
    b.row({"ID_AssessmentSetMode"}, CALL("mnuAssessmentSetMode_Click", NOARG, m.assessment()->mnuAssessmentSetMode_Click()));
    b.row({"ID_CompareNumerical"}, CALL("mnuCompareNumerical_Click", NOARG, m.assessment()->mnuCompareNumerical_Click()));
    b.row({"ID_CompareVerbal"}, CALL("mnuCompareVerbal_Click", NOARG, m.assessment()->mnuCompareVerbal_Click()));
    b.row({"ID_CompareGraphical"}, CALL("mnuCompareGraphical_Click", NOARG, m.assessment()->mnuCompareGraphical_Click()));
    b.row({"ID_AssessmentCalculate"},
          CALL("mnuAssessmentCalculate_Click", 0, m.assessment()->mnuAssessmentCalculate_Click(false, false)));
    b.row({"ID_AssessRecalculateEntireModel"},
          CALL("mnuAssessRecalculateEntireModel_Click", NOARG, m.assessment()->mnuAssessRecalculateEntireModel_Click()));
    b.row({"ID_AssessmentEraseNode"}, CALL("mnuAssessmentEraseNode_Click", NOARG, m.assessment()->mnuAssessmentEraseNode_Click()));
    b.row({"ID_AssessmentErasePlex"}, CALL("mnuAssessmentErasePlex_Click", NOARG, m.assessment()->mnuAssessmentErasePlex_Click()));
    b.row({"ID_AssessmentPost"}, CALL("subPostJudgmentsInFlex", NOARG, m.assessment()->subPostJudgmentsInFlex()));
    b.row({"ID_AssessmentPropogatetoActiveParticipants"},
          CALL("subPropogateJudgments", NOARG, m.mGroup->subPropogateJudgments()));
    // The group pairwise window, opened for the combined participant.
    b.row({"ID_AssessmentPairwiseIndividual"},
          CALL("QvcAssessmentPairwiseIndividuals", NOARG, m.mGroup->QvcAssessmentPairwiseIndividuals()));
    b.row({"ID_SwitchToCombinedAndAssessmentIndividual"},
          CALL("QvcAssessmentPairwiseIndividuals", NOARG, m.mGroup->QvcAssessmentPairwiseIndividuals()));
    b.row({"ID_CalculatedEditCopyToClipboard"},
          CALL("mnuCalculatedEditCopyToClipboard", NOARG, m.assessment()->mnuCalculatedEditCopyToClipboard()));
    b.family("ID_AssessmentTypeSelect_%1", 1, 4, CALL("mnuAssessmentTypeSelect_Click", n, m.assessment()->mnuAssessmentTypeSelect_Click(n)));
    // The member for 1 does not follow the spelling of the others, so a key pattern could not
    // produce it.
    b.numbered({{1, "ID_AssessmentEditInfoDocs"},
                {2, "ID_AssessmentEditX_2"},
                {3, "ID_AssessmentEditX_3"},
                {4, "ID_AssessmentEditX_4"}},
               CALL("mnuAssessmentEdit_Click", n, m.assessment()->mnuAssessmentEdit_Click(n)));
    b.row({"ID_AssessmentEditCopyToClipboard"},
          CALL("mnuAssmentEditCopyToClipboard", NOARG, m.assessment()->mnuAssmentEditCopyToClipboard()));
    // The flag is a local of the block, so each click starts with false, whatever happened to the
    // variable during an earlier one.
    b.row({"ID_AssessmentEditPasteJudgmentsFromClipboard"},
          CALL("mnuAssessmentEditPasteJudgmentsFromClipboard", 0, {
              bool noPrompt = false;
              m.assessment()->mnuAssessmentEditPasteJudgmentsFromClipboard(noPrompt);
          }));
    b.family("ID_inc_%1", 1, 9, CALL("mnuInconsistencyLocate_Click", n, m.assessment()->mnuInconsistencyLocate_Click(n)));
    b.row({"ID_bestfit"}, CALL("mnuBestFit_Click", NOARG, m.assessment()->mnuBestFit_Click()));
    b.row({"ID_DisplayInconsistencies"},
          CALL("mnuDisplayInconsistencies", NOARG, m.assessment()->mnuDisplayInconsistencies()));
    b.family("ID_SynthesizeFrom_%1", 1, 2, CALL("mnuSynthesize_Click", n, m.mSynthesis->mnuSynthesize_Click(n)));
    // This key does not fit the pattern of the family above, so it gets a row of its own and
    // passes 3 by hand to the same handler.
    b.row({"ID_SynthesizeThruLevel2"}, CALL("mnuSynthesize_Click", 3, m.mSynthesis->mnuSynthesize_Click(3)));
    // The handler is called with a 16-bit number; 1 to 6 fit without loss.
    b.family("ID_SensDo_%1", 1, 6, CALL("mnuSensDo_Click", n, m.mSensitivity->mnuSensDo_Click(qint16(n))));
}

void buildData(Builder &b) {
    b.row({"ID_DataEditCopy"}, CALL("mnuDataEditCopy_Click", 0, m.dataGridCommands().mnuDataEditCopy_Click(false)));
    b.row({"ID_DataEditPaste"}, CALL("mnuDataEditPaste_Click", 0, m.dataGridCommands().mnuDataEditPaste_Click(false)));
    // The path is a fresh local on each click, so no file name is carried over from an earlier
    // paste.
    b.row({"ID_DataEditPasteFromFile"}, CALL("mnuDataEditPasteFromFile", 0, { QString path; m.dataGridCommands().mnuDataEditPasteFromFile(path, false); }));
    b.row({"ID_DataEditUndo"}, CALL("mnuDataEditUndo_Click", NOARG, m.dataGridCommands().mnuDataEditUndo_Click()));
    b.row({"ID_DataEditRevert"}, CALL("mnuDataEditRevert_Click", NOARG, RevertingOver::mnuDataEditRevert_Click(m)));
    b.row({"ID_DataClearall"}, CALL("mnuDataClearAll_Click", NOARG, m.dataGridCommands().mnuDataClearAll_Click()));
    b.row({"ID_DataLoadFromDB"}, CALL("mnuDataLoadFromDB_Click", NOARG, m.dataGridCommands().mnuDataLoadFromDB_Click()));
    b.row({"ID_EditReplicateData"}, CALL("mnuEditReplicateData_Click", NOARG, m.mGroup->mnuEditReplicateData_Click()));
    b.row({"ID_EditDataFreezeJudgments"}, FACILITATOR(mnuFreezeData));
    // The text tells the shared handler which view the request came from.
    b.row({"ID_DataEditAlternative"}, CALL("mnuEditAltName_Click", NOARG, m.hierarchyCommands().mnuEditAltName_Click(QStringLiteral("Data Grid"))));
    b.row({"ID_DataEditDeleteAlternative"}, CALL("mnuDataEditDeleteAlternative_Click", 0, m.dataGridCommands().mnuDataEditDeleteAlternative_Click(false)));
    b.row({"ID_DataEditFindAlternative"}, CALL("mnuDataEditFindAlternative_Click", NOARG, m.dataGridCommands().mnuDataEditFindAlternative_Click()));
    b.row({"ID_DataEditInsertAlternative"}, CALL("mnuDataEditInsertAlternative_Click", NOARG, m.dataGridCommands().mnuDataEditInsertAlternative_Click()));
    b.row({"ID_DataEditExtractToHierarchy"},
          CALL("mnuDataEditExtractToHierarchy_Click", NOARG, m.dataGridCommands().mnuDataEditExtractToHierarchy_Click()));
    b.row({"ID_DataEditInfoDocs"}, CALL("mnuDataEditInfo_Click", NOARG, m.mDocuments->mnuDataEditInfo_Click()));
    b.row({"ID_DataEditNote"}, CALL("mnuEditNote_Click", NOARG, m.mDocuments->mnuEditNote_Click()));
    b.row({"ID_DataEditFormulaType"}, CALL("mnuDataEditFormulaType_Click", NOARG, m.assessment()->mnuDataEditFormulaType_Click()));
    b.row({"ID_DataEditUtilityCurve"}, CALL("mnuDataEditUtilityCurve_Click", NOARG, m.assessment()->mnuDataEditUtilityCurve_Click()));
    b.row({"ID_DataEditRatings"}, CALL("mnuDataEditRatings_Click", NOARG, m.assessment()->mnuDataEditRatings_Click()));
    b.row({"ID_DataEditStep"}, CALL("mnuDataEditStep_Click", NOARG, m.assessment()->mnuDataEditStep_Click()));
    b.row({"ID_DataAssessIndividual"},
          CALL("mnuDataAssessIndividual_click", NOARG, m.mGroup->subDataAssessIndividualAsCombined()));
    b.row({"ID_SwitchToCombinedAndDataIndividual"},
          CALL("mnuSwitchToCombinedAndDataIndividual_Click", NOARG, m.mGroup->mnuSwitchToCombinedAndDataIndividual_Click()));
    b.row({"ID_DataAssessLinkViaPairwise"}, CALL("mnuDataAssessLinkViaPairwise", NOARG, m.dataGridCommands().mnuDataAssessLinkViaPairwise()));
    // Posting writes what the data grid changed at once, without a whole save.
    b.row({"ID_DataGridPost"}, CALL("subPostDataGrid", NOARG, m.model().subPostDataGrid()));
    b.row({"ID_DataGridCellPropogateDatatoActiveParticipants"},
          CALL("subPropogateCellData", NOARG, m.mGroup->subPropogateCellData()));
    b.row({"ID_AlternativeDataWizard"}, CALL("mnuAlternativeDataWizard_Click", NOARG, m.dataGridCommands().mnuAlternativeDataWizard_Click()));
    // This family and the sort family below start at 0, not at 1, so 0 is a real choice here and
    // not a sign of a missing number.
    b.family("ID_EditSelectDeselectAll_%1", 0, 1, CALL("mnuEditSelectDeselectAll_Click", n, m.dataGridCommands().mnuEditSelectDeselectAll_Click(n)));
    b.family("ID_DataEditSort_%1", 0, 1, CALL("mnuDataEditSort_Click", n, m.dataGridCommands().mnuDataEditSort_Click(n)));
    b.family("ID_DataEditCombineWhat_%1", 1, 3, CALL("mnuDataEditCombineWhat_Click", n, m.dataGridCommands().mnuDataEditCombineWhat_Click(n)));
    b.family("ID_DataEditEraseWhat_%1", 1, 3, CALL("mnuDataEditEraseWhat_Click", n, m.dataGridCommands().mnuDataEditEraseWhat_Click(n)));
    b.row({"ID_DataEditInsertColumnInDG"}, CALL("subInsertDataGridColumn", 1, m.dataGridCommands().subInsertDataGridColumn(1, 0, QString())));
    b.row({"ID_DataEditAddColumn"}, CALL("subAddUDColumn", NOARG, m.dataGridCommands().subAddUDColumn()));
    b.row({"ID_DataEditDeleteColumn"}, CALL("subDeleteUDColumn", NOARG, m.dataGridCommands().subDeleteUDColumn()));
    b.row({"ID_DataEditRenameColumn"}, CALL("subRenameUDColumn", NOARG, m.dataGridCommands().subRenameUDColumn()));
    // The number is turned into the word the handler takes: 1 gives "Right" and 2 gives "Left". A
    // third pair added here would also become "Left" unless the expression is changed with it.
    b.numbered({{1, "ID_DataEditMoveRight"}, {2, "ID_DataEditMoveLeft"}},
               CALL("subMoveUDColumn", n, m.dataGridCommands().subMoveUDColumn(n == 1 ? QStringLiteral("Right") : QStringLiteral("Left"))));
    // The preparation can refuse: for a frozen objective its exit value differs from Tail, and it
    // has to be passed on unchanged.
    b.heading("ID_FormulaType", [](frmMain &m, int) -> Exit { return formulaTypeHeading(m); });
    // 6 and 7 are not members. 8 is the tool that the heading above hides when the selected node's
    // type is "9".
    b.numbered({{1, "ID_FormType_1"},
                {2, "ID_FormType_2"},
                {3, "ID_FormType_3"},
                {4, "ID_FormType_4"},
                {5, "ID_FormType_5"},
                {8, "ID_FormType_8"}},
               CALL("MnuFormType_Click", n, m.assessment()->MnuFormType_Click(n)));
    // As with the column moves, the hook gets the number and the handler a word: 1 is "Copy", 2 is
    // "Paste".
    b.numbered({{1, "ID_DataCellCopy"}, {2, "ID_DataCellPaste"}}, CALL("subDataCellCopyPaste", n, m.dataGridCommands().subDataCellCopyPaste(n == 1 ? QStringLiteral("Copy") : QStringLiteral("Paste"))));
}

void buildFormulas(Builder &b) {
    b.row({"ID_FormulaEditFormulaType"}, CALL("mnuFormulaEditFormulaType_Click", NOARG, m.assessment()->mnuFormulaEditFormulaType_Click()));
    b.row({"ID_FormulaEditCopy"}, CALL("mnuFormulaEditCopy_Click", NOARG, m.formulaGridView()->mnuFormulaEditCopy_Click()));
    b.row({"ID_FormulaEditPaste"}, CALL("mnuFormulaEditPaste_Click", NOARG, m.formulaGridView()->mnuFormulaEditPaste_Click()));
    b.row({"ID_FormulasStep"}, CALL("mnuFormulasStep_Click", NOARG, m.assessment()->mnuFormulasStep_Click()));
    b.row({"ID_FormulasRatings"}, CALL("mnuFormulasRatings_Click", NOARG, m.assessment()->mnuFormulasRatings_Click()));
    // Reverts through the same function as ID_EditRevert, while the data grid has its own in
    // ID_DataEditRevert.
    b.row({"ID_FormulaEditRevert"}, CALL("mnuEditRevert_Click", NOARG, RevertingOver::mnuEditRevert_Click(m)));
    b.row({"ID_ValueEditCopy"}, CALL("mnuValuesEditCopy_Click", NOARG, m.dataGridCommands().mnuValuesEditCopy_Click()));
}

void buildView(Builder &b) {
    // Opening this menu and opening ID_EditAlterntive run the same refresh, so the alternatives or
    // children entries agree in both.
    b.heading("ID_View", [](frmMain &m, int) -> Exit {
        ToolStates::subSetAltsOrChildrenMenus(m);
        return Exit::Tail;
    });
    b.row({"ID_ViewTrashCan"}, CALL("mnuViewTrashCan_Click", NOARG, m.hierarchyCommands().mnuViewTrashCan_Click()));
    b.row({"ID_ViewExpandAll"}, CALL("mnuViewExpandAll_Click", NOARG, m.hierarchyCommands().mnuViewExpandAll_Click()));
    b.row({"ID_ViewContractAll"}, CALL("mnuViewContractAll_Click", NOARG, m.hierarchyCommands().mnuViewContractAll_Click()));
    b.row({"ID_ViewRedraw"}, CALL("mnuViewRedraw_Click", NOARG, m.hierarchyCommands().mnuViewRedraw_Click()));
    b.row({"ID_ViewAutoRedraw"},
          [](frmMain &m, int) -> Exit { return autoRedrawPair(m, "ID_ViewAutoRedraw", "ID_chkAutoRedraw"); });
    b.row({"ID_ViewAltsOrChildren"}, CALL("mnuViewAltsOrChildren_Click", NOARG, m.hierarchyCommands().mnuViewAltsOrChildren_Click()));
    b.row({"ID_ViewPriorityFills"}, CALL("mnuViewPriorityFills_Click", NOARG, m.hierarchyCommands().mnuViewPriorityFills_Click()));
    b.row({"ID_ViewPriorityFillsOff"},
          CALL("mnuViewPriorityFillsOff_click", NOARG, m.mnuViewPriorityFillsOff_click()));
    // The slashes belong to the key and are compared like any other character.
    b.row({"ID_ViewAlts/Children/InfoDocs"},
          CALL("mnuViewAltsAndInfoDocs", NOARG, m.mnuViewAltsAndInfoDocs()));
    b.row({"ID_ViewAllProsCons"}, CALL("mnuViewAllProCons", NOARG, m.mnuViewAllProCons()));
    b.row({"ID_ViewTreeview"}, CALL("subViewTreeviewPane", NOARG, m.hierarchyCommands().subViewTreeviewPane()));
    b.row({"ID_ViewClusterView"}, CALL("subViewClusterViewPane", NOARG, m.subViewClusterViewPane()));
    b.row({"ID_ViewAlternativeProCon"},
          CALL("subViewAlternativeProConPane", NOARG, m.subViewAlternativeProConPane()));
    b.row({"ID_ViewInformation"}, CALL("mnuViewInformation_Click", NOARG, m.mDocuments->mnuViewInformation_Click()));
    b.row({"ID_ViewHierarchicalView"}, CALL("frmOrgView", NOARG, HierarchyChart::openNewView(m)));
    b.family("ID_ViewThruLevel_%1", 1, 9, CALL("mnuViewThruLevel_Click", n, m.hierarchyCommands().mnuViewThruLevel_Click(n)));
    b.family("ID_ViewLocalGlobalPriorities_%1", 0, 4, CALL("mnuViewLocalGlobalPriorities_Click", n, m.hierarchyCommands().mnuViewLocalGlobalPriorities_Click(n)));
    // mIE is true only while the handler runs, and the guard sits inside reach, so a test hook
    // sees the call without the flag being touched. The distributive row below calls the same
    // handler with 1 and leaves the flag alone.
    b.row({"ID_ViewModeIdeal"}, [](frmMain &m, int) -> Exit {
        reach(m, "mnuViewMode_Click", 2, [&] {
            FlagGuard<bool> ie(m.model().mIE, true);
            m.hierarchyCommands().mnuViewMode_Click(2);
        });
        return Exit::Tail;
    });
    b.row({"ID_ViewModeDistributive"}, CALL("mnuViewMode_Click", 1, m.hierarchyCommands().mnuViewMode_Click(1)));
    b.family("ID_ViewDataTotalCost_%1", 1, 2, CALL("mnuViewDataTotalCost_Click", n, m.dataGridCommands().mnuViewDataTotalCost_Click(n)));
    b.row({"ID_DataViewDataValues"}, CALL("mnuDataViewDataValues_Click", NOARG, m.dataGridCommands().mnuDataViewDataValues_Click()));
    b.row({"ID_ViewDataHierarchy"}, CALL("mnuViewDataHierarchy_Click", NOARG, m.hierarchyCommands().mnuViewDataHierarchy_Click()));
    b.family("ID_ViewFormulaMustsChoice_%1", 1, 2, CALL("mnuViewFormulaMustsChoice_Click", n, m.assessment()->mnuViewFormulaMustsChoice_Click(n)));
    b.row({"ID_ViewMapKey"}, CALL("mnuViewMapKey_Click", NOARG, m.mMapping->mnuViewMapKey_Click()));
    b.heading("ID_ViewUserDefinedColumns", NOTHING);
    b.row({"ID_ViewUDcolumns"}, CALL("subToggleUDcolumns", NOARG, m.dataGridCommands().subToggleUDcolumns()));
    // The family's tools (one per user-defined column, and 0 and 999) pass the
    // column number in their tag; the dispatch hands it over as n.
    b.row({"ID_ViewUDCol_"}, CALL("subViewUDColumn", n, m.dataGridCommands().subViewUDColumn(n)));
    b.row({"ID_ViewLevelsAll"}, CALL("subViewAllLevels", NOARG, m.dataGridCommands().subViewAllLevels()));
    // Three families call one handler with the level as text and a mode of 0, 1 or 2. The hook
    // gets mode times ten plus the level: for level 3 it hears 3 here, 23 for details only and 13
    // with descriptions.
    b.family("ID_ViewLevel%1", 1, 9, CALL("subViewLevel", n, m.dataGridCommands().subViewLevel(QString::number(n), 0)));
    b.family("ID_%1ViewLevelDetailsOnly", 1, 9, CALL("subViewLevel", 20 + n, m.dataGridCommands().subViewLevel(QString::number(n), 2)));
    b.family("ID_%1ViewLevelWithDesc", 1, 9, CALL("subViewLevel", 10 + n, m.dataGridCommands().subViewLevel(QString::number(n), 1)));
    // Level 0 stands outside the family because it passes the word "None" and not the digit.
    b.row({"ID_ViewLevel0"}, CALL("subViewLevel", 0, m.dataGridCommands().subViewLevel(QStringLiteral("None"), 0)));
    b.family("ID_DataTotalColumnNormalizeWhat_%1", 0, 3, CALL("mnuDataTotalColumnNormalizeWhat_Click", n, m.dataGridCommands().mnuDataTotalColumnNormalizeWhat_Click(n)));
}

void buildGo(Builder &b) {
    b.row({"ID_Go_ModelView"}, CALL("mnuGoModelView_Click", NOARG, m.mnuGoModelView_Click()));
    b.row({"ID_NextUnassessed"}, CALL("mnuNextUnassessed_Click", 0, m.hierarchyCommands().mnuNextUnassessed_Click(false)));
    b.row({"ID_Go_DataGrid"}, CALL("mnuGoDataGrid_Click", NOARG, m.dataGridCommands().mnuGoDataGrid_Click()));
    b.row({"ID_GoFormulaGrid"}, CALL("mnuGoFormulaGrid_Click", NOARG, m.assessment()->mnuGoFormulaGrid_Click()));
    b.row({"ID_GoValuesGrid"}, CALL("mnuGoValuesGrid_Click", NOARG, m.assessment()->mnuGoValuesGrid_Click()));
    b.row({"ID_GoPeople"}, CALL("mnuGoPeople_Click", NOARG, m.mGroup->mnuGoPeople_Click()));
    b.row({"ID_GoPersonSwitch"}, CALL("subPersonSwitch", NOARG, m.mGroup->subPersonSwitch()));
}

void buildTools(Builder &b) {
    b.row({"ID_Options"}, CALL("mnuOptions_Click", NOARG, m.hierarchyCommands().mnuOptions_Click()));
    // The same preparation that ID_picLinktoExternalDB runs before it opens this menu itself.
    b.heading("ID_DataInterchange", CALL("subSetupMappingTools", NOARG, m.mMapping->subSetupMappingTools(true, false)));
    b.row({"ID_DataMapSelectedColumntoExternalSource",
           "ID_MappingAddChange"},
          CALL("mnuMappingAddChange_Click", NOARG, Mapping::mnuMappingAddChange_Click(m)));
    // Two keys for one command. The empty text leaves the handler without a name to go by.
    b.row({"ID_MappingDelete", "ID_MappingDel"},
          CALL("mnuMappingDelete_Click", NOARG, m.mMapping->mnuMappingDelete_Click(QString())));
    b.numbered({{1, "ID_DataImportDatafor"}, {2, "ID_DataExportDatafor"}},
               CALL("mnuDataImportExportData_Click", n, Mapping::mnuDataImportExportData_Click(m, n)));
    b.heading("ID_ResourceAllocation", NOTHING);
    b.row({"ID_ResourceAllocationUsingSolver"},
          CALL("subResourceAllocationUsingSolver", NOARG, AllocationSpreadsheet::subResourceAllocationUsingSolver(m.model(), *allocationHostOver(m))));
    b.row({"ID_subResourceAllocationWithoutExcel"},
          CALL("subResourceAllocationWithoutExcel", NOARG, Allocation::subResourceAllocationWithoutExcel(m.model(), allocationHostOver(m))));
    b.row({"ID_subResourceAllocationUsingXA"},
          CALL("subResourceAllocationUsingXA", NOARG, AllocationSpreadsheet::subResourceAllocationUsingXA(m.model(), *allocationHostOver(m))));
    // Kinds 1 to 3 differ only in the number stored in mPlotWhat. Under a test hook that number is
    // reported and the member keeps its old value.
    b.row({"ID_PlotAlternatives"}, PLOT(1));
    b.row({"ID_PlotSingleAlternative"}, PLOT(2));
    b.row({"ID_PlotCostsvsBenefits"}, PLOT(3));
}

void buildHelp(Builder &b) {
    b.row({"ID_HelpContents"}, CALL("subShowHelpContents", NOARG, modHTMLHelp::subShowHelpContents()));
    b.row({"ID_HelpQuickStartGuide"}, CALL("subShowHelpQuickStartGuide", NOARG, modHTMLHelp::subShowHelpQuickStartGuide()));
    b.row({"ID_HelpTutorial"}, CALL("subShowHelpTutorials", NOARG, modHTMLHelp::subShowHelpTutorials()));
    b.row({"ID_HelpArtofModeling"}, CALL("subShowHelpArtOfModeling", NOARG, modHTMLHelp::subShowHelpArtOfModeling()));
    b.row({"ID_HelpQvOnWeb"}, CALL("subLaunchWebPage", 0, modHTMLHelp::subLaunchWebPage(&m, QString(), QString())));
    // The same function as the row above, with a word for the page; the hook tells the two apart
    // by 0 and 1.
    b.row({"ID_UpdateOnWeb"}, CALL("subLaunchWebPage", 1, modHTMLHelp::subLaunchWebPage(&m, QStringLiteral("BETA7"), QString())));
    b.row({"ID_HelpCheckForUpdate"}, CALL("subCheckForUpdate", NOARG, modHTMLHelp::subCheckForUpdate()));
    b.row({"ID_HelpSamplesHtml"}, CALL("mnuHelpSamplesHtml_Click", NOARG, m.mnuHelpSamplesHtml_Click()));
    b.row({"ID_HelpSampleModels"}, CALL("mnuFileOpen_Click", 5, FileCommandsOver::mnuFileOpen_Click(m, 5)));
    b.row({"ID_HelpAbout"}, CALL("subShowAbout", NOARG, modHTMLHelp::subShowAbout()));
}

void buildPopups(Builder &b) {
    // All five answers go to the handler, the cancel as number 5, so it also learns when the user
    // backed out.
    b.numbered({{1, "ID_CopyPlex/NodehereasChild"},
                {2, "ID_MovePlex/NodehereasChild"},
                {3, "ID_MovePlex/NodehereasNextSibling"},
                {4, "ID_CopyAllDescendants"},
                {5, "ID_RightClickDragDropInTVCancel"}},
               CALL("subTreeviewDragDropChoice", n, m.hierarchyCommands().subTreeviewDragDropChoice(n)));
    // The other model's drop handler reads the answer once its popup has closed.
    b.row({"ID_CopyPlexBelowSelectedNode"},
          [](frmMain &, int) -> Exit { frmMain::gDragDropBetweenModelsChoice = QStringLiteral("COPY"); return Exit::Tail; });
    // The answer is a static member, so it can be read through another main window than the one
    // clicked. These rows do not go through reach, so the answer is set even while a test hook is
    // in place.
    b.row({"ID_ReplaceSelectedNodeWithPlex"},
          [](frmMain &, int) -> Exit { frmMain::gDragDropBetweenModelsChoice = QStringLiteral("REPLACE"); return Exit::Tail; });
    b.row({"ID_CancelDragDropBetweenModels"},
          [](frmMain &, int) -> Exit { frmMain::gDragDropBetweenModelsChoice = QStringLiteral("CANCEL"); return Exit::Tail; });
    // The data grid's drop popup: the code that opened it treats mAbort as the cancel.
    b.row({"ID_DataMovehere"}, NOTHING);
    // The two answers of this popup differ only in mAbort: the move leaves it as it was, the
    // cancel sets it to -1. The code that opens the popup therefore depends on the value it had
    // beforehand.
    b.row({"ID_DataMoveCancel"}, [](frmMain &m, int) -> Exit {
        m.model().mAbort = -1;
        return Exit::Tail;
    });
}

void buildDebug(Builder &b) {
    // Test commands: the menu is not shown to users.
    b.row({"ID_Test"}, CALL("mnuTest_Click", NOARG, m.hierarchyCommands().mnuTest_Click()));
    b.row({"ID_TestTraversePostOrder"}, CALL("mnuTestTraversePostOrder_Click", NOARG, m.hierarchyCommands().mnuTestTraversePostOrder_Click()));
    b.row({"ID_TestTraverseByLevel"}, CALL("mnuTestTraverseByLevel_Click", NOARG, m.hierarchyCommands().mnuTestTraverseByLevel_Click()));
    b.row({"ID_DebugTmpDataToValues"}, CALL("mnuDebugTmpDataToValues_Click", NOARG, m.dataGridCommands().mnuDebugTmpDataToValues_Click()));
    b.row({"ID_DebugSynDetailPrep"},
          CALL("mnuDebugSynDetailPrep_Click", NOARG, m.mSynthesis->mnuDebugSynDetailPrep_Click()));
    b.row({"ID_TmpNewFrmMain"}, CALL("mnuTmpNewFrmMain_Click", NOARG, m.mnuTmpNewFrmMain_Click()));
    // These keys are in the table but have no work of their own. They report themselves through
    // mCommandKey, which must hold the clicked key by then, and the user gets the message whatever
    // kind of tool it is.
    b.row({"ID_ToExel", "ID_CollectionOfCollections"},
          CALL("subCommandNotImplemented", NOARG, m.subCommandNotImplemented(m.mCommandKey)));
}

#undef CALL
#undef NOTHING
#undef FACILITATOR

// The table is built on the first call and never changed afterwards. The language lets the
// initialisation of a local static run just once, even if two threads arrive together. This is
// what keeps references and pointers into the table valid for the rest of the program.
const Table &table() {
    static const Table t = [] {
        Table t;
        // The order of the calls sets the order of the entries, and so the order of
        // fcnCommandKeys. Lookup does not depend on it, since keys are unique.
        Builder b(t);
        buildPictures(b);
        buildFile(b);
        buildEdit(b);
        buildAssessment(b);
        buildData(b);
        buildFormulas(b);
        buildView(b);
        buildGo(b);
        buildTools(b);
        buildHelp(b);
        buildPopups(b);
        buildDebug(b);
        // The inner table may be moved on return; entries refer to rows and keys to entries by
        // index, not by pointer, so the links survive that.
        return t;
    }();
    return t;
}

QString withoutAccessKeys(QString text) {
    // A doubled ampersand stands for a real one and is parked as a control character while the
    // single ones are removed. "Copy && &Paste" becomes "Copy & Paste"; without the detour the
    // real ampersand would be lost as well.
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// A caption as the user reads it: no access keys, no leading dots ("... Increasing").
QString readable(const QString &caption) {
    // Blanks go first, so that dots after leading blanks are found, and again at the end, for the
    // blank the dots leave behind: " ... &Increasing" ends as "Increasing". A caption of dots
    // alone becomes empty.
    QString text = withoutAccessKeys(caption).trimmed();
    while (text.startsWith(QLatin1Char('.'))) text.remove(0, 1);
    return text.trimmed();
}

// A menu captioned with its own key's name and no access key
// ("DataCellCopyPaste" for ID_DataCellCopyPaste) is a context menu the user
// never sees by name.
bool internalName(const QString &key, const QString &caption) {
    // The comparison uses the raw caption and the key without its first three characters. A single
    // ampersand in the caption is enough to make it a name meant for the user.
    return key.startsWith(QLatin1String("ID_")) && !caption.contains(QLatin1Char('&')) && caption == key.mid(3);
}

} // namespace

namespace CommandTable {

// The reference points into the static table and stays valid; the entries come in the order in
// which they were added.
const std::vector<Entry> &entries() { return table().entries; }

// Returns null for an unknown key, and the caller has to test for it. A pointer that is returned
// may be kept, because the table no longer grows.
const Entry *find(const QString &key) {
    const Table &t = table();
    const auto it = t.byKey.constFind(key);
    return it == t.byKey.constEnd() ? nullptr : &t.entries[*it];
}

} // namespace CommandTable

// ============================================================================
// ---- command dispatch and table: the entries ----
// ============================================================================

frmMain::CommandExit frmMain::fcnRunCommand(const QString &key, int udColumn) {
    // The key leads to its entry, the entry to its row, and the row runs with this window and a
    // number. The exit value of the row goes back to the caller unchanged, which decides what
    // follows the command.
    const CommandTable::Entry *e = CommandTable::find(key);
    if (!e) {
        // A button of the layout without a command says so; menus, separators
        // and the combo have nothing to say.
        const ToolLayout::ToolDef *d = ToolLayout::find(key);
        // The layout is asked only for keys the table does not know. A key that the layout does
        // not know either gives null and passes without a message.
        if (d && (d->kind == ToolKind::Button || d->kind == ToolKind::StateButton))
            reach(*this, "subCommandNotImplemented", NOARG, [&] { subCommandNotImplemented(mCommandKey); });
        // An unknown key ends like a command that ran, so the caller's closing steps still follow.
        return CommandExit::Tail;
    }
    // Only this one key takes its number from the caller. With udColumn at 3 it passes 3, while
    // ID_FileMRU_2 passes its own 2 whatever udColumn holds.
    const int n = key == QLatin1String("ID_ViewUDCol_") ? udColumn : e->n;
    // Nothing of this window is used after the handler returns, which matters because the exit
    // command may have destroyed it.
    return table().runs[e->row](*this, n);
}

// Families appear member by member, so ID_FileMRU_ gives six keys, but the user-defined columns
// are listed as the single key ID_ViewUDCol_.
QStringList frmMain::fcnCommandKeys() {
    QStringList keys;
    for (const CommandTable::Entry &e : CommandTable::entries()) keys << e.key;
    return keys;
}

// The short form reports the command now in mCommandKey; the other overload takes a key from the
// caller.
void frmMain::subCommandNotImplemented() { subCommandNotImplemented(mCommandKey); }

QString frmMain::fcnCommandName(const QString &key) const {
    QString name;
    // name is assigned only when a branch has its full result, so a lookup that ends early leaves
    // it empty, and empty means that there is no name to show.
    Guards::Quietly("fcnCommandName", [&] {
        // Without a live tool the text comes from the static layout, the tooltip before the
        // caption. A key that is unknown there too gives an empty name.
        if (!tlbMain || key.isEmpty() || !tlbMain->ToolExists(key)) {
            if (const ToolLayout::ToolDef *d = ToolLayout::find(key))
                name = readable(QString::fromUtf8(d->tooltip ? d->tooltip : d->caption));
            return;
        }
        const Tool tool = tlbMain->Tools(key);
        // A tool may stand in several places. Only the first one is used, so the name gives one
        // path even if the command is in two menus.
        const QList<ToolEntry> places = tool.Entries();
        // A picture button, or a tool that stands nowhere, goes by its tooltip.
        if (places.isEmpty() || places.first().Band().IsButtonBar()) {
            // The caption stands in when the tooltip is empty.
            name = readable(tool.ToolTipText().isEmpty() ? tool.Caption() : tool.ToolTipText());
            return;
        }
        // A menu entry: the captions shown now, from the menu bar down.
        QStringList path{readable(places.first().Caption())};
        // Climbs from the entry to the menu bar and puts each menu in front. An entry "&Copy" in a
        // menu "&Edit" on the bar starts as "Copy", gets "Edit" prepended, then the band is the
        // menu bar and the loop ends with "Edit > Copy".
        ToolBand band = places.first().Band();
        // The limit of 16 steps ends the climb even if menus were to contain each other in a
        // circle.
        for (int depth = 0; depth < 16 && !band.IsMenuBar() && !band.IsButtonBar(); ++depth) {
            const Tool menu = band.MenuTool();
            const QList<ToolEntry> menuPlaces = menu.Entries();
            // The caption at the menu's place is preferred, since it is the one shown there; a
            // menu that stands nowhere has just its own.
            const QString caption = menuPlaces.isEmpty() ? menu.Caption() : menuPlaces.first().Caption();
            // The test comes before the caption is added, so the path of a context menu's entry
            // begins below that internal name.
            if (internalName(menu.Key(), caption)) break;
            path.prepend(readable(caption));
            // A menu without a place has no band above it. Its caption is already in the path, so
            // the climb ends here.
            if (menuPlaces.isEmpty()) break;
            band = menuPlaces.first().Band();
        }
        // Captions that came out empty are dropped first, otherwise the joined name would show
        // separators with nothing between them.
        path.removeAll(QString());
        name = path.join(QStringLiteral(" > "));
    });
    // A caption or tooltip may be just the key itself; the name is then emptied and the caller
    // uses its general wording.
    if (name.startsWith(QLatin1String("ID_"))) name.clear();   // a key is no name for the user
    return name;
}

void frmMain::subCommandNotImplemented(const QString &key) {
    // The command did nothing, so a check mark that the click moved goes back.
    Guards::Quietly("subCommandNotImplemented", [&] {
        // The undo comes before the message box, so the check mark is already back in place while
        // the user reads the message.
        if (tlbMain && !key.isEmpty()) tlbMain->UndoClickState(key);
    });
    // The name can be empty, for an empty key or one without a readable caption. The message then
    // begins with "This command"; otherwise the name is put in quotation marks.
    const QString command = fcnCommandName(key);
    const QString name = command.isEmpty() ? QStringLiteral("This command") : QStringLiteral("\"%1\"").arg(command);
    Prompt::MsgBox(name + QStringLiteral(" is not available in this version of Quorvane."), Prompt::vbInformation,
                   QString(), this);
}

void frmMain::mnuTmpNewFrmMain_Click() {
    Prompt::MsgBox(QStringLiteral("stop"), Prompt::vbOKOnly, QString(), this);
    // A further main window that no session owns: it receives no model.
    auto *w = new frmMain();
    // Nothing keeps the pointer once this method ends, so the window has to delete itself: with
    // this attribute Qt does so when it is closed. Without it a closed window would stay in
    // memory.
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    w->show();
}
