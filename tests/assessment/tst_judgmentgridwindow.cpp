// The judgment grid on the real main window (offscreen): keys typed as the
// user types them, a new model's views after a judged one, the inconsistency
// text in the window's width, and the judgments saved and read back
// (tst_judgmentgrid.cpp has the grid over a model alone).
#include "QvTest.h"
#include "model/EngineScratch.h"
#include "ModelFixture.h"
#include "PairwiseFixture.h"
#include "AssessmentFixture.h"
#include "assessment/PairwiseView.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "engine/Functions.h"
#include "shell/TabSupport.h"
#include "platform/db/Connection.h"
#include "assessment/AssessmentCommands.h"
#include "hierarchy/HierarchyCommands.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <cmath>
#include <stdexcept>
#include "engine/EngineSupport.h"

#include <QScopeGuard>
#include "hierarchy/ModelNodes.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"

namespace tests_judgmentgridwindow {

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QString kRecord = QStringLiteral("Record judgments and calculate?");

// A shown main window with the goal N1 over the given children.
struct Grid : PairwiseWindow {
    void cluster(const QStringList &children) {
        node(QString(), "N1", "Goal", 1, false)->jMode = QStringLiteral("N");
        for (const QString &c : children) node("N1", c, QStringLiteral("E ") + c);
    }
    // Makes a cell current as the user does (the current-cell handler runs).
    void at(int r, int c) { QvTest::judgmentCellAt(m, r, c); }
    void label(int i, int button = 1) {
        m.assessment()->Label1_MouseDown(i, button);
        m.assessment()->Label1_MouseUp(i, button);
    }
    PairwiseView &view() { return *m.pairwiseView(); }
    bool toolEnabled(const char *key) { return m.tlbMain->Tools(QString::fromLatin1(key)).Enabled(); }
    bool toolVisible(const char *key) { return m.tlbMain->Tools(QString::fromLatin1(key)).Visible(); }
};

bool near(double a, double b, double tol = 1e-6) { return std::fabs(a - b) <= tol * std::max(1.0, std::fabs(b)); }

// Any prompt fails with an exception, as a failing step does.
struct Throwing : Prompt::Responder {
    Prompt::Reply answer(const Prompt::Request &, QWidget *) override { throw std::runtime_error("prompt failed"); }
};

} // namespace

class tst_judgmentgridwindow : public QObject {
    Q_OBJECT
private slots:
    void init() { gProcess().gSuppressEnterCell = false; }

