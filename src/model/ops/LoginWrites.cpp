#include "model/ops/LoginWrites.h"

#include "model/ModelContext.h"
#include "platform/db/Connection.h"

namespace LoginWrites {

void addParticipant(ModelContext &m, int pid, const QString &name, const QVariant &storedPassword) {
    m.mAdoCn->Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Keypad, Wave, Participating, Password) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {pid, name, pid, 1, -1, storedPassword});
}

} // namespace LoginWrites
