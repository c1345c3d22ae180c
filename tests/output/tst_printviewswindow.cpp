// Views on paper, on real main windows (offscreen): the data grid in blocks
// of covering-objective columns beside the repeated left part (one block,
// three, a later column too wide for any block, the refusal, the plex of a
// parent, user-defined columns, the current column alone, the rows
// printed); the pairwise pane printed through the job. The pairwise panes'
// steps over a model alone are in tst_printviews.cpp.
#include "PageCheck.h"
#include "model/EngineScratch.h"
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"

#include "assessment/GraphicalScale.h"
#include "assessment/PairwiseView.h"
#include "common/ProcessState.h"
#include "output/print/frmPrint.h"
#include "platform/printing/PageDocument.h"
#include "model/ModelStore.h"
#include "assessment/AssessmentCommands.h"
#include "datagrid/DataGridCommands.h"

#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <cmath>

namespace tests_printviewswindow {

namespace {

using Printing::PageDocument;

// A print window laid out by hand: started, margins set, content, ended.
struct Paper {
    frmPrint w;
    explicit Paper(frmMain &m) {
        w.mParentFrmMain = &m;
        gProcess().gfrmMain = &m;
        gProcess().gPrintAborted = false;
        w.vp().startDoc();
        w.subSetPageMargins();
    }
    PageDocument &d() { return w.vp(); }
    QList<PageCheck::Page> pages() {
        d().endDoc();
        return PageCheck::readAll(d());
    }
    double W() { return d().printableRect().width(); }
};

// Pictures of the first page for a look (when QV_PRINTVIEWS_SHOTS names a folder).
void shot(const PageDocument &d, const QString &name) {
    const QString folder = qEnvironmentVariable("QV_PRINTVIEWS_SHOTS");
    if (!folder.isEmpty() && d.pageCount() > 0) d.image(1, 96).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

int countExact(const QList<PageCheck::Page> &pages, const QString &text) {
    int n = 0;
    for (const auto &p : pages)
        for (const auto &t : p.texts)
            if (t.text.trimmed() == text) ++n;
    return n;
}

// Goal over covering objectives "Obj 1" .. "Obj n" (N2 ..), alternatives
// "Alt 1" .. "Alt a", the data grid filled.
struct Data : TreeFixture {
    FlexGrid &g;
    Data() : g(*m.flxData) {
        gProcess().gShowFullPath = false;
        m.model().mShowNoneAidOrIndex = 0;
        m.model().mFacilitator = true;
    }
    void build(int objectives, int alternatives) {
        node(QString(), "N1", "Goal", 1, true);
        for (int k = 1; k <= objectives; ++k)
            node("N1", QStringLiteral("N%1").arg(k + 1), QStringLiteral("Obj %1").arg(k), 1.0 / objectives, true);
        for (int a = 1; a <= alternatives; ++a) alt(QStringLiteral("A%1").arg(a), QStringLiteral("Alt %1").arg(a));
        m.dataGridCommands().subSetDataGridWithData();
    }
    int col(int k) { return m.model().mposUDCol + k; }
    std::vector<int> widths() {
        std::vector<int> w;
        for (int c = 0; c < g.Cols(); ++c) w.push_back(g.ColWidth(c));
        return w;
    }
    QList<PageCheck::Page> print(Paper &p) {
        gProcess().gGridToPrint = &g;
        p.w.mGridName = QStringLiteral("flxData");
        p.w.Print_DataOrFormulasGrid();
        return p.pages();
    }
};

// The reports dialog's "Columns" choice for the scope of a test.
struct ColumnsChoice {
    explicit ColumnsChoice(int choice) {
        frmPrint::setReportFormatSource([choice](const ModelContext *) {
            frmPrint::ReportFormat f;
            f.printTable = choice;
            return std::optional<frmPrint::ReportFormat>(f);
        });
    }
    ~ColumnsChoice() { frmPrint::setReportFormatSource({}); }
};

// A shown main window on the pairwise pane of the goal over three elements.
struct Pair : TreeFixture {
    Pair(const char *mode) {
        m.resize(1000, 700);
        m.show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(&m)); }();
        m.model().mPromptToShowSensitivity = false;
        node(QString(), "N1", "Goal", 1, false)->jMode = QString::fromLatin1(mode);
        for (const char *c : {"N2", "N3", "N4"}) node("N1", c, QStringLiteral("E ") + QString::fromLatin1(c));
        select(QStringLiteral("N1"));
        m.assessment()->showMode(QString::fromLatin1(mode));
        m.assessment()->subAssessmentPairwise();
    }
    PairwiseView &v() { return *m.pairwiseView(); }
};

// A long name: the words "Airport business center" and then count more words.
QString longName(int words) {
    QStringList w{QStringLiteral("Airport"), QStringLiteral("business"), QStringLiteral("center")};
    for (int i = 0; i < words; ++i) w << QStringLiteral("wing%1").arg(i);
    return w.join(QLatin1Char(' '));
}

// What a reader finds of names on printed pages: each name whole on the
// pages (its lines wrapped in its cell follow one another), nothing elided,
// and the PDF of the pages names the words of each in order, without an
// ellipsis. The missing, as "why: name".
QStringList namesMissing(const PageDocument &d, const QList<PageCheck::Page> &pages, const QStringList &names) {
    QStringList out;
    QString all;
    for (const auto &page : pages) all += page.all() + QLatin1Char(' ');
    all = all.simplified();
    for (const QString &n : names)
        if (!all.contains(n)) out << QStringLiteral("not whole on the page: ") + n;
    if (all.contains(QChar(0x2026))) out << QStringLiteral("elided: ") + all;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("names.pdf"));
    if (!d.writePdf(path)) return out << QStringLiteral("no PDF written");
    QString why;
    const QString text = PageCheck::pdfText(path, &why);
    if (text.isEmpty()) return out << why;
    if (text.contains(QChar(0x2026))) out << QStringLiteral("elided in the PDF");
    for (const QString &n : names) {
        qsizetype at = 0;
        for (const QString &word : n.split(QLatin1Char(' '))) {
            const qsizetype next = text.indexOf(word, at);
            if (next < 0) {
                out << QStringLiteral("not in the PDF: ") + word + QStringLiteral(" of ") + n;
                break;
            }
            at = next + word.size();
        }
    }
    return out;
}

} // namespace

