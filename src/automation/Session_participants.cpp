// The session's participant members: the participant shown, chosen by number
// or name and switched through the main window; the password check; the
// facilitator's role; the participants window; participants added and copied.
#include "automation/Session.h"
#include "hierarchy/HierarchyCommands.h"

#include "automation/PasswordAttempts.h"
#include "automation/SessionSupport.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "group/ParticipantAccess.h"
#include "group/ParticipantsView.h"
#include "shell/WindowParts.h"
#include "model/ModelFields.h"
#include "model/SchemaCheck.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"
#include "model/People.h"

#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <cmath>
#include "hierarchy/TreeViews.h"

namespace {

// A host knows a participant by his whole number.
int wholePid(const Person &p) { return int(std::lround(p.PID)); }

// A connection of its own to the model file as last saved.
std::unique_ptr<db::Connection> ownConnection(const QString &modelFile) {
    auto cn = std::make_unique<db::Connection>(db::Connection::fileConnectionString(modelFile));
    cn->setHoldsLock(false);
    cn->Open();
    SchemaCheck::requireTables(*cn, {QStringLiteral("People")}, QStringLiteral("The model file ") + modelFile);
    return cn;
}

// The participant a host's value names: a number (or numeric text) by PID,
// any other text by the exact name. -1 for nobody.
int participantNamed(const QVariant &value, const QList<QPair<int, QString>> &people) {
    if (value.typeId() == QMetaType::Nullptr) return -1;   // Null names nobody
    const QString text = value.toString();
    bool numeric = false;
    const double number = text.trimmed().toDouble(&numeric);
    for (const auto &p : people) {
        if (numeric && double(p.first) == number) return p.first;
        if (p.second == text) return p.first;
    }
    return -1;
}

} // namespace

QList<QPair<int, QString>> Session::participantsList() const {
    QList<QPair<int, QString>> out;
    QList<Person> rows;
    if (ModelFields::connection(*model()) && ModelFields::connection(*model())->isOpen()) {
        rows = People::readPeople(*ModelFields::connection(*model()));
    } else if (FileExists(ModelName())) {
        auto cn = ownConnection(ModelName());
        rows = People::readPeople(*cn);
    } else {
        return out;
    }
    for (const Person &r : rows) out << qMakePair(wholePid(r), r.PersonName);
    return out;
}

void Session::setModelPID(const QVariant &value) {
    auto self = weak_from_this().lock();
    QVariant v = value;
    if (v.typeId() == QMetaType::Nullptr) return;   // Null names nobody
    if (!v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty())) v = QStringLiteral("0");
    int pid = -1;
    const auto people = participantsList();
    const bool open = ModelFields::connection(*model()) && ModelFields::connection(*model())->isOpen() && !ModelName().isEmpty();
    if (people.isEmpty() && !open) {
        // No model to ask yet: a number is kept for the opening.
        bool ok = false;
        const double n = v.toString().trimmed().toDouble(&ok);
        if (ok && n >= 0 && n == std::floor(n)) pid = int(n);
    } else {
        pid = participantNamed(v, people);
        if (pid < 0)
            throw QvError(QvError::InvalidProcedureCall,
                          QStringLiteral("ModelPID: the model has no participant \"%1\"; nothing was changed.")
                              .arg(v.toString().left(50)));
    }
    if (pid < 0) return;
    // An open model shows a participant session another instance only as the
    // login would: a host cannot answer a password question here.
    if (open) SessionSupport::requireInstanceRead(model(), "ModelPID", float(pid));
    mModelPID = pid;
    if (!open || !TreeViews::mtv(*model())) return;   // takes effect when the model opens

    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    // Each step of the switch goes on when an earlier one failed.
    Guards::Quietly("ModelPID switching", [&] { WindowParts::setSwitchingModes(*FormMain(), true); });
    const auto done = qScopeGuard([this] {
        if (model()) WindowParts::setSwitchingModes(*FormMain(), false);
    });
    bool assumed = false;
    Guards::Quietly("ModelPID prompts", [&] {
        assumed = ModelFields::promptAssumeOK(*model());
        ModelFields::promptAssumeOK(*model()) = true;
    });
    Guards::Quietly("ModelPID subChangePerson", [&] {
        QVariant p = double(mModelPID);
        ModelFields::changePerson(*model(), p);
    });
    if (!model()) return;
    Guards::Quietly("ModelPID prompts back", [&] { ModelFields::promptAssumeOK(*model()) = assumed; });
    Guards::Quietly("ModelPID load flag", [&] { ModelFields::inFileLoad(*model()) = false; });
    Guards::Quietly("ModelPID data grid", [&] {
        if (fcnCurrentTab().toInt() == 8) WindowParts::subSwitchInAltDataGrid(*FormMain());
    });
}

QVariant Session::ModelPIDname() {
    for (const auto &p : participantsList())
        if (p.first == mModelPID) {
            mModelPIDname = p.second;
            return mModelPIDname;
        }
    throw QvError(QvError::InvalidProcedureCall, QStringLiteral("There is no participant %1 in the model.").arg(mModelPID));
}

