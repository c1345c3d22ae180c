// The structuring panes in real main windows offscreen, where the window
// itself takes part: the cluster view and the pros/cons pane as the View
// commands show them, what their edits change kept through a save and a
// reopen, and the window's own answers (the tree pane shown back, a refused
// revert copy). The panes over a model alone are tst_clusterview and
// tst_procons. Each part below was a file of its own; its helpers keep a
// namespace of their own.
#include "QvTest.h"
#include "TreeFixture.h"
#include "WindowFixture.h"

#include "mainwindow/frmMain.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/ModelStore.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "shell/TabSupport.h"
#include "structuring/StructuringPanes.h"
#include "synthesis/SynthesisCommands.h"
#include "synthesis/frmSynthesis.h"
#include "mainwindow/AltsList.h"

#include <QScopeGuard>
#include <functional>
#include <QDir>
#include <QFileInfo>

namespace tests_structuringwindow {

// ---- tst_clusterviewwindow ----
namespace clusterviewwindow {

namespace {

// A model file: Goal with Cost N2 (Price N3, Upkeep N4) and Site N5; a participant Ann (PID 2).
QString modelFile(const QString &name) {
    const QString path = QvTest::tempModelPath(name);
    QvTest::ModelFile f(path);
    f.setNextNodeID(6);
    f.execRows("INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, EnforceMode, topp, Leftt) "
               "VALUES (?, ?, ?, ?, 0, 0, 0, ?, ?)",
               {{2, "N2", "Cost", "N1", 600, 300}, {3, "N3", "Price", "N2", 0, 0}, {4, "N4", "Upkeep", "N2", 0, 0},
                {5, "N5", "Site", "N1", 600, 4000}});
    f.execRows("INSERT INTO NodeInfo (PID, NID, Lpriority, Assessed) VALUES (0, ?, ?, 0)",
               {{"N2", 0.5}, {"N3", 0.5}, {"N4", 0.5}, {"N5", 0.5}});
    return path;
}

void open(frmMain &m, const QString &path) {
    QvTest::loadInWindow(m, path);
    if (m.model().mAppFilename.isEmpty()) qFatal("the model did not open");
}

} // namespace

} // namespace clusterviewwindow

// ---- tst_proconswindow ----
namespace proconswindow {

namespace {

struct Pane : TreeFixture {
    StructuringPanes &p = *StructuringPanes::of(m.model());
    Pane() {
        m.model().mFacilitator = true;
        node(QString(), "N1", "Goal", 1, true);
        node("N1", "N2", "Cost", 1);
        m.model().mNextNodeID = 3;
        alt("A1", "North");
        alt("A2", "South");
        m.altsList().subSetAltFlxText();
        m.flxAlts->setRow(0);
    }
    cPC &add(const QString &aid, const char *type, const QString &desc, int id) {
        cPC r;
        r.PCid = QString::number(id);
        r.PC4A = qint16(aid.mid(1).toInt());
        r.PCtype = QString::fromLatin1(type);
        r.desc = desc;
        return m.model().store().mcProCons.Add(r, QString::number(id));
    }
    PaneBox *box(int id) { return p.pcItem(id); }
};

} // namespace

} // namespace proconswindow

class tst_StructuringWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // ---- tst_clusterviewwindow ----
    // The cluster view in real main windows offscreen, where the window itself
    // takes part: the sample shown by the View command, drops that take revert
    // copies and what they change kept through a save and a reopen, a new box
    // ordered into a cluster of the sample and its synthesis, a refused revert
    // copy. The panes over a model alone are tst_clusterview.cpp.
    // The sample's affinity diagram, as View > Affinity Diagramming shows
    // it: no two boxes of one cluster lie over each other, and every box lies
    // within its parent's.
    void sampleBoxesDoNotOverlap() {
        using namespace clusterviewwindow;
        QvTest::Prompts p;
        TreeFixture t;
        t.openSample(*p, QStringLiteral("clustersample"), 1400, 900);
        t.m.model().mFacilitator = true;
        t.m.tlbMain_ToolClick(QStringLiteral("ID_ViewClusterView"));
        QCoreApplication::processEvents();
        StructuringPanes &panes = *StructuringPanes::of(t.m.model());
        QVERIFY(t.m.vsElClusterHolder->isVisible());
        auto rectOf = [&](const TreeNode &n) {
            PaneBox *b = panes.objItem(n.Index());
            return b ? QRectF(b->Left(), b->Top(), b->Width(), b->Height()) : QRectF();
        };
        std::function<void(const TreeNode &)> check = [&](const TreeNode &parent) {
            const QList<TreeNode> kids = parent.ChildNodes();
            for (int a = 0; a < kids.size(); ++a) {
                const QRectF ra = rectOf(kids[a]);
                if (parent.Index() > 1 && !ra.isNull()) {
                    const QRectF rp = rectOf(parent);
                    QVERIFY2(rp.contains(ra), qPrintable(kids[a].Text() + QStringLiteral(" outside ") + parent.Text()));
                }
                for (int b = a + 1; b < kids.size(); ++b) {
                    const QRectF rb = rectOf(kids[b]);
                    QVERIFY2(ra.isNull() || rb.isNull() || !ra.intersects(rb),
                             qPrintable(kids[a].Text() + QStringLiteral(" over ") + kids[b].Text()));
                }
                check(kids[a]);
            }
        };
        check(LoadTree::FirstNode(*t.m.mtv));
        t.m.model().changes().setUnsavedByHand(false);
    }

