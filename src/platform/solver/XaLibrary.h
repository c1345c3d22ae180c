// The linear and mixed-integer programming library the resource allocation
// solves with: a session takes a model as elements (row name, column name,
// value), solves it with COIN-OR CBC and answers activities by name.
//
// Element meanings (names compared without regard to case):
//   ("OBJ", c, v)     objective coefficient v of column c
//   (r, "MAX", v)     row r at most v;  (r, "MIN" / "Min", v) at least v;  (r, "FIX", v) equal to v
//   ("MAX", c, v)     column c at most v (a column runs from 0 up unless bounded)
//   ("STATUS", c, 4)  column c takes only the values 0 and 1
//   ("DELETE", c, _)  column c is removed with all its elements
//   anything else     the coefficient of column c in row r; a pair given again replaces its value
// A row without bounds is free. Names are kept whole, whatever their length.
//
// Every solve builds a fresh CBC model from the elements: CBC's model is
// never reused after a solve. The solution is snapped (integer columns to
// whole numbers, others within 1e-9 of a bound to that bound) and the
// activities of rows and the objective are computed from the snapped values.
//
// Calls return 0 on success. Word 0 of the control block is the status word:
// 6 after a completed solve call, 304 when a lower bound lies above an upper
// bound and 305 when a value is not finite or beyond 1e30 either way (both
// refused before CBC runs), the failing call's code otherwise.
#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Xa {

struct Store;

struct ControlBlock {
    std::array<std::int32_t, 24> words{};
    std::shared_ptr<Store> store;   // the session's model; empty while no session is open
};

// Codes of the calls (left in the status word on failure).
enum : std::int16_t {
    CodeOk = 0,
    CodeNoSession = 1,        // a call other than XAINIT without an open session
    CodeHandOver = 20,        // elements could not be taken
    CodeSolveFailed = 30,     // CBC could not be run on the model
    CodeCompleted = 6,        // status word after a completed solve
    CodeBoundsCross = 304,    // a lower bound above an upper bound
    CodeBadNumber = 305,      // an element's value is not finite or beyond 1e30 either way
};

// Opens a session (the arguments are accepted as given).
std::int16_t XAINIT(ControlBlock &cb, int, int, int, int);
// Carries out one command line: "Maximize YES" (or NO) sets the sense;
// every other command is accepted and has no effect.
std::int16_t XACLP(ControlBlock &cb, const QString &line);
// Begins a new, empty model in the open session.
std::int16_t XARCCI(ControlBlock &cb);
// Adds the elements in slots 0 to n - 1 (n may be 0).
std::int16_t XARCCM(ControlBlock &cb, const QString *rows, const QString *cols, const double *values, int n);
// Solves the loaded model. Model status 1 optimal, 2 unbounded, 3 stopped
// before a proof, 4 infeasible; solver status 1 normal, 3 time limit,
// 4 abandoned.
std::int16_t XASOLV(ControlBlock &cb, std::int16_t &modelStatus, std::int16_t &solverStatus);
// The activity of a column (or, failing that, a row) of the last solution; 0
// for a name the model does not hold or before a solve.
std::int16_t XAACTC(ControlBlock &cb, const QString &name, double &value);
// The status of a column: bit 16384 when its value lies outside its bounds,
// bit 4096 when it lies strictly between them; 0 otherwise.
std::int16_t XAVAR(ControlBlock &cb, const QString &column, std::int32_t &status);
// Ends the session.
std::int16_t XADONE(ControlBlock &cb);

// The time a solve may take, in seconds (60 until set).
void setMaximumSeconds(ControlBlock &cb, double seconds);

// The element stream of the session's current model, in the order handed
// over, as "row|column|value" texts, kept while testHooks().recordStream is
// set; for tests of what the callers send.
QStringList handedOver(const ControlBlock &cb);
// The number of XARCCM calls of the session's current model and the number of
// elements of each, for tests of the batches.
QList<int> handOverBatches(const ControlBlock &cb);

// A model as it is handed to CBC: columns in CBC's numbering, the matrix by
// columns (start, index, value), bounds as CBC takes them.
struct CbcMatrix {
    int nc = 0, nr = 0;
    std::vector<int> start, index;
    std::vector<double> value, collb, colub, obj, rowlb, rowub;
    std::vector<int> integers;
    bool maximize = false;
    double seconds = 60;
};

// Faults a test can inject into the next calls of every session.
struct TestHooks {
    int failHandOverCall = 0;   // the k-th XARCCM call from now fails (0: none)
    bool timeLimitStop = false; // the next solve stops as if its time ran out
    bool abandonSolve = false;  // the next solve is abandoned
    bool recordStream = false;  // keep every element handed over (handedOver)
    // Sees every model a solve hands to CBC, for benchmarks that solve the
    // same sequence with CBC alone.
    std::function<void(const CbcMatrix &)> onSolve;
};
TestHooks &testHooks();

} // namespace Xa
