// The edit cycle of the data grid: keys typed into the cell editor (ratings
// picked by digit or by name, the combined participant's guard, Down as
// Enter), what is stored once the grid committed a cell (map keys, names
// and new alternatives, costs, user-defined cells), and the undo: the last
// typed change of a data cell is taken back, one per command, the latest
// first. Undo entries are recorded where an edited cell is turned into its
// value (subFlxDataToValuesViaFormulas).
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "datagrid/DataGridChecks.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridTotals.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/twips.h"
#include "model/ops/DataGridEdits.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cmath>

using namespace DataGridSupport;

namespace {
const char *const kTitle = "Quorvane";

// The number of an alternative's key ("A12" gives 12), 0 for another text.
int aidNumber(const QString &AID) {
    if (!AID.startsWith(QLatin1Char('A'), Qt::CaseInsensitive)) return 0;
    bool ok = false;
    const int n = AID.mid(1).toInt(&ok);
    return ok ? n : 0;
}
} // namespace

void DataGridCommands::subApplyIntensityToDataCell() {
    if (m.mcAltsGlobal.isEmpty()) return;
    const auto mine = ownEdit();   // the cell shows the pick already
    DataGridView &v = view();
    if (v.mIntensIgnoreClick) {
        v.mIntensIgnoreClick = false;
        return;
    }
    FlexGrid &g = *v.flxData;
    FlexGrid &list = *v.flxIntens;
    const int row = g.Row(), col = g.Col();
    const int k = col - m.mposUDCol;
    const QString WRT = k >= 1 && k < int(m.mDataGridColNIDs.size()) ? m.mDataGridColNIDs[size_t(k)] : QString();
    const NodeDefs *def = WRT.isEmpty() ? nullptr : m.mcNodeDefs.Find(WRT);
    const bool frozen = def && def->ProtectedJudgments;
    if ((frozen || m.mIsCombinedChecked) && !w.fcnAllowDataEntryInCombined(frozen)) return;
    if (WRT.isEmpty()) return;
    if (list.Row() == 1) list.setRow(0);
    if (list.Row() != 0) return;   // the identifier and threshold rows pick nothing
    auto focusGrid = [&] {
        if (g.isVisible()) g.setFocus();
    };
    if (formulaType(m, WRT) != 4) {
        focusGrid();
        return;
    }
    const QString AID = row >= 0 && row < g.Rows() ? g.TextMatrix(row, 0) : QString();
    if (AID.isEmpty()) return;

    // Each step stands alone: one that fails (a missing record, an intensity
    // not found, a move beyond the grid) leaves the next ones to run.
    const int i = list.Col();
    const llCritIntensity *picked =
        i >= 0 && i < m.mcClusterLLcritIntensities.Count() ? &m.mcClusterLLcritIntensities.Item(i + 1) : nullptr;
    Guards::Quietly("subApplyIntensityToDataCell: name", [&] {
        if (!picked) throw QvError(QStringLiteral("no intensity in list column %1").arg(i));
        FlagGuard<bool> ie(m.mIEDataEnter, true);
        g.setTextMatrix(row, col, m.mcIntensities.Item(picked->IID).IntensityName.left(15));
    });
    Guards::Quietly("subApplyIntensityToDataCell: datum", [&] {
        DataGridEdits::enterAlternativeDatum(m, AID, WRT, list.TextMatrix(2, i));
    });
    Guards::Quietly("subApplyIntensityToDataCell: bar", [&] {
        if (!picked) return;
        g.setCell(flexcpFloodColor, row, col, activeBorder());
        g.setCell(flexcpFloodPercent, row, col, std::nearbyint(picked->Lpriority * 100.0));   // halves to the even one
    });
    Guards::Quietly("subApplyIntensityToDataCell: value", [&] { w.subFlxDataToValuesViaFormulas(row - 1, k); });
    Guards::Quietly("subApplyIntensityToDataCell: total", [&] { calcTotals(row - 1); });

    if (!w.mPastingDataCell()) Guards::Quietly("subApplyIntensityToDataCell: move", [&] {
        if (gProcess().gAutoAdvance) {
            HostFlag<bool> advancing(w, &DataGridHost::mMovingAfterIntensityPick, &DataGridHost::setMovingAfterIntensityPick, true);
            const int lastRow = m.mcAltsGlobal.Count() + 1, lastCol = g.Cols() - 1, first = m.mposUDCol + 1;
            auto quietly = [&](auto move) {
                FlagGuard<bool> ie(m.mIEDataEnter, true);
                FlagGuard<bool> enter(v.mieDataEnterCell, true);
                move();
            };
            if (m.mDataMoveNextDirection == 0) {
                if (row < lastRow) {
                    g.setRow(row + 1);
                } else {
                    quietly([&] { g.setRow(2); });
                    g.setCol(col < lastCol ? col + 1 : first);
                }
            } else if (m.mDataMoveNextDirection == 1) {
                if (col < lastCol) {
                    g.setCol(col + 1);
                } else {
                    quietly([&] { g.setCol(first); });
                    g.setRow(row < lastRow ? row + 1 : 2);
                    g.setLeftCol(g.Col());
                }
            }
        } else {
            // Up and back: the cell-entry handling runs again for this cell.
            g.setRow(row - 1);
            g.setRow(row);
        }
    });
    focusGrid();
}

