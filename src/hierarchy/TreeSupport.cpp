#include "model/ModelContext.h"
#include "model/LoadTree.h"
#include "hierarchy/TreeSupport.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "mainwindow/WindowParts.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

namespace TreeSupport {

namespace {
Tool tool(frmMain &m, const QString &key) {
    ToolbarControl *bar = WindowParts::tlbMain(m);
    if (!bar || !bar->ToolExists(key)) return Tool();
    return bar->Tools(key);
}
} // namespace

bool toolExists(frmMain &m, const QString &key) {
    ToolbarControl *bar = WindowParts::tlbMain(m);
    return bar && bar->ToolExists(key);
}

void setToolState(frmMain &m, const QString &key, int state) {
    Tool t = tool(m, key);
    if (t.isNull()) return;
    FlagGuard<bool> program(modelOf(&m)->mStateWasChangedByUser, false);
    t.setState(state);
    static const QString fills = QStringLiteral("ID_ViewPriorityFills"), off = QStringLiteral("ID_ViewPriorityFillsOff");
    if (state == 1) {
        if (key.compare(fills, Qt::CaseInsensitive) == 0) {
            Tool o = tool(m, off);
            if (!o.isNull()) o.setState(0);
        } else if (key.compare(off, Qt::CaseInsensitive) == 0) {
            Tool o = tool(m, fills);
            if (!o.isNull()) o.setState(0);
        }
    }
}

void setToolShown(frmMain &m, const QString &key, bool visible, bool enabled) {
    Tool t = tool(m, key);
    if (t.isNull()) return;
    t.setVisible(visible);
    t.setEnabled(enabled);
}

void setToolVisible(frmMain &m, const QString &key, bool visible) {
    Tool t = tool(m, key);
    if (!t.isNull()) t.setVisible(visible);
}

void focusTree(TreeControl *tree, bool onlyWhenVisible) {
    if (!tree) return;
    if (onlyWhenVisible && !tree->isVisible()) return;
    tree->setFocus(Qt::OtherFocusReason);
}

TreeNode selectedNode(TreeControl *tree) {
    if (!tree) return TreeNode();
    try {
        return tree->SelectedItem();
    } catch (...) {
        return TreeNode();   // a selection that went with its node is no selection
    }
}

TreeNode firstNode(TreeControl *tree) {
    if (!tree || tree->NodeCount() < 1) return TreeNode();
    return tree->Nodes(1);
}

QString keyOf(const TreeNode &node) { return node.isNull() || !node.Exists() ? QString() : node.Key(); }

int childCount(const TreeNode &node) { return node.isNull() || !node.Exists() ? 0 : node.Children(); }

QList<TreeNode> childrenOf(const TreeNode &node) {
    return node.isNull() || !node.Exists() ? QList<TreeNode>() : node.ChildNodes();
}

TreeNode treeNode(ModelContext &m, const QString &key) {
    if (!m.mtv || key.isEmpty() || !m.mtv->Nodes().Exists(key)) return TreeNode();
    return m.mtv->Nodes(key);
}

TreeNode selectedNode(ModelContext &m) { return selectedNode(m.mtv); }

TreeNode firstNode(ModelContext &m) { return m.mtv ? LoadTree::FirstNode(*m.mtv) : TreeNode(); }

void selectNode(ModelContext &m, const TreeNode &node) {
    if (m.mtv && !node.isNull()) m.mtv->setSelectedItem(node);
}

QList<TreeNode> plexPreOrder(const TreeNode &start) {
    QList<TreeNode> out;
    if (start.isNull()) return out;
    const std::vector<TreeWalkNode> walk = start.PlexWalk();
    out.reserve(qsizetype(walk.size()));
    for (const TreeWalkNode &w : walk) out << w.node;
    return out;
}

QString fullPath(const TreeNode &node) { return node.isNull() ? QString() : node.FullPath(); }

} // namespace TreeSupport
