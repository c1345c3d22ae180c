/*
 * Brings a model database from an older layout to the current one, with the steps chosen by the
 * version text the model starts from. upgradeLayout opens one transaction and lets a Run carry out
 * the steps in order; each step builds on the tables and columns left by those before it. Column
 * changes are collected in a shared RebuildPlan and reach the database only when a table is
 * flushed, so a step flushes before its own SQL relies on a planned change. A model that cannot be
 * converted is refused with a QvError, which leaves the function before the commit. Changes the
 * user should know about are gathered as notices in the Outcome.
 */
#include "model/upgrade/LayoutUpgrade.h"

#include "common/Globals.h"
#include "model/LoadRead.h"
#include "model/Schema.h"
#include "model/upgrade/TableRebuild.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace Upgrade {

// May be empty. Called with the stage's name just before that stage starts; the steps for the
// earliest layouts and for "002" run before the first call.
std::function<void(const QString &stage)> gStageHook;

namespace {

// Serves both as the text written to the Version settings and, through single(), as the number
// that start versions are compared with.
const QString kCurrent = QString::fromLatin1(Schema::LayoutVersion);
// 19 is SQLite's result code for a violated constraint. It lets widths() and keys() tell rows that
// a new key refuses from every other failure, which they pass on.
constexpr int kSqliteConstraint = QvError::Generic + 19;
// The most characters a PValue in MProperties may have; settings() checks against it before it
// inserts.
constexpr int kPValueWidth = 100;

// The C locale has a point as its decimal sign, so "2.04" is read alike whatever the user's
// regional settings are.
float single(const QString &v) { return Globals::fcnToSingle(v, QLocale::c()); }

QString q(const QString &name) { return db::quoteIdent(name); }

QvError refusal(const QString &why) { return QvError(QvError::Generic, why); }

// The number with which a text begins, as a whole number (0 when none).
qint64 leadingNumber(const QString &text) {
    // Infinite, undefined and out-of-range numbers are refused before the rounding, so callers get
    // a value that fits 32 bits. 2147483647 is still accepted, and a fraction is rounded, not cut:
    // 2.6 gives 3.
    const double d = LoadRead::Val(text);
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<qint32>::max()))
        throw refusal(QStringLiteral("the number \"%1\" is too large").arg(text));
    return qRound64(d);
}

// Text of a Text(n) column, as the allocation tables' statements define it.
QString textColumn(const QString &name, int size, bool notNull) {
    // textColumn("AID", 8, true) gives "AID" TEXT NOT NULL CHECK(length("AID") <= 8). Without NOT
    // NULL the column still takes Null, because SQLite counts a CHECK whose result is Null as
    // passed.
    return QStringLiteral("%1 TEXT%2 CHECK(length(%1) <= %3)").arg(q(name), notNull ? QStringLiteral(" NOT NULL") : QString()).arg(size);
}

// One upgrade of one database: go() is called once, and the steps share the connection, the
// waiting edits and the outcome. The object keeps a reference to the connection, which must
// outlive it.
class Run {
public:
    Run(db::Connection &cn, const QString &start, bool bottomUp) : cn(cn), plan(cn), start(start), bottomUp(bottomUp) {}

    Outcome go();

private:
    db::Connection &cn;
    // Table definitions under change. While a table is pending here, its definition in the
    // database is out of date, so look columns up through hasColumn() and flush before SQL that
    // needs the new form.
    RebuildPlan plan;
    // The version the model had at the beginning. It stays fixed because early steps already write
    // the current version into Properties, which therefore can't be used to choose the later
    // steps.
    const QString start;
    const bool bottomUp;
    Outcome out;

    void stage(const QString &name) {
        // Calling an empty std::function throws, hence the test.
        if (gStageHook) gStageHook(name);
    }

    // ---- the catalog ----
    bool hasTable(const QString &t, bool caseSensitive = false) const { return cn.TableExists(t, caseSensitive); }
    // A pending edit takes precedence over the database: a column that was only planned counts as
    // present, and one whose removal is planned counts as gone.
    bool hasColumn(const QString &t, const QString &c) {
        if (plan.pending(t)) return plan.edit(t).has(c);
        return cn.ColumnExists(t, c);
    }
    void requireTable(const QString &t) const {
        if (!hasTable(t)) throw refusal(QStringLiteral("the table %1 is missing").arg(t));
    }
    void requireColumn(const QString &t, const QString &c) {
        requireTable(t);
        if (!hasColumn(t, c)) throw refusal(QStringLiteral("the table %1 has no column %2").arg(t, c));
    }
    // The one row of Properties, which the steps read and write.
    void requireSettingsRow() {
        requireTable(QStringLiteral("Properties"));
        // The count and the callers' statements go straight to the database, so columns that are
        // still only planned must be written first.
        plan.flush(QStringLiteral("Properties"));
        if (cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM Properties")).toInt() < 1)
            throw refusal(QStringLiteral("the table Properties has no row"));
    }
    // The set argument is SQL text pasted into the statement, so it holds column names and
    // placeholders while the values travel in params. Only the row with the lowest rowid changes,
    // the same one that settingsValue() and settings() read.
    int execSettings(const QString &set, const QVariantList &params = {}) {
        requireSettingsRow();
        return cn.Execute(QStringLiteral("UPDATE Properties SET %1 WHERE rowid = (SELECT min(rowid) FROM Properties)").arg(set), params);
    }
    // The row check comes first because it also flushes Properties; the column test and the query
    // then see the same table.
    QVariant settingsValue(const QString &column) {
        requireSettingsRow();
        requireColumn(QStringLiteral("Properties"), column);
        return cn.Scalar(QStringLiteral("SELECT %1 FROM Properties ORDER BY rowid LIMIT 1").arg(q(column)));
    }

    // The definition a new model gives the column; a column that refuses
    // Null gets a new model's value for the rows the table already has.
    QString newColumnSql(const QString &table, const QString &column) const {
        const Schema::Table *t = Schema::findTable(table, false);
        const Schema::Column *c = t ? t->column(column) : nullptr;
        if (!c) throw refusal(QStringLiteral("the column %1 of %2 is unknown").arg(column, table));
        // Works on a copy, so the default filled in below does not alter the schema itself.
        Schema::Column def = *c;
        // SQLite accepts a NOT NULL column in ADD COLUMN only with a default other than Null. Key
        // columns are treated like required ones even if they are not marked so.
        if ((def.required || t->isKeyColumn(def.name)) && def.defaultValue.isNull()) {
            QVariant fill;
            // Looks through a new model's rows for a value of this column; if several rows have
            // one, the last counts. Without any, the kind decides: a text for Text and Memo, 0 for
            // everything else.
            for (const Schema::Row &r : t->defaultRows)
                for (const auto &v : r)
                    if (v.first.compare(def.name, Qt::CaseInsensitive) == 0 && !v.second.isNull()) fill = v.second;
            if (fill.isNull()) fill = (def.kind == Schema::Kind::Text || def.kind == Schema::Kind::Memo) ? QVariant(QStringLiteral("")) : QVariant(0);
            def.defaultValue = fill;
        }
        return Schema::sqliteColumnSql(*t, def);
    }

    // Adds a column unless the table has one of that name; a table that is
    // missing gets nothing. The definition is a new model's unless given.
    void addColumn(const QString &table, const QString &column, const QString &sql = QString()) {
        if (!hasTable(table) || hasColumn(table, column)) return;
        const QString def = sql.isEmpty() ? newColumnSql(table, column) : sql;
        // A table that already has edits waiting gets the column in its plan, so that both changes
        // are written together. The blank source means that no old column supplies values.
        if (plan.pending(table)) {
            plan.edit(table).columns.append({column, def, QString()});
            return;
        }
        // With nothing waiting, SQLite can add the column in place, without copying the table.
        cn.Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(q(table), def));
    }

