// Queries a model supplies for its participants: only a plain select of the
// People table is run, and whatever runs is stopped once it takes too long or
// returns too many rows, with a message instead of a frozen program.
#include "ModelFixture.h"
#include "QvTest.h"
#include "model/SqlChecks.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QFile>
#include <memory>

namespace tests_sqlchecks {

namespace {
// Drives the SqlChecks functions against small throwaway databases, in three stages: the text a
// model's query turns into, the verdict on that text alone, and the run of an accepted query under
// limits. Most tests are table-driven: a _data slot supplies rows and the slot of the same name
// runs once for each. The limits sit in one shared object reached through
// SqlChecks::queryLimits(), so a test changes them in place and cleanup puts the defaults back.
// The helper here numbers people from 0, all taking part, with PID 1 alone marked Combined.
std::unique_ptr<db::Connection> peopleDb(const QString &name, int people) {
    auto cn = QvTest::newDatabase(QvTest::tempPath(name));
    cn->Execute(QStringLiteral("CREATE TABLE People (PID INT, PersonName TEXT, Participating INT, Combined INT)"));
    db::inTransaction(*cn, [&] {
        for (int i = 0; i < people; ++i)
            cn->Execute(QStringLiteral("INSERT INTO People VALUES (?, ?, -1, ?)"), {i, QStringLiteral("P%1").arg(i), i == 1 ? -1 : 0});
    });
    return cn;
}
} // namespace

class tst_sqlchecks : public QObject {
    Q_OBJECT
private slots:
    // Runs after every data row, not just after every test. Without it a limit such as 10 rows or
    // 200 ms would carry over into whatever runs next.
    void cleanup() { SqlChecks::queryLimits() = SqlChecks::QueryLimits(); }

    // An empty active-participants query stands for those taking part, or for
    // everyone, as each reader names it; a query of the model's own is kept.
    // The statements built for the combination read everyone behind an empty one.
    void emptyPeopleQuery_data() {
        QTest::addColumn<QString>("peopleActive");
        QTest::addColumn<bool>("participating");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<int>>("pids");
        const QString mine = QStringLiteral("select * from People where PID >= 3 order by PID");
        // The text is compared exactly, down to the two blanks before Where. PID 3 is absent from
        // the result because its row has Participating 0.
        QTest::newRow("empty, participating") << QString() << true
                                              << "Select * from People  Where Participating <>0 order by PID"
                                              << QList<int>{0, 1, 2, 4};
        QTest::newRow("empty, everyone") << QString() << false << "Select * from People order by PID"
                                         << QList<int>{0, 1, 2, 3, 4};
        // A query of the model's own wins over the participating choice: PID 3 is read here
        // although that person does not take part.
        QTest::newRow("the model's, participating") << mine << true << mine << QList<int>{3, 4};
        QTest::newRow("the model's, everyone") << mine << false << mine << QList<int>{3, 4};
    }
    void emptyPeopleQuery() {
        QFETCH(QString, peopleActive);
        QFETCH(bool, participating);
        QFETCH(QString, query);
        QFETCH(QList<int>, pids);
        const auto which = participating ? SqlChecks::NoPeopleQuery::Participating : SqlChecks::NoPeopleQuery::Everyone;
        QCOMPARE(SqlChecks::activePeopleQuery(peopleActive, which), query);

        // Rows put in out of order, one not taking part: each query reads them by PID.
        auto cn = QvTest::newDatabase(QvTest::tempPath(QStringLiteral("defaults")));
        cn->Execute(QStringLiteral("CREATE TABLE People (PID INT, PersonName TEXT, Participating INT, Combined INT)"));
        for (int pid : {4, 2, 0, 3, 1})
            cn->Execute(QStringLiteral("INSERT INTO People VALUES (?, ?, ?, ?)"),
                        {pid, QStringLiteral("P%1").arg(pid), pid == 3 ? 0 : -1, pid == 1 ? -1 : 0});
        db::Recordset rs;
        // The default texts take the same checked way as a model's query, so they have to pass the
        // plain-select check themselves.
        SqlChecks::openPeopleQuery(rs, SqlChecks::activePeopleQuery(peopleActive, which), *cn);
        QList<int> read;
        for (; !rs.eof(); rs.MoveNext()) read << rs.value(QStringLiteral("PID")).toInt();
        QCOMPARE(read, pids);

        // What follows concerns only the statements built behind an empty query, so rows with a
        // query of their own end here.
        if (!peopleActive.isEmpty()) return;
        // Both statements leave out the combined participant, this one by PID 1 and the next by
        // the Combined column. Neither looks at Participating, so PID 3 stays in.
        QCOMPARE(SqlChecks::sqlPeoplePart(peopleActive), QStringLiteral("Select PID from People where PID <> 1"));
        QCOMPARE(SqlChecks::sqlPeopleToCombine(peopleActive, 0),
                 QStringLiteral("Select * from People where Combined = 0 Order by PID"));
    }

