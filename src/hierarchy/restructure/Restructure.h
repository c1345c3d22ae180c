// Restructuring the hierarchy as a whole: the roll-up of a plex into
// childless nodes that carry its composite priorities as judgments, and the
// conversions between a complete hierarchy (the alternatives under every
// covering objective) and an incomplete one (the alternatives as tree nodes).
// Each command's rows go into the model file in one transaction with the save
// that ends the command; when a write fails the model is put back as it was
// and the user is told what failed.
// The commands work on the open model and ask the rest of their window
// through the host they are handed (RestructureHost.h).
#pragma once
#include "engine/ShownComparison.h"
#include "model/records.h"
#include "platform/KeyedCollection.h"

#include <QString>
#include <vector>

class ModelContext;
class RestructureHost;
class TreeNode;

namespace Restructure {

using Matrix = std::vector<std::vector<float>>;   // single precision, indexed from 1 (row and column 0 unused)

// result = a x b, formed apart so that result may be b; when the bounds do
// not match, the message "matrices incompatible for multiplication" and
// result unchanged.
void matrixMult(ModelContext &m, const Matrix &a, const Matrix &b, Matrix &result);

// The roll-up nodes (the node, or with kind 2 every child of its parent), the
// active alternatives' records and, per roll-up node keyed "1".."R", the
// current participant's composite priority of each active alternative. The
// start node's cluster is laid out under the comparison given.
void getRollUpInfo(ModelContext &m, const TreeNode &rollUpNode, int OfNodeOnlyOrPeersTo, KeyedCollection<TreeNode> &cRollupFromNodes,
                   KeyedCollection<AltGlobal> &cAltNames, KeyedCollection<KeyedCollection<float>> &cRolledUpNodeResults,
                   const Engine::ShownComparison &comparison);
// The same figures for every other participant (all but the one shown), from
// the stored rows: keyed by the participant's PID, then by roll-up node position.
void getRollUpParticipantInfo(ModelContext &m, const TreeNode &rollUpNode, int OfNodeOnlyOrPeersTo,
                              const KeyedCollection<TreeNode> &cRollupFromNodes,
                              KeyedCollection<KeyedCollection<KeyedCollection<float>>> &cParticipantsRolledUpNodeResults);

// The roll-up command: 1 the selected node, 2 it and all its peers.
void mnuEditRollupWhat_Click(ModelContext &m, RestructureHost &host, int Index);

void mnuFileConvertToCompleteHierarchy_Click(ModelContext &m, RestructureHost &host);
// Converts the open model (memory and file) without a question or a revert
// copy of its own, and saves it with the conversion's rows; false when it
// refused or failed, the model unchanged.
bool subConvertToCompleteHierarchy(ModelContext &m, RestructureHost &host);
void mnuFileConvertToIncompleteHierarchy_Click(ModelContext &m, RestructureHost &host);

} // namespace Restructure
