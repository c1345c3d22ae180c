// Statements of a model file run through SQLite's C library on the driver's
// connection: they read and bind values exactly as Qt SQL does on the same
// file, fail with the numbers and texts Qt SQL gave, and the statements the
// connection keeps prepared never stand in the way of a change of the file
// (a dropped or altered table, a copy, a close).
#include "QvTest.h"
#include "ModelFixture.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tests_dbstatements {

namespace {

std::unique_ptr<db::Connection> newDb(const QString &name) {
    auto cn = QvTest::newDatabase(QvTest::tempPath(name));
    cn->Execute(QStringLiteral("CREATE TABLE X (ID INT NOT NULL PRIMARY KEY, V, R REAL, T TEXT NOT NULL DEFAULT 'x')"));
    return cn;
}

// Qt SQL's own reading of a query on the same connection.
QVariant qtScalar(db::Connection &cn, const QString &sql) {
    QSqlQuery q(cn.database());
    if (!q.exec(sql) || !q.next()) return QVariant(QStringLiteral("<no row>"));
    return q.value(0);
}

// The type, whether the value is Null (a variant without a value, or
// holding a null text, which a statement binds as Null) and the value.
QString describe(const QVariant &v) {
    const bool null = v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isNull());
    return QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(v.metaType().name()), null ? QStringLiteral("null") : QStringLiteral("set"),
                                          v.toString());
}

QString failureOf(const std::function<void()> &f, int *number = nullptr) {
    try {
        f();
    } catch (const QvError &e) {
        if (number) *number = e.number();
        return e.message();
    }
    return QString();
}

} // namespace

class tst_dbstatements : public QObject {
    Q_OBJECT
private slots:
    // The driver runs on the library this program links, so the statements
    // below go through it and are compared with Qt SQL's own.
    void statementsRunDirectly() {
        auto cn = newDb(QStringLiteral("direct.db"));
        QVERIFY(cn->directStatements());
        cn->Close();
        QVERIFY(!cn->directStatements());
    }

    // Every kind of stored value reads back with the type, nullness and value
    // that Qt SQL gives, through a scalar and through a record set.
    void readsWhatQtSqlReads_data() {
        QTest::addColumn<QString>("literal");
        QTest::newRow("whole number") << QStringLiteral("42");
        QTest::newRow("large whole number") << QStringLiteral("1099511627776");
        QTest::newRow("real") << QStringLiteral("0.1");
        QTest::newRow("null") << QStringLiteral("NULL");
        QTest::newRow("empty text") << QStringLiteral("''");
        QTest::newRow("text like a number") << QStringLiteral("'007'");
        QTest::newRow("text beyond ASCII") << QStringLiteral("'Zürich – 東京 😀'");
        QTest::newRow("blob") << QStringLiteral("X'00FF10'");
        QTest::newRow("empty blob") << QStringLiteral("X''");
    }
    void readsWhatQtSqlReads() {
        QFETCH(QString, literal);
        auto cn = newDb(QStringLiteral("reads.db"));
        cn->Execute(QStringLiteral("INSERT INTO X (ID, V) VALUES (1, %1)").arg(literal));
        const QVariant qt = qtScalar(*cn, QStringLiteral("SELECT V FROM X"));
        QCOMPARE(describe(cn->Scalar(QStringLiteral("SELECT V FROM X"))), describe(qt));
        QCOMPARE(cn->Scalar(QStringLiteral("SELECT V FROM X")), qt);
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM X"), *cn);
        QCOMPARE(describe(rs.value(QStringLiteral("v"))), describe(qt));
    }

    // Texts repeated down a column are shared; an empty text stays an empty
    // text (not Null), whatever came before it.
    void repeatedTextsReadAsStored() {
        auto cn = newDb(QStringLiteral("repeated.db"));
        const QVariantList stored = {QStringLiteral(""), QStringLiteral("a"), QStringLiteral("a"), QVariant(), QStringLiteral(""),
                                     QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("")};
        for (int i = 0; i < stored.size(); ++i)
            cn->Execute(QStringLiteral("INSERT INTO X (ID, V) VALUES (?, ?)"), {i, stored[i]});
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT V FROM X ORDER BY ID"), *cn);
        for (const QVariant &v : stored) {
            QVERIFY(!rs.eof());
            QCOMPARE(describe(rs.value(0)), v.isNull() ? QStringLiteral("QString null ") : describe(v));
            rs.MoveNext();
        }
    }

