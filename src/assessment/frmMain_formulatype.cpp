// The formula-type command: a covering objective gets a new formula type, the
// data that type cannot use go, and the editor the type needs opens.
#include "assessment/Formulas.h"
#include "common/Guards.h"
#include "hierarchy/TreeSupport.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"

#include <QScopeGuard>

namespace {
// The covering objective of formula-grid row or data-grid column k (from 1).
QString objectiveAt(const frmMain &m, int k) {
    // Slot 0 is never handed out, so a list of size 4 serves k from 1 to 3; any other k gives an
    // empty key instead of reading past the list.
    return k >= 1 && k < int(m.mDataGridColNIDs.size()) ? m.mDataGridColNIDs[size_t(k)] : QString();
}
} // namespace

void frmMain::MnuFormType_Click(int Index) { subFormulaType(Index, false); }

void frmMain::subFormulaType(int Index, bool noPrompt) {
    // The scope guard lowers the flag on each way out, the early returns and the throw included.
    mIeSwitchInAltsDataGrid = true;
    const auto clear = qScopeGuard([this] { mIeSwitchInAltsDataGrid = false; });

    // With prompts on, mPID 0 may go on, and mPID 1 only with mFacilitator set; a mPID of 2 ends
    // here before any record is touched.
    if (!noPrompt && !(mPID == 0 || (mPID == 1 && mFacilitator))) {
        Prompt::MsgBox(QStringLiteral("Open Facilitator or Combined model to define a formula"), Prompt::vbOKOnly, QString(),
                       promptParent());
        return;
    }
    const int tab = Tabs::currentTab(*this);
    mEnteredTabFrom = tab;

    // The objective's formula as it is; an objective without one counts as type "0".
    QString key = Tabs::selectedKey(*this);
    QString earlier = QStringLiteral("0");
    if (const llCritFormula *f = mcLLcritFormulas.Find(key)) earlier = f->FType;
    const QString earlierTrimmed = earlier.trimmed();
    // dropStandIn captures this by reference, so setting it to true further down also disarms the
    // lambda.
    bool wasStored = mcLLcritFormulas.Exists(key);
    if (wasStored) setCurrentObjFormula(key);
    else setNewCurrentObjFormula(key).FType = earlier;
    // A command that ends before the change leaves no stand-in record behind.
    auto dropStandIn = [&] {
        if (!wasStored) unsetCurrentObjFormula();
    };

    if (!noPrompt) {
        if (!OKtoReplaceExistingData(earlierTrimmed.toInt(), Index)) {
            // On a refusal the cell gets its former text back, since the type it shows was not
            // taken.
            if (flxFormulas) flxFormulas->setTextMatrix(flxFormulas->Row(), flxFormulas->Col(), mFlxFormulasPriorText);
            dropStandIn();
            return;
        }
        // Types 0, 8 and 9 also end the column's mapping, but only where the column has a
        // connection.
        if (Index == 0 || Index == 8 || Index == 9) {
            const clsGridColumn *col = mcGridColsDefs.Find(key);
            if (col && !col->ColumnConnection.isEmpty()) mnuMappingDelete_Click(key);
        }
    }

    // The tree follows the grid the command was given in.
    if (tab == 7 && flxFormulas) {
        Guards::Quietly("subFormulaType: formula row", [&] { Tabs::selectKey(*this, objectiveAt(*this, flxFormulas->Row())); });
    } else if (tab == 8 && flxData) {
        // Data columns count from mposUDCol: with mposUDCol at 4, column 6 belongs to formula row
        // 2 and to entry 2 of the objective list.
        const int col = flxData->Col();
        if (col <= mposUDCol && !noPrompt) {
            Prompt::MsgBox(QStringLiteral("To perform this operation you have to choose a column other than 'Alternative'"),
                           Prompt::vbOKOnly, QStringLiteral("Quorvane"), promptParent());
            dropStandIn();
            return;
        }
        if (flxFormulas && col - mposUDCol >= 1 && col - mposUDCol < flxFormulas->Rows()) flxFormulas->setRow(col - mposUDCol);
        Tabs::selectKey(*this, objectiveAt(*this, col - mposUDCol));
    }

    const QString toolKey = QStringLiteral("ID_FormType_") + QString::number(Index);
    QString caption;
    if (TreeSupport::toolExists(*this, toolKey)) {
        caption = Tabs::toolText(*this, toolKey);
        // Only the first ampersand goes, so a tool text "&Ratings" enters the backup's name as
        // "Ratings".
        const qsizetype amp = caption.indexOf(u'&');
        if (amp >= 0) caption.remove(amp, 1);
    } else if (tab != 7) {
        dropStandIn();
        throw QvError(QvError::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    }
    SaveAndMakeRevertBackup(QStringLiteral("Before Changing Formula to ") + caption);

    // The record that gets the new type: curves, ratings, steps and NONE keep
    // the existing record's range and bounds; any other type starts afresh.
    key = Tabs::selectedKey(*this);
    // The key was read again because the selection above may have moved to another objective than
    // the one first looked up.
    const bool keeps = Index == 1 || Index == 2 || Index == 4 || Index == 5 || Index == 8;
    if (keeps && mcLLcritFormulas.Exists(key)) setCurrentObjFormula(key);
    else setNewCurrentObjFormula(key);
    wasStored = true;   // from here the record is the objective's formula
    const QString newType = QString::number(Index);
    fcnCurrentObjFormula()->FType = newType;

    if (Index == 1) mDecreasing = false;
    else if (Index == 2) mDecreasing = true;
    else if (Index == 8) mNeedsReExtraction = mFormulaChanged = mNotSaved = true;

    // FType and the flags are set before this call, and the editors open only after it.
    checkAnDoFormulaAddition();

    switch (Index) {
    case 1:
    case 2:
        subShowUtilityCurveTab();
        break;
    case 4:
        mnuFormulasRatings_Click();
        break;
    case 5:
        // The objective's intensities are handed over before the step editor opens on them.
        setOrigIntensitiesCollection(key);
        mnuFormulasStep_Click();
        break;
    case 3:
    case 8:
        // Set here as well as after the switch, so that the earlier type is already in place when
        // AfterFormulaChange runs.
        mOrigFormulaType = earlier;
        mFormulaChanged = true;
        mExitSetMainTlb = true;
        mFlxDataUpToDate = false;
        AfterFormulaChange();
        break;
    default:
        // The remaining types open no editor; the user stays in the grid, with the current column
        // scrolled into view.
        if (flxData && !flxData->ColIsVisible(flxData->Col())) flxData->setLeftCol(flxData->Col());
        break;
    }

    // The comparison uses the trimmed text, so a stored " 4" and a chosen 4 count as no change and
    // ask for no new extraction.
    if (newType != earlierTrimmed) {
        mFormulaChanged = true;
        mNeedsReExtraction = true;
        mNeedsReExtractionFormulaChange = true;
        mFlxDataUpToDate = false;
    }
    mOrigFormulaType = earlier;
    // The tab is asked for anew, because an editor opened above may have replaced the data grid.
    if (Tabs::currentTab(*this) == 8 && flxData) mFormulaTypeDataCol = flxData->Col();

    // This goes by the tab the command came from. Type 4 hides the curve tab 9, type 1 hides the
    // ratings tab 10, and type 0 hides both.
    if (mEnteredTabFrom == 7) {
        if (Index != 4 && Index != 5) ShowHideTab(10, false);
        if (Index != 1 && Index != 2) ShowHideTab(9, false);
    } else if (mEnteredTabFrom == 8 && Index == 4) {
        TreeSupport::setToolVisible(*this, QStringLiteral("ID_DataEdit"), false);
    }
}

void frmMain::subRemoveDataAndValuesFromColumn(const QString &WRT) {
    if (mAdoCn) mAdoCn->Execute(QStringLiteral("Delete from AltsData where WRT = ?"), {WRT});
    // Counting down matters: a removal moves the later items up, and a rising index would skip the
    // one after it.
    for (int i = mcAltsData.Count(); i >= 1; --i)
        if (mcAltsData.Item(i).WRT.compare(WRT, Qt::CaseInsensitive) == 0) mcAltsData.Remove(i);
    // Raised before the pairwise return, since the data rows are gone in either case.
    mAltDataChanged = true;
    // Under a pairwise formula the values stay: they become the judgments.
    const llCritFormula *f = fcnCurrentObjFormula();
    // The current record decides, not one looked up by WRT, so the caller must have made this
    // column's formula current first.
    if (f && f->FType.trimmed().toInt() == 9) return;
    if (mAdoCn) mAdoCn->Execute(QStringLiteral("Delete from AltsValues where WRT = ?"), {WRT});
    for (int i = mcAltsValues.Count(); i >= 1; --i)
        if (mcAltsValues.Item(i).WRT.compare(WRT, Qt::CaseInsensitive) == 0) mcAltsValues.Remove(i);
}

// Clears the table and the collection together, so that memory and database agree; without a
// connection only the collection is cleared.
void frmMain::subRemoveJudgmentsForColumn(const QString &WRT) {
    if (mAdoCn) mAdoCn->Execute(QStringLiteral("Delete from Judgments where WRT = ?"), {WRT});
    for (int i = mcJudgments.Count(); i >= 1; --i)
        if (mcJudgments.Item(i).WRT.compare(WRT, Qt::CaseInsensitive) == 0) mcJudgments.Remove(i);
    mAltDataChanged = true;
}
