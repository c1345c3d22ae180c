// Bringing the data grid on screen and what it shows: the switch-in, the
// ideal alternative, the totals and costs columns, and the toggle between
// the data and the values of the alternatives.
#include "datagrid/DataGridRefresh.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/frmWizGrids.h"

#include "common/Guards.h"
#include "engine/EngineSupport.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QLabel>

using namespace DataGridSupport;

namespace {
bool toolOn(frmMain &m, const char *key) { return Tabs::toolState(m, QString::fromLatin1(key)) == 1; }

// Visibility and enabling change together here, so these tools are never left shown but greyed
// out, or hidden but enabled.
void setToolShownEnabled(frmMain &m, const char *key, bool on) {
    Tabs::setToolVisible(m, QString::fromLatin1(key), on);
    Tabs::setToolEnabled(m, QString::fromLatin1(key), on);
}

// A tool state set by the program, which the dispatch must not take for a click.
void programState(frmMain &m, const char *key, int state) {
    FlagGuard<bool> program(m.mStateWasChangedByUser, false);
    Tabs::setToolState(m, QString::fromLatin1(key), state);
}

// Does nothing when the toolbar or the tool is absent, so callers need not check first.
void setValuesCaption(frmMain &m, const QString &caption) {
    if (m.tlbMain && m.tlbMain->ToolExists(QStringLiteral("ID_DataViewDataValues")))
        m.tlbMain->Tools(QStringLiteral("ID_DataViewDataValues")).setCaption(caption);
}
} // namespace

namespace DataGridRefresh {

bool shown(frmMain &m) { return Tabs::currentTab(m) == 8; }

// Refills at once while tab 8 is current. Otherwise it only lowers mFlxDataUpToDate, and
// subSwitchInAltDataGrid does the refill when it next finds the flag down.
void refillIfShown(frmMain &m) {
    if (shown(m)) m.subSetDataGridWithData();
    else m.mFlxDataUpToDate = false;
}

} // namespace DataGridRefresh

