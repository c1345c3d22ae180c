// The step of group assessment that both group windows share: the cluster
// copy for their documents, taken at the tree's selected node. (The test of
// a host's participants query is the model's: model/ModelContext_people.cpp.)
#include "hierarchy/TreeSupport.h"
#include "engine/ClusterInput.h"
#include "model/ModelContext.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/ModelNodes.h"

void ModelContext::setClusterNIDsForInfodocs(std::vector<QString> &nids) {
    const TreeNode node = TreeSupport::selectedNode(*this);
    nids = node.isNull() ? std::vector<QString>(1) : Engine::laidOutAsShown(*this, Nodes::clusterOf(node)).keys;
}
