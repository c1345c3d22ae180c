#include "common/Guards.h"

#include "common/Globals.h"

#include <QCoreApplication>

namespace Guards {

void DoEvents(bool &callFromDoEvents, QEventLoop::ProcessEventsFlags flags) {
    FlagGuard<bool> guard(callFromDoEvents, true);
    QCoreApplication::processEvents(flags);
}

bool quietlyFailed(const char *where, const QString &what) {
    // Logging must not throw out of a boundary that exists to hold failures in.
    try {
        Globals::subWriteLog(QString::fromLatin1(where) + QStringLiteral(": ") + what);
    } catch (...) {
    }
    return false;
}

} // namespace Guards
