// Local priorities of a cluster from the stored judgments, given priorities
// turned into judgments, and global priorities and overall inconsistency.
#include "common/Guards.h"
#include "model/EngineScratch.h"
#include "engine/ClusterInput.h"
#include "engine/EngineState.h"
#include "engine/EngineSupport.h"
#include "engine/Functions.h"
#include "engine/JudgmentIndex.h"
#include "model/ModelContext.h"
#include "model/ops/AssessmentWrites.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#include <optional>

using namespace Engine;
using Functions::SingleMatrix;
using Functions::SingleVector;

namespace {

// Sets a field to a value and tells whether that changed it. A record is
// marked for the save only when one of its fields changes: a recalculation
// that comes to the priorities already held (and saved) leaves nothing to write.
template <typename T, typename V>
bool setField(T &field, const V &value) {
    const T v = T(value);
    if (field == v) return false;
    field = v;
    return true;
}

// The children's records and dormant flags of a cluster laid out in tree
// order, as layoutCluster sets them, with the keys left where they are.
int layoutInPlace(ModelContext &m, const ClusterSource &source, std::vector<NodeInfo *> &records) {
    std::vector<bool> &dormant = engineScratch(m).ClusterDormantFlags;
    dormant.resize(1);
    dormant[0] = false;
    records.resize(1);
    records[0] = nullptr;
    for (int k = 0; k < source.count; ++k) {
        NodeInfo *ni = source.records && source.records[k] ? source.records[k] : m.store().mcNodeinfo.Find(source.children[k]);
        records.push_back(ni);
        dormant.push_back(ni && ni->Dormant);
    }
    return source.count;
}

// The cluster's children are read in place: objectives in tree order, with an index of the judgments.
bool keysInPlace(const ModelContext &m, const ClusterSource &source, const JudgmentIndex *index) {
    return source.keysInPlace && index && source.count > 0 && !source.comparison->intensities && !m.mReorderB4Compare;
}

bool isGoal(const QString &nid) { return nid.compare(QStringLiteral("N1"), Qt::CaseInsensitive) == 0; }
bool isIdeal(const QString &aid) { return aid.compare(QStringLiteral("A0"), Qt::CaseInsensitive) == 0; }

// The judgment matrix of the cluster's active elements from the stored
// judgments, in cluster order; returns the number of active elements.
int fillFromStored(ModelContext &m, const QString &WRT, int n, SingleMatrix &A) {
    int r = 0;
    for (int d = 1; d <= n; ++d) {
        if (engineScratch(m).ClusterDormantFlags[d]) continue;
        ++r;
        int s = r;
        for (int c = d + 1; c <= n; ++c) {
            if (engineScratch(m).ClusterDormantFlags[c]) continue;
            ++s;
            A[r][s] = storedJudgment(m, WRT, engineScratch(m).ClusterNIDs[d], engineScratch(m).ClusterNIDs[c]);
        }
    }
    return r;
}

// Gives each active position the next compact priority and 0 to a dormant one.
void spread(const ModelContext &m, int n, int active, SingleVector &w) {
    if (active >= n) return;
    thread_local SingleVector compact;   // keeps its storage from one cluster to the next
    compact.assign(w.begin(), w.begin() + active + 1);
    int next = 1;
    for (int k = 1; k <= n; ++k) w[k] = engineScratch(m).ClusterDormantFlags[k] ? 0.0f : compact[next++];
}

// The ideal alternative gets the largest priority and all are divided by 1 plus it.
void applyIdeal(const ModelContext &m, int n, SingleVector &w) {
    for (int g = 1; g <= n; ++g) {
        if (!isIdeal(engineScratch(m).ClusterNIDs[g])) continue;
        float largest = 0.0f;
        for (int k = 1; k <= n; ++k)
            if (w[k] > largest) largest = w[k];
        w[g] = largest;
        for (int k = 1; k <= n; ++k) w[k] = w[k] / (1.0f + largest);
        return;
    }
}

// Whether a node with this formula (null for none) takes its priorities from judgments.
bool fromJudgments(const llCritFormula *f) {
    int ftype = 8;
    if (f) {
        bool ok = false;
        ftype = f->FType.trimmed().toInt(&ok);
        if (!ok) ftype = 8;
    }
    return ftype == 9 || ftype == 8;
}

} // namespace

void ModelContext::CalculateWRT(const QString &key) { calculateCluster(*this, clusterKeys(*this, key), nullptr, nullptr); }

void Engine::calculateCluster(ModelContext &fm, const ClusterKeys &cluster, const JudgmentIndex *index, ClusterResult *result) {
    calculateCluster(fm, cluster, shownComparison(fm), index, result);
}

void Engine::calculateCluster(ModelContext &fm, const ClusterKeys &cluster, const ShownComparison &comparison,
                              const JudgmentIndex *index, ClusterResult *result) {
    if (!cluster.found) {
        // A node that is gone: there is no cluster to calculate and no
        // record to write (an empty key would make one without a key).
        engineScratch(fm).ClusterNIDs.assign(1, QString());
        engineScratch(fm).ClusterDormantFlags.assign(1, false);
        return;
    }
    ClusterSource source;
    source.WRT = &cluster.key;
    source.children = cluster.children.constData();
    source.count = int(cluster.children.size());
    source.comparison = &comparison;
    calculateCluster(fm, source, index, result);
}

