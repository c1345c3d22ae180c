// What the benchmarks need of a main window beyond shell/WindowParts.h:
// the window made and destroyed while it stays an opaque frmMain, and the
// members only benchmarks reach from outside the window. Each forwarder keeps
// the member's name, so a grep for the member finds its benchmarks too. Only
// BenchCalls.cpp includes the window's header: a change to it rebuilds that
// one file, not every benchmark.
//
//   BenchCalls::Window gWindow;               // reset by main while the application exists
//   ...
//   gWindow = BenchCalls::newWindow();
//   frmMain &m = *gWindow;
//   ModelContext &model = *modelOf(&m);       // the model's members
//   widgetOf(&m)->show();                      // the widget's
//   WindowParts::subSetDataGridWithData(m);    // the window's own
#pragma once
#include "platform/KeyedCollection.h"
#include "shell/WindowParts.h"

#include <memory>

class frmRTF;

namespace BenchCalls {

// ---- the window itself ----
struct DeleteWindow {
    void operator()(frmMain *w) const;
};
using Window = std::unique_ptr<frmMain, DeleteWindow>;
Window newWindow();   // not shown, no model open

// ---- commands ----
void mnuDataAssessIndividual_click(frmMain &w);        // the group window of the data grid's current column
void subAssessmentPairwise(frmMain &w);                // the pairwise tab for the selected node's cluster
void subUpdateGridColsDefs(frmMain &w);

// ---- window state ----
void setPlotWhat(frmMain &w, qint16 kind);   // the plot window's kind, as the command that opens it sets it

// ---- the main window's own commands ----
void mnuAssessRecalculateEntireModel_Click(frmMain &w);
void setOptionsForBlankTV(frmMain &w);   // the tools of a model without nodes

// ---- what the output area's windows reach through their hosts (output/) ----
void forgetMainToolbarMode(frmMain &w);   // empties mMainToolbarSetTo: the next SetMainToolbar sets every tool
void subSetDataGridWithValues(frmMain &w);   // the covering objectives' values instead of the data

// ---- automation: what the host session reaches through its SessionWindow ----
void mnuDataEditPaste_Click(frmMain &w, bool quiet);   // the alternatives and data from tab-separated clipboard text
void mnuDataEditEraseWhat_Click(frmMain &w, int what);   // Erase > data (1: of every covering objective)
void mnuGoDataGrid_Click(frmMain &w);
void subInsertDataAndNote(frmMain &w, const QString &AID, const QString &WRT, const QString &Dat, const QString &Note);

// ---- hierarchy: what the restructuring commands reach through their window host ----
bool subCloseAllInfoDocsAndNotes(frmMain &w);

// ---- group ----
const KeyedCollection<frmRTF *> &mcOpenInfoDocs(const frmMain &w);   // open document windows by key

// ---- assessment, data grid, allocation and external links ----
void subPlaceMapIndicators(frmMain &w);   // the link marks over the data grid

} // namespace BenchCalls
