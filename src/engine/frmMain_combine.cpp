// Participants' own judgments read from the model database: their
// inconsistency ratios, and the combined participant's judgments as their
// (weighted) geometric mean, with the combine command.
#include "common/MBform.h"
#include "common/clsMousePointer.h"
#include "engine/EngineSupport.h"
#include "engine/Functions.h"
#include "mainwindow/frmMain.h"
#include "model/LoadTree.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QHash>
#include "platform/tree/TreeControl.h"
#include <cmath>

using namespace Engine;
using Functions::SingleMatrix;
using Functions::SingleVector;

// Writes one participant's stored judgments into M, above the diagonal only. For a node with
// children the positions come from ClusterNIDs, so setClusterNIDs must have run for this node
// first; for a leaf they are places among the active alternatives.
void frmMain::readJudgmentsForClusterForActiveParticipant(const TreeNode &node, int PID, SingleMatrix &M) {
    const QString WRT = keyOf(node);
    const bool children = childCount(node) > 0;
    // Gives the 1-based place of an id in the cluster, or 0 when it is not there.
    auto position = [&](const QString &id) {
        if (children) {
            for (int i = 1; i <= childCount(node) && i < int(ClusterNIDs.size()); ++i)
                if (ClusterNIDs[i] == id) return i;
            return 0;
        }
        int i = 0;
        for (const QString &aid : mcAltsActive) {
            ++i;
            if (aid == id) return i;
        }
        return 0;
    };
    if (!mAdoCn) throw QvError(QStringLiteral("No model is open"));
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Judgments WHERE PID = ? AND WRT = ?"), *mAdoCn, {PID, WRT});
    for (; !rs.eof(); rs.MoveNext()) {
        const int b = position(rs.value(QStringLiteral("N1")).toString());
        const int a = position(rs.value(QStringLiteral("N2")).toString());
        // Rows about an element outside the current cluster have no cell in M and are passed over.
        if (a == 0 || b == 0) continue;
        const float j = rs.value(QStringLiteral("J")).toFloat();
        // The cell above the diagonal holds row over column, so a pair stored the other way round
        // is inverted: N1 at 3, N2 at 1 and J = 4 give M[1][3] = 0.25. A J of 0 is not inverted
        // and stays a missing judgment.
        if (b < a) M.at(b).at(a) = j;
        else if (j != 0.0f) M.at(a).at(b) = 1.0f / j;
    }
    rs.Close();
}

// Returns one entry for each person in the order of the people query: the inconsistency ratio, or
// an empty value. The caller can match entries to people by position only.
KeyedCollection<QVariant> frmMain::QVCActiveParticipantsInconsistencies(const QString &WRT) {
    TreeNode node = treeNode(*this, WRT);
    if (node.isNull()) throw QvError(35601, QStringLiteral("Element not found"));
    // Sets ClusterNIDs for the reads below, and n sizes each person's matrix and vector.
    const int n = setClusterNIDs(node);
    if (!mAdoCn) throw QvError(QStringLiteral("No model is open"));
    struct P {
        int PID;
        QString Name;
    };
    QList<P> people;
    db::Recordset rs;
    rs.Open(checkedPeopleQuery(mPeopleActive.isEmpty()
                                   ? QStringLiteral("Select * from People  Where Participating <>0 order by PID")
                                   : mPeopleActive),
            *mAdoCn);
    // The list is read to its end and closed before the loop below, which opens a recordset of its
    // own for each person.
    for (; !rs.eof(); rs.MoveNext())
        people << P{rs.value(QStringLiteral("PID")).toInt(), rs.value(QStringLiteral("PersonName")).toString()};
    rs.Close();

    KeyedCollection<QVariant> result;
    for (const P &p : people) {
        SingleMatrix M = Functions::NewMatrix(n);
        SingleVector w = Functions::NewVector(n);
        readJudgmentsForClusterForActiveParticipant(node, p.PID, M);
        // Priorities are calculated only when the judgments link all elements of the cluster.
        // Judging just 1-2 and 3-4 in a cluster of four leaves two separate groups with no ratio
        // between them.
        if (Functions::fcnJudgmentsSpanAllElements(M, n)) {
            float lambda = 0.0f;
            int missing = 0;
            Functions::subCalcPrioritiesAndLambda(n, M, w, lambda, missing);
            result.Add(QVariant(Functions::fcnConsistencyRatio(n, lambda, missing)));
        } else {
            // The empty entry keeps later people at their own positions.
            result.Add(QVariant());
        }
    }
    return result;
}

