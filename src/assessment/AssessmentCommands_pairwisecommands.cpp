// The commands on the pairwise assessment of the current node as a whole:
// opening it (also for alternatives being linked by their values), structural
// adjustment, the assessment Edit menu, erasing the judgments of a node or of
// a plex, the questionnaire and the inconsistencies window.
#include "hierarchy/TreeViews.h"
#include "assessment/frmInconsistencies.h"
#include "common/Guards.h"
#include "engine/Functions.h"
#include "hierarchy/TreeSupport.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "output/report/frmQuestionnaire.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QScopeGuard>
#include <algorithm>
#include "hierarchy/ModelNodes.h"
#include "model/ModelChanges.h"
#include "model/ops/AssessmentEdits.h"

using namespace TreeSupport;

namespace {

int shownTab(AssessmentCommands &c) { return c.w.Tab1() ? c.w.Tab1()->CurrTab() : 0; }

// Records and calculates the cluster in the grid when it has unrecorded
// changes (asking first, or not); the mark is cleared whatever the answer.
void recordChangedCluster(AssessmentCommands &c, int recordSwitch) {
    if (!ModelFields::judgmentsInClusterChanged(c.m)) return;
    const auto clear = qScopeGuard([&] { ModelFields::judgmentsInClusterChanged(c.m) = false; });
    // The cluster the grid holds: calculated with none, its judgments would
    // read as linking nothing and its priorities be erased.
    FlexGrid *g = c.w.judgmentFlex();
    int n = g ? std::max(g->Rows() - 1, 0) : 0, missing = 0;
    float incon = 0.0f;
    std::vector<std::vector<float>> M;
    std::vector<float> w;
    c.CalculateWhatsInFlex(n, M, w, incon, missing, recordSwitch);
}

void okBox(AssessmentCommands &c, const QString &text) {
    Prompt::MsgBox(text, Prompt::vbOKOnly, QString::fromLatin1(Prompt::ProductName), c.w.widget());
}

bool askYes(AssessmentCommands &c, const QString &text) {
    return Prompt::MsgBox(text, Prompt::vbYesNo, QString(), c.w.widget()) == Prompt::vbYes;
}

// After an erase (marked for the save and noted by each cluster's erase): the
// priorities, the tree and a shown pairwise view follow the change
// (AssessmentCommands::followChanges).
void afterErase(AssessmentCommands &c, const QStringList &erased) {
    // The grid's unrecorded entries for an erased cluster must not be recorded back over the erase.
    if (erased.contains(ModelFields::nodeInFlex(c.m))) ModelFields::judgmentsInClusterChanged(c.m) = false;
}

} // namespace

void AssessmentCommands::mnuAssessmentPairwise_Click() {
    w.setMDoingPairIndiv(false);
    const int tab = shownTab(*this);
    if (tab == 8) return;
    recordChangedCluster(*this, 1);
    mMissingBefore = 0;
    if (tab >= 0 && tab <= 7) {
        const TreeNode node = selectedNode(m);
        if (node.isNull()) return;
        const int children = childCount(node);
        if (children == 1 || (children == 0 && ModelFields::activeAlternativeCount(m) < 2)) {
            okBox(*this, QStringLiteral("There must be at least two factors for pairwise comparisons."));
            return;
        }
        {
            const auto done = qScopeGuard([&] { w.setMWindowSwitchInProgress(false); });
            subAssessmentPairwise();
            if (ModelFields::abortFlag(m)) {
                w.setMIGtabClick(false);
                if (w.Tab1()) w.Tab1()->setCurrTab(0);
            } else {
                Guards::Quietly("mnuAssessmentPairwise_Click: focus", [&] {
                    if (FlexGrid *g = w.judgmentFlex(); g && g->isVisible()) g->setFocus();
                });
            }
        }
    } else if (tab == 10) {
        compareIntensities(true);
        subAssessmentPairwise();
    }
}

void AssessmentCommands::mnuEditAssessmentPairwise_Click() { mnuAssessmentPairwise_Click(); }

// Alternatives being linked by their values lack judgments that link them:
// their pairwise view opens for the user to add them.
void AssessmentCommands::linkAlternativesByJudgments() {
    const TreeNode node = selectedNode(m);
    if (!node.isNull()) subSetupJudgmentFlex(node);
    subAssessmentPairwise();
    if (FlexGrid *g = w.judgmentFlex()) g->setFocus();
}

void AssessmentCommands::mnuReorder_Click() {
    ModelFields::reorderBeforeCompare(m) = !ModelFields::reorderBeforeCompare(m);
    mnuAssessmentPairwise_Click();
}

