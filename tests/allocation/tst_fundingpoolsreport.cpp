// The funding pools report on the funding-pools window's two grids after a
// CBC solve: the key, index or neither, two lines per alternative with the
// available and allocated amounts in the money format under three-line pool
// headings, funded rows shaded, and a model without pools.
#include "OpenAllocation.h"
#include "ReportCheck.h"

#include "allocation/reports/ARbxFundingPools.h"
#include "allocation/windows/frmFundingPools.h"
#include "common/StartupSettings.h"

namespace tests_fundingpoolsreport {

using namespace OpenAllocationFixture;
using namespace ReportCheck;

namespace {
// P1 (limit 60): A1 may draw 50, A2 40; P2 (limit 5000): A4 1234.
void twoPools(QVresourceAllocation &e) {
    e.numPools = 2;
    e.PoolsReset();
    const int n = e.numAlts();
    const QStringList names{"P1", "P2"}, limits{"60", "5000"};
    const QList<QStringList> amounts{{"50", "40", "", ""}, {"", "", "", "1234"}};
    for (int j = 1; j <= 2; ++j) {
        e.Pools(0, j) = names[j - 1];
        e.Pools(n + 1, j) = limits[j - 1];
        for (int i = 1; i <= n; ++i) {
            e.Pools(i, 0) = e.AID[size_t(i)];
            e.Pools(i, j) = amounts[j - 1].value(i - 1);
        }
    }
}

ReportPages runPools(OpenAllocation &f, bool solve, ARbxFundingPools &r) {
    QvTest::OpenEditor<frmFundingPools> d(*f.w);
    if (solve) d->mnuSolve_Click();
    r.mParentBX = &f.e();
    r.SetFlxPools(*d->flxPools);
    r.SetFlxPoolResults(*d->flxPoolResults);
    r.Setup();
    // The window closes before the run: the report has its own copy.
    d->Form_Unload();
    return r.run();
}
} // namespace

class tst_fundingpoolsreport : public QObject {
    Q_OBJECT
private slots:
    void init() { StartupSettings::values().gBXFundingPoolsFontSize = 10; }

    void labelColumns_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<bool>("aidHeading");
        QTest::newRow("keys") << 1 << QStringList({"A1", "A2", "A3", "A4"}) << true;
        QTest::newRow("indexes") << 2 << QStringList({"1", "2", "3", "4"}) << false;
        QTest::newRow("neither") << 0 << QStringList() << false;
    }
    void labelColumns() {
        QFETCH(int, mode);
        QFETCH(QStringList, first);
        QFETCH(bool, aidHeading);
        OpenAllocation f(fourAlts(), 100, twoPools);
        f.model.mShowNoneAidOrIndex = qint16(mode);
        ARbxFundingPools r;
        const ReportPages pages = runPools(f, true, r);
        QCOMPARE(faults(pages), QString());
        QCOMPARE(r.title, QStringLiteral("Funding Pools"));
        QStringList keys = fieldTexts(pages, mode == 2 ? QStringLiteral("Field2") : QStringLiteral("Field1"));
        if (mode == 0) QVERIFY(withField(pages, QStringLiteral("Field1")).isEmpty() && withField(pages, QStringLiteral("Field2")).isEmpty());
        else QCOMPARE(keys, first);
        QCOMPARE(has(pages, QStringLiteral("AID")), aidHeading);
        const QList<PlacedItem> names = withField(pages, QStringLiteral("Field3"));
        QCOMPARE(texts(names), QStringList({"North", "East", "South", "West"}));
        if (mode == 0) QCOMPARE(names[0].box.left(), 1440.0);
        if (mode == 1) QCOMPARE(names[0].box.left(), 1440.0 + 750);
    }

