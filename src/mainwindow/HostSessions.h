// What the main window asks of the host program whose session owns it: the
// main windows of the host's other sessions, so that a model open in one of
// them is not opened or replaced in another. The host (automation/) installs
// the answer as its library loads; without it a window has no other sessions.
#pragma once
#include <QList>
#include <functional>

class frmMain;

namespace HostSessions {

// The main windows of the other sessions of self's host, self left out.
using OtherWindows = std::function<QList<frmMain *>(const frmMain &self)>;
void install(OtherWindows otherWindows);
QList<frmMain *> otherWindows(const frmMain &self);

} // namespace HostSessions
