// The ratings and step intensities tab on a real main window (offscreen): the
// grid built for a ratings and a step objective, names typed or picked,
// renames of shared intensities, the priority checks, the Delete key, sorting,
// the priority bar dragged with the mouse, more intensities than nine rows,
// and Close and Esc back to the tab the ratings were entered from.
#include "TreeFixture.h"
#include "model/EngineScratch.h"
#include "mainwindow/frmMain.h"
#include "ModelFixture.h"
#include "AssessmentFixture.h"

#include "assessment/RatingsView.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "model/ops/AssessmentEdits.h"
#include "assessment/AssessmentCommands.h"
#include "mainwindow/WindowKeys.h"

#include <QListWidget>
#include <QScopeGuard>
#include <cmath>

namespace tests_ratings {

namespace {

const QString kShared = QStringLiteral("This change will affect intensities for other covering objectives.");

// Goal N1 over Quality N2 (ratings) and Size N3 (step); alternatives A1, A2.
struct Tab : TreeFixture {
    Tab() {
        showWindow(1000, 700);
        qualityAndSize();
        m.ShowHideAllTabs(true);
        m.model().mFmtStr = QStringLiteral("0.000");
    }
    // Quality's scale: Good I1 1, Fair I2 0.5, Poor I3 0.2.
    void qualityScale() {
        intensity("N2", "I1", "Good", 1);
        intensity("N2", "I2", "Fair", 0.5);
        intensity("N2", "I3", "Poor", 0.2);
        m.model().mNextIntensID = 4;
    }
    FlexGrid *open(const QString &wrt, int from = 0) {
        m.Tab1->setCurrTab(from);
        select(wrt);
        m.Tab1->setCurrTab(10);
        return m.ratingsView()->flxRatings;
    }
    // Types text into a cell as the user does; false when the edit was refused.
    bool edit(int row, int col, const QString &text) {
        FlexGrid *g = m.ratingsView()->flxRatings;
        g->Select(row, col);
        g->EditCell();
        if (!g->IsEditing()) return false;
        g->setEditText(text);
        if (g->FinishEditing(true)) return true;
        g->FinishEditing(false);
        return false;
    }
    QString column(int col, int rows = 4) {
        QStringList out;
        for (int r = 1; r <= rows; ++r) out << m.ratingsView()->flxRatings->TextMatrix(r, col);
        return out.join(QLatin1Char(' '));
    }
    double bar(int row, int col) { return m.ratingsView()->flxRatings->Cell(flexcpFloodPercent, row, col).toDouble(); }
    const llCritIntensity &rec(const QString &key) { return m.model().mcLLcritIntensities.Item(key); }
    void datum(const QString &aid, const QString &data, const QString &wrt = QStringLiteral("N2")) {
        QvTest::addDatum(m.model().store().mcAltsData, aid, wrt, data);
    }
};

} // namespace

class tst_Ratings : public QObject {
    Q_OBJECT
private slots:
    // ---- the grid ---------------------------------------------------------------------

    // The tab follows its objective's intensities changed by another hand,
    // drawn once the command is done; a change of another objective's, and the
    // grid's own edit, leave what it shows as it is.
    void theTabFollowsItsIntensities_data() {
        QTest::addColumn<QString>("wrt");
        QTest::addColumn<QString>("shown");
        QTest::newRow("its objective") << QStringLiteral("N2") << QStringLiteral("0.900 0.500 0.200 ");
        QTest::newRow("another objective") << QStringLiteral("N3") << QStringLiteral("1.000 0.500 0.200 ");
    }
    void theTabFollowsItsIntensities() {
        QFETCH(QString, wrt);
        QFETCH(QString, shown);
        QvTest::Prompts p;
        Tab f;
        f.qualityScale();
        f.intensity("N3", "I1", "Good", 1, 0);
        f.open("N2");
        QCOMPARE(f.column(2), QStringLiteral("1.000 0.500 0.200 "));
        {
            ModelChanges::Command command(f.m.model().changes());
            AssessmentEdits::setIntensityScale(f.m.model(), wrt, QStringLiteral("I1"), 0.9);
            QCoreApplication::processEvents();
            QCOMPARE(f.column(2), QStringLiteral("1.000 0.500 0.200 "));   // not while the command is under way
        }
        QCOMPARE(f.column(2), shown);
        // The grid's own edit: what it shows is what was typed, not drawn again.
        QVERIFY(f.edit(2, 2, QStringLiteral("0.45")));
        f.m.ratingsView()->flxRatings->setTextMatrix(3, 1, QStringLiteral("typed, not taken"));
        QCoreApplication::processEvents();
        QCOMPARE(f.m.ratingsView()->flxRatings->TextMatrix(3, 1), QStringLiteral("typed, not taken"));
        QV_VERIFY_PROMPTS(p);
    }

