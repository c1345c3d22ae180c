// The progress mechanism of long commands, on the progress window itself and
// on the commands of a model alone. A command that can keep a user waiting
// on a large model runs offscreen on a real model file, with the window's
// watcher recording what it was shown: the wait pointer at once and a window
// saying what the command does, which lets the window system's events
// through (a timer due during the command fires). A usually quick command (a
// save) shows no window when it ends before its delay, and one that runs
// past the delay puts the window up at its next step. A command inside
// another speaks through the one window. The commands a main window runs
// (its menus, its data grid, its tree, its print window) are in
// tst_progresswindowwindow.cpp.
#include "ProgressWatch.h"
#include "DiskLimits.h"
#include "ModelFixture.h"
#include "NullHostsAreas.h"
#include "NullHostsLoading.h"
#include "ProgressClock.h"
#include "QvTest.h"

#include "allocation/reports/frmBxReportExport.h"
#include "common/Guards.h"
#include "datagrid/DataGridTotals.h"
#include "model/ModelContext.h"
#include "output/excel/ExcelExports.h"
#include "output/excel/WorkbookHost.h"
#include "output/print/PrintWindowHost.h"
#include "output/print/frmPrint.h"
#include "synthesis/SynthesisDetails.h"
#include "synthesis/SynthesisSpreadsheet.h"
#include "platform/printing/PageDocument.h"
#include "platform/office/Workbook.h"
#include "platform/db/Connection.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/reports/ReportPages.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QThread>
#include <atomic>
#include <QTimer>
#include <QWindow>
#include <optional>

namespace tests_progresswindow {

namespace {

using namespace ProgressWatch;

// The sample model open for the facilitator in a model with no window, and
// the file commands over it.
struct Sample : QvTest::LoadedModel {
    QString path;
    explicit Sample(const QString &folder) {
        QvTest::Prompts p;
        path = QvTest::buildSampleModel(QvTest::tempPath(folder) + QStringLiteral("/Sample.ahp"));
        loadWithoutName(path, *p);
        model.mFacilitator = true;
    }
    ~Sample() {
        if (model.mAdoCn) model.mAdoCn->Close();
    }
};

// The sample made larger by some megabytes (a table of pictures the model
// does not read) and open.
struct LargeSample : Sample {
    explicit LargeSample(const QString &folder, int megabytes) : Sample(folder) {
        if (megabytes <= 0) return;
        // Through the session, whose working copy is what Save As copies, and
        // published as a save would, so that the file is as large too.
        ModelContext &mc = model;
        mc.mAdoCn->Execute(QStringLiteral("CREATE TABLE Pictures (Picture BLOB)"));
        for (int n = 0; n < megabytes; ++n) mc.mAdoCn->Execute(QStringLiteral("INSERT INTO Pictures VALUES (randomblob(1048576))"));
        mc.publishModelFile();
    }
};

// The print window of the model alone, holding pages pages of so many lines of text.
frmPrint &printWindowWithPages(frmPrint &print, ModelContext &model, int pages, int lines) {
    print.printModel(model, QvTest::nullPrintWindowHost(model));
    print.Form_Load();
    print.vp().startDoc();
    for (int n = 1; n <= pages; ++n) {
        if (n > 1) print.vp().newPage();
        for (int k = 1; k <= lines; ++k) print.vp().paragraph(QStringLiteral("Page %1, line %2: the alternatives and their priorities").arg(n).arg(k));
    }
    print.vp().endDoc();
    return print;
}

// ---- questions -----------------------------------------------------------------------------

// A responder that notes the pointer each question is asked under.
struct PointerAtQuestions : Prompt::ScriptedResponder {
    QList<Qt::CursorShape> shapes;
    Prompt::Reply answer(const Prompt::Request &request, QWidget *parent) override {
        const QCursor *c = QGuiApplication::overrideCursor();
        shapes << (c ? c->shape() : Qt::ArrowCursor);
        return ScriptedResponder::answer(request, parent);
    }
};

} // namespace

// Saves the model with the test's clock moving `step` ms every hundred steps
// of the database while the save's window tells `stage`, and checks that the
// stage ran long, and that the window first came up in it from about half a
// second on (at most a few hundred rows past it).
void saveWithTheClockInStage(ModelContext &model, const QString &stage, int step) {
    QvTest::FakeProgressClock clock;
    model.mAdoCn->setWorkHook(100, [&] {
        if (const ProgressWindow *p = ProgressWindow::current(); p && p->text() == stage) clock.advance(step);
    });
    const auto unhook = qScopeGuard([&] {
        if (model.mAdoCn) model.mAdoCn->setWorkHook(0, {});
    });
    Watch watch;
    {
        QvTest::Prompts p;
        model.subFileSave();
        QV_VERIFY_PROMPTS(p);
    }
    QVERIFY(!model.mEditsNotInWorkingCopy);
    QVERIFY2(clock.ms > 2 * ProgressWindow::UsuallyQuickMs, qPrintable(QStringLiteral("the stage ran %1 ms").arg(clock.ms.load())));
    const auto up = std::find_if(watch.seen.begin(), watch.seen.end(), [](const Seen &s) { return s.shown; });
    QVERIFY2(up != watch.seen.end(), qPrintable(watch.all()));
    QVERIFY2(up->text == stage, qPrintable(watch.all()));
    QVERIFY2(up->ms < ProgressWindow::UsuallyQuickMs + 200, qPrintable(QStringLiteral("up at %1 ms").arg(up->ms)));
}

class tst_progresswindow : public QObject {
    Q_OBJECT

    // Every command runs as on a large model: its window is due at its first
    // chance. A test of the delay itself puts the real clock back.
    std::optional<QvTest::LateProgressClock> mLate;

private slots:
    void init() {
        Office::setOpener([](const QString &) { return true; });
        mLate.emplace();
    }
    void cleanup() {
        mLate.reset();
        Office::setOpener(nullptr);
        QvTest::Prompts reset;
    }

    // A long open is one window titled with the open of the model by its
    // name; its text is the stage the open is at.
    void openTitledWithTheOpen() {
        QString title;
        Watch watch;
        watch.also = [&](const Seen &s) {
            if (s.shown && title.isEmpty())
                for (QWidget *t : QApplication::topLevelWidgets())
                    if (auto *d = qobject_cast<QProgressDialog *>(t); d && d->isVisible()) title = d->windowTitle();
        };
        Sample w(folderFor(QStringLiteral("open-title")));
        QVERIFY2(watch.shownContaining(QStringLiteral("Reading the hierarchy")), qPrintable(watch.all()));
        QVERIFY2(title.startsWith(QStringLiteral("Opening ")) && title.endsWith(QStringLiteral(".ahp")), qPrintable(title));
    }

