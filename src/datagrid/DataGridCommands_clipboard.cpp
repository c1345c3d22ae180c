// The data grid and the clipboard: pasting the whole grid from tab-separated
// text, copying the data and values grids, clearing the grid, taking data
// from another model file, and copying one data cell into another.
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "datagrid/DataGridChecks.h"
#include "datagrid/DataGridClipboard.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridTotals.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/strBas.h"
#include "hierarchy/TreeNodes.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/DataGridEdits.h"
#include "model/ops/HierarchyEdits.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScopeGuard>

#include <optional>

using namespace DataGridSupport;

namespace {

const QString kTitle = QStringLiteral("Quorvane");

void putOnClipboard(const QString &text) {
    if (QClipboard *clip = QGuiApplication::clipboard()) {
        clip->clear();
        clip->setText(text);
    }
}

// A cell as the copy writes it: with full-path headings every cell is
// trimmed, and a heading's lines are joined by "|".
QString copiedCell(const QString &text, bool fullPath, bool headingRow) {
    if (!fullPath) return text;
    if (!headingRow || !text.contains(QLatin1Char('\n'))) return text.trimmed();
    QStringList parts = text.trimmed().split(QLatin1Char('\n'));
    for (QString &p : parts) p = p.trimmed();
    return parts.join(QLatin1Char('|'));
}

// The save and revert copy a command takes before it replaces data; false
// (after saying why) when either failed or was declined and the command must
// not go on.
bool revertCopyMade(DataGridHost &w, const QString &description, const QString &what) {
    try {
        return w.fcnRevertCopyFirst(description, QStringLiteral("The ") + what);
    } catch (const QvError &e) {
        Prompt::MsgBox(QStringLiteral("The model could not be saved before the ") + what + QStringLiteral(": ") + e.message() +
                           QStringLiteral("\nNothing was changed."),
                       Prompt::vbOKOnly | Prompt::vbExclamation, kTitle, w.promptParent());
        return false;
    }
}

// The alternatives are the same keys (in the same case) in the same order.
bool sameAlternativesInOrder(const cAltsGlobal &now, const cAltsGlobal &pasted) {
    if (now.Count() != pasted.Count()) return false;
    for (int k = 1; k <= now.Count(); ++k)
        if (now.Item(k).AID != pasted.Item(k).AID) return false;
    return true;
}

} // namespace

// ---- the whole grid from the clipboard ----

