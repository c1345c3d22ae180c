// The hierarchy tree of the model view.
#include "mainwindow/frmMain.h"

void frmMain::subConnectTreeEvents() {}
