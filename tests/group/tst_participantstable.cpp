// The participants table on the sample model: the active query's rows with
// the key and name columns first, edits checked and written straight into
// People, the Delete key, the query panel (apply, refuse, saved queries kept
// as views) and the table following changes made elsewhere, over a model
// alone; tst_groupwindow.cpp has the participants window and tab
// of a main window.
#include "ModelFixture.h"
#include "NullHostsGroup.h"
#include "NullHostsLoading.h"
#include "QvTest.h"
#include "common/ProcessState.h"
#include "group/ParticipantsView.h"
#include "common/StartupSettings.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTimer>
#include "platform/toolbars/ToolbarControl.h"
#include "model/ModelChanges.h"
#include "model/ops/GroupWrites.h"
#include <functional>
#include <memory>

namespace tests_participantstable {
namespace {
// Drives a ParticipantsView over a freshly built sample model and checks what it leaves in three
// places: the grid, the People table of the open connection, and the model's active query and
// unsaved mark. Sample owns the model and opens the view at the first call of table(), so a test
// can set up the model or the settings before the table opens. Prompts are scripted before the
// call that raises them. The data-driven tests take their cases from the matching _data slot, and
// followsChangesMadeElsewhere takes whole steps as functions, which is why Sample is declared here
// ahead of its definition.
struct Sample;
}
using Step = std::function<void(Sample &, class ::ParticipantsView &)>;
} // namespace tests_participantstable
// Lets a Step travel in a QVariant, as the test data columns need. The macro must stand at global
// scope, so the namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(tests_participantstable::Step)

namespace tests_participantstable {

namespace {

// One test's model and, once asked for, its table. The order of the fields matters: m is bound to
// loaded.model, so loaded has to be constructed before it.
struct Sample {
    QvTest::LoadedModel loaded;
    ModelContext &m = loaded.model;
    // Null until table() is called. A test may reset it to close the table and have the next
    // table() call open a new one on the same model.
    std::unique_ptr<ParticipantsView> view;

    // The counter gives every Sample in the process its own folder (people1, people2 and so on),
    // so no test meets the rows another one changed.
    explicit Sample(QvTest::Prompts &p) {
        static int copies = 0;
        const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("people%1").arg(++copies)) +
                                                      QStringLiteral("/Sample.ahp"));
        loaded.loadWithoutName(path, *p);
        // Tests read the unsaved mark to tell whether an edit was taken, so it has to start out
        // false whatever loading did to it.
        m.changes().setUnsavedByHand(false);
    }
    // The view works on the model and its connection, so it is destroyed before the connection is
    // closed. The check covers a model that has no connection.
    ~Sample() {
        view.reset();
        if (m.mAdoCn) m.mAdoCn->Close();
    }
    // Opens the table on first use. Settings that matter at opening, such as mPeopleActive or the
    // technographer's keypad, must be in place before the first call, and rowOf() and colOf()
    // count as such calls too.
    ParticipantsView &table() {
        if (!view) {
            view = std::make_unique<ParticipantsView>(m, QvTest::nullGroupWindowHost(m));
            view->showTable();
        }
        return *view;
    }
    // Reads past the view, straight from the connection, so a check shows what was really stored
    // and not what the grid displays.
    QVariant db(const QString &sql, const QVariantList &params = {}) { return m.mAdoCn->Scalar(sql, params); }
    // Grid row of a participant, found by the PID text in column 1. Row 0 holds the field names,
    // so the search begins at 1; -1 means that the active query does not list him.
    int rowOf(int pid) {
        FlexGrid *g = table().gridPeople;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 1) == QString::number(pid)) return r;
        return -1;
    }
    // A field that is not shown gives the grid's Cols(), one past the last column, and not -1.
    // Tests for presence therefore compare with Cols().
    int colOf(const char *field) { return table().colOfFieldInPeopleGrid(QString::fromLatin1(field)); }
    // Names of the queries stored in the model file. The standard queries offered in the list are
    // not among them until one is saved under its name.
    QStringList views() {
        QStringList out;
        for (const auto &v : ParticipantsView::savedQueries(*m.mAdoCn)) out << v.first;
        return out;
    }
};

} // namespace

// Participants of the sample are PID 0 to 3, four rows in all; 1 is the combined one, 2 is Dana
// Reyes and 3 is Sam Okafor with keypad 3. The expected counts and messages below rest on these
// rows.
class tst_participantstable : public QObject {
    Q_OBJECT
private slots:
    // The setting belongs to the process and not to a Sample, so a number left by one test would
    // raise the keypad warning or refusals in the next. Qt Test calls this before every test
    // function and every data row.
    void init() { StartupSettings::values().gKeypadTechnographer = 0; }

