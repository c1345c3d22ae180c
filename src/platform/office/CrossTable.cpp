/*
 * Builds a pivot-style table of sums in two phases. As records are added, each is reduced to a row
 * number, a column number and a value: fields number their items, and each axis numbers the
 * combinations of items it has met. Laying out sorts those combinations, puts total entries among
 * them that each cover a contiguous run of sorted leaves, and sums a dense matrix of leaves over
 * these runs. It works on copies of the fields and leaves the gathered records as they are, so a
 * table can be taken, more records added and another one taken.
 */
#include "platform/office/CrossTable.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <climits>
#include <unordered_map>

namespace Office {

namespace {

const QString kBlank = QStringLiteral("(blank)");
const QString kGrandTotal = QStringLiteral("Grand Total");

// Keys compare without regard to case; hashed without making a folded copy.
struct Caseless {
    // Must agree with the comparison below: keys that differ in case alone, such as "a1" and "A1",
    // have to hash alike, or the map would hold them as two items.
    size_t operator()(const QString &s) const noexcept {
        size_t h = 1469598103934665603ull;
        for (const QChar c : s) {
            h ^= c.toCaseFolded().unicode();
            h *= 1099511628211ull;
        }
        return h;
    }
    bool operator()(const QString &a, const QString &b) const noexcept { return a.compare(b, Qt::CaseInsensitive) == 0; }
};

// The items of one field, numbered in the order they first appear.
struct Field {
    std::unordered_map<QString, int, Caseless, Caseless> at;
    std::vector<CrossItem> items;
    int id(const CrossItem &item) {
        // The number -1 stands for a blank in the tuples; it has no entry in items, so code that
        // indexes by number must test for it first.
        if (item.key.isEmpty()) return -1;
        // The size before the push is the new item's index, which keeps numbers and items in step.
        // The first name met for a key stays: after A1 "Alpha", an item a1 "Beta" gets the same
        // number and its name is dropped.
        auto [it, added] = at.try_emplace(item.key, int(items.size()));
        if (added) items.push_back(item);
        return it->second;
    }
};

// Item tuples of a record's row or column fields, numbered as they first appear.
struct TupleHash {
    size_t operator()(const std::vector<int> &t) const noexcept {
        size_t h = 1469598103934665603ull;
        for (const int v : t) {
            h ^= size_t(unsigned(v));
            h *= 1099511628211ull;
        }
        return h;
    }
};
struct Tuples {
    std::unordered_map<std::vector<int>, int, TupleHash> at;
    std::vector<std::vector<int>> list;
    // The map and the list grow together, so a tuple's number is its index in list. The tuple is
    // copied, since the caller refills the same vector for its next one.
    int id(const std::vector<int> &t) {
        auto it = at.find(t);
        if (it != at.end()) return it->second;
        at.emplace(t, int(list.size()));
        list.push_back(t);
        return int(list.size()) - 1;
    }
};

// Items A1 and A2 both named "Alpha" become "Alpha (A1)" and "Alpha (A2)". The keys are gathered
// for the whole field before a name changes, because names are the lookup keys; they are compared
// with regard to case here.
void labelShared(std::vector<CrossItem> &items) {
    QHash<QString, QSet<QString>> keysOf;
    for (const CrossItem &i : items) keysOf[i.name].insert(i.key.toUpper());
    for (CrossItem &i : items)
        if (keysOf.value(i.name).size() > 1) i.name = QStringLiteral("%1 (%2)").arg(i.name, i.key);
}

// One axis laid out: leaf tuples sorted by their items' ranks, a total after
// each group of every outer field, the grand total; each entry sums a
// contiguous run of the sorted leaves.
struct Axis {
    std::vector<int> leafOrder;   // sorted position -> tuple id
    struct Entry {
        // The default range is empty and sums to zero.
        int first = 0, last = -1;   // sorted leaves summed
        int depth = 0;
        QStringList heads;
    };
    std::vector<Entry> entries;

