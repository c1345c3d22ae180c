// Counting and leaving out the dormant elements of a cluster: the active
// elements of the judgment grid in use, the dormant elements of a node's
// cluster as the stored flags say, and a judgment matrix without the dormant
// elements. The toggles themselves are members of the main window
// (assessment/AssessmentCommands_dormant.cpp).
#pragma once
#include "engine/Functions.h"

class frmMain;
class ModelContext;
namespace Engine {
struct LaidOutCluster;
}
class TreeNode;

namespace Globals {

// The elements of the judgment grid in use whose dormant flag is clear.
int fcnCountActiveRows(frmMain &m);

// The dormant elements of the node's cluster, read from the participant's
// stored flags (the intensities of the selected covering objective while
// the caller compares intensities); the cluster laid out in the window stays as it is.
int fcnCountDormantChildren(ModelContext &m, const TreeNode &node, bool comparingIntensities);

// The upper triangle of source among the active elements of the cluster,
// renumbered 1..m in index order; every other entry of target is 0.
void subCompactMatrix(const Engine::LaidOutCluster &cluster, const Functions::SingleMatrix &source, Functions::SingleMatrix &target);

} // namespace Globals
