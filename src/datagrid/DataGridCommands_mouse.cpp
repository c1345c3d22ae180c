// The mouse on the data grid: the popups of the headings, the selection
// marks toggled by a right-click on a name, renaming by a double-click, the
// guard before every edit, the scroll events, the map indicators, the
// intensities pane's tooltip and the grid's commands by name.
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "datagrid/DataGridSupport.h"

#include "common/Guards.h"
#include "engine/EngineSupport.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "model/ops/DataGridEdits.h"

#include <QCursor>

using namespace DataGridSupport;

namespace {

// A popup of the toolbar's menus at the pointer; a menu that cannot be shown is passed over.
void popup(DataGridHost &w, const char *key) {
    Guards::Quietly("data grid popup", [&] { w.tlbMain()->PopupMenu(QString::fromLatin1(key), QCursor::pos()); });
}

bool isUserDefined(ModelContext &m, DataGridHost &w, int col) {
    const clsGridColumn *c = m.mcGridColsDefs.Find(w.flxData()->ColKey(col));
    return c && c->UserDefined;
}

} // namespace

void DataGridCommands::flxData_MouseDown(int Button, int, double X, double) {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    if (v.mDataMouseBlocked) return;
    v.mDataMouseDownX = int(X);
    g.setFocus();

    if (Button == 2) {
        {
            HostFlag<int> right(w, &DataGridHost::mButton, &DataGridHost::setButton, 2);
            FlagGuard<bool> adding(v.mAddingDataRow, true);
            // Outside the cells there is no cell to move to; the flags still come down.
            if (g.MouseCol() >= 0) g.setCol(g.MouseCol());
            if (g.MouseRow() >= 0) g.setRow(g.MouseRow());
        }
        const int col = g.Col();
        if (g.Row() == 0 || g.Row() == 1) {
            if (col == 0 || col == m.mposIndex || col == m.mposMID) {
                // no popup
            } else if (col == m.mposAlts || col == m.mposCosts || col == m.mposTotals || isUserDefined(m, w, col)) {
                const bool totals = col == m.mposTotals;
                Guards::Quietly("subSetupMappingTools", [&] { w.subSetupMappingTools(true, totals); });
                w.setIgnoreNextToolClick(true);
                v.mDataPopupCol = col;
                popup(w, "ID_DataInterchange");
                v.mDataPopupCol = 0;
            } else if (col >= m.mposUDCol + 1) {
                if (m.mFacilitator) {
                    Guards::Quietly("subSetupMappingTools", [&] { w.subSetupMappingTools(true, false); });
                    w.setIgnoreNextToolClick(true);
                    popup(w, "ID_MappingRightClick");
                    return;   // the cursor stays on the heading the popup belongs to
                }
            } else if (m.mposUDAID > 0 && col == m.mposUDAID && v.mAltsTableExtended) {
                popup(w, "ID_ViewAlternativesByLevels");
            }
        }
    }

    if (g.Row() > 1 && Button == 2 && g.MouseCol() == m.mposAlts) {
        const int row = g.Row();
        const auto mine = ownEdit();   // the marks are set in the grid below
        DataGridEdits::setSelectedAlternatives(m, cAltsActive());
        if (g.Cell(flexcpChecked, row, m.mposAlts).toInt() == flexChecked) {
            g.setCell(flexcpChecked, row, m.mposAlts, int(flexUnchecked));
            g.setCell(flexcpBackColor, row, m.mposAlts, g.Cell(flexcpBackColor, 1, m.mposAlts));
        } else if (!g.TextMatrix(row, 0).isEmpty()) {
            g.setCell(flexcpChecked, row, m.mposAlts, int(flexChecked));
            g.setCell(flexcpBackColor, row, m.mposAlts, skyBlue2());
        }
        subCollectSelectedAlts();
    }

    FlagGuard<bool> ie(m.mIEDataEnter, true);
    if (g.Row() < 2 && g.Rows() > 2) g.setRow(2);
}

void DataGridCommands::flxData_DblClick() {
    if (m.mFacilitator && view().flxData->Col() == m.mposAlts) w.mnuEditAltName_Click(QStringLiteral("Data Grid"));
}

