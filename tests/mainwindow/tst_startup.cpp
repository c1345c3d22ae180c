// Start-up on a model alone: the saved settings it takes (defaults and
// damaged values), its once-only preparation, the model it opens, and the
// backup folders an earlier run left behind that it leaves or removes.
#include "NullHostsLoading.h"
#include "StartupFiles.h"
#include "QvTest.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/StartupSettings.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <functional>
#include "model/ModelContext.h"

namespace tests_startup {

using namespace startup_files;

namespace {

// Looks up a getter by the name in a row's "what" column and runs it on the given window. The
// table is static, built on the first call and kept for later rows, so the getters take the window
// as an argument: each row makes a new LoadedModel, and a captured one would dangle. Small
// integers are widened to int and floats to double so that the result has the type of the literals
// in settings_data().
QVariant read(QvTest::LoadedModel &w, const QString &what) {
    const ProcessState &g = gProcess();
    static const QHash<QString, std::function<QVariant(QvTest::LoadedModel &)>> getters = {
        {"mFmtStr", [](QvTest::LoadedModel &m) { return QVariant(m.model.mFmtStr); }},
        {"mNumOfDecimalsInDG", [](QvTest::LoadedModel &m) { return QVariant(int(m.model.mNumOfDecimalsInDG)); }},
        {"mFmtStrMV", [](QvTest::LoadedModel &m) { return QVariant(m.model.mFmtStrMV); }},
        {"mDataGridFontsize", [](QvTest::LoadedModel &m) { return QVariant(double(m.model.mDataGridFontsize)); }},
        {"mAltsGridFontSize", [](QvTest::LoadedModel &m) { return QVariant(double(m.model.mAltsGridFontSize)); }},
        {"mPrioritiesGridFontSize", [](QvTest::LoadedModel &m) { return QVariant(double(m.model.mPrioritiesGridFontSize)); }},
        {"mDataAltsColWidth", [](QvTest::LoadedModel &m) { return QVariant(m.model.mDataAltsColWidth); }},
        {"mDataGridColWidth", [](QvTest::LoadedModel &m) { return QVariant(m.model.mDataGridColWidth); }},
        {"mOptAutoSaveEvery", [](QvTest::LoadedModel &m) { return QVariant(m.model.mOptAutoSaveEvery); }},
        {"mOptJdgOrder", [](QvTest::LoadedModel &m) { return QVariant(m.model.mOptJdgOrder); }},
        {"mViewLocalGlobal", [](QvTest::LoadedModel &m) { return QVariant(m.model.mViewLocalGlobal); }},
        {"mShowAlternativesOrChildren", [](QvTest::LoadedModel &m) { return QVariant(m.model.mShowAlternativesOrChildren); }},
        {"mDataMoveNextDirection", [](QvTest::LoadedModel &m) { return QVariant(int(m.model.mDataMoveNextDirection)); }},
        {"mShowUDcolumns", [](QvTest::LoadedModel &m) { return QVariant(m.model.mShowUDcolumns); }},
        {"mbLinkAltsInDataGrid", [](QvTest::LoadedModel &m) { return QVariant(m.model.mbLinkAltsInDataGrid); }},
        {"mLocation", [](QvTest::LoadedModel &m) { return QVariant(m.model.mLocation); }},
        {"gAutoAdvance", [&g](QvTest::LoadedModel &) { return QVariant(g.gAutoAdvance); }},
        {"gShowFullPath", [&g](QvTest::LoadedModel &) { return QVariant(g.gShowFullPath); }},
        {"gPathChars", [&g](QvTest::LoadedModel &) { return QVariant(int(g.gPathChars)); }},
        {"gUpdatesInterval", [&g](QvTest::LoadedModel &) { return QVariant(int(g.gUpdatesInterval)); }},
        {"gKeypadMaxNum", [](QvTest::LoadedModel &) { return QVariant(int(StartupSettings::values().gKeypadMaxNum)); }},
        {"gBXMainFontSize", [](QvTest::LoadedModel &) { return QVariant(double(StartupSettings::values().gBXMainFontSize)); }},
        {"treeFontSize", [](QvTest::LoadedModel &m) { return QVariant(m.mtv()->font().pointSizeF()); }},
        {"treeFontName", [](QvTest::LoadedModel &m) { return QVariant(m.mtv()->font().family()); }},
    };
    // A name that is not in the table gives an empty std::function, and calling that throws
    // std::bad_function_call. A new "what" in settings_data() therefore needs a getter here as
    // well.
    return getters.value(what)(w);
}

} // namespace

// The tests share one pattern: stored settings and left-behind folders are prepared, the expected
// prompts are queued, and then a LoadedModel is started through subReadStartupSettings(),
// subFormLoad() or QvTest::nextStart(). Settings, gProcess() and folders on disk outlive a single
// test, so what init() does not reset has to be cleaned up by the test that made it. Qt Test pairs
// a slot with its rows by the _data suffix.
class tst_startup : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and again before each data row, so a value
    // stored by one row is gone when the next one starts. gRegWriteAccess lives in process-wide
    // state, which a new LoadedModel does not bring back by itself.
    void init() {
        clearSettings();
        gProcess().gRegWriteAccess = true;
    }
    void settings_data();
    void settings();
    void defaults();
    void onceOnlyAndWebHost();
    void opensTheNamedModel();
    void commandLineNeverReplacesTheOpenModel();
    void recoveryRestoresOwnCopyByNumber();
    void recoveryDeclinedThenDeleted();
    void recoveryOffersOnlyTheModelAskedFor();
    void recoveryDeclinedThenOpensTheModelAskedFor();
    void recoveryOnlyOfOwnFoldersAndWithALogin_data();
    void recoveryOnlyOfOwnFoldersAndWithALogin();
    void recoveryLeavesLiveAndLaterSessionsAlone_data();
    void recoveryLeavesLiveAndLaterSessionsAlone();
    void emptyLeftBehindFoldersGo();
};

