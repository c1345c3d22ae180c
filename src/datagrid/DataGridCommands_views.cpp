// Bringing the data grid on screen and what it shows: the switch-in, the
// ideal alternative, the totals and costs columns, and the toggle between
// the data and the values of the alternatives.
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "datagrid/DataGridRefresh.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/frmWizGrids.h"

#include "common/Guards.h"
#include "engine/EngineSupport.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "model/ops/DataGridEdits.h"

#include <QLabel>

using namespace DataGridSupport;

namespace {
bool toolOn(DataGridHost &w, const char *key) { return w.toolState(QString::fromLatin1(key)) == 1; }

void setToolShownEnabled(DataGridHost &w, const char *key, bool on) {
    w.setToolVisible(QString::fromLatin1(key), on);
    w.setToolEnabled(QString::fromLatin1(key), on);
}

// A tool state set by the program, which the dispatch must not take for a click.
void programState(ModelContext &m, DataGridHost &w, const char *key, int state) {
    FlagGuard<bool> program(m.mStateWasChangedByUser, false);
    w.setToolState(QString::fromLatin1(key), state);
}

// The caption stays as it is when there is no toolbar or it lacks the tool; looking up the tool
// first keeps Tools() from being asked for a missing key.
void setValuesCaption(DataGridHost &w, const QString &caption) {
    if (w.tlbMain() && w.tlbMain()->ToolExists(QStringLiteral("ID_DataViewDataValues")))
        w.tlbMain()->Tools(QStringLiteral("ID_DataViewDataValues")).setCaption(caption);
}
} // namespace

namespace DataGridRefresh {

// Tab 8 is the same page that mnuGoDataGrid_Click selects, so the two numbers must change
// together.
bool shown(DataGridCommands &c) { return c.host().currentTab() == 8; }

void refillIfShown(DataGridCommands &c) {
    if (shown(c)) c.subSetDataGridWithData();
    else c.model().mFlxDataUpToDate = false;   // the rule's hidden grid: filled when its tab is entered
}

void showingChanged(ModelContext &m) { m.mFlxDataUpToDate = false; }

} // namespace DataGridRefresh

