#include "model/ModelContext.h"

#include "model/ModelChanges.h"
#include "platform/db/Connection.h"

ModelContext::ModelContext() : mChanges(std::make_unique<ModelChanges>(mNotSaved)) {}
ModelContext::~ModelContext() = default;
