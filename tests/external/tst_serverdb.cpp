// The model connection on a server database: statements written in the
// model file's form run there, record sets change rows found by key (or by
// the row's place in a table without one), and transactions hold.
#include "PgTest.h"
#include "QvTest.h"
#include "ModelFixture.h"

#include "model/SQLServer.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/PgForm.h"
#include "platform/db/Recordset.h"

namespace tests_serverdb {

namespace {

// The caller becomes the sole owner of the open connection. A text coming back from
// createServerDatabase is the reason of a failure and is thrown, so a test never runs on against a
// missing database. On return nodedefs is empty and properties holds one row, and the counts in
// the tests build on that.
std::unique_ptr<db::Connection> freshDatabase(PgServer *pg, const QString &name) {
    const QString why = QvTest::createServerDatabase(pg, name);
    if (!why.isEmpty()) throw QvError(QvError::Generic, why);
    auto cn = QvTest::openServerDatabase(pg, name);
    // The citext key compares without letter case, so N1 and n1 are one key. The properties table
    // below gets no primary key on purpose of the tests: it is the table whose rows can be found
    // only by place.
    cn->Execute(QStringLiteral("CREATE TABLE nodedefs (nid citext NOT NULL PRIMARY KEY, nodename varchar(255), sorder integer)"));
    cn->Execute(QStringLiteral("CREATE TABLE properties (nextnodeid integer NOT NULL, version varchar(5))"));
    cn->Execute(QStringLiteral("INSERT INTO properties VALUES (2, '3.01')"));
    return cn;
}

} // namespace

// Each slot that needs the server makes a database under its own name, so no slot depends on rows
// another one left. The serverForm slot compares texts only and needs no server. Qt Test runs a
// slot once for each row of the slot with the same name and _data at its end.
class tst_serverdb : public QObject {
    Q_OBJECT
private slots:
    void serverForm_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("form");
        // PostgreSQL folds unquoted names to lower case but takes quoted ones as written, so a
        // quoted name must be lowered to meet a table that was created unquoted.
        QTest::newRow("quoted names fold") << "SELECT \"NID\" FROM \"NodeDefs\"" << "SELECT \"nid\" FROM \"nodedefs\"";
        QTest::newRow("bracketed names") << "SELECT [Node Name] FROM [NodeDefs]" << "SELECT \"node name\" FROM \"nodedefs\"";
        // The doubled quote does not end the text, so LIKE and "Here" still lie inside it and must
        // stay as they are.
        QTest::newRow("texts untouched") << "SELECT 'It''s \"Here\" LIKE x' FROM t" << "SELECT 'It''s \"Here\" LIKE x' FROM t";
        // The apostrophe in the comment must not open a text. If it did, "T" on the next line
        // would count as part of that text and keep its capital.
        QTest::newRow("comments untouched") << "SELECT a -- it's \"X\"\nFROM \"T\"" << "SELECT a -- it's \"X\"\nFROM \"t\"";
        QTest::newRow("LIKE without case") << "SELECT * FROM t WHERE a LIKE ?" << "SELECT * FROM t WHERE a ILIKE ?";
        // Only the clause itself is removed; the blank before it stays, so the expected text ends
        // in a blank.
        QTest::newRow("COLLATE NOCASE goes") << "SELECT * FROM t WHERE a = ? COLLATE NOCASE" << "SELECT * FROM t WHERE a = ? ";
        QTest::newRow("IFNULL") << "SELECT IFNULL(a, 0) FROM t" << "SELECT COALESCE(a, 0) FROM t";
        // The file puts Nulls first in an ascending order and last in a descending one.
        QTest::newRow("order with Nulls as the file's") << "SELECT * FROM t ORDER BY a, b DESC, c ASC"
                                                        << "SELECT * FROM t ORDER BY a NULLS FIRST, b DESC NULLS LAST, c ASC NULLS FIRST";
        // The rule for Nulls goes after the closing parenthesis of lower(a), and the last term
        // must be closed before limit. The keywords are found in lower case too.
        QTest::newRow("order ends at LIMIT, a call is one term") << "SELECT * FROM t order by lower(a), b limit 1"
                                                                 << "SELECT * FROM t order by lower(a) NULLS FIRST, b NULLS FIRST limit 1";
        // The two orders are handled separately: the inner one gets its rule before its own LIMIT,
        // while the outer one has a rule already and a second would be a syntax error.
        QTest::newRow("order of a subquery and an explicit Nulls rule")
            << "SELECT (SELECT x FROM u ORDER BY y DESC LIMIT 1) FROM t ORDER BY z NULLS LAST"
            << "SELECT (SELECT x FROM u ORDER BY y DESC NULLS LAST LIMIT 1) FROM t ORDER BY z NULLS LAST";
        QTest::newRow("order inside parentheses, then a semicolon") << "SELECT f(a ORDER BY b) FROM t ORDER BY \"C\";"
                                                                    << "SELECT f(a ORDER BY b NULLS FIRST) FROM t ORDER BY \"c\" NULLS FIRST;";
        // The key columns become the conflict target and only the others are set: of PID, WRT, N1
        // and J, that leaves J.
        QTest::newRow("insert or replace")
            << "INSERT OR REPLACE INTO Judgments (PID, WRT, N1, J) VALUES (?, ?, ?, ?)"
            << "INSERT INTO Judgments (PID, WRT, N1, J) VALUES (?, ?, ?, ?) ON CONFLICT (\"pid\", \"wrt\", \"n1\") DO UPDATE SET \"j\" = EXCLUDED.\"j\"";
        QTest::newRow("insert or ignore")
            << "INSERT OR IGNORE INTO Judgments (PID, WRT, N1, J) VALUES (?, ?, ?, ?)"
            << "INSERT INTO Judgments (PID, WRT, N1, J) VALUES (?, ?, ?, ?) ON CONFLICT (\"pid\", \"wrt\", \"n1\") DO NOTHING";
        // Without a key there is nothing for ON CONFLICT to name, so a plain INSERT remains and
        // can add a row equal to an old one.
        QTest::newRow("insert or replace, table without key") << "INSERT OR REPLACE INTO Hyperlinks (HID) VALUES (?)"
                                                              << "INSERT INTO Hyperlinks (HID) VALUES (?)";
    }
    void serverForm() {
        QFETCH(QString, sql);
        QFETCH(QString, form);
        // The table must arrive here in lower case, since the statements say Judgments and the
        // comparison is exact. The key columns go back in capitals, so the lower case in the
        // expected conflict target is the work of pgStatement.
        const auto key = [](const QString &table) {
            return table == QLatin1String("judgments") ? QStringList{QStringLiteral("PID"), QStringLiteral("WRT"), QStringLiteral("N1")}
                                                       : QStringList();
        };
        QCOMPARE(db::pgStatement(sql, key), form);
    }

