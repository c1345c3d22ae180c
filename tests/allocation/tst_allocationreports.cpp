// The main allocation report on allocation windows over a model alone,
// solved with CBC (figures, number column, header heights, the infeasible
// case, the total, funded rows shaded, long names ending in an ellipsis in
// their column, as in a grid-table report), the report viewer offscreen
// (tools, ruler and menu in step, commands without pages, the margin round
// the viewer, an elided name whole in its tooltip), and the window's report
// indexes. tst_allocationreportswindow.cpp has the viewers opened beside a
// main window.
#include "EditorFixture.h"
#include "PageCheck.h"

#include "allocation/reports/ARbxGridTables.h"
#include "allocation/reports/ARbxMain.h"
#include "allocation/reports/frmBXreportViewer.h"
#include "allocation/reports/frmBXreports.h"
#include "allocation/reports/frmBxReportExport.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBX.h"
#include "allocation/windows/frmDepend.h"
#include "allocation/windows/frmFundingPools.h"
#include "allocation/windows/frmGroup.h"
#include "allocation/windows/frmIncreasingBudgets.h"
#include "allocation/windows/frmRisks.h"
#include "common/ConvDate.h"
#include "platform/QvError.h"
#include "platform/printing/PagePreview.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/reports/ReportDocument.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QLabel>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolTip>
#include <optional>
#include <QTreeWidget>

namespace tests_allocationreports {

using namespace ReportEngine;

namespace {

struct Win : QvTest::AllocationFixture {
    using AllocationFixture::AllocationFixture;
    ReportPages mainReport(ARbxMain *keep = nullptr) {
        ARbxMain local;
        ARbxMain &r = keep ? *keep : local;
        r.mMain = AllocationParent(model, allocationHostFor(*this));
        r.mParentBXfrm = w;
        r.mParentBX = &e();
        r.Setup();
        return r.run();
    }
};

QList<PageCheck::Page> printed(const ReportPages &pages) { return PageCheck::readAll(pageDocument(pages)); }

void checkPages(const QList<PageCheck::Page> &pages) {
    const QMarginsF margins(DefaultMargin, DefaultMargin, DefaultMargin, DefaultMargin);
    for (const PageCheck::Page &p : pages) {
        QVERIFY2(PageCheck::offPaper(p).isEmpty(), qPrintable(PageCheck::offPaper(p).join('|')));
        QVERIFY2(PageCheck::inMargins(p, margins, {}).isEmpty(), qPrintable(PageCheck::inMargins(p, margins, {}).join('|')));
    }
}

// The rows' fills of a page by colour.
int fills(const ReportPage &page, const QColor &colour) {
    int n = 0;
    for (const PlacedItem &i : page.items)
        if (i.kind == ItemKind::Fill && i.backColor == colour && i.box.height() < 400) ++n;
    return n;
}

const QColor LightYellow(255, 255, 153);

// Printed texts wider than the box the report placed them in (15 twips of
// slack), each as "text: why".
QStringList widerThanTheirBoxes(const ReportPage &placed, const PageCheck::Page &p) {
    QStringList out;
    for (const PageCheck::Text &t : p.texts) {
        const auto box = std::find_if(placed.items.begin(), placed.items.end(), [&](const PlacedItem &i) {
            return i.kind == ItemKind::Text && i.box.normalized().contains(t.box.center());
        });
        if (box == placed.items.end()) continue;
        const QRectF b = box->box.normalized();
        if (t.box.left() < b.left() - 15 || t.box.right() > b.right() + 15)
            out << t.text + QStringLiteral(": wider than its box (%1 of %2)").arg(t.box.width()).arg(b.width());
    }
    return out;
}

// Four alternatives with names of 60 characters, each starting with its own word.
Win::Rows longNames() {
    Win::Rows rows = Win::fourAlts();
    for (auto &row : rows)
        row.name = (row.name + QStringLiteral(" riverside logistics park and regional distribution centre")).left(60);
    return rows;
}

// What is wrong with how a page shows a long name in a column ending at
// right (twips from the paper's edge): not there, neither whole nor a
// beginning of it ending in "…", or past the column's edge.
QString shownInColumn(const PageCheck::Page &p, const QString &name, double right) {
    const PageCheck::Text t = p.find(name.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' '));
    if (t.text.isEmpty()) return name + QStringLiteral(": not printed");
    const bool whole = t.text == name;
    const bool elided = t.text.endsWith(QChar(0x2026)) && name.startsWith(t.text.chopped(1)) && t.text.size() > 1;
    if (!whole && !elided) return t.text + QStringLiteral(": neither whole nor ending in \u2026");
    if (t.box.right() > right + 15) return t.text + QStringLiteral(": ends at %1, past its column's edge at %2").arg(t.box.right()).arg(right);
    return QString();
}

ReportPages twoReports() {
    ReportPages pages;
    for (const char *name : {"First", "Second"}) {
        Report r;
        r.title = QString::fromLatin1(name);
        r.detail.addLabel(QString(), QString::fromLatin1(name), QRectF(0, 0, 3000, 255));
        bool done = false;
        r.onFetch = [&done](bool &eof) {
            eof = done;
            done = true;
        };
        r.run(pages);
    }
    return pages;
}

} // namespace

