// The allocation's tables in a model file made from the schema: each saved
// and loaded again, rows of alternatives outside the allocation kept, a save
// that fails part-way leaving the file as it was, and a read-only model.
#include "QvTest.h"
#include "AllocationRecorder.h"
#include "ModelFixture.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"

namespace tests_allocationtables {

namespace {
// Each identifier fills the first two fields, and the last two hold the same text in every row, so
// tests differ only in which identifiers they list and in what order. That order gives the
// alternative's index in the engine's arrays, counted from 1.
QList<QVresourceAllocation::AlternativeRow> alts(std::initializer_list<const char *> aids) {
    QList<QVresourceAllocation::AlternativeRow> rows;
    for (const char *a : aids) rows << QVresourceAllocation::AlternativeRow{QString::fromLatin1(a), QString::fromLatin1(a), "0.1", "10"};
    return rows;
}

// An engine of these alternatives on the model context's file.
struct Engine {
    // Declared before the engine because e keeps a pointer to it: members are destroyed in reverse
    // order, so the context outlives the engine that points at it. For the same reason an Engine
    // must not be copied, as the copy's mModel would still point into the first one.
    ModelContext ctx;
    QVresourceAllocation e;
    Engine(const std::shared_ptr<db::Connection> &cn, std::initializer_list<const char *> aids) {
        ctx.mAdoCn = cn;
        e.mModel = &ctx;
        e.setAlternatives(alts(aids));
    }
    // Covers four of the loaders only. Tests of musts, risks and custom constraints call
    // LoadMustsMustNotsPartials, LoadRisks or LoadConstraints themselves.
    void load() {
        e.LoadDependencies();
        e.LoadGroups();
        e.LoadFundingPools();
        e.LoadBudgetLimit();
    }
};

// Turns each row into one string with its columns joined by '|', so a whole table compares with a
// QStringList. A null becomes "<null>" to tell it from an empty text: "2|Federal|POOL|" ends in an
// empty limit, "5|1|<null>|<null>" in two nulls. Rows come in the order the query gives them, so a
// changed order fails the comparison too.
QStringList rows(QvTest::ModelFile &f, const QString &sql) {
    QStringList out;
    QStringList names;
    f.cn().forEachRow(sql, {}, names, [&](QVariant *v) {
        QStringList r;
        for (int i = 0; i < names.size(); ++i) r << (v[i].isNull() ? QStringLiteral("<null>") : v[i].toString());
        out << r.join('|');
    });
    return out;
}
} // namespace

// Each test makes its own model file, so the tests do not depend on one another. The usual course
// is that one engine saves, plain SQL checks or alters the stored rows, and a new engine on the
// same connection loads them, so that what it holds can only have come from the file.
class tst_allocationtables : public QObject {
    Q_OBJECT
private slots:
    void nothingChangedWritesNothing() {
        QvTest::ModelFile f;
        const QStringList before = QvTest::everyRow(f.cn());
        Engine a(f.connection(), {"A1", "A2"});
        a.load();
        QCOMPARE(a.e.mBudgetLimit, 0.0);
        QCOMPARE(a.e.numPools, 0);
        QCOMPARE(a.e.numGroups, 0);
        // With no change flag set the save still reports success, and neither it nor the load
        // before it may alter a row or create the budget table.
        QVERIFY(a.e.SaveDependenciesConstraintsMustsGroupsPoolsRisks());
        QCOMPARE(QvTest::everyRow(f.cn()), before);
        QVERIFY(!f.cn().TableExists("BXBudgetLimits"));
    }