bool Session::CheckPassword(const QVariant &PID, const QString &Password) {
    const QString model = ModelName();
    if (model.isEmpty()) return false;
    bool numeric = false;
    const double wanted = PID.toString().trimmed().toDouble(&numeric);
    if (!numeric) return false;
    if (!PasswordAttempts::mayCheck(model)) return false;
    auto cn = ownConnection(model);
    for (const Person &r : People::readPeople(*cn)) {
        if (double(wholePid(r)) != wanted) continue;
        bool matched = false;
        if (r.Password.isNull()) {
            matched = true;   // a participant without a password
        } else {
            const QString stored = r.Password.toString();
            matched = stored.isEmpty() ? Password.isEmpty() : Globals::fcnPasswordMatches(Password, stored);
        }
        PasswordAttempts::record(model, matched);
        return matched;
    }
    return false;
}

QVariant Session::FacilitatorFlag() const { return ModelFields::facilitator(*model()); }

void Session::setFacilitatorFlag(const QVariant &value) {
    auto self = weak_from_this().lock();
    const bool take = !value.isNull() && value.toBool();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    if (take) {
        if (CheckPassword(0, ModelFields::userSuppliedPassword(*model()))) {
            ModelFields::facilitator(*model()) = true;
            const bool coverWasOn = window().pCover() && !window().pCover()->isHidden();
            WindowParts::pCoverOn(*FormMain(), true, false);
            WindowParts::SetMainToolbar(*FormMain(), WindowParts::mMainToolbarSetTo(*FormMain()));
            WindowParts::pCoverOn(*FormMain(), coverWasOn, false);
        }
    } else {
        ModelFields::facilitator(*model()) = false;
    }
    window().subSetTVHolderColor();
}

QVariant Session::UserSuppliedPassword() const { return QString(); }
void Session::setUserSuppliedPassword(const QVariant &value) { ModelFields::userSuppliedPassword(*model()) = value.toString(); }

QVariant Session::NextPersonID() const { return ModelFields::nextPersonID(*model()); }

// The participants window edits every participant's row: the facilitator's alone.
frmPeople *Session::PeopleTableLoad() {
    SessionSupport::requireModelWrite(model(), "PeopleTableLoad");
    return WindowParts::QvcPeopleTableLoad(*FormMain());
}
frmPeople *Session::PeopleTableShow() {
    SessionSupport::requireModelWrite(model(), "PeopleTableShow");
    return window().QvcPeopleTableShow();
}
void Session::PeopleTableUnload() { window().QvcPeopleTableUnload(); }

void Session::subReloadPersonCombo() {
    if (!model()) return;
    FlagGuard<bool> opening(ModelFields::openingModel(*model()), true);
    WindowParts::reloadCmbPersonAndSetIndex(*FormMain());
}

bool Session::AddPeople(const QVariantList &colOfPeopleNames) {
    SessionSupport::requireModelWrite(model(), "AddPeople");
    if (colOfPeopleNames.isEmpty()) return false;
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    if (!hierarchy().fcnRevertCopyFirst(QStringLiteral("Before Adding People"))) return false;
    window().QvcAddPeople(colOfPeopleNames);
    subReloadPersonCombo();
    return true;
}

void Session::AddPeopleAndSetDesignatedFields(const QVariantList &colOfPeopleNames, const QVariantList &colOfFieldNames,
                                              const QVariantList &colOfFieldValues) {
    SessionSupport::requireModelWrite(model(), "AddPeopleAndSetDesignatedFields");
    if (colOfPeopleNames.isEmpty()) return;
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    if (!hierarchy().fcnRevertCopyFirst(QStringLiteral("Before Adding People"))) return;
    window().QvcAddPeopleAndSetDesignatedFields(colOfPeopleNames, colOfFieldNames, colOfFieldValues);
    subReloadPersonCombo();
}

void Session::ChangePersonDesignatedFields(int PID, const QVariantList &colOfFieldNames, const QVariantList &colOfFieldValues) {
    SessionSupport::requireModelWrite(model(), "ChangePersonDesignatedFields");
    if (colOfFieldNames.isEmpty()) return;
    SessionSupport::requireId(model(), SessionSupport::IdOf::Participant, PID, "PID");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    window().QvcChangePersonDesignatedFields(PID, colOfFieldNames, colOfFieldValues);
    subReloadPersonCombo();
}

qint32 Session::CopyPerson(float fromPID, const QString &ToName, bool bcopyJudgments, bool bcopyData) {
    SessionSupport::requireModelWrite(model(), "CopyPerson");
    SessionSupport::requireId(model(), SessionSupport::IdOf::Participant, QString::number(double(fromPID)), "fromPID");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    return window().QvcCopyPerson(fromPID, ToName, bcopyJudgments, bcopyData);
}
