#include "model/ModelContext.h"

#include "platform/db/Connection.h"

ModelContext::ModelContext() = default;
ModelContext::~ModelContext() = default;
