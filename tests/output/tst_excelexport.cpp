// Results by participant and their workbooks: the totals in every
// normalisation mode, ideal and distributive, the priorities, the stored
// values and data; the formatted sheets, the lists with their computed
// tables and the totals-and-ranks workbook, each written and read back by
// our reader (cells, rotation, frames, fills, widths), checked for a sound
// package and opened by an independent reader; the exports and commands on
// a model alone with a fake opener, and a write that fails leaving no file;
// the commands on the sample model opened for the facilitator (their revert
// backups, their workbooks, the clusters not combined told, a failed save
// stopping them, an unsaved value counted on a model that cannot be
// written). A decision built by the tree's insert commands and compared
// with the data grid is in tst_excelexportwindow.cpp.
#include "QvTest.h"
#include "ModelFixture.h"
#include "ModelTree.h"
#include "NullHostsAreas.h"
#include "NullHostsLoading.h"
#include "XlsxRead.h"
#include "DiskLimits.h"

#include "common/Registry.h"
#include "datagrid/DataGridTotals.h"
#include "output/excel/ByParticipant.h"
#include "output/excel/ExcelExports.h"
#include "platform/db/Connection.h"
#include "platform/office/Workbook.h"
#include "platform/QvError.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "datagrid/DataGridCommands.h"
#include "hierarchy/HierarchyCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>

namespace tests_excelexport {

namespace {

using ExcelByParticipant::Participants;
using ExcelExports::Item;

// Three participants: Ann (2, shown, her rows in memory), Bob (3) and Cy (4,
// without values) in the model file. Goal N1; Cost N2 and Benefit N3 below
// it; Speed N4 and Comfort N5 below Benefit. Covering: N2, N4, N5.
struct Model : ModelTree {
    QvTest::ModelFile f;
    std::unique_ptr<WorkbookHost> host = QvTest::nullWorkbookHost(model);   // no data grid: the active alternatives marked
    explicit Model(bool ideal = false, bool goalOnly = false) {
        model.mAdoCn = f.connection();
        model.mPeopleActive = QStringLiteral("Select * from People where PID > 1 order by PID");
        model.mPID = 2;
        f.execRows(QStringLiteral("INSERT INTO People (PID, PersonName) VALUES (?, ?)"), {{2, "Ann"}, {3, "Bob"}, {4, "Cy"}});
        node(QString(), "N1", "Goal", 1);
        if (ideal) addIdeal();
        alt("A1", "Alpha");
        alt("A2", "Beta");
        if (goalOnly) {
            value("A1", "N1", 0.7);
            f.execRows(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, AltValue) VALUES (?, ?, ?, ?)"), {{3, "A1", "N1", 0.4}});
            return;
        }
        node("N1", "N2", "Cost", 0.4);
        node("N1", "N3", "Benefit", 0.6);
        node("N3", "N4", "Speed", 0.5);
        node("N3", "N5", "Comfort", 0.5);
        value("A1", "N2", 1.0);
        value("A1", "N4", 0.5);
        value("A1", "N5", 0.2);
        value("A2", "N2", 0.5);
        value("A2", "N4", 1.0);
        for (int pid : {3, 4})
            f.execRows(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Lpriority) VALUES (?, ?, ?)"),
                       {{pid, "N1", 1.0}, {pid, "N2", 0.5}, {pid, "N3", 0.5}, {pid, "N4", 0.2}, {pid, "N5", 0.8}});
        f.execRows(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, AltValue) VALUES (?, ?, ?, ?)"),
                   {{3, "A1", "N2", 0.2}, {3, "A1", "N4", 1.0}, {3, "A1", "N5", 0.5},
                    {3, "A2", "N2", 1.0}, {3, "A2", "N4", 0.5}, {3, "A2", "N5", 1.0}});
    }
    void addIdeal() {
        QvTest::addAlternative(model, QStringLiteral("A0"), QStringLiteral("Ideal"));
    }
    void value(const QString &aid, const QString &wrt, double v) {
        AltValue a;
        a.AID = aid;
        a.WRT = wrt;
        a.Value = v;
        model.store().mcAltsValues.Add(a, aid + wrt);
    }
    Participants pids() { return ExcelByParticipant::activeParticipants(model); }
    QStringList alts() { return ExcelByParticipant::alternativeList({}, model.mcAltsGlobal); }
};

QList<double> totalsOf(const cParticipantsTotals &t) {
    QList<double> out;
    for (const PidAltTotal &r : t) out << r.Total;
    return out;
}

bool near(const QList<double> &a, const QList<double> &b, double within = 1e-9) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > within) return false;
    return true;
}

using QvTest::fileHash;

QString folderFor(const QString &name) {
    const QString dir = QvTest::tempPath(name);
    QDir().mkpath(dir);
    return dir;
}

// Writes a workbook and reads it back; the package must be sound.
bool writeAndRead(const Office::Workbook &book, const QString &name, QvTest::XlsxFile &x) {
    const QString path = folderFor(QStringLiteral("books")) + QLatin1Char('/') + name + QStringLiteral(".xlsx");
    if (!Office::writeWorkbook(path, book).isEmpty() || !x.open(path)) return false;
    const QStringList problems = x.structureProblems();
    if (!problems.isEmpty()) qWarning() << problems;
    return problems.isEmpty();
}

// The independent reader: the sheet names and one cell, as openpyxl reads them.
QString openpyxlRead(const QString &path, const QString &sheet, const QString &cell) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral("import sys, openpyxl\n"
                                                  "wb = openpyxl.load_workbook(sys.argv[1])\n"
                                                  "print('|'.join(wb.sheetnames))\n"
                                                  "print(wb[sys.argv[2]][sys.argv[3]].value)\n"),
             path, sheet, cell});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

class tst_excelexport : public QObject {
    Q_OBJECT
private slots:
    void init() { Office::setOpener([](const QString &) { return true; }); }
    void cleanup() { Office::setOpener(nullptr); }

    // ---- the computations ----