    void amountsAndHeadings() {
        OpenAllocation f(fourAlts(), 100, twoPools);
        f.model.mShowNoneAidOrIndex = 1;
        ARbxFundingPools r;
        const ReportPages pages = runPools(f, true, r);
        QCOMPARE(faults(pages), QString());
        // Line 1: cost, then what each pool has for the alternative; zero and
        // empty print empty, 1234 with a separator.
        QCOMPARE(fieldTexts(pages, QStringLiteral("Field4")), QStringList({"50", "40", "30", "20"}));
        QCOMPARE(fieldTexts(pages, QStringLiteral("Field5")), QStringList({"50", "40", "", ""}));
        QCOMPARE(fieldTexts(pages, QStringLiteral("Field6")), QStringList({"", "", "", "1,234"}));
        // Line 2 under each pool: what the solve allocated from it.
        const QList<PlacedItem> available = withField(pages, QStringLiteral("Field5"));
        const QList<PlacedItem> allocated = withField(pages, QStringLiteral("Field7"));
        QCOMPARE(allocated.size(), 4);
        QCOMPARE(allocated[0].box.left(), available[0].box.left());
        QVERIFY(allocated[0].box.top() >= available[0].box.bottom() + 30 - 0.5);
        QVERIFY(allocated[0].font.bold() && allocated[0].font.italic());
        // The limits and the totals allocated are not printed.
        QVERIFY(!has(pages, QStringLiteral("60")) && !has(pages, QStringLiteral("5,000")));
        // Three heading lines over each pool's column.
        QCOMPARE(item(pages, QStringLiteral("P1")).box.left(), available[0].box.left());
        QCOMPARE(item(pages, QStringLiteral("P2")).box.left(), withField(pages, QStringLiteral("Field6"))[0].box.left());
        QCOMPARE(item(pages, QStringLiteral("Avail.")).box.left(), available[0].box.left());
        QVERIFY(item(pages, QStringLiteral("Alloc.")).font.italic());
        QVERIFY(item(pages, QStringLiteral("Alloc.")).box.bottom() <= available[0].box.top() + 0.5);
        // The solve funds A1 and A3 or the like: the funded rows are yellow, the others white.
        const ReportEngine::ReportPage &p = pages.pages[0];
        const QList<PlacedItem> names = withField(pages, QStringLiteral("Field3"));
        int yellow = 0;
        for (const PlacedItem &n : names) {
            const QColor c = fillAt(p, n.box.top());
            QVERIFY(c == QColor(255, 255, 153) || c == QColor(255, 255, 255));
            yellow += c == QColor(255, 255, 153) ? 1 : 0;
        }
        QVERIFY(yellow >= 1 && yellow < 4);
    }

    // No pool: key, index, name and cost only, two lines' height each; before
    // a solve every row is white.
    void withoutPools() {
        OpenAllocation f;
        ARbxFundingPools r;
        const ReportPages pages = runPools(f, false, r);
        QCOMPARE(faults(pages), QString());
        QVERIFY(!has(pages, QStringLiteral("Avail.")));
        QVERIFY(withField(pages, QStringLiteral("Field5")).isEmpty());
        const QList<PlacedItem> names = withField(pages, QStringLiteral("Field3"));
        QCOMPARE(names.size(), 4);
        QVERIFY(names[1].box.top() - names[0].box.top() >= 2 * names[0].box.height() - 0.5);
        for (const PlacedItem &n : names) QCOMPARE(fillAt(pages.pages[0], n.box.top()), QColor(255, 255, 255));
    }

    // Many pools: the width grows past the page and the pages print in
    // column bands, the alternative's name on each.
    void manyPools() {
        OpenAllocation f(fourAlts(), 100, [](QVresourceAllocation &e) {
            e.numPools = 12;
            e.PoolsReset();
            for (int j = 1; j <= 12; ++j) {
                e.Pools(0, j) = QStringLiteral("Pool%1").arg(j);
                for (int i = 1; i <= e.numAlts(); ++i) {
                    e.Pools(i, 0) = e.AID[size_t(i)];
                    e.Pools(i, j) = QStringLiteral("10");
                }
            }
        });
        ARbxFundingPools r;
        const ReportPages pages = runPools(f, false, r);
        QVERIFY(r.printWidth() > r.pageContentWidth());
        QVERIFY(pages.count() >= 2);
        QCOMPARE(faults(pages), QString());
        for (int p = 0; p < pages.count(); ++p) QVERIFY(item(pages, QStringLiteral("North"), p).box.isValid());
        for (int j = 1; j <= 12; ++j) QVERIFY(has(pages, QStringLiteral("Pool%1").arg(j)));
    }
};

QV_TEST_MAIN(tst_fundingpoolsreport)

} // namespace tests_fundingpoolsreport

#include "tst_fundingpoolsreport.moc"
