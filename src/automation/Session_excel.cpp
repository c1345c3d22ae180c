// The session's members for results by participant: the record tables and
// the spreadsheet workbooks, each forwarding to the export area on the
// session's model and main window.
#include "automation/Session.h"

#include "automation/SessionSupport.h"
#include "model/ModelFields.h"
#include "output/excel/ByParticipant.h"
#include "automation/DataNotesWorkbook.h"
#include "output/excel/ExcelExports.h"

// The export area fills a first collection, which is then copied into one keyed by participant and
// alternative, so a host can look up a single total directly.
cParticipantsTotals Session::ModelDgAltTotalsByInstance() {
    SessionSupport::requireEveryInstanceRead(model(), "ModelDgAltTotalsByInstance");
    cParticipantsTotals totals;
    ExcelByParticipant::QvcModelDgAltTotalsByInstance(*model(), *workbookHost(*FormMain()), totals);
    cParticipantsTotals out;
    for (const PidAltTotal &t : totals) {
        // PID 3 with AID "A12" gives the key "3A12". There is no separator, so keys stay distinct
        // as long as an AID does not begin with a digit.
        const QString key = QString::number(t.PID) + t.AID;
        // When a pair comes up twice the first total is kept; the test also prevents a second Add
        // under the same key.
        if (!out.Exists(key)) out.Add(t.PID, t.PIDName, t.AID, t.AIDname, t.Total, key);
    }
    return out;
}

// Computed from the model alone, whereas the totals and the values also need the main window's
// workbook host.
cDgPidAltPriorities Session::ModelDgAltPrioritiesByInstance() {
    SessionSupport::requireEveryInstanceRead(model(), "ModelDgAltPrioritiesByInstance");
    return ExcelByParticipant::modelPrioritiesByInstance(*model());
}

cParticipantsValues Session::ModelDgAltValuesByInstance() {
    SessionSupport::requireEveryInstanceRead(model(), "ModelDgAltValuesByInstance");
    return ExcelByParticipant::modelValuesByInstance(*model(), *workbookHost(*FormMain()));
}

// The list of active participants is made anew on each call, so the result follows the model's
// present state and no list is kept in the session.
cParticipantsData Session::ModelDgAltDataByInstance() {
    SessionSupport::requireEveryInstanceRead(model(), "ModelDgAltDataByInstance");
    ModelContext &m = *model();
    return ExcelByParticipant::dataByParticipant(m, ExcelByParticipant::activeParticipants(m), true);
}

// Asks for read access to this one participant, where the members around it ask for every
// participant's. The active list is still passed along with the PID.
cParticipantsData Session::ModelDgAltDataForInstance(qint32 &PID) {
    SessionSupport::requireInstanceRead(model(), "ModelDgAltDataForInstance", float(PID));
    ModelContext &m = *model();
    return ExcelByParticipant::dataForParticipant(m, ExcelByParticipant::activeParticipants(m), PID);
}

