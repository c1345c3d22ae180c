/*
 * Keeps the whole result of a statement in memory and writes changed rows back one at a time. Open
 * decides which statement is run and whether the set can be written, Requery reads the rows, and
 * rebuildView derives from them the filtered and sorted list of indexes that the position walks
 * through. Setting a field only marks it in the current row; Update turns the marks into an INSERT
 * or UPDATE. An open set is writable exactly while its table name is not empty, which needs the
 * row id as the first column read.
 */
#include "platform/db/Recordset.h"
#include "platform/db/Connection.h"
#include "platform/QvError.h"

#include <QDateTime>
#include <algorithm>
#include <iterator>
#include <memory>
#include <QRegularExpression>

namespace db {

namespace {
const QString kRowId = QStringLiteral("__qv_rowid");

struct Row {
    QVariant rowid;          // null for a row added and not yet written
    std::vector<QVariant> values;
    // The values as read and which fields were set since: made only once a
    // field of the row is set, so that reading a large table copies nothing.
    struct Edit {
        std::vector<QVariant> original;
        std::vector<bool> changed;
    };
    std::unique_ptr<Edit> edit;

    bool isChanged(size_t i) const { return edit && i < edit->changed.size() && edit->changed[i]; }
    bool anyChanged() const { return edit && std::any_of(edit->changed.begin(), edit->changed.end(), [](bool b) { return b; }); }
    void beginEdit() {
        // The copy is made once per edit: a second change must not replace the values as read,
        // which cancelEdit restores and serverRowWhere searches by.
        if (edit) return;
        edit = std::make_unique<Edit>();
        edit->original = values;
        edit->changed.assign(values.size(), false);
    }
    void setChanged(size_t i) {
        beginEdit();
        edit->changed[i] = true;
    }
    // Back to the values as read.
    void cancelEdit() {
        if (!edit) return;
        values = edit->original;
        edit.reset();
    }
    void endEdit() { edit.reset(); }
};

struct Clause {
    QString field;
    QString op;
    QVariant value;
    bool orWithPrevious = false;
};

// Nulls equal each other and come before everything else. Two texts compare as texts without case,
// so "10" comes before "9"; if at least one side is not a text, both are tried as numbers first,
// so 10 comes after "9". When either cannot be read as a number, the comparison falls back to
// text.
int compareValues(const QVariant &a, const QVariant &b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const bool strA = a.typeId() == QMetaType::QString, strB = b.typeId() == QMetaType::QString;
    if (!(strA && strB)) {
        bool okA = false, okB = false;
        const double da = a.toDouble(&okA), dbv = b.toDouble(&okB);
        if (okA && okB) return da < dbv ? -1 : (da > dbv ? 1 : 0);
    }
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

bool likeMatch(const QString &text, const QString &pattern) {
    QString rx;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*') || c == QLatin1Char('%')) rx += QStringLiteral(".*");
        else if (c == QLatin1Char('?') || c == QLatin1Char('_')) rx += QLatin1Char('.');
        else rx += QRegularExpression::escape(QString(c));
    }
    // The pattern is anchored, so it has to cover the whole text: "ab*" matches "abc" but not
    // "xabc". The dot also matches line breaks, or a wildcard would stop at the end of the first
    // line of a longer text.
    const QRegularExpression re(QRegularExpression::anchoredPattern(rx), QRegularExpression::CaseInsensitiveOption |
                                                                            QRegularExpression::DotMatchesEverythingOption);
    return re.match(text).hasMatch();
}

// Reads "field operator value" comparisons joined by AND or OR, without brackets, into a flat
// list; matches() applies the precedence. "A = 1 OR B = 'x' AND C <> NULL" gives three clauses, of
// which only the second has orWithPrevious set. A blank text gives an empty list.
QList<Clause> parseCriteria(const QString &text) {
    QList<Clause> out;
    int i = 0;
    const int n = int(text.size());
    auto skip = [&] { while (i < n && text[i].isSpace()) ++i; };
    bool nextOr = false;
    while (true) {
        skip();
        if (i >= n) break;
        Clause c;
        c.orWithPrevious = nextOr;
        // field, optionally [bracketed] or "quoted"
        if (text[i] == QLatin1Char('[') || text[i] == QLatin1Char('"')) {
            const QChar close = text[i] == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
            const int e = int(text.indexOf(close, i + 1));
            if (e < 0) throw QvError(QvError::Generic, QStringLiteral("Bad filter: ") + text);
            c.field = text.mid(i + 1, e - i - 1);
            i = e + 1;
        } else {
            const int s = i;
            while (i < n && (text[i].isLetterOrNumber() || text[i] == QLatin1Char('_'))) ++i;
            c.field = text.mid(s, i - s);
        }
        skip();
        // The two-character operators come first: if "<" were tried before "<=", the text "<= 5"
        // would leave "= 5" to be read as the value.
        static const char *ops[] = {"<=", ">=", "<>", "=", "<", ">"};
        for (const char *op : ops) {
            const QString o = QString::fromLatin1(op);
            if (text.mid(i, o.size()) == o) { c.op = o; i += int(o.size()); break; }
        }
        if (c.op.isEmpty() && text.mid(i, 4).compare(QLatin1String("LIKE"), Qt::CaseInsensitive) == 0) {
            c.op = QStringLiteral("LIKE");
            i += 4;
        }
        if (c.field.isEmpty() || c.op.isEmpty()) throw QvError(QvError::Generic, QStringLiteral("Bad filter: ") + text);
        skip();
        if (i < n && (text[i] == QLatin1Char('\'') || text[i] == QLatin1Char('#'))) {
            const QChar q = text[i++];
            QString v;
            while (i < n) {
                if (text[i] == q) {
                    // Only single quotes can be doubled inside a value: 'O''Neil' is read as
                    // O'Neil, while a # ends a date at once.
                    if (q == QLatin1Char('\'') && i + 1 < n && text[i + 1] == q) { v += q; i += 2; continue; }
                    ++i;
                    break;
                }
                v += text[i++];
            }
            // A date is brought into the full ISO form, so #2024-03-05# becomes the text
            // 2024-03-05T00:00:00. It is compared as text from then on, and ISO dates of the same
            // form sort by time that way.
            c.value = q == QLatin1Char('#') ? QVariant(QDateTime::fromString(v, Qt::ISODate).toString(Qt::ISODate)) : QVariant(v);
        } else {
            const int s = i;
            while (i < n && !text[i].isSpace()) ++i;
            // A bare value reaches to the next blank and must be NULL or a number; a text without
            // quotes is refused rather than guessed at.
            const QString tok = text.mid(s, i - s);
            if (tok.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) c.value = QVariant();
            else {
                bool ok = false;
                const double d = tok.toDouble(&ok);
                if (!ok) throw QvError(QvError::Generic, QStringLiteral("Bad filter: ") + text);
                c.value = d;
            }
        }
        out << c;
        skip();
        if (i >= n) break;
        if (text.mid(i, 3).compare(QLatin1String("AND"), Qt::CaseInsensitive) == 0) { i += 3; nextOr = false; }
        else if (text.mid(i, 2).compare(QLatin1String("OR"), Qt::CaseInsensitive) == 0) { i += 2; nextOr = true; }
        else throw QvError(QvError::Generic, QStringLiteral("Bad filter: ") + text);
    }
    return out;
}

} // namespace

struct Recordset::Impl {
    // Held weakly, so an open record set does not keep a connection alive. conn() asks expired()
    // before it follows cnPtr, because the plain pointer cannot tell whether its object still
    // exists.
    std::weak_ptr<Connection::Impl> cn;
    Connection *cnPtr = nullptr;
    QString sql;             // the statement as given (with the row id added when writable)
    QVariantList params;
    QString table;           // base table when writable
    bool open = false;
    QStringList names;       // field names, without the row id
    std::vector<Row> rows;
    // Filtering and sorting change only this list; rows keeps the order in which the rows were
    // read, with added ones at the end.
    std::vector<int> view;   // indexes into rows, filtered and sorted
    int pos = 0;             // index into view; == view.size() at EOF, -1 at BOF
    bool adding = false;
    QString filterText;
    std::function<bool(const Recordset &)> predicate;
    QList<Clause> clauses;
    QString sortText;

