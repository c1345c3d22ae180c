// Switching the main tabs and entering each view.
#include "mainwindow/frmMain.h"

void frmMain::subConnectTabEvents() {}
