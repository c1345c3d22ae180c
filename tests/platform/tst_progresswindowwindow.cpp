// The progress of the long commands that a main window runs: each command
// that can keep a user waiting on a large model runs offscreen on the sample
// open in a window, with the watcher recording what it was shown (the wait
// pointer at once and a window saying what the command does, the window
// system's events let through meanwhile), and stops at a Cancel changing
// nothing; the window's own commands (Go > Data Grid, Convert to Incomplete,
// the model report of its tabs) move the bar with their work. The progress
// window itself, the saves and the opens of a model alone are in
// tst_progresswindow.cpp.
#include "ProgressWatch.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/TreeViews.h"
#include "DiskLimits.h"
#include "ModelFixture.h"
#include "PgTest.h"
#include "ProgressClock.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "SampleWindow.h"

#include "allocation/AllocationOpening.h"
#include "mainwindow/hosts/AllocationHostOver.h"
#include "allocation/reports/frmBxReportExport.h"
#include "allocation/spreadsheet/AllocationWorkbooks.h"
#include "automation/Application.h"
#include "automation/Session.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "datagrid/DataGridTotals.h"
#include "engine/EngineSupport.h"
#include "output/report/frmReports.h"
#include "synthesis/SynthesisDetails.h"
#include "synthesis/SynthesisPrint.h"
#include "synthesis/SynthesisSpreadsheet.h"
#include "external/MappedData.h"
#include "model/SQLServer.h"
#include "hierarchy/chart/frmOrgView.h"
#include "external/ServerDialogs.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "output/excel/ExcelExports.h"
#include "output/print/frmPrint.h"
#include "output/word/ParticipantsNotes.h"
#include "platform/grid/FlexGrid.h"
#include "platform/office/Workbook.h"
#include "platform/printing/PageDocument.h"
#include "platform/db/Connection.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/reports/ReportPages.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <QTimer>
#include <QWindow>
#include <array>
#include <optional>

namespace tests_progresswindowwindow {

namespace {

using namespace ProgressWatch;

// ---- the commands' fixtures -------------------------------------------------------------------

// The sample model open for the facilitator in a main window of its own.
struct Sample : QvTest::SampleModelWindow {
    explicit Sample(const QString &folder) {
        openSample(folder);
        modelOf(&m)->mFacilitator = true;
    }
};

// An outside database file with one table keyed by the sample's map identifiers K1..K5.
void outsideTable(const QString &path) {
    QList<QvTest::OutsideRow> rows;
    for (int k = 1; k <= 5; ++k) rows.append({QStringLiteral("K%1").arg(k), QString::number(1000 + 100 * k)});
    QvTest::writeOutsideTable(path, QStringLiteral("Offices"), {QStringLiteral("Space text")}, rows);
}

// The sample on its data grid, the facilitator's own data, the alternatives
// keyed K1..K5 and the column N7 linked to the outside table.
struct Mapped : Sample {
    QString source;
    explicit Mapped(const QString &folder) : Sample(folder) {
        QvTest::showMappedDataGrid(m);
        modelOf(&m)->mFlxDataUpToDate = false;
        WindowParts::subSwitchInAltDataGrid(m);
        source = QFileInfo(path).absolutePath() + QStringLiteral("/offices.db");
        outsideTable(source);
        QvTest::mapColumn(m, QStringLiteral("N7"), source, QStringLiteral("Offices"), QStringLiteral("Space"));
        WindowParts::flxData(m)->setCol(WindowParts::flxData(m)->ColIndex(QStringLiteral("N7")));
    }
};

// The choice of the mapped import and export: the current column only.
void chooseCurrentColumn(Prompt::ScriptedResponder &p) {
    p.expectDialog(QStringLiteral("DataImportExport"), true, [](QDialog &d) {
        auto &f = static_cast<frmDataImportExport &>(d);
        f.optIE[4]->click();
        f.chkAddNewAlt->setChecked(false);
    });
}

// A session whose window has the sample open, for the data-and-notes workbook.
struct SampleSession {
    std::shared_ptr<Session> s = std::make_shared<Session>();
    frmMain &m = *s->FormMain();
    explicit SampleSession(const QString &folder) {
        QvTest::Prompts p;
        p->expectInput(QString(), QStringLiteral("Enter name"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("No name was entered"));
        QvTest::loadInWindow(m, QvTest::buildSampleModel(folder + QStringLiteral("/Sample.ahp")));
        modelOf(&m)->mFacilitator = true;
        modelOf(&m)->mbInvisible = true;
    }
    ~SampleSession() {
        if (modelOf(&m)->mAdoCn) modelOf(&m)->mAdoCn->Close();
    }
    QString exportWorkbook() {
        QString aid = modelOf(&m)->mcAltsGlobal.Item(1).AID, i, l;
        qint32 a = 1, b = 2, c = 3, d = 4, e = 5;
        s->DgAltDataAndNotesToExcel(aid, a, b, c, d, e, i, l);
        return aid;
    }
};

// The sample made larger by some megabytes (a table of pictures the model
// does not read) and open.
struct LargeSample : Sample {
    explicit LargeSample(const QString &folder, int megabytes) : Sample(folder) {
        if (megabytes <= 0) return;
        // Through the session, whose working copy is what Save As copies, and
        // published as a save would, so that the file is as large too.
        ModelContext &mc = *modelOf(&m);
        mc.mAdoCn->Execute(QStringLiteral("CREATE TABLE Pictures (Picture BLOB)"));
        for (int n = 0; n < megabytes; ++n) mc.mAdoCn->Execute(QStringLiteral("INSERT INTO Pictures VALUES (randomblob(1048576))"));
        mc.publishModelFile();
    }
};

// Synthesis details of many alternatives under two objectives of two levels.
std::shared_ptr<SynthesisDetails> manyDetails(int alternatives) {
    auto d = std::make_shared<SynthesisDetails>();
    d->mLevels = d->mTable.levels = 3;
    for (const char *objective : {"Cost", "Benefit"})
        for (int k = 1; k <= alternatives; ++k) {
            SynthesisDetails::Row r;
            r.path = QStringList{QString::fromLatin1(objective), QStringLiteral("Part %1").arg(k % 7)};
            r.altName = QStringLiteral("Alternative %1").arg(k);
            r.altIndex = k;
            r.weight = 0.5 / alternatives;
            d->mTable.rows.push_back(r);
        }
    return d;
}

// The print window of w holding pages pages of so many lines of text.
frmPrint &printWindowWithPages(frmMain &w, int pages, int lines) {
    frmPrint &print = frmPrint::forMain(w);
    print.Form_Load();
    print.vp().startDoc();
    for (int n = 1; n <= pages; ++n) {
        if (n > 1) print.vp().newPage();
        for (int k = 1; k <= lines; ++k) print.vp().paragraph(QStringLiteral("Page %1, line %2: the alternatives and their priorities").arg(n).arg(k));
    }
    print.vp().endDoc();
    return print;
}

// The commands of the rows that differ by the size of what they do.
// Save As of the sample, larger by megabytes, to Copy.ahp.
std::function<void()> saveAsCopy(const QString &folder, int megabytes) {
    auto w = std::make_shared<LargeSample>(folder, megabytes);
    return [w, folder] {
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, folder + QStringLiteral("/Copy.ahp"));
        WindowCalls::mnuFileSaveAs_Click(w->m);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QFileInfo(modelOf(&w->m)->mAppFilename).fileName(), QStringLiteral("Copy.ahp"));
        modelOf(&w->m)->DeleteBackupFolder();
    };
}

// The synthesis details to synthesis.xlsx (owner: what the details come from).
std::function<void()> synthesisToWorkbook(const QString &folder, std::shared_ptr<SynthesisDetails> d, std::shared_ptr<void> owner = {}) {
    SynthesisSpreadsheet::setOpener([](const QString &) { return true; });
    return [d, owner, folder] {
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, folder + QStringLiteral("/synthesis.xlsx"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("Pivot table and chart are in spreadsheet."));
        QVERIFY(SynthesisSpreadsheet::mnuEditPivotTableCreate_Click(*d));
        QV_VERIFY_PROMPTS(p);
        SynthesisSpreadsheet::setOpener(nullptr);
    };
}

// The print window's pages (of so many lines) to Pages.docx.
std::function<void()> printToWord(const QString &folder, int pages, int lines) {
    auto w = std::make_shared<Sample>(folder);
    printWindowWithPages(w->m, pages, lines);
    return [w, folder] {
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, folder + QStringLiteral("/Pages.docx"));
        frmPrint::forMain(w->m).subExportPagesToWord();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/Pages.docx")));
        delete WindowCalls::mfrmPrint(w->m).data();
    };
}

