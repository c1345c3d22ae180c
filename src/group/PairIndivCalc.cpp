/*
 * Turns stored pair comparisons into what a group window shows and saves: judgments are read or
 * written per participant, averaged, searched for disagreement, and calculated into priorities.
 * Arrays here are 1-based with entry 0 unused, and the position in the active participants' list
 * ties judgments, weights, flags and ratios together. A pair has two orientations: row over column
 * in memory, and character-code order in the database, with the reciprocal taken when the two
 * differ. Priority calculations read the stored judgments, so changed judgments must be saved
 * first, except for the combined participant while the model shows him. The key, pointer, layout
 * and caption rules at the end are plain calculations that touch no database.
 */
#include "group/PairIndivCalc.h"

#include "assessment/DormantElements.h"
#include "common/Conversions.h"
#include "engine/EngineSupport.h"
#include "engine/Functions.h"
#include "hierarchy/TreeSupport.h"
#include "common/StartupSettings.h"
#include "model/ModelFields.h"
#include "model/ops/GroupWrites.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"

#include <algorithm>
#include <cmath>
#include "hierarchy/ModelNodes.h"
#include "model/ops/DataGridEdits.h"
#include "model/ops/GroupEdits.h"

namespace PairIndiv {

namespace {

// Each database routine here takes its connection through this check, so with no model open it
// throws before any statement runs.
db::Connection &connection(ModelContext &m) {
    if (!ModelFields::connection(m)) throw QvError(QStringLiteral("No model is open"));
    return *ModelFields::connection(m);
}

// Loops over participants use the smaller of the announced count and the last index of pids. An
// empty pids gives -1, so a loop starting at 1 does not run.
int activeCount(const Engine::ActiveParticipants &active) {
    return std::min<int>(active.count, int(active.pids.size()) - 1);
}

// Gives a weight vector of exactly upper + 1 entries, so it lines up with the judgments. Positions
// that the active weights do not reach keep weight 0.
std::vector<float> weightsOf(const Engine::ActiveParticipants &active, int upper) {
    std::vector<float> w(std::size_t(upper) + 1, 0.0f);
    for (int i = 1; i <= upper && i < int(active.weights.size()); ++i) w[i] = active.weights[i];
    return w;
}

} // namespace

// ---- one pair ----

PairIds pairIds(const QString &rowId, const QString &colId) {
    // Example: row "N2" and column "N10" give n1 = "N10", n2 = "N2" and inverted = true, because
    // '1' sorts before '2'. The same pair asked for the other way round gives the same n1 and n2
    // but not inverted, so both reach one database row.
    PairIds p;
    // Plain character-code order, case-sensitive: "N10" before "N2".
    if (QString::compare(rowId, colId, Qt::CaseSensitive) <= 0) {
        p.n1 = rowId;
        p.n2 = colId;
    } else {
        p.n1 = colId;
        p.n2 = rowId;
        p.inverted = true;
    }
    return p;
}

PairIds clusterPairIds(const Engine::LaidOutCluster &cluster, int row, int col) {
    const int n = cluster.size();
    // Elements count from 1, so 0 is refused as well as anything above the cluster size. The check
    // must come before keys is indexed.
    if (row < 1 || col < 1 || row > n || col > n) throw QvError(9, QStringLiteral("Subscript out of range"));
    return pairIds(cluster.keys[std::size_t(row)], cluster.keys[std::size_t(col)]);
}

std::vector<float> loadPairJudgments(ModelContext &m, const Engine::ActiveParticipants &active, const QString &wrt,
                                     const PairIds &pair) {
    db::Connection &cn = connection(m);
    // Sized by the announced count, while the loop below may stop earlier when pids is shorter.
    // Positions without a pid then stay 0, meaning no judgment.
    std::vector<float> out(std::size_t(std::max(0, active.count)) + 1, 0.0f);
    const int count = activeCount(active);
    for (int i = 1; i <= count; ++i) {
        const QVariant v = cn.Scalar(QStringLiteral("SELECT J FROM Judgments WHERE PID = ? AND WRT = ? AND N1 = ? AND N2 = ?"),
                                     {active.pids[std::size_t(i)], wrt, pair.n1, pair.n2});
        double j = v.isNull() ? 0.0 : v.toDouble();
        // The row is stored as N1 over N2, so a stored 4 is returned as 0.25 for an inverted pair.
        // A 0 means no judgment and has no reciprocal, so it is passed through.
        if (pair.inverted && j != 0.0) j = 1.0 / j;
        out[std::size_t(i)] = float(j);
    }
    return out;
}

void savePairJudgments(ModelContext &m, const Engine::ActiveParticipants &active, const QString &wrt, const PairIds &pair,
                       const std::vector<float> &judgments, const std::vector<bool> &entered, double geomMean) {
    db::Connection &cn = connection(m);
    const int count = activeCount(active);
    // The individual judgments and the combined one belong together: storing them in one
    // transaction keeps the stored mean from being separated from the judgments it was made from.
    db::inTransaction(cn, [&] {
        for (int i = 1; i <= count; ++i) {
            // A participant without a flag is skipped, not cleared, so his stored row stays as it
            // is. A flagged one whose judgment is 0, or lies past the end of the vector, has 0
            // written.
            if (i >= int(entered.size()) || !entered[std::size_t(i)]) continue;
            const float v = i < int(judgments.size()) ? judgments[std::size_t(i)] : 0.0f;
            const float stored = pair.inverted ? (v > 0.0f ? 1.0f / v : 0.0f) : v;
            GroupWrites::storeJudgment(m, active.pids[std::size_t(i)], wrt, pair.n1, pair.n2, double(stored));
        }
        // The mean arrives row over column like the judgments and needs the same turn before
        // storing. A mean of 0 stays 0.
        const double c = pair.inverted && geomMean != 0.0 ? 1.0 / geomMean : geomMean;
        // Participant 1 is the combined participant. The mean is rounded to single precision
        // first, matching the individual judgments, which are held as float.
        GroupWrites::storeJudgment(m, 1, wrt, pair.n1, pair.n2, double(float(c)));
    });
}

// ---- group mean ----

GroupMean groupMean(const Engine::ActiveParticipants &active, const std::vector<float> &judgments, bool weighted) {
    GroupMean g;
    const std::vector<float> w = weightsOf(active, int(judgments.size()) - 1);
    // The engine returns the mean and fills spread and count through its last two arguments. The
    // weights are passed even for an unweighted mean, where the weighted flag decides.
    g.mean = Functions::fcnGeometricMean(judgments, weighted, w, g.spread, g.count);
    return g;
}

float pairVariance(const Engine::ActiveParticipants &active, const std::vector<float> &judgments, bool weighted) {
    const GroupMean g = groupMean(active, judgments, weighted);
    // Spreads run from 0 to 1, so -1 keeps "nobody judged" apart from a true spread of 0, and the
    // ranking sorts such pairs last.
    return g.count >= 1 ? g.spread : -1.0f;
}

// ---- pairs ----

int pairNumber(int row, int col, int n) {
    // Row i starts n - i pairs, so the rows above are summed and the place within the row added.
    // For n = 4, pair (2,4) is 3 + 2 = 5. Requires row < col.
    int k = 0;
    for (int i = 1; i < row; ++i) k += n - i;
    return k + (col - row);
}

// Undoes pairNumber by counting k down along the rows: k = 5 with n = 4 stops at (2,4). A k
// outside 1..n(n-1)/2 leaves row and col unchanged.
void pairAt(int k, int n, int &row, int &col) {
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (--k == 0) {
                row = i;
                col = j;
                return;
            }
}

void nextPairInRowOrder(int &row, int &col, int n) {
    if (col + 1 <= n) {
        ++col;
        return;
    }
    // The last column is reached here. With n = 4, (1,4) moves on to (2,3), while (3,4) has no row
    // after it and wraps to (1,2).
    if (row + 1 >= n) {
        row = 1;
        col = 2;
        return;
    }
    ++row;
    col = row + 1;
}

// ---- searches ----

ClusterJudgments readClusterJudgments(ModelContext &m, const Engine::ActiveParticipants &active, const TreeNode &node, int &n) {
    // The size is settled in steps: the node's children, then the active alternatives when it has
    // none, and finally the laid-out cluster, which overrides both unless it is empty. The caller
    // gets this n back and must use it with the matrices.
    n = TreeSupport::childCount(node);
    if (n == 0 && ModelFields::activeAlternativeCount(m) > 0) n = ModelFields::activeAlternativeCount(m);
    // The participants' clusters are of nodes or alternatives, never of intensities.
    const Engine::ClusterInput in = Nodes::clusterInput(node);
    // One layout serves all participants, so entry [i][j] means the same pair of elements in each
    // matrix.
    const Engine::LaidOutCluster laid = Engine::laidOutCluster(m, in);
    if (laid.size() > 0) n = laid.size();
    const int people = activeCount(active);
    ClusterJudgments out(std::size_t(people) + 1);
    for (int p = 1; p <= people; ++p) {
        Functions::SingleMatrix M = Functions::NewMatrix(n);
        Engine::readParticipantJudgments(m, in.cluster, laid, active.pids[std::size_t(p)], M);
        out[std::size_t(p)] = std::move(M);
    }
    return out;
}

void findPairByVariance(const Engine::ActiveParticipants &active, const ClusterJudgments &judged, int n, int startRow, int startCol,
                        int mode, bool weighted, VarianceSearch &s) {
    const int people = int(judged.size()) - 1;
    // An index beyond a participant's matrix reads as 0, no judgment, so a matrix smaller than n
    // does no harm to the search.
    auto entry = [&](int p, int i, int j) -> float {
        const auto &M = judged[std::size_t(p)];
        if (i >= int(M.size()) || j >= int(M[std::size_t(i)].size())) return 0.0f;
        return M[std::size_t(i)][std::size_t(j)];
    };
    if (mode == vmLoner || mode == vmAgree) {
        s.rank = 0;
        for (int i = std::max(1, startRow); i <= n - 1; ++i) {
            // The starting pair itself is examined, so a caller who wants the next match must pass
            // the pair after the current one. Later rows begin right of the diagonal. No wrap to
            // the first pair takes place.
            const int from = i == startRow ? std::max(startRow + 1, startCol) : i + 1;
            for (int j = from; j <= n; ++j) {
                int up = 0, down = 0;
                for (int p = 1; p <= people; ++p) {
                    const float v = entry(p, i, j);
                    // Judgments are sorted by the side they favour. Exactly 1 favours neither
                    // element and counts on neither side, just like 0.
                    if (v > 1.0f) ++up;
                    else if (v > 0.0f && v < 1.0f) ++down;
                }
                bool ok;
                // A loner stands alone against at least two: 3, 5 and 1/2 give up = 2, down = 1
                // and match, while one against one does not. Agreement needs at least one judgment
                // that takes a side and none on the opposite side.
                if (mode == vmLoner) ok = up != 0 && down != 0 && ((up == 1 && down > 1) || (down == 1 && up > 1));
                else ok = (up == 0 || down == 0) && up + down >= 1;
                if (ok) {
                    s.row = i;
                    s.col = j;
                    s.rank = 1;
                    return;
                }
            }
        }
        return;
    }
    // The ranking by variance: every pair's spread, highest first; equal
    // spreads keep row order and unjudged pairs (-1) come last.
    const int P = n * (n - 1) / 2;
    // var and id run in parallel: id remembers the row-order number of each pair so that it can be
    // found again after sorting.
    std::vector<float> var(std::size_t(P) + 1, -1.0f);
    std::vector<int> id(std::size_t(P) + 1, 0);
    int k = 0;
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            ++k;
            std::vector<float> v(std::size_t(people) + 1, 0.0f);
            for (int p = 1; p <= people; ++p) v[std::size_t(p)] = entry(p, i, j);
            var[std::size_t(k)] = pairVariance(active, v, weighted);
            id[std::size_t(k)] = k;
        }
    // An insertion sort that moves an entry up only past a strictly smaller spread, which is what
    // preserves the order of ties. Each swap must be made in both vectors.
    for (int a = 2; a <= P; ++a)
        for (int b = a; b > 1 && var[std::size_t(b)] > var[std::size_t(b - 1)]; --b) {
            std::swap(var[std::size_t(b)], var[std::size_t(b - 1)]);
            std::swap(id[std::size_t(b)], id[std::size_t(b - 1)]);
        }
    s.lastRank = 0;
    for (int a = 1; a <= P; ++a)
        if (var[std::size_t(a)] >= 0.0f) ++s.lastRank;
    // The incoming rank is the position last shown, so the search takes the following one. Running
    // past the last pair sets rank to 0, and the next call begins at the first position again.
    int t = s.rank + 1;
    if (t > P) {
        s.rank = 0;
        return;
    }
    // A negative incoming rank ends here with rank, row and col as they were; lastRank has already
    // been set.
    if (t <= 0) return;
    // Here t counts from the bottom, and the unjudged pairs lying there are passed over. With 6
    // pairs of which 4 are judged, incoming rank 0 gives t = 1, and the scan from position 6
    // upwards in the ranking stops at 4, the smallest real spread.
    if (mode == vmLeast) {
        for (int a = P - t + 1; a >= 1; --a)
            if (var[std::size_t(a)] >= 0.0f) {
                t = a;
                break;
            }
    }
    if (var[std::size_t(t)] >= 0.0f) {
        // Position t leads to the pair number through id, and pairAt turns that into row and
        // column.
        pairAt(id[std::size_t(t)], n, s.row, s.col);
        s.rank = t;
    } else {
        // Judged pairs come first, so an unjudged position means the ranking has nothing more to
        // offer. Row and col keep the current pair.
        s.rank = 0;
    }
}

