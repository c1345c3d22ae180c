/*
 * Turns a judgment grid's cell texts and text colours into ratios through JudgmentMatrix, which
 * gets the number and the reciprocal flag together, for one cell or for a cluster.
 */
#include "assessment/JudgmentGridRead.h"

#include "common/Globals.h"
#include "platform/grid/FlexGrid.h"

namespace JudgmentGrid {

bool isReciprocal(const FlexGrid &g, int r, int c) {
    // Only this exact red counts; any other shade reads as no reciprocal.
    return g.Cell(flexcpForeColor, r, c).value<QColor>() == reciprocalColor();
}

double ratioAt(const FlexGrid &g, int r, int c) {
    JudgmentMatrix one(1);
    one.set(0, 1, Globals::fcnGridDouble(g.TextMatrix(r, c)), isReciprocal(g, r, c));
    return one.ratio(0, 1);
}

JudgmentMatrix read(const FlexGrid &g, int n) {
    JudgmentMatrix out(n);
    for (int i = 1; i <= n; ++i)
        for (int k = i + 1; k <= n; ++k) {
            const QString text = g.TextMatrix(i, k);
            if (text.isEmpty()) continue;
            out.set(i, k, Globals::fcnGridDouble(text), isReciprocal(g, i, k));
        }
    return out;
}

} // namespace JudgmentGrid