    void statementsInTheFileForm() {
        QV_PG_SERVER(pg);
        auto cn = freshDatabase(pg, QStringLiteral("Statements"));
        cn->Execute(QStringLiteral("INSERT INTO \"NodeDefs\" (\"NID\", NodeName, SOrder) VALUES (?, ?, ?)"), {QStringLiteral("N1"), QStringLiteral("Goal"), 1});
        // Replaced by key, whatever the key's letter case.
        cn->Execute(QStringLiteral("INSERT OR REPLACE INTO NodeDefs (NID, NodeName, SOrder) VALUES (?, ?, ?)"), {QStringLiteral("n1"), QStringLiteral("Aim"), 2});
        QCOMPARE(cn->Scalar(QStringLiteral("SELECT count(*) FROM NodeDefs")).toInt(), 1);
        QCOMPARE(cn->Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = ?"), {QStringLiteral("N1")}).toString(), QStringLiteral("Aim"));
        QCOMPARE(cn->Scalar(QStringLiteral("SELECT count(*) FROM NodeDefs WHERE NodeName LIKE 'aI%'")).toInt(), 1);
        // A value with quotes and a semicolon is a value.
        const QString odd = QStringLiteral("x'); DROP TABLE nodedefs; --");
        cn->Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = ? WHERE NID = ?"), {odd, QStringLiteral("N1")});
        QCOMPARE(cn->Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs")).toString(), odd);
        // A failure says the server's text and names no password.
        try {
            cn->Execute(QStringLiteral("INSERT INTO NodeDefs (NID) VALUES (?)"), {QStringLiteral("N1")});
            QFAIL("a second row of the key was taken");
        } catch (const QvError &e) {
            // The words looked for come from the server itself, so this check needs a server whose
            // messages are in English.
            QVERIFY2(e.message().contains(QLatin1String("duplicate key")), qPrintable(e.message()));
            QVERIFY(!e.message().contains(pg->password()));
        }
        QCOMPARE(cn->Tables(), (QStringList{QStringLiteral("nodedefs"), QStringLiteral("properties")}));
        QCOMPARE(cn->PrimaryKey(QStringLiteral("NodeDefs")), QStringList{QStringLiteral("nid")});
        QVERIFY(cn->TableExists(QStringLiteral("NODEDEFS")));
        QVERIFY(cn->ColumnExists(QStringLiteral("NodeDefs"), QStringLiteral("NodeName")));
    }

    void transactions() {
        QV_PG_SERVER(pg);
        auto cn = freshDatabase(pg, QStringLiteral("Transactions"));
        try {
            // The exception leaves the outer call after the inner one has ended normally. The
            // count of 0 below holds only if the inner call commits nothing by itself, so that N8
            // is undone together with N7.
            db::inTransaction(*cn, [&] {
                cn->Execute(QStringLiteral("INSERT INTO NodeDefs (NID) VALUES ('N7')"));
                db::inTransaction(*cn, [&] { cn->Execute(QStringLiteral("INSERT INTO NodeDefs (NID) VALUES ('N8')")); });
                throw QvError(QvError::Generic, QStringLiteral("stop"));
            });
        } catch (const QvError &) {
        }
        QCOMPARE(cn->Scalar(QStringLiteral("SELECT count(*) FROM NodeDefs")).toInt(), 0);
        // A record set opened inside a transaction on a statement that cannot
        // be written leaves the transaction usable.
        db::inTransaction(*cn, [&] {
            db::Recordset rs;
            // PostgreSQL refuses every further statement in a transaction once one has failed. A
            // failed attempt to find a key or place for this counted row would therefore make the
            // insert of N9 fail as well.
            rs.Open(QStringLiteral("SELECT count(*) AS n FROM NodeDefs"), *cn);
            // On a mismatch QCOMPARE returns from the lambda only; the insert is then skipped and
            // the test goes on to the count after the transaction.
            QCOMPARE(rs.value(0).toInt(), 0);
            cn->Execute(QStringLiteral("INSERT INTO NodeDefs (NID) VALUES ('N9')"));
        });
        QCOMPARE(cn->Scalar(QStringLiteral("SELECT count(*) FROM NodeDefs")).toInt(), 1);
    }

    // Rows are found by their key; in a table without one, by their place,
    // which every write of the row reads back.
    void recordSetWrites_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("by key") << "NodeDefs";
        QTest::newRow("without key") << "Properties";
    }
    void recordSetWrites() {
        QFETCH(QString, table);
        QV_PG_SERVER(pg);
        auto cn = freshDatabase(pg, QStringLiteral("Records"));
        const bool keyed = table == QLatin1String("NodeDefs");
        const QString field = keyed ? QStringLiteral("NodeName") : QStringLiteral("Version");
        db::Recordset rs;
        rs.Open(table, *cn);
        QVERIFY(rs.updatable());
        rs.AddNew();
        if (keyed) rs.setValue(QStringLiteral("NID"), QStringLiteral("N2"));
        else rs.setValue(QStringLiteral("NextNodeID"), 9);
        rs.setValue(field, QStringLiteral("one"));
        rs.Update();
        QCOMPARE(rs.value(field).toString(), QStringLiteral("one"));
        // Changed twice: the second change finds the row again.
        rs.setValue(field, QStringLiteral("two"));
        // PostgreSQL stores an updated row at a new place. In the table without a key, the write
        // of 'three' finds its row only if this Update has read the new place back.
        rs.Update();
        rs.setValue(field, QStringLiteral("three"));
        rs.Update();
        QCOMPARE(cn->Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 'three'").arg(table, field)).toInt(), 1);
        // The keyed table began empty, giving 0 + 1 = 1; properties began with one row, giving 1 +
        // 1 = 2. After Delete the counts return to 0 and 1, so only the current row may go.
        QCOMPARE(cn->Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), keyed ? 1 : 2);
        rs.Delete();
        QCOMPARE(cn->Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), keyed ? 0 : 1);
        // A set opened by a query over one table can be written as well.
        db::Recordset q;
        // No row holds 'zzz', so the condition takes in every row, those with Null too. For
        // properties that is the one row from freshDatabase; nodedefs is empty by now, so there
        // only the opening is tried.
        q.Open(QStringLiteral("SELECT * FROM %1 WHERE %2 IS NULL OR %2 <> ?").arg(table, field), *cn, {QStringLiteral("zzz")});
        if (!keyed) {
            QCOMPARE(q.RecordCount(), 1);
            q.setValue(QStringLiteral("NextNodeID"), 5);
            q.Update();
            QCOMPARE(cn->Scalar(QStringLiteral("SELECT NextNodeID FROM Properties")).toInt(), 5);
        }
    }
};

QV_TEST_MAIN(tst_serverdb)
} // namespace tests_serverdb

#include "tst_serverdb.moc"
