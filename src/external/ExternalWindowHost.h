// What the server dialogs, the mapping dialog, the import of linked data and
// the mapping commands ask of their main window: leaving the open model (save
// or revert, close) and loading the server model that takes its place, the
// window that parents the server dialogs and its cover, the data grid's steps
// an import of linked columns runs, and the grid, tools and state the mapping
// commands (MappingCommands.h) work on. Reached through over(), defined over
// the window (mainwindow/areas/frmMain_mapping.cpp); each method forwards to
// the window's member of the same name.
#pragma once
#include <QString>
#include <QVariant>
#include <memory>

class DataGridView;
class FlexGrid;
class MappingState;
class QWidget;
class ToolbarControl;
class frmMain;

class ExternalWindowHost {
public:
    virtual ~ExternalWindowHost() = default;
    static std::unique_ptr<ExternalWindowHost> over(frmMain &w);

    // ---- the open model ----
    virtual int fcnSaveAndContinueOrRevert(bool noPrompt) = 0;
    virtual void subRevertToLastSave() = 0;
    virtual void mnuFileClose_Click() = 0;
    virtual bool FileExists(const QVariant &name) = 0;
    virtual QWidget *window() = 0;   // the parent of the server dialogs and their messages
    virtual void subFileLoad() = 0;   // loads the model the connection members name, as the open command does
    virtual void pCoverOn(bool on) = 0;   // the "Please wait..." cover over the window while a server model is built

    // ---- the data grid and its links ----
    virtual void setIEDGScroll(bool value) = 0;   // sets mIEDGScroll: the data grid's next scroll is the program's own: its handler does nothing
    virtual void subDataToValuesViaFormulas(const QString &WRT) = 0;   // empty WRT: every objective with data
    virtual void subFlxDataToValuesViaFormulas(int row, int col) = 0;
    virtual void subPlaceMapIndicators() = 0;   // the link marks over the data grid
    virtual void cmbPerson_Click() = 0;   // switches to the participant chosen in the combo

    // ---- what the mapping commands work on ----
    virtual FlexGrid *flxData() = 0;   // the data grid, or none before its view is made
    virtual DataGridView &view() = 0;   // the data page's view, made when there is none
    virtual bool mEnteringDataGrid() const = 0;   // the data page is being entered
    virtual ToolbarControl *tlbMain() = 0;   // every menu and toolbar tool, by key
    virtual int toolState(const QString &key) = 0;
    virtual void setToolState(const QString &key, int state) = 0;
    virtual void setToolEnabled(const QString &key, bool on) = 0;
    virtual void setToolVisible(const QString &key, bool on) = 0;
    virtual MappingState *findMappingState() = 0;   // the window's mapping state when it has one yet, else none
    virtual MappingState &mappingState() = 0;   // the window's mapping state, made on first use
    virtual void runCreateMapping() = 0;   // the create-mapping dialog over the data grid's columns, run
};