    void buildsGridForType() {
        QvTest::Prompts p;
        Tab f;
        f.qualityScale();
        f.intensity("N3", "I5", "Small", 0.3, 0);
        f.intensity("N3", "I6", "Large", 1, 50);
        FlexGrid *g = f.open("N2");
        QVERIFY(g);
        QCOMPARE(f.m.mMainToolbarSetTo, QStringLiteral("RATINGS"));
        QCOMPARE(g->Cols(), 3);
        QCOMPARE(g->Rows(), 10);
        QCOMPARE(g->ColWidth(0), 0);
        QCOMPARE(g->TextMatrix(0, 0) + "|" + g->TextMatrix(0, 1) + "|" + g->TextMatrix(0, 2), QStringLiteral("IID|Intensity Name|Priority"));
        QCOMPARE(f.column(0), QStringLiteral("I1 I2 I3 "));
        QCOMPARE(f.column(1), QStringLiteral("Good Fair Poor "));
        QCOMPARE(f.column(2), QStringLiteral("1.000 0.500 0.200 "));
        QCOMPARE(f.bar(2, 2), 50.0);
        QCOMPARE(f.bar(3, 2), 20.0);
        QCOMPARE(g->Row(), 1);
        QCOMPARE(g->Col(), 1);
        QVERIFY(f.m.ratingsView()->lblWRT->text().contains(QStringLiteral("Quality")));
        QCOMPARE(f.m.model().mcClusterLLcritIntensities.Count(), 3);

        g = f.open("N3");
        QCOMPARE(f.m.mMainToolbarSetTo, QStringLiteral("STEP"));
        QCOMPARE(g->Cols(), 4);
        QCOMPARE(g->TextMatrix(0, 2) + "|" + g->TextMatrix(0, 3), QStringLiteral("Step LB|Priority"));
        QCOMPARE(f.column(1, 3), QStringLiteral("Small Large "));
        QCOMPARE(f.column(2, 3), QStringLiteral("0 50 "));
        QCOMPARE(f.column(3, 3), QStringLiteral("0.300 1.000 "));
        QCOMPARE(f.bar(2, 3), 100.0);
        // Every intensity name of the model, sorted.
        QStringList names;
        for (int i = 0; i < f.m.ratingsView()->lstIntensities->count(); ++i) names << f.m.ratingsView()->lstIntensities->item(i)->text();
        QCOMPARE(names.join(QLatin1Char(' ')), QStringLiteral("Fair Good Large Poor Small"));
        QV_VERIFY_PROMPTS(p);
    }

