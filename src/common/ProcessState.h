// The few process-wide values shared by every session of the component, in one
// place. Everything else lives in a session's main window.
#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class frmMain;
class FlexGrid;
class ModelContext;
class QWidget;

struct ProcessState {
    // ---- current main window -------------------------------------------------
    // Set when a main window loads, is activated or gets the focus, and when the
    // host makes a session active. Becomes null by itself when that window ends.
    QPointer<frmMain> gfrmMain;

    // ---- settings store ---------------------------------------------------------
    QString gRegBaseKey = QStringLiteral("Software\\Quorvane\\QV version 8");
    bool gRegMachineWide = false;   // true only around one store call: use the machine root
    bool gRegWriteAccess = false;   // the user may write machine-wide values

    // ---- session layer -------------------------------------------------------------
    bool gInvisible = false;        // no splash while a session is invisible

    // ---- program options -------------------------------------------------------------
    // Shared by every session; read from the settings at start-up, edited by the
    // options dialog, which writes them back when it closes.
    bool gShowFullPath = true;                // headings show the objective's path from the goal
    qint16 gPathChars = 30;                   // characters kept of each path level; -1 keeps all
    qint16 gPathCharsForPanes = 30;           // the same for the affinity and pros/cons panes
    bool gShowGlobalAltIDs = false;           // the data grid's first column shows the IDs
    bool gShowPrioritiesAndHistogram = true;  // model view's upper right pane shows priorities and bars
    bool gShowPriorityBars = true;            // pairwise grid shows priority bars
    bool gAutoAdvance = false;                // move on after a judgment or a data entry
    bool gMoveNextPending = false;            // a move to the next cell is due
    int gMoveNextDelay = 5;                   // milliseconds before that move
    bool gDeferCalculations = false;          // calculation after each change is put off
    bool gRecalculateBeforeSave = true;       // pending calculations are done before a save
    bool gSaveBackupCopies = false;           // a permanent backup is written beside the model on save
    bool gEnableStructuring = true;           // affinity and pros/cons panes available
    qint16 gUpdatesInterval = 16;             // days between update checks; 0 or less: no check

    // ---- judgment grids -------------------------------------------------------------------
    // Set while the program itself moves the current cell of a judgment grid
    // (a main window's or a group window's) or rewrites its cells: the
    // current-cell handler does nothing and the scale synchronisation adds no
    // undo record.
    bool gSuppressEnterCell = false;
    // ---- model save ---------------------------------------------------------------------
    bool gMakingRevertBackup = false;         // a revert copy is being taken: its save does not recalculate
    bool gConvertingOlderModel = false;       // an older model is being converted: its hierarchy rows stay

    // ---- printing ---------------------------------------------------------------------------
    // One state for every print job of the process. Whether the model report
    // is printing is the engine's Engine::calcState().gPrintingModelReport.
    int gGridColumn = 0;                      // the values grid's column to print, set by a click on it
    int gPrintCaller = 0;                     // who started the job: 1 main window, 2 synthesis, 3 participants,
                                              // 4 reports, 5 the print window's own tools, 6 group pairwise,
                                              // 7 facilitator, 8 questionnaire
    bool gPrintingOn = false;                 // a job is being built: other windows' handlers stay idle
    bool gPrintAborted = false;               // the job was given up; the command that started it clears it
    int gPrintOrientation = 0;                // orientation of the last set-up: 0 portrait, 1 landscape
    QPointer<FlexGrid> gGridToPrint;          // the grid the next grid printout takes; emptied after every job
    QStringList gPrintNIDs{QString()};        // element IDs handed between print routines, from index 0
    float gPrintScale = 0;                    // page twips per window twip of a window drawing onto the page
    qint32 gPrintTop = 0;                     // page y in twips where that drawing starts
};

ProcessState &gProcess();

// The current main window's model, or null: for code that reads or changes
// the model and needs nothing of the window, so it need not include the
// window's header.
ModelContext *currentModel();
// The current main window as a plain widget (a dialog's parent), or null.
QWidget *currentWindowWidget();
// How the two above reach the window: installed by the window library as it
// loads (mainwindow/WindowParts.cpp); without windows there is none. What a
// file holding a window by pointer asks of it is in shell/WindowHandle.h.
void setCurrentWindowReaders(ModelContext *(*model)(), QWidget *(*widget)());
// The readers installed now, so that one who installs others for a while
// can put them back.
struct CurrentWindowReaders {
    ModelContext *(*model)() = nullptr;
    QWidget *(*widget)() = nullptr;
};
CurrentWindowReaders currentWindowReaders();

