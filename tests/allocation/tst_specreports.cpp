// The model formulation report (the family table, its header cut at the
// first row not shown, the engine's lines grouped by part) and the
// relevancies report (its two groups with their explanations), on an
// allocation solved with CBC.
#include "OpenAllocation.h"
#include "ReportCheck.h"

#include "allocation/reports/ARbxModelSpecs.h"

#include <QCheckBox>

namespace tests_specreports {

using namespace OpenAllocationFixture;
using namespace ReportCheck;

namespace {
Allocation::ObjOfElements line(const char *part, const char *text) {
    Allocation::ObjOfElements o;
    o.E1 = QString::fromLatin1(part);
    o.E2 = QString::fromLatin1(text);
    return o;
}
bool ticked(const ReportPages &pages, const QString &field) {
    const QList<PlacedItem> items = withField(pages, field);
    return !items.isEmpty() && items[0].checked;
}
} // namespace

class tst_specreports : public QObject {
    Q_OBJECT
private slots:
    // The header ends at the top of the first row it does not show.
    void familyTable_data() {
        QTest::addColumn<bool>("must");
        QTest::addColumn<bool>("ignoreGroups");
        QTest::addColumn<bool>("baseCase");
        QTest::addColumn<double>("height");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("nothing defined or ignored") << false << false << false << 1080.0 << QStringList();
        QTest::newRow("a must defined") << true << false << false << 1800.0 << QStringList({"Defined:"});
        QTest::newRow("groups ignored") << true << true << false << 2070.0 << QStringList({"Defined:", "Ignore:"});
        QTest::newRow("base case shown") << false << false << true << 2400.0
                                         << QStringList({"Defined:", "Ignore:", "Base Case Includes:"});
    }
    void familyTable() {
        QFETCH(bool, must);
        QFETCH(bool, ignoreGroups);
        QFETCH(bool, baseCase);
        QFETCH(double, height);
        QFETCH(QStringList, rows);
        OpenAllocation f(fourAlts(), 100, [must](QVresourceAllocation &e) {
            if (must) e.AltMins[1] = QStringLiteral("1");
            // A must-not flag other than "0" defines nothing.
            e.AltMaxs[2] = QStringLiteral("1");
        });
        f.w->ckIgnoreGroups->setChecked(ignoreGroups);
        f.w->ckBaseCaseShow->setChecked(baseCase);
        f.w->mnuFileSolve_Click();
        ARbxModelSpecs r;
        r.mParentBX = &f.e();
        r.mParentBXfrm = f.w;
        r.Setup();
        r.mSpecs = f.e().DisplayModel();
        QVERIFY(!r.mSpecs.isEmpty());
        const ReportPages pages = r.run();
        QCOMPARE(faults(pages), QString());
        QCOMPARE(r.title, QStringLiteral("Model Specifications"));
        for (const char *caption : {"Defined:", "Ignore:", "Base Case Includes:"})
            QCOMPARE(has(pages, QString::fromLatin1(caption)), rows.contains(QString::fromLatin1(caption)));
        QCOMPARE(has(pages, QStringLiteral("Musts")), !rows.isEmpty());
        const QList<PlacedItem> parts = withField(pages, QStringLiteral("xxx"));
        QVERIFY(!parts.isEmpty());
        QCOMPARE(parts[0].text, r.mSpecs[0].E1.toString());
        QVERIFY(parts[0].box.top() >= 1440 + height);
        QVERIFY(parts[0].box.top() < 1440 + height + 100);
        if (!rows.isEmpty()) {
            QCOMPARE(ticked(pages, QStringLiteral("ckDefinedMusts")), must);
            QVERIFY(!ticked(pages, QStringLiteral("ckDefinedMustNots")));
        }
        if (rows.size() >= 2) QCOMPARE(ticked(pages, QStringLiteral("ckIgGroups")), ignoreGroups);
        QCOMPARE(withField(pages, QStringLiteral("ckBciMusts")).size(), baseCase ? 1 : 0);
        QVERIFY(withField(pages, QStringLiteral("ckBciRisks")).isEmpty());
    }

