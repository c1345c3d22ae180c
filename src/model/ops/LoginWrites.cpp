#include "model/ops/LoginWrites.h"

#include "model/ops/WriteSupport.h"
#include "platform/db/Connection.h"

namespace LoginWrites {

void addParticipant(ModelContext &m, int pid, const QString &name, const QVariant &storedPassword) {
    // The row is in the working copy only: the model is unsaved until a save
    // publishes it with the participant count that goes with it.
    ModelOps::Changes note(m, ModelChange::Participants, QString(), float(pid));
    db::Connection &cn = ModelOps::connection(m);
    cn.Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Keypad, Wave, Participating, Password) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {pid, name, pid, 1, -1, storedPassword});
    // The stored next number goes with the row, so that the next participant
    // added anywhere gets a number of his own even where the save that
    // publishes this row writes no settings (a participant's own save).
    cn.Execute(QStringLiteral("UPDATE MProperties SET PValue = ? WHERE PropertyName = 'NextPersonID' AND "
                              "CAST(PValue AS INTEGER) < ?"),
               {QString::number(pid + 1), pid + 1});
    if (cn.ColumnExists(QStringLiteral("Properties"), QStringLiteral("NextPersonID")))
        cn.Execute(QStringLiteral("UPDATE Properties SET NextPersonID = ? WHERE NextPersonID IS NULL OR NextPersonID < ?"),
                   {pid + 1, pid + 1});
}

} // namespace LoginWrites
