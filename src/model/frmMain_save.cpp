// The window's part of the model save: stale results are brought up to date
// before the rows are written, and the caption names the participant shown.
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"

void frmMain::recalculateBeforeSave() {
    if (mNeedsRecalculation) mnuAssessRecalculateEntireModel_Click();
    if (mNeedsReExtraction) ReplaceAltsFromDataGrid(false);
}

QString frmMain::shownParticipantName() { return Tabs::toolText(*this, "ID_cmbPerson"); }
