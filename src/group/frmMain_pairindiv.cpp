// The main window's side of the group pairwise window: opening it for the
// selected node's cluster (with the combined participant shown), closing it
// from a host, and relaying its activation.
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "engine/ActiveParticipants.h"
#include "group/KeypadOptions.h"
#include "group/frmPairIndiv.h"
#include "hierarchy/TreeSupport.h"
#include "mainwindow/frmMain.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <QTextEdit>

// ============================================================================
// ---- group assessment: the group pairwise window ----
// ============================================================================

void frmMain::QvcAssessmentPairwiseIndividuals() {
    // Row 0 of the grid is not counted: 4 rows mean n = 3 elements, and the arrays get n + 1
    // places so that they can be indexed from 1. M, w and the two counters are dropped at the end
    // of the block, so the call is made for its effect on the main window and not for these
    // results.
    if (mJdgInClusterChanged) {
        if (FlexGrid *g = judgmentFlex(); g && g->Rows() > 1) {
            int n = g->Rows() - 1;
            std::vector<std::vector<float>> M(std::size_t(n) + 1, std::vector<float>(std::size_t(n) + 1, 0.0f));
            std::vector<float> w(std::size_t(n) + 1, 0.0f);
            float incon = 0;
            int missing = 0;
            CalculateWhatsInFlex(n, M, w, incon, missing, 1);
        }
        mJdgInClusterChanged = false;
    }
    // Participant 1 is the combined one. A facilitator who shows somebody else is switched to it
    // first, under a cover that stays up until the group window has been opened. Both guards end
    // with this block, so the opener called below raises a switch flag of its own.
    if (mPID != 1 && mFacilitator) {
        FlagGuard<bool> switching(mWindowSwitchInProgress, true);
        pCoverOn(true);
        FlagGuard<bool> loading(mInsubFileLoad, true);
        QVariant combined(1);
        subChangePerson(combined);
    }
    mnuAssessmentPairwiseIndividual_Click();
    pCoverOn(false);
}