    void budgetLimit() {
        QvTest::ModelFile f;
        Engine a(f.connection(), {"A1", "A2"});
        a.e.mBudgetLimit = 1234.567891;
        a.e.mBudgetLimitsChanged = true;
        QVERIFY(a.e.SaveDependenciesConstraintsMustsGroupsPoolsRisks());
        // A successful save clears the flag, which is why the test sets it again before each
        // further save.
        QVERIFY(!a.e.mBudgetLimitsChanged);
        a.e.mBudgetLimit = 99;
        a.e.mBudgetLimitsChanged = true;
        QVERIFY(a.e.SaveDependenciesConstraintsMustsGroupsPoolsRisks());
        // The second save replaces the BaseCase row instead of adding another, so one row with 99
        // is left.
        QCOMPARE(rows(f, "SELECT BXCase, \"Limit\" FROM BXBudgetLimits"), QStringList{"BaseCase|99"});
        a.e.mBudgetLimit = 1234.567891;
        a.e.mBudgetLimitsChanged = true;
        QVERIFY(a.e.SaveDependenciesConstraintsMustsGroupsPoolsRisks());
        Engine b(f.connection(), {"A1", "A2"});
        b.load();
        // The limit comes back rounded to four decimals: 1234.567891 gives 1234.5679, where
        // cutting it off would give 1234.5678.
        QCOMPARE(b.e.mBudgetLimit, 1234.5679);
        // A text that is no number loads as 0 without an error. As b already holds 1234.5679, the
        // 0 also shows that a second load overwrites the earlier value.
        f.exec("UPDATE BXBudgetLimits SET \"Limit\" = 'lots'");
        b.load();
        QCOMPARE(b.e.mBudgetLimit, 0.0);
    }

    void dependencies() {
        QvTest::ModelFile f;
        Engine a(f.connection(), {"A1", "A2", "A3"});
        // The indices are positions in the engine's list, while the table stores the numbers of
        // the identifiers. For A1, A2, A3 the two agree. The code is stored in upper case, so "d"
        // comes back as "D".
        a.e.Dependencies.set(1, 2, QStringLiteral("d"));
        a.e.Dependencies.set(2, 3, QStringLiteral("X"));
        a.e.Dependencies.set(3, 2, QStringLiteral("X"));
        a.e.Dependencies.set(3, 1, QStringLiteral("Q"));   // no code: not stored
        a.e.mDependencyChanged = true;
        QVERIFY(a.e.SaveDependenciesConstraintsMustsGroupsPoolsRisks());
        QCOMPARE(rows(f, "SELECT \"row\", BXcolumn, dependency FROM Dependencies"), (QStringList{"1|2|D", "2|3|X", "3|2|X"}));
        f.exec("INSERT INTO Dependencies (\"row\", BXcolumn, dependency) VALUES (3, 7, 'M')");

        // An allocation without A2 and A7: its rows are not loaded, yet kept.
        Engine b(f.connection(), {"A1", "A3"});
        b.load();
        // In b position 2 is A3, not A2. The stored row 1|2 is about A1 and A2 and must not turn
        // up at (1, 2), which here stands for A1 and A3.
        QCOMPARE(b.e.Dependencies.at(1, 2), QString());
        QCOMPARE(b.e.Dependencies.at(2, 0), QStringLiteral("M"));   // row 3/7 lands in column 0
        // Position (2, 1) is A3 with A1 and is therefore stored as 3|1. The kept rows follow it in
        // the result, and 3|7, although it was loaded into column 0, is there just once.
        b.e.Dependencies.set(2, 1, QStringLiteral("M"));
        b.e.mDependencyChanged = true;
        QVERIFY(b.e.SaveDependenciesConstraintsMustsGroupsPoolsRisks());
        QCOMPARE(rows(f, "SELECT \"row\", BXcolumn, dependency FROM Dependencies"),
                 (QStringList{"3|1|M", "1|2|D", "2|3|X", "3|2|X", "3|7|M"}));
        Engine c(f.connection(), {"A1", "A2", "A3"});
        c.load();
        QCOMPARE(c.e.Dependencies.at(1, 2), QStringLiteral("D"));
        QCOMPARE(c.e.Dependencies.at(3, 1), QStringLiteral("M"));
        // Loading fills the matrix without marking it as changed; otherwise merely opening an
        // allocation would lead to a write.
        QVERIFY(!c.e.mDependencyChanged);
    }

