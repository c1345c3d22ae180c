// The taking of the open entries over a main window: its model and the host
// over the window's own parts (mainwindow/file/OpenEntries.h).
#pragma once

class frmMain;

namespace OpenEntriesOver {
// Takes every entry open on the window's screen into its model.
void takeOpenEntryBeforeSave(frmMain &window);
}
