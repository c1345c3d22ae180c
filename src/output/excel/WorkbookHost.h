// What the spreadsheet exports reach of the main window: the workbook an
// export is building (the window's mExcelApp, which the frame of a selection
// reads: see ExcelExports::BuildingWorkbook), the data grid's marked
// alternatives and its normalisation tools, the wait cover, and the window
// the questions and the progress stand over. Each method is named after the
// window member it reaches.
#pragma once
#include <QString>
#include <QtGlobal>
#include <memory>

class DataGridView;
class QWidget;
class frmMain;
namespace Office { struct Workbook; }

class WorkbookHost {
public:
    virtual ~WorkbookHost() = default;
    virtual Office::Workbook *mExcelApp() const = 0;   // the workbook a spreadsheet export is building, or none
    virtual void setExcelApp(Office::Workbook *book) = 0;   // set and put back by the export that builds it
    virtual QWidget *frmMainWidget() = 0;   // the owner of the questions and the progress, or none
    virtual void pCoverOn(bool turnOn, bool hideText = false, const QString &text = QString()) = 0;   // the wait cover
    virtual DataGridView *dataGridView() = 0;   // the data grid, or none
    virtual bool AltIsSelected(qint16 row) = 0;   // the data grid's row is marked
    virtual void SetSelectedAlternativesCollection() = 0;   // mcAltsSelected from the marked rows
    virtual int toolState(const QString &key) = 0;   // a tool's state, 1 when pressed
};

// The host over a main window, made by the factory the main window installs
// when it is built (mainwindow/areas/frmMain_output.cpp): the area names no code of the window.
std::unique_ptr<WorkbookHost> workbookHost(frmMain &window);
using WorkbookHostFactory = std::unique_ptr<WorkbookHost> (*)(frmMain &window);
void installWorkbookHostFactory(WorkbookHostFactory factory);