    void fundingPools() {
        QvTest::ModelFile f;
        Engine a(f.connection(), {"A1", "A2"});
        // Row 0 of Pools holds the pool names, column 0 the identifiers, rows 1 to n the limits
        // and row n + 1 the totals. With two alternatives, Pools(3, 1) is thus the total of the
        // first pool.
        a.e.numPools = 2;
        a.e.PoolsReset();
        a.e.Pools(0, 1) = QStringLiteral("O'Neil Fund");
        a.e.Pools(0, 2) = QStringLiteral("Federal");
        a.e.Pools(1, 0) = QStringLiteral("A1");
        a.e.Pools(2, 0) = QStringLiteral("A2");
        a.e.Pools(1, 1) = QStringLiteral("40");
        a.e.Pools(2, 2) = QStringLiteral(" 5e1 ");
        a.e.Pools(3, 1) = QStringLiteral("100");
        a.e.mFundingPoolsChanged = true;
        QVERIFY(a.e.SaveDependenciesConstraintsMustsGroupsPoolsRisks());
        // The totals come first under the AID "POOL", then the limits pool by pool. A pool without
        // a total still gets its POOL row, with an empty limit, whereas an empty limit of an
        // alternative gets no row. The text is stored as held, so " 5e1 " keeps its blanks.
        QCOMPARE(rows(f, "SELECT SOrder, Poolname, AID, \"Limit\" FROM FundingPools ORDER BY SOrder"),
                 (QStringList{"1|O'Neil Fund|POOL|100", "2|Federal|POOL|", "3|O'Neil Fund|A1|40", "4|Federal|A2| 5e1 "}));
        // A limit of an alternative outside the next allocation, a null limit
        // and a doubled row.
        f.exec("INSERT INTO FundingPools VALUES (5, 'O''Neil Fund', ' A9 ', ' 7 ')");
        f.exec("INSERT INTO FundingPools VALUES (6, 'Federal', 'A1', NULL)");
        f.exec("INSERT INTO FundingPools VALUES (7, 'Federal', 'A2', '60')");

        Engine b(f.connection(), {"A1", "A2"});
        b.load();
        QCOMPARE(b.e.numPools, 2);
        QCOMPARE(b.e.Pools(0, 1), QStringLiteral("O'Neil Fund"));
        QCOMPARE(b.e.Pools(3, 1), QStringLiteral("100"));
        QCOMPARE(b.e.Pools(1, 1), QStringLiteral("40"));
        QCOMPARE(b.e.Pools(1, 2), QString());   // the null limit reads empty
        QCOMPARE(b.e.Pools(2, 2), QString());   // two rows: no limit
        b.e.mFundingPoolsChanged = true;
        QVERIFY(b.e.SaveDependenciesConstraintsMustsGroupsPoolsRisks());
        // The save writes what b holds, so the null limit and both A2 rows are gone. The row of A9
        // is carried over with its blanks trimmed, and SOrder is numbered afresh from 1.
        QCOMPARE(rows(f, "SELECT SOrder, Poolname, AID, \"Limit\" FROM FundingPools ORDER BY SOrder"),
                 (QStringList{"1|O'Neil Fund|POOL|100", "2|Federal|POOL|", "3|O'Neil Fund|A1|40", "4|O'Neil Fund|A9|7"}));
        // A new name drops what others had under the old one.
        b.e.Pools(0, 1) = QStringLiteral("Renamed");
        b.e.mFundingPoolsChanged = true;
        QVERIFY(b.e.SaveDependenciesConstraintsMustsGroupsPoolsRisks());
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM FundingPools WHERE AID = 'A9'").toInt(), 0);
    }

