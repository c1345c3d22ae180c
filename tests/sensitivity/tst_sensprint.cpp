// The printed page of the head-to-head, gradient and two-dimensional graphs
// and the ways it leaves the preview: the printer dialog (printer or PDF),
// picture files of the page on show, the clipboard and a word-processor
// document read back from its archive.
#include "PageCheck.h"
#include "QvTest.h"
#include "platform/printing/PageDocument.h"
#include "platform/printing/PagePreview.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/printing/frmPrintSensGraphs.h"
#include "sensitivity/GradientPlot.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensPrint.h"
#include "sensitivity/SensWindow.h"
#include "XlsxRead.h"

#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <memory>

namespace tests_sensprint {

using Printing::frmPrintSensGraphs;

namespace {

// Two criteria A (0.6) and B (0.4) and three alternatives, one infeasible, with costs.
struct Graph {
    std::unique_ptr<SensClass> s = std::make_unique<SensClass>();
    SensWindow *w = nullptr;
    SensPlot *plot = nullptr;

    Graph(int kind, const QString &word, const QStringList &alts = {"Site X", "Site Y", "Site Z"},
          const QStringList &criteria = {"A", "B"}, const QString &below = QStringLiteral("Goal")) {
        const std::vector<float> weights = {0, 0.6f, 0.4f};
        std::vector<std::vector<float>> P = {{0, 0, 0, 0}, {0, 0.5f, 0.3f, 0.2f}, {0, 0.2f, 0.3f, 0.5f}};
        for (int j = 1; j <= 3; ++j) P[0][size_t(j)] = weights[1] * P[1][size_t(j)] + weights[2] * P[2][size_t(j)];
        s->passData(3, 2, P, {QString(), "10", "20", "30"}, {QString(), alts[0], alts[1], alts[2]},
                    {false, false, true, false}, {QString(), criteria[0], criteria[1]}, weights, false, below, below, word);
        s->DoIt(word);
        w = s->frmSens(kind);
        if (!w) return;
        plot = w->plot();
        w->show();
        w->resize(900, 600);
        QCoreApplication::processEvents();
    }
    frmPrintSensGraphs *pw() const { return SensPrint::printWindow(*plot); }
    // The window's Print, its printer dialog answered with a file to print to.
    void printToFile(const QString &path, bool pageRange);
};

// The print dialog answered for the user for the scope of an object.
struct PrintAnswer {
    explicit PrintAnswer(Printing::PrintDialogFunction f) { Printing::setPrintDialog(std::move(f)); }
    ~PrintAnswer() { Printing::setPrintDialog({}); }
};

// "Print to file" as the dialog leaves it, with or without a page range.
Printing::PrintDialogFunction toFile(const QString &path, bool pageRange, int *asked = nullptr) {
    return [=](QPrinter &printer, int pages, QWidget *) {
        if (asked) ++*asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPrintRange(pageRange ? QPrinter::PageRange : QPrinter::AllPages);
        if (pageRange) printer.setFromTo(1, pages);
        return true;
    };
}

void Graph::printToFile(const QString &path, bool pageRange) {
    PrintAnswer answer(toFile(path, pageRange));
    plot->filePrint();
}

// The first row (from the top) with a dark pixel, -1 when none.
int firstInkRow(const QImage &image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) return y;
    return -1;
}

int inkIn(const QImage &image, int fromRow, int toRow) {
    int n = 0;
    for (int y = std::max(0, fromRow); y < std::min(image.height(), toRow); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200) ++n;
    return n;
}

using QvTest::unzip;

void addGraphRows() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("graph");
    QTest::addColumn<QString>("heading");
    QTest::newRow("performance") << int(kindPerformance) << "PERFORMANCE" << "Performance"
                                 << "Performance Sensitivity for nodes below: Goal";
    QTest::newRow("gradient") << int(kindGradient) << "GRADIENT" << "Gradient"
                              << "Gradient Sensitivity for nodes below: Goal";
    QTest::newRow("head to head") << int(kindDifference) << "DIFFERENCE" << "Difference"
                                  << "Weighted head to head between Site X and Site Y";
    QTest::newRow("two-dimensional") << int(kindTwoD) << "2D" << "TwoD"
                                     << "Two Dimentional Sensitivity for nodes below: Goal";
}

} // namespace

