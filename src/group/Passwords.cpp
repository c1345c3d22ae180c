#include "group/Passwords.h"

#include <QThread>
#include <algorithm>

namespace Participants {

PasswordRetries &passwordRetries() {
    static PasswordRetries rule;
    return rule;
}

bool checkPasswordWithRetries(const std::function<bool(QString &)> &ask, const std::function<bool(const QString &)> &matches,
                              QString *accepted) {
    const PasswordRetries &rule = passwordRetries();
    const int attempts = std::max(1, rule.attempts);
    int delay = std::max(0, rule.delayMs);
    for (int i = 0; i < attempts; ++i) {
        QString entry;
        if (!ask(entry)) return false;
        if (matches(entry)) {
            if (accepted) *accepted = entry;
            return true;
        }
        // The wait comes after the last wrong entry too: giving up and
        // starting over is no faster than trying again.
        if (delay > 0) {
            if (rule.wait) rule.wait(delay);
            else QThread::msleep(static_cast<unsigned long>(delay));
        }
        delay = std::min(delay * 2, 30000);
    }
    return false;
}

} // namespace Participants
