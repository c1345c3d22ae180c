// Participants' rows in the model database: new participants, copies of one
// participant's judgments and data onto another, deletions and the
// replication of the data shown to everyone; the columns and saved queries of
// People; the rows the group windows, the propagations and the combine
// compute. Each operation of several statements is one transaction, so a
// failure half way leaves every participant as he was.
#include "model/ops/GroupWrites.h"

#include "common/Globals.h"
#include "model/ModelContext.h"
#include "model/People.h"
#include "model/SqlChecks.h"
#include "model/ops/WriteSupport.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"

#include <QLocale>

namespace GroupWrites {

namespace {

// Writes go through here for their connection, so a missing one and a closed one end in the same
// error and callers use the reference without testing it. The connection stays the model's.
db::Connection &openConnection(const ModelContext &m) {
    if (!m.mAdoCn || !m.mAdoCn->isOpen()) throw QvError(QvError::Generic, QStringLiteral("No model is open."));
    return *m.mAdoCn;
}

QVariant pidOf(float pid) { return qint64(pid); }

// The copied columns of each table, in the order the copy runs; the PID is
// bound, the column lists are fixed here.
struct CopiedTable {
    const char *table;
    // Used twice in copyTable's statement, as the columns filled and the columns read, so both
    // sides match by position. PID must stay out of it, since copyTable adds it last.
    const char *columns;
};
// A column not listed here gets the table's default in the copy and not the receiver's earlier
// value, because his rows are deleted and inserted anew rather than updated.
constexpr CopiedTable kJudgmentTables[] = {
    {"NodeInfo", "NID, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, InverseData, WhatIfMode"},
    {"Judgments", "WRT, N1, N2, J"},
    {"AltsPrty", "WRT, AID, Lpriority, Dormant"},
};
constexpr CopiedTable kDataTables[] = {
    {"AltsData", "WRT, AID, Data"},
    {"AltsValues", "WRT, AID, AltValue"},
};
// The tables besides People that hold rows by PID. A new table of that kind has to be added here,
// or deleting a participant would leave his rows in it.
constexpr const char *kPersonTables[] = {"NodeInfo", "Judgments", "AltsPrty", "AltsData", "AltsValues"};

// The receiver's rows go first, so that nothing the source lacks survives on him and the insert
// meets no older row. Between the two statements he has no rows at all, hence the transaction in
// copyPersonRows.
void copyTable(db::Connection &cn, const CopiedTable &t, const QVariant &from, const QVariant &to) {
    const QString table = QString::fromLatin1(t.table);
    const QString cols = QString::fromLatin1(t.columns);
    cn.Execute(QStringLiteral("DELETE FROM %1 WHERE PID = ?").arg(table), {to});
    // The first mark is the constant PID selected, the second the filter, so the receiver is bound
    // before the source. Copying Judgments from 3 to 7 runs INSERT INTO Judgments (WRT, N1, N2, J,
    // PID) SELECT WRT, N1, N2, J, ? with 7, then WHERE PID = ? with 3.
    cn.Execute(QStringLiteral("INSERT INTO %1 (%2, PID) SELECT %2, ? FROM %1 WHERE PID = ?").arg(table, cols), {to, from});
}

// Opens no transaction of its own: deletePerson and deleteActivePeople wrap it, so that a person
// is not left half deleted.
void deleteRowsOf(db::Connection &cn, const QVariant &pid) {
    cn.Execute(QStringLiteral("DELETE FROM People WHERE PID = ?"), {pid});
    for (const char *t : kPersonTables) cn.Execute(QStringLiteral("DELETE FROM %1 WHERE PID = ?").arg(QLatin1String(t)), {pid});
}

// A value as the column stores it: numbers typed as text are read in the C
// locale (a stored weight never depends on the user's number format), yes/no
// as -1/0. A text that is no number for a numeric column is refused.
QVariant storedValue(const db::ColumnInfo &c, const QVariant &v) {
    // Tested before the column's type, so an absent value clears a text column and a numeric one
    // alike.
    if (v.isNull() || !v.isValid()) return QVariant();
    // Numeric unless declared as text or blob, as the database itself sees a
    // declared type ("DOUBLE" and "SMALLINT" of an added column included).
    const QString type = c.type.toUpper();
    // The declared type is searched for parts of words: VARCHAR(40) contains CHAR and is text,
    // SMALLINT contains none of the four and is numeric. A column declared without a type counts
    // as text.
    const bool numeric = !type.isEmpty() && !type.contains(QLatin1String("CHAR")) && !type.contains(QLatin1String("CLOB")) &&
                         !type.contains(QLatin1String("TEXT")) && !type.contains(QLatin1String("BLOB"));
    if (!numeric) return v.toString();
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
    // What is neither yes/no nor text by now, such as an int or a double, is bound unchanged.
    if (v.typeId() != QMetaType::QString) return v;
    const QString text = v.toString().trimmed();
    // The words are tested before the number is parsed, which would refuse them. "TRUE" gives -1,
    // the same as a real yes.
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return -1;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return 0;
    // Blank text clears a numeric column instead of being refused as no number.
    if (text.isEmpty()) return QVariant();
    bool ok = false;
    const double d = QLocale::c().toDouble(text, &ok);
    // Within setFields this error costs the one field, since it is caught there.
    if (!ok) throw QvError(QvError::Generic, QStringLiteral("%1 is not a number for %2.").arg(text, c.name));
    return d;
}

// Writes each field on its own and passes over those it cannot write: an unknown column, the key,
// a keypad already held, a value refused. When set is given it receives the columns really
// written, in the table's spelling, which is how a caller learns what was passed over. The
// person's row must exist already.
void setFields(db::Connection &cn, const QList<db::ColumnInfo> &columns, const QVariant &pid, const QList<FieldValue> &fields,
               QStringList *set) {
    for (const FieldValue &f : fields) {
        // Only a column the table has, found without regard to case; the key never.
        const db::ColumnInfo *col = nullptr;
        for (const db::ColumnInfo &c : columns)
            if (c.name.compare(f.name.trimmed(), Qt::CaseInsensitive) == 0) col = &c;
        // Changing PID would cut the person off from his rows in the other tables, which are tied
        // to him by that number.
        if (!col || col->name.compare(QLatin1String("PID"), Qt::CaseInsensitive) == 0) continue;
        try {
            // Converted inside the try, so that a text refused for a numeric column skips this
            // field and the loop goes on.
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
            // Reached only after the UPDATE went through; the keypad's continue and an error both
            // pass it by.
            if (set) *set << col->name;
        } catch (const QvError &) {
            // This field only: the automation client's other fields are still set.
        }
    }
}

// Inserts without looking, so both callers test People::exists first, in the same transaction. The
// -1 in Combined and Participating is the stored form of yes.
void insertCombined(db::Connection &cn) {
    cn.Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (1, 'Combined', -1, -1)"));
}

// Updates a row, or adds it when there is none; true when added.
bool upsert(db::Connection &cn, const QString &updateSql, const QVariantList &updateParams, const QString &insertSql,
            const QVariantList &insertParams) {
    // Relies on the count of rows matched: a row rewritten with the value it already had still
    // counts, so no second one is inserted. The two parameter lists differ in order, as
    // storeNodePriority shows for participant 5 and node N3: the update binds p, 5, N3 and the
    // insert 5, N3, p.
    if (cn.Execute(updateSql, updateParams) != 0) return false;
    cn.Execute(insertSql, insertParams);
    return true;
}

// Both forms give a view's name and a complete CREATE VIEW statement, which alterPeople can run as
// it stands. The server's catalogue holds just the SELECT, so the head is put before it; SQLite
// keeps the whole statement. The order puts earlier views first, so that one reading from another
// is created after it.
QString storedViewsQuery(const db::Connection &cn) {
    if (cn.isServer())
        return QStringLiteral("SELECT v.table_name AS name, 'CREATE VIEW ' || quote_ident(v.table_name) || ' AS ' || v.view_definition AS sql "
                              "FROM information_schema.views v JOIN pg_catalog.pg_class c ON c.relname = v.table_name "
                              "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace AND n.nspname = v.table_schema "
                              "WHERE v.table_schema = current_schema() ORDER BY c.oid");
    return QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'view' ORDER BY rowid");
}

} // namespace

// Declared ahead because alterPeople calls it before its definition, and outside the unnamed
// namespace because a declaration in there would name a different function.
QList<QPair<QString, QString>> storedPeopleQueries(db::Connection &cn);

namespace {

// Changes the columns of People with the saved queries set aside around it.
void alterPeople(db::Connection &cn, const QString &sql) {
    // A view that refers to People can make the database refuse to change its columns, so the
    // views are dropped and created again around the statement. If any step fails, including a
    // view that can't be created again, the rollback brings back both the table and the views.
    db::inTransaction(cn, [&] {
        // Read in full before the first drop, since a dropped view's text can no longer be read
        // from the catalogue.
        const QList<QPair<QString, QString>> views = storedPeopleQueries(cn);
        for (const auto &v : views) cn.Execute(QStringLiteral("DROP VIEW ") + db::quoteIdent(v.first));
        cn.Execute(sql);
        for (const auto &v : views) cn.Execute(v.second);
    });
}

// Stores a view; the name is quoted and the text must pass the participant-query check.
void createPeopleView(db::Connection &cn, const QString &name, const QString &sql) {
    // A view's definition can't take bound parameters, so the text becomes part of the statement.
    // What goes in is the text the check returns, not the caller's.
    const QString body = SqlChecks::checkedPeopleQuery(sql);
    cn.Execute(QStringLiteral("CREATE VIEW ") + db::quoteIdent(name) + QStringLiteral(" AS ") + body);
}

} // namespace

// ---- participants ----

void copyPersonRows(ModelContext &m, float fromPID, float toPID, bool judgments, bool data) {
    db::Connection &cn = openConnection(m);
    // Compared as whole numbers, the form the rows are matched by, so 3.0 and 3.4 count as the
    // same participant.
    const QVariant from = pidOf(fromPID), to = pidOf(toPID);
    // Copying a participant onto himself would delete his rows and then find none to copy.
    if (from == to) throw QvError(QvError::Generic, QStringLiteral("From and to can't be the same"));
    // Notes no change itself; copyPersonRowsToEach and addPeople see to that for their whole
    // operation.
    db::inTransaction(cn, [&] {
        if (judgments)
            for (const CopiedTable &t : kJudgmentTables) copyTable(cn, t, from, to);
        if (data)
            for (const CopiedTable &t : kDataTables) copyTable(cn, t, from, to);
    });
}

void copyPersonRowsToEach(ModelContext &m, float fromPID, const QList<float> &toPIDs, bool judgments, bool data) {
    db::Connection &cn = openConnection(m);
    // The outer transaction joins the copies into one. From 2 onto 3, 2 and 4, the second copy
    // throws and the one onto 3 is undone too.
    db::inTransaction(cn, [&] {
        for (float to : toPIDs) copyPersonRows(m, fromPID, to, judgments, data);
    });
    // Noted after the transaction, so a copy that failed and was rolled back notes nothing.
    m.changes().note(ModelChange::Participants);
}

bool addCombined(ModelContext &m) {
    // A next number of 1 means that the combined participant has not been counted yet; with any
    // other there is nothing to add.
    if (m.mNextPersonID != 1) return false;
    const ModelOps::Changes changes(m, ModelChange::Participants, QString(), 1);
    db::Connection &cn = openConnection(m);
    db::inTransaction(cn, [&] {
        // The row can be there already while the counter still stands at 1; then just the counter
        // moves on.
        if (!People::exists(cn, 1)) insertCombined(cn);
    });
    // Moved on after the transaction, so a failed insert leaves it at 1 and the next call tries
    // again.
    m.mNextPersonID = 2;
    return true;
}

// For a row already there, LastChanged alone is written and its other fields stay. The next
// participant number is not touched, unlike in addCombined.
void touchCombined(ModelContext &m, const QString &when) {
    const ModelOps::Changes changes(m, ModelChange::Participants, QString(), 1);
    db::Connection &cn = openConnection(m);
    db::inTransaction(cn, [&] {
        // Flagged as the combined instance, so that it is never among the participants it combines.
        upsert(cn, QStringLiteral("UPDATE People SET LastChanged = ? WHERE PID = 1"), {when},
               QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating, LastChanged) "
                              "VALUES (1, 'Combined', -1, -1, ?)"),
               {when});
    });
}

