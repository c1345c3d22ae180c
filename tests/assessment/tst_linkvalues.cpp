// Alternatives' values from pairwise ratios on a model alone: the plain
// normalisation, linking to alternatives valued before from the judgments
// among all of them, dormant alternatives, and linking off. Linking by
// opening the pairwise view when the judgments do not link them is
// tst_linkvalueswindow.
#include "ModelTree.h"
#include "NullHostsHierarchy.h"
#include "AssessmentRecords.h"

#include "engine/EngineSupport.h"
#include "model/ModelStore.h"

namespace tests_linkvalues {

namespace {

// A covering objective N2 below the goal and the global alternatives A1..A4,
// of which A1..A3 are active.
struct Link : ModelTree {
    const QString WRT = QStringLiteral("N2");
    Link() {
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

class tst_LinkValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Without alternatives valued before, the best of the cluster gets 1,
    // linking on or off.
    void plainNormalisation_data() {
        QTest::addColumn<bool>("linking");
        QTest::newRow("linking on") << true;
        QTest::newRow("linking off") << false;
    }
    void plainNormalisation() {
        QFETCH(bool, linking);
        Link f;
        f.model.mbLinkAltsInDataGrid = linking;
        f.priorities({0.5f, 0.3f, 0.2f});
        f.normalize();
        QVERIFY(near(f.value("A1"), 1) && near(f.value("A2"), 0.6) && near(f.value("A3"), 0.4));
        QCOMPARE(f.value("A4"), -1.0);   // no record is made for others
        QVERIFY(f.model.mAltValuesChanged);

        Link one;
        one.model.mbLinkAltsInDataGrid = linking;
        one.model.store().mcAltsActive = cAltsActive();
        one.model.store().mcAltsActive.Add(QStringLiteral("A1"));
        one.priorities({0.3f});
        one.normalize();
        QVERIFY(near(one.value("A1"), 1));
    }

    // Linking off: a global alternative outside the cluster loses its value under the objective.
    void linkingOffClearsOthers() {
        Link f;
        f.model.mbLinkAltsInDataGrid = false;
        f.model.subSetgcAltsValue(QStringLiteral("A4"), f.WRT, 0.7f);
        f.model.store().mcAltsValues.Item(QStringLiteral("A4") + f.WRT).Changed = false;
        f.priorities({0.5f, 0.3f, 0.2f});
        f.normalize();
        QCOMPARE(f.value("A4"), 0.0);
        QVERIFY(f.model.mcAltsValues.Item(QStringLiteral("A4") + f.WRT).Changed);
        QVERIFY(near(f.value("A1"), 1));
    }

    // Linking on with an alternative valued before and a judgment that links
    // it: all are valued from the judgments among them, the best gets 1.
    void linkedThroughJudgments() {
        Link f;
        f.model.subSetgcAltsValue(QStringLiteral("A4"), f.WRT, 0.9f);
        f.judge("A1", "A2", 5.0 / 3.0);
        f.judge("A1", "A3", 2.5);
        f.judge("A2", "A3", 1.5);
        f.judge("A1", "A4", 2.0);
        f.priorities({0.5f, 0.3f, 0.2f});
        f.normalize();
        QVERIFY2(near(f.value("A1"), 1) && near(f.value("A2"), 0.6) && near(f.value("A3"), 0.4) && near(f.value("A4"), 0.5),
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(f.value("A1")).arg(f.value("A2")).arg(f.value("A3")).arg(f.value("A4"))));
        QCOMPARE(f.active(), QStringList({"A1", "A2", "A3"}));
        QCOMPARE(f.model.mcAltsActiveSavedWhileLinkingAlts.Count(), 0);
    }

    // A recalculation from the stored judgments (no grid calculation running)
    // cannot wait for the user: the cluster is normalised alone and the
    // active alternatives stay the real ones for the clusters after it.
    void missingLinkInARecalculation() {
        Link f;
        f.model.subSetgcAltsValue(QStringLiteral("A4"), f.WRT, 0.9f);
        f.gridCalculating = false;
        f.priorities({0.5f, 0.3f, 0.2f});
        f.normalize();
        QCOMPARE(f.active(), QStringList({"A1", "A2", "A3"}));
        QCOMPARE(f.model.mcAltsActiveSavedWhileLinkingAlts.Count(), 0);
        QVERIFY(near(f.value("A1"), 1) && near(f.value("A2"), 0.6) && near(f.value("A4"), 0.9));
    }

    // A dormant alternative is left out of the partial matrix; in a linking it
    // takes no priority and keeps its value, and nobody reads past the
    // priorities computed.
    void dormantAlternatives() {
        Link f;
        f.judge("A1", "A3", 4);
        f.judge("A1", "A2", 9);
        f.dormant("A2");
        std::vector<QString> aids{QString(), "A1", "A2", "A3"};
        std::vector<std::vector<float>> a(4, std::vector<float>(4, 0.0f));
        int numActive = 0;
        f.model.SetupPartialMatrixFromAltJudgments(f.WRT, aids, a, numActive);
        QCOMPARE(numActive, 2);
        QCOMPARE(a[1][2], 4.0f);
        QCOMPARE(a[1][3], 0.0f);
        QCOMPARE(a[2][3], 0.0f);

        f.model.subSetgcAltsValue(QStringLiteral("A4"), f.WRT, 0.9f);
        f.judge("A3", "A4", 0.5);
        f.priorities({0.6f, 0.3f, 0.1f});
        f.normalize();
        QVERIFY2(near(f.value("A1"), 1) && near(f.value("A3"), 0.25) && near(f.value("A4"), 0.5),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(f.value("A1")).arg(f.value("A3")).arg(f.value("A4"))));
        QVERIFY(near(f.value("A2"), 0.3));
    }
};

QV_TEST_MAIN(tst_LinkValues)

} // namespace tests_linkvalues
#include "tst_linkvalues.moc"
