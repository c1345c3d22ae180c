// The factory of the host over a main window, installed by the window.
#include "output/print/PrintWindowHost.h"

namespace {
PrintWindowHostFactory gPrintWindowHostFactory = nullptr;
}   // namespace

void installPrintWindowHostFactory(PrintWindowHostFactory factory) { gPrintWindowHostFactory = factory; }

std::unique_ptr<PrintWindowHost> printWindowHost(frmMain &window) { return gPrintWindowHostFactory(window); }
