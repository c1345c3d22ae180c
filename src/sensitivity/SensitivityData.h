// The numbers every sensitivity window works with, computed once from the
// open model for a node of the hierarchy: for each child of the node (a
// criterion) the alternatives' priorities as if that child carried the whole
// weight of the node, the alternatives' overall priorities with respect to a
// reference node (the node itself or the goal), the children's weights, and
// the alternatives' names, cost texts and infeasible marks.
//
// Everything comes from the current participant's stored results
// (mcNodeinfo, mcAltsPrty, mcAltsData); nothing is recalculated and nothing
// is written back. When the model has no alternatives at all, the covering
// objectives below the reference node stand in for them, grouped by caption.
//
// Arrays are indexed from 1 as the coordinator reads them; element 0 exists
// and stays empty.
#pragma once
#include <QString>
#include <vector>

class ModelContext;
class TreeNode;

namespace Sensitivity {

struct BelowNode {
    int NumAlt = 0;
    int NumCrit = 0;
    // Priority[i][j]: i = 0 the overall priority, 1..NumCrit the criteria; j = 1..NumAlt.
    // In ideal mode every row is handed over before its division by its sum
    // (the overall row is the criteria's rows weighted by OW).
    std::vector<std::vector<float>> Priority;
    std::vector<QString> Costs;        // 0..NumAlt; empty (no elements) without alternatives
    std::vector<QString> AltName;      // 0..NumAlt
    std::vector<bool> LnlInfeas;       // 0..NumAlt
    std::vector<QString> Ssens;        // 0..NumCrit: the criteria's names
    std::vector<float> OW;             // 0..NumCrit: the criteria's local priorities
};

// The text a cost datum hands over: a whole number without a decimal point,
// any other number with at most two decimals ("12.50" gives "12.5"), and an
// empty text for a datum that is not a number.
QString costText(const QString &data);

// The numbers below `selected` with respect to `reference` (the selected node
// itself or the tree's first node). The criteria are the elements of the
// selected node's cluster. Throws QvError when a node of the walked subtree,
// a criterion or an active alternative has no record.
BelowNode belowNode(ModelContext &m, const TreeNode &selected, const TreeNode &reference, bool ideal,
                    bool hideIdealAlternative);

} // namespace Sensitivity
