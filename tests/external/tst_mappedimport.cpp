// Import and export of mapped data-grid columns on real main windows: the
// sample model for the facilitator with map identifiers, its outside tables
// in database files the tests build (and one on the PostgreSQL test server);
// the choice dialog; what each column kind stores; new alternatives and the
// one question of a run; failures that leave the model as it was; exports
// that check everything before their first write.
#include "DiskLimits.h"
#include "ModelFixture.h"
#include "PgServer.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"

#include "common/ProcessState.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridView.h"
#include "external/ExternalConnection.h"
#include "external/MappedData.h"
#include "external/MappingState.h"
#include "model/SQLServer.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/toolbars/ToolbarControl.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace tests_mappedimport {

namespace {

// The helper data() returns the same text when the model holds no record, so a missing record
// stays apart from one whose data is empty.
const QString kNull = QStringLiteral("<null>");   // an outside field that is Null


// The records of a table by key: the field's texts, in the table's order.
QStringList tableRows(const QString &path, const QString &table, const QString &field) {
    ExternalConnection cn;
    cn.open(1, path);
    QSqlQuery q(cn.database());
    // SQLite's rowid gives the order of insertion here, so a record added by an export comes after
    // the ones the test wrote. In exportUpdatesAndAdds that puts K3 fourth, behind K1, O'Hara and
    // K9.
    q.exec(QStringLiteral("SELECT MapKey, %1 FROM %2 ORDER BY rowid").arg(field, table));
    QStringList out;
    while (q.next()) out << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
    return out;
}

// The sample model for the facilitator on its data grid, the alternatives
// A1..A5 with the map identifiers K1..K5.
struct Window {
    // The order of these members matters: they are initialised as declared, window refers into
    // owner, and m is looked up from window. They are destroyed in reverse, after the destructor
    // body has closed the connection.
    QvTest::WindowPtr owner = QvTest::newWindow();
    frmMain &window = *owner;
    ModelContext &m = *modelOf(&window);
    QString folder, path;
    explicit Window(const QString &name) {
        // Counted over the whole process, so each Window gets a folder of its own, even when a
        // data-driven test builds one with the same name for each of its rows.
        static int made = 0;
        folder = QvTest::tempPath(name + QString::number(++made));
        QvTest::Prompts p;
        path = QvTest::buildSampleModel(folder + QStringLiteral("/Sample.ahp"));
        QvTest::loadWithoutName(window, path, *p);
        QvTest::showMappedDataGrid(window);
        refill();
    }
    ~Window() {
        // Runs while the window and its model still exist, since the members go only after this
        // body. A model without a connection is left alone.
        if (m.mAdoCn) m.mAdoCn->Close();
    }
    // Tests that write to the store directly, for instance a new MID, call this afterwards.
    // Clearing the flag first marks the grid's contents as outdated, so that showing the data grid
    // again fills it from the changed records.
    void refill() {
        m.mFlxDataUpToDate = false;
        WindowParts::subSwitchInAltDataGrid(window);
    }
    FlexGrid &g() { return *WindowParts::flxData(window); }
    // Only joins a path within this window's folder. The file need not exist, which the "missing
    // file" case relies on with gone.db.
    QString source(const char *file) const { return folder + QLatin1Char('/') + QString::fromLatin1(file); }
    void map(const QString &column, const QString &file, const QString &table, const QString &field) {
        QvTest::mapColumn(window, column, file, table, field);
    }
    // The key is the alternative's id followed directly by the column's key: "A1N7" is the datum
    // of A1 under N7, "A1N0" its cost.
    QString data(const char *aidWrt) {
        const AltData *d = m.mcAltsData.Find(QString::fromLatin1(aidWrt));
        return d ? d->Data : kNull;
    }
    // Uses the same joined key as data(), but looks up the value computed from the datum. -1
    // stands for no value record.
    double value(const char *aidWrt) {
        const AltValue *v = m.mcAltsValues.Find(QString::fromLatin1(aidWrt));
        return v ? v->Value : -1;
    }
    // Finds the row by the id in column 0 instead of by position. The search starts at row 2,
    // below the first two rows of the grid, and gives -1 when the id isn't there.
    int row(const char *aid) {
        for (int r = 2; r < g().Rows(); ++r)
            if (g().TextMatrix(r, 0) == QLatin1String(aid)) return r;
        return -1;
    }
    // Sets the column the grid's cursor stands in, which decides what the choice "Selected Column
    // Only" takes.
    void current(const QString &column) { g().setCol(g().ColIndex(column)); }
    // Everything the import may change, as text.
    QString snapshot() {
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
    // The handler runs later, when the dialog opens, and choose() has returned by then. That is
    // why option and addNew are captured by value.
    p.expectDialog(QStringLiteral("DataImportExport"), accept, [option, addNew](QDialog &d) {
        auto &f = static_cast<frmDataImportExport &>(d);
        // A click and not setChecked(), so that the dialog reacts as it does to a user, which
        // includes remembering the choice.
        if (option) f.optIE[option]->click();
        // Works on a disabled box too, so the export tests can use the default although the dialog
        // disables this box for an export.
        f.chkAddNewAlt->setChecked(addNew);
    });
}

} // namespace

// The tests share one pattern: build a Window, write an outside table, map columns to it, queue
// the expected dialog and messages in their order, then call the menu handler, with 1 for import
// and 2 for export. The prompts have to be queued before the call because the handler asks them
// while it runs. QV_VERIFY_PROMPTS then checks what was asked. The moc file is included at the end
// because this Q_OBJECT class is defined in a source file.
class tst_mappedimport : public QObject {
    Q_OBJECT
private slots:
    // One run over five columns of one table: names, costs, a decreasing, a
    // ratings and an increasing objective; what each stores and skips.
    void importPerColumnKind() {
        Window w(QStringLiteral("kinds"));
        const QString file = w.source("kinds.db");
        // Two alternatives share K2: only the upper row takes its data.
        w.m.store().mcAltsGlobal.Item(4).MID = QStringLiteral("K2");
        w.refill();
        // Each row starts with the key, followed by the fields in the order of the headings. Each
        // data column holds one entry that its kind can't take: "abc" as a cost, "x" as a commute,
        // "2" as an access rating and "abc" as a space.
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
        w.current(QStringLiteral("N7"));
        // Taken before the run, so the later comparison shows that the import recomputed the
        // values and didn't just store the data.
        const double spaceBefore = w.value("A1N7");
        {
            QvTest::Prompts p;
            choose(*p, 5, false);
            // Null and blank keys: one warning for the whole run.
            p->expectMessage(Prompt::vbOK, QStringLiteral("have a Null key field"));
            // 4 names + 3 costs + 3 commutes + 3 ratings + 3 spaces.
            p->expectMessage(Prompt::vbOK, QStringLiteral("16 records processed."));
            // The 16 in detail: names from K1, K2, K3 and K5, the Null one included; costs from
            // K1, K3 and K5, the blank one included; commutes from K1, K3 and K5; ratings from K1,
            // K2 and K5; spaces from K1, K2 and K3. Entries that are skipped don't count.
            Mapping::mnuDataImportExportData_Click(w.window, 1);
            QV_VERIFY_PROMPTS(p);
        }
        // Looked up by id, while the setup reached the same kind of record by its position.
        QCOMPARE(w.m.mcAltsGlobal.Item(QStringLiteral("A1")).AltName, QStringLiteral("Tower"));
        QCOMPARE(w.m.mcAltsGlobal.Item(QStringLiteral("A3")).AltName, QString());   // a Null name
        QCOMPARE(w.m.mcAltsGlobal.Item(QStringLiteral("A4")).AltName, QStringLiteral("Old town loft"));
        QCOMPARE(w.data("A1N0"), QString());          // blank cost accepted
        // Compares against the rejected text instead of a fixed amount: what matters is that "abc"
        // didn't get in as a cost.
        QVERIFY(w.data("A2N0") != QLatin1String("abc"));
        QCOMPARE(w.data("A3N0"), QStringLiteral("12.5"));
        QCOMPARE(w.data("A2N5"), QStringLiteral("28"));   // "x" skipped
        // A rating is stored as the key of its intensity, not as the outside text. Surrounding
        // blanks don't prevent the match with the name.
        QCOMPARE(w.data("A1N6"), QStringLiteral("I2"));   // " good " by its name
        // A number can also be taken directly as a rating and is then stored as it was read.
        QCOMPARE(w.data("A2N6"), QStringLiteral("0.5"));
        QCOMPARE(w.data("A3N6"), QStringLiteral("I1"));   // "2" names no intensity
        QCOMPARE(w.data("A5N6"), QStringLiteral("I3"));   // by its key, any case
        // A4 carries K2 as well, but the record with 1100 went to A2, the upper of the two rows.
        QCOMPARE(w.data("A4N7"), QStringLiteral("850"));  // the lower K2 row keeps its own
        QCOMPARE(w.data("A2N7"), QStringLiteral("1100"));
        QCOMPARE(w.data("A5N7"), QStringLiteral("2000"));   // "abc" skipped
        QCOMPARE(w.m.mcAltsGlobal.Count(), 5);
        // The values follow the data, and the grid shows them.
        QVERIFY(w.value("A1N7") > spaceBefore);
        QCOMPARE(w.value("A1N7"), 1.0);
        QCOMPARE(w.g().TextMatrix(w.row("A1"), w.m.mposAlts), QStringLiteral("Tower"));
        // The import leaves its changes as unsaved edits, and the flag that marks a running import
        // is down again once the run has ended.
        QVERIFY(w.m.mEditsNotInWorkingCopy);
        QVERIFY(!modelOf(&w.window)->mImportingExternalData);
    }

