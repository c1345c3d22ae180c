// The keypad templates page: landscape, both templates in their places with
// key 12 filled, and a print that cannot start leaving the window as it was.
#include "QvTest.h"
#include "group/frmKeypadTemplates.h"
#include "platform/printing/PageDocument.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>

namespace tests_keypadtemplates {

namespace {

// The page at 96 dpi: one pixel is 15 twips.
QColor at(const QImage &img, double xTwips, double yTwips) { return img.pixelColor(int(xTwips / 15), int(yTwips / 15)); }
// A line drawn there (lines are smoothed, so they may be grey).
bool inked(const QImage &img, double xTwips, double yTwips) { return at(img, xTwips, yTwips).lightness() < 200; }

} // namespace

class tst_KeypadTemplates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void page() {
        frmKeypadTemplates w;
        Printing::PageDocument doc;
        QVERIFY(frmKeypadTemplates::drawTemplates(doc, w.imageLeft, w.ImageRight));
        QCOMPARE(doc.pageCount(), 1);
        QVERIFY(doc.pageWidth() > doc.pageHeight());
        const QImage img = doc.image(1, 96);
        // Key 12 is filled on both templates; key 1 is an outline.
        QCOMPARE(at(img, 5100 + 800, 7800 + 900), QColor(Qt::black));
        QCOMPARE(at(img, 12100 + 800, 7800 + 900), QColor(Qt::black));
        QCOMPARE(at(img, 1300 + 100, 1500 + 100), QColor(Qt::white));
        QVERIFY(inked(img, 1300, 1500 + 900));             // key 1's left edge
        // The frames: 900 to 7100 and 7900 to 14100 across, down to 10800.
        QVERIFY(inked(img, 900, 6000));
        QVERIFY(inked(img, 14100, 6000));
        QCOMPARE(at(img, 7500, 6000), QColor(Qt::white));
        // The first-row arrows of the graphical template are drawn (not white) beside their key's centre.
        QVERIFY(inked(img, 8300 + 500, 1500 + 950));
    }

    void printing() {
        frmKeypadTemplates w;
        w.printer->setOutputFormat(QPrinter::PdfFormat);
        w.printer->setOutputFileName(QStringLiteral("/nonexistent-folder/templates.pdf"));
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        w.cmdPrint_Click();
        QVERIFY(!w.lastPrintOk);
        QVERIFY(w.cmdPrint->isEnabled());
        QVERIFY(w.mPreview);
        const QString path = QvTest::tempPath(QStringLiteral("templates.pdf"));
        w.printer->setOutputFileName(path);
        w.cmdPrint_Click();
        QVERIFY(w.lastPrintOk);
        QVERIFY(QFileInfo(path).size() > 0);
    }
};

QV_TEST_MAIN(tst_KeypadTemplates)

} // namespace tests_keypadtemplates
#include "tst_keypadtemplates.moc"
