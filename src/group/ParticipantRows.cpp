// Participants' rows in the model database: new participants, copies of one
// participant's judgments and data onto another, deletions and the
// replication of the data shown to everyone. Each operation is one
// transaction, so a failure half way leaves every participant as he was.
#include "group/Participants.h"

#include "common/Globals.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "model/People.h"

#include <QLocale>

namespace Participants {

namespace {

db::Connection &openConnection(const ModelContext &m) {
    if (!m.mAdoCn || !m.mAdoCn->isOpen()) throw QvError(QvError::Generic, QStringLiteral("No model is open."));
    return *m.mAdoCn;
}

QVariant pidOf(float pid) { return qint64(pid); }

// The copied columns of each table, in the order the copy runs; the PID is
// bound, the column lists are fixed here.
struct CopiedTable {
    const char *table;
    const char *columns;
};
constexpr CopiedTable kJudgmentTables[] = {
    {"NodeInfo", "NID, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, InverseData, WhatIfMode"},
    {"Judgments", "WRT, N1, N2, J"},
    {"AltsPrty", "WRT, AID, Lpriority, Dormant"},
};
constexpr CopiedTable kDataTables[] = {
    {"AltsData", "WRT, AID, Data"},
    {"AltsValues", "WRT, AID, AltValue"},
};
constexpr const char *kPersonTables[] = {"NodeInfo", "Judgments", "AltsPrty", "AltsData", "AltsValues"};

void copyTable(db::Connection &cn, const CopiedTable &t, const QVariant &from, const QVariant &to) {
    const QString table = QString::fromLatin1(t.table);
    const QString cols = QString::fromLatin1(t.columns);
    cn.Execute(QStringLiteral("DELETE FROM %1 WHERE PID = ?").arg(table), {to});
    cn.Execute(QStringLiteral("INSERT INTO %1 (%2, PID) SELECT %2, ? FROM %1 WHERE PID = ?").arg(table, cols), {to, from});
}

void deleteRowsOf(db::Connection &cn, const QVariant &pid) {
    cn.Execute(QStringLiteral("DELETE FROM People WHERE PID = ?"), {pid});
    for (const char *t : kPersonTables) cn.Execute(QStringLiteral("DELETE FROM %1 WHERE PID = ?").arg(QLatin1String(t)), {pid});
}

// A value as the column stores it: numbers typed as text are read in the C
// locale (a stored weight never depends on the user's number format), yes/no
// as -1/0. A text that is no number for a numeric column is refused.
QVariant storedValue(const db::ColumnInfo &c, const QVariant &v) {
    if (v.isNull() || !v.isValid()) return QVariant();
    // Numeric unless declared as text or blob, as the database itself sees a
    // declared type ("DOUBLE" and "SMALLINT" of an added column included).
    const QString type = c.type.toUpper();
    const bool numeric = !type.isEmpty() && !type.contains(QLatin1String("CHAR")) && !type.contains(QLatin1String("CLOB")) &&
                         !type.contains(QLatin1String("TEXT")) && !type.contains(QLatin1String("BLOB"));
    if (!numeric) return v.toString();
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
    if (v.typeId() != QMetaType::QString) return v;
    const QString text = v.toString().trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return -1;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return 0;
    if (text.isEmpty()) return QVariant();
    bool ok = false;
    const double d = QLocale::c().toDouble(text, &ok);
    if (!ok) throw QvError(QvError::Generic, QStringLiteral("%1 is not a number for %2.").arg(text, c.name));
    return d;
}

void setFields(db::Connection &cn, const QList<db::ColumnInfo> &columns, const QVariant &pid, const QList<FieldValue> &fields,
               QStringList *set) {
    for (const FieldValue &f : fields) {
        // Only a column the table has, found without regard to case; the key never.
        const db::ColumnInfo *col = nullptr;
        for (const db::ColumnInfo &c : columns)
            if (c.name.compare(f.name.trimmed(), Qt::CaseInsensitive) == 0) col = &c;
        if (!col || col->name.compare(QLatin1String("PID"), Qt::CaseInsensitive) == 0) continue;
        try {
            QVariant value = storedValue(*col, f.value);
            // A keypad another participant holds is skipped: his votes could not be told apart.
            if (col->name.compare(QLatin1String("Keypad"), Qt::CaseInsensitive) == 0 && !value.isNull() &&
                value.toDouble() > 0 && People::keypadHeld(cn, value.toDouble(), People::KeypadAs::Number, pid))
                continue;
            // A password is kept only in its hashed form.
            if (col->name.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0)
                value = value.toString().isEmpty() ? QString() : Globals::fcnScramblePassword(value.toString().toUpper(), 10);
            // A statement the table refuses is undone alone; the others stay.
            cn.Execute(QStringLiteral("UPDATE People SET %1 = ? WHERE PID = ?").arg(db::quoteIdent(col->name)), {value, pid});
            if (set) *set << col->name;
        } catch (const QvError &) {
            // This field only: the automation client's other fields are still set.
        }
    }
}

void insertCombined(db::Connection &cn) {
    cn.Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (1, 'Combined', -1, -1)"));
}

} // namespace

void copyPersonRows(ModelContext &m, float fromPID, float toPID, bool judgments, bool data) {
    db::Connection &cn = openConnection(m);
    const QVariant from = pidOf(fromPID), to = pidOf(toPID);
    if (from == to) throw QvError(QvError::Generic, QStringLiteral("From and to can't be the same"));
    db::inTransaction(cn, [&] {
        if (judgments)
            for (const CopiedTable &t : kJudgmentTables) copyTable(cn, t, from, to);
        if (data)
            for (const CopiedTable &t : kDataTables) copyTable(cn, t, from, to);
    });
}

bool addCombined(ModelContext &m) {
    if (m.mNextPersonID != 1) return false;
    db::Connection &cn = openConnection(m);
    db::inTransaction(cn, [&] {
        if (!People::exists(cn, 1)) insertCombined(cn);
    });
    m.mNextPersonID = 2;
    return true;
}

QList<int> addPeople(ModelContext &m, const NewPeople &people) {
    db::Connection &cn = openConnection(m);
    const bool withCombined = m.mNextPersonID == 1;
    const int first = withCombined ? 2 : m.mNextPersonID;
    QList<int> pids;
    const QList<db::ColumnInfo> columns = cn.Columns(QStringLiteral("People"));
    db::inTransaction(cn, [&] {
        if (withCombined && !People::exists(cn, 1))
            insertCombined(cn);
        for (int i = 0; i < people.names.size(); ++i) {
            const int pid = first + i;
            if (People::exists(cn, pid))
                throw QvError(QvError::Generic,
                              QStringLiteral("Participant number %1 is already in use: no participants were added.").arg(pid));
            // The new participant's keypad is his number, unless another participant holds it already.
            const bool keypadFree =
                pid <= kHighestKeypad && !People::keypadHeld(cn, pid, People::KeypadAs::Whole);
            cn.Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Keypad, Wave, Participating, Combined) "
                                      "VALUES (?, ?, ?, 1, -1, 0)"),
                       {pid, people.names.at(i), keypadFree ? QVariant(pid) : QVariant()});
            if (people.fields) setFields(cn, columns, pid, people.fields(int(i)), nullptr);
            if (people.copyFrom >= 0 && (people.copyJudgments || people.copyData))
                copyPersonRows(m, people.copyFrom, float(pid), people.copyJudgments, people.copyData);
            pids << pid;
        }
    });
    m.mNextPersonID = first + int(people.names.size());
    return pids;
}