void DataGridCommands::mnuDataEditPaste_Click(bool quiet) {
    if (int(m.mPID) == 1) {
        Prompt::MsgBox(QStringLiteral("New alternatives can not be pasted into the datagrid with the Combined instance.  "
                                      "The Facilitator instance must be used for this operation."),
                       Prompt::vbOKCancel, kTitle, w.promptParent());
        return;
    }
    if (!quiet && Prompt::MsgBox(QStringLiteral("OK to replace contents with windows clipboard?"), Prompt::vbOKCancel, kTitle,
                                 w.promptParent()) != Prompt::vbOK)
        return;
    if (!revertCopyMade(w, QStringLiteral("Before pasting data from clipboard to data grid"), QStringLiteral("paste")))
        return;

    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    FlagGuard<bool> ie(m.mIEDataEnter, true);
    // The paste fills the grid itself (in place when it can): its changes are
    // not drawn again.
    const auto mine = ownEdit();
    g.setRedraw(false);
    bool coverShown = false;
    const auto endSteps = qScopeGuard([&] {
        Guards::Quietly("mnuDataEditPaste_Click", [&] { w.subPlaceMapIndicators(); });
        g.setRedraw(true);
        if (coverShown) w.pCoverOn(false);
    });

    DataGridClipboard::PasteLayout layout;
    layout.udCol = m.mposUDCol;
    layout.objectives = DataGrid::coveringObjectives(m);
    layout.captions.assign(layout.objectives.size(), QString());
    for (size_t k = 1; k < layout.objectives.size(); ++k) {
        const TreeNode node = TreeSupport::treeNode(m, layout.objectives[k]);
        layout.captions[k] = node.isNull() ? layout.objectives[k] : strBas::fcnStripPriorityText(node.Text()).trimmed();
    }
    for (const clsGridColumn &def : m.mcGridColsDefs)
        if (def.UserDefined) {
            layout.userDefinedColumns = true;
            break;
        }
    const int M = int(layout.objectives.size()) - 1;
    m.mDeleteAndReplacefromCollections = true;

    const QClipboard *clip = QGuiApplication::clipboard();
    const QString text = clip ? clip->text() : QString();
    const DataGridClipboard::PasteText pasted = DataGridClipboard::readPasteText(text);
    if (pasted.rows.empty()) return;
    const int N = DataGridClipboard::objectiveFields(pasted, layout);
    if (N != M) {
        Prompt::MsgBox(QStringLiteral("There are %1 columns of data.  There should be %2 columns.").arg(N).arg(M), Prompt::vbOKOnly,
                       kTitle, w.promptParent());
        return;
    }
    // Every cell is checked before anything is replaced.
    DataGridClipboard::PasteResult result = DataGridClipboard::buildPaste(m, pasted, layout);
    if (!result.error.isEmpty()) {
        Prompt::MsgBox(result.error + QStringLiteral("\n\nNothing was pasted."), Prompt::vbOKOnly | Prompt::vbExclamation, kTitle,
                       w.promptParent());
        return;
    }

    if (!w.coverVisible()) {
        w.pCoverOn(true, false, QStringLiteral("Please wait..."));
        coverShown = true;
    }
    Guards::DoEvents(m.mCallFromDoEvents);

    // A grid showing the data of the same alternatives, row for row, only
    // needs its data cells written again; any other paste fills it anew.
    const bool sameRows = m.mFlxDataUpToDate && result.udCells.empty() && !layout.userDefinedColumns &&
                          sameAlternativesInOrder(m.mcAltsGlobal, result.alts);
    if (!sameRows) g.Clear();
    DataGridEdits::setAlternatives(m, std::move(result.alts));
    // The data and the values of the pasted data, computed while the text
    // was read: the paste's data are all there is, so no other datum needs
    // converting. Where each one went is kept for the grid's cells.
    DataGridEdits::PastedRecords records;
    DataGridClipboard::applyPaste(m, result, sameRows ? &records : nullptr);
    const KeyedCollectionStamp dataPut = m.mcAltsData.stamp(), valuesPut = m.mcAltsValues.stamp();
    m.mNextAltID = result.nextAltID;
    DataGridEdits::putUserCells(m, result.udCells);
    if (!sameRows) setDataGridHeadings();
    DataGridEdits::dropActiveAlternativesNotInModel(m);

    // The grid's cells are the old ones until they are written again below:
    // the paste is the grid's own edit, which its follower passes by, so the
    // grid marks its own cells for the switch-in that ends the paste.
    m.mFlxDataUpToDate = false;
    // The records stand where the paste put them unless a step since moved them.
    std::optional<DataGrid::CellRecords> cells;
    if (sameRows && m.mcAltsData.stamp() == dataPut && m.mcAltsValues.stamp() == valuesPut)
        cells.emplace(DataGridClipboard::pastedCells(m.mcAltsGlobal, result, layout, records));
    if (sameRows && !refreshDataCellsInPlace(*this, cells ? &*cells : nullptr)) {
        // The grid cannot be written in place after all: filled anew from a clear grid.
        g.Clear();
        setDataGridHeadings();
    }
    for (const QString &caption : result.unsetCurves)
        Prompt::MsgBox(QStringLiteral("Formula for ") + caption + QStringLiteral(" not set properly.  Will ignore"), Prompt::vbOKOnly,
                       kTitle, w.promptParent());
    subSwitchInAltDataGrid();
    if (layout.userDefinedColumns && g.Row() >= 0 && m.mposCosts + 1 < g.Cols()) g.ShowCell(g.Row(), m.mposCosts + 1);
}