    // rank gives, per field, the sort place of each item number. Every tuple must hold one number
    // per field.
    void build(const Tuples &tuples, const std::vector<Field> &fields, const std::vector<std::vector<int>> &rank) {
        const int n = int(fields.size());
        leafOrder.resize(tuples.list.size());
        for (size_t i = 0; i < leafOrder.size(); ++i) leafOrder[i] = int(i);
        // Blanks rank behind every item, whatever order was asked for.
        auto rankOf = [&](int f, int id) { return id < 0 ? INT_MAX : rank[size_t(f)][size_t(id)]; };
        std::stable_sort(leafOrder.begin(), leafOrder.end(), [&](int a, int b) {
            const auto &ta = tuples.list[size_t(a)], &tb = tuples.list[size_t(b)];
            for (int f = 0; f < n; ++f) {
                const int ra = rankOf(f, ta[size_t(f)]), rb = rankOf(f, tb[size_t(f)]);
                if (ra != rb) return ra < rb;
            }
            return false;
        });
        auto name = [&](int f, int id) { return id < 0 ? kBlank : fields[size_t(f)].items[size_t(id)].name; };
        // Compares the first k items of two sorted positions. Looking at neighbours is enough to
        // find a group's ends, since sorting has brought equal prefixes together.
        auto samePrefix = [&](int a, int b, int k) {
            const auto &ta = tuples.list[size_t(leafOrder[size_t(a)])], &tb = tuples.list[size_t(leafOrder[size_t(b)])];
            for (int f = 0; f < k; ++f)
                if (ta[size_t(f)] != tb[size_t(f)]) return false;
            return true;
        };
        const int leaves = int(leafOrder.size());
        // groupStart[k] is the sorted position where the current group of the first k fields
        // began; index 0 is not used.
        std::vector<int> groupStart(size_t(std::max(n, 1)), 0);
        for (int i = 0; i < leaves; ++i) {
            for (int k = 1; k < n; ++k)
                if (i == 0 || !samePrefix(i - 1, i, k)) groupStart[size_t(k)] = i;
            const auto &t = tuples.list[size_t(leafOrder[size_t(i)])];
            Entry leaf{i, i, n, {}};
            for (int f = 0; f < n; ++f) leaf.heads << name(f, t[size_t(f)]);
            entries.push_back(std::move(leaf));
            // Inner groups close before outer ones. With two fields and the leaves (A,x), (A,y),
            // (B,x), "A Total" follows the second leaf and sums positions 0 to 1, "B Total"
            // follows the third and sums 2 to 2, and the grand total sums 0 to 2. A group of one
            // leaf gets its total too.
            for (int k = n - 1; k >= 1; --k) {
                if (i + 1 < leaves && samePrefix(i, i + 1, k)) continue;
                Entry total{groupStart[size_t(k)], i, k, {}};
                for (int f = 0; f < k - 1; ++f) total.heads << name(f, t[size_t(f)]);
                total.heads << name(k - 1, t[size_t(k - 1)]) + QStringLiteral(" Total");
                while (total.heads.size() < n) total.heads << QString();
                entries.push_back(std::move(total));
            }
        }
        // Without leaves the range is 0 to -1, so the grand total is still listed and comes to
        // zero.
        Entry grand{0, leaves - 1, 0, {kGrandTotal}};
        while (grand.heads.size() < n) grand.heads << QString();
        entries.push_back(std::move(grand));
    }
};

} // namespace

struct CrossTableBuilder::Data {
    Options o;
    std::vector<Field> rowFields, columnFields;
    Tuples rowTuples, columnTuples;
    struct Record {
        int row, column;
        double value;
    };
    std::vector<Record> records;
    std::vector<int> scratch;
};

CrossTableBuilder::CrossTableBuilder(Options options) : d(std::make_unique<Data>()) {
    d->o = std::move(options);
    d->rowFields.resize(size_t(d->o.rowFields.size()));
    d->columnFields.resize(size_t(d->o.columnFields.size()));
}

CrossTableBuilder::~CrossTableBuilder() = default;

// rowItems must point at one item per row field, as no count comes with it; the column items are
// read up to columnItemCount.
void CrossTableBuilder::add(const CrossItem *rowItems, const CrossItem *columnItems, int columnItemCount, double value) {
    std::vector<int> &t = d->scratch;
    t.clear();
    for (size_t f = 0; f < d->rowFields.size(); ++f) t.push_back(d->rowFields[f].id(rowItems[f]));
    const int row = d->rowTuples.id(t);
    t.clear();
    for (size_t f = 0; f < d->columnFields.size(); ++f)
        t.push_back(int(f) < columnItemCount ? d->columnFields[f].id(columnItems[f]) : -1);
    // Without column fields no tuple is made: -1 sends the value to the one implicit column.
    const int column = d->columnFields.empty() ? -1 : d->columnTuples.id(t);
    d->records.push_back({row, column, value});
}

CrossTable CrossTableBuilder::table() const {
    const Options &o = d->o;
    // Ranks: row items as they first appear; column items by the given order first.
    std::vector<std::vector<int>> rowRank, columnRank;
    for (const Field &f : d->rowFields) {
        std::vector<int> r(f.items.size());
        for (size_t i = 0; i < r.size(); ++i) r[i] = int(i);
        rowRank.push_back(std::move(r));
    }
    std::unordered_map<QString, int, Caseless, Caseless> orderAt;
    // A key listed twice keeps its first place.
    for (int i = 0; i < o.columnOrder.size(); ++i) orderAt.try_emplace(o.columnOrder[i], i);
    for (const Field &f : d->columnFields) {
        std::vector<int> r(f.items.size());
        for (size_t i = 0; i < r.size(); ++i) {
            auto it = orderAt.find(f.items[i].key);
            // With two keys in the given order, unlisted items numbered 0 and 3 rank 2 and 5,
            // behind both listed ones and in their own order.
            r[i] = it != orderAt.end() ? it->second : int(o.columnOrder.size()) + int(i);
        }
        columnRank.push_back(std::move(r));
    }
    std::vector<Field> rowFields = d->rowFields, columnFields = d->columnFields;
    if (o.labelShared) {
        for (Field &f : rowFields) labelShared(f.items);
        for (Field &f : columnFields) labelShared(f.items);
    }
    Axis rows, columns;
    rows.build(d->rowTuples, rowFields, rowRank);
    if (!columnFields.empty()) columns.build(d->columnTuples, columnFields, columnRank);
    else columns.entries.push_back({0, -1, 0, {kGrandTotal}});

    // Sums of the sorted leaves, then of every row entry over the leaf
    // columns, then of every column entry over those.
    const size_t R = rows.leafOrder.size(), C = columnFields.empty() ? 1 : columns.leafOrder.size();
    // The inverse of leafOrder: from a tuple's number, which the records hold, to its sorted
    // position.
    std::vector<int> rowPos(R), columnPos(C, 0);
    for (size_t i = 0; i < R; ++i) rowPos[size_t(rows.leafOrder[i])] = int(i);
    if (!columnFields.empty())
        for (size_t i = 0; i < C; ++i) columnPos[size_t(columns.leafOrder[i])] = int(i);
    // Row by row, C values each. Records that share a row and a column add up in one cell.
    std::vector<double> leaf(R * C, 0.0);
    for (const Data::Record &r : d->records)
        leaf[size_t(rowPos[size_t(r.row)]) * C + size_t(r.column < 0 ? 0 : columnPos[size_t(r.column)])] += r.value;
    if (columnFields.empty()) {
        // The grand total column sums the one implicit leaf.
        columns.entries.back().first = 0;
        columns.entries.back().last = int(C) - 1;
    }

    CrossTable ct;
    ct.title = o.title;
    ct.dataCaption = o.dataCaption;
    ct.rowFields = o.rowFields;
    ct.columnFields = o.columnFields;
    for (const Axis::Entry &e : columns.entries) {
        ct.columnHeads.push_back(e.heads);
        ct.columnDepth.push_back(e.depth);
    }
    ct.values.reserve(rows.entries.size());
    // One row entry's sums per leaf column. Totals are taken from leaves and not from other
    // totals, so no value counts twice.
    std::vector<double> byLeafColumn(C);
    for (const Axis::Entry &e : rows.entries) {
        ct.rowHeads.push_back(e.heads);
        ct.rowDepth.push_back(e.depth);
        std::fill(byLeafColumn.begin(), byLeafColumn.end(), 0.0);
        for (int r = e.first; r <= e.last; ++r)
            for (size_t c = 0; c < C; ++c) byLeafColumn[c] += leaf[size_t(r) * C + c];
        std::vector<double> line(columns.entries.size(), 0.0);
        for (size_t x = 0; x < columns.entries.size(); ++x) {
            const Axis::Entry &col = columns.entries[x];
            double v = 0;
            for (int c = col.first; c <= col.last; ++c) v += byLeafColumn[size_t(c)];
            line[x] = v;
        }
        ct.values.push_back(std::move(line));
    }
    return ct;
}

} // namespace Office
