// The main window's side of the group pairwise and group ratings windows:
// opening the pairwise window for the selected node's cluster and the ratings
// window on the data grid's current cell (with the combined participant
// shown), the automation entries that steer and close them, and the loader's
// names in the ratings window's vote grid.
#include "hierarchy/TreeViews.h"
#include "group/GroupCommands.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/UpDown.h"
#include "engine/ActiveParticipants.h"
#include "group/GroupHost.h"
#include "group/KeypadOptions.h"
#include "group/frmPairIndiv.h"
#include "group/frmRatIndiv.h"
#include "hierarchy/TreeSupport.h"
#include "model/ModelContext.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QTextEdit>

GroupCommands::GroupCommands(ModelContext &model, std::unique_ptr<GroupHost> host)
    : m(model), mHost(std::move(host)), w(*mHost) {}

GroupCommands::~GroupCommands() = default;

// ============================================================================
// ---- group assessment: the group pairwise window ----
// ============================================================================

void GroupCommands::QvcAssessmentPairwiseIndividuals() {
    if (m.mJdgInClusterChanged) {
        if (FlexGrid *g = w.judgmentFlex(); g && g->Rows() > 1) {
            int n = g->Rows() - 1;
            std::vector<std::vector<float>> M(std::size_t(n) + 1, std::vector<float>(std::size_t(n) + 1, 0.0f));
            std::vector<float> weights(std::size_t(n) + 1, 0.0f);
            float incon = 0;
            int missing = 0;
            w.CalculateWhatsInFlex(n, M, weights, incon, missing, 1);
        }
        m.mJdgInClusterChanged = false;
    }
    if (m.mPID != 1 && m.mFacilitator) {
        const bool switchingBefore = w.mWindowSwitchInProgress();
        w.setWindowSwitchInProgress(true);
        const auto switching = qScopeGuard([&] { w.setWindowSwitchInProgress(switchingBefore); });
        w.pCoverOn(true);
        {
            FlagGuard<bool> loading(m.mInsubFileLoad, true);
            QVariant combined(1);
            m.subChangePerson(combined);
        }
        // The caption names the participant the main window now works for.
        w.setAppCaption();
    }
    mnuAssessmentPairwiseIndividual_Click();
    w.pCoverOn(false);
}