    void totals_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("distributive");
        QTest::addColumn<int>("ideal");   // 0 no "A0", 1 shown, 2 hidden
        QTest::addColumn<QList<double>>("expected");   // Ann, Bob, Cy; alternatives inner
        QTest::newRow("ideal, as computed") << 0 << false << 0 << QList<double>{0.61, 0.5, 0.4, 0.95, 0, 0};
        QTest::newRow("% of maximum") << 1 << false << 0 << QList<double>{1, 0.5 / 0.61, 0.4 / 0.95, 1, 0, 0};
        QTest::newRow("priority") << 2 << false << 0 << QList<double>{0.61 / 1.11, 0.5 / 1.11, 0.4 / 1.35, 0.95 / 1.35, 0, 0};
        QTest::newRow("multiple of minimum") << 3 << false << 0 << QList<double>{1.22, 1, 1, 2.375, 0, 0};
        QTest::newRow("distributive") << 0 << true << 0
                                      << QList<double>{0.4 / 1.5 + 0.15 / 1.5 + 0.3, 0.2 / 1.5 + 0.3 / 1.5,
                                                       0.1 / 1.2 + 0.1 / 1.5 + 0.2 / 1.5, 0.5 / 1.2 + 0.05 / 1.5 + 0.4 / 1.5, 0, 0};
        // "A0" weighs 1 under every objective; in distributive mode it starts each column sum at 1.
        QTest::newRow("A0 shown") << 0 << false << 1 << QList<double>{1, 0.61, 0.5, 1, 0.4, 0.95, 1, 0, 0};
        QTest::newRow("A0 hidden") << 0 << false << 2 << QList<double>{0, 0.61, 0.5, 0, 0.4, 0.95, 0, 0, 0};
        QTest::newRow("A0 hidden, distributive")
            << 0 << true << 2
            << QList<double>{0, 0.4 / 2.5 + 0.15 / 2.5 + 0.06 / 1.2, 0.2 / 2.5 + 0.3 / 2.5, 0, 0.1 / 2.2 + 0.1 / 2.5 + 0.2 / 2.5,
                             0.5 / 2.2 + 0.05 / 2.5 + 0.4 / 2.5, 0, 0, 0};
    }
    // Totals of every participant from that participant's own rows: the
    // shown one's from memory, the others' from the file.
    void totals() {
        QFETCH(int, mode);
        QFETCH(bool, distributive);
        QFETCH(int, ideal);
        QFETCH(QList<double>, expected);
        Model f(ideal > 0);
        f.model.mSynIdeal = distributive ? 0 : -1;
        ExcelByParticipant::TotalsOptions o;
        o.mode = mode;
        o.hideIdeal = ideal == 2;
        cParticipantsTotals t;
        ExcelByParticipant::totalsByParticipant(f.model, f.pids(), f.alts(), o, t);
        QVERIFY2(near(totalsOf(t), expected), qPrintable(QStringLiteral("%1").arg(QVariant::fromValue(totalsOf(t)).toStringList().join(' '))));
        QCOMPARE(t.Item(1).PIDName, QStringLiteral("Ann"));
        QCOMPARE(t.Item(t.Count()).PIDName, QStringLiteral("Cy"));
        QCOMPARE(t.Item(ideal ? 2 : 1).AIDname, QStringLiteral("Alpha"));
    }

    // A goal without objectives is its own covering objective and weighs 1.
    void goalOnlyModel() {
        Model f(false, true);
        cParticipantsTotals t;
        ExcelByParticipant::totalsByParticipant(f.model, f.pids(), f.alts(), {}, t);
        QVERIFY(near(totalsOf(t), {0.7, 0, 0.4, 0, 0, 0}));
    }

    // The column sums of a normalised distributive mode run over the marked alternatives only.
    void distributiveSumsOverMarkedAlternatives() {
        Model f;
        f.model.mSynIdeal = 0;
        ExcelByParticipant::TotalsOptions o;
        o.mode = 1;
        o.takesPart = {true, false};
        cParticipantsTotals t;
        ExcelByParticipant::totalsByParticipant(f.model, {{2, "Ann"}}, {"A1", "A2"}, o, t);
        // Alone in the sums, Alpha's values divide to 1; Beta's by Alpha's.
        const double a1 = 0.4 + 0.3 + 0.3, a2 = 0.4 * 0.5 + 0.3 * 1.0 / 0.5;
        QVERIFY(near(totalsOf(t), {a1 / std::max(a1, a2), a2 / std::max(a1, a2)}));
    }

    // One record per value, keyed PID & AID & WRT, weighted by the objective's
    // global priority; "A0" per objective with the priority itself unless hidden.
    void priorities() {
        Model f(true);
        using Form = ExcelByParticipant::PriorityForm;
        cDgPidAltPriorities p = ExcelByParticipant::prioritiesByParticipant(f.model, f.pids(), f.alts(), {}, Form::AsIdealModeComputes);
        QCOMPARE(p.Count(), 3 + 5 + 3 + 6 + 3);
        QCOMPARE(p.KeyAt(1), QStringLiteral("2A0N2"));
        QVERIFY(std::abs(p.Find(QStringLiteral("2A0N4"))->Priority - 0.3) < 1e-12);
        QVERIFY(std::abs(p.Find(QStringLiteral("3A1N5"))->Priority - 0.2) < 1e-12);
        QCOMPARE(p.Find(QStringLiteral("3A1N5"))->WRTname, QStringLiteral("Comfort"));
        QVERIFY(!p.Find(QStringLiteral("2A2N5")));   // no value, no record
        QVERIFY(!p.Find(QStringLiteral("4A1N2")));   // a participant without values
        ExcelByParticipant::TotalsOptions hidden;
        hidden.hideIdeal = true;
        QCOMPARE(ExcelByParticipant::prioritiesByParticipant(f.model, f.pids(), f.alts(), hidden, Form::AsIdealModeComputes).Count(), 5 + 6);
    }

    // The priorities the workbooks write beside the totals by instance are
    // in the model's mode and the grid's normalisation: a participant's
    // priorities add up to his total, so the two workbooks rank alike.
    void gridPrioritiesAddUpToTheTotals_data() {
        QTest::addColumn<bool>("ideal");
        QTest::addColumn<int>("mode");
        QTest::newRow("ideal") << true << 0;
        QTest::newRow("distributive") << false << 0;
        QTest::newRow("distributive, % of maximum") << false << 1;
        QTest::newRow("distributive, priority") << false << 2;
        QTest::newRow("ideal, multiple of minimum") << true << 3;
    }
    void gridPrioritiesAddUpToTheTotals() {
        QFETCH(bool, ideal);
        QFETCH(int, mode);
        Model f(true);
        f.model.mSynIdeal = ideal ? -1 : 0;
        ExcelByParticipant::TotalsOptions o;
        o.mode = mode;
        cParticipantsTotals totals;
        ExcelByParticipant::totalsByParticipant(f.model, f.pids(), f.alts(), o, totals);
        using Form = ExcelByParticipant::PriorityForm;
        const cDgPidAltPriorities grid = ExcelByParticipant::prioritiesByParticipant(f.model, f.pids(), f.alts(), o, Form::AsTheGridTotals);
        const cDgPidAltPriorities plain = ExcelByParticipant::prioritiesByParticipant(f.model, f.pids(), f.alts(), o, Form::AsIdealModeComputes);
        QCOMPARE(grid.Count(), plain.Count());
        QHash<QString, double> sums;
        for (const PidDgAltPriorities &p : grid) sums[QString::number(p.PID) + p.AID] += p.Priority;
        int compared = 0;
        for (const PidAltTotal &t : totals) {
            const QString key = QString::number(t.PID) + t.AID;
            if (!sums.contains(key)) continue;
            QVERIFY2(std::abs(sums.value(key) - t.Total) < 1e-9, qPrintable(key));
            ++compared;
        }
        QVERIFY(compared > 0);
        // Ideal mode unnormalised: both forms are the same numbers.
        bool same = true;
        for (const PidDgAltPriorities &p : grid) same = same && std::abs(plain.Find(QString::number(p.PID) + p.AID + p.WRT)->Priority - p.Priority) < 1e-12;
        QCOMPARE(same, ideal && mode == 0);
    }

    // A single-precision step leaves 0.6 in the model as 0.600000023841858;
    // every formatted workbook writes it as 0.6, and the figures computed
    // from it without that noise. The headings name the objectives without
    // the shown participant's priorities beside them in the tree: the rows
    // are every participant's. Bob (3) is read from the file: Cost .5,
    // Speed .5 x .2, Comfort .5 x .8; Alpha's values .2, 0.6 and .5.
    void formattedWorkbooksWriteTheModelsNumbers_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("bobAlpha");   // the cell of Bob's row under the heading
        QTest::newRow("values") << 0 << "Speed" << "0.6";
        QTest::newRow("priorities") << 1 << "Speed" << "0.06";
        QTest::newRow("totals") << 2 << "Total Priority" << "0.36";
    }
    void formattedWorkbooksWriteTheModelsNumbers() {
        QFETCH(int, command);
        QFETCH(QString, heading);
        QFETCH(QString, bobAlpha);
        Model f;
        f.model.mSynIdeal = -1;
        f.f.execRows(QStringLiteral("UPDATE AltsValues SET AltValue = ? WHERE PID = 3 AND AID = 'A1' AND WRT = 'N4'"),
                     {{double(0.6f)}});
        f.tn(QStringLiteral("N4")).setText(QStringLiteral("Speed (L: .500)"));
        f.tn(QStringLiteral("N2")).setText(QStringLiteral("Cost (L: .400 G: .400)"));
        const QString exports = folderFor(QStringLiteral("exports-noise-%1").arg(command));
        Registry::subSaveSetting(QStringLiteral("Exports"), QStringLiteral("Folder"), exports);
        QStringList opened;
        Office::setOpener([&](const QString &path) { opened << path; return true; });
        QvTest::Prompts p;
        if (command == 0) ExcelExports::DgAltValuesByInstanceToExcelFormatted(f.model, *f.host);
        if (command == 1) ExcelExports::DgAltPrioritiesByInstanceToExcelFormatted(f.model, *f.host);
        if (command == 2) ExcelExports::DgAltTotalsByInstanceToExcelFormatted(f.model, *f.host);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(opened.size(), 1);
        QvTest::XlsxFile x;
        QVERIFY(x.open(opened[0]));
        QStringList headings;
        for (const char *ref : {"C1", "D1", "E1"}) headings << x.cell(ref);
        if (command != 2) QCOMPARE(headings, (QStringList{"Cost", "Speed", "Comfort"}));
        const int col = int(headings.indexOf(heading));
        QVERIFY(col >= 0);
        // Alpha's block: Ann, Bob, Cy.
        QCOMPARE(x.cell("B3"), QStringLiteral("Bob"));
        const QString ref = QChar(u'C' + col) + QStringLiteral("3");
        QCOMPARE(x.cell(ref), bobAlpha);
    }

    // The stored tables: the cost column, trash-can nodes and unknown
    // alternatives left out, AID then WRT in text order, intensities named.
    void storedValuesAndData() {
        Model f;
        QvTest::addAlternative(f.model, QStringLiteral("A10"), QStringLiteral("Gamma"));
        NodeDefs trash;
        trash.NID = QStringLiteral("N9");
        trash.NodeName = QStringLiteral("Thrown away");
        f.model.store().mcNodeDefs.Add(trash, trash.NID);
        Intensity high;
        high.IID = QStringLiteral("I2");
        high.IntensityName = QStringLiteral("High");
        f.model.store().mcIntensities.Add(high, high.IID);
        f.f.execRows(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, AltValue) VALUES (?, ?, ?, ?)"),
                     {{3, "A10", "N2", 0.3}, {3, "A1", "N0", 9.0}, {3, "A1", "N9", 9.0}, {3, "A7", "N2", 9.0}});
        f.f.execRows(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (?, ?, ?, ?)"),
                     {{4, "A2", "N4", "I2"}, {4, "A1", "N2", "i2"}, {4, "A1", "N4", "I7"}, {2, "A1", "N5", "=1+1"}});
        const cParticipantsValues v = ExcelByParticipant::valuesByParticipant(f.model, f.pids(), {"A1", "A10", "A2"});
        QStringList keys;
        for (int i = 1; i <= v.Count(); ++i) keys << v.KeyAt(i);
        QCOMPARE(keys, (QStringList{"3A1N2", "3A1N4", "3A1N5", "3A10N2", "3A2N2", "3A2N4", "3A2N5"}));
        QCOMPARE(ExcelByParticipant::valuesByParticipant(f.model, f.pids(), {"A2"}).Count(), 3);
        const cParticipantsData d = ExcelByParticipant::dataByParticipant(f.model, f.pids(), true);
        QCOMPARE(d.Count(), 4);
        QCOMPARE(d.Find(QStringLiteral("4A2N4"))->Data, QStringLiteral("High"));
        QCOMPARE(d.Find(QStringLiteral("4A1N2"))->Data, QStringLiteral("i2"));
        QCOMPARE(d.Find(QStringLiteral("4A1N4"))->Data, QStringLiteral("I7"));
        const cParticipantsData one = ExcelByParticipant::dataForParticipant(f.model, {}, 4);
        QCOMPARE(one.Find(QStringLiteral("4A2N4"))->Data, QStringLiteral("I2"));
        QCOMPARE(one.Find(QStringLiteral("4A2N4"))->PIDName, QString());
    }

    // A participants query that is more than one read of People is refused before it runs.
    void refusesAnUnsafePeopleQuery() {
        Model f;
        const int people = f.f.scalar(QStringLiteral("select count(*) from People")).toInt();
        f.model.mPeopleActive = QStringLiteral("Select * from People; delete from People");
        QVERIFY_THROWS_EXCEPTION(QvError, f.pids());
        QCOMPARE(f.f.scalar(QStringLiteral("select count(*) from People")).toInt(), people);
    }

    // ---- the layouts ----

    // Two participants, three objectives, two alternatives: rows 1 to 5,
    // each block and the heading row framed, headings rotated, A2 selected.
    void formattedSheet() {
        const std::vector<Item> alts{{"A1", "Alpha"}, {"A2", "Beta"}};
        const std::vector<Item> pids{{"2", "Ann"}, {"3", ""}};
        const Office::Workbook book = ExcelExports::formattedSheet(
            QStringLiteral("PrioritiesByInstance"), alts, pids, {"Cost", "Speed (0.300)", "Comfort"},
            [](const Item &a, const Item &p, int c) {
                if (a.key == "A2" && c == 2) return QString();   // no record
                if (c == 1 && p.key == "3") return QStringLiteral("=SUM(A1)");
                return QString::number(0.25 * (c + 1));
            });
        QvTest::XlsxFile x;
        QVERIFY(writeAndRead(book, QStringLiteral("formatted"), x));
        QCOMPARE(x.sheetNames().first(), QStringLiteral("PrioritiesByInstance"));
        QCOMPARE(x.cell("A1"), QStringLiteral("Alternative"));
        QCOMPARE(x.cell("D1"), QStringLiteral("Speed (0.300)"));
        QCOMPARE(x.cell("A2"), QStringLiteral("Alpha"));
        QCOMPARE(x.cell("A3"), QString());
        QCOMPARE(x.cell("A4"), QStringLiteral("Beta"));
        QCOMPARE(x.cell("B3"), QString());
        QVERIFY(x.isNumber("C2"));
        QCOMPARE(x.cell("E2"), QStringLiteral("0.75"));
        QCOMPARE(x.cell("E4"), QString());
        // A datum beginning "=" is data, never a formula.
        QCOMPARE(x.cell("D3"), QStringLiteral("=SUM(A1)"));
        QVERIFY(!x.parts.value("xl/worksheets/sheet1.xml").contains("<f>"));
        for (const char *ref : {"A1", "C1", "E1"}) QCOMPARE(x.rotation(ref), 57);
        QCOMPARE(x.rotation("A2"), 0);
        // The heading row rises as far as its longest slanted heading, 13
        // characters of 11 points at 57 degrees; the rows below keep theirs.
        QVERIFY2(x.rowHeight(1) >= 13 * 11 * 0.5 * std::sin(57 * 3.14159265 / 180), qPrintable(QString::number(x.rowHeight(1))));
        QCOMPARE(x.rowHeight(2), 0.0);
        // Left, right, top, bottom of the frames.
        QCOMPARE(x.borders("A2"), (QStringList{"thin", "", "thin", ""}));
        QCOMPARE(x.borders("E3"), (QStringList{"", "thin", "", "thin"}));
        QCOMPARE(x.borders("C4"), (QStringList{"", "", "thin", ""}));
        QCOMPARE(x.borders("E1"), (QStringList{"", "thin", "thin", "thin"}));
        QVERIFY(x.columnWidth(1) > 0 && x.columnWidth(2) > 0);
        QVERIFY(x.parts.value("xl/worksheets/sheet1.xml").contains("activeCell=\"A2\""));
        QCOMPARE(openpyxlRead(x.parts.isEmpty() ? QString() : folderFor("books") + "/formatted.xlsx", "PrioritiesByInstance", "C2"),
                 QStringLiteral("PrioritiesByInstance|Sheet2|Sheet3\n0.25"));
    }

    // No participant or no alternative: the heading row alone.
    void formattedSheetWithoutRows() {
        const Office::Workbook book =
            ExcelExports::formattedSheet(QStringLiteral("TotalsByInstance"), {{"A1", "Alpha"}}, {}, {"Total Priority"},
                                         [](const Item &, const Item &, int) { return QString(); });
        QvTest::XlsxFile x;
        QVERIFY(writeAndRead(book, QStringLiteral("empty"), x));
        QCOMPARE(x.cell("C1"), QStringLiteral("Total Priority"));
        QCOMPARE(x.cell("A2"), QString());
        QCOMPARE(x.borders("A1"), (QStringList{"thin", "", "thin", "thin"}));
    }

    // The list's paths and results, and the computed table at column L+3:
    // sums by alternative and participant down, the objective levels across
    // in node order, totals per group and grand totals.
    void listWithComputedTable() {
        std::vector<ExcelExports::ListRow> rows;
        auto row = [&](const char *aid, const char *an, const char *pid, std::vector<Item> path, double v) {
            ExcelExports::ListRow r;
            r.alt = {aid, an};
            r.pid = {pid, pid == QLatin1String("2") ? "Ann" : "Bob"};
            r.path = std::move(path);
            r.value = v;
            r.result = QString::number(v);
            rows.push_back(r);
        };
        const Item cost{"N2", "Cost"}, benefit{"N3", "Benefit"}, comfort{"N5", "Comfort"};
        row("A1", "Alpha", "2", {benefit, comfort}, 0.5);
        row("A1", "Alpha", "2", {cost}, 0.25);
        row("A1", "Alpha", "3", {cost}, 0.125);
        row("A9", "Alpha", "3", {cost}, 1);   // another alternative of the same name
        ExcelExports::ListOptions o;
        o.sheetName = QStringLiteral("PrioritiesByIntance");
        o.resultHeading = QStringLiteral("Priority");
        o.levels = 3;
        o.crossTable = true;
        o.nodeOrder = {"N1", "N2", "N3", "N4", "N5"};
        QvTest::XlsxFile x;
        QVERIFY(writeAndRead(ExcelExports::listSheet(rows, o), QStringLiteral("list"), x));
        QCOMPARE(x.sheetNames().first(), QStringLiteral("PrioritiesByIntance"));
        QCOMPARE(x.cell("C1"), QStringLiteral("WRT1"));
        QCOMPARE(x.cell("E1"), QStringLiteral("Priority"));
        QCOMPARE(x.cell("C2"), QStringLiteral("Benefit"));
        QCOMPARE(x.cell("D2"), QStringLiteral("Comfort"));
        QCOMPARE(x.cell("C3"), QStringLiteral("Cost"));
        QCOMPARE(x.cell("D3"), QString());
        QCOMPARE(x.cell("E3"), QStringLiteral("0.25"));
        QVERIFY(x.isNumber("E3"));
        // The computed table from F1: Cost before Benefit (node order), a
        // total after each first-level group, then the grand total.
        QVERIFY(x.cell("F1").startsWith(QStringLiteral("PivotTable1 (computed")));
        QCOMPARE(x.cell("H3"), QStringLiteral("Cost"));
        QCOMPARE(x.cell("I3"), QStringLiteral("Cost Total"));
        QCOMPARE(x.cell("J3"), QStringLiteral("Benefit"));
        QCOMPARE(x.cell("J4"), QStringLiteral("Comfort"));
        QCOMPARE(x.cell("L3"), QStringLiteral("Grand Total"));
        QCOMPARE(x.cell("F4"), QStringLiteral("Alternative"));
        QCOMPARE(x.cell("F5"), QStringLiteral("Alpha (A1)"));
        QCOMPARE(x.cell("G5"), QStringLiteral("Ann"));
        QCOMPARE(x.cell("H5"), QStringLiteral("0.25"));
        QCOMPARE(x.cell("L5"), QStringLiteral("0.75"));
        QCOMPARE(x.cell("F7"), QStringLiteral("Alpha (A1) Total"));
        QCOMPARE(x.cell("L7"), QStringLiteral("0.875"));
        QCOMPARE(x.cell("F8"), QStringLiteral("Alpha (A9)"));
        QCOMPARE(x.cell("F10"), QStringLiteral("Grand Total"));
        QCOMPARE(x.cell("L10"), QStringLiteral("1.875"));
        QCOMPARE(x.numberFormat("L10"), QStringLiteral("#,##0.0000"));
    }

    // No records: the heading row alone, and the sheet keeps its given name.
    void emptyList() {
        ExcelExports::ListOptions o;
        o.sheetName = QStringLiteral("DataByInstance");
        o.resultHeading = QStringLiteral("Data ");
        o.levels = 2;
        QvTest::XlsxFile x;
        QVERIFY(writeAndRead(ExcelExports::listSheet({}, o), QStringLiteral("emptylist"), x));
        QCOMPARE(x.sheetNames().first(), QStringLiteral("Sheet1"));
        QCOMPARE(x.cell("D1"), QStringLiteral("Data "));
        QCOMPARE(x.cell("A2"), QString());
    }

    void ranks_data() {
        QTest::addColumn<std::vector<double>>("values");
        QTest::addColumn<std::vector<int>>("expected");
        QTest::newRow("distinct") << std::vector<double>{0.1, 0.5, 0.3} << std::vector<int>{3, 1, 2};
        QTest::newRow("ties share and skip") << std::vector<double>{0.5, 0.3, 0.3, 0.1} << std::vector<int>{1, 2, 2, 4};
        QTest::newRow("best two tied") << std::vector<double>{0.4, 0.4, 0.2} << std::vector<int>{1, 1, 3};
        QTest::newRow("one") << std::vector<double>{0.0} << std::vector<int>{1};
    }
    void ranks() {
        QFETCH(std::vector<double>, values);
        QFETCH(std::vector<int>, expected);
        QCOMPARE(ExcelExports::ranks(values), expected);
    }

    // Three alternatives and two participants: the table's data in B4:C6,
    // grand totals in row 7 and column D, the ranks at A9 and A16, the
    // sheets in their order; a shared name shows its key.
    void ranksWorkbook() {
        cParticipantsTotals t;
        t.Add(2, "Ann", "A1", "Alpha", 0.5);
        t.Add(2, "Ann", "A2", "Beta", 0.3);
        t.Add(2, "Ann", "A3", "Alpha", 0.3);
        t.Add(3, "Bob", "A1", "Alpha", 0.1);
        t.Add(3, "Bob", "A2", "Beta", 0.6);
        t.Add(3, "Bob", "A3", "Alpha", 0.3);
        QvTest::XlsxFile x;
        QVERIFY(writeAndRead(ExcelExports::ranksWorkbook(t), QStringLiteral("ranks"), x));
        QCOMPARE(x.sheetNames(), (QStringList{"PivotTableAndRanks", "Alternatives", "RawData"}));
        QVERIFY(x.cell("A1").startsWith(QStringLiteral("Pivot Table (computed")));
        QVERIFY(x.bold("A1"));
        QCOMPARE(x.cell("B2"), QStringLiteral("Instance"));
        QCOMPARE(x.cell("A3"), QStringLiteral("Alternative"));
        QCOMPARE(x.cell("C3"), QStringLiteral("Bob"));
        QCOMPARE(x.cell("D3"), QStringLiteral("Grand Total"));
        QCOMPARE(x.cell("A4"), QStringLiteral("Alpha (A1)"));
        QCOMPARE(x.cell("A6"), QStringLiteral("Alpha (A3)"));
        QCOMPARE(x.cell("C5"), QStringLiteral("0.6"));
        QCOMPARE(x.cell("A7"), QStringLiteral("Grand Total"));
        QCOMPARE(x.cell("D7").toDouble(), 2.1);
        QCOMPARE(x.cell("A9"), QStringLiteral("Ranks of Alternatives"));
        QCOMPARE(x.cell("B9"), QStringLiteral("Ann"));
        QCOMPARE(x.cell("A12"), QStringLiteral("Alpha (A3)"));
        QCOMPARE((QStringList{x.cell("B10"), x.cell("B11"), x.cell("B12"), x.cell("C10"), x.cell("C11"), x.cell("C12")}),
                 (QStringList{"1", "2", "2", "3", "1", "2"}));
        QCOMPARE(x.cell("A16"), QStringLiteral("Ranks of Instances"));
        QCOMPARE((QStringList{x.cell("B17"), x.cell("C17"), x.cell("B19"), x.cell("C19")}), (QStringList{"1", "2", "1", "1"}));
        QCOMPARE(x.fill("A9"), QStringLiteral("FFFF99"));
        QCOMPARE(x.fill("C12"), QStringLiteral("FFFF99"));
        QCOMPARE(x.fill("C19"), QStringLiteral("CCFFCC"));
        QVERIFY(x.bold("A10") && !x.bold("A17") && x.bold("C16"));
        QCOMPARE(x.cellFormat("B10").value("applyAlignment").toString(), QStringLiteral("1"));
        QCOMPARE(x.cell("A2", 3), QString());   // the raw data is the third sheet's
        QCOMPARE(x.cell("C7", 2), QStringLiteral("0.3"));
        QCOMPARE(x.cell("B7", 2), QStringLiteral("Bob"));
        QVERIFY(x.parts.contains("xl/chartsheets/sheet1.xml"));
        QVERIFY(x.parts.value("xl/charts/chart1.xml").contains("PivotTableAndRanks!$B$4:$B$6"));
        QVERIFY(x.columnWidth(1) > 20 && x.columnWidth(1) < 30);   // fitted to the rank titles, not to the title in A1
    }

    // A write that cannot finish leaves the target as it was and no stray file.
    void failedWriteLeavesTarget() {
        const QString dir = folderFor(QStringLiteral("locked"));
        const QString target = dir + QStringLiteral("/Kept.xlsx");
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("before");
        old.close();
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QvTest::applyPermissionsFromNowOn();
        const auto restore = qScopeGuard([&] { QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner); });
        Office::Workbook book;
        book.sheets.resize(1);
        book.sheets[0].put(1, 1, QStringLiteral("1"));
        QVERIFY(!Office::writeWorkbook(target, book).isEmpty());
        QVERIFY(!Office::writeWorkbook(dir + QStringLiteral("/missing/x.xlsx"), book).isEmpty());
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"Kept.xlsx"});
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("before"));
    }

    // ---- the commands on the model ----

    // The totals-and-ranks command says where its workbook went; without
    // alternatives every command refuses before any backup is taken.
    void ranksCommandAndRefusals() {
        Model f;
        const QString exports = folderFor(QStringLiteral("exports-ranks"));
        Registry::subSaveSetting(QStringLiteral("Exports"), QStringLiteral("Folder"), exports);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("Pivot table and chart are in spreadsheet."));
            ExcelExports::mnuEditAltInstancePivotTableCreate_click(f.model, *f.host);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(QFileInfo::exists(exports + QStringLiteral("/fixture TotalsAndRanksByInstance.xlsx")));

        f.model.mPeopleActive = QStringLiteral("Select * from People where PID > 100");
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("No data.  You might need to extract one or more Instances"));
            ExcelExports::mnuEditAltInstancePivotTableCreate_click(f.model, *f.host);
            QV_VERIFY_PROMPTS(p);
        }
        f.model.store().mcAltsGlobal.Clear();
        for (auto command : {ExcelExports::mnuFileIODataByInstanceToExcel, ExcelExports::mnuFileIOTotalsByInstanceToExcelPivotTable}) {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("There are no global alternatives in the model"));
            command(f.model, *f.host);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(f.model.mcBackups.Count(), 0);
        QCOMPARE(QDir(exports).entryList(QDir::Files).size(), 1);
    }

    // The host (the window's mExcelApp) holds the workbook of a formatted sheet while the
    // export builds and hands it over, and none once the export is done; the
    // frame operation then fails instead of reaching a workbook that is gone.
    void workbookHeldWhileTheExportRuns() {
        Model f;
        Registry::subSaveSetting(QStringLiteral("Exports"), QStringLiteral("Folder"), folderFor(QStringLiteral("exports-held")));
        QVERIFY(!f.host->mExcelApp());
        QVERIFY_THROWS_EXCEPTION(QvError, ExcelExports::SetExcelBorderAroundSelection(*f.host));
        QString heldSheet;
        Office::setOpener([&](const QString &) {
            if (f.host->mExcelApp()) heldSheet = f.host->mExcelApp()->sheets.at(0).name;
            return true;
        });
        ExcelExports::DgAltPrioritiesByInstanceToExcelFormatted(f.model, *f.host);
        QCOMPARE(heldSheet, QStringLiteral("PrioritiesByInstance"));
        QVERIFY(!f.host->mExcelApp());

        // The frame goes round the selection of the workbook held, whatever held it before.
        Office::Workbook outer, inner;
        outer.sheets.resize(1);
        inner.sheets.resize(2);
        {
            const ExcelExports::BuildingWorkbook a(*f.host, outer);
            {
                const ExcelExports::BuildingWorkbook b(*f.host, inner);
                inner.selection = {1, 2, 2, 3, 4};
                ExcelExports::SetExcelBorderAroundSelection(*f.host);
            }
            QCOMPARE(f.host->mExcelApp(), &outer);
        }
        QVERIFY(!f.host->mExcelApp());
        QVERIFY(outer.sheets[0].cells.empty());
        const Office::Sheet &s = inner.sheets[1];
        QCOMPARE(int(s.find(2, 2)->style.edges), Office::EdgeLeft | Office::EdgeTop);
        QCOMPARE(int(s.find(3, 4)->style.edges), Office::EdgeRight | Office::EdgeBottom);
        QCOMPARE(int(s.find(2, 3)->style.edges), int(Office::EdgeTop));
        QVERIFY(!s.find(1, 1));
    }

    // A fresh account has no documents folder yet: the first export makes it
    // and writes there.
    void freshAccountGetsItsDocumentsFolder() {
        Model f;
        const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(!docs.isEmpty());
        QDir(docs).removeRecursively();
        Registry::subSaveSetting(QStringLiteral("Exports"), QStringLiteral("Folder"), QString());
        QStringList opened;
        Office::setOpener([&](const QString &path) {
            opened << path;
            return true;
        });
        QvTest::Prompts p;
        ExcelExports::DgAltTotalsByInstanceToExcelFormatted(f.model, *f.host);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(QFileInfo(opened.first()).absolutePath(), docs);
        QVERIFY(QFileInfo(opened.first()).isFile());
        QCOMPARE(Office::documentsFolder(), docs);
    }

    // A full disk: the user is told so, no file is left beside the others,
    // nothing is opened, and the model's file and rows are as they were.
    void fullDiskSaysSo() {
        Model f;
        const QString exports = QvTest::tempPath(QStringLiteral("exports-full"));
        QvTest::SmallDisk disk(exports, QStringLiteral("size=64k"));
        if (!disk.mounted()) QSKIP("no tmpfs can be mounted here");
        disk.fill();
        Registry::subSaveSetting(QStringLiteral("Exports"), QStringLiteral("Folder"), exports);
        const QByteArray hashBefore = fileHash(f.f.path());
        const QStringList rowsBefore = QvTest::everyRow(f.f.cn());
        const int valuesBefore = int(f.model.mcAltsValues.Count());
        Office::Workbook book;
        book.sheets.resize(1);
        book.sheets[0].put(1, 1, QStringLiteral("1"));
        QCOMPARE(Office::writeWorkbook(exports + QStringLiteral("/Direct.xlsx"), book), QStringLiteral("There is not enough space on the disk. "));
        bool opened = false;
        Office::setOpener([&](const QString &) { return opened = true; });
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("could not be written: There is not enough space on the disk. "));
        ExcelExports::DgAltTotalsByInstanceToExcelFormatted(f.model, *f.host);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!p->asked().last().text.contains(QLatin1String("ZIP")));
        QVERIFY(!opened);
        QCOMPARE(QDir(exports).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("filler")});
        QCOMPARE(fileHash(f.f.path()), hashBefore);
        QCOMPARE(QvTest::everyRow(f.f.cn()), rowsBefore);
        QCOMPARE(int(f.model.mcAltsValues.Count()), valuesBefore);
    }

    // An export folder that cannot be written: the user is told, no file is
    // left and nothing is opened.
    void unwritableExportFolder() {
        Model f;
        const QString exports = folderFor(QStringLiteral("exports-locked"));
        Registry::subSaveSetting(QStringLiteral("Exports"), QStringLiteral("Folder"), exports);
        QFile::setPermissions(exports, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QvTest::applyPermissionsFromNowOn();
        const auto restore = qScopeGuard([&] { QFile::setPermissions(exports, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner); });
        bool opened = false;
        Office::setOpener([&](const QString &) { return opened = true; });
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("could not be written"));
            ExcelExports::DgAltTotalsByInstanceToExcelFormatted(f.model, *f.host);
            QV_VERIFY_PROMPTS(p);
        }
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("could not be written"));
            ExcelExports::mnuEditAltInstancePivotTableCreate_click(f.model, *f.host);
            QV_VERIFY_PROMPTS(p);
            QVERIFY(!p->asked().last().text.contains(QStringLiteral("Pivot table and chart")));
        }
        QVERIFY(!opened);
        QCOMPARE(QDir(exports).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }


    // The window's entry on a model that cannot be written: the save says so
    // once, the shown participant's unsaved value counts, and it stays in memory.
    void unsavedValueCountsOnAReadOnlyModel() {
        const QString dir = QvTest::tempPath(QStringLiteral("readonly"));
        const QString path = QvTest::buildSampleModel(dir + QStringLiteral("/Sample.ahp"));
        QvTest::LoadedModel owner;
        ModelContext &model = owner.model;
        const std::unique_ptr<WorkbookHost> host = QvTest::nullWorkbookHost(model);
        {
            QvTest::Prompts p;
            owner.loadWithoutName(path, *p);
        }
        QVERIFY(model.mAdoCn);
        const auto closeAtEnd = qScopeGuard([&] { model.mAdoCn->Close(); });
        cParticipantsTotals before;
        ExcelByParticipant::QvcModelDgAltTotalsByInstance(model, *host, before);
        QVERIFY(before.Count() > 0);
        // Raise one value of the shown participant under a covering objective without saving it.
        const std::vector<QString> covering = ExcelByParticipant::coveringList(model);
        AltValue *raised = nullptr;
        for (AltValue &v : model.store().mcAltsValues)
            if (v.AID != QLatin1String("A0") && std::find(covering.begin(), covering.end(), v.WRT) != covering.end()) {
                raised = &v;
                break;
            }
        QVERIFY(raised);
        AltValue &v = *raised;
        v.Value += 0.5;
        v.Changed = true;
        model.mUserMadeChanges = true;
        model.changes().setUnsavedByHand(true);
        const QFileDevice::Permissions was = QFile::permissions(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        QvTest::applyPermissionsFromNowOn();
        const auto restore = qScopeGuard([&] { QFile::setPermissions(path, was); });
        cParticipantsTotals after;
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("read-only"));
            ExcelByParticipant::QvcModelDgAltTotalsByInstance(model, *host, after);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(after.Count(), before.Count());
        bool changed = false, othersSame = true;
        for (int i = 1; i <= after.Count(); ++i) {
            const bool shown = after.Item(i).PID == qint32(model.mPID);
            const bool differs = std::abs(after.Item(i).Total - before.Item(i).Total) > 1e-9;
            changed |= shown && differs;
            othersSame &= shown || !differs;
        }
        QVERIFY(changed);
        QVERIFY(othersSame);
        QVERIFY(model.mEditsNotInWorkingCopy);
        QVERIFY(raised->Changed);
    }

    // Each command on the sample model: one revert backup under its text, a
    // new workbook in the export folder named after the model and the sheet,
    // handed to the opener; the computed tables say what they are.
    void commandsOnTheSample_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("backup");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("cell");   // a cell that shows the command's own layout
        QTest::addColumn<QString>("text");
        QTest::newRow("data") << 0 << "Before Sending Data by Instance to Excel" << "Sample DataByInstance.xlsx" << "DataByInstance" << "B1" << "Instance";
        QTest::newRow("values") << 1 << "Before Sending Values by Instance to Excel" << "Sample ValuesByInstance.xlsx" << "ValuesByInstance" << "A1" << "Alternative";
        QTest::newRow("values pivot") << 2 << "Before Sending Values by Instance to Excel Pivot Table" << "Sample ValuesByInstance.xlsx" << "ValuesByInstance" << "E1" << "Value";
        QTest::newRow("priorities") << 3 << "Before Sending Priorities by Instance to Excel" << "Sample PrioritiesByInstance.xlsx" << "PrioritiesByInstance" << "B1" << "Instance";
        QTest::newRow("priorities pivot") << 4 << "Before Sending Priorities by Instance to Excel Pivot Table" << "Sample PrioritiesByInstance.xlsx" << "PrioritiesByIntance" << "E1" << "Priority";
        QTest::newRow("totals") << 5 << "Before Sending Totals by Instance to Excel" << "Sample TotalsByInstance.xlsx" << "TotalsByInstance" << "C1" << "Total Priority";
        QTest::newRow("totals pivot") << 6 << "Before Sending Totals by Instance to Excel Pivot Table" << "Sample TotalsByInstance.xlsx" << "TotalsByInstance" << "D1" << "PivotTable1 (computed when written, not a live pivot table)";
    }

    void commandsOnTheSample() {
        QFETCH(int, command);
        QFETCH(QString, backup);
        QFETCH(QString, file);
        QFETCH(QString, sheet);
        QFETCH(QString, cell);
        QFETCH(QString, text);
        static void (*const commands[])(ModelContext &, WorkbookHost &) = {
            ExcelExports::mnuFileIODataByInstanceToExcel, ExcelExports::mnuFileIOValuesByInstanceToExcel,
            ExcelExports::mnuFileIOValuesByInstanceToExcelPivotTable, ExcelExports::mnuFileIOPrioritiesByInstanceToExcel,
            ExcelExports::mnuFileIOPrioritiesByInstanceToExcelPivotTable, ExcelExports::mnuFileIOTotalsByInstanceToExcel,
            ExcelExports::mnuFileIOTotalsByInstanceToExcelPivotTable};
        const QString dir = QvTest::tempPath(QStringLiteral("sample-%1").arg(command));
        const QString exports = folderFor(QStringLiteral("exports-%1").arg(command));
        Registry::subSaveSetting(QStringLiteral("Exports"), QStringLiteral("Folder"), exports);
        QvTest::LoadedModel owner;
        ModelContext &model = owner.model;
        const std::unique_ptr<WorkbookHost> host = QvTest::nullWorkbookHost(model);
        {
            QvTest::Prompts p;
            owner.loadWithoutName(QvTest::buildSampleModel(dir + QStringLiteral("/Sample.ahp")), *p);
        }
        QVERIFY(model.mAdoCn);
        const auto closeAtEnd = qScopeGuard([&] { model.mAdoCn->Close(); });
        QStringList opened;
        Office::setOpener([&](const QString &path) { opened << path; return true; });
        for (int run = 0; run < 2; ++run) {
            QvTest::Prompts p;
            commands[command](model, *host);
            QV_VERIFY_PROMPTS(p);
        }
        int taken = 0;
        for (int i = 1; i <= model.mcBackups.Count(); ++i) taken += model.mcBackups.Item(i).Description == backup;
        QCOMPARE(taken, 2);
        QCOMPARE(model.mcBackups.Item(model.mcBackups.Count()).Description, backup);
        const QString second = file.chopped(5) + QStringLiteral(" (2).xlsx");
        QCOMPARE(opened, (QStringList{exports + '/' + file, exports + '/' + second}));
        QvTest::XlsxFile x;
        QVERIFY(x.open(opened.first()));
        QCOMPARE(x.structureProblems(), QStringList());
        QCOMPARE(x.sheetNames().first(), sheet);
        QCOMPARE(x.cell(cell), text);
        QVERIFY(!x.cell("A2").isEmpty());   // every participant's rows are there
    }

    // Every command that writes the combined participant's priorities says so
    // when participants' judgments of a cluster were never combined into them
    // (here the combined participant lost one cluster's), and still writes.
    void uncombinedClustersAreTold_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("priorities") << 0;
        QTest::newRow("priorities pivot") << 1;
        QTest::newRow("totals") << 2;
        QTest::newRow("totals pivot") << 3;
        QTest::newRow("totals and ranks") << 4;
    }

    void uncombinedClustersAreTold() {
        QFETCH(int, command);
        static void (*const commands[])(ModelContext &, WorkbookHost &) = {
            ExcelExports::mnuFileIOPrioritiesByInstanceToExcel, ExcelExports::mnuFileIOPrioritiesByInstanceToExcelPivotTable,
            ExcelExports::mnuFileIOTotalsByInstanceToExcel, ExcelExports::mnuFileIOTotalsByInstanceToExcelPivotTable,
            ExcelExports::mnuEditAltInstancePivotTableCreate_click};
        const QString dir = QvTest::tempPath(QStringLiteral("uncombined-%1").arg(command));
        const QString exports = folderFor(QStringLiteral("exports-uncombined-%1").arg(command));
        Registry::subSaveSetting(QStringLiteral("Exports"), QStringLiteral("Folder"), exports);
        QvTest::LoadedModel owner;
        ModelContext &model = owner.model;
        const std::unique_ptr<WorkbookHost> host = QvTest::nullWorkbookHost(model);
        {
            QvTest::Prompts p;
            owner.loadWithoutName(QvTest::buildSampleModel(dir + QStringLiteral("/Sample.ahp")), *p);
        }
        QVERIFY(model.mAdoCn);
        const auto closeAtEnd = qScopeGuard([&] { model.mAdoCn->Close(); });
        model.mAdoCn->Execute(QStringLiteral("DELETE FROM Judgments WHERE PID = 1 AND WRT = 'N8'"));
        QStringList opened;
        Office::setOpener([&](const QString &path) { opened << path; return true; });
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("which have not been combined"));
        if (command == 4) p->expectMessage(Prompt::vbOK, QStringLiteral("Pivot table and chart are in spreadsheet."));
        commands[command](model, *host);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(opened.size(), 1);
    }

    // The model file made read-only with changes open: the workbook would be
    // read from a file without them, so each by-participant export stops
    // after the failed save, opens nothing and leaves model and file as they were.
    void byParticipantStopsWhenItsSaveFails_data() {
        QTest::addColumn<int>("command");
        for (int c = 0; c < 7; ++c) QTest::addRow("%d", c) << c;
    }

    void byParticipantStopsWhenItsSaveFails() {
        QFETCH(int, command);
        static void (*const commands[])(ModelContext &, WorkbookHost &) = {
            ExcelExports::mnuFileIODataByInstanceToExcel, ExcelExports::mnuFileIOValuesByInstanceToExcel,
            ExcelExports::mnuFileIOValuesByInstanceToExcelPivotTable, ExcelExports::mnuFileIOPrioritiesByInstanceToExcel,
            ExcelExports::mnuFileIOPrioritiesByInstanceToExcelPivotTable, ExcelExports::mnuFileIOTotalsByInstanceToExcel,
            ExcelExports::mnuFileIOTotalsByInstanceToExcelPivotTable};
        const QString dir = QvTest::tempPath(QStringLiteral("readonly-%1").arg(command));
        const QString exports = folderFor(QStringLiteral("exports-readonly-%1").arg(command));
        Registry::subSaveSetting(QStringLiteral("Exports"), QStringLiteral("Folder"), exports);
        QvTest::LoadedModel owner;
        ModelContext &model = owner.model;
        const std::unique_ptr<WorkbookHost> host = QvTest::nullWorkbookHost(model);
        const QString path = QvTest::buildSampleModel(dir + QStringLiteral("/Sample.ahp"));
        {
            QvTest::Prompts p;
            owner.loadWithoutName(path, *p);
        }
        QVERIFY(model.mAdoCn);
        const auto closeAtEnd = qScopeGuard([&] { model.mAdoCn->Close(); });
        model.store().mcNodeinfo.Find(QStringLiteral("N8"))->Note = QStringLiteral("kept note");
        model.store().mcNodeinfo.Find(QStringLiteral("N8"))->Changed = true;
        model.changes().setUnsavedByHand(true);
        const QFileDevice::Permissions was = QFile::permissions(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        const auto restore = qScopeGuard([&] { QFile::setPermissions(path, was); });
        QvTest::applyPermissionsFromNowOn();
        const QByteArray hash = QvTest::fileHash(path);
        const auto rows = [&] {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.setHoldsLock(false);
            cn.Open();
            return QvTest::rowsWithIds(cn);
        };
        const QMap<QString, QStringList> stored = rows();
        const int points = model.mcBackups.Count();
        bool opened = false;
        Office::setOpener([&](const QString &) { return opened = true; });
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("Can't save -- file is read only"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("The export was not done: the open changes could not be saved first"));
            commands[command](model, *host);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!opened);
        QCOMPARE(QDir(exports).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(model.mcBackups.Count(), points);
        QVERIFY(model.mEditsNotInWorkingCopy);
        QCOMPARE(model.mcNodeinfo.Find(QStringLiteral("N8"))->Note, QStringLiteral("kept note"));
        QCOMPARE(QvTest::fileHash(path), hash);
        QCOMPARE(rows(), stored);
    }
};

QV_TEST_MAIN(tst_excelexport)

} // namespace tests_excelexport
#include "tst_excelexport.moc"
