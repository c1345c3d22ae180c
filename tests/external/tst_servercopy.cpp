// Whole models between a model file and a PostgreSQL server: copied out and
// back with nothing lost, opened, saved and reopened as a server model,
// and copies that fail leaving nothing behind.
#include "ModelFixture.h"
#include "NullHostsLoading.h"
#include "PgTest.h"
#include "QvTest.h"

#include "common/ProcessState.h"
#include "model/SQLServer.h"
#include "hierarchy/TreeSupport.h"
#include "model/ModelContext.h"
#include "model/Schema.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/tree/TreeControl.h"

#include <QDir>
#include <QFile>
#include "hierarchy/TreeViews.h"
#include "model/ModelChanges.h"

namespace tests_servercopy {

namespace {

using QvTest::freshFolder;

using QvTest::fileHash;

std::unique_ptr<db::Connection> openFile(const QString &path) {
    auto cn = std::make_unique<db::Connection>(db::Connection::fileConnectionString(path));
    cn->setHoldsLock(false);
    cn->Open();
    return cn;
}

using QvTest::openServerDatabase;

// A model file's layout: each table with its columns (name, declared type,
// Null rule, default, place in the key) and its indexes.
QStringList catalog(db::Connection &cn) {
    QStringList out;
    for (const QString &t : cn.Tables()) {
        out << QStringLiteral("table %1").arg(t);
        for (const db::ColumnInfo &c : cn.Columns(t))
            out << QStringLiteral("  %1 %2 notnull=%3 default=%4 key=%5")
                       .arg(c.name, c.type)
                       .arg(c.notNull)
                       .arg(c.defaultValue.toString())
                       .arg(c.pkPosition);
        for (const db::IndexInfo &ix : cn.Indexes(t))
            out << QStringLiteral("  index %1 unique=%2 primary=%3 (%4)").arg(ix.name).arg(ix.unique).arg(ix.primary).arg(ix.columns.join(QLatin1Char(',')));
    }
    return out;
}

// Each column's own definition as the model file declares it (type, Null
// rule, default, collation, checks), names unquoted and in upper case, one
// text per column: what the catalog does not show.
QStringList columnDefinitions(db::Connection &cn) {
    QStringList out;
    for (const QString &t : cn.Tables()) {
        const QString sql = cn.Scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {t}).toString();
        const QString body = sql.mid(sql.indexOf(QLatin1Char('(')) + 1).chopped(1);
        QStringList parts;
        QString part;
        int depth = 0;
        for (const QChar c : body) {
            if (c == QLatin1Char('(')) ++depth;
            if (c == QLatin1Char(')')) --depth;
            if (c == QLatin1Char(',') && depth == 0) {
                parts << part;
                part.clear();
            } else {
                part += c;
            }
        }
        parts << part;
        for (QString p : parts) {
            p = p.simplified().remove(QLatin1Char('"')).toUpper();
            if (!p.startsWith(QLatin1String("CONSTRAINT "))) out << t + QLatin1Char('.') + p;
        }
    }
    out.sort();
    return out;
}

// Every row of every table, each value with its stored type, in key order.
QStringList rows(db::Connection &cn) {
    QStringList out;
    for (const QString &t : cn.Tables()) {
        QStringList names;
        QStringList table;
        cn.forEachRow(QStringLiteral("SELECT * FROM %1").arg(db::quoteIdent(t)), {}, names, [&](QVariant *v) {
            QStringList cells{t};
            for (int i = 0; i < names.size(); ++i)
                cells << (v[i].isNull() ? QStringLiteral("NULL") : QStringLiteral("%1:%2").arg(v[i].typeName(), v[i].toString()));
            table << cells.join(QLatin1Char('|'));
        });
        table.sort();
        out << table;
    }
    return out;
}

// The sample model with what the format allows beyond it: a participant's
// own column, a picture, Nulls, empty texts and texts of every alphabet.
QString richModel(const QString &path) {
    QvTest::buildSampleModel(path);
    auto cn = openFile(path);
    cn->Execute(QStringLiteral("ALTER TABLE People ADD COLUMN Department TEXT CHECK(length(\"Department\") <= 30)"));
    cn->Execute(QStringLiteral("UPDATE People SET Department = ? WHERE PID = 0"), {QStringLiteral("Überprüfung ÆØÅ ñ 日本")});
    cn->Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = ? WHERE NID = 'N2'"), {QStringLiteral("It's \"quoted\"; -- not SQL")});
    for (const Schema::Table &t : Schema::imageTables()) Schema::createTable(*cn, t, false);
    cn->Execute(QStringLiteral("INSERT INTO Images (IID, Image, Modified, TextName) VALUES (?, ?, ?, ?)"),
                {1, QByteArray("\x00\x01\xffPNG\x00", 8), QStringLiteral("2024-05-01T10:00:00"), QString()});
    cn->Execute(QStringLiteral("INSERT INTO Hyperlinks (HID, URL, Text) VALUES (?, ?, ?)"), {QStringLiteral("H1"), QString(""), QString()});
    return path;
}

// A new, empty database (one of the name that a test before left goes first); the reason when it fails.
QString makeDatabase(PgServer *pg, const QString &name) {
    SQLServer::fcnDropSQLDatabase(pg->server(), name, false, pg->user(), pg->password());
    return SQLServer::fcnCreateSQLDatabase(pg->server(), name, QStringLiteral("pg_default"), false, pg->user(), pg->password());
}

void openServerModel(QvTest::LoadedModel &f, PgServer *pg, const QString &database) {
    ModelContext &w = f.model;
    w.mDbSource = 3;
    w.mSQLSERVER = pg->server();
    w.mModelName = database;
    w.mDbWindowsAuthentication = false;
    w.mDbUserID = pg->user();
    w.mdbPassword = pg->password();
    // The sample has participants: the facilitator logs in as 0.
    QvTest::Prompts p;
    p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
    f.subFileLoad();
}

} // namespace

