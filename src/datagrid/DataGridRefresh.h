// The data grid's rule for a change of what it shows, without paying for a
// grid nobody sees: the grid on screen is filled anew, a hidden one is
// marked out of date (mFlxDataUpToDate) and filled when its tab is entered.
// The grid's follower of the model's changes applies it once a command is
// done; refillIfShown applies it at once, for a caller that reads the grid
// before its command ends.
#pragma once

class DataGridCommands;
class ModelContext;
class frmMain;

namespace DataGridRefresh {

// The data grid's tab is the main tab strip's current one.
bool shown(DataGridCommands &c);
// Fills the grid when it is shown; otherwise marks it out of date.
void refillIfShown(DataGridCommands &c);
// The way the grid shows its cells changed (a view option: keys or names,
// the decimals, the form of the priorities), which is no change of the
// model: the grid is filled anew at its next switch-in (its tab entered, or
// the switch-in the caller makes).
void showingChanged(ModelContext &m);
// The same on a main window (mainwindow/areas/frmMain_datagrid.cpp).
bool shown(frmMain &m);
void refillIfShown(frmMain &m);

} // namespace DataGridRefresh
