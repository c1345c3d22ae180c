// The hierarchy as plain data: every node's key (its NID), caption, tag (the
// level the traversal writes and the save stores), its parent and its children
// in display order. It holds no widget: the engine, the load and the save walk
// it, and a tree view only shows it.
//
// The nodes lie in pre-order (each node before its children, the children in
// display order, the roots in theirs), so a walk of the whole hierarchy is a
// pass over node(0) .. node(count() - 1). Keys compare without regard to case,
// as the view's do.
#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

struct HierarchyNode {
    QString key;
    QString caption;
    QString tag;
    int parent = -1;            // position of the parent, -1 for a root
    int order = 0;              // position among its siblings, 0 for the first
    int end = 0;                // one past the last node of its plex
    std::vector<int> children;  // positions of the children, in display order
    bool isLeaf() const { return children.empty(); }
};

class HierarchyTree {
public:
    // Builds the tree from nodes given in pre-order: each with its key,
    // caption and tag and the position of its parent among the nodes given
    // before it (-1 for a root).
    class Builder {
    public:
        explicit Builder(HierarchyTree &tree, int expected = 0);
        void add(const QString &key, const QString &caption, const QString &tag, int parent);
        void finish();

    private:
        HierarchyTree &mTree;
    };

    HierarchyTree() = default;
    // A copy takes the nodes, not the room kept for the next build.
    HierarchyTree(const HierarchyTree &other);
    HierarchyTree &operator=(const HierarchyTree &other);
    HierarchyTree(HierarchyTree &&) noexcept = default;
    HierarchyTree &operator=(HierarchyTree &&) noexcept = default;

    void clear();
    // A node's caption and tag changed in the tree shown; its place did not.
    void setCaptionAndTag(int position, const QString &caption, const QString &tag);
    // A node added to the tree shown, with no children, taken in place: as
    // the index-th child (0 for the first) of the node at position parent, or
    // the index-th root for -1. False, with nothing changed, when there is no
    // such place.
    bool insertLeaf(int parent, int index, const QString &key, const QString &caption, const QString &tag);
    // The node at a position removed from the tree shown with its plex.
    void removePlex(int position);
    // The plex at a position moved, its nodes in their order, to be the
    // index-th child (0 for the first, counted without the plex) of the node
    // at position parent, or the index-th root for -1. False, with nothing
    // changed, when there is no such place or parent lies in the plex.
    bool movePlex(int position, int parent, int index);
    // The children of the node at a position (the roots for -1) in the order
    // of order, their positions. False, with nothing changed, unless order
    // names each of them once.
    bool reorderChildren(int parent, const std::vector<int> &order);
    int count() const { return int(mNodes.size()); }
    bool isEmpty() const { return mNodes.empty(); }
    const HierarchyNode &node(int position) const { return mNodes[std::size_t(position)]; }
    const std::vector<HierarchyNode> &nodes() const { return mNodes; }
    const std::vector<int> &roots() const { return mRoots; }

    // The position of the node keyed key, -1 when there is none.
    int find(const QString &key) const;
    bool contains(const QString &key) const { return find(key) >= 0; }
    const HierarchyNode *byKey(const QString &key) const;
    // The key of a node's parent; empty for a root or an unknown key.
    QString parentKey(const QString &key) const;
    QStringList childKeys(const QString &key) const;

    // Every key in pre-order.
    QStringList keysInPreOrder() const;
    // The plex of a node in pre-order, the node first; empty for an unknown key.
    QStringList plexKeys(const QString &key) const;
    // The leaves of the plex below a node in pre-order (the node itself when it
    // is a leaf); the whole hierarchy's leaves for an empty key. Every leaf
    // once: keys are unique.
    QStringList leavesInPreOrder(const QString &below = QString()) const;

    // Differs from every other tree's and from this tree's before each build
    // or clear: a walk kept with it still describes the tree's keys, parents
    // and order while it stays the same (caption and tag changes keep it).
    quint64 structureStamp() const { return mStamp; }

    // Same keys, captions, tags, parents and order.
    bool operator==(const HierarchyTree &other) const;
    bool operator!=(const HierarchyTree &other) const { return !(*this == other); }
    // The first node where two trees differ, for a test's message; empty when equal.
    QString firstDifference(const HierarchyTree &other) const;

private:
    std::vector<HierarchyNode> mNodes;
    std::vector<int> mRoots;
    // Nodes of the build before, whose strings and children's room the next
    // build takes over instead of freeing them and allocating anew.
    std::vector<HierarchyNode> mSpare;
    std::size_t mSpareUsed = 0;
    // Case-folded key -> position. Made when a key is first looked up and
    // kept across builds: a structural edit mostly leaves the positions as
    // they were, so an entry is used when the node at its position still has
    // that key, and the index is made again (once per build) when one has not.
    mutable QHash<QString, int> mByKey;
    mutable bool mByKeyCurrent = false;   // made from the present nodes
    quint64 mStamp = 0;
    void newStamp();
    void startBuild(int expected);
    void indexKeys() const;
    // The nodes built again in pre-order from the roots and every node's
    // children given by position.
    void rebuild(const std::vector<int> &roots, const std::vector<std::vector<int>> &children);
};
