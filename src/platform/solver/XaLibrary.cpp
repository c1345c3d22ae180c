/*
 * Builds a linear or mixed-integer program from (row, column, value) triples and solves it with
 * CBC. A session starts with XAINIT, which puts a Store in the control block; until then, and
 * after XADONE, the calls that need a session fail with CodeNoSession. XACLP and XARCCM gather
 * options and elements there, XASOLV turns them into CBC's column-wise arrays and leaves the
 * answer in the same Store, and XAACTC and XAVAR read it back by name. XARCCI empties the model so
 * that the next one can be handed over in the same session.
 */
#include "platform/solver/XaLibrary.h"

#include <coin/Cbc_C_Interface.h>

#include <QHash>
#include <QStringList>
#include <cmath>
#include <limits>
#include <vector>

namespace Xa {

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
// What CBC takes for "no bound".
constexpr double CbcInf = std::numeric_limits<double>::max();
// The largest value, either way, an element may have: beyond it CBC reads a
// bound as none and its arithmetic overflows (it stops the program on it).
constexpr double LargestValue = 1e30;

// A new row is free on both sides, so it restrains nothing until a "max", "min" or "fix" element
// gives it a bound.
struct RowDef {
    QString name;
    double lo = -Inf, hi = Inf;
};
// A new column runs from 0 upwards without limit. A deleted one keeps its slot, so the indexes of
// the columns after it stay valid.
struct ColDef {
    QString name;
    double lo = 0, hi = Inf;
    bool integer = false;
    bool deleted = false;
    double obj = 0;
};
// One matrix element. The indexes point into Store's rows and cols; col becomes -1 once its column
// is deleted.
struct Cell {
    int row, col;
    double value;
};

// The lookup key for names: "Flour" and "FLOUR" are the same row or column.
QString folded(const QString &s) { return s.toCaseFolded(); }

} // namespace

// The model and its last answer. The hashes map folded names to positions in the vectors, so
// entries are appended or marked, never erased one by one.
struct Store {
    bool maximize = false;
    double seconds = 60;
    QHash<QString, int> rowIx, colIx;
    std::vector<RowDef> rows;
    std::vector<ColDef> cols;
    QHash<quint64, int> cellIx;
    std::vector<Cell> cells;
    // The last solution (empty before a solve of the current model).
    std::vector<double> colValue, rowActivity;
    double objective = 0;
    // The first element whose value the solver cannot use ("row|column"),
    // empty while every value can be used.
    QString unusable;
    // For tests: what was handed over.
    QStringList stream;
    QList<int> batches;

