// Application, its session collection and the sessions: numbering, lookup,
// opening and ending, and the relay of the main window's events to the host.
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "ModelFixture.h"
#include "automation/Application.h"
#include "automation/Session.h"
#include "automation/cSessions.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "group/GroupWindowHost.h"
#include "mainwindow/HostSessions.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelChanges.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <sys/stat.h>

namespace tests_sessionswindow {

namespace {

// Counts up from 1 and draws nothing at random: the first call gives 1, the next 2. The count
// lives as long as the process, so no two folders made from it in one run share a name.
quint32 qrand32() {
    static quint32 n = 0;
    return ++n;
}

// A model database file made by the model creator, in a fresh folder.
QString makeModelFile(const QString &name) {
    // A folder for each call, such as models-1 and then models-2, so two tests may use the same
    // file name without meeting each other's model.
    const QString dir = QvTest::tempPath(QStringLiteral("models-") + QString::number(qrand32()));
    QDir().mkpath(dir);
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    const QString file = dir + QLatin1Char('/') + name;
    const int err = QvTest::createModel(w, file);
    // The creating window lets go of its database connection before the path is handed out,
    // because the callers go on to open, change or delete the file themselves.
    modelOf(&w)->mAdoCn.reset();
    // A failed creation comes back as an empty string, not as an error, so callers check isEmpty()
    // before they open anything.
    return err == 0 && QFileInfo::exists(file) ? file : QString();
}

// Counts the splash windows that were shown.
class SplashWatcher : public QObject {
public:
    // Installed on the application object, the filter sees events on their way to other objects,
    // so the splash is found without a pointer to it. The watcher must therefore exist before the
    // opening it observes.
    SplashWatcher() { qApp->installEventFilter(this); }
    ~SplashWatcher() override { qApp->removeEventFilter(this); }
    int shown = 0;
protected:
    // The match is by object name, and it is show events that are counted, not windows: a splash
    // hidden and shown again counts 2. Returning false lets the event go on to its receiver, so
    // watching changes nothing.
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("frmSplash")) ++shown;
        return false;
    }
};

// Writes every event of the application, the collection and the sessions, in order.
struct EventLog {
    // The handlers write through the address of this log, so once watch() has been called the log
    // must stay where it is; a copy would receive no further lines. All watched objects share the
    // one list, which is what makes the order between application, collection and session
    // comparable.
    QStringList lines;
    void watch(Application &app) {
        QObject::connect(&app, &Application::SessionEvent, [this](qint16 id) { add("app.SessionEvent", id); });
        QObject::connect(&app, &Application::SessionModelChanged,
                         [this](qint16 id) { add("app.SessionModelChanged", id); });
        QObject::connect(&app, &Application::CurrentNodeChanged,
                         [this](const QVariant &n) { add("app.CurrentNodeChanged", n); });
        QObject::connect(&app, &Application::ActiveSessionChangedTo,
                         [this](qint16 id) { add("app.ActiveSessionChangedTo", id); });
        // The two arguments are joined into one text, so session 2 and the effect COPY are logged
        // as "app.SessionTVDragDropFromAnotherSession(2,COPY)".
        QObject::connect(&app, &Application::SessionTVDragDropFromAnotherSession,
                         [this](qint16 id, const QVariant &b) {
                             add("app.SessionTVDragDropFromAnotherSession", QString::number(id) + "," + b.toString());
                         });
        // The collection raises signals of its own beside the application's. The prefix "col."
        // tells them apart, and one of them also differs in name: ActiveSessionChanged here,
        // ActiveSessionChangedTo on the application.
        cSessions *c = app.Sessions().get();
        QObject::connect(c, &cSessions::SessionEvent, [this](qint16 id) { add("col.SessionEvent", id); });
        QObject::connect(c, &cSessions::CurrentNodeChanged,
                         [this](const QVariant &n) { add("col.CurrentNodeChanged", n); });
        QObject::connect(c, &cSessions::ActiveSessionChanged,
                         [this](qint16 id) { add("col.ActiveSessionChanged", id); });
    }
    // The name is captured by value, since the handlers run long after the text passed in has
    // gone. Signals without an argument bypass add() and are logged without parentheses.
    void watch(Session &s, const QString &name) {
        QObject::connect(&s, &Session::SessionEvent, [this, name] { lines << name + ".SessionEvent"; });
        QObject::connect(&s, &Session::CurrentNodeChanged,
                         [this, name](const QVariant &n) { add(name + ".CurrentNodeChanged", n); });
        QObject::connect(&s, &Session::ActiveSessionClosed, [this, name] { lines << name + ".ActiveSessionClosed"; });
    }
    // The argument is written as text whatever its type: the number 2 gives "app.SessionEvent(2)",
    // the key N3 gives "app.CurrentNodeChanged(N3)". An expected list must match these spellings
    // exactly.
    void add(const QString &what, const QVariant &arg) { lines << what + "(" + arg.toString() + ")"; }
};

} // namespace