    void opensOnTheActiveQuery() {
        QvTest::Prompts p;
        Sample s(p);
        // With no active query the table must choose its own, and it writes that choice back into
        // the model, as the next check shows.
        s.m.mPeopleActive.clear();
        ParticipantsView &t = s.table();
        QCOMPARE(s.m.mPeopleActive, QStringLiteral("select * from People order by PID"));
        FlexGrid *g = t.gridPeople;
        QCOMPARE(g->TextMatrix(0, 1), QStringLiteral("PID"));
        QCOMPARE(g->TextMatrix(0, 2), QStringLiteral("PersonName"));
        QCOMPARE(g->TextMatrix(0, 3), QStringLiteral("Email"));
        QCOMPARE(g->TextMatrix(0, g->Cols() - 1), QStringLiteral("LastChanged"));
        QCOMPARE(g->Rows() - 1, s.db(QStringLiteral("SELECT count(*) FROM People")).toInt());
        // The cursor starts on the participant the model is working as, in the name column.
        QCOMPARE(g->Row(), s.rowOf(int(s.m.mPID)));
        QCOMPARE(g->Col(), 2);
        QCOMPARE(t.colOfFieldInPeopleGrid(QStringLiteral("pid")), g->Cols());   // case matters
        // The standard queries are offered, and the model file holds no view for them.
        QCOMPARE(t.cbQPquerydefs->findText(QStringLiteral("QP_Female")), 2);
        QCOMPARE(t.cbQPquerydefs->itemText(0), QStringLiteral("QP_AllPeople"));
        QVERIFY(s.views().isEmpty());
        QCOMPARE(t.txtSQL->toPlainText(), s.m.mPeopleActive);
        QV_VERIFY_PROMPTS(p);
    }

