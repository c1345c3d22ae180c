// Commands that change how the hierarchy tree is shown: expanding and
// collapsing, through a level, the redraw to the selected node's path, the
// tree-view pane of the model view, the tree beside the data grid, the trash
// can and options windows, the tree's edit popup, the answer of the popup
// of a right-button drag and drop; and the commands that move the selection:
// to the next unassessed node and to the next node whose name holds a text,
// each wrapping around to the goal once.
#include "mainwindow/frmMain.h"
#include "hierarchy/HierarchyCommands.h"

#include "common/Guards.h"
#include "common/LongInputBox.h"
#include "mainwindow/frmOptions.h"
#include "engine/EngineSupport.h"
#include "hierarchy/TreeSupport.h"
#include "hierarchy/LoadTreeControl.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QPalette>
#include <QSplitter>
#include <QToolButton>
#include <cmath>
#include "hierarchy/ModelNodes.h"

using namespace TreeSupport;

namespace {

// A node's depth from the tree's parent links: the goal 1, its children 2. A
// caption holding the path separator does not make a node deeper.
int depthOf(const TreeNode &node) {
    // The node itself is counted, so a null node gives 0 and a grandchild of the goal gives 3.
    // mnuViewThruLevel_Click compares this number with the level asked for.
    int depth = 0;
    for (TreeNode n = node; !n.isNull(); n = n.Parent()) ++depth;
    return depth;
}

// Shows a button as pressed for 3 and released for other values, and keeps the value as a property
// on the widget. A checkable button holds the state as its checked state; others are only drawn
// down. A null widget is ignored.
void setAppearance(QWidget *w, int appearance) {
    if (!w) return;
    w->setProperty("Appearance", appearance);
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        if (b->isCheckable())
            b->setChecked(appearance == 3);
        else
            b->setDown(appearance == 3);
    }
}

} // namespace

// Folds the whole tree, then opens the chosen node and its ancestors, so that one path stays open.
// Works on whichever tree mtv points to, and does nothing without a model file name or a tree.
void frmMain::subRedraw() {
    if (mAppFilename.isEmpty() || !mtv) return;
    TreeControl *tv = mtv;
    TreeNode chosen;
    // An empty tree leaves chosen null; the folding is then skipped and only the focus step runs.
    Guards::Quietly("subRedraw", [&] {
        chosen = tv->SelectedItem();
        if (chosen.isNull()) chosen = firstNode(tv);
    });
    if (!chosen.isNull()) {
        // isHidden reads the tree's own flag, not whether it is on screen now. With isVisible, a
        // tree inside a hidden pane would count as hidden and stay so after the last setVisible.
        const bool visible = !tv->isHidden();
        tv->setVisible(false);
        const int count = tv->NodeCount();
        for (int i = 1; i <= count; ++i) tv->Nodes(i).setExpanded(false);
        chosen.setExpanded(true);
        // The climb ends at the node with index 1, and the selection is set again only there. A
        // chain that ends at another root is opened but leaves the selection alone.
        for (TreeNode n = chosen; !n.isNull(); n = n.Parent()) {
            n.setExpanded(true);
            if (n.Index() == 1) {
                tv->setSelectedItem(chosen);
                break;
            }
        }
        tv->setVisible(visible);
    }
    Guards::Quietly("subRedraw", [&] { focusTree(tv, false); });
}

void frmMain::mnuViewRedraw_Click() { subRedraw(); }

void frmMain::mnuChkRedraw_Click() {
    subRedraw();
    Guards::Quietly("mnuChkRedraw_Click", [&] { focusTree(mtv); });
}

