// The journal guard for SQLite files that are opened through Qt SQL directly
// rather than through db::Connection (a data-grid column's outside database):
// the same file system layer every Connection goes through, which never plays
// back a journal that this user's program did not write or that names a
// super-journal, judges a journal by the file actually opened, and deletes
// no file but a database's own companions.
#pragma once
#include <QString>

namespace db {

// The database name that opens the file at path through the guard; give
// the connection the option QSQLITE_OPEN_URI.
QString guardedSqliteName(const QString &path);
// Throws QvError when beside path is a journal or WAL that this user's
// program did not write (the database would read it into the file).
void refuseForeignCompanions(const QString &path);
// Why the guard last refused a companion on this thread (the message for the
// user), once: empty when it refused none since it was last asked.
QString takeGuardRefusal();

} // namespace db
