// The resource allocation's host over a main window: what the allocation
// asks of the window goes to the window's data grid, toolbar and tools.
#pragma once
#include <memory>

class AllocationHost;
class frmMain;

std::shared_ptr<AllocationHost> allocationHostOver(frmMain &window);
