// The options of one main window between the window and the settings
// (common/Options.h has the options themselves, their keys and defaults).
#pragma once
#include "common/Options.h"

class FlexGrid;
class ModelContext;
class frmMain;

namespace Options {

// Start-up of a main window: the process-wide options and the window's own.
void subReadProgramOptions(frmMain &main);

// Between a model and a WindowOptions value. The fonts of the tree and the
// alternatives list beside it (alts, null for none) are read from those
// controls (the stored values where there are none); setting leaves the
// controls as they are.
WindowOptions fcnWindowOptionsOf(ModelContext &model, const FlexGrid *alts);
void subSetWindowOptions(ModelContext &model, const WindowOptions &w);
// Whether logged errors are offered for mailing (false without a window).
bool fcnSendEMailOf(frmMain *main);

// Writes what a main window keeps when it closes, in this order: "MainWindow"
// (the state; the placement only for a normal window), "Fonts" of the tree
// and the alternatives list, "Option" (views, keypads, data grid columns,
// pane widths), "Recent" (the last model and the recent models), the fonts of
// the data and priorities grids and "PromptToShowSensGraphs". False, with
// everything after the window state left unwritten, when the window has no
// tree whose font could be read.
bool subWriteExitSettings(frmMain &main);

// What the exit settings ask of the window beyond shell/WindowParts.h,
// each named after the window member it reaches; defined over frmMain in
// frmMain_ownparts.cpp.
namespace Window {
void subSavePaneWidths(frmMain &main);
void SaveRecentFiles(frmMain &main);
FlexGrid *flxPriorities(frmMain &main);   // null until the priorities pane is built
} // namespace Window

} // namespace Options
