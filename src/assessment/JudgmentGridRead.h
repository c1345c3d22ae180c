// Reading a pairwise judgment grid: the cell of row i and column k (i < k)
// holds how strongly element i is preferred to element k, in red where the
// number stands for its reciprocal. The red colour is only how the grid shows
// a reciprocal; everything that computes from the grid reads it here.
#pragma once
#include "model/JudgmentMatrix.h"

#include <QColor>

class FlexGrid;

namespace JudgmentGrid {

// The text colour of a reciprocal.
inline QColor reciprocalColor() { return QColor(255, 0, 0); }
bool isReciprocal(const FlexGrid &g, int r, int c);

// How strongly the row's element is preferred to the column's by one cell.
double ratioAt(const FlexGrid &g, int r, int c);

// The cells above the diagonal of rows and columns 1..n; a cell is entered
// when it has a text. A grid smaller than n + 1 square is refused as
// reading its cells is.
JudgmentMatrix read(const FlexGrid &g, int n);

} // namespace JudgmentGrid
