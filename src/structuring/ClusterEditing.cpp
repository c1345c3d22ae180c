// Changing the hierarchy from the cluster view: adding objectives, editing a
// box's text, deleting the selected box's plex, and the drops that move a
// group, re-parent a node, copy a plex or turn a pro or con into an
// objective. Every drop that changes the structure takes its revert copy
// first, as the tree's drops do; without a copy nothing changes.
#include "structuring/PaneSupport.h"

#include "common/Guards.h"
#include "common/clsMousePointer.h"
#include "common/strBas.h"
#include "engine/EngineSupport.h"
#include "hierarchy/EditSupport.h"
#include "hierarchy/LoadTreeControl.h"
#include "hierarchy/TreeNodes.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "structuring/PaneState.h"
#include "structuring/frmEditItem.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include "hierarchy/ModelNodes.h"
#include "hierarchy/TreeViews.h"
#include "model/ops/StructuringEdits.h"

using namespace PaneSupport;

namespace {

// Turns gestures in the cluster pane into model edits, then brings boxes, tree and priorities back
// in line. A node's index is also its box's index, and node 1 is the goal, so the box loops start
// at 2. gSelectedItem(0) holds the selected node, while gSelectedItem(alt) holds an alternative's
// selected pro or con, whose number written as text is its model key. The drop handlers check
// first, then take the revert copy where one is needed, raise the cover, select, edit the model,
// redraw and finally recalculate the parents. Model edits redraw the tree, so what is needed
// afterwards is kept as a key or index and looked up again.
const QString kOtherWindow = QStringLiteral("If you want to move/copy nodes from one model to another, use the Treeview Display");

// Makes node the last child of parent, keeping the order of the others: the
// model moves its plex, and the tree redraws.
void makeLastChild(ModelContext &model, const TreeNode &node, const TreeNode &parent) {
    model.moveHierarchyPlex(node.Key(), parent.Key(), -1);
}

// Makes node a child of parent, the children of parent then in descending
// node index (the boxes' order): the model moves the plex and sorts the
// cluster, and the tree redraws.
void moveAndOrderDescending(ModelContext &model, const TreeNode &node, const TreeNode &parent) {
    QList<TreeNode> order = parent.ChildNodes();
    // A node coming from another parent is not yet among the children, so it joins the list before
    // sorting; one already there is not listed twice. Dropping node 5 on a parent with children 4
    // and 7 gives the order 7, 5, 4.
    if (!order.contains(node)) order << node;
    std::sort(order.begin(), order.end(), [](const TreeNode &a, const TreeNode &b) { return a.Index() > b.Index(); });
    // The keys are gathered before the move, because the move redraws the tree and the node
    // handles in the list belong to the tree before it.
    QStringList keys;
    for (const TreeNode &c : order) keys << c.Key();
    const QString parentKey = parent.Key();
    // Position 0 is provisional: the sort that follows sets the final order from the full list of
    // keys, which already includes the moved node.
    model.moveHierarchyPlex(node.Key(), parentKey, 0);
    model.sortHierarchyChildren(parentKey, keys);
}

bool isClusterBox(QWidget *source) {
    // Pro and con boxes are of type PaneBox too, so the object name is needed to tell them apart.
    // The drop handlers rely on this test before their static_cast to PaneBox.
    return qobject_cast<PaneBox *>(source) && source->objectName() == QLatin1String("ObjItem");
}

void focusPicture(StructuringPanes &p) {
    Guards::Quietly("ObjPic1 focus", [&] {
        // Focus is requested only while the picture is visible, which is why ObjPic1_DragDrop
        // shows it again before calling this.
        if (p.pictures.ObjPic1 && p.pictures.ObjPic1->isVisible()) p.pictures.ObjPic1->setFocus();
    });
}

void afterStructureChange(StructuringPanes &p) {
    ModelContext &model = p.model;
    // The loaded flag is read before the parents are recorded and handed to keepClusterView, so
    // that call works with the state from before. Adding and deleting objectives follow the same
    // pattern.
    const bool loaded = model.mClusterviewLoaded;
    EditSupport::recordParents(p.model);
    // The model's edits note what the drop changed (the tree, a box's stored
    // place): a drop that put a box back where it was leaves the model as
    // saved as it was. The copy beside the data grid is taken anew after any drop.
    model.mTVchanged = true;
    keepClusterView(p, loaded);
}

// The plex of node i in pre-order, children in ascending node index: (index, parent's index).
void listDescendants(StructuringPanes &p, int i, std::vector<std::pair<int, int>> &list) {
    // A node is entered before its children, so a copy of the parent exists by the time a child is
    // copied. For node 3 with children 5 and 4, and 6 under 4, the order of indices is 3, 4, 6, 5.
    list.emplace_back(i, parentIndex(p, i));
    std::vector<int> children;
    for (const TreeNode &c : nodeAt(p, i).ChildNodes()) children.push_back(c.Index());
    std::sort(children.begin(), children.end());
    for (int c : children) listDescendants(p, c, list);
}

} // namespace

