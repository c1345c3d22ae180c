#include "datagrid/DataGridTotals.h"

#include "hierarchy/TreeNodes.h"
#include "model/CoveringObjectives.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "platform/tree/TreeControl.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <cmath>
#include "hierarchy/ModelNodes.h"

namespace DataGrid {

namespace {
const QString kIdeal = QStringLiteral("A0");
const QString kGoal = QStringLiteral("N1");

double valueOf(const cAltValues &values, const QString &AID, const QString &WRT) {
    // One buffer for the look-up keys: the totals read a value per cell, and
    // a key built anew for each would cost an allocation each.
    thread_local QString key;
    key.truncate(0);
    key += AID;
    key += WRT;
    const AltValue *v = values.Find(key);
    return v ? v->Value : 0.0;
}
// Two keys spelt alike; a string shared with the other is so without a look at its letters.
bool alike(const QString &a, const QString &b) {
    return a.size() == b.size() && (a.constData() == b.constData() || QStringView(a) == QStringView(b));
}

// A map from keys without case to positions 1..n.
class Positions {
public:
    void reserve(qsizetype n) { mAt.reserve(n); }
    void add(const QString &key, int position) {
        if (key.isEmpty()) return;
        ++mAdded;
        mAt.insert(KeyedCollection<int>::fold(key), position);   // a later spelling of the same key wins, as in a look-up
    }
    int of(const QString &key) const {
        if (key.isEmpty()) return 0;
        return mAt.value(KeyedCollection<int>::fold(key), 0);
    }
    // No two keys added are the same without case: a key spelt exactly as
    // the one at a position is found at that position.
    bool distinct() const { return mAt.size() == mAdded; }

private:
    QHash<QString, int> mAt;
    qsizetype mAdded = 0;
};

template <typename R>
void placeRecords(const KeyedCollection<R> &records, const Positions &alts, const std::vector<QString> &objectiveKeys,
                  const Positions &objectives, int M, std::vector<const R *> &out) {
    // Records come alternative after alternative, mostly with the objectives
    // in column order: the last key's position is kept, and the column after
    // the last one is tried before the look-up (with distinct keys, a key
    // spelt exactly as that column's is found there).
    const bool guess = objectives.distinct();
    QString lastAID;
    int k = 0, j = 0;
    for (const R &r : records) {
        if (lastAID.isEmpty() || !alike(r.AID, lastAID)) {
            lastAID = r.AID;
            k = alts.of(r.AID);
        }
        if (k < 1) continue;
        const int next = j % M + 1;
        const QString &key = objectiveKeys[size_t(next)];
        j = guess && !key.isEmpty() && alike(r.WRT, key) ? next : objectives.of(r.WRT);
        if (j < 1) continue;
        const R *&slot = out[size_t(k - 1) * size_t(M) + size_t(j - 1)];
        if (!slot) slot = &r;
    }
}

} // namespace

CellRecords::CellRecords(const cAltsGlobal &alts, const std::vector<QString> &objectives, const cAltValues *values,
                         const cAltData *data)
    : mN(alts.Count()), mM(std::max(0, int(objectives.size()) - 1)), mObjectives(objectives) {
    if (mN == 0 || mM == 0) return;
    Positions a, o;
    a.reserve(mN);
    o.reserve(mM);
    // Where a key is met twice, the first alternative or objective holds it, as the key's look-up would find.
    for (int k = mN; k >= 1; --k) a.add(alts.Item(k).AID, k);
    for (int j = mM; j >= 1; --j) o.add(objectives[size_t(j)], j);
    const size_t cells = size_t(mN) * size_t(mM);
    if (values) {
        mValues.assign(cells, nullptr);
        placeRecords(*values, a, mObjectives, o, mM, mValues);
    }
    if (data) {
        mData.assign(cells, nullptr);
        placeRecords(*data, a, mObjectives, o, mM, mData);
    }
}

CellRecords::CellRecords(Placed, const cAltsGlobal &alts, const std::vector<QString> &objectives)
    : mN(alts.Count()), mM(std::max(0, int(objectives.size()) - 1)), mObjectives(objectives) {
    if (mN == 0 || mM == 0) return;
    const size_t cells = size_t(mN) * size_t(mM);
    mValues.assign(cells, nullptr);
    mData.assign(cells, nullptr);
}

QString normalizeLabel(int mode) {
    switch (mode) {
    case NormalizeMax: return QStringLiteral("%Max");
    case NormalizePriority: return QStringLiteral("Priority");
    case NormalizeMin: return QStringLiteral("x Min");
    default: return QString();
    }
}

std::vector<QString> coveringObjectives(ModelContext &m) { return CoveringObjectives::keys(ModelFields::hierarchy(m)); }

std::vector<double> objectiveWeights(ModelContext &m, const std::vector<QString> &objectives) {
    std::vector<double> w(objectives.size(), 0.0);
    for (size_t j = 1; j < objectives.size(); ++j) {
        if (objectives[j].compare(kGoal, Qt::CaseInsensitive) == 0) {
            w[j] = 1.0;   // the goal is itself the only covering objective
            continue;
        }
        w[j] = Nodes::calcGpriority(m, TreeSupport::treeNode(m, objectives[j]));
    }
    return w;
}

bool cellShownInModel(const ModelContext &m, const QString &AID, const QString &WRT) {
    if (const AltData *d = ModelFields::altsData(m).Find(AID + WRT); d && !d->Data.isEmpty()) return true;
    const llCritFormula *f = ModelFields::llcritFormulas(m).Find(WRT);
    if (!f || f->FType.trimmed() != QLatin1String("9")) return false;
    const AltValue *v = ModelFields::altsValues(m).Find(AID + WRT);
    return v && float(v->Value) > 0.0f;
}

TotalsResult computeTotals(ModelContext &m, TotalsRequest r) {
    if (r.objectives.size() <= 1) r.objectives = coveringObjectives(m);
    if (r.weights.size() != r.objectives.size()) r.weights = objectiveWeights(m, r.objectives);
    if (!r.cellShown) {
        const ModelContext &model = m;
        const std::vector<QString> objectives = r.objectives;
        r.cellShown = [&model, objectives](int k, int j) {
            return cellShownInModel(model, ModelFields::altsGlobal(model).Item(k).AID, objectives[size_t(j)]);
        };
    }
    return computeTotals(ModelFields::altsGlobal(m), ModelFields::altsValues(m), r);
}

TotalsResult computeTotals(const cAltsGlobal &alts, const cAltValues &values, const TotalsRequest &req) {
    TotalsResult res;
    const int N = alts.Count();
    const int M = int(req.objectives.size()) - 1;
    const int mode = req.normalize;
    const bool ideal = req.ideal;
    res.row = (mode != NormalizeNone || !ideal) ? 0 : req.row;
    res.sums.assign(size_t(N) + 1, 0.0);
    res.action.assign(size_t(N) + 1, TotalCell::Keep);
    res.shown.assign(size_t(N) + 1, 0.0);
    res.label = normalizeLabel(mode);
    const int keyed = req.rowsWithKeys < 0 ? N : std::min(req.rowsWithKeys, N);
    res.first = res.row == 0 ? 1 : res.row;
    res.last = res.row == 0 ? N : std::min(res.row, N);

    // Every row's totals read every cell: their records are found once by position.
    std::optional<CellRecords> own;
    const CellRecords *cells = req.cells;
    if (cells && !cells->covers(alts, req.objectives)) cells = nullptr;
    if (!cells && (res.row == 0 || !ideal) && N > 0 && M > 0) {
        own.emplace(alts, req.objectives, &values);
        cells = &*own;
    }
    auto valueAt = [&](int k, int j, const QString &AID) {
        if (cells) {
            const AltValue *v = cells->value(k, j);
            return v ? v->Value : 0.0;
        }
        return valueOf(values, AID, req.objectives[size_t(j)]);
    };
    auto weight = [&](int j) { return size_t(j) < req.weights.size() ? req.weights[size_t(j)] : 0.0; };
    auto shown = [&](int k, int j) { return req.cellShown ? req.cellShown(k, j) : true; };
    std::vector<bool> takesPart(size_t(N) + 1, true);
    if (mode != NormalizeNone)
        for (int k = 1; k <= N; ++k)
            takesPart[size_t(k)] = req.allTakePart || (size_t(k) < req.marked.size() && req.marked[size_t(k)]);

    // Column sums of the distributive mode, in single precision. The ideal
    // alternative counts 1 in every one of them, also while it is hidden (its
    // own total is then 0), so the others' totals do not change with its showing.
    std::vector<float> C(size_t(std::max(M, 0)) + 1, 0.0f);
    double Z = 0.0;
    if (!ideal) {
        for (int j = 1; j <= M; ++j) {
            for (int k = 1; k <= keyed; ++k) {
                if (!takesPart[size_t(k)]) continue;
                const QString &AID = alts.Item(k).AID;
                if (AID == kIdeal) {
                    C[size_t(j)] = 1.0f;
                    continue;
                }
                C[size_t(j)] += float(valueAt(k, j, AID));
            }
            if (C[size_t(j)] == 0.0f) Z += weight(j);
        }
    }
    res.zeroShare = Z;

    double T = 0.0;
    bool anySum = false;
    double MAX = 0.0, MIN = 0.0;
    bool anyPositive = false;
    for (int k = res.first; k <= res.last; ++k) {
        if (mode != NormalizeNone && !takesPart[size_t(k)]) {
            res.action[size_t(k)] = TotalCell::Empty;
            continue;
        }
        const QString &AID = alts.Item(k).AID;
        if (AID.isEmpty()) break;
        const bool isIdeal = AID == kIdeal;
        double S = 0.0;
        for (int j = 1; j <= M; ++j) {
            if (isIdeal && req.hideIdeal) continue;
            if (!isIdeal && !shown(k, j)) continue;
            const double v = isIdeal ? 1.0 : valueAt(k, j, AID);
            const float c = ideal ? 0.0f : C[size_t(j)];
            S += (ideal || c == 0.0f) ? weight(j) * v : weight(j) * v / double(c);
        }
        res.sums[size_t(k)] = S;
        T += S;
        if (!anySum || S > MAX) MAX = S;
        anySum = true;
        if (S > 0 && (!anyPositive || S < MIN)) {
            MIN = S;
            anyPositive = true;
        }
        // A divisor of 0 (every weight on objectives without values) leaves the cell as it was.
        if (1.0 - Z != 0.0) {
            res.action[size_t(k)] = TotalCell::Write;
            res.shown[size_t(k)] = S / (1.0 - Z);
        }
    }

    // The normalised forms, not divided by 1 - Z. Totals that are all 0, or
    // none positive, are divided by the neutral values (1 for the maximum,
    // 1000 for the minimum); a priority of totals adding up to 0 keeps the totals.
    if (mode != NormalizeNone) {
        double divisor = 1.0;
        bool write = true;
        if (mode == NormalizeMax) divisor = MAX > 0 ? MAX : 1.0;
        else if (mode == NormalizeMin) divisor = anyPositive ? MIN : 1000.0;
        else if (mode == NormalizePriority) {
            write = T != 0.0;
            divisor = T;
        }
        if (write)
            for (int k = 1; k <= keyed; ++k) {
                if (!takesPart[size_t(k)]) continue;
                res.action[size_t(k)] = TotalCell::Write;
                res.shown[size_t(k)] = res.sums[size_t(k)] / divisor;
            }
    }
    return res;
}

void storeTotals(const TotalsResult &r) {
    if (r.row == 0) {
        gDataGridTotals = r.sums;
        return;
    }
    if (gDataGridTotals.size() < size_t(r.row) + 1) gDataGridTotals.resize(size_t(r.row) + 1, 0.0);
    if (size_t(r.row) < r.sums.size()) gDataGridTotals[size_t(r.row)] = r.sums[size_t(r.row)];
}

} // namespace DataGrid
