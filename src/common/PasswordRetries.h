// Checking a typed password against a stored one with a bounded number of
// tries: every wrong entry costs a wait that grows, and after the last try
// the check gives up. The login's questions and the session's password check
// both go through it, so a guesser cannot loop through entries at full speed.
// The count of wrong entries of one user of one model is kept in the user's
// settings across openings (never the password, only the count), so closing
// and opening again does not start the waits over.
#pragma once
#include <QString>
#include <functional>

namespace Participants {

struct PasswordRetries {
    int attempts = 3;                    // entries checked before giving up
    int delayMs = 1000;                  // the wait after the first wrong entry; doubled after each further one
    int maxDelayMs = 30000;              // the longest wait
    std::function<void(int ms)> wait;    // how to wait; empty: waitPainting
};

// The process-wide rule (tests shorten or record the waits).
PasswordRetries &passwordRetries();

// The key under which the wrong entries of one user of one model are
// counted: a digest of the model file's path and the user's number or name.
QString passwordWaitKey(const QString &modelPath, const QString &user);
// The wrong entries counted under a key since its last right one.
int wrongEntries(const QString &waitKey);

// Waits ms while the windows go on painting; the user's input waits too.
void waitPainting(int ms);

// Asks with ask until an entry matches, at most passwordRetries().attempts
// times, saying after every wrong entry that it was wrong and waiting. ask fills the entry and returns
// false when the user gave up (nothing more is asked then). True when an
// entry matched; accepted receives it. With a waitKey the waits go on from
// the wrong entries counted under it, and a right entry clears the count.
// Without a waitKey the key of the innermost WaitKeyScope is used, if any.
bool checkPasswordWithRetries(const std::function<bool(QString &entry)> &ask,
                              const std::function<bool(const QString &entry)> &matches, QString *accepted = nullptr,
                              const QString &waitKey = QString());

// Gives the checks made while it lives (through helpers that take no key,
// such as the facilitator's password question) the key to count under.
class WaitKeyScope {
public:
    explicit WaitKeyScope(const QString &waitKey);
    ~WaitKeyScope();
    WaitKeyScope(const WaitKeyScope &) = delete;
    WaitKeyScope &operator=(const WaitKeyScope &) = delete;
private:
    QString mEarlier;
};

} // namespace Participants
