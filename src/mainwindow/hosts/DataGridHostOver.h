// The data grid's host over a main window: what the grid's commands ask of
// the window goes to the window member of its name.
#pragma once
#include <memory>

class DataGridHost;
class frmMain;

std::unique_ptr<DataGridHost> dataGridHost(frmMain &window);
