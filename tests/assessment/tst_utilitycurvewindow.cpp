// The utility-curve tab on a real main window: the editor's boxes, Apply,
// the shape and direction, what Close records, the curve printed as shown,
// and bending the curve with the mouse. The plot's points, axes and drawing,
// which need no window, are tst_utilitycurve.
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"
#include "AssessmentFixture.h"

#include "assessment/UtilityCurvePlot.h"
#include "assessment/UtilityCurveView.h"
#include "common/Guards.h"
#include "engine/EngineSupport.h"
#include "platform/twips.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "model/ops/AssessmentEdits.h"
#include "assessment/AssessmentCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <cmath>

namespace tests_utilitycurvewindow {

namespace {

// A surface of the given resolution, as a screen or a printer page would be.
QImage surface(int w, int h, int dpi) {
    QImage img(w, h, QImage::Format_RGB32);
    // QImage keeps its resolution in dots per metre, and an inch is 0.0254 m: 600 dpi gives 600 /
    // 0.0254 = 23622.05, rounded to 23622.
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    // A new QImage has uninitialised pixels; without the white ground the count of blue ones in
    // the print test would mean nothing.
    img.fill(Qt::white);
    return img;
}


// The editor of covering objective N2's curve, entered from the model view.
struct Curve : TreeFixture {
    // Borrowed from the main window m and set at the end of the constructor, so it must not be
    // used after the fixture has gone.
    UtilityCurveView *v = nullptr;
    explicit Curve(const QString &ftype = QStringLiteral("1"), const QString &low = QStringLiteral("0"),
                   const QString &high = QStringLiteral("100"), const QString &curvature = QString()) {
        // The tree and the formula are in the model before tab 9 opens on N2. The default
        // arguments give a straight increasing curve from 0 to 100: type 1 is increasing, type 2
        // decreasing, and an empty curvature means a straight line.
        node(QString(), "N1", "Goal", 1, true);
        node("N1", "N2", "Cost");
        node("N1", "N3", "Size");
        QvTest::addRangedFormula(m.model().store().mcLLcritFormulas, QStringLiteral("N2"), ftype, low, high, curvature);
        // A fixed size and a shown window matter here: the tests work with screen positions, and a
        // Qt widget counts as visible only when its window is shown.
        m.resize(1100, 760);
        m.show();
        select("N2");
        // Opens the editor on the selected node. The pending show and resize events are then
        // handled before the curve is set up and drawn once more, so that the tests start from a
        // settled plot.
        m.Tab1->setCurrTab(9);
        v = m.utilityCurveView();
        QCoreApplication::processEvents();
        m.utilityCurveView()->subSetupAndDrawUtilCurve();
    }
    // Fetched anew at each call, so a test sees what Close has just written. N2 must have a
    // record; the case without a formula asks Exists instead.
    llCritFormula &formula() { return m.model().store().mcLLcritFormulas.Item(QStringLiteral("N2")); }
    // Alternative A1 with this datum under the curve's objective.
    void datumOfA1(const QString &data) {
        // Adds the raw datum only, no value. The tests look it up as A1N2, the alternative before
        // the objective.
        alt("A1", "Alt 1");
        QvTest::addDatum(m.model().store().mcAltsData, QStringLiteral("A1"), QStringLiteral("N2"), data);
    }
    // Close pressed; back on the model view after a formula change, the
    // extraction of the alternatives it offers is declined.
    void closeDecliningTheExtraction(QvTest::Prompts &p) {
        // Registered before the click, because the question comes up while Close is still running.
        p->expectMessage(Prompt::vbNo, QStringLiteral("Extract selected alternatives?"));
        m.utilityCurveView()->cmdUtilityTabExit_Click();
    }
    QString stored() {
        // Joins the fields as the record's own text, so a change in the number of digits shows up
        // too. A straight curve ends in a bare bar: 1|0|100| has an empty curvature.
        const llCritFormula &f = formula();
        return QStringList{f.FType, f.Low, f.High, f.Curvature}.join(QLatin1Char('|'));
    }
    // The screen position of the point nearest to x.
    QPointF at(float x) {
        // The plot's points are counted from 1, and on a tie the lower index stays. The result
        // lies on the curve as it is now drawn, so after a bend the same x gives another height.
        // On a range of 0 to 100, at(50) is about point 751 of 1500.
        int best = 1;
        for (int i = 1; i <= v->plot.numPoints(); ++i)
            if (std::fabs(v->plot.x[i] - x) < std::fabs(v->plot.x[best] - x)) best = i;
        return v->plot.screen[best];
    }
    void release(const QPointF &p, int button = 1) {
        // Press and release at the same spot with no move between. The handlers are called
        // directly, so p is in the plot's own coordinates; button 1 bends the curve, button 2
        // reads a point off.
        v->picUC_MouseDown(button, p);
        v->picUC_MouseUp(button, p);
    }
};

// The rows of the tables a formula change writes, one line per row.
QString contents(const QString &path) {
    QStringList lines;
    {
        // A named connection of its own, apart from any the program has open on the same file.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("contents"));
        db.setDatabaseName(path);
        // An unreadable file gives an empty text. The caller first checks that its formula row is
        // in the result, so two failed reads cannot pass as two equal files.
        if (!db.open()) return QString();
        for (const char *table : {"llCritFormulas", "llCritIntensities", "AltsData", "AltsValues", "Judgments"}) {
            // Sorted by the first three columns, so the order in which a save writes the rows
            // plays no part. A table name cannot be a bound value in SQL, hence the text
            // substitution.
            QSqlQuery q(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(QString::fromLatin1(table)), db);
            while (q.next()) {
                QStringList fields;
                // A NULL and an empty text both come out as an empty field and compare as equal.
                for (int i = 0; i < q.record().count(); ++i) fields << q.value(i).toString();
                lines << fields.join(QLatin1Char('|'));
            }
        }
    }
    // The connection may be removed only once db and the queries made on it are destroyed, which
    // the end of the block above sees to; otherwise Qt warns that it is still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("contents"));
    return lines.join(QLatin1Char('\n'));
}


} // namespace

// Drives the real editor in a shown window. An edit lives in the view (mLow, mHigh, mn, mLinear,
// mDecreasing) and reaches the formula record only when it is recorded, so tests compare both
// sides. Each test declares its Prompts before the window, which makes them outlive it, registers
// the messages it expects before the step that raises them, and checks them at the end.
class tst_UtilityCurveWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void theWindowPrintsTheCurveItShows() {
        QvTest::Prompts p;
        Curve c(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("2.50E-01"));
        // Taken as a copy before printing: the page is far larger than the screen's plot, and
        // mouse hits rely on the points in screen positions.
        const QPointF onScreen = c.v->plot.screen[751];
        QImage page = surface(3750, 2500, 600);
        {
            // The painter must be gone before the pixels are read, which is why it has a block to
            // itself.
            QPainter painter(&page);
            c.m.utilityCurveView()->subDrawUtilCurve(painter, QRectF(0, 0, 3750, 2500));
        }
        QCOMPARE(c.v->plot.screen[751], onScreen);   // the mouse still finds the screen's points
        int blue = 0;
        // Looks at every fourth pixel both ways, 938 * 625 = 586250 samples. Only pure blue
        // counts, so blended edge pixels are left out.
        for (int y = 0; y < page.height(); y += 4)
            for (int x = 0; x < page.width(); x += 4) blue += page.pixelColor(x, y) == QColor(0, 0, 255);
        QVERIFY(blue > 100);
        QV_VERIFY_PROMPTS(p);
    }

