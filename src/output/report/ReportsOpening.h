// The reports dialog as the print window reaches it: whether a model's
// dialog is loaded, and showing it again. Declared apart from the dialog and
// the model report's printouts so the print window reaches them without
// including them, which include the print window back.
#pragma once

class ModelContext;
class frmReports;

namespace Reports {
// The reports dialog of this model while it is loaded, else null.
frmReports *loadedFor(const ModelContext &m);
} // namespace Reports

namespace ModelReport {
// The model's loaded reports dialog shown modally again, as long as a
// preview it starts gives up.
void showReportsAgain(const ModelContext &m);
// The same once the running event is done (the print window gone), unless
// the dialog has gone by then.
void showReportsAgainLater(const ModelContext &m);
} // namespace ModelReport
