// Copy and print of the synthesis window: the clipboard texts of the summary
// and the details, PDF files written offscreen (over several pages, and
// complete or not at all) and the printer dialog cancelled.
#include "QvTest.h"
#include "synthesis/SynthesisPrint.h"
#include "common/FontSizing.h"
#include "common/Globals.h"
#include "platform/grid/FlexGrid.h"
#include "platform/twips.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

namespace tests_synthesisprint {

namespace {

// A summary list as the window shows it: column 0 the order, 1 the name, 2 the priority.
void fillSummary(FlexGrid &g, const QStringList &rows) {
    g.setCols(4);
    g.setRows(rows.size() + 1);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split('|');
        g.setTextMatrix(r + 1, 0, QString::number(r + 1));
        g.setTextMatrix(r + 1, 1, cells[0]);
        g.setTextMatrix(r + 1, 2, cells[1]);
    }
}

// A details grid: hidden empty column 0, "Level 1", "Alts", "Prty".
void fillDetails(FlexGrid &g, int rows) {
    g.setCols(4);
    g.setRows(rows + 1);
    g.setFixedRows(1);
    g.setColHidden(0, true);
    g.setTextMatrix(0, 1, "Level 1");
    g.setTextMatrix(0, 2, "Alts");
    g.setTextMatrix(0, 3, "Prty");
    for (int r = 1; r <= rows; ++r) {
        g.setTextMatrix(r, 1, QString("Objective %1").arg((r + 1) / 2));
        g.setTextMatrix(r, 2, r % 2 ? "Alpha" : "Beta");
        g.setTextMatrix(r, 3, ".125");
    }
}


} // namespace

