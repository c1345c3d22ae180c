// Copying rows between databases, building INSERT text, and tables and
// columns added on request.
#include "ModelFixture.h"
#include "QvTest.h"
#include "common/ProcessState.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"

namespace tests_tablecopy {

namespace {
// Exercises ModelContext's table helpers on temporary databases and checks the outcome by reading
// the tables back. The copy tests hand two separate connections to copyData, while the tests for
// added tables, added columns and the saved time first attach the fixture's model file through
// useModel, since those calls work on mAdoCn. Failures show in two ways: copyData tells the user
// and returns false, the others throw QvError. Expected messages are registered before the call
// that raises them and verified after it.
std::unique_ptr<db::Connection> newDb(const QString &name) { return QvTest::newDatabase(QvTest::tempPath(name)); }
// The model works on the fixture's new model file.
void useModel(ModelContext &w, QvTest::ModelFile &model) {
    w.mDbSource = 1;
    w.mAdoCn = model.connection();
}
} // namespace

class tst_tablecopy : public QObject {
    Q_OBJECT
private slots:
    void copiesEveryRowInBatches() {
        auto from = newDb(QStringLiteral("from.db"));
        auto to = newDb(QStringLiteral("to.db"));
        from->Execute(QStringLiteral("CREATE TABLE S (ID INT, Name TEXT)"));
        // The target may have a column the source lacks, here Extra. The opposite case, a source
        // column without a target, is an error tested further down.
        to->Execute(QStringLiteral("CREATE TABLE D (ID INT PRIMARY KEY, Name TEXT, Extra TEXT)"));
        // One transaction round all the inserts spares a commit for each of the 2500 rows.
        db::Transaction tr(*from);
        for (int i = 1; i <= 2500; ++i) from->Execute(QStringLiteral("INSERT INTO S VALUES (?, ?)"), {i, QStringLiteral("it's %1").arg(i)});
        tr.commit();
        const std::unique_ptr<ModelContext> context = QvTest::newModel();
        ModelContext &w = *context;
        QVERIFY(w.copyData(*from, *to, QStringLiteral("S"), QStringLiteral("D")));
        // 2500 rows reach well past the first 1000, so the copy has to carry on after a commit
        // without losing or repeating a row; a repeat would break the key on ID.
        QCOMPARE(to->Scalar(QStringLiteral("SELECT count(*) FROM D")).toInt(), 2500);
        // The apostrophe must arrive single, neither doubled nor ending the text early.
        QCOMPARE(to->Scalar(QStringLiteral("SELECT Name FROM D WHERE ID = 7")).toString(), QStringLiteral("it's 7"));
    }

    void aFailureKeepsTheCommittedBatches() {
        auto from = newDb(QStringLiteral("from2.db"));
        auto to = newDb(QStringLiteral("to2.db"));
        from->Execute(QStringLiteral("CREATE TABLE S (ID INT)"));
        to->Execute(QStringLiteral("CREATE TABLE D (ID INT PRIMARY KEY)"));
        db::Transaction tr(*from);
        // S has no key and takes the second 3; the primary key of D refuses it, so the copy fails
        // after 1499 good rows.
        for (int i = 1; i <= 1600; ++i) from->Execute(QStringLiteral("INSERT INTO S VALUES (?)"), {i == 1500 ? 3 : i});   // 1500th row repeats a key
        tr.commit();
        const std::unique_ptr<ModelContext> context = QvTest::newModel();
        ModelContext &w = *context;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("The following Error occurred:\r\n\r\n"));
        QVERIFY(!w.copyData(*from, *to, QStringLiteral("S"), QStringLiteral("D")));
        QV_VERIFY_PROMPTS(p);
        // Rows 1001 to 1499 had gone in without error but were not yet committed, so they are
        // undone with the failing one. A failed copy thus leaves a partly filled target, not an
        // empty one.
        QCOMPARE(to->Scalar(QStringLiteral("SELECT count(*) FROM D")).toInt(), 1000);
        // The failure path has to close its transaction, or the caller's next work on the target
        // would fall into it.
        QVERIFY(!to->inTransaction());
    }

    void aFieldMissingInTheTargetFailsAtTheFirstRow() {
        auto from = newDb(QStringLiteral("from3.db"));
        auto to = newDb(QStringLiteral("to3.db"));
        from->Execute(QStringLiteral("CREATE TABLE S (ID INT, Other TEXT)"));
        from->Execute(QStringLiteral("INSERT INTO S VALUES (1, 'x')"));
        to->Execute(QStringLiteral("CREATE TABLE D (ID INT)"));
        const std::unique_ptr<ModelContext> context = QvTest::newModel();
        ModelContext &w = *context;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Number: "));
        QVERIFY(!w.copyData(*from, *to, QStringLiteral("S"), QStringLiteral("D")));
        QCOMPARE(to->Scalar(QStringLiteral("SELECT count(*) FROM D")).toInt(), 0);
    }