QList<int> addPeople(ModelContext &m, const NewPeople &people) {
    const ModelOps::Changes changes(m, ModelChange::Participants);
    db::Connection &cn = openConnection(m);
    const bool withCombined = m.mNextPersonID == 1;
    // Number 1 belongs to the combined participant, so the first person gets 2 at the earliest.
    // With the counter at 1, three names become 2, 3 and 4 and the counter ends at 5; with it at
    // 12, two names become 12 and 13 and it ends at 14.
    const int first = withCombined ? 2 : m.mNextPersonID;
    QList<int> pids;
    const QList<db::ColumnInfo> columns = cn.Columns(QStringLiteral("People"));
    db::inTransaction(cn, [&] {
        if (withCombined && !People::exists(cn, 1))
            insertCombined(cn);
        for (int i = 0; i < people.names.size(); ++i) {
            const int pid = first + i;
            // A number in use is not stepped over: the error undoes everyone added by this call,
            // and the combined row if it was new.
            if (People::exists(cn, pid))
                throw QvError(QvError::Generic,
                              QStringLiteral("Participant number %1 is already in use: no participants were added.").arg(pid));
            // The new participant's keypad is his number, unless another participant holds it already.
            const bool keypadFree =
                pid <= kHighestKeypad && !People::keypadHeld(cn, pid, People::KeypadAs::Whole);
            // The row comes before the fields and the copies, because setFields only updates. The
            // defaults written here, Keypad and Wave among them, can therefore be replaced by the
            // caller's fields.
            cn.Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Keypad, Wave, Participating, Combined) "
                                      "VALUES (?, ?, ?, 1, -1, 0)"),
                       {pid, people.names.at(i), keypadFree ? QVariant(pid) : QVariant()});
            // Asked for by the person's index in names, not by his PID. A field that is refused
            // does not stop the person from being added.
            if (people.fields) setFields(cn, columns, pid, people.fields(int(i)), nullptr);
            // A negative copyFrom means no source; 0 is a real participant and can be copied from.
            if (people.copyFrom >= 0 && (people.copyJudgments || people.copyData))
                copyPersonRows(m, people.copyFrom, float(pid), people.copyJudgments, people.copyData);
            pids << pid;
        }
    });
    // Set once the transaction has succeeded, so after a failure the same numbers are given out
    // again. An empty list of names still moves a counter of 1 on to 2, past the combined
    // participant.
    m.mNextPersonID = first + int(people.names.size());
    return pids;
}

