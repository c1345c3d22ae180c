// The plain hierarchy taken from the tree view that shows it.
#include "model/ModelContext.h"
#include "model/LoadTree.h"
#include "platform/tree/TreeControl.h"

const HierarchyTree &ModelContext::hierarchy() {
    if (!mtv) {
        if (mHierarchySource) {
            mHierarchy.clear();
            mHierarchySource = nullptr;
        }
        return mHierarchy;
    }
    if (mHierarchySource == mtv && mHierarchyRevision == mtv->Revision()) return mHierarchy;
    HierarchyTree::Builder build(mHierarchy, mtv->NodeCount());
    for (TreeNode root = LoadTree::FirstNode(*mtv); !root.isNull(); root = root.Next()) {
        const int base = mHierarchy.count();
        for (const TreeWalkNode &w : root.PlexWalk()) {
            build.add(*w.key, w.node.Text(), w.node.Tag().toString(), w.parent < 0 ? -1 : base + w.parent);
        }
    }
    build.finish();
    mHierarchySource = mtv;
    mHierarchyRevision = mtv->Revision();
    return mHierarchy;
}
