// The data grid's undo list: one record per cell whose text a typed entry
// changed, kept in the order of the edits. The undo takes the last one back
// first; the list is emptied whenever the grid is set up again.
#pragma once
#include "platform/KeyedCollection.h"

#include <QString>

// One changed cell of the data grid (absolute grid row and column).
struct ChangedData {
    int Row = 0;
    int col = 0;
    QString PriorData;   // the cell's text before the change
    QString NewData;     // its text after the change (kept, not used by the undo)
};

// Entries by 1-based position, optionally by a key. A position outside
// 1..Count, a key that is not there and a key given twice throw QvError.
class cChangedData {
public:
    ChangedData &Add(int Row, int col, const QString &PriorData, const QString &NewData, const QString &key = QString()) {
        ChangedData d;
        d.Row = Row;
        d.col = col;
        d.PriorData = PriorData;
        d.NewData = NewData;
        return mCol.Add(std::move(d), key);
    }
    ChangedData &Item(int index) { return mCol.Item(index); }
    ChangedData &Item(const QString &key) { return mCol.Item(key); }
    int Count() const { return mCol.Count(); }
    void Remove(int index) { mCol.Remove(index); }
    void Remove(const QString &key) { mCol.Remove(key); }
    // The entries in order (a range-for over the list).
    auto begin() { return mCol.begin(); }
    auto end() { return mCol.end(); }
    auto begin() const { return mCol.begin(); }
    auto end() const { return mCol.end(); }

private:
    KeyedCollection<ChangedData> mCol;
};
