// The two spreadsheet commands of the allocation, on the real data grid of a
// model offscreen: the workbooks read back (cells, workbook names, fills,
// borders), the checks that refuse before anything is written, the proposed
// file name, a failed write, and the offer to open the file.
#include "QvTest.h"
#include "CostGrid.h"
#include "ModelFixture.h"
#include "XlsxRead.h"

#include "allocation/spreadsheet/AllocationWorkbooks.h"
#include "common/ProcessState.h"
#include "platform/db/Connection.h"

#include <QDesktopServices>
#include <QDir>

namespace tests_allocationworkbooks {

// Catches what the desktop would be asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
public slots:
    void open(const QUrl &url) { opened << url; }
};

namespace {

// Alternatives A1.. named as given, costs 100, 200, ... (an empty text leaves
// the cost empty), in a model file's folder whose name has a dot.
struct Grid : CostGrid {
    QString folder;
    explicit Grid(const QStringList &names, const QStringList &costs = {}) {
        static int made = 0;
        folder = QvTest::tempPath(QStringLiteral("plans.v%1").arg(++made));
        gProcess().gShowFullPath = false;
        gProcess().gShowGlobalAltIDs = false;
        QDir().mkpath(folder);
        model.mDbSource = 1;
        model.mAppFilename = folder + QStringLiteral("/Plant.ahp");
        model.mShowNoneAidOrIndex = 2;
        QStringList all = steps(int(names.size()), 100);
        for (int i = 0; i < costs.size() && i < all.size(); ++i) all[i] = costs[i];
        fill(names, all);
    }
    QString target() const { return folder + QStringLiteral("/Plant-allocation.xlsx"); }
};

// Runs a command through the save dialog (answered with path) and the offer
// to open (answered with open); reads the workbook back.
bool runCommand(Grid &f, void (*command)(ModelContext &, AllocationHost &), QvTest::XlsxFile &book, UrlCatcher &urls, bool open = true) {
    QvTest::Prompts p;
    p->expectFile(Prompt::Kind::SaveFile, f.target());
    p->expectMessage(open ? Prompt::vbYes : Prompt::vbNo,
                     QStringLiteral("The spreadsheet has been created. It holds the allocation's data but runs no solver; "
                                    "Tools, Allotrix, Advanced solves the same problem."));
    command(f.model, *f.host());
    if (!p->failures().isEmpty() || !p->allAnswered()) return false;
    // The name proposed is the model's own, beside it.
    if (p->asked().first().defaultText != f.target()) return false;
    if (urls.opened != (open ? QList<QUrl>{QUrl::fromLocalFile(f.target())} : QList<QUrl>{})) return false;
    return book.open(f.target());
}

} // namespace

class tst_allocationworkbooks : public QObject {
    Q_OBJECT
private slots:
    // The data grid copied as it stands: header rows, the chosen alternatives,
    // the index column left out, the model's path in B1.
    void solverWorkbook_data() {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<bool>("ideal");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("none marked: all") << QList<int>{} << false << QStringList{"A1", "A2", "A3"};
        QTest::newRow("two of three") << QList<int>{2, 4} << false << QStringList{"A1", "A3"};
        QTest::newRow("ideal row shown, not copied") << QList<int>{} << true << QStringList{"A1", "A2", "A3"};
    }
    void solverWorkbook() {
        QFETCH(QList<int>, rows);
        QFETCH(bool, ideal);
        QFETCH(QStringList, keys);
        Grid f({"Tower", "Park", "Loft"}, {"100", "", "300"});
        FlexGrid &g = *f.flxData();
        if (ideal) {
            g.AddItem(QStringLiteral("A0\t\t\tIdeal"), 2);
            f.alt("A0", "Ideal");
            f.model.mIdealAltInDataGrid = true;
        }
        for (int r : rows) f.select(r);
        UrlCatcher urls;
        QvTest::XlsxFile book;
        QVERIFY(runCommand(f, &AllocationSpreadsheet::subResourceAllocationUsingSolver, book, urls));
        QCOMPARE(book.sheetNames().size(), 1);
        QCOMPARE(book.cell("B1"), f.model.mAppFilename);
        QCOMPARE(book.cell("C1"), g.TextMatrix(0, 2).trimmed());
        QCOMPARE(book.cell("A1"), g.TextMatrix(0, 0).trimmed());
        const int first = ideal ? 3 : 2;
        for (int i = 0; i < keys.size(); ++i) {
            const QString r = QString::number(3 + i);
            QCOMPARE(book.cell("A" + r), keys[i]);
            const int gridRow = first + keys[i].mid(1).toInt() - 1;
            QCOMPARE(book.cell("C" + r), g.TextMatrix(gridRow, f.model.mposAlts).trimmed());
            // The cost column: an empty cost is 0 unless the ideal row is shown.
            const QString cost = book.cell(QChar('A' + f.model.mposCosts - 1) + r);
            QCOMPARE(cost, keys[i] == "A2" ? (ideal ? QString() : QStringLiteral("0")) : g.TextMatrix(gridRow, f.model.mposCosts));
        }
        QCOMPARE(book.cell("A" + QString::number(3 + keys.size())), QString());
    }