class tst_SensPrint : public QObject {
    Q_OBJECT
private slots:
    // Print preview from the window's File menu: the graph drawn between the
    // heading and the names tables, the flags down again, the window laid out
    // for the screen; a PDF through the printer dialog carries every page.
    void previewAndPdf_data() { addGraphRows(); }
    void previewAndPdf() {
        QFETCH(int, kind);
        QFETCH(QString, word);
        QFETCH(QString, graph);
        QFETCH(QString, heading);
        Graph g(kind, word);
        QVERIFY(g.plot);
        QVERIFY(g.plot->printable());
        auto *gradient = qobject_cast<GradientPlot *>(g.plot);
        const double screenLeft = gradient ? gradient->scene().area.left : 0;
        g.w->mnuFilePrintPreview->trigger();
        frmPrintSensGraphs *pw = g.pw();
        QVERIFY(pw->isVisible());
        QCOMPARE(g.s->gGraphToPrint, graph);
        QVERIFY(!g.s->gSensPrintingOn);
        QVERIFY(!g.s->mPrintPage);
        QCOMPARE(pw->ParentSensForm(), g.w);
        if (gradient) QCOMPARE(gradient->scene().area.left, screenLeft);
        const Printing::PageDocument &doc = pw->vpSens();
        QVERIFY(doc.pageCount() >= 1);
        QCOMPARE(doc.margins().left(), frmPrintSensGraphs::PageMargin);
        // The graph lies below the heading, inside the first half of the page.
        const QImage page = doc.image(1, 50);
        const int inch = 50;
        QVERIFY2(inkIn(page, inch + inch / 2, page.height() / 2) > 200, "no graph on the page");
        // Every text on the page is drawn at a readable size (the page's painter
        // works in twips: a font left in points would come out as a speck), the
        // heading among them.
        QByteArray svg;
        QBuffer buffer(&svg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(doc.writeSvg(1, buffer));
        QXmlStreamReader x(svg);
        QStringList texts;
        double smallest = 1e9;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement() || x.name() != QLatin1String("text")) continue;
            smallest = std::min(smallest, x.attributes().value(QStringLiteral("font-size")).toDouble());
            texts << x.readElementText().trimmed();
        }
        QVERIFY(!x.hasError());
        QVERIFY2(smallest >= 100, qPrintable(QString::number(smallest)));
        QVERIFY2(texts.contains(heading), qPrintable(texts.join(QStringLiteral(" | "))));
        QVERIFY(texts.count(QStringLiteral("Site Z")) >= 2);   // the legend or chart, and the names table

