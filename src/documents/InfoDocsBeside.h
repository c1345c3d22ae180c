// The information documents shown beside an assessment: while the user
// judges a pair or enters a data-grid cell, the documents of what the
// judgment is about open in editor windows in thirds below the host window
// (the main window, or the group ratings window while it is open). Each
// window carries its role ("ROW", "COL", "WRT") in its Tag; the role decides
// where it stands. The commands live in DocumentCommands_beside.cpp.
#pragma once
#include <QRect>
#include <QString>

class ModelContext;

namespace InfoDocs {

// Set while the placement puts the host window back into its normal state:
// the group ratings window's layout and the main window's focus hand-over
// leave that restore alone.
inline bool gRestoringInfoDocHost = false;

// The shortest height, in twips, of a document window placed below a host
// that reaches far down the screen: the window then rises to stay on screen.
constexpr int MinimumHeight = 1500;

// Where a window of a role stands below a host, all in twips: the host's
// frame and the screen's available area. An unknown role gives an empty rect.
QRect thirds(const QString &role, const QRect &host, const QRect &screen);

// The leave-cell handler of the judgment grids: closes the pair's documents
// unless the grid is busy with its own work. Each of these runs the
// documents' commands built over the model m.
void Flex_LeaveCell(ModelContext &m, int index);

// Closes the windows of the pair last left that the next pair did not take
// back (the leave-cell handler keeps them up until then).
void closeParked(ModelContext &m);

// Held by a judgment grid's entry to a cell: the events it lets through do
// not close the windows of the pair left, which the entry may take back;
// those it does not take close when the last hold ends.
class ParkedHold {
public:
    explicit ParkedHold(ModelContext &m);
    ~ParkedHold();
    ParkedHold(const ParkedHold &) = delete;
    ParkedHold &operator=(const ParkedHold &) = delete;

private:
    ModelContext &m;
};

// The group ratings window's layout: places the open windows of the data
// grid's current cell again, as a layout pass (computed thirds).
void placeForRatingsWindow(ModelContext &m);

// Closes the windows of the data grid's current cell whose host, the group
// ratings window, is closing.
void closeWithRatingsWindow(ModelContext &m);

} // namespace InfoDocs