    // ---- with a model file: revert copies, the participant's rows, save and reopen ----
    void dropsTakeRevertCopiesAndSurviveAReopen() {
        using namespace clusterviewwindow;
        const QString path = modelFile("clusterdrops");
        QString staff;
        {
        frmMain m;
        open(m, path);
        m.model().mFacilitator = true;
        m.model().mAdoCn->Execute("INSERT INTO People (PID, PersonName) VALUES (2, 'Ann')");
        m.model().mNextPersonID = 3;
        StructuringPanes &p = *StructuringPanes::of(m.model());
        m.vsElClusterHolder->show();
        m.model().mClusterviewLoaded = true;
        strBas::subDrawClusterView(p, false);
        const int site = m.mtv->Nodes("N5").Index(), cost = m.mtv->Nodes("N2").Index();
        const int backups = m.model().mcBackups.Count();
        // Moving a group box takes no copy.
        p.gGrabX = p.gGrabY = 0;
        p.ObjPic1_DragDrop(p.objItem(site), 5000, 1000);
        QCOMPARE(m.model().mcBackups.Count(), backups);
        // Re-parenting does.
        p.ObjItem_DragDrop(cost, p.objItem(site), 0, 0);
        QCOMPARE(m.model().mcBackups.Count(), backups + 1);
        QCOMPARE(m.mtv->Nodes("N5").Parent().Key(), QString("N2"));
        // A new objective gets Ann's row at once.
        p.ImageDot->Move(300, 2400);
        QvTest::Prompts prompts;
        prompts->expectInput("Staff", "Enter Objective");
        p.cmdAddObjective_Click();
        QV_VERIFY_PROMPTS(prompts);
        staff = m.mtv->Nodes(m.mtv->NodeCount()).Key();
        QCOMPARE(m.model().mAdoCn->Scalar("SELECT COUNT(*) FROM NodeInfo WHERE PID = 2 AND NID = ?", {staff}).toInt(), 1);
        m.model().subFileSave();
        QVERIFY(!m.model().mEditsNotInWorkingCopy);
        }

        frmMain again;
        QvTest::Prompts login;   // the model has a participant now: the facilitator logs in
        login->expectInput("0", "Enter name");
        open(again, path);
        QCOMPARE(again.mtv->Nodes("N5").Parent().Key(), QString("N2"));
        QCOMPARE(again.model().mcNodeDefs.Item(staff).NodeName, QString("Staff"));
        QCOMPARE(again.model().mcNodeDefs.Item(staff).Top, 2415);
        QCOMPARE(again.model().mcNodeDefs.Item(staff).Left, 300);
    }