void DataGridCommands::flxData_BeforeEdit(int Row, int Col, bool &Cancel) {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    const int n = m.mcAltsGlobal.Count();
    if (Col == 0 || (Row > n + 1 && Col != m.mposAlts) || (Col == m.mposAlts && Row > n + 2) || Col == m.mposTotals) {
        Cancel = true;
        return;
    }
    if (Col == m.mposAlts) {
        g.setCell(flexcpChecked, Row, Col, int(flexUnchecked));
        v.mRestoreSelectedCheck = true;
        return;
    }
    if (Col == m.mposMID) {
        if (Prompt::MsgBox(QStringLiteral("This value determines the association with the alternative in the external "
                                          "database.  Do you really want to change it?"),
                           Prompt::vbYesNo | Prompt::vbQuestion, QStringLiteral("Quorvane"), w.promptParent()) != Prompt::vbYes)
            Cancel = true;
        return;
    }
    Cancel = false;
}

void DataGridCommands::flxData_BeforeScroll() { w.setIEDGScroll(false); }

void DataGridCommands::flxData_AfterScroll() {
    if (w.mIEDGScroll()) {
        w.setIEDGScroll(false);
        return;
    }
    const DataGridView &v = view();
    if (w.mWindowSwitchInProgress() || Engine::calcState().gPrintingModelReport || m.mCallFromDoEvents || v.mDataMouseBlocked ||
        v.mFindingAlternative)
        return;
    w.subPlaceMapIndicators();
}

void DataGridCommands::flxIntens_MouseDown() {
    DataGridView &v = view();
    if (v.flxIntens->MouseCol() == -1) v.mIntensIgnoreClick = true;
}

void DataGridCommands::flxIntens_Click() {
    if (view().flxIntens->MouseCol() != -1) subApplyIntensityToDataCell();
}

void DataGridCommands::flxIntens_MouseMove() {
    FlexGrid &p = *view().flxIntens;
    const int r = p.MouseRow(), c = p.MouseCol();
    if (r != 0 || c < 0) {
        p.setToolTip(QString());
        return;
    }
    if (c + 1 > m.mcClusterLLcritIntensities.Count()) return;
    if (const Intensity *in = m.mcIntensities.Find(m.mcClusterLLcritIntensities.Item(c + 1).IID)) p.setToolTip(in->IntensityName);
}

void DataGridCommands::subClickMenu(const QString &name) {
    const QString n = name.toLower();
    if (n == QLatin1String("mnugriddata")) {
        mnuGoDataGrid_Click();
    } else if (n == QLatin1String("mnugridformulas")) {
        w.mnuGoFormulaGrid_Click();
    } else if (n == QLatin1String("mnuincreasing")) {
        FlexGrid &g = *view().flxData;
        if (g.Col() <= m.mposUDCol && m.mposUDCol + 1 < g.Cols()) g.setCol(m.mposUDCol + 1);
        w.MnuFormType_Click(1);
    } else if (n == QLatin1String("replacealtsfromaltsvaluegrid")) {
        w.ReplaceAltsFromAltsValueGrid();
    }
}

// The marks of the alternatives in the names' column: reading them back and
// setting or clearing all of them at once. Marking from a collection lives
// with the fill, which ends by marking the active alternatives.
void DataGridCommands::SetSelectedAlternativesCollection() {
    m.mcAltsSelected.Clear();
    FlexGrid &g = *w.dataGridView()->flxData;
    if (g.Rows() <= 2) subSetDataGridWithData();   // the fill marks the active alternatives
    for (int r = 2; r < g.Rows(); ++r) {
        const QString AID = g.TextMatrix(r, 0);
        if (AID.isEmpty()) break;
        if (g.Cell(flexcpChecked, r, m.mposAlts).toInt() != flexChecked) continue;
        if (!m.mcAltsSelected.Exists(AID)) m.mcAltsSelected.Add(AID, AID);
    }
}

void DataGridCommands::mnuEditSelectDeselectAll_Click(int Index) {
    if (w.currentTab() != 8) return;
    // The marks are the grid's own: the model holds none of them, and the
    // save writes nothing from them.
    FlexGrid &g = *w.dataGridView()->flxData;
    const int last = std::min(m.mcAltsGlobal.Count() + 1, g.Rows() - 1);
    if (last >= 2) {
        if (Index == 0) {
            g.setCell(flexcpChecked, 2, m.mposAlts, last, m.mposAlts, int(flexChecked));
            g.setCell(flexcpBackColor, 2, m.mposAlts, last, m.mposAlts, skyBlue2());
        } else if (Index == 1) {
            g.setCell(flexcpChecked, 2, m.mposAlts, last, m.mposAlts, int(flexUnchecked));
            g.setCell(flexcpBackColor, 2, m.mposAlts, last, m.mposAlts, g.Cell(flexcpBackColor, 1, m.mposAlts));
        }
    }
    subCollectSelectedAlts();
}
