// The commands on the pairwise assessment of the current node as a whole:
// opening it (also for alternatives being linked by their values), structural
// adjustment, the assessment Edit menu, erasing the judgments of a node or of
// a plex, the questionnaire and the inconsistencies window.
#include "assessment/frmInconsistencies.h"
#include "common/Guards.h"
#include "engine/Functions.h"
#include "hierarchy/TreeSupport.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "output/report/frmQuestionnaire.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QScopeGuard>
#include "hierarchy/ModelNodes.h"

using namespace TreeSupport;

namespace {

int shownTab(frmMain &m) { return m.Tab1 ? m.Tab1->CurrTab() : 0; }

// Records and calculates the cluster in the grid when it has unrecorded
// changes (asking first, or not); the mark is cleared whatever the answer.
void recordChangedCluster(frmMain &m, int recordSwitch) {
    if (!m.mJdgInClusterChanged) return;
    const auto clear = qScopeGuard([&] { m.mJdgInClusterChanged = false; });
    int n = 0, missing = 0;
    float incon = 0.0f;
    std::vector<std::vector<float>> M;
    std::vector<float> w;
    m.CalculateWhatsInFlex(n, M, w, incon, missing, recordSwitch);
}

void okBox(frmMain &m, const QString &text) {
    Prompt::MsgBox(text, Prompt::vbOKOnly, QString::fromLatin1(Prompt::ProductName), &m);
}

bool askYes(frmMain &m, const QString &text) {
    return Prompt::MsgBox(text, Prompt::vbYesNo, QString(), &m) == Prompt::vbYes;
}

// After an erase: the model is marked, the priorities and the tree redrawn, and
// a shown pairwise view rebuilt from what is now stored.
void afterErase(frmMain &m, const TreeNode &node, const QStringList &erased) {
    m.mNotSaved = true;
    m.mJdgChanged = true;
    // The grid's unrecorded entries for an erased cluster must not be recorded back over the erase.
    if (erased.contains(m.mNodeInFlex)) m.mJdgInClusterChanged = false;
    Guards::Quietly("erase: priorities", [&] { m.updatePriorityTxts(node); });
    Guards::Quietly("erase: tree", [&] { m.subTVrefresh(); });
    const int tab = shownTab(m);
    if (tab >= 1 && tab <= 3) m.mnuAssessmentPairwise_Click();
}

} // namespace

void frmMain::mnuAssessmentPairwise_Click() {
    mDoingPairIndiv = false;
    const int tab = shownTab(*this);
    if (tab == 8) return;
    recordChangedCluster(*this, 1);
    mNumMissingBefore = 0;
    if (tab >= 0 && tab <= 7) {
        const TreeNode node = selectedNode(*this);
        if (node.isNull()) return;
        const int children = childCount(node);
        if (children == 1 || (children == 0 && mcAltsActive.Count() < 2)) {
            okBox(*this, QStringLiteral("There must be at least two factors for pairwise comparisons."));
            return;
        }
        {
            const auto done = qScopeGuard([&] { mWindowSwitchInProgress = false; });
            subAssessmentPairwise();
            if (mAbort) {
                mIGtabClick = false;
                if (Tab1) Tab1->setCurrTab(0);
            } else {
                Guards::Quietly("mnuAssessmentPairwise_Click: focus", [&] {
                    if (FlexGrid *g = judgmentFlex(); g && g->isVisible()) g->setFocus();
                });
            }
        }
    } else if (tab == 10) {
        mComparingIntensities = true;
        subAssessmentPairwise();
    }
}

void frmMain::mnuEditAssessmentPairwise_Click() { mnuAssessmentPairwise_Click(); }

// Alternatives being linked by their values lack judgments that link them:
// their pairwise view opens for the user to add them.
void frmMain::linkAlternativesByJudgments() {
    const TreeNode node = selectedNode(*this);
    if (!node.isNull()) subSetupJudgmentFlex(node);
    subAssessmentPairwise();
    if (FlexGrid *g = judgmentFlex()) g->setFocus();
}

void frmMain::mnuReorder_Click() {
    mReorderB4Compare = !mReorderB4Compare;
    mnuAssessmentPairwise_Click();
}