// Each row stores one text under a section and key and names the one field that must show the
// result. The rows come in groups: values inside the limits, at the limits, outside them, and
// texts that are not numbers. The fallbacks differ from setting to setting, so the expected value
// of one row cannot be carried over to another.
void tst_startup::settings_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QVariant>("expected");
    // The type of v matters as well as its value: a double literal such as 10.0 sends settings()
    // down its floating-point comparison, while int, bool and QString values are compared as
    // QVariants.
    auto row = [](const char *name, const char *sec, const char *key, const char *stored, const char *what, QVariant v) {
        QTest::newRow(name) << QString::fromLatin1(sec) << QString::fromLatin1(key) << QString::fromLatin1(stored)
                            << QString::fromLatin1(what) << v;
    };
    // A stored 0 is replaced by 3, and the format string follows the replaced number. The format
    // has one place after the point for each decimal, the last being a 0: 1 gives "##.0", 3 gives
    // "##.##0" and 5 gives "##.####0".
    row("decimals DG 0 -> 3", "Option", "NumberOfDecimalsInDG", "0", "mNumOfDecimalsInDG", 3);
    row("decimals DG 0 format", "Option", "NumberOfDecimalsInDG", "0", "mFmtStr", QStringLiteral("##.##0"));
    row("decimals DG 1", "Option", "NumberOfDecimalsInDG", "1", "mFmtStr", QStringLiteral("##.0"));
    row("decimals DG 3", "Option", "NumberOfDecimalsInDG", "3", "mFmtStr", QStringLiteral("##.##0"));
    row("decimals MV 5", "Option", "NumberOfDecimalsInMV", "5", "mFmtStrMV", QStringLiteral("##.####0"));
    // The accepted range includes both ends: 8 and 24 are kept, while 7.5 and 25 fall back to 10,
    // as does a word.
    row("data font 7.5", "Fonts", "DataGridFontSize", "7.5", "mDataGridFontsize", 10.0);
    row("data font 25", "Fonts", "DataGridFontSize", "25", "mDataGridFontsize", 10.0);
    row("data font word", "Fonts", "DataGridFontSize", "large", "mDataGridFontsize", 10.0);
    row("data font 24", "Fonts", "DataGridFontSize", "24", "mDataGridFontsize", 24.0);
    row("data font 8", "Fonts", "DataGridFontSize", "8", "mDataGridFontsize", 8.0);
    // Each grid has a fallback of its own: a size out of range becomes 8 for priorities and 12 for
    // alternatives, against 10 for the data grid above.
    row("priorities font 30", "Fonts", "PrioritiesGridFonSize", "30", "mPrioritiesGridFontSize", 8.0);
    row("alts font 4", "Fonts", "AltsGridFontSize", "4", "mAltsGridFontSize", 12.0);
    // Zero is handled differently by the two widths: the alternatives column turns it into 2000,
    // while the data column keeps it, although 2000 is also that column's value when nothing is
    // stored.
    row("alts column 0", "Option", "DataAlternativesColWidth", "0", "mDataAltsColWidth", 2000);
    row("data column 0 stays", "Option", "DataGridColWidth", "0", "mDataGridColWidth", 0);
    row("autosave word", "Option", "AutoSaveFileSaveEvery", "soon", "mOptAutoSaveEvery", 10);
    row("autosave 5", "Option", "AutoSaveFileSaveEvery", "5", "mOptAutoSaveEvery", 5);
    // 99999999999 does not fit in a 32-bit int. It must end as the default 10, like the word
    // "soon", and not as a wrapped number.
    row("autosave overflow", "Option", "AutoSaveFileSaveEvery", "99999999999", "mOptAutoSaveEvery", 10);
    row("judgment order 2", "Option", "JudgmentOrder", "2", "mOptJdgOrder", 2);
    row("judgment order 7", "Option", "JudgmentOrder", "7", "mOptJdgOrder", 0);
    // A fraction is rounded, not cut off: 1.5 becomes 2, which is a valid order, whereas 7 is
    // outside the choices and becomes 0.
    row("judgment order half", "Option", "JudgmentOrder", "1.5", "mOptJdgOrder", 2);
    // Flags are read as numbers, with anything but zero meaning true. "yes" has no number and
    // gives false, -1 gives true, and " 2 apples" gives true because the leading blank is skipped
    // and the 2 is read before the text stops the scan.
    row("auto advance word", "Option", "AutoAdvance", "yes", "gAutoAdvance", false);
    row("auto advance -1", "Option", "AutoAdvance", "-1", "gAutoAdvance", true);
    row("full path 0", "Option", "FullPath", "0", "gShowFullPath", false);
    row("full path leading number", "Option", "FullPath", " 2 apples", "gShowFullPath", true);
    // Exponents are understood, so "1e2" is 100. A word gives 0 here and not the 30 that
    // defaults() expects when nothing is stored: a damaged value and an absent one are different
    // cases for this setting.
    row("path chars exponent", "Option", "PathChars", "1e2", "gPathChars", 100);
    row("path chars word", "Option", "PathChars", "many", "gPathChars", 0);
    // Zero is a legal interval and is kept. 40000 is above 32767, the largest signed 16-bit value,
    // and gives the default 16.
    row("update interval 0", "Maintenance", "UpdatesInterval", "0", "gUpdatesInterval", 0);
    row("update interval overflow", "Maintenance", "UpdatesInterval", "40000", "gUpdatesInterval", 16);
    row("view local global 3", "Option", "ViewLocalGlobal", "3", "mViewLocalGlobal", 3);
    row("view local global 9", "Option", "ViewLocalGlobal", "9", "mViewLocalGlobal", 1);
    row("alts or children 2", "Option", "ShowAltsOrChildren", "2", "mShowAlternativesOrChildren", 2);
    row("move direction word", "Option", "DataMoveNextDirection", "down", "mDataMoveNextDirection", 0);
    row("keypads 60", "Option", "KeypadMaxNum", "60", "gKeypadMaxNum", 60);
    // Text after the number is ignored, so "9.5pt" yields 9.5.
    row("allocation font", "Fonts", "BXMainFontSize", "9.5pt", "gBXMainFontSize", 9.5);
    row("last location", "Recent", "RemoteLocation", "/models/", "mLocation", QStringLiteral("/models/"));
    row("tree font 30", "Fonts", "TreeViewFontSize", "30", "treeFontSize", 12.0);
    row("tree font 10", "Fonts", "TreeViewFontSize", "10", "treeFontSize", 10.0);
    row("tree font name", "Fonts", "TreeViewFontName", "Courier", "treeFontName", QStringLiteral("Courier"));
}