    // The save's window stays up and says so while the saved model is
    // written beside the file, its last long step.
    void saveSaysItWritesTheFile() {
        Sample w(folderFor(QStringLiteral("save-publish")));
        QvTest::renameGoal(w.model, QStringLiteral("Renamed"));
        Watch watch;
        QvTest::Prompts p;
        w.files.commands.mnuFileSave_Click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!w.model.mEditsNotInWorkingCopy);
        QVERIFY2(watch.shownContaining(QStringLiteral("Writing the model file")), qPrintable(watch.all()));
    }

    // The report exports that count their pages stop at a Cancel: no file,
    // no message, the dialog open as it was.
    void reportExportStopsAtCancel_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("file");
        QTest::newRow("TIFF") << int(frmBxReportExport::Tiff) << "report.tif";
        QTest::newRow("worksheet") << int(frmBxReportExport::Xls) << "report.xlsx";
        QTest::newRow("RTF") << int(frmBxReportExport::Rtf) << "report.rtf";
        QTest::newRow("PDF") << int(frmBxReportExport::Pdf) << "report.pdf";
    }
    void reportExportStopsAtCancel() {
        QFETCH(int, format);
        QFETCH(QString, file);
        const QString folder = folderFor(QStringLiteral("cancelled"));
        ReportEngine::ReportPages pages = reportPages();
        frmBxReportExport d;
        d.Pages = &pages;
        d.cboExportFormat->setCurrentIndex(format);
        d.txtFilename[size_t(format)]->setText(folder + QLatin1Char('/') + file);
        Watch watch;
        watch.also = [](const Seen &s) {
            if (s.shown && s.text == QLatin1String("Writing page 2 of 3..."))
                for (QProgressDialog *w : windowsShown()) w->cancel();
        };
        QvTest::Prompts p;
        d.btnOK_Click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(watch.shownContaining(QStringLiteral("Writing page 2 of 3...")));
        QVERIFY2(!watch.shownContaining(QStringLiteral("Writing page 3 of 3...")), qPrintable(watch.all()));
        QCOMPARE(d.result(), 0);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(!waitPointer());
        QCOMPARE(windowsShown().size(), 0);
    }

    // The close of a large workbook, which writes and packs its sheets, runs
    // beside the user's thread: the window's events keep coming meanwhile.
    void workbookCloseKeepsTheWindowPainting() {
        Office::Workbook book;
        book.sheets.resize(1);
        Office::Sheet &sheet = book.sheets.front();
        sheet.name = QStringLiteral("Values");
        for (int r = 1; r <= 60000; ++r) {
            sheet.at(r, 1).text = QStringLiteral("Alternative %1").arg(r % 500);
            for (int c = 2; c <= 5; ++c) {
                Office::Cell &cell = sheet.at(r, c);
                cell.number = true;
                cell.value = r * 0.25 + c;
            }
        }
        const QString path = folderFor(QStringLiteral("close")) + QStringLiteral("/Values.xlsx");
        int ticks = 0, ticksAtClose = -1;
        QTimer tick;
        connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(0);
        Watch watch;
        watch.also = [&](const Seen &s) {
            if (s.text.startsWith(QStringLiteral("Writing the workbook Values.xlsx"))) ticksAtClose = ticks;
        };
        QString why;
        {
            ProgressWindow w(QStringLiteral("Sending Values by Instance to Excel..."));
            why = Office::writeWorkbook(path, book);
        }
        QCOMPARE(why, QString());
        QVERIFY(QFileInfo(path).size() > 0);
        QVERIFY(watch.shownContaining(QStringLiteral("Writing the sheet Values: row 58,000 of 60,000...")));
        QVERIFY(ticksAtClose >= 0);
        QVERIFY2(ticks > ticksAtClose, qPrintable(QStringLiteral("%1 ticks before the close, %2 after").arg(ticksAtClose).arg(ticks)));
    }

    // A long call that fails beside the window is told as before: the message
    // says why, nothing is left in the target's folder, and the model file is
    // byte for byte as it was, still open.
    void failureBesideTheWindowIsTold_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("disk");
        QTest::addColumn<QString>("told");
        QTest::newRow("Save As, no room for a file") << "save as" << "size=64m,nr_inodes=16" << "The file cannot be copied";
        QTest::newRow("synthesis workbook, a full disk") << "synthesis" << "size=1m" << "could not be written";
        QTest::newRow("print window's Word, a full disk") << "word" << "size=1m" << "There is not enough space on the disk";
    }
    void failureBesideTheWindowIsTold() {
        QFETCH(QString, call);
        QFETCH(QString, disk);
        QFETCH(QString, told);
        const QString folder = folderFor(QStringLiteral("failed"));
        Sample w(folder);
        const QString model = w.model.mAppFilename;
        const QByteArray before = QvTest::fileHash(w.path);
        const QString target = folder + QStringLiteral("/full");
        QvTest::SmallDisk small(target, disk);
        if (!small.mounted()) QSKIP("no small disk can be mounted here");
        if (call == QLatin1String("save as")) small.fillFiles();
        else small.fill();
        Watch watch;
        QvTest::Prompts p;
        if (call == QLatin1String("save as")) {
            p->expectFile(Prompt::Kind::SaveFile, target + QStringLiteral("/Copy.ahp"));
            p->expectMessage(Prompt::vbCancel, told);
            w.files.copies.mnuFileSaveAs_Click();
        } else if (call == QLatin1String("synthesis")) {
            SynthesisDetails d;
            d.mTable = SynthesisDetails::computeTable(w.model, 1);
            d.mLevels = d.mTable.levels;
            p->expectFile(Prompt::Kind::SaveFile, target + QStringLiteral("/synthesis.xlsx"));
            p->expectMessage(Prompt::vbOK, told);
            QVERIFY(!SynthesisSpreadsheet::mnuEditPivotTableCreate_Click(d));
        } else {
            frmPrint print;
            printWindowWithPages(print, w.model, 2, 40);
            p->expectFile(Prompt::Kind::SaveFile, target + QStringLiteral("/Pages.docx"));
            p->expectMessage(Prompt::vbOK, told);
            print.subExportPagesToWord();
        }
        QV_VERIFY_PROMPTS(p);
        QVERIFY2(watch.anyShown(), qPrintable(watch.all()));
        small.makeRoom();
        QCOMPARE(QDir(target).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(QvTest::fileHash(w.path), before);
        QCOMPARE(w.model.mAppFilename, model);
        QVERIFY(w.model.mAdoCn && w.model.mAdoCn->isOpen());
        QVERIFY(!waitPointer());
        QCOMPARE(windowsShown().size(), 0);
    }

    // A question asked while a command's window is up shows the ordinary
    // pointer; the wait pointer is back once it is answered.
    void questionShowsTheOrdinaryPointer_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("message box") << int(Prompt::Kind::Message);
        QTest::newRow("input box") << int(Prompt::Kind::Input);
        QTest::newRow("file dialog") << int(Prompt::Kind::SaveFile);
        QTest::newRow("dialog of our own") << int(Prompt::Kind::Custom);
    }
    void questionShowsTheOrdinaryPointer() {
        QFETCH(int, kind);
        QvTest::Prompts reset;
        auto r = std::make_shared<PointerAtQuestions>();
        Prompt::setResponder(r);
        {
            ProgressWindow w(QStringLiteral("Working..."));
            QVERIFY(waitPointer());
            QDialog own;
            switch (Prompt::Kind(kind)) {
            case Prompt::Kind::Message:
                r->expectMessage(Prompt::vbOK);
                Prompt::MsgBox(QStringLiteral("Go on?"), Prompt::vbOKCancel);
                break;
            case Prompt::Kind::Input:
                r->expectInput(QStringLiteral("Ann"));
                Prompt::InputBox(QStringLiteral("Enter name"));
                break;
            case Prompt::Kind::SaveFile:
                r->expectFile(Prompt::Kind::SaveFile, folderFor(QStringLiteral("question")) + QStringLiteral("/x.xlsx"));
                Prompt::GetSaveFileName(QStringLiteral("Save"), QString(), QString());
                break;
            default:
                r->expectDialog(QStringLiteral("question"), true);
                Prompt::ExecDialog(own, QStringLiteral("question"));
                break;
            }
            QV_VERIFY_PROMPTS(r);
            QCOMPARE(r->shapes, QList<Qt::CursorShape>{Qt::ArrowCursor});
            QVERIFY(waitPointer());
        }
        QVERIFY(!waitPointer());
    }

    // A command's own question: the upgrade asks inside the open, under the
    // upgrade's window, which was asked for with the wait pointer.
    void commandsQuestionShowsTheOrdinaryPointer() {
        const QString path = QvTest::buildSampleModel(folderFor(QStringLiteral("older")) + QStringLiteral("/Older.ahp"));
        {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.setHoldsLock(false);
            cn.Open();
            cn.Execute(QStringLiteral("UPDATE Properties SET Version = ?"), {QStringLiteral("2.5")});
            cn.Close();
        }
        QvTest::Prompts reset;
        auto r = std::make_shared<PointerAtQuestions>();
        Prompt::setResponder(r);
        r->expectMessage(Prompt::vbCancel, QStringLiteral("Translate this file"));
        Watch watch;
        QvTest::LoadedModel w;
        w.load(path);
        QV_VERIFY_PROMPTS(r);
        // The upgrade runs inside the open, whose window it speaks through.
        const auto upgrading = std::find_if(watch.seen.begin(), watch.seen.end(), [](const Seen &s) {
            return s.text.startsWith(QStringLiteral("Upgrading the model"));
        });
        QVERIFY2(upgrading != watch.seen.end() && upgrading->waitPointer, qPrintable(watch.all()));
        QCOMPARE(r->shapes, QList<Qt::CursorShape>{Qt::ArrowCursor});
        QVERIFY(!waitPointer());
        QCOMPARE(windowsShown().size(), 0);
    }

    // A command's window comes up once it has run half a second, and never
    // before, however seldom its work reports: at a stage, at a tick of its
    // loop, at our event pump inside it, while a long call runs beside it.
    // Work that ends sooner shows only the pointer. The work moves the
    // test's own clock.
    void windowComesUpAtHalfASecond_data() {
        QTest::addColumn<QString>("reports");
        QTest::addColumn<int>("stepMs");
        QTest::addColumn<int>("steps");
        QTest::newRow("quick work with stages") << "say" << 100 << 4;
        QTest::newRow("quick work that only ticks") << "tick" << 10 << 49;
        QTest::newRow("slow work with stages") << "say" << 100 << 8;
        QTest::newRow("slow work that only ticks") << "tick" << 10 << 80;
        QTest::newRow("slow work whose only pump is ours") << "pump" << 10 << 80;
        QTest::newRow("slow call beside the window") << "beside" << 10 << 80;
    }
    void windowComesUpAtHalfASecond() {
        QFETCH(QString, reports);
        QFETCH(int, stepMs);
        QFETCH(int, steps);
        mLate.reset();
        QvTest::FakeProgressClock clock;
        Watch watch;
        qint64 upAt = -1;
        QString upWith;
        std::atomic<bool> up{false};
        watch.also = [&](const Seen &s) {
            if (!s.shown || upAt >= 0) return;
            upAt = clock.ms;
            upWith = s.text;
            up = true;
        };
        bool pumped = false;
        {
            ProgressWindow w(QStringLiteral("Copying the model..."));
            if (reports == QLatin1String("beside")) {
                ProgressWindow::besideTheWindow([&] {
                    // Once the window is due, the call goes on only after the
                    // user's thread has put it up: however the machine shares
                    // its time, the call does not end first. (The bound only
                    // ends a run whose window never comes.)
                    for (int n = 0; n < steps; ++n) {
                        clock.advance(stepMs);
                        for (int waited = 0; clock.ms >= ProgressWindow::UsuallyQuickMs && !up && waited < 60000; ++waited)
                            QThread::msleep(1);
                    }
                });
            } else {
                for (int n = 0; n < steps; ++n) {
                    clock.advance(stepMs);
                    if (reports == QLatin1String("say")) w.say(QStringLiteral("Copying part %1...").arg(n + 1));
                    else if (reports == QLatin1String("tick")) QVERIFY(ProgressWindow::tick());
                    else Guards::DoEvents(pumped);
                }
            }
            QVERIFY(waitPointer());
        }
        if (qint64(stepMs) * steps < ProgressWindow::UsuallyQuickMs) {
            QVERIFY2(!watch.anyShown(), qPrintable(watch.all()));
        } else {
            QVERIFY2(upAt >= ProgressWindow::UsuallyQuickMs, qPrintable(QStringLiteral("up at %1 ms: %2").arg(upAt).arg(watch.all())));
            if (reports != QLatin1String("beside")) QCOMPARE(upAt, qint64(ProgressWindow::UsuallyQuickMs));
            QCOMPARE(upWith, reports == QLatin1String("say") ? QStringLiteral("Copying part 5...") : QStringLiteral("Copying the model..."));
        }
        QVERIFY(!waitPointer());
        QCOMPARE(windowsShown().size(), 0);
    }

    // A save whose one stage writes thousands of rows brings its window up
    // in that stage, once due, with that stage's text: not only at the next.
    // File > Save is one wait from the save to the end of the compaction:
    // the save's window stays up, under the save's name, through the revert
    // copy and the compaction after it, and comes up once for the whole.
    void saveWindowStaysUpForTheStepsAfterTheSave() {
        Sample w(folderFor(QStringLiteral("save-after")));
        QvTest::renameGoal(w.model, QStringLiteral("Renamed"));
        const QString title = QStringLiteral("Saving ") + QFileInfo(w.model.mAppFilename).completeBaseName();
        QStringList titles;
        Watch watch;
        watch.also = [&](const Seen &s) {
            if (!s.shown) return;
            const QList<QProgressDialog *> up = windowsShown();
            titles << (up.size() == 1 ? up.first()->windowTitle() : QStringLiteral("%1 windows").arg(up.size()));
        };
        QvTest::Prompts p;
        w.files.commands.mnuFileSave_Click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!w.model.mEditsNotInWorkingCopy);
        QVERIFY2(watch.shownContaining(QStringLiteral("Writing the model file")), qPrintable(watch.all()));
        QVERIFY2(watch.shownContaining(QStringLiteral("Taking a revert copy")), qPrintable(watch.all()));
        const auto asked = std::count_if(watch.seen.begin(), watch.seen.end(), [](const Seen &s) { return !s.shown; });
        QVERIFY2(asked == 1, qPrintable(watch.all()));
        for (const QString &t : titles) QCOMPARE(t, title);
        QVERIFY(!waitPointer());
        QCOMPARE(windowsShown().size(), 0);
    }

    // Commands in one wait: the delay runs from the start of the wait, and a
    // window up when its command ends stays for the next, which takes it
    // over without the Cancel it does not have.
    void oneWaitKeepsItsWindowAcrossItsCommands_data() {
        QTest::addColumn<int>("firstMs");    // how long the first command runs
        QTest::addColumn<int>("secondMs");   // how long the second runs before its first tick
        QTest::addColumn<bool>("upAfterFirst");
        QTest::newRow("up during the first") << 600 << 0 << true;
        QTest::newRow("due during the second") << 300 << 250 << false;
    }
    void oneWaitKeepsItsWindowAcrossItsCommands() {
        QFETCH(int, firstMs);
        QFETCH(int, secondMs);
        QFETCH(bool, upAfterFirst);
        mLate.reset();
        QvTest::FakeProgressClock clock;
        auto buttons = [](QProgressDialog *d) {
            int n = 0;
            for (const QPushButton *b : d->findChildren<QPushButton *>()) n += b->isVisible();
            return n;
        };
        {
            ProgressWindow::OneWait wait;
            QPointer<QProgressDialog> first;
            {
                ProgressWindow a(QStringLiteral("Saving Model..."), nullptr, ProgressWindow::cancellable());
                clock.advance(firstMs);
                QVERIFY(ProgressWindow::tick());
                QCOMPARE(windowsShown().size(), upAfterFirst ? 1 : 0);
                if (upAfterFirst) {
                    first = windowsShown().first();
                    QCOMPARE(buttons(first), 1);
                }
            }
            QCOMPARE(windowsShown().size(), upAfterFirst ? 1 : 0);
            {
                ProgressWindow b(QStringLiteral("Saving Model..."), nullptr);
                QVERIFY(waitPointer());
                clock.advance(secondMs);
                b.say(QStringLiteral("Compacting the model file..."));
                QCOMPARE(windowsShown().size(), 1);
                QProgressDialog *d = windowsShown().first();
                if (upAfterFirst) QCOMPARE(d, first.data());
                QCOMPARE(d->windowTitle(), QStringLiteral("Saving Model"));
                QCOMPARE(d->labelText(), QStringLiteral("Compacting the model file..."));
                QCOMPARE(buttons(d), 0);
                QVERIFY(!b.cancelled());
            }
            QVERIFY(!waitPointer());
        }
        QCOMPARE(windowsShown().size(), 0);
        // Outside a wait each command measures its own delay again.
        ProgressWindow c(QStringLiteral("Saving Model..."), nullptr);
        clock.advance(300);
        QVERIFY(ProgressWindow::tick());
        QCOMPARE(windowsShown().size(), 0);
    }

    void longStageOfTheSaveBringsItsWindowUp_data() {
        QTest::addColumn<bool>("replaceAll");
        QTest::newRow("rows replaced") << true;
        QTest::newRow("changed rows written") << false;
    }
    void longStageOfTheSaveBringsItsWindowUp() {
        QFETCH(bool, replaceAll);
        Sample w(folderFor(QStringLiteral("longstage")));
        ModelContext &model = w.model;
        for (int k = 1; k <= 2000; ++k) {
            AltData a;
            a.AID = QStringLiteral("X%1").arg(k);
            a.WRT = QStringLiteral("N7");
            a.Data = QString::number(k);
            a.Changed = true;
            model.store().mcAltsData.Add(a, a.AID + a.WRT);
        }
        model.mAltDataChanged = true;
        model.mDeleteAndReplacefromCollections = replaceAll;
        model.changes().setUnsavedByHand(true);
        mLate.reset();
        QvTest::CountingProgressClock clock;
        Watch watch;
        {
            QvTest::Prompts p;
            model.subFileSave();
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!model.mEditsNotInWorkingCopy);
        const auto up = std::find_if(watch.seen.begin(), watch.seen.end(), [](const Seen &s) { return s.shown; });
        QVERIFY2(up != watch.seen.end(), qPrintable(watch.all()));
        QVERIFY2(up->text == QLatin1String("Saving the alternatives' data..."), qPrintable(watch.all()));
        model.mDeleteAndReplacefromCollections = false;
    }

    // A save that writes a large model whole spends most of a stage reading
    // back and comparing the rows it holds before it writes any (none, where
    // they are as saved). The test's clock moves only with the database's
    // work in the one stage a row names: the window comes up within that
    // stage once due, not at the stage after it.
    void saveWindowComesUpWithinItsLongStage_data() {
        QTest::addColumn<QString>("stage");
        QTest::newRow("data read back") << QStringLiteral("Saving the alternatives' data...");
        QTest::newRow("values read back") << QStringLiteral("Saving the alternatives' values...");
        QTest::newRow("alternatives compared") << QStringLiteral("Saving the alternatives...");
    }
    void saveWindowComesUpWithinItsLongStage() {
        QFETCH(QString, stage);
        Sample w(folderFor(QStringLiteral("readback")));
        ModelContext &model = w.model;
        constexpr int rows = 3000;
        for (int k = 1; k <= rows; ++k) {
            AltData a;
            a.AID = QStringLiteral("X%1").arg(k);
            a.WRT = QStringLiteral("N7");
            a.Data = QString::number(k);
            a.Changed = true;
            model.store().mcAltsData.Add(a, a.AID + a.WRT);
            AltValue v;
            v.AID = a.AID;
            v.WRT = a.WRT;
            v.Value = k / double(rows);
            v.Changed = true;
            model.store().mcAltsValues.Add(v, v.AID + v.WRT);
            AltGlobal g;
            g.AID = QStringLiteral("A%1").arg(1000 + k);
            g.AltName = QStringLiteral("Alternative %1").arg(k);
            model.store().mcAltsGlobal.Add(g, g.AID);
        }
        model.mAltDataChanged = model.mAltValuesChanged = true;
        model.changes().setUnsavedByHand(true);
        {
            QvTest::Prompts p;
            model.subFileSave();
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!model.mEditsNotInWorkingCopy);
        // Written whole again, every row as it is stored.
        model.mDeleteAndReplacefromCollections = true;
        model.mAltDataChanged = model.mAltValuesChanged = true;
        model.changes().setUnsavedByHand(true);
        mLate.reset();
        saveWithTheClockInStage(model, stage, 5);
        model.mDeleteAndReplacefromCollections = false;
    }

    // A save after alternatives were removed takes out every row that still
    // names one, table by table and alternative by alternative, each a scan
    // of a table that on a large model holds hundreds of thousands of rows.
    // The test's clock moves only with that work, in the last stage told: the
    // window comes up while the rows go.
    void saveWindowComesUpWhileRowsOfRemovedAlternativesGo() {
        Sample w(folderFor(QStringLiteral("removed")));
        ModelContext &model = w.model;
        constexpr int alternatives = 300;
        const auto aid = [](int k) { return QStringLiteral("A%1").arg(5000 + k); };
        for (int k = 1; k <= alternatives; ++k) {
            AltGlobal g;
            g.AID = aid(k);
            g.AltName = QStringLiteral("Alternative %1").arg(k);
            model.store().mcAltsGlobal.Add(g, g.AID);
            AltData a;
            a.AID = g.AID;
            a.WRT = QStringLiteral("N7");
            a.Data = QString::number(k);
            a.Changed = true;
            model.store().mcAltsData.Add(a, a.AID + a.WRT);
        }
        model.mAltDataChanged = true;
        model.changes().setUnsavedByHand(true);
        {
            QvTest::Prompts p;
            model.subFileSave();
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!model.mEditsNotInWorkingCopy);
        for (int k = 1; k <= alternatives; ++k) {
            model.store().mcAltsGlobal.Remove(aid(k));
            model.store().mcAltsData.Remove(aid(k) + QStringLiteral("N7"));
        }
        // Nothing else to write after the priorities, none of which changed.
        model.mDeleteAndReplacefromCollections = false;
        model.mAltDataChanged = model.mAltValuesChanged = model.mJdgChanged = false;
        model.mLLcritFormulasChanged = model.mProConsChanged = false;
        model.changes().setUnsavedByHand(true);
        const QString stage = QStringLiteral("Saving the alternatives' priorities...");
        mLate.reset();
        saveWithTheClockInStage(model, stage, 1);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(model.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM AltsData WHERE AID = ?"), {aid(1)}).toInt(), 0);
    }

    // The compaction after a save is one call of the database, and its
    // check another, each a second on a large model: the save's window is up
    // and painted before each, and the window system's events keep coming
    // while they run beside the user's thread.
    void saveWindowPaintsThroughTheCompaction() {
        LargeSample w(folderFor(QStringLiteral("compact")), 4);
        ModelContext &model = w.model;
        // Rows deleted since: most of the file is free pages.
        model.mAdoCn->Execute(QStringLiteral("DROP TABLE Pictures"));
        QvTest::renameGoal(w.model, QStringLiteral("Renamed"));
        const qint64 before = QFileInfo(model.mAppFilename).size();
        Ticks ticks;
        Watch watch;
        {
            QvTest::Prompts p;
            w.files.commands.mnuFileSave_Click();
            QV_VERIFY_PROMPTS(p);
        }
        ticks.timer.stop();
        QVERIFY(!model.mEditsNotInWorkingCopy);
        QVERIFY2(QFileInfo(model.mAppFilename).size() * 2 < before, "the model was not compacted");
        QVERIFY2(watch.shownContaining(QStringLiteral("Compacting the model file")), qPrintable(watch.all()));
        QVERIFY2(ticks.during(QStringLiteral("Compacting the model file"), true) > 0, qPrintable(ticks.texts()));
        QVERIFY(!waitPointer());
        QCOMPARE(windowsShown().size(), 0);
    }

    // A long call of a roughly known length beside the window (the general
    // solve of a large cluster) moves the bar on through the stretch given to
    // it while it runs, never to its end; a call beside the window without
    // one leaves the bar where the command put it.
    void ticksBesideTheWindowMoveTheBar() {
        ProgressWindow w(QStringLiteral("Calculating..."), nullptr, ProgressWindow::usuallyQuick());
        QVERIFY(w.countTicks(40, 100, 100, 10, QStringLiteral("Calculating the priorities...")));
        QCOMPARE(windowsShown().size(), 1);
        QProgressDialog *d = windowsShown().first();
        QCOMPARE(d->value(), 40);
        // Long enough for several of the window's waits, whatever the machine.
        const auto work = [] { QThread::msleep(20 * ProgressWindow::TickBesideMs); };
        ProgressWindow::besideTheWindow(work);
        QCOMPARE(d->value(), 40);
        ProgressWindow::besideTheWindowTicking(work);
        QVERIFY2(d->value() > 40 && d->value() < 100, qPrintable(QString::number(d->value())));
    }

    // A stretch of the bar given to work that only ticks: the bar moves on
    // with its ticks and stages and with the counts of a command inside, past
    // as many ticks as expected and beyond, never back and never to the
    // stretch's end; the command's next count takes the bar on from there.
    void tickedStretchMovesAndStopsShortOfItsEnd() {
        ProgressWindow w(QStringLiteral("Converting the model..."), nullptr, ProgressWindow::usuallyQuick());
        QVERIFY(w.countTicks(1000, 2000, 2200, 10, QStringLiteral("Saving the converted model...")));
        QCOMPARE(windowsShown().size(), 1);
        QProgressDialog *d = windowsShown().first();
        QCOMPARE(d->maximum(), 2200);
        QCOMPARE(d->value(), 1000);
        QList<int> bar{d->value()};
        for (int k = 0; k < 40; ++k) {
            ProgressWindow::tick();
            bar << d->value();
        }
        {
            ProgressWindow inner(QStringLiteral("Saving the hierarchy..."), nullptr, ProgressWindow::usuallyQuick());
            bar << d->value();
            for (int k = 0; k <= 4; ++k) {
                inner.count(k, 4, QStringLiteral("Writing part %1 of 4...").arg(k));
                bar << d->value();
                QCOMPARE(d->maximum(), 2200);
            }
        }
        const QString seen = [&] {
            QStringList t;
            for (int v : bar) t << QString::number(v);
            return t.join(QLatin1Char(' '));
        }();
        QVERIFY2(std::is_sorted(bar.begin(), bar.end()), qPrintable(seen));
        QVERIFY2(bar.last() < 2000, qPrintable(seen));
        // Evenly at first: four fifths of the way at four fifths of the ticks expected.
        QVERIFY2(qAbs(bar[4] - 1400) <= 1 && qAbs(bar[8] - 1800) <= 1, qPrintable(seen));
        QVERIFY2(bar[40] > bar[20], qPrintable(seen));   // and on beyond them
        // A count within a hundredth of the bar is drawn at the next tick at the latest.
        QVERIFY(w.count(2000, 2200, QStringLiteral("Drawing...")));
        ProgressWindow::tick();
        QCOMPARE(d->value(), 2000);
        QCOMPARE(d->maximum(), 2200);
        // The stretch is over: ticks no longer move the bar.
        for (int k = 0; k < 5; ++k) ProgressWindow::tick();
        QCOMPARE(d->value(), 2000);
    }

    // Past the point where its command can no longer stop and change
    // nothing, the window has no Cancel, and a press that still reaches it
    // (its close) cancels nothing.
    void cancelGoesWhereStoppingIsNoLongerSafe() {
        ProgressWindow w(QStringLiteral("Writing the participants' notes..."), nullptr, ProgressWindow::cancellable());
        QCOMPARE(windowsShown().size(), 1);
        QProgressDialog *d = windowsShown().first();
        auto shownButtons = [d] {
            int n = 0;
            for (const QPushButton *b : d->findChildren<QPushButton *>()) n += b->isVisible();
            return n;
        };
        QCOMPARE(shownButtons(), 1);
        w.cancelNoLonger();
        QCOMPARE(shownButtons(), 0);
        d->cancel();
        QVERIFY(!w.cancelled());
        QVERIFY(ProgressWindow::tick());
        QVERIFY(w.count(1, 2, QStringLiteral("Writing the Word document...")));
    }

    // The commands by participant save the model first and then gather and
    // write their workbook. The test's clock moves only with the work on the
    // model's database, all of it: the window, titled with the command, comes
    // up once half a second of that work has passed, in the save before as
    // in the gathering, not at the next stage told.
    void byParticipantWindowComesUpWithTheWork_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("data by instance") << QStringLiteral("data");
        QTest::newRow("priorities by instance") << QStringLiteral("priorities");
        QTest::newRow("totals by instance") << QStringLiteral("totals");
    }
    void byParticipantWindowComesUpWithTheWork() {
        QFETCH(QString, command);
        Sample w(folderFor(QStringLiteral("byparticipant")));
        ModelContext &model = w.model;
        QvTest::renameGoal(w.model, QStringLiteral("Renamed"));
        model.changes().setUnsavedByHand(true);
        mLate.reset();
        QvTest::FakeProgressClock clock;
        model.mAdoCn->setWorkHook(100, [&] { clock.advance(20); });
        const auto unhook = qScopeGuard([&] {
            if (model.mAdoCn) model.mAdoCn->setWorkHook(0, {});
        });
        Watch watch;
        {
            QvTest::Prompts p;
            if (command == QLatin1String("data")) ExcelExports::mnuFileIODataByInstanceToExcel(w.model, *QvTest::nullWorkbookHost(w.model));
            else if (command == QLatin1String("priorities")) ExcelExports::mnuFileIOPrioritiesByInstanceToExcel(w.model, *QvTest::nullWorkbookHost(w.model));
            else ExcelExports::mnuFileIOTotalsByInstanceToExcel(w.model, *QvTest::nullWorkbookHost(w.model));
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY2(clock.ms > 2 * ProgressWindow::UsuallyQuickMs, qPrintable(QStringLiteral("the work ran %1 ms").arg(clock.ms.load())));
        const auto up = std::find_if(watch.seen.begin(), watch.seen.end(), [](const Seen &s) { return s.shown; });
        QVERIFY2(up != watch.seen.end(), qPrintable(watch.all()));
        QVERIFY2(up->ms < ProgressWindow::UsuallyQuickMs + 100, qPrintable(QStringLiteral("up at %1 ms: ").arg(up->ms) + watch.all()));
    }

    // Data by Instance of a model whose participants hold thousands of data:
    // reading them is most of the work after the save, and the window comes
    // up once half a second of it has passed, not only when the workbook is
    // written. The test's clock moves only with the work on the database.
    void byParticipantWindowComesUpWhileTheDataAreRead() {
        Sample w(folderFor(QStringLiteral("byparticipant-data")));
        ModelContext &model = w.model;
        for (int k = 1; k <= 2000; ++k) QvTest::addAlternative(model, QStringLiteral("A%1").arg(100 + k), QStringLiteral("Site %1").arg(k));
        {
            QvTest::Prompts p;
            model.subFileSave();
            QV_VERIFY_PROMPTS(p);
        }
        // The model as saved: the command's save has nothing to write.
        const QString leaf = DataGrid::coveringObjectives(model).at(1);
        model.mAdoCn->Execute(QStringLiteral("WITH RECURSIVE k(n) AS (SELECT 101 UNION ALL SELECT n + 1 FROM k WHERE n < 2100) "
                                             "INSERT INTO AltsData (PID, AID, WRT, Data) SELECT People.PID, 'A' || k.n, '%1', '3' "
                                             "FROM k, People WHERE People.PID >= 2")
                                  .arg(leaf));
        mLate.reset();
        // The clock moves 4 ms every 100 steps of the database. A bounded
        // query of the command (the participants' list) puts the database's
        // own watch in place of the test's hook when it ends: the hook goes
        // back in at each reading of the clock.
        std::atomic<qint64> ms{0};
        ProgressWindow::setClock([&] {
            if (model.mAdoCn) model.mAdoCn->setWorkHook(100, [&] { ms += 4; });
            return ms.load();
        });
        const auto unhook = qScopeGuard([&] {
            ProgressWindow::setClock({});
            if (model.mAdoCn) model.mAdoCn->setWorkHook(0, {});
        });
        Watch watch;
        {
            QvTest::Prompts p;
            ExcelExports::mnuFileIODataByInstanceToExcel(w.model, *QvTest::nullWorkbookHost(w.model));
            QV_VERIFY_PROMPTS(p);
        }
        const auto up = std::find_if(watch.seen.begin(), watch.seen.end(), [](const Seen &s) { return s.shown; });
        QVERIFY2(up != watch.seen.end() && up->text.startsWith(QLatin1String("Gathering the results")),
                 qPrintable(QStringLiteral("no window while the data were read: ") + watch.all()));
        QVERIFY2(up->ms < ProgressWindow::UsuallyQuickMs + 100, qPrintable(QStringLiteral("up at %1 ms: ").arg(up->ms) + watch.all()));
        QVERIFY2(ms > 2 * ProgressWindow::UsuallyQuickMs, qPrintable(QStringLiteral("the work ran %1 ms").arg(ms.load())));
    }

    // A command started inside a stretch of the bar that another gave (the
    // data grid's fill inside the report's section) counts within that
    // stretch, and its own stretch and ticks keep within it too: the range
    // stays the outer command's and the bar never reaches the stretch's end.
    void innerStretchStaysInTheOuterStretch() {
        ProgressWindow w(QStringLiteral("Making the pages to print..."), nullptr, ProgressWindow::usuallyQuick());
        QVERIFY(w.countTicks(1000, 2000, 3000, 50, QStringLiteral("Making the pages of the data grid...")));
        QCOMPARE(windowsShown().size(), 1);
        QProgressDialog *d = windowsShown().first();
        QList<int> bar{d->value()};
        {
            ProgressWindow inner(QStringLiteral("Filling the data grid..."), nullptr, ProgressWindow::usuallyQuick());
            inner.countTicks(0, 30, 100, 10, QStringLiteral("Filling the data grid..."));
            bar << d->value();
            QCOMPARE(d->maximum(), 3000);
            for (int k = 0; k < 20; ++k) {
                ProgressWindow::tick();
                bar << d->value();
            }
            inner.countTicks(30, 100, 100, 10, QStringLiteral("Fitting the data grid's rows to their texts..."));
            bar << d->value();
            QCOMPARE(d->maximum(), 3000);
        }
        for (int k = 0; k < 100; ++k) {
            ProgressWindow::tick();
            bar << d->value();
        }
        QStringList t;
        for (int v : bar) t << QString::number(v);
        QVERIFY2(std::is_sorted(bar.begin(), bar.end()) && bar.first() == 1000 && bar.last() < 2000 && bar.last() > bar[22],
                 qPrintable(t.join(QLatin1Char(' '))));
    }

    // A usually quick command that runs past its delay puts its window up at
    // its next step, with that step's text; before the delay only the pointer.
    void windowComesUpOnceTheDelayHasPassed() {
        mLate.reset();
        Watch watch;
        {
            ProgressWindow w(QStringLiteral("Saving the model..."), nullptr, ProgressWindow::Options{false, 40});
            w.say(QStringLiteral("Saving the hierarchy..."));
            QVERIFY(waitPointer());
            QCOMPARE(windowsShown().size(), 0);
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 50) {}
            w.say(QStringLiteral("Saving the alternatives' data..."));
            QCOMPARE(windowsShown().size(), 1);
            QCOMPARE(windowsShown().first()->labelText(), QStringLiteral("Saving the alternatives' data..."));
            // A longer text later widens the window to show it whole.
            const QString longer = QStringLiteral("Writing the workbook Supplier selection for the northern region "
                                                  "PrioritiesByInstance (2).xlsx...");
            w.say(longer);
            const auto *label = windowsShown().first()->findChild<QLabel *>();
            QVERIFY(label);
            QCOMPARE(label->text(), longer);
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(longer),
                     qPrintable(QStringLiteral("%1 < %2").arg(label->width()).arg(label->fontMetrics().horizontalAdvance(longer))));
        }
        QVERIFY(watch.shownContaining(QStringLiteral("Saving the alternatives' data...")));
        QVERIFY(!watch.shownContaining(QStringLiteral("Saving the hierarchy...")));
        QVERIFY(!waitPointer());
        QCOMPARE(windowsShown().size(), 0);
    }

    // The window is painted whole on the frame it comes up in, however it
    // comes up, also where the window system's exposure of a new window
    // comes too late to paint it (here: never reaches it): when the work has
    // control back, what the screen holds of the window's text is the text
    // drawn; its title names the command, its text the stage.
    void windowIsPaintedOnItsFirstFrame_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("at once") << "at once";
        QTest::newRow("at a stage past the delay") << "stage";
        QTest::newRow("at a count past the delay") << "count";
    }
    void windowIsPaintedOnItsFirstFrame() {
        QFETCH(QString, how);
        mLate.reset();
        const QString command = QStringLiteral("Saving Supplier selection...");
        const bool atOnce = how == QLatin1String("at once");
        const QString stage = atOnce ? command : QStringLiteral("Saving the alternatives' values...");
        // The first exposure of the window reaches it a little later, as
        // after a window system's round trip.
        struct LateExposure : QObject {
            bool held = false;
            bool eventFilter(QObject *o, QEvent *e) override {
                if (held || e->type() != QEvent::Expose) return false;
                auto *win = qobject_cast<QWindow *>(o);
                for (QProgressDialog *d : windowsShown())
                    if (win && d->windowHandle() == win) {
                        held = true;
                        QTimer::singleShot(30, win, [win] {
                            QExposeEvent again(QRegion(QRect(QPoint(), win->size())));
                            QCoreApplication::sendEvent(win, &again);
                        });
                        return true;
                    }
                return false;
            }
        } late;
        qApp->installEventFilter(&late);
        ProgressWindow w(command, nullptr, ProgressWindow::Options{false, atOnce ? 0 : 20});
        if (!atOnce) {
            QCOMPARE(windowsShown().size(), 0);
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 30) {}
            if (how == QLatin1String("stage")) w.say(stage);
            else w.count(1, 10, stage);
        }
        QCOMPARE(windowsShown().size(), 1);
        QProgressDialog *d = windowsShown().first();
        auto *label = d->findChild<QLabel *>();
        QVERIFY(label);
        const QImage onScreen = d->screen()->grabWindow(d->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage drawn = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(!onScreen.isNull());
        QVERIFY2(onScreen.copy(label->geometry()) == drawn, "the window's text was not on the screen when the work went on");
        QCOMPARE(d->windowTitle(), QStringLiteral("Saving Supplier selection"));
        QCOMPARE(d->labelText(), stage);
    }

    // A save past its delay shows one window named after the model, its
    // parts as the stages under it, and a Cancel. A Cancel at any stage rolls
    // the save back: the file byte for byte and row for row as it was, no
    // stage after it, no message, the edits still open and unsaved, and the
    // next save writes them.
    void saveStopsAtCancel_data() {
        QTest::addColumn<int>("stage");
        QTest::newRow("at the first stage") << 0;
        QTest::newRow("at a later stage") << 2;
    }
    void saveStopsAtCancel() {
        QFETCH(int, stage);
        Sample w(folderFor(QStringLiteral("savecancel")));
        ModelContext &model = w.model;
        model.store().mcNodeDefs.Item(QStringLiteral("N2")).NodeName = QStringLiteral("Renamed");
        model.changes().setUnsavedByHand(true);
        const QByteArray hash = QvTest::fileHash(w.path);
        const auto rows = QvTest::rowsWithIds(*model.mAdoCn);
        Watch watch;
        QStringList stages;
        QString title;
        watch.also = [&](const Seen &s) {
            if (!s.shown) {
                // The save asks for its window: it runs past the delay from here.
                QElapsedTimer t;
                t.start();
                while (t.elapsed() <= ProgressWindow::UsuallyQuickMs) {}
                return;
            }
            const QList<QProgressDialog *> shown = windowsShown();
            if (shown.size() == 1) title = shown.first()->windowTitle();
            if (s.text == QLatin1String("Saving Sample...")) return;   // up before its first stage
            stages << s.text;
            if (stages.size() == stage + 1)
                for (QProgressDialog *d : shown) d->cancel();
        };
        {
            QvTest::Prompts p;
            model.subFileSave();
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(title, QStringLiteral("Saving Sample"));
        QVERIFY2(stages.size() == stage + 1, qPrintable(watch.all()));
        QVERIFY2(stages.first().startsWith(QStringLiteral("Saving ")) && stages.first() != QStringLiteral("Saving Sample..."),
                 qPrintable(watch.all()));
        QCOMPARE(QvTest::fileHash(w.path), hash);
        QCOMPARE(QvTest::rowsWithIds(*model.mAdoCn), rows);
        QVERIFY(model.mEditsNotInWorkingCopy);
        QCOMPARE(model.mcNodeDefs.Item(QStringLiteral("N2")).NodeName, QStringLiteral("Renamed"));
        QVERIFY(!waitPointer());
        QCOMPARE(windowsShown().size(), 0);
        watch.also = nullptr;
        {
            QvTest::Prompts p;
            model.subFileSave();
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!model.mEditsNotInWorkingCopy);
        QVERIFY(QvTest::rowsWithIds(*model.mAdoCn) != rows);
    }

    // A count for every row must not redraw the window for every row (that
    // made an import of 2,000 rows eight times slower): the window takes a
    // count every so often, and the last one always.
    void countsRedrawOnlyNowAndThen() {
        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject *, QEvent *e) override {
                if (e->type() == QEvent::Paint) ++paints;
                return false;
            }
        } counter;
        ProgressWindow w(QStringLiteral("Storing the rows..."));
        QCOMPARE(windowsShown().size(), 1);
        QProgressDialog *dialog = windowsShown().first();
        for (QWidget *child : dialog->findChildren<QWidget *>()) child->installEventFilter(&counter);
        dialog->installEventFilter(&counter);
        constexpr int total = 20000;
        QElapsedTimer t;
        t.start();
        for (int done = 1; done <= total; ++done)
            QVERIFY(w.count(done, total, QStringLiteral("Storing row %1 of %2...").arg(done).arg(total)));
        const qint64 took = t.elapsed();
        // About one redraw of the window's few parts per tenth of a second.
        QVERIFY2(counter.paints <= 10 * (took / 100 + 2), qPrintable(QStringLiteral("%1 paints in %2 ms").arg(counter.paints).arg(took)));
        QCOMPARE(dialog->labelText(), QStringLiteral("Storing row %1 of %1...").arg(total));
        QCOMPARE(dialog->value(), total);
    }

    // One window per wait: the inner command's text while it runs, the
    // outer's again after it; the pointer and the window go with the outer.
    void innerCommandSpeaksThroughTheOuterWindow() {
        {
            ProgressWindow outer(QStringLiteral("Opening the model..."));
            QCOMPARE(windowsShown().size(), 1);
            {
                ProgressWindow inner(QStringLiteral("Upgrading the model..."));
                QCOMPARE(ProgressWindow::current(), &inner);
                QCOMPARE(windowsShown().size(), 1);
                QCOMPARE(windowsShown().first()->labelText(), QStringLiteral("Upgrading the model..."));
                ProgressWindow::tell(QStringLiteral("Rebuilding the tables..."));
                QCOMPARE(windowsShown().first()->labelText(), QStringLiteral("Rebuilding the tables..."));
            }
            QCOMPARE(windowsShown().first()->labelText(), QStringLiteral("Opening the model..."));
            QVERIFY(waitPointer());
        }
        QCOMPARE(windowsShown().size(), 0);
        QVERIFY(!waitPointer());
        QCOMPARE(ProgressWindow::current(), nullptr);
        // Without a running command a step's text goes nowhere.
        ProgressWindow::tell(QStringLiteral("Nobody waits"));
        QVERIFY(ProgressWindow::tellCount(1, 2, QStringLiteral("Nobody waits")));
        QCOMPARE(windowsShown().size(), 0);
    }
};

QV_TEST_MAIN(tst_progresswindow)

} // namespace tests_progresswindow
#include "tst_progresswindow.moc"