    void groups() {
        QvTest::ModelFile f;
        Engine a(f.connection(), {"A1", "A2"});
        // G1 holds A1 twice (one membership) and A8 (outside this allocation).
        QvTest::setGroups(a.e, {{"G1", "Plant", 2, {"A1", "A1", "A8"}}, {"G2", "Road", 7, {"A2"}}});
        a.e.mGroupsChanged = true;
        QVERIFY2(a.e.SaveDependenciesConstraintsMustsGroupsPoolsRisks(), qPrintable(a.e.lastSaveError()));
        // The repeated A1 is written once, and A8 is written although this allocation has no such
        // alternative.
        QCOMPARE(rows(f, "SELECT GID, AID FROM GroupMembers ORDER BY SOrder"), (QStringList{"G1|A1", "G1|A8", "G2|A2"}));
        f.exec("UPDATE Groups SET Groupname = '  Plant  ' WHERE GID = 'G1'");

        Engine b(f.connection(), {"A1", "A2"});
        b.load();
        QCOMPARE(b.e.numGroups, 2);
        // The blanks put around the stored name are trimmed on loading.
        QCOMPARE(b.e.GroupNames[1], QStringLiteral("Plant"));
        QCOMPARE(b.e.GroupTypes[1], qint16(2));
        QCOMPARE(b.e.GroupTypes[2], qint16(7));
        // The second membership in stored order is G1 with A8, and its second column holds the
        // alternative. Members outside the allocation are loaded here, unlike dependencies on such
        // alternatives.
        QCOMPARE(b.e.GroupMembers(2, 2), QStringLiteral("A8"));
        QVERIFY(!b.e.ModelGroupMembers().size());   // nothing specified yet: empty, no error

        // Without its members table the groups load with no members.
        f.exec("DROP TABLE GroupMembers");
        Engine c(f.connection(), {"A1", "A2"});
        c.load();
        QCOMPARE(c.e.numGroups, 2);
        QCOMPARE(c.e.numGroupMembers, 0);

        // No group left: neither table.
        b.e.numGroups = b.e.numGroupMembers = 0;
        // The arrays are reset after both counts are set to 0, and the flag is still needed:
        // without it the save would leave the tables alone.
        b.e.GroupArraysReset();
        b.e.mGroupsChanged = true;
        QVERIFY(b.e.SaveDependenciesConstraintsMustsGroupsPoolsRisks());
        QVERIFY(!f.cn().TableExists("Groups"));
        QVERIFY(!f.cn().TableExists("GroupMembers"));
    }

    void mustsAndPartials() {
        QvTest::ModelFile f;
        // An older table without partial marks, holding a row of A5.
        f.exec("CREATE TABLE MustsMustNots (\"row\" INT NOT NULL PRIMARY KEY, Must INT, MustNot INT)");
        f.exec("INSERT INTO MustsMustNots VALUES (5, 1, NULL)");
        f.exec("INSERT INTO MustsMustNots VALUES (2, NULL, 0)");
        {
            // Read-only, the table stays as it is and the partial marks read empty.
            auto ro = std::make_shared<db::Connection>(db::Connection::fileConnectionString(f.path()) + QStringLiteral(";Mode=Read"));
            // A second connection to the same file, read-only through its connection string. The
            // writable one stays open, so the test can check from outside that this load adds no
            // column.
            ro->Open();
            Engine r(ro, {"A1", "A2"});
            r.e.LoadMustsMustNotsPartials();
            QCOMPARE(r.e.AltMaxs[2], QStringLiteral("0"));
            QVERIFY(!f.cn().ColumnExists("MustsMustNots", "Partial"));
        }
        Engine a(f.connection(), {"A1", "A2"});
        a.e.LoadMustsMustNotsPartials();
        // On a writable connection the load itself adds the missing Partial column; no save is
        // needed for that.
        QVERIFY(f.cn().ColumnExists("MustsMustNots", "Partial"));
        QCOMPARE(a.e.AltMaxs[2], QStringLiteral("0"));
        QCOMPARE(a.e.Partials[2], QString());
        // AltMins goes with the column Must and AltMaxs with MustNot. An emptied entry is stored
        // as null, not as 0, so A2's earlier 0 in MustNot disappears, while row 5 stays because A5
        // is outside this allocation.
        a.e.AltMins[1] = "1";
        a.e.AltMaxs[1] = "0";
        a.e.Partials[2] = "1";
        a.e.AltMaxs[2] = QString();
        a.e.mMustsMustNotChanged = true;
        QVERIFY2(a.e.SaveDependenciesConstraintsMustsGroupsPoolsRisks(), qPrintable(a.e.lastSaveError()));
        QCOMPARE(rows(f, "SELECT \"row\", Must, MustNot, \"Partial\" FROM MustsMustNots"),
                 (QStringList{"1|1|0|<null>", "2|<null>|<null>|1", "5|1|<null>|<null>"}));
        // The order differs from the stored numbers on purpose: position 1 is now A2, so its
        // partial mark must appear in Partials[1], and A1's values at index 2. Rows are matched by
        // the number in the identifier, not by position.
        Engine b(f.connection(), {"A2", "A1", "A5"});
        b.e.LoadMustsMustNotsPartials();
        QCOMPARE(b.e.Partials[1], QStringLiteral("1"));
        QCOMPARE(b.e.AltMins[2], QStringLiteral("1"));
        QCOMPARE(b.e.AltMaxs[2], QStringLiteral("0"));
        QCOMPARE(b.e.AltMins[3], QStringLiteral("1"));
        QCOMPARE(b.e.AltMaxs[3], QString());
    }

