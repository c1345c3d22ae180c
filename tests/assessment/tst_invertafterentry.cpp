// Alt+I right after a judgment was typed and taken with Return inverts that
// judgment, in a cluster of two as in a larger one. The entry that completes
// the cluster asks at once whether to record it, in a real message box: once
// it is answered and the window active again, the grid has the focus and the
// next Alt+I inverts, as after any message put while the cell's editor
// closes. On the shown window, with key clicks.
#include "QvTest.h"
#include "assessment/AssessmentCommands.h"
#include "model/EngineScratch.h"
#include "ModelFixture.h"
#include "PairwiseFixture.h"
#include "common/ProcessState.h"
#include "shell/WindowParts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

namespace tests_invertafterentry {

namespace {

// Answers every message in the real message box, shown modally, with its
// button `answer` pressed once the box is up; notes what was asked.
struct RealBoxes : Prompt::Responder {
    QMessageBox::StandardButton answerWith = QMessageBox::No;
    QStringList asked;
    Prompt::Reply answer(const Prompt::Request &rq, QWidget *parent) override {
        asked << rq.text;
        auto box = Prompt::messageBox(rq, parent);
        QMessageBox *b = box.get();
        const QMessageBox::StandardButton press = b->button(answerWith) ? answerWith : QMessageBox::Ok;
        QTimer::singleShot(0, b, [b, press] {
            if (QAbstractButton *button = b->button(press)) button->click();
        });
        const int pressed = box->exec();
        Prompt::Reply reply;
        reply.button = pressed == QMessageBox::Yes ? Prompt::vbYes : pressed == QMessageBox::No ? Prompt::vbNo : Prompt::vbOK;
        return reply;
    }
};

// The goal N1 over n elements judged numerically, opened by the command,
// the grid shown and focused.
struct Judging : PairwiseWindow {
    FlexGrid *g = nullptr;
    explicit Judging(int n) {
        node(QString(), "N1", "Goal", 1, false)->jMode = QStringLiteral("N");
        for (int k = 2; k <= n + 1; ++k) node("N1", "N" + QByteArray::number(k), QStringLiteral("E %1").arg(k));
        gProcess().gAutoAdvance = false;
        m.model().mbQuiet = false;
        select(QStringLiteral("N1"));
        m.assessment()->showMode(QStringLiteral("N"));
        WindowParts::tlbMain_ToolClick(m, QStringLiteral("ID_AssessmentPairwise"));
        g = m.judgmentFlex();
        m.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m));
        g->setFocus();
    }
    // Keys go where the desktop sends them: to the focus widget, else to the active window.
    QWidget *keysGoTo() { return QApplication::focusWidget() ? QApplication::focusWidget() : &m; }
    void click(int r, int c) { QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(r, c).center()); }
    void typeAndReturn(const QString &keys) {
        for (const QChar ch : keys) QTest::keyClick(keysGoTo(), ch.toLatin1());
        QTest::keyClick(keysGoTo(), Qt::Key_Return);
    }
    void altI() { QTest::keyClick(keysGoTo(), Qt::Key_I, Qt::AltModifier); }
};

} // namespace

class tst_invertafterentry : public QObject {
    Q_OBJECT

private slots:
    void altIInvertsTheJudgmentJustTaken_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");   // what the entry says, if anything
        QTest::addColumn<QString>("after");
        QTest::newRow("two elements: the cluster is complete") << 2 << "3" << "Record judgments and calculate?" << "3.0r";
        QTest::newRow("four elements") << 4 << "3" << "" << "3.0r - - - - -";
        QTest::newRow("two elements: a number too large") << 2 << "999999999" << "Number too large" << "-";
    }
    void altIInvertsTheJudgmentJustTaken() {
        QFETCH(int, n);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, after);
        Judging f(n);
        auto boxes = std::make_shared<RealBoxes>();
        const auto scripted = Prompt::responder();
        Prompt::setResponder(boxes);
        const auto restore = qScopeGuard([scripted] { Prompt::setResponder(scripted); });
        f.click(1, 2);
        f.typeAndReturn(typed);
        QCOMPARE(boxes->asked, message.isEmpty() ? QStringList() : QStringList{message});
        QCoreApplication::processEvents();   // what the window does once the key is handled
        // The desktop makes the window active again once the box has gone;
        // its focus goes where the window keeps it.
        f.m.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.m));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.g));
        f.altI();
        QCOMPARE(f.upperCells(), after);
        QCOMPARE(boxes->asked.size(), message.isEmpty() ? 0 : 1);   // asked once, not again by Alt+I
        QVERIFY(!f.g->IsEditing());
    }
};

QV_TEST_MAIN(tst_invertafterentry)

} // namespace tests_invertafterentry

#include "tst_invertafterentry.moc"
