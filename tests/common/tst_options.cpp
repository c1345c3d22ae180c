/*
 * Exercises the options dialog from stored setting to control and back: how texts are read with
 * their defaults and limits, what the controls show, and what a change writes to the settings, the
 * process values and an open model. Each test starts from an emptied settings store, and most then
 * call runDialog, which queues a script and the expected messages before opening the dialog. The
 * script acts on the live controls and the dialog is closed by cancel, which still keeps the
 * changes. Checks after closing read the store again or call subReadProcessOptions, as a new start
 * would.
 */
#include "ModelFixture.h"
#include "ModelTree.h"
#include "NullHostsStructuring.h"
#include "QvTest.h"
#include "shell/WindowHandle.h"
#include "common/Options.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/UpDown.h"
#include "mainwindow/frmOptions.h"
#include "engine/EngineSupport.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace tests_options {

namespace {

// Section and key of the settings that snapshot compares. A new program option has to be added
// here before cancelKeepsEverything can notice a change to it.
const char *const kProgramKeys[][2] = {
    {"Option", "ShowAltsOrChildren"}, {"Option", "LinkAltsInDataGrid"}, {"Option", "FullPath"},
    {"Option", "ShowGlobalAltIDs"}, {"Option", "ShowNoneAidOrIndex"}, {"Option", "AutoAdvance"},
    {"Option", "JudgmentOrder"}, {"Option", "ShowPrioritiesAndHistogramInUpperRightPane"},
    {"Option", "EnableStructuring"}, {"Option", "PathChars"}, {"Option", "SaveBackupCopies"},
    {"Option", "HideIdealAlternative"}, {"Option", "PerformAutoSave"}, {"Option", "AutoSaveFileSaveEvery"},
    {"Option", "NumberOfDecimalsInDG"}, {"Option", "NumberOfDecimalsInMV"}, {"Option", "AutoScroll"},
    {"Fonts", "DataGridFontName"}, {"Maintenance", "UpdatesInterval"}, {"Option", "SendEMail"}};

// The marker tells a key that was never written from one stored as an empty text;
// cancelKeepsEverything looks for it at the end of a line.
QString setting(const char *section, const char *key) {
    return Registry::fcnGetSetting(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<missing>"));
}
void store(const char *section, const char *key, const QString &v) {
    Registry::subSaveSetting(QString::fromLatin1(section), QString::fromLatin1(key), v);
}

// Every stored program option and every process-wide value, as one comparable text.
QString snapshot() {
    // One line per key, then two lines of process values, in a fixed order, so that two snapshots
    // can be compared line by line.
    QStringList s;
    for (auto &k : kProgramKeys) s << QStringLiteral("%1/%2=%3").arg(k[0], k[1], setting(k[0], k[1]));
    const ProcessState &g = gProcess();
    s << QStringLiteral("g:%1 %2 %3 %4 %5 %6 %7 %8 %9")
             .arg(g.gShowFullPath).arg(g.gPathChars).arg(g.gShowGlobalAltIDs).arg(g.gShowPrioritiesAndHistogram)
             .arg(g.gShowPriorityBars).arg(g.gAutoAdvance).arg(g.gMoveNextDelay).arg(g.gDeferCalculations)
             .arg(g.gRecalculateBeforeSave);
    s << QStringLiteral("g2:%1 %2 %3").arg(g.gSaveBackupCopies).arg(g.gEnableStructuring).arg(g.gUpdatesInterval);
    return s.join(QLatin1Char('\n'));
}

// The store is deleted before the process values are read again; the other way round they would
// keep what the previous test had stored. Reading also resets values without a settings key, such
// as gDeferCalculations.
void clearSettings() {
    QFile::remove(Registry::fcnUserStorePath());
    gProcess().gfrmMain.clear();
    Options::subReadProcessOptions();
}

// Unchecked cast, valid for the scripts registered under the name frmOptions.
frmOptions &dlg(QDialog &d) { return static_cast<frmOptions &>(d); }

// The dialog on the options of model, over its window's parts (the stored
// settings alone without a model).
void showOptions(ModelContext *model = nullptr, const QvTest::OptionsParts *parts = nullptr) {
    // The parts count only together with a model; without one the host is null as well.
    frmOptions::subShowOptions(model, model ? QvTest::optionsHost(*model, parts) : nullptr);
}

// Opens the dialog; fill runs on it as the user would, then it closes by cancel (Esc).
// messages: the text of each message box the filling is expected to raise.
void runDialog(QvTest::Prompts &p, std::function<void(frmOptions &)> fill, bool accept = false,
               const QStringList &messages = {}, ModelContext *model = nullptr,
               const QvTest::OptionsParts *parts = nullptr) {
    // Queued before showOptions, which must find the script waiting. With accept false the dialog
    // is cancelled, and the tests still expect the new values afterwards: changes apply as they
    // are made or on closing, and cancel does not undo them.
    p->expectDialog(QStringLiteral("frmOptions"), accept, [fill](QDialog &d) {
        d.show();
        if (fill) fill(dlg(d));
    });
    // Expected in the order given, each answered with OK. Without messages the filling is expected
    // to raise none.
    for (const QString &m : messages) p->expectMessage(Prompt::vbOK, m);
    showOptions(model, parts);
}

} // namespace

class tst_Options : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so no row sees settings
    // stored by an earlier one.
    void init() { clearSettings(); }

