// The three habits every procedure shares: a flag set for a scope, our own
// event pump, and a quiet boundary that logs what it catches.
#pragma once
#include <QEventLoop>
#include <QScopedValueRollback>
#include <QString>
#include <exception>

// A flag (or any value) set for the rest of a scope and restored on the way
// out, also when an exception leaves the scope.
template <class T>
using FlagGuard = QScopedValueRollback<T>;

// The same for a value reached through a getter and a setter (a window flag
// an area's host lets it set): set for the rest of the scope, given its
// earlier value back on every way out, exceptions included.
template <class Owner, class T>
class SetterGuard {
public:
    template <class Get>
    SetterGuard(Owner &owner, Get get, void (Owner::*set)(T), T value)
        : mOwner(owner), mSet(set), mWas((owner.*get)()) {
        (owner.*set)(value);
    }
    ~SetterGuard() { (mOwner.*mSet)(mWas); }
    SetterGuard(const SetterGuard &) = delete;
    SetterGuard &operator=(const SetterGuard &) = delete;

private:
    Owner &mOwner;
    void (Owner::*mSet)(T);
    T mWas;
};

namespace Guards {

// Processes pending events with callFromDoEvents raised, so handlers that
// run meanwhile know they were reached from our own pump; the flag gets its
// earlier value back even when a handler throws.
void DoEvents(bool &callFromDoEvents, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

// Runs f and keeps a failure inside: a QvError, a standard exception or
// anything else is written to the log with where it happened, and false is
// returned. For steps whose procedure continues with its neutral result;
// never for a failure the procedure must report to its caller or the user.
bool quietlyFailed(const char *where, const QString &what);
template <class F>
bool Quietly(const char *where, F &&f) {
    try {
        f();
        return true;
    } catch (const std::exception &e) {
        return quietlyFailed(where, QString::fromUtf8(e.what()));
    } catch (...) {
        return quietlyFailed(where, QStringLiteral("unknown error"));
    }
}

} // namespace Guards
