#include "engine/JudgmentIndex.h"

#include "model/records.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"


#include <algorithm>

namespace Engine {

namespace {

QString fold(const QString &key) { return KeyedCollection<Judgment>::fold(key); }

// Clusters up to this size find their elements by a scan, larger ones by a table.
constexpr int kScanLimit = 16;

// How far ahead of the reading the records, and the texts of their elements, are fetched.
constexpr int kRecordsAhead = 8;
constexpr int kTextsAhead = 3;

void prefetch(const void *p, std::size_t bytes) {
    const char *c = static_cast<const char *>(p);
    for (std::size_t off = 0; off < bytes; off += 64) __builtin_prefetch(c + off);
}

} // namespace

quint64 keyCode(const QString &key) {
    const qsizetype n = key.size();
    if (n == 0 || n > 8) return 0;
    const char16_t *d = reinterpret_cast<const char16_t *>(key.constData());
    quint64 c = 0;
    bool bad = false;   // a NUL or a character outside ASCII
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = d[i];
        bad |= unsigned(u) - 1u >= 0x7Fu;
        c = (c << 8) | u;
    }
    return bad ? 0 : c << (8 * (8 - n));
}

JudgmentIndex::JudgmentIndex(const KeyedCollection<Judgment> &judgments) {
    // The records of one node usually follow each other (they are read and
    // made cluster by cluster), so a run of them costs one lookup; the
    // entries are then placed group after group.
    QHash<QString, int> groupOf;
    std::vector<QString> keys;
    std::vector<int> sizes;
    std::vector<Entry> read;
    std::vector<int> groupOfEntry;
    read.reserve(std::size_t(judgments.Count()));
    groupOfEntry.reserve(std::size_t(judgments.Count()));
    const QString *lastWRT = nullptr;
    int group = -1;
    bool contiguous = true;   // every group in one run: the entries are placed as read
    // The records lie apart on the heap: each is asked for a few turns before
    // it is read, and the text of its elements when it has arrived.
    auto far = judgments.begin(), nearby = judgments.begin();
    const auto end = judgments.end();
    for (int k = 0; k < kRecordsAhead && far != end; ++k) ++far;
    for (int k = 0; k < kTextsAhead && nearby != end; ++k) ++nearby;
    for (const Judgment &j : judgments) {
        if (far != end) {
            prefetch(&*far, sizeof(Judgment));
            ++far;
        }
        if (nearby != end) {
            prefetch(nearby->N1.constData(), 2);
            prefetch(nearby->N2.constData(), 2);
            ++nearby;
        }
        // Keys copied from one another share their text: the usual run of a
        // node's records is recognised without comparing it.
        const bool sameText = lastWRT && j.WRT.constData() == lastWRT->constData() && j.WRT.size() == lastWRT->size();
        if (!lastWRT || (!sameText && j.WRT != *lastWRT)) {
            const QString key = fold(j.WRT);
            auto it = groupOf.constFind(key);
            if (it == groupOf.constEnd()) {
                it = groupOf.insert(key, int(keys.size()));
                keys.push_back(key);
                sizes.push_back(0);
            } else if (it.value() != group) {
                contiguous = false;
            }
            group = it.value();
            lastWRT = &j.WRT;
        }
        read.push_back({keyCode(j.N1), keyCode(j.N2), j.j, &j});
        groupOfEntry.push_back(group);
        ++sizes[std::size_t(group)];
    }
    std::vector<int> next(keys.size(), 0);
    int start = 0;
    mByWRT.reserve(qsizetype(keys.size()));
    for (std::size_t g = 0; g < keys.size(); ++g) {
        next[g] = start;
        mByWRT.insert(keys[g], {start, start + sizes[g]});
        start += sizes[g];
    }
    if (contiguous) {
        mEntries = std::move(read);
        return;
    }
    mEntries.resize(read.size());
    for (std::size_t e = 0; e < read.size(); ++e) mEntries[std::size_t(next[std::size_t(groupOfEntry[e])]++)] = read[e];
}

void ClusterPositions::reset(const std::vector<QString> &nids, int n, const quint64 *codes) {
    mNids = &nids;
    mN = n;
    mLarge = n > kScanLimit;
    mCodes.resize(std::size_t(n) + 1);
    mCodes[0] = 0;
    for (int k = 1; k <= n; ++k) mCodes[std::size_t(k)] = codes ? codes[k - 1] : keyCode(nids[std::size_t(k)]);
    if (!mLarge) return;
    mByCode.clear();
    mByText.clear();
    for (int k = 1; k <= n; ++k) {
        if (mCodes[std::size_t(k)]) mByCode.emplace_back(mCodes[std::size_t(k)], k);
        mByText.insert(fold(nids[std::size_t(k)]), k);
    }
    std::sort(mByCode.begin(), mByCode.end());
}