namespace strBas {

// ============================================================================
// Adding objectives
// ============================================================================

TreeNode subAddChild(StructuringPanes &p, const TreeNode &parent, const QString &name) {
    return p.host->addChild(parent, name, "strBas, subAddChild");
}

namespace {
// A box at the goal's level that would lie over another box, inside another
// cluster, goes below every box at the marker's left: it becomes a cluster of
// its own and is seen as one.
void placeClearOfOtherBoxes(StructuringPanes &p, PaneBox &b, int self) {
    const QRectF mine(b.Left(), b.Top(), b.Width(), b.Height());
    double bottom = 0;
    bool over = false;
    for (int i = 2; i < int(p.ObjItem.size()); ++i) {
        const PaneBox *o = p.objItem(i);
        // Hidden boxes neither count as overlapped nor push the box down.
        if (i == self || !o || o->isHidden()) continue;
        const QRectF other(o->Left(), o->Top(), o->Width(), o->Height());
        over = over || mine.intersects(other);
        // The lowest edge is taken over all the visible boxes, not just the overlapped ones, so a
        // single move clears them all. With bottoms at 900 and 2400, an overlap with the first
        // alone still puts the box at 2520.
        bottom = std::max(bottom, other.bottom());
    }
    if (over) b.Move(b.Left(), bottom + 120);
}
} // namespace

void subAddObjective(StructuringPanes &p, const TreeNode &parent, int dragKind, int sourceIndex, bool useGivenText) {
    auto *const vp = p.pictures.vp;
    ModelContext &model = p.model;
    // Only a facilitator may change the structure. The drop handlers make the same test, but this
    // method is also open to other callers.
    if (!model.mFacilitator || parent.isNull()) return;
    QString name;
    // Kind 3 takes its name from something that exists: the dragged pro or con's text if
    // useGivenText is set, otherwise the name of node sourceIndex. Other kinds ask the user.
    if (dragKind == 3) {
        name = useGivenText ? p.gDraggedProConText : nodeName(p, sourceIndex);
    } else {
        // The name is kept as typed: an ampersand stays one ampersand in the model.
        name = Prompt::InputBox(QStringLiteral("Enter Objective"), QStringLiteral("Objective"), QString(), nullptr, p.host->widget());
    }
    // An empty name, from a cancelled prompt or an empty source, ends the call before anything has
    // changed.
    if (name.isEmpty()) return;
    const bool loaded = model.mClusterviewLoaded;
    TreeNode added;
    try {
        added = subAddChild(p, parent, name);
    } catch (const QvError &e) {
        // (no free node number, for one) the model stays as it was
        Prompt::MsgBox(QStringLiteral("The objective could not be added: ") + e.message(), Prompt::vbOKOnly | Prompt::vbExclamation,
                       QString(), p.host->widget());
    }
    keepClusterView(p, loaded);
    if (added.isNull()) return;
    // The new node is taken to have the highest index, so the node count is its index.
    // subCopyPlexInClusterView finds its copies by the same rule.
    const int k = TreeViews::mtv(model)->NodeCount();
    PaneState &g = gPanes();
    PaneBox *b = nullptr;
    if (model.mClusterviewLoaded) {
        b = p.newObjItem(k);
        b->setFont(boxFont(p));
        // The least height is the larger of two measures: gItemLines lines of text plus 40, and
        // what boxTextHeight gives. With an M 200 high, two lines and a boxTextHeight of 480, the
        // first is 440 and h becomes 480.
        const double h = std::max(textSize(p, QStringLiteral("M")).height() * g.gItemLines + 40, boxTextHeight(p, int(g.gItemLines)));
        if (b->Height() < h) {
            b->setHeight(h);
        } else {
            // Zero means that no common height has been set yet; the first box to come here sets
            // it, and later ones take it over.
            if (g.gItemHeight == 0) g.gItemHeight = float(h);
            b->setHeight(g.gItemHeight);
        }
        // ImageDot marks where the next box goes. With the marker at 1000 the box starts at 1015;
        // if it is 440 high and stays there, the marker then moves to 1455.2, so the next box
        // lands beneath it.
        b->Move(p.ImageDot->Left(), p.ImageDot->Top() + 15);
        // Only children of the goal are moved clear; a box added to another cluster keeps the
        // marker's place.
        if (parent.Index() == 1) placeClearOfOtherBoxes(p, *b, k);
        p.gPrevSelectedItem = p.gSelectedItem(0);
        p.gSelectedItem(0) = k;
        // The box selected until now is refreshed after the selection has changed, so that it is
        // drawn by its new state.
        if (p.gPrevSelectedItem > 0) subRefreshClusterItem(p, p.gPrevSelectedItem);
    }
    if (dragKind == 3 && !useGivenText && p.host->mDragCopy()) {
        // The copy is captioned with its original's name (its definition
        // keeps its own): the model sets the caption, and the tree redraws.
        model.setHierarchyCaption(added.Key(), nodeName(p, sourceIndex));
    }
    if (model.mClusterviewLoaded && b) {
        subRefreshClusterItem(p, k);
        subSaveItemPositions(p, 0, k);
        b->show();
        p.ImageDot->setTop(b->Top() + b->Height() + 0.2);
        p.gAutoPlaceProCon = true;
        double bottom = 0;
        for (int i = 2; i <= k; ++i) {
            // The lowest edge is measured from the stored tops and the boxes' current heights, so
            // the new box's place is saved before this loop. Nodes without a stored entry or a box
            // are passed over.
            const NodeDefs *d = model.mcNodeDefs.Find(nodeAt(p, i).Key());
            PaneBox *bi = p.objItem(i);
            if (d && bi) bottom = std::max(bottom, d->Top + bi->Height());
        }
        g.gStructurePaneExtent.bottom = float(bottom);
        subFitPaneToItems(p, 0, bottom);
        // Scrolls until the lowest edge meets the bottom of the viewport: an edge at pixel 900 in
        // a viewport 600 high gives 300. A negative result is held at the scroll bar's minimum by
        // Qt.
        if (vp) vp->verticalScrollBar()->setValue(Twips::toPixelsY(bottom + 1.5) - vp->viewport()->height());
    }
}

// ============================================================================
// Editing a box's text
// ============================================================================

void subEditItemText(StructuringPanes &p, int kind) {
    // Kind 4 edits the selected node's name; other kinds edit the description of the pro or con
    // selected for the current alternative. The index or key is fixed before the dialog opens, so
    // the result goes to the item the user started from.
    ModelContext &model = p.model;
    QString text;
    int b = 0;
    QString pcKey;
    if (kind == 4) {
        b = p.gSelectedItem(0);
        if (b == 0 || nodeAt(p, b).isNull()) return;
        text = nodeName(p, b);
    } else {
        const int c = p.gSelectedItem(p.gCurrentAltNum);
        pcKey = QString::number(c);
        const cPC *pc = c == 0 ? nullptr : model.mcProCons.Find(pcKey);
        if (!pc) return;
        text = pc->desc;
        while (text.endsWith(u' ')) text.chop(1);
    }
    frmEditItem dialog(p.host->widget());
    dialog.Text1[1]->setText(text);
    Prompt::ExecDialog(dialog, QStringLiteral("frmEditItem"));
    const QString result = dialog.Text1[1]->text();
    // An empty text leaves the item as it was, so a name or description cannot be cleared this
    // way.
    if (result.isEmpty()) return;
    if (kind == 4) {
        TreeNode n = nodeAt(p, b);
        // The node is looked up again because it was last checked before the dialog ran, and a
        // name that does not fit is dropped without touching the model.
        if (n.isNull() || !EditSupport::nodeNameFits(p.model, result)) return;
        // The model renames the node, and the tree redraws.
        model.renameHierarchyNode(n.Key(), result, result);
        subRefreshClusterItem(p, b);
    } else {
        // The caption follows only once the model has taken the new description, so the box and
        // the model do not drift apart.
        if (!StructuringEdits::setProConDescription(model, pcKey, result)) return;
        if (PaneBox *box = p.pcItem(pcKey.toInt())) box->setCaption(result);
    }
}

// ============================================================================
// Deleting the selected item
// ============================================================================

void subDeleteSelectedItem(StructuringPanes &p, int pane) {
    // Pane 0 deletes the selected node with its descendants; other values delete the current
    // alternative's selected pro or con, with no question asked and no revert copy.
    ModelContext &model = p.model;
    const int alt = p.gCurrentAltNum;
    if (pane != 0) {
        const int s = p.gSelectedItem(alt);
        const QString key = QString::number(s);
        // A selection whose item went with its alternative is dropped quietly.
        if (s > 0 && model.mcProCons.Exists(key)) {
            if (PaneBox *b = p.pcItem(s)) {
                // deleteLater destroys the box only when control returns to the event loop, so it
                // is hidden first to vanish at once.
                b->hide();
                b->deleteLater();
            }
            StructuringEdits::removeProCon(model, key);   // the grid of all pros and cons follows
        }
        p.gSelectedItem(alt) = 0;
        return;
    }
    const int b = p.gSelectedItem(0);
    if (b == 0) return;
    const TreeNode node = nodeAt(p, b);
    // The goal, node 1, cannot be deleted here; such a selection is just cleared.
    if (node.isNull() || b < 2) {
        p.gSelectedItem(0) = 0;
        return;
    }
    if (Prompt::MsgBox(QStringLiteral("OK to delete this node and any descendants? (A copy will be placed in the trash can) "),
                       Prompt::vbOKCancel, QStringLiteral("Quorvane"), p.host->widget()) != Prompt::vbOK)
        return;
    if (!p.host->fcnRevertCopyFirst(QStringLiteral("Before Deleting Node: '") + node.Text() +
                                                QStringLiteral("' and its descendants")))
        return;
    p.host->pCoverOn(true, false, QString());
    const bool loaded = model.mClusterviewLoaded;
    // The parent's key is read while the node still exists; after the deletion it is the way back
    // to the parent.
    const QString parentKey = TreeSupport::keyOf(node.Parent());
    p.host->subDeleteNodeAndPutInTrash(node);
    EditSupport::recordParents(p.model);
    keepClusterView(p, loaded);
    if (p.host->mFrmTC()) p.host->mFrmTC()->show();
    // The tree redrew from the model's change: its parent is looked up again.
    if (!parentKey.isEmpty() && TreeViews::mtv(model)->Nodes().Exists(parentKey))
        TreeViews::mtv(model)->setSelectedItem(TreeViews::mtv(model)->Nodes(parentKey));
    // Works on the tree's selected item, so the parent has to be selected first for its cluster to
    // be the one recalculated.
    recalculateCluster(p, TreeViews::mtv(model)->SelectedItem(), false);
    p.host->setStatusBarCaption(QString());
    p.host->subTVrefresh();
    p.host->updatePriorityTxts();
    {
        clsMousePointer mp;
        mp.SetCursor();
        subDrawClusterView(p, false);
    }
    p.gSelectedItem(0) = 0;
    p.host->pCoverOn(false);
    focusPicture(p);
    p.gSelectedItem(alt) = 0;
}

// ============================================================================
// Drops
// ============================================================================

int subFindAncestorItem(StructuringPanes &p, int n, int c) {
    // Climbs from n's parent and stops at the goal, which therefore never counts as an ancestor,
    // nor does n itself. With 9 under 4 under 2 under the goal, asking for 2 gives 2, while asking
    // for 1 or 9 gives 0.
    for (int a = parentIndex(p, n); a > 1; a = parentIndex(p, a))
        if (a == c) return c;
    return 0;
}

void subCopyPlexInClusterView(StructuringPanes &p, const TreeNode &target) {
    ModelContext &model = p.model;
    clsMousePointer mp;
    mp.SetCursor();
    // The plex to copy is the selected one, so callers set gSelectedItem(0) first. It is read once
    // here because subAddObjective moves the selection to each new box.
    const int s = p.gSelectedItem(0);
    const TreeNode source = nodeAt(p, s);
    if (source.isNull() || target.isNull()) return;
    if (source.Children() == 0) {
        subAddObjective(p, target, 3, s, false);
        return;
    }
    std::vector<std::pair<int, int>> list;
    // The whole list is made before the first copy, so nodes added along the way are not copied in
    // turn.
    listDescendants(p, s, list);
    std::map<int, TreeNode> copies;   // source index -> its copy
    for (const auto &[i, parent] : list) {
        // The top node goes under the target, and each later one under its parent's copy. In a
        // tree of 12 nodes, copying 3 with child 4 makes 13 under the target, then 14 under 13.
        const TreeNode under = copies.empty() ? target : copies[parent];
        if (under.isNull()) break;
        const int before = TreeViews::mtv(model)->NodeCount();
        subAddObjective(p, under, 3, i, false);
        if (TreeViews::mtv(model)->NodeCount() == before) break;   // the name was refused: the copy ends here
        copies[i] = TreeViews::mtv(model)->Nodes(TreeViews::mtv(model)->NodeCount());
    }
    subDrawClusterView(p, false);
}

void subProConToClusterObjective(StructuringPanes &p, int target) {
    // A drop on the goal, which is how ObjPic1_DragDrop calls this, does not ask for a full redraw
    // here.
    if (takeOverProCon(p, nodeAt(p, target)) && target > 1) subDrawClusterView(p, false);
}

} // namespace strBas

