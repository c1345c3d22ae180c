// The print window apart from a view and from a main window: headings, page
// stamps with and without the reports dialog's choices, the last page left
// empty, the preview's paging, going to a page, zoom, placement, and the
// pages saved as a ".docx" read back. The model-name heading beside the
// window's tree pane and the closing for each caller are in
// tst_printwindowwindow.cpp.
#include "PageCheck.h"
#include "QvTest.h"

#include "common/ProcessState.h"
#include "common/Registry.h"
#include "model/ModelContext.h"
#include "output/print/frmPrint.h"
#include "platform/printing/PageDocument.h"
#include "platform/printing/PagePreview.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "XlsxRead.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QTest>

namespace tests_printwindow {

namespace {

// A print window with a document of n pages, each with a line "Line p" at its top.
void pages(frmPrint &w, int n) {
    w.vp().startDoc();
    w.subSetPageMargins();
    for (int p = 1; p <= n; ++p) {
        if (p > 1) w.vp().newPage();
        w.vp().paragraph(QStringLiteral("Line %1").arg(p));
    }
}

using QvTest::unzip;

void setUser(const QString &name, const QString &company) {
    Registry::subSaveSetting(QStringLiteral("Version"), QStringLiteral("UserName"), name);
    Registry::subSaveSetting(QStringLiteral("Version"), QStringLiteral("UserCompany"), company);
}

} // namespace

class tst_PrintWindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        frmPrint::setReportFormatSource({});
        setUser(QString(), QString());
        gProcess().gPrintCaller = 0;
    }

    // ---- stamps and headings -----------------------------------------------------------------

    // Three pages without the reports dialog: number top right, date top
    // left, the user's name at the foot when there is one.
    void stampsWithoutReportsDialog_data() {
        QTest::addColumn<QString>("user");
        QTest::newRow("user named") << "Dana Reyes";
        QTest::newRow("no user") << "";
    }
    void stampsWithoutReportsDialog() {
        QFETCH(QString, user);
        setUser(user, QStringLiteral("Acme"));
        frmPrint w;
        pages(w, 3);
        w.subEndAndStamp();
        QCOMPARE(w.vp().pageCount(), 3);
        const QMarginsF mg = w.vp().margins();
        for (int n = 1; n <= 3; ++n) {
            const PageCheck::Page page = PageCheck::read(w.vp(), n);
            const QString number = QStringLiteral("Page %1 of 3").arg(n);
            QVERIFY2(page.has(number), qPrintable(page.all()));
            const QRectF box = page.find(number).box;
            QVERIFY(std::abs(box.top() - (mg.top() - 600)) < 150);
            QVERIFY(box.right() <= w.vp().pageWidth() - mg.right());
            const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
            QVERIFY2(page.has(date), qPrintable(page.all()));
            QVERIFY(std::abs(page.find(date).box.left() - mg.left()) < 40);
            QCOMPARE(page.has(QStringLiteral("Dana Reyes")), !user.isEmpty());
            QVERIFY(!page.has(QStringLiteral("Acme")));
            QCOMPARE(PageCheck::inMargins(page, mg, PageCheck::stampPatterns(user)), QStringList());
        }
    }

    // With the reports dialog loaded and both boxes cleared: the user line
    // alone, name and company as far as they are set; empty settings leave
    // no line (a comma alone at the foot of each page says nothing).
    void stampsWithReportsDialog_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("line");
        QTest::newRow("name and company") << "Dana Reyes" << "Acme" << "Dana Reyes, Acme";
        QTest::newRow("company alone") << "" << "Acme" << "Acme";
        QTest::newRow("none set") << "" << "" << "";
    }
    void stampsWithReportsDialog() {
        QFETCH(QString, name);
        QFETCH(QString, company);
        QFETCH(QString, line);
        setUser(name, company);
        frmPrint::ReportFormat f;
        f.pageNumbers = false;
        f.dateTime = false;
        frmPrint::setReportFormatSource([f](const ModelContext *) { return std::optional<frmPrint::ReportFormat>(f); });
        frmPrint w;
        pages(w, 2);
        w.subEndAndStamp();
        for (int n = 1; n <= 2; ++n) {
            const PageCheck::Page page = PageCheck::read(w.vp(), n);
            QVERIFY(!page.has(QStringLiteral("Page ")));
            QStringList expected{QStringLiteral("Line %1").arg(n)};
            if (!line.isEmpty()) expected << line;
            QCOMPARE(page.strings(), expected);
        }
    }

    // A document whose last page holds nothing loses that page; the others are stamped.
    void lastEmptyPageDropped() {
        frmPrint w;
        pages(w, 2);
        w.vp().newPage();
        QCOMPARE(w.vp().pageCount(), 3);
        w.subEndAndStamp();
        QCOMPARE(w.vp().pageCount(), 2);
        for (int n = 1; n <= 2; ++n) QVERIFY(PageCheck::read(w.vp(), n).has(QStringLiteral("Page %1 of 2").arg(n)));
    }

    // Headings: the reports dialog's size, style and alignment, then the
    // document as it was; without it not bold, centred, code 0 afterwards; a
    // size that is no number is 12 points.
    void headings_data() {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("codeAfter");
        QTest::newRow("no dialog") << false << "" << "" << "" << 10.0 << false << false << 1 << 0;
        QTest::newRow("14 bold italic left") << true << "14" << "Bold Italic" << "Left" << 14.0 << true << true << 0 << 2;
        QTest::newRow("regular right") << true << "10" << "Regular" << "Right" << 10.0 << false << false << 2 << 2;
        QTest::newRow("fraction rounded") << true << "12.5" << "Bold" << "Center" << 12.0 << true << false << 1 << 2;
        QTest::newRow("not a number") << true << "big" << "Italic" << "Center" << 12.0 << false << true << 1 << 2;
    }
    void headings() {
        QFETCH(bool, dialog);
        QFETCH(QString, size);
        QFETCH(QString, style);
        QFETCH(QString, alignment);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(int, code);
        QFETCH(int, codeAfter);
        if (dialog) {
            frmPrint::ReportFormat f;
            f.titleFontSize = size;
            f.titleFontStyle = style;
            f.titleAlignment = alignment;
            frmPrint::setReportFormatSource([f](const ModelContext *) { return std::optional<frmPrint::ReportFormat>(f); });
        }
        frmPrint w;
        w.vp().startDoc();
        w.subSetPageMargins();
        QFont base(QStringLiteral("Tahoma"), 10);
        w.vp().setFont(base);
        w.vp().setTextAlignCode(2);
        const double top = w.vp().currentY();
        w.subPrintTitle(QStringLiteral("Heading"));
        w.vp().endDoc();
        const PageCheck::Page page = PageCheck::read(w.vp(), 1);
        QVERIFY(page.has(QStringLiteral("Heading")));
        const QRectF box = page.find(QStringLiteral("Heading")).box;
        const QRectF area = w.vp().printableRect();
        if (code == 0) QVERIFY(std::abs(box.left() - area.left()) < 40);
        else if (code == 1) QVERIFY(std::abs(box.center().x() - area.center().x()) < 60);
        else QVERIFY(std::abs(box.right() - area.right()) < 60);
        // The heading's height in the size it was printed at: about one line of it.
        QFont f = base;
        f.setPointSizeF(points);
        f.setBold(bold);
        f.setItalic(italic);
        const double line = QFontMetricsF(Printing::PageDocument::pageFont(f)).height();
        QVERIFY2(std::abs(box.height() - line) < line * 0.35, qPrintable(QString::number(box.height()) + " " + QString::number(line)));
        // Two empty lines and the heading, recorded.
        QVERIFY(std::abs(w.mTitleHeight - (w.vp().currentY() - top)) <= 1);
        QVERIFY(!w.vp().font().bold() && !w.vp().font().italic());
        QCOMPARE(w.vp().font().pointSizeF(), 10.0);
        QCOMPARE(w.vp().textAlignCode(), codeAfter);
    }

    // ---- the window ---------------------------------------------------------------------------

    // Paging: buttons and keys never leave 1..count; "Go to Page" takes the
    // number its answer starts with, rounded half to even, within the pages.
    void pagingAndGoToPage() {
        QvTest::Prompts p;
        frmPrint w;
        w.Form_Load();
        pages(w, 5);
        w.showDocument();
        auto *pv = w.preview();
        w.runTool(QStringLiteral("ID_Previous"));
        QCOMPARE(pv->currentPage(), 1);
        w.runTool(QStringLiteral("ID_Last"));
        QCOMPARE(pv->currentPage(), 5);
        w.runTool(QStringLiteral("ID_Next"));
        QCOMPARE(pv->currentPage(), 5);
        QTest::keyClick(pv, Qt::Key_PageDown);
        QCOMPARE(pv->currentPage(), 5);
        QTest::keyClick(pv, Qt::Key_PageUp);
        QCOMPARE(pv->currentPage(), 4);
        w.runTool(QStringLiteral("ID_First"));
        QTest::keyClick(pv, Qt::Key_PageUp);
        QCOMPARE(pv->currentPage(), 1);
        const QList<std::pair<QString, int>> answers{{"3", 3}, {"7", 3}, {"0", 3}, {"", 3}, {"2.5", 2}, {"3.5", 4}};
        for (const auto &[answer, shown] : answers) {
            p->expectInput(answer, QStringLiteral("Go to Page"));
            w.runTool(QStringLiteral("ID_Gotopage"));
            QCOMPARE(pv->currentPage(), shown);
        }
        p->expectInputCancel(QStringLiteral("Go to Page"));
        w.runTool(QStringLiteral("ID_Gotopage"));
        QCOMPARE(pv->currentPage(), 4);
        QV_VERIFY_PROMPTS(p);
    }

    // 100 % on loading; a fitting mode turns the percentage box off, Percentage
    // on again at the box's number; Home twice from 100 gives 120.
    void zoom() {
        frmPrint w;
        w.Form_Load();
        pages(w, 1);
        w.showDocument();
        QCOMPARE(w.preview()->zoomMode(), Printing::PagePreview::Percentage);
        QCOMPARE(w.preview()->zoom(), 100);
        QCOMPARE(w.percentageBox()->currentText(), QStringLiteral("100%"));
        w.chooseZoomMode(Printing::PagePreview::WholePage);
        QVERIFY(!w.tool(QStringLiteral("ID_cmbPercentage"))->isEnabled());
        w.chooseZoomMode(Printing::PagePreview::Percentage);
        QVERIFY(w.tool(QStringLiteral("ID_cmbPercentage"))->isEnabled());
        QCOMPARE(w.preview()->zoom(), 100);
        QTest::keyClick(w.preview(), Qt::Key_Home);
        QTest::keyClick(w.preview(), Qt::Key_Home);
        QCOMPARE(w.preview()->zoom(), 120);
        QCOMPARE(w.percentageBox()->currentText(), QStringLiteral("120"));
    }

    // The tools and menus by key, with their captions.
    void toolsByKey() {
        frmPrint w;
        const QList<std::pair<const char *, const char *>> tools{
            {"ID_PrintPicture", "Print"}, {"ID_SaveAsDoc", "SaveAsDoc"}, {"ID_Gotopage", "&Go to page"},
            {"ID_First", "Fi&rst"}, {"ID_Previous", "Pre&vious"}, {"ID_Next", "Ne&xt"}, {"ID_Last", "L&ast"},
            {"ID_ClosePicture", "&Close"}, {"ID_Refresh", "R&efresh"}, {"ID_Printer/Pagesetup", "Printer/Page &setup"},
            {"ID_Print", "&Print"}, {"ID_SaveasWordDocument", "Save as Word &Document"}, {"ID_Close", "&Close"},
            {"ID_EditCopytoClipboard", "&Copy to Clipboard"}, {"ID_Contents", "&Contents and Index"},
            {"ID_Index", "I&ndex"}, {"ID_Printing", "P&rinting"}};
        for (const auto &[key, caption] : tools) {
            QAction *a = w.tool(QString::fromLatin1(key));
            QVERIFY2(a, key);
            QCOMPARE(a->text(), QString::fromLatin1(caption));
        }
        QVERIFY(w.tool(QStringLiteral("ID_cmbZoom")));
        QVERIFY(w.tool(QStringLiteral("ID_SaveasWordDoc")));   // kept for the other previews
        QVERIFY(w.tool(QStringLiteral("ID_EditCopytoClipboard"))->isEnabled());
    }

    // Placement: stored and fitting, taken; wider than the screen, three
    // quarters of it, centred; narrower than its tool bar, as wide as the
    // bar; saved on closing a normal window only.
    void placement() {
        QScreen *s = QGuiApplication::primaryScreen();
        QVERIFY(s);
        const QString sec = QStringLiteral("PrintPreviewWindow");
        Registry::subSaveSetting(sec, QStringLiteral("WindowLeft"), 300);
        Registry::subSaveSetting(sec, QStringLiteral("WindowTop"), 450);
        Registry::subSaveSetting(sec, QStringLiteral("WindowWidth"), 11500);
        Registry::subSaveSetting(sec, QStringLiteral("WindowHeight"), 4500);
        {
            frmPrint w;
            w.Form_Load();
            QCOMPARE(w.geometry().width(), Twips::toPixelsX(11500));
            QCOMPARE(w.geometry().x(), Twips::toPixelsX(300));
            w.show();
            w.move(w.x() + 10, w.y());
            w.close();
            QVERIFY(Registry::fcnGetSetting(sec, QStringLiteral("WindowLeft"), QString()).toInt() > 300);
        }
        Registry::subSaveSetting(sec, QStringLiteral("WindowWidth"), 3000);
        {
            frmPrint w;
            w.Form_Load();
            QVERIFY(w.width() > Twips::toPixelsX(3000));
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // Every tool on the bar, none behind its extension button.
            const auto *more = w.findChild<const QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
            QVERIFY(!more || !more->isVisible());
            w.hide();
        }
        const int sw = qRound(Twips::fromPixelsX(s->geometry().width()));
        Registry::subSaveSetting(sec, QStringLiteral("WindowWidth"), sw * 2);
        {
            frmPrint w;
            w.Form_Load();
            QVERIFY(w.geometry().width() >= int(0.75 * s->geometry().width()) - 2);   // or as wide as its tool bar
            QVERIFY(std::abs(w.geometry().center().x() - s->geometry().center().x()) <= 2);
            w.showMaximized();
            w.close();
        }
        QCOMPARE(Registry::fcnGetSetting(sec, QStringLiteral("WindowWidth"), QString()).toInt(), sw * 2);
    }

    // ---- export -----------------------------------------------------------------------------

    // The pages as a ".docx": the name completed, one picture per page, read
    // back; a folder that cannot take the file: the message and no file.
    void saveAsWordDocument() {
        QvTest::Prompts p;
        frmPrint w;
        pages(w, 3);
        w.vp().endDoc();
        w.showDocument();
        const QString dir = QvTest::tempPath(QStringLiteral("printdocx"));
        QDir().mkpath(dir);
        const QString target = dir + QStringLiteral("/pages");
        QFile::remove(target + QStringLiteral(".docx"));
        p->expectFile(Prompt::Kind::SaveFile, target);
        w.runTool(QStringLiteral("ID_SaveAsDoc"));
        QVERIFY(!w.gSaveAsWordDoc);
        const QMap<QString, QByteArray> parts = unzip(target + QStringLiteral(".docx"));
        QVERIFY(parts.contains(QStringLiteral("word/document.xml")));
        for (int n = 1; n <= 3; ++n) {
            const QImage page = QImage::fromData(parts.value(QStringLiteral("word/media/page%1.png").arg(n)));
            QVERIFY2(!page.isNull(), qPrintable(QString::number(n)));
            QVERIFY(page.height() > page.width());
        }
        QVERIFY(!parts.contains(QStringLiteral("word/media/page4.png")));
        QVERIFY(!QFile::exists(target));

        const QString missing = dir + QStringLiteral("/no/such/folder/pages.docx");
        p->expectFile(Prompt::Kind::SaveFile, missing);
        p->expectMessage(Prompt::vbOK, QStringLiteral("unable to perform this operation"));
        w.runTool(QStringLiteral("ID_SaveasWordDocument"));
        QVERIFY(!QFile::exists(missing));
        const QStringList left = QDir(dir).entryList(QDir::Files | QDir::NoDotAndDotDot);
        QCOMPARE(left, QStringList{QStringLiteral("pages.docx")});
        QV_VERIFY_PROMPTS(p);
    }

    // The page shown onto the clipboard as a picture.
    void copyPage() {
        frmPrint w;
        pages(w, 2);
        w.vp().endDoc();
        w.showDocument();
        w.preview()->setCurrentPage(2);
        w.runTool(QStringLiteral("ID_EditCopytoClipboard"));
        const QImage img = QGuiApplication::clipboard()->image();
        QVERIFY(!img.isNull());
        QVERIFY(img.height() > img.width());
    }
};

QV_TEST_MAIN(tst_PrintWindow)
} // namespace tests_printwindow
#include "tst_printwindow.moc"
