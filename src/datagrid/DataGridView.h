// The data grid view of main tab 8: the grid of alternatives by covering
// objectives, the band above it (intensities, musts, curve parameters and
// the band's caption) and the view's own state. frmMain creates it into the
// tab page and forwards its data grid members to it.
#pragma once
#include <QColor>
#include <QObject>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "datagrid/ChangedData.h"
#include "platform/KeyedCollection.h"

class FlexGrid;
namespace DataGrid { class CellRecords; }
class QLabel;
class QWidget;
class QMimeData;

// The window's handlers of what the user does on the data grid and the band
// above it (the intensities and the musts). The window that makes the view
// gives them; the view only reports.
class DataGridInput {
public:
    virtual ~DataGridInput() = default;
    virtual void flxData_AfterEdit(int Row, int Col) = 0;
    virtual void flxData_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol) = 0;
    virtual void flxData_AfterScroll() = 0;
    virtual void flxData_AfterUserResize(int Row, int Col) = 0;
    virtual void flxData_BeforeEdit(int Row, int Col, bool &Cancel) = 0;
    virtual void flxData_BeforeMouseDown(int Button, int Shift, double X, double Y, bool &Cancel) = 0;
    virtual void flxData_BeforeScroll() = 0;
    virtual void flxData_Click() = 0;
    virtual void flxData_DblClick() = 0;
    virtual void flxData_EnterCell() = 0;
    virtual void flxData_KeyDown(int &KeyCode, int Shift) = 0;
    virtual void flxData_KeyDownEdit(int Row, int Col, int &KeyCode, int Shift) = 0;
    virtual void flxData_KeyPressEdit(int Row, int Col, int &KeyAscii) = 0;
    virtual void flxData_KeyUp(int &KeyCode, int Shift) = 0;
    virtual void flxData_LeaveCell() = 0;
    virtual void flxData_MouseDown(int Button, int Shift, double X, double Y) = 0;
    virtual void flxData_MouseMove(int Button, int Shift, double X, double Y) = 0;
    virtual void flxData_MouseUp(int Button, int Shift, double X, double Y) = 0;
    virtual void flxData_OLECompleteDrag() = 0;
    virtual void flxData_OLEDragDrop(const QMimeData &data, int Button, int Shift, double X, double Y) = 0;
    virtual void flxData_OLEStartDrag(QMimeData &data) = 0;
    virtual QString flxData_ShowScrollTip(int Row) = 0;
    virtual void flxData_ValidateEdit(int Row, int Col, bool &Cancel) = 0;
    virtual void flxIntens_Click() = 0;   // the intensity under the pointer into the current cell
    virtual void flxIntens_MouseDown() = 0;
    virtual void flxIntens_MouseMove() = 0;
    virtual void flxMusts_AfterEdit(int Row, int Col) = 0;
    virtual void flxMusts_KeyUp(int &KeyCode, int Shift) = 0;

    // The window's commands on the grid that the data wizard and the
    // allocation's write-back run.
    virtual void subClickMenu(const QString &name) = 0;   // "mnuGridData", "mnuGridFormulas", "mnuIncreasing", "ReplaceAltsFromAltsValueGrid"
    virtual void subStoreAlternativeFromRow(int Row) = 0;   // the name column's row: renames, or makes a new alternative
};

namespace DataGrid {
// The names column widened, as the grid opens, into the room the grid leaves
// right of its last column, far enough for its longest name: a name is
// elided only when the grid has no room left for it. A column as wide as
// its names, or a grid without room, keeps the width the user gave it.
void fitNamesColumn(FlexGrid &g, int col);
// The same once the grid's page has been laid out: a page just shown gets
// its size from the next pass of the event loop.
void fitNamesColumnWhenLaidOut(FlexGrid &g, int col);
} // namespace DataGrid