void DataGridCommands::flxData_KeyPressEdit(int Row, int Col, int &KeyAscii) {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    const int k = Col - m.mposUDCol;
    const QString WRT = k >= 1 && k < int(m.mDataGridColNIDs.size()) ? m.mDataGridColNIDs[size_t(k)] : QString();
    if (Col > m.mposUDCol) {
        const NodeDefs *d = WRT.isEmpty() ? nullptr : m.mcNodeDefs.Find(WRT);
        const bool isProtected = d && d->ProtectedJudgments;
        if ((isProtected || m.mIsCombinedChecked) && !w.fcnAllowDataEntryInCombined(isProtected)) {
            KeyAscii = 0;
            return;
        }
    } else if (m.mIsCombinedChecked && !m.mFacilitator) {
        Prompt::MsgBox(QStringLiteral("No changes allowed in Combined model"), Prompt::vbExclamation,
                       QString::fromLatin1(kTitle), w.promptParent());
        KeyAscii = 0;
        return;
    }
    if (WRT.isEmpty() || formulaType(m, WRT) != 4 || Row > m.mcAltsGlobal.Count() + 1) return;
    if (v.mClearEditOnNextKey) {
        g.setEditText(QString());
        if (KeyAscii != 13) v.mClearEditOnNextKey = false;
    }
    const int count = m.mcClusterLLcritIntensities.Count();
    int pick = 0;
    if (KeyAscii >= '1' && KeyAscii <= '9') {
        const int digit = KeyAscii - '0';
        if (digit <= count) {
            pick = digit;
        } else {
            g.setEditText(QString());
            KeyAscii = 0;
            v.mClearEditOnNextKey = true;
            return;
        }
    }
    if (pick == 0 && KeyAscii >= 32) pick = m.matchTextToIntensity(g.EditText() + QChar(KeyAscii));
    if (pick == 0) return;
    KeyAscii = 0;
    v.flxIntens->Select(0, pick - 1);
    // The intensity's name becomes the committed text; its datum and value follow.
    const llCritIntensity &chosen = m.mcClusterLLcritIntensities.Item(pick);
    const Intensity *named = m.mcIntensities.Find(chosen.IID);
    g.setEditText((named ? named->IntensityName : chosen.IID).left(15));
    // The pick goes into this cell: the entry's check must not move the cursor first.
    HostFlag<bool> picking(w, &DataGridHost::mMovingAfterIntensityPick, &DataGridHost::setMovingAfterIntensityPick, true);
    g.FinishEditing(true);
    subApplyIntensityToDataCell();
}

