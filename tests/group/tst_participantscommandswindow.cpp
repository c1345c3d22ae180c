// The participants window's commands on a real main window offscreen, with
// scripted prompts, where they work the window: a copy onto the participant
// shown redraws the data grid on screen, the table on the clipboard and on
// the printed page, the replication of the facilitator's data from the
// command table, and the window as the main window's command shows it.
// tst_participantscommands.cpp has the commands over a model alone.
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

namespace tests_participantscommandswindow {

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
        people = new frmPeople(m, groupWindowHost(window), widgetOf(&window));
        WindowCalls::mFrmPeople(window) = people;
        people->loadWindow();
    }
    ~Window() {
        if (m.mAdoCn) m.mAdoCn->Close();
    }
    static QString sample() {
        static int copies = 0;
        return QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("cmdswindow%1").arg(++copies)) + QStringLiteral("/Sample.ahp"));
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

} // namespace

class tst_ParticipantsCommandsWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        StartupSettings::values().gKeypadTechnographer = 0;
        ParticipantsView::gPeopleListChanged = false;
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

QV_TEST_MAIN(tst_ParticipantsCommandsWindow)

} // namespace tests_participantscommandswindow
#include "tst_participantscommandswindow.moc"
