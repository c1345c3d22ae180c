// The covering objectives: the leaves of the hierarchy below a start node,
// in pre-order (each node before its children, children in display order).
// Every list of them is made from the plain tree here; the tree view's form
// that hands out its nodes (the hierarchy area's) takes the same leaves
// through the same Filter.
#pragma once
#include <QSet>
#include <QString>
#include <vector>

class HierarchyTree;

namespace CoveringObjectives {

// What a key met again in the walk does: stays as another entry, or is left
// out after its first place (a list keyed by the objective's NID).
enum class Repeats { Keep, Once };

// Which leaves of a walk in pre-order stay in the list, as repeats asks.
// Keys compare as the model's do, without regard to case.
class Filter {
public:
    explicit Filter(Repeats repeats) : mRepeats(repeats) {}
    bool take(const QString &key);

private:
    Repeats mRepeats;
    QSet<QString> mSeen;
};

// The keys of the leaves below the node keyed startKey (startKey itself where
// it has no children) from position 1, position 0 empty, as the grids number
// their columns; only the empty position 0 for a key the tree does not hold.
std::vector<QString> keys(const HierarchyTree &tree, const QString &startKey, Repeats repeats = Repeats::Keep);
// The whole hierarchy's: those below its first root, the goal.
std::vector<QString> keys(const HierarchyTree &tree, Repeats repeats = Repeats::Keep);

} // namespace CoveringObjectives