    // The name must be one that Schema::findTable knows, because the result is used without a
    // test. An existing table is left as it is, even if its columns differ from a new model's.
    void addTableIfMissing(const QString &table) {
        if (hasTable(table)) return;
        const Schema::Table *t = Schema::findTable(table, false);
        Schema::createTable(cn, *t, false);
    }

    // Values that the new definition of a column would refuse are refused
    // here with the table's and the column's names.
    void refuseUnfit(const QString &table, const QString &column, int width, bool notNull, bool notEmpty) {
        // Edits waiting that keep the column's values need not be carried out first.
        if (plan.pending(table)) {
            const TableDef &d = plan.edit(table);
            // The rows in the database can be checked as they are only if the planned column takes
            // its values unchanged from the old column of the same name. If it is new, renamed or
            // computed, the plan is written first so that the check sees the final values.
            const int i = d.indexOf(column);
            if (i < 0 || d.columns[i].source != QStringLiteral("o.") + q(column)) plan.flush(table);
        }
        const QString c = q(column), t = q(table);
        // One pass over the rows finds all three kinds of unfit value.
        QStringList names;
        bool tooLong = false, nulls = false, empty = false;
        // Each comparison yields 0 or 1, so MAX is 1 as soon as one row is unfit. Null lengths are
        // passed over by MAX, and an empty table gives Null, which toInt() turns into 0. A width
        // of 0 means no limit; the large number then only fills the placeholder.
        cn.forEachRow(QStringLiteral("SELECT MAX(length(%1) > %2), MAX(%1 IS NULL), MAX(%1 = '') FROM %3").arg(c).arg(width > 0 ? width : 1 << 30).arg(t),
                      {}, names, [&](QVariant *r) {
                          tooLong = r[0].toInt() > 0;
                          nulls = r[1].toInt() > 0;
                          empty = r[2].toInt() > 0;
                      });
        if (width > 0 && tooLong)
            throw refusal(QStringLiteral("the table %1 holds a value longer than %2 characters in the column %3, which the new layout "
                                         "allows")
                              .arg(table)
                              .arg(width)
                              .arg(column));
        if (notNull && nulls)
            throw refusal(QStringLiteral("the table %1 holds an empty value in the column %2, which the new layout requires").arg(table, column));
        if (notEmpty && empty)
            throw refusal(QStringLiteral("the table %1 holds an empty text in the column %2, which the new layout refuses").arg(table, column));
    }

    // Gives a column a new definition (its values kept).
    void redefine(const QString &table, const QString &column, const QString &sql) {
        // Must be asked before plan.edit(), which opens an entry for the table. The answer decides
        // whether an entry that turns out to be needless may be dropped or holds edits of earlier
        // steps.
        const bool waiting = plan.pending(table);
        TableDef &d = plan.edit(table);
        const int i = d.indexOf(column);
        if (i < 0) throw refusal(QStringLiteral("the table %1 has no column %2").arg(table, column));
        if (d.columns[i].sql == sql) {
            // Nothing to change: the table is left as it is.
            if (!waiting) plan.drop(table);
            return;
        }
        // Only the definition changes; the source stays, so the values are carried over. Callers
        // run refuseUnfit() first, so that a misfit is reported by table and column and not as a
        // bare constraint error during the copy.
        d.columns[i].sql = sql;
    }

    // Gives a column the width and rules of a new model's column.
    void toNewDefinition(const QString &table, const QString &column) {
        // Table and column must both exist in the schema, as neither result is tested.
        const Schema::Table *t = Schema::findTable(table, false);
        const Schema::Column *c = t->column(column);
        const bool required = c->required || t->isKeyColumn(c->name);
        // A Text column without a size of its own is checked against 255 characters. Other kinds
        // pass 0, which switches the width check off.
        refuseUnfit(table, column, c->kind == Schema::Kind::Text ? (c->size > 0 ? c->size : 255) : 0, required,
                    !c->allowEmpty && c->kind == Schema::Kind::Text);
        redefine(table, column, Schema::sqliteColumnSql(*t, *c));
    }

    // ---- the steps up to 2.04 ----
    void earliestColumns();
    void earliestOptions();
    void layout002();
    void to202();
    void to203();
    void to204();
    // ---- the step to 3.01 ----
    void widths();
    void settings();
    void columns();
    void tables();
    void keys();
    void stamp();

