// Switching the main tabs: the strip's switch event (refusals, leaving the
// view), its click after a switch (finishing the view entered), its focus and
// pointer events, and the tab descriptions in the status bar; and showing and
// hiding tabs.
#include "hierarchy/TreeViews.h"
#include "mainwindow/frmMain.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "common/clsMousePointer.h"
#include "engine/EngineSupport.h"
#include "hierarchy/TreeSupport.h"
#include "shell/TabSupport.h"
#include "mainwindow/ViewEntering.h"
#include "model/ModelChanges.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/DataGridEdits.h"
#include "model/ops/WindowEdits.h"
#include "assessment/AssessmentCommands.h"
#include "datagrid/DataGridCommands.h"
#include "documents/DocumentCommands.h"
#include "external/MappingCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "mainwindow/AltsList.h"
#include "synthesis/SynthesisCommands.h"
#include "platform/db/Connection.h"
#include "model/ModelContext.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

namespace {

// The toolbar mode that a switch sets while no model is open.
QString noModelMode(int tab) {
    // The three pairwise tabs share one mode. A tab without a case, such as 5, gives an empty
    // string, which Tab1_Switch passes to SetMainToolbar as it is.
    switch (tab) {
    case 0: return QStringLiteral("TREEVIEW");
    case 1:
    case 2:
    case 3: return QStringLiteral("PAIRWISEMODES");
    case 4: return QStringLiteral("PRIORITIES");
    case 7: return QStringLiteral("LLCRITFORMULAS");
    case 8: return QStringLiteral("ALTSDATA");
    case 9: return QStringLiteral("UTILITYCURVE");
    case 10: return QStringLiteral("RATINGS");
    default: return QString();
    }
}

// Logs the failure with the model's name and shows nothing to the user; Tab1_Switch adds its own
// message box for failures in its main part, Tab1_Click does not.
void reportError(frmMain &m, const char *where, const std::exception &e) {
    const QString text = QStringLiteral("%1: %2").arg(QString::fromLatin1(where), QString::fromUtf8(e.what()));
    Globals::subWriteLog(text, m.model().mModelName, m.model().mSendEMail);
}

} // namespace

// ============================================================================
// ---- events of the strip ----
// ============================================================================

void frmMain::subConnectTabEvents() {
    if (!Tab1) return;
    // The strip can still report focus changes while the window is being
    // destroyed; by then this is no longer a main window and the event is dropped.
    auto alive = [this] { return qobject_cast<frmMain *>(static_cast<QObject *>(this)) != nullptr; };
    // Cancel is a reference, so a refusal set in Tab1_Switch goes straight back to the strip that
    // is waiting in its signal.
    connect(Tab1, &TabStrip::Switch, this, [this, alive](int OldTab, int NewTab, bool &Cancel) {
        if (alive()) Tab1_Switch(OldTab, NewTab, Cancel);
    });
    connect(Tab1, &TabStrip::Click, this, [this, alive] {
        if (alive()) Tab1_Click();
    });
    connect(Tab1, &TabStrip::MouseMove, this, [this, alive](int button, int shift, int x, int y) {
        if (alive()) Tab1_MouseMove(button, shift, x, y);
    });
    connect(Tab1, &TabStrip::GotFocus, this, [this, alive] {
        if (alive()) Tab1_GotFocus();
    });
    connect(Tab1, &TabStrip::LostFocus, this, [this, alive] {
        if (alive()) Tab1_LostFocus();
    });
}

void frmMain::Tab1_GotFocus() {
    if (tmrGridFocus) tmrGridFocus->start(mTmrGridFocusInterval);
}

void frmMain::Tab1_LostFocus() {
    if (tmrGridFocus) tmrGridFocus->stop();
}

void frmMain::Tab1_MouseMove(int, int, int x, int y) {
    setStatusBarAndToolTips(Tab1 ? Tab1->TabAt(x, y) : -1);
    // Each move restarts the timer, so it fires three seconds after the last move over the strip,
    // not three seconds after the first.
    if (tmrStatusBarFromTab) tmrStatusBarFromTab->start(3000);
}