void DataGridCommands::flxData_KeyDownEdit(int, int Col, int &KeyCode, int) {
    if (Col > m.mposUDCol && gProcess().gMoveNextPending && KeyCode == Qt::Key_Down) KeyCode = Qt::Key_Return;
}

void DataGridCommands::flxData_AfterEdit(int Row, int Col) {
    const auto mine = ownEdit();   // what is stored is what the cell shows
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    const int n = m.mcAltsGlobal.Count();
    const QString a = g.Row() >= 0 && g.Row() < g.Rows() ? g.TextMatrix(g.Row(), 0) : QString();
    if (Col == 0) return;
    const QString colKey = g.ColKey(Col);
    const clsGridColumn *def = colKey.isEmpty() ? nullptr : m.mcGridColsDefs.Find(colKey);
    if (def && def->UserDefined) {
        const QString d = DataGridChecks::storedUDText(g.ColDataType(Col), g.TextMatrix(Row, Col));
        // Without a list of participants (the last exchange was an export) the participant shown is stored.
        QStringList pids;
        if (v.mPropagateToParticipants && !v.mcPropagationPIDs.empty())
            for (const QString &p : v.mcPropagationPIDs) pids << p;
        else
            pids << QString::number(int(m.mPID));
        DataGridEdits::enterUserCell(m, pids, a, colKey, d, def->ColumnName);
        return;
    }
    if (Col == m.mposMID) {
        const QString key = g.TextMatrix(Row, m.mposMID);
        if (!key.isEmpty())
            for (int r = 2; r <= n + 1 && r < g.Rows(); ++r) {
                if (r == Row || g.TextMatrix(r, m.mposMID) != key) continue;
                g.setTextMatrix(Row, m.mposMID, QString());
                Prompt::MsgBox(QStringLiteral("No duplicate keys are allowed."), Prompt::vbOKOnly, QString(), w.promptParent());
                return;
            }
        DataGridEdits::setAlternativeMapKey(m, a, key.trimmed());
        return;
    }
    if (Col == m.mposAlts || (m.mposUDAID > 0 && Col == m.mposUDAID)) {
        Guards::Quietly("flxData_AfterEdit", [&] { subStoreAlternativeFromRow(Row); });
        // A check box left unchecked under the pointer is taken away.
        Guards::Quietly("flxData_AfterEdit", [&] {
            const int mr = g.MouseRow(), mc = g.MouseCol();
            if (mr < 0 || mc < 0 || g.Cell(flexcpChecked, mr, mc).toInt() != flexUnchecked) return;
            g.setCell(flexcpChecked, mr, mc, int(flexNoCheckbox));
            g.setCell(flexcpBackColor, mr, mc, g.Cell(flexcpBackColor, 1, m.mposAlts));
            const QString AID = g.TextMatrix(g.Row(), 0);
            if (v.cSelectedAlts.Exists(AID)) v.cSelectedAlts.Remove(AID);
        });
        return;
    }
    if (Col == m.mposCosts) {
        Guards::Quietly("flxData_AfterEdit", [&] {
            if (Row > n + 1 || a.isEmpty()) return;
            DataGridEdits::enterAlternativeDatum(m, a, QStringLiteral("N0"), Conv::fcnStoredNumberText(g.TextMatrix(Row, Col)));
            subAutoSizeDataGridColumns({m.mposCosts});
        });
    }
}

