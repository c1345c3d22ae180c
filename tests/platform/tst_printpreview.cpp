// The print preview window on real widgets offscreen: paging and its bounds,
// going to a typed page, the zoom boxes and keys, printing the page already
// built, closing; and the sensitivity graph preview's page furniture: names
// tables, their page break, date, page numbers and user name, the page for
// the clipboard and the page set-up's orientation.
#include "QvTest.h"
#include "PageTexts.h"
#include "platform/printing/PageDocument.h"
#include "platform/printing/PagePreview.h"
#include "platform/printing/PreviewWindow.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/printing/frmPrintSensGraphs.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QStatusBar>

namespace tests_printpreview {

using namespace Printing;

namespace {

// startDoc() already leaves a page open, so newPage() is called from the second page on: for three
// pages it runs twice, and the texts run from "Page text 1" to "Page text 3". The window takes the
// pages up when the caller then runs showDocument().
void fillPages(PageDocument &doc, int pages) {
    doc.startDoc();
    for (int i = 1; i <= pages; ++i) {
        if (i > 1) doc.newPage();
        doc.paragraph(QStringLiteral("Page text %1").arg(i));
    }
}

// Reads the first label found in the status bar. Without a label it gives an empty string, so the
// caller's comparison fails cleanly instead of reading from an empty list.
QString statusText(QMainWindow &w) {
    const auto labels = w.statusBar()->findChildren<QLabel *>();
    return labels.isEmpty() ? QString() : labels.first()->text();
}

// Puts a function in place of the page set-up dialog for as long as the object lives. The
// destructor sets an empty function rather than the one that was there before, so two of these
// must not be nested. Keep it in a narrow block, since the setter is not tied to one window.
struct SetupAnswer {
    explicit SetupAnswer(PageSetupFunction f) { setPageSetupDialog(std::move(f)); }
    ~SetupAnswer() { setPageSetupDialog({}); }
};
// The same arrangement for the print dialog: the answer holds until the end of the enclosing block
// and is then replaced by an empty function.
struct PrintAnswer {
    explicit PrintAnswer(PrintDialogFunction f) { setPrintDialog(std::move(f)); }
    ~PrintAnswer() { setPrintDialog({}); }
};

// The texts of page n with their places.
QList<PageTexts::Text> textsOf(const PageDocument &doc, int n) { return PageTexts::of(doc.page(n)); }

// Gives the first exact match, or a default Text whose text is empty. Check the text before
// trusting a position taken from the result; when a text is drawn twice, the second one is not
// reachable this way.
PageTexts::Text findText(const QList<PageTexts::Text> &texts, const QString &exact) {
    for (const auto &t : texts)
        if (t.text == exact) return t;
    return {};
}

} // namespace

// Each test slot builds its own window, so pages, zoom and orientation do not carry over from one
// test or row to the next. A slot ending in _data supplies the rows for the slot of the same name.
class tst_PrintPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paging_data() {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("shown");
        QTest::newRow("next") << 3 << 1 << "ID_Next" << 2;
        QTest::newRow("next on the last page") << 3 << 3 << "ID_Next" << 3;
        QTest::newRow("previous") << 3 << 3 << "ID_Previous" << 2;
        QTest::newRow("previous on page 1") << 3 << 1 << "ID_Previous" << 1;
        QTest::newRow("first") << 3 << 2 << "ID_First" << 1;
        QTest::newRow("last") << 3 << 1 << "ID_Last" << 3;
        QTest::newRow("one page: next") << 1 << 1 << "ID_Next" << 1;
        QTest::newRow("one page: last") << 1 << 1 << "ID_Last" << 1;
        // "PgDown" and "PgUp" are not tool keys: paging() turns them into real key presses on the
        // preview, while other values go to runTool().
        QTest::newRow("page down") << 3 << 1 << "PgDown" << 2;
        QTest::newRow("page down on the last page") << 3 << 3 << "PgDown" << 3;
        QTest::newRow("page up on page 1") << 3 << 1 << "PgUp" << 1;
        QTest::newRow("page up") << 3 << 2 << "PgUp" << 1;
        // A key that no tool has must be ignored without a change of page: page 2 of 3 stays on
        // show.
        QTest::newRow("unknown key") << 3 << 2 << "ID_Nothing" << 2;
    }
    void paging() {
        QFETCH(int, pages);
        QFETCH(int, start);
        QFETCH(QString, key);
        QFETCH(int, shown);
        PreviewWindow w;
        fillPages(w.document(), pages);
        w.showDocument();
        w.show();
        // The start page must be accepted, otherwise the row would measure its step from a
        // different page.
        QVERIFY(w.preview()->setCurrentPage(start));
        if (key == "PgDown") QTest::keyClick(w.preview(), Qt::Key_PageDown);
        else if (key == "PgUp") QTest::keyClick(w.preview(), Qt::Key_PageUp);
        else w.runTool(key);
        QCOMPARE(w.preview()->currentPage(), shown);
        // The status text is checked even when the page did not move. The row "next" expects "Page
        // 2 of 3", "next on the last page" expects "Page 3 of 3".
        QCOMPARE(statusText(w), QStringLiteral("Page %1 of %2").arg(shown).arg(pages));
    }

