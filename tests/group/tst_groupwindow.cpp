// The group's tests that work a main window offscreen, each former file's
// helpers in a namespace of their own: the participants window's commands
// where they work the main window (a copy onto the participant shown
// redraws the data grid on screen, the table on the clipboard and on the
// printed page, the replication from the command table, the window as the
// main window's command shows it); the participants window and tab (the
// closing keeps the query applied, a switch by a double-click leaves the main
// window usable, opening writes nothing into the file, the tab shows the
// table); the participant combo (the model's people in PID order with the
// one shown selected, choosing another shows that participant's instance,
// saving or asking about unsaved changes first, the picker, the tree frame's
// colour, the guards of edits in a combined instance, the password command,
// the offer to defer large calculations, closing the model empties the
// combo); a vote entered in a group window and not yet stored taken by the
// main window's File > Save, the recovery copy and the window's close; and
// the group commands on the sample through the real windows, checked
// against the file and an independent computation (copies weigh as the
// participant copied, the status counts those who took part, a combination
// of the whole model leaves no warning it could not clear, counts that are
// none refused, a propagation without a judgment says so). The tests of the
// participants table and its commands over a model alone are in
// tst_participantstable.cpp and tst_participantscommands.cpp.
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
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <memory>
#include "platform/toolbars/ToolbarControl.h"
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include "ModelDump.h"
#include "StoredPriorities.h"
#include "model/EngineScratch.h"
#include "assessment/PairwiseView.h"
#include "hierarchy/TreeSupport.h"
#include "hierarchy/TreeViews.h"
#include "shell/WindowHandle.h"
#include "assessment/AssessmentCommands.h"
#include "platform/tree/TreeControl.h"
#include <QLayout>
#include <QTextEdit>
#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <functional>
#include "TreeFixture.h"
#include "group/frmPairIndiv.h"
#include "group/frmRatIndiv.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/file/RecoveryCopy.h"
#include "model/ModelFiles.h"
#include "datagrid/DataGridCommands.h"
#include "group/GroupCommands.h"
#include "output/excel/ByParticipant.h"
#include <QAction>
#include <QPointer>
#include <cmath>

namespace tests_groupwindow {

// ---- the participants window's commands where they work the main window ----
namespace participantscommands {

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

} // namespace participantscommands

// ---- the participants window and tab ----
namespace participantstable {

namespace {

struct Sample {
    QvTest::WindowPtr owner = QvTest::newWindow();
    frmMain &window = *owner;
    ModelContext &m = *modelOf(&window);

    explicit Sample(QvTest::Prompts &p) {
        static int copies = 0;
        const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("peoplewindow%1").arg(++copies)) +
                                                      QStringLiteral("/Sample.ahp"));
        QvTest::loadWithoutName(window, path, *p);
        m.changes().setUnsavedByHand(false);
    }
    ~Sample() {
        if (m.mAdoCn) m.mAdoCn->Close();
    }
    QVariant db(const QString &sql, const QVariantList &params = {}) { return m.mAdoCn->Scalar(sql, params); }
};

struct KeyCounter : QObject {
    int presses = 0;
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::KeyPress) ++presses;
        return false;
    }
};

} // namespace

} // namespace participantstable

// ---- the participant combo ----
namespace personcombo {

namespace {

struct SampleWindow {
    QvTest::WindowPtr owner = QvTest::newWindow();
    frmMain &window = *owner;
    ModelContext &m = *modelOf(&window);
    ToolCombo combo() const { return WindowParts::tlbMain(window)->Tools(QStringLiteral("ID_cmbPerson")).ComboBox(); }

    // Opens a fresh copy of the sample model, logging in under name (empty: the facilitator).
    // With passwords, the facilitator has "BOSS", Dana "DANA" and Sam "SAM",
    // and the login answers with name's own.
    // The file may be changed first by change.
    void open(QvTest::Prompts &p, const QString &name, bool passwords = false,
              const std::function<void(db::Connection &)> &change = {}) {
        static int copies = 0;
        const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("combo%1").arg(++copies)) +
                                                      QStringLiteral("/Sample.ahp"));
        if (change) {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.Open();
            change(cn);
            cn.Close();
        }
        if (passwords) {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.Open();
            for (const auto &[pid, word] : {std::pair{0, "BOSS"}, {2, "DANA"}, {3, "SAM"}})
                cn.Execute(QStringLiteral("UPDATE People SET Password = ? WHERE PID = ?"),
                           {Globals::fcnScramblePassword(QString::fromLatin1(word)), pid});
            cn.Close();
            p->expectInput(name, QStringLiteral("Enter name"));
            if (name == QLatin1String("Facilitator")) p->expectInput(QStringLiteral("boss"), QStringLiteral("Enter Facilitator Password"));
            else p->expectInput(name.section(QLatin1Char(' '), 0, 0).toUpper(), QStringLiteral("Enter Password"));
            QvTest::loadInWindow(window, path);
            return;
        }
        p->expectInput(name, QStringLiteral("Enter name"));
        // An empty name says whom the model opens for.
        if (name.isEmpty()) p->expectMessage(Prompt::vbOK, QStringLiteral("No name was entered"));
        QvTest::loadInWindow(window, path);
    }
    ~SampleWindow() {
        if (m.mAdoCn) m.mAdoCn->Close();
    }
    // Chooses a name in the combo as the user does.
    void choose(const QString &name) {
        WindowCalls::tlbMain_ComboDropDown(window, QStringLiteral("ID_cmbPerson"));
        combo().setText(name);
        WindowCalls::tlbMain_ComboCloseUp(window, QStringLiteral("ID_cmbPerson"));
    }
    QVariant db(const QString &sql, const QVariantList &params = {}) { return m.mAdoCn->Scalar(sql, params); }
    // The participant's stored judgment of the goal's first pair, and the same in memory.
    static constexpr const char *kPair = "SELECT J FROM Judgments WHERE PID = ? AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3'";
    Judgment *shownPair() { return m.store().mcJudgments.Find(QStringLiteral("N1N2N3")); }
    bool toolVisible(const char *key) { return WindowParts::tlbMain(window)->Tools(QString::fromLatin1(key)).Visible(); }
    QColor frame() { return WindowParts::vsELTVholder(window)->palette().color(QPalette::Window); }
    int border() { return WindowParts::vsELTVholder(window)->layout()->contentsMargins().left(); }
};

} // namespace

} // namespace personcombo

// ---- a vote not yet stored taken by the save ----
namespace groupvotessave {

namespace {

const QString kProbe =
    QStringLiteral("SELECT COUNT(*) FROM Judgments WHERE PID = 2 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3' AND J = 7");

} // namespace

} // namespace groupvotessave

// ---- the combination through the real windows ----
namespace combinesample {

namespace {

// The sample in a main window, logged in as the facilitator, with its
// participants window loaded.
struct Window {
    QvTest::WindowPtr owner = QvTest::newWindow();
    frmMain &window = *owner;
    ModelContext &m = *modelOf(&window);
    QPointer<frmPeople> people;
    QString path;