    // A new box made in the pane sits under the goal; dropped into a cluster
    // of the sample it joins it, and the cluster's children are put in
    // descending order of node number (the new box first), in the tree and,
    // once saved, in the model file's order of the nodes.
    void newBoxOrdersTheClusterByNodeNumber_data() {
        using namespace clusterviewwindow;
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("children");
        QTest::newRow("Facilities") << "N3" << QStringList{"Flexibility", "Parking", "Floor space"};
        QTest::newRow("Location") << "N2" << QStringList{"Flexibility", "Access for clients", "Commute time for staff"};
        QTest::newRow("a leaf") << "N8" << QStringList{"Flexibility"};
    }

    void newBoxOrdersTheClusterByNodeNumber() {
        using namespace clusterviewwindow;
        QFETCH(QString, target);
        QFETCH(QStringList, children);
        const QString path = QvTest::buildSampleModel(QvTest::tempModelPath(QStringLiteral("clusternewbox")));
        frmMain m;
        {
            QvTest::Prompts login;
            QvTest::loadWithoutName(m, path, *login);
        }
        const auto close = qScopeGuard([&] {
            if (m.model().mAdoCn) m.model().mAdoCn->Close();
        });
        QVERIFY(m.model().mFacilitator);
        StructuringPanes &p = *StructuringPanes::of(m.model());
        m.vsElClusterHolder->show();
        m.model().mClusterviewLoaded = true;
        strBas::subDrawClusterView(p, false);
        p.ImageDot->Move(300, 6000);
        QvTest::Prompts prompts;
        prompts->expectInput("Flexibility", "Enter Objective");
        p.cmdAddObjective_Click();
        QV_VERIFY_PROMPTS(prompts);
        const TreeNode added = m.mtv->Nodes(m.mtv->NodeCount());
        QCOMPARE(added.Parent().Key(), QStringLiteral("N1"));
        p.gGrabX = p.gGrabY = 0;
        p.ObjItem_DragDrop(m.mtv->Nodes(target).Index(), p.objItem(added.Index()), 10, 10);
        QCOMPARE(QvTest::childNames(m, target), children);
        m.model().subFileSave();
        QVERIFY(!m.model().mEditsNotInWorkingCopy);
        QStringList stored, names;
        m.model().mAdoCn->forEachRow(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE Parent = ? ORDER BY SOrder"), {target}, names,
                             [&](QVariant *v) { stored << v[0].toString(); });
        QCOMPARE(stored, children);
    }

