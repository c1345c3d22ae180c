// The sensitivity launch over a model and the frame of the sensitivity
// windows, with a stand-in graph in every window: the questions
// and messages of the launch, keeping and replacing the coordinator, the
// window commands, menus, toolbar and status bar, the relay to every open
// window, arrangement, closing, the sort's captions and the legend labels.
// The message of a graph this version lacks is the main window's
// (tst_sensmainwindow.cpp).
#include "QvTest.h"
#include "SensitivityModel.h"
#include "common/MBform.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensWindow.h"
#include "model/ModelStore.h"
#include "engine/EngineState.h"
#include "hierarchy/ModelNodes.h"
#include "model/ModelChanges.h"
#include "model/ops/DataGridEdits.h"
#include "model/ops/ExternalEdits.h"
#include "model/ops/HierarchyEdits.h"
#include "model/ops/WindowEdits.h"
#include "sensitivity/SensitivityCommands.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

namespace tests_senswindows {

namespace {

// A graph that counts what it is told.
class StubPlot : public SensPlot {
public:
    using SensPlot::SensPlot;
    int repaints = 0, layouts = 0;
    bool costs = false;
    void relayRepaint() override { ++repaints; }
    void formResize() override { ++layouts; }
    bool costsShown() const override { return costs; }
};

// The cast is unchecked. It holds because init() registers StubPlot for kinds 1 to 5 before each
// test. A null window gives a null stub, so a caller that reads a counter straight away needs a
// window that exists.
StubPlot *stub(SensWindow *w) { return w ? static_cast<StubPlot *>(w->plot()) : nullptr; }

void registerAll() {
    for (int k = 1; k <= 5; ++k) SensPlots::setFactory(k, [](SensWindow &w) { return new StubPlot(w); });
}

// Goal: A (A1, A2) and B; alternatives X and Y.
struct Model : SensitivityModel {
    // Only the lowest nodes N3, N4 and N5 get priorities, and each alternative gets an equal
    // share: 0.5 with two, 1/3 with three. The weights of siblings add up to 1 (0.6 + 0.4 and 0.7
    // + 0.3). At most three alternatives can be asked for, the length of aids.
    explicit Model(int alternatives = 2) {
        node(QString(), "N1", "Goal", 1, true);
        node("N1", "N2", "A", 0.6, true);
        node("N1", "N3", "B", 0.4, true);
        node("N2", "N4", "A1", 0.7, true);
        node("N2", "N5", "A2", 0.3, true);
        const char *aids[] = {"X", "Y", "Z"};
        for (int j = 0; j < alternatives; ++j) {
            alt(aids[j], QStringLiteral("Site %1").arg(QLatin1String(aids[j])));
            for (const char *wrt : {"N3", "N4", "N5"}) prty(aids[j], wrt, 1.0 / alternatives);
        }
        // 0 is the distributive mode, which the status bar tests read back from panel 2; a test
        // that wants the ideal mode sets -1 before it launches.
        model.mSynIdeal = 0;
    }
    // This body runs before the members of SensitivityModel are destroyed, so the coordinator goes
    // while the model it points to is still there.
    ~Model() {
        if (sens()) delete sens();
    }
    // Null without a coordinator, so tests that expect the windows to be gone check the pointer
    // before isLoaded().
    SensWindow *win(int kind) { return sens() ? sens()->frmSens(kind) : nullptr; }
    // Index 1 to 5 opens the window of that kind, 6 opens kinds 1 to 4 together, and 7 is refused
    // as not defined.
    void launch(const char *selected, int index) {
        select(selected);
        sensitivity->mnuSensDo_Click(qint16(index));
    }
    // Launch from a node below the goal, answering the question with button answer.
    void launchBelow(QvTest::Prompts &p, const char *selected, int index, int answer) {
        // The answer has to be queued before the launch, because the question is asked and
        // answered while launch() runs. Button 0 cancels, 1 takes the selected node as the
        // reference and 2 takes the goal.
        p->expectDialog(QStringLiteral("MBform"), false,
                        [answer](QDialog &d) { static_cast<MBform &>(d).cmd.at(size_t(answer))->click(); });
        launch(selected, index);
    }
};

// Hidden entries are left out and separators become "-", so one list comparison checks the
// wording, the order and the grouping of a menu.
QStringList visibleCaptions(QMenu *menu) {
    QStringList c;
    for (QAction *a : menu->actions())
        if (a->isVisible()) c << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return c;
}

} // namespace

class tst_SensWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every test function and again for every data row, so a factory
    // changed by one test does not reach the next.
    void init() { registerAll(); }