void GroupCommands::mnuAssessmentPairwiseIndividual_Click() {
    TreeNode node = TreeSupport::selectedNode(TreeViews::mtv(m));
    if (node.isNull()) return;
    if (m.mcAltsActive.Count() > 0 && node.Children() == 0 && !w.assessmentComparison().intensities &&
        !w.oktoChangeFormulaToPairwise(node.Key()))
        return;
    w.setDoingPairIndiv(true);
    // A refused opening leaves no switch in progress behind.
    const bool switchingBefore = w.mWindowSwitchInProgress();
    w.setWindowSwitchInProgress(true);
    const auto switching = qScopeGuard([&] { w.setWindowSwitchInProgress(switchingBefore); });
    if (w.Tab1() && w.Tab1()->CurrTab() == 0) {
        if (FlexGrid *g = w.judgmentFlex(); g && g->Rows() > 1) {
            FlagGuard<bool> cursor(gProcess().gSuppressEnterCell, true);
            g->setRow(1);
            g->setCol(0);
        }
    }
    if (m.mWaveNumber == 0) m.mWaveNumber = 1;
    KeypadCode::globals().gKeypadWindowKind = KeypadCode::kwPairwise;
    Engine::ActiveParticipants active = IndivBas::subLoadActiveParticipants(m);
    if (node.Children() == 0 && m.mcAltsActive.Count() == 0) {
        m.mAbort = 0;
        Prompt::MsgBox(QStringLiteral("No alternatives are active"), Prompt::vbOKOnly, QString(), w.frmMainWidget());
        return;
    }
    if (node.Children() == 1 || (node.Children() == 0 && m.mcAltsActive.Count() < 2)) {
        m.mAbort = 0;
        Prompt::MsgBox(QStringLiteral("There must be two or more objectives or alternatives below current node to compare"),
                       Prompt::vbOKOnly, QString(), w.frmMainWidget());
        return;
    }
    // The window compares the cluster under the main window's comparison,
    // with the node's type and, where the node enforces it, its mode; the
    // main window works in the same as the window opens.
    Engine::ShownComparison comparison = w.assessmentComparison();
    if (const NodeInfo *info = m.mcNodeinfo.Find(node.Key())) {
        comparison.type = info->jType.isEmpty() ? QStringLiteral("I") : info->jType;
        const NodeDefs *def = m.mcNodeDefs.Find(node.Key());
        if (!info->jMode.isEmpty() && def && def->EnforceMode) comparison.mode = info->jMode;
        if (info->jMode.isEmpty() && comparison.mode.isEmpty()) comparison.mode = QStringLiteral("V");
    } else {
        comparison.type = QStringLiteral("I");
    }
    if (comparison.mode == QLatin1String(" ")) comparison.mode = QStringLiteral("V");
    w.showComparison(comparison);
    if (m.mAbort) {
        m.mAbort = 0;
        return;
    }
    if (frmPairIndiv *earlier = w.mFrmPairIndiv()) {
        // A window left from an earlier opening goes first.
        earlier->close();
        earlier->deleteLater();
    }
    frmPairIndiv *win = w.newPairIndivWindow();
    win->mComparison = comparison;
    win->mActive = std::move(active);
    win->Form_Load();
    if (!w.mFrmPairIndiv() || !win->attached() || !w.mfrmPairIndivLoaded()) {
        // The cluster could not be set up: the window unloaded itself.
        if (frmPairIndiv *left = w.mFrmPairIndiv()) left->deleteLater();
        return;
    }
    if (w.isVisible()) {
        win->show();
        win->flxSpots->setFocus();
    }
    if (win->flxSpots->Row() < win->flxSpots->Col() && win->flxSpots->Col() > 0)
        win->flxSpots->setCell(flexcpBackColor, win->flxSpots->Row(), win->flxSpots->Col(), QColor(255, 255, 153));
}

void GroupCommands::QvcAssessmentPairwiseIndividualsCalculate() {
    if (frmPairIndiv *win = w.mFrmPairIndiv()) win->mnuFileClose_Click();
}

// ============================================================================
// ---- group assessment: the group ratings window ----
// ============================================================================

namespace {

// The loader writes names into the vote grid only while the ratings window
// serves the keypads over the data grid.
bool voteGridShown(GroupHost &w) {
    return KeypadCode::globals().gKeypadWindowKind == KeypadCode::kwRatings && w.Tab1() && w.Tab1()->CurrTab() == 8 &&
           w.mfrmRatIndivLoaded() && w.mFrmRatIndiv() && w.mFrmRatIndiv()->ssVotes;
}

} // namespace

void GroupCommands::subActiveNamesToVoteGrid(int i, const QString &name) {
    if (!voteGridShown(w)) return;
    FlexGrid *g = w.mFrmRatIndiv()->ssVotes;
    if (g->Rows() < i + 1) g->setRows(i + 50);
    g->setTextMatrix(i, 1, name);
}

void GroupCommands::subSetVoteGridRows(int rows) {
    if (voteGridShown(w)) w.mFrmRatIndiv()->ssVotes->setRows(rows);
}

