// The start-up dialog over a model and the file commands alone: what it
// lists, what each choice runs when it closes, and the samples folder. When
// the start-up shows it is the window's (tst_welcomewindow.cpp).
#include "ModelFixture.h"
#include "NullHostsLoading.h"
#include "QvTest.h"

#include "common/ProcessState.h"
#include "common/Registry.h"
#include "model/ModelContext.h"
#include "mainwindow/file/frmWelcome.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include "hierarchy/TreeViews.h"

namespace tests_welcome {

namespace {

// Shared by all tests of the process, so init() empties it before each one. The checks compare the
// whole list, so a command run twice fails just as a wrong one does.
QStringList gCalls;   // "handler:argument" of every file command the dialog ran
// The handler's name and its argument make one string: mnuFileMRU_Click run with 2 is kept as
// "mnuFileMRU_Click:2".
void recordCommand(const QString &handler, int arg) { gCalls << QStringLiteral("%1:%2").arg(handler).arg(arg); }

// The cast is unchecked, so it holds only for a dialog that was awaited under the name frmWelcome,
// as every caller here does.
frmWelcome &welcome(QDialog &d) { return static_cast<frmWelcome &>(d); }

// Texts in row order, so position 0 is the browse entry and the models follow it.
QStringList entries(const frmWelcome &d) {
    QStringList out;
    for (int i = 0; i < d.lvwModels->count(); ++i) out << d.lvwModels->item(i)->text();
    return out;
}

// Writes all six slots whatever the length of the list: value() gives an empty string past the
// end. One path fills MRUFile1 and blanks 2 to 6, and an empty list clears what an earlier test
// stored.
void putRecent(const QStringList &values) {
    for (int n = 1; n <= 6; ++n)
        Registry::subSaveSetting(QStringLiteral("Recent"), QStringLiteral("MRUFile%1").arg(n), values.value(n - 1));
}

void putSamplesPath(const QString &path) {
    // A named local, so that it lives until the save below is done; an unnamed temporary would be
    // destroyed at the end of this statement.
    Registry::MachineWide machine(QStringLiteral("Software\\Quorvane"));
    Registry::subSaveSetting(QStringLiteral("QV version 8"), QStringLiteral("SamplesPath"), path);
}

// Reads back the setting that putSamplesPath() writes, under the same key, with an empty string
// when nothing is stored.
QString samplesPath() {
    Registry::MachineWide machine(QStringLiteral("Software\\Quorvane"));
    return Registry::fcnGetSetting(QStringLiteral("QV version 8"), QStringLiteral("SamplesPath"), QString());
}

using QvTest::freshFolder;

using Fill = std::function<void(frmWelcome &)>;

} // namespace

// Each test builds its own LoadedModel, but the registry settings, gProcess() and the program
// folder outlive a test. init() resets the settings and the structuring flag; the program folder
// is set once in initTestCase(), so a test that changes it must put mEmptyProgramFolder back.
class tst_welcome : public QObject {
    Q_OBJECT
    QString mEmptyProgramFolder;

