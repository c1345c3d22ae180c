// Moving the judgment grid's current cell on to the next pair: the next
// (row by row), random (among the unjudged pairs) and diagonal orders, with
// dormant elements passed over, and the short delay between an entry and
// the move.
#include "assessment/PairwiseView.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "engine/Functions.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "model/ModelFields.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTimer>
#include <vector>

namespace {

// The elements of the grid's cluster, 1..n, and which of them are dormant.
struct Cluster {
    int n = 0;
    std::vector<bool> dormant;   // 1..n
    bool isDormant(int k) const { return k >= 1 && k < int(dormant.size()) && dormant[k]; }
    bool active(int k) const { return k >= 1 && k <= n && !isDormant(k); }
    int activeCount() const {
        int a = 0;
        for (int k = 1; k <= n; ++k) a += active(k) ? 1 : 0;
        return a;
    }
};

Cluster clusterOf(AssessmentCommands &cmd, FlexGrid *g) {
    // The dormant flags of the cluster the grid was built for, also when
    // another cluster was laid out since.
    Cluster c;
    c.n = g->Rows() - 1;
    c.dormant = cmd.mGridCluster.dormant;
    return c;
}

// The first cell in row order whose two elements are active and which
// passes the test; false when there is none.
template <class F> bool firstInRowOrder(const Cluster &k, int &row, int &col, F &&ok) {
    for (int a = 1; a < k.n; ++a)
        for (int b = a + 1; b <= k.n; ++b)
            if (k.active(a) && k.active(b) && ok(a, b)) {
                row = a;
                col = b;
                return true;
            }
    return false;
}

// Where the diagonal order goes from (r, c).
void nextDiagonal(const Cluster &k, int &r, int &c) {
    const int n = k.n;
    // Each pass moves one cell along the order; n * n passes cover it all.
    for (int pass = 0; pass <= n * n + 1; ++pass) {
        if (r == 1 && c == n) {
            // The last cell of the order: it stays, unless it compares a dormant element.
            if (k.isDormant(r) || k.isDormant(c)) firstInRowOrder(k, r, c, [](int, int) { return true; });
            return;
        }
        if (c < n && r < n) {
            ++r;
            ++c;
        } else {
            c = std::clamp(c + 2 - r, 2, n);
            r = 1;
        }
        if (!k.isDormant(r) && !k.isDormant(c)) return;
    }
    firstInRowOrder(k, r, c, [](int, int) { return true; });
}

} // namespace

bool AssessmentCommands::fcnNextRandomPair(int &row, int &col, bool &exhausted) {
    FlexGrid *g = w.judgmentFlex();
    if (!g) return false;
    const Cluster k = clusterOf(*this, g);
    const int n = k.n;
    if (n < 2) {
        exhausted = true;
        return false;
    }
    auto judged = [&](int r, int c) { return !g->TextMatrix(r, c).isEmpty(); };
    int m = 0, judgedPairs = 0;
    for (int r = 1; r <= n; ++r) {
        if (!k.active(r)) continue;
        ++m;
        for (int c = r + 1; c <= n; ++c)
            if (k.active(c) && judged(r, c)) ++judgedPairs;
    }
    if (m < 2 || judgedPairs >= m * (m - 1) / 2) {
        exhausted = true;
        return false;
    }
    std::vector<std::vector<float>> A;
    int numJudgments = 0, numActive = 0;
    FlexToSpansMatrix(A, numJudgments, numActive);
    const bool spans = numActive > 0 && Functions::fcnJudgmentsSpanAllElements(A, numActive);

    // Drawing uniformly among the eligible candidates is what drawing again
    // and again until one is eligible amounts to, without the unbounded loop.
    std::vector<std::pair<int, int>> pairs;
    if (spans) {
        for (int p = 1; p < n; ++p)
            for (int q = p + 1; q <= n; ++q)
                if (k.active(p) && k.active(q) && !judged(p, q)) pairs.emplace_back(p, q);
    } else {
        // A column element not yet linked to any active element before it, so
        // the new judgment links it.
        std::vector<int> columns;
        for (int q = 2; q <= n; ++q) {
            if (!k.active(q)) continue;
            bool before = false, linked = false;
            for (int p = 1; p < q; ++p)
                if (k.active(p)) {
                    before = true;
                    linked = linked || judged(p, q);
                }
            if (before && !linked) columns.push_back(q);
        }
        if (!columns.empty()) {
            const int q = columns[std::size_t(QRandomGenerator::global()->bounded(int(columns.size())))];
            for (int p = 1; p < q; ++p)
                if (k.active(p) && !judged(p, q)) pairs.emplace_back(p, q);
        }
    }
    if (pairs.empty()) {
        exhausted = true;
        return false;
    }
    const auto pick = pairs[std::size_t(QRandomGenerator::global()->bounded(int(pairs.size())))];
    row = pick.first;
    col = pick.second;
    if (row == g->Row() && col == g->Col()) {
        const int curR = row, curC = col;
        int r = 0, c = 0;
        if (firstInRowOrder(k, r, c, [&](int a, int b) { return !(a == curR && b == curC) && !judged(a, b); })) {
            row = r;
            col = c;
        }
    }
    return true;
}

