// Commands that change how the hierarchy tree is shown: expanding and
// collapsing, through a level, the redraw to the selected node's path, the
// tree-view pane of the model view, the tree beside the data grid, the trash
// can and options windows, the tree's edit popup, the answer of the popup
// of a right-button drag and drop; and the commands that move the selection:
// to the next unassessed node and to the next node whose name holds a text,
// each wrapping around to the goal once.
#include "hierarchy/HierarchyCommands.h"

#include "hierarchy/HierarchyHost.h"
#include "model/ModelContext.h"

#include "common/Guards.h"
#include "common/LongInputBox.h"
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
    // A null node gives 0, because the loop body never runs for it.
    int depth = 0;
    for (TreeNode n = node; !n.isNull(); n = n.Parent()) ++depth;
    return depth;
}

// The value is kept as a property on the widget, and a button also shows it: 3 means pressed,
// anything else released. A checkable button holds that in its checked state; a plain one has to
// be held down instead. A null widget is ignored, so callers can pass panes that may not exist.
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

// Closes the whole tree, then climbs from the chosen node to its top and opens each node on the
// way, so only that path and its direct branches stay open. Without a file name or a current tree
// it does nothing.
void HierarchyCommands::subRedraw() {
    if (m.mAppFilename.isEmpty() || !mtv) return;
    TreeControl *tv = mtv;
    TreeNode chosen;
    Guards::Quietly("subRedraw", [&] {
        // With nothing selected, the path shown is that of the first node. If even that fails,
        // chosen stays null and the tree keeps its shape.
        chosen = tv->SelectedItem();
        if (chosen.isNull()) chosen = firstNode(tv);
    });
    if (!chosen.isNull()) {
        // The tree is hidden while its nodes change and then gets its former state back rather
        // than plain true, so a tree whose pane is not on show does not appear through a redraw.
        const bool visible = !tv->isHidden();
        tv->setVisible(false);
        const int count = tv->NodeCount();
        for (int i = 1; i <= count; ++i) tv->Nodes(i).setExpanded(false);
        chosen.setExpanded(true);
        for (TreeNode n = chosen; !n.isNull(); n = n.Parent()) {
            n.setExpanded(true);
            // The chosen node is selected again only when the climb arrives at the node with index
            // 1. A chain that ends at another top node leaves the selection alone.
            if (n.Index() == 1) {
                tv->setSelectedItem(chosen);
                break;
            }
        }
        tv->setVisible(visible);
    }
    Guards::Quietly("subRedraw", [&] { focusTree(tv, false); });
}

void HierarchyCommands::mnuViewRedraw_Click() { subRedraw(); }

void HierarchyCommands::mnuChkRedraw_Click() {
    subRedraw();
    Guards::Quietly("mnuChkRedraw_Click", [&] { focusTree(mtv); });
}

void HierarchyCommands::mnuViewExpandAll_Click() {
    if (!mtv) return;
    TreeControl *tv = mtv;
    const bool visible = !tv->isHidden();
    tv->setVisible(false);
    const int count = tv->NodeCount();
    for (int i = 1; i <= count; ++i) tv->Nodes(i).setExpanded(true);
    tv->setVisible(visible);
    // Opening every branch pushes nodes apart, so the selected one is scrolled back into view,
    // after the tree has its visibility back.
    TreeNode sel = selectedNode(tv);
    if (!sel.isNull()) sel.EnsureVisible();
    Guards::Quietly("mnuViewExpandAll_Click", [&] { focusTree(tv); });
}

// Every node is closed, the goal included, and no path is opened again. That is the difference
// from subRedraw, which keeps the way to the selected node open.
void HierarchyCommands::mnuViewContractAll_Click() {
    if (!mtv) return;
    const int count = mtv->NodeCount();
    for (int i = 1; i <= count; ++i) mtv->Nodes(i).setExpanded(false);
    Guards::Quietly("mnuViewContractAll_Click", [&] { focusTree(mtv); });
}

