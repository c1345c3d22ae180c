// The participants window and tab of a main window on the sample model: the
// window's closing keeps the query applied, the switch by a double-click
// leaves the main window usable, opening it writes nothing into the file, and
// the participants tab shows the table. tst_participantstable.cpp has the
// table over a model alone.
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "common/StartupSettings.h"
#include "group/ParticipantsView.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "model/ModelChanges.h"
#include "shell/WindowParts.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTimer>

namespace tests_participantstablewindow {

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

class tst_participantstablewindow : public QObject {
    Q_OBJECT
private slots:
    void init() { StartupSettings::values().gKeypadTechnographer = 0; }

    void closingTheWindowKeepsTheAppliedQuery() {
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
        QvTest::Prompts p;
        Sample s(p);
        WindowParts::Tab1(s.window)->setCurrTab(11);
        QVERIFY(WindowCalls::mPeopleTab(s.window));
        QCOMPARE(WindowCalls::mPeopleTab(s.window)->gridPeople->Rows() - 1, 4);
        QVERIFY(WindowCalls::TabPages(s.window)->widget(11)->isAncestorOf(WindowCalls::mPeopleTab(s.window)));
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_participantstablewindow)

} // namespace tests_participantstablewindow
#include "tst_participantstablewindow.moc"
