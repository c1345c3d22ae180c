// Extracting alternatives of the data grid into the hierarchy on the main
// window: the priorities shown in the list beside the tree, and the pass for
// every participant of the sample model, which writes all of them or none.
// The rest is on a model, in tst_datagridextract.cpp.
#include "DataGridWindow.h"
#include "assessment/AssessmentCommands.h"
#include "model/EngineScratch.h"
#include "AssessmentFixture.h"
#include "SampleWindow.h"

#include "platform/tabs/TabStrip.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "datagrid/DataGridCommands.h"

#include <QLabel>
#include <QtTest>

namespace tests_datagridextractwindow {

namespace {

cAltsActive list(const QStringList &aids) {
    cAltsActive out;
    for (const QString &a : aids) out.Add(a, a);
    return out;
}

void extract(frmMain &m, const QStringList &aids, bool forAll, bool prompt) {
    std::vector<int> rows(size_t(aids.size()), 0);
    m.dataGridCommands().subExtractAlternativesFromDataGrid(QStringList(), list(aids), rows, forAll, prompt);
}

double prty(const frmMain &m, const char *key) { return m.model().mcAltsPrty.Item(QString::fromLatin1(key)).Lpriority; }

// The fixture with a parent N6 of two covering objectives N7 and N8 with
// data formulas, and values of A1 and A2 below them.
struct Parent : WindowGrid {
    explicit Parent(bool oneChild = false) {
        node("N1", "N6", "Site", 0.1, true);
        node("N6", "N7", "Size", 0.5, true);
        if (!oneChild) node("N6", "N8", "Light", 0.5, true);
        value("A1", "N7", 2);
        value("A2", "N7", 2);
        value("A1", "N8", 1);
        value("A2", "N8", 3);
    }
    void curve(const char *wrt, const QString &type, const QString &low, const QString &high, const QString &ge) {
        QvTest::addRangedFormula(m.model().store().mcLLcritFormulas, QString::fromLatin1(wrt), type, low, high, QStringLiteral("0")).GE = ge;
    }
    int judgmentsUnder(const char *wrt) {
        int n = 0;
        for (const auto &j : m.model().mcJudgments) n += j.WRT == QLatin1String(wrt);
        return n;
    }
};

// The sample model opened (on the combined participant, as it opens without a name).
struct SampleWindow : QvTest::SampleModelWindow {
    void open(const QString &folder) {
        openSample(folder);
    }
    double stored(int pid, const char *aid, const char *wrt) {
        return m.model().mAdoCn
            ->Scalar(QStringLiteral("SELECT Lpriority FROM AltsPrty WHERE PID = ? AND AID = ? AND WRT = ?"), {pid, aid, wrt})
            .toDouble();
    }
    int count(const QString &sql) { return m.model().mAdoCn->Scalar(sql).toInt(); }
};

} // namespace

class tst_datagridextractwindow : public QObject {
    Q_OBJECT
private slots:
    // The values under a data formula become the priorities, the ideal
    // alternative counting as 1; an alternative with value 0 goes dormant;
    // objectives judged pairwise or without a formula take the judgments.
    void prioritiesFromValues() {
        WindowGrid f;
        f.alt("A0", "IDEAL");
        f.tool("ID_ViewPriorityFillsOff", ToolKind::StateButton).setState(0);
        f.m.model().mNeedsReExtraction = f.m.mNeedsReExtractionFormulaChange = true;
        f.m.model().mFlxDataUpToDate = true;
        f.m.model().mbLinkAltsInDataGrid = true;
        extract(f.m, {"A0", "A1", "A2", "A3", "A9"}, false, true);

        QCOMPARE(QvTest::activeAlternatives(f.m), (QStringList{"A0", "A1", "A2", "A3"}));
        QCOMPARE(f.m.flxAlts->Rows(), 4);
        // Direct formula: 1 (ideal) + 0.6 + 0.4 + 0.
        QVERIFY(qAbs(prty(f.m, "A0N2") - 0.5) < 1e-6);
        QVERIFY(qAbs(prty(f.m, "A1N2") - 0.3) < 1e-6);
        QVERIFY(qAbs(prty(f.m, "A2N2") - 0.2) < 1e-6);
        QCOMPARE(prty(f.m, "A3N2"), 0.0);
        QVERIFY(f.m.model().mcAltsPrty.Item("A3N2").Dormant);
        QVERIFY(f.m.model().mcAltsPrty.Item("A0N2").Dormant);
        QVERIFY(!f.m.model().mcAltsPrty.Item("A1N2").Dormant);
        // Ratings: A1 1, A2 0, A3 without a value.
        QVERIFY(qAbs(prty(f.m, "A1N3") - 0.5) < 1e-6);
        QCOMPARE(prty(f.m, "A2N3"), 0.0);
        // Pairwise (N4) and no formula (N5): no judgments, so the fills go off.
        QCOMPARE(f.state("ID_ViewPriorityFillsOff"), 1);
        QVERIFY(f.m.model().mJdgChanged && f.m.model().mEditsNotInWorkingCopy);
        QVERIFY(!f.m.model().mNeedsReExtraction && !f.m.mNeedsReExtractionFormulaChange && !f.m.model().mFlxDataUpToDate);
        QVERIFY(!f.m.assessment()->comparingIntensities());
    }

