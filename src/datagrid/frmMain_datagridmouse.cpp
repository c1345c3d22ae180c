// The mouse on the data grid: the popups of the headings, the selection
// marks toggled by a right-click on a name, renaming by a double-click, the
// guard before every edit, the scroll events, the map indicators, the
// intensities pane's tooltip and the grid's commands by name.
#include "datagrid/DataGridSupport.h"

#include "common/Guards.h"
#include "engine/EngineSupport.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QCursor>

using namespace DataGridSupport;

namespace {

// A popup of the toolbar's menus at the pointer; a menu that cannot be shown is passed over.
void popup(frmMain &m, const char *key) {
    Guards::Quietly("data grid popup", [&] { m.tlbMain->PopupMenu(QString::fromLatin1(key), QCursor::pos()); });
}

// The column is found by its key, not its position; a column whose key has no definition counts as
// not user-defined.
bool isUserDefined(frmMain &m, int col) {
    const clsGridColumn *c = m.mcGridColsDefs.Find(m.flxData->ColKey(col));
    return c && c->UserDefined;
}

} // namespace

// A right press first brings the cursor to the cell under the pointer, then acts on the cursor's
// cell: a popup in the headings, a toggled mark on a name. Any other button only records X, takes
// the focus and lifts the cursor out of the headings.
void frmMain::flxData_MouseDown(int Button, int, double X, double) {
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    // Set while flxData_BeforeMouseDown has a row move under way; the press then belongs to the
    // drag and must neither toggle a mark nor open a popup.
    if (v.mDataMouseBlocked) return;
    v.mDataMouseDownX = int(X);
    g.setFocus();

    if (Button == 2) {
        {
            // Both flags cover just the two cursor moves and are restored before a popup opens.
            FlagGuard<int> right(mButton, 2);
            FlagGuard<bool> adding(v.mAddingDataRow, true);
            // Outside the cells there is no cell to move to; the flags still come down.
            if (g.MouseCol() >= 0) g.setCol(g.MouseCol());
            if (g.MouseRow() >= 0) g.setRow(g.MouseRow());
        }
        const int col = g.Col();
        // Rows 0 and 1 are headings. Alternatives start at row 2, so alternative k stands in row k
        // + 1.
        if (g.Row() == 0 || g.Row() == 1) {
            if (col == 0 || col == mposIndex || col == mposMID) {
                // no popup
            } else if (col == mposAlts || col == mposCosts || col == mposTotals || isUserDefined(*this, col)) {
                const bool totals = col == mposTotals;
                Guards::Quietly("subSetupMappingTools", [&] { subSetupMappingTools(true, totals); });
                // Set before the popup opens, because a choice raises ToolClick while PopupMenu is
                // still running; the row move's drop handler relies on the same order.
                mIgnoreNextToolClick = true;
                // Names the popup's column for as long as the menu is open. 0 can mean none, since
                // column 0 is turned away above.
                v.mDataPopupCol = col;
                popup(*this, "ID_DataInterchange");
                v.mDataPopupCol = 0;
            } else if (col >= mposUDCol + 1) {
                if (mFacilitator) {
                    Guards::Quietly("subSetupMappingTools", [&] { subSetupMappingTools(true, false); });
                    mIgnoreNextToolClick = true;
                    popup(*this, "ID_MappingRightClick");
                    return;   // the cursor stays on the heading the popup belongs to
                }
            } else if (mposUDAID > 0 && col == mposUDAID && v.mAltsTableExtended) {
                popup(*this, "ID_ViewAlternativesByLevels");
            }
        }
    }

    // MouseCol is tested as well as the cursor's row: a right-click outside the columns gives -1
    // and toggles nothing, though the cursor may still stand on a name.
    if (g.Row() > 1 && Button == 2 && g.MouseCol() == mposAlts) {
        const int row = g.Row();
        mNotSaved = true;
        mcAltsSelected = cAltsActive();
        if (g.Cell(flexcpChecked, row, mposAlts).toInt() == flexChecked) {
            g.setCell(flexcpChecked, row, mposAlts, int(flexUnchecked));
            // The unmarked colour is taken from the second heading row, so a cleared name matches
            // its heading.
            g.setCell(flexcpBackColor, row, mposAlts, g.Cell(flexcpBackColor, 1, mposAlts));
        } else if (!g.TextMatrix(row, 0).isEmpty()) {
            // Column 0 holds the alternative's key; a row without one cannot be marked.
            g.setCell(flexcpChecked, row, mposAlts, int(flexChecked));
            g.setCell(flexcpBackColor, row, mposAlts, skyBlue2());
        }
        // Collected after the cell has changed, so that this toggle is counted.
        subCollectSelectedAlts();
    }

    FlagGuard<bool> ie(mIEDataEnter, true);
    // The cursor does not rest in the headings after a press, except after the objective popup's
    // early return. A grid with headings alone has no row 2 to go to.
    if (g.Row() < 2 && g.Rows() > 2) g.setRow(2);
}

void frmMain::flxData_DblClick() {
    if (mFacilitator && view(*this).flxData->Col() == mposAlts) mnuEditAltName_Click(QStringLiteral("Data Grid"));
}