// A command as a row runs it: prepare builds its fixture unwatched and hands
// back the command itself, which runs watched.
struct Command {
    const char *name;
    QString asked;   // what the window says first
    QString shown;   // a text the window shows while the command runs; empty: no window comes up
    std::function<std::function<void()>(const QString &folder)> prepare;
    // For a long call inside the command: the window's text while it runs,
    // and whether it runs beside the user's thread (else it counts its steps).
    QString during = {};
    bool beside = false;
};

// Presses the window's Cancel as the copy reaches its second table.
void cancelAtTheSecondTable(const Seen &s) {
    if (!s.shown || !s.text.startsWith(QStringLiteral("Copying table 2 of "))) return;
    for (QProgressDialog *d : windowsShown()) d->cancel();
}

template <class T> std::shared_ptr<T> keep(T *t) { return std::shared_ptr<T>(t); }

std::function<void()> reportExport(const QString &folder, int format, const char *file,
                                   const ReportEngine::ReportPages &given = reportPages());

const std::vector<Command> &commands() {
    static const std::vector<Command> all = {
        {"data by participant to a workbook", QStringLiteral("Sending Data by Instance to Excel..."), QStringLiteral("Writing the workbook"),
         [](const QString &folder) -> std::function<void()> {
             auto w = keep(new Sample(folder));
             return [w] { ExcelExports::mnuFileIODataByInstanceToExcel(*modelOf(&w->m), *workbookHost(w->m)); };
         }},
        {"values by participant to a computed table", QStringLiteral("Sending Values by Instance to Excel Pivot Table..."),
         QStringLiteral("Gathering the results of "),
         [](const QString &folder) -> std::function<void()> {
             auto w = keep(new Sample(folder));
             return [w] { ExcelExports::mnuFileIOValuesByInstanceToExcelPivotTable(*modelOf(&w->m), *workbookHost(w->m)); };
         }},
        {"synthesis to a workbook", QStringLiteral("Writing the workbook synthesis.xlsx..."), QStringLiteral("Writing the workbook synthesis.xlsx"),
         [](const QString &folder) {
             auto w = std::make_shared<Sample>(folder);
             auto d = std::make_shared<SynthesisDetails>();
             d->mTable = SynthesisDetails::computeTable(*modelOf(&w->m), 1);
             d->mLevels = d->mTable.levels;
             return synthesisToWorkbook(folder, d, w);
         }},
        {"allocation to a workbook for Solver", QStringLiteral("Writing the workbook Solver.xlsx..."),
         QStringLiteral("Writing the workbook Solver.xlsx"),
         [](const QString &folder) -> std::function<void()> {
             auto w = keep(new Mapped(folder));
             return [w, folder] {
                 QvTest::Prompts p;
                 p->expectFile(Prompt::Kind::SaveFile, folder + QStringLiteral("/Solver.xlsx"));
                 p->expectMessage(Prompt::vbNo, QStringLiteral("The spreadsheet has been created."));
                 AllocationSpreadsheet::subResourceAllocationUsingSolver(*modelOf(&w->m), *allocationHostOver(w->m));
                 QV_VERIFY_PROMPTS(p);
             };
         }},
        {"synthesis details to PDF", QStringLiteral("Writing the synthesis details to details.pdf..."), QStringLiteral("Page 2: row "),
         [](const QString &folder) -> std::function<void()> {
             auto grids = std::make_shared<std::array<FlexGrid, 3>>();
             FlexGrid &details = (*grids)[0];
             details.setCols(3);
             details.setRows(201);
             details.setFixedRows(1);
             details.setTextMatrix(0, 1, QStringLiteral("Alts"));
             details.setTextMatrix(0, 2, QStringLiteral("Prty"));
             for (int r = 1; r <= 200; ++r) {
                 details.setTextMatrix(r, 1, QStringLiteral("Alternative %1").arg(r));
                 details.setTextMatrix(r, 2, QStringLiteral(".005"));
             }
             return [grids, folder] {
                 QVERIFY(SynthesisPrint::exportPdf(
                     SynthesisPrint::jobFor(1, QStringLiteral("Model"), &(*grids)[1], &(*grids)[2], &(*grids)[0]),
                     folder + QStringLiteral("/details.pdf")));
             };
         }},
        {"report to PDF", QStringLiteral("Exporting the report to Portable Document Format (PDF)..."),
         QStringLiteral("Exporting the report to Portable Document Format (PDF)"), nullptr},
        {"report to TIFF", QStringLiteral("Exporting the report to Tagged Image Format (TIF)..."), QStringLiteral("Writing page 3 of 3..."), nullptr},
        {"report to a worksheet", QStringLiteral("Exporting the report to Microsoft Excel Worksheet (XLS)..."),
         QStringLiteral("Writing page 3 of 3..."), nullptr},
        {"report to RTF", QStringLiteral("Exporting the report to Rich Text Format (RTF)..."), QStringLiteral("Writing page 3 of 3..."),
         nullptr},
        {"participants' notes to Word", QStringLiteral("Writing the participants' notes to Notes.docx..."),
         QStringLiteral("Writing the participants' notes"),
         [](const QString &folder) -> std::function<void()> {
             auto w = keep(new Sample(folder));
             return [w, folder] {
                 QvTest::Prompts p;
                 p->expectFile(Prompt::Kind::SaveFile, folder + QStringLiteral("/Notes.docx"));
                 ParticipantsNotes::subOpenParticipantsNoteswithWord(*modelOf(&w->m), *printWindowHost(w->m));
                 QV_VERIFY_PROMPTS(p);
                 QVERIFY(QFileInfo::exists(folder + QStringLiteral("/Notes.docx")));
             };
         }},
        {"print window's pages to Word", QStringLiteral("Writing 3 pages to the Word document Pages.docx..."),
         QStringLiteral("Writing 3 pages to the Word document Pages.docx..."), [](const QString &folder) { return printToWord(folder, 3, 1); }},
        {"data and notes to a workbook", QStringLiteral("Gathering the data and notes of the alternative..."),
         QStringLiteral("Writing the workbook"),
         [](const QString &folder) -> std::function<void()> {
             auto s = std::make_shared<SampleSession>(folder);
             return [s] { s->exportWorkbook(); };
         }},
        {"data and notes from a workbook", QStringLiteral("Reading the workbook"), QStringLiteral("Storing row"),
         [](const QString &folder) -> std::function<void()> {
             auto s = std::make_shared<SampleSession>(folder);
             QStringList written;
             Office::setOpener([&written](const QString &path) {
                 written << path;
                 return true;
             });
             s->exportWorkbook();
             Office::setOpener([](const QString &) { return true; });
             if (written.isEmpty()) return [] { QFAIL("the workbook to read back was not written"); };
             return [s, path = written.first()] {
                 QString p = path;
                 qint32 a = 1, c = 3, d = 4, e = 5;
                 s->s->ExcelDataAndNotesToDataGrid(p, a, c, d, e);
             };
         }},
        {"linked column imported", QStringLiteral("Importing the linked columns..."), QStringLiteral("Importing Floor space: 5 records..."),
         [](const QString &folder) -> std::function<void()> {
             auto w = keep(new Mapped(folder));
             return [w] {
                 QvTest::Prompts p;
                 chooseCurrentColumn(*p);
                 p->expectMessage(Prompt::vbOK, QStringLiteral("5 records processed."));
                 Mapping::mnuDataImportExportData_Click(w->m, 1);
                 QV_VERIFY_PROMPTS(p);
             };
         }},
        {"linked column exported", QStringLiteral("Exporting the linked columns..."), QStringLiteral("Writing Floor space to Offices: 5 records..."),
         [](const QString &folder) -> std::function<void()> {
             auto w = keep(new Mapped(folder));
             return [w] {
                 QvTest::Prompts p;
                 chooseCurrentColumn(*p);
                 p->expectMessage(Prompt::vbOK, QStringLiteral("records processed."));
                 Mapping::mnuDataImportExportData_Click(w->m, 2);
                 QV_VERIFY_PROMPTS(p);
             };
         }},
        {"print preview of the data grid", QStringLiteral("Making the pages to print..."), QStringLiteral("Making the pages to print..."),
         [](const QString &folder) -> std::function<void()> {
             auto w = keep(new Mapped(folder));
             return [w] {
                 QvTest::Prompts p;
                 WindowCalls::mnuFilePrintPreview_Click(w->m);
                 QV_VERIFY_PROMPTS(p);
                 QVERIFY(WindowCalls::mfrmPrint(w->m) && WindowCalls::mfrmPrint(w->m)->isVisible());
                 delete WindowCalls::mfrmPrint(w->m).data();
             };
         }},
        {"save as", QStringLiteral("Copying the model to Copy.ahp..."), QStringLiteral("Putting the copy in place..."),
         [](const QString &folder) { return saveAsCopy(folder, 0); }},
        // Usually quick: the pointer at once, and no window for a save that ends before the delay.
        {"a quick save", QStringLiteral("Saving Sample..."), QString(),
         [](const QString &folder) -> std::function<void()> {
             auto w = keep(new Sample(folder));
             modelOf(&w->m)->store().mcNodeDefs.Item(QStringLiteral("N2")).NodeName = QStringLiteral("Renamed");
             modelOf(&w->m)->changes().setUnsavedByHand(true);
             return [w] {
                 QvTest::Prompts p;
                 modelOf(&w->m)->subFileSave();
                 QV_VERIFY_PROMPTS(p);
                 QVERIFY(!modelOf(&w->m)->mEditsNotInWorkingCopy);
             };
         }},
        // Usually quick too: the hierarchy chart of a small model.
        {"hierarchy chart", QStringLiteral("Drawing the hierarchy chart..."), QString(),
         [](const QString &folder) -> std::function<void()> {
             auto w = keep(new Sample(folder));
             return [w] {
                 std::unique_ptr<frmOrgView> chart(HierarchyChart::openNewView(w->m));
                 QVERIFY(chart && chart->isVisible());
             };
         }},
        {"allocation window", QStringLiteral("Opening the resource allocation..."), QString(),
         [](const QString &folder) -> std::function<void()> {
             auto w = keep(new Mapped(folder));
             return [w] {
                 QvTest::Prompts p;
                 Allocation::subResourceAllocationWithoutExcel(*modelOf(&w->m), allocationHostOver(w->m));
                 QV_VERIFY_PROMPTS(p);
                 QVERIFY(Allocation::mBXCls(*modelOf(&w->m)));
                 Allocation::BXClose(*modelOf(&w->m));
             };
         }},
        // Long calls that cannot count their steps run beside the user's thread.
        {"save as of a large model", QStringLiteral("Copying the model to Copy.ahp..."), QStringLiteral("Putting the copy in place..."),
         [](const QString &folder) { return saveAsCopy(folder, 64); }, QStringLiteral("Copying the model to Copy.ahp"), true},
        {"synthesis of many alternatives to a workbook", QStringLiteral("Writing the workbook synthesis.xlsx..."),
         QStringLiteral("Writing the workbook synthesis.xlsx"), [](const QString &folder) { return synthesisToWorkbook(folder, manyDetails(10000)); },
         QStringLiteral("Writing the workbook synthesis.xlsx"), true},
        {"long report to a worksheet", QStringLiteral("Exporting the report to Microsoft Excel Worksheet (XLS)..."),
         QStringLiteral("Writing the workbook report.xlsx..."),
         [](const QString &folder) { return reportExport(folder, frmBxReportExport::Xls, "report.xlsx", reportPages(300, 40)); },
         QStringLiteral("Writing the workbook report.xlsx"), true},
        // Long calls that count their steps.
        {"long report to PDF", QStringLiteral("Exporting the report to Portable Document Format (PDF)..."),
         QStringLiteral("Writing page 300 of 300..."),
         [](const QString &folder) { return reportExport(folder, frmBxReportExport::Pdf, "report.pdf", reportPages(300, 40)); },
         QStringLiteral("Writing page "), false},
        {"print window's many pages to Word", QStringLiteral("Writing 6 pages to the Word document Pages.docx..."),
         QStringLiteral("Drawing page 6 of 6..."), [](const QString &folder) { return printToWord(folder, 6, 40); },
         QStringLiteral("Drawing page "), false},
    };
    return all;
}

