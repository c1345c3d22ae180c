// The group commands on the sample through the real windows offscreen, with
// scripted prompts, checked against the file and an independent computation:
// copies of a participant weigh as he does in a weighted combination and the
// status counts those who took part; a combination of the whole model leaves
// no warning it could not clear; a count of copies that is none is refused
// with a message; a propagation without a judgment to copy says so and
// changes nothing.
#include "ModelFixture.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "common/MBform.h"
#include "group/ParticipantsView.h"
#include "mainwindow/frmMain.h"
#include "common/StartupSettings.h"
#include "model/ModelContext.h"
#include "output/excel/ByParticipant.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "shell/WindowHandle.h"
#include "model/ModelChanges.h"

#include <QAction>
#include <QCryptographicHash>
#include <QLabel>
#include <QPointer>
#include <cmath>

namespace tests_combinesample {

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

class tst_combinesample : public QObject {
    Q_OBJECT
private slots:
    void init() { StartupSettings::values().gKeypadTechnographer = 0; }

    // Copies of Dana carry her weight; a participant whose weight is blank
    // weighs nothing and is not counted as taking part.
    void copiesWeighAsTheParticipantCopied_data() {
        QTest::addColumn<bool>("blankWeight");   // one copy's weight emptied afterwards
        QTest::newRow("copies as made") << false;
        QTest::newRow("a copy's weight made blank") << true;
    }
    void copiesWeighAsTheParticipantCopied() {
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
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("typed");
        QTest::newRow("-2 copies") << "C&opy to N new participants" << "-2";
        QTest::newRow("no number of copies") << "C&opy to N new participants" << "two";
        QTest::newRow("0 participants to add") << "&Add N Participants" << "0";
    }
    void countsThatAreNone() {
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
        QTest::addColumn<int>("what");
        QTest::addColumn<QString>("combined");
        QTest::newRow("both") << 3 << "judgments and data";
        QTest::newRow("judgments only") << 1 << "judgments";
    }
    void wholeModelCombineLeavesNothingToWarnOf() {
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

QV_TEST_MAIN(tst_combinesample)

} // namespace tests_combinesample

#include "tst_combinesample.moc"
