// The main window's side of the group ratings window: opening it on the data
// grid's current cell (after switching to the combined participant), the
// automation entries that steer and close it, its activation relay and the
// loader's names in its vote grid.
#include "common/Guards.h"
#include "common/UpDown.h"
#include "group/KeypadOptions.h"
#include "group/frmRatIndiv.h"
#include "hierarchy/TreeSupport.h"
#include "mainwindow/frmMain.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QCoreApplication>

namespace {

// The loader writes names into the vote grid only while the ratings window
// serves the keypads over the data grid.
bool voteGridShown(frmMain &m) {
    return KeypadCode::globals().gKeypadWindowKind == KeypadCode::kwRatings && m.Tab1 && m.Tab1->CurrTab() == 8 &&
           m.mfrmRatIndivLoaded && m.mFrmRatIndiv && m.mFrmRatIndiv->ssVotes;
}

} // namespace

void frmMain::subActiveNamesToVoteGrid(int i, const QString &name) {
    if (!voteGridShown(*this)) return;
    FlexGrid *g = mFrmRatIndiv->ssVotes;
    if (g->Rows() < i + 1) g->setRows(i + 50);
    g->setTextMatrix(i, 1, name);
}

void frmMain::subSetVoteGridRows(int rows) {
    if (voteGridShown(*this)) mFrmRatIndiv->ssVotes->setRows(rows);
}

void frmMain::mnuDataAssessIndividual_click() {
    // The switch flag never stays raised, whichever way the opener ends.
    FlagGuard<bool> switching(mWindowSwitchInProgress, true);
    if (flxData && flxData->Col() < mposUDCol) {
        flxData->setCol(mposUDCol + 1);
        subSetDataGridSelectionMode();
    }
    if (mtv) {
        TreeNode n = mtv->SelectedItem();
        while (!n.isNull() && n.Children() > 0) n = n.Child();
        if (!n.isNull() && n != mtv->SelectedItem()) mtv->setSelectedItem(n);
    }
    mWaveNumber = 1;
    ratIndivGlobals().gbShowIndivRatings = true;
    KeypadCode::globals().gKeypadWindowKind = KeypadCode::kwRatings;
    if (mcAltsGlobal.Count() == 0) {
        Prompt::MsgBox(QStringLiteral("There are no alternatives defined."), Prompt::vbOKOnly, QString(), this);
        return;
    }
    const int k = flxData ? flxData->Col() - mposUDCol : 0;
    const QString wrt = k >= 1 && k < int(mDataGridColNIDs.size()) ? mDataGridColNIDs[std::size_t(k)] : QString();
    const llCritFormula *f = wrt.isEmpty() ? nullptr : mcLLcritFormulas.Find(wrt);
    if (!f || f->FType.trimmed() == QLatin1String("8")) {
        Prompt::MsgBox(QStringLiteral("No formula defined for this covering objective."), Prompt::vbOKOnly, QString(), this);
        return;
    }
    if (mFrmRatIndiv && mFrmRatIndiv->loaded()) {
        mFrmRatIndiv->raise();
        mFrmRatIndiv->activateWindow();
        return;
    }
    if (mFrmRatIndiv) mFrmRatIndiv->deleteLater();
    auto *w = new frmRatIndiv(this);
    w->mHost = groupWindowHost(*this);
    mFrmRatIndiv = w;
    mfrmRatIndivLoaded = false;
    connect(w, &frmRatIndiv::RatIndivGotFocus, this, &frmMain::mFrmRatIndiv_RatIndivGotFocus);
    w->Form_Load();
    if (!w->loaded()) return;   // nobody to combine: it closed itself
    if (isVisible()) {
        w->show();
        w->ssVotes->setFocus();
    }
    w->ssVotes->setRow(1);
}

namespace {

// A facilitator who is not showing the combined participant switches to it first.
void showCombined(frmMain &m) {
    if (m.mPID == 1 || !m.mFacilitator) return;
    // Raised for the switch only: the opener after it raises and clears its own.
    FlagGuard<bool> switching(m.mWindowSwitchInProgress, true);
    m.pCoverOn(true);
    FlagGuard<bool> loading(m.mInsubFileLoad, true);
    QVariant combined(1);
    m.subChangePerson(combined);
}

} // namespace

void frmMain::mnuSwitchToCombinedAndDataIndividual_Click() {
    showCombined(*this);
    // The window works over the data grid: from another view (the toolbar's
    // "R*" on the model view) the grid's tab is brought forward first, or the
    // window would open without a row for any participant.
    if (Tab1 && Tab1->CurrTab() != 8) Tab1->setCurrTab(8);
    subSwitchInAltDataGrid();
    mnuDataAssessIndividual_click();
    pCoverOn(false);
}

void frmMain::subDataAssessIndividualAsCombined() {
    const bool switched = mPID != 1 && mFacilitator;
    showCombined(*this);
    if (switched) subSwitchInAltDataGrid();
    mnuDataAssessIndividual_click();
    pCoverOn(false);
}

void frmMain::QvcDataAssessIndividual() { mnuDataAssessIndividual_click(); }

void frmMain::QvcMoveInDataIndiv(const QString &direction) {
    if (!mFrmRatIndiv || !mFrmRatIndiv->mParentFrmMain) return;
    static const QStringList words = {"UP", "DOWN", "LEFT", "RIGHT"};
    const int i = words.indexOf(direction);
    if (i >= 0) mFrmRatIndiv->mnuMoveDir_Click(i);
    else if (direction == QLatin1String("TOP")) mFrmRatIndiv->UpDown1->setValue(mcAltsGlobal.Count());
}

int frmMain::QvcModelCurrentDataIndivAlternative() {
    if (!mFrmRatIndiv || !mFrmRatIndiv->mParentFrmMain) return 0;
    return mcAltsGlobal.Count() - mFrmRatIndiv->UpDown1->value() + 1;
}

void frmMain::QvcAssessmentDataIndividualsCalculate() {
    if (mFrmRatIndiv) mFrmRatIndiv->mnuFileClose_Click();
}

void frmMain::mFrmRatIndiv_RatIndivGotFocus() { emit frmMainActiveSessionChanged(); }
