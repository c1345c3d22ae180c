// A record set in the manner the model code expects: opened on a connection by
// a SELECT (with bound parameters) or by a table name, read row by row (EOF,
// MoveNext, Fields by name case-insensitively), and changed through AddNew,
// Update and Delete. Rows are read into memory when the set opens; Filter and
// Sort work on those rows. A set over one table (by name, or a plain SELECT
// from one table) can be written; changes go to the database on Update and
// Delete, with bound parameters.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class Connection;
class Recordset;

// One field of the current row: read it, or assign to it before Update.
class Field {
public:
    Field(Recordset *rs, int index) : mRs(rs), mIndex(index) {}
    QVariant Value() const;
    void setValue(const QVariant &v);
    Field &operator=(const QVariant &v) { setValue(v); return *this; }
    operator QVariant() const { return Value(); }
    QString Name() const;
    bool isNull() const { return Value().isNull(); }
    QString toString() const { return Value().toString(); }
    int toInt() const { return Value().toInt(); }
    double toDouble() const { return Value().toDouble(); }
    float toFloat() const { return Value().toFloat(); }
    bool toBool() const { return Value().toInt() != 0 || Value().toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0; }
private:
    Recordset *mRs;
    int mIndex;
};

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset &&) noexcept;
    Recordset &operator=(Recordset &&) noexcept;

    // Opens by SQL text (a statement starting with SELECT, WITH or PRAGMA) or
    // by table name (anything else). Throws QvError on failure.
    void Open(const QString &sqlOrTable, Connection &cn, const QVariantList &params = {});
    void OpenTable(const QString &table, Connection &cn);
    void Close();
    bool isOpen() const;
    // Reads the rows again with the same statement (pending edits are dropped).
    void Requery();

    // ---- position ----
    bool eof() const;
    bool bof() const;
    bool EOF_() const { return eof(); }   // `EOF` itself is a C macro
    bool BOF_() const { return bof(); }
    void MoveNext();
    void MovePrevious();
    void MoveFirst();
    void MoveLast();
    int RecordCount() const;              // rows visible through the filter
    int AbsolutePosition() const;         // 1-based, 0 at BOF/EOF

    // ---- fields ----
    int FieldCount() const;
    QString FieldName(int index) const;
    int fieldIndex(const QString &name) const;   // -1 when missing; case-insensitive
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    // Throws QvError when there is no such field or no current row.
    Field Fields(const QString &name);
    Field Fields(int index);
    QVariant value(const QString &name) const;
    QVariant value(int index) const;
    void setValue(const QString &name, const QVariant &v);
    void setValue(int index, const QVariant &v);

    // ---- changes ----
    bool updatable() const;
    QString baseTable() const;
    void AddNew();        // a new current row; fields not set are left to the table's defaults
    void Update();        // writes the current new or changed row
    void CancelUpdate();
    void Delete();        // deletes the current row from the database; the position moves to the next row
    bool editing() const;

    // ---- views ----
    // Criteria "Field op value [AND|OR Field op value ...]"; op is =, <>, <, >,
    // <=, >= or LIKE ('*' and '%' match any text); values are 'text' (quotes
    // doubled inside), numbers, #date# or NULL. An empty text removes the filter.
    void Filter(const QString &criteria);
    void Filter(std::function<bool(const Recordset &)> predicate);
    QString filterText() const;
    // "Field [ASC|DESC], ..."; texts compare case-insensitively, numbers as numbers.
    void Sort(const QString &order);

    struct Impl;
    friend class Field;
private:
    std::unique_ptr<Impl> d;
};

} // namespace db