    // A value bound by a statement is stored as Qt SQL stores it: the same
    // type and the same value, Null for a null text.
    void bindsWhatQtSqlBinds_data() {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("null") << QVariant();
        QTest::newRow("null text") << QVariant(QString());
        QTest::newRow("empty text") << QVariant(QStringLiteral(""));
        QTest::newRow("text beyond ASCII") << QVariant(QStringLiteral("Zürich – 東京 😀"));
        QTest::newRow("true") << QVariant(true);
        QTest::newRow("int") << QVariant(-7);
        QTest::newRow("unsigned") << QVariant(7u);
        QTest::newRow("64-bit") << QVariant(qint64(1) << 40);
        QTest::newRow("double") << QVariant(0.1);
        QTest::newRow("float") << QVariant(0.1f);
        QTest::newRow("short") << QVariant::fromValue(short(3));
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2026, 3, 1), QTime(8, 30, 5)));
        QTest::newRow("date") << QVariant(QDate(2026, 3, 1));
        QTest::newRow("bytes") << QVariant(QByteArray("\x00\x01z", 3));
        QTest::newRow("null bytes") << QVariant(QByteArray());
    }
    void bindsWhatQtSqlBinds() {
        QFETCH(QVariant, value);
        auto cn = newDb(QStringLiteral("binds.db"));
        QCOMPARE(cn->Execute(QStringLiteral("INSERT INTO X (ID, V, R) VALUES (?, ?, ?)"), {1, value, value}), 1);
        QSqlQuery q(cn.get()->database());
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO X (ID, V, R) VALUES (?, ?, ?)")));
        q.addBindValue(2);
        q.addBindValue(db::storageValue(value));
        q.addBindValue(db::storageValue(value));
        QVERIFY(q.exec());
        q.finish();
        const QString stored = QStringLiteral("SELECT typeof(V) || ' ' || quote(V) || ' ' || typeof(R) || ' ' || quote(R) FROM X WHERE ID = %1");
        QCOMPARE(qtScalar(*cn, stored.arg(1)).toString(), qtScalar(*cn, stored.arg(2)).toString());
    }

    // Failures keep their numbers and texts: the constraint, the trigger's own
    // words, the statement in the message; nothing of a refused statement runs.
    void failuresSayWhatTheDatabaseSaid() {
        auto cn = newDb(QStringLiteral("failures.db"));
        cn->Execute(QStringLiteral("INSERT INTO X (ID) VALUES (1)"));
        int number = 0;
        QString said = failureOf([&] { cn->Execute(QStringLiteral("INSERT INTO X (ID) VALUES (?)"), {1}); }, &number);
        QCOMPARE(number, int(QvError::Generic) + 19);
        QVERIFY2(said.contains(QStringLiteral("UNIQUE constraint failed")), qPrintable(said));
        QVERIFY2(said.endsWith(QStringLiteral("\nStatement: INSERT INTO X (ID) VALUES (?)")), qPrintable(said));

        cn->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON X BEGIN SELECT RAISE(ABORT, 'injected'); END"));
        said = failureOf([&] { cn->Execute(QStringLiteral("UPDATE X SET V = ?"), {2}); });
        QVERIFY2(said.startsWith(QStringLiteral("injected")), qPrintable(said));
        // The same statement again, after its failure, fails the same way.
        QCOMPARE(failureOf([&] { cn->Execute(QStringLiteral("UPDATE X SET V = ?"), {2}); }), said);

        said = failureOf([&] { cn->Execute(QStringLiteral("SELEC nonsense")); }, &number);
        QCOMPARE(number, int(QvError::Generic) + 1);
        QVERIFY2(said.contains(QStringLiteral("syntax error")), qPrintable(said));

        QVERIFY(!failureOf([&] { cn->Execute(QStringLiteral("CREATE TABLE Y (A); DROP TABLE X")); }).isEmpty());
        QVERIFY(!cn->TableExists(QStringLiteral("Y")));
        QVERIFY(cn->TableExists(QStringLiteral("X")));
        QVERIFY(!failureOf([&] { cn->Execute(QStringLiteral("INSERT INTO X (ID, V) VALUES (?, ?)"), {5}); }).isEmpty());
        QCOMPARE(cn->Scalar(QStringLiteral("SELECT count(*) FROM X")).toInt(), 1);

        db::Recordset rs;
        said = failureOf([&] { rs.Open(QStringLiteral("SELECT * FROM Missing"), *cn); });
        QCOMPARE(said, QStringLiteral("no such table: Missing Unable to execute statement\nStatement: SELECT * FROM Missing"));
    }

    // A read-only file, and any file opened with "Mode=Read", refuses a
    // write with the read-only message and stays as it was.
    void readOnlyFileRefusesWrites_data() {
        QTest::addColumn<bool>("askedForReading");
        QTest::newRow("read-only file") << false;
        QTest::newRow("Mode=Read") << true;
    }
    void readOnlyFileRefusesWrites() {
        QFETCH(bool, askedForReading);
        auto made = newDb(QStringLiteral("readonly.db"));
        const QString path = made->filePath();
        made->Close();
        if (!askedForReading) {
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
            if (QFileInfo(path).isWritable()) {
                QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
                QSKIP("running with rights that ignore file permissions");
            }
        }
        const QDateTime modified = QFileInfo(path).lastModified();
        db::Connection cn(db::Connection::fileConnectionString(path) + (askedForReading ? QStringLiteral(";Mode=Read") : QString()));
        cn.Open();
        QVERIFY(cn.readOnly());
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT count(*) FROM X")).toInt(), 0);
        int number = 0;
        const QString said = failureOf([&] { cn.Execute(QStringLiteral("INSERT INTO X (ID) VALUES (1)")); }, &number);
        QCOMPARE(number, int(QvError::Generic) + 8);
        QVERIFY2(said.startsWith(QStringLiteral("The model database is read-only")), qPrintable(said));
        cn.Close();
        QCOMPARE(QFileInfo(path).lastModified(), modified);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Kept statements: a table read before may be altered, dropped and
    // copied; a statement used while it is still reading runs apart; the
    // connection closes and the file goes.
    void keptStatementsLeaveTheFileFree() {
        auto cn = newDb(QStringLiteral("kept.db"));
        cn->Execute(QStringLiteral("INSERT INTO X (ID, V) VALUES (1, 'a'), (2, 'b')"));
        const QString all = QStringLiteral("SELECT * FROM X ORDER BY ID");
        QStringList names;
        QList<QVariant> inner;
        cn->forEachRow(all, {}, names, [&](QVariant *row) {
            // The same statement while the outer one is reading.
            inner << cn->Scalar(QStringLiteral("SELECT * FROM X ORDER BY ID")) << row[0];
        });
        QCOMPARE(names, QStringList({"ID", "V", "R", "T"}));
        QCOMPARE(inner, QList<QVariant>({qint64(1), qint64(1), qint64(1), qint64(2)}));

        cn->Execute(QStringLiteral("ALTER TABLE X ADD COLUMN W TEXT"));
        db::Recordset rs;
        rs.Open(all, *cn);
        QVERIFY(rs.hasField(QStringLiteral("W")));
        QCOMPARE(rs.RecordCount(), 2);
        rs.Close();

        const QString copy = QvTest::tempPath(QStringLiteral("kept copy.db"));
        QFile::remove(copy);
        cn->Execute(QStringLiteral("VACUUM INTO ?"), {copy});
        QVERIFY(QFileInfo::exists(copy));
        cn->Execute(QStringLiteral("DROP TABLE X"));
        QVERIFY(!cn->TableExists(QStringLiteral("X")));
        QVERIFY(!failureOf([&] { cn->Scalar(all); }).isEmpty());

        const QString path = cn->filePath();
        cn->Close();
        QVERIFY(QFile::remove(path));
    }

    // A record set written through its fields: the row read back shows the
    // table's defaults, a change cancelled shows the row as read.
    void recordsetEditsAndCancels() {
        auto cn = newDb(QStringLiteral("edits.db"));
        db::Recordset rs;
        rs.OpenTable(QStringLiteral("X"), *cn);
        rs.AddNew();
        rs.setValue(QStringLiteral("id"), 1);
        rs.Update();
        QCOMPARE(rs.value(QStringLiteral("T")).toString(), QStringLiteral("x"));
        rs.setValue(QStringLiteral("V"), QStringLiteral("changed"));
        QVERIFY(rs.editing());
        rs.CancelUpdate();
        QVERIFY(!rs.editing());
        QVERIFY(rs.value(QStringLiteral("V")).isNull());
        rs.setValue(QStringLiteral("V"), QStringLiteral("kept"));
        rs.Update();
        QCOMPARE(cn->Scalar(QStringLiteral("SELECT V FROM X WHERE ID = 1")).toString(), QStringLiteral("kept"));
    }
};

QV_TEST_MAIN(tst_dbstatements)

} // namespace tests_dbstatements
#include "tst_dbstatements.moc"