// The report exports: the export dialog's OK on the pages (three unless
// told), in the format the row names.
std::function<void()> reportExport(const QString &folder, int format, const char *file, const ReportEngine::ReportPages &given) {
    auto pages = std::make_shared<ReportEngine::ReportPages>(given);
    auto d = std::make_shared<frmBxReportExport>();
    d->Pages = pages.get();
    d->cboExportFormat->setCurrentIndex(format);
    d->txtFilename[size_t(format)]->setText(folder + QLatin1Char('/') + QLatin1String(file));
    return [pages, d, folder, file] {
        QvTest::Prompts p;
        d->btnOK_Click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(file)));
    };
}

std::function<void()> prepare(const Command &c, const QString &folder) {
    const QString name = QString::fromLatin1(c.name);
    if (name == QLatin1String("report to PDF")) return reportExport(folder, frmBxReportExport::Pdf, "report.pdf");
    if (name == QLatin1String("report to TIFF")) return reportExport(folder, frmBxReportExport::Tiff, "report.tif");
    if (name == QLatin1String("report to a worksheet")) return reportExport(folder, frmBxReportExport::Xls, "report.xlsx");
    if (name == QLatin1String("report to RTF")) return reportExport(folder, frmBxReportExport::Rtf, "report.rtf");
    return c.prepare(folder);
}

} // namespace

