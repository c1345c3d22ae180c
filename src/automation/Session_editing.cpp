// Walking and changing the hierarchy for a host. The window's own routines
// do the work (with their revert copies, recalculation and refresh); these
// members find the nodes and refuse what names no node before anything moves.
#include "automation/Session.h"
#include "hierarchy/HierarchyCommands.h"

#include "automation/SessionSupport.h"
#include "common/Globals.h"
#include "shell/WindowParts.h"
#include "model/ModelFields.h"
#include "platform/QvError.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/ModelNodes.h"
#include "hierarchy/TreeViews.h"
#include "platform/db/Connection.h"

namespace {

// A closed model and a model without a tree give the same error, so callers can use the returned
// reference without a null test. The tree is the one mtv points to at the moment of the call, and
// AddOrChangeDataFormula switches that pointer for a while, so fetch it afresh rather than keep it
// between calls.
TreeControl &treeOf(ModelContext *m) {
    if (!m || !TreeViews::mtv(*m)) throw QvError(TreeControl::ErrNoNode, QStringLiteral("No model is open."));
    return *TreeViews::mtv(*m);
}

// Shared by the four copy and move members, which differ only in the operation they pass. Both
// nodes are looked up by NID alone; the other fields of the host's records play no part. Write
// access has to be checked by the caller, since nothing here asks for it.
void moveOrCopy(frmMain *m, SessionWindow &window, const QVnode &from, const QVnode &to, int operation) {
    TreeControl &tv = treeOf(modelOf(m));
    const TreeNode a = tv.Nodes(from.NID);   // an unknown NID fails before anything moves
    const TreeNode b = tv.Nodes(to.NID);
    // The move or copy, its revert copy and the recalculation after it
    // commit one after another: one unit for the recovery after a kill.
    const db::CommandUnit unit;
    // The unit is opened after both lookups, so a bad NID never starts one, and it stays open
    // until this call has returned.
    window.QVCMoveCopyNodeOrPlexOrDescentants(a, b, operation);
}

// For members that take a tree node instead of a record. The null test stands first so that Exists
// is not asked of an empty handle.
void checkNode(const TreeNode &n) {
    if (n.isNull() || !n.Exists()) throw QvError(TreeControl::ErrNoNode, QStringLiteral("The node is not in the tree."));
}

} // namespace

void Session::CopyPlexAsChild(const QVnode &fromNode, const QVnode &childOfNode) {
    SessionSupport::requireModelWrite(model(), "CopyPlexAsChild");
    moveOrCopy(FormMain(), window(), fromNode, childOfNode, SessionWindow::CopyAsChild);
}

void Session::CopyNodeDescendants(const QVnode &fromNode, const QVnode &childOfNode) {
    SessionSupport::requireModelWrite(model(), "CopyNodeDescendants");
    moveOrCopy(FormMain(), window(), fromNode, childOfNode, SessionWindow::CopyDescendants);
}

void Session::MovePlexAsChild(const QVnode &fromNode, const QVnode &childOfNode) {
    SessionSupport::requireModelWrite(model(), "MovePlexAsChild");
    moveOrCopy(FormMain(), window(), fromNode, childOfNode, SessionWindow::MoveAsChild);
}

// The target goes in as the second node, as in the members above, but with MoveAsNextSibling it is
// the node to be followed and not the new parent.
void Session::MovePlexAsNextSibling(const QVnode &fromNode, const QVnode &childOfNode) {
    SessionSupport::requireModelWrite(model(), "MovePlexAsNextSibling");
    moveOrCopy(FormMain(), window(), fromNode, childOfNode, SessionWindow::MoveAsNextSibling);
}

// The returned value is empty on both paths, so a host that passes the goal gets no error and no
// sign that the node was kept.
QVariant Session::DeleteNodeAndDescendants(const QVnode &NodeToDelete) {
    SessionSupport::requireModelWrite(model(), "DeleteNodeAndDescendants");
    // The goal stays, whatever the case of its key.
    const QString nid = SessionSupport::requireId(model(), SessionSupport::IdOf::Node, NodeToDelete.NID, "NID");
    // The comparison is case-sensitive and therefore uses the resolved key: a host's "n1" has
    // already become "N1" here.
    if (nid == QLatin1String("N1")) return QVariant();
    // The result is dropped on purpose: the lookup is made for its error on a key the tree lacks,
    // before the window starts deleting.
    treeOf(model()).Nodes(nid);
    window().QVCDeleteNode(nid, NodeToDelete.ParentNID, NodeToDelete.NodeName);
    return QVariant();
}

void Session::SortClusterByPriority(const TreeNode &ClusterWRT) {
    SessionSupport::requireModelWrite(model(), "SortClusterByPriority");
    checkNode(ClusterWRT);
    window().mnuEditSortClusterByPriority(ClusterWRT);
}

