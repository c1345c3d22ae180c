// The reports that print an allocation grid as a table, run on the
// editors' grids of an allocation solved with CBC: the custom constraints
// (columns, summary rows, funded shading, the constraint pattern), the
// groups (codes, parity, the hidden AID column), the risks (clamps, the
// expected benefits' pattern) and the increasing-budgets schedules (heading
// rows, shading, the keep-funded line, a wide schedule in column bands).
#include "OpenAllocation.h"
#include "ReportCheck.h"

#include "allocation/reports/ARbxGridTables.h"
#include "allocation/windows/frmGroup.h"
#include "allocation/windows/frmIncreasingBudgets.h"
#include "allocation/windows/frmRisks.h"
#include "common/clsColors.h"

#include <QCheckBox>

namespace tests_gridreports {

using namespace OpenAllocationFixture;
using namespace ReportCheck;

namespace {
const QColor Yellow(255, 255, 153), Grey(224, 224, 224), White(255, 255, 255);

// Two custom constraints: "Risk" (A1 1234.56) and "Size".
void twoConstraints(QVresourceAllocation &e) {
    const int n = e.numAlts();
    e.Constraints.redim(2, n + 2);
    e.Constraints(1, 0) = QStringLiteral("Risk");
    e.Constraints(2, 0) = QStringLiteral("Size");
    for (int i = 1; i <= n; ++i) {
        e.Constraints(1, i) = i == 1 ? QStringLiteral("1234.56") : QStringLiteral("2");
        e.Constraints(2, i) = QString::number(i);
    }
    e.Constraints(2, n + 2) = QStringLiteral("100");
}

// The detail band's fill under each printed value of a field.
QList<QColor> shades(const ReportPages &pages, const QString &field) {
    QList<QColor> out;
    for (const auto &p : pages.pages)
        for (const PlacedItem &i : p.items)
            if (i.field.compare(field, Qt::CaseInsensitive) == 0) out << fillAt(p, i.box.top());
    return out;
}
} // namespace

class tst_gridreports : public QObject {
    Q_OBJECT
private slots:
    void constraints() {
        OpenAllocation f(fourAlts(), 100, twoConstraints);
        f.w->mnuFileSolve_Click();
        FlexGrid &g = f.w->flxBx2();
        QCOMPARE(g.Cols(), 3);
        g.setColWidth(0, 1200);
        g.setColWidth(1, 1500);
        g.setColWidth(2, 1500);
        ARbxConstraints r;
        r.mParentBX = &f.e();
        r.mParentBXfrm = f.w;
        r.Setup();
        r.grid(g);
        QCOMPARE(r.title, QStringLiteral("Constraints"));
        QVERIFY(r.printWidth() >= 5432);
        const ReportPages pages = r.run();
        QCOMPARE(faults(pages), QString());
        // The fields start at 0, 2144 and 3788 from the margin; the name field is 2000 wide.
        const QList<PlacedItem> names = withField(pages, QStringLiteral("Field1"));
        QCOMPARE(texts(names), QStringList({"North", "East", "South", "West"}));
        QCOMPARE(names[0].box.left(), 1440.0);
        QCOMPARE(names[0].box.width(), 2000.0);
        QCOMPARE(withField(pages, QStringLiteral("Field2")).value(0).box.left(), 1440.0 + 2144);
        QCOMPARE(withField(pages, QStringLiteral("Field3")).value(0).box.left(), 1440.0 + 3788);
        // Numbers in the constraint pattern; headings from the grid.
        QCOMPARE(fieldTexts(pages, QStringLiteral("Field2")), QStringList({"1,234.6", "2.0", "2.0", "2.0"}));
        QVERIFY(has(pages, QStringLiteral("Alternative")) && has(pages, QStringLiteral("Risk")) && has(pages, QStringLiteral("Size")));
        // The summary rows print once, after the last alternative, 1200 wide.
        const PlacedItem min = item(pages, QStringLiteral("Min"));
        QCOMPARE(min.box.width(), 1200.0);
        QVERIFY(min.box.top() > names.last().box.bottom());
        QCOMPARE(item(pages, QStringLiteral("100.0")).box.left(), 1440.0 + 3788);
        // A1 and A2 are funded.
        QCOMPARE(shades(pages, QStringLiteral("Field1")), QList<QColor>({Yellow, Yellow, White, White}));

        // A new pattern reaches the rows and the summary of the next report.
        f.e().mfmtbxconstraint = QStringLiteral("#.00");
        ARbxConstraints again;
        again.mParentBX = &f.e();
        again.mParentBXfrm = f.w;
        again.Setup();
        again.grid(g);
        const ReportPages second = again.run();
        QCOMPARE(fieldTexts(second, QStringLiteral("Field2")).value(0), QStringLiteral("1234.56"));
        QVERIFY(has(second, QStringLiteral("100.00")));
    }