    void toolsAreTheirKeys() {
        PreviewWindow w;
        fillPages(w.document(), 2);
        w.showDocument();
        // A menu entry's click runs its key's command.
        w.tool(QStringLiteral("ID_Last"))->trigger();
        QCOMPARE(w.preview()->currentPage(), 2);
        // The key is passed as the failure message too, so a missing tool is named in the test
        // output.
        for (const char *key : {"ID_PrintPicture", "ID_Zoom", "ID_cmbZoom", "ID_cmbPercentage", "ID_Gotopage", "ID_First",
                                "ID_Previous", "ID_Next", "ID_Last", "ID_ClosePicture", "ID_File", "ID_Printer/Pagesetup",
                                "ID_Print", "ID_SaveasWordDoc", "ID_Close", "ID_Edit", "ID_EditCopytoClipboard"})
            QVERIFY2(w.tool(QString::fromLatin1(key)), key);
        // The owner's commands are off until the owner answers them.
        QVERIFY(!w.tool(QStringLiteral("ID_SaveasWordDoc"))->isEnabled());
        int copies = 0;
        // Setting the command is what enables the tool; the count then shows that one run of the
        // tool calls the command once.
        w.setCopyToClipboardCommand([&] { ++copies; });
        QVERIFY(w.tool(QStringLiteral("ID_EditCopytoClipboard"))->isEnabled());
        w.runTool(QStringLiteral("ID_EditCopytoClipboard"));
        QCOMPARE(copies, 1);
    }

