// Questions about the hierarchy tree answered from the tree itself: a node's
// predecessor, its children's keys, its path from the goal, the children of
// the selected node, and the next node whose name holds a text (for the find
// command, hierarchy/HierarchyCommands_treecommands.cpp).
#include "hierarchy/ModelNodes.h"

#include "hierarchy/TreeSupport.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/tree/TreeControl.h"

using namespace TreeSupport;

TreeNode Nodes::PriorNode(ModelContext &, const TreeNode &ofNode) {
    if (ofNode.isNull()) return TreeNode();
    const TreeNode previous = ofNode.Previous();
    return previous.isNull() ? ofNode.Parent() : previous;
}

void Nodes::NIDofChildren(ModelContext &, std::vector<QString> &NID, const TreeNode &pNode) {
    const QList<TreeNode> children = childrenOf(pNode);
    for (int i = 0; i < children.size(); ++i) {
        // The caller sizes the array; a short one is a caller's error.
        if (size_t(i) + 1 >= NID.size())
            throw QvError(QvError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        NID[size_t(i) + 1] = children[i].Key();
    }
}

void Nodes::getAncestry(ModelContext &, QString &Ancestry, const TreeNode &nodX, int numCharsPer) {
    Ancestry.clear();
    if (nodX.isNull()) return;
    if (nodX.Key() == QLatin1String("N1")) {
        Ancestry = nodX.Text();
        return;
    }
    for (TreeNode n = nodX; !n.isNull(); n = n.Parent()) {
        const QString piece = n.Text().left(numCharsPer);
        Ancestry = Ancestry.isEmpty() ? piece : piece + QStringLiteral(" > ") + Ancestry;
        if (n.Key() == QLatin1String("N1")) break;
    }
}

KeyedCollection<TreeNode> Nodes::QVCModelCurrentNodeChildren(ModelContext &m) { return QVCchildrenOf(m, selectedNode(TreeViews::mtv(m))); }

bool ModelContext::fcnNodeNameHolds(const QString &nid, const QString &text) const {
    const NodeDefs *d = mcNodeDefs.Find(nid);
    return d && d->NodeName.toUpper().contains(text.toUpper());
}

void Nodes::subFindNextNodeWithText(ModelContext &m, TreeNode &xNode, const QString &FindText) {
    xNode = TreeNode();
    const TreeNode first = firstNode(TreeViews::mtv(m));
    if (first.isNull()) return;
    const QString selected = keyOf(selectedNode(TreeViews::mtv(m)));
    bool passed = false;
    for (const TreeNode &n : plexPreOrder(first)) {
        const QString key = n.Key();
        if (!passed) {
            passed = key.compare(selected, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (m.fcnNodeNameHolds(key, FindText)) {
            xNode = n;
            return;
        }
    }
}
