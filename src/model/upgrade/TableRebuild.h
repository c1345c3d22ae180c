// Changing a table's form where SQLite's ALTER TABLE cannot: the table's
// definition is read from its CREATE TABLE text, edited here column by column
// and key by key, and the table is made again in the new form with its rows
// copied (create the new form, copy the rows, drop the old table, give the new
// one the old name, make the indexes again). Columns that are not edited keep
// their definition word for word.
//
// Several edits of one table are gathered first and carried out by one copy
// of its rows (RebuildPlan), so that a large table is copied once however
// many of its columns and keys change.
#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db { class Connection; }

namespace Upgrade {

struct ColumnDef {
    QString name;
    QString sql;        // the whole definition inside CREATE TABLE, name first
    // What the copy puts into the column: an SQL expression over the old row
    // (the old table is "o"), or empty for the column's default (a new column).
    QString source;
};

struct TableDef {
    QString name;
    QList<ColumnDef> columns;
    QStringList constraints;   // table constraints other than the primary key
    QString keyName;           // the primary key's constraint name (may be empty)
    QStringList key;           // the primary key's columns, in key order
    QString tail;              // what follows the closing parenthesis (WITHOUT ROWID)

    int indexOf(const QString &column) const;   // case-insensitive; -1 when absent
    bool has(const QString &column) const { return indexOf(column) >= 0; }
    QString createSql(const QString &asName) const;
};

// The table as it stands in the database. Throws QvError when it is absent.
TableDef readTable(db::Connection &cn, const QString &table);
// Makes the table again in the form def, with its rows. The old form is the
// one of the table named def.name in the database.
void rebuild(db::Connection &cn, const TableDef &def);

// The edits waiting for each table, carried out by one copy per table.
class RebuildPlan {
public:
    explicit RebuildPlan(db::Connection &cn) : mCn(cn) {}
    // The table's definition with the edits so far (read on first use).
    TableDef &edit(const QString &table);
    bool pending(const QString &table) const { return mPending.contains(table.toLower()); }
    // Carries out the edits of one table (nothing when none wait).
    void flush(const QString &table);
    void flushAll();
    // Forgets the edits of one table without carrying them out.
    void drop(const QString &table) {
        mPending.remove(table.toLower());
        mOrder.removeAll(table.toLower());
    }
    // Runs a statement on the table after carrying out its edits.
    int exec(const QString &table, const QString &sql, const QVariantList &params = {});
private:
    db::Connection &mCn;
    QHash<QString, TableDef> mPending;
    QStringList mOrder;
};

} // namespace Upgrade