QStringList setPersonFields(ModelContext &m, float pid, const QList<FieldValue> &fields) {
    const ModelOps::Changes changes(m, ModelChange::Participants, QString(), pid);
    db::Connection &cn = openConnection(m);
    QStringList set;
    const QList<db::ColumnInfo> columns = cn.Columns(QStringLiteral("People"));
    db::inTransaction(cn, [&] {
        // Leaves the lambda alone, so the result is an empty list. Without this test the updates
        // would match no row and setFields would still report the columns as set.
        if (!People::exists(cn, pidOf(pid))) return;
        setFields(cn, columns, pidOf(pid), fields, &set);
    });
    return set;
}

bool setPersonField(ModelContext &m, const QVariant &pid, const QString &column, const QVariant &value) {
    db::Connection &cn = openConnection(m);
    // The column's name becomes part of the SQL text and can't be bound, so it has to be one the
    // table has. Unlike setFields, a wrong name is an error here and not skipped.
    if (!cn.ColumnExists(QStringLiteral("People"), column))
        throw QvError(QStringLiteral("There is no column ") + column + QStringLiteral(" in the participants table"));
    // The value is bound as given, without storedValue's conversion, so a caller passes the form
    // the column keeps, such as -1 for yes.
    const int rows = cn.Execute(QStringLiteral("UPDATE People SET ") + db::quoteIdent(column) + QStringLiteral(" = ? WHERE PID = ?"),
                                {value, pid});
    // No row matched means no such participant: nothing changed, so nothing is noted.
    if (rows > 0) m.changes().note(ModelChange::Participants, QString(), pid.toFloat());
    return rows > 0;
}

