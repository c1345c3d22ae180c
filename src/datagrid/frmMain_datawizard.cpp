// The data grid's wizard command: the facilitator's own row opens the guide.
#include "datagrid/frmWizGrids.h"
#include "mainwindow/frmMain.h"

void frmMain::mnuAlternativeDataWizard_Click() {
    if (mPID == 0) frmWizGrids::showWizard();
}
