// The session's group assessment members: the group pairwise and group
// ratings windows opened, moved through and closed through the main window.
#include "automation/Session.h"

#include "automation/SessionSupport.h"
#include "group/frmPairIndiv.h"
#include "mainwindow/frmMain.h"
#include "platform/tree/TreeControl.h"

namespace {

bool modelIsOpen(const frmMain &m) { return !m.mAppFilename.isEmpty(); }

} // namespace

QPointer<frmPairIndiv> Session::PairIndivForm() const { return mFm->mFrmPairIndiv; }
QPointer<frmRatIndiv> Session::RatIndivForm() const { return mFm->mFrmRatIndiv; }

// ---- group pairwise window ------------------------------------------------------

void Session::AssessPairwiseIndividuals() {
    if (!modelIsOpen(*mFm)) return;
    auto self = weak_from_this().lock();
    // The model view is shown first; the node selected before stays the one assessed.
    const QString nid = mFm->mtv && !mFm->mtv->SelectedItem().isNull() ? mFm->mtv->SelectedItem().Key() : QString();
    GoModelView();
    if (!mFm) return;
    if (!nid.isEmpty() && mFm->mtv && mFm->mtv->Nodes().Exists(nid)) mFm->mtv->setSelectedItem(mFm->mtv->Nodes(nid));
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    mFm->QvcAssessmentPairwiseIndividuals();
}

// The pair moves and the calculation go straight to the open window.
void Session::AssessPairwiseIndividualsMoveNextPair() {
    frmPairIndiv *w = mFm->mFrmPairIndiv;
    if (!w) return;
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    w->mnuNextPrevious_Click(1);
}

void Session::AssessPairwiseIndividualsMovePriorPair() {
    frmPairIndiv *w = mFm->mFrmPairIndiv;
    if (!w) return;
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    w->mnuNextPrevious_Click(0);
}

QVariant Session::AssessPairwiseIndividualsCalculateAndShowPriorities() {
    if (!modelIsOpen(*mFm)) return QVariant();
    frmPairIndiv *w = mFm->mFrmPairIndiv;
    if (!w) return QVariant();
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    w->mnuCalculate_Click();
    return QVariant();
}

// The main window's entry closes the window through its own close command,
// and does nothing while none is open.
void Session::ClosePairwiseIndiv() {
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    mFm->QvcAssessmentPairwiseIndividualsCalculate();
}

QVariant Session::AssessPairwiseIndividualsCalculate() {
    if (!modelIsOpen(*mFm)) return QVariant();
    ClosePairwiseIndiv();
    return QVariant();
}

// ---- group ratings window -------------------------------------------------------

void Session::AssessDataIndividual() {
    if (!modelIsOpen(*mFm)) return;
    auto self = weak_from_this().lock();
    goDataView();
    if (!mFm) return;
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    mFm->QvcDataAssessIndividual();
}

// The moves go through the main window's entry, which does nothing while
// the ratings window is not open.
void Session::AssessDataIndividualsMoveUp() { mFm->QvcMoveInDataIndiv(QStringLiteral("UP")); }
void Session::AssessDataIndividualsMoveDown() { mFm->QvcMoveInDataIndiv(QStringLiteral("DOWN")); }
void Session::AssessDataIndividualsMoveLeft() { mFm->QvcMoveInDataIndiv(QStringLiteral("LEFT")); }
void Session::AssessDataIndividualsMoveRight() { mFm->QvcMoveInDataIndiv(QStringLiteral("RIGHT")); }
void Session::AssessDataIndividualsMoveTop() { mFm->QvcMoveInDataIndiv(QStringLiteral("TOP")); }

void Session::MoveDownInDataIndivAssessments() {
    if (modelIsOpen(*mFm)) mFm->QvcMoveInDataIndiv(QStringLiteral("DOWN"));
}
void Session::MoveLeftInDataIndivAssessments() {
    if (modelIsOpen(*mFm)) mFm->QvcMoveInDataIndiv(QStringLiteral("LEFT"));
}
void Session::MoveRightInDataIndivAssessments() {
    if (modelIsOpen(*mFm)) mFm->QvcMoveInDataIndiv(QStringLiteral("RIGHT"));
}
void Session::MoveTopInDataIndivAssessments() {
    if (modelIsOpen(*mFm)) mFm->QvcMoveInDataIndiv(QStringLiteral("TOP"));
}

QVariant Session::ModelCurrentDataIndivAlternative() { return mFm->QvcModelCurrentDataIndivAlternative(); }

void Session::CloseDataIndiv() {
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    mFm->QvcAssessmentDataIndividualsCalculate();
}

QVariant Session::AssessDataIndividualsCalculate() {
    if (!modelIsOpen(*mFm)) return QVariant();
    CloseDataIndiv();
    return QVariant();
}
