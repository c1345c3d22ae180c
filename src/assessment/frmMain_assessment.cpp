// Priorities from the judgment grid, the calculate and best-fit commands, the
// recalculation of the whole model, erasing a cluster's judgments and results,
// and locating the most inconsistent judgments.
#include "mainwindow/TabSupport.h"
#include "datagrid/DataGridRefresh.h"
#include "hierarchy/TreeSupport.h"
#include "common/Guards.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "assessment/PairwiseView.h"
#include "engine/EngineSupport.h"
#include "engine/Functions.h"
#include "engine/JudgmentIndex.h"
#include "mainwindow/frmMain.h"
#include "model/ops/AssessmentWrites.h"
#include "hierarchy/LoadTreeControl.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QLabel>
#include "platform/tree/TreeControl.h"

#include <optional>

using namespace Engine;
using namespace TreeSupport;
using Functions::SingleMatrix;
using Functions::SingleVector;

namespace {

constexpr qint64 kStatusInterval = 100;   // ms between the recalculation's status texts

const QColor kRed(255, 0, 0);
const QString kNoSpan = QStringLiteral("judgments do not span all elements");

// CalculateWhatsInFlex treats the element with this key specially: it gets the largest priority of
// its cluster.
bool isIdeal(const QString &aid) { return aid.compare(QStringLiteral("A0"), Qt::CaseInsensitive) == 0; }

// A node without a formula record gives an empty string. The type is a text code, so callers
// compare it with strings such as "9", never with numbers.
QString formulaType(const frmMain &m, const QString &WRT) {
    const llCritFormula *f = m.mcLLcritFormulas.Find(WRT);
    return f ? f->FType.trimmed() : QString();
}

// The element count of the cluster the grid shows or would show for a node.
int clusterSize(const ModelContext &m, const TreeNode &node) {
    if (m.mComparingIntensities) return m.mcClusterLLcritIntensities.Count();
    if (node.isNull()) return 0;
    if (childCount(node) > 0) return childCount(node);
    return m.mcAltsActive.Count();
}

// The selection is read before the tree is refreshed, so the priority boxes are updated for the
// node that was selected when the call began.
void refreshTree(frmMain &m) {
    TreeNode sel = selectedNode(m);
    m.subTVrefresh();
    m.updatePriorityTxts(sel);
}

// Lets pending window events run, with the window's pump guard set.
void pumpEvents(frmMain &m) { Guards::DoEvents(m.mCallFromDoEvents); }

} // namespace