void Engine::calculateCluster(ModelContext &fm, const ClusterSource &source, const JudgmentIndex *index,
                              ClusterResult *result) {
    const QString &WRT = *source.WRT;
    const ShownComparison &comparison = *source.comparison;
    const bool noChildren = source.count == 0;
    // Every node of a recalculation passes here: the children's records as
    // the layout found them, and the matrix and vector, keep their storage;
    // the matrix and vector grow to the largest cluster so far, and a cluster
    // uses (and clears) their first n + 1 rows and columns, as every step
    // below is told n.
    struct Scratch {
        std::vector<NodeInfo *> records;
        SingleMatrix A;
        SingleVector w;
    };
    thread_local Scratch scratch;
    std::vector<NodeInfo *> &records = scratch.records;
    const bool inPlace = keysInPlace(fm, source, index);
    const int n = inPlace ? layoutInPlace(fm, source, records)
                          : layoutCluster(fm, comparison.intensities, WRT, source.children, source.count, source.records,
                                          &records);
    std::vector<QString> &nids = engineScratch(fm).ClusterNIDs;
    // Element k's key at keys[k - 1], where it was laid out or in place.
    const QString *const keys = inPlace ? source.children : nids.data() + 1;

    // Whether anything this calculation writes differs from what it finds.
    bool changed = false;
    const auto report = qScopeGuard([&] {
        if (result && changed) result->changed = true;
    });
    // Records made here are new to the model, so they are changes.
    const int nodeRecords = fm.mcNodeinfo.Count(), altRecords = fm.mcAltsPrty.Count();
    const auto madeRecords = [&] { return fm.mcNodeinfo.Count() != nodeRecords || fm.mcAltsPrty.Count() != altRecords; };

    if (noChildren && fm.mcAltsActive.Count() == 1) {
        NodeInfo &own = source.self ? *source.self : nodeRecord(fm, WRT);
        changed |= setField(own.Assessed, true);
        AltPrty &a = altRecord(fm, nids[1], WRT);
        if (setField(a.Lpriority, 1.0) || madeRecords()) {
            a.Changed = true;
            changed = true;
        }
        changed |= madeRecords();
        return;
    }
    const bool altsCluster = noChildren && fm.mcAltsActive.Count() > 0;
    SingleMatrix &A = scratch.A;
    SingleVector &w = scratch.w;
    if (int(A.size()) < n + 1) {
        A = Functions::NewMatrix(n);
        w = Functions::NewVector(n);
    } else {
        for (int i = 0; i <= n; ++i) std::fill(A[i].begin(), A[i].begin() + n + 1, 0.0f);
        std::fill(w.begin(), w.begin() + n + 1, 0.0f);
    }
    float lambda = 0.0f;
    int missing = 0;
    NodeInfo *self = source.self;   // the node's own record, once it is needed

    if (n >= 2) {
        if (result) {
            result->cluster = true;
            result->priorities.clear();
        } else {
            engineScratch(fm).mcClusterPriorities.Clear();
        }
        // The children's codes hold for the cluster while it is laid out in tree order.
        const bool treeOrder = source.count > 0 && !fm.mReorderB4Compare && !comparison.intensities;
        const int m = index ? index->fill(WRT, keys, engineScratch(fm).ClusterDormantFlags, n, A, treeOrder ? source.codes : nullptr, source.code)
                            : fillFromStored(fm, WRT, n, A);
        Functions::subFillReciprocals(m, A);
        if (!Functions::fcnJudgmentsSpanAllElements(A, m)) {
            // The window is told below: its cluster arrays hold this cluster.
            if (inPlace) layoutCluster(fm, comparison.intensities, WRT, source.children, source.count, source.records, nullptr);
            for (int k = 1; k <= n; ++k)
                if (NodeInfo *ni = fm.store().mcNodeinfo.Find(nids[k]); ni && setField(ni->Lpriority, 0.0)) {
                    ni->Changed = true;
                    changed = true;
                }
            if (!self) self = &nodeRecord(fm, WRT);
            fm.windowHooks().showPriorityFillsOff();
            // As before, the node's own record is not marked here.
            changed |= setField(self->Assessed, false) | setField(self->EigenValue, 0.0) |
                       setField(self->numMissing, qint16(0)) | madeRecords();
            return;
        }
        if (!self) self = &nodeRecord(fm, WRT);
        Functions::subCalcPrioritiesAndLambda(m, A, w, lambda, missing);
        spread(fm, n, m, w);
    } else if (n == 1) {
        w[1] = 1.0f;
        lambda = 1.0f;
        if (!self) self = &nodeRecord(fm, WRT);
    }

    if (altsCluster) {
        applyIdeal(fm, n, w);
        // The node's formula decides whether the values are normalised; a node
        // without one gets the pairwise formula with its first alternative.
        int ftype = 0;
        if (n >= 1) {
            if (const llCritFormula *f = fm.mcLLcritFormulas.Find(WRT)) {
                bool ok = false;
                const int t = f->FType.trimmed().toInt(&ok);
                if (ok) ftype = t;
            } else {
                llCritFormula nf;
                nf.WRT = WRT;
                nf.FType = QStringLiteral("9");
                fm.store().mcLLcritFormulas.Add(nf, WRT);
                fm.mLLcritFormulasChanged = true;
                changed = true;
                if (n >= 2) ftype = 9;
            }
        }
        // The values are set and normalised as ever; the normalisation reaches
        // every alternative's value under the node, so those are held first,
        // and a value that comes out as it was keeps the mark it had.
        struct Held {
            AltValue *value;
            double was;
            bool marked;
        };
        thread_local std::vector<Held> held;
        held.clear();
        thread_local QString key;
        for (const AltGlobal &g : fm.mcAltsGlobal) {
            key.resize(0);
            key.append(g.AID).append(WRT);
            if (AltValue *v = fm.store().mcAltsValues.Find(key)) held.push_back({v, v->Value, v->Changed});
        }
        for (int k = 1; k <= n; ++k) {   // the cluster's own, should one not be among them
            key.resize(0);
            key.append(nids[k]).append(WRT);
            if (AltValue *v = fm.store().mcAltsValues.Find(key)) held.push_back({v, v->Value, v->Changed});
        }
        const int valueRecords = fm.mcAltsValues.Count();
        const bool valuesMarked = fm.mAltValuesChanged;
        const bool linking = fm.mcAltsActiveSavedWhileLinkingAlts.Count() > 0;
        for (int k = 1; k <= n; ++k) {
            const int before = fm.mcAltsPrty.Count();
            AltPrty &a = altRecord(fm, nids[k], WRT);
            if (setField(a.Lpriority, w[k]) || fm.mcAltsPrty.Count() != before) {
                a.Changed = true;
                changed = true;
            }
            fm.subSetgcAltsValue(nids[k], WRT, w[k]);
        }
        if (ftype == 9) fm.subNormalizegcAltsValues(n, nids, WRT);
        bool valuesChanged = linking || fm.mcAltsValues.Count() != valueRecords;
        if (!valuesChanged)
            for (const Held &h : held)
                if (h.value->Value != h.was) {
                    valuesChanged = true;
                    break;
                }
        if (valuesChanged) {
            changed = true;
        } else {
            for (const Held &h : held) h.value->Changed = h.marked;
            fm.mAltValuesChanged = valuesMarked;
        }
    } else {
        for (int k = 1; k <= n; ++k) {
            const int before = fm.mcNodeinfo.Count();
            NodeInfo &child = k < int(records.size()) && records[k] ? *records[k] : nodeRecord(fm, keys[k - 1]);
            if (setField(child.Lpriority, w[k]) || fm.mcNodeinfo.Count() != before) {
                child.Changed = true;
                changed = true;
            }
            if (engineScratch(fm).mLprioritiesToAllParticipants && fm.mAdoCn) {
                Guards::Quietly("calculateCluster", [&] {
                    AssessmentWrites::setPriorityForParticipants(fm, keys[k - 1], sevenDigits(w[k]).toDouble());
                });
            }
        }
    }
    const int before = fm.mcNodeinfo.Count();
    if (!self) self = &nodeRecord(fm, WRT);
    const bool own = setField(self->EigenValue, lambda) | setField(self->numMissing, qint16(missing)) |
                     setField(self->Assessed, true) | stampNode(*self, comparison) | (fm.mcNodeinfo.Count() != before);
    if (own) {
        self->Changed = true;
        changed = true;
    }
    changed |= madeRecords();
    if (n >= 2) {
        if (result)
            result->priorities.assign(w.begin() + 1, w.begin() + 1 + n);
        else
            for (int k = 1; k <= n; ++k) engineScratch(fm).mcClusterPriorities.Add(QVariant(w[k]));
    }
}