    // Shows the dialog of f, lets fill act as the user, and closes it with accept.
    void show(QvTest::LoadedModel &f, bool accept, const Fill &fill, QvTest::Prompts &p) {
        // Queued before the command below, since the script has to be waiting when the dialog
        // comes up. fill runs while the dialog is shown, and accept says how the script closes it
        // afterwards.
        p->expectDialog(QStringLiteral("frmWelcome"), accept, [fill](QDialog &d) {
            if (fill) fill(welcome(d));
        });
        // A hook the test has already set is kept, which lets structuringAbandonedClearsTheAbort()
        // supply its own.
        if (!f.files.commandHook) f.files.commandHook = &recordCommand;
        f.files.commands.subShowWelcomeDialog();
    }

private slots:
    void initTestCase() {
        gProcess().gRegWriteAccess = true;   // the machine-wide samples setting is written in tests
        mEmptyProgramFolder = freshFolder(QStringLiteral("program"));
        // With a program folder that holds no samples, the lookup cannot find one by chance;
        // samplesNotFound() and sampleFileDialogWithoutAFolder() rest on this.
        Samples::setProgramFolder(mEmptyProgramFolder);
    }
    // Runs before each test and each data row, so a row starts with no recent models, no samples
    // path and structuring off.
    void init() {
        gCalls.clear();
        putRecent({});
        putSamplesPath(QString());
        gProcess().gEnableStructuring = false;
    }
    void cleanup() { gProcess().gEnableStructuring = false; }   // a structuring choice turns it on
    void loadsWithTheRecentModels() {
        // The dot in the folder name Data.2004 is the edge case: cutting at the first dot would
        // leave "/data/Data", while the expected entry is "/data/Data.2004/Plan".
        putRecent({QStringLiteral("/models/Car.ahp"), QStringLiteral("/data/Data.2004/Plan.ahp"),
                   QStringLiteral("server > Budget"), QStringLiteral("/plain/noext")});
        QvTest::LoadedModel f;
        QvTest::Prompts p;
        QStringList listed;
        QString caption;
        bool loadedWhileShown = false;
        show(f, false, [&](frmWelcome &d) {
            caption = d.windowTitle();
            listed = entries(d);
            // Read inside the callback because the flag is false again once the command returns.
            loadedWhileShown = f.files.welcomeLoaded;
            // A failing check here leaves only the callback, not the test function; the failure is
            // still recorded.
            QVERIFY(d.optExisting->isChecked() && d.optDBSource[0]->isChecked() && !d.optNew->isChecked());
            QCOMPARE(d.optNew->text(), QStringLiteral("Create &new model"));
            QCOMPARE(d.optDBSource[5]->text(), QStringLiteral("&Samples"));
        }, p);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(caption, QStringLiteral("Welcome to Quorvane"));
        // A file path loses its extension only; a database model is shown whole.
        QCOMPARE(listed, (QStringList{QStringLiteral("Browse existing files..."), QStringLiteral("/models/Car"),
                                      QStringLiteral("/data/Data.2004/Plan"), QStringLiteral("server > Budget"),
                                      QStringLiteral("/plain/noext")}));
        QVERIFY(loadedWhileShown);
        QVERIFY(!f.files.welcomeLoaded);
    }