class DataGridView : public QObject {
    Q_OBJECT
public:
    // Laid out into the data page's holder of the grid and the band above it
    // (a hidden holder of its own, and that holder, when they are missing).
    DataGridView(QWidget *window, std::unique_ptr<DataGridInput> input, QWidget *gridHolder, QWidget *band);
    ~DataGridView() override;

    // Builds the controls into the data page and connects their events, once.
    void subCreateControls();

    // The window's handlers the view reports to, for the commands other windows run on the grid.
    DataGridInput &input() { return *mInput; }

    // ---- controls ----
    FlexGrid *flxData = nullptr;
    FlexGrid *flxIntens = nullptr;
    FlexGrid *flxMusts = nullptr;
    FlexGrid *flxUtilityParms = nullptr;
    QLabel *lblCaption = nullptr;          // the band's caption ("VALUES" while the values are shown)

    // ---- state of the view ----
    bool mshowValuesOnDataGrid = false;    // the grid shows values instead of data
    bool mDontFillDataGrid = false;        // a fill request is ignored while set
    bool mieDataEnterCell = false;         // the cell-entry handling is skipped entirely
    bool mDataArrowKey = false;            // Up or Down moved the cursor: the next cell entry keeps the context
    bool mDataMouseBlocked = false;        // a row is being dragged
    bool mBuildingLevelColumns = false;    // the outline-level columns are being built
    bool mFindingAlternative = false;      // the find command moves through the grid
    int mDataMouseDownX = 0;
    bool mAltJustAdded = false;            // the name column made a new alternative
    bool mNewAltRowPending = false;        // an inserted empty row waits for its name
    bool mAltsTableExtended = false;       // the alternatives' table keeps their own keys (UDAID)
    // The check box "Propagate to All Active Participants" of the last data
    // exchange, and the participants the import collected.
    bool mPropagateToParticipants = false;
    std::vector<QString> mcPropagationPIDs;
    int mDataLastCol = 0;                  // the column to return to on the next switch-in; 0 none yet
    int mDataPriorRow = 0, mDataPriorCol = 0;
    QString mDataPriorText;
    bool mNoGlobalAltsSelected = false;    // decided by the normalise command: all rows take part
    bool mClearEditOnNextKey = false;
    bool mDataResizing = false;            // a resize of rows or columns is being applied
    int mDataRowHeight = 0;                // twips of the alternative rows
    int mDataCol0Width = 0;                // twips of column 0
    std::vector<QString> mDataGridAIDs;    // 1..n: the AID shown in row k + 1
    // While a fill runs: the records of its cells, which its totals read too.
    const DataGrid::CellRecords *mFillCells = nullptr;
    std::vector<bool> mColHasPriority;     // 1..m: the objective of column mposUDCol + k has a global priority
    KeyedCollection<QString> mcColParents; // parent NID by covering objective NID
    KeyedCollection<QString> cSelectedAlts;   // the marked rows' AIDs, by AID
    cChangedData mcChangedData;               // the undo list, last change at position Count
    // Mouse and keys outside the editor.
    bool mAddingDataRow = false;           // the program moves the cursor or adds rows: leaving a cell does nothing
    bool mRestoreSelectedCheck = false;    // a name edit took the selection mark off; leaving the cell puts it back
    bool mIntensIgnoreClick = false;       // a press beside the intensities: the next pick is dropped
    bool mDataValueDragged = false;        // a drag set a cell's value, stored on release
    int mDataPopupCol = 0;                 // the heading column whose data-exchange popup is open
    // Finding an alternative and moving a row by drag and drop.
    QString mlastFind;                     // the text last searched for in this window
    int mMoveFromRow = 0;                  // the row a move started from
    bool mMoveRowChecked = false;          // its alternative was selected
    std::vector<std::pair<double, QColor>> mMoveRowFills;   // its cells' flood percent and colour, from mposUDCol on

private:
    QWidget *mWindow = nullptr;
    std::unique_ptr<DataGridInput> mInput;
    QWidget *mGridHolder = nullptr, *mBand = nullptr;
};