    // More intensities than nine rows all show, with an empty row to add one more.
    // The sample model's "Access for clients": its row chosen on the
    // formulas tab of a model whose data grid was not opened yet, the ratings
    // tab clicked: the tab shows that objective's scale, its path and its
    // buttons (the list of names waits for an empty row).
    void scaleOfTheFormulaRowShown() {
        QvTest::Prompts p;
        frmMain m;
        const QString path =
            QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("ratingsview")) + QStringLiteral("/Sample.ahp"));
        QvTest::loadWithoutName(m, path, *p);
        const auto closeModel = qScopeGuard([&] {
            if (m.model().mAdoCn) m.model().mAdoCn->Close();
        });
        m.resize(1200, 800);
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        m.Tab1->setCurrTab(7);
        QVERIFY(!m.model().mFlxDataUpToDate);
        FlexGrid *formulas = m.flxFormulas;
        int row = 0;
        for (int r = 1; r < formulas->Rows() && !row; ++r)
            if (formulas->TextMatrix(r, 0) == QLatin1String("N6")) row = r;
        QVERIFY(row > 0);
        formulas->setRow(row);
        QVERIFY(!m.Tab1->TabCaption(10).startsWith(QLatin1Char('-')));
        m.Tab1->setCurrTab(10);
        QCOMPARE(m.Tab1->CurrTab(), 10);
        QApplication::processEvents();
        QCOMPARE(m.mtv->SelectedItem().Key(), QStringLiteral("N6"));
        QCOMPARE(m.mMainToolbarSetTo, QStringLiteral("RATINGS"));
        QVERIFY(m.mRatings && m.mRatings->flxRatings);
        QWidget *page = m.picTabRatings;
        for (QWidget *w : std::initializer_list<QWidget *>{m.ratingsView()->flxRatings, m.ratingsView()->lblWRT, m.ratingsView()->cmdIntensititesSort,
                                                            m.ratingsView()->cmdRatingsAssess, m.ratingsView()->cmdRatingsTabExit}) {
            QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
            const QRect r(w->mapTo(page, QPoint(0, 0)), w->size());
            QVERIFY2(r.width() > 20 && r.height() > 10 && page->rect().contains(r.center()), qPrintable(w->objectName()));
        }
        QVERIFY(m.ratingsView()->lblWRT->text().endsWith(QStringLiteral("Access for clients")));
        // Each level of the path as its name, the priorities the tree shows left out.
        const QString wrt = m.ratingsView()->lblWRT->text();
        QVERIFY2(wrt.endsWith(QStringLiteral("Location\\Access for clients")) && !wrt.contains(QLatin1String("(L:")) &&
                     !wrt.contains(QLatin1String(" \\")),
                 qPrintable(wrt));
        QStringList names;
        for (int r = 1; r < m.ratingsView()->flxRatings->Rows() && !m.ratingsView()->flxRatings->TextMatrix(r, 1).isEmpty(); ++r)
            names << m.ratingsView()->flxRatings->TextMatrix(r, 1);
        QCOMPARE(names.join(QLatin1Char(' ')), QStringLiteral("Excellent Good Fair Poor"));
        QV_VERIFY_PROMPTS(p);
    }

    void moreThanNineIntensities() {
        QvTest::Prompts p;
        Tab f;
        for (int i = 1; i <= 12; ++i) f.intensity("N2", QStringLiteral("I%1").arg(i), QStringLiteral("L%1").arg(i), i / 12.0);
        f.m.model().mNextIntensID = 13;
        FlexGrid *g = f.open("N2");
        QCOMPARE(g->Rows(), 14);
        QCOMPARE(g->TextMatrix(12, 1), QStringLiteral("L12"));
        QVERIFY(f.edit(13, 1, QStringLiteral("L13")));
        QCOMPARE(g->TextMatrix(13, 0), QStringLiteral("I13"));
        QCOMPARE(g->Rows(), 15);
        QV_VERIFY_PROMPTS(p);
    }

    // A record whose intensity is missing is an error for the caller; the grid still draws.
    void unknownIntensityLeavesGridDrawing() {
        QvTest::Prompts p;
        Tab f;
        f.qualityScale();
        FlexGrid *g = f.open("N2");
        QvTest::addIntensityOf(f.m.model().store().mcLLcritIntensities, QStringLiteral("N2"), QStringLiteral("I9"), 0);
        QVERIFY_THROWS_EXCEPTION(QvError, f.m.assessment()->setupRatingsFlex());
        QVERIFY(g->Redraw());
        QV_VERIFY_PROMPTS(p);
    }

    // ---- names ------------------------------------------------------------------------

    void typedNameMakesIntensity() {
        QvTest::Prompts p;
        Tab f;
        f.m.model().mNextIntensID = 7;
        FlexGrid *g = f.open("N2");
        QCOMPARE(f.column(1), QStringLiteral("   "));
        QVERIFY(f.edit(1, 1, QStringLiteral("Excellent")));
        QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("I7"));
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("0"));
        QCOMPARE(f.m.model().mNextIntensID, 8);
        QCOMPARE(f.m.model().mcIntensities.Item("I7").IntensityName, QStringLiteral("Excellent"));
        QCOMPARE(f.rec("N2I7").Lpriority, 0.0);
        QVERIFY(f.m.model().mFormulaChanged && f.m.model().mEditsNotInWorkingCopy && f.m.model().mLLcritFormulasChanged);
        // Enter, typed to commit a name, moves the cursor down the same column to the next one.
        g->Select(1, 1);
        g->EditCell();
        g->setEditText(QStringLiteral("Excellent"));
        // The key goes down in the editor and comes up in the grid, which has the focus again.
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!g->IsEditing());
        QCOMPARE(g->Row(), 2);
        QCOMPARE(g->Col(), 1);
        QVERIFY(f.m.ratingsView()->lstIntensities->isVisible());
        QV_VERIFY_PROMPTS(p);
    }

    // A pick makes a new intensity of the picked name, and changes no formula.
    void pickedNameMakesSecondIntensity() {
        QvTest::Prompts p;
        Tab f;
        f.qualityScale();
        FlexGrid *g = f.open("N2");
        // Entering the priority cell of an unnamed row puts the cursor on its name and shows the list.
        g->Select(4, 2);
        QCOMPARE(g->Col(), 1);
        QVERIFY(f.m.ratingsView()->lstIntensities->isVisible());
        f.m.model().mFormulaChanged = false;
        QListWidget *list = f.m.ratingsView()->lstIntensities;
        list->setCurrentItem(list->findItems(QStringLiteral("Fair"), Qt::MatchExactly).value(0));
        f.m.assessment()->lstIntensities_Click();
        QCOMPARE(g->TextMatrix(4, 0), QStringLiteral("I4"));
        QCOMPARE(g->TextMatrix(4, 1), QStringLiteral("Fair"));
        QCOMPARE(list->findItems(QStringLiteral("Fair"), Qt::MatchExactly).size(), 2);
        QVERIFY(!list->isVisible());
        QVERIFY(!f.m.model().mFormulaChanged);
        QV_VERIFY_PROMPTS(p);
    }

    void renameOfSharedIntensity_data() {
        QTest::addColumn<bool>("shared");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("name");
        QTest::newRow("own intensity: no question") << false << 0 << "Best";
        QTest::newRow("shared, Cancel") << true << int(Prompt::vbCancel) << "Good";
        QTest::newRow("shared, OK") << true << int(Prompt::vbOK) << "Best";
    }
    void renameOfSharedIntensity() {
        QFETCH(bool, shared);
        QFETCH(int, answer);
        QFETCH(QString, name);
        QvTest::Prompts p;
        Tab f;
        f.qualityScale();
        if (shared) f.intensity("N3", "I1", "Good", 0.7, 10);
        f.open("N2");
        if (answer) p->expectMessage(answer, kShared);
        QCOMPARE(f.edit(1, 1, QStringLiteral("Best")), name == QLatin1String("Best"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.ratingsView()->flxRatings->TextMatrix(1, 1), name);
        QCOMPARE(f.m.model().mcIntensities.Item("I1").IntensityName, name);
    }

    // ---- priorities -------------------------------------------------------------------

    void priorityEntries_data() {
        QTest::addColumn<QString>("wrt");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<double>("stored");
        QTest::newRow("ratings above 1") << "N2" << "1.5" << false << 1.0;
        QTest::newRow("ratings negative") << "N2" << "-0.1" << false << 1.0;
        QTest::newRow("ratings no number") << "N2" << "abc" << false << 1.0;
        QTest::newRow("ratings empty") << "N2" << "" << false << 1.0;
        QTest::newRow("ratings 0") << "N2" << "0" << true << 0.0;
        QTest::newRow("ratings 1") << "N2" << "1" << true << 1.0;
        QTest::newRow("ratings 0.25") << "N2" << "0.25" << true << 0.25;
        QTest::newRow("step no number is 0") << "N3" << "abc" << true << 0.0;
        QTest::newRow("step above 1") << "N3" << "2" << true << 2.0;
    }
    void priorityEntries() {
        QFETCH(QString, wrt);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QFETCH(double, stored);
        QvTest::Prompts p;
        Tab f;
        f.intensity(wrt, "I1", "Good", 1, 5);
        const int col = wrt == QLatin1String("N3") ? 3 : 2;
        f.open(wrt);
        f.m.model().mFormulaChanged = false;
        QCOMPARE(f.edit(1, col, typed), taken);
        QCOMPARE(f.rec(wrt + "I1").Lpriority, stored);
        // Any text other than the cell's marks the scale changed, a refused one too.
        QVERIFY(f.m.model().mFormulaChanged);
        QV_VERIFY_PROMPTS(p);
    }

    void stepBoundEntry() {
        QvTest::Prompts p;
        Tab f;
        f.intensity("N3", "I1", "Low", 0.2, 0);
        f.open("N3");
        QVERIFY(f.edit(1, 2, QStringLiteral("12.5")));
        QCOMPARE(f.rec("N3I1").StepGE, 12.5);
        QCOMPARE(f.rec("N3I1").Lpriority, 0.2f);
        QV_VERIFY_PROMPTS(p);
    }

    // Under a comma locale a priority and a bound typed with a comma or a
    // point are the same number.
    void numbersTypedInEitherForm_data() {
        QTest::addColumn<QString>("bound");
        QTest::addColumn<QString>("priority");
        QTest::newRow("commas") << "12,5" << "0,5";
        QTest::newRow("points") << "12.5" << "0.5";
    }
    void numbersTypedInEitherForm() {
        QFETCH(QString, bound);
        QFETCH(QString, priority);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
        QvTest::Prompts p;
        Tab f;
        f.intensity("N3", "I1", "Low", 0.2, 0);
        f.intensity("N2", "I2", "Good", 1);
        f.open("N3");
        QVERIFY(f.edit(1, 2, bound));
        QVERIFY(f.edit(1, 3, priority));
        QCOMPARE(f.rec("N3I1").StepGE, 12.5);
        QCOMPARE(f.rec("N3I1").Lpriority, 0.5f);
        f.open("N2");
        QVERIFY(f.edit(1, 2, priority));
        QCOMPARE(f.rec("N2I2").Lpriority, 0.5f);
        QV_VERIFY_PROMPTS(p);
    }

    // The bar follows the pointer across the cell; releasing stores it.
    void priorityBarDrag() {
        QvTest::Prompts p;
        Tab f;
        f.qualityScale();
        FlexGrid *g = f.open("N2");
        g->Select(2, 2);
        const double left = g->ColPos(2), width = g->ColWidth(2);
        f.m.assessment()->flxRatings_MouseMove(1, left + 0.4 * width);
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("0.4"));
        QCOMPARE(f.bar(2, 2), 40.0);
        f.m.assessment()->flxRatings_MouseUp();
        QCOMPARE(f.rec("N2I2").Lpriority, double(0.4f));
        // Left of the column's edge the bar empties; releasing brings back the stored priority.
        f.m.assessment()->flxRatings_MouseMove(1, left - 100);
        QCOMPARE(f.bar(2, 2), 0.0);
        f.m.assessment()->flxRatings_MouseUp();
        QCOMPARE(f.bar(2, 2), 40.0);
        // Beyond the cell the bar stops at its end.
        f.m.assessment()->flxRatings_MouseMove(1, left + 2 * width);
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("1"));
        // Another button does nothing.
        f.m.assessment()->flxRatings_MouseMove(2, left + 0.1 * width);
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("1"));
        QV_VERIFY_PROMPTS(p);
    }

    // ---- deleting and sorting ---------------------------------------------------------

    void deleteKey_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("left");
        QTest::newRow("row without IID") << 4 << 0 << "Good Fair Poor ";
        QTest::newRow("Cancel") << 2 << int(Prompt::vbCancel) << "Good Fair Poor ";
        QTest::newRow("OK") << 2 << int(Prompt::vbOK) << "Good Poor  ";
    }
    void deleteKey() {
        QFETCH(int, row);
        QFETCH(int, answer);
        QFETCH(QString, left);
        QvTest::Prompts p;
        Tab f;
        f.qualityScale();
        FlexGrid *g = f.open("N2");
        f.m.model().mFormulaChanged = false;
        {
            FlagGuard<bool> quiet(f.m.ratingsView()->inEnterCell, true);
            g->Select(row, 1);
        }
        if (answer) p->expectMessage(answer, QStringLiteral("Delete this intensity?"));
        f.m.assessment()->flxRatings_KeyDown(Qt::Key_Delete);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.column(1), left);
        QCOMPARE(f.m.model().mcLLcritIntensities.Exists("N2I2"), answer != int(Prompt::vbOK));
        QCOMPARE(f.m.model().mFormulaChanged, answer == int(Prompt::vbOK));
        QVERIFY(f.m.model().mcIntensities.Exists("I2"));
    }

    void sortOrdersNamedRows() {
        QvTest::Prompts p;
        Tab f;
        f.intensity("N2", "I1", "Fair", 0.5);
        f.intensity("N2", "I2", "Good", 1);
        f.intensity("N2", "I3", "Poor", 0.2);
        f.intensity("N3", "I4", "Big", 1, 10);
        f.intensity("N3", "I5", "Tiny", 0.1, 0);
        f.intensity("N3", "I6", "Mid", 0.5, 5);
        FlexGrid *g = f.open("N2");
        f.m.assessment()->cmdIntensititesSort_Click();
        QCOMPARE(f.column(1), QStringLiteral("Good Fair Poor "));
        QCOMPARE(f.bar(1, 2), 100.0);
        f.m.assessment()->setupRatingsFlex();
        QCOMPARE(f.column(1), QStringLiteral("Fair Good Poor "));
        g = f.open("N3");
        f.m.assessment()->cmdIntensititesSort_Click();
        QCOMPARE(f.column(1), QStringLiteral("Tiny Mid Big "));
        QCOMPARE(f.column(2), QStringLiteral("0 5 10 "));
        QCOMPARE(g->TextMatrix(4, 0), QString());
        QV_VERIFY_PROMPTS(p);
    }

    // ---- assessing ----------------------------------------------------------------------

    // Assess compares the objective's intensities pairwise; the calculated
    // priorities come back scaled to the largest, and the tab shows them again.
    void assessComparesIntensities() {
        QvTest::Prompts p;
        Tab f;
        // The facilitator's ratings tab hides the model view, so the
        // comparison of intensities outlasts the switch to the pairwise tabs.
        f.m.model().mFacilitator = true;
        f.alt("A3", "Alt 3");
        f.qualityScale();
        f.open("N2");
        f.m.assessment()->cmdRatingsAssess_Click();
        QVERIFY(f.m.assessment()->comparingIntensities());
        QVERIFY(f.m.mAssessingRatings);
        QCOMPARE(f.m.mPairwiseReturnTab, 10);
        const int tab = f.m.Tab1->CurrTab();
        QVERIFY2(tab >= 1 && tab <= 3, qPrintable(QString::number(tab)));
        QCOMPARE(f.m.assessment()->mGridCluster.keys, (std::vector<QString>{QString(), "I1", "I2", "I3"}));
        FlexGrid *jg = f.m.judgmentFlex();
        QCOMPARE(jg->Rows(), 4);
        jg->setTextMatrix(1, 2, QStringLiteral("2"));
        jg->setTextMatrix(1, 3, QStringLiteral("4"));
        jg->setTextMatrix(2, 3, QStringLiteral("2"));
        int n = 3, missing = 0;
        float incon = 0;
        std::vector<std::vector<float>> M;
        std::vector<float> w;
        f.m.assessment()->CalculateWhatsInFlex(n, M, w, incon, missing, 0);
        QCOMPARE(float(f.rec("N2I1").Lpriority), 1.0f);
        QVERIFY(std::abs(f.rec("N2I2").Lpriority - 0.5) < 1e-5);
        QVERIFY(std::abs(f.rec("N2I3").Lpriority - 0.25) < 1e-5);
        f.m.Tab1->setCurrTab(10);
        QCOMPARE(f.column(2), QStringLiteral("1.000 0.500 0.250 "));
        QVERIFY(!f.m.assessment()->comparingIntensities());
        QV_VERIFY_PROMPTS(p);
    }

    // ---- the model file -------------------------------------------------------------------

    // On the sample model: a name added, an intensity deleted that data name,
    // Close and a save; the file read back holds the new scale, the next
    // intensity number and no datum naming the deleted intensity.
    void scaleSavedAndReadBack() {
        const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("ratingsfile")) + QStringLiteral("/Sample.ahp"));
        {
            QvTest::Prompts p;
            frmMain m;
            m.resize(1000, 700);
            m.show();
            QVERIFY(QTest::qWaitForWindowExposed(&m));
            QvTest::loadWithoutName(m, path, *p);
            QVERIFY(m.model().mAdoCn);
            const int next = m.model().mNextIntensID;
            QCOMPARE(m.model().mcAltsData.Item(QStringLiteral("A5N6")).Data, QStringLiteral("I4"));
            m.ShowHideAllTabs(true);
            m.mtv->setSelectedItem(m.mtv->Nodes(QStringLiteral("N6")));
            m.Tab1->setCurrTab(10);
            FlexGrid *g = m.ratingsView()->flxRatings;
            QCOMPARE(g->TextMatrix(4, 1), QStringLiteral("Poor"));
            g->Select(5, 1);
            g->EditCell();
            g->setEditText(QStringLiteral("Superb"));
            QVERIFY(g->FinishEditing(true));
            g->Select(5, 2);
            g->EditCell();
            g->setEditText(QStringLiteral("1"));
            QVERIFY(g->FinishEditing(true));
            {
                FlagGuard<bool> quiet(m.ratingsView()->inEnterCell, true);
                g->Select(4, 1);
            }
            p->expectMessage(Prompt::vbOK, QStringLiteral("Delete this intensity?"));
            m.assessment()->flxRatings_KeyDown(Qt::Key_Delete);
            // The participants' data are combined again (equal weights), and back on the
            // model view the extraction of the alternatives is offered.
            p->expectMessage(Prompt::vbNo, QStringLiteral("Weight judgments by participant priorities?"));
            p->expectMessage(Prompt::vbNo, QStringLiteral("Extract selected alternatives?"));
            m.assessment()->cmdRatingsTabExit_Click();
            QVERIFY(!m.model().mcAltsData.Exists(QStringLiteral("A5N6")));
            m.model().subFileSave();
            QVERIFY(!m.model().mEditsNotInWorkingCopy);
            QCOMPARE(m.model().mNextIntensID, next + 1);
            QV_VERIFY_PROMPTS(p);
            m.model().mAdoCn->Close();
        }
        QvTest::OpenModel back(path);
        QVERIFY(back.opened);
        const QString iid = QStringLiteral("I5");
        QCOMPARE(back.m.mcIntensities.Item(iid).IntensityName, QStringLiteral("Superb"));
        QCOMPARE(back.m.mcLLcritIntensities.Item(QStringLiteral("N6") + iid).Lpriority, 1.0);
        QVERIFY(!back.m.mcLLcritIntensities.Exists(QStringLiteral("N6I4")));
        QVERIFY(back.m.mcIntensities.Exists(QStringLiteral("I4")));
        QCOMPARE(back.m.mNextIntensID, 6);
        QVERIFY(!back.m.mcAltsData.Exists(QStringLiteral("A5N6")));
        QCOMPARE(back.m.mcAltsData.Item(QStringLiteral("A1N6")).Data, QStringLiteral("I1"));
        // Every participant's datum naming the deleted intensity is gone.
        QvTest::OpenModel combined(path, 1);
        QVERIFY(combined.opened);
        QVERIFY(!combined.m.mcAltsData.Exists(QStringLiteral("A5N6")));
        QVERIFY(combined.m.mcAltsData.Exists(QStringLiteral("A1N6")));
    }

    // ---- closing ----------------------------------------------------------------------

    void closeReturnsToTabEnteredFrom_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("back");
        QTest::newRow("model view") << 0 << 0;
        QTest::newRow("formula grid") << 7 << 7;
        QTest::newRow("data grid") << 8 << 8;
        QTest::newRow("ratings tab itself: the data grid") << 10 << 8;
    }
    void closeReturnsToTabEnteredFrom() {
        QFETCH(int, from);
        QFETCH(int, back);
        QvTest::Prompts p;
        Tab f;
        f.qualityScale();
        f.datum("A1", "I1");
        f.datum("A2", "I3");
        f.m.model().mOrigFormulaType = QStringLiteral("1");   // whatever an earlier editor left
        f.open("N2", from == 7 ? 7 : 0);
        if (from >= 8) {
            // As the data grid leaves it: where the tab returns to, and its first visible column.
            f.m.mEnteredTabFrom = from;
            f.m.flxData = new FlexGrid(&f.m);
            f.m.flxData->setRows(4);
            f.m.flxData->setCols(60);
            f.m.mDataGridLeftCol = 20;
        }
        QCOMPARE(f.m.mEnteredTabFrom, from);
        QVERIFY(f.edit(1, 2, QStringLiteral("0.9")));
        QVERIFY(f.m.model().mFormulaChanged);
        // Back on the model view after a formula change, the extraction of the alternatives is offered.
        if (back == 0) p->expectMessage(Prompt::vbNo, QStringLiteral("Extract selected alternatives?"));
        f.m.assessment()->cmdRatingsTabExit_Click();
        QCOMPARE(f.m.Tab1->CurrTab(), back);
        if (back == 8) QCOMPARE(f.m.flxData->LeftCol(), 20);
        QVERIFY(!f.m.model().mFormulaChanged);
        QVERIFY(!f.m.mKeepDataGridColumn);
        QCOMPARE(f.rec("N2I1").Lpriority, double(0.9f));
        // The scale changed, not the type: the data stay and their values follow the new priorities.
        QCOMPARE(f.m.model().mcAltsData.Count(), 2);
        QVERIFY(f.m.model().mcAltsValues.Exists("A1N2"));
        QCOMPARE(float(f.m.model().mcAltsValues.Item("A1N2").Value), 0.9f);
        QCOMPARE(float(f.m.model().mcAltsValues.Item("A2N2").Value), 0.2f);
        QV_VERIFY_PROMPTS(p);
    }

    // A step's fields typed one after the other with Right and ended with
    // Return make one intensity with its name, lower bound and priority;
    // Right inside the typed text moves the caret.
    void stepFieldsTypedAcrossTheRow() {
        QvTest::Prompts p;
        Tab f;
        f.m.model().mNextIntensID = 5;
        FlexGrid *g = f.open("N3");
        f.m.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.m));
        g->Select(1, 1);
        g->setFocus();
        auto keys = [](const QString &text) {
            for (const QChar ch : text) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        };
        keys(QStringLiteral("Shrt"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        keys(QStringLiteral("o"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        keys(QStringLiteral("0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        keys(QStringLiteral("0.2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.column(1, 2), QStringLiteral("Short "));
        QCOMPARE(f.m.model().mNextIntensID, 6);
        QCOMPARE(f.rec("N3I5").StepGE, 0.0);
        QCOMPARE(f.rec("N3I5").Lpriority, 0.2f);
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("0.2"));
    }

    // Ctrl+S while a name is still in the cell's editor saves the new intensity.
    void saveTakesTheNameBeingTyped() {
        QvTest::ModelFile file;
        QvTest::Prompts p;
        Tab f;
        f.m.model().mAdoCn = file.connection();
        f.m.model().loadModelProperties();
        gProcess().gRecalculateBeforeSave = false;
        f.m.model().mAppFilename = file.path();
        f.m.model().mDbSource = 1;
        f.m.model().mPID = 0;
        f.m.model().mFacilitator = true;
        f.m.model().mNextIntensID = 5;
        FlexGrid *g = f.open("N3");
        f.m.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.m));
        g->Select(1, 1);
        g->setFocus();
        for (const QChar ch : QStringLiteral("Short")) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QVERIFY(g->IsEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!g->IsEditing());
        QCOMPARE(file.scalar(QStringLiteral("SELECT IntensityName FROM Intensities WHERE IID = 'I5'")).toString(),
                 QStringLiteral("Short"));
        QVERIFY(!f.m.model().mEditsNotInWorkingCopy);
    }

    // Esc and Cancel on "Save changes?" take back everything the tab did:
    // names typed and renamed, bounds and priorities, intensities added and
    // deleted, and the unsaved mark.
    void cancelChangesNothing() {
        QvTest::Prompts p;
        Tab f;
        f.intensity("N3", "I1", "Low", 0.2, 0);
        f.intensity("N3", "I2", "High", 1, 10);
        f.m.model().mNextIntensID = 3;
        f.m.model().changes().setUnsavedByHand(false);
        const auto names = [&] {
            QStringList out;
            for (const Intensity &i : f.m.model().mcIntensities) out << i.IID + QLatin1Char('=') + i.IntensityName;
            return out;
        };
        const auto records = [&] {
            QStringList out;
            for (const llCritIntensity &r : f.m.model().mcLLcritIntensities)
                out << QStringLiteral("%1%2 %3 %4").arg(r.WRT, r.IID).arg(r.StepGE).arg(r.Lpriority);
            return out;
        };
        const QStringList namesBefore = names(), recordsBefore = records();
        f.open("N3", 8);
        QVERIFY(f.edit(1, 1, QStringLiteral("Lowest")));
        QVERIFY(f.edit(2, 2, QStringLiteral("12")));
        QVERIFY(f.edit(3, 1, QStringLiteral("Short")));
        p->expectMessage(Prompt::vbOK, QStringLiteral("Delete this intensity?"));
        f.m.ratingsView()->flxRatings->Select(1, 1);
        f.m.assessment()->flxRatings_KeyDown(Qt::Key_Delete);
        QVERIFY(names() != namesBefore && records() != recordsBefore);
        p->expectMessage(Prompt::vbCancel, QStringLiteral("Save changes?"));
        qint16 key = 27;
        f.m.windowKeys().Form_KeyPress(key);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.Tab1->CurrTab(), 8);
        QCOMPARE(names(), namesBefore);
        QCOMPARE(records(), recordsBefore);
        QCOMPARE(f.m.model().mNextIntensID, 3);
        QVERIFY(!f.m.model().mEditsNotInWorkingCopy);
        QVERIFY(!f.m.model().mFormulaChanged);
    }

    // Esc asks whether to save: Cancel goes back at once, recording nothing
    // and taking the edits back; OK closes as the Close button does.
    void escapeOnTab_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Cancel") << int(Prompt::vbCancel);
        QTest::newRow("OK") << int(Prompt::vbOK);
    }
    void escapeOnTab() {
        QFETCH(int, answer);
        QvTest::Prompts p;
        Tab f;
        f.qualityScale();
        f.datum("A1", "I1");
        f.open("N2", 7);
        QVERIFY(f.edit(1, 2, QStringLiteral("0.9")));
        p->expectMessage(answer, QStringLiteral("Save changes?"));
        qint16 key = 27;
        f.m.windowKeys().Form_KeyPress(key);
        QV_VERIFY_PROMPTS(p);
        const bool recorded = answer == int(Prompt::vbOK);
        QCOMPARE(f.m.Tab1->CurrTab(), 7);
        QVERIFY(!f.m.model().mFormulaChanged);
        QVERIFY(!f.m.mDiscardTabChanges);
        QCOMPARE(f.rec("N2I1").Lpriority, recorded ? double(0.9f) : 1.0);
        QCOMPARE(f.m.model().mcAltsValues.Exists("A1N2"), recorded);
    }
};

QV_TEST_MAIN(tst_Ratings)

} // namespace tests_ratings
#include "tst_ratings.moc"