// Runs in a fixed order: drop the undo list, note the cursor, add the ideal alternative, refill or
// touch up the grid, set the optional column widths, then place the cursor. The ideal alternative
// must come before the refill, since the refill shows the alternatives as they then stand.
void frmMain::subSwitchInAltDataGrid() {
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    // Leaves early only if the flag is set and the first objective column already exists: with
    // mposUDCol at 4, column 5 needs Cols() of at least 6.
    if (g.Cols() > mposUDCol + 1 && mIeSwitchInAltsDataGrid) return;
    FlagGuard<bool> noEnterCell(v.mieDataEnterCell, true);
    // Undo entries hold bare row and column numbers, so after a refill they could point at other
    // cells.
    v.mcChangedData = cChangedData();
    Tabs::setToolEnabled(*this, QStringLiteral("ID_DataEditUndo"), false);
    // Zero means that no data column has been remembered yet, and it must stay zero so that the
    // cursor step below picks the first one.
    if (v.mDataLastCol != 0) v.mDataLastCol = g.Col();
    const int rememberedRow = g.Row();
    // The ideal alternative belongs at position 1, so looking at that one item is enough to avoid
    // adding it twice.
    if (mIdealAltInDataGrid && (mcAltsGlobal.isEmpty() || mcAltsGlobal.Item(1).AID != QLatin1String("A0")))
        subAddIdealAlt();
    mIEDataEnter = true;
    // Alternatives start at row 2, below two heading rows, so 102 rows leave room for 100 of them,
    // with blank rows for typing new names.
    if (g.Rows() < 102) g.setRows(102);
    if (FlexGrid *in = v.flxIntens) {
        if (in->Rows() > 2) in->setRowHeight(2, 0);
        for (int c = 0; c < in->Cols(); ++c) {
            in->setColAlignment(c, flexAlignCenterCenter);
            in->setColWidth(c, 1500);
        }
    }
    // A rebuild asked for while another view is entered keeps that view's tools.
    if (!mExitSetMainTlb && mMainToolbarSetTo != QLatin1String("ALTSDATA")) SetMainToolbar(QStringLiteral("ALTSDATA"));
    // With current contents only the font size and headings are touched up; otherwise the whole
    // grid is filled again.
    if (mFlxDataUpToDate) {
        if (mDataGridFontsize > 0 && g.Rows() > 0 && g.Cols() > 0)
            g.setCell(flexcpFontSize, 0, 0, g.Rows() - 1, g.Cols() - 1, double(mDataGridFontsize));
        dataGridHeadingsAdjust();
    } else {
        subSetDataGridWithData();
    }

    // Optional columns by the view tools.
    if (mposTotals < g.Cols()) g.setColWidth(mposTotals, toolOn(*this, "ID_ViewDataTotalCost_1") ? 1000 : 0);
    if (mposCosts < g.Cols()) g.setColWidth(mposCosts, toolOn(*this, "ID_ViewDataTotalCost_2") ? 1000 : 0);
    // The column of mposMID can only show when at least one column definition has a connection.
    // The first one found settles the width, and the view tool then decides between 600 and 0.
    if (!mcGridColsDefs.isEmpty() && mposMID < g.Cols()) {
        int width = 0;
        for (const clsGridColumn &def : mcGridColsDefs)
            if (!def.ColumnConnection.isEmpty()) {
                width = toolOn(*this, "ID_ViewMapKey") ? 600 : 0;
                break;
            }
        g.setColWidth(mposMID, width);
    }
    for (const clsUDColDefs &ud : mcUDColsDefs)
        if (ud.UDColPosition > 0 && ud.UDColPosition < g.Cols())
            g.setColWidth(ud.UDColPosition, toolOn(*this, "ID_ViewUDcolumns") ? 1000 : 0);

    // The cursor; from here on faults are ignored (an empty grid, a column that is not there).
    Guards::Quietly("subSwitchInAltDataGrid", [&] {
        // Objective columns begin right after mposUDCol.
        const int first = mposUDCol + 1;
        if (v.mDataLastCol == 0) {
            // With no alternative in row 2, or no objective column, the cursor goes to the name
            // column. mDataLastCol then stays 0, so the next switch-in tries again.
            if (g.TextMatrix(2, mposAlts).isEmpty() || first >= g.Cols()) {
                g.Select(2, mposAlts);
            } else {
                g.Select(2, first);
                g.setLeftCol(first);
                v.mDataLastCol = first;
                // Cell entry is blocked during this move, so the prior cell and its text are
                // recorded by hand.
                v.mDataPriorRow = 2;
                v.mDataPriorCol = first;
                v.mDataPriorText = g.TextMatrix(2, first);
            }
        } else {
            g.Select(rememberedRow, v.mDataLastCol);
            g.setLeftCol(v.mDataLastCol);
        }
    });
    mIEDataEnter = false;
    // The guard set at the top lasts until the function ends, so the flag is lowered by hand to
    // let the flxData_EnterCell call below do its work.
    v.mieDataEnterCell = false;
    Guards::Quietly("subSwitchInAltDataGrid", [&] {
        flxData_EnterCell();
        if (g.isVisible()) g.setFocus();
        g.setRedraw(true);
    });
}

// Puts the ideal alternative ahead of all others and marks the model as unsaved. An empty
// collection has no item 1 to insert before, hence the two calls. It does not look for an existing
// "A0"; the caller must do that.
void frmMain::subAddIdealAlt() {
    AltGlobal ideal;
    ideal.AltName = QStringLiteral("IDEAL");
    ideal.AID = QStringLiteral("A0");
    if (mcAltsGlobal.isEmpty()) mcAltsGlobal.Add(ideal, ideal.AID);
    else mcAltsGlobal.Add(ideal, ideal.AID, 1);
    mNotSaved = true;
}