struct Engine::PlexRun::Node {
    int slot = 0;    // the node's place in the key and record arrays
    int first = 0;   // its children's place there
    int count = 0;
};

struct Engine::PlexRun::Storage {
    std::vector<Node> nodes;            // in pre-order
    // The keys, records and key codes with each node's children side by side
    // (the node the walk started at first), so that a cluster reads its
    // elements from one run of them.
    std::vector<QString> keys;
    std::vector<NodeInfo *> records;
    std::vector<quint64> codes;
    CodeTable byCode;                   // folded key code -> position in pre-order
    bool byCodeComplete = true;         // every key has a code, and no two fold alike
    // What the arrays were made from. A run from the same node while the
    // tree's structure and the set of node records are as they were would
    // make the same arrays again, so it takes them as they are.
    bool made = false;
    std::vector<int> leaves;            // the bare leaves' positions by their records' addresses, once asked for
    bool leavesMade = false;
    int start = -1;                     // the start node's position in the hierarchy
    quint64 treeStamp = 0;
    KeyedCollectionStamp recordsStamp;
    bool describes(const ModelContext &m, const HierarchyTree &tree, int from) const {
        return made && from == start && tree.structureStamp() == treeStamp && m.mcNodeinfo.stamp() == recordsStamp;
    }
};

std::unique_ptr<Engine::PlexRun::Storage> &Engine::PlexRun::spare() {
    thread_local std::unique_ptr<Storage> s;
    return s;
}

