// Participants' own judgments read from the model database: their
// inconsistency ratios, and the combined participant's judgments as their
// (weighted) geometric mean.
#include "model/SqlChecks.h"
#include "model/EngineScratch.h"
#include "engine/EngineSupport.h"
#include "engine/ClusterInput.h"
#include "engine/EngineState.h"
#include "engine/Functions.h"
#include "engine/JudgmentIndex.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "model/ModelStore.h"

#include <cmath>

using namespace Engine;
using Functions::SingleMatrix;
using Functions::SingleVector;

namespace {

// The participant's stored judgments of the cluster into M, by the positions
// of its elements in keys (a children's cluster) or among the active
// alternatives.
void readStoredJudgments(const ModelContext &m, const ClusterKeys &cluster, const std::vector<QString> &keys, int PID,
                         SingleMatrix &M) {
    // M must come in already sized for the cluster; cells without a stored row keep what the
    // caller put there.
    const QString WRT = cluster.key;
    const int childCount = int(cluster.children.size());
    const bool children = childCount > 0;
    // Gives the position of an element from 1, or 0 when it is not in the cluster; entry 0 of the
    // cluster arrays is unused, so 0 is free to mean not found. Keys are matched exactly, case
    // included.
    auto position = [&](const QString &id) {
        if (children) {
            for (int i = 1; i <= childCount && i < int(keys.size()); ++i)
                if (keys[i] == id) return i;
            return 0;
        }
        int i = 0;
        for (const QString &aid : m.mcAltsActive) {
            ++i;
            if (aid == id) return i;
        }
        return 0;
    };
    if (!m.mAdoCn) throw QvError(QStringLiteral("No model is open"));
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Judgments WHERE PID = ? AND WRT = ?"), *m.mAdoCn, {PID, WRT});
    for (; !rs.eof(); rs.MoveNext()) {
        const int b = position(rs.value(QStringLiteral("N1")).toString());
        const int a = position(rs.value(QStringLiteral("N2")).toString());
        // A row naming an element outside the cluster, such as an alternative that is not active,
        // is passed over.
        if (a == 0 || b == 0) continue;
        const float j = rs.value(QStringLiteral("J")).toFloat();
        // Only the upper triangle is written, so a row stored the other way round is inverted.
        // With N1 at position 3, N2 at position 1 and J = 4, M[1][3] becomes 0.25. A J of 0 in
        // that direction leaves the cell alone, which also avoids dividing by zero.
        if (b < a) M.at(b).at(a) = j;
        else if (j != 0.0f) M.at(a).at(b) = 1.0f / j;
    }
    rs.Close();
}

} // namespace

// Positions come from the layout handed in, so the engine's own cluster arrays are neither read
// nor changed.
void Engine::readParticipantJudgments(const ModelContext &m, const ClusterKeys &cluster, const LaidOutCluster &laid, int PID,
                                      SingleMatrix &M) {
    readStoredJudgments(m, cluster, laid.keys, PID, M);
}

// For a cluster of children the positions come from the engine's cluster arrays, so this cluster
// must be the one last laid out there.
void ModelContext::readJudgmentsForClusterForActiveParticipant(const ClusterKeys &cluster, int PID, SingleMatrix &M) {
    readStoredJudgments(*this, cluster, engineScratch(*this).ClusterNIDs, PID, M);
}

KeyedCollection<QVariant> ModelContext::QVCActiveParticipantsInconsistencies(const QString &WRT) {
    return QVCActiveParticipantsInconsistencies(WRT, shownComparison(*this));
}

