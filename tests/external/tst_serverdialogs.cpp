// The server model dialogs over a model and its file commands against the
// test server: open a model from a server, create a new one there, save the
// open model into a new server database. The dialogs are filled through
// prompt scripts as a user fills them.
#include "ModelFixture.h"
#include "NullHostsLoading.h"
#include <memory>
#include <QStyleOptionComboBox>
#include "PgTest.h"
#include "QvTest.h"

#include "common/ProcessState.h"
#include "model/SQLServer.h"
#include "external/ServerDialogs.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tests_serverdialogs {

namespace {

// The prompt scripts recognise each dialog by these names, so they must stay equal to the names
// the dialogs are announced under.
const QString kOpenTag = QStringLiteral("frmOpenModel");
const QString kNewTag = QStringLiteral("frmCreateSQLDB");
const QString kSaveTag = QStringLiteral("frmConvert2SQL");

// The outcome is not looked at, because on a first run the database does not exist yet. A drop
// that failed for another reason shows only in the step that follows.
void dropQuietly(PgServer *pg, const QString &name) { SQLServer::fcnDropSQLDatabase(pg->server(), name, false, pg->user(), pg->password()); }

// A new, empty model database made as the program makes one.
void makeModel(PgServer *pg, const QString &name) {
    // Dropping first gives an empty model even when an earlier run left one under this name.
    dropQuietly(pg, name);
    ModelContext ctx;
    ctx.mSQLSERVER = pg->server();
    ctx.mModelName = name;
    ctx.mDbUserID = pg->user();
    ctx.mdbPassword = pg->password();
    const QString why = SQLServer::createServerModel(ctx, false);
    if (!why.isEmpty()) throw QvError(QvError::Generic, why);
}

using QvTest::openServerDatabase;

// Selects the second logon choice, the one that goes with a typed user and password, and then
// fills both. It presses no button, so the calling script can still change fields before it clicks
// or returns.
void fillLogon(ServerLogonDialog &d, const QString &server, const QString &user, const QString &password) {
    d.cmbServers->setEditText(server);
    d.optAuth[1]->setChecked(true);
    d.txtUser->setText(user);
    d.txtPassword->setText(password);
}

// Row counts of every table, by table name in lower case.
QMap<QString, int> rowCounts(db::Connection &cn) {
    QMap<QString, int> out;
    // The query uses the name just as Tables gives it, and only the map key is lowered. NodeDefs
    // from a file and nodedefs from the server thus fall on one key, and the two maps can be
    // compared directly.
    for (const QString &t : cn.Tables()) out[t.toLower()] = cn.Scalar(QStringLiteral("SELECT count(*) FROM ") + db::quoteIdent(t)).toInt();
    return out;
}

} // namespace

// The tests share one pattern. The expected prompts are set first, because a menu command shows
// its dialogs before it returns; the callback then fills the dialog while it is up, and the flag
// says whether it ends with OK (true) or Cancel (false). What came of it is read afterwards from
// the ModelContext. Each server test drops or remakes the databases it needs, so leftovers of an
// earlier run do no harm.
class tst_serverdialogs : public QObject {
    Q_OBJECT
private slots:
    // Populate lists the server's databases; names typed with blanks are
    // tested and kept trimmed, and the model opens.
    void openListsAndOpensTrimmed() {
        QV_PG_SERVER(pg);
        makeModel(pg, QStringLiteral("OpenMe"));
        QvTest::LoadedModel f;
        ModelContext &w = f.model;
        QStringList listed;
        QvTest::Prompts p;
        p->expectDialog(kOpenTag, true, [&](QDialog &dlg) {
            auto &d = static_cast<frmOpenModel &>(dlg);
            fillLogon(d, QStringLiteral("  ") + pg->server() + QStringLiteral(" "), pg->user(), pg->password());
            // The logon fields must be filled before this click, since the list is read from the
            // server they name.
            d.cmdRefresh->click();
            for (int i = 0; i < d.cmbModelName->count(); ++i) listed << d.cmbModelName->itemText(i);
            d.cmbModelName->setEditText(QStringLiteral(" OpenMe  "));
        });
        // The 3 is also what mDbSource holds once a server model is open; the tests use 1 for a
        // model file.
        f.files.commands.mnuFileOpen_Click(3);
        QVERIFY(listed.contains(QStringLiteral("OpenMe")));
        // The list is not limited to models: postgres is in it, and is refused only when someone
        // tries to open it, as openRefusals checks.
        QVERIFY(listed.contains(QStringLiteral("postgres")));
        QVERIFY(!listed.contains(QStringLiteral("template0")));
        QCOMPARE(w.mDbSource, 3);
        QCOMPARE(w.mSQLSERVER, pg->server());
        QCOMPARE(w.mModelName, QStringLiteral("OpenMe"));
        QCOMPARE(w.mdbPassword, pg->password());
        QVERIFY(w.mAdoCn && w.mAdoCn->isOpen() && w.mAdoCn->isServer());
    }