// A node is open when its depth is at most the level, so the deepest nodes on show lie one step
// below it. With level 2 the goal (depth 1) and its children (depth 2) are open, the grandchildren
// (depth 3) are visible, and those are closed themselves.
void HierarchyCommands::mnuViewThruLevel_Click(int level) {
    if (!mtv) return;
    const QString chk = QStringLiteral("ID_chkAutoRedraw"), view = QStringLiteral("ID_ViewAutoRedraw");
    // Auto redraw counts as on only when both tools are set. Left on, the next node click could
    // call subRedraw and collapse the levels opened here.
    if (w.toolState(chk) == 1 && w.toolState(view) == 1) {
        Prompt::MsgBox(QStringLiteral("Auto Redraw is being turned off.  You can turn it back on using the View menu."),
                       Prompt::vbInformation, QString(), w.promptParent());
        // The flag is down while the program itself sets the two tools, which marks the change as
        // not the user's. It must go up again once both are set.
        m.mStateWasChangedByUser = false;
        w.setToolState(chk, 0);
        w.setToolState(view, 0);
        m.mStateWasChangedByUser = true;
    }
    TreeControl *tv = mtv;
    const bool visible = !tv->isHidden();
    tv->setVisible(false);
    const int count = tv->NodeCount();
    for (int i = 1; i <= count; ++i) {
        TreeNode n = tv->Nodes(i);
        n.setExpanded(depthOf(n) <= level);
    }
    tv->setVisible(visible);
    TreeNode sel = selectedNode(tv);
    if (!sel.isNull()) sel.EnsureVisible();
    Guards::Quietly("mnuViewThruLevel_Click", [&] { focusTree(tv); });
}

void HierarchyCommands::subViewTreeviewPane() {
    w.setTVmode(0);
    Guards::Quietly("subViewTreeviewPane", [&] {
        QSplitter *all = w.vsELTreeviewTabAll();
        if (!all || all->count() < 2) return;
        // Widths are remembered in twips but the splitter works in pixels, hence the conversion
        // both ways. A remembered right width that would fill the whole container is replaced by
        // half of it: with a container of 6000 and a remembered 7000, the right side gets 3000.
        // The left side takes what remains, never below 0.
        const int containerTwips = int(Twips::fromPixelsX(all->width()));
        if (containerTwips <= w.mTVWidthRightTab()) w.setTVWidthRightTab(int(std::lround(containerTwips / 2.0)));
        const int rightPx = Twips::toPixelsX(w.mTVWidthRightTab());
        all->setSizes({std::max(0, all->width() - rightPx), rightPx});
    });
    if (w.vsELTVholder()) w.vsELTVholder()->show();
    if (w.vsElClusterHolder()) w.vsElClusterHolder()->hide();
    if (w.vsElAltProConHolder()) w.vsElAltProConHolder()->hide();
    w.setToolState(QStringLiteral("ID_ViewTreeview"), 1);
    // The three pane buttons act as one choice: 3 presses the tree view's button and 2 releases
    // the other two, matching the holders shown and hidden above.
    setAppearance(w.vsElButtonTreeViewPane(), 3);
    setAppearance(w.vsElButtonClusterViewPane(), 2);
    setAppearance(w.vsElButtonProConPane(), 2);
    for (const char *key : {"ID_NextUnassessed", "ID_ViewAltsOrChildren", "ID_EditInsertChild", "ID_EditIsertSibling",
                            "ID_EditPasteChildrenFromClipboard", "ID_EditDeleteNode", "ID_EditPlexToTrashCan",
                            "ID_EditItem"})
        w.setToolShown(QString::fromLatin1(key), true, true);
    w.setToolVisible(QStringLiteral("ID_PicFontUp"), true);
    w.setToolVisible(QStringLiteral("ID_PicFontDown"), true);
    if (w.tlbMain()) {
        w.tlbMain()->BeginUpdate();
        w.tlbMain()->EndUpdate();
    }
    Guards::Quietly("subViewTreeviewPane", [&] {
        if (w.flxAlts()) w.flxAlts()->setForeColorSel(QApplication::palette().color(QPalette::WindowText));
    });
    if (mtv) {
        mtv->setVisible(true);
        subTVrefresh();
        Guards::Quietly("subViewTreeviewPane", [&] { focusTree(mtv, false); });
    }
}

void HierarchyCommands::mnuViewDataHierarchy_Click() {
    m.mStateWasChangedByUser = false;
    const bool on = w.toolState(QStringLiteral("ID_ViewDataHierarchy")) == 1;
    QWidget *left = w.vsElDataBottomLeft();
    QWidget *bottom = w.vsElDataTabBottom();
    QWidget *container = w.vsELFormContainer();
    const char *const tools[] = {"ID_ViewExpandAll", "ID_ViewContractAll", "ID_ViewThruLevel", "ID_ViewRedraw",
                                 "ID_ViewAutoRedraw"};
    // In a splitter the neighbour absorbs the difference, so two panes keep their total: sizes 300
    // and 700 with px 180 become 180 and 820. Outside a splitter the width is simply fixed. A
    // width of 0 also hides the pane.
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
        bottom->setAutoFillBackground(true);
    };
    if (on) {
        // The second tree is filled from the first only while it is empty, so switching the view
        // on again does not rebuild it.
        if (w.TV2() && w.TV1() && w.TV2()->NodeCount() == 0) subCopyTv(w.TV1(), w.TV2());
        if (w.TV2()) {
            // The current tree has to change before the redraw, because subRedraw works on mtv.
            mtv = w.TV2();
            subRedraw();
        }
        // The pane gets 18 percent of the container, for example 180 of 1000 pixels. Without a
        // container the window's own width is the base.
        const int total = container ? container->width() : w.promptParent()->width();
        setLeftWidth(int(std::lround(total * 0.18)));
        colour(QColor(0xFF, 0xFF, 0xC0));
        for (const char *t : tools) w.setToolShown(QString::fromLatin1(t), true, true);
    } else {
        setLeftWidth(0);
        colour(QColor(0xFF, 0xFF, 0xFF));
        // Switching off disables these tools, and a key the toolbar does not have is passed over.
        for (const char *t : tools) {
            const QString key = QString::fromLatin1(t);
            if (w.toolExists(key)) w.tlbMain()->Tools(key).setEnabled(false);
        }
    }
    m.mStateWasChangedByUser = true;
}