    // A switch is on when its text starts with a number other than 0: " 2 days" reads as 2 and is
    // on, while "yes" and "True" have no leading number, read as 0 and are off.
    void switchText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("on");
        QTest::newRow("-1") << "-1" << true;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("number first") << " 2 days" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("yes") << "yes" << false;
        QTest::newRow("True (not a number)") << "True" << false;
    }
    void switchText() {
        QFETCH(QString, text);
        QFETCH(bool, on);
        QCOMPARE(Options::fcnSwitchValue(text), on);
    }

    // A stored count below 1 means 3. The format has one # fewer than there are decimals and then
    // a 0, so 1 gives "##.0" and 5 gives four # and the 0.
    void decimals_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("format");
        QTest::newRow("0") << 0 << 3 << "##.##0";
        QTest::newRow("-2") << -2 << 3 << "##.##0";
        QTest::newRow("1") << 1 << 1 << "##.0";
        QTest::newRow("2") << 2 << 2 << "##.#0";
        QTest::newRow("3") << 3 << 3 << "##.##0";
        QTest::newRow("5") << 5 << 5 << "##.####0";
    }
    void decimals() {
        QFETCH(int, stored);
        QFETCH(int, count);
        QFETCH(QString, format);
        store("Option", "NumberOfDecimalsInMV", QString::number(stored));
        Options::WindowOptions w = Options::fcnReadWindowOptions();
        QCOMPARE(w.NumberOfDecimalsInMV, count);
        // The format function gets the stored number, not the corrected count, so it has to turn 0
        // and -2 into 3 by itself.
        QCOMPARE(Options::fcnDecimalsFormat(stored), format);
    }

    // Stored values that do not fit what holds them read as the default, never as an overflow.
    void storedOutOfRange() {
        // Cut down to 16 bits, 70000 would turn into 4464 and 99999 into -31073; both must give
        // their defaults, 30 and 16, instead.
        store("Option", "PathChars", "70000");
        store("Maintenance", "UpdatesInterval", "99999");
        // Above the 35791 minutes the dialog accepts, so the default of 10 is read.
        store("Option", "AutoSaveFileSaveEvery", "999999");
        // 30 is not among the sizes the dialog offers for the tree, which end at 24, so the size
        // falls back to 12.
        store("Fonts", "TreeViewFontSize", "30");
        store("Option", "ShowAltsOrChildren", "7");
        Options::subReadProcessOptions();
        QCOMPARE(gProcess().gPathChars, qint16(30));
        QCOMPARE(gProcess().gUpdatesInterval, qint16(16));
        Options::WindowOptions w = Options::fcnReadWindowOptions();
        QCOMPARE(w.AutoSaveFileSaveEvery, 10);
        QCOMPARE(w.TreeViewFontSize, 12.0f);
        QCOMPARE(w.ShowAltsOrChildren, 1);
        // A negative length is not out of range: -1 stands for the full path without a limit and
        // must survive the check.
        store("Option", "PathChars", "-1");
        Options::subReadProcessOptions();
        QCOMPARE(gProcess().gPathChars, qint16(-1));
    }

    void defaultsShown() {
        QvTest::Prompts p;
        // init has emptied the store, so what the controls show here are the built-in defaults.
        runDialog(p, [](frmOptions &o) {
            QVERIFY(o.chkFullPath->isChecked());
            // Index 0 is the choice with a length and index 1 is "All", which
            // pathCharsEmptyMeansAll uses.
            QVERIFY(o.optPathChars[0]->isChecked());
            QCOMPARE(o.txtPathChars->text(), QString("30"));
            QVERIFY(o.optShowAltsOrChildren[1]->isChecked());
            QVERIFY(o.chkShowPrioritiesAndHisto->isChecked());
            QVERIFY(o.optShowNone->isChecked());
            QCOMPARE(o.txtNumOfDecimalsInDG->text(), QString("3"));
            QCOMPARE(o.txtNumOfDecimalsInMV->text(), QString("3"));
            QVERIFY(!o.chkAutoAdvance->isChecked());
            QCOMPARE(o.txtMilliSecondDelay->text(), QString("5"));
            QVERIFY(o.optJdgOrder[0]->isChecked());
            QVERIFY(o.optDeferCalculate[0]->isChecked());
            QVERIFY(o.chkRecalculateB4Save->isChecked());
            QVERIFY(o.optLinkAltsInDataGrid[2]->isChecked());
            QVERIFY(!o.chkAutoSave->isChecked());
            QCOMPARE(o.txtAutoSaveEvery->text(), QString("10"));
            QCOMPARE(o.UpDownAutoSave->value(), 10);
            QCOMPARE(o.UpDownAutoSave->maximum(), Options::MaxAutoSaveMinutes);
            QVERIFY(o.optEnableDisableStr[0]->isChecked());
            QVERIFY(!o.chkSend->isChecked());
            QCOMPARE(o.txtUpdates->text(), QString("16"));
            QVERIFY(o.ChkShowPriorityBars->isChecked());
            QVERIFY(o.chkPromptToShowSensGraphs->isChecked());
            QCOMPARE(o.tabOptions->count(), 6);
            QCOMPARE(o.tabOptions->tabText(5), QString("&Allow Participants"));
            QCOMPARE(o.windowTitle(), QString("Options"));
            // Without a model's facilitator the participant pages are out of reach.
            QVERIFY(!o.tabOptions->isTabEnabled(frmOptions::TabOpen));
            QVERIFY(!o.tabOptions->isTabEnabled(frmOptions::TabAllowParticipants));
            QStringList tree, alts;
            for (int i = 0; i < o.cmbFontSize->count(); ++i) tree << o.cmbFontSize->itemText(i);
            for (int i = 0; i < o.cmbAltFontSize->count(); ++i) alts << o.cmbAltFontSize->itemText(i);
            // The two lists are not the same: 16 and 20 are offered for the alternatives but not
            // for the tree.
            QCOMPARE(tree, QStringList({"8", "10", "12", "14", "18", "22", "24"}));
            QCOMPARE(alts, QStringList({"8", "10", "12", "14", "16", "18", "20", "22", "24"}));
            QCOMPARE(o.cmbFontSize->currentText(), QString("12"));
            // Setting the index in code reaches the page even though its tab is disabled. The help
            // number follows the current page: 85 here, 0 on the save page.
            o.tabOptions->setCurrentIndex(frmOptions::TabAllowParticipants);
            QCOMPARE(o.HelpContextID(), 85);
            o.tabOptions->setCurrentIndex(frmOptions::TabSave);
            QCOMPARE(o.HelpContextID(), 0);
        });
        QV_VERIFY_PROMPTS(p);
    }

    // Opening and closing without touching anything changes no value, also
    // with the full path off (the length is kept, not reset to "all").
    void cancelKeepsEverything_data() {
        QTest::addColumn<QString>("fullPath");
        QTest::addColumn<QString>("pathChars");
        QTest::newRow("defaults") << QString() << QString();
        QTest::newRow("full path off, 12 characters") << "0" << "12";
        QTest::newRow("full path on, all characters") << "-1" << "-1";
        QTest::newRow("full path off, all characters") << "0" << "-1";
    }
    void cancelKeepsEverything() {
        QFETCH(QString, fullPath);
        QFETCH(QString, pathChars);
        if (!fullPath.isEmpty()) store("Option", "FullPath", fullPath);
        if (!pathChars.isEmpty()) store("Option", "PathChars", pathChars);
        // Values other than the defaults 10 and 3, so that a dialog falling back to its defaults
        // would show up.
        store("Option", "AutoSaveFileSaveEvery", "0");
        store("Option", "NumberOfDecimalsInDG", "4");
        // store writes the settings only; the process values have to be read again before the
        // first snapshot or they would still be those from init.
        Options::subReadProcessOptions();
        // The values as start-up reads them.
        Options::WindowOptions before = Options::fcnReadWindowOptions();
        QString was = snapshot();
        QvTest::Prompts p;
        // An empty script: the dialog is shown, filled from the settings and closed again.
        runDialog(p, {});
        QV_VERIFY_PROMPTS(p);
        Options::WindowOptions after = Options::fcnReadWindowOptions();
        QCOMPARE(after.AutoSaveFileSaveEvery, before.AutoSaveFileSaveEvery);
        QCOMPARE(after.NumberOfDecimalsInDG, 4);
        // Reading back what the dialog wrote gives the same process values.
        QString written = snapshot();
        Options::subReadProcessOptions();
        QCOMPARE(snapshot(), written);
        // Stored texts may now exist where the default stood; values are unchanged.
        QStringList a = was.split('\n'), b = written.split('\n');
        // Both texts have the same number of lines in the same order. A line that ended in the
        // marker is passed over, since the dialog may write a default there; the process lines at
        // the end never carry the marker and are compared too.
        for (int i = 0; i < a.size(); ++i)
            if (!a[i].endsWith("<missing>")) QCOMPARE(b[i], a[i]);
        QCOMPARE(gProcess().gPathChars, qint16(pathChars.isEmpty() ? 30 : pathChars.toInt()));
    }

    void changeSavedAndReadBack() {
        QvTest::Prompts p;
        // One change for each kind of control, checked three times: as stored text, as process
        // values after a new read, and as window options.
        runDialog(p, [](frmOptions &o) {
            o.txtPathChars->setText("12");
            o.optLinkAltsInDataGrid[1]->click();
            // The box shows 3 at this point. It holds a single digit, so the 2 replaces the 3 and
            // does not make 32.
            QTest::keyClick(o.txtNumOfDecimalsInMV, Qt::Key_2);
            o.chkAutoSave->click();          // on: keeps its 10 minutes
            o.chkAutoSave->click();          // off: the minutes go
            o.optShowIndex->click();
            o.optJdgOrder[2]->click();        // also switches auto-advance on
            o.optDeferCalculate[1]->click();
            o.chkSaveBackupCopies->click();
            o.optEnableDisableStr[1]->click();
            o.txtUpdates->setText("0");
            o.chkSend->click();
        });
        QV_VERIFY_PROMPTS(p);
        // Switches are stored as numbers, -1 for on and 0 for off. An option group may store
        // something other than its index: link button 1 gives 0.
        QCOMPARE(setting("Option", "PathChars"), QString("12"));
        QCOMPARE(setting("Option", "LinkAltsInDataGrid"), QString("0"));
        QCOMPARE(setting("Option", "NumberOfDecimalsInMV"), QString("2"));
        QCOMPARE(setting("Option", "PerformAutoSave"), QString("0"));
        QCOMPARE(setting("Option", "AutoSaveFileSaveEvery"), QString("0"));
        QCOMPARE(setting("Option", "ShowNoneAidOrIndex"), QString("2"));
        // Choosing the index writes two keys: 2 for the choice itself and 0 for the global IDs.
        QCOMPARE(setting("Option", "ShowGlobalAltIDs"), QString("0"));
        QCOMPARE(setting("Option", "JudgmentOrder"), QString("2"));
        QCOMPARE(setting("Option", "AutoAdvance"), QString("-1"));
        QCOMPARE(setting("Option", "SaveBackupCopies"), QString("-1"));
        QCOMPARE(setting("Option", "EnableStructuring"), QString("0"));
        QCOMPARE(setting("Maintenance", "UpdatesInterval"), QString("0"));
        QCOMPARE(setting("Option", "SendEMail"), QString("-1"));
        // Defer has no settings key: it holds for this run only.
        QVERIFY(gProcess().gDeferCalculations);
        // Acts as a new start: what follows comes from the store, and the deferral, which has no
        // key, drops back to false.
        Options::subReadProcessOptions();
        QCOMPARE(gProcess().gPathChars, qint16(12));
        QVERIFY(gProcess().gAutoAdvance);
        QVERIFY(!gProcess().gEnableStructuring);
        QVERIFY(!gProcess().gDeferCalculations);
        Options::WindowOptions w = Options::fcnReadWindowOptions();
        QVERIFY(!w.LinkAltsInDataGrid);
        QCOMPARE(w.NumberOfDecimalsInMV, 2);
        QCOMPARE(w.AutoSaveFileSaveEvery, 0);
        QVERIFY(w.SendEMail);
    }

    void pathCharsEmptyMeansAll() {
        QvTest::Prompts p;
        runDialog(p, [](frmOptions &o) {
            o.optPathChars[1]->click();   // "All" empties the length
            QVERIFY(o.txtPathChars->text().isEmpty());
        });
        // The emptied length box is taken as -1, the value for all characters, not as 0.
        QCOMPARE(gProcess().gPathChars, qint16(-1));
        // The second dialog starts from what the first one left, so the two runs have to stay in
        // this order. One Prompts object serves both and is verified at the end.
        runDialog(p, [](frmOptions &o) {
            QVERIFY(o.optPathChars[1]->isChecked());
            o.chkFullPath->click();        // off: no length choice, empty box
            QVERIFY(!o.optPathChars[0]->isChecked() && !o.optPathChars[1]->isChecked());
            // Set from code, not typed: the dialog has to follow any change of the text, and the
            // path switch comes on before the dialog closes.
            o.txtPathChars->setText("7"); // a length switches the full path on again
            QVERIFY(o.chkFullPath->isChecked());
        });
        QCOMPARE(gProcess().gPathChars, qint16(7));
        QV_VERIFY_PROMPTS(p);
    }

    // Typed entries outside what a box holds are refused with a message and never overflow.
    void entriesRefused_data() {
        // The last column is what stays in the box once the offending key has been refused; the
        // digits typed before it are kept.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("left");
        QTest::newRow("letter in minutes") << "txtAutoSaveEvery" << "12a" << "Invalid character 'a'" << "12";
        // 35791 minutes are 2147460000 ms, which fits a signed 32-bit number; 35792 would be
        // 2147520000 and pass its maximum of 2147483647. The final 2 is refused, which leaves
        // 3579.
        QTest::newRow("minutes beyond the autosave clock") << "txtAutoSaveEvery" << "35792" << "at most 35791 minutes (about 24 days)" << "3579";
        QTest::newRow("largest minutes") << "txtAutoSaveEvery" << "35791" << "" << "35791";
        // One more than the signed 32-bit maximum. The first nine digits fit, so only the closing
        // 8 is refused.
        QTest::newRow("delay beyond 32 bits") << "txtMilliSecondDelay" << "2147483648" << "at most 2147483647 milliseconds" << "214748364";
        QTest::newRow("letter in delay") << "txtMilliSecondDelay" << "5x" << "Invalid character 'x'" << "5";
        QTest::newRow("letter in length") << "txtPathChars" << "3b" << "Invalid character 'b'" << "3";
    }
    void entriesRefused() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, left);
        QvTest::Prompts p;
        runDialog(p, [&](frmOptions &o) {
            // The rows name the box by its object name, so renaming a control in the dialog breaks
            // them here.
            auto *e = o.findChild<QLineEdit *>(box);
            QVERIFY(e);
            // The default has to go first, or the keys would be added to it: 10 and then 12a would
            // not leave 12.
            e->clear();
            QTest::keyClicks(e, typed);
            QCOMPARE(e->text(), left);
        }, false, message.isEmpty() ? QStringList() : QStringList{message});
        QV_VERIFY_PROMPTS(p);
        // The two boxes end up in different places: the minutes in the settings, the delay in the
        // process value. For the length the text left in the box is the whole check.
        if (box == "txtAutoSaveEvery") QCOMPARE(setting("Option", "AutoSaveFileSaveEvery"), left);
        if (box == "txtMilliSecondDelay") QCOMPARE(gProcess().gMoveNextDelay, left.toInt());
    }

    // A decimals box holds one digit, 1 to 9 as it is stored; what it shows is
    // what is stored: a 0, an emptied box or a refused key show the 3 they mean.
    void decimalsShownIsStored_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");        // "\b" stands for Backspace
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("messages");
        const QString dg = QStringLiteral("txtNumOfDecimalsInDG"), mv = QStringLiteral("txtNumOfDecimalsInMV");
        // The second 9 replaces the first, because the box never holds two digits.
        QTest::newRow("two digits: the last one") << dg << "99" << "9" << QStringList();
        // The first letter already turns the 9 into 3, and each letter raises its own message. The
        // model view's box in the next row ends on the same 3 but refuses letters silently.
        QTest::newRow("letters after a digit") << dg << "9abc" << "3"
                                               << QStringList({"Invalid character 'a'", "Invalid character 'b'", "Invalid character 'c'"});
        QTest::newRow("letters in the model view's box") << mv << "9abc" << "3" << QStringList();
        QTest::newRow("zero means three") << dg << "0" << "3" << QStringList();
        QTest::newRow("emptied") << mv << "5\b" << "3" << QStringList();
        // The refused x leaves 3 in the box, and the 7 then replaces it.
        QTest::newRow("a digit after a letter") << mv << "x7" << "7" << QStringList();
    }
    void decimalsShownIsStored() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);
        QvTest::Prompts p;
        // No box can show -1, so the comparison fails if the script stops before it reads the
        // stored count.
        int storedWhileOpen = -1;
        runDialog(p, [&](frmOptions &o) {
            auto *e = o.findChild<QLineEdit *>(box);
            QVERIFY(e);
            // Keys are sent one at a time because Backspace has to go out as a key press, not as
            // text.
            for (QChar c : typed) {
                if (c == QLatin1Char('\b')) QTest::keyClick(e, Qt::Key_Backspace);
                else QTest::keyClicks(e, QString(c));
            }
            QCOMPARE(e->text(), shown);
            // Read while the dialog is still open: the count must be in force as soon as the key
            // is handled, not only once the dialog closes.
            storedWhileOpen = box.endsWith(QLatin1String("DG")) ? o.windowOptions().NumberOfDecimalsInDG
                                                                 : o.windowOptions().NumberOfDecimalsInMV;
        }, false, messages);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(storedWhileOpen, shown.toInt());
        QCOMPARE(setting("Option", box.endsWith(QLatin1String("DG")) ? "NumberOfDecimalsInDG" : "NumberOfDecimalsInMV"), shown);
    }

    // The autosave period is one field: the minutes box, with arrows beside it
    // that count it up and down (and switch autosave on and off).
    void autoSaveIsOneField() {
        QvTest::Prompts p;
        runDialog(p, [](frmOptions &o) {
            // The page has to be current first, since fields on the other pages do not count as
            // visible and the list would come out empty.
            o.tabOptions->setCurrentIndex(frmOptions::TabSave);
            QWidget *page = o.tabOptions->currentWidget();
            QStringList fields;
            for (QLineEdit *e : page->findChildren<QLineEdit *>())
                if (e->isVisible()) fields << e->objectName();
            QCOMPARE(fields, QStringList{"txtAutoSaveEvery"});
            // A spin box would bring a line edit of its own and so a second field for the same
            // period.
            QVERIFY(page->findChildren<QAbstractSpinBox *>().isEmpty());
            QCOMPARE(o.txtAutoSaveEvery->text(), QString("10"));
            // The arrows come in the order up, down. Their number is checked before at(0) and
            // at(1) are used.
            auto arrows = o.UpDownAutoSave->findChildren<QAbstractButton *>();
            QCOMPARE(arrows.size(), 2);
            QTest::mouseClick(arrows.at(0), Qt::LeftButton);   // up
            QCOMPARE(o.txtAutoSaveEvery->text(), QString("11"));
            QVERIFY(o.chkAutoSave->isChecked());
            // From 1 a single step down reaches 0, which also switches autosave off. A further
            // step stays at 0, and the step up gives 1 and switches it on again, as the stored -1
            // below confirms.
            o.txtAutoSaveEvery->setText("1");
            QTest::mouseClick(arrows.at(1), Qt::LeftButton);   // down to none
            QCOMPARE(o.txtAutoSaveEvery->text(), QString("0"));
            QVERIFY(!o.chkAutoSave->isChecked());
            QTest::mouseClick(arrows.at(1), Qt::LeftButton);   // no lower
            QCOMPARE(o.txtAutoSaveEvery->text(), QString("0"));
            QTest::mouseClick(arrows.at(0), Qt::LeftButton);
            QCOMPARE(o.txtAutoSaveEvery->text(), QString("1"));
        });
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(setting("Option", "AutoSaveFileSaveEvery"), QString("1"));
        QCOMPARE(setting("Option", "PerformAutoSave"), QString("-1"));
    }

    // A pasted number far beyond the range is cut back to one that fits.
    void pastedNumberCut() {
        QvTest::Prompts p;
        // The whole number arrives in one change, so one message is expected. Of the twenty nines
        // nine remain: 999999999 fits 32 bits, while ten nines would exceed 2147483647.
        runDialog(p, [](frmOptions &o) { o.txtMilliSecondDelay->setText("99999999999999999999"); }, false, {"The delay can be at most"});
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(gProcess().gMoveNextDelay, 999999999);
    }

    void enterClosesAndApplies() {
        QvTest::Prompts p;
        p->expectDialog(QStringLiteral("frmOptions"), false, [](QDialog &d) {
            d.show();
            auto &o = dlg(d);
            o.txtUpdates->setText("30");
            // Return in a text box must close the dialog by itself; its visibility is checked
            // inside the script, before the script's own closing could hide it.
            QTest::keyClick(o.txtUpdates, Qt::Key_Return);
            QVERIFY(!d.isVisible());
        });
        showOptions();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(setting("Maintenance", "UpdatesInterval"), QString("30"));
    }

    // Tab from the page strip goes through the page's own controls before
    // Close, on every page; Close comes last, and Tab from it comes back round.
    void tabReachesThePageBeforeClose_data() {
        QTest::addColumn<int>("page");
        for (int page : {0, 1, 4}) QTest::newRow(qPrintable(QStringLiteral("page %1").arg(page))) << page;
    }
    void tabReachesThePageBeforeClose() {
        QFETCH(int, page);
        QvTest::Prompts p;
        // Collects the object names in the order they get the focus, so a failure prints the path
        // taken.
        QStringList order;
        p->expectDialog(QStringLiteral("frmOptions"), false, [&](QDialog &d) {
            d.show();
            // Focus and key presses depend on the window being active; before that there may be no
            // focus widget to send Tab to.
            QVERIFY(QTest::qWaitForWindowActive(&d));
            auto &o = dlg(d);
            o.tabOptions->setCurrentIndex(page);
            // The walk starts on the page strip, which is not recorded: the first entry is where
            // the first Tab leads.
            o.tabOptions->tabBar()->setFocus(Qt::TabFocusReason);
            QWidget *pageWidget = o.tabOptions->currentWidget();
            bool inPage = false;
            // The limit ends the walk if the focus circles inside the page without reaching Close;
            // the comparison after the loop then fails.
            for (int step = 0; step < 60; ++step) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget *f = QApplication::focusWidget();
                QVERIFY(f);
                order << f->objectName();
                // Close lies outside the page, so it has to be recognised before the check that
                // the focus is still within the page.
                if (f == o.cmdExit) break;
                QVERIFY2(pageWidget->isAncestorOf(f), qPrintable(order.join(QLatin1Char(' '))));
                inPage = true;
            }
            // Fails when the first Tab goes straight to Close and passes over the page.
            QVERIFY2(inPage, qPrintable(order.join(QLatin1Char(' '))));
            QCOMPARE(QApplication::focusWidget(), o.cmdExit);
        });
        showOptions();
        QV_VERIFY_PROMPTS(p);
    }

    // On a model and its window's parts: its members, the model's participant settings and the autosave timer.
    void withMainWindow_data() {
        // The copy option packs the boxes into one number: 1 and 2 for the boxes of that index, 3
        // for both, 4 for box 3 and 0 for none. Starting at 1, a click on box 2 gives 3; starting
        // at 2, the same click clears it and gives 0. Numbers outside the known range end as 0.
        QTest::addColumn<int>("openOption");
        QTest::addColumn<int>("copyOption");
        QTest::addColumn<QString>("clicks");   // Copy to Participant boxes clicked in order
        QTest::addColumn<int>("openAfter");
        QTest::addColumn<int>("copyAfter");
        QTest::newRow("untouched") << 1 << 2 << "" << 1 << 2;
        QTest::newRow("open option out of range") << 5 << 0 << "" << 0 << 0;
        QTest::newRow("both kinds of data") << 0 << 1 << "2" << 0 << 3;
        QTest::newRow("none after both") << 0 << 3 << "0" << 0 << 0;
        QTest::newRow("prompt clears the others") << 2 << 3 << "3" << 2 << 4;
        QTest::newRow("nothing checked") << 0 << 2 << "2" << 0 << 0;
        QTest::newRow("unknown copy option") << 0 << 9 << "" << 0 << 0;
    }
    void withMainWindow() {
        QFETCH(int, openOption);
        QFETCH(int, copyOption);
        QFETCH(QString, clicks);
        QFETCH(int, openAfter);
        QFETCH(int, copyAfter);
        const std::unique_ptr<ModelContext> model = QvTest::newModel();
        ModelContext &m = *model;
        // Stands in for the window's autosave timer. It is declared before the dialog runs and
        // outlives it, so its interval can be read afterwards.
        QTimer autoSave;
        QTimer *timer = &autoSave;
        QvTest::OptionsParts parts;
        parts.tmrAutoSave = timer;
        m.mFacilitator = true;
        // With this source the autosave controls are enabled; mainWindowMembers uses 3 to see them
        // disabled.
        m.mDbSource = 1;
        m.mOpenOption = openOption;
        m.mCopyToPartcipantOption = copyOption;
        m.mNewUserPassword = "stored";
        // Starts as saved, so that an unsaved mark found later must come from the dialog.
        m.changes().setUnsavedByHand(false);
        // The largest period allowed, chosen because its length in milliseconds only just fits 32
        // bits.
        m.mOptAutoSaveEvery = 35791;
        m.mOptAutoSave = true;
        QvTest::Prompts p;
        runDialog(p, [&](frmOptions &o) {
            QVERIFY(o.tabOptions->isTabEnabled(frmOptions::TabOpen));
            QVERIFY(o.chkAutoSave->isChecked() && o.chkAutoSave->isEnabled());
            QVERIFY(o.txtNewUserPassword->echoMode() == QLineEdit::Password);
            // True while the dialog is open on this model and false again once it has closed,
            // which is checked further down.
            QVERIFY(frmOptions::filledFor(m));
            QVERIFY(!m.mEditsNotInWorkingCopy);   // filling leaves the model as it was
            for (QChar c : clicks) o.chkCopyToParticipants[c.digitValue()]->click();
        }, false, {}, &m, &parts);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(m.mOpenOption, openAfter);
        QCOMPARE(m.mCopyToPartcipantOption, copyAfter);
        QCOMPARE(m.mNewUserPassword, QString("stored"));
        // Unsaved exactly when the settings the model stores differ (an open
        // option out of range is stored as 0), not for the clicks themselves.
        QCOMPARE(m.mEditsNotInWorkingCopy, openAfter != openOption || copyAfter != copyOption);
        QVERIFY(!frmOptions::filledFor(m));
        // The period is worked out without overflow: more than a minute looks every 32 s.
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 32000);
        QCOMPARE(m.mOptAutoSaveEvery, 35791);
    }

    // On an opened model file: the options that only change the display are
    // the program's, so the model stays saved and its file as it was; a
    // participant setting changed is the model's, and the save writes it.
    void modelUnsavedExactlyWhenItsSettingsChange_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("writes");
        QTest::newRow("full path shown: the display only") << "fullPath" << false;
        QTest::newRow("viewing others' data allowed") << "viewData" << true;
        QTest::newRow("viewing others' data, clicked back") << "viewDataBack" << false;
    }
    void modelUnsavedExactlyWhenItsSettingsChange() {
        QFETCH(QString, change);
        QFETCH(bool, writes);
        const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("tst_options")) + QStringLiteral("/Sample.ahp"));
        QvTest::OpenModel opened(path, 0, QvTest::OpenModel::InTree);
        QVERIFY(opened.opened);
        ModelContext &m = opened.m;
        QVERIFY(!m.mAppFilename.isEmpty());
        m.mFacilitator = true;
        QVERIFY(!m.changes().unsaved());
        // The starting value is remembered instead of assumed, so the test holds whichever way the
        // sample model is set.
        const bool viewData = m.mAllowViewIndivData;
        // Taken before the dialog opens. The hash catches any changed byte of the file, the dump
        // any changed content.
        const QByteArray hash = QvTest::fileHash(path);
        const QString dump = QvTest::sortedDump(path);
        QvTest::Prompts p;
        runDialog(p, [&](frmOptions &o) {
            if (change == "fullPath") o.chkFullPath->click();
            // Both conditions are true for "viewDataBack", which clicks twice and ends where it
            // began; "viewData" matches only the first and clicks once.
            if (change.startsWith("viewData")) o.chkAllowViewIndivData->click();
            if (change == "viewDataBack") o.chkAllowViewIndivData->click();
        }, false, {}, &m);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(m.changes().unsaved(), writes);
        QCOMPARE(m.mAllowViewIndivData, writes ? !viewData : viewData);
        if (!writes) {
            QCOMPARE(QvTest::fileHash(path), hash);
            QCOMPARE(QvTest::sortedDump(path), dump);
        } else {
            // The change stays in the open model until this save; only then is the property read
            // back from the database.
            m.subFileSave();
            QVERIFY(!m.changes().unsaved());
            // Compared as zero or not zero, so the number used for true does not matter.
            QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT PValue FROM MProperties WHERE PropertyName = ?"), {QStringLiteral("apVD")})
                         .toInt() != 0,
                     !viewData);
        }
    }

    void mainWindowMembers() {
        const std::unique_ptr<ModelContext> model = QvTest::newModel();
        ModelContext &m = *model;
        m.mFacilitator = false;
        m.mDbSource = 3;   // not a local file: autosave controls are out of reach
        // A period of 0 shows as an empty box and must still be 0 after closing, both in the model
        // and in the settings.
        m.mOptAutoSaveEvery = 0;
        // A model holding 0 decimals shows 3, by the same rule as the stored setting.
        m.mNumOfDecimalsInDG = 0;
        m.mPromptToShowSensitivity = true;
        m.mAppFilename.clear();
        QvTest::Prompts p;
        runDialog(p, [&](frmOptions &o) {
            QVERIFY(!o.chkAutoSave->isEnabled() && !o.txtAutoSaveEvery->isEnabled());
            QVERIFY(o.txtAutoSaveEvery->text().isEmpty());
            QVERIFY(o.fraIdealAlt->isHidden());
            QCOMPARE(o.txtNumOfDecimalsInDG->text(), QString("3"));
            o.chkPromptToShowSensGraphs->click();
            QVERIFY(!m.mPromptToShowSensitivity);   // at once
            // The 0 becomes 3 for the grid and its format, while the totals stand at 0. The 4 that
            // follows is taken over by all three, with the format growing to "##.###0".
            QTest::keyClick(o.txtNumOfDecimalsInDG, Qt::Key_0);
            QCOMPARE(m.mNumOfDecimalsInDG, qint16(3));
            QCOMPARE(m.mFmtStr, QString("##.##0"));
            QCOMPARE(m.mNumOfDecimalsInTotals, qint16(0));
            QTest::keyClick(o.txtNumOfDecimalsInDG, Qt::Key_4);
            QCOMPARE(m.mNumOfDecimalsInDG, qint16(4));
            QCOMPARE(m.mFmtStr, QString("##.###0"));
            QCOMPARE(m.mNumOfDecimalsInTotals, qint16(4));
            // Hiding the ideal alternative requires it to be in the grid, so this is switched off
            // first and the click after it has to leave the box unchecked.
            o.chkIdealAltInDataGrid->setChecked(false);
            o.chkHideIdealAlternative->click();   // refused while the ideal is not in the grid
            QVERIFY(!o.chkHideIdealAlternative->isChecked());
        }, false, {}, &m);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(m.mOptAutoSaveEvery, 0);
        QCOMPARE(setting("Option", "AutoSaveFileSaveEvery"), QString("0"));
        QCOMPARE(setting("Option", "NumberOfDecimalsInDG"), QString("4"));
        QVERIFY(!m.mPromptToShowSensitivity);
    }

    void idealAlternativeLeavesModel() {
        // Brings a tree along with the model, since taking an alternative out needs more than the
        // bare model used in the other tests.
        QvTest::ModelAndTree fixture;
        ModelContext &m = *fixture.context;
        m.mFacilitator = true;
        m.mIdealAltInDataGrid = true;
        AltGlobal ideal;
        ideal.AID = "A0";
        ideal.AltName = "IDEAL";
        AltGlobal a1;
        a1.AID = "A1";
        a1.AltName = "One";
        // The ideal alternative goes into both the global and the active list under A0, so that
        // its removal can be checked in each.
        m.store().mcAltsGlobal.Add(ideal, "A0");
        m.store().mcAltsGlobal.Add(a1, "A1");
        m.store().mcAltsActive.Add(QString("A0"));
        m.store().mcAltsActive.Add(QString("A1"));
        QvTest::Prompts p;
        runDialog(p, [](frmOptions &o) { o.chkIdealAltInDataGrid->click(); }, false, {}, &m);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!m.mIdealAltInDataGrid);
        QCOMPARE(m.mcAltsGlobal.Count(), 1);
        // The collection counts from 1: once A0 is gone, A1 has moved up to the first place.
        QCOMPARE(m.mcAltsGlobal.Item(1).AID, QString("A1"));
        QCOMPARE(m.mcAltsActive.Count(), 1);
    }

    // "Calc Now" recalculates the whole model (its revert copy first): the
    // goal's cluster gets the priorities of its judgment.
    void calcNowRecalculates() {
        QvTest::ModelAndTree fixture;
        ModelContext &m = *fixture.context;
        m.mAppFilename.clear();   // a new model, not yet saved
        // A node has to exist in three places under the same key: the tree, the definitions and
        // the node information. A parent must be added before its children.
        auto node = [&m](const QString &parent, const QString &key, double lp) {
            LoadTree::AddNode(*TreeViews::mtv(m), parent, key, QStringLiteral("Node ") + key);
            NodeDefs d;
            d.NID = key;
            d.NodeName = QStringLiteral("Node ") + key;
            d.Parent = parent;
            m.store().mcNodeDefs.Add(d, key);
            NodeInfo r;
            r.NID = key;
            r.Lpriority = lp;
            m.store().mcNodeinfo.Add(r, key);
        };
        // The goal starts with priority 1 and its children with 0, so the values checked at the
        // end can only come from the recalculation.
        node(QString(), "N1", 1);
        node("N1", "N2", 0);
        node("N1", "N3", 0);
        // A judgment of 3 for N2 over N3 gives the ratio 3 to 1, hence 3/4 = 0.75 and 1/4 = 0.25.
        Engine::addJudgment(m, "N1", "N2", "N3", 3, "0");
        QvTest::Prompts p;
        // Scripted directly because runDialog answers its messages with OK, while this
        // confirmation needs Yes.
        p->expectDialog(QStringLiteral("frmOptions"), false, [](QDialog &d) {
            d.show();
            dlg(d).cmdCalcNow->click();
        });
        p->expectMessage(Prompt::vbYes, QStringLiteral("This will recalculate the entire model"));
        showOptions(&m);
        QV_VERIFY_PROMPTS(p);
        // Compared within a tolerance, because calculated priorities need not be exact binary
        // fractions.
        QVERIFY(std::fabs(m.mcNodeinfo.Item("N2").Lpriority - 0.75) < 1e-6);
        QVERIFY(std::fabs(m.mcNodeinfo.Item("N3").Lpriority - 0.25) < 1e-6);
    }
};

QV_TEST_MAIN(tst_Options)

} // namespace tests_options
#include "tst_options.moc"