// ---- priorities ----

namespace {

void writeNodeRow(ModelContext &m, int pid, const QString &nid, bool assessed, float lambda, int missing, bool keepMissing,
                  bool goalPriority, const WindowState &ws) {
    GroupWrites::PairwiseNodeRow row;
    row.assessed = assessed;
    row.lambda = double(lambda);
    row.missing = missing;
    row.keepMissing = keepMissing;
    row.goalPriority = goalPriority;
    row.jMode = ws.mode;
    row.jType = ws.type;
    row.jqMode = ws.questionnaireMode;
    GroupWrites::storePairwiseNodeRow(m, pid, nid, row);
}

// The combined participant's judgments of the cluster keys (the upper
// triangle of M) as the model holds them while it shows him: the ones the
// main grid shows and the save writes.
void heldCombinedJudgments(const ModelContext &m, const QString &wrt, const std::vector<QString> &keys,
                           std::vector<std::vector<float>> &M) {
    // Both sizes include the unused entry 0, hence the - 1. Taking the smaller keeps the indices
    // inside keys and M alike.
    const int n = std::min(int(keys.size()), int(M.size())) - 1;
    for (int i = 1; i <= n; ++i)
        for (int k = i + 1; k <= n && k < int(M[std::size_t(i)].size()); ++k)
            M[std::size_t(i)][std::size_t(k)] = Engine::storedJudgment(m, wrt, keys[std::size_t(i)], keys[std::size_t(k)]);
}

struct Result {
    bool connects = false;
    Functions::SingleVector w;
    float lambda = 0.0f;
    int missing = 0;
};

} // namespace