Engine::PlexRun::PlexRun(ModelContext &m, const QString &startKey, const ShownComparison &comparison)
    : mComparison(comparison) {
    if (spare()) mData = std::move(spare());
    else mData = std::make_unique<Storage>();
    Storage &d = *mData;
    const HierarchyTree &tree = m.hierarchy();
    const int from = tree.find(startKey);
    if (from < 0) {
        d.made = false;
        d.nodes.clear();
        return;
    }
    if (d.describes(m, tree, from)) return;
    d.made = false;
    d.leavesMade = false;
    d.nodes.clear();
    d.byCode.clear();
    d.byCodeComplete = true;
    d.start = from;
    d.treeStamp = tree.structureStamp();
    d.recordsStamp = m.mcNodeinfo.stamp();
    // The plex lies in pre-order from its start node to its end.
    const HierarchyNode *const plex = &tree.node(from);
    const std::size_t size = std::size_t(plex->end - from);
    d.nodes.resize(size);
    int first = 1;
    for (std::size_t i = 0; i < size; ++i) {
        Node &x = d.nodes[i];
        x.first = first;
        x.count = int(plex[i].children.size());
        first += x.count;
    }
    d.keys.resize(size);
    d.records.resize(size);
    d.codes.resize(size);
    // A plex that is most of the model finds its records in one pass over the
    // collection, matched to its nodes by their folded key codes, instead of
    // a lookup by key for every node; a node whose key has no code (or folds
    // like another node's) is looked up by key.
    const int records = m.mcNodeinfo.Count();
    const bool sweep = size >= 64 && std::size_t(records) <= 4 * size;
    // The keys' texts lie apart on the heap: each is fetched a few nodes ahead.
    constexpr std::size_t kAhead = 4;
    for (std::size_t i = 0; i < std::min(kAhead, size); ++i) __builtin_prefetch(plex[i].key.constData());
    for (std::size_t i = 0; i < size; ++i) {
        if (i + kAhead < size) __builtin_prefetch(plex[i + kAhead].key.constData());
        Node &x = d.nodes[i];
        if (i > 0) x.slot = d.nodes[std::size_t(plex[i].parent - from)].first + plex[i].order;
        const QString &key = plex[i].key;
        const quint64 code = keyCode(key);
        const bool coded = code && d.byCode.insert(foldedCode(code), int(i)) == int(i);
        if (!coded) d.byCodeComplete = false;
        d.records[std::size_t(x.slot)] = sweep && coded ? nullptr : m.store().mcNodeinfo.Find(key);
        d.codes[std::size_t(x.slot)] = code;
        d.keys[std::size_t(x.slot)] = key;
    }
    if (!sweep) {
        d.made = true;
        return;
    }
    // A key of the collection without a code folds unlike every coded node's key.
    for (int k = 1; k <= records; ++k) {
        const quint64 code = foldedKeyCode(m.mcNodeinfo.KeyAt(k));
        if (!code) continue;
        const int i = d.byCode.find(code);
        if (i >= 0) d.records[std::size_t(d.nodes[std::size_t(i)].slot)] = &m.store().mcNodeinfo.Item(k);
    }
    d.made = true;
}

Engine::PlexRun::~PlexRun() {
    // The arrays wait for the next run, which takes them as they are when
    // nothing they were made from has changed.
    if (!spare()) spare() = std::move(mData);
}

int Engine::PlexRun::size() const { return int(mData->nodes.size()); }

const QString &Engine::PlexRun::key(int i) const {
    return mData->keys[std::size_t(mData->nodes[std::size_t(i)].slot)];
}

int Engine::PlexRun::positionByCode(const QString &key) const {
    const Storage &d = *mData;
    if (!d.byCodeComplete) return -2;
    // A key without a code folds unlike every key of a run whose keys all have one.
    const quint64 code = foldedKeyCode(key);
    return code ? mData->byCode.find(code) : -1;
}

void Engine::PlexRun::prefetch(int i) const {
    const Storage &d = *mData;
    if (i < 0 || std::size_t(i) >= d.nodes.size()) return;
    const Node &x = d.nodes[std::size_t(i)];
    // A record's types and modes, then its flags and priorities.
    auto record = [](const NodeInfo *r) {
        if (!r) return;
        __builtin_prefetch(&r->jType);
        __builtin_prefetch(&r->Lpriority, 1);
    };
    record(d.records[std::size_t(x.slot)]);
    // The children's keys are read where they are (their codes stand for them).
    for (int k = x.first; k < x.first + x.count; ++k) record(d.records[std::size_t(k)]);
}

void Engine::PlexRun::layOut(ModelContext &m, int i) const {
    const Storage &d = *mData;
    const Node &x = d.nodes[std::size_t(i)];
    // A bare leaf's cluster is empty.
    if (bareLeaf(m, i)) {
        layoutCluster(m, mComparison.intensities, d.keys[std::size_t(x.slot)], nullptr, 0, nullptr, nullptr);
        return;
    }
    // Only a cluster calculate left in place: any other was laid out as it was calculated.
    if (x.count == 0 || mComparison.intensities || m.mReorderB4Compare) return;
    layoutCluster(m, mComparison.intensities, d.keys[std::size_t(x.slot)], d.keys.data() + x.first, x.count,
                  d.records.data() + x.first, nullptr);
}

bool Engine::PlexRun::bareLeaf(const ModelContext &m, int i) const {
    return mData->nodes[std::size_t(i)].count == 0 && m.mcAltsActive.Count() == 0 && !mComparison.intensities;
}

