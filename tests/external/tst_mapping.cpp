// Outside databases without a data grid: a server link's connection text,
// the sealed password, the new outside database, and the host's choice of an
// outside database on a server over the open model.
#include "ModelFixture.h"
#include "NullHostsLoading.h"
#include "OutsideSources.h"
#include "PgTest.h"
#include "QvTest.h"

#include "common/ProcessState.h"
#include "external/ExternalConnection.h"
#include "external/ExternalWindowHost.h"
#include "external/MappingState.h"
#include "external/ServerDialogs.h"
#include "model/LinkPassword.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>

namespace tests_mapping {

using OutsideSources::makeServerSource;

// Checks how connection text, sealed passwords, new database files and the server open dialog
// behave, by calling the production code and comparing its results. The first two tests work on
// strings alone, apart from the key file behind the seals. The third creates files in a temporary
// folder and reads them back through ExternalConnection. The last needs a PostgreSQL server and
// drives frmOpenModel from a scripted prompt, then reads the result from MappingState. Its two
// DatabaseOpen calls depend on their order, because the first one clears the flag that decides how
// the second behaves.
class tst_mapping : public QObject {
    Q_OBJECT
private slots:
    // A server link's connection text: each value stays whole (";" and
    // quotes inside included) and no password is part of it.
    void serverConnectionKeepsValuesWhole() {
        // The user name holds a complete Password pair. Joined without quoting, it would split at
        // the semicolon and a Password key would appear, so the empty Password checked below shows
        // that the text stayed inside User Id.
        const QString user = QStringLiteral("ann;Password=x\"y");
        // The spaces around the server name are there to be trimmed: Data Source must read back as
        // db.example:5433.
        const QString cs = ExternalLink::serverConnection(QStringLiteral(" db.example:5433 "), QStringLiteral("a;b"), false, user);
        QCOMPARE(db::Connection::connectionStringValue(cs, QStringLiteral("User Id")), user);
        QCOMPARE(db::Connection::connectionStringValue(cs, QStringLiteral("Initial Catalog")), QStringLiteral("a;b"));
        QCOMPARE(db::Connection::connectionStringValue(cs, QStringLiteral("Data Source")), QStringLiteral("db.example:5433"));
        QCOMPARE(db::Connection::connectionStringValue(cs, QStringLiteral("Password")), QString());
        // The odbc: prefix switches the text to the QODBC provider, and what follows the prefix
        // becomes the DSN, with its inner space kept.
        const QString odbc = ExternalLink::serverConnection(QStringLiteral("odbc:Sales DSN"), QStringLiteral("s"), true, QString());
        QCOMPARE(db::Connection::connectionStringValue(odbc, QStringLiteral("Provider")), QStringLiteral("QODBC"));
        QCOMPARE(db::Connection::connectionStringValue(odbc, QStringLiteral("DSN")), QStringLiteral("Sales DSN"));
        // An older link's password pair is not written back.
        QCOMPARE(LinkPassword::storedConnection(QStringLiteral("Provider=SQLOLEDB; Data Source=s;User Id=u;Password=p;Initial Catalog=d")),
                 QStringLiteral("Provider=SQLOLEDB;Data Source=s;User Id=u;Initial Catalog=d"));
        // A plain file path must come back unchanged, even though its equals sign makes it look
        // like a key and value pair.
        QCOMPARE(LinkPassword::storedConnection(QStringLiteral("/data/a=b.db")), QStringLiteral("/data/a=b.db"));
    }

