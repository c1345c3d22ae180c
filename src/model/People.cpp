/*
 * Answers questions about the rows of the People table with SELECT statements run on the caller's
 * connection; nothing here writes to the table. Whole persons go through rowsOf and pairs of PID
 * and name through namesOf, while the other functions step through a short query or take a single
 * count. No state is kept between calls, so each answer is read afresh and the functions can be
 * called in any order. Values from the caller are bound to placeholders and never become part of
 * the SQL text.
 */
#include "model/People.h"

#include "model/LoadRead.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace People {

namespace {
// A column the table lacks comes in as a negative index and reads as false, and so does a stored
// Null.
bool flag(const db::Recordset &rs, int column) { return column >= 0 && rs.value(column).toBool(); }


// The rows of a SELECT * of People, in its order.
QList<Person> rowsOf(db::Connection &cn, const QString &sql, const QVariantList &values = {}) {
    QList<Person> out;
    db::Recordset rs;
    rs.Open(sql, cn, values);
    // The columns are looked up once, before the loop, since their places are the same for each
    // row. These four may be absent from the table; PID and PersonName are read without such a
    // check.
    const int combined = rs.fieldIndex(QStringLiteral("Combined"));
    const int participating = rs.fieldIndex(QStringLiteral("Participating"));
    const bool password = rs.hasField(QStringLiteral("Password"));
    const bool lastChanged = rs.hasField(QStringLiteral("LastChanged"));
    for (; !rs.eof(); rs.MoveNext()) {
        Person p;
        p.PID = LoadRead::number(rs, QStringLiteral("PID"));
        p.PersonName = LoadRead::text(rs, QStringLiteral("PersonName"));
        p.Password = password ? LoadRead::raw(rs, QStringLiteral("Password")) : QVariant();
        p.Combined = flag(rs, combined);
        p.Participating = flag(rs, participating);
        if (lastChanged) p.LastChanged = LoadRead::raw(rs, QStringLiteral("LastChanged"));
        out << p;
    }
    rs.Close();
    return out;
}
// The columns are taken by position, so the statement must select PID first and PersonName second.
QList<StoredName> namesOf(db::Connection &cn, const QString &sql, const QVariantList &values = {}) {
    QList<StoredName> out;
    QStringList names;
    cn.forEachRow(sql, values, names, [&](QVariant *v) { out.append({v[0], v[1]}); });
    return out;
}
} // namespace

QList<StoredName> names(db::Connection &cn) {
    return namesOf(cn, QStringLiteral("SELECT PID, PersonName FROM People ORDER BY PID"));
}

// The bound is inclusive: with firstPid 5 the person 5 is in the list, if there is one.
QList<StoredName> namesFrom(db::Connection &cn, const QVariant &firstPid) {
    return namesOf(cn, QStringLiteral("SELECT PID, PersonName FROM People WHERE PID >= ? ORDER BY PID"), {firstPid});
}

// The test for Null is needed because in SQL a comparison of Null with 0 is not true, which would
// leave out people with no weight stored.
QList<StoredName> unweighted(db::Connection &cn) {
    return namesOf(cn, QStringLiteral("SELECT PID, PersonName FROM People WHERE Weight = 0 OR Weight IS NULL ORDER BY PID"));
}

// Makes one placeholder for each excluded PID, so three of them give "NOT IN (?, ?, ?)". An empty
// list gets a statement of its own, as it would leave the brackets empty. A Null among the values
// would make the condition true for no row, and the result would be empty.
QList<int> pidsNotIn(db::Connection &cn, const QVariantList &except) {
    QStringList marks;
    for (qsizetype i = 0; i < except.size(); ++i) marks << QStringLiteral("?");
    const QString sql = except.isEmpty() ? QStringLiteral("SELECT PID FROM People ORDER BY PID")
                                         : QStringLiteral("SELECT PID FROM People WHERE PID NOT IN (%1) ORDER BY PID")
                                               .arg(marks.join(QStringLiteral(", ")));
    QList<int> out;
    QStringList names;
    cn.forEachRow(sql, except, names, [&](QVariant *v) { out << v[0].toInt(); });
    return out;
}

// A Null in Participating is not counted as participating, while any number other than 0 is, be it
// 1 or -1.
qint64 count(db::Connection &cn, Rows which) {
    return cn.Scalar(which == Rows::Participating ? QStringLiteral("SELECT count(*) FROM People WHERE Participating <> 0")
                                                  : QStringLiteral("SELECT count(*) FROM People"))
        .toLongLong();
}

// False stands both for a person who does not participate and for a PID with no row.
bool isParticipating(db::Connection &cn, const QVariant &pid) {
    return cn.Scalar(QStringLiteral("SELECT count(*) FROM People WHERE PID = ? AND Participating <> 0"), {pid}).toInt() > 0;
}

// An empty optional means that no row has this PID; an optional holding a null value means that
// the row is there with nothing stored in LastChanged. The statement names the column, so the
// table must have it, whereas rowsOf does without.
std::optional<QVariant> lastChanged(db::Connection &cn, const QVariant &pid) {
    std::optional<QVariant> out;
    QStringList names;
    cn.forEachRow(QStringLiteral("SELECT LastChanged FROM People WHERE PID = ? LIMIT 1"), {pid}, names,
                  [&](QVariant *v) { out = v[0]; });
    return out;
}

