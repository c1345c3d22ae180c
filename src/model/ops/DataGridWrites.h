// The data grid's writes of rows the save does not write itself: a
// participant's data and values erased, a column of the grid's own removed
// with its cells and link, a field added to the alternatives' table, the
// values and document of an alternative deleted, and one cell cleared. Named
// operations on the open model's connection, every value bound; none asks
// anything. Each marks the model unsaved: what it writes is the model's
// until the next save.
#pragma once
#include <QString>
#include <QVariant>
#include <optional>

class ModelContext;

namespace DataGridWrites {

// The tables a participant's grid rows are in.
enum class GridTable { AltsData, AltsValues };

// A participant's rows of table (below wrt, or under every objective).
void eraseParticipantRows(ModelContext &m, GridTable table, int pid, const std::optional<QString> &wrt);
// A column of the grid's own: every participant's cells, its definition and its link.
void removeUserColumn(ModelContext &m, const QString &uid);
// A text field of at most 30 characters added to the alternatives' table
// (name checked by the caller: letters, digits and underscores).
void addAlternativesField(ModelContext &m, const QString &name);
// Every participant's values of an alternative, and its document.
void removeAlternativeValues(ModelContext &m, const QString &aid);
void removeAlternativeDocument(ModelContext &m, const QString &aid);
// A participant's datum and value of an alternative under wrt.
void clearCell(ModelContext &m, const QString &wrt, const QString &aid, const QVariant &pid);

} // namespace DataGridWrites