    // The settings read from Properties for MProperties.
    struct Values {
        // These initial values survive only for settings that settings() reads as optional and
        // finds absent, Null or unreadable. The others are overwritten from Properties, or the
        // upgrade is refused.
        qint64 nextNode = 2, nextAlt = 1, nextIntens = 1, nextPerson = 1, nextProCon = 1, nextUDCol = 1;
        bool synIdeal = true, idealAlt = false;
        QString peopleActive, newUserPassword, version;
        bool apVP = false, apVD = false;
        qint64 posAlts = 3, posTotals = 4, posCosts = 5, posUDCol = 5;
        QString portalDeployed;
        qint64 portalSettings = 0;
    } v;

    void hashPasswords(const QString &table, const QString &column);
};

// ---- steps up to 2.04 ----------------------------------------------------------

void Run::earliestColumns() {
    addColumn(QStringLiteral("Properties"), QStringLiteral("qPeopleActive"));
    addColumn(QStringLiteral("Properties"), QStringLiteral("NewUserPassword"));
    const QString query = QStringLiteral("Select * from People where PID <> 0");
    // Writes the planned columns too, since execSettings() flushes Properties before its UPDATE.
    execSettings(QStringLiteral("qPeopleActive = ?"), {query});
    out.peopleActive = query;
}

// Runs for all three of the earliest layouts, after earliestColumns() where that applies.
void Run::earliestOptions() {
    addColumn(QStringLiteral("Properties"), QStringLiteral("OpenOption"));
    addColumn(QStringLiteral("Properties"), QStringLiteral("CopyToPartcipantOption"));
    requireColumn(QStringLiteral("Properties"), QStringLiteral("Version"));
    execSettings(QStringLiteral("Version = ?"), {kCurrent});
    // Read back because a model starting at "01a" skips earliestColumns() and brings its own
    // query; for the others this returns the query just written.
    out.peopleActive = settingsValue(QStringLiteral("qPeopleActive")).toString();
}

// Applies only to a model that starts at "002". The missing tables are created first, because the
// loop over PID requires several of them.
void Run::layout002() {
    for (const char *t : {"TrashNodeDefs", "TrashNodeInfo", "AltsGlobal", "AltsData", "AltsValues", "Intensities", "llCritFormulas",
                          "llCritIntensities", "AltsActive", "ProCons"})
        addTableIfMissing(QString::fromLatin1(t));

    // Participant numbers stored as a letter and digits become the number of
    // the digits ("P12" gives 12, a single letter 0). The few distinct values
    // are worked out here and the table copied once with the numbers.
    cn.Execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS qv_upgrade_pid (old UNIQUE, new INT)"));
    for (const char *name : {"People", "NodeInfo", "TrashNodeInfo", "AltsPrty", "Judgments", "AltsData", "AltsValues"}) {
        const QString t = QString::fromLatin1(name);
        requireColumn(t, QStringLiteral("PID"));
        // The distinct values must come from the table as planned so far, not from its state
        // before waiting edits.
        plan.flush(t);
        // The mapping belongs to one table at a time; old is unique, so a value left from the
        // previous table would make an insert fail.
        cn.Execute(QStringLiteral("DELETE FROM temp.qv_upgrade_pid"));
        QStringList names;
        QList<QVariant> olds;
        cn.forEachRow(QStringLiteral("SELECT DISTINCT PID FROM %1 WHERE PID IS NOT NULL").arg(q(t)), {}, names,
                      [&](QVariant *row) { olds << row[0]; });
        // The values were collected first, so nothing is inserted while the query on the table is
        // still running.
        for (const QVariant &old : olds)
            cn.Execute(QStringLiteral("INSERT INTO temp.qv_upgrade_pid (old, new) VALUES (?, ?)"),
                       {old, leadingNumber(old.toString().mid(1))});
        TableDef &d = plan.edit(t);
        ColumnDef &pid = d.columns[d.indexOf(QStringLiteral("PID"))];
        pid.sql = newColumnSql(t, QStringLiteral("PID"));
        // Runs once per copied row, where o stands for the old table. A Null PID has no entry in
        // the mapping, so the subquery gives Null and COALESCE makes it 0, as the new column may
        // refuse Null.
        pid.source = QStringLiteral("COALESCE((SELECT m.new FROM temp.qv_upgrade_pid AS m WHERE m.old = o.\"PID\"), 0)");
        // Has to happen inside the loop: the copy reads the mapping, which is emptied for the next
        // table and dropped after the last one.
        plan.flush(t);
    }
    cn.Execute(QStringLiteral("DROP TABLE temp.qv_upgrade_pid"));

    // The sort order of alternatives and nodes: the number after the identifier's first character.
    for (const auto &[table, idCol] : {std::pair{"AltsGlobal", "AID"}, std::pair{"NodeDefs", "NID"}}) {
        const QString t = QString::fromLatin1(table);
        addColumn(t, QStringLiteral("SOrder"));
        requireColumn(t, QString::fromLatin1(idCol));
        // SOrder may still be only planned, and the rowids collected next must be those of the
        // table that the UPDATE statements change.
        plan.flush(t);
        QStringList names;
        QList<QPair<qint64, qint64>> orders;
        // An identifier such as "A7" gives the order 7. The pairs are gathered before any row is
        // updated, so the query does not run over rows that are being changed.
        cn.forEachRow(QStringLiteral("SELECT rowid, %1 FROM %2").arg(q(QString::fromLatin1(idCol)), q(t)), {}, names,
                      [&](QVariant *row) { orders.append({row[0].toLongLong(), leadingNumber(row[1].toString().mid(1))}); });
        for (const auto &o : orders)
            cn.Execute(QStringLiteral("UPDATE %1 SET SOrder = ? WHERE rowid = ?").arg(q(t)), {o.second, o.first});
    }

    // The version column is made anew, then holds the current layout.
    requireSettingsRow();
    TableDef &p = plan.edit(QStringLiteral("Properties"));
    const int vi = p.indexOf(QStringLiteral("Version"));
    if (vi < 0) throw refusal(QStringLiteral("the table Properties has no column Version"));
    p.columns.removeAt(vi);
    // Removed and appended, with no source, so the old content is not carried over. The column
    // moves to the end of the table and is filled by the execSettings() call below, which also
    // writes the plan.
    p.columns.append({QStringLiteral("Version"), newColumnSql(QStringLiteral("Properties"), QStringLiteral("Version")), QString()});
    addColumn(QStringLiteral("Properties"), QStringLiteral("IdealAlt"));
    requireColumn(QStringLiteral("Properties"), QStringLiteral("qPeopleActive"));
    execSettings(QStringLiteral("Version = ?, qPeopleActive = ?"), {kCurrent, QStringLiteral("")});
    out.peopleActive.clear();
    requireColumn(QStringLiteral("People"), QStringLiteral("Participating"));
    // Needs the numeric PID values made above. Two old identifiers can end in the same digits, so
    // only the first row with number 1 is marked; -1 is the stored form of true.
    cn.Execute(QStringLiteral("UPDATE People SET Participating = -1 WHERE rowid = (SELECT min(rowid) FROM People WHERE PID = 1)"));
}