    void launchFromTheGoal() {
        QvTest::Prompts p;
        Model f;
        f.launch("N1", 1);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(f.sens());
        QCOMPARE(f.sens()->model(), &f.model);
        QCOMPARE(gSensClass.data(), f.sens());
        QVERIFY(f.model.mSensOpen);
        QCOMPARE(f.sens()->frmLoaded(1).toInt(), 1);
        QVERIFY(!f.win(1)->isVisible());   // the main window is hidden: only loaded
        QCOMPARE(f.model.mWRT, QStringLiteral("Goal"));
        QCOMPARE(f.sens()->mForNodesBelow, QStringLiteral("Goal"));
        QCOMPARE(f.sens()->mTypeSens, QStringLiteral("PERFORMANCE"));
        // The criteria are the direct children of the node analysed, A and B, not the three lowest
        // nodes. They are numbered from 1, so Ssens(2) is B.
        QCOMPARE(f.sens()->mNumCrit, 2);
        QCOMPARE(f.sens()->Ssens(2), QStringLiteral("B"));
    }

    void referenceQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("wrt");
        QTest::newRow("current node") << 1 << "Goal > A";
        QTest::newRow("goal") << 2 << "Goal";
        QTest::newRow("cancelled") << 0 << "";
    }
    void referenceQuestion() {
        QFETCH(int, answer);
        QFETCH(QString, wrt);
        QvTest::Prompts p;
        Model f;
        f.launchBelow(p, "N2", 2, answer);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().at(0).title, QStringLiteral("Perform Sensitivity for nodes below A with respect to"));
        // A cancelled question leaves no coordinator, so the row has to end here: the checks below
        // go through sens().
        if (answer == 0) {
            QVERIFY(!f.sens());
            QVERIFY(!f.model.mSensOpen);
            return;
        }
        QCOMPARE(f.model.mWRT, wrt);
        // The answer changes only the reference, not the nodes analysed. With button 2, mWRT is
        // "Goal" while this stays "Goal > A".
        QCOMPARE(f.sens()->mForNodesBelow, QStringLiteral("Goal > A"));
        QCOMPARE(f.sens()->ObjName(1), QStringLiteral("A1"));
        QCOMPARE(f.sens()->frmLoaded(2).toInt(), 1);
    }

    void refusals_data() {
        QTest::addColumn<int>("alternatives");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("message");
        // N3 has no nodes below it, so there are no weights to vary from there; N1 in the next row
        // would do, but for the number of alternatives.
        QTest::newRow("covering objective") << 2 << "N3" << "lowest level in the hierarchy";
        QTest::newRow("one alternative") << 1 << "N1" << "at least 2 alternatives";
    }
    void refusals() {
        QFETCH(int, alternatives);
        QFETCH(QString, node);
        QFETCH(QString, message);
        QvTest::Prompts p;
        Model f(alternatives);
        p->expectMessage(Prompt::vbOK, message);
        f.launch(node.toLatin1().constData(), 1);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!f.sens());
    }

    void allAlternativesInactive() {
        QvTest::Prompts p;
        Model f;
        // Both alternatives were added to the model as usual; only the collection of active ones
        // is emptied, which has a message of its own, apart from that for fewer than two.
        f.model.store().mcAltsActive.Clear();
        p->expectMessage(Prompt::vbOK, QStringLiteral("no active alternatives"));
        f.launch("N1", 1);
        QV_VERIFY_PROMPTS(p);
    }

    void missingRecordIsReported() {
        QvTest::Prompts p;
        Model f;
        f.node("N3", "N6", "B1", -1);   // a node without the participant's record
        p->expectMessage(Prompt::vbOK, QStringLiteral("N6"));
        f.launch("N1", 1);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!f.sens());
    }

    void sameAnalysisKeepsTheWindows() {
        QvTest::Prompts p;
        Model f;
        f.launch("N1", 1);
        SensClass *first = f.sens();
        first->mChld = 1;
        // Calls take the place of a mouse drag: mChld names the criterion, then the figures of the
        // alternatives are worked out, then the weights of the criteria.
        float delta = 0.2f;
        first->AltWeightsCalc(delta);
        first->CritWeightsCalc(delta, 1);
        const float dragged = first->Priority(0, 1);
        f.launch("N1", 3);
        // The same object has to come back: a new coordinator would have dropped window 1 and the
        // dragged figures along with it.
        QCOMPARE(f.sens(), first);
        QCOMPARE(first->frmLoaded(1).toInt(), 1);
        QCOMPARE(first->frmLoaded(3).toInt(), 1);
        QCOMPARE(first->Priority(0, 1), dragged);   // the numbers the windows hold stay
        QV_VERIFY_PROMPTS(p);
    }

    void anotherReferenceStartsOver() {
        QvTest::Prompts p;
        Model f;
        f.launch("N1", 1);
        // A guarded pointer turns null when its object is deleted. A plain one could equal the new
        // coordinator if that were given the same address, and the comparison below would then
        // fail for no reason.
        QPointer<SensClass> first = f.sens();
        QPointer<SensWindow> old = f.win(1);
        // Both the nodes analysed and the reference now differ from the first launch, so the open
        // analysis can't be kept.
        f.launchBelow(p, "N2", 1, 1);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(f.sens() != first.data());
        QVERIFY(!old || !old->isLoaded());
        QCOMPARE(f.sens()->frmLoaded(1).toInt(), 1);
        QCOMPARE(f.model.mWRT, QStringLiteral("Goal > A"));
    }

    void unknownIndexIsNotDefined() {
        QvTest::Prompts p;
        Model f;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Not defined."));
        f.launch("N1", 7);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!f.model.mSensOpen);
    }

    void frameOfTheGradientWindow() {
        QvTest::Prompts p;
        Model f;
        f.model.mSynIdeal = -1;
        f.launch("N1", 3);
        SensWindow *w = f.win(kindGradient);
        QCOMPARE(w->objectName(), QStringLiteral("frmGradient"));
        // A window leaves itself out of its own menu, so there is no gradient entry here. The same
        // holds for the toolbar, which has no GRAD, and for the two-dimensional window, which has
        // no TWOD.
        QCOMPARE(visibleCaptions(w->mnuWindowTop),
                 QStringList({"&Performance", "&Dynamic", "&Head_to_head", "&2-D Plot", "-", "&Arrange", "&Open Four",
                              "C&lose All"}));
        QCOMPARE(visibleCaptions(w->mnuOptions), QStringList({"&Home", "&Patterns", "&Overlap"}));
        QStringList tools;
        for (QAction *a : w->toolbar->actions()) tools << a->objectName();
        QCOMPARE(tools, QStringList({"HOME", "PERF", "DYN", "DIFF", "TWOD", "OPENFOUR", "CLOSEALL"}));
        QCOMPARE(w->toolbar->actions().at(4)->toolTip(), QStringLiteral("TwoD"));
        QCOMPARE(w->panelText(1), QStringLiteral("Sensitivity w.r.t.: Goal"));
        QCOMPARE(w->panelText(2), QStringLiteral("Ideal Mode"));
        QCOMPARE(w->property("HelpContextID").toInt(), 48);
        // The words can be asked for by kind without a window of that kind being loaded; only the
        // gradient window is open here.
        QCOMPARE(SensWindow::toolbarWords(kindTwoD),
                 QStringList({"HOME", "PERF", "GRAD", "DYN", "DIFF", "OPENFOUR", "CLOSEALL"}));
        QV_VERIFY_PROMPTS(p);
    }

    void allModalHidesOpenFour() {
        QvTest::Prompts p;
        Model f;
        // Set before the launch, since the menu is checked on the window as the launch left it.
        f.model.mAllModal = true;
        f.launch("N1", 4);   // the main window is hidden: loaded, not shown modally
        SensWindow *w = f.win(kindDifference);
        QVERIFY(!w->mnuWindow[8]->isVisible());
        // Entries 1 to 5 of mnuWindow go by the kind of window, so entry 4 is this window's own
        // and is hidden. Its caption differs from the "&Head_to_head" that the gradient window
        // shows for the same kind.
        QVERIFY(w->mnuWindow[4]->text() == QStringLiteral("Di&fference") && !w->mnuWindow[4]->isVisible());
        QCOMPARE(w->toolbar->actions().at(5)->objectName(), QStringLiteral("OPENFOUR"));
        QCOMPARE(w->panelText(2), QStringLiteral("Distributive Mode"));
        QV_VERIFY_PROMPTS(p);
    }

    void allModalOpensOneWindowAtATime() {
        QvTest::Prompts p;
        Model f;
        f.model.mAllModal = true;
        // With the main window hidden the sensitivity window would only be loaded, and there would
        // be no modal loop to look into.
        f.owner.show();
        QStringList seen;
        // The launch blocks while the modal window is open, so the checks are queued first and run
        // inside its event loop. They also have to close the window, or the launch would not
        // return.
        QTimer::singleShot(0, [&] {
            for (SensWindow *w : SensWindow::loadedInOrder()) seen << w->objectName();
            if (SensWindow *w = f.win(1)) QVERIFY(w->isModal() && w->isVisible());
            f.sens()->CloseAllSensWindows();
        });
        f.launch("N1", 6);   // returns once the modal window is closed
        // Index 6 opens four windows elsewhere, but when all windows are modal only the first of
        // them is loaded.
        QCOMPARE(seen, QStringList({"frmPerformance"}));
        QVERIFY(!f.model.mSensOpen);
        QV_VERIFY_PROMPTS(p);
    }

    void relayReachesEveryOpenWindow() {
        QvTest::Prompts p;
        Model f;
        f.owner.show();
        f.launch("N1", 6);
        SensClass *s = f.sens();
        for (int k = 1; k <= 4; ++k) QVERIFY(f.win(k)->isVisible());
        QVERIFY(!f.win(5)->isLoaded());
        s->Update_Screens();
        for (int k = 1; k <= 4; ++k) QCOMPARE(stub(f.win(k))->repaints, 1);
        // Going home reaches each window as exactly one more repaint, and the update flag is down
        // again afterwards.
        s->Window(QStringLiteral("HOME"));
        for (int k = 1; k <= 4; ++k) QCOMPARE(stub(f.win(k))->repaints, 2);
        QVERIFY(!s->mUpdateChanges);
        // A word the windows do not know does nothing and stays in the Tag.
        SensWindow *w = f.win(1);
        const int layouts = stub(w)->layouts;
        // The word is put in Tag first and then sent by the change of value. Both counters staying
        // as they were shows that "Repaint" was not taken for a repaint or a layout.
        w->Trick->Tag = QStringLiteral("Repaint");
        w->Trick->setValue(true);
        QCOMPARE(stub(w)->repaints, 2);
        QCOMPARE(stub(w)->layouts, layouts);
        QCOMPARE(w->Trick->Tag, QStringLiteral("Repaint"));
        QV_VERIFY_PROMPTS(p);
    }

    void openFourArrangesQuarters() {
        QvTest::Prompts p;
        Model f;
        f.owner.show();
        f.launch("N1", 5);
        QVERIFY(f.win(5)->isVisible());
        f.sens()->Window(QStringLiteral("OPENFOUR"));
        QVERIFY(!f.win(5)->isLoaded());   // closed first
        // Closing the only open window on the way to the four does not leave the analysis marked
        // as closed.
        QVERIFY(f.model.mSensOpen);
        // Performance is top left, dynamic top right, gradient bottom left and difference bottom
        // right. The last is checked by its corner alone, which takes x from dynamic and y from
        // gradient.
        const QPoint perf = f.win(1)->pos(), dyn = f.win(2)->pos(), grad = f.win(3)->pos(), diff = f.win(4)->pos();
        QCOMPARE(perf.y(), dyn.y());
        QVERIFY(dyn.x() > perf.x());
        QCOMPARE(grad.x(), perf.x());
        QVERIFY(grad.y() > perf.y());
        QCOMPARE(diff, QPoint(dyn.x(), grad.y()));
        QCOMPARE(f.win(1)->width(), f.win(4)->width());
        QV_VERIFY_PROMPTS(p);
    }

    void closingTheLastWindow() {
        QvTest::Prompts p;
        Model f;
        f.owner.show();
        f.launch("N1", 1);
        // A second window can be opened through the coordinator without another launch, so closing
        // the first one is not yet the end of the analysis.
        f.sens()->Window(QStringLiteral("GRAD"));
        f.win(1)->close();
        QVERIFY(!f.win(1)->isLoaded());
        QCOMPARE(f.sens()->frmLoaded(3).toInt(), 1);
        QVERIFY(f.model.mSensOpen);
        f.win(3)->close();
        QVERIFY(!f.model.mSensOpen);
        // Its own close command closes every window.
        f.launch("N1", 1);
        f.sens()->Window(QStringLiteral("DYN"));
        f.win(2)->mnuFileExit->trigger();
        QVERIFY(!f.model.mSensOpen);
        // The coordinator outlives its windows: it can still be asked, but it is no longer
        // initialized.
        QVERIFY(!f.sens()->mInitialized);
        QV_VERIFY_PROMPTS(p);
    }

    void overlapSwitch() {
        QvTest::Prompts p;
        Model f;
        f.launch("N1", 3);
        SensWindow *grad = f.win(kindGradient);
        // Opening the window may already have laid out the graph, so the test counts from here and
        // not from 0.
        const int before = stub(grad)->layouts;
        grad->mnuOverlap->trigger();
        QVERIFY(f.sens()->mOverlapAlt);
        QCOMPARE(stub(grad)->layouts, before + 1);
        // The performance window sets it back when it opens.
        f.sens()->Window(QStringLiteral("PERF"));
        QVERIFY(!f.sens()->mOverlapAlt);
        f.win(1)->mnuPatterns->trigger();
        QVERIFY(f.sens()->mPatternsOn);
        // One layout came from the overlap switch and one from the patterns, which were switched
        // in the other window. Opening the performance window, though it reset the overlap, added
        // none here.
        QCOMPARE(stub(grad)->layouts, before + 2);
        QV_VERIFY_PROMPTS(p);
    }

    void sortCaptionsInEveryWindow() {
        QvTest::Prompts p;
        Model f;
        f.launch("N1", 2);
        f.sens()->Window(QStringLiteral("PERF"));
        SensWindow *dyn = f.win(kindDynamic);
        QVERIFY(dyn->mnuSortUnsort->isVisible());
        // The sort command is shown in the dynamic window only, yet its caption is kept in step in
        // the hidden entries too, as the checks below show.
        QVERIFY(!f.win(1)->mnuSortUnsort->isVisible());
        const int layouts = stub(f.win(1))->layouts;
        dyn->mnuSortUnsort->trigger();
        QCOMPARE(dyn->mnuSortUnsort->text(), QStringLiteral("&Unsort"));
        QCOMPARE(f.win(1)->mnuSortUnsort->text(), QStringLiteral("&Unsort"));
        QCOMPARE(stub(f.win(1))->layouts, layouts + 1);
        dyn->mnuSortUnsort->trigger();
        QCOMPARE(f.win(1)->mnuSortUnsort->text(), QStringLiteral("&Sort"));
        QV_VERIFY_PROMPTS(p);
    }

    void legendLabels() {
        QvTest::Prompts p;
        Model f(3);
        AltData cost;
        cost.AID = QStringLiteral("X");
        cost.WRT = QStringLiteral("N0");
        cost.Data = QStringLiteral("1250000");
        // The cost is an ordinary datum held against "N0", and its key is the alternative's id
        // followed by that node: X and N0 give "XN0".
        f.model.store().mcAltsData.Add(cost, QStringLiteral("XN0"));
        f.launch("N1", 5);
        SensWindow *w = f.win(kindTwoD);
        w->loadLegendLabels(w->plot());
        // Entry 0 is unused so that labels go by alternative number: three alternatives make four
        // entries.
        QCOMPARE(int(w->legendLabels.size()), 4);
        const int h = w->legendLabels[1]->height();
        // The labels are set a third of a height apart, so every pair overlaps before the
        // arranging. With a height of 21 they stand at 107, 114 and 121, and even the first and
        // last share 7 pixels.
        for (int j = 1; j <= 3; ++j) w->legendLabels[size_t(j)]->move(0, 100 + j * h / 3);
        f.sens()->subArrangeLegendLabels(*w);
        for (int a = 1; a <= 3; ++a) {
            // The window is only loaded, so isVisible() would be false for every label;
            // isVisibleTo() asks whether it would show if the plot did.
            QVERIFY(w->legendLabels[size_t(a)]->isVisibleTo(w->plot()));
            for (int c = a + 1; c <= 3; ++c)
                QVERIFY(!w->legendLabels[size_t(a)]->geometry().intersects(w->legendLabels[size_t(c)]->geometry()));
        }
        // Pointing names the alternative, with its cost while the plot shows costs.
        w->legendLabels[1]->pointAt();
        QCOMPARE(w->panelText(1), QStringLiteral("Site X"));
        stub(w)->costs = true;
        // The caption groups its digits by the default locale, so that is fixed to get commas
        // whatever the machine uses. It stays set for the tests that run after this one.
        QLocale::setDefault(QLocale::c());
        w->legendLabels[1]->pointAt();
        QCOMPARE(w->panelText(1), QStringLiteral("Site X: $1,250,000"));
        // Moving over the graph's empty ground brings the base text back.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w->plot(), &move);
        QCOMPARE(w->panelText(1), QStringLiteral("Sensitivity w.r.t.: Goal"));
        // Spaces are dropped and reading stops at the unit: " 12 34.6 kg" gives 1234.6, rounded to
        // 1235 and grouped.
        QCOMPARE(SensLayout::costCaption(QStringLiteral(" 12 34.6 kg"), QLocale::c()), QStringLiteral("$1,235"));
        // A text without a number leaves the dollar sign alone, with no 0 after it.
        QCOMPARE(SensLayout::costCaption(QStringLiteral("n/a"), QLocale::c()), QStringLiteral("$"));
        QV_VERIFY_PROMPTS(p);
    }

    // The open windows follow the model. A change that leaves the figures of
    // the analysis as they were keeps the weights dragged; one that changes
    // them is drawn once the command that made it is done, from the new
    // home, and the cluster another view laid out stays; one the analysis
    // no longer fits closes the windows.
    void windowsFollowTheModel() {
        QvTest::Prompts p;
        Model f;
        f.owner.show();
        f.launch("N1", 6);
        SensClass *s = f.sens();
        QVERIFY(s && f.model.mSensOpen);
        s->mChld = 1;
        float delta = 0.2f;
        s->AltWeightsCalc(delta);
        s->CritWeightsCalc(delta, 1);
        const float dragged = s->w(1);
        // w is the current weight and OW the one at home. They must differ here, or the later
        // checks for a kept and a reset drag would prove nothing.
        QVERIFY(dragged != s->OW(1));
        const int before = stub(f.win(1))->repaints;

        ExternalEdits::setMappedDatum(f.model, QStringLiteral("X"), QStringLiteral("N77"), QStringLiteral("5"));
        // Work queued by the change gets its chance to run first, so that the unchanged weight and
        // repaint count mean something.
        QCoreApplication::processEvents();
        QCOMPARE(s->w(1), dragged);
        QCOMPARE(stub(f.win(1))->repaints, before);

        // The cluster below A is laid out as another view would do it, and its keys are noted to
        // show that the redraw puts them back or leaves them alone.
        Nodes::setClusterNIDs(f.model, f.tn(QStringLiteral("N2")));
        const std::vector<QString> cluster = Engine::laidOutKeys(f.model);
        {
            const ModelChanges::Command command(f.model.changes());
            QVERIFY(HierarchyEdits::renameAlternative(f.model, QStringLiteral("X"), QStringLiteral("Site W")));
            QCoreApplication::processEvents();
            // While the command is alive the windows keep the old name, even though events have
            // been processed since the rename.
            QCOMPARE(s->AltName(1), QStringLiteral("Site X"));
        }
        // Leaving the block ended the command, and the windows are up to date at once, without
        // another turn of the event loop.
        QCOMPARE(s->AltName(1), QStringLiteral("Site W"));
        // The rename starts the analysis afresh from home, so the drag kept through the unrelated
        // datum is given up here.
        QCOMPARE(s->w(1), s->OW(1));
        for (int k = 1; k <= 4; ++k) QCOMPARE(stub(f.win(k))->repaints, before + 1);
        QCOMPARE(Engine::laidOutKeys(f.model), cluster);
        QCoreApplication::processEvents();
        // Nothing was left in the queue: the whole command costs each window one repaint, not one
        // now and another later.
        QCOMPARE(stub(f.win(1))->repaints, before + 1);

        // One alternative remains, fewer than the two a launch asks for, so the analysis can't go
        // on.
        DataGridEdits::removeAlternative(f.model, QStringLiteral("Y"));
        QCoreApplication::processEvents();
        QVERIFY(!f.model.mSensOpen);
        for (int k = 1; k <= 4; ++k) QVERIFY(!f.win(k) || !f.win(k)->isLoaded());
        QV_VERIFY_PROMPTS(p);
    }

    // The synthesis mode changed under the windows by an operation alone
    // (not the mode commands, which close them first) closes them too.
    void windowsOfAnotherModeClose() {
        QvTest::Prompts p;
        Model f;
        f.owner.show();
        f.launch("N1", 1);
        QVERIFY(f.model.mSensOpen);
        // The model starts in distributive mode, so choosing the ideal one is a real change.
        QVERIFY(WindowEdits::chooseSynthesisMode(f.model, true));
        QCoreApplication::processEvents();
        QVERIFY(!f.model.mSensOpen);
        QVERIFY(!f.win(1) || !f.win(1)->isLoaded());
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_SensWindows)

} // namespace tests_senswindows
#include "tst_senswindows.moc"
