// The synthesis details as a workbook: the cross-tables computed from the
// data rows, the workbook opened back (sheets, a few cells, the chart), a
// failed write that leaves the target as it was, and the command's messages.
#include "QvTest.h"
#include "synthesis/SynthesisDetails.h"
#include "synthesis/SynthesisSpreadsheet.h"
#include "XlsxRead.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QXmlStreamReader>
#include <zip.h>

namespace tests_synthesisspreadsheet {

namespace {

// An absolute tolerance is enough here because the weights and their sums lie between 0 and 1;
// exact equality could fail on sums of decimals such as 0.10 + 0.20 + 0.25.
bool near(double a, double b) { return std::fabs(a - b) <= 1e-9; }

// Goal, "Cost" (a covering objective) and "Benefit" with "Speed" and
// "Comfort" below; alternatives "Alpha" and "Beta".
SynthesisDetails::Table table() {
    // The six weights add up to 1.0, so the grand total of a cross-table over them must be 1.0
    // too. The tests below use fixed cells and positions, so changing the order, the paths or the
    // weights here means recomputing them.
    SynthesisDetails::Table t;
    // Counts the goal as a level, while the paths leave it out: 3 levels give the two columns
    // "Level 1" and "Level 2".
    t.levels = 3;
    auto add = [&t](QStringList path, const QString &alt, int k, double w) {
        SynthesisDetails::Row r;
        r.path = path;
        r.altName = alt;
        r.altIndex = k;
        r.weight = w;
        t.rows.push_back(r);
    };
    // The path has one name although there are two level columns; this is the case that gives
    // "(blank)" in the cross-table and an empty cell in the data.
    add({"Cost"}, "Alpha", 1, 0.10);
    add({"Cost"}, "Beta", 2, 0.30);
    add({"Benefit", "Speed"}, "Alpha", 1, 0.20);
    add({"Benefit", "Speed"}, "Beta", 2, 0.10);
    add({"Benefit", "Comfort"}, "Alpha", 1, 0.25);
    add({"Benefit", "Comfort"}, "Beta", 2, 0.05);
    return t;
}

using Workbook = QvTest::XlsxFile;

} // namespace

class tst_SynthesisSpreadsheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test function and each data row. The opener set in command() captures that
    // function's locals by reference, so it must not outlive the call.
    void cleanup() { SynthesisSpreadsheet::setOpener(nullptr); }

    void crossTableByAltAndLevels() {
        const auto ct = SynthesisSpreadsheet::byAltAndLevels(table());
        QCOMPARE(ct.columnFields, (QStringList{"Level 1", "Level 2"}));
        QStringList heads;
        for (const auto &h : ct.columnHeads) heads << h.join('/');
        // Groups and their members keep the order of the data rows, not the alphabet, and each
        // group is followed by its total. A total has an empty second head, hence the trailing
        // slash after the join.
        QCOMPARE(heads, (QStringList{"Cost/(blank)", "Cost Total/", "Benefit/Speed", "Benefit/Comfort", "Benefit Total/",
                                     "Grand Total/"}));
        QStringList rows;
        for (const auto &h : ct.rowHeads) rows << h.join('/');
        QCOMPARE(rows, (QStringList{"Alpha", "Beta", "Grand Total"}));
        QVERIFY(near(ct.values[0][0], 0.10));
        QVERIFY(near(ct.values[1][1], 0.30));
        // Alpha under Benefit: 0.20 for Speed + 0.25 for Comfort = 0.45; with 0.10 for Cost the
        // row's grand total is 0.55.
        QVERIFY(near(ct.values[0][4], 0.45));
        QVERIFY(near(ct.values[0][5], 0.55));
        QVERIFY(near(ct.values[2][5], 1.0));
        // The bottom row sums over the alternatives: 0.45 for Alpha + 0.15 for Beta under Benefit.
        QVERIFY(near(ct.values[2][4], 0.60));
    }

    void crossTableByFirstLevel() {
        const auto ct = SynthesisSpreadsheet::byAltAndFirstLevel(table());
        // Cost, Benefit and the grand total; one level needs no subtotal columns.
        QCOMPARE(ct.columnHeads.size(), size_t(3));
        QCOMPARE(ct.columnHeads[1], QStringList{"Benefit"});
        // Beta's Speed and Comfort fold into one cell, 0.10 + 0.05, and Cost adds 0.30 for the
        // total of 0.45.
        QVERIFY(near(ct.values[1][1], 0.15));
        QVERIFY(near(ct.values[1][2], 0.45));
    }