    // A new box dropped into Facilities is not judged against Floor space
    // and Parking yet: the cluster is unassessed, the weight that reaches it
    // is left out of the synthesis and the rest shares it in proportion, and
    // the synthesis from the goal says that not all judgments were made.
    void unjudgedNewBoxIsLeftOutAndSaidSo() {
        using namespace clusterviewwindow;
        const QString path = QvTest::buildSampleModel(QvTest::tempModelPath(QStringLiteral("clusterunjudged")));
        frmMain m;
        {
            QvTest::Prompts login;
            QvTest::loadWithoutName(m, path, *login);
        }
        const auto close = qScopeGuard([&] {
            m.model().changes().setUnsavedByHand(false);
            if (m.model().mAdoCn) m.model().mAdoCn->Close();
        });
        StructuringPanes &p = *StructuringPanes::of(m.model());
        m.vsElClusterHolder->show();
        m.model().mClusterviewLoaded = true;
        strBas::subDrawClusterView(p, false);
        p.ImageDot->Move(300, 6000);
        QvTest::Prompts prompts;
        prompts->expectInput("Flex2", "Enter Objective");
        p.cmdAddObjective_Click();
        p.gGrabX = p.gGrabY = 0;
        p.ObjItem_DragDrop(m.mtv->Nodes("N3").Index(), p.objItem(m.mtv->NodeCount()), 10, 10);
        QV_VERIFY_PROMPTS(prompts);
        QVERIFY(!m.model().mcNodeinfo.Item("N3").Assessed);
        m.hierarchyCommands().subTVrefresh();
        QVERIFY(m.model().mNotAllEvaluated);
        // The synthesis by hand: each assessed leaf's weight down its path,
        // the alternatives' priorities under it (ideal: over the largest),
        // the whole made to sum to 1.
        std::vector<double> want(size_t(m.model().mcAltsActive.Count()) + 1, 0.0);
        for (int i = 1; i <= m.mtv->NodeCount(); ++i) {
            const TreeNode leaf = m.mtv->Nodes(i);
            if (leaf.Children() > 0 || !m.model().mcNodeinfo.Item(leaf.Key()).Assessed) continue;
            double weight = 1;
            for (TreeNode n = leaf; !n.Parent().isNull(); n = n.Parent()) weight *= m.model().mcNodeinfo.Item(n.Key()).Lpriority;
            double top = 0;
            for (const QString &aid : m.model().mcAltsActive) top = std::max(top, m.model().mcAltsPrty.Item(aid + leaf.Key()).Lpriority);
            for (int k = 1; k <= m.model().mcAltsActive.Count(); ++k) {
                const double v = m.model().mcAltsPrty.Item(m.model().mcAltsActive.Item(k) + leaf.Key()).Lpriority;
                want[size_t(k)] += weight * (m.model().mSynIdeal != 0 ? v / top : v);
            }
        }
        double sum = 0;
        for (double v : want) sum += v;
        QStringList expected;
        for (int k = 1; k <= m.model().mcAltsActive.Count(); ++k)
            expected << m.model().mcAltsGlobal.Item(m.model().mcAltsActive.Item(k)).AltName + QStringLiteral(" %1").arg(want[size_t(k)] / sum, 0, 'f', 3);
        QStringList shown;
        prompts->expectMessage(Prompt::vbOK, "Not all judgments were made");
        prompts->expectDialog(QStringLiteral("frmSynthesis"), false, [&](QDialog &d) {
            FlexGrid *g = static_cast<frmSynthesis &>(d).flxSynSummary;
            for (int r = 1; r < g->Rows(); ++r)
                shown << g->TextMatrix(r, 1).trimmed() + QStringLiteral(" %1").arg(Globals::fcnToSingle(g->TextMatrix(r, 2)), 0, 'f', 3);
        });
        QVERIFY(Tabs::selectKey(m, QStringLiteral("N1")));
        m.mSynthesis->mnuSynthesize_Click(1);
        QV_VERIFY_PROMPTS(prompts);
        shown.sort();
        expected.sort();
        QCOMPARE(shown, expected);
    }

    void aRefusedRevertCopyChangesNothing() {
        using namespace clusterviewwindow;
        const QString path = modelFile("clusterrefused");
        frmMain m;
        open(m, path);
        m.model().mFacilitator = true;
        StructuringPanes &p = *StructuringPanes::of(m.model());
        m.vsElClusterHolder->show();
        m.model().mClusterviewLoaded = true;
        strBas::subDrawClusterView(p, false);
        // A large model with unsaved changes asks before its copy; No gives the copy up.
        QvTest::makeLarge(m.model());
        m.model().changes().setUnsavedByHand(true);
        QvTest::Prompts prompts;
        prompts->expectMessage(Prompt::vbNo, "This is a large model");
        prompts->expectMessage(Prompt::vbOK, "the model has not been changed");
        p.ObjItem_DragDrop(m.mtv->Nodes("N2").Index(), p.objItem(m.mtv->Nodes("N5").Index()), 0, 0);
        QV_VERIFY_PROMPTS(prompts);
        QCOMPARE(m.mtv->Nodes("N5").Parent().Key(), QString("N1"));
        QVERIFY(!m.mDragCopy);
    }

