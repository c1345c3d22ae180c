// Helpers that work on the grid control.
#include "common/Globals.h"

#include "platform/grid/FlexGrid.h"

namespace Globals {

void subShrinkGridColumn(FlexGrid &grid, int gridHeight, int col, bool horizontalScrollBarShown) {
    int total = 0;
    for (int r = 0; r < grid.Rows(); ++r) total += grid.RowHeight(r);
    // The horizontal scroll bar is counted as 300 twips of height.
    if (horizontalScrollBarShown) total += 300;
    // Each call that finds the rows too tall takes another 300 twips, so repeated calls keep
    // narrowing the column.
    if (total > gridHeight) grid.setColWidth(col, grid.ColWidth(col) - 300);
}

} // namespace Globals

namespace PrintPublic {

KeyedCollection<QString> fcnCollectSelectedAlts(const FlexGrid &grid, int altCount, int posAlts, int posAID) {
    KeyedCollection<QString> selected;
    // Both ends are included: altCount 3 walks rows 2 to 5.
    for (int r = 2; r <= altCount + 2; ++r) {
        if (r >= grid.Rows() || posAlts >= grid.Cols() || posAID >= grid.Cols()) break;
        const int check = grid.Cell(flexcpChecked, r, posAlts).toInt();
        // An unchecked row is only passed over, while a repeated key below ends the walk.
        if (check == flexNoCheckbox || check == flexUnchecked) continue;
        const QString aid = grid.TextMatrix(r, posAID);
        if (selected.Exists(aid)) break;
        selected.Add(aid, aid);
    }
    return selected;
}

} // namespace PrintPublic
