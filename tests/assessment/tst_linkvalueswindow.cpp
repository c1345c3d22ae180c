// Alternatives' values from pairwise ratios, linked to alternatives valued
// before by opening their pairwise view when the judgments do not link them:
// over a model, the assessment's commands and the real pairwise view, the
// model's call for the view handed to the commands as the window hands it.
// The rest of the linking is tst_linkvalues.
#include "PairwiseModel.h"
#include "AssessmentRecords.h"

#include "engine/EngineSupport.h"
#include "model/ModelStore.h"
#include "model/ModelWindowHooks.h"

namespace tests_linkvalueswindow {

namespace {

// A covering objective N2 below the goal and the global alternatives A1..A4,
// of which A1..A3 are active.
struct Link : PairwiseModel {
    const QString WRT = QStringLiteral("N2");
    // The model asks for the pairwise view of the alternatives being linked.
    struct Hooks : ModelWindowHooks {
        Link &f;
        explicit Hooks(Link &f) : f(f) {}
        void linkAlternativesByJudgments() override { f.assessment()->linkAlternativesByJudgments(); }
    };
    Link() {
        model.setWindowHooks(std::make_unique<Hooks>(*this));
        node(QString(), "N1", "Goal");
        node("N1", "N2", "Cost");
        for (int i = 1; i <= 4; ++i) alt(QStringLiteral("A%1").arg(i), QStringLiteral("Alt %1").arg(i));
        model.store().mcAltsActive = cAltsActive();
        for (int i = 1; i <= 3; ++i) model.store().mcAltsActive.Add(QStringLiteral("A%1").arg(i));
        select("N2");
    }
    // The cluster's priorities stored as values, as the engine leaves them before the call.
    void priorities(const std::vector<float> &p) {
        std::vector<QString> e(1);
        for (std::size_t i = 0; i < p.size(); ++i) {
            e.push_back(QStringLiteral("A%1").arg(i + 1));
            model.subSetgcAltsValue(e.back(), WRT, p[i]);
        }
        elements = e;
    }
    // The grid's calculation is running (the user calculates it), as the call is handed it.
    bool gridCalculating = false;
    void normalize() { model.subNormalizegcAltsValues(int(elements.size()) - 1, elements, WRT, gridCalculating); }
    double value(const char *aid) const {
        const AltValue *v = model.mcAltsValues.Find(QString::fromLatin1(aid) + WRT);
        return v ? v->Value : -1;
    }
    void judge(const char *a, const char *b, double j) {
        Engine::addJudgment(model, WRT, QString::fromLatin1(a), QString::fromLatin1(b), j, QStringLiteral("0"));
    }
    void dormant(const char *aid) {
        QvTest::addDormant(model.store().mcAltsPrty, QString::fromLatin1(aid), WRT);
    }
    QStringList active() const { return QvTest::activeAlternatives(model); }
    std::vector<QString> elements;
};

bool near(double a, double b) { return std::abs(a - b) < 1e-5; }

} // namespace

class tst_LinkValuesWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // Without a linking judgment the pairwise view is to open on all of them;
    // no value changes until the user's judgments are calculated, which then
    // normalises them and brings the real active alternatives back.
    void missingLinkWaitsForJudgments() {
        Link f;
        f.model.subSetgcAltsValue(QStringLiteral("A4"), f.WRT, 0.9f);
        f.judge("A1", "A2", 5.0 / 3.0);
        f.model.mNodeInFlex = QStringLiteral("N1");
        f.gridCalculating = true;
        f.priorities({0.5f, 0.3f, 0.2f});
        f.normalize();
        QCOMPARE(f.active(), QStringList({"A1", "A2", "A3", "A4"}));
        QCOMPARE(f.model.mcAltsActiveSavedWhileLinkingAlts.Count(), 3);
        QCOMPARE(f.model.mNodeInFlex, QStringLiteral("N2"));   // the grid is set up afresh for the current node
        QVERIFY(!f.gridCalculating);
        QVERIFY(near(f.value("A1"), 0.5) && near(f.value("A4"), 0.9));

        // The user's calculation of the four stores their priorities and calls again.
        f.priorities({0.4f, 0.2f, 0.2f, 0.2f});
        f.normalize();
        QVERIFY(near(f.value("A1"), 1) && near(f.value("A2"), 0.5) && near(f.value("A4"), 0.5));
        QCOMPARE(f.active(), QStringList({"A1", "A2", "A3"}));
        QCOMPARE(f.model.mcAltsActiveSavedWhileLinkingAlts.Count(), 0);
    }

    // A recalculation that meets the alternatives waiting to be linked brings
    // the real active ones back; it marks no calculation of the grid as
    // running, so the grid's cells and the priorities tab stay live after it.
    void pendingLinkEndedByARecalculation() {
        Link f;
        f.model.subSetgcAltsValue(QStringLiteral("A4"), f.WRT, 0.9f);
        f.judge("A1", "A2", 5.0 / 3.0);
        f.model.mNodeInFlex = QStringLiteral("N1");
        f.gridCalculating = true;
        f.priorities({0.5f, 0.3f, 0.2f});
        f.normalize();
        QCOMPARE(f.model.mcAltsActiveSavedWhileLinkingAlts.Count(), 3);

        f.priorities({0.4f, 0.2f, 0.2f, 0.2f});
        f.model.subNormalizegcAltsValues(int(f.elements.size()) - 1, f.elements, f.WRT);
        QCOMPARE(f.active(), QStringList({"A1", "A2", "A3"}));
        QCOMPARE(f.model.mcAltsActiveSavedWhileLinkingAlts.Count(), 0);
        QVERIFY(!f.assessment()->mCalculating);
    }
};

QV_TEST_MAIN(tst_LinkValuesWindow)

} // namespace tests_linkvalueswindow
#include "tst_linkvalueswindow.moc"