// Reads the judgments in the grid, derives priorities and inconsistency, and stores them.
// RecordSwitch 1 asks before recording, 2 calculates even while calculation is deferred, and 3
// neither records nor stores and only hands back M, w and Inconx. On return n is 0 when the
// judgments do not link all active elements; callers test that as the failure sign. Arrays are
// used from index 1.
void frmMain::CalculateWhatsInFlex(int &n, SingleMatrix &M, SingleVector &w, float &Inconx, int &numMissing,
                                   int RecordSwitch) {
    FlexGrid *g = judgmentFlex();
    // The grid's own cluster, also when another node's cluster was laid out since it was built.
    const QString builtWRT = fcnRestoreBuiltCluster();
    mCalculating = true;
    // The method has many return points; the guard makes each of them clear mCalculating and show
    // the grid again.
    const auto done = qScopeGuard([&] {
        mCalculating = false;
        g->setVisible(true);
    });

    const bool structural = toolState(*this, "ID_Structuraladjust") == 1;
    bool recordedNow = false;
    // The question is skipped, and counts as Yes, when the window is hidden or mPromptAssumeOK is
    // set. After No the method leaves before M and w are sized, with n unchanged. Yes marks a
    // calculation as needed and overrides a deferral further down.
    if (RecordSwitch == 1) {
        const bool savedIE = mIE;
        mIE = true;
        int answer = Prompt::vbYes;
        if (isVisible() && !mPromptAssumeOK)
            answer = Prompt::MsgBox(QStringLiteral("Record judgments?"), Prompt::vbYesNo,
                                    QString::fromLatin1(Prompt::ProductName), this);
        mIE = savedIE;
        if (answer != Prompt::vbYes) return;
        mCalcNeeded = true;
        recordedNow = true;
    }
    if (RecordSwitch != 3) subRecordJudgmentsInFlex();

    M = Functions::NewMatrix(n);
    w = Functions::NewVector(n);
    // Not painted while it is read; hiding it instead would move the keyboard
    // focus out of the grid, and the next typed judgment would go nowhere.
    const bool painting = g->updatesEnabled();
    g->setUpdatesEnabled(false);
    g->setCols(n + 1);
    const JudgmentMatrix shown = pairwiseView()->judgments(g, n);
    g->setUpdatesEnabled(painting);
    // An index beyond the dormant flags counts as not taking part, so a short flag list cannot be
    // read past its end.
    auto takesPart = [&](int i) { return i < int(ClusterDormantFlags.size()) && !ClusterDormantFlags[i]; };
    // Dormant elements are squeezed out, because the calculation needs a gapless matrix. With n =
    // 4 and element 2 dormant, m ends at 3, the judgment of 1 against 3 goes to M[1][2] and that
    // of 3 against 4 to M[2][3]. A ratio of 0 means no judgment and is not copied.
    int m = 0;
    for (int i = 1; i <= n; ++i) {
        if (!takesPart(i)) continue;
        ++m;
        int c = m;
        for (int k = i + 1; k <= n; ++k) {
            if (!takesPart(k)) continue;
            ++c;
            if (const float x = shown.ratioSingle(i, k); x != 0.0f) M[m][c] = x;
        }
    }

    TreeNode sel = selectedNode(*this);
    const QString selKey = keyOf(sel);
    // Two keys are in play from here on: selKey is the node selected in the tree, WRT the node
    // whose cluster the grid was built for. Node and alternative results are stored under WRT,
    // intensities under selKey.
    const QString WRT = builtWRT.isEmpty() ? mNodeInFlex : builtWRT;

    if (Functions::fcnJudgmentsSpanAllElements(M, m)) {
        float lambda = 0.0f;
        auto compute = [&] {
            Functions::subCalcPrioritiesAndLambda(m, M, w, lambda, numMissing);
            mCalcNeeded = false;
        };
        // Three cases follow: a pending calculation, stored results that are still current, and
        // changed judgments with no calculation pending. When a pending calculation is deferred,
        // mCalcNeeded stays set so that a later call can do it, and the bars in the first column
        // are emptied unless they are being dragged.
        if (mCalcNeeded) {
            if (RecordSwitch == 2 || !calcState().gDeferCalculate || recordedNow) {
                compute();
            } else if (!mDraggingBars) {
                for (int r = 1; r < g->Rows(); ++r) g->setCell(flexcpFloodPercent, r, 0, 0.0);
            }
        } else if (!mJdgInClusterChanged) {
            // The stored results are current: read them back.
            if (const NodeInfo *self = mcNodeinfo.Find(selKey)) {
                numMissing = self->numMissing;
                lambda = float(self->EigenValue);
            }
            // The stored priorities are packed into w without gaps, the same layout compute()
            // leaves, because the expansion below serves both cases. Elements with children under
            // the selected node are read from node records, otherwise from alternative records.
            int k = 0;
            const bool children = childCount(sel) > 0;
            for (int i = 1; i <= n; ++i) {
                if (!takesPart(i)) continue;
                ++k;
                if (children) {
                    if (const NodeInfo *r = mcNodeinfo.Find(ClusterNIDs[i])) w[k] = float(r->Lpriority);
                } else if (const AltPrty *a = mcAltsPrty.Find(ClusterNIDs[i] + selKey)) {
                    w[k] = float(a->Lpriority);
                }
            }
        } else {
            // The judgments changed since their results were stored, with no
            // calculation marked pending: they are calculated now rather than
            // leaving the cluster with zero priorities.
            compute();
        }
        Inconx = Functions::fcnConsistencyRatio(m, lambda, numMissing);

        // Spreads the packed results back over the cluster's positions, with 0 for dormant ones:
        // 0.5, 0.3, 0.2 with element 2 dormant becomes 0.5, 0, 0.3, 0.2. The copy is needed
        // because writing position 2 would destroy a value still to be read.
        if (m < n) {
            const SingleVector compact = w;
            int k = 0;
            for (int i = 1; i <= n; ++i) w[i] = takesPart(i) ? compact[++k] : 0.0f;
        }
        // Structural adjustment weights each element by its number of children, with 1 for an
        // element without any, and rescales to a sum of 1. Priorities 0.6 and 0.4 with 0 and 4
        // children become 0.6 and 1.6 over 2.2, about 0.27 and 0.73. A sum of 0 leaves them as
        // they are, which avoids a division by zero.
        if (structural) {
            std::vector<int> weight(n + 1, 1);
            double s = 0.0;
            for (int i = 1; i <= n; ++i) {
                TreeNode t = treeNode(*this, ClusterNIDs[i]);
                if (t.isNull()) continue;
                if (childCount(t) > 0) weight[i] = childCount(t);
                if (takesPart(i)) s += weight[i] * double(w[i]);
            }
            if (s != 0.0)
                for (int i = 1; i <= n; ++i)
                    if (!treeNode(*this, ClusterNIDs[i]).isNull()) w[i] = float(weight[i] * double(w[i]) / s);
        }
        // Callers that only want the figures leave here, before any record is touched.
        if (RecordSwitch == 3) return;

        TreeNode flexNode = treeNode(*this, WRT);
        // Intensities are scaled so that the largest is 1: 0.5 and 0.25 become 1 and 0.5. Their
        // records are keyed by the node's key followed by the intensity's key, the reverse of the
        // order used for alternatives.
        if (mComparingIntensities) {
            float x = 0.0f;
            for (int i = 1; i <= n; ++i)
                if (takesPart(i) && w[i] > x) x = w[i];
            if (x > 0.0f)
                for (int i = 1; i <= n; ++i) w[i] = w[i] / x;
            for (int i = 1; i <= n; ++i) {
                const bool dormant = !takesPart(i);
                const float p = dormant ? 0.0f : w[i];
                const QString key = selKey + ClusterNIDs[i];
                if (llCritIntensity *r = mcLLcritIntensities.Find(key)) {
                    r->Lpriority = p;
                    r->Dormant = dormant;
                } else {
                    llCritIntensity nr;
                    nr.IID = ClusterNIDs[i];
                    nr.WRT = selKey;
                    nr.Lpriority = p;
                    nr.Dormant = dormant;
                    mcLLcritIntensities.Add(nr, key);
                }
            }
            mLLcritFormulasChanged = true;
            return;
        }
        // With no cluster known for the grid, only the selected node is marked as assessed; no
        // element priorities are stored.
        if (WRT.isEmpty()) {
            NodeInfo &r = nodeRecord(*this, selKey);
            r.Assessed = true;
            r.Changed = true;
            r.jMode = mMode;
            if (NodeDefs *d = mcNodeDefs.Find(selKey)) d->StructuralAdjust = structural;
            refreshTree(*this);
            return;
        }
        // Where the node has children, each child's own node record takes its priority. A node
        // without children is rated by alternatives, so the priorities go to records keyed by
        // alternative and node.
        if (childCount(flexNode) > 0) {
            for (int i = 1; i <= n; ++i) {
                const bool dormant = !takesPart(i);
                NodeInfo &r = nodeRecord(*this, ClusterNIDs[i]);
                r.Lpriority = dormant ? 0.0f : w[i];
                r.Changed = true;
                r.Dormant = dormant;
            }
            NodeInfo &self = nodeRecord(*this, WRT);
            self.EigenValue = lambda;
            self.numMissing = qint16(numMissing);
        } else {
            for (int i = 1; i <= n; ++i)
                if (!takesPart(i)) w[i] = 0.0f;
            // The element keyed A0 takes the largest priority x, and then the whole cluster is
            // divided by 1 + x. With 0 for A0 and 0.6 and 0.4 for the others, x is 0.6 and the
            // result is 0.375, 0.375 and 0.25, again a sum of 1.
            for (int g0 = 1; g0 <= n; ++g0) {
                if (!isIdeal(ClusterNIDs[g0])) continue;
                float x = 0.0f;
                for (int c = 1; c <= n; ++c)
                    if (w[c] > x) x = w[c];
                w[g0] = x;
                for (int c = 1; c <= n; ++c) w[c] = w[c] / (1.0f + x);
                break;
            }
            // While alternatives are being linked, the participant's alternative records are left
            // alone and only the values set through subSetgcAltsValue change.
            const bool linking = mcAltsActiveSavedWhileLinkingAlts.Count() > 0;
            for (int i = 1; i <= n; ++i) {
                if (!linking) {
                    AltPrty *a = &altRecord(*this, ClusterNIDs[i], WRT);
                    a->Lpriority = w[i];
                    a->Changed = true;
                    a->Dormant = !takesPart(i);
                }
                subSetgcAltsValue(ClusterNIDs[i], WRT, w[i]);
            }
            if (formulaType(*this, WRT) == QLatin1String("9") || mComparingAlternativeClusters)
                subNormalizegcAltsValues(n, ClusterNIDs, WRT);
            // In this state the values just set are put back to 0, the pairwise view is shown and
            // the user is told to make linking judgments. Returning here keeps the node from being
            // marked as assessed.
            if (linking && !mComparingAlternativeClusters) {
                for (int i = 1; i <= n; ++i) subSetgcAltsValue(ClusterNIDs[i], WRT, 0.0f);
                subAssessmentPairwise();
                const QString crlf = QStringLiteral("\r\n");
                Prompt::MsgBox(QStringLiteral("The current set of active alternatives need to be linked to other global "
                                              "alternatives that have previously been prioritized.") +
                                   crlf + crlf +
                                   QStringLiteral("To do this, you need to make judgment(s) that link one or more "
                                                  "elements in the current set of active alternatives to one or more "
                                                  "global alternatives that have been previously prioritized.") +
                                   crlf + crlf + QStringLiteral("You can do this next."),
                               Prompt::vbOKOnly, QString(), promptParent());
                return;
            }
            NodeInfo &self = nodeRecord(*this, WRT);
            self.EigenValue = lambda;
            self.numMissing = qint16(numMissing);
        }
        // Common end for both kinds of cluster. The node is marked as assessed only once its
        // priorities, eigenvalue and missing count are stored, because
        // mnuAssessmentCalculate_Click trusts that mark when it reads stored results.
        NodeInfo &self = mcNodeinfo.Item(WRT);
        self.Assessed = true;
        self.Changed = true;
        self.jMode = mMode;
        mcNodeDefs.Item(WRT).StructuralAdjust = structural;
        refreshTree(*this);
        return;
    }

    // The judgments do not link every active element.
    if (RecordSwitch != 3 && !sel.isNull()) {
        // Results that no longer follow from the judgments are erased, while the judgments
        // themselves stay: the false argument and the cleared prompt flag make the erase silent
        // and limited to the current participant.
        bool prompt = false, forAll = false;
        subAssessmentErase(sel, false, prompt, forAll);
        refreshTree(*this);
        if (mNodeInFlex.isEmpty()) {
            mNodeInFlex = selKey;
            n = setClusterNIDs(sel);
        }
        TreeNode flexNode = treeNode(*this, mNodeInFlex);
        const bool children = childCount(flexNode) > 0;
        // The erase resets Dormant in the records it finds, so the state is written back from
        // ClusterDormantFlags here. Alternatives that have no record get one.
        for (int i = 1; i <= n && i < int(ClusterNIDs.size()); ++i) {
            const bool dormant = ClusterDormantFlags[i];
            if (children) {
                NodeInfo &r = nodeRecord(*this, ClusterNIDs[i]);
                r.Changed = true;
                r.Dormant = dormant;
            } else {
                const QString key = ClusterNIDs[i] + mNodeInFlex;
                AltPrty *a = mcAltsPrty.Find(key);
                if (!a) {
                    AltPrty r;
                    r.AID = ClusterNIDs[i];
                    r.WRT = mNodeInFlex;
                    r.Changed = true;
                    a = &mcAltsPrty.Add(r, key);
                }
                a->Dormant = dormant;
            }
        }
    }
    // Reached with every RecordSwitch when the judgments do not span the elements; this 0 is what
    // callers test.
    n = 0;
}

