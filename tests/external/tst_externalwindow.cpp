// The external area's tests on real main windows, on the data grid:
// columns linked to outside databases through the create-mapping dialog (a
// database file, a PostgreSQL database, an ODBC source), saved, reloaded and
// used; older stored passwords; the map marks, the mapping menus per column,
// the map-key column; the dialog's refusals; a deleted node's link; and the
// import and export of mapped columns (the choice dialog, what each column
// kind stores, new alternatives, failures that leave the model as it was,
// exports that check everything before their first write).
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
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "DiskLimits.h"
#include "ModelFixture.h"
#include "PgServer.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridView.h"
#include "external/MappedData.h"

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
#include <QCheckBox>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>

namespace tests_externalwindow {

// Data-grid columns linked through the create-mapping dialog.
namespace mapping {

const QString kTag = QStringLiteral("CreateMapping");

// The result can be null, so markShown tests it before use. The tests that read it directly do so
// after MapIndicatorAdd has run.
MapIndicators *marks(frmMain &m) { return MappingState::of(m).indicators; }

// The sample model opened for the facilitator, on its data grid.
struct SampleWindow : QvTest::SampleModelWindow {
    // A test that wants to load an existing model sets path before it calls this. The window is
    // shown and exposed before the switch to the data grid, because the tests of marks, headings
    // and typing need real geometry and focus.
    void open(const QString &folder) {
        openSample(folder);
        widgetOf(&m)->resize(1400, 900);
        widgetOf(&m)->show();
        QVERIFY(QTest::qWaitForWindowExposed(widgetOf(&m)));
        WindowParts::tlbMain_ToolClick(m, QStringLiteral("ID_Go_DataGrid"));
    }
    FlexGrid &g() { return *WindowParts::flxData(m); }
    int col(const char *key) { return g().ColIndex(QString::fromLatin1(key)); }
    // Gives the definition through the store as a writable reference. Tests read the stored link
    // from it and also plant one by filling its fields, without going through the dialog.
    clsGridColumn &def(const char *key) { return modelOf(&m)->store().mcGridColsDefs.Item(QString::fromLatin1(key)); }
    // Also false when there are no marks at all or the column lies past the last one, so a
    // negative check needs a positive one beside it to mean anything.
    bool markShown(const char *key) {
        const int c = col(key);
        return marks(m) && c < marks(m)->count() && marks(m)->mark(c)->isVisible();
    }
};

// A database file with a table of office figures (and a view, never listed).
QString makeSourceFile(const QString &path) {
    // A file left by an earlier run has to go first, because CREATE TABLE fails on a table that
    // exists.
    QFile::remove(path);
    {
        // The inner block ends the life of the database handle and the query before removeDatabase
        // is called. Qt warns and invalidates the queries if a connection is removed while it is
        // still in use.
        QSqlDatabase dbx = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mapsource"));
        dbx.setDatabaseName(path);
        dbx.open();
        QSqlQuery q(dbx);
        // The column aid2 is there to show that the field list drops just the name "AID" and not
        // every name that begins with it.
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

// Chooses an entry by its exact text, letter case included. If it is not there, the check fails
// with a list of the entries present and returns from this function alone, so the caller goes on
// with the old choice.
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
    // Setting the index does not by itself stand for a user's click here, so each choice is
    // followed by a direct call of its handler, the field's before the key's.
    pick(d.cboFieldName, field);
    d.cboFieldName_Click();
    pick(d.cboKeyFieldName, key);
    d.cboKeyFieldName_Click();
}

// Every text of the model file's DataMapping rows, joined.
QString storedMapping(const QString &path) {
    // The type 1 stands for a database file, as in the links that the dialog stores. Joining every
    // column of every row lets a test look for a password without knowing which column could hold
    // it.
    ExternalConnection cn;
    cn.open(1, path);
    QSqlQuery q(cn.database());
    q.exec(QStringLiteral("SELECT * FROM DataMapping"));
    QStringList out;
    while (q.next())
        for (int i = 0; i < q.record().count(); ++i) out << q.value(i).toString();
    return out.join(QLatin1Char('|'));
}

// A column name cannot be bound as a parameter, so it is put into the text, while the column's key
// is bound. A missing row gives an empty string, just as an empty field does.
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

} // namespace mapping

// The import and export of mapped columns.
namespace mappedimport {

const QString kNull = QStringLiteral("<null>");   // an outside field that is Null


// The records of a table by key: the field's texts, in the table's order.
QStringList tableRows(const QString &path, const QString &table, const QString &field) {
    // Ordering by rowid gives the order of insertion, so a record that an export adds comes last.
    // A Null field reads as empty text here.
    ExternalConnection cn;
    cn.open(1, path);
    QSqlQuery q(cn.database());
    q.exec(QStringLiteral("SELECT MapKey, %1 FROM %2 ORDER BY rowid").arg(field, table));
    QStringList out;
    while (q.next()) out << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
    return out;
}

// The sample model for the facilitator on its data grid, the alternatives
// A1..A5 with the map identifiers K1..K5.
struct Window {
    // The owner comes first because members are initialised in the order of declaration, and
    // window and m are references reached through it. Moving it below them would bind the
    // references before the window exists.
    QvTest::WindowPtr owner = QvTest::newWindow();
    frmMain &window = *owner;
    ModelContext &m = *modelOf(&window);
    QString folder, path;
    explicit Window(const QString &name) {
        // The counter gives every Window a folder of its own, so data rows that pass the same name
        // do not share a model file or an outside source.
        static int made = 0;
        folder = QvTest::tempPath(name + QString::number(++made));
        QvTest::Prompts p;
        path = QvTest::buildSampleModel(folder + QStringLiteral("/Sample.ahp"));
        QvTest::loadWithoutName(window, path, *p);
        QvTest::showMappedDataGrid(window);
        refill();
    }
    ~Window() {
        // The destructor's body runs before the members are destroyed, so the connection is closed
        // while the window and its model still exist.
        if (m.mAdoCn) m.mAdoCn->Close();
    }
    void refill() {
        // Tests change map identifiers and data directly in the store. Clearing the flag first
        // tells the switch that the grid is stale, so that the rows shown match the store again.
        m.mFlxDataUpToDate = false;
        WindowParts::subSwitchInAltDataGrid(window);
    }
    FlexGrid &g() { return *WindowParts::flxData(window); }
    QString source(const char *file) const { return folder + QLatin1Char('/') + QString::fromLatin1(file); }
    void map(const QString &column, const QString &file, const QString &table, const QString &field) {
        QvTest::mapColumn(window, column, file, table, field);
    }
    // The key is the alternative followed by the column, such as "A1N7"; the costs are kept under
    // "N0". A missing record gives kNull, which keeps it apart from a record with an empty datum.
    QString data(const char *aidWrt) {
        const AltData *d = m.mcAltsData.Find(QString::fromLatin1(aidWrt));
        return d ? d->Data : kNull;
    }
    double value(const char *aidWrt) {
        const AltValue *v = m.mcAltsValues.Find(QString::fromLatin1(aidWrt));
        return v ? v->Value : -1;
    }
    // The search starts at row 2, past the two heading rows, and compares column 0, which holds
    // the alternative's key. It returns -1 if the alternative has no row.
    int row(const char *aid) {
        for (int r = 2; r < g().Rows(); ++r)
            if (g().TextMatrix(r, 0) == QLatin1String(aid)) return r;
        return -1;
    }
    void current(const QString &column) { g().setCol(g().ColIndex(column)); }
    // Everything the import may change, as text.
    QString snapshot() {
        // Takes in the names, keys, data, values and user-defined cells and then every cell of the
        // grid, so a change in the model or just in the display makes two snapshots differ. The
        // Changed flags are not part of it.
        QStringList out;
        for (const AltGlobal &a : m.mcAltsGlobal) out << a.AID + a.AltName + a.MID;
        for (const AltData &d : m.mcAltsData) out << d.AID + d.WRT + d.Data;
        for (const AltValue &v : m.mcAltsValues) out << v.AID + v.WRT + QString::number(v.Value);
        for (const clsUDColData &d : m.mcUDColsData) out << d.PID + d.AID + d.UID + d.Data;
        for (int r = 0; r < g().Rows(); ++r)
            for (int c = 0; c < g().Cols(); ++c) out << g().TextMatrix(r, c);
        return out.join(QLatin1Char('|'));
    }
};

// Answers the choice dialog with an option (0 keeps the preselection) and the new-alternatives box.
void choose(Prompt::ScriptedResponder &p, int option, bool addNew = true, bool accept = true) {
    // Only queues the answer; the callback runs later, when the dialog opens. It captures by value
    // because the parameters are gone by then.
    p.expectDialog(QStringLiteral("DataImportExport"), accept, [option, addNew](QDialog &d) {
        auto &f = static_cast<frmDataImportExport &>(d);
        // The option number is the index in optIE; 4 is "Selected Column Only". A real click is
        // used because the dialog remembers a choice when it is clicked, as choiceDialog checks.
        if (option) f.optIE[option]->click();
        f.chkAddNewAlt->setChecked(addNew);
    });
}

} // namespace mappedimport

using namespace mapping;
using namespace mappedimport;

// Each test works on a window of its own. Answers to dialogs and messages are queued before the
// menu handler is called, are used up while it runs, and are checked by QV_VERIFY_PROMPTS
// afterwards. Qt Test runs the slots in the order of declaration, which the last test depends on.
class tst_externalwindow : public QObject {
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
        // The menu handler takes no column, so the current column of the grid decides which one
        // gets the link.
        w.g().setCol(w.col("N7"));
        QStringList tables, fieldsAfterPick;
        QvTest::Prompts p;
        // The callback runs inside the call of mnuMappingAddChange_Click below, while the dialog
        // is open; true means that the dialog is then accepted. The captures by reference hold
        // because the call returns before this test ends.
        p->expectDialog(kTag, true, [&](QDialog &dlg) {
            auto &d = static_cast<frmCreateMapping &>(dlg);
            QCOMPARE(d.cboDBtype->currentText(), QStringLiteral("Database file (SQLite)"));
            QVERIFY(!d.frmSQLServer->isEnabled());
            QCOMPARE(d.cboSQLServer->currentText(), QStringLiteral("(local)"));
            d.txtNewPath->setText(source);
            // Setting the text from code does not leave the box, so its check is called by hand.
            // After it the table list is filled from the file.
            d.txtNewPath_Validate();
            for (int i = 0; i < d.cboTableName->count(); ++i) tables << d.cboTableName->itemText(i);
            pick(d.cboTableName, QStringLiteral("Offices"));
            d.cboTableName_Click();
            for (int i = 0; i < d.cboFieldName->count(); ++i) fieldsAfterPick << d.cboFieldName->itemText(i);
            // A picked table brings no key field with it: the user has to choose one, and
            // typedInputs shows that OK refuses without it.
            QCOMPARE(d.cboKeyFieldName->currentIndex(), -1);
            pickFieldAndKey(d, QStringLiteral("Rent"), QStringLiteral("Code"));
        });
        Mapping::mnuMappingAddChange_Click(m);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(tables, (QStringList{QStringLiteral("Offices"), QStringLiteral("Other")}));
        QCOMPARE(fieldsAfterPick, (QStringList{QStringLiteral("Rent"), QStringLiteral("Code"), QStringLiteral("aid2")}));
        const clsGridColumn &d = w.def("N7");
        // For a database file the connection is the bare path. A server link stores a connection
        // string here instead, with the password kept in a field of its own.
        QCOMPARE(d.ColumnConnection, source);
        QCOMPARE(d.ExDatabaseType, qint16(1));
        QCOMPARE(d.ExTableName, QStringLiteral("Offices"));
        QCOMPARE(d.ExFieldName, QStringLiteral("Rent"));
        QCOMPARE(d.ExKeyFieldName, QStringLiteral("Code"));
        QVERIFY(model.mMappingExists);
        QVERIFY(model.mEditsNotInWorkingCopy);
        QCOMPARE(MappingState::of(m).mLastShownTableName, QStringLiteral("Offices"));
        QVERIFY(w.markShown("N7"));
        // Storing a link also switches on the tool for the map-key column, whose texts are what
        // the key field is matched with.
        QCOMPARE(Tabs::toolState(m, QStringLiteral("ID_ViewMapKey")), 1);

