// The allocation's alternatives taken from the data grid of a model (a
// real grid, offscreen): the selection, the ideal alternative, the totals
// column and the activity groups derived from names like Plant:Large.
#include "QvTest.h"
#include "CostGrid.h"
#include "ModelFixture.h"

#include "allocation/AllocationOpening.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "platform/db/Connection.h"
#include "model/ModelChanges.h"

namespace tests_allocationdatagrid {

namespace {
// Costs 100, 200, ...
struct AllocGrid : CostGrid {
    // The display switches are process-wide, so they are set before the grid is filled rather than
    // left to whatever ran earlier. With three names the costs are 100, 200 and 300, for A1, A2
    // and A3.
    explicit AllocGrid(const QStringList &names) {
        gProcess().gShowFullPath = false;
        gProcess().gShowGlobalAltIDs = false;
        model.mShowNoneAidOrIndex = 2;
        fill(names, steps(int(names.size()), 100));
    }
    // The engine's alternatives count from 1, so slot 0 of AID is skipped. After a refused setup
    // numAlts() must be 0 for this to give the empty list the tests expect.
    QStringList aids(const QVresourceAllocation &e) {
        QStringList out;
        for (int i = 1; i <= e.numAlts(); ++i) out << e.AID[size_t(i)];
        return out;
    }
};
} // namespace

// Except for the opening command, the tests share one path: fill an AllocGrid, tie an engine to
// its model and host through mMain, then call SetupArraysFromDataGrid and read the engine's
// arrays. mMain has to be set first, as it is how the engine reaches the grid.
class tst_allocationdatagrid : public QObject {
    Q_OBJECT
private slots:
    // The numbers are grid rows, not alternative numbers: A1 stands in row 2, so rows 2 and 4 give
    // A1 and A3. An empty list of rows leaves the grid unmarked.
    void selection_data() {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QStringList>("taken");
        QTest::newRow("none: all") << QList<int>{} << QStringList{"A1", "A2", "A3"};
        QTest::newRow("first and last") << QList<int>{2, 4} << QStringList{"A1", "A3"};
        QTest::newRow("one: refused") << QList<int>{3} << QStringList{};
    }
    void selection() {
        QFETCH(QList<int>, rows);
        QFETCH(QStringList, taken);
        AllocGrid f({"Tower", "Park", "Loft"});
        for (int r : rows) f.select(r);
        QvTest::Prompts p;
        // The message comes up inside SetupArraysFromDataGrid, so it has to be announced before
        // that call.
        if (rows.size() == 1) p->expectMessage(Prompt::vbOK, QStringLiteral("There must be at least two factors for Allotrix."));
        QVresourceAllocation e;
        e.mMain = AllocationParent(f.model, f.host());
        e.SetupArraysFromDataGrid();
        QCOMPARE(f.aids(e), taken);
        if (!taken.isEmpty()) {
            // Slot 0 and two slots after the last alternative are held besides the costs: three
            // alternatives make 6 slots, with the costs in 1 to 3 and slot 4 empty.
            QCOMPARE(int(e.Costs.size()), e.numAlts() + 3);
            QCOMPARE(e.Costs[1], QStringLiteral("100"));
            QCOMPARE(e.Costs[size_t(e.numAlts()) + 1], QString());
            // The total as computed, which the grid shows rounded.
            QCOMPARE(Conv::Format(Globals::fcnToDouble(e.Benefits[1], QLocale::c()), f.model.mFmtStr, QLocale()),
                     f.flxData()->TextMatrix(2, f.model.mposTotals));
            QCOMPARE(e.ModelAltNames().size(), taken.size());
        }
        // Checked after the refusal too: the total cost view must be off whichever way the setup
        // ends.
        QCOMPARE(f.state("ID_ViewDataTotalCost_1"), 0);
        QV_VERIFY_PROMPTS(p);
    }

    // The ideal alternative is no alternative to fund, whether or not it is
    // marked.
    void idealAlternativeNotTaken() {
        AllocGrid f({"Tower", "Park", "Loft"});
        FlexGrid &g = *f.flxData();
        // Inserted at row 2, the ideal pushes A1, A2 and A3 down to rows 3, 4 and 5. The three
        // marks below therefore fall on A0, A1 and A2, and A3 is missing from the result because
        // it is unmarked.
        g.AddItem(QStringLiteral("A0\t\t\tIdeal"), 2);
        f.alt("A0", "Ideal");
        f.select(2);
        f.select(3);
        f.select(4);
        QvTest::Prompts p;
        QVresourceAllocation e;
        e.mMain = AllocationParent(f.model, f.host());
        e.SetupArraysFromDataGrid();
        QCOMPARE(f.aids(e), (QStringList{"A1", "A2"}));
    }

