// Rations the password checks a host can make, so that a check member is no
// open oracle for guessing: after a failed check the next one for the same
// model is refused for a pause, and after a run of failures the model's
// checks are refused for a longer while. A refused check answers "no match"
// without comparing anything and is not counted.
#pragma once
#include <QString>

namespace PasswordAttempts {

struct Policy {
    int maxFailures = 5;        // failures in a row before the long refusal
    int pauseMs = 1000;         // after each failure
    int lockoutMs = 300000;     // after maxFailures failures in a row
};
// The process's policy; tests shorten the waits.
Policy &policy();

// True when a check for this model may be made now.
bool mayCheck(const QString &model);
// Records the outcome of a check that was made; a match clears the run of failures.
void record(const QString &model, bool matched);
// Forgets every model's failures.
void reset();
// Moves the rationing's clock on, as if that much time had passed: tests
// run through the pauses without waiting for them.
void advanceClock(int ms);

} // namespace PasswordAttempts
