// The start-up's reading of the saved settings (SettingsReading.h).
#include "mainwindow/SettingsReading.h"

#include "common/StartupSettings.h"

#include "common/Globals.h"
#include "common/Options.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "model/ModelContext.h"
#include "platform/grid/FlexGrid.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <cmath>

// ============================================================================
// ---- start-up, settings, help, splash and about: the reading ----
// ============================================================================

namespace {

using namespace StartupSettings;
// Takes the saved settings into the process-wide values, the model context and the window at
// start-up. A setting is fetched as text by get, which puts the default in place of an empty one,
// and is then turned into a value by flag, whole, strict or gridFont; whole and strict also log a
// text they cannot take. subReadStartupSettings drives this: a full run places the window and
// fills the options, and either kind of run ends with the recent files and the fonts of the tree
// and the alternatives list. The window is placed before the right-hand pane, because the pane's
// width is reckoned from the window's.
constexpr int I16Min = -32768, I16Max = 32767;
// Used as bounds where any int will do. The 16-bit pair guards the casts to qint16: 70000 is
// refused and logged, where a bare cast would wrap it to 4464.
constexpr int I32Min = std::numeric_limits<int>::min(), I32Max = std::numeric_limits<int>::max();

// The default also replaces a text that was stored empty. An empty result is therefore possible
// only when the default is empty, as for the model's name.
QString get(const char *section, const char *key, const QString &def) {
    const QString t = Registry::fcnGetSetting(QString::fromLatin1(section), QString::fromLatin1(key), def);
    return t.isEmpty() ? def : t;
}

// A stored value that cannot be taken is logged once and its default used.
void logBad(const char *section, const char *key, const QString &text, const QString &def) {
    // The four texts go in with one arg() call, so a stored text that itself contains %4 is shown
    // as it is and not filled in again.
    Globals::subWriteLog(QStringLiteral("The setting %1\\%2 holds \"%3\", which is not valid; \"%4\" is used instead.")
                             .arg(QString::fromLatin1(section), QString::fromLatin1(key), text, def),
                         QString(), false);
}

// The default serves twice: as the text when nothing is stored, and as the fallback for a text
// fcnFlag cannot take. Nothing is logged here.
bool flag(const char *section, const char *key, const char *def) {
    return fcnFlag(get(section, key, QString::fromLatin1(def)), QString::fromLatin1(def));
}

// A default must lie within lo to hi itself, since it goes through the same conversion. For
// WindowState with bounds 0 to 2, a stored 7 is refused, logged and replaced by 0.
int whole(const char *section, const char *key, const QString &def, int lo, int hi) {
    const QString t = get(section, key, def);
    int v = 0;
    if (tryWhole(t, lo, hi, v)) return v;
    logBad(section, key, t, def);
    return fcnWhole(def, def, lo, hi);
}

// Takes the same steps as whole but with the strict pair of parsers. Moving a setting from one
// helper to the other can change which stored texts are accepted.
int strict(const char *section, const char *key, const char *def, int lo, int hi) {
    const QString d = QString::fromLatin1(def);
    const QString t = get(section, key, d);
    int v = 0;
    if (tryStrict(t, lo, hi, v)) return v;
    logBad(section, key, t, d);
    return fcnStrict(d, d, lo, hi);
}

float gridFont(const char *key, const char *def) {
    const QString d = QString::fromLatin1(def);
    return fcnGridFontSize(get(Options::SectionFonts, key, d), d);
}

// Sets a tool's state as the program, not the user.
void setToolState(ModelContext &m, SettingsReadingHost &w, const QString &key, int state) {
    ToolbarControl *tools = w.tlbMain();
    // Without the toolbar or the tool the call does nothing, and the state is not kept for later.
    if (!tools || !tools->ToolExists(key)) return;
    // The flag is down only around setState, so that code run by the change can tell it from a
    // user's click. It is then set to true, not to its earlier value, so a caller that needs it to
    // stay false must lower it again.
    m.mStateWasChangedByUser = false;
    tools->Tools(key).setState(state);
    m.mStateWasChangedByUser = true;
}

// Stored places and sizes are in twips, 1440 to the inch, and become pixels only when applied; at
// 96 dots per inch a pixel is 15 twips. Here m is the window, not the model context.
void placeWindow(QWidget &m) {
    const char *sec = "MainWindow";
    int state = whole(sec, "WindowState", QStringLiteral("0"), 0, 2);
    if (state == 1) state = 0;   // a window never starts minimised
    if (state == 2) {
        m.setWindowState(m.windowState() | Qt::WindowMaximized);
        // A maximised window leaves before its stored place is read, so it keeps the normal
        // geometry it already had.
        return;
    }
    m.setWindowState(m.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    // The place kept is the frame's corner (pos()), the size the inside's:
    // given back so, a window kept at the screen's top keeps its title bar
    // on the screen under a window manager that frames it after the show.
    const QRect g(m.pos(), m.size());
    // The defaults are the window's present geometry, so a missing setting leaves that side about
    // where it is.
    const int left = whole(sec, "WindowLeft", QString::number(qRound(Twips::fromPixelsX(g.x()))), I32Min, I32Max);
    const int top = whole(sec, "WindowTop", QString::number(qRound(Twips::fromPixelsY(g.y()))), I32Min, I32Max);
    const int width = whole(sec, "WindowWidth", QString::number(qRound(Twips::fromPixelsX(g.width()))), I32Min, I32Max);
    const int height = whole(sec, "WindowHeight", QString::number(qRound(Twips::fromPixelsY(g.height()))), I32Min, I32Max);
    QScreen *screen = m.screen() ? m.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const double sw = Twips::fromPixelsX(screen->geometry().width());
    const double sh = Twips::fromPixelsY(screen->geometry().height());
    // The sums are made in double because a stored place and size may each be near the limit of
    // int, and adding them as ints could overflow.
    if (double(left) + width > sw || double(top) + height > sh || width <= 0 || height <= 0) {
        // A window that would not fit comes up at three quarters of the screen, centred.
        const double w = sw * 0.75, h = sh * 0.75;
        // On a screen of 1920 by 1080 pixels at 15 twips each, sw and sh are 28800 and 16200. The
        // window becomes 21600 by 12150 twips at 3600, 2025, which is 1440 by 810 pixels at 240,
        // 135.
        m.resize(Twips::toPixelsX(w), Twips::toPixelsY(h));
        m.move(Twips::toPixelsX((sw - w) / 2), Twips::toPixelsY((sh - h) / 2));
    } else {
        m.resize(Twips::toPixelsX(width), Twips::toPixelsY(height));
        m.move(Twips::toPixelsX(left), Twips::toPixelsY(top));
    }
}

// The model view's right-hand pane: the stored width when it is above 100
// twips and below 99 % of the view, otherwise 35 % of the window.
void placeRightPane(SettingsReadingHost &host, int stored) {
    QWidget &m = *host.widget();
    QSplitter *split = host.vsELTreeviewTabAll();
    const double viewWidth = Twips::fromPixelsX(m.width());
    int w = stored;
    // Too wide a pane is set to 0 so that the next line gives it the 35 %. In a window of 15000
    // twips the limit is 14850: a stored 14900 becomes 5250, as does 100, while 101 is kept.
    if (w > 0.99 * viewWidth) w = 0;
    if (w <= 100) w = int(std::floor(0.35 * viewWidth));
    // Recorded before the splitter is looked at, so the host has the width even when there is no
    // splitter to set.
    host.setmTVWidthRightTab(w);
    if (split && split->count() >= 2) {
        const int right = Twips::toPixelsX(w);
        // The left side gets at least one pixel, since QSplitter collapses a pane given size 0.
        split->setSizes({std::max(1, m.width() - right), right});
    }
}

} // namespace

// With runA false only the part from LoadRecentFiles onward is carried out, and the window's place
// and the options stay as they are.
void SettingsReading::subReadStartupSettings(bool runA) {
    ProcessState &g = gProcess();
    ProcessValues &pv = values();
    const char *opt = Options::SectionOption;
    const char *fonts = Options::SectionFonts;

    if (runA) {
        // Window placement.
        placeWindow(*w.widget());

        // Judgments, display, autosave, keypads.
        g.gAutoAdvance = flag(opt, "AutoAdvance", "0");
        // Has no setting of its own here; it starts out equal to automatic advance.
        g.gMoveNextPending = g.gAutoAdvance;
        g.gShowPrioritiesAndHistogram = flag(opt, "ShowPrioritiesAndHistogramInUpperRightPane", "-1");
        g.gEnableStructuring = flag(opt, "EnableStructuring", "-1");
        // The value goes only to the tool and is not kept in a variable here.
        setToolState(m, w, QStringLiteral("ID_chkAutoRedraw"), strict(opt, "AutoRedraw", "0", 0, 1));
        m.mOptJdgOrder = strict(opt, "JudgmentOrder", "0", 0, 2);
        m.mViewLocalGlobal = whole(opt, "ViewLocalGlobal", QStringLiteral("1"), 0, 4);
        // The tool's key is built from the number just read, so this must follow it: 1 selects
        // ID_ViewLocalGlobalPriorities_1. The bounds 0 to 4 limit which keys can arise.
        setToolState(m, w, QStringLiteral("ID_ViewLocalGlobalPriorities_%1").arg(m.mViewLocalGlobal), 1);
        g.gShowFullPath = flag(opt, "FullPath", "-1");
        g.gShowGlobalAltIDs = flag(opt, "ShowGlobalAltIDs", "0");
        m.mShowNoneAidOrIndex = qint16(whole(opt, "ShowNoneAidOrIndex", QStringLiteral("0"), 0, 2));
        g.gPathChars = qint16(whole(opt, "PathChars", QStringLiteral("30"), -1, Options::MaxPathChars));
        g.gPathCharsForPanes = g.gPathChars;
        g.gSaveBackupCopies = flag(opt, "SaveBackupCopies", "0");
        m.mHideIdealAlternative = flag(opt, "HideIdealAlternative", "0");
        m.mOptAutoSave = flag(opt, "PerformAutoSave", "0");
        // Only the upper end is limited; zero and negative numbers pass.
        m.mOptAutoSaveEvery = strict(opt, "AutoSaveFileSaveEvery", "10", I32Min, Options::MaxAutoSaveMinutes);
        m.mDataMoveNextDirection = qint16(strict(opt, "DataMoveNextDirection", "0", 0, 1));
        m.mShowAlternativesOrChildren = whole(opt, "ShowAltsOrChildren", QStringLiteral("1"), 1, 2);
        pv.gAutoKeypad = flag(opt, "AutoKeypad", "0");
        m.mbLinkAltsInDataGrid = flag(opt, "LinkAltsInDataGrid", "-1");
        pv.gKeypadsOffWhenMove = flag(opt, "KeypadsOffWhenMove", "0");
        pv.gAutoRefreshInterval = 0;
        pv.gKeypadComPort = qint16(whole(opt, "KeypadComPort", QStringLiteral("1"), I16Min, I16Max));
        pv.gKeypadMaxNum = qint16(whole(opt, "KeypadMaxNum", QStringLiteral("50"), I16Min, I16Max));
        pv.gKeypadTechnographer = qint16(whole(opt, "KeypadTechnographer", QStringLiteral("0"), I16Min, I16Max));
        m.mAnon = flag(opt, "Anonymous", "0");

        // The last model's location.
        m.mLocation = get("Recent", "RemoteLocation", QString());
        m.mSQLSERVER = get("Recent", "SQLserver", QString());
        m.mModelName = get("Recent", "ModelName", QString());
        m.mDbUserID = get("Recent", "DataBaseUserID", QString());

        // Data grid and model view.
        const int dg = whole(opt, "NumberOfDecimalsInDG", QStringLiteral("3"), I16Min, I16Max);
        // Count and format are both derived from the same dg, so the two must be changed together;
        // the model view does the same with mv.
        m.mNumOfDecimalsInDG = qint16(Options::fcnDecimalsCount(dg));
        m.mFmtStr = Options::fcnDecimalsFormat(dg);
        const int mv = whole(opt, "NumberOfDecimalsInMV", QStringLiteral("3"), I16Min, I16Max);
        m.mNumOfDecimalsInMV = qint16(Options::fcnDecimalsCount(mv));
        m.mFmtStrMV = Options::fcnDecimalsFormat(mv);
        m.mShowTotals = flag(opt, "ShowTotals", "0");
        m.mShowCosts = flag(opt, "ShowCosts", "0");
        m.mShowTreeview = flag(opt, "ShowTreeview", "0");
        m.mShowUDcolumns = flag(opt, "ShowUDcolumns", "1");
        m.mShowMapKey = flag(opt, "ShowMapKey", "1");
        m.mDataGridColWidth = whole(opt, "DataGridColWidth", QStringLiteral("2000"), I32Min, I32Max);
        m.mDataZeroColWidth = whole(opt, "DataZeroColWidth", QStringLiteral("600"), I32Min, I32Max);
        m.mDataAltsColWidth = whole(opt, "DataAlternativesColWidth", QStringLiteral("2000"), I32Min, I32Max);
        // A stored 0 is a valid whole number and passes the check above, but would leave the
        // column without width.
        if (m.mDataAltsColWidth == 0) m.mDataAltsColWidth = 2000;

        // Facilitator pages, print stamps, user identity, error mail.
        pv.gRatFacilitatorPage = qint16(whole("Ratings", "RatFacilitatorPage", QStringLiteral("1"), I16Min, I16Max));
        pv.gPairFacilitatorPage = qint16(whole("Pairwise", "PairIndivFacilitatorPage", QStringLiteral("1"), I16Min, I16Max));
        pv.gPrintDateTime = flag(opt, "PrintDateTime", "1");
        pv.gPrintPageNumbers = flag(opt, "PrintPageNumbers", "1");
        pv.gPrintUserNameCompany = qint16(whole(opt, "PrintUserNameCompany", QStringLiteral("1"), I16Min, I16Max));
        pv.gUserName = get("Version", "UserName", QString());
        pv.gUserCompany = get("Version", "UserCompany", QString());
        m.mSendEMail = flag(opt, "SendEMail", "0");

        // Panes, fonts and further options.
        placeRightPane(w, whole(opt, "ModelviewRightPaneWidth", QStringLiteral("0"), I32Min, I32Max));
        // These two widths go to the host as stored; the limits applied to the right-hand pane are
        // not applied here.
        w.setmTVWidthProConPane(whole(opt, "ModelviewProConPaneWidth", QStringLiteral("0"), I32Min, I32Max));
        w.setmTVWidthClusterPane(whole(opt, "ModelviewClusterPaneWidth", QStringLiteral("0"), I32Min, I32Max));
        m.mClusterviewAutoScroll = flag(opt, "AutoScroll", "0");
        // The default is the name the model already holds, so a missing setting changes nothing.
        m.mDataGridFontName = get(fonts, "DataGridFontName", m.mDataGridFontName);
        m.mDataGridFontsize = gridFont("DataGridFontSize", "10");
        // The key's spelling is part of the stored data: looked up under another spelling, a size
        // saved under this one would be missed and 8 used.
        m.mPrioritiesGridFontSize = gridFont("PrioritiesGridFonSize", "8");
        m.mPromptToShowSensitivity = flag(opt, "PromptToShowSensGraphs", "1");
        g.gUpdatesInterval = qint16(whole(Options::SectionMaintenance, "UpdatesInterval", QStringLiteral("16"), I16Min, I16Max));
        pv.gBXMainFontSize = fcnSingle(get(fonts, "BXMainFontSize", QStringLiteral("8")), QStringLiteral("8"));
        pv.gBXGroupsFontSize = fcnSingle(get(fonts, "BXGroupsFontSize", QStringLiteral("10")), QStringLiteral("10"));
        pv.gBXFundingPoolsFontSize = fcnSingle(get(fonts, "BXFundingPoolsFontSize", QStringLiteral("10")), QStringLiteral("10"));
        pv.gBXDependenciesFontSize = fcnSingle(get(fonts, "BXDependenciesFontSize", QStringLiteral("10")), QStringLiteral("10"));
        pv.gBXRisksFontSize = fcnSingle(get(fonts, "BXRisksFontSize", QStringLiteral("10")), QStringLiteral("10"));
        pv.gBXIncrBudgetsFontSize = fcnSingle(get(fonts, "BXIncrBudgetsFontSize", QStringLiteral("10")), QStringLiteral("10"));
    }

    // Run B: the recent models of the File menu.
    w.LoadRecentFiles();
    // The tree's font: the size is taken when it is a number, then kept to 8 to 24 points.
    if (TreeControl *tree = w.mtv()) {
        // f is a copy, so the changes below reach the tree only through setFont.
        QFont f = tree->font();
        f.setFamily(get(fonts, "TreeViewFontName", QStringLiteral("Tahoma")));
        double size = 0;
        const QString sizeText = get(fonts, "TreeViewFontSize", QStringLiteral("12"));
        bool ok = false;
        // The default locale is tried first, so 12,5 is understood where the comma is the decimal
        // sign; a text that fails there is tried again with a decimal point.
        size = QLocale().toDouble(sizeText.trimmed(), &ok);
        if (!ok) size = QLocale::c().toDouble(sizeText.trimmed(), &ok);
        if (ok && size > 0 && std::isfinite(size)) f.setPointSizeF(size);
        // A size outside the range becomes 12, not the nearer limit: 30 gives 12, while 24 stays.
        // This also catches a font whose size was set in pixels, for which Qt reports -1.
        if (f.pointSizeF() > 24 || f.pointSizeF() < 8) f.setPointSizeF(12);
        tree->setFont(f);
    }
    if (FlexGrid *alts = w.flxAlts()) {
        const QString name = get(fonts, "AltsGridFontName", alts->FontName());
        // The name can be empty only when nothing is stored and the grid reports none either; the
        // grid's font is then left alone.
        if (!name.isEmpty()) alts->setFontName(name);
        m.mAltsGridFontSize = gridFont("AltsGridFontSize", "12");
        alts->setFontSize(m.mAltsGridFontSize);
    } else {
        // The size is read without a grid too, so the model holds a value in both cases.
        m.mAltsGridFontSize = gridFont("AltsGridFontSize", "12");
    }
}