// Each call passes over what is already there, so a ProCons table made by layout002() is kept.
void Run::to202() {
    addColumn(QStringLiteral("NodeDefs"), QStringLiteral("topp"));
    addColumn(QStringLiteral("NodeDefs"), QStringLiteral("Leftt"));
    addTableIfMissing(QStringLiteral("ProCons"));
}

// settings() refuses a model whose Properties lacks NextProConID, so older models must get the
// column here; the other five are optional there.
void Run::to203() {
    for (const char *c : {"NextProConID", "NextUDColID", "posAlts", "posTotals", "posCosts", "posUDCol"})
        addColumn(QStringLiteral("Properties"), QString::fromLatin1(c));
}

void Run::to204() {
    addColumn(QStringLiteral("People"), QStringLiteral("Combined"));
    const QVariant stored = settingsValue(QStringLiteral("NextPersonID"));
    // Without this test a Null counter would be read as 0 and silently taken for a model without
    // participants to move.
    if (stored.isNull()) throw refusal(QStringLiteral("the table Properties holds no NextPersonID"));
    const qint64 n = leadingNumber(stored.toString());
    const QStringList tables = {QStringLiteral("People"),    QStringLiteral("AltsData"), QStringLiteral("AltsPrty"),
                                QStringLiteral("AltsValues"), QStringLiteral("Judgments"), QStringLiteral("NodeInfo"),
                                QStringLiteral("TrashNodeInfo")};
    out.nextPersonID = int(n);
    // With a counter of 1 or less there is no free number above participant 1, who therefore
    // stays; the counter alone moves on, from 1 to 2.
    if (n <= 1) {
        execSettings(QStringLiteral("NextPersonID = ?"), {n + 1});
        return;
    }
    // Participant 1 moves to the next free number. A counter that is behind
    // the numbers in use gives one above the highest instead, so that no two
    // participants share a number.
    qint64 to = n;
    qint64 highest = 0;
    bool taken = false;
    // All the tables are examined before any is changed, because the new number must be unused in
    // every one of them. The flush is needed as the queries read the database directly.
    for (const QString &t : tables) {
        requireColumn(t, QStringLiteral("PID"));
        plan.flush(t);
        // MAX over an empty table is Null, which COALESCE turns into 0 so that it cannot raise the
        // highest number.
        highest = std::max(highest, cn.Scalar(QStringLiteral("SELECT COALESCE(MAX(PID), 0) FROM %1").arg(q(t))).toLongLong());
        taken = taken || cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PID = ?").arg(q(t)), {n}).toInt() > 0;
    }
    if (taken) {
        // With a counter of 5 that is free, participant 1 becomes 5 and the counter 6. If 5 is in
        // use and the highest number is 9, participant 1 becomes 10 and the counter 11.
        to = highest + 1;
        out.notices << QStringLiteral("The model's next free participant number (%1) was already in use; participant 1 became "
                                      "participant %2.")
                           .arg(n)
                           .arg(to);
    }
    execSettings(QStringLiteral("NextPersonID = ?"), {to + 1});
    // The same number goes into each table, so the judgments and data of participant 1 still
    // belong to the row in People.
    for (const QString &t : tables) cn.Execute(QStringLiteral("UPDATE %1 SET PID = ? WHERE PID = 1").arg(q(t)), {to});
    out.nextPersonID = int(to + 1);
}

// ---- the step to 3.01 ------------------------------------------------------------

