// A server model open in sessions of its own while its PostgreSQL server goes away
// and comes back, and while other sessions and clients change its rows: the
// save and Save As keep every edit of the session and leave the server's
// rows as the last successful save left them. Each case has a server of its
// own, stopped, restarted and killed under the open model.
#include "ModelFixture.h"
#include "NullHostsLoading.h"
#include "PgServer.h"
#include "QvTest.h"

#include "model/SQLServer.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"

#include <QRegularExpression>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace tests_serversessions {

namespace {

const QString kModel = QStringLiteral("Shared");

// A server of the test's own, with the sample model copied into it.
struct ServerModel {
    PgServer pg;
    QString why;
    explicit ServerModel(const QString &folder) {
        if (!pg.start()) {
            why = pg.error();
            return;
        }
        QDir().mkpath(QvTest::tempPath(folder));
        const QString file = QvTest::buildSampleModel(QvTest::tempPath(folder) + QStringLiteral("/Sample.ahp"));
        why = QvTest::createServerDatabase(&pg, kModel);
        if (why.isEmpty()) why = SQLServer::fcnCopyAccessModelToSQL(file, pg.server(), kModel, false, pg.user(), pg.password());
        // The test server commits without waiting for its log: the copy is
        // made lasting, so that a killed server keeps it.
        if (why.isEmpty()) {
            const QString name = QStringLiteral("qv_checkpoint");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
                db.setHostName(QStringLiteral("127.0.0.1"));
                db.setPort(pg.port());
                db.setDatabaseName(QStringLiteral("postgres"));
                if (!db.open(pg.superUser(), pg.superPassword()) || !QSqlQuery(db).exec(QStringLiteral("CHECKPOINT")))
                    why = QStringLiteral("no checkpoint: ") + db.lastError().text();
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        }
    }
    // Every row of every table, with the row's place, sorted: a row written
    // again shows even when its values are the same.
    QMap<QString, QStringList> rows() {
        auto cn = QvTest::openServerDatabase(&pg, kModel);
        QMap<QString, QStringList> out;
        for (const QString &t : cn->Tables()) {
            QStringList list;
            QStringList names;
            cn->forEachRow(QStringLiteral("SELECT ctid::text AS qv_place, * FROM %1").arg(db::quoteIdent(t)), {}, names,
                           [&](QVariant *v) {
                               QStringList cells;
                               for (int i = 0; i < names.size(); ++i) cells << (v[i].isNull() ? QStringLiteral("<null>") : v[i].toString());
                               list << cells.join(QLatin1Char('|'));
                           });
            list.sort();
            out.insert(t.toLower(), list);
        }
        return out;
    }
    QString nodeName(const QString &nid) {
        auto cn = QvTest::openServerDatabase(&pg, kModel);
        return cn->Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = ?"), {nid}).toString();
    }
    // A change made by another client, as psql would make it.
    void otherClient(const QString &sql, const QVariantList &params = {}) {
        auto cn = QvTest::openServerDatabase(&pg, kModel);
        cn->Execute(sql, params);
    }
};

// The model opened as File > Open > server opens it, the login left
// without a name.
void openIn(QvTest::LoadedModel &f, PgServer &pg, QvTest::Prompts &p) {
    ModelContext &w = f.model;
    w.mDbSource = 3;
    w.mSQLSERVER = pg.server();
    w.mModelName = kModel;
    w.mDbWindowsAuthentication = false;
    w.mDbUserID = pg.user();
    w.mdbPassword = pg.password();
    w.setmAppFilename();
    w.mAbort = 0;
    p->expectInput(QString(), QStringLiteral("Enter name"));
    p->expectMessage(Prompt::vbOK, QStringLiteral("No name was entered"));
    f.subFileLoad();
}

// The first objective below the goal, renamed in the open model.
QString renameFirstChild(QvTest::LoadedModel &f, const QString &name) {
    ModelContext &w = f.model;
    const QString key = TreeViews::mtv(w)->Nodes(QStringLiteral("N1")).Child().Key();
    w.store().mcNodeDefs.Find(key)->NodeName = name;
    w.changes().setUnsavedByHand(true);
    w.mUserMadeChanges = true;
    return key;
}

void save(QvTest::LoadedModel &f) { f.files.commands.mnuFileSave_Click(); }
void saveAs(QvTest::LoadedModel &f) { f.files.copies.mnuFileSaveAs_Click(); }

} // namespace

