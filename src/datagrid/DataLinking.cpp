/*
 * Turns the values of linked alternatives into a pairwise matrix of ratios, lets judgments really
 * entered replace ratios in it, and scales the matrix's eigenvector back to the range of the
 * values. fcnBuildLinkingMatrix makes the matrix that fcnRescaledLinkedValues takes, with the
 * alternatives in the same order for both. Matrix and vector positions count from 1, the list of
 * alternatives from 0. The remaining functions convert and compare numbers as text and as typed.
 */
#include "datagrid/DataLinking.h"

#include "model/records.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace DataLinking {

// A pair is stored once, under WRT and the two keys in case-sensitive order; asked the other way
// round, a stored 4 comes back as 0.25. A stored 0 counts as found and returns 0, which also
// avoids dividing by it.
float realEntry(const cJudgments &judgments, const QString &WRT, const QString &a, const QString &b, bool &found) {
    const bool inOrder = QString::compare(a, b, Qt::CaseSensitive) < 0;
    const Judgment *jr = judgments.Find(WRT + (inOrder ? a : b) + (inOrder ? b : a));
    found = jr != nullptr;
    if (!jr || jr->j == 0.0) return 0.0f;
    return inOrder ? float(jr->j) : float(1.0 / jr->j);
}

Functions::SingleMatrix fcnBuildLinkingMatrix(const cJudgments &judgments, const QString &WRT,
                                              const std::vector<LinkedAlt> &alts, int method, int diagonals) {
    const int n = int(alts.size());
    Functions::SingleMatrix A = Functions::NewMatrix(n);
    auto v = [&](int p) { return alts[std::size_t(p - 1)].value; };
    auto aid = [&](int p) -> const QString & { return alts[std::size_t(p - 1)].AID; };

    // Ratios go above the diagonal, up to d places from it. With values 10, 20, 40 and d = 1,
    // cells (1,2) and (2,3) get 0.5 and (1,3) gets none.
    const int d = method == PrimaryDiagonal ? 1 : method == KDiagonals ? diagonals : n;
    for (int p = 1; p <= n; ++p)
        for (int q = p + 1; q <= n && q - p <= d; ++q)
            if (v(q) != 0.0) A[p][q] = float(v(p) / v(q));

    bool found = false;
    if (method == KDiagonals || method == EveryCellClearColumns) {
        for (int q = 2; q <= n; ++q) {
            bool cleared = false;
            for (int p = 1; p < q; ++p) {
                const float e = realEntry(judgments, WRT, aid(p), aid(q), found);
                if (!found) continue;
                // The first real entry in a column drops all its ratios, once; clearing again
                // would wipe real entries already written higher up.
                if (!cleared) {
                    for (int r = 1; r < q; ++r) A[r][q] = 0.0f;
                    cleared = true;
                }
                A[p][q] = e;
            }
        }
    } else {
        for (int p = 1; p <= n; ++p)
            for (int q = p + 1; q <= n; ++q) {
                const float e = realEntry(judgments, WRT, aid(p), aid(q), found);
                if (!found) continue;
                // The ratio beside the diagonal gives way to a real entry anywhere in its column.
                // Rows run downwards, so a real entry in that cell itself is written last and
                // survives.
                if (method == PrimaryDiagonal) A[q - 1][q] = 0.0f;
                A[p][q] = e;
            }
    }
    return A;
}

Rescaled fcnRescaledLinkedValues(int n, const Functions::SingleMatrix &A, const std::vector<LinkedAlt> &alts) {
    Rescaled r;
    if (n <= 0 || !Functions::fcnJudgmentsSpanAllElements(A, n)) {
        r.failure = QStringLiteral("Does't span");
        return r;
    }
    Functions::SingleVector w = Functions::NewVector(n);
    float lambda = 0.0f;
    int missing = 0;
    const QString text = Functions::fcnCalcRightEigen(n, A, lambda, w, missing);
    if (!text.isEmpty()) {
        r.failure = text;
        return r;
    }
    // Starting at 0 means negative values can't become the maximum. Values up to 40 with weights
    // 0.2, 0.3, 0.5 give 40 * 0.2 / 0.5 = 16, then 24 and 40.
    float P = 0.0f, V = 0.0f;
    for (int p = 1; p <= n; ++p) {
        if (w[p] > P) P = w[p];
        const float vp = float(alts[std::size_t(p - 1)].value);
        if (vp > V) V = vp;
    }
    r.values.assign(std::size_t(n + 1), 0.0f);
    for (int p = 1; p <= n; ++p) {
        const float vp = float(alts[std::size_t(p - 1)].value);
        // No positive value or priority to scale to: the values stay as they
        // are rather than all becoming 0, which would read as data.
        r.values[p] = (P > 0.0f && V > 0.0f) ? V * w[p] / P : vp;
    }
    return r;
}

// Tries ever more digits until the text reads back as the same float, so 0.1f gives "0.1" and not
// its longer double expansion. Nine digits suffice for any finite float.
QString shortestText(float x) {
    for (int digits = 1; digits <= 9; ++digits) {
        const QString t = QString::number(double(x), 'g', digits);
        if (t.toFloat() == x) return t;
    }
    return QString::number(double(x), 'g', 9);
}

// Reads the number a text starts with: "12.5 kg" gives 12.5, "1,5" gives 1. Text without one gives
// 0, the same as a typed 0.
double leadingNumber(const QString &text) {
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch mt = re.match(text);
    return mt.hasMatch() ? mt.captured(0).trimmed().toDouble() : 0.0;
}

// The tolerance is absolute up to 1 and relative above: 0.00001 for an entry of 0.5, 0.002 for
// 200.
bool sameEntry(float entry, double typed) {
    return std::fabs(double(entry) - typed) <= 0.00001 * std::max(1.0, std::fabs(double(entry)));
}

} // namespace DataLinking
