// The rows of the model database that name an element (a node or an
// alternative) by its ID, as the schema says which columns do: every column
// AID, NID, N1 or N2 of the format's tables, and WRT where a row hangs below
// a node. The conversions give elements new IDs through them, and the save
// removes the rows whose element the model no longer holds, so that no row
// of a saved file names a node or an alternative the file does not define.
#pragma once
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

class ModelContext;
namespace db { class Connection; }

namespace ElementRows {

// A column of the format that names an element, with the rest of its table's
// key when the column is part of it.
struct ElementColumn {
    QString table, column;
    bool inKey = false;
    QStringList otherKey;
};

// Every column AID, NID, N1 or N2 of the model's and the allocation's tables.
const QList<ElementColumn> &elementColumns();

// The IDs the column holds, upper case.
QSet<QString> heldIDs(db::Connection &cn, const ElementColumn &e);

// In the tables not in `handled`: every row that names moves[i].first names
// moves[i].second instead, in the order given; where the column is part of
// the table's key and the new ID has a row of that key already, the row there
// stays and the later one goes.
void moveIDs(ModelContext &m, const QList<QPair<QString, QString>> &moves, const QStringList &handled);
// In the tables not in `handled`: the rows that name one of ids go.
void dropIDs(ModelContext &m, const QStringList &ids, const QStringList &handled);

// The rows of alternatives the model no longer lists (AltsGlobal), for every
// participant and objective, in the alternatives' priorities, values and
// data; the ideal alternative "A0" stays whether or not it is listed.
void removeRowsOfUnlistedAlternatives(ModelContext &m);

// The elements the model defines: the hierarchy's and the trash can's nodes
// (NodeDefs, TrashNodeDefs) and the alternatives (AltsGlobal), upper case.
struct Definitions {
    QSet<QString> nodes, alternatives;
    explicit Definitions(db::Connection &cn);
    bool operator==(const Definitions &o) const { return nodes == o.nodes && alternatives == o.alternatives; }
};

// When the definitions are no longer those of before (a node or an
// alternative came or went): every row whose element column names a node
// ("N" and a number) that neither the hierarchy nor the trash can defines
// (but "N0", under which the alternatives' costs are kept), or an
// alternative ("A" and a number, but the ideal "A0") the model does not
// list; WRT counts as an element column where the table has one. The
// definitions themselves, and IDs of another form (rating intensities, the
// trash can's root), are left. A save that changes no definition leaves the
// rows alone, so a save of data alone reads no table it does not write.
// Returns the rows removed.
// Notes nothing: run by the save in its transaction, and a save is no change.
int removeRowsOfMissingElements(db::Connection &cn, const Definitions &before);
// A model operation that removed definitions itself (the trash can emptied,
// the alternatives cleared) says so, so that the next save's removal runs
// although the save itself changes no definition.
// Notes nothing: a mark on the connection for the next save; the removal it follows noted its change.
void definitionsRemoved(db::Connection &cn);
// Whether such a removal is still to be followed by a save on cn, and
// forgetting cn (a connection that closes for good): a copy of the model
// that a save writes into in cn's place carries the note over.
bool definitionsRemovedSinceSave(const db::Connection &cn);
// Notes nothing: the mark forgotten with a connection that closes, no change of the model.
void forgetDefinitionsRemoved(const db::Connection &cn);

} // namespace ElementRows