void frmMain::mnuStructuralAdjust_Click() {
    // A tool state that the program set (opening a node) is not the user's choice.
    if (mIE) return;
    const TreeNode node = selectedNode(*this);
    NodeDefs *def = node.isNull() ? nullptr : mcNodeDefs.Find(keyOf(node));
    if (!def) return;
    if (!mFacilitator) {
        // Only the facilitator sets how a cluster is adjusted: the participant's
        // click is taken back, and the node keeps its flag.
        FlagGuard<bool> programSetsIt(mIE, true);
        Tabs::setToolState(*this, QStringLiteral("ID_Structuraladjust"), def->StructuralAdjust ? 1 : 0);
        return;
    }
    def->StructuralAdjust = Tabs::toolState(*this, QStringLiteral("ID_Structuraladjust")) == 1;
    mCalcNeeded = true;
    CalculateAndSetBars();
    mJdgInClusterChanged = true;
}

void frmMain::mnuAssessmentEdit_Click(int n) {
    switch (n) {
    case 1: mnuToggleInfoDocsDuringPairwise(); break;   // documents beside the comparison
    case 2: subEditNote(); break;
    case 3: subUndoJudgmentChange(); break;
    case 4: fcnFileRevert(); break;
    default: break;
    }
}

void frmMain::mnuAssessmentEraseNode_Click() {
    const TreeNode node = selectedNode(*this);
    if (node.isNull()) return;
    if (!askYes(*this, QStringLiteral("OK to erase judgments with with respect to current node?"))) return;
    if (!fcnRevertCopyFirst(QStringLiteral("Before Erasing Judgments for ") + node.Text())) return;
    bool prompt = true, forAll = false;
    subAssessmentErase(node, true, prompt, forAll);
    afterErase(*this, node, {keyOf(node)});
    if (shownTab(*this) == 0) Guards::Quietly("mnuAssessmentEraseNode_Click: focus", [&] { focusTree(mtv); });
}

void frmMain::mnuAssessmentErasePlex_Click() {
    const TreeNode node = selectedNode(*this);
    if (node.isNull()) return;
    if (!askYes(*this, QStringLiteral("OK to erase judgments with with respect current node and all other nodes in this plex?")))
        return;
    if (!fcnRevertCopyFirst(QStringLiteral("Before Erasing Judgments for entire plex at ") + node.Text())) return;
    KeyedCollection<TreeNode> plex;
    int levels = 0, level = 0;
    Nodes::Traverse(*this, node, levels, &plex, nullptr, false, level);
    // The question about the other participants is asked once, for the first node.
    bool prompt = true, forAll = false;
    QStringList erased;
    for (int i = 1; i <= plex.Count(); ++i) {
        const TreeNode each = plex.Item(i);
        subAssessmentErase(each, true, prompt, forAll);
        prompt = false;
        erased << keyOf(each);
    }
    afterErase(*this, node, erased);
    Guards::Quietly("mnuAssessmentErasePlex_Click: focus", [&] { focusTree(mtv); });
}

void frmMain::mnuAssessmentQuestionnaire_Click() {
    recordChangedCluster(*this, 2);
    const TreeNode node = selectedNode(*this);
    const int n = node.isNull() ? 0 : Nodes::setClusterNIDs(*this, node);
    if (n < 1) {
        okBox(*this, QStringLiteral("There are no alternatives or elements below current node to compare"));
        return;
    }
    frmQuestionnaire w(*this, this);
    w.Form_Load();
    Prompt::ExecDialog(w, QStringLiteral("frmQuestionnaire"));
}

void frmMain::mnuDisplayInconsistencies() {
    // Judgments typed into the grid and not recorded yet are recorded first
    // (with the question leaving the pairwise view asks), so that the window
    // reports the judgments the grid shows rather than the earlier ones.
    const int tab = Tabs::currentTab(*this);
    if (mJdgInClusterChanged && tab >= 1 && tab <= 3) {
        if (FlexGrid *flex = judgmentFlex(); flex && flex->Rows() > 1) {
            int n = flex->Rows() - 1;
            Functions::SingleMatrix M = Functions::NewMatrix(n);
            Functions::SingleVector v = Functions::NewVector(n);
            float incon = 0;
            int missing = 0;
            CalculateWhatsInFlex(n, M, v, incon, missing, 1);
        }
    }
    frmInconsistencies::open(*this);
}
