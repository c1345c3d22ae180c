// One value for a rating, whichever way it comes in: the data grid's
// intensity strip, the recomputation when the ratings tab closes, a
// participant's keypad entry, a host's write through a data-grid cell and the
// group's mean of the participants' entries all give the rating "Good" on the
// sample's ratings objective the value its stored intensities give it, the
// value every "Good" the sample already holds has.
#include "QvTest.h"
#include "SampleWindow.h"
#include "mainwindow/frmMain.h"

#include "automation/ObjectModel.h"
#include "common/ProcessState.h"
#include "engine/ActiveParticipants.h"
#include "group/RatingsData.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Ratings.h"
#include "model/ops/DataGridEdits.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "datagrid/DataGridCommands.h"

namespace tests_ratingvalue {

namespace {

const QString kObjective = QStringLiteral("N6");   // 'Access for clients', rated
const QString kRated = QStringLiteral("A5");       // rated 'Poor' in the sample
const QString kGood = QStringLiteral("I2");

struct Sample : QvTest::SampleModelWindow {
    explicit Sample(const QString &folder) {
        openSample(folder);
        if (!m.model().mAdoCn || !m.model().mFacilitator) qFatal("the sample model did not open");
        QVariant facilitator(0);
        m.model().subChangePerson(facilitator);
    }
    QVariant scalar(const QString &sql, const QVariantList &v = {}) { return m.model().mAdoCn->Scalar(sql, v); }
    // The hand computation from the file's own rows: the intensity's priority
    // over the best one's, the best rating being worth 1.
    double fromRows(const QString &iid) {
        const double own = scalar("SELECT Lpriority FROM llCritIntensities WHERE WRT = ? AND IID = ?", {kObjective, iid}).toDouble();
        const double best = scalar("SELECT MAX(Lpriority) FROM llCritIntensities WHERE WRT = ?", {kObjective}).toDouble();
        return own / best;
    }
    double shownValue() {
        const AltValue *v = m.model().mcAltsValues.Find(kRated + kObjective);
        return v ? v->Value : -1;
    }
};

// The data grid entered, the rated cell current and "Good" picked from the strip above it.
double gridStrip(Sample &s) {
    frmMain &m = s.m;
    gProcess().gAutoAdvance = false;
    m.mEnteringDataGrid = true;
    m.dataGridCommands().subSwitchInAltDataGrid();
    m.show();
    m.Tab1->setCurrTab(8);
    FlexGrid &g = *m.flxData;
    int row = -1, col = -1;
    for (int r = 0; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 0) == kRated) row = r;
    for (int k = 1; k < int(m.model().mDataGridColNIDs.size()); ++k)
        if (m.model().mDataGridColNIDs[size_t(k)] == kObjective) col = m.model().mposUDCol + k;
    if (row < 0 || col < 0) qFatal("the rated cell is not in the data grid");
    g.Select(row, col);
    FlexGrid &strip = *m.flxIntens;
    int at = -1;
    for (int c = 0; c < strip.Cols(); ++c)
        if (strip.TextMatrix(2, c) == kGood) at = c;
    if (at < 0) qFatal("the strip does not show the rating");
    strip.Select(0, at);
    m.dataGridCommands().subApplyIntensityToDataCell();
    return s.shownValue();
}

// The datum put in and the objective's values recomputed, as the ratings tab's Close does.
double ratingsTabClose(Sample &s) {
    DataGridEdits::setAlternativeDatum(s.m.model(), kRated, kObjective, kGood);
    s.m.model().windowHooks().subDataToValuesViaFormulas(kObjective);
    return s.shownValue();
}

// A participant's keypad entry in the group ratings window: the key 2 picks
// the second intensity of the objective's list, best first.
double keypad(Sample &s) {
    ModelContext &m = s.m.model();
    m.mcClusterLLcritIntensities = Ratings::arrangeIntensities(m.store().mcLLcritIntensities, kObjective, false);
    const QString entry = m.RatingTextToIntensity(QStringLiteral("2"));
    if (entry != kGood) qFatal("the key 2 does not pick the rating");
    return RatingsData::entryValue(m, kObjective, entry).value;
}

// A host writes the rating's name into the cell.
double host(Sample &s) {
    ModelContext &m = s.m.model();
    m.mcClusterLLcritIntensities = Ratings::arrangeIntensities(m.store().mcLLcritIntensities, kObjective, false);
    QVdgCell cell;
    cell.AID = kRated;
    cell.WRT = kObjective;
    cell.bindTo(&s.m);
    cell.setData(QStringLiteral("Good"));
    if (cell.Data() != kGood) qFatal("the host's text is not the rating");
    return s.shownValue();
}

// Every active participant rates the cell "Good" in the group ratings window:
// the combined participant gets the mean of their values.
double groupMean(Sample &s) {
    ModelContext &m = s.m.model();
    Participants::setSqlPeopleToCombine(m);
    const Engine::ActiveParticipants active = IndivBas::subLoadActiveParticipants(m);
    const int n = m.scratch().mNumToCombine;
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
    if (way == "grid") return gridStrip(s);
    if (way == "tab") return ratingsTabClose(s);
    if (way == "keypad") return keypad(s);
    if (way == "host") return host(s);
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
        db::Connection &cn = *s.m.model().mAdoCn;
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
        QTest::newRow("data grid's intensity strip") << "grid";
        QTest::newRow("ratings tab closed") << "tab";
        QTest::newRow("keypad") << "keypad";
        QTest::newRow("host's data-grid cell") << "host";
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
