// The edits of the open model in memory that the external mapping and the
// new server model's goal make: an alternative's name, a mapped datum, a
// column's link to an outside database taken off, and a node's name (the
// mapping's map IDs and cells of the grid's own columns are DataGridEdits'). None notes a change: each
// caller notes one as it always has, once its command is done. The database
// itself is written by the save.
#pragma once
#include <QString>

class ModelContext;

namespace ExternalEdits {

// The alternative's name alone; an unknown AID is passed over.
void setAlternativeName(ModelContext &m, const QString &aid, const QString &name);
// The participant's datum of the pair, marked changed: a record there is
// given the text as it is, a new one the text trimmed.
void setMappedDatum(ModelContext &m, const QString &aid, const QString &wrt, const QString &datum);
// The grid column's link to an outside database (connection, table, fields,
// server, database, user, password, type and authentication) is cleared;
// false, with nothing changed, for a column the model does not have.
bool clearColumnLink(ModelContext &m, const QString &columnKey);
// The node's name; a node the model does not define is passed over.
void setNodeName(ModelContext &m, const QString &nid, const QString &name);

} // namespace ExternalEdits