bool Engine::PlexRun::calculateBareLeaves(ModelContext &m, const std::vector<char> *skip, ClusterResult *result) const {
    Storage &d = *mData;
    if (m.mcAltsActive.Count() != 0 || mComparison.intensities) return false;
    if (!d.leavesMade) {
        d.leaves.clear();
        for (int i = 0; i < int(d.nodes.size()); ++i)
            if (d.nodes[std::size_t(i)].count == 0) d.leaves.push_back(i);
        const auto recordOf = [&](int i) { return d.records[std::size_t(d.nodes[std::size_t(i)].slot)]; };
        std::sort(d.leaves.begin(), d.leaves.end(), [&](int a, int b) { return std::less<const NodeInfo *>()(recordOf(a), recordOf(b)); });
        d.leavesMade = true;
    }
    for (const int i : d.leaves)
        if (!d.records[std::size_t(d.nodes[std::size_t(i)].slot)]) return false;
    constexpr std::size_t kAhead = 8;
    const std::size_t n = d.leaves.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (k + kAhead < n) {
            const NodeInfo *ahead = d.records[std::size_t(d.nodes[std::size_t(d.leaves[k + kAhead])].slot)];
            __builtin_prefetch(&ahead->jType, 1);
            __builtin_prefetch(&ahead->EigenValue, 1);
        }
        const int i = d.leaves[k];
        if (skip && (*skip)[std::size_t(i)]) continue;
        NodeInfo &self = *d.records[std::size_t(d.nodes[std::size_t(i)].slot)];
        // As calculate does for a bare leaf.
        if (setField(self.EigenValue, 0.0f) | setField(self.numMissing, qint16(0)) | setField(self.Assessed, true) |
            stampNode(self, mComparison)) {
            self.Changed = true;
            if (result) result->changed = true;
        }
    }
    return true;
}

void Engine::PlexRun::calculate(ModelContext &m, int i, const JudgmentIndex *index, ClusterResult *result,
                                bool keysInPlace) const {
    const Storage &d = *mData;
    const Node &x = d.nodes[std::size_t(i)];
    ClusterSource source;
    source.keysInPlace = keysInPlace;
    source.WRT = &d.keys[std::size_t(x.slot)];
    source.children = d.keys.data() + x.first;
    source.count = x.count;
    source.records = d.records.data() + x.first;
    source.codes = d.codes.data() + x.first;
    source.code = d.codes[std::size_t(x.slot)];
    source.self = d.records[std::size_t(x.slot)];
    source.comparison = &mComparison;
    if (x.count == 0 && m.mcAltsActive.Count() == 0 && !mComparison.intensities) {
        // A covering objective while the model has no active alternatives:
        // what calculateCluster does with its empty cluster, without the rest
        // of its way (most nodes of a large hierarchy take this road).
        layoutCluster(m, mComparison.intensities, *source.WRT, nullptr, 0, nullptr, nullptr);
        const int before = m.mcNodeinfo.Count();
        NodeInfo &self = source.self ? *source.self : nodeRecord(m, *source.WRT);
        if (setField(self.EigenValue, 0.0f) | setField(self.numMissing, qint16(0)) | setField(self.Assessed, true) |
            stampNode(self, mComparison) | (m.mcNodeinfo.Count() != before)) {
            self.Changed = true;
            if (result) result->changed = true;
        }
        return;
    }
    calculateCluster(m, source, index, result);
}

void Engine::ClusterResult::applyTo(ModelContext &fm) const {
    if (!cluster) return;
    engineScratch(fm).mcClusterPriorities.Clear();
    for (const float p : priorities) engineScratch(fm).mcClusterPriorities.Add(QVariant(p));
}

namespace {
bool recalculate(ModelContext &m, const PlexRun &run, const std::function<void(int)> &beforeNode, qint64 everyMs);
}

bool Engine::calculatedFromJudgments(const ModelContext &m, const QString &key) {
    return fromJudgments(m.mcLLcritFormulas.Find(key));
}

bool Engine::recalculatePlex(ModelContext &m, const PlexRun &run, const std::function<void(int)> &beforeNode) {
    return recalculate(m, run, beforeNode, -1);
}

bool Engine::recalculatePlex(ModelContext &m, const PlexRun &run, const std::function<void(int)> &status, qint64 everyMs) {
    return recalculate(m, run, status, std::max<qint64>(everyMs, 0));
}