    // Every participant gets the new alternatives' priorities from his own
    // values, each saved; the shown participant is loaded again at the end.
    void forEveryParticipant() {
        SampleWindow w;
        w.open(QStringLiteral("extractall"));
        frmMain &m = w.m;
        const float start = m.model().mPID;
        extract(m, {"A1", "A2", "A3"}, true, false);
        QCOMPARE(m.model().mPID, start);
        QCOMPARE(QvTest::activeAlternatives(m), (QStringList{"A1", "A2", "A3"}));
        QCOMPARE(w.count(QStringLiteral("SELECT count(*) FROM AltsActive")), 3);
        // Participant 2's floor space values 1/12, 1/2 and 2/3 (sum 1.25).
        QVERIFY(qAbs(w.stored(2, "A1", "N7") - 0.0833333333 / 1.25) < 1e-6);
        QVERIFY(qAbs(w.stored(2, "A2", "N7") - 0.4) < 1e-6);
        QVERIFY(qAbs(w.stored(2, "A3", "N7") - 0.6666666667 / 1.25) < 1e-6);
        QVERIFY(qAbs(w.stored(3, "A2", "N7") - 0.5 / (0.0833333333 + 0.5 + w.m.model().mAdoCn->Scalar(
                                                              "SELECT ALTVALUE FROM AltsValues WHERE PID = 3 AND AID = 'A3' AND WRT = 'N7'")
                                                              .toDouble())) < 1e-6);
        QCOMPARE(m.vsELStatusBar->text(), QString());
        QVERIFY(!m.model().mSavingForParticipants);
    }

    // A participant whose rows cannot be written: no other participant's
    // are; the participant shown keeps his extraction, saved with whatever
    // the model had unsaved before.
    void forEveryParticipantAllOrNothing() {
        SampleWindow w;
        w.open(QStringLiteral("extractnone"));
        frmMain &m = w.m;
        const double before = w.stored(2, "A1", "N7");
        for (const char *event : {"INSERT", "UPDATE"})
            m.model().mAdoCn->Execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON AltsPrty WHEN NEW.PID = 3 "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                  .arg(QLatin1String(event)));
        const QString aid = m.model().mcAltsGlobal.Item(5).AID;
        m.model().store().mcAltsGlobal.Item(5).AltName = QStringLiteral("Renamed before");
        m.model().changes().setUnsavedByHand(true);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("The model could not be saved"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("could not be extracted for every participant"));
            extract(m, {"A1", "A2"}, true, false);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(w.count(QStringLiteral("SELECT count(*) FROM AltsActive")), 2);
        QCOMPARE(w.stored(2, "A1", "N7"), before);
        QCOMPARE(m.model().mAdoCn->Scalar(QStringLiteral("SELECT AltName FROM AltsGlobal WHERE AID = ?"), {aid}).toString(),
                 QStringLiteral("Renamed before"));
        QCOMPARE(QvTest::activeAlternatives(m), (QStringList{"A1", "A2"}));
        QCOMPARE(m.model().mPID, 1.0f);
        QVERIFY(!m.model().mSavingForParticipants);
    }
};

QV_TEST_MAIN(tst_datagridextractwindow)

} // namespace tests_datagridextractwindow
#include "tst_datagridextractwindow.moc"
