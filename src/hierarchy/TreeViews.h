// The model's hierarchy and trash can shown in the window's tree views: the
// trees the model names (mtv for the hierarchy, mtvTrash for the trash can)
// show what the load hands them, and what the model reads of them is taken
// again whenever a tree's revision moved (caption and tag edits, and nodes
// added or removed, node by node).
#pragma once
#include "model/HierarchyViews.h"
#include "platform/tree/TreeControl.h"

#include <QString>

class ModelContext;

class TreeViews : public HierarchyViews {
public:
    explicit TreeViews(ModelContext &m) : m(m) {}
    // Gives the model a TreeViews of its own over the trees it names.
    static void install(ModelContext &m);

    const HierarchyTree *shownHierarchy() override;
    const HierarchyTree *shownTrash() override;
    bool showHierarchy(const HierarchyTree &tree) override;
    bool showTrash(const HierarchyTree &trash) override;
    void clearShown() override;
    bool addNode(const QString &parentKey, const QString &key, const QString &text) override;
    bool removeNode(const QString &key) override;
    void selectFirst() override;
    QString selectedNodeKey() override;
    void setHierarchyVisible(bool visible) override;

    // A tree's nodes as plain data, and the tree they were taken from at its revision.
    struct Copy {
        HierarchyTree tree;
        const void *source = nullptr;
        quint64 revision = 0;
        TreeControl::ContentMark mark;
    };

private:
    ModelContext &m;
    Copy mHierarchy;
    Copy mTrash;
};