    void sealedPasswords_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");
        // A 32-byte key made up for this test, so the value sealed with it cannot be opened with
        // the key that unprotect uses.
        const QByteArray other(32, 'k');
        // Text without the qvenc1: prefix is taken as an unsealed password and returned as it
        // stands.
        QTest::newRow("older clear value") << "s3cret; x" << "s3cret; x";
        QTest::newRow("sealed here") << LinkPassword::protect(QStringLiteral("pä;ss")) << "pä;ss";
        QTest::newRow("sealed by another account") << LinkPassword::protectWith(QStringLiteral("pass"), other) << "";
        // The prefix marks this as sealed, so a failure to open it gives an empty password, not
        // the stored text.
        QTest::newRow("damaged") << "qvenc1:AAAA" << "";
        QTest::newRow("empty") << "" << "";
    }
    void sealedPasswords() {
        QFETCH(QString, stored);
        QFETCH(QString, read);
        QCOMPARE(LinkPassword::unprotect(stored), read);
        // Rows that read as empty are left out because every string contains the empty string; the
        // clear row is left out because it is its own password.
        if (!read.isEmpty() && stored.startsWith(QLatin1String("qvenc1:"))) QVERIFY(!stored.contains(read));
        // Two seals of one password differ (a fresh nonce each time).
        QVERIFY(LinkPassword::protect(QStringLiteral("same")) != LinkPassword::protect(QStringLiteral("same")));
        // The length limit lies between these two lines: 146 characters fit and 147 do not. At the
        // limit, the sealed form must still be at most 255 characters long.
        QVERIFY(LinkPassword::fits(QString(146, u'x')));
        QVERIFY(!LinkPassword::fits(QString(147, u'x')));
        QCOMPARE(LinkPassword::protect(QString(146, u'x')).size() <= 255, true);
        // Masking keeps just the group and other read bits, so an empty result means that neither
        // may read the key file.
        QCOMPARE(QFile(LinkPassword::keyFile()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
    }

    // A new outside database: one keyed table of two columns; a file already
    // there is left alone; a failed creation leaves no file.
    void newOutsideDatabase() {
        const QString folder = QvTest::tempPath(QStringLiteral("newdb"));
        QDir().mkpath(folder);
        const QString file = folder + QStringLiteral("/new.db");
        // A file left by an earlier run would lead to the "Name exists" refusal instead of a
        // creation.
        QFile::remove(file);
        // The field name is passed by reference and rewritten: only the part after the line break
        // remains, quotes included, and that is the column name looked for below.
        QString field = QStringLiteral("Floor\nspace \"m2\"");
        QVERIFY(modCheckers::fcnCreateExternalAccessDatabase(file, QStringLiteral("My Table"), field, 0));
        QCOMPARE(field, QStringLiteral("space \"m2\""));
        {
            // The inner block ends this connection before the file's bytes are read for the later
            // comparison.
            ExternalConnection cn;
            cn.open(1, file);
            QCOMPARE(cn.tables(), QStringList{QStringLiteral("My Table")});
            QCOMPARE(cn.fields(QStringLiteral("My Table")), (QStringList{QStringLiteral("AID"), field}));
            QSqlQuery q(cn.database());
            QVERIFY(q.exec(QStringLiteral("PRAGMA table_info(\"My Table\")")));
            QVERIFY(q.next());
            // In SQLite's table_info rows, column 2 is the declared type and column 5 the position
            // in the primary key. The first row describes AID.
            QCOMPARE(q.value(2).toString(), QStringLiteral("varchar(8)"));
            QCOMPARE(q.value(5).toInt(), 1);   // the key
        }
        // Taken before the refused second creation, so comparing all the bytes shows that nothing
        // was written to the existing file.
        const QByteArray before = [&] {
            QFile f(file);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Name exists"));
        QString f2 = QStringLiteral("X");
        QVERIFY(!modCheckers::fcnCreateExternalAccessDatabase(file, QStringLiteral("T"), f2, 0));
        QFile same(file);
        QVERIFY(same.open(QIODevice::ReadOnly));
        QCOMPARE(same.readAll(), before);

        const QString failed = folder + QStringLiteral("/failed.db");
        p->expectMessage(Prompt::vbOK, QStringLiteral("RTE "));
        QString dup = QStringLiteral("AID");   // the key's own name: the table cannot be made
        QVERIFY(!modCheckers::fcnCreateExternalAccessDatabase(failed, QStringLiteral("T"), dup, 0));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!QFile::exists(failed));
        // The wildcard also catches side files that share the name's start, such as a journal.
        QCOMPARE(QDir(folder).entryList({QStringLiteral("failed*")}, QDir::Files), QStringList());
    }

    // The host's choice of an outside database on a server: the open dialog
    // in its outside-database form; the open model is left as it was.
    void hostChoosesOutsideDatabase() {
        QV_PG_SERVER(pg);
        makeServerSource(pg, QStringLiteral("outside"));
        QvTest::LoadedModel f;
        {
            // The load has its own prompts in an inner scope, so the expectations set later
            // concern DatabaseOpen alone.
            QvTest::Prompts open;
            f.loadWithoutName(QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("outsidechoice")) + QStringLiteral("/Sample.ahp")),
                              *open);
        }
        ModelContext &wm = f.model;
        MappingState &state = f.files.externalHost()->mappingState();
        const QString model = wm.mAppFilename;
        // Must be set before DatabaseOpen, which then shows the dialog in its outside form and
        // clears the flag again.
        state.g_blnExternalDatabase = true;
        wm.changes().setUnsavedByHand(false);
        QvTest::Prompts p;
        p->expectDialog(QStringLiteral("frmOpenModel"), true, [&](QDialog &dlg) {
            auto &d = static_cast<frmOpenModel &>(dlg);
            QCOMPARE(d.windowTitle(), QStringLiteral("Open External Database"));
            QCOMPARE(d.Label2->text(), QStringLiteral("Database"));
            QVERIFY(d.txtModelLocation->isHidden());
            d.cmbServers->setEditText(pg->server());
            d.optAuth[1]->setChecked(true);
            d.txtUser->setText(pg->user());
            d.txtPassword->setText(pg->password());
            // The spaces must be gone from the stored name, which is compared with "outside"
            // below.
            d.cmbModelName->setEditText(QStringLiteral(" outside "));
        });
        f.files.commands.DatabaseOpen(3);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(state.mExtSQLSERVER, pg->server());
        QCOMPARE(state.mExtModelName, QStringLiteral("outside"));
        QVERIFY(!state.mExtDbWindowsAuthentication);
        QCOMPARE(state.mExtDbUserID, pg->user());
        QVERIFY(!state.g_blnExternalDatabase);
        // The choice lands in the mExt fields of the mapping state; the model's own file name,
        // source and open connection must not follow it.
        QCOMPARE(wm.mAppFilename, model);
        QCOMPARE(wm.mDbSource, 1);
        QVERIFY(wm.mAdoCn && wm.mAdoCn->isOpen());

        // Without the outside-database flag the database must hold a model.
        p->expectDialog(QStringLiteral("frmOpenModel"), false, [&](QDialog &dlg) {
            auto &d = static_cast<frmOpenModel &>(dlg);
            QCOMPARE(d.cmbModelName->currentText(), QStringLiteral("outside"));
            // Queued inside the dialog handler because the message comes up during the accept call
            // on the next line, while the dialog is still open.
            p->expectMessage(Prompt::vbOK, QStringLiteral("not a valid Quorvane database"));
            d.accept();
        });
        f.files.commands.DatabaseOpen(3);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(wm.mAbort, 1);
        // The refused open leaves mAbort at 1, so it is reset before the loaded model is torn
        // down.
        wm.mAbort = 0;
    }
};

QV_TEST_MAIN(tst_mapping)
} // namespace tests_mapping

#include "tst_mapping.moc"