// ---- copies of the whole grids ----

void DataGridCommands::mnuDataEditCopy_Click(bool quiet) {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    const int row = g.Row(), col = g.Col();
    g.setRedraw(false);
    if (w.toolState(QStringLiteral("ID_ViewDataTotalCost_1")) != 1) {
        // The totals column holds numbers only while it is shown: they are computed for the copy.
        FlagGuard<bool> program(m.mStateWasChangedByUser, false);
        w.setToolState(QStringLiteral("ID_ViewDataTotalCost_1"), 1);
        calcTotals(0);
        w.setToolState(QStringLiteral("ID_ViewDataTotalCost_1"), 0);
    }

    const bool fullPath = gProcess().gShowFullPath;
    const int lastRow = qMin(m.mcAltsGlobal.Count() + 1, g.Rows() - 1);
    QString text;
    for (int r = 0; r <= lastRow; ++r) {
        for (int c = 0; c < g.Cols(); ++c) {
            if (c == m.mposIndex) continue;   // the running index is the grid's own
            if (c != 0) text += QLatin1Char('\t');
            text += copiedCell(g.TextMatrix(r, c), fullPath, r == 1);
        }
        text += QLatin1Char('\r');
    }
    putOnClipboard(text);

    if (row >= 0 && col >= 0 && (g.Row() != row || g.Col() != col)) {
        FlagGuard<bool> noEnter(v.mieDataEnterCell, true);
        g.Select(row, col);
    }
    g.setRedraw(true);
    if (!quiet) Prompt::MsgBox(QStringLiteral("Entire grid is on clipboard."), Prompt::vbOKOnly, kTitle, w.promptParent());
}

void DataGridCommands::mnuValuesEditCopy_Click() {
    if (!w.flxValues()) return;
    FlexGrid &g = *w.flxValues();
    const int row = g.Row(), col = g.Col();
    const bool redraw = g.Redraw();
    g.setRedraw(false);
    const int lastRow = qMin(m.mcAltsGlobal.Count(), g.Rows() - 1);
    QString text;
    for (int r = 0; r <= lastRow; ++r) {
        for (int c = 0; c < g.Cols(); ++c) {
            if (c != 0) text += QLatin1Char('\t');
            text += g.TextMatrix(r, c);
        }
        text += QLatin1Char('\r');
    }
    putOnClipboard(text);
    if (row >= 0 && col >= 0 && (g.Row() != row || g.Col() != col)) g.Select(row, col);
    g.setRedraw(redraw);
}

// ---- clearing the grid ----

void DataGridCommands::mnuDataClearAll_Click() { subDataClear(); }

void DataGridCommands::subDataClear() {
    if (Prompt::MsgBox(QStringLiteral("Clear all? (This will remove all the alternatives and data.  Are you sure?)"), Prompt::vbYesNo,
                       QString(), w.promptParent()) != Prompt::vbYes)
        return;
    if (!revertCopyMade(w, QStringLiteral("Before Data Clear"), QStringLiteral("clear"))) return;
    mnuDataEditCopy_Click(false);

    FlexGrid &g = *view().flxData;
    g.Clear();
    DataGridEdits::clearAlternatives(m);
    HierarchyEdits::clearActiveAlternatives(m);
    if (w.flxAlts()) w.flxAlts()->Clear();
    g.setEditable(flexEDKbdMouse);
    // The participant's data, values and user-defined cells stay in memory:
    // a paste of the copied grid finds their notes again.
}

// ---- data from another model file ----

void DataGridCommands::mnuDataLoadFromDB_Click() { subLoadDataFromDatabase(); }

