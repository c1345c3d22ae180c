// The image library tables of a model.
#include "mainwindow/frmMain.h"

void frmMain::SetupImageTables() {}
