// A host driving the alternatives, data and cells of an open model through
// sessions of a main window each, on the sample model: cells written into
// their own session and into the current main window, selections by row and
// AID as the window marks them, the grid drawn after a host's datum, the
// preparation for linking with the window shown, and a plex from another
// session. The members over the model alone are in tst_objectmodel2.cpp.
#include "ModelFixture.h"
#include "QvTest.h"
#include "WindowFixture.h"
#include "assessment/AssessmentCommands.h"
#include "automation/Application.h"
#include "automation/ObjectModel.h"
#include "automation/Session.h"
#include "common/ProcessState.h"
#include "shell/WindowParts.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <functional>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"

namespace tests_objectmodel2window {

namespace {

// The test's session ends without what was written into its working copy:
// the closing asks for it, and is told No.
void leavingUnsaved(QvTest::Prompts &p) {
    p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes"));
    p->expectMessage(Prompt::vbYes, QString());   // the participant's "abandon", the facilitator's "quit without saving"
}


// A copy of the sample: goal N1 over N2 (N5, N6), N3 (N7, N8) and N4; five
// alternatives A1..A5; N6 is rated with I1 Excellent, I2 Good, I3 Fair, I4 Poor.
QString sampleModel() { return QvTest::sampleCopy(QStringLiteral("Model.ahp")); }

// Sessions of one host with the sample open, shown as the facilitator; the
// last one opened is the current main window.
struct Host {
    Application app;
    std::vector<SessionPtr> sessions;
    explicit Host(int count = 1) {
        for (int i = 0; i < count; ++i) sessions.push_back(QvTest::openAsFacilitator(app, sampleModel()));
    }
    ~Host() {
        for (SessionPtr &s : sessions)
            if (s && s->FormMain()) {
                s->setNotSavedFlag(false);
                modelOf(s->FormMain())->mUserMadeChanges = false;
                QvTest::Prompts leave;
                leavingUnsaved(leave);
                app.EndSession(s);
            }
    }
    Session &s(int i = 0) const { return *sessions[std::size_t(i)]; }
    frmMain &window(int i = 0) const { return *sessions[std::size_t(i)]->FormMain(); }
    ModelContext &m(int i = 0) const { return *modelOf(&window(i)); }
    db::Connection &cn(int i = 0) const { return *m(i).mAdoCn; }
};

int errorOf(const std::function<void()> &f) {
    try {
        f();
    } catch (const QvError &e) {
        return e.number() == 0 ? -1 : e.number();
    }
    return 0;
}

QStringList items(const cAltsActive &c) {
    QStringList out;
    for (const QString &s : c) out << s;
    return out;
}

cAltsActive listOf(const QStringList &l) {
    cAltsActive c;
    for (const QString &s : l) c.Add(s);
    return c;
}

QStringList aidsOf(const ModelContext &m) {
    QStringList out;
    for (const AltGlobal &a : m.mcAltsGlobal) out << a.AID;
    return out;
}

} // namespace

class tst_ObjectModel2Window : public QObject {
    Q_OBJECT
private slots:
    void cellWritesAndReads() {
        Host h;
        ModelContext &m = h.m();
        // The same text again changes nothing, not even a flag.
        QVdgCell same = h.s().ModelDGCell("A1", "N5");
        m.mAltDataChanged = false;
        m.changes().setUnsavedByHand(false);
        same.setData("35");
        QVERIFY(!m.mAltDataChanged && !m.mEditsNotInWorkingCopy && !m.mcAltsData.Item(QString("A1N5")).Changed);
        // A number under a curve: datum and value as the formula gives it.
        same.setData("20");
        QCOMPARE(m.mcAltsData.Item(QString("A1N5")).Data, QString("20"));
        QCOMPARE(m.mcAltsValues.Item(QString("A1N5")).Value, m.DataToValueViaFormula("N5", "20"));
        // An objective without a formula: empty records for the pair, nothing else.
        m.store().mcLLcritFormulas.Remove(QString("N8"));
        if (m.store().mcAltsData.Exists("A2N8")) m.store().mcAltsData.Remove(QString("A2N8"));
        if (m.store().mcAltsValues.Exists("A2N8")) m.store().mcAltsValues.Remove(QString("A2N8"));
        m.changes().setUnsavedByHand(false);
        QVdgCell none = h.s().ModelDGCell("A2", "N8");
        none.setData("7");
        QVERIFY(m.mcAltsData.Item(QString("A2N8")).Data.isEmpty() && m.mcAltsValues.Exists("A2N8"));
        QVERIFY(!m.mEditsNotInWorkingCopy);
        // A datum whose value record is missing: the record is made, the write is whole.
        m.store().mcAltsValues.Remove(QString("A3N7"));
        QVdgCell orphan;
        orphan.AID = "A3";
        orphan.WRT = "N7";
        orphan.setData("1000");   // a cell the host made: the current main window's
        QCOMPARE(m.mcAltsData.Item(QString("A3N7")).Data, QString("1000"));
        QCOMPARE(m.mcAltsValues.Item(QString("A3N7")).Value, m.DataToValueViaFormula("N7", "1000"));
        // One cell: absent objective gives empty data, absent alternative fails.
        const QVdgCell blank = h.s().ModelDGCell("A1", "N99");
        QCOMPARE(blank.AltName, m.mcAltsGlobal.Item(QString("A1")).AltName.trimmed());
        QVERIFY(blank.Data().isEmpty() && blank.Value == 0.0);
        QCOMPARE(errorOf([&] { h.s().ModelDGCell("A99", "N5"); }), 5);
    }