namespace {

// everyMs < 0: beforeNode before every node; else before the first and then
// once everyMs have passed.
bool recalculate(ModelContext &m, const PlexRun &run, const std::function<void(int)> &beforeNode, qint64 everyMs) {
    // The index and the flags keep their storage from one recalculation to
    // the next; one started from within another (beforeNode runs events) has
    // its own.
    struct Scratch {
        JudgmentIndex index;
        std::vector<char> ownFormula;
    };
    thread_local Scratch kept;
    thread_local bool keptInUse = false;
    std::optional<Scratch> own;
    Scratch &scratch = keptInUse ? own.emplace() : kept;
    FlagGuard<bool> inUse(keptInUse, true);
    scratch.index.rebuild(m.mcJudgments);

    // The nodes whose priorities come from a formula or ratings of their own,
    // found from the formulas by their position in the run instead of a
    // lookup of every node; where the run cannot tell by its codes, every
    // node is looked up.
    const int formulas = m.mcLLcritFormulas.Count();
    bool byNode = false;
    if (formulas > 0) {
        scratch.ownFormula.assign(std::size_t(run.size()), 0);
        for (int k = 1; k <= formulas && !byNode; ++k) {
            const int at = run.positionByCode(m.mcLLcritFormulas.KeyAt(k));
            if (at == -2) byNode = true;
            else if (at >= 0 && !fromJudgments(&m.mcLLcritFormulas.Item(k))) scratch.ownFormula[std::size_t(at)] = 1;
        }
    }
    ClusterResult last;
    // Unless something is told before every node, the clusters' keys are
    // read in place, and the last cluster calculated is laid out in the
    // window's arrays before anything else runs (the status, which may run
    // events) and at the end, as a cluster by cluster run leaves them.
    const bool inPlace = !beforeNode || everyMs >= 0;
    int lastCalculated = -1;
    const auto layLast = [&] {
        if (inPlace && lastCalculated >= 0) run.layOut(m, lastCalculated);
    };
    const auto atEnd = qScopeGuard(layLast);
    QElapsedTimer sinceTold;
    constexpr int kClockEvery = 64;   // nodes between looks at the clock
    // The bare leaves (most nodes of a large hierarchy) are stamped in one
    // pass in the order their records lie in memory, before the clusters.
    const bool leavesApart = inPlace && (formulas == 0 || !byNode) &&
                             run.calculateBareLeaves(m, formulas > 0 ? &scratch.ownFormula : nullptr, &last);
    // The records of the nodes a few turns ahead are asked for while one is calculated.
    constexpr int kAhead = 3;
    for (int i = 0; i < kAhead; ++i) run.prefetch(i);
    for (int i = 0; i < run.size(); ++i) {
        run.prefetch(i + kAhead);
        if (beforeNode) {
            if (everyMs < 0) {
                beforeNode(i);
            } else if (i == 0 || (i % kClockEvery == 0 && sinceTold.elapsed() >= everyMs)) {
                layLast();
                beforeNode(i);
                sinceTold.start();
            }
        }
        const bool judged = formulas == 0 ? true
                            : byNode     ? calculatedFromJudgments(m, run.key(i))
                                         : !scratch.ownFormula[std::size_t(i)];
        if (!judged) continue;
        lastCalculated = i;
        if (leavesApart && run.bareLeaf(m, i)) continue;
        run.calculate(m, i, &scratch.index, &last, inPlace);
    }
    last.applyTo(m);
    return last.changed;
}

} // namespace

KeyedCollection<QVariant> ModelContext::QvcCalculateWRT(const QString &NID, const ShownComparison &comparison) {
    if (const ClusterKeys cluster = clusterKeys(*this, NID); cluster.found)
        calculateCluster(*this, cluster, comparison, nullptr, nullptr);
    return engineScratch(*this).mcClusterPriorities;
}

bool ModelContext::CalculateForCluster(const QString &key) { return CalculateForCluster(clusterKeys(*this, key)); }

namespace {

// Calculates the cluster laid out in the engine's arrays (n elements) from
// the stored judgments into the records.
bool calculateLaidOut(ModelContext &m, const ClusterKeys &cluster, int n);

} // namespace

bool ModelContext::CalculateForCluster(const ClusterKeys &cluster) {
    // The cluster's results and its participants' are written as one unit for the recovery after a kill.
    db::CommandUnit unit;
    return calculateLaidOut(*this, cluster, setClusterNIDs(cluster));
}

namespace {

bool calculateLaidOut(ModelContext &fm, const ClusterKeys &cluster, int n) {
    if (n == 0) return false;
    const QString WRT = cluster.key;
    SingleMatrix A = Functions::NewMatrix(n);
    const int m = fillFromStored(fm, WRT, n, A);
    if (!Functions::fcnJudgmentsSpanAllElements(A, m)) {
        const QString pid = QString::number(int(fm.mPID));
        for (int i = 1; i <= n; ++i) {
            const QString key = engineScratch(fm).ClusterNIDs[i];
            if (fm.mAdoCn) {
                Guards::Quietly("CalculateForCluster", [&] {
                    AssessmentWrites::removeAltValue(fm, pid.toInt(), WRT, key);
                });
                Guards::Quietly("CalculateForCluster", [&] {
                    AssessmentWrites::removeAltPriority(fm, pid.toInt(), WRT, key);
                });
            }
            if (fm.store().mcAltsValues.Exists(key + WRT)) fm.store().mcAltsValues.Remove(key + WRT);
            if (fm.store().mcAltsPrty.Exists(key + WRT)) fm.store().mcAltsPrty.Remove(key + WRT);
        }
        nodeRecord(fm, WRT).Assessed = false;
        return false;
    }
    SingleVector w = Functions::NewVector(n);
    float lambda = 0.0f;
    int missing = 0;
    fm.mCalcNeeded = true;
    Functions::subCalcPrioritiesAndLambda(m, A, w, lambda, missing);
    Functions::fcnConsistencyRatio(m, lambda, missing);
    fm.mCalcNeeded = false;
    spread(fm, n, m, w);
    if (!cluster.children.isEmpty()) {
        for (int i = 1; i <= n; ++i) {
            NodeInfo &child = nodeRecord(fm, engineScratch(fm).ClusterNIDs[i]);
            child.Lpriority = w[i];
            child.Changed = true;
        }
    } else {
        applyIdeal(fm, n, w);
        for (int i = 1; i <= n; ++i) {
            AltPrty &a = altRecord(fm, engineScratch(fm).ClusterNIDs[i], WRT);
            a.Lpriority = w[i];
            a.Changed = true;
            fm.subSetgcAltsValue(engineScratch(fm).ClusterNIDs[i], WRT, w[i]);
        }
        fm.subNormalizegcAltsValues(n, engineScratch(fm).ClusterNIDs, WRT);
    }
    NodeInfo &self = nodeRecord(fm, WRT);
    self.EigenValue = lambda;
    self.numMissing = qint16(missing);
    self.Assessed = true;
    self.Changed = true;
    return true;
}

} // namespace

