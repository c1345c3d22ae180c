// The records of AssessmentRecords.h and the window's calculation of its
// judgment grid, for the tests of the assessment on a window.
#pragma once
#include "AssessmentRecords.h"
#include "WindowCalls.h"
#include "shell/WindowParts.h"

#include <vector>

namespace QvTest {

// The judgment grid's cluster of n elements calculated by the window, marked
// as needing it first (AssessmentRecords.h has the same over a model alone); action is the window's code for what to do with the
// result (2 records it, 3 only computes). The window is reached through
// WindowParts.h, so this header needs the records and not the window's class.
inline GridCalculation calculateTheGrid(frmMain &w, int n, int action) {
    GridCalculation r;
    r.n = n;
    modelOf(&w)->mCalcNeeded = true;
    WindowCalls::CalculateWhatsInFlex(w, r.n, r.M, r.w, r.incon, r.missing, action);
    return r;
}

} // namespace QvTest
