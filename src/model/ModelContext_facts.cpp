// The model's answers to what common's shared procedures ask of the current
// main window's model (common/ModelFacts.h).
#include "common/ModelFacts.h"
#include "model/EngineScratch.h"
#include "common/ProcessState.h"
#include "common/modCheckers.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"

ModelFacts *currentModelFacts() { return currentModel(); }

QString ModelContext::modelNameForLog() const { return mModelName; }

bool ModelContext::sendsLogByEMail() const { return mSendEMail; }

QStringList ModelContext::globalAlternativeNames() const {
    QStringList names;
    names.reserve(mcAltsGlobal.Count());
    // The collection counts from 1, so the loop includes Count() itself: three alternatives are
    // Item(1) to Item(3). Each name is trimmed and can differ from the stored AltName by its outer
    // spaces.
    for (int i = 1; i <= mcAltsGlobal.Count(); ++i) names << mcAltsGlobal.Item(i).AltName.trimmed();
    return names;
}

QString ModelContext::facilitatorPasswordStored() const { return mFacilitatorPassword.toString(); }

void ModelContext::keepSuppliedPassword(const QString &entered) { mUserSuppliedPassword = entered; }

// Empty while there is no connection, as happens during CreateNewDB, which lets the old one go
// before it sets up the next.
QString ModelContext::databaseConnectionString() const { return mAdoCn ? mAdoCn->ConnectionString() : QString(); }

void ModelContext::setUpDatabaseAgain() { GlobalAdoConnectionSetup(); }

// A reference into the engine scratch of this model, not a copy: what is later written there shows
// through it.
const std::vector<int> &ModelContext::activePIDs() const { return engineScratch(*this).ActivePID; }

void ModelContext::setPromptToShowSensitivity(bool on) { mPromptToShowSensitivity = on; }

bool ModelContext::gridColumnKeyAtPos(int pos, QString &key) const {
    return modCheckers::fcnGridColumnKeyAtPos(&mcGridColsDefs, pos, key);
}