bool setPassword(ModelContext &m, float pid, const QString &entry) {
    db::Connection &cn = openConnection(m);
    // Upper-cased before hashing, so the case typed makes no difference. The steps and the 10 must
    // stay the same as in setFields, or one password would be stored in two forms. An empty entry
    // is stored without hashing.
    const QString stored = entry.isEmpty() ? QString() : Globals::fcnScramblePassword(entry.toUpper(), 10);
    const bool found = cn.Execute(QStringLiteral("UPDATE People SET Password = ? WHERE PID = ?"), {stored, pidOf(pid)}) != 0;
    if (found) m.changes().note(ModelChange::Participants, QString(), pid);
    return found;
}

void deletePerson(ModelContext &m, float pid) {
    const ModelOps::Changes changes(m, ModelChange::Participants, QString(), pid);
    // Tested on the whole number, the form the deletion uses, so 0.5 is refused as 0. Both
    // refusals come before the database is touched.
    if (qint64(pid) == 0) throw QvError(QvError::Generic, QStringLiteral("Facilitator cannot be deleted."));
    if (qint64(pid) == 1) throw QvError(QvError::Generic, QStringLiteral("Combined cannot be deleted."));
    db::Connection &cn = openConnection(m);
    db::inTransaction(cn, [&] { deleteRowsOf(cn, pidOf(pid)); });
}