    // Typing on the keyboard as the user does: a digit typed on a cell, empty
    // or holding a value, enters it with Return, also right after another
    // Return, without a double-click.
    void typedOnTheKeyboard() {
        QvTest::Prompts p;
        Grid f;
        f.m.model().mbQuiet = true;
        f.cluster({"N2", "N3", "N4"});
        FlexGrid *g = f.open();
        f.m.activateWindow();
        if (!QTest::qWaitForWindowActive(&f.m)) QSKIP("the platform activates no window");
        g->setFocus();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(1, 2).center());
        QCOMPARE(g->Row(), 1);
        QCOMPARE(g->Col(), 2);
        // Each key goes where the focus is, as the user's keys do.
        auto target = [&]() -> QWidget * { return QApplication::focusWidget(); };
        auto type = [&](const QString &keys) {
            for (QChar ch : keys) QTest::keyClick(target(), ch.toLatin1());
            QTest::keyClick(target(), Qt::Key_Return);
        };
        type(QStringLiteral("3"));
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("3.0"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
        const int r = g->Row(), c = g->Col();
        type(QStringLiteral("5"));
        QCOMPARE(g->TextMatrix(r, c), QStringLiteral("5.0"));
        // A cell that has a value takes a new one the same way.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(1, 2).center());
        QCOMPARE(g->Col(), 2);
        type(QStringLiteral("7"));
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("7.0"));
        QCOMPARE(f.m.Tab1->CurrTab(), 1);
        QV_VERIFY_PROMPTS(p);
    }

    // File > New after a cluster of the sample's alternatives was judged: the
    // new model's views show nothing of the model that was closed.
    void aNewModelShowsNothingOfTheOldOne() {
        QvTest::Prompts p;
        const QString dir = QvTest::tempPath(QStringLiteral("newafter"));
        QDir().mkpath(dir);
        const QString path = QvTest::buildSampleModel(dir + QStringLiteral("/Sample.ahp"));
        TreeFixture t;
        t.m.resize(1000, 700);
        t.m.show();
        t.m.model().mPromptToShowSensitivity = false;
        QvTest::loadWithoutName(t.m, path, *p);
        t.select("N8");   // Parking: a cluster of the five alternatives
        t.m.hierarchyCommands().TV_NodeClick(1, t.tn("N8"));
        QCOMPARE(t.m.flxAlts->TextMatrix(0, 0).isEmpty() && t.m.flxAlts->TextMatrix(0, 1).isEmpty(), false);
        t.m.assessment()->showMode(QStringLiteral("N"));
        t.m.assessment()->subAssessmentPairwise();
        QCOMPARE(t.m.judgmentFlex()->Rows(), 6);
        t.m.model().changes().setUnsavedByHand(false);
        t.m.model().mJdgInClusterChanged = false;
        p->expectFile(Prompt::Kind::SaveFile, dir + QStringLiteral("/Fresh"));
        p->expectDialog(QStringLiteral("frmLongInputBox"), false);
        FileCommandsOver::mnuFileNew_Click(t.m);
        QCOMPARE(t.m.model().mAppFilename, dir + QStringLiteral("/Fresh.ahp"));
        QCOMPARE(t.m.model().mcAltsActive.Count(), 0);
        QCOMPARE(t.m.Tab1->CurrTab(), 0);
        for (int r = 0; r < t.m.flxAlts->Rows(); ++r)
            for (int c = 0; c < t.m.flxAlts->Cols(); ++c)
                QVERIFY2(t.m.flxAlts->TextMatrix(r, c).trimmed().isEmpty(), qPrintable(t.m.flxAlts->TextMatrix(r, c)));
        for (int i = 1; i <= 3; ++i) QVERIFY(t.m.pairwiseView()->Flex[i]->Rows() <= 1);
        QV_VERIFY_PROMPTS(p);
    }

    // The inconsistency in the last row is shown whole, however narrow the
    // grid's columns are: a clipped "Incon: 0.04" reads as "Incon: 0.0".
    void theInconsistencyTextFitsItsCell_data() {
        QTest::addColumn<int>("elements");
        QTest::addColumn<int>("width");
        QTest::newRow("three, wide window") << 3 << 900;
        QTest::newRow("three, narrow window") << 3 << 700;
        QTest::newRow("nine") << 9 << 900;
    }
    void theInconsistencyTextFitsItsCell() {
        QFETCH(int, elements);
        QFETCH(int, width);
        Grid f;
        f.m.resize(width, 650);
        QStringList children;
        for (int i = 2; i <= elements + 1; ++i) children << QStringLiteral("N%1").arg(i);
        f.cluster(children);
        FlexGrid *g = f.open();
        for (int c = 2; c <= elements; ++c) g->setTextMatrix(1, c, c % 2 ? QStringLiteral("3.0") : QStringLiteral("2.0"));
        for (int r = 2; r < elements; ++r) g->setTextMatrix(r, r + 1, QStringLiteral("2.0"));
        f.m.model().mCalcNeeded = true;
        f.m.assessment()->CalculateAndSetBars();
        const QString text = g->TextMatrix(elements, 1);
        QVERIFY2(text.startsWith(QStringLiteral("Incon: ")) && text.size() == 11, qPrintable(text));
        QVERIFY2(g->CellRect(elements, 1).width() >= g->fontMetrics().horizontalAdvance(text) + 4,
                 qPrintable(QStringLiteral("%1 in %2").arg(g->fontMetrics().horizontalAdvance(text)).arg(g->CellRect(elements, 1).width())));
    }

    // The sample model in a real window: a judgment made on the numerical tab
    // survives the save and the reopening.
    void judgmentsSurviveSaveAndReload() {
        const QString path = QvTest::tempPath(QStringLiteral("pairwise-sample.ahp"));
        QFile::remove(path);
        QvTest::buildSampleModel(path);
        {
            frmMain w;
            w.resize(900, 650);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            {
                QvTest::Prompts p;
                p->expectFile(Prompt::Kind::OpenFile, path);
                p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));   // the facilitator
                FileCommandsOver::mnuFileOpen_Click(w, 1);
                QV_VERIFY_PROMPTS(p);
            }
            QVERIFY(w.mtv && !w.mtv->Nodes(QStringLiteral("N1")).isNull());
            w.mtv->setSelectedItem(w.mtv->Nodes(QStringLiteral("N1")));
            w.assessment()->subAssessmentPairwise();
            QCOMPARE(w.Tab1->CurrTab(), 1);
            FlexGrid *g = w.judgmentFlex();
            QCOMPARE(g->Rows(), 4);
            QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("2.0"));
            g->setRow(1);
            g->setCol(2);
            w.assessment()->Label1_MouseDown(15, 1);   // 7 for the column element
            QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("7.0"));
            w.assessment()->subRecordJudgmentsInFlex();
            QvTest::Prompts p;
            w.model().subFileSave();
            QV_VERIFY_PROMPTS(p);
            QVERIFY(!w.model().mEditsNotInWorkingCopy);
            w.model().mPromptAssumeOK = true;
            w.subDiscardWindow();
        }
        QvTest::OpenModel back(path);
        QVERIFY(back.opened);
        const Judgment *j = back.m.mcJudgments.Find(QStringLiteral("N1N2N3"));
        QVERIFY(j);
        QVERIFY(near(j->j, 1.0 / 7.0, 1e-12));
        QVERIFY(near(back.m.mcJudgments.Item(QStringLiteral("N1N2N4")).j, 0.5));
    }

    // Judgments stored with more digits than the grid shows (a typed
    // fraction, a geometric mean, a host's value), one other cell typed,
    // the grid recorded and the model saved: the judgments the user did not
    // touch keep their records bit for bit.
    void untouchedJudgmentsKeepTheirRecords_data() {
        QTest::addColumn<double>("locationOverFacilities");
        QTest::addColumn<double>("facilitiesOverCost");
        QTest::newRow("more digits than shown") << 2.123456789 << 0.4711;
        QTest::newRow("a mean and a fraction") << std::cbrt(6.0) << 1.0 / 3.0;
        QTest::newRow("a reciprocal with many digits") << 1.0 / 7.3 << 1.0 / std::sqrt(2.0);
    }
    void untouchedJudgmentsKeepTheirRecords() {
        QFETCH(double, locationOverFacilities);
        QFETCH(double, facilitiesOverCost);
        static int copies = 0;
        const QString path = QvTest::tempPath(QStringLiteral("untouched%1").arg(++copies)) + QStringLiteral("/Sample.ahp");
        QvTest::buildSampleModel(path);
        {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.Open();
            const QString set = QStringLiteral("UPDATE Judgments SET J = ? WHERE PID = 0 AND WRT = 'N1' AND N1 = ? AND N2 = ?");
            cn.Execute(set, {locationOverFacilities, QStringLiteral("N2"), QStringLiteral("N3")});
            cn.Execute(set, {facilitiesOverCost, QStringLiteral("N3"), QStringLiteral("N4")});
            cn.Close();
        }
        {
            frmMain w;
            w.resize(900, 650);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            {
                QvTest::Prompts p;
                p->expectFile(Prompt::Kind::OpenFile, path);
                p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));   // the facilitator
                FileCommandsOver::mnuFileOpen_Click(w, 1);
                QV_VERIFY_PROMPTS(p);
            }
            w.mtv->setSelectedItem(w.mtv->Nodes(QStringLiteral("N1")));
            w.assessment()->subAssessmentPairwise();
            FlexGrid *g = w.judgmentFlex();
            QCOMPARE(g->Rows(), 4);
            g->setRow(1);
            g->setCol(3);
            w.assessment()->Label1_MouseDown(6, 1);   // Location 4 times Annual cost
            QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("4.0"));
            w.assessment()->subRecordJudgmentsInFlex();
            QvTest::Prompts p;
            w.model().subFileSave();
            QV_VERIFY_PROMPTS(p);
            QVERIFY(!w.model().mEditsNotInWorkingCopy);
            w.model().mPromptAssumeOK = true;
            w.subDiscardWindow();
        }
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        auto stored = [&](const char *n1, const char *n2) {
            return cn.Scalar(QStringLiteral("SELECT J FROM Judgments WHERE PID = 0 AND WRT = 'N1' AND N1 = ? AND N2 = ?"),
                             {QString::fromLatin1(n1), QString::fromLatin1(n2)})
                .toDouble();
        };
        // Bit for bit, where QCOMPARE would allow a fuzz.
        QVERIFY2(stored("N2", "N3") == locationOverFacilities, qPrintable(QString::number(stored("N2", "N3"), 'g', 17)));
        QVERIFY2(stored("N3", "N4") == facilitiesOverCost, qPrintable(QString::number(stored("N3", "N4"), 'g', 17)));
        QCOMPARE(stored("N2", "N4"), 4.0);
        cn.Close();
    }
};

QV_TEST_MAIN(tst_judgmentgridwindow)

} // namespace tests_judgmentgridwindow
#include "tst_judgmentgridwindow.moc"
