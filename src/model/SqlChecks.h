// Checks of SQL text that a model or a host supplies, before it runs: the
// model's active-participants query, and the participant queries built on it.
#pragma once
#include <QString>

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace SqlChecks {

// The active-participants query of the model, checked to be one read-only
// SELECT of the People table alone (no second table, join or sub-select);
// throws QvError otherwise.
QString checkedPeopleQuery(const QString &sql);
// The participant numbers of the active participants other than the combined
// one, as a sub-select for "PID in (...)".
QString sqlPeoplePart(const QString &peopleActive);
// The active participants other than the combined one, ordered by PID.
QString sqlPeopleToCombine(const QString &peopleActive, int dbSource);

// How far a query that a model supplies may run before it is stopped.
struct QueryLimits {
    int timeMs = 5000;               // time the statement may take
    qint64 steps = 200000000;        // virtual-machine steps of the database
    int rows = 100000;               // rows it may return
};
QueryLimits &queryLimits();          // the process-wide limits (tests lower them)

// While it lives, statements on the connection stop with an error once they
// run beyond queryLimits() in time or steps. Statements of a driver that does
// not run on this program's database library are not watched.
class QueryBound {
public:
    explicit QueryBound(db::Connection &cn);
    ~QueryBound();
    QueryBound(const QueryBound &) = delete;
    QueryBound &operator=(const QueryBound &) = delete;
    bool stopped() const;            // the limit was reached
    struct State;
private:
    State *d;
};

// Opens a participants query that the model or the user supplies: checked as
// checkedPeopleQuery does, run within queryLimits(); throws QvError
// (InvalidProcedureCall) with a message for the user when it is refused or
// stopped, and the database's own error when it cannot run.
void openPeopleQuery(db::Recordset &rs, const QString &sql, db::Connection &cn);

} // namespace SqlChecks
