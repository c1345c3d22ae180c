// The model database format as data: every table of a model in the order a
// new database receives them, each column with its kind, width, Null and
// empty-text rules and default, the keys and the default rows. The SQLite
// form is derived from this description, and so are the layout upgrade and
// the copy to a server database; nothing else spells out the format.
#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db { class Connection; }

namespace Schema {

// Layout version of the format described here.
inline constexpr const char *LayoutVersion = "3.01";

enum class Kind { Long, Short, Single, Double, Date, YesNo, Text, Memo, Binary };

struct Column {
    QString name;
    Kind kind = Kind::Text;
    int size = 0;              // Text: at most this many characters
    bool required = false;     // refuses Null
    bool allowEmpty = true;    // Text and Memo: accepts the empty text
    QVariant defaultValue;     // declared default (Yes/No columns: 0), or null for none
    bool noCase = false;       // Text: compares without regard to case (key columns always do)
};

struct Index {
    QString name;
    QStringList columns;
    bool unique = false;
};

// A value of a default row, by column name.
using Row = QList<QPair<QString, QVariant>>;

struct Table {
    QString name;
    QList<Column> columns;
    QString keyName;           // "PrimaryKey", or empty for a table without key
    QStringList key;           // key columns in key order
    QList<Index> indexes;      // further indexes (People: "Pkey")
    QList<Row> defaultRows;

    const Column *column(const QString &name) const;   // case-insensitive
    bool isKeyColumn(const QString &name) const;
};

// The tables of a new model, in creation order.
const QList<Table> &modelTables();
// The image library tables, made on demand.
const QList<Table> &imageTables();
// The resource allocation's tables, made by the allocation's first save of each.
const QList<Table> &allocationTables();
// A table of the format by name; caseSensitive as the table-adding operation compares.
const Table *findTable(const QString &name, bool caseSensitive = true);

// The width catalogue: the size of a Text column (255 for a Text column given
// no size), 0 for a column of any other kind, -1 for a column the format does not have.
int fieldSize(const QString &table, const QString &column);

// The engine type code of a kind (3 Long, 2 Short, 4 Single, 5 Double,
// 7 Date, 11 Yes/No, 202 Text, 203 Memo, 205 binary).
int engineTypeCode(Kind kind);
QString kindName(Kind kind);

// A value written into a statement as a literal, for a column's DEFAULT:
// NULL, a number as it is, or a text quoted with its quotes doubled. The
// file and the server read these the same way.
QString sqlLiteral(const QVariant &v);

// ---- the SQLite form ----
// The declared type of a column ("INT", "REAL", "TEXT", "BLOB").
QString sqliteType(Kind kind);
// The column's definition inside CREATE TABLE.
QString sqliteColumnSql(const Table &t, const Column &c);
// CREATE TABLE with every column, its rules and the key.
QString createTableSql(const Table &t);
// CREATE [UNIQUE] INDEX statements of the further indexes.
QStringList createIndexSql(const Table &t);
// Creates the table, its indexes and (when withRows) its default rows.
void createTable(db::Connection &cn, const Table &t, bool withRows = true);
// Creates every table of a new model, in order, with its default rows.
void createModel(db::Connection &cn);
// Splits SQL text into its statements at semicolons outside quotes; "--"
// comments are dropped.
QStringList splitStatements(const QString &sql);
// Inserts one row given by column name (names are checked against the table).
void insertRow(db::Connection &cn, const Table &t, const Row &row);

} // namespace Schema
