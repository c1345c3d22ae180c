// The collections a host of the automation interface receives, as templates
// over the keyed collection: the host's records (automation/ObjectModel.h)
// and the results by participant (output/excel/ParticipantResults.h) are
// collections of this shape.
#pragma once
#include "platform/KeyedCollection.h"

#include <QString>
#include <QVariant>
#include <cmath>
#include <utility>

// A collection of records as a host of the automation interface sees it: the
// keyed collection with the host's Item and Remove, where a number is a
// position and a text is always a key (also "12"). Item answers null for an
// absent key or a position out of range, or throws QvError 5 or 9 where
// Raises is true; Remove always throws. The base members stay for the model's own code.
template <typename T, bool Raises = false>
class RecordCollection : public KeyedCollection<T> {
public:
    using Base = KeyedCollection<T>;
    using Base::Add;
    using Base::Item;
    using Base::Remove;
    RecordCollection() = default;
    RecordCollection(const Base &b) : Base(b) {}
    RecordCollection(Base &&b) noexcept : Base(std::move(b)) {}

    T *Item(const QVariant &vntIndexKey) {
        return const_cast<T *>(std::as_const(*this).Item(vntIndexKey));
    }
    const T *Item(const QVariant &vntIndexKey) const {
        if (isKey(vntIndexKey)) {
            const QString key = vntIndexKey.toString();
            if (const T *p = Base::Find(key)) return p;
            if constexpr (Raises) return &Base::Item(key);   // throws error 5
            return nullptr;
        }
        const int pos = position(vntIndexKey);
        if (pos >= 1 && pos <= Base::Count()) return &Base::Item(pos);
        if constexpr (Raises) return &Base::Item(pos);       // throws error 9
        return nullptr;
    }
    void Remove(const QVariant &vntIndexKey) {
        if (isKey(vntIndexKey)) Base::Remove(vntIndexKey.toString());
        else Base::Remove(position(vntIndexKey));
    }

private:
    static bool isKey(const QVariant &v) {
        const int t = v.metaType().id();
        return t == QMetaType::QString || t == QMetaType::QByteArray || t == QMetaType::QChar;
    }
    // A number rounds half to even, as the host's conversion to a position does;
    // anything that is no number is no position.
    static int position(const QVariant &v) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok || !(d > -2147483648.0 && d < 2147483648.0)) return 0;
        const double r = std::nearbyint(d);
        return int(r);
    }
};

// The collections a host receives share one Add: it takes the record's
// fields in a fixed order and an optional key, and fills those fields of an
// empty record. Each entry of Fields names the field an argument fills, as a
// pointer to member (the argument then has the field's type), or as
// As<Arg, member> where the host hands the field over in another type.
template <typename Arg, auto Member>
struct As {};

namespace detail {
template <auto F>
struct HostField;
template <typename C, typename M, M C::*F>
struct HostField<F> {
    using Arg = const M &;
    static void set(C &r, Arg v) { r.*F = v; }
};
template <typename A, typename C, typename M, M C::*F, As<A, F> Tag>
struct HostField<Tag> {
    using Arg = A;
    static void set(C &r, Arg v) { r.*F = static_cast<M>(v); }
};
} // namespace detail

template <typename T, bool Raises, auto... Fields>
class HostCollection : public RecordCollection<T, Raises> {
public:
    using Collection = RecordCollection<T, Raises>;
    using Collection::Collection;
    using Collection::Add;
    T &Add(typename detail::HostField<Fields>::Arg... values, const QString &sKey = QString()) {
        T r;
        (detail::HostField<Fields>::set(r, values), ...);
        return Collection::Base::Add(std::move(r), sKey);
    }
};