    void cellsWriteIntoTheirOwnSession() {
        Host h(2);
        ModelContext &a = h.m(0), &b = h.m(1);
        h.app.setActiveSession(h.sessions[1]);   // the other session is current
        QCOMPARE(windowOf(gProcess().gfrmMain), &h.window(1));
        cDGcells cells = h.s(0).ModelDgCells();
        QVdgCell &c = *cells.Item(QVariant("A2N5"));
        c.setData("40");
        QCOMPARE(a.mcAltsData.Item(QString("A2N5")).Data, QString("40"));
        QCOMPARE(b.mcAltsData.Item(QString("A2N5")).Data, QString("28"));
        // A cell the host made acts on the current main window.
        QVdgCell own;
        own.AID = "A2";
        own.WRT = "N5";
        own.setData("41");
        QCOMPARE(b.mcAltsData.Item(QString("A2N5")).Data, QString("41"));
        QCOMPARE(a.mcAltsData.Item(QString("A2N5")).Data, QString("40"));
        // The session's window is gone: the write is refused.
        h.s(0).setNotSavedFlag(false);
        h.app.EndSession(h.sessions[0]);
        h.sessions[0].reset();
        QVERIFY(errorOf([&] { c.setData("30"); }) != 0);
        QCOMPARE(b.mcAltsData.Item(QString("A2N5")).Data, QString("41"));
    }

    // ---- alternatives ------------------------------------------------------------------
    void selections_data() {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("selected");
        // Grid row n + 1 shows the n-th global alternative (A1 at number 1).
        QTest::newRow("row number and AIDs") << QStringList{"2", "A5", "A5"} << QStringList{"A5", "A2"};
        QTest::newRow("rounded half to even") << QStringList{"2.5", "A1"} << QStringList{"A1", "A2"};
        QTest::newRow("neither row nor alternative") << QStringList{"A99", "0"} << QStringList{};
        QTest::newRow("empty") << QStringList{} << QStringList{};
    }
    void selections() {
        QFETCH(QStringList, given);
        QFETCH(QStringList, selected);
        Host h;
        cAltsActive list = listOf(given);
        h.s().setSelectedAlternatives(list);
        QCOMPARE(items(list), selected);
        QCOMPARE(items(h.s().SelectedAlternatives().isEmpty() ? cAltsActive() : modelOf(&h.window())->mcAltsSelected), selected);
        // Exactly the selected rows are marked (read back in the grid's order).
        WindowParts::SetSelectedAlternativesCollection(h.window());
        QStringList marked = items(modelOf(&h.window())->mcAltsSelected);
        marked.sort();
        selected.sort();
        QCOMPARE(marked, selected);
    }

    void selectionFailuresAndSelectAll() {
        Host h;
        ModelContext &m = h.m();
        QCOMPARE(h.s().SelectAllGlobalalternatives(), qint16(5));
        QCOMPARE(items(modelOf(&h.window())->mcAltsSelected), aidsOf(m));
        // A row the grid lacks: nothing changes, neither the host's list nor the selection.
        cAltsActive list = listOf({"A3", "900"});
        QCOMPARE(errorOf([&] { h.s().setSelectedAlternatives(list); }), 9);
        QCOMPARE(items(list), (QStringList{"A3", "900"}));
        QCOMPARE(items(modelOf(&h.window())->mcAltsSelected), aidsOf(m));
        QVERIFY(h.s().GlobalAlternatives() == nullptr);
        QCOMPARE(&h.s().ActiveAlternatives(), &m.mcAltsActive);
    }

