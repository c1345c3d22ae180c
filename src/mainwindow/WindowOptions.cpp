// The options of one main window: between the window (its model context and
// the controls that hold some of them: the fonts of the tree and the lists,
// the toolbar's switches, the panes, the recent files) and the settings.
#include "mainwindow/WindowOptions.h"

#include "common/ProcessState.h"
#include "common/Registry.h"
#include "shell/WindowParts.h"
#include "common/StartupSettings.h"
#include "model/ModelContext.h"
#include "platform/grid/FlexGrid.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "hierarchy/TreeViews.h"

namespace Options {

namespace {
// Takes the value already turned into text, so number and switch formats are chosen by the caller.
// Section and key are read as Latin-1. Nothing is returned, so a caller can't learn here whether
// the write succeeded.
void putSetting(const char *section, const char *key, const QString &text) {
    Registry::subSaveSetting(QString::fromLatin1(section), QString::fromLatin1(key), text);
}
} // namespace

// Only the second step touches this window: its stored options are copied into its model, while
// the process-wide ones are read without reference to any window.
void subReadProgramOptions(frmMain &main) {
    subReadProcessOptions();
    subSetWindowOptions(*modelOf(&main), fcnReadWindowOptions());
}

// Starts from the stored options and overwrites what the window knows better, so a field that
// isn't assigned below keeps its stored value.
WindowOptions fcnWindowOptionsOf(ModelContext &model, const FlexGrid *alts) {
    // What the window holds in its controls rather than in members: the fonts
    // of the tree and of the priorities list; the stored values where there is
    // no such control.
    WindowOptions w = fcnReadWindowOptions();
    // A model without a tree keeps the stored font name and size. The size is read in points; Qt
    // gives -1 for a font whose size was set in pixels.
    if (TreeViews::mtv(model)) {
        w.TreeViewFontName = TreeViews::mtv(model)->font().family();
        w.TreeViewFontSize = static_cast<float>(TreeViews::mtv(model)->font().pointSizeF());
    }
    // The top left cell speaks for the whole list, so the list needs at least one row and one
    // column before it can be asked.
    if (alts && alts->Rows() > 0 && alts->Cols() > 0)
        w.AltsGridFontName = alts->Cell(flexcpFontName, 0, 0).toString();
    w.ShowAltsOrChildren = model.mShowAlternativesOrChildren;
    w.LinkAltsInDataGrid = model.mbLinkAltsInDataGrid;
    w.ShowNoneAidOrIndex = model.mShowNoneAidOrIndex;
    w.JudgmentOrder = model.mOptJdgOrder;
    w.HideIdealAlternative = model.mHideIdealAlternative;
    w.PerformAutoSave = model.mOptAutoSave;
    w.AutoSaveFileSaveEvery = model.mOptAutoSaveEvery;
    // This is the count that fcnDecimalsCount made when the option was set, so it can differ from
    // the value that subSetWindowOptions was given.
    w.NumberOfDecimalsInDG = model.mNumOfDecimalsInDG;
    w.NumberOfDecimalsInMV = model.mNumOfDecimalsInMV;
    w.AutoScroll = model.mClusterviewAutoScroll;
    w.DataGridFontName = model.mDataGridFontName;
    w.SendEMail = model.mSendEMail;
    w.DataMoveNextDirection = model.mDataMoveNextDirection;
    // The list's font size comes from the model, although its font name above comes from the
    // control.
    w.AltsGridFontSize = model.mAltsGridFontSize;
    w.PromptToShowSensGraphs = model.mPromptToShowSensitivity;
    return w;
}

// The reverse of fcnWindowOptionsOf, except for the tree's font and the list's font name: those
// three fields are not applied here. A new option held in the model needs a line in both
// functions, or it is lost in one direction.
void subSetWindowOptions(ModelContext &model, const WindowOptions &w) {
    model.mShowAlternativesOrChildren = w.ShowAltsOrChildren;
    model.mbLinkAltsInDataGrid = w.LinkAltsInDataGrid;
    model.mShowNoneAidOrIndex = static_cast<qint16>(w.ShowNoneAidOrIndex);
    model.mOptJdgOrder = w.JudgmentOrder;
    model.mHideIdealAlternative = w.HideIdealAlternative;
    model.mOptAutoSave = w.PerformAutoSave;
    // In minutes: tmrAutoSave_Timer multiplies by 60000, so 5 makes it wait 300000 ms. At 0 or
    // below that timer saves nothing.
    model.mOptAutoSaveEvery = w.AutoSaveFileSaveEvery;
    // The count and the format text below come from the same option and have to change together,
    // or the number of decimals and the way they are shown would disagree. The model view's pair
    // follows the same rule.
    model.mNumOfDecimalsInDG = static_cast<qint16>(fcnDecimalsCount(w.NumberOfDecimalsInDG));
    model.mFmtStr = fcnDecimalsFormat(w.NumberOfDecimalsInDG);
    model.mNumOfDecimalsInMV = static_cast<qint16>(fcnDecimalsCount(w.NumberOfDecimalsInMV));
    model.mFmtStrMV = fcnDecimalsFormat(w.NumberOfDecimalsInMV);
    model.mClusterviewAutoScroll = w.AutoScroll;
    model.mDataGridFontName = w.DataGridFontName;
    model.mSendEMail = w.SendEMail;
    model.mDataMoveNextDirection = static_cast<qint16>(w.DataMoveNextDirection);
    model.mAltsGridFontSize = w.AltsGridFontSize;
    model.mPromptToShowSensitivity = w.PromptToShowSensGraphs;
}

// Like subWriteProgramOptions a list of puts, but of other keys from another
// source: the window's live state at exit, some in their own text ("1"/"0"
// where the options write a switch), so the two lists stay apart.
bool subWriteExitSettings(frmMain &m) {
    ModelContext &model = *modelOf(&m);
    const char *const window = "MainWindow";
    const QWidget *widget = widgetOf(&m);
    const Qt::WindowStates st = widget->windowState();
    // Minimized is tested first, so a maximized window that has been minimized is stored as 1, not
    // 2. Full screen counts as maximized and gives 2; a window with none of these states gives 0.
    const int state = (st & Qt::WindowMinimized) ? 1 : (st & (Qt::WindowMaximized | Qt::WindowFullScreen)) ? 2 : 0;
    putSetting(window, "WindowState", QString::number(state));
    // A minimized or maximized window leaves the stored placement untouched, so the last normal
    // one stays available.
    if (state == 0) {
        // The frame's corner and the inside's size, as the start places it.
        const QRect g(widget->pos(), widget->size());
        // Stored in twips rounded to whole numbers. Top and height use the vertical conversion,
        // left and width the horizontal one.
        putSetting(window, "WindowTop", QString::number(qRound(Twips::fromPixelsY(g.y()))));
        putSetting(window, "WindowLeft", QString::number(qRound(Twips::fromPixelsX(g.x()))));
        putSetting(window, "WindowWidth", QString::number(qRound(Twips::fromPixelsX(g.width()))));
        putSetting(window, "WindowHeight", QString::number(qRound(Twips::fromPixelsY(g.height()))));
    }

    // Leaving here also skips the pane widths and the recent files, which the window writes itself
    // further down.
    if (!TreeViews::mtv(model)) return false;
    const QFont treeFont = TreeViews::mtv(model)->font();
    putSetting(SectionFonts, "TreeViewFontName", treeFont.family());
    putSetting(SectionFonts, "TreeViewFontSize", QString::number(treeFont.pointSizeF()));
    // Written with up to six significant digits, which hides the float's rounding: 8.1 is stored
    // as "8.1", not 8.10000038.
    putSetting(SectionFonts, "AltsGridFontSize", QString::number(double(model.mAltsGridFontSize)));
    if (const FlexGrid *alts = WindowParts::flxAlts(m); alts && alts->Rows() > 0 && alts->Cols() > 0)
        putSetting(SectionFonts, "AltsGridFontName", alts->Cell(flexcpFontName, 0, 0).toString());

    // These values belong to the process, not to this window. The keys don't name a window either,
    // so when several windows close, the last one to write decides what is kept.
    const StartupSettings::ProcessValues &pv = StartupSettings::values();
    auto oneOrZero = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    putSetting(SectionOption, "ViewLocalGlobal", QString::number(model.mViewLocalGlobal));
    // Without the toolbar or this tool there is no state to ask for, and the stored value stays as
    // it was.
    if (ToolbarControl *bar = WindowParts::tlbMain(m); bar && bar->ToolExists(QStringLiteral("ID_chkAutoRedraw")))
        putSetting(SectionOption, "AutoRedraw", QString::number(bar->Tools(QStringLiteral("ID_chkAutoRedraw")).State()));
    putSetting(SectionOption, "AutoKeypad", oneOrZero(pv.gAutoKeypad));
    putSetting(SectionOption, "LinkAltsInDataGrid", oneOrZero(model.mbLinkAltsInDataGrid));
    putSetting(SectionOption, "KeypadsOffWhenMove", oneOrZero(pv.gKeypadsOffWhenMove));
    putSetting(SectionOption, "KeypadComPort", QString::number(pv.gKeypadComPort));
    putSetting(SectionOption, "KeypadMaxNum", QString::number(pv.gKeypadMaxNum));
    putSetting(SectionOption, "KeypadTechnographer", QString::number(pv.gKeypadTechnographer));
    putSetting(SectionOption, "Anonymous", oneOrZero(model.mAnon));
    putSetting(SectionOption, "ShowTotals", fcnSwitchText(model.mShowTotals));
    putSetting(SectionOption, "ShowCosts", fcnSwitchText(model.mShowCosts));
    putSetting(SectionOption, "ShowTreeview", fcnSwitchText(model.mShowTreeview));
    putSetting(SectionOption, "ShowUDcolumns", fcnSwitchText(model.mShowUDcolumns));
    putSetting(SectionOption, "ShowMapKey", fcnSwitchText(model.mShowMapKey));
    putSetting(SectionOption, "DataGridColWidth", QString::number(model.mDataGridColWidth));
    putSetting(SectionOption, "DataZeroColWidth", QString::number(model.mDataZeroColWidth));
    putSetting(SectionOption, "DataAlternativesColWidth", QString::number(model.mDataAltsColWidth));
    Window::subSavePaneWidths(m);

    putSetting("Recent", "RemoteLocation", model.mLocation);
    putSetting("Recent", "SQLserver", model.mSQLSERVER);
    putSetting("Recent", "ModelName", model.mModelName);
    putSetting("Recent", "DataBaseUserID", model.mDbUserID);
    Window::SaveRecentFiles(m);

    putSetting(SectionFonts, "DataGridFontSize", QString::number(double(model.mDataGridFontsize)));
    const FlexGrid *priorities = Window::flxPriorities(m);
    // A priorities pane that was never built has no grid, so the size held by the model is written
    // instead.
    putSetting(SectionFonts, "PrioritiesGridFonSize",
        QString::number(priorities ? priorities->FontSize() : double(model.mPrioritiesGridFontSize)));
    putSetting(SectionOption, "PromptToShowSensGraphs", fcnSwitchText(model.mPromptToShowSensitivity));
    // True means that the whole list was gone through, not that each write reached the settings.
    return true;
}

// The test for null comes first because the model is dereferenced straight after it.
bool fcnSendEMailOf(frmMain *main) { return main && modelOf(main)->mSendEMail; }

} // namespace Options
