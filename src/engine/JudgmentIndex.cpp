#include "engine/JudgmentIndex.h"

#include "model/records.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"


#include <algorithm>
#include <bit>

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

quint64 foldedKeyCode(const QString &key) {
    const qsizetype n = key.size();
    if (n == 0) return 0;
    const char16_t *d = reinterpret_cast<const char16_t *>(key.constData());
    for (qsizetype i = 0; i < n; ++i)
        if (d[i] >= 0x80u) return keyCode(fold(key));   // a key beyond ASCII may fold into one that fits
    if (n > 8) return 0;
    quint64 c = 0;
    bool bad = false;   // a NUL
    for (qsizetype i = 0; i < n; ++i) {
        char16_t u = d[i];
        bad |= u == 0;
        if (u >= u'a' && u <= u'z') u = char16_t(u - 32);
        c = (c << 8) | u;
    }
    return bad ? 0 : c << (8 * (8 - n));
}

quint64 foldedCode(quint64 c) {
    for (int shift = 0; shift < 64; shift += 8) {
        const quint64 b = (c >> shift) & 0xFF;
        if (b >= 'a' && b <= 'z') c -= quint64(32) << shift;
    }
    return c;
}

void CodeTable::clear() {
    if (mUsed == 0) return;
    std::fill(mSlots.begin(), mSlots.end(), std::pair<quint64, int>(0, -1));
    mUsed = 0;
}

int CodeTable::insert(quint64 code, int value) {
    if ((mUsed + 1) * 2 > mSlots.size()) grow();
    const std::size_t mask = mSlots.size() - 1;
    for (std::size_t i = home(code);; i = (i + 1) & mask) {
        if (mSlots[i].first == code) return mSlots[i].second;
        if (mSlots[i].first == 0) {
            mSlots[i] = {code, value};
            ++mUsed;
            return value;
        }
    }
}

void CodeTable::grow() {
    std::vector<std::pair<quint64, int>> old(std::max<std::size_t>(64, mSlots.size() * 2), {0, -1});
    old.swap(mSlots);
    mShift = 64 - std::countr_zero(mSlots.size());
    const std::size_t mask = mSlots.size() - 1;
    for (const auto &e : old) {
        if (e.first == 0) continue;
        std::size_t i = home(e.first);
        while (mSlots[i].first != 0) i = (i + 1) & mask;
        mSlots[i] = e;
    }
}

bool JudgmentIndex::refresh() {
    // The records are read in the order they were indexed, which is the
    // collection's own as a rule: their storage is passed through once.
    const std::size_t n = mEntries.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kRecordsAhead < n) prefetch(mEntries[i + kRecordsAhead].record, sizeof(Judgment));
        Entry &e = mEntries[i];
        if (!mHeldBy[i].sameAs(*e.record)) return false;
        e.j = e.record->j;
    }
    return true;
}