    // The checks refuse before the save dialog; nothing is written.
    void refusals_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("selection");
        QTest::newRow("server model") << 3 << QList<int>{} << "Allotrix requires the model to be accesible via a" << QStringList{};
        QTest::newRow("one alternative") << 1 << QList<int>{3} << "There must be at least two alternatives for Allotrix." << QStringList{};
        QTest::newRow("one check box") << 1 << QList<int>{3} << "There must be at least two factors for Allotrix."
                                       << QStringList{"A1", "A2"};
    }
    void refusals() {
        QFETCH(int, source);
        QFETCH(QList<int>, rows);
        QFETCH(QString, message);
        QFETCH(QStringList, selection);
        for (auto command : {&AllocationSpreadsheet::subResourceAllocationUsingSolver, &AllocationSpreadsheet::subResourceAllocationUsingXA}) {
            Grid f({"Tower", "Park", "Loft"});
            f.model.mDbSource = source;
            for (int r : rows) f.select(r);
            for (const QString &aid : selection) f.model.mcAltsSelected.Add(aid, aid);
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, message);
            command(f.model, *f.host());
            QV_VERIFY_PROMPTS(p);
            QVERIFY(QDir(f.folder).isEmpty());
        }
    }

    // The program's areas for XA: header, alternatives, margins, names, fills
    // and the activity groups with the budget of their largest costs.
    void xaWorkbook() {
        Grid f({"Plant:Large", "Plant:Small", "Road:A"}, {"150", "200", "300"});
        f.flxData()->setTextMatrix(4, f.model.mposCosts, QStringLiteral("oops"));
        UrlCatcher urls;
        QvTest::XlsxFile book;
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, QStringLiteral("Must one level be selected from each activity?"));
            p->expectFile(Prompt::Kind::SaveFile, f.target());
            p->expectMessage(Prompt::vbNo, QStringLiteral("The spreadsheet has been created."));
            AllocationSpreadsheet::subResourceAllocationUsingXA(f.model, *f.host());
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(urls.opened.isEmpty());
        QVERIFY(book.open(f.target()));
        QCOMPARE(book.sheetNames(), (QStringList{"Allotrix", "Groups"}));
        QCOMPARE(book.activeSheet(), 0);
        const FlexGrid &g = *f.flxData();
        // k = 3 alternatives in rows 3 to 5.
        const QMap<QString, QString> cells{{"B1", f.model.mAppFilename}, {"A2", "Solution"}, {"C2", "Partial"}, {"D2", "Min"},
                                           {"E2", "Max"}, {"F2", "Obj"}, {"G2", "Costs"}, {"A3", "A1"}, {"B3", "Plant:Large"},
                                           {"G3", "150"}, {"A5", "A3"}, {"G5", "oops"}, {"B6", "Min"}, {"B7", "Max"},
                                           {"A7", "Tot Ben"}, {"G7", "200"}};
        for (auto it = cells.begin(); it != cells.end(); ++it) QCOMPARE(book.cell(it.key()), it.value());
        QCOMPARE(book.cell("F4").toDouble(), g.TextMatrix(3, f.model.mposTotals).toDouble());
        QVERIFY(book.isNumber("G7"));
        QVERIFY(!book.isNumber("G5"));   // a cost that is no number stays as written and counts 0
        const QMap<QString, QString> names{{"LPcmd", "Allotrix!$C$1"},       {"XATable", "Allotrix!$B$2:$G$7"},
                                           {"XAVa", "Allotrix!$A$3:$A$6"},   {"XAca", "Allotrix!$G$8"},
                                           {"Groups", "Groups!$C$1:$E$3"},   {"GroupMembers", "Groups!$G$1:$J$4"}};
        QCOMPARE(book.definedNames(), names);
        const QMap<QString, QString> fills{{"F3", "99CCFF"}, {"G8", "FFCC99"}, {"C3", "C0C0C0"}, {"C6", "C0C0C0"},
                                           {"A6", "00FF00"}, {"A3", "FFFF00"}, {"B4", "FFFFFF"}, {"D1", "000000"},
                                           {"B2", "000000"}, {"G7", "FF0000"}};
        for (auto it = fills.begin(); it != fills.end(); ++it) QVERIFY2(book.fill(it.key()) == it.value(), qPrintable(it.key()));
        QCOMPARE(book.borders("B2"), (QStringList{"thin", "thin", "thin", "thin"}));
        QCOMPARE(book.borders("G7"), (QStringList{"thin", "thin", "thin", "thin"}));
        QVERIFY(book.borders("A3").isEmpty() || book.borders("A3") == QStringList({"", "", "", ""}));
        QVERIFY(book.columnWidth(2) >= 12);   // fitted to "Plant:Large"
        // The groups: runs of one activity, "exactly one" as answered.
        const QMap<QString, QString> groups{{"C1", "GID"}, {"J1", "Alternatives"}, {"C2", "G1"}, {"D2", "Plant"}, {"E2", "2"},
                                            {"C3", "G2"},  {"D3", "Road"},         {"E3", "2"},  {"C4", ""},      {"G2", "G1"},
                                            {"I3", "A2"},  {"G4", "G2"},           {"H4", "Road"}, {"J4", "Road:A"}};
        for (auto it = groups.begin(); it != groups.end(); ++it) QVERIFY2(book.cell(it.key(), 2) == it.value(), qPrintable(it.key()));
    }

    // Plain names, an activity that comes back, and a groups table in the model.
    void xaGroupsAndBudget_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("groupsTable");
        QTest::addColumn<QString>("budget");
        QTest::addColumn<QStringList>("groupIds");
        QTest::newRow("activity comes back") << QStringList{"A:1", "B:1", "A:2"} << false << "600" << QStringList{"G1", "G2", "G3"};
        QTest::newRow("one name without colon") << QStringList{"A:1", "Road", "A:2"} << false << "600" << QStringList{};
        QTest::newRow("groups table in the model") << QStringList{"A:1", "A:2", "B:1"} << true << "500" << QStringList{};
    }
    void xaGroupsAndBudget() {
        QFETCH(QStringList, names);
        QFETCH(bool, groupsTable);
        QFETCH(QString, budget);
        QFETCH(QStringList, groupIds);
        Grid f(names);
        QvTest::ModelFile file;
        if (groupsTable) file.exec("CREATE TABLE Groups (GID TEXT)");
        f.model.mAdoCn = file.connection();
        UrlCatcher urls;
        QvTest::XlsxFile book;
        {
            QvTest::Prompts p;
            if (!groupIds.isEmpty()) p->expectMessage(Prompt::vbNo, QStringLiteral("Must one level be selected from each activity?"));
            p->expectFile(Prompt::Kind::SaveFile, f.target());
            p->expectMessage(Prompt::vbYes, QStringLiteral("The spreadsheet has been created."));
            AllocationSpreadsheet::subResourceAllocationUsingXA(f.model, *f.host());
            QV_VERIFY_PROMPTS(p);
        }
        f.model.mAdoCn.reset();
        QVERIFY(book.open(f.target()));
        QCOMPARE(book.cell("G7"), budget);
        QStringList ids;
        for (int r = 2; !book.cell("C" + QString::number(r), 2).isEmpty(); ++r) ids << book.cell("C" + QString::number(r), 2);
        QCOMPARE(ids, groupIds);
        QCOMPARE(book.definedNames().contains("Groups"), !groupIds.isEmpty());
        if (!groupIds.isEmpty()) QCOMPARE(book.cell("E2", 2), QStringLiteral("1"));
    }

    // A workbook that cannot be put in place (a folder holds its name) says
    // why and leaves no temporary file behind; a cancelled dialog writes nothing.
    void failedWrite() {
        Grid f({"Tower", "Park"});
        QVERIFY(QDir().mkpath(f.target()));
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, f.target());
        p->expectMessage(Prompt::vbOK, QStringLiteral("could not be written"));
        p->expectFile(Prompt::Kind::SaveFile, QString());
        AllocationSpreadsheet::subResourceAllocationUsingSolver(f.model, *f.host());
        AllocationSpreadsheet::subResourceAllocationUsingXA(f.model, *f.host());
        QV_VERIFY_PROMPTS(p);
        QVERIFY(QFileInfo(f.target()).isDir());
        QCOMPARE(QDir(f.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"Plant-allocation.xlsx"});
    }
};

QV_TEST_MAIN(tst_allocationworkbooks)
} // namespace tests_allocationworkbooks
#include "tst_allocationworkbooks.moc"
