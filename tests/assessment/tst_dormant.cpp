// Dormant elements of a cluster on the real judgment grid over a model alone
// (offscreen): Ctrl-presses on the grid, the look of dormant cells, the refusal to leave fewer
// than two active, the cursor after a toggle, the end of a priority-bar drag,
// the flag copied to the participants' rows, priorities and direct entry with a
// dormant element, and the counts and the compact matrix.
#include "QvTest.h"
#include "model/EngineScratch.h"
#include "common/ProcessState.h"
#include "ModelFixture.h"
#include "PairwiseModel.h"
#include "AssessmentRecords.h"
#include "assessment/DormantElements.h"
#include "engine/ClusterInput.h"
#include "assessment/PairwiseView.h"
#include "assessment/frmDirectEntry.h"
#include "common/Guards.h"
#include "platform/db/Connection.h"
#include "platform/twips.h"
#include "assessment/AssessmentCommands.h"

#include <QPushButton>
#include <cmath>
#include "hierarchy/ModelNodes.h"
#include "model/ModelStore.h"

namespace tests_dormant {

namespace {

using Cell = QPair<int, int>;
const QColor kCyan(0, 128, 128);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QString kTwoActive = QStringLiteral("At least two factors must be active");

// A shown main window with the goal N1 over n children N2.., compared numerically.
struct Grid : PairwiseModel {
    explicit Grid(int n = 0) {
        model.mbQuiet = true;
        if (n == 0) return;
        node(QString(), "N1", "Goal", 1, false)->jMode = QStringLiteral("N");
        for (int i = 2; i <= n + 1; ++i) node("N1", QStringLiteral("N%1").arg(i), QStringLiteral("E%1").arg(i));
    }
    // A press (and release) of the mouse on a cell, as the user makes it.
    void press(int r, int c, Qt::KeyboardModifiers mods = Qt::ControlModifier, Qt::MouseButton button = Qt::LeftButton) {
        FlexGrid *g = judgmentFlex();
        g->ShowCell(r, c);
        const int left = g->Cell(flexcpLeft, r, c).toInt(), top = g->Cell(flexcpTop, r, c).toInt();
        const int width = g->Cell(flexcpWidth, r, c).toInt(), height = g->Cell(flexcpHeight, r, c).toInt();
        const QPoint at(Twips::toPixelsX(left + width / 2), Twips::toPixelsY(top + height / 2));
        QTest::mousePress(g->viewport(), button, mods, at);
        QTest::mouseRelease(g->viewport(), button, mods, at);
    }
    bool dormant(int i) { return assessment()->mGridCluster.dormant[std::size_t(i)]; }
    QColor back(int r, int c) { return judgmentFlex()->Cell(flexcpBackColor, r, c).value<QColor>(); }
    Cell current() { return {judgmentFlex()->Row(), judgmentFlex()->Col()}; }
};

bool near(double a, double b) { return std::fabs(a - b) < 1e-5; }

} // namespace

class tst_Dormant : public QObject {
    Q_OBJECT
private slots:
    void init() { gProcess().gSuppressEnterCell = false; }

    // Ctrl-presses: the first makes the row's element dormant, the second of
    // three is refused; presses on and below the diagonal toggle nothing; a
    // press above the diagonal toggles the row's element, not the column's.
    void ctrlPress_data() {
        QTest::addColumn<QList<Cell>>("presses");
        QTest::addColumn<QList<int>>("dormant");
        QTest::addColumn<int>("refusals");
        QTest::newRow("header of row 1") << QList<Cell>{{1, 0}} << QList<int>{1} << 0;
        QTest::newRow("a second of three refused") << QList<Cell>{{1, 0}, {3, 0}} << QList<int>{1} << 1;
        QTest::newRow("again: active once more") << QList<Cell>{{2, 0}, {2, 0}} << QList<int>{} << 0;
        QTest::newRow("above the diagonal: the row") << QList<Cell>{{2, 3}} << QList<int>{2} << 0;
        QTest::newRow("on the diagonal: nothing") << QList<Cell>{{2, 2}} << QList<int>{} << 0;
        QTest::newRow("below the diagonal: nothing") << QList<Cell>{{3, 1}} << QList<int>{} << 0;
        QTest::newRow("header row: nothing") << QList<Cell>{{0, 2}} << QList<int>{} << 0;
    }
    void ctrlPress() {
        QFETCH(QList<Cell>, presses);
        QFETCH(QList<int>, dormant);
        QFETCH(int, refusals);
        Grid f(3);
        f.open();
        QvTest::Prompts p;
        for (int i = 0; i < refusals; ++i) p->expectMessage(Prompt::vbOK, kTwoActive);
        for (const Cell &c : presses) f.press(c.first, c.second);
        QV_VERIFY_PROMPTS(p);
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(f.dormant(i), dormant.contains(i));
            QCOMPARE(f.model.mcNodeinfo.Item(QStringLiteral("N%1").arg(i + 1)).Dormant, dormant.contains(i));
            QCOMPARE(f.back(i, 0), dormant.contains(i) ? kCyan : kWhite);
        }
        QVERIFY(!gProcess().gSuppressEnterCell);
        QVERIFY(f.judgmentFlex()->Redraw());
        QCOMPARE(f.judgmentFlex()->Cell(flexcpFloodPercent, 1, 0).toDouble() == 0.0 || !dormant.contains(1), true);
    }