QList<int> deleteActivePeople(ModelContext &m) {
    const ModelOps::Changes changes(m, ModelChange::Participants);
    db::Connection &cn = openConnection(m);
    QList<int> pids;
    db::inTransaction(cn, [&] {
        // Listed in the same transaction as the deletions, so the PIDs returned are the ones
        // deleted.
        pids = People::participatingAbove(cn, 1);
        for (int pid : pids) deleteRowsOf(cn, pid);
    });
    return pids;
}

// The source is the data and values in memory, not participant 0's rows, so entries not yet saved
// are handed out as well. Each record is inserted once per participant: 20 records and 5
// participants make 100 inserts.
void replicateData(ModelContext &m) {
    const ModelOps::Changes changes(m, ModelChange::Data);
    db::Connection &cn = openConnection(m);
    db::inTransaction(cn, [&] {
        const QList<int> pids = People::pidsNotIn(cn, {0});
        // Clears by PID and not by the list just read, so rows left under a number that People no
        // longer has go too.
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

// ---- the columns and the saved queries of People ----

QList<QPair<QString, QString>> storedPeopleQueries(db::Connection &cn) {
    // Returns every view the catalogue query lists, with no test for whether it reads People, so
    // alterPeople sets them all aside.
    QList<QPair<QString, QString>> views;
    QStringList names;
    cn.forEachRow(storedViewsQuery(cn), {}, names, [&](QVariant *v) { views.append({v[0].toString(), v[1].toString()}); });
    return views;
}

bool addPeopleColumn(ModelContext &m, const QString &name, const QString &type, int size) {
    QString decl;
    // The type's name is only compared, never put into the SQL, so just these declarations can
    // reach the statement. "String" with size 40 gives VARCHAR(40); with size 0, or for an unknown
    // name, the result is false and nothing is changed.
    if (type == QLatin1String("Integer")) decl = QStringLiteral("SMALLINT");
    else if (type == QLatin1String("Long")) decl = QStringLiteral("INTEGER");
    else if (type == QLatin1String("Single")) decl = QStringLiteral("REAL");
    else if (type == QLatin1String("Double")) decl = QStringLiteral("DOUBLE");
    else if (type == QLatin1String("String") && size > 0) decl = QStringLiteral("VARCHAR(%1)").arg(size);
    else return false;
    const ModelOps::Changes changes(m, ModelChange::Participants);
    alterPeople(openConnection(m), QStringLiteral("ALTER TABLE People ADD COLUMN ") + db::quoteIdent(name) + QLatin1Char(' ') +
                                       decl + QStringLiteral(" NULL"));
    return true;
}

void dropPeopleColumn(ModelContext &m, const QString &name) {
    const ModelOps::Changes changes(m, ModelChange::Participants);
    // On the server a saved query that names the column can't be created again without it, so the
    // whole change is rolled back and the column stays.
    alterPeople(openConnection(m), QStringLiteral("ALTER TABLE People DROP COLUMN ") + db::quoteIdent(name));
}

void renamePeopleColumn(ModelContext &m, const QString &from, const QString &to) {
    const ModelOps::Changes changes(m, ModelChange::Participants);
    alterPeople(openConnection(m), QStringLiteral("ALTER TABLE People RENAME COLUMN ") + db::quoteIdent(from) +
                                       QStringLiteral(" TO ") + db::quoteIdent(to));
}

void storePeopleQuery(ModelContext &m, const QString &name, const QString &sql, bool replace) {
    const ModelOps::Changes changes(m, ModelChange::Participants);
    db::Connection &cn = openConnection(m);
    // A single statement, so no transaction is needed. A name already in use is refused by the
    // database.
    if (!replace) {
        createPeopleView(cn, name, sql);
        return;
    }
    // Drop and create stand or fall together: when the new text is refused, the old query is still
    // there. The query must exist, since dropping an unknown view is an error.
    db::inTransaction(cn, [&] {
        cn.Execute(QStringLiteral("DROP VIEW ") + db::quoteIdent(name));
        createPeopleView(cn, name, sql);
    });
}

void dropPeopleQuery(ModelContext &m, const QString &name) {
    const ModelOps::Changes changes(m, ModelChange::Participants);
    openConnection(m).Execute(QStringLiteral("DROP VIEW ") + db::quoteIdent(name));
}

// ---- one participant's rows ----

void storeJudgment(ModelContext &m, const QVariant &pid, const QString &wrt, const QString &n1, const QString &n2,
                   const QVariant &j) {
    const ModelOps::Changes changes(m, ModelChange::Judgments, wrt, pid.toFloat());
    // The pair is matched in the order given: N2 over N3 and N3 over N2 would be two rows, so a
    // caller has to keep to one order for a pair.
    upsert(openConnection(m), QStringLiteral("UPDATE Judgments SET J = ? WHERE PID = ? AND WRT = ? AND N1 = ? AND N2 = ?"),
           {j, pid, wrt, n1, n2}, QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (?, ?, ?, ?, ?)"),
           {pid, wrt, n1, n2, j});
}

void storeNodeDormant(ModelContext &m, const QVariant &pid, const QString &nid, int flag) {
    const ModelOps::Changes changes(m, ModelChange::Priorities, nid, pid.toFloat());
    // The flag on the model is raised after the row is written, so a write that throws leaves it
    // as it was.
    upsert(openConnection(m), QStringLiteral("UPDATE NodeInfo SET Dormant = ? WHERE PID = ? AND NID = ?"), {flag, pid, nid},
           QStringLiteral("INSERT INTO NodeInfo (PID, NID, Dormant) VALUES (?, ?, ?)"), {pid, nid, flag});    m.mJdgChanged = true;
}

void storeAltDormant(ModelContext &m, const QVariant &pid, const QString &aid, const QString &wrt, int flag) {
    const ModelOps::Changes changes(m, ModelChange::Priorities, wrt, pid.toFloat());
    // A row added here starts with a priority of 0; an existing one keeps the priority it has.
    upsert(openConnection(m), QStringLiteral("UPDATE AltsPrty SET Dormant = ? WHERE PID = ? AND AID = ? AND WRT = ?"),
           {flag, pid, aid, wrt}, QStringLiteral("INSERT INTO AltsPrty (PID, AID, WRT, Lpriority, Dormant) VALUES (?, ?, ?, 0, ?)"),
           {pid, aid, wrt, flag});    m.mJdgChanged = true;
}

void storeAltDatum(ModelContext &m, const QVariant &pid, const QString &aid, const QString &wrt, const QVariant &datum) {
    const ModelOps::Changes changes(m, ModelChange::Data, wrt, pid.toFloat());
    // Writes the text of the cell alone; its number is a separate row in AltsValues, which
    // storeAltValue writes. An existing row keeps its note.
    upsert(openConnection(m), QStringLiteral("UPDATE AltsData SET DATA = ? WHERE PID = ? AND AID = ? AND WRT = ?"),
           {datum, pid, aid, wrt}, QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (?, ?, ?, ?, '')"),
           {pid, aid, wrt, datum});
}

void storeAltValue(ModelContext &m, const QVariant &pid, const QString &aid, const QString &wrt, const QVariant &value) {
    const ModelOps::Changes changes(m, ModelChange::Data, wrt, pid.toFloat());
    upsert(openConnection(m), QStringLiteral("UPDATE AltsValues SET ALTVALUE = ? WHERE PID = ? AND AID = ? AND WRT = ?"),
           {value, pid, aid, wrt}, QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (?, ?, ?, ?)"),
           {pid, aid, wrt, value});
}

void removeAltCell(ModelContext &m, const QVariant &pid, const QString &aid, const QString &wrt) {
    const ModelOps::Changes changes(m, ModelChange::Data, wrt, pid.toFloat());
    db::Connection &cn = openConnection(m);
    // A cell is a row in each of two tables, and deleting them together avoids a value left
    // without its datum. A cell with no rows is no error.
    db::inTransaction(cn, [&] {
        cn.Execute(QStringLiteral("DELETE FROM AltsData WHERE PID = ? AND AID = ? AND WRT = ?"), {pid, aid, wrt});
        cn.Execute(QStringLiteral("DELETE FROM AltsValues WHERE PID = ? AND AID = ? AND WRT = ?"), {pid, aid, wrt});
    });
}

bool storeNodePriority(ModelContext &m, const QVariant &pid, const QString &nid, double p) {
    const ModelOps::Changes changes(m, ModelChange::Priorities, nid, pid.toFloat());
    // True tells the caller that the participant had no record of this node and one was added,
    // holding the priority alone.
    return upsert(openConnection(m), QStringLiteral("UPDATE NodeInfo SET Lpriority = ? WHERE PID = ? AND NID = ?"), {p, pid, nid},
                  QStringLiteral("INSERT INTO NodeInfo (PID, NID, Lpriority) VALUES (?, ?, ?)"), {pid, nid, p});
}

bool storeAltPriority(ModelContext &m, const QVariant &pid, const QString &aid, const QString &wrt, double p) {
    const ModelOps::Changes changes(m, ModelChange::Priorities, wrt, pid.toFloat());
    return upsert(openConnection(m), QStringLiteral("UPDATE AltsPrty SET Lpriority = ? WHERE PID = ? AND AID = ? AND WRT = ?"),
                  {p, pid, aid, wrt}, QStringLiteral("INSERT INTO AltsPrty (PID, AID, WRT, Lpriority) VALUES (?, ?, ?, ?)"),
                  {pid, aid, wrt, p});
}

void updateNodePriority(ModelContext &m, const QVariant &pid, const QString &nid, const QVariant &p) {
    const ModelOps::Changes changes(m, ModelChange::Priorities, nid, pid.toFloat());
    // Updates without adding, unlike storeNodePriority: a participant without a record of the node
    // stays without one.
    openConnection(m).Execute(QStringLiteral("UPDATE NodeInfo SET Lpriority = ? WHERE PID = ? AND NID = ?"), {p, pid, nid});
}

void updateAltPriorityAndValue(ModelContext &m, const QVariant &pid, const QString &aid, const QString &wrt,
                               const QVariant &p) {
    const ModelOps::Changes changes(m, ModelChange::Priorities, wrt, pid.toFloat());
    db::Connection &cn = openConnection(m);
    // The same p goes in as the priority here and as the value below. Rows that don't exist are
    // not added in either table.
    cn.Execute(QStringLiteral("UPDATE AltsPrty SET Lpriority = ? WHERE PID = ? AND AID = ? AND WRT = ?"), {p, pid, aid, wrt});
    cn.Execute(QStringLiteral("UPDATE AltsValues SET ALTVALUE = ? WHERE PID = ? AND AID = ? AND WRT = ?"), {p, pid, aid, wrt});    m.mAltValuesChanged = true;
}

void updateNodeOutcome(ModelContext &m, const QVariant &pid, const QString &nid, std::optional<bool> assessed,
                       const QVariant &lambda, int missing) {
    const ModelOps::Changes changes(m, ModelChange::Priorities, nid, pid.toFloat());
    db::Connection &cn = openConnection(m);
    // Without a value for assessed, the column keeps what it holds; true is stored as -1 and false
    // as 0. A participant without a row for the node gets none.
    if (assessed)
        cn.Execute(QStringLiteral("UPDATE NodeInfo SET Assessed = ?, Eigenvalue = ?, NumMissing = ? WHERE PID = ? AND NID = ?"),
                   {*assessed ? -1 : 0, lambda, missing, pid, nid});
    else
        cn.Execute(QStringLiteral("UPDATE NodeInfo SET Eigenvalue = ?, NumMissing = ? WHERE PID = ? AND NID = ?"),
                   {lambda, missing, pid, nid});
}

void storePairwiseNodeRow(ModelContext &m, int pid, const QString &nid, const PairwiseNodeRow &row) {
    const ModelOps::Changes changes(m, ModelChange::Judgments, nid, float(pid));
    db::Connection &cn = openConnection(m);
    QStringList cols = {QStringLiteral("Dormant"), QStringLiteral("Eigenvalue"), QStringLiteral("JMode"),
                        QStringLiteral("JType"), QStringLiteral("JQMode"), QStringLiteral("Assessed")};
    // Runs parallel to cols, so whatever is added to one must be added to the other at the same
    // place. Dormant is written as 0, so storing this row makes the node active again.
    QVariantList vals = {0, row.lambda, row.jMode, row.jType, row.jqMode, row.assessed ? -1 : 0};
    // Looked up before the columns are chosen, because the two choices below depend on whether the
    // row is new.
    const bool exists = cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM NodeInfo WHERE PID = ? AND NID = ?"), {pid, nid}).toInt() > 0;
    // With keepMissing an existing row keeps its stored count; a new row has none to keep and
    // takes the one given.
    if (!(row.keepMissing && exists)) {
        cols << QStringLiteral("NumMissing");
        vals << row.missing;
    }
    // Only a new row of N1 is given the priority 1.0, and only when asked; an existing one keeps
    // its own.
    if (!exists && row.goalPriority && nid == QLatin1String("N1")) {
        cols << QStringLiteral("Lpriority");
        vals << 1.0;
    }
    // The columns are this function's own names.
    QStringList sets, names = {QStringLiteral("PID"), QStringLiteral("NID")}, marks = {QStringLiteral("?"), QStringLiteral("?")};
    // One list of columns feeds both statements, so the update and the insert can't come to cover
    // different columns.
    for (const QString &c : cols) {
        sets << c + QStringLiteral(" = ?");
        names << c;
        marks << QStringLiteral("?");
    }
    // The binding order follows each statement: the values and then the key for the update, the
    // key and then the values for the insert. With seven columns chosen, both bind nine
    // parameters.
    if (cn.Execute(QStringLiteral("UPDATE NodeInfo SET %1 WHERE PID = ? AND NID = ?").arg(sets.join(QStringLiteral(", "))),
                   vals + QVariantList{pid, nid}) > 0)
        return;
    cn.Execute(QStringLiteral("INSERT INTO NodeInfo (%1) VALUES (%2)")
                   .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
               QVariantList{pid, nid} + vals);
}

// ---- the combined participant ----

void clearCombinedData(ModelContext &m, const QString &wrt) {
    // Goes before the addCombinedDatum calls for the same wrt, which insert without looking for an
    // older row. The combined data under other objectives stay.
    const ModelOps::Changes changes(m, ModelChange::Data, wrt, 1);
    openConnection(m).Execute(QStringLiteral("DELETE FROM AltsData WHERE PID = 1 AND WRT = ?"), {wrt});
}

void addCombinedDatum(ModelContext &m, const QString &aid, const QString &wrt, const QString &datum) {
    const ModelOps::Changes changes(m, ModelChange::Data, wrt, 1);
    openConnection(m).Execute(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (1, ?, ?, ?)"), {aid, wrt, datum});
}

void clearCombinedValues(ModelContext &m, const QString &wrt) {
    // The counterpart of clearCombinedData for the numbers: it makes room for addCombinedValue,
    // which is a plain insert too.
    const ModelOps::Changes changes(m, ModelChange::Data, wrt, 1);
    openConnection(m).Execute(QStringLiteral("DELETE FROM AltsValues WHERE PID = 1 AND WRT = ?"), {wrt});
}

void addCombinedValue(ModelContext &m, const QString &aid, const QString &wrt, double value) {
    const ModelOps::Changes changes(m, ModelChange::Data, wrt, 1);
    openConnection(m).Execute(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, AltValue) VALUES (1, ?, ?, ?)"),
                              {aid, wrt, value});
}

void storeCombinedCost(ModelContext &m, const QString &aid, const QString &text) {
    const ModelOps::Changes changes(m, ModelChange::Data, aid, 1);
    // Costs are kept as data under the fixed WRT 'N0'. They are written one alternative at a time
    // with no clearing beforehand, hence an update first and an insert only when the row is
    // missing.
    upsert(openConnection(m), QStringLiteral("UPDATE AltsData SET DATA = ? WHERE PID = 1 AND WRT = 'N0' AND AID = ?"), {text, aid},
           QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (1, ?, 'N0', ?)"), {aid, text});
}

} // namespace GroupWrites