void calculateForEachActiveParticipant(ModelContext &m, const Engine::ActiveParticipants &active, const TreeNode &node,
                                       std::vector<float> &inconx,
                                       bool doUnconditionally, const std::vector<bool> &needToCalculate,
                                       const WindowState &ws) {
    db::Connection &cn = connection(m);
    const QString nid = node.Key();
    const Engine::ClusterInput in = Nodes::clusterInput(node);
    const Engine::LaidOutCluster laid = Engine::laidOutCluster(m, in);
    const int n = laid.size();
    const std::vector<QString> &keys = laid.keys;
    // A node without children is a covering objective: its cluster consists of alternatives, whose
    // priorities are stored per objective and not as node priorities.
    const bool alternatives = TreeSupport::childCount(node) == 0;
    const int people = activeCount(active);
    // Set inside the transaction but acted on after it, so the objective's formula changes only
    // once the participants' rows are stored.
    bool formulaChanged = false;
    db::inTransaction(cn, [&] {
        for (int i = 1; i <= people; ++i) {
            // A position beyond the flags counts as not flagged, so such a participant is
            // calculated only when doUnconditionally is set.
            const bool flagged = i < int(needToCalculate.size()) && needToCalculate[std::size_t(i)];
            if (!flagged && !doUnconditionally) continue;
            const int pid = active.pids[std::size_t(i)];
            Functions::SingleMatrix M = Functions::NewMatrix(n);
            Functions::SingleVector w = Functions::NewVector(n);
            Engine::readParticipantJudgments(m, in.cluster, laid, pid, M);
            float lambda = 0.0f;
            int missing = 0;
            // Priorities exist only if the judgments link all elements directly or through others.
            // With A-B and B-C judged, A-C may be missing; with A-B alone, C has no place in the
            // scale and w is left as created.
            const bool connects = n > 0 && Functions::fcnJudgmentsSpanAllElements(M, n);
            if (connects) {
                Functions::subCalcPrioritiesAndLambda(n, M, w, lambda, missing);
                // A participant whose judgments do not connect keeps whatever ratio inconx already
                // held for him.
                if (i < int(inconx.size())) inconx[std::size_t(i)] = Functions::fcnConsistencyRatio(n, lambda, missing);
            }
            // The node row is written either way. Without connection it records not assessed with
            // lambda and missing 0, so results of an earlier calculation do not linger.
            writeNodeRow(m, pid, nid, connects, connects ? lambda : 0.0f, connects ? missing : 0, false, connects, ws);
            if (!alternatives) {
                for (int v = 1; v <= n; ++v) GroupWrites::storeNodePriority(m, pid, keys[std::size_t(v)], double(w[std::size_t(v)]));
                continue;
            }
            // Both switches together are needed to leave the formula alone. One recalculated
            // participant is enough to raise the flag.
            if (!(ws.keepFormulas && ws.alternativeClusters)) formulaChanged = true;   // this calculation's own, set on the formula below
            // The values: priorities over the largest, so the best alternative has 1.
            float largest = 0.0f;
            for (int v = 1; v <= n; ++v) largest = std::max(largest, w[std::size_t(v)]);
            for (int v = 1; v <= n; ++v) {
                const QString &aid = keys[std::size_t(v)];
                // Priorities 0.5, 0.3 and 0.2 become values 1, 0.6 and 0.4. If all are 0, the
                // values are 0 too and the division is avoided.
                const double value = largest > 0.0f ? double(w[std::size_t(v)] / largest) : 0.0;
                GroupWrites::storeAltPriority(m, pid, aid, nid, double(w[std::size_t(v)]));
                GroupWrites::storeAltValue(m, pid, aid, nid, value);
            }
        }
    });
    // The covering objective is judged pairwise now.
    if (formulaChanged) GroupEdits::setObjectiveJudgedPairwise(m, nid);
}

