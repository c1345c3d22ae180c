// A cluster's calculation from its judgment grid: the views hear that the
// model's priorities changed, and the tree shows the new priorities from that
// change; the calculation, which gives what the recorded judgments give, is
// no edit of its own and leaves the model as saved as it was.
#include "AssessmentRecords.h"
#include "PairwiseModel.h"
#include "QvTest.h"
#include "model/ModelChanges.h"
#include "model/ModelStore.h"
#include "model/ops/HierarchyEdits.h"
#include "engine/GeneralEigen.h"
#include "platform/tree/TreeControl.h"

#include <QtTest>

namespace tests_calculationshown {

namespace {

struct Heard {
    QList<ModelChange> changes;
    explicit Heard(ModelContext &m) {
        QObject::connect(&m.changes(), &ModelChanges::changed, [this](const ModelChange &c) { changes << c; });
    }
    int wholePriorities() const {
        int n = 0;
        for (const ModelChange &c : changes)
            if (c.kind == ModelChange::Priorities && c.id.isEmpty() && c.pid == ModelChange::AnyParticipant) ++n;
        return n;
    }
};

// A goal over E2 and E3, E2 three times E3 in the stored judgment.
struct Goal : PairwiseModel {
    Goal() {
        model.mbQuiet = true;
        node(QString(), "N1", "Goal", 1, false)->jMode = QStringLiteral("N");
        node("N1", "N2", "E2");
        node("N1", "N3", "E3");
        judgment("N1", "N2", "N3", 3);
        showExpanded();
    }
};

// A goal over three elements whose judgments (2, 6, 1) are inconsistent,
// with priorities stored but no eigenvalue: never calculated, as a file
// written elsewhere or a formula's priorities leave it.
struct NeverCalculated : PairwiseModel {
    NeverCalculated() {
        model.mbQuiet = true;
        NodeInfo *goal = node(QString(), "N1", "Goal", 1, true);
        goal->jMode = QStringLiteral("N");
        goal->EigenValue = 0;
        node("N1", "N2", "E2", 0.5, true);
        node("N1", "N3", "E3", 0.3, true);
        node("N1", "N4", "E4", 0.2, true);
        judgment("N1", "N2", "N3", 2);
        judgment("N1", "N2", "N4", 6);
        judgment("N1", "N3", "N4", 1);
        showExpanded();
    }
};

// The principal eigenvalue and eigenvector (summing to 1) of the full
// reciprocal matrix of the upper entries a12, a13, a23, by the general solve.
double solved(double a12, double a13, double a23, std::vector<double> &w) {
    const std::vector<double> a{1, a12, a13, 1 / a12, 1, a23, 1 / a13, 1 / a23, 1};
    double lambda = 0;
    Functions::principalEigenpair(3, a, lambda, w);
    double sum = 0;
    for (double x : w) sum += x;
    for (double &x : w) x /= sum;
    return lambda;
}

} // namespace

class tst_calculationshown : public QObject {
    Q_OBJECT
private slots:
    void theCalculationIsHeardAndDrawn() {
        Goal f;
        QVERIFY(f.open());
        const QString before = f.tn("N2").Text();
        f.model.changes().saved();
        Heard heard(f.model);
        QvTest::calculateTheGrid(f.model, *f.assessment(), 2, 2);
        QCOMPARE(f.model.mcNodeinfo.Item(QStringLiteral("N2")).Lpriority, 0.75f);
        // Heard once, and drawn by the views that follow it.
        QCOMPARE(heard.wholePriorities(), 1);
        QCoreApplication::processEvents();
        QVERIFY2(f.tn("N2").Text() != before, qPrintable(f.tn("N2").Text()));
    }

    // A cluster with no stored eigenvalue is not read back as calculated
    // (lambda 0 gave an inconsistency of -2.86): recorded, it is calculated
    // from its judgments and stores what they give; only shown, it shows no
    // inconsistency. Neither way is the ratio negative.
    void aClusterNeverCalculatedIsCalculatedOrShowsNoInconsistency_data() {
        QTest::addColumn<int>("recordSwitch");
        QTest::newRow("recorded") << 2;
        QTest::newRow("only shown") << 3;
    }
    void aClusterNeverCalculatedIsCalculatedOrShowsNoInconsistency() {
        QFETCH(int, recordSwitch);
        NeverCalculated f;
        QVERIFY(f.open());
        std::vector<double> e;
        const double lambda = solved(2, 6, 1, e);
        QVERIFY(lambda > 3.05);
        f.model.mCalcNeeded = false;
        f.model.mJdgInClusterChanged = false;
        QvTest::GridCalculation r;
        r.n = 3;
        f.assessment()->CalculateWhatsInFlex(r.n, r.M, r.w, r.incon, r.missing, recordSwitch);
        QCOMPARE(r.n, 3);
        if (recordSwitch == 3) {
            QCOMPARE(r.incon, 0.0f);
            return;
        }
        const double cr = (lambda - 3) / 2 / 0.524798;
        QVERIFY2(std::fabs(r.incon - cr) <= 1e-5, qPrintable(QString::number(r.incon)));
        for (int i = 1; i <= 3; ++i) QVERIFY(std::fabs(r.w[size_t(i)] - e[size_t(i - 1)]) <= 1e-6);
        const QStringList keys{"N2", "N3", "N4"};
        for (int i = 1; i <= 3; ++i)
            QVERIFY(std::fabs(f.model.mcNodeinfo.Item(keys[i - 1]).Lpriority - e[size_t(i - 1)]) <= 1e-6);
        QVERIFY(std::fabs(f.model.mcNodeinfo.Item(QStringLiteral("N1")).EigenValue - lambda) <= 1e-5);
    }

    void theCalculationLeavesTheModelAsSavedAsItWas_data() {
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("saved") << false;
        QTest::newRow("unsaved") << true;
    }
    void theCalculationLeavesTheModelAsSavedAsItWas() {
        QFETCH(bool, unsaved);
        Goal f;
        f.model.changes().setUnsavedByHand(unsaved);
        Heard heard(f.model);
        HierarchyEdits::markClusterAssessedInMode(f.model, QStringLiteral("N1"), QStringLiteral("N"));
        QCOMPARE(heard.wholePriorities(), 1);
        QCOMPARE(heard.changes.size(), 1);
        QCOMPARE(f.model.changes().unsaved(), unsaved);
    }
};

QV_TEST_MAIN(tst_calculationshown)

} // namespace tests_calculationshown

#include "tst_calculationshown.moc"