// ============================================================================
// The drop handlers
// ============================================================================

void StructuringPanes::ObjItem_DragDrop(int index, QWidget *source, double x, double y) {
    const PaneEdit editing(model, clusterFollower);
    clsMousePointer mp;
    mp.SetCursor();
    // The copy flag is cleared on every way out but must stay set during the work, since
    // subAddObjective reads it to decide on the copy's caption.
    const auto clearCopy = qScopeGuard([this] { host->setDragCopy(false); });
    if (!model.mFacilitator || !source || !TreeViews::mtv(model)) return;
    if (source->window() != host->widget()) {
        Prompt::MsgBox(kOtherWindow, Prompt::vbOKOnly, QString(), host->widget());
        return;
    }
    if (source == host->PCs()) {
        host->setDragCopy(false);
        strBas::subProConToClusterObjective(*this, index);
        return;
    }
    if (!isClusterBox(source)) return;
    const int dragged = static_cast<PaneBox *>(source)->index();
    if (dragged < 2 || dragged > TreeViews::mtv(model)->NodeCount() || index < 2 || index > TreeViews::mtv(model)->NodeCount()) return;
    // A node cannot be dropped on a box within its own plex, as it would become its own ancestor.
    if (strBas::subFindAncestorItem(*this, index, dragged) != 0) return;
    TreeNode draggedNode = nodeAt(*this, dragged);
    const TreeNode targetNode = nodeAt(*this, index);
    const bool onItself = index == dragged;
    // Dropping a box on itself or on its present parent changes no parentage, so no revert copy is
    // taken.
    const bool restructures = !onItself && parentIndex(*this, dragged) != index;
    const bool copying = host->mDragCopy();
    if (restructures && !host->fcnRevertCopyFirst(copying ? QStringLiteral("Before copying a plex in the affinity diagram")
                                                                    : QStringLiteral("Before moving a node in the affinity diagram")))
        return;
    host->pCoverOn(true, false, QStringLiteral("Please wait..."));
    const auto cover = qScopeGuard([this] { host->pCoverOn(false); });
    const int previous = gSelectedItem(0);
    gSelectedItem(0) = dragged;
    // Read before the move, so that the cluster the node leaves can be recalculated at the end.
    const QString oldParent = draggedNode.Parent().Key();
    Guards::Quietly("ObjItem_DragDrop previous", [&] { strBas::subShowItemCaption(*this, 0, previous); });
    strBas::subShowItemCaption(*this, 0, dragged);
    TreeViews::mtv(model)->setSelectedItem(draggedNode);
    host->TV_NodeClick(1, draggedNode);
    int shown = dragged;
    if (onItself) {
        // Both points are relative to the box, so their difference is the shift: grabbed at 50 and
        // dropped at 250, it moves 200 to the right.
        if (PaneBox *b = objItem(index)) b->Move(b->Left() + (x - gGrabX), b->Top() + (y - gGrabY));
        gSelectedItem(0) = index;
        strBas::subSaveItemPositions(*this, 0, index);
        const QColor selected = gPanes().gSelectedItemBackColor;
        // Other boxes still in the selected colour are refreshed, so that no earlier selection
        // stays marked.
        for (int i = 2; i <= TreeViews::mtv(model)->NodeCount(); ++i)
            if (PaneBox *b = objItem(i); b && i != index && b->BackColor() == selected) strBas::subRefreshClusterItem(*this, i);
        strBas::subRefreshClusterItem(*this, parentIndex(*this, index));
    } else if (restructures) {
        if (host->mDragCopy()) {
            // The copy's top node will take the next free index, 13 in a tree of 12. If the count
            // has not reached it afterwards, nothing was copied and the selection stays on the
            // dragged node.
            const int first = TreeViews::mtv(model)->NodeCount() + 1;
            strBas::subCopyPlexInClusterView(*this, targetNode);
            if (TreeViews::mtv(model)->NodeCount() >= first) {
                gSelectedItem(0) = first;
                shown = first;
                strBas::subRefreshClusterItem(*this, previous);
                strBas::subRefreshClusterItem(*this, first);
                strBas::subRefreshClusterItem(*this, parentIndex(*this, first));
                strBas::subDrawClusterView(*this, false);
            }
        } else if (isGroup(*this, dragged)) {
            // A group is sorted in among the target's children by descending index, whereas a
            // single node goes to the end.
            moveAndOrderDescending(model, draggedNode, targetNode);
            strBas::subRefreshClusterItem(*this, index);
        } else {
            strBas::subFitItemToText(*this, 0, index);
            makeLastChild(model, draggedNode, targetNode);
            strBas::subRefreshClusterItem(*this, index);
            strBas::subDrawClusterView(*this, false);
        }
    }
    strBas::subRefreshClusterItem(*this, shown);
    focusPicture(*this);
    afterStructureChange(*this);
    const TreeNode selectedNode = TreeViews::mtv(model)->SelectedItem();
    // Recalculation is needed only if the parent has changed; then both the cluster joined and the
    // one left are done, the latter if it still exists.
    if (!selectedNode.isNull() && selectedNode.Parent().Key() != oldParent) {
        recalculateCluster(*this, selectedNode.Parent());
        if (TreeViews::mtv(model)->Nodes().Exists(oldParent)) recalculateCluster(*this, TreeViews::mtv(model)->Nodes(oldParent));
    }
    host->subTVrefresh();
    host->updatePriorityTxts();
}

