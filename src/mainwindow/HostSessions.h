// What the main window asks of the host program whose session owns it: the
// main windows of the host's other sessions, so that a model open in one of
// them is not opened or replaced in another, and the word that a window of
// the session (a group window) became the active one. The host (automation/)
// installs the answers as its library loads; without it a window has no other
// sessions and nobody to tell.
#pragma once
#include <QList>
#include <functional>

class frmMain;

namespace HostSessions {

// The main windows of the other sessions of self's host, self left out.
using OtherWindows = std::function<QList<frmMain *>(const frmMain &self)>;
void install(OtherWindows otherWindows);
QList<frmMain *> otherWindows(const frmMain &self);

// The session behind window, if any, tells its host that it is the active session.
using ActiveSessionChanged = std::function<void(frmMain &window)>;
void installActiveSessionChanged(ActiveSessionChanged activeSessionChanged);
void activeSessionChanged(frmMain &window);

} // namespace HostSessions