    explicit Window(const QString &folder) {
        path = QvTest::buildSampleModel(QvTest::tempPath(folder) + QStringLiteral("/Sample.ahp"));
        QvTest::Prompts p;
        p->expectInput(QStringLiteral("Facilitator"), QStringLiteral("Enter name"));
        QvTest::loadInWindow(window, path);
        m.changes().setUnsavedByHand(false);
        people = new frmPeople(m, groupWindowHost(window), widgetOf(&window));
        WindowCalls::mFrmPeople(window) = people;
        people->loadWindow();
    }
    ~Window() {
        if (m.mAdoCn) m.mAdoCn->Close();
    }
    ParticipantsView &view() { return *people->view; }
    FlexGrid &grid() { return *people->view->gridPeople; }
    void run(const char *caption) {
        for (QAction *a : people->findChildren<QAction *>())
            if (a->text() == QString::fromUtf8(caption)) {
                a->trigger();
                return;
            }
        QFAIL(caption);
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
    // Combine Individuals for the entire hierarchy: judgments (1), data (2)
    // or both (3), weighted or not when the model asks.
    void combine(int what, bool weighted) {
        QvTest::Prompts p;
        p->expectDialog(QStringLiteral("MBform"), true, [what](QDialog &d) { static_cast<MBform &>(d).cmd[what]->click(); });
        p->expectMessage(weighted ? Prompt::vbYes : Prompt::vbNo, QStringLiteral("Weight judgments by participant priorities?"));
        WindowCalls::mnuEditCombineWhat_Click(window, 1);
        QV_VERIFY_PROMPTS(p);
    }
    QString status() { return WindowCalls::vsELStatusBar(window)->text(); }
    // The combined judgment of the goal's first pair as the file holds it.
    double combinedGoalJudgment() {
        return db(QStringLiteral("SELECT J FROM Judgments WHERE PID = 1 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3'")).toDouble();
    }
    // The same computed here: the geometric mean of the active participants'
    // judgments of the pair, each weighing by his weight (or all alike).
    double expectedGoalJudgment(bool weighted, int *takingPart) {
        double logs = 0, weights = 0;
        int n = 0;
        QStringList names;
        // The active participants are those of the model's query (the
        // sample's takes everyone); the combined participant is none of them.
        m.mAdoCn->forEachRow(QStringLiteral("SELECT j.J, p.Weight FROM Judgments j JOIN (") + m.mPeopleActive +
                                 QStringLiteral(") p ON p.PID = j.PID WHERE j.PID <> 1 AND j.WRT = 'N1' AND j.N1 = 'N2' AND j.N2 = 'N3' AND j.J > 0"),
                             {}, names, [&](QVariant *r) {
                                 const double w = weighted ? (r[1].isNull() ? 0.0 : r[1].toDouble()) : 1.0;
                                 if (w <= 0) return;
                                 logs += w * std::log(r[0].toDouble());
                                 weights += w;
                                 ++n;
                             });
        if (takingPart) *takingPart = n;
        return std::exp(logs / weights);
    }
};

QByteArray sha(const QString &path) {
    return QCryptographicHash::hash(QvTest::fileBytes(path), QCryptographicHash::Sha256).toHex();
}

} // namespace

} // namespace combinesample

class tst_groupwindow : public QObject {
    Q_OBJECT
private slots:
    void init() {
        StartupSettings::values().gKeypadTechnographer = 0;
        ParticipantsView::gPeopleListChanged = false;
    }
    void cleanup() { QvTest::Prompts reset; }

    // ---- the participants window's commands where they work the main window ----

    // A copy onto the participant shown reads his rows again: the data grid
    // on screen follows that reading, filled once the window's command is done.
    void copyOntoTheShownParticipantRedrawsTheGrid() {
        using namespace participantscommands;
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
        using namespace participantscommands;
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
        using namespace participantscommands;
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
        using namespace participantscommands;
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

    // ---- the participants window and tab ----

    void closingTheWindowKeepsTheAppliedQuery() {
        using namespace participantstable;
        QvTest::Prompts p;
        Sample s(p);
        const QString q = QStringLiteral("SELECT * FROM People WHERE PID > 1 ORDER BY PID");
        p->expectDialog(QStringLiteral("frmPeople"), true, [&](QDialog &d) {
            QVERIFY(WindowCalls::mfrmPeopleLoaded(s.window));
            auto *v = d.findChild<ParticipantsView *>();
            v->txtSQL->setPlainText(q);
            v->applyPeopleQuerySQL();
        });
        WindowCalls::mnuGoPeople_Click(s.window);
        QVERIFY(!WindowCalls::mfrmPeopleLoaded(s.window));
        QCOMPARE(s.m.mcProperties.Find(QStringLiteral("qPeopleActive"))->Value, q);
        QV_VERIFY_PROMPTS(p);
    }

    // The real modal window: a double-click on a participant's name switches
    // the main window while the cell is edited; after the rename and Close
    // the main window shows the new name and takes input again.
    void renamingInTheOpenWindowLeavesTheMainWindowUsable() {
        using namespace participantstable;
        QvTest::Prompts p;
        Sample s(p);
        widgetOf(&s.window)->show();
        QVERIFY(QTest::qWaitForWindowExposed(widgetOf(&s.window)));
        bool ran = false;
        bool shownWhileEditing = false;
        // The user's steps, each its own event: the window's loop may or may
        // not still be running by the time of the later ones.
        p->expectDialog(QStringLiteral("frmPeople"), false, [&](QDialog &d) {
            auto *v = d.findChild<ParticipantsView *>();
            FlexGrid *g = v->gridPeople;
            QTimer::singleShot(0, &d, [&, v, g] {
                int row = -1;
                for (int r = 1; r < g->Rows(); ++r)
                    if (g->TextMatrix(r, 1) == QLatin1String("2")) row = r;
                const int col = v->colOfFieldInPeopleGrid(QStringLiteral("PersonName"));
                QVERIFY(row > 0 && col < g->Cols());
                const QPoint at = g->CellRect(row, col).center();
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
            });
            QTimer::singleShot(50, &d, [&, g] {
                QCOMPARE(s.m.mPID, 2.0f);
                shownWhileEditing = d.isVisible();
                if (!g->IsEditing()) g->EditCell();
                QVERIFY(g->IsEditing());
                QWidget *editor = QApplication::focusWidget();
                QVERIFY(editor);
                QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(editor, QStringLiteral("Ann"));
                QTest::keyClick(editor, Qt::Key_Return);
            });
            QTimer::singleShot(100, &d, [&, v] {
                v->cmdQOk[2]->click();
                ran = true;
            });
            d.exec();
        });
        // The closing switch runs again for the participant chosen; the rename marked the model changed.
        p->expectMessage(Prompt::vbNo, QStringLiteral("Do you wish to save changes"));
        WindowParts::tlbMain_ToolClick(s.window, QStringLiteral("ID_PicParticipants"));
        QTRY_VERIFY(ran);
        QTest::qWait(50);
        // Nothing is left that keeps input from the main window.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!QGuiApplication::modalWindow());
        QVERIFY(shownWhileEditing);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(s.db(QStringLiteral("SELECT PersonName FROM People WHERE PID = 2")).toString(), QStringLiteral("Ann"));
        QCOMPARE(s.m.mPID, 2.0f);
        QCOMPARE(WindowParts::tlbMain(s.window)->Tools(QStringLiteral("ID_cmbPerson")).ComboBox().Text(), QStringLiteral("Ann"));
        QVERIFY(widgetOf(&s.window)->windowTitle().contains(QStringLiteral("Ann")));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(widgetOf(&s.window)->isEnabled());
        QVERIFY(!WindowParts::pCover(s.window) || !WindowParts::pCover(s.window)->isVisible());
        QVERIFY(!WindowCalls::mfrmPeopleLoaded(s.window));
        // A key typed into the main window reaches its focus widget.
        widgetOf(&s.window)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(widgetOf(&s.window)));
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : widgetOf(&s.window);
        KeyCounter keys;
        target->installEventFilter(&keys);
        QTest::keyClick(widgetOf(&s.window)->windowHandle(), Qt::Key_Down);
        QCOMPARE(keys.presses, 1);
        widgetOf(&s.window)->hide();
    }

