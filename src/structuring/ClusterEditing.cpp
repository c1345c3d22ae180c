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
    if (!order.contains(node)) order << node;
    std::sort(order.begin(), order.end(), [](const TreeNode &a, const TreeNode &b) { return a.Index() > b.Index(); });
    QStringList keys;
    for (const TreeNode &c : order) keys << c.Key();
    const QString parentKey = parent.Key();
    model.moveHierarchyPlex(node.Key(), parentKey, 0);
    model.sortHierarchyChildren(parentKey, keys);
}

bool isClusterBox(QWidget *source) {
    return qobject_cast<PaneBox *>(source) && source->objectName() == QLatin1String("ObjItem");
}

void focusPicture(frmMain &m) {
    Guards::Quietly("ObjPic1 focus", [&] {
        if (panePictures(m).ObjPic1 && panePictures(m).ObjPic1->isVisible()) panePictures(m).ObjPic1->setFocus();
    });
}

void afterStructureChange(frmMain &m) {
    ModelContext &model = *structuringWindowHost().modelOf(&m);
    const bool loaded = model.mClusterviewLoaded;
    EditSupport::recordParents(m);
    // The model's edits note what the drop changed (the tree, a box's stored
    // place): a drop that put a box back where it was leaves the model as
    // saved as it was. The copy beside the data grid is taken anew after any drop.
    model.mTVchanged = true;
    keepClusterView(m, loaded);
}

// The plex of node i in pre-order, children in ascending node index: (index, parent's index).
void listDescendants(frmMain &m, int i, std::vector<std::pair<int, int>> &list) {
    list.emplace_back(i, parentIndex(m, i));
    std::vector<int> children;
    for (const TreeNode &c : nodeAt(m, i).ChildNodes()) children.push_back(c.Index());
    std::sort(children.begin(), children.end());
    for (int c : children) listDescendants(m, c, list);
}

} // namespace