int ClusterPositions::byCodeLarge(quint64 c) const {
    const auto it = std::lower_bound(mByCode.begin(), mByCode.end(), std::pair<quint64, int>(c, 0));
    return it != mByCode.end() && it->first == c ? it->second : 0;
}

// A key spelt otherwise than in the cluster, one without a code, or one not in
// the cluster at all.
int ClusterPositions::byText(const QString &id) const {
    const QString f = fold(id);
    if (mLarge) return mByText.value(f, 0);
    for (int k = 1; k <= mN; ++k)
        if (fold((*mNids)[std::size_t(k)]) == f) return k;
    return 0;
}

bool ClusterPositions::storedPair(const QString &N1, quint64 c1, const QString &N2, quint64 c2, int &p, int &q) const {
    p = byCode(c1);
    q = p ? byCode(c2) : 0;
    const bool exact = p != 0 && q != 0;
    if (!exact) {
        p = byText(N1);
        q = byText(N2);
    }
    if (p == 0 || q == 0 || p == q) return false;
    return exact ? c1 < c2
                 : QString::compare((*mNids)[std::size_t(p)], (*mNids)[std::size_t(q)], Qt::CaseSensitive) < 0;
}

int JudgmentIndex::fill(const QString &WRT, const std::vector<QString> &nids, const std::vector<bool> &dormant, int n,
                        std::vector<std::vector<float>> &A, const quint64 *codes) const {
    mRank.assign(std::size_t(n) + 1, 0);
    int active = 0;
    for (int k = 1; k <= n; ++k)
        if (!dormant[std::size_t(k)]) mRank[std::size_t(k)] = ++active;
    const auto found = KeyedCollection<Judgment>::isFolded(WRT) ? mByWRT.constFind(WRT) : mByWRT.constFind(fold(WRT));
    if (found == mByWRT.constEnd() || active < 2) return active;
    mPositions.reset(nids, n, codes);
    for (int i = found->first; i < found->second; ++i) {
        const Entry &e = mEntries[std::size_t(i)];
        if (e.j == 0.0) continue;
        int p = 0, q = 0;
        if (!mPositions.storedPair(e.record->N1, e.c1, e.record->N2, e.c2, p, q)) continue;
        const int rp = mRank[std::size_t(p)], rq = mRank[std::size_t(q)];
        if (rp == 0 || rq == 0) continue;
        if (p < q)
            A[std::size_t(rp)][std::size_t(rq)] = float(e.j);
        else
            A[std::size_t(rq)][std::size_t(rp)] = float(1.0 / e.j);
    }
    return active;
}

void ParticipantJudgments::read(db::Connection &cn, const QString &peoplePart, const QString &WRT) {
    mByWRT.clear();
    // Participant order first, then the key order, so that the rows of a pair
    // come in the same order however many nodes are read.
    QString sql = QStringLiteral("SELECT WRT, N1, N2, J, PID FROM Judgments WHERE PID IN (") + peoplePart +
                  QStringLiteral(")");
    QVariantList params;
    if (!WRT.isEmpty()) {
        sql += QStringLiteral(" AND WRT = ?");
        params << WRT;
    }
    sql += QStringLiteral(" ORDER BY PID, WRT, N1, N2");
    // Through the layer's own statement reader: repeated key texts come from
    // its cache instead of a new string per value.
    QString lastWRT;
    std::vector<Row> *group = nullptr;
    QStringList names;
    try {
        cn.forEachRow(sql, params, names, [&](QVariant *v) {
            const QString w = v[0].toString();
            if (!group || w != lastWRT) {
                group = &mByWRT[fold(w)];
                lastWRT = w;
            }
            Row r;
            r.N1 = v[1].toString();
            r.N2 = v[2].toString();
            r.c1 = keyCode(r.N1);
            r.c2 = keyCode(r.N2);
            r.j = v[3].toFloat();
            r.pid = v[4].toInt();
            group->push_back(std::move(r));
        });
    } catch (const QvError &e) {
        mByWRT.clear();
        throw QvError(QStringLiteral("The judgments could not be read: ") + e.message());
    }
}

const std::vector<ParticipantJudgments::Row> *ParticipantJudgments::of(const QString &WRT) const {
    const auto it = mByWRT.constFind(fold(WRT));
    return it == mByWRT.constEnd() ? nullptr : &it.value();
}

} // namespace Engine
