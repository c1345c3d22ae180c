// The SQL Server forms of the copy, as text: the column type translation,
// the null clause, bracketed names, and the database and table statements.
#include "QvTest.h"

#include "model/SQLServer.h"
#include "platform/QvError.h"

namespace tests_serverforms {

// Pins down, as plain strings, what the SQL Server side of the model copy produces, without a
// server connection. The data-driven tests pair one input with one expected text or number per
// row, and the statement test compares whole statements, so a changed space or comma fails it too.
// Column translation feeds table creation: the type names checked row by row in the first test
// appear again inside the CREATE TABLE texts. The last test sorts error texts of a failed logon
// into the kinds that decide which message a user gets.
class tst_serverforms : public QObject {
    Q_OBJECT
private slots:
    // The source column says where the data comes from, so the type name belongs to the opposite
    // side: code 130 with length 8 becomes Nvarchar(8) from "Access" but Text(8) from "SqlServer".
    void columnTypes_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text of 8 to the server") << 130 << 8 << "Access" << "Nvarchar(8)";
        QTest::newRow("text of 8 to a file") << 130 << 8 << "SqlServer" << "Text(8)";
        QTest::newRow("long text, length 0") << 130 << 0 << "Access" << "Ntext";
        // 1073741823 is 2^30 - 1. Like length 0, it must give the unbounded type and not
        // Text(1073741823).
        QTest::newRow("long text, largest length") << 130 << 1073741823 << "SqlServer" << "Memo";
        QTest::newRow("Long") << 3 << 0 << "Access" << "Int";
        QTest::newRow("Boolean") << 11 << 0 << "Access" << "Bit";
        QTest::newRow("Double") << 5 << 0 << "SqlServer" << "Double";
        QTest::newRow("Integer") << 2 << 0 << "Access" << "Smallint";
        QTest::newRow("date") << 7 << 0 << "Access" << "Smalldatetime";
        QTest::newRow("time stamp to a file") << 135 << 0 << "SqlServer" << "Datetime";
        QTest::newRow("Single") << 4 << 0 << "Access" << "Real";
        QTest::newRow("bytes") << 128 << 0 << "SqlServer" << "OLEObject";
        QTest::newRow("currency") << 6 << 0 << "Access" << "Money";
        // From here on no translation applies, and the expected "kept" is the value the caller's
        // variable held before the call.
        QTest::newRow("code in no row keeps the text") << 131 << 0 << "Access" << "kept";
        QTest::newRow("kind compared with its case") << 3 << 0 << "access" << "kept";
        QTest::newRow("any other kind") << 3 << 0 << "Oracle" << "kept";
    }
    void columnTypes() {
        QFETCH(int, code);
        QFETCH(int, length);
        QFETCH(QString, source);
        QFETCH(QString, expected);
        SQLServer::subInitColumnTypes();
        SQLServer::subInitColumnTypes();   // again: nothing changes
        // A starting value that is no type name shows whether the call wrote to its output or left
        // it alone.
        QString type = QStringLiteral("kept");
        // The fourth argument must not influence the result: no row expects "ignored", so a
        // translation that used it would fail.
        SQLServer::subConvertColumnType(short(code), length, source, QStringLiteral("ignored"), type);
        QCOMPARE(type, expected);
    }

    void nullClause_data() {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("clause");
        QTest::newRow("True") << "True" << "Null";
        QTest::newRow("False") << "False" << "Not Null";
        // The flag is matched exactly. Any other spelling yields an empty clause, not "Not Null".
        QTest::newRow("lower case") << "true" << "";
        QTest::newRow("other") << "-1" << "";
    }
    void nullClause() {
        QFETCH(QString, flag);
        QFETCH(QString, clause);
        QCOMPARE(SQLServer::fcnNullClause(flag), clause);
    }

