/*
 * Keeps the host's two callbacks in function-local statics and calls them on demand; an empty
 * callback yields no windows or does nothing.
 */
#include "mainwindow/HostSessions.h"

namespace HostSessions {

namespace {
// Built on first use, so install may run while a library is still loading.
OtherWindows &installed() {
    static OtherWindows f;
    return f;
}
ActiveSessionChanged &installedActiveSessionChanged() {
    static ActiveSessionChanged f;
    return f;
}
} // namespace

void install(OtherWindows otherWindows) { installed() = std::move(otherWindows); }

QList<frmMain *> otherWindows(const frmMain &self) {
    const OtherWindows &f = installed();
    return f ? f(self) : QList<frmMain *>();
}

void installActiveSessionChanged(ActiveSessionChanged activeSessionChanged) {
    installedActiveSessionChanged() = std::move(activeSessionChanged);
}

void activeSessionChanged(frmMain &window) {
    if (const ActiveSessionChanged &f = installedActiveSessionChanged()) f(window);
}

} // namespace HostSessions
