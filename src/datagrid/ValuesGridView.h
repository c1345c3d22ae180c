// The values grid of main tab 6: every global alternative's value under each
// covering objective for the participant shown. Row 0 holds the headings, row
// k the k-th global alternative with its name in column 0, column j the j-th
// covering objective in the data grid's order. Rows are selected one by one
// (the replace-from-values command takes the selected rows); a typed value
// only marks the model, the formulas keep giving the values. The main window
// creates it into the tab's page and forwards its named members.
#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class ModelContext;
class FlexGrid;
class QWidget;

class ValuesGridView : public QObject {
    Q_OBJECT
public:
    // afterEdit: the window's handler of the end of a cell's edit (row, column).
    ValuesGridView(ModelContext &m, QWidget *window, std::function<void(int, int)> afterEdit);
    void subCreateControls(QWidget *page);

    FlexGrid *flxValues = nullptr;

    // The covering objectives of the columns, 1..m (entry 0 unused), as the last fill laid them out.
    const std::vector<QString> &columnObjectives() const { return mColNIDs; }

    // Fills the grid from mcAltsValues, then selects the active alternatives' rows.
    void subSwitchInValuesGrid();
    void subSetValuesGrid();
    void HighlightActiveAltsInFlexValues();
    void UpdateGCsFromFlxValues();

    // The grid's notifications.
    void flxValues_Click();
    QString flxValues_ShowScrollTip(int row);
    void flxValues_BeforeEdit(int row, int col, bool &cancel);

private:
    ModelContext &m;
    std::function<void(int, int)> mAfterEdit;
    std::vector<QString> mColNIDs;
};