namespace strBas {

// ============================================================================
// Adding objectives
// ============================================================================

TreeNode subAddChild(frmMain &m, const TreeNode &parent, const QString &name) {
    return EditSupport::addChild(m, parent, name, "strBas, subAddChild");
}

namespace {
// A box at the goal's level that would lie over another box, inside another
// cluster, goes below every box at the marker's left: it becomes a cluster of
// its own and is seen as one.
void placeClearOfOtherBoxes(frmMain &m, PaneBox &b, int self) {
    StructuringPanes &p = panes(m);
    const QRectF mine(b.Left(), b.Top(), b.Width(), b.Height());
    double bottom = 0;
    bool over = false;
    for (int i = 2; i < int(p.ObjItem.size()); ++i) {
        const PaneBox *o = p.objItem(i);
        if (i == self || !o || o->isHidden()) continue;
        const QRectF other(o->Left(), o->Top(), o->Width(), o->Height());
        over = over || mine.intersects(other);
        bottom = std::max(bottom, other.bottom());
    }
    if (over) b.Move(b.Left(), bottom + 120);
}
} // namespace

void subAddObjective(frmMain &m, const TreeNode &parent, int dragKind, int sourceIndex, bool useGivenText) {
    auto *const vp = panePictures(m).vp;
    ModelContext &model = *structuringWindowHost().modelOf(&m);
    if (!model.mFacilitator || parent.isNull()) return;
    StructuringPanes &p = panes(m);
    QString name;
    if (dragKind == 3) {
        name = useGivenText ? p.gDraggedProConText : nodeName(m, sourceIndex);
    } else {
        // The name is kept as typed: an ampersand stays one ampersand in the model.
        name = Prompt::InputBox(QStringLiteral("Enter Objective"), QStringLiteral("Objective"), QString(), nullptr, structuringWindowHost().widgetOf(&m));
    }
    if (name.isEmpty()) return;
    const bool loaded = model.mClusterviewLoaded;
    TreeNode added;
    try {
        added = subAddChild(m, parent, name);
    } catch (const QvError &e) {
        // (no free node number, for one) the model stays as it was
        Prompt::MsgBox(QStringLiteral("The objective could not be added: ") + e.message(), Prompt::vbOKOnly | Prompt::vbExclamation,
                       QString(), structuringWindowHost().widgetOf(&m));
    }
    keepClusterView(m, loaded);
    if (added.isNull()) return;
    const int k = TreeViews::mtv(model)->NodeCount();
    PaneState &g = gPanes();
    PaneBox *b = nullptr;
    if (model.mClusterviewLoaded) {
        b = p.newObjItem(k);
        b->setFont(boxFont(m));
        const double h = std::max(textSize(m, QStringLiteral("M")).height() * g.gItemLines + 40, boxTextHeight(m, int(g.gItemLines)));
        if (b->Height() < h) {
            b->setHeight(h);
        } else {
            if (g.gItemHeight == 0) g.gItemHeight = float(h);
            b->setHeight(g.gItemHeight);
        }
        b->Move(p.ImageDot->Left(), p.ImageDot->Top() + 15);
        if (parent.Index() == 1) placeClearOfOtherBoxes(m, *b, k);
        p.gPrevSelectedItem = p.gSelectedItem(0);
        p.gSelectedItem(0) = k;
        if (p.gPrevSelectedItem > 0) subRefreshClusterItem(m, p.gPrevSelectedItem);
    }
    if (dragKind == 3 && !useGivenText && p.host->mDragCopy()) {
        // The copy is captioned with its original's name (its definition
        // keeps its own): the model sets the caption, and the tree redraws.
        model.setHierarchyCaption(added.Key(), nodeName(m, sourceIndex));
    }
    if (model.mClusterviewLoaded && b) {
        subRefreshClusterItem(m, k);
        subSaveItemPositions(m, 0, k);
        b->show();
        p.ImageDot->setTop(b->Top() + b->Height() + 0.2);
        p.gAutoPlaceProCon = true;
        double bottom = 0;
        for (int i = 2; i <= k; ++i) {
            const NodeDefs *d = model.mcNodeDefs.Find(nodeAt(m, i).Key());
            PaneBox *bi = p.objItem(i);
            if (d && bi) bottom = std::max(bottom, d->Top + bi->Height());
        }
        g.gStructurePaneExtent.bottom = float(bottom);
        subFitPaneToItems(m, 0, bottom);
        if (vp) vp->verticalScrollBar()->setValue(Twips::toPixelsY(bottom + 1.5) - vp->viewport()->height());
    }
}

// ============================================================================
// Editing a box's text
// ============================================================================

void subEditItemText(frmMain &m, int kind) {
    ModelContext &model = *structuringWindowHost().modelOf(&m);
    StructuringPanes &p = panes(m);
    QString text;
    int b = 0;
    QString pcKey;
    if (kind == 4) {
        b = p.gSelectedItem(0);
        if (b == 0 || nodeAt(m, b).isNull()) return;
        text = nodeName(m, b);
    } else {
        const int c = p.gSelectedItem(p.gCurrentAltNum);
        pcKey = QString::number(c);
        const cPC *pc = c == 0 ? nullptr : model.mcProCons.Find(pcKey);
        if (!pc) return;
        text = pc->desc;
        while (text.endsWith(u' ')) text.chop(1);
    }
    frmEditItem dialog(structuringWindowHost().widgetOf(&m));
    dialog.Text1[1]->setText(text);
    Prompt::ExecDialog(dialog, QStringLiteral("frmEditItem"));
    const QString result = dialog.Text1[1]->text();
    if (result.isEmpty()) return;
    if (kind == 4) {
        TreeNode n = nodeAt(m, b);
        if (n.isNull() || !EditSupport::nodeNameFits(*structuringWindowHost().modelOf(&m), result)) return;
        // The model renames the node, and the tree redraws.
        model.renameHierarchyNode(n.Key(), result, result);
        subRefreshClusterItem(m, b);
    } else {
        if (!StructuringEdits::setProConDescription(model, pcKey, result)) return;
        if (PaneBox *box = p.pcItem(pcKey.toInt())) box->setCaption(result);
    }
}

// ============================================================================
// Deleting the selected item
// ============================================================================

void subDeleteSelectedItem(frmMain &m, int pane) {
    ModelContext &model = *structuringWindowHost().modelOf(&m);
    StructuringPanes &p = panes(m);
    const int alt = p.gCurrentAltNum;
    if (pane != 0) {
        const int s = p.gSelectedItem(alt);
        const QString key = QString::number(s);
        // A selection whose item went with its alternative is dropped quietly.
        if (s > 0 && model.mcProCons.Exists(key)) {
            if (PaneBox *b = p.pcItem(s)) {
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
    const TreeNode node = nodeAt(m, b);
    if (node.isNull() || b < 2) {
        p.gSelectedItem(0) = 0;
        return;
    }
    if (Prompt::MsgBox(QStringLiteral("OK to delete this node and any descendants? (A copy will be placed in the trash can) "),
                       Prompt::vbOKCancel, QStringLiteral("Quorvane"), structuringWindowHost().widgetOf(&m)) != Prompt::vbOK)
        return;
    if (!structuringWindowHost().fcnRevertCopyFirst(m, QStringLiteral("Before Deleting Node: '") + node.Text() +
                                                QStringLiteral("' and its descendants")))
        return;
    structuringWindowHost().pCoverOn(m, true, false, QString());
    const bool loaded = model.mClusterviewLoaded;
    const QString parentKey = TreeSupport::keyOf(node.Parent());
    p.host->subDeleteNodeAndPutInTrash(node);
    EditSupport::recordParents(m);
    keepClusterView(m, loaded);
    if (p.host->mFrmTC()) p.host->mFrmTC()->show();
    // The tree redrew from the model's change: its parent is looked up again.
    if (!parentKey.isEmpty() && TreeViews::mtv(model)->Nodes().Exists(parentKey))
        TreeViews::mtv(model)->setSelectedItem(TreeViews::mtv(model)->Nodes(parentKey));
    recalculateCluster(m, TreeViews::mtv(model)->SelectedItem(), false);
    p.host->setStatusBarCaption(QString());
    structuringWindowHost().subTVrefresh(m);
    structuringWindowHost().updatePriorityTxts(m);
    {
        clsMousePointer mp;
        mp.SetCursor();
        subDrawClusterView(m, false);
    }
    p.gSelectedItem(0) = 0;
    structuringWindowHost().pCoverOn(m, false);
    focusPicture(m);
    p.gSelectedItem(alt) = 0;
}

// ============================================================================
// Drops
// ============================================================================

int subFindAncestorItem(frmMain &m, int n, int c) {
    for (int p = parentIndex(m, n); p > 1; p = parentIndex(m, p))
        if (p == c) return c;
    return 0;
}

void subCopyPlexInClusterView(frmMain &m, const TreeNode &target) {
    ModelContext &model = *structuringWindowHost().modelOf(&m);
    StructuringPanes &p = panes(m);
    clsMousePointer mp;
    mp.SetCursor();
    const int s = p.gSelectedItem(0);
    const TreeNode source = nodeAt(m, s);
    if (source.isNull() || target.isNull()) return;
    if (source.Children() == 0) {
        subAddObjective(m, target, 3, s, false);
        return;
    }
    std::vector<std::pair<int, int>> list;
    listDescendants(m, s, list);
    std::map<int, TreeNode> copies;   // source index -> its copy
    for (const auto &[i, parent] : list) {
        const TreeNode under = copies.empty() ? target : copies[parent];
        if (under.isNull()) break;
        const int before = TreeViews::mtv(model)->NodeCount();
        subAddObjective(m, under, 3, i, false);
        if (TreeViews::mtv(model)->NodeCount() == before) break;   // the name was refused: the copy ends here
        copies[i] = TreeViews::mtv(model)->Nodes(TreeViews::mtv(model)->NodeCount());
    }
    subDrawClusterView(m, false);
}

void subProConToClusterObjective(frmMain &m, int target) {
    if (takeOverProCon(m, nodeAt(m, target)) && target > 1) subDrawClusterView(m, false);
}

} // namespace strBas

// ============================================================================
// The drop handlers
// ============================================================================

void StructuringPanes::ObjItem_DragDrop(int index, QWidget *source, double x, double y) {
    ModelContext &model = *structuringWindowHost().modelOf(&m);
    const PaneEdit editing(model, clusterFollower);
    clsMousePointer mp;
    mp.SetCursor();
    const auto clearCopy = qScopeGuard([this] { host->setDragCopy(false); });
    if (!model.mFacilitator || !source || !TreeViews::mtv(model)) return;
    if (source->window() != structuringWindowHost().widgetOf(&m)) {
        Prompt::MsgBox(kOtherWindow, Prompt::vbOKOnly, QString(), structuringWindowHost().widgetOf(&m));
        return;
    }
    if (source == structuringWindowHost().PCs(m)) {
        host->setDragCopy(false);
        strBas::subProConToClusterObjective(m, index);
        return;
    }
    if (!isClusterBox(source)) return;
    const int dragged = static_cast<PaneBox *>(source)->index();
    if (dragged < 2 || dragged > TreeViews::mtv(model)->NodeCount() || index < 2 || index > TreeViews::mtv(model)->NodeCount()) return;
    if (strBas::subFindAncestorItem(m, index, dragged) != 0) return;
    TreeNode draggedNode = nodeAt(m, dragged);
    const TreeNode targetNode = nodeAt(m, index);
    const bool onItself = index == dragged;
    const bool restructures = !onItself && parentIndex(m, dragged) != index;
    const bool copying = host->mDragCopy();
    if (restructures && !structuringWindowHost().fcnRevertCopyFirst(m, copying ? QStringLiteral("Before copying a plex in the affinity diagram")
                                                                    : QStringLiteral("Before moving a node in the affinity diagram")))
        return;
    structuringWindowHost().pCoverOn(m, true, false, QStringLiteral("Please wait..."));
    const auto cover = qScopeGuard([this] { structuringWindowHost().pCoverOn(m, false); });
    const int previous = gSelectedItem(0);
    gSelectedItem(0) = dragged;
    const QString oldParent = draggedNode.Parent().Key();
    Guards::Quietly("ObjItem_DragDrop previous", [&] { strBas::subShowItemCaption(m, 0, previous); });
    strBas::subShowItemCaption(m, 0, dragged);
    TreeViews::mtv(model)->setSelectedItem(draggedNode);
    structuringWindowHost().TV_NodeClick(m, 1, draggedNode);
    int shown = dragged;
    if (onItself) {
        if (PaneBox *b = objItem(index)) b->Move(b->Left() + (x - gGrabX), b->Top() + (y - gGrabY));
        gSelectedItem(0) = index;
        strBas::subSaveItemPositions(m, 0, index);
        const QColor selected = gPanes().gSelectedItemBackColor;
        for (int i = 2; i <= TreeViews::mtv(model)->NodeCount(); ++i)
            if (PaneBox *b = objItem(i); b && i != index && b->BackColor() == selected) strBas::subRefreshClusterItem(m, i);
        strBas::subRefreshClusterItem(m, parentIndex(m, index));
    } else if (restructures) {
        if (host->mDragCopy()) {
            const int first = TreeViews::mtv(model)->NodeCount() + 1;
            strBas::subCopyPlexInClusterView(m, targetNode);
            if (TreeViews::mtv(model)->NodeCount() >= first) {
                gSelectedItem(0) = first;
                shown = first;
                strBas::subRefreshClusterItem(m, previous);
                strBas::subRefreshClusterItem(m, first);
                strBas::subRefreshClusterItem(m, parentIndex(m, first));
                strBas::subDrawClusterView(m, false);
            }
        } else if (isGroup(m, dragged)) {
            moveAndOrderDescending(model, draggedNode, targetNode);
            strBas::subRefreshClusterItem(m, index);
        } else {
            strBas::subFitItemToText(m, 0, index);
            makeLastChild(model, draggedNode, targetNode);
            strBas::subRefreshClusterItem(m, index);
            strBas::subDrawClusterView(m, false);
        }
    }
    strBas::subRefreshClusterItem(m, shown);
    focusPicture(m);
    afterStructureChange(m);
    const TreeNode selectedNode = TreeViews::mtv(model)->SelectedItem();
    if (!selectedNode.isNull() && selectedNode.Parent().Key() != oldParent) {
        recalculateCluster(m, selectedNode.Parent());
        if (TreeViews::mtv(model)->Nodes().Exists(oldParent)) recalculateCluster(m, TreeViews::mtv(model)->Nodes(oldParent));
    }
    structuringWindowHost().subTVrefresh(m);
    structuringWindowHost().updatePriorityTxts(m);
}

void StructuringPanes::ObjPic1_DragDrop(QWidget *source, double x, double y) {
    auto *const ObjPic1 = panePictures(m).ObjPic1;
    ModelContext &model = *structuringWindowHost().modelOf(&m);
    const PaneEdit editing(model, clusterFollower);
    clsMousePointer mp;
    mp.SetCursor();
    const auto clearCopy = qScopeGuard([this] { host->setDragCopy(false); });
    if (!model.mFacilitator || !source || !TreeViews::mtv(model)) return;
    if (source->objectName() == QLatin1String("TVtrash")) return;
    if (source->window() != structuringWindowHost().widgetOf(&m)) {
        Prompt::MsgBox(kOtherWindow, Prompt::vbOKOnly, QString(), structuringWindowHost().widgetOf(&m));
        return;
    }
    if (source == structuringWindowHost().PCs(m)) {
        host->setDragCopy(false);
        strBas::subProConToClusterObjective(m, 1);
        return;
    }
    if (!isClusterBox(source)) return;
    const int dragged = static_cast<PaneBox *>(source)->index();
    if (dragged < 2 || dragged > TreeViews::mtv(model)->NodeCount()) return;
    const bool copying = host->mDragCopy();
    if ((copying || !isGroup(m, dragged)) &&
        !structuringWindowHost().fcnRevertCopyFirst(m, copying ? QStringLiteral("Before copying a plex in the affinity diagram")
                                      : QStringLiteral("Before moving a node in the affinity diagram")))
        return;
    const bool report = Engine::calcState().gPrintingModelReport;
    structuringWindowHost().pCoverOn(m, true, false, QStringLiteral("Please wait..."));
    const auto cover = qScopeGuard([this] { structuringWindowHost().pCoverOn(m, false); });
    if (ObjPic1) ObjPic1->hide();
    const bool wasSelected = dragged == gSelectedItem(0);
    QString oldParent;
    if (!wasSelected) {
        const int previous = gSelectedItem(0);
        gSelectedItem(0) = dragged;
        oldParent = nodeAt(m, dragged).Parent().Key();
        if (previous > 0) Guards::Quietly("ObjPic1_DragDrop previous", [&] { strBas::subShowItemCaption(m, 0, previous); });
        strBas::subShowItemCaption(m, 0, dragged);
    }
    if (copying) {
        ImageDot->Move(x - gGrabX, y - gGrabY);
        const int first = TreeViews::mtv(model)->NodeCount() + 1;
        strBas::subCopyPlexInClusterView(m, nodeAt(m, 1));
        if (TreeViews::mtv(model)->NodeCount() >= first) {
            const int last = gSelectedItem(0);
            gSelectedItem(0) = first;
            strBas::subRefreshClusterItem(m, last);
            strBas::subRefreshClusterItem(m, first);
        }
    } else if (PaneBox *b = objItem(dragged)) {
        b->Move(x - gGrabX, y - gGrabY);
        gSelectedItem(0) = dragged;
    }
    strBas::subSaveItemPositions(m, 0, gSelectedItem(0));
    int leftParent = 0;
    if (!copying) {
        const int sel = gSelectedItem(0);
        const TreeNode node = nodeAt(m, sel);
        if (!isGroup(m, sel) && !node.isNull()) {
            leftParent = parentIndex(m, sel);
            makeLastChild(model, node, nodeAt(m, 1));
        }
        if (leftParent > 1) {
            if (nodeAt(m, leftParent).Children() == 0) strBas::subFitItemToText(m, 0, leftParent);
            strBas::subRefreshClusterItem(m, leftParent);
            if (!isGroup(m, leftParent)) strBas::subDrawClusterView(m, false);
        }
        strBas::subRefreshClusterItem(m, sel);
    }
    if (ObjPic1) ObjPic1->show();
    if (!report) focusPicture(m);
    afterStructureChange(m);
    const TreeNode selectedNode = nodeAt(m, gSelectedItem(0));
    if (!wasSelected && !selectedNode.isNull() && selectedNode.Parent().Key() != oldParent) {
        recalculateCluster(m, selectedNode.Parent());
        if (TreeViews::mtv(model)->Nodes().Exists(oldParent)) recalculateCluster(m, TreeViews::mtv(model)->Nodes(oldParent));
    } else if (wasSelected && leftParent > 1) {
        Nodes::CalculateWRT(model, nodeAt(m, leftParent));
    }
    structuringWindowHost().subTVrefresh(m);
    structuringWindowHost().updatePriorityTxts(m);
}
