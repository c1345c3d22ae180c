// The covering objectives: the leaves of the hierarchy below a start node,
// in pre-order (each node before its children, children in display order).
// Every list of them is made here, so the walk lives in one place.
#pragma once
#include "platform/tree/TreeControl.h"

#include <QList>
#include <QString>
#include <vector>

namespace CoveringObjectives {

// What a key met again in the walk does: stays as another entry, or is left
// out after its first place (a list keyed by the objective's NID).
enum class Repeats { Keep, Once };

// The leaves below start, start itself where it has no children; empty for
// a null start. Keys compare as the model's do, without regard to case.
QList<TreeNode> nodes(const TreeNode &start, Repeats repeats = Repeats::Keep);

// Their keys from position 1 (position 0 empty), as the grids number their
// columns; only the empty position 0 for a null start.
std::vector<QString> keys(const TreeNode &start, Repeats repeats = Repeats::Keep);

} // namespace CoveringObjectives
