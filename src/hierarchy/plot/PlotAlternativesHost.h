// What the alternatives plot asks of the window it is opened from: the kind
// of plot the window asks for, its data grid (whether it is the view shown,
// its marked rows, the totals' normalisation and tool its menu and toolbar
// have), the list beside the tree, and the window as the dialog's parent
// and the screen the plot is placed on.
#pragma once
#include <QString>

class FlexGrid;
class QWidget;

class PlotAlternativesHost {
public:
    virtual ~PlotAlternativesHost() = default;
    virtual int plotWhat() = 0;                        // 1 priorities, 2 one alternative, 3 benefits against costs
    virtual FlexGrid *flxData() = 0;                   // the data grid, or none before its view is made
    virtual bool dataGridShown() = 0;                  // the data grid is the view shown
    virtual bool AltIsSelected(qint16 row) = 0;        // the data grid's row is marked
    virtual int normalizeMode() = 0;                   // the totals column's normalisation, 0 for none
    virtual int toolState(const QString &key) = 0;     // 0 for a tool the toolbar does not hold
    virtual FlexGrid *flxAlts() = 0;                   // the list beside the tree, or none
    virtual QWidget *widget() = 0;                     // the dialog's parent, whose screen the plot goes on
};
