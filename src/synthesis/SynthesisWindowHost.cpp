// The factory of the host over a main window, installed by the window.
#include "synthesis/SynthesisWindowHost.h"

namespace {
SynthesisWindowHostFactory gSynthesisWindowHostFactory = nullptr;
}   // namespace

void installSynthesisWindowHostFactory(SynthesisWindowHostFactory factory) { gSynthesisWindowHostFactory = factory; }

std::unique_ptr<SynthesisWindowHost> synthesisWindowHost(frmMain &window) { return gSynthesisWindowHostFactory(window); }