void Run::widths() {
    // Identifier columns of the allocation tables, 8 characters wide.
    auto alter = [&](const QString &table, const QString &column, int width, bool notNull) {
        if (!hasColumn(table, column)) return;   // nothing to widen
        // Checked before the edit, so that a value that does not fit is reported by name and
        // nothing is planned for this column.
        refuseUnfit(table, column, width, notNull, false);
        redefine(table, column, textColumn(column, width, notNull));
    };
    // The key column under its new name, holding the old column's values.
    auto renameKey = [&](const QString &table, const QString &oldName, const QString &newName, const QString &newSql,
                         const QStringList &key, bool text) {
        // A missing old column means there is nothing to rename, and the table's key is left alone
        // as well.
        if (!hasColumn(table, oldName)) return;
        if (text) refuseUnfit(table, oldName, 50, true, false);
        else refuseUnfit(table, oldName, 0, true, false);
        TableDef &d = plan.edit(table);
        const int i = d.indexOf(oldName);
        // The source still names the old column, or the expression planned for it. Carrying it
        // over is what moves the values to the new name; a blank source would lose them.
        const QString source = d.columns[i].source;
        d.columns.removeAt(i);
        d.columns.append({newName, newSql, source});
        d.keyName = QStringLiteral("PK");
        d.key = key;
        // The key may include columns that this step does not create, such as row in Dependencies;
        // a missing one is refused by name before the copy starts.
        for (const QString &k : key)
            if (!d.has(k)) throw refusal(QStringLiteral("the table %1 has no column %2").arg(table, k));
        try {
            plan.flush(table);
        } catch (const QvError &e) {
            // Flushing this table at once ties a constraint error to its new key. Here duplicate
            // rows stop the upgrade, whereas keys() merely leaves such a table without a key.
            if (e.number() != kSqliteConstraint) throw;
            throw refusal(QStringLiteral("the table %1 holds rows with the same key (%2)").arg(table, key.join(QStringLiteral(", "))));
        }
    };
    // Names in this group are matched with their exact capitals, unlike the lookups elsewhere; a
    // table spelled otherwise is not touched by these changes.
    if (hasTable(QStringLiteral("GroupMembers"), true)) {
        alter(QStringLiteral("GroupMembers"), QStringLiteral("AID"), 8, false);
        alter(QStringLiteral("GroupMembers"), QStringLiteral("GID"), 8, false);
    }
    if (hasTable(QStringLiteral("Groups"), true)) alter(QStringLiteral("Groups"), QStringLiteral("GID"), 8, false);
    if (hasTable(QStringLiteral("BXconstraints"), true)) {
        alter(QStringLiteral("BXconstraints"), QStringLiteral("AID"), 8, true);
        // Null is still allowed at this point; renameKey() then replaces the definition with one
        // that refuses it, since the column becomes part of the key.
        alter(QStringLiteral("BXconstraints"), QStringLiteral("Constraint"), 50, false);
        renameKey(QStringLiteral("BXconstraints"), QStringLiteral("Constraint"), QStringLiteral("BXConstraint"),
                  textColumn(QStringLiteral("BXConstraint"), 50, true), {QStringLiteral("BXConstraint"), QStringLiteral("AID")}, true);
    }
    if (hasTable(QStringLiteral("BXrisks"), true)) alter(QStringLiteral("BXrisks"), QStringLiteral("AID"), 8, false);
    if (hasTable(QStringLiteral("BXBudgetLimits"), true))
        renameKey(QStringLiteral("BXBudgetLimits"), QStringLiteral("Case"), QStringLiteral("BXCase"),
                  textColumn(QStringLiteral("BXCase"), 50, true), {QStringLiteral("BXCase")}, true);
    if (hasTable(QStringLiteral("Dependencies"), true))
        renameKey(QStringLiteral("Dependencies"), QStringLiteral("column"), QStringLiteral("BXcolumn"),
                  QStringLiteral("\"BXcolumn\" INT NOT NULL"), {QStringLiteral("BXcolumn"), QStringLiteral("row")}, false);
    // Tables that got no new key, such as Groups and BXrisks, still have their edits waiting.
    plan.flushAll();

    requireColumn(QStringLiteral("AltsData"), QStringLiteral("WRT"));
    requireColumn(QStringLiteral("AltsValues"), QStringLiteral("AID"));
    requireColumn(QStringLiteral("AltsValues"), QStringLiteral("WRT"));
    // These three changes stay in the plan. keys() finds the tables waiting and writes the
    // changes, together with a key where the table has none.
    toNewDefinition(QStringLiteral("AltsData"), QStringLiteral("WRT"));
    toNewDefinition(QStringLiteral("AltsValues"), QStringLiteral("AID"));
    toNewDefinition(QStringLiteral("AltsValues"), QStringLiteral("WRT"));
}

namespace {
// Flags are stored as text, with -1 for true and 0 for false.
QString boolText(bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); }
} // namespace

// The column must already be wide enough for a hash, so callers redefine and flush it first. Rows
// are collected before the first update, and Null or empty passwords stay as they are.
void Run::hashPasswords(const QString &table, const QString &column) {
    QStringList names;
    QList<QPair<qint64, QString>> rows;
    cn.forEachRow(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %1 IS NOT NULL AND %1 <> ''").arg(q(column), q(table)), {}, names,
                  [&](QVariant *r) { rows.append({r[0].toLongLong(), r[1].toString()}); });
    for (const auto &r : rows) {
        // A value that is already a hash must not be hashed again, or the password it stands for
        // would no longer match.
        if (Globals::fcnIsPasswordHash(r.second)) continue;
        cn.Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(q(table), q(column)),
                   {Globals::fcnScramblePassword(r.second), r.first});
    }
}