    // A toggle concerns the grid's own cluster, also when another node's
    // cluster was laid out since the grid was built.
    void toggleAfterAnotherClusterWasLaidOut() {
        Grid f(3);
        f.node("N2", "N5", "Sub 1");
        f.node("N2", "N6", "Sub 2");
        f.open();
        Nodes::setClusterNIDs(f.model, f.tn("N2"));
        f.press(1, 0);
        QVERIFY(f.model.mcNodeinfo.Item(QStringLiteral("N2")).Dormant);
        QVERIFY(!f.model.mcNodeinfo.Item(QStringLiteral("N5")).Dormant);
        QCOMPARE(f.assessment()->mGridCluster.keys[1], QStringLiteral("N2"));
        QVERIFY(f.dormant(1));
    }

    // A dormant element's cells keep their texts; made active again its cells
    // are white except those it shares with another dormant element.
    void lookAndTexts() {
        Grid f(4);
        f.judgment("N1", "N2", "N3", 3);
        f.judgment("N1", "N3", "N4", 0.5);
        f.judgment("N1", "N3", "N5", 4);
        f.judgment("N1", "N2", "N5", 2);
        FlexGrid *g = f.open();
        auto texts = [&] {
            QStringList t;
            for (int r = 1; r <= 4; ++r)
                for (int c = r + 1; c <= 4; ++c) t << g->TextMatrix(r, c) + (f.fore(r, c) == kRed ? "r" : "");
            return t;
        };
        const QStringList before = texts();
        f.press(2, 0);
        f.press(3, 0);
        QCOMPARE(texts(), before);
        for (const Cell &c : QList<Cell>{{1, 2}, {1, 3}, {2, 3}, {2, 4}, {3, 4}}) QCOMPARE(f.back(c.first, c.second), kCyan);
        QCOMPARE(f.back(1, 4), kWhite);
        QCOMPARE(f.back(2, 2), QColor(128, 128, 128));
        f.press(2, 0);
        QCOMPARE(texts(), before);
        QCOMPARE(f.back(2, 0), kWhite);
        QCOMPARE(f.back(1, 2), kWhite);
        QCOMPARE(f.back(2, 4), kWhite);
        QCOMPARE(f.back(2, 3), kCyan);
        QCOMPARE(f.back(3, 4), kCyan);
        // Recording leaves the judgments of the dormant element as they are.
        g->setTextMatrix(1, 3, QString());
        g->setTextMatrix(1, 2, QStringLiteral("5.0"));
        f.assessment()->subRecordJudgmentsInFlex();
        QCOMPARE(f.model.mcJudgments.Item(QStringLiteral("N1N3N4")).j, 0.5);
        QCOMPARE(f.model.mcJudgments.Item(QStringLiteral("N1N2N3")).j, 5.0);
    }

    // After a toggle the cursor restarts on the first cell of the judgment
    // order whose two elements are active.
    void cursorAfterToggle_data() {
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("row");
        QTest::addColumn<Cell>("cell");
        QTest::newRow("next, element 1") << 0 << 1 << Cell{2, 3};
        QTest::newRow("diagonal, element 1") << 2 << 1 << Cell{2, 3};
        QTest::newRow("next, element 2") << 0 << 2 << Cell{1, 3};
        QTest::newRow("diagonal, element 2") << 2 << 2 << Cell{3, 4};
    }
    void cursorAfterToggle() {
        QFETCH(int, order);
        QFETCH(int, row);
        QFETCH(Cell, cell);
        Grid f(4);
        f.model.mOptJdgOrder = order;
        f.open();
        f.press(row, 0);
        QVERIFY(f.dormant(row));
        QCOMPARE(f.current(), cell);
    }

