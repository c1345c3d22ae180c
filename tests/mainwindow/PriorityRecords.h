// The model records the priority engine's tests build and compare, over a
// model with its tree (the test on a model) or over a main window's model
// (its window test): Self holds the model m, the model file and its
// connection cn.
#pragma once
#include "ModelFixture.h"
#include "QvTest.h"

#include "engine/EngineSupport.h"
#include "hierarchy/TreeViews.h"
#include "model/EngineScratch.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"

#include <QStringList>
#include <memory>

template <typename Self>
struct PriorityRecords {
    ModelContext &model() { return static_cast<Self &>(*this).m; }
    std::shared_ptr<db::Connection> &connection() { return static_cast<Self &>(*this).cn; }

    NodeInfo &node(const QString &parent, const QString &key, double lp = 0, bool dormant = false) {
        NodeInfo &r = *QvTest::addNode(model(), parent, key, QStringLiteral("Node ") + key, lp);
        r.Dormant = dormant;
        return r;
    }
    // Judgment of a over b; "a>b=v" texts.
    void judge(const QString &WRT, const QStringList &items) {
        for (const QString &it : items) {
            const QStringList ab = it.section('=', 0, 0).split('>');
            Engine::addJudgment(model(), WRT, ab[0], ab[1], it.section('=', 1).toDouble(), QStringLiteral("0"));
        }
    }
    void alts(const QStringList &aids) {
        for (const QString &a : aids) QvTest::addAlternative(model(), a, QStringLiteral("Alt ") + a);
    }
    TreeNode tn(const QString &key) { return TreeViews::mtv(model())->Nodes(key); }
    void select(const QString &key) { TreeViews::mtv(model())->setSelectedItem(tn(key)); }
    double lp(const QString &key) { return model().mcNodeinfo.Item(key).Lpriority; }
    double alp(const QString &aid, const QString &wrt) { return model().mcAltsPrty.Item(aid + wrt).Lpriority; }
    // This model's node records hold what ref's hold: local priority,
    // assessed, eigenvalue, missing judgments and, with jType, the type; a
    // failure names label and the node's key. (A failed check returns from
    // here only: the caller asks QTest::currentTestFailed().)
    void sameNodeRecordsAs(Self &ref, const QString &label, bool jType = true) {
        QCOMPARE(model().mcNodeinfo.Count(), ref.model().mcNodeinfo.Count());
        for (const NodeInfo &r : ref.model().mcNodeinfo) {
            const NodeInfo &x = model().mcNodeinfo.Item(r.NID);
            QVERIFY2(x.Lpriority == r.Lpriority && x.Assessed == r.Assessed && x.EigenValue == r.EigenValue &&
                         x.numMissing == r.numMissing && (!jType || x.jType == r.jType),
                     qPrintable(label + r.NID));
        }
    }
    // The alternatives' local priorities and the cluster's priorities are ref's.
    void samePrioritiesAs(Self &ref) {
        QCOMPARE(model().mcAltsPrty.Count(), ref.model().mcAltsPrty.Count());
        for (const AltPrty &a : ref.model().mcAltsPrty) QCOMPARE(alp(a.AID, a.WRT), a.Lpriority);
        QCOMPARE(engineScratch(model()).mcClusterPriorities.Count(), engineScratch(ref.model()).mcClusterPriorities.Count());
        for (int k = 1; k <= engineScratch(ref.model()).mcClusterPriorities.Count(); ++k)
            QCOMPARE(engineScratch(model()).mcClusterPriorities.Item(k), engineScratch(ref.model()).mcClusterPriorities.Item(k));
    }

    void openDb() {
        auto &self = static_cast<Self &>(*this);
        self.file = std::make_unique<QvTest::ModelFile>();
        self.cn = self.file->connection();
        model().mAdoCn = self.cn;
        model().mDbSource = 1;
    }
    void person(int pid, const QString &name, bool participating, float weight = 0) {
        connection()->Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating, Weight) VALUES (?, ?, ?, ?, ?)"),
                          {pid, name, pid == 1 ? -1 : 0, participating ? -1 : 0, weight});
    }
    void storedJudgment(int pid, const QString &WRT, const QString &n1, const QString &n2, double j) {
        connection()->Execute(QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (?, ?, ?, ?, ?)"), {pid, WRT, n1, n2, j});
    }
    // An open file, the goal N1 over N2 and N3, N1 selected, and the
    // combined participant: what the combine command starts from.
    void combinedOverTwo() {
        openDb();
        node(QString(), "N1", 1);
        node("N1", "N2");
        node("N1", "N3");
        select("N1");
        person(1, "Combined", true);
    }
    int count(const QString &sql, const QVariantList &params = {}) { return connection()->Scalar(sql, params).toInt(); }
};