void HierarchyCommands::mnuViewTrashCan_Click() {
    // The trash window is not created here; fcnTrashTree makes it when the trash is first used.
    // Until then the command does nothing.
    if (!w.mFrmTC()) return;
    if (w.mFrmTC()->isMinimized()) w.mFrmTC()->showNormal();
    w.mFrmTC()->show();
    w.mFrmTC()->raise();
    w.mFrmTC()->activateWindow();   // so that Esc reaches it at once
}

void HierarchyCommands::mnuOptions_Click() {
    // The current tab is noted before the options open; without a tab strip it counts as 0.
    w.setCalledOptionsFromTab(qint16(w.Tab1() ? w.Tab1()->CurrTab() : 0));
    w.subShowOptions();
}

void HierarchyCommands::subShowTreeviewPopup() {
    // TV_NodeClick opens this popup while the remembered button is 2. Clearing it first keeps a
    // later click from opening the menu again by itself.
    w.setButton(0);
    w.setToolShown(QStringLiteral("ID_EditAssessmentPairwise"), false, false);
    try {
        // A missing toolbar is thrown so that it ends in the same message as a popup that fails to
        // open.
        if (!w.tlbMain()) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("no toolbar"));
        w.tlbMain()->PopupMenu(QStringLiteral("ID_TvEdit"), QCursor::pos());
    } catch (...) {
        Prompt::MsgBox(QStringLiteral("Can not display a popup menu if form is disabled "), Prompt::vbExclamation,
                       QString(), w.promptParent());
    }
}

void HierarchyCommands::subTreeviewDragDropChoice(int answer) {
    // The pointer goes back first: TV_NodeClick and TV_MouseDown ignore the user while an override
    // pointer other than the arrow is set.
    QApplication::restoreOverrideCursor();
    switch (answer) {
    case 1:
        w.setDragCopy(true);
        break;
    case 3:
        w.setDragMoveBelow(true);
        break;
    case 4:
        // Both flags are needed. The second lifts the refusal to copy the goal in
        // subCopyPlexToTrashcan, and the first keeps that copy from bringing up the trash window.
        w.setDragCopy(true);
        w.setDragCopyWithoutRoot(true);
        break;
    case 5:
        // This answer gives the drop up, so TV_DragDrop is not called. Answers without a case of
        // their own go on to the drop with the flags as TV_MouseDown left them.
        return;
    default:
        break;
    }
    // The drop handling carries out the drop it remembered with the operation the flags select.
    TV_DragDrop(1, mtv, 0, 0);
}

// Rebuilds the target as a copy of the source with the same keys, captions, images, open branches,
// font and selection. An empty source returns before the target is cleared, so the target then
// keeps its nodes.
void HierarchyCommands::subCopyTv(TreeControl *source, TreeControl *target) {
    if (!source || !target || source->NodeCount() == 0) return;
    target->Nodes().Clear();
    if (target->ImageCount() == 0) subSetTreeImageList(mTreeImagesLarge);
    const bool visible = !target->isHidden();
    target->setVisible(false);
    KeyedCollection<TreeNode> nodes;
    int levels = 0, level = 0;
    for (int i = 1; i <= source->NodeCount(); ++i) {
        const TreeNode root = source->Nodes(i);
        // Only top nodes start a traversal; the nodes below them are collected by it and would
        // otherwise be gathered twice.
        if (!root.Parent().isNull()) continue;
        Nodes::Traverse(m, root, levels, &nodes, nullptr, false, level);
    }
    for (const TreeNode &n : nodes) {
        // The parent is named by key, so it must already be in the target when its child is added.
        // The order of the collected nodes has to guarantee that.
        const TreeNode parent = n.Parent();
        TreeNode copy = LoadTree::AddNode(*target, parent.isNull() ? QString() : parent.Key(), n.Key(), n.Text());
        copy.setImage(n.Image());
    }
    // Open branches are set in a second pass, when each copied node already has its children.
    for (const TreeNode &n : nodes) target->Nodes(n.Key()).setExpanded(n.Expanded());
    target->setFont(source->font());
    const TreeNode sel = source->SelectedItem();
    // A node belongs to its own tree, so the selection is carried over by key and not by handing
    // the source's node to the target.
    if (!sel.isNull() && target->Nodes().Exists(sel.Key())) target->setSelectedItem(target->Nodes(sel.Key()));
    // A target that was not on show stays hidden until its pane shows it.
    target->setVisible(visible);
    m.mcLLcritWhileInFlxData = KeyedCollection<QString>();
    m.mTVchanged = false;
}