        const QString pdf = QvTest::tempPath(graph + QStringLiteral(".pdf"));
        {
            PrintAnswer answer(toFile(pdf, true));
            pw->runTool(QStringLiteral("ID_Print"));
        }
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        const qsizetype pages = QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")));
        QCOMPARE(int(pages), doc.pageCount());
        QVERIFY(pw->isVisible());   // printing from the preview keeps it open
        pw->close();
    }

    // With names of sixty characters no text of the page runs across a
    // cell's side or lies over another, nor off the paper: the legend fits
    // its names to the room left of the right margin in the page's font, and
    // a heading naming a long objective wraps within the margins.
    void longNamesStayInTheirCells_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("word");
        QTest::newRow("performance") << int(kindPerformance) << "PERFORMANCE";
        QTest::newRow("dynamic") << int(kindDynamic) << "DYNAMIC";
        QTest::newRow("gradient") << int(kindGradient) << "GRADIENT";
        QTest::newRow("head to head") << int(kindDifference) << "DIFFERENCE";
        QTest::newRow("two-dimensional") << int(kindTwoD) << "2D";
    }
    void longNamesStayInTheirCells() {
        QFETCH(int, kind);
        QFETCH(QString, word);
        const auto name = [](const QString &start) {
            return (start + QStringLiteral(" with a long descriptive name for everyone to read")).leftJustified(60, QLatin1Char('x')).left(60);
        };
        const QString below = name("Access for clients from the city centre and the office location");
        Graph g(kind, word, {name("Downtown tower"), name("Riverside park"), name("Airport business center")},
                {name("Location"), name("Facilities")}, below);
        QVERIFY(g.plot);
        g.w->mnuFilePrintPreview->trigger();
        frmPrintSensGraphs *pw = g.pw();
        QVERIFY(pw->isVisible());
        const QList<PageCheck::Page> pages = PageCheck::readAll(pw->vpSens());
        QVERIFY(!pages.isEmpty());
        for (const PageCheck::Page &page : pages) {
            QVERIFY2(PageCheck::cutInCells(page).isEmpty(), qPrintable(PageCheck::cutInCells(page).join(QStringLiteral(" | "))));
            QVERIFY2(PageCheck::offPaper(page).isEmpty(), qPrintable(PageCheck::offPaper(page).join(QStringLiteral(" | "))));
            // The page's stamps, its date among them, stand in the margins.
            const QStringList out = PageCheck::inMargins(page, pw->vpSens().margins(),
                                                         PageCheck::stampPatterns() << QStringLiteral("\\d+ \\w+ \\d{4}"));
            QVERIFY2(out.isEmpty(), qPrintable(out.join(QStringLiteral(" | "))));
        }
        // The heading names the objective whole, its words in their order.
        if (kind != kindDifference)
            QVERIFY2(pages[0].all().simplified().contains(QStringLiteral("below: ") + below), qPrintable(pages[0].all().left(400)));
        pw->close();
    }

    // The window's Print composes the page without showing it and prints it;
    // a cancelled dialog prints nothing and asks nothing else.
    void printCommand_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("printed") << true;
        QTest::newRow("cancelled") << false;
    }
    void printCommand() {
        QFETCH(bool, confirmed);
        Graph g(kindGradient, QStringLiteral("GRADIENT"));
        QvTest::Prompts p;
        const QString pdf = QvTest::tempPath(QStringLiteral("printed.pdf"));
        QFile::remove(pdf);
        int asked = 0;
        {
            PrintAnswer answer([&](QPrinter &printer, int pages, QWidget *) {
                ++asked;
                printer.setOutputFileName(pdf);
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(0, 0);   // left empty: every page
                return confirmed && pages >= 1;
            });
            g.w->mnuFilePrint->trigger();
        }
        QCOMPARE(asked, 1);
        QCOMPARE(QFileInfo::exists(pdf), confirmed);
        QVERIFY(!g.pw()->isVisible());
        QVERIFY(!g.s->gPrintToPrinter);
        QVERIFY(!g.s->gSensPrintingOn);
        QVERIFY(!g.s->gPrintToFile);
        QV_VERIFY_PROMPTS(p);
    }

    // Print to a file names the file in the printer dialog: with a PDF name
    // (or any name that is not a picture's) every page goes into that PDF,
    // with or without a page range, and nothing else is asked.
    void printToPdfFile_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("pageRange");
        QTest::newRow("performance, every page") << int(kindPerformance) << "PERFORMANCE" << "graph.pdf" << false;
        QTest::newRow("dynamic, every page") << int(kindDynamic) << "DYNAMIC" << "graph.pdf" << false;
        QTest::newRow("gradient, every page") << int(kindGradient) << "GRADIENT" << "graph.pdf" << false;
        QTest::newRow("head to head, a range") << int(kindDifference) << "DIFFERENCE" << "graph.pdf" << true;
        QTest::newRow("two-dimensional, every page") << int(kindTwoD) << "2D" << "graph.pdf" << false;
        QTest::newRow("no suffix") << int(kindGradient) << "GRADIENT" << "graph" << false;
    }
    void printToPdfFile() {
        QFETCH(int, kind);
        QFETCH(QString, word);
        QFETCH(QString, name);
        QFETCH(bool, pageRange);
        Graph g(kind, word);
        QVERIFY(g.plot);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QvTest::Prompts p;
        g.printToFile(path, pageRange);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!g.s->gPrintToFile);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        const qsizetype pages = QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")));
        QCOMPARE(int(pages), g.pw()->vpSens().pageCount());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }

    // A picture name in the printer dialog saves the page on show as a
    // picture of that type; the file loads back as that type.
    void pictureFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("png") << "page.png" << QByteArray("png");
        QTest::newRow("jpeg") << "page.jpg" << QByteArray("jpeg");
        QTest::newRow("bitmap, capitals") << "page.BMP" << QByteArray("bmp");
        QTest::newRow("svg") << "page.svg" << QByteArray("svg");
    }
    void pictureFiles() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        Graph g(kindDifference, QStringLiteral("DIFFERENCE"));
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QvTest::Prompts p;
        g.printToFile(path, false);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(g.s->gPrintToFile);
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);   // nothing else left
        if (format == "svg") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QXmlStreamReader x(&f);
            while (!x.atEnd()) x.readNext();
            QVERIFY2(!x.hasError(), qPrintable(x.errorString()));
        } else {
            const QImage image(path, format.constData());
            QVERIFY(!image.isNull());
            const auto &doc = g.pw()->vpSens();
            QCOMPARE(qRound(image.width() / double(image.height()) * 100), qRound(doc.pageWidth() / doc.pageHeight() * 100));
            QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::white));   // a white ground
        }
        // The next print to a PDF name goes out as pages again.
        g.printToFile(dir.filePath("next.pdf"), true);
        QVERIFY(!g.s->gPrintToFile);
        QVERIFY(QFileInfo::exists(dir.filePath("next.pdf")));
    }

    // A file in a folder that does not exist: told, and no file.
    void fileFailures_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("picture") << "missing/page.png";
        QTest::newRow("pdf") << "missing/page.pdf";
    }
    void fileFailures() {
        QFETCH(QString, name);
        Graph g(kindTwoD, QStringLiteral("2D"));
        QTemporaryDir dir;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("could not be written"));
        g.printToFile(dir.filePath(name), false);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    }

    // Three pages in a document: valid XML, one picture per page in page
    // order, the page size of the document and no margins.
    void wordDocument() {
        Printing::PageDocument doc;
        doc.startDoc();
        for (int n = 1; n <= 3; ++n) {
            if (n > 1) doc.newPage();
            // Page n carries n bars, so the pictures tell the pages apart.
            for (int b = 0; b < n; ++b) doc.rectangle(QRectF(1440 + b * 1000, 1440, 600, 3000), QPen(Qt::black), Qt::black);
        }
        doc.endDoc();
        const QString path = QvTest::tempPath(QStringLiteral("three.docx"));
        QString why;
        QVERIFY2(SensPrint::writeWordDoc(doc, path, &why), qPrintable(why));
        const auto files = unzip(path);
        QVERIFY(files.contains("[Content_Types].xml"));
        QVERIFY(files.contains("_rels/.rels"));
        const QByteArray xml = files.value("word/document.xml");
        QXmlStreamReader x(xml);
        QStringList embeds;
        QMap<QString, QString> margins;
        QString pageW;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement()) continue;
            if (x.name() == QLatin1String("blip")) embeds << x.attributes().value(QStringLiteral("r:embed")).toString();
            if (x.name() == QLatin1String("pgMar"))
                for (const auto &a : x.attributes()) margins.insert(a.name().toString(), a.value().toString());
            if (x.name() == QLatin1String("pgSz")) pageW = x.attributes().value(QStringLiteral("w:w")).toString();
        }
        QVERIFY2(!x.hasError(), qPrintable(x.errorString()));
        QCOMPARE(embeds, QStringList({"rIdPage1", "rIdPage2", "rIdPage3"}));
        for (const char *m : {"top", "bottom", "left", "right"}) QCOMPARE(margins.value(QLatin1String(m)), QStringLiteral("0"));
        QCOMPARE(pageW, QString::number(qint64(doc.pageWidth())));
        // The relations lead each picture to its page's image.
        QXmlStreamReader rels(files.value("word/_rels/document.xml.rels"));
        QMap<QString, QString> targets;
        while (!rels.atEnd()) {
            rels.readNext();
            if (rels.isStartElement() && rels.name() == QLatin1String("Relationship"))
                targets.insert(rels.attributes().value(QStringLiteral("Id")).toString(),
                               rels.attributes().value(QStringLiteral("Target")).toString());
        }
        QVERIFY(!rels.hasError());
        for (int n = 1; n <= 3; ++n) {
            const QString target = targets.value(QStringLiteral("rIdPage%1").arg(n));
            const QImage image = QImage::fromData(files.value(QStringLiteral("word/") + target), "PNG");
            QVERIFY(!image.isNull());
            const QImage expected = doc.image(n, 150, Qt::white);
            QCOMPARE(image.size(), expected.size());
            QCOMPARE(inkIn(image, 0, image.height()), inkIn(expected, 0, expected.height()));
        }
    }

    // The preview's Save as Word Doc: a chosen name gets ".docx"; a cancel
    // writes nothing and says nothing; a folder that does not exist is told.
    void wordDocCommand_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("word");
        QTest::newRow("gradient") << int(kindGradient) << "GRADIENT";
        QTest::newRow("dynamic") << int(kindDynamic) << "DYNAMIC";
    }
    void wordDocCommand() {
        QFETCH(int, kind);
        QFETCH(QString, word);
        Graph g(kind, word);
        QVERIFY(g.plot);
        g.plot->filePrintPreview();
        frmPrintSensGraphs *pw = g.pw();
        QTemporaryDir dir;
        {
            QvTest::Prompts p;
            p->expectFile(Prompt::Kind::SaveFile, dir.filePath("graphs"));
            pw->runTool(QStringLiteral("ID_SaveasWordDoc"));
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(unzip(dir.filePath("graphs.docx")).keys().filter(QStringLiteral("media/")).size(), pw->vpSens().pageCount());
        {
            QvTest::Prompts p;
            p->expectFile(Prompt::Kind::SaveFile, QString());
            QVERIFY(!SensPrint::SaveAsWordDoc(*pw));
            QV_VERIFY_PROMPTS(p);
        }
        {
            QvTest::Prompts p;
            p->expectFile(Prompt::Kind::SaveFile, dir.filePath("missing/graphs.docx"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("could not be written"));
            QVERIFY(!SensPrint::SaveAsWordDoc(*pw));
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"graphs.docx"});
        pw->close();
    }

    // Copy to Clipboard: page 1 without margins or furniture on the
    // clipboard, then the preview shown again with its margins at 100 %.
    void clipboard_data() { addGraphRows(); }
    void clipboard() {
        QFETCH(int, kind);
        QFETCH(QString, word);
        Graph g(kind, word);
        g.plot->filePrintPreview();
        frmPrintSensGraphs *pw = g.pw();
        pw->choosePercentage(5);   // 200 %
        QGuiApplication::clipboard()->clear();
        pw->runTool(QStringLiteral("ID_EditCopytoClipboard"));
        const QImage copied = QGuiApplication::clipboard()->image();
        QVERIFY(!copied.isNull());
        const Printing::PageDocument &doc = pw->vpSens();
        QCOMPARE(copied.width(), doc.image(1, 150).width());
        // Nothing above the graph's heading: it starts at the paper's edge. The
        // shown page has its date within the top margin, but nothing above it.
        const int copiedTop = firstInkRow(copied), shownTop = firstInkRow(doc.image(1, 150));
        QVERIFY2(copiedTop >= 0 && copiedTop < 40, qPrintable(QString::number(copiedTop)));
        QVERIFY2(shownTop > 60, qPrintable(QString::number(shownTop)));
        QVERIFY(pw->isVisible());
        QCOMPARE(doc.margins().top(), frmPrintSensGraphs::PageMargin);
        QCOMPARE(pw->percentageBox()->currentText(), QStringLiteral("100%"));
        QVERIFY(!g.s->gCopyToClipboard);
        pw->close();
    }
};

QV_TEST_MAIN(tst_SensPrint)

} // namespace tests_sensprint
#include "tst_sensprint.moc"