void AssessmentCommands::mnuStructuralAdjust_Click() {
    // A tool state that the program set (opening a node) is not the user's choice.
    if (ModelFields::ie(m)) return;
    const TreeNode node = selectedNode(m);
    const NodeDefs *def = node.isNull() ? nullptr : ModelFields::nodeDefs(m).Find(keyOf(node));
    if (!def) return;
    if (!ModelFields::facilitator(m)) {
        // Only the facilitator sets how a cluster is adjusted: the participant's
        // click is taken back, and the node keeps its flag.
        FlagGuard<bool> programSetsIt(ModelFields::ie(m), true);
        w.setToolState(QStringLiteral("ID_Structuraladjust"), def->StructuralAdjust ? 1 : 0);
        return;
    }
    AssessmentEdits::setStructuralAdjust(m, keyOf(node), w.toolState(QStringLiteral("ID_Structuraladjust")) == 1);
    ModelFields::calcNeeded(m) = true;
    CalculateAndSetBars();
    ModelFields::judgmentsInClusterChanged(m) = true;   // the grid holds judgments not recorded yet: its own mark
}

void AssessmentCommands::mnuAssessmentEdit_Click(int n) {
    switch (n) {
    case 1: w.mnuToggleInfoDocsDuringPairwise(); break;   // documents beside the comparison
    case 2: w.subEditNote(); break;
    case 3: subUndoJudgmentChange(); break;
    case 4: w.fcnFileRevert(); break;
    default: break;
    }
}

void AssessmentCommands::mnuAssessmentEraseNode_Click() {
    const TreeNode node = selectedNode(m);
    if (node.isNull()) return;
    if (!askYes(*this, QStringLiteral("OK to erase judgments with with respect to current node?"))) return;
    if (!w.fcnRevertCopyFirst(QStringLiteral("Before Erasing Judgments for ") + node.Text())) return;
    bool prompt = true, forAll = false;
    subAssessmentErase(node, true, prompt, forAll);
    afterErase(*this, {keyOf(node)});
    if (shownTab(*this) == 0) Guards::Quietly("mnuAssessmentEraseNode_Click: focus", [&] { focusTree(TreeViews::mtv(m)); });
}

void AssessmentCommands::mnuAssessmentErasePlex_Click() {
    const TreeNode node = selectedNode(m);
    if (node.isNull()) return;
    if (!askYes(*this, QStringLiteral("OK to erase judgments with with respect current node and all other nodes in this plex?")))
        return;
    if (!w.fcnRevertCopyFirst(QStringLiteral("Before Erasing Judgments for entire plex at ") + node.Text())) return;
    KeyedCollection<TreeNode> plex;
    int levels = 0, level = 0;
    Nodes::Traverse(m, node, levels, &plex, nullptr, false, level);
    // The question about the other participants is asked once, for the first node.
    bool prompt = true, forAll = false;
    QStringList erased;
    for (int i = 1; i <= plex.Count(); ++i) {
        const TreeNode each = plex.Item(i);
        subAssessmentErase(each, true, prompt, forAll);
        prompt = false;
        erased << keyOf(each);
    }
    afterErase(*this, erased);
    Guards::Quietly("mnuAssessmentErasePlex_Click: focus", [&] { focusTree(TreeViews::mtv(m)); });
}

void AssessmentCommands::mnuAssessmentQuestionnaire_Click() {
    recordChangedCluster(*this, 2);
    const TreeNode node = selectedNode(m);
    const int n = node.isNull() ? 0 : Engine::laidOutAsShown(m, Nodes::clusterOf(node), mShown).size();
    if (n < 1) {
        okBox(*this, QStringLiteral("There are no alternatives or elements below current node to compare"));
        return;
    }
    w.showQuestionnaire();
}

void AssessmentCommands::mnuDisplayInconsistencies() {
    // Judgments typed into the grid and not recorded yet are recorded first
    // (with the question leaving the pairwise view asks), so that the window
    // reports the judgments the grid shows rather than the earlier ones.
    const int tab = w.currentTab();
    if (ModelFields::judgmentsInClusterChanged(m) && tab >= 1 && tab <= 3) {
        if (FlexGrid *flex = w.judgmentFlex(); flex && flex->Rows() > 1) {
            int n = flex->Rows() - 1;
            Functions::SingleMatrix M = Functions::NewMatrix(n);
            Functions::SingleVector v = Functions::NewVector(n);
            float incon = 0;
            int missing = 0;
            CalculateWhatsInFlex(n, M, v, incon, missing, 1);
        }
    }
    w.openInconsistencies();
}
