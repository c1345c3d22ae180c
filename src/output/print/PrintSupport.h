// What the parts of the print job share (frmPrint_*.cpp): the rounding to
// whole twips, the main window whose views are printed and what they read of it.
#pragma once
#include <cmath>

class FlexGrid;
class PairwiseView;
class QFont;
class frmMain;
class frmPairIndiv;
class frmPrint;

namespace PrintSupport {

// Whole twips, halves to even.
inline int whole(double v) { return int(std::nearbyint(v)); }

// The process's current main window, else the one the print window was
// opened for.
frmMain *mainOf(const frmPrint &w);

// What the parts read of that window, so that they need not include its
// header; each takes a null window and gives null (or does nothing) then.
QFont windowFont(frmMain &m);                   // the main window's font
FlexGrid *alternativesList(frmMain *m);         // m->flxAlts
FlexGrid *ratingsList(frmMain *m);              // m->flxRatings
FlexGrid *judgmentGrid(frmMain *m);             // m->judgmentFlex()
PairwiseView *pairwiseView(frmMain *m);         // m->pairwiseView()
frmPairIndiv *groupPairwise(frmMain *m);        // m->mFrmPairIndiv
void uncover(frmMain *m);                       // m->pCoverOn(false)

} // namespace PrintSupport