void DataGridCommands::subLoadDataFromDatabase() {
    QString folder, file;
    if (!m.mAppFilename.isEmpty()) w.pathFile(m.mAppFilename, folder, file);
    const QString path = Prompt::GetOpenFileName(QStringLiteral("Load Data from AltData table in which file"), folder,
                                                 QStringLiteral("Quorvane (*.ahp *.ahb);;QV 9.5 (*.qv1);;All Files (*.*)"), w.promptParent());
    if (path.isEmpty()) return;

    // The other file is only read: opened read-only, it takes no lock and is never written.
    db::Connection other;
    bool found = false;
    Guards::Quietly("subLoadDataFromDatabase", [&] {
        other.Open(db::Connection::fileConnectionString(path) + QStringLiteral(";Mode=Read"));
        found = other.TableExists(QStringLiteral("AltsData"));
    });
    if (!found) {
        Prompt::MsgBox(QStringLiteral("No AltData table found in this file."), Prompt::vbOKOnly, kTitle, w.promptParent());
        return;
    }
    if (Prompt::MsgBox(QStringLiteral("Replace all values with data from database?"), Prompt::vbYesNo, QString(), w.promptParent()) != Prompt::vbYes)
        return;
    if (m.mIsCombinedChecked && !w.fcnAllowDataEntryInCombined(false)) return;

    // The data of the participant shown, for this model's alternatives and
    // covering objectives (and costs), matched by their keys.
    KeyedCollection<QString> objectives;
    objectives.Add(QStringLiteral("N0"), QStringLiteral("N0"));
    for (const QString &nid : DataGrid::coveringObjectives(m))
        if (!nid.isEmpty() && !objectives.Exists(nid)) objectives.Add(nid, nid);
    using Datum = DataGridEdits::DatumText;
    std::vector<Datum> taken;
    try {
        QStringList names;
        other.forEachRow(QStringLiteral("SELECT AID, WRT, DATA FROM AltsData WHERE PID = ?"), {int(m.mPID)}, names,
                         [&](QVariant *values) {
                             Datum d{values[0].toString(), values[1].toString(), values[2].toString()};
                             if (m.mcAltsGlobal.Exists(d.aid) && objectives.Exists(d.wrt)) taken.push_back(std::move(d));
                         });
    } catch (const QvError &e) {
        Prompt::MsgBox(QStringLiteral("The data could not be read from this file: ") + e.message() + QStringLiteral("\nNothing was changed."),
                       Prompt::vbOKOnly | Prompt::vbExclamation, kTitle, w.promptParent());
        return;
    }
    other.Close();
    if (taken.empty()) {
        Prompt::MsgBox(QStringLiteral("This file holds no data for the alternatives and covering objectives of this model."),
                       Prompt::vbOKOnly, kTitle, w.promptParent());
        return;
    }
    const int limit = DataGridChecks::dataLimit(m);
    for (const Datum &d : taken) {
        const AltGlobal *alt = m.mcAltsGlobal.Find(d.aid);
        const QString why = DataGridChecks::datumTooLong(d.text, limit, alt && !alt->AltName.trimmed().isEmpty() ? alt->AltName.trimmed() : d.aid,
                                                         objectiveCaption(m, d.wrt));
        if (why.isEmpty()) continue;
        Prompt::MsgBox(why + QStringLiteral("\nNothing was changed."), Prompt::vbOKOnly | Prompt::vbExclamation, kTitle, w.promptParent());
        return;
    }
    if (!revertCopyMade(w, QStringLiteral("Before loading data from another model"), QStringLiteral("load"))) return;

    DataGridEdits::enterAlternativeData(m, taken);
    m.windowHooks().subDataToValuesViaFormulas(QString());
    view().flxData->setEditable(flexEDKbdMouse);
}

// ---- one cell copied into another ----