// Prepares the grid, fills it or reuses its contents, sets the optional columns, then places the
// cursor. The order matters: the cursor is remembered before the fill, the ideal alternative is
// added before it, and the column widths and selection follow once the columns are laid out.
void DataGridCommands::subSwitchInAltDataGrid() {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    // The flag stops the switch-in only once the first objective column exists. With mposUDCol at
    // 5, a grid of 7 columns has column 6 and returns here; one of 6 columns does not and is still
    // set up.
    if (g.Cols() > m.mposUDCol + 1 && w.mIeSwitchInAltsDataGrid()) return;
    const auto mine = ownEdit();   // the ideal alternative added here is drawn by the fill below
    // Stays up while rows, columns and the cursor are changed below. It is lowered by hand before
    // flxData_EnterCell is called on purpose, and the guard puts the earlier value back on
    // leaving.
    FlagGuard<bool> noEnterCell(v.mieDataEnterCell, true);
    // The list of changes starts empty at each full switch-in, so the undo tool is disabled with
    // it.
    v.mcChangedData = cChangedData();
    w.setToolEnabled(QStringLiteral("ID_DataEditUndo"), false);
    // 0 means that no data column has been settled on yet, and it must stay 0 so that the first
    // objective column is chosen below. Otherwise the current column is taken now, before a fill
    // can move the cursor.
    if (v.mDataLastCol != 0) v.mDataLastCol = g.Col();
    const int rememberedRow = g.Row();
    // subAddIdealAlt does not look for an existing ideal, so this test keeps a repeated switch-in
    // from adding a second one. The empty list is tested first because it has no item 1.
    if (m.mIdealAltInDataGrid && (m.mcAltsGlobal.isEmpty() || m.mcAltsGlobal.Item(1).AID != QLatin1String("A0")))
        subAddIdealAlt();
    m.mIEDataEnter = true;
    // The grid is only ever enlarged here: at least rows 2 to 101 stand below the two heading
    // rows, and a longer grid keeps its length.
    if (g.Rows() < 102) g.setRows(102);
    if (FlexGrid *in = v.flxIntens) {
        if (in->Rows() > 2) in->setRowHeight(2, 0);
        for (int c = 0; c < in->Cols(); ++c) {
            in->setColAlignment(c, flexAlignCenterCenter);
            in->setColWidth(c, 1500);
        }
    }
    // A rebuild asked for while another view is entered keeps that view's tools.
    if (!w.mExitSetMainTlb() && w.mMainToolbarSetTo() != QLatin1String("ALTSDATA")) w.SetMainToolbar(QStringLiteral("ALTSDATA"));
    // An up-to-date grid keeps its cells and gets just the font size and headings again; a font
    // size of 0 or less leaves the fonts alone.
    if (m.mFlxDataUpToDate) {
        if (m.mDataGridFontsize > 0 && g.Rows() > 0 && g.Cols() > 0)
            g.setCell(flexcpFontSize, 0, 0, g.Rows() - 1, g.Cols() - 1, double(m.mDataGridFontsize));
        dataGridHeadingsAdjust();
    } else {
        w.subSetDataGridWithData();
    }

    // Optional columns by the view tools.
    if (m.mposTotals < g.Cols()) g.setColWidth(m.mposTotals, toolOn(w, "ID_ViewDataTotalCost_1") ? 1000 : 0);
    if (m.mposCosts < g.Cols()) g.setColWidth(m.mposCosts, toolOn(w, "ID_ViewDataTotalCost_2") ? 1000 : 0);
    // The column is offered once a single column definition has a connection, so the first one
    // found settles the width. With definitions but no connection it is hidden at width 0; with no
    // definitions its width is left as it was.
    if (!m.mcGridColsDefs.isEmpty() && m.mposMID < g.Cols()) {
        int width = 0;
        for (const clsGridColumn &def : m.mcGridColsDefs)
            if (!def.ColumnConnection.isEmpty()) {
                width = toolOn(w, "ID_ViewMapKey") ? 600 : 0;
                break;
            }
        g.setColWidth(m.mposMID, width);
    }
    for (const clsUDColDefs &ud : m.mcUDColsDefs)
        if (ud.UDColPosition > 0 && ud.UDColPosition < g.Cols())
            g.setColWidth(ud.UDColPosition, toolOn(w, "ID_ViewUDcolumns") ? 1000 : 0);

    // The cursor; from here on faults are ignored (an empty grid, a column that is not there).
    Guards::Quietly("subSwitchInAltDataGrid", [&] {
        const int first = m.mposUDCol + 1;
        // On a first visit the cursor goes to the first objective column of row 2, and that cell's
        // text is kept as the prior text. Without an alternative or an objective column it goes to
        // the names instead, and mDataLastCol stays 0, so the next switch-in tries again.
        if (v.mDataLastCol == 0) {
            if (g.TextMatrix(2, m.mposAlts).isEmpty() || first >= g.Cols()) {
                g.Select(2, m.mposAlts);
            } else {
                g.Select(2, first);
                g.setLeftCol(first);
                v.mDataLastCol = first;
                v.mDataPriorRow = 2;
                v.mDataPriorCol = first;
                v.mDataPriorText = g.TextMatrix(2, first);
            }
        } else {
            g.Select(rememberedRow, v.mDataLastCol);
            g.setLeftCol(v.mDataLastCol);
        }
    });
    m.mIEDataEnter = false;
    v.mieDataEnterCell = false;
    // A block of its own, so that a fault while placing the cursor does not keep the cell from
    // being entered or drawing from being turned on again.
    Guards::Quietly("subSwitchInAltDataGrid", [&] {
        flxData_EnterCell();
        if (g.isVisible()) g.setFocus();
        g.setRedraw(true);
    });
}

// Adds without checking for an ideal already there; the caller must do that. Position 1 puts it
// ahead of the present first alternative, and 0 is passed for an empty list. The totals recognise
// it by the exact key A0 and count its value as 1.
void DataGridCommands::subAddIdealAlt() {
    AltGlobal ideal;
    ideal.AltName = QStringLiteral("IDEAL");
    ideal.AID = QStringLiteral("A0");
    // The ideal stands first, before every other alternative.
    DataGridEdits::addAlternative(m, ideal, m.mcAltsGlobal.isEmpty() ? 0 : 1);
}