void frmMain::mnuAssessmentPairwiseIndividual_Click() {
    TreeNode node = TreeSupport::selectedNode(mtv);
    if (node.isNull()) return;
    // A node without children compares the active alternatives, and its formula may first have to
    // become pairwise. The question comes before a flag or a cursor is touched, so a refusal
    // leaves the window as it was.
    if (mcAltsActive.Count() > 0 && node.Children() == 0 && !mComparingIntensities && !oktoChangeFormulaToPairwise(node.Key()))
        return;
    mDoingPairIndiv = true;
    // A refused opening leaves no switch in progress behind.
    FlagGuard<bool> switching(mWindowSwitchInProgress, true);
    if (Tab1 && Tab1->CurrTab() == 0) {
        if (FlexGrid *g = judgmentFlex(); g && g->Rows() > 1) {
            FlagGuard<bool> cursor(gProcess().gSuppressEnterCell, true);
            g->setRow(1);
            g->setCol(0);
        }
    }
    if (mWaveNumber == 0) mWaveNumber = 1;
    KeypadCode::globals().gKeypadWindowKind = KeypadCode::kwPairwise;
    IndivBas::subLoadActiveParticipants(*this);
    if (node.Children() == 0 && mcAltsActive.Count() == 0) {
        mAbort = 0;
        Prompt::MsgBox(QStringLiteral("No alternatives are active"), Prompt::vbOKOnly, QString(), this);
        return;
    }
    // A comparison needs at least one pair, hence two elements: child nodes where the node has
    // children, otherwise active alternatives. No alternatives at all was answered above; one
    // child or one alternative ends here.
    if (node.Children() == 1 || (node.Children() == 0 && mcAltsActive.Count() < 2)) {
        mAbort = 0;
        Prompt::MsgBox(QStringLiteral("There must be two or more objectives or alternatives below current node to compare"),
                       Prompt::vbOKOnly, QString(), this);
        return;
    }
    if (const NodeInfo *info = mcNodeinfo.Find(node.Key())) {
        // An empty jType counts as I. The node's own mode replaces the one in force only where the
        // node's definition enforces it. V is the fallback when neither the node nor the window
        // has a mode, and also when the mode is a single blank.
        mType = info->jType.isEmpty() ? QStringLiteral("I") : info->jType;
        const NodeDefs *def = mcNodeDefs.Find(node.Key());
        if (!info->jMode.isEmpty() && def && def->EnforceMode) mMode = info->jMode;
        if (info->jMode.isEmpty() && mMode.isEmpty()) mMode = QStringLiteral("V");
    } else {
        mType = QStringLiteral("I");
    }
    if (mMode == QLatin1String(" ")) mMode = QStringLiteral("V");
    if (mAbort) {
        mAbort = 0;
        return;
    }
    if (mFrmPairIndiv) {
        // A window left from an earlier opening goes first.
        mFrmPairIndiv->close();
        mFrmPairIndiv->deleteLater();
    }
    auto *w = new frmPairIndiv(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    mFrmPairIndiv = w;
    // Lowered before Form_Load, which raises it through the host near its end. If it is still down
    // after the call, the cluster was refused; that is one of the three signs tested below.
    mfrmPairIndivLoaded = false;
    w->mParentFrmMain = this;
    // Form_Load calls the host from its first line on, so the host has to be in place before it
    // runs.
    w->mHost = groupWindowHost(*this);
    connect(w, &frmPairIndiv::PairIndivGotFocus, this, [this] { mFrmPairIndiv_PairIndivGotFocus(); });
    w->Form_Load();
    if (!mFrmPairIndiv || !w->mParentFrmMain || !mfrmPairIndivLoaded) {
        // The cluster could not be set up: the window unloaded itself.
        if (mFrmPairIndiv) mFrmPairIndiv->deleteLater();
        return;
    }
    // A hidden main window keeps the group window hidden as well, although that window is loaded
    // and working.
    if (isVisible()) {
        w->show();
        w->flxSpots->setFocus();
    }
    // Pairs lie above the diagonal, where Row < Col, counted from 0: the cell at row 0, column 1
    // is the pair of elements 1 and 2.
    if (w->flxSpots->Row() < w->flxSpots->Col() && w->flxSpots->Col() > 0)
        w->flxSpots->setCell(flexcpBackColor, w->flxSpots->Row(), w->flxSpots->Col(), QColor(255, 255, 153));
}

void frmMain::QvcAssessmentPairwiseIndividualsCalculate() {
    if (mFrmPairIndiv) mFrmPairIndiv->mnuFileClose_Click();
}

void frmMain::mFrmPairIndiv_PairIndivGotFocus() { emit frmMainActiveSessionChanged(); }

namespace {
// The group windows' requests go to the main window's members.
class MainWindowGroupHost final : public GroupWindowHost {
public:
    // Keeps a reference and forwards to the main window. It owns nothing, so a host must not be
    // used once its main window is gone.
    explicit MainWindowGroupHost(frmMain &w) : w(w) {}
    void subCopyTv(TreeControl *source, TreeControl *target) override { w.subCopyTv(source, target); }
    void subEditNote() override { w.subEditNote(); }
    void setFrmPairIndiv(frmPairIndiv *window) override { w.mFrmPairIndiv = window; }
    void FlexToSpansMatrix(std::vector<std::vector<float>> &AReduced, int &numJudgments, int &numActive) override {
        w.FlexToSpansMatrix(AReduced, numJudgments, numActive);
    }
    std::vector<std::vector<QString>> JudgmentsInFlexArray() override { return w.JudgmentsInFlexArray(); }
    void subShowInfoDocsDuringPairwise() override { w.subShowInfoDocsDuringPairwise(); }
    void subMoveToNextJudgmentCell() override { w.subMoveToNextJudgmentCell(); }
    bool oktoChangeFormulaToPairwise(const QString &NID) override { return w.oktoChangeFormulaToPairwise(NID); }
    bool mfrmPairIndivLoaded() const override { return w.mfrmPairIndivLoaded; }
    void setPairIndivLoaded(bool loaded) override { w.mfrmPairIndivLoaded = loaded; }
    bool mNoteYes() const override { return w.mNoteYes; }
    void setPairIndivDocumentPane(QTextEdit *pane) override { w.mRTF = pane; }
    void setDontRefreshToolbar(bool on) override { w.mDontRefreshToolbar = on; }
    void LoadFlexforClusterForCombined(TreeNode &forNode) override { w.LoadFlexforClusterForCombined(forNode); }
    void subRecordJudgmentsInFlex() override { w.subRecordJudgmentsInFlex(); }
    void Form_Resize() override { w.Form_Resize(); }
    void ShowDGInfoDocs() override { w.ShowDGInfoDocs(); }
    void setRatIndivLoaded(bool loaded) override { w.mfrmRatIndivLoaded = loaded; }
    // Icon and flag change together, because the group window reads mNoteYes in Form_Load to
    // choose between its two note tools.
    void showCellNoteIcon(bool hasNote) override {
        w.NoteIcon(hasNote);
        w.mNoteYes = hasNote;
    }
    const KeyedCollection<frmRTF *> &mcOpenInfoDocs() const override { return w.mcOpenInfoDocs; }
    void mnuEditCombineWhat_Click(int Index) override { w.mnuEditCombineWhat_Click(Index); }
    void subKeypadLimitMessage(int fromPID, int toPID, QWidget *owner) override { w.subKeypadLimitMessage(fromPID, toPID, owner); }
    void setPeopleLoaded(bool loaded) override { w.mfrmPeopleLoaded = loaded; }
    void setFacilitatorLoaded(bool loaded) override { w.mfrmFacilitatorLoaded = loaded; }

private:
    frmMain &w;
};
} // namespace

std::unique_ptr<GroupWindowHost> groupWindowHost(frmMain &window) { return std::make_unique<MainWindowGroupHost>(window); }
