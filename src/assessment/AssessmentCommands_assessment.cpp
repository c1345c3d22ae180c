// Priorities from the judgment grid, the calculate and best-fit commands, the
// recalculation of the whole model, erasing a cluster's judgments and results,
// and locating the most inconsistent judgments.
#include "hierarchy/TreeViews.h"
#include "engine/ClusterInput.h"
#include "datagrid/DataGridRefresh.h"
#include "hierarchy/TreeSupport.h"
#include "common/Guards.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "assessment/PairwiseView.h"
#include "engine/EngineSupport.h"
#include "engine/Functions.h"
#include "engine/JudgmentIndex.h"
#include "engine/JudgmentWrite.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelFields.h"
#include "model/ops/AssessmentEdits.h"
#include "model/ops/AssessmentWrites.h"
#include "model/ops/GroupEdits.h"
#include "model/ops/HierarchyEdits.h"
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
#include "hierarchy/ModelNodes.h"

using namespace Engine;
using namespace TreeSupport;
using Functions::SingleMatrix;
using Functions::SingleVector;

namespace {

constexpr qint64 kStatusInterval = 100;   // ms between the recalculation's status texts

const QColor kRed(255, 0, 0);
const QString kNoSpan = QStringLiteral("judgments do not span all elements");

bool isIdeal(const QString &aid) { return aid.compare(QStringLiteral("A0"), Qt::CaseInsensitive) == 0; }

QString formulaType(const ModelContext &m, const QString &WRT) {
    const llCritFormula *f = m.mcLLcritFormulas.Find(WRT);
    return f ? f->FType.trimmed() : QString();
}

// The element count of the cluster the grid shows or would show for a node.
int clusterSize(const ModelContext &m, const TreeNode &node, bool intensities) {
    if (intensities) return m.mcClusterLLcritIntensities.Count();
    if (node.isNull()) return 0;
    if (childCount(node) > 0) return childCount(node);
    return m.mcAltsActive.Count();
}

// Lets pending window events run, with the window's pump guard set.
void pumpEvents(ModelContext &m) { Guards::DoEvents(m.mCallFromDoEvents); }

} // namespace

