// The session's assessment members: pairwise assessment and calculation of
// clusters, the ratings and utility-curve editors, and the alternatives'
// commands, each through the session's own main window.
#include "automation/Session.h"
#include "automation/SessionHost.h"

#include "assessment/UtilityCurveView.h"
#include "automation/SessionSupport.h"
#include "shell/WindowParts.h"
#include "assessment/AssessmentCommands.h"
#include "model/ModelFields.h"
#include "platform/QvError.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/TreeViews.h"

namespace {

bool modelIsOpen(const ModelContext &m) { return !ModelFields::appFilename(m).isEmpty(); }

} // namespace

void Session::AssessPairwise() {
    if (!modelIsOpen(*model())) return;
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    window().QvcAssessmentPairwise();
}

std::shared_ptr<KeyedCollection<QVariant>> Session::AssessCalculate(bool dontShowPriorities) {
    if (!modelIsOpen(*model())) return nullptr;
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    return std::make_shared<KeyedCollection<QVariant>>(window().QvcAssessmentCalculate(dontShowPriorities));
}

std::shared_ptr<KeyedCollection<QVariant>> Session::CalculateWRT(const QString &NID) {
    if (!modelIsOpen(*model())) return nullptr;
    if (!TreeViews::mtv(*model())) throw QvError(TreeControl::ErrNoNode, QStringLiteral("No model is open."));
    // A key the tree lacks fails here, before anything is calculated.
    const TreeNode node = TreeViews::mtv(*model())->Nodes(NID);
    return std::make_shared<KeyedCollection<QVariant>>(
        ModelFields::calculateWRT(*model(), node.Key(), mHost->assessment().comparison()));
}

QVariant Session::ModelGoRatingsIntensities() {
    SessionSupport::requireModelWrite(model(), "ModelGoRatingsIntensities");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    window().mnuFormulasRatings_Click();
    return QVariant();
}

QVariant Session::ModelGoUtilityCurveSpecification() {
    SessionSupport::requireModelWrite(model(), "ModelGoUtilityCurveSpecification");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    WindowParts::subFormulaType(*FormMain(), 1, false);
    return QVariant();
}

QVariant Session::ModelRatingIntensitiesAssess() {
    SessionSupport::requireModelWrite(model(), "ModelRatingIntensitiesAssess");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    window().cmdRatingsAssess_Click();
    return QVariant();
}

QVariant Session::ModelRatingsIntensitiesAssessClose() {
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    window().cmdRatingsTabExit_Click();
    return QVariant();
}

void Session::RecordUtilityCurveChanges() {
    SessionSupport::requireModelWrite(model(), "RecordUtilityCurveChanges");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    WindowParts::utilityCurveView(*FormMain())->QVCrecordUtilityCurveChanges();
}

// An editor opened on a part the model lacks would later store a document or
// note for it.
void Session::ModelEditInformationDocumentforObjective(const QString &NID) {
    const QString nid = SessionSupport::requireId(model(), SessionSupport::IdOf::Element, NID, "NID");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    window().qvcEditInformationDocumentforObjective(nid);
}

void Session::ModelEditNoteForObjective(const QString &NID, int Top, int Left, int Height, int Width) {
    const QString nid = SessionSupport::requireId(model(), SessionSupport::IdOf::Node, NID, "NID");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    window().qvcEditNoteForObjective(nid, Top, Left, Height, Width);
}

void Session::ModelEditNoteForDatagridCell(const QString &AID, const QString &NID, int Top, int Left, int Height,
                                           int Width) {
    const QString aid = SessionSupport::requireId(model(), SessionSupport::IdOf::Alternative, AID, "AID");
    const QString nid = SessionSupport::requireId(model(), SessionSupport::IdOf::Node, NID, "NID");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    window().qvcEditNoteForDatagridCell(aid, nid, Top, Left, Height, Width);
}

void Session::EditCurrentAlternative() {
    SessionSupport::requireModelWrite(model(), "EditCurrentAlternative");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    window().mnuEditAltName_Click(QString());
}

void Session::InactivateAlternative() {
    SessionSupport::requireModelWrite(model(), "InactivateAlternative");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    window().mnuEditAlternativeInactivate_Click();
}

void Session::InsertAlternative() {
    SessionSupport::requireModelWrite(model(), "InsertAlternative");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    window().mnuEditInsertAlt_Click();
}