void calculateForCombined(ModelContext &m, const TreeNode &node, const WindowState &ws) {
    db::Connection &cn = connection(m);
    const QString nid = node.Key();
    const Engine::ClusterInput in = Nodes::clusterInput(node);
    const Engine::LaidOutCluster laid = Engine::laidOutCluster(m, in);
    const int n = laid.size();
    const std::vector<QString> &keys = laid.keys;
    const bool alternatives = TreeSupport::childCount(node) == 0;
    Functions::SingleMatrix M = Functions::NewMatrix(n);
    Functions::SingleVector w = Functions::NewVector(n);
    // The file's rows of the combined participant may still be the means of
    // an earlier combination for the pairs the window has not recorded: while
    // he is shown, his judgments are the ones held.
    if (int(ModelFields::pid(m)) == 1) heldCombinedJudgments(m, nid, keys, M);
    else Engine::readParticipantJudgments(m, in.cluster, laid, 1, M);
    // Counts the elements that are not dormant, which is the size the compacted matrix is tested
    // with. If the dormant list does not cover all n elements, they are all taken as active.
    int active = 0;
    for (int i = 1; i <= n && i < int(laid.dormant.size()); ++i)
        if (!laid.dormant[std::size_t(i)]) ++active;
    if (int(laid.dormant.size()) - 1 < n) active = n;
    Functions::SingleMatrix C = Functions::NewMatrix(std::max(n, 1));
    // The connection is tested on the compacted matrix so that a dormant element nobody compared
    // does not make the cluster count as unconnected. The priorities further down still come from
    // the full M, because w must line up with keys.
    Globals::subCompactMatrix(laid, M, C);
    const bool connects = n > 0 && Functions::fcnJudgmentsSpanAllElements(C, active);
    float lambda = 0.0f;
    int missing = 0;
    if (connects) Functions::subCalcPrioritiesAndLambda(n, M, w, lambda, missing);

    std::vector<bool> added(std::size_t(n) + 1, false);
    db::inTransaction(cn, [&] {
        // Unlike the participants' rows, this one passes keepMissing as true when the judgments do
        // not connect.
        writeNodeRow(m, 1, nid, connects, connects ? lambda : 0.0f, connects ? missing : 0, !connects, connects, ws);
        for (int v = 1; v <= n; ++v) {
            added[std::size_t(v)] = !alternatives
                                        ? GroupWrites::storeNodePriority(m, 1, keys[std::size_t(v)], double(w[std::size_t(v)]))
                                        : GroupWrites::storeAltPriority(m, 1, keys[std::size_t(v)], nid, double(w[std::size_t(v)]));
        }
    });
    // The records in memory follow once the rows are stored, when they are
    // the combined participant's.
    if (int(ModelFields::pid(m)) != 1) return;
    // The records get the same figures as the rows, but lambda is still 0 here when the judgments
    // do not connect, since it was not calculated.
    GroupEdits::setClusterResult(m, nid, connects, ws.mode, lambda);
    for (int v = 1; v <= n; ++v) {
        const QString &key = keys[std::size_t(v)];
        const double p = w[std::size_t(v)];
        if (!alternatives) GroupEdits::setStoredNodePriority(m, key, p);
        else GroupEdits::setStoredAlternativePriority(m, key, nid, p);
    }
}

