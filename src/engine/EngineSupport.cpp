#include "model/SqlChecks.h"
#include "model/EngineScratch.h"
#include "common/Guards.h"
#include "engine/EngineSupport.h"
#include "engine/ClusterInput.h"
#include "engine/ShownComparison.h"
#include "engine/JudgmentWrite.h"
#include "engine/ActiveParticipants.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "model/ModelStore.h"

namespace Engine {

NodeInfo &nodeRecord(ModelContext &m, const QString &nid) {
    if (NodeInfo *r = m.store().mcNodeinfo.Find(nid)) return *r;
    NodeInfo r;
    r.NID = nid;
    return m.store().mcNodeinfo.Add(r, nid);
}

AltPrty &altRecord(ModelContext &m, const QString &aid, const QString &WRT) {
    // Called for every alternative of every covering objective a
    // recalculation passes: the key is built in one buffer that keeps its storage.
    thread_local QString key;
    key.resize(0);   // keeps its storage, as clear() would not
    key.append(aid).append(WRT);
    if (AltPrty *r = m.store().mcAltsPrty.Find(key)) return *r;
    AltPrty r;
    r.AID = aid;
    r.WRT = WRT;
    return m.store().mcAltsPrty.Add(r, aid + WRT);   // a key of its own: the buffer stays unshared
}

bool stampNode(NodeInfo &r, const ShownComparison &comparison) {
    // Every node of a recalculation is stamped: the usual case (already "I",
    // the same modes) writes nothing.
    bool changed = false;
    auto is = [&](char16_t c) { return r.jType.size() == 1 && r.jType.constData()->unicode() == c; };
    if (!is(u'C') && !is(u'R') && !is(u'I')) {
        r.jType = QStringLiteral("I");
        changed = true;
    }
    if (!r.jMode.isSharedWith(comparison.mode)) {
        changed |= r.jMode != comparison.mode;
        r.jMode = comparison.mode;
    }
    if (!r.jQMode.isSharedWith(comparison.questionnaireMode)) {
        changed |= r.jQMode != comparison.questionnaireMode;
        r.jQMode = comparison.questionnaireMode;
    }
    return changed;
}

CalcState &calcState() {
    static CalcState s;
    return s;
}

float storedJudgment(const ModelContext &m, const QString &WRT, const QString &a, const QString &b) {
    const bool inOrder = QString::compare(a, b, Qt::CaseSensitive) < 0;
    // Called for every pair of every cluster: the key is built in one buffer
    // that keeps its capacity between calls.
    thread_local QString key;
    key.resize(0);   // keeps its storage, as clear() would not
    key.append(WRT).append(inOrder ? a : b).append(inOrder ? b : a);
    const Judgment *jr = m.mcJudgments.Find(key);
    if (!jr || jr->j == 0.0) return 0.0f;
    return inOrder ? float(jr->j) : float(1.0 / jr->j);
}

void orderPair(QString &n1, QString &n2, double &j) {
    if (QString::compare(n1, n2, Qt::CaseSensitive) > 0) {
        std::swap(n1, n2);
        if (j != 0.0) j = 1.0 / j;
    }
}

void addJudgment(ModelContext &m, const QString &WRT, const QString &a, const QString &b, double j, const QString &PID) {
    if (j < 0.0) j = -1.0 / j;
    JudgmentWrite how;
    how.missing = JudgmentWrite::Missing::Ignored;
    how.pid = PID;
    writeJudgment(m, WRT, a, b, j, how);
}

ClusterKeys clusterKeys(const HierarchyTree &tree, const QString &key) {
    ClusterKeys c;
    const int at = tree.find(key);
    if (at < 0) return c;
    const HierarchyNode &n = tree.node(at);
    c.key = n.key;
    c.children.reserve(qsizetype(n.children.size()));
    for (const int child : n.children) c.children << tree.node(child).key;
    c.found = true;
    return c;
}

ClusterKeys clusterKeys(ModelContext &m, const QString &key) { return clusterKeys(m.hierarchy(), key); }

int countDormantChildren(ModelContext &m, const ClusterKeys &cluster, const ShownComparison &comparison) {
    // Counted on the cluster as it is laid out; the cluster a view shows stays its own.
    const LaidOutCluster c = laidOutAsShown(m, cluster, comparison);
    int count = 0;
    for (int i = 1; i <= c.size(); ++i)
        if (c.isDormant(i)) ++count;
    return count;
}

QList<int> participantsToCombine(ModelContext &m) {
    engineScratch(m).mPeopleToCombine = SqlChecks::sqlPeopleToCombine(m.mPeopleActive, m.mDbSource);
    QList<int> out;
    if (!m.mAdoCn) throw QvError(QStringLiteral("No model is open"));
    db::Recordset rs;
    SqlChecks::openBoundedQuery(rs, engineScratch(m).mPeopleToCombine, *m.mAdoCn);
    for (; !rs.eof(); rs.MoveNext()) out << rs.value(QStringLiteral("PID")).toInt();
    return out;
}

bool loadActiveParticipants(ModelContext &m) {
    IndivBas::subLoadActiveParticipants(m);
    return engineScratch(m).mNumToCombine > 0;
}

QString sevenDigits(double v) { return QString::number(v, 'g', 7); }

void ConvertAddJudgment(ModelContext &m, const QString &WRT, const QString &first, const QString &second, double judgment, int pid) {
    addJudgment(m, WRT == QLatin1String("N0") ? QStringLiteral("N1") : WRT, first, second, judgment, QString::number(pid));
}

} // namespace Engine