class tst_AllocationReports : public QObject {
    Q_OBJECT
private slots:
    void mainReportShowsTheSolution() {
        Win f;
        f.quiet();
        f.w->mnuFileSolve_Click();
        QCOMPARE(f.funded(), (QStringList{"A1", "A2"}));
        const ReportPages pages = f.mainReport();
        QCOMPARE(pages.count(), 1);
        QCOMPARE(pages.contents.value(0).title, QStringLiteral("Main"));
        const QList<PageCheck::Page> read = printed(pages);
        checkPages(read);
        const PageCheck::Page &p = read[0];
        for (const char *t : {"Quorvane Allotrix", "Budget Limit", "Base Case Maximum", "Percent",
                              "Alternative Name", "Must Not", "North", "West", "YES", "NO", "Page"})
            QVERIFY2(p.has(QString::fromLatin1(t)), t);
        QVERIFY(p.has(QStringLiteral(".75")));   // the benefit caption with no leading zero
        QVERIFY(p.has(Conv::Format(QDate::currentDate(), QStringLiteral("mmmm dd, yyyy"))));
        // The total counts every alternative, funded or not: 50 + 40 + 30 + 20.
        QCOMPARE(p.find(QStringLiteral("140")).text, QStringLiteral("140"));
        // Funded rows light yellow, the others white.
        QCOMPARE(fills(pages.pages[0], LightYellow), 2);
        QCOMPARE(fills(pages.pages[0], QColor(Qt::white)), 2);
        // The page header in the window's report colour.
        const auto header = std::find_if(pages.pages[0].items.begin(), pages.pages[0].items.end(),
                                         [](const PlacedItem &i) { return i.kind == ItemKind::Fill; });
        QCOMPARE(header->backColor, QColor(224, 224, 224));
    }