void AssessmentCommands::CalculateWhatsInFlex(int &n, SingleMatrix &M, SingleVector &w, float &Inconx, int &numMissing,
                                   int RecordSwitch) {
    FlexGrid *g = this->w.judgmentFlex();
    // The grid's own cluster, also when another node's cluster was laid out since it was built.
    const QString built = builtWRT();
    const GridCluster &cluster = mGridCluster;
    mCalculating = true;
    const auto done = qScopeGuard([&] {
        mCalculating = false;
        g->setVisible(true);
    });

    const bool structural = this->w.toolState("ID_Structuraladjust") == 1;
    bool recordedNow = false;
    if (RecordSwitch == 1) {
        const bool savedIE = m.mIE;
        m.mIE = true;
        int answer = Prompt::vbYes;
        if (this->w.isVisible() && !m.mPromptAssumeOK)
            answer = Prompt::MsgBox(QStringLiteral("Record judgments?"), Prompt::vbYesNo,
                                    QString::fromLatin1(Prompt::ProductName), this->w.widget());
        m.mIE = savedIE;
        if (answer != Prompt::vbYes) return;
        m.mCalcNeeded = true;
        recordedNow = true;
    }
    // Judgments changed since their cluster was calculated are calculated as
    // they are recorded: the record clears the mark, and the priorities
    // stored would otherwise be read back beside the new judgments.
    if (RecordSwitch != 3 && this->m.mJdgInClusterChanged) this->m.mCalcNeeded = true;
    if (RecordSwitch != 3) subRecordJudgmentsInFlex();

    M = Functions::NewMatrix(n);
    w = Functions::NewVector(n);
    // Not painted while it is read; hiding it instead would move the keyboard
    // focus out of the grid, and the next typed judgment would go nowhere.
    const bool painting = g->updatesEnabled();
    g->setUpdatesEnabled(false);
    g->setCols(n + 1);
    auto takesPart = [&](int i) { return cluster.takesPart(i); };
    // Each element's place among those taking part (0: none).
    int m = 0;
    std::vector<int> place(size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i)
        if (takesPart(i)) place[size_t(i)] = ++m;
    this->w.pairwiseView()->eachJudgment(g, n, [&](int i, int k, const JudgmentMatrix &one) {
        if (place[size_t(i)] == 0 || place[size_t(k)] == 0) return;
        if (const float x = one.ratioSingle(0, 1); x != 0.0f) M[place[size_t(i)]][place[size_t(k)]] = x;
    });
    g->setUpdatesEnabled(painting);

    TreeNode sel = selectedNode(this->m);
    const QString selKey = keyOf(sel);
    const QString WRT = built.isEmpty() ? this->m.mNodeInFlex : built;

    if (Functions::fcnJudgmentsSpanAllElements(M, m)) {
        float lambda = 0.0f;
        auto compute = [&] {
            Functions::subCalcPrioritiesAndLambda(m, M, w, lambda, numMissing);
            this->m.mCalcNeeded = false;
        };
        // A cluster whose record holds no eigenvalue (never calculated, or
        // priorities from a formula) has no stored inconsistency to read:
        // it is calculated where it is recorded, and shown without one where
        // it is only shown.
        const NodeInfo *stored = this->m.mcNodeinfo.Find(selKey);
        const bool storedCalculation = stored && stored->EigenValue > 0.0;
        if (this->m.mCalcNeeded) {
            if (RecordSwitch == 2 || !calcState().gDeferCalculate || recordedNow) {
                compute();
            } else if (!this->w.mDraggingBars()) {
                for (int r = 1; r < g->Rows(); ++r) g->setCell(flexcpFloodPercent, r, 0, 0.0);
            }
        } else if (!this->m.mJdgInClusterChanged && (storedCalculation || RecordSwitch == 3)) {
            // The stored results are current: read them back.
            if (storedCalculation) {
                numMissing = stored->numMissing;
                lambda = float(stored->EigenValue);
            }
            int k = 0;
            const bool children = childCount(sel) > 0;
            for (int i = 1; i <= n; ++i) {
                if (!takesPart(i)) continue;
                ++k;
                if (children) {
                    if (const NodeInfo *r = this->m.mcNodeinfo.Find(cluster.keys[i])) w[k] = float(r->Lpriority);
                } else if (const AltPrty *a = this->m.mcAltsPrty.Find(cluster.keys[i] + selKey)) {
                    w[k] = float(a->Lpriority);
                }
            }
        } else {
            // The judgments changed since their results were stored (or none
            // were), with no calculation marked pending: they are calculated
            // now rather than leaving the cluster with zero priorities.
            compute();
        }
        Inconx = Functions::fcnConsistencyRatio(m, lambda, numMissing);

        if (m < n) {
            const SingleVector compact = w;
            int k = 0;
            for (int i = 1; i <= n; ++i) w[i] = takesPart(i) ? compact[++k] : 0.0f;
        }
        if (structural) {
            std::vector<int> weight(n + 1, 1);
            double s = 0.0;
            for (int i = 1; i <= n; ++i) {
                TreeNode t = treeNode(this->m, cluster.keys[i]);
                if (t.isNull()) continue;
                if (childCount(t) > 0) weight[i] = childCount(t);
                if (takesPart(i)) s += weight[i] * double(w[i]);
            }
            if (s != 0.0)
                for (int i = 1; i <= n; ++i)
                    if (!treeNode(this->m, cluster.keys[i]).isNull()) w[i] = float(weight[i] * double(w[i]) / s);
        }
        if (RecordSwitch == 3) return;

        TreeNode flexNode = treeNode(this->m, WRT);
        if (comparingIntensities()) {
            float x = 0.0f;
            for (int i = 1; i <= n; ++i)
                if (takesPart(i) && w[i] > x) x = w[i];
            if (x > 0.0f)
                for (int i = 1; i <= n; ++i) w[i] = w[i] / x;
            for (int i = 1; i <= n; ++i) {
                const bool dormant = !takesPart(i);
                const float p = dormant ? 0.0f : w[i];
                AssessmentEdits::setIntensityPriority(this->m, selKey, cluster.keys[i], p, dormant);
            }
            return;
        }
        if (WRT.isEmpty()) {
            if (this->m.mcNodeDefs.Exists(selKey)) AssessmentEdits::setStructuralAdjust(this->m, selKey, structural);
            HierarchyEdits::markClusterAssessedInMode(this->m, selKey, mode());
            return;
        }
        if (childCount(flexNode) > 0) {
            for (int i = 1; i <= n; ++i) {
                const bool dormant = !takesPart(i);
                AssessmentEdits::setClusterElementPriority(this->m, cluster.keys[i], dormant ? 0.0f : w[i], dormant);
            }
            AssessmentEdits::setClusterResults(this->m, WRT, lambda, numMissing);
        } else {
            for (int i = 1; i <= n; ++i)
                if (!takesPart(i)) w[i] = 0.0f;
            for (int g0 = 1; g0 <= n; ++g0) {
                if (!isIdeal(cluster.keys[g0])) continue;
                float x = 0.0f;
                for (int c = 1; c <= n; ++c)
                    if (w[c] > x) x = w[c];
                w[g0] = x;
                for (int c = 1; c <= n; ++c) w[c] = w[c] / (1.0f + x);
                break;
            }
            const bool linking = this->m.mcAltsActiveSavedWhileLinkingAlts.Count() > 0;
            for (int i = 1; i <= n; ++i) {
                if (!linking)
                    AssessmentEdits::setClusterAlternativePriority(this->m, cluster.keys[i], WRT, w[i], !takesPart(i));
                this->m.subSetgcAltsValue(cluster.keys[i], WRT, w[i]);
            }
            if (formulaType(this->m, WRT) == QLatin1String("9") || mShown.alternativeClusters)
                this->m.subNormalizegcAltsValues(n, cluster.keys, WRT, mCalculating);
            if (linking && !mShown.alternativeClusters) {
                for (int i = 1; i <= n; ++i) this->m.subSetgcAltsValue(cluster.keys[i], WRT, 0.0f);
                subAssessmentPairwise();
                const QString crlf = QStringLiteral("\r\n");
                Prompt::MsgBox(QStringLiteral("The current set of active alternatives need to be linked to other global "
                                              "alternatives that have previously been prioritized.") +
                                   crlf + crlf +
                                   QStringLiteral("To do this, you need to make judgment(s) that link one or more "
                                                  "elements in the current set of active alternatives to one or more "
                                                  "global alternatives that have been previously prioritized.") +
                                   crlf + crlf + QStringLiteral("You can do this next."),
                               Prompt::vbOKOnly, QString(), this->w.widget());
                return;
            }
            AssessmentEdits::setClusterResults(this->m, WRT, lambda, numMissing);
        }
        AssessmentEdits::setStructuralAdjust(this->m, WRT, structural);
        HierarchyEdits::markClusterAssessedInMode(this->m, WRT, mode());
        return;
    }

    // The judgments do not link every active element.
    if (RecordSwitch != 3 && !sel.isNull()) {
        bool prompt = false, forAll = false;
        // The flags the erase found are put back on the records it reset.
        Engine::LaidOutCluster erased = subAssessmentErase(sel, false, prompt, forAll);
        if (this->m.mNodeInFlex.isEmpty()) {
            this->m.mNodeInFlex = selKey;
            erased = Engine::laidOutAsShown(this->m, Nodes::clusterOf(sel), mShown);
            n = erased.size();
        }
        TreeNode flexNode = treeNode(this->m, this->m.mNodeInFlex);
        const bool children = childCount(flexNode) > 0;
        for (int i = 1; i <= n && i < int(erased.keys.size()); ++i) {
            const bool dormant = erased.isDormant(i);
            if (children) {
                AssessmentEdits::setElementDormant(this->m, erased.keys[i], dormant);
            } else {
                AssessmentEdits::setAlternativeDormant(this->m, erased.keys[i], this->m.mNodeInFlex, dormant);
            }
        }
    }
    n = 0;
}