// The result has one entry per active participant, in the order of the people query. Someone whose
// judgments do not span the cluster gets an empty QVariant rather than being left out, so entries
// still line up with people.
KeyedCollection<QVariant> ModelContext::QVCActiveParticipantsInconsistencies(const QString &WRT, const ShownComparison &comparison) {
    const ClusterKeys cluster = clusterKeys(*this, WRT);
    if (!cluster.found) throw QvError(35601, QStringLiteral("Element not found"));
    // Read on a cluster of its own: the cluster a view shows stays its own.
    const LaidOutCluster laid = laidOutAsShown(*this, cluster, comparison);
    const int n = laid.size();
    if (!mAdoCn) throw QvError(QStringLiteral("No model is open"));
    struct P {
        int PID;
        QString Name;
    };
    // The people are gathered and their recordset closed first, because reading the judgments
    // opens a recordset of its own for each person.
    QList<P> people;
    db::Recordset rs;
    SqlChecks::openPeopleQuery(rs, SqlChecks::activePeopleQuery(mPeopleActive, SqlChecks::NoPeopleQuery::Participating),
                               *mAdoCn);
    for (; !rs.eof(); rs.MoveNext())
        people << P{rs.value(QStringLiteral("PID")).toInt(), rs.value(QStringLiteral("PersonName")).toString()};
    rs.Close();

    KeyedCollection<QVariant> result;
    for (const P &p : people) {
        // A new matrix for each person keeps one participant's judgments from showing through
        // where the next has none.
        SingleMatrix M = Functions::NewMatrix(n);
        SingleVector w = Functions::NewVector(n);
        readStoredJudgments(*this, cluster, laid.keys, p.PID, M);
        if (Functions::fcnJudgmentsSpanAllElements(M, n)) {
            float lambda = 0.0f;
            int missing = 0;
            Functions::subCalcPrioritiesAndLambda(n, M, w, lambda, missing);
            result.Add(QVariant(Functions::fcnConsistencyRatio(n, lambda, missing)));
        } else {
            result.Add(QVariant());
        }
    }
    return result;
}

// With no rows passed, the participants' judgments are read from the database for this cluster
// alone.
void ModelContext::CombineIndivJudgments(const QString &key) { combineCluster(*this, key, nullptr); }

void Engine::combineCluster(ModelContext &fm, const QString &key, const ParticipantJudgments *stored) {
    combineCluster(fm, clusterKeys(fm, key), stored);
}

void Engine::combineCluster(ModelContext &fm, const ClusterKeys &cluster, const ParticipantJudgments *stored) {
    combineCluster(fm, cluster, shownComparison(fm), stored);
}

