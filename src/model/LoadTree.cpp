#include "model/LoadTree.h"

#include <QVBoxLayout>
#include <functional>

namespace LoadTree {

TreeNode AddNode(TreeControl &tree, const QString &parentKey, const QString &key, const QString &text) {
    if (parentKey.isEmpty()) return tree.Nodes().Add(TreeNode(), tvwLast, key, text);
    return tree.Nodes().Add(parentKey, tvwChild, key, text);
}

TreeNode FirstNode(TreeControl &tree) {
    if (tree.NodeCount() == 0) return TreeNode();
    return tree.Nodes(1).Root().FirstSibling();
}

QStringList KeysInOrder(TreeControl &tree) {
    QStringList keys;
    std::function<void(const TreeNode &)> walk = [&](const TreeNode &n) {
        for (TreeNode c = n; !c.isNull(); c = c.Next()) {
            keys << c.Key();
            if (c.Children() > 0) walk(c.Child());
        }
    };
    walk(FirstNode(tree));
    return keys;
}

} // namespace LoadTree

frmTC::frmTC(QWidget *parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Trash Can"));
    auto *layout = new QVBoxLayout(this);
    TVtrash = new TreeControl(this);
    layout->addWidget(TVtrash);
}