void frmMain::flxData_BeforeEdit(int Row, int Col, bool &Cancel) {
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    const int n = mcAltsGlobal.Count();
    // With n alternatives, rows 2 to n + 1 hold them and row n + 2 accepts a name only. For n = 5,
    // rows 2 to 6 can be edited, row 7 in the names' column alone, and row 8 not at all. Keys and
    // totals are refused in every row.
    if (Col == 0 || (Row > n + 1 && Col != mposAlts) || (Col == mposAlts && Row > n + 2) || Col == mposTotals) {
        Cancel = true;
        return;
    }
    if (Col == mposAlts) {
        // The mark is taken off before the name is edited. The flag is raised whether or not the
        // name was marked, so it does not by itself tell that a mark was there.
        g.setCell(flexcpChecked, Row, Col, int(flexUnchecked));
        v.mRestoreSelectedCheck = true;
        return;
    }
    if (Col == mposMID) {
        // Any answer but Yes cancels the edit; Yes leaves Cancel as it came in.
        if (Prompt::MsgBox(QStringLiteral("This value determines the association with the alternative in the external "
                                          "database.  Do you really want to change it?"),
                           Prompt::vbYesNo | Prompt::vbQuestion, QStringLiteral("Quorvane"), this) != Prompt::vbYes)
            Cancel = true;
        return;
    }
    Cancel = false;
}

void frmMain::flxData_BeforeScroll() { mIEDGScroll = false; }

void frmMain::flxData_AfterScroll() {
    // A raised flag suppresses one placement of the indicators and is then used up. BeforeScroll
    // lowers it, so it has to be raised between the two events to count.
    if (mIEDGScroll) {
        mIEDGScroll = false;
        return;
    }
    const DataGridView &v = view(*this);
    if (mWindowSwitchInProgress || Engine::calcState().gPrintingModelReport || mCallFromDoEvents || v.mDataMouseBlocked ||
        v.mFindingAlternative)
        return;
    subPlaceMapIndicators();
}

void frmMain::flxIntens_MouseDown() {
    DataGridView &v = view(*this);
    // flxIntens_Click does not read this flag; it tests the pointer's column again for itself.
    if (v.flxIntens->MouseCol() == -1) v.mIntensIgnoreClick = true;
}

void frmMain::flxIntens_Click() {
    if (view(*this).flxIntens->MouseCol() != -1) subApplyIntensityToDataCell();
}

void frmMain::flxIntens_MouseMove() {
    FlexGrid &p = *view(*this).flxIntens;
    const int r = p.MouseRow(), c = p.MouseCol();
    // Only the top row has tooltips; clearing elsewhere keeps the last intensity's name from
    // lingering.
    if (r != 0 || c < 0) {
        p.setToolTip(QString());
        return;
    }
    // Grid columns count from 0 and the collection from 1: with four intensities, column 3 asks
    // for item 4, and column 4 stops here before asking for item 5.
    if (c + 1 > mcClusterLLcritIntensities.Count()) return;
    if (const Intensity *in = mcIntensities.Find(mcClusterLLcritIntensities.Item(c + 1).IID)) p.setToolTip(in->IntensityName);
}

void frmMain::subClickMenu(const QString &name) {
    // The name is lowered before comparing, so a literal added below must be all lower case or it
    // will never match.
    const QString n = name.toLower();
    if (n == QLatin1String("mnugriddata")) {
        mnuGoDataGrid_Click();
    } else if (n == QLatin1String("mnugridformulas")) {
        mnuGoFormulaGrid_Click();
    } else if (n == QLatin1String("mnuincreasing")) {
        FlexGrid &g = *view(*this).flxData;
        // At or left of mposUDCol the cursor is on no objective, so it goes to the first
        // objective's column, if there is one, before the command runs.
        if (g.Col() <= mposUDCol && mposUDCol + 1 < g.Cols()) g.setCol(mposUDCol + 1);
        MnuFormType_Click(1);
    } else if (n == QLatin1String("replacealtsfromaltsvaluegrid")) {
        ReplaceAltsFromAltsValueGrid();
    }
}

// The marks of the alternatives in the names' column: reading them back and
// setting or clearing all of them at once. Marking from a collection lives
// with the fill, which ends by marking the active alternatives.
void frmMain::SetSelectedAlternativesCollection() {
    mcAltsSelected.Clear();
    FlexGrid &g = *dataGridView()->flxData;
    if (g.Rows() <= 2) subSetDataGridWithData();   // the fill marks the active alternatives
    for (int r = 2; r < g.Rows(); ++r) {
        const QString AID = g.TextMatrix(r, 0);
        // The first row without a key ends the alternatives.
        if (AID.isEmpty()) break;
        if (g.Cell(flexcpChecked, r, mposAlts).toInt() != flexChecked) continue;
        if (!mcAltsSelected.Exists(AID)) mcAltsSelected.Add(AID, AID);
    }
}

void frmMain::mnuEditSelectDeselectAll_Click(int Index) {
    if (Tabs::currentTab(*this) != 8) return;
    mNotSaved = true;
    FlexGrid &g = *dataGridView()->flxData;
    // Capped by both the alternatives and the grid: five alternatives in a six-row grid give
    // min(6, 5) = 5. With no alternatives it is at most 1, and the range calls below are skipped.
    const int last = std::min(mcAltsGlobal.Count() + 1, g.Rows() - 1);
    if (last >= 2) {
        // 0 marks all and 1 clears all; another index changes no mark, but the selection is still
        // collected.
        if (Index == 0) {
            g.setCell(flexcpChecked, 2, mposAlts, last, mposAlts, int(flexChecked));
            g.setCell(flexcpBackColor, 2, mposAlts, last, mposAlts, skyBlue2());
        } else if (Index == 1) {
            g.setCell(flexcpChecked, 2, mposAlts, last, mposAlts, int(flexUnchecked));
            g.setCell(flexcpBackColor, 2, mposAlts, last, mposAlts, g.Cell(flexcpBackColor, 1, mposAlts));
        }
    }
    subCollectSelectedAlts();
}
