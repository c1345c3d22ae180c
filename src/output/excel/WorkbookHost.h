// Where a spreadsheet export keeps the workbook it is building: the main
// window's mExcelApp, which the frame of a selection reads (see
// ExcelExports::BuildingWorkbook). Named after the window member it reaches.
#pragma once
#include <memory>

class frmMain;
namespace Office { struct Workbook; }

class WorkbookHost {
public:
    virtual ~WorkbookHost() = default;
    virtual Office::Workbook *mExcelApp() const = 0;   // the workbook a spreadsheet export is building, or none
    virtual void setExcelApp(Office::Workbook *book) = 0;   // set and put back by the export that builds it
};

// The host over a main window, made by the factory the main window installs
// when it is built (mainwindow/areas/frmMain_output.cpp): the area names no code of the window.
std::unique_ptr<WorkbookHost> workbookHost(frmMain &window);
using WorkbookHostFactory = std::unique_ptr<WorkbookHost> (*)(frmMain &window);
void installWorkbookHostFactory(WorkbookHostFactory factory);
