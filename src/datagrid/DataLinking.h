// Linking alternatives' values under one covering objective through pairwise
// ratios, computed apart from any window: an incomplete judgment matrix of
// the alternatives is built from the ratios of their current values
// (artificial entries) and the participant's stored judgments (real entries),
// tested for spanning, and its principal-eigenvector priorities are rescaled
// so that the best alternative keeps the largest current value.
#pragma once
#include "engine/Functions.h"
#include "model/records.h"

#include <QString>
#include <vector>

namespace DataLinking {

struct LinkedAlt {
    QString AID;
    double value = 0.0;   // never 0; may be negative
};

// 1 artificial entries on the first diagonal, a real entry displaces the one
// of its column; 2 on k diagonals, a real entry clears its column; 3 every
// pair, a real entry clears its column; 4 every pair, nothing is displaced.
enum Method : int { PrimaryDiagonal = 1, KDiagonals = 2, EveryCellClearColumns = 3, EveryCellKeep = 4 };

// The judgment stored for the pair (a, b) seen as "a over b": found is set
// when a record exists, whatever its value; a record of 0 gives 0.
float realEntry(const cJudgments &judgments, const QString &WRT, const QString &a, const QString &b, bool &found);

// The linking matrix (n + 1) x (n + 1), only entries above the diagonal set,
// 0 for a missing pair. Reads the judgments given (the model's), changes nothing.
Functions::SingleMatrix fcnBuildLinkingMatrix(const cJudgments &judgments, const QString &WRT,
                                              const std::vector<LinkedAlt> &alts, int method, int diagonals);

struct Rescaled {
    QString failure;                    // empty on success
    std::vector<float> values;          // 1..n, entry 0 unused
};

// Span test, eigenvector and rescaling to the largest current value. When no
// current value or no priority is above 0 there is nothing to scale to, and
// the current values come back unchanged.
Rescaled fcnRescaledLinkedValues(int n, const Functions::SingleMatrix &A, const std::vector<LinkedAlt> &alts);

// The shortest decimal text that reads back as the same single-precision number.
QString shortestText(float x);

// The decimal number at the start of a text, 0 when it begins with none.
double leadingNumber(const QString &text);

// Whether the text typed over an entry leaves it as it was: within a
// tolerance relative to the entry, since the text of a float rounds it.
bool sameEntry(float entry, double typed);

} // namespace DataLinking
