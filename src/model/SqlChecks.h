// Checks of SQL text that a model or a host supplies, before it runs: the
// model's active-participants query, and the participant queries built on it.
#pragma once
#include <QString>

namespace SqlChecks {

// The active-participants query of the model, checked to be one read-only
// SELECT on the People table; throws QvError otherwise.
QString checkedPeopleQuery(const QString &sql);
// The participant numbers of the active participants other than the combined
// one, as a sub-select for "PID in (...)".
QString sqlPeoplePart(const QString &peopleActive);
// The active participants other than the combined one, ordered by PID.
QString sqlPeopleToCombine(const QString &peopleActive, int dbSource);

} // namespace SqlChecks
