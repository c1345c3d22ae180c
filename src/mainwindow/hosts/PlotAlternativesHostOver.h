// The alternatives plot's host over a main window: its kind, data grid,
// tools and list beside the tree are the window's.
#pragma once
#include <memory>

class PlotAlternativesHost;
class frmMain;

std::shared_ptr<PlotAlternativesHost> plotAlternativesHostOver(frmMain &window);
