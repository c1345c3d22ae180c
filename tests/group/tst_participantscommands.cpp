// The participants window's commands over a model alone, with scripted
// prompts: adding participants, copying one to new participants, deleting
// them (kept through a save and a reload), enabling group use, copying
// judgments and data onto existing participants, the picker, the logins'
// password tries, and the group's members that automation clients use to
// add and copy participants. tst_groupwindow.cpp has what
// works a main window: the data grid shown, the printout, the replication
// from the command table and the window shown by the main window's command.
#include "DiskLimits.h"
#include "ModelFixture.h"
#include "QvTest.h"
#include "NullHostsGroup.h"
#include "NullHostsLoading.h"
#include "NullHostsAreas.h"
#include "common/Globals.h"
#include "common/MBform.h"
#include "common/ProcessState.h"
#include "common/PasswordRetries.h"
#include "group/Participants.h"
#include "group/ParticipantsView.h"
#include "group/frmPersonSwitch.h"
#include "common/StartupSettings.h"
#include "group/GroupCommands.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/printing/PageDocument.h"
#include "output/print/frmPrint.h"
#include "platform/printing/PreviewWindow.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/twips.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

#include <QClipboard>
#include <QDir>
#include <QFontMetrics>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>
#include <QElapsedTimer>
#include <QSettings>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <memory>

namespace tests_participantscommands {

namespace {

// A model alone loaded from a file, logged in as login (null: a model that
// asks no name), with its participants window loaded over it.
struct People {
    QvTest::LoadedModel loaded;
    ModelContext &m = loaded.model;
    QPointer<frmPeople> people;
    std::unique_ptr<GroupCommands> commands;

    People(QvTest::Prompts &p, const QString &path, const QString &login = QString()) {
        if (!login.isNull()) p->expectInput(login, QStringLiteral("Enter name"));
        loaded.load(path);
        m.changes().setUnsavedByHand(false);
        people = new frmPeople(m, QvTest::nullGroupWindowHost(m));
        people->loadWindow();
    }
    ~People() {
        delete people.data();
        commands.reset();
        if (m.mAdoCn) m.mAdoCn->Close();
    }
    static QString sample() {
        static int copies = 0;
        return QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("cmds%1").arg(++copies)) + QStringLiteral("/Sample.ahp"));
    }
    // The group's commands over the model, as automation reaches them.
    GroupCommands &group() {
        if (!commands) commands = QvTest::groupCommands(m);
        return *commands;
    }
    ParticipantsView &view() { return *people->view; }
    FlexGrid &grid() { return *people->view->gridPeople; }
    // The entry of the window's menus with this caption.
    QAction *entry(const QString &caption) {
        const QList<QAction *> all = people->findChildren<QAction *>();
        for (QAction *a : all)
            if (a->text() == caption) return a;
        return nullptr;
    }
    void run(const char *caption) {
        QAction *a = entry(QString::fromUtf8(caption));
        QVERIFY2(a, caption);
        a->trigger();
    }
    void select(int pid) {
        const int col = view().colOfFieldInPeopleGrid(QStringLiteral("PID"));
        for (int r = 1; r < grid().Rows(); ++r)
            if (grid().TextMatrix(r, col) == QString::number(pid)) {
                grid().setRow(r);
                return;
            }
        QFAIL("no such row");
    }
    QVariant db(const QString &sql, const QVariantList &params = {}) { return m.mAdoCn->Scalar(sql, params); }
    QList<int> pids() {
        QList<int> out;
        QStringList names;
        m.mAdoCn->forEachRow(QStringLiteral("SELECT PID FROM People ORDER BY PID"), {}, names,
                             [&](QVariant *r) { out << r[0].toInt(); });
        return out;
    }
    int rows(const char *table, int pid) {
        return db(QStringLiteral("SELECT count(*) FROM %1 WHERE PID = ?").arg(QLatin1String(table)), {pid}).toInt();
    }
};

const char *const kTables[] = {"NodeInfo", "Judgments", "AltsPrty", "AltsData", "AltsValues"};

} // namespace