    // ---- tst_proconswindow ----
    // The pros/cons pane in real main windows offscreen, where the window
    // itself takes part: the tree pane shown back when there is no alternative
    // to add a pro to, a long text whole in its box in the pane the View command
    // shows, and the pros and cons kept through a save and a reopen. The
    // pane over a model alone is tst_procons.cpp.
    void noActiveAlternativeSaysSo() {
        using namespace proconswindow;
        TreeFixture f;
        f.m.model().mFacilitator = true;
        f.node(QString(), "N1", "Goal", 1, true);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "There are no active alternatives.");
        StructuringPanes::of(f.m.model())->cmdAddProCon_Click(1);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.model().mcProCons.Count(), 0);
    }

    // A pro or con longer than its box's width is shown whole: the box keeps
    // its width and wraps the text over as many lines as it needs.
    void longTextIsWholeInItsBox_data() {
        using namespace proconswindow;
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << "Cheap";
        QTest::newRow("long") << "Close to the river, the station and the schools, with a view over the old town";
    }

    void longTextIsWholeInItsBox() {
        using namespace proconswindow;
        QFETCH(QString, text);
        Pane f;
        f.showWindow(1200, 800);
        f.m.tlbMain_ToolClick(QStringLiteral("ID_ViewAlternativeProCon"));
        f.add("A1", "PRO", text, 1).Top = 100;
        strBas::subDrawProConPane(f.p, 0);
        PaneBox *b = f.box(1);
        QVERIFY(b);
        const int room = b->contentsRect().width() - b->indent();
        const bool oneLine = b->fontMetrics().horizontalAdvance(text) <= room;
        QVERIFY2(oneLine || (b->wordWrap() && b->heightForWidth(b->width()) <= b->height()),
                 qPrintable(QStringLiteral("%1 px of text in %2 px").arg(b->fontMetrics().horizontalAdvance(text)).arg(room)));
    }

    void savedAndReopened() {
        using namespace proconswindow;
        const QString path = QvTest::tempPath("proconsave") + QStringLiteral("/procons.ahp");
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            QvTest::ModelFile file(path);
            file.exec("INSERT INTO AltsGlobal (AID, AltName) VALUES ('A1', 'North')");
            file.exec("INSERT INTO AltsActive (AID) VALUES ('A1')");
        }
        {
            frmMain m;
            QvTest::loadInWindow(m, path);
            QVERIFY(!m.model().mAppFilename.isEmpty());
            m.model().mFacilitator = true;
            m.altsList().subSetAltFlxText();
            m.flxAlts->setRow(0);
            QvTest::Prompts p;
            p->expectInput("Cheap & close", "Enter Pro:");
            p->expectInput("Noisy", "Enter Con:");
            StructuringPanes::of(m.model())->cmdAddProCon_Click(1);
            StructuringPanes::of(m.model())->cmdAddProCon_Click(2);
            QV_VERIFY_PROMPTS(p);
            m.model().store().mcProCons.Item("1").InHierarchy = true;
            m.model().subFileSave();
            QVERIFY(!m.model().mEditsNotInWorkingCopy);
        }
        frmMain again;
        QvTest::loadInWindow(again, path);
        QCOMPARE(again.model().mcProCons.Count(), 2);
        QCOMPARE(again.model().mcProCons.Item("1").desc, QString("Cheap & close"));
        QCOMPARE(again.model().mcProCons.Item("2").PCtype, QString("CON"));
        QVERIFY(again.model().mcProCons.Item("1").InHierarchy);
        QCOMPARE(again.model().mcProCons.Item("2").Top, 40);
        QCOMPARE(again.model().mNextProConID, 3);
    }
};

QV_TEST_MAIN(tst_StructuringWindow)

} // namespace tests_structuringwindow
#include "tst_structuringwindow.moc"
