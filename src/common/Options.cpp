#include "common/Options.h"

#include "common/ProcessState.h"
#include "common/Registry.h"
#include "mainwindow/WindowParts.h"
#include "mainwindow/frmMain_settings.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/twips.h"
#include "platform/tree/TreeControl.h"
#include "platform/grid/FlexGrid.h"

#include <QRegularExpression>
#include <cmath>

namespace Options {

namespace {

// The number at the start of a text, as the settings hold it: blanks, a sign,
// digits and an optional decimal point. Nothing when the text starts otherwise.
bool leadingNumber(const QString &text, double &value) {
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?)\\s*(\\d+(?:\\.\\d*)?|\\.\\d+)"));
    auto m = re.match(text);
    if (!m.hasMatch()) return false;
    bool ok = false;
    value = m.captured(2).toDouble(&ok);
    if (!ok || !std::isfinite(value)) return false;
    if (m.captured(1) == QLatin1String("-")) value = -value;
    return true;
}

QString get(const char *section, const char *key, const QString &def) {
    return Registry::fcnGetSetting(QString::fromLatin1(section), QString::fromLatin1(key), def);
}
void put(const char *section, const char *key, const QString &text) {
    Registry::subSaveSetting(QString::fromLatin1(section), QString::fromLatin1(key), text);
}
bool getSwitch(const char *key, const char *def) { return fcnSwitchValue(get(SectionOption, key, QString::fromLatin1(def))); }
int getWhole(const char *section, const char *key, int def, int minValue, int maxValue) {
    return fcnWholeNumber(get(section, key, QString::number(def)), def, minValue, maxValue);
}

} // namespace

QString fcnSwitchText(bool on) { return on ? QStringLiteral("-1") : QStringLiteral("0"); }

bool fcnSwitchValue(const QString &text) {
    double v = 0;
    return leadingNumber(text, v) && v != 0;
}

int fcnWholeNumber(const QString &text, int fallback, int minValue, int maxValue) {
    double v = 0;
    if (!leadingNumber(text, v)) return fallback;
    v = std::nearbyint(v);   // half to even, as the stored numbers were converted
    if (v < minValue || v > maxValue) return fallback;
    return static_cast<int>(v);
}

int fcnDecimalsCount(int n) { return n < 1 ? 3 : n; }

QString fcnDecimalsFormat(int n) {
    n = fcnDecimalsCount(n);
    return QStringLiteral("##.") + QString(n - 1, QLatin1Char('#')) + QLatin1Char('0');
}

float fcnFontSize(const QString &text) {
    double v = 0;
    if (!leadingNumber(text, v) || v < MinFontSize || v > MaxFontSize) return DefaultFontSize;
    return static_cast<float>(v);
}

void subReadProcessOptions() {
    ProcessState &g = gProcess();
    g.gShowFullPath = getSwitch("FullPath", "-1");
    g.gShowGlobalAltIDs = getSwitch("ShowGlobalAltIDs", "0");
    g.gAutoAdvance = getSwitch("AutoAdvance", "0");
    g.gMoveNextPending = g.gAutoAdvance;
    g.gShowPrioritiesAndHistogram = getSwitch("ShowPrioritiesAndHistogramInUpperRightPane", "-1");
    g.gEnableStructuring = getSwitch("EnableStructuring", "-1");
    g.gPathChars = static_cast<qint16>(getWhole(SectionOption, "PathChars", 30, -1, MaxPathChars));
    g.gPathCharsForPanes = g.gPathChars;
    g.gSaveBackupCopies = getSwitch("SaveBackupCopies", "0");
    g.gUpdatesInterval = static_cast<qint16>(getWhole(SectionMaintenance, "UpdatesInterval", 16, -32768, 32767));
    // No settings key: these start anew with every main window.
    g.gShowPriorityBars = true;
    g.gMoveNextDelay = 5;
    g.gDeferCalculations = false;
    g.gRecalculateBeforeSave = true;
}

