// A cluster's judgments as a pairwise grid holds them before they are
// recorded: for each pair i < k of the elements 1..n, the number shown,
// whether it stands for its reciprocal (the column element is the preferred
// one) and whether anything is entered. The grid is read into it once; the
// calculation, the recording and the propagation read the matrix.
#pragma once
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <vector>

class JudgmentMatrix {
public:
    explicit JudgmentMatrix(int n = 0) { reset(n); }
    void reset(int n) {
        n_ = n < 0 ? 0 : n;
        cells_.assign(std::size_t(n_ + 1) * std::size_t(n_ + 1), Cell{});
    }
    int size() const { return n_; }

    void set(int i, int k, double shown, bool reciprocal) { cell(i, k) = Cell{shown, reciprocal, true}; }
    void clear(int i, int k) { cell(i, k) = Cell{}; }

    bool entered(int i, int k) const { return at(i, k).entered; }
    bool reciprocal(int i, int k) const { return at(i, k).reciprocal; }
    double shown(int i, int k) const { return at(i, k).shown; }
    // How strongly element i is preferred to element k: the number shown, or
    // its reciprocal; 0 where nothing (or 0) is entered.
    double ratio(int i, int k) const {
        const Cell &c = at(i, k);
        return c.reciprocal && c.shown != 0.0 ? 1.0 / c.shown : c.shown;
    }
    // The same in single precision, as the cluster's priorities are computed:
    // the number read as a single, inverted as one.
    float ratioSingle(int i, int k) const {
        const Cell &c = at(i, k);
        const float x = std::fabs(c.shown) > double(FLT_MAX) ? 0.0f : float(c.shown);
        return c.reciprocal && x != 0.0f ? 1.0f / x : x;
    }

    // The number read as a single, widened and inverted in double precision,
    // as recording keeps a typed judgment.
    double ratioOfSingle(int i, int k) const {
        const Cell &c = at(i, k);
        const double x = std::fabs(c.shown) > double(FLT_MAX) ? 0.0 : double(float(c.shown));
        return c.reciprocal && x != 0.0 ? 1.0 / x : x;
    }

    bool operator==(const JudgmentMatrix &o) const { return n_ == o.n_ && cells_ == o.cells_; }

private:
    struct Cell {
        double shown = 0.0;
        bool reciprocal = false;
        bool entered = false;
        bool operator==(const Cell &) const = default;
    };
    Cell &cell(int i, int k) { return cells_[std::size_t(i) * std::size_t(n_ + 1) + std::size_t(k)]; }
    const Cell &at(int i, int k) const { return cells_[std::size_t(i) * std::size_t(n_ + 1) + std::size_t(k)]; }
    int n_ = 0;
    std::vector<Cell> cells_;
};
