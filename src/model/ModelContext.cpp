#include "model/ModelContext.h"

#include "model/ModelQuestions.h"
#include "model/ModelChanges.h"
#include "model/EngineScratch.h"
#include "platform/db/Connection.h"

ModelContext::ModelContext()
    : mChanges(std::make_unique<ModelChanges>(mNotSaved)), mScratch(std::make_unique<EngineScratch>()) {}
ModelContext::~ModelContext() = default;

ModelQuestions &ModelContext::questions() { return mQuestions ? *mQuestions : ModelQuestions::unattended(); }

void ModelContext::setQuestions(std::unique_ptr<ModelQuestions> asker) { mQuestions = std::move(asker); }