WindowOptions fcnReadWindowOptions() {
    WindowOptions w;
    int v = getWhole(SectionOption, "ShowAltsOrChildren", 1, 1, 2);
    w.ShowAltsOrChildren = v;
    w.LinkAltsInDataGrid = getSwitch("LinkAltsInDataGrid", "-1");
    w.ShowNoneAidOrIndex = getWhole(SectionOption, "ShowNoneAidOrIndex", 0, 0, 2);
    w.JudgmentOrder = getWhole(SectionOption, "JudgmentOrder", 0, 0, 2);
    w.HideIdealAlternative = getSwitch("HideIdealAlternative", "0");
    w.PerformAutoSave = getSwitch("PerformAutoSave", "0");
    w.AutoSaveFileSaveEvery = getWhole(SectionOption, "AutoSaveFileSaveEvery", 10, -2147483647, MaxAutoSaveMinutes);
    w.NumberOfDecimalsInDG = fcnDecimalsCount(getWhole(SectionOption, "NumberOfDecimalsInDG", 3, -32768, 32767));
    w.NumberOfDecimalsInMV = fcnDecimalsCount(getWhole(SectionOption, "NumberOfDecimalsInMV", 3, -32768, 32767));
    w.AutoScroll = getSwitch("AutoScroll", "0");
    w.DataGridFontName = get(SectionFonts, "DataGridFontName", QString());
    w.SendEMail = getSwitch("SendEMail", "0");
    w.DataMoveNextDirection = getWhole(SectionOption, "DataMoveNextDirection", 0, -32768, 32767);
    w.TreeViewFontName = get(SectionFonts, "TreeViewFontName", QStringLiteral("Tahoma"));
    w.TreeViewFontSize = fcnFontSize(get(SectionFonts, "TreeViewFontSize", QStringLiteral("12")));
    w.AltsGridFontName = get(SectionFonts, "AltsGridFontName", QString());
    w.AltsGridFontSize = fcnFontSize(get(SectionFonts, "AltsGridFontSize", QStringLiteral("12")));
    w.PromptToShowSensGraphs = getSwitch("PromptToShowSensGraphs", "1");
    return w;
}

void subReadProgramOptions(frmMain &main) {
    subReadProcessOptions();
    subSetWindowOptions(main, fcnReadWindowOptions());
}

WindowOptions fcnWindowOptionsOf(frmMain &m) {
    ModelContext &model = *modelOf(&m);
    // What the window holds in its controls rather than in members: the fonts
    // of the tree and of the priorities list; the stored values where there is
    // no such control.
    WindowOptions w = fcnReadWindowOptions();
    if (model.mtv) {
        w.TreeViewFontName = model.mtv->font().family();
        w.TreeViewFontSize = static_cast<float>(model.mtv->font().pointSizeF());
    }
    if (const FlexGrid *alts = WindowParts::flxAlts(m); alts && alts->Rows() > 0 && alts->Cols() > 0)
        w.AltsGridFontName = alts->Cell(flexcpFontName, 0, 0).toString();
    w.ShowAltsOrChildren = model.mShowAlternativesOrChildren;
    w.LinkAltsInDataGrid = model.mbLinkAltsInDataGrid;
    w.ShowNoneAidOrIndex = model.mShowNoneAidOrIndex;
    w.JudgmentOrder = model.mOptJdgOrder;
    w.HideIdealAlternative = model.mHideIdealAlternative;
    w.PerformAutoSave = model.mOptAutoSave;
    w.AutoSaveFileSaveEvery = model.mOptAutoSaveEvery;
    w.NumberOfDecimalsInDG = model.mNumOfDecimalsInDG;
    w.NumberOfDecimalsInMV = model.mNumOfDecimalsInMV;
    w.AutoScroll = model.mClusterviewAutoScroll;
    w.DataGridFontName = model.mDataGridFontName;
    w.SendEMail = model.mSendEMail;
    w.DataMoveNextDirection = model.mDataMoveNextDirection;
    w.AltsGridFontSize = model.mAltsGridFontSize;
    w.PromptToShowSensGraphs = model.mPromptToShowSensitivity;
    return w;
}