    // Lines of one part form one group; the part again after another opens a second.
    void groupedLines() {
        OpenAllocation f;
        ARbxModelSpecs r;
        r.mParentBX = &f.e();
        r.mParentBXfrm = f.w;
        r.Setup();
        r.mSpecs = {line("Musts", "A1"), line("Musts", "A2"), line("Groups", "G1"), line("Musts", "A3")};
        const ReportPages pages = r.run();
        QCOMPARE(fieldTexts(pages, QStringLiteral("xxx")), QStringList({"Musts", "Groups", "Musts"}));
        QCOMPARE(fieldTexts(pages, QStringLiteral("fldModelPartText")), QStringList({"A1", "A2", "G1", "A3"}));

        ARbxModelSpecs empty;
        empty.mParentBX = &f.e();
        empty.mParentBXfrm = f.w;
        empty.Setup();
        const ReportPages none = empty.run();
        QCOMPARE(none.count(), 1);
        QVERIFY(has(none, QStringLiteral("Model Specifications")));
        QVERIFY(withField(none, QStringLiteral("fldModelPartText")).isEmpty());
    }

    void relevancies_data() {
        QTest::addColumn<QStringList>("relevant");
        QTest::addColumn<QStringList>("irrelevant");
        QTest::addColumn<QStringList>("groups");
        QTest::newRow("both") << QStringList({"Budget", "Musts"}) << QStringList({"Groups"}) << QStringList({"RELEVANT", "IRRELEVANT"});
        QTest::newRow("no relevant") << QStringList() << QStringList({"Groups"}) << QStringList({"IRRELEVANT"});
        QTest::newRow("no irrelevant") << QStringList({"Budget"}) << QStringList() << QStringList({"RELEVANT"});
        QTest::newRow("none") << QStringList() << QStringList() << QStringList();
    }
    void relevancies() {
        QFETCH(QStringList, relevant);
        QFETCH(QStringList, irrelevant);
        QFETCH(QStringList, groups);
        QVresourceAllocation e;
        ARbxRelevancies r;
        r.mRelevant = relevant;
        r.mIrrelevant = irrelevant;
        r.mParentBX = &e;
        r.Setup();
        const ReportPages pages = r.run();
        QCOMPARE(faults(pages), QString());
        QCOMPARE(r.title, QStringLiteral("Relevancies"));
        QVERIFY(has(pages, QStringLiteral("Relevancies in This Solution")));
        QCOMPARE(fieldTexts(pages, QStringLiteral("xxx")), groups);
        QCOMPARE(fieldTexts(pages, QStringLiteral("fldRelevancyText")), relevant + irrelevant);
        QCOMPARE(has(pages, QStringLiteral("If a constraint were removed (or modified) the current solution would change")),
                 groups.contains(QStringLiteral("RELEVANT")));
        QCOMPARE(has(pages, QStringLiteral("If a constraint were removed, the current solution would not change")),
                 groups.contains(QStringLiteral("IRRELEVANT")));
    }

    // The lines of a real relevance analysis print unchanged.
    void realAnalysis() {
        OpenAllocation f;
        f.w->mnuFileSolve_Click();
        QVERIFY(f.e().SolutionFeasible());
        ARbxRelevancies r;
        f.w->subRelevantConstraintsCollections(r.mRelevant, r.mIrrelevant);
        QVERIFY(!r.mRelevant.isEmpty());
        r.mParentBX = &f.e();
        r.Setup();
        const ReportPages pages = r.run();
        QCOMPARE(faults(pages), QString());
        QCOMPARE(fieldTexts(pages, QStringLiteral("fldRelevancyText")), r.mRelevant + r.mIrrelevant);
    }
};

QV_TEST_MAIN(tst_specreports)

} // namespace tests_specreports

#include "tst_specreports.moc"
