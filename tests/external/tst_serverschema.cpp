// A server model whose program table another client dropped: the open and
// the save notice it and name the table, and write nothing.
#include "ModelFixture.h"
#include "NullHostsLoading.h"
#include "PgTest.h"
#include "QvTest.h"

#include "model/ModelContext.h"
#include "model/SQLServer.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace tests_serverschema {

namespace {

// Has to run before subFileLoad, which then opens the database described here instead of a model
// file.
void describeServerModel(ModelContext &w, PgServer *pg, const QString &database) {
    w.mDbSource = 3;
    w.mSQLSERVER = pg->server();
    w.mModelName = database;
    w.mDbWindowsAuthentication = false;
    w.mDbUserID = pg->user();
    w.mdbPassword = pg->password();
}

// Every row of every table on the server, each table's rows sorted.
QStringList serverRows(PgServer *pg, const QString &database) {
    auto cn = QvTest::openServerDatabase(pg, database);
    QStringList out;
    for (const QString &t : cn->Tables()) {
        QStringList rows;
        db::Recordset rs;
        // Without ORDER BY the server may return rows in a different order each time, hence the
        // sort below. Quoting keeps table names with capitals or special characters intact.
        rs.Open(QStringLiteral("SELECT * FROM %1").arg(db::quoteIdent(t)), *cn);
        for (; !rs.eof(); rs.MoveNext()) {
            // Each line starts with the table name, so equal values in two tables cannot be
            // mistaken for one another.
            QStringList cells{t};
            for (int i = 0; i < rs.FieldCount(); ++i) cells << rs.value(i).toString();
            rows << cells.join(QLatin1Char('|'));
        }
        rows.sort();
        out << rows;
    }
    return out;
}

} // namespace

// Checks that a model reacts to a table that vanished from its server database, either before it
// is opened or while it is open. Each row builds a sample file, copies it into a fresh database
// and drops one table through a separate connection. The load or the save must then show one
// message naming the table and the database. Snapshots of the server's rows taken after the drop
// and again at the end must be equal, which shows that the failed step wrote nothing.
class tst_serverschema : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QvTest::Prompts reset; }

    void droppedTableIsNoticed_data() {
        QTest::addColumn<QString>("when");   // the table is dropped before the open, or between the open and the save
        QTest::addColumn<QString>("table");
        QTest::newRow("before the save: ProCons") << "save" << "ProCons";
        QTest::newRow("before the save: AltsPrty") << "save" << "AltsPrty";
        QTest::newRow("before the open: ProCons") << "open" << "ProCons";
    }
    void droppedTableIsNoticed() {
        QFETCH(QString, when);
        QFETCH(QString, table);
        QV_PG_SERVER(pg);
        // One database per row, for instance dropped_save_procons, so that a table dropped for one
        // row is not missing in the next.
        const QString database = QStringLiteral("dropped_") + when + QLatin1Char('_') + table.toLower();
        const QString source = QvTest::buildSampleModel(QvTest::freshFolder(QStringLiteral("dropped-") + database) + QStringLiteral("/S.ahp"));
        QCOMPARE(QvTest::createServerDatabase(pg, database), QString());
        QCOMPARE(SQLServer::fcnCopyAccessModelToSQL(source, pg->server(), database, false, pg->user(), pg->password()), QString());
        // The drop uses a connection of its own, so the model's open connection gets no hint of
        // it. The name is lower case because the copied tables are stored that way.
        const auto drop = [&] { QvTest::openServerDatabase(pg, database)->Execute(QStringLiteral("DROP TABLE ") + table.toLower()); };

        QvTest::LoadedModel f;
        ModelContext &w = f.model;
        describeServerModel(w, pg, database);
        if (when == QLatin1String("open")) {
            drop();
            // Taken after the drop, so the missing table is in neither snapshot and only writes by
            // the load could make a difference.
            const auto before = serverRows(pg, database);
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, table);
            f.subFileLoad();
            QV_VERIFY_PROMPTS(p);
            const QString said = p->asked().first().text;
            QVERIFY2(said.contains(QStringLiteral("was not opened")) && said.contains(database), qPrintable(said));
            // Whether the connection was never made or was closed again does not matter, as long
            // as none stays open after the refusal.
            QVERIFY(!w.mAdoCn || !w.mAdoCn->isOpen());
            QCOMPARE(serverRows(pg, database), before);
            return;
        }
        {
            // The load that succeeds asks for a name. Its prompts get their own block, so the
            // first message examined after the save comes from the save.
            QvTest::Prompts p;
            p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
            f.subFileLoad();
        }
        QVERIFY(w.mAdoCn && w.mAdoCn->isOpen() && w.mAdoCn->isServer());
        drop();
        // Taken before the rename, so the comparison at the end would also show an edit that
        // reached the server without a save.
        const auto before = serverRows(pg, database);
        QvTest::renameGoal(w, QStringLiteral("Renamed after the drop"));
        w.mUserMadeChanges = true;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, table);
        w.subFileSave();
        QV_VERIFY_PROMPTS(p);
        const QString said = p->asked().first().text;
        QVERIFY2(said.contains(QStringLiteral("not saved")) && said.contains(database), qPrintable(said));
        // The server answers: the advice is not to wait for it, and the
        // status line does not go on saying the save runs.
        QVERIFY2(!said.contains(QStringLiteral("can be reached")), qPrintable(said));
        QVERIFY2(!f.statusBarCaption().contains(QStringLiteral("Saving")), qPrintable(f.statusBarCaption()));
        QVERIFY(w.mEditsNotInWorkingCopy);   // the edit stays open
        QCOMPARE(serverRows(pg, database), before);
    }
};

QV_TEST_MAIN(tst_serverschema)
} // namespace tests_serverschema
#include "tst_serverschema.moc"