    // What closing the dialog runs, by the choice made.
    void choices_data() {
        // recent fills the stored slots from 1 up, choice is a word that choices() acts on, some
        // with a row number after a space, and calls is the exact list of commands expected.
        QTest::addColumn<QStringList>("recent");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("calls");
        const QStringList two{QStringLiteral("/m/a.ahp"), QStringLiteral("/m/b.ahp")};
        // No branch of choices() matches "ok", so the dialog is accepted just as it opened.
        QTest::newRow("no recent models: OK browses") << QStringList() << "ok" << QStringList{"mnuFileOpen_Click:1"};
        QTest::newRow("the browse entry") << two << "entry 0" << QStringList{"mnuFileOpen_Click:1"};
        // Row 0 is the browse entry, so without gaps the row equals the stored number: row 2 is
        // MRUFile2.
        QTest::newRow("a recent entry opens it by number") << two << "entry 2" << QStringList{"mnuFileMRU_Click:2"};
        // Slots 1 and 3 are filled, so the rows are browse, a and c. Row 2 is c, and the command
        // must get its stored number 3, not its row.
        QTest::newRow("a gap in the stored list") << QStringList{"/m/a.ahp", "", "/m/c.ahp"} << "entry 2"
                                                  << QStringList{"mnuFileMRU_Click:3"};
        QTest::newRow("double-click on an entry") << two << "double-click 1" << QStringList{"mnuFileMRU_Click:1"};
        QTest::newRow("Enter in the list") << two << "enter 1" << QStringList{"mnuFileMRU_Click:1"};
        QTest::newRow("the Browse option") << two << "browse" << QStringList{"mnuFileOpen_Click:1"};
        QTest::newRow("Enter on the Recent option") << two << "enter-recent" << QStringList{"mnuFileOpen_Click:1"};
        QTest::newRow("new model, direct") << two << "direct" << QStringList{"mnuFileNew_Click:-1"};
        QTest::newRow("new model, structuring") << two << "structuring" << QStringList{"mnuFileNew_Click:-1"};
        QTest::newRow("Create new model selects direct") << two << "new" << QStringList{"mnuFileNew_Click:-1"};
        QTest::newRow("existing chosen after a method, no source") << two << "existing" << QStringList();
    }
    void choices() {
        QFETCH(QStringList, recent);
        QFETCH(QString, choice);
        QFETCH(QStringList, calls);
        putRecent(recent);
        QvTest::LoadedModel f;
        QvTest::Prompts p;
        bool closedByItself = false;
        QString listLine;
        show(f, true, [&](frmWelcome &d) {
            // Takes the text after the first space: "double-click 1" gives 1. A choice without a
            // space gives an empty string and so 0.
            const int n = choice.section(QLatin1Char(' '), 1).toInt();
            if (choice.startsWith(QLatin1String("entry"))) d.lvwModels->setCurrentRow(n);
            // Emitting the signal stands in for the mouse, so the test needs no item position on
            // the screen.
            if (choice.startsWith(QLatin1String("double-click"))) emit d.lvwModels->itemDoubleClicked(d.lvwModels->item(n));
            if (choice.startsWith(QLatin1String("enter"))) {
                d.lvwModels->setCurrentRow(n);
                QTest::keyClick(d.lvwModels, Qt::Key_Return);
            }
            if (choice == QLatin1String("browse")) d.optDBSource[1]->click();
            if (choice == QLatin1String("enter-recent")) {
                d.optModellingMethod[1]->click();
                QTest::keyClick(d.optDBSource[0], Qt::Key_Return);
                QVERIFY(d.optDBSource[0]->isChecked() && !d.optNew->isChecked());
            }
            if (choice == QLatin1String("direct")) d.optModellingMethod[1]->click();
            if (choice == QLatin1String("structuring")) d.optModellingMethod[2]->click();
            if (choice == QLatin1String("new")) {
                // Structuring is picked first and then left for a source, so the check below shows
                // that Create new model goes to the direct method and does not return to the
                // earlier one.
                d.optModellingMethod[2]->click();
                d.optDBSource[0]->click();
                d.optNew->click();
                QVERIFY(d.optModellingMethod[1]->isChecked());
            }
            if (choice == QLatin1String("existing")) {
                // Going back to the existing models after a method leaves no source selected, and
                // accepting the dialog then runs no command.
                d.optModellingMethod[1]->click();
                d.optExisting->click();
            }
            // Only in these two modes does the list's first row hold the line about the new model;
            // in others listLine stays empty.
            if (d.listMode() == frmWelcome::ListMode::Direct || d.listMode() == frmWelcome::ListMode::Structuring)
                listLine = d.lvwModels->item(0)->text();
            // Read before the script accepts the dialog, so Accepted here can only come from the
            // user's act itself.
            closedByItself = d.result() == QDialog::Accepted;
        }, p);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(gCalls, calls);
        QVERIFY(!f.files.welcomeLoaded);
        if (choice == QLatin1String("browse") || choice.startsWith(QLatin1String("double-click")) ||
            choice.startsWith(QLatin1String("enter")))   // closed by the user's act, not by OK
            QVERIFY(closedByItself);
        if (choice == QLatin1String("direct")) {
            QCOMPARE(f.files.welcomeNewDirect, 1);
            QCOMPARE(listLine, QStringLiteral("Starts new model in Model View pane"));
        }
        if (choice == QLatin1String("structuring")) {
            // The same field tells the two methods apart: 1 after direct, 2 after structuring.
            QCOMPARE(f.files.welcomeNewDirect, 2);
            QVERIFY(gProcess().gEnableStructuring);
            QCOMPARE(listLine, QStringLiteral("Starts new model in Affinity Diagramming pane"));
        }
    }

    void structuringAbandonedClearsTheAbort() {
        QvTest::LoadedModel f;
        // Static, so that the hook below can reach the model without capturing anything. It is set
        // anew before the dialog is shown and used only while the command runs.
        static ModelContext *model = nullptr;
        model = &f.model;
        f.files.commandHook = [](const QString &handler, int arg) {
            recordCommand(handler, arg);
            model->mAbort = -1;   // the user abandoned the new model
        };
        QvTest::Prompts p;
        show(f, true, [](frmWelcome &d) { d.optModellingMethod[2]->click(); }, p);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(gCalls, QStringList{"mnuFileNew_Click:-1"});
        // The hook left -1 here, so 0 shows that the abort was cleared after the new-model command
        // came back.
        QCOMPARE(f.model.mAbort, 0);
        QVERIFY(!f.files.clusterViewPaneShown);   // no affinity-diagram pane
        QVERIFY(gProcess().gEnableStructuring);
    }

