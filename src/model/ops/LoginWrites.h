// The login's write: a participant who logs in under a new name becomes a
// row of People (with the facilitator's judgments and data copied by the
// participants' operation when asked). A named operation on the open
// model's connection, every value bound.
#pragma once
#include <QString>
#include <QVariant>

class ModelContext;

namespace LoginWrites {

// The new participant pid named name, taking part, keypad pid, wave 1, with
// the password as stored (scrambled; empty for none).
void addParticipant(ModelContext &m, int pid, const QString &name, const QVariant &storedPassword);

} // namespace LoginWrites