    void statements() {
        // A closing bracket inside the name is doubled. Left single, it would end the bracketed
        // name after the a.
        QCOMPARE(SQLServer::fcnBracket(QStringLiteral("a]b")), QStringLiteral("[a]]b]"));
        // The builder puts its own backslash between folder and file name, so a folder that
        // already ends in one shows two in the statement.
        QCOMPARE(SQLServer::fcnSqlServerCreateDatabaseSql(QStringLiteral("Plan"), QStringLiteral("C:\\Data\\")),
                 QStringLiteral("CREATE DATABASE [Plan] ON PRIMARY (NAME = [Plan_data], FILENAME = 'C:\\Data\\\\Plan_data.mdf', "
                                "FILEGROWTH = 1MB) LOG ON (NAME = [Plan_log], FILENAME = 'C:\\Data\\\\Plan_log.ldf')"));
        // Each entry holds name, type code, length and whether nulls are allowed. The second name
        // carries a bracket to check quoting inside the column list.
        const QList<SQLServer::SourceColumn> cols = {{QStringLiteral("AID"), 130, 8, false},
                                                     {QStringLiteral("Note]x"), 130, 0, true},
                                                     {QStringLiteral("Lpriority"), 5, 0, false}};
        // With "Access" as source the table name is qualified by database and dbo, and the number
        // 9 ends up in the constraint name PrimaryKey9.
        QCOMPARE(SQLServer::fcnSqlServerCreateTableSql(QStringLiteral("My]Db"), QStringLiteral("AltsPrty"), cols, {QStringLiteral("AID")}, 9,
                                                       QStringLiteral("Access")),
                 QStringLiteral("CREATE TABLE [My]]Db].[dbo].[AltsPrty]([AID] Nvarchar(8) Not Null, [Note]]x] Ntext Null, "
                                "[Lpriority] Float Not Null, Constraint PrimaryKey9 Primary Key ([AID]))"));
        // With "SqlServer" as source the table name stands alone, and the same code 5 column turns
        // from Float into Double. The empty key list drops the constraint, so the number 1 appears
        // nowhere.
        QCOMPARE(SQLServer::fcnSqlServerCreateTableSql(QStringLiteral("Db"), QStringLiteral("Properties"), {cols.at(2)}, {}, 1,
                                                       QStringLiteral("SqlServer")),
                 QStringLiteral("CREATE TABLE [Properties]([Lpriority] Double Not Null)"));
        // A type in no row stops the statement, naming the table and the column.
        try {
            // Code 131 is the one that leaves the text untouched in columnTypes; while building a
            // statement it must throw instead.
            SQLServer::fcnSqlServerCreateTableSql(QStringLiteral("Db"), QStringLiteral("Extra"), {{QStringLiteral("Amount"), 131, 0, true}}, {}, 0,
                                                  QStringLiteral("Access"));
            QFAIL("no error for a type in no row");
        } catch (const QvError &e) {
            QVERIFY(e.message().contains(QLatin1String("Amount")) && e.message().contains(QLatin1String("Extra")));
        }
    }

    void logonFailures_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        // The enum values travel as int because the data column is declared int, and QFETCH needs
        // the same type.
        const int notFound = int(SQLServer::LogonFailure::ServerNotFound), refused = int(SQLServer::LogonFailure::LoginRefused),
                  other = int(SQLServer::LogonFailure::Other);
        QTest::newRow("refused connection") << "connection to server at \"127.0.0.1\", port 1 failed: Connection refused" << notFound;
        QTest::newRow("unknown host") << "could not translate host name \"x\" to address: Name or service not known" << notFound;
        QTest::newRow("time-out") << "timeout expired" << notFound;
        QTest::newRow("wrong password") << "FATAL:  password authentication failed for user \"u\"" << refused;
        // This text and the missing database below both end in "does not exist", so the ending
        // alone cannot decide: a role counts as a refused login, a database as Other.
        QTest::newRow("unknown login") << "FATAL:  role \"u\" does not exist" << refused;
        QTest::newRow("no entry for the host") << "FATAL:  no pg_hba.conf entry for host \"10.0.0.1\"" << refused;
        QTest::newRow("missing database") << "FATAL:  database \"x\" does not exist" << other;
    }
    void logonFailures() {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QCOMPARE(int(SQLServer::classifyLogonFailure(text)), kind);
    }
};

QV_TEST_MAIN(tst_serverforms)
} // namespace tests_serverforms

#include "tst_serverforms.moc"
