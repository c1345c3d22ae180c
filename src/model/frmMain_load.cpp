// Opening a model: the blank reset, the load in stages and the change flags.
#include "mainwindow/frmMain.h"

void frmMain::Initialize() {}

void frmMain::setModelChangedFlags() {}

void frmMain::subFileLoad() {}

void frmMain::orderAltsActive() {}