void frmMain::mnuViewExpandAll_Click() {
    if (!mtv) return;
    TreeControl *tv = mtv;
    const bool visible = !tv->isHidden();
    tv->setVisible(false);
    const int count = tv->NodeCount();
    for (int i = 1; i <= count; ++i) tv->Nodes(i).setExpanded(true);
    tv->setVisible(visible);
    // Opening every branch pushes rows down, so the selected node is scrolled back into view.
    TreeNode sel = selectedNode(tv);
    if (!sel.isNull()) sel.EnsureVisible();
    Guards::Quietly("mnuViewExpandAll_Click", [&] { focusTree(tv); });
}

// The goal is folded too, so only the top row remains in view.
void frmMain::mnuViewContractAll_Click() {
    if (!mtv) return;
    const int count = mtv->NodeCount();
    for (int i = 1; i <= count; ++i) mtv->Nodes(i).setExpanded(false);
    Guards::Quietly("mnuViewContractAll_Click", [&] { focusTree(mtv); });
}

// Opens the nodes down to the given depth and folds the deeper ones, after turning automatic
// redraw off if both of its tools are on. With either tool off, neither is touched and no notice
// appears.
void frmMain::mnuViewThruLevel_Click(int level) {
    if (!mtv) return;
    const QString chk = QStringLiteral("ID_chkAutoRedraw"), view = QStringLiteral("ID_ViewAutoRedraw");
    if (toolState(*this, chk) == 1 && toolState(*this, view) == 1) {
        Prompt::MsgBox(QStringLiteral("Auto Redraw is being turned off.  You can turn it back on using the View menu."),
                       Prompt::vbInformation, QString(), this);
        // The flag is down while the code itself sets the two tools, which marks these changes as
        // not the user's. It must go up again afterwards.
        mStateWasChangedByUser = false;
        setToolState(*this, chk, 0);
        setToolState(*this, view, 0);
        mStateWasChangedByUser = true;
    }
    TreeControl *tv = mtv;
    const bool visible = !tv->isHidden();
    tv->setVisible(false);
    const int count = tv->NodeCount();
    for (int i = 1; i <= count; ++i) {
        TreeNode n = tv->Nodes(i);
        // An open node shows its children, so the rows reach one depth further than level: with
        // level 2 the goal and its children are open and the grandchildren are visible but folded.
        // Level 0 folds everything.
        n.setExpanded(depthOf(n) <= level);
    }
    tv->setVisible(visible);
    TreeNode sel = selectedNode(tv);
    if (!sel.isNull()) sel.EnsureVisible();
    Guards::Quietly("mnuViewThruLevel_Click", [&] { focusTree(tv); });
}

// Brings the tree forward in the model view: divides the splitter, hides the cluster and pro/con
// holders, sets the tools and buttons to match, then refreshes the tree. Missing widgets are
// skipped one by one.
void frmMain::subViewTreeviewPane() {
    mTVmode = 0;
    Guards::Quietly("subViewTreeviewPane", [&] {
        QSplitter *all = vsELTreeviewTabAll;
        if (!all || all->count() < 2) return;
        // The remembered right width is in twips, the splitter's in pixels. A remembered width
        // that would fill the container is replaced by half of it: at 15 twips per pixel, 600
        // pixels are 9000 twips, so a remembered 12000 becomes 4500 and each side gets 300 pixels.
        const int containerTwips = int(Twips::fromPixelsX(all->width()));
        if (containerTwips <= mTVWidthRightTab) mTVWidthRightTab = int(std::lround(containerTwips / 2.0));
        const int rightPx = Twips::toPixelsX(mTVWidthRightTab);
        all->setSizes({std::max(0, all->width() - rightPx), rightPx});
    });
    if (vsELTVholder) vsELTVholder->show();
    if (vsElClusterHolder) vsElClusterHolder->hide();
    if (vsElAltProConHolder) vsElAltProConHolder->hide();
    setToolState(*this, QStringLiteral("ID_ViewTreeview"), 1);
    // The three pane buttons act as one choice, so the other two are released when this one is
    // pressed.
    setAppearance(vsElButtonTreeViewPane, 3);
    setAppearance(vsElButtonClusterViewPane, 2);
    setAppearance(vsElButtonProConPane, 2);
    for (const char *key : {"ID_NextUnassessed", "ID_ViewAltsOrChildren", "ID_EditInsertChild", "ID_EditIsertSibling",
                            "ID_EditPasteChildrenFromClipboard", "ID_EditDeleteNode", "ID_EditPlexToTrashCan",
                            "ID_EditItem"})
        setToolShown(*this, QString::fromLatin1(key), true, true);
    setToolVisible(*this, QStringLiteral("ID_PicFontUp"), true);
    setToolVisible(*this, QStringLiteral("ID_PicFontDown"), true);
    if (tlbMain) {
        tlbMain->BeginUpdate();
        tlbMain->EndUpdate();
    }
    Guards::Quietly("subViewTreeviewPane", [&] {
        if (flxAlts) flxAlts->setForeColorSel(QApplication::palette().color(QPalette::WindowText));
    });
    // The tree is made visible before focus is asked for, because a hidden widget cannot hold the
    // keyboard focus.
    if (mtv) {
        mtv->setVisible(true);
        subTVrefresh();
        Guards::Quietly("subViewTreeviewPane", [&] { focusTree(mtv, false); });
    }
}

