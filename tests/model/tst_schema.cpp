// A new model database: its tables, columns, keys, rules and default rows,
// read back through the SQLite catalog.
#include "ModelFixture.h"
#include "QvTest.h"
#include "common/ProcessState.h"
#include "model/ModelContext.h"
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "model/ModelStore.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace tests_schema {

// Builds one new model database and compares what SQLite reports about it, and what it accepts,
// with the schema tables and literal expected values. Qt Test runs the slots in the order they are
// declared, and the slots up to the yes/no storage check share one connection. The early ones only
// read, so their row counts hold only while they stay ahead of the slots that insert. The later
// slots make databases at paths of their own and check what creation does to the model state, to a
// file already at the path, and after a failure.
class tst_schema : public QObject {
    Q_OBJECT

    std::unique_ptr<QvTest::ModelFile> mModel;
    // Not owned: it points at the connection inside mModel, so it is valid only from initTestCase
    // until cleanupTestCase.
    db::Connection *mCn = nullptr;

private slots:
    // Runs once before the first test, not before each one, so rows inserted by one test are still
    // there for the next.
    void initTestCase() {
        mModel = std::make_unique<QvTest::ModelFile>();
        mCn = &mModel->cn();
    }
    void cleanupTestCase() {
        // Cleared first because the reset destroys the connection it points to.
        mCn = nullptr;
        mModel.reset();
    }

    void tablesInCreationOrder() {
        const QStringList expected = {"Properties", "MProperties", "NodeDefs", "NodeInfo", "People", "Documents",
                                      "TrashNodeDefs", "TrashNodeInfo", "AltsGlobal", "AltsPrty", "Judgments", "AltsData",
                                      "AltsValues", "Intensities", "llCritFormulas", "llCritIntensities", "AltsActive",
                                      "ProCons", "PeopleClusterAccessDenied", "UDColsDefs", "UDColsData", "DataMapping",
                                      "Hyperlinks"};
        // The list comparison covers order as well as names, so a table that is added, dropped or
        // moved in the schema has to be changed here too.
        QCOMPARE(mCn->Tables(), expected);
    }

    // Every column as the catalog reports it matches the schema: order, type,
    // NOT NULL, declared default, key position.
    void columnsMatchTheSchema() {
        for (const Schema::Table &t : Schema::modelTables()) {
            const QList<db::ColumnInfo> cols = mCn->Columns(t.name);
            // Must come before the loop: the index i is used on both lists, and a shorter schema
            // list would be read past its end.
            QCOMPARE(cols.size(), t.columns.size());
            for (int i = 0; i < cols.size(); ++i) {
                const Schema::Column &c = t.columns[i];
                const QString where = t.name + QLatin1Char('.') + c.name;
                QVERIFY2(cols[i].name == c.name, qPrintable(where));
                QVERIFY2(cols[i].type == Schema::sqliteType(c.kind), qPrintable(where));
                // Key columns are expected to be NOT NULL even when the schema does not mark them
                // required. SQLite otherwise lets NULL into a primary key that is not an INTEGER
                // one, and NULLs never count as duplicates of each other.
                QVERIFY2(cols[i].notNull == (c.required || t.isKeyColumn(c.name)), qPrintable(where));
                // Yes/no columns are the one kind with a declared default; for the others the
                // catalog must report none at all, which is different from a default of empty
                // text.
                if (c.kind == Schema::Kind::YesNo) QVERIFY2(cols[i].defaultValue.toString() == QLatin1String("0"), qPrintable(where));
                else QVERIFY2(cols[i].defaultValue.isNull(), qPrintable(where));
                // SQLite numbers key columns from 1 and gives 0 to the rest. indexOf gives -1 for
                // a column outside the key, so adding 1 yields 0; for N1 in Judgments the index is
                // 2 and the position 3.
                QVERIFY2(cols[i].pkPosition == int(t.key.indexOf(c.name)) + 1, qPrintable(where));
            }
            QCOMPARE(mCn->PrimaryKey(t.name), t.key);
        }
        // A few spot checks against the format itself.
        QCOMPARE(mCn->PrimaryKey(QStringLiteral("Judgments")), (QStringList{"PID", "WRT", "N1", "N2"}));
        // Properties and Hyperlinks have no key, so the database itself does not stop repeated
        // rows in them.
        QVERIFY(mCn->PrimaryKey(QStringLiteral("Properties")).isEmpty());
        QVERIFY(mCn->PrimaryKey(QStringLiteral("Hyperlinks")).isEmpty());
        // The lower-case name shows that the column lookup ignores case. The results also keep two
        // cases apart: 0 for a column that exists without a size, and -1 for a column that is not
        // found.
        QCOMPARE(Schema::fieldSize(QStringLiteral("NodeDefs"), QStringLiteral("nodename")), 255);
        QCOMPARE(Schema::fieldSize(QStringLiteral("AltsData"), QStringLiteral("DATA")), 15);
        QCOMPARE(Schema::fieldSize(QStringLiteral("AltsGlobal"), QStringLiteral("SOrder")), 0);
        QCOMPARE(Schema::fieldSize(QStringLiteral("AltsGlobal"), QStringLiteral("Nope")), -1);
    }