// Shows the current node's priorities, calculating them only when the stored ones cannot be used.
// noPrompt replaces the failure message with an error entry in mcClusterPriorities;
// dontShowPriorities fills that collection without showing anything.
void frmMain::mnuAssessmentCalculate_Click(bool noPrompt, bool dontShowPriorities) {
    if (Tabs::currentTab(*this) == 8) return;
    TreeNode cur = selectedNode(*this);
    if (cur.isNull()) return;
    const QString curKey = keyOf(cur);

    bool turnedPairwise = false;
    const QString before = formulaType(*this, curKey);
    // A node with a formula type other than 8 or 9 goes through the formula removal first. Its key
    // is kept and the node is looked up again afterwards. turnedPairwise records that the type has
    // just become 9, which combinedStep needs.
    if (!before.isEmpty() && before != QLatin1String("9") && before != QLatin1String("8")) {
        checkAndDoFormulaRemoval();
        const QString after = formulaType(*this, curKey);
        selectNode(*this, treeNode(*this, curKey));
        turnedPairwise = after == QLatin1String("9") && after != before;
    }

    // Run on each way out from here on. If the node has just become pairwise and there are further
    // participants, it saves the current one, loads participant 1, combines the individual
    // judgments, saves that, and loads the first one again. The first save must precede the switch
    // of mPID, since the load that follows replaces the participant's data.
    auto combinedStep = [&] {
        if (turnedPairwise && mNextPersonID > 1) {
            mNotSaved = true;
            subFileSave();
            const float savedPID = mPID;
            mPID = 1;
            loadIndivInfo(1);
            if (TreeNode node = treeNode(*this, curKey); !node.isNull()) CombineIndivJudgments(node);
            mNotSaved = true;
            subFileSave();
            mPID = savedPID;
            loadIndivInfo(savedPID);
        }
        mNumMissingBefore = 0;
    };

    // The cluster keys must belong to the current node before n is taken. An empty grid is set up
    // anew, which may be aborted; a grid of another node only has its key and cluster list
    // replaced.
    if (mNodeInFlex.isEmpty()) {
        mAbort = 0;
        subSetupJudgmentFlex(cur);
        if (mAbort) return combinedStep();
    } else if (TreeNode inFlex = treeNode(*this, mNodeInFlex); inFlex.isNull() || inFlex.Text() != cur.Text()) {
        mNodeInFlex = curKey;
        setClusterNIDs(cur);
    }

    const bool linking = mcAltsActiveSavedWhileLinkingAlts.Count() > 0;
    // The key list has an unused entry 0, hence the minus 1. While linking or comparing
    // intensities the list itself gives the size, not the tree.
    int n = (linking || mComparingIntensities) ? int(ClusterNIDs.size()) - 1 : clusterSize(*this, cur);
    SingleMatrix M = Functions::NewMatrix(n);
    SingleVector w = Functions::NewVector(n);
    float incon = 0.0f;
    int missing = 0;

    // The linking judgments are calculated first. If they span the elements, mNodeInFlex is
    // cleared and the method calls itself, so the second pass sets up the grid afresh.
    if (linking) {
        mCalcNeeded = true;
        CalculateWhatsInFlex(n, M, w, incon, missing, 2);
        if (n != 0) {
            mNodeInFlex.clear();
            mnuAssessmentCalculate_Click(false, false);
        }
        return combinedStep();
    }
    if (mJdgInClusterChanged || mComparingIntensities) {
        mCalcNeeded = true;
        CalculateWhatsInFlex(n, M, w, incon, missing, 2);
    } else {
        // Nothing changed since the last calculation, so stored priorities are read back without
        // touching the grid. A node that was never assessed is treated like judgments that do not
        // span the elements.
        const NodeInfo *self = mcNodeinfo.Find(curKey);
        if (!self || !self->Assessed) {
            n = 0;
        } else {
            missing = self->numMissing;
            int notCounted = 0;
            const bool children = childCount(cur) > 0;
            for (int i = 1; i <= n; ++i) {
                const QString key = i < int(ClusterNIDs.size()) ? ClusterNIDs[i] : QString();
                if (children) {
                    const NodeInfo *r = mcNodeinfo.Find(key);
                    if (r) w[i] = float(r->Lpriority);
                    if (!r || r->Dormant) ++notCounted;
                } else {
                    const AltPrty *a = mcAltsPrty.Find(key + curKey);
                    if (a) w[i] = float(a->Lpriority);
                    if (!a || a->Dormant) ++notCounted;
                }
            }
            // The ratio depends on the number of elements really compared: with 5 elements of
            // which one is dormant or has no record, it is taken for 4.
            incon = Functions::fcnConsistencyRatio(n - notCounted, float(self->EigenValue), self->numMissing);
        }
    }

    mTVchanged = true;
    mcClusterPriorities.Clear();
    if (n != 0) {
        // CalculateWhatsInFlex clears mCalculating when it returns, so the flag is raised again
        // while the priorities are shown.
        mCalculating = true;
        QVariantList shown;
        for (int i = 1; i <= n; ++i) {
            mcClusterPriorities.Add(QVariant(w[i]));
            shown << QVariant(w[i]);
        }
        if (!dontShowPriorities)
            ShowPriorities(n, shown, incon, missing);
        mCalculating = false;
        // Forgetting the grid's node makes the next calculation set the grid up again.
        mNodeInFlex.clear();
        if (isVisible())
            if (flxPriorities) flxPriorities->setFocus();
    } else if (noPrompt) {
        mcClusterPriorities.Add(QVariant(QStringLiteral("ERR: ") + kNoSpan));
    } else {
        if (!calcState().gPrintingModelReport) Prompt::MsgBox(kNoSpan, Prompt::vbOKOnly, QString(), promptParent());
        Tabs::setCurrentTab(*this, mEnteredTabFrom);
    }
    combinedStep();
}