// Shows or hides the tree beside the data grid according to its tool's state. Showing it makes TV2
// the current tree; hiding it closes the pane and disables the view tools but leaves mtv as it is.
void frmMain::mnuViewDataHierarchy_Click() {
    mStateWasChangedByUser = false;
    const bool on = toolState(*this, QStringLiteral("ID_ViewDataHierarchy")) == 1;
    QWidget *left = vsElDataBottomLeft;
    QWidget *bottom = vsElDataTabBottom;
    QWidget *container = vsELFormContainer;
    const char *const tools[] = {"ID_ViewExpandAll", "ID_ViewContractAll", "ID_ViewThruLevel", "ID_ViewRedraw",
                                 "ID_ViewAutoRedraw"};
    // Gives the left pane px and one neighbour the rest, so the sum stays the same: with two panes
    // totalling 1000, px 180 leaves 820. Outside a splitter the width is fixed instead. Zero also
    // hides the pane.
    auto setLeftWidth = [&](int px) {
        if (!left) return;
        if (auto *split = qobject_cast<QSplitter *>(left->parentWidget())) {
            QList<int> sizes = split->sizes();
            const int i = split->indexOf(left);
            if (i >= 0 && sizes.size() > 1) {
                int total = 0;
                for (int s : sizes) total += s;
                sizes[i] = px;
                const int other = i == 0 ? 1 : 0;
                sizes[other] = std::max(0, total - px);
                split->setSizes(sizes);
            }
        } else {
            left->setFixedWidth(px);
        }
        left->setVisible(px > 0);
    };
    auto colour = [&](const QColor &c) {
        if (!bottom) return;
        QPalette pal = bottom->palette();
        pal.setColor(QPalette::Window, c);
        bottom->setPalette(pal);
        // A child widget does not normally paint its palette's window colour, so without this the
        // new colour might not show.
        bottom->setAutoFillBackground(true);
    };
    if (on) {
        // Only an empty second tree is filled here; one that already has nodes keeps them.
        if (TV2 && TV1 && TV2->NodeCount() == 0) subCopyTv(TV1, TV2);
        if (TV2) {
            // subRedraw works on mtv, so the switch has to come first.
            mtv = TV2;
            subRedraw();
        }
        const int total = container ? container->width() : this->width();
        setLeftWidth(int(std::lround(total * 0.18)));
        colour(QColor(0xFF, 0xFF, 0xC0));
        for (const char *t : tools) setToolShown(*this, QString::fromLatin1(t), true, true);
    } else {
        setLeftWidth(0);
        colour(QColor(0xFF, 0xFF, 0xFF));
        for (const char *t : tools) {
            const QString key = QString::fromLatin1(t);
            if (toolExists(*this, key)) tlbMain->Tools(key).setEnabled(false);
        }
    }
    mStateWasChangedByUser = true;
}