void AssessmentCommands::mnuAssessmentCalculate_Click(bool noPrompt, bool dontShowPriorities) {
    if (w.currentTab() == 8) return;
    TreeNode cur = selectedNode(m);
    if (cur.isNull()) return;
    const QString curKey = keyOf(cur);

    bool turnedPairwise = false;
    const QString before = formulaType(m, curKey);
    if (!before.isEmpty() && before != QLatin1String("9") && before != QLatin1String("8")) {
        checkAndDoFormulaRemoval();
        const QString after = formulaType(m, curKey);
        selectNode(m, treeNode(m, curKey));
        turnedPairwise = after == QLatin1String("9") && after != before;
    }

    auto combinedStep = [&] {
        if (turnedPairwise && m.mNextPersonID > 1) {
            // The save writes an unsaved model only: the formula turned
            // pairwise is saved before the participants' judgments are
            // combined, and the combination after it.
            m.subSaveIntoWorkingCopy(true);
            const float savedPID = m.mPID;
            m.mPID = 1;
            m.loadIndivInfo(1);
            GroupEdits::combineClusterJudgments(m, Engine::clusterKeys(m, curKey), mShown, nullptr);
            m.subSaveIntoWorkingCopy();
            m.mPID = savedPID;
            m.loadIndivInfo(savedPID);
        }
        mMissingBefore = 0;
    };

    // The cluster the priorities are read and shown by: the grid's own, or
    // the current node's where the grid stands for another node.
    Engine::LaidOutCluster current;
    const Engine::LaidOutCluster *shown = &mGridCluster;
    if (m.mNodeInFlex.isEmpty()) {
        m.mAbort = 0;
        subSetupJudgmentFlex(cur);
        if (m.mAbort) return combinedStep();
    } else if (TreeNode inFlex = treeNode(m, m.mNodeInFlex); inFlex.isNull() || inFlex.Text() != cur.Text()) {
        m.mNodeInFlex = curKey;
        current = Engine::laidOutAsShown(m, Nodes::clusterOf(cur), mShown);
        shown = &current;
    }
    const bool linking = m.mcAltsActiveSavedWhileLinkingAlts.Count() > 0;
    int n = (linking || comparingIntensities()) ? shown->size() : clusterSize(m, cur, comparingIntensities());
    SingleMatrix M = Functions::NewMatrix(n);
    SingleVector w = Functions::NewVector(n);
    float incon = 0.0f;
    int missing = 0;
    // The grid's calculation reads the grid's own cluster while the grid shows it.
    auto calculateGrid = [&] {
        if (!builtWRT().isEmpty()) shown = &mGridCluster;
        CalculateWhatsInFlex(n, M, w, incon, missing, 2);
    };

    if (linking) {
        m.mCalcNeeded = true;
        calculateGrid();
        if (n != 0) {
            m.mNodeInFlex.clear();
            mnuAssessmentCalculate_Click(false, false);
        }
        return combinedStep();
    }
    if (m.mJdgInClusterChanged || comparingIntensities()) {
        m.mCalcNeeded = true;
        calculateGrid();
    } else {
        const NodeInfo *self = m.mcNodeinfo.Find(curKey);
        if (!self || !self->Assessed) {
            n = 0;
        } else {
            missing = self->numMissing;
            int notCounted = 0;
            const bool children = childCount(cur) > 0;
            for (int i = 1; i <= n; ++i) {
                const QString key = shown->key(i);
                if (children) {
                    const NodeInfo *r = m.mcNodeinfo.Find(key);
                    if (r) w[i] = float(r->Lpriority);
                    if (!r || r->Dormant) ++notCounted;
                } else {
                    const AltPrty *a = m.mcAltsPrty.Find(key + curKey);
                    if (a) w[i] = float(a->Lpriority);
                    if (!a || a->Dormant) ++notCounted;
                }
            }
            incon = Functions::fcnConsistencyRatio(n - notCounted, float(self->EigenValue), self->numMissing);
        }
    }

    m.mTVchanged = true;
    KeyedCollection<QVariant> priorities;
    if (n != 0) {
        mCalculating = true;
        QVariantList shownPriorities;
        for (int i = 1; i <= n; ++i) {
            priorities.Add(QVariant(w[i]));
            shownPriorities << QVariant(w[i]);
        }
        const std::vector<QString> keys = shown->keys;
        mGridCluster.priorities = std::move(priorities);
        if (!dontShowPriorities)
            this->w.ShowPriorities(n, shownPriorities, incon, missing, keys);
        mCalculating = false;
        m.mNodeInFlex.clear();
        if (this->w.isVisible())
            if (this->w.flxPriorities()) this->w.flxPriorities()->setFocus();
    } else if (noPrompt) {
        priorities.Add(QVariant(QStringLiteral("ERR: ") + kNoSpan));
        mGridCluster.priorities = std::move(priorities);
    } else {
        mGridCluster.priorities = std::move(priorities);
        if (!calcState().gPrintingModelReport) Prompt::MsgBox(kNoSpan, Prompt::vbOKOnly, QString(), this->w.widget());
        this->w.setCurrentTab(this->w.mEnteredTabFrom());
    }
    combinedStep();
}

