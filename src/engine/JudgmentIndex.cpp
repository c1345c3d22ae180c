#include "engine/JudgmentIndex.h"

#include "model/records.h"

#include <algorithm>

namespace Engine {

namespace {

QString fold(const QString &key) { return KeyedCollection<Judgment>::fold(key); }

// Clusters up to this size find their elements by a scan, larger ones by a table.
constexpr int kScanLimit = 16;

// A key of up to eight ASCII characters packed first character highest: equal
// codes are equal keys, and codes order as their keys do by character code
// (the order pairs are stored in). 0 for a key that does not fit.
quint64 keyCode(const QString &key) {
    const qsizetype n = key.size();
    if (n == 0 || n > 8) return 0;
    const QChar *d = key.constData();
    quint64 c = 0;
    for (qsizetype i = 0; i < 8; ++i) {
        c <<= 8;
        if (i >= n) continue;
        const char16_t u = d[i].unicode();
        if (u == 0 || u >= 0x80) return 0;
        c |= u;
    }
    return c;
}

} // namespace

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
    for (const Judgment &j : judgments) {
        if (!lastWRT || j.WRT != *lastWRT) {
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

int JudgmentIndex::fill(const QString &WRT, const std::vector<QString> &nids, const std::vector<bool> &dormant, int n,
                        std::vector<std::vector<float>> &A) const {
    mRank.assign(std::size_t(n) + 1, 0);
    int active = 0;
    for (int k = 1; k <= n; ++k)
        if (!dormant[std::size_t(k)]) mRank[std::size_t(k)] = ++active;
    const auto found = mByWRT.constFind(fold(WRT));
    if (found == mByWRT.constEnd() || active < 2) return active;

    const bool large = n > kScanLimit;
    mCodes.assign(std::size_t(n) + 1, 0);
    for (int k = 1; k <= n; ++k) mCodes[std::size_t(k)] = keyCode(nids[std::size_t(k)]);
    if (large) {
        mByCode.clear();
        mByText.clear();
        for (int k = 1; k <= n; ++k) {
            if (mCodes[std::size_t(k)]) mByCode.emplace_back(mCodes[std::size_t(k)], k);
            mByText.insert(fold(nids[std::size_t(k)]), k);
        }
        std::sort(mByCode.begin(), mByCode.end());
    }
    auto byCode = [&](quint64 c) {
        if (c == 0) return 0;
        if (large) {
            const auto it = std::lower_bound(mByCode.begin(), mByCode.end(), std::pair<quint64, int>(c, 0));
            return it != mByCode.end() && it->first == c ? it->second : 0;
        }
        for (int k = 1; k <= n; ++k)
            if (mCodes[std::size_t(k)] == c) return k;
        return 0;
    };
    // A key spelt otherwise than in the cluster, one without a code, or one
    // not in the cluster at all.
    auto byText = [&](const QString &id) {
        const QString f = fold(id);
        if (large) return mByText.value(f, 0);
        for (int k = 1; k <= n; ++k)
            if (fold(nids[std::size_t(k)]) == f) return k;
        return 0;
    };
    for (int i = found->first; i < found->second; ++i) {
        const Entry &e = mEntries[std::size_t(i)];
        if (e.j == 0.0) continue;
        int p = byCode(e.c1), q = p ? byCode(e.c2) : 0;
        const bool exact = p != 0 && q != 0;
        if (!exact) {
            p = byText(e.record->N1);
            q = byText(e.record->N2);
        }
        if (p == 0 || q == 0 || p == q) continue;
        const int rp = mRank[std::size_t(p)], rq = mRank[std::size_t(q)];
        if (rp == 0 || rq == 0) continue;
        // A pair is looked up under its elements in character-code order; a
        // record stored the other way round is never found.
        const bool stored = exact ? e.c1 < e.c2
                                  : QString::compare(nids[std::size_t(p)], nids[std::size_t(q)], Qt::CaseSensitive) < 0;
        if (!stored) continue;
        if (p < q)
            A[std::size_t(rp)][std::size_t(rq)] = float(e.j);
        else
            A[std::size_t(rq)][std::size_t(rp)] = float(1.0 / e.j);
    }
    return active;
}

} // namespace Engine