    void risks() {
        QvTest::ModelFile f;
        Engine a(f.connection(), {"A1", "A2", "A3"});
        a.e.RisksReset();
        a.e.Risks[1] = "0.8";
        a.e.Risks[2] = "0";
        a.e.mRisksChanged = true;
        QVERIFY(a.e.SaveDependenciesConstraintsMustsGroupsPoolsRisks());
        // Risks are held as text but stored as numbers.
        QCOMPARE(f.scalar("SELECT typeof(Risk) FROM BXrisks WHERE AID = 'A1'").toString(), QStringLiteral("real"));
        // A10 begins with A1, so the checks below also need identifiers to be matched whole: A1
        // keeps 0.8 and the count stays at 3. A3, which was given no risk, reads "0".
        f.exec("INSERT INTO BXrisks VALUES ('A10', 0.5)");
        Engine b(f.connection(), {"A1", "A2", "A3"});
        b.e.LoadRisks();
        QCOMPARE(b.e.NumRisks(), 3);
        QCOMPARE(b.e.Risks[1], QStringLiteral("0.8"));
        QCOMPARE(b.e.Risks[3], QStringLiteral("0"));
        // Cleared: the row of A10, outside, keeps the table.
        b.e.RisksClear();
        b.e.mRisksChanged = true;
        QVERIFY(b.e.SaveDependenciesConstraintsMustsGroupsPoolsRisks());
        QCOMPARE(rows(f, "SELECT AID, Risk FROM BXrisks"), QStringList{"A10|0.5"});
        // Only zeros for the allocation load as no risks at all.
        f.exec("INSERT INTO BXrisks VALUES ('A1', 0)");
        Engine c(f.connection(), {"A1", "A2"});
        c.e.LoadRisks();
        QCOMPARE(c.e.NumRisks(), 0);
        // Nothing left to keep: the table goes.
        Engine d(f.connection(), {"A1", "A10"});
        d.e.RisksClear();
        d.e.mRisksChanged = true;
        QVERIFY(d.e.SaveDependenciesConstraintsMustsGroupsPoolsRisks());
        QVERIFY(!f.cn().TableExists("BXrisks"));
    }

    void customConstraints() {
        QvTest::ModelFile f;
        Engine a(f.connection(), {"A1", "A2"});
        a.e.mNumConstraints = 2;
        // Column 0 holds the name, columns 1 to n the coefficients, then come Min and Max. With
        // two alternatives those are columns 3 and 4, hence the bound of 4.
        a.e.Constraints.redim(2, 4);
        a.e.Constraints(1, 0) = "Zed's staff";
        a.e.Constraints(1, 1) = "2";
        a.e.Constraints(1, 2) = "lots";   // no number: 0
        a.e.Constraints(1, 4) = "10";
        a.e.Constraints(2, 0) = "Area";
        a.e.Constraints(2, 3) = "1.5";
        a.e.mConstraintsChanged = true;
        QVERIFY2(a.e.SaveDependenciesConstraintsMustsGroupsPoolsRisks(), qPrintable(a.e.lastSaveError()));
        // Empty cells get no row: Area has only its Min, and Zed's staff has no Min. A text that
        // is no number is stored as 0 instead of being left out.
        QCOMPARE(rows(f, "SELECT SOrder, BXConstraint, AID, value FROM BXconstraints ORDER BY SOrder"),
                 (QStringList{"1|Zed's staff|A1|2", "2|Zed's staff|A2|0", "3|Zed's staff|Max|10", "4|Area|Min|1.5"}));
        f.exec("INSERT INTO BXconstraints VALUES (5, 'Zed''s staff', 'A7', 4)");
        f.exec("INSERT INTO BXconstraints VALUES (6, 'Area', ' mAx ', NULL)");
        f.exec("INSERT INTO BXconstraints VALUES (7, 'Area', 'A9', 3)");

        Engine b(f.connection(), {"A1", "A2"});
        b.e.LoadConstraints();
        QCOMPARE(b.e.numConstraints(), 2);
        // Constraints load sorted by name, not by SOrder, so Area moves to index 1 and Zed's staff
        // to index 2.
        QCOMPARE(b.e.Constraints(1, 0), QStringLiteral("Area"));   // by name
        QCOMPARE(b.e.Constraints(1, 3), QStringLiteral("1.5"));
        QCOMPARE(b.e.Constraints(1, 4), QString());                // the null reads empty
        QCOMPARE(b.e.Constraints(2, 2), QStringLiteral("0"));
        // Renamed, Zed's staff takes the coefficient of A7 along; Area keeps A9's.
        b.e.Constraints(2, 0) = "Staff";
        b.e.mConstraintsChanged = true;
        QVERIFY(b.e.SaveDependenciesConstraintsMustsGroupsPoolsRisks());
        // A renamed constraint keeps the coefficients of alternatives outside the allocation,
        // whereas a renamed funding pool loses their limits.
        QCOMPARE(f.scalar("SELECT BXConstraint FROM BXconstraints WHERE AID = 'A7'").toString(), QStringLiteral("Staff"));
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM BXconstraints WHERE AID = 'A9'").toInt(), 1);
    }