// Combines one cluster: takes the geometric mean of the active participants' judgments pair by
// pair, records it in mcJudgments, then derives priorities from the resulting matrix and stores
// them on the child nodes or the alternatives. It works on the participant loaded in memory, so
// the menu command switches to the combined one first.
void frmMain::CombineIndivJudgments(const TreeNode &node) {
    if (node.isNull()) return;
    const QString WRT = keyOf(node);
    int n = childCount(node);
    const bool altsCluster = n == 0 && mcAltsActive.Count() >= 1;
    int ftype = 0;
    if (altsCluster) {
        // A blank type converts to 0, the same as having no formula record. Any type other than 0
        // or 9 leaves the cluster untouched.
        if (const llCritFormula *f = mcLLcritFormulas.Find(WRT)) ftype = int(std::lround(f->FType.trimmed().toDouble()));
        if (ftype != 9 && ftype != 0) return;
        n = mcAltsActive.Count();
    }
    n = setClusterNIDs(node);
    SingleMatrix A = Functions::NewMatrix(n);
    SingleVector w = Functions::NewVector(n);
    float lambda = 0.0f;
    int missing = 0;

    // A single element has nothing to be compared with, so it takes the whole priority and no
    // judgments are read.
    if (n == 1) {
        w[1] = 1.0f;
        lambda = 1.0f;
    } else if (n >= 2) {
        if (!mAdoCn) throw QvError(QStringLiteral("No model is open"));
        // The active participants' judgments of the whole cluster in one read,
        // grouped by pair (keys compare without case, as the model's keys do).
        const QString people = sqlPeoplePart(mPeopleActive);
        const QString sql = QStringLiteral("SELECT PID, N1, N2, J FROM Judgments WHERE WRT = ? AND PID IN (") + people +
                            QStringLiteral(")");
        struct Stored {
            float j;
            int pid;
        };
        // The separator between the two ids keeps pairs apart that would otherwise run together:
        // "a" with "bc" and "ab" with "c" would both give "abc".
        QHash<QString, std::vector<Stored>> byPair;
        {
            db::Recordset rs;
            rs.Open(sql, *mAdoCn, {WRT});
            for (; !rs.eof(); rs.MoveNext())
                byPair[rs.value(QStringLiteral("N1")).toString().toCaseFolded() + QChar(0x1f) +
                       rs.value(QStringLiteral("N2")).toString().toCaseFolded()]
                    .push_back({rs.value(QStringLiteral("J")).toFloat(), rs.value(QStringLiteral("PID")).toInt()});
            rs.Close();
        }
        // Gives the reference to a pair's rows something lasting to bind to when nobody judged
        // that pair.
        static const std::vector<Stored> none;
        // p and q run over the whole cluster, r and c over its active elements only, so A has no
        // gaps for dormant elements.
        int r = 0;
        for (int p = 1; p <= n; ++p) {
            if (ClusterDormantFlags[p]) continue;
            ++r;
            int c = r;
            for (int q = p + 1; q <= n; ++q) {
                if (ClusterDormantFlags[q]) continue;
                ++c;
                // A pair is recorded under its ids in ascending, case-sensitive order, while the
                // lookup in byPair ignores case.
                const bool inOrder = QString::compare(ClusterNIDs[p], ClusterNIDs[q], Qt::CaseSensitive) < 0;
                const QString N1 = inOrder ? ClusterNIDs[p] : ClusterNIDs[q];
                const QString N2 = inOrder ? ClusterNIDs[q] : ClusterNIDs[p];
                const auto found = byPair.constFind(N1.toCaseFolded() + QChar(0x1f) + N2.toCaseFolded());
                const std::vector<Stored> &rows = found == byPair.constEnd() ? none : *found;
                // The type changes from 0 to 9 only once a judgment is found for some pair, so a
                // leaf that nobody judged keeps its formula as it was.
                if (altsCluster && ftype == 0 && !rows.empty()) {
                    mLLcritFormulasChanged = true;
                    llCritFormula *f = mcLLcritFormulas.Find(WRT);
                    if (!f) {
                        llCritFormula nf;
                        nf.WRT = WRT;
                        f = &mcLLcritFormulas.Add(nf, WRT);
                    }
                    f->FType = QStringLiteral("9");
                }
                // Entry 0 is a placeholder in both vectors; row k of the pair sits at index k in
                // each.
                SingleVector judgments(1, 0.0f), weights(1, 0.0f);
                for (const Stored &row : rows) {
                    judgments.push_back(row.j);
                    // With weighting on, a participant missing from ActivePID weighs 0. With it
                    // off, the zeros are only fillers, and the flag passed along tells the mean
                    // so.
                    float weight = 0.0f;
                    if (mbWeightByPlayer) {
                        for (int i = 1; i < int(ActivePID.size()) && i < int(ActivePWeight.size()); ++i)
                            if (ActivePID[i] == row.pid) {
                                weight = ActivePWeight[i];
                                break;
                            }
                    }
                    weights.push_back(weight);
                }
                float spread = 0.0f;
                int count = 0;
                // Unweighted judgments 2 and 8 give 4, not the arithmetic 5; the geometric mean
                // keeps reciprocals consistent, as 1/2 and 1/8 give 1/4.
                const double g = Functions::fcnGeometricMean(judgments, mbWeightByPlayer, weights, spread, count);
                // A mean of 0 stands for no combined judgment: it overwrites an existing record,
                // so an earlier result does not linger, but adds no new one. New records carry PID
                // 1, the combined participant.
                if (Judgment *jr = mcJudgments.Find(WRT + N1 + N2)) {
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
                    mcJudgments.Add(nj, WRT + N1 + N2);
                }
                // The matrix needs p over q, whereas g is N1 over N2. If p is "B" and q is "A", a
                // mean of 4 for A over B is entered as 0.25.
                A[r][c] = g != 0.0 ? (inOrder ? float(g) : float(1.0 / g)) : 0.0f;
            }
        }
        const int m = r;
        // Only cells above the diagonal were set so far; the others are completed before the
        // matrix is tested and solved.
        Functions::subFillReciprocals(m, A);
        // When the combined judgments do not link all active elements, no priorities can be
        // derived: those of the node records found are zeroed and the cluster is marked as not
        // assessed. The judgments recorded above stay, but the stamp at the end is not reached.
        if (!Functions::fcnJudgmentsSpanAllElements(A, m)) {
            for (int k = 1; k <= n; ++k)
                if (NodeInfo *ni = mcNodeinfo.Find(ClusterNIDs[k])) {
                    ni->Lpriority = 0.0;
                    ni->Changed = true;
                }
            NodeInfo &self = nodeRecord(*this, WRT);
            self.Assessed = false;
            self.Changed = true;
            setPriorityFillsOff(*this);
            self.EigenValue = 0.0;
            self.numMissing = 0;
            return;
        }
        NodeInfo &self = nodeRecord(*this, WRT);
        self.Assessed = true;
        self.Changed = true;
        Functions::subCalcPrioritiesAndLambda(m, A, w, lambda, missing);
        if (m < n) {
            // The m results are spread back over n positions, with 0 for dormant elements: 0.5,
            // 0.3, 0.2 with element 2 of 4 dormant become 0.5, 0, 0.3, 0.2. This reads from a copy
            // because w is overwritten on the way; a dormant first element would otherwise wipe
            // out the first result before it was used.
            const SingleVector compact = w;
            int k = 0;
            for (int p = 1; p <= n; ++p) w[p] = ClusterDormantFlags[p] ? 0.0f : compact[++k];
        }
    }

    if (altsCluster) {
        for (int p = 1; p <= n; ++p) {
            AltPrty *a = &altRecord(*this, ClusterNIDs[p], WRT);
            a->Lpriority = w[p];
            a->Changed = true;
        }
        // Normalizing comes after this loop, when the values of the whole cluster are in place.
        for (int p = 1; p <= n; ++p) subSetgcAltsValue(ClusterNIDs[p], WRT, w[p]);
        subNormalizegcAltsValues(n, ClusterNIDs, WRT);
    } else {
        for (int p = 1; p <= n; ++p) {
            NodeInfo &child = nodeRecord(*this, ClusterNIDs[p]);
            child.Lpriority = w[p];
            child.Changed = true;
        }
    }
    NodeInfo &self = nodeRecord(*this, WRT);
    self.EigenValue = lambda;
    self.numMissing = qint16(missing);
    // Stamped last, after the priorities, eigenvalue and missing count are stored.
    stampNode(*this, self);
}

