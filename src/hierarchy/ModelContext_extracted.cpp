// Alternatives extracted into the hierarchy under a covering objective whose
// formula turns data into values: their values become their local priorities
// directly (normalised to sum 1), for the participant whose rows are loaded.
#include "hierarchy/ModelNodes.h"

#include "platform/tree/TreeControl.h"
#include "model/ops/HierarchyEdits.h"

void Nodes::subAddPrioritiesWhenExtracting(ModelContext &m, const TreeNode &wrtNode, const std::vector<float> &pty,
                                           const Engine::ShownComparison &comparison) {
    const int n = Nodes::setClusterNIDs(m, wrtNode, comparison);
    HierarchyEdits::setPrioritiesFromValues(m, wrtNode.Key(), n, pty);
}