// The result holds one priority for each element in cluster order, or a single text beginning with
// ERR: when the judgments do not span the elements.
KeyedCollection<QVariant> frmMain::QvcAssessmentCalculate(bool dontShowPriorities) {
    mnuAssessmentCalculate_Click(true, dontShowPriorities);
    return mcClusterPriorities;
}

void frmMain::mnuBestFit_Click() {
    const int n = clusterSize(*this, selectedNode(*this));
    FlexGrid *g = judgmentFlex();
    const int row = g->Row(), col = g->Col();
    SingleMatrix A = Functions::NewMatrix(n);
    int numJudgments = 0, m = 0;
    FlexToSpansMatrix(A, numJudgments, m);
    // Turns a grid position into its position in the matrix without dormant elements: with element
    // 2 dormant, position 4 becomes 3.
    auto compact = [&](int pos) {
        int dormant = 0;
        for (int i = 1; i < pos && i < int(ClusterDormantFlags.size()); ++i)
            if (ClusterDormantFlags[i]) ++dormant;
        return pos - dormant;
    };
    const int r = compact(row), c = compact(col);
    if (r < 1 || c <= r || c > m) return;   // only a judgment cell above the diagonal has a best fit
    float value = 0.0f;
    bool inverted = false;
    if (const QString noFit = Functions::subBestFitJudgment(m, A, r, c, value, inverted); !noFit.isEmpty())
        Prompt::MsgBox(noFit, Prompt::vbOKOnly, QString::fromLatin1(Prompt::ProductName));
    // Writing the result moves the current cell to the corner. The flag marks these moves as the
    // program's own, and the user's cell is restored before it is cleared.
    calcState().gFlexChangedByProgram = true;
    QString text = Conv::Format(value, QStringLiteral("##.0"));
    if (inverted) text = QStringLiteral("Inverted ") + text;
    // A value of exactly 100 writes nothing to the corner cell.
    if (value != 100.0f) {
        g->setRow(0);
        g->setCol(0);
        g->setTextMatrix(0, 0, QStringLiteral("Best Fit: ") + text);
        g->setCell(flexcpForeColor, 0, 0, inverted ? kRed : QColor(0, 0, 0));
        g->setCell(flexcpBackColor, 0, 0, QColor(255, 255, 255));
    }
    g->setRow(row);
    g->setCol(col);
    calcState().gFlexChangedByProgram = false;
}

