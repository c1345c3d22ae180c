/*
 * Builds and destroys the parts a model owns, and swaps who answers its questions and which window
 * hooks it calls.
 */
#include "model/ModelContext.h"

#include "model/ModelQuestions.h"
#include "model/ModelChanges.h"
#include "model/EngineScratch.h"
#include "model/ModelStore.h"
#include "platform/db/Connection.h"

// The references bind once, so a load must refill these collections in place: replacing mStore
// would leave them dangling.
ModelContext::ModelContext()
    : mStore(std::make_unique<ModelCollections>()),
      mcNodeDefs(mStore->mcNodeDefs),
      mcNodeinfo(mStore->mcNodeinfo),
      mcJudgments(mStore->mcJudgments),
      mcAltsGlobal(mStore->mcAltsGlobal),
      mcAltsActive(mStore->mcAltsActive),
      mcAltsPrty(mStore->mcAltsPrty),
      mcAltsData(mStore->mcAltsData),
      mcAltsValues(mStore->mcAltsValues),
      mcLLcritFormulas(mStore->mcLLcritFormulas),
      mcIntensities(mStore->mcIntensities),
      mcLLcritIntensities(mStore->mcLLcritIntensities),
      mcGridColsDefs(mStore->mcGridColsDefs),
      mcUDColsDefs(mStore->mcUDColsDefs),
      mcUDColsData(mStore->mcUDColsData),
      mcProperties(mStore->mcProperties),
      mcProCons(mStore->mcProCons),
      mcBackups(mStore->mcBackups),
      mChanges(std::make_unique<ModelChanges>(mUnsavedState)), mScratch(std::make_unique<EngineScratch>()) {}
// Defined here because the unique_ptr members need the complete types, which the header only
// forward declares.
ModelContext::~ModelContext() = default;

ModelQuestions &ModelContext::questions() { return mQuestions ? *mQuestions : ModelQuestions::unattended(); }

// Destroys the previous asker, so a reference kept from questions() dangles afterwards; null
// brings back the unattended one.
void ModelContext::setQuestions(std::unique_ptr<ModelQuestions> asker) { mQuestions = std::move(asker); }

void ModelContext::setWindowHooks(std::unique_ptr<ModelWindowHooks> hooks) {
    // windowHooks() dereferences this pointer unchecked, so it must not become null.
    mWindowHooks = hooks ? std::move(hooks) : std::make_unique<ModelWindowHooks>();
}
