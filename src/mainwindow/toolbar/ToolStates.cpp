// The state tables of the view-mode switch and of the model view, and the one
// applier that walks them. The tables read top to bottom in the order the
// switch runs; where a tool is set twice on one path the later row counts.
#include "mainwindow/toolbar/ToolStates.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "mainwindow/BlankTools.h"
#include "mainwindow/frmMain.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QSet>
#include <QToolButton>

namespace ToolStates {

namespace {

bool shownWidget(const QWidget *w) { return w && !w->isHidden(); }

bool facilitator(const frmMain &m) { return m.mFacilitator; }
bool modelOpen(const frmMain &m) { return !m.mAppFilename.isEmpty(); }
bool treeHasNodes(const frmMain &m) { return m.mtv && m.mtv->NodeCount() > 0; }
bool treePaneShown(const frmMain &m) { return shownWidget(m.vsELTVholder); }
bool prosConsHidden(const frmMain &m) { return !shownWidget(m.vsElTvRightPCs); }

bool trashNotEmpty(const frmMain &m) { return m.mtvTrash && m.mtvTrash->NodeCount() > 0; }

// The participants other than the facilitator and the combined participant,
// counted from this window's own model when asked: a second window has its own.
bool participantsListed(const frmMain &m) {
    if (!m.mAdoCn) return false;
    try {
        return m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM People WHERE PID > 1")).toLongLong() >= 1;
    } catch (...) {
        return false;
    }
}

bool individualsView(const frmMain &m) {
    return (m.mPID == 1.0f && m.mFacilitator) || (m.mIsCombinedChecked && m.mAllowViewIndivPairwise);
}

bool switchOffer(const frmMain &m) { return !individualsView(m) && m.mPID != 1.0f && m.mFacilitator && m.mNextPersonID > 1; }

// The formula type of the covering objective of the data grid's current column;
// 0 when any part of the lookup fails.
int currentColumnFormulaType(const frmMain &m) {
    try {
        if (!m.flxData) return 0;
        const int k = m.flxData->Col() - m.mposUDCol;
        if (k < 1 || k >= int(m.mDataGridColNIDs.size())) return 0;
        const auto *formula = m.mcLLcritFormulas.Find(m.mDataGridColNIDs[size_t(k)]);
        if (!formula) return 0;
        bool ok = false;
        const int type = formula->FType.toInt(&ok);
        return ok ? type : 0;
    } catch (...) {
        return 0;
    }
}

bool returnToRatingsPossible(const frmMain &m) {
    if (m.mPairwiseReturnTab != 10) return false;
    const int type = currentColumnFormulaType(m);
    return type == 4 || type == 5;
}

// Tab 4 is offered for an assessed node that has something to compare: two
// children, or a leaf with two active alternatives. A missing node or record
// counts as not assessed.
bool prioritiesTabOffered(const frmMain &m) {
    try {
        if (!m.mtv) return false;
        const TreeNode node = m.mtv->SelectedItem();
        if (node.isNull()) return false;
        const auto *info = m.mcNodeinfo.Find(node.Key());
        if (!info || !info->Assessed) return false;
        const int c = node.Children();
        const int a = m.mcAltsActive.Count();
        return c > 1 || (c == 0 && a > 1);
    } catch (...) {
        return false;
    }
}

QToolButton *paneButton(frmMain &m, const QString &name) {
    for (QToolButton *b : {m.vsElButtonTreeViewPane, m.vsElButtonClusterViewPane, m.vsElButtonProConPane, m.vsElButtonAltsDocPane,
                           m.vsElButtonAllProsConsPane, m.vsElButtonAddAlternative})
        if (b && b->objectName().compare(name, Qt::CaseInsensitive) == 0) return b;
    throw QvError(QvError::Generic, QStringLiteral("No pane button ") + name);
}

void act(Act a, frmMain &m) {
    switch (a) {
    case Act::ClearComparingIntensities: m.mComparingIntensities = false; break;
    case Act::TrashIconOn: m.TrashCanIconOn(); break;
    case Act::TrashIconOff: m.TrashCanIconOff(); break;
    case Act::ShowTrashTree:
        if (m.mtvTrash) m.mtvTrash->setVisible(true);
        break;
    case Act::EnableToolsAfterBlank: BlankTools::subEnableToolsAfterBlankModel(m); break;
    }
}

bool value(const V &v, const Context &ctx) { return v.kind == V::Yes || (v.kind == V::When && holds(v.cond, ctx)); }

} // namespace

bool holds(C c, const Context &ctx) {
    const frmMain &m = ctx.m;
    switch (c) {
    case C::Always: return true;
    case C::Facilitator: return facilitator(m);
    case C::Participant: return !facilitator(m);
    case C::ModelOpen: return modelOpen(m);
    case C::FacModelOpen: return facilitator(m) && modelOpen(m);
    case C::ModelFile: return m.mDbSource == 1;
    case C::StructuringOff: return !gProcess().gEnableStructuring;
    case C::StructuringOn: return gProcess().gEnableStructuring;
    case C::StructuringPanesPossible: return treeHasNodes(m) && gProcess().gEnableStructuring;
    case C::BlankToolsOn: return BlankTools::fcnBlankToolsOn(m);
    case C::NotBlankToolsOn: return !BlankTools::fcnBlankToolsOn(m);
    case C::FacNotAssessingRatings: return facilitator(m) && !m.mAssessingRatings;
    case C::ModelView: return ctx.modeUpper == QLatin1String("TREEVIEW");
    case C::ReturnToRatingsPossible: return returnToRatingsPossible(m);
    case C::NotReturnToRatingsPossible: return !returnToRatingsPossible(m);
    case C::PrioritiesTabOffered: return prioritiesTabOffered(m);
    case C::NotPrioritiesTabOffered: return !prioritiesTabOffered(m);
    case C::FacModelOpenNoAltsActive: return facilitator(m) && modelOpen(m) && m.mcAltsActive.Count() == 0;
    case C::FacModelOpenAltsActive: return facilitator(m) && modelOpen(m) && m.mcAltsActive.Count() > 0;
    case C::NoRevertPoints: return m.mcBackups.Count() == 0;
    case C::RevertPointsAndFile: return m.mcBackups.Count() > 0 && m.mDbSource == 1;
    case C::ProsConsHidden: return prosConsHidden(m);
    case C::AltsActive: return m.mcAltsActive.Count() > 0;
    case C::ParticipantsExist: return m.mNextPersonID > 1;
    case C::TreePaneShown: return treePaneShown(m);
    case C::FacTreePaneShown: return facilitator(m) && modelOpen(m) && treePaneShown(m);
    case C::FacTreePaneProsConsHidden: return facilitator(m) && modelOpen(m) && treePaneShown(m) && prosConsHidden(m);
    case C::FacTreePaneProsConsShown: return facilitator(m) && modelOpen(m) && treePaneShown(m) && !prosConsHidden(m);
    case C::PartTreePaneShown: return !facilitator(m) && treePaneShown(m);
    case C::PartTreePaneProsConsHidden: return !facilitator(m) && treePaneShown(m) && prosConsHidden(m);
    case C::PartTreePaneProsConsShown: return !facilitator(m) && treePaneShown(m) && !prosConsHidden(m);
    case C::InfoYes: return m.mInfoYes;
    case C::PicInfoYesHidden: return !m.tlbMain->Tools(QStringLiteral("ID_PicInfoYes")).Visible();
    case C::TrashNotEmpty: return trashNotEmpty(m);
    case C::TrashEmpty: return !trashNotEmpty(m);
    case C::FacTrashNotEmpty: return facilitator(m) && modelOpen(m) && trashNotEmpty(m);
    case C::FacTrashEmpty: return facilitator(m) && modelOpen(m) && !trashNotEmpty(m);
    case C::ParticipantsListed: return participantsListed(m);
    case C::FacParticipantsListed: return facilitator(m) && modelOpen(m) && participantsListed(m);
    case C::IndividualsView: return individualsView(m);
    case C::SwitchOffer: return switchOffer(m);
    case C::ProsConsListLoaded: return m.mAllProConsLoaded;
    case C::NotProsConsListLoaded: return !m.mAllProConsLoaded;
    case C::StructuringOnProsConsLoaded: return gProcess().gEnableStructuring && m.mAllProConsLoaded;
    case C::StructuringOnProsConsNotLoaded: return gProcess().gEnableStructuring && !m.mAllProConsLoaded;
    case C::NotAltProConPaneShown: return !shownWidget(m.vsElAltProConHolder);
    }
    return false;
}

void applyRows(std::span<const Row> rows, const Context &ctx) {
    frmMain &m = ctx.m;
    for (const Row &r : rows) {
        if (!holds(r.when, ctx)) continue;
        const QString key = QString::fromLatin1(r.key ? r.key : "");
        switch (r.other) {
        case Other::Tab:
            if (r.shown.kind != V::Unchanged) m.ShowHideTab(r.code, value(r.shown, ctx));
            continue;
        case Other::PaneButton:
            if (r.shown.kind != V::Unchanged) paneButton(m, key)->setVisible(value(r.shown, ctx));
            continue;
        case Other::PaneAppearance: paneButton(m, key)->setProperty("Appearance", r.code); continue;
        case Other::Action: act(Act(r.code), m); continue;
        case Other::RemoveFromMenuBar:
            try {
                m.tlbMain->Toolbars(QStringLiteral("Menu")).Remove(key);
            } catch (const QvError &) {
                // Not on the menu bar: nothing to take off.
            }
            continue;
        case Other::RemoveEntry:
            try {
                m.tlbMain->Tools(key).Menu().Remove(QString::fromLatin1(r.text));
            } catch (const QvError &) {
                // The entry is not in the menu at the moment: skipped.
            }
            continue;
        default: break;
        }
        if (r.shown.kind != V::Unchanged) m.tlbMain->Tools(key).setVisible(value(r.shown, ctx));
        if (r.enabled.kind != V::Unchanged) m.tlbMain->Tools(key).setEnabled(value(r.enabled, ctx));
        switch (r.other) {
        case Other::MenuBarCaption:
            m.tlbMain->Toolbars(QStringLiteral("Menu")).Tools(key).setCaption(QString::fromLatin1(r.text));
            break;
        case Other::EntryCaption:
            // text holds "menu key|caption"
            {
                const QString menuAndCaption = QString::fromLatin1(r.text);
                const qsizetype bar = menuAndCaption.indexOf(QLatin1Char('|'));
                m.tlbMain->Tools(menuAndCaption.left(bar)).Menu().Tools(key).setCaption(menuAndCaption.mid(bar + 1));
            }
            break;
        case Other::AllCaptions: m.tlbMain->Tools(key).setName(QString::fromLatin1(r.text)); break;
        case Other::Shortcut: m.tlbMain->Tools(key).setShortcut(r.code); break;
        case Other::Checked: {
            // The check is the program's: the tool event it raises runs no command,
            // and the flag is back even when the change fails.
            FlagGuard<bool> quiet(m.mStateWasChangedByUser, false);
            m.tlbMain->Tools(key).setState(r.code);
            break;
        }
        default: break;
        }
    }
}

// ---- the switch -------------------------------------------------------------

namespace {

constexpr Row kFirstTools[] = {
    {C::Always, "ID_DataAssess", keep, keep, Other::RemoveFromMenuBar},
    {C::Always, "ID_AssessmentPropogatetoActiveParticipants", no, no},
    {C::Always, "ID_picRatingsIndividuals", no, no},
};

constexpr Row kPaneButtons[] = {
    {C::BlankToolsOn, "", keep, keep, Other::Action, nullptr, int(Act::EnableToolsAfterBlank)},
    {C::NotBlankToolsOn, "vsElButtonTreeViewPane", when(C::StructuringPanesPossible), keep, Other::PaneButton},
    {C::NotBlankToolsOn, "vsElButtonClusterViewPane", when(C::StructuringPanesPossible), keep, Other::PaneButton},
    {C::NotBlankToolsOn, "vsElButtonProConPane", when(C::StructuringPanesPossible), keep, Other::PaneButton},
    {C::NotBlankToolsOn, "vsElButtonAltsDocPane", when(C::StructuringPanesPossible), keep, Other::PaneButton},
    {C::NotBlankToolsOn, "vsElButtonAllProsConsPane", when(C::StructuringPanesPossible), keep, Other::PaneButton},
};

constexpr Row kCommonReset[] = {
    // Headings of the menu bar.
    {C::Always, "ID_TVEdit", no, no},
    {C::Always, "ID_AssessmentEdit", no, no},
    {C::Always, "ID_ValueEdit", no, no},
    {C::Always, "ID_DataEdit", no, no},
    {C::Always, "ID_FormulaEdit", no, no},
    {C::Always, "ID_CalculatedEdit", no, no},
    {C::Always, "ID_EditRichText", no, keep},
    {C::Always, "ID_Compare", no, no},
    {C::Always, "ID_InconTop", no, no},
    {C::Always, "ID_Synthesize", no, no},
    {C::Always, "ID_Sens", no, no},
    {C::Always, "ID_Plot", no, no},
    {C::Always, "ID_FormulaType", no, no},
    {C::Always, "ID_DataInterchange", no, no},
    {C::Always, "ID_DataTotalColumn", no, no},
    {C::Always, "ID_Go", yes, yes},
    {C::Always, "ID_View", yes, yes},
    {C::Always, "ID_Tools", yes, keep},
    // File family.
    {C::Always, "ID_FileInput/Output", no, no},
    {C::Always, "ID_FileIOtoWord", no, no},
    {C::Always, "ID_FileIOfromWord", no, no},
    {C::Always, "ID_FileIOtoExcel", no, no},
    {C::Always, "ID_FileIODatabyInstanceToExcel", no, no},
    {C::Always, "ID_FileIOValuesbyInstanceToExcel", no, no},
    {C::Always, "ID_FileIOValuesbyInstancetoExcelPivotTable", no, no},
    {C::Always, "ID_FileIOPrioritiesbyInstancetoExcel", no, no},
    {C::Always, "ID_FileIOPrioritiesbyInstancetoExcelPivotTable", no, no},
    {C::Always, "ID_FileIOTotalsbyInstancetoExcel", no, no},
    {C::Always, "ID_FileIOTotalsbyInstancetoExcelPivotTable", no, no},
    {C::Always, "ID_CreateExcelAltInstancePivotTable", no, no},
    {C::Always, "ID_FileRestoreFromBackup", no, keep},
    // Tools family.
    {C::Always, "ID_Options", yes, keep},
    {C::Always, "ID_FileConvertToCompleteHierarchy", no, no},
    {C::Always, "ID_FileConvertToIncompleteHierarchy", no, no},
    {C::Always, "ID_LaunchDataInterchangeWizard", no, no},
    {C::Always, "ID_AlternativeDataWizard", yes, keep},
    // Edit family.
    {C::Always, "ID_EditAssessFreezeJudgments", no, no},
    {C::Always, "ID_Structuraladjust", no, no},
    {C::Always, "ID_AssessmentEditX_2", no, no},
    {C::Always, "ID_EditDataFreezeJudgments", no, no},
    {C::Always, "ID_DataEditColumn", no, no},
    {C::Always, "ID_EditReplicateData", no, no},
    {C::Always, "ID_DataEditCombine", no, no},
    {C::Always, "ID_FormulasRatings", no, keep},
    // Assessment family.
    {C::Always, "ID_AssessmentSetMode", no, no},
    {C::Always, "ID_AssessmentPairwise", no, no},
    {C::Always, "ID_AssessmentQuestionnaire", no, no},
    {C::Always, "ID_AssessmentPost", no, no},
    {C::Always, "ID_AssessmentEditNote", no, no},
    {C::Always, "ID_DataAssessLinkViaPairwise", no, no},
    {C::Always, "ID_AssessmentEraseNode", no, keep},
    {C::Always, "ID_AssessmentErasePlex", no, keep},
    // View family.
    {C::Always, "ID_ViewExpandAll", no, no},
    {C::Always, "ID_ViewAutoRedraw", no, no},
    {C::Always, "ID_ViewAltsOrChildren", no, no},
    {C::Always, "ID_ViewLocalGlobal", no, no},
    {C::Always, "ID_ViewMode", no, no},
    {C::Always, "ID_ViewDataTotalCost_1", no, no},
    {C::Always, "ID_ViewDataTotalCost_2", no, no},
    {C::Always, "ID_ViewMapKey", no, no},
    {C::Always, "ID_ViewUDcolumns", no, no},
    {C::Always, "ID_ViewUserDefinedColumns", no, no},
    {C::Always, "ID_DataViewDataValues", no, no},
    {C::Always, "ID_ViewContractAll", no, keep},
    {C::Always, "ID_ViewThruLevel", no, keep},
    {C::Always, "ID_ViewRedraw", no, keep},
    {C::Always, "ID_ViewDataHierarchy", no, keep},
    {C::Always, "ID_ViewFormulasMusts", no, keep},
    // Go family.
    {C::Always, "ID_Go_ModelView", no, no},
    {C::Always, "ID_GoFormulaGrid", no, no},
    {C::Always, "ID_GoValuesGrid", no, no},
    {C::Always, "ID_GoPeople", no, no},
    {C::Always, "ID_GoPersonSwitch", no, no},
    {C::Always, "ID_NextUnassessed", no, no},
    {C::Always, "ID_CompareVerbal", no, no},
    {C::Always, "ID_CompareNumerical", no, no},
    {C::Always, "ID_CompareGraphical", no, no},
    {C::Always, "ID_Go_DataGrid", no, keep},
    // Plot family.
    {C::Always, "ID_PlotCostsvsBenefits", no, no},
    // Buttons and boxes of the button bar.
    {C::Always, "ID_picPairwiseIndividuals", no, no},
    {C::Always, "ID_picPlotAlts", no, no},
    {C::Always, "ID_picAllotrix", no, no},
    {C::Always, "ID_Reorder", no, no},
    {C::Always, "ID_chkAutoRedraw", no, no},
    {C::Always, "ID_PicPairwise", no, keep},
    {C::Always, "ID_PicShowInfoDocs", no, keep},
    {C::Always, "ID_PicFontUp", no, keep},
    {C::Always, "ID_PicFontDown", no, keep},
    {C::Always, "ID_picLinktoExternalDB", no, keep},
    {C::Always, "ID_PicParticipants", no, keep},
    {C::Always, "ID_cmbPerson", no, keep},
    // Context menus that sit on the menu bar.
    {C::Always, "ID_RightClickDragDropInTV", no, keep},
    {C::Always, "ID_DragDropBetweenModels", no, keep},
    {C::Always, "ID_DataMoveAlt", no, keep},
    // The allocation menu is emptied of whatever the data grid put back.
    {C::Always, "ID_ResourceAllocation", keep, keep, Other::RemoveEntry, "ID_ResourceAllocationUsingSolver"},
    {C::Always, "ID_ResourceAllocation", keep, keep, Other::RemoveEntry, "ID_subResourceAllocationWithoutExcel"},
    {C::Always, "ID_ResourceAllocation", keep, keep, Other::RemoveEntry, "ID_subResourceAllocationUsingXA"},
    {C::Always, "ID_ResourceAllocation", no, no},
    // Structuring views, only while structuring is off.
    {C::StructuringOff, "ID_ViewTreeview", no, no},
    {C::StructuringOff, "ID_ViewClusterView", no, no},
    {C::StructuringOff, "ID_ViewAlternativeProCon", no, no},
    {C::StructuringOff, "ID_ViewAlts/Children/InfoDocs", no, no},
    {C::StructuringOff, "ID_ViewAllProsCons", no, no},
};

constexpr Row kUserPath[] = {
    // Facilitator.
    {C::Facilitator, "ID_AssessmentSetMode", yes, yes},
    {C::Facilitator, "vsElButtonAddAlternative", yes, keep, Other::PaneButton},
    {C::Facilitator, "ID_EditAssessmentPairwise", no, no},
    {C::FacNotAssessingRatings, "ID_GoFormulaGrid", yes, yes},
    {C::Facilitator, "ID_EditRevert", when(C::ModelFile), when(C::ModelFile)},
    {C::Facilitator, "ID_PicRevert", when(C::ModelFile), keep},
    {C::Facilitator, "ID_AssessmentEditX_4", when(C::ModelFile), when(C::ModelFile)},
    {C::Facilitator, "", no, keep, Other::Tab, nullptr, 4},
    // Participant.
    {C::Participant, "", no, keep, Other::Tab, nullptr, 7},
    {C::Participant, "ID_AssessmentSetMode", no, no},
    {C::Participant, "ID_FileConvertToCompleteHierarchy", no, no},
    {C::Participant, "ID_FileConvertToIncompleteHierarchy", no, no},
    {C::Participant, "vsElButtonAddAlternative", no, keep, Other::PaneButton},
    {C::Participant, "ID_EditAssessmentPairwise", no, no},
    {C::Participant, "ID_GoFormulaGrid", no, no},
    {C::Participant, "ID_EditRevert", no, no},
    {C::Participant, "ID_PicRevert", no, keep},
    {C::Participant, "ID_FormulaEditRevert", no, no},
    {C::Participant, "ID_DataEditRevert", no, no},
    {C::Participant, "ID_AssessmentEditX_4", no, no},
};

constexpr Row kClosingTools[] = {
    {C::Always, "ID_FileNew", yes, yes},
    {C::Always, "ID_PicNew", yes, yes},
    {C::Always, "ID_FileSQL", yes, yes},
    {C::Always, "ID_ViewPriorityFills", when(C::ModelView), when(C::ModelView)},
};

// Tabs of the modes.
constexpr Row kHide10And9[] = {
    {C::Always, "", no, keep, Other::Tab, nullptr, 10},
    {C::Always, "", no, keep, Other::Tab, nullptr, 9},
};
constexpr Row kPairwiseBefore[] = {
    {C::Facilitator, "", no, keep, Other::Tab, nullptr, 9},
    {C::Facilitator, "", when(C::ReturnToRatingsPossible), keep, Other::Tab, nullptr, 10},
    {C::Participant, "", no, keep, Other::Tab, nullptr, 10},
    {C::Participant, "", no, keep, Other::Tab, nullptr, 9},
};
constexpr Row kDataGridBefore[] = {
    {C::Participant, "", no, keep, Other::Tab, nullptr, 10},
    {C::Participant, "", no, keep, Other::Tab, nullptr, 9},
};
constexpr Row kRatingsBefore[] = {
    {C::Facilitator, "", no, keep, Other::Tab, nullptr, 0},
};
constexpr Row kShow10[] = {{C::Always, "", yes, keep, Other::Tab, nullptr, 10}};
constexpr Row kShow9[] = {{C::Always, "", yes, keep, Other::Tab, nullptr, 9}};

void treeViewProcedure(frmMain &m, bool) { applyRows(treeView(), Context{m, QStringLiteral("TREEVIEW")}); }

// The other views' procedures join this table as they are built; until then
// their modes get their tabs and the common state only.
const Mode kModes[] = {
    {"TREEVIEW", kHide10And9, &treeViewProcedure, {}},
    {"PAIRWISEMODES", kPairwiseBefore, nullptr, {}},
    {"PRIORITIES", kPairwiseBefore, nullptr, {}},
    {"SYNTHESIS", kHide10And9, nullptr, {}},
    {"ALTVALUES", kHide10And9, nullptr, {}},
    {"LLCRITFORMULAS", kHide10And9, nullptr, {}},
    {"ALTSDATA", kDataGridBefore, nullptr, {}},
    {"RATINGS", kRatingsBefore, nullptr, kShow10},
    {"STEP", kRatingsBefore, nullptr, kShow10},
    {"UTILITYCURVE", kHide10And9, nullptr, kShow9},
};

// ---- the model view ---------------------------------------------------------

constexpr Row kTreeView[] = {
    // Tabs, every user.
    {C::Always, "", yes, keep, Other::Tab, nullptr, 0},
    {C::Always, "", yes, keep, Other::Tab, nullptr, 5},
    {C::Always, "", when(C::PrioritiesTabOffered), keep, Other::Tab, nullptr, 4},

    // Facilitator: file input and output.
    {C::Facilitator, "ID_FileInput/Output", yes, yes, Other::EntryCaption, "ID_File|Inp&ut/Output"},
    {C::Facilitator, "ID_FileIOtoWord", yes, yes},
    {C::Facilitator, "ID_FileIOfromWord", yes, yes},
    // File and node-editing tools.
    {C::Facilitator, "ID_FileNew", keep, yes},
    {C::Facilitator, "ID_FileOpen", keep, yes},
    {C::Facilitator, "ID_PicNew", yes, yes},
    {C::Facilitator, "ID_EditInsertChild", keep, yes},
    {C::Facilitator, "ID_EditPasteChildrenFromClipboard", keep, yes},
    {C::Facilitator, "ID_EditIsertSibling", keep, yes},
    {C::Facilitator, "ID_EditDeleteNode", keep, yes},
    {C::Facilitator, "ID_EditPlexToTrashCan", keep, yes},
    {C::Facilitator, "ID_EditalternativeX_1", keep, yes, Other::AllCaptions, "&Insert"},
    // Captions of the views' edit menus: only the tree's reads "&Edit".
    {C::Facilitator, "ID_AssessmentEdit", keep, keep, Other::MenuBarCaption, "Edit-Asmt"},
    {C::Facilitator, "ID_TvEdit", keep, keep, Other::MenuBarCaption, "&Edit"},
    {C::Facilitator, "ID_DataEdit", keep, keep, Other::MenuBarCaption, "Edit-Data"},
    {C::Facilitator, "ID_FormulaEdit", keep, keep, Other::MenuBarCaption, "Edit-Form"},
    {C::Facilitator, "ID_ValueEdit", keep, keep, Other::MenuBarCaption, "Edit-Val"},
    {C::Facilitator, "ID_EditRichText", keep, keep, Other::MenuBarCaption, "Edit-RTF"},
    {C::Facilitator, "ID_CalculatedEdit", keep, keep, Other::MenuBarCaption, "Edit-Prior"},
    // Picture buttons and the hierarchy conversion.
    {C::Facilitator, "ID_PicRedraw", yes, keep},
    {C::Facilitator, "ID_PicNextRow", no, keep},
    {C::Facilitator, "ID_PicNextCol", no, keep},
    {C::Facilitator, "ID_PicInvert", no, keep},
    {C::Facilitator, "ID_PicRevert", no, keep},
    {C::Facilitator, "ID_PicErase", no, keep},
    {C::Facilitator, "ID_PicCalculateGreen", no, keep},
    {C::Facilitator, "ID_PicCalculateRed", no, keep},
    {C::Facilitator, "ID_PicCalculateYellow", no, keep},
    {C::Facilitator, "ID_FileConvertToCompleteHierarchy", when(C::FacModelOpenNoAltsActive), when(C::FacModelOpenNoAltsActive)},
    {C::Facilitator, "ID_FileConvertToIncompleteHierarchy", when(C::FacModelOpenAltsActive), when(C::FacModelOpenAltsActive)},
    // Model open: edit, revert, view and assessment tools.
    {C::FacModelOpen, "ID_TvEdit", yes, yes},
    {C::FacModelOpen, "ID_EditRevert", when(C::RevertPointsAndFile), when(C::RevertPointsAndFile)},
    {C::FacModelOpen, "ID_PicRevert", when(C::RevertPointsAndFile), keep},
    {C::FacModelOpen, "ID_EditItem", yes, keep},
    {C::FacModelOpen, "ID_EditInformation", yes, keep},
    {C::FacModelOpen, "ID_ViewAltsOrChildren", yes, yes},
    {C::FacModelOpen, "ID_ViewInformation", no, keep},
    {C::FacModelOpen, "ID_EditDeleteNode", yes, keep},
    {C::FacModelOpen, "ID_EditInsertChild", yes, keep},
    {C::FacModelOpen, "ID_EditPasteChildrenFromClipboard", yes, keep},
    {C::FacModelOpen, "ID_EditPlexToTrashCan", yes, keep},
    {C::FacModelOpen, "ID_EditIsertSibling", yes, keep},
    {C::FacModelOpen, "ID_EditAlterntive", when(C::ProsConsHidden), when(C::ProsConsHidden)},
    {C::FacModelOpen, "ID_FormulaEditRevert", when(C::ModelFile), when(C::ModelFile)},
    {C::FacModelOpen, "ID_DataEditRevert", when(C::ModelFile), when(C::ModelFile)},
    {C::FacModelOpen, "ID_FormulaType", no, no},
    {C::FacModelOpen, "ID_EditEmptyTrash", yes, keep},
    {C::FacModelOpen, "ID_EditRollup", when(C::AltsActive), keep},
    {C::FacModelOpen, "ID_EditCombine", when(C::ParticipantsExist), keep},
    {C::FacModelOpen, "ID_ViewTrashCan", yes, keep},
    {C::FacModelOpen, "ID_Compare", yes, yes},
    {C::FacModelOpen, "ID_PicPairwise", yes, keep},
    {C::FacModelOpen, "ID_AssessmentPairwise", yes, yes},
    {C::FacModelOpen, "ID_AssessmentQuestionnaire", yes, yes},
    // Note and information pictures.
    {C::FacModelOpen, "ID_PicNoteYes", no, keep},
    {C::FacModelOpen, "ID_PicNoteNo", yes, keep},
    {C::FacModelOpen, "ID_PicInfoYes", when(C::InfoYes), keep},
    {C::FacModelOpen, "ID_PicInfoNo", when(C::PicInfoYesHidden), keep},
    // While the tree is the left-hand pane.
    {C::FacTreePaneShown, "ID_NextUnassessed", yes, yes},
    {C::FacTreePaneShown, "ID_EditItem", yes, yes},
    {C::FacTreePaneShown, "vsElButtonClusterViewPane", keep, keep, Other::PaneAppearance, nullptr, 2},
    {C::FacTreePaneShown, "vsElButtonProConPane", keep, keep, Other::PaneAppearance, nullptr, 2},
    {C::FacTreePaneShown, "ID_ViewAltsOrChildren", when(C::ProsConsHidden), when(C::ProsConsHidden)},
    // Erasing, results and view tools.
    {C::FacModelOpen, "ID_AssessmentEraseNode", yes, keep},
    {C::FacModelOpen, "ID_AssessmentErasePlex", yes, keep},
    {C::FacModelOpen, "ID_Synthesize", yes, yes},
    {C::FacModelOpen, "ID_Sens", yes, yes},
    {C::FacModelOpen, "ID_ViewExpandAll", yes, yes},
    {C::FacModelOpen, "ID_ViewContractAll", yes, yes},
    {C::FacModelOpen, "ID_ViewThruLevel", yes, yes},
    {C::FacModelOpen, "ID_ViewRedraw", yes, yes},
    {C::FacModelOpen, "ID_ViewAutoRedraw", yes, yes},
    {C::FacModelOpen, "ID_ViewLocalGlobal", yes, yes},
    {C::FacModelOpen, "ID_ViewPriorityFills", yes, yes},
    {C::FacModelOpen, "", keep, keep, Other::Action, nullptr, int(Act::ClearComparingIntensities)},
    {C::FacModelOpen, "", yes, keep, Other::Tab, nullptr, 7},
    {C::FacModelOpen, "", yes, keep, Other::Tab, nullptr, 8},
    {C::FacModelOpen, "ID_chkAutoRedraw", yes, yes},
    {C::FacModelOpen, "ID_ViewAutoRedraw", yes, yes},
    // Trash can.
    {C::FacTrashNotEmpty, "", keep, keep, Other::Action, nullptr, int(Act::TrashIconOn)},
    {C::FacTrashNotEmpty, "ID_EditEmptyTrash", yes, keep},
    {C::FacTrashNotEmpty, "", keep, keep, Other::Action, nullptr, int(Act::ShowTrashTree)},
    {C::FacTrashEmpty, "", keep, keep, Other::Action, nullptr, int(Act::TrashIconOff)},
    {C::FacTrashEmpty, "ID_EditEmptyTrash", no, keep},
    // Participants.
    {C::FacParticipantsListed, "ID_cmbPerson", yes, keep},
    {C::FacModelOpen, "ID_GoPeople", yes, yes},
    {C::FacModelOpen, "ID_GoPersonSwitch", yes, yes},
    {C::FacModelOpen, "ID_PicParticipants", yes, keep},
    // Navigation.
    {C::FacModelOpen, "ID_ViewMode", yes, yes},
    {C::FacModelOpen, "ID_Go_Modelview", yes, yes},
    {C::FacModelOpen, "ID_Go_DataGrid", yes, keep},
    {C::FacModelOpen, "ID_GoFormulaGrid", yes, yes},

    // Every user: sorting, finding and the group pairwise tools.
    {C::Always, "ID_EditSortCluster", yes, keep},
    {C::Always, "ID_EditFind", yes, keep},
    {C::Always, "ID_AssessmentPairwiseIndividual", no, no},
    {C::Always, "ID_SwitchToCombinedAndAssessmentIndividual", no, no, Other::Shortcut, nullptr, 0},
    {C::Always, "ID_DataAssessIndividual", keep, keep, Other::Shortcut, nullptr, 0},
    {C::IndividualsView, "ID_picPairwiseIndividuals", yes, yes},
    {C::IndividualsView, "ID_AssessmentPairwiseIndividual", yes, yes},
    {C::IndividualsView, "ID_DataAssessIndividual", keep, keep, Other::Shortcut, nullptr, 0},
    {C::IndividualsView, "ID_AssessmentPairwiseIndividual", keep, keep, Other::Shortcut, nullptr, 23},
    {C::SwitchOffer, "ID_picPairwiseIndividuals", yes, yes},
    {C::SwitchOffer, "ID_SwitchToCombinedAndAssessmentIndividual", yes, yes},
    {C::SwitchOffer, "ID_SwitchToCombinedAndDataIndividual", keep, keep, Other::Shortcut, nullptr, 0},
    {C::SwitchOffer, "ID_SwitchToCombinedAndAssessmentIndividual", keep, keep, Other::Shortcut, nullptr, 21},

    // Participant: file and node-editing tools.
    {C::Participant, "ID_FileNew", keep, yes},
    {C::Participant, "ID_FileOpen", keep, yes},
    {C::Participant, "ID_PicNew", yes, yes},
    {C::Participant, "ID_EditInsertChild", keep, no},
    {C::Participant, "ID_EditPasteChildrenFromClipboard", keep, no},
    {C::Participant, "ID_EditIsertSibling", keep, no},
    {C::Participant, "ID_EditDeleteNode", keep, no},
    {C::Participant, "ID_EditPlexToTrashCan", keep, no},
    // Hidden is not forbidden: the insert command itself refuses a participant.
    {C::Participant, "ID_EditalternativeX_1", keep, yes, Other::AllCaptions, "&Insert"},
    {C::Participant, "ID_AssessmentEdit", keep, keep, Other::MenuBarCaption, "Edit-Asmt"},
    {C::Participant, "ID_TvEdit", keep, keep, Other::MenuBarCaption, "&Edit"},
    {C::Participant, "ID_DataEdit", keep, keep, Other::MenuBarCaption, "Edit-Data"},
    {C::Participant, "ID_FormulaEdit", keep, keep, Other::MenuBarCaption, "Edit-Form"},
    {C::Participant, "ID_ValueEdit", keep, keep, Other::MenuBarCaption, "Edit-Val"},
    {C::Participant, "ID_EditRichText", keep, keep, Other::MenuBarCaption, "Edit-RTF"},
    {C::Participant, "ID_CalculatedEdit", keep, keep, Other::MenuBarCaption, "Edit-Prior"},
    {C::Participant, "ID_FormulaType", no, no},
    {C::Participant, "ID_PicRedraw", yes, keep},
    {C::Participant, "ID_PicNextRow", no, keep},
    {C::Participant, "ID_PicNextCol", no, keep},
    {C::Participant, "ID_PicInvert", no, keep},
    {C::Participant, "ID_PicRevert", no, keep},
    {C::Participant, "ID_PicErase", no, keep},
    {C::Participant, "ID_PicCalculateRed", no, keep},
    {C::Participant, "ID_PicCalculateYellow", no, keep},
    {C::Participant, "ID_PicCalculateGreen", no, keep},
    // Tree, document and structure tools.
    {C::Participant, "ID_TvEdit", yes, yes},
    {C::Participant, "ID_EditItem", no, no},
    {C::Participant, "ID_EditAttachNodeImage", no, no},
    {C::Participant, "ID_EditAttachAltImage", no, no},
    {C::Participant, "ID_ViewInformation", yes, keep},
    {C::Participant, "ID_EditInformation", no, keep},
    {C::Participant, "ID_EditDeleteNode", no, keep},
    {C::Participant, "ID_EditInsertChild", no, keep},
    {C::Participant, "ID_EditPasteChildrenFromClipboard", no, keep},
    {C::Participant, "ID_EditPlexToTrashCan", no, keep},
    {C::Participant, "ID_EditIsertSibling", no, keep},
    {C::Participant, "ID_EditAlterntive", no, keep},
    {C::Participant, "ID_EditEmptyTrash", no, keep},
    {C::Participant, "ID_EditRollup", no, keep},
    {C::Participant, "ID_ViewAltsOrChildren", yes, yes},
    {C::Participant, "ID_EditCombine", no, keep},
    // Assessment tools.
    {C::Participant, "ID_Compare", yes, yes},
    {C::Participant, "ID_PicPairwise", yes, keep},
    {C::Participant, "ID_AssessmentPairwise", yes, yes},
    {C::Participant, "ID_AssessmentQuestionnaire", yes, yes},
    // Indicators: a participant is never told of a document.
    {C::Participant, "ID_PicNoteYes", no, keep},
    {C::Participant, "ID_PicNoteNo", yes, keep},
    {C::Participant, "ID_PicInfoYes", no, keep},
    {C::Participant, "ID_PicInfoNo", yes, keep},
    // While the tree is the left-hand pane.
    {C::PartTreePaneShown, "ID_NextUnassessed", yes, yes},
    {C::PartTreePaneShown, "vsElButtonClusterViewPane", keep, keep, Other::PaneAppearance, nullptr, 2},
    {C::PartTreePaneShown, "vsElButtonProConPane", keep, keep, Other::PaneAppearance, nullptr, 2},
    {C::PartTreePaneShown, "ID_ViewAltsOrChildren", when(C::ProsConsHidden), when(C::ProsConsHidden)},
    // Erasing, results and view tools; the tree's level and redraw commands
    // are the participant's as much as the facilitator's.
    {C::Participant, "ID_AssessmentEraseNode", yes, keep},
    {C::Participant, "ID_AssessmentErasePlex", yes, keep},
    {C::Participant, "ID_Synthesize", yes, yes},
    {C::Participant, "ID_Sens", yes, yes},
    {C::Participant, "ID_ViewExpandAll", yes, yes},
    {C::Participant, "ID_ViewContractAll", yes, yes},
    {C::Participant, "ID_ViewThruLevel", yes, yes},
    {C::Participant, "ID_ViewRedraw", yes, yes},
    {C::Participant, "ID_ViewAutoRedraw", yes, yes},
    {C::Participant, "ID_ViewLocalGlobal", yes, yes},
    {C::Participant, "ID_ViewPriorityFills", yes, yes},
    {C::Participant, "ID_ViewTrashCan", no, keep},
    {C::Participant, "", keep, keep, Other::Action, nullptr, int(Act::ClearComparingIntensities)},
    {C::Participant, "ID_chkAutoRedraw", yes, yes},
    {C::Participant, "ID_ViewAutoRedraw", yes, yes},
    // Participants and navigation.
    {C::Participant, "ID_GoPeople", no, no},
    {C::Participant, "ID_PicParticipants", no, keep},
    {C::Participant, "ID_cmbPerson", no, keep},
    {C::Participant, "ID_Go_ModelView", yes, yes},
    {C::Participant, "ID_Go_DataGrid", yes, keep},

    // Every user: the display, pane and note tools.
    {C::Always, "ID_ViewPriorityFillsOff", yes, yes},
    {C::Always, "ID_ViewPriorityFills", yes, yes},
    {C::Always, "ID_ViewLocalGlobal", yes, yes},
    {C::StructuringOn, "ID_ViewTreeview", yes, yes},
    {C::StructuringOn, "ID_ViewClusterView", yes, yes},
    {C::StructuringOn, "ID_ViewAlternativeProCon", yes, yes},
    {C::StructuringOn, "ID_ViewAlts/Children/InfoDocs", yes, yes},
    {C::StructuringOnProsConsLoaded, "ID_ViewAllProsCons", keep, keep, Other::Checked, nullptr, 1},
    {C::StructuringOnProsConsNotLoaded, "ID_ViewAlts/Children/InfoDocs", keep, keep, Other::Checked, nullptr, 1},
    {C::StructuringOn, "ID_ViewAllProsCons", yes, yes},
    {C::Always, "ID_AssessmentEditX_2", yes, yes},
    {C::NotAltProConPaneShown, "ID_PicFontUp", yes, keep},
    {C::NotAltProConPaneShown, "ID_PicFontDown", yes, keep},
};

constexpr Row kOtherModeBefore[] = {
    {C::Always, "", no, keep, Other::Tab, nullptr, 10},
    {C::Always, "", no, keep, Other::Tab, nullptr, 9},
};

// ---- the panes beside the tree ----------------------------------------------

constexpr Row kClusterView[] = {
    {C::Always, "ID_ViewThruLevel", no, no},
    {C::Always, "ID_ViewRedraw", no, no},
    {C::Always, "ID_ViewAutoRedraw", no, no},
    {C::Always, "ID_ViewExpandAll", no, no},
    {C::Always, "ID_ViewContractAll", no, keep},
    {C::Always, "ID_ViewPriorityFills", no, no},
    {C::Always, "ID_ViewTrashCan", no, keep},
    {C::Always, "ID_ViewPriorityFillsOff", no, keep},
    {C::Always, "ID_ViewLocalGlobal", no, no},
    {C::Always, "ID_EditSortCluster", no, keep},
    {C::Always, "ID_EditFind", no, keep},
    {C::Always, "ID_EditRollup", no, keep},
    {C::Always, "ID_NextUnassessed", no, no},
    {C::Always, "ID_ViewAltsOrChildren", no, no},
    {C::Always, "ID_EditInsertChild", no, no},
    {C::Always, "ID_EditIsertSibling", no, no},
    {C::Always, "ID_EditPasteChildrenFromClipboard", no, no},
    {C::Always, "ID_EditDeleteNode", no, no},
    {C::Always, "ID_EditPlexToTrashCan", no, no},
    {C::Always, "ID_EditItem", yes, yes},
    {C::Always, "ID_PicFontUp", yes, keep},
    {C::Always, "ID_PicFontDown", yes, keep},
    {C::Always, "ID_ViewClusterView", keep, keep, Other::Checked, nullptr, 1},
};

constexpr Row kProConPane[] = {
    {C::Always, "ID_NextUnassessed", no, no},
    {C::Always, "ID_ViewAltsOrChildren", no, no},
    {C::Always, "ID_EditInsertChild", no, no},
    {C::Always, "ID_EditIsertSibling", no, no},
    {C::Always, "ID_EditPasteChildrenFromClipboard", no, no},
    {C::Always, "ID_EditDeleteNode", no, no},
    {C::Always, "ID_EditPlexToTrashCan", no, no},
    {C::Always, "ID_EditItem", no, no},
    {C::Always, "ID_EditAttachNodeImage", no, no},
    {C::Always, "ID_EditAttachAltImage", no, no},
    {C::Always, "ID_PicFontUp", yes, keep},
    {C::Always, "ID_PicFontDown", yes, keep},
    {C::Always, "ID_ViewAlternativeProCon", keep, keep, Other::Checked, nullptr, 1},
};

// The alternatives menu and the View menu's entry by what the list beside the
// tree shows: 1 alternatives, 2 children, 0 alternative priorities.
constexpr Row kAltsShown[] = {
    {C::Always, "ID_EditalternativeX_1", keep, yes},
    {C::Always, "ID_EditalternativeX_2", keep, yes},
    {C::Always, "ID_EditalternativeX_3", keep, yes},
    {C::Always, "ID_EditalternativeX_4", keep, yes},
    {C::Always, "ID_EditInformation", yes, yes},
    {C::Always, "ID_EditalternativeX_6", keep, keep, Other::AllCaptions, "&View Children of Current Node"},
    {C::Always, "ID_ViewAltsOrChildren", keep, keep, Other::AllCaptions, "View &Children of Current Node"},
};
constexpr Row kChildrenShown[] = {
    {C::Always, "ID_EditalternativeX_6", keep, keep, Other::AllCaptions, "&View Alternatives"},
    {C::Always, "ID_ViewAltsOrChildren", keep, keep, Other::AllCaptions, "View &Alternatives"},
    {C::Always, "ID_EditalternativeX_1", keep, no},
    {C::Always, "ID_EditalternativeX_2", keep, no},
    {C::Always, "ID_EditalternativeX_3", keep, no},
    {C::Always, "ID_EditalternativeX_4", keep, no},
    {C::Always, "ID_EditInformation", no, no},
};
constexpr Row kPrioritiesShown[] = {
    {C::Always, "ID_EditalternativeX_6", keep, keep, Other::AllCaptions, "&View Alternative priorities"},
    {C::Always, "ID_ViewAltsOrChildren", keep, keep, Other::AllCaptions, "View &Alternative priorities"},
};

} // namespace

std::span<const Row> clusterView() { return kClusterView; }
std::span<const Row> proConPane() { return kProConPane; }
std::span<const Row> altsOrChildren(int shown) {
    switch (shown) {
    case 1: return kAltsShown;
    case 2: return kChildrenShown;
    case 0: return kPrioritiesShown;
    default: return {};
    }
}

std::span<const Row> firstTools() { return kFirstTools; }
std::span<const Row> paneButtons() { return kPaneButtons; }
std::span<const Row> commonReset() { return kCommonReset; }
std::span<const Row> userPath() { return kUserPath; }
std::span<const Row> closingTools() { return kClosingTools; }
std::span<const Row> treeView() { return kTreeView; }
std::span<const Mode> modes() { return kModes; }
std::span<const Row> otherModeBefore() { return kOtherModeBefore; }

QStringList keysNamed() {
    QSet<QString> seen;
    QStringList keys;
    auto add = [&](std::span<const Row> rows) {
        for (const Row &r : rows) {
            if (!r.key || !*r.key) continue;
            if (r.other == Other::PaneButton || r.other == Other::PaneAppearance || r.other == Other::Tab ||
                r.other == Other::Action)
                continue;
            const QString k = QString::fromLatin1(r.key);
            if (!seen.contains(k.toLower())) {
                seen.insert(k.toLower());
                keys << k;
            }
            if (r.other == Other::RemoveEntry && r.text) keys << QString::fromLatin1(r.text);
            if (r.other == Other::EntryCaption && r.text) keys << QString::fromLatin1(r.text).section(QLatin1Char('|'), 0, 0);
        }
    };
    for (auto rows : {firstTools(), commonReset(), userPath(), closingTools(), treeView(), clusterView(), proConPane(),
                       altsOrChildren(0), altsOrChildren(1), altsOrChildren(2)})
        add(rows);
    return keys;
}

} // namespace ToolStates