// Copies the settings from Properties to MProperties. It must run before columns(), which
// overwrites the positions and the version in Properties that are read here.
void Run::settings() {
    requireSettingsRow();
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Properties ORDER BY rowid LIMIT 1"), cn);
    auto field = [&](const char *name) -> QVariant {
        const QString n = QString::fromLatin1(name);
        // A missing column is an error of its own here, not a Null, so the message can say which
        // column the model lacks.
        if (!rs.hasField(n)) throw refusal(QStringLiteral("the table Properties has no column %1").arg(n));
        return rs.value(n);
    };
    // The strict reading: the whole text has to be a number or the word true or false in any
    // capitals, and Null is refused. "4.6" gives 5, "True" gives -1 and "4 days" is refused.
    auto direct = [&](const char *name) -> qint64 {
        const QVariant x = field(name);
        if (x.isNull()) throw refusal(QStringLiteral("the table Properties holds no %1").arg(QString::fromLatin1(name)));
        bool ok = false;
        const double d = x.toString().trimmed().toDouble(&ok);
        if (!ok) {
            const QString s = x.toString().trimmed();
            if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return -1;
            if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return 0;
            throw refusal(QStringLiteral("the table Properties holds \"%1\" as %2, which is not a number").arg(s, QString::fromLatin1(name)));
        }
        return qRound64(d);
    };
    // The lenient reading: takes the number a text begins with, and counts Null as 0 instead of
    // refusing it.
    auto number = [&](const char *name) { return leadingNumber(field(name).toString()); };
    auto text = [&](const char *name) { return field(name).toString(); };
    // Settings that may be absent: they keep a new model's value.
    auto optional = [&](const char *name, auto &target, auto convert) {
        const QString n = QString::fromLatin1(name);
        if (!rs.hasField(n) || rs.value(n).isNull()) return;
        // A refusal by the converter is swallowed on purpose here: an unreadable optional setting
        // leaves the target at its initial value and does not stop the upgrade.
        try { target = convert(name); } catch (const QvError &) {}
    };

    v.nextNode = direct("NextNodeID");
    v.nextAlt = direct("NextAltID");
    v.nextIntens = direct("NextIntensityID");
    v.nextPerson = direct("NextPersonID");
    v.nextProCon = number("NextProConID");
    // Any number other than 0 counts as true, so both -1 and 1 are accepted.
    v.synIdeal = direct("SynIdeal") != 0;
    v.idealAlt = direct("IdealAlt") != 0;
    (void)number("OpenOption");                 // read, yet the upgraded model admits no new participants
    (void)number("CopyToPartcipantOption");
    {
        const QVariant x = field("qPeopleActive");
        if (x.isNull()) throw refusal(QStringLiteral("the table Properties holds no qPeopleActive"));
        v.peopleActive = x.toString();
    }
    // A fixed-width password column pads with blanks.
    v.newUserPassword = text("NewUserPassword");
    while (v.newUserPassword.endsWith(QLatin1Char(' '))) v.newUserPassword.chop(1);
    // The old version is what gets inserted below; stamp() replaces it with the current one once
    // all steps are done.
    v.version = text("Version");
    auto boolean = [&](const char *n) { return direct(n) != 0; };
    optional("apVP", v.apVP, boolean);
    optional("apVD", v.apVD, boolean);
    optional("posAlts", v.posAlts, direct);
    optional("posTotals", v.posTotals, direct);
    optional("posCosts", v.posCosts, direct);
    optional("posUDCol", v.posUDCol, direct);
    optional("NextUDColID", v.nextUDCol, number);
    optional("PortalDeployed", v.portalDeployed, text);
    optional("PortalSettings", v.portalSettings, direct);
    rs.Close();

    // Alternatives at position 2 mark the older arrangement; all four positions are then set
    // together, whatever the other three held. Any other value of posAlts leaves them as read.
    if (v.posAlts == 2) {
        v.posAlts = 3;
        v.posTotals = 4;
        v.posCosts = 5;
        v.posUDCol = 5;
    }
    if (v.peopleActive.toUpper().contains(QLatin1String("WHERE PARTICIPATING ORDER")))
        v.peopleActive.replace(QLatin1String("where Participating order"), QLatin1String("where Participating <> 0 order"));
    if (v.peopleActive.isEmpty()) v.peopleActive = QStringLiteral("Select * from People order by PID");
    QString activeRow = v.peopleActive;
    // A query of exactly 100 characters is still kept. A longer one is replaced here because the
    // length check before the inserts would otherwise refuse the whole model.
    if (activeRow.size() > kPValueWidth) {
        activeRow = QStringLiteral("Select * from People order by PID");
        out.notices << QStringLiteral("The model's query of the active participants is longer than the %1 characters the new layout "
                                      "keeps; the model now lists every participant. The old query stays in the table Properties.")
                           .arg(kPValueWidth);
    }
    out.peopleActive = activeRow;

    // The registration password is kept as a hash from here on.
    if (!v.newUserPassword.isEmpty() && !Globals::fcnIsPasswordHash(v.newUserPassword))
        v.newUserPassword = Globals::fcnScramblePassword(v.newUserPassword);

    addTableIfMissing(QStringLiteral("MProperties"));
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("NextNodeID"), QString::number(v.nextNode)},
        {QStringLiteral("NextAltID"), QString::number(v.nextAlt)},
        {QStringLiteral("NextIntensityID"), QString::number(v.nextIntens)},
        {QStringLiteral("NextPersonID"), QString::number(v.nextPerson)},
        {QStringLiteral("NextProConID"), QString::number(v.nextProCon)},
        {QStringLiteral("NextUDColID"), QString::number(v.nextUDCol)},
        {QStringLiteral("SynIdeal"), boolText(v.synIdeal)},
        {QStringLiteral("IdealAlt"), boolText(v.idealAlt)},
        {QStringLiteral("AllowGuests"), QStringLiteral("-1")},
        {QStringLiteral("GuestCopyOption"), QStringLiteral("3")},
        {QStringLiteral("OpenOption"), QStringLiteral("0")},
        {QStringLiteral("CopyToPartcipantOption"), QString()},
        {QStringLiteral("qPeopleActive"), activeRow},
        {QStringLiteral("NewUserPassword"), v.newUserPassword},
        {QStringLiteral("Version"), v.version},
        {QStringLiteral("apVP"), boolText(v.apVP)},
        {QStringLiteral("apVD"), boolText(v.apVD)},
        {QStringLiteral("posAlts"), QString::number(v.posAlts)},
        {QStringLiteral("posTotals"), QString::number(v.posTotals)},
        {QStringLiteral("posCosts"), QString::number(v.posCosts)},
        {QStringLiteral("posUDCol"), QString::number(v.posUDCol)},
        {QStringLiteral("PortalDeployed"), v.portalDeployed},
        {QStringLiteral("PortalSettings"), QString::number(v.portalSettings)},
        {QStringLiteral("DecisionType"), QStringLiteral("0")},
        {QStringLiteral("DecisionPhase"), QStringLiteral("0")},
        {QStringLiteral("DecisionStep"), QStringLiteral("0")},
        {QStringLiteral("DecisionBottomUp"), boolText(bottomUp)},
    };
    // Settings that a model already holds in MProperties keep their value.
    for (const auto &r : rows) {
        // INSERT OR IGNORE skips a row that breaks any constraint, not just a duplicate name, so a
        // value too long would vanish without a word. This test turns that into a refusal.
        if (r.second.size() > kPValueWidth)
            throw refusal(QStringLiteral("the setting %1 is longer than the %2 characters of MProperties").arg(r.first).arg(kPValueWidth));
        // A Null text is stored as an empty one for the same reason: if the column refuses Null,
        // the row would be skipped silently.
        cn.Execute(QStringLiteral("INSERT OR IGNORE INTO MProperties (PropertyName, PValue) VALUES (?, ?)"),
                   {r.first, r.second.isNull() ? QStringLiteral("") : r.second});
    }
    out.nextPersonID = int(v.nextPerson);
}