    // The release of a dragged priority bar: the ratios of the bars become the
    // dragged element's judgments; a bar of 0 leaves its pair as it was, and a
    // dragged bar at 0 makes its element dormant.
    void barRelease_data() {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<QList<double>>("bars");
        QTest::addColumn<QStringList>("cells");   // (1,2) (1,3) (2,3), "r" for red
        QTest::addColumn<int>("dormant");
        QTest::newRow("row above") << 1 << QList<double>{40, 20, 10} << QStringList{"2.000", "4.000", "7.0"} << 0;
        QTest::newRow("row below") << 2 << QList<double>{20, 40, 10} << QStringList{"2.000r", "6.0", "4.000"} << 0;
        QTest::newRow("a zero bar keeps its pair") << 1 << QList<double>{40, 20, 0} << QStringList{"2.000", "6.0", "7.0"} << 0;
        QTest::newRow("released at zero") << 3 << QList<double>{40, 20, 0} << QStringList{"", "6.0", "7.0"} << 3;
    }
    void barRelease() {
        QFETCH(int, dragged);
        QFETCH(QList<double>, bars);
        QFETCH(QStringList, cells);
        QFETCH(int, dormant);
        Grid f(3);
        f.judgment("N1", "N2", "N4", 6);
        f.judgment("N1", "N3", "N4", 7);
        FlexGrid *g = f.open();
        for (int k = 1; k <= 3; ++k) g->setCell(flexcpFloodPercent, k, 0, bars[k - 1]);
        // The press on the header cell that begins a drag.
        f.press(dragged, 0, Qt::NoModifier);
        QCOMPARE(f.current(), (Cell{dragged, 0}));
        QCOMPARE(f.host().mWhatIf(), dragged);
        QVERIFY(!g->IsEditing());
        f.host().setMDraggingBars(true);
        f.assessment()->Flex_MouseUp(1, 1, 0, 0, 0);
        QStringList shown;
        for (const Cell &c : QList<Cell>{{1, 2}, {1, 3}, {2, 3}})
            shown << g->TextMatrix(c.first, c.second) + (f.fore(c.first, c.second) == kRed ? "r" : "");
        QCOMPARE(shown, cells);
        for (int k = 1; k <= 3; ++k) QCOMPARE(f.dormant(k), k == dormant);
        QVERIFY(!f.host().mDraggingBars());
        QCOMPARE(f.host().mWhatIf(), 0);
        QVERIFY(!gProcess().gSuppressEnterCell);
        QVERIFY(g->Redraw());
        QVERIFY(g->Col() >= 2 && g->Row() < g->Col());
    }

    // A dragged dormant element comes back to the comparison at the release.
    void barReleaseOfDormantElement() {
        Grid f(3);
        FlexGrid *g = f.open();
        f.press(2, 0);
        QVERIFY(f.dormant(2));
        {
            FlagGuard<bool> s(gProcess().gSuppressEnterCell, true);
            g->setCol(0);
            g->setRow(2);
        }
        f.host().setMWhatIf(2);
        f.host().setMDraggingBars(true);
        f.assessment()->Flex_MouseUp(1, 1, 0, 0, 0);
        QVERIFY(!f.dormant(2));
        QVERIFY(!f.host().mDraggingBars());
        QVERIFY(!gProcess().gSuppressEnterCell);
        QVERIFY(g->Redraw());
    }

