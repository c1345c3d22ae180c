// The model's computations and questions in the forms that take a node of a
// tree view: each reads the node in its own tree and hands its keys to the
// model's form that works on keys (model/ModelContext.h), or walks the tree
// that shows the hierarchy. The model itself names no tree view: these are
// the hierarchy area's, and take the model they work on first.
#pragma once
#include "engine/ClusterInput.h"
#include "model/CopiedNode.h"
#include "platform/KeyedCollection.h"

#include <QString>
#include <vector>

class ModelContext;
class TreeNode;

namespace Nodes {

// Every participant's stored rows of a copied plex under the new NIDs
// (hierarchy/ModelContext_copyrows.cpp).
void copyIndivInfoforAllPlayers(ModelContext &m, const KeyedCollection<TreeNode> &cNodesToProcess,
                                const KeyedCollection<CopiedNode> &cMapOldToNew);

// Walks of a tree view's nodes (hierarchy/ModelContext_traverse.cpp); they
// read the tree only and never the records. Collections are the caller's; a
// null pointer means that result is not collected. Keyed results are added
// under the node's key.
void Traverse(ModelContext &m, const TreeNode &MeNode, int &Levels, KeyedCollection<TreeNode> *colResults,
              KeyedCollection<TreeNode> *cLLNodes, bool PostOrder, int &Level);
void TraverseNext2LL(ModelContext &m, const TreeNode &MeNode, int &Levels, KeyedCollection<TreeNode> *colResults,
                     KeyedCollection<TreeNode> *cNext2LLNodes, bool PostOrder, int &Level);
void TraverseByLevel(ModelContext &m, const TreeNode &MeNode, int &Levels, KeyedCollection<TreeNode> *cNodes,
                     KeyedCollection<TreeNode> *cLLNodes);
void FindChildren(ModelContext &m, const TreeNode &belowNode, qint16 &numChildren, KeyedCollection<TreeNode> &cNodes);
void traverseByTvPosition(ModelContext &m, const TreeNode &fNode, KeyedCollection<qint16> &colIndexes);
// The tree that shows the hierarchy (mtv) holds a node under the key.
bool fcnTvNodeExists(ModelContext &m, const QString &key);
qint16 numLevels(ModelContext &m, const TreeNode &node);                       // levels of the plex, Tags rewritten
KeyedCollection<TreeNode> QVCchildrenOf(ModelContext &m, const TreeNode &node); // display order, no keys
KeyedCollection<TreeNode> QVCModelCurrentNodeChildren(ModelContext &m);         // of mtv's selected node (hierarchy/ModelContext_find.cpp)
// Questions answered from the tree (hierarchy/ModelContext_find.cpp).
TreeNode PriorNode(ModelContext &m, const TreeNode &ofNode);                          // previous sibling, else the parent
void NIDofChildren(ModelContext &m, std::vector<QString> &NID, const TreeNode &pNode);  // keys at 1..children
void getAncestry(ModelContext &m, QString &Ancestry, const TreeNode &nodX, int numCharsPer);
// The next node after the selected one in pre-order whose name holds the
// text; a null node when there is none.
void subFindNextNodeWithText(ModelContext &m, TreeNode &xNode, const QString &FindText);
// The next node after the selected one (before it, bottom-up) whose cluster
// still needs judgments (hierarchy/ModelContext_unassessed.cpp); xNode is
// cleared first, a node without a record throws with xNode null.
void subFindNextUnassessedNode(ModelContext &m, TreeNode &xNode);
void subFindNextUnassessedNodeBottomUp(ModelContext &m, TreeNode &xNode);

// The priority engine's forms on a node (hierarchy/ModelContext_nodes.cpp): a
// node of the tree that shows the hierarchy (mtv) is walked in the model's
// hierarchy; a node of another tree (the trash can's) in that tree, as it stands.
// The node's key and its children's keys, read in the node's own tree; not
// found for a null node or one that is gone.
Engine::ClusterKeys clusterOf(const TreeNode &node);
// The node's cluster as the engine's steps take it, read in the node's own tree.
Engine::ClusterInput clusterInput(const TreeNode &node, bool comparingIntensities = false);
void setClusterNIDs(ModelContext &m, const TreeNode &node, int &n);
int setClusterNIDs(ModelContext &m, const TreeNode &node);
// The same under the caller's comparison rather than the model's own.
int setClusterNIDs(ModelContext &m, const TreeNode &node, const Engine::ShownComparison &comparison);
// The same leaving n and the cluster laid out as they were while the
// comparison compares intensities and the model has none.
void setClusterNIDs(ModelContext &m, const TreeNode &node, int &n, const Engine::ShownComparison &comparison);
// Priorities of extracted alternatives (hierarchy/ModelContext_extracted.cpp):
// pty(1..n) the values of the node's cluster, entry 0 unused.
void subAddPrioritiesWhenExtracting(ModelContext &m, const TreeNode &wrtNode, const std::vector<float> &pty,
                                    const Engine::ShownComparison &comparison);
void CalculateWRT(ModelContext &m, const TreeNode &node);
void CalculateWRT(ModelContext &m, const TreeNode &node, const Engine::ShownComparison &comparison);
bool CalculateForCluster(ModelContext &m, const TreeNode &node);
void subAddJudgmentsAndPriorities(ModelContext &m, const TreeNode &node, std::vector<float> &priorities);
void subAddJudgmentsAndPriorities(ModelContext &m, const TreeNode &node, std::vector<float> &priorities,
                                  const Engine::ShownComparison &comparison);
double calcGpriority(ModelContext &m, const TreeNode &node);
bool IsCostOrRiskInAncestor(ModelContext &m, const TreeNode &node);
void calcOverallIncon(ModelContext &m, const TreeNode &node, float &overallIncon);
void calcOverallIncon(ModelContext &m, const TreeNode &node, float &overallIncon, const Engine::ShownComparison &comparison);
bool AllAreEvaluated(ModelContext &m, const TreeNode &node);
void readJudgmentsForClusterForActiveParticipant(ModelContext &m, const TreeNode &node, int PID,
                                                 std::vector<std::vector<float>> &M);
void CombineIndivJudgments(ModelContext &m, const TreeNode &node);

} // namespace Nodes