// Tells what a tab is for, in the status bar and as the strip's tooltip. A number without a case,
// such as the -1 used when there is no strip, clears the description.
void frmMain::setStatusBarAndToolTips(int tab) {
    QString text;
    switch (tab) {
    case 0: text = QStringLiteral("ModelView"); break;
    case 1: text = QStringLiteral("Pairwise Numerical Comparisons"); break;
    case 2: text = QStringLiteral("Pairwise Verbal Comparisons"); break;
    case 3: text = QStringLiteral("Pairwise Graphical Comparisons"); break;
    case 4: text = QStringLiteral("Priorities derived from Pairwise Comparisons"); break;
    case 5: text = QStringLiteral("Synthesis Results "); break;
    case 7: text = QStringLiteral("Formulas Grid - Contains user defined Formulas to Create Values, for use with Data Grid"); break;
    case 8: text = QStringLiteral("Data Grid"); break;
    case 9: text = QStringLiteral("Utility Curve - Change from Linear to Non-linear by Dragging the Curve."); break;
    case 10: {
        // Tab 10 serves two kinds of formula: no formula or type "4" gives the ratings text, any
        // other type the steps text. The type is trimmed because a padded "4 " must match as well.
        const llCritFormula *f = model().fcnCurrentObjFormula();
        if (!f || f->FType.trimmed() == QLatin1String("4"))
            text = QStringLiteral("Ratings - Define and derive ratio scale priorities for intensities.");
        else
            text = QStringLiteral("Steps - Define Steps and derive ratio scale priorities for intensities.");
        break;
    }
    default: break;
    }
    // The status bar may put its standing warnings before the text; the tooltip gets the plain
    // description.
    setStatusBarCaption(text);
    if (Tab1) Tab1->setToolTip(text);
}

// ============================================================================
// ---- the click after a switch: finishing the view entered ----
// ============================================================================