// Returns true when the selection has moved to an unassessed node, and false when none is left.
// quiet suppresses only the closing message; the refresh and the focus still happen.
bool HierarchyCommands::mnuNextUnassessed_Click(bool quiet) {
    const TreeNode oldNode = mtv->SelectedItem();
    const TreeNode goal = firstNode(mtv);
    TreeNode x;
    Nodes::subFindNextUnassessedNode(m, x);

    auto finish = [&] {
        if (!quiet) Prompt::MsgBox(QStringLiteral("No more unassessed nodes"), Prompt::vbOKOnly, QString(), w.promptParent());
        w.setToolState(QStringLiteral("ID_ViewPriorityFills"), 1);
        subTVrefresh();
        Guards::Quietly("mnuNextUnassessed_Click", [&] { focusTree(mtv, false); });
        return false;
    };

    if (!x.isNull()) {
        updatePriorityTxts(x);
    } else {
        // A search that began at the goal has nothing to wrap around to, so an empty result is
        // final.
        if (oldNode.isNull() || oldNode.Text() == goal.Text()) return finish();
        // The goal is tested on its own before the second search, which starts from it and looks
        // further on.
        if (!m.mcNodeinfo.Item(goal.Key()).Assessed) {
            x = goal;
        } else {
            // The search takes its starting point from the tree's selection, so the goal must be
            // selected before the second call. If that finds nothing either, the old selection is
            // put back.
            mtv->setSelectedItem(goal);
            Nodes::subFindNextUnassessedNode(m, x);
            if (x.isNull()) {
                mtv->setSelectedItem(oldNode);
                return finish();
            }
        }
    }
    mtv->setSelectedItem(x);
    Guards::Quietly("mnuNextUnassessed_Click", [&] { focusTree(mtv); });
    w.loadDocument(mtv->SelectedItem().Key());
    return true;
}

void HierarchyCommands::mnuEditFind_Click() {
    const TreeNode start = selectedNode(mtv);
    const TreeNode goal = firstNode(mtv);
    if (goal.isNull()) return;
    frmLongInputBox::HelpContextID() = 176;
    const QString answer = Globals::fcnLongInputBox(QStringLiteral("Find:"), QStringLiteral("Find"), mLastTreeFindText, 0, false);
    // A lone Escape character stands for a cancelled box. Leaving here keeps the previous search
    // text, which is offered again next time.
    if (answer == QString(QChar(27))) return;
    mLastTreeFindText = answer;

    TreeNode found;
    Nodes::subFindNextNodeWithText(m, found, answer);
    if (found.isNull()) {
        // Starting from the goal, the first search has already covered what a wrap would, hence a
        // different message than after wrapping.
        if (!start.isNull() && start.Text() == goal.Text()) {
            Prompt::MsgBox(QStringLiteral("None found"), Prompt::vbOKOnly, QString(), w.promptParent());
            return;
        }
        if (m.fcnNodeNameHolds(goal.Key(), answer)) {
            found = goal;
        } else {
            // As in mnuNextUnassessed_Click, the wrap works by moving the selection to the goal,
            // and the starting node is selected again when nothing matches.
            mtv->setSelectedItem(goal);
            Nodes::subFindNextNodeWithText(m, found, answer);
            if (found.isNull()) {
                mtv->setSelectedItem(start);
                Prompt::MsgBox(QStringLiteral("No more matches."), Prompt::vbOKOnly, QString(), w.promptParent());
                return;
            }
        }
    }
    mtv->setSelectedItem(found);
    // The heading line and the priorities list show the node found, not the one left.
    Guards::Quietly("mnuEditFind_Click list", [&] { updatePriorityTxts(found); });
    w.loadDocument(found.Key());
    Guards::Quietly("mnuEditFind_Click", [&] { focusTree(mtv); });
}