void DataGridCommands::mnuGoDataGrid_Click() {
    // The flag serves for one switch: tab and toolbar change without the cover, and it is cleared
    // at once so that the next call takes the usual way.
    if (w.mDiscardTabChanges()) {
        if (w.Tab1()) w.Tab1()->setCurrTab(8);
        w.SetMainToolbar(QStringLiteral("ALTSDATA"));
        w.setDiscardTabChanges(false);
        return;
    }
    w.pCoverOn(true, false, QString());
    if (w.Tab1()) w.Tab1()->setCurrTab(8);
    Guards::DoEvents(m.mCallFromDoEvents);
}

// Follows the tool's new state: on shows the column, off hides it at width 0. Either way the
// cursor then goes back towards where it was, as far as that row and column still exist.
void DataGridCommands::mnuViewDataTotalCost_Click(int n) {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    const QByteArray key = QByteArray("ID_ViewDataTotalCost_") + QByteArray::number(n);
    // n is 1 for the totals and 2 for the costs, so the costs must stand directly right of the
    // totals: with mposTotals at 3, n = 2 gives column 4.
    const int c = m.mposTotals + n - 1;
    const int row = g.Row(), col = g.Col();
    FlagGuard<bool> noEnterCell(v.mieDataEnterCell, true);
    if (toolOn(w, key.constData())) {
        if (!w.coverVisible()) {
            w.pCoverOn(true, false, QString());
            Guards::DoEvents(m.mCallFromDoEvents);
        }
        // Read again after DoEvents, since events handled there can have moved the cursor.
        const int again = g.Col();
        programState(m, w, key.constData(), 1);
        if (m.mposAlts < g.Cols()) g.setCol(m.mposAlts);
        if (c < g.Cols()) {
            g.setColWidth(c, 1000);
            g.setCol(c);
        }
        if (n == 1) {
            calcTotals(0);
            setToolShownEnabled(w, "ID_DataTotalColumn", true);
            setToolShownEnabled(w, "ID_ViewMode", true);
        }
        if (again >= 0 && again < g.Cols()) g.setCol(again);
        // During a window switch the cover stays up.
        if (!w.mWindowSwitchInProgress() && w.coverVisible()) w.pCoverOn(false);
    } else {
        programState(m, w, key.constData(), 0);
        if (c < g.Cols()) g.setColWidth(c, 0);
        // Moves the cursor off the column just hidden, to the first objective column.
        if (m.mposUDCol + 1 < g.Cols()) g.setCol(m.mposUDCol + 1);
        if (n == 1) {
            setToolShownEnabled(w, "ID_DataTotalColumn", false);
            setToolShownEnabled(w, "ID_ViewMode", false);
            g.setTextMatrix(0, m.mposAlts, QString());
        }
    }
    if (row >= 0 && row < g.Rows()) g.setRow(row);
    if (col >= 0 && col < g.Cols() && g.Col() != m.mposCosts) g.setCol(col);
    m.mIEDataEnter = false;
    if (toolOn(w, "ID_ViewDataTotalCost_1") && toolOn(w, "ID_ViewDataTotalCost_2"))
        setToolShownEnabled(w, "ID_PlotCostsvsBenefits", true);
    // The link marks lie over the grid, so they are placed again after a column changed its width.
    w.subPlaceMapIndicators();
    g.setRedraw(true);
}

