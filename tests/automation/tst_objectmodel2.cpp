// A host driving the alternatives, data, values, cells, participants,
// formulas and intensities of an open model through its session, on the
// sample model (facilitator, combined and two participants) opened in a
// session over the model alone: ratings texts resolved through cells bound
// to their own session, posted values that last through a save, active sets
// kept per participant, column renames refused and done, formulas by code
// and name, intensities in ratings and step order, clipboard alternatives.
// What the main window shows of them is in tst_objectmodel2window.cpp.
#include "ModelFixture.h"
#include "QvTest.h"
#include "NullSessionHost.h"
#include "assessment/AssessmentCommands.h"
#include "automation/ObjectModel.h"
#include "automation/Session.h"
#include "common/ProcessState.h"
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

// A copy of the sample: goal N1 over N2 (N5, N6), N3 (N7, N8) and N4; five
// alternatives A1..A5; N6 is rated with I1 Excellent, I2 Good, I3 Fair, I4 Poor.
QString sampleModel() { return QvTest::sessionSample(QStringLiteral("Model.ahp")); }

// Sessions over the sample model alone, each opened as the facilitator.
struct Host {
    // The sessions are held by pointer, so the references given out by s(), m() and cn() stay good
    // while the vector grows. They end with the Host.
    std::vector<std::unique_ptr<QvTest::ModelSession>> sessions;
    explicit Host(int count = 1) {
        for (int i = 0; i < count; ++i) {
            sessions.push_back(std::make_unique<QvTest::ModelSession>());
            sessions.back()->open(sampleModel());
        }
    }
    // This body runs before the vector is destroyed, so each session and model already counts as
    // unchanged when it is torn down, whatever edits a test left behind.
    ~Host() {
        for (auto &s : sessions) {
            s->session().setNotSavedFlag(false);
            s->model().mUserMadeChanges = false;
        }
    }
    Session &s(int i = 0) const { return sessions[std::size_t(i)]->session(); }
    ModelContext &m(int i = 0) const { return sessions[std::size_t(i)]->model(); }
    db::Connection &cn(int i = 0) const { return *m(i).mAdoCn; }
};

// Gives 0 only when f returns normally. An error that carries the number 0 becomes -1, so it
// cannot pass for success; exceptions other than QvError go through to the caller.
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
    // Cleared first, so a repeated call neither meets duplicate keys nor keeps old entries. The
    // model's order is preserved, which makes a typed "2" mean the second rating of N6; keys look
    // like "N6I2".
    m.mcClusterLLcritIntensities.Clear();
    for (const llCritIntensity &i : m.mcLLcritIntensities)
        if (i.WRT == "N6") m.mcClusterLLcritIntensities.Add(i, i.WRT + i.IID);
}

// Copies the active list in its own order, so tests can compare the sequence as well as
// membership.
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

// Taken before an operation, this list lets a test pick out the alternatives added afterwards by
// their absence from it.
QStringList aidsOf(const ModelContext &m) {
    QStringList out;
    for (const AltGlobal &a : m.mcAltsGlobal) out << a.AID;
    return out;
}

} // namespace

