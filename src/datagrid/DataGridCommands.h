// The data grid's commands and handlers of main tab 8: filling the grid,
// its headings, cells, keys and mouse, editing, clipboard and import, the
// user-defined columns and levels, totals and musts, erasing, combining,
// extracting and replacing the active alternatives, and the values grid of
// tab 6. The main window makes one with its model and a host over itself
// (DataGridHost.h), holds it by pointer and forwards the members the rest of
// the program names on the window; the commands reach the model through
// the ModelContext and the window only through the host.
#pragma once
#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "model/ModelChanges.h"
#include "model/records.h"
#include "platform/KeyedCollection.h"

class ChangeFollower;
class DataGridHost;
namespace Engine { struct ActiveParticipants; }
class DataGridView;
class ModelContext;
class QMimeData;

class DataGridCommands {
public:
    DataGridCommands(ModelContext &model, std::unique_ptr<DataGridHost> host);
    ~DataGridCommands();
    DataGridCommands(const DataGridCommands &) = delete;
    DataGridCommands &operator=(const DataGridCommands &) = delete;

    ModelContext &model() { return m; }
    DataGridHost &host() { return w; }
    // The view of tab 8 (made into the data page on first use).
    DataGridView &view();
    // The commands of the current main window (the first session's), null
    // without one: the data wizard's buttons run in whichever window is
    // current when they are pressed. The window library installs the reader.
    static DataGridCommands *current();
    static void setCurrentReader(DataGridCommands *(*reader)());

    // The grid follows the model's changes: a change of what it shows marks
    // it out of date as it is noted, and a grid on screen is filled anew once
    // the command that made the change is done (a hidden one when its tab is
    // entered). The grid's own edits, made while ownEdit() lives, are in its
    // cells already and are passed by.
    ModelChanges::Origin ownEdit() { return ModelChanges::Origin(changes(), this); }

    // ---- DataGridCommands_erase.cpp ----
    void mnuDataEditEraseWhat_Click(int what);       // 1 every objective, 2 below the tree's node, 3 the current column
    void eraseAltData(int what);

    // ---- DataGridCommands_combine.cpp ----
    // The combined participant's data and values (1 all, 2 plex, 3 node) from the participants given.
    void combineAltDataValues(int what, const Engine::ActiveParticipants &active);
    void mnuDataEditCombineWhat_Click(int what);     // 1 every objective, 2 below the selected node, 3 the current column

    // ---- DataGridCommands_extract.cpp ----
    void QvcExtractSelectedAlternatives(bool bExtractForAll);
    void subExtractAlternativesFromDataGrid(const QStringList &pids, const cAltsActive &AIDs, const std::vector<int> &rows,
                                            bool forAll, bool promptToReplace);

    // ---- DataGridCommands_aids.cpp ----
    void subRenumberIndexColumn();                   // 1..N in the index column, unless the keys are shown
    void mnuDataEditFindAlternative_Click();
    void mnuDataEditInsertAlternative_Click();       // an empty row at the current row for a new alternative
    bool AltIsSelected(qint16 row);                  // the row's check box is set
    void subSetDataGridSelectionMode();
    void subAutoSizeDataGridColumns(const QList<int> &cols);
    void subSetDataCellIcons();
    void subColourDataGridColumn(bool on, qint16 col);   // the alternatives' cells of a column

    // ---- DataGridCommands_alts.cpp ----
    void mnuDataEditDeleteAlternative_Click(bool);   // the alternative of the grid's row
    void mnuDataEditSort_Click(int Index);           // 0 ascending, 1 descending, by the current column
    void mnuDataEditExtractToHierarchy_Click();      // the marked rows become the active alternatives

