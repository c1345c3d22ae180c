// The roll-up of a plex on a model with its tree: the single-precision
// matrix product, the composite priorities under the roll-up nodes for the
// participant shown and for every other participant from the stored rows,
// and the judgment-adding routine; and the command itself on the sample
// model (three participants) opened with no window: its refusals, the nodes
// it replaces and every participant's rows, checked row by row, the replaced
// nodes kept out of the file by later saves, and a failure injected at each
// of its writes.
#include "LoadedSample.h"
#include "ModelTree.h"

#include "engine/EngineState.h"
#include "engine/EngineSupport.h"
#include "hierarchy/restructure/Restructure.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

#include <cmath>

namespace tests_rollup {

namespace {

using Restructure::Matrix;
using QvTest::childKeys;

// Goal N1 with A (N2: A1 N4, and A2 N5 with its child A2a N6) and B (N3, a
// covering objective): the covering objectives lie at different depths.
// Alternatives X, Y and Z; Z has a priority only under N3, and it is 0.
void plex(ModelTree &f, bool costUnderB) {
    f.node(QString(), "N1", "Goal", 1, true);
    f.node("N1", "N2", "A", 0.6, true);
    f.node("N1", "N3", "B (L: 0.400)", 0.4, true)->jType = costUnderB ? "C" : "P";
    f.node("N2", "N4", "A1", 0.5, true);
    f.node("N2", "N5", "A2", 0.5, true);
    f.node("N5", "N6", "A2a", 1, true);
    f.alt("A1", "X");
    f.alt("A2", "Y");
    f.alt("A3", "Z");
    f.priorities(R"(
             A1    A2    A3
        N4   0.8   0.2   -
        N6   0.3   0.7   -
        N3   0.25  0.75  0)");
}

// "0.55 0.45 0 | 0.75 0.25 0": the figures of every roll-up node, rounded.
QString figures(const KeyedCollection<KeyedCollection<float>> &byNode) {
    QStringList nodes;
    for (const KeyedCollection<float> &f : byNode) {
        QStringList v;
        for (float x : f) v << QString::number(std::round(double(x) * 10000) / 10000);
        nodes << v.join(' ');
    }
    return nodes.join(" | ");
}

// The sample model (three participants and the combined one) open for the
// facilitator, with no window.
struct SampleModel : LoadedSample {
    explicit SampleModel(const QString &folder) {
        openSample(folder);
        if (!model().mAdoCn || !model().mFacilitator) qFatal("the sample model did not open");
    }
    QVariant scalar(const QString &sql, const QVariantList &values = {}) { return model().mAdoCn->Scalar(sql, values); }
    // Composite priorities of the active alternatives under a node whose
    // children are covering objectives, from a participant's stored rows.
    std::vector<double> stored(int pid, const QStringList &children) {
        std::vector<double> v;
        for (const QString &aid : model().mcAltsActive) {
            double s = 0;
            for (const QString &c : children)
                s += scalar("SELECT Lpriority FROM NodeInfo WHERE PID = ? AND NID = ?", {pid, c}).toDouble() *
                     scalar("SELECT Lpriority FROM AltsPrty WHERE PID = ? AND AID = ? AND WRT = ?", {pid, aid, c}).toDouble();
            v.push_back(s);
        }
        return v;
    }
};

std::vector<double> normalised(std::vector<double> v) {
    double s = 0;
    for (double x : v) s += x;
    for (double &x : v) x /= s;
    return v;
}

} // namespace

class tst_Rollup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matrixProduct() {
        ModelTree f;
        // 2 x 3 times 3 x 2, row and column 0 unused.
        const Matrix a{{0, 0, 0, 0}, {0, 1, 2, 3}, {0, 4, 5, 6}};
        const Matrix b{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 2, 3}};
        Matrix r;
        Restructure::matrixMult(f.model, a, b, r);
        QCOMPARE(r.size(), size_t(3));
        QCOMPARE(r[1], (std::vector<float>{0, 7, 11}));
        QCOMPARE(r[2], (std::vector<float>{0, 16, 23}));
        // The product is formed apart, so the result may be the second factor.
        Matrix sq{{0, 0, 0}, {0, 1, 2}, {0, 3, 4}};
        Restructure::matrixMult(f.model, sq, sq, sq);
        QCOMPARE(sq[1], (std::vector<float>{0, 7, 10}));
        QCOMPARE(sq[2], (std::vector<float>{0, 15, 22}));
        // Bounds that do not match: the message, and the result unchanged.
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "matrices incompatible for multiplication");
        Matrix kept = r;
        Restructure::matrixMult(f.model, a, a, kept);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(kept, r);
    }

    void currentParticipantsFigures_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("cost");
        QTest::addColumn<QString>("rolledUp");
        QTest::addColumn<QString>("expected");
        // Under A the paths reach X by .5 x .8 and .5 x 1 x .3.
        QTest::newRow("node alone, objectives at different depths") << "N2" << 1 << false << "N2" << "0.55 0.45 0";
        QTest::newRow("peers under the goal") << "N2" << 2 << false << "N2 N3" << "0.55 0.45 0 | 0.25 0.75 0";
        QTest::newRow("peers, one a cost objective") << "N3" << 2 << true << "N2 N3" << "0.55 0.45 0 | 0.75 0.25 0";
        QTest::newRow("a covering objective alone") << "N3" << 1 << false << "N3" << "0.25 0.75 0";
        // The zero stays 0; the others share 1 in inverse proportion.
        QTest::newRow("a cost covering objective with a zero figure") << "N3" << 1 << true << "N3" << "0.75 0.25 0";
        QTest::newRow("any other kind rolls up the node alone") << "N2" << 0 << false << "N2" << "0.55 0.45 0";
    }
    void currentParticipantsFigures() {
        QFETCH(QString, node);
        QFETCH(int, kind);
        QFETCH(bool, cost);
        QFETCH(QString, rolledUp);
        QFETCH(QString, expected);
        ModelTree f;
        plex(f, cost);
        KeyedCollection<TreeNode> nodes;
        KeyedCollection<AltGlobal> alts;
        KeyedCollection<KeyedCollection<float>> results;
        Restructure::getRollUpInfo(f.model, f.tn(node), kind, nodes, alts, results, Engine::shownComparison(f.model));
        QCOMPARE(f.keys(nodes).join(' '), rolledUp);
        QCOMPARE(alts.Count(), 3);
        QCOMPARE(alts.Item(2).AID, QString("A2"));
        QCOMPARE(results.KeyAt(1), QString("1"));
        QCOMPARE(figures(results), expected);
    }

    void withoutActiveAlternativesOnlyTheNodes() {
        ModelTree f;
        plex(f, false);
        f.model.store().mcAltsActive.Clear();
        KeyedCollection<TreeNode> nodes;
        KeyedCollection<AltGlobal> alts;
        KeyedCollection<KeyedCollection<float>> results;
        Restructure::getRollUpInfo(f.model, f.tn("N2"), 2, nodes, alts, results, Engine::shownComparison(f.model));
        QCOMPARE(f.keys(nodes), (QStringList{"N2", "N3"}));
        QCOMPARE(alts.Count(), 0);
        QCOMPARE(results.Count(), 0);
    }

    void participantsFiguresFromTheStoredRows() {
        QvTest::ModelFile file;
        ModelTree f;
        plex(f, true);
        f.model.mAdoCn = file.connection();
        file.execRows("INSERT INTO People (PID, PersonName) VALUES (?, ?)", {{3, "Sam"}, {1, "Combined"}, {2, "Dana"}});
        // Dana's priorities are the facilitator's; Sam has none under A2a; the combined participant has none at all.
        for (int pid : {2, 3})
            file.execRows("INSERT INTO NodeInfo (PID, NID, Lpriority) VALUES (?, ?, ?)",
                          {{pid, "N2", 0.6}, {pid, "N3", 0.4}, {pid, "N4", 0.5}, {pid, "N5", 0.5}, {pid, "N6", 1.0}});
        file.execRows("INSERT INTO AltsPrty (PID, AID, WRT, Lpriority) VALUES (?, ?, ?, ?)",
                      {{2, "A1", "N4", 0.8}, {2, "A2", "N4", 0.2}, {2, "A1", "N6", 0.3}, {2, "A2", "N6", 0.7},
                       {2, "A1", "N3", 0.25}, {2, "A2", "N3", 0.75}, {2, "A3", "N3", 0.0},
                       {3, "A1", "N4", 0.8}, {3, "A2", "N4", 0.2}, {3, "A2", "N3", 0.5}});
        KeyedCollection<TreeNode> nodes;
        KeyedCollection<AltGlobal> alts;
        KeyedCollection<KeyedCollection<float>> mine;
        Restructure::getRollUpInfo(f.model, f.tn("N2"), 2, nodes, alts, mine, Engine::shownComparison(f.model));
        KeyedCollection<KeyedCollection<KeyedCollection<float>>> theirs;
        Restructure::getRollUpParticipantInfo(f.model, f.tn("N2"), 2, nodes, theirs);
        QCOMPARE(theirs.Count(), 3);
        QCOMPARE(figures(theirs.Item("2")), QString("0.55 0.45 0 | 0.75 0.25 0"));
        // Missing figures are 0 and nothing is rescaled.
        QCOMPARE(figures(theirs.Item("3")), QString("0.4 0.1 0 | 0 1 0"));
        QCOMPARE(figures(theirs.Item("1")), QString("0 0 0 | 0 0 0"));

        // Without active alternatives every participant's entry is there and empty.
        f.model.store().mcAltsActive.Clear();
        KeyedCollection<KeyedCollection<KeyedCollection<float>>> none;
        Restructure::getRollUpParticipantInfo(f.model, f.tn("N2"), 2, nodes, none);
        QCOMPARE(none.Count(), 3);
        for (const auto &p : none) QCOMPARE(p.Count(), 0);
        f.model.mAdoCn.reset();
    }

    void addedJudgmentsKeepTheStoredOrder_data() {
        QTest::addColumn<QString>("wrt");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<double>("judgment");
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("stored");
        QTest::newRow("in order") << "N4" << "A1" << "A2" << 2.0 << "N4A1A2" << 2.0;
        QTest::newRow("swapped and inverted") << "N4" << "A2" << "A1" << 2.0 << "N4A1A2" << 0.5;
        QTest::newRow("character order: A12 before A3") << "N4" << "A3" << "A12" << 4.0 << "N4A12A3" << 0.25;
        QTest::newRow("a negative judgment is its inverse") << "N4" << "A1" << "A2" << -4.0 << "N4A1A2" << 0.25;
        QTest::newRow("the goal's old key") << "N0" << "A1" << "A2" << 3.0 << "N1A1A2" << 3.0;
    }
    void addedJudgmentsKeepTheStoredOrder() {
        QFETCH(QString, wrt);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(double, judgment);
        QFETCH(QString, key);
        QFETCH(double, stored);
        ModelTree f;
        Engine::ConvertAddJudgment(f.model, wrt, first, second, judgment, 0);
        QCOMPARE(f.model.mcJudgments.Count(), 1);
        const Judgment &j = f.model.mcJudgments.Item(key);
        QCOMPARE(j.WRT + j.N1 + j.N2, key);
        QCOMPARE(j.j, stored);
        QCOMPARE(j.PID, QString("0"));
        QVERIFY(j.Changed);
        // A second one for the pair replaces the first; a judgment of 0 adds nothing.
        Engine::ConvertAddJudgment(f.model, wrt, first, second, 0, 0);
        Engine::ConvertAddJudgment(f.model, wrt, second, first, judgment, 0);
        QCOMPARE(f.model.mcJudgments.Count(), 1);
        QCOMPARE(f.model.mcJudgments.Item(key).j, 1.0 / stored);
    }

    void refusalsChangeNothing() {
        SampleModel s("rollup-refusals");
        SampleModel &m = s;
        const int backups = m.model().mcBackups.Count();
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "Move to a node below the goal before doing a rollup.");
            m.mtv()->setSelectedItem(m.mtv()->Nodes("N1"));
            Restructure::mnuEditRollupWhat_Click(m.model(), m.restructure(), 1);
            QV_VERIFY_PROMPTS(p);
        }
        m.mtv()->setSelectedItem(m.mtv()->Nodes("N2"));
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbNo, "Priorities for non-active global alternatives will not be computed.");
            m.model().store().mcAltsActive.Remove(5);
            Restructure::mnuEditRollupWhat_Click(m.model(), m.restructure(), 2);
            QV_VERIFY_PROMPTS(p);
        }
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "You should activate all global alternatives before doing a rollup.");
            m.model().store().mcAltsActive.Clear();
            Restructure::mnuEditRollupWhat_Click(m.model(), m.restructure(), 1);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(m.model().mcBackups.Count(), backups);
        QCOMPARE(childKeys(m.mtv(), "N1"), (QStringList{"N2", "N3", "N4"}));
        QVERIFY(!m.model().mRollingUp);
    }

    void rollUpOfTheNodeForEveryParticipant() {
        SampleModel s("rollup-node");
        SampleModel &m = s;
        m.model().mAdoCn->Execute("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES ('N2', 'where the office is', 31231.5)");
        const double oldPriority = m.model().mcNodeinfo.Item("N2").Lpriority;
        const double shownN2overN3 = m.model().mcJudgments.Item("N1N2N3").j;
        std::vector<double> v;
        for (const QString &aid : m.model().mcAltsActive) {
            double x = 0;
            for (const QString c : {"N5", "N6"}) {
                const AltPrty *p = m.model().mcAltsPrty.Find(aid + c);
                x += m.model().mcNodeinfo.Item(c).Lpriority * (p ? p->Lpriority : 0);
            }
            v.push_back(x);
        }
        const std::vector<double> dana = s.stored(2, {"N5", "N6"});
        const double danaN2overN3 = s.scalar("SELECT J FROM Judgments WHERE PID = 2 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3'").toDouble();

        m.mtv()->setSelectedItem(m.mtv()->Nodes("N2"));
        Restructure::mnuEditRollupWhat_Click(m.model(), m.restructure(), 1);

        // A new node in the old one's place, selected; the old plex in the trash.
        QCOMPARE(childKeys(m.mtv(), "N1"), (QStringList{"N9", "N3", "N4"}));
        QCOMPARE(m.mtv()->SelectedItem().Key(), QString("N9"));
        QCOMPARE(m.mtv()->Nodes("N9").Children(), 0);
        QVERIFY(m.mtvTrash() && m.mtvTrash()->Nodes().Exists("N2"));
        QCOMPARE(m.model().mcNodeDefs.Item("N9").NodeName, QString("Location"));
        QVERIFY(!m.model().mRollingUp);
        QVERIFY(m.model().mTVchanged && m.model().mJdgChanged);
        // The copied cluster judgments give the new node the old one's priority.
        QVERIFY(qAbs(m.model().mcNodeinfo.Item("N9").Lpriority - oldPriority) < 1e-5);
        QCOMPARE(m.model().mcJudgments.Item("N1N3N9").j, 1.0 / shownN2overN3);
        // The recalculated judgments give the figures back, normalised.
        const std::vector<double> vn = normalised(v);
        for (int h = 1; h <= m.model().mcAltsActive.Count(); ++h)
            QVERIFY2(qAbs(m.model().mcAltsPrty.Item(m.model().mcAltsActive.Item(h) + "N9").Lpriority - vn[size_t(h - 1)]) < 1e-4,
                     qPrintable(m.model().mcAltsActive.Item(h)));

        // The document copy, and every participant's rows.
        QCOMPARE(s.scalar("SELECT INFODOC FROM Documents WHERE NID = 'N9'").toString(), QString("where the office is"));
        // The sample opens with the combined participant (1) shown: the facilitator is one of the others.
        QCOMPARE(m.model().mPID, 1.0f);
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM AltsPrty WHERE WRT = 'N9' AND PID IN (0, 2, 3)").toInt(), 15);
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM Judgments WHERE WRT = 'N9' AND PID = 0").toInt(), 10);
        QVERIFY(qAbs(s.scalar("SELECT J FROM Judgments WHERE PID = 2 AND WRT = 'N1' AND N1 = 'N3' AND N2 = 'N9'").toDouble() -
                     1.0 / danaN2overN3) < 1e-9);
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM Judgments WHERE N2 < N1").toInt(), 0);
        const std::vector<double> dn = normalised(dana);
        for (int i = 1; i <= 5; ++i) {
            const QString ai = m.model().mcAltsActive.Item(i);
            QVERIFY(qAbs(s.scalar("SELECT Lpriority FROM AltsPrty WHERE PID = 2 AND WRT = 'N9' AND AID = ?", {ai}).toDouble() -
                         dn[size_t(i - 1)]) < 1e-4);
            for (int k = i + 1; k <= 5; ++k) {
                const QString ak = m.model().mcAltsActive.Item(k);
                const double j = s.scalar("SELECT J FROM Judgments WHERE PID = 2 AND WRT = 'N9' AND N1 = ? AND N2 = ?", {ai, ak}).toDouble();
                QVERIFY2(qAbs(j - dana[size_t(i - 1)] / dana[size_t(k - 1)]) < 1e-4, qPrintable(ai + " " + ak));
            }
        }
    }

    void rollUpWithPeersKeepsTheSelection() {
        SampleModel s("rollup-peers");
        SampleModel &m = s;
        // The sample's annual cost is an ordinary objective (its value falls as
        // the rent rises); made a cost objective here, its figures invert.
        m.model().store().mcNodeinfo.Item("N4").jType = QStringLiteral("C");
        std::vector<double> inv;
        for (const QString &aid : m.model().mcAltsActive) inv.push_back(1.0 / m.model().mcAltsPrty.Item(aid + "N4").Lpriority);
        m.mtv()->setSelectedItem(m.mtv()->Nodes("N3"));
        Restructure::mnuEditRollupWhat_Click(m.model(), m.restructure(), 2);
        QCOMPARE(childKeys(m.mtv(), "N1"), (QStringList{"N9", "N10", "N11"}));
        QCOMPARE(m.model().mcNodeDefs.Item("N11").NodeName, QString("Annual cost"));
        for (const QString nid : {"N9", "N10", "N11"}) QCOMPARE(m.mtv()->Nodes(nid).Children(), 0);
        // Under the cost objective the figures are the normalised reciprocals.
        double s4 = 0;
        for (double x : inv) s4 += x;
        for (int h = 1; h <= 5; ++h)
            QVERIFY(qAbs(m.model().mcAltsPrty.Item(m.model().mcAltsActive.Item(h) + "N11").Lpriority - inv[size_t(h - 1)] / s4) < 1e-4);
    }

    // The replaced nodes leave the file with the roll-up's save and stay out
    // of it: no record of them but the trash can's state of its nodes is
    // left open for a later save to write back,
    // neither a judgment on the goal and its save nor a conversion of the
    // hierarchy brings a row of them again.
    void replacedNodesStayOutOfTheFile_data() {
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("replaced");
        QTest::newRow("facilitator, current node") << 0 << "N3" << 1 << QStringList{"N3", "N7", "N8"};
        QTest::newRow("combined, current node") << 1 << "N3" << 1 << QStringList{"N3", "N7", "N8"};
        QTest::newRow("facilitator, with peers") << 0 << "N2" << 2 << QStringList{"N2", "N5", "N6", "N3", "N7", "N8", "N4"};
    }
    void replacedNodesStayOutOfTheFile() {
        QFETCH(int, shown);
        QFETCH(QString, node);
        QFETCH(int, kind);
        QFETCH(QStringList, replaced);
        SampleModel s("rollup-stays-out");
        SampleModel &m = s;
        if (int(m.model().mPID) != shown) {
            QVariant pid(shown);
            m.model().subChangePerson(pid);
        }
        QCOMPARE(int(m.model().mPID), shown);
        const QString in = "('" + replaced.join("', '") + "')";
        const QStringList where{
            "SELECT COUNT(*) FROM NodeInfo WHERE NID IN " + in,
            "SELECT COUNT(*) FROM Judgments WHERE WRT IN " + in + " OR N1 IN " + in + " OR N2 IN " + in,
            "SELECT COUNT(*) FROM AltsPrty WHERE WRT IN " + in,
            "SELECT COUNT(*) FROM AltsData WHERE WRT IN " + in,
            "SELECT COUNT(*) FROM AltsValues WHERE WRT IN " + in,
            "SELECT COUNT(*) FROM llCritFormulas WHERE WRT IN " + in,
            "SELECT COUNT(*) FROM llCritIntensities WHERE WRT IN " + in,
        };
        auto rowsOfReplaced = [&](const char *when) {
            for (const QString &q : where) QVERIFY2(s.scalar(q).toInt() == 0, qPrintable(QString(when) + ": " + q));
        };
        auto recordsOfReplaced = [&] {
            auto gone = [&](const QString &nid) { return replaced.contains(nid, Qt::CaseInsensitive); };
            for (const Judgment &j : m.model().mcJudgments)
                QVERIFY2(!gone(j.WRT) && !gone(j.N1) && !gone(j.N2), qPrintable(j.WRT + j.N1 + j.N2));
            for (const AltPrty &r : m.model().mcAltsPrty) QVERIFY2(!gone(r.WRT), qPrintable(r.AID + r.WRT));
            for (const AltData &r : m.model().mcAltsData) QVERIFY2(!gone(r.WRT), qPrintable(r.AID + r.WRT));
            for (const AltValue &r : m.model().mcAltsValues) QVERIFY2(!gone(r.WRT), qPrintable(r.AID + r.WRT));
            for (const llCritFormula &r : m.model().mcLLcritFormulas) QVERIFY2(!gone(r.WRT), qPrintable(r.WRT));
            for (const llCritIntensity &r : m.model().mcLLcritIntensities) QVERIFY2(!gone(r.WRT), qPrintable(r.WRT + r.IID));
        };

        m.mtv()->setSelectedItem(m.mtv()->Nodes(node));
        Restructure::mnuEditRollupWhat_Click(m.model(), m.restructure(), kind);
        QVERIFY(!m.model().mEditsNotInWorkingCopy);
        rowsOfReplaced("after the roll-up");
        recordsOfReplaced();

        // A judgment on the goal, saved.
        Judgment *goal = nullptr;
        for (Judgment &j : m.model().store().mcJudgments)
            if (j.WRT.value() == "N1" && !goal) goal = &j;
        QVERIFY(goal);
        Judgment &j = *goal;
        j.j = j.j.value() * 2;
        j.Changed = true;
        m.model().mJdgChanged = true;
        m.model().changes().note(ModelChange::Judgments, "N1");
        m.save();
        QVERIFY(!m.model().mEditsNotInWorkingCopy);
        rowsOfReplaced("after a later save");

        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "WARNING: This will place the alternatives under each of the lowest level sub-objectives.");
            Restructure::mnuFileConvertToIncompleteHierarchy_Click(m.model(), m.restructure());
            QV_VERIFY_PROMPTS(p);
        }
        if (m.model().mEditsNotInWorkingCopy) m.save();
        rowsOfReplaced("after the conversion");
        recordsOfReplaced();
    }

    void aFailedWriteLeavesTheModelAsItWas_data() {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("document copy") << "BEFORE INSERT ON main.Documents WHEN NEW.NID = 'N9'";
        QTest::newRow("cluster judgment copy") << "BEFORE INSERT ON main.Judgments WHEN NEW.WRT = 'N1' AND NEW.N2 = 'N9'";
        QTest::newRow("participants' priorities") << "BEFORE INSERT ON main.AltsPrty WHEN NEW.WRT = 'N9'";
        QTest::newRow("participants' judgments") << "BEFORE INSERT ON main.Judgments WHEN NEW.WRT = 'N9'";
    }
    void aFailedWriteLeavesTheModelAsItWas() {
        QFETCH(QString, trigger);
        SampleModel s("rollup-failure");
        SampleModel &m = s;
        m.model().mAdoCn->Execute("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES ('N2', 'where the office is', 31231.5)");
        m.model().SaveAndMakeRevertBackup("test");
        const QStringList before = QvTest::everyRow(*m.model().mAdoCn);
        const int prty = m.model().mcAltsPrty.Count(), judgments = m.model().mcJudgments.Count();
        m.model().mAdoCn->Execute("CREATE TEMP TRIGGER injected " + trigger + " BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
        m.mtv()->setSelectedItem(m.mtv()->Nodes("N2"));
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "The rollup failed: ");
            Restructure::mnuEditRollupWhat_Click(m.model(), m.restructure(), 1);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(QvTest::everyRow(*m.model().mAdoCn), before);
        QCOMPARE(childKeys(m.mtv(), "N1"), (QStringList{"N2", "N3", "N4"}));
        QCOMPARE(childKeys(m.mtv(), "N2"), (QStringList{"N5", "N6"}));
        QCOMPARE(m.model().mcAltsPrty.Count(), prty);
        QCOMPARE(m.model().mcJudgments.Count(), judgments);
        QVERIFY(!m.model().mcNodeDefs.Exists("N9"));
        QVERIFY(!m.model().mRollingUp);
    }
};

QV_TEST_MAIN(tst_Rollup)
} // namespace tests_rollup
#include "tst_rollup.moc"
