// The session's members for results by participant: the record tables and
// the spreadsheet workbooks, each forwarding to the export area on the
// session's main window.
#include "automation/Session.h"

#include "mainwindow/frmMain.h"
#include "automation/SessionSupport.h"
#include "output/excel/ByParticipant.h"
#include "output/excel/DataNotesWorkbook.h"
#include "output/excel/ExcelExports.h"

cParticipantsTotals Session::ModelDgAltTotalsByInstance() {
    cParticipantsTotals totals;
    mFm->QvcModelDgAltTotalsByInstance(totals);
    cParticipantsTotals out;
    for (const PidAltTotal &t : totals) {
        const QString key = QString::number(t.PID) + t.AID;
        if (!out.Exists(key)) out.Add(t.PID, t.PIDName, t.AID, t.AIDname, t.Total, key);
    }
    return out;
}

cDgPidAltPriorities Session::ModelDgAltPrioritiesByInstance() { return ExcelByParticipant::modelPrioritiesByInstance(*mFm); }

cParticipantsValues Session::ModelDgAltValuesByInstance() { return ExcelByParticipant::modelValuesByInstance(*mFm); }

cParticipantsData Session::ModelDgAltDataByInstance() {
    return ExcelByParticipant::dataByParticipant(*mFm, ExcelByParticipant::activeParticipants(*mFm), true);
}

cParticipantsData Session::ModelDgAltDataForInstance(qint32 &PID) {
    return ExcelByParticipant::dataForParticipant(*mFm, ExcelByParticipant::activeParticipants(*mFm), PID);
}

void Session::DgAltValuesByInstanceToExcelFormatted() { ExcelExports::DgAltValuesByInstanceToExcelFormatted(*mFm); }
void Session::DgAltTotalsByInstanceToExcelFormatted() { ExcelExports::DgAltTotalsByInstanceToExcelFormatted(*mFm); }
void Session::DgAltPrioritiesByInstanceToExcelFormatted() { ExcelExports::DgAltPrioritiesByInstanceToExcelFormatted(*mFm); }
void Session::DgAltDataByInstanceToExcelFormatted() { ExcelExports::DgAltDataByInstanceToExcelFormatted(*mFm); }
void Session::DgAltPrioritiesByInstanceToExcel(bool &bPivotTable) { ExcelExports::DgAltPrioritiesByInstanceToExcel(*mFm, bPivotTable); }
void Session::DgAltValuesByInstanceToExcel(bool &bPivotTable) { ExcelExports::DgAltValuesByInstanceToExcel(*mFm, bPivotTable); }
void Session::DgAltTotalsByInstanceToExcel(bool &bPivotTable) { ExcelExports::DgAltTotalsByInstanceToExcel(*mFm, bPivotTable); }
void Session::DgAltDataByInstanceToExcelUnformatted() { ExcelExports::DgAltDataByInstanceToExcelUnformatted(*mFm); }
void Session::DgAltTotalsAndRanksByInstanceToExcelPivotTable(QString &ReturnMsg) {
    ExcelExports::QvcModelDgAltTotalsandRanksByInstanceToExcelPivotTable(*mFm, ReturnMsg);
}
void Session::SetExcelBorderAroundSelection() { ExcelExports::SetExcelBorderAroundSelection(*mFm); }

void Session::DgAltDataAndNotesToExcel(QString &AIDToFromExcel, qint32 &NIDColumn, qint32 &CoveringObjectiveColumn,
                                       qint32 &DataColumn, qint32 &NoteColumn, qint32 &InfoDocColumn, QString &InstanceLabel,
                                       QString &AlternativeLabel) {
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    DataNotesWorkbook::exportWorkbook(*this, AIDToFromExcel, {NIDColumn, CoveringObjectiveColumn, DataColumn, NoteColumn, InfoDocColumn},
                                      InstanceLabel, AlternativeLabel);
}

void Session::ExcelDataAndNotesToDataGrid(QString &DocName, qint32 &NIDColumn, qint32 &DataColumn, qint32 &NoteColumn,
                                          qint32 &InfoDocColumn) {
    auto self = weak_from_this().lock();
    const bool unattended = fcnUnattended();
    const SessionSupport::UnattendedPrompts quiet(*mFm, unattended);
    DataNotesWorkbook::importWorkbook(*this, DocName, {NIDColumn, 0, DataColumn, NoteColumn, InfoDocColumn}, unattended);
}