void StructuringPanes::ObjPic1_DragDrop(QWidget *source, double x, double y) {
    auto *const ObjPic1 = pictures.ObjPic1;
    const PaneEdit editing(model, clusterFollower);
    clsMousePointer mp;
    mp.SetCursor();
    const auto clearCopy = qScopeGuard([this] { host->setDragCopy(false); });
    if (!model.mFacilitator || !source || !TreeViews::mtv(model)) return;
    // Tested before the window check, so a drag from the trash tree ends without a message.
    if (source->objectName() == QLatin1String("TVtrash")) return;
    if (source->window() != host->widget()) {
        Prompt::MsgBox(kOtherWindow, Prompt::vbOKOnly, QString(), host->widget());
        return;
    }
    if (source == host->PCs()) {
        host->setDragCopy(false);
        strBas::subProConToClusterObjective(*this, 1);
        return;
    }
    if (!isClusterBox(source)) return;
    const int dragged = static_cast<PaneBox *>(source)->index();
    if (dragged < 2 || dragged > TreeViews::mtv(model)->NodeCount()) return;
    const bool copying = host->mDragCopy();
    // A group that is moved keeps its parent and just changes place, so it needs no revert copy;
    // copying, or moving a single node, changes the hierarchy.
    if ((copying || !isGroup(*this, dragged)) &&
        !host->fcnRevertCopyFirst(copying ? QStringLiteral("Before copying a plex in the affinity diagram")
                                      : QStringLiteral("Before moving a node in the affinity diagram")))
        return;
    const bool report = Engine::calcState().gPrintingModelReport;
    host->pCoverOn(true, false, QStringLiteral("Please wait..."));
    const auto cover = qScopeGuard([this] { host->pCoverOn(false); });
    if (ObjPic1) ObjPic1->hide();
    const bool wasSelected = dragged == gSelectedItem(0);
    // Stays empty if the dragged box was already selected; the recalculation at the end tells the
    // two cases apart by wasSelected.
    QString oldParent;
    if (!wasSelected) {
        const int previous = gSelectedItem(0);
        gSelectedItem(0) = dragged;
        oldParent = nodeAt(*this, dragged).Parent().Key();
        if (previous > 0) Guards::Quietly("ObjPic1_DragDrop previous", [&] { strBas::subShowItemCaption(*this, 0, previous); });
        strBas::subShowItemCaption(*this, 0, dragged);
    }
    if (copying) {
        // The marker goes to the drop point first, because subAddObjective places new boxes by it.
        // Dropped at 500 with a grab point of 50, it stands at 450.
        ImageDot->Move(x - gGrabX, y - gGrabY);
        const int first = TreeViews::mtv(model)->NodeCount() + 1;
        strBas::subCopyPlexInClusterView(*this, nodeAt(*this, 1));
        if (TreeViews::mtv(model)->NodeCount() >= first) {
            // Adding the copies has moved the selection on to the last one; it is put back on the
            // copy's top node and both boxes are refreshed.
            const int last = gSelectedItem(0);
            gSelectedItem(0) = first;
            strBas::subRefreshClusterItem(*this, last);
            strBas::subRefreshClusterItem(*this, first);
        }
    } else if (PaneBox *b = objItem(dragged)) {
        b->Move(x - gGrabX, y - gGrabY);
        gSelectedItem(0) = dragged;
    }
    // The drop place is stored before the model edit below, which makes the tree redraw.
    strBas::subSaveItemPositions(*this, 0, gSelectedItem(0));
    int leftParent = 0;
    if (!copying) {
        const int sel = gSelectedItem(0);
        const TreeNode node = nodeAt(*this, sel);
        if (!isGroup(*this, sel) && !node.isNull()) {
            // The parent's index is taken before the node moves to the goal; 0 means that no
            // parent was left.
            leftParent = parentIndex(*this, sel);
            makeLastChild(model, node, nodeAt(*this, 1));
        }
        if (leftParent > 1) {
            // A parent that has lost its last child is a plain box again and is fitted to its own
            // text. The full redraw follows only if it is no longer a group.
            if (nodeAt(*this, leftParent).Children() == 0) strBas::subFitItemToText(*this, 0, leftParent);
            strBas::subRefreshClusterItem(*this, leftParent);
            if (!isGroup(*this, leftParent)) strBas::subDrawClusterView(*this, false);
        }
        strBas::subRefreshClusterItem(*this, sel);
    }
    if (ObjPic1) ObjPic1->show();
    if (!report) focusPicture(*this);
    afterStructureChange(*this);
    const TreeNode selectedNode = nodeAt(*this, gSelectedItem(0));
    if (!wasSelected && !selectedNode.isNull() && selectedNode.Parent().Key() != oldParent) {
        recalculateCluster(*this, selectedNode.Parent());
        if (TreeViews::mtv(model)->Nodes().Exists(oldParent)) recalculateCluster(*this, TreeViews::mtv(model)->Nodes(oldParent));
    } else if (wasSelected && leftParent > 1) {
        // With the box already selected, oldParent was not recorded, so the cluster it left is
        // calculated through leftParent. The goal is passed over in this case.
        Nodes::CalculateWRT(model, nodeAt(*this, leftParent), host->shownComparison());
    }
    host->subTVrefresh();
    host->updatePriorityTxts();
}