KeyedCollection<QVariant> AssessmentCommands::QvcAssessmentCalculate(bool dontShowPriorities) {
    mnuAssessmentCalculate_Click(true, dontShowPriorities);
    return mGridCluster.priorities;
}

void AssessmentCommands::mnuBestFit_Click() {
    const int n = clusterSize(m, selectedNode(m), comparingIntensities());
    FlexGrid *g = w.judgmentFlex();
    const int row = g->Row(), col = g->Col();
    SingleMatrix A = Functions::NewMatrix(n);
    int numJudgments = 0, m = 0;
    FlexToSpansMatrix(A, numJudgments, m);
    auto compact = [&](int pos) {
        int dormant = 0;
        for (int i = 1; i < pos && i < int(mGridCluster.dormant.size()); ++i)
            if (mGridCluster.dormant[i]) ++dormant;
        return pos - dormant;
    };
    const int r = compact(row), c = compact(col);
    if (r < 1 || c <= r || c > m) return;   // only a judgment cell above the diagonal has a best fit
    float value = 0.0f;
    bool inverted = false;
    if (const QString noFit = Functions::subBestFitJudgment(m, A, r, c, value, inverted); !noFit.isEmpty())
        Prompt::MsgBox(noFit, Prompt::vbOKOnly, QString::fromLatin1(Prompt::ProductName));
    calcState().gFlexChangedByProgram = true;
    QString text = Conv::Format(value, QStringLiteral("##.0"));
    if (inverted) text = QStringLiteral("Inverted ") + text;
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

void AssessmentCommands::mnuAssessRecalculateEntireModel_Click() {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    if (Prompt::MsgBox(QStringLiteral("This will recalculate the entire model. Proceed?"), Prompt::vbYesNo, QString(), w.widget()) != Prompt::vbYes)
        return;
    if (!w.fcnRevertCopyFirst(QStringLiteral("Before Recalulation of entire Hierarchy"), QStringLiteral("The recalculation"))) return;
    // Every node with its children and records, from one walk of the tree.
    const Engine::PlexRun run(m, keyOf(firstNode(m)), mShown);
    bool forAll = false;
    if (m.mFacilitator && m.mNextPersonID > 1)
        forAll = Prompt::MsgBox(QStringLiteral("Recalculate for all players?"), Prompt::vbYesNo, QString(), w.widget()) ==
                 Prompt::vbYes;
    const QString person = w.toolText("ID_cmbPerson");
    // The participant shown is recalculated from one index of its judgments.
    // The recalculation for every participant reads other participants'
    // judgments in between, so it looks them up afresh for every cluster.
    // The status bar follows the walk a few times a second: a cluster takes
    // microseconds, a repaint of the status bar far longer. The first text
    // comes once the walk has run that long: a walk done sooner has nothing
    // to show the user while it runs.
    QElapsedTimer sinceStatus;
    sinceStatus.start();
    auto status = [&](int i) {
        if (sinceStatus.elapsed() < kStatusInterval) return;
        QString path = fullPath(treeNode(m, run.key(i)));
        if (path.size() > 50) path = QStringLiteral("...") + path.right(47);
        w.setStatusBarCaption(QStringLiteral("Calculating: ") + path + QStringLiteral(" for ") + person);
        pumpEvents(m);
        sinceStatus.start();
    };
    // A recalculation that comes to the priorities the model holds changes
    // nothing to save.
    // The tree, the panes and the grid show the records and follow the one
    // change of the whole recalculation (none when no record changed).
    {
        AssessmentEdits::Recalculation recalculation(m);
        if (forAll) {
            for (int i = 0; i < run.size(); ++i) {
                status(i);
                if (!Engine::calculatedFromJudgments(m, run.key(i))) continue;
                const TreeNode node = treeNode(m, run.key(i));
                Nodes::CalculateWRT(m, node, mShown);
                w.CalculateWRTForAllPlayers(node, true);
            }
        } else {
            recalculation.plex(run, status, kStatusInterval);
        }
    }
    w.setStatusBarCaption(QString());
    m.mNeedsRecalculation = false;
    if (w.isActiveWindow() && w.currentTab() == 0 && TreeViews::mtv(m) && TreeViews::mtv(m)->isVisible()) TreeViews::mtv(m)->setFocus();
}

Engine::LaidOutCluster AssessmentCommands::subAssessmentErase(const TreeNode &wrtNode, bool EraseJudgmentsAsWellAsPriorities,
                                 bool &PromptToEraseForIndiv, bool &eraseForAll) {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    if ((int(m.mPID) == 0 || int(m.mPID) == 1) && PromptToEraseForIndiv && m.mNextPersonID != 1) {
        if (Prompt::MsgBox(QStringLiteral("Erase for all Active Participants as well?"),
                           Prompt::vbYesNo | Prompt::vbDefaultButton2, QStringLiteral("For All Active Participants?"), w.widget()) == Prompt::vbYes)
            eraseForAll = true;
        PromptToEraseForIndiv = false;
    }
    const Engine::LaidOutCluster laid = Engine::laidOutAsShown(m, Nodes::clusterOf(wrtNode), mShown);
    const int n = laid.size();
    const QString WRT = keyOf(wrtNode);
    auto exec = [&](const auto &write) {
        if (m.mAdoCn) Guards::Quietly("subAssessmentErase", [&] { write(); });
    };

    // The participants whose stored rows are reset with the current one's:
    // the active participants, and the combined participant, whose judgments
    // go with theirs and whose results must not outlive them.
    const QList<int> people = eraseForAll ? participantsToCombine(m) : QList<int>{};
    QList<int> resetPeople = people;
    if (eraseForAll && !resetPeople.contains(1)) resetPeople << 1;

    if (EraseJudgmentsAsWellAsPriorities) {
        // The shown participant's judgment is emptied for the save to write;
        // where the erase takes his row out of the file itself, the record
        // goes too. An emptied record would be written back as a row of a
        // missing judgment (a save then removes such rows as obsolete, a
        // recovery copy would keep it).
        const int shown = int(m.mPID);
        Engine::JudgmentWrite emptied;
        emptied.missing = eraseForAll && (shown == 1 || people.contains(shown)) ? Engine::JudgmentWrite::Missing::Removes
                                                                                 : Engine::JudgmentWrite::Missing::NotAdded;
        std::vector<AssessmentEdits::PairJudgment> pairs;
        for (int i = 1; i < n; ++i)
            for (int j = i + 1; j <= n; ++j) {
                QString n1 = laid.keys[i], n2 = laid.keys[j];
                double dummy = 0.0;
                orderPair(n1, n2, dummy);
                pairs.push_back({n1, n2, 0.0});
            }
        // Marked for the save and noted once for the cluster's erase.
        AssessmentEdits::writeJudgments(m, WRT, pairs, emptied);
        if (eraseForAll)
            for (const AssessmentEdits::PairJudgment &pair : pairs) {
                for (int p : people) exec([&] { AssessmentWrites::eraseJudgment(m, p, WRT, pair.a, pair.b); });
                exec([&] { AssessmentWrites::eraseJudgment(m, 1, WRT, pair.a, pair.b); });
            }
    }
    for (int i = 1; i <= n; ++i) {
        AssessmentEdits::resetNodePriority(m, laid.keys[i]);
        if (eraseForAll)
            for (int p : resetPeople) {
                exec([&] { AssessmentWrites::resetElement(m, p, laid.keys[i]); });
            }
    }
    AssessmentEdits::resetClusterAssessment(m, WRT);
    w.showPriorityFillsOff();
    const QList<int> nodeRows = eraseForAll ? resetPeople : QList<int>{int(m.mPID)};
    for (int p : nodeRows) {
        exec([&] { AssessmentWrites::resetCluster(m, p, WRT); });
    }
    if (!wrtNode.isNull() && childCount(wrtNode) == 0) {
        for (int i = 1; i <= n; ++i) {
            const QString aid = laid.keys[i];
            AssessmentEdits::resetAlternativePriority(m, aid, WRT);
            m.subSetgcAltsValue(aid, WRT, 0.0f);
            if (eraseForAll)
                for (int p : resetPeople) {
                    exec([&] { AssessmentWrites::resetAltPriority(m, p, aid, WRT); });
                }
        }
    }
    AssessmentEdits::markClusterReset(m, WRT, mShown);
    m.mTVchanged = true;
    return laid;
}

void AssessmentCommands::mnuInconsistencyLocate_Click(int k) {
    // The search works on the judgments the grid holds. A grid of another
    // cluster, or none, would give nothing or a cell of the wrong cluster; and
    // from another view (the model view, say) the cell found would not be
    // seen. Then the current node's judgments are shown first.
    const int tab = w.currentTab();
    const QString current = keyOf(selectedNode(m));
    const bool holdsCurrent = !current.isEmpty() && m.mNodeInFlex.compare(current, Qt::CaseInsensitive) == 0 &&
                              w.judgmentFlex()->Rows() >= 3;
    const bool unseen = w.isVisible() && (tab < 1 || tab > 3);
    if (!holdsCurrent || unseen) {
        if (current.isEmpty()) return;
        subAssessmentPairwise();
        const int shown = w.currentTab();
        if (m.mAbort != 0 || shown < 1 || shown > 3 || w.judgmentFlex()->Rows() < 3) return;
    }
    const int s = clusterSize(m, selectedNode(m), comparingIntensities());
    SingleMatrix A = Functions::NewMatrix(s);
    SingleVector w = Functions::NewVector(s);
    int n = s;
    float incon = 0.0f;
    int missing = 0;
    CalculateWhatsInFlex(n, A, w, incon, missing, 3);
    int row = 0, col = 0;
    if (n != 0) ConsistencyLocateInFlex(n, A, k, row, col);
    m.mLastRow = row;
    m.mLastCol = col;
    if (row > 0 && col > 0) {
        FlexGrid *g = this->w.judgmentFlex();
        g->setRow(row);
        g->setCol(col);
    }
}

void AssessmentCommands::ConsistencyLocateInFlex(int &n, SingleMatrix &A, int inconth, int &Row, int &col) {
    A = Functions::NewMatrix(n);
    int numJudgments = 0, m = 0;
    FlexToSpansMatrix(A, numJudgments, m);
    SingleMatrix check = A;
    Functions::subFillReciprocals(m, check);
    if (!Functions::fcnJudgmentsSpanAllElements(check, m))
        Prompt::MsgBox(kNoSpan, Prompt::vbOKOnly, QString::fromLatin1(Prompt::ProductName), w.widget());
    this->m.ConsistencyLocate(m, A, inconth, Row, col);
    auto whole = [&](int pos) {
        if (pos == 0) return 0;
        int count = 0;
        for (int i = 1; i < int(mGridCluster.dormant.size()); ++i)
            if (!mGridCluster.dormant[i] && ++count == pos) return i;
        return 0;
    };
    Row = whole(Row);
    col = whole(col);
}

Judgment ModelContext::QvcInconsistencyLocate(int PID, int Index, const Engine::ShownComparison &shown) {
    TreeNode cur = selectedNode(*this);
    int s = clusterSize(*this, cur, shown.intensities);
    SingleMatrix A = Functions::NewMatrix(s);
    const Engine::ClusterKeys cluster = Nodes::clusterOf(cur);
    const Engine::LaidOutCluster laid = Engine::laidOutAsShown(*this, cluster, shown);
    Engine::readParticipantJudgments(*this, cluster, laid, PID, A);
    int row = 0, col = 0;
    if (s != 0) ConsistencyLocate(s, A, Index, row, col);
    Judgment result;
    result.WRT = keyOf(cur);
    result.PID = QString::number(PID);
    if (row > 0 && col > 0 && row <= laid.size() && col <= laid.size()) {
        QString n1 = laid.keys[row], n2 = laid.keys[col];
        double j = A[row][col];
        orderPair(n1, n2, j);
        result.N1 = n1;
        result.N2 = n2;
        result.j = j;
    }
    return result;
}

void AssessmentCommands::debug1() {
    const QList<QWidget *> controls = w.widget()->findChildren<QWidget *>();
    for (int i = 0; i < controls.size(); ++i)
        qInfo().noquote() << i << controls[i]->objectName() << (qobject_cast<QLabel *>(controls[i]) ? "True" : "False");
}

Judgment ModelFields::inconsistencyLocate(ModelContext &m, int pid, int index, const Engine::ShownComparison &comparison) {
    return m.QvcInconsistencyLocate(pid, index, comparison);
}