    // Drops the model, its answer and the test records together. The direction and the time limit
    // belong to the session and stay as they were.
    void clearModel() {
        rowIx.clear();
        colIx.clear();
        rows.clear();
        cols.clear();
        cellIx.clear();
        cells.clear();
        colValue.clear();
        rowActivity.clear();
        objective = 0;
        stream.clear();
        batches.clear();
        unusable.clear();
    }
    // Finds the row or makes it on first mention, so elements may arrive in any order. The first
    // spelling is the one kept.
    int row(const QString &name) {
        const QString k = folded(name);
        auto it = rowIx.constFind(k);
        if (it != rowIx.constEnd()) return *it;
        rows.push_back({name});
        rowIx.insert(k, int(rows.size()) - 1);
        return int(rows.size()) - 1;
    }
    int col(const QString &name) {
        const QString k = folded(name);
        auto it = colIx.constFind(k);
        if (it != colIx.constEnd()) return *it;
        cols.push_back({name});
        colIx.insert(k, int(cols.size()) - 1);
        return int(cols.size()) - 1;
    }
    // Takes the name out of the index, so a later mention of it makes a fresh column with default
    // bounds and none of the old elements. An unknown name is ignored.
    void deleteColumn(const QString &name) {
        auto it = colIx.find(folded(name));
        if (it == colIx.end()) return;
        const int c = *it;
        cols[size_t(c)].deleted = true;
        colIx.erase(it);
        for (Cell &e : cells)
            if (e.col == c) {
                // The key has the row in the upper 32 bits and the column in the lower, the same
                // packing as in add().
                cellIx.remove((quint64(quint32(e.row)) << 32) | quint32(c));
                // The cell is marked and not erased because cellIx holds positions in the vector,
                // which erasing would shift.
                e.col = -1;
            }
    }
    // Sorts one element by its reserved names, in any case of letters. Row names are tested before
    // column names, so row "max" with column "min" sets the upper bound of a column called "min".
    // A repeated element replaces the earlier value and is not added to it.
    void add(const QString &r, const QString &c, double v) {
        static const QString OBJ = QStringLiteral("obj"), MAX = QStringLiteral("max"), MIN = QStringLiteral("min"),
                             FIX = QStringLiteral("fix"), STATUS = QStringLiteral("status"), DEL = QStringLiteral("delete");
        const QString rf = folded(r), cf = folded(c);
        // Only the first bad value is remembered, and a later good value for the same element
        // doesn't clear it; clearModel() does. A deletion is exempt since its value is not used.
        if (unusable.isEmpty() && rf != DEL && !(std::isfinite(v) && std::fabs(v) <= LargestValue))
            unusable = r + QLatin1Char('|') + c;
        if (rf == OBJ) {
            cols[size_t(col(c))].obj = v;
        } else if (rf == MAX) {
            cols[size_t(col(c))].hi = v;
        } else if (rf == STATUS) {
            ColDef &d = cols[size_t(col(c))];
            // Status 4 makes the column binary and overwrites an earlier "max". Order matters: a
            // "max" of 5 that comes after it leaves an integer column from 0 to 5.
            if (v == 4) {
                d.integer = true;
                d.lo = 0;
                d.hi = 1;
            }
        } else if (rf == DEL) {
            deleteColumn(c);
        } else if (cf == MAX) {
            rows[size_t(row(r))].hi = v;
        } else if (cf == MIN) {
            rows[size_t(row(r))].lo = v;
        } else if (cf == FIX) {
            RowDef &d = rows[size_t(row(r))];
            d.lo = d.hi = v;
        } else {
            const int ri = row(r), ci = col(c);
            // The casts to 32 bits keep the two halves apart: row 2, column 3 gives 2 * 2^32 + 3 =
            // 8589934595.
            const quint64 key = (quint64(quint32(ri)) << 32) | quint32(ci);
            auto it = cellIx.constFind(key);
            if (it != cellIx.constEnd()) {
                cells[size_t(*it)].value = v;
            } else {
                cellIx.insert(key, int(cells.size()));
                cells.push_back({ri, ci, v});
            }
        }
    }
};

// One set of hooks shared by every session, so what one session uses up or leaves set is seen by
// the next.
TestHooks &testHooks() {
    static TestHooks h;
    return h;
}

namespace {
// Puts the code in the control block as well as in the return value, so a caller can look at
// either.
std::int16_t fail(ControlBlock &cb, std::int16_t code) {
    cb.words[0] = code;
    return code;
}
} // namespace

std::int16_t XAINIT(ControlBlock &cb, int, int, int, int) {
    cb.store = std::make_shared<Store>();
    cb.words[0] = 0;
    return CodeOk;
}

// Reads the line as words parted by blanks and looks at each word with its successor. "Maximize
// YES" maximizes, "Maximize" with any other word minimizes, the last pair wins, and other words
// are passed over.
std::int16_t XACLP(ControlBlock &cb, const QString &line) {
    if (!cb.store) return fail(cb, CodeNoSession);
    const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < w.size(); ++i)
        if (w[i].compare(QLatin1String("Maximize"), Qt::CaseInsensitive) == 0)
            cb.store->maximize = w[i + 1].compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
    return CodeOk;
}

std::int16_t XARCCI(ControlBlock &cb) {
    if (!cb.store) return fail(cb, CodeNoSession);
    cb.store->clearModel();
    return CodeOk;
}