void DataGridCommands::subDataCellCopyPaste(const QString &what) {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    const int row = g.Row(), col = g.Col();
    const int k = col - m.mposUDCol;
    if (k < 1 || row < 0) return;
    w.setPastingDataCell(false);
    if (what == QLatin1String("Copy")) {
        w.setCellCopyText(g.TextMatrix(row, col));
        mCellCopyCol = col;
        return;
    }
    if (what != QLatin1String("Paste")) return;

    const QString WRT = k < int(m.mDataGridColNIDs.size()) ? m.mDataGridColNIDs[size_t(k)] : QString();
    const NodeDefs *def = WRT.isEmpty() ? nullptr : m.mcNodeDefs.Find(WRT);
    const bool frozen = def && def->ProtectedJudgments;
    if ((frozen || m.mIsCombinedChecked) && !w.fcnAllowDataEntryInCombined(frozen)) return;
    const llCritFormula *f = WRT.isEmpty() ? nullptr : m.mcLLcritFormulas.Find(WRT);
    const int type = f ? f->FType.trimmed().toInt() : 0;

    // The copied text goes into the cell as if typed there, and passes the grid's check.
    auto writeAndCheck = [&] {
        HostFlag<bool> pasting(w, &DataGridHost::mPastingDataCell, &DataGridHost::setPastingDataCell, true);
        g.setTextMatrix(row, col, w.mCellCopyText());
        g.setText(w.mCellCopyText());
        flxData_AfterEdit(row, col);
        bool cancel = false;
        flxData_ValidateEdit(row, col, cancel);
        return !cancel;
    };
    switch (type) {
    case 3: {
        if (w.mCellCopyText().isEmpty()) {
            Prompt::MsgBox(QStringLiteral("Nothing to copy"), Prompt::vbOKOnly, QString(), w.promptParent());
            return;
        }
        const QString before = g.TextMatrix(row, col);
        const int entries = v.mcChangedData.Count();
        const bool checked = writeAndCheck();
        // A text the column refused (a number outside 0 to 1, a row without an
        // alternative) does not stay in the cell as if it were its datum, nor
        // in the undo list.
        const AltData *d = m.mcAltsData.Find(g.TextMatrix(row, 0) + WRT);
        if (!checked || !d || d->Data != w.mCellCopyText()) {
            g.setTextMatrix(row, col, before);
            while (v.mcChangedData.Count() > entries) v.mcChangedData.Remove(v.mcChangedData.Count());
            if (v.mcChangedData.Count() == 0) w.setToolEnabled(QStringLiteral("ID_DataEditUndo"), false);
        }
        break;
    }
    case 4: {
        // With no cell copied yet there is no other objective to speak of.
        if (w.mCellCopyText().isEmpty()) {
            Prompt::MsgBox(QStringLiteral("Nothing to copy"), Prompt::vbOKOnly, QString(), w.promptParent());
            return;
        }
        if (col != mCellCopyCol) {
            Prompt::MsgBox(QStringLiteral("Cannot copy to another objective - the source and destination objective should be the same."),
                           Prompt::vbCritical, kTitle, w.promptParent());
            return;
        }
        if (v.mshowValuesOnDataGrid) {
            writeAndCheck();
            subSetDataGridWithValues();
            break;
        }
        const int at = m.matchTextToIntensity(w.mCellCopyText());
        if (at < 1) return;
        const QString IID = m.mcClusterLLcritIntensities.Item(at).IID;
        FlexGrid *strip = v.flxIntens;
        int pick = at - 1;
        if (strip && strip->Rows() > 2)
            for (int c = 0; c < strip->Cols(); ++c)
                if (strip->TextMatrix(2, c) == IID) {
                    pick = c;
                    break;
                }
        if (strip) strip->setCol(pick);
        HostFlag<bool> pasting(w, &DataGridHost::mPastingDataCell, &DataGridHost::setPastingDataCell, true);
        subApplyIntensityToDataCell();
        break;
    }
    case 8:
    case 9:
        Prompt::MsgBox(QStringLiteral("A formula must be defined for a column in order to enter data."), Prompt::vbOKOnly,
                       QStringLiteral("Specify Formula"), w.promptParent());
        break;
    default: break;
    }
}
