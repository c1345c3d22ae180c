// Walking and changing the hierarchy for a host. The window's own routines
// do the work (with their revert copies, recalculation and refresh); these
// members find the nodes and refuse what names no node before anything moves.
#include "automation/Session.h"

#include "automation/SessionSupport.h"
#include "mainwindow/frmMain.h"
#include "platform/QvError.h"
#include "platform/tree/TreeControl.h"

namespace {

TreeControl &treeOf(frmMain *m) {
    if (!m || !m->mtv) throw QvError(TreeControl::ErrNoNode, QStringLiteral("No model is open."));
    return *m->mtv;
}

void moveOrCopy(frmMain *m, const QVnode &from, const QVnode &to, int operation) {
    TreeControl &tv = treeOf(m);
    const TreeNode a = tv.Nodes(from.NID);   // an unknown NID fails before anything moves
    const TreeNode b = tv.Nodes(to.NID);
    m->QVCMoveCopyNodeOrPlexOrDescentants(a, b, operation);
}

void checkNode(const TreeNode &n) {
    if (n.isNull() || !n.Exists()) throw QvError(TreeControl::ErrNoNode, QStringLiteral("The node is not in the tree."));
}

} // namespace

void Session::CopyPlexAsChild(const QVnode &fromNode, const QVnode &childOfNode) {
    moveOrCopy(mFm, fromNode, childOfNode, frmMain::CopyAsChild);
}

void Session::CopyNodeDescendants(const QVnode &fromNode, const QVnode &childOfNode) {
    moveOrCopy(mFm, fromNode, childOfNode, frmMain::CopyDescendants);
}

void Session::MovePlexAsChild(const QVnode &fromNode, const QVnode &childOfNode) {
    moveOrCopy(mFm, fromNode, childOfNode, frmMain::MoveAsChild);
}

void Session::MovePlexAsNextSibling(const QVnode &fromNode, const QVnode &childOfNode) {
    moveOrCopy(mFm, fromNode, childOfNode, frmMain::MoveAsNextSibling);
}

QVariant Session::DeleteNodeAndDescendants(const QVnode &NodeToDelete) {
    if (NodeToDelete.NID == QLatin1String("N1")) return QVariant();
    treeOf(mFm).Nodes(NodeToDelete.NID);
    mFm->QVCDeleteNode(NodeToDelete.NID, NodeToDelete.ParentNID, NodeToDelete.NodeName);
    return QVariant();
}

void Session::SortClusterByPriority(const TreeNode &ClusterWRT) {
    checkNode(ClusterWRT);
    mFm->mnuEditSortClusterByPriority(ClusterWRT);
}

void Session::SortAndRearrangeItems(std::vector<double> &p, std::vector<QString> &Key) {
    mFm->QVCSortAndRearrangeItems(p, Key);
}

void Session::setModelNodeName(const QVnode &Node, const QString &newName) {
    SessionSupport::requireId(mFm, SessionSupport::IdOf::Node, Node.NID, "NID");
    treeOf(mFm).Nodes(Node.NID);
    mFm->QVCSetNodeText(Node.NID, newName);
}

void Session::setModelNodeEnforceMode(const QVnode &Node, bool newMode) {
    SessionSupport::requireId(mFm, SessionSupport::IdOf::Node, Node.NID, "NID");   // before the model is marked changed
    mFm->QVCSetNodeEnforceMode(Node, newMode);
}

void Session::Traverse(const TreeNode &frmNode, KeyedCollection<TreeNode> *cAllCrit,
                       KeyedCollection<TreeNode> *cLLCrit) {
    checkNode(frmNode);
    int levels = 0, level = 0;
    mFm->Traverse(frmNode, levels, cAllCrit, cLLCrit, false, level);
}

void Session::traverseByTvPosition(const TreeNode &frmNode, KeyedCollection<qint16> &colOfIndexes) {
    checkNode(frmNode);
    mFm->traverseByTvPosition(frmNode, colOfIndexes);
}

void Session::ModelAddTable(const QString &TableName) { mFm->QvcModelAddTable(TableName); }

void Session::ModelTableAddField(const QString &TableName, const QString &FieldName, const QString &fieldType,
                                 qint16 fieldSize) {
    mFm->QvcModelTableAddField(TableName, FieldName, fieldType, fieldSize);
}

bool Session::AddChildrenToCurrentNode(const QStringList &colOfChildrenNames) {
    if (colOfChildrenNames.isEmpty()) return false;
    const TreeNode parent = currentNode();
    mFm->SaveAndMakeRevertBackup(QStringLiteral("Before Adding children to current node"));
    TreeControl &tv = treeOf(mFm);
    TreeNode added;
    mFm->subAddChild(parent, colOfChildrenNames.first(), added);
    for (int i = 1; i < colOfChildrenNames.size(); ++i) {
        if (colOfChildrenNames[i].isEmpty()) continue;
        const TreeNode selected = tv.SelectedItem();
        mFm->subAddSibling(selected.isNull() ? added : selected, colOfChildrenNames[i], added);
    }
    tv.setSelectedItem(parent);
    mFm->TV_NodeClick(1, parent);
    mFm->subRedraw();
    return true;
}

qint16 Session::CurrentNodeChildClusterPosition(const QString &NID) const {
    const KeyedCollection<TreeNode> kids = CurrentNodeChildren();
    for (int i = 1; i <= kids.Count(); ++i)
        if (kids.Item(i).Key() == NID) return qint16(i);
    return 0;
}

qint32 Session::ModelLevelsBelowCurrentNode(const TreeNode &CurrentNode) {
    checkNode(CurrentNode);
    KeyedCollection<TreeNode> nodes;
    int levels = 0;
    mFm->TraverseByLevel(CurrentNode, levels, &nodes, nullptr);
    return levels;
}
