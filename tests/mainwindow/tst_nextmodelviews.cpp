// A model opened in a window that showed another: every view shows the model
// now open, drawn whole from it, with nothing left of the one before (its
// names, its rows), whichever tab the first was left on; the load opens on
// the model view. The first model has six alternatives of other names, the
// second is the sample with five.
#include "ModelFixture.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"

#include "mainwindow/frmMain.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"
#include "shell/TabSupport.h"
#include "datagrid/DataGridCommands.h"
#include "hierarchy/HierarchyCommands.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace tests_nextmodelviews {

namespace {

// The sample with its alternatives renamed "Dock 1".."Dock 5" and a sixth
// active one, "Dock 6".
QString docks() {
    const QString path = QvTest::sampleCopy(QStringLiteral("Docks.ahp"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("docks"));
        db.setDatabaseName(path);
        if (!db.open()) return QString();
        QSqlQuery q(db);
        q.exec(QStringLiteral("UPDATE AltsGlobal SET AltName = 'Dock ' || SOrder"));
        q.exec(QStringLiteral("INSERT INTO AltsGlobal (SOrder, AID, AltName, Infeasible) VALUES (6, 'A6', 'Dock 6', 0)"));
        q.exec(QStringLiteral("INSERT INTO AltsActive (AID) VALUES ('A6')"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("docks"));
    return path;
}

// The first model asks who opens it; the window then opens the next one
// for the same facilitator.
void open(frmMain &w, const QString &path, bool login) {
    QvTest::Prompts p;
    if (login) QvTest::loadWithoutName(w, path, *p);
    else QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
}

// The names a view shows, one per row that names an alternative.
QStringList altsList(frmMain &w) {
    QStringList out;
    for (int r = 0; r < w.flxAlts->Rows(); ++r) out << w.flxAlts->TextMatrix(r, 0);
    return out;
}
// The data grid keeps empty rows below its alternatives for new ones.
QStringList dataGrid(frmMain &w) {
    QStringList out;
    for (int r = 2; r < w.flxData->Rows(); ++r) out << w.flxData->TextMatrix(r, w.model().mposAlts);
    while (!out.isEmpty() && out.last().trimmed().isEmpty()) out.removeLast();
    return out;
}

} // namespace

class tst_nextmodelviews : public QObject {
    Q_OBJECT
private slots:
    void viewsShowTheModelNowOpen_data() {
        QTest::addColumn<int>("tab");   // the tab the first model was left on
        QTest::newRow("model view") << 0;
        QTest::newRow("data grid") << 8;
    }
    void viewsShowTheModelNowOpen() {
        QFETCH(int, tab);
        const QString first = docks();
        QVERIFY(!first.isEmpty());
        const QString second = QvTest::sampleCopy();
        const QvTest::WindowPtr owner = QvTest::newWindow();
        frmMain &w = *owner;
        w.resize(1400, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        open(w, first, true);
        w.mtv->setSelectedItem(w.mtv->Nodes(QStringLiteral("N1")));
        w.hierarchyCommands().updatePriorityTxts();
        QCOMPARE(altsList(w).size(), 6);
        if (tab == 8) {
            w.dataGridCommands().mnuGoDataGrid_Click();
            QCOMPARE(dataGrid(w).size(), 6);
        }
        w.model().changes().setUnsavedByHand(false);

        open(w, second, false);
        QCoreApplication::processEvents();
        const QStringList sample{"Downtown tower", "Riverside park", "Airport business center", "Old town loft", "Suburban campus"};
        QStringList expected;
        for (const QString &aid : QvTest::activeAlternatives(w)) expected << w.model().mcAltsGlobal.Item(aid).AltName;
        QCOMPARE(expected, sample);
        // The model view, which the open draws, with the list beside the tree.
        QCOMPARE(Tabs::currentTab(w), 0);
        QCOMPARE(altsList(w), expected);
        // The data grid, entered afterwards.
        w.dataGridCommands().mnuGoDataGrid_Click();
        QCOMPARE(dataGrid(w).join(QLatin1Char('|')), expected.join(QLatin1Char('|')));
        w.model().changes().setUnsavedByHand(false);
        if (w.model().mAdoCn) w.model().mAdoCn->Close();
    }
};

QV_TEST_MAIN(tst_nextmodelviews)

} // namespace tests_nextmodelviews
#include "tst_nextmodelviews.moc"
