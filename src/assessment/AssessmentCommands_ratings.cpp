// The ratings and step intensities tab (tab 10): the grid of one covering
// objective's intensities, their names, priorities and step bounds, typed,
// picked, dragged, deleted, sorted, or derived by pairwise comparison. Every
// edit goes into mcIntensities and mcLLcritIntensities at once; Close records
// the change and recomputes the objective's values.
#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"

#include "assessment/RatingsView.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/clsMousePointer.h"
#include "common/strBas.h"
#include "hierarchy/TreeSupport.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ops/AssessmentEdits.h"
#include "platform/db/Connection.h"

#include <QListWidget>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>

namespace {

const QString kProceed = QStringLiteral("Proceed?");

QString selectedKey(ModelContext &m) { return TreeSupport::keyOf(TreeSupport::selectedNode(m)); }

// The tab's formula type as a number (0 when the objective has none).
int ratingsType(ModelContext &m) {
    const llCritFormula *f = m.fcnCurrentObjFormula();
    return f ? Conv::fcnParseNumber(f->FType.trimmed(), QLocale::c()).value_or(0) : 0;
}

// A priority's bar: the per cent rounded half to even, held to the cell.
double barPercent(double priority) {
    const double p = std::nearbyint(priority * 100.0);
    return std::isfinite(p) ? std::clamp(p, 0.0, 100.0) : 0.0;
}

QString shown(double v, const QString &pattern) { return Conv::Format(v, pattern, QLocale()); }
QString plain(double v) { return Conv::CStr(v, QLocale()); }


} // namespace


// What the objective had as the tab was entered: its intensities, and its
// formula type, which the close's follow-up compares with, so that a scale
// edited under an unchanged type keeps the objective's data.
void AssessmentCommands::setOrigIntensitiesCollection(const QString &WRT) {
    if (const llCritFormula *f = m.mcLLcritFormulas.Find(WRT)) m.mOrigFormulaType = f->FType;
    cLLcritIntensities orig;
    for (const llCritIntensity &r : m.mcLLcritIntensities)
        if (r.WRT.compare(WRT, Qt::CaseInsensitive) == 0) orig.Add(r);
    w.setMcOrigIntensities(orig);
    // The tab entered again after its Assess command is the same session of the tab.
    if (w.mAssessingRatings()) return;
    RatingsView::OnEntry &e = w.ratingsView()->onEntry;
    e.taken = true;
    e.intensities = m.mcIntensities;
    e.objectives = m.mcLLcritIntensities;
    e.nextIntensID = m.mNextIntensID;
    e.notSaved = m.mEditsNotInWorkingCopy;
    e.llCritFormulasChanged = m.mLLcritFormulasChanged;
    e.formulaChanged = m.mFormulaChanged;
}

void AssessmentCommands::setupRatingsFlex() {
    RatingsView *v = w.ratingsView();
    FlexGrid *g = v->flxRatings;
    // The tab shows the scale itself: a comparison of its intensities is over
    // (the Assess command starts its own after this).
    compareIntensities(false);
    g->setColWidth(0, 0);
    const QString key = selectedKey(m);
    if (!m.fcnCurrentObjFormula()) m.setCurrentObjFormula(key);
    const bool step = ratingsType(m) == 5;
    v->nameCol = 1;
    v->stepCol = step ? 2 : 0;
    v->priorityCol = step ? 3 : 2;

    // The objective's records in the model's order; their positions are the intensities' numbers.
    m.mcClusterLLcritIntensities = cLLcritIntensities();
    for (const llCritIntensity &r : m.mcLLcritIntensities)
        if (r.WRT.compare(key, Qt::CaseInsensitive) == 0) m.mcClusterLLcritIntensities.Add(r);
    const int n = m.mcClusterLLcritIntensities.Count();

    g->setRedraw(false);
    // A record the grid cannot show is the caller's error; the grid draws again all the same.
    const auto redraw = qScopeGuard([g] { g->setRedraw(true); });
    g->setCols(step ? 4 : 3);
    g->Clear();
    // Nine rows at least, and always an empty one below the intensities for a new name.
    g->setRows(1 + std::max(9, n + 1));
    g->setCell(flexcpFloodPercent, 0, 0, g->Rows() - 1, g->Cols() - 1, 0.0);
    g->setEditable(flexEDKbdMouse);
    g->setTextMatrix(0, 0, QStringLiteral("IID"));
    g->setTextMatrix(0, 1, QStringLiteral("Intensity Name"));
    if (step) g->setTextMatrix(0, 2, QStringLiteral("Step LB"));
    g->setTextMatrix(0, v->priorityCol, QStringLiteral("Priority"));

    setAllIntensityList();
    if (v->lblWRT) v->lblWRT->setText(strBas::fcnStripPriorityTextOfPath(TreeSupport::fullPath(TreeSupport::selectedNode(m))));

    int row = 0;
    for (const llCritIntensity &r : m.mcClusterLLcritIntensities) {
        ++row;
        g->setTextMatrix(row, 0, r.IID);
        g->setTextMatrix(row, 1, m.mcIntensities.Item(r.IID).IntensityName);
        g->setTextMatrix(row, v->priorityCol, shown(r.Lpriority, m.mFmtStr));
        g->setCell(flexcpFloodPercent, row, v->priorityCol, barPercent(r.Lpriority));
        if (step) g->setTextMatrix(row, 2, plain(r.StepGE));
    }
    if (row > 0) {
        FlagGuard<bool> quiet(v->inEnterCell, true);
        g->Select(row, v->priorityCol);
    }
    w.vsELRatBottom_ResizeChildren();
}

