// The edits of the open model in memory that the external mapping makes: a
// mapped datum and a column's link to an outside database taken off (its
// alternatives' names, map IDs and cells of the grid's own columns are
// HierarchyEdits' and DataGridEdits'). Each notes its change as a Data
// change (of the datum's covering objective, of the column); one that finds
// nothing to change notes nothing. The database itself is written by the save.
#pragma once
#include <QString>

class ModelContext;
struct clsGridColumn;

namespace ExternalEdits {

// The participant's datum of the pair, marked changed (the data marked for
// the save): a record there is given the text as it is, a new one the text
// trimmed.
void setMappedDatum(ModelContext &m, const QString &aid, const QString &wrt, const QString &datum);
// The cell of participant pid's alternative in the user column uid (the
// participant's text as the grid keeps it) gets the datum read from outside.
void setMappedUserCell(ModelContext &m, const QString &pid, const QString &aid, const QString &uid, const QString &datum);
// The grid column's link to an outside database (connection, table, fields,
// server, database, user, password, type and authentication) is cleared;
// false, with nothing changed, for a column the model does not have.
bool clearColumnLink(ModelContext &m, const QString &columnKey);
// The grid column's link to an outside database made what link holds (its
// connection, table, fields, server, database, user, password, type and
// authentication); false, with nothing changed, for a column the model does not have.
bool setColumnLink(ModelContext &m, const QString &columnKey, const clsGridColumn &link);

} // namespace ExternalEdits