void frmMain::Tab1_Click() {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    clsMousePointer mp;
    const bool report = Engine::calcState().gPrintingModelReport;
    mp.SetCursor(report);
    Guards::DoEvents(model().mCallFromDoEvents);
    // The event pumps here can deliver another click while this one is working. mIGtabClick makes
    // such a nested click skip the work, though it still clears mWindowSwitchInProgress at the
    // end.
    if (!model().mOpeningModel && !model().mSavingModel && !mIGtabClick) {
        // Read before any work, so that a cover which was already up is told apart from one that
        // this click raises.
        const bool coverWasVisible = Tabs::coverVisible(*this);
        const int tab = Tab1 ? Tab1->CurrTab() : 0;
        {
            // Cleared again when the click's work is done, also when it fails.
            FlagGuard<bool> inClick(mIGtabClick, true);
            try {
                // Empty when no node is selected; the code below has to allow for that, as the
                // model view does before it loads a document.
                const QString key = Tabs::selectedKey(*this);
                switch (tab) {
                case 0:
                    if (!key.isEmpty()) mDocuments->loadDocument(key);
                    break;
                case 1:
                case 2:
                case 3: {
                    // Picks the mode letter by position: tab 1 gives N, tab 2 gives V and tab 3
                    // gives G.
                    const QString letter = QString(QLatin1Char("NVG"[tab - 1]));
                    if (assessment()->mode() != letter) {
                        const NodeDefs *def = model().mcNodeDefs.Find(key);
                        assessment()->showMode(letter);
                        // The chosen mode is passed on for the node only when the key finds one
                        // and its EnforceMode is off. The display has changed to the new mode in
                        // either case.
                        if (def && !def->EnforceMode) {
                            WindowEdits::chooseNodeMode(model(), key, letter);
                        }
                    }
                    if (tab == 1) Guards::DoEvents(model().mCallFromDoEvents);
                    // Stays set until the end of this case, so it covers both the building of the
                    // comparison and the slider reset.
                    FlagGuard<bool> switching(mSwitchingModes, true);
                    assessment()->subAssessmentPairwise();
                    if (tab == 3) assessment()->setSliderValue(0);
                    break;
                }
                case 4:
                    // A click arriving during the calculation's own event pumps is handled.
                    mIGtabClick = false;
                    // With mIGtabClick cleared above, a nested click on this tab can get here
                    // while a calculation runs; mCalculating keeps it from starting a second one.
                    if (!assessment()->mCalculating) assessment()->mnuAssessmentCalculate_Click(false, false);
                    break;
                case 8:
                    // The headings are adjusted once and then left alone until the flag is cleared
                    // elsewhere. Pending events run first, so the adjustment works on a grid that
                    // has handled them.
                    if (!mDataGridHeadingsAdjusted) {
                        Guards::DoEvents(model().mCallFromDoEvents);
                        dataGridCommands().dataGridHeadingsAdjust();
                        mDataGridHeadingsAdjusted = true;
                    }
                    if (model().mUDColsExist) {
                        // Row 2 and the column after the costs must both exist before they are
                        // scrolled into view. With mposCosts at 3 the target is column 4, so the
                        // grid needs at least five columns.
                        if (FlexGrid *g = flxData; g && g->Rows() > 2 && g->Cols() > model().mposCosts + 1)
                            g->ShowCell(2, model().mposCosts + 1);
                    }
                    mMapping->subPlaceMapIndicators();
                    break;
                case 9:
                case 10:
                    // The curve tab takes its formula from the selected node each time. The
                    // ratings tab keeps the current formula while intensities are being compared
                    // or ratings assessed, because the selection need not be the formula in use
                    // then.
                    if (tab == 9 || (!assessment()->comparingIntensities() && !mAssessingRatings)) {
                        // The formula of the current node, when it has one.
                        model().mCurrentObjFormulaKey = model().mcLLcritFormulas.Exists(key) ? key : QString();
                        const llCritFormula *f = model().fcnCurrentObjFormula();
                        // Kept in step with the key just set: a node without a formula leaves both
                        // the key and the type empty.
                        mCurrentFormulaType = f ? f->FType : QString();
                    }
                    if (tab == 10) {
                        Guards::DoEvents(model().mCallFromDoEvents);
                        vsELRatBottom_ResizeChildren();
                    }
                    break;
                default:
                    break;
                }
            } catch (const std::exception &e) {
                reportError(*this, "Tab1_Click", e);
            }
        }
        if (!report) {
            {
                // Keeps the flag up while the pump below runs, so that handlers reached from it
                // see the data tab's layout as held.
                FlagGuard<bool> hold(mHoldDataTabLayout, true);
                if (tlbMain) tlbMain->setRedraw(true);
                Guards::DoEvents(model().mCallFromDoEvents);
                if (tlbMain) tlbMain->setRedraw(false);
            }
            // Priorities reached from the ratings take the cover down even if it was already up
            // before the click, unlike the general rule below. The flag is used once and then
            // cleared.
            if (tab == 4 && mPrioritiesFromRatings) {
                if (Tabs::coverVisible(*this)) pCoverOn(false);
                mPrioritiesFromRatings = false;
            }
        }
        // A cover shown by the click's own work does not outlive it.
        if (!coverWasVisible) pCoverOn(false, false, QString());
    }
    // Ends the switch that Tab1_Switch began. It stands outside the condition so that a click
    // whose work was skipped or failed still ends it.
    mWindowSwitchInProgress = false;
}

// ============================================================================
// ---- the switch: refusals and leaving the view ----
// ============================================================================