    // Opening the window, choosing a standard query and closing it leave the
    // model file as it was, byte for byte.
    void openingWritesNothingIntoTheFile() {
        using namespace participantstable;
        QvTest::Prompts p;
        Sample s(p);
        const QString path = s.m.mAdoCn->filePath();
        auto hash = [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
        };
        const QByteArray before = hash();
        p->expectDialog(QStringLiteral("frmPeople"), true, [&](QDialog &d) {
            auto *v = d.findChild<ParticipantsView *>();
            QCOMPARE(v->cbQPquerydefs->count(), 8);
            v->chooseQuery(v->cbQPquerydefs->findText(QStringLiteral("QP_AllButFacilitatorAndCombined")));
            QCOMPARE(v->gridPeople->Rows() - 1, 2);
        });
        WindowCalls::mnuGoPeople_Click(s.window);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(s.db(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'view'")).toInt(), 0);
        QCOMPARE(hash(), before);
    }

    void participantsTabShowsTheTable() {
        using namespace participantstable;
        QvTest::Prompts p;
        Sample s(p);
        WindowParts::Tab1(s.window)->setCurrTab(11);
        QVERIFY(WindowCalls::mPeopleTab(s.window));
        QCOMPARE(WindowCalls::mPeopleTab(s.window)->gridPeople->Rows() - 1, 4);
        QVERIFY(WindowCalls::TabPages(s.window)->widget(11)->isAncestorOf(WindowCalls::mPeopleTab(s.window)));
        QV_VERIFY_PROMPTS(p);
    }

    // ---- the participant combo ----

    // The facilitator sees every row; a participant sees the facilitator's row
    // only once the facilitator has worked in it (it has no date in the sample).
    void listsThePeopleAndTheOneShown_data() {
        using namespace personcombo;
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("people");
        const QStringList all = {"Facilitator", "Combined", "Dana Reyes", "Sam Okafor"};
        QTest::newRow("facilitator by name") << "Facilitator" << "Facilitator" << all;
        QTest::newRow("facilitator, no name: the combined participant") << "" << "Combined" << all;
        QTest::newRow("participant") << "Sam Okafor" << "Sam Okafor" << QStringList({"Combined", "Dana Reyes", "Sam Okafor"});
    }
    void listsThePeopleAndTheOneShown() {
        using namespace personcombo;
        QFETCH(QString, login);
        QFETCH(QString, shown);
        QFETCH(QStringList, people);
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, login);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!w.m.mAppFilename.isEmpty());
        QCOMPARE(w.combo().Items(), people);
        QCOMPARE(w.combo().Text(), shown);
        // The model view offers the list to the facilitator only.
        QCOMPARE(WindowParts::tlbMain(w.window)->Tools(QStringLiteral("ID_cmbPerson")).Visible(), people.contains(QStringLiteral("Facilitator")));
        QCOMPARE(WindowParts::tlbMain(w.window)->Tools(QStringLiteral("ID_cmbPerson")).ToolTipText(), QStringLiteral("List of Participants"));
        QCOMPARE(modelOf(&w.window)->mIsCombinedChecked, shown == QLatin1String("Combined"));
        QVERIFY(!w.m.mIE);
    }

    // A changed list of participants refreshes the tree's or the data grid's
    // tools, never another view's; the mark is cleared either way.
    void changedListRefreshesTools_data() {
        using namespace personcombo;
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("tools");
        QTest::newRow("another view") << 4 << "PRIORITIES";
        QTest::newRow("the tree") << 0 << "TREEVIEW";
    }
    void changedListRefreshesTools() {
        using namespace personcombo;
        QFETCH(int, tab);
        QFETCH(QString, tools);
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        WindowParts::Tab1(w.window)->setCurrTab(tab);
        WindowCalls::mMainToolbarSetTo(w.window) = QStringLiteral("PRIORITIES");
        ParticipantsView::gPeopleListChanged = true;
        WindowParts::reloadCmbPersonAndSetIndex(w.window);
        QCOMPARE(WindowParts::mMainToolbarSetTo(w.window), tools);
        QVERIFY(!ParticipantsView::gPeopleListChanged);
        QV_VERIFY_PROMPTS(p);
    }