void frmMain::mnuViewTrashCan_Click() {
    if (!mFrmTC) return;
    // show alone would leave a minimized window minimized.
    if (mFrmTC->isMinimized()) mFrmTC->showNormal();
    mFrmTC->show();
    mFrmTC->raise();
    mFrmTC->activateWindow();   // so that Esc reaches it at once
}

void frmMain::mnuOptions_Click() {
    mCalledOptionsFromTab = qint16(Tab1 ? Tab1->CurrTab() : 0);
    frmOptions::subShowOptions(this);
}

void frmMain::subShowTreeviewPopup() {
    mButton = 0;
    setToolShown(*this, QStringLiteral("ID_EditAssessmentPairwise"), false, false);
    try {
        // A missing toolbar is thrown so that it ends in the same message as a failure inside
        // PopupMenu. The catch takes every exception, so none reaches the caller.
        if (!tlbMain) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("no toolbar"));
        tlbMain->PopupMenu(QStringLiteral("ID_TvEdit"), QCursor::pos());
    } catch (...) {
        Prompt::MsgBox(QStringLiteral("Can not display a popup menu if form is disabled "), Prompt::vbExclamation,
                       QString(), this);
    }
}

// Turns the popup's answer into drag flags: 1 copies, 3 moves below, 4 copies without the root,
// and 5 gives up the drop. Another answer, such as 2, raises no flag. The cursor is restored
// first, so giving up restores it as well.
void frmMain::subTreeviewDragDropChoice(int answer) {
    QApplication::restoreOverrideCursor();
    switch (answer) {
    case 1:
        mDragCopy = true;
        break;
    case 3:
        mDragMoveBelow = true;
        break;
    case 4:
        mDragCopy = true;
        mDragCopyWithoutRoot = true;
        break;
    case 5:
        return;
    default:
        break;
    }
    // The drop handling carries out the drop it remembered with the operation the flags select.
    TV_DragDrop(1, mtv, 0, 0);
}

// Rebuilds target as a copy of source with the same keys, captions, images, open branches, font
// and selection. A null tree or an empty source returns before target is cleared.
void frmMain::subCopyTv(TreeControl *source, TreeControl *target) {
    if (!source || !target || source->NodeCount() == 0) return;
    target->Nodes().Clear();
    if (target->ImageCount() == 0) subSetTreeImageList(hierarchyCommands().mTreeImagesLarge);
    const bool visible = !target->isHidden();
    target->setVisible(false);
    KeyedCollection<TreeNode> nodes;
    int levels = 0, level = 0;
    // Only nodes without a parent start a traversal; their descendants are collected by it. The
    // list must hold parents before children, because each copy is added under its parent's key in
    // target.
    for (int i = 1; i <= source->NodeCount(); ++i) {
        const TreeNode root = source->Nodes(i);
        if (!root.Parent().isNull()) continue;
        Nodes::Traverse(*this, root, levels, &nodes, nullptr, false, level);
    }
    for (const TreeNode &n : nodes) {
        const TreeNode parent = n.Parent();
        TreeNode copy = LoadTree::AddNode(*target, parent.isNull() ? QString() : parent.Key(), n.Key(), n.Text());
        copy.setImage(n.Image());
    }
    // Branches are opened in a second pass, when every node already has its children. The lookup
    // works because both trees share their keys.
    for (const TreeNode &n : nodes) target->Nodes(n.Key()).setExpanded(n.Expanded());
    target->setFont(source->font());
    const TreeNode sel = source->SelectedItem();
    if (!sel.isNull() && target->Nodes().Exists(sel.Key())) target->setSelectedItem(target->Nodes(sel.Key()));
    // A target that was not on show stays hidden until its pane shows it.
    target->setVisible(visible);
    mcLLcritWhileInFlxData = KeyedCollection<QString>();
    mTVchanged = false;
}