namespace {

// Tells Tab1_Switch how to go on. Go enters the new view, Refused runs the usual end step, and
// RefusedNoEndStep clears the switch flag but leaves the cover as it is.
enum class Leave { Go, Refused, RefusedNoEndStep };

// Finishes the view being left. ignoreErrors becomes true once the errors of
// the rest of the switch no longer matter (leaving the data grid).
Leave leaveTab(frmMain &m, int OldTab, int NewTab, bool &Cancel, bool &ignoreErrors) {
    switch (OldTab) {
    case 0:
        m.mEnteredTabFrom = 0;
        break;
    case 7: {
        m.mEnteredTabFrom = 7;
        FlexGrid *data = m.flxData;
        // True when the grid ends at the column just after mposUDCol and its width does not fit
        // the number of formulas. With mposUDCol at 6 and seven columns, three formulas fit (3 + 4
        // = 7) and nothing is done, while five formulas (9) make the grid switch in again.
        if (data && data->Cols() == m.model().mposUDCol + 1 && data->Cols() != m.model().mcLLcritFormulas.Count() + 4) {
            m.mExitSetMainTlb = m.mExitNoteIcon = true;
            m.dataGridCommands().subSwitchInAltDataGrid();
            m.mExitSetMainTlb = m.mExitNoteIcon = false;
        }
        FlexGrid *formulas = m.flxFormulas;
        if (m.model().mFlxDataUpToDate && data && formulas) {
            // Row r of the formulas grid belongs to data column mposUDCol + r: with mposUDCol at
            // 6, row 2 is column 8. Leaving the data grid uses the same relation backwards.
            const int col = formulas->Row() + m.model().mposUDCol;
            if (col >= 0 && col < data->Cols()) data->setCol(col);
            // The last valid index of the key list, or -1 when the list is empty. An empty list
            // then fails the range test below, which is how the selection is left alone.
            const int ub = int(m.model().mDataGridColNIDs.size()) - 1;
            if (formulas->Row() > ub && formulas->Rows() > 1) formulas->setRow(1);
            // Without the covering objectives' list the selection stays.
            const int row = formulas->Row();
            if (row > 0 && row <= ub) Tabs::selectKey(m, m.model().mDataGridColNIDs[row]);
        } else if (formulas && formulas->Row() > 0 && formulas->Row() < formulas->Rows()) {
            // No data grid to go by: the row names its own objective, so that
            // the ratings or curve tab entered next opens the row the user chose.
            const QString key = formulas->TextMatrix(formulas->Row(), 0).trimmed();
            if (!key.isEmpty() && m.model().mcNodeDefs.Exists(key)) Tabs::selectKey(m, key);
        }
        break;
    }
    case 8: {
        FlexGrid *data = m.flxData;
        const int dataCol = data ? data->Col() : -1;
        // The ratings tab needs a column to the right of mposUDCol. With mposUDCol at 6, column 6
        // is refused and column 7 is the first accepted; a missing grid counts as column -1. The
        // refusal comes before any state is saved.
        if (NewTab == 10 && dataCol <= m.model().mposUDCol) {
            Cancel = true;
            return Leave::RefusedNoEndStep;
        }
        m.mEnteredTabFrom = 8;
        // The view options live in the tools while the grid is shown and are copied to the model
        // on leaving. toolState gives 0 for a tool that does not exist, so such an option is
        // stored as off.
        m.model().mShowTotals = Tabs::toolState(m, QStringLiteral("ID_ViewDataTotalCost_1")) != 0;
        m.model().mShowCosts = Tabs::toolState(m, QStringLiteral("ID_ViewDataTotalCost_2")) != 0;
        m.model().mShowTreeview = Tabs::toolState(m, QStringLiteral("ID_ViewDataHierarchy")) != 0;
        m.model().mShowUDcolumns = Tabs::toolState(m, QStringLiteral("ID_ViewUDcolumns")) != 0;
        m.model().mShowMapKey = Tabs::toolState(m, QStringLiteral("ID_ViewMapKey")) != 0;
        if (data) {
            // One column, the first after mposUDCol, supplies the stored width. Each width is read
            // only if its column exists; otherwise the model keeps the earlier value.
            if (m.model().mposUDCol + 1 < data->Cols()) m.model().mDataGridColWidth = data->ColWidth(m.model().mposUDCol + 1);
            if (data->Cols() > 0) m.model().mDataZeroColWidth = data->ColWidth(0);
            if (m.model().mposAlts < data->Cols()) m.model().mDataAltsColWidth = data->ColWidth(m.model().mposAlts);
            if (NewTab == 10) {
                if (FlexGrid *formulas = m.flxFormulas) {
                    // The column chosen in the data grid picks the formula row: with mposUDCol at
                    // 6, column 8 gives row 2.
                    const int row = dataCol - m.model().mposUDCol;
                    if (row >= 0 && row < formulas->Rows()) formulas->setRow(row);
                }
            }
            m.mDataGridLeftCol = data->LeftCol();
        }
        // Must come before TV1 is made the current tree below, so that the redraw and the
        // selection work on trees that have already been brought together.
        if (m.model().mTVchanged && m.TV2 && m.TV1)
            m.hierarchyCommands().subCopyTv(m.TV2, m.TV1);
        const bool report = Engine::calcState().gPrintingModelReport;
        // Read while the old tree is still current, because the steps below change both the tree
        // and its selection. A report being printed gets this selection back further down.
        const QString remembered = report ? Tabs::selectedKey(m) : QString();
        // From here on the selection helpers work on TV1, since they look up the current tree
        // through the same mtv reference on each call.
        if (m.TV1) TreeViews::mtv(m.model()) = m.TV1;
        // Nodes count from 1, so the tree must be known to have one before the first is read. An
        // image that does not convert to a number reads as 0 and also leads to a redraw.
        if (TreeViews::mtv(m.model()) && TreeViews::mtv(m.model())->NodeCount() > 0 && TreeViews::mtv(m.model())->Nodes(1).Image().toInt() == 0) {
            m.hierarchyCommands().subRedraw();
            m.hierarchyCommands().subTVrefresh();
        }
        // A column right of mposUDCol selects its own objective, and errors from here on are no
        // longer allowed to stop the switch. Any other column selects the first node, and errors
        // still count.
        if (dataCol > m.model().mposUDCol) {
            ignoreErrors = true;
            Guards::Quietly("Tab1_Switch", [&] {
                const int i = dataCol - m.model().mposUDCol;
                if (i < int(m.model().mDataGridColNIDs.size())) Tabs::selectKey(m, m.model().mDataGridColNIDs[i]);
            });
        } else {
            Tabs::selectFirst(m);
        }
        // Runs one closing action under the error rule chosen above. When errors count, a throw
        // skips the remaining actions and reaches the handler in Tab1_Switch.
        auto step = [&](auto &&f) {
            if (ignoreErrors) Guards::Quietly("Tab1_Switch", f);
            else f();
        };
        step([&] {
            if (report) Tabs::selectKey(m, remembered);
        });
        step([&] { m.mDocuments->subCloseInfoDocsForDataGridCell(); });
        step([&] {
            if (m.model().mAltDataChanged) m.altsList().subSetAltFlxText();
        });
        m.mDataTabTreeClicked = false;
        break;
    }
    case 1:
    case 2:
    case 3: {
        if (m.model().mShowInfoDocsDuringPairwise) m.mDocuments->subCloseInfoDocsForCurrentPair();
        // While a linking of alternatives is pending, going to any tab but the numerical
        // comparisons asks first, even when the target is another pairwise tab. Yes keeps the user
        // here; No ends the linking.
        if (m.model().mcAltsActiveSavedWhileLinkingAlts.Count() > 0 && NewTab != 1) {
            const int answer = Prompt::MsgBox(
                QStringLiteral("Continue with judgments to link active alternatives to other global alternatives that "
                               "have been previously prioritized?"),
                Prompt::vbYesNo,
                QStringLiteral("To continue entering judgments to link active alternatives to global alternatives, answer Yes."),
                &m);
            if (answer == Prompt::vbYes) {
                Cancel = true;
                return Leave::Refused;
            }
            // The saved list is put back before it is emptied. The empty list is also what keeps
            // this question from being asked at the next switch.
            DataGridEdits::setActiveAlternatives(m.model(), m.model().mcAltsActiveSavedWhileLinkingAlts);
            m.model().mcAltsActiveSavedWhileLinkingAlts = cAltsActive();
        }
        if (m.model().mJdgInClusterChanged) {
            // The formula removal may move the selection, so the key is read first and selected
            // again afterwards. Nodes with an empty type, "8" or "9" skip the removal.
            const QString key = Tabs::selectedKey(m);
            const QString ftype = m.model().ftypeOfNode(key).trimmed();
            if (!ftype.isEmpty() && ftype != QLatin1String("9") && ftype != QLatin1String("8")) {
                m.assessment()->checkAndDoFormulaRemoval();
                Tabs::selectKey(m, key);
            }
            // Clamped because it indexes Flex, of which 1 to 3 are used here: a mode of 0 takes
            // the first grid and 5 the third.
            const int fm = std::clamp<int>(m.model().mFlexMode, 1, 3);
            if (FlexGrid *flex = m.Flex[fm]) {
                // Row 0 is the heading, so four rows give n = 3. The arrays hold n + 1 entries to
                // make indexes 1 to n valid. Their values are dropped when this block ends.
                int n = flex->Rows() - 1;
                if (n > 0) {
                    std::vector<std::vector<float>> M(n + 1, std::vector<float>(n + 1, 0.0f));
                    std::vector<float> w(n + 1, 0.0f);
                    float incon = 0;
                    int missing = 0;
                    m.assessment()->CalculateWhatsInFlex(n, M, w, incon, missing, 1);
                }
            }
            m.model().mJdgInClusterChanged = false;
        }
        // Moving among the three pairwise tabs stays within the comparison; the call is made just
        // when the whole group is left.
        if (NewTab < 1 || NewTab > 3) m.assessment()->compareAlternativeClusters(false);
        break;
    }
    default:
        break;
    }
    return Leave::Go;
}

} // namespace