void AssessmentCommands::setAllIntensityList() {
    QListWidget *list = w.ratingsView()->lstIntensities;
    list->clear();
    for (const Intensity &i : m.mcIntensities) list->addItem(i.IntensityName);
}

void AssessmentCommands::flxRatings_EnterCell() {
    RatingsView *v = w.ratingsView();
    if (v->inEnterCell) return;
    FlagGuard<bool> busy(v->inEnterCell, true);
    FlexGrid *g = v->flxRatings;
    const int row = g->Row();
    if (row < 0) return;
    // Priorities and bounds are entered only for a named row.
    if (g->Col() > 1 && g->TextMatrix(row, 1).isEmpty()) g->setCol(1);
    v->lstIntensities->setVisible(g->TextMatrix(row, 0).isEmpty() && g->Col() == 1);
    if (g->isVisible()) g->setFocus();
}

void AssessmentCommands::flxRatings_ValidateEdit(int Row, int Col, bool &Cancel) {
    RatingsView *v = w.ratingsView();
    FlexGrid *g = v->flxRatings;
    const QString edited = g->EditText();
    const QString present = g->TextMatrix(Row, Col);
    bool renameRefused = false;
    if (Col == 1) {
        // The name belongs to the intensity: another objective using it sees the rename too.
        const QString iid = g->TextMatrix(Row, 0);
        const QString key = selectedKey(m);
        if (!iid.isEmpty() && edited != present) {
            for (const llCritIntensity &r : m.mcLLcritIntensities) {
                if (r.IID.compare(iid, Qt::CaseInsensitive) != 0 || r.WRT.compare(key, Qt::CaseInsensitive) == 0) continue;
                const int answer = Prompt::MsgBox(
                    QStringLiteral("This change will affect intensities for other covering objectives.  To change for this "
                                   "intensity only, delete the intensity and insert a new one.  Continue with rename?"),
                    Prompt::vbOKCancel, kProceed, w.widget());
                if (answer != Prompt::vbOK) {
                    Cancel = true;
                    renameRefused = true;
                }
                break;
            }
        }
    }
    if (!renameRefused && ratingsType(m) == 4 && Col > 1) {
        const std::optional<double> x = Conv::fcnReadAnyNumber(edited);
        const float p = x ? float(*x) : -1.0f;
        if (!x || !(p >= 0.0f && p <= 1.0f)) Cancel = true;
    }
    if (edited != present) m.mFormulaChanged = true;   // the editor's own mark: its formula differs from the stored one
}

void AssessmentCommands::flxRatings_AfterEdit(int Row, int Col) {
    // The grid shows what it writes: its follower passes these changes by.
    const ModelChanges::Origin grid(m.changes(), this);
    RatingsView *v = w.ratingsView();
    FlexGrid *g = v->flxRatings;
    const QString name = g->TextMatrix(Row, 1);
    if (!name.isEmpty()) {
        QString iid = g->TextMatrix(Row, 0);
        if (!iid.isEmpty()) {
            AssessmentEdits::renameIntensity(m, iid, name);
        } else {
            iid = AssessmentEdits::addIntensity(m, name);
            g->setTextMatrix(Row, 0, iid);
            // A new name in the last row opens another empty one below it.
            if (Row == g->Rows() - 1) g->setRows(g->Rows() + 1);
        }
        Guards::Quietly("flxRatings_AfterEdit", [&] {
            const QString wrt = selectedKey(m);
            const QString key = wrt + iid;
            if (m.mcLLcritIntensities.Exists(key)) {
                // The grid shows the numbers in the user's form and the user may
                // type either form: "0,2" and "0.2" are one number whatever the locale.
                const double priority = Globals::fcnToSingle(g->TextMatrix(Row, v->priorityCol), QLocale::c());
                std::optional<double> step;
                if (v->stepCol) step = Globals::fcnToDouble(g->TextMatrix(Row, v->stepCol), QLocale::c());
                AssessmentEdits::setIntensityScale(m, wrt, iid, priority, step);
                if (Col == v->priorityCol) g->setCell(flexcpFloodPercent, Row, Col, barPercent(priority));
            } else {
                llCritIntensity r;
                r.WRT = wrt;
                r.IID = iid;
                g->setTextMatrix(Row, v->priorityCol, plain(r.Lpriority));
                AssessmentEdits::addObjectiveIntensity(m, r);
                if (Col == v->priorityCol) g->setCell(flexcpFloodPercent, Row, Col, 0.0);
            }
        });
    }
    setAllIntensityList();
    m.mFlxFormulasUpToDate = false;
    // The ratings editor's own mark: the formula it edits is recorded as the tab closes.
    if (Col == 2 || Col == 3) m.mFormulaChanged = true;   // the editor's own mark: its formula differs from the stored one
}

