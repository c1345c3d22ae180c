#include "engine/ModelSynthesis.h"

#include "model/HierarchyTree.h"

namespace Engine {

ModelHierarchy modelHierarchy(const HierarchyTree &tree, const cNodeInfo &records) {
    ModelHierarchy out;
    if (tree.isEmpty()) return out;
    // The goal's plex: in pre-order its nodes are the first ones, each at the
    // same position as in the plain tree.
    const int end = tree.node(0).end;
    out.h.nodes.reserve(size_t(end));
    for (int p = 0; p < end; ++p) {
        const HierarchyNode &node = tree.node(p);
        const NodeInfo *info = records.Find(node.key);
        const bool costOrRisk = info && (info->jType == QLatin1String("C") || info->jType == QLatin1String("R"));
        const int i = out.h.add(node.key, node.caption, node.parent, info ? float(info->Lpriority) : 0.0f,
                                info && info->Assessed, costOrRisk);
        out.index.insert(node.key.toUpper(), i);
    }
    return out;
}

} // namespace Engine
