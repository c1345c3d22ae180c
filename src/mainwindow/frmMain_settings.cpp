// The saved preferences a main window takes when it starts: window placement,
// program options, the last model's location, data grid and model view
// options, print stamps, panes and fonts (run A, skipped for a web host's
// window), then the recent models and the fonts of the tree and the
// alternatives list (run B, every window).
#include "common/StartupSettings.h"

#include "common/Globals.h"
#include "common/Options.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "mainwindow/frmMain.h"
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
// Bounds for settings that end in a qint16. The range is tested before the cast, so the cast
// cannot wrap a large number: a stored KeypadMaxNum of 40000 is refused, logged and replaced by
// 50.
constexpr int I16Min = -32768, I16Max = 32767;
// Full int range, for settings where any whole number that fits an int is taken.
constexpr int I32Min = std::numeric_limits<int>::min(), I32Max = std::numeric_limits<int>::max();

// An empty stored text counts the same as a missing one, so a setting saved as blank comes back as
// its default. Callers that pass an empty default get an empty text in both cases.
QString get(const char *section, const char *key, const QString &def) {
    const QString t = Registry::fcnGetSetting(QString::fromLatin1(section), QString::fromLatin1(key), def);
    return t.isEmpty() ? def : t;
}

// A stored value that cannot be taken is logged once and its default used.
void logBad(const char *section, const char *key, const QString &text, const QString &def) {
    Globals::subWriteLog(QStringLiteral("The setting %1\\%2 holds \"%3\", which is not valid; \"%4\" is used instead.")
                             .arg(QString::fromLatin1(section), QString::fromLatin1(key), text, def),
                         QString(), false);
}

// The default goes in twice: as the text to read when nothing is stored, and as the fallback
// handed to fcnFlag. Unlike whole() and strict(), nothing is logged here.
bool flag(const char *section, const char *key, const char *def) {
    return fcnFlag(get(section, key, QString::fromLatin1(def)), QString::fromLatin1(def));
}

// Text that tryWhole refuses for lo and hi is logged, and the default is then parsed under the
// same bounds. A default must therefore be valid itself: ShowAltsOrChildren with bounds 1 and 2
// needs "1" or "2", not "0".
int whole(const char *section, const char *key, const QString &def, int lo, int hi) {
    const QString t = get(section, key, def);
    int v = 0;
    if (tryWhole(t, lo, hi, v)) return v;
    logBad(section, key, t, def);
    return fcnWhole(def, def, lo, hi);
}

// Works as whole() does, fallback and logging included, but parses with tryStrict and fcnStrict.
// Changing a setting from one reader to the other can change which stored texts are accepted.
int strict(const char *section, const char *key, const char *def, int lo, int hi) {
    const QString d = QString::fromLatin1(def);
    const QString t = get(section, key, d);
    int v = 0;
    if (tryStrict(t, lo, hi, v)) return v;
    logBad(section, key, t, d);
    return fcnStrict(d, d, lo, hi);
}

// The section is fixed to the fonts, and a size that cannot be used is left to fcnGridFontSize
// without a log entry from here.
float gridFont(const char *key, const char *def) {
    const QString d = QString::fromLatin1(def);
    return fcnGridFontSize(get(Options::SectionFonts, key, d), d);
}

// Sets a tool's state as the program, not the user.
void setToolState(frmMain &m, const QString &key, int state) {
    // A toolbar without this tool is passed over quietly, so a setting may name a tool that the
    // window does not carry.
    if (!m.tlbMain || !m.tlbMain->ToolExists(key)) return;
    // The flag is down only while the state is set, so code reacting to the change can tell it
    // from a click. It is then set to true outright, not put back to its earlier value.
    m.model().mStateWasChangedByUser = false;
    m.tlbMain->Tools(key).setState(state);
    m.model().mStateWasChangedByUser = true;
}