void frmMain::Tab1_Switch(int OldTab, int NewTab, bool &Cancel) {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    // The synthesis tab is never entered: it opens the synthesis of the current node.
    if (NewTab == 5) {
        // The tab's caption is marked hidden while the synthesis opens and restored afterwards,
        // also after a logged failure. Cancel then leaves the strip on the tab it came from.
        ShowHideTab(5, false);
        try {
            mSynthesis->mnuSynthesize_Click(2);
        } catch (const std::exception &e) {
            reportError(*this, "Tab1_Switch", e);
        }
        ShowHideTab(5, true);
        Cancel = true;
        return;
    }
    // Lets one switch through without any of the view work and uses itself up, so the next switch
    // is handled in full.
    if (mDiscardTabChanges) {
        mDiscardTabChanges = false;
        return;
    }
    if (mfrmPairIndivLoaded || mfrmRatIndivLoaded) {
        Cancel = true;
        return;
    }
    clsMousePointer mp;
    mp.SetCursor(Engine::calcState().gPrintingModelReport);
    // Cancel is left as it came, so the strip may change tabs while a model is opened or saved,
    // but no view is left or entered. Tab1_Click skips its work under the same two flags.
    if (model().mOpeningModel || model().mSavingModel) return;

    mAddingNewNode = false;
    const bool coverWasVisible = Tabs::coverVisible(*this);
    if (tlbMain) tlbMain->setRedraw(false);
    // After an accepted switch this stays true until Tab1_Click clears it. Every path that refuses
    // from here on has to clear it, directly or through endStep.
    mWindowSwitchInProgress = true;

    // A refused switch raises no click, so it ends the switch itself.
    auto endStep = [&] {
        if (Cancel) mWindowSwitchInProgress = false;
        if (!coverWasVisible) pCoverOn(false, false, QString());
    };

    try {
        // The empty window (File > Close) shows the tab with nothing to
        // compare and asks nothing about it.
        if (model().mAppFilename.isEmpty() && model().mDbSource != 2 && (!mtv || mtv->NodeCount() == 0)) {
            SetMainToolbar(noModelMode(NewTab));
            endStep();
            return;
        }
        if (NewTab >= 1 && NewTab <= 4 && !assessment()->comparingIntensities()) {
            // No selected node counts as one without children, so the number of active
            // alternatives then decides.
            const TreeNode sel = Tabs::selectedNode(*this);
            const int c = sel.isNull() ? 0 : sel.Children();
            const int a = model().mcAltsActive.Count();
            // A node with children compares them, one without compares the active alternatives.
            // One child is refused, and so is no child with one alternative; three children pass,
            // and no child with two alternatives goes on to the formula question.
            if (c == 1 || (c == 0 && a < 2)) {
                Prompt::MsgBox(QStringLiteral("There must be at least two factors for pairwise comparisons."), Prompt::vbOKOnly,
                               QStringLiteral("Quorvane"), this);
                Cancel = true;
                endStep();
                return;
            }
            // Comparing alternatives under a node without children may mean giving up its present
            // formula, so the change has to be agreed to first. On a refusal the strip is also set
            // back to the old tab.
            if (c == 0 && a >= 1) {
                if (!assessment()->oktoChangeFormulaToPairwise(QString())) {
                    Cancel = true;
                    if (Tab1) Tab1->setCurrTab(OldTab);
                    endStep();
                    return;
                }
            }
        }

        const bool modelOpen = (!model().mAppFilename.isEmpty() && !model().mIE) || model().mDbSource == 2;
        if (!modelOpen) {
            SetMainToolbar(noModelMode(NewTab));
            endStep();
            return;
        }

        bool ignoreErrors = false;
        // Leaving comes before entering, since it saves what the old view shows and settles the
        // selection that the new view starts from. It can also set ignoreErrors for the steps that
        // follow.
        switch (leaveTab(*this, OldTab, NewTab, Cancel, ignoreErrors)) {
        case Leave::RefusedNoEndStep:
            mWindowSwitchInProgress = false;
            return;
        case Leave::Refused:
            endStep();
            return;
        case Leave::Go:
            break;
        }
        // Entering receives Cancel as well, and endStep looks at it only after the description is
        // set, so that a refusal made this late still ends the switch.
        Tabs::enterView(*this, OldTab, NewTab, Cancel, ignoreErrors);
        try {
            setStatusBarAndToolTips(NewTab);
        } catch (const std::exception &e) {
            // After leaving an objective's column in the data grid the error is passed to the
            // quiet handler; otherwise it goes on to the outer handler and is shown to the user.
            if (!ignoreErrors) throw;
            Guards::quietlyFailed("Tab1_Switch", QString::fromUtf8(e.what()));
        }
        endStep();
    } catch (const std::exception &e) {
        // The switch goes through with what was done; the fault is logged and told.
        reportError(*this, "Tab1_Switch", e);
        Prompt::MsgBox(QStringLiteral("Error while switching views: ") + QString::fromUtf8(e.what()), Prompt::vbOKOnly,
                       QStringLiteral("Quorvane"), this);
        if (Cancel) mWindowSwitchInProgress = false;
    }
}