// Each test opens its own Host, so edits to the model or its tables do not reach the next test.
// Checks look first at the model's collections through m() and, where an edit must last, at the
// tables through cn() after subFileSave.
class tst_ObjectModel2 : public QObject {
    Q_OBJECT
private slots:
    // ---- cells ----------------------------------------------------------------------
    void cellRatingTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");   // "" for a cleared pair
        // A whole number within the list is a position, not a direct value: "2" stores I2, while
        // "0.4" below names no position and is stored as typed.
        QTest::newRow("position 2") << "2" << "I2";
        QTest::newRow("name's start") << "g" << "I2";
        QTest::newRow("whole name, other case") << "poor" << "I4";
        QTest::newRow("identifier, other case") << "i3" << "I3";
        QTest::newRow("direct value") << "0.4" << "0.4";
        // A text that matches nothing does not leave the old rating I1 in place; the pair is
        // cleared.
        QTest::newRow("nothing matches") << "xyz" << "";
    }
    void cellRatingTexts() {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        Host h;
        ModelContext &m = h.m();
        // Has to come before setData, which looks the typed text up among these ratings.
        rateAgainstN6(m);
        cDGcells cells = h.s().ModelDgCells();
        // A reference into cells, so the collection must live as long as c is used.
        QVdgCell &c = *cells.Item(QVariant("A1N6"));
        QCOMPARE(c.Data(), QString("I1"));
        // The flags are lowered first, so finding them raised afterwards shows that setData raised
        // them.
        m.mAltDataChanged = m.mAltValuesChanged = false;
        m.changes().setUnsavedByHand(false);
        c.setData(text);
        QCOMPARE(c.Data(), stored);
        const AltData &d = m.mcAltsData.Item(QString("A1N6"));
        const AltValue &v = m.mcAltsValues.Item(QString("A1N6"));
        QCOMPARE(d.Data, stored);
        QVERIFY(d.Changed && v.Changed && m.mAltDataChanged && m.mAltValuesChanged && m.mEditsNotInWorkingCopy);
        // A cleared pair is worth 0. Any other datum must get the same value that the model's own
        // formula conversion gives for the stored text, not for the typed one.
        const double expected = stored.isEmpty() ? 0.0 : m.DataToValueViaFormula("N6", stored);
        QCOMPARE(v.Value, expected);
        // A new reading shows the new datum; the save writes it.
        QCOMPARE(h.s().ModelDGCell("A1", "N6").Data(), stored);
        m.subFileSave();
        QVERIFY(!m.mEditsNotInWorkingCopy);
        // Read straight from the table, past the model's collections, to show that the datum was
        // written. toString gives an empty text for NULL, so the cleared row is compared in the
        // same way.
        QCOMPARE(h.cn().Scalar("SELECT DATA FROM AltsData WHERE PID = 0 AND AID = 'A1' AND WRT = 'N6'").toString(),
                 stored);
        QCOMPARE(h.cn().Scalar("SELECT ALTVALUE FROM AltsValues WHERE PID = 0 AND AID = 'A1' AND WRT = 'N6'").toDouble(),
                 expected);
    }

    void buildingCellsOnlyReads() {
        Host h;
        ModelContext &m = h.m();
        // Gaps are made on purpose: building the cells must show them as empty or zero without
        // filling them in the model, which the counts taken below would reveal.
        m.store().mcAltsData.Remove(QString("A2N7"));   // a pair without data
        m.store().mcAltsValues.Remove(QString("A3N4"));   // a datum without its value
        m.store().mcAltsData.Item(QString("A4N5")).Note = "{\\rtf1\\ansi a note}";
        const int data = m.mcAltsData.Count(), values = m.mcAltsValues.Count();
        m.mAltDataChanged = false;
        m.changes().setUnsavedByHand(false);
        const cDGcells cells = h.s().ModelDgCells();
        // The covering objectives are those without children: N4, N5, N6, N7 and N8. The two
        // removed records do not lower the count, since a cell stands for a pair and not for a
        // datum.
        QCOMPARE(cells.Count(), 5 * 5);   // five alternatives, five covering objectives
        QCOMPARE(m.mcAltsData.Count(), data);
        QCOMPARE(m.mcAltsValues.Count(), values);
        QVERIFY(!m.mAltDataChanged && !m.mEditsNotInWorkingCopy);
        // Alternative by alternative, and every field from its own source.
        QCOMPARE(cells.Item(QVariant(1))->AID, QString("A1"));
        // Five cells per alternative make positions 1 to 5 those of A1, and position 6 the first
        // of A2.
        QCOMPARE(cells.Item(QVariant(5))->AID, QString("A1"));
        QCOMPARE(cells.Item(QVariant(6))->AID, QString("A2"));
        const QVdgCell &rated = *cells.Item(QVariant("A5N6"));
        // Data keeps the identifier as stored, and DataDisplay carries the name of the rating it
        // refers to.
        QCOMPARE(rated.Data(), QString("I4"));
        QCOMPARE(rated.DataDisplay, QString("Poor"));
        QCOMPARE(rated.WRTname, QString("Access for clients"));
        QVERIFY(cells.Item(QVariant("A2N7"))->Data().isEmpty());
        QCOMPARE(cells.Item(QVariant("A3N4"))->Value, 0.0);
        // Text is the plain reading of the RTF note. It is trimmed because only the words matter
        // here, not the white space that the conversion may leave around them.
        QCOMPARE(cells.Item(QVariant("A4N5"))->Note.Text.trimmed(), QString("a note"));
        QVERIFY(cells.Item(QVariant("A1N5"))->Note.RichText.isEmpty());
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
        // AddGlobalAlternative puts the alternative in the model without making it active, unlike
        // the call above.
        QVERIFY(m.mcAltsGlobal.Exists(inactive) && !items(m.mcAltsActive).contains(inactive));
        // Only the AID is filled in: the rename finds the alternative by it and takes the new name
        // from the second argument.
        QVglobalAlt rec;
        rec.AID = inactive;
        h.s().setModelAlternativeName(rec, "Old warehouse");
        QCOMPARE(m.mcAltsGlobal.Item(inactive).AltName, QString("Old warehouse"));
        // Data copies carry the current name, whatever the record holds.
        m.store().mcAltsData.Item(QString("A1N5")).AltName = "stale";
        // The name comes from the alternative itself, first in mcAltsGlobal, and not from the
        // "stale" text kept in the data record.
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
        // Posting is all or nothing. The first entry is valid, yet A1N5 keeps its old value
        // because the second names a pair that does not exist.
        QVERIFY(errorOf([&] { h.s().PostAltValues(posted); }) != 0);
        // The sample holds this figure to ten decimals. A full 1/3 would not compare equal, since
        // QCOMPARE allows doubles a relative difference of only about one in 10^12.
        QCOMPARE(m.mcAltsValues.Item(QString("A1N5")).Value, 0.3333333333);
        QVERIFY(!m.mEditsNotInWorkingCopy);
        // Removing the second entry leaves only the valid one, so the same collection can now be
        // posted.
        posted.Remove(QVariant(2));
        h.s().PostAltValues(posted);
        QCOMPARE(m.mcAltsValues.Item(QString("A1N5")).Value, 0.9);
        m.subFileSave();
        QCOMPARE(h.cn().Scalar("SELECT ALTVALUE FROM AltsValues WHERE PID = 0 AND AID = 'A1' AND WRT = 'N5'").toDouble(),
                 0.9);
        h.s().PostAltValues(Automation::cAltValues());   // nothing to post
        // The save above lowered the flag, and posting an empty collection must not raise it
        // again.
        QVERIFY(!m.mEditsNotInWorkingCopy);
    }

    void dataNotesAndInsert() {
        Host h;
        ModelContext &m = h.m();
        QCOMPARE(h.s().ModelDataNotes().Count(), 0);
        h.s().InsertDataAndNote("A2", "N7", "1500", "{\\rtf1\\ansi typed}", true);
        QCOMPARE(m.mcAltsData.Item(QString("A2N7")).Data, QString("1500"));
        const cDataNotes notes = h.s().ModelDataNotes();
        // Only pairs that carry a note are listed, under the joined key of alternative and
        // objective.
        QCOMPARE(notes.Count(), 1);
        QCOMPARE(notes.Item(QVariant("A2N7"))->Text.trimmed(), QString("typed"));
        // Addresses are compared, not contents: both names must give the very same collection, so
        // a change made through one is seen through the other.
        QCOMPARE(&h.s().AlternativeData(), &h.s().AlternativeWRTData());
    }

    // ---- participants ------------------------------------------------------------------
    void participants() {
        Host h;
        ModelContext &m = h.m();
        // Written straight to the table to get a participant whose name is NULL, which must read
        // as an empty name and not stop the list.
        h.cn().Execute("UPDATE People SET PersonName = NULL WHERE PID = 3");
        const cParticipants all = h.s().ModelParticipants();
        QCOMPARE(all.Count(), 4);
        // The key is the PID written as text, so "2" finds participant 2 wherever the record
        // stands in the list.
        QCOMPARE(all.Item(QVariant("2"))->Name, QString("Dana Reyes"));
        QVERIFY(all.Item(QVariant("3"))->Name.isEmpty());

        h.s().setModelParticipantsActive({2, 3});
        cParticipants active = h.s().ModelParticipantsActive();
        QCOMPARE(active.Count(), 2);
        QVERIFY(active.Item(QVariant("2")) && active.Item(QVariant("3")));
        // Kept after a selection that worked, so the refused ones below can be shown to leave it
        // as it was.
        const QString query = m.mPeopleActive;
        // One bad entry refuses the whole list; the valid 2 beside it is not applied by itself.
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
        // Four rows although only one participant is active at this point: the record set does not
        // follow the active selection.
        QCOMPARE(rs->RecordCount(), 4);
        QVERIFY(rs->hasField("PersonName") && !rs->hasField("Password"));
        // The error may come from either call, as both stand in one lambda. The table is read next
        // to show that the name did not change.
        QVERIFY(errorOf([&] { rs->setValue("PersonName", "x"); rs->Update(); }) != 0);
        QCOMPARE(h.cn().Scalar("SELECT PersonName FROM People WHERE PID = 2").toString(), QString("Dana Reyes"));
    }

    void copyJudgmentsToOthers() {
        Host h;
        ModelContext &m = h.m();
        // Gives participant 2 a judgment that can be recognised after the copy.
        h.cn().Execute("UPDATE Judgments SET J = 5 WHERE PID = 2 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3'");
        cParticipants to;
        // The source is also among the targets. Copying must leave participant 2's own judgment in
        // place, which the last line checks.
        to.Add(2, "Dana");
        to.Add(3, "Sam");
        const int backups = m.mcBackups.Count();
        h.s().CopyPersonJudgmentOrData(2, to);   // neither kind asked for: a revert point, no copy
        QCOMPARE(m.mcBackups.Count(), backups + 1);
        // Positions start at 1, so Count() is the newest backup. The text is compared exactly,
        // including the two spaces before the number.
        QCOMPARE(m.mcBackups.Item(m.mcBackups.Count()).Description, QString("Before copying judgments and or data from  2"));
        const QVariant before = h.cn().Scalar("SELECT J FROM Judgments WHERE PID = 3 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3'");
        // Makes sure that participant 3 does not hold 5 already; otherwise finding 5 after the
        // copy would prove nothing.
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
        // The old name is matched without regard to case, while the new one is taken exactly as
        // given.
        QTest::newRow("other letter case") << "department" << "Division" << false << "Division";
        QTest::newRow("no such column") << "Nothing" << "Division" << true << "Department";
        // Email belongs to the People table of the format, so it cannot be renamed. The added
        // column must keep its name too.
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
        // A marker that must still be found under the column's final name, showing that a rename
        // carries the data along and a refusal leaves it alone.
        h.cn().Execute("UPDATE People SET Department = 'Ops' WHERE PID = 2");
        QCOMPARE(errorOf([&] { h.s().ModelPeopleColumnRename(oldName, newName); }) != 0, refused);
        QVERIFY(h.cn().ColumnExists("People", column));
        QVERIFY(h.cn().ColumnExists("People", "Email") && h.cn().ColumnExists("People", "PersonName"));
        // A column name cannot be bound as a parameter, so it is put into the statement; it comes
        // from the table above, never from the name tried.
        QCOMPARE(h.cn().Scalar(QString("SELECT %1 FROM People WHERE PID = 2").arg(column)).toString(), QString("Ops"));
    }

    // ---- active sets ---------------------------------------------------------------------
    void activeSetsStoredAndRetrieved() {
        Host h;
        ModelContext &m = h.m();
        // The sample has no such table. The first save makes it, and retrieving before that raises
        // and leaves the list empty.
        QVERIFY(!h.cn().TableExists("PeopleAltsActive"));
        cAltsActive none;
        QVERIFY(errorOf([&] { h.s().RetrieveParticipantActiveAlternatives(2, none); }) != 0);   // no table yet
        QVERIFY(none.isEmpty());
        h.s().SaveParticipantActiveAlternatives(2, none);
        QVERIFY(h.cn().TableExists("PeopleAltsActive"));
        // The list passed is empty, yet five rows are stored: they come from the model's active
        // alternatives.
        QCOMPARE(h.cn().Scalar("SELECT COUNT(*) FROM PeopleAltsActive WHERE PID = 2").toInt(), 5);
        // A second save replaces the participant's rows.
        m.store().mcAltsActive.Remove(1);
        h.s().SaveParticipantActiveAlternatives(QString("2"), none);
        // Four rows, where adding to the earlier five would give nine. A1, just taken out of the
        // model's active list, has no row left.
        QCOMPARE(h.cn().Scalar("SELECT COUNT(*) FROM PeopleAltsActive WHERE PID = 2").toInt(), 4);
        QCOMPARE(h.cn().Scalar("SELECT COUNT(*) FROM PeopleAltsActive WHERE AID = 'A1'").toInt(), 0);
        // Retrieved in the order of the alternatives' numbers, after what the list held.
        h.cn().Execute("DELETE FROM PeopleAltsActive");
        // Inserted out of order, with numbers that tell the two sortings apart: as text A10 would
        // come before A2, by number it comes last.
        for (const char *aid : {"A10", "A2", "A7"})
            h.cn().Execute("INSERT INTO PeopleAltsActive (PID, AID) VALUES (3, ?)", {QString(aid)});
        // Starts with an entry of its own, since retrieving appends to the list and does not clear
        // it.
        cAltsActive got = listOf({"X"});
        h.s().RetrieveParticipantActiveAlternatives(3, got);
        QCOMPARE(items(got), (QStringList{"X", "A2", "A7", "A10"}));
        cAltsActive empty;
        // The table exists now but holds no rows for participant 2, so the list stays empty and,
        // unlike the first retrieval, no error is raised.
        h.s().RetrieveParticipantActiveAlternatives(2, empty);
        QVERIFY(empty.isEmpty());
        // A participant that is no number: refused, nothing written.
        QCOMPARE(errorOf([&] { h.s().SaveParticipantActiveAlternatives(QString("2 OR 1=1"), none); }), 13);
        // These are the three rows inserted for participant 3, so the refused save neither added
        // nor deleted any.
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
        // A code without a name gives an empty FType, and the rest of the list is still built.
        QVERIFY(all.Item(QVariant("N7"))->FType.isEmpty());
        QCOMPARE(all.Item(QVariant("N8"))->FType, QString("PAIRWISE"));
        // ModelFormula gives the stored code, here "4", where ModelFormulas gives the name RATINGS
        // for the same objective.
        QCOMPARE(h.s().ModelFormula("N6").FType, QString("4"));
        // An unknown objective gives an empty record and no error, so the caller has to look at
        // WRT.
        QVERIFY(h.s().ModelFormula("N99").WRT.isEmpty());

        // A record as ModelFormulas gives it, set back: stored as its code, in place.
        QVformula f = *all.Item(QVariant("N5"));
        f.FType = "direct";
        f.Low = "10";
        // The record's own WRT decides: f says N5, so N5 is replaced and the N4 passed beside it
        // has no effect. The name "direct" is matched in any letter case and stored as "3".
        h.s().setModelFormula(f, "N4");
        QCOMPARE(m.mcLLcritFormulas.Item(QString("N5")).FType, QString("3"));
        QCOMPARE(m.mcLLcritFormulas.Item(QString("N5")).Low, QString("10"));
        // Still first in the collection, so the record was replaced where it stood and not removed
        // and added at the end.
        QCOMPARE(m.mcLLcritFormulas.KeyAt(1), QString("N5"));
        QCOMPARE(m.mcLLcritFormulas.Item(QString("N4")).FType, QString("2"));   // the sample's decreasing annual cost, untouched
        f.FType = "RATINGS";
        h.s().setModelFormula(f);
        QCOMPARE(m.mcLLcritFormulas.Item(QString("N5")).FType, QString("4"));
        // Names must match in full. "RATING" is refused, and the code stored just before stays.
        f.FType = "RATING";
        QVERIFY(errorOf([&] { h.s().setModelFormula(f); }) != 0);
        QCOMPARE(m.mcLLcritFormulas.Item(QString("N5")).FType, QString("4"));
    }

    void intensityOrder_data() {
        QTest::addColumn<QString>("ftype");
        QTest::addColumn<QList<double>>("figures");   // priorities for ratings, thresholds for a step
        QTest::addColumn<QStringList>("order");
        // Ratings run from the highest priority down, and equal ones keep their stored order: I2
        // and I3 at 0.5, then I1 at 0.2.
        QTest::newRow("ratings by priority") << "4" << QList<double>{0.2, 0.5, 0.5} << QStringList{"I2", "I3", "I1"};
        // Steps run the other way, from the lowest threshold up: I2 at 0, then I1 and I3, tied at
        // 10, in stored order.
        QTest::newRow("step by threshold") << "5" << QList<double>{10, 0, 10} << QStringList{"I2", "I1", "I3"};
        // As single precision both 0.3 and 0.30000001 become about 0.300000012, so they tie and I1
        // stays first. Compared as doubles, I2 would lead.
        QTest::newRow("single precision ties") << "4" << QList<double>{0.3, 0.30000001, 0.1} << QStringList{"I1", "I2", "I3"};
    }
    void intensityOrder() {
        QFETCH(QString, ftype);
        QFETCH(QList<double>, figures);
        QFETCH(QStringList, order);
        Host h;
        ModelContext &m = h.m();
        // The formula's type decides which figure is sorted on, so it is set together with the
        // matching field below.
        m.store().mcLLcritFormulas.Item(QString("N7")).FType = ftype;
        for (int i = 0; i < figures.size(); ++i) {
            llCritIntensity r;
            r.WRT = "N7";
            r.IID = QString("I%1").arg(i + 1);
            (ftype == "4" ? r.Lpriority : r.StepGE) = figures[i];
            // The objective is part of the key, so N7 can use the same identifiers I1 to I3 as N6
            // without a clash.
            m.store().mcLLcritIntensities.Add(r, r.WRT + r.IID);
        }
        const KeyedCollection<llCritIntensity *> got = h.s().CoveringObjectiveIntensities("N7");
        QStringList ids;
        for (llCritIntensity *r : got) ids << r->IID;
        QCOMPARE(ids, order);
        QCOMPARE(got.Item(1), m.mcLLcritIntensities.Find(QString("N7") + order[0]));   // the model's own
        // An objective without intensities gives an empty collection, not an error.
        QCOMPARE(h.s().CoveringObjectiveIntensities("N5").Count(), 0);
    }

    void intensitiesMadeAndReplaced() {
        Host h;
        ModelContext &m = h.m();
        // Read before the call, because making an intensity takes this number and moves the
        // counter on.
        const int next = m.mNextIntensID;
        // An empty identifier asks for a new intensity. Its name enters the model's list at once,
        // but its use under N6 does not.
        const auto made = h.s().ModelFormulaIntensity("N6", "", "Outstanding");
        const QString iid = QString("I%1").arg(next);
        QCOMPARE(made->IID, iid);
        QCOMPARE(m.mNextIntensID, next + 1);
        QCOMPARE(m.mcIntensities.Item(iid).IntensityName, QString("Outstanding"));
        QVERIFY(!m.mcLLcritIntensities.Exists("N6" + iid));   // unsaved until the host stores it
        // An identifier that is given but not found yields a null pointer, and nothing is made.
        // ModelIntensity, further down, raises 5 in that case.
        QVERIFY(!h.s().ModelFormulaIntensity("N6", "I99"));
        // For a pair that exists, the pointer leads to the model's own record and not to a copy,
        // so writing through it changes the model.
        QCOMPARE(h.s().ModelFormulaIntensity("N6", "I2").get(), m.mcLLcritIntensities.Find(QString("N6I2")));

        Intensity good;
        good.IID = "I2";
        good.IntensityName = "Very good";
        const int count = m.mcIntensities.Count();
        h.s().setModelIntensity(good);
        // The same count shows that I2 was replaced by its IID and not added a second time.
        QCOMPARE(m.mcIntensities.Count(), count);
        QCOMPARE(h.s().ModelIntensity("I2").IntensityName, QString("Very good"));
        QCOMPARE(errorOf([&] { h.s().ModelIntensity("I99"); }), 5);

        // Makes the intensity and its use under N6 in one call, and both are in the model at once,
        // unlike the use made by ModelFormulaIntensity above.
        const llCritIntensity &use = h.s().ModelNewIntensityAndLLCritIntensity("N6", "Adequate", 0, 0.3, false);
        QCOMPARE(use.Lpriority, 0.3);
        QCOMPARE(m.mcIntensities.Item(use.IID).IntensityName, QString("Adequate"));
        QVERIFY(m.mLLcritFormulasChanged);
        const auto first = h.s().ModelLLCritIntensities();
        const auto second = h.s().ModelLLCritIntensities();
        // Each call builds a new collection. Both are kept alive here, so different addresses do
        // mean different objects.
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
        // A break at the end, or at the beginning as below, makes no alternative with an empty
        // name.
        QTest::newRow("LF, ending with a break") << "Alpha\nBeta\n" << QStringList{"Alpha", "Beta"};
        QTest::newRow("CR") << "Alpha\rBeta" << QStringList{"Alpha", "Beta"};
        QTest::newRow("beginning with a break") << "\r\nAlpha" << QStringList{"Alpha"};
        // Names are cut to 255 characters, and the alternative is still added.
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
        // With true the alternatives go in without a question, so no scripted answer is needed
        // here.
        h.s().AddAlternativesFromClipboard(true);
        QStringList names;
        for (const AltGlobal &a : m.mcAltsGlobal)
            if (!before.contains(a.AID)) {
                names << a.AltName;
                // The new alternatives must be active as well as present in the model.
                QVERIFY(items(m.mcAltsActive).contains(a.AID));
            }
        QCOMPARE(names, added);
    }

    void clipboardAskedAndRefused() {
        Host h;
        ModelContext &m = h.m();
        QGuiApplication::clipboard()->setText("Alpha\nBeta");
        // The responder is shared by the whole process, so the current one is kept and put back
        // before any check: a failing QVERIFY leaves the method at once and would otherwise leave
        // the script in place.
        const auto before = Prompt::responder();
        auto p = std::make_shared<Prompt::ScriptedResponder>();
        p->expectMessage(Prompt::vbNo, "Insert the following Alternatives");
        Prompt::setResponder(p);
        h.s().AddAlternativesFromClipboard(false);
        Prompt::setResponder(before);
        // Shows that the question was really asked and answered No; without this, a call that did
        // nothing would pass the count below.
        QVERIFY(p->failures().isEmpty() && p->allAnswered());
        QCOMPARE(m.mcAltsGlobal.Count(), 5);
    }

};

QV_TEST_MAIN(tst_ObjectModel2)
} // namespace tests_objectmodel2
#include "tst_objectmodel2.moc"
