// The one benchmark file that opens the main window, for BenchCalls.h.
#include "BenchCalls.h"

#include "mainwindow/frmMain.h"

namespace BenchCalls {

void DeleteWindow::operator()(frmMain *w) const { delete w; }
Window newWindow() { return Window(new frmMain); }

void mnuDataAssessIndividual_click(frmMain &w) { w.mnuDataAssessIndividual_click(); }
void subAssessmentPairwise(frmMain &w) { w.subAssessmentPairwise(); }
void subUpdateGridColsDefs(frmMain &w) { w.subUpdateGridColsDefs(); }
void setPlotWhat(frmMain &w, qint16 kind) { w.mPlotWhat = kind; }

// ---- the main window's own commands ----
void mnuAssessRecalculateEntireModel_Click(frmMain &w) { w.mnuAssessRecalculateEntireModel_Click(); }
void setOptionsForBlankTV(frmMain &w) { w.setOptionsForBlankTV(); }

// ---- group ----
const KeyedCollection<frmRTF *> &mcOpenInfoDocs(const frmMain &w) { return w.mcOpenInfoDocs; }

} // namespace BenchCalls
