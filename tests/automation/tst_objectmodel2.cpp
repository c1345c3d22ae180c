// A host driving the alternatives, data, values, cells, participants,
// formulas and intensities of an open model through its session, on the
// sample model (facilitator, combined and two participants): ratings texts
// resolved through cells bound to their own session, selections by row and
// AID, posted values that last through a save, active sets kept per
// participant, column renames refused and done, formulas by code and name,
// intensities in ratings and step order, clipboard alternatives and the
// preparation for linking.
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

namespace tests_objectmodel2 {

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

// The ratings the window resolves typed texts against: those of N6.
void rateAgainstN6(ModelContext &m) {
    m.mcClusterLLcritIntensities.Clear();
    for (const llCritIntensity &i : m.mcLLcritIntensities)
        if (i.WRT == "N6") m.mcClusterLLcritIntensities.Add(i, i.WRT + i.IID);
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

class tst_ObjectModel2 : public QObject {
    Q_OBJECT
private slots:
    // ---- cells ----------------------------------------------------------------------
    void cellRatingTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");   // "" for a cleared pair
        QTest::newRow("position 2") << "2" << "I2";
        QTest::newRow("name's start") << "g" << "I2";
        QTest::newRow("whole name, other case") << "poor" << "I4";
        QTest::newRow("identifier, other case") << "i3" << "I3";
        QTest::newRow("direct value") << "0.4" << "0.4";
        QTest::newRow("nothing matches") << "xyz" << "";
    }
    void cellRatingTexts() {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        Host h;
        ModelContext &m = h.m();
        rateAgainstN6(m);
        cDGcells cells = h.s().ModelDgCells();
        QVdgCell &c = *cells.Item(QVariant("A1N6"));
        QCOMPARE(c.Data(), QString("I1"));
        m.mAltDataChanged = m.mAltValuesChanged = false;
        m.changes().setUnsavedByHand(false);
        c.setData(text);
        QCOMPARE(c.Data(), stored);
        const AltData &d = m.mcAltsData.Item(QString("A1N6"));
        const AltValue &v = m.mcAltsValues.Item(QString("A1N6"));
        QCOMPARE(d.Data, stored);
        QVERIFY(d.Changed && v.Changed && m.mAltDataChanged && m.mAltValuesChanged && m.mEditsNotInWorkingCopy);
        const double expected = stored.isEmpty() ? 0.0 : m.DataToValueViaFormula("N6", stored);
        QCOMPARE(v.Value, expected);
        // A new reading shows the new datum; the save writes it.
        QCOMPARE(h.s().ModelDGCell("A1", "N6").Data(), stored);
        m.subFileSave();
        QVERIFY(!m.mEditsNotInWorkingCopy);
        QCOMPARE(h.cn().Scalar("SELECT DATA FROM AltsData WHERE PID = 0 AND AID = 'A1' AND WRT = 'N6'").toString(),
                 stored);
        QCOMPARE(h.cn().Scalar("SELECT ALTVALUE FROM AltsValues WHERE PID = 0 AND AID = 'A1' AND WRT = 'N6'").toDouble(),
                 expected);
    }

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

    void buildingCellsOnlyReads() {
        Host h;
        ModelContext &m = h.m();
        m.store().mcAltsData.Remove(QString("A2N7"));   // a pair without data
        m.store().mcAltsValues.Remove(QString("A3N4"));   // a datum without its value
        m.store().mcAltsData.Item(QString("A4N5")).Note = "{\\rtf1\\ansi a note}";
        const int data = m.mcAltsData.Count(), values = m.mcAltsValues.Count();
        m.mAltDataChanged = false;
        m.changes().setUnsavedByHand(false);
        const cDGcells cells = h.s().ModelDgCells();
        QCOMPARE(cells.Count(), 5 * 5);   // five alternatives, five covering objectives
        QCOMPARE(m.mcAltsData.Count(), data);
        QCOMPARE(m.mcAltsValues.Count(), values);
        QVERIFY(!m.mAltDataChanged && !m.mEditsNotInWorkingCopy);
        // Alternative by alternative, and every field from its own source.
        QCOMPARE(cells.Item(QVariant(1))->AID, QString("A1"));
        QCOMPARE(cells.Item(QVariant(5))->AID, QString("A1"));
        QCOMPARE(cells.Item(QVariant(6))->AID, QString("A2"));
        const QVdgCell &rated = *cells.Item(QVariant("A5N6"));
        QCOMPARE(rated.Data(), QString("I4"));
        QCOMPARE(rated.DataDisplay, QString("Poor"));
        QCOMPARE(rated.WRTname, QString("Access for clients"));
        QVERIFY(cells.Item(QVariant("A2N7"))->Data().isEmpty());
        QCOMPARE(cells.Item(QVariant("A3N4"))->Value, 0.0);
        QCOMPARE(cells.Item(QVariant("A4N5"))->Note.Text.trimmed(), QString("a note"));
        QVERIFY(cells.Item(QVariant("A1N5"))->Note.RichText.isEmpty());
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

    void addAndRenameAlternatives() {
        Host h;
        ModelContext &m = h.m();
        QString name = "Harbour office";
        const QString aid = h.s().AddGlobalAlternativeAndMakeActive(name);
        QVERIFY(m.mcAltsGlobal.Exists(aid));
        QVERIFY(items(m.mcAltsActive).contains(aid));
        QString other = "Warehouse";
        const QString inactive = h.s().AddGlobalAlternative(other);
        QVERIFY(m.mcAltsGlobal.Exists(inactive) && !items(m.mcAltsActive).contains(inactive));
        QVglobalAlt rec;
        rec.AID = inactive;
        h.s().setModelAlternativeName(rec, "Old warehouse");
        QCOMPARE(m.mcAltsGlobal.Item(inactive).AltName, QString("Old warehouse"));
        // Data copies carry the current name, whatever the record holds.
        m.store().mcAltsData.Item(QString("A1N5")).AltName = "stale";
        QCOMPARE(h.s().ModelAlternativeWRTData().Item(QVariant("A1N5"))->AltName, m.mcAltsGlobal.Item(1).AltName);
        h.s().InactivateAllAlternatives();
        QVERIFY(m.mcAltsActive.isEmpty());
        QCOMPARE(h.s().ModelActiveAlternatives().Count(), 0);
    }

    // ---- data and values ---------------------------------------------------------------
    void postedValuesLastThroughSave() {
        Host h;
        ModelContext &m = h.m();
        Automation::cAltValues posted;
        posted.Add("A1", "", "N5", "", 0.9, false);
        posted.Add("A9", "", "N5", "", 0.1, false);   // no such pair: nothing is posted
        m.changes().setUnsavedByHand(false);
        QVERIFY(errorOf([&] { h.s().PostAltValues(posted); }) != 0);
        QCOMPARE(m.mcAltsValues.Item(QString("A1N5")).Value, 0.3333333333);
        QVERIFY(!m.mEditsNotInWorkingCopy);
        posted.Remove(QVariant(2));
        h.s().PostAltValues(posted);
        QCOMPARE(m.mcAltsValues.Item(QString("A1N5")).Value, 0.9);
        m.subFileSave();
        QCOMPARE(h.cn().Scalar("SELECT ALTVALUE FROM AltsValues WHERE PID = 0 AND AID = 'A1' AND WRT = 'N5'").toDouble(),
                 0.9);
        h.s().PostAltValues(Automation::cAltValues());   // nothing to post
        QVERIFY(!m.mEditsNotInWorkingCopy);
    }

    void dataNotesAndInsert() {
        Host h;
        ModelContext &m = h.m();
        QCOMPARE(h.s().ModelDataNotes().Count(), 0);
        h.s().InsertDataAndNote("A2", "N7", "1500", "{\\rtf1\\ansi typed}", true);
        QCOMPARE(m.mcAltsData.Item(QString("A2N7")).Data, QString("1500"));
        const cDataNotes notes = h.s().ModelDataNotes();
        QCOMPARE(notes.Count(), 1);
        QCOMPARE(notes.Item(QVariant("A2N7"))->Text.trimmed(), QString("typed"));
        QCOMPARE(&h.s().AlternativeData(), &h.s().AlternativeWRTData());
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

    // ---- participants ------------------------------------------------------------------
    void participants() {
        Host h;
        ModelContext &m = h.m();
        h.cn().Execute("UPDATE People SET PersonName = NULL WHERE PID = 3");
        const cParticipants all = h.s().ModelParticipants();
        QCOMPARE(all.Count(), 4);
        QCOMPARE(all.Item(QVariant("2"))->Name, QString("Dana Reyes"));
        QVERIFY(all.Item(QVariant("3"))->Name.isEmpty());

        h.s().setModelParticipantsActive({2, 3});
        cParticipants active = h.s().ModelParticipantsActive();
        QCOMPARE(active.Count(), 2);
        QVERIFY(active.Item(QVariant("2")) && active.Item(QVariant("3")));
        const QString query = m.mPeopleActive;
        h.s().setModelParticipantsActive({2, "3; DELETE FROM People"});   // no number: nothing applied
        h.s().setModelParticipantsActive({});
        QCOMPARE(m.mPeopleActive, query);
        // A query that does more than read People is refused and changes nothing.
        QVERIFY(h.s().PeopleSelectFromSqlString("SELECT * FROM People; DELETE FROM People") != "Succeeded");
        QCOMPARE(m.mPeopleActive, query);
        QCOMPARE(h.s().PeopleSelectFromSqlString("SELECT * FROM People WHERE PID = 2"), QString("Succeeded"));
        QCOMPARE(h.s().ModelParticipantsActive().Count(), 1);

        // The record set: every row, no password, nothing written through it.
        const auto rs = h.s().ModelParticipantsRecordset();
        QCOMPARE(rs->RecordCount(), 4);
        QVERIFY(rs->hasField("PersonName") && !rs->hasField("Password"));
        QVERIFY(errorOf([&] { rs->setValue("PersonName", "x"); rs->Update(); }) != 0);
        QCOMPARE(h.cn().Scalar("SELECT PersonName FROM People WHERE PID = 2").toString(), QString("Dana Reyes"));
    }

    void copyJudgmentsToOthers() {
        Host h;
        ModelContext &m = h.m();
        h.cn().Execute("UPDATE Judgments SET J = 5 WHERE PID = 2 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3'");
        cParticipants to;
        to.Add(2, "Dana");
        to.Add(3, "Sam");
        const int backups = m.mcBackups.Count();
        h.s().CopyPersonJudgmentOrData(2, to);   // neither kind asked for: a revert point, no copy
        QCOMPARE(m.mcBackups.Count(), backups + 1);
        QCOMPARE(m.mcBackups.Item(m.mcBackups.Count()).Description, QString("Before copying judgments and or data from  2"));
        const QVariant before = h.cn().Scalar("SELECT J FROM Judgments WHERE PID = 3 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3'");
        QVERIFY(before.toDouble() != 5);
        h.s().CopyPersonJudgmentOrData(2, to, true, false);
        QCOMPARE(h.cn().Scalar("SELECT J FROM Judgments WHERE PID = 3 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3'").toDouble(), 5.0);
        QCOMPARE(h.cn().Scalar("SELECT J FROM Judgments WHERE PID = 2 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3'").toDouble(), 5.0);
    }

    void peopleColumnRename_data() {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("column");   // the added column's name afterwards
        QTest::newRow("other letter case") << "department" << "Division" << false << "Division";
        QTest::newRow("no such column") << "Nothing" << "Division" << true << "Department";
        QTest::newRow("the format's own") << "Email" << "Mail" << true << "Department";
        QTest::newRow("a name in use") << "Department" << "Organization" << true << "Department";
        QTest::newRow("no plain name") << "Department" << "x\" TEXT); DROP TABLE People; --" << true << "Department";
        QTest::newRow("empty name") << "Department" << "" << true << "Department";
    }
    void peopleColumnRename() {
        QFETCH(QString, oldName);
        QFETCH(QString, newName);
        QFETCH(bool, refused);
        QFETCH(QString, column);
        Host h;
        h.cn().Execute("ALTER TABLE People ADD COLUMN Department TEXT");
        h.cn().Execute("UPDATE People SET Department = 'Ops' WHERE PID = 2");
        QCOMPARE(errorOf([&] { h.s().ModelPeopleColumnRename(oldName, newName); }) != 0, refused);
        QVERIFY(h.cn().ColumnExists("People", column));
        QVERIFY(h.cn().ColumnExists("People", "Email") && h.cn().ColumnExists("People", "PersonName"));
        QCOMPARE(h.cn().Scalar(QString("SELECT %1 FROM People WHERE PID = 2").arg(column)).toString(), QString("Ops"));
    }

    // ---- active sets ---------------------------------------------------------------------
    void activeSetsStoredAndRetrieved() {
        Host h;
        ModelContext &m = h.m();
        QVERIFY(!h.cn().TableExists("PeopleAltsActive"));
        cAltsActive none;
        QVERIFY(errorOf([&] { h.s().RetrieveParticipantActiveAlternatives(2, none); }) != 0);   // no table yet
        QVERIFY(none.isEmpty());
        h.s().SaveParticipantActiveAlternatives(2, none);
        QVERIFY(h.cn().TableExists("PeopleAltsActive"));
        QCOMPARE(h.cn().Scalar("SELECT COUNT(*) FROM PeopleAltsActive WHERE PID = 2").toInt(), 5);
        // A second save replaces the participant's rows.
        m.store().mcAltsActive.Remove(1);
        h.s().SaveParticipantActiveAlternatives(QString("2"), none);
        QCOMPARE(h.cn().Scalar("SELECT COUNT(*) FROM PeopleAltsActive WHERE PID = 2").toInt(), 4);
        QCOMPARE(h.cn().Scalar("SELECT COUNT(*) FROM PeopleAltsActive WHERE AID = 'A1'").toInt(), 0);
        // Retrieved in the order of the alternatives' numbers, after what the list held.
        h.cn().Execute("DELETE FROM PeopleAltsActive");
        for (const char *aid : {"A10", "A2", "A7"})
            h.cn().Execute("INSERT INTO PeopleAltsActive (PID, AID) VALUES (3, ?)", {QString(aid)});
        cAltsActive got = listOf({"X"});
        h.s().RetrieveParticipantActiveAlternatives(3, got);
        QCOMPARE(items(got), (QStringList{"X", "A2", "A7", "A10"}));
        cAltsActive empty;
        h.s().RetrieveParticipantActiveAlternatives(2, empty);
        QVERIFY(empty.isEmpty());
        // A participant that is no number: refused, nothing written.
        QCOMPARE(errorOf([&] { h.s().SaveParticipantActiveAlternatives(QString("2 OR 1=1"), none); }), 13);
        QCOMPARE(h.cn().Scalar("SELECT COUNT(*) FROM PeopleAltsActive").toInt(), 3);
    }

    // ---- formulas and intensities --------------------------------------------------------
    void formulasByCodeAndName() {
        Host h;
        ModelContext &m = h.m();
        h.s().setInvisible(true);   // the formula follow-up's questions get their default answers
        m.store().mcLLcritFormulas.Item(QString("N7")).FType = "6";   // a code outside the table
        const cFormulas all = h.s().ModelFormulas();
        QCOMPARE(all.Item(QVariant("N5"))->FType, QString("DECREASING"));
        QCOMPARE(all.Item(QVariant("N6"))->FType, QString("RATINGS"));
        QVERIFY(all.Item(QVariant("N7"))->FType.isEmpty());
        QCOMPARE(all.Item(QVariant("N8"))->FType, QString("PAIRWISE"));
        QCOMPARE(h.s().ModelFormula("N6").FType, QString("4"));
        QVERIFY(h.s().ModelFormula("N99").WRT.isEmpty());

        // A record as ModelFormulas gives it, set back: stored as its code, in place.
        QVformula f = *all.Item(QVariant("N5"));
        f.FType = "direct";
        f.Low = "10";
        h.s().setModelFormula(f, "N4");
        QCOMPARE(m.mcLLcritFormulas.Item(QString("N5")).FType, QString("3"));
        QCOMPARE(m.mcLLcritFormulas.Item(QString("N5")).Low, QString("10"));
        QCOMPARE(m.mcLLcritFormulas.KeyAt(1), QString("N5"));
        QCOMPARE(m.mcLLcritFormulas.Item(QString("N4")).FType, QString("2"));   // the sample's decreasing annual cost, untouched
        f.FType = "RATINGS";
        h.s().setModelFormula(f);
        QCOMPARE(m.mcLLcritFormulas.Item(QString("N5")).FType, QString("4"));
        f.FType = "RATING";
        QVERIFY(errorOf([&] { h.s().setModelFormula(f); }) != 0);
        QCOMPARE(m.mcLLcritFormulas.Item(QString("N5")).FType, QString("4"));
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

    void intensityOrder_data() {
        QTest::addColumn<QString>("ftype");
        QTest::addColumn<QList<double>>("figures");   // priorities for ratings, thresholds for a step
        QTest::addColumn<QStringList>("order");
        QTest::newRow("ratings by priority") << "4" << QList<double>{0.2, 0.5, 0.5} << QStringList{"I2", "I3", "I1"};
        QTest::newRow("step by threshold") << "5" << QList<double>{10, 0, 10} << QStringList{"I2", "I1", "I3"};
        QTest::newRow("single precision ties") << "4" << QList<double>{0.3, 0.30000001, 0.1} << QStringList{"I1", "I2", "I3"};
    }
    void intensityOrder() {
        QFETCH(QString, ftype);
        QFETCH(QList<double>, figures);
        QFETCH(QStringList, order);
        Host h;
        ModelContext &m = h.m();
        m.store().mcLLcritFormulas.Item(QString("N7")).FType = ftype;
        for (int i = 0; i < figures.size(); ++i) {
            llCritIntensity r;
            r.WRT = "N7";
            r.IID = QString("I%1").arg(i + 1);
            (ftype == "4" ? r.Lpriority : r.StepGE) = figures[i];
            m.store().mcLLcritIntensities.Add(r, r.WRT + r.IID);
        }
        const KeyedCollection<llCritIntensity *> got = h.s().CoveringObjectiveIntensities("N7");
        QStringList ids;
        for (llCritIntensity *r : got) ids << r->IID;
        QCOMPARE(ids, order);
        QCOMPARE(got.Item(1), m.mcLLcritIntensities.Find(QString("N7") + order[0]));   // the model's own
        QCOMPARE(h.s().CoveringObjectiveIntensities("N5").Count(), 0);
    }

    void intensitiesMadeAndReplaced() {
        Host h;
        ModelContext &m = h.m();
        const int next = m.mNextIntensID;
        const auto made = h.s().ModelFormulaIntensity("N6", "", "Outstanding");
        const QString iid = QString("I%1").arg(next);
        QCOMPARE(made->IID, iid);
        QCOMPARE(m.mNextIntensID, next + 1);
        QCOMPARE(m.mcIntensities.Item(iid).IntensityName, QString("Outstanding"));
        QVERIFY(!m.mcLLcritIntensities.Exists("N6" + iid));   // unsaved until the host stores it
        QVERIFY(!h.s().ModelFormulaIntensity("N6", "I99"));
        QCOMPARE(h.s().ModelFormulaIntensity("N6", "I2").get(), m.mcLLcritIntensities.Find(QString("N6I2")));

        Intensity good;
        good.IID = "I2";
        good.IntensityName = "Very good";
        const int count = m.mcIntensities.Count();
        h.s().setModelIntensity(good);
        QCOMPARE(m.mcIntensities.Count(), count);
        QCOMPARE(h.s().ModelIntensity("I2").IntensityName, QString("Very good"));
        QCOMPARE(errorOf([&] { h.s().ModelIntensity("I99"); }), 5);

        const llCritIntensity &use = h.s().ModelNewIntensityAndLLCritIntensity("N6", "Adequate", 0, 0.3, false);
        QCOMPARE(use.Lpriority, 0.3);
        QCOMPARE(m.mcIntensities.Item(use.IID).IntensityName, QString("Adequate"));
        QVERIFY(m.mLLcritFormulasChanged);
        const auto first = h.s().ModelLLCritIntensities();
        const auto second = h.s().ModelLLCritIntensities();
        QVERIFY(first != second && first->Count() == second->Count());

        // The new intensity and its use last through a save.
        m.subFileSave();
        QCOMPARE(h.cn().Scalar("SELECT IntensityName FROM Intensities WHERE IID = ?", {use.IID}).toString(),
                 QString("Adequate"));
        QCOMPARE(h.cn().Scalar("SELECT Lpriority FROM llCritIntensities WHERE WRT = 'N6' AND IID = ?", {use.IID}).toDouble(),
                 0.3);
    }

    // ---- clipboard alternatives ----------------------------------------------------------
    void alternativesFromClipboard_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("CR LF") << "Alpha\r\nBeta\r\nGamma" << QStringList{"Alpha", "Beta", "Gamma"};
        QTest::newRow("LF, ending with a break") << "Alpha\nBeta\n" << QStringList{"Alpha", "Beta"};
        QTest::newRow("CR") << "Alpha\rBeta" << QStringList{"Alpha", "Beta"};
        QTest::newRow("beginning with a break") << "\r\nAlpha" << QStringList{"Alpha"};
        QTest::newRow("300 characters") << QString(300, u'x') << QStringList{QString(255, u'x')};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void alternativesFromClipboard() {
        QFETCH(QString, text);
        QFETCH(QStringList, added);
        Host h;
        ModelContext &m = h.m();
        const QStringList before = aidsOf(m);
        QGuiApplication::clipboard()->setText(text);
        h.s().AddAlternativesFromClipboard(true);
        QStringList names;
        for (const AltGlobal &a : m.mcAltsGlobal)
            if (!before.contains(a.AID)) {
                names << a.AltName;
                QVERIFY(items(m.mcAltsActive).contains(a.AID));
            }
        QCOMPARE(names, added);
    }

    void clipboardAskedAndRefused() {
        Host h;
        ModelContext &m = h.m();
        QGuiApplication::clipboard()->setText("Alpha\nBeta");
        const auto before = Prompt::responder();
        auto p = std::make_shared<Prompt::ScriptedResponder>();
        p->expectMessage(Prompt::vbNo, "Insert the following Alternatives");
        Prompt::setResponder(p);
        h.s().AddAlternativesFromClipboard(false);
        Prompt::setResponder(before);
        QVERIFY(p->failures().isEmpty() && p->allAnswered());
        QCOMPARE(m.mcAltsGlobal.Count(), 5);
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

QV_TEST_MAIN(tst_ObjectModel2)
} // namespace tests_objectmodel2
#include "tst_objectmodel2.moc"
