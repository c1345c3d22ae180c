// The structuring panes' host over a main window: the window makes its panes
// over its model with it (mainwindow/frmMain_controls.cpp).
#pragma once
#include <memory>

class StructuringHost;
class frmMain;

std::unique_ptr<StructuringHost> structuringHostOver(frmMain &window);