void AssessmentCommands::flxRatings_KeyDown(int KeyCode) {
    const ModelChanges::Origin grid(m.changes(), this);   // the grid is drawn again below
    if (KeyCode != Qt::Key_Delete) return;
    RatingsView *v = w.ratingsView();
    FlexGrid *g = v->flxRatings;
    const int row = g->Row();
    if (row < 1) return;
    const QString iid = g->TextMatrix(row, 0);
    if (iid.isEmpty()) return;
    if (Prompt::MsgBox(QStringLiteral("Delete this intensity?"), Prompt::vbOKCancel, kProceed, w.widget()) != Prompt::vbOK) return;
    // The intensity itself stays: other objectives may use it. This
    // objective's data naming it goes when the tab is closed.
    AssessmentEdits::removeObjectiveIntensity(m, selectedKey(m), iid);
    m.mFormulaChanged = true;   // the editor's own mark: its formula differs from the stored one
    setupRatingsFlex();
}

void AssessmentCommands::flxRatings_KeyUp(int KeyCode) {
    if (KeyCode != Qt::Key_Return && KeyCode != Qt::Key_Enter) return;
    FlexGrid *g = w.ratingsView()->flxRatings;
    // The Enter that committed an entry moves on; one that opened the editor leaves it open.
    if (g->IsEditing()) return;
    if (g->Row() >= 0 && g->Row() + 1 < g->Rows()) g->setRow(g->Row() + 1);
}

void AssessmentCommands::flxRatings_MouseMove(int Button, double x) {
    if (Button != 1) return;
    RatingsView *v = w.ratingsView();
    FlexGrid *g = v->flxRatings;
    const int type = ratingsType(m);
    const int row = g->Row();
    if (row < 1 || (type != 4 && type != 5) || g->Col() != v->priorityCol || g->TextMatrix(row, 1).isEmpty()) return;
    const double left = g->ColPos(v->priorityCol);
    const double width = g->ColWidth(v->priorityCol);
    if (x <= left + 2 || width <= 0) {
        g->setCell(flexcpFloodPercent, row, v->priorityCol, 0.0);
        return;
    }
    // The drag is held to the cell, so a priority stays within 0 to 1.
    const double percent = std::clamp(std::nearbyint((x - left) / width * 100.0), 0.0, 100.0);
    g->setCell(flexcpFloodPercent, row, v->priorityCol, percent);
    g->setTextMatrix(row, v->priorityCol, plain(percent / 100.0));
}

void AssessmentCommands::flxRatings_MouseUp() {
    RatingsView *v = w.ratingsView();
    FlexGrid *g = v->flxRatings;
    if (g->Row() >= 1 && g->Col() == g->Cols() - 1) flxRatings_AfterEdit(g->Row(), g->Col());
}

void AssessmentCommands::lstIntensities_Click() {
    RatingsView *v = w.ratingsView();
    FlexGrid *g = v->flxRatings;
    const int row = g->Row();
    if (row >= 1 && g->TextMatrix(row, 0).isEmpty() && v->lstIntensities->currentItem()) {
        g->setTextMatrix(row, 1, v->lstIntensities->currentItem()->text());
        flxRatings_AfterEdit(row, g->Col());
        v->lstIntensities->hide();
    }
    if (g->isVisible()) g->setFocus();
}

void AssessmentCommands::cmdIntensititesSort_Click() {
    FlexGrid *g = w.ratingsView()->flxRatings;
    if (g->Rows() < 2 || g->TextMatrix(1, 1).isEmpty()) return;
    int last = 1;
    while (last + 1 < g->Rows() && !g->TextMatrix(last + 1, 1).isEmpty()) ++last;
    const llCritFormula *f = m.fcnCurrentObjFormula();
    const QString type = f ? f->FType.trimmed() : QString();
    if (type == QLatin1String("5"))
        sortFlxRatingsbyCol(1, last, 2, flexSortGenericAscending);
    else if (type == QLatin1String("4"))
        sortFlxRatingsbyCol(1, last, 2, flexSortNumericDescending);
}