// Places are stored in twips and compared in twips; only resize() and move() get pixels. Keep the
// two units apart when changing a step here.
void placeWindow(frmMain &m) {
    const char *sec = "MainWindow";
    int state = whole(sec, "WindowState", QStringLiteral("0"), 0, 2);
    if (state == 1) state = 0;   // a window never starts minimised
    if (state == 2) {
        // A maximised window returns before the stored place is read, so that place has no effect
        // in this case. The other state bits are kept.
        m.setWindowState(m.windowState() | Qt::WindowMaximized);
        return;
    }
    // Both bits are cleared first, so that the size and position set below apply to a normal
    // window.
    m.setWindowState(m.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    // The place kept is the frame's corner (pos()), the size the inside's:
    // given back so, a window kept at the screen's top keeps its title bar
    // on the screen under a window manager that frames it after the show.
    const QRect g(m.pos(), m.size());
    // The defaults are the window's present corner and size turned into twips, so a missing value
    // leaves that side about where it already is, give or take rounding.
    const int left = whole(sec, "WindowLeft", QString::number(qRound(Twips::fromPixelsX(g.x()))), I32Min, I32Max);
    const int top = whole(sec, "WindowTop", QString::number(qRound(Twips::fromPixelsY(g.y()))), I32Min, I32Max);
    const int width = whole(sec, "WindowWidth", QString::number(qRound(Twips::fromPixelsX(g.width()))), I32Min, I32Max);
    const int height = whole(sec, "WindowHeight", QString::number(qRound(Twips::fromPixelsY(g.height()))), I32Min, I32Max);
    // With no screen to measure against, the window keeps the place it has.
    QScreen *screen = m.screen() ? m.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const double sw = Twips::fromPixelsX(screen->geometry().width());
    const double sh = Twips::fromPixelsY(screen->geometry().height());
    // The sum is made in double because both numbers may be near the int limit and would overflow
    // as ints. On a screen 28800 twips wide, left 20000 and width 10000 reach 30000, so the stored
    // place is dropped. A width or height of zero or less is dropped too.
    if (double(left) + width > sw || double(top) + height > sh || width <= 0 || height <= 0) {
        // A window that would not fit comes up at three quarters of the screen, centred.
        const double w = sw * 0.75, h = sh * 0.75;
        // For a screen 28800 twips wide the new width is 21600 and the left edge is (28800 -
        // 21600) / 2 = 3600.
        m.resize(Twips::toPixelsX(w), Twips::toPixelsY(h));
        m.move(Twips::toPixelsX((sw - w) / 2), Twips::toPixelsY((sh - h) / 2));
    } else {
        m.resize(Twips::toPixelsX(width), Twips::toPixelsY(height));
        m.move(Twips::toPixelsX(left), Twips::toPixelsY(top));
    }
}

// The model view's right-hand pane: the stored width when it is above 100
// twips and below 99 % of the view, otherwise 35 % of the window.
void placeRightPane(frmMain &m, int stored) {
    QSplitter *split = m.vsELTreeviewTabAll;
    // The window's own width stands in for the view's, so placeWindow has to run before this
    // function.
    const double viewWidth = Twips::fromPixelsX(m.width());
    int w = stored;
    // Too wide a value becomes 0 so that the next test catches it as well. In a window of 15000
    // twips the limit is 14850: a stored 14900 turns to 0 and then to 5250, while 101 is kept and
    // 100 is not.
    if (w > 0.99 * viewWidth) w = 0;
    if (w <= 100) w = int(std::floor(0.35 * viewWidth));
    // The width is remembered even when the splitter cannot take it yet; ShowTreeviewPanes reads
    // this member when it shows both areas.
    m.mTVWidthRightTab = w;
    if (split && split->count() >= 2) {
        const int right = Twips::toPixelsX(w);
        // The left area gets at least one pixel, so a wide right pane cannot give it a zero or
        // negative size. QSplitter shares out its real width in proportion to these numbers, so
        // they need not add up to it exactly.
        split->setSizes({std::max(1, m.width() - right), right});
    }
}

} // namespace

