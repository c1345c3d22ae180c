// The data grid's window fixture (DataGridWindow.h) by the names the tests
// of other folders know it by; the data grid's own tests on a model take
// DataGridModel.h.
#pragma once
#include "DataGridWindow.h"

using Grid = WindowGrid;
using FileGrid = WindowFileGrid;