void frmMain::mnuAssessRecalculateEntireModel_Click() {
    if (Prompt::MsgBox(QStringLiteral("This will recalculate the entire model. Proceed?"), Prompt::vbYesNo, QString(), promptParent()) != Prompt::vbYes)
        return;
    if (!fcnRevertCopyFirst(QStringLiteral("Before Recalulation of entire Hierarchy"), QStringLiteral("The recalculation"))) return;
    // Every node with its children and records, from one walk of the tree.
    const Engine::PlexRun run(*this, keyOf(firstNode(*this)));
    bool forAll = false;
    // The question is put only to a facilitator, and only when there is more than the first
    // participant. Otherwise just the participant shown is recalculated.
    if (mFacilitator && mNextPersonID > 1)
        forAll = Prompt::MsgBox(QStringLiteral("Recalculate for all players?"), Prompt::vbYesNo, QString(), promptParent()) ==
                 Prompt::vbYes;
    const QString person = Tabs::toolText(*this, "ID_cmbPerson");
    // The participant shown is recalculated from one index of its judgments.
    // The recalculation for every participant reads other participants'
    // judgments in between, so it looks them up afresh for every cluster.
    // The status bar follows the walk a few times a second: a cluster takes
    // microseconds, a repaint of the status bar far longer.
    QElapsedTimer sinceStatus;
    auto status = [&](int i) {
        // The timer is invalid until its first start, so the first cluster is always announced;
        // after that a text appears at most every 100 ms.
        if (sinceStatus.isValid() && sinceStatus.elapsed() < kStatusInterval) return;
        QString path = fullPath(treeNode(*this, run.key(i)));
        // Long paths keep their end, which names the node itself: a path of 60 characters becomes
        // three dots and its last 47, 50 in all.
        if (path.size() > 50) path = QStringLiteral("...") + path.right(47);
        setStatusBarCaption(QStringLiteral("Calculating: ") + path + QStringLiteral(" for ") + person);
        pumpEvents(*this);
        sinceStatus.start();
    };
    // A recalculation that comes to the priorities the model holds changes
    // nothing to save.
    bool changed = true;
    // The walk over all participants gives no sign of whether anything changed, so changed keeps
    // its initial true and the model is marked as unsaved. Only recalculatePlex reports a real
    // answer.
    if (forAll) {
        for (int i = 0; i < run.size(); ++i) {
            status(i);
            if (!Engine::calculatedFromJudgments(*this, run.key(i))) continue;
            const TreeNode node = treeNode(*this, run.key(i));
            CalculateWRT(node);
            CalculateWRTForAllPlayers(node, true);
        }
    } else {
        changed = Engine::recalculatePlex(*this, run, status, kStatusInterval);
    }
    setStatusBarCaption(QString());
    mNeedsRecalculation = false;
    // The tree, the panes and the grid show the records: when none changed,
    // what they show is still what the records hold.
    if (changed) {
        mNotSaved = true;
        refreshTree(*this);
        // The totals follow the new priorities: on screen now, else when the grid's tab is entered.
        DataGridRefresh::refillIfShown(*this);
    }
    if (isActiveWindow() && Tabs::currentTab(*this) == 0 && mtv && mtv->isVisible()) mtv->setFocus();
}

