// The step of group assessment that both group windows share: the cluster
// copy for their documents, taken at the tree's selected node. (The test of
// a host's participants query is the model's: model/ModelContext_people.cpp.)
#include "hierarchy/TreeSupport.h"
#include "model/ModelContext.h"
#include "platform/tree/TreeControl.h"

void ModelContext::setClusterNIDsForInfodocs(std::vector<QString> &nids) {
    const TreeNode node = TreeSupport::selectedNode(*this);
    if (node.isNull()) {
        ClusterNIDs.assign(1, QString());
        ClusterDormantFlags.assign(1, false);
    } else {
        setClusterNIDs(node);
    }
    nids = ClusterNIDs.empty() ? std::vector<QString>(1) : ClusterNIDs;
}
