// What the model operations share: the open model's connection, and the
// mark that what an operation wrote is the model's until the next save (the
// model counts as changed once the operation has done its writes; one that
// fails changes nothing).
#pragma once
#include "model/ModelContext.h"
#include "platform/db/Connection.h"

#include <exception>

namespace ModelOps {

inline db::Connection &connection(ModelContext &m) { return *m.mAdoCn; }

class Changes {
public:
    explicit Changes(ModelContext &m) : mModel(m), mExceptions(std::uncaught_exceptions()) {}
    ~Changes() {
        if (std::uncaught_exceptions() == mExceptions) mModel.mNotSaved = true;
    }
    Changes(const Changes &) = delete;
    Changes &operator=(const Changes &) = delete;

private:
    ModelContext &mModel;
    const int mExceptions;
};

} // namespace ModelOps