    // ---- the boxes ----
    void typedCharacters_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // An empty message means that the typing must raise no prompt at all.
        QTest::addColumn<QString>("message");
        QTest::newRow("minus first") << "-5" << "-5" << "";
        QTest::newRow("minus later") << "5-" << "5" << "Invalid character '-'";
        QTest::newRow("letter") << "1e" << "1" << "Invalid character 'e'";
        QTest::newRow("decimal") << "2.5" << "2.5" << "";
    }
    void typedCharacters() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, message);
        QvTest::Prompts p;
        Curve c;
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        // The box starts with 100 in it. It has to be empty, since a minus is taken only as the
        // first character.
        c.m.utilityCurveView()->txtHigh->clear();
        // Sends one key at a time, so each character is judged as it arrives: in "5-" the 5 is
        // already accepted when the minus is refused.
        QTest::keyClicks(c.m.utilityCurveView()->txtHigh, typed);
        QCOMPARE(c.m.utilityCurveView()->txtHigh->text(), kept);
        // After a refused character the cursor must still stand at the end, or the next key would
        // land in the wrong place.
        QCOMPARE(c.m.utilityCurveView()->txtHigh->cursorPosition(), kept.size());
        QV_VERIFY_PROMPTS(p);
    }

    void pastedTextIsJudgedByItsLastCharacter() {
        QvTest::Prompts p;
        Curve c;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Invalid character 'c'"));
        c.m.utilityCurveView()->txtLow->setText(QStringLiteral("abc"));   // one message, for the last character only
        // Only the last character is cut. The rest stays although it is no number, since setText
        // changes the whole text in one step.
        QCOMPARE(c.m.utilityCurveView()->txtLow->text(), QStringLiteral("ab"));
        QV_VERIFY_PROMPTS(p);
    }

    void committingABoxChecksItsLimit_data() {
        // Picks the box that is typed into. The columns low and highAfter give the whole range
        // afterwards, so a refused number must leave both ends at 0 and 100.
        QTest::addColumn<bool>("high");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<float>("low");
        QTest::addColumn<float>("highAfter");
        QTest::newRow("high above 10^10") << true << "20000000000" << "The upper limit of X value is set to 10^10" << 0.0f << 100.0f;
        // The limit itself is allowed. 10^10 is 9765625 * 2^10, which a float holds exactly, so no
        // rounding blurs the edge.
        QTest::newRow("high at 10^10") << true << "10000000000" << "" << 0.0f << 1e10f;
        QTest::newRow("low below -10^10") << false << "-20000000000" << "The lower limit of X value is (-10^10)" << 0.0f << 100.0f;
        QTest::newRow("low at -10^10") << false << "-10000000000" << "" << -1e10f << 100.0f;
        // Equality is refused too, as it would leave a range of no width.
        QTest::newRow("low equal to high") << false << "100" << "Low cannot equal or exceed high" << 0.0f << 100.0f;
    }
    void committingABoxChecksItsLimit() {
        QFETCH(bool, high);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(float, low);
        QFETCH(float, highAfter);
        QvTest::Prompts p;
        Curve c;
        QLineEdit *box = high ? c.m.utilityCurveView()->txtHigh : c.m.utilityCurveView()->txtLow;
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        // QLineEdit does not emit editingFinished for setText; the Return key below does.
        box->setText(typed);
        // Enter commits as leaving the box does.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(c.m.utilityCurveView()->mLow, low);
        QCOMPARE(c.m.utilityCurveView()->mHigh, highAfter);
        // A refused entry is replaced by the number the box had before. For an accepted one only
        // the range is checked, not the text.
        if (!message.isEmpty()) QCOMPARE(box->text(), high ? QStringLiteral("100") : QStringLiteral("0"));
        QV_VERIFY_PROMPTS(p);
    }

    void applyKeepsTheScaleInDataUnits() {
        QvTest::Prompts p;
        Curve c(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("2.50E-01"));
        // The record holds the curvature relative to the range, the view holds the scale in data
        // units: 0.25 * 100 = 25.
        QCOMPARE(c.m.utilityCurveView()->mn, 25.0f);
        QVERIFY(!c.m.utilityCurveView()->mLinear && !c.m.utilityCurveView()->chkLinear->isChecked());
        c.m.utilityCurveView()->txtHigh->setText(QStringLiteral("200"));
        // Apply takes the new High from the box but leaves mn alone. The stored curvature would
        // now be 25 / 200 = 0.125.
        c.m.utilityCurveView()->cmdUCApply_Click();
        QCOMPARE(c.m.utilityCurveView()->mHigh, 200.0f);
        QCOMPARE(c.m.utilityCurveView()->mn, 25.0f);
        QVERIFY(c.m.model().mFormulaChanged);
        // The last point lies just short of High, so a value above 199 shows that the points were
        // laid out again for the new range.
        QCOMPARE(c.v->plot.x[1500] > 199.0f, true);
        QV_VERIFY_PROMPTS(p);
    }

    void aRangeThePlotCannotTakeGoesBack() {
        QvTest::Prompts p;
        Curve c(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("-2.00E-02"));
        // A negative scale gives the convex side: -0.02 * 100 = -2.
        QCOMPARE(c.m.utilityCurveView()->mn, -2.0f);
        // High 100 -> 10000 with the scale kept: e^(10000) does not fit.
        c.v->txtHigh_GotFocus();
        // The focus handlers around this line are called by hand, so the test does not depend on
        // the window really having the focus.
        c.m.utilityCurveView()->txtHigh->setText(QStringLiteral("10000"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("Please adjust curve to fit your new number range"));
        c.v->txtHigh_LostFocus();
        QVERIFY(c.v->mUCPlotFailed);
        // A failed plot undoes the whole step: the range, the box's text and the drawn points must
        // all belong to the old curve.
        QCOMPARE(c.m.utilityCurveView()->mHigh, 100.0f);
        QCOMPARE(c.m.utilityCurveView()->txtHigh->text(), QStringLiteral("100"));
        QVERIFY(c.v->plot.x[1500] < 100.0f);   // the earlier curve stays
        QV_VERIFY_PROMPTS(p);
    }

    void shapeAndDirection() {
        QvTest::Prompts p;
        Curve c;
        QVERIFY(c.m.utilityCurveView()->mLinear && c.m.utilityCurveView()->chkLinear->isChecked());
        // Set by hand to reach the zero case. The scale is a divisor in the exponential, so a
        // curve cannot be drawn with 0.
        c.m.utilityCurveView()->mn = 0;
        c.m.utilityCurveView()->chkLinear->setChecked(false);
        QVERIFY(!c.m.utilityCurveView()->mLinear);
        QCOMPARE(c.m.utilityCurveView()->mn, 1.0f);   // a scale of 0 becomes 1
        c.m.utilityCurveView()->rbIncDec[1]->setChecked(true);
        QVERIFY(c.m.utilityCurveView()->mDecreasing);
        // Point 1 stands at Low, and a decreasing curve has its full value there.
        QCOMPARE(c.v->plot.u[1], 1.0f);
        // The program's own setting of the buttons does nothing.
        {
            // The guard holds mIE true for this block only and then puts the old value back. The
            // button changes, but its handler must not take that for the user's choice.
            FlagGuard<bool> ie(c.m.model().mIE, true);
            c.m.utilityCurveView()->rbIncDec[0]->setChecked(true);
        }
        QVERIFY(c.m.utilityCurveView()->mDecreasing);
        QV_VERIFY_PROMPTS(p);
    }


    // ---- the mouse ----
    void rightButtonReadsThePointOff() {
        QvTest::Prompts p;
        Curve c(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("5.57E-01"));
        QLabel *label = c.v->lblXYcoordinates;
        // The scale is 0.557 * 100 = 55.7. The value at 50 is (1 - e^(-50/55.7)) / (1 -
        // e^(-100/55.7)) = 0.5925 / 0.8339, about 0.7105, within the tolerance; the label shows it
        // to two places as 0.71.
        QVERIFY(std::fabs(c.v->plot.u[751] - 0.7104f) < 2e-4);
        c.v->picUC_MouseDown(2, c.at(50));
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), QStringLiteral("(50), (0.71)"));
        // The label sits with its lower edge at or above the point and its left edge on it, so it
        // does not cover the spot being read.
        QVERIFY(label->geometry().bottom() <= c.at(50).y() && label->x() == int(c.at(50).x()));
        c.v->picUC_MouseMove(2, c.at(80));
        QVERIFY(label->text().startsWith(QStringLiteral("(80), (")));
        // Kept to show that a move away from the curve neither shifts nor rewrites the label; it
        // goes on showing the last point met.
        const QRect kept = label->geometry();
        c.v->picUC_MouseMove(2, QPointF(2, 2));   // away from every point
        QVERIFY(label->text().startsWith(QStringLiteral("(80), (")));
        QCOMPARE(label->geometry(), kept);
        // Letting go hides the label wherever the mouse is, even off the curve.
        c.v->picUC_MouseUp(2, QPointF(2, 2));
        QVERIFY(!label->isVisible());
        QV_VERIFY_PROMPTS(p);
    }

    void aReleaseOnTheCurveKeepsIt() {
        QvTest::Prompts p;
        Curve c(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("2.50E-01"));
        // Cleared first, so that finding it set below can only come from the release.
        c.m.model().mFormulaChanged = false;
        // A twip is 1/1440 inch, so at 96 dpi a pixel is 15 twips and this spot is 2 pixels above
        // the curve. That is near enough to count as on it, and the scale stays as it was.
        c.release(c.at(50) - QPointF(0, 30 / Twips::perPixelY()));
        QCOMPARE(c.m.utilityCurveView()->mn, 25.0f);
        QCOMPARE(c.v->plot.numPoints(), 1500);
        QVERIFY(!c.v->mUCDragging);
        // Even a release that leaves the shape alone counts as an edit and as applied, so Close
        // will record it.
        QVERIFY(c.m.model().mFormulaChanged && c.v->mUCApplied);
        QV_VERIFY_PROMPTS(p);
    }

    void aReleaseBelowTheLineBendsTheCurveThroughIt() {
        QvTest::Prompts p;
        Curve c(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("2.50E-01"));
        // A reference, not a copy: it follows the plot through the bend.
        const UtilityCurvePlot &plot = c.v->plot;
        // The point of value 0.3 at x = 50, well below the straight line.
        const double y = plot.frame.top() + (1 - 0.3 / plot.yAxisTopValue) * plot.frame.height();
        // The target must be worked out before the release, since at() reads the points as they
        // are drawn at that moment.
        const QPointF target(c.at(50).x(), y);
        c.release(target);
        // With scale 25 the curve is at about 0.88 in the middle. A value of 0.3 there is below
        // the straight line's 0.5, and only a negative scale, near -59, gives that.
        QVERIFY2(c.m.utilityCurveView()->mn < 0, qPrintable(QString::number(c.m.utilityCurveView()->mn)));   // through the line to the convex side
        // The curve is found again at x = 50 and may miss the target by 60 twips, 4 pixels at 96
        // dpi.
        QVERIFY(std::fabs(c.at(50).y() - y) < 60 / Twips::perPixelY());
        QVERIFY(!c.v->mUCDragging);
        QV_VERIFY_PROMPTS(p);
    }

    // A straight line on a wide plot: the intermediate curves have fewer
    // points than the screen has room for, and the fit still reaches the point.
    void aReleaseBendsAStraightLineOnAWidePlot_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("value");
        // On the range 500 to 2000 the straight line has 0.27 at x = 900 and 0.73 at x = 1600. So
        // 0.2 lies below it and 0.85 above it for each x, and both directions of bending are
        // tried.
        for (double x : {900.0, 1100.0, 1250.0, 1400.0, 1600.0})
            for (double v : {0.2, 0.85}) QTest::addRow("x %g value %g", x, v) << x << v;
    }
    void aReleaseBendsAStraightLineOnAWidePlot() {
        QFETCH(double, x);
        QFETCH(double, value);
        QvTest::Prompts p;
        // The record starts with no type, range or curvature; the range comes from the boxes
        // below, as a user would enter it.
        Curve c{QString(), QString(), QString()};
        // The resize has to be handled before any position is taken, or the target would belong to
        // the narrower plot.
        c.m.resize(1900, 900);
        QCoreApplication::processEvents();
        c.m.utilityCurveView()->txtLow->setText(QStringLiteral("500"));
        c.m.utilityCurveView()->txtHigh->setText(QStringLiteral("2000"));
        c.m.utilityCurveView()->cmdUCApply_Click();
        QVERIFY(c.m.utilityCurveView()->mLinear);
        const UtilityCurvePlot &plot = c.v->plot;
        // Screen y grows downwards, so a value's height is measured from the top of the frame:
        // with a top value of 1, value 0.2 would lie 0.8 of the height below it.
        const double y = plot.frame.top() + (1 - value / plot.yAxisTopValue) * plot.frame.height();
        const QPointF target(c.at(float(x)).x(), y);
        c.release(target);
        QVERIFY(!c.m.utilityCurveView()->mLinear && !c.m.utilityCurveView()->chkLinear->isChecked());
        QVERIFY(!c.v->mUCDragging);
        // The fit may use fewer points on its way, but the curve it leaves must have the full 1500
        // again.
        QCOMPARE(plot.numPoints(), 1500);
        // Allows one pixel more than the 60 twips of the smaller plot, 5 pixels in all at 96 dpi.
        QVERIFY2(std::fabs(c.at(float(x)).y() - y) < 60 / Twips::perPixelY() + 1,
                 qPrintable(QStringLiteral("%1 against %2, n %3").arg(c.at(float(x)).y()).arg(y).arg(c.m.utilityCurveView()->mn)));
        QV_VERIFY_PROMPTS(p);
    }

    void aReleaseOutsideTheBoxOnlyMakesTheLineACurve() {
        QvTest::Prompts p;
        Curve c;
        QVERIFY(c.m.utilityCurveView()->mLinear);
        const QPointF first = c.v->plot.screen[1];
        // From the lower left end of the line, under a pixel to the right and about 13 pixels up
        // at 96 dpi.
        c.release(first + QPointF(10 / Twips::perPixelX(), -200 / Twips::perPixelY()));
        QVERIFY(!c.m.utilityCurveView()->mLinear && !c.m.utilityCurveView()->chkLinear->isChecked());
        // The scale is the plain 1, not one fitted to the release point.
        QCOMPARE(c.m.utilityCurveView()->mn, 1.0f);
        QVERIFY(c.v->mUCDragging);   // the drawing stays held until Apply
        QVERIFY(c.m.model().mFormulaChanged && c.v->mUCApplied);
        // Apply is what lets go of the drawing in this case; a release that is fitted does so by
        // itself.
        c.m.utilityCurveView()->cmdUCApply_Click();
        QVERIFY(!c.v->mUCDragging);
        QV_VERIFY_PROMPTS(p);
    }


    // ---- recording ----
    void closeRecordsTheEditedCurve_data() {
        QTest::addColumn<QString>("before");   // FType|Low|High|Curvature
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("after");
        QTest::newRow("to increasing") << "2|0|100|" << "increase" << "1|0|100|";
        QTest::newRow("to decreasing") << "1|0|100|" << "decrease" << "2|0|100|";
        QTest::newRow("exponential") << "1|0|100|" << "bend 25" << "1|0|100|2.50E-01";
        // The scale in data units is 0.25 * 100 = 25, and over the new range it is stored as 25 /
        // 200 = 0.125.
        QTest::newRow("wider range keeps the scale") << "1|0|100|2.50E-01" << "high 200" << "1|0|200|1.25E-01";
        // The range is not edited here, so its text stays 62.25, unlike the typed High in the next
        // row.
        QTest::newRow("straightened") << "2|0.5|62.25|-3.00E00" << "linear" << "2|0.5|62.25|";
        // A typed High is stored with fewer digits. 62.25 is exact in binary, so this is a true
        // tie, and it is rounded up to 62.3.
        QTest::newRow("rounded range") << "1|0|100|" << "high 62.25" << "1|0|62.3|";
    }
    void closeRecordsTheEditedCurve() {
        QFETCH(QString, before);
        QFETCH(QString, edit);
        QFETCH(QString, after);
        QvTest::Prompts p;
        const QStringList b = before.split(QLatin1Char('|'));
        // split keeps empty parts, so b[3] exists even when the text ends in a bar.
        Curve c(b[0], b[1], b[2], b[3]);
        // A datum of the objective is valued by the recorded curve.
        c.datumOfA1(QStringLiteral("50"));
        // Close goes back to the tab named here, which the check for tab 0 below relies on.
        c.m.mEnteredTabFrom = 0;
        // Building the fixture may leave the model marked as unsaved. With the mark cleared,
        // finding it set after Close shows that Close recorded something.
        c.m.model().changes().setUnsavedByHand(false);
        // A verb with an optional number; e[1] is read only for "bend" and "high", which have one.
        const QStringList e = edit.split(QLatin1Char(' '));
        if (e[0] == QLatin1String("increase")) c.m.utilityCurveView()->rbIncDec[0]->setChecked(true);
        if (e[0] == QLatin1String("decrease")) c.m.utilityCurveView()->rbIncDec[1]->setChecked(true);
        if (e[0] == QLatin1String("linear")) c.m.utilityCurveView()->chkLinear->setChecked(true);
        if (e[0] == QLatin1String("bend")) {
            // The scale goes in before the box is unchecked, since unchecking turns a scale of 0
            // into 1.
            c.m.utilityCurveView()->mn = e[1].toFloat();
            c.m.utilityCurveView()->chkLinear->setChecked(false);
        }
        // Apply is not pressed: Close has to take the number from the box itself.
        if (e[0] == QLatin1String("high")) c.m.utilityCurveView()->txtHigh->setText(e[1]);
        c.closeDecliningTheExtraction(p);
        QCOMPARE(c.stored(), after);
        QVERIFY(c.m.model().mEditsNotInWorkingCopy && c.m.model().mLLcritFormulasChanged);
        QVERIFY(!c.m.model().mFormulaChanged);
        QCOMPARE(c.m.Tab1->CurrTab(), 0);
        QVERIFY(c.m.Tab1->TabCaption(9).startsWith(QLatin1Char('-')));   // the tab is hidden again
        QVERIFY(c.m.model().mcAltsData.Exists(QStringLiteral("A1N2")));          // a curve's data stay
        // The fixture added only the datum, so this value must have come from the recording. It
        // has to agree with what the model's own formula conversion gives for 50.
        const AltValue *v = c.m.model().mcAltsValues.Find(QStringLiteral("A1N2"));
        QVERIFY(v);
        QCOMPARE(v->Value, c.m.model().DataToValueViaFormula(QStringLiteral("N2"), QStringLiteral("50")));
        QV_VERIFY_PROMPTS(p);
    }

    void theAutomationRecordsWithoutLeaving() {
        QvTest::Prompts p;
        Curve c;
        c.m.mEnteredTabFrom = 0;
        // A click on the plot applied: the record takes the fitted curve as it is.
        c.release(c.v->plot.screen[1] + QPointF(10 / Twips::perPixelX(), -200 / Twips::perPixelY()));
        QVERIFY(c.v->mUCApplied);
        c.m.utilityCurveView()->QVCrecordUtilityCurveChanges();
        // The release made the line a curve of scale 1, and 1 / 100 is stored as 1.00E-02.
        QCOMPARE(c.stored(), QStringLiteral("1|0|100|1.00E-02"));
        // Unlike Close, this call records and stays on the curve tab.
        QCOMPARE(c.m.Tab1->CurrTab(), 9);
        QV_VERIFY_PROMPTS(p);
    }


    void aModelClosedWithoutAnEditStaysAsItWas() {
        const QString path = QvTest::tempPath(QStringLiteral("curve")) + QStringLiteral("/curve.ahp");
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            // In a block of its own, so that the test's hold on the file ends before the window
            // loads it.
            QvTest::ModelFile f(path);
            f.exec("INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, EnforceMode) "
                   "VALUES (2, 'N2', 'Cost', 'N1', 0, 0, 0)");
            // The numbers have more digits than a recorded edit keeps, so a needless rewrite would
            // show in the text.
            f.exec("INSERT INTO llCritFormulas (WRT, FTYPE, LOW, HIGH, CURVATURE) VALUES ('N2', '2', '0.123456', '99.99', '3.1416E-01')");
        }
        QvTest::Prompts p;
        TreeFixture t;
        QvTest::loadInWindow(t.m, path);
        QVERIFY(!t.m.model().mAppFilename.isEmpty());
        // Saved once before the comparison, so that whatever a load and save alone may change is
        // already in the text kept as before.
        FileCommandsOver::mnuFileSave_Click(t.m);
        const QString before = contents(path);
        QVERIFY(before.contains(QStringLiteral("N2|2|0.123456|99.99|3.1416E-01")));
        t.select("N2");
        t.m.Tab1->setCurrTab(9);
        QCOMPARE(t.m.Tab1->CurrTab(), 9);
        t.m.utilityCurveView()->cmdUtilityTabExit_Click();
        QVERIFY(!t.m.model().mEditsNotInWorkingCopy);
        FileCommandsOver::mnuFileSave_Click(t.m);
        // Compares all five tables, not just the formula: values, data and judgments must be
        // untouched as well.
        QCOMPARE(contents(path), before);
        QV_VERIFY_PROMPTS(p);
    }


    // The curve's formula changed by another hand while the tab is up: an
    // editor without an edit of its own shows the new curve once the event
    // loop runs; one holding the user's edit keeps it, to be recorded as he
    // closes.
    void aCurveChangedElsewhereIsShownUnlessTheEditorHoldsAnEdit_data() {
        QTest::addColumn<bool>("ownEdit");
        QTest::newRow("no edit of its own") << false;
        QTest::newRow("the user's range applied") << true;
    }
    void aCurveChangedElsewhereIsShownUnlessTheEditorHoldsAnEdit() {
        QFETCH(bool, ownEdit);
        QvTest::Prompts p;
        Curve c;
        QCOMPARE(c.v->mHigh, 100.0f);
        QVERIFY(!c.m.model().mFormulaChanged);
        if (ownEdit) {
            c.v->txtHigh->setText(QStringLiteral("80"));
            // Apply makes the typed number the view's own edit, which is what must hold off the
            // change from elsewhere.
            c.v->cmdUCApply_Click();
            QCOMPARE(c.v->mHigh, 80.0f);
        }
        llCritFormula other;
        other.FType = QStringLiteral("2");
        other.Low = QStringLiteral("10");
        other.High = QStringLiteral("50");
        // Writes the formula straight into the model, past the view, so the editor has to learn of
        // it by itself.
        AssessmentEdits::copyFormulaFields(c.m.model(), QStringLiteral("N2"), other);
        // The editor catches up only when events are handled; checked before this, it could still
        // show the old curve.
        QCoreApplication::processEvents();
        if (ownEdit) {
            QCOMPARE(c.v->mHigh, 80.0f);
            QCOMPARE(c.v->txtHigh->text(), QStringLiteral("80"));
            QVERIFY(!c.v->mDecreasing);
        } else {
            QCOMPARE(c.v->mLow, 10.0f);
            QCOMPARE(c.v->mHigh, 50.0f);
            QVERIFY(c.v->mDecreasing);
            QVERIFY(c.v->rbIncDec[1]->isChecked());
            QCOMPARE(c.v->txtHigh->text(), QStringLiteral("50"));
            // Shown, not edited: nothing is left to record.
            QVERIFY(!c.m.model().mFormulaChanged);
        }
        QV_VERIFY_PROMPTS(p);
    }

    void aNewTypeIsRecordedEvenWithoutAnEdit() {
        // The type command gave a step function's objective an increasing curve
        // (keeping its range) and opened the editor: Close runs the follow-up,
        // which drops the step function's data.
        QvTest::Prompts p;
        Curve c;
        QCOMPARE(c.m.model().mOrigFormulaType, QStringLiteral("1"));   // the type when the editing began
        // The datum names a step function's intensity and is no number, so a curve could not value
        // it.
        c.datumOfA1(QStringLiteral("I2"));
        c.m.model().mOrigFormulaType = QStringLiteral("5");
        c.m.model().changes().setUnsavedByHand(false);
        c.m.mEnteredTabFrom = 0;
        c.closeDecliningTheExtraction(p);
        QVERIFY(c.m.model().mEditsNotInWorkingCopy);
        // The opposite of closeRecordsTheEditedCurve, where the objective was a curve all along
        // and its data stay.
        QVERIFY(!c.m.model().mcAltsData.Exists(QStringLiteral("A1N2")));
        QV_VERIFY_PROMPTS(p);
    }


    void theBoxesShowTheUsersNumbersAndTheModelKeepsItsOwn() {
        QvTest::Prompts p;
        // The default locale holds for the whole process, so the old one is kept here to be put
        // back after the window has gone.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        {
            Curve c(QStringLiteral("1"), QStringLiteral("0.5"), QStringLiteral("62.5"));
            QCOMPARE(c.m.utilityCurveView()->txtLow->text(), QStringLiteral("0,5"));
            QCOMPARE(c.m.utilityCurveView()->txtHigh->text(), QStringLiteral("62,5"));
            c.m.utilityCurveView()->txtHigh->setText(QStringLiteral("70,5"));   // the user's decimal separator passes the filter
            c.m.mEnteredTabFrom = 0;
            c.m.utilityCurveView()->cmdUtilityTabExit_Click();
            // The record uses the point whatever the locale, so 70,5 from the box becomes 70.5.
            QCOMPARE(c.stored(), QStringLiteral("1|0.5|70.5|"));
        }
        QLocale::setDefault(before);
        QV_VERIFY_PROMPTS(p);
    }

    void whileAReportPrintsCloseOnlyReturns() {
        QvTest::Prompts p;
        Curve c;
        c.m.mEnteredTabFrom = 0;
        c.m.utilityCurveView()->txtHigh->setText(QStringLiteral("50"));
        // Stays set until the test ends, so it covers Close; the typed 50 must be dropped, while
        // the tab is still left.
        FlagGuard<bool> report(Engine::calcState().gPrintingModelReport, true);
        c.m.utilityCurveView()->cmdUtilityTabExit_Click();
        QCOMPARE(c.stored(), QStringLiteral("1|0|100|"));
        QCOMPARE(c.m.Tab1->CurrTab(), 0);
        QV_VERIFY_PROMPTS(p);
    }

    // On the sample model: the Formulas tab's row, not the tree's selection,
    // is the objective the curve tab edits, and closing it unedited changes nothing.
    void theFormulaRowIsTheObjectiveEdited() {
        QvTest::Prompts p;
        TreeFixture t;
        t.openSample(*p, QStringLiteral("samplecurve"), 1100, 760);
        t.m.Tab1->setCurrTab(8);
        t.m.Tab1->setCurrTab(0);
        t.select("N6");   // ratings
        // Makes N6 the tree's current node, so that an editor following the tree instead of the
        // grid would open on the wrong objective.
        t.m.hierarchyCommands().TV_NodeClick(1, t.tn("N6"));
        t.m.assessment()->mnuGoFormulaGrid_Click();
        QCOMPARE(t.m.Tab1->CurrTab(), 7);
        FlexGrid *g = t.m.flxFormulas;
        int row = -1;
        // Row 0 is skipped; the first column holds the node's ID. The row is searched for, so the
        // test does not depend on the sample's order.
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == QLatin1String("N7")) row = r;
        QVERIFY(row > 0);
        // The cell's rectangle is in viewport coordinates, and a scroll area gets its mouse events
        // there, so the click goes to the viewport and not to the grid.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(row, 1).center());
        QCOMPARE(g->Row(), row);
        QTest::mouseClick(t.m.Tab1, Qt::LeftButton, {}, t.m.Tab1->tabRect(9).center());
        QCOMPARE(t.m.Tab1->CurrTab(), 9);
        QCOMPARE(t.m.utilityCurveView()->vsElucCaption->text().section(QLatin1Char(' '), 0, 1), QStringLiteral("Floor space"));
        QCOMPARE(t.m.utilityCurveView()->txtHigh->text(), QStringLiteral("2000"));
        t.m.utilityCurveView()->cmdUtilityTabExit_Click();
        // The editor was entered from the grid, so Close returns to tab 7 and not to the tree.
        QCOMPARE(t.m.Tab1->CurrTab(), 7);
        QCOMPARE(t.m.model().mcLLcritFormulas.Item(QStringLiteral("N6")).FType, QStringLiteral("4"));
        const llCritFormula &n7 = t.m.model().mcLLcritFormulas.Item(QStringLiteral("N7"));
        QCOMPARE(QStringList({n7.FType, n7.Low, n7.High}).join(QLatin1Char('|')), QStringLiteral("1|800|2000"));
        t.m.model().changes().setUnsavedByHand(false);
        if (t.m.model().mAdoCn) t.m.model().mAdoCn->Close();
        QV_VERIFY_PROMPTS(p);
    }

    // The tab opened on an objective that has no curve (a step function, or
    // no formula at all) and closed unedited leaves the objective as it was.
    void closingUneditedOnAnotherTypeKeepsIt_data() {
        QTest::addColumn<QString>("ftype");
        QTest::newRow("step function") << "5";
        QTest::newRow("ratings") << "4";
        QTest::newRow("no formula") << "";
    }
    void closingUneditedOnAnotherTypeKeepsIt() {
        QFETCH(QString, ftype);
        QvTest::Prompts p;
        Curve c{ftype, QString(), QString()};
        // The fixture always adds a formula record; for this row it has to be taken out again.
        if (ftype.isEmpty()) c.m.model().store().mcLLcritFormulas.Remove(QStringLiteral("N2"));
        llCritIntensity step;
        step.WRT = QStringLiteral("N2");
        step.IID = QStringLiteral("I1");
        step.StepGE = 10;
        // Keyed by objective and then intensity, N2I1. It must outlive the visit, as closing
        // unedited may not clean up after a type change that never took place.
        c.m.model().store().mcLLcritIntensities.Add(step, step.WRT + step.IID);
        // Leaves the tab and enters it again, so that the editor opens on the store as it has just
        // been altered.
        c.m.Tab1->setCurrTab(0);
        c.m.ShowHideTab(9, true);
        c.m.Tab1->setCurrTab(9);
        QCOMPARE(c.m.Tab1->CurrTab(), 9);
        // With no range to show, the box offers 1 as High; this must not be taken for an edit and
        // recorded.
        QCOMPARE(c.m.utilityCurveView()->txtHigh->text(), QStringLiteral("1"));
        c.m.model().changes().setUnsavedByHand(false);
        c.m.utilityCurveView()->cmdUtilityTabExit_Click();
        QCOMPARE(c.m.Tab1->CurrTab(), 0);
        QVERIFY(!c.m.model().mEditsNotInWorkingCopy);
        QVERIFY(!c.m.model().mFormulaChanged);
        // Closing must not create a record where there was none.
        if (ftype.isEmpty()) QVERIFY(!c.m.model().mcLLcritFormulas.Exists(QStringLiteral("N2")));
        else QCOMPARE(c.stored(), ftype + QStringLiteral("|||"));
        QVERIFY(c.m.model().mcLLcritIntensities.Exists(QStringLiteral("N2I1")));
        QV_VERIFY_PROMPTS(p);
    }

    void closingWithoutAnEditStoresNothing() {
        QvTest::Prompts p;
        // Longer numbers than a recorded edit would write (three digits, as in 2.50E-01), so
        // storing them again would change the text.
        Curve c(QStringLiteral("2"), QStringLiteral("0.123456"), QStringLiteral("99.99"), QStringLiteral("3.1416E-01"));
        const QString before = c.stored();
        c.m.model().changes().setUnsavedByHand(false);
        c.m.mEnteredTabFrom = 0;
        c.m.utilityCurveView()->cmdUtilityTabExit_Click();
        QCOMPARE(c.stored(), before);
        QVERIFY(!c.m.model().mEditsNotInWorkingCopy);
        QVERIFY(!c.m.model().mFormulaChanged);
        QCOMPARE(c.m.Tab1->CurrTab(), 0);
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_UtilityCurveWindow)

} // namespace tests_utilitycurvewindow
#include "tst_utilitycurvewindow.moc"
