// The one collection shape of the component: elements in order, reachable by
// 1-based position or by a key that ignores case.
#pragma once
#include "platform/QvError.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace KeyedCollectionIds {
inline std::atomic<quint64> next{1};   // the number of the next collection made in the process
}
// A collection's stamp (KeyedCollection::stamp); the empty stamp is no collection's.
struct KeyedCollectionStamp {
    quint64 collection = 0, changes = 0;
    bool operator==(const KeyedCollectionStamp &) const = default;
};

template <typename T>
class KeyedCollection {
    struct Node;

public:
    using value_type = T;

    KeyedCollection() = default;
    KeyedCollection(const KeyedCollection &other) { *this = other; }
    KeyedCollection &operator=(const KeyedCollection &other) {
        if (this == &other) return *this;
        Clear();
        reserve(other.Count());
        ++mChanges;
        for (const Node *e : other.mItems) {
            Node *copy = make(e->value, e->key, e->hash);
            try {
                mItems.push_back(copy);
            } catch (...) {
                destroy(copy);
                throw;
            }
        }
        indexFrom(0, nullptr);
        return *this;
    }
    KeyedCollection(KeyedCollection &&other) noexcept { take(other); }
    KeyedCollection &operator=(KeyedCollection &&other) noexcept {
        if (this != &other) {
            Clear();
            take(other);
        }
        return *this;
    }
    ~KeyedCollection() { Clear(); }

    // Adds an element; key may be empty (no key). before/after are 1-based
    // positions (0 for none) or keys, as in the classic collection; at most one is given.
    T &Add(const T &item, const QString &key = QString(), int before = 0, int after = 0) {
        const int pos = positionFor(before, after);
        return insertAt(make(item, key), pos);
    }
    T &Add(T &&item, const QString &key = QString(), int before = 0, int after = 0) {
        const int pos = positionFor(before, after);
        return insertAt(make(std::move(item), key), pos);
    }
    T &Add(const T &item, const QString &key, const QString &beforeKey, const QString &afterKey) {
        int before = beforeKey.isEmpty() ? 0 : positionOf(beforeKey, true);
        int after = afterKey.isEmpty() ? 0 : positionOf(afterKey, true);
        const int pos = positionFor(before, after);
        return insertAt(make(item, key), pos);
    }

    // For a reader of many rows: fill(add) calls add(item, key) for each
    // element, which goes on the end without a look-up; the keys are indexed
    // together when fill returns, or throws (the elements added until then
    // stay, and the exception goes on). Of elements whose keys are the same
    // the first stays, here or among those added before, and the later ones
    // are dropped, as a reader that skips a key it holds would. Returns the
    // number dropped.
    template <typename Fill>
    int AddMany(Fill &&fill) {
        ++mChanges;
        const size_t first = mItems.size();
        // The keys' hashes apart, so that indexing reads no element again.
        std::vector<size_t> hashes;
        auto add = [&](auto &&item, QString key) {
            const size_t h = key.isEmpty() ? 0 : hashOf(key);
            Node *n = make(std::forward<decltype(item)>(item), std::move(key), h);
            try {
                hashes.push_back(h);
                mItems.push_back(n);
            } catch (...) {
                hashes.resize(mItems.size() - first);
                destroy(n);
                throw;
            }
        };
        try {
            fill(add);
        } catch (...) {
            indexFrom(first, hashes.data());
            throw;
        }
        return indexFrom(first, hashes.data());
    }

    int Count() const { return static_cast<int>(mItems.size()); }
    // Which collection this is and how many times its elements or keys have
    // changed: every add, removal, clear or assignment moves it on, a field
    // written in an element does not. Equal stamps are the same collection
    // holding the same elements, in the same places, under the same keys, so
    // a caller may keep what it derived from them (pointers, key codes).
    using Stamp = KeyedCollectionStamp;
    Stamp stamp() const { return {mId, mChanges}; }
    // Room for n elements in all, so that adding that many moves nothing.
    void reserve(int n) {
        if (n <= 0) return;
        mItems.reserve(size_t(n));
        reserveIndex(size_t(n));
        reserveSlots(size_t(n) - std::min(size_t(n), mItems.size()));
    }
    bool isEmpty() const { return mItems.empty(); }

    // 1-based position.
    T &Item(int index) { return mItems.at(size_t(checkIndex(index) - 1))->value; }
    const T &Item(int index) const { return mItems.at(size_t(checkIndex(index) - 1))->value; }
    T &Item(const QString &key) { return lookup(key)->value; }
    const T &Item(const QString &key) const { return lookup(key)->value; }
    T &operator[](int index) { return Item(index); }
    T &operator[](const QString &key) { return Item(key); }