    // Keys: 255 characters are taken, 256 refused with their message; a
    // numeric key matches its text; keys are matched as read.
    void importKeys() {
        // A1 gets a key exactly at the limit and A2 a key made of a digit, while A3 keeps K3 and
        // stands for the near miss.
        Window w(QStringLiteral("keys"));
        const QString k255(255, QLatin1Char('k')), k256(256, QLatin1Char('k'));
        w.m.store().mcAltsGlobal.Item(1).MID = k255;
        w.m.store().mcAltsGlobal.Item(2).MID = QStringLiteral("7");
        w.refill();
        const QString file = w.source("keys.db");
        // With the key column declared numeric, SQLite turns the key "7" into a number and leaves
        // the other keys as text. The import must therefore compare a number it reads with the
        // text "7" in the model.
        QvTest::writeOutsideTable(file, QStringLiteral("T"), {QStringLiteral("Space")},
                                  {{k255, "1000"}, {k256, "1200"}, {" K3", "1300"}, {"7", "1500"}}, QStringLiteral("numeric"));
        w.map(QStringLiteral("N7"), file, QStringLiteral("T"), QStringLiteral("Space"));
        w.current(QStringLiteral("N7"));
        QvTest::Prompts p;
        choose(*p, 4, false);
        p->expectMessage(Prompt::vbOK, QStringLiteral("is too long - it contains 256 characters.  Please trancate it to 255"));
        // Counted are the 255-character key and 7. The 256-character key is refused, and " K3"
        // matches no alternative; with the box for new alternatives off it is passed over without
        // a question.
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
            // Answers the request for a heading, which comes up while the column is being added.
            p->expectInput(QStringLiteral("Landlord"), QStringLiteral("Enter Column Heading"));
            w.current(QStringLiteral("Costs"));
            WindowCalls::subAddUDColumn(w.window);
        }
        QString uid;
        // The key of a user-defined column is given when the column is made, so it has to be read
        // back from the definitions before the column can be mapped.
        for (const clsGridColumn &d : w.m.mcGridColsDefs)
            if (d.UserDefined) uid = d.ColumnKey;
        QVERIFY(!uid.isEmpty());
        const QString file = w.source("ud.db");
        // K4 gets 256 characters, one more than a user-defined cell may hold, so one of the two
        // records is stored.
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
        // A user-defined cell is keyed by participant id, alternative id and column key, joined
        // without separators. The same alternative can so hold a different text for each
        // participant.
        const clsUDColData *d = w.m.mcUDColsData.Find(QString::number(pid) + QStringLiteral("A2") + uid);
        QVERIFY(d);
        QCOMPARE(d->Data, QStringLiteral("Harbour Estates Ltd."));
        // The refused text leaves no record behind, not even an empty or shortened one.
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
        // Three names and seven spaces find their alternative, which makes 10. Records for K7, K8
        // and K9 are passed over without a question.
        QTest::newRow("not asked for") << true << false << 0 << QString() << "10 records processed." << QStringList();
        // All five names and all ten spaces are taken, which makes 15. One Yes covers both K8,
        // which has a blank name, and K9, which appears only in the data column.
        QTest::newRow("yes") << true << true << int(Prompt::vbYes) << unnamed << "15 records processed."
                             << QStringList{"Annex", "New Alternative K8", "New Alternative K9"};
        // K7 brings its own name and is added without a question, so four names count. Of the
        // spaces, seven match known keys and K7 matches the new Annex, which makes 12. The No
        // given for K8 holds for the later column, so K9 and K8 are skipped there without asking
        // again.
        QTest::newRow("no also in the data column") << true << true << int(Prompt::vbNo) << unnamed
                                                    << "12 records processed." << QStringList{"Annex"};
        // Without the names column the question first comes up at K9, the eighth record. The seven
        // records before it stay imported and counted; K8 and K7 after it are not reached.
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
        // The names column runs before the data column, which is why the spaces can find
        // alternatives that the names have just made.
        if (names) w.map(QStringLiteral("Alternat"), file, QStringLiteral("Names"), QStringLiteral("Name"));
        w.map(QStringLiteral("N7"), file, QStringLiteral("Spaces"), QStringLiteral("Space"));
        w.current(QStringLiteral("N7"));
        const double before = w.value("A1N7");
        QvTest::Prompts p;
        choose(*p, 5, addNew);
        // An answer of 0 queues no question, so a question that came up anyway would not be among
        // the expected prompts.
        if (answer) p->expectMessage(answer, question);
        p->expectMessage(Prompt::vbOK, done);
        Mapping::mnuDataImportExportData_Click(w.window, 1);
        QV_VERIFY_PROMPTS(p);
        // New alternatives are appended, so the ones from position 6 on are those of this run, in
        // the order in which they were made.
        QStringList after;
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
        QvTest::writeOutsideTable(file, QStringLiteral("T"), {QStringLiteral("Space")}, {{"K9", "1400"}, {"K9", "1450"}, {"K10", "1500"}});
        w.map(QStringLiteral("N7"), file, QStringLiteral("T"), QStringLiteral("Space"));
        w.current(QStringLiteral("N7"));
        QvTest::Prompts p;
        choose(*p, 4, true);
        // Queued once although the table holds two unknown keys: the Yes given for K9 also covers
        // K10.
        p->expectMessage(Prompt::vbYes, QStringLiteral("with map ID's that don't yet exist in Quorvane"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("3 records processed."));
        Mapping::mnuDataImportExportData_Click(w.window, 1);
        QV_VERIFY_PROMPTS(p);
        // Five plus one each for K9 and K10. The second K9 record goes to the alternative the
        // first one made, so A6 ends with 1450 and no third alternative appears.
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
        QvTest::writeOutsideTable(file, QStringLiteral("Names"), {QStringLiteral("Name")}, {{"K1", "Tower"}, {"K9", "Annex"}});
        QvTest::writeOutsideTable(file, QStringLiteral("Empty"), {QStringLiteral("Space")}, {});
        QvTest::writeOutsideTable(file, QStringLiteral("NoField"), {QStringLiteral("Other")}, {{"K1", "1"}});
        w.map(QStringLiteral("Alternat"), file, QStringLiteral("Names"), QStringLiteral("Name"));
        // For the missing file the marker text also serves as the table name. The message expected
        // there is about the file, so the table name plays no part.
        w.map(QStringLiteral("N7"), second == QLatin1String("<missing>") ? w.source("gone.db") : file, second,
              QStringLiteral("Space"));
        w.current(QStringLiteral("N7"));
        // Lowered here so that, if the flag is up at the end, the failed import must have raised
        // it.
        w.m.changes().setUnsavedByHand(false);
        const QString before = w.snapshot();
        // The file's bytes are read inside a lambda, so the file object is closed again before the
        // import starts.
        const QByteArray stored = [&] {
            QFile f(w.path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        QvTest::Prompts p;
        choose(*p, 5, true);
        // The reason comes first, followed by the closing message of the run. No question about
        // new alternatives is expected, although the box is ticked.
        p->expectMessage(Prompt::vbOK, message);
        p->expectMessage(Prompt::vbOK, QStringLiteral("No data imported"));
        Mapping::mnuDataImportExportData_Click(w.window, 1);
        QV_VERIFY_PROMPTS(p);
        // Three separate things have to hold: the model and grid read the same, no edit is
        // pending, and the file is the same byte for byte.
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
        // The limit is counted in characters, decimal point included: K2 has 10 digits, a point
        // and 4 digits, which makes exactly 15 and fits. K1 and K3 have 16 characters each and are
        // reported together in one message.
        QvTest::writeOutsideTable(file, QStringLiteral("T"), {QStringLiteral("Space")},
                                  {{"K1", "1234567890123456"}, {"K2", "1234567890.1234"}, {"K3", "9999999999999999"}});
        w.map(QStringLiteral("N7"), file, QStringLiteral("T"), QStringLiteral("Space"));
        w.current(QStringLiteral("N7"));
        {
            QvTest::Prompts p;
            choose(*p, 4, false);
            p->expectMessage(Prompt::vbOK, QStringLiteral("hold more than the 15 characters"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("1 records processed."));
            Mapping::mnuDataImportExportData_Click(w.window, 1);
            QV_VERIFY_PROMPTS(p);
        }
        // The refused datum isn't cut to fit; A1 keeps the space it had before the run.
        QCOMPARE(w.data("A1N7"), QStringLiteral("900"));
        QCOMPARE(w.data("A2N7"), QStringLiteral("1234567890.1234"));
        QvTest::Prompts p;
        // Saves what the import stored. No prompt is queued, so the save has to pass without a
        // message, and the flag for open edits must be down afterwards.
        w.m.subFileSave();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!w.m.mEditsNotInWorkingCopy);
    }

    // Export: updates and new records, an apostrophe in a key, two columns
    // of one table counted once, and rows without key or datum told once.
    void exportUpdatesAndAdds() {
        Window w(QStringLiteral("export"));
        // The apostrophe would end a text literal if the key were pasted into SQL unescaped. The
        // trailing blank must survive as well, since keys are matched exactly as they stand.
        w.m.store().mcAltsGlobal.Item(2).MID = QStringLiteral("O'Hara ");
        w.m.store().mcAltsGlobal.Item(5).MID.clear();
        w.refill();
        const QString file = w.source("out.db");
        // A heading may carry a type, which gives the field its declared length. K9 belongs to no
        // alternative, and its record must come through the export untouched.
        QvTest::writeOutsideTable(file, QStringLiteral("Out"), {QStringLiteral("Space varchar(10)"), QStringLiteral("Commute text")},
                                  {{"K1", "1", "1"}, {"O'Hara ", "2", "2"}, {"K9", "9", "9"}});
        // N7 is mapped first and is the current column, yet N5 is exported first; the order of the
        // questions below depends on that.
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
        // K1, O'Hara and K3 are the records written. Each is touched by two columns but counted
        // once, so the total is 3 and not 6.
        p->expectMessage(Prompt::vbOK, QStringLiteral("3 records processed."));
        Mapping::mnuDataImportExportData_Click(w.window, 2);
        QV_VERIFY_PROMPTS(p);
        // The expected commute is taken from the grid. The check that it isn't empty matters,
        // because otherwise a bare "K3=" would pass for an exported datum.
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
        QTest::newRow("datum") << "text" << 0 << "' column is less then 3 characters.";
        QTest::newRow("new key") << "varchar(1)" << int(Prompt::vbYes) << "Please trancate it to 1 characters.";
    }
    void exportChecksBeforeWriting() {
        QFETCH(QString, keyType);
        QFETCH(int, answer);
        QFETCH(QString, message);
        Window w(QStringLiteral("exportlong"));
        const QString file = w.source("long.db");
        QvTest::writeOutsideTable(file, QStringLiteral("Commute"), {QStringLiteral("Minutes")}, {{"K1", "1"}, {"K2", "2"}});
        // SQLite doesn't enforce a declared varchar length, so the table accepts two-character
        // keys in a varchar(1) field. The refusal therefore has to come from the export's own
        // check, not from the database.
        QvTest::writeOutsideTable(file, QStringLiteral("Space"), {QStringLiteral("Sqm varchar(3)")},
                                  {{"K", "1"}, {"K1", "1"}, {"K2", "1"}, {"K3", "1"}, {"K4", "1"}, {"K5", "1"}}, keyType);
        // Only the row about the key needs K2 to be missing, so that the export has to add it. It
        // is removed from Space alone; Commute keeps it and asks nothing about it.
        if (answer) {
            QSqlDatabase dbx = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("trim"));
            dbx.setDatabaseName(file);
            dbx.open();
            QSqlQuery(dbx).exec(QStringLiteral("DELETE FROM Space WHERE MapKey = 'K2'"));
            dbx.close();
        }
        // Placed after the block so that the local QSqlDatabase is gone: Qt wants no copy of a
        // connection left when it is removed. In the row that opened no such connection the call
        // does nothing.
        QSqlDatabase::removeDatabase(QStringLiteral("trim"));
        // With 12 everywhere each datum fits the three characters; 1600 for A3 is then the one
        // that doesn't. In the key row K2 comes before K3, so the run stops at the key and doesn't
        // reach that datum.
        for (int k = 1; k <= 5; ++k) w.m.store().mcAltsData.Item(QStringLiteral("A%1N7").arg(k)).Data = QStringLiteral("12");
        w.m.store().mcAltsData.Item(QStringLiteral("A3N7")).Data = QStringLiteral("1600");
        w.refill();
        w.map(QStringLiteral("N5"), file, QStringLiteral("Commute"), QStringLiteral("Minutes"));
        w.map(QStringLiteral("N7"), file, QStringLiteral("Space"), QStringLiteral("Sqm"));
        w.current(QStringLiteral("N7"));
        const QStringList commute = tableRows(file, QStringLiteral("Commute"), QStringLiteral("Minutes"));
        const QStringList space = tableRows(file, QStringLiteral("Space"), QStringLiteral("Sqm"));
        QvTest::Prompts p;
        choose(*p, 1);
        // These three come from Commute, which has records for K1 and K2 only. It passes its
        // checks completely and still must not be written, because the failure in Space comes
        // later.
        p->expectMessage(Prompt::vbNo, QStringLiteral("'K3' found"));
        p->expectMessage(Prompt::vbNo, QStringLiteral("'K4' found"));
        p->expectMessage(Prompt::vbNo, QStringLiteral("'K5' found"));
        if (answer) p->expectMessage(answer, QStringLiteral("'K2' found"));
        p->expectMessage(Prompt::vbOK, message);
        p->expectMessage(Prompt::vbOK, QStringLiteral("No data exported"));
        Mapping::mnuDataImportExportData_Click(w.window, 2);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(tableRows(file, QStringLiteral("Commute"), QStringLiteral("Minutes")), commute);
        QCOMPARE(tableRows(file, QStringLiteral("Space"), QStringLiteral("Sqm")), space);
    }

    // A column the source refuses to take is rolled back whole, and the
    // message names the column already written.
    void exportRefusedBySource() {
        // Two files, hence two databases: the commute is complete in the first one before the
        // second refuses, and rolling back the second can't take it back.
        Window w(QStringLiteral("refused"));
        const QString first = w.source("first.db"), second = w.source("second.db");
        QvTest::writeOutsideTable(first, QStringLiteral("Commute"), {QStringLiteral("Minutes")}, {{"K1", "1"}, {"K2", "2"}});
        QvTest::writeOutsideTable(second, QStringLiteral("Space"), {QStringLiteral("Sqm")}, {{"K1", "1"}, {"K2", "2"}});
        {
            QSqlDatabase dbx = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("trigger"));
            dbx.setDatabaseName(second);
            dbx.open();
            // The trigger fires at the update itself, so no check before the writing can foresee
            // it. It spares K1, which means that one update has already gone through when K2 is
            // refused.
            QVERIFY(QSqlQuery(dbx).exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Space WHEN NEW.MapKey = 'K2' "
                                                       "BEGIN SELECT RAISE(ABORT, 'refused by the source'); END")));
            dbx.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("trigger"));
        // Without their keys A3 to A5 are ignored, so no question about new records gets in the
        // way; instead the message about ignored rows appears once.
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
        // The prompts are numbered from 0: the choice dialog, the message about ignored rows, then
        // the refusal. The text must name the heading of the commute as the column that stays
        // written.
        QVERIFY2(p->asked().at(2).text.contains(QStringLiteral("stay written: ") + heading), qPrintable(p->asked().at(2).text));
        // The commute keeps its new data although the run closes with "No data exported".
        QCOMPARE(tableRows(first, QStringLiteral("Commute"), QStringLiteral("Minutes")), (QStringList{"K1=35", "K2=28"}));
        // K1 shows its old 1 again even though its update had succeeded: the refusal of K2 undoes
        // the whole column.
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
        // A reference to this window's state, so the check after the first dialog sees what that
        // dialog stored.
        MappingState &state = MappingState::of(w.window);
        // The caption of the choices ends with the participant selected in the toolbar, so the
        // expected text is read from there.
        const QString person = WindowParts::tlbMain(w.window)->Tools(QStringLiteral("ID_cmbPerson")).ComboBox().Text();
        {
            // First use: "Selected Column Only"; a click before Cancel is remembered, nothing imported.
            QvTest::Prompts p;
            // The handler clicks another option, then the dialog is cancelled because accept is
            // false. The choice is still stored as 1 while the datum stays at 900.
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
            // Accept is true here on purpose: Escape closes the dialog first, and the outside
            // table must stay unchanged all the same.
            p->expectDialog(QStringLiteral("DataImportExport"), true, [&](QDialog &d) {
                auto &f = static_cast<frmDataImportExport &>(d);
                // The dialog is shown before the key is sent, so that it can handle the key as it
                // would for a user.
                d.show();
                QVERIFY(f.optIE[1]->isChecked());
                QCOMPARE(f.fraImportExport->title(), QStringLiteral("Export for ") + person);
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
            // The reverse of the Escape case: accept is false, but Return has already confirmed
            // the dialog, so the import runs.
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
        // With N7 as the one mapped column, choice 2 collects it and choice 3 finds nothing. 9
        // isn't one of the choices and also yields an empty list.
        Mapping::subCollectMappedColumns(w.window, columns, 3);
        QVERIFY(columns.isEmpty());
        Mapping::subCollectMappedColumns(w.window, columns, 2);
        QCOMPARE(columns, QStringList{"N7"});
        // Emptied first, so that the last check speaks about the call with 9 and not about N7 left
        // over from before.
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
        // Clears away a database that an earlier run may have left, since creating it again under
        // the same name would fail.
        SQLServer::fcnDropSQLDatabase(pg->server(), name, false, pg->user(), pg->password());
        // An empty text means success; a failure shows its message in the test's output.
        QCOMPARE(SQLServer::fcnCreateSQLDatabase(pg->server(), name, QStringLiteral("pg_default"), false, pg->user(), pg->password()),
                 QString());
        const QString connection = ExternalLink::serverConnection(pg->server(), name, false, pg->user());
        {
            ExternalConnection cn;
            cn.open(3, connection, pg->password());
            QSqlQuery q(cn.database());
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE spaces (mapkey varchar(20), sqm varchar(10))")));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO spaces VALUES ('K1', '1900'), ('K2', NULL)")));
        }
        Window w(QStringLiteral("pg"));
        // The definition is filled in field by field instead of through map(), which takes a file.
        // Type 3 goes with the server connection, where the files of the other tests use 1, and
        // the flag that a mapping exists is set by hand as well.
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
            // K1 alone counts: the Null space of K2 isn't taken, so A2 keeps its datum, which the
            // export then writes back as 1400.
            p->expectMessage(Prompt::vbOK, QStringLiteral("1 records processed."));
            Mapping::mnuDataImportExportData_Click(w.window, 1);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(w.data("A1N7"), QStringLiteral("1900"));
        {
            QvTest::Prompts p;
            choose(*p, 4);
            // K3, K4 and K5 have no record on the server and are declined, which leaves the
            // updates of K1 and K2 as the two records processed.
            for (const char *k : {"K3", "K4", "K5"}) p->expectMessage(Prompt::vbNo, QString::fromLatin1(k));
            p->expectMessage(Prompt::vbOK, QStringLiteral("2 records processed."));
            Mapping::mnuDataImportExportData_Click(w.window, 2);
            QV_VERIFY_PROMPTS(p);
        }
        ExternalConnection cn;
        cn.open(3, connection, pg->password());
        QSqlQuery q(cn.database());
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
        // An open change that has nothing to do with the import. It must survive the failed save,
        // and since snapshot() doesn't cover notes, it is checked on its own at the end.
        w.m.store().mcNodeinfo.Find(QStringLiteral("N8"))->Note = QStringLiteral("kept note");
        w.m.store().mcNodeinfo.Find(QStringLiteral("N8"))->Changed = true;
        w.m.changes().setUnsavedByHand(true);
        const QFileDevice::Permissions was = QFile::permissions(w.path);
        QFile::setPermissions(w.path, QFileDevice::ReadOwner);
        // A failing check leaves the test early, so the permissions are given back by a guard. It
        // is declared after w and was, and so runs while both still exist.
        const auto restore = qScopeGuard([&] { QFile::setPermissions(w.path, was); });
        QvTest::applyPermissionsFromNowOn();
        const QString before = w.snapshot();
        const QByteArray hash = QvTest::fileHash(w.path);
        // Opens the file anew on each call, so both readings come from disk. Holding the lock is
        // switched off before opening, so that this reader doesn't claim the file the window is
        // working on.
        const auto rows = [&] {
            db::Connection cn(db::Connection::fileConnectionString(w.path));
            cn.setHoldsLock(false);
            cn.Open();
            return QvTest::rowsWithIds(cn);
        };
        const QMap<QString, QStringList> stored = rows();
        {
            QvTest::Prompts p;
            choose(*p, 5, false);
            // Three messages in this order: the save's own reason, what it means for the import,
            // and the closing line of the run.
            p->expectMessage(Prompt::vbOK, QStringLiteral("Can't save -- file is read only"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("The import was not done: the open changes could not be saved first"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("No data imported"));
            Mapping::mnuDataImportExportData_Click(w.window, 1);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(w.snapshot(), before);
        // The open changes still count as open, so they can be saved later once the file can be
        // written again.
        QVERIFY(w.m.mEditsNotInWorkingCopy);
        QCOMPARE(w.m.mcNodeinfo.Find(QStringLiteral("N8"))->Note, QStringLiteral("kept note"));
        // The hash compares the bytes of the file, the rows its contents by table; both must match
        // what was there before the attempt.
        QCOMPARE(QvTest::fileHash(w.path), hash);
        QCOMPARE(rows(), stored);
    }
};

QV_TEST_MAIN(tst_mappedimport)

} // namespace tests_mappedimport

#include "tst_mappedimport.moc"
