// The print job on a real main window (offscreen): the rating and step scales
// previewed with heading, stamps and nothing in the margins, the preview's
// place and the main window waiting for it; printing through a scripted
// printer dialog into a PDF read back by pdftotext; the jobs that are given
// up (no model, no data, a view this version does not print); the
// participants list through the shared print window.
#include "PageCheck.h"
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/ModelLoadingHostOver.h"

#include "assessment/RatingsView.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "group/ParticipantsView.h"
#include "output/print/frmPrint.h"
#include "platform/printing/PageDocument.h"
#include "platform/printing/PagePreview.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "assessment/AssessmentCommands.h"
#include "datagrid/DataGridCommands.h"
#include "group/GroupCommands.h"
#include "output/print/PrintCommands.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>

namespace tests_printjob {

namespace {

// Goal N1 over Quality N2 (ratings) and Size N3 (step); alternatives A1, A2;
// the model file "Plant.2024.ahp" exists, so its heading is "Plant".
struct Job : TreeFixture {
    QString file;
    Job() {
        QDir().mkpath(QvTest::tempPath(QStringLiteral("printjob")));
        file = QvTest::tempPath(QStringLiteral("printjob")) + QStringLiteral("/Plant.2024.ahp");
        QFile f(file);
        [&] { QVERIFY(f.open(QIODevice::WriteOnly)); }();
        f.close();
        m.model().mDbSource = 1;
        m.model().mAppFilename = file;
        // The formulas tab is the facilitator's: a participant's views hide it.
        m.model().mFacilitator = true;
        m.resize(1000, 700);
        m.show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(&m)); }();
        qualityAndSize();
        intensity("N2", "I1", "Good", 1);
        intensity("N2", "I2", "Fair", 0.5);
        intensity("N2", "I3", "Poor", 0.2);
        intensity("N3", "I5", "Small", 0.3, 0);
        intensity("N3", "I6", "Large", 1, 50);
        m.model().mNextIntensID = 7;
        m.ShowHideAllTabs(true);
        m.model().mFmtStr = QStringLiteral("0.000");
        gProcess().gPrintAborted = false;
        gProcess().gPrintOrientation = 0;
    }
    ~Job() {
        Printing::setPrintDialog({});
        if (m.mfrmPrint) delete m.mfrmPrint.data();
    }
    void openTab(int tab, const QString &key) {
        m.Tab1->setCurrTab(0);
        select(key);
        m.Tab1->setCurrTab(tab);
    }
    Printing::PageDocument &doc() { return m.mfrmPrint->vp(); }
};

QStringList names(const QList<PageCheck::Page> &pages) {
    QStringList all;
    for (const auto &p : pages) all << p.strings();
    return all;
}

} // namespace

