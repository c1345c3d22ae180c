// The one collection shape of the component: elements in order, reachable by
// 1-based position or by a key that ignores case.
#pragma once
#include "platform/QvError.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

template <typename T>
class KeyedCollection {
public:
    using value_type = T;

    KeyedCollection() = default;
    KeyedCollection(const KeyedCollection &other) { *this = other; }
    KeyedCollection &operator=(const KeyedCollection &other) {
        if (this == &other) return *this;
        mItems.clear();
        mIndex.clear();
        for (const auto &e : other.mItems) mItems.push_back({std::make_shared<T>(*e.value), e.key});
        rebuildIndex();
        return *this;
    }
    KeyedCollection(KeyedCollection &&) noexcept = default;
    KeyedCollection &operator=(KeyedCollection &&) noexcept = default;

    // Adds an element; key may be empty (no key). before/after are 1-based
    // positions (0 for none) or keys, as in the classic collection; at most one is given.
    T &Add(const T &item, const QString &key = QString(), int before = 0, int after = 0) {
        return insertAt(std::make_shared<T>(item), key, positionFor(before, after));
    }
    T &Add(T &&item, const QString &key = QString(), int before = 0, int after = 0) {
        return insertAt(std::make_shared<T>(std::move(item)), key, positionFor(before, after));
    }
    T &Add(const T &item, const QString &key, const QString &beforeKey, const QString &afterKey) {
        int before = beforeKey.isEmpty() ? 0 : positionOf(beforeKey, true);
        int after = afterKey.isEmpty() ? 0 : positionOf(afterKey, true);
        return insertAt(std::make_shared<T>(item), key, positionFor(before, after));
    }

    int Count() const { return static_cast<int>(mItems.size()); }
    // Room for n elements in all, so that adding that many moves nothing.
    void reserve(int n) {
        mItems.reserve(size_t(n));
        mIndex.reserve(n);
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
        if (!it->key.isEmpty()) mIndex.remove(fold(it->key));
        mItems.erase(it);
    }
    void Remove(const QString &key) { Remove(positionOf(key, true)); }
    void Clear() {
        mItems.clear();
        mIndex.clear();
    }

    // Range-for over the elements in order.
    class iterator {
    public:
        using It = typename std::vector<typename KeyedCollection::Entry>::iterator;
        explicit iterator(It it) : mIt(it) {}
        T &operator*() const { return *mIt->value; }
        T *operator->() const { return mIt->value.get(); }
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
        const T *operator->() const { return mIt->value.get(); }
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
        std::shared_ptr<T> value;   // stable address: references survive inserts
        QString key;
    };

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
            if (mItems[i].value.get() == it.value()) return i + 1;
        return 0;
    }
    int positionFor(int before, int after) const {
        if (before && after)
            throw QvError(QvError::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
        if (before) return checkIndex(before) - 1;
        if (after) return checkIndex(after);
        return Count();
    }
    T &insertAt(std::shared_ptr<T> value, const QString &key, int pos) {
        T *raw = value.get();
        if (!key.isEmpty()) {
            // One look-up: the slot of the key is made, or found taken.
            T *&slot = mIndex[fold(key)];
            if (slot)
                throw QvError(QvError::KeyAlreadyExists,
                              QStringLiteral("This key is already associated with an element of this collection"));
            slot = raw;
            try {
                mItems.insert(mItems.begin() + pos, Entry{std::move(value), key});
            } catch (...) {
                mIndex.remove(fold(key));
                throw;
            }
        } else {
            mItems.insert(mItems.begin() + pos, Entry{std::move(value), key});
        }
        return *raw;
    }
    void rebuildIndex() {
        mIndex.clear();
        for (const auto &e : mItems)
            if (!e.key.isEmpty()) mIndex.insert(fold(e.key), e.value.get());
    }

    std::vector<Entry> mItems;
    QHash<QString, T *> mIndex;
};
