/*
 * Gives operations the model's connection and notes their change when a Changes object ends.
 */
#include "model/ops/WriteSupport.h"

#include "model/ModelContext.h"

namespace ModelOps {

// Call only while a connection is held; heldConnection can be tested for null.
db::Connection &connection(ModelContext &m) { return *m.mAdoCn; }

db::Connection *heldConnection(const ModelContext &m) { return m.mAdoCn.get(); }

Changes::~Changes() {
    // Equal counts mean no exception has begun unwinding since construction, even if one already
    // was then.
    if (std::uncaught_exceptions() == mExceptions) mModel.changes().note(mChange);
}

} // namespace ModelOps
