// What is still open on the screen when the program is told to end: a
// judgment typed into the grid and not yet recorded, a cell still in its
// editor, the text of an editor window, a utility curve applied on its tab,
// the allocation window's tables, a cell typed in the participants window.
// Each is unsaved work: the recovery
// copy holds it, taken as the close takes it, and the model file stays as it
// was. The program is this test run as a child that makes the entry through
// the window's own keys, says it is ready and waits for the signal the test
// sends it.
#include "ModelFixture.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"

#include "automation/Application.h"
#include "common/ProcessState.h"
#include "automation/Session.h"
#include "documents/DocumentCommands.h"
#include "documents/frmRTF.h"
#include "platform/richtext/RichTextEdit.h"
#include "mainwindow/file/RecoveryCopy.h"
#include "mainwindow/frmMain.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"
#include "platform/grid/FlexGrid.h"
#include "shell/TabSupport.h"
#include "shell/WindowParts.h"
#include "assessment/AssessmentCommands.h"
#include "group/ParticipantsView.h"

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace tests_openentriesend {

namespace {

// Each entry: what the child does on the screen, and a query whose answer is
// 1 once the entry is in a database.
struct Entry {
    QString name;
    QString probe;
};

const QList<Entry> &entries() {
    static const QList<Entry> list{
        {QStringLiteral("a judgment typed and entered, not recorded"),
         QStringLiteral("SELECT COUNT(*) FROM Judgments WHERE PID = 0 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3' AND J = 7")},
        {QStringLiteral("a judgment still in its cell's editor"),
         QStringLiteral("SELECT COUNT(*) FROM Judgments WHERE PID = 0 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3' AND J = 7")},
        {QStringLiteral("a datum still in the data grid's editor"),
         QStringLiteral("SELECT COUNT(*) FROM AltsData WHERE PID = 0 AND WRT = 'N7' AND DATA = '1234'")},
        {QStringLiteral("an information document's editor"),
         QStringLiteral("SELECT COUNT(*) FROM Documents WHERE NID = 'N1' AND INFODOC LIKE '%Zq extra%'")},
        {QStringLiteral("a note's editor"),
         QStringLiteral("SELECT COUNT(*) FROM NodeInfo WHERE PID = 0 AND NID = 'N1' AND Note LIKE '%Zq note%'")},
        {QStringLiteral("a utility curve typed and applied, not recorded"),
         QStringLiteral("SELECT COUNT(*) FROM llCritFormulas WHERE WRT = 'N7' AND HIGH = '3000'")},
        {QStringLiteral("a cost typed into the allocation window's table"),
         QStringLiteral("SELECT COUNT(*) FROM AltsData WHERE WRT = 'N0' AND DATA = '777'")},
        {QStringLiteral("a participant's cell still in the participants window's editor"),
         QStringLiteral("SELECT COUNT(*) FROM People WHERE PID = 2 AND Organization = 'zqteam'")},
    };
    return list;
}

// What the end of the display is tried with: every open entry, an unsaved
// rename and a datum typed and entered.
const QList<Entry> &displayEntries() {
    static const QList<Entry> list = [] {
        QList<Entry> l = entries();
        l << Entry{QStringLiteral("a rename, not saved"), QStringLiteral("SELECT COUNT(*) FROM NodeDefs WHERE NodeName = 'Zq renamed'")}
          << Entry{QStringLiteral("a datum typed and entered"),
                   QStringLiteral("SELECT COUNT(*) FROM AltsData WHERE PID = 0 AND WRT = 'N7' AND DATA = '1234'")};
        return l;
    }();
    return list;
}

// An X server of the test's own: its display once it listens, empty when it did not start.
QString startXServer(QProcess &server) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) return QString();
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                        QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1600x1000x24")});
    if (!server.waitForStarted(20000)) return QString();
    QByteArray number;
    while (!number.contains('\n') && server.state() == QProcess::Running && server.waitForReadyRead(20000))
        number += server.readAllStandardOutput();
    return number.trimmed().isEmpty() ? QString() : QLatin1Char(':') + QString::fromLatin1(number.trimmed());
}