// ---- keypads ----

namespace {

bool repeats(double now, double &lastTick) {
    // An ignored press does not move lastTick, so the 500 ms run from the last accepted one:
    // presses at 1000, 1400 and 1600 are accepted, ignored and accepted.
    if (lastTick != 0.0 && now - lastTick <= 500.0) return true;
    lastTick = now;
    return false;
}

} // namespace

float keypadVoteJudgment(float j, const QString &key, double now, double &lastTick) {
    if (key != QLatin1String(":") && key != QLatin1String("*")) {
        // The number the key begins with; none, 0 or a negative one clears.
        double d = 0.0;
        if (!StartupSettings::fcnLeadingNumber(key, d) || d <= 0.0) return 0.0f;
        // The digit gives the strength and the present judgment the side: key "5" turns 3 into 5,
        // but 1/3 into 1/5. No judgment and equality count as the row element's side.
        if (j == 0.0f || j >= 1.0f) return float(d);
        return float(1.0 / d);
    }
    if (repeats(now, lastTick)) return j;
    // Reversing "no judgment" cannot use a reciprocal, so it starts at 1/2, on the column
    // element's side.
    return j != 0.0f ? 1.0f / j : 0.5f;
}

float keypadBarStep(const QString &key, double now, double &lastTick) {
    // Steps are fractions of the bar length; a positive one moves the bar's end to the right,
    // towards the column element. A key that is not listed gives 0, which applyBarStep treats as
    // no change.
    static const struct {
        const char *key;
        float step;
    } steps[] = {{"1", -0.25f}, {"2", 0.25f}, {"4", -0.1f}, {"5", 0.1f}, {"7", -0.03f},
                 {"8", 0.03f},  {":", -0.01f}, {"*", -0.01f}, {"0", 0.01f}};
    if (key == QLatin1String("6")) {
        const bool again = lastTick != 0.0 && now - lastTick <= 500.0;
        // Here even an ignored press renews lastTick, unlike on the votes page. Presses at 1000,
        // 1400 and 1800 therefore reverse once, and a key held down does not flicker.
        lastTick = now;
        return again ? 0.0f : -1.0f;
    }
    for (const auto &s : steps)
        if (key == QLatin1String(s.key)) return s.step;
    return 0.0f;
}