// Plays the host: the tests create sessions through an Application, open or end them, and raise
// window events directly through WindowCalls instead of working the user interface. Questions to
// the user are answered by scripted prompts that are set up before the call that asks. The
// sessions share process-wide state, above all gfrmMain and gInvisible, so many tests check that
// state beside the collection, and cleanup() puts gInvisible back between them.
class tst_SessionsWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, also after a failed one.
    // gInvisible belongs to the process, so a test that leaves it set would otherwise hide the
    // windows of the next. Deferred deletions are sent by hand because no event loop runs between
    // tests to carry them out.
    void cleanup() {
        gProcess().gInvisible = false;
        // Windows of ended sessions go once control is back in the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- numbering and switches --------------------------------------------------

    void sessionNumbersAreNeverReused() {
        Application app;
        SessionPtr s1 = app.CreateSession();
        QCOMPARE(s1->SessionID(), qint16(1));
        QCOMPARE(s1->Key(), QString("1"));
        QVERIFY(s1->SessionOpened());
        // Ending leaves the caller's own pointer as it was; the session is out of the collection,
        // but s1 still holds it.
        app.EndSession(s1);
        QCOMPARE(app.Sessions()->Count(), 0);
        QVERIFY(!app.ActiveSession());
        // The collection is empty at this point, yet the next number is 2: numbers come from a
        // running count, not from how many sessions there are.
        SessionPtr s2 = app.CreateSession();
        SessionPtr s3 = app.CreateSession();
        QCOMPARE(s2->SessionID(), qint16(2));
        QCOMPARE(s2->Key(), QString("2"));
        QCOMPARE(s3->SessionID(), qint16(3));
        app.Sessions()->Remove(QStringLiteral("3"));
        // Session 3, the highest, has just been removed. A number taken from the highest remaining
        // key would be 3 again; the answer 4 shows that a key a host may have kept can't come to
        // mean another session.
        QCOMPARE(app.CreateSession()->Key(), QString("4"));
        // Creating a session does not make it active.
        QVERIFY(!app.ActiveSession());
    }

    // A session takes over the application's switches at its creation and isn't tied to them
    // afterwards. A host must therefore set them before CreateSession, as the session made earlier
    // keeps its old values.
    void switchesReachOnlyLaterSessions() {
        Application app;
        SessionPtr before = app.CreateSession();
        app.setWebForm(true);
        app.setAllModal(true);
        app.setStartupPathOfCaller(QStringLiteral("/opt/host"));
        SessionPtr after = app.CreateSession();
        QVERIFY(!before->WebForm());
        QVERIFY(!before->AllModal());
        QVERIFY(after->WebForm());
        QVERIFY(after->AllModal());
        QCOMPARE(after->mStartupPathOfCaller.toString(), QString("/opt/host"));
        QVERIFY(before->mStartupPathOfCaller.toString().isEmpty());
    }

    // The link to the parent can be set once. The two addresses are plain numbers that are
    // compared and not followed.
    void secondParentLinkFails() {
        auto s = std::make_shared<Session>();
        s->SetParentPtr(0x1000);
        try {
            // On success QFAIL records the failure and leaves the test, so the catch below is
            // reached only by the expected error.
            s->SetParentPtr(0x2000);
            QFAIL("a second link was accepted");
        } catch (const QvError &e) {
            // The top bit of 0x80000700 is set, so the number is negative as a signed 32-bit int;
            // the cast compares the same bits without the sign.
            QCOMPARE(quint32(e.number()), 0x80000700u);
            QCOMPARE(e.message(), QString("Pointer already initialized"));
        }
        // The refused call must leave the first link in place, not clear or replace it.
        QCOMPARE(s->ParentPtr(), quintptr(0x1000));
    }

    // ---- the collection ------------------------------------------------------------

    void itemAndRemoveByKeyAndPosition() {
        // Text is taken as a key and a number as a position counted from 1, also inside a
        // QVariant. After the first removal the two no longer agree, so a mix-up of them would
        // show here.
        Application app;
        app.CreateSession();
        app.CreateSession();
        app.CreateSession();
        app.Sessions()->Remove(QStringLiteral("1"));   // keys 2 and 3 remain at positions 1 and 2
        SessionPtr s4 = app.CreateSession();
        auto c = app.Sessions();
        // Only three sessions are left, so "4" can't be a position: text made of digits is still a
        // key.
        QCOMPARE(c->Item(QStringLiteral("4")), s4);
        QCOMPARE(c->Item(QVariant(QStringLiteral("2")))->Key(), QString("2"));
        QCOMPARE(c->Item(1)->Key(), QString("2"));          // by position, whatever the key
        // The keys now stand as 2, 3, 4, so position 3 holds key 4.
        QCOMPARE(c->Item(QVariant(3))->Key(), QString("4"));
        // Takes out key 3, not the third session: keys 2 and 4 remain, and position 2 moves on to
        // key 4.
        c->Remove(QStringLiteral("3"));
        QCOMPARE(c->Count(), 2);
        QCOMPARE(c->Item(2)->Key(), QString("4"));
        c->Remove(QStringLiteral("9"));   // nothing matches: ignored
        // With two sessions left, 5 lies past the end and 0 before the first position. Remove()
        // passes over both silently, whereas Item() raises an error for what it can't find.
        c->Remove(5);
        c->Remove(0);
        QCOMPARE(c->Count(), 2);
        // Key 1 went long ago, so read as a key this would match nothing. Read as a position it
        // takes out key 2 and leaves s4.
        c->Remove(QVariant(1));
        QCOMPARE(c->Count(), 1);
        QCOMPARE(c->Item(1), s4);
    }

    // Uses a collection without an application. Each kind of failure has its own error number: a
    // position out of range, an unknown key, and a key that is already taken.
    void lookupErrorsAndDuplicateKey() {
        cSessions c;
        c.Add(QStringLiteral("1"));
        try {
            c.Item(2);
            QFAIL("position out of range accepted");
        } catch (const QvError &e) {
            QCOMPARE(e.number(), int(QvError::SubscriptOutOfRange));
        }
        try {
            c.Item(QStringLiteral("x"));
            QFAIL("unknown key accepted");
        } catch (const QvError &e) {
            QCOMPARE(e.number(), int(QvError::InvalidProcedureCall));
        }
        try {
            c.Add(QStringLiteral("1"));
            QFAIL("duplicate key accepted");
        } catch (const QvError &e) {
            QCOMPARE(e.number(), int(QvError::KeyAlreadyExists));
        }
        // The refused duplicate must not have been added before the error was raised.
        QCOMPARE(c.Count(), 1);
    }

    // Both ways to walk the collection, the range loop on it and NewEnum(), must give the
    // remaining sessions in the order of their creation, with no gap where key 2 stood.
    void enumerationKeepsOrderAndSkipsRemoved() {
        Application app;
        for (int i = 0; i < 4; ++i) app.CreateSession();
        app.Sessions()->Remove(QStringLiteral("2"));
        QStringList keys;
        for (const SessionPtr &s : *app.Sessions()) keys << s->Key();
        QCOMPARE(keys, QStringList({"1", "3", "4"}));
        keys.clear();
        for (const SessionPtr &s : app.Sessions()->NewEnum()) keys << s->Key();
        QCOMPARE(keys, QStringList({"1", "3", "4"}));
    }

    // ---- active session ------------------------------------------------------------

    void activeSessionAndIndex() {
        Application app;
        SessionPtr a = app.CreateSession(), b = app.CreateSession(), c = app.CreateSession();
        // With no active session the index is an invalid QVariant and not 0, so a host must test
        // it before it reads a number.
        QVERIFY(!app.ActiveSessionIndex().isValid());
        app.setActiveSessionIndex(2);   // accepted and ignored
        QVERIFY(!app.ActiveSession());
        app.setActiveSession(b);
        QCOMPARE(app.ActiveSessionIndex().toInt(), 2);
        // Making a session active also points the process-wide gfrmMain at its window, so code
        // that works through gfrmMain then acts on that session.
        QCOMPARE(windowOf(gProcess().gfrmMain), b->FormMain());
        // The active session stands in the middle of three. Its place goes to the first that
        // remains, a at position 1, not to its neighbour c.
        app.EndSession(b);
        QCOMPARE(app.Sessions()->Count(), 2);
        QCOMPARE(app.ActiveSession(), a);
        QCOMPARE(app.ActiveSessionIndex().toInt(), 1);
        // gfrmMain must leave the ended session's window too, or later calls through it would
        // reach a window that is about to be deleted.
        QVERIFY(windowOf(gProcess().gfrmMain) != b->FormMain());
        // Setting no session is allowed and clears gfrmMain along with the index.
        app.setActiveSession(nullptr);
        QVERIFY(gProcess().gfrmMain.isNull());
        QVERIFY(!app.ActiveSessionIndex().isValid());
    }

    // Ending a null pointer raises a QvError that the host can catch; it isn't quietly ignored.
    void endingNothingFails() {
        Application app;
        QVERIFY_THROWS_EXCEPTION(QvError, app.EndSession(nullptr));
    }

    // A model that is not there is not found; the message names the path.
    void missingModelIsNotFound() {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "Model Not Found");
        SplashWatcher splash;
        Application app;
        app.CreateSession();
        SessionPtr s = app.CreateSession();
        // A failed opening clears the pointer passed in, which is how the host learns of it. The
        // second pointer keeps the session within reach for the checks below.
        SessionPtr held = s;
        app.OpenSessionWithExistingModel(s, QvTest::tempPath("no such model.ahp"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!s);
        // The session stays in the collection as the active one; nothing was shown.
        QCOMPARE(app.Sessions()->Count(), 2);
        // The session wasn't active before the call. A path refused at the outset still makes it
        // the active one and leaves it in the collection, unlike an opening that fails later,
        // which takes the session out.
        QCOMPARE(app.ActiveSession(), held);
        QVERIFY(!widgetOf(held->FormMain())->isVisible());
        QCOMPARE(splash.shown, 0);
        // The message names what was asked for, and says when that is a folder.
        QVERIFY(p->asked().last().text.contains(QDir::toNativeSeparators(QvTest::tempPath("no such model.ahp"))));
        QVERIFY(!p->asked().last().text.contains("folder"));
        // Something there that is not a file is said to be there, and what it is.
        const QString folder = QvTest::tempPath("a folder.ahp"), fifo = QvTest::tempPath("a fifo.ahp"),
                      device = QvTest::tempPath("a device.ahp");
        QDir().mkpath(folder);
        // Leftovers of an earlier run go first, since both mkfifo and QFile::link fail when the
        // name is taken.
        QFile::remove(fifo);
        QFile::remove(device);
        // Opening a FIFO to read normally blocks until a writer appears, so a check that opened
        // the path would hang the test at this point.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // The path itself is a symbolic link, so the kind named in the message has to be that of
        // its target, a device.
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), device));
        for (const auto &[path, kind] : {std::pair{folder, "a folder"}, {fifo, "a FIFO"}, {device, "a device"}}) {
            p->expectMessage(Prompt::vbOK, "Not a Model File");
            // The refused opening before this cleared s, so each path gets a session of its own.
            s = app.CreateSession();
            app.OpenSessionWithExistingModel(s, path);
            QV_VERIFY_PROMPTS(p);
            QVERIFY(!s);
            QVERIFY(p->asked().last().text.contains(QDir::toNativeSeparators(path)));
            QVERIFY2(p->asked().last().text.contains(QStringLiteral("This is there, but it is %1, not a model file.").arg(QLatin1String(kind))),
                     qPrintable(p->asked().last().text));
        }
        QVERIFY(QFileInfo(fifo).exists());   // never opened, nor waited on
    }

    // The splash stays on top while the model loads, but never over a prompt:
    // the login's questions find it hidden.
    void splashGivesWayToPrompts() {
        const QString model = makeModelFile("Guarded.ahp");
        QVERIFY(!model.isEmpty());
        {
            db::Connection cn(db::Connection::fileConnectionString(model));
            cn.Open();
            // Gives person 0 a password, stored in the scrambled form, so that the opening has to
            // ask two questions: who is logging in, and then the password.
            cn.Execute(QStringLiteral("UPDATE People SET Password = ? WHERE PID = 0"), {Globals::fcnScramblePassword("boss")});
            // Closed before the session opens the same file, so the test's own connection plays no
            // part in the login.
            cn.Close();
        }
        // Notes, at each prompt, whether a splash was still on the screen.
        struct Watching : Prompt::Responder {
            // The answers come from an ordinary script; this responder only looks at the screen
            // first and then passes the request on.
            std::shared_ptr<Prompt::ScriptedResponder> script = std::make_shared<Prompt::ScriptedResponder>();
            int covered = 0, asked = 0;
            Prompt::Reply answer(const Prompt::Request &rq, QWidget *parent) override {
                ++asked;
                // Looks through the top-level windows at the very moment of the question. After
                // the opening it would be too late, as the splash would be gone in any case.
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (w->objectName() == QLatin1String("frmSplash") && w->isVisible()) ++covered;
                return script->answer(rq, parent);
            }
        };
        auto watching = std::make_shared<Watching>();
        watching->script->expectInput("0", "Enter name").expectInput("boss", "Enter Facilitator Password");
        Prompt::setResponder(watching);
        SplashWatcher splash;
        Application app;
        SessionPtr s = app.CreateSession();
        app.OpenSessionWithExistingModel(s, model);
        // A fresh script takes over before the checks, so a later prompt doesn't reach the
        // responder of this test.
        Prompt::setResponder(std::make_shared<Prompt::ScriptedResponder>());
        QV_VERIFY_PROMPTS(watching->script);
        // Show events are counted, so a splash hidden for a question and shown again afterwards
        // would give 2.
        QCOMPARE(splash.shown, 1);
        // Without this check the next one would also pass if no question had been asked at all.
        QCOMPARE(watching->asked, 2);
        QCOMPARE(watching->covered, 0);
        QVERIFY(s);
        app.EndSession(s);
    }

    void hiddenSessionOpensWithoutSplashOrWindow() {
        const QString model = makeModelFile("Hidden.ahp");
        QVERIFY(!model.isEmpty());
        SplashWatcher splash;
        Application app;
        SessionPtr s = app.CreateSession();
        // Set before the opening: the session then loads its model with neither splash nor window,
        // yet becomes the active one like any other.
        s->setInvisible(true);
        SessionPtr held = s;
        app.OpenSessionWithExistingModel(s, model);
        QVERIFY(s);
        QCOMPARE(s->ModelName(), model);
        QCOMPARE(modelOf(s->FormMain())->mSessionID, 1);
        QVERIFY(!widgetOf(s->FormMain())->isVisible());
        QCOMPARE(splash.shown, 0);
        QCOMPARE(app.ActiveSession(), s);
        app.EndSession(s);
        QCOMPARE(app.Sessions()->Count(), 0);
        // The test still holds the session, so what is checked is that ending it let go of the
        // model, not merely that it left the collection.
        QVERIFY(s->ModelName().isEmpty());
    }

    // What a main window asks of its host: the windows of the host's other
    // sessions, its own left out; a window no session owns has none.
    void windowsOfTheOtherSessions() {
        const QString first = makeModelFile("First.ahp"), second = makeModelFile("Second.ahp");
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        Application app;
        SessionPtr a = app.CreateSession(), b = app.CreateSession();
        // Hidden sessions keep both openings free of windows and splash; being listed for each
        // other doesn't depend on being visible.
        a->setInvisible(true);
        b->setInvisible(true);
        SessionPtr heldA = a, heldB = b;
        app.OpenSessionWithExistingModel(a, first);
        app.OpenSessionWithExistingModel(b, second);
        QVERIFY(a->FormMain() && b->FormMain());
        QCOMPARE(HostSessions::otherWindows(*a->FormMain()), QList<frmMain *>{b->FormMain()});
        QCOMPARE(HostSessions::otherWindows(*b->FormMain()), QList<frmMain *>{a->FormMain()});
        const QvTest::WindowPtr alone = QvTest::newWindow();
        // Two sessions are open here, yet the list is empty: a window that belongs to no session
        // isn't treated as a partner of those that do.
        QCOMPARE(HostSessions::otherWindows(*alone), QList<frmMain *>());
        app.EndSession(b);
        QCOMPARE(HostSessions::otherWindows(*a->FormMain()), QList<frmMain *>());
        app.EndSession(a);
    }

    // The counts say how many sessions are created before and after the failing one. In the second
    // row it stands in the middle, so its removal has to close a gap.
    void failedOpenLeavesNoSessionNorWindow_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("alone") << 0 << 0;
        QTest::newRow("between two others") << 1 << 1;
    }
    void failedOpenLeavesNoSessionNorWindow() {
        // The model disappears while the splash shows: the window opens blank,
        // which is a failed open.
        QFETCH(int, before);
        QFETCH(int, after);
        const QString model = makeModelFile("Vanishing.ahp");
        QVERIFY(!model.isEmpty());
        SplashWatcher splash;
        Application app;
        QList<SessionPtr> others;
        for (int i = 0; i < before; ++i) others << app.CreateSession();
        SessionPtr s = app.CreateSession();
        for (int i = 0; i < after; ++i) others << app.CreateSession();
        // Taken before the opening, since s is cleared on failure. The guarded pointer turns null
        // by itself when the window is deleted.
        QPointer<frmMain> window = guardedWindow(s->FormMain());
        // A timer of 0 fires when events are next processed, not at once. The file is thus still
        // there when the path is checked and vanishes while the splash is up.
        QTimer::singleShot(0, [model] { QFile::remove(model); });
        app.OpenSessionWithExistingModel(s, model);
        // Shows that the opening got past the check of the path; a file missing from the start
        // would have shown no splash.
        QCOMPARE(splash.shown, 1);
        QVERIFY(!s);
        QCOMPARE(app.Sessions()->Count(), others.size());
        // The first remaining session takes over, or none if the failed one was alone.
        QCOMPARE(app.ActiveSession(), others.isEmpty() ? SessionPtr() : others.first());
        // In the second row sessions 1 and 3 must now stand at positions 1 and 2, in their old
        // order.
        for (int i = 0; i < others.size(); ++i) QCOMPARE(app.Sessions()->Item(i + 1), others[i]);
        // Nobody can reach the failed session: its window is gone from the screen and from gfrmMain.
        QVERIFY(window.isNull() || !widgetOf(window)->isVisible());
        QVERIFY(window.isNull() || windowOf(gProcess().gfrmMain) != windowOf(window));
        // The window is deleted later, not inside the call, so the deferred deletions are sent
        // before the guarded pointer is expected to be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
    }

    // Only .ahp counts as the extension, in either case. Another one is kept as part of the name,
    // so new.txt becomes new.txt.ahp and not new.ahp.
    void newModelNameGetsExtension_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("created");
        QTest::newRow("no extension") << "new" << "new.ahp";
        QTest::newRow("upper case") << "new.AHP" << "new.AHP";
        QTest::newRow("other extension") << "new.txt" << "new.txt.ahp";
    }
    void newModelNameGetsExtension() {
        QFETCH(QString, given);
        QFETCH(QString, created);
        // Each row gets its own folder, as new-upper_case for "upper case", so a file made by one
        // row isn't found by the next.
        const QString dir = QvTest::tempPath("new-" + QString(QTest::currentDataTag()).replace(' ', '_'));
        QDir().mkpath(dir);
        Application app;
        SessionPtr s = app.CreateSession();
        s->setInvisible(true);
        QString name = dir + "/" + given;
        app.OpenSessionWithNewModel(s, name, QString(), true);
        // The name is passed by reference and comes back as the path really used; a host that kept
        // the name it gave might look for a file that isn't there.
        QCOMPARE(name, dir + "/" + created);
        QVERIFY(QFileInfo::exists(name));
        QCOMPARE(s->ModelName(), name);
        QCOMPARE(app.Sessions()->Count(), 1);
        QVERIFY(s->Invisible().toBool());
        app.EndSession(s);
    }

    void cancelledExitKeepsTheSession() {
        const QString model = makeModelFile("Kept.ahp");
        QVERIFY(!model.isEmpty());
        Application app;
        SessionPtr s = app.CreateSession();
        s->setInvisible(true);
        app.OpenSessionWithExistingModel(s, model);
        QVERIFY(s);
        // Marks the model as changed without an edit, which is enough for the ending to ask about
        // saving.
        modelOf(s->FormMain())->mUserMadeChanges = true;
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbCancel, "Save changes you made to");
            // The answer Cancel must stop the ending before anything is taken down: session, model
            // name, window and active session are all checked below.
            app.EndSession(s);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(app.Sessions()->Count(), 1);
        QCOMPARE(s->ModelName(), model);
        QVERIFY(!WindowParts::fcnUnloaded(*s->FormMain()));
        QCOMPARE(app.ActiveSession(), s);
        // With the mark cleared the second ending has nothing to ask, so it needs no scripted
        // answer.
        modelOf(s->FormMain())->mUserMadeChanges = false;
        app.EndSession(s);
        QCOMPARE(app.Sessions()->Count(), 0);
    }

    // The folder of the new model doesn't exist, so the creation fails after one message. The
    // session is then removed and the other one becomes active, though it wasn't made so by the
    // host.
    void failedCreationEndsTheSession() {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "no such folder");
        Application app;
        SessionPtr other = app.CreateSession();
        SessionPtr s = app.CreateSession();
        SessionPtr held = s;
        QString name = QvTest::tempPath("no such folder") + "/m.ahp";
        app.OpenSessionWithNewModel(s, name, QStringLiteral("Car"), true);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(app.Sessions()->Count(), 1);
        QCOMPARE(app.Sessions()->Item(1), other);
        QCOMPARE(app.ActiveSession(), other);
        QVERIFY(held->ModelName().isEmpty());
        QVERIFY(windowOf(gProcess().gfrmMain) != held->FormMain());
    }

    // A host naming a file that is already there replaces it only after the
    // user's Yes; after No the file is as it was and the session ends.
    void newModelOverAnExistingFileAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("no") << int(Prompt::vbNo);
        QTest::newRow("yes") << int(Prompt::vbYes);
    }
    void newModelOverAnExistingFileAsksFirst() {
        QFETCH(int, answer);
        const QString folder = QvTest::tempPath(QStringLiteral("existing-") + QString::number(answer));
        QVERIFY(QDir().mkpath(folder));
        const QString name = folder + "/m.ahp";
        // The content is no model, so any write to the file would show when it is compared after
        // No.
        QVERIFY(QvTest::writeFile(name, "keep me"));
        QvTest::Prompts p;
        p->expectMessage(answer, "already exists");
        Application app;
        SessionPtr s = app.CreateSession();
        SessionPtr held = s;
        // A separate copy, as the call may change the path it is given, while name must go on
        // naming the file to check.
        QString path = name;
        app.OpenSessionWithNewModel(s, path, QStringLiteral("Car"), true);
        QV_VERIFY_PROMPTS(p);
        if (answer == Prompt::vbNo) {
            QFile f(name);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("keep me"));
            QVERIFY(held->ModelName().isEmpty());
        } else {
            // Canonical paths compare the file itself, so a different spelling of the same path
            // doesn't fail the test.
            QCOMPARE(QFileInfo(held->ModelName()).canonicalFilePath(), QFileInfo(name).canonicalFilePath());
            // Both marks of unsaved work are cleared, so that ending the session raises no
            // question beyond the one scripted above. After No there is no session left to end.
            modelOf(held->FormMain())->mUserMadeChanges = false;
            modelOf(held->FormMain())->changes().setUnsavedByHand(false);
            app.EndSession(held);
        }
    }

    // ---- events --------------------------------------------------------------------

    void windowEventsReachTheHostInOrder_data() {
        // The expected lists hold the whole log, so they also state who must not be told. Value
        // and node events go to application, collection and session in that order; an activation
        // stops at the collection; a changed model and a drop reach the application alone, a
        // closed window the session alone.
        QTest::addColumn<QString>("event");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("value") << "event"
                               << QStringList{"app.SessionEvent(2)", "col.SessionEvent(2)", "s2.SessionEvent"};
        QTest::newRow("node") << "node"
                              << QStringList{"app.CurrentNodeChanged(N3)", "col.CurrentNodeChanged(N3)",
                                             "s2.CurrentNodeChanged(N3)"};
        QTest::newRow("activated") << "activated"
                                   << QStringList{"app.ActiveSessionChangedTo(2)", "col.ActiveSessionChanged(2)"};
        // A group window of the session activated tells the host through the window's group host.
        QTest::newRow("group window activated") << "group"
                                                << QStringList{"app.ActiveSessionChangedTo(2)", "col.ActiveSessionChanged(2)"};
        QTest::newRow("model") << "model" << QStringList{"app.SessionModelChanged(2)"};
        QTest::newRow("closed") << "closed" << QStringList{"s2.ActiveSessionClosed"};
        QTest::newRow("drop copy") << "drop" << QStringList{"app.SessionTVDragDropFromAnotherSession(2,COPY)"};
        QTest::newRow("participant") << "pid" << QStringList{};
    }
    void windowEventsReachTheHostInOrder() {
        QFETCH(QString, event);
        QFETCH(QStringList, expected);
        Application app;
        SessionPtr s1 = app.CreateSession();
        SessionPtr s2 = app.CreateSession();
        // Session 1 is active while session 2 raises the events. The number 2 in the log therefore
        // comes from the window that raised the event and not from the active session.
        app.setActiveSession(s1);
        EventLog log;
        log.watch(app);
        // Session 1 is watched as well, so an event handed to the wrong session would show up as a
        // line starting with s1.
        log.watch(*s1, "s1");
        log.watch(*s2, "s2");
        frmMain *w = s2->FormMain();
        if (event == "event") WindowCalls::frmMainEvent(*w, QVariant(42));
        if (event == "node") WindowCalls::frmMainCurrentNodeChanged(*w, QVariant(QStringLiteral("N3")));
        if (event == "activated") WindowCalls::frmMainActiveSessionChanged(*w);
        if (event == "group") groupWindowHost(*w)->ActiveSessionChanged();
        if (event == "model") WindowCalls::frmMainSessionModelChanged(*w, 2);
        if (event == "closed") WindowCalls::frmMainActiveSessionClosed(*w);
        if (event == "drop") WindowCalls::frmMainTVDragDropFromAnotherSession(*w, nullptr, nullptr, QStringLiteral("COPY"));
        // A change of participant raises no event for the host; the session only takes the new
        // number over from the model.
        if (event == "pid") {
            modelOf(w)->mPID = 3;
            WindowCalls::frmMainPIDchanged(*w);
            QCOMPARE(s2->mModelPID, 3);
        }
        QCOMPARE(log.lines, expected);
        if (event == "event") QCOMPARE(s2->EventObject().toInt(), 42);
        // Events never change the active session.
        QCOMPARE(app.ActiveSession(), s1);
    }

    // Removal cuts the way to the application and the collection but leaves the session itself
    // alive while the test holds it. Its own node event still fires; the activation, which has no
    // signal on the session, leaves no line.
    void removedSessionRaisesOnlyItsOwnEvents() {
        Application app;
        SessionPtr s = app.CreateSession();
        EventLog log;
        log.watch(app);
        log.watch(*s, "s1");
        app.Sessions()->Remove(QStringLiteral("1"));
        WindowCalls::frmMainCurrentNodeChanged(*s->FormMain(), QVariant(QStringLiteral("N2")));
        s->ActiveSessionChanged();
        QCOMPARE(log.lines, QStringList{"s1.CurrentNodeChanged(N2)"});
    }

    // The session is held beyond the life of its application. An event raised then must reach the
    // session's own handlers without going through the application that is gone.
    void sessionOutlivingItsApplicationReportsNothing() {
        SessionPtr s;
        EventLog log;
        {
            Application app;
            s = app.CreateSession();
        }
        log.watch(*s, "s1");
        WindowCalls::frmMainCurrentNodeChanged(*s->FormMain(), QVariant(QStringLiteral("N4")));
        QCOMPARE(log.lines, QStringList{"s1.CurrentNodeChanged(N4)"});
    }

    void sessionEndedInsideItsOwnEvent_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("application node event") << "app.node";
        QTest::newRow("session node event") << "session.node";
        QTest::newRow("application value event") << "app.value";
        QTest::newRow("closed after the user's exit") << "session.closed";
    }
    // A host may end a session from inside an event of that same session. The code that raised the
    // event is still running then, so session and window have to last until it has finished, and
    // must be gone soon afterwards.
    void sessionEndedInsideItsOwnEvent() {
        QFETCH(QString, where);
        Application app;
        SessionPtr keep = app.CreateSession();
        SessionPtr s = app.CreateSession();
        QPointer<frmMain> window = guardedWindow(s->FormMain());
        // Observes the session without holding it, so that the check at the end can tell whether
        // anything still does.
        QPointer<Session> session = s.get();
        int ended = 0;
        // Finds the session by its key, since the test's own pointer has been given up by the time
        // this runs.
        auto endIt = [&] {
            ++ended;
            app.EndSession(app.Sessions()->Item(QStringLiteral("2")));
        };
        if (where == "app.node") connect(&app, &Application::CurrentNodeChanged, this, endIt);
        if (where == "app.value") connect(&app, &Application::SessionEvent, this, endIt);
        if (where == "session.node") connect(s.get(), &Session::CurrentNodeChanged, this, endIt);
        if (where == "session.closed")
            connect(s.get(), &Session::ActiveSessionClosed, this, [&] {
                ++ended;
                app.EndSession(s);   // the host ends the session the user closed
            });
        int laterHandlers = 0;
        // Connected after the handler that may end the session. Qt calls handlers in the order of
        // connection, so this one runs only if the session survives being ended in the middle of
        // its own signal.
        connect(s.get(), &Session::CurrentNodeChanged, this, [&] { ++laterHandlers; });
        frmMain *w = s->FormMain();
        // Without this the test's pointer would keep the session alive and hide a premature
        // release.
        s.reset();   // only the collection holds the session now
        if (where.endsWith("node")) WindowCalls::frmMainCurrentNodeChanged(*w, QVariant(QStringLiteral("N1")));
        if (where == "app.value") WindowCalls::frmMainEvent(*w, QVariant(1));
        if (where == "session.closed") {
            // The handler for this row ends the session through s, so s has to hold it again while
            // the window closes; it is given up straight afterwards.
            s = app.Sessions()->Item(QStringLiteral("2"));
            widgetOf(w)->show();
            widgetOf(w)->close();   // the user closes the window
            s.reset();
        }
        // Exactly one run: ending the session from within its closing must not raise the closing
        // event a second time.
        QCOMPARE(ended, 1);
        QCOMPARE(app.Sessions()->Count(), 1);
        QCOMPARE(app.ActiveSession(), keep);
        QVERIFY(windowOf(gProcess().gfrmMain) != windowOf(window));
        if (where.endsWith("node")) QCOMPARE(laterHandlers, 1);   // the session's handlers still ran
        // The other side of the same rule: what kept the session alive during the event must not
        // hold it any longer.
        QVERIFY(!session);   // released once nobody holds it
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
    }

    // Only a real text renames the goal, with "Goal: " put before it, so Car gives "Goal: Car". An
    // empty text and a lone escape character leave the goal's name as the creation made it.
    void newModelGoalText_data() {
        QTest::addColumn<QString>("goal");
        QTest::addColumn<bool>("renamed");
        QTest::newRow("Car") << "Car" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("escape alone") << QString(QChar(27)) << false;
    }
    void newModelGoalText() {
        QFETCH(QString, goal);
        QFETCH(bool, renamed);
        const QString dir = QvTest::tempPath("goal-" + QString(QTest::currentDataTag()).replace(' ', '_'));
        QDir().mkpath(dir);
        Application app;
        SessionPtr s = app.CreateSession();
        s->setInvisible(true);
        QString name = dir + "/m";
        app.OpenSessionWithNewModel(s, name, goal, true);
        QCOMPARE(s->ModelName(), dir + "/m.ahp");
        frmMain *w = s->FormMain();
        QVERIFY(modelOf(w)->mcNodeDefs.Exists("N1"));
        if (renamed) {
            QCOMPARE(modelOf(w)->mcNodeDefs.Item("N1").NodeName, QString("Goal: Car"));
            // The tree must exist and have a node before its first one, number 1, is read. The new
            // name has to reach the tree as well as the node definitions.
            QVERIFY(TreeViews::mtv(*modelOf(w)) && TreeViews::mtv(*modelOf(w))->NodeCount() > 0);
            QCOMPARE(TreeViews::mtv(*modelOf(w))->Nodes(1).Text(), QString("Goal: Car"));
            QVERIFY(s->NotSavedFlag());
        } else {
            QVERIFY(!modelOf(w)->mcNodeDefs.Item("N1").NodeName.startsWith("Goal: "));
        }
        // The renamed goal is a change the ending saves and asks about.
        QvTest::Prompts p;
        if (renamed) p->expectMessage(Prompt::vbYes, "Save changes you made to ");
        app.EndSession(s);
        QV_VERIFY_PROMPTS(p);
    }


    // The host's "unsaved" is what the model file lacks: after a command
    // that wrote the session's working copy alone it stays true, so a host
    // that saves only when it says so keeps the work. work: what the
    // session did since the model was opened.
    void notSavedFlagIsWhatTheFileLacks_data() {
        // The rows differ in where the change has got to: nowhere, into memory, into the working
        // copy, or into the model file. Only the last, and no change at all, count as saved.
        QTest::addColumn<QString>("work");
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("nothing") << "nothing" << false;
        QTest::newRow("an edit in memory") << "edit" << true;
        QTest::newRow("a revert point taken, its save into the working copy") << "revert point" << true;
        QTest::newRow("a command's rows in the working copy") << "rows" << true;
        QTest::newRow("saved") << "saved" << false;
    }
    void notSavedFlagIsWhatTheFileLacks() {
        QFETCH(QString, work);
        QFETCH(bool, unsaved);
        const QString path = QvTest::sampleCopy(QStringLiteral("Flag.ahp"));
        Application app;
        SessionPtr s = QvTest::openAsFacilitator(app, path);
        QVERIFY(s && !s->ModelName().isEmpty());
        frmMain &w = *s->FormMain();
        ModelContext &m = *modelOf(&w);
        const QString goal = QvTest::goalNameIn(path);
        const QString changed = QStringLiteral("Goal the host keeps");
        // The rows "edit", "revert point" and "saved" start from the same renamed goal in memory
        // and differ in what follows. "rows" makes its change in another way, further down.
        if (work != QLatin1String("nothing") && work != QLatin1String("rows")) {
            QvTest::renameGoal(w, changed);
            m.mUserMadeChanges = true;
        }
        if (work == QLatin1String("revert point")) {
            QCOMPARE(int(m.SaveAndMakeRevertBackup(QStringLiteral("Before a command"), true)), int(ModelContext::RevertCopy::Ready));
            // With the mark cleared, mUserMadeChanges alone would say that nothing is unsaved,
            // although the file still has the old goal. The flag has to take the working copy into
            // account too.
            m.mUserMadeChanges = false;   // as a command that made nothing of its own leaves it
        } else if (work == QLatin1String("rows")) {
            // Writes the goal's name to the working copy without setting mUserMadeChanges, so here
            // as well the mark gives no hint of the change.
            QvTest::setGoalName(m, changed);
        } else if (work == QLatin1String("saved")) {
            WindowParts::mnuFileSave_Click(w);
        }
        QCOMPARE(s->NotSavedFlag(), unsaved);
        // Taken after the work and before the host acts, so it shows what saving and ending do to
        // the file, not what the work did.
        const QByteArray hash = QvTest::fileHash(path);
        // The host saves only what the flag says is unsaved, then ends the session.
        QvTest::Prompts p;
        // This is a host that relies on the flag. Were it wrongly false for "rows", the save would
        // be left out and the goal compared below would still be the old one.
        if (s->NotSavedFlag()) s->ModelClose();
        app.EndSession(s);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QvTest::goalNameIn(path), work == QLatin1String("nothing") ? goal : changed);
        // When nothing was unsaved, ending must leave the file as it was byte for byte; an equal
        // goal name alone wouldn't show a needless rewrite.
        if (!unsaved) QCOMPARE(QvTest::fileHash(path), hash);
    }

    void invisibleHidesOnlyAnOpenModel() {
        const QString model = makeModelFile("Shown.ahp");
        QVERIFY(!model.isEmpty());
        Application app;
        SessionPtr blank = app.CreateSession();
        // The wish is kept in the session, but the process-wide gInvisible stays false, so a
        // session without a model doesn't hide the windows of others.
        blank->setInvisible(true);   // no model: only recorded
        QVERIFY(!gProcess().gInvisible);
        QVERIFY(blank->Invisible().toBool());
        SessionPtr s = app.CreateSession();
        s->setHideSplashScreen(true);
        app.OpenSessionWithExistingModel(s, model);
        QVERIFY(s);
        frmMain *w = s->FormMain();
        QVERIFY(widgetOf(w)->isVisible());
        // Makes sure that a model was really loaded, since hiding and showing act on the window
        // only then.
        QVERIFY(modelOf(w)->mNextNodeID != 0);
        // Puts the cover up by hand, to show that making the session visible again also takes it
        // away.
        WindowParts::pCoverOn(*w, true);
        s->setInvisible(true);
        QVERIFY(!widgetOf(w)->isVisible());
        QVERIFY(gProcess().gInvisible);
        s->setInvisible(false);
        QVERIFY(widgetOf(w)->isVisible());
        QVERIFY(!WindowParts::pCover(*w)->isVisible());
        QVERIFY(!gProcess().gInvisible);
        app.EndSession(s);
        // The window may still be asked here: its deletion waits for the deferred deletes that are
        // sent in cleanup().
        QVERIFY(!widgetOf(w)->isVisible());
    }

    void dropSelectsTheDraggedNodeInTheSourceTree() {
        Application app;
        SessionPtr s = app.CreateSession();
        TreeControl source;
        TreeNode goal = source.Nodes().Add(TreeNode(), tvwLast, "N1", "Goal");
        TreeNode child = source.Nodes().Add(goal, tvwChild, "N2", "Price");
        // The selection starts on another node than the dragged one, so N2 being selected
        // afterwards can only come from the drop.
        source.setSelectedItem(goal);
        TreeDragManager::instance().setSourceNode(child);
        EventLog log;
        log.watch(app);
        WindowCalls::frmMainTVDragDropFromAnotherSession(*s->FormMain(), &source, nullptr, QStringLiteral("REPLACE"));
        // The drag manager is one object for the whole process, while the node belongs to the
        // local tree. It is cleared before the checks, because a failing check leaves the function
        // at once and would skip it.
        TreeDragManager::instance().setSourceNode(TreeNode());
        QCOMPARE(source.SelectedItem().Key(), QString("N2"));
        QCOMPARE(log.lines, QStringList{"app.SessionTVDragDropFromAnotherSession(1,REPLACE)"});
    }
};

QV_TEST_MAIN(tst_SessionsWindow)

} // namespace tests_sessionswindow
#include "tst_sessionswindow.moc"