class tst_servercopy : public QObject {
    Q_OBJECT
private slots:
    // File to server, server to server, server to file: the last file holds
    // what the first held, table by table: the sample with what the format
    // allows beyond it, and a new model with every table the program makes.
    void roundTripLosesNothing_data() {
        QTest::addColumn<bool>("sample");
        QTest::newRow("sample and more") << true;
        QTest::newRow("new model, every table") << false;
    }
    void roundTripLosesNothing() {
        QFETCH(bool, sample);
        QV_PG_SERVER(pg);
        const QString dir = freshFolder(QStringLiteral("roundtrip"));
        QString source = dir + QStringLiteral("/Source.ahp");
        if (sample) {
            richModel(source);
        } else {
            QvTest::ModelFile::create(source);
            auto cn = openFile(source);
            for (const Schema::Table &t : Schema::imageTables()) Schema::createTable(*cn, t, false);
            for (const Schema::Table &t : Schema::allocationTables()) Schema::createTable(*cn, t, false);
        }
        QvTest::LoadedModel f;
        ModelContext &w = f.model;
        w.mModelDataType = 1;
        const QString s = pg->server(), u = pg->user(), pw = pg->password();
        QCOMPARE(makeDatabase(pg, QStringLiteral("RoundTrip")), QString());
        QCOMPARE(SQLServer::fcnCopyAccessModelToSQL(source, s, QStringLiteral("RoundTrip"), false, u, pw, &w), QString());
        QCOMPARE(w.mModelDataType, 3);
        QCOMPARE(makeDatabase(pg, QStringLiteral("RoundTrip2")), QString());
        QCOMPARE(SQLServer::fcnCopySQLModelToSQL(s, QStringLiteral("RoundTrip"), false, u, pw, s, QStringLiteral("RoundTrip2"), false, u, pw),
                 QString());
        const QString back = dir + QStringLiteral("/Back.ahp");
        QCOMPARE(SQLServer::fcnCopySQLModelToAccess(back, s, QStringLiteral("RoundTrip2"), false, u, pw, &w), QString());
        QCOMPARE(w.mModelDataType, 1);
        auto a = openFile(source);
        auto b = openFile(back);
        QCOMPARE(catalog(*b), catalog(*a));
        // Widths, case rules and checks, too.
        QCOMPARE(columnDefinitions(*b), columnDefinitions(*a));
        QCOMPARE(rows(*b), rows(*a));
        // The server holds the same rows as well.
        auto srv = openServerDatabase(pg, QStringLiteral("RoundTrip"));
        QCOMPARE(srv->Tables().size(), a->Tables().size());
        QCOMPARE(srv->Scalar(QStringLiteral("SELECT count(*) FROM Judgments")).toInt(),
                 a->Scalar(QStringLiteral("SELECT count(*) FROM Judgments")).toInt());
        if (sample) QVERIFY(srv->Scalar(QStringLiteral("SELECT count(*) FROM Judgments")).toInt() > 0);
    }