// The bar area runs from a fixed left edge to 600 twips short of the window width. A width of
// 12600 gives right = 12000, mid = 6967.5 and halfWidth = 5032.5. The vertical measures keep their
// defaults.
BarGeometry BarGeometry::forWidth(double windowWidth) {
    BarGeometry g;
    g.left = 1935;
    g.right = windowWidth - 600;
    g.mid = (g.right + g.left) / 2;
    g.halfWidth = (g.right - g.left) / 2;
    return g;
}

float applyBarStep(float j, float s, const BarGeometry &g) {
    if (s == 0.0f) return j;
    // -1 is a marker for reversal and not a distance, so it must be caught before the step is used
    // in the geometry.
    if (s == -1.0f) return j != 0.0f ? 1.0f / j : j;
    if (j == 0.0f) return 1.0f;
    const double C = g.mid, B = g.halfWidth;
    // Finds the outer end of the longer part. A judgment of 3 lies 3/4 of halfWidth left of the
    // middle, and 1/3 lies 3/4 right of it.
    const double e = j >= 1.0f ? C - B * j / (j + 1.0) : C + B / (j + 1.0);
    // From 3, a step of 0.25 moves the end from C - 0.75B to C - 0.5B, which the left formula
    // below reads as 0.5 / 0.5 = 1.
    const float ep = float(e + double(s) * B);
    float v;
    // The edges are handled first because the ratio's divisor or dividend becomes 0 there. They
    // stand for the limits 99.9 and 1/99.9.
    if (ep <= g.left) v = 99.9f;
    else if (ep >= g.right) v = 1.0f / 99.9f;
    else if (ep < C) v = float((C - ep) / (ep + B - C));
    else if (ep > C) v = float((C + B - ep) / (ep - C));
    else v = 1.0f;
    // Just inside an edge the ratio can still exceed the limits, so both ends are cut again.
    if (v > 99.9f) v = 99.9f;
    if (v > 0.0f && v < 1.0f / 99.9f) v = 1.0f / 99.9f;
    return v;
}

