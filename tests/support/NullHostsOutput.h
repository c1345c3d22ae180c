// The output's hosts when there is no window, beside NullHostsAreas.h's
// print host: the reports dialog's host holds a print window of its own that
// prints the model it was made for, as a main window holds one; every other
// part answers as that print host does (a part a model alone does not have
// throws QvTest::MissingHostPart naming it).
//
//   QPointer<frmReports> d = QvTest::reportsDialog(model);
//   d->cmdViewNotes->click();
#pragma once
#include <memory>

class ModelContext;
class PrintWindowHost;
class QWidget;
class frmReports;

namespace QvTest {

// The reports dialog's host over the model m alone.
std::unique_ptr<PrintWindowHost> nullReportsHost(ModelContext &m);

// A reports dialog of the model m over that host, loaded, owned by parent.
frmReports *reportsDialog(ModelContext &m, QWidget *parent = nullptr);

} // namespace QvTest
