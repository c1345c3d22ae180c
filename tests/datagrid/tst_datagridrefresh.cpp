// The data grid after a command that changes priorities: filled again at
// once while its tab is shown; while another tab is shown only marked out
// of date, and filled with the totals of the new priorities when its tab is
// entered. The fixture's covering objectives are Price (N2, 0.5), Quality
// (N3, 0.3), Fit (N4, 0.2) and Misc (N5, 0) below the goal N1.
#include "DataGridWindow.h"

#include "datagrid/DataGridTotals.h"
#include "engine/EngineSupport.h"
#include "shell/TabSupport.h"
#include "platform/tabs/TabStrip.h"
#include "assessment/AssessmentCommands.h"

#include <QtTest>

namespace tests_datagridrefresh {

namespace {

struct Stale : WindowGrid {
    Stale() {
        asFacilitator();
        m.model().mNextPersonID = 1;   // no participants: the command asks nothing more
        m.model().mFmtStr = QStringLiteral("0.0000");
        m.Tab1->setCurrTab(8);
        m.Tab1->setCurrTab(0);
        // The goal's four objectives judged equal: each gets a quarter.
        const QStringList kids{QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("N4"), QStringLiteral("N5")};
        for (int i = 0; i < kids.size(); ++i)
            for (int j = i + 1; j < kids.size(); ++j) Engine::addJudgment(m.model(), QStringLiteral("N1"), kids[i], kids[j], 1.0, QStringLiteral("0"));
    }
    // The totals column of every alternative's row.
    QStringList totals() {
        QStringList out;
        for (int k = 1; k <= m.model().mcAltsGlobal.Count(); ++k) out << g.TextMatrix(k + 1, m.model().mposTotals);
        return out;
    }
    // The totals the model's priorities give, as the grid writes them.
    QStringList expectedTotals() {
        DataGrid::TotalsRequest req;
        req.ideal = m.model().mSynIdeal != 0;
        const DataGrid::TotalsResult r = DataGrid::computeTotals(m.model(), req);
        QStringList out;
        for (int k = 1; k <= m.model().mcAltsGlobal.Count(); ++k)
            out << (r.action[size_t(k)] == DataGrid::TotalCell::Write ? DataGridSupport::fmt(m, r.shown[size_t(k)]) : QString());
        return out;
    }
    void recalculate() {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbYes, "This will recalculate the entire model");
        m.assessment()->mnuAssessRecalculateEntireModel_Click();
        QV_VERIFY_PROMPTS(p);
        // The grid follows the recalculation's change as the event loop runs.
        QCoreApplication::processEvents();
    }
};

} // namespace

class tst_datagridrefresh : public QObject {
    Q_OBJECT
private slots:
    void afterRecalculation_data() {
        QTest::addColumn<bool>("shown");
        QTest::newRow("grid hidden") << false;
        QTest::newRow("grid shown") << true;
    }
    void afterRecalculation() {
        QFETCH(bool, shown);
        Stale f;
        if (shown) f.m.Tab1->setCurrTab(8);
        const QStringList before = f.totals();
        QCOMPARE(before, f.expectedTotals());
        // A mark no fill writes: it stays for as long as the grid is not filled again.
        f.g.setTextMatrix(0, f.m.model().mposCosts, QStringLiteral("not filled since"));

        f.recalculate();
        const QStringList now = f.expectedTotals();
        QVERIFY(now != before);   // the new priorities move the totals
        if (shown) {
            QVERIFY(f.m.model().mFlxDataUpToDate);
            QCOMPARE(f.totals(), now);
            QVERIFY(f.g.TextMatrix(0, f.m.model().mposCosts).isEmpty());
            return;
        }
        // Nobody sees the grid: it is left as it was, marked out of date.
        QVERIFY(!f.m.model().mFlxDataUpToDate);
        QCOMPARE(f.totals(), before);
        QCOMPARE(f.g.TextMatrix(0, f.m.model().mposCosts), QStringLiteral("not filled since"));

        f.m.Tab1->setCurrTab(8);
        QVERIFY(f.m.model().mFlxDataUpToDate);
        QCOMPARE(f.totals(), now);
        QVERIFY(f.g.TextMatrix(0, f.m.model().mposCosts).isEmpty());
        QCOMPARE(f.text(2, "N2"), QStringLiteral("12"));   // the data are shown again as well
        QCOMPARE(f.text(2, "N3"), QStringLiteral("Excellent"));
    }
};

QV_TEST_MAIN(tst_datagridrefresh)

} // namespace tests_datagridrefresh
#include "tst_datagridrefresh.moc"
