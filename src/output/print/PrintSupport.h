// What the parts of the print job share (frmPrint_*.cpp): the rounding to
// whole twips and the main window whose views are printed.
#pragma once
#include <cmath>

class frmMain;
class frmPrint;

namespace PrintSupport {

// Whole twips, halves to even.
inline int whole(double v) { return int(std::nearbyint(v)); }

// The process's current main window, else the one the print window was
// opened for.
frmMain *mainOf(const frmPrint &w);

} // namespace PrintSupport