void typeKeys(const QString &keys) {
    for (const QChar ch : keys) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
}

// Location against Facilities in the goal's numerical grid, its cell clicked.
FlexGrid *clickJudgmentCell(frmMain &m) {
    if (!Tabs::selectKey(m, QStringLiteral("N1"))) return nullptr;
    // The note is the one of what has the focus: the tree.
    m.activateWindow();
    if (!QTest::qWaitForWindowActive(&m)) return {};
    m.mtv->setFocus();
    m.assessment()->mnuCompareNumerical_Click();
    QCoreApplication::processEvents();
    FlexGrid *g = m.judgmentFlex();
    if (!g || g->Rows() != 4) return nullptr;
    g->setFocus();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(1, 2).center());
    return g;
}

// The editor window of the goal's document or note, typed into.
bool typeIntoEditor(frmMain &m, bool document, const QString &text) {
    if (!Tabs::selectKey(m, QStringLiteral("N1"))) return false;
    if (document) m.mDocuments->mnuEditInformation_Click();
    else m.mDocuments->mnuEditNote_Click();
    QCoreApplication::processEvents();
    auto &open = document ? m.mDocuments->mcOpenInfoDocs : m.mDocuments->mcOpenNotes;
    if (!open.Exists(QStringLiteral("N1"))) return false;
    frmRTF *w = open.Item(QStringLiteral("N1"));
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w)) return false;
    w->rtfData->setFocus();
    w->rtfData->moveCursor(QTextCursor::End);
    QTest::keyClicks(w->rtfData, text);
    return w->rtfData->toPlainText().contains(text);
}

// A participant's Organization typed into the participants window's table,
// still in the cell's editor.
bool typeIntoParticipantsCell(frmPeople &d) {
    d.raise();
    QApplication::setActiveWindow(&d);
    d.activateWindow();
    if (!QTest::qWaitForWindowActive(&d)) return false;
    ParticipantsView &v = *d.view;
    FlexGrid *g = v.gridPeople;
    const int pid = v.colOfFieldInPeopleGrid(QStringLiteral("PID"));
    const int col = v.colOfFieldInPeopleGrid(QStringLiteral("Organization"));
    int row = -1;
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, pid) == QLatin1String("2")) row = r;
    if (row < 0 || col >= g->Cols()) return false;
    g->Select(row, col);
    g->setFocus();
    typeKeys(QStringLiteral("zqteam"));
    return g->IsEditing() && g->EditText() == QLatin1String("zqteam");
}

// The entry made as the user makes it; false when the window did not take the keys.
bool makeEntry(frmMain &m, const QString &name) {
    m.model().mPromptToShowSensitivity = false;
    if (name.startsWith(QLatin1String("a judgment"))) {
        FlexGrid *g = clickJudgmentCell(m);
        if (!g) return false;
        typeKeys(QStringLiteral("7"));
        if (name.contains(QLatin1String("entered"))) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return !g->IsEditing() && g->TextMatrix(1, 2) == QStringLiteral("7.0") && m.model().mJdgInClusterChanged;
        }
        return g->IsEditing();
    }
    if (name.startsWith(QLatin1String("a rename"))) {
        QvTest::renameGoal(m, QStringLiteral("Zq renamed"));
        return m.model().mEditsNotInWorkingCopy;
    }
    if (name.startsWith(QLatin1String("a datum"))) {
        m.tlbMain_ToolClick(QStringLiteral("ID_Go_DataGrid"));
        QCoreApplication::processEvents();
        FlexGrid *g = WindowParts::flxData(m);
        if (!g || !g->isVisible()) return false;
        const int c = g->ColIndex(QStringLiteral("N7"));
        if (c < 0) return false;
        g->Select(2, c);   // the first alternative's row
        g->setFocus();
        typeKeys(QStringLiteral("1234"));
        if (name.contains(QLatin1String("entered"))) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return !g->IsEditing();
        }
        return g->IsEditing();
    }
    if (name.startsWith(QLatin1String("a cost"))) return QvTest::typeAllocationCost(m, QStringLiteral("777"));
    if (name.startsWith(QLatin1String("a utility curve"))) return QvTest::typeCurveHigh(m, QStringLiteral("3000"));
    if (name.startsWith(QLatin1String("an information"))) return typeIntoEditor(m, true, QStringLiteral(" Zq extra"));
    return typeIntoEditor(m, false, QStringLiteral("Zq note"));
}

} // namespace

