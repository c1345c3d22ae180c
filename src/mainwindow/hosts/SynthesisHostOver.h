// The synthesis commands' host over a main window. (The synthesis window's
// own host, synthesisWindowHost, is declared in synthesis/SynthesisWindowHost.h
// and defined beside this one.)
#pragma once
#include <memory>

class SynthesisHost;
class frmMain;

std::unique_ptr<SynthesisHost> synthesisHostOver(frmMain &window);
