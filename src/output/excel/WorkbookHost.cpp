// The factory of the host over a main window, installed by the window.
#include "output/excel/WorkbookHost.h"

namespace {
WorkbookHostFactory gWorkbookHostFactory = nullptr;
}   // namespace

void installWorkbookHostFactory(WorkbookHostFactory factory) { gWorkbookHostFactory = factory; }

std::unique_ptr<WorkbookHost> workbookHost(frmMain &window) { return gWorkbookHostFactory(window); }