// With mDiscardTabChanges set, it selects the tab, sets the toolbar itself and clears the flag, so
// the flag serves one call. Otherwise the cover goes up before the tab changes, and waiting events
// run afterwards.
void frmMain::mnuGoDataGrid_Click() {
    if (mDiscardTabChanges) {
        if (Tab1) Tab1->setCurrTab(8);
        SetMainToolbar(QStringLiteral("ALTSDATA"));
        mDiscardTabChanges = false;
        return;
    }
    pCoverOn(true, false, QString());
    if (Tab1) Tab1->setCurrTab(8);
    Guards::DoEvents(mCallFromDoEvents);
}

// Shows or hides one optional column according to the state its tool already has, then puts the
// cursor back. Cell entry is held off because the cursor is moved several times on the way.
void frmMain::mnuViewDataTotalCost_Click(int n) {
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    const QByteArray key = QByteArray("ID_ViewDataTotalCost_") + QByteArray::number(n);
    // n = 1 gives the totals column itself, n = 2 the column right after it.
    const int c = mposTotals + n - 1;
    const int row = g.Row(), col = g.Col();
    FlagGuard<bool> noEnterCell(v.mieDataEnterCell, true);
    if (toolOn(*this, key.constData())) {
        if (!Tabs::coverVisible(*this)) {
            pCoverOn(true, false, QString());
            Guards::DoEvents(mCallFromDoEvents);
        }
        const int again = g.Col();
        programState(*this, key.constData(), 1);
        if (mposAlts < g.Cols()) g.setCol(mposAlts);
        if (c < g.Cols()) {
            g.setColWidth(c, 1000);
            g.setCol(c);
        }
        if (n == 1) {
            calcTotals(0);
            setToolShownEnabled(*this, "ID_DataTotalColumn", true);
            setToolShownEnabled(*this, "ID_ViewMode", true);
        }
        if (again >= 0 && again < g.Cols()) g.setCol(again);
        // During a window switch the cover stays up.
        if (!mWindowSwitchInProgress && Tabs::coverVisible(*this)) pCoverOn(false);
    } else {
        programState(*this, key.constData(), 0);
        if (c < g.Cols()) g.setColWidth(c, 0);
        if (mposUDCol + 1 < g.Cols()) g.setCol(mposUDCol + 1);
        if (n == 1) {
            setToolShownEnabled(*this, "ID_DataTotalColumn", false);
            setToolShownEnabled(*this, "ID_ViewMode", false);
            g.setTextMatrix(0, mposAlts, QString());
        }
    }
    if (row >= 0 && row < g.Rows()) g.setRow(row);
    // The old column is not restored if the cursor now stands in the costs column.
    if (col >= 0 && col < g.Cols() && g.Col() != mposCosts) g.setCol(col);
    mIEDataEnter = false;
    // Plotting costs against benefits needs both columns on show.
    if (toolOn(*this, "ID_ViewDataTotalCost_1") && toolOn(*this, "ID_ViewDataTotalCost_2"))
        setToolShownEnabled(*this, "ID_PlotCostsvsBenefits", true);
    subPlaceMapIndicators();
    g.setRedraw(true);
}