    void cancelOpensNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("the Cancel button") << "button";
        QTest::newRow("Esc or the close box") << "reject";
    }
    void cancelOpensNothing() {
        QFETCH(QString, how);
        putRecent({QStringLiteral("/m/a.ahp")});
        QvTest::LoadedModel f;
        QvTest::Prompts p;
        // The Cancel button's dialog is then accepted by the script: Cancel still wins.
        show(f, how == QLatin1String("button"), [&](frmWelcome &d) {
            // A recent model is selected first, so a cancel that was ignored would show up as
            // mnuFileMRU_Click:1.
            d.lvwModels->setCurrentRow(1);
            if (how == QLatin1String("button")) d.cmdCancel->click();
        }, p);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(gCalls.isEmpty());
        QVERIFY(!f.files.welcomeLoaded);
        QVERIFY(f.model.mAppFilename.isEmpty());
    }

    // Each showing starts afresh.
    void aSecondShowingStartsAgain() {
        QvTest::LoadedModel f;
        QvTest::Prompts p;
        // Leaves the structuring method chosen, in the same LoadedModel, as the state that the
        // second showing must not inherit.
        show(f, false, [](frmWelcome &d) { d.optModellingMethod[2]->click(); }, p);
        bool fresh = false;
        show(f, false, [&](frmWelcome &d) {
            fresh = d.optExisting->isChecked() && d.optDBSource[0]->isChecked() && !d.optModellingMethod[2]->isChecked() &&
                    !d.mCancelled && d.listMode() == frmWelcome::ListMode::Recent;
        }, p);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(fresh);
    }

    // ---- samples --------------------------------------------------------------------

    void samplesListAndOpen() {
        const QString dir = freshFolder(QStringLiteral("samples-list"));
        // The upper-case extension must be matched too, and the dot in Car.Purchase must survive
        // when the extension is dropped. notes.txt must not be listed.
        QvTest::ModelFile::create(dir + QStringLiteral("/Budget.AHP"));
        QvTest::ModelFile::create(dir + QStringLiteral("/Car.Purchase.ahp"));
        QVERIFY(QvTest::writeFile(dir + QStringLiteral("/notes.txt")));
        putSamplesPath(dir + QStringLiteral("/"));   // one trailing separator is dropped
        QvTest::LoadedModel f;
        ModelContext &m = f.model;
        QvTest::Prompts p;
        QStringList listed;
        QString folder;
        show(f, true, [&](frmWelcome &d) {
            d.optDBSource[5]->click();
            listed = entries(d);
            folder = d.samplesFolder();
            // Row 1 is Budget, the first sample after the browse entry.
            d.lvwModels->setCurrentRow(1);
        }, p);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(listed, (QStringList{QStringLiteral("Browse existing files..."), QStringLiteral("Budget"),
                                      QStringLiteral("Car.Purchase")}));
        QCOMPARE(folder, dir);
        QVERIFY(gCalls.isEmpty());   // opened by the dialog itself
        // The file as it is named on the disk, from the folder with one separator.
        QCOMPARE(m.mAppFilename, dir + QStringLiteral("/Budget.AHP"));
        QCOMPARE(m.mLocation, dir + QStringLiteral("/"));
        // An open connection and a filled tree show that the model was really loaded, not only
        // named.
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        QVERIFY(TreeViews::mtv(m)->NodeCount() > 0);
        m.DeleteBackupFolder();
    }

    void samplesBrowseEntry() {
        const QString dir = freshFolder(QStringLiteral("samples-browse"));
        putSamplesPath(dir);
        QvTest::LoadedModel f;
        QvTest::Prompts p;
        QStringList listed;
        show(f, true, [&](frmWelcome &d) {
            d.optDBSource[5]->click();
            listed = entries(d);
        }, p);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(listed, QStringList{QStringLiteral("Browse existing files...")});
        // The argument is 5, the index of the Samples option, where browsing from the recent
        // models gives 1.
        QCOMPARE(gCalls, QStringList{"mnuFileOpen_Click:5"});
    }

    // The build's own folder of the sample model is found without a setting.
    void samplesFolderOfTheBuild() {
        const QString program = freshFolder(QStringLiteral("program-built"));
        QDir().mkpath(program + QStringLiteral("/samples"));
        // With only "samples" present that folder is found; once "qvSamples" exists beside it,
        // that one wins. A stored path to a folder that does not exist falls back to the same
        // result.
        Samples::setProgramFolder(program);
        QCOMPARE(Samples::fcnSamplesFolder(true), program + QStringLiteral("/samples"));
        QDir().mkpath(program + QStringLiteral("/qvSamples"));
        QCOMPARE(Samples::fcnSamplesFolder(true), program + QStringLiteral("/qvSamples"));
        putSamplesPath(QvTest::tempPath(QStringLiteral("no such folder")));
        QCOMPARE(Samples::fcnSamplesFolder(false), program + QStringLiteral("/qvSamples"));
        // The program folder is process-wide, and the tests that follow expect the empty one.
        Samples::setProgramFolder(mEmptyProgramFolder);
    }