// ============================================================================
// ---- showing and hiding tabs ----
// ============================================================================

// A tab is hidden exactly while its caption begins with "-"; the rest of the
// caption is what the strip shows.
namespace {

// The caption in the wanted state: one leading "-" when hidden, none when shown.
QString captionFor(const QString &caption, bool show) {
    // A caption already in the wanted state comes back unchanged, so repeated hiding never adds a
    // second dash. "Ratings" hidden becomes "-Ratings", and showing that removes just the first
    // character.
    const bool hidden = caption.startsWith(QLatin1Char('-'));
    if (show) return hidden ? caption.mid(1) : caption;
    return hidden ? caption : QStringLiteral("-") + caption;
}

void reportShowHideError(const QvError &e) {
    Prompt::MsgBox(QStringLiteral("Eror ") + QString::number(e.number()) + QStringLiteral(" occured while trying to show/hide tabs"),
                   Prompt::vbOKOnly, QStringLiteral("Quorvane"));
}

} // namespace

void frmMain::ShowHideTab(int tab, bool show) {
    try {
        // Thrown here so that a missing strip is reported through the same message as a QvError
        // raised by the strip itself.
        if (!Tab1) throw QvError(91, QStringLiteral("No tab strip"));
        const QString caption = Tab1->TabCaption(tab);
        const QString wanted = captionFor(caption, show);
        // Writing only a changed caption spares the strip an update when the tab is already in the
        // wanted state.
        if (wanted != caption) Tab1->setTabCaption(tab, wanted);
    } catch (const QvError &e) {
        reportShowHideError(e);
    }
}

