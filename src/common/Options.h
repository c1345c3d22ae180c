// The program options: where each is kept, its settings key, the text it is
// written as and the default that start-up reads. Process-wide options live in
// ProcessState ("program options"); the options of one main window live in
// frmMain ("options dialog state") and, while no main window exists, in a
// WindowOptions value read from and written to the settings. What takes a main
// window is the main window's (mainwindow/WindowOptions.h).
#pragma once
#include <QString>

namespace Options {

// Sections of the settings store.
inline const char *const SectionOption = "Option";
inline const char *const SectionFonts = "Fonts";
inline const char *const SectionMaintenance = "Maintenance";

// Ranges the options dialog and start-up keep to.
constexpr int MaxPathChars = 999;            // three digits
constexpr int MaxUpdatesInterval = 999;      // three digits
// The autosave test counts elapsed milliseconds in 32 bits.
constexpr int MaxAutoSaveMinutes = 35791;
constexpr int MaxMoveNextDelay = 2147483647; // milliseconds, 32 bits
constexpr int MinFontSize = 8, MaxFontSize = 24, DefaultFontSize = 12;

// Switches are stored as "-1" or "0"; a text is on when the number at its start is not 0.
QString fcnSwitchText(bool on);
bool fcnSwitchValue(const QString &text);
// The whole number at the start of a text (blanks and a sign allowed); fallback when there is none
// or it lies outside [minValue, maxValue].
int fcnWholeNumber(const QString &text, int fallback, int minValue, int maxValue);

// Decimals of priorities: a count below 1 is taken as 3. The number format is
// "##." followed by n - 1 characters "#" and a final "0" (3 gives "##.##0").
int fcnDecimalsCount(int n);
QString fcnDecimalsFormat(int n);

// A stored font size outside 8 to 24 is taken as 12.
float fcnFontSize(const QString &text);

// The options of one main window that the options dialog edits.
struct WindowOptions {
    int ShowAltsOrChildren = 1;          // "ShowAltsOrChildren": 1 alternatives, 2 children
    bool LinkAltsInDataGrid = true;      // "LinkAltsInDataGrid"
    int ShowNoneAidOrIndex = 0;          // "ShowNoneAidOrIndex": 0 none, 1 IDs, 2 index
    int JudgmentOrder = 0;               // "JudgmentOrder": 0 next, 1 randomize, 2 diagonal
    bool HideIdealAlternative = false;   // "HideIdealAlternative"
    bool PerformAutoSave = false;        // "PerformAutoSave"
    int AutoSaveFileSaveEvery = 10;      // "AutoSaveFileSaveEvery", whole minutes
    int NumberOfDecimalsInDG = 3;        // "NumberOfDecimalsInDG"
    int NumberOfDecimalsInMV = 3;        // "NumberOfDecimalsInMV"
    bool AutoScroll = false;             // "AutoScroll"
    QString DataGridFontName;            // "Fonts" "DataGridFontName"; empty: the grid's own font
    bool SendEMail = false;              // "SendEMail"
    int DataMoveNextDirection = 0;       // "DataMoveNextDirection" (read only here)
    // Kept by the main window's exit.
    QString TreeViewFontName = QStringLiteral("Tahoma");   // "Fonts" "TreeViewFontName"
    float TreeViewFontSize = DefaultFontSize;               // "Fonts" "TreeViewFontSize"
    QString AltsGridFontName;                               // "Fonts" "AltsGridFontName"
    float AltsGridFontSize = DefaultFontSize;               // "Fonts" "AltsGridFontSize"
    bool PromptToShowSensGraphs = true;                     // "PromptToShowSensGraphs"
};

// Start-up: the process-wide options from the settings, and those that have no
// key back to their starting values. gMoveNextPending follows gAutoAdvance.
void subReadProcessOptions();
// The window options from the settings, each with its default.
WindowOptions fcnReadWindowOptions();
// Writes the options of the options dialog, in the dialog's order: "Option"
// "ShowAltsOrChildren" ... "AutoScroll", "Fonts" "DataGridFontName",
// "Maintenance" "UpdatesInterval", "Option" "SendEMail".
void subWriteProgramOptions(const WindowOptions &w);
// Writes the options that the main window's exit keeps (fonts of the tree and
// the priorities list, "LinkAltsInDataGrid" as "1"/"0", "PromptToShowSensGraphs").
void subWriteExitOptions(const WindowOptions &w);

} // namespace Options