    // Dependencies and pools go in before the groups fail on two groups of
    // one identifier: everything is taken back and every flag stays set.
    void failedSaveLeavesTheFile() {
        QvTest::ModelFile f;
        Engine a(f.connection(), {"A1", "A2"});
        a.e.mBudgetLimit = 10;
        a.e.mBudgetLimitsChanged = true;
        QVERIFY(a.e.SaveDependenciesConstraintsMustsGroupsPoolsRisks());
        // Taken after a successful save, so the file already holds a budget limit of 10 that the
        // failed save must leave in place of the new 20.
        const QStringList before = QvTest::everyRow(f.cn());
        a.e.Dependencies.set(1, 2, "D");
        a.e.mDependencyChanged = true;
        a.e.numPools = 1;
        a.e.PoolsReset();
        a.e.Pools(0, 1) = "P";
        a.e.mFundingPoolsChanged = true;
        a.e.numGroups = 2;
        a.e.GroupArraysReset();
        // Index 0 is unused. "G1" and "g1" count as the same identifier because case is ignored,
        // and that is what makes the save fail.
        a.e.GroupIDs = {QString(), "G1", "g1"};
        a.e.mGroupsChanged = true;
        a.e.mBudgetLimit = 20;
        a.e.mBudgetLimitsChanged = true;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("the model file is as it was"));
        QVERIFY(!a.e.SaveDependenciesConstraintsMustsGroupsPoolsRisks());
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QvTest::everyRow(f.cn()), before);
        // The rollback has to undo the creation of tables as well as the rows put into them.
        QVERIFY(!f.cn().TableExists("Dependencies"));
        // With the flags still set, a later save would try all four parts again.
        QVERIFY(a.e.mDependencyChanged && a.e.mFundingPoolsChanged && a.e.mGroupsChanged && a.e.mBudgetLimitsChanged);
    }

    void readOnlyModel() {
        QvTest::ModelFile f;
        const QString path = f.path();
        // The writable connection is closed first, so the file is then open through the read-only
        // one alone.
        f.close();
        auto ro = std::make_shared<db::Connection>(db::Connection::fileConnectionString(path) + QStringLiteral(";Mode=Read"));
        ro->Open();
        QVERIFY(ro->readOnly());
        Engine a(ro, {"A1", "A2"});
        // Gives the save something to write. The refusal must show its message, return false,
        // leave the flag set and create no table.
        a.e.mBudgetLimitsChanged = true;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("The model is open read-only: the allocation cannot be saved."));
        QVERIFY(!a.e.SaveDependenciesConstraintsMustsGroupsPoolsRisks());
        QV_VERIFY_PROMPTS(p);
        QVERIFY(a.e.mBudgetLimitsChanged);
        QVERIFY(!ro->TableExists("BXBudgetLimits"));
    }
};

QV_TEST_MAIN(tst_allocationtables)
} // namespace tests_allocationtables
#include "tst_allocationtables.moc"