    // Pointer to the element with this key, or nullptr: the cheap form of Exists + Item.
    T *Find(const QString &key) {
        Node *n = indexed(key);
        return n ? &n->value : nullptr;
    }
    const T *Find(const QString &key) const {
        const Node *n = indexed(key);
        return n ? &n->value : nullptr;
    }

    bool Exists(const QString &key) const { return indexed(key) != nullptr; }
    // 1-based position of the key, 0 when absent.
    int IndexOf(const QString &key) const { return positionOf(key, false); }
    QString KeyAt(int index) const { return mItems.at(size_t(checkIndex(index) - 1))->key; }

    void Remove(int index) {
        auto it = mItems.begin() + (checkIndex(index) - 1);
        ++mChanges;
        Node *node = *it;
        if (!node->key.isEmpty()) unindex(node);
        mItems.erase(it);
        destroy(node);
    }
    void Remove(const QString &key) { Remove(positionOf(key, true)); }
    void Clear() {
        ++mChanges;
        mTable.reset();
        mBuckets = mKeyed = 0;
        for (Node *e : mItems) e->~Node();
        mItems.clear();
        mChunks.clear();
        mFree.clear();
        mLastUsed = mLastSize = 0;
    }

    // Range-for over the elements in order.
    class iterator {
    public:
        using It = typename std::vector<Node *>::iterator;
        explicit iterator(It it) : mIt(it) {}
        T &operator*() const { return (*mIt)->value; }
        T *operator->() const { return &(*mIt)->value; }
        iterator &operator++() { ++mIt; return *this; }
        bool operator!=(const iterator &o) const { return mIt != o.mIt; }
        bool operator==(const iterator &o) const { return mIt == o.mIt; }
    private:
        It mIt;
    };
    class const_iterator {
    public:
        using It = typename std::vector<Node *>::const_iterator;
        explicit const_iterator(It it) : mIt(it) {}
        const T &operator*() const { return (*mIt)->value; }
        const T *operator->() const { return &(*mIt)->value; }
        const_iterator &operator++() { ++mIt; return *this; }
        bool operator!=(const const_iterator &o) const { return mIt != o.mIt; }
        bool operator==(const const_iterator &o) const { return mIt == o.mIt; }
    private:
        It mIt;
    };
    // One spelling per set of keys that compare equal without case: the case
    // folding with ASCII letters in capitals. Keys without lower-case letters
    // (the usual "N12", "A3N7") are their own spelling and cost no copy.
    static QString fold(const QString &key) {
        if (isFolded(key)) return key;
        QString s = isAscii(key) ? key : key.toCaseFolded();
        for (QChar &c : s)
            if (c.unicode() >= u'a' && c.unicode() <= u'z') c = QChar(char16_t(c.unicode() - 32));
        return s;
    }
    // The key is its own folded spelling.
    static bool isFolded(const QString &key) {
        for (const QChar c : key) {
            const char16_t u = c.unicode();
            if (u >= 0x80 || (u >= u'a' && u <= u'z')) return false;
        }
        return true;
    }

    iterator begin() { return iterator(mItems.begin()); }
    iterator end() { return iterator(mItems.end()); }
    const_iterator begin() const { return const_iterator(mItems.begin()); }
    const_iterator end() const { return const_iterator(mItems.end()); }

private:
    // An element with its key as given and the hash of the key's folded
    // spelling, so that the index never hashes a key twice.
    struct Node {
        template <typename U>
        Node(U &&v, QString k, size_t h) : value(std::forward<U>(v)), key(std::move(k)), hash(h) {}
        T value;
        QString key;
        size_t hash;   // 0 when there is no key
    };
    // The elements live in a few large blocks of the collection's own rather
    // than one allocation each: a paste or a load adds hundreds of thousands.
    // A removed element's place is taken by the next one added.
    struct alignas(Node) Slot {
        std::byte bytes[sizeof(Node)];
    };
    struct Chunk {
        std::unique_ptr<Slot[]> place;
        size_t size;
    };
    void reserveSlots(size_t n) {
        const size_t spare = mFree.size() + (mChunks.empty() ? 0 : mLastSize - mLastUsed);
        if (n <= spare) return;
        mChunks.push_back({std::unique_ptr<Slot[]>(new Slot[n - spare]), n - spare});
        // The rest of the block before is kept for later adds.
        if (!mChunks.empty() && mChunks.size() >= 2)
            for (size_t i = mLastUsed; i < mLastSize; ++i)
                mFree.push_back(&mChunks[mChunks.size() - 2].place[i]);
        mLastUsed = 0;
        mLastSize = n - spare;
    }
    Slot *slot() {
        if (!mFree.empty()) {
            Slot *s = mFree.back();
            mFree.pop_back();
            return s;
        }
        if (mChunks.empty() || mLastUsed == mLastSize) {
            const size_t next = std::clamp<size_t>(mItems.size(), 8, 4096);
            mChunks.push_back({std::unique_ptr<Slot[]>(new Slot[next]), next});
            mLastUsed = 0;
            mLastSize = next;
        }
        return &mChunks.back().place[mLastUsed++];
    }
    template <typename U>
    Node *make(U &&item, QString key) {
        const size_t h = key.isEmpty() ? 0 : hashOf(key);
        return make(std::forward<U>(item), std::move(key), h);
    }
    template <typename U>
    Node *make(U &&item, QString key, size_t hash) {
        Slot *s = slot();
        try {
            return new (s->bytes) Node(std::forward<U>(item), std::move(key), hash);
        } catch (...) {
            mFree.push_back(s);
            throw;
        }
    }
    void destroy(Node *node) {
        node->~Node();
        mFree.push_back(reinterpret_cast<Slot *>(node));
    }
    void take(KeyedCollection &other) noexcept {
        ++mChanges;
        ++other.mChanges;
        mItems = std::move(other.mItems);
        mTable = std::move(other.mTable);
        mBuckets = std::exchange(other.mBuckets, 0);
        mKeyed = std::exchange(other.mKeyed, 0);
        mChunks = std::move(other.mChunks);
        mFree = std::move(other.mFree);
        mLastUsed = std::exchange(other.mLastUsed, 0);
        mLastSize = std::exchange(other.mLastSize, 0);
        other.mItems.clear();
        other.mChunks.clear();
        other.mFree.clear();
    }

