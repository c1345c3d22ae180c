// A cross-table of sums over a list, as a spreadsheet's pivot table shows it:
// the items of the row fields down, those of the column fields across, a
// total after each group of every outer field and grand totals last. A file
// written here cannot carry a live pivot table, so the exports compute the
// table when they write it and place it on the sheet themselves.
#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace Office {

// An item of a field: the key tells items apart (without regard to case),
// the name is what the table shows. An empty key is no item: "(blank)".
struct CrossItem {
    QString key;
    QString name;
};

struct CrossTable {
    QString title;
    QString dataCaption;                      // "Sum of Priority"
    QStringList rowFields;                    // the fields' captions, outermost first
    QStringList columnFields;
    // Per column one text per column field. A leaf column names its items; a
    // total column names its group's outer items, then "<name> Total" at the
    // group's field, then empty texts; the last column is "Grand Total".
    std::vector<QStringList> columnHeads;
    std::vector<int> columnDepth;             // fields a column's heads fill: all for a leaf, k for a total of k fields, 0 grand
    std::vector<QStringList> rowHeads;        // the same for the rows
    std::vector<int> rowDepth;
    std::vector<std::vector<double>> values;  // [row][column]

    bool isTotalRow(size_t r) const { return rowDepth[r] < rowFields.size(); }
};

// Gathers the records of a table, then lays it out. Items of a row field come
// in the order they first appear; items of a column field in the order of
// columnOrder (their keys, any case) where they are in it, after those in
// first-appearance order; "(blank)" last. Distinct items of one field that
// share a name show it with their key, "Alpha (A1)", when labelShared is set.
class CrossTableBuilder {
public:
    struct Options {
        QString title;
        QString dataCaption;
        QStringList rowFields;
        QStringList columnFields;
        QStringList columnOrder;
        bool labelShared = true;
    };
    explicit CrossTableBuilder(Options options);
    ~CrossTableBuilder();
    CrossTableBuilder(const CrossTableBuilder &) = delete;
    CrossTableBuilder &operator=(const CrossTableBuilder &) = delete;

    // One record: an item per row field and per column field (fewer column
    // items than fields leave the rest blank), and the value it adds.
    void add(const CrossItem *rowItems, const CrossItem *columnItems, int columnItemCount, double value);
    void add(std::initializer_list<CrossItem> rowItems, std::initializer_list<CrossItem> columnItems, double value) {
        add(rowItems.begin(), columnItems.begin(), int(columnItems.size()), value);
    }
    CrossTable table() const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace Office
