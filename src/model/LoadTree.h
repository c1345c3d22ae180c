// The load's plain trees: the hierarchy and the trash can assembled from the
// rows as they are read, each node under a parent read before it.
#pragma once
#include "model/HierarchyTree.h"

#include <QHash>
#include <QString>
#include <vector>

namespace LoadTree {

class Assembly {
public:
    // Adds a node: a root when parentKey is empty, else the last child of the
    // node keyed parentKey. Throws QvError 35601 when that node is absent and
    // 35602 for a key already present (keys compare without regard to case;
    // an empty key is never looked up).
    void add(const QString &parentKey, const QString &key, const QString &text, const QString &tag = QString());
    // Every node of a tree, in its order.
    void addAll(const HierarchyTree &tree);
    bool isEmpty() const { return mNodes.empty(); }
    // The nodes in pre-order, the children in the order they were added.
    HierarchyTree tree() const;

private:
    struct Node {
        QString key;
        QString text;
        QString tag;
        std::vector<int> children;
    };
    std::vector<Node> mNodes;
    std::vector<int> mRoots;
    QHash<QString, int> mByKey;   // case-folded key -> position in mNodes
};

} // namespace LoadTree