    void activityGroups_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("members");
        // A group reads as id, name and type, a member as group id and alternative. The part
        // before the colon names the activity, and the answer sets the type: yes gives 2 (exactly
        // one), no gives 1 (at most one).
        QTest::newRow("adjacent, yes") << QStringList{"Plant:Large", "Plant:Small", "Road:A"} << true << QStringList{"G1 Plant 2", "G2 Road 2"}
                                       << QStringList{"G1 A1", "G1 A2", "G2 A3"};
        // Levels of one activity need not be neighbours: A3 joins G1 although Road stands between.
        // Groups are numbered by first appearance, while members keep the order of the
        // alternatives.
        QTest::newRow("apart, no") << QStringList{"Plant:Large", "Road:A", "Plant:Small"} << false << QStringList{"G1 Plant 1", "G2 Road 1"}
                                   << QStringList{"G1 A1", "G2 A2", "G1 A3"};
    }
    void activityGroups() {
        QFETCH(QStringList, names);
        QFETCH(bool, yes);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, members);
        AllocGrid f(names);
        QvTest::Prompts p;
        p->expectMessage(yes ? Prompt::vbYes : Prompt::vbNo, QStringLiteral("Must one level be selected from each activity?"));
        QVresourceAllocation e;
        e.mMain = AllocationParent(f.model, f.host());
        e.SetupArraysFromDataGrid();
        QV_VERIFY_PROMPTS(p);
        QStringList g, k;
        for (int i = 1; i <= e.numGroups; ++i) g << QStringLiteral("%1 %2 %3").arg(e.GroupIDs[size_t(i)], e.GroupNames[size_t(i)]).arg(e.GroupTypes[size_t(i)]);
        for (int i = 1; i <= e.numGroupMembers; ++i) k << e.GroupMembers(i, 1) + ' ' + e.GroupMembers(i, 2);
        QCOMPARE(g, groups);
        QCOMPARE(k, members);
    }

    // No message is announced in these cases. A single name without a colon is enough to rule
    // activities out, and so is a Groups table in the model file, even one without rows.
    void noQuestionWithoutActivities_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("groupsTable");
        QTest::newRow("one name without colon") << QStringList{"Plant:Large", "Road"} << false;
        QTest::newRow("a groups table") << QStringList{"Plant:Large", "Road:A"} << true;
    }
    void noQuestionWithoutActivities() {
        QFETCH(QStringList, names);
        QFETCH(bool, groupsTable);
        AllocGrid f(names);
        QvTest::ModelFile file;
        if (groupsTable) file.exec("CREATE TABLE Groups (GID TEXT)");
        f.model.mAdoCn = file.connection();
        QvTest::Prompts p;
        QVresourceAllocation e;
        e.mMain = AllocationParent(f.model, f.host());
        e.SetupArraysFromDataGrid();
        QCOMPARE(e.numAlts(), 2);
        QCOMPARE(e.numGroups, 0);
        QV_VERIFY_PROMPTS(p);
        // file is declared after f and so is destroyed before it; the model lets go of the
        // connection while the file still exists.
        f.model.mAdoCn.reset();
    }

    // Costs and names go back to the grid and the records, by the grid's rules.
    void costsAndNamesWrittenBack_data() {
        QTest::addColumn<float>("pid");
        QTest::addColumn<bool>("renamed");
        QTest::newRow("facilitator") << 0.0f << true;
        QTest::newRow("participant") << 2.0f << false;
    }
    // One save carries a good cost (A1), a text that is no number (A2) and a new name (A3). Costs
    // are written for either person; the name depends on mPID.
    void costsAndNamesWrittenBack() {
        QFETCH(float, pid);
        QFETCH(bool, renamed);
        AllocGrid f({"Tower", "Park", "Loft"});
        QvTest::Prompts p;
        QVresourceAllocation e;
        e.mMain = AllocationParent(f.model, f.host());
        e.SetupArraysFromDataGrid();
        f.model.mPID = pid;
        f.model.changes().setUnsavedByHand(false);
        FlexGrid &g = *f.flxData();
        // Row 3 is A2, whose new cost "lots" must be turned down, leaving the grid's text as it
        // was.
        const QString costBefore = g.TextMatrix(3, f.model.mposCosts);
        e.Costs[1] = QStringLiteral("250");
        e.Costs[2] = QStringLiteral("lots");
        e.AltName[3] = QStringLiteral("Loft two");
        e.mCostsChanged = e.mAltNamesChanged = true;
        p->expectMessage(Prompt::vbOK, QStringLiteral("not numbers and were not written back to the model: Park"));
        if (!renamed) p->expectMessage(Prompt::vbOK, QStringLiteral("Only the Facilitator can add/modify alternatives"));
        // The save reports success even though a cost, and for the participant the name, was not
        // taken; those are told by message alone.
        QVERIFY(e.SaveDependenciesConstraintsMustsGroupsPoolsRisks());
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(g.TextMatrix(2, f.model.mposCosts), QStringLiteral("250"));
        QCOMPARE(g.TextMatrix(3, f.model.mposCosts), costBefore);
        // The cost is kept twice under the same key, as text in mcAltsData and as a number in
        // mcAltsValues. Both must follow the grid and be marked changed.
        const AltData *d = f.model.mcAltsData.Find(QStringLiteral("A1N0"));
        QVERIFY(d && d->Data == QLatin1String("250") && d->Changed);
        const AltValue *v = f.model.mcAltsValues.Find(QStringLiteral("A1N0"));
        QVERIFY(v && v->Value == 250.0 && v->Changed);
        QCOMPARE(f.model.mcAltsGlobal.Find(QStringLiteral("A3"))->AltName, renamed ? QStringLiteral("Loft two") : QStringLiteral("Loft"));
        QVERIFY(f.model.mEditsNotInWorkingCopy);
        QVERIFY(!e.mCostsChanged && !e.mAltNamesChanged);
    }

    // The command: one marked alternative is refused before an engine is made.
    void openingCommand() {
        AllocGrid f({"Tower", "Park", "Loft"});
        // The mark is put straight into the model's selection, not made in the grid. The command's
        // refusal speaks of alternatives where the engine's own speaks of factors, so the wording
        // shows which check answered.
        f.model.mcAltsSelected.Add(QStringLiteral("A2"), QStringLiteral("A2"));
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("There must be at least two alternatives for Allotrix."));
        Allocation::subResourceAllocationWithoutExcel(f.model, f.host());
        QVERIFY(!Allocation::mBXCls(f.model));
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_allocationdatagrid)
} // namespace tests_allocationdatagrid
#include "tst_allocationdatagrid.moc"
