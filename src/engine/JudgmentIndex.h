// Stored judgments matched to clusters in bulk. A run over many clusters (the
// recalculation or the combination of a whole model) gathers the judgments
// in one pass, by the node they are made with respect to, and then fills each
// cluster from its own few records, instead of looking every pair of every
// cluster up by key or reading the database once per cluster.
#pragma once
#include "engine/ShownComparison.h"
#include "platform/KeyedCollection.h"

#include <QHash>
#include <functional>
#include <memory>
#include <QString>
#include <utility>
#include <vector>

class ModelContext;
struct Judgment;
struct NodeInfo;
template <typename T> class KeyedCollection;
namespace db { class Connection; }

namespace Engine {

struct ClusterKeys;

// A key of up to eight ASCII characters packed first character highest: equal
// codes are equal keys, and codes order as their keys do by character code
// (the order pairs are stored in). 0 for a key that does not fit.
quint64 keyCode(const QString &key);
// The code of the key as the collections fold it (ASCII letters as capitals):
// equal codes are keys equal without case. 0 for a folded key that does not fit.
quint64 foldedKeyCode(const QString &key);
// A key code with its ASCII letters as capitals: for a key with a code, the
// code of the key as the collections fold it.
quint64 foldedCode(quint64 code);

// Small numbers by key code, in storage kept from one use to the next, so
// that a run repeated on a model of the same size allocates nothing here.
class CodeTable {
public:
    // Empties the table; its storage stays.
    void clear();
    // The number held for code (not 0), or -1.
    int find(quint64 code) const {
        if (mSlots.empty()) return -1;
        const std::size_t mask = mSlots.size() - 1;
        for (std::size_t i = home(code);; i = (i + 1) & mask) {
            if (mSlots[i].first == code) return mSlots[i].second;
            if (mSlots[i].first == 0) return -1;
        }
    }
    // Holds value for code (not 0) unless the code is held already; returns the number held.
    int insert(quint64 code, int value);

private:
    // The first slot to try: the top bits of the code times the golden ratio,
    // which mix every character in (a short key's code ends in zero bytes).
    std::size_t home(quint64 code) const { return std::size_t((code * 0x9E3779B97F4A7C15ull) >> mShift); }
    void grow();
    std::vector<std::pair<quint64, int>> mSlots;   // (code, number); code 0 marks a free slot
    std::size_t mUsed = 0;
    int mShift = 63;                                // 64 - log2 of the slot count, once there are slots
};

// Where the elements of one cluster stand, to match stored pairs to it.
class ClusterPositions {
public:
    // keys: the cluster's n keys (as laid out by setClusterNIDs), element k
    // at keys[k - 1]; codes, when given, their key codes in the same order.
    void reset(const QString *keys, int n, const quint64 *codes = nullptr);
    // The positions of the pair a record stores (N1 over N2, with their key
    // codes) when the cluster's lookup of that pair would find it: both
    // elements in the cluster (keys compared without case) and N1 sorting
    // before N2 by character code. A record stored the other way round is
    // never found by the lookup, so it is not matched either.
    bool storedPair(const QString &N1, quint64 c1, const QString &N2, quint64 c2, int &p, int &q) const;

private:
    int byCode(quint64 c) const {
        if (c == 0) return 0;
        if (mLarge) return byCodeLarge(c);
        for (int k = 1; k <= mN; ++k)
            if (mCodes[std::size_t(k)] == c) return k;
        return 0;
    }
    int byCodeLarge(quint64 c) const;
    int byText(const QString &id) const;
    const QString *mKeys = nullptr;                    // element k at mKeys[k - 1]
    int mN = 0;
    bool mLarge = false;
    std::vector<quint64> mCodes;                       // key code of each element
    std::vector<std::pair<quint64, int>> mByCode;      // (code, position) sorted, for a large cluster
    mutable QHash<QString, int> mByText;               // folded key -> position, for a large cluster, made when first asked
    mutable bool mByTextMade = false;
};

// The current participant's judgments (the main window's collection).
class JudgmentIndex {
public:
    // Holds pointers into the collection: it must stay unchanged while the index is used.
    explicit JudgmentIndex(const KeyedCollection<Judgment> &judgments) { rebuild(judgments); }
    JudgmentIndex() = default;
    // Indexes the collection afresh in the storage of the index before, so
    // that an index kept from one recalculation to the next allocates nothing
    // once it has held a model of that size. The index of the same collection
    // with the same records under the same keys (its stamp unchanged) is kept
    // as it is while no judgment has been written since (JudgmentEdits); after
    // a write it is kept when each record still holds the very texts of its
    // node and elements, and only the judgments' values are read again.
    void rebuild(const KeyedCollection<Judgment> &judgments);

