// One rule for the commands that make fonts larger or smaller on grids and
// labels, and one way to fit a grid's rows and columns to its contents. The
// callers keep the resulting sizes; nothing is stored here.
#pragma once
#include <vector>

class FlexGrid;
class QWidget;

namespace modChangeFont {

// Directions: 1 larger, 0 smaller; any other value changes no size.
constexpr int Larger = 1, Smaller = 0;

// The rule on a size in points: larger below 24 adds 2, else 24; smaller above 10 takes 2, else 8.
double fcnNextFontSize(int direction, double size);

// Every grid of the list over all its cells, from the size of its top-left
// cell. Stops at the first grid that fails, with a critical message; the grids
// before it keep their new size.
void subChangeGridFontSize(int direction, const std::vector<FlexGrid *> &grids);
// A label takes the face "Tahoma" and the rule on its size; other controls are left alone.
void subChangeLabelFontSize(int direction, QWidget *control);
// Fits rows (and, unless rowsOnly, widths) to the contents over firstCol..lastCol.
void subAutoSizeGrid(FlexGrid *grid, int firstCol, int lastCol, bool rowsOnly);
// The three grids of the synthesis window, chosen by their names; for the
// captions grid, heightOut receives the height it needs (twips).
void subChangeSynthesisFontSize(int direction, FlexGrid *grid, int &heightOut);

} // namespace modChangeFont