    // People carries two unique indexes over the same single column, PID. The loop checks
    // uniqueness and columns, and the collected names then prove that exactly these two exist.
    void peopleHasPrimaryKeyAndPkey() {
        QStringList names;
        for (const db::IndexInfo &ix : mCn->Indexes(QStringLiteral("People"))) {
            QVERIFY(ix.unique);
            QCOMPARE(ix.columns, QStringList{QStringLiteral("PID")});
            names << ix.name;
        }
        // Sorting makes the check independent of the order in which the catalog lists the indexes.
        names.sort();
        QCOMPARE(names, (QStringList{"Pkey", "PrimaryKey"}));
    }

    void defaultRows() {
        // Takes a plain C string so that the same pointer can serve as the failure message in the
        // loop over the empty tables.
        auto count = [&](const char *t) {
            return mCn->Scalar(QStringLiteral("SELECT count(*) FROM ") + db::quoteIdent(QString::fromLatin1(t))).toInt();
        };
        QCOMPARE(count("Properties"), 1);
        QCOMPARE(count("MProperties"), 27);
        QCOMPARE(count("NodeDefs"), 1);
        QCOMPARE(count("NodeInfo"), 1);
        QCOMPARE(count("People"), 1);
        for (const char *t : {"Documents", "TrashNodeDefs", "TrashNodeInfo", "AltsGlobal", "AltsPrty", "Judgments",
                              "AltsData", "AltsValues", "Intensities", "llCritFormulas", "llCritIntensities", "AltsActive",
                              "ProCons", "PeopleClusterAccessDenied", "UDColsDefs", "UDColsData", "DataMapping", "Hyperlinks"})
            QVERIFY2(count(t) == 0, t);

        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Properties"), *mCn);
        QCOMPARE(rs.value("NextNodeID").toInt(), 2);
        // Yes/no values are stored as -1 for true and 0 for false, so a comparison with 1 would
        // fail here.
        QCOMPARE(rs.value("SynIdeal").toInt(), -1);
        QCOMPARE(rs.value("IdealAlt").toInt(), 0);
        QCOMPARE(rs.value("AllowGuests").toInt(), -1);
        QCOMPARE(rs.value("UniformJModes").toInt(), -1);
        // These options start as NULL in Properties, while the MProperties rows of the same names,
        // checked below, start as empty text. Code that reads them has to keep the two apart.
        QVERIFY(rs.value("OpenOption").isNull());
        QVERIFY(rs.value("CopyToPartcipantOption").isNull());
        QVERIFY(rs.value("PortalDeployed").isNull());
        QCOMPARE(rs.value("Version").toString(), QStringLiteral("3.01"));
        QCOMPARE(rs.value("posUDCol").toInt(), 4);

        rs.Open(QStringLiteral("SELECT PropertyName, PValue FROM MProperties WHERE PropertyName = ?"), *mCn, {"version"});
        QVERIFY(!rs.eof());
        QCOMPARE(rs.value("PValue").toString(), QStringLiteral("3.01"));
        for (const char *n : {"CopyToPartcipantOption", "NewUserPassword", "PortalDeployed"}) {
            const QVariant v = mCn->Scalar(QStringLiteral("SELECT PValue FROM MProperties WHERE PropertyName = ?"), {QString::fromLatin1(n)});
            // Both halves are needed: a NULL also converts to an empty string, so isEmpty alone
            // would let it pass.
            QVERIFY2(!v.isNull() && v.toString().isEmpty(), n);
        }

        rs.Open(QStringLiteral("SELECT * FROM NodeDefs"), *mCn);
        QCOMPARE(rs.value("NID").toString(), QStringLiteral("N1"));
        QCOMPARE(rs.value("NodeName").toString(), QStringLiteral("Goal"));
        // The top node has an empty Parent, not a NULL one.
        QVERIFY(!rs.value("Parent").isNull() && rs.value("Parent").toString().isEmpty());
        rs.Open(QStringLiteral("SELECT * FROM NodeInfo"), *mCn);
        QCOMPARE(rs.value("PID").toInt(), 0);
        QCOMPARE(rs.value("Lpriority").toDouble(), 1.0);
        QVERIFY(rs.value("Eigenvalue").isNull());
        rs.Open(QStringLiteral("SELECT * FROM People"), *mCn);
        QCOMPARE(rs.value("PersonName").toString(), QStringLiteral("Facilitator"));
        QCOMPARE(rs.value("Combined").toInt(), 0);
        QVERIFY(rs.value("Email").isNull());
    }