    // Each refusal says its one message, keeps the dialog's fields and
    // leaves the open model as it was; Cancel then gives "CANCEL".
    void openRefusals_data() {
        QTest::addColumn<QString>("database");
        QTest::addColumn<bool>("wrongPassword");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a model") << "Plain" << false << "not a valid Quorvane database";
        QTest::newRow("system database") << "postgres" << false << "not a valid Quorvane database";
        QTest::newRow("missing") << "NoSuchModel" << false << "does not exist on this server";
        // Blanks count as a typed name and get the answer for a missing database; only a field
        // with nothing in it gets the message of the next row.
        QTest::newRow("blanks only") << "   " << false << "does not exist on this server";
        QTest::newRow("empty") << "" << false << "No Model Name was entered";
        // PostgreSQL checks the password before it looks for the database, so this row does not
        // depend on OpenMe having been made by another test.
        QTest::newRow("wrong password") << "OpenMe" << true << QString::fromLatin1(SQLServer::kLoginRefused);
    }
    void openRefusals() {
        QFETCH(QString, database);
        QFETCH(bool, wrongPassword);
        QFETCH(QString, message);
        QV_PG_SERVER(pg);
        dropQuietly(pg, QStringLiteral("Plain"));
        // Plain is an existing database without the tables of a model. An empty result means it
        // was created; otherwise the result is the reason.
        QCOMPARE(SQLServer::fcnCreateSQLDatabase(pg->server(), QStringLiteral("Plain"), QStringLiteral("pg_default"), false, pg->user(),
                                                 pg->password()),
                 QString());
        // Declared before the loaded model and therefore destroyed after it, so the file outlives
        // the model that uses its connection.
        QvTest::ModelFile file;
        QvTest::LoadedModel f;
        ModelContext &w = f.model;
        // Stands for a model file that is already open. The same three fields are checked again at
        // the end, to show that a refusal changed none of them.
        w.mAdoCn = file.connection();
        w.mDbSource = 1;
        w.mModelName = QStringLiteral("model.ahp");
        QString tag, typed;
        QvTest::Prompts p;
        p->expectDialog(kOpenTag, false, [&](QDialog &dlg) {
            auto &d = static_cast<frmOpenModel &>(dlg);
            fillLogon(d, pg->server(), pg->user(), wrongPassword ? QStringLiteral("wrong") : pg->password());
            d.cmbModelName->setEditText(database);
            // The answer must be in place before the click, because the message comes up while
            // click is still running.
            p->expectMessage(Prompt::vbOK, message);
            d.cmdOK->click();
            // Read straight after the refused OK: the tag must not say at this point that a choice
            // was made.
            tag = d.Tag;
            typed = d.cmbModelName->currentText();
        });
        f.files.commands.mnuFileOpen_Click(3);
        // Shows that the message really appeared; without this check a dialog that stayed silent
        // would pass.
        QVERIFY(p->allAnswered());
        QCOMPARE(tag, QStringLiteral("CANCEL"));
        QCOMPARE(typed, database);
        QCOMPARE(w.mDbSource, 1);
        QCOMPARE(w.mModelName, QStringLiteral("model.ahp"));
        QVERIFY(w.mAdoCn && w.mAdoCn->isOpen() && !w.mAdoCn->isServer());
        for (const Prompt::Request &rq : p->asked()) QVERIFY(!rq.text.contains(pg->password()));
    }

