// Going back to a revert point: the revert dialog and its commands.
#include "mainwindow/frmMain.h"

bool frmMain::fcnFileRevert() { return false; }
void frmMain::mnuEditRevert_Click() { subCommandNotImplemented(mCommandKey); }
void frmMain::mnuDataEditRevert_Click() { subCommandNotImplemented(mCommandKey); }
void frmMain::subRevertToLastSave() {}