    void peopleQueries_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("all") << "Select * from People order by PID" << true;
        QTest::newRow("participating, trailing blank") << "Select * from People where Participating <> 0 order by PID " << true;
        // A closing semicolon, even with a blank after it, is still one statement; the "two
        // statements" row below shows that text after the semicolon is not accepted.
        QTest::newRow("standard, semicolon") << "SELECT * FROM People WHERE PID > 1 ORDER BY PID; " << true;
        QTest::newRow("quoted table") << "select PID, PersonName from [People] where PID >= 2" << true;
        QTest::newRow("alias") << "select p.* from People p where p.PID > 1" << true;
        QTest::newRow("alias with as") << "select p.PID from People as p order by p.PID" << true;
        // Each further copy multiplies the rows: with 10 people, eight copies would give
        // 100000000.
        QTest::newRow("cross join of eight")
            << "select * from People a, People b, People c, People d, People e, People f, People g, People h" << false;
        QTest::newRow("two tables") << "select * from People, Judgments" << false;
        QTest::newRow("join") << "select * from People inner join People q on 1" << false;
        // Refused although it reads nothing but People: a nested select is enough, wherever it
        // stands.
        QTest::newRow("sub-select") << "select * from People where PID in (select PID from People)" << false;
        QTest::newRow("sub-select in columns") << "select (select count(*) from People), PID from People" << false;
        QTest::newRow("recursive") << "with recursive c(x) as (select 1 union all select x + 1 from c) select * from People" << false;
        QTest::newRow("huge values") << "select randomblob(1000000000) from People" << false;
        // Guards against matching the table name by its beginning only.
        QTest::newRow("another table") << "select * from Peoples" << false;
        QTest::newRow("two statements") << "select * from People; delete from People" << false;
        QTest::newRow("update") << "update People set PersonName = 'x'" << false;
        // Blank text is an error at this level. The default for an empty query comes from
        // activePeopleQuery, which has to be applied first.
        QTest::newRow("empty") << "  " << false;
    }
    void peopleQueries() {
        QFETCH(QString, sql);
        QFETCH(bool, accepted);
        bool ok = true;
        try {
            // Gets the text and no connection, so the verdict cannot depend on the data. Refusal
            // is told by an exception, and each one must carry the same error number.
            SqlChecks::checkedPeopleQuery(sql);
        } catch (const QvError &e) {
            ok = false;
            QCOMPARE(e.number(), int(QvError::InvalidProcedureCall));
        }
        QCOMPARE(ok, accepted);
    }

    // A statement that runs without end is stopped at the time limit, and the
    // connection works normally afterwards.
    void runawayStatementsAreStopped() {
        auto cn = peopleDb(QStringLiteral("runaway.ahp"), 3);
        SqlChecks::queryLimits().timeMs = 200;
        {
            // The inner block ends the bound's life before the count below, which therefore runs
            // on the connection without it.
            SqlChecks::QueryBound bound(*cn);
            // The recursion has no end condition and count(*) gives its row only after the last
            // input row, so this call would never return by itself.
            QVERIFY_THROWS_EXCEPTION(QvError, cn->Scalar(QStringLiteral(
                "with recursive c(x) as (select 1 union all select x + 1 from c) select count(*) from c")));
            // Tells a stop by the bound apart from any other database error, which would satisfy
            // the line above just as well.
            QVERIFY(bound.stopped());
        }
        QCOMPARE(cn->Scalar(QStringLiteral("select count(*) from People")).toInt(), 3);
    }

