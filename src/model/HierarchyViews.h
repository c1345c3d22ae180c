// What the model tells and asks of the trees that show its hierarchy and its
// trash can. The model holds one through ModelContext::mHierarchyViews (none
// without a window: then nothing shows its trees); the implementation over
// the window's tree views is hierarchy/TreeViews.h.
//
// The model's trees (ModelContext::mHierarchy and mTrash) are the hierarchy
// and the trash can. A model operation edits them and notes the plex it
// reshaped on the model's one change signal (model/ModelChanges.h: a Nodes
// change naming the tree), from which a view redraws that much. What a tree
// drew of itself (its captions with the priorities it shows) the view hands
// in before the model is next read (takeShownHierarchy, takeShownTrash).
#pragma once
#include "model/HierarchyTree.h"

#include <QString>

class HierarchyViews {
public:
    virtual ~HierarchyViews() = default;

    // Brings the model's tree of that part (the hierarchy, the trash can) in
    // step with the edits made on the tree that shows it; false when no tree
    // shows that part.
    virtual bool takeShownHierarchy(HierarchyTree &hierarchy) = 0;
    virtual bool takeShownTrash(HierarchyTree &trash) = 0;

    // Shows these nodes in place of what the tree held (an empty tree after
    // a close). False when no tree shows that part. A trash tree is hidden
    // while it is filled; its window shows it again.
    virtual bool showHierarchy(const HierarchyTree &tree) = 0;
    virtual bool showTrash(const HierarchyTree &trash) = 0;
    // Every tree that shows a part empties (a close, the reset before a load).
    virtual void clearShown() = 0;
    // A node added to the tree that shows the hierarchy: a root when
    // parentKey is empty, else the last child of that node (QvError 35601
    // when it is absent, 35602 for a key already present). False when no
    // tree shows the hierarchy.
    virtual bool addNode(const QString &parentKey, const QString &key, const QString &text) = 0;
    // The hierarchy's first node becomes the selected one.
    virtual void selectFirst() = 0;
    // The key of the node selected in the tree that shows the hierarchy;
    // empty when none is selected or no tree shows it.
    virtual QString selectedNodeKey() = 0;
    // The hierarchy's tree is hidden during long work, and shown again.
    virtual void setHierarchyVisible(bool visible) = 0;
};