// Toggles on mshowValuesOnDataGrid. mIEDataEnter stays raised while values are shown and is
// lowered before the data come back.
void frmMain::mnuDataViewDataValues_Click() {
    DataGridView &v = view(*this);
    if (!v.mshowValuesOnDataGrid) {
        mIEDataEnter = true;
        subSetDataGridWithValues();
        if (v.lblCaption) v.lblCaption->setText(QStringLiteral("VALUES"));
        return;
    }
    if (!Tabs::coverVisible(*this)) pCoverOn(true, false, QString());
    mIEDataEnter = false;
    int type = 0;
    Guards::Quietly("mnuDataViewDataValues_Click", [&] {
        // Objective columns count from 1, so with mposUDCol at 4 a cursor in column 6 gives k = 2.
        // Any column outside the list leaves type at 0, and neither branch below runs.
        const int k = v.flxData->Col() - mposUDCol;
        if (k >= 1 && k < int(mDataGridColNIDs.size())) {
            const llCritFormula *f = mcLLcritFormulas.Find(mDataGridColNIDs[size_t(k)]);
            if (f) type = f->FType.trimmed().toInt();
        }
    });
    subSetDataGridWithData();
    if (v.lblCaption) v.lblCaption->clear();
    if (type == 1 || type == 2) {
        // subSetDataGridWithValues hid this panel, so it is brought back for these formula types.
        if (FlexGrid *p = v.flxUtilityParms) {
            p->setVisible(true);
            p->setRedraw(true);
            p->update();
        }
    } else if (type == 4 || type == 5) {
        if (!Engine::calcState().gPrintingModelReport && Tabs::coverVisible(*this)) pCoverOn(false);
    }
}

// Writes the stored values over the grid that is already there: alternative k goes to row k + 1,
// objective j to column mposUDCol + j. Rows and columns are not rebuilt, so both loops also stop
// at the grid's edge.
void frmMain::subSetDataGridWithValues() {
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    v.mshowValuesOnDataGrid = true;
    setValuesCaption(*this, QStringLiteral("&Data"));
    g.setEditable(flexEDNone);
    if (v.flxIntens) v.flxIntens->hide();
    if (v.flxUtilityParms) v.flxUtilityParms->hide();
    g.setRedraw(false);
    const int N = mcAltsGlobal.Count();
    v.mDataGridAIDs.assign(size_t(N) + 1, QString());
    const int M = int(mDataGridColNIDs.size()) - 1;
    for (int k = 1; k <= N && k + 1 < g.Rows(); ++k) {
        const QString AID = mcAltsGlobal.Item(k).AID;
        for (int j = 1; j <= M && mposUDCol + j < g.Cols(); ++j) {
            // The guard is inside the loops, so a fault in one cell does not stop the others from
            // being filled.
            Guards::Quietly("subSetDataGridWithValues", [&] {
                const int r = k + 1, c = mposUDCol + j;
                const QString &WRT = mDataGridColNIDs[size_t(j)];
                const int type = formulaType(*this, WRT);
                // Values are keyed by the alternative's ID followed directly by the objective's
                // ID.
                const AltValue *val = mcAltsValues.Find(AID + WRT);
                if (type == 8 || type == 9) {
                    const float x = val ? float(val->Value) : 0.0f;
                    // This return leaves only the lambda: a missing, zero or negative value leaves
                    // the cell as it is, and the loop goes on.
                    if (x <= 0.0f) return;
                    g.setTextMatrix(r, c, fmt(*this, x));
                    g.setCell(flexcpFloodColor, r, c, lightYellow());
                    g.setCell(flexcpFloodPercent, r, c, double(x) * 100.0);
                } else if (val) {
                    const float x = float(val->Value);
                    g.setTextMatrix(r, c, fmt(*this, x));
                    g.setCell(flexcpFloodColor, r, c, activeBorder());
                    // Values are fractions and the bar takes a percentage, so 0.35 fills 35
                    // percent of the cell.
                    g.setCell(flexcpFloodPercent, r, c, double(x) * 100.0);
                }
            });
        }
    }
    g.setRedraw(true);
}

QString frmMain::QvcModelCurrentDataAlternativeAID() {
    FlexGrid &g = *dataGridView()->flxData;
    const int r = g.Row();
    // Column 0 holds the alternative's ID. With no valid current row the result is an empty
    // string.
    return r >= 0 && r < g.Rows() ? g.TextMatrix(r, 0) : QString();
}

std::vector<QString> frmMain::LLCritWRTArray() const { return mDataGridColNIDs; }

// The data grid's wizard command: the facilitator's own row opens the guide.
void frmMain::mnuAlternativeDataWizard_Click() {
    if (mPID == 0) frmWizGrids::showWizard();
}