    // With a dormant element the grid's priorities land on the elements of
    // their rows, the recording stores them so, and direct entry offers them
    // so and gives the facilitator a judgment between the active neighbours.
    void prioritiesWithDormantElement() {
        Grid f(3);
        f.judgment("N1", "N2", "N4", 3);
        f.judgment("N1", "N2", "N3", 9);
        f.model.store().mcNodeinfo.Item(QStringLiteral("N3")).Dormant = true;
        FlexGrid *g = f.open();
        QVERIFY(f.dormant(2));
        f.model.mCalcNeeded = true;
        const std::vector<float> w = f.priorities();
        QVERIFY(near(w[1], 0.75) && w[2] == 0.0f && near(w[3], 0.25));
        f.model.mCalcNeeded = true;
        f.assessment()->CalculateAndSetBars();
        QVERIFY(near(g->Cell(flexcpFloodPercent, 1, 0).toDouble(), 75.0));
        QCOMPARE(g->Cell(flexcpFloodPercent, 2, 0).toDouble(), 0.0);

        // Recorded, the stored priorities are what direct entry offers.
        auto record = [&] { QvTest::calculateTheGrid(f.model, *f.assessment(), 3, 2); };
        record();
        QVERIFY(near(f.model.mcNodeinfo.Item(QStringLiteral("N4")).Lpriority, 0.25));
        QvTest::Prompts p;
        QStringList offered;
        p->expectDialog(QStringLiteral("frmAssessmentDirect"), true, [&](QDialog &d) {
            auto &dlg = static_cast<frmAssessmentDirect &>(d);
            for (int i = 1; i <= 3; ++i) offered << dlg.value(i);
            dlg.flxDirect->setTextMatrix(1, 2, QStringLiteral("2"));
            dlg.flxDirect->setTextMatrix(3, 2, QStringLiteral("1"));
            dlg.flxDirect_AfterEdit(1, 2);
            dlg.cmdOK->click();
        });
        f.assessment()->mnuAssessmentDirect_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(offered, (QStringList{".75", "", ".25"}));
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("2.0"));
        // The dormant element's cell keeps its judgment.
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("9.0"));
        record();
        QVERIFY(near(f.model.mcNodeinfo.Item(QStringLiteral("N2")).Lpriority, 2.0 / 3));
        QCOMPARE(f.model.mcNodeinfo.Item(QStringLiteral("N3")).Lpriority, 0.0);
        QVERIFY(f.model.mcNodeinfo.Item(QStringLiteral("N3")).Dormant);
        QVERIFY(near(f.model.mcNodeinfo.Item(QStringLiteral("N4")).Lpriority, 1.0 / 3));
        QCOMPARE(f.model.mcJudgments.Item(QStringLiteral("N1N2N3")).j, 9.0);
    }

    // The facilitator's toggle of an alternative reaches every active
    // participant's row (made where missing); participant 2's only their own.
    void propagation_data() {
        QTest::addColumn<int>("pid");
        QTest::addColumn<QList<int>>("dormantRows");
        QTest::newRow("facilitator") << 0 << QList<int>{0, 2, 3};
        QTest::newRow("participant 2") << 2 << QList<int>{};
    }
    void propagation() {
        QFETCH(int, pid);
        QFETCH(QList<int>, dormantRows);
        QvTest::ModelFile file;
        file.exec("DELETE FROM People");
        file.execRows("INSERT INTO People (PID, PersonName, Participating) VALUES (?, ?, ?)",
                      {{0, "Facilitator", -1}, {1, "Combined", 0}, {2, "Ann", -1}, {3, "Bo", -1}, {4, "Cy", 0}});
        file.execRows("INSERT INTO AltsPrty (PID, AID, WRT, Lpriority, Dormant) VALUES (?, ?, ?, ?, ?)",
                      {{0, "A2", "N2", 0.3, 0}, {2, "A2", "N2", 0.3, 0}});
        Grid f;
        f.model.mAdoCn = file.connection();
        f.model.mPID = float(pid);
        // The active participants are those the model's query names: here the participating ones.
        f.model.mPeopleActive = QStringLiteral("Select * from People where Participating <> 0 order by PID");
        f.node(QString(), "N1", "Goal", 1, false);
        f.node("N1", "N2", "Cost", 1)->jMode = QStringLiteral("N");
        for (int i = 1; i <= 3; ++i) {
            f.alt(QStringLiteral("A%1").arg(i), QStringLiteral("Alt %1").arg(i));
            f.prty(QStringLiteral("A%1").arg(i), QStringLiteral("N2"), 0.3);
        }
        f.open(QStringLiteral("N2"));
        f.press(2, 0);
        QVERIFY(f.dormant(2));
        QVERIFY(f.model.mcAltsPrty.Item(QStringLiteral("A2N2")).Dormant);
        for (int who : {0, 2, 3, 4}) {
            const QVariant v = file.scalar("SELECT Dormant FROM AltsPrty WHERE PID = ? AND AID = 'A2' AND WRT = 'N2'", {who});
            QVERIFY2((v.isValid() && !v.isNull() && v.toInt() != 0) == dormantRows.contains(who), qPrintable(QString::number(who)));
        }
        if (pid == 0) QVERIFY(f.model.mEditsNotInWorkingCopy);
    }

    // An intensity's flag is the grid's until the recording: no row of any
    // participant is written, not even with the facilitator shown.
    void intensityWritesNoRow() {
        QvTest::ModelFile file;
        file.exec("DELETE FROM People");
        file.execRows("INSERT INTO People (PID, PersonName, Participating) VALUES (?, ?, ?)",
                      {{0, "Facilitator", -1}, {2, "Ann", -1}});
        Grid f;
        f.model.mAdoCn = file.connection();
        f.node(QString(), "N1", "Goal", 1, false);
        f.node("N1", "N2", "Cost", 1);
        f.alt(QStringLiteral("A1"), QStringLiteral("Alt 1"));
        for (int i = 1; i <= 3; ++i) {
            const QString iid = QStringLiteral("I%1").arg(i);
            f.intensity(QStringLiteral("N2"), iid, QStringLiteral("Level %1").arg(i), 0);
        }
        const int rowsBefore = file.scalar("SELECT COUNT(*) FROM NodeInfo").toInt() + file.scalar("SELECT COUNT(*) FROM AltsPrty").toInt();
        f.assessment()->compareIntensities(true);
        f.select(QStringLiteral("N2"));
        f.assessment()->showMode(QStringLiteral("N"));
        f.assessment()->subAssessmentPairwise();
        QCOMPARE(f.judgmentFlex()->Rows(), 4);
        f.press(2, 0);
        QVERIFY(f.dormant(2));
        QCOMPARE(f.back(2, 0), kCyan);
        QVERIFY(!f.model.mcLLcritIntensities.Item(QStringLiteral("N2I2")).Dormant);
        QCOMPARE(file.scalar("SELECT COUNT(*) FROM NodeInfo").toInt() + file.scalar("SELECT COUNT(*) FROM AltsPrty").toInt(),
                 rowsBefore);
        f.assessment()->compareIntensities(false);
    }

    // The count of dormant elements from the stored flags, the ideal
    // alternative without a record included; the grid's cluster stays.
    void countDormantChildren() {
        Grid f(3);
        f.model.store().mcNodeinfo.Item(QStringLiteral("N3")).Dormant = true;
        f.node("N2", "N5", "Cover", 1);
        f.alt(QStringLiteral("A0"), QStringLiteral("Ideal"));
        f.alt(QStringLiteral("A1"), QStringLiteral("One"));
        f.alt(QStringLiteral("A2"), QStringLiteral("Two"));
        f.prty(QStringLiteral("A1"), QStringLiteral("N5"), 0.5);
        f.open();
        const std::vector<QString> laidOut = engineScratch(f.model).ClusterNIDs;
        QCOMPARE(Globals::fcnCountDormantChildren(f.model, f.tn("N1"), f.assessment()->comparingIntensities()), 1);
        QCOMPARE(Globals::fcnCountDormantChildren(f.model, f.tn("N5"), f.assessment()->comparingIntensities()), 1);
        f.model.store().mcAltsPrty.Item(QStringLiteral("A1N5")).Dormant = true;
        QCOMPARE(Globals::fcnCountDormantChildren(f.model, f.tn("N5"), f.assessment()->comparingIntensities()), 2);
        QCOMPARE(engineScratch(f.model).ClusterNIDs, laidOut);
        QCOMPARE(f.assessment()->fcnCountActiveRows(), 2);
    }

    void compactMatrix() {
        Engine::LaidOutCluster cluster;
        cluster.dormant = {false, false, true, false, false};
        Functions::SingleMatrix source = Functions::NewMatrix(4);
        for (int a = 1; a <= 4; ++a)
            for (int c = 1; c <= 4; ++c) source[a][c] = float(10 * a + c);
        source[1][4] = 0.0f;
        Functions::SingleMatrix target;
        Globals::subCompactMatrix(cluster, source, target);
        QCOMPARE(int(target.size()), 4);
        QCOMPARE(target[1][2], 13.0f);
        QCOMPARE(target[2][3], 34.0f);
        QCOMPARE(target[1][3], 0.0f);
        for (int a = 0; a <= 3; ++a) {
            QCOMPARE(int(target[a].size()), 4);
            for (int c = 0; c <= a; ++c) QCOMPARE(target[a][c], 0.0f);
        }
    }

    // A right press on a judgment cell shows its best fit in the corner.
    void rightPressShowsBestFit() {
        Grid f(3);
        f.judgment("N1", "N2", "N3", 2);
        f.judgment("N1", "N3", "N4", 2);
        f.judgment("N1", "N2", "N4", 9);
        FlexGrid *g = f.open();
        f.press(1, 3, Qt::NoModifier, Qt::RightButton);
        QVERIFY2(g->TextMatrix(0, 0).startsWith(QStringLiteral("Best Fit: ")), qPrintable(g->TextMatrix(0, 0)));
        QCOMPARE(f.current(), (Cell{1, 3}));
        QVERIFY(g->Redraw());
    }
};

QV_TEST_MAIN(tst_Dormant)

} // namespace tests_dormant
#include "tst_dormant.moc"