    // The instance shown follows the combo; the tree frame says whose it is
    // and documents are unlocked only in the facilitator's own.
    void choosingAnotherShowsTheirInstance_data() {
        using namespace personcombo;
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("target");
        QTest::addColumn<float>("pid");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("border");
        QTest::newRow("facilitator at a participant") << "Facilitator" << "dana reyes" << 2.0f << QColor(102, 153, 204) << 6;
        QTest::newRow("facilitator at the combined") << "Facilitator" << "Combined" << 1.0f << QColor(255, 204, 0) << 6;
        QTest::newRow("facilitator at his own") << "" << "Facilitator" << 0.0f << QColor(255, 255, 255) << 1;
        QTest::newRow("participant at the combined") << "Sam Okafor" << "Combined" << 1.0f << QColor(153, 0, 0) << 6;
        QTest::newRow("participant at another") << "Sam Okafor" << "Dana Reyes" << 2.0f << QColor(0, 0, 102) << 6;
    }
    void choosingAnotherShowsTheirInstance() {
        using namespace personcombo;
        QFETCH(QString, login);
        QFETCH(QString, target);
        QFETCH(float, pid);
        QFETCH(QColor, colour);
        QFETCH(int, border);
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, login);
        QSignalSpy changed(widgetOf(&w.window), SIGNAL(frmMainPIDchanged()));
        w.choose(target);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.m.mPID, pid);
        QCOMPARE(w.combo().Text().toLower(), target.toLower());
        QCOMPARE(changed.count(), 1);
        const int stored = w.db(QStringLiteral("SELECT COUNT(*) FROM Judgments WHERE PID = ?"), {qint64(pid)}).toInt();
        QCOMPARE(w.m.mcJudgments.Count(), stored);
        for (const Judgment &j : w.m.mcJudgments) QCOMPARE(j.PID.toFloat(), pid);
        QCOMPARE(modelOf(&w.window)->mIsCombinedChecked, pid == 1.0f);
        QCOMPARE(w.frame(), colour);
        QCOMPARE(w.border(), border);
        QVERIFY(WindowCalls::rtTVDoc(w.window)->isReadOnly());
        QVERIFY(w.toolVisible("ID_EditRichTextCommands_2"));
        QCOMPARE(w.toolVisible("ID_EditRichTextCommands_1"), pid == 0.0f);
        QVERIFY(!w.m.mIE && !w.m.mInsubFileLoad);
        QVERIFY(widgetOf(&w.window)->windowTitle().contains(w.combo().Text()));
    }

    // A participant reaches another instance only with the password that
    // the login asks for it: the facilitator's for the facilitator's and the
    // combined instance, the other participant's own for hers. Three wrong
    // entries or a cancel keep her where she was.
    void aParticipantSwitchesOnlyWithThePassword_data() {
        using namespace personcombo;
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QStringList>("entries");   // "" cancels
        QTest::addColumn<float>("pid");
        QTest::newRow("combined, right") << "Combined" << "Enter Facilitator Password" << QStringList{"boss"} << 1.0f;
        QTest::newRow("combined, three wrong") << "Combined" << "Enter Facilitator Password" << QStringList{"a", "b", "SAM"} << 3.0f;
        QTest::newRow("combined, cancelled") << "Combined" << "Enter Facilitator Password" << QStringList{""} << 3.0f;
        QTest::newRow("no such name: the facilitator") << "Nobody" << "Enter Facilitator Password" << QStringList{"x", ""} << 3.0f;
        QTest::newRow("another, right") << "Dana Reyes" << "Enter Password" << QStringList{"x", "dana"} << 2.0f;
        QTest::newRow("another, her own password") << "Dana Reyes" << "Enter Password" << QStringList{"SAM", "", } << 3.0f;
    }
    void aParticipantSwitchesOnlyWithThePassword() {
        using namespace personcombo;
        QFETCH(QString, target);
        QFETCH(QString, prompt);
        QFETCH(QStringList, entries);
        QFETCH(float, pid);
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Sam Okafor"), true);
        QCOMPARE(w.m.mPID, 3.0f);
        QVERIFY(!w.m.mFacilitator);
        for (int i = 0; i < int(entries.size()); ++i) {
            const QString &e = entries[i];
            if (e.isEmpty()) {
                p->expectInputCancel(prompt);
                continue;
            }
            p->expectInput(e, prompt);
            // Only the last entry of a switch that goes through is right; each wrong one is told.
            if (!(i + 1 == int(entries.size()) && pid != 3.0f)) p->expectMessage(Prompt::vbOK, QStringLiteral("The password is not correct"));
        }
        w.choose(target);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.m.mPID, pid);
        QCOMPARE(w.combo().Text(), Participants::personName(w.m, w.m.mPID));
        for (const Judgment &j : w.m.mcJudgments) QCOMPARE(j.PID.toFloat(), pid);
        QVERIFY(!w.m.mFacilitator);
    }

    // Her own instance needs no second entry; the picker takes the same road
    // as the combo; the facilitator is never asked.
    void switchesThatAskNothing() {
        using namespace personcombo;
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Sam Okafor"), true);
        p->expectInput(QStringLiteral("DANA"), QStringLiteral("Enter Password"));
        w.choose(QStringLiteral("Dana Reyes"));
        QCOMPARE(w.m.mPID, 2.0f);
        w.choose(QStringLiteral("Sam Okafor"));
        QCOMPARE(w.m.mPID, 3.0f);
        p->expectDialog(QStringLiteral("frmPersonSwitch"), true, [](QDialog &d) {
            auto &picker = static_cast<frmPersonSwitch &>(d);
            picker.choose(1);   // Combined
        });
        p->expectInputCancel(QStringLiteral("Enter Facilitator Password"));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_GoPersonSwitch"));
        QCOMPARE(w.m.mPID, 3.0f);
        QV_VERIFY_PROMPTS(p);

        QvTest::Prompts q;
        SampleWindow f;
        f.open(q, QStringLiteral("Facilitator"), true);
        QVERIFY(f.m.mFacilitator);
        f.choose(QStringLiteral("Dana Reyes"));
        QCOMPARE(f.m.mPID, 2.0f);
        f.choose(QStringLiteral("Combined"));
        QCOMPARE(f.m.mPID, 1.0f);
        QV_VERIFY_PROMPTS(q);
    }

    // The facilitator's own changes are saved without a question; between
    // other instances the user is asked, and No drops the changes.
    void unsavedChangesBeforeASwitch() {
        using namespace personcombo;
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        w.shownPair()->j = 8;
        w.shownPair()->Changed = true;
        w.m.mJdgChanged = true;
        w.m.changes().setUnsavedByHand(true);
        w.m.mUserMadeChanges = true;
        w.choose(QStringLiteral("Sam Okafor"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.m.mPID, 3.0f);
        // Saved into the working copy: still the user's to save into the file.
        QVERIFY(!w.m.mEditsNotInWorkingCopy && w.m.mUserMadeChanges);
        for (const Judgment &j : w.m.mcJudgments) QCOMPARE(j.PID, QStringLiteral("3"));
        QCOMPARE(w.db(QString::fromLatin1(SampleWindow::kPair), {0}).toDouble(), 8.0);

        const double sam = w.db(QString::fromLatin1(SampleWindow::kPair), {3}).toDouble();
        w.shownPair()->j = 7;
        w.shownPair()->Changed = true;
        w.m.mJdgChanged = true;
        w.m.changes().setUnsavedByHand(true);
        p->expectMessage(Prompt::vbNo, QStringLiteral("Do you wish to save changes you made for this participant? "));
        w.choose(QStringLiteral("Dana Reyes"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.m.mPID, 2.0f);
        QVERIFY(!w.m.mEditsNotInWorkingCopy);
        QCOMPARE(w.db(QString::fromLatin1(SampleWindow::kPair), {3}).toDouble(), sam);
        QCOMPARE(w.shownPair()->j, w.db(QString::fromLatin1(SampleWindow::kPair), {2}).toDouble());

        // A host's switch takes the question as answered Yes.
        w.shownPair()->j = 6;
        w.shownPair()->Changed = true;
        w.m.mJdgChanged = true;
        w.m.changes().setUnsavedByHand(true);
        w.m.mPromptAssumeOK = true;
        QVariant three = 3.0;
        w.m.subChangePerson(three);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.db(QString::fromLatin1(SampleWindow::kPair), {2}).toDouble(), 6.0);
        QCOMPARE(w.m.mPID, 3.0f);
    }

    // A save that fails keeps the participant shown with his unsaved rows.
    void failedSaveKeepsTheParticipant() {
        using namespace personcombo;
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        w.choose(QStringLiteral("Sam Okafor"));
        w.m.mAdoCn->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Judgments BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        w.m.mAdoCn->Execute(QStringLiteral("CREATE TRIGGER refuseChange BEFORE UPDATE ON Judgments BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        w.shownPair()->j = 7;
        w.shownPair()->Changed = true;
        w.m.mJdgChanged = true;
        w.m.changes().setUnsavedByHand(true);
        p->expectMessage(Prompt::vbYes, QStringLiteral("Do you wish to save changes you made for this participant? "));
        p->expectMessage(Prompt::vbOK);
        w.choose(QStringLiteral("Dana Reyes"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.m.mPID, 3.0f);
        QVERIFY(w.m.mEditsNotInWorkingCopy);
        QCOMPARE(w.shownPair()->j, 7.0);
        QCOMPARE(w.combo().Text(), QStringLiteral("Sam Okafor"));
    }

    void pickerSwitches() {
        using namespace personcombo;
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        p->expectDialog(QStringLiteral("frmPersonSwitch"), false);
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_GoPersonSwitch"));
        QCOMPARE(WindowCalls::mSwitchToPerson(w.window), qint16(-1));
        QCOMPARE(w.m.mPID, 0.0f);
        QStringList listed;
        p->expectDialog(QStringLiteral("frmPersonSwitch"), true, [&](QDialog &d) {
            auto &picker = static_cast<frmPersonSwitch &>(d);
            for (int i = 0; i < picker.lstPeople->topLevelItemCount(); ++i) listed << picker.lstPeople->topLevelItem(i)->text(1);
            QCOMPARE(picker.chosen(), 0);   // the one shown
            QTest::keyClick(&picker, Qt::Key_4);
        });
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_GoPersonSwitch"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(listed, QStringList({"Facilitator", "Combined", "Dana Reyes", "Sam Okafor"}));
        QCOMPARE(WindowCalls::mSwitchToPerson(w.window), qint16(3));
        QCOMPARE(w.m.mPID, 3.0f);
        QCOMPARE(Participants::personName(w.m, w.m.mPID), QStringLiteral("Sam Okafor"));
    }

    // Edits in a combined instance: the facilitator may allow them until the
    // next switch; a participant and a frozen cluster are refused.
    void editsInTheCombinedInstance() {
        using namespace personcombo;
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        w.choose(QStringLiteral("Combined"));
        QVERIFY(modelOf(&w.window)->mIsCombinedChecked);
        p->expectMessage(Prompt::vbNo, QStringLiteral("Normally data is not entered into a Combined Model"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("Frozen"));
        QVERIFY(!WindowCalls::fcnAllowDataEntryInCombined(w.window, false));
        p->expectMessage(Prompt::vbYes, QStringLiteral("Normally judgments are not made in a Combined Model because they can be "
                                                       "easily overwritten.  Do you want to allow judgments now?"));
        QVERIFY(WindowCalls::fcnAllowJudgmentsInCombined(w.window, false));
        QVERIFY(WindowCalls::fcnAllowJudgmentsInCombined(w.window, false));   // no second question
        p->expectMessage(Prompt::vbOK, QStringLiteral("Judgments are frozen"));
        QVERIFY(!WindowCalls::fcnAllowJudgmentsInCombined(w.window, true));
        WindowParts::assessment(w.window)->compareIntensities(true);
        QVERIFY(WindowCalls::fcnAllowJudgmentsInCombined(w.window, true));
        WindowParts::assessment(w.window)->compareIntensities(false);
        QV_VERIFY_PROMPTS(p);

        SampleWindow sam;
        sam.open(p, QStringLiteral("Sam Okafor"));
        sam.choose(QStringLiteral("Combined"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("Judgments are frozen"));
        QVERIFY(!WindowCalls::fcnAllowJudgmentsInCombined(sam.window, false));
        QV_VERIFY_PROMPTS(p);
    }

    void passwordCommand() {
        using namespace personcombo;
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        w.choose(QStringLiteral("Sam Okafor"));
        auto stored = [&](int pid) { return w.db(QStringLiteral("SELECT Password FROM People WHERE PID = ?"), {pid}).toString(); };
        const QString facilitator = stored(0);
        // Cancelling the second entry changes nothing.
        p->expectInput(QStringLiteral("abc"), QStringLiteral("Enter New Password for: Sam Okafor"));
        p->expectInputCancel(QStringLiteral("Verify New Password"));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_EditPassword"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(stored(3).isEmpty());
        // A mismatch asks the same participant again.
        p->expectInput(QStringLiteral("abc"), QStringLiteral("Enter New Password for: Sam Okafor"));
        p->expectInput(QStringLiteral("abd"), QStringLiteral("Verify New Password"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("Doesn't match.  Try Again"));
        p->expectInput(QStringLiteral("abc"), QStringLiteral("Enter New Password for: Sam Okafor"));
        p->expectInput(QStringLiteral("abc"), QStringLiteral("Verify New Password"));
        w.m.changes().setUnsavedByHand(false);
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_EditPassword"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(Globals::fcnPasswordMatches(QStringLiteral("ABC"), stored(3)));
        // Kept as a salted hash, never as the password itself (a random hash may
        // happen to hold the letters, so no search for them).
        QVERIFY(Globals::fcnIsPasswordHash(stored(3)));
        QVERIFY(stored(3).compare(QStringLiteral("ABC"), Qt::CaseInsensitive) != 0);
        QCOMPARE(stored(0), facilitator);
        QVERIFY(w.m.mEditsNotInWorkingCopy);
        for (const Prompt::Request &r : p->asked())
            if (r.text.contains(QStringLiteral("Password"))) QVERIFY(r.masked);

        // The facilitator's own row; nothing twice removes the password.
        w.m.changes().setUnsavedByHand(false);
        w.choose(QStringLiteral("Facilitator"));
        p->expectInput(QStringLiteral("Key"), QStringLiteral("Enter New Facilitator Password"));
        p->expectInput(QStringLiteral("Key"), QStringLiteral("Verify New Facilitator Password"));
        p->expectInput(QString(), QStringLiteral("Enter New Password for: Sam Okafor"));
        p->expectInput(QString(), QStringLiteral("Verify New Password"));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_EditPassword"));
        QVERIFY(Globals::fcnPasswordMatches(QStringLiteral("key"), stored(0)));
        w.m.changes().setUnsavedByHand(false);
        w.choose(QStringLiteral("Sam Okafor"));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_EditPassword"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(stored(3).isEmpty());
    }

    // A cluster of more than 15 children offers to defer; a deferred call is
    // skipped unless forced, and a No is never asked again in the window.
    void largeClustersOfferToDefer() {
        using namespace personcombo;
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        bool &defer = gProcess().gDeferCalculations;
        defer = false;
        const TreeNode goal = TreeSupport::treeNode(w.m, QStringLiteral("N1"));
        auto facilitatorGoalPriority = [&] {
            return w.db(QStringLiteral("SELECT Lpriority FROM NodeInfo WHERE PID = 2 AND NID = 'N2'")).toDouble();
        };
        w.m.mAdoCn->Execute(QStringLiteral("UPDATE NodeInfo SET Lpriority = 0.123 WHERE PID = 2 AND NID = 'N2'"));
        for (int i = 0; i < 13; ++i)
            QvTest::addNode(w.m, QStringLiteral("N1"), QStringLiteral("N%1").arg(100 + i), QStringLiteral("Extra %1").arg(i));
        QCOMPARE(TreeSupport::childCount(goal), 16);
        p->expectMessage(Prompt::vbYes, QStringLiteral("The calculations can take a long time for large matrices.  Do you wish to "
                                                       "set the Calculate option to Manual?"));
        WindowCalls::CalculateWRTForAllPlayers(w.window, goal, false);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(defer);
        QVERIFY(w.m.mNeedsRecalculation);
        QCOMPARE(facilitatorGoalPriority(), 0.123);
        WindowCalls::CalculateWRTForAllPlayers(w.window, goal, true);   // deferred, but forced
        QVERIFY(facilitatorGoalPriority() != 0.123);

        defer = false;
        w.m.mAdoCn->Execute(QStringLiteral("UPDATE NodeInfo SET Lpriority = 0.123 WHERE PID = 2 AND NID = 'N2'"));
        p->expectMessage(Prompt::vbNo, QStringLiteral("The calculations can take a long time"));
        WindowCalls::CalculateWRTForAllPlayers(w.window, goal, false);
        QVERIFY(facilitatorGoalPriority() != 0.123);
        WindowCalls::CalculateWRTForAllPlayers(w.window, goal, false);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!defer);
    }

    // The judgment grid shows the judgments in memory, each as how strongly
    // the row element is preferred (red: the column element, by the reciprocal).
    void gridShowsTheJudgmentsInMemory() {
        using namespace personcombo;
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        TreeNode goal = TreeSupport::treeNode(w.m, QStringLiteral("N1"));
        WindowParts::subSetupJudgmentFlex(w.window, goal);
        w.m.store().mcJudgments.Find(QStringLiteral("N1N2N3"))->j = 0.25;
        w.m.store().mcJudgments.Find(QStringLiteral("N1N2N4"))->j = 0;
        w.m.store().mcJudgments.Find(QStringLiteral("N1N3N4"))->j = 2.5;
        WindowCalls::LoadFlexforClusterForCombined(w.window, goal);
        FlexGrid *g = WindowParts::judgmentFlex(w.window);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("4.0"));
        QCOMPARE(g->Cell(flexcpForeColor, 1, 2).value<QColor>(), QColor(255, 0, 0));
        QCOMPARE(g->TextMatrix(1, 3), QString());
        QCOMPARE(g->TextMatrix(2, 3), QStringLiteral("2.5"));
        QCOMPARE(g->Cell(flexcpForeColor, 2, 3).value<QColor>(), QColor(0, 0, 0));

        // A cluster of fewer than two elements leaves the grid as it was.
        w.m.store().mcAltsActive = cAltsActive();
        TreeNode leaf = TreeSupport::treeNode(w.m, QStringLiteral("N5"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("There must be two or more objectives or alternatives below current node to compare"));
        WindowCalls::LoadFlexforClusterForCombined(w.window, leaf);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(leaf.isNull());
        QVERIFY(w.m.mAbort != 0);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("4.0"));
    }

    // The judgment of the grid's current cell reaches every participant to
    // combine and the combined one; recording the grid then recalculates the
    // cluster for every participant.
    void judgmentPropagatedFromTheGrid() {
        using namespace personcombo;
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        TreeNode goal = TreeSupport::treeNode(w.m, QStringLiteral("N1"));
        WindowParts::subSetupJudgmentFlex(w.window, goal);
        FlexGrid *g = WindowParts::judgmentFlex(w.window);
        g->setTextMatrix(1, 2, QStringLiteral("3.0"));
        WindowParts::pairwiseView(w.window)->setReciprocal(g, 1, 2, true);
        g->setRow(1);
        g->setCol(2);
        const double dana = w.db(QStringLiteral("SELECT Lpriority FROM NodeInfo WHERE PID = 2 AND NID = 'N2'")).toDouble();
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_AssessmentPropogatetoActiveParticipants"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(WindowCalls::mPropogatedJudgments(w.window));
        for (int pid : {1, 2, 3})
            QVERIFY2(qAbs(w.db(QString::fromLatin1(SampleWindow::kPair), {pid}).toDouble() - 1.0 / 3) < 1e-6, qPrintable(QString::number(pid)));
        QVERIFY(qAbs(w.shownPair()->j - 1.0 / 3) < 1e-6);
        WindowCalls::subRecordJudgmentsInFlex(w.window);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!WindowCalls::mPropogatedJudgments(w.window));
        QVERIFY(w.db(QStringLiteral("SELECT Lpriority FROM NodeInfo WHERE PID = 2 AND NID = 'N2'")).toDouble() < dana);
    }

    // A current cell that holds no judgment (empty, not a number, a red 0)
    // propagates nothing: it says so, and every participant's judgment of the
    // pair, the file and the judgment shown stay as they were.
    void cellWithoutAJudgmentPropagatesNothing_data() {
        using namespace personcombo;
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("not a number") << "abc" << false;
        QTest::newRow("red 0") << "0" << true;
    }
    void cellWithoutAJudgmentPropagatesNothing() {
        using namespace personcombo;
        QFETCH(QString, text);
        QFETCH(bool, red);
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        QV_VERIFY_PROMPTS(p);
        TreeNode goal = TreeSupport::treeNode(w.m, QStringLiteral("N1"));
        WindowParts::subSetupJudgmentFlex(w.window, goal);
        FlexGrid *g = WindowParts::judgmentFlex(w.window);
        g->setTextMatrix(1, 2, text);
        WindowParts::pairwiseView(w.window)->setReciprocal(g, 1, 2, red);
        g->setRow(1);
        g->setCol(2);
        const QString path = w.m.mAppFilename;
        const QByteArray file = QvTest::fileHash(path);
        QList<double> before;
        for (int pid : {0, 1, 2, 3}) before << w.db(QString::fromLatin1(SampleWindow::kPair), {pid}).toDouble();
        QCOMPARE(before[2], 3.0);   // Dana's own judgment of the pair
        const double shown = w.shownPair()->j;
        p->expectMessage(Prompt::vbOK, QStringLiteral("The current cell holds no judgment to propagate"));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_AssessmentPropogatetoActiveParticipants"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!WindowCalls::mPropogatedJudgments(w.window));
        QList<double> after;
        for (int pid : {0, 1, 2, 3}) after << w.db(QString::fromLatin1(SampleWindow::kPair), {pid}).toDouble();
        QCOMPARE(after, before);
        QCOMPARE(w.shownPair()->j, shown);
        QCOMPARE(QvTest::fileHash(path), file);
    }

    // Propagate as the user works it on the Numerical tab: a click on the
    // cell (Delete and a click on it again), the command, then Ctrl+S with
    // the grid recorded or not. An emptied cell propagates nothing and the
    // file stays as it was; a filled one copies its whole value, not the
    // text the grid rounds, and every participant's stored priorities of
    // the cluster are those of his stored judgments, in the working copy at
    // once and in the saved file.
    void propagateFromTheNumericalTab_data() {
        using namespace personcombo;
        QTest::addColumn<double>("facilitator");   // his judgment of Location over Facilities
        QTest::addColumn<QString>("erase");        // the cell emptied in its editor or by Delete, a value typed in its editor, or none
        QTest::addColumn<int>("record");           // the answer to "Record judgments?" after the propagation
        QTest::newRow("emptied in its editor, Yes") << 2.0 << "editor" << int(Prompt::vbYes);
        QTest::newRow("emptied in its editor, No") << 2.0 << "editor" << int(Prompt::vbNo);
        QTest::newRow("emptied on the cell, Yes") << 2.0 << "cell" << int(Prompt::vbYes);
        QTest::newRow("emptied on the cell, No") << 2.0 << "cell" << int(Prompt::vbNo);
        QTest::newRow("filled, Yes") << 2.0 << "" << int(Prompt::vbYes);
        QTest::newRow("filled, No") << 2.0 << "" << int(Prompt::vbNo);
        QTest::newRow("more digits than shown, No") << 6.14302 << "" << int(Prompt::vbNo);
        QTest::newRow("a reciprocal with more digits, Yes") << 1.0 / 3.0 << "" << int(Prompt::vbYes);
        // 5 typed into the editor the click opened, the cell not left.
        QTest::newRow("typed in its editor, No") << 5.0 << "typed" << int(Prompt::vbNo);
    }
    void propagateFromTheNumericalTab() {
        using namespace personcombo;
        QFETCH(double, facilitator);
        QFETCH(QString, erase);
        QFETCH(int, record);
        const bool typed = erase == QLatin1String("typed");
        const bool erased = !erase.isEmpty() && !typed;
        QvTest::Prompts p;
        SampleWindow w;
        // The facilitator's judgment of the pair, his priorities left as they were.
        w.open(p, QStringLiteral("Facilitator"), false, [&](db::Connection &cn) {
            if (!typed)
                cn.Execute(QStringLiteral("UPDATE Judgments SET J = ? WHERE PID = 0 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3'"),
                           {facilitator});
        });
        QV_VERIFY_PROMPTS(p);
        const QString path = w.m.mAppFilename;
        QWidget *shown = widgetOf(&w.window);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        TreeViews::mtv(w.m)->setSelectedItem(TreeViews::mtv(w.m)->Nodes(QStringLiteral("N1")));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_CompareNumerical"));
        FlexGrid *g = WindowParts::judgmentFlex(w.window);
        QVERIFY(g->isVisible());
        const QRect cell = g->CellRect(1, 2);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        if (erased) {
            if (erase == QLatin1String("cell")) {
                if (g->IsEditing()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            } else {
                // The editor the click opened, emptied with Backspace.
                QVERIFY(g->IsEditing());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
                for (int k = 0; k < 3; ++k) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            }
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            if (g->IsEditing()) QCOMPARE(g->EditText(), QString());
            else QCOMPARE(g->TextMatrix(1, 2), QString());
        }
        if (typed) {
            QVERIFY(g->IsEditing());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            for (int k = 0; k < 3; ++k) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            QTest::keyClick(QApplication::focusWidget(), '5');
            QVERIFY(g->IsEditing());
        }
        QCOMPARE(qMakePair(g->Row(), g->Col()), qMakePair(1, 2));
        const QByteArray file = QvTest::fileHash(path);
        const QStringList ids{QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("N4")};
        QList<double> before;
        for (int pid : {1, 2, 3}) before << w.db(QString::fromLatin1(SampleWindow::kPair), {pid}).toDouble();
        if (erased) p->expectMessage(Prompt::vbOK, QStringLiteral("The current cell holds no judgment to propagate"));
        // The grid shown again with the judgments propagated asks first.
        else p->expectMessage(record, QStringLiteral("Record judgments?"));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_AssessmentPropogatetoActiveParticipants"));
        QV_VERIFY_PROMPTS(p);
        for (int k = 0; k < 3; ++k) {
            const double j = w.db(QString::fromLatin1(SampleWindow::kPair), {k + 1}).toDouble();
            if (erased) QCOMPARE(j, before[k]);
            else QVERIFY2(std::abs(j - facilitator) <= 1e-12 * facilitator, qPrintable(QStringLiteral("PID %1: %2").arg(k + 1).arg(j, 0, 'g', 17)));
        }
        // What Propagate wrote is calculated with it, and the facilitator
        // shown has the priorities his judgments give.
        for (int pid : {0, 2, 3}) {
            const QString off = QvTest::disagreement(QvTest::storedPriorities(*w.m.mAdoCn, pid, ids),
                                                     QvTest::eigenOfStoredJudgments(*w.m.mAdoCn, pid, QStringLiteral("N1"), ids));
            QVERIFY2(off.isEmpty(), qPrintable(QStringLiteral("PID %1 in the working copy: ").arg(pid) + off));
        }
        std::vector<double> shownPriorities;
        for (const QString &id : ids) shownPriorities.push_back(w.m.mcNodeinfo.Find(id)->Lpriority);
        const QString shownOff = QvTest::disagreement(shownPriorities, QvTest::storedPriorities(*w.m.mAdoCn, 0, ids));
        QVERIFY2(shownOff.isEmpty(), qPrintable(QStringLiteral("shown: ") + shownOff));
        if (erased) QCOMPARE(QvTest::fileHash(path), file);

        QVERIFY(QvTest::saveModel(w.window));
        w.m.mAdoCn->Close();
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        for (int pid : {0, 2, 3}) {
            const QString off = QvTest::disagreement(QvTest::storedPriorities(cn, pid, ids),
                                                     QvTest::eigenOfStoredJudgments(cn, pid, QStringLiteral("N1"), ids));
            QVERIFY2(off.isEmpty(), qPrintable(QStringLiteral("PID %1 in the file: ").arg(pid) + off));
        }
        const double own = cn.Scalar(QString::fromLatin1(SampleWindow::kPair), {2}).toDouble();
        if (erased) QCOMPARE(own, 3.0);   // Dana's own judgment of the pair
        else QVERIFY(std::abs(own - facilitator) <= 1e-12 * facilitator);
        cn.Close();
    }

    // Two participants of the same name: the one picked by his place in the
    // combo's list or in the picker is the one shown, and the list marks him.
    void sameNamePickedByPosition_data() {
        using namespace personcombo;
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("fromTheOther");   // the first Dana Reyes shown before
        QTest::newRow("the combo's list") << "combo" << false;
        QTest::newRow("the combo's list, from the other of the name") << "combo" << true;
        QTest::newRow("the picker") << "picker" << false;
        QTest::newRow("the picker, from the other of the name") << "picker" << true;
    }
    void sameNamePickedByPosition() {
        using namespace personcombo;
        QFETCH(QString, how);
        QFETCH(bool, fromTheOther);
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        w.m.mAdoCn->Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Organization, Combined, Participating) "
                                           "VALUES (4, 'Dana Reyes', 'Sales', 0, -1)"));
        WindowParts::reloadCmbPersonAndSetIndex(w.window);
        QCOMPARE(w.combo().Items(), QStringList({"Facilitator", "Combined", "Dana Reyes", "Sam Okafor", "Dana Reyes"}));
        if (fromTheOther) {
            w.choose(QStringLiteral("Dana Reyes"));
            QCOMPARE(w.m.mPID, 2.0f);
        }
        if (how == QLatin1String("combo")) {
            QComboBox *box = nullptr;
            for (QComboBox *cb : widgetOf(&w.window)->findChildren<QComboBox *>())
                if (!box && cb->count() == 5 && cb->itemText(4) == QLatin1String("Dana Reyes")) box = cb;
            QVERIFY(box);
            box->showPopup();
            box->view()->setCurrentIndex(box->model()->index(4, 0));
            QTest::keyClick(box->view(), Qt::Key_Return);
            QTRY_COMPARE(w.m.mPID, 4.0f);
        } else {
            p->expectDialog(QStringLiteral("frmPersonSwitch"), true,
                            [&](QDialog &d) { QTest::keyClick(&static_cast<frmPersonSwitch &>(d), Qt::Key_5); });
            WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_GoPersonSwitch"));
        }
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.m.mPID, 4.0f);
        QCOMPARE(w.combo().ListIndex(), 4);
        QCOMPARE(w.combo().Text(), QStringLiteral("Dana Reyes"));
        // The box the user sees marks the same row.
        int marked = -1;
        for (QComboBox *cb : widgetOf(&w.window)->findChildren<QComboBox *>())
            if (cb->count() == 5 && cb->itemText(4) == QLatin1String("Dana Reyes")) marked = cb->currentIndex();
        QCOMPARE(marked, 4);
        // And back to the first of the name by his place.
        p->expectDialog(QStringLiteral("frmPersonSwitch"), true,
                        [&](QDialog &d) { QTest::keyClick(&static_cast<frmPersonSwitch &>(d), Qt::Key_3); });
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_GoPersonSwitch"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.m.mPID, 2.0f);
        QCOMPARE(w.combo().ListIndex(), 2);
    }

    void closingEmptiesTheModelsLists() {
        using namespace personcombo;
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QString());
        QVERIFY(WindowParts::flxAlts(w.window)->Rows() > 0);
        QVERIFY(!WindowParts::flxAlts(w.window)->TextMatrix(0, 0).isEmpty());
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_FileClose"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(w.m.mAppFilename.isEmpty());
        QCOMPARE(WindowParts::flxAlts(w.window)->Rows(), 0);
        QCOMPARE(w.combo().ListCount(), 0);
        QVERIFY(WindowCalls::lblSynMode(w.window)->text().isEmpty());
        QVERIFY(WindowCalls::lblTreeviewLeftHeader(w.window)->text().isEmpty());
    }

    // ---- a vote not yet stored taken by the save ----

    void theSaveTakesTheVote_data() {
        using namespace groupvotessave;
        QTest::addColumn<QString>("way");
        QTest::newRow("the main window's File > Save") << "save";
        QTest::newRow("the recovery") << "recovery";
    }
    void theSaveTakesTheVote() {
        using namespace groupvotessave;
        QFETCH(QString, way);
        QDir(ModelContext::fcnQVbackupRoot()).removeRecursively();
        const QString path =
            QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("groupvotessave-") + way) + QStringLiteral("/Sample.ahp"));
        {
            // No group judgments of the goal's cluster; the facilitator takes no part.
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.Open();
            cn.Execute(QStringLiteral("UPDATE People SET Participating = 0 WHERE PID = 0"));
            cn.Execute(QStringLiteral("UPDATE People SET Weight = NULL"));
            cn.Execute(QStringLiteral("DELETE FROM Judgments WHERE WRT = 'N1' AND PID > 0"));
        }
        const QByteArray hash = QvTest::fileHash(path);
        const QvTest::WindowPtr owner = QvTest::newWindow();
        frmMain &window = *owner;
        ModelContext &m = *modelOf(&window);
        {
            QvTest::Prompts p;
            p->expectInput(QStringLiteral("Facilitator"), QStringLiteral("Enter name"));
            QvTest::loadInWindow(window, path);
            QV_VERIFY_PROMPTS(p);
        }
        m.mPeopleActive = QStringLiteral("SELECT * FROM People WHERE Participating <> 0 ORDER BY PID");
        TreeViews::mtv(m)->setSelectedItem(TreeViews::mtv(m)->Nodes(QStringLiteral("N1")));
        WindowParts::tlbMain_ToolClick(window, QStringLiteral("ID_AssessmentPairwiseIndividual"));
        frmPairIndiv *f = WindowParts::mFrmPairIndiv(window);
        QVERIFY(f);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // Dana votes 7 for Location over Facilities with a click on the grid.
        QTest::mouseClick(f->grdIndiv->viewport(), Qt::LeftButton, Qt::NoModifier, f->grdIndiv->CellRect(0, 4).center());
        QCOMPARE(f->mPairJudgments[1], 7.0f);
        QVERIFY(f->mIndivJdgChanged);

        QString holder = path;
        {
            QvTest::Prompts p;
            if (way == QLatin1String("save")) {
                WindowParts::tlbMain_ToolClick(window, QStringLiteral("ID_FileSave"));
                QVERIFY(!m.mEditsNotInWorkingCopy);
            } else {
                QString why;
                QVERIFY2(RecoveryCopy::leave(m, why), qPrintable(why));
                QCOMPARE(QvTest::fileHash(path), hash);
                const QStringList copies = QvTest::unsavedWorkCopies();
                QCOMPARE(copies.size(), 1);
                holder = copies.first();
                m.mKeepRevertCopies = false;
            }
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(QvTest::countIn(holder, kProbe), 1);
        QVERIFY(!f->mIndivJdgChanged);
        m.mEnding = true;
        delete f;
        m.changes().setUnsavedByHand(false);
        m.mUserMadeChanges = false;
        if (m.mAdoCn) m.mAdoCn->Close();
        m.DeleteBackupFolder();
    }

    // The group ratings window: an entry typed into the cell shown, the cell
    // not yet left, reaches the model's rows with the main window's save.
    void theSaveTakesTheRatingsEntry() {
        using namespace groupvotessave;
        QvTest::Prompts p;
        TreeFixture t;
        QvTest::ModelFile f;
        gProcess().gDeferCalculations = false;
        ratIndivGlobals() = RatIndivGlobals();
        t.m.model().mAdoCn = f.connection();
        t.m.model().loadModelProperties();
        t.m.model().mAppFilename = f.path();
        t.m.model().mDbSource = 1;
        t.m.model().mPeopleActive = QStringLiteral("Select * from People order by PID");
        t.m.model().mFacilitator = true;
        t.m.model().mPID = 1;
        t.outline(R"(
            N1 1 Goal
              N2 0.5 Price
              N3 0.5 Share)");
        llCritFormula price;
        price.WRT = QStringLiteral("N2");
        price.FType = QStringLiteral("1");
        price.Low = QStringLiteral("0");
        price.High = QStringLiteral("10");
        t.m.model().store().mcLLcritFormulas.Add(price, price.WRT);
        t.alt(QStringLiteral("A1"), QStringLiteral("Tower"));
        t.alt(QStringLiteral("A2"), QStringLiteral("Park"));
        f.execRows(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating, Wave, Keypad) VALUES (?, ?, ?, -1, ?, ?)"),
                   {{1, "Combined", -1, "", ""}, {2, "Ann", 0, "1", "3"}, {3, "Bo", 0, "1", "5"}});
        f.exec(QStringLiteral("UPDATE People SET Combined = -1 WHERE PID = 0"));
        t.m.dataGridCommands().subSetDataGridWithData();
        t.m.Tab1->setCurrTab(8);
        t.select(QStringLiteral("N2"));
        t.m.flxData->setRow(2);
        t.m.flxData->setCol(t.m.flxData->ColIndex(QStringLiteral("N2")));
        t.m.mGroup->mnuDataAssessIndividual_click();
        frmRatIndiv *w = t.m.mFrmRatIndiv;
        QVERIFY(w);
        // Ann's 5 typed into her row, as the facilitator types it.
        w->ssVotes->setRow(1);
        w->ssVotes->setCol(2);
        w->ssVotes->EditCell();
        w->ssVotes->setEditText(QStringLiteral("5"));
        w->ssVotes->FinishEditing(true);
        QVERIFY(t.m.model().mNotSavedIndiv);
        const QString entry = QStringLiteral("SELECT COUNT(*) FROM AltsData WHERE PID = 2 AND AID = 'A1' AND WRT = 'N2' AND DATA = '5'");
        QCOMPARE(f.scalar(entry).toInt(), 0);
        t.m.model().subFileSave();
        QCOMPARE(f.scalar(entry).toInt(), 1);
        QVERIFY(!t.m.model().mNotSavedIndiv);
        w->mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
    }

    // ---- the combination through the real windows ----

    // Copies of Dana carry her weight; a participant whose weight is blank
    // weighs nothing and is not counted as taking part.
    void copiesWeighAsTheParticipantCopied_data() {
        using namespace combinesample;
        QTest::addColumn<bool>("blankWeight");   // one copy's weight emptied afterwards
        QTest::newRow("copies as made") << false;
        QTest::newRow("a copy's weight made blank") << true;
    }
    void copiesWeighAsTheParticipantCopied() {
        using namespace combinesample;
        QFETCH(bool, blankWeight);
        Window w(QStringLiteral("copies-%1").arg(blankWeight));
        const double dana = w.db(QStringLiteral("SELECT Weight FROM People WHERE PID = 2")).toDouble();
        {
            QvTest::Prompts p;
            w.select(2);
            p->expectMessage(Prompt::vbYes, QStringLiteral("Copy from Dana Reyes?"));
            p->expectInput(QStringLiteral("2"), QStringLiteral("How many copies?"));
            p->expectMessage(Prompt::vbYes, QStringLiteral("Copy Existing Judgments"));
            p->expectMessage(Prompt::vbYes, QStringLiteral("Copy Any Existing Data"));
            w.run("C&opy to N new participants");
            QV_VERIFY_PROMPTS(p);
        }
        for (int pid : {4, 5}) QCOMPARE(w.db(QStringLiteral("SELECT Weight FROM People WHERE PID = ?"), {pid}).toDouble(), dana);
        if (blankWeight) w.m.mAdoCn->Execute(QStringLiteral("UPDATE People SET Weight = NULL WHERE PID = 5"));

        w.combine(1, true);
        int taking = 0;
        const double expected = w.expectedGoalJudgment(true, &taking);
        QCOMPARE(taking, blankWeight ? 4 : 5);   // the facilitator, Dana, Sam and the copies that weigh
        QVERIFY2(std::fabs(w.combinedGoalJudgment() - expected) < 1e-5,
                 qPrintable(QStringLiteral("%1 against %2").arg(w.combinedGoalJudgment()).arg(expected)));
        QVERIFY2(w.status().contains(QStringLiteral("Combined the judgments of %1 active participants.").arg(taking)), qPrintable(w.status()));
    }

    // Who took part, whatever was combined: a participant with no weight in a
    // weighted combination and one with nothing of his own to combine add
    // nothing, are not counted, and the status names them and says why. Both
    // are made as the participants window makes them.
    void statusCountsWhoTookPart_data() {
        using namespace combinesample;
        QTest::addColumn<int>("what");
        QTest::addColumn<bool>("weighted");
        QTest::addColumn<QString>("status");
        // The facilitator, Dana and Sam have judgments and data of their own.
        QTest::newRow("both, weighted") << 3 << true
                                        << "Combined the judgments and data of 3 active participants. Left out: Lee Park (no weight), "
                                           "Pat Idle (no judgments or data).";
        QTest::newRow("judgments, weighted") << 1 << true
                                             << "Combined the judgments of 3 active participants. Left out: Lee Park (no weight), "
                                                "Pat Idle (no judgments).";
        QTest::newRow("both, unweighted") << 3 << false
                                          << "Combined the judgments and data of 4 active participants. Left out: Pat Idle (no judgments or data).";
        QTest::newRow("data, unweighted") << 2 << false << "Combined the data of 4 active participants. Left out: Pat Idle (no data).";
    }
    void statusCountsWhoTookPart() {
        using namespace combinesample;
        QFETCH(int, what);
        QFETCH(bool, weighted);
        QFETCH(QString, status);
        Window w(QStringLiteral("tookpart-%1-%2").arg(what).arg(weighted));
        // Lee has Dana's judgments and data and a blank weight; Pat has nothing.
        w.m.mAdoCn->Execute(QStringLiteral("UPDATE People SET Weight = 2 WHERE PID = 2"));
        {
            QvTest::Prompts p;
            p->expectInput(QStringLiteral("2"), QStringLiteral("Enter number of Participants to add"));
            w.run("&Add N Participants");
            QV_VERIFY_PROMPTS(p);
        }
        w.m.mAdoCn->Execute(QStringLiteral("UPDATE People SET PersonName = 'Lee Park', Weight = NULL WHERE PID = 4"));
        w.m.mAdoCn->Execute(QStringLiteral("UPDATE People SET PersonName = 'Pat Idle', Weight = 1 WHERE PID = 5"));
        w.m.mAdoCn->Execute(QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) "
                                           "SELECT 4, WRT, N1, N2, J, Note FROM Judgments WHERE PID = 2"));
        w.m.mAdoCn->Execute(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) "
                                           "SELECT 4, AID, WRT, DATA, Note FROM AltsData WHERE PID = 2"));
        w.combine(what, weighted);
        QCOMPARE(w.status().trimmed(), status);
        if (what != 2) {
            int taking = 0;
            const double expected = w.expectedGoalJudgment(weighted, &taking);
            QVERIFY2(std::fabs(w.combinedGoalJudgment() - expected) < 1e-5,
                     qPrintable(QStringLiteral("%1 against %2").arg(w.combinedGoalJudgment()).arg(expected)));
        }
    }

    // A count of copies or of new participants that is no whole number of 1
    // or more adds nothing and says so.
    void countsThatAreNone_data() {
        using namespace combinesample;
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("typed");
        QTest::newRow("-2 copies") << "C&opy to N new participants" << "-2";
        QTest::newRow("no number of copies") << "C&opy to N new participants" << "two";
        QTest::newRow("0 participants to add") << "&Add N Participants" << "0";
    }
    void countsThatAreNone() {
        using namespace combinesample;
        QFETCH(QString, command);
        QFETCH(QString, typed);
        Window w(QStringLiteral("counts"));
        const int before = w.db(QStringLiteral("SELECT count(*) FROM People")).toInt();
        QvTest::Prompts p;
        if (command.startsWith(QLatin1String("C&opy"))) {
            w.select(2);
            p->expectMessage(Prompt::vbYes, QStringLiteral("Copy from Dana Reyes?"));
            p->expectInput(typed, QStringLiteral("How many copies?"));
        } else {
            p->expectInput(typed, QStringLiteral("Enter number of Participants to add"));
        }
        p->expectMessage(Prompt::vbOK, QStringLiteral("\"%1\" is not a number of participants").arg(typed));
        w.run(command.toUtf8().constData());
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.db(QStringLiteral("SELECT count(*) FROM People")).toInt(), before);
    }

    // After a combination of the whole model the by-participant workbooks
    // warn of nothing a combination could fix (a participant's judgments of
    // a rating scale are never combined), and the status counts those who
    // took part.
    void wholeModelCombineLeavesNothingToWarnOf_data() {
        using namespace combinesample;
        QTest::addColumn<int>("what");
        QTest::addColumn<QString>("combined");
        QTest::newRow("both") << 3 << "judgments and data";
        QTest::newRow("judgments only") << 1 << "judgments";
    }
    void wholeModelCombineLeavesNothingToWarnOf() {
        using namespace combinesample;
        QFETCH(int, what);
        QFETCH(QString, combined);
        Window w(QStringLiteral("whole-%1").arg(what));
        // Dana has judged the rating scale of Access for clients too.
        w.m.mAdoCn->Execute(QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (2, 'N6', 'I1', 'I2', 3, '')"));
        w.combine(what, false);
        int taking = 0;
        w.expectedGoalJudgment(false, &taking);
        QVERIFY2(w.status().contains(QStringLiteral("Combined the %1 of %2 active participants.").arg(combined).arg(taking)),
                 qPrintable(w.status()));
        QCOMPARE(ExcelByParticipant::uncombinedClusters(w.m, ExcelByParticipant::activeParticipants(w.m)), 0);
        // A cluster the participants judged and the combined participant lost is still told.
        w.m.mAdoCn->Execute(QStringLiteral("DELETE FROM Judgments WHERE PID = 1 AND WRT = 'N8'"));
        QCOMPARE(ExcelByParticipant::uncombinedClusters(w.m, ExcelByParticipant::activeParticipants(w.m)), 1);
    }

    // Propagate to Active Participants with no pair of a cluster current (the
    // sample as it opens, the goal selected) says there is nothing to copy
    // and leaves the file as it was.
    void propagateWithoutAJudgment() {
        using namespace combinesample;
        Window w(QStringLiteral("propagate"));
        w.m.subFileSave();
        const QByteArray before = sha(w.path);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("There is no judgment to propagate"));
        w.window.tlbMain_ToolClick(QStringLiteral("ID_AssessmentPropogatetoActiveParticipants"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(sha(w.path), before);
        QVERIFY(!w.m.mEditsNotInWorkingCopy);
    }
};

QV_TEST_MAIN(tst_groupwindow)

} // namespace tests_groupwindow
#include "tst_groupwindow.moc"