// Runs the combine command: checks that there is someone to combine, asks what to combine, makes a
// backup, switches to the combined participant, combines, then saves and reloads. Index 1 covers
// the entire hierarchy, 2 the plex from the selected node, and other values the selected node
// alone.
void frmMain::mnuEditCombineWhat_Click(int Index) {
    if (mPeopleActive.isEmpty()) mPeopleActive = QStringLiteral("Select * from People  Where Participating <>0 order by PID");
    if (!mAdoCn) return;

    // Is there anybody other than the combined participant to combine?
    bool anybody = false;
    auto readPeople = [&] {
        db::Recordset rs;
        rs.Open(checkedPeopleQuery(mPeopleActive), *mAdoCn);
        // PID 1 is the combined participant, the target of the command, so one person with another
        // PID is enough to go on.
        for (; !rs.eof(); rs.MoveNext())
            if (rs.value(QStringLiteral("PID")).toInt() != 1) {
                anybody = true;
                break;
            }
        rs.Close();
    };
    try {
        readPeople();
    } catch (const QvError &e) {
        bool retried = false;
        // For these two sources a failed query is tried once more with the bare Participating
        // condition written as a comparison with -1. If the replacement changes nothing, a second
        // try would only fail again and is left out. The rewritten query stays in mPeopleActive
        // for the later steps.
        if (mDbSource == 3 || mDbSource == 4) {
            const QString before = mPeopleActive;
            mPeopleActive.replace(QStringLiteral("where Participating order"), QStringLiteral("where Participating = -1 order"));
            if (mPeopleActive != before) {
                try {
                    readPeople();
                    retried = true;
                } catch (const QvError &) {
                }
            }
        }
        if (!retried) {
            // The model is left as it was.
            Prompt::MsgBox(QStringLiteral("The active participants could not be read: ") + e.message(), Prompt::vbOKOnly,
                           QString(), this);
            return;
        }
    }
    if (!anybody) {
        Prompt::MsgBox(QStringLiteral("No active participants to combine"), Prompt::vbOKOnly, QString(), this);
        return;
    }

    MBform::HelpContextID() = mfrmPeopleLoaded ? 953 : 954;
    QVariant answer = 0;
    MBform::MBformsub(QStringLiteral("Combine participant judgments and/or data (for active participants):"),
                      QStringLiteral("Judgments, Data or both?"), 3,
                      {QString(), QStringLiteral("&Judgments (in hierarchy) only"), QStringLiteral("&Data only"),
                       QStringLiteral("&Both")},
                      1, answer, false);
    // The answer follows the button list: 1 judgments, 2 data, 3 both. 0 ends the command before
    // the backup, with no judgments or data changed.
    const int what = answer.toInt();
    if (what == 0) {
        mAbort = -1;
        return;
    }

    clsMousePointer pointer;
    pointer.SetCursor(false);
    static const char *const descriptions[] = {"", "Before combining for entire hierarchy", "Before combining for plex",
                                               "Before combining for current node"};
    // Must come before the switch to the combined participant and all combining, so that the
    // revert point holds the model as it was. The clamp keeps Index within the descriptions, whose
    // entry 0 is a placeholder.
    SaveAndMakeRevertBackup(QString::fromLatin1(descriptions[std::clamp(Index, 1, 3)]));
    callMain(*this, "setStatusBarCaption", Q_ARG(QString, QStringLiteral("  Aggregating...")));

    if (!callMain(*this, "subSaveAndSwitchToCombined")) {
        // Without the participants' own switch: show the combined participant.
        mPID = 1;
        loadIndivInfo(1);
    }
    mIE = true;
    // Fills the active participants that CombineIndivJudgments looks up for weights, so it
    // precedes both the question about weighting and the loop.
    if (!loadActiveParticipants(*this)) {
        // Nobody to combine: stop here rather than combine an empty group.
        mIE = false;
        callMain(*this, "setStatusBarCaption", Q_ARG(QString, QString()));
        return;
    }
    if (mbPlayerWeightsExist)
        mbWeightByPlayer = Prompt::MsgBox(QStringLiteral("Weight judgments by participant priorities?"), Prompt::vbYesNo,
                                          QString(), this) == Prompt::vbYes;

    if (what == 1 || what == 3) {
        if (Index == 1 || Index == 2) {
            // The nodes are listed before the loop starts, so a selection changed while events are
            // processed does not alter which clusters are combined.
            const QList<TreeNode> nodes = plexPreOrder(Index == 1 ? firstNode(*this) : selectedNode(*this));
            const int N = int(nodes.size());
            for (int k = 1; k <= N; ++k) {
                // The earlier value is put back instead of false, so a flag already set by an
                // outer call survives this loop.
                const bool was = mCallFromDoEvents;
                mCallFromDoEvents = true;
                QApplication::processEvents();
                mCallFromDoEvents = was;
                CombineIndivJudgments(nodes[k - 1]);
            }
        } else {
            CombineIndivJudgments(selectedNode(*this));
        }
    }
    mIE = false;
    if (what == 2 || what == 3) {
        callMain(*this, "combineAltDataValues", Q_ARG(int, Index));
        // Combined data makes the extracted values and the data grid stale; these two flags record
        // that.
        mNeedsReExtraction = true;
        mFlxDataUpToDate = false;
    }
    callMain(*this, "setStatusBarCaption", Q_ARG(QString, QString()));
    mNotSaved = true;
    // The save comes before the reload, so the combined figures are written out before the
    // participant is read in again.
    subFileSave();
    loadIndivInfo(mPID);
}