void JudgmentIndex::rebuild(const KeyedCollection<Judgment> &judgments) {
    // Nothing of the collection's set of records has changed: the index stands
    // as it is when no judgment was written since, and else when every record
    // still holds the texts it was indexed by (its value is read again).
    const quint64 edits = JudgmentEdits::count();
    if (mStamp.collection != 0 && judgments.stamp() == mStamp) {
        if (edits == mEdits) return;
        if (refresh()) {
            mEdits = edits;
            return;
        }
    }
    mStamp = KeyedCollectionStamp();
    mHeld.clear();
    mHeldRead.clear();
    mHeld.reserve(std::size_t(judgments.Count()) * 3);
    mHeldRead.reserve(std::size_t(judgments.Count()));
    // The records of one node usually follow each other (they are read and
    // made cluster by cluster), so a run of them costs one lookup; the
    // entries are then placed group after group. Every array keeps its
    // storage from the index before.
    mByCode.clear();
    if (!mByText.isEmpty()) mByText.clear();
    mRead.clear();
    mGroupOfEntry.clear();
    mSizes.clear();
    mRead.reserve(std::size_t(judgments.Count()));
    mGroupOfEntry.reserve(std::size_t(judgments.Count()));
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
            const int fresh = int(mSizes.size());
            const quint64 code = foldedKeyCode(j.WRT);
            int found = fresh;
            if (code) {
                found = mByCode.insert(code, fresh);
            } else {
                const QString key = fold(j.WRT);
                if (const auto it = mByText.constFind(key); it != mByText.constEnd()) found = it.value();
                else mByText.insert(key, fresh);
            }
            if (found == fresh) mSizes.push_back(0);
            else if (found != group) contiguous = false;
            group = found;
            lastWRT = &j.WRT.value();
        }
        mRead.push_back({keyCode(j.N1), keyCode(j.N2), j.j, &j});
        mHeldRead.push_back({j.WRT.constData(), j.N1.constData(), j.N2.constData(), int(j.WRT.size()), int(j.N1.size()),
                             int(j.N2.size())});
        mHeld.push_back(j.WRT);
        mHeld.push_back(j.N1);
        mHeld.push_back(j.N2);
        mGroupOfEntry.push_back(group);
        ++mSizes[std::size_t(group)];
    }
    mRanges.resize(mSizes.size());
    int start = 0;
    for (std::size_t g = 0; g < mSizes.size(); ++g) {
        mRanges[g] = {start, start + mSizes[g]};
        start += mSizes[g];
    }
    mStamp = judgments.stamp();
    mEdits = edits;
    if (contiguous) {
        mEntries.swap(mRead);
        mHeldBy.swap(mHeldRead);
        return;
    }
    mEntries.resize(mRead.size());
    mHeldBy.resize(mRead.size());
    // Each group's next place, counted up in its range's first.
    for (std::size_t g = 0; g < mSizes.size(); ++g) mSizes[g] = mRanges[g].first;
    for (std::size_t e = 0; e < mRead.size(); ++e) {
        const std::size_t at = std::size_t(mSizes[std::size_t(mGroupOfEntry[e])]++);
        mEntries[at] = mRead[e];
        mHeldBy[at] = mHeldRead[e];
    }
}

int JudgmentIndex::groupOf(const QString &WRT, quint64 known) const {
    // A key with a code folds as its code does, without reading its text.
    if (const quint64 code = known ? foldedCode(known) : foldedKeyCode(WRT)) return mByCode.find(code);
    if (mByText.isEmpty()) return -1;
    return mByText.value(fold(WRT), -1);
}

void ClusterPositions::reset(const QString *keys, int n, const quint64 *codes) {
    mKeys = keys;
    mN = n;
    mLarge = n > kScanLimit;
    mCodes.resize(std::size_t(n) + 1);
    mCodes[0] = 0;
    for (int k = 1; k <= n; ++k) mCodes[std::size_t(k)] = codes ? codes[k - 1] : keyCode(keys[k - 1]);
    if (!mLarge) return;
    mByCode.clear();
    mByTextMade = false;
    for (int k = 1; k <= n; ++k)
        if (mCodes[std::size_t(k)]) mByCode.emplace_back(mCodes[std::size_t(k)], k);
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
    if (mLarge) {
        if (!mByTextMade) {
            mByText.clear();
            for (int k = 1; k <= mN; ++k) mByText.insert(fold(mKeys[k - 1]), k);
            mByTextMade = true;
        }
        return mByText.value(f, 0);
    }
    for (int k = 1; k <= mN; ++k)
        if (fold(mKeys[k - 1]) == f) return k;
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
                 : QString::compare(mKeys[p - 1], mKeys[q - 1], Qt::CaseSensitive) < 0;
}

int JudgmentIndex::fill(const QString &WRT, const QString *keys, const std::vector<bool> &dormant, int n,
                        std::vector<std::vector<float>> &A, const quint64 *codes, quint64 wrtCode) const {
    mRank.assign(std::size_t(n) + 1, 0);
    int active = 0;
    for (int k = 1; k <= n; ++k)
        if (!dormant[std::size_t(k)]) mRank[std::size_t(k)] = ++active;
    const int group = active < 2 ? -1 : groupOf(WRT, wrtCode);
    if (group < 0) return active;
    mPositions.reset(keys, n, codes);
    const auto [first, last] = mRanges[std::size_t(group)];
    for (int i = first; i < last; ++i) {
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