    // The judgment matrix of a cluster's active elements, in cluster order, above
    // the diagonal (A is (n+1) x (n+1), 1-based, and comes in zeroed). Gives
    // exactly what the lookup of every pair by key gives: a record counts for
    // the pair it is stored under, inverted when the cluster has its elements
    // the other way round; a judgment of 0 is missing. Returns the number of
    // active elements.
    // codes, when given, are the key codes of nids 1..n, 0-based.
    int fill(const QString &WRT, const std::vector<QString> &nids, const std::vector<bool> &dormant, int n,
             std::vector<std::vector<float>> &A, const quint64 *codes = nullptr) const {
        return fill(WRT, nids.data() + 1, dormant, n, A, codes);
    }
    // The same with the cluster's keys in place: element k at keys[k - 1];
    // wrtCode, when not 0, the key code of WRT.
    int fill(const QString &WRT, const QString *keys, const std::vector<bool> &dormant, int n,
             std::vector<std::vector<float>> &A, const quint64 *codes = nullptr, quint64 wrtCode = 0) const;

private:
    // A judgment as the fill reads it: its elements' key codes next to its
    // value, so the usual cluster is filled without touching the records.
    struct Entry {
        quint64 c1, c2;
        double j;
        const Judgment *record;
    };
    // What an entry's record held when it was indexed: its three texts, by
    // where their characters lie and their length. The index holds a share of
    // each text (mHeld), so the characters can neither go nor change while
    // they are held: a record still pointing at them holds the same keys.
    struct Held {
        const QChar *wrt, *n1, *n2;
        int wrtSize, n1Size, n2Size;
        template <typename J>
        bool sameAs(const J &j) const {
            return j.WRT.constData() == wrt && j.N1.constData() == n1 && j.N2.constData() == n2 && j.WRT.size() == wrtSize &&
                   j.N1.size() == n1Size && j.N2.size() == n2Size;
        }
    };
    int groupOf(const QString &WRT, quint64 code) const;
    // The entries still match their records; their values are read again.
    bool refresh();
    std::vector<Entry> mEntries;                       // grouped by node
    std::vector<Held> mHeldBy;                         // what each entry's record held, in entry order
    std::vector<QString> mHeld;                        // shares of those texts
    KeyedCollectionStamp mStamp;                       // of the collection indexed; empty before the first
    quint64 mEdits = 0;                                // JudgmentEdits::count() when its records were last read
    std::vector<std::pair<int, int>> mRanges;          // each node's range of entries
    CodeTable mByCode;                                 // folded code of WRT -> its node's number
    QHash<QString, int> mByText;                       // folded WRT -> its node's number, for a WRT without a code
    // Scratch of the rebuild.
    std::vector<Entry> mRead;
    std::vector<Held> mHeldRead;
    std::vector<int> mGroupOfEntry, mSizes;
    mutable std::vector<int> mRank;                    // scratch: compact position of each element, 0 when dormant
    mutable ClusterPositions mPositions;               // scratch
};

// The stored judgments of the participants to combine, read in one query.
class ParticipantJudgments {
public:
    struct Row {
        QString N1, N2;
        quint64 c1, c2;   // key codes of N1 and N2
        float j;
        int pid;
    };
    // peoplePart: the query of the participants' PIDs. For one node (WRT) or,
    // with WRT empty, for every node. Throws QvError when the query fails.
    void read(db::Connection &cn, const QString &peoplePart, const QString &WRT = QString());
    // The rows under WRT in participant order, or null when there are none.
    const std::vector<Row> *of(const QString &WRT) const;

private:
    QHash<QString, std::vector<Row>> mByWRT;           // by the folded WRT
};

// What a run over many clusters keeps of the last cluster of two or more
// elements, for the main window's collection of cluster priorities: it is
// filled once at the end instead of for every cluster.
struct ClusterResult {
    bool cluster = false;            // a cluster of two or more elements was calculated
    std::vector<float> priorities;   // its priorities in cluster order; empty when its judgments do not span
    bool changed = false;            // a record was made or changed (kept across the clusters of a run)
    void applyTo(ModelContext &m) const;
};

// What the calculation of a cluster starts from: the key of a node that
// exists, its children's keys in tree order and, where a walk found them
// before, the children's records and the node's own (null where there was
// none; they are looked for again).
struct ClusterSource {
    const QString *WRT = nullptr;
    const QString *children = nullptr;
    int count = 0;
    NodeInfo *const *records = nullptr;
    const quint64 *codes = nullptr;   // the children's key codes, when known
    quint64 code = 0;                 // the node's own key code, when known
    NodeInfo *self = nullptr;
    const ShownComparison *comparison = nullptr;   // how the cluster is compared (always given)
    // The children's keys are read where they are, not laid out in the
    // window's cluster arrays (whose keys stay as they were; the flags are
    // set): for a run that lays its last cluster out again at its end.
    bool keysInPlace = false;
};

// The plex below a node of the model's hierarchy as a run over all its
// clusters reads it, gathered in one walk of the plain tree: the nodes in
// pre-order (each node before its children, the children in display order),
// each with its key, key code and record, and its children's keys, codes and
// records. The run then reaches no node through the tree or the collection
// again. It holds pointers to the current participant's node records: the
// tree and the records must not change while it is used. An unknown start
// key makes an empty run. Its clusters are compared as the comparison given
// says.
class PlexRun {
public:
    PlexRun(ModelContext &m, const QString &startKey, const ShownComparison &comparison);
    ~PlexRun();
    PlexRun(const PlexRun &) = delete;
    PlexRun &operator=(const PlexRun &) = delete;
    int size() const;
    const QString &key(int i) const;
    // The calculation of node i's cluster, as calculateCluster does it; with
    // keysInPlace, its children's keys may be left out of the window's
    // cluster arrays (see ClusterSource), and layOut puts them there afterwards.
    void calculate(ModelContext &m, int i, const JudgmentIndex *index, ClusterResult *result, bool keysInPlace = false) const;
    void layOut(ModelContext &m, int i) const;
    // Whether node i is a covering objective while the model has no active
    // alternatives (its calculation only stamps its own record).
    bool bareLeaf(const ModelContext &m, int i) const;
    // The calculation of every bare leaf but those skip marks (by position),
    // in the order their records lie in memory: the same as each in its turn,
    // since each writes its own record only. False, with nothing done, when
    // a leaf has no record yet (the walk's order then makes them).
    bool calculateBareLeaves(ModelContext &m, const std::vector<char> *skip, ClusterResult *result) const;
    // Asks for what the calculation of node i reads (its record and its
    // children's records) ahead of it: they lie apart on the heap.
    void prefetch(int i) const;
    // The position of the node with this key (compared without case), or -1;
    // -2 when the run cannot tell by its codes (one of the run's keys has no
    // code, or two of them fold alike).
    int positionByCode(const QString &key) const;
    const ShownComparison &comparison() const { return mComparison; }

private:
    struct Node;
    // The arrays of a run, kept from one run to the next: a recalculation
    // repeated on a model of the same size allocates nothing for them.
    struct Storage;
    static std::unique_ptr<Storage> &spare();   // the storage of the last run that ended
    std::unique_ptr<Storage> mData;
    ShownComparison mComparison;
};

// The calculation of a node's cluster from the current participant's stored
// judgments (the main window's CalculateWRT), with the judgments taken from an
// index when one is given, and the cluster priorities left in result instead
// of the main window's collection when one is given. A cluster the hierarchy
// does not hold is laid out empty and not calculated. Without a comparison,
// under the model's own (a step of no view).
void calculateCluster(ModelContext &m, const ClusterKeys &cluster, const JudgmentIndex *index, ClusterResult *result);
void calculateCluster(ModelContext &m, const ClusterKeys &cluster, const ShownComparison &comparison,
                      const JudgmentIndex *index, ClusterResult *result);
// Whether a node's priorities come from judgments (pairwise or direct), not
// from a formula or ratings of its own.
bool calculatedFromJudgments(const ModelContext &m, const QString &key);
// The recalculation of every cluster of the plex for the participant shown,
// from one index of its judgments; beforeNode, when given, is told the walk's
// position before each node (a window shows where the walk is). Returns
// whether any record was made or changed: only those are marked for the save.
bool recalculatePlex(ModelContext &m, const PlexRun &run, const std::function<void(int)> &beforeNode = {});
// The same telling status the walk's position at its first node and then
// once at least everyMs have passed (status may run events).
bool recalculatePlex(ModelContext &m, const PlexRun &run, const std::function<void(int)> &status, qint64 everyMs);
void calculateCluster(ModelContext &m, const ClusterSource &source, const JudgmentIndex *index, ClusterResult *result);

// The combination of the participants' judgments of a node's cluster (the
// main window's CombineIndivJudgments), with their judgments taken from rows
// read before when given; nothing for a node the hierarchy does not hold.
// Without a comparison, under the model's own (a step of no view).
void combineCluster(ModelContext &m, const QString &key, const ParticipantJudgments *stored);
void combineCluster(ModelContext &m, const ClusterKeys &cluster, const ParticipantJudgments *stored);
void combineCluster(ModelContext &m, const ClusterKeys &cluster, const ShownComparison &comparison,
                    const ParticipantJudgments *stored);

} // namespace Engine