    void globalAndActiveAlternatives() {
        Host h;
        ModelContext &m = h.m();
        AltPrty own;   // the alternative's record under the goal carries its own note
        own.AID = "A2";
        own.WRT = "N1";
        own.PID = "0";
        own.Note = "{\\rtf1\\ansi goal note}";
        if (AltPrty *p = m.store().mcAltsPrty.Find(QString("A2N1"))) *p = own;
        else m.store().mcAltsPrty.Add(own, "A2N1");
        m.store().mcAltsPrty.Item(QString("A2N5")).Note = "{\\rtf1\\ansi other note}";   // not the alternative's own
        const cAlternativeNotes notes = h.s().ModelAlternativeNotes();
        QCOMPARE(notes.Count(), 1);
        QCOMPARE(notes.Item(QVariant("A2"))->Text.trimmed(), QString("goal note"));

        const cGlobalAlternatives all = h.s().ModelGlobalAlternatives();
        QCOMPARE(all.Count(), 5);
        // Totals belong to the AID in the grid's first column, whatever the row.
        FlexGrid &g = *WindowParts::flxData(h.window());
        for (int r = 2; r < 7; ++r) {
            const QVglobalAlt &a = *all.Item(QVariant(g.TextMatrix(r, 0)));
            QCOMPARE(a.TotalPriority, g.TextMatrix(r, m.mposTotals).toDouble());
        }
        QVERIFY(all.Item(QVariant("A1"))->Note.AID.isEmpty());   // blank where there is none
        QCOMPARE(all.Item(QVariant("A2"))->Note.Text.trimmed(), QString("goal note"));

        const cActiveAlts active = h.s().ModelActiveAlternatives();
        QCOMPARE(active.Count(), 5);
        double sum = 0;
        for (const QVactiveAlt &a : active) sum += a.Priority;
        QVERIFY(sum > 0);
        QCOMPARE(active.Item(QVariant(1))->AlternativeName, m.mcAltsGlobal.Item(1).AltName);
    }

    // The host's datum reaches the data grid on screen through its noted
    // change: drawn once the call is done (the event loop next runs), not by
    // the call itself, whether or not the host asked for a refresh.
    void hostDatumIsDrawnOnTheGridAfterTheCall_data() {
        QTest::addColumn<bool>("dontRefresh");
        QTest::newRow("refresh asked") << false;
        QTest::newRow("no refresh asked") << true;
    }
    void hostDatumIsDrawnOnTheGridAfterTheCall() {
        QFETCH(bool, dontRefresh);
        Host h;
        ModelContext &m = h.m();
        frmMain &w = h.window();
        widgetOf(&w)->show();
        WindowParts::Tab1(w)->setCurrTab(8);
        QCoreApplication::processEvents();
        QCOMPARE(WindowParts::Tab1(w)->CurrTab(), 8);
        QVERIFY(m.mFlxDataUpToDate);
        FlexGrid &g = *WindowParts::flxData(w);
        const QString mark = QStringLiteral("not filled since");
        g.setTextMatrix(0, m.mposCosts, mark);   // a text no fill writes

        h.s().InsertDataAndNote("A2", "N7", "1500", QString(), dontRefresh);
        QCOMPARE(g.TextMatrix(0, m.mposCosts), mark);   // not drawn by the call
        QVERIFY(!m.mFlxDataUpToDate);
        QCoreApplication::processEvents();
        QVERIFY(g.TextMatrix(0, m.mposCosts) != mark);
        QVERIFY(m.mFlxDataUpToDate);
        int row = -1, col = -1;
        for (int r = 2; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 0) == QLatin1String("A2")) row = r;
        for (int k = 1; k < int(m.mDataGridColNIDs.size()); ++k)
            if (m.mDataGridColNIDs[size_t(k)] == QLatin1String("N7")) col = m.mposUDCol + k;
        QVERIFY(row > 0 && col > 0);
        QCOMPARE(g.TextMatrix(row, col), QStringLiteral("1500"));
    }

    void formulaTypeThroughTheWindow() {
        Host h;
        ModelContext &m = h.m();
        h.s().setInvisible(true);
        TreeControl *tree = TreeViews::mtv(m);
        h.s().setModelCurrentDataCoveringObjective("N5");
        const int backups = m.mcBackups.Count();
        h.s().AddOrChangeDataFormula(3, "");   // no objective: nothing
        QCOMPARE(m.mcBackups.Count(), backups);
        h.s().MakeDataFormulaDirect("N7");
        QCOMPARE(m.mcLLcritFormulas.Item(QString("N7")).FType, QString("3"));
        QCOMPARE(m.mcLLcritFormulas.Item(QString("N5")).FType, QString("2"));
        QCOMPARE(TreeViews::mtv(m), tree);
        QCOMPARE(h.s().ModelCurrentDataCoveringObjective(), QString("N5"));
        QCOMPARE(errorOf([&] { h.s().MakeDataFormulaNone("N99"); }) != 0, true);
        QCOMPARE(TreeViews::mtv(m), tree);
    }