void frmMain::subAssessmentErase(const TreeNode &wrtNode, bool EraseJudgmentsAsWellAsPriorities,
                                 bool &PromptToEraseForIndiv, bool &eraseForAll) {
    // Both flags are references: the question is put once, and a caller erasing several clusters
    // passes the answer on to the next call. It appears only for participant 0 or 1, and No is the
    // default button.
    if ((int(mPID) == 0 || int(mPID) == 1) && PromptToEraseForIndiv && mNextPersonID != 1) {
        if (Prompt::MsgBox(QStringLiteral("Erase for all Active Participants as well?"),
                           Prompt::vbYesNo | Prompt::vbDefaultButton2, QStringLiteral("For All Active Participants?"), promptParent()) == Prompt::vbYes)
            eraseForAll = true;
        PromptToEraseForIndiv = false;
    }
    const int n = setClusterNIDs(wrtNode);
    const QString WRT = keyOf(wrtNode);
    // Database writes are skipped when mAdoCn is not set; the records in memory are changed either
    // way.
    auto exec = [&](const auto &write) {
        if (mAdoCn) Guards::Quietly("subAssessmentErase", [&] { write(); });
    };

    // The participants whose stored rows are reset with the current one's:
    // the active participants, and the combined participant, whose judgments
    // go with theirs and whose results must not outlive them.
    const QList<int> people = eraseForAll ? participantsToCombine(*this) : QList<int>{};
    QList<int> resetPeople = people;
    if (eraseForAll && !resetPeople.contains(1)) resetPeople << 1;

    if (EraseJudgmentsAsWellAsPriorities) {
        // Visits each pair once, i below j, so 4 elements give 6 pairs. Judgments in memory are
        // set to 0 and marked as changed rather than removed.
        for (int i = 1; i < n; ++i)
            for (int j = i + 1; j <= n; ++j) {
                QString n1 = ClusterNIDs[i], n2 = ClusterNIDs[j];
                double dummy = 0.0;
                // Judgments are stored under one fixed order of the two keys, so the pair must be
                // ordered before the lookup. The value is of no interest here, hence the dummy.
                orderPair(n1, n2, dummy);
                if (Judgment *r = mcJudgments.Find(WRT + n1 + n2)) {
                    r->j = 0.0;
                    r->Changed = true;
                }
                if (eraseForAll) {
                    for (int p : people) exec([&] { AssessmentWrites::eraseJudgment(*this, p, WRT, n1, n2); });
                    exec([&] { AssessmentWrites::eraseJudgment(*this, 1, WRT, n1, n2); });
                }
            }
    }
    for (int i = 1; i <= n; ++i) {
        if (NodeInfo *r = mcNodeinfo.Find(ClusterNIDs[i])) {
            r->Lpriority = 0.0;
            r->Changed = true;
            r->Dormant = false;
        }
        if (eraseForAll)
            for (int p : resetPeople) {
                exec([&] { AssessmentWrites::resetElement(*this, p, ClusterNIDs[i]); });
            }
    }
    NodeInfo *self = mcNodeinfo.Find(WRT);
    if (self) self->Assessed = false;
    showPriorityFillsOff();
    if (self) {
        self->EigenValue = 0.0;
        self->numMissing = 0;
    }
    // The cluster's own row is reset for the current participant even when the erase is not for
    // all; the element rows above are reset in the database only when it is.
    const QList<int> nodeRows = eraseForAll ? resetPeople : QList<int>{int(mPID)};
    for (int p : nodeRows) {
        exec([&] { AssessmentWrites::resetCluster(*this, p, WRT); });
    }
    if (!wrtNode.isNull() && childCount(wrtNode) == 0) {
        // Only a node without children has alternative records. A missing one is added, marked as
        // changed, so that afterwards each alternative of the cluster has a record.
        for (int i = 1; i <= n; ++i) {
            const QString aid = ClusterNIDs[i];
            AltPrty *a = mcAltsPrty.Find(aid + WRT);
            if (a) {
                a->Lpriority = 0.0;
                a->Changed = true;
                a->Dormant = false;
            } else {
                AltPrty r;
                r.AID = aid;
                r.WRT = WRT;
                r.Changed = true;
                mcAltsPrty.Add(r, aid + WRT);
            }
            subSetgcAltsValue(aid, WRT, 0.0f);
            if (eraseForAll)
                for (int p : resetPeople) {
                    exec([&] { AssessmentWrites::resetAltPriority(*this, p, aid, WRT); });
                }
        }
    }
    NodeInfo &r = mcNodeinfo.Item(WRT);
    r.Assessed = false;
    stampNode(*this, r);
    // The tree and the data grid still show the erased priorities; these flags mark both as out of
    // date.
    mTVchanged = true;
    mFlxDataUpToDate = false;
}