Engine::ClusterInput Engine::clusterInput(ModelContext &m, const QString &key) {
    ClusterInput in;
    in.cluster = clusterKeys(m, key);
    return in;
}

int Engine::layOutInput(ModelContext &m, const ClusterInput &in) {
    // Without any intensity records the intensities' cluster stays as it was laid out.
    if (in.comparison.intensities && m.mcLLcritIntensities.Count() == 0) return 0;
    if (!in.cluster.found) {
        engineScratch(m).ClusterNIDs.assign(1, QString());
        engineScratch(m).ClusterDormantFlags.assign(1, false);
        return 0;
    }
    return layoutCluster(m, in, nullptr, nullptr);
}

bool Engine::calculateCluster(ModelContext &m, const ClusterInput &in) { return calculateLaidOut(m, in.cluster, layOutInput(m, in)); }

void ModelContext::subAddJudgmentsAndPriorities(const QString &key, std::vector<float> &priorities) {
    subAddJudgmentsAndPriorities(clusterKeys(*this, key), priorities);
}

void ModelContext::subAddJudgmentsAndPriorities(const ClusterKeys &cluster, std::vector<float> &priorities) {
    subAddJudgmentsAndPriorities(cluster, priorities, shownComparison(*this));
}

void ModelContext::subAddJudgmentsAndPriorities(const ClusterKeys &cluster, std::vector<float> &priorities,
                                                const ShownComparison &comparison) {
    const int n = setClusterNIDs(cluster, comparison);
    const QString WRT = cluster.key;
    auto prty = [&](int i) { return i < int(priorities.size()) ? priorities[i] : 0.0f; };
    const QString pid = QString::number(int(mPID));

    for (int i = 1; i <= n; ++i) {
        if (prty(i) != 0.0f) continue;
        engineScratch(*this).ClusterDormantFlags[i] = true;
        const QString key = engineScratch(*this).ClusterNIDs[i];
        if (AltPrty *a = store().mcAltsPrty.Find(key + WRT)) {
            a->Dormant = true;
            a->Lpriority = 0.0;
            a->Changed = true;
        }
        for (int k = 1; k <= n; ++k) {
            if (store().mcJudgments.Exists(WRT + key + engineScratch(*this).ClusterNIDs[k])) store().mcJudgments.Remove(WRT + key + engineScratch(*this).ClusterNIDs[k]);
            if (store().mcJudgments.Exists(WRT + engineScratch(*this).ClusterNIDs[k] + key)) store().mcJudgments.Remove(WRT + engineScratch(*this).ClusterNIDs[k] + key);
        }
    }
    for (int i = 1; i <= n; ++i)
        for (int k = i + 1; k <= n; ++k)
            if (prty(k) != 0.0f) addJudgment(*this, WRT, engineScratch(*this).ClusterNIDs[i], engineScratch(*this).ClusterNIDs[k], double(prty(i)) / double(prty(k)), pid);

    SingleMatrix A = Functions::NewMatrix(n);
    const int m = fillFromStored(*this, WRT, n, A);
    Functions::subFillReciprocals(m, A);
    SingleVector w = Functions::NewVector(n);
    float lambda = 0.0f;
    int missing = 0;
    const bool spans = Functions::fcnJudgmentsSpanAllElements(A, m);
    if (spans) Functions::subCalcPrioritiesAndLambda(m, A, w, lambda, missing);

    int k = 0;
    for (int i = 1; i <= n; ++i) {
        if (engineScratch(*this).ClusterDormantFlags[i]) continue;
        const float v = w[++k];
        const QString key = engineScratch(*this).ClusterNIDs[i];
        if (key.startsWith(QLatin1Char('N'), Qt::CaseInsensitive)) {
            NodeInfo &ni = store().mcNodeinfo.Item(key);   // an objective without its record is an error
            ni.Lpriority = v;
            ni.Changed = true;
        } else {
            AltPrty &a = altRecord(*this, key, WRT);
            a.Lpriority = v;
            a.Changed = true;
        }
    }
    NodeInfo &self = nodeRecord(*this, WRT);
    self.EigenValue = lambda;
    self.numMissing = qint16(missing);
    self.Assessed = spans;
    self.Changed = true;
}

double ModelContext::calcGpriority(const QString &key) {
    if (mcNodeinfo.isEmpty()) return 0.0;
    return calcGpriority(hierarchy(), key);
}