        // The next mapping starts from the link just stored.
        w.g().setCol(w.col("N5"));
        // This dialog is cancelled. It has to open with the values just stored for N7, yet leave
        // N5 without a link, so showing the last link must not store it.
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
        // With the path set beforehand, the second window loads the file just saved and not a new
        // sample. The first model's connection is closed before that, so the two do not hold the
        // file at once.
        again.path = w.path;
        model.mAdoCn->Close();
        again.open(QStringLiteral("filelink"));
        QVERIFY(modelOf(&again.m)->mMappingExists);
        const clsGridColumn &r = again.def("N7");
        QCOMPARE(r.ExFieldName, QStringLiteral("Rent"));
        // The reloaded fields are used to open the source, which shows that what was saved is
        // enough to reach the table and its key field again.
        ExternalConnection cn;
        cn.open(r.ExDatabaseType, r.ColumnConnection, r.ExPassword);
        QVERIFY(cn.tables().contains(r.ExTableName));
        QVERIFY(cn.fields(r.ExTableName).contains(r.ExKeyFieldName));
    }

    // Server links, on PostgreSQL directly and through an ODBC data source:
    // the password never reaches the file in clear and is back after a reload.
    void serverLinkStoredSavedAndUsed_data() {
        QTest::addColumn<bool>("odbc");
        QTest::newRow("PostgreSQL") << false;
        QTest::newRow("ODBC") << true;
    }
    void serverLinkStoredSavedAndUsed() {
        QFETCH(bool, odbc);
        QV_PG_SERVER(pg);
        // Two separate things are needed for the ODBC row: the Qt plugin, and a driver registered
        // with the driver manager. The row is skipped if either is absent, while the PostgreSQL
        // row goes on.
        if (odbc && !QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) QSKIP("The ODBC driver of Qt SQL is not installed.");
        if (odbc && !QFile::exists(QStringLiteral("/etc/odbcinst.ini"))) QSKIP("No ODBC driver is registered (odbc-postgresql).");
        makeServerSource(pg, QStringLiteral("mapsrc"));
        QString server = pg->server();
        if (odbc) {
            // This is the file that initTestCase names in ODBCINI. Its data source points at the
            // database postgres, while the table offices is made in mapsrc, so the link has to get
            // there by the database name chosen in the dialog.
            QFile ini(QDir::homePath() + QStringLiteral("/.odbc.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ini.write(QStringLiteral("[qvtest]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=%1\nDatabase=postgres\n")
                          .arg(pg->port())
                          .toUtf8());
            ini.close();
            // The prefix "odbc:" marks a data source name where a server name would stand. Both
            // rows store database type 3, so this text is what tells them apart.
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
            // Entry 1 is the server type. Its handler has to turn on the server part and turn off
            // the path box before the fields below are filled.
            d.cboDBtype->setCurrentIndex(1);
            d.cboDBtype_Click();
            QVERIFY(MappingState::of(m).g_blnExternalDatabase);
            QVERIFY(!d.txtNewPath->isEnabled());
            if (odbc) QVERIFY(d.cboSQLServer->findText(server) >= 0);
            d.cboSQLServer->setEditText(server);
            // The second option asks for a user name and a password, and is stored as
            // ExAuthentication 0, not 1.
            d.optAuthenticate[1]->setChecked(true);
            d.optAuthenticate_Click();
            d.txtUserName->setText(pg->user());
            d.txtPassword->setText(pg->password());
            d.cboDatabase->setEditText(QStringLiteral("mapsrc"));
            // The refresh connects with what has been entered so far, so it comes after the
            // server, the user and the password.
            d.cmdRefresh_Click();
            // For a direct link the database is picked from the list that the refresh brought. For
            // ODBC the name typed above stays as it is.
            if (!odbc) {
                QVERIFY(d.cboDatabase->findText(QStringLiteral("postgres")) >= 0);
                pick(d.cboDatabase, QStringLiteral("mapsrc"));
                d.cboDatabase_Click();
            }
            pick(d.cboTableName, QStringLiteral("offices"));
            d.cboTableName_Click();
            pickFieldAndKey(d, QStringLiteral("rent"), QStringLiteral("aid"));
        });
        Mapping::mnuMappingAddChange_Click(m);
        QV_VERIFY_PROMPTS(p);
        const clsGridColumn &d = w.def("N5");
        QCOMPARE(d.ExDatabaseType, qint16(3));
        QCOMPARE(d.ExServer, server);
        QCOMPARE(d.ExDatabaseName, QStringLiteral("mapsrc"));
        QCOMPARE(d.ExAuthentication, qint16(0));
        QCOMPARE(d.ExPassword, pg->password());
        // The password must not be part of the connection string, since that string goes into the
        // file as it stands.
        QVERIFY(!d.ColumnConnection.contains(pg->password()));
        QVERIFY(w.markShown("N5"));

        model.changes().setUnsavedByHand(true);
        model.subFileSave();
        const QString stored = storedMapping(w.path);
        QVERIFY(stored.contains(QStringLiteral("mapsrc")));
        // The search covers all columns of all rows, so the clear password would be found wherever
        // it had been written. The next check then shows that ExPassword holds the sealed form
        // with its prefix.
        QVERIFY(!stored.contains(pg->password()));
        QVERIFY(storedValue(w.path, QStringLiteral("ExPassword"), QStringLiteral("N5")).startsWith(QLatin1String("qvenc1:")));
        SampleWindow again;
        again.path = w.path;
        model.mAdoCn->Close();
        again.open(odbc ? QStringLiteral("odbclink") : QStringLiteral("pglink"));
        const clsGridColumn &r = again.def("N5");
        // After the reload the password is in the clear again in memory, because opening the
        // source needs it.
        QCOMPARE(r.ExPassword, pg->password());
        ExternalConnection cn;
        cn.open(r.ExDatabaseType, r.ColumnConnection, r.ExPassword);
        QVERIFY(cn.tables().contains(QStringLiteral("offices")));
        // The connection itself lists all three fields, aid included; leaving out a name is done
        // by the dialog.
        QCOMPARE(cn.fields(QStringLiteral("offices")), (QStringList{"aid", "rent", "code"}));
    }