    // How the format's kinds of column are held on the server.
    void serverColumnTypes_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("notNull");
        QTest::newRow("key text") << "AltsGlobal" << "AID" << "citext" << true;
        QTest::newRow("text of 255") << "AltsGlobal" << "AltName" << "varchar(255)" << false;
        QTest::newRow("text without case, not a key") << "Dependencies" << "dependency" << "citext" << true;
        QTest::newRow("long text") << "NodeInfo" << "Note" << "text" << false;
        QTest::newRow("Yes/No") << "AltsGlobal" << "Infeasible" << "smallint" << true;
        QTest::newRow("Long") << "NodeDefs" << "SOrder" << "integer" << false;
        QTest::newRow("Double") << "AltsValues" << "ALTVALUE" << "double precision" << true;
        QTest::newRow("Single, kept in eight bytes as in the file") << "People" << "Weight" << "double precision" << false;
        QTest::newRow("Date, kept as the file's text") << "People" << "LastChanged" << "text" << false;
        QTest::newRow("own column of a text with a width") << "People" << "Department" << "varchar(30)" << false;
        QTest::newRow("binary") << "Images" << "Image" << "bytea" << false;
    }
    void serverColumnTypes() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, type);
        QFETCH(bool, notNull);
        QV_PG_SERVER(pg);
        static bool made = false;
        if (!made) {
            const QString dir = freshFolder(QStringLiteral("types"));
            const QString source = richModel(dir + QStringLiteral("/Types.ahp"));
            QCOMPARE(makeDatabase(pg, QStringLiteral("Types")), QString());
            QCOMPARE(SQLServer::fcnCopyAccessModelToSQL(source, pg->server(), QStringLiteral("Types"), false, pg->user(), pg->password()),
                     QString());
            made = true;
        }
        auto cn = openServerDatabase(pg, QStringLiteral("Types"));
        bool found = false;
        for (const db::ColumnInfo &c : cn->Columns(table))
            if (c.name.compare(column, Qt::CaseInsensitive) == 0) {
                found = true;
                QCOMPARE(c.type, type);
                QCOMPARE(c.notNull, notNull);
            }
        QVERIFY(found);
    }

    // A server model opened as the open command opens it: it loads, saves and reloads, and
    // its keys refuse a second spelling as the file's do.
    void openSaveReloadInMainWindow() {
        QV_PG_SERVER(pg);
        const QString dir = freshFolder(QStringLiteral("window"));
        const QString source = QvTest::buildSampleModel(dir + QStringLiteral("/Office.ahp"));
        QCOMPARE(makeDatabase(pg, QStringLiteral("Office")), QString());
        QCOMPARE(SQLServer::fcnCopyAccessModelToSQL(source, pg->server(), QStringLiteral("Office"), false, pg->user(), pg->password()),
                 QString());
        int alternatives = 0;
        {
            QvTest::LoadedModel f;
            ModelContext &w = f.model;
            openServerModel(f, pg, QStringLiteral("Office"));
            QVERIFY(w.mAdoCn && w.mAdoCn->isOpen() && w.mAdoCn->isServer());
            QCOMPARE(w.mModelDataType, 3);
            QCOMPARE(w.mAppFilename, pg->server() + QStringLiteral(" > Office"));
            alternatives = int(w.mcAltsGlobal.Count());
            QCOMPARE(alternatives, 5);
            QvTest::addAlternative(w, QStringLiteral("A90"), QStringLiteral("Warehouse Süd"));
            w.changes().setUnsavedByHand(true);
            w.mUserMadeChanges = true;
            w.subFileSave();
            QVERIFY(!w.mEditsNotInWorkingCopy);
        }
        {
            QvTest::LoadedModel f;
            ModelContext &w = f.model;
            openServerModel(f, pg, QStringLiteral("Office"));
            QCOMPARE(int(w.mcAltsGlobal.Count()), alternatives + 1);
            QVERIFY(w.mcAltsGlobal.Exists(QStringLiteral("A90")));
            QCOMPARE(w.mcAltsGlobal.Item(QStringLiteral("A90")).AltName, QStringLiteral("Warehouse Süd"));
        }
        // A key that differs only in letter case is refused on the server as in the file.
        auto srv = openServerDatabase(pg, QStringLiteral("Office"));
        auto file = openFile(source);
        for (db::Connection *cn : {srv.get(), file.get()}) {
            const QString aid = cn->Scalar(QStringLiteral("SELECT AID FROM AltsGlobal ORDER BY AID LIMIT 1")).toString();
            QVERIFY(!aid.isEmpty());
            QVERIFY_THROWS_EXCEPTION(QvError, cn->Execute(QStringLiteral("INSERT INTO AltsGlobal (AID, AltName, Infeasible) VALUES (?, ?, 0)"),
                                                          {aid.toLower(), QStringLiteral("twin")}));
            QCOMPARE(cn->Scalar(QStringLiteral("SELECT count(*) FROM AltsGlobal WHERE AID = ?"), {aid.toLower()}).toInt(), 1);
        }
    }

    // A new model as the program makes it leaves the goal's place in the
    // hierarchy empty (Null); its children have places. The server puts
    // Nulls where the file does, so the goal is read before its children.
    void newModelWithChildrenOpensFromServer() {
        QV_PG_SERVER(pg);
        const QString dir = freshFolder(QStringLiteral("newmodel"));
        QString file = dir + QStringLiteral("/Fresh.ahp");
        {
            ModelContext m;
            m.mDbSource = 1;
            m.mLocation = dir + QLatin1Char('/');
            m.mModelName = QStringLiteral("Fresh.ahp");
            int err = 0;
            m.CreateNewDB(file, err);
            QCOMPARE(err, 0);
            QVERIFY(m.mAdoCn);
            db::Connection &cn = *m.mAdoCn;
            QVERIFY(cn.Scalar(QStringLiteral("SELECT SOrder FROM NodeDefs WHERE NID = 'N1'")).isNull());
            for (const auto &[order, nid, name] : {std::tuple{1, "N2", "Cost"}, std::tuple{2, "N3", "Comfort"}}) {
                cn.Execute(QStringLiteral("INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, EnforceMode) "
                                          "VALUES (?, ?, ?, 'N1', 0, 0, 0)"),
                           {order, QString::fromLatin1(nid), QString::fromLatin1(name)});
                cn.Execute(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Lpriority, Dormant, Assessed, InverseData, WhatIfMode) "
                                          "VALUES (0, ?, 0.5, 0, 0, 0, 0)"),
                           {QString::fromLatin1(nid)});
            }
            // The rows reach the file as a save puts the session's copy in its place.
            m.publishModelFile();
            m.mAdoCn->Close();
        }
        QCOMPARE(makeDatabase(pg, QStringLiteral("Fresh")), QString());
        QCOMPARE(SQLServer::fcnCopyAccessModelToSQL(file, pg->server(), QStringLiteral("Fresh"), false, pg->user(), pg->password()),
                 QString());
        QvTest::LoadedModel f;
        ModelContext &w = f.model;
        w.mDbSource = 3;
        w.mSQLSERVER = pg->server();
        w.mModelName = QStringLiteral("Fresh");
        w.mDbWindowsAuthentication = false;
        w.mDbUserID = pg->user();
        w.mdbPassword = pg->password();
        QvTest::Prompts p;
        f.subFileLoad();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(w.mAdoCn && w.mAdoCn->isServer());
        QCOMPARE(int(w.mcNodeDefs.Count()), 3);
        QCOMPARE(TreeSupport::childrenOf(TreeViews::mtv(w)->Nodes().Item(QStringLiteral("N1"))).size(), 2);
        // The order of a read with Nulls, ascending and descending, is the file's.
        auto srv = openServerDatabase(pg, QStringLiteral("Fresh"));
        auto local = openFile(file);
        for (const char *sql : {"SELECT NID FROM NodeDefs ORDER BY sOrder", "SELECT NID FROM NodeDefs ORDER BY SOrder DESC, NID"}) {
            QStringList a, b, names;
            local->forEachRow(QString::fromLatin1(sql), {}, names, [&](QVariant *v) { a << v[0].toString(); });
            srv->forEachRow(QString::fromLatin1(sql), {}, names, [&](QVariant *v) { b << v[0].toString(); });
            QCOMPARE(b, a);
        }
    }

    // A copy into a server that fails half-way leaves no table there, and the
    // model's storage kind as it was.
    void failedCopyToServerLeavesNothing() {
        QV_PG_SERVER(pg);
        const QString dir = freshFolder(QStringLiteral("failserver"));
        const QString source = QvTest::buildSampleModel(dir + QStringLiteral("/Broken.ahp"));
        {
            auto cn = openFile(source);
            // A file may hold a text in a number column; the server refuses it, well into the copy.
            cn->Execute(QStringLiteral("UPDATE AltsValues SET ALTVALUE = 'lots' WHERE rowid = (SELECT max(rowid) FROM AltsValues)"));
        }
        QCOMPARE(makeDatabase(pg, QStringLiteral("Broken")), QString());
        QvTest::LoadedModel f;
        ModelContext &w = f.model;
        w.mModelDataType = 1;
        const QString why = SQLServer::fcnCopyAccessModelToSQL(source, pg->server(), QStringLiteral("Broken"), false, pg->user(),
                                                               pg->password(), &w);
        QVERIFY2(why.contains(QLatin1String("lots")) && why.contains(QLatin1String("AltsValues")), qPrintable(why));
        QCOMPARE(w.mModelDataType, 1);
        QCOMPARE(openServerDatabase(pg, QStringLiteral("Broken"))->Tables(), QStringList());
        // The caller drops the new database.
        QCOMPARE(SQLServer::fcnDropSQLDatabase(pg->server(), QStringLiteral("Broken"), false, pg->user(), pg->password()), QString());
    }

    // A column type that has no counterpart stops the copy before anything is written.
    void untranslatableTypeStopsBeforeWriting_data() {
        QTest::addColumn<QString>("declared");
        QTest::newRow("decimal") << "NUMERIC(10,2)";
        QTest::newRow("non-Unicode text") << "VARCHAR(20)";
    }
    void untranslatableTypeStopsBeforeWriting() {
        QFETCH(QString, declared);
        QV_PG_SERVER(pg);
        const QString dir = freshFolder(QStringLiteral("untranslatable"));
        const QString source = QvTest::ModelFile::create(dir + QStringLiteral("/Odd.ahp"));
        openFile(source)->Execute(QStringLiteral("CREATE TABLE Extra (Amount %1)").arg(declared));
        QCOMPARE(makeDatabase(pg, QStringLiteral("Odd")), QString());
        const QString why = SQLServer::fcnCopyAccessModelToSQL(source, pg->server(), QStringLiteral("Odd"), false, pg->user(), pg->password());
        QVERIFY2(why.contains(QLatin1String("Amount")) && why.contains(QLatin1String("Extra")), qPrintable(why));
        QCOMPARE(openServerDatabase(pg, QStringLiteral("Odd"))->Tables(), QStringList());
    }

    // A copy into a file that fails half-way leaves the file that was there,
    // and no temporary beside it.
    void failedCopyToFileKeepsTheTarget() {
        QV_PG_SERVER(pg);
        const QString dir = freshFolder(QStringLiteral("failfile"));
        QCOMPARE(makeDatabase(pg, QStringLiteral("Loose")), QString());
        {
            // A database made outside the program: a key that the file's rules refuse.
            auto cn = openServerDatabase(pg, QStringLiteral("Loose"));
            cn->Execute(QStringLiteral("CREATE TABLE properties (nextnodeid integer)"));
            cn->Execute(QStringLiteral("INSERT INTO properties VALUES (2)"));
            cn->Execute(QStringLiteral("CREATE TABLE nodedefs (nid varchar(8) NOT NULL, nodename varchar(255))"));
            cn->Execute(QStringLiteral("INSERT INTO nodedefs VALUES ('N1', 'Goal'), ('', 'nameless')"));
        }
        const QString target = QvTest::ModelFile::create(dir + QStringLiteral("/Kept.ahp"));
        const QByteArray before = fileHash(target);
        QvTest::LoadedModel f;
        ModelContext &w = f.model;
        w.mModelDataType = 3;
        const QString why = SQLServer::fcnCopySQLModelToAccess(target, pg->server(), QStringLiteral("Loose"), false, pg->user(),
                                                               pg->password(), &w);
        QVERIFY2(!why.isEmpty(), "the copy should fail");
        QCOMPARE(w.mModelDataType, 3);
        QCOMPARE(fileHash(target), before);
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Kept.ahp")});
        // A target without a file name opens nothing and says nothing.
        QCOMPARE(SQLServer::fcnCopySQLModelToAccess(dir + QLatin1Char('/'), pg->server(), QStringLiteral("Loose"), false, pg->user(),
                                                    pg->password(), &w),
                 QString());
        QCOMPARE(w.mModelDataType, 3);
    }

    // Save As of a server model: a model file the model then has open.
    void saveAsOfServerModel() {
        QV_PG_SERVER(pg);
        const QString dir = freshFolder(QStringLiteral("saveas"));
        const QString source = QvTest::buildSampleModel(dir + QStringLiteral("/Plan.ahp"));
        QCOMPARE(makeDatabase(pg, QStringLiteral("Plan")), QString());
        QCOMPARE(SQLServer::fcnCopyAccessModelToSQL(source, pg->server(), QStringLiteral("Plan"), false, pg->user(), pg->password()), QString());
        QvTest::LoadedModel f;
        ModelContext &w = f.model;
        openServerModel(f, pg, QStringLiteral("Plan"));
        QVERIFY(w.mAdoCn && w.mAdoCn->isServer());
        const QString copy = dir + QStringLiteral("/Plan copy.ahp");
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, copy);
        f.files.copies.mnuFileSaveAs_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.mDbSource, 1);
        QCOMPARE(w.mModelDataType, 1);
        QCOMPARE(w.mAppFilename, copy);
        QVERIFY(w.mAdoCn && w.mAdoCn->isOpen() && !w.mAdoCn->isServer());
        auto a = openFile(source);
        auto b = openFile(copy);
        QCOMPARE(rows(*b), rows(*a));
        w.DeleteBackupFolder();
    }
};

QV_TEST_MAIN(tst_servercopy)
} // namespace tests_servercopy

#include "tst_servercopy.moc"