void frmMain::ShowHideAllTabs(bool show) {
    try {
        if (!Tab1) throw QvError(91, QStringLiteral("No tab strip"));
        // Tabs already handled keep their new captions when one fails.
        for (int tab = 0; tab < Tab1->Tabs(); ++tab) {
            const QString caption = Tab1->TabCaption(tab);
            const QString wanted = captionFor(caption, show);
            if (wanted != caption) Tab1->setTabCaption(tab, wanted);
        }
    } catch (const QvError &e) {
        reportShowHideError(e);
    }
}

// The window's side of shell/TabSupport.h: tool states by key, the cover, the
// main tab strip's page and the tree's selection, installed as the library
// loads. Entering a view, the second half of the switch, is ViewEntering.cpp's.
namespace {

// Holds no data of its own: each call works on the window passed in. A missing tool reads as 0 or
// empty text and ignores writes, so callers need not test for it.
class TabsOver final : public TabsService {
public:
    int toolState(frmMain &m, const QString &key) override {
        const Tool t = toolOf(m, key);
        return t.isNull() ? 0 : t.State();
    }

    void setToolState(frmMain &m, const QString &key, int state) override {
        if (Tool t = toolOf(m, key); !t.isNull()) t.setState(state);
    }

    void setToolEnabled(frmMain &m, const QString &key, bool on) override {
        if (Tool t = toolOf(m, key); !t.isNull()) t.setEnabled(on);
    }