    void openCloseBoxCancels() {
        QvTest::LoadedModel f;
        ModelContext &w = f.model;
        w.mSQLSERVER = QStringLiteral("elsewhere");
        // Shown with show rather than run as a modal dialog, so that the test itself goes on to
        // close it. The server name in the context must survive, which means nothing is written
        // back on this way out.
        frmOpenModel d(w, f.files.externalHost(), 3);
        d.show();
        d.close();
        QCOMPARE(d.Tag, QStringLiteral("CANCEL"));
        QVERIFY(!d.isVisible());
        QCOMPARE(w.mSQLSERVER, QStringLiteral("elsewhere"));
    }

    // The model list filled while the dialog shows: the dialog widens so the
    // longest name shows whole in the box.
    void modelListWidensTheDialog() {
        QvTest::LoadedModel f;
        // The function returns a plain pointer and the caller owns the dialog, hence the
        // unique_ptr.
        const std::unique_ptr<frmOpenModel> d(ServerDialogs::serverModelChoice(f.model, f.files.externalHost()));
        d->show();
        // The list is filled only once the window is on screen, since the widening of a dialog
        // already showing is what is tested.
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        const QString longest = QStringLiteral("Supplier selection for the northern region and its warehouses");
        d->cmbModelName->addItems({QStringLiteral("Suppliersql"), longest});
        d->cmbModelName->setCurrentIndex(1);
        // Lets the event loop run, so that a change of size waiting in it is done before the width
        // is measured.
        QTest::qWait(20);
        QStyleOptionComboBox opt;
        opt.initFrom(d->cmbModelName);
        // initFrom copies only the general state of a widget. Without this flag the style would
        // work out the text field of a box that cannot be edited.
        opt.editable = true;
        // The arrow and the frame take part of the box, so the longest name is measured against
        // the text field alone and not against the width of the whole box.
        const QRect field = d->cmbModelName->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, d->cmbModelName);
        QVERIFY2(QFontMetrics(d->cmbModelName->font()).horizontalAdvance(longest) <= field.width(),
                 qPrintable(QString::number(field.width())));
        d->close();
    }

    // A password with leading blanks logs on and is kept as typed.
    void passwordKeptAsTyped() {
        QV_PG_SERVER(pg);
        makeModel(pg, QStringLiteral("Blanks"));
        {
            // Creating a role needs more rights than the test user may have, so the superuser does
            // it. The block closes this connection before the model is opened.
            auto admin = std::make_unique<db::Connection>();
            admin->setServerLogon({pg->server(), QStringLiteral("postgres"), false, pg->superUser(), pg->superPassword()});
            admin->Open();
            // PostgreSQL does not drop a role that still has rights on tables in some database.
            // makeModel has to run first: by dropping the old Blanks it removes the rights an
            // earlier run granted there.
            admin->Execute(QStringLiteral("DROP ROLE IF EXISTS spaced"));
            admin->Execute(QStringLiteral("CREATE ROLE spaced LOGIN PASSWORD '  two words '"));
            admin->Execute(QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO spaced"));
        }
        auto owner = openServerDatabase(pg, QStringLiteral("Blanks"));
        // GRANT ON ALL TABLES covers only the tables that exist now in the connected database, so
        // the grant made in postgres does not reach Blanks and is given again here.
        owner->Execute(QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO spaced"));
        QvTest::LoadedModel f;
        ModelContext &w = f.model;
        QvTest::Prompts p;
        p->expectDialog(kOpenTag, true, [&](QDialog &dlg) {
            auto &d = static_cast<frmOpenModel &>(dlg);
            fillLogon(d, pg->server(), QStringLiteral("spaced"), QStringLiteral("  two words "));
            d.cmbModelName->setEditText(QStringLiteral("Blanks"));
        });
        f.files.commands.mnuFileOpen_Click(3);
        QCOMPARE(w.mdbPassword, QStringLiteral("  two words "));
        QVERIFY(w.mAdoCn && w.mAdoCn->isOpen());
    }

    // A new model is created, opened, and asked for its goal; an existing
    // model is replaced only after OK on the question; anything else that
    // exists is refused.
    void newModel() {
        // Three stages work on one database: it is created, then kept through two refusals, then
        // replaced. The row with PID 7 marks the first version, so its presence or absence tells
        // whether the database was replaced.
        QV_PG_SERVER(pg);
        dropQuietly(pg, QStringLiteral("Fresh"));
        QvTest::LoadedModel f;
        ModelContext &w = f.model;
        {
            QvTest::Prompts p;
            p->expectDialog(kNewTag, true, [&](QDialog &dlg) {
                auto &d = static_cast<frmCreateSQLDB &>(dlg);
                fillLogon(d, pg->server() + QStringLiteral(" "), pg->user(), pg->password());
                d.txtDatabaseName->setText(QStringLiteral(" Fresh "));
            });
            // The question for the goal is cancelled, and the new model must be open all the same.
            p->expectDialog(QStringLiteral("frmLongInputBox"), false);
            f.files.copies.mnuFileNewSQLModel();
            QVERIFY(p->allAnswered());
        }
        QCOMPARE(w.mDbSource, 3);
        QCOMPARE(w.mModelName, QStringLiteral("Fresh"));
        QCOMPARE(w.mSQLSERVER, pg->server());
        QVERIFY(w.mAdoCn && w.mAdoCn->isOpen() && w.mAdoCn->isServer());
        QVERIFY(SQLServer::fcnIsModelDatabase(pg->server(), QStringLiteral("Fresh"), false, pg->user(), pg->password()));
        // PostgreSQL does not drop or rename a database while another session is connected to it,
        // so this model must let go of Fresh before the later stages try to replace it.
        f.files.commands.mnuFileClose_Click();
        // The connection is a temporary that closes at the end of this statement, so it does not
        // hold Fresh either.
        openServerDatabase(pg, QStringLiteral("Fresh"))->Execute(QStringLiteral("INSERT INTO People (PID, PersonName) VALUES (7, 'Marker')"));

        // Refused: the server's own database; a question answered Cancel.
        QvTest::LoadedModel f2;
        ModelContext &w2 = f2.model;
        {
            QvTest::Prompts p;
            // Both refusals happen in one showing of the dialog, which must stay usable after the
            // first. Each message is announced just before the click that brings it up, so the two
            // cannot be mixed up.
            p->expectDialog(kNewTag, false, [&](QDialog &dlg) {
                auto &d = static_cast<frmCreateSQLDB &>(dlg);
                fillLogon(d, pg->server(), pg->user(), pg->password());
                d.txtDatabaseName->setText(QStringLiteral("postgres"));
                p->expectMessage(Prompt::vbOK, QStringLiteral("is not a Quorvane model; it is not overwritten"));
                d.cmdCreateDB->click();
                d.txtDatabaseName->setText(QStringLiteral("Fresh"));
                p->expectMessage(Prompt::vbCancel, QStringLiteral("already exists on this server"));
                d.cmdCreateDB->click();
                QCOMPARE(d.Tag, QStringLiteral("CANCEL"));
            });
            f2.files.copies.mnuFileNewSQLModel();
            QVERIFY(p->allAnswered());
        }
        // This session had no model before, so a connection that is missing and one that is closed
        // are both right here.
        QVERIFY(!w2.mAdoCn || !w2.mAdoCn->isOpen());
        QCOMPARE(openServerDatabase(pg, QStringLiteral("Fresh"))->Scalar(QStringLiteral("SELECT count(*) FROM People WHERE PID = 7")).toInt(), 1);

        // Replaced after OK.
        {
            QvTest::Prompts p;
            p->expectDialog(kNewTag, true, [&](QDialog &dlg) {
                auto &d = static_cast<frmCreateSQLDB &>(dlg);
                fillLogon(d, pg->server(), pg->user(), pg->password());
                d.txtDatabaseName->setText(QStringLiteral("Fresh"));
            });
            // Here the script presses OK after the callback has returned, so the question is
            // announced outside the callback. It comes before the prompt for the goal, as the
            // model has to exist first.
            p->expectMessage(Prompt::vbOK, QStringLiteral("already exists on this server"));
            p->expectDialog(QStringLiteral("frmLongInputBox"), false);
            f2.files.copies.mnuFileNewSQLModel();
            QVERIFY(p->allAnswered());
        }
        QVERIFY(w2.mAdoCn && w2.mAdoCn->isOpen());
        QCOMPARE(w2.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM People WHERE PID = 7")).toInt(), 0);
    }

    // An overwrite whose copy fails keeps the old database with its rows,
    // and leaves no passing database behind.
    void failedOverwriteKeepsOld() {
        QV_PG_SERVER(pg);
        makeModel(pg, QStringLiteral("Keep"));
        openServerDatabase(pg, QStringLiteral("Keep"))->Execute(QStringLiteral("INSERT INTO People (PID, PersonName) VALUES (7, 'Marker')"));
        // The full list of names is kept, so a passing database left on the server would show as
        // an extra entry in the comparison at the end.
        const QStringList before = SQLServer::fcnServerDatabases(pg->server(), false, pg->user(), pg->password());
        // The callback takes the place of the copying step. Any text it returns counts as a
        // failure, and buildDatabase must hand that text back unchanged.
        const QString why = SQLServer::buildDatabase(pg->server(), QStringLiteral("Keep"), false, pg->user(), pg->password(), true,
                                                         [](const QString &) { return QStringLiteral("forced failure"); });
        QCOMPARE(why, QStringLiteral("forced failure"));
        QCOMPARE(openServerDatabase(pg, QStringLiteral("Keep"))->Scalar(QStringLiteral("SELECT count(*) FROM People WHERE PID = 7")).toInt(), 1);
        QCOMPARE(SQLServer::fcnServerDatabases(pg->server(), false, pg->user(), pg->password()), before);
    }

    // From a file, the folder and the last extension are cut and Sql is added; a server model
    // keeps its name and gets new. Both kinds of slash end a folder on every platform, and only
    // the last dot counts: My.Plan.ahp gives My.PlanSql.
    void proposedName_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("file") << "Budget.ahp" << false << "BudgetSql";
        QTest::newRow("slash path") << "/home/a/Budget.ahp" << false << "BudgetSql";
        QTest::newRow("backslash path") << "C:\\m\\Budget.ahp" << false << "BudgetSql";
        QTest::newRow("no extension") << "Budget" << false << "BudgetSql";
        QTest::newRow("two dots") << "My.Plan.ahp" << false << "My.PlanSql";
        QTest::newRow("server model") << "Plan" << true << "Plannew";
    }
    void proposedName() {
        QFETCH(QString, model);
        QFETCH(bool, server);
        QFETCH(QString, proposed);
        QCOMPARE(frmConvert2SQL::proposedName(model, server), proposed);
    }

    // A model file and then a server model become new server models, equal
    // table by table, open in the model's place; a second session's model is
    // untouched; the open model under another spelling of its server is refused.
    void saveAs() {
        QV_PG_SERVER(pg);
        const QString dir = QvTest::tempPath(QStringLiteral("saveas"));
        QDir().mkpath(dir);
        const QString source = QvTest::buildSampleModel(dir + QStringLiteral("/Budget.ahp"));
        // Both names are cleared because the test saves twice: Budget.ahp becomes BudgetSql, and
        // that server model then becomes BudgetSqlnew.
        dropQuietly(pg, QStringLiteral("BudgetSql"));
        dropQuietly(pg, QStringLiteral("BudgetSqlnew"));
        QvTest::buildSampleModel(dir + QStringLiteral("/Other.ahp"));
        QvTest::LoadedModel f, otherModel;
        ModelContext &w = f.model, &other = otherModel.model;
        // Loads two separate sessions, one on each file. The second is never saved and serves to
        // show that saving the first does not touch it.
        for (QvTest::LoadedModel *each : {&f, &otherModel}) {
            ModelContext *m = &each->model;
            QvTest::Prompts p;
            p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
            m->mDbSource = 1;
            m->mLocation = dir + QLatin1Char('/');
            m->mModelName = m == &w ? QStringLiteral("Budget.ahp") : QStringLiteral("Other.ahp");
            // Takes no arguments and so relies on the source, folder and name set just above; it
            // has to come after them and before the load.
            m->setmAppFilename();
            each->subFileLoad();
            QVERIFY(m->mAdoCn && m->mAdoCn->isOpen());
        }
        // Counted before the first save, these numbers are the measure for both server copies and
        // for the refused save between them.
        const QMap<QString, int> fileRows = rowCounts(*w.mAdoCn);
        QString proposed;
        {
            QvTest::Prompts p;
            p->expectDialog(kSaveTag, true, [&](QDialog &dlg) {
                auto &d = static_cast<frmConvert2SQL &>(dlg);
                // The name is only read and not typed, so the save goes ahead under the name the
                // dialog proposed.
                proposed = d.cmbModelName->currentText();
                fillLogon(d, pg->server(), pg->user(), pg->password());
            });
            // Loading the saved model asks for a name again, just as loading the file did.
            p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
            f.files.copies.SaveAsSQLModel();
        }
        QCOMPARE(proposed, QStringLiteral("BudgetSql"));
        QCOMPARE(w.mDbSource, 3);
        QCOMPARE(w.mModelName, QStringLiteral("BudgetSql"));
        QVERIFY(w.mAdoCn && w.mAdoCn->isOpen() && w.mAdoCn->isServer());
        // Counts over a new connection, so the rows must really be stored in the database and not
        // just be visible to the session that saved them.
        QCOMPARE(rowCounts(*openServerDatabase(pg, QStringLiteral("BudgetSql"))), fileRows);
        QVERIFY(other.mAdoCn && other.mAdoCn->isOpen() && !other.mAdoCn->isServer());
        QCOMPARE(other.mDbSource, 1);
        QCOMPARE(other.mModelName, QStringLiteral("Other.ahp"));

        // The same model, its server spelled another way: refused, nothing removed.
        const QString port = QString::number(pg->port());
        {
            QvTest::Prompts p;
            p->expectDialog(kSaveTag, false, [&](QDialog &dlg) {
                auto &d = static_cast<frmConvert2SQL &>(dlg);
                // Comparing the server texts letter by letter could miss that this is the same
                // server. The open model would then be source and target at once, and making room
                // for the copy would remove it.
                fillLogon(d, QStringLiteral("LOCALHOST:") + port, pg->user(), pg->password());
                d.cmbModelName->setEditText(QStringLiteral("BudgetSql"));
                p->expectMessage(Prompt::vbOK, QStringLiteral("same model that you have open"));
                d.cmdOK->click();
            });
            f.files.copies.mnuFileConvert();
            QVERIFY(p->allAnswered());
        }
        QCOMPARE(rowCounts(*openServerDatabase(pg, QStringLiteral("BudgetSql"))), fileRows);

        // Server model to server model.
        {
            QvTest::Prompts p;
            // Nothing is filled in here: the dialog must bring the logon of the open server model
            // along with the proposed name, or OK could not succeed.
            p->expectDialog(kSaveTag, true, [&](QDialog &dlg) { proposed = static_cast<frmConvert2SQL &>(dlg).cmbModelName->currentText(); });
            p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
            f.files.copies.mnuFileConvert();
        }
        QCOMPARE(proposed, QStringLiteral("BudgetSqlnew"));
        QCOMPARE(w.mModelName, QStringLiteral("BudgetSqlnew"));
        QVERIFY(w.mAdoCn && w.mAdoCn->isOpen() && w.mAdoCn->isServer());
        QCOMPARE(rowCounts(*openServerDatabase(pg, QStringLiteral("BudgetSqlnew"))), fileRows);
    }

    void sameServer_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("letter case") << "DbHost" << "dbhost" << true;
        QTest::newRow("local names") << "(local)" << "127.0.0.1" << true;
        // 5432 is the default port of PostgreSQL, so a name without a port equals the same name
        // with it. In the next row 5433 makes a different server although both names are local.
        QTest::newRow("localhost and port") << "localhost:5432" << "(local)" << true;
        QTest::newRow("other port") << "127.0.0.1:5433" << "localhost" << false;
        QTest::newRow("other host") << "dbhost" << "otherhost" << false;
    }
    void sameServer() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(SQLServer::fcnSameServer(a, b), same);
    }
};

QV_TEST_MAIN(tst_serverdialogs)
} // namespace tests_serverdialogs

#include "tst_serverdialogs.moc"