class tst_PrintViewsWindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        gProcess().gGridToPrint = nullptr;
        gProcess().gPrintAborted = false;
        gProcess().gPrintNIDs = QStringList{QString()};
    }

    // A data grid filled but never laid out by its view (its columns at the
    // grid's own widths, its heading rows as filled), printed in blocks: the
    // left part's headings ("Map Key", the mode above the alternatives,
    // "Alternative") whole on paper like the objectives', and the grid's
    // sizes back afterwards.
    void headingsPrintWhole() {
        Data t;
        t.build(12, 4);
        const std::vector<int> widths = t.widths();
        const int headingRow = t.g.RowHeight(1);
        Paper p(t.m);
        const QList<PageCheck::Page> pages = t.print(p);
        QVERIFY(!pages.isEmpty());
        for (int i = 0; i < pages.size(); ++i)
            QVERIFY2(PageCheck::cutInCells(pages[i]).isEmpty(),
                     qPrintable(QStringLiteral("page %1: ").arg(i + 1) + PageCheck::cutInCells(pages[i]).join(QStringLiteral(" | "))));
        QVERIFY(pages[0].has(QStringLiteral("Map Key")));
        QVERIFY(pages[0].has(QStringLiteral("Ideal mode")));
        QVERIFY(pages[0].has(QStringLiteral("Alternative")));
        QCOMPARE(t.widths(), widths);
        QCOMPARE(t.g.RowHeight(1), headingRow);
        shot(p.d(), QStringLiteral("headings"));
    }

    // All columns: a grid that fits prints once; a wider one in blocks, each
    // beside the names, every objective exactly once, a column too wide for
    // any block on its own; the grid keeps its widths.
    void dataGridBlocks_data() {
        QTest::addColumn<int>("objectives");
        QTest::addColumn<double>("share");   // of the room beside the left part, every objective column
        QTest::addColumn<int>("wide");       // an objective made wider than the page; 0 none
        QTest::addColumn<int>("blocks");
        QTest::newRow("one block") << 4 << 0.2 << 0 << 1;
        QTest::newRow("three blocks") << 6 << 0.4 << 0 << 3;
        QTest::newRow("a later column too wide") << 3 << 0.2 << 2 << 3;
    }
    void dataGridBlocks() {
        QFETCH(int, objectives);
        QFETCH(double, share);
        QFETCH(int, wide);
        QFETCH(int, blocks);
        QvTest::Prompts prompts;
        Data f;
        f.build(objectives, 3);
        Paper p(f.m);
        // The room beside the names and the other columns the view shows
        // (without totals and costs, as their tools are off).
        f.g.setColWidth(f.m.model().mposTotals, 0);
        f.g.setColWidth(f.m.model().mposCosts, 0);
        double left = 0;
        for (int c = 0; c <= f.m.model().mposCosts; ++c)
            if (!f.g.ColHidden(c)) left += f.g.ColWidth(c);
        const int width = int((p.W() - left) * share);
        for (int k = 1; k <= objectives; ++k) f.g.setColWidth(f.col(k), k == wide ? 30000 : width);
        const std::vector<int> before = f.widths();
        const auto pages = f.print(p);
        shot(p.d(), QStringLiteral("datagrid_%1").arg(blocks));
        QVERIFY(!gProcess().gPrintAborted);
        QCOMPARE(countExact(pages, QStringLiteral("Alt 2")), blocks);
        QCOMPARE(countExact(pages, QStringLiteral("Alternative")), blocks);
        for (int k = 1; k <= objectives; ++k)
            QVERIFY2(countExact(pages, QStringLiteral("Obj %1").arg(k)) == 1, qPrintable(QString::number(k)));
        for (const auto &page : pages) QCOMPARE(PageCheck::offPaper(page), QStringList());
        QVERIFY(f.widths() == before);
        // Blocks stand one under the other, two empty lines apart.
        if (blocks > 1 && pages.size() == 1) {
            QList<double> tops;
            for (const auto &t : pages[0].texts)
                if (t.text.trimmed() == QLatin1String("Alternative")) tops << t.box.top();
            QVERIFY(tops[1] > tops[0] + 4 * 20 * 10);
        }
        QV_VERIFY_PROMPTS(prompts);
    }

    // Paper has no tooltip: the data grid prints every alternative's name
    // whole, in a column widened on the page where it has room and wrapped
    // in its cell (the row growing) where it has not; in every block of a
    // wide grid; the grid keeps its widths and heights.
    void dataGridNamesWhole_data() {
        QTest::addColumn<int>("objectives");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("short names") << 3 << QStringList{"Alt 1", "Alt 2", "Alt 3"};
        QTest::newRow("one long name") << 3 << QStringList{"Alt 1", longName(4), "Alt 3"};
        QTest::newRow("longer than the page") << 3 << QStringList{longName(40), "Alt 2", longName(12)};
        QTest::newRow("many columns") << 14 << QStringList{longName(6), "Alt 2", longName(30)};
    }
    void dataGridNamesWhole() {
        QFETCH(int, objectives);
        QFETCH(QStringList, names);
        QvTest::Prompts prompts;
        Data f;
        f.build(objectives, int(names.size()));
        for (int a = 0; a < names.size(); ++a) f.m.model().store().mcAltsGlobal.Item(QStringLiteral("A%1").arg(a + 1)).AltName = names[a];
        f.m.dataGridCommands().subSetDataGridWithData();
        for (int k = 1; k <= objectives; ++k) f.g.setColWidth(f.col(k), 1500);
        const std::vector<int> widths = f.widths();
        std::vector<int> heights;
        for (int r = 0; r < f.g.Rows(); ++r) heights.push_back(f.g.RowHeight(r));
        const bool wrap = f.g.WordWrap();
        Paper p(f.m);
        const auto pages = f.print(p);
        shot(p.d(), QStringLiteral("names_") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
        QVERIFY(!gProcess().gPrintAborted);
        const QStringList missing = namesMissing(p.d(), pages, names);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(" | "))));
        for (const auto &page : pages) QCOMPARE(PageCheck::offPaper(page), QStringList());
        QVERIFY(f.widths() == widths);
        for (int r = 0; r < int(names.size()) + 2; ++r) QCOMPARE(f.g.RowHeight(r), heights[size_t(r)]);
        QCOMPARE(f.g.WordWrap(), wrap);
        QV_VERIFY_PROMPTS(prompts);
    }

    // The other printed grids that hold names hold the same rule: the
    // formula grid's node names beside every chunk, and a grid printed as
    // it shows (a list of names at the width the window gave it); the grid
    // gets its heights and wrapping back.
    void gridNamesWhole_data() {
        QTest::addColumn<QString>("printout");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("formula grid, one long") << "formulas" << QStringList{"Cost", longName(5)};
        QTest::newRow("formula grid, longer than the page") << "formulas" << QStringList{longName(40), "Cost"};
        QTest::newRow("grid as shown, one long") << "asShown" << QStringList{"Cost", longName(5)};
        QTest::newRow("grid as shown, longer than the page") << "asShown" << QStringList{longName(40), "Cost"};
    }
    void gridNamesWhole() {
        QFETCH(QString, printout);
        QFETCH(QStringList, names);
        QvTest::Prompts prompts;
        const bool formulas = printout == QLatin1String("formulas");
        const int rows = int(names.size()) + 1, cols = formulas ? 12 : 3;
        FlexGrid g;
        g.setRows(rows);
        g.setCols(cols);
        g.setFixedRows(1);
        g.setFixedCols(0);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) g.setTextMatrix(r, c, r == 0 ? QStringLiteral("H%1").arg(c) : QStringLiteral("%1.%2").arg(r).arg(c));
        for (int r = 1; r < rows; ++r) g.setTextMatrix(r, 1, names[r - 1]);
        for (int c = 0; c < cols; ++c) g.setColWidth(c, c == 1 ? 1400 : 1200);
        std::vector<int> heights;
        for (int r = 0; r < rows; ++r) heights.push_back(g.RowHeight(r));
        TreeFixture t;
        Paper p(t.m);
        gProcess().gGridToPrint = &g;
        if (formulas) {
            modPrintReprts::subPrintFormulasGrid(p.w);
        } else {
            p.w.mGridName = QStringLiteral("flxPriorities");
            p.w.Print_GridAsIs();
        }
        const auto pages = p.pages();
        QVERIFY(!gProcess().gPrintAborted);
        const QStringList missing = namesMissing(p.d(), pages, names);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(" | "))));
        for (const auto &page : pages) QCOMPARE(PageCheck::offPaper(page), QStringList());
        for (int r = 0; r < rows; ++r) QCOMPARE(g.RowHeight(r), heights[size_t(r)]);
        QVERIFY(!g.WordWrap());
        QV_VERIFY_PROMPTS(prompts);
    }

    // A left part wider than the page leaves no room for any objective: the
    // job is given up with the message.
    void dataGridRefused() {
        QvTest::Prompts prompts;
        Data f;
        f.build(3, 2);
        f.m.model().mShowNoneAidOrIndex = 2;
        f.g.setColWidth(f.m.model().mposIndex, 20000);
        Paper p(f.m);
        prompts->expectMessage(Prompt::vbOK, QStringLiteral("No covering objective column can be placed on the page. "));
        const auto pages = f.print(p);
        QVERIFY(gProcess().gPrintAborted);
        QCOMPARE(countExact(pages, QStringLiteral("Obj 1")), 0);
        QV_VERIFY_PROMPTS(prompts);
    }

    // The plex is the objectives under the current column's parent node: a
    // parent of the same caption elsewhere is another plex.
    void dataGridPlex() {
        QvTest::Prompts prompts;
        Data f;
        f.node(QString(), "N1", "Goal", 1, true);
        f.node("N1", "N2", "Cost", 0.4, true);
        f.node("N1", "N3", "Cost", 0.3, true);
        f.node("N1", "N9", "Benefit", 0.3, true);
        f.node("N2", "N4", "Build", 0.5, true);
        f.node("N2", "N5", "Run", 0.5, true);
        f.node("N3", "N6", "Repair", 1, true);
        f.node("N9", "N7", "Use", 1, true);
        f.alt("A1", "Alt 1");
        f.m.dataGridCommands().subSetDataGridWithData();
        ColumnsChoice plex(1);
        f.g.setCol(f.g.ColIndex(QStringLiteral("N5")));
        Paper p(f.m);
        const auto pages = f.print(p);
        QCOMPARE(countExact(pages, QStringLiteral("Build")), 1);
        QCOMPARE(countExact(pages, QStringLiteral("Run")), 1);
        QCOMPARE(countExact(pages, QStringLiteral("Repair")), 0);
        QCOMPARE(countExact(pages, QStringLiteral("Use")), 0);
        QCOMPARE(gProcess().gPrintNIDs, (QStringList{"N4", "N5"}));
        QV_VERIFY_PROMPTS(prompts);
    }

    // The current column alone: from the names column the first objective is
    // printed and shown at the left afterwards; the heading row gets its height back.
    void dataGridCurrentColumn() {
        QvTest::Prompts prompts;
        Data f;
        f.build(3, 20);
        ColumnsChoice current(0);
        f.select("N3");
        f.g.setCol(f.m.model().mposAlts);
        const int heading = f.g.RowHeight(1);
        Paper p(f.m);
        const auto pages = f.print(p);
        QCOMPARE(countExact(pages, QStringLiteral("Obj 1")), 1);
        QCOMPARE(countExact(pages, QStringLiteral("Obj 2")), 0);
        QCOMPARE(countExact(pages, QStringLiteral("Alt 20")), 1);
        QCOMPARE(f.g.LeftCol(), f.col(1));
        QCOMPARE(f.g.RowHeight(1), heading);
        QCOMPARE(gProcess().gPrintNIDs.value(0), QStringLiteral("N3"));
        QVERIFY(!p.w.gSelectColumnsToPrint);
        QVERIFY(f.g.Rows() >= 102);
        QV_VERIFY_PROMPTS(prompts);
    }

    // A user-defined column stands before the objectives and prints with them.
    void dataGridUserColumn() {
        QvTest::Prompts prompts;
        Data f;
        clsUDColDefs ud;
        ud.UID = QStringLiteral("U1");
        ud.UDColName = QStringLiteral("Site code");
        ud.UDColPosition = f.m.model().mposCosts + 1;
        f.m.model().store().mcUDColsDefs.Add(ud, ud.UID);
        f.m.model().mposUDCol = f.m.model().mposCosts + 1;
        f.build(2, 2);
        // The column as the grid shows it.
        f.g.setTextMatrix(1, ud.UDColPosition, ud.UDColName);
        f.g.setColHidden(ud.UDColPosition, false);
        f.g.setColWidth(ud.UDColPosition, 1400);
        Paper p(f.m);
        const auto pages = f.print(p);
        QCOMPARE(countExact(pages, QStringLiteral("Site code")), 1);
        QCOMPARE(countExact(pages, QStringLiteral("Obj 1")), 1);
        QCOMPARE(countExact(pages, QStringLiteral("Obj 2")), 1);
        QV_VERIFY_PROMPTS(prompts);
    }

    // The formula grid in chunks, each beside its first three columns; a
    // column wider than the room in a chunk of its own; the shown grid keeps
    // its rows, columns and widths.
    void formulaGridChunks_data() {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("wide");   // a column wider than the page; 0 none
        QTest::addColumn<int>("chunks");
        QTest::newRow("narrow") << 6 << 0 << 1;
        QTest::newRow("three chunks") << 14 << 0 << 3;
        QTest::newRow("a column too wide") << 8 << 5 << 3;
    }
    void formulaGridChunks() {
        QFETCH(int, cols);
        QFETCH(int, wide);
        QFETCH(int, chunks);
        QvTest::Prompts prompts;
        FlexGrid g;
        g.setRows(5);
        g.setCols(cols);
        g.setFixedRows(1);
        g.setFixedCols(0);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < cols; ++c) g.setTextMatrix(r, c, r == 0 ? QStringLiteral("H%1").arg(c) : QStringLiteral("%1.%2").arg(r).arg(c));
        for (int c = 0; c < cols; ++c) g.setColWidth(c, c < 3 ? 1000 : c == wide ? 20000 : 1500);
        TreeFixture t;
        Paper p(t.m);
        gProcess().gGridToPrint = &g;
        modPrintReprts::subPrintFormulasGrid(p.w);
        const auto pages = p.pages();
        QVERIFY(!gProcess().gPrintAborted);
        QCOMPARE(countExact(pages, QStringLiteral("1.0")), chunks);
        QCOMPARE(countExact(pages, QStringLiteral("H2")), chunks);
        for (int c = 3; c < cols; ++c) QVERIFY2(countExact(pages, QStringLiteral("H%1").arg(c)) == 1, qPrintable(QString::number(c)));
        for (const auto &page : pages) QCOMPARE(PageCheck::offPaper(page), QStringList());
        QCOMPARE(g.Cols(), cols);
        QCOMPARE(g.Rows(), 5);
        for (int c = 0; c < cols; ++c) QCOMPARE(g.ColWidth(c), c < 3 ? 1000 : c == wide ? 20000 : 1500);
        QV_VERIFY_PROMPTS(prompts);
    }

    // Only the first three columns used: asked first; No prints nothing.
    void formulaGridOnlyPairwise() {
        QvTest::Prompts prompts;
        FlexGrid g;
        g.setRows(3);
        g.setCols(13);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) g.setTextMatrix(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
        TreeFixture t;
        Paper p(t.m);
        gProcess().gGridToPrint = &g;
        prompts->expectMessage(Prompt::vbNo, QStringLiteral("Only paired comparison has been made in this model."));
        modPrintReprts::subPrintFormulasGrid(p.w);
        QVERIFY(gProcess().gPrintAborted);
        const auto pages = p.pages();
        QCOMPARE(countExact(pages, QStringLiteral("1.0")), 0);
        QCOMPARE(g.Cols(), 13);
        QV_VERIFY_PROMPTS(prompts);
    }

    // Printed from the pane through the job: heading, pair and grid, stamped.
    void pairwiseThroughTheJob() {
        QvTest::Prompts prompts;
        Pair f("V");
        f.m.model().mAppFilename = QStringLiteral("/tmp/printviews.ahp");
        f.m.tlbMain_ToolClick(QStringLiteral("ID_FilePrintPreview"));
        QVERIFY(f.m.mfrmPrint && f.m.mfrmPrint->isVisible());
        const auto pages = PageCheck::readAll(f.m.mfrmPrint->vp());
        QVERIFY(pages.size() >= 1);
        QVERIFY2(pages[0].has(QStringLiteral("Verbal Assessment")), qPrintable(pages[0].all()));
        QVERIFY(pages[0].has(QStringLiteral("Page 1 of")));
        f.m.mfrmPrint->runTool(QStringLiteral("ID_Close"));
        QV_VERIFY_PROMPTS(prompts);
    }
};

QV_TEST_MAIN(tst_PrintViewsWindow)
} // namespace tests_printviewswindow
#include "tst_printviewswindow.moc"