    void samplesNotFound_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("No keeps the dialog open") << int(Prompt::vbNo);
        QTest::newRow("Yes closes it to look") << int(Prompt::vbYes);
    }
    void samplesNotFound() {
        QFETCH(int, answer);
        QvTest::LoadedModel f;
        // show() is not used here, because the message has to be queued after the dialog and
        // before the command runs; the hook is therefore set by hand.
        f.files.commandHook = &recordCommand;
        QvTest::Prompts p;
        // Both start at the value opposite to the one sought, for the list in both rows and for
        // closed in the Yes row, so a callback that never ran would be noticed.
        bool listShown = true, closed = false;
        p->expectDialog(QStringLiteral("frmWelcome"), answer == Prompt::vbYes, [&](QDialog &dlg) {
            frmWelcome &d = welcome(dlg);
            d.optDBSource[5]->click();
            listShown = !d.lvwModels->isHidden();
            closed = d.result() == QDialog::Accepted;
            // After No the dialog is still up, so the test cancels it, and no command is expected.
            if (answer == Prompt::vbNo) d.cmdCancel->click();
        });
        // The question comes while the dialog is up.
        p->expectMessage(answer, QStringLiteral("Could not find qvSamples directory."));
        f.files.commands.subShowWelcomeDialog();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!listShown);
        QCOMPARE(closed, answer == Prompt::vbYes);
        QCOMPARE(gCalls, answer == Prompt::vbYes ? QStringList{"mnuFileOpen_Click:5"} : QStringList());
    }

    void sampleFileDialog() {
        const QString dir = freshFolder(QStringLiteral("samples-dialog"));
        putSamplesPath(dir + QStringLiteral("/"));
        QvTest::LoadedModel f;
        ModelContext &m = f.model;
        f.files.commands.subSetSamplesFilter(QStringLiteral("SAMPLES"));
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::OpenFile, dir + QStringLiteral("/Car.ahp"));
        bool ok = true;
        f.files.commands.getSampleFileName(ok);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(ok);
        // The path is stored with a trailing separator, and the file dialog must start in the
        // folder with exactly one.
        QCOMPARE(p->asked().first().defaultText, dir + QStringLiteral("/"));
        QVERIFY(p->asked().first().filter.startsWith(QStringLiteral("Quorvane (*.ahp *.ahb);;All Files (*.*)")));
        QCOMPARE(m.mLocation, dir + QStringLiteral("/"));
        QCOMPARE(m.mModelName, QStringLiteral("Car.ahp"));
        // Choosing a file only sets the location and the model's name; nothing is opened, and
        // Car.ahp was never created.
        QVERIFY(m.mAppFilename.isEmpty());

        // Another kind leaves the filter alone.
        const QString filter = f.files.fileDialogFilter;
        f.files.commands.subSetSamplesFilter(QStringLiteral("samples"));
        QCOMPARE(f.files.fileDialogFilter, filter);
    }

    void sampleFileDialogWithoutAFolder() {
        QvTest::LoadedModel f;
        {
            // The inner block ends the first script before the second one is set up.
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbNo, QStringLiteral("Could not find qvSamples directory."));
            bool ok = true;
            f.files.commands.getSampleFileName(ok);
            QV_VERIFY_PROMPTS(p);
            QVERIFY(!ok);
        }
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbYes, QStringLiteral("Could not find qvSamples directory."));
        p->expectFile(Prompt::Kind::OpenFile, QString());   // cancelled
        bool ok = true;
        f.files.commands.getSampleFileName(ok);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!ok);
        // Question 0 is the message and question 1 the file dialog, which starts in the program's
        // folder when no samples folder is known.
        QCOMPARE(p->asked().at(1).defaultText, mEmptyProgramFolder + QStringLiteral("/"));
        // The next lookup stops at the program's folder.
        QCOMPARE(samplesPath(), mEmptyProgramFolder);
        // init() cleared the setting, so the stored path comes from the Yes answer and stays even
        // though the file dialog was cancelled.
        QCOMPARE(Samples::fcnSamplesFolder(false), mEmptyProgramFolder);
    }

};

QV_TEST_MAIN(tst_welcome)

} // namespace tests_welcome
#include "tst_welcome.moc"
