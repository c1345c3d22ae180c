// Checking a typed password against a stored one with a bounded number of
// tries: every wrong entry costs a wait that grows, and after the last try
// the check gives up. The login's questions and the session's password check
// both go through it, so a guesser cannot loop through entries at full speed.
#pragma once
#include <QString>
#include <functional>

namespace Participants {

struct PasswordRetries {
    int attempts = 3;                    // entries checked before giving up
    int delayMs = 1000;                  // the wait after the first wrong entry; doubled after each further one
    std::function<void(int ms)> wait;    // how to wait; empty: the thread sleeps
};

// The process-wide rule (tests shorten or record the waits).
PasswordRetries &passwordRetries();

// Asks with ask until an entry matches, at most passwordRetries().attempts
// times, waiting after every wrong entry. ask fills the entry and returns
// false when the user gave up (nothing more is asked then). True when an
// entry matched; accepted receives it.
bool checkPasswordWithRetries(const std::function<bool(QString &entry)> &ask,
                              const std::function<bool(const QString &entry)> &matches, QString *accepted = nullptr);

} // namespace Participants
