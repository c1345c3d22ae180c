/*
 * Keeps a failure count and a refusal deadline per model file in process memory; mayCheck only
 * reads them and record changes them, so a caller asks mayCheck first and reports the outcome
 * afterwards.
 */
#include "automation/PasswordAttempts.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>

namespace PasswordAttempts {

namespace {

struct State {
    int failures = 0;
    qint64 refusedUntil = 0;   // on now()'s clock
};

qint64 gAdvancedMs = 0;

// A monotonic clock in milliseconds, moved on by advanceClock.
qint64 now() {
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed() + gAdvancedMs;
}

QHash<QString, State> &states() {
    static QHash<QString, State> s;
    return s;
}

// One entry per model file, however its path was written.
QString keyOf(const QString &model) {
    const QFileInfo fi(model);
    const QString canonical = fi.canonicalFilePath();
    // The canonical path is empty for a file that does not exist, which is then keyed by its
    // absolute path.
    return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}

} // namespace

Policy &policy() {
    static Policy p;
    return p;
}

bool mayCheck(const QString &model) {
    const auto it = states().constFind(keyOf(model));
    return it == states().constEnd() || now() >= it->refusedUntil;
}

void record(const QString &model, bool matched) {
    const QString key = keyOf(model);
    if (matched) {
        states().remove(key);
        return;
    }
    State &s = states()[key];
    ++s.failures;
    if (s.failures >= policy().maxFailures) {
        // The run starts over with the lockout: by default the fifth failure refuses for 300000
        // ms, the next one after it for 1000 ms.
        s.failures = 0;
        s.refusedUntil = now() + policy().lockoutMs;
    } else {
        s.refusedUntil = now() + policy().pauseMs;
    }
}

// Leaves gAdvancedMs as it is, so the clock never jumps back.
void reset() { states().clear(); }

void advanceClock(int ms) { gAdvancedMs += ms; }

} // namespace PasswordAttempts