// Like the exports after it, this returns nothing to the host: the output goes through the
// workbook host made from the main window. The access check comes first, so a refused call never
// reaches that host.
void Session::DgAltValuesByInstanceToExcelFormatted() {
    SessionSupport::requireEveryInstanceRead(model(), "DgAltValuesByInstanceToExcelFormatted");
    ExcelExports::DgAltValuesByInstanceToExcelFormatted(*model(), *workbookHost(*FormMain()));
}
void Session::DgAltTotalsByInstanceToExcelFormatted() {
    SessionSupport::requireEveryInstanceRead(model(), "DgAltTotalsByInstanceToExcelFormatted");
    ExcelExports::DgAltTotalsByInstanceToExcelFormatted(*model(), *workbookHost(*FormMain()));
}
void Session::DgAltPrioritiesByInstanceToExcelFormatted() {
    SessionSupport::requireEveryInstanceRead(model(), "DgAltPrioritiesByInstanceToExcelFormatted");
    ExcelExports::DgAltPrioritiesByInstanceToExcelFormatted(*model(), *workbookHost(*FormMain()));
}
void Session::DgAltDataByInstanceToExcelFormatted() {
    SessionSupport::requireEveryInstanceRead(model(), "DgAltDataByInstanceToExcelFormatted");
    ExcelExports::DgAltDataByInstanceToExcelFormatted(*model(), *workbookHost(*FormMain()));
}
// The pivot choice is a non-const reference handed straight to the export, so a C++ caller has to
// pass a variable and not a literal.
void Session::DgAltPrioritiesByInstanceToExcel(bool &bPivotTable) {
    SessionSupport::requireEveryInstanceRead(model(), "DgAltPrioritiesByInstanceToExcel");
    ExcelExports::DgAltPrioritiesByInstanceToExcel(*model(), *workbookHost(*FormMain()), bPivotTable);
}
void Session::DgAltValuesByInstanceToExcel(bool &bPivotTable) {
    SessionSupport::requireEveryInstanceRead(model(), "DgAltValuesByInstanceToExcel");
    ExcelExports::DgAltValuesByInstanceToExcel(*model(), *workbookHost(*FormMain()), bPivotTable);
}
void Session::DgAltTotalsByInstanceToExcel(bool &bPivotTable) {
    SessionSupport::requireEveryInstanceRead(model(), "DgAltTotalsByInstanceToExcel");
    ExcelExports::DgAltTotalsByInstanceToExcel(*model(), *workbookHost(*FormMain()), bPivotTable);
}
void Session::DgAltDataByInstanceToExcelUnformatted() {
    SessionSupport::requireEveryInstanceRead(model(), "DgAltDataByInstanceToExcelUnformatted");
    ExcelExports::DgAltDataByInstanceToExcelUnformatted(*model(), *workbookHost(*FormMain()));
}
// The message is not set here; the caller's string goes by reference to the export, which may fill
// it.
void Session::DgAltTotalsAndRanksByInstanceToExcelPivotTable(QString &ReturnMsg) {
    SessionSupport::requireEveryInstanceRead(model(), "DgAltTotalsAndRanksByInstanceToExcelPivotTable");
    ExcelExports::QvcModelDgAltTotalsandRanksByInstanceToExcelPivotTable(*model(), *workbookHost(*FormMain()), ReturnMsg);
}
// Needs no model access check, since only the main window's workbook host is used and not the
// model.
void Session::SetExcelBorderAroundSelection() { ExcelExports::SetExcelBorderAroundSelection(*workbookHost(*FormMain())); }

void Session::DgAltDataAndNotesToExcel(QString &AIDToFromExcel, qint32 &NIDColumn, qint32 &CoveringObjectiveColumn,
                                       qint32 &DataColumn, qint32 &NoteColumn, qint32 &InfoDocColumn, QString &InstanceLabel,
                                       QString &AlternativeLabel) {
    // Holds a share in the session so that it cannot be destroyed while the export runs. For a
    // session no shared pointer owns, lock gives null instead of throwing.
    auto self = weak_from_this().lock();
    // Lasts until the function returns. Being declared after self it is destroyed first, while the
    // session it refers to still exists.
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    // The five columns go by position: NID, covering objective, data, note, info document. All are
    // plain integers, so a swapped pair would still compile. The import below uses the same order.
    DataNotesWorkbook::exportWorkbook(*this, AIDToFromExcel, {NIDColumn, CoveringObjectiveColumn, DataColumn, NoteColumn, InfoDocColumn},
                                      InstanceLabel, AlternativeLabel);
}

void Session::ExcelDataAndNotesToDataGrid(QString &DocName, qint32 &NIDColumn, qint32 &DataColumn, qint32 &NoteColumn,
                                          qint32 &InfoDocColumn) {
    // Write access is asked for the participant the model currently shows, not for all of them.
    SessionSupport::requireInstanceWrite(model(), "ExcelDataAndNotesToDataGrid", ModelFields::pid(*model()));
    auto self = weak_from_this().lock();
    // Read once, before the prompt guard exists, so the guard and the import act on the same
    // answer.
    const bool unattended = fcnUnattended();
    const SessionSupport::UnattendedPrompts quiet(*this, unattended);
    // The import takes no covering objective column, so 0 holds its place: columns 1, 3, 4 and 5
    // go in as 1, 0, 3, 4, 5. Leaving it out would shift the later columns by one.
    DataNotesWorkbook::importWorkbook(*this, DocName, {NIDColumn, 0, DataColumn, NoteColumn, InfoDocColumn}, unattended);
}
