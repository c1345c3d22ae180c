// Questions about the hierarchy tree answered from the tree itself: a node's
// predecessor, its children's keys, its path from the goal, the children of
// the selected node; and the find command, which moves the selection to the
// next node whose name holds a text, wrapping around to the goal once.
#include "mainwindow/frmMain.h"

#include "common/Guards.h"
#include "common/LongInputBox.h"
#include "hierarchy/TreeSupport.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"

using namespace TreeSupport;

TreeNode frmMain::PriorNode(const TreeNode &ofNode) {
    if (ofNode.isNull()) return TreeNode();
    const TreeNode previous = ofNode.Previous();
    return previous.isNull() ? ofNode.Parent() : previous;
}

void frmMain::NIDofChildren(std::vector<QString> &NID, const TreeNode &pNode) {
    const QList<TreeNode> children = childrenOf(pNode);
    for (int i = 0; i < children.size(); ++i) {
        // The caller sizes the array; a short one is a caller's error.
        if (size_t(i) + 1 >= NID.size())
            throw QvError(QvError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        NID[size_t(i) + 1] = children[i].Key();
    }
}

void frmMain::getAncestry(QString &Ancestry, const TreeNode &nodX, int numCharsPer) {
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

KeyedCollection<TreeNode> ModelContext::QVCModelCurrentNodeChildren() { return QVCchildrenOf(selectedNode(mtv)); }

namespace {
// The node's name (not its caption) holds the text, without regard to case.
bool nameHolds(const frmMain &m, const QString &nid, const QString &text) {
    const NodeDefs *d = m.mcNodeDefs.Find(nid);
    return d && d->NodeName.toUpper().contains(text.toUpper());
}
} // namespace

void frmMain::subFindNextNodeWithText(TreeNode &xNode, const QString &FindText) {
    xNode = TreeNode();
    const TreeNode first = firstNode(mtv);
    if (first.isNull()) return;
    const QString selected = keyOf(selectedNode(mtv));
    bool passed = false;
    for (const TreeNode &n : plexPreOrder(first)) {
        const QString key = n.Key();
        if (!passed) {
            passed = key.compare(selected, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (nameHolds(*this, key, FindText)) {
            xNode = n;
            return;
        }
    }
}

void frmMain::mnuEditFind_Click() {
    const TreeNode start = selectedNode(mtv);
    const TreeNode goal = firstNode(mtv);
    if (goal.isNull()) return;
    frmLongInputBox::HelpContextID() = 176;
    const QString answer = Globals::fcnLongInputBox(QStringLiteral("Find:"), QStringLiteral("Find"), mLastTreeFindText, 0, false);
    if (answer == QString(QChar(27))) return;
    mLastTreeFindText = answer;

    TreeNode found;
    subFindNextNodeWithText(found, answer);
    if (found.isNull()) {
        if (!start.isNull() && start.Text() == goal.Text()) {
            Prompt::MsgBox(QStringLiteral("None found"), Prompt::vbOKOnly, QString(), this);
            return;
        }
        if (nameHolds(*this, goal.Key(), answer)) {
            found = goal;
        } else {
            mtv->setSelectedItem(goal);
            subFindNextNodeWithText(found, answer);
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
    Guards::Quietly("mnuEditFind_Click", [&] { focusTree(mtv); });
}