    void groups_data() {
        QTest::addColumn<bool>("aidsHidden");
        QTest::newRow("AIDs shown") << false;
        QTest::newRow("AIDs hidden") << true;
    }
    void groups() {
        QFETCH(bool, aidsHidden);
        OpenAllocation f;
        QvTest::OpenEditor<frmGroup> d(*f.w);
        FlexGrid &g = *d->flxGroups;
        // Groups 1 (three members, at most one) and 3 (one member, at least one).
        const QStringList rows[] = {{"G1", "Coast", "1", "A1", "1", "North"},
                                    {"G1", "Coast", "1", "A2", "2", "East"},
                                    {"G1", "Coast", "1", "A3", "3", "South"},
                                    {"G3", "Inland", "3", "A4", "4", "West"},
                                    {"G", "", "", "A1", "1", "Not a member"}};
        g.setRows(7);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 6; ++c) g.setTextMatrix(r + 1, c, rows[r][c]);
        g.setColWidth(3, 700);
        g.setColHidden(3, aidsHidden);
        ARbxGroups r;
        r.grid(g);
        const ReportPages pages = r.run();
        QCOMPARE(faults(pages), QString());
        // Name and code on a group's first row only; the "G" row ends the data.
        QCOMPARE(fieldTexts(pages, QStringLiteral("Field2"), 0), QStringList({"Coast", "", "", "Inland"}));
        QCOMPARE(fieldTexts(pages, QStringLiteral("Field3"), 0), QStringList({"LE1", "", "", "GE1"}));
        const QList<PlacedItem> alts = withField(pages, QStringLiteral("Field6"));
        QCOMPARE(texts(alts), QStringList({"North", "East", "South", "West"}));
        // Groups 1 and 3 are both odd: white.
        QCOMPARE(shades(pages, QStringLiteral("Field6")), QList<QColor>(4, White));
        QCOMPARE(has(pages, QStringLiteral("AID")), !aidsHidden);
        QCOMPARE(fieldTexts(pages, QStringLiteral("Field4")), aidsHidden ? QStringList() : QStringList({"A1", "A2", "A3", "A4"}));
        QCOMPARE(item(pages, QStringLiteral("Alternative")).box.left(), alts[0].box.left());
        if (aidsHidden) {
            // 4000 + 50, then 600 + 50: the alternatives move left by the hidden column.
            QCOMPARE(pages.count(), 1);
            QCOMPARE(alts[0].box.left(), 1440.0 + 4700);
        } else {
            // 4000 + 50 + 600 + 50 + 700 + 50 + 4000 is wider than the page: the
            // alternatives print on a second column band beside the group's name.
            QCOMPARE(pages.count(), 2);
            QCOMPARE(alts[0].box.left(), 1440.0 + 4000);
            QVERIFY(item(pages, QStringLiteral("Coast"), 1).box.isValid());
        }
    }

