// The participants window's commands on a real main window offscreen, with
// scripted prompts: adding participants, copying one to new participants,
// deleting them (kept through a save and a reload), enabling group use,
// copying judgments and data onto existing participants, the table on the
// clipboard and on the printed page, the picker, and the main window's
// members that automation clients use to add and copy participants and to
// replicate the facilitator's data.
#include "DiskLimits.h"
#include "ModelFixture.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "common/Globals.h"
#include "common/MBform.h"
#include "common/ProcessState.h"
#include "common/PasswordRetries.h"
#include "group/Participants.h"
#include "group/ParticipantsView.h"
#include "group/frmPersonSwitch.h"
#include "common/StartupSettings.h"
#include "shell/WindowParts.h"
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

// A main window on a model file, logged in as login (null: a model that asks
// no name), with its participants window loaded.
struct Window {
    QvTest::WindowPtr owner = QvTest::newWindow();
    frmMain &window = *owner;
    ModelContext &m = *modelOf(&window);
    QPointer<frmPeople> people;

    Window(QvTest::Prompts &p, const QString &path, const QString &login = QString()) {
        if (!login.isNull()) p->expectInput(login, QStringLiteral("Enter name"));
        QvTest::loadInWindow(window, path);
        m.changes().setUnsavedByHand(false);
        people = new frmPeople(window, widgetOf(&window));
        WindowCalls::mFrmPeople(window) = people;
        people->loadWindow();
    }
    ~Window() {
        if (m.mAdoCn) m.mAdoCn->Close();
    }
    static QString sample() {
        static int copies = 0;
        return QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("cmds%1").arg(++copies)) + QStringLiteral("/Sample.ahp"));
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
        const QString path = Window::sample();
        int judgmentsOfDana = 0;
        {
            QvTest::Prompts p;
            Window w(p, path, QStringLiteral("Facilitator"));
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
        Window w(p, path, QStringLiteral("Facilitator"));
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
        Window w(p, Window::sample(), QStringLiteral("Dana Reyes"));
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
        Window w(p, Window::sample(), QStringLiteral("Facilitator"));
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
        Window w(p, path);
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
        Window w(p, Window::sample(), QStringLiteral("Facilitator"));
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

    // A copy onto the participant shown reads his rows again: the data grid
    // on screen follows that reading, filled once the window's command is done.
    void copyOntoTheShownParticipantRedrawsTheGrid() {
        QvTest::Prompts p;
        Window w(p, Window::sample(), QStringLiteral("Facilitator"));
        widgetOf(&w.window)->show();
        WindowParts::Tab1(w.window)->setCurrTab(8);
        QCoreApplication::processEvents();
        QCOMPARE(WindowParts::Tab1(w.window)->CurrTab(), 8);
        QVERIFY(w.m.mFlxDataUpToDate);
        FlexGrid &g = *WindowParts::flxData(w.window);
        const QString mark = QStringLiteral("not filled since");
        g.setTextMatrix(0, w.m.mposCosts, mark);   // a text no fill writes
        w.select(3);
        const QString name = w.db(QStringLiteral("SELECT PersonName FROM People WHERE PID = 3")).toString();
        p->expectMessage(Prompt::vbYes, QStringLiteral("Copy from ") + name + QStringLiteral("?"));
        p->expectInput(QStringLiteral("Facilitator"), QStringLiteral("Destination.  Enter Person ID, Person Name, or 'ALL'..."));
        p->expectDialog(QStringLiteral("MBform"), true, [](QDialog &d) { static_cast<MBform &>(d).cmd.at(3)->click(); });
        w.run("Copy &Judgments/Data to existing participants");
        QV_VERIFY_PROMPTS(p);
        QVERIFY(g.TextMatrix(0, w.m.mposCosts) != mark);
        QVERIFY(w.m.mFlxDataUpToDate);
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
        Window w(p, Window::sample(), QStringLiteral("Facilitator"));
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

    // The table as text and on the page: the field names, one line per
    // listed participant, the password cells empty.
    void clipboardAndPrintout() {
        QvTest::Prompts p;
        Window w(p, Window::sample(), QStringLiteral("Facilitator"));
        w.m.mAdoCn->Execute(QStringLiteral("UPDATE People SET Password = 'pbkdf2$1$YQ==$x' WHERE PID = 2"));
        w.view().refresh();
        const int pw = w.view().colOfFieldInPeopleGrid(QStringLiteral("Password"));
        QCOMPARE(w.grid().TextMatrix(3, pw), QStringLiteral("********"));
        w.run("&Copy Participant table to Clipboard");
        const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\r'));
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines[0].startsWith(QLatin1String("\tPID\tPersonName\t")));
        QCOMPARE(lines[3].split(QLatin1Char('\t')).at(pw), QString());
        QVERIFY(lines[3].contains(QLatin1String("Dana Reyes")));
        QVERIFY(!QApplication::clipboard()->text().contains(QLatin1String("pbkdf2")));
        QVERIFY(!QApplication::clipboard()->text().contains(QLatin1String("****")));

        // Print with the printer dialog cancelled prints nothing; the preview still shows.
        int asked = 0;
        Printing::setPrintDialog([&](QPrinter &, int pages, QWidget *) {
            ++asked;
            return pages < 0;
        });
        w.run("&Print");
        Printing::setPrintDialog({});
        QCOMPARE(asked, 1);
        QVERIFY(!w.people->PrintPeopleOn);
        w.people->show();
        w.run("Print Pre&view");
        frmPrint &preview = frmPrint::shared();
        QCOMPARE(preview.vp().pageCount(), 1);
        QVERIFY(preview.isVisible());
        QVERIFY(!w.people || !w.people->isVisible());   // the participants window gave way
        const QImage page = preview.vp().image(1);
        QVERIFY(!page.isNull());
        preview.close();
        QV_VERIFY_PROMPTS(p);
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
        Window w(p, Window::sample(), QStringLiteral("Facilitator"));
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
        Window w(p, Window::sample(), QStringLiteral("Facilitator"));
        w.m.mNextPersonID = 249;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Only keypad numbers up to 250 can be used"));
        WindowCalls::QvcAddPeopleAndSetDesignatedFields(w.window, {"Ann", "Bo", "Cy"}, {"Organization", "Weight"},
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
        WindowCalls::QvcAddPeople(w.window, {"Dee"});
        QVERIFY(w.db(QStringLiteral("SELECT Keypad FROM People WHERE PID = 252")).isNull());

        WindowCalls::QvcChangePersonDesignatedFields(w.window, 2, {"Email", "NoSuchField"}, {"dana@example.org", 1});
        QCOMPARE(w.db(QStringLiteral("SELECT Email FROM People WHERE PID = 2")).toString(), QStringLiteral("dana@example.org"));

        const qint16 pid = WindowCalls::QvcCopyPerson(w.window, 2, QStringLiteral("Dana's twin"), true, true);
        QCOMPARE(pid, qint16(253));
        for (const char *t : kTables) QCOMPARE(w.rows(t, 253), w.rows(t, 2));
        QCOMPARE(w.m.mcProperties.Find(QStringLiteral("NextPersonID"))->Value, QStringLiteral("254"));
        QCOMPARE(WindowCalls::QvcCopyPerson(w.window, 2, QStringLiteral("Nobody's copy"), false, false), qint16(254));
        QCOMPARE(w.rows("Judgments", 254), 0);
        QV_VERIFY_PROMPTS(p);
    }

    // A participant's login takes a bounded number of wrong passwords, each
    // followed by a longer wait, and then does not open the model. The waits
    // go on growing at the next opening, until a right password clears them;
    // the settings keep a count, never the password.
    void loginPasswordTriesAreBounded() {
        const QString path = Window::sample();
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
            const QvTest::WindowPtr window = QvTest::newWindow();
            ModelContext &m = *modelOf(window.get());
            p->expectInput(QStringLiteral("Dana Reyes"), QStringLiteral("Enter name"));
            for (const QString &e : entries) {
                p->expectInput(e, QStringLiteral("Enter Password"));
                if (e != QLatin1String("right")) p->expectMessage(Prompt::vbOK, QStringLiteral("The password is not correct"));
            }
            QvTest::loadInWindow(*window, path);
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
        const QString path = Window::sample();
        QvTest::Prompts p;
        const QvTest::WindowPtr window = QvTest::newWindow();
        ModelContext &m = *modelOf(window.get());
        p->expectInput(QStringLiteral("Zed"), QStringLiteral("Enter name"));
        p->expectMessage(Prompt::vbYes, QStringLiteral("There is no participant \"Zed\" in this model.\n\nTry Again?"));
        p->expectInput(QStringLiteral("Zoe"), QStringLiteral("Enter name"));
        p->expectMessage(Prompt::vbNo, QStringLiteral("There is no participant \"Zoe\" in this model."));
        QvTest::loadInWindow(*window, path);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!m.mFacilitator);
        if (m.mAdoCn) m.mAdoCn->Close();
    }

    // Replication from the command table: everyone but the facilitator gets
    // exactly his data and values; a Cancel changes nothing.
    void replicateData() {
        QvTest::Prompts p;
        Window w(p, Window::sample(), QStringLiteral("Facilitator"));
        w.m.mAdoCn->Execute(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (3, 'X1', 'N5', '9')"));
        const int before = w.rows("AltsData", 3);
        p->expectMessage(Prompt::vbCancel, QStringLiteral("This will replace all data and values for each participant."));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_EditReplicateData"));
        QCOMPARE(w.rows("AltsData", 3), before);
        QCOMPARE(w.db(QStringLiteral("SELECT count(*) FROM AltsData WHERE PID = ? AND AID = 'X1'"), {3}).toInt(), 1);
        p->expectMessage(Prompt::vbOK, QStringLiteral("This will replace all data and values for each participant."));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_EditReplicateData"));
        QV_VERIFY_PROMPTS(p);
        const QString data = QStringLiteral("SELECT group_concat(AID || WRT || DATA) FROM (SELECT * FROM AltsData WHERE PID = ? "
                                            "ORDER BY AID, WRT)");
        const QString values = QStringLiteral("SELECT group_concat(AID || WRT || ALTVALUE) FROM (SELECT * FROM AltsValues "
                                              "WHERE PID = ? ORDER BY AID, WRT)");
        for (int pid : {1, 2, 3}) {
            QCOMPARE(w.db(data, {pid}), w.db(data, {0}));
            QCOMPARE(w.db(values, {pid}), w.db(values, {0}));
        }
        QVERIFY(w.rows("AltsData", 0) > 0);
    }

    // The model file made read-only with changes open: the copy onto other
    // participants stops after the failed save, with the model, its open
    // changes and the file as they were. Last, since from here on file
    // permissions hold for this process too.
    void copyJudgmentsStopsWhenTheSaveFails() {
        QvTest::Prompts p;
        const QString path = Window::sample();
        Window w(p, path, QStringLiteral("Facilitator"));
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

    // The participants window as the main window's command shows it: its
    // own commands draw the table as each ends, though the main window's
    // command lasts until the window closes. A weight typed into the row of a
    // participant removed meanwhile by another path is refused with a word,
    // stores nothing, and the table is drawn as it is now.
    void theWindowShownByACommandDrawsItsOwnCommands() {
        QvTest::Prompts p;
        QvTest::WindowPtr owner = QvTest::newWindow();
        frmMain &window = *owner;
        ModelContext &m = *modelOf(&window);
        p->expectInput(QStringLiteral("Facilitator"), QStringLiteral("Enter name"));
        QvTest::loadInWindow(window, Window::sample());
        const auto closing = qScopeGuard([&] {
            if (m.mAdoCn) m.mAdoCn->Close();
        });
        auto pidsShown = [](ParticipantsView &v) {
            QList<int> out;
            const int col = v.colOfFieldInPeopleGrid(QStringLiteral("PID"));
            for (int r = 1; r < v.gridPeople->Rows(); ++r) out << v.gridPeople->TextMatrix(r, col).toInt();
            return out;
        };
        bool ran = false;
        p->expectDialog(QStringLiteral("frmPeople"), false, [&](QDialog &d) {
            auto *people = qobject_cast<frmPeople *>(&d);
            QVERIFY(people);
            ParticipantsView &v = *people->view;
            auto run = [&](const char *caption) {
                for (QAction *a : people->findChildren<QAction *>())
                    if (a->text() == QString::fromUtf8(caption)) return a->trigger();
                QFAIL(caption);
            };
            auto select = [&](int pid) { v.gridPeople->setRow(int(pidsShown(v).indexOf(pid)) + 1); };
            QCOMPARE(pidsShown(v), QList<int>({0, 1, 2, 3}));
            p->expectInput(QStringLiteral("2"), QStringLiteral("Enter number of Participants to add"));
            run("&Add N Participants");
            QCOMPARE(pidsShown(v), QList<int>({0, 1, 2, 3, 4, 5}));
            select(2);
            p->expectMessage(Prompt::vbYes, QStringLiteral("Copy from Dana Reyes?"));
            p->expectInput(QStringLiteral("1"), QStringLiteral("How many copies?"));
            p->expectMessage(Prompt::vbNo, QStringLiteral("Copy Existing Judgments"));
            p->expectMessage(Prompt::vbNo, QStringLiteral("Copy Any Existing Data"));
            run("C&opy to N new participants");
            QCOMPARE(pidsShown(v), QList<int>({0, 1, 2, 3, 4, 5, 6}));
            select(3);
            p->expectMessage(Prompt::vbYes, QStringLiteral("OK to delete Sam Okafor? "));
            run("&Delete Participant");
            QCOMPARE(pidsShown(v), QList<int>({0, 1, 2, 4, 5, 6}));

            // P4 goes by another path while the window's table still lists him.
            Participants::deletePerson(m, 4);
            QCoreApplication::processEvents();
            QCOMPARE(pidsShown(v), QList<int>({0, 1, 2, 4, 5, 6}));
            select(4);
            v.gridPeople->setCol(v.colOfFieldInPeopleGrid(QStringLiteral("Weight")));
            p->expectMessage(Prompt::vbOK, QStringLiteral("no longer in the model"));
            v.gridPeople->EditCell();
            v.gridPeople->setEditText(QStringLiteral("2"));
            v.gridPeople->FinishEditing(true);
            QV_VERIFY_PROMPTS(p);
            QCoreApplication::processEvents();
            QCOMPARE(pidsShown(v), QList<int>({0, 1, 2, 5, 6}));
            QVERIFY(m.mAdoCn->Scalar(QStringLiteral("SELECT COUNT(*) FROM People WHERE PID = 4")).toInt() == 0);
            ran = true;
        });
        WindowParts::tlbMain_ToolClick(window, QStringLiteral("ID_GoPeople"));
        QVERIFY(ran);
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_ParticipantsCommands)

} // namespace tests_participantscommands
#include "tst_participantscommands.moc"