class tst_progresswindowwindow : public QObject {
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

    // Each command: asked for with the wait pointer, a window up saying what
    // it does, the window system's events let through while it runs (also
    // while a long call of it runs), and neither pointer nor window left after it.
    void commandShowsThePointerAndItsWindow_data() {
        QTest::addColumn<int>("command");
        for (size_t i = 0; i < commands().size(); ++i) QTest::newRow(commands()[i].name) << int(i);
    }
    void commandShowsThePointerAndItsWindow() {
        QFETCH(int, command);
        const Command &c = commands()[size_t(command)];
        const QString folder = folderFor(QStringLiteral("cmd%1").arg(command));
        Registry::subSaveSetting(QStringLiteral("Exports"), QStringLiteral("Folder"), folder);
        // A command quick on the sample shows its window only past the delay.
        if (c.shown.isEmpty()) mLate.reset();
        const std::function<void()> run = prepare(c, folder);
        QVERIFY(run);
        if (QTest::currentTestFailed()) return;
        Ticks ticks;
        Watch watch;
        QElapsedTimer took;
        took.start();
        run();
        const qint64 ms = took.elapsed();
        ticks.timer.stop();
        if (QTest::currentTestFailed()) return;
        QVERIFY2(!watch.seen.empty(), "no progress window was asked for");
        const Seen &first = watch.seen.front();
        QVERIFY2(!first.shown && first.waitPointer, qPrintable(watch.all()));
        QVERIFY2(first.text.startsWith(c.asked), qPrintable(watch.all()));
        if (c.shown.isEmpty()) {
            // A machine slow enough to take the delay may show it, but never before.
            for (const Seen &s : watch.seen) QVERIFY2(!s.shown || s.ms >= ProgressWindow::UsuallyQuickMs, qPrintable(watch.all()));
            if (ms < ProgressWindow::UsuallyQuickMs) QVERIFY2(!watch.anyShown(), qPrintable(watch.all()));
        } else {
            QVERIFY2(watch.shownContaining(c.shown), qPrintable(watch.all()));
            QVERIFY2(!ticks.ticks.empty(), "the window system's events waited for the command to end");
        }
        if (!c.during.isEmpty())
            QVERIFY2(ticks.during(c.during, c.beside) > 0,
                     qPrintable(QStringLiteral("%1 ms; the window's texts at its events: %2").arg(ms).arg(ticks.texts())));
        QVERIFY(!waitPointer());
        QCOMPARE(windowsShown().size(), 0);
        QCOMPARE(ProgressWindow::current(), nullptr);
    }

    // A model named on the command line: its open puts up its window, titled
    // with the open of the model, once it has run half a second.
    void commandLineOpenShowsItsWindowAtHalfASecond() {
        mLate.reset();
        QvTest::FakeProgressClock clock;
        const QString file = QvTest::sampleCopy(QStringLiteral("CommandLine.ahp"));
        QString title;
        QWidget *over = nullptr;
        Watch watch;
        watch.also = [&](const Seen &s) {
            if (!s.shown && s.text.startsWith(QStringLiteral("Opening "))) clock.advance(ProgressWindow::UsuallyQuickMs + 100);
            if (s.shown && title.isEmpty() && windowsShown().size() == 1) {
                title = windowsShown().first()->windowTitle();
                over = windowsShown().first()->parentWidget();
            }
        };
        Application app;
        // As the program opens it: the splash up, the main window shown once the model is open.
        const auto before = Prompt::responder();
        auto login = std::make_shared<Prompt::ScriptedResponder>();
        login->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
        Prompt::setResponder(login);
        SessionPtr s = app.CreateSession();
        app.OpenSessionWithExistingModel(s, file);
        Prompt::setResponder(before);
        QVERIFY(s && !s->ModelName().isEmpty());
        const auto end = qScopeGuard([&] { app.EndSession(s); });
        QVERIFY2(watch.anyShown(), qPrintable(watch.all()));
        QCOMPARE(title, QStringLiteral("Opening CommandLine.ahp"));
        // Over the splash the user sees then, not under it beside a main window not yet shown.
        QVERIFY(over);
        QCOMPARE(over->windowType(), Qt::SplashScreen);
        QVERIFY(!waitPointer());
        QCOMPARE(windowsShown().size(), 0);
    }

    // Tools > Allotrix > Advanced on a model whose data grid is not filled
    // yet: filling it (seconds on a large model) is part of the wait the
    // command's window shows, and the window is titled by the command.
    void allocationWaitCoversFillingTheDataGrid() {
        Sample w(folderFor(QStringLiteral("allocation-grid")));
        ModelContext &model = *modelOf(&w.m);
        model.mFlxDataUpToDate = false;
        model.mcAltsSelected.Clear();
        bool asked = false, gridFilledWhenAsked = false;
        QString title;
        Watch watch;
        watch.also = [&](const Seen &s) {
            if (!asked) gridFilledWhenAsked = model.mFlxDataUpToDate;
            asked = true;
            if (s.shown && title.isEmpty())
                for (QWidget *t : QApplication::topLevelWidgets())
                    if (auto *d = qobject_cast<QProgressDialog *>(t); d && d->isVisible()) title = d->windowTitle();
        };
        QvTest::Prompts p;
        Allocation::subResourceAllocationWithoutExcel(*modelOf(&w.m), allocationHostOver(w.m));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(Allocation::mBXCls(*modelOf(&w.m)));
        Allocation::BXClose(*modelOf(&w.m));
        QVERIFY(model.mFlxDataUpToDate);
        QVERIFY(asked);
        QVERIFY2(!gridFilledWhenAsked, qPrintable(watch.all()));
        QVERIFY2(watch.anyShown(), qPrintable(watch.all()));
        QCOMPARE(title, QStringLiteral("Opening the resource allocation"));
    }

