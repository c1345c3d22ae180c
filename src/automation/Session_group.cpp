// The session's group assessment members: the group pairwise and group
// ratings windows opened, moved through and closed through the main window.
#include "automation/Session.h"

#include "automation/SessionSupport.h"
#include "group/frmPairIndiv.h"
#include "group/frmRatIndiv.h"
#include "shell/WindowParts.h"
#include "model/ModelFields.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/TreeViews.h"

namespace {

bool modelIsOpen(const ModelContext &m) { return !ModelFields::appFilename(m).isEmpty(); }

} // namespace

QPointer<frmPairIndiv> Session::PairIndivForm() const { return WindowParts::mFrmPairIndiv(*FormMain()); }
QPointer<frmRatIndiv> Session::RatIndivForm() const { return WindowParts::mFrmRatIndiv(*FormMain()); }

// ---- group pairwise window ------------------------------------------------------

void Session::AssessPairwiseIndividuals() {
    if (!modelIsOpen(*model())) return;
    auto self = weak_from_this().lock();
    // The model view is shown first; the node selected before stays the one assessed.
    const QString nid = TreeViews::mtv(*model()) && !TreeViews::mtv(*model())->SelectedItem().isNull() ? TreeViews::mtv(*model())->SelectedItem().Key() : QString();
    GoModelView();
    if (!model()) return;
    if (!nid.isEmpty() && TreeViews::mtv(*model()) && TreeViews::mtv(*model())->Nodes().Exists(nid)) TreeViews::mtv(*model())->setSelectedItem(TreeViews::mtv(*model())->Nodes(nid));
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    window().QvcAssessmentPairwiseIndividuals();
}

// The pair moves and the calculation go straight to the open window.
void Session::AssessPairwiseIndividualsMoveNextPair() {
    frmPairIndiv *w = WindowParts::mFrmPairIndiv(*FormMain());
    if (!w) return;
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    w->mnuNextPrevious_Click(1);
}

void Session::AssessPairwiseIndividualsMovePriorPair() {
    frmPairIndiv *w = WindowParts::mFrmPairIndiv(*FormMain());
    if (!w) return;
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    w->mnuNextPrevious_Click(0);
}

QVariant Session::AssessPairwiseIndividualsCalculateAndShowPriorities() {
    if (!modelIsOpen(*model())) return QVariant();
    frmPairIndiv *w = WindowParts::mFrmPairIndiv(*FormMain());
    if (!w) return QVariant();
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    w->mnuCalculate_Click();
    return QVariant();
}

// The main window's entry closes the window through its own close command,
// and does nothing while none is open.
void Session::ClosePairwiseIndiv() {
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    if (frmPairIndiv *w = WindowParts::mFrmPairIndiv(*FormMain())) w->mnuFileClose_Click();
}

QVariant Session::AssessPairwiseIndividualsCalculate() {
    if (!modelIsOpen(*model())) return QVariant();
    ClosePairwiseIndiv();
    return QVariant();
}

// ---- group ratings window -------------------------------------------------------

void Session::AssessDataIndividual() {
    if (!modelIsOpen(*model())) return;
    auto self = weak_from_this().lock();
    goDataView();
    if (!model()) return;
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    window().QvcDataAssessIndividual();
}

// The moves go through the main window's entry, which does nothing while
// the ratings window is not open.
void Session::AssessDataIndividualsMoveUp() { window().QvcMoveInDataIndiv(QStringLiteral("UP")); }
void Session::AssessDataIndividualsMoveDown() { window().QvcMoveInDataIndiv(QStringLiteral("DOWN")); }
void Session::AssessDataIndividualsMoveLeft() { window().QvcMoveInDataIndiv(QStringLiteral("LEFT")); }
void Session::AssessDataIndividualsMoveRight() { window().QvcMoveInDataIndiv(QStringLiteral("RIGHT")); }
void Session::AssessDataIndividualsMoveTop() { window().QvcMoveInDataIndiv(QStringLiteral("TOP")); }

void Session::MoveDownInDataIndivAssessments() {
    if (modelIsOpen(*model())) window().QvcMoveInDataIndiv(QStringLiteral("DOWN"));
}
void Session::MoveLeftInDataIndivAssessments() {
    if (modelIsOpen(*model())) window().QvcMoveInDataIndiv(QStringLiteral("LEFT"));
}
void Session::MoveRightInDataIndivAssessments() {
    if (modelIsOpen(*model())) window().QvcMoveInDataIndiv(QStringLiteral("RIGHT"));
}
void Session::MoveTopInDataIndivAssessments() {
    if (modelIsOpen(*model())) window().QvcMoveInDataIndiv(QStringLiteral("TOP"));
}

QVariant Session::ModelCurrentDataIndivAlternative() { return window().QvcModelCurrentDataIndivAlternative(); }

void Session::CloseDataIndiv() {
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    if (frmRatIndiv *w = WindowParts::mFrmRatIndiv(*FormMain())) w->mnuFileClose_Click();
}

QVariant Session::AssessDataIndividualsCalculate() {
    if (!modelIsOpen(*model())) return QVariant();
    CloseDataIndiv();
    return QVariant();
}
