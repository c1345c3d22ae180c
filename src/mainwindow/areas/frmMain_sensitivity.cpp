// The main window's sensitivity members other code calls: forwarders to the
// window's sensitivity commands (sensitivity/SensitivityCommands.h).
#include "mainwindow/frmMain.h"

#include "sensitivity/SensitivityCommands.h"

void frmMain::subCloseAllSens() { mSensitivity->subCloseAllSens(); }

void frmMain::mnuSensDo_Click(qint16 Index) { mSensitivity->mnuSensDo_Click(Index); }