QStringList setPersonFields(ModelContext &m, float pid, const QList<FieldValue> &fields) {
    db::Connection &cn = openConnection(m);
    QStringList set;
    const QList<db::ColumnInfo> columns = cn.Columns(QStringLiteral("People"));
    db::inTransaction(cn, [&] {
        if (!People::exists(cn, pidOf(pid))) return;
        setFields(cn, columns, pidOf(pid), fields, &set);
    });
    return set;
}

void deletePerson(ModelContext &m, float pid) {
    if (qint64(pid) == 0) throw QvError(QvError::Generic, QStringLiteral("Facilitator cannot be deleted."));
    if (qint64(pid) == 1) throw QvError(QvError::Generic, QStringLiteral("Combined cannot be deleted."));
    db::Connection &cn = openConnection(m);
    db::inTransaction(cn, [&] { deleteRowsOf(cn, pidOf(pid)); });
}

QList<int> deleteActivePeople(ModelContext &m) {
    db::Connection &cn = openConnection(m);
    QList<int> pids;
    db::inTransaction(cn, [&] {
        pids = People::participatingAbove(cn, 1);
        for (int pid : pids) deleteRowsOf(cn, pid);
    });
    return pids;
}

void replicateData(ModelContext &m) {
    db::Connection &cn = openConnection(m);
    db::inTransaction(cn, [&] {
        const QList<int> pids = People::pidsNotIn(cn, {0});
        cn.Execute(QStringLiteral("DELETE FROM AltsData WHERE PID <> 0"));
        for (const AltData &d : m.mcAltsData)
            for (int pid : pids)
                cn.Execute(QStringLiteral("INSERT INTO AltsData (AID, PID, WRT, Data, Note) VALUES (?, ?, ?, ?, ?)"),
                           {d.AID, pid, d.WRT, d.Data, d.Note.isNull() ? QString(QLatin1String("")) : d.Note});
        cn.Execute(QStringLiteral("DELETE FROM AltsValues WHERE PID <> 0"));
        for (const AltValue &v : m.mcAltsValues)
            for (int pid : pids)
                cn.Execute(QStringLiteral("INSERT INTO AltsValues (AID, PID, WRT, AltValue) VALUES (?, ?, ?, ?)"),
                           {v.AID, pid, v.WRT, v.Value});
    });
}

} // namespace Participants
