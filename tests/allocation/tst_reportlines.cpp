// Every report of the allocation window and its editors, on a solved model
// with constraints, dependencies, groups, funding pools and risks: each text
// box a layout places is as high as the lines its text takes (one line of
// its font at least, every line of a wrapped text), so no title or heading
// prints with its descenders cut off.
#include "OpenAllocation.h"
#include "AllocationRecorder.h"
#include "ReportCheck.h"

#include "allocation/reports/ARbxGridTables.h"
#include "allocation/reports/ARbxMain.h"
#include "allocation/reports/ARbxModelSpecs.h"
#include "allocation/reports/AllocationEditorGrids.h"
#include "allocation/reports/AllocationReportRuns.h"
#include "allocation/windows/frmRisks.h"

namespace tests_reportlines {

using namespace OpenAllocationFixture;
using namespace ReportCheck;
using namespace AllocationReports;

namespace {
// Two constraints, a dependency and a mutual exclusion, two groups and two pools.
void everyFamily(QVresourceAllocation &e) {
    const int n = e.numAlts();
    e.Constraints.redim(2, n + 2);
    e.Constraints(1, 0) = QStringLiteral("Risk");
    e.Constraints(2, 0) = QStringLiteral("Size");
    for (int i = 1; i <= n; ++i) {
        e.Constraints(1, i) = QStringLiteral("2");
        e.Constraints(2, i) = QString::number(i);
    }
    e.Constraints(2, n + 2) = QStringLiteral("100");
    e.DependenciesReset();
    e.Dependencies.set(1, 3, QStringLiteral("D"));
    e.Dependencies.set(2, 4, QStringLiteral("X"));
    QvTest::setGroups(e, {{"G1", "Coast", 1, {"A1", "A2"}}, {"G2", "Inland", 3, {"A4"}}});
    e.numPools = 2;
    e.PoolsReset();
    const QList<QStringList> amounts{{"50", "40", "", ""}, {"", "", "", "1234"}};
    for (int j = 1; j <= 2; ++j) {
        e.Pools(0, j) = QStringLiteral("P%1").arg(j);
        e.Pools(n + 1, j) = j == 1 ? QStringLiteral("60") : QStringLiteral("5000");
        for (int i = 1; i <= n; ++i) {
            e.Pools(i, 0) = e.AID[size_t(i)];
            e.Pools(i, j) = amounts[j - 1].value(i - 1);
        }
    }
}
} // namespace

class tst_reportlines : public QObject {
    Q_OBJECT
private slots:
    void boxesHoldTheirLines_data() {
        QTest::addColumn<QString>("report");
        for (const char *r : {"main", "model specifications", "relevancies", "constraints", "dependencies", "depends on",
                              "dependent on", "mutually exclusive", "no dependencies", "groups", "funding pools", "risks",
                              "increasing budgets"})
            QTest::newRow(r) << QString::fromLatin1(r);
    }
    void boxesHoldTheirLines() {
        QFETCH(QString, report);
        OpenAllocation f(fourAlts(), 100, everyFamily);
        f.model.mShowNoneAidOrIndex = 1;
        f.w->mnuFileSolve_Click();
        ARbxCombined doc;
        if (report == QLatin1String("main")) {
            ARbxMain r;
            r.mMain = f.e().mMain;
            r.mParentBXfrm = f.w;
            r.mParentBX = &f.e();
            r.Setup();
            doc.append(r);
        } else if (report == QLatin1String("model specifications")) {
            ARbxModelSpecs r;
            r.mParentBX = &f.e();
            r.mParentBXfrm = f.w;
            r.Setup();
            r.mSpecs = f.e().DisplayModel();
            doc.append(r);
        } else if (report == QLatin1String("relevancies")) {
            appendRelevancies(*f.w, doc);
        } else if (report == QLatin1String("constraints")) {
            appendConstraints(*f.w, doc);
        } else if (report == QLatin1String("groups")) {
            withGroups(*f.w, [&](const FlexGrid &g) { appendGroups(&f.e(), g, doc); });
        } else if (report == QLatin1String("funding pools")) {
            withFundingPools(*f.w, [&](const FlexGrid &p, const FlexGrid &r) { appendFundingPools(&f.e(), p, r, doc); });
        } else if (report == QLatin1String("risks")) {
            auto *d = qobject_cast<frmRisks *>(Allocation::QvcOpenBxRisksReturnForm(f.model));
            QVERIFY(d);
            ARbxRisks r;
            r.mParentBX = &f.e();
            r.grid(*d->flxRisks);
            d->close();
            doc.append(r);
        } else if (report == QLatin1String("increasing budgets")) {
            withIncreasingBudgets(*f.w, [&](frmIncreasingBudgets &ib) { appendIncreasingBudgets(ib, doc, true, true, true); });
        } else {
            const QStringList kinds{"dependencies", "depends on", "dependent on", "mutually exclusive", "no dependencies"};
            withDependencies(*f.w, [&](const FlexGrid &g) { doc = dependencyReport(int(kinds.indexOf(report)) + 1, g, &f.e()); });
        }
        QVERIFY(doc.pageCount() > 0);
        QCOMPARE(shortBoxes(doc.pages).join(QLatin1Char('\n')), QString());
        QCOMPARE(faults(doc.pages), QString());
    }

    // Increasing Budgets' list of the alternatives funded: the first funded
    // name follows the budget labels at once, with no empty framed line
    // between them (the steps' thin rule is no heading to be grown to a line).
    void fundedNamesFollowTheBudgetLabels() {
        OpenAllocation f(fourAlts(), 100, everyFamily);
        f.w->mnuFileSolve_Click();
        ARbxCombined doc;
        withIncreasingBudgets(*f.w, [&](frmIncreasingBudgets &ib) { appendIncreasingBudgets(ib, doc, false, true, false); });
        QVERIFY(doc.pageCount() > 0);
        double labelsEnd = -1, firstName = -1;
        for (const PlacedItem &i : doc.pages.pages[0].items) {
            if (i.kind != ItemKind::Text) continue;
            if (i.text == QLatin1String("Cost")) labelsEnd = i.box.bottom();
            else if (labelsEnd > 0 && firstName < 0 && !i.text.trimmed().isEmpty() && i.box.top() >= labelsEnd) firstName = i.box.top();
        }
        QVERIFY(labelsEnd > 0 && firstName > 0);
        QVERIFY2(firstName - labelsEnd < lineHeight(QFont(QStringLiteral("Arial"), 10)) / 2,
                 qPrintable(QStringLiteral("labels end at %1, the first name starts at %2").arg(labelsEnd).arg(firstName)));
    }
};

QV_TEST_MAIN(tst_reportlines)
} // namespace tests_reportlines

#include "tst_reportlines.moc"
