// The check of a model file's schema as it is opened. A file made or changed
// outside the program may carry schema objects of its own that would act
// inside our saves. SQLite builds each object from its statement, whatever
// the spelling of its entry's type, so the statements are what is checked:
//  - a trigger is never part of a model: it is dropped;
//  - an index that is not one of the model's own (by table and name, over
//    plain columns, without a condition) is dropped;
//  - a table whose statement has a clause a model's table never has (a
//    conflict clause, a foreign key, a generated column, a virtual table's
//    module) refuses the file: its data cannot be dropped.
//  - a name of one of the program's tables that the file holds as anything
//    but a plain table (a view, an index, a virtual table) refuses the file:
//    reading it could run without end, and writing it fails.
// Views stay: the participants' saved queries are views, checked when chosen.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace db { class Connection; }

namespace SchemaCheck {

struct Findings {
    QStringList dropped;    // "trigger qv_evil", "index x", as the user is told
    QStringList refused;    // "table NodeDefs (ON CONFLICT)"
    struct Object {
        qint64 rowid = 0;
        QString type, name;   // the entry's type as spelled, its name
        QString kind;         // "trigger" or "index"
    };
    std::vector<Object> toDrop;
    bool any() const { return !dropped.isEmpty() || !refused.isEmpty(); }
};

// What the file's schema holds that a model never does; changes nothing.
Findings inspect(db::Connection &cn);

// The names among tables that the database holds as anything but a plain
// table, by each entry's statement (as SQLite builds it, whatever the entry's
// type says): "People (a view)". One read of the catalogue; a name the
// database lacks is not named. For any database file whose tables the
// program reads by name.
QStringList notTables(db::Connection &cn, const QStringList &tables);
// Throws QvError when notTables finds any, with a message that names them
// and the file (what: "The participants' file CAR.cmn").
void requireTables(db::Connection &cn, const QStringList &tables, const QString &what);

// The tables every model holds (those of a new model) that the database
// lacks, named as the model names them; one read of the catalogue. Tables
// made on demand (images, the allocation's) are not among them.
QStringList missingModelTables(db::Connection &cn);
// Throws QvError when missingModelTables finds any, naming them and the
// database (what: "The model qvbig on the server 127.0.0.1"); done (the
// user's word for what was stopped: "opened", "saved").
void requireModelTables(db::Connection &cn, const QString &what, const QString &done);

// Drops the objects of findings.dropped in one transaction; throws QvError
// (the file then as it was) when they cannot be dropped.
void drop(db::Connection &cn, const Findings &findings);

} // namespace SchemaCheck
