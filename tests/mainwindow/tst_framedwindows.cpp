// Windows under a real window manager keep their frames on the screen: the
// offscreen platform knows a window's frame before the window is shown, a
// window manager frames a window only after it was shown and placed, so a
// window placed by its inside can get its title bar above the screen, where
// nobody can grab it.
//
// The test starts an X server of its own (Xvfb) and a window manager
// (openbox) on it, both installed by scripts/setup, and runs itself again as
// a child on that display: the child starts the main window on the sample as
// the program does, opens the windows that place themselves (also as their
// commands open them, again and again), waits until the window manager
// framed each one and checks its frame lies inside the screen, and still
// does once the window's later steps have run; once at 1600 x 1000 and once
// at 1366 x 768 at 125 %. The window manager frames in its own time, so a
// window that misses its frame shows here on some runs only.
#include "ModelFixture.h"
#include "QvTest.h"

#include "allocation/windows/frmBX.h"
#include "common/Globals.h"
#include "shell/TabSupport.h"
#include "mainwindow/WindowCatalog.h"
#include "shell/WindowParts.h"
#include "mainwindow/frmMain.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensWindow.h"
#include "model/ModelChanges.h"
#include "sensitivity/SensitivityCommands.h"
#include "mainwindow/hosts/StartingUpHostOver.h"
#include "model/ModelContext.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QApplication>
#include <QDialog>

#include <csignal>
#include <memory>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace tests_framedwindows {