    void openPeopleQueryLimits_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("rows");
        QTest::addColumn<qint64>("steps");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("refusal");   // empty: opened
        const qint64 mb64 = 64 << 20;
        // The qint64 casts are needed: QTest checks the type of each streamed value against its
        // column, and a plain int would not match.
        QTest::newRow("within the limits") << "select * from People order by PID" << 1000 << qint64(200000000) << mb64 << "";
        QTest::newRow("too many rows") << "select * from People" << 10 << qint64(200000000) << mb64 << "more than 10 rows";
        // At most 500 rows can come back, far below 100000, so only the 1000 steps can stop this
        // one. The pattern starts with a wildcard, so names have to be searched through.
        QTest::newRow("too much work") << "select * from People where PersonName like '%9%'" << 100000 << qint64(1000) << mb64
                                       << "was stopped";
        // Would also yield 500 x 500 = 250000 rows, over the row limit, but the expected message
        // shows that the text is refused first.
        QTest::newRow("cross join") << "select * from People a, People b" << 100000 << qint64(200000000) << mb64 << "not a plain query";
        // Values that double at each step pass the plain-query check; the
        // database refuses to make one past the bound, wherever it stands.
        QString growing = QStringLiteral("PersonName");
        // hex writes two characters for each byte, so 22 levels turn the 2 bytes of "P0" into 2 x
        // 4194304 = 8388608.
        for (int i = 0; i < 22; ++i) growing = QStringLiteral("hex(%1)").arg(growing);
        const QString larger = QStringLiteral("was stopped: it makes a value larger than 1 MB");
        QTest::newRow("nested hex in the condition")
            << QStringLiteral("select * from People where PID < 3 and length(%1) > 0").arg(growing) << 100000 << qint64(200000000) << mb64
            << larger;
        QTest::newRow("nested hex in the columns") << QStringLiteral("select PID, %1 as h from People where PID < 3").arg(growing)
                                                   << 100000 << qint64(200000000) << mb64 << larger;
        // The 500 rows are well under the row limit, so the byte limit decides: 20000 bytes are
        // passed once rows count for more than 40 each on average. The message names both limits.
        QTest::newRow("rows that hold too much") << "select * from People" << 100000 << qint64(200000000) << qint64(20000)
                                                 << "returns more than 100000 rows or more than 0.02 MB";
    }
    void openPeopleQueryLimits() {
        QFETCH(QString, sql);
        QFETCH(int, rows);
        QFETCH(qint64, steps);
        QFETCH(qint64, bytes);
        QFETCH(QString, refusal);
        // The table is filled before the limits are lowered, so they bear on the query under test
        // and not on the setup.
        auto cn = peopleDb(QStringLiteral("limits.ahp"), 500);
        SqlChecks::queryLimits().rows = rows;
        SqlChecks::queryLimits().steps = steps;
        SqlChecks::queryLimits().bytes = bytes;
        db::Recordset rs;
        // Stays empty when nothing is thrown, so a query that should be refused but opens fails
        // the contains check below.
        QString message;
        try {
            SqlChecks::openPeopleQuery(rs, sql, *cn);
        } catch (const QvError &e) {
            message = e.message();
        }
        if (refusal.isEmpty()) {
            QVERIFY2(message.isEmpty(), qPrintable(message));
            QCOMPARE(rs.RecordCount(), 500);
        } else {
            QVERIFY2(message.contains(refusal), qPrintable(message));
        }
        // Refused, stopped or opened, the query must leave the connection usable and the table
        // whole.
        QCOMPARE(cn->Scalar(QStringLiteral("select count(*) from People")).toInt(), 500);
    }
};

QV_TEST_MAIN(tst_sqlchecks)

} // namespace tests_sqlchecks
#include "tst_sqlchecks.moc"
