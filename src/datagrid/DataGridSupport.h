// What the data grid's members share: the view's state, the colours of the
// grid, the formula type of a column and the number texts of its cells.
#pragma once
#include "datagrid/DataGridView.h"

#include <QColor>
#include <QString>

class FlexGrid;
class DataGridCommands;
class frmMain;
class ModelContext;
struct AltData;
struct AltValue;
namespace DataGrid {
class CellRecords;
}

namespace DataGridSupport {

// The view's state (made with the view when it is missing).
DataGridView &view(DataGridCommands &c);

// Colours of the grid.
QColor lightYellow();          // bars of the ideal alternative and of pairwise values
QColor skyBlue2();             // a selected alternative's name cell
QColor veryLightGreen();       // alternatives' cells of user-defined columns
QColor activeBorder();         // every other value bar
QColor buttonShadow();         // headings of objectives without a global priority
QColor modeBlue();             // the synthesis mode's name
QColor pairwiseTeal();         // a pairwise column's formula word
QColor mustRed();              // data breaking a limit, infeasible names

// The formula type of a covering objective as a number; 8 ("NONE") when it
// has no formula or its type is not a number.
int formulaType(const ModelContext &m, const QString &WRT);
// The word of a formula type code, empty for codes without one.
QString formulaTypeName(DataGridCommands &c, int code);
// A number as the grid shows values and totals (mFmtStr).
QString fmt(const ModelContext &m, double value);
// The text of the costs column for a stored cost: a whole number without a
// decimal separator, else to the nearest hundredth; empty when it is no number.
QString costText(const QString &data);
// The number of covering-objective columns the grid has now.
int coveringCols(DataGridCommands &c);
// A column as wide as its widest cell, whatever the grid sizes by otherwise.
void fitColumn(FlexGrid &g, int col);

// The value, marked changed.
void writeValue(ModelContext &m, const QString &AID, const QString &WRT, double value);

// Names for messages: the alternative of a grid row (its name, else its
// key) and a covering objective's caption without its priorities.
QString rowAlternativeName(DataGridCommands &c, int row);
QString objectiveCaption(ModelContext &m, const QString &WRT);

// After the data of the alternatives shown were replaced (a paste), writes
// each data cell's text, bar and the totals again where the grid shows them,
// leaving the rest of the grid as it is; the grid ends as a fill would leave
// it. False, with nothing written, when the grid does not show the data of
// the same alternatives in the same rows and columns (or shows a column the
// fill lays out from its values): the caller fills the grid then. `placed`:
// the cells' records as the caller placed them (a paste), taken when they
// are for the alternatives and columns shown; else they are found anew.
bool refreshDataCellsInPlace(DataGridCommands &c, DataGrid::CellRecords *placed = nullptr);

// Empties the undo list of typed changes: its entries name grid rows, which a
// delete, sort or row move gives to other alternatives.
void forgetDataUndo(DataGridCommands &c);

// The same on a main window, for callers that hold the window without its
// header (mainwindow/areas/frmMain_datagrid.cpp).
DataGridView &view(frmMain &m);
QString fmt(const frmMain &m, double value);

} // namespace DataGridSupport