class tst_serversessions : public QObject {
    Q_OBJECT
private slots:
    // The server stopped, killed or restarted under an open model: a save
    // while it is away says which server and why, and changes nothing; once
    // it is back the save reconnects and writes the edit, and Save As to a
    // file works.
    void serverGoneAndBack_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("stopped") << "stopped";
        QTest::newRow("killed") << "killed";
        QTest::newRow("restarted") << "restarted";
    }
    void serverGoneAndBack() {
        QFETCH(QString, fault);
        ServerModel s(QStringLiteral("gone_") + fault);
        QVERIFY2(s.why.isEmpty(), qPrintable(s.why));
        QvTest::LoadedModel m;
        ModelContext &w = m.model;
        {
            QvTest::Prompts p;
            openIn(m, s.pg, p);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(w.mAdoCn && w.mAdoCn->isOpen() && w.mAdoCn->isServer());
        const QMap<QString, QStringList> before = s.rows();
        const QString key = renameFirstChild(m, QStringLiteral("Renamed while away"));

        if (fault == QLatin1String("stopped")) QVERIFY(s.pg.pause());
        else if (fault == QLatin1String("killed")) QVERIFY(s.pg.kill());
        else QVERIFY(s.pg.pause() && s.pg.resume());

        if (fault != QLatin1String("restarted")) {
            {
                QvTest::Prompts p;
                p->expectMessage(Prompt::vbOK, s.pg.server());
                // The status line while the message is up: no save under way any more.
                QString status;
                const int hook = Prompt::addPromptShowingHook([&] { status = m.statusBarCaption(); });
                save(m);
                Prompt::removePromptShowingHook(hook);
                QV_VERIFY_PROMPTS(p);
                QVERIFY2(!status.contains(QStringLiteral("Saving")), qPrintable(status));
                const QString said = p->asked().first().text;
                // The driver's lines read as sentences, one stop between them.
                const QString reason = said.split(QStringLiteral("\n\n")).value(1);
                QVERIFY2(!reason.contains(QRegularExpression(QStringLiteral("[a-z] [A-Z][a-z]"))), qPrintable(reason));
                QVERIFY2(!said.contains(QStringLiteral("model file")) && said.contains(QStringLiteral("server")), qPrintable(said));
                QVERIFY2(!said.contains(s.pg.password()), qPrintable(said));
                // Its paragraphs are ours: the driver's own line breaks are not kept.
                for (const QString &paragraph : said.split(QStringLiteral("\n\n")))
                    QVERIFY2(!paragraph.contains(QLatin1Char('\n')) && !paragraph.contains(QLatin1Char('\t')), qPrintable(said));
                QVERIFY2(said.contains(QStringLiteral("once the server can be reached")), qPrintable(said));
                QVERIFY2(!m.statusBarCaption().contains(QStringLiteral("Saving")), qPrintable(m.statusBarCaption()));
            }
            // Save As to a file while the server is away: the model's rows are
            // only there, so it says so and keeps the edits.
            const QString copy = QvTest::tempPath(QStringLiteral("gone_") + fault) + QStringLiteral("/away.ahp");
            {
                QvTest::Prompts p;
                p->expectFile(Prompt::Kind::SaveFile, copy);
                p->expectMessage(Prompt::vbOK, s.pg.server());
                saveAs(m);
                QV_VERIFY_PROMPTS(p);
            }
            QVERIFY(!QFileInfo::exists(copy));
            QVERIFY(w.mEditsNotInWorkingCopy);
            QCOMPARE(w.mcNodeDefs.Find(key)->NodeName, QStringLiteral("Renamed while away"));
            QCOMPARE(w.mDbSource, 3);
            QVERIFY(s.pg.resume());
            QCOMPARE(s.rows(), before);
        }

        // Back: the save reconnects with the kept logon and asks nothing.
        {
            QvTest::Prompts p;
            save(m);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!w.mEditsNotInWorkingCopy);
        QCOMPARE(s.nodeName(key), QStringLiteral("Renamed while away"));

        // A further edit, the server restarted once more, then Save As to a file.
        renameFirstChild(m, QStringLiteral("Into the file"));
        QVERIFY(s.pg.pause() && s.pg.resume());
        const QString copy = QvTest::tempPath(QStringLiteral("gone_") + fault) + QStringLiteral("/copy.ahp");
        {
            QvTest::Prompts p;
            p->expectFile(Prompt::Kind::SaveFile, copy);
            saveAs(m);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(w.mDbSource, 1);
        QVERIFY(w.mAdoCn && w.mAdoCn->isOpen() && !w.mAdoCn->isServer());
        db::Connection file(db::Connection::fileConnectionString(copy));
        file.setHoldsLock(false);
        file.Open();
        QCOMPARE(file.Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = ?"), {key}).toString(), QStringLiteral("Into the file"));
    }

    // A second session on the model opens it read-only and says so; its save
    // is refused and writes nothing; its Save As puts its edits into a file.
    void secondSessionOpensReadOnly() {
        ServerModel s(QStringLiteral("second"));
        QVERIFY2(s.why.isEmpty(), qPrintable(s.why));
        const auto first = std::make_unique<QvTest::LoadedModel>(), second = std::make_unique<QvTest::LoadedModel>();
        {
            QvTest::Prompts p;
            openIn(*first, s.pg, p);
            QV_VERIFY_PROMPTS(p);
        }
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("open in another session"));
            openIn(*second, s.pg, p);
            QV_VERIFY_PROMPTS(p);
        }
        ModelContext &w = second->model;
        QVERIFY(w.mAdoCn && w.mAdoCn->isOpen() && w.mAdoCn->readOnly());
        QVERIFY(!first->model.mAdoCn->readOnly());
        const QMap<QString, QStringList> before = s.rows();
        const QString key = renameFirstChild(*second, QStringLiteral("Second session"));
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("read-only"));
            save(*second);
            QV_VERIFY_PROMPTS(p);
            QVERIFY(!p->asked().first().text.contains(QStringLiteral("model file")));
        }
        QVERIFY(w.mEditsNotInWorkingCopy);
        QCOMPARE(s.rows(), before);
        const QString copy = QvTest::tempPath(QStringLiteral("second")) + QStringLiteral("/mine.ahp");
        {
            QvTest::Prompts p;
            p->expectFile(Prompt::Kind::SaveFile, copy);
            saveAs(*second);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(s.rows(), before);
        QCOMPARE(w.mDbSource, 1);
        QVERIFY(!w.mEditsNotInWorkingCopy);
        db::Connection file(db::Connection::fileConnectionString(copy));
        file.setHoldsLock(false);
        file.Open();
        QCOMPARE(file.Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = ?"), {key}).toString(), QStringLiteral("Second session"));
        // The first session still writes the model.
        renameFirstChild(*first, QStringLiteral("First session"));
        {
            QvTest::Prompts p;
            save(*first);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(s.nodeName(key), QStringLiteral("First session"));
    }

    // Rows changed on the server after the session read them: a save that
    // would write over them refuses, names what changed and changes nothing,
    // the edits staying open for Save As; a change to a part the save leaves
    // alone stays beside the saved edit.
    void othersChangedTheRows_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("said");
        QTest::newRow("client renamed the same node") << "same node" << true << "the hierarchy";
        QTest::newRow("client renamed another node") << "other node" << true << "the hierarchy";
        QTest::newRow("client deleted a node") << "deleted node" << true << "the hierarchy";
        QTest::newRow("client changed a note the save leaves") << "note" << false << "";
        QTest::newRow("another session took over while away") << "took over" << true << "another session";
    }
    void othersChangedTheRows() {
        QFETCH(QString, change);
        QFETCH(bool, refused);
        QFETCH(QString, said);
        const QString folder = QStringLiteral("others_") + QString(change).replace(QLatin1Char(' '), QLatin1Char('_'));
        ServerModel s(folder);
        QVERIFY2(s.why.isEmpty(), qPrintable(s.why));
        QvTest::LoadedModel m;
        ModelContext &w = m.model;
        {
            QvTest::Prompts p;
            openIn(m, s.pg, p);
            QV_VERIFY_PROMPTS(p);
        }
        const QString key = renameFirstChild(m, QStringLiteral("Mine"));
        const QString other = TreeViews::mtv(w)->Nodes(key).Next().Key();
        QVERIFY(!other.isEmpty());
        std::unique_ptr<QvTest::LoadedModel> taker;
        if (change == QLatin1String("same node")) {
            s.otherClient(QStringLiteral("UPDATE NodeDefs SET NodeName = 'Theirs' WHERE NID = ?"), {key});
        } else if (change == QLatin1String("other node")) {
            s.otherClient(QStringLiteral("UPDATE NodeDefs SET NodeName = 'Theirs' WHERE NID = ?"), {other});
        } else if (change == QLatin1String("deleted node")) {
            s.otherClient(QStringLiteral("DELETE FROM NodeDefs WHERE NID = ?"), {other});
        } else if (change == QLatin1String("note")) {
            s.otherClient(QStringLiteral("UPDATE NodeInfo SET Note = 'Their note' WHERE NID = ?"), {other});
        } else {
            // The server restarts; a second session opens the model meanwhile,
            // takes it over and saves a rename of its own.
            QVERIFY(s.pg.pause() && s.pg.resume());
            taker = std::make_unique<QvTest::LoadedModel>();
            {
                QvTest::Prompts p;
                openIn(*taker, s.pg, p);
                QV_VERIFY_PROMPTS(p);
            }
            QVERIFY(!taker->model.mAdoCn->readOnly());
            renameFirstChild(*taker, QStringLiteral("Theirs"));
            QvTest::Prompts p;
            save(*taker);
            QV_VERIFY_PROMPTS(p);
        }
        const QMap<QString, QStringList> before = s.rows();
        {
            QvTest::Prompts p;
            if (refused) p->expectMessage(Prompt::vbOK, said);
            save(m);
            QV_VERIFY_PROMPTS(p);
            if (refused) {
                const QString text = p->asked().first().text;
                QVERIFY2(text.contains(s.pg.server()) && !text.contains(QStringLiteral("model file")), qPrintable(text));
            }
        }
        if (refused) {
            QCOMPARE(s.rows(), before);
            QVERIFY(w.mEditsNotInWorkingCopy);
            QCOMPARE(w.mcNodeDefs.Find(key)->NodeName, QStringLiteral("Mine"));
            // The edits go into a file.
            const QString copy = QvTest::tempPath(folder) + QStringLiteral("/mine.ahp");
            {
                QvTest::Prompts p;
                p->expectFile(Prompt::Kind::SaveFile, copy);
                // The save it tries first says again what it found.
                if (change != QLatin1String("took over")) p->expectMessage(Prompt::vbOK, said);
                saveAs(m);
                QV_VERIFY_PROMPTS(p);
            }
            QCOMPARE(s.rows(), before);
            db::Connection file(db::Connection::fileConnectionString(copy));
            file.setHoldsLock(false);
            file.Open();
            QCOMPARE(file.Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = ?"), {key}).toString(), QStringLiteral("Mine"));
        } else {
            QVERIFY(!w.mEditsNotInWorkingCopy);
            QCOMPARE(s.nodeName(key), QStringLiteral("Mine"));
            auto cn = QvTest::openServerDatabase(&s.pg, kModel);
            QCOMPARE(cn->Scalar(QStringLiteral("SELECT Note FROM NodeInfo WHERE NID = ? AND PID = 0"), {other}).toString(),
                     QStringLiteral("Their note"));
        }
    }
};

QV_TEST_MAIN(tst_serversessions)
} // namespace tests_serversessions

#include "tst_serversessions.moc"