std::int16_t XARCCM(ControlBlock &cb, const QString *rows, const QString *cols, const double *values, int n) {
    if (!cb.store) return fail(cb, CodeNoSession);
    TestHooks &h = testHooks();
    // Counts down to the call that is to fail: with 2 the first call passes and the second fails,
    // before any of its elements are stored. At 0 the hook is off.
    if (h.failHandOverCall > 0 && --h.failHandOverCall == 0) return fail(cb, CodeHandOver);
    Store &s = *cb.store;
    s.batches << n;
    for (int i = 0; i < n; ++i) {
        s.add(rows[i], cols[i], values[i]);
        if (h.recordStream) s.stream << rows[i] + QLatin1Char('|') + cols[i] + QLatin1Char('|') + QString::number(values[i], 'g', 15);
    }
    return CodeOk;
}

// CodeOk means the solve ran, not that there is an answer: an infeasible program returns it too,
// so callers must look at modelStatus. On an early failure both status arguments are left
// untouched.
std::int16_t XASOLV(ControlBlock &cb, std::int16_t &modelStatus, std::int16_t &solverStatus) {
    if (!cb.store) return fail(cb, CodeNoSession);
    Store &s = *cb.store;
    // The old answer goes first, so that after a failed solve the readers give zeros and not the
    // values of an earlier model.
    s.colValue.clear();
    s.rowActivity.clear();
    s.objective = 0;

    // The live columns, numbered for CBC.
    std::vector<int> cbcCol(s.cols.size(), -1);
    int nc = 0;
    for (size_t c = 0; c < s.cols.size(); ++c)
        if (!s.cols[c].deleted) cbcCol[c] = nc++;
    // This has to come before the bound checks: a NaN bound compares false with everything and
    // would pass them.
    if (!s.unusable.isEmpty()) return fail(cb, CodeBadNumber);
    const int nr = int(s.rows.size());
    for (const RowDef &r : s.rows)
        if (r.lo > r.hi) return fail(cb, CodeBoundsCross);
    for (const ColDef &c : s.cols)
        if (!c.deleted && c.lo > c.hi) return fail(cb, CodeBoundsCross);

    // Column-wise matrix.
    std::vector<int> start(size_t(nc) + 1, 0);
    // Counts each column's elements one place to the right, so that the running sum below yields
    // the starts: counts 2, 0, 1 become 0, 2, 2, 3. Cells of deleted columns must be skipped here
    // and in the fill, as -1 is no index.
    for (const Cell &e : s.cells)
        if (e.col >= 0) ++start[size_t(cbcCol[size_t(e.col)]) + 1];
    for (int c = 0; c < nc; ++c) start[size_t(c) + 1] += start[size_t(c)];
    std::vector<int> index(size_t(start[size_t(nc)]));
    std::vector<double> value(index.size());
    {
        // The next free place in each column. It works on a copy because start itself goes to CBC
        // unchanged.
        std::vector<int> fill(start.begin(), start.end() - 1);
        for (const Cell &e : s.cells) {
            if (e.col < 0) continue;
            const int p = fill[size_t(cbcCol[size_t(e.col)])]++;
            // Rows are never deleted, so their positions serve as CBC's row numbers without a
            // mapping.
            index[size_t(p)] = e.row;
            value[size_t(p)] = e.value;
        }
    }
    const size_t ncols = size_t(nc), nrows = size_t(nr);
    std::vector<double> collb(ncols), colub(ncols), obj(ncols), rowlb(nrows), rowub(nrows);
    for (size_t c = 0; c < s.cols.size(); ++c) {
        if (cbcCol[c] < 0) continue;
        const ColDef &d = s.cols[c];
        const size_t k = size_t(cbcCol[c]);
        collb[k] = std::isinf(d.lo) ? -CbcInf : d.lo;
        colub[k] = std::isinf(d.hi) ? CbcInf : d.hi;
        obj[k] = d.obj;
    }
    for (int r = 0; r < nr; ++r) {
        rowlb[size_t(r)] = std::isinf(s.rows[size_t(r)].lo) ? -CbcInf : s.rows[size_t(r)].lo;
        rowub[size_t(r)] = std::isinf(s.rows[size_t(r)].hi) ? CbcInf : s.rows[size_t(r)].hi;
    }

    TestHooks &h = testHooks();
    // The hook gets a copy of the arrays before CBC runs, so nothing it does to them reaches the
    // solve.
    if (h.onSolve) {
        CbcMatrix copy{nc, nr, start, index, value, collb, colub, obj, rowlb, rowub, {}, s.maximize, s.seconds};
        for (size_t c = 0; c < s.cols.size(); ++c)
            if (cbcCol[c] >= 0 && s.cols[c].integer) copy.integers.push_back(cbcCol[c]);
        h.onSolve(copy);
    }

    Cbc_Model *m = Cbc_newModel();
    if (!m) return fail(cb, CodeSolveFailed);
    Cbc_setLogLevel(m, 0);
    Cbc_loadProblem(m, nc, nr, start.data(), index.data(), value.data(), collb.data(), colub.data(), obj.data(), rowlb.data(),
                    rowub.data());
    Cbc_setObjSense(m, s.maximize ? -1 : 1);
    for (size_t c = 0; c < s.cols.size(); ++c)
        if (cbcCol[c] >= 0 && s.cols[c].integer) Cbc_setInteger(m, cbcCol[c]);
    Cbc_setMaximumSeconds(m, s.seconds);
    Cbc_solve(m);

    if (Cbc_isProvenOptimal(m)) {
        modelStatus = 1;
        solverStatus = 1;
    } else if (Cbc_isContinuousUnbounded(m) || Cbc_secondaryStatus(m) == 7) {
        // Asked first: CBC also calls an unbounded model infeasible.
        modelStatus = 2;
        solverStatus = 1;
    } else if (Cbc_isProvenInfeasible(m) || Cbc_isInitialSolveProvenPrimalInfeasible(m)) {
        // CBC gives an unbounded program this verdict too: the same program
        // with every column capped has an answer exactly when it was unbounded.
        modelStatus = 4;
        solverStatus = 1;
        bool open = false;
        // Only columns without an upper bound get the cap. If there are none, the second solve is
        // left out and the infeasible verdict stands.
        std::vector<double> capped(colub);
        for (double &u : capped)
            if (u == CbcInf) {
                u = 1e12;
                open = true;
            }
        if (open) {
            Cbc_Model *c = Cbc_newModel();
            Cbc_setLogLevel(c, 0);
            Cbc_loadProblem(c, nc, nr, start.data(), index.data(), value.data(), collb.data(), capped.data(), obj.data(), rowlb.data(),
                            rowub.data());
            Cbc_setObjSense(c, s.maximize ? -1 : 1);
            for (size_t k = 0; k < s.cols.size(); ++k)
                if (cbcCol[k] >= 0 && s.cols[k].integer) Cbc_setInteger(c, cbcCol[k]);
            Cbc_setMaximumSeconds(c, s.seconds);
            Cbc_solve(c);
            if (Cbc_isProvenOptimal(c)) modelStatus = 2;
            Cbc_deleteModel(c);
        }
    } else if (Cbc_isSecondsLimitReached(m)) {
        modelStatus = 3;
        solverStatus = 3;
    } else {
        modelStatus = 3;
        solverStatus = 4;
    }
    // These hooks replace the verdict after a real solve, each for one solve only. When both are
    // set the time limit goes first and the other waits for the next solve.
    if (h.timeLimitStop) {
        h.timeLimitStop = false;
        modelStatus = 3;
        solverStatus = 3;
    } else if (h.abandonSolve) {
        h.abandonSolve = false;
        modelStatus = 3;
        solverStatus = 4;
    }

    if (modelStatus == 1) {
        const double *x = Cbc_getColSolution(m);
        // Sized by the Store's columns and not CBC's, so XAACTC and XAVAR can use the index from
        // colIx directly; deleted columns hold 0.
        s.colValue.assign(s.cols.size(), 0);
        for (size_t c = 0; c < s.cols.size(); ++c) {
            if (cbcCol[c] < 0 || !x) continue;
            const ColDef &d = s.cols[c];
            double v = x[cbcCol[c]];
            // Takes off the solver's rounding noise: an integer 2.9999999 becomes 3, and
            // 4.9999999999 under an upper bound of 5 becomes 5. XAVAR compares strictly with the
            // bounds, so without this such a value would count as lying between them.
            if (d.integer) v = std::round(v);
            else if (std::abs(v - d.lo) <= 1e-9) v = d.lo;
            else if (!std::isinf(d.hi) && std::abs(v - d.hi) <= 1e-9) v = d.hi;
            if (v == 0) v = 0;   // no negative zero
            s.colValue[c] = v;
        }
        // Activities and objective are summed again from the cleaned values, so they agree with
        // the column values handed out.
        s.rowActivity.assign(size_t(nr), 0);
        for (const Cell &e : s.cells)
            if (e.col >= 0) s.rowActivity[size_t(e.row)] += e.value * s.colValue[size_t(e.col)];
        for (size_t c = 0; c < s.cols.size(); ++c)
            if (cbcCol[c] >= 0) s.objective += s.cols[c].obj * s.colValue[c];
    }
    Cbc_deleteModel(m);
    cb.words[0] = CodeCompleted;
    return CodeOk;
}