    void insertText_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        // The list alternates name and value. Values are bound to placeholders and not written
        // into the text, so the apostrophe in O'Hare needs no doubling.
        QTest::newRow("two pairs") << QStringList{"AID", "A1", "AltName", "O'Hare"}
                                   << "insert into \"T\"(\"AID\",\"AltName\") values (?,?)" << QVariantList{"A1", "O'Hare"};
        // The number of pairs is half the number of fields, with halves going to the even number:
        // 5 fields give 2.5, so 2, and "c" is dropped.
        QTest::newRow("five fields make two pairs") << QStringList{"a", "1", "b", "2", "c"}
                                                    << "insert into \"T\"(\"a\",\"b\") values (?,?)" << QVariantList{"1", "2"};
        // Here 3 fields give 1.5, which goes up to 2, so "b" is kept and its missing value becomes
        // an empty text.
        QTest::newRow("three fields round up") << QStringList{"a", "1", "b"}
                                               << "insert into \"T\"(\"a\",\"b\") values (?,?)" << QVariantList{"1", ""};
    }
    void insertText() {
        QFETCH(QStringList, fields);
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        const std::unique_ptr<ModelContext> context = QvTest::newModel();
        ModelContext &w = *context;
        QVariantList got;
        // The call returns the statement and fills got with the values in placeholder order, so
        // both must be used together.
        QCOMPARE(w.awkToInsertSql(QStringLiteral("T"), fields, got), sql);
        QCOMPARE(got, values);
    }

    void doubleUpSingleQuotes() {
        const std::unique_ptr<ModelContext> context = QvTest::newModel();
        ModelContext &w = *context;
        QString t = QStringLiteral("it's Ann's");
        QCOMPARE(w.DoubleUpSingleQuotes(t, 1), QStringLiteral("it''s Ann''s"));
        // The argument itself is changed as well as returned, which is why t is set afresh before
        // each further call.
        QCOMPARE(t, QStringLiteral("it''s Ann''s"));
        t = QStringLiteral("it's Ann's");
        // The second argument is a start position counted from 1. The apostrophes stand at 3 and
        // 9, so starting at 5 leaves the first alone and doubles the second.
        QCOMPARE(w.DoubleUpSingleQuotes(t, 5), QStringLiteral("it's Ann''s"));
        t = QStringLiteral("none");
        QCOMPARE(w.DoubleUpSingleQuotes(t, 1), QStringLiteral("none"));
    }

    void msgBar() {
        const std::unique_ptr<ModelContext> context = QvTest::newModel();
        ModelContext &w = *context;
        QvTest::Prompts p;
        w.MsgBar(QString(), true);   // nothing shown
        // Registered only after the empty call, so a message from that call could not be taken for
        // this one. The caller passes "Copying" and the rest of the text is added.
        p->expectMessage(Prompt::vbOK, QStringLiteral("Copying, please wait..."));
        w.MsgBar(QStringLiteral("Copying"), true);
        QV_VERIFY_PROMPTS(p);
    }

    void tablesAndColumnsOnRequest() {
        QvTest::ModelFile model;
        const std::unique_ptr<ModelContext> context = QvTest::newModel();
        ModelContext &w = *context;
        useModel(w, model);
        w.QvcModelAddTable(QStringLiteral("PeopleAltsActive"));
        QVERIFY(w.mAdoCn->TableExists(QStringLiteral("PeopleAltsActive")));
        // A new table reports no columns at all; they come one by one through
        // QvcModelTableAddField.
        QVERIFY(w.mAdoCn->Columns(QStringLiteral("PeopleAltsActive")).isEmpty());
        // Table names match without regard to case, and adding an existing table is an error,
        // whereas adding an existing column below is quietly ignored.
        QVERIFY_THROWS_EXCEPTION(QvError, w.QvcModelAddTable(QStringLiteral("peoplealtsactive")));
        w.QvcModelTableAddField(QStringLiteral("PeopleAltsActive"), QStringLiteral("PID"), QStringLiteral("INTEGER"), 0);
        w.QvcModelTableAddField(QStringLiteral("PeopleAltsActive"), QStringLiteral("AID"), QStringLiteral("STRING"), 8);
        // Matches PID despite the case, and the column keeps its first type: DOUBLE has no effect,
        // as the INT check below shows.
        w.QvcModelTableAddField(QStringLiteral("PeopleAltsActive"), QStringLiteral("pid"), QStringLiteral("DOUBLE"), 0);   // present already
        w.QvcModelTableAddField(QStringLiteral("PeopleAltsActive"), QString(), QStringLiteral("STRING"), 8);              // nothing
        const QList<db::ColumnInfo> cols = w.mAdoCn->Columns(QStringLiteral("PeopleAltsActive"));
        QCOMPARE(cols.size(), 2);
        QCOMPARE(cols[0].name, QStringLiteral("PID"));
        QCOMPARE(cols[0].type, QStringLiteral("INT"));
        QCOMPARE(cols[1].type, QStringLiteral("TEXT"));
        db::Connection &cn = *w.mAdoCn;
        cn.Execute(QStringLiteral("INSERT INTO PeopleAltsActive (PID, AID) VALUES (2, NULL)"));
        // The text has 9 characters and AID was added with size 8, so the size is enforced on
        // insert. The NULL above is accepted.
        QVERIFY_THROWS_EXCEPTION(QvError, cn.Execute(QStringLiteral("INSERT INTO PeopleAltsActive (PID, AID) VALUES (2, 'A12345678')")));

        // The column's name overrides the type asked for: "long" goes in, yet a BLOB that refuses
        // NULL is expected below.
        w.QvcModelTableAddField(QStringLiteral("People"), QStringLiteral("PortalSettings"), QStringLiteral("long"), 0);
        w.QvcModelTableAddField(QStringLiteral("People"), QStringLiteral("Badge"), QStringLiteral("BOOLEAN"), 0);
        w.QvcModelTableAddField(QStringLiteral("AltsGlobal"), QStringLiteral("Email"), QStringLiteral("STRING"), 40);
        // Same type and size as Email, but the two differ by name: Code refuses an empty text and
        // accepts NULL, while Email takes the empty text.
        w.QvcModelTableAddField(QStringLiteral("AltsGlobal"), QStringLiteral("Code"), QStringLiteral("STRING"), 40);
        for (const db::ColumnInfo &c : cn.Columns(QStringLiteral("People"))) {
            if (c.name == QLatin1String("PortalSettings")) { QCOMPARE(c.type, QStringLiteral("BLOB")); QVERIFY(c.notNull); }
            if (c.name == QLatin1String("Badge")) QVERIFY(c.notNull);
        }
        cn.Execute(QStringLiteral("INSERT INTO AltsGlobal (AID, Email) VALUES ('A1', '')"));   // Email accepts empty texts
        QVERIFY_THROWS_EXCEPTION(QvError, cn.Execute(QStringLiteral("INSERT INTO AltsGlobal (AID, Code) VALUES ('A2', '')")));
        cn.Execute(QStringLiteral("INSERT INTO AltsGlobal (AID, Code) VALUES ('A3', NULL)"));

        // A column for a table that does not exist is an error; the table is not created along the
        // way.
        QVERIFY_THROWS_EXCEPTION(QvError, w.QvcModelTableAddField(QStringLiteral("NoTable"), QStringLiteral("X"), QStringLiteral("STRING"), 8));
    }

    void lastSavedTime() {
        QvTest::ModelFile model;
        const std::unique_ptr<ModelContext> context = QvTest::newModel();
        ModelContext &w = *context;
        useModel(w, model);
        w.mPID = 0;
        // A participant whose LastChanged was never set gives an empty text, not an error.
        QCOMPARE(w.QVCModelLastSavedDateTime(), QString());
        const QDateTime t(QDate(2024, 3, 5), QTime(14, 30, 0));
        w.mAdoCn->Execute(QStringLiteral("UPDATE People SET LastChanged = ? WHERE PID = 0"), {t});
        // The expected text is built with the same locale call, so the test holds under any
        // regional setting.
        QCOMPARE(w.QVCModelLastSavedDateTime(), QLocale().toString(t, QLocale::ShortFormat));
        w.mPID = 5;
        // With no row to read for participant 5 the call throws, so callers must tell this apart
        // from the empty text for a model never saved.
        QVERIFY_THROWS_EXCEPTION(QvError, w.QVCModelLastSavedDateTime());
    }
};

QV_TEST_MAIN(tst_tablecopy)

} // namespace tests_tablecopy
#include "tst_tablecopy.moc"
