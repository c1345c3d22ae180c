#include "common/Options.h"

#include "common/ProcessState.h"
#include "common/Registry.h"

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

} // namespace Options