float dragJudgment(double x, const BarGeometry &g) {
    float v = 0.0f;
    if (x <= g.mid) {
        // Three quarters of the way from the middle to the left edge gives 0.75 / 0.25 = 3. On the
        // edge itself the divisor is 0, which is why that position is set to 99.9 directly.
        const double e = g.mid - x;
        if (g.halfWidth - e != 0.0) v = std::min(99.9f, float(e / (g.halfWidth - e)));
        if (x == g.left) v = 99.9f;
    } else {
        const double d = x - g.mid;
        // The mirror of the left half: three quarters of the way to the right gives 0.25 / 0.75 =
        // 1/3. Beyond the right edge the ratio turns negative, and the lower bound makes it
        // 1/99.9.
        v = std::max(1.0f / 99.9f, float((g.halfWidth - d) / d));
    }
    return v;
}

int dragRow(double y, const BarGeometry &g) {
    // Adding half a gap splits the space between two bands evenly between their rows. With the
    // default measures a row takes 260 twips, so y = 340 gives 335 / 260, row 2. The result is not
    // limited to the number of participants, so the caller has to check it.
    const double a = std::nearbyint((y - g.top) + g.gap / 2), b = std::nearbyint(g.height + g.gap);
    if (b == 0) return 0;
    return int(std::trunc(a / b)) + 1;
}

double barStart(float v, const BarGeometry &g) {
    // Equal to mid - halfWidth * v / (v + 1): 3 starts three quarters of halfWidth left of the
    // middle, and 0 starts on the middle line.
    return std::nearbyint(((double(v) + 1) * g.mid - double(v) * g.halfWidth) / (double(v) + 1));
}

double bandTop(int i, const BarGeometry &g) { return std::nearbyint((g.height + g.gap) * (i - 1) + g.top); }

double separatorY(int i, const BarGeometry &g) {
    // Lies halfway down the gap below the band: with the defaults, band 1 ends at 190, band 2
    // starts at 340 and the line is at 265.
    return std::nearbyint((g.height + g.gap) * (i - 1) + g.gap / 2 + g.height + g.top);
}

// A negative value stands for a reciprocal: 3 gives 0.75 and -3 gives 0.25, the place of 1/3. Both
// 1 and -1 give the middle, 0.5.
double scalePosition(double v) { return v > 0 ? v / (v + 1) : v / (1 - v) + 1; }

QString barRatioText(float v) {
    // The larger side is written as the number, and equality takes the "1 : " form. The judgment
    // must not be 0, because it is divided by.
    if (1.0f / v >= 1.0f) return QStringLiteral("1 : ") + Conv::Format(double(1.0f / v), QStringLiteral("0.#0"));
    return Conv::Format(double(v), QStringLiteral("0.#0")) + QStringLiteral(": 1");
}

// ---- votes grid ----

int voteColumn(float v) {
    if (v == 0.0f) return 0;
    // Judgments below 1 become negative strengths, which makes the scale symmetrical: 9 goes to
    // column 2, 1 to column 10, 1/2 to column 11 and 1/9 to column 18. Stronger judgments are held
    // at the outer columns, and fractions go to the nearest one.
    double x = v < 1.0f ? -1.0 / double(v) : double(v);
    x = std::clamp(x, -9.0, 9.0);
    return int(std::nearbyint(x > 0 ? 11 - x : 9 - x));
}