void Run::columns() {
    addColumn(QStringLiteral("AltsGlobal"), QStringLiteral("MID"));
    addColumn(QStringLiteral("NodeDefs"), QStringLiteral("EnforceMode"));
    addColumn(QStringLiteral("TrashNodeDefs"), QStringLiteral("EnforceMode"));
    addColumn(QStringLiteral("NodeInfo"), QStringLiteral("JQMode"));
    addColumn(QStringLiteral("TrashNodeInfo"), QStringLiteral("JQMode"));
    const QString props = QStringLiteral("Properties");
    for (const char *c : {"posAlts", "posTotals", "posCosts", "posUDCol", "PortalDeployed", "PortalSettings"})
        addColumn(props, QString::fromLatin1(c));
    // A new model keeps these two in MProperties only.
    addColumn(props, QStringLiteral("apVP"), QStringLiteral("\"apVP\" INT NOT NULL DEFAULT 0"));
    // Both definitions are spelled out because newColumnSql() refuses a column that the schema
    // does not list for the table. The default fills existing rows, as NOT NULL demands.
    addColumn(props, QStringLiteral("apVD"), QStringLiteral("\"apVD\" INT NOT NULL DEFAULT 0"));
    // Besides checking for a row, this writes any planned columns, which the next statement needs.
    requireSettingsRow();
    // Changes every row, unlike execSettings(). The positions the model really uses were saved to
    // MProperties by settings() before this.
    cn.Execute(QStringLiteral("UPDATE Properties SET PortalSettings = 0, posAlts = 2, posTotals = 3, posCosts = 4, posUDCol = 4, "
                              "Version = ?"),
               {kCurrent});
    // The registration password, hashed, needs the wider column.
    if (hasColumn(props, QStringLiteral("NewUserPassword"))) {
        // The order matters: the wider column has to be in the database before the hashes are
        // stored, and the blanks go first so that the hash covers the same text as the one made in
        // settings().
        redefine(props, QStringLiteral("NewUserPassword"), newColumnSql(props, QStringLiteral("NewUserPassword")));
        plan.flush(props);
        cn.Execute(QStringLiteral("UPDATE Properties SET NewUserPassword = RTRIM(NewUserPassword, ' ')"));
        hashPasswords(props, QStringLiteral("NewUserPassword"));
    }

    const QString people = QStringLiteral("People");
    if (!hasTable(people)) return;
    for (const char *c : {"ProgressStatus", "Location", "Email", "Eval", "EvalCluster", "LastChanged"})
        addColumn(people, QString::fromLatin1(c));
    // The reference is used for all the changes below, so that People is copied once by the flush
    // at the end of them.
    TableDef &d = plan.edit(people);
    // Only a model without Organization has its Org column renamed; if both exist, both stay.
    if (!d.has(QStringLiteral("Organization"))) {
        for (ColumnDef &c : d.columns) {
            if (c.name.compare(QLatin1String("Org"), Qt::CaseInsensitive) != 0) continue;
            // The name can occur more than once in a definition, for instance again inside a
            // CHECK, and in any of SQLite's quoting styles. The word boundaries keep longer names
            // that merely start with Org intact.
            static const QRegularExpression ref(QStringLiteral("(\"Org\"|\\[Org\\]|`Org`|\\bOrg\\b)"),
                                                QRegularExpression::CaseInsensitiveOption);
            c.sql.replace(ref, q(QStringLiteral("Organization")));
            // The source is left alone and still reads the old column, so the values follow the
            // new name.
            c.name = QStringLiteral("Organization");
            break;
        }
    }
    // Goes from the end to the start, because removing a column shifts those after it and a
    // forward loop would skip one.
    for (int i = d.columns.size() - 1; i >= 0; --i) {
        const QString n = d.columns[i].name;
        for (const char *gone : {"Incon", "OvrInc", "Age", "Sex"})
            if (n.compare(QLatin1String(gone), Qt::CaseInsensitive) == 0) {
                d.columns.removeAt(i);
                break;
            }
    }
    // Passwords are kept as hashes, which need the new model's width.
    if (d.has(QStringLiteral("Password"))) d.columns[d.indexOf(QStringLiteral("Password"))].sql = newColumnSql(people, QStringLiteral("Password"));
    // The hashes are written straight to the database, so the wider Password column has to exist
    // there first.
    plan.flush(people);
    if (hasColumn(people, QStringLiteral("Password"))) hashPasswords(people, QStringLiteral("Password"));
}

void Run::tables() {
    const QString access = QStringLiteral("PeopleClusterAccessDenied");
    if (!hasTable(access)) {
        // Created without a key; keys() has the table in its list and adds one on PID and NID.
        cn.Execute(QStringLiteral("CREATE TABLE %1 (%2, %3)")
                       .arg(q(access), QStringLiteral("\"PID\" INT NOT NULL"),
                            QStringLiteral("\"NID\" TEXT NOT NULL CHECK(length(\"NID\") <= 100) CHECK(\"NID\" <> '')")));
    } else {
        // Rows may already exist, so PID needs a default to be added as NOT NULL, while NID is
        // added as a column that allows Null.
        addColumn(access, QStringLiteral("PID"), QStringLiteral("\"PID\" INT NOT NULL DEFAULT 0"));
        addColumn(access, QStringLiteral("NID"), QStringLiteral("\"NID\" TEXT CHECK(length(\"NID\") <= 100)"));
    }
    for (const char *t : {"UDColsData", "UDColsDefs", "DataMapping", "Hyperlinks"}) addTableIfMissing(QString::fromLatin1(t));
}

