// The one benchmark file that opens the main window, for BenchCalls.h.
#include "BenchCalls.h"

#include "mainwindow/frmMain.h"
#include "documents/DocumentCommands.h"
#include "assessment/AssessmentCommands.h"
#include "datagrid/DataGridCommands.h"
#include "external/MappingCommands.h"
#include "group/GroupCommands.h"

namespace BenchCalls {

void DeleteWindow::operator()(frmMain *w) const { delete w; }
Window newWindow() { return Window(new frmMain); }

void mnuDataAssessIndividual_click(frmMain &w) { w.mGroup->mnuDataAssessIndividual_click(); }
void subAssessmentPairwise(frmMain &w) { w.assessment()->subAssessmentPairwise(); }
void subUpdateGridColsDefs(frmMain &w) { w.dataGridCommands().subUpdateGridColsDefs(); }
void setPlotWhat(frmMain &w, qint16 kind) { w.mPlotWhat = kind; }

// ---- the main window's own commands ----
void mnuAssessRecalculateEntireModel_Click(frmMain &w) { w.assessment()->mnuAssessRecalculateEntireModel_Click(); }
void setOptionsForBlankTV(frmMain &w) { w.setOptionsForBlankTV(); }

// ---- what the output area's windows reach through their hosts (output/) ----
void forgetMainToolbarMode(frmMain &w) { w.mMainToolbarSetTo.clear(); }
void subSetDataGridWithValues(frmMain &w) { w.dataGridCommands().subSetDataGridWithValues(); }

// ---- automation: what the host session reaches through its SessionWindow ----
void mnuDataEditPaste_Click(frmMain &w, bool quiet) { w.dataGridCommands().mnuDataEditPaste_Click(quiet); }
void mnuDataEditEraseWhat_Click(frmMain &w, int what) { w.dataGridCommands().mnuDataEditEraseWhat_Click(what); }
void mnuGoDataGrid_Click(frmMain &w) { w.dataGridCommands().mnuGoDataGrid_Click(); }
void subInsertDataAndNote(frmMain &w, const QString &AID, const QString &WRT, const QString &Dat, const QString &Note) { w.assessment()->subInsertDataAndNote(AID, WRT, Dat, Note); }

// ---- hierarchy: what the restructuring commands reach through their window host ----
bool subCloseAllInfoDocsAndNotes(frmMain &w) { return w.mDocuments->subCloseAllInfoDocsAndNotes(); }

// ---- group ----
const KeyedCollection<frmRTF *> &mcOpenInfoDocs(const frmMain &w) { return w.mDocuments->mcOpenInfoDocs; }

// ---- assessment, data grid, allocation and external links ----
void subPlaceMapIndicators(frmMain &w) { w.mMapping->subPlaceMapIndicators(); }

} // namespace BenchCalls