class tst_PrintJob : public QObject {
    Q_OBJECT
private slots:
    // The scale of the objective selected: heading, the node, every intensity,
    // stamped; the preview shown at 100 %, the main window waiting until it closes.
    void previewOfScales_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("intensities");
        QTest::newRow("ratings") << "N2" << "Ratings Scales" << QStringList{"Good", "Fair", "Poor"};
        QTest::newRow("step function") << "N3" << "Step Function Scales" << QStringList{"Small", "Large"};
    }
    void previewOfScales() {
        QFETCH(QString, key);
        QFETCH(QString, heading);
        QFETCH(QStringList, intensities);
        QvTest::Prompts p;
        Job j;
        Registry::subSaveSetting(QStringLiteral("Version"), QStringLiteral("UserName"), QStringLiteral("Dana Reyes"));
        const auto noUser = qScopeGuard(
            [] { Registry::subSaveSetting(QStringLiteral("Version"), QStringLiteral("UserName"), QString()); });
        j.openTab(10, key);
        const int rows = j.m.ratingsView()->flxRatings->Rows();
        const int w1 = j.m.ratingsView()->flxRatings->ColWidth(1);
        j.m.tlbMain_ToolClick(QStringLiteral("ID_FilePrintPreview"));
        QVERIFY(j.m.mfrmPrint);
        QVERIFY(j.m.mfrmPrint->isVisible());
        QVERIFY(!j.m.isEnabled());
        QCOMPARE(j.m.Tab1->CurrTab(), 10);
        QCOMPARE(j.m.mfrmPrint->windowTitle(), QStringLiteral("Print Preview"));
        QCOMPARE(j.m.mfrmPrint->preview()->zoom(), 100);
        QCOMPARE(j.doc().pageCount(), 1);
        const PageCheck::Page page = PageCheck::read(j.doc(), 1);
        QVERIFY2(page.has(QStringLiteral("Plant")), qPrintable(page.all()));
        QVERIFY(!page.has(QStringLiteral("2024")));
        QVERIFY(page.has(heading));
        QVERIFY(page.has(j.text(key)));
        for (const QString &i : intensities) QVERIFY2(page.has(i), qPrintable(i));
        QVERIFY(page.has(QStringLiteral("Page 1 of 1")));
        QVERIFY(page.has(QStringLiteral("Dana Reyes")));
        QCOMPARE(PageCheck::offPaper(page), QStringList());
        QCOMPARE(PageCheck::inMargins(page, j.doc().margins(), PageCheck::stampPatterns(QStringLiteral("Dana Reyes"))),
                 QStringList());
        // The "Center" heading is centred between the margins.
        const QRectF h = page.find(heading).box;
        const double mid = j.doc().margins().left() + j.doc().printableRect().width() / 2;
        QVERIFY2(std::abs(h.center().x() - mid) < 100, qPrintable(QString::number(h.center().x() - mid)));
        // The page number top right, the user line centred at the foot.
        const QRectF n = page.find(QStringLiteral("Page 1 of 1")).box;
        QVERIFY(n.right() <= j.doc().pageWidth() - j.doc().margins().right());
        QVERIFY(n.right() > j.doc().pageWidth() - j.doc().margins().right() - 200);
        QVERIFY(n.bottom() < j.doc().margins().top());
        const QRectF u = page.find(QStringLiteral("Dana Reyes")).box;
        QVERIFY(std::abs(u.center().x() - j.doc().pageWidth() / 2) < 100);
        QVERIFY(u.top() > j.doc().pageHeight() - 700);
        // The grid on screen is as it was.
        QCOMPARE(j.m.ratingsView()->flxRatings->Rows(), rows);
        QCOMPARE(j.m.ratingsView()->flxRatings->ColWidth(1), w1);

        j.m.mfrmPrint->runTool(QStringLiteral("ID_ClosePicture"));
        QVERIFY(!j.m.mfrmPrint->isVisible());
        QVERIFY(j.m.isEnabled());
        QVERIFY(!j.m.mfrmPrintLaoded);
        QVERIFY(!gProcess().gPrintingOn);
        QV_VERIFY_PROMPTS(p);
    }

    // Print: the printer dialog first; cancelled, nothing happens; confirmed
    // with a file, the pages go into a PDF and no preview shows.
    void printThroughDialogToPdf() {
        QvTest::Prompts p;
        Job j;
        j.openTab(10, QStringLiteral("N3"));
        int asked = 0;
        Printing::setPrintDialog([&](QPrinter &, int, QWidget *) {
            ++asked;
            return false;
        });
        j.m.tlbMain_ToolClick(QStringLiteral("ID_FilePrint"));
        QCOMPARE(asked, 1);
        QVERIFY(j.m.isEnabled());
        QDir().mkpath(QvTest::tempPath(QStringLiteral("printjobpdf")));
        const QString pdf = QvTest::tempPath(QStringLiteral("printjobpdf")) + QStringLiteral("/scales.pdf");
        QFile::remove(pdf);
        bool landscapeProposed = true;
        Printing::setPrintDialog([&](QPrinter &printer, int, QWidget *) {
            ++asked;
            landscapeProposed = printer.pageLayout().orientation() == QPageLayout::Landscape;
            printer.setOutputFileName(pdf);
            return true;
        });
        j.m.tlbMain_ToolClick(QStringLiteral("ID_PicPrint"));
        QCOMPARE(asked, 2);
        QVERIFY(!landscapeProposed);   // landscape is proposed for the data grid only
        QVERIFY(QFile::exists(pdf));
        QVERIFY(!j.m.mfrmPrint);       // the print window was unloaded
        QVERIFY(j.m.isEnabled());
        QVERIFY(!j.m.mPrintToPrinter);
        QCOMPARE(j.m.Tab1->CurrTab(), 10);
        QString why;
        const QString text = PageCheck::pdfText(pdf, &why);
        QVERIFY2(!text.isEmpty(), qPrintable(why));
        QVERIFY(text.contains(QStringLiteral("Step Function Scales")));
        QVERIFY(text.contains(QStringLiteral("Large")));
        QVERIFY(text.contains(QStringLiteral("Page 1 of 1")));
        QV_VERIFY_PROMPTS(p);
    }

    // The paper chosen in the printer dialog is the paper of the PDF,
    // whichever the locale's is: the direct print lays the pages out on it
    // (the page numbers stamped in its corner), the preview's Print fits the
    // pages it shows onto it.
    void chosenPaperIsPrinted_data() {
        QTest::addColumn<bool>("fromPreview");
        QTest::addColumn<int>("paper");
        QTest::addColumn<QString>("points");   // as pdfinfo gives the page size
        QTest::newRow("print, Letter") << false << int(QPageSize::Letter) << "612 x 792";
        QTest::newRow("print, A4") << false << int(QPageSize::A4) << "595 x 842";
        QTest::newRow("print, Legal") << false << int(QPageSize::Legal) << "612 x 1008";
        QTest::newRow("preview, Letter") << true << int(QPageSize::Letter) << "612 x 792";
        QTest::newRow("preview, A4") << true << int(QPageSize::A4) << "595 x 842";
    }
    void chosenPaperIsPrinted() {
        QFETCH(bool, fromPreview);
        QFETCH(int, paper);
        QFETCH(QString, points);
        QvTest::Prompts p;
        Job j;
        j.openTab(10, QStringLiteral("N3"));
        QDir().mkpath(QvTest::tempPath(QStringLiteral("printjobpaper")));
        const QString pdf = QvTest::tempPath(QStringLiteral("printjobpaper")) + QStringLiteral("/paper.pdf");
        QFile::remove(pdf);
        Printing::setPrintDialog([&](QPrinter &printer, int, QWidget *) {
            printer.setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
            printer.setOutputFileName(pdf);
            return true;
        });
        if (fromPreview) {
            j.m.tlbMain_ToolClick(QStringLiteral("ID_FilePrintPreview"));
            QVERIFY(j.m.mfrmPrint && j.m.mfrmPrint->isVisible());
            j.m.mfrmPrint->runTool(QStringLiteral("ID_PrintPicture"));
        } else {
            j.m.tlbMain_ToolClick(QStringLiteral("ID_PicPrint"));
        }
        QV_VERIFY_PROMPTS(p);
        QVERIFY(QFile::exists(pdf));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(30000));
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(out.simplified().contains(QStringLiteral("Page size: ") + points + QStringLiteral(" pts")), qPrintable(out));
        QString why;
        const QString text = PageCheck::pdfText(pdf, &why);
        QVERIFY2(text.contains(QStringLiteral("Large")) && text.contains(QStringLiteral("Page 1 of 1")), qPrintable(why + text));
        if (!qEnvironmentVariableIsEmpty("QV_PAPER_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("QV_PAPER_PDF") + QString::number(paper) + (fromPreview ? "p" : "") + ".pdf");
    }

    // One print dialog at a time: File > Print asked again while its dialog
    // is open (and the page set-up, and the preview's own print dialog)
    // opens no second dialog and leaves the first one's printer alone; the
    // first then prints on the paper chosen in it, changed twice.
    void onePrintDialogAtATime_data() {
        QTest::addColumn<QString>("again");
        QTest::newRow("File > Print") << "ID_FilePrint";
        QTest::newRow("the print tool") << "ID_PicPrint";
        QTest::newRow("the print command itself") << "command";
        QTest::newRow("the preview's page set-up") << "setup";
    }
    void onePrintDialogAtATime() {
        QFETCH(QString, again);
        QvTest::Prompts p;
        Job j;
        j.openTab(10, QStringLiteral("N3"));
        QDir().mkpath(QvTest::tempPath(QStringLiteral("printjobonce")));
        const QString pdf = QvTest::tempPath(QStringLiteral("printjobonce")) + QStringLiteral("/once.pdf");
        QFile::remove(pdf);
        int asked = 0, setups = 0;
        Printing::setPageSetupDialog([&](QPageLayout &, QWidget *) { ++setups; return false; });
        const auto noSetup = qScopeGuard([] { Printing::setPageSetupDialog({}); });
        bool setupRefused = true;
        Printing::setPrintDialog([&](QPrinter &printer, int, QWidget *) {
            ++asked;
            printer.setPageSize(QPageSize(QPageSize::Legal));
            if (again == QLatin1String("setup")) {
                QPageLayout layout;
                setupRefused = !Printing::runPageSetupDialog(layout);
            } else if (again == QLatin1String("command")) {
                // As a request queued before the dialog came up reaches the command.
                j.m.mPrint->mnuFilePrint_Click();
            } else {
                j.m.tlbMain_ToolClick(again);
            }
            printer.setPageSize(QPageSize(QPageSize::Letter));
            printer.setOutputFileName(pdf);
            return true;
        });
        j.m.tlbMain_ToolClick(QStringLiteral("ID_FilePrint"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(asked, 1);
        QCOMPARE(setups, 0);
        QVERIFY(setupRefused);
        QVERIFY(!Printing::printDialogOpen());
        QVERIFY(QFile::exists(pdf));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(30000));
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).simplified().contains(QStringLiteral("Page size: 612 x 792 pts")));
        QVERIFY(j.m.isEnabled());
        QVERIFY(!j.m.mfrmPrint);
        // The next print asks again.
        QFile::remove(pdf);
        j.m.tlbMain_ToolClick(QStringLiteral("ID_FilePrint"));
        QCOMPARE(asked, 2);
    }

    // The preview's Print through the real printer dialog, to a PDF: the
    // dialog offers the orientation the preview shows, so confirming it as
    // offered prints the pages shown the first time, by Return as by a
    // click on its Print button, from the data grid as from another view.
    void previewPrintedAsOffered_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("byReturn");
        QTest::newRow("data grid, Return") << 8 << true;
        QTest::newRow("data grid, click") << 8 << false;
        QTest::newRow("rating scales, Return") << 10 << true;
        QTest::newRow("rating scales, click") << 10 << false;
    }
    void previewPrintedAsOffered() {
        QFETCH(int, tab);
        QFETCH(bool, byReturn);
        QvTest::Prompts p;
        Job j;
        if (tab == 8) {
            j.m.Tab1->setCurrTab(8);
            j.m.dataGridCommands().subSetDataGridWithData();
        } else {
            j.openTab(tab, QStringLiteral("N2"));
        }
        j.m.tlbMain_ToolClick(QStringLiteral("ID_FilePrintPreview"));
        QVERIFY(j.m.mfrmPrint && j.m.mfrmPrint->isVisible());
        const QPageLayout::Orientation shown = j.doc().orientation();
        QDir().mkpath(QvTest::tempPath(QStringLiteral("printjobpdf")));
        const QString pdf = QvTest::tempPath(QStringLiteral("printjobpdf")) + QStringLiteral("/offered.pdf");
        QFile::remove(pdf);
        QPageLayout::Orientation offered = QPageLayout::Portrait;
        p->expectDialog(QStringLiteral("PrintPages"), true, [&](QDialog &dlg) {
            auto &dialog = static_cast<QPrintDialog &>(dlg);
            offered = dialog.printer()->pageLayout().orientation();
            auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
            QVERIFY(file);
            file->setText(pdf);
            dialog.show();
            if (byReturn) {
                QTest::keyClick(&dialog, Qt::Key_Return);
            } else {
                QPushButton *print = nullptr;
                for (QPushButton *b : dialog.findChildren<QPushButton *>())
                    if (b->text().remove(QLatin1Char('&')) == QLatin1String("Print")) print = b;
                QVERIFY(print);
                print->click();
            }
            QVERIFY(!dialog.isVisible());   // the key or the click confirmed it
        });
        j.m.mfrmPrint->runTool(QStringLiteral("ID_PrintPicture"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(offered, shown);
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(j.doc().orientation(), shown);
        QString why;
        QVERIFY2(PageCheck::pdfText(pdf, &why).contains(QStringLiteral("Page 1 of")), qPrintable(why));
    }

    // Printed straight from the data grid, which is laid out after the
    // dialog, landscape is offered.
    void directPrintOfTheDataGridOffersLandscape() {
        QvTest::Prompts p;
        Job j;
        j.m.Tab1->setCurrTab(8);
        j.m.dataGridCommands().subSetDataGridWithData();
        QPageLayout::Orientation offered = QPageLayout::Portrait;
        Printing::setPrintDialog([&](QPrinter &printer, int, QWidget *) {
            offered = printer.pageLayout().orientation();
            return false;
        });
        j.m.tlbMain_ToolClick(QStringLiteral("ID_FilePrint"));
        QCOMPARE(offered, QPageLayout::Landscape);
        QV_VERIFY_PROMPTS(p);
    }

    // The data grid previewed upright and printed from the preview with
    // landscape chosen in the dialog: refused with the message, and the
    // preview then holds landscape pages, laid out and headed for that
    // width; the next print writes them so into the PDF.
    void dataGridPrintedLandscapeFromThePreview() {
        QvTest::Prompts p;
        Job j;
        j.m.Tab1->setCurrTab(8);
        j.m.dataGridCommands().subSetDataGridWithData();
        j.m.tlbMain_ToolClick(QStringLiteral("ID_FilePrintPreview"));
        QVERIFY(j.m.mfrmPrint && j.m.mfrmPrint->isVisible());
        QCOMPARE(j.doc().orientation(), QPageLayout::Portrait);
        QDir().mkpath(QvTest::tempPath(QStringLiteral("printjobpdf")));
        const QString pdf = QvTest::tempPath(QStringLiteral("printjobpdf")) + QStringLiteral("/grid.pdf");
        QFile::remove(pdf);
        Printing::setPrintDialog([&](QPrinter &printer, int, QWidget *) {
            printer.setPageOrientation(QPageLayout::Landscape);   // the user turns the page in the dialog
            printer.setOutputFileName(pdf);
            return true;
        });
        p->expectMessage(Prompt::vbOK, QStringLiteral("To change orientation when printing from the preview"));
        j.m.mfrmPrint->runTool(QStringLiteral("ID_PrintPicture"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(j.doc().orientation(), QPageLayout::Landscape);
        QCOMPARE(gProcess().gPrintOrientation, 1);
        QVERIFY(j.doc().pageWidth() > j.doc().pageHeight());
        const auto headed = [&](const PageCheck::Page &page) {
            const double right = j.doc().pageWidth() - j.doc().margins().right();
            const QRectF n = page.find(QStringLiteral("Page 1 of 1")).box;
            QVERIFY2(n.right() <= right && n.right() > right - 200, qPrintable(QString::number(n.right())));
            QVERIFY(n.bottom() < j.doc().margins().top());
            QCOMPARE(PageCheck::offPaper(page), QStringList());
            QCOMPARE(PageCheck::inMargins(page, j.doc().margins(), PageCheck::stampPatterns()), QStringList());
        };
        headed(PageCheck::read(j.doc(), 1));
        // Printed now, the PDF's page is landscape and headed across it.
        j.m.mfrmPrint->runTool(QStringLiteral("ID_PrintPicture"));
        QVERIFY(QFile::exists(pdf));
        QString why;
        const QString text = PageCheck::pdfText(pdf, &why);
        QVERIFY2(text.contains(QStringLiteral("Page 1 of 1")), qPrintable(why));
        QV_VERIFY_PROMPTS(p);
    }

    // Jobs that are given up show nothing, leave the main window enabled and
    // the flag cleared.
    void givenUp_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("withAlternatives");
        QTest::addColumn<QString>("message");
        QTest::newRow("data grid without alternatives") << 8 << false << "No data";
    }
    void givenUp() {
        QFETCH(int, tab);
        QFETCH(bool, withAlternatives);
        QFETCH(QString, message);
        QvTest::Prompts p;
        Job j;
        j.m.Tab1->setCurrTab(tab);
        if (!withAlternatives) {
            j.m.model().store().mcAltsGlobal.Clear();
            j.m.model().store().mcAltsActive.Clear();
        }
        p->expectMessage(Prompt::vbOK, message);
        j.m.tlbMain_ToolClick(QStringLiteral("ID_FilePrintPreview"));
        QVERIFY(!j.m.mfrmPrint || !j.m.mfrmPrint->isVisible());
        QVERIFY(j.m.isEnabled());
        QVERIFY(!gProcess().gPrintAborted);
        QVERIFY(!gProcess().gPrintingOn);
        if (j.m.mfrmPrint) QCOMPARE(j.doc().pageCount(), 0);
        QV_VERIFY_PROMPTS(p);
    }

    // The model view: the tree under "Treeview", then the alternatives.
    void modelView() {
        QvTest::Prompts p;
        Job j;
        j.m.Tab1->setCurrTab(0);
        j.select("N1");
        j.m.tlbMain_ToolClick(QStringLiteral("ID_FilePrintPreview"));
        QVERIFY(j.m.mfrmPrint && j.m.mfrmPrint->isVisible());
        const QList<PageCheck::Page> pages = PageCheck::readAll(j.doc());
        const QString all = names(pages).join(QLatin1Char(' '));
        for (const char *t : {"Model Name: Plant", "Treeview", "Goal", "Page 1 of"})
            QVERIFY2(all.contains(QString::fromLatin1(t)), t);
        for (const auto &page : pages) QCOMPARE(PageCheck::offPaper(page), QStringList());
        QCOMPARE(gProcess().gPrintNIDs, QStringList{QString()});
        j.m.mfrmPrint->runTool(QStringLiteral("ID_Close"));
        QVERIFY(j.m.isEnabled());
        QV_VERIFY_PROMPTS(p);
    }

    // Without a model there is nothing to print: the message alone, no print window.
    void noModelOpen() {
        QvTest::Prompts p;
        frmMain m;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Please open a file before attempting to print"));
        m.mPrint->mnuFilePrintPreview_Click();
        QVERIFY(!m.mfrmPrint);
        QVERIFY(!gProcess().gPrintingOn);
        QV_VERIFY_PROMPTS(p);
    }

    // The 'Musts' table lists, in the data grid's column order, the covering
    // objectives with a lower or upper must value; none: no table, no heading.
    void mustsTable() {
        QvTest::Prompts p;
        Job j;
        j.m.assessment()->set_mLLCritWRT();
        frmPrint w;
        w.mParentFrmMain = &j.m;
        w.vp().startDoc();
        w.subPrintMustsTable();
        w.vp().endDoc();
        QVERIFY(!PageCheck::read(w.vp(), 1).has(QStringLiteral("Musts")));

        j.m.model().store().mcLLcritFormulas.Item("N3").GE = QStringLiteral("10");
        j.m.model().store().mcLLcritFormulas.Item("N2").LE = QStringLiteral("Good");
        w.vp().startDoc();
        w.subPrintMustsTable();
        w.vp().endDoc();
        const PageCheck::Page page = PageCheck::read(w.vp(), 1);
        QVERIFY(page.has(QStringLiteral("'Musts' Values for Covering Objectives")));
        for (const char *t : {"Covering Obgective", "Data must be >=", "Data must be <=", "Quality", "Size", "10", "Good"})
            QVERIFY2(page.has(QString::fromLatin1(t)), t);
        QCOMPARE(w.listOfMusts()->Rows(), 3);
        QVERIFY(page.find(QStringLiteral("Quality")).box.top() < page.find(QStringLiteral("Size")).box.top());
        QCOMPARE(PageCheck::offPaper(page), QStringList());
        QV_VERIFY_PROMPTS(p);
    }

    // The participants list through the shared print window: its heading and
    // rows, the participants window closed in its favour.
    void participantsList() {
        QvTest::Prompts p;
        const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("printpeople")) + QStringLiteral("/Sample.ahp"));
        frmMain m;
        m.model().mDbSource = 1;
        const QFileInfo fi(path);
        m.model().mLocation = fi.absolutePath() + QLatin1Char('/');
        m.model().mModelName = fi.fileName();
        p->expectInput(QStringLiteral("Facilitator"), QStringLiteral("Enter name"));
        ModelLoadingOver::subFileLoad(m);
        m.model().changes().setUnsavedByHand(false);
        frmPeople *people = m.mGroup->QvcPeopleTableShow();
        QVERIFY(people->isVisible());
        people->mnuPrintPreview_Click();
        frmPrint &w = frmPrint::shared();
        QVERIFY(w.isVisible());
        QVERIFY(!m.mFrmPeople || !m.mFrmPeople->isVisible());
        const QList<PageCheck::Page> pages = PageCheck::readAll(w.vp());
        QVERIFY(!pages.isEmpty());
        const QString all = names(pages).join(QLatin1Char(' '));
        QVERIFY2(all.contains(QStringLiteral("List of Participants")), qPrintable(all));
        QVERIFY(all.contains(QStringLiteral("Dana Reyes")));
        QVERIFY(all.contains(QStringLiteral("PersonName")));
        QVERIFY(!all.contains(QStringLiteral("pbkdf2")));
        for (const auto &page : pages) QCOMPARE(PageCheck::offPaper(page), QStringList());
        w.runTool(QStringLiteral("ID_Close"));
        QVERIFY(!w.isVisible());
        QVERIFY(m.isEnabled());
        if (m.model().mAdoCn) m.model().mAdoCn->Close();
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_PrintJob)
} // namespace tests_printjob
#include "tst_printjob.moc"
