// A cluster's calculation from its judgment grid: the views hear that the
// model's priorities changed, and the tree shows the new priorities from that
// change; the calculation, which gives what the recorded judgments give, is
// no edit of its own and leaves the model as saved as it was.
#include "AssessmentFixture.h"
#include "PairwiseFixture.h"
#include "QvTest.h"
#include "model/ModelChanges.h"
#include "model/ModelStore.h"
#include "model/ops/HierarchyEdits.h"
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
struct Goal : PairwiseWindow {
    Goal() {
        model.mbQuiet = true;
        node(QString(), "N1", "Goal", 1, false)->jMode = QStringLiteral("N");
        node("N1", "N2", "E2");
        node("N1", "N3", "E3");
        judgment("N1", "N2", "N3", 3);
        showExpanded();
    }
};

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
        QvTest::calculateTheGrid(f.m, 2, 2);
        QCOMPARE(f.model.mcNodeinfo.Item(QStringLiteral("N2")).Lpriority, 0.75f);
        // Heard once, and drawn by the views that follow it.
        QCOMPARE(heard.wholePriorities(), 1);
        QCoreApplication::processEvents();
        QVERIFY2(f.tn("N2").Text() != before, qPrintable(f.tn("N2").Text()));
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
