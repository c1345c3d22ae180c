// The load's plain trees: the hierarchy and the trash can read from a model
// file are the same whether a tree view shows them or the model holds them
// itself, and a structure the trees cannot take is refused alike.
#include "QvTest.h"
#include "ModelFixture.h"

#include "hierarchy/LoadTreeControl.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"

#include <QFileInfo>
#include <memory>

namespace tests_loadtree {

namespace {

// A model context on a file, with or without tree views of its own; load()
// runs the load's reading stages and answers the error it threw (0 for none).
struct Loaded {
    explicit Loaded(bool withViews) {
        if (!withViews) return;
        TreeViews::mtv(m) = &tree;
        TreeViews::mtvTrash(m) = &trash;
        TreeViews::install(m);
    }
    ~Loaded() {
        TreeViews::mtv(m) = nullptr;
        TreeViews::mtvTrash(m) = nullptr;
    }
    int load(const QString &file) {
        m.mDbSource = 1;
        m.mLocation = QFileInfo(file).absolutePath() + QLatin1Char('/');
        m.mModelName = QFileInfo(file).fileName();
        if (!m.GlobalAdoConnectionSetup()) return -1;
        try {
            m.loadModelProperties();
            m.loadModelStructure();
        } catch (const QvError &e) {
            message = e.message();
            return e.number();
        }
        return 0;
    }
    TreeControl tree;
    TreeControl trash;
    ModelContext m;
    QString message;
};

// The sample model with a trash can of two deleted plexes, one of them deep.
QString sampleWithTrash(const QString &name) {
    const QString path = QvTest::buildSampleModel(QvTest::tempPath(name + QStringLiteral(".ahp")));
    db::Connection cn(db::Connection::fileConnectionString(path));
    cn.Open();
    const QString sql = QStringLiteral("INSERT INTO TrashNodeDefs (NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, "
                                       "EnforceMode) VALUES (?, ?, ?, 0, 0, 0)");
    cn.Execute(sql, {QStringLiteral("N90"), QStringLiteral("Old  "), QStringLiteral("T1")});
    cn.Execute(sql, {QStringLiteral("N91"), QStringLiteral("Older"), QStringLiteral("N90")});
    cn.Execute(sql, {QStringLiteral("N92"), QStringLiteral("Oldest"), QStringLiteral("N91")});
    cn.Execute(sql, {QStringLiteral("N93"), QStringLiteral("Other"), QStringLiteral("T1")});
    cn.Close();
    return path;
}

} // namespace

class tst_loadtree : public QObject {
    Q_OBJECT

private slots:
    // What the views show is what the model holds without them: keys,
    // captions (trimmed on the right), parents and order.
    void sameTreesWithAndWithoutViews() {
        const QString file = sampleWithTrash(QStringLiteral("same"));
        Loaded shown(true), held(false);
        QCOMPARE(shown.load(file), 0);
        QCOMPARE(held.load(file), 0);
        QVERIFY(shown.m.hierarchy().count() > 5);
        QVERIFY2(shown.m.hierarchy() == held.m.hierarchy(), qPrintable(shown.m.hierarchy().firstDifference(held.m.hierarchy())));
        QVERIFY2(shown.m.trash() == held.m.trash(), qPrintable(shown.m.trash().firstDifference(held.m.trash())));
        QCOMPARE(held.m.trash().keysInPreOrder(), (QStringList{"T1", "N90", "N91", "N92", "N93"}));
        QCOMPARE(held.m.trash().byKey("N90")->caption, QStringLiteral("Old"));
        QCOMPARE(held.m.trash().parentKey("N92"), QStringLiteral("N91"));
        // The trees show it, and the model's own trees are the one plain
        // copy: no view keeps a second.
        QCOMPARE(LoadTree::KeysInOrder(shown.tree), held.m.hierarchy().keysInPreOrder());
        QCOMPARE(LoadTree::KeysInOrder(shown.trash), held.m.trash().keysInPreOrder());
        QVERIFY(&shown.m.hierarchy() == &shown.m.mHierarchy);
        QVERIFY(&shown.m.trash() == &shown.m.mTrash);
        QVERIFY(shown.trash.isHidden());
        // The reset before the next load empties both, in the views and the model.
        shown.m.Initialize();
        held.m.Initialize();
        QCOMPARE(shown.tree.NodeCount(), 0);
        QCOMPARE(shown.trash.NodeCount(), 0);
        QVERIFY(held.m.hierarchy().isEmpty());
        QVERIFY(held.m.trash().isEmpty());
    }