void DataGridCommands::mnuDataViewDataValues_Click() {
    DataGridView &v = view();
    // Going to the values leaves mIEDataEnter set on return; the way back to the data clears it.
    if (!v.mshowValuesOnDataGrid) {
        m.mIEDataEnter = true;
        subSetDataGridWithValues();
        if (v.lblCaption) v.lblCaption->setText(QStringLiteral("VALUES"));
        return;
    }
    if (!w.coverVisible()) w.pCoverOn(true, false, QString());
    m.mIEDataEnter = false;
    // Found before the refill, which can move the cursor. The column's distance from mposUDCol is
    // its index in mDataGridColNIDs, whose entry 0 is unused: with mposUDCol at 5, column 7 gives
    // entry 2. The type stays 0 outside the objective columns, without a formula, or when its type
    // is no number.
    int type = 0;
    Guards::Quietly("mnuDataViewDataValues_Click", [&] {
        const int k = v.flxData->Col() - m.mposUDCol;
        if (k >= 1 && k < int(m.mDataGridColNIDs.size())) {
            const llCritFormula *f = m.mcLLcritFormulas.Find(m.mDataGridColNIDs[size_t(k)]);
            if (f) type = f->FType.trimmed().toInt();
        }
    });
    w.subSetDataGridWithData();
    if (v.lblCaption) v.lblCaption->clear();
    if (type == 1 || type == 2) {
        if (FlexGrid *p = v.flxUtilityParms) {
            p->setVisible(true);
            p->setRedraw(true);
            p->update();
        }
    } else if (type == 4 || type == 5) {
        if (!Engine::calcState().gPrintingModelReport && w.coverVisible()) w.pCoverOn(false);
    }
}

void DataGridCommands::subSetDataGridWithValues() {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    v.mshowValuesOnDataGrid = true;
    // The caption names what the next click brings, not what is shown now.
    setValuesCaption(w, QStringLiteral("&Data"));
    g.setEditable(flexEDNone);
    if (v.flxIntens) v.flxIntens->hide();
    if (v.flxUtilityParms) v.flxUtilityParms->hide();
    g.setRedraw(false);
    const int N = m.mcAltsGlobal.Count();
    v.mDataGridAIDs.assign(size_t(N) + 1, QString());
    const int M = int(m.mDataGridColNIDs.size()) - 1;
    // Alternative k stands in row k + 1, below heading rows 0 and 1. Alternatives beyond the
    // grid's last row are left out.
    for (int k = 1; k <= N && k + 1 < g.Rows(); ++k) {
        const QString AID = m.mcAltsGlobal.Item(k).AID;
        for (int j = 1; j <= M && m.mposUDCol + j < g.Cols(); ++j) {
            // Each cell is guarded by itself: a fault or an early return skips that cell and the
            // loop goes on.
            Guards::Quietly("subSetDataGridWithValues", [&] {
                const int r = k + 1, c = m.mposUDCol + j;
                const QString &WRT = m.mDataGridColNIDs[size_t(j)];
                const int type = formulaType(m, WRT);
                const AltValue *val = m.mcAltsValues.Find(AID + WRT);
                // For types 8 and 9 a missing, zero or negative value leaves the cell as it was.
                // Other types write a stored zero too, and leave the cell alone just when no value
                // is stored. The bar is the value in percent: 0.25 fills a quarter of the cell.
                if (type == 8 || type == 9) {
                    const float x = val ? float(val->Value) : 0.0f;
                    if (x <= 0.0f) return;
                    g.setTextMatrix(r, c, fmt(m, x));
                    g.setCell(flexcpFloodColor, r, c, lightYellow());
                    g.setCell(flexcpFloodPercent, r, c, double(x) * 100.0);
                } else if (val) {
                    const float x = float(val->Value);
                    g.setTextMatrix(r, c, fmt(m, x));
                    g.setCell(flexcpFloodColor, r, c, activeBorder());
                    g.setCell(flexcpFloodPercent, r, c, double(x) * 100.0);
                }
            });
        }
    }
    g.setRedraw(true);
}

// The key is read from column 0 of the current row, so the text there must be the alternative's
// AID; without a valid row the result is empty.
QString DataGridCommands::QvcModelCurrentDataAlternativeAID() {
    FlexGrid &g = *w.dataGridView()->flxData;
    const int r = g.Row();
    return r >= 0 && r < g.Rows() ? g.TextMatrix(r, 0) : QString();
}

// Returned as a copy, so a caller's changes do not reach the model. Objectives start at index 1.
std::vector<QString> DataGridCommands::LLCritWRTArray() const { return m.mDataGridColNIDs; }

// The data grid's wizard command: the facilitator's own row opens the guide.
void DataGridCommands::mnuAlternativeDataWizard_Click() {
    if (m.mPID == 0) frmWizGrids::showWizard();
}
