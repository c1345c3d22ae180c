#include "model/People.h"

#include "model/LoadRead.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace People {

namespace {
bool flag(const db::Recordset &rs, int column) { return column >= 0 && rs.value(column).toBool(); }


// The rows of a SELECT * of People, in its order.
QList<Person> rowsOf(db::Connection &cn, const QString &sql, const QVariantList &values = {}) {
    QList<Person> out;
    db::Recordset rs;
    rs.Open(sql, cn, values);
    const int combined = rs.fieldIndex(QStringLiteral("Combined"));
    const int participating = rs.fieldIndex(QStringLiteral("Participating"));
    const bool password = rs.hasField(QStringLiteral("Password"));
    for (; !rs.eof(); rs.MoveNext()) {
        Person p;
        p.PID = LoadRead::number(rs, QStringLiteral("PID"));
        p.PersonName = LoadRead::text(rs, QStringLiteral("PersonName"));
        p.Password = password ? LoadRead::raw(rs, QStringLiteral("Password")) : QVariant();
        p.Combined = flag(rs, combined);
        p.Participating = flag(rs, participating);
        out << p;
    }
    rs.Close();
    return out;
}
} // namespace

QList<StoredName> namesAsStored(db::Connection &cn) {
    QList<StoredName> out;
    QStringList names;
    cn.forEachRow(QStringLiteral("SELECT PID, PersonName FROM People"), {}, names,
                  [&](QVariant *v) { out.append({v[0], v[1]}); });
    return out;
}

QList<int> participatingAbove(db::Connection &cn, const QVariant &pid) {
    QList<int> out;
    QStringList names;
    cn.forEachRow(QStringLiteral("SELECT PID FROM People WHERE PID > ? AND Participating <> 0 ORDER BY PID"), {pid}, names,
                  [&](QVariant *v) { out << v[0].toInt(); });
    return out;
}

QList<QVariant> pidsAsStored(db::Connection &cn) {
    QList<QVariant> out;
    QStringList names;
    cn.forEachRow(QStringLiteral("SELECT PID FROM People"), {}, names, [&](QVariant *v) { out << v[0]; });
    return out;
}

qint64 countAbove(db::Connection &cn, const QVariant &pid) {
    return cn.Scalar(QStringLiteral("SELECT count(*) FROM People WHERE PID > ?"), {pid}).toLongLong();
}

QList<Person> readPeople(db::Connection &cn) { return rowsOf(cn, QStringLiteral("SELECT * FROM People ORDER BY PID")); }

std::optional<Person> person(db::Connection &cn, const QVariant &pid) {
    const QList<Person> rows = rowsOf(cn, QStringLiteral("SELECT * FROM People WHERE PID = ? LIMIT 1"), {pid});
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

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

QList<int> pidsExcept(db::Connection &cn, const QVariant &except) {
    QList<int> out;
    QStringList names;
    cn.forEachRow(QStringLiteral("SELECT PID FROM People WHERE PID <> ? ORDER BY PID"), {except}, names,
                  [&](QVariant *v) { out << v[0].toInt(); });
    return out;
}

} // namespace People
