// The participants' commands of the group area: the guards of edits in a
// combined instance or under a frozen node, the commands that recalculate
// for every participant, and the propagation to the active participants. The
// database work is in group/Participants.cpp.
#include "hierarchy/ModelNodes.h"
#include "group/GroupCommands.h"

#include "assessment/PairwiseView.h"
#include "common/Conversions.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "engine/EngineSupport.h"
#include "engine/JudgmentIndex.h"
#include "group/GroupHost.h"
#include "group/Participants.h"
#include "hierarchy/TreeNodes.h"
#include "hierarchy/TreeSupport.h"
#include "model/ModelChanges.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/GroupEdits.h"

#include <cmath>

namespace {

// The question of an edit in a combined instance, first rule that applies.
bool allowInCombined(ModelContext &m, GroupHost &w, bool frozen, const QString &refusal, const QString &question) {
    if (frozen || (ModelFields::isCombinedChecked(m) && !ModelFields::facilitator(m))) {
        Prompt::MsgBox(refusal, Prompt::vbOKOnly, QString(), w.frmMainWidget());
        return false;
    }
    if (!ModelFields::isCombinedChecked(m)) return true;
    if (Prompt::MsgBox(question, Prompt::vbYesNo, QString(), w.frmMainWidget()) == Prompt::vbYes) {
        // No further question until the participant combo is refilled.
        ModelFields::isCombinedChecked(m) = false;
        return true;
    }
    Prompt::MsgBox(refusal, Prompt::vbOKOnly, QString(), w.frmMainWidget());
    return false;
}

} // namespace

bool GroupCommands::fcnAllowJudgmentsInCombined(bool frozen) {
    // Rating intensities are the model's, not a participant's.
    if (w.assessmentComparison().intensities) return true;
    return allowInCombined(m, w, frozen, QStringLiteral("Judgments are frozen"),
                           QStringLiteral("Normally judgments are not made in a Combined Model because they can be easily "
                                          "overwritten.  Do you want to allow judgments now?"));
}

bool GroupCommands::fcnAllowDataEntryInCombined(bool frozen) {
    return allowInCombined(m, w, frozen, QStringLiteral("Frozen"),
                           QStringLiteral("Normally data is not entered into a Combined Model because it can be easily "
                                          "overwritten.  Do you want to allow data entry for combined now?"));
}

void GroupCommands::mnuFreezeJudgments() {
    GroupEdits::toggleJudgmentsFrozen(m, ModelFields::nodeInFlex(m));
}

QString GroupCommands::fcnDataColumnObjective(int col) {
    const int k = col - ModelFields::udCol(m);
    if (k < 1) return QString();
    if (k < int(ModelFields::dataGridColNIDs(m).size()) && !ModelFields::dataGridColNIDs(m)[std::size_t(k)].isEmpty()) return ModelFields::dataGridColNIDs(m)[std::size_t(k)];
    if (k <= ModelFields::llcritWhileInFlxData(m).Count()) return ModelFields::llcritWhileInFlxData(m).Item(k);
    return QString();
}

void GroupCommands::mnuFreezeData() {
    FlexGrid *flxData = w.flxData();
    if (!flxData) return;
    const QString wrt = fcnDataColumnObjective(flxData->Col());
    if (wrt.isEmpty()) return;
    GroupEdits::toggleJudgmentsFrozen(m, wrt);
}

// ---- local priorities for every participant ----

void GroupCommands::CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation) {
    // Without a model database there are no participants' rows to bring up to date.
    if (node.isNull() || !ModelFields::connection(m) || !ModelFields::connection(m)->isOpen()) return;
    bool &defer = gProcess().gDeferCalculations;
    if (TreeSupport::childCount(node) > 15 && !defer && !mDeclinedDeferQuestion) {
        if (Prompt::MsgBox(QStringLiteral("The calculations can take a long time for large matrices.  Do you wish to set the "
                                          "Calculate option to Manual?"),
                           Prompt::vbYesNo, QString(), w.frmMainWidget()) == Prompt::vbYes) {
            defer = true;
            if (w.coverVisible()) w.pCoverOn(false, false, QString());
        } else {
            mDeclinedDeferQuestion = true;
        }
    }
    if (!forceCalculation && defer) {
        ModelFields::needsRecalculation(m) = true;
        w.setStatusBarCaption(QString());
        return;
    }
    Participants::calculateClusterForAll(m, node, [this](const QString &text) { w.setStatusBarCaption(text); });
}

namespace {
// How strongly a is preferred to b by the judgment in memory, whole (0: none).
double storedWhole(const ModelContext &m, const QString &wrt, const QString &a, const QString &b) {
    const bool inOrder = QString::compare(a, b, Qt::CaseSensitive) < 0;
    const Judgment *r = ModelFields::judgments(m).Find(inOrder ? wrt + a + b : wrt + b + a);
    if (!r || !(r->j.value() > 0.0)) return 0.0;
    return inOrder ? r->j.value() : 1.0 / r->j.value();
}
} // namespace