    // A query the model holds that is not a plain query of People is refused
    // with a message (the cross join would run without end on a real table).
    void aQueryThatCannotRunGivesWayToAll_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("a second statement") << "SELECT * FROM People; DELETE FROM People";
        QTest::newRow("People eight times")
            << "select * from People a, People b, People c, People d, People e, People f, People g, People h";
    }
    // The bad query is planted in the model before the table opens, since it is the opening that
    // checks it. The view then replaces it in the model as well, so the refused text does not come
    // up again.
    void aQueryThatCannotRunGivesWayToAll() {
        QFETCH(QString, sql);
        QvTest::Prompts p;
        Sample s(p);
        s.m.mPeopleActive = sql;
        p->expectMessage(Prompt::vbOK, QStringLiteral("not a plain query of the People table: every participant is shown"));
        ParticipantsView &t = s.table();
        QCOMPARE(s.m.mPeopleActive, QStringLiteral("Select * from People order by PID"));
        QCOMPARE(t.gridPeople->Rows() - 1, 4);
        // Four rows left in People show that the DELETE after the semicolon was not run.
        QCOMPARE(s.db(QStringLiteral("SELECT count(*) FROM People")).toInt(), 4);
        QV_VERIFY_PROMPTS(p);
    }

    void technographerKeypadWarnsAtOpening() {
        QvTest::Prompts p;
        Sample s(p);
        // Participant 3 holds keypad 3, so this number clashes. It must be set before table(),
        // because the warning belongs to the opening.
        StartupSettings::values().gKeypadTechnographer = 3;
        p->expectMessage(Prompt::vbOK, QStringLiteral("same KP number as Technographer"));
        s.table();
        QV_VERIFY_PROMPTS(p);
    }

    void editRules_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("pid");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("technographer");
        // A refusal text is part of the message expected. A lone "-" stands for an edit refused
        // without a message.
        QTest::addColumn<QString>("refusal");   // empty: accepted and stored
        // 250 is the highest keypad number taken; the next row tries 251, the first one refused.
        QTest::newRow("keypad 250") << "Keypad" << 2 << "250" << 0 << "";
        QTest::newRow("keypad 251") << "Keypad" << 2 << "251" << 0 << "up to 250";
        QTest::newRow("technographer's keypad") << "Keypad" << 2 << "9" << 9 << "Technographer keypad";
        // A technographer keypad of 0 means there is none, so entering 0 is no clash although the
        // two numbers are equal.
        QTest::newRow("keypad 0 without technographer") << "Keypad" << 2 << "0" << 0 << "";
        QTest::newRow("keypad of another participant") << "Keypad" << 2 << "3" << 0 << "already assigned to Sam Okafor";
        // The search for another holder has to leave out the participant being edited, or entering
        // his own number again would be refused.
        QTest::newRow("own keypad again") << "Keypad" << 3 << "3" << 0 << "";
        QTest::newRow("combined renamed") << "PersonName" << 1 << "Group" << 0 << "cannot be renamed";
        QTest::newRow("individual renamed") << "PersonName" << 2 << "Dana R." << 0 << "";
        QTest::newRow("PID") << "PID" << 2 << "7" << 0 << "-";
        // The entry must reach the database as a value and come back letter for letter, quotes and
        // semicolons included.
        QTest::newRow("quote in a text") << "Email" << 3 << "o'neil\"; DROP TABLE People; --" << 0 << "";
    }
    void editRules() {
        QFETCH(QString, field);
        QFETCH(int, pid);
        QFETCH(QString, entry);
        QFETCH(int, technographer);
        QFETCH(QString, refusal);
        QvTest::Prompts p;
        Sample s(p);
        ParticipantsView &t = s.table();
        // Set after the table is open, so that only the edit is tested and the warning at opening
        // cannot come up. The row with 9 needs this value at the time of acceptEdit.
        StartupSettings::values().gKeypadTechnographer = qint16(technographer);
        const QString sql = QStringLiteral("SELECT \"%1\" FROM People WHERE PID = ?").arg(field);
        const QVariant before = s.db(sql, {pid});
        const int col = t.colOfFieldInPeopleGrid(field);
        if (!refusal.isEmpty() && refusal != QLatin1String("-")) p->expectMessage(Prompt::vbOK, refusal);
        const bool accepted = t.acceptEdit(s.rowOf(pid), col, entry);
        QCOMPARE(accepted, refusal.isEmpty());
        // One check for both outcomes: the stored value is the entry if it was accepted, otherwise
        // what was there before.
        QCOMPARE(s.db(sql, {pid}).toString(), accepted ? entry : before.toString());
        // A refused edit must not mark the model as unsaved either.
        QCOMPARE(s.m.mEditsNotInWorkingCopy, accepted);
        // A refused edit of the key moves the cursor off it, to the name column.
        if (field == QLatin1String("PID")) QCOMPARE(t.gridPeople->Col(), 2);
        QV_VERIFY_PROMPTS(p);
    }

    // Yes/no fields read Yes and No and take them back as -1 and 0; anything else is refused.
    void yesNoFieldsShowYesAndNo() {
        QvTest::Prompts p;
        Sample s(p);
        ParticipantsView &t = s.table();
        const int combined = s.colOf("Combined");
        const int participating = s.colOf("Participating");
        QCOMPARE(t.gridPeople->TextMatrix(s.rowOf(1), combined), QStringLiteral("Yes"));
        QCOMPARE(t.gridPeople->TextMatrix(s.rowOf(0), combined), QStringLiteral("No"));
        // Covers every listed participant, so a raw -1 or 0 showing through in either column is
        // caught. An empty cell is allowed.
        for (int r = 1; r < t.gridPeople->Rows(); ++r)
            for (int c : {combined, participating}) {
                const QString shown = t.gridPeople->TextMatrix(r, c);
                QVERIFY2(shown.isEmpty() || shown == QLatin1String("Yes") || shown == QLatin1String("No"), qPrintable(shown));
            }
        const QString sql = QStringLiteral("SELECT Participating FROM People WHERE PID = ?");
        QVERIFY(t.acceptEdit(s.rowOf(2), participating, QStringLiteral("No")));
        QCOMPARE(s.db(sql, {2}).toInt(), 0);
        // The word is taken in any of the cases tried here: "No" above is stored as 0, and "yes"
        // in small letters as -1.
        QVERIFY(t.acceptEdit(s.rowOf(2), participating, QStringLiteral("yes")));
        QCOMPARE(s.db(sql, {2}).toInt(), -1);
        p->expectMessage(Prompt::vbOK, QStringLiteral("Enter Yes or No in Participating."));
        QVERIFY(!t.acceptEdit(s.rowOf(2), participating, QStringLiteral("maybe")));
        // The refused word leaves the -1 of the accepted edit before it.
        QCOMPARE(s.db(sql, {2}).toInt(), -1);
        QV_VERIFY_PROMPTS(p);
    }

    // The grid shows only the active query's participants; a keypad held by
    // one it leaves out is refused all the same.
    void aKeypadHeldOutsideTheQueryIsRefused() {
        QvTest::Prompts p;
        Sample s(p);
        s.m.mPeopleActive = QStringLiteral("SELECT * FROM People WHERE PID <> 3 ORDER BY PID");
        ParticipantsView &t = s.table();
        // Makes sure the holder of the keypad is really off the grid; otherwise a search of the
        // grid's rows alone would pass this test.
        QCOMPARE(s.rowOf(3), -1);
        const QVariant keypad3 = s.db(QStringLiteral("SELECT Keypad FROM People WHERE PID = 3"));
        // The sample must give participant 3 a keypad, since without a number there would be
        // nothing to clash with.
        QVERIFY(!keypad3.isNull());
        p->expectMessage(Prompt::vbOK, QStringLiteral("already assigned to"));
        QVERIFY(!t.acceptEdit(s.rowOf(2), s.colOf("Keypad"), keypad3.toString()));
        QCOMPARE(s.db(QStringLiteral("SELECT count(*) FROM People WHERE Keypad = ?"), {keypad3}).toInt(), 1);
        QV_VERIFY_PROMPTS(p);
    }

    void typingIntoPidIsRefused() {
        QvTest::Prompts p;
        Sample s(p);
        ParticipantsView &t = s.table();
        p->expectMessage(Prompt::vbOK, QStringLiteral("This field cannot be changed."));
        // The key is turned away as it is typed, before any text reaches acceptEdit; the result
        // tells whether the editor may take it.
        QVERIFY(!t.keyTypedInEditor(s.colOf("PID")));
        QVERIFY(t.keyTypedInEditor(s.colOf("Email")));
        QV_VERIFY_PROMPTS(p);
    }

    void passwordIsNeverShownOrStoredInClear() {
        QvTest::Prompts p;
        Sample s(p);
        ParticipantsView &t = s.table();
        QVERIFY(t.acceptEdit(s.rowOf(2), s.colOf("Password"), QStringLiteral("secret")));
        const QString stored = s.db(QStringLiteral("SELECT Password FROM People WHERE PID = 2")).toString();
        QVERIFY(!stored.isEmpty());
        QVERIFY(!stored.contains(QStringLiteral("secret"), Qt::CaseInsensitive));
        // Opening the table anew makes the grid read the stored row instead of keeping the text
        // just typed. The reference t is dead from here on, so the next line goes through
        // s.table().
        s.view.reset();
        QVERIFY(!s.table().gridPeople->TextMatrix(s.rowOf(2), s.colOf("Password")).contains(QStringLiteral("secret")));
    }

    void deleteKeyClearsOneField() {
        QvTest::Prompts p;
        Sample s(p);
        ParticipantsView &t = s.table();
        // deleteKey() takes no arguments and works on the grid's current cell, so row and column
        // are set first.
        t.gridPeople->setRow(s.rowOf(2));
        t.gridPeople->setCol(s.colOf("Email"));
        t.deleteKey();
        // The field becomes NULL, not an empty text; participant 3 keeps his address, which shows
        // that only one row was written.
        QVERIFY(s.db(QStringLiteral("SELECT Email FROM People WHERE PID = 2")).isNull());
        QVERIFY(!s.db(QStringLiteral("SELECT Email FROM People WHERE PID = 3")).isNull());
        QVERIFY(t.gridPeople->TextMatrix(s.rowOf(2), s.colOf("Email")).isEmpty());
        // The field cleared is a change the next save keeps.
        QVERIFY(s.m.mEditsNotInWorkingCopy);
        // The name, the flags and the key stay: nothing changes.
        s.m.changes().setUnsavedByHand(false);
        t.gridPeople->setCol(s.colOf("PersonName"));
        // No message is scripted here: the key is ignored silently on a name.
        t.deleteKey();
        QCOMPARE(s.db(QStringLiteral("SELECT PersonName FROM People WHERE PID = 2")).toString(), QStringLiteral("Dana Reyes"));
        QVERIFY(!s.m.mEditsNotInWorkingCopy);
        QV_VERIFY_PROMPTS(p);
    }

    void applyingQueries_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");   // empty: applied silently
        QTest::addColumn<bool>("active");       // the text became the active query
        QTest::addColumn<int>("rows");          // the grid's data rows afterwards; -1 unchanged
        // PID > 1 leaves participants 2 and 3, hence 2 rows. The leading blanks stay in the text
        // that becomes active.
        QTest::newRow("lower case, blanks") << "   select * from People where PID > 1 order by PID" << "" << true << 2;
        QTest::newRow("update") << "UPDATE People SET PersonName = 'x'" << "Only 'SELECT'" << false << -1;
        QTest::newRow("asterisk") << "*" << "Only 'SELECT'" << false << -1;
        QTest::newRow("second statement") << "SELECT * FROM People; DROP TABLE People" << "not a plain query" << false << -1;
        QTest::newRow("other table") << "SELECT * FROM Judgments" << "not a plain query" << false << -1;
        // The text passes as a plain query of People and fails only when the database looks for
        // the column, so the message names that column.
        QTest::newRow("no such column") << "SELECT * FROM People WHERE Nosuch = 1" << "Nosuch" << false << -1;
        // An empty result is no refusal: the message appears, but the query becomes active and the
        // grid keeps only its row of field names.
        QTest::newRow("no rows") << "SELECT * FROM People WHERE PID > 99" << "No records match." << true << 0;
    }
    void applyingQueries() {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QFETCH(bool, active);
        QFETCH(int, rows);
        QvTest::Prompts p;
        Sample s(p);
        ParticipantsView &t = s.table();
        const QString before = s.m.mPeopleActive;
        const int rowsBefore = t.gridPeople->Rows();
        t.txtSQL->setPlainText(sql);
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        // Reads its query from txtSQL, which is why the text is placed there first.
        t.applyPeopleQuerySQL();
        QCOMPARE(s.m.mPeopleActive, active ? sql : before);
        // A query applied is the model's until the next save; one refused leaves it saved.
        QCOMPARE(s.m.changes().unsaved(), active);
        // Grid rows include the heading: 2 participants give 3 rows and none gives 1. With -1 the
        // grid must still have the 5 rows it opened with.
        QCOMPARE(t.gridPeople->Rows(), rows < 0 ? rowsBefore : rows + 1);
        QCOMPARE(s.db(QStringLiteral("SELECT count(*) FROM People")).toInt(), 4);
        if (rows > 0) QCOMPARE(t.lblCount->text(), QStringLiteral(" %1 Recs.").arg(rows));
        QV_VERIFY_PROMPTS(p);
    }

    void listSelectsTheAppliedSavedQuery() {
        QvTest::Prompts p;
        Sample s(p);
        ParticipantsView &t = s.table();
        t.applyStandard(QStringLiteral("SELECT * FROM People ORDER BY PID; "));
        QCOMPARE(t.cbQPquerydefs->currentText(), QStringLiteral("QP_AllPeople"));
        QCOMPARE(t.cbQPquerydefs->currentIndex(), 0);
        t.applyStandard(QStringLiteral("Select * from People where Participating <> 0 order by PID "));
        // This text belongs to no query in the list, so the list shows no name instead of keeping
        // the last one.
        QCOMPARE(t.cbQPquerydefs->currentText(), QString());
        // Choosing an entry applies its text.
        const int idx = t.cbQPquerydefs->findText(QStringLiteral("QP_AllButFacilitatorAndCombined"));
        QVERIFY(idx >= 0);
        t.chooseQuery(idx);
        QCOMPARE(s.m.mPeopleActive, QStringLiteral("SELECT * FROM People WHERE PID > 1 ORDER BY PID"));
        // PID > 1 leaves out the facilitator, 0, and the combined participant, 1; 2 and 3 remain.
        QCOMPARE(t.gridPeople->Rows() - 1, 2);
        // Goes back to the query the table was opened with, past all three applied since, and not
        // just one step.
        t.revertQuery();
        QCOMPARE(s.m.mPeopleActive, t.mPeopleActiveWhenOpened);
        QV_VERIFY_PROMPTS(p);
    }

    void savingAndDeletingQueries() {
        QvTest::Prompts p;
        Sample s(p);
        ParticipantsView &t = s.table();
        const QString mine = QStringLiteral("SELECT * FROM People WHERE PID >= 2");
        t.txtSQL->setPlainText(mine);
        // A name with brackets and quotes is only a name.
        const QString odd = QStringLiteral("x]\"; DROP TABLE People; --");
        // The name dialog is modal, so its answer has to be scripted before saveQuery() is called.
        // The same holds for the pairs of dialog and question below, which are answered in the
        // order given.
        p->expectDialog(QStringLiteral("frmLongInputBox"), true, [&](QDialog &d) { d.findChild<QLineEdit *>()->setText(odd); });
        t.saveQuery();
        QVERIFY(s.views().contains(odd));
        QVERIFY(s.m.mAdoCn->TableExists(QStringLiteral("People")));
        QVERIFY(s.m.mPeopleActive != mine);   // saving does not apply
        // An existing name: No asks again, Yes replaces.
        t.txtSQL->setPlainText(QStringLiteral("SELECT * FROM People WHERE PID = 3"));
        p->expectDialog(QStringLiteral("frmLongInputBox"), true, [&](QDialog &d) { d.findChild<QLineEdit *>()->setText(odd); });
        p->expectMessage(Prompt::vbNo, QStringLiteral("Replace existing query?"));
        p->expectDialog(QStringLiteral("frmLongInputBox"), true, [&](QDialog &d) { d.findChild<QLineEdit *>()->setText(odd); });
        p->expectMessage(Prompt::vbYes, QStringLiteral("Replace existing query?"));
        t.saveQuery();
        QString text;
        for (const auto &v : ParticipantsView::savedQueries(*s.m.mAdoCn))
            if (v.first == odd) text = v.second;
        // The text read back is the second one, so the Yes replaced the stored query under the
        // same name.
        QCOMPARE(text, QStringLiteral("SELECT * FROM People WHERE PID = 3"));
        // A hostile text is not kept.
        t.txtSQL->setPlainText(QStringLiteral("SELECT * FROM People; DELETE FROM People"));
        // The name is asked for first and the text refused afterwards, so both prompts are
        // expected, in this order.
        p->expectDialog(QStringLiteral("frmLongInputBox"), true, [&](QDialog &d) { d.findChild<QLineEdit *>()->setText(QStringLiteral("bad")); });
        p->expectMessage(Prompt::vbOK, QStringLiteral("not a plain query"));
        t.saveQuery();
        QVERIFY(!s.views().contains(QStringLiteral("bad")));
        // A deleted standard query comes back at the next opening.
        t.cbQPquerydefs->setCurrentIndex(t.cbQPquerydefs->findText(QStringLiteral("QP_Female")));
        p->expectMessage(Prompt::vbYes, QStringLiteral("Delete query QP_Female?"));
        t.deletePeopleQuery();
        QCOMPARE(t.cbQPquerydefs->findText(QStringLiteral("QP_Female")), -1);
        // Closing the table ends the life of t; the rest of this test has to go through s.table().
        s.view.reset();
        QCOMPARE(s.table().cbQPquerydefs->findText(QStringLiteral("QP_Female")) >= 0, true);
        // A stored query under a standard name takes its place in the list.
        s.table().txtSQL->setPlainText(QStringLiteral("SELECT * FROM People WHERE PID = 2"));
        p->expectDialog(QStringLiteral("frmLongInputBox"), true,
                        [&](QDialog &d) { d.findChild<QLineEdit *>()->setText(QStringLiteral("QP_Male")); });
        s.table().saveQuery();
        // Stored queries stand together in the list in front of the standard ones left, so QP_Male
        // moves up to the place right after the other stored query.
        QCOMPARE(s.table().cbQPquerydefs->findText(QStringLiteral("QP_Male")), s.table().cbQPquerydefs->findText(odd) + 1);
        // Two stored queries and eight standard ones, less the standard QP_Male, which the stored
        // one replaces: 9 entries.
        QCOMPARE(s.table().cbQPquerydefs->count(), 2 + 8 - 1);
        s.table().chooseQuery(s.table().cbQPquerydefs->findText(QStringLiteral("QP_Male")));
        QCOMPARE(s.m.mPeopleActive, QStringLiteral("SELECT * FROM People WHERE PID = 2"));
        QV_VERIFY_PROMPTS(p);
    }

    void columns_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("declared");   // empty: refused
        QTest::newRow("text of one") << "Sex" << "String" << "1" << "VARCHAR(1)";
        // Only the name Weight fixes the type, as addFieldDialogRules shows; weight2 keeps the
        // Long chosen for it and is declared INTEGER.
        QTest::newRow("weight is single") << "weight2" << "Long" << "4" << "INTEGER";
        // The database does not tell column names apart by case, so EMAIL clashes with the Email
        // already there.
        QTest::newRow("same name, other case") << "EMAIL" << "Long" << "4" << "";
        QTest::newRow("not an identifier") << "a] INT; DROP TABLE People; --" << "Long" << "4" << "";
    }
    void columns() {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QString, size);
        QFETCH(QString, declared);
        QvTest::Prompts p;
        Sample s(p);
        ParticipantsView &t = s.table();
        const int before = s.m.mAdoCn->Columns(QStringLiteral("People")).size();
        p->expectDialog(QStringLiteral("frmAddField"), true, [&](QDialog &d) {
            auto &f = static_cast<frmAddField &>(d);
            // The name goes in first because it can set and lock the type, so a type chosen
            // earlier could be overruled.
            f.txtName->setText(name);
            f.cmbType->setCurrentText(type);
            f.txtSize->setText(size);
            QVERIFY(f.cmdAdd->isEnabled());
            f.cmdAdd_Click();
        });
        if (declared.isEmpty()) p->expectMessage(Prompt::vbOK);
        t.mnuEditAddField_Click();
        QString got;
        for (const db::ColumnInfo &c : s.m.mAdoCn->Columns(QStringLiteral("People")))
            if (c.name == name) got = c.type;
        QVERIFY(got.contains(declared, Qt::CaseInsensitive));
        QCOMPARE(s.m.mAdoCn->Columns(QStringLiteral("People")).size(), before + (declared.isEmpty() ? 0 : 1));
        // A column number below Cols() means the field is shown. The lookup minds the case, so
        // EMAIL is not found even though Email is in the grid.
        QCOMPARE(t.colOfFieldInPeopleGrid(name) < t.gridPeople->Cols(), !declared.isEmpty());
        QVERIFY(s.m.mAdoCn->TableExists(QStringLiteral("People")));
        QV_VERIFY_PROMPTS(p);
    }

    void addFieldDialogRules() {
        QvTest::Prompts p;
        frmAddField f;
        f.txtName->setText(QStringLiteral("Weight"));
        // Typing the name Weight picks Single and locks the list; the other name entered below
        // unlocks it again.
        QCOMPARE(f.cmbType->currentText(), QStringLiteral("Single"));
        QVERIFY(!f.cmbType->isEnabled());
        QVERIFY(f.cmdAdd->isEnabled());
        f.txtName->setText(QStringLiteral("Notes"));
        QVERIFY(f.cmbType->isEnabled());
        f.cmbType->setCurrentText(QStringLiteral("String"));
        QCOMPARE(f.txtSize->text(), QStringLiteral("0"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("Field size cannot be zero for string"));
        f.cmdAdd_Click();
        // A refused field leaves mFieldName empty, so the dialog holds no field to add.
        QVERIFY(f.mFieldName.isEmpty());
        QV_VERIFY_PROMPTS(p);
    }

    void deletingAndRenamingColumns() {
        QvTest::Prompts p;
        Sample s(p);
        ParticipantsView &t = s.table();
        // The delete and rename commands work on the grid's current column, so each case sets it
        // first.
        t.gridPeople->setCol(s.colOf("Eval"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("Eval cannot be deleted"));
        t.mnuEditDeleteField_Click();
        QVERIFY(s.m.mAdoCn->ColumnExists(QStringLiteral("People"), QStringLiteral("Eval")));
        t.gridPeople->setCol(s.colOf("Keypad"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("Keypad cannot be renamed"));
        t.mnuEditRenameField_Click();
        t.gridPeople->setCol(s.colOf("Email"));
        // Here OK is consent and the column goes; in the two refusals above it only closes the
        // message.
        p->expectMessage(Prompt::vbOK, QStringLiteral("OK to delete field Email"));
        t.mnuEditDeleteField_Click();
        QVERIFY(!s.m.mAdoCn->ColumnExists(QStringLiteral("People"), QStringLiteral("Email")));
        // Cols() as the result means the field has left the grid as well as the table.
        QCOMPARE(s.colOf("Email"), t.gridPeople->Cols());
        t.gridPeople->setCol(s.colOf("Location"));
        p->expectInput(QStringLiteral("Town"), QStringLiteral("New Name:"));
        t.mnuEditRenameField_Click();
        QVERIFY(s.m.mAdoCn->ColumnExists(QStringLiteral("People"), QStringLiteral("Town")));
        QVERIFY(s.colOf("Town") < t.gridPeople->Cols());
        t.gridPeople->setCol(s.colOf("Town"));
        p->expectInput(QStringLiteral("x\" TO PID; --"), QStringLiteral("New Name:"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("letters, digits"));
        t.mnuEditRenameField_Click();
        QVERIFY(s.m.mAdoCn->ColumnExists(QStringLiteral("People"), QStringLiteral("Town")));
        QV_VERIFY_PROMPTS(p);
    }

    // The table follows the changes of the participants made elsewhere: drawn
    // once when the command that made them is done (or, outside any command,
    // when the event loop next runs); its own edits are not drawn again.
    void followsChangesMadeElsewhere_data() {
        // Steps run after this function has returned, so they capture mail by value; a reference
        // would be dangling by then.
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("draws");
        QTest::addColumn<QString>("email");   // the Email cell of participant 2 afterwards
        const QString mail = QStringLiteral("dana@example.org");
        QTest::newRow("a field set by the operation alone")
            << Step([mail](Sample &s, ParticipantsView &) { GroupWrites::setPersonField(s.m, 2, QStringLiteral("Email"), mail); }) << 1
            << mail;
        QTest::newRow("two fields in one command") << Step([mail](Sample &s, ParticipantsView &t) {
            // The command lasts until the step returns. Events processed inside it must not draw,
            // and its end leads to one draw for both fields, not two.
            const ModelChanges::Command command(s.m.changes());
            GroupWrites::setPersonField(s.m, 2, QStringLiteral("Email"), mail);
            GroupWrites::setPersonField(s.m, 3, QStringLiteral("Email"), mail);
            QCoreApplication::processEvents();
            QCOMPARE(t.mFollowedDraws, 0);   // nothing half made is drawn
        }) << 1 << mail;
        QTest::newRow("a participant added") << Step([](Sample &s, ParticipantsView &t) {
            const int rows = t.gridPeople->Rows();
            GroupWrites::NewPeople add;
            add.names = {QStringLiteral("Ann")};
            GroupWrites::addPeople(s.m, add);
            // Lets the pending draw happen inside the step so the new row can be counted. The test
            // processes events again afterwards, and the total must still be 1.
            QCoreApplication::processEvents();
            QCOMPARE(t.gridPeople->Rows(), rows + 1);
        }) << 1 << QString();
        QTest::newRow("the other table's edit") << Step([mail](Sample &s, ParticipantsView &) {
            ParticipantsView other(s.m, QvTest::nullGroupWindowHost(s.m));
            other.showTable();
            other.show();
            // The row found in the first table also fits the second, since both show the same
            // active query.
            QVERIFY(other.acceptEdit(s.rowOf(2), other.colOfFieldInPeopleGrid(QStringLiteral("Email")), mail));
            // The second table dies with the step, so events run while it still exists; its own
            // count must stay 0 while the first table draws once.
            QCoreApplication::processEvents();
            QCOMPARE(other.mFollowedDraws, 0);
        }) << 1 << mail;
        QTest::newRow("its own edit") << Step([mail](Sample &s, ParticipantsView &t) {
            QVERIFY(t.acceptEdit(s.rowOf(2), s.colOf("Email"), mail));
            // acceptEdit() is called directly here, without the grid's editor, so the cell is
            // filled by hand; the check of the Email cell afterwards reads it.
            t.gridPeople->setTextMatrix(s.rowOf(2), s.colOf("Email"), mail);   // as the grid takes the text it accepted
        }) << 0 << QStringLiteral("dana@example.org");
    }
    void followsChangesMadeElsewhere() {
        QFETCH(Step, step);
        QFETCH(int, draws);
        QFETCH(QString, email);
        QvTest::Prompts p;
        Sample s(p);
        ParticipantsView &t = s.table();
        t.show();   // a table not on screen is bound anew when it is shown
        const QString before = t.gridPeople->TextMatrix(s.rowOf(2), s.colOf("Email"));
        // The cursor is placed on a participant the steps leave in the list, away from the cell
        // compared, so a draw that loses the position shows up below.
        t.gridPeople->setRow(s.rowOf(3));
        t.gridPeople->setCol(s.colOf("Email"));
        step(s, t);
        // A failed check inside a step returns only from the step, so the test has to stop here
        // itself.
        if (QTest::currentTestFailed()) return;
        // A change made outside any command is drawn only when events run, so the count is read
        // after this.
        QCoreApplication::processEvents();
        QCOMPARE(t.mFollowedDraws, draws);
        QCOMPARE(t.gridPeople->TextMatrix(s.rowOf(2), s.colOf("Email")), email.isEmpty() ? before : email);
        // The cell the user was on stays.
        QCOMPARE(t.gridPeople->Row(), s.rowOf(3));
        QCOMPARE(t.gridPeople->Col(), s.colOf("Email"));
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_participantstable)

} // namespace tests_participantstable
#include "tst_participantstable.moc"