void frmMain::mnuInconsistencyLocate_Click(int k) {
    // The search works on the judgments the grid holds. A grid of another
    // cluster, or none, would give nothing or a cell of the wrong cluster; and
    // from another view (the model view, say) the cell found would not be
    // seen. Then the current node's judgments are shown first.
    const int tab = Tabs::currentTab(*this);
    const QString current = keyOf(selectedNode(*this));
    // Three rows are the least that hold a comparison: the heading row and two elements.
    const bool holdsCurrent = !current.isEmpty() && mNodeInFlex.compare(current, Qt::CaseInsensitive) == 0 &&
                              judgmentFlex()->Rows() >= 3;
    // Tabs 1 to 3 count as views in which the found cell can be seen; a hidden window has no such
    // demand.
    const bool unseen = isVisible() && (tab < 1 || tab > 3);
    if (!holdsCurrent || unseen) {
        if (current.isEmpty()) return;
        subAssessmentPairwise();
        const int shown = Tabs::currentTab(*this);
        // Setting up the pairwise view can be aborted or end in another tab, so the conditions are
        // tested again before searching.
        if (mAbort != 0 || shown < 1 || shown > 3 || judgmentFlex()->Rows() < 3) return;
    }
    const int s = clusterSize(*this, selectedNode(*this));
    SingleMatrix A = Functions::NewMatrix(s);
    SingleVector w = Functions::NewVector(s);
    int n = s;
    float incon = 0.0f;
    int missing = 0;
    // Switch 3 checks the judgments without recording or storing anything. An n of 0 skips the
    // search, and row and column stay 0, meaning nothing was found.
    CalculateWhatsInFlex(n, A, w, incon, missing, 3);
    int row = 0, col = 0;
    if (n != 0) ConsistencyLocateInFlex(n, A, k, row, col);
    mLastRow = row;
    mLastCol = col;
    if (row > 0 && col > 0) {
        FlexGrid *g = judgmentFlex();
        g->setRow(row);
        g->setCol(col);
    }
}