// The value has to be stored before the settings are read, and a fresh window is used so that no
// field carries a value from an earlier row.
void tst_startup::settings() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, what);
    QFETCH(QVariant, expected);
    put(section, key, stored);
    QvTest::LoadedModel w;
    // Both forms of the call are made, true first, as in defaults(), so a row need not say which
    // of the two reads its setting.
    w.subReadStartupSettings(true);
    w.subReadStartupSettings(false);
    const QVariant got = read(w, what);
    // Font sizes are held as floats and widened by read(), so they are compared as doubles, where
    // QCOMPARE allows a tiny relative difference.
    if (expected.typeId() == QMetaType::Double)
        QCOMPARE(got.toDouble(), expected.toDouble());
    else
        QCOMPARE(got, expected);
}

// init() has emptied the settings, so these are the values a user gets who has never stored
// anything. Several of them are also the fallbacks that settings_data() expects for damaged input;
// a changed default usually means changing rows there too.
void tst_startup::defaults() {
    QvTest::LoadedModel w;
    // Set to something other than the default on purpose: the 0 checked below then proves that
    // reading wrote the default, and not that the field was left untouched.
    w.model.mOptJdgOrder = 2;
    w.subReadStartupSettings(true);
    w.subReadStartupSettings(false);
    QCOMPARE(w.model.mOptJdgOrder, 0);
    QCOMPARE(w.model.mViewLocalGlobal, 1);
    QCOMPARE(w.model.mOptAutoSaveEvery, 10);
    QVERIFY(!w.model.mOptAutoSave);
    QCOMPARE(w.model.mShowAlternativesOrChildren, 1);
    QVERIFY(w.model.mbLinkAltsInDataGrid);
    QCOMPARE(w.model.mFmtStr, QStringLiteral("##.##0"));
    // QCOMPARE wants the same type on both sides, hence the qint16 here and the f suffixes on the
    // font sizes below.
    QCOMPARE(w.model.mNumOfDecimalsInMV, qint16(3));
    QCOMPARE(w.model.mDataGridColWidth, 2000);
    QCOMPARE(w.model.mDataZeroColWidth, 600);
    QVERIFY(w.model.mShowUDcolumns && w.model.mShowMapKey && !w.model.mShowTotals);
    QCOMPARE(w.model.mDataGridFontsize, 10.0f);
    QCOMPARE(w.model.mPrioritiesGridFontSize, 8.0f);
    QCOMPARE(w.model.mAltsGridFontSize, 12.0f);
    QCOMPARE(w.mtv()->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(w.mtv()->font().pointSizeF(), 12.0);
    QCOMPARE(int(gProcess().gUpdatesInterval), 16);
    QCOMPARE(int(gProcess().gPathChars), 30);
    QVERIFY(gProcess().gShowFullPath);
    QVERIFY(gProcess().gEnableStructuring);
    QVERIFY(w.model.mPromptToShowSensitivity);
    QVERIFY(StartupSettings::values().gPrintDateTime);
}

// Covers two windows in turn under one set of prompts. No answer is queued on p, and it is checked
// after both windows are gone, so neither start may ask anything.
void tst_startup::onceOnlyAndWebHost() {
    QvTest::Prompts p;
    put("Option", "JudgmentOrder", QStringLiteral("2"));
    put("Fonts", "TreeViewFontName", QStringLiteral("Courier"));
    {
        QvTest::LoadedModel w;
        w.model.mSessionID = 1;
        w.subFormLoad();
        QCOMPARE(w.model.mOptJdgOrder, 2);
        QVERIFY(w.held("mFormLoadDone").toBool());
        QVERIFY(!w.held("mWindowSwitchInProgress").toBool());
        // The positions in this list carry meaning, so two of them are pinned by index; inserting
        // a name in the middle would shift them and fail here.
        QCOMPARE(w.held("mFormulaTypeNames").toStringList().at(4), QStringLiteral("RATINGS"));
        QCOMPARE(w.held("mFormulaTypeNames").toStringList().at(9), QStringLiteral("Pairwise"));
        // A second call changes nothing.
        put("Option", "JudgmentOrder", QStringLiteral("1"));
        // The stored order is now 1. A call that read the settings again would put 1 in the field,
        // so the 2 that remains shows the earlier preparation was not repeated.
        w.subFormLoad();
        QCOMPARE(w.model.mOptJdgOrder, 2);
    }
    {
        // A web host's window reads only the fonts and recent models.
        QvTest::LoadedModel w;
        // The flag must be set before subFormLoad(), which decides by it what to read. The stored
        // order is still 1 at this point, so the 0 set below stays only if that option is skipped,
        // while Courier shows that the fonts were read.
        w.model.mWebForm = true;
        w.model.mOptJdgOrder = 0;
        w.subFormLoad();
        QCOMPARE(w.model.mOptJdgOrder, 0);
        QCOMPARE(w.mtv()->font().family(), QStringLiteral("Courier"));
    }
    QV_VERIFY_PROMPTS(p);
}

// Runs the same start twice, with a file that exists and with one that does not. The second must
// fail quietly: names cleared, tree empty, no prompt.
void tst_startup::opensTheNamedModel() {
    const QString path = makeModel(QvTest::tempPath(QStringLiteral("named.ahp")), QStringLiteral("Named goal"));
    QvTest::Prompts p;
    {
        QvTest::LoadedModel w;
        w.model.mSessionID = 2;
        w.model.mAppFilename = path;
        w.subFormLoad();
        QCOMPARE(w.model.mDbSource, 1);
        // The path is split so that joining the two parts gives it back unchanged; mLocation
        // therefore keeps its trailing separator.
        QCOMPARE(w.model.mLocation + w.model.mModelName, path);
        QCOMPARE(LoadTree::FirstNode(*w.mtv()).Text(), QStringLiteral("Named goal"));
        // Drops the connection to the model while the window still exists, before the block
        // destroys it.
        w.model.mAdoCn.reset();
    }
    {
        QvTest::LoadedModel w;
        w.model.mSessionID = 2;
        w.model.mAppFilename = path + QStringLiteral(".missing");
        w.subFormLoad();
        QVERIFY(w.model.mAppFilename.isEmpty() && w.model.mLocation.isEmpty() && w.model.mModelName.isEmpty());
        QCOMPARE(w.mtv()->NodeCount(), 0);
    }
    QV_VERIFY_PROMPTS(p);
}

// The model is opened by subFormLoad() first, and only then does main() look at the arguments.
// Both the full name and its two parts are checked, since a partial replacement would leave them
// disagreeing.
void tst_startup::commandLineNeverReplacesTheOpenModel() {
    const QString path = makeModel(QvTest::tempPath(QStringLiteral("open.ahp")));
    put("Maintenance", "UpdatesInterval", QStringLiteral("0"));
    QvTest::Prompts p;
    QvTest::LoadedModel w;
    w.model.mSessionID = 2;
    w.model.mAppFilename = path;
    w.subFormLoad();
    // The test program's own arguments stand in for a host's command line.
    w.main();
    QCOMPARE(w.model.mAppFilename, path);
    QCOMPARE(w.model.mLocation + w.model.mModelName, path);
    w.model.mAdoCn.reset();
    QV_VERIFY_PROMPTS(p);
}

void tst_startup::recoveryRestoresOwnCopyByNumber() {
    // The model lives in its own folder, known from the recent models.
    const QString modelDir = QvTest::tempPath(QStringLiteral("models"));
    QDir().mkpath(modelDir);
    const QString model = makeModel(QDir(modelDir).filePath(QStringLiteral("Car.ahp")), QStringLiteral("Current"));
    // The recent-models entry is what ties the copies named Car to the folder of the original. The
    // last location is pointed at another folder on purpose, so a restore that relied on it would
    // produce the wrong path.
    put("Recent", "MRUFile1", model);
    put("Recent", "RemoteLocation", QvTest::tempPath(QStringLiteral("elsewhere")));
    const QString left = leftBehindFolder(QStringLiteral("20200101-000000-000-999999-1"));
    makeModel(QDir(left).filePath(QStringLiteral("Car.AHB0001")), QStringLiteral("One"));
    makeModel(QDir(left).filePath(QStringLiteral("Car.AHB0003")), QStringLiteral("Three"));
    makeModel(QDir(left).filePath(QStringLiteral("House.AHB0002")), QStringLiteral("House"));

    QvTest::Prompts p;
    // Prompts are queued in the order they must appear: the notice about the earlier run, then the
    // list of copies.
    p->expectMessage(Prompt::vbOK, QStringLiteral("A previous execution was not successful"));
    QStringList offered;
    p->expectDialog(QStringLiteral("frmReverts"), true, [&offered](QDialog &d) {
        auto *grid = d.findChild<FlexGrid *>(QStringLiteral("flxReverts"));
        // Copies start at grid row 2. Here copy 1 is in row 2 and copy 3 in row 3, so choosing row
        // 3 picks the second entry; a restore that took the row's position for the copy's number
        // would look for copy 2, which does not exist.
        for (int r = 2; r < grid->Rows(); ++r) offered << grid->TextMatrix(r, 1);
        grid->setRow(3);   // the second point: the copy numbered 3
    });
    QvTest::LoadedModel w;
    w.model.mSessionID = 1;
    w.subFormLoad();
    QV_VERIFY_PROMPTS(p);
    QCOMPARE(offered, (QStringList{"Revert copy 1", "Revert copy 3"}));   // only this model's copies
    // The window bears the original's name while its content comes from the copy: the goal reads
    // "Three", not "Current". The restored window also takes over the left-behind folder as its
    // own backup folder, checked next.
    QCOMPARE(w.model.mAppFilename, model);
    QCOMPARE(LoadTree::FirstNode(*w.mtv()).Text(), QStringLiteral("Three"));
    QCOMPARE(QFileInfo(w.model.fcnQVbackupFolder()).absoluteFilePath(), QFileInfo(left).absoluteFilePath());
    // The folder is this window's now: a second program would leave it alone.
    QVERIFY(db::FileLock::othersHold(left));
    w.model.mAdoCn.reset();
    w.model.DeleteBackupFolder();
}

// Two starts over the same folder. The first answers No to deletion and must leave the copy in
// place; the second answers Yes and must remove it.
void tst_startup::recoveryDeclinedThenDeleted() {
    const QString left = leftBehindFolder(QStringLiteral("20200101-000000-000-999998-1"));
    makeModel(QDir(left).filePath(QStringLiteral("Car.AHB0001")));
    // No keeps the copies and goes on; the list does not come back, and the
    // next start offers them again.
    {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("previous execution"));
        p->expectDialog(QStringLiteral("frmReverts"), false);
        p->expectMessage(Prompt::vbNo, QStringLiteral("OK to Delete files in backupfolder?"));
        // Declared inside the block so that this window is destroyed before the second start
        // examines the folder; a folder held by a live session is not offered.
        QvTest::LoadedModel first;
        QvTest::nextStart(first, QStringLiteral("named-by-the-session.ahp"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(p->asked().last().style & Prompt::vbDefaultButton2);   // never deleted by a default answer
        QVERIFY(QFileInfo::exists(QDir(left).filePath(QStringLiteral("Car.AHB0001"))));
    }
    // The same prompts are expected again, which shows that declining the list marks nothing as
    // dealt with. The Yes then removes the whole folder, and the window is left without a model, a
    // tree or any listed backups.
    QvTest::Prompts p;
    p->expectMessage(Prompt::vbOK, QStringLiteral("previous execution"));
    p->expectDialog(QStringLiteral("frmReverts"), false);
    p->expectMessage(Prompt::vbYes, QStringLiteral("OK to Delete files in backupfolder?"));
    QvTest::LoadedModel w;
    QvTest::nextStart(w, QStringLiteral("named-by-the-session.ahp"));
    QV_VERIFY_PROMPTS(p);
    QVERIFY(!QFileInfo::exists(left));
    QVERIFY(w.model.mAppFilename.isEmpty());
    QCOMPARE(w.model.mcBackups.Count(), 0);
    QCOMPARE(w.mtv()->NodeCount(), 0);
}

// Opening a model, the copies an earlier run left of another model are not
// offered: that model's folder waits, and the model asked for opens.
void tst_startup::recoveryOffersOnlyTheModelAskedFor() {
    const QString model = makeModel(QvTest::tempPath(QStringLiteral("Asked.ahp")), QStringLiteral("Asked for"));
    const QString left = leftBehindFolder(QStringLiteral("20200101-000000-000-999994-1"));
    makeModel(QDir(left).filePath(QStringLiteral("House.AHB0001")), QStringLiteral("House"));
    QvTest::Prompts p;   // nothing to ask
    QvTest::LoadedModel w;
    QvTest::nextStart(w, model);
    QV_VERIFY_PROMPTS(p);
    QCOMPARE(w.model.mAppFilename, model);
    QCOMPARE(LoadTree::FirstNode(*w.mtv()).Text(), QStringLiteral("Asked for"));
    QVERIFY(QFileInfo::exists(QDir(left).filePath(QStringLiteral("House.AHB0001"))));
    QVERIFY(QFileInfo::exists(db::FileLock::lockPathFor(left)));   // still offered when House is opened
    // The window must have made a backup folder of its own and not taken over the one with House's
    // copies.
    QVERIFY(QFileInfo(w.model.fcnQVbackupFolder()).absoluteFilePath() != QFileInfo(left).absoluteFilePath());
    w.model.mAdoCn.reset();
    w.model.DeleteBackupFolder();
    // The folder does not belong to this window, so the test removes it itself. Left in place, it
    // would be found by the starts of later tests.
    QDir(left).removeRecursively();
}

// The copies of the model asked for are offered, only they, and declining
// them (and deleting them) opens the model as it is.
void tst_startup::recoveryDeclinedThenOpensTheModelAskedFor() {
    const QString model = makeModel(QvTest::tempPath(QStringLiteral("Kept.ahp")), QStringLiteral("As it is"));
    const QString left = leftBehindFolder(QStringLiteral("20200101-000000-000-999993-1"));
    // A copy of another model in the same folder: the choice has to be made file by file, not
    // folder by folder.
    makeModel(QDir(left).filePath(QStringLiteral("Barn.AHB0001")), QStringLiteral("Barn"));
    makeModel(QDir(left).filePath(QStringLiteral("Kept.AHB0002")), QStringLiteral("Copy"));
    QvTest::Prompts p;
    p->expectMessage(Prompt::vbOK, QStringLiteral("previous execution"));
    QStringList offered;
    p->expectDialog(QStringLiteral("frmReverts"), false, [&offered](QDialog &d) {
        auto *grid = d.findChild<FlexGrid *>(QStringLiteral("flxReverts"));
        for (int r = 2; r < grid->Rows(); ++r) offered << grid->TextMatrix(r, 1);
    });
    p->expectMessage(Prompt::vbYes, QStringLiteral("OK to Delete files in backupfolder?"));
    QvTest::LoadedModel w;
    QvTest::nextStart(w, model);
    QV_VERIFY_PROMPTS(p);
    // The size is checked first because a failed QCOMPARE leaves the function, so first() is never
    // reached on an empty list.
    QCOMPARE(offered.size(), 1);
    // The 2 comes from the file name Kept.AHB0002, not from the position in the list, where this
    // is the only entry.
    QCOMPARE(offered.first(), QStringLiteral("Revert copy 2"));
    QCOMPARE(w.model.mAppFilename, model);
    QVERIFY(w.model.mAdoCn && w.model.mAdoCn->isOpen());
    QCOMPARE(LoadTree::FirstNode(*w.mtv()).Text(), QStringLiteral("As it is"));
    // Yes deletes the folder as a whole, with Barn's copy in it, even though only Kept's copy was
    // listed.
    QVERIFY(!QFileInfo::exists(left));
    w.model.mAdoCn.reset();
    w.model.DeleteBackupFolder();
}

// Only a folder that one of our sessions made for this user is offered (its
// owner, closed to others, with the session's lock file; copies that are
// plain files), and a restored model is opened through the usual login: a
// folder planted in the state folder opens no protected model.
void tst_startup::recoveryOnlyOfOwnFoldersAndWithALogin_data() {
    // One kind meets every condition, and each of the others breaks a single one, so a failing row
    // points at the check concerned.
    QTest::addColumn<QString>("kind");
    QTest::newRow("our session's folder") << "own";
    QTest::newRow("planted without a lock file") << "no lock";
    QTest::newRow("others may write the folder") << "open";
    QTest::newRow("the copy leads elsewhere") << "link";
}

void tst_startup::recoveryOnlyOfOwnFoldersAndWithALogin() {
    QFETCH(QString, kind);
    const QString model = makeModel(QvTest::tempPath(QStringLiteral("Guarded.ahp")), QStringLiteral("Current"));
    {
        // The block closes this connection before the file is copied below. PID 0 becomes the only
        // person, with a scrambled password, so opening the model has to ask for a login.
        db::Connection cn(db::Connection::fileConnectionString(model));
        cn.Open();
        cn.Execute(QStringLiteral("DELETE FROM People"));
        cn.Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating, Password) VALUES (0, 'Boss', 0, -1, ?)"),
                   {Globals::fcnScramblePassword(QStringLiteral("secret"))});
    }
    const QString left = leftBehindFolder(QStringLiteral("20200101-000000-000-999990-1"));
    const QString copy = QDir(left).filePath(QStringLiteral("Guarded.AHB0001"));
    // Copied after the password was set, so the copy is protected in the same way. Renaming the
    // goal in the copy alone then lets the tree show which of the two files was opened.
    QFile::copy(model, copy);
    {
        db::Connection cn(db::Connection::fileConnectionString(copy));
        cn.setHoldsLock(false);
        cn.Open();
        cn.Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = 'Restored' WHERE NID = 'N1'"));
    }
    if (kind == QLatin1String("no lock")) QVERIFY(QFile::remove(db::FileLock::lockPathFor(left)));
    if (kind == QLatin1String("open")) QFile::setPermissions(left, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                                         QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::WriteOther | QFileDevice::ExeOther);
    if (kind == QLatin1String("link")) {
        const QString elsewhere = QvTest::tempPath(QStringLiteral("elsewhere.ahp"));
        // QFile::rename() does not overwrite, so a file left from an earlier run has to go first;
        // it is normally absent, and the result is not checked.
        QFile::remove(elsewhere);
        // The copy is moved out and a link with its name put in its place. The link still leads to
        // a valid model, so nothing but its being a link can rule it out.
        QVERIFY(QFile::rename(copy, elsewhere));
        QVERIFY(QFile::link(elsewhere, copy));
    }

    QvTest::Prompts p;
    const bool offered = kind == QLatin1String("own");
    if (offered) {
        p->expectMessage(Prompt::vbOK, QStringLiteral("A previous execution was not successful"));
        p->expectDialog(QStringLiteral("frmReverts"), true, [](QDialog &d) {
            d.findChild<FlexGrid *>(QStringLiteral("flxReverts"))->setRow(2);
        });
    }
    // These are expected for every kind, after any recovery prompts: a restored copy asks for the
    // same login as the current model. The name is answered with "0", the PID inserted above.
    p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
    p->expectInput(QStringLiteral("secret"), QStringLiteral("Enter Facilitator Password"));
    QvTest::LoadedModel w;
    QvTest::nextStart(w, model);
    QV_VERIFY_PROMPTS(p);
    QVERIFY(w.model.mAdoCn && w.model.mAdoCn->isOpen());
    QCOMPARE(LoadTree::FirstNode(*w.mtv()).Text(), offered ? QStringLiteral("Restored") : QStringLiteral("Current"));
    // Compares two truths: the window uses the left-behind folder exactly when its copy was
    // offered and restored.
    QCOMPARE(QFileInfo(w.model.fcnQVbackupFolder()).absoluteFilePath() == QFileInfo(left).absoluteFilePath(), offered);
    w.model.mAdoCn.reset();
    w.model.DeleteBackupFolder();
    // Needed for the "open" kind, whose folder was opened to group and others. Folders that were
    // turned down are still on disk and are removed here so that later tests do not find them.
    QFile::setPermissions(left, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir(left).removeRecursively();
}

// Each row has one reason to stay away: a first session meeting a locked folder, and a second
// session meeting an unlocked one. Combining them would hide which rule did the work.
void tst_startup::recoveryLeavesLiveAndLaterSessionsAlone_data() {
    QTest::addColumn<int>("sessionID");
    QTest::addColumn<bool>("folderLockHeld");
    QTest::newRow("folder held by a running session") << 1 << true;
    QTest::newRow("second session") << 2 << false;
}

void tst_startup::recoveryLeavesLiveAndLaterSessionsAlone() {
    QFETCH(int, sessionID);
    QFETCH(bool, folderLockHeld);
    const QString left = leftBehindFolder(QStringLiteral("20200101-000000-000-999997-1"));
    makeModel(QDir(left).filePath(QStringLiteral("Car.AHB0001")));
    db::FileLock other;   // stands in for the other program
    // The lock is taken within this same process, so the row relies on FileLock treating a
    // different object as a different holder. It must be held before subFormLoad() runs.
    if (folderLockHeld) QVERIFY(other.acquire(left, db::FileLock::Kind::Exclusive));
    QvTest::Prompts p;
    QvTest::LoadedModel w;
    w.model.mSessionID = sessionID;
    w.subFormLoad();
    QV_VERIFY_PROMPTS(p);
    QVERIFY(QFileInfo::exists(QDir(left).filePath(QStringLiteral("Car.AHB0001"))));
    QVERIFY(QFileInfo(w.model.fcnQVbackupFolder()).absoluteFilePath() != QFileInfo(left).absoluteFilePath());
    // Released before the folder is deleted, so the lock does not outlive what it covers.
    other.release();
    QDir(left).removeRecursively();
    w.model.DeleteBackupFolder();
}

// Two left-behind folders without copies: the empty one is removed without asking, while a single
// unfamiliar file is enough to keep the other. Having no copies to offer is therefore not
// sufficient reason to delete.
void tst_startup::emptyLeftBehindFoldersGo() {
    const QString empty = leftBehindFolder(QStringLiteral("20200101-000000-000-999996-1"));
    const QString other = leftBehindFolder(QStringLiteral("20200101-000000-000-999995-1"));
    QVERIFY(QvTest::writeFile(QDir(other).filePath(QStringLiteral("notes.txt"))));
    QvTest::Prompts p;
    QvTest::LoadedModel w;
    w.model.mSessionID = 1;
    w.subFormLoad();
    QV_VERIFY_PROMPTS(p);
    QVERIFY(!QFileInfo::exists(empty));
    QVERIFY(QFileInfo::exists(QDir(other).filePath(QStringLiteral("notes.txt"))));   // not ours to judge
    QDir(other).removeRecursively();
    w.model.DeleteBackupFolder();
}

QV_TEST_MAIN(tst_startup)
} // namespace tests_startup
#include "tst_startup.moc"
