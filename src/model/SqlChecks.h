// Checks of SQL text that a model or a host supplies, before it runs: the
// model's active-participants query, and the participant queries built on it.
#pragma once
#include <QString>
#include <functional>

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace SqlChecks {

// What an empty active-participants query stands for: the combination and
// the inconsistency reports take those taking part, the lists built for the
// combination, the participants window and a new model's setting take
// everyone. Both ordered by PID.
enum class NoPeopleQuery { Participating, Everyone };
QString defaultPeopleQuery(NoPeopleQuery which);
// The model's active-participants query, or the default for which when it is
// empty or blank (a stored " " is no query): every reader of the model's query
// as a whole takes it from here.
QString activePeopleQuery(const QString &peopleActive, NoPeopleQuery which);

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
    qint64 bytes = 64 << 20;         // what its rows may hold in all
    int valueBytes = 1000000;        // the largest text or blob it may make
};
QueryLimits &queryLimits();          // the process-wide limits (tests lower them)

// While it lives, statements on the connection stop with an error once they
// run beyond queryLimits() in time or steps, make a value larger than its
// valueBytes, or (Whole) return more rows or bytes than it allows. A read of
// the program's that holds the model's query as a part (a sub-select) is
// bound in what its values may grow to alone (ValuesOnly). Statements of a
// driver that does not run on this program's database library are not watched.
class QueryBound {
public:
    enum Scope { Whole, ValuesOnly };
    explicit QueryBound(db::Connection &cn, Scope scope = Whole);
    ~QueryBound();
    QueryBound(const QueryBound &) = delete;
    QueryBound &operator=(const QueryBound &) = delete;
    bool stopped() const;            // a limit was reached
    // The limit the statement passed, as the user is told ("ran longer than
    // 5 seconds"); empty when it passed none.
    QString passed() const;
    bool watched() const;            // the connection's statements are watched
    struct State;
private:
    State *d;
};

// Runs read under a QueryBound; when a limit stops it, throws QvError
// (InvalidProcedureCall) saying which, else lets its own error through.
void runBounded(db::Connection &cn, const std::function<void()> &read, QueryBound::Scope scope = QueryBound::Whole);

// Opens a participants query that the model or the user supplies: checked as
// checkedPeopleQuery does, run within queryLimits(); throws QvError
// (InvalidProcedureCall) with a message for the user when it is refused or
// stopped, and the database's own error when it cannot run.
void openPeopleQuery(db::Recordset &rs, const QString &sql, db::Connection &cn);
// The same for a query the program built on the model's (checked when built).
void openBoundedQuery(db::Recordset &rs, const QString &sql, db::Connection &cn);

} // namespace SqlChecks
