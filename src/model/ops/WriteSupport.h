// What the model operations share: the open model's connection, and the
// note that what an operation wrote is the model's until the next save (the
// operation's change goes to the model's change signal once the operation
// has done its writes; one that fails changes nothing and notes nothing).
#pragma once
#include "model/ModelChanges.h"

#include <exception>

class ModelContext;
namespace db { class Connection; }

namespace ModelOps {

db::Connection &connection(ModelContext &m);
// The same, null while the model holds no connection.
db::Connection *heldConnection(const ModelContext &m);

class Changes {
public:
    Changes(ModelContext &m, ModelChange::Kind kind, const QString &id = QString(), float pid = ModelChange::AnyParticipant)
        : mModel(m), mChange{kind, id, pid}, mExceptions(std::uncaught_exceptions()) {}
    ~Changes();
    Changes(const Changes &) = delete;
    Changes &operator=(const Changes &) = delete;

private:
    ModelContext &mModel;
    const ModelChange mChange;
    const int mExceptions;
};

} // namespace ModelOps
