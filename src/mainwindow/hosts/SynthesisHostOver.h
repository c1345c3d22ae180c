// The synthesis commands' host and the synthesis window's host over a main
// window; the window installs the second as the factory behind
// synthesisWindowHost (synthesis/SynthesisWindowHost.h).
#pragma once
#include <memory>

class SynthesisHost;
class SynthesisWindowHost;
class frmMain;

std::unique_ptr<SynthesisHost> synthesisHostOver(frmMain &window);
std::unique_ptr<SynthesisWindowHost> synthesisWindowHostOver(frmMain &window);