// Order matters within run A: the window is placed before the right pane, whose width is judged
// against the window's. Run B follows in either case and does not depend on values read in run A.
void frmMain::subReadStartupSettings(bool runA) {
    ProcessState &g = gProcess();
    ProcessValues &pv = values();
    const char *opt = Options::SectionOption;
    const char *fonts = Options::SectionFonts;

    if (runA) {
        // Window placement.
        placeWindow(*this);

        // Judgments, display, autosave, keypads.
        g.gAutoAdvance = flag(opt, "AutoAdvance", "0");
        // The pending value starts equal to the option just read.
        g.gMoveNextPending = g.gAutoAdvance;
        g.gShowPrioritiesAndHistogram = flag(opt, "ShowPrioritiesAndHistogramInUpperRightPane", "-1");
        g.gEnableStructuring = flag(opt, "EnableStructuring", "-1");
        // This option is kept in the tool's own state, not in a member, and the bounds 0 and 1
        // match unchecked and checked.
        setToolState(*this, QStringLiteral("ID_chkAutoRedraw"), strict(opt, "AutoRedraw", "0", 0, 1));
        mOptJdgOrder = strict(opt, "JudgmentOrder", "0", 0, 2);
        mViewLocalGlobal = whole(opt, "ViewLocalGlobal", QStringLiteral("1"), 0, 4);
        // The number becomes part of the tool's key, so the range 0 to 4 above also limits which
        // keys can be formed; the default 1 checks ID_ViewLocalGlobalPriorities_1.
        setToolState(*this, QStringLiteral("ID_ViewLocalGlobalPriorities_%1").arg(mViewLocalGlobal), 1);
        g.gShowFullPath = flag(opt, "FullPath", "-1");
        g.gShowGlobalAltIDs = flag(opt, "ShowGlobalAltIDs", "0");
        mShowNoneAidOrIndex = qint16(whole(opt, "ShowNoneAidOrIndex", QStringLiteral("0"), 0, 2));
        g.gPathChars = qint16(whole(opt, "PathChars", QStringLiteral("30"), -1, Options::MaxPathChars));
        // The panes get their own copy, which starts equal to the general limit that shorten()
        // uses.
        g.gPathCharsForPanes = g.gPathChars;
        g.gSaveBackupCopies = flag(opt, "SaveBackupCopies", "0");
        mHideIdealAlternative = flag(opt, "HideIdealAlternative", "0");
        mOptAutoSave = flag(opt, "PerformAutoSave", "0");
        mOptAutoSaveEvery = strict(opt, "AutoSaveFileSaveEvery", "10", I32Min, Options::MaxAutoSaveMinutes);
        mDataMoveNextDirection = qint16(strict(opt, "DataMoveNextDirection", "0", 0, 1));
        mShowAlternativesOrChildren = whole(opt, "ShowAltsOrChildren", QStringLiteral("1"), 1, 2);
        pv.gAutoKeypad = flag(opt, "AutoKeypad", "0");
        mbLinkAltsInDataGrid = flag(opt, "LinkAltsInDataGrid", "-1");
        pv.gKeypadsOffWhenMove = flag(opt, "KeypadsOffWhenMove", "0");
        // This one is not read from the settings; it starts at 0 on every run A.
        pv.gAutoRefreshInterval = 0;
        pv.gKeypadComPort = qint16(whole(opt, "KeypadComPort", QStringLiteral("1"), I16Min, I16Max));
        pv.gKeypadMaxNum = qint16(whole(opt, "KeypadMaxNum", QStringLiteral("50"), I16Min, I16Max));
        pv.gKeypadTechnographer = qint16(whole(opt, "KeypadTechnographer", QStringLiteral("0"), I16Min, I16Max));
        mAnon = flag(opt, "Anonymous", "0");

        // The last model's location.
        mLocation = get("Recent", "RemoteLocation", QString());
        mSQLSERVER = get("Recent", "SQLserver", QString());
        mModelName = get("Recent", "ModelName", QString());
        mDbUserID = get("Recent", "DataBaseUserID", QString());

        // Data grid and model view.
        const int dg = whole(opt, "NumberOfDecimalsInDG", QStringLiteral("3"), I16Min, I16Max);
        // The count and the format text both come from the same dg, so the two stay in step. The
        // stored number is limited only to a qint16 here; turning it into a usable count is left
        // to the Options functions.
        mNumOfDecimalsInDG = qint16(Options::fcnDecimalsCount(dg));
        mFmtStr = Options::fcnDecimalsFormat(dg);
        const int mv = whole(opt, "NumberOfDecimalsInMV", QStringLiteral("3"), I16Min, I16Max);
        mNumOfDecimalsInMV = qint16(Options::fcnDecimalsCount(mv));
        mFmtStrMV = Options::fcnDecimalsFormat(mv);
        mShowTotals = flag(opt, "ShowTotals", "0");
        mShowCosts = flag(opt, "ShowCosts", "0");
        mShowTreeview = flag(opt, "ShowTreeview", "0");
        mShowUDcolumns = flag(opt, "ShowUDcolumns", "1");
        mShowMapKey = flag(opt, "ShowMapKey", "1");
        mDataGridColWidth = whole(opt, "DataGridColWidth", QStringLiteral("2000"), I32Min, I32Max);
        mDataZeroColWidth = whole(opt, "DataZeroColWidth", QStringLiteral("600"), I32Min, I32Max);
        mDataAltsColWidth = whole(opt, "DataAlternativesColWidth", QStringLiteral("2000"), I32Min, I32Max);
        // A stored 0 is a valid number and passes whole() without a log entry, so it is replaced
        // here. The two widths above keep a 0.
        if (mDataAltsColWidth == 0) mDataAltsColWidth = 2000;

        // Facilitator pages, print stamps, user identity, error mail.
        pv.gRatFacilitatorPage = qint16(whole("Ratings", "RatFacilitatorPage", QStringLiteral("1"), I16Min, I16Max));
        pv.gPairFacilitatorPage = qint16(whole("Pairwise", "PairIndivFacilitatorPage", QStringLiteral("1"), I16Min, I16Max));
        pv.gPrintDateTime = flag(opt, "PrintDateTime", "1");
        pv.gPrintPageNumbers = flag(opt, "PrintPageNumbers", "1");
        pv.gPrintUserNameCompany = qint16(whole(opt, "PrintUserNameCompany", QStringLiteral("1"), I16Min, I16Max));
        pv.gUserName = get("Version", "UserName", QString());
        pv.gUserCompany = get("Version", "UserCompany", QString());
        mSendEMail = flag(opt, "SendEMail", "0");

        // Panes, fonts and further options.
        placeRightPane(*this, whole(opt, "ModelviewRightPaneWidth", QStringLiteral("0"), I32Min, I32Max));
        // These two widths are taken as stored, without the limits placeRightPane applies. Zero
        // means that none is known, and subSavePaneWidths does not write a zero back.
        mTVWidthProConPane = whole(opt, "ModelviewProConPaneWidth", QStringLiteral("0"), I32Min, I32Max);
        mTVWidthClusterPane = whole(opt, "ModelviewClusterPaneWidth", QStringLiteral("0"), I32Min, I32Max);
        mClusterviewAutoScroll = flag(opt, "AutoScroll", "0");
        // The name already in the member is the default, so a missing setting leaves it unchanged.
        mDataGridFontName = get(fonts, "DataGridFontName", mDataGridFontName);
        mDataGridFontsize = gridFont("DataGridFontSize", "10");
        mPrioritiesGridFontSize = gridFont("PrioritiesGridFonSize", "8");
        mPromptToShowSensitivity = flag(opt, "PromptToShowSensGraphs", "1");
        g.gUpdatesInterval = qint16(whole(Options::SectionMaintenance, "UpdatesInterval", QStringLiteral("16"), I16Min, I16Max));
        pv.gBXMainFontSize = fcnSingle(get(fonts, "BXMainFontSize", QStringLiteral("8")), QStringLiteral("8"));
        pv.gBXGroupsFontSize = fcnSingle(get(fonts, "BXGroupsFontSize", QStringLiteral("10")), QStringLiteral("10"));
        pv.gBXFundingPoolsFontSize = fcnSingle(get(fonts, "BXFundingPoolsFontSize", QStringLiteral("10")), QStringLiteral("10"));
        pv.gBXDependenciesFontSize = fcnSingle(get(fonts, "BXDependenciesFontSize", QStringLiteral("10")), QStringLiteral("10"));
        pv.gBXRisksFontSize = fcnSingle(get(fonts, "BXRisksFontSize", QStringLiteral("10")), QStringLiteral("10"));
        pv.gBXIncrBudgetsFontSize = fcnSingle(get(fonts, "BXIncrBudgetsFontSize", QStringLiteral("10")), QStringLiteral("10"));
    }

    // Run B: the recent models of the File menu.
    LoadRecentFiles();
    // The tree's font: the size is taken when it is a number, then kept to 8 to 24 points.
    if (mtv) {
        // The present font is copied and changed, so attributes other than family and size, such
        // as bold, survive.
        QFont f = mtv->font();
        f.setFamily(get(fonts, "TreeViewFontName", QStringLiteral("Tahoma")));
        double size = 0;
        const QString sizeText = get(fonts, "TreeViewFontSize", QStringLiteral("12"));
        bool ok = false;
        // The user's locale is tried first, then the C locale, so a size written with a decimal
        // comma is read where that is the custom, and one with a point still has a second chance.
        size = QLocale().toDouble(sizeText.trimmed(), &ok);
        if (!ok) size = QLocale::c().toDouble(sizeText.trimmed(), &ok);
        // The parser can accept "inf" or "nan", which would be no usable size; in such cases the
        // font keeps the size it had until the range test.
        if (ok && size > 0 && std::isfinite(size)) f.setPointSizeF(size);
        // A size out of range goes to 12, not to the nearer limit: 30 gives 12, not 24. A font
        // sized in pixels reports -1 points and also ends at 12.
        if (f.pointSizeF() > 24 || f.pointSizeF() < 8) f.setPointSizeF(12);
        mtv->setFont(f);
    }
    if (flxAlts) {
        const QString name = get(fonts, "AltsGridFontName", flxAlts->FontName());
        // The grid's own font name is the default and may be empty; the grid is then left alone.
        if (!name.isEmpty()) flxAlts->setFontName(name);
        mAltsGridFontSize = gridFont("AltsGridFontSize", "12");
        flxAlts->setFontSize(mAltsGridFontSize);
    } else {
        // The member is filled even without a list, so later readers find a size in it.
        mAltsGridFontSize = gridFont("AltsGridFontSize", "12");
    }
}