namespace {

// A helper program started in a process group of its own, so that it and
// whatever it starts end together.
struct Helper {
    QProcess process;
    void start(const QString &program, const QStringList &args, const QProcessEnvironment &env) {
        process.setProcessEnvironment(env);
        process.setChildProcessModifier([] { ::setsid(); });
        process.start(program, args);
    }
    ~Helper() {
        if (process.state() == QProcess::NotRunning) return;
        const qint64 pid = process.processId();
        if (pid > 0) ::kill(-pid_t(pid), SIGTERM);
        if (!process.waitForFinished(5000)) {
            if (pid > 0) ::kill(-pid_t(pid), SIGKILL);
            process.waitForFinished(5000);
        }
    }
};

// Sixty characters, a name as long as users give them.
QString longName(const QString &start) {
    QString n = start + QStringLiteral(" with a long descriptive name for everyone to read");
    while (n.size() < 60) n += QLatin1Char('x');
    return n.left(60);
}

// The sample model, or a copy whose objectives and alternatives have long names.
QString sampleModel(bool longNames) {
    const QString dir = QvTest::tempPath(longNames ? QStringLiteral("framed-long") : QStringLiteral("framed-sample"));
    QDir().mkpath(dir);
    const QString path = QvTest::buildSampleModel(dir + QStringLiteral("/Sample.ahp"));
    if (!longNames) return path;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("framed-long"));
        db.setDatabaseName(path);
        if (!db.open()) qFatal("cannot open the long-names model");
        QSqlQuery q(db);
        for (const char *table : {"NodeDefs", "AltsGlobal"}) {
            const bool nodes = QByteArray(table) == "NodeDefs";
            QStringList rows;
            q.exec(nodes ? QStringLiteral("SELECT NID, NodeName FROM NodeDefs") : QStringLiteral("SELECT AID, AltName FROM AltsGlobal"));
            while (q.next()) rows << q.value(0).toString() + QLatin1Char('\t') + q.value(1).toString();
            for (const QString &r : rows) {
                const QStringList p = r.split(QLatin1Char('\t'));
                if (nodes && p[0] == QLatin1String("N1")) continue;   // the goal keeps its name
                q.prepare(nodes ? QStringLiteral("UPDATE NodeDefs SET NodeName = ? WHERE NID = ?")
                                : QStringLiteral("UPDATE AltsGlobal SET AltName = ? WHERE AID = ?"));
                q.addBindValue(longName(p[1]));
                q.addBindValue(p[0]);
                q.exec();
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("framed-long"));
    return path;
}

// What the X server shows of a top-level window, asked with xwininfo: the
// frame the window manager put around it (its top-most ancestor below the
// root) in the server's pixels, and the window's own map state. The server
// is asked rather than the window's frameGeometry(), which holds the margins
// the toolkit saw when it last looked and can miss a frame that came later.
struct XFrame {
    bool framed = false;
    QRect frame;
    QString mapState;
};

QString xwininfo(const QStringList &args) {
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("xwininfo")), args);
    p.waitForFinished(5000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

QString field(const QString &out, const QString &name) {
    const QRegularExpression re(QStringLiteral("^\\s*") + QRegularExpression::escape(name) + QStringLiteral(":\\s*(\\S+)"),
                                QRegularExpression::MultilineOption);
    const QRegularExpressionMatch hit = re.match(out);
    return hit.hasMatch() ? hit.captured(1) : QString();
}

QRect absoluteGeometry(const QString &out) {
    return QRect(field(out, QStringLiteral("Absolute upper-left X")).toInt(), field(out, QStringLiteral("Absolute upper-left Y")).toInt(),
                 field(out, QStringLiteral("Width")).toInt(), field(out, QStringLiteral("Height")).toInt());
}

XFrame xFrameOf(WId id) {
    XFrame x;
    const QString own = QStringLiteral("0x") + QString::number(quint64(id), 16);
    x.mapState = field(xwininfo({QStringLiteral("-id"), own}), QStringLiteral("Map State"));
    QString window = own;
    for (int depth = 0; depth < 16; ++depth) {
        const QString tree = xwininfo({QStringLiteral("-tree"), QStringLiteral("-id"), window});
        const QString root = field(tree, QStringLiteral("Root window id")), parent = field(tree, QStringLiteral("Parent window id"));
        if (root.isEmpty() || parent.isEmpty() || parent == QLatin1String("0x0")) return x;
        if (parent == root) break;
        window = parent;
    }
    if (window == own) return x;
    x.framed = true;
    x.frame = absoluteGeometry(xwininfo({QStringLiteral("-id"), window}));
    return x;
}

// Waits until the window manager framed the window and its frame lies
// inside the screen, as the server shows them; a fault when it does not
// come to that.
QString framedInside(const QString &name, QWidget *w) {
    if (!w) return name + QStringLiteral(": did not open");
    QPointer<QWidget> guard(w);
    const WId id = w->winId();
    const QRect screen = absoluteGeometry(xwininfo({QStringLiteral("-root")}));
    XFrame x;
    auto framed = [&] {
        if (!guard) return true;
        x = xFrameOf(id);
        return x.framed;
    };
    auto inside = [&] { return framed() && (!guard || screen.contains(x.frame)); };
    // Bounded waits for the window manager, which answers in its own time:
    // its frame, then the move that brings a frame placed outside back in.
    const bool wasFramed = QTest::qWaitFor(framed, 20000);
    if (!guard) return name + QStringLiteral(": closed itself");
    if (!wasFramed)
        return QStringLiteral("%1: never framed by the window manager (%2, map state %3, at %4,%5 %6 x %7)")
            .arg(name, guard->isVisible() ? QStringLiteral("visible") : QStringLiteral("hidden"), x.mapState)
            .arg(guard->x()).arg(guard->y()).arg(guard->width()).arg(guard->height());
    if (QTest::qWaitFor(inside, 5000)) return guard ? QString() : name + QStringLiteral(": closed itself");
    if (!guard) return name + QStringLiteral(": closed itself");
    const QRect f = x.frame;
    return QStringLiteral("%1: frame at %2,%3 %4 x %5 (inside at %6,%7) reaches outside the screen %8,%9 %10 x %11")
        .arg(name).arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height()).arg(guard->x()).arg(guard->y())
        .arg(screen.x()).arg(screen.y()).arg(screen.width()).arg(screen.height());
}

// The tiled windows' frames as the server shows them, once each is framed
// and a while after the program's later steps: no frame runs over another
// (a lower tile over the upper one's status line), a pixel of slack.
QString tilesApart(const QString &name, const QList<SensWindow *> &windows) {
    QTest::qWait(600);
    QList<std::pair<QString, QRect>> frames;
    for (SensWindow *w : windows) {
        if (!w || !w->isVisible()) continue;
        const XFrame x = xFrameOf(w->winId());
        if (!x.framed) return name + QStringLiteral(": a tile is not framed");
        frames.append({w->windowTitle().left(20), x.frame});
    }
    if (frames.size() < 2) return name + QStringLiteral(": fewer than two tiles");
    QStringList out;
    for (int i = 0; i < frames.size(); ++i)
        for (int j = i + 1; j < frames.size(); ++j) {
            const QRect both = frames[i].second.adjusted(1, 1, -1, -1).intersected(frames[j].second.adjusted(1, 1, -1, -1));
            if (!both.isEmpty())
                out << QStringLiteral("%1: %2 at %3,%4 %5 x %6 and %7 at %8,%9 %10 x %11 overlap by %12 x %13 px")
                           .arg(name, frames[i].first).arg(frames[i].second.x()).arg(frames[i].second.y())
                           .arg(frames[i].second.width()).arg(frames[i].second.height()).arg(frames[j].first)
                           .arg(frames[j].second.x()).arg(frames[j].second.y()).arg(frames[j].second.width())
                           .arg(frames[j].second.height()).arg(both.width() + 2).arg(both.height() + 2);
        }
    return out.join(QLatin1Char('\n'));
}

