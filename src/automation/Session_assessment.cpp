// The session's assessment members: pairwise assessment and calculation of
// clusters, the ratings and utility-curve editors, and the alternatives'
// commands, each through the session's own main window.
#include "automation/Session.h"

#include "automation/SessionSupport.h"
#include "mainwindow/frmMain.h"
#include "platform/QvError.h"
#include "platform/tree/TreeControl.h"

namespace {

bool modelIsOpen(const frmMain &m) { return !m.mAppFilename.isEmpty(); }

} // namespace

void Session::AssessPairwise() {
    if (!modelIsOpen(*mFm)) return;
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    mFm->QvcAssessmentPairwise();
}

std::shared_ptr<KeyedCollection<QVariant>> Session::AssessCalculate(bool dontShowPriorities) {
    if (!modelIsOpen(*mFm)) return nullptr;
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    return std::make_shared<KeyedCollection<QVariant>>(mFm->QvcAssessmentCalculate(dontShowPriorities));
}

std::shared_ptr<KeyedCollection<QVariant>> Session::CalculateWRT(const QString &NID) {
    if (!modelIsOpen(*mFm)) return nullptr;
    if (!mFm->mtv) throw QvError(TreeControl::ErrNoNode, QStringLiteral("No model is open."));
    // A key the tree lacks fails here, before anything is calculated.
    const TreeNode node = mFm->mtv->Nodes(NID);
    return std::make_shared<KeyedCollection<QVariant>>(mFm->QvcCalculateWRT(node.Key()));
}

QVariant Session::ModelGoRatingsIntensities() {
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    mFm->mnuFormulasRatings_Click();
    return QVariant();
}

QVariant Session::ModelGoUtilityCurveSpecification() {
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    mFm->MnuFormType_Click(1);
    return QVariant();
}

QVariant Session::ModelRatingIntensitiesAssess() {
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    mFm->cmdRatingsAssess_Click();
    return QVariant();
}

QVariant Session::ModelRatingsIntensitiesAssessClose() {
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    mFm->cmdRatingsTabExit_Click();
    return QVariant();
}

void Session::RecordUtilityCurveChanges() {
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    mFm->QVCrecordUtilityCurveChanges();
}

// An editor opened on a part the model lacks would later store a document or
// note for it.
void Session::ModelEditInformationDocumentforObjective(const QString &NID) {
    SessionSupport::requireId(mFm, SessionSupport::IdOf::Element, NID, "NID");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    mFm->qvcEditInformationDocumentforObjective(NID);
}

void Session::ModelEditNoteForObjective(const QString &NID, int Top, int Left, int Height, int Width) {
    SessionSupport::requireId(mFm, SessionSupport::IdOf::Node, NID, "NID");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    mFm->qvcEditNoteForObjective(NID, Top, Left, Height, Width);
}

void Session::ModelEditNoteForDatagridCell(const QString &AID, const QString &NID, int Top, int Left, int Height,
                                           int Width) {
    SessionSupport::requireId(mFm, SessionSupport::IdOf::Alternative, AID, "AID");
    SessionSupport::requireId(mFm, SessionSupport::IdOf::Node, NID, "NID");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    mFm->qvcEditNoteForDatagridCell(AID, NID, Top, Left, Height, Width);
}

void Session::EditCurrentAlternative() {
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    mFm->mnuEditAltName_Click(QString());
}

void Session::InactivateAlternative() {
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    mFm->mnuEditAlternativeInactivate_Click();
}

void Session::InsertAlternative() {
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    mFm->mnuEditInsertAlt_Click();
}