void AssessmentCommands::sortFlxRatingsbyCol(int row1, int row2, int col, int order) {
    RatingsView *v = w.ratingsView();
    FlexGrid *g = v->flxRatings;
    g->setRedraw(false);
    const auto redraw = qScopeGuard([g] { g->setRedraw(true); });
    const int row = g->Row(), c = g->Col();
    g->SortRows(row1, row2, col, order);
    FlagGuard<bool> quiet(v->inEnterCell, true);
    if (row >= 0 && c >= 0) g->Select(row, c);
}

void AssessmentCommands::cmdRatingsAssess_Click() {
    clsMousePointer pointer;
    pointer.SetCursor();
    w.setMAssessingRatings(true);
    subShowPairwiseTabs(QString(), 10);
    w.setMPairwiseReturnTab(10);
    m.mCalcNeeded = true;
    setupRatingsFlex();
    mnuAssessmentPairwise_Click();
    if (m.mAbort && w.Tab1()) w.Tab1()->setCurrTab(w.mPairwiseReturnTab());
    Guards::DoEvents(m.mCallFromDoEvents);
    if (w.coverVisible()) w.pCoverOn(false);
}

void AssessmentCommands::cmdRatingsTabExit_Click() {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    if (w.mDiscardTabChanges()) {
        // Esc answered Cancel: back without recording, and the edits, which
        // went into the collections as they were made, are taken back.
        RatingsView::OnEntry &e = w.ratingsView()->onEntry;
        if (e.taken) {
            AssessmentEdits::restoreIntensities(m, e.intensities, e.objectives);
            m.mNextIntensID = e.nextIntensID;
            m.changes().takenBack(e.notSaved);
            m.mLLcritFormulasChanged = e.llCritFormulasChanged;
            m.mFormulaChanged = e.formulaChanged;
            // The formulas grid is built afresh from the intensities taken back.
            m.mFlxFormulasUpToDate = false;
            e = RatingsView::OnEntry();
        }
        w.setMAssessingRatings(false);
        compareIntensities(false);
        if (w.Tab1()) w.Tab1()->setCurrTab(w.mEnteredTabFrom());
        w.SetMainToolbar(QStringLiteral("ALTSDATA"));
        if (w.mEnteredTabFrom() == 7) w.SetMainToolbar(QStringLiteral("LLCRITFORMULAS"));
        else if (w.mEnteredTabFrom() == 8) w.SetMainToolbar(QStringLiteral("ALTSDATA"));
        w.setMDiscardTabChanges(false);
        return;
    }
    clsMousePointer pointer;
    pointer.SetCursor();
    w.pCoverOn(true);
    {
        HostFlagGuard keepColumn(w, &AssessmentHost::mKeepDataGridColumn, &AssessmentHost::setMKeepDataGridColumn, true);
        if (m.mFormulaChanged) {
            const QString key = selectedKey(m);
            m.setCurrentObjFormula(key);
            if (m.mcLLcritIntensities.Count() > 0) {
                m.mcClusterLLcritIntensities = cLLcritIntensities();
                for (const llCritIntensity &r : m.mcLLcritIntensities)
                    if (r.WRT.compare(key, Qt::CaseInsensitive) == 0) m.mcClusterLLcritIntensities.Add(r);
            }
            RecordFormulaChange();
            AfterFormulaChange();
        }
        w.setMAssessingRatings(false);
        compareIntensities(false);
        if (w.mEnteredTabFrom() == 10) w.setMEnteredTabFrom(8);
        if (w.Tab1()) w.Tab1()->setCurrTab(w.mEnteredTabFrom());
        if (w.mEnteredTabFrom() == 7) {
            Guards::DoEvents(m.mCallFromDoEvents);
            if (w.flxFormulas() && w.flxFormulas()->isVisible()) w.flxFormulas()->setFocus();
        } else if (w.mEnteredTabFrom() == 8) {
            Guards::DoEvents(m.mCallFromDoEvents);
            Guards::Quietly("cmdRatingsTabExit_Click", [&] {
                if (w.flxData() && w.mDataGridLeftCol().isValid()) w.flxData()->setLeftCol(w.mDataGridLeftCol().toInt());
            });
        }
    }
    // The data grid's tab entered again: a grid left out of date while the
    // ratings tab was up is filled as it is shown (no redraw of an edit).
    if (!m.mFlxDataUpToDate) w.subSetDataGridWithData();
    w.subPlaceMapIndicators();
    if (w.coverVisible()) w.pCoverOn(false);
}