    // Stored links of an older model: a clear password loads as it is, one
    // sealed under another account's key loads empty.
    void storedPasswordsLoad() {
        // The rows are written into the model file and the connection is closed before any window
        // loads it, so the links arrive through the normal load.
        const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("oldlinks")) + QStringLiteral("/Sample.ahp"));
        {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.Open();
            const QString sql = QStringLiteral("INSERT INTO DataMapping (ColID, WRT, Connection, ExSourceType, ExServer, "
                                               "ExDatabaseName, ExAuthentication, ExUserName, ExPassword) VALUES (?, ?, ?, 3, 's', 'd', 0, 'u', ?)");
            cn.Execute(sql, {QStringLiteral("N5"), QStringLiteral("N5"), QStringLiteral("Provider=QPSQL;Data Source=s"), QStringLiteral("older")});
            // The sealed text is made with a key of 32 equal bytes, which is not the key of the
            // account that runs the test.
            cn.Execute(sql, {QStringLiteral("N7"), QStringLiteral("N7"), QStringLiteral("Provider=QPSQL;Data Source=s"),
                             LinkPassword::protectWith(QStringLiteral("elsewhere"), QByteArray(32, 'z'))});
            cn.Close();
        }
        SampleWindow w;
        w.path = path;
        w.open(QStringLiteral("oldlinks"));
        QVERIFY(modelOf(&w.m)->mMappingExists);
        // A stored text without the sealed form is taken as it is. One that cannot be opened with
        // this account's key becomes an empty password, and loading the model goes on.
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
        // The links are planted directly. Nothing here opens the file, so its path need not exist:
        // a connection that is not empty is what makes a column count as mapped.
        for (const char *k : {"N5", "N6", "N7", "Index", "Alternat"}) w.def(k).ColumnConnection = QStringLiteral("/x.db");
        // The dialog would set this flag; with links planted by hand the test has to do it.
        model.mMappingExists = true;
        g.setColWidth(w.col("N6"), 200);   // narrower than a mark
        g.setColHidden(w.col("N7"), true);
        // Called after the width and the hidden state are set, since both decide which marks are
        // visible.
        Mapping::MapIndicatorAdd(m);
        // There is a mark for every column, mapped or not, so a column's number is also the number
        // of its mark.
        QCOMPARE(marks(m)->count(), g.Cols());
        QVERIFY(w.markShown("N5"));
        QVERIFY(w.markShown("Alternat"));
        QVERIFY(!w.markShown("N6"));
        QVERIFY(!w.markShown("N7"));
        QVERIFY(!w.markShown("Index"));   // column 1
        QVERIFY(!w.markShown("Total"));   // not mapped
        // Compares the mark with the cell of the heading's top row: it must end inside the cell
        // and start to the right of its left edge.
        const QRect mark = marks(m)->mark(w.col("N5"))->geometry();
        const QRect cell = g.CellRect(0, w.col("N5"));
        QVERIFY2(mark.right() <= cell.right() && mark.left() > cell.left(), "the mark sits at the right end of the heading");

