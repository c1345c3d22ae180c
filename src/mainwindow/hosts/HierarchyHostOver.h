// The hierarchy's host over a main window: what the hierarchy's commands ask
// of the window goes to the window member of its name.
#pragma once
#include <memory>

class HierarchyHost;
class frmMain;

std::unique_ptr<HierarchyHost> hierarchyHost(frmMain &window);