// Gives the listed tables their primary key, which SQLite can only do by copying the table. It
// comes after the steps that add columns and tables, as a key is set only where all its columns
// exist.
void Run::keys() {
    const QList<QPair<const char *, QStringList>> all = {
        {"AltsValues", {"PID", "AID", "WRT"}},
        {"NodeDefs", {"NID"}},
        {"NodeInfo", {"PID", "NID"}},
        {"People", {"PID"}},
        {"Documents", {"NID"}},
        {"TrashNodeDefs", {"NID"}},
        {"TrashNodeInfo", {"PID", "NID"}},
        {"AltsGlobal", {"AID"}},
        {"AltsPrty", {"PID", "AID", "WRT"}},
        {"Judgments", {"PID", "WRT", "N1", "N2"}},
        {"AltsActive", {"AID"}},
        {"AltsData", {"PID", "AID", "WRT"}},
        {"Intensities", {"IID"}},
        {"llCritIntensities", {"WRT", "IID"}},
        {"llCritFormulas", {"WRT"}},
        {"ProCons", {"PCid"}},
        {"PeopleClusterAccessDenied", {"PID", "NID"}},
    };
    QStringList withoutKey;
    for (const auto &[name, cols] : all) {
        const QString t = QString::fromLatin1(name);
        if (!hasTable(t)) continue;
        const bool waiting = plan.pending(t);
        // A copy, not a reference: it is the state to return to if the rows turn out to violate
        // the key.
        const TableDef before = plan.edit(t);
        if (!before.key.isEmpty()) {                      // a key of its own already
            if (!waiting) plan.drop(t);
            continue;
        }
        bool indexNamed = false;
        // A table with an index named PrimaryKey, in any capitals, keeps its present form and gets
        // no key here.
        for (const db::IndexInfo &ix : cn.Indexes(t)) indexNamed = indexNamed || ix.name.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0;
        bool complete = !indexNamed;
        for (const QString &c : cols) complete = complete && before.has(c);
        if (!complete) {
            // Looking at the definition opened an entry in the plan. It is dropped only if this
            // loop opened it, or edits waiting from widths() would be lost.
            if (!waiting) plan.drop(t);
            continue;
        }
        TableDef &d = plan.edit(t);
        d.keyName = QStringLiteral("PrimaryKey");
        d.key = cols;
        // Key columns refuse Null and compare text regardless of capitals, as the key's index did.
        for (const QString &c : cols) {
            ColumnDef &col = d.columns[d.indexOf(c)];
            // Rules are added only where absent. "AID" TEXT CHECK(length("AID") <= 8) becomes the
            // same text followed by NOT NULL COLLATE NOCASE.
            if (!col.sql.contains(QLatin1String("NOT NULL"), Qt::CaseInsensitive)) col.sql += QStringLiteral(" NOT NULL");
            // The blank before the type name keeps a column from counting as textual merely
            // because its quoted name starts with those letters.
            const bool textual = col.sql.contains(QLatin1String(" TEXT"), Qt::CaseInsensitive) ||
                                 col.sql.contains(QLatin1String(" CHAR"), Qt::CaseInsensitive);
            if (textual && !col.sql.contains(QLatin1String("COLLATE"), Qt::CaseInsensitive)) col.sql += QStringLiteral(" COLLATE NOCASE");
        }
        // Brackets the copy of this one table, so that a refused key can be undone while the
        // upgrade as a whole goes on.
        cn.BeginTrans();
        try {
            plan.flush(t);
            cn.CommitTrans();
        } catch (const QvError &e) {
            cn.RollbackTrans();
            if (e.number() != kSqliteConstraint) throw;
            // Rows that the key would refuse are kept, and the table stays without its key.
            withoutKey << t;
            // The failed attempt also held edits from earlier steps. Putting the saved definition
            // back and flushing again writes those edits without the key.
            if (waiting) {
                plan.edit(t) = before;
                plan.flush(t);
            }
        }
    }
    plan.flushAll();
    if (!withoutKey.isEmpty())
        out.notices << QStringLiteral("These tables hold rows that share their key (or lack one) and were left without their key: %1.")
                           .arg(withoutKey.join(QStringLiteral(", ")));
}

// Runs last, for every start version, so MProperties shows the current layout only after all steps
// have succeeded. Nothing changes if there is no Version row.
void Run::stamp() {
    requireTable(QStringLiteral("MProperties"));
    cn.Execute(QStringLiteral("UPDATE MProperties SET PValue = ? WHERE PropertyName = 'Version'"), {kCurrent});
}

Outcome Run::go() {
    const bool earliest = start.isEmpty() || start == QLatin1String("01") || start == QLatin1String("01a");
    const float s = single(start);
    // "01a" is missing from this test on purpose of order: it takes part in earliestOptions()
    // only, which requires its own qPeopleActive column.
    if (start.isEmpty() || start == QLatin1String("01")) earliestColumns();
    if (earliest) earliestOptions();
    else if (start == QLatin1String("002")) layout002();
    // The earliest layouts go on like "002": their version text counts as no
    // number, and every later step is theirs too.
    if (s < 2.02f) { stage(QStringLiteral("2.02")); to202(); }
    // The literals are floats like s; against a double, a model at exactly "2.03" might compare as
    // unequal. Such a model skips 2.02 and 2.03 and begins with 2.04.
    if (s < 2.03f) { stage(QStringLiteral("2.03")); to203(); }
    if (s < 2.04f) { stage(QStringLiteral("2.04")); to204(); }
    // The order within this step is fixed: settings() reads what columns() overwrites, and keys()
    // needs the columns and tables made by the others.
    if (single(kCurrent) > s) {
        stage(QStringLiteral("3.01 widths"));
        widths();
        stage(QStringLiteral("3.01 settings"));
        settings();
        stage(QStringLiteral("3.01 columns"));
        columns();
        stage(QStringLiteral("3.01 tables"));
        tables();
        stage(QStringLiteral("3.01 keys"));
        keys();
    }
    // A start version that skips the 3.01 step can still have edits waiting from the steps before.
    plan.flushAll();
    stage(QStringLiteral("stamp"));
    stamp();
    return out;
}

} // namespace

// The comparison is strict, so a model at the current layout is not older. go() uses the same test
// to decide on the 3.01 step.
bool isOlderLayout(const QString &version) { return single(kCurrent) > single(version); }

Outcome upgradeLayout(db::Connection &cn, const QString &startVersion, bool decisionBottomUp) {
    // A larger page cache while tables are copied; the connection's own afterwards.
    const QVariant cache = cn.Scalar(QStringLiteral("PRAGMA cache_size"));
    // A negative cache_size is a size in KiB, so this asks for 64 MiB; a positive one would count
    // pages.
    cn.Execute(QStringLiteral("PRAGMA cache_size = -65536"));
    struct Restore {
        db::Connection &cn;
        QVariant cache;
        ~Restore() {
            // The destructor may run while an error is already on its way, and a second exception
            // would end the program; a failure to reset the cache is therefore ignored.
            try { cn.Execute(QStringLiteral("PRAGMA cache_size = %1").arg(cache.toLongLong())); } catch (...) {}
        }
    } restore{cn, cache};
    // Declared after restore and so destroyed before it: the transaction is over by the time the
    // old cache size is set.
    db::Transaction tr(cn);
    Outcome o = Run(cn, startVersion, decisionBottomUp).go();
    // Reached only if go() returned normally; a refusal or database error leaves the function with
    // the commit not made.
    tr.commit();
    return o;
}

} // namespace Upgrade
