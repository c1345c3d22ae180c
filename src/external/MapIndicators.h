// The small marks at the right end of the headings of mapped data-grid
// columns: one mark per grid column (element i belongs to column i), shown
// only where its column is mapped, visible and wide enough. A press on a
// mark opens the column's mapping menu.
#pragma once
#include <QLabel>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class FlexGrid;

class MapIndicators : public QObject {
    Q_OBJECT
public:
    static constexpr int kSize = 235;   // twips, square

    // pressed(i) runs when the mark of column i is pressed.
    MapIndicators(QObject *owner, std::function<void(int)> pressed);
    // One mark per column of grid (marks are children of its viewport).
    void rebuild(FlexGrid &grid);
    int count() const { return int(mMarks.size()); }
    QLabel *mark(int i) const { return mMarks.at(size_t(i)); }

private:
    std::vector<QLabel *> mMarks;
    QPointer<QWidget> mHost;
    std::function<void(int)> mPressed;
};