    // The window has four pages and starts on page 1, so an expected 1 means the answer left the
    // page alone. "5" is not pulled back to page 4. A fraction is rounded to the nearest page, and
    // an exact half to the even one: 2.5 gives 2, 2.6 gives 3.
    void goToPage_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("shown");
        QTest::newRow("a page") << "3" << false << 3;
        QTest::newRow("a number first") << "3 please" << false << 3;
        QTest::newRow("a half goes to even") << "2.5" << false << 2;
        QTest::newRow("above a half") << "2.6" << false << 3;
        QTest::newRow("zero") << "0" << false << 1;
        QTest::newRow("negative") << "-2" << false << 1;
        QTest::newRow("above the count") << "5" << false << 1;
        QTest::newRow("text") << "two" << false << 1;
        QTest::newRow("empty") << "" << false << 1;
        QTest::newRow("cancelled") << "" << true << 1;
    }
    void goToPage() {
        QFETCH(QString, answer);
        QFETCH(bool, cancel);
        QFETCH(int, shown);
        PreviewWindow w;
        fillPages(w.document(), 4);
        w.showDocument();
        // The answer is queued before the command runs, because the question is asked and answered
        // inside runTool().
        QvTest::Prompts p;
        if (cancel) p->expectInputCancel(QStringLiteral("Go to Page"));
        else p->expectInput(answer, QStringLiteral("Go to Page"));
        w.runTool(QStringLiteral("ID_Gotopage"));
        QV_VERIFY_PROMPTS(p);
        // The question offers the number of the page on show, here still page 1.
        QCOMPARE(p->asked().first().defaultText, QStringLiteral("1"));
        QCOMPARE(w.preview()->currentPage(), shown);
    }

    void zoomBoxesAndKeys() {
        PreviewWindow w;
        fillPages(w.document(), 3);
        w.showDocument();
        // The fitting modes depend on the room there is for the page, so the window gets a
        // definite size before they are compared.
        w.resize(700, 900);
        w.show();
        QAction *percent = w.tool(QStringLiteral("ID_cmbPercentage"));
        // As loaded: 100 % in percentage mode.
        QCOMPARE(w.preview()->zoomMode(), PagePreview::Percentage);
        QCOMPARE(w.preview()->zoom(), 100);
        QCOMPARE(w.percentageBox()->currentText(), QStringLiteral("100%"));
        QVERIFY(percent->isEnabled());
        // A choice in the boxes, as the user makes it.
        w.percentageBox()->setCurrentIndex(w.percentageBox()->findText(QStringLiteral("50%")));
        // Qt emits activated() for a user's choice but not for setCurrentIndex(), so the test
        // emits it by hand; setting the index alone would not imitate the user.
        emit w.percentageBox()->activated(w.percentageBox()->currentIndex());
        QCOMPARE(w.preview()->zoom(), 50);
        // The enum value serves as the row number in the zoom box, so the order of the box entries
        // has to match the order of the modes.
        w.zoomBox()->setCurrentIndex(PagePreview::WholePage);
        emit w.zoomBox()->activated(PagePreview::WholePage);
        QCOMPARE(w.preview()->zoomMode(), PagePreview::WholePage);
        // Choosing a percentage while a fitting mode is on must also switch the mode back, not
        // just set the number.
        w.choosePercentage(w.percentageBox()->findText(QStringLiteral("150%")));
        QCOMPARE(w.preview()->zoomMode(), PagePreview::Percentage);
        QCOMPARE(w.preview()->zoom(), 150);
        // A mode other than Percentage turns the percentage box off; Percentage brings its zoom back.
        w.chooseZoomMode(PagePreview::TwoPages);
        QCOMPARE(w.preview()->zoomMode(), PagePreview::TwoPages);
        QCOMPARE(w.zoomBox()->currentText(), QStringLiteral("TwoPages"));
        QVERIFY(!percent->isEnabled());
        const int fitted = w.preview()->zoom();
        w.chooseZoomMode(PagePreview::WholePage);
        QVERIFY(w.preview()->zoom() > fitted);   // one page is larger than two side by side
        w.chooseZoomMode(PagePreview::Percentage);
        QVERIFY(percent->isEnabled());
        // The 150 comes from the last percentage chosen, not from the zoom that was fitted to the
        // whole page in between.
        QCOMPARE(w.preview()->zoom(), 150);
        // Home zooms in, End zooms out, by the zoom step; the box shows the plain number.
        QTest::keyClick(w.preview(), Qt::Key_Home);
        QCOMPARE(w.preview()->zoom(), 150 + PagePreview::ZoomStep);
        // A stepped zoom is written without the percent sign, unlike the "100%" and "150%" entries
        // of the list.
        QCOMPARE(w.percentageBox()->currentText(), QString::number(150 + PagePreview::ZoomStep));
        QTest::keyClick(w.preview(), Qt::Key_End);
        QTest::keyClick(w.preview(), Qt::Key_End);
        // One step up and two down from 150 end one step below it, which also shows that both keys
        // use the same step.
        QCOMPARE(w.preview()->zoom(), 150 - PagePreview::ZoomStep);
        // Zooming by a key from a fitting mode makes it a percentage again.
        w.chooseZoomMode(PagePreview::PageWidth);
        const int width = w.preview()->zoom();
        QTest::keyClick(w.preview(), Qt::Key_Home);
        QCOMPARE(w.preview()->zoomMode(), PagePreview::Percentage);
        // The step is counted from the zoom that the page width gave, not from the 150 remembered
        // earlier.
        QCOMPARE(w.preview()->zoom(), width + PagePreview::ZoomStep);
        QVERIFY(percent->isEnabled());
        QCOMPARE(w.zoomBox()->currentText(), QStringLiteral("Percentage"));
        // The zoom stays within its bounds.
        w.preview()->setZoom(100000);
        // A zoom beyond the range is brought to the nearest bound rather than refused.
        QCOMPARE(w.preview()->zoom(), PagePreview::MaxZoom);
        // Starting from MaxZoom, 200 steps must be enough to reach MinZoom, and the steps left
        // over must not go below it. A much smaller ZoomStep or a wider range would need more
        // rounds.
        for (int i = 0; i < 200; ++i) w.preview()->zoomOut();
        QCOMPARE(w.preview()->zoom(), PagePreview::MinZoom);
    }

    void printingTheBuiltPage() {
        PreviewWindow w;
        fillPages(w.document(), 2);
        w.showDocument();
        const QString path = QvTest::tempPath(QStringLiteral("preview.pdf"));
        {
            // Stands in for the user's dialog: it directs the output to a PDF file, so no printer
            // is needed, and returns true to accept.
            PrintAnswer answer([&](QPrinter &printer, int, QWidget *) {
                printer.setOutputFileName(path);
                return true;
            });
            // Printing has to be finished when runTool() returns, since the answer is withdrawn at
            // the end of the block and the file is looked for straight after.
            w.runTool(QStringLiteral("ID_Print"));
        }
        QVERIFY(QFile::exists(path));
        // The preview stays as it was.
        QCOMPARE(w.preview()->pageCount(), 2);
    }

    void closingDiscardsThePage() {
        PreviewWindow w;
        QSignalSpy closed(&w, &PreviewWindow::closed);
        fillPages(w.document(), 2);
        w.showDocument();
        w.show();
        // Moves the zoom away from its starting value, so that the 100 expected after closing
        // proves a reset.
        w.preview()->setZoom(200);
        w.runTool(QStringLiteral("ID_ClosePicture"));
        QCOMPARE(closed.count(), 1);
        QVERIFY(!w.isVisible());
        // The document and the preview each keep a page count, and both must drop to zero.
        QCOMPARE(w.document().pageCount(), 0);
        QCOMPARE(w.preview()->pageCount(), 0);
        QCOMPARE(w.preview()->zoom(), 100);
        QCOMPARE(w.percentageBox()->currentText(), QStringLiteral("100%"));
    }

    // ---- the sensitivity graph preview -------------------------------------------------

    void sensPreviewAsLoaded() {
        frmPrintSensGraphs w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Printing Sensitivity Graphs"));
        QVERIFY(!w.isLoaded());
        // 1 stands for landscape and 0 for portrait, the same coding that orientationChosen and
        // PrintOptionsSetup() use.
        w.load(1);
        QVERIFY(w.isLoaded());
        QCOMPARE(w.vpSens().orientation(), QPageLayout::Landscape);
        w.beginPage(false);
        // A 12-point font measures 240 units in these tests, so there are 20 units to a point and
        // the 1440 margin is 72 points, or one inch.
        QCOMPARE(w.vpSens().margins(), QMarginsF(1440, 1440, 1440, 1440));
        QCOMPARE(w.vpSens().currentY(), 1440.0);
        // The scale fits a graph of the given width between the two side margins, 2 x 1440 = 2880.
        // On a page 15840 units wide that would be 12960 / 5000 = 2.592. The height works the same
        // way with the top and bottom margins.
        QCOMPARE(w.printScale(5000), (w.vpSens().pageWidth() - 2880) / 5000);
        QCOMPARE(w.printScaleY(4000), (w.vpSens().pageHeight() - 2880) / 4000);
        w.beginPage(true);
        // The page for the clipboard has no margins and starts at the very top, so the picture
        // carries no empty border.
        QCOMPARE(w.vpSens().margins(), QMarginsF());
        QCOMPARE(w.vpSens().currentY(), 0.0);
        w.endPage(true);
        QVERIFY(w.isVisible());
        w.close();
        QVERIFY(!w.isLoaded());
        // The same object can be loaded again after closing, and it takes its orientation from the
        // new argument.
        w.load(0);
        QCOMPARE(w.vpSens().orientation(), QPageLayout::Portrait);
    }

    void shortLabels_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::newRow("short") << "Cost" << "Cost";
        QTest::newRow("trailing blanks") << "Cost      " << "Cost";
        // The first twelve characters stay: "Environmental impact" loses "l impact".
        QTest::newRow("cut to twelve") << "Environmental impact" << "Environmenta";
        // The blank between the words counts, so "Twelve chars" is exactly twelve characters and
        // keeps its last letter.
        QTest::newRow("cut after the blanks go") << "Twelve chars   " << "Twelve chars";
        QTest::newRow("leading blanks kept") << "  Safety" << "  Safety";
    }
    void shortLabels() {
        QFETCH(QString, text);
        QFETCH(QString, label);
        QCOMPARE(frmPrintSensGraphs::shortLabel(text), label);
    }

    void namesTables() {
        frmPrintSensGraphs w;
        w.load(0);
        w.beginPage(false);
        // The lists go in pairs: label sources with full objective names, then alternatives with
        // their infeasible flags by index, so true belongs to "Airport". The labels go through the
        // shortening, which makes "Cost   " into "Cost".
        w.Print_ObjAndAltNames({"Cost   ", "Environmental impact"}, {"Cost of the site", "Environmental impact"},
                               {"Harbour site", "Airport"}, {false, true});
        w.endPage(false);
        PageTexts::Recorder r;
        // The recorder is filled while the texts are read, and is later asked whether a text has a
        // line through it.
        const auto texts = PageTexts::of(w.vpSens().page(1), &r);
        QCOMPARE(w.vpSens().pageCount(), 1);
        const auto objHead = findText(texts, "Objectives Names"), altHead = findText(texts, "Alternatives Names");
        QVERIFY(!objHead.text.isEmpty() && !altHead.text.isEmpty());
        QCOMPARE(objHead.at.x(), 1440.0);   // a one-line heading starts at the left margin
        QCOMPARE(objHead.font.pixelSize(), 240);   // 12 points
        QVERIFY(!objHead.font.bold());
        // Labels in column 0, full names in column 1; the tables in order under their headings.
        const auto label = findText(texts, "Environmenta"), full = findText(texts, "Environmental impact");
        QVERIFY(label.at.y() > objHead.at.y() && label.at.y() < altHead.at.y());
        QVERIFY(full.at.x() > label.at.x());
        QCOMPARE(findText(texts, "Cost").font.family(), QStringLiteral("MS Sans Serif"));
        // Only the infeasible alternative's full name is struck through.
        QList<PageTexts::Text> airport;
        for (const auto &t : texts)
            if (t.text == "Airport") airport << t;
        QCOMPARE(airport.size(), 2);
        QVERIFY(airport[0].at.y() > altHead.at.y());
        QVERIFY(!r.struck(airport[0]));
        QVERIFY(r.struck(airport[1]));
        QVERIFY(!r.struck(findText(texts, "Harbour site")));
    }

    void objectivesTableMovesWhenLittleRoomIsLeft_data() {
        QTest::addColumn<double>("roomAfterHeading");
        QTest::addColumn<int>("tablePage");
        QTest::newRow("room enough") << 2400.0 << 1;
        QTest::newRow("too little room") << 2000.0 << 2;
    }
    // The heading is to stay on page 1 in both rows; just the table below it moves when the rest
    // of the page is too short. The limit lies somewhere between 2000 and 2400 units.
    void objectivesTableMovesWhenLittleRoomIsLeft() {
        QFETCH(double, roomAfterHeading);
        QFETCH(int, tablePage);
        frmPrintSensGraphs w;
        w.load(0);
        w.beginPage(false);
        PageDocument &doc = w.vpSens();
        // A copy of the document's font, so setting its size for measuring leaves the document
        // itself unchanged.
        QFont f = doc.font();
        f.setPointSizeF(12);
        // The heading block is three lines of 12 points.
        const double headingBlock = 3 * [&] { PageDocument m; m.setFont(f); return m.textSize("x").height(); }();
        // Works back from the bottom margin: once the heading block is drawn, exactly
        // roomAfterHeading units are left above that margin.
        doc.setCurrentY(doc.pageHeight() - 1440 - headingBlock - roomAfterHeading);
        w.Print_ObjAndAltNames({"Cost"}, {"Cost of the site"}, {"North"}, {false});
        w.endPage(false);
        QCOMPARE(findText(textsOf(doc, 1), "Objectives Names").text, QStringLiteral("Objectives Names"));
        QCOMPARE(findText(textsOf(doc, tablePage), "Cost of the site").text, QStringLiteral("Cost of the site"));
        // The alternatives follow right after, on the same page.
        QCOMPARE(findText(textsOf(doc, tablePage), "Alternatives Names").text, QStringLiteral("Alternatives Names"));
    }

    void alternativesTableContinuesOnNextPage() {
        frmPrintSensGraphs w;
        w.load(0);
        w.beginPage(false);
        QStringList alts;
        for (int i = 1; i <= 40; ++i) alts << QStringLiteral("Alternative %1").arg(i);
        // The flag list may be shorter than the list of alternatives; here it is empty for 40 of
        // them.
        w.Print_ObjAndAltNames({"Cost"}, {"Cost"}, alts, {});
        w.endPage(false);
        PageDocument &doc = w.vpSens();
        // Forty rows overflow the first page but must fit on two; taller rows could change this
        // count.
        QCOMPARE(doc.pageCount(), 2);
        QVERIFY(!findText(textsOf(doc, 1), "Alternative 1").text.isEmpty());
        QVERIFY(!findText(textsOf(doc, 2), "Alternative 40").text.isEmpty());
    }

    void pageFurniture() {
        frmPrintSensGraphs w;
        w.load(0);
        w.beginPage(false);
        PageDocument &doc = w.vpSens();
        // The second page must exist before the furniture is drawn: one call then marks both
        // pages, and each needs the total for "of 2".
        doc.newPage();
        const QDate day(2026, 3, 9);
        w.Print_PageNumbersAndDateAndName(false, "Ann Smith", day);
        w.endPage(false);
        // The date is formatted by the default locale, so the test builds its expected text in the
        // same way rather than spelling it out.
        const QString date = QLocale().toString(day, QLocale::ShortFormat);
        const double pw = doc.pageWidth(), ph = doc.pageHeight();
        for (int n = 1; n <= 2; ++n) {
            const auto texts = textsOf(doc, n);
            const auto number = findText(texts, QStringLiteral("Page %1 of 2").arg(n));
            QVERIFY2(!number.text.isEmpty(), qPrintable(QString::number(n)));
            QCOMPARE(number.font.family(), QStringLiteral("Tahoma"));
            QCOMPARE(number.font.pixelSize(), 200);
            const QFontMetricsF fm(number.font);
            // Right edge at the right margin, top 600 above the top margin.
            QVERIFY(qAbs(number.at.x() + fm.horizontalAdvance(number.text) - (pw - 1440)) < 2);
            // The recorded y is the baseline, so the ascent is taken off to get the top of the
            // text: 1440 - 600 = 840 units from the page's top edge. The tolerance of 2 units is a
            // tenth of a point.
            QVERIFY(qAbs(number.at.y() - fm.ascent() - (1440 - 600)) < 2);
            const auto when = findText(texts, date);
            QCOMPARE(when.at.x(), 1440.0);
            const auto user = findText(texts, "Ann Smith");
            // The user name is centred on the whole page: its left edge plus half its width falls
            // on half the page width.
            QVERIFY(qAbs(user.at.x() + fm.horizontalAdvance(user.text) / 2 - pw / 2) < 2);
            // The name's top lies 600 units above the page's bottom edge, which places it inside
            // the bottom margin.
            QVERIFY(qAbs(user.at.y() - fm.ascent() - (ph - 600)) < 2);
        }
    }

    void furnitureLeftOut_data() {
        QTest::addColumn<bool>("clipboard");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("texts");
        // "date" is a placeholder that the test replaces with the formatted day, because that text
        // depends on the locale.
        QTest::newRow("no user name") << false << "" << QStringList{"Page 1 of 1", "date"};
        // A user name is given on purpose: the page for the clipboard must still carry no
        // furniture at all.
        QTest::newRow("clipboard") << true << "Ann" << QStringList{};
    }
    void furnitureLeftOut() {
        QFETCH(bool, clipboard);
        QFETCH(QString, user);
        QFETCH(QStringList, texts);
        frmPrintSensGraphs w;
        w.load(0);
        w.beginPage(clipboard);
        const QDate day(2026, 3, 9);
        w.Print_PageNumbersAndDateAndName(clipboard, user, day);
        w.endPage(false);
        QStringList seen;
        for (const auto &t : textsOf(w.vpSens(), 1)) seen << t.text;
        texts.replaceInStrings("date", QLocale().toString(day, QLocale::ShortFormat));
        // The whole list is compared, so an extra text or a different drawing order fails as well
        // as a missing one.
        QCOMPARE(seen, texts);
    }

    void pageSetupChoosesOrientation() {
        frmPrintSensGraphs w;
        w.load(0);
        QSignalSpy chosen(&w, &frmPrintSensGraphs::orientationChosen);
        {
            // Changes the layout it is handed and returns true, as a user does who picks landscape
            // and accepts.
            SetupAnswer answer([](QPageLayout &layout, QWidget *) {
                layout.setOrientation(QPageLayout::Landscape);
                return true;
            });
            w.runTool(QStringLiteral("ID_Printer/Pagesetup"));
        }
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), 1);
        // The page on show is not turned; the next load is.
        QCOMPARE(w.vpSens().orientation(), QPageLayout::Portrait);
        // The chosen orientation is kept by the window and takes effect when it is passed to
        // load().
        w.load(w.chosenOrientation());
        QCOMPARE(w.vpSens().orientation(), QPageLayout::Landscape);
        {
            SetupAnswer answer([](QPageLayout &, QWidget *) { return false; });
            // When the dialog is refused, the orientation passed in comes back unchanged, for
            // landscape and portrait alike.
            QCOMPARE(w.PrintOptionsSetup(1), 1);
            QCOMPARE(w.PrintOptionsSetup(0), 0);
        }
        // Still the one signal from the accepted dialog: refusing does not announce an
        // orientation.
        QCOMPARE(chosen.count(), 1);
    }

    void sensPrintFromPreviewUsesItsPrintSetup() {
        frmPrintSensGraphs w;
        w.load(0);
        w.beginPage(false);
        w.endPage(false);
        QList<bool> fromPreview;
        // Notes the flag at the moment of the call, since it is true just while a print command
        // from the preview is running.
        w.PrintSetup = [&] {
            fromPreview << w.mPrintFromPreview;
            return true;
        };
        w.runTool(QStringLiteral("ID_PrintPicture"));
        w.runTool(QStringLiteral("ID_Print"));
        // Both print commands must go through PrintSetup, once each and with the flag set.
        QCOMPARE(fromPreview, (QList<bool>{true, true}));
        // The flag must be cleared afterwards, or a later print started elsewhere would pass for
        // one from the preview.
        QVERIFY(!w.mPrintFromPreview);
    }
};

QV_TEST_MAIN(tst_PrintPreview)

} // namespace tests_printpreview
#include "tst_printpreview.moc"
