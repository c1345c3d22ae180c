/*
 * Rewrites the allocation's tables by clearing out the old rows, making the table where needed and
 * inserting the rows given. saveTables supplies the transaction around the replace functions,
 * which open none themselves, so one called outside it could leave a table emptied but only partly
 * refilled. New tables take their columns from the Schema description found by allocationTable.
 * Some tables are dropped and made again while others are only emptied, and an emptied table keeps
 * the columns it already had.
 */
#include "model/ops/AllocationWrites.h"

#include "model/Schema.h"
#include "model/ops/WriteSupport.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"

namespace AllocationWrites {

namespace {

// The name must match the schema's spelling exactly, including case; an unknown one throws before
// any SQL is run.
const Schema::Table &allocationTable(const char *name) {
    const QString n = QString::fromLatin1(name);
    for (const Schema::Table &t : Schema::allocationTables())
        if (t.name == n) return t;
    throw QvError(QvError::Generic, QStringLiteral("The model format has no table %1.").arg(n));
}

bool present(db::Connection &cn, const char *name) { return cn.TableExists(QString::fromLatin1(name), false); }

void create(db::Connection &cn, const char *name) { Schema::createTable(cn, allocationTable(name), false); }

void dropIfPresent(db::Connection &cn, const char *name) {
    if (present(cn, name)) cn.Execute(QStringLiteral("DROP TABLE ") + db::quoteIdent(QString::fromLatin1(name)));
}

// Empties the table, or makes it when the model has none.
void emptyOrCreate(db::Connection &cn, const char *name) {
    if (present(cn, name)) cn.Execute(QStringLiteral("DELETE FROM ") + db::quoteIdent(QString::fromLatin1(name)));
    else create(cn, name);
}

void insertAll(db::Connection &cn, const QString &insert, const Rows &rows) {
    // An Execute that throws ends the loop with the earlier rows already inserted; taking them
    // back is left to the caller's transaction.
    for (const QVariantList &row : rows) cn.Execute(insert, row);
}

} // namespace

void saveTables(ModelContext &m, db::Connection &cn, const std::function<void()> &writes) {
    // Declared before the transaction and therefore destroyed after it, when the writes have been
    // either committed or abandoned.
    const ModelOps::Changes changes(m, ModelChange::Allocation);
    db::Transaction tr(cn);
    writes();
    tr.commit();
}

void replaceBudgetLimit(db::Connection &cn, double limit) {
    // Dropped rather than emptied, so the new table has the schema's columns whatever the old one
    // looked like.
    dropIfPresent(cn, "BXBudgetLimits");
    create(cn, "BXBudgetLimits");
    cn.Execute(QStringLiteral("INSERT INTO BXBudgetLimits (BXCase, \"Limit\") VALUES (?, ?)"), {QStringLiteral("BaseCase"), limit});
}

void replaceDependencies(db::Connection &cn, const Rows &rows) {
    emptyOrCreate(cn, "Dependencies");
    insertAll(cn, QStringLiteral("INSERT INTO Dependencies (\"row\", BXcolumn, dependency) VALUES (?, ?, ?)"), rows);
}

void replaceFundingPools(db::Connection &cn, const Rows &rows) {
    emptyOrCreate(cn, "FundingPools");
    insertAll(cn, QStringLiteral("INSERT INTO FundingPools (SOrder, Poolname, AID, \"Limit\") VALUES (?, ?, ?, ?)"), rows);
}

void replaceGroups(db::Connection &cn, const Rows &groups, const Rows &members) {
    dropIfPresent(cn, "Groups");
    dropIfPresent(cn, "GroupMembers");
    // Tested after both drops, so an empty list leaves neither table behind; any members passed
    // with it are ignored.
    if (groups.isEmpty()) return;
    create(cn, "Groups");
    create(cn, "GroupMembers");
    insertAll(cn, QStringLiteral("INSERT INTO Groups (SOrder, GID, Groupname, \"Type\") VALUES (?, ?, ?, ?)"), groups);
    insertAll(cn, QStringLiteral("INSERT INTO GroupMembers (SOrder, GID, AID) VALUES (?, ?, ?)"), members);
}

void replaceMustsMustNots(db::Connection &cn, const Rows &rows) {
    if (present(cn, "MustsMustNots")) {
        cn.Execute(QStringLiteral("DELETE FROM MustsMustNots"));
        // The insert below names Partial, so a table without that column must gain it first.
        if (!cn.ColumnExists(QStringLiteral("MustsMustNots"), QStringLiteral("Partial")))
            cn.Execute(QStringLiteral("ALTER TABLE MustsMustNots ADD COLUMN \"Partial\" TEXT"));
    } else {
        create(cn, "MustsMustNots");
    }
    insertAll(cn, QStringLiteral("INSERT INTO MustsMustNots (\"row\", Must, MustNot, \"Partial\") VALUES (?, ?, ?, ?)"), rows);
}

// The table must exist and still lack the column, since adding a column twice is an SQL error; the
// caller checks this beforehand.
void addPartialColumn(db::Connection &cn) {
    db::inTransaction(cn, [&] { cn.Execute(QStringLiteral("ALTER TABLE MustsMustNots ADD COLUMN \"Partial\" TEXT")); });
}

void replaceRisks(db::Connection &cn, const Rows &rows, bool dropWhenEmpty) {
    if (present(cn, "BXrisks")) {
        cn.Execute(QStringLiteral("DELETE FROM BXrisks"));
        // Without dropWhenEmpty an empty list leaves the table in place with no rows.
        if (dropWhenEmpty && rows.isEmpty()) {
            cn.Execute(QStringLiteral("DROP TABLE BXrisks"));
            return;
        }
    } else {
        create(cn, "BXrisks");
    }
    insertAll(cn, QStringLiteral("INSERT INTO BXrisks (AID, Risk) VALUES (?, ?)"), rows);
}

void replaceConstraints(db::Connection &cn, const Rows &rows) {
    dropIfPresent(cn, "BXconstraints");
    create(cn, "BXconstraints");
    insertAll(cn, QStringLiteral("INSERT INTO BXconstraints (SOrder, BXConstraint, AID, value) VALUES (?, ?, ?, ?)"), rows);
}

} // namespace AllocationWrites