QList<KeypadHolder> keypadHolders(db::Connection &cn) {
    QList<KeypadHolder> out;
    QStringList names;
    cn.forEachRow(QStringLiteral("SELECT PID, PersonName, Keypad FROM People WHERE Keypad IS NOT NULL ORDER BY PID"), {}, names,
                  [&](QVariant *v) { out.append({v[0], v[1], v[2]}); });
    return out;
}

// The cast decides which stored keypads count as equal: as a whole number a stored 7.5 loses its
// fraction, as a real it matches 7.5 and not 7. Rows with a Null keypad never match.
bool keypadHeld(db::Connection &cn, const QVariant &keypad, KeypadAs as, const std::optional<QVariant> &exceptPid) {
    QString sql = as == KeypadAs::Whole ? QStringLiteral("SELECT count(*) FROM People WHERE CAST(Keypad AS INTEGER) = ?")
                                        : QStringLiteral("SELECT count(*) FROM People WHERE CAST(Keypad AS REAL) = ?");
    QVariantList values{keypad};
    // The condition and its value are both added at the end, which keeps the values in the order
    // of the placeholders. An exceptPid that holds Null would make the condition true for no row,
    // and the answer would be false.
    if (exceptPid) {
        sql += QStringLiteral(" AND PID <> ?");
        values << *exceptPid;
    }
    return cn.Scalar(sql, values).toInt() > 0;
}

// Names the columns one by one instead of using SELECT *, so that the passwords are never fetched
// into the recordset. The name is compared without case, so a column spelt "PASSWORD" is left out
// too. The recordset is left open for the caller to step through.
void openWithoutPasswords(db::Recordset &rs, db::Connection &cn) {
    QStringList columns;
    for (const db::ColumnInfo &c : cn.Columns(QStringLiteral("People")))
        if (c.name.compare(QLatin1String("Password"), Qt::CaseInsensitive) != 0) columns << db::quoteIdent(c.name);
    // Stops here because an empty column list would make a malformed SELECT.
    if (columns.isEmpty()) throw QvError(QvError::Generic, QStringLiteral("The model has no table People."));
    // DISTINCT keeps every row (PID is the key) and makes the set read-only.
    rs.Open(QStringLiteral("SELECT DISTINCT %1 FROM People ORDER BY PID").arg(columns.join(QStringLiteral(", "))), cn);
}

// Without ORDER BY the order is whatever the database gives; use names where the order matters.
QList<StoredName> namesAsStored(db::Connection &cn) { return namesOf(cn, QStringLiteral("SELECT PID, PersonName FROM People")); }

// The bound is exclusive: with pid 5 the list starts at the next participating PID above it.
QList<int> participatingAbove(db::Connection &cn, const QVariant &pid) {
    QList<int> out;
    QStringList names;
    cn.forEachRow(QStringLiteral("SELECT PID FROM People WHERE PID > ? AND Participating <> 0 ORDER BY PID"), {pid}, names,
                  [&](QVariant *v) { out << v[0].toInt(); });
    return out;
}

// The PIDs stay variants as read, not turned into int as in pidsNotIn, and come in no promised
// order.
QList<QVariant> pidsAsStored(db::Connection &cn) {
    QList<QVariant> out;
    QStringList names;
    cn.forEachRow(QStringLiteral("SELECT PID FROM People"), {}, names, [&](QVariant *v) { out << v[0]; });
    return out;
}

// Counts people whether they participate or not, so the result can be larger than the list from
// participatingAbove.
qint64 countAbove(db::Connection &cn, const QVariant &pid) {
    return cn.Scalar(QStringLiteral("SELECT count(*) FROM People WHERE PID > ?"), {pid}).toLongLong();
}

QList<Person> readPeople(db::Connection &cn) { return rowsOf(cn, QStringLiteral("SELECT * FROM People ORDER BY PID")); }

// Shares rowsOf with readPeople, so one person is filled in just as in the full list, the password
// included.
std::optional<Person> person(db::Connection &cn, const QVariant &pid) {
    const QList<Person> rows = rowsOf(cn, QStringLiteral("SELECT * FROM People WHERE PID = ? LIMIT 1"), {pid});
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

// As in lastChanged, an empty optional means no such person, and a null value inside it a person
// without a stored name.
std::optional<QVariant> nameOf(db::Connection &cn, const QVariant &pid) {
    std::optional<QVariant> out;
    QStringList names;
    cn.forEachRow(QStringLiteral("SELECT PersonName FROM People WHERE PID = ? LIMIT 1"), {pid}, names,
                  [&](QVariant *v) { out = v[0]; });
    return out;
}

bool exists(db::Connection &cn, const QVariant &pid) {
    return cn.Scalar(QStringLiteral("SELECT count(*) FROM People WHERE PID = ?"), {pid}).toInt() > 0;
}

// An except that matches nobody leaves the full list, but a Null gives an empty one, since PID <>
// Null is true for no row.
QList<int> pidsExcept(db::Connection &cn, const QVariant &except) {
    QList<int> out;
    QStringList names;
    cn.forEachRow(QStringLiteral("SELECT PID FROM People WHERE PID <> ? ORDER BY PID"), {except}, names,
                  [&](QVariant *v) { out << v[0].toInt(); });
    return out;
}

} // namespace People
