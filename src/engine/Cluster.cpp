// The cluster under a node and the alternatives' values under a covering objective.
#include "common/Guards.h"
#include "model/EngineScratch.h"
#include "platform/QvError.h"
#include "engine/ClusterInput.h"
#include "engine/EngineState.h"
#include "engine/EngineSupport.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"

#include <algorithm>
#include <numeric>

using namespace Engine;

namespace {

// The cluster laid out in the engine's arrays, its intensities while they are compared.
void layOutShown(ModelContext &m, const ClusterKeys &cluster, bool intensities, int &n) {
    // Without any intensity records the intensities view keeps the cluster it had.
    if (intensities && m.mcLLcritIntensities.Count() == 0) return;
    if (!cluster.found) {
        engineScratch(m).ClusterNIDs.assign(1, QString());
        engineScratch(m).ClusterDormantFlags.assign(1, false);
        n = 0;
        return;
    }
    n = layoutCluster(m, intensities, cluster.key, cluster.children.constData(), int(cluster.children.size()), nullptr,
                      nullptr);
}

} // namespace

void ModelContext::setClusterNIDs(const ClusterKeys &cluster, int &n) {
    // Given no comparison of a view: the model's own.
    layOutShown(*this, cluster, Engine::comparingIntensities(*this), n);
}

int ModelContext::setClusterNIDs(const ClusterKeys &cluster) {
    int n = 0;
    setClusterNIDs(cluster, n);
    return n;
}

int ModelContext::setClusterNIDs(const ClusterKeys &cluster, const ShownComparison &comparison) {
    int n = 0;
    layOutShown(*this, cluster, comparison.intensities, n);
    return n;
}

void ModelContext::setClusterNIDs(const QString &key, int &n) { setClusterNIDs(clusterKeys(*this, key), n); }

int ModelContext::setClusterNIDs(const QString &key) { return setClusterNIDs(clusterKeys(*this, key)); }

int ModelContext::setClusterNIDs(const QString &key, const ShownComparison &comparison) {
    return setClusterNIDs(clusterKeys(*this, key), comparison);
}

namespace {

// Lays a cluster out into nids and dormant (entry 0 unused): the objective's
// intensities when intensities is set (those of the objective sel, their
// flags under WRT), else the children given, else the active alternatives.
// find looks a child's record up; records, when given, takes the records in
// the cluster's order.
template <class Find, class Record>
int layOutInto(const ModelContext &m, bool intensities, const QString &sel, const QString &WRT, const QString *children,
               int count, Find &&find, std::vector<Record *> *records, std::vector<QString> &nids,
               std::vector<bool> &dormant) {
    // Position 0 is unused; the arrays keep their storage between clusters.
    nids.resize(1);
    if (!nids[0].isNull()) nids[0] = QString();
    dormant.resize(1);
    dormant[0] = false;
    if (records) {
        records->resize(1);
        (*records)[0] = nullptr;
    }
    // Runs once per cluster of every recalculation: the elements go straight
    // into the cluster arrays, with their priorities kept aside only when
    // they are to be ordered by them; the arrays aside keep their storage
    // from one cluster to the next.
    struct Aside {
        std::vector<double> prty;
        std::vector<int> order;
        std::vector<QString> keys;
        std::vector<bool> flags;
        std::vector<Record *> found;
        QString key;
    };
    thread_local Aside aside;
    std::vector<double> &prty = aside.prty;
    prty.clear();
    const bool reorder = m.mReorderB4Compare && !intensities;
    auto put = [&](const QString &key, double p, bool isDormant) {
        nids.push_back(key);
        dormant.push_back(isDormant);
        if (reorder) prty.push_back(p);
    };
    if (intensities) {
        // The current objective's intensities in collection order, their
        // dormant flags under the node passed; the flag array keeps one entry
        // for every intensity record of the model (those beyond n false).
        for (const llCritIntensity &r : m.mcLLcritIntensities)
            if (r.WRT.compare(sel, Qt::CaseInsensitive) == 0) {
                const llCritIntensity *own = m.mcLLcritIntensities.Find(WRT + r.IID);
                put(r.IID, r.Lpriority, own && own->Dormant);
            }
        const int taken = int(nids.size()) - 1;
        if (int(dormant.size()) < m.mcLLcritIntensities.Count() + 1) dormant.resize(std::size_t(m.mcLLcritIntensities.Count()) + 1, false);
        return taken;
    } else if (count > 0) {
        nids.reserve(std::size_t(count) + 1);
        dormant.reserve(std::size_t(count) + 1);
        for (int k = 0; k < count; ++k) {
            const QString &key = children[k];
            Record *ni = find(k, key);
            if (records) records->push_back(ni);
            put(key, ni ? ni->Lpriority : 0.0, ni && ni->Dormant);
        }
    } else {
        nids.reserve(m.mcAltsActive.Count() + 1);
        dormant.reserve(m.mcAltsActive.Count() + 1);
        QString &key = aside.key;
        for (const QString &aid : m.mcAltsActive) {
            key.resize(0);   // keeps its storage, as clear() would not
            key.append(aid).append(WRT);
            if (const AltPrty *ap = m.mcAltsPrty.Find(key))
                put(aid, ap->Lpriority, ap->Dormant);
            else
                put(aid, 0.0, aid.compare(QStringLiteral("A0"), Qt::CaseInsensitive) == 0);
        }
    }
    const int n = int(nids.size()) - 1;
    if (reorder && n > 1) {
        std::vector<int> &order = aside.order;
        order.resize(std::size_t(n));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return prty[a] > prty[b]; });
        std::vector<QString> &keys = aside.keys;
        keys.assign(nids.begin() + 1, nids.end());
        std::vector<bool> &flags = aside.flags;
        flags.assign(dormant.begin() + 1, dormant.end());
        std::vector<Record *> &found = aside.found;
        found.clear();
        if (records && int(records->size()) == n + 1) found.assign(records->begin() + 1, records->end());
        for (int k = 0; k < n; ++k) {
            nids[k + 1] = keys[order[k]];
            dormant[k + 1] = flags[order[k]];
            if (!found.empty()) (*records)[k + 1] = found[order[k]];
        }
        keys.clear();   // the keys are let go; the storage stays
    }
    return n;
}

} // namespace