void AssessmentCommands::subMoveToNextJudgmentCell() {
    FlexGrid *g = w.judgmentFlex();
    if (!g) return;
    const Cluster k = clusterOf(*this, g);
    const int n = k.n;
    if (n < 2 || g->Cols() != n + 1) return;
    int r = std::clamp(g->Row(), 0, n), c = std::clamp(g->Col(), 0, n);
    // A cell below the diagonal is taken as its mirror.
    if (r > c) std::swap(r, c);

    if (k.activeCount() < 2) {
        r = 1;
        c = 2;
    } else if (ModelFields::judgmentOrder(m) == 2) {
        nextDiagonal(k, r, c);
    } else {
        // Each pass is one step of the next order (a random pick ends it);
        // with two active elements a full round of the order is under 2 n * n passes.
        bool settled = false;
        for (int pass = 0; pass <= 2 * n * n + 2 && !settled; ++pass) {
            if (!(k.isDormant(r) && k.isDormant(c))) {
                if (ModelFields::judgmentOrder(m) == 1 && !w.gRandomOrderExhausted()) {
                    int p = 0, q = 0;
                    bool exhausted = w.gRandomOrderExhausted();
                    const bool found = fcnNextRandomPair(p, q, exhausted);
                    w.setGRandomOrderExhausted(exhausted);
                    if (found) {
                        r = p;
                        c = q;
                        settled = true;
                    }
                    // None left: the flag is set and the next order takes over.
                    continue;
                }
                if (c < n) {
                    ++c;
                    settled = !k.isDormant(c);
                    continue;
                }
            }
            r = r < n - 1 ? r + 1 : 1;
            c = r;
        }
        if (!settled) firstInRowOrder(k, r, c, [](int, int) { return true; });
    }
    {
        FlagGuard<bool> suppress(gProcess().gSuppressEnterCell, true);
        g->setRow(r);
        g->setCol(c);
    }
    // The current-cell handler acts once, on the final cell.
    Flex_EnterCell(ModelFields::flexMode(m));
}

// ---- the move-next delay ----------------------------------------------------------------

namespace {
// The grid that the delay was started for: its cluster as built.
struct DelayTarget {
    QString WRT;
    std::vector<QString> nids;
    int mode = 0;
};
DelayTarget &delayTarget() {
    static DelayTarget t;
    return t;
}
} // namespace

void AssessmentCommands::subStartMoveNextDelay() {
    if (!w.TimerMoveNextDelay()) {
        w.setTimerMoveNextDelay(new QTimer(w.widget()));
        w.TimerMoveNextDelay()->setSingleShot(true);
        QObject::connect(w.TimerMoveNextDelay(), &QTimer::timeout, w.widget(), [this] { TimerMoveNextDelay_Timer(); });
    }
    const int delay = gProcess().gMoveNextDelay;
    // A delay of 0 leaves the timer stopped: no move follows the entry.
    if (delay <= 0) {
        w.TimerMoveNextDelay()->stop();
        return;
    }
    const GridCluster &b = mGridCluster;
    delayTarget() = DelayTarget{b.WRT, b.keys, b.mode};
    w.TimerMoveNextDelay()->setInterval(delay);
    w.TimerMoveNextDelay()->start();
}

void AssessmentCommands::subStopMoveNextDelay() {
    if (w.TimerMoveNextDelay()) w.TimerMoveNextDelay()->stop();
}

void AssessmentCommands::TimerMoveNextDelay_Timer() {
    subStopMoveNextDelay();
    // However the synchronisation ends, the grid is not left suppressed.
    const auto clear = qScopeGuard([] { gProcess().gSuppressEnterCell = false; });
    // Only into the grid the delay was started for: not after it was rebuilt
    // for another cluster, closed, or when the pairwise view is no longer shown.
    const GridCluster &b = mGridCluster;
    const DelayTarget &t = delayTarget();
    const int tab = w.Tab1() ? w.Tab1()->CurrTab() : 0;
    FlexGrid *g = w.judgmentFlex();
    if (!b.isBuilt() || b.WRT != t.WRT || b.keys != t.nids || b.mode != t.mode || tab < 1 || tab > 3 || !g || g->Rows() - 1 != b.size() ||
        !g->isVisible() || w.mSettingUpJudgmentFlex() || w.mRecordingJudgments() || mCalculating)
        return;
    subMoveToNextJudgmentCell();
    setSliderValue(nullptr);
}