class tst_ParticipantsCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        StartupSettings::values().gKeypadTechnographer = 0;
        ParticipantsView::gPeopleListChanged = false;
    }

    void addCopyAndDeleteSurviveSaveAndReload() {
        const QString path = People::sample();
        int judgmentsOfDana = 0;
        {
            QvTest::Prompts p;
            People w(p, path, QStringLiteral("Facilitator"));
            judgmentsOfDana = w.rows("Judgments", 2);
            QVERIFY(judgmentsOfDana > 0);
            QVERIFY(!w.entry(QStringLiteral("&Group enable"))->isVisible());

            p->expectInput(QStringLiteral("2"), QStringLiteral("Enter number of Participants to add"));
            w.run("&Add N Participants");
            QCOMPARE(w.grid().Rows() - 1, 6);

            w.select(2);
            p->expectMessage(Prompt::vbYes, QStringLiteral("Copy from Dana Reyes?"));
            p->expectInput(QStringLiteral("1"), QStringLiteral("How many copies?"));
            p->expectMessage(Prompt::vbYes, QStringLiteral("Copy Existing Judgments"));
            p->expectMessage(Prompt::vbNo, QStringLiteral("Copy Any Existing Data"));
            w.run("C&opy to N new participants");

            w.select(3);
            p->expectMessage(Prompt::vbYes, QStringLiteral("OK to delete Sam Okafor? "));
            w.run("&Delete Participant");
            QV_VERIFY_PROMPTS(p);
            QVERIFY(ParticipantsView::gPeopleListChanged);
            QVERIFY(w.m.mEditsNotInWorkingCopy && w.m.mPeopleUpdated);
            QCOMPARE(w.grid().Rows() - 1, 6);
            QCOMPARE(w.grid().Row(), 4);   // the row of the deleted participant, now the next one
            w.m.subFileSave();
            QVERIFY(!w.m.mEditsNotInWorkingCopy);
        }
        QvTest::Prompts p;
        People w(p, path, QStringLiteral("Facilitator"));
        QCOMPARE(w.pids(), QList<int>({0, 1, 2, 4, 5, 6}));
        QCOMPARE(w.m.mNextPersonID, 7);
        for (int pid : {4, 5, 6}) {
            QCOMPARE(w.db(QStringLiteral("SELECT PersonName FROM People WHERE PID = ?"), {pid}).toString(),
                     QStringLiteral("P%1").arg(pid));
            QCOMPARE(w.db(QStringLiteral("SELECT Keypad FROM People WHERE PID = ?"), {pid}).toInt(), pid);
        }
        QCOMPARE(w.rows("Judgments", 6), judgmentsOfDana);
        QCOMPARE(w.rows("AltsData", 6), 0);
        for (const char *t : kTables) QCOMPARE(w.rows(t, 3), 0);
        QV_VERIFY_PROMPTS(p);
    }

    // The facilitator, the combined participant and the participant shown stay.
    void deletionsRefused_data() {
        QTest::addColumn<int>("pid");
        QTest::addColumn<QString>("message");
        QTest::newRow("facilitator") << 0 << "Facilitator cannot be deleted.";
        QTest::newRow("combined") << 1 << "Combined cannot be deleted.";
        QTest::newRow("shown") << 2 << "Dana Reyes is shown in the main window";
    }
    void deletionsRefused() {
        QFETCH(int, pid);
        QFETCH(QString, message);
        QvTest::Prompts p;
        People w(p, People::sample(), QStringLiteral("Dana Reyes"));
        QCOMPARE(w.m.mPID, 2.0f);
        // A participant's window lists the facilitator too when the query does.
        w.m.mPeopleActive = QStringLiteral("Select * from People order by PID");
        w.view().refresh();
        w.select(pid);
        p->expectMessage(Prompt::vbOK, message);
        w.run("&Delete Participant");
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.pids(), QList<int>({0, 1, 2, 3}));
    }

    // In a model without participants: Group enable makes the combined
    // participant alone; Add N then numbers from 2.
    // Every column shows its whole heading and its widest cell, also after
    // the table is shown again with a longer name in it.
    void columnsFitHeadingsAndCells() {
        QvTest::Prompts p;
        People w(p, People::sample(), QStringLiteral("Facilitator"));
        auto verifyFits = [&] {
            const QFontMetrics fm(w.grid().font());
            for (int c = 1; c < w.grid().Cols(); ++c)
                for (int r = 0; r < w.grid().Rows(); ++r) {
                    const QString text = w.grid().TextMatrix(r, c);
                    const int px = int(w.grid().ColWidth(c) / Twips::perPixelX());
                    QVERIFY2(px > fm.horizontalAdvance(text), qPrintable(QStringLiteral("%1 in column %2").arg(text).arg(c)));
                }
        };
        verifyFits();
        w.m.mAdoCn->Execute(QStringLiteral("UPDATE People SET PersonName = 'Alexandrina Montgomery-Fairweather' WHERE PID = 3"));
        w.view().refresh();
        verifyFits();
    }

    void groupEnableAndTheFirstParticipants() {
        QvTest::Prompts p;
        QDir().mkpath(QvTest::tempPath(QStringLiteral("fresh")));
        const QString path = QvTest::ModelFile::create(QvTest::tempPath(QStringLiteral("fresh")) + QStringLiteral("/Fresh.ahp"));
        People w(p, path);
        QCOMPARE(w.m.mNextPersonID, 1);
        QAction *enable = w.entry(QStringLiteral("&Group enable"));
        QVERIFY(enable->isVisible());
        w.run("&Group enable");
        QCOMPARE(w.pids(), QList<int>({0, 1}));
        QCOMPARE(w.m.mNextPersonID, 2);
        QVERIFY(!enable->isVisible());
        QVERIFY(w.m.mEditsNotInWorkingCopy);

        // Delete all keeps everyone who does not take part.
        p->expectInput(QStringLiteral("2.5"), QStringLiteral("Enter number of Participants to add"));   // half to even: 2
        w.run("&Add N Participants");
        QCOMPARE(w.pids(), QList<int>({0, 1, 2, 3}));
        w.m.mAdoCn->Execute(QStringLiteral("UPDATE People SET Participating = 0 WHERE PID = 3"));
        p->expectMessage(Prompt::vbYes, QStringLiteral("OK to delete all active participants? "));
        w.run("D&elete All Active Participants");
        QCOMPARE(w.pids(), QList<int>({0, 1, 3}));
        // Counts that are no number of at least one add nothing; one typed says so.
        for (const char *answer : {"0", "x", ""}) {
            p->expectInput(QString::fromLatin1(answer), QStringLiteral("Enter number of Participants to add"));
            if (*answer) p->expectMessage(Prompt::vbOK, QStringLiteral("is not a number of participants"));
            w.run("&Add N Participants");
        }
        QCOMPARE(w.pids(), QList<int>({0, 1, 3}));
        QV_VERIFY_PROMPTS(p);
    }

    // The destination by number, name or ALL: the first listed row that matches.
    void copyJudgmentsToExisting_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("button");   // of the choice box: 1 judgments, 2 data, 3 both
        QTest::addColumn<QList<int>>("judged");   // who has the source's judgments afterwards
        QTest::addColumn<QList<int>>("given");    // who has the source's data afterwards
        QTest::newRow("by number, judgments") << 2 << "3" << 1 << QList<int>{2, 3} << QList<int>{2};
        QTest::newRow("by name in other case, data") << 2 << "sam okafor" << 2 << QList<int>{2} << QList<int>{2, 3};
        QTest::newRow("all, both") << 2 << "All" << 3 << QList<int>{1, 2, 3} << QList<int>{1, 2, 3};
        QTest::newRow("to the facilitator by name") << 3 << "Facilitator" << 3 << QList<int>{0, 3} << QList<int>{0, 3};
        QTest::newRow("from the facilitator, no question") << 0 << "2" << 1 << QList<int>{0, 2} << QList<int>{0};
    }
    void copyJudgmentsToExisting() {
        QFETCH(int, source);
        QFETCH(QString, answer);
        QFETCH(int, button);
        QFETCH(QList<int>, judged);
        QFETCH(QList<int>, given);
        QvTest::Prompts p;
        People w(p, People::sample(), QStringLiteral("Facilitator"));
        // Rows the source does not have, so that a copy shows by their going.
        for (int pid = 0; pid <= 3; ++pid)
            if (pid != source) {
                w.m.mAdoCn->Execute(QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (?, 'N1', 'X1', 'X2', 9)"), {pid});
                w.m.mAdoCn->Execute(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (?, 'X1', 'N5', '9')"), {pid});
            }
        w.select(source);
        const QString name = w.db(QStringLiteral("SELECT PersonName FROM People WHERE PID = ?"), {source}).toString();
        if (source != 0) p->expectMessage(Prompt::vbYes, QStringLiteral("Copy from ") + name + QStringLiteral("?"));
        p->expectInput(answer, QStringLiteral("Destination.  Enter Person ID, Person Name, or 'ALL'..."));
        p->expectDialog(QStringLiteral("MBform"), true, [button](QDialog &d) { static_cast<MBform &>(d).cmd.at(button)->click(); });
        int participantChanges = 0;
        QObject::connect(&w.m.changes(), &ModelChanges::changed, [&](const ModelChange &c) {
            if (c.kind == ModelChange::Participants) ++participantChanges;
        });
        w.run("Copy &Judgments/Data to existing participants");
        QV_VERIFY_PROMPTS(p);
        // The copy onto every destination is one change, told once.
        QCOMPARE(participantChanges, 1);
        for (int pid = 0; pid <= 3; ++pid) {
            const bool j = w.db(QStringLiteral("SELECT count(*) FROM Judgments WHERE PID = ? AND N1 = 'X1'"), {pid}).toInt() == 0;
            const bool d = w.db(QStringLiteral("SELECT count(*) FROM AltsData WHERE PID = ? AND AID = 'X1'"), {pid}).toInt() == 0;
            QCOMPARE(j, judged.contains(pid));
            QCOMPARE(d, given.contains(pid));
        }
        QVERIFY(w.m.mEditsNotInWorkingCopy);
        // The facilitator shown was a destination: the window shows his new rows.
        if (judged.contains(0) && source != 0) QVERIFY(!w.m.mcJudgments.Exists(QStringLiteral("N1X1X2")));
    }

    void copyJudgmentsRefusals_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("nobody") << "Nobody" << "Person not defined.";
        QTest::newRow("the source") << "2" << "From and to can't be the same";
        QTest::newRow("a leading number") << "2x" << "From and to can't be the same";
    }
    void copyJudgmentsRefusals() {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QvTest::Prompts p;
        People w(p, People::sample(), QStringLiteral("Facilitator"));
        const int before = w.db(QStringLiteral("SELECT count(*) FROM Judgments")).toInt();
        w.select(2);
        p->expectMessage(Prompt::vbYes, QStringLiteral("Copy from Dana Reyes?"));
        p->expectInput(answer, QStringLiteral("Destination."));
        p->expectMessage(Prompt::vbOK, message);
        w.run("Copy &Judgments/Data to existing participants");
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.db(QStringLiteral("SELECT count(*) FROM Judgments")).toInt(), before);
        QVERIFY(!w.m.mEditsNotInWorkingCopy);
    }

    // Five participants, the one shown third from the end: digits pick rows
    // that exist, Enter and the close box keep the current row, Esc none.
    void picker_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<int>("chosen");
        QTest::newRow("enter") << QList<int>{Qt::Key_Return} << false << 3;
        QTest::newRow("7 changes nothing") << QList<int>{Qt::Key_7, Qt::Key_Return} << false << 3;
        QTest::newRow("2 is the combined participant") << QList<int>{Qt::Key_2, Qt::Key_Return} << false << 1;
        QTest::newRow("escape") << QList<int>{Qt::Key_2, Qt::Key_Escape} << false << -1;
        QTest::newRow("close box") << QList<int>{Qt::Key_5} << true << 4;
    }
    void picker() {
        QFETCH(QList<int>, keys);
        QFETCH(bool, closeBox);
        QFETCH(int, chosen);
        frmPersonSwitch picker;
        picker.setPeople({"Facilitator", "Combined", "Ann", "Bo", "Cy"}, 3);
        QCOMPARE(picker.windowTitle(), QStringLiteral("Switch to ...."));
        QCOMPARE(picker.lstPeople->topLevelItem(4)->text(0), QStringLiteral("5"));
        picker.show();
        bool accepted = false;
        connect(&picker, &QDialog::accepted, this, [&] { accepted = true; });
        for (int k : keys) QTest::keyClick(picker.lstPeople, Qt::Key(k));   // the list has the focus
        if (closeBox) picker.close();
        QCOMPARE(accepted ? picker.chosen() : -1, chosen);
    }

    // Adding from the table says once that keypads stop at 250 when the new
    // numbers reach past it; the participants are added either way.
    void addingPastTheLastKeypad_data() {
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("message");
        QTest::newRow("reaching past 250") << 249 << 3 << true;
        QTest::newRow("ending at 250") << 249 << 2 << false;
        QTest::newRow("all past 250") << 252 << 2 << false;
    }
    void addingPastTheLastKeypad() {
        QFETCH(int, next);
        QFETCH(int, count);
        QFETCH(bool, message);
        QvTest::Prompts p;
        People w(p, People::sample(), QStringLiteral("Facilitator"));
        w.m.mNextPersonID = qint16(next);
        p->expectInput(QString::number(count), QStringLiteral("Enter number of Participants to add"));
        if (message) p->expectMessage(Prompt::vbOK, QStringLiteral("Only keypad numbers up to 250 can be used"));
        w.run("&Add N Participants");
        QCOMPARE(int(w.m.mNextPersonID), next + count);
        QVERIFY(w.pids().contains(next + count - 1));
        QV_VERIFY_PROMPTS(p);
    }

    // The automation members: PIDs 249 to 251 and the keypad message once;
    // a copy with its judgments and data; fields for one participant.
    void membersForAutomation() {
        QvTest::Prompts p;
        People w(p, People::sample(), QStringLiteral("Facilitator"));
        w.m.mNextPersonID = 249;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Only keypad numbers up to 250 can be used"));
        w.group().QvcAddPeopleAndSetDesignatedFields({"Ann", "Bo", "Cy"}, {"Organization", "Weight"},
                                               {QVariantList{"North", "0.5"}, QVariantList{"South"}});
        QCOMPARE(w.m.mNextPersonID, 252);
        QCOMPARE(w.db(QStringLiteral("SELECT Keypad FROM People WHERE PID = 250")).toInt(), 250);
        QVERIFY(w.db(QStringLiteral("SELECT Keypad FROM People WHERE PID = 251")).isNull());
        QCOMPARE(w.db(QStringLiteral("SELECT Organization FROM People WHERE PID = 250")).toString(), QStringLiteral("South"));
        QCOMPARE(w.db(QStringLiteral("SELECT Weight FROM People WHERE PID = 249")).toDouble(), 0.5);
        QVERIFY(w.db(QStringLiteral("SELECT Organization FROM People WHERE PID = 251")).isNull());
        QCoreApplication::processEvents();   // the host's call is done: the participants window follows it
        QCOMPARE(w.grid().Rows() - 1, 7);

        // Later numbers get no keypad and no message.
        w.group().QvcAddPeople({"Dee"});
        QVERIFY(w.db(QStringLiteral("SELECT Keypad FROM People WHERE PID = 252")).isNull());

        w.group().QvcChangePersonDesignatedFields(2, {"Email", "NoSuchField"}, {"dana@example.org", 1});
        QCOMPARE(w.db(QStringLiteral("SELECT Email FROM People WHERE PID = 2")).toString(), QStringLiteral("dana@example.org"));

        const qint16 pid = w.group().QvcCopyPerson(2, QStringLiteral("Dana's twin"), true, true);
        QCOMPARE(pid, qint16(253));
        for (const char *t : kTables) QCOMPARE(w.rows(t, 253), w.rows(t, 2));
        QCOMPARE(w.m.mcProperties.Find(QStringLiteral("NextPersonID"))->Value, QStringLiteral("254"));
        QCOMPARE(w.group().QvcCopyPerson(2, QStringLiteral("Nobody's copy"), false, false), qint16(254));
        QCOMPARE(w.rows("Judgments", 254), 0);
        QV_VERIFY_PROMPTS(p);
    }

    // A participant's login takes a bounded number of wrong passwords, each
    // followed by a longer wait, and then does not open the model. The waits
    // go on growing at the next opening, until a right password clears them;
    // the settings keep a count, never the password.
    void loginPasswordTriesAreBounded() {
        const QString path = People::sample();
        {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.Open();
            cn.Execute(QStringLiteral("UPDATE People SET Password = ? WHERE PID = 2"), {Globals::fcnScramblePassword("RIGHT")});
        }
        Participants::PasswordRetries &rule = Participants::passwordRetries();
        const Participants::PasswordRetries saved = rule;
        QList<int> waited;
        rule.delayMs = 10;
        rule.wait = [&](int ms) { waited << ms; };
        bool opened = false;
        auto login = [&](const QStringList &entries) {
            QvTest::Prompts p;
            QvTest::LoadedModel loaded;
            ModelContext &m = loaded.model;
            p->expectInput(QStringLiteral("Dana Reyes"), QStringLiteral("Enter name"));
            for (const QString &e : entries) {
                p->expectInput(e, QStringLiteral("Enter Password"));
                if (e != QLatin1String("right")) p->expectMessage(Prompt::vbOK, QStringLiteral("The password is not correct"));
            }
            loaded.load(path);
            opened = !m.mAppFilename.isEmpty();
            if (m.mAdoCn) m.mAdoCn->Close();
            QV_VERIFY_PROMPTS(p);
        };
        login({"a", "b", "c"});
        QVERIFY(!opened);
        QCOMPARE(waited, QList<int>({10, 20, 40}));
        waited.clear();
        login({"d", "e", "right"});
        QVERIFY(opened);
        QCOMPARE(waited, QList<int>({80, 160}));
        waited.clear();
        login({"f", "g", "h"});
        QVERIFY(!opened);
        QCOMPARE(waited, QList<int>({10, 20, 40}));
        rule = saved;
        QSettings settings;
        for (const QString &k : settings.allKeys()) QVERIFY2(!settings.value(k).toString().contains(QLatin1String("right"), Qt::CaseInsensitive), qPrintable(k));
    }

    // The wait lets the windows go on painting: events are handled meanwhile.
    void passwordWaitPaints() {
        bool handled = false;
        QTimer::singleShot(10, [&] { handled = true; });
        QElapsedTimer clock;
        clock.start();
        Participants::waitPainting(200);
        QVERIFY(handled);
        QVERIFY(clock.elapsed() >= 190);
    }

    // A name that matches nobody is named before the user is asked to try again.
    void unknownLoginNameIsNamed() {
        const QString path = People::sample();
        QvTest::Prompts p;
        QvTest::LoadedModel loaded;
        ModelContext &m = loaded.model;
        p->expectInput(QStringLiteral("Zed"), QStringLiteral("Enter name"));
        p->expectMessage(Prompt::vbYes, QStringLiteral("There is no participant \"Zed\" in this model.\n\nTry Again?"));
        p->expectInput(QStringLiteral("Zoe"), QStringLiteral("Enter name"));
        p->expectMessage(Prompt::vbNo, QStringLiteral("There is no participant \"Zoe\" in this model."));
        loaded.load(path);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!m.mFacilitator);
        if (m.mAdoCn) m.mAdoCn->Close();
    }

    // The model file made read-only with changes open: the copy onto other
    // participants stops after the failed save, with the model, its open
    // changes and the file as they were. Last, since from here on file
    // permissions hold for this process too.
    void copyJudgmentsStopsWhenTheSaveFails() {
        QvTest::Prompts p;
        const QString path = People::sample();
        People w(p, path, QStringLiteral("Facilitator"));
        QV_VERIFY_PROMPTS(p);
        w.m.store().mcNodeinfo.Find(QStringLiteral("N8"))->Note = QStringLiteral("kept note");
        w.m.store().mcNodeinfo.Find(QStringLiteral("N8"))->Changed = true;
        w.m.changes().setUnsavedByHand(true);
        const QFileDevice::Permissions was = QFile::permissions(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        const auto restore = qScopeGuard([&] { QFile::setPermissions(path, was); });
        QvTest::applyPermissionsFromNowOn();
        const QByteArray hash = QvTest::fileHash(path);
        const auto rows = [&] {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.setHoldsLock(false);
            cn.Open();
            return QvTest::rowsWithIds(cn);
        };
        const QMap<QString, QStringList> stored = rows();
        const int points = w.m.mcBackups.Count();
        w.select(2);
        p->expectMessage(Prompt::vbYes, QStringLiteral("Copy from Dana Reyes?"));
        p->expectInput(QStringLiteral("3"), QStringLiteral("Destination."));
        p->expectDialog(QStringLiteral("MBform"), true, [](QDialog &d) { static_cast<MBform &>(d).cmd.at(3)->click(); });
        p->expectMessage(Prompt::vbOK, QStringLiteral("Can't save -- file is read only"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("was not done: the open changes could not be saved first"));
        w.run("Copy &Judgments/Data to existing participants");
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.m.mcBackups.Count(), points);
        QVERIFY(w.m.mEditsNotInWorkingCopy);
        QCOMPARE(w.m.mcNodeinfo.Find(QStringLiteral("N8"))->Note, QStringLiteral("kept note"));
        QCOMPARE(QvTest::fileHash(path), hash);
        QCOMPARE(rows(), stored);
    }
};

QV_TEST_MAIN(tst_ParticipantsCommands)

} // namespace tests_participantscommands
#include "tst_participantscommands.moc"