    int checkIndex(int index) const {
        if (index < 1 || index > Count())
            throw QvError(QvError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        return index;
    }
    static bool isAscii(const QString &key) {
        for (const QChar c : key)
            if (c.unicode() >= 0x80) return false;
        return true;
    }

    // ---- the index: open addressing with linear probing over buckets that
    // hold the element and its key's hash, so that a probe reads one array
    // and compares texts only when the hashes agree. At most half full.
    struct Bucket {
        Node *node;
        size_t hash;
    };
    static constexpr char16_t upperAscii(char16_t c) { return char16_t(c - ((unsigned(c) - u'a' < 26u) << 5)); }
    // The hash of the folded spelling, taken from an ASCII key's own letters
    // without a copy. The process's seed keeps a model's keys from being
    // chosen to collide.
    static size_t hashOf(const QString &key) {
        size_t h = size_t(QHashSeed::globalSeed()) ^ 0xcbf29ce484222325ull;
        const QChar *p = key.constData();
        const qsizetype n = key.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = p[i].unicode();
            if (c >= 0x80) return hashOfFolded(fold(key));
            h = (h ^ upperAscii(c)) * 0x100000001b3ull;
        }
        return finish(h, n);
    }
    static size_t hashOfFolded(const QString &folded) {
        size_t h = size_t(QHashSeed::globalSeed()) ^ 0xcbf29ce484222325ull;
        for (const QChar c : folded) h = (h ^ c.unicode()) * 0x100000001b3ull;
        return finish(h, folded.size());
    }
    static size_t finish(size_t h, qsizetype n) {
        h ^= size_t(n);
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        return h + (h == 0);   // 0 is kept for no key
    }
    // The keys are the same once folded; ASCII keys are compared letter by
    // letter without a copy.
    static bool sameKey(const QString &a, const QString &b) {
        const qsizetype n = a.size();
        if (n == b.size()) {
            const QChar *p = a.constData(), *q = b.constData();
            qsizetype i = 0;
            for (; i < n; ++i) {
                const char16_t x = p[i].unicode(), y = q[i].unicode();
                if ((x | y) >= 0x80) break;
                if (upperAscii(x) != upperAscii(y)) return false;
            }
            if (i == n) return true;
        } else if (isAscii(a) && isAscii(b)) {
            return false;
        }
        return fold(a) == fold(b);
    }
    Bucket *findBucket(const QString &key, size_t h) const {
        for (size_t i = h & (mBuckets - 1);; i = (i + 1) & (mBuckets - 1)) {
            Bucket &b = mTable[i];
            if (!b.node || (b.hash == h && sameKey(b.node->key, key))) return &b;
        }
    }
    // Buckets enough for n keys, the index rebuilt into them when it grows.
    void reserveIndex(size_t n) {
        if (2 * n <= mBuckets) return;
        size_t want = 16;
        while (want < 2 * n) want *= 2;
        if (want <= mBuckets) return;
        std::unique_ptr<Bucket[]> table(new Bucket[want]());
        std::unique_ptr<Bucket[]> old = std::exchange(mTable, std::move(table));
        const size_t oldBuckets = std::exchange(mBuckets, want);
        for (size_t i = 0; i < oldBuckets; ++i)
            if (old[i].node) place(old[i]);
    }
    // Puts a bucket's node, whose key is not in the index, into it.
    void place(const Bucket &b) {
        size_t i = b.hash & (mBuckets - 1);
        while (mTable[i].node) i = (i + 1) & (mBuckets - 1);
        mTable[i] = b;
    }
    void unindex(Node *node) {
        const size_t mask = mBuckets - 1;
        size_t i = node->hash & mask;
        while (mTable[i].node != node) i = (i + 1) & mask;
        // Backward shift: each later bucket of the run moves up when the
        // gap lies between its home and itself, so no look-up meets a hole.
        for (size_t j = (i + 1) & mask; mTable[j].node; j = (j + 1) & mask) {
            const size_t home = mTable[j].hash & mask;
            const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (stays) continue;
            mTable[i] = mTable[j];
            i = j;
        }
        mTable[i].node = nullptr;
        --mKeyed;
    }
    // Indexes the elements from position first on, which were added without
    // a look-up, dropping each whose key is taken; hashes, when given, holds
    // their keys' hashes in order (0 for none). On a failure to make room for
    // the index those elements are taken out again.
    int indexFrom(size_t first, const size_t *hashes) {
        const size_t added = mItems.size() - first;
        auto hashAt = [&](size_t k) { return hashes ? hashes[k] : mItems[first + k]->hash; };
        size_t keyed = 0;
        for (size_t k = 0; k < added; ++k) keyed += hashAt(k) ? 1 : 0;
        if (keyed == 0) return 0;
        try {
            reserveIndex(mKeyed + keyed);
        } catch (...) {
            while (mItems.size() > first) {
                destroy(mItems.back());
                mItems.pop_back();
            }
            throw;
        }
        const size_t mask = mBuckets - 1;
        int dropped = 0;
        constexpr size_t ahead = 8;   // the bucket of a later element is fetched while this one is placed
        for (size_t k = 0; k < added; ++k) {
            if (k + ahead < added) __builtin_prefetch(&mTable[hashAt(k + ahead) & mask]);
            const size_t h = hashAt(k);
            if (!h) continue;
            Node *&node = mItems[first + k];
            size_t i = h & mask;
            while (mTable[i].node && !(mTable[i].hash == h && sameKey(mTable[i].node->key, node->key))) i = (i + 1) & mask;
            if (mTable[i].node) {
                destroy(node);
                node = nullptr;
                ++dropped;
                continue;
            }
            mTable[i] = {node, h};
            ++mKeyed;
        }
        if (dropped) mItems.erase(std::remove(mItems.begin() + std::ptrdiff_t(first), mItems.end(), nullptr), mItems.end());
        return dropped;
    }

