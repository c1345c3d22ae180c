// The restructuring's edits of the records tell the views their change once
// for a whole conversion, and the group pairwise window's edits of the
// clusters reach the tree that shows the model from their changes.
#include "ModelFixture.h"
#include "NullHostsHierarchy.h"
#include "QvTest.h"

#include "hierarchy/HierarchyCommands.h"
#include "platform/tree/TreeControl.h"

#include "hierarchy/TreeImages.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelChanges.h"
#include "model/ModelStore.h"
#include "model/ops/HierarchyEdits.h"
#include "model/ops/RestructureEdits.h"
#include "platform/QvError.h"

#include <functional>

namespace tests_restructurenotes {

namespace {

struct Heard {
    QList<ModelChange> changes;
    explicit Heard(ModelContext &m) {
        QObject::connect(&m.changes(), &ModelChanges::changed, [this](const ModelChange &c) { changes << c; });
    }
    QList<ModelChange::Kind> kinds() const {
        QList<ModelChange::Kind> out;
        for (const ModelChange &c : changes) out << c.kind;
        return out;
    }
};

// A conversion's edits of many records: two judgments moved, two priorities
// added, a user column's cell moved.
void manyEdits(ModelContext &m) {
    for (const char *n2 : {"N902", "N903"}) {
        QvTest::addJudgment(m, QStringLiteral("N77"), QStringLiteral("N901"), QString::fromLatin1(n2), 3);
        Judgment to = m.mcJudgments.Item(QStringLiteral("N77N901") + QString::fromLatin1(n2));
        to.N1 = QStringLiteral("N900");
        RestructureEdits::moveJudgment(m, QStringLiteral("N77N901") + QString::fromLatin1(n2), to);
    }
    for (const char *aid : {"A901", "A902"}) {
        AltPrty p;
        p.AID = QString::fromLatin1(aid);
        p.WRT = QStringLiteral("N2");
        RestructureEdits::addAltPriority(m, p);
    }
    clsUDColData d;
    d.PID = QStringLiteral("1");
    d.AID = QStringLiteral("A1");
    d.UID = QStringLiteral("C901");
    m.store().mcUDColsData.Add(d, d.PID + d.AID + d.UID);
    RestructureEdits::moveUserColumnCells(m, {{QStringLiteral("A1"), QStringLiteral("N77")}});
}

using Run = std::function<void(ModelContext &)>;

} // namespace

} // namespace tests_restructurenotes
Q_DECLARE_METATYPE(tests_restructurenotes::Run)
Q_DECLARE_METATYPE(QList<ModelChange::Kind>)
namespace tests_restructurenotes {

class tst_restructurenotes : public QObject {
    Q_OBJECT
    QString sample;

private slots:
    void initTestCase() {
        sample = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("restructurenotes")) + QStringLiteral("/Sample.ahp"));
    }

    void aConversionNotesOnceForEachKind_data() {
        QTest::addColumn<Run>("run");
        QTest::addColumn<QList<ModelChange::Kind>>("heard");
        QTest::addColumn<bool>("unsaved");
        const QList<ModelChange::Kind> once{ModelChange::Judgments, ModelChange::Data, ModelChange::Priorities};
        QTest::newRow("one conversion") << Run([](ModelContext &m) {
            Heard within(m);
            {
                const RestructureEdits::OneChange one(m);
                manyEdits(m);
                QVERIFY(within.changes.isEmpty());   // nothing told while it runs
            }
        }) << once << true;
        QTest::newRow("nested: with the outermost") << Run([](ModelContext &m) {
            Heard within(m);
            const RestructureEdits::OneChange outer(m);
            {
                const RestructureEdits::OneChange inner(m);
                manyEdits(m);
            }
            QVERIFY(within.changes.isEmpty());
        }) << once << true;
        QTest::newRow("failed: nothing") << Run([](ModelContext &m) {
            try {
                const RestructureEdits::OneChange one(m);
                manyEdits(m);
                throw QvError(QvError::Generic, QStringLiteral("a write failed"));
            } catch (const QvError &) {
            }
        }) << QList<ModelChange::Kind>{} << false;
        QTest::newRow("no conversion: each edit") << Run([](ModelContext &m) { manyEdits(m); })
                                                  << QList<ModelChange::Kind>{ModelChange::Judgments, ModelChange::Judgments,
                                                                              ModelChange::Priorities, ModelChange::Priorities,
                                                                              ModelChange::Data}
                                                  << true;
    }
    void aConversionNotesOnceForEachKind() {
        QFETCH(Run, run);
        QFETCH(QList<ModelChange::Kind>, heard);
        QFETCH(bool, unsaved);
        QvTest::OpenModel o(sample);
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        m.changes().saved();
        Heard all(m);
        run(m);
        if (QTest::currentTestFailed()) return;
        QList<ModelChange::Kind> kinds = all.kinds();
        if (heard.size() == 3) std::sort(kinds.begin(), kinds.end());
        QList<ModelChange::Kind> expected = heard;
        if (heard.size() == 3) std::sort(expected.begin(), expected.end());
        QCOMPARE(kinds, expected);
        QCOMPARE(m.changes().unsaved(), unsaved);
        // A whole conversion's change names no one element.
        if (heard.size() == 3)
            for (const ModelChange &c : all.changes) QVERIFY(c.id.isEmpty());
    }

    // The group pairwise window marks a cluster to be assessed again as the
    // user moves to it: the tree that shows the model draws it unassessed once the
    // event loop runs, and the model is as saved as it was (the mark is not
    // written).
    void aClusterMarkedUnassessedIsDrawnInTheTree() {
        QvTest::OpenModel f(QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("restructurenotes-tree")) + QStringLiteral("/Sample.ahp")),
                            0, QvTest::OpenModel::InTree);
        ModelContext &model = f.m;
        const auto commands = QvTest::hierarchyCommands(model);   // the tree's captions and pictures follow the model
        TreeControl *tree = TreeViews::mtv(model);
        QVERIFY(tree);
        QString cluster;
        for (int i = 2; i <= tree->NodeCount() && cluster.isEmpty(); ++i) {
            const TreeNode n = tree->Nodes(i);
            const NodeInfo *r = model.mcNodeinfo.Find(n.Key());
            if (n.Children() > 0 && r && r->Assessed) cluster = n.Key();
        }
        QVERIFY(!cluster.isEmpty());
        QCoreApplication::processEvents();
        QVERIFY(tree->Nodes(cluster).Image().toInt() != TreeImages::UnassessedParent);
        model.changes().saved();

        HierarchyEdits::setRecordedClusterUnassessed(model, cluster);
        QCoreApplication::processEvents();   // the user's event loop
        QCOMPARE(tree->Nodes(cluster).Image().toInt(), TreeImages::UnassessedParent);
        QVERIFY(!model.changes().unsaved());
    }
};

QV_TEST_MAIN(tst_restructurenotes)

} // namespace tests_restructurenotes

#include "tst_restructurenotes.moc"
