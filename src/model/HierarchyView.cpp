// The plain hierarchy taken from the tree view that shows it.
#include "model/ModelContext.h"
#include "model/LoadTree.h"
#include "platform/tree/TreeControl.h"

namespace {

// Takes over the captions and tags changed since the mark; false when the
// tree cannot say which changed, or one of them is not in the copy.
bool takeCaptionChanges(HierarchyTree &copy, const TreeControl &tree, const TreeControl::ContentMark &mark) {
    std::vector<TreeNode> changed;
    if (!tree.ContentChangesSince(mark, changed)) return false;
    for (const TreeNode &n : changed) {
        const int at = copy.find(n.Key());
        if (at < 0) return false;
        copy.setCaptionAndTag(at, n.Text(), n.Tag().toString());
    }
    return true;
}

} // namespace

const HierarchyTree &ModelContext::hierarchy() {
    if (!mtv) {
        if (mHierarchySource) {
            mHierarchy.clear();
            mHierarchySource = nullptr;
        }
        return mHierarchy;
    }
    if (mHierarchySource == mtv && mHierarchyRevision == mtv->Revision()) return mHierarchy;
    const TreeControl::ContentMark now = mtv->ContentMarkNow();
    if (mHierarchySource != mtv ||
        !takeCaptionChanges(mHierarchy, *mtv, {mHierarchyLogEpoch, mHierarchyLogPosition})) {
        ++mHierarchyRebuilds;
        HierarchyTree::Builder build(mHierarchy, mtv->NodeCount());
        for (TreeNode root = LoadTree::FirstNode(*mtv); !root.isNull(); root = root.Next()) {
            const int base = mHierarchy.count();
            for (const TreeWalkNode &w : root.PlexWalk()) {
                build.add(*w.key, w.node.Text(), w.node.Tag().toString(), w.parent < 0 ? -1 : base + w.parent);
            }
        }
        build.finish();
    }
    mHierarchySource = mtv;
    mHierarchyRevision = mtv->Revision();
    mHierarchyLogEpoch = now.epoch;
    mHierarchyLogPosition = now.position;
    return mHierarchy;
}
