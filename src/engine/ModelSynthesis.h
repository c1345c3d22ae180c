// The open model's hierarchy as the pure synthesis reads it: one builder for
// every view that synthesises (the synthesis window, its details, the list
// beside the tree).
#pragma once
#include "engine/Synthesis.h"

#include <QHash>
#include <QString>

class ModelContext;

namespace Engine {

struct ModelHierarchy {
    Synthesis::Hierarchy h;
    QHash<QString, int> index;   // keys folded to upper case: keys ignore case
    int indexOf(const QString &nid, int fallback = -1) const { return index.value(nid.toUpper(), fallback); }
};

// The tree from its first node in pre-order, children in display order, with
// each node's local priority, assessed flag and cost or risk code.
ModelHierarchy modelHierarchy(ModelContext &m);

} // namespace Engine
