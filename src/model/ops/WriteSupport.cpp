#include "model/ops/WriteSupport.h"

#include "model/ModelContext.h"

namespace ModelOps {

db::Connection &connection(ModelContext &m) { return *m.mAdoCn; }

Changes::~Changes() {
    if (std::uncaught_exceptions() == mExceptions) mModel.changes().note(mChange);
}

} // namespace ModelOps