int Engine::layoutCluster(ModelContext &m, bool intensities, const QString &WRT, const QString *children, int count,
                          NodeInfo *const *known, std::vector<NodeInfo *> *records) {
    const QString sel = intensities ? m.selectedNodeKey() : QString();
    auto find = [&](int k, const QString &key) { return known && known[k] ? known[k] : m.store().mcNodeinfo.Find(key); };
    return layOutInto(m, intensities, sel, WRT, children, count, find, records, engineScratch(m).ClusterNIDs,
                      engineScratch(m).ClusterDormantFlags);
}

int Engine::layoutCluster(ModelContext &m, const ClusterInput &in, NodeInfo *const *known, std::vector<NodeInfo *> *records) {
    // The intensities of the objective named, else of the tree's selection.
    const bool intensities = in.comparison.intensities;
    const QString sel = !intensities ? QString() : !in.objective.isEmpty() ? in.objective : m.selectedNodeKey();
    auto find = [&](int k, const QString &key) { return known && known[k] ? known[k] : m.store().mcNodeinfo.Find(key); };
    return layOutInto(m, intensities, sel, in.cluster.key, in.cluster.children.constData(),
                      int(in.cluster.children.size()), find, records, engineScratch(m).ClusterNIDs, engineScratch(m).ClusterDormantFlags);
}

Engine::LaidOutCluster Engine::laidOutAsShown(ModelContext &m, const ClusterKeys &cluster, const ShownComparison &comparison) {
    ClusterInput in;
    in.cluster = cluster;
    in.comparison = comparison;
    if (comparison.intensities) {
        if (m.mcLLcritIntensities.Count() == 0) return LaidOutCluster();
        in.objective = m.selectedNodeKey();
    }
    return laidOutCluster(m, in);
}

Engine::LaidOutCluster Engine::laidOutCluster(const ModelContext &m, const ClusterInput &in) {
    LaidOutCluster out;
    out.WRT = in.cluster.key;
    if (!in.cluster.found) return out;
    auto find = [&](int, const QString &key) { return m.mcNodeinfo.Find(key); };
    layOutInto(m, in.comparison.intensities, in.objective, in.cluster.key, in.cluster.children.constData(),
               int(in.cluster.children.size()), find, static_cast<std::vector<const NodeInfo *> *>(nullptr), out.keys,
               out.dormant);
    return out;
}

void ModelContext::subSetgcAltsValue(const QString &AID, const QString &WRT, float prty) {
    try {
        // Called for every alternative of every covering objective a
        // recalculation passes: the key is built in one buffer that keeps its
        // storage.
        thread_local QString key;
        key.resize(0);   // keeps its storage, as clear() would not
        key.append(AID).append(WRT);
        AltValue *v = store().mcAltsValues.Find(key);
        if (!v) {
            AltValue r;
            r.AID = AID;
            r.WRT = WRT;
            v = &store().mcAltsValues.Add(r, AID + WRT);   // a key of its own: the buffer stays unshared
        }
        v->Value = prty;
        v->Changed = true;
        mAltValuesChanged = true;
    } catch (const QvError &e) {
        // The value stays as it was; the synthesis reads the priority record.
        Guards::quietlyFailed("subSetgcAltsValue", e.message());
    }
}

// subNormalizegcAltsValues, which also links alternatives through their
// judgments, is in engine/ModelContext_linkvalues.cpp.
