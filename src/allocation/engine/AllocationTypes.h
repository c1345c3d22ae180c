// Small value types of the resource allocation engine: its text matrices, the
// (name, value) pairs of the solution read-out, the record of a model element
// and the record of a dependency.
#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <map>
#include <utility>
#include <vector>

namespace Allocation {

// A two-dimensional array of texts indexed 0..ub1 by 0..ub2. A matrix that was
// never dimensioned reads both bounds as 0 and holds no cell.
class TextMatrix {
public:
    TextMatrix() = default;
    TextMatrix(int ub1, int ub2) { redim(ub1, ub2); }
    // Every cell empty.
    void redim(int ub1, int ub2) {
        mRows = ub1 + 1;
        mCols = ub2 + 1;
        mCells.assign(size_t(mRows) * size_t(mCols), QString());
        mDimensioned = true;
    }
    bool dimensioned() const { return mDimensioned; }
    int ub1() const { return mDimensioned ? mRows - 1 : 0; }
    int ub2() const { return mDimensioned ? mCols - 1 : 0; }
    bool holds(int i, int j) const { return mDimensioned && i >= 0 && j >= 0 && i < mRows && j < mCols; }
    QString &operator()(int i, int j) { return mCells[size_t(i) * size_t(mCols) + size_t(j)]; }
    const QString &operator()(int i, int j) const { return mCells[size_t(i) * size_t(mCols) + size_t(j)]; }
    // The cell, or the empty text outside the bounds.
    QString at(int i, int j) const { return holds(i, j) ? (*this)(i, j) : QString(); }

private:
    int mRows = 0, mCols = 0;
    bool mDimensioned = false;
    std::vector<QString> mCells;
};

// A matrix of texts indexed 0..ub1 by 0..ub2 of which few cells hold one
// (the dependencies between alternatives): its memory grows with the texts
// it holds, not with its bounds. A matrix that was never dimensioned reads
// both bounds as 0 and holds no cell.
class SparseTextMatrix {
public:
    // Every cell empty.
    void redim(int ub1, int ub2) {
        mUb1 = ub1;
        mUb2 = ub2;
        mCells.clear();
        mDimensioned = true;
    }
    bool dimensioned() const { return mDimensioned; }
    int ub1() const { return mDimensioned ? mUb1 : 0; }
    int ub2() const { return mDimensioned ? mUb2 : 0; }
    bool holds(int i, int j) const { return mDimensioned && i >= 0 && j >= 0 && i <= mUb1 && j <= mUb2; }
    // The cell, or the empty text outside the bounds or where none was set.
    QString at(int i, int j) const {
        const auto it = mCells.find({i, j});
        return it == mCells.end() ? QString() : it->second;
    }
    // Sets a cell inside the bounds (an empty text empties it); a cell
    // outside them is left alone.
    void set(int i, int j, const QString &text) {
        if (!holds(i, j)) return;
        if (text.isEmpty()) mCells.erase({i, j});
        else mCells[{i, j}] = text;
    }
    // The cells that hold a text, row by row and in each row by column.
    template <class F>
    void forEachCell(F &&f) const {
        for (const auto &[k, text] : mCells) f(k.first, k.second, text);
    }
    bool anyCell() const { return !mCells.empty(); }

private:
    int mUb1 = 0, mUb2 = 0;
    bool mDimensioned = false;
    std::map<std::pair<int, int>, QString> mCells;
};

// The upper bound of a one-dimensional array (0 for one never dimensioned).
template <class T>
int ub(const std::vector<T> &v) {
    return v.empty() ? 0 : int(v.size()) - 1;
}

// A name and a value of the solution read-out.
struct Pair {
    QString name;
    double value = 0;
};
using Pairs = QList<Pair>;
// The pair of a keyed list by its name (without regard to case), or null.
const Pair *findPair(const Pairs &pairs, const QString &name);

// A recorded model element (E1 row name, E2 column name, E3 value), a
// relevance result or a line of the model's text.
struct ObjOfElements {
    QVariant E1, E2, E3, E4;
    qint32 wid = 0, Hei = 0;
    QList<QVariant> c;
};

// One dependency of the allocation.
struct AltDependency {
    QString AID1, AID2, Dependency;
};

} // namespace Allocation