    void numberColumn_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("firstNumber");
        QTest::newRow("AIDs") << 1 << "AID" << "A1";
        QTest::newRow("indexes") << 2 << "Index" << "1";
        QTest::newRow("neither") << 0 << "" << "";
    }
    void numberColumn() {
        QFETCH(int, mode);
        QFETCH(QString, heading);
        QFETCH(QString, firstNumber);
        Win f;
        f.quiet();
        f.w->mnuViewLabelMode(qint16(mode));
        f.w->mnuFileSolve_Click();
        ARbxMain r;
        const PageCheck::Page p = printed(f.mainReport(&r))[0];
        const PageCheck::Text name = p.find(QStringLiteral("North"));
        if (heading.isEmpty()) {
            QVERIFY(!p.has(QStringLiteral("Number")) && !p.has(QStringLiteral("AID")) && !p.has(QStringLiteral("Index")));
            // The names start at the left edge, as wide as both columns were.
            QVERIFY(qAbs(name.box.left() - DefaultMargin) < 5);
            QCOMPARE(r.txtAltName->box.width(), 4220.0);
        } else {
            QVERIFY(p.has(heading));
            // The number on North's line, left of it.
            const auto number = std::find_if(p.texts.begin(), p.texts.end(), [&](const PageCheck::Text &t) {
                return t.text == firstNumber && qAbs(t.box.center().y() - name.box.center().y()) < 5;
            });
            QVERIFY(number != p.texts.end());
            QVERIFY(number->box.right() <= name.box.left());
        }
    }

    // The header ends at the top of the first row it does not show.
    void headerHeights_data() {
        QTest::addColumn<bool>("baseCase");
        QTest::addColumn<bool>("ignore");
        QTest::addColumn<bool>("defineMust");
        QTest::addColumn<double>("height");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("notShown");
        QTest::newRow("base case shown") << true << false << false << 2730.0 << QStringList{"Defined:", "Ignore:", "Base Case Includes:"}
                                         << QStringList{};
        QTest::newRow("some family ignored") << false << true << false << 2430.0 << QStringList{"Defined:", "Ignore:"}
                                             << QStringList{"Base Case Includes:"};
        QTest::newRow("some family defined") << false << false << true << 2160.0 << QStringList{"Defined:"}
                                             << QStringList{"Ignore:", "Base Case Includes:"};
        QTest::newRow("nothing") << false << false << false << 1440.0 << QStringList{"Budget Limit"}
                                 << QStringList{"Musts", "Defined:", "Ignore:", "Base Case Includes:"};
    }
    void headerHeights() {
        QFETCH(bool, baseCase);
        QFETCH(bool, ignore);
        QFETCH(bool, defineMust);
        QFETCH(double, height);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, notShown);
        Win f;
        f.quiet();
        if (defineMust) f.must(3);
        f.w->mnuFileSolve_Click();
        f.w->ckBaseCaseShow->setChecked(baseCase);
        f.w->ckIgnoreGroups->setChecked(ignore);
        ARbxMain r;
        const ReportPages pages = f.mainReport(&r);
        QCOMPARE(r.pageHeader.printedHeight(), height);
        QCOMPARE(r.hasField(QStringLiteral("ckBciMusts")), baseCase);
        const PageCheck::Page p = printed(pages)[0];
        for (const QString &t : shown) QVERIFY2(p.has(t), qPrintable(t));
        for (const QString &t : notShown) QVERIFY2(!p.has(t), qPrintable(t));
        // Nothing of the header reaches into the column headings below it.
        QVERIFY(p.find(QStringLiteral("Alternative Name")).box.top() >= DefaultMargin + height);
    }

    // The families' headings keep inside their columns in the printer's
    // font: a word too wide for its column takes a smaller size.
    void familyHeadingsKeepInTheirColumns() {
        Win f;
        f.quiet();
        f.must(3);
        f.w->mnuFileSolve_Click();
        const PageCheck::Page p = printed(f.mainReport())[0];
        for (const char *t : {"Musts", "Must Nots", "Custom", "Constraints", "Dependencies", "Groups", "Funding", "Pools", "Risks"}) {
            const PageCheck::Text heading = p.find(QString::fromLatin1(t));
            QVERIFY2(!heading.box.isEmpty(), t);
            QVERIFY2(heading.box.width() <= 1065, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(t)).arg(heading.box.width())));
        }
    }

    void definedFamiliesComeFromTheEngine() {
        // A must-not is defined only by the text "0"; a must by a flag above 0.
        Win f;
        f.quiet();
        f.w->mnuFileSolve_Click();
        f.e().AltMaxs[2] = QStringLiteral("0");
        f.e().AltMaxs[3] = QStringLiteral("00");
        f.e().AltMins[1] = QStringLiteral("yes");   // not a number: 0
        ARbxMain r;
        f.mainReport(&r);
        QVERIFY(!r.field(QStringLiteral("ckDefinedMusts")).toBool());
        QVERIFY(r.field(QStringLiteral("ckDefinedMustNots")).toBool());
        QVERIFY(!r.field(QStringLiteral("ckDefinedRisks")).toBool());
    }

    void setupWithoutLinksRaises() {
        Win f;
        ARbxMain r;
        r.mParentBXfrm = f.w;   // no engine
        QVERIFY_THROWS_EXCEPTION(QvError, r.Setup());
    }

    void unsolvedInfeasibleModelPrintsInfeasible() {
        // Never solved: the report solves first, with no box, and prints what the window shows.
        Win f;
        f.quiet();
        f.must(1);
        f.must(2);
        f.must(4);
        QvTest::Prompts p;
        ARbxMain r;
        const ReportPages pages = f.mainReport(&r);
        QV_VERIFY_PROMPTS(p);
        const PageCheck::Page page = printed(pages)[0];
        QVERIFY(page.has(QStringLiteral("Infeasible")));
        QCOMPARE(page.count(QStringLiteral("YES")), 0);
        QCOMPARE(fills(pages.pages[0], LightYellow), 0);
        QVERIFY(f.e().mExplicitSolve);
        // The must boxes of the rows are ticked as the grid shows them.
        int ticked = 0;
        for (const PlacedItem &i : pages.pages[0].items)
            if (i.kind == ItemKind::CheckBox && i.field == QLatin1String("ckMusts") && i.checked) ++ticked;
        QCOMPARE(ticked, 3);
    }

    void zeroCostsTotalIsEmpty() {
        Win f({}, {{"A1", "North", "0.5", "0"}, {"A2", "East", "0.5", "0"}});
        f.quiet();
        f.w->mnuFileSolve_Click();
        ARbxMain r;
        f.mainReport(&r);
        QCOMPARE(r.field(QStringLiteral("txtTotAltCost")).toString(), QString());
    }

    void manyAlternativesRunOnOverPages() {
        Win::Rows rows;
        for (int i = 1; i <= 120; ++i)
            rows.append({QStringLiteral("A%1").arg(i), QStringLiteral("Site %1").arg(i), QStringLiteral("0.01"), QStringLiteral("10")});
        Win f({}, rows, 300);
        f.quiet();
        f.w->mnuFileSolve_Click();
        const ReportPages pages = f.mainReport();
        QVERIFY(pages.count() >= 3);
        const QList<PageCheck::Page> read = printed(pages);
        checkPages(read);
        QString all;
        for (const PageCheck::Page &p : read) {
            QCOMPARE(p.count(QStringLiteral("Alternative Name")), 1);   // headings on every page
            all += p.all() + QLatin1Char(' ');
        }
        QVERIFY(all.contains(QLatin1String("Site 120 ")));
        QVERIFY(read.last().has(QStringLiteral("1,200")));
    }


    // Long names on paper end in "…" inside their column: in the recorded
    // page, in the PDF's text, and nothing cut under the next column. The
    // placed items the exports rebuild from keep the whole names.
    // A name wider than its column but not than the page's spare width
    // beside the table prints whole, inside the page.
    void mainReportNamesTakeThePageSpareWidth() {
        Win::Rows rows = Win::fourAlts();
        for (auto &row : rows) row.name = (row.name + QStringLiteral(" riverside logistics park and regional distribution")).left(46);
        Win f({}, rows);
        f.quiet();
        f.w->mnuFileSolve_Click();
        ARbxMain r;
        const ReportPages pages = f.mainReport(&r);
        const QList<PageCheck::Page> read = printed(pages);
        QCOMPARE(read.size(), 1);
        checkPages(read);
        const PageCheck::Page &p = read[0];
        const QFontMetricsF fm(Printing::PageDocument::pageFont(r.txtAltName->font));
        for (const auto &row : rows) {
            QVERIFY2(fm.horizontalAdvance(row.name) > 3500, qPrintable(row.name + QStringLiteral(" %1").arg(fm.horizontalAdvance(row.name))));   // wider than the column was
            QVERIFY2(p.has(row.name), qPrintable(row.name));
        }
        QVERIFY2(widerThanTheirBoxes(pages.pages[0], p).isEmpty(), qPrintable(widerThanTheirBoxes(pages.pages[0], p).join(QLatin1Char('|'))));
        QVERIFY(r.txtAltName->box.width() > 3500);
    }

    void longNamesEndInAnEllipsisInTheirColumn() {
        const Win::Rows rows = longNames();
        Win f({}, rows);
        f.quiet();
        f.w->mnuFileSolve_Click();
        ARbxMain r;
        const ReportPages pages = f.mainReport(&r);
        const QList<PageCheck::Page> read = printed(pages);
        QCOMPARE(read.size(), 1);
        checkPages(read);
        const PageCheck::Page &p = read[0];
        QVERIFY2(PageCheck::cutInCells(p).isEmpty(), qPrintable(PageCheck::cutInCells(p).join(QLatin1Char('|'))));
        QVERIFY2(widerThanTheirBoxes(pages.pages[0], p).isEmpty(), qPrintable(widerThanTheirBoxes(pages.pages[0], p).join(QLatin1Char('|'))));
        const double right = DefaultMargin + r.txtAltName->box.right();
        int cut = 0;
        for (const auto &row : rows) {
            const QString fault = shownInColumn(p, row.name, right);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            if (!p.has(row.name)) ++cut;
        }
        QCOMPARE(cut, rows.size());   // 60 characters do not fit 3,500 twips of Arial 10
        QStringList placed;
        for (const PlacedItem &i : pages.pages[0].items)
            if (i.field == QLatin1String("AltName")) placed << i.text;
        QStringList names;
        for (const auto &row : rows) names << row.name;
        QCOMPARE(placed, names);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("main.pdf"));
        QVERIFY(pageDocument(pages).writePdf(pdf));
        QString why;
        const QString text = PageCheck::pdfText(pdf, &why);
        QVERIFY2(!text.isEmpty(), qPrintable(why));
        for (const auto &row : rows) {
            const PageCheck::Text shown = p.find(row.name.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' '));
            QVERIFY2(text.contains(shown.text), qPrintable(shown.text));
            QVERIFY2(!text.contains(row.name), qPrintable(row.name));
        }
    }

    // A grid-table report's names column takes the page's spare width
    // before it cuts a name: the risks report with the names column at its
    // narrowest prints a name whole that fits the page beside the other
    // columns, and ends one longer than the page allows in an ellipsis
    // inside the page (its headings over the window's narrow columns
    // neither cut nor over the rows).
    void gridReportNamesEndInAnEllipsis_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("whole");
        QTest::newRow("wider than the column, fits the page") << 40 << true;
        QTest::newRow("longer than the page allows") << 160 << false;
    }
    void gridReportNamesEndInAnEllipsis() {
        QFETCH(int, length);
        QFETCH(bool, whole);
        Win::Rows rows = Win::fourAlts();
        for (auto &row : rows) {
            QString name = row.name;
            while (name.size() < length) name += QStringLiteral(" riverside logistics park and regional distribution centre");
            row.name = name.left(length).trimmed();
        }
        Win f({}, rows);
        auto *d = qobject_cast<frmRisks *>(Allocation::QvcOpenBxRisksReturnForm(f.model));
        QVERIFY(d);
        FlexGrid &g = *d->flxRisks;
        g.setColWidth(2, 1000);
        ARbxRisks r;
        r.mParentBX = &f.e();
        r.grid(g);
        d->close();
        const ReportPages pages = r.run();
        const QList<PageCheck::Page> read = printed(pages);
        QVERIFY(!read.isEmpty());
        checkPages(read);
        const PageCheck::Page &p = read[0];
        QVERIFY2(PageCheck::cutInCells(p).isEmpty(), qPrintable(PageCheck::cutInCells(p).join(QLatin1Char('|'))));
        QVERIFY2(widerThanTheirBoxes(pages.pages[0], p).isEmpty(), qPrintable(widerThanTheirBoxes(pages.pages[0], p).join(QLatin1Char('|'))));
        double right = 0, left = 0;
        for (const PlacedItem &i : pages.pages[0].items)
            if (i.field == QLatin1String("Field3")) {
                right = std::max(right, i.box.right());
                left = i.box.left();
            }
        QVERIFY(right > DefaultMargin);
        // Every column, the widened one's neighbours included, stays inside the right margin.
        for (const PlacedItem &i : pages.pages[0].items)
            if (i.field.startsWith(QLatin1String("Field")) && i.box.width() > 0)
                QVERIFY2(i.box.right() <= LetterWidth - DefaultMargin + 0.5, qPrintable(i.field));
        QVERIFY2(right - left > 2000, "the names column takes none of the page's spare width");
        for (const auto &row : rows) {
            const QString fault = shownInColumn(p, row.name, right);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            QVERIFY2(p.has(row.name) == whole, qPrintable(row.name));
        }
    }

    // The groups report lays two names columns; with the AIDs hidden the
    // alternatives' column takes the page's spare width beside the group's
    // short names, up to the right margin, and a longer name still ends in
    // an ellipsis inside it.
    void groupsReportNamesTakeThePageSpareWidth() {
        Win f;
        QvTest::OpenEditor<frmGroup> d(*f.w);
        FlexGrid &g = *d->flxGroups;
        const QString longName = QStringLiteral("Northern riverside logistics park and regional distribution centre");
        const QStringList rows[] = {{"G1", "Coast", "1", "A1", "1", longName}, {"G1", "Coast", "1", "A2", "2", "East"}};
        g.setRows(4);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 6; ++c) g.setTextMatrix(r + 1, c, rows[r][c]);
        g.setColHidden(3, true);
        ARbxGroups r;
        r.grid(g);
        const ReportPages pages = r.run();
        QCOMPARE(pages.count(), 1);
        const QList<PageCheck::Page> read = printed(pages);
        const PageCheck::Page &p = read[0];
        QVERIFY2(widerThanTheirBoxes(pages.pages[0], p).isEmpty(), qPrintable(widerThanTheirBoxes(pages.pages[0], p).join(QLatin1Char('|'))));
        double right = 0;
        for (const PlacedItem &i : pages.pages[0].items)
            if (i.field == QLatin1String("Field6")) right = std::max(right, i.box.right());
        QCOMPARE(right, LetterWidth - DefaultMargin);
        const QString fault = shownInColumn(p, longName, right);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY(!p.has(longName));
        QVERIFY(p.has(QStringLiteral("Coast")));
    }

    // ---- the viewer ----

    void viewerToolsAndRulerInStep() {
        frmBXreportViewer v;
        v.setPages(twoReports());
        QCOMPARE(v.windowTitle(), QStringLiteral("Quorvane Allotrix"));
        QCOMPARE(v.toolAt(1)->data().toInt(), int(frmBXreportViewer::ToolExport));
        QCOMPARE(v.toolAt(3)->data().toInt(), int(frmBXreportViewer::ToolRuler));
        QVERIFY(v.tool(frmBXreportViewer::ToolFirst) && v.tool(frmBXreportViewer::ToolLast));
        QVERIFY(v.tocVisible());
        QCOMPARE(v.contentsPane()->topLevelItemCount(), 2);
        QCOMPARE(v.contentsPane()->topLevelItem(1)->text(0), QStringLiteral("Second"));
        QAction *ruler = v.tool(frmBXreportViewer::ToolRuler);
        auto inStep = [&](bool on) {
            v.mnuView_Click();
            return v.rulerVisible() == on && ruler->isChecked() == on && v.miVRuler->isChecked() == on;
        };
        QVERIFY(inStep(false));
        ruler->trigger();   // as a click on the tool
        QVERIFY(inStep(true));
        v.miVRuler_Click();
        QVERIFY(inStep(false));
        v.miVRuler_Click();
        QVERIFY(inStep(true));
        ruler->trigger();
        QVERIFY(inStep(false));
        // Last and First; a click on a contents entry shows its first page.
        v.tool(frmBXreportViewer::ToolLast)->trigger();
        QCOMPARE(v.preview()->currentPage(), 2);
        v.tool(frmBXreportViewer::ToolFirst)->trigger();
        QCOMPARE(v.preview()->currentPage(), 1);
        emit v.contentsPane()->itemClicked(v.contentsPane()->topLevelItem(1), 0);
        QCOMPARE(v.preview()->currentPage(), 2);
        v.miVTOC_Click();
        v.mnuView_Click();
        QVERIFY(!v.tocVisible() && !v.miVTOC->isChecked());
    }

    void viewerWithoutPagesDoesNothing() {
        frmBXreportViewer v;
        int dialogs = 0;
        Printing::setPrintDialog([&dialogs](QPrinter &, int, QWidget *) { ++dialogs; return false; });
        QApplication::clipboard()->setText(QStringLiteral("kept"));
        QvTest::Prompts p;   // no prompt may come
        v.miFPrint_Click();
        v.miECopyPage_Click();
        v.subExportPages();
        v.tool(frmBXreportViewer::ToolLast)->trigger();
        v.tool(frmBXreportViewer::ToolExport)->trigger();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(dialogs, 0);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));

        // With pages: the printer dialog is asked for them, the page is copied, export is offered.
        v.setPages(twoReports());
        v.miFPrint_Click();
        QCOMPARE(dialogs, 1);
        v.miECopyPage_Click();
        QVERIFY(!QApplication::clipboard()->image().isNull());
        // The export dialog gets the viewer's own pages, not a copy.
        const ReportEngine::ReportPages *handed = nullptr;
        p->expectDialog(QStringLiteral("frmBxReportExport"), false, [&handed](QDialog &d) {
            if (auto *x = qobject_cast<frmBxReportExport *>(&d)) handed = x->Pages;
        });
        v.subExportPages();
        QVERIFY(handed && handed->count() == twoReports().count());
        QV_VERIFY_PROMPTS(p);
        Printing::setPrintDialog({});
    }

    void viewerKeepsItsMargin() {
        frmBXreportViewer v;
        v.setPages(twoReports());
        v.setRulerVisible(true);
        v.show();
        QVERIFY(!v.grab().isNull());   // the ruler paints over the pages' canvas
        for (const QSize size : {QSize(900, 700), QSize(300, 200), QSize(1200, 500)}) {
            v.resize(size);
            QApplication::processEvents();
            const QRect inner = v.arv()->parentWidget()->rect();
            const QRect arv = v.arv()->geometry();
            const int mx = Twips::toPixelsX(60), my = Twips::toPixelsY(60);
            QCOMPARE(arv.left(), mx);
            QCOMPARE(arv.top(), my);
            QCOMPARE(inner.width() - arv.right() - 1, mx);
            QCOMPARE(inner.height() - arv.bottom() - 1, my);
        }
    }

    // A long name elided in its column shows its whole text as the tooltip
    // over its box, at any zoom; a name that fits and the blank paper show none.
    void viewerTipShowsAnElidedNameWhole_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("zoom");
        QTest::newRow("whole page") << int(Printing::PagePreview::WholePage) << 0;
        QTest::newRow("page width") << int(Printing::PagePreview::PageWidth) << 0;
        QTest::newRow("200 percent") << int(Printing::PagePreview::Percentage) << 200;
    }
    void viewerTipShowsAnElidedNameWhole() {
        QFETCH(int, mode);
        QFETCH(int, zoom);
        Win::Rows rows = longNames();
        rows[1].name = QStringLiteral("Short");
        Win f({}, rows);
        f.quiet();
        f.w->mnuFileSolve_Click();
        frmBXreportViewer v;
        v.setPages(f.mainReport());
        v.resize(900, 700);
        v.show();
        QApplication::processEvents();
        Printing::PagePreview &pv = *v.preview();
        if (zoom > 0) pv.setZoom(zoom);
        else pv.setZoomMode(Printing::PagePreview::ZoomMode(mode));
        QApplication::processEvents();
        QWidget *port = pv.viewport();

        // The viewport point showing a twips point of page 1, scrolled into
        // view: worked out from the zoom and the 12 pixels the preview leaves
        // round its pages, apart from the preview's own mapping.
        auto pointAt = [&](const QPointF &twips) {
            const double perTwip = pv.zoom() / 100.0 / Twips::perPixelX();
            const QPoint onCanvas = QPoint(12, 12) + (twips * perTwip).toPoint();
            pv.ensureVisible(onCanvas.x(), onCanvas.y());
            QApplication::processEvents();
            const QPoint at = pv.widget()->mapTo(port, onCanvas);
            return port->rect().contains(at) ? at : QPoint(-1, -1);
        };
        // The tip the event shows; a hidden tip keeps its text a moment, so
        // no tip is read from the event being left unhandled.
        auto tipOver = [&](const QPoint &at) {
            QHelpEvent help(QEvent::ToolTip, at, port->mapToGlobal(at));
            QApplication::sendEvent(port, &help);
            const QString told = v.tipAt(at);
            if (told.isEmpty()) return help.isAccepted() ? QStringLiteral("(a tip was shown)") : told;
            return QToolTip::isVisible() && QToolTip::text() == told ? told : QStringLiteral("(shown: %1)").arg(QToolTip::text());
        };
        int names = 0;
        for (const PlacedItem &i : v.pages().pages[0].items) {
            if (i.field != QLatin1String("AltName")) continue;
            ++names;
            const QPoint at = pointAt(i.box.center());
            QVERIFY2(at.x() >= 0, qPrintable(i.text));
            const auto back = pv.pagePointAt(at);
            QCOMPARE(back.page, 1);
            QVERIFY2(i.box.contains(back.twips), qPrintable(i.text));
            QCOMPARE(tipOver(at), i.text == QLatin1String("Short") ? QString() : i.text);
        }
        QCOMPARE(names, rows.size());
        // The paper's blank corner and the grey round the page.
        pv.horizontalScrollBar()->setValue(0);
        pv.verticalScrollBar()->setValue(0);
        const QPoint corner = pointAt(QPointF(100, 100));
        QVERIFY(corner.x() >= 0);
        QCOMPARE(tipOver(corner), QString());
        QCOMPARE(pv.pagePointAt(corner - QPoint(30, 30)).page, 0);
        QToolTip::hideText();
    }

    // ---- the window's commands ----

    void doReportIndexes() {
        Win f;
        f.quiet();
        f.w->mnuFileSolve_Click();
        QvTest::Prompts p;
        f.w->DoReport(7);
        f.w->DoReport(-1);
        QV_VERIFY_PROMPTS(p);
        p->expectMessage(Prompt::vbOK, QStringLiteral("No constraints"));
        f.w->DoReport(1);
        QV_VERIFY_PROMPTS(p);
        int shown = 0;
        p->expectDialog(QStringLiteral("ReportPreview"), true, [&shown](QDialog &d) {
            shown = 1;
            QCOMPARE(d.windowTitle(), QStringLiteral("Quorvane Allotrix Main Report"));
            QCOMPARE(d.width(), Twips::toPixelsX(13000));
        });
        f.w->DoReport(0);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(shown, 1);
    }
};

QV_TEST_MAIN(tst_AllocationReports)

} // namespace tests_allocationreports
#include "tst_allocationreports.moc"