    Connection &conn() {
        if (!open || cn.expired() || !cnPtr || !cnPtr->isOpen())
            throw QvError(QvError::Generic, QStringLiteral("The record set's connection is closed."));
        return *cnPtr;
    }
    // The way to the current row is pos, then view, then rows. The reference is good only until
    // rows is refilled or grows, so it must not be kept across Requery or AddNew.
    Row &current() {
        if (pos < 0 || pos >= int(view.size()))
            throw QvError(QvError::Generic, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
        return rows[size_t(view[size_t(pos)])];
    }
    const Row &current() const { return const_cast<Impl *>(this)->current(); }
    // Gives -1 for an unknown name. When a statement returns the same name twice, the first column
    // wins.
    int index(const QString &name) const {
        for (int i = 0; i < int(names.size()); ++i)
            if (sameName(names[i], name)) return i;
        return -1;
    }
    // Field names compare without case; ASCII names (all of a model's) are
    // compared here, letter by letter, which is most of the cost of reading a field.
    static bool sameName(const QString &a, const QString &b) {
        if (a.size() != b.size()) return false;
        const QChar *x = a.constData(), *y = b.constData();
        for (qsizetype i = 0; i < a.size(); ++i) {
            char16_t p = x[i].unicode(), q = y[i].unicode();
            if (p == q) continue;
            // The first differing pair with a letter outside ASCII hands the whole comparison to
            // Qt. Below that, adding 32 folds a capital: "ID" and "id" agree because 0x49 + 32 is
            // 0x69 and 0x44 + 32 is 0x64.
            if (p >= 0x80 || q >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
            if (p >= u'A' && p <= u'Z') p += 32;
            if (q >= u'A' && q <= u'Z') q += 32;
            if (p != q) return false;
        }
        return true;
    }
};

Recordset::Recordset() : d(std::make_unique<Impl>()) {}
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset &&) noexcept = default;
Recordset &Recordset::operator=(Recordset &&) noexcept = default;

namespace {
// The row id as a statement selects it: SQLite's rowid, a server row's
// physical place (as text, refreshed after each write of the row).
QString rowIdSelect(const Connection &cn) { return cn.isServer() ? QStringLiteral("ctid::text") : QStringLiteral("rowid"); }

bool looksLikeSql(const QString &s) {
    const QString t = s.trimmed();
    // The word boundary keeps a table called Selections from being taken for a SELECT statement;
    // what does not match is opened as a table name.
    static const QRegularExpression re(QStringLiteral("^(select|with|pragma)\\b"), QRegularExpression::CaseInsensitiveOption);
    return re.match(t).hasMatch();
}
// The one table of a plain "SELECT ... FROM t [WHERE/ORDER ...]", else empty.
QString singleTableOf(const QString &sql) {
    // The name may be in double quotes, in brackets or plain, with an optional alias, and only
    // WHERE, ORDER or the end may follow. DISTINCT is ruled out because one of its rows can stand
    // for several rows of the table.
    static const QRegularExpression re(
        QStringLiteral("^\\s*select\\s+(?!distinct\\b).*?\\bfrom\\s+(\"(?:[^\"]|\"\")+\"|\\[[^\\]]+\\]|\\w+)\\s*(?:(?:as\\s+)?\\w+\\s*)?"
                       "(?:$|where\\b|order\\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(sql);
    if (!m.hasMatch()) return {};
    static const QRegularExpression bad(QStringLiteral("\\b(join|group\\s+by|union|having|limit)\\b|,\\s*\\w+\\s*(where|$)"),
                                        QRegularExpression::CaseInsensitiveOption);
    // Only the part from the table name on is searched for the excluded words, so a column named
    // before FROM does not matter.
    const QString tail = sql.mid(m.capturedStart(1));
    if (bad.match(tail).hasMatch()) return {};
    QString t = m.captured(1);
    if (t.startsWith(QLatin1Char('"'))) t = t.mid(1, t.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    else if (t.startsWith(QLatin1Char('['))) t = t.mid(1, t.size() - 2);
    return t;
}
} // namespace

void Recordset::OpenTable(const QString &table, Connection &cn) {
    Close();
    d->cn = cn.impl();
    d->cnPtr = &cn;
    // The set has to count as open before Requery, because conn() throws otherwise. When the
    // reading fails, Close takes this back, so no half-open set is left behind.
    d->open = true;
    d->table = table;
    d->sql = QStringLiteral("SELECT %1 AS %2, * FROM %3").arg(rowIdSelect(cn), kRowId, quoteIdent(table));
    d->params.clear();
    try {
        Requery();
    } catch (...) {
        Close();
        throw;
    }
}

void Recordset::Open(const QString &sqlOrTable, Connection &cn, const QVariantList &params) {
    if (!looksLikeSql(sqlOrTable)) {
        OpenTable(sqlOrTable.trimmed(), cn);
        return;
    }
    Close();
    d->cn = cn.impl();
    d->cnPtr = &cn;
    d->open = true;
    d->params = params;
    const QString table = singleTableOf(sqlOrTable);
    if (!table.isEmpty() && cn.TableExists(table)) {
        static const QRegularExpression sel(QStringLiteral("^\\s*select\\s+"), QRegularExpression::CaseInsensitiveOption);
        QString withId = sqlOrTable;
        // "SELECT Id FROM NodeDefs" becomes "SELECT rowid AS __qv_rowid, Id FROM NodeDefs" for a
        // SQLite file. The expression is anchored at the start, so a subquery's SELECT is left
        // alone.
        withId.replace(sel, QStringLiteral("SELECT %1 AS %2, ").arg(rowIdSelect(cn), kRowId));
        d->sql = withId;
        d->table = table;
        try {
            // On a server a failed statement spoils the transaction around
            // it: the attempt gets a savepoint of its own.
            if (cn.isServer()) {
                Transaction attempt(cn);
                Requery();
                attempt.commit();
            } else {
                Requery();
            }
            return;
        } catch (const QvError &) {
            // Not a statement the row id fits into: open it read-only.
        }
    }
    // Reached when no single table was found or the attempt with the row id failed. The empty
    // table name makes the set read-only, and an error in the statement as given is reported from
    // this second run.
    d->table.clear();
    d->sql = sqlOrTable;
    try {
        Requery();
    } catch (...) {
        Close();
        throw;
    }
}

void Recordset::Close() {
    d->open = false;
    d->cn.reset();
    d->cnPtr = nullptr;
    d->names.clear();
    d->rows.clear();
    d->view.clear();
    d->pos = 0;
    d->adding = false;
    d->table.clear();
    d->filterText.clear();
    d->predicate = nullptr;
    d->clauses.clear();
    d->sortText.clear();
}

bool Recordset::isOpen() const { return d->open; }

namespace {
void rebuildView(Recordset &rs, Recordset::Impl &d);
}

void Recordset::Requery() {
    Connection &cn = d->conn();
    QStringList names;
    // Rows are collected apart from the present ones and moved in at the end, so an error while
    // reading leaves the set's earlier rows in place.
    std::vector<Row> rows;
    int first = -1;   // the first field's column: 1 after the row id, found with the first row
    auto columns = [&] {
        if (first < 0) first = (!d->table.isEmpty() && !names.isEmpty() && names.first() == kRowId) ? 1 : 0;
    };
    cn.forEachRow(d->sql, d->params, names, [&](QVariant *values) {
        columns();
        Row &r = rows.emplace_back();
        if (first == 1) r.rowid = std::move(values[0]);
        r.values.assign(std::make_move_iterator(values + first), std::make_move_iterator(values + names.size()));
    });
    // With an empty result the row function never ran, so the first field's column is still to be
    // found here; for other results this changes nothing.
    columns();
    // Without the row id in front the rows could not be found again for writing, so the set
    // becomes read-only.
    if (!d->table.isEmpty() && first == 0) d->table.clear();
    d->names = names.mid(first);
    d->rows = std::move(rows);
    d->adding = false;
    // The filter and the sort order outlast a requery and are applied to the new rows. Changes not
    // yet written are gone with the old rows, and the position returns to the first row.
    rebuildView(*this, *d);
}

// ---- position ----

bool Recordset::eof() const { return !d->open || d->pos >= int(d->view.size()) || d->view.empty(); }
// An empty view is at both ends at once, whatever pos holds, and so is a closed set.
bool Recordset::bof() const { return !d->open || d->pos < 0 || d->view.empty(); }
void Recordset::MoveNext() {
    // Moving away drops a new row that was not written. CancelUpdate leaves pos behind the last
    // row, so MovePrevious then lands on the last row that remains. Fields set in an existing row
    // are kept in memory when the position moves on; they are written only if Update is called
    // while that row is current.
    if (d->adding) CancelUpdate();
    if (d->pos < int(d->view.size())) ++d->pos;
}
void Recordset::MovePrevious() {
    if (d->adding) CancelUpdate();
    if (d->pos >= 0) --d->pos;
}
void Recordset::MoveFirst() {
    if (d->adding) CancelUpdate();
    d->pos = 0;
}
void Recordset::MoveLast() {
    if (d->adding) CancelUpdate();
    // For an empty view this gives -1, which bof() and eof() both cover by testing for an empty
    // view.
    d->pos = int(d->view.size()) - 1;
}
int Recordset::RecordCount() const { return int(d->view.size()); }
int Recordset::AbsolutePosition() const { return (d->pos >= 0 && d->pos < int(d->view.size())) ? d->pos + 1 : 0; }

// ---- fields ----

int Recordset::FieldCount() const { return int(d->names.size()); }
// An index out of range gives an empty name here, while Fields() and value() throw.
QString Recordset::FieldName(int index) const { return d->names.value(index); }
int Recordset::fieldIndex(const QString &name) const { return d->index(name); }

Field Recordset::Fields(const QString &name) {
    const int i = d->index(name);
    if (i < 0) throw QvError(3265, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: ") + name);
    return Field(this, i);
}
Field Recordset::Fields(int index) {
    if (index < 0 || index >= int(d->names.size()))
        throw QvError(3265, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return Field(this, index);
}
QVariant Recordset::value(const QString &name) const {
    const int i = d->index(name);
    if (i < 0) throw QvError(3265, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: ") + name);
    return value(i);
}
QVariant Recordset::value(int index) const {
    const Row &r = d->current();
    if (index < 0 || index >= int(r.values.size()))
        throw QvError(3265, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return r.values[size_t(index)];
}
void Recordset::setValue(const QString &name, const QVariant &v) { Fields(name).setValue(v); }
void Recordset::setValue(int index, const QVariant &v) {
    Row &r = d->current();
    if (index < 0 || index >= int(r.values.size()))
        throw QvError(3265, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    // The copy of the values as read has to be made before the value is overwritten; setChanged
    // would make it too late and take the new value for the original.
    r.beginEdit();
    r.values[size_t(index)] = storageValue(v);
    // A field counts as changed even when it is set to the value it already had, and Update then
    // writes it.
    r.setChanged(size_t(index));
}

// A Field holds no value, only the set and a column number, so it reads and writes whichever row
// is current at the time of the call. The record set has to outlive it.
QVariant Field::Value() const { return mRs->value(mIndex); }
void Field::setValue(const QVariant &v) { mRs->setValue(mIndex, v); }
QString Field::Name() const { return mRs->FieldName(mIndex); }

// ---- changes ----

bool Recordset::updatable() const { return d->open && !d->table.isEmpty(); }
QString Recordset::baseTable() const { return d->table; }
bool Recordset::editing() const {
    if (d->adding) return true;
    // editing() is a plain question and answers false without a current row, where current() would
    // throw.
    if (d->pos < 0 || d->pos >= int(d->view.size())) return false;
    return d->current().anyChanged();
}

void Recordset::AddNew() {
    if (!updatable()) throw QvError(QvError::Generic, QStringLiteral("The record set cannot be changed."));
    if (d->adding) CancelUpdate();
    Row r;
    r.values.assign(size_t(d->names.size()), QVariant());
    r.beginEdit();
    d->rows.push_back(std::move(r));
    // The new row goes to the end of both lists, whatever filter and sort order apply.
    // CancelUpdate relies on that when it removes the last entry of each.
    d->view.push_back(int(d->rows.size()) - 1);
    d->pos = int(d->view.size()) - 1;
    d->adding = true;
}

void Recordset::CancelUpdate() {
    if (d->adding) {
        d->rows.pop_back();
        d->view.pop_back();
        // With the new row gone no row is current, and the set stands at EOF.
        d->pos = int(d->view.size());
        d->adding = false;
        return;
    }
    if (d->pos < 0 || d->pos >= int(d->view.size())) return;
    d->current().cancelEdit();
}

namespace {
// The condition that finds a row on a server: its key as read, or, for a
// table without a key among the fields, the row's place as last read.
QString serverRowWhere(Connection &cn, Recordset::Impl &d, const Row &r, QVariantList &vals) {
    const QStringList key = cn.PrimaryKey(d.table);
    // Remembers how many values the caller had put in, so that key values added before a missing
    // key column turned up can be taken off again.
    const qsizetype given = vals.size();
    QStringList conds;
    for (const QString &k : key) {
        const int i = d.index(k);
        if (i < 0) {
            conds.clear();
            break;
        }
        conds << quoteIdent(k) + QStringLiteral(" = ?");
        // The key's value as read finds the row even when the key itself is being changed: for an
        // Id changed from 5 to 7 the statement sets 7 and searches for 5.
        vals << (r.edit ? r.edit->original[size_t(i)] : r.values[size_t(i)]);
    }
    if (!conds.isEmpty()) return conds.join(QStringLiteral(" AND "));
    vals.resize(given);
    vals << r.rowid;
    return QStringLiteral("ctid = ?::tid");
}
} // namespace

void Recordset::Update() {
    if (!updatable()) throw QvError(QvError::Generic, QStringLiteral("The record set cannot be changed."));
    Connection &cn = d->conn();
    Row &r = d->current();
    QStringList cols;
    QVariantList vals;
    for (int i = 0; i < int(d->names.size()); ++i)
        if (r.isChanged(size_t(i))) {
            cols << quoteIdent(d->names[i]);
            vals << r.values[size_t(i)];
        }
    if (d->adding) {
        QString sql;
        // An INSERT with an empty column list is not valid SQL, so a new row without any field set
        // needs this form.
        if (cols.isEmpty()) sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(d->table));
        else {
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteIdent(d->table), cols.join(QStringLiteral(", ")),
                                                                        marks.join(QStringLiteral(", ")));
        }
        if (cn.isServer()) {
            // The row comes back from the insert itself, defaults included.
            QStringList names;
            cn.forEachRow(sql + QStringLiteral(" RETURNING ctid::text AS %1, *").arg(kRowId), vals, names, [&](QVariant *values) {
                r.rowid = values[0];
                // Columns are matched by name, because the set may hold only some of the table's
                // columns or hold them in another order. k starts at 1, since column 0 is the
                // row's place.
                for (int i = 0; i < int(d->names.size()); ++i)
                    for (int k = 1; k < int(names.size()); ++k)
                        if (names[k].compare(d->names[i], Qt::CaseInsensitive) == 0) {
                            r.values[size_t(i)] = values[size_t(k)];
                            break;
                        }
            });
            // Cleared only after the insert has succeeded. If it throws, the row is still pending,
            // so its fields can be corrected and Update called again, or CancelUpdate can drop it.
            d->adding = false;
            r.endEdit();
            return;
        }
        cn.Execute(sql, vals);
        // Has to follow the insert directly on the same connection, since another insert there
        // would change the answer.
        r.rowid = cn.Scalar(QStringLiteral("SELECT last_insert_rowid()"));
        // Read the row back so that defaults filled in by the table show.
        try {
            QStringList names;
            cn.forEachRow(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(quoteIdent(d->table)), {r.rowid}, names,
                          [&](QVariant *values) {
                              for (int i = 0; i < int(d->names.size()); ++i)
                                  for (int k = 0; k < int(names.size()); ++k)
                                      if (names[k].compare(d->names[i], Qt::CaseInsensitive) == 0) {
                                          r.values[size_t(i)] = values[size_t(k)];
                                          break;
                                      }
                          });
        } catch (const QvError &) {
            // The row is written; it shows the values as they were set.
        }
        d->adding = false;
    } else {
        // An existing row without marks needs no statement, so calling Update twice writes once.
        if (cols.isEmpty()) return;
        QStringList sets;
        for (const QString &c : cols) sets << c + QStringLiteral(" = ?");
        if (cn.isServer()) {
            // The placeholders are filled in order, so the values of the condition are appended to
            // vals after those of the SET list.
            const QString where = serverRowWhere(cn, *d, r, vals);
            QStringList names;
            // An update gives a PostgreSQL row a new place, so it is read back; with the old one,
            // a later change to a table found by ctid would miss the row.
            cn.forEachRow(QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING ctid::text")
                              .arg(quoteIdent(d->table), sets.join(QStringLiteral(", ")), where),
                          vals, names, [&](QVariant *values) { r.rowid = values[0]; });
            r.endEdit();
            return;
        }
        vals << r.rowid;
        cn.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoteIdent(d->table), sets.join(QStringLiteral(", "))), vals);
    }
    r.endEdit();
}

void Recordset::Delete() {
    if (!updatable()) throw QvError(QvError::Generic, QStringLiteral("The record set cannot be changed."));
    // A row that was never inserted exists only in memory, so dropping it is enough and no
    // statement is sent.
    if (d->adding) {
        CancelUpdate();
        return;
    }
    Connection &cn = d->conn();
    Row &r = d->current();
    if (cn.isServer()) {
        QVariantList vals;
        const QString where = serverRowWhere(cn, *d, r, vals);
        cn.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteIdent(d->table), where), vals);
    } else {
        cn.Execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdent(d->table)), {r.rowid});
    }
    // The row leaves the view; the position stays on the row that followed it.
    d->view.erase(d->view.begin() + d->pos);
}

// ---- views ----

namespace {

// AND binds tighter than OR: acc gathers the current run of AND clauses and result the runs
// already finished. For a OR b AND c, the OR moves a into result and restarts acc, which ends as b
// AND c, so the answer is a || (b && c).
bool matches(const Recordset::Impl &d, const Row &r) {
    if (d.clauses.isEmpty()) return true;
    bool result = false;
    bool acc = true;
    for (int k = 0; k < d.clauses.size(); ++k) {
        const Clause &c = d.clauses[k];
        if (k > 0 && c.orWithPrevious) {
            result = result || acc;
            acc = true;
        }
        const int i = d.index(c.field);
        if (i < 0) throw QvError(QvError::Generic, QStringLiteral("Bad filter field: ") + c.field);
        const QVariant &v = r.values[size_t(i)];
        bool ok;
        // Only = NULL and <> NULL test for a missing value. In other comparisons a null field
        // never matches, as in SQL: "A <> 5" leaves out the rows where A is null.
        if (c.value.isNull() && (c.op == QLatin1String("=") || c.op == QLatin1String("<>"))) ok = (v.isNull() == (c.op == QLatin1String("=")));
        else if (c.op == QLatin1String("LIKE")) ok = !v.isNull() && likeMatch(v.toString(), c.value.toString());
        else if (v.isNull()) ok = false;
        else {
            const int cmp = compareValues(v, c.value);
            if (c.op == QLatin1String("=")) ok = cmp == 0;
            else if (c.op == QLatin1String("<>")) ok = cmp != 0;
            else if (c.op == QLatin1String("<")) ok = cmp < 0;
            else if (c.op == QLatin1String(">")) ok = cmp > 0;
            else if (c.op == QLatin1String("<=")) ok = cmp <= 0;
            else ok = cmp >= 0;
        }
        acc = acc && ok;
    }
    return result || acc;
}

void rebuildView(Recordset &rs, Recordset::Impl &d) {
    d.view.clear();
    for (int i = 0; i < int(d.rows.size()); ++i) {
        if (!matches(d, d.rows[size_t(i)])) continue;
        d.view.push_back(i);
    }
    if (d.predicate) {
        // The predicate reads the set through its current row.
        std::vector<int> kept;
        // The loop overwrites view, so it runs over a copy. Each row in turn becomes the only one
        // in view with pos 0, which makes it the current row that the predicate reads through the
        // set.
        const std::vector<int> all = d.view;
        for (size_t k = 0; k < all.size(); ++k) {
            d.view = {all[k]};
            d.pos = 0;
            if (d.predicate(rs)) kept.push_back(all[k]);
        }
        d.view = kept;
    }
    if (!d.sortText.trimmed().isEmpty()) {
        QList<QPair<int, bool>> keys;   // field index, descending
        for (const QString &part : d.sortText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            QStringList w = part.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (w.isEmpty()) continue;
            QString f = w[0];
            if (f.startsWith(QLatin1Char('[')) && f.endsWith(QLatin1Char(']'))) f = f.mid(1, f.size() - 2);
            const int i = d.index(f);
            if (i < 0) throw QvError(QvError::Generic, QStringLiteral("Bad sort field: ") + f);
            keys.append({i, w.size() > 1 && w[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
        }
        // The sort is stable, so rows that are equal in all keys stay in the order in which they
        // were read. For "Kind DESC, Name" the second key is looked at only when the kinds are
        // equal.
        std::stable_sort(d.view.begin(), d.view.end(), [&](int a, int b) {
            for (const auto &k : keys) {
                // By the rule of compareValues, null fields come first in ascending order and last
                // in descending order, the same as in SQLite.
                const int c = compareValues(d.rows[size_t(a)].values[size_t(k.first)], d.rows[size_t(b)].values[size_t(k.first)]);
                if (c != 0) return k.second ? c > 0 : c < 0;
            }
            return false;
        });
    }
    d.pos = 0;
    d.adding = false;
}

} // namespace

void Recordset::Filter(const QString &criteria) {
    // A pending new row has to go before the view is rebuilt: rebuildView clears adding, and the
    // unwritten row would otherwise remain in rows as if it had been read.
    if (d->adding) CancelUpdate();
    // The criteria are parsed before anything of the old filter is replaced, so a text that cannot
    // be read leaves that filter in force. A blank text removes the filter, including one set as a
    // predicate.
    d->clauses = criteria.trimmed().isEmpty() ? QList<Clause>() : parseCriteria(criteria);
    d->filterText = criteria;
    d->predicate = nullptr;
    rebuildView(*this, *d);
}

void Recordset::Filter(std::function<bool(const Recordset &)> predicate) {
    if (d->adding) CancelUpdate();
    d->clauses.clear();
    d->filterText.clear();
    // A set has one filter at a time: the predicate replaces the criteria, and an empty function
    // shows all rows again.
    d->predicate = std::move(predicate);
    rebuildView(*this, *d);
}

QString Recordset::filterText() const { return d->filterText; }

void Recordset::Sort(const QString &order) {
    if (d->adding) CancelUpdate();
    // An empty order brings back the order as read, because rebuildView starts from rows each
    // time. The filter stays in force.
    d->sortText = order;
    rebuildView(*this, *d);
}

} // namespace db
