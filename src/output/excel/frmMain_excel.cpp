// The main window's member for the totals of every active participant: the
// computation lives in the by-participant tables and works on the model.
#include "mainwindow/frmMain.h"

#include "automation/ObjectModel.h"
#include "output/excel/ByParticipant.h"

void frmMain::QvcModelDgAltTotalsByInstance(cParticipantsTotals &cModelParticipantsTotals) {
    ExcelByParticipant::QvcModelDgAltTotalsByInstance(*this, cModelParticipantsTotals);
}