// Works in place on the caller's two vectors. Nothing in the model is touched, yet write access is
// still required.
void Session::SortAndRearrangeItems(std::vector<double> &p, std::vector<QString> &Key) {
    SessionSupport::requireModelWrite(model(), "SortAndRearrangeItems");
    Globals::subSortWithIndex(p, Key);
}

void Session::setModelNodeName(const QVnode &Node, const QString &newName) {
    SessionSupport::requireModelWrite(model(), "ModelNodeName");
    const QString nid = SessionSupport::requireId(model(), SessionSupport::IdOf::Node, Node.NID, "NID");
    treeOf(model()).Nodes(nid);
    window().QVCSetNodeText(nid, newName);
}

void Session::setModelNodeEnforceMode(const QVnode &Node, bool newMode) {
    SessionSupport::requireModelWrite(model(), "ModelNodeEnforceMode");
    // Node is const, so the resolved key goes into a copy. Only that key and the mode are passed
    // on.
    QVnode node = Node;
    node.NID = SessionSupport::requireId(model(), SessionSupport::IdOf::Node, Node.NID, "NID");   // before the model is marked changed
    window().QVCSetNodeEnforceMode(node.NID, newMode);
}

void Session::Traverse(const TreeNode &frmNode, KeyedCollection<TreeNode> *cAllCrit,
                       KeyedCollection<TreeNode> *cLLCrit) {
    checkNode(frmNode);
    // Both counters are working values for the walk and are dropped afterwards; the host gets its
    // results through the two collections.
    int levels = 0, level = 0;
    Nodes::Traverse(*model(), frmNode, levels, cAllCrit, cLLCrit, false, level);
}

void Session::traverseByTvPosition(const TreeNode &frmNode, KeyedCollection<qint16> &colOfIndexes) {
    checkNode(frmNode);
    Nodes::traverseByTvPosition(*model(), frmNode, colOfIndexes);
}

void Session::ModelAddTable(const QString &TableName) {
    SessionSupport::requireModelWrite(model(), "ModelAddTable");
    ModelFields::addTable(*model(), TableName);
}

void Session::ModelTableAddField(const QString &TableName, const QString &FieldName, const QString &fieldType,
                                 qint16 fieldSize) {
    SessionSupport::requireModelWrite(model(), "ModelTableAddField");
    ModelFields::addTableField(*model(), TableName, FieldName, fieldType, fieldSize);
}

// The first name becomes a child of the current node and the later ones its siblings. With "A",
// "", "C", A is added as a child, the empty name is skipped and C is added as a sibling. False
// means an empty list or no revert copy, and in both cases no node has been added.
bool Session::AddChildrenToCurrentNode(const QStringList &colOfChildrenNames) {
    SessionSupport::requireModelWrite(model(), "AddChildrenToCurrentNode");
    if (colOfChildrenNames.isEmpty()) return false;
    // Taken before anything is added, because the loop below follows the tree's selection as it
    // moves; the same node is selected again at the end.
    const TreeNode parent = currentNode();
    if (!hierarchy().fcnRevertCopyFirst(QStringLiteral("Before Adding children to current node"))) return false;
    TreeControl &tv = treeOf(model());
    TreeNode added;
    window().subAddChild(parent, colOfChildrenNames.first(), added);
    for (int i = 1; i < colOfChildrenNames.size(); ++i) {
        if (colOfChildrenNames[i].isEmpty()) continue;
        const TreeNode selected = tv.SelectedItem();
        // The new sibling goes by the selected node, or by the last one added when the tree has no
        // selection.
        hierarchy().subAddSibling(selected.isNull() ? added : selected, colOfChildrenNames[i], added);
    }
    tv.setSelectedItem(parent);
    hierarchy().TV_NodeClick(1, parent);
    hierarchy().subRedraw();
    return true;
}

// Positions count from 1, and 0 means the key is not among the children. With children N4, N7 and
// N9, "N7" gives 2, while "n7" gives 0 because case counts.
qint16 Session::CurrentNodeChildClusterPosition(const QString &NID) const {
    const KeyedCollection<TreeNode> kids = CurrentNodeChildren();
    for (int i = 1; i <= kids.Count(); ++i)
        if (kids.Item(i).Key() == NID) return qint16(i);
    return 0;
}

// The answer is the level count the walk leaves in its reference argument; the collected nodes are
// thrown away.
qint32 Session::ModelLevelsBelowCurrentNode(const TreeNode &CurrentNode) {
    checkNode(CurrentNode);
    KeyedCollection<TreeNode> nodes;
    int levels = 0;
    Nodes::TraverseByLevel(*model(), CurrentNode, levels, &nodes, nullptr);
    return levels;
}