void GroupCommands::LoadFlexforClusterForCombined(TreeNode &forNode) {
    FlexGrid *g = w.judgmentFlex();
    const int row = g->Row(), col = g->Col();
    // The main window's grid shows the cluster under the assessment's comparison.
    const Engine::LaidOutCluster laid = Engine::laidOutAsShown(m, Nodes::clusterOf(forNode), w.assessmentComparison());
    const int n = laid.size();
    if (n < 2) {
        ModelFields::abortFlag(m) = -1;
        Prompt::MsgBox(QStringLiteral("There must be two or more objectives or alternatives below current node to compare"),
                       Prompt::vbOKOnly, QString(), w.frmMainWidget());
        forNode = TreeNode();
        return;
    }
    const QString wrt = forNode.Key();
    FlagGuard<bool> program(gProcess().gSuppressEnterCell, true);
    g->setRedraw(false);
    g->setRows(n + 1);
    g->setCols(n + 1);
    for (int i = 1; i <= n; ++i)
        for (int k = i + 1; k <= n; ++k) {
            const double v = storedWhole(m, wrt, laid.key(i), laid.key(k));
            g->setRow(i);
            g->setCol(k);
            // The text shows the judgment rounded; the cell holds it whole,
            // so that recording the grid keeps the combined judgment as stored.
            if (v >= 1) {
                w.pairwiseView()->setCurrentReciprocal(g, false);
                g->setText(Conv::Format(v, QStringLiteral("#.0####")));
                w.pairwiseView()->holdWhole(g, i, k, v);
            } else if (v > 0) {
                w.pairwiseView()->setCurrentReciprocal(g, true);
                g->setText(Conv::Format(1.0 / v, QStringLiteral("#.0####")));
                w.pairwiseView()->holdWhole(g, i, k, 1.0 / v);
            } else {
                g->setText(QString());
            }
        }
    // A grid that had no cursor (no cells before) keeps none.
    if (row >= 0 && row < g->Rows()) g->setRow(row);
    if (col >= 0 && col < g->Cols()) g->setCol(col);
    g->setRedraw(true);
}

// ---- propagation to active participants ----

void GroupCommands::subPropogateDormant(int &elementInCluster) {
    // Without a model file there are no participants' rows to copy the flag to.
    if (!ModelFields::connection(m)) return;
    // The cluster the grid was built for, not the tree's selection.
    const TreeNode node = ModelFields::nodeInFlex(m).isEmpty() ? TreeSupport::selectedNode(m) : TreeSupport::treeNode(m, ModelFields::nodeInFlex(m));
    Participants::propagateDormant(m, node, w.gridCluster(), elementInCluster);
}

void GroupCommands::subPropogateCellData() {
    FlexGrid *flxData = w.flxData();
    if (!flxData) throw QvError(QvError::Generic, QStringLiteral("The data grid is not shown."));
    const int col = flxData->Col(), row = flxData->Row();
    const QString wrt = fcnDataColumnObjective(col);
    if (wrt.isEmpty()) throw QvError(QvError::Generic, QStringLiteral("The current cell is not in a covering objective's column."));
    const QString aid = flxData->TextMatrix(row, 0);
    Participants::propagateCellData(m, aid, wrt, flxData->TextMatrix(row, col));
}

void GroupCommands::subPropogateJudgments() {
    // The cluster the grid was built for, whichever was laid out since.
    const Engine::LaidOutCluster cluster = w.gridCluster();
    const QString &wrt = cluster.WRT;
    FlexGrid *g = w.judgmentFlex();
    // What the user left in the cell's open editor is the cell's judgment, as
    // leaving the cell takes it; an entry refused there has said why.
    if (g->IsEditing() && !g->FinishEditing(true)) return;
    const int r = g->Row(), c = g->Col();
    // The judgment copied is the one in the grid's current cell: without a
    // cluster laid out, or with no pair of it current, there is none.
    const bool pair = !wrt.isEmpty() && r >= 1 && c >= 1 && r != c && r < g->Rows() && c < g->Cols() &&
                      r <= cluster.size() && c <= cluster.size();
    if (!pair) {
        Prompt::MsgBox(QStringLiteral("There is no judgment to propagate: show the pairwise comparisons of a cluster and select "
                                      "the judgment of a pair first."),
                       Prompt::vbOKOnly, QString(), w.frmMainWidget());
        return;
    }
    const TreeNode node = TreeSupport::treeNode(m, wrt);
    const double value = w.pairwiseView()->ratioAt(g, r, c);
    // An empty cell or one that reads as no ratio would write a missing
    // judgment over every participant's own judgment of the pair.
    if (!(value > 0.0) || !std::isfinite(value)) {
        Prompt::MsgBox(QStringLiteral("The current cell holds no judgment to propagate: the participants' judgments of the pair "
                                      "are left as they are."),
                       Prompt::vbOKOnly, QString(), w.frmMainWidget());
        return;
    }
    w.setPropogatedJudgments(true);
    if (node.isNull()) {
        Participants::setSqlPeopleToCombine(m);
        return;
    }
    if (!Participants::propagateJudgment(m, node, cluster.key(r), cluster.key(c), value))
        return;
    // The participants' rows are stored at once: so are the priorities their
    // judgments now give, whether or not the grid is recorded afterwards, and
    // the shown participant's, whose judgment of the pair is shown already.
    CalculateWRTForAllPlayers(node, true);
    // (A rating scale's judgments, or a formula's values, give their
    // priorities through their own commands.)
    if (!w.assessmentComparison().intensities && Engine::calculatedFromJudgments(m, wrt))
        GroupEdits::recalculateShownPriorities(
            m, [&] { Engine::calculateCluster(m, Engine::clusterKeys(m, wrt), w.assessmentComparison(), nullptr, nullptr); });
    w.setStatusBarCaption(QString());
}
