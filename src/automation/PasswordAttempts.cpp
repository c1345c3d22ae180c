#include "automation/PasswordAttempts.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHash>

namespace PasswordAttempts {

namespace {

struct State {
    int failures = 0;
    QDeadlineTimer refusedUntil{0};
};

QHash<QString, State> &states() {
    static QHash<QString, State> s;
    return s;
}

// One entry per model file, however its path was written.
QString keyOf(const QString &model) {
    const QFileInfo fi(model);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}

} // namespace

Policy &policy() {
    static Policy p;
    return p;
}

bool mayCheck(const QString &model) {
    const auto it = states().constFind(keyOf(model));
    return it == states().constEnd() || it->refusedUntil.hasExpired();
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
        s.failures = 0;
        s.refusedUntil.setRemainingTime(policy().lockoutMs);
    } else {
        s.refusedUntil.setRemainingTime(policy().pauseMs);
    }
}

void reset() { states().clear(); }

} // namespace PasswordAttempts