// A main window started on the model as the program starts one.
std::unique_ptr<frmMain> startOn(const QString &path) {
    auto m = std::make_unique<frmMain>();
    QvTest::Prompts p;
    p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
    m->Form_Load();
    m->model().mSessionID = 1;
    m->model().mAppFilename = path;
    StartingUpOver::subFormLoad(*m);
    m->show();
    return m;
}

void closeMain(std::unique_ptr<frmMain> &m) {
    if (!m) return;
    m->model().changes().setUnsavedByHand(false);
    m->mSensitivity->subCloseAllSens();
    if (m->model().mAdoCn) m->model().mAdoCn->Close();
    m.reset();
    QCoreApplication::processEvents();
}

const WindowCatalog::Entry *entry(const QString &name) {
    for (const WindowCatalog::Entry &e : WindowCatalog::entries())
        if (e.name == name) return &e;
    return nullptr;
}

// Opens a window of the catalog, checks its frame and closes it again.
QString catalogWindow(frmMain &m, const QString &name) {
    const WindowCatalog::Entry *e = entry(name);
    if (!e) return name + QStringLiteral(": not in the window catalog");
    QvTest::Prompts p;
    QWidget *w = e->open(m);
    if (!w) return name + QStringLiteral(": did not open");
    QPointer<QWidget> guard(w);
    w->show();
    const QString fault = framedInside(name, w);
    if (guard && e->close) e->close(guard.data(), m);
    else if (guard && !e->ownedElsewhere) delete guard.data();
    else if (guard && guard != &m) guard->hide();
    QCoreApplication::processEvents();
    return fault;
}

// The frame once framed and inside, and still inside once the window's own
// later steps (a size or place set after its first exposure) have run: the
// window system's events are let through for a while and the frame asked again.
QString framedAndStaysInside(const QString &name, QWidget *w) {
    const QString first = framedInside(name, w);
    if (!first.isEmpty() || !w) return first;
    QPointer<QWidget> guard(w);
    QTest::qWait(600);
    if (!guard) return QString();
    return framedInside(name + QStringLiteral(", settled"), guard.data());
}

// A visible top-level window of the given object name, or none.
QWidget *shownWindow(const QString &objectName) {
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->isVisible() && (t->objectName() == objectName || QLatin1String(t->metaObject()->className()) == objectName)) return t;
    return nullptr;
}

// A command that opens its window in a loop of its own (exec, a modal
// show): once the window is up its frame is checked and the window closed.
QString byModalCommand(const QString &name, const QString &objectName, const std::function<void()> &command) {
    QString fault = name + QStringLiteral(": did not open");
    // The command may let events through before its window shows: looked
    // for until it is there.
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget *w = shownWindow(objectName);
        if (!w) return;
        look.stop();
        fault = framedAndStaysInside(name, w);
        if (QWidget *still = shownWindow(objectName)) still->close();
    });
    look.start();
    command();
    look.stop();
    QCoreApplication::processEvents();
    return fault;
}

// A command whose window a script answers (a dialog of our own): the script
// shows it as the command's exec does, checks its frame and closes it.
QString byScriptedCommand(const QString &name, const QString &tag, const std::function<void()> &command) {
    QString fault = name + QStringLiteral(": did not open");
    QvTest::Prompts p;
    p->expectDialog(tag, false, [&](QDialog &d) {
        d.show();
        fault = framedAndStaysInside(name, &d);
        d.hide();
    });
    command();
    QCoreApplication::processEvents();
    return fault;
}

} // namespace