// Returns true when the selection moved to an unassessed node and false when none was left. It
// tries from the selection onwards, then the goal itself, then from the goal onwards.
bool frmMain::mnuNextUnassessed_Click(bool quiet) {
    const TreeNode oldNode = mtv->SelectedItem();
    const TreeNode goal = firstNode(mtv);
    TreeNode x;
    Nodes::subFindNextUnassessedNode(*this, x);

    // The common ending for a failed search. quiet suppresses only the message; the priority
    // fills, the refresh and the focus still happen.
    auto finish = [&] {
        if (!quiet) Prompt::MsgBox(QStringLiteral("No more unassessed nodes"), Prompt::vbOKOnly, QString(), this);
        setToolState(*this, QStringLiteral("ID_ViewPriorityFills"), 1);
        subTVrefresh();
        Guards::Quietly("mnuNextUnassessed_Click", [&] { focusTree(mtv, false); });
        return false;
    };

    if (!x.isNull()) {
        updatePriorityTxts(x);
    } else {
        // A search begun at the goal has nothing to wrap around to, so it ends here. The goal is
        // recognised by its caption.
        if (oldNode.isNull() || oldNode.Text() == goal.Text()) return finish();
        if (!mcNodeinfo.Item(goal.Key()).Assessed) {
            x = goal;
        } else {
            // The search takes its start from the selection, so the goal is selected for the
            // second try and the old node is put back if that fails too.
            mtv->setSelectedItem(goal);
            Nodes::subFindNextUnassessedNode(*this, x);
            if (x.isNull()) {
                mtv->setSelectedItem(oldNode);
                return finish();
            }
        }
    }
    mtv->setSelectedItem(x);
    Guards::Quietly("mnuNextUnassessed_Click", [&] { focusTree(mtv); });
    loadDocument(mtv->SelectedItem().Key());
    return true;
}

void frmMain::mnuEditFind_Click() {
    const TreeNode start = selectedNode(mtv);
    const TreeNode goal = firstNode(mtv);
    if (goal.isNull()) return;
    frmLongInputBox::HelpContextID() = 176;
    const QString answer = Globals::fcnLongInputBox(QStringLiteral("Find:"), QStringLiteral("Find"), mLastTreeFindText, 0, false);
    // A lone escape character is the box's sign for cancel, and the remembered text then stays. An
    // empty answer is not a cancel: it is remembered and searched for.
    if (answer == QString(QChar(27))) return;
    mLastTreeFindText = answer;

    TreeNode found;
    Nodes::subFindNextNodeWithText(*this, found, answer);
    if (found.isNull()) {
        if (!start.isNull() && start.Text() == goal.Text()) {
            Prompt::MsgBox(QStringLiteral("None found"), Prompt::vbOKOnly, QString(), this);
            return;
        }
        // The goal is tested by itself before the search that starts from it. If it matches, the
        // second search is not needed.
        if (fcnNodeNameHolds(goal.Key(), answer)) {
            found = goal;
        } else {
            // The selection moves only to give the second search its start, and goes back to start
            // when nothing is found. The wrapped search can end on the starting node itself when
            // that is the only match.
            mtv->setSelectedItem(goal);
            Nodes::subFindNextNodeWithText(*this, found, answer);
            if (found.isNull()) {
                mtv->setSelectedItem(start);
                Prompt::MsgBox(QStringLiteral("No more matches."), Prompt::vbOKOnly, QString(), this);
                return;
            }
        }
    }
    mtv->setSelectedItem(found);
    // The heading line and the priorities list show the node found, not the one left.
    Guards::Quietly("mnuEditFind_Click list", [&] { updatePriorityTxts(found); });
    loadDocument(found.Key());
    // Focus returns to the tree last, since the input box had taken it.
    Guards::Quietly("mnuEditFind_Click", [&] { focusTree(mtv); });
}