    void setToolVisible(frmMain &m, const QString &key, bool on) override {
        if (Tool t = toolOf(m, key); !t.isNull()) t.setVisible(on);
    }

    int normalizeMode(frmMain &m) override {
        // Gives the number of the first of the three tools that is checked, or 0 when none is.
        for (int i = 1; i <= 3; ++i)
            if (toolState(m, QStringLiteral("ID_DataTotalColumnNormalizeWhat_%1").arg(i)) == 1) return i;
        return 0;
    }

    // isHidden rather than isVisible: a cover that has been shown counts as up even while the
    // window around it is not on screen.
    bool coverVisible(const frmMain &m) override { return m.pCover && !m.pCover->isHidden(); }

    TreeNode selectedNode(frmMain &m) override { return TreeSupport::selectedNode(TreeViews::mtv(m.model())); }

    QString selectedKey(frmMain &m) override {
        const TreeNode n = selectedNode(m);
        return n.isNull() ? QString() : n.Key();
    }

    bool selectKey(frmMain &m, const QString &key) override {
        // An unknown or empty key, or no tree at all, returns false and leaves the present
        // selection untouched.
        if (!TreeViews::mtv(m.model()) || key.isEmpty() || !TreeViews::mtv(m.model())->Nodes().Exists(key)) return false;
        TreeViews::mtv(m.model())->setSelectedItem(TreeViews::mtv(m.model())->Nodes(key));
        return true;
    }

    void selectFirst(frmMain &m) override {
        if (TreeViews::mtv(m.model()) && TreeViews::mtv(m.model())->NodeCount() > 0) TreeViews::mtv(m.model())->setSelectedItem(TreeViews::mtv(m.model())->Nodes(1));
    }

    void setPriorityFillsOff(frmMain &m) override {
        // Marks the check below as the program's change, not the user's. The quiet call keeps an
        // error in it from skipping the line that sets the flag back to true.
        m.model().mStateWasChangedByUser = false;
        Guards::Quietly("setPriorityFillsOff", [&] {
            if (m.tlbMain && m.tlbMain->ToolExists(QStringLiteral("ID_ViewPriorityFillsOff")))
                m.tlbMain->Tools(QStringLiteral("ID_ViewPriorityFillsOff")).setState(1);
        });
        m.model().mStateWasChangedByUser = true;
    }

    QString toolText(frmMain &m, const QString &key) override {
        if (!m.tlbMain || !m.tlbMain->ToolExists(key)) return QString();
        Tool t = m.tlbMain->Tools(key);
        // A combo tool answers with the text in its box, any other kind with its caption.
        return t.Kind() == ToolKind::Combo ? t.ComboBox().Text() : t.Caption();
    }

    int currentTab(frmMain &m) override { return m.Tab1 ? m.Tab1->currentIndex() : 0; }

    void setCurrentTab(frmMain &m, int tab) override {
        if (m.Tab1) m.Tab1->setCurrentIndex(tab);
    }

private:
    static Tool toolOf(frmMain &m, const QString &key) {
        // The existence test comes first, and a default Tool stands for "not there"; the callers
        // above recognise it with isNull.
        if (!m.tlbMain || !m.tlbMain->ToolExists(key)) return Tool();
        return m.tlbMain->Tools(key);
    }
};

struct InstallTabs {
    InstallTabs() {
        // The static object lives until the program ends, so the pointer stays valid after this
        // constructor returns. It is set during static initialization, whose order across source
        // files is not fixed, so other static initializers must not rely on it.
        static TabsOver tabs;
        Shell::tabs = &tabs;
    }
} gInstallTabs;

} // namespace