    // The copies into and out of a server model say which table they are
    // at, and stop at a Cancel leaving nothing made: no database, no file,
    // the open model's file byte for byte as it was and the window on it.
    void serverCopiesCountTheirTablesAndStopAtCancel() {
        QV_PG_SERVER(pg);
        const QString folder = folderFor(QStringLiteral("server"));
        const QString name = QStringLiteral("ProgressSql");
        SQLServer::fcnDropSQLDatabase(pg->server(), name, false, pg->user(), pg->password());
        Sample w(folder);
        const QString file = w.path;
        const QByteArray before = QvTest::fileHash(file);
        auto convert = [&](bool cancel) {
            Watch watch;
            if (cancel) watch.also = cancelAtTheSecondTable;
            QvTest::Prompts p;
            p->expectDialog(QStringLiteral("frmConvert2SQL"), true, [&](QDialog &dlg) {
                auto &d = static_cast<frmConvert2SQL &>(dlg);
                d.cmbServers->setEditText(pg->server());
                d.optAuth[1]->setChecked(true);
                d.txtUser->setText(pg->user());
                d.txtPassword->setText(pg->password());
                d.cmbModelName->setEditText(name);
            });
            if (cancel) p->expectMessage(Prompt::vbOK, QStringLiteral("The copy was cancelled; nothing was written."));
            else p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
            WindowCalls::mnuFileConvert(w.m);
            QV_VERIFY_PROMPTS(p);
            QVERIFY2(watch.shownContaining(QStringLiteral("Copying table 2 of ")), qPrintable(watch.all()));
            QVERIFY(watch.seen.front().text.startsWith(QStringLiteral("Copying the model to the server database ProgressSql")));
            QVERIFY(!waitPointer());
            QCOMPARE(windowsShown().size(), 0);
        };
        // An edit not yet saved stays open through the cancelled copy.
        NodeDefs &edited = modelOf(&w.m)->store().mcNodeDefs.Item(QStringLiteral("N2"));
        const QString name2 = edited.NodeName;
        edited.NodeName = QStringLiteral("Renamed");
        modelOf(&w.m)->changes().setUnsavedByHand(true);
        convert(true);
        if (QTest::currentTestFailed()) return;
        QVERIFY(!SQLServer::fcnDatabaseExists(pg->server(), name, false, pg->user(), pg->password()));
        QCOMPARE(QvTest::fileHash(file), before);
        QCOMPARE(modelOf(&w.m)->mDbSource, 1);
        QVERIFY(modelOf(&w.m)->mAdoCn && modelOf(&w.m)->mAdoCn->isOpen() && !modelOf(&w.m)->mAdoCn->isServer());
        QCOMPARE(modelOf(&w.m)->mcNodeDefs.Item(QStringLiteral("N2")).NodeName, QStringLiteral("Renamed"));
        QVERIFY(modelOf(&w.m)->mEditsNotInWorkingCopy);
        // Put back, so that the window's close after the copy asks nothing.
        modelOf(&w.m)->store().mcNodeDefs.Item(QStringLiteral("N2")).NodeName = name2;
        modelOf(&w.m)->changes().setUnsavedByHand(false);

        convert(false);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(modelOf(&w.m)->mDbSource, 3);
        QCOMPARE(modelOf(&w.m)->mModelName, name);

        // Back into a file: File > Save As of the server model.
        const QString copy = folder + QStringLiteral("/FromServer.ahp");
        auto saveAs = [&](bool cancel) {
            Watch watch;
            if (cancel) watch.also = cancelAtTheSecondTable;
            QvTest::Prompts p;
            p->expectFile(Prompt::Kind::SaveFile, copy);
            if (cancel) p->expectMessage(Prompt::vbOK, QStringLiteral("The copy was cancelled; nothing was written."));
            WindowCalls::mnuFileSaveAs_Click(w.m);
            QV_VERIFY_PROMPTS(p);
            QVERIFY2(watch.shownContaining(QStringLiteral("Copying table 2 of ")), qPrintable(watch.all()));
            QVERIFY(!waitPointer());
            QCOMPARE(windowsShown().size(), 0);
        };
        saveAs(true);
        if (QTest::currentTestFailed()) return;
        QVERIFY(!QFileInfo::exists(copy));
        QCOMPARE(QDir(folder).entryList({QStringLiteral("*FromServer*")}, QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(modelOf(&w.m)->mDbSource, 3);
        saveAs(false);
        if (QTest::currentTestFailed()) return;
        QVERIFY(QFileInfo::exists(copy));
        QCOMPARE(modelOf(&w.m)->mDbSource, 1);
        modelOf(&w.m)->DeleteBackupFolder();
        if (modelOf(&w.m)->mAdoCn) modelOf(&w.m)->mAdoCn->Close();
        SQLServer::fcnDropSQLDatabase(pg->server(), name, false, pg->user(), pg->password());
    }

    // The exports to workbooks and the import of linked columns stop at a
    // Cancel at their first stage and change nothing: the model file byte for
    // byte and row for row as it was, the open edit still open and unsaved,
    // no new file in the target's folder and a file already of the target's
    // name as it was; no message but the one saying nothing was done.
    void commandStopsAtCancelAtItsFirstStage_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("data by participant to a workbook") << "data by participant";
        QTest::newRow("values by participant to a computed table") << "values by participant";
        QTest::newRow("totals and ranks by participant") << "totals and ranks";
        QTest::newRow("synthesis to a workbook") << "synthesis";
        QTest::newRow("allocation to a workbook for Solver") << "solver";
        QTest::newRow("linked column imported") << "linked import";
        QTest::newRow("print preview of the data grid") << "preview";
        QTest::newRow("print window's pages to Word") << "word";
        QTest::newRow("participants' notes to Word") << "notes";
        QTest::newRow("synthesis details to PDF") << "pdf";
    }
    void commandStopsAtCancelAtItsFirstStage() {
        QFETCH(QString, command);
        const QString folder = folderFor(QStringLiteral("firststage"));
        Registry::subSaveSetting(QStringLiteral("Exports"), QStringLiteral("Folder"), folder);
        Mapped w(folder);
        ModelContext &model = *modelOf(&w.m);
        // A target the user chose that is there already.
        const QString target = folder + (command == QLatin1String("synthesis") ? QStringLiteral("/synthesis.xlsx")
                                         : command == QLatin1String("word")    ? QStringLiteral("/Pages.docx")
                                         : command == QLatin1String("notes")   ? QStringLiteral("/Notes.docx")
                                         : command == QLatin1String("pdf")     ? QStringLiteral("/details.pdf")
                                                                               : QStringLiteral("/Solver.xlsx"));
        if (command == QLatin1String("word")) {
            mLate.reset();   // the pages are made unwatched
            printWindowWithPages(w.m, 3, 1);
            mLate.emplace();
        }
        QVERIFY(QvTest::writeFile(target, "the workbook as it was"));
        std::shared_ptr<SynthesisDetails> details;
        if (command == QLatin1String("synthesis")) {
            details = std::make_shared<SynthesisDetails>();
            details->mTable = SynthesisDetails::computeTable(*modelOf(&w.m), 1);
            details->mLevels = details->mTable.levels;
        }
        model.store().mcNodeDefs.Item(QStringLiteral("N2")).NodeName = QStringLiteral("Renamed");
        model.changes().setUnsavedByHand(true);
        const QByteArray hash = QvTest::fileHash(w.path);
        const auto rows = QvTest::rowsWithIds(*model.mAdoCn);
        const QString n7 = WindowParts::flxData(w.m)->TextMatrix(2, WindowParts::flxData(w.m)->ColIndex(QStringLiteral("N7")));
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        Watch watch;
        watch.also = [](const Seen &s) {
            if (s.shown)
                for (QProgressDialog *d : windowsShown()) d->cancel();
        };
        {
            QvTest::Prompts p;
            if (command == QLatin1String("data by participant")) {
                ExcelExports::mnuFileIODataByInstanceToExcel(*modelOf(&w.m), *workbookHost(w.m));
            } else if (command == QLatin1String("values by participant")) {
                ExcelExports::mnuFileIOValuesByInstanceToExcelPivotTable(*modelOf(&w.m), *workbookHost(w.m));
            } else if (command == QLatin1String("totals and ranks")) {
                p->expectMessage(Prompt::vbOK, QStringLiteral("The export was cancelled; nothing was written."));
                ExcelExports::mnuEditAltInstancePivotTableCreate_click(*modelOf(&w.m), *workbookHost(w.m));
            } else if (command == QLatin1String("synthesis")) {
                p->expectFile(Prompt::Kind::SaveFile, target);
                QVERIFY(!SynthesisSpreadsheet::mnuEditPivotTableCreate_Click(*details));
            } else if (command == QLatin1String("solver")) {
                p->expectFile(Prompt::Kind::SaveFile, target);
                AllocationSpreadsheet::subResourceAllocationUsingSolver(*modelOf(&w.m), *allocationHostOver(w.m));
            } else if (command == QLatin1String("pdf")) {
                std::array<FlexGrid, 3> grids;
                grids[0].setCols(3);
                grids[0].setRows(201);
                grids[0].setFixedRows(1);
                for (int r = 1; r <= 200; ++r) grids[0].setTextMatrix(r, 1, QStringLiteral("Alternative %1").arg(r));
                QVERIFY(!SynthesisPrint::exportPdf(SynthesisPrint::jobFor(1, QStringLiteral("Model"), &grids[1], &grids[2], &grids[0]), target));
            } else if (command == QLatin1String("notes")) {
                p->expectFile(Prompt::Kind::SaveFile, target);
                ParticipantsNotes::subOpenParticipantsNoteswithWord(*modelOf(&w.m), *printWindowHost(w.m));
            } else if (command == QLatin1String("word")) {
                p->expectFile(Prompt::Kind::SaveFile, target);
                frmPrint::forMain(w.m).subExportPagesToWord();
            } else if (command == QLatin1String("preview")) {
                WindowCalls::mnuFilePrintPreview_Click(w.m);
                QVERIFY(!WindowCalls::mfrmPrint(w.m) || !WindowCalls::mfrmPrint(w.m)->isVisible());
                QVERIFY(!gProcess().gPrintAborted);
            } else {
                chooseCurrentColumn(*p);
                p->expectMessage(Prompt::vbOK, QStringLiteral("No data imported"));
                Mapping::mnuDataImportExportData_Click(w.m, 1);
            }
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY2(watch.anyShown(), qPrintable(watch.all()));
        QVERIFY2(watch.seen.size() <= 3, qPrintable(watch.all()));   // asked, up, and no stage after the Cancel but the last word
        QCOMPARE(QvTest::fileHash(w.path), hash);
        QCOMPARE(QvTest::rowsWithIds(*model.mAdoCn), rows);
        QCOMPARE(model.mcNodeDefs.Item(QStringLiteral("N2")).NodeName, QStringLiteral("Renamed"));
        QVERIFY(model.mEditsNotInWorkingCopy);
        QCOMPARE(WindowParts::flxData(w.m)->TextMatrix(2, WindowParts::flxData(w.m)->ColIndex(QStringLiteral("N7"))), n7);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), files);
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("the workbook as it was"));
        QVERIFY(!waitPointer());
        QCOMPARE(windowsShown().size(), 0);
        if (command == QLatin1String("word")) delete WindowCalls::mfrmPrint(w.m).data();
        // Put back, so that the window's close asks nothing.
        model.changes().setUnsavedByHand(false);
    }

    // The model report of many alternatives: its bar moves on with the pages
    // of every section, also those after the data grid, whose fill under a
    // window of its own once left the bar standing at its end; and it stays
    // short of its end until the report is laid out. Seen every ten pages.
    void modelReportBarMovesWithEverySection() {
        Sample w(folderFor(QStringLiteral("modelreport")));
        ModelContext &model = *modelOf(&w.m);
        for (int k = 1; k <= 600; ++k) QvTest::addAlternative(model, QStringLiteral("A%1").arg(100 + k), QStringLiteral("Site %1").arg(k));
        model.mFlxDataUpToDate = false;
        QPointer<frmReports> d = new frmReports(*modelOf(&w.m), printWindowHost(w.m), widgetOf(&w.m));
        const auto unload = qScopeGuard([&] {
            if (d) d->Form_Unload();
            delete d.data();
            delete WindowCalls::mfrmPrint(w.m).data();
        });
        for (int b : {frmReports::Alternatives, frmReports::DataGrid, frmReports::Participants}) d->chkReport[b]->setChecked(true);
        struct Bar {
            QString text;
            int value, maximum;
        };
        std::vector<Bar> pages;
        Watch watch;
        watch.also = [&](const Seen &s) {
            if (!s.shown || !s.text.startsWith(QLatin1String("Making page"))) return;
            for (QProgressDialog *dialog : windowsShown()) pages.push_back({s.text, dialog->value(), dialog->maximum()});
        };
        {
            QvTest::Prompts p;
            gProcess().gPrintCaller = 4;
            FlagGuard<bool> report(Engine::calcState().gPrintingModelReport, true);
            frmPrint::forMain(w.m).Print_ActiveControl();
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!gProcess().gPrintAborted);
        QStringList seen;
        for (const Bar &b : pages) seen << QStringLiteral("%1 %2/%3").arg(b.text).arg(b.value).arg(b.maximum);
        const int count = frmPrint::forMain(w.m).vp().pageCount();
        QVERIFY2(int(pages.size()) >= count / 10 - 1 && pages.size() >= 4, qPrintable(QString::number(count) + QStringLiteral(" pages: ") + seen.join(QStringLiteral(" | "))));
        for (size_t i = 1; i < pages.size(); ++i) {
            QVERIFY2(pages[i].maximum == pages[0].maximum, qPrintable(seen.join(QStringLiteral(" | "))));
            QVERIFY2(pages[i].value > pages[i - 1].value && pages[i].value < pages[i].maximum,
                     qPrintable(QStringLiteral("at %1: ").arg(pages[i].text) + seen.join(QStringLiteral(" | "))));
        }
        QCOMPARE(windowsShown().size(), 0);
    }

    // The model report of many alternatives whose long names wrap on paper:
    // after the alternatives' pages, the rows' heights go back to the
    // screen's, which once took most of a second on 10,000 alternatives with
    // nothing to bring the window up meanwhile. The test's clock moves 2 ms
    // with each row back at its height, once every row was taller for the
    // page; the window comes up once half a second of that has passed.
    void modelReportWindowComesUpWhileTheAlternativesRowsGoBack() {
        Sample w(folderFor(QStringLiteral("modelreport-rows")));
        ModelContext &model = *modelOf(&w.m);
        const QString longName = QStringLiteral("a site whose name runs on past the width of the page ").repeated(3);
        const int added = 600;
        for (int k = 1; k <= added; ++k) QvTest::addAlternative(model, QStringLiteral("A%1").arg(100 + k), QStringLiteral("Site %1, ").arg(k) + longName);
        QPointer<frmReports> d = new frmReports(*modelOf(&w.m), printWindowHost(w.m), widgetOf(&w.m));
        const auto unload = qScopeGuard([&] {
            if (d) d->Form_Unload();
            delete d.data();
            delete WindowCalls::mfrmPrint(w.m).data();
        });
        d->chkReport[frmReports::Alternatives]->setChecked(true);
        WindowParts::updatePriorityTxts(w.m);
        FlexGrid *alts = WindowParts::flxAlts(w.m);
        QVERIFY(alts && alts->Rows() > added);
        const int screenHeight = alts->RowHeight(0);
        bool taller = false;
        qint64 ms = 0;
        ProgressWindow::setClock([&] {
            int back = 0, tall = 0;
            for (int r = 1; r < alts->Rows(); ++r) (alts->RowHeight(r) == screenHeight ? back : tall) += 1;
            taller = taller || tall >= added;
            if (taller) ms = std::max<qint64>(ms, 2 * back);
            return ms;
        });
        const auto unhook = qScopeGuard([] { ProgressWindow::setClock({}); });
        Watch watch;
        {
            QvTest::Prompts p;
            gProcess().gPrintCaller = 4;
            FlagGuard<bool> report(Engine::calcState().gPrintingModelReport, true);
            frmPrint::forMain(w.m).Print_ActiveControl();
            QV_VERIFY_PROMPTS(p);
        }
        // The rows going back are 1.2 s of the clock: the window comes up in them.
        QVERIFY(taller);
        const auto up = std::find_if(watch.seen.begin(), watch.seen.end(), [](const Seen &s) { return s.shown; });
        QVERIFY2(up != watch.seen.end(), qPrintable(watch.all()));
        QVERIFY2(up->ms >= ProgressWindow::UsuallyQuickMs && up->ms < ProgressWindow::UsuallyQuickMs + 100,
                 qPrintable(QStringLiteral("up at %1 ms: ").arg(up->ms) + watch.all()));
        for (int r = 1; r < alts->Rows(); ++r) QCOMPARE(alts->RowHeight(r), screenHeight);
    }

    // Go > Data Grid on a model of many alternatives draws the grid under a
    // window that says so and counts the alternatives as they are drawn
    // (every reading of the test's clock a second after the one before: the
    // window is due at its first chance).
    void dataGridFillCountsItsAlternatives() {
        Sample w(folderFor(QStringLiteral("datagrid-fill")));
        ModelContext &model = *modelOf(&w.m);
        for (int k = 1; k <= 300; ++k) QvTest::addAlternative(model, QStringLiteral("A%1").arg(100 + k), QStringLiteral("Site %1").arg(k));
        model.mFlxDataUpToDate = false;
        QString title;
        QList<int> counted;
        Watch watch;
        watch.also = [&](const Seen &s) {
            if (!s.shown) return;
            for (QProgressDialog *d : windowsShown()) {
                if (title.isEmpty()) title = d->windowTitle();
                if (s.text.startsWith(QLatin1String("Filling the data grid: alternative"))) counted << d->value();
            }
        };
        QvTest::Prompts p;
        WindowParts::tlbMain_ToolClick(w.m, QStringLiteral("ID_Go_DataGrid"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(model.mFlxDataUpToDate);
        QCOMPARE(title, QStringLiteral("Filling the data grid"));
        QVERIFY2(counted.size() >= 4, qPrintable(watch.all()));
        QVERIFY2(std::is_sorted(counted.begin(), counted.end()) && counted.last() > counted.first(),
                 qPrintable(QStringLiteral("the bar at %1").arg([&] {
                     QStringList t;
                     for (int v : counted) t << QString::number(v);
                     return t.join(QLatin1Char(' '));
                 }())));
        QCOMPARE(windowsShown().size(), 0);
    }

    // After the fill the data grid's rows are fitted to their texts, on a
    // large model longer than the fill itself: that work is under the same
    // window, which comes up once the delay has passed in it. The test's
    // clock moves a millisecond at each reading, so that the fill's few
    // counts leave the delay to pass in the rows' ticks.
    void dataGridWindowComesUpWhileTheRowsAreFitted() {
        Sample w(folderFor(QStringLiteral("datagrid-rows")));
        ModelContext &model = *modelOf(&w.m);
        for (int k = 1; k <= 1000; ++k) QvTest::addAlternative(model, QStringLiteral("A%1").arg(100 + k), QStringLiteral("Site %1").arg(k));
        model.mFlxDataUpToDate = false;
        mLate.reset();
        QvTest::CountingProgressClock clock;
        QString title;
        Watch watch;
        watch.also = [&](const Seen &s) {
            if (s.shown && title.isEmpty())
                for (QProgressDialog *d : windowsShown()) title = d->windowTitle();
        };
        QvTest::Prompts p;
        WindowParts::tlbMain_ToolClick(w.m, QStringLiteral("ID_Go_DataGrid"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(model.mFlxDataUpToDate);
        const auto up = std::find_if(watch.seen.begin(), watch.seen.end(), [](const Seen &s) { return s.shown; });
        QVERIFY2(up != watch.seen.end(), qPrintable(QStringLiteral("no window in %1 readings of the clock: ").arg(clock.ms) + watch.all()));
        QCOMPARE(title, QStringLiteral("Filling the data grid"));
        QVERIFY2(up->text.startsWith(QLatin1String("Fitting the data grid's rows")), qPrintable(watch.all()));
        QVERIFY2(up->ms <= ProgressWindow::UsuallyQuickMs + 2, qPrintable(QStringLiteral("up at %1: ").arg(up->ms) + watch.all()));
        QCOMPARE(windowsShown().size(), 0);
    }

    // Convert to Incomplete puts thousands of new nodes in the tree in one
    // step: the tree's drawing of them ticks the window as it goes (a tick
    // every 256 nodes), so the window comes up and paints during the step,
    // not only after it. The test's clock counts its readings in that step.
    void incompleteConversionTicksWhileTheTreeIsDrawn() {
        Sample w(folderFor(QStringLiteral("incomplete-tree")));
        ModelContext &model = *modelOf(&w.m);
        for (int k = 1; k <= 600; ++k) QvTest::addAlternative(model, QStringLiteral("A%1").arg(100 + k), QStringLiteral("Site %1").arg(k));
        int leaves = 0;
        TreeControl *tree = TreeViews::mtv(model);
        for (int i = 1; i <= tree->NodeCount(); ++i)
            if (tree->Nodes(i).Children() == 0) ++leaves;
        const int nodes = model.mcAltsActive.Count() * leaves;
        QVERIFY(nodes >= 2000);
        mLate.reset();
        const QString step = QStringLiteral("Putting the new nodes in the hierarchy...");
        qint64 ms = 0;
        int inStep = 0;
        ProgressWindow::setClock([&] {
            if (const ProgressWindow *c = ProgressWindow::current(); c && c->text() == step) ++inStep;
            return ++ms;
        });
        const auto back = qScopeGuard([] { ProgressWindow::setClock({}); });
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("WARNING: This will place the alternatives"));
        WindowParts::tlbMain_ToolClick(w.m, QStringLiteral("ID_FileConvertToIncompleteHierarchy"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(model.mcAltsGlobal.Count(), 0);
        QVERIFY2(inStep >= nodes / 256 - 1, qPrintable(QStringLiteral("%1 readings in the step for %2 nodes").arg(inStep).arg(nodes)));
        QCOMPARE(windowsShown().size(), 0);
    }

    // Convert to Incomplete counts its alternatives as it places them, then
    // each later step and the save in the same bar: looked at through all
    // the work on the model's database and at every text, the bar keeps one
    // range, never goes back, moves at each step after the placing and with
    // the save's own ticks, and never stands at its end while work remains.
    void incompleteConversionBarMovesWithTheWork() {
        Sample w(folderFor(QStringLiteral("incomplete")));
        ModelContext &model = *modelOf(&w.m);
        // Enough nodes for the save to tick through its rows.
        for (int k = 1; k <= 300; ++k) QvTest::addAlternative(model, QStringLiteral("A%1").arg(100 + k), QStringLiteral("Site %1").arg(k));
        struct Bar {
            QString text;
            int value, maximum;
        };
        std::vector<Bar> bars;   // each change of the bar's text, value or range
        const auto look = [&] {
            const QList<QProgressDialog *> shown = windowsShown();
            if (shown.size() != 1) return;
            const QProgressDialog *d = shown.first();
            if (bars.empty() || bars.back().text != d->labelText() || bars.back().value != d->value() || bars.back().maximum != d->maximum())
                bars.push_back({d->labelText(), d->value(), d->maximum()});
        };
        Watch watch;
        watch.also = [&](const Seen &s) {
            if (s.shown) look();
        };
        model.mAdoCn->setWorkHook(100, look);
        const auto unhook = qScopeGuard([&] {
            if (model.mAdoCn) model.mAdoCn->setWorkHook(0, {});
        });
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("WARNING: This will place the alternatives"));
        WindowParts::tlbMain_ToolClick(w.m, QStringLiteral("ID_FileConvertToIncompleteHierarchy"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(windowsShown().size(), 0);
        QVERIFY(model.mcAltsGlobal.Count() == 0);

        QStringList seen;
        for (const Bar &b : bars) seen << QStringLiteral("%1 %2/%3").arg(b.text).arg(b.value).arg(b.maximum);
        const QString all = seen.join(QStringLiteral(" | ")).right(1500);
        // The bar as it was just before and at a sighting.
        const auto near = [&](std::vector<Bar>::const_iterator b) {
            const qsizetype at = b - bars.cbegin();
            return seen.mid(std::max<qsizetype>(at - 3, 0), std::min<qsizetype>(at, 3) + 1).join(QStringLiteral(" | "));
        };
        const auto placing = std::find_if(bars.begin(), bars.end(), [](const Bar &b) { return b.text.startsWith(QLatin1String("Placing alternative")); });
        QVERIFY2(placing != bars.end(), qPrintable(all));
        const int range = placing->maximum;
        QVERIFY2(range > 0, qPrintable(all));
        int lastPlacing = -1, saving = 0, savingFrom = -1;
        QStringList laterSteps;
        for (auto b = placing; b != bars.end(); ++b) {
            QVERIFY2(b->maximum == range, qPrintable(QStringLiteral("another range: ") + near(b)));
            QVERIFY2(b == placing || b->value >= (b - 1)->value, qPrintable(QStringLiteral("back: ") + near(b)));
            QVERIFY2(b->value < range, qPrintable(QStringLiteral("at the end: ") + near(b)));
            if (b->text.startsWith(QLatin1String("Placing alternative"))) {
                lastPlacing = b->value;
                continue;
            }
            if (b->text.startsWith(QLatin1String("Saving"))) {
                if (savingFrom < 0) savingFrom = b->value;
                else if (b->value > (b - 1)->value) ++saving;
            }
            // Each of the conversion's own steps after the placing takes the
            // bar further on than it stood (seen during the step or, as a
            // new text is seen before its count draws, at the next text).
            if (!b->text.startsWith(QLatin1String("Saving ")) && !laterSteps.contains(b->text)) {
                laterSteps << b->text;
                const int stood = (b - 1)->value;
                auto step = std::find_if(b, bars.end(), [&](const Bar &o) { return o.text != b->text; });
                if (step == bars.end()) continue;   // the last, with no sighting after it
                ++step;
                QVERIFY2(std::any_of(b, step, [&](const Bar &o) { return o.value > stood; }), qPrintable(QStringLiteral("no move: ") + near(b)));
            }
        }
        QVERIFY2(lastPlacing >= 0 && laterSteps.size() >= 3, qPrintable(all));
        QVERIFY2(saving >= 3, qPrintable(QStringLiteral("the bar moved %1 times in the save: ").arg(saving) + all));
    }
};

QV_TEST_MAIN(tst_progresswindowwindow)

} // namespace tests_progresswindowwindow
#include "tst_progresswindowwindow.moc"
