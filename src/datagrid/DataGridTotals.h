// The totals column of the data grid, computed apart from any window: for
// every alternative the sum of its values under the covering objectives
// weighted by the objectives' global priorities, in ideal or distributive
// mode, and optionally normalised (% of maximum, priority, multiple of
// minimum). The window writes the result into its grid (calcTotals); tests
// and benchmarks run it on a plain ModelContext.
#pragma once
#include "model/records.h"

#include <QString>
#include <functional>
#include <vector>

class ModelContext;

// The weighted sums S(k) of the alternatives in row order as last computed
// (entry 0 unused), or as shown after a sort; the alternatives plot reads it.
inline std::vector<double> gDataGridTotals;

namespace DataGrid {

// The records of every cell of the grid found in one pass over each
// collection: alternative k (1..N, in the order of the alternatives given)
// under objective j (1..M, entry 0 of the objectives unused). A fill reads
// them by position instead of looking each cell's key up (keys compare
// without case, as the collections' own do).
class CellRecords {
public:
    CellRecords(const cAltsGlobal &alts, const std::vector<QString> &objectives, const cAltValues *values,
                const cAltData *data = nullptr);
    // Empty tables of values and data for a caller that knows each record's
    // cell already (a paste placed them): place() fills them, and no
    // collection is walked.
    struct Placed {};
    CellRecords(Placed, const cAltsGlobal &alts, const std::vector<QString> &objectives);
    void place(int k, int j, const AltValue *value, const AltData *datum) {
        if (k < 1 || k > mN || j < 1 || j > mM) return;
        const size_t i = size_t(k - 1) * size_t(mM) + size_t(j - 1);
        if (value && !mValues[i]) mValues[i] = value;
        if (datum && !mData[i]) mData[i] = datum;
    }
    const AltValue *value(int k, int j) const { return at(mValues, k, j); }
    const AltData *datum(int k, int j) const { return at(mData, k, j); }
    // Whether each datum cell shows anything, where the caller that wrote the
    // cells noted it (1..N by 1..M as above); the totals read it instead of
    // the grid's texts.
    void setShown(std::vector<char> shown) { mShown = std::move(shown); }
    bool knowsShown() const { return !mShown.empty(); }
    bool shown(int k, int j) const { return mShown[size_t(k - 1) * size_t(mM) + size_t(j - 1)] != 0; }
    // The records were found for these alternatives and objectives.
    bool covers(const cAltsGlobal &alts, const std::vector<QString> &objectives) const {
        return alts.Count() == mN && objectives == mObjectives;
    }

private:
    template <typename R>
    const R *at(const std::vector<const R *> &v, int k, int j) const {
        return k >= 1 && k <= mN && j >= 1 && j <= mM && !v.empty() ? v[size_t(k - 1) * size_t(mM) + size_t(j - 1)] : nullptr;
    }
    int mN = 0, mM = 0;
    std::vector<QString> mObjectives;
    std::vector<const AltValue *> mValues;
    std::vector<const AltData *> mData;
    std::vector<char> mShown;
};

// Normalisation of the totals: the number of the checked normalise tool.
enum Normalize : int { NormalizeNone = 0, NormalizeMax = 1, NormalizePriority = 2, NormalizeMin = 3 };

// The row labels of the normalisations, written over the totals column.
QString normalizeLabel(int mode);

struct TotalsRequest {
    int normalize = NormalizeNone;
    bool ideal = true;                 // ideal mode, else distributive
    // 0 every alternative; k alternative k only. A normalisation or the
    // distributive mode always computes every alternative (row becomes 0).
    int row = 0;
    bool hideIdeal = false;            // the ideal alternative "A0" is hidden
    // Every alternative takes part in a normalisation (no row was marked when
    // it was chosen); else only the marked ones.
    bool allTakePart = true;
    std::vector<bool> marked;          // 1..N: the alternative's row carries the selection mark
    // The covering objectives in column order (1..M, entry 0 unused) and
    // their weights; an empty weight list is filled from the model's tree.
    std::vector<QString> objectives;
    std::vector<double> weights;
    // Whether the datum cell of alternative k under objective j shows
    // anything; an unset function asks the model (see cellShownInModel).
    std::function<bool(int k, int j)> cellShown;
    // Alternatives before the first grid row without a key; -1: all of them.
    int rowsWithKeys = -1;
    // The cells' records when the caller has found them already (a fill);
    // else a request of every row finds them once itself.
    const CellRecords *cells = nullptr;
};

// What happens to the totals cell of one alternative.
enum class TotalCell { Keep, Empty, Write };

struct TotalsResult {
    int row = 0;                       // the request's row after the mode's rule
    int first = 1, last = 0;           // the alternatives computed
    std::vector<double> sums;          // 1..N: S(k), 0 where not computed
    std::vector<TotalCell> action;     // 1..N
    std::vector<double> shown;         // 1..N: the number written where action is Write
    QString label;                     // over the totals column
    double zeroShare = 0;              // Z: weight of the objectives whose values add up to 0
};

// The weights of the objectives: 1 for the goal standing alone, else the
// global priority of the objective's node in the model's tree.
std::vector<double> objectiveWeights(ModelContext &m, const std::vector<QString> &objectives);
// The covering objectives of the model in column order (1..M).
std::vector<QString> coveringObjectives(ModelContext &m);
// What the data fill shows in a datum cell: a non-empty datum, or a positive
// value of a pairwise objective.
bool cellShownInModel(const ModelContext &m, const QString &AID, const QString &WRT);

// Computes the totals; objectives and weights left empty are taken from the model.
TotalsResult computeTotals(ModelContext &m, TotalsRequest request);
// The arithmetic alone, on the alternatives and values given.
TotalsResult computeTotals(const cAltsGlobal &alts, const cAltValues &values, const TotalsRequest &request);
// Keeps gDataGridTotals in step with a result.
void storeTotals(const TotalsResult &r);

} // namespace DataGrid