    // ---- DataGridCommands_cell.cpp ----
    void flxData_EnterCell();
    void flxData_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);   // the tools of the new column
    void setIntensitiesForDataCol();                 // the intensity strip of the data grid's current column

    // ---- DataGridCommands_clipboard.cpp ----
    void mnuDataEditPaste_Click(bool quiet);         // the alternatives and data from tab-separated clipboard text
    void mnuDataEditCopy_Click(bool quiet);          // the whole data grid to the clipboard
    void mnuValuesEditCopy_Click();                  // the whole values grid to the clipboard
    void mnuDataClearAll_Click();
    void subDataClear();                             // every alternative out of the grid, after a copy to the clipboard
    void mnuDataLoadFromDB_Click();
    void subLoadDataFromDatabase();                  // the data of another model file, read without writing to it
    void subDataCellCopyPaste(const QString &what);  // "Copy" or "Paste" of the current data cell

    // ---- DataGridCommands_columns.cpp ----
    void subAddUDColumn();
    void subCreateUDColumn(const QString &gridName, const QString &heading, int afterPos);   // right of afterPos
    void subDeleteUDColumn();                        // the current column
    void subRenameUDColumn();
    void subMoveUDColumn(const QString &direction);  // "Right" or "Left"
    void subEnableColumnMenu(int col);               // the column tools for that column
    void subToggleUDcolumns();
    void subViewUDColumn(int column);                // one user-defined column shown or hidden; 0 none, 999 all
    void subUpdateGridColsDefs();
    void subInsertDataGridColumn(qint16 mode, qint16 position, const QString &name);
    void subDropGridOnlyColumns();                   // the positions as the model keeps them, before a refill
    void subViewAllLevels();
    void subViewLevel(const QString &level, qint16 mode);   // a number, "None" or "All"; mode 0 only, 1 and deeper, 2 deeper

    // ---- DataGridCommands_edit.cpp ----
    void subApplyIntensityToDataCell();              // the intensity of flxIntens' column into the current cell
    void flxData_KeyPressEdit(int Row, int Col, int &KeyAscii);
    void flxData_KeyDownEdit(int Row, int Col, int &KeyCode, int Shift);
    void flxData_AfterEdit(int Row, int Col);        // also after the program wrote a cell itself
    void subStoreAlternativeFromRow(int Row);        // the name column's row: renames, or makes a new alternative
    void mnuDataEditUndo_Click();                    // the last typed change of a data cell taken back

    // ---- DataGridCommands_headings.cpp ----
    void setDataGridHeadings();
    void dataGridHeadingsAdjust();
    void flxData_AfterUserResize(int Row, int Col);
    void vsElDataTabBottom_ResizeChildren();         // the objectives' columns at the model's width, at least 1000 twips

    // ---- DataGridCommands_import.cpp ----
    void mnuDataEditPasteFromFile(QString &path, bool quiet);   // an empty path asks for the file
    void tmpx(bool quiet);                                      // the whole grid to the clipboard as text

    // ---- DataGridCommands_keys.cpp ----
    void flxData_KeyDown(int &KeyCode, int Shift);
    void flxData_KeyUp(int &KeyCode, int Shift);
    void flxData_LeaveCell();
    void flxData_MouseMove(int Button, int Shift, double X, double Y);
    void flxData_MouseUp(int Button, int Shift, double X, double Y);
    QString flxData_ShowScrollTip(int Row);          // also given to the grid as its tip

    // ---- DataGridCommands_mouse.cpp ----
    void flxData_MouseDown(int Button, int Shift, double X, double Y);
    void flxData_DblClick();
    void flxData_BeforeEdit(int Row, int Col, bool &Cancel);
    void flxData_BeforeScroll();
    void flxData_AfterScroll();
    void flxIntens_MouseDown();
    void flxIntens_Click();                          // the intensity under the pointer into the current cell
    void flxIntens_MouseMove();
    void subClickMenu(const QString &name);          // "mnuGridData", "mnuGridFormulas", "mnuIncreasing", "ReplaceAltsFromAltsValueGrid"
    void SetSelectedAlternativesCollection();        // mcAltsSelected from the marked rows
    void mnuEditSelectDeselectAll_Click(int Index);  // 0 select, 1 deselect every alternative row

    // ---- DataGridCommands_moverow.cpp ----
    void flxData_BeforeMouseDown(int Button, int Shift, double X, double Y, bool &Cancel);
    void flxData_OLEStartDrag(class QMimeData &data);
    void flxData_OLECompleteDrag();
    void flxData_OLEDragDrop(const QMimeData &data, int Button, int Shift, double X, double Y);

    // ---- DataGridCommands_musts.cpp ----
    void setGlobalMustsFlag();
    void checkAndSetMusts(qint16 &row);
    void subSetFeasibilityColorsAndFlag(std::vector<std::vector<bool>> &flags, qint16 &first, qint16 &last);
    void flxMusts_AfterEdit(int Row, int Col);
    void flxMusts_KeyUp(int &KeyCode, int Shift);

    // ---- DataGridCommands_totals.cpp ----
    void calcTotals(qint16 &row);                    // 0 every row, k alternative k; may come back as 0
    void calcTotals(int row) { auto r = qint16(row); calcTotals(r); }   // the totals column
    void mnuDataTotalColumnNormalizeWhat_Click(int index);
    void flxData_Click();
    void mnuDebugTmpDataToValues_Click();

    // ---- DataGridCommands_validate.cpp ----
    void flxData_ValidateEdit(int Row, int Col, bool &Cancel);

    // ---- DataGridCommands_views.cpp ----
    void subSwitchInAltDataGrid();                   // fills the data grid and sets its tools
    void subAddIdealAlt();
    void mnuGoDataGrid_Click();
    void mnuViewDataTotalCost_Click(int Index);      // 1 totals, 2 costs
    void mnuDataViewDataValues_Click();              // toggles between data and values
    void subSetDataGridWithValues();                 // the covering objectives' values instead of the data
    QString QvcModelCurrentDataAlternativeAID();     // the AID of the grid's current row
    std::vector<QString> LLCritWRTArray() const;     // a copy of the covering objectives' keys, 1..m
    void mnuAlternativeDataWizard_Click();

    // ---- DataGridCommands_fill.cpp ----
    void subSetDataGridWithData();                   // fills the data grid from the collections
    void CheckCollectionOfAlternativesInDataGrid(const KeyedCollection<QString> &alts);
    void CheckAcitiveAltsInDataFlex();
    void subCollectSelectedAlts();

    // ---- DataGridCommands_replacealts.cpp ----
    void ReplaceAltsFromDataGrid(bool);              // the active alternatives from the grid's rows
    void ReplaceAltsFromAltsValueGrid();

    // ---- the grid's own state ----
    int mCellCopyCol = 0;                            // the grid column of the data cell last copied

    // ---- DataGridCommands_link.cpp ----
    void mnuDataAssessLinkViaPairwise();
    void subUpdateDataGridWithValues();              // value bars of every cell, texts untouched

private:
    ModelChanges &changes();
    bool showsChange(const ModelChange &change) const;
    void followChanges();

    ModelContext &m;
    std::unique_ptr<DataGridHost> mHost;
    DataGridHost &w;
    std::unique_ptr<ChangeFollower> mFollower;
};