    // The rules of the format as the database enforces them.
    void rulesRefuseAndAccept_data() {
        // The rows run in the order they are added, against the shared database, and an accepted
        // insert stays. Later rows rely on this, so moving one can change its outcome.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<bool>("accepted");
        auto row = [](const char *name, const char *sql, QVariantList p, bool ok) {
            QTest::newRow(name) << QString::fromLatin1(sql) << p << ok;
        };
        // An invalid QVariant, which is bound as SQL NULL.
        const QVariant null;
        row("judgment", "INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (?,?,?,?,?)", {0, "N1", "N2", "N3", 2.0}, true);
        // Only J differs from the row before. The key (0, N1, N2, N3) is already taken, so the
        // insert is refused.
        row("judgment duplicate", "INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (?,?,?,?,?)", {0, "N1", "N2", "N3", 3.0}, false);
        row("judgment key ignores case", "INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (?,?,?,?,?)", {0, "n1", "n2", "n3", 3.0}, false);
        // The order of the pair is part of the key: N3, N2 is a different record from N2, N3, and
        // the database does not treat the two as one judgment.
        row("judgment swapped pair", "INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (?,?,?,?,?)", {0, "N1", "N3", "N2", 0.5}, true);
        row("judgment without J", "INSERT INTO Judgments (PID, WRT, N1, N2) VALUES (?,?,?,?)", {0, "N1", "N4", "N5"}, false);
        // NOT NULL alone would let empty text through, so this needs a rule of its own.
        row("judgment empty WRT", "INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (?,?,?,?,?)", {0, "", "N4", "N5", 1.0}, false);
        // Nine characters are refused, and the eight in the next row are accepted, which fixes the
        // limit at 8.
        row("id too long", "INSERT INTO AltsActive (AID) VALUES (?)", {"A12345678"}, false);
        row("id of 8", "INSERT INTO AltsActive (AID) VALUES (?)", {"A1234567"}, true);
        row("altsprty without priority", "INSERT INTO AltsPrty (PID, AID, WRT) VALUES (?,?,?)", {0, "A1", "N2"}, false);
        row("altsvalues without value", "INSERT INTO AltsValues (PID, AID, WRT) VALUES (?,?,?)", {0, "A1", "N2"}, false);
        // DATA may be empty or NULL but holds at most 15 characters. The three rows use different
        // AIDs, so the refusal of the 16-character value cannot come from a repeated key.
        row("altsdata empty", "INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (?,?,?,?)", {0, "A1", "N2", ""}, true);
        row("altsdata null", "INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (?,?,?,?)", {0, "A2", "N2", null}, true);
        row("altsdata 16 chars", "INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (?,?,?,?)", {0, "A3", "N2", "1234567890123456"}, false);
        row("procon empty name", "INSERT INTO ProCons (PCid, AID, PCtype, PCname, Topp, Leftt) VALUES (?,?,?,?,?,?)", {"1", "A1", 1, "", 0, 0}, false);
        // Uses the same PCid as the row before, which works because a refused insert leaves
        // nothing behind.
        row("procon", "INSERT INTO ProCons (PCid, AID, PCtype, PCname, Topp, Leftt) VALUES (?,?,?,?,?,?)", {"1", "A1", 1, "Cheap", 0, 0}, true);
        row("intensity without name", "INSERT INTO Intensities (IID) VALUES (?)", {"I1"}, false);
        row("intensity empty name", "INSERT INTO Intensities (IID, IntensityName) VALUES (?,?)", {"I1", ""}, false);
        row("llcritintensity without step", "INSERT INTO llCritIntensities (WRT, IID, Lpriority) VALUES (?,?,?)", {"N2", "I1", 0.5}, false);
        // Empty text is refused but NULL, in the next row, is accepted: a mapping without a server
        // has to be written as NULL.
        row("mapping empty server", "INSERT INTO DataMapping (ColID, WRT, ExServer) VALUES (?,?,?)", {"C1", "N2", ""}, false);
        row("mapping null server", "INSERT INTO DataMapping (ColID, WRT, ExServer) VALUES (?,?,?)", {"C1", "N2", null}, true);
        // The trash table is stricter than the live one: NodeInfo takes a row without a priority,
        // as the next case shows.
        row("trash info without priority", "INSERT INTO TrashNodeInfo (PID, NID, Eigenvalue, NumMissing) VALUES (?,?,?,?)", {0, "N9", 1.0, 0}, false);
        row("node info without priority", "INSERT INTO NodeInfo (PID, NID) VALUES (?,?)", {0, "N9"}, true);
        // PID 0 already belongs to the default Facilitator row.
        row("people duplicate pid", "INSERT INTO People (PID) VALUES (?)", {0}, false);
        row("people", "INSERT INTO People (PID, PersonName) VALUES (?,?)", {2, "Ann"}, true);
        // Both rows go in with one statement, and the repeated HID is accepted because the table
        // has no key.
        row("hyperlinks same HID twice", "INSERT INTO Hyperlinks (HID, URL) VALUES ('0N2', ?), ('0N2', ?)", {"a", "b"}, true);
        row("yes/no without value takes 0", "INSERT INTO AltsGlobal (AID, AltName) VALUES (?,?)", {"A1", "Home"}, true);
        // A default applies only when the column is left out. An explicit NULL bypasses it and
        // meets NOT NULL.
        row("yes/no null refused", "INSERT INTO AltsGlobal (AID, Infeasible) VALUES (?,?)", {"A2", null}, false);
    }
    void rulesRefuseAndAccept() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(bool, accepted);
        bool ok = true;
        QString why;
        try {
            // A refusal arrives as a QvError, which is caught so that it can be compared with the
            // expected outcome. Its text is kept to explain a row that was refused against
            // expectation.
            mCn->Execute(sql, params);
        } catch (const QvError &e) {
            ok = false;
            why = e.message();
        }
        QVERIFY2(ok == accepted, qPrintable(why));
    }

    void booleansAreStoredAsMinusOne() {
        // Binds a C++ true and reads back -1. The lookup by 'a7' also relies on the column
        // comparing text without regard to case.
        mCn->Execute(QStringLiteral("INSERT INTO AltsGlobal (AID, Infeasible) VALUES (?, ?)"), {QStringLiteral("A7"), true});
        QCOMPARE(mCn->Scalar(QStringLiteral("SELECT Infeasible FROM AltsGlobal WHERE AID = 'a7'")).toInt(), -1);
    }

    void subTableAddDefinesOnlyExactNames() {
        const QString path = QvTest::tempPath(QStringLiteral("partial.ahp"));
        QFile::remove(path);
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Create();
        const std::unique_ptr<ModelContext> context = QvTest::newModel();
        ModelContext &w = *context;
        // A name in the wrong case and an unknown name are both passed over without an exception,
        // and no table is created.
        w.subTableAdd(cn, QStringLiteral("nodedefs"));
        w.subTableAdd(cn, QStringLiteral("NoSuchTable"));
        QVERIFY(cn.Tables().isEmpty());
        // Planted so that the count below shows the collection is refilled and not added to: with
        // the stale entry kept there would be 28 properties, not 27.
        w.store().mcProperties.Add(clsModelProperty{QStringLiteral("Stale"), QStringLiteral("1")}, QStringLiteral("Stale"));
        w.subTableAdd(cn, QStringLiteral("MProperties"));
        QCOMPARE(cn.Tables(), QStringList{QStringLiteral("MProperties")});
        QCOMPARE(w.mcProperties.Count(), 27);
        QCOMPARE(w.mcProperties.Item(QStringLiteral("version")).Value, QStringLiteral("3.01"));
        // Values that differ from the expected ones, so the checks below prove that adding People
        // sets the current person back to PID 0 as facilitator.
        w.mPID = 3;
        w.mFacilitator = false;
        w.subTableAdd(cn, QStringLiteral("People"));
        QCOMPARE(w.mPID, 0.0f);
        QVERIFY(w.mFacilitator);
        QCOMPARE(w.mNextPersonID, 1);
    }

    void newModelState() {
        const QString path = QvTest::tempPath(QStringLiteral("state.ahp"));
        const std::unique_ptr<ModelContext> context = QvTest::newModel();
        ModelContext &w = *context;
        // Set to something other than 0 so that the later check on mPID shows creation resets it.
        w.mPID = 4;
        QCOMPARE(QvTest::createModel(w, path), 0);
        QVERIFY(w.mAdoCn && w.mAdoCn->isOpen());
        QCOMPARE(w.mAppFilename, path);
        QCOMPARE(w.mVersion, QStringLiteral("3.01"));
        QCOMPARE(w.mPID, 0.0f);
        QVERIFY(w.mFacilitator);
        // No temporary left behind.
        const QStringList left = QDir(QFileInfo(path).absolutePath()).entryList({QStringLiteral("*.creating*")}, QDir::Files | QDir::Hidden);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(',')));
    }

    // A new model holds exactly what the schema makes: the
    // same tables, keys, indexes and default rows as the fixture's model.
    void newModelIsTheSchemasModel() {
        const QString path = QvTest::tempPath(QStringLiteral("window.ahp"));
        QFile::remove(path);
        const std::unique_ptr<ModelContext> context = QvTest::newModel();
        ModelContext &w = *context;
        QCOMPARE(QvTest::createModel(w, path), 0);
        QVERIFY(w.mAdoCn && w.mAdoCn->isOpen());
        QvTest::ModelFile schemaModel;
        const QStringList made = QvTest::catalogAndRows(*w.mAdoCn);
        // Guards the comparison below, which two empty or nearly empty lists would also pass.
        // There are 23 tables, so table names alone would not be enough.
        QVERIFY(made.size() > 23);
        QCOMPARE(made, QvTest::catalogAndRows(schemaModel.cn()));
    }

    // An existing file at the path is replaced only by a complete model.
    void existingFileReplacedOnlyWhenComplete() {
        const QString path = QvTest::tempPath(QStringLiteral("replace.ahp"));
        {
            // The inner scope closes the file, so its text is written out and no handle is open
            // when the model is created over it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("old contents");
        }
        const std::unique_ptr<ModelContext> context = QvTest::newModel();
        ModelContext &w = *context;
        QCOMPARE(QvTest::createModel(w, path), 0);
        // The old text was not a database, so finding NodeDefs through the open connection shows
        // that the new model took its place.
        QVERIFY(w.mAdoCn && w.mAdoCn->TableExists(QStringLiteral("NodeDefs")));
    }

    void missingFolderReportsAndMakesNothing() {
        const QString dir = QvTest::tempPath(QStringLiteral("no-such-folder"));
        QvTest::Prompts p;
        // The expected message has to be registered before the call that raises it;
        // QV_VERIFY_PROMPTS afterwards checks the expectation.
        p->expectMessage(Prompt::vbOK, QStringLiteral("folder does not exist"));
        const std::unique_ptr<ModelContext> context = QvTest::newModel();
        ModelContext &w = *context;
        const int err = QvTest::createModel(w, dir + QStringLiteral("/x.ahp"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(err != 0);
        QVERIFY(w.mAbort);
        // Creation must not make the missing folder itself.
        QVERIFY(!QFileInfo::exists(dir));
        QVERIFY(!w.mAdoCn || !w.mAdoCn->isOpen());
    }

    void existingFileSurvivesAFailedCreation() {
        // The target is open in another session: the new model cannot take its
        // name, and the old file is left exactly as it was.
        const QString path = QvTest::tempPath(QStringLiteral("busy.ahp"));
        QFile::remove(path);
        {
            // This connection only makes the old database and goes away with the scope, leaving
            // the one opened next as the session that holds the file.
            db::Connection c(db::Connection::fileConnectionString(path));
            c.Create();
            c.Execute(QStringLiteral("CREATE TABLE Keep (X INT)"));
        }
        // Has to stay open across CreateNewDB, since it is what makes the creation fail. It is
        // also used afterwards to read the old file.
        db::Connection other(db::Connection::fileConnectionString(path));
        other.Open();
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("open in another session"));
        const std::unique_ptr<ModelContext> context = QvTest::newModel();
        ModelContext &w = *context;
        // CreateNewDB is called directly here and not through QvTest::createModel, so the test
        // fills in the source and name on the context itself.
        w.mDbSource = 1;
        w.mModelName = path;
        QString file = path;
        int err = 0;
        w.CreateNewDB(file, err);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(err != 0);
        QCOMPARE(other.Tables(), QStringList{QStringLiteral("Keep")});
        // Hidden files are listed too, so a temporary with a leading dot would also be found.
        const QStringList left = QDir(QFileInfo(path).absolutePath()).entryList({QStringLiteral("*.creating*")}, QDir::Files | QDir::Hidden);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(',')));
    }
};

QV_TEST_MAIN(tst_schema)

} // namespace tests_schema
#include "tst_schema.moc"