class tst_SynthesisPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void summaryText_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("text");
        QTest::newRow("three, in the order shown")
            << QStringList{"Beta|.500", "Alpha|.300", "Gamma|.200"}
            << "Alternative\tPriority\r\nBeta\t.500\r\nAlpha\t.300\r\nGamma\t.200\r\n";
        QTest::newRow("one") << QStringList{"Alpha|1.000"} << "Alternative\tPriority\r\nAlpha\t1.000\r\n";
        QTest::newRow("none") << QStringList{} << "Alternative\tPriority\r\n";
        // Tabs and line breaks inside a name would start a new cell or row.
        QTest::newRow("tab and line breaks in names")
            << QStringList{"Site\tA|.600", "Site\r\nB|.300", "Site\nC\rD|.100"}
            << "Alternative\tPriority\r\nSite A\t.600\r\nSite B\t.300\r\nSite C D\t.100\r\n";
    }
    void summaryText() {
        QFETCH(QStringList, rows);
        QFETCH(QString, text);
        FlexGrid g;
        fillSummary(g, rows);
        QCOMPARE(SynthesisPrint::copyToClipboard(0, &g, nullptr), text);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    void detailsText() {
        FlexGrid g;
        fillDetails(g, 2);
        const QString text = SynthesisPrint::copyToClipboard(1, nullptr, &g);
        QCOMPARE(text, QString("\tLevel 1\tAlts\tPrty\r\n\tObjective 1\tAlpha\t.125\r\n\tObjective 1\tBeta\t.125\r\n"));
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        int r1, c1, r2, c2;
        g.GetSelection(r1, c1, r2, c2);
        QCOMPARE(QList<int>({r1, c1, r2, c2}), QList<int>({0, 0, 2, 3}));
        // The hidden first column stays empty; a name's tab and line break become blanks.
        g.setTextMatrix(1, 0, "000002");
        g.setTextMatrix(2, 1, "Two\r\nlines");
        g.setTextMatrix(2, 2, "Be\tta");
        const QString cleaned = SynthesisPrint::copyToClipboard(1, nullptr, &g);
        QCOMPARE(cleaned, QString("\tLevel 1\tAlts\tPrty\r\n\tObjective 1\tAlpha\t.125\r\n\tTwo lines\tBe ta\t.125\r\n"));
        // Another tab copies nothing and leaves the clipboard alone.
        QCOMPARE(SynthesisPrint::copyToClipboard(2, nullptr, &g), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), cleaned);
    }

    // A long details grid runs over several pages; the summary fits on one.
    void pdfOffscreen() {
        FlexGrid details, summary, captions;
        fillDetails(details, 300);
        fillSummary(summary, {"Alpha|.600", "Beta|.400"});
        captions.setCols(2);
        captions.setRows(3);
        captions.setTextMatrix(0, 1, "Synthesis with respect to: ");
        const QString dir = QvTest::tempPath("pdf");
        QDir().mkpath(dir);

        const QString many = dir + "/details.pdf";
        QVERIFY(SynthesisPrint::exportPdf(SynthesisPrint::jobFor(1, "Model", &captions, &summary, &details), many));
        QFile f(many);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF"));

        QPdfWriter counter(dir + "/count.pdf");
        counter.setResolution(300);
        QVERIFY(SynthesisPrint::paint(counter, SynthesisPrint::jobFor(1, "Model", &captions, &summary, &details)) > 1);
        QPdfWriter one(dir + "/one.pdf");
        QCOMPARE(SynthesisPrint::paint(one, SynthesisPrint::jobFor(0, "Model", &captions, &summary, &details)), 1);
    }

    // A page printed at 300 dots per inch: the text keeps its size in points
    // (an inch on the screen is an inch on paper), and the grid and its text
    // lie inside the page.
    void pageAtPrinterResolution() {
        FlexGrid details;
        fillDetails(details, 6);
        details.setTextMatrix(1, 2, "Airport business center");
        modChangeFont::subAutoSizeGrid(&details, 0, details.Cols() - 1, false);
        const SynthesisPrint::Job job = SynthesisPrint::jobFor(1, "HHHH", nullptr, nullptr, &details);
        QImage page(2480, 3508, QImage::Format_RGB32);   // A4 at 300 dpi
        page.setDotsPerMeterX(qRound(300 / 0.0254));
        page.setDotsPerMeterY(qRound(300 / 0.0254));
        page.fill(Qt::white);
        int pages = 0;
        QCOMPARE(SynthesisPrint::paintPages(page, job, [&] { ++pages; return false; }), 1);
        QCOMPARE(pages, 0);

        // Where ink lies in rows [y0, y1) of the page.
        auto inkRows = [&](int y0, int y1, int &top, int &bottom, int &right) {
            top = -1, bottom = -1, right = -1;
            for (int y = y0; y < y1; ++y)
                for (int x = 0; x < page.width(); ++x)
                    if (qGray(page.pixel(x, y)) < 128) {
                        if (top < 0) top = y;
                        bottom = y;
                        right = std::max(right, x);
                    }
        };
        QFont titleFont = details.font();
        titleFont.setBold(true);
        const QFontMetricsF at300(titleFont, &page);
        // The title "HHHH": capital letters as tall as the font's capitals at 300 dpi.
        int top, bottom, right;
        inkRows(0, int(at300.height() * 2 + 1), top, bottom, right);
        QVERIFY2(top >= 0, "no title printed");
        const double capHeight = bottom - top + 1;
        QVERIFY2(capHeight > 0.6 * at300.capHeight() && capHeight < 1.6 * at300.capHeight(),
                 qPrintable(QString("capitals %1 px high, the font's are %2 px").arg(capHeight).arg(at300.capHeight())));
        // Every cell's text within the page, the longest name whole beside the next column.
        inkRows(0, page.height(), top, bottom, right);
        QVERIFY(right < page.width() - 1 && bottom < page.height() - 1);
        const double scale = 300.0 / (Twips::PerInch / Twips::perPixelX());
        const int nameRight = int((Twips::toPixelsX(details.ColWidth(1)) + Twips::toPixelsX(details.ColWidth(2))) * scale);
        const int nameWidth = QFontMetrics(details.font(), &page).horizontalAdvance("Airport business center");
        QVERIFY2(nameWidth < nameRight - int(Twips::toPixelsX(details.ColWidth(1)) * scale),
                 qPrintable(QString("the name needs %1 px, its column has %2").arg(nameWidth)
                                .arg(nameRight - int(Twips::toPixelsX(details.ColWidth(1)) * scale))));
    }

    // A PDF that cannot be written is reported, and an existing file stays as it was.
    void pdfFailure() {
        FlexGrid empty;
        const QString dir = QvTest::tempPath("pdffail");
        QDir().mkpath(dir);
        const QString path = dir + "/kept.pdf";
        QVERIFY(QvTest::writeFile(path, "old"));
        empty.setRows(0);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "could not be written");
        p->expectMessage(Prompt::vbOK, "could not be written");
        SynthesisPrint::Job job;
        job.grid = &empty;
        QVERIFY(!SynthesisPrint::exportPdf(job, path));
        QVERIFY(!SynthesisPrint::exportPdf(job, dir + "/no/such/folder/x.pdf"));
        QV_VERIFY_PROMPTS(p);
        // What the user was told is in the log too.
        QFile log(Globals::fcnLogFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(log.readAll()).count("could not be written"), 2);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old"));
    }

    void printCancelled() {
        FlexGrid g;
        fillDetails(g, 3);
        QvTest::Prompts p;
        // The document's name, the dialog's first choice of a PDF file, holds
        // no folder separators of the model's path that the title shows.
        QString docName;
        p->expectDialog("SynthesisPrint", false, [&](QDialog &d) {
            if (auto *pd = qobject_cast<QPrintDialog *>(&d)) docName = pd->printer()->docName();
        });
        QVERIFY(!SynthesisPrint::print(SynthesisPrint::jobFor(1, "Quorvane     /home/me/models/Site.ahp", nullptr, nullptr, &g)));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(docName, QString("Quorvane home me models Site.ahp"));
    }
};

QV_TEST_MAIN(tst_SynthesisPrint)

} // namespace tests_synthesisprint
#include "tst_synthesisprint.moc"
