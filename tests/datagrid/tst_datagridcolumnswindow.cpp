// The data grid's own columns through the main window's tools: user-defined
// columns added, renamed, moved, hidden and deleted through a save and a
// reload of the sample model, the data posted, the refused changes, the plain
// user-key column and the levels shown. The rest is on a model, in
// tst_datagridcolumns.cpp.
#include "DataGridWindow.h"
#include "SampleWindow.h"

#include "platform/db/Connection.h"
#include "platform/toolbars/ToolbarControl.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "datagrid/DataGridCommands.h"

#include <QtTest>

namespace tests_datagridcolumnswindow {

namespace {

// The sample model opened for the facilitator, on its data grid.
struct SampleWindow : QvTest::SampleModelWindow {
    void open(const QString &folder) {
        openSample(folder);
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        m.tlbMain_ToolClick(QStringLiteral("ID_Go_DataGrid"));
    }
    FlexGrid &g() { return *m.flxData; }
    // The saved model opened again in another window, this one's file closed.
    void reopenIn(SampleWindow &again, const QString &folder) {
        again.path = path;
        m.model().mAdoCn->Close();
        again.open(folder);
    }
    void add(const QString &heading) {
        QvTest::Prompts p;
        p->expectInput(heading, QStringLiteral("Enter Column Heading"));
        m.tlbMain_ToolClick(QStringLiteral("ID_DataEditAddColumn"));
        QV_VERIFY_PROMPTS(p);
    }
    int scalar(const QString &sql, const QVariantList &values = {}) { return m.model().mAdoCn->Scalar(sql, values).toInt(); }
    QStringList backups() {
        QStringList out;
        for (const auto &b : m.model().mcBackups) out << b.Description;
        return out;
    }
};

// The data grid fixture on a model file, for the plain columns and the levels.
struct Columns : WindowFileGrid {
    Columns() {
        m.model().mFacilitator = true;
        fill();
    }
    // Alternatives A1.. get these user keys (more alternatives are added as needed).
    void keys(const QStringList &keys) {
        for (int i = m.model().mcAltsGlobal.Count() + 1; i <= keys.size(); ++i)
            alt(QStringLiteral("A%1").arg(i), QStringLiteral("Alt %1").arg(i));
        fill();
        m.dataGridCommands().subInsertDataGridColumn(1, 0, QString());
        for (int i = 0; i < keys.size(); ++i) g.setTextMatrix(i + 2, m.model().mposUDAID, keys.at(i));
    }
};

} // namespace

class tst_datagridcolumnswindow : public QObject {
    Q_OBJECT
private slots:
    // Columns named with quotes and SQL-like text are added right of the
    // costs, renamed, moved, hidden and deleted; what is left comes back
    // after a save and a reload, and a deleted column's key is never reused.
    void userDefinedColumnsSavedAndReadBack() {
        SampleWindow w;
        w.open(QStringLiteral("udcols"));
        frmMain &m = w.m;
        FlexGrid &g = w.g();
        QVERIFY(m.model().mFacilitator);
        const int costs = m.model().mposCosts;
        QCOMPARE(m.model().mposUDCol, costs);
        const int firstObjective = g.ColIndex(QStringLiteral("N5"));
        QCOMPARE(firstObjective, costs + 1);

        const QString quoted = QStringLiteral("Owner's \"pick\"");
        const QString sqlish = QStringLiteral("x'); DROP TABLE UDColsData; --");
        w.add(quoted);
        QCOMPARE(m.model().mposUDCol, costs + 1);
        QCOMPARE(g.ColIndex(QStringLiteral("U1")), costs + 1);
        QCOMPARE(g.TextMatrix(1, costs + 1), quoted);
        QCOMPARE(g.ColIndex(QStringLiteral("N5")), costs + 2);
        QCOMPARE(w.backups().last(), QStringLiteral("Before adding column"));
        w.add(sqlish);
        w.add(QStringLiteral("Zeta"));
        QCOMPARE(m.model().mposUDCol, costs + 3);
        QCOMPARE(g.ColIndex(QStringLiteral("U3")), costs + 3);
        QCOMPARE(m.model().mcGridColsDefs.Item(QStringLiteral("N5")).ColumnPos, qint16(costs + 4));
        QCOMPARE(w.m.tlbMain->Tools(QStringLiteral("ID_ViewUDcolumns")).State(), 1);

        // Cells of two participants in the second column, one typed.
        g.Select(2, costs + 2);
        g.setTextMatrix(2, costs + 2, QStringLiteral("typed"));
        m.dataGridCommands().flxData_AfterEdit(2, costs + 2);
        addUDCell(m.model(), QStringLiteral("2"), QStringLiteral("A1"), QStringLiteral("U2"), QStringLiteral("Dana's"));
        g.Select(3, costs + 1);
        g.setTextMatrix(3, costs + 1, QStringLiteral("kept"));
        m.dataGridCommands().flxData_AfterEdit(3, costs + 1);

        // Rename the first column.
        const QString renamed = QStringLiteral("It's \"new\"");
        g.Select(2, costs + 1);
        {
            QvTest::Prompts p;
            p->expectInput(renamed, QStringLiteral("Change name of Column ") + quoted + QStringLiteral(" to: "));
            m.tlbMain_ToolClick(QStringLiteral("ID_DataEditRenameColumn"));
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(g.TextMatrix(1, costs + 1), renamed);
        QCOMPARE(m.model().mcUDColsDefs.Item(QStringLiteral("U1")).UDColName, renamed);
        QCOMPARE(w.backups().last(), QStringLiteral("Before renaming column"));

        // Zeta changes places with the second column.
        g.Select(2, costs + 3);
        m.tlbMain_ToolClick(QStringLiteral("ID_DataEditMoveLeft"));
        QCOMPARE(g.ColIndex(QStringLiteral("U3")), costs + 2);
        QCOMPARE(g.ColIndex(QStringLiteral("U2")), costs + 3);
        QCOMPARE(m.model().mcUDColsDefs.Item(QStringLiteral("U2")).UDColPosition, qint16(costs + 3));
        QCOMPARE(g.TextMatrix(2, costs + 3), QStringLiteral("typed"));
        QCOMPARE(g.Col(), costs + 3);   // the cursor keeps its column

        // Hidden and shown again.
        m.tlbMain->Tools(QStringLiteral("ID_ViewUDcolumns")).setState(0);
        m.tlbMain_ToolClick(QStringLiteral("ID_ViewUDcolumns"));
        for (int c = costs + 1; c <= costs + 3; ++c) QCOMPARE(g.ColWidth(c), 0);
        m.tlbMain->Tools(QStringLiteral("ID_ViewUDcolumns")).setState(1);
        m.tlbMain_ToolClick(QStringLiteral("ID_ViewUDcolumns"));
        for (int c = costs + 1; c <= costs + 3; ++c) QVERIFY(g.ColWidth(c) > 0);

        // One column by the tool of its position (its tag carries the number), then none and all.
        const int one = costs + 2;
        const QString oneKey = QStringLiteral("ID_ViewUDCol_%1").arg(one);
        Tool oneTool = m.tlbMain->AddTool(oneKey, QStringLiteral("Column"), ToolKind::StateButton);
        oneTool.setTag(QStringLiteral("UDC%1").arg(one));
        m.tlbMain->Tools(QStringLiteral("ID_ViewUserDefinedColumns")).Menu().Add(oneKey);
        oneTool.setState(0);
        m.tlbMain_ToolClick(oneKey);
        QCOMPARE(g.ColWidth(one), 0);
        QVERIFY(g.ColWidth(costs + 1) > 0 && g.ColWidth(costs + 3) > 0);
        oneTool.setState(1);
        m.tlbMain_ToolClick(oneKey);
        QVERIFY(g.ColWidth(one) > 0);
        for (int all : {0, 999}) {
            const QString key = QStringLiteral("ID_ViewUDCol_%1").arg(all);
            m.tlbMain->AddTool(key, QString::number(all)).setTag(all);
            m.tlbMain->Tools(QStringLiteral("ID_ViewUserDefinedColumns")).Menu().Add(key);
            m.tlbMain_ToolClick(key);
            for (int c = costs + 1; c <= costs + 3; ++c) QCOMPARE(g.ColWidth(c) > 0, all == 999);
        }

        // Deleting the column with the SQL-like name: its rows go at once, for every participant.
        g.Select(2, costs + 3);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("OK to delete field ") + sqlish);
            m.tlbMain_ToolClick(QStringLiteral("ID_DataEditDeleteColumn"));
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(w.backups().last(), QStringLiteral("Before deleting column"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT count(*) FROM UDColsData WHERE UID = ?"), {"U2"}), 0);
        QCOMPARE(w.scalar(QStringLiteral("SELECT count(*) FROM UDColsDefs WHERE UID = ?"), {"U2"}), 0);
        QCOMPARE(w.scalar(QStringLiteral("SELECT count(*) FROM UDColsDefs")), 2);
        QCOMPARE(w.scalar(QStringLiteral("SELECT count(*) FROM UDColsData WHERE UID = ?"), {"U1"}), 1);
        QVERIFY(!m.model().mcUDColsData.Exists(QStringLiteral("2A1U2")));
        QCOMPARE(m.model().mposUDCol, costs + 2);
        QCOMPARE(g.ColIndex(QStringLiteral("U2")), -1);
        QCOMPARE(g.ColIndex(QStringLiteral("N5")), costs + 3);
        QCOMPARE(m.model().mcGridColsDefs.Item(QStringLiteral("N5")).ColumnPos, qint16(costs + 3));

        // A new column takes the next number, not the deleted one's.
        w.add(QStringLiteral("Last"));
        QCOMPARE(g.ColIndex(QStringLiteral("U4")), costs + 3);
        m.model().changes().setUnsavedByHand(true);
        m.model().subFileSave();
        QVERIFY(!m.model().mEditsNotInWorkingCopy);

        SampleWindow again;
        w.reopenIn(again, QStringLiteral("udcols"));
        frmMain &a = again.m;
        FlexGrid &ag = again.g();
        QCOMPARE(a.model().mNextUDColID, qint16(5));
        QCOMPARE(a.model().mposUDCol, costs + 3);
        QCOMPARE(ag.ColIndex(QStringLiteral("U1")), costs + 1);
        QCOMPARE(ag.ColIndex(QStringLiteral("U3")), costs + 2);
        QCOMPARE(ag.ColIndex(QStringLiteral("U4")), costs + 3);
        QCOMPARE(ag.ColIndex(QStringLiteral("N5")), costs + 4);
        QCOMPARE(ag.TextMatrix(1, costs + 1), renamed);
        QCOMPARE(ag.TextMatrix(3, costs + 1), QStringLiteral("kept"));
        QVERIFY(a.model().mcUDColsDefs.Exists(QStringLiteral("U3")));
        QVERIFY(!a.model().mcUDColsDefs.Exists(QStringLiteral("U2")));
        QVERIFY(a.model().mUDColsExist);

        // Deleting every user-defined column brings the objectives back right of the costs.
        for (int i = 0; i < 3; ++i) {
            ag.Select(2, costs + 1);
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("OK to delete field "));
            a.tlbMain_ToolClick(QStringLiteral("ID_DataEditDeleteColumn"));
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(a.model().mposUDCol, costs);
        QCOMPARE(ag.ColIndex(QStringLiteral("N5")), costs + 1);
        QCOMPARE(again.scalar(QStringLiteral("SELECT count(*) FROM UDColsData")), 0);
        QVERIFY(a.model().mUDColsExist);
    }

    // Posting writes the participant's changed data at once; the values wait for the next save.
    void postWritesTheChangedData() {
        SampleWindow w;
        w.open(QStringLiteral("post"));
        frmMain &m = w.m;
        QVERIFY(m.model().mcAltsData.Count() > 0);
        AltData &a = m.model().store().mcAltsData.Item(1);
        a.Data = QStringLiteral("42");
        a.Changed = true;
        m.model().mAltDataChanged = true;
        m.model().mAltValuesChanged = true;
        {
            QvTest::Prompts p;
            m.tlbMain_ToolClick(QStringLiteral("ID_DataGridPost"));
            QV_VERIFY_PROMPTS(p);
        }
        const QString stored = m.model().mAdoCn->Scalar(QStringLiteral("SELECT Data FROM AltsData WHERE AID = ? AND WRT = ? AND PID = ?"),
                                                {a.AID, a.WRT, int(m.model().mPID)}).toString();
        QCOMPARE(stored, QStringLiteral("42"));
        QVERIFY(!a.Changed);
        QVERIFY(!m.model().mAltDataChanged);
        QVERIFY(m.model().mAltValuesChanged);
    }

    // What changes nothing and takes no revert point: an empty heading, a
    // cancelled box, a cancelled delete, a delete or rename on an objective.
    void refusedChangesLeaveTheModel() {
        SampleWindow w;
        w.open(QStringLiteral("udrefused"));
        frmMain &m = w.m;
        FlexGrid &g = w.g();
        w.add(QStringLiteral("Notes"));
        const QStringList backups = w.backups();
        const int cols = g.Cols(), udCol = m.model().mposUDCol;
        {
            QvTest::Prompts p;
            p->expectInput(QString(), QStringLiteral("Enter Column Heading"));
            p->expectInputCancel(QStringLiteral("Enter Column Heading"));
            m.tlbMain_ToolClick(QStringLiteral("ID_DataEditAddColumn"));
            m.tlbMain_ToolClick(QStringLiteral("ID_DataEditAddColumn"));
            g.Select(2, m.model().mposCosts + 1);
            p->expectMessage(Prompt::vbCancel, QStringLiteral("OK to delete field Notes"));
            m.tlbMain_ToolClick(QStringLiteral("ID_DataEditDeleteColumn"));
            p->expectInput(QString(), QStringLiteral("Change name of Column Notes"));
            m.tlbMain_ToolClick(QStringLiteral("ID_DataEditRenameColumn"));
            // An objective's column is no user-defined field: nothing is asked.
            g.Select(2, g.ColIndex(QStringLiteral("N5")));
            m.dataGridCommands().subDeleteUDColumn();
            m.dataGridCommands().subRenameUDColumn();
            m.dataGridCommands().subMoveUDColumn(QStringLiteral("Left"));
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(w.backups(), backups);
        QCOMPARE(g.Cols(), cols);
        QCOMPARE(m.model().mposUDCol, udCol);
        QCOMPARE(m.model().mcUDColsDefs.Item(QStringLiteral("U1")).UDColName, QStringLiteral("Notes"));
        QVERIFY(m.model().mcGridColsDefs.Exists(QStringLiteral("N5")));

        // A delete the file refuses takes none of the column's rows, and the grid keeps it.
        addUDCell(m.model(), QStringLiteral("2"), QStringLiteral("A1"), QStringLiteral("U1"), QStringLiteral("x"));
        m.model().changes().setUnsavedByHand(true);
        m.model().subFileSave();
        m.model().mAdoCn->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON DataMapping BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        g.Select(2, m.model().mposCosts + 1);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("OK to delete field Notes"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("The column could not be deleted"));
            m.tlbMain_ToolClick(QStringLiteral("ID_DataEditDeleteColumn"));
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(w.scalar(QStringLiteral("SELECT count(*) FROM UDColsData WHERE UID = 'U1'")), 1);
        QCOMPARE(w.scalar(QStringLiteral("SELECT count(*) FROM UDColsDefs WHERE UID = 'U1'")), 1);
        QVERIFY(m.model().mcUDColsData.Exists(QStringLiteral("2A1U1")));
        QCOMPARE(g.ColIndex(QStringLiteral("U1")), m.model().mposCosts + 1);
        QCOMPARE(m.model().mposUDCol, udCol);
    }

    // The user-key column is a field of the model's alternatives; an
    // existing field is refused, and a level column adds no field.
    void plainColumns() {
        Columns f;
        const int totals = f.m.model().mposTotals, udCol = f.m.model().mposUDCol;
        {
            QvTest::Prompts p;
            f.m.dataGridCommands().subInsertDataGridColumn(1, qint16(f.m.model().mposAlts + 1), QStringLiteral("Level 1"));
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!f.file.cn().ColumnExists(QStringLiteral("AltsGlobal"), QStringLiteral("Level 1")));
        QCOMPARE(f.m.model().mposTotals, qint16(totals + 1));
        f.fill();   // a refill drops the level column
        QCOMPARE(f.m.model().mposTotals, qint16(totals));
        QCOMPARE(f.m.model().mposUDCol, qint16(udCol));

        f.m.tlbMain_ToolClick(QStringLiteral("ID_DataEditInsertColumnInDG"));
        QVERIFY(f.file.cn().ColumnExists(QStringLiteral("AltsGlobal"), QStringLiteral("UDAID")));
        QVERIFY(f.v().mAltsTableExtended);
        QCOMPARE(f.m.model().mposUDAID, qint16(totals));
        QCOMPARE(f.m.model().mposTotals, qint16(totals + 1));
        QCOMPARE(f.m.model().mposUDCol, qint16(udCol + 1));
        QCOMPARE(f.g.TextMatrix(1, f.m.model().mposUDAID), QStringLiteral("UDAID"));
        // The objectives' columns are still addressed through mposUDCol.
        QCOMPARE(f.col("N2"), f.m.model().mposUDCol + 1);
        f.fill();
        QCOMPARE(f.text(2, "N2"), QStringLiteral("12"));
        QCOMPARE(f.g.TextMatrix(1, f.m.model().mposTotals), QStringLiteral("Total"));
        QCOMPARE(f.m.model().mposUDAID, qint16(totals));

        const int cols = f.g.Cols();
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Field already exists in the table"));
        f.m.dataGridCommands().subInsertDataGridColumn(1, 0, QStringLiteral("udaid"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.g.Cols(), cols);
        QCOMPARE(f.m.model().mposTotals, qint16(totals + 1));
    }

    // The grid's own columns stay out of the positions the model keeps;
    // the user keys typed into their column come back with the model.
    void savedPositionsLeaveOutGridColumns() {
        SampleWindow w;
        w.open(QStringLiteral("udpositions"));
        frmMain &m = w.m;
        const int totals = m.model().mposTotals, costs = m.model().mposCosts, udCol = m.model().mposUDCol;
        w.add(QStringLiteral("Notes"));
        m.dataGridCommands().subInsertDataGridColumn(1, 0, QString());
        const QString aid = w.g().TextMatrix(2, 0);
        w.g().Select(2, m.model().mposUDAID);
        w.g().setTextMatrix(2, m.model().mposUDAID, QStringLiteral("1.1"));
        m.dataGridCommands().flxData_AfterEdit(2, m.model().mposUDAID);
        m.dataGridCommands().subViewAllLevels();
        QCOMPARE(m.model().mAltLevelCount, qint16(1));
        QCOMPARE(m.model().mposTotals, qint16(totals + 2));
        m.model().changes().setUnsavedByHand(true);
        m.model().subFileSave();
        QVERIFY(!m.model().mEditsNotInWorkingCopy);
        auto property = [&](const char *name) {
            return w.scalar(QStringLiteral("SELECT PValue FROM MProperties WHERE PropertyName = ?"), {name});
        };
        QCOMPARE(property("posTotals"), totals);
        QCOMPARE(property("posCosts"), costs);
        QCOMPARE(property("posUDCol"), udCol + 1);
        QCOMPARE(w.scalar(QStringLiteral("SELECT UDColPosition FROM UDColsDefs WHERE UID = 'U1'")), costs + 1);
        QCOMPARE(m.model().mAdoCn->Scalar(QStringLiteral("SELECT UDAID FROM AltsGlobal WHERE AID = ?"), {aid}).toString(),
                 QStringLiteral("1.1"));

        SampleWindow again;
        w.reopenIn(again, QStringLiteral("udpositions"));
        frmMain &a = again.m;
        FlexGrid &ag = again.g();
        QVERIFY(a.model().mposUDAID > 0);
        QCOMPARE(ag.TextMatrix(1, a.model().mposUDAID), QStringLiteral("UDAID"));
        QCOMPARE(ag.TextMatrix(2, a.model().mposUDAID), QStringLiteral("1.1"));
        QCOMPARE(a.model().mposTotals, qint16(totals + 1));
        QCOMPARE(ag.TextMatrix(1, a.model().mposTotals), QStringLiteral("Total"));
        QCOMPARE(ag.ColIndex(QStringLiteral("U1")), costs + 2);
        QCOMPARE(ag.ColIndex(QStringLiteral("N5")), costs + 3);
        a.dataGridCommands().subViewAllLevels();
        QCOMPARE(a.model().mAltLevelCount, qint16(1));
        // Saved again, the positions are still the model's own.
        a.model().changes().setUnsavedByHand(true);
        a.model().subFileSave();
        QVERIFY(!a.model().mEditsNotInWorkingCopy);
        QCOMPARE(again.scalar(QStringLiteral("SELECT PValue FROM MProperties WHERE PropertyName = 'posTotals'")), totals);
        QCOMPARE(again.scalar(QStringLiteral("SELECT UDColPosition FROM UDColsDefs WHERE UID = 'U1'")), costs + 1);
    }

    // Showing levels: a number above the deepest is the deepest; details
    // only for the deepest hides them all; closing hides without removing.
    void showingLevels_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("shown");   // levels 1..3 as 1/0
        QTest::newRow("only 2") << "2" << 0 << "010";
        QTest::newRow("above the deepest") << "9" << 0 << "001";
        QTest::newRow("2 and deeper") << "2" << 1 << "011";
        QTest::newRow("deeper than 1") << "1" << 2 << "011";
        QTest::newRow("details only for the deepest") << "3" << 2 << "000";
        QTest::newRow("none") << "None" << 0 << "000";
        QTest::newRow("all") << "All" << 0 << "111";
    }
    void showingLevels() {
        QFETCH(QString, level);
        QFETCH(int, mode);
        QFETCH(QString, shown);
        Columns f;
        f.keys({"1.1.1.1", "1", "2.1"});
        f.m.dataGridCommands().subViewLevel(level, qint16(mode));   // builds them first
        QCOMPARE(int(f.m.model().mAltLevelCount), 3);
        QString got;
        for (int n = 1; n <= 3; ++n) got += f.g.ColWidth(f.m.model().mposAlts + n) > 0 ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(got, shown);
        const int cols = f.g.Cols();
        f.m.tlbMain_ToolClick(QStringLiteral("ID_ViewLevelsAll"));
        QCOMPARE(f.g.Cols(), cols);
        for (int n = 1; n <= 3; ++n) QVERIFY(f.g.ColWidth(f.m.model().mposAlts + n) > 0);
    }
};

QV_TEST_MAIN(tst_datagridcolumnswindow)

} // namespace tests_datagridcolumnswindow
#include "tst_datagridcolumnswindow.moc"
