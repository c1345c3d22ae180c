// One value for a rating through the data grid of a real main window: the
// grid's intensity strip and a host's write through a data-grid cell give the
// rating "Good" on the sample's ratings objective the value its stored
// intensities give it, the value every "Good" the sample already holds has.
// The ways in that need no window are tst_ratingvalue.
#include "QvTest.h"
#include "SampleWindow.h"
#include "mainwindow/frmMain.h"

#include "automation/ObjectModel.h"
#include "common/ProcessState.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Ratings.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "datagrid/DataGridCommands.h"

namespace tests_ratingvaluewindow {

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

// The rating "Good" given to the rated cell one way in; the value it gets.
double rateGood(Sample &s, const QString &way) {
    if (way == "grid") return gridStrip(s);
    if (way == "host") return host(s);
    qFatal("no such way in");
}

} // namespace

class tst_RatingValueWindow : public QObject {
    Q_OBJECT
private slots:
    void everyWayInGivesTheSameValue_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("data grid's intensity strip") << "grid";
        QTest::newRow("host's data-grid cell") << "host";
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

QV_TEST_MAIN(tst_RatingValueWindow)
} // namespace tests_ratingvaluewindow
#include "tst_ratingvaluewindow.moc"