// Averages the participants' judgments pair by pair, stores the means as the model's judgments,
// then derives the elements' priorities from them. The engine's cluster arrays are left holding
// this cluster. A node that is not found changes nothing.
void Engine::combineCluster(ModelContext &fm, const ClusterKeys &cluster, const ShownComparison &comparison,
                            const ParticipantJudgments *stored) {
    if (!cluster.found) return;
    const QString &WRT = cluster.key;
    int n = int(cluster.children.size());
    const bool altsCluster = n == 0 && fm.mcAltsActive.Count() >= 1;
    int ftype = 0;
    if (altsCluster) {
        // No formula record, or a type that is not a number, counts as 0. Types other than 0 and 9
        // leave the node untouched, before anything is laid out.
        if (const llCritFormula *f = fm.mcLLcritFormulas.Find(WRT)) ftype = int(std::lround(f->FType.trimmed().toDouble()));
        if (ftype != 9 && ftype != 0) return;
        n = fm.mcAltsActive.Count();
    }
    ClusterInput in;
    in.cluster = cluster;
    in.comparison = comparison;
    n = layOutInput(fm, in);
    // These are references into the engine's scratch state, so laying out another cluster before
    // this function ends would change the keys and flags under the loops below.
    const std::vector<QString> &nids = engineScratch(fm).ClusterNIDs;
    const std::vector<bool> &dormant = engineScratch(fm).ClusterDormantFlags;
    SingleMatrix A = Functions::NewMatrix(n);
    SingleVector w = Functions::NewVector(n);
    float lambda = 0.0f;
    int missing = 0;

    // A lone element takes the whole priority and needs no judgments, so none are read.
    if (n == 1) {
        w[1] = 1.0f;
        lambda = 1.0f;
    } else if (n >= 2) {
        // The active participants' judgments of the cluster: read for this
        // cluster alone, or taken from the rows a run over many clusters read.
        ParticipantJudgments own;
        // The rows read here live in own, declared outside this block so that stored still points
        // at something valid in the loops below.
        if (!stored) {
            if (!fm.mAdoCn) throw QvError(QStringLiteral("No model is open"));
            SqlChecks::runBounded(*fm.mAdoCn, [&] { own.read(*fm.mAdoCn, SqlChecks::sqlPeoplePart(fm.mPeopleActive), WRT); },
                                  SqlChecks::QueryBound::ValuesOnly);
            stored = &own;
        }
        // Each stored row goes to the pair of cluster positions it judges.
        struct Stored {
            float j;
            int pid;
        };
        // A flat table of n + 1 by n + 1 buckets, indexed by the smaller position first. With n =
        // 3 the pair of positions 1 and 3 is bucket 1 * 4 + 3 = 7, whichever way round the row
        // names them.
        std::vector<std::vector<Stored>> byPair(std::size_t(n + 1) * std::size_t(n + 1));
        if (const std::vector<ParticipantJudgments::Row> *rows = stored->of(WRT)) {
            ClusterPositions positions;
            // The key at position 1 is the first one passed, skipping the unused entry 0.
            positions.reset(nids.data() + 1, n);
            for (const ParticipantJudgments::Row &row : *rows) {
                int p = 0, q = 0;
                if (!positions.storedPair(row.N1, row.c1, row.N2, row.c2, p, q)) continue;
                byPair[std::size_t(std::min(p, q)) * std::size_t(n + 1) + std::size_t(std::max(p, q))].push_back(
                    {row.j, row.pid});
            }
        }
        // r and c number only the elements taking part, so A is filled without gaps. With four
        // elements and position 2 dormant, positions 1, 3 and 4 become rows 1, 2 and 3.
        int r = 0;
        for (int p = 1; p <= n; ++p) {
            if (dormant[p]) continue;
            ++r;
            int c = r;
            for (int q = p + 1; q <= n; ++q) {
                if (dormant[q]) continue;
                ++c;
                // A combined judgment is keyed with the lesser key first, whatever the positions,
                // so reordering the cluster finds the same record again. The comparison is
                // case-sensitive.
                const bool inOrder = QString::compare(nids[p], nids[q], Qt::CaseSensitive) < 0;
                const QString &N1 = inOrder ? nids[p] : nids[q];
                const QString &N2 = inOrder ? nids[q] : nids[p];
                const std::vector<Stored> &rows = byPair[std::size_t(p) * std::size_t(n + 1) + std::size_t(q)];
                // The first judged pair turns a cluster of alternatives of type 0 into type 9.
                // This is done before the spanning check, so it stays even when the judgments turn
                // out not to span the cluster.
                if (altsCluster && ftype == 0 && !rows.empty()) {
                    fm.mLLcritFormulasChanged = true;
                    llCritFormula *f = fm.store().mcLLcritFormulas.Find(WRT);
                    if (!f) {
                        llCritFormula nf;
                        nf.WRT = WRT;
                        f = &fm.store().mcLLcritFormulas.Add(nf, WRT);
                    }
                    f->FType = QStringLiteral("9");
                }
                // Both vectors start with an unused entry 0 and grow together, so a judgment and
                // its weight share a position.
                SingleVector judgments(1, 0.0f), weights(1, 0.0f);
                for (const Stored &row : rows) {
                    judgments.push_back(row.j);
                    float weight = 0.0f;
                    // Weights come from the arrays the participants were last loaded into, so that
                    // load has to come first. A participant not found there weighs 0.
                    if (fm.mbWeightByPlayer) {
                        for (int i = 1; i < int(engineScratch(fm).ActivePID.size()) && i < int(engineScratch(fm).ActivePWeight.size()); ++i)
                            if (engineScratch(fm).ActivePID[i] == row.pid) {
                                weight = engineScratch(fm).ActivePWeight[i];
                                break;
                            }
                    }
                    weights.push_back(weight);
                }
                float spread = 0.0f;
                int count = 0;
                const double g = Functions::fcnGeometricMean(judgments, fm.mbWeightByPlayer, weights, spread, count);
                // A mean of 0 overwrites an existing record, so an outdated combined judgment does
                // not survive, but it does not create a new one.
                if (Judgment *jr = fm.store().mcJudgments.Find(WRT + N1 + N2)) {
                    jr->j = g;
                    jr->Changed = true;
                } else if (g != 0.0) {
                    Judgment nj;
                    nj.WRT = WRT;
                    nj.N1 = N1;
                    nj.N2 = N2;
                    nj.j = g;
                    nj.PID = QStringLiteral("1");
                    nj.Changed = true;
                    fm.store().mcJudgments.Add(nj, WRT + N1 + N2);
                }
                // The record holds N1 over N2, while A needs position p over q. If position 1 has
                // key C and position 2 has key B, the record is B over C, and a mean of 2 goes
                // into A as 0.5. A mean of 0 stays 0, a missing judgment.
                A[r][c] = g != 0.0 ? (inOrder ? float(g) : float(1.0 / g)) : 0.0f;
            }
        }
        const int m = r;
        Functions::subFillReciprocals(m, A);
        // Without a spanning set there are no priorities to derive: the child nodes' are zeroed,
        // the node is marked not assessed, and the return skips the results and the stamp below.
        // The combined judgments stored above remain.
        if (!Functions::fcnJudgmentsSpanAllElements(A, m)) {
            for (int k = 1; k <= n; ++k)
                if (NodeInfo *ni = fm.store().mcNodeinfo.Find(engineScratch(fm).ClusterNIDs[k])) {
                    ni->Lpriority = 0.0;
                    ni->Changed = true;
                }
            NodeInfo &self = nodeRecord(fm, WRT);
            self.Assessed = false;
            self.Changed = true;
            fm.windowHooks().showPriorityFillsOff();
            self.EigenValue = 0.0;
            self.numMissing = 0;
            return;
        }
        NodeInfo &self = nodeRecord(fm, WRT);
        self.Assessed = true;
        self.Changed = true;
        Functions::subCalcPrioritiesAndLambda(m, A, w, lambda, missing);
        // Spreads the compact priorities back over all n positions, dormant ones getting 0. With
        // position 2 of four dormant, 0.5, 0.3, 0.2 becomes 0.5, 0, 0.3, 0.2. The copy is needed
        // because w is overwritten while it is being read.
        if (m < n) {
            const SingleVector compact = w;
            int k = 0;
            for (int p = 1; p <= n; ++p) w[p] = engineScratch(fm).ClusterDormantFlags[p] ? 0.0f : compact[++k];
        }
    }

    if (altsCluster) {
        for (int p = 1; p <= n; ++p) {
            AltPrty *a = &altRecord(fm, engineScratch(fm).ClusterNIDs[p], WRT);
            a->Lpriority = w[p];
            a->Changed = true;
        }
        // Every value is set before the normalising call, which takes the cluster as a whole.
        for (int p = 1; p <= n; ++p) fm.subSetgcAltsValue(engineScratch(fm).ClusterNIDs[p], WRT, w[p]);
        fm.subNormalizegcAltsValues(n, engineScratch(fm).ClusterNIDs, WRT);
    } else {
        for (int p = 1; p <= n; ++p) {
            NodeInfo &child = nodeRecord(fm, engineScratch(fm).ClusterNIDs[p]);
            child.Lpriority = w[p];
            child.Changed = true;
        }
    }
    // Reached for a lone element with an eigenvalue of 1, and for an empty cluster with 0. The
    // stamp uses the comparison passed in, which may differ from the model's own.
    NodeInfo &self = nodeRecord(fm, WRT);
    self.EigenValue = lambda;
    self.numMissing = qint16(missing);
    stampNode(self, comparison);
}