void subSetWindowOptions(frmMain &m, const WindowOptions &w) {
    ModelContext &model = *modelOf(&m);
    model.mShowAlternativesOrChildren = w.ShowAltsOrChildren;
    model.mbLinkAltsInDataGrid = w.LinkAltsInDataGrid;
    model.mShowNoneAidOrIndex = static_cast<qint16>(w.ShowNoneAidOrIndex);
    model.mOptJdgOrder = w.JudgmentOrder;
    model.mHideIdealAlternative = w.HideIdealAlternative;
    model.mOptAutoSave = w.PerformAutoSave;
    model.mOptAutoSaveEvery = w.AutoSaveFileSaveEvery;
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

void subWriteProgramOptions(const WindowOptions &w) {
    const ProcessState &g = gProcess();
    put(SectionOption, "ShowAltsOrChildren", QString::number(w.ShowAltsOrChildren));
    put(SectionOption, "LinkAltsInDataGrid", fcnSwitchText(w.LinkAltsInDataGrid));
    put(SectionOption, "FullPath", fcnSwitchText(g.gShowFullPath));
    put(SectionOption, "ShowGlobalAltIDs", fcnSwitchText(g.gShowGlobalAltIDs));
    put(SectionOption, "ShowNoneAidOrIndex", QString::number(w.ShowNoneAidOrIndex));
    put(SectionOption, "AutoAdvance", fcnSwitchText(g.gAutoAdvance));
    put(SectionOption, "JudgmentOrder", QString::number(w.JudgmentOrder));
    put(SectionOption, "ShowPrioritiesAndHistogramInUpperRightPane", fcnSwitchText(g.gShowPrioritiesAndHistogram));
    put(SectionOption, "EnableStructuring", fcnSwitchText(g.gEnableStructuring));
    put(SectionOption, "PathChars", QString::number(g.gPathChars));
    put(SectionOption, "SaveBackupCopies", fcnSwitchText(g.gSaveBackupCopies));
    put(SectionOption, "HideIdealAlternative", fcnSwitchText(w.HideIdealAlternative));
    put(SectionOption, "PerformAutoSave", fcnSwitchText(w.PerformAutoSave));
    put(SectionOption, "AutoSaveFileSaveEvery", QString::number(w.AutoSaveFileSaveEvery));
    put(SectionOption, "NumberOfDecimalsInDG", QString::number(w.NumberOfDecimalsInDG));
    put(SectionOption, "NumberOfDecimalsInMV", QString::number(w.NumberOfDecimalsInMV));
    put(SectionOption, "AutoScroll", fcnSwitchText(w.AutoScroll));
    put(SectionFonts, "DataGridFontName", w.DataGridFontName);
    put(SectionMaintenance, "UpdatesInterval", QString::number(g.gUpdatesInterval));
    put(SectionOption, "SendEMail", fcnSwitchText(w.SendEMail));
}

void subWriteExitOptions(const WindowOptions &w) {
    put(SectionFonts, "TreeViewFontName", w.TreeViewFontName);
    put(SectionFonts, "TreeViewFontSize", QString::number(double(w.TreeViewFontSize)));
    put(SectionFonts, "AltsGridFontSize", QString::number(double(w.AltsGridFontSize)));
    if (!w.AltsGridFontName.isEmpty()) put(SectionFonts, "AltsGridFontName", w.AltsGridFontName);
    put(SectionOption, "LinkAltsInDataGrid", w.LinkAltsInDataGrid ? QStringLiteral("1") : QStringLiteral("0"));
    put(SectionOption, "PromptToShowSensGraphs", fcnSwitchText(w.PromptToShowSensGraphs));
}

// Like subWriteProgramOptions a list of puts, but of other keys from another
// source: the window's live state at exit, some in their own text ("1"/"0"
// where the options write a switch), so the two lists stay apart.
bool subWriteExitSettings(frmMain &m) {
    ModelContext &model = *modelOf(&m);
    const char *const window = "MainWindow";
    const QWidget *widget = widgetOf(&m);
    const Qt::WindowStates st = widget->windowState();
    const int state = (st & Qt::WindowMinimized) ? 1 : (st & (Qt::WindowMaximized | Qt::WindowFullScreen)) ? 2 : 0;
    put(window, "WindowState", QString::number(state));
    if (state == 0) {
        const QRect g = widget->geometry();
        put(window, "WindowTop", QString::number(qRound(Twips::fromPixelsY(g.y()))));
        put(window, "WindowLeft", QString::number(qRound(Twips::fromPixelsX(g.x()))));
        put(window, "WindowWidth", QString::number(qRound(Twips::fromPixelsX(g.width()))));
        put(window, "WindowHeight", QString::number(qRound(Twips::fromPixelsY(g.height()))));
    }

    if (!model.mtv) return false;
    const QFont treeFont = model.mtv->font();
    put(SectionFonts, "TreeViewFontName", treeFont.family());
    put(SectionFonts, "TreeViewFontSize", QString::number(treeFont.pointSizeF()));
    put(SectionFonts, "AltsGridFontSize", QString::number(double(model.mAltsGridFontSize)));
    if (const FlexGrid *alts = WindowParts::flxAlts(m); alts && alts->Rows() > 0 && alts->Cols() > 0)
        put(SectionFonts, "AltsGridFontName", alts->Cell(flexcpFontName, 0, 0).toString());

    const StartupSettings::ProcessValues &pv = StartupSettings::values();
    auto oneOrZero = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    put(SectionOption, "ViewLocalGlobal", QString::number(model.mViewLocalGlobal));
    if (ToolbarControl *bar = WindowParts::tlbMain(m); bar && bar->ToolExists(QStringLiteral("ID_chkAutoRedraw")))
        put(SectionOption, "AutoRedraw", QString::number(bar->Tools(QStringLiteral("ID_chkAutoRedraw")).State()));
    put(SectionOption, "AutoKeypad", oneOrZero(pv.gAutoKeypad));
    put(SectionOption, "LinkAltsInDataGrid", oneOrZero(model.mbLinkAltsInDataGrid));
    put(SectionOption, "KeypadsOffWhenMove", oneOrZero(pv.gKeypadsOffWhenMove));
    put(SectionOption, "KeypadComPort", QString::number(pv.gKeypadComPort));
    put(SectionOption, "KeypadMaxNum", QString::number(pv.gKeypadMaxNum));
    put(SectionOption, "KeypadTechnographer", QString::number(pv.gKeypadTechnographer));
    put(SectionOption, "Anonymous", oneOrZero(model.mAnon));
    put(SectionOption, "ShowTotals", fcnSwitchText(model.mShowTotals));
    put(SectionOption, "ShowCosts", fcnSwitchText(model.mShowCosts));
    put(SectionOption, "ShowTreeview", fcnSwitchText(model.mShowTreeview));
    put(SectionOption, "ShowUDcolumns", fcnSwitchText(model.mShowUDcolumns));
    put(SectionOption, "ShowMapKey", fcnSwitchText(model.mShowMapKey));
    put(SectionOption, "DataGridColWidth", QString::number(model.mDataGridColWidth));
    put(SectionOption, "DataZeroColWidth", QString::number(model.mDataZeroColWidth));
    put(SectionOption, "DataAlternativesColWidth", QString::number(model.mDataAltsColWidth));
    WindowParts::subSavePaneWidths(m);

    put("Recent", "RemoteLocation", model.mLocation);
    put("Recent", "SQLserver", model.mSQLSERVER);
    put("Recent", "ModelName", model.mModelName);
    put("Recent", "DataBaseUserID", model.mDbUserID);
    WindowParts::SaveRecentFiles(m);

    put(SectionFonts, "DataGridFontSize", QString::number(double(model.mDataGridFontsize)));
    const FlexGrid *priorities = WindowParts::flxPriorities(m);
    put(SectionFonts, "PrioritiesGridFonSize",
        QString::number(priorities ? priorities->FontSize() : double(model.mPrioritiesGridFontSize)));
    put(SectionOption, "PromptToShowSensGraphs", fcnSwitchText(model.mPromptToShowSensitivity));
    return true;
}

bool fcnSendEMailOf(frmMain *main) { return main && modelOf(main)->mSendEMail; }

bool fcnHideIdealAlternativeOf(frmMain *main) { return main && modelOf(main)->mHideIdealAlternative; }

QString fcnFmtStrOf(frmMain *main) { return main ? modelOf(main)->mFmtStr : QStringLiteral("##.##0"); }

void subSetPromptToShowSensitivity(frmMain *main, bool on) {
    if (main) modelOf(main)->mPromptToShowSensitivity = on;
}

} // namespace Options