    void workbookOpenedBack() {
        const QString dir = QvTest::tempPath("book");
        QDir().mkpath(dir);
        const QString path = dir + "/synthesis.xlsx";
        // An empty string means success; a failed write returns a text.
        QCOMPARE(SynthesisSpreadsheet::writeWorkbook(path, table()), QString());
        Workbook wb;
        QVERIFY(wb.open(path));
        QCOMPARE(wb.sheetNames(), (QStringList{"Chart", "Data&Pivot"}));
        QVERIFY(wb.parts.contains("xl/chartsheets/sheet1.xml"));
        QVERIFY(wb.parts.contains("xl/charts/chart1.xml"));
        // The data at A1.
        QCOMPARE(wb.cell("A1"), QString("Level 1"));
        QCOMPARE(wb.cell("C1"), QString("Alts"));
        QCOMPARE(wb.cell("D1"), QString("Prty"));
        QCOMPARE(wb.cell("A2"), QString("Cost"));
        // The data leaves the missing level empty; only the cross-table writes "(blank)".
        QCOMPARE(wb.cell("B2"), QString());
        QCOMPARE(wb.cell("B4"), QString("Speed"));
        QVERIFY(near(wb.cell("D3").toDouble(), 0.30));
        QCOMPARE(wb.cell("A8"), QString());   // data rows only
        // The first table after one empty column, labelled as computed.
        QCOMPARE(wb.cell("E1"), QString());
        QVERIFY(wb.cell("F1").startsWith("Pivot table 1 (computed)"));
        QCOMPARE(wb.cell("F3"), QString("Level 1"));
        QCOMPARE(wb.cell("G3"), QString("Cost"));
        QCOMPARE(wb.cell("I3"), QString("Benefit"));
        QCOMPARE(wb.cell("J4"), QString("Comfort"));
        QCOMPARE(wb.cell("F5"), QString("Alts"));
        QCOMPARE(wb.cell("F6"), QString("Alpha"));
        // Columns G to L hold the six column heads in order, so L is the grand total and row 6 is
        // Alpha.
        QVERIFY(near(wb.cell("L6").toDouble(), 0.55));
        QCOMPARE(wb.cell("F8"), QString("Grand Total"));
        // The second one after one empty row.
        QCOMPARE(wb.cell("F9"), QString());
        QVERIFY(wb.cell("F10").startsWith("Pivot table 2 (computed)"));
        QCOMPARE(wb.cell("G12"), QString("Cost"));
        // Names are in row 12, "Alts" in row 13, so row 15 is Beta and column H is Benefit.
        QVERIFY(near(wb.cell("H15").toDouble(), 0.15));
        // The chart draws the second table.
        const QByteArray chart = wb.parts.value("xl/charts/chart1.xml");
        // The range stops at row 15, so the grand total in row 16 is not drawn as an alternative.
        QVERIFY(chart.contains("'Data&amp;Pivot'!$F$14:$F$15"));
        QVERIFY(chart.contains("'Data&amp;Pivot'!$G$14:$G$15"));
    }

    // A workbook that cannot take its place leaves the target as it was and no temporary behind.
    void failedWriteLeavesTheTarget() {
        const QString dir = QvTest::tempPath("fail");
        // A folder that is not empty sits at the target path, so no file can replace it.
        QDir().mkpath(dir + "/taken.xlsx/inside");
        QVERIFY(!SynthesisSpreadsheet::writeWorkbook(dir + "/taken.xlsx", table()).isEmpty());
        QVERIFY(QFileInfo(dir + "/taken.xlsx/inside").isDir());
        // Lists files only, hidden ones included, so the folder itself does not count but a
        // leftover temporary would.
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 0);
        QVERIFY(!SynthesisSpreadsheet::writeWorkbook(dir + "/no/such/folder.xlsx", table()).isEmpty());
    }

    void command_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("written");
        QTest::newRow("opened") << "ok.xlsx" << true << "Pivot table and chart are in spreadsheet." << true;
        // The file counts as written even if nothing can open it; only the message differs.
        QTest::newRow("no spreadsheet program") << "ok2.xlsx" << false << "no spreadsheet program could open it" << true;
        QTest::newRow("cannot be written") << "missing/x.xlsx" << true << "could not be written" << false;
        QTest::newRow("cancelled") << "" << true << "" << false;
    }
    void command() {
        QFETCH(QString, file);
        QFETCH(bool, opens);
        QFETCH(QString, message);
        QFETCH(bool, written);
        const QString dir = QvTest::tempPath("command");
        QDir().mkpath(dir);
        // An empty path stands for a cancelled file dialog, so the folder must not be put in front
        // of it.
        const QString path = file.isEmpty() ? QString() : dir + "/" + file;
        QStringList opened;
        SynthesisSpreadsheet::setOpener([&](const QString &p) {
            opened << p;
            return opens;
        });
        SynthesisDetails d(nullptr);
        // The table is set directly, so the command runs without a model or a fill of the pane.
        d.mTable = table();
        d.mLevels = 3;
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, path);
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        QCOMPARE(SynthesisSpreadsheet::mnuEditPivotTableCreate_Click(d), written);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QFileInfo::exists(path), written);
        // The opener is called once for a written file, even when it reports failure, and not at
        // all otherwise.
        QCOMPARE(opened.size(), written ? 1 : 0);
    }

    void noDetailsNoWorkbook() {
        SynthesisDetails d(nullptr);
        QvTest::Prompts p;
        // With an empty table the command returns false, and no file dialog or message is
        // expected.
        QVERIFY(!SynthesisSpreadsheet::mnuEditPivotTableCreate_Click(d));
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_SynthesisSpreadsheet)

} // namespace tests_synthesisspreadsheet
#include "tst_synthesisspreadsheet.moc"
