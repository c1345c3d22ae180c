// The model view's priorities follow the model's change signal: after a
// recalculation of the shown priorities, by a model edit noted as such or by
// a command, the tree's captions and the list beside the tree show the new
// priorities with no refresh called by hand; a change of one participant's
// or one element's rows leaves them as they were.
#include "../datagrid/DataGridFixture.h"
#include "WindowCalls.h"
#include "ModelFixture.h"
#include "QvTest.h"
#include "engine/EngineSupport.h"
#include "hierarchy/TreeSupport.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ops/AssessmentEdits.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "shell/WindowParts.h"
#include "datagrid/DataGridCommands.h"

#include <functional>

namespace tests_modelviewfollows {

namespace {

using Edit = std::function<void(frmMain &, ModelContext &)>;

// The goal over two objectives N2 and N3, judged 3 to 1, with no priorities
// yet; the tree shows local priorities, the list the goal's children.
struct ModelView {
    QvTest::WindowPtr owner = QvTest::newWindow();
    frmMain &window = *owner;
    ModelContext &m = *modelOf(&window);

    ModelView() {
        WindowCalls::setTV1(window, new TreeControl(widgetOf(&window)));
        TreeViews::mtv(m) = WindowParts::TV1(window);
        QvTest::addNode(m, QString(), QStringLiteral("N1"), QStringLiteral("Goal"), 1);
        QvTest::addNode(m, QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("Cost"));
        QvTest::addNode(m, QStringLiteral("N1"), QStringLiteral("N3"), QStringLiteral("Risk"));
        Engine::addJudgment(m, QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), 3, QStringLiteral("0"));
        m.mViewLocalGlobal = 1;
        m.mShowAlternativesOrChildren = 2;
        TreeViews::mtv(m)->setSelectedItem(TreeViews::mtv(m)->Nodes(QStringLiteral("N1")));
        WindowParts::subTVrefresh(window);
        WindowParts::updatePriorityTxts(window);
    }
    QString caption(const char *key) { return TreeViews::mtv(m)->Nodes(QString::fromLatin1(key)).Text(); }
    QString listed(int row, int col) { return WindowParts::flxAlts(window)->TextMatrix(row, col); }
};

// The priorities 3 to 1 of the goal's cluster, as a calculation leaves them.
void setPriorities(ModelContext &m) {
    AssessmentEdits::setClusterElementPriority(m, QStringLiteral("N2"), 0.75f, false);
    AssessmentEdits::setClusterElementPriority(m, QStringLiteral("N3"), 0.25f, false);
}

} // namespace

class tst_ModelViewFollows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { Engine::calcState() = Engine::CalcState(); }

    void prioritiesShownAfterTheChange_data() {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<bool>("shown");
        QTest::newRow("edit noted as a recalculation") << Edit([](frmMain &, ModelContext &m) {
            setPriorities(m);
            m.changes().note(ModelChange::Priorities);
        }) << true;
        QTest::newRow("recalculate entire model") << Edit([](frmMain &w, ModelContext &m) {
            m.mNeedsRecalculation = true;
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, QStringLiteral("This will recalculate the entire model"));
            WindowCalls::mnuAssessRecalculateEntireModel_Click(w);
            QV_VERIFY_PROMPTS(p);
        }) << true;
        // The file rows of a participant (the extraction's pass for each participant, the group's writes).
        QTest::newRow("a participant's priorities") << Edit([](frmMain &, ModelContext &m) {
            setPriorities(m);
            m.changes().note(ModelChange::Priorities, QString(), 2);
        }) << false;
        QTest::newRow("one element's priorities") << Edit([](frmMain &, ModelContext &m) {
            setPriorities(m);
            m.changes().note(ModelChange::Priorities, QStringLiteral("N2"));
        }) << false;
    }
    void prioritiesShownAfterTheChange() {
        QFETCH(Edit, edit);
        QFETCH(bool, shown);
        ModelView f;
        QCOMPARE(f.caption("N2"), QStringLiteral("Cost"));
        QCOMPARE(f.listed(0, 0), QStringLiteral("Cost"));
        QVERIFY(f.listed(0, 1).isEmpty());

        edit(f.window, f.m);
        if (QTest::currentTestFailed()) return;
        QCoreApplication::processEvents();   // the view draws after the change, not in its middle

        QVERIFY(qAbs(f.m.mcNodeinfo.Item(QStringLiteral("N2")).Lpriority - 0.75) < 1e-6);
        if (shown) {
            QVERIFY2(f.caption("N2").startsWith(QStringLiteral("Cost (L: ")) && f.caption("N2").contains(QStringLiteral("75")),
                     qPrintable(f.caption("N2")));
            QVERIFY2(f.caption("N3").startsWith(QStringLiteral("Risk (L: ")) && f.caption("N3").contains(QStringLiteral("25")),
                     qPrintable(f.caption("N3")));
            QCOMPARE(f.listed(0, 0), QStringLiteral("Cost"));
            QVERIFY2(f.listed(0, 1).contains(QStringLiteral("75")), qPrintable(f.listed(0, 1)));
            QVERIFY2(f.listed(1, 1).contains(QStringLiteral("25")), qPrintable(f.listed(1, 1)));
        } else {
            QCOMPARE(f.caption("N2"), QStringLiteral("Cost"));
            QVERIFY(f.listed(0, 1).isEmpty());
        }
    }

    // The extraction of the data grid's alternatives ends on the goal with
    // the alternatives' new priorities beside the tree.
    void extractionRedrawsTheModelView() {
        Grid f;
        f.m.mDiscardTabChanges = true;   // the strip moves without the work of leaving and entering views
        f.m.model().mShowAlternativesOrChildren = 1;
        f.m.mtv->setSelectedItem(f.m.mtv->Nodes(QStringLiteral("N3")));
        WindowParts::subTVrefresh(f.m);
        WindowParts::updatePriorityTxts(f.m);
        QVERIFY(f.m.flxAlts->TextMatrix(0, 1).isEmpty());

        std::vector<int> rows(3, 0);
        cAltsActive aids;
        for (const char *aid : {"A1", "A2", "A3"}) aids.Add(QString::fromLatin1(aid), QString::fromLatin1(aid));
        f.m.dataGridCommands().subExtractAlternativesFromDataGrid(QStringList(), aids, rows, false, false);
        QCoreApplication::processEvents();   // the view draws after the command, not in its middle

        QCOMPARE(TreeSupport::keyOf(TreeSupport::selectedNode(f.m.mtv)), QStringLiteral("N1"));
        QCOMPARE(f.m.flxAlts->TextMatrix(0, 0), QStringLiteral("Tower"));
        QVERIFY(!f.m.flxAlts->TextMatrix(0, 1).isEmpty());
    }
};

QV_TEST_MAIN(tst_ModelViewFollows)

} // namespace tests_modelviewfollows
#include "tst_modelviewfollows.moc"