class tst_openentriesend : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QvTest::Prompts reset; }

    void childMakesTheEntryAndWaits() {
        const QString path = qEnvironmentVariable("QV_ENTRY_MODEL");
        if (path.isEmpty()) QSKIP("runs only as the child of signalKeepsTheOpenEntry");
        qputenv("XDG_STATE_HOME", qgetenv("QV_ENTRY_STATE"));
        gProcess().gAutoAdvance = false;
        Application app;
        app.subEndWithTheDesktop();
        SessionPtr s = QvTest::openAsFacilitator(app, path);
        QVERIFY(s && !s->ModelName().isEmpty());
        frmMain &w = *s->FormMain();
        w.resize(1200, 800);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (qEnvironmentVariable("QV_ENTRY_KIND").startsWith(QLatin1String("a participant's"))) {
            // The participants window is modal: the entry is made, and the
            // signal comes, while its own loop runs.
            QvTest::Prompts p;
            p->expectDialog(QStringLiteral("frmPeople"), false, [](QDialog &d) {
                QTimer::singleShot(0, &d, [&d] {
                    std::fputs(typeIntoParticipantsCell(static_cast<frmPeople &>(d)) ? "ready\n" : "the entry was not taken\n", stdout);
                    std::fflush(stdout);
                });
                d.exec();
            });
            WindowCalls::mnuGoPeople_Click(w);
            QFAIL("the program did not end");
        }
        QVERIFY2(makeEntry(w, qEnvironmentVariable("QV_ENTRY_KIND")), "the window did not take the entry");
        std::fputs(w.model().mEditsNotInWorkingCopy ? "ready unsaved\n" : "ready saved\n", stdout);
        std::fflush(stdout);
        QEventLoop loop;
        loop.exec();   // until the signal ends the program
        QFAIL("the program did not end");
    }

    void signalKeepsTheOpenEntry_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("probe");
        const QList<std::pair<const char *, int>> signals_{
            {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGQUIT", SIGQUIT}, {"SIGHUP", SIGHUP}};
        for (const Entry &e : entries())
            for (const auto &[name, number] : signals_)
                QTest::newRow(qPrintable(e.name + QStringLiteral(", ") + QLatin1String(name))) << e.name << number << e.probe;
    }
    void signalKeepsTheOpenEntry() {
        QFETCH(QString, entry);
        QFETCH(int, signal);
        QFETCH(QString, probe);
        QDir(ModelContext::fcnQVbackupRoot()).removeRecursively();
        const QString path = QvTest::sampleCopy(QStringLiteral("Entry.ahp"));
        const QByteArray hash = QvTest::fileHash(path);
        QCOMPARE(QvTest::countIn(path, probe), 0);

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_ENTRY_MODEL"), path);
        env.insert(QStringLiteral("QV_ENTRY_KIND"), entry);
        env.insert(QStringLiteral("QV_ENTRY_STATE"), qEnvironmentVariable("XDG_STATE_HOME"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childMakesTheEntryAndWaits")});
        QByteArray said;
        while (!said.contains("ready") && child.state() != QProcess::NotRunning && child.waitForReadyRead(60000))
            said += child.readAllStandardOutput();
        QVERIFY2(said.contains("ready"), (said + child.readAllStandardError()).constData());
        ::kill(pid_t(child.processId()), signal);
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, child.readAllStandardError().constData());
        QCOMPARE(child.exitCode(), 128 + signal);

        // The model file as the last save left it; the recovery holds the entry.
        QCOMPARE(QvTest::fileHash(path), hash);
        const QStringList copies = QvTest::unsavedWorkCopies();
        QVERIFY2(copies.size() == 1, qPrintable(QStringLiteral("%1 recovery copies; the child said: %2")
                                                     .arg(copies.size())
                                                     .arg(QString::fromLatin1(said))));
        QCOMPARE(QvTest::countIn(copies.first(), probe), 1);
        QDir(ModelContext::fcnQVbackupRoot()).removeRecursively();
    }

    // The display's socket closed under a write (the X server gone while the
    // window draws) fails that write instead of ending the program at once,
    // so the end at a broken connection keeps the work: shown on a pipe
    // whose reader has gone, which meets the same signal.
    void aWriteToAGoneReaderLeavesTheProgramRunning() {
        Application app;
        app.subEndWithTheDesktop();
        int ends[2];
        QCOMPARE(::pipe(ends), 0);
        ::close(ends[0]);
        const char byte = 'x';
        const ssize_t written = ::write(ends[1], &byte, 1);   // without the program's care, the process ends here
        const int err = errno;
        ::close(ends[1]);
        QCOMPARE(written, ssize_t(-1));
        QCOMPARE(err, EPIPE);
    }

    // The X server ends (a logout without a session manager, a crashed
    // desktop, a dropped remote session) while the entry is open: the
    // program ends as the platform ends it, and the recovery holds the
    // entry, the model file as it was. The child runs on a server of the
    // test's own, which the test ends.
    void displayEndKeepsTheOpenEntry_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("probe");
        for (const Entry &e : displayEntries()) QTest::newRow(qPrintable(e.name)) << e.name << e.probe;
    }
    void displayEndKeepsTheOpenEntry() {
        QFETCH(QString, entry);
        QFETCH(QString, probe);
        QProcess server;
        const QString display = startXServer(server);
        if (display.isEmpty()) QSKIP("no X server (Xvfb) can be started here");
        QDir(ModelContext::fcnQVbackupRoot()).removeRecursively();
        const QString path = QvTest::sampleCopy(QStringLiteral("Display.ahp"));
        const QByteArray hash = QvTest::fileHash(path);
        const QString dump = QvTest::sortedDump(path);
        QCOMPARE(QvTest::countIn(path, probe), 0);

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_ENTRY_MODEL"), path);
        env.insert(QStringLiteral("QV_ENTRY_KIND"), entry);
        env.insert(QStringLiteral("QV_ENTRY_STATE"), qEnvironmentVariable("XDG_STATE_HOME"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childMakesTheEntryAndWaits")});
        QByteArray said;
        while (!said.contains("ready") && child.state() != QProcess::NotRunning && child.waitForReadyRead(60000))
            said += child.readAllStandardOutput();
        if (!said.contains("ready")) server.kill();
        QVERIFY2(said.contains("ready"), (said + child.readAllStandardError()).constData());
        server.terminate();
        QVERIFY(server.waitForFinished(20000));
        QVERIFY(child.waitForFinished(60000));
        said += child.readAllStandardOutput();
        const QByteArray errors = said + child.readAllStandardError();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, errors.constData());
        QVERIFY2(errors.contains("The X11 connection broke"), errors.constData());   // ended by the display's end
        QCOMPARE(child.exitCode(), 1);

        QCOMPARE(QvTest::fileHash(path), hash);
        QCOMPARE(QvTest::sortedDump(path), dump);
        const QStringList copies = QvTest::unsavedWorkCopies();
        QVERIFY2(copies.size() == 1, qPrintable(QStringLiteral("%1 recovery copies; the child said: %2 %3")
                                                     .arg(copies.size())
                                                     .arg(QString::fromLatin1(said), QString::fromLocal8Bit(errors))));
        QCOMPARE(QvTest::countIn(copies.first(), probe), 1);
        QDir(ModelContext::fcnQVbackupRoot()).removeRecursively();
    }
};

QV_TEST_MAIN(tst_openentriesend)
} // namespace tests_openentriesend
#include "tst_openentriesend.moc"
