// The writes of the allocation's own tables into the open model: the budget
// limit, dependencies, funding pools, groups and their members, musts,
// must-nots and partials, risks and custom constraints. A table is made from
// the model format's description by the first write that needs it. Each
// function replaces one table's rows; the allocation's save keeps them all in
// its one transaction on its own connection to the model (saveTables). Rows
// are the values in the order of the table's insert, each a bound parameter.
#pragma once
#include <QList>
#include <QVariantList>
#include <functional>

class ModelContext;
namespace db { class Connection; }

namespace AllocationWrites {

using Rows = QList<QVariantList>;

// The allocation's save: `writes` replaces its tables on cn (a connection to
// m's working copy) in one transaction. Once it commits, the tables are the
// model's until its next save: one change of the allocation is noted. A
// write that fails takes every write back, notes nothing and throws on.
void saveTables(ModelContext &m, db::Connection &cn, const std::function<void()> &writes);

// The replacements below are the parts of saveTables, which notes for them.
// Notes nothing: a part of saveTables, which notes the allocation's change once.
void replaceBudgetLimit(db::Connection &cn, double limit);
// ("row", BXcolumn, dependency)
void replaceDependencies(db::Connection &cn, const Rows &rows);
// (SOrder, Poolname, AID, "Limit")
void replaceFundingPools(db::Connection &cn, const Rows &rows);
// Groups (SOrder, GID, Groupname, "Type") and GroupMembers (SOrder, GID, AID);
// without groups both tables go.
void replaceGroups(db::Connection &cn, const Rows &groups, const Rows &members);
// ("row", Must, MustNot, "Partial"); an older table gains the partial column.
// Notes nothing: a part of saveTables, which notes the allocation's change once.
void replaceMustsMustNots(db::Connection &cn, const Rows &rows);
// An older musts table gains the partial column (one transaction). The
// opening of the allocation brings the table's form up to date with it: no
// edit of the user's, so it notes no change (a model only opened would
// otherwise ask to be saved).
// Notes nothing: the table's form brought up to date as the allocation opens, no edit of the user's.
void addPartialColumn(db::Connection &cn);
// (AID, Risk); with none to keep, the table goes.
// Notes nothing: a part of saveTables, which notes the allocation's change once.
void replaceRisks(db::Connection &cn, const Rows &rows, bool dropWhenEmpty);
// (SOrder, BXConstraint, AID, value)
void replaceConstraints(db::Connection &cn, const Rows &rows);

} // namespace AllocationWrites