void DataGridCommands::subStoreAlternativeFromRow(int Row) {
    const auto mine = ownEdit();   // the row shows the alternative already
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    const QString name = g.TextMatrix(Row, m.mposAlts).trimmed();
    if (name.isEmpty()) return;   // a cleared name neither renames nor deletes
    const int udCol = m.mposTotals - 1;
    const QString aid = g.TextMatrix(Row, 0).trimmed();
    if (!aid.isEmpty()) {
        DataGridEdits::renameAlternativeFromRow(m, aid, name, g.TextMatrix(Row, m.mposMID).trimmed(),
                                           v.mAltsTableExtended ? std::optional<QString>(g.TextMatrix(Row, udCol).trimmed())
                                                                : std::nullopt);
    } else {
        AltGlobal alt;
        alt.AltName = name;
        // The next key lies above every key in use, whatever the count of alternatives.
        int highest = 0;
        for (const AltGlobal &x : m.mcAltsGlobal) highest = std::max(highest, aidNumber(x.AID));
        if (m.mNextAltID <= highest) {
            Globals::subWriteLog(QStringLiteral(" flxData_AfterEdit: The fix was made to the mNextAltID for alternative A") +
                                 QString::number(highest));
            m.mNextAltID = highest + 1;
        }
        alt.AID = QStringLiteral("A") + QString::number(m.mNextAltID);
        if (v.mAltsTableExtended) alt.UDAID = g.TextMatrix(Row, udCol).trimmed();
        alt.MID = g.TextMatrix(Row, m.mposMID).trimmed();
        const QString below = Row + 1 < g.Rows() ? g.TextMatrix(Row + 1, 0) : QString();
        if (v.mNewAltRowPending && !m.mcAltsGlobal.isEmpty() && !below.isEmpty() && m.mcAltsGlobal.Exists(below))
            DataGridEdits::addAlternativeFromRow(m, alt, m.mcAltsGlobal.IndexOf(below));
        else
            DataGridEdits::addAlternativeFromRow(m, alt);
        v.mNewAltRowPending = false;
        v.mAltJustAdded = true;
        ++m.mNextAltID;
        g.setTextMatrix(Row, 0, alt.AID);
        const int n = m.mcAltsGlobal.Count();
        subRenumberIndexColumn();
        for (const clsUDColDefs &ud : m.mcUDColsDefs)
            if (ud.UDColPosition > 0 && ud.UDColPosition < g.Cols())
                g.setCell(flexcpBackColor, 2, ud.UDColPosition, n + 1, ud.UDColPosition, veryLightGreen());
        w.SetMainToolbar(QStringLiteral("ALTSDATA"));
    }
}

// ---- the undo of typed data cells ----

void DataGridSupport::forgetDataUndo(DataGridCommands &c) {
    DataGridHost &w = c.host();
    c.view().mcChangedData = cChangedData();
    w.setToolEnabled(QStringLiteral("ID_DataEditUndo"), false);
}

void DataGridCommands::mnuDataEditUndo_Click() {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    cChangedData &list = v.mcChangedData;
    if (list.Count() == 0) return;
    const auto mine = ownEdit();   // the cell is written back in place
    const ChangedData last = list.Item(list.Count());
    const int row = last.Row, col = last.col;
    if (row >= 0 && row < g.Rows() && col > m.mposUDCol && col < g.Cols()) {
        {
            // The program's move: the cell-entry handling stays out, the cell is remembered below.
            FlagGuard<bool> entering(v.mieDataEnterCell, true);
            FlagGuard<bool> adding(v.mAddingDataRow, true);
            g.Select(row, col);
        }
        g.setTextMatrix(row, col, last.PriorData);
        v.mDataPriorRow = row;
        v.mDataPriorCol = col;
        v.mDataPriorText = last.PriorData;
        HostFlag<bool> undoing(w, &DataGridHost::mDataUndoInProgress, &DataGridHost::setDataUndoInProgress, true);
        w.subProcessFlxData();
        w.subFlxDataToValuesViaFormulas(row - 1, col - m.mposUDCol);
        calcTotals(row - 1);
    }
    // An entry the grid no longer has room for is dropped like a used one.
    list.Remove(list.Count());
    if (list.Count() == 0) w.setToolEnabled(QStringLiteral("ID_DataEditUndo"), false);
    if (col >= 0 && col < g.Cols() && !g.ColHidden(col) && !g.ColIsVisible(col)) g.setLeftCol(col);
    if (row >= 0 && row < g.Rows() && !g.RowHidden(row) && !g.RowIsVisible(row)) g.setTopRow(row);
}
