// The open model's hierarchy as the pure synthesis reads it: one builder for
// every view that synthesises (the synthesis window, its details, the list
// beside the tree).
#pragma once
#include "engine/Synthesis.h"
#include "model/records.h"

#include <QHash>
#include <QString>

class HierarchyTree;

namespace Engine {

struct ModelHierarchy {
    Synthesis::Hierarchy h;
    QHash<QString, int> index;   // keys folded to upper case: keys ignore case
    int indexOf(const QString &nid, int fallback = -1) const { return index.value(nid.toUpper(), fallback); }
};

// The tree (the model's hierarchy()) from its first node in pre-order,
// children in display order, with each node's local priority, assessed flag
// and cost or risk code from its record (the model's mcNodeinfo).
ModelHierarchy modelHierarchy(const HierarchyTree &tree, const cNodeInfo &records);

} // namespace Engine