    // An even group shades grey.
    void groupParity() {
        OpenAllocation f;
        QvTest::OpenEditor<frmGroup> d(*f.w);
        FlexGrid &g = *d->flxGroups;
        g.setRows(4);
        const QStringList rows[] = {{"G1", "A", "2", "A1", "1", "North"}, {"G2", "B", "2", "A2", "2", "East"}, {"G2", "B", "2", "A3", "3", "South"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 6; ++c) g.setTextMatrix(r + 1, c, rows[r][c]);
        ARbxGroups r;
        r.grid(g);
        const ReportPages pages = r.run();
        QCOMPARE(fieldTexts(pages, QStringLiteral("Field3")), QStringList({"EQ1", "EQ1", ""}));
        QCOMPARE(shades(pages, QStringLiteral("Field6")), QList<QColor>({White, Grey, Grey}));
    }

    void risks_data() {
        QTest::addColumn<int>("nameWidth");
        QTest::addColumn<double>("printed");
        QTest::newRow("narrow") << 1500 << 2000.0;
        QTest::newRow("wide") << 6000 << 4500.0;
        QTest::newRow("between") << 3000 << 3000.0;
    }
    void risks() {
        QFETCH(int, nameWidth);
        QFETCH(double, printed);
        OpenAllocation f;
        auto *d = qobject_cast<frmRisks *>(Allocation::QvcOpenBxRisksReturnForm(f.model));
        QVERIFY(d);
        FlexGrid &g = *d->flxRisks;
        g.setColWidth(0, 0);
        g.setColWidth(1, 0);
        g.setColWidth(2, nameWidth);
        ARbxRisks r;
        r.mParentBX = &f.e();
        r.grid(g);
        d->close();
        const ReportPages pages = r.run();
        QCOMPARE(faults(pages), QString());
        QCOMPARE(r.title, QStringLiteral("Risks"));
        const QList<PlacedItem> names = withField(pages, QStringLiteral("Field3"));
        QCOMPARE(texts(names), QStringList({"North", "East", "South", "West"}));
        QCOMPARE(names[0].box.width(), printed);
        // Hidden key columns print nothing but still take their gaps.
        QCOMPARE(names[0].box.left(), 1440.0 + 130);
        QVERIFY(withField(pages, QStringLiteral("Field1")).isEmpty());
        // Expected benefits in "#.##0": North's 0.4 prints as .400.
        QCOMPARE(g.TextMatrix(1, 6), QStringLiteral("0.4"));
        QCOMPARE(fieldTexts(pages, QStringLiteral("Field7")).value(0), QStringLiteral(".400"));
        QCOMPARE(shades(pages, QStringLiteral("Field3")), QList<QColor>({Grey, White, Grey, White}));
    }

    // Schedules on a real increasing-budgets run: heading rows, shading, the
    // keep-funded line.
    void schedules_data() {
        QTest::addColumn<bool>("insure");
        QTest::newRow("keep-funded off") << false;
        QTest::newRow("keep-funded on") << true;
    }
    void schedules() {
        QFETCH(bool, insure);
        OpenAllocation f;
        f.model.mShowNoneAidOrIndex = 1;
        auto *w = qobject_cast<frmIncreasingBudgets *>(Allocation::QvcOpenBxIncreasingBudgetsReturnForm(f.model));
        QVERIFY(w);
        w->ckInsure->setChecked(insure);
        w->mnuSolve_Click();
        QCOMPARE(f.e().mbDontLeaveSwitch, insure);
        const FlexGrid &t0 = *w->flxTable0, &t1 = *w->flxTable1;
        QVERIFY(t0.Cols() > 3);
        ArbxIncBudgetsSchedA a;
        a.mParentBX = &f.e();
        a.Setup();
        a.grid(t0);
        ARbxIncBudgetsSchedB b;
        b.mParentBX = &f.e();
        b.Setup();
        b.grid(t1);
        w->close();
        const ReportPages pa = a.run(), pb = b.run();
        QCOMPARE(faults(pa), QString());
        QCOMPARE(faults(pb), QString());
        QCOMPARE(has(pa, QStringLiteral("(Insure Funded Alternatives Remain Funded)")), insure);
        QCOMPARE(has(pb, QStringLiteral("(Insure Funded Alternatives Remain Funded)")), insure);
        // Schedule A: the third column's page-header labels; the key headings,
        // the name column's in words as the other tables print it.
        for (const char *t : {"Budget", "Benefit %", "Cost", "AID", "Alternative"}) QVERIFY2(has(pa, QString::fromLatin1(t)), t);
        QVERIFY(!has(pa, QStringLiteral("AlternativeD")));
        // The index column is hidden while the keys show.
        QVERIFY(!has(pa, QStringLiteral("Index")));
        QVERIFY(!has(pa, QStringLiteral("Alternatives/Budget")));
        QCOMPARE(fieldTexts(pa, QStringLiteral("Field1"), 0), QStringList({"A1", "A2", "A3", "A4"}));
        QCOMPARE(fieldTexts(pa, QStringLiteral("Field3"), 0), QStringList({"North", "East", "South", "West"}));
        QCOMPARE(shades(pa, QStringLiteral("Field3")).mid(0, 4), QList<QColor>({White, Grey, White, Grey}));
        // Schedule B: first record grey.
        QCOMPARE(shades(pb, QStringLiteral("Field2")).value(0), Grey);
        QVERIFY(has(pb, QStringLiteral("Benefit %")));
        // The third heading row lies inside the page header, above the column headings.
        const PlacedItem cost = item(pb, QStringLiteral("Cost"));
        QVERIFY(cost.box.bottom() <= withField(pb, QStringLiteral("Field2")).value(0).box.top());
    }

    // Schedule B on long names: every name prints whole in its step's
    // column, none over its neighbour, and a step that funds nothing of
    // benefit shows "0%".
    void scheduleBLongNamesAndNoBenefit() {
        const OpenAllocation::Rows rows = {{"A1", "Crest Car Wash and Detailing Centre of the North", "0.4", "50"},
                                           {"A2", "Eastern Warehouse Extension with Loading Docks", "0.35", "40"},
                                           {"A3", "Southern Airport Business Certification Programme", "0.25", "30"},
                                           {"A4", "West", "0", "10"}};
        OpenAllocation f(rows);
        auto *w = qobject_cast<frmIncreasingBudgets *>(Allocation::QvcOpenBxIncreasingBudgetsReturnForm(f.model));
        QVERIFY(w);
        w->mnuSolve_Click();
        const FlexGrid &t1 = *w->flxTable1;
        QVERIFY(t1.Cols() > 3);
        QCOMPARE(t1.TextMatrix(1, 1), QStringLiteral("0%"));
        ARbxIncBudgetsSchedB b;
        b.mParentBX = &f.e();
        b.Setup();
        b.grid(t1);
        w->close();
        const ReportPages pages = b.run();
        QCOMPARE(faults(pages), QString());
        QVERIFY(has(pages, QStringLiteral("0%")));
        QVERIFY(!has(pages, QStringLiteral(".%")));
        QVERIFY(has(pages, QStringLiteral("Southern Airport Business Certification Programme")));
        const QList<PageCheck::Page> read = ReportCheck::read(pages);
        QCOMPARE(read.value(0).find(QStringLiteral("Increasing Budgets")).text, QStringLiteral("Increasing Budgets -- Alternatives Funded"));
        for (int p = 0; p < read.size(); ++p)
            QVERIFY2(PageCheck::cutInCells(read[p]).isEmpty(),
                     qPrintable(QStringLiteral("page %1: ").arg(p + 1) + PageCheck::cutInCells(read[p]).join(QStringLiteral(" | "))));
    }

    // A grid of only its heading rows gives no record; thirty step columns of
    // 1000 print in column bands, the alternative's name on every one.
    void wideAndEmptySchedules() {
        FlexGrid g;
        g.setRows(3);
        g.setCols(3);
        ArbxIncBudgetsSchedA empty;
        empty.grid(g);
        const ReportPages none = empty.run();
        QCOMPARE(empty.recordCount(), 0);
        QCOMPARE(none.count(), 1);

        g.setRows(5);
        g.setCols(33);
        for (int c = 0; c < 3; ++c) g.setColWidth(c, c == 2 ? 2000 : 600);
        g.setTextMatrix(3, 2, QStringLiteral("North"));
        g.setTextMatrix(4, 2, QStringLiteral("East"));
        for (int c = 3; c < 33; ++c) {
            g.setColWidth(c, 1000);
            g.setTextMatrix(0, c, QString::number((c - 2) * 10));
            g.setTextMatrix(3, c, QStringLiteral("FUNDED"));
        }
        ArbxIncBudgetsSchedA wide;
        wide.grid(g);
        QVERIFY(wide.printWidth() > 32400);
        const ReportPages pages = wide.run();
        QVERIFY(pages.count() > 3);
        QCOMPARE(faults(pages), QString());
        for (int p = 0; p < pages.count(); ++p) {
            QVERIFY2(item(pages, QStringLiteral("North"), p).box.isValid(), qPrintable(QString::number(p)));
        }
        // Every step column prints once, whole.
        QCOMPARE(fieldTexts(pages, QStringLiteral("Field4")).size() + 0, 2);
        int steps = 0;
        for (int c = 3; c < 33; ++c) steps += has(pages, QString::number((c - 2) * 10)) ? 1 : 0;
        QCOMPARE(steps, 30);
    }
};

QV_TEST_MAIN(tst_gridreports)

} // namespace tests_gridreports

#include "tst_gridreports.moc"
