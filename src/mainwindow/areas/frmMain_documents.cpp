// The main window's documents members that only read the window's own
// registries of open document and note windows.
#include "mainwindow/frmMain.h"

bool frmMain::InfodocIsOpen(const QString &key) const { return mcOpenInfoDocs.Exists(key); }
