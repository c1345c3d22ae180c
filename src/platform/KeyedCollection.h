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
#include <utility>
#include <optional>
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
public:
    using value_type = T;

    KeyedCollection() = default;
    KeyedCollection(const KeyedCollection &other) { *this = other; }
    KeyedCollection &operator=(const KeyedCollection &other) {
        if (this == &other) return *this;
        Clear();
        reserve(other.Count());
        ++mChanges;
        for (const auto &e : other.mItems) {
            T *copy = make(*e.value);
            try {
                mItems.push_back({copy, e.key});
            } catch (...) {
                destroy(copy);
                throw;
            }
        }
        rebuildIndex();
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
        return insertAt(make(item), key, pos);
    }
    T &Add(T &&item, const QString &key = QString(), int before = 0, int after = 0) {
        const int pos = positionFor(before, after);
        return insertAt(make(std::move(item)), key, pos);
    }
    T &Add(const T &item, const QString &key, const QString &beforeKey, const QString &afterKey) {
        int before = beforeKey.isEmpty() ? 0 : positionOf(beforeKey, true);
        int after = afterKey.isEmpty() ? 0 : positionOf(afterKey, true);
        const int pos = positionFor(before, after);
        return insertAt(make(item), key, pos);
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
        mIndex.reserve(n);
        reserveSlots(size_t(n) - std::min(size_t(n), mItems.size()));
    }
    bool isEmpty() const { return mItems.empty(); }

    // 1-based position.
    T &Item(int index) { return *mItems.at(checkIndex(index) - 1).value; }
    const T &Item(int index) const { return *mItems.at(checkIndex(index) - 1).value; }
    T &Item(const QString &key) { return *lookup(key); }
    const T &Item(const QString &key) const { return *lookup(key); }
    T &operator[](int index) { return Item(index); }
    T &operator[](const QString &key) { return Item(key); }

    // Pointer to the element with this key, or nullptr: the cheap form of Exists + Item.
    T *Find(const QString &key) { return indexed(key); }
    const T *Find(const QString &key) const { return indexed(key); }

    bool Exists(const QString &key) const { return Find(key) != nullptr; }
    // 1-based position of the key, 0 when absent.
    int IndexOf(const QString &key) const { return positionOf(key, false); }
    QString KeyAt(int index) const { return mItems.at(checkIndex(index) - 1).key; }

    void Remove(int index) {
        auto it = mItems.begin() + (checkIndex(index) - 1);
        ++mChanges;
        if (!it->key.isEmpty()) mIndex.remove(fold(it->key));
        T *value = it->value;
        mItems.erase(it);
        destroy(value);
    }
    void Remove(const QString &key) { Remove(positionOf(key, true)); }
    void Clear() {
        ++mChanges;
        mIndex.clear();
        for (const Entry &e : mItems) e.value->~T();
        mItems.clear();
        mChunks.clear();
        mFree.clear();
        mLastUsed = mLastSize = 0;
    }

    // Range-for over the elements in order.
    class iterator {
    public:
        using It = typename std::vector<typename KeyedCollection::Entry>::iterator;
        explicit iterator(It it) : mIt(it) {}
        T &operator*() const { return *mIt->value; }
        T *operator->() const { return mIt->value; }
        iterator &operator++() { ++mIt; return *this; }
        bool operator!=(const iterator &o) const { return mIt != o.mIt; }
        bool operator==(const iterator &o) const { return mIt == o.mIt; }
    private:
        It mIt;
    };
    class const_iterator {
    public:
        using It = typename std::vector<typename KeyedCollection::Entry>::const_iterator;
        explicit const_iterator(It it) : mIt(it) {}
        const T &operator*() const { return *mIt->value; }
        const T *operator->() const { return mIt->value; }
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
    struct Entry {
        T *value;   // in the collection's own store: references survive inserts
        QString key;
    };
    // The elements live in a few large blocks of the collection's own rather
    // than one allocation each: a paste or a load adds hundreds of thousands.
    // A removed element's place is taken by the next one added.
    struct alignas(T) Slot {
        std::byte bytes[sizeof(T)];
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
    T *make(U &&item) {
        Slot *s = slot();
        try {
            return new (s->bytes) T(std::forward<U>(item));
        } catch (...) {
            mFree.push_back(s);
            throw;
        }
    }
    void destroy(T *value) {
        value->~T();
        mFree.push_back(reinterpret_cast<Slot *>(value));
    }
    void take(KeyedCollection &other) noexcept {
        ++mChanges;
        ++other.mChanges;
        mItems = std::move(other.mItems);
        mIndex = std::move(other.mIndex);
        mChunks = std::move(other.mChunks);
        mFree = std::move(other.mFree);
        mLastUsed = std::exchange(other.mLastUsed, 0);
        mLastSize = std::exchange(other.mLastSize, 0);
        other.mItems.clear();
        other.mIndex.clear();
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
    // The element of a key, found without a copy of a key that needs no folding.
    T *indexed(const QString &key) const {
        if (key.isEmpty()) return nullptr;
        return isFolded(key) ? mIndex.value(key, nullptr) : mIndex.value(fold(key), nullptr);
    }
    T *lookup(const QString &key) const {
        T *p = indexed(key);
        if (!p) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
        return p;
    }
    int positionOf(const QString &key, bool mustExist) const {
        auto it = mIndex.constFind(fold(key));
        if (it == mIndex.constEnd() || key.isEmpty()) {
            if (mustExist) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
            return 0;
        }
        // mIndex holds the shared pointer; find its position.
        for (int i = 0; i < Count(); ++i)
            if (mItems[i].value == it.value()) return i + 1;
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
    T &insertAt(T *raw, const QString &key, int pos) {
        ++mChanges;
        if (!key.isEmpty()) {
            bool indexed = false;
            try {
                // One look-up: the slot of the key is made, or found taken.
                T *&entry = mIndex[fold(key)];
                if (entry)
                    throw QvError(QvError::KeyAlreadyExists,
                                  QStringLiteral("This key is already associated with an element of this collection"));
                entry = raw;
                indexed = true;
                mItems.insert(mItems.begin() + pos, Entry{raw, key});
            } catch (...) {
                if (indexed) mIndex.remove(fold(key));
                destroy(raw);
                throw;
            }
        } else {
            try {
                mItems.insert(mItems.begin() + pos, Entry{raw, key});
            } catch (...) {
                destroy(raw);
                throw;
            }
        }
        return *raw;
    }
    void rebuildIndex() {
        mIndex.clear();
        for (const auto &e : mItems)
            if (!e.key.isEmpty()) mIndex.insert(fold(e.key), e.value);
    }

    std::vector<Entry> mItems;
    QHash<QString, T *> mIndex;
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