void GroupCommands::mnuDataAssessIndividual_click() {
    // The switch flag never stays raised, whichever way the opener ends.
    const bool switchingBefore = w.mWindowSwitchInProgress();
    w.setWindowSwitchInProgress(true);
    const auto switching = qScopeGuard([&] { w.setWindowSwitchInProgress(switchingBefore); });
    FlexGrid *flxData = w.flxData();
    if (flxData && flxData->Col() < m.mposUDCol) {
        flxData->setCol(m.mposUDCol + 1);
        w.subSetDataGridSelectionMode();
    }
    if (TreeViews::mtv(m)) {
        TreeNode n = TreeViews::mtv(m)->SelectedItem();
        while (!n.isNull() && n.Children() > 0) n = n.Child();
        if (!n.isNull() && n != TreeViews::mtv(m)->SelectedItem()) TreeViews::mtv(m)->setSelectedItem(n);
    }
    m.mWaveNumber = 1;
    ratIndivGlobals().gbShowIndivRatings = true;
    KeypadCode::globals().gKeypadWindowKind = KeypadCode::kwRatings;
    if (m.mcAltsGlobal.Count() == 0) {
        Prompt::MsgBox(QStringLiteral("There are no alternatives defined."), Prompt::vbOKOnly, QString(), w.frmMainWidget());
        return;
    }
    const int k = flxData ? flxData->Col() - m.mposUDCol : 0;
    const QString wrt = k >= 1 && k < int(m.mDataGridColNIDs.size()) ? m.mDataGridColNIDs[std::size_t(k)] : QString();
    const llCritFormula *f = wrt.isEmpty() ? nullptr : m.mcLLcritFormulas.Find(wrt);
    if (!f || f->FType.trimmed() == QLatin1String("8")) {
        Prompt::MsgBox(QStringLiteral("No formula defined for this covering objective."), Prompt::vbOKOnly, QString(), w.frmMainWidget());
        return;
    }
    if (frmRatIndiv *open = w.mFrmRatIndiv(); open && open->loaded()) {
        open->raise();
        open->activateWindow();
        return;
    }
    if (frmRatIndiv *earlier = w.mFrmRatIndiv()) earlier->deleteLater();
    frmRatIndiv *win = w.newRatIndivWindow();
    win->Form_Load();
    if (!win->loaded()) return;   // nobody to combine: it closed itself
    if (w.isVisible()) {
        win->show();
        win->ssVotes->setFocus();
    }
    win->ssVotes->setRow(1);
}

namespace {

// A facilitator who is not showing the combined participant switches to it first.
void showCombined(ModelContext &m, GroupHost &w) {
    if (m.mPID == 1 || !m.mFacilitator) return;
    // Raised for the switch only: the opener after it raises and clears its own.
    const bool switchingBefore = w.mWindowSwitchInProgress();
    w.setWindowSwitchInProgress(true);
    const auto switching = qScopeGuard([&] { w.setWindowSwitchInProgress(switchingBefore); });
    w.pCoverOn(true);
    {
        FlagGuard<bool> loading(m.mInsubFileLoad, true);
        QVariant combined(1);
        m.subChangePerson(combined);
    }
    // The caption names the participant the main window now works for.
    w.setAppCaption();
}

} // namespace

void GroupCommands::mnuSwitchToCombinedAndDataIndividual_Click() {
    showCombined(m, w);
    // The window works over the data grid: from another view (the toolbar's
    // "R*" on the model view) the grid's tab is brought forward first, or the
    // window would open without a row for any participant.
    if (w.Tab1() && w.Tab1()->CurrTab() != 8) w.Tab1()->setCurrTab(8);
    w.subSwitchInAltDataGrid();
    mnuDataAssessIndividual_click();
    w.pCoverOn(false);
}

void GroupCommands::subDataAssessIndividualAsCombined() {
    const bool switched = m.mPID != 1 && m.mFacilitator;
    showCombined(m, w);
    if (switched) w.subSwitchInAltDataGrid();
    mnuDataAssessIndividual_click();
    w.pCoverOn(false);
}

void GroupCommands::QvcMoveInDataIndiv(const QString &direction) {
    frmRatIndiv *win = w.mFrmRatIndiv();
    if (!win || !win->attached()) return;
    static const QStringList words = {"UP", "DOWN", "LEFT", "RIGHT"};
    const int i = words.indexOf(direction);
    if (i >= 0) win->mnuMoveDir_Click(i);
    else if (direction == QLatin1String("TOP")) win->UpDown1->setValue(m.mcAltsGlobal.Count());
}

int GroupCommands::QvcModelCurrentDataIndivAlternative() {
    frmRatIndiv *win = w.mFrmRatIndiv();
    if (!win || !win->attached()) return 0;
    return m.mcAltsGlobal.Count() - win->UpDown1->value() + 1;
}

void GroupCommands::QvcAssessmentDataIndividualsCalculate() {
    if (frmRatIndiv *win = w.mFrmRatIndiv()) win->mnuFileClose_Click();
}

