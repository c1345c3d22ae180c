// What the allocation asks of the main window it was opened from: the
// window's model and widget through the pointer the engine and the windows
// hold (each null for no window), a guarded pointer made from it, the data
// grid's rows and totals the arrays are filled from and written back to, the
// main toolbar's tools, and the commands of the window's Help menu. One host
// serves every main window (each method names the window it asks); the main
// window installs it when the program starts
// (mainwindow/hosts/AllocationHostOver.cpp). Each method is named after the
// window member or function it reaches, so a grep for it finds its callers.
#pragma once
#include <QPointer>
#include <QString>

class DataGridView;
class FlexGrid;
class ModelContext;
class QWidget;
class ToolbarControl;
class frmMain;

class AllocationHost {
public:
    virtual ~AllocationHost() = default;

    // ---- the window held by pointer ----
    virtual ModelContext *modelOf(frmMain *window) = 0;
    virtual ModelContext *modelOf(const QPointer<frmMain> &window) = 0;
    virtual QWidget *widgetOf(frmMain *window) = 0;
    virtual QWidget *widgetOf(const QPointer<frmMain> &window) = 0;
    virtual frmMain *windowOf(const QPointer<frmMain> &window) = 0;
    virtual QPointer<frmMain> guardedWindow(frmMain *window) = 0;

    // ---- the data grid ----
    virtual FlexGrid *flxData(frmMain &w) = 0;   // headings in rows 0 and 1, one row per alternative
    virtual DataGridView *dataGridView(frmMain &w) = 0;   // made into the data page on first use
    virtual bool AltIsSelected(frmMain &w, qint16 row) = 0;   // the row's check box is set
    virtual void calcTotals(frmMain &w, int row) = 0;   // 0 every row, k alternative k
    virtual void SetSelectedAlternativesCollection(frmMain &w) = 0;   // mcAltsSelected from the marked rows
    virtual void subSwitchInAltDataGrid(frmMain &w) = 0;   // fills the data grid and sets its tools

    // ---- the main toolbar ----
    virtual ToolbarControl *tlbMain(frmMain &w) = 0;   // null before the controls exist
    virtual int toolState(frmMain &w, const QString &key) = 0;   // an absent tool reads 0
    virtual void setToolState(frmMain &w, const QString &key, int state) = 0;

    // ---- the Help menu ----
    virtual void subShowHelpContext(int context) = 0;
    virtual void subShowHelpQuickStartGuide() = 0;
    virtual void subShowHelpTutorials() = 0;
    virtual void subLaunchWebPage(QWidget *owner, const QString &keyword, const QString &address) = 0;
    virtual void subShowAbout() = 0;
};

namespace Allocation {

// The host the main window installed; installing again replaces it.
AllocationHost &host();
void installHost(AllocationHost &host);

} // namespace Allocation