// Looks for "obj", then a column, then a row, so a column hides a row of the same name. An unknown
// name, or a model without an answer, gives 0 with CodeOk.
std::int16_t XAACTC(ControlBlock &cb, const QString &name, double &value) {
    value = 0;
    if (!cb.store) return fail(cb, CodeNoSession);
    const Store &s = *cb.store;
    const QString k = folded(name);
    if (k == QLatin1String("obj")) {
        value = s.objective;
        return CodeOk;
    }
    auto c = s.colIx.constFind(k);
    if (c != s.colIx.constEnd()) {
        // A column added after the solve has an index past the end of the solution; it reads as 0.
        if (size_t(*c) < s.colValue.size()) value = s.colValue[size_t(*c)];
        return CodeOk;
    }
    auto r = s.rowIx.constFind(k);
    if (r != s.rowIx.constEnd() && size_t(*r) < s.rowActivity.size()) value = s.rowActivity[size_t(*r)];
    return CodeOk;
}

// Sets 16384 for a value outside its bounds by more than 1e-9 and 4096 for one strictly between
// them. A value on a bound, an unknown column or a missing solution leaves 0.
std::int16_t XAVAR(ControlBlock &cb, const QString &column, std::int32_t &status) {
    status = 0;
    if (!cb.store) return fail(cb, CodeNoSession);
    const Store &s = *cb.store;
    auto c = s.colIx.constFind(folded(column));
    if (c == s.colIx.constEnd() || size_t(*c) >= s.colValue.size()) return CodeOk;
    const ColDef &d = s.cols[size_t(*c)];
    const double v = s.colValue[size_t(*c)];
    if (v < d.lo - 1e-9 || v > d.hi + 1e-9) status |= 16384;
    else if (v > d.lo && v < d.hi) status |= 4096;
    return CodeOk;
}

std::int16_t XADONE(ControlBlock &cb) {
    cb.store.reset();
    return CodeOk;
}

// Has no effect before XAINIT, and XAINIT makes a new Store with the default of 60, so it must be
// called after it.
void setMaximumSeconds(ControlBlock &cb, double seconds) {
    if (cb.store) cb.store->seconds = seconds;
}

QStringList handedOver(const ControlBlock &cb) { return cb.store ? cb.store->stream : QStringList(); }
QList<int> handOverBatches(const ControlBlock &cb) { return cb.store ? cb.store->batches : QList<int>(); }

} // namespace Xa
