// Data-grid columns linked to outside databases on real main windows: links
// to a database file, a PostgreSQL database and an ODBC source made through
// the create-mapping dialog, saved, reloaded and used; older stored
// passwords; the map marks, the mapping menus per column, the map-key
// column; the dialog's refusals; a deleted node's link.
#include "OutsideSources.h"
#include "PgTest.h"
#include "QvTest.h"
#include "SampleWindow.h"
#include "WindowFixture.h"

#include "WindowCalls.h"
#include "common/ProcessState.h"
#include "external/ExternalConnection.h"
#include "model/LinkPassword.h"
#include "external/MapIndicators.h"
#include "external/MappingState.h"
#include "model/SQLServer.h"
#include "external/ServerDialogs.h"
#include "external/frmCreateMapping.h"
#include "shell/TabSupport.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"
#include "platform/grid/FlexGrid.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QtTest>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace tests_mappingwindow {

namespace {

// Names the create-mapping dialog in every expectDialog call below. The tests share one order:
// choose the grid's current column, queue the expected prompts with a lambda that works the
// dialog, call mnuMappingAddChange_Click, then check with QV_VERIFY_PROMPTS that the queue was
// met. Queuing has to come first because the lambda runs while the menu handler is still inside
// the dialog.
const QString kTag = QStringLiteral("CreateMapping");

// The result can be null, which markShown takes to mean that no mark is shown.
MapIndicators *marks(frmMain &m) { return MappingState::of(m).indicators; }

// The sample model opened for the facilitator, on its data grid.
struct SampleWindow : QvTest::SampleModelWindow {
    // A QVERIFY that fails in here returns from this helper only; the calling test is marked
    // failed but runs on with a window that may not be ready.
    void open(const QString &folder) {
        openSample(folder);
        widgetOf(&m)->resize(1400, 900);
        widgetOf(&m)->show();
        // Tests below send real mouse and key events and read isVisible() of child widgets, and
        // both need a window that is really on screen before the data grid is brought up.
        QVERIFY(QTest::qWaitForWindowExposed(widgetOf(&m)));
        WindowParts::tlbMain_ToolClick(m, QStringLiteral("ID_Go_DataGrid"));
    }
    FlexGrid &g() { return *WindowParts::flxData(m); }
    // Columns are looked up by key at each use, so no test depends on the position a column
    // happens to have.
    int col(const char *key) { return g().ColIndex(QString::fromLatin1(key)); }
    // Returns a reference into the model's own store. Some tests write a link straight through it,
    // past the dialog, and must then set mMappingExists and call MapIndicatorAdd themselves if
    // marks are to appear.
    clsGridColumn &def(const char *key) { return modelOf(&m)->store().mcGridColsDefs.Item(QString::fromLatin1(key)); }
    // A missing mark list, or a column past its end, counts as not shown. isVisible() is true only
    // while the parents are visible too, so this answer means something only with the data grid on
    // screen.
    bool markShown(const char *key) {
        const int c = col(key);
        return marks(m) && c < marks(m)->count() && marks(m)->mark(c)->isVisible();
    }
};

// A database file with a table of office figures (and a view, never listed).
QString makeSourceFile(const QString &path) {
    // A file left from an earlier run would make CREATE TABLE fail and the insert hit the primary
    // key, so each call starts from nothing.
    QFile::remove(path);
    {
        // The connection and its query live in this inner block so that both are destroyed before
        // removeDatabase below; Qt warns that a connection is still in use if a copy of it
        // outlives that call.
        QSqlDatabase dbx = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mapsource"));
        dbx.setDatabaseName(path);
        dbx.open();
        QSqlQuery q(dbx);
        // The column names matter to the test of the field list: "AID" has to be left out of it
        // while "aid2" stays, which shows that the whole name is compared and not just its
        // beginning.
        q.exec(QStringLiteral("CREATE TABLE Offices (AID varchar(8) PRIMARY KEY, Rent text, Code text, aid2 text)"));
        q.exec(QStringLiteral("INSERT INTO Offices VALUES ('1', '800', 'X1', '')"));
        q.exec(QStringLiteral("CREATE TABLE Other (K text)"));
        q.exec(QStringLiteral("CREATE VIEW vOffices AS SELECT * FROM Offices"));
        dbx.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("mapsource"));
    return path;
}

using OutsideSources::makeServerSource;

// Selects an entry by its exact text, letter case included, and on a miss fails with the entries
// that are there. Setting the index from code does not emit the combo box's activated signal, so
// callers follow it with the dialog's own Click handler.
void pick(QComboBox *c, const QString &text) {
    const int i = c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(i >= 0, qPrintable(text + QStringLiteral(" is not listed: ") + [&] {
                 QStringList all;
                 for (int k = 0; k < c->count(); ++k) all << c->itemText(k);
                 return all.join(QLatin1Char(','));
             }()));
    c->setCurrentIndex(i);
}

// The dialog's field and then its key field chosen, as the user picks them.
void pickFieldAndKey(frmCreateMapping &d, const QString &field, const QString &key) {
    // Each handler runs straight after its pick, so the key is chosen from the dialog in the state
    // the field's handler left it in.
    pick(d.cboFieldName, field);
    d.cboFieldName_Click();
    pick(d.cboKeyFieldName, key);
    d.cboKeyFieldName_Click();
}

// Every text of the model file's DataMapping rows, joined.
QString storedMapping(const QString &path) {
    // Opens the file on its own connection, so the text is what was saved and not what the model
    // holds in memory. Type 1 is the database file type, the same number a file link stores in
    // ExDatabaseType. With every column joined, one search finds a clear password wherever it was
    // written, also inside the connection text.
    ExternalConnection cn;
    cn.open(1, path);
    QSqlQuery q(cn.database());
    q.exec(QStringLiteral("SELECT * FROM DataMapping"));
    QStringList out;
    while (q.next())
        for (int i = 0; i < q.record().count(); ++i) out << q.value(i).toString();
    return out.join(QLatin1Char('|'));
}

// One column of the saved row for a grid column, again read from the file itself. The column name
// is joined into the SQL because a placeholder can stand only for a value, while the ColID is
// bound. No matching row gives an empty string, the same as an empty value.
QString storedValue(const QString &path, const QString &column, const QString &colID) {
    ExternalConnection cn;
    cn.open(1, path);
    QSqlQuery q(cn.database());
    q.prepare(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM DataMapping WHERE ColID = ?"));
    q.addBindValue(colID);
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

bool toolEnabled(frmMain &m, const char *key) { return WindowParts::tlbMain(m)->Tools(QString::fromLatin1(key)).Enabled(); }
bool toolVisible(frmMain &m, const char *key) { return WindowParts::tlbMain(m)->Tools(QString::fromLatin1(key)).Visible(); }

} // namespace

// Each test opens its own SampleWindow under its own folder name and leaves nothing for the next
// one to rely on. A slot ending in _data supplies the rows for the slot of the same name, which Qt
// Test then runs once for each row.
class tst_mappingwindow : public QObject {
    Q_OBJECT
private slots:
    // The ODBC driver manager reads the user's data sources from here.
    void initTestCase() { qputenv("ODBCINI", QFile::encodeName(QDir::homePath() + QStringLiteral("/.odbc.ini"))); }

    // A link to a database file made in the dialog: the lists come from the
    // file (the view left out, "AID" left out of the picked table's fields),
    // the link is stored and marked, survives a save and a reload, and opens.
    void fileLinkStoredSavedAndUsed() {
        SampleWindow w;
        w.open(QStringLiteral("filelink"));
        frmMain &m = w.m;
        ModelContext &model = *modelOf(&m);
        const QString source = makeSourceFile(QvTest::tempPath(QStringLiteral("filelink")) + QStringLiteral("/source.db"));
        // The dialog links whichever column is current in the grid, so this choice decides that N7
        // receives the link.
        w.g().setCol(w.col("N7"));
        QStringList tables, fieldsAfterPick;
        QvTest::Prompts p;
        // The second argument is true where the test goes on to find the link stored, and false
        // where the dialog is cancelled or refuses and nothing may be stored.
        p->expectDialog(kTag, true, [&](QDialog &dlg) {
            auto &d = static_cast<frmCreateMapping &>(dlg);
            QCOMPARE(d.cboDBtype->currentText(), QStringLiteral("Database file (SQLite)"));
            QVERIFY(!d.frmSQLServer->isEnabled());
            QCOMPARE(d.cboSQLServer->currentText(), QStringLiteral("(local)"));
            // setText does not count as typing, since a line edit emits textEdited only for user
            // input, so the validate handler is called by hand. typedPathAndClosing covers the
            // same path with real key strokes.
            d.txtNewPath->setText(source);
            d.txtNewPath_Validate();
            for (int i = 0; i < d.cboTableName->count(); ++i) tables << d.cboTableName->itemText(i);
            pick(d.cboTableName, QStringLiteral("Offices"));
            d.cboTableName_Click();
            for (int i = 0; i < d.cboFieldName->count(); ++i) fieldsAfterPick << d.cboFieldName->itemText(i);
            // Picking a table fills the key list but selects nothing in it: the key has no default
            // and has to be chosen.
            QCOMPARE(d.cboKeyFieldName->currentIndex(), -1);
            pickFieldAndKey(d, QStringLiteral("Rent"), QStringLiteral("Code"));
        });
        Mapping::mnuMappingAddChange_Click(m);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(tables, (QStringList{QStringLiteral("Offices"), QStringLiteral("Other")}));
        QCOMPARE(fieldsAfterPick, (QStringList{QStringLiteral("Rent"), QStringLiteral("Code"), QStringLiteral("aid2")}));
        const clsGridColumn &d = w.def("N7");
        // For a file link the connection text is the bare path, with no provider or option around
        // it.
        QCOMPARE(d.ColumnConnection, source);
        QCOMPARE(d.ExDatabaseType, qint16(1));
        QCOMPARE(d.ExTableName, QStringLiteral("Offices"));
        QCOMPARE(d.ExFieldName, QStringLiteral("Rent"));
        QCOMPARE(d.ExKeyFieldName, QStringLiteral("Code"));
        // Storing a link has effects beyond the column: the model is flagged as having a mapping
        // and as edited, the table is remembered for the next mapping, the heading gets its mark,
        // and the map-key view is switched on.
        QVERIFY(model.mMappingExists);
        QVERIFY(model.mEditsNotInWorkingCopy);
        QCOMPARE(MappingState::of(m).mLastShownTableName, QStringLiteral("Offices"));
        QVERIFY(w.markShown("N7"));
        QCOMPARE(Tabs::toolState(m, QStringLiteral("ID_ViewMapKey")), 1);

        // The next mapping starts from the link just stored.
        w.g().setCol(w.col("N5"));
        // N5 has no link of its own, so every value seen here comes from the link just made on N7.
        // Leaving without OK must not copy those suggestions into N5, which the check after the
        // prompts confirms.
        p->expectDialog(kTag, false, [&](QDialog &dlg) {
            auto &d = static_cast<frmCreateMapping &>(dlg);
            QCOMPARE(d.txtNewPath->text(), source);
            QCOMPARE(d.cboTableName->currentText(), QStringLiteral("Offices"));
            QCOMPARE(d.cboFieldName->currentText(), QStringLiteral("Rent"));
            QCOMPARE(d.cboKeyFieldName->currentText(), QStringLiteral("Code"));
        });
        Mapping::mnuMappingAddChange_Click(m);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(w.def("N5").ColumnConnection.isEmpty());

        model.changes().setUnsavedByHand(true);
        model.subFileSave();
        QCOMPARE(storedValue(w.path, QStringLiteral("Connection"), QStringLiteral("N7")), source);
        SampleWindow again;
        // With path set before open, the second window opens the file just saved. The first
        // window's connection is closed ahead of that, so the reload does not share the file with
        // it.
        again.path = w.path;
        model.mAdoCn->Close();
        again.open(QStringLiteral("filelink"));
        QVERIFY(modelOf(&again.m)->mMappingExists);
        const clsGridColumn &r = again.def("N7");
        QCOMPARE(r.ExFieldName, QStringLiteral("Rent"));
        // The link is opened with nothing but the values read back from the model, which shows
        // that type, connection text and password are enough to reach the table again.
        ExternalConnection cn;
        cn.open(r.ExDatabaseType, r.ColumnConnection, r.ExPassword);
        QVERIFY(cn.tables().contains(r.ExTableName));
        QVERIFY(cn.fields(r.ExTableName).contains(r.ExKeyFieldName));
    }

    // Server links, on PostgreSQL directly and through an ODBC data source:
    // the password never reaches the file in clear and is back after a reload.
    void serverLinkStoredSavedAndUsed_data() {
        // Both rows run the same body. The flag changes only the server name, the way the database
        // is chosen and the folder the sample is opened in.
        QTest::addColumn<bool>("odbc");
        QTest::newRow("PostgreSQL") << false;
        QTest::newRow("ODBC") << true;
    }
    void serverLinkStoredSavedAndUsed() {
        QFETCH(bool, odbc);
        QV_PG_SERVER(pg);
        // Two separate things are needed for the ODBC row: Qt's own QODBC plugin and a PostgreSQL
        // driver registered with the driver manager. Without either the row is skipped, not
        // failed.
        if (odbc && !QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) QSKIP("The ODBC driver of Qt SQL is not installed.");
        if (odbc && !QFile::exists(QStringLiteral("/etc/odbcinst.ini"))) QSKIP("No ODBC driver is registered (odbc-postgresql).");
        makeServerSource(pg, QStringLiteral("mapsrc"));
        QString server = pg->server();
        if (odbc) {
            // This has to be the same path that initTestCase puts into ODBCINI, or the driver
            // manager would not find the data source.
            QFile ini(QDir::homePath() + QStringLiteral("/.odbc.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Written at run time because the port is known only once the test server runs. The
            // section name is what the dialog shows after "odbc:", so [qvtest] becomes the server
            // "odbc:qvtest". The source names the database postgres, while the test asks for
            // mapsrc, so the name given in the dialog has to win.
            ini.write(QStringLiteral("[qvtest]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=%1\nDatabase=postgres\n")
                          .arg(pg->port())
                          .toUtf8());
            ini.close();
            server = QStringLiteral("odbc:qvtest");
        }
        SampleWindow w;
        w.open(odbc ? QStringLiteral("odbclink") : QStringLiteral("pglink"));
        frmMain &m = w.m;
        ModelContext &model = *modelOf(&m);
        w.g().setCol(w.col("N5"));
        QvTest::Prompts p;
        p->expectDialog(kTag, true, [&](QDialog &dlg) {
            auto &d = static_cast<frmCreateMapping &>(dlg);
            // The position in the type list is not the stored type number: entry 1 is stored as
            // ExDatabaseType 3, as checked after the dialog closes.
            d.cboDBtype->setCurrentIndex(1);
            d.cboDBtype_Click();
            QVERIFY(MappingState::of(m).g_blnExternalDatabase);
            QVERIFY(!d.txtNewPath->isEnabled());
            if (odbc) QVERIFY(d.cboSQLServer->findText(server) >= 0);
            d.cboSQLServer->setEditText(server);
            // The second option is the one that uses a user name and password. Its index is not
            // what gets stored either: option 1 ends up as ExAuthentication 0.
            d.optAuthenticate[1]->setChecked(true);
            d.optAuthenticate_Click();
            d.txtUserName->setText(pg->user());
            d.txtPassword->setText(pg->password());
            // The database is typed before the refresh, so both kinds of server have a name to
            // work with. The ODBC row keeps this typed name; the direct row finds the server's
            // databases listed after the refresh and picks mapsrc from them.
            d.cboDatabase->setEditText(QStringLiteral("mapsrc"));
            d.cmdRefresh_Click();
            if (!odbc) {
                QVERIFY(d.cboDatabase->findText(QStringLiteral("postgres")) >= 0);
                pick(d.cboDatabase, QStringLiteral("mapsrc"));
                d.cboDatabase_Click();
            }
            // The names are in lower case on the server and pick() compares letter case, so
            // "Offices" would not be found here.
            pick(d.cboTableName, QStringLiteral("offices"));
            d.cboTableName_Click();
            // Here "aid" itself serves as the key, so the key list must offer it.
            pickFieldAndKey(d, QStringLiteral("rent"), QStringLiteral("aid"));
        });
        Mapping::mnuMappingAddChange_Click(m);
        QV_VERIFY_PROMPTS(p);
        const clsGridColumn &d = w.def("N5");
        QCOMPARE(d.ExDatabaseType, qint16(3));
        QCOMPARE(d.ExServer, server);
        QCOMPARE(d.ExDatabaseName, QStringLiteral("mapsrc"));
        QCOMPARE(d.ExAuthentication, qint16(0));
        // In memory the password stays in clear in its own member. It is kept out of the
        // connection text, which is why ExternalConnection::open is given it as a separate
        // argument.
        QCOMPARE(d.ExPassword, pg->password());
        QVERIFY(!d.ColumnConnection.contains(pg->password()));
        QVERIFY(w.markShown("N5"));

        model.changes().setUnsavedByHand(true);
        model.subFileSave();
        const QString stored = storedMapping(w.path);
        // This check gives the next one its weight: an empty result from storedMapping would
        // contain no password either, so the row must first be seen to be there.
        QVERIFY(stored.contains(QStringLiteral("mapsrc")));
        QVERIFY(!stored.contains(pg->password()));
        // The prefix marks a sealed value. It shows that the password was stored in its protected
        // form, and not simply dropped to keep it out of the file.
        QVERIFY(storedValue(w.path, QStringLiteral("ExPassword"), QStringLiteral("N5")).startsWith(QLatin1String("qvenc1:")));
        SampleWindow again;
        again.path = w.path;
        model.mAdoCn->Close();
        again.open(odbc ? QStringLiteral("odbclink") : QStringLiteral("pglink"));
        const clsGridColumn &r = again.def("N5");
        QCOMPARE(r.ExPassword, pg->password());
        ExternalConnection cn;
        cn.open(r.ExDatabaseType, r.ColumnConnection, r.ExPassword);
        QVERIFY(cn.tables().contains(QStringLiteral("offices")));
        // ExternalConnection::fields returns every column in table order, "aid" included.
        QCOMPARE(cn.fields(QStringLiteral("offices")), (QStringList{"aid", "rent", "code"}));
    }

    // Stored links of an older model: a clear password loads as it is, one
    // sealed under another account's key loads empty.
    void storedPasswordsLoad() {
        // The rows are put into the file before any window opens it, so they go through the normal
        // loading code just as an existing model's would.
        const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("oldlinks")) + QStringLiteral("/Sample.ahp"));
        {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.Open();
            // Type 3 and authentication 0 are the values a server link with user name and password
            // gets from the dialog, as serverLinkStoredSavedAndUsed shows. Only the column, the
            // connection and the password differ between the two rows.
            const QString sql = QStringLiteral("INSERT INTO DataMapping (ColID, WRT, Connection, ExSourceType, ExServer, "
                                               "ExDatabaseName, ExAuthentication, ExUserName, ExPassword) VALUES (?, ?, ?, 3, 's', 'd', 0, 'u', ?)");
            cn.Execute(sql, {QStringLiteral("N5"), QStringLiteral("N5"), QStringLiteral("Provider=QPSQL;Data Source=s"), QStringLiteral("older")});
            // Sealed with a key of 32 equal bytes in place of the account's own key, so unsealing
            // at load cannot give the text back. The password must then load as empty, without an
            // error and without the sealed text showing up as if it were the password.
            cn.Execute(sql, {QStringLiteral("N7"), QStringLiteral("N7"), QStringLiteral("Provider=QPSQL;Data Source=s"),
                             LinkPassword::protectWith(QStringLiteral("elsewhere"), QByteArray(32, 'z'))});
            cn.Close();
        }
        SampleWindow w;
        w.path = path;
        w.open(QStringLiteral("oldlinks"));
        QVERIFY(modelOf(&w.m)->mMappingExists);
        QCOMPARE(w.def("N5").ExPassword, QStringLiteral("older"));
        QCOMPARE(w.def("N7").ExPassword, QString());
        QVERIFY(w.markShown("N5"));
        // Saved again, the older clear password is sealed.
        modelOf(&w.m)->changes().setUnsavedByHand(true);
        modelOf(&w.m)->subFileSave();
        QVERIFY(!storedMapping(path).contains(QStringLiteral("older")));
    }

    // Marks show only on mapped, visible columns past column 1 that are wider
    // than a mark; deleting one of two links hides one mark, the second
    // deletion ends the model's mapping.
    void marksFollowTheLinks() {
        SampleWindow w;
        w.open(QStringLiteral("marks"));
        frmMain &m = w.m;
        ModelContext &model = *modelOf(&m);
        FlexGrid &g = w.g();
        // A column counts as mapped as soon as its ColumnConnection is not empty. The path is
        // never opened for this, so an invented one will do.
        for (const char *k : {"N5", "N6", "N7", "Index", "Alternat"}) w.def(k).ColumnConnection = QStringLiteral("/x.db");
        // Set by hand because writing the definitions directly bypasses the dialog, which
        // otherwise raises this flag.
        model.mMappingExists = true;
        g.setColWidth(w.col("N6"), 200);   // narrower than a mark
        g.setColHidden(w.col("N7"), true);
        Mapping::MapIndicatorAdd(m);
        // There is one mark for every grid column, mapped or not, and the unwanted ones are merely
        // hidden. That is what lets a column number serve as the index of its mark.
        QCOMPARE(marks(m)->count(), g.Cols());
        QVERIFY(w.markShown("N5"));
        QVERIFY(w.markShown("Alternat"));
        QVERIFY(!w.markShown("N6"));
        QVERIFY(!w.markShown("N7"));
        QVERIFY(!w.markShown("Index"));   // column 1
        QVERIFY(!w.markShown("Total"));   // not mapped
        const QRect mark = marks(m)->mark(w.col("N5"))->geometry();
        const QRect cell = g.CellRect(0, w.col("N5"));
        QVERIFY2(mark.right() <= cell.right() && mark.left() > cell.left(), "the mark sits at the right end of the heading");

        // Five links were set and three go here, leaving N5 and Alternat, so the model still has a
        // mapping. None of the three had a visible mark, which shows that a link can be deleted
        // without one.
        for (const char *k : {"N6", "N7", "Index"}) WindowCalls::mnuMappingDelete_Click(m, QString::fromLatin1(k));
        QVERIFY(model.mMappingExists);
        g.setCol(w.col("N5"));
        // An empty key stands for the grid's current column, N5 here. One link remains afterwards,
        // so the model's flag must stay on until Alternat is deleted too.
        WindowCalls::mnuMappingDelete_Click(m, QString());   // the current column
        QVERIFY(!w.markShown("N5"));
        QVERIFY(w.markShown("Alternat"));
        QVERIFY(model.mMappingExists);
        QVERIFY(w.def("N5").ColumnConnection.isEmpty());
        WindowCalls::mnuMappingDelete_Click(m, QStringLiteral("Alternat"));
        QVERIFY(!model.mMappingExists);
        QVERIFY(!w.markShown("Alternat"));
        model.changes().setUnsavedByHand(false);
        WindowCalls::mnuMappingDelete_Click(m, QStringLiteral("Alternat"));   // again: nothing more, but changed
        QVERIFY(model.mEditsNotInWorkingCopy);
        // Nothing is checked after this call: it only has to return when the key names no column.
        WindowCalls::mnuMappingDelete_Click(m, QStringLiteral("NoSuchColumn"));
    }

    // The mapping items of the menus for the current column.
    void mappingTools_data() {
        // The first four columns set up the case: which grid column, whether it has a link,
        // whether the user is the facilitator, and the normalize argument. The rest are the states
        // expected of the tools, and QTEST looks them up by these names.
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("mapped");
        QTest::addColumn<bool>("facilitator");
        QTest::addColumn<bool>("normalize");
        QTest::addColumn<bool>("addShown");
        QTest::addColumn<bool>("addEnabled");
        QTest::addColumn<bool>("deleteEnabled");
        QTest::addColumn<bool>("importEnabled");
        QTest::addColumn<bool>("exportEnabled");
        QTest::addColumn<bool>("normalizeShown");
        QTest::addColumn<bool>("formTypesEnabled");
        QTest::newRow("increasing, unmapped") << "N7" << false << true << false << true << true << false << false << false << false << true;
        QTest::newRow("decreasing, mapped") << "N5" << true << true << false << true << true << true << true << true << false << true;
        QTest::newRow("ratings, mapped") << "N6" << true << true << false << true << true << true << true << true << false << true;
        // For a pairwise column the facilitator gets no mapping menu at all, while the formula
        // types stay available.
        QTest::newRow("pairwise") << "N8" << false << true << false << false << false << false << false << false << false << true;
        QTest::newRow("costs") << "Costs" << false << true << false << true << true << false << false << false << false << false;
        QTest::newRow("names, mapped") << "Alternat" << true << true << false << true << true << true << true << true << false << false;
        // Totals are calculated, so a mapped totals column can be exported but not imported. It is
        // also the only row that passes normalize as true, and so the only one to expect the
        // normalize item.
        QTest::newRow("totals, mapped") << "Total" << true << true << true << true << true << true << false << true << true << true;
        QTest::newRow("totals, unmapped") << "Total" << false << true << false << true << true << true << false << false << false << true;
        // The map-key column still shows the menu but has every mapping item in it disabled.
        QTest::newRow("map key") << "MID" << false << true << false << true << false << false << false << false << false << true;
        // Same column as the pairwise row, with the opposite result: for anyone but the
        // facilitator the second call changes nothing, and the tools keep the shown and enabled
        // state the first call gave them.
        QTest::newRow("not the facilitator") << "N8" << false << false << false << true << true << true << true << true << false << true;
    }
    void mappingTools() {
        QFETCH(QString, column);
        QFETCH(bool, mapped);
        QFETCH(bool, facilitator);
        QFETCH(bool, normalize);
        SampleWindow w;
        w.open(QStringLiteral("tools"));
        frmMain &m = w.m;
        WindowCalls::subSetupMappingTools(m, true, false);   // from an earlier column: all shown and enabled
        // The link and the role are changed only after the first setup call, so whatever differs
        // afterwards is the work of the second call alone.
        modelOf(&m)->store().mcGridColsDefs.Item(column).ColumnConnection = mapped ? QStringLiteral("/x.db") : QString();
        modelOf(&m)->mFacilitator = facilitator;
        w.g().setCol(w.g().ColIndex(column));
        WindowCalls::subSetupMappingTools(m, true, normalize);
        QTEST(toolVisible(m, "ID_DataMapSelectedColumntoExternalSource"), "addShown");
        QTEST(toolEnabled(m, "ID_MappingAddChange"), "addEnabled");
        // Two tools delete a mapping. Where the row expects false, both have to be disabled; where
        // it expects true, one enabled tool is enough.
        QTEST(toolEnabled(m, "ID_MappingDelete") || toolEnabled(m, "ID_MappingDel"), "deleteEnabled");
        QTEST(toolEnabled(m, "ID_DataImportDatafor"), "importEnabled");
        QTEST(toolEnabled(m, "ID_DataExportDatafor"), "exportEnabled");
        QTEST(toolVisible(m, "ID_MappingNormalizeTotals"), "normalizeShown");
        QTEST(toolEnabled(m, "ID_FormType_1"), "formTypesEnabled");
        // The same tool key sits in two menus with different captions. While the mapping tools are
        // set up, the popup's entry reads "...&Increasing"; once they are switched off, the entry
        // in the formula type menu must read plainly "&Increasing".
        QCOMPARE(WindowParts::tlbMain(m)->Tools(QStringLiteral("ID_MappingRightClick")).Menu().Tools(QStringLiteral("ID_FormType_1")).Caption(),
                 QStringLiteral("...&Increasing"));
        WindowCalls::subSetupMappingTools(m, false, false);
        QVERIFY(!toolVisible(m, "ID_MappingAddChange"));
        QCOMPARE(WindowParts::tlbMain(m)->Tools(QStringLiteral("ID_FormulaType")).Menu().Tools(QStringLiteral("ID_FormType_1")).Caption(),
                 QStringLiteral("&Increasing"));
    }

    // A right click on a covering objective's heading opens its mapping popup.
    void objectiveHeadingOpensMappingPopup() {
        SampleWindow w;
        w.open(QStringLiteral("popup"));
        FlexGrid &g = w.g();
        // Row 1 is the heading row that holds the covering objectives. An empty rectangle would
        // mean the cell is not in view, and the click below would then land on something else.
        const QRect cell = g.CellRect(1, w.col("N5"));
        QVERIFY(!cell.isEmpty());
        QWidget *opened = nullptr;
        // Queued before the click because an open popup can hold up the code that opened it. The
        // timer still fires then, notes which popup is active and closes it, so the test can go
        // on.
        QTimer::singleShot(100, [&] {
            opened = QApplication::activePopupWidget();
            if (opened) opened->close();
        });
        QTest::mousePress(g.viewport(), Qt::RightButton, {}, cell.center());
        QTest::mouseRelease(g.viewport(), Qt::RightButton, {}, cell.center());
        QVERIFY(opened);
        // Only the addresses are compared, so it does not matter that the popup has already been
        // closed.
        QCOMPARE(opened, WindowParts::tlbMain(w.m)->Tools(QStringLiteral("ID_MappingRightClick")).Menu().widget());
    }

    // The map-key column: at most 2000 twips wide when shown, width 0 when
    // hidden, the current row kept; a grid of two rows is left alone.
    void mapKeyColumn() {
        SampleWindow w;
        w.open(QStringLiteral("mapkey"));
        frmMain &m = w.m;
        ModelContext &model = *modelOf(&m);
        FlexGrid &g = w.g();
        // Three hundred wide letters would need far more than 2000 twips, so the upper limit is
        // really put to work.
        g.setTextMatrix(2, model.mposMID, QString(300, u'W'));
        // A row other than the first data row, so that a handler which reset the selection would
        // be noticed.
        g.setRow(4);
        // The handler reads the tool's state to decide between showing and hiding, so the state is
        // always set before the call: 1 shows the column, 0 hides it.
        Tabs::setToolState(m, QStringLiteral("ID_ViewMapKey"), 1);
        WindowCalls::mnuViewMapKey_Click(m);
        QVERIFY(g.ColWidth(model.mposMID) > 0);
        QVERIFY(g.ColWidth(model.mposMID) <= 2000);
        QCOMPARE(g.Row(), 4);
        Tabs::setToolState(m, QStringLiteral("ID_ViewMapKey"), 0);
        WindowCalls::mnuViewMapKey_Click(m);
        QCOMPARE(g.ColWidth(model.mposMID), 0);
        QCOMPARE(g.Row(), 4);
        // Three rows are still enough for the column to be shown. With two rows the next call asks
        // for hiding, yet the width stays above 0, which proves that the handler left the grid
        // alone.
        g.setRows(3);
        Tabs::setToolState(m, QStringLiteral("ID_ViewMapKey"), 1);
        WindowCalls::mnuViewMapKey_Click(m);
        QVERIFY(g.ColWidth(model.mposMID) > 0);
        g.setRows(2);
        Tabs::setToolState(m, QStringLiteral("ID_ViewMapKey"), 0);
        WindowCalls::mnuViewMapKey_Click(m);
        QVERIFY(g.ColWidth(model.mposMID) > 0);
    }

    // A map key typed into its column is the alternative's key as typed.
    void mapKeyTyped_data() {
        // The keys mix words, blanks, letters and digits to show that none of these forms is cut,
        // converted to a number or completed into something else.
        QTest::addColumn<QString>("typed");
        QTest::newRow("words and digits") << "Alpha 14";
        QTest::newRow("letter and digits") << "A14";
        QTest::newRow("digits") << "14";
        QTest::newRow("letters") << "Zed";
    }
    void mapKeyTyped() {
        QFETCH(QString, typed);
        SampleWindow w;
        w.open(QStringLiteral("mapkeytyped"));
        ModelContext &model = *modelOf(&w.m);
        Tabs::setToolState(w.m, QStringLiteral("ID_ViewMapKey"), 1);
        WindowCalls::mnuViewMapKey_Click(w.m);
        FlexGrid &g = w.g();
        // Column 0 holds the alternative's own key. It is read before the edit and used at the end
        // to find the same alternative in the model.
        const QString aid = g.TextMatrix(2, 0);
        g.Select(2, model.mposMID);
        // The key strokes go to whatever widget has the focus, so the main window has to be active
        // and the grid focused before the first one.
        widgetOf(&w.m)->activateWindow();
        g.setFocus();
        QvTest::Prompts p;
        // Asked once, as the typing starts the edit. As the question's window
        // closes, the main window gets its focus back, on the grid.
        p->expectMessage(Prompt::vbYes, QStringLiteral("Do you really want to change it?"));
        // The zero timer runs from the event loop after the hook has returned, and it passes the
        // focus reason Qt itself uses when a window becomes active again.
        const int hook = Prompt::addPromptShowingHook([&g] { QTimer::singleShot(0, &g, [&g] { g.setFocus(Qt::ActiveWindowFocusReason); }); });
        // The receiver is looked up anew for each character: the first reaches the grid and starts
        // the edit, later ones go to the editor that has taken the focus by then. Without
        // processEvents a pending focus change could come too late and a character would go to the
        // wrong widget.
        for (const QChar ch : typed) {
            QWidget *to = QApplication::focusWidget() ? QApplication::focusWidget() : &g;
            QTest::keyClicks(to, QString(ch));
            QCoreApplication::processEvents();
        }
        Prompt::removePromptShowingHook(hook);
        // Ends the edit so that the text reaches both the cell and the alternative, the two places
        // checked below.
        g.FinishEditing(true);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(g.TextMatrix(2, model.mposMID), typed);
        QCOMPARE(model.mcAltsGlobal.Find(aid)->MID, typed);
    }

    // The dialog's refusals, each in its words; the dialog stays open and
    // nothing is stored.
    void dialogRefusals_data() {
        // The path is a file name inside the test's folder, and an empty one stands for an empty
        // box. An empty table means the table list is left as the dialog filled it.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("no path") << "" << "" << "Enter path to external database";
        QTest::newRow("missing file") << "missing.db" << "" << "File does not exist";
        QTest::newRow("access file") << "old.mdb" << "" << "Access database files cannot be opened in this version of Quorvane.";
        QTest::newRow("no tables") << "empty.db" << "" << "Enter table name";
        // "Offic" is the beginning of a real table name. It must be refused as it stands, neither
        // completed to "Offices" nor stored.
        QTest::newRow("typed table") << "source.db" << "Offic" << "Wrong input. Select item from the drop-down list.";
        // The table is picked and its field has a default, so what is still missing is the key
        // field, and this is the message for it.
        QTest::newRow("no key field") << "source.db" << "Offices" << "Enter field name";
    }
    void dialogRefusals() {
        QFETCH(QString, path);
        QFETCH(QString, table);
        QFETCH(QString, message);
        SampleWindow w;
        w.open(QStringLiteral("refusals"));
        frmMain &m = w.m;
        ModelContext &model = *modelOf(&m);
        const QString folder = QvTest::tempPath(QStringLiteral("refusals"));
        makeSourceFile(folder + QStringLiteral("/source.db"));
        // The file has to exist, as otherwise the refusal for a missing file could answer first
        // and the one for Access files would go untested.
        QFile mdb(folder + QStringLiteral("/old.mdb"));
        mdb.open(QIODevice::WriteOnly);
        mdb.write("Standard Jet DB");
        mdb.close();
        {
            QSqlDatabase e = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("empty"));
            e.setDatabaseName(folder + QStringLiteral("/empty.db"));
            e.open();
            // SQLite writes nothing to a new file until something is stored. Setting the user
            // version makes it a real database file that has no tables.
            QSqlQuery(e).exec(QStringLiteral("PRAGMA user_version = 1"));
            e.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("empty"));
        w.g().setCol(w.col("N7"));
        model.changes().setUnsavedByHand(false);
        QvTest::Prompts p;
        p->expectDialog(kTag, false, [&](QDialog &dlg) {
            auto &d = static_cast<frmCreateMapping &>(dlg);
            const QString full = path.isEmpty() ? QString() : folder + QLatin1Char('/') + path;
            d.txtNewPath->setText(full);
            // The lists are loaded directly and not through the validate handler, so the refusal
            // expected below can only come from accept().
            if (QFileInfo(full).isFile() && !path.endsWith(QLatin1String(".mdb"))) {
                d.mConnection = full;
                d.subLoadExternalLists();
            }
            if (!table.isEmpty()) {
                // "Offices" is found and picked like a user's choice. "Offic" matches no entry
                // exactly, so it is put into the edit box as typed text.
                if (d.cboTableName->findText(table) >= 0) {
                    pick(d.cboTableName, table);
                    d.cboTableName_Click();
                } else {
                    d.cboTableName->setEditText(table);
                }
            }
            p->expectMessage(Prompt::vbOK, message);
            d.accept();
            // An accepted dialog would have the result 1; 0 shows that accept() returned without
            // closing it.
            QCOMPARE(d.result(), 0);
        });
        Mapping::mnuMappingAddChange_Click(m);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(w.def("N7").ColumnConnection.isEmpty());
        QVERIFY(!model.mMappingExists);
        QVERIFY(!model.mEditsNotInWorkingCopy);
    }

    // A stored link whose file is gone: said once at opening, the dialog then
    // starts empty; the close box stores nothing.
    void missingFileAndCloseBox() {
        SampleWindow w;
        w.open(QStringLiteral("missing"));
        frmMain &m = w.m;
        const QString gone = QvTest::tempPath(QStringLiteral("missing")) + QStringLiteral("/gone.db");
        clsGridColumn &d = w.def("N7");
        // Nothing ever creates this file, so the link points to a database that does not exist.
        d.ColumnConnection = gone;
        d.ExDatabaseType = 1;
        d.ExTableName = QStringLiteral("T");
        modelOf(&m)->changes().setUnsavedByHand(false);
        w.g().setCol(w.col("N7"));
        QvTest::Prompts p;
        // Queued ahead of the dialog, since the message comes before it. The title check below
        // relies on the same order by reading the first prompt asked.
        p->expectMessage(Prompt::vbOK, QStringLiteral("Specified database ") + gone + QStringLiteral(" does not exist anymore."));
        p->expectDialog(kTag, false, [&](QDialog &dlg) {
            auto &f = static_cast<frmCreateMapping &>(dlg);
            QVERIFY(f.txtNewPath->text().isEmpty());
            QCOMPARE(f.cboTableName->count(), 0);
            f.txtNewPath->setText(QStringLiteral("/elsewhere.db"));
            f.close();
            QVERIFY(f.mCancelled);
        });
        Mapping::mnuMappingAddChange_Click(m);
        QV_VERIFY_PROMPTS(p);
        // The title names the column by its heading, "Floor space", and not by its key N7.
        QCOMPARE(p->asked().at(0).title, QStringLiteral("Cannot Create Mapping for Floor space"));
        // A link whose file is missing is reported but not removed: the stored path stays, and the
        // path typed before closing is neither stored nor remembered for the next mapping.
        QCOMPARE(w.def("N7").ColumnConnection, gone);
        QVERIFY(!modelOf(&m)->mEditsNotInWorkingCopy);
        QVERIFY(MappingState::of(m).mLastShownConnection.isEmpty());
    }

    // Typing into the type list selects by prefix, letter case ignored:
    // "ms " keeps the database file type, "ms s" reaches "MS SQL Server".
    void typeAheadSelectsTheType() {
        SampleWindow w;
        w.open(QStringLiteral("typeahead"));
        w.g().setCol(w.col("N7"));
        QvTest::Prompts p;
        p->expectDialog(kTag, false, [&](QDialog &dlg) {
            auto &d = static_cast<frmCreateMapping &>(dlg);
            // The box is emptied first so that the typed letters are the whole prefix; otherwise
            // they would be added to the text of the selected entry.
            d.cboDBtype->lineEdit()->setText(QString());
            QTest::keyClicks(d.cboDBtype->lineEdit(), QStringLiteral("d"));
            QCOMPARE(d.cboDBtype->currentText(), QStringLiteral("Database file (SQLite)"));
            QCOMPARE(d.mDatabaseType, qint16(1));
            d.cboDBtype->lineEdit()->setText(QString());
            QTest::keyClicks(d.cboDBtype->lineEdit(), QStringLiteral("ms "));
            QTest::keyClick(d.cboDBtype->lineEdit(), Qt::Key_S);
            QCOMPARE(d.cboDBtype->currentText(), QStringLiteral("MS SQL Server"));
            // The type number and the server group follow the typed selection at once, with no
            // call to cboDBtype_Click as in the server test.
            QCOMPARE(d.mDatabaseType, qint16(3));
            QVERIFY(d.frmSQLServer->isEnabled());
            QTest::keyClick(d.cboDBtype->lineEdit(), Qt::Key_Z);   // no entry goes on: typed as usual
            QCOMPARE(d.cboDBtype->lineEdit()->text().right(1), QStringLiteral("z"));
        });
        Mapping::mnuMappingAddChange_Click(w.m);
        QV_VERIFY_PROMPTS(p);
        // Reaching the server type turned this flag on while the dialog was open, so cancelling
        // has to turn it off again.
        QVERIFY(!MappingState::of(w.m).g_blnExternalDatabase);   // Cancel
    }

    // A path typed into the box fills the table and field lists once it
    // names a database file, as Browse does; while the OK check's question
    // is open the dialog does not close (its close box is refused); closing
    // it checks nothing of a typed path.
    void typedPathAndClosing() {
        SampleWindow w;
        w.open(QStringLiteral("typedpath"));
        const QString source = makeSourceFile(QvTest::tempPath(QStringLiteral("typedpath")) + QStringLiteral("/source.db"));
        w.g().setCol(w.col("N7"));
        QStringList tables;
        bool stayedUnderTheQuestion = false;
        QvTest::Prompts p;
        p->expectDialog(kTag, false, [&](QDialog &dlg) {
            auto &d = static_cast<frmCreateMapping &>(dlg);
            // Shown explicitly because this test is about real focus, real clicks and whether the
            // dialog stays visible.
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QCOMPARE(d.cboDBtype->currentIndex(), 0);
            QCOMPARE(d.cboDBtype->currentText(), QStringLiteral("Database file (SQLite)"));
            // OK with no path: its question is up when the close box is clicked.
            d.txtNewPath->setFocus();
            p->expectMessage(Prompt::vbOK, QStringLiteral("Enter path to external database"));
            // The hook runs while the question is up, the only moment at which closing must be
            // refused. The outcome is kept in a variable and checked at the end, after the dialog
            // is gone.
            const int hook = Prompt::addPromptShowingHook([&] {
                d.close();
                stayedUnderTheQuestion = d.isVisible();
            });
            d.cmdOK->click();
            // Removed before any further step, as the hook would otherwise try to close the dialog
            // under a later prompt too.
            Prompt::removePromptShowingHook(hook);
            QVERIFY(d.isVisible());
            // No validate call follows: the lists must fill from the typing alone, once the text
            // has grown into the path of a database file.
            QTest::keyClicks(d.txtNewPath, source);
            for (int i = 0; i < d.cboTableName->count(); ++i) tables << d.cboTableName->itemText(i);
            QVERIFY(d.cboFieldName->count() > 0);
            // A path that names nothing, left by closing the dialog: no check, no question.
            d.txtNewPath->clear();
            QTest::keyClicks(d.txtNewPath, QStringLiteral("/nowhere/at/all.db"));
            // A path that names no file also empties the lists, so tables of the previous file
            // cannot be chosen for it.
            QCOMPARE(d.cboTableName->count(), 0);
            d.txtNewPath->setFocus();
            d.close();
            QVERIFY(!d.isVisible());
        });
        Mapping::mnuMappingAddChange_Click(w.m);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(stayedUnderTheQuestion);
        QCOMPARE(tables, (QStringList{QStringLiteral("Offices"), QStringLiteral("Other")}));
        QVERIFY(w.def("N7").ColumnConnection.isEmpty());
    }

    // Typed in place of picked: a path typed and OK fills the lists as Browse
    // does, a table, field or key typed whole is the entry of that name, and
    // the keys are kept as typed. Browse offers the database files the
    // program reads.
    void typedInputs_data() {
        // An empty table, field or key means that box is not touched and keeps what the dialog put
        // there.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");   // empty when the link is stored
        QTest::newRow("path only: first table and field, no key") << "" << "" << "" << "Enter field name";
        QTest::newRow("key typed") << "" << "" << "Code" << "";
        QTest::newRow("key with a blank") << "" << "" << "Alpha 14" << "";
        QTest::newRow("key of letter and digits") << "" << "" << "A14" << "";
        QTest::newRow("everything typed") << "Offices" << "Rent" << "A14" << "";
        QTest::newRow("other table typed") << "Other" << "K" << "K" << "";
        QTest::newRow("key not in the table") << "" << "" << "Nowhere" << "Wrong input. Select item from the drop-down list.";
    }
    void typedInputs() {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, key);
        QFETCH(QString, message);
        SampleWindow w;
        w.open(QStringLiteral("typed"));
        const QString source = QvTest::tempPath(QStringLiteral("typed")) + QStringLiteral("/typed.db");
        QFile::remove(source);
        {
            QSqlDatabase dbx = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("typedsource"));
            dbx.setDatabaseName(source);
            dbx.open();
            QSqlQuery q(dbx);
            // The quoted name creates a field with a blank in it, which the row "Alpha 14" needs
            // as a real entry of the key list.
            q.exec(QStringLiteral("CREATE TABLE Offices (AID text PRIMARY KEY, Rent text, Code text, \"Alpha 14\" text, A14 text)"));
            q.exec(QStringLiteral("CREATE TABLE Other (K text)"));
            dbx.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("typedsource"));
        w.g().setCol(w.col("N7"));
        QString filter, shownField;
        QvTest::Prompts p;
        // A row without a message is the one that must end with a stored link, so the same
        // condition decides whether the dialog is expected to be accepted.
        p->expectDialog(kTag, message.isEmpty(), [&](QDialog &dlg) {
            auto &d = static_cast<frmCreateMapping &>(dlg);
            // Browse, cancelled: what it offers.
            p->expect(Prompt::Kind::OpenFile, Prompt::Reply{});
            d.cmdNewBrowse->click();
            filter = p->asked().last().filter;
            QTest::keyClicks(d.txtNewPath, source);
            // Typed in the order table, field, key, because the field and key lists belong to the
            // table. With "Other" typed first, "K" is then an entry of both.
            for (auto [list, text] : {std::pair{d.cboTableName, table}, std::pair{d.cboFieldName, field}, std::pair{d.cboKeyFieldName, key}}) {
                if (text.isEmpty()) continue;
                // A list is typed into once the path has been read.
                if (d.cboTableName->count() == 0) d.txtNewPath_Validate();
                // Emptied so that the typed text replaces a default such as the first table's
                // name. The check after typing makes sure nothing was completed or changed on the
                // way, so "A14" stays "A14".
                list->lineEdit()->clear();
                QTest::keyClicks(list->lineEdit(), text);
                QCOMPARE(list->currentText(), text);
            }
            if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
            d.cmdOK->click();
            // Read while the dialog still exists; for rows that type no field, this is the default
            // the stored field is compared with.
            shownField = d.cboFieldName->currentText();
            if (!message.isEmpty()) QCOMPARE(d.result(), 0);
        });
        Mapping::mnuMappingAddChange_Click(w.m);
        QV_VERIFY_PROMPTS(p);
        QVERIFY2(filter.contains(QLatin1String("*.db")) && filter.contains(QLatin1String("*.ahp")) && !filter.contains(QLatin1String("*.mdb")),
                 qPrintable(filter));
        const clsGridColumn &def = w.def("N7");
        if (!message.isEmpty()) {
            QVERIFY(def.ColumnConnection.isEmpty());
            return;
        }
        QCOMPARE(def.ColumnConnection, source);
        QCOMPARE(def.ExTableName, table.isEmpty() ? QStringLiteral("Offices") : table);
        // With no field typed, the link must hold exactly what the box showed when OK was clicked,
        // and the next check makes sure that was not simply empty.
        QCOMPARE(def.ExFieldName, field.isEmpty() ? shownField : field);
        QVERIFY(!def.ExFieldName.isEmpty());
        QCOMPARE(def.ExKeyFieldName, key);
    }

    // Deleting a mapped node without children clears its column's link and mark.
    void deletedNodeTakesItsLink() {
        SampleWindow w;
        w.open(QStringLiteral("deletenode"));
        frmMain &m = w.m;
        ModelContext &model = *modelOf(&m);
        w.def("N5").ColumnConnection = QStringLiteral("/x.db");
        w.def("N5").ExTableName = QStringLiteral("T");
        model.mMappingExists = true;
        Mapping::MapIndicatorAdd(m);
        QVERIFY(w.markShown("N5"));
        // The delete command works on the node selected in the tree, so the view is changed and N5
        // selected before it is called.
        WindowParts::tlbMain_ToolClick(m, QStringLiteral("ID_Go_ModelView"));
        TreeViews::mtv(model)->setSelectedItem(TreeViews::mtv(model)->Nodes("N5"));
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("OK to delete this node"));
        WindowCalls::mnuEditDeleteNode_Click(m);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!TreeViews::mtv(model)->Nodes().Exists("N5"));
        // The column's definition can still be looked up after its node is gone; only its link is
        // cleared. As N5 had the only link, the model's mapping flag must go off with it.
        QVERIFY(model.mcGridColsDefs.Item(QStringLiteral("N5")).ColumnConnection.isEmpty());
        QVERIFY(model.mcGridColsDefs.Item(QStringLiteral("N5")).ExTableName.isEmpty());
        QVERIFY(!model.mMappingExists);
    }
};

QV_TEST_MAIN(tst_mappingwindow)
} // namespace tests_mappingwindow

#include "tst_mappingwindow.moc"