void frmMain::ConsistencyLocateInFlex(int &n, SingleMatrix &A, int inconth, int &Row, int &col) {
    A = Functions::NewMatrix(n);
    int numJudgments = 0, m = 0;
    FlexToSpansMatrix(A, numJudgments, m);
    // The reciprocals are filled into a copy, because the search has to work on A with just the
    // judgments read from the grid.
    SingleMatrix check = A;
    Functions::subFillReciprocals(m, check);
    if (!Functions::fcnJudgmentsSpanAllElements(check, m))
        Prompt::MsgBox(kNoSpan, Prompt::vbOKOnly, QString::fromLatin1(Prompt::ProductName), this);
    ConsistencyLocate(m, A, inconth, Row, col);
    // Undoes the packing of the matrix: with element 2 dormant, matrix position 2 is grid position
    // 3. Position 0, for nothing found, stays 0.
    auto whole = [&](int pos) {
        if (pos == 0) return 0;
        int count = 0;
        for (int i = 1; i < int(ClusterDormantFlags.size()); ++i)
            if (!ClusterDormantFlags[i] && ++count == pos) return i;
        return 0;
    };
    Row = whole(Row);
    col = whole(col);
}

// Works from the judgments of the participant PID instead of those in the grid, and returns the
// judgment at rank Index. When nothing is found, the result carries only the node and participant,
// without element keys.
Judgment ModelContext::QvcInconsistencyLocate(int PID, int Index) {
    TreeNode cur = selectedNode(*this);
    int s = clusterSize(*this, cur);
    SingleMatrix A = Functions::NewMatrix(s);
    setClusterNIDs(cur);
    readJudgmentsForClusterForActiveParticipant(cur, PID, A);
    int row = 0, col = 0;
    if (s != 0) ConsistencyLocate(s, A, Index, row, col);
    Judgment result;
    result.WRT = keyOf(cur);
    result.PID = QString::number(PID);
    if (row > 0 && col > 0 && row < int(ClusterNIDs.size()) && col < int(ClusterNIDs.size())) {
        QString n1 = ClusterNIDs[row], n2 = ClusterNIDs[col];
        double j = A[row][col];
        // The keys are put in the stored order together with the value, so that j belongs to N1
        // against N2 as returned.
        orderPair(n1, n2, j);
        result.N1 = n1;
        result.N2 = n2;
        result.j = j;
    }
    return result;
}

// Lists each child widget with its index and name; True marks the labels.
void frmMain::debug1() {
    const QList<QWidget *> controls = findChildren<QWidget *>();
    for (int i = 0; i < controls.size(); ++i)
        qInfo().noquote() << i << controls[i]->objectName() << (qobject_cast<QLabel *>(controls[i]) ? "True" : "False");
}