    // ---- linking preparation -------------------------------------------------------------
    void convertForLinking_data() {
        QTest::addColumn<QStringList>("selection");
        QTest::newRow("two selected") << QStringList{"A2", "A4"};
        QTest::newRow("none selected") << QStringList{};
    }
    void convertForLinking() {
        QFETCH(QStringList, selection);
        Host h;
        ModelContext &m = h.m();
        if (!selection.isEmpty()) {
            cAltsActive list = listOf(selection);
            h.s().setSelectedAlternatives(list);
        }
        const bool shown = widgetOf(&h.window())->isVisible();
        h.s().ConvertForLinking();
        QVERIFY(m.mbLinkAltsInDataGrid);
        QVERIFY(!m.mbInvisible && !WindowParts::assessment(h.window())->comparison().keepFormulas && !WindowParts::assessment(h.window())->comparison().alternativeClusters);
        QCOMPARE(widgetOf(&h.window())->isVisible(), shown);
        // The values became judgments between the alternatives; the formulas stay.
        bool judged = false;
        for (const Judgment &j : m.mcJudgments) judged = judged || (j.WRT == "N5" && j.N1.startsWith('A') && j.j > 0);
        QVERIFY(judged);
        QCOMPARE(m.mcLLcritFormulas.Item(QString("N5")).FType, QString("2"));
        if (!selection.isEmpty()) QCOMPARE(items(m.mcAltsActive), selection);
    }

    void convertForLinkingFailureRestores() {
        Host h;
        ModelContext &m = h.m();
        h.s().Show();
        QVERIFY(widgetOf(&h.window())->isVisible());
        m.mposCosts = 999;   // a cost column the grid does not have: the conversion fails midway
        QVERIFY(errorOf([&] { h.s().ConvertForLinking(); }) != 0);
        QVERIFY(!m.mbInvisible && !WindowParts::assessment(h.window())->comparison().keepFormulas && !WindowParts::assessment(h.window())->comparison().alternativeClusters);
        QVERIFY(widgetOf(&h.window())->isVisible());
        m.mposCosts = 5;
    }

    // A plex copied from one session into another brings along the rows of
    // the participants both models share (same PID and name): their state of
    // each copied node and their judgments among its nodes, under the new
    // keys; the source model keeps its own.
    void plexBetweenSessionsKeepsSharedParticipantsRows() {
        Host h(2);
        TreeViews::mtv(h.m(0))->setSelectedItem(TreeViews::mtv(h.m(0))->Nodes("N2"));
        TreeViews::mtv(h.m(1))->setSelectedItem(TreeViews::mtv(h.m(1))->Nodes("N3"));
        qint16 from = h.s(0).SessionID(), to = h.s(1).SessionID();
        h.app.session2sessionCOPYPLEXBELOW(from, to);
        TreeNode copy;   // the new child of N3, beside N7 and N8
        for (TreeNode c = TreeViews::mtv(h.m(1))->Nodes("N3").Child(); c.Exists(); c = c.Next())
            if (c.Key() != "N7" && c.Key() != "N8") copy = c;
        QVERIFY(copy.Exists());
        const QString root = copy.Key();
        QStringList kids;
        for (TreeNode c = copy.Child(); c.Exists(); c = c.Next()) kids << c.Key();
        QCOMPARE(kids.size(), 2);
        for (int pid : {2, 3}) {
            const QVariant source = h.cn(0).Scalar("SELECT J FROM Judgments WHERE PID = ? AND WRT = 'N2' AND N1 = 'N5' AND N2 = 'N6'", {pid});
            QVERIFY(source.isValid());
            const QVariant copied = h.cn(1).Scalar("SELECT J FROM Judgments WHERE PID = ? AND WRT = ? AND N1 = ? AND N2 = ?",
                                                   {pid, root, std::min(kids[0], kids[1]), std::max(kids[0], kids[1])});
            QVERIFY2(copied.isValid(), qPrintable(QString("participant %1").arg(pid)));
            const double j = source.toDouble(), c = copied.toDouble();
            QVERIFY(qFuzzyCompare(kids[0] < kids[1] ? j : 1.0 / j, c));
            QCOMPARE(h.cn(1).Scalar("SELECT COUNT(*) FROM NodeInfo WHERE PID = ? AND NID = ?", {pid, root}).toInt(), 1);
        }
    }
};

QV_TEST_MAIN(tst_ObjectModel2Window)
} // namespace tests_objectmodel2window
#include "tst_objectmodel2window.moc"