// Undoes voteColumn for columns 2..18: 2 gives 9, 10 gives 1 and 12 gives 1/3.
float columnJudgment(int col) { return col <= 10 ? float(11 - col) : 1.0f / float(col - 9); }

// ---- poll boxes ----

PollLayout pollLayout(double width, double innerHeight, int boxes, double topBand) {
    // Ordered from the tallest boxes to the lowest, because the search below takes the first level
    // that fits.
    static const struct {
        int h, gx;
        double f;
        int font, margin;
    } levels[] = {{800, 60, 0.25, 20, 650}, {600, 50, 0.1, 20, 501}, {550, 50, 0, 20, 501}, {500, 50, 0, 20, 501},
                  {450, 50, 0, 18, 301},  {400, 40, 0, 16, 301},  {350, 20, 0, 14, 301}, {300, 20, 0, 12, 0}};
    PollLayout p;
    // A box and its space take 960 twips in an integer division: a width of 3380 leaves 2880 and
    // gives 3 per row.
    p.perRow = int(std::nearbyint(width - 500)) / (900 + 60);
    if (p.perRow < 2) p.perRow = 2;
    for (int l = 0; l < 8; ++l) {
        p.level = l;
        p.height = levels[l].h;
        p.gapX = levels[l].gx;
        p.textFraction = levels[l].f;
        p.fontSize = levels[l].font;
        // The last level is taken without a test, so a layout comes out however many boxes there
        // are.
        if (l == 7) break;
        // The number of rows is not rounded up: 10 boxes at 3 per row count as 3.33 rows of height
        // + 50.
        const float need = float(boxes) / float(p.perRow) * float(p.height + 50);
        if (float(innerHeight - topBand - levels[l].margin) >= need) break;
    }
    return p;
}

// Longer numbers start further left to stay centred: 325 for one digit, 240 for two and 85 for
// three.
int pollTextOffset(int keypad) { return 900 / 4 + (keypad < 10 ? 100 : keypad < 100 ? 15 : -140); }

// ---- caption ----

QString nodePathCaption(const QString &fullPath, int mode, const QString &separator, int pathChars, const QString &treeSeparator) {
    const QStringList parts = fullPath.split(treeSeparator);
    if (parts.isEmpty()) return QString();
    if (mode == 3 || parts.size() == 1) return parts.last();
    QString out;
    // Starts at 1 to leave out the first level, the goal. "Goal\Cost\Price" with pathChars 3 and
    // separator "/" gives "Cos/Price"; the last part is not shortened.
    for (int i = 1; i < parts.size() - 1; ++i) out += (pathChars >= 0 ? parts[i].left(pathChars) : parts[i]) + separator;
    return out + parts.last();
}

QString pairwiseCaption(const QString &type, const QString &path) {
    static const struct {
        const char *type, *word;
    } words[] = {{"I", "importance"}, {"P", "preference"}, {"L", "likelihood"}, {"C", "cost"}};
    const bool shortPath = path.size() < 60;
    // Stays as it is when the type matches none of the words, so the caption then names no kind of
    // comparison.
    QString q = QStringLiteral("Compare ");
    for (const auto &w : words)
        if (type == QLatin1String(w.type))
            q = (shortPath ? QStringLiteral("Compare the relative ") : QStringLiteral("Relative ")) + QLatin1String(w.word) +
                QLatin1Char(' ');
    return q + (shortPath ? QStringLiteral(" with respect to: ") : QStringLiteral(" wrt: ")) + path;
}

double fontStep(double size, int mode) {
    // The limits also pull in sizes beyond them: a smaller step from 6 gives 8, and a larger step
    // from 30 gives 24.
    if (mode == 0) return size > 10 ? size - 2 : 8;
    if (mode == 1) return size < 24 ? size + 2 : 24;
    return size;
}

QString barTitleCaption(const QString &name, double size, const QString &current) {
    // The limits up to 19.5 lie between whole point sizes, so a size reported as 14.25 is treated
    // like 14. Above 24 the present caption is kept.
    if (size < 14.5) return name + QStringLiteral("  ");
    if (size < 15.5) return name.left(10);
    if (size < 17.5) return name.left(7);
    if (size < 19.5) return name.left(6);
    if (size < 22) return name.left(5);
    if (size <= 24) return name.left(4);
    return current;
}

} // namespace PairIndiv