class tst_FramedWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void framesInsideTheScreen_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("scale");
        QTest::newRow("1600 x 1000") << QStringLiteral("1600x1000x24") << QString();
        QTest::newRow("1366 x 768 at 125 %") << QStringLiteral("1366x768x24") << QStringLiteral("1.25");
    }
    void framesInsideTheScreen() {
        QFETCH(QString, screen);
        QFETCH(QString, scale);
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
        const QString xwininfoProgram = QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
        QVERIFY2(!xvfb.isEmpty() && !openbox.isEmpty() && !xprop.isEmpty() && !xwininfoProgram.isEmpty(),
                 "Xvfb, openbox, xprop and xwininfo are needed: run scripts/setup to install them");

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_SCALE_FACTOR"));
        // An X server of its own, which picks a free display and writes its
        // number once it listens, and a window manager on it; the manager is
        // there once it names its check window on the root. The server does
        // not reset when its last client leaves (each look at the root is a
        // client that comes and goes while the manager connects). A manager
        // that ends before it took the display (seen on a loaded machine) is
        // tried again on a fresh server, a few times; what both said, on
        // either channel, is kept for the message. A server tried before stays
        // until the end, so the next one takes another display.
        std::vector<std::unique_ptr<Helper>> servers;
        std::unique_ptr<Helper> manager;
        bool managed = false;
        QString said;
        for (int attempt = 1; attempt <= 3 && !managed; ++attempt) {
            manager.reset();
            servers.push_back(std::make_unique<Helper>());
            Helper *server = servers.back().get();
            server->start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                 QStringLiteral("-noreset"), QStringLiteral("-screen"), QStringLiteral("0"), screen},
                          env);
            QVERIFY2(server->process.waitForStarted(20000), "Xvfb did not start");
            QByteArray number;
            QVERIFY2(QTest::qWaitFor([&] {
                         server->process.waitForReadyRead(100);
                         number += server->process.readAllStandardOutput();
                         return number.contains('\n') || server->process.state() == QProcess::NotRunning;
                     }, 20000),
                     "Xvfb named no display");
            QVERIFY2(!number.trimmed().isEmpty() && number.trimmed().toInt() >= 0,
                     qPrintable(QStringLiteral("Xvfb named no display: ") + QString::fromLocal8Bit(server->process.readAllStandardError())));
            const QString display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
            env.insert(QStringLiteral("DISPLAY"), display);

            manager = std::make_unique<Helper>();
            manager->process.setProcessChannelMode(QProcess::MergedChannels);
            manager->start(openbox, {QStringLiteral("--sm-disable")}, env);
            QVERIFY2(manager->process.waitForStarted(20000), "openbox did not start");
            (void)QTest::qWaitFor([&] {
                QProcess ask;
                ask.setProcessEnvironment(env);
                ask.start(xprop, {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
                ask.waitForFinished(5000);
                managed = ask.readAllStandardOutput().contains("window id");
                return managed || manager->process.state() == QProcess::NotRunning;
            }, 20000);
            if (!managed) {
                const bool ended = manager->process.state() == QProcess::NotRunning;
                said += QStringLiteral("attempt %1 on %2: openbox %3: %4; Xvfb: %5 ")
                            .arg(attempt)
                            .arg(display)
                            .arg(!ended ? QStringLiteral("still running")
                                 : manager->process.exitStatus() == QProcess::CrashExit
                                     ? QStringLiteral("killed by signal %1").arg(manager->process.exitCode())
                                     : QStringLiteral("exit %1").arg(manager->process.exitCode()))
                            .arg(QString::fromLocal8Bit(manager->process.readAll()).trimmed())
                            .arg(QString::fromLocal8Bit(server->process.readAllStandardError()).trimmed());
            }
        }
        QVERIFY2(managed, qPrintable(QStringLiteral("openbox did not take the display: ") + said));

        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        if (!scale.isEmpty()) env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        env.insert(QStringLiteral("QV_FRAMED_CHILD"), QStringLiteral("1"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childOpensTheWindows")});
        const bool ended = child.waitForFinished(140000);
        const QByteArray out = child.readAll();
        if (!ended) child.kill();
        QVERIFY2(ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, out.constData());
    }

    // The child, on the parent's display: each window, framed, inside the screen.
    void childOpensTheWindows() {
        if (qEnvironmentVariableIsEmpty("QV_FRAMED_CHILD")) QSKIP("runs only as the child of framesInsideTheScreen");
        QStringList faults;
        std::unique_ptr<frmMain> m = startOn(sampleModel(false));
        const auto closing = qScopeGuard([&] { closeMain(m); });
        QVERIFY(m->mtv);
        faults << framedInside(QStringLiteral("Main window"), m.get());
        for (const char *name : {"Reports", "Synthesis", "Group pairwise", "Allocation", "Increasing budgets"})
            faults << catalogWindow(*m, QString::fromLatin1(name));
        // Plot Alternatives on a leaf.
        m->mtv->setSelectedItem(m->mtv->Nodes(QStringLiteral("N6")));
        faults << catalogWindow(*m, QStringLiteral("Plot alternatives"));
        // Four Graphs: each tile.
        {
            QvTest::Prompts p;
            m->mSensitivity->subCloseAllSens();
            QVERIFY(Tabs::selectKey(*m, QStringLiteral("N1")));
            m->tlbMain_ToolClick(QStringLiteral("ID_SensDo_6"));
            QVERIFY(m->mSensClass);
            for (SensWindow *w : m->mSensClass->loadedWindows())
                if (w->isVisible()) faults << framedInside(QStringLiteral("Four Graphs tile ") + w->windowTitle().left(30), w);
            faults << tilesApart(QStringLiteral("Four Graphs"), m->mSensClass->loadedWindows());
            // Window > Open Four from one of them: the tiles again, each frame beside or below the others.
            m->mSensClass->Window(QStringLiteral("OPENFOUR"));
            const QList<SensWindow *> four = m->mSensClass->loadedWindows();
            for (SensWindow *w : four)
                if (w->isVisible()) faults << framedInside(QStringLiteral("Open Four tile ") + w->windowTitle().left(30), w);
            faults << tilesApart(QStringLiteral("Open Four"), four);
            m->mSensitivity->subCloseAllSens();
        }
        // The windows as their commands open them: a size or place a window
        // sets itself after its first exposure counts.
        {
            QVERIFY(Tabs::selectKey(*m, QStringLiteral("N1")));
            // Each three times: a window opened again starts where the last one was left.
            for (int time = 1; time <= 3; ++time) {
                const QString again = QStringLiteral(", time %1").arg(time);
                QVERIFY(Tabs::selectKey(*m, QStringLiteral("N1")));
                faults << byScriptedCommand(QStringLiteral("Synthesis by its command") + again, QStringLiteral("frmSynthesis"),
                                            [&] { m->tlbMain_ToolClick(QStringLiteral("ID_SynthesizeFrom_1")); });
                m->mtv->setSelectedItem(m->mtv->Nodes(QStringLiteral("N6")));
                faults << byScriptedCommand(QStringLiteral("Plot Alternatives by its command") + again, QStringLiteral("frmPlotAlternatives"),
                                            [&] { m->tlbMain_ToolClick(QStringLiteral("ID_PlotAlternatives")); });
                faults << byModalCommand(QStringLiteral("Reports by its command") + again, QStringLiteral("frmReports"),
                                         [&] { m->tlbMain_ToolClick(QStringLiteral("ID_FilePrintOptions")); });
            }
            // Increasing Budgets from the allocation window's menu, a few
            // times: the window manager frames it late on some runs only.
            {
                QvTest::Prompts p;
                QWidget *bx = entry(QStringLiteral("Allocation"))->open(*m);
                QVERIFY(bx);
                bx->show();
                for (int time = 1; time <= 4; ++time)
                    faults << byModalCommand(QStringLiteral("Increasing Budgets by its command, time %1").arg(time),
                                             QStringLiteral("frmIncreasingBudgets"),
                                             [&] { if (auto *w = qobject_cast<frmBX *>(bx)) w->goTo(QStringLiteral("Increasing Budgets")); });
                bx->hide();
            }
            m->tlbMain_ToolClick(QStringLiteral("ID_AlternativeDataWizard"));
            QCoreApplication::processEvents();
            faults << framedAndStaysInside(QStringLiteral("Data/Ratings Wizard"), shownWindow(QStringLiteral("frmWizGrids")));
            if (QWidget *wizard = shownWindow(QStringLiteral("frmWizGrids"))) wizard->close();
        }
        // A second start, on the model with long names.
        closeMain(m);
        m = startOn(sampleModel(true));
        QVERIFY(m->mtv);
        faults << framedInside(QStringLiteral("Main window, started again"), m.get());
        faults << catalogWindow(*m, QStringLiteral("Group ratings"));
        // The group ratings window maximized while the documents show beside
        // the data grid: it comes back to the screen's top with room below
        // for them, its frame at the corner. Maximized a while after it
        // opened, as a user does, when no frame is awaited any more.
        {
            QvTest::Prompts p;
            const WindowCatalog::Entry *e = entry(QStringLiteral("Group ratings"));
            QPointer<QWidget> w = e->open(*m);
            QVERIFY(w);
            w->show();
            faults << framedInside(QStringLiteral("Group ratings, before maximizing"), w);
            QTest::qWait(2500);
            if (w) {
                m->model().mShowInfoDocsDuringDataGrid = true;
                w->showMaximized();
                (void)QTest::qWaitFor([&] { return !w || !w->isMaximized(); }, 5000);
                faults << framedAndStaysInside(QStringLiteral("Group ratings, maximized with the documents beside"), w);
                m->model().mShowInfoDocsDuringDataGrid = false;
            }
            if (w && e->close) e->close(w.data(), *m);
            QCoreApplication::processEvents();
        }
        faults.removeAll(QString());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }
};

QV_TEST_MAIN(tst_FramedWindows)

} // namespace tests_framedwindows
#include "tst_framedwindows.moc"