        // These three columns show no mark but hold links all the same. Once they are gone, N5 and
        // Alternat are left, so the model still counts as mapped.
        for (const char *k : {"N6", "N7", "Index"}) WindowCalls::mnuMappingDelete_Click(m, QString::fromLatin1(k));
        QVERIFY(model.mMappingExists);
        g.setCol(w.col("N5"));
        // An empty name means the current column, which is why it is set just before.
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
        // An unknown column name must simply be passed over; the test ends here if the call
        // returns.
        WindowCalls::mnuMappingDelete_Click(m, QStringLiteral("NoSuchColumn"));
    }

    // The mapping items of the menus for the current column.
    void mappingTools_data() {
        // The first three columns are the input, an optional link, the role and the normalize
        // switch; the others are the expected states. QTEST below picks them out by these names.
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
        // A pairwise column cannot be mapped at all: the mapping item is hidden and adding,
        // deleting, import and export are disabled.
        QTest::newRow("pairwise") << "N8" << false << true << false << false << false << false << false << false << false << true;
        QTest::newRow("costs") << "Costs" << false << true << false << true << true << false << false << false << false << false;
        QTest::newRow("names, mapped") << "Alternat" << true << true << false << true << true << true << true << true << false << false;
        // The totals are computed, so they can be exported but not imported. The item for
        // normalizing shows because this row also passes the normalize switch.
        QTest::newRow("totals, mapped") << "Total" << true << true << true << true << true << true << false << true << true << true;
        QTest::newRow("totals, unmapped") << "Total" << false << true << false << true << true << true << false << false << false << true;
        QTest::newRow("map key") << "MID" << false << true << false << true << false << false << false << false << false << true;
        // Expects everything shown and enabled on the same pairwise column that hides it for the
        // facilitator: for another participant the tools keep the state that the first call in the
        // test gave them.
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
        // The tools keep their state between calls. Starting from all shown and enabled makes a
        // disabled tool below the work of the second call. The role is changed after this line, so
        // the first call still runs as the window was opened.
        WindowCalls::subSetupMappingTools(m, true, false);   // from an earlier column: all shown and enabled
        modelOf(&m)->store().mcGridColsDefs.Item(column).ColumnConnection = mapped ? QStringLiteral("/x.db") : QString();
        modelOf(&m)->mFacilitator = facilitator;
        w.g().setCol(w.g().ColIndex(column));
        WindowCalls::subSetupMappingTools(m, true, normalize);
        QTEST(toolVisible(m, "ID_DataMapSelectedColumntoExternalSource"), "addShown");
        QTEST(toolEnabled(m, "ID_MappingAddChange"), "addEnabled");
        // Deleting has two tools, and one of them being enabled is enough.
        QTEST(toolEnabled(m, "ID_MappingDelete") || toolEnabled(m, "ID_MappingDel"), "deleteEnabled");
        QTEST(toolEnabled(m, "ID_DataImportDatafor"), "importEnabled");
        QTEST(toolEnabled(m, "ID_DataExportDatafor"), "exportEnabled");
        QTEST(toolVisible(m, "ID_MappingNormalizeTotals"), "normalizeShown");
        QTEST(toolEnabled(m, "ID_FormType_1"), "formTypesEnabled");
        // The same tool stands in two menus with a caption of its own in each: with leading dots
        // in the right-click popup, without them in the formula menu.
        QCOMPARE(WindowParts::tlbMain(m)->Tools(QStringLiteral("ID_MappingRightClick")).Menu().Tools(QStringLiteral("ID_FormType_1")).Caption(),
                 QStringLiteral("...&Increasing"));
        // With false as its first argument the call hides the mapping items whatever the column
        // is.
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
        // Row 1 is the lower heading row, which holds the objectives' headings. The rectangle must
        // not be empty, or the click would miss the cell.
        const QRect cell = g.CellRect(1, w.col("N5"));
        QVERIFY(!cell.isEmpty());
        QWidget *opened = nullptr;
        // Set before the click because an open menu can hold up the mouse press until it closes.
        // The timer notes the popup and closes it, so the test goes on.
        QTimer::singleShot(100, [&] {
            opened = QApplication::activePopupWidget();
            if (opened) opened->close();
        });
        QTest::mousePress(g.viewport(), Qt::RightButton, {}, cell.center());
        QTest::mouseRelease(g.viewport(), Qt::RightButton, {}, cell.center());
        QVERIFY(opened);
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
        // A text of 300 wide letters would need far more than 2000 twips, so the upper limit is
        // what decides the width.
        g.setTextMatrix(2, model.mposMID, QString(300, u'W'));
        g.setRow(4);
        // The handler reads the state of the tool to decide between showing and hiding, so the
        // state is set before each call.
        Tabs::setToolState(m, QStringLiteral("ID_ViewMapKey"), 1);
        WindowCalls::mnuViewMapKey_Click(m);
        QVERIFY(g.ColWidth(model.mposMID) > 0);
        QVERIFY(g.ColWidth(model.mposMID) <= 2000);
        QCOMPARE(g.Row(), 4);
        Tabs::setToolState(m, QStringLiteral("ID_ViewMapKey"), 0);
        WindowCalls::mnuViewMapKey_Click(m);
        QCOMPARE(g.ColWidth(model.mposMID), 0);
        QCOMPARE(g.Row(), 4);
        // With three rows there is one alternative below the two headings, and the column is still
        // shown.
        g.setRows(3);
        Tabs::setToolState(m, QStringLiteral("ID_ViewMapKey"), 1);
        WindowCalls::mnuViewMapKey_Click(m);
        QVERIFY(g.ColWidth(model.mposMID) > 0);
        // Just the headings are left. The call to hide must change nothing, so the width set with
        // three rows stays above 0.
        g.setRows(2);
        Tabs::setToolState(m, QStringLiteral("ID_ViewMapKey"), 0);
        WindowCalls::mnuViewMapKey_Click(m);
        QVERIFY(g.ColWidth(model.mposMID) > 0);
    }

    // A map key typed into its column is the alternative's key as typed.
    void mapKeyTyped_data() {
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
        // The alternative's key is read before the edit, so the stored record can be looked up
        // independently of the map key typed.
        const QString aid = g.TextMatrix(2, 0);
        g.Select(2, model.mposMID);
        // The keys below go to the widget that has the focus, so the window must be active and the
        // grid focused before the first one.
        widgetOf(&w.m)->activateWindow();
        g.setFocus();
        QvTest::Prompts p;
        // Asked once, as the typing starts the edit. As the question's window
        // closes, the main window gets its focus back, on the grid.
        p->expectMessage(Prompt::vbYes, QStringLiteral("Do you really want to change it?"));
        // The zero timer puts the focus back on the grid when the event loop next runs and not
        // while the question is being shown. The reason given is the one Qt uses when a window
        // becomes active again, so the editor sees the same event as in real use.
        const int hook = Prompt::addPromptShowingHook([&g] { QTimer::singleShot(0, &g, [&g] { g.setFocus(Qt::ActiveWindowFocusReason); }); });
        // The receiver is looked up anew for every character: the first key goes to the grid and
        // starts the edit, and the later ones belong to the editor that has the focus by then.
        for (const QChar ch : typed) {
            QWidget *to = QApplication::focusWidget() ? QApplication::focusWidget() : &g;
            QTest::keyClicks(to, QString(ch));
            QCoreApplication::processEvents();
        }
        // The hook refers to the grid of this test, so it is removed before that grid goes away.
        Prompt::removePromptShowingHook(hook);
        g.FinishEditing(true);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(g.TextMatrix(2, model.mposMID), typed);
        QCOMPARE(model.mcAltsGlobal.Find(aid)->MID, typed);
    }

    // The dialog's refusals, each in its words; the dialog stays open and
    // nothing is stored.
    void dialogRefusals_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("no path") << "" << "" << "Enter path to external database";
        QTest::newRow("missing file") << "missing.db" << "" << "File does not exist";
        QTest::newRow("access file") << "old.mdb" << "" << "Access database files cannot be opened in this version of Quorvane.";
        // The file is a valid database without tables. It passes the path check, but there is no
        // table to choose.
        QTest::newRow("no tables") << "empty.db" << "" << "Enter table name";
        QTest::newRow("typed table") << "source.db" << "Offic" << "Wrong input. Select item from the drop-down list.";
        // Picking the table preselects a field but no key, and the missing key is refused with
        // this same text about the field name.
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
        QFile mdb(folder + QStringLiteral("/old.mdb"));
        mdb.open(QIODevice::WriteOnly);
        mdb.write("Standard Jet DB");
        mdb.close();
        {
            QSqlDatabase e = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("empty"));
            e.setDatabaseName(folder + QStringLiteral("/empty.db"));
            e.open();
            // SQLite writes nothing to a new file until something is stored. Setting this value
            // makes a real database file that has no table.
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
            // Reads the lists just for files that can be read. The missing file and the .mdb file
            // are left for the check that OK makes, whose message the test wants to see.
            if (QFileInfo(full).isFile() && !path.endsWith(QLatin1String(".mdb"))) {
                d.mConnection = full;
                d.subLoadExternalLists();
            }
            if (!table.isEmpty()) {
                // "Offices" is in the list and is picked. "Offic" is not, so it is put into the
                // box as typed text and must be refused although it begins an entry.
                if (d.cboTableName->findText(table) >= 0) {
                    pick(d.cboTableName, table);
                    d.cboTableName_Click();
                } else {
                    d.cboTableName->setEditText(table);
                }
            }
            p->expectMessage(Prompt::vbOK, message);
            // OK is tried while the callback still runs. A result of 0 means that the dialog was
            // not accepted; the false given to expectDialog then cancels it.
            d.accept();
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
        d.ColumnConnection = gone;
        d.ExDatabaseType = 1;
        d.ExTableName = QStringLiteral("T");
        // Cleared after the link has been planted, so the check at the end sees just what the
        // dialog did.
        modelOf(&m)->changes().setUnsavedByHand(false);
        w.g().setCol(w.col("N7"));
        QvTest::Prompts p;
        // Queued before the dialog because the message comes first: the path is found missing
        // while the dialog is being prepared.
        p->expectMessage(Prompt::vbOK, QStringLiteral("Specified database ") + gone + QStringLiteral(" does not exist anymore."));
        p->expectDialog(kTag, false, [&](QDialog &dlg) {
            auto &f = static_cast<frmCreateMapping &>(dlg);
            QVERIFY(f.txtNewPath->text().isEmpty());
            QCOMPARE(f.cboTableName->count(), 0);
            // The path typed here must be lost when the close box is used: mCancelled is set, the
            // old link stays and the path is not remembered for the next dialog.
            f.txtNewPath->setText(QStringLiteral("/elsewhere.db"));
            f.close();
            QVERIFY(f.mCancelled);
        });
        Mapping::mnuMappingAddChange_Click(m);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().at(0).title, QStringLiteral("Cannot Create Mapping for Floor space"));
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
            // The box is emptied first, so the typed letters are the whole prefix that is compared
            // with the entries.
            d.cboDBtype->lineEdit()->setText(QString());
            QTest::keyClicks(d.cboDBtype->lineEdit(), QStringLiteral("d"));
            QCOMPARE(d.cboDBtype->currentText(), QStringLiteral("Database file (SQLite)"));
            QCOMPARE(d.mDatabaseType, qint16(1));
            d.cboDBtype->lineEdit()->setText(QString());
            QTest::keyClicks(d.cboDBtype->lineEdit(), QStringLiteral("ms "));
            QTest::keyClick(d.cboDBtype->lineEdit(), Qt::Key_S);
            QCOMPARE(d.cboDBtype->currentText(), QStringLiteral("MS SQL Server"));
            QCOMPARE(d.mDatabaseType, qint16(3));
            QVERIFY(d.frmSQLServer->isEnabled());
            // No entry begins with "MS SQL Server" followed by z, so the text is not replaced and
            // the letter just stands at its end.
            QTest::keyClick(d.cboDBtype->lineEdit(), Qt::Key_Z);   // no entry goes on: typed as usual
            QCOMPARE(d.cboDBtype->lineEdit()->text().right(1), QStringLiteral("z"));
        });
        Mapping::mnuMappingAddChange_Click(w.m);
        QV_VERIFY_PROMPTS(p);
        // Choosing the server type sets this flag while the dialog is open, and cancelling has to
        // set it back.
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
            // The dialog has to be on the screen here, because the test checks whether it is
            // visible and sends it keys.
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QCOMPARE(d.cboDBtype->currentIndex(), 0);
            QCOMPARE(d.cboDBtype->currentText(), QStringLiteral("Database file (SQLite)"));
            // OK with no path: its question is up when the close box is clicked.
            d.txtNewPath->setFocus();
            p->expectMessage(Prompt::vbOK, QStringLiteral("Enter path to external database"));
            // The hook runs while the question is open and clicks the close box then. The outcome
            // goes into a variable of the test and is checked after the dialog has ended.
            const int hook = Prompt::addPromptShowingHook([&] {
                d.close();
                stayedUnderTheQuestion = d.isVisible();
            });
            d.cmdOK->click();
            // Removed at once; the hook would otherwise close the dialog whenever a later question
            // is shown.
            Prompt::removePromptShowingHook(hook);
            QVERIFY(d.isVisible());
            // No check is called by hand here: typing the last letter completes the path of a
            // database file, and this alone must fill the table and field lists.
            QTest::keyClicks(d.txtNewPath, source);
            for (int i = 0; i < d.cboTableName->count(); ++i) tables << d.cboTableName->itemText(i);
            QVERIFY(d.cboFieldName->count() > 0);
            // A path that names nothing, left by closing the dialog: no check, no question.
            d.txtNewPath->clear();
            // A path that names no file must empty the lists again, so no table of the earlier
            // file can be chosen for it.
            QTest::keyClicks(d.txtNewPath, QStringLiteral("/nowhere/at/all.db"));
            QCOMPARE(d.cboTableName->count(), 0);
            d.txtNewPath->setFocus();
            // No message is queued for this, so a question about the unknown path would make the
            // check of the prompts fail.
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
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");   // empty when the link is stored
        // With just a path the first table and its first listed field are taken, but no key. The
        // rows that leave table and field empty rely on this default.
        QTest::newRow("path only: first table and field, no key") << "" << "" << "" << "Enter field name";
        QTest::newRow("key typed") << "" << "" << "Code" << "";
        QTest::newRow("key with a blank") << "" << "" << "Alpha 14" << "";
        QTest::newRow("key of letter and digits") << "" << "" << "A14" << "";
        QTest::newRow("everything typed") << "Offices" << "Rent" << "A14" << "";
        // Field and key may be the same column.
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
            // The name with a blank has to be quoted in SQL, and it must be matched whole when it
            // is typed as the key.
            q.exec(QStringLiteral("CREATE TABLE Offices (AID text PRIMARY KEY, Rent text, Code text, \"Alpha 14\" text, A14 text)"));
            q.exec(QStringLiteral("CREATE TABLE Other (K text)"));
            dbx.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("typedsource"));
        w.g().setCol(w.col("N7"));
        QString filter, shownField;
        QvTest::Prompts p;
        p->expectDialog(kTag, message.isEmpty(), [&](QDialog &dlg) {
            auto &d = static_cast<frmCreateMapping &>(dlg);
            // Browse, cancelled: what it offers.
            p->expect(Prompt::Kind::OpenFile, Prompt::Reply{});
            d.cmdNewBrowse->click();
            filter = p->asked().last().filter;
            QTest::keyClicks(d.txtNewPath, source);
            // The order matters: the fields depend on the table, so the table is typed before the
            // field and the key.
            for (auto [list, text] : {std::pair{d.cboTableName, table}, std::pair{d.cboFieldName, field}, std::pair{d.cboKeyFieldName, key}}) {
                if (text.isEmpty()) continue;
                // A list is typed into once the path has been read.
                if (d.cboTableName->count() == 0) d.txtNewPath_Validate();
                list->lineEdit()->clear();
                QTest::keyClicks(list->lineEdit(), text);
                QCOMPARE(list->currentText(), text);
            }
            if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
            d.cmdOK->click();
            // When no field was typed, the one that the dialog shows is what must be stored. It is
            // read here because the dialog is gone later.
            shownField = d.cboFieldName->currentText();
            if (!message.isEmpty()) QCOMPARE(d.result(), 0);
        });
        Mapping::mnuMappingAddChange_Click(w.m);
        QV_VERIFY_PROMPTS(p);
        // The program's own model files are database files too and are offered, while Access
        // files, which the dialog refuses, are not.
        QVERIFY2(filter.contains(QLatin1String("*.db")) && filter.contains(QLatin1String("*.ahp")) && !filter.contains(QLatin1String("*.mdb")),
                 qPrintable(filter));
        const clsGridColumn &def = w.def("N7");
        if (!message.isEmpty()) {
            QVERIFY(def.ColumnConnection.isEmpty());
            return;
        }
        QCOMPARE(def.ColumnConnection, source);
        QCOMPARE(def.ExTableName, table.isEmpty() ? QStringLiteral("Offices") : table);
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
        // Deleting works on the node selected in the tree, so the window goes to the model view
        // first.
        WindowParts::tlbMain_ToolClick(m, QStringLiteral("ID_Go_ModelView"));
        TreeViews::mtv(model)->setSelectedItem(TreeViews::mtv(model)->Nodes("N5"));
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("OK to delete this node"));
        WindowCalls::mnuEditDeleteNode_Click(m);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!TreeViews::mtv(model)->Nodes().Exists("N5"));
        // N5 held the model's one link, so with its connection and table name cleared the flag for
        // the whole model has to fall too.
        QVERIFY(model.mcGridColsDefs.Item(QStringLiteral("N5")).ColumnConnection.isEmpty());
        QVERIFY(model.mcGridColsDefs.Item(QStringLiteral("N5")).ExTableName.isEmpty());
        QVERIFY(!model.mMappingExists);
    }

    // One run over five columns of one table: names, costs, a decreasing, a
    // ratings and an increasing objective; what each stores and skips.
    void importPerColumnKind() {
        Window w(QStringLiteral("kinds"));
        const QString file = w.source("kinds.db");
        // Two alternatives share K2: only the upper row takes its data.
        w.m.store().mcAltsGlobal.Item(4).MID = QStringLiteral("K2");
        w.refill();
        // The first text of every record is its key, followed by name, cost, commute, access and
        // space. The records mix good values with texts that one column kind takes and another
        // skips.
        QvTest::writeOutsideTable(file, QStringLiteral("Offices"),
                                  {QStringLiteral("Name"), QStringLiteral("Cost"), QStringLiteral("Commute"), QStringLiteral("Access"),
                                   QStringLiteral("Space")},
                                  {{"K1", "Tower", "", "40", " good ", "2000"},
                                   {"K2", "Park", "abc", "x", "0.5", "1100"},
                                   {"K3", kNull, "12.5", "20", "2", "1700"},
                                   {"K5", "Campus", "7", "25", "i3", "abc"},
                                   {kNull, "Nobody", "1", "1", "1", "1"},
                                   {"  ", "Blank", "1", "1", "1", "1"}});
        w.map(QStringLiteral("Alternat"), file, QStringLiteral("Offices"), QStringLiteral("Name"));
        w.map(QStringLiteral("Costs"), file, QStringLiteral("Offices"), QStringLiteral("Cost"));
        w.map(QStringLiteral("N5"), file, QStringLiteral("Offices"), QStringLiteral("Commute"));
        w.map(QStringLiteral("N6"), file, QStringLiteral("Offices"), QStringLiteral("Access"));
        w.map(QStringLiteral("N7"), file, QStringLiteral("Offices"), QStringLiteral("Space"));
        // Makes the mapped N7 column current before the menu handler is called.
        w.current(QStringLiteral("N7"));
        const double spaceBefore = w.value("A1N7");
        {
            QvTest::Prompts p;
            // Option 5 takes in all five mapped columns, whatever their kind. The second argument
            // turns off making new alternatives.
            choose(*p, 5, false);
            // Null and blank keys: one warning for the whole run.
            p->expectMessage(Prompt::vbOK, QStringLiteral("have a Null key field"));
            // 4 names + 3 costs + 3 commutes + 3 ratings + 3 spaces.
            p->expectMessage(Prompt::vbOK, QStringLiteral("16 records processed."));
            // The second argument gives the direction: 1 imports and 2 exports.
            Mapping::mnuDataImportExportData_Click(w.window, 1);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(w.m.mcAltsGlobal.Item(QStringLiteral("A1")).AltName, QStringLiteral("Tower"));
        QCOMPARE(w.m.mcAltsGlobal.Item(QStringLiteral("A3")).AltName, QString());   // a Null name
        QCOMPARE(w.m.mcAltsGlobal.Item(QStringLiteral("A4")).AltName, QStringLiteral("Old town loft"));
        QCOMPARE(w.data("A1N0"), QString());          // blank cost accepted
        QVERIFY(w.data("A2N0") != QLatin1String("abc"));
        QCOMPARE(w.data("A3N0"), QStringLiteral("12.5"));
        QCOMPARE(w.data("A2N5"), QStringLiteral("28"));   // "x" skipped
        QCOMPARE(w.data("A1N6"), QStringLiteral("I2"));   // " good " by its name
        // A number such as 0.5 is kept as the rating itself, while a name or a key of an intensity
        // is stored as the intensity's key.
        QCOMPARE(w.data("A2N6"), QStringLiteral("0.5"));
        QCOMPARE(w.data("A3N6"), QStringLiteral("I1"));   // "2" names no intensity
        QCOMPARE(w.data("A5N6"), QStringLiteral("I3"));   // by its key, any case
        QCOMPARE(w.data("A4N7"), QStringLiteral("850"));  // the lower K2 row keeps its own
        QCOMPARE(w.data("A2N7"), QStringLiteral("1100"));
        QCOMPARE(w.data("A5N7"), QStringLiteral("2000"));   // "abc" skipped
        QCOMPARE(w.m.mcAltsGlobal.Count(), 5);
        // The values follow the data, and the grid shows them.
        QVERIFY(w.value("A1N7") > spaceBefore);
        // With 2000, A1 has the largest space of all alternatives, so its value on this increasing
        // objective is 1.
        QCOMPARE(w.value("A1N7"), 1.0);
        QCOMPARE(w.g().TextMatrix(w.row("A1"), w.m.mposAlts), QStringLiteral("Tower"));
        QVERIFY(w.m.mEditsNotInWorkingCopy);
        // The flag that marks a running import must be cleared again at the end.
        QVERIFY(!modelOf(&w.window)->mImportingExternalData);
    }

    // Keys: 255 characters are taken, 256 refused with their message; a
    // numeric key matches its text; keys are matched as read.
    void importKeys() {
        Window w(QStringLiteral("keys"));
        // The two keys lie on either side of the limit: the shorter one is matched and imported,
        // the longer one is refused with its length in the message.
        const QString k255(255, QLatin1Char('k')), k256(256, QLatin1Char('k'));
        w.m.store().mcAltsGlobal.Item(1).MID = k255;
        w.m.store().mcAltsGlobal.Item(2).MID = QStringLiteral("7");
        w.refill();
        const QString file = w.source("keys.db");
        // The key column is declared numeric, so SQLite stores "7" as a number and leaves the
        // other keys as text. The import must still match that number with the map identifier "7".
        QvTest::writeOutsideTable(file, QStringLiteral("T"), {QStringLiteral("Space")},
                                  {{k255, "1000"}, {k256, "1200"}, {" K3", "1300"}, {"7", "1500"}}, QStringLiteral("numeric"));
        w.map(QStringLiteral("N7"), file, QStringLiteral("T"), QStringLiteral("Space"));
        w.current(QStringLiteral("N7"));
        QvTest::Prompts p;
        choose(*p, 4, false);
        p->expectMessage(Prompt::vbOK, QStringLiteral("is too long - it contains 256 characters.  Please trancate it to 255"));
        // The records for the key of 255 letters and for 7 count. The one that is too long and "
        // K3", with its leading blank, do not.
        p->expectMessage(Prompt::vbOK, QStringLiteral("2 records processed."));
        Mapping::mnuDataImportExportData_Click(w.window, 1);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.data("A1N7"), QStringLiteral("1000"));
        QCOMPARE(w.data("A2N7"), QStringLiteral("1500"));
        QCOMPARE(w.data("A3N7"), QStringLiteral("1600"));   // " K3" is not "K3"
    }

    // A user-defined column stores its cells for the participant shown.
    void importUserDefinedColumn() {
        Window w(QStringLiteral("ud"));
        {
            QvTest::Prompts p;
            // Adding the column asks for its heading, so the answer is queued before the call.
            p->expectInput(QStringLiteral("Landlord"), QStringLiteral("Enter Column Heading"));
            w.current(QStringLiteral("Costs"));
            WindowCalls::subAddUDColumn(w.window);
        }
        QString uid;
        // The new column's key is made by the program, so it is found by looking for the
        // definition marked as user-defined.
        for (const clsGridColumn &d : w.m.mcGridColsDefs)
            if (d.UserDefined) uid = d.ColumnKey;
        QVERIFY(!uid.isEmpty());
        const QString file = w.source("ud.db");
        QvTest::writeOutsideTable(file, QStringLiteral("T"), {QStringLiteral("Who")}, {{"K2", "Harbour Estates Ltd."}, {"K4", QString(256, QLatin1Char('x'))}});
        w.map(uid, file, QStringLiteral("T"), QStringLiteral("Who"));
        w.current(uid);
        QvTest::Prompts p;
        choose(*p, 3, false);
        p->expectMessage(Prompt::vbOK, QStringLiteral("hold more than the 255 characters"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("1 records processed."));
        Mapping::mnuDataImportExportData_Click(w.window, 1);
        QV_VERIFY_PROMPTS(p);
        const int pid = int(w.m.mPID);
        // The key of a cell is the participant, the alternative and the column joined. The same
        // text for another participant would be a record of its own.
        const clsUDColData *d = w.m.mcUDColsData.Find(QString::number(pid) + QStringLiteral("A2") + uid);
        QVERIFY(d);
        QCOMPARE(d->Data, QStringLiteral("Harbour Estates Ltd."));
        // The text for K4 has 256 characters, one more than a cell can hold, so it is skipped and
        // no empty record is left in its place.
        QVERIFY(!w.m.mcUDColsData.Find(QString::number(pid) + QStringLiteral("A4") + uid));
    }

    // New alternatives: with and without the question, its No blocking the
    // data columns, and Cancel ending the run through its recomputation.
    void newAlternatives_data() {
        QTest::addColumn<bool>("names");     // the names column is mapped too
        QTest::addColumn<bool>("addNew");
        QTest::addColumn<int>("answer");     // to the question, 0 when none is expected
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("done");   // the closing message
        QTest::addColumn<QStringList>("added");   // the names of the alternatives after A5
        const QString unnamed = QStringLiteral("where alternatives names to be imported are not defined");
        // Three names are matched (K1 to K3) and seven spaces (K1 to K5, with K1 and K2 twice), so
        // 3 + 7 = 10.
        QTest::newRow("not asked for") << true << false << 0 << QString() << "10 records processed." << QStringList();
        // All five names and all ten spaces count, since K7 and K8 are made by the names and K9 by
        // the spaces. An alternative without a name gets one made from its key.
        QTest::newRow("yes") << true << true << int(Prompt::vbYes) << unnamed << "15 records processed."
                             << QStringList{"Annex", "New Alternative K8", "New Alternative K9"};
        // K7 has a name and is made without a question. No then keeps out K8 and, in the spaces,
        // K9 and K8. This leaves 4 names and 8 spaces, 12 in all.
        QTest::newRow("no also in the data column") << true << true << int(Prompt::vbNo) << unnamed
                                                    << "12 records processed." << QStringList{"Annex"};
        // Only the spaces are mapped here. Seven records are stored before K9 raises the question,
        // and Cancel ends the run but keeps these seven.
        QTest::newRow("cancel after 7 records") << false << true << int(Prompt::vbCancel)
                                                << "with map ID's that don't yet exist in Quorvane"
                                                << "7 records processed." << QStringList();
    }
    void newAlternatives() {
        QFETCH(bool, names);
        QFETCH(bool, addNew);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QString, done);
        QFETCH(QStringList, added);
        Window w(QStringLiteral("newalts"));
        const QString file = w.source("new.db");
        // Names: K1..K3 matched, K7 new with its name, K8 new without one.
        QvTest::writeOutsideTable(file, QStringLiteral("Names"), {QStringLiteral("Name")},
                                  {{"K1", "Tower"}, {"K2", "Park"}, {"K3", "Airport"}, {"K7", "Annex"}, {"K8", ""}});
        // Spaces: seven records for known keys (K1 twice), then K9, K8 and K7.
        QvTest::writeOutsideTable(file, QStringLiteral("Spaces"), {QStringLiteral("Space")},
                                  {{"K1", "1000"}, {"K2", "1000"}, {"K3", "1100"}, {"K4", "1200"}, {"K5", "1300"}, {"K1", "1950"},
                                   {"K2", "1050"}, {"K9", "1400"}, {"K8", "1500"}, {"K7", "1600"}});
        if (names) w.map(QStringLiteral("Alternat"), file, QStringLiteral("Names"), QStringLiteral("Name"));
        w.map(QStringLiteral("N7"), file, QStringLiteral("Spaces"), QStringLiteral("Space"));
        w.current(QStringLiteral("N7"));
        const double before = w.value("A1N7");
        QvTest::Prompts p;
        choose(*p, 5, addNew);
        // One question is expected for the whole run, although more than one record could raise
        // it. The answer has to hold for the later records and columns as well.
        if (answer) p->expectMessage(answer, question);
        p->expectMessage(Prompt::vbOK, done);
        Mapping::mnuDataImportExportData_Click(w.window, 1);
        QV_VERIFY_PROMPTS(p);
        QStringList after;
        // The sample has five alternatives, so those made by the import begin at number 6.
        for (int k = 6; k <= w.m.mcAltsGlobal.Count(); ++k) after << w.m.mcAltsGlobal.Item(k).AltName;
        QCOMPARE(after, added);
        // The last K1 record stands, and the values were recomputed.
        QCOMPARE(w.data("A1N7"), QStringLiteral("1950"));
        QVERIFY(w.value("A1N7") > before);
        if (answer == Prompt::vbYes) {
            // The data column fills the alternatives the names made, and makes K9.
            QCOMPARE(w.m.mcAltsGlobal.Item(7).MID, QStringLiteral("K8"));
            QCOMPARE(w.data("A6N7"), QStringLiteral("1600"));
            QCOMPARE(w.data("A8N7"), QStringLiteral("1400"));
            QCOMPARE(w.g().TextMatrix(w.row("A8"), w.m.mposAlts), QStringLiteral("New Alternative K9"));
        }
    }

    // The question in a data column: a new alternative made for a key takes
    // the later records of that key.
    void newAlternativeInDataColumn() {
        Window w(QStringLiteral("newdata"));
        const QString file = w.source("newdata.db");
        // K9 comes twice: the first record makes the alternative and the second has to find it, so
        // the datum ends as 1450. With K10 this makes two new alternatives, 7 in all, from 3
        // records and one question.
        QvTest::writeOutsideTable(file, QStringLiteral("T"), {QStringLiteral("Space")}, {{"K9", "1400"}, {"K9", "1450"}, {"K10", "1500"}});
        w.map(QStringLiteral("N7"), file, QStringLiteral("T"), QStringLiteral("Space"));
        w.current(QStringLiteral("N7"));
        QvTest::Prompts p;
        choose(*p, 4, true);
        p->expectMessage(Prompt::vbYes, QStringLiteral("with map ID's that don't yet exist in Quorvane"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("3 records processed."));
        Mapping::mnuDataImportExportData_Click(w.window, 1);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.m.mcAltsGlobal.Count(), 7);
        QCOMPARE(w.m.mcAltsGlobal.Item(6).AltName, QStringLiteral("New Alternative K9"));
        QCOMPARE(w.data("A6N7"), QStringLiteral("1450"));
        QCOMPARE(w.data("A7N7"), QStringLiteral("1500"));
    }

    // An import that cannot read every chosen column changes nothing.
    void failedImportChangesNothing_data() {
        QTest::addColumn<QString>("second");    // the second column's table, or a missing file
        QTest::addColumn<QString>("message");
        QTest::newRow("empty table") << "Empty" << "No data to import";
        QTest::newRow("missing file") << "<missing>" << "does not exist anymore.";
        QTest::newRow("missing field") << "NoField" << "The field Space is not in the table NoField.";
    }
    void failedImportChangesNothing() {
        QFETCH(QString, second);
        QFETCH(QString, message);
        Window w(QStringLiteral("failed"));
        const QString file = w.source("failed.db");
        // The names can be read and would rename A1 and add K9. If the import stored the first
        // column before it had read the second, the snapshot would show it.
        QvTest::writeOutsideTable(file, QStringLiteral("Names"), {QStringLiteral("Name")}, {{"K1", "Tower"}, {"K9", "Annex"}});
        QvTest::writeOutsideTable(file, QStringLiteral("Empty"), {QStringLiteral("Space")}, {});
        QvTest::writeOutsideTable(file, QStringLiteral("NoField"), {QStringLiteral("Other")}, {{"K1", "1"}});
        w.map(QStringLiteral("Alternat"), file, QStringLiteral("Names"), QStringLiteral("Name"));
        // The missing file is given as a path in the test's folder that was never made. In the
        // other rows the second column reads the same file as the names.
        w.map(QStringLiteral("N7"), second == QLatin1String("<missing>") ? w.source("gone.db") : file, second,
              QStringLiteral("Space"));
        w.current(QStringLiteral("N7"));
        w.m.changes().setUnsavedByHand(false);
        const QString before = w.snapshot();
        // The bytes of the model file are read before the import and compared afterwards, so a
        // save that put back the same contents in another layout would be noticed too.
        const QByteArray stored = [&] {
            QFile f(w.path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        QvTest::Prompts p;
        choose(*p, 5, true);
        p->expectMessage(Prompt::vbOK, message);
        p->expectMessage(Prompt::vbOK, QStringLiteral("No data imported"));
        Mapping::mnuDataImportExportData_Click(w.window, 1);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.snapshot(), before);
        QVERIFY(!w.m.mEditsNotInWorkingCopy);
        QFile f(w.path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == stored);
    }

    // A datum longer than the model stores is skipped, and the model still saves.
    void datumTooLongForTheModel() {
        Window w(QStringLiteral("long"));
        const QString file = w.source("long.db");
        // The first and third texts have 16 digits. The second has 15 characters, its decimal
        // point included, and just fits.
        QvTest::writeOutsideTable(file, QStringLiteral("T"), {QStringLiteral("Space")},
                                  {{"K1", "1234567890123456"}, {"K2", "1234567890.1234"}, {"K3", "9999999999999999"}});
        w.map(QStringLiteral("N7"), file, QStringLiteral("T"), QStringLiteral("Space"));
        w.current(QStringLiteral("N7"));
        {
            QvTest::Prompts p;
            choose(*p, 4, false);
            // Expected once, although two records are skipped for their length.
            p->expectMessage(Prompt::vbOK, QStringLiteral("hold more than the 15 characters"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("1 records processed."));
            Mapping::mnuDataImportExportData_Click(w.window, 1);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(w.data("A1N7"), QStringLiteral("900"));
        QCOMPARE(w.data("A2N7"), QStringLiteral("1234567890.1234"));
        // Nothing is queued for these prompts, so any message during the save, such as one about a
        // text too long for its field, makes the check fail.
        QvTest::Prompts p;
        w.m.subFileSave();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!w.m.mEditsNotInWorkingCopy);
    }

    // Export: updates and new records, an apostrophe in a key, two columns
    // of one table counted once, and rows without key or datum told once.
    void exportUpdatesAndAdds() {
        Window w(QStringLiteral("export"));
        // The key has both an apostrophe, which would end a text in SQL put together by hand, and
        // a blank at its end, which must not be trimmed.
        w.m.store().mcAltsGlobal.Item(2).MID = QStringLiteral("O'Hara ");
        w.m.store().mcAltsGlobal.Item(5).MID.clear();
        w.refill();
        const QString file = w.source("out.db");
        // The entries carry a type because the export reads the length of a field from its
        // declaration. K9 belongs to no alternative and must stay as it is.
        QvTest::writeOutsideTable(file, QStringLiteral("Out"), {QStringLiteral("Space varchar(10)"), QStringLiteral("Commute text")},
                                  {{"K1", "1", "1"}, {"O'Hara ", "2", "2"}, {"K9", "9", "9"}});
        w.map(QStringLiteral("N7"), file, QStringLiteral("Out"), QStringLiteral("Space"));
        w.map(QStringLiteral("N5"), file, QStringLiteral("Out"), QStringLiteral("Commute"));
        w.current(QStringLiteral("N7"));
        QvTest::Prompts p;
        choose(*p, 1);
        // The commute first: K3 added, K4 declined, the row without a key told once.
        p->expectMessage(Prompt::vbYes, QStringLiteral("No record with the key 'K3' found."));
        p->expectMessage(Prompt::vbNo, QStringLiteral("No record with the key 'K4' found."));
        p->expectMessage(Prompt::vbOK, QStringLiteral("don't have Mapped ID's or data. They will be ignored."));
        // The space finds K3 added by the commute.
        p->expectMessage(Prompt::vbNo, QStringLiteral("No record with the key 'K4' found."));
        // The commute writes K1, the key with the apostrophe and the new K3, and the space writes
        // the same three. Both columns go to one table, so the records count once.
        p->expectMessage(Prompt::vbOK, QStringLiteral("3 records processed."));
        Mapping::mnuDataImportExportData_Click(w.window, 2);
        QV_VERIFY_PROMPTS(p);
        // The expected commute of A3 is read from the grid, and the check for an empty text below
        // makes sure that something was really exported.
        const QString commute = w.g().TextMatrix(w.row("A3"), w.g().ColIndex(QStringLiteral("N5")));
        QCOMPARE(tableRows(file, QStringLiteral("Out"), QStringLiteral("Space")),
                 (QStringList{"K1=900", "O'Hara =1400", "K9=9", "K3=1600"}));
        QCOMPARE(tableRows(file, QStringLiteral("Out"), QStringLiteral("Commute")).at(3), QStringLiteral("K3=") + commute);
        QVERIFY(!commute.isEmpty());
    }

    // Every check comes before the first write: a datum too long for the
    // field, or a new key too long for the key field, leaves every table as it was.
    void exportChecksBeforeWriting_data() {
        QTest::addColumn<QString>("keyType");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        // The datum 1600 has four characters and the field takes three. The other spaces are set
        // to "12", so this is the one that fails.
        QTest::newRow("datum") << "text" << 0 << "' column is less then 3 characters.";
        // The key field takes one character. K2 is deleted from the table, so it would have to be
        // added, and with its two characters it is too long.
        QTest::newRow("new key") << "varchar(1)" << int(Prompt::vbYes) << "Please trancate it to 1 characters.";
    }
    void exportChecksBeforeWriting() {
        QFETCH(QString, keyType);
        QFETCH(int, answer);
        QFETCH(QString, message);
        Window w(QStringLiteral("exportlong"));
        const QString file = w.source("long.db");
        QvTest::writeOutsideTable(file, QStringLiteral("Commute"), {QStringLiteral("Minutes")}, {{"K1", "1"}, {"K2", "2"}});
        // SQLite does not enforce the declared length, so the two-character keys can be stored
        // even in a varchar(1) field. The existing records are then matched without trouble; only
        // a new key is checked against the length.
        QvTest::writeOutsideTable(file, QStringLiteral("Space"), {QStringLiteral("Sqm varchar(3)")},
                                  {{"K", "1"}, {"K1", "1"}, {"K2", "1"}, {"K3", "1"}, {"K4", "1"}, {"K5", "1"}}, keyType);
        if (answer) {
            QSqlDatabase dbx = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("trim"));
            dbx.setDatabaseName(file);
            dbx.open();
            QSqlQuery(dbx).exec(QStringLiteral("DELETE FROM Space WHERE MapKey = 'K2'"));
            dbx.close();
        }
        // Also runs when no connection of this name was made; Qt ignores an unknown name.
        QSqlDatabase::removeDatabase(QStringLiteral("trim"));
        for (int k = 1; k <= 5; ++k) w.m.store().mcAltsData.Item(QStringLiteral("A%1N7").arg(k)).Data = QStringLiteral("12");
        w.m.store().mcAltsData.Item(QStringLiteral("A3N7")).Data = QStringLiteral("1600");
        w.refill();
        w.map(QStringLiteral("N5"), file, QStringLiteral("Commute"), QStringLiteral("Minutes"));
        w.map(QStringLiteral("N7"), file, QStringLiteral("Space"), QStringLiteral("Sqm"));
        w.current(QStringLiteral("N7"));
        // Both tables are read before the export, so the comparison covers every record and not
        // just those with a matching key.
        const QStringList commute = tableRows(file, QStringLiteral("Commute"), QStringLiteral("Minutes"));
        const QStringList space = tableRows(file, QStringLiteral("Space"), QStringLiteral("Sqm"));
        QvTest::Prompts p;
        choose(*p, 1);
        // The questions come in the order of the columns. The commute table has just K1 and K2, so
        // K3 to K5 are asked for first; the question about K2 belongs to the space table.
        p->expectMessage(Prompt::vbNo, QStringLiteral("'K3' found"));
        p->expectMessage(Prompt::vbNo, QStringLiteral("'K4' found"));
        p->expectMessage(Prompt::vbNo, QStringLiteral("'K5' found"));
        if (answer) p->expectMessage(answer, QStringLiteral("'K2' found"));
        p->expectMessage(Prompt::vbOK, message);
        p->expectMessage(Prompt::vbOK, QStringLiteral("No data exported"));
        Mapping::mnuDataImportExportData_Click(w.window, 2);
        QV_VERIFY_PROMPTS(p);
        // The commutes of K1 and K2 were fit to be written. They must still be unchanged, which
        // shows that the later column was checked before anything was written.
        QCOMPARE(tableRows(file, QStringLiteral("Commute"), QStringLiteral("Minutes")), commute);
        QCOMPARE(tableRows(file, QStringLiteral("Space"), QStringLiteral("Sqm")), space);
    }

    // A column the source refuses to take is rolled back whole, and the
    // message names the column already written.
    void exportRefusedBySource() {
        Window w(QStringLiteral("refused"));
        const QString first = w.source("first.db"), second = w.source("second.db");
        QvTest::writeOutsideTable(first, QStringLiteral("Commute"), {QStringLiteral("Minutes")}, {{"K1", "1"}, {"K2", "2"}});
        QvTest::writeOutsideTable(second, QStringLiteral("Space"), {QStringLiteral("Sqm")}, {{"K1", "1"}, {"K2", "2"}});
        {
            QSqlDatabase dbx = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("trigger"));
            dbx.setDatabaseName(second);
            dbx.open();
            // The trigger refuses K2 alone. K1 is written before it, so K1 keeps its old 1 only if
            // the whole column is rolled back.
            QVERIFY(QSqlQuery(dbx).exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Space WHEN NEW.MapKey = 'K2' "
                                                       "BEGIN SELECT RAISE(ABORT, 'refused by the source'); END")));
            dbx.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("trigger"));
        // Without keys for A3 to A5 no new record is needed, so the questions about adding do not
        // come up. Instead one message says that these rows are ignored.
        w.m.store().mcAltsGlobal.Item(3).MID.clear();
        w.m.store().mcAltsGlobal.Item(4).MID.clear();
        w.m.store().mcAltsGlobal.Item(5).MID.clear();
        w.refill();
        w.map(QStringLiteral("N5"), first, QStringLiteral("Commute"), QStringLiteral("Minutes"));
        w.map(QStringLiteral("N7"), second, QStringLiteral("Space"), QStringLiteral("Sqm"));
        w.current(QStringLiteral("N7"));
        const QString heading = w.m.mcGridColsDefs.Item(QStringLiteral("N5")).ColumnName;
        QvTest::Prompts p;
        choose(*p, 1);
        p->expectMessage(Prompt::vbOK, QStringLiteral("They will be ignored."));
        p->expectMessage(Prompt::vbOK, QStringLiteral("refused by the source"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("No data exported"));
        Mapping::mnuDataImportExportData_Click(w.window, 2);
        QV_VERIFY_PROMPTS(p);
        // The third prompt is the refusal, after the choice dialog and the message about ignored
        // rows. It has to name the commute column, which was already written.
        QVERIFY2(p->asked().at(2).text.contains(QStringLiteral("stay written: ") + heading), qPrintable(p->asked().at(2).text));
        // The two columns go to separate files. The first one is complete and stays written when
        // the second is refused.
        QCOMPARE(tableRows(first, QStringLiteral("Commute"), QStringLiteral("Minutes")), (QStringList{"K1=35", "K2=28"}));
        QCOMPARE(tableRows(second, QStringLiteral("Space"), QStringLiteral("Sqm")), (QStringList{"K1=1", "K2=2"}));
    }

    // The choice dialog: its first preselection, the remembered choice (kept
    // while disabled), Cancel, Enter and Escape; the caption's participant.
    void choiceDialog() {
        Window w(QStringLiteral("dialog"));
        const QString file = w.source("dialog.db");
        QvTest::writeOutsideTable(file, QStringLiteral("T"), {QStringLiteral("Space")}, {{"K1", "1000"}});
        w.map(QStringLiteral("N7"), file, QStringLiteral("T"), QStringLiteral("Space"));
        w.current(QStringLiteral("N7"));
        MappingState &state = MappingState::of(w.window);
        const QString person = WindowParts::tlbMain(w.window)->Tools(QStringLiteral("ID_cmbPerson")).ComboBox().Text();
        {
            // First use: "Selected Column Only"; a click before Cancel is remembered, nothing imported.
            QvTest::Prompts p;
            // The dialog is cancelled after a click on another option. The state must remember
            // option 1 all the same, and the datum must stay 900.
            p->expectDialog(QStringLiteral("DataImportExport"), false, [&](QDialog &d) {
                auto &f = static_cast<frmDataImportExport &>(d);
                QVERIFY(f.optIE[4]->isChecked());
                QCOMPARE(f.optIE[4]->text(), QStringLiteral("&Selected Column Only"));
                QCOMPARE(f.fraImportExport->title(), QStringLiteral("Import for ") + person);
                QVERIFY(f.chkAddNewAlt->isChecked() && f.chkAddNewAlt->isEnabled());
                QVERIFY(!f.chkPropagate2ActiveParticipants->isVisible());
                f.optIE[1]->click();
            });
            Mapping::mnuDataImportExportData_Click(w.window, 1);
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(state.mImportExportOption, qint16(1));
            QCOMPARE(w.data("A1N7"), QStringLiteral("900"));
        }
        {
            // The remembered choice is preselected, and Escape cancels.
            QvTest::Prompts p;
            // The answer queued here is to accept, but Escape has closed the dialog before that.
            // The unchanged outside table shows that the key decided.
            p->expectDialog(QStringLiteral("DataImportExport"), true, [&](QDialog &d) {
                auto &f = static_cast<frmDataImportExport &>(d);
                d.show();
                QVERIFY(f.optIE[1]->isChecked());
                QCOMPARE(f.fraImportExport->title(), QStringLiteral("Export for ") + person);
                // Making new alternatives has a meaning just for an import, so the box is disabled
                // on an export.
                QVERIFY(!f.chkAddNewAlt->isEnabled());
                QTest::keyClick(&d, Qt::Key_Escape);
            });
            Mapping::mnuDataImportExportData_Click(w.window, 2);
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(tableRows(file, QStringLiteral("T"), QStringLiteral("Space")), QStringList{"K1=1000"});
        }
        {
            // Enter is OK, with the remembered choice.
            QvTest::Prompts p;
            // The other way round: the queued answer would cancel, and Enter accepts first. The
            // import that follows uses the remembered option 1 without a click.
            p->expectDialog(QStringLiteral("DataImportExport"), false, [&](QDialog &d) {
                d.show();
                QTest::keyClick(&d, Qt::Key_Return);
            });
            p->expectMessage(Prompt::vbOK, QStringLiteral("1 records processed."));
            Mapping::mnuDataImportExportData_Click(w.window, 1);
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(w.data("A1N7"), QStringLiteral("1000"));
        }
        // The choices collect what they name.
        QStringList columns;
        // No user-defined column is mapped, so option 3 finds nothing, while option 2 finds the
        // objective N7. A number that stands for no option, such as 9, gives an empty list too.
        Mapping::subCollectMappedColumns(w.window, columns, 3);
        QVERIFY(columns.isEmpty());
        Mapping::subCollectMappedColumns(w.window, columns, 2);
        QCOMPARE(columns, QStringList{"N7"});
        columns.clear();
        Mapping::subCollectMappedColumns(w.window, columns, 9);
        QVERIFY(columns.isEmpty());
    }

    // Both directions through a table on the PostgreSQL test server.
    void throughPostgreSQL() {
        QString why;
        PgServer *pg = PgServer::shared(&why);
        if (!pg) QSKIP(qPrintable(QStringLiteral("No PostgreSQL test server: ") + why));
        const QString name = QStringLiteral("qv_mappedimport");
        // Drops the database that an earlier run may have left, since creating one under an
        // existing name fails.
        SQLServer::fcnDropSQLDatabase(pg->server(), name, false, pg->user(), pg->password());
        QCOMPARE(SQLServer::fcnCreateSQLDatabase(pg->server(), name, QStringLiteral("pg_default"), false, pg->user(), pg->password()),
                 QString());
        const QString connection = ExternalLink::serverConnection(pg->server(), name, false, pg->user());
        {
            ExternalConnection cn;
            cn.open(3, connection, pg->password());
            QSqlQuery q(cn.database());
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE spaces (mapkey varchar(20), sqm varchar(10))")));
            // K2 is there with a Null, which the import skips, so one record counts. The export
            // later finds that record and fills it.
            QVERIFY(q.exec(QStringLiteral("INSERT INTO spaces VALUES ('K1', '1900'), ('K2', NULL)")));
        }
        Window w(QStringLiteral("pg"));
        // The link is filled in field by field, with the connection string and the password apart,
        // the way the dialog stores a server link. The flag for the model has to be set by hand as
        // well.
        clsGridColumn &d = w.m.store().mcGridColsDefs.Item(QStringLiteral("N7"));
        d.ColumnConnection = connection;
        d.ExDatabaseType = 3;
        d.ExServer = pg->server();
        d.ExDatabaseName = name;
        d.ExUserName = pg->user();
        d.ExPassword = pg->password();
        d.ExTableName = QStringLiteral("spaces");
        d.ExFieldName = QStringLiteral("sqm");
        d.ExKeyFieldName = QStringLiteral("mapkey");
        w.m.mMappingExists = true;
        w.current(QStringLiteral("N7"));
        {
            QvTest::Prompts p;
            choose(*p, 4, false);
            p->expectMessage(Prompt::vbOK, QStringLiteral("1 records processed."));
            Mapping::mnuDataImportExportData_Click(w.window, 1);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(w.data("A1N7"), QStringLiteral("1900"));
        {
            QvTest::Prompts p;
            choose(*p, 4);
            // The server table has no K3 to K5, so each of them is asked for, and No leaves them
            // out. K1 and K2 are written, two records.
            for (const char *k : {"K3", "K4", "K5"}) p->expectMessage(Prompt::vbNo, QString::fromLatin1(k));
            p->expectMessage(Prompt::vbOK, QStringLiteral("2 records processed."));
            Mapping::mnuDataImportExportData_Click(w.window, 2);
            QV_VERIFY_PROMPTS(p);
        }
        ExternalConnection cn;
        cn.open(3, connection, pg->password());
        QSqlQuery q(cn.database());
        // PostgreSQL promises no order without ORDER BY, least of all after updates.
        QVERIFY(q.exec(QStringLiteral("SELECT mapkey, sqm FROM spaces ORDER BY mapkey")));
        QStringList rows;
        while (q.next()) rows << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        QCOMPARE(rows, (QStringList{"K1=1900", "K2=1400"}));
    }

    // The model file made read-only with changes open: the save before the
    // import fails, and the import stops with the model, its open changes and
    // the file as they were. Last, since from here on file permissions hold
    // for this process too.
    void importStopsWhenItsSaveFails() {
        Window w(QStringLiteral("readonly"));
        const QString file = w.source("names.db");
        QvTest::writeOutsideTable(file, QStringLiteral("Names"), {QStringLiteral("Name")}, {{"K1", "Tower"}, {"K2", "Annex"}});
        w.map(QStringLiteral("Alternat"), file, QStringLiteral("Names"), QStringLiteral("Name"));
        w.current(QStringLiteral("Alternat"));
        // Gives the model an open change, so that the import has something to save first. The note
        // must still be there after the save has failed.
        w.m.store().mcNodeinfo.Find(QStringLiteral("N8"))->Note = QStringLiteral("kept note");
        w.m.store().mcNodeinfo.Find(QStringLiteral("N8"))->Changed = true;
        w.m.changes().setUnsavedByHand(true);
        const QFileDevice::Permissions was = QFile::permissions(w.path);
        QFile::setPermissions(w.path, QFileDevice::ReadOwner);
        // Puts the permissions back on every way out of the test, also when a check fails and
        // returns early, so the file can be cleaned up.
        const auto restore = qScopeGuard([&] { QFile::setPermissions(w.path, was); });
        QvTest::applyPermissionsFromNowOn();
        const QString before = w.snapshot();
        // The hash is taken after the file was made read-only and covers its bytes, while rows()
        // below compares what the tables hold.
        const QByteArray hash = QvTest::fileHash(w.path);
        const auto rows = [&] {
            db::Connection cn(db::Connection::fileConnectionString(w.path));
            // This extra connection reads the file while the window has it open. It is told before
            // Open not to hold a lock, so it does not get in the way of the window's own
            // connection.
            cn.setHoldsLock(false);
            cn.Open();
            return QvTest::rowsWithIds(cn);
        };
        const QMap<QString, QStringList> stored = rows();
        {
            QvTest::Prompts p;
            choose(*p, 5, false);
            // The messages come in a fixed order: the save reports the read-only file, the import
            // says why it stops, and the closing message says that nothing was imported.
            p->expectMessage(Prompt::vbOK, QStringLiteral("Can't save -- file is read only"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("The import was not done: the open changes could not be saved first"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("No data imported"));
            Mapping::mnuDataImportExportData_Click(w.window, 1);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(w.snapshot(), before);
        // The open changes still count as unsaved, so the user can save them once the file can be
        // written again.
        QVERIFY(w.m.mEditsNotInWorkingCopy);
        QCOMPARE(w.m.mcNodeinfo.Find(QStringLiteral("N8"))->Note, QStringLiteral("kept note"));
        QCOMPARE(QvTest::fileHash(w.path), hash);
        QCOMPARE(rows(), stored);
    }
};

QV_TEST_MAIN(tst_externalwindow)
} // namespace tests_externalwindow

#include "tst_externalwindow.moc"