    // A node under a parent not read before it, or a key read twice (keys
    // compare without regard to case), ends the load with the tree's error
    // and the table's name, with or without views.
    void faultsOfTheStructure_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("message");
        const QString node = QStringLiteral("INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, "
                                            "ProtectedJudgments, EnforceMode) VALUES ");
        const QString trash = QStringLiteral("INSERT INTO TrashNodeDefs (NID, NodeName, Parent, StructuralAdjust, "
                                             "ProtectedJudgments, EnforceMode) VALUES ");
        QTest::newRow("parent absent") << node + "(90, 'N90', 'lost', 'N89', 0, 0, 0)" << 35601
                                       << "Table NodeDefs: Element not found: N89";
        QTest::newRow("parent read after the child")
            << node + "(0, 'N90', 'early', 'N91', 0, 0, 0), (91, 'N91', 'late', 'N1', 0, 0, 0)" << 35601
            << "Table NodeDefs: Element not found: N91";
        // A file's own table may lack the key that keeps a node from being there twice.
        const auto unkeyed = [](const char *table) {
            return QStringLiteral("CREATE TABLE loose AS SELECT * FROM %1;DROP TABLE %1;ALTER TABLE loose RENAME TO %1;")
                .arg(QLatin1String(table));
        };
        QTest::newRow("key twice in another case") << unkeyed("NodeDefs") + node + "(90, 'n2', 'again', 'N1', 0, 0, 0)" << 35602
                                                   << "Table NodeDefs: Key is not unique in collection: n2";
        QTest::newRow("trash key twice in another case")
            << unkeyed("TrashNodeDefs") + trash + "('N90', 'a', 'T1', 0, 0, 0), ('n90', 'b', 'N90', 0, 0, 0)" << 35602
            << "Table TrashNodeDefs: Key is not unique in collection: n90";
    }
    void faultsOfTheStructure() {
        QFETCH(QString, sql);
        QFETCH(int, error);
        QFETCH(QString, message);
        const QString file = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("fault.ahp")));
        {
            db::Connection cn(db::Connection::fileConnectionString(file));
            cn.Open();
            for (const QString &s : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts)) cn.Execute(s);
            cn.Close();
        }
        for (const bool views : {true, false}) {
            Loaded l(views);
            QCOMPARE(l.load(file), error);
            QCOMPARE(l.message, message);
        }
    }

    // A node added and removed by the conversion: in the tree that shows the
    // hierarchy, else in the model's own, with the same errors.
    void nodesAddedAndRemoved() {
        for (const bool views : {true, false}) {
            Loaded l(views);
            ModelContext &m = l.m;
            m.addHierarchyNode(QString(), "N1", "Goal");
            m.addHierarchyNode("N1", "N2", "Cost");
            m.addHierarchyNode("N1", "N3", "Benefit");
            m.addHierarchyNode("N2", "N4", "Buy");
            QCOMPARE(m.hierarchy().keysInPreOrder(), (QStringList{"N1", "N2", "N4", "N3"}));
            QCOMPARE(QvTest::errorOf([&] { m.addHierarchyNode("N9", "N5", "x"); }), 35601);
            QCOMPARE(QvTest::errorOf([&] { m.addHierarchyNode("N1", "n3", "x"); }), 35602);
            m.removeHierarchyNode("N2");
            QCOMPARE(m.hierarchy().keysInPreOrder(), (QStringList{"N1", "N3"}));
            QCOMPARE(QvTest::errorOf([&] { m.removeHierarchyNode("N4"); }), 35601);
            QCOMPARE(m.hierarchy().byKey("N3")->caption, QStringLiteral("Benefit"));
            QCOMPARE(views ? l.tree.NodeCount() : 0, views ? 2 : 0);
        }
    }
};

QV_TEST_MAIN(tst_loadtree)

} // namespace tests_loadtree
#include "tst_loadtree.moc"