    // The element of a key.
    Node *indexed(const QString &key) const {
        if (key.isEmpty() || mKeyed == 0) return nullptr;
        return findBucket(key, hashOf(key))->node;
    }
    Node *lookup(const QString &key) const {
        Node *p = indexed(key);
        if (!p) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
        return p;
    }
    int positionOf(const QString &key, bool mustExist) const {
        const Node *node = indexed(key);
        if (!node) {
            if (mustExist) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
            return 0;
        }
        for (int i = 0; i < Count(); ++i)
            if (mItems[size_t(i)] == node) return i + 1;
        return 0;
    }
    int positionFor(int before, int after) const {
        if (before && after)
            throw QvError(QvError::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
        if (before) return checkIndex(before) - 1;
        if (after) return checkIndex(after);
        return Count();
    }
    // Takes the element made for it: on a refusal it is destroyed again.
    T &insertAt(Node *raw, int pos) {
        ++mChanges;
        try {
            Bucket *b = nullptr;
            if (!raw->key.isEmpty()) {
                reserveIndex(mKeyed + 1);
                // One look-up: the bucket of the key is found free, or taken.
                b = findBucket(raw->key, raw->hash);
                if (b->node)
                    throw QvError(QvError::KeyAlreadyExists,
                                  QStringLiteral("This key is already associated with an element of this collection"));
            }
            mItems.insert(mItems.begin() + pos, raw);
            if (b) {
                *b = {raw, raw->hash};
                ++mKeyed;
            }
        } catch (...) {
            destroy(raw);
            throw;
        }
        return raw->value;
    }

    std::vector<Node *> mItems;
    std::unique_ptr<Bucket[]> mTable;
    size_t mBuckets = 0;   // a power of two, or 0 before the first key
    size_t mKeyed = 0;     // elements in the index
    std::vector<Chunk> mChunks;
    std::vector<Slot *> mFree;
    size_t mLastUsed = 0, mLastSize = 0;   // of the last block
    const quint64 mId = KeyedCollectionIds::next.fetch_add(1, std::memory_order_relaxed);   // never the same for two collections
    quint64 mChanges = 0;
};

// The collections of plain values are compiled once, in KeyedCollection.cpp.
extern template class KeyedCollection<QString>;
extern template class KeyedCollection<QVariant>;
extern template class KeyedCollection<qint16>;
extern template class KeyedCollection<int>;