double ModelContext::calcGpriority(const HierarchyTree &tree, const QString &key) {
    if (mcNodeinfo.isEmpty()) return 0.0;
    const NodeInfo *r = mcNodeinfo.Find(key);
    if (!r) return 0.0;
    double g = r->Lpriority;
    if (isGoal(key)) return g;
    for (int cur = tree.find(key); cur >= 0;) {
        const int parent = tree.node(cur).parent;
        if (parent < 0) break;
        const QString &parentKey = tree.node(parent).key;
        const NodeInfo *pr = mcNodeinfo.Find(parentKey);
        if (!pr || isGoal(parentKey)) break;
        g = pr->Lpriority * g;
        cur = parent;
    }
    return g;
}

double ModelContext::XcalcGpriority(const NodeDefs &node) {
    if (mcNodeinfo.isEmpty()) return 0.0;
    double g = mcNodeinfo.Item(node.NID).Lpriority;
    QString cur = node.NID;
    while (!isGoal(cur)) {
        const QString parent = mcNodeDefs.Item(cur).Parent;
        if (parent.isEmpty() || isGoal(parent)) break;
        g = mcNodeinfo.Item(parent).Lpriority * g;
        cur = parent;
    }
    return g;
}

void ModelContext::updateNodeInfoGlobalPriorities() {
    const HierarchyTree &tree = hierarchy();
    for (const QString &key : tree.plexKeys(QStringLiteral("N1")))
        if (NodeInfo *r = store().mcNodeinfo.Find(key)) r->gPriority = calcGpriority(tree, key);
}

bool ModelContext::IsCostOrRiskInAncestor(const QString &key) { return IsCostOrRiskInAncestor(hierarchy(), key); }

bool ModelContext::IsCostOrRiskInAncestor(const HierarchyTree &tree, const QString &key) {
    QString k = key;
    for (int cur = tree.find(key);;) {
        const QString type = mcNodeinfo.Item(k).jType;
        if (type == QLatin1String("C") || type == QLatin1String("R")) return true;
        if (isGoal(k)) return false;
        const int parent = cur < 0 ? -1 : tree.node(cur).parent;
        if (parent < 0) return false;
        k = tree.node(parent).key;
        if (isGoal(k)) return false;
        cur = parent;
    }
}

void ModelContext::calcOverallIncon(const QString &key, float &overallIncon) {
    calcOverallIncon(hierarchy(), key, overallIncon);
}

void ModelContext::calcOverallIncon(const HierarchyTree &tree, const QString &key, float &overallIncon) {
    calcOverallIncon(tree, key, overallIncon, shownComparison(*this));
}

void ModelContext::calcOverallIncon(const HierarchyTree &tree, const QString &key, float &overallIncon,
                                    const ShownComparison &comparison) {
    float S = 0.0f, D = 0.0f;
    int ftype = 0;   // a covering objective without a formula counts with the type read before it
    auto add = [&](NodeInfo &r, int n, float gp) {
        S = S + gp * (float(r.EigenValue) - float(n)) / float(n - 1);
        D = D + Functions::fcnRandomIndex(n, r.numMissing) * gp;
    };
    const int from = tree.find(key);
    const int end = from < 0 ? from : tree.node(from).end;
    for (int p = from; p < end; ++p) {
        const QString &x = tree.node(p).key;
        const int children = int(tree.node(p).children.size());
        if (children > 15) {
            overallIncon = -999.0f;
            return;
        }
        NodeInfo &r = store().mcNodeinfo.Item(x);
        if (children > 0) {
            const float gp = float(calcGpriority(tree, x));
            r.gPriority = gp;
            if (children >= 2 && r.Assessed) {
                const int n = children - countDormantChildren(*this, clusterKeys(tree, x), comparison);
                if (n >= 2) add(r, n, gp);
            }
            continue;
        }
        const int a = mcAltsActive.Count();
        if (a < 2) continue;
        if (a > 15) {
            overallIncon = -999.0f;
            return;
        }
        bool ideal = false;
        for (const QString &aid : mcAltsActive)
            if (isIdeal(aid)) ideal = true;
        const int k = ideal ? a - 1 : a;
        if (const llCritFormula *f = mcLLcritFormulas.Find(x)) {
            bool ok = false;
            const int t = f->FType.trimmed().toInt(&ok);
            if (ok) ftype = t;
        }
        if (ftype == 9 && k > 1) {
            const float gp = float(calcGpriority(tree, x));
            r.gPriority = gp;
            if (r.Assessed) {
                const int n = k - countDormantChildren(*this, clusterKeys(tree, x), comparison);
                if (n >= 2) add(r, n, gp);
            }
        }
    }
    overallIncon = D > 0.0f ? S / D : 0.0f;
}

bool ModelContext::AllAreEvaluated(const QString &key) { return AllAreEvaluated(hierarchy(), key); }

bool ModelContext::AllAreEvaluated(const HierarchyTree &tree, const QString &key) {
    const int from = tree.find(key);
    const int end = from < 0 ? from : tree.node(from).end;
    for (int p = from; p < end; ++p) {
        const NodeInfo &r = mcNodeinfo.Item(tree.node(p).key);
        if (!r.Assessed && (!tree.node(p).isLeaf() || mcAltsActive.Count() > 0)) return false;
    }
    return true;
}
