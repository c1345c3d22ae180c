// One value for a rating, whichever way it comes in, on the sample model
// alone: the recomputation when the ratings tab closes, a participant's
// keypad entry and the group's mean of the participants' entries all give
// the rating "Good" on the sample's ratings objective the value its stored
// intensities give it, the value every "Good" the sample already holds has.
// The ways in through the data grid of a window are tst_ratingvaluewindow.
#include "NullHostsLoading.h"
#include "QvTest.h"

#include "assessment/AssessmentCommands.h"
#include "common/ProcessState.h"
#include "engine/ActiveParticipants.h"
#include "group/RatingsData.h"
#include "model/ModelContext.h"
#include "model/EngineScratch.h"
#include "model/ModelStore.h"
#include "model/Ratings.h"
#include "model/ops/DataGridEdits.h"
#include "platform/db/Connection.h"

namespace tests_ratingvalue {

namespace {

const QString kObjective = QStringLiteral("N6");   // 'Access for clients', rated
const QString kRated = QStringLiteral("A5");       // rated 'Poor' in the sample
const QString kGood = QStringLiteral("I2");

// The sample model loaded alone as the facilitator without a name, the
// facilitator's data shown.
struct Sample : QvTest::LoadedModel {
    std::unique_ptr<AssessmentCommands> assessment = QvTest::assessmentCommands(model);
    explicit Sample(const QString &folder) {
        QvTest::Prompts p;
        loadWithoutName(QvTest::buildSampleModel(QvTest::tempPath(folder) + QStringLiteral("/Sample.ahp")), *p);
        if (!model.mAdoCn || !model.mFacilitator) qFatal("the sample model did not open");
        QVariant facilitator(0);
        model.subChangePerson(facilitator);
    }
    QVariant scalar(const QString &sql, const QVariantList &v = {}) { return model.mAdoCn->Scalar(sql, v); }
    // The hand computation from the file's own rows: the intensity's priority
    // over the best one's, the best rating being worth 1.
    double fromRows(const QString &iid) {
        const double own = scalar("SELECT Lpriority FROM llCritIntensities WHERE WRT = ? AND IID = ?", {kObjective, iid}).toDouble();
        const double best = scalar("SELECT MAX(Lpriority) FROM llCritIntensities WHERE WRT = ?", {kObjective}).toDouble();
        return own / best;
    }
    double shownValue() {
        const AltValue *v = model.mcAltsValues.Find(kRated + kObjective);
        return v ? v->Value : -1;
    }
};

// The datum put in and the objective's values recomputed, as the ratings tab's Close does.
double ratingsTabClose(Sample &s) {
    DataGridEdits::setAlternativeDatum(s.model, kRated, kObjective, kGood);
    s.assessment->subDataToValuesViaFormulas(kObjective);
    return s.shownValue();
}

// A participant's keypad entry in the group ratings window: the key 2 picks
// the second intensity of the objective's list, best first.
double keypad(Sample &s) {
    ModelContext &m = s.model;
    m.mcClusterLLcritIntensities = Ratings::arrangeIntensities(m.store().mcLLcritIntensities, kObjective, false);
    const QString entry = m.RatingTextToIntensity(QStringLiteral("2"));
    if (entry != kGood) qFatal("the key 2 does not pick the rating");
    return RatingsData::entryValue(m, kObjective, entry).value;
}

// Every active participant rates the cell "Good" in the group ratings window:
// the combined participant gets the mean of their values.
double groupMean(Sample &s) {
    ModelContext &m = s.model;
    Participants::setSqlPeopleToCombine(m);
    const Engine::ActiveParticipants active = IndivBas::subLoadActiveParticipants(m);
    const int n = engineScratch(m).mNumToCombine;
    if (n < 2) qFatal("the sample has fewer than two active participants");
    m.IndivData.assign(size_t(n) + 1, QString());
    m.IndivValues.assign(size_t(n) + 1, 0.0);
    std::vector<bool> changed(size_t(n) + 1, false);
    for (int i = 1; i <= n; ++i) {
        m.IndivData[size_t(i)] = kGood;
        m.IndivValues[size_t(i)] = RatingsData::entryValue(m, kObjective, kGood).value;
        changed[size_t(i)] = true;
    }
    RatingsData::saveCell(m, active, kObjective, kRated, changed);
    return s.scalar("SELECT AltValue FROM AltsValues WHERE PID = 1 AND AID = ? AND WRT = ?", {kRated, kObjective}).toDouble();
}

// The rating "Good" given to the rated cell one way in; the value it gets.
double rateGood(Sample &s, const QString &way) {
    if (way == "tab") return ratingsTabClose(s);
    if (way == "keypad") return keypad(s);
    if (way == "group") return groupMean(s);
    qFatal("no such way in");
}

} // namespace

class tst_RatingValue : public QObject {
    Q_OBJECT
private slots:
    void theSampleRatesOnOneScale() {
        Sample s("rating-scale");
        // The best intensity is worth 1, as the intensity assessment stores it.
        QCOMPARE(s.scalar("SELECT MAX(Lpriority) FROM llCritIntensities WHERE WRT = ?", {kObjective}).toDouble(), 1.0);
        // Every stored value of a rating is its intensity's priority.
        QStringList wrong;
        db::Connection &cn = *s.model.mAdoCn;
        QStringList names;
        cn.forEachRow("SELECT d.PID, d.AID, d.DATA, v.ALTVALUE, i.Lpriority FROM AltsData d "
                      "JOIN AltsValues v ON v.PID = d.PID AND v.AID = d.AID AND v.WRT = d.WRT "
                      "JOIN llCritIntensities i ON i.WRT = d.WRT AND i.IID = d.DATA WHERE d.WRT = ?",
                      {kObjective}, names, [&](QVariant *r) {
                          if (qAbs(r[3].toDouble() - r[4].toDouble()) > 1e-9)
                              wrong << r[0].toString() + " " + r[1].toString() + " " + r[2].toString();
                      });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
    }

    void everyWayInGivesTheSameValue_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("ratings tab closed") << "tab";
        QTest::newRow("keypad") << "keypad";
        QTest::newRow("group mean") << "group";
    }
    void everyWayInGivesTheSameValue() {
        QFETCH(QString, way);
        Sample s("rating-way-in");
        const double expected = s.fromRows(kGood);
        // A 'Good' the sample already holds (the facilitator's Riverside park).
        const double held = s.scalar("SELECT ALTVALUE FROM AltsValues WHERE PID = 0 AND AID = 'A2' AND WRT = ?", {kObjective}).toDouble();
        QVERIFY(qAbs(held - expected) < 1e-9);
        const double value = rateGood(s, way);
        QVERIFY2(qAbs(value - expected) < 1e-5, qPrintable(QString::number(value) + " for " + QString::number(expected)));
    }
};

QV_TEST_MAIN(tst_RatingValue)
} // namespace tests_ratingvalue
#include "tst_ratingvalue.moc"
