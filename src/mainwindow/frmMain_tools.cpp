// The tools of the main window's menus and toolbars.
#include "mainwindow/frmMain.h"

void frmMain::subCreateTools() {}
