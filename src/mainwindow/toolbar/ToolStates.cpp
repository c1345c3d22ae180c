// The state tables of the view-mode switch and of the model view, and the one
// applier that walks them. The tables read top to bottom in the order the
// switch runs; where a tool is set twice on one path the later row counts.
// Rows that two users or two views share are spelt once, as the named row
// groups below; the runs of rows that remain look alike only in form (one tool
// each, set for one view), so they stay as they are.
#include "mainwindow/toolbar/ToolStates.h"

#include "assessment/AssessmentCommands.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "documents/DocumentSupport.h"
#include "mainwindow/BlankTools.h"
#include "shell/WindowParts.h"
#include "mainwindow/toolbar/ViewModeSwitch.h"
#include "model/People.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QCheckBox>
#include <QSet>
#include <QToolButton>
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"

namespace ToolStates {

namespace {

// A null widget counts as not shown. isHidden() asks whether the widget itself was hidden, so a
// pane whose window is not on screen yet still counts as shown, which isVisible() would deny.
bool shownWidget(const QWidget *w) { return w && !w->isHidden(); }

bool facilitator(const ModelContext &model) { return model.mFacilitator; }
// A model counts as open once it has a file name.
bool modelOpen(const ModelContext &model) { return !model.mAppFilename.isEmpty(); }
// The tree is tested for null first, so a model without a tree simply has no nodes.
bool treeHasNodes(const ModelContext &model) { return TreeViews::mtv(model) && TreeViews::mtv(model)->NodeCount() > 0; }
bool treePaneShown(frmMain &m) { return shownWidget(WindowParts::vsELTVholder(m)); }
// A missing pane counts as hidden, so conditions built on this hold while the pane does not exist.
bool prosConsHidden(frmMain &m) { return !shownWidget(Window::vsElTvRightPCs(m)); }

bool comparingIntensities(frmMain &m) { return WindowParts::assessment(m)->comparingIntensities(); }
// No trash tree counts as an empty trash can.
bool trashNotEmpty(const ModelContext &model) { return TreeViews::mtvTrash(model) && TreeViews::mtvTrash(model)->NodeCount() > 0; }

// The participants other than the facilitator and the combined participant,
// counted from this window's own model when asked: a second window has its own.
// One query per switch: the answer is kept in the switch's context.
bool participantsListed(const Context &ctx) {
    // The stored answer makes all rows of one switch agree and saves the repeated query. It lives
    // in the Context, so a Context kept for a later switch would carry a stale answer with it.
    if (ctx.participants) return *ctx.participants;
    const ModelContext &model = *modelOf(&ctx.m);
    bool listed = false;
    // Without a connection the answer is simply no, and it is stored like any other.
    if (model.mAdoCn) {
        try {
            // Counts the participants with a number above 1; one is enough. A failing query is
            // taken as nobody listed, so an error costs the participant box and not the whole
            // switch.
            listed = People::countAbove(*model.mAdoCn, 1) >= 1;
        } catch (...) {
            listed = false;
        }
    }
    ctx.participants = listed;
    return listed;
}

// Asks for the check mark alone; whether the tool is visible or enabled makes no difference.
bool toolChecked(frmMain &m, const char *key) { return WindowParts::tlbMain(m)->Tools(QString::fromLatin1(key)).State() == 1; }

// The type is stored as text. " 4 " gives 4, while a missing formula, an empty text or one such as
// "4a" gives 0. The conditions test for 1, 2, 4 and 5, so 0 matches no editor.
int formulaType(const llCritFormula *formula) {
    if (!formula) return 0;
    bool ok = false;
    const int type = formula->FType.trimmed().toInt(&ok);
    return ok ? type : 0;
}

// The participants' own judgments or data are on view: the facilitator's
// combined participant, or a combined participant the options let show them
// (allowed: the pairwise or the data flag of the model).
bool individualsShown(frmMain &m, bool allowed) {
    const ModelContext &model = *modelOf(&m);
    // Participant numbers are floats, but 1 is held exactly, so comparing with == is sound here.
    // The second way in does not ask for the facilitator: a participant gets the individuals' view
    // too when the combined box is checked and the model allows it.
    return (model.mPID == 1.0f && model.mFacilitator) || (modelOf(&m)->mIsCombinedChecked && allowed);
}

// The switch to another participant is offered while they are not on view.
bool switchOffered(frmMain &m, bool shown) {
    const ModelContext &model = *modelOf(&m);
    // The first term makes this and individualsShown exclude each other, so the rows for Ctrl+W
    // and for Ctrl+U are not applied in the same pass. With mPID 3, a facilitator, mNextPersonID 4
    // and no individuals on view the switch is offered; with mPID 1 it is not.
    return !shown && model.mPID != 1.0f && model.mFacilitator && model.mNextPersonID > 1;
}

// The pairwise flavour of the test; individualDataView is the same test with the data flag, so a
// model may open one and not the other.
bool individualsView(frmMain &m) { return individualsShown(m, modelOf(&m)->mAllowViewIndivPairwise); }
bool switchOffer(frmMain &m) { return switchOffered(m, individualsView(m)); }

// The formula type of the covering objective of the data grid's current column;
// 0 when any part of the lookup fails.
int currentColumnFormulaType(frmMain &m) {
    try {
        const FlexGrid *grid = WindowParts::flxData(m);
        if (!grid) return 0;
        const ModelContext &model = *modelOf(&m);
        const std::vector<QString> &columns = modelOf(&m)->mDataGridColNIDs;
        // Turns a grid column into an index of mDataGridColNIDs. With mposUDCol 3, column 5 gives
        // k = 2 and reads columns[2]. Column 3 or one to its left gives k below 1 and is refused,
        // so element 0 is not read from here, and a column past the end of the list is refused as
        // well.
        const int k = grid->Col() - model.mposUDCol;
        if (k < 1 || k >= int(columns.size())) return 0;
        // A column whose objective has no formula reaches formulaType as a null pointer and comes
        // back as 0.
        return formulaType(model.mcLLcritFormulas.Find(columns[size_t(k)]));
    } catch (...) {
        return 0;
    }
}

// Both parts are needed: the comparison must have been started from tab 10, and the grid's current
// column must still have a formula of type 4 or 5, the types whose editor is on that tab.
bool returnToRatingsPossible(frmMain &m) {
    if (Window::mPairwiseReturnTab(m) != 10) return false;
    const int type = currentColumnFormulaType(m);
    return type == 4 || type == 5;
}

// Tab 4 is offered for an assessed node that has something to compare: two
// children, or a leaf with two active alternatives. A missing node or record
// counts as not assessed.
bool prioritiesTabOffered(const ModelContext &model) {
    try {
        if (!TreeViews::mtv(model)) return false;
        const TreeNode node = TreeViews::mtv(model)->SelectedItem();
        if (node.isNull()) return false;
        const auto *info = model.mcNodeinfo.Find(node.Key());
        if (!info || !info->Assessed) return false;
        // With one child the answer is no, however many alternatives there are: c = 1 and a = 5
        // fails both halves. c = 0 needs a of at least 2, and c = 2 is enough by itself.
        const int c = node.Children();
        const int a = model.mcAltsActive.Count();
        return c > 1 || (c == 0 && a > 1);
    } catch (...) {
        return false;
    }
}

// The same boundary as in currentColumnFormulaType: a column to the right of mposUDCol is one with
// k of at least 1. No grid means no data column.
bool dataColumnCurrent(frmMain &m) {
    const FlexGrid *grid = WindowParts::flxData(m);
    return grid && grid->Col() > modelOf(&m)->mposUDCol;
}

bool individualDataView(frmMain &m) { return individualsShown(m, modelOf(&m)->mAllowViewIndivData); }
// Offered exactly when the individuals' data are not on view but a facilitator could move from
// this participant to the combined one.
bool dataSwitchOffer(frmMain &m) { return switchOffered(m, individualDataView(m)); }


// Runs the steps that a row of kind Action names. The row carries the Act as an int in its code,
// and applyRows casts it back. A step takes its turn among the rows, so one that changes what a
// condition reads affects the rows after it.
void act(Act a, frmMain &m) {
    ModelContext &model = *modelOf(&m);
    switch (a) {
    case Act::ClearComparingIntensities: WindowParts::assessment(m)->leaveIntensities(); break;
    case Act::TrashIconOn: Window::TrashCanIconOn(m); break;
    case Act::TrashIconOff: Window::TrashCanIconOff(m); break;
    case Act::ShowTrashTree:
        if (TreeViews::mtvTrash(model)) TreeViews::mtvTrash(model)->setVisible(true);
        break;
    case Act::EnableToolsAfterBlank: BlankTools::subEnableToolsAfterBlankModel(m); break;
    case Act::ClearInfoDocLoaded: DocumentSupport::forgetPaneDocument(m); break;
    }
}

// The tool a row names, resolved from its key once per window.
Tool toolOf(frmMain &m, const char *key) {
    // The cache belongs to the window's switch and is keyed by the address of the key text, not by
    // its letters. That suits keys that are string literals, whose addresses last for the whole
    // run. The same text at two addresses only costs a second entry for the same tool; a key built
    // in a temporary buffer must not be passed.
    QHash<const char *, Tool> &cache = viewModeSwitchOf(m).tools;
    const auto it = cache.constFind(key);
    // An entry whose tool no longer exists is not used; the tool is looked up afresh and the
    // insert below replaces the old entry.
    if (it != cache.constEnd() && it->Exists()) return *it;
    Tool t = WindowParts::tlbMain(m)->Tools(QString::fromLatin1(key));
    cache.insert(key, t);
    return t;
}

// Turns a cell of a row into true or false. "keep" would come out as false here, so callers must
// test for V::Unchanged first, or a tool meant to stay as it is would be hidden or disabled.
bool value(const V &v, const Context &ctx) { return v.kind == V::Yes || (v.kind == V::When && holds(v.cond, ctx)); }

} // namespace

// Answers a row's condition from the state at the moment of the call, not from a snapshot taken
// when the switch began. Rows applied earlier can therefore change the answer for later ones,
// which some tables rely on. Only the participants' query is remembered for the whole pass.
bool holds(C c, const Context &ctx) {
    frmMain &m = ctx.m;
    ModelContext &model = *modelOf(&m);
    switch (c) {
    case C::Always: return true;
    case C::Facilitator: return facilitator(model);
    case C::Participant: return !facilitator(model);
    case C::ModelOpen: return modelOpen(model);
    // Most facilitator conditions of the model view ask for an open model as well, while the
    // participant's counterparts ask only for the role. A facilitator without a model therefore
    // gets just the rows marked C::Facilitator or C::Always.
    case C::FacModelOpen: return facilitator(model) && modelOpen(model);
    case C::ModelFile: return model.mDbSource == 1;
    case C::StructuringOff: return !gProcess().gEnableStructuring;
    case C::StructuringOn: return gProcess().gEnableStructuring;
    // Needs both a tree with nodes and the process-wide switch, so the pane buttons stay hidden
    // for an empty tree even while structuring is on.
    case C::StructuringPanesPossible: return treeHasNodes(model) && gProcess().gEnableStructuring;
    // Asks the blank-tools module each time, so the answer turns round as soon as the tools have
    // been restored.
    case C::BlankToolsOn: return BlankTools::fcnBlankToolsOn(m);
    case C::NotBlankToolsOn: return !BlankTools::fcnBlankToolsOn(m);
    case C::FacNotAssessingRatings: return facilitator(model) && !Window::mAssessingRatings(m);
    // modeUpper is compared exactly with capitals, so whoever fills the Context must have turned
    // the mode's text to upper case.
    case C::ModelView: return ctx.modeUpper == QLatin1String("TREEVIEW");
    // This condition and its negation look up the current grid column anew at each use, so they
    // follow the grid's cursor and not the column at the start of the switch.
    case C::ReturnToRatingsPossible: return returnToRatingsPossible(m);
    case C::NotReturnToRatingsPossible: return !returnToRatingsPossible(m);
    case C::PrioritiesTabOffered: return prioritiesTabOffered(model);
    case C::NotPrioritiesTabOffered: return !prioritiesTabOffered(model);
    // This and the next condition split the case of a facilitator with an open model by whether
    // any alternative is active. Without a model both are false, and a cell using either with
    // when() then hides the tool.
    case C::FacModelOpenNoAltsActive: return facilitator(model) && modelOpen(model) && model.mcAltsActive.Count() == 0;
    case C::FacModelOpenAltsActive: return facilitator(model) && modelOpen(model) && model.mcAltsActive.Count() > 0;
    case C::NoRevertPoints: return model.mcBackups.Count() == 0;
    // Not the opposite of the condition above: with revert points but another mDbSource than 1,
    // both are false.
    case C::RevertPointsAndFile: return model.mcBackups.Count() > 0 && model.mDbSource == 1;
    case C::ProsConsHidden: return prosConsHidden(m);
    case C::AltsActive: return model.mcAltsActive.Count() > 0;
    case C::ParticipantsExist: return model.mNextPersonID > 1;
    case C::TreePaneShown: return treePaneShown(m);
    // The three facilitator conditions on the tree pane differ from the participant's below in
    // also asking for an open model.
    case C::FacTreePaneShown: return facilitator(model) && modelOpen(model) && treePaneShown(m);
    case C::FacTreePaneProsConsHidden: return facilitator(model) && modelOpen(model) && treePaneShown(m) && prosConsHidden(m);
    case C::FacTreePaneProsConsShown: return facilitator(model) && modelOpen(model) && treePaneShown(m) && !prosConsHidden(m);
    case C::PartTreePaneShown: return !facilitator(model) && treePaneShown(m);
    case C::PartTreePaneProsConsHidden: return !facilitator(model) && treePaneShown(m) && prosConsHidden(m);
    case C::PartTreePaneProsConsShown: return !facilitator(model) && treePaneShown(m) && !prosConsHidden(m);
    case C::InfoYes: return model.mInfoYes;
    // Reads the button as the rows before have left it, so a row using this must stand after the
    // one that sets ID_PicInfoYes. Turned round, it would go by the previous view's state, and the
    // two information pictures could both show or both be missing.
    case C::PicInfoYesHidden: return !WindowParts::tlbMain(m)->Tools(QStringLiteral("ID_PicInfoYes")).Visible();
    case C::TrashNotEmpty: return trashNotEmpty(model);
    case C::TrashEmpty: return !trashNotEmpty(model);
    // This one and the next are both false without an open model, so the trash can's icon is then
    // left as it is.
    case C::FacTrashNotEmpty: return facilitator(model) && modelOpen(model) && trashNotEmpty(model);
    case C::FacTrashEmpty: return facilitator(model) && modelOpen(model) && !trashNotEmpty(model);
    // Runs the query at its first use in a pass and takes the stored answer after that.
    case C::ParticipantsListed: return participantsListed(ctx);
    // The terms are tested from left to right, so the database is not asked for a participant or
    // while no model is open.
    case C::FacParticipantsListed: return facilitator(model) && modelOpen(model) && participantsListed(ctx);
    case C::IndividualsView: return individualsView(m);
    case C::SwitchOffer: return switchOffer(m);
    case C::ProsConsListLoaded: return model.mAllProConsLoaded;
    // Together with the condition above this decides which of two View entries is checked; exactly
    // one of the pair holds.
    case C::NotProsConsListLoaded: return !model.mAllProConsLoaded;
    case C::StructuringOnProsConsLoaded: return gProcess().gEnableStructuring && model.mAllProConsLoaded;
    case C::StructuringOnProsConsNotLoaded: return gProcess().gEnableStructuring && !model.mAllProConsLoaded;
    // Also true when the pane does not exist, so the font buttons are then offered.
    case C::NotAltProConPaneShown: return !shownWidget(WindowParts::vsElAltProConHolder(m));
    // The Boolean given to the view's procedure. It is separate from C::Facilitator, which reads
    // the model itself; a table uses the one its rows are meant to follow.
    case C::Arg: return ctx.arg;
    case C::NotArg: return !ctx.arg;
    case C::AssessingRatings: return Window::mAssessingRatings(m);
    case C::NotAssessingRatings: return !Window::mAssessingRatings(m);
    // The pairwise tabs' own version of IndividualsView: it looks at the facilitator alone and
    // takes no account of the combined box, and it is withheld while rating intensities are being
    // compared.
    case C::PwCombinedToFacilitator: return !Window::mAssessingRatings(m) && model.mPID == 1.0f && facilitator(model);
    case C::PwSwitchToCombined:
        // Needs a participant other than 1 on view. With mPID 4, a facilitator and mNextPersonID 5
        // it holds; with mPID 1 the condition above holds instead.
        return !Window::mAssessingRatings(m) && model.mPID != 1.0f && facilitator(model) && model.mNextPersonID > 1;
    // Keeps the note and document tools from being changed while intensities are compared, where
    // the facilitator's or participant's other rows still apply.
    case C::ArgNotComparing: return ctx.arg && !comparingIntensities(m);
    case C::ArgModelFile: return ctx.arg && model.mDbSource == 1;
    case C::ArgNotAssessingRatings: return ctx.arg && !Window::mAssessingRatings(m);
    case C::NotArgNotComparing: return !ctx.arg && !comparingIntensities(m);
    case C::NotArgNotAssessingRatings: return !ctx.arg && !Window::mAssessingRatings(m);
    case C::FacParticipantsNotComparing: return facilitator(model) && model.mNextPersonID > 1 && !comparingIntensities(m);
    case C::ArgParticipantsExist: return ctx.arg && model.mNextPersonID > 1;
    case C::FormulaRatingsOrStep: {
        // Types 4 and 5 share the editor on tab 10, and types 1 and 2 the one on tab 9. Another
        // type, or none, matches neither condition, so neither tab is offered.
        const int type = formulaType(model.fcnCurrentObjFormula());
        return type == 4 || type == 5;
    }
    case C::FormulaCurve: {
        const int type = formulaType(model.fcnCurrentObjFormula());
        return type == 1 || type == 2;
    }
    // Both check marks are needed, as the plot sets one total against the other.
    case C::TotalsAndCostsChecked: return toolChecked(m, "ID_ViewDataTotalCost_1") && toolChecked(m, "ID_ViewDataTotalCost_2");
    case C::IndividualDataView: return individualDataView(m);
    case C::DataSwitchOffer: return dataSwitchOffer(m);
    // Narrower than the offer alone: spreading data to the active participants also needs the
    // cursor on a data column.
    case C::DataSwitchOfferDataColumn: return dataSwitchOffer(m) && dataColumnCurrent(m);
    case C::NotCombinedShown: return model.mPID != 1.0f;
    // Counts the model's global alternatives; the conditions on active alternatives use another
    // list and can differ from this one.
    case C::TwoGlobalAlts: return model.mcAltsGlobal.Count() >= 2;
    case C::DataHierarchyChecked: return toolChecked(m, "ID_ViewDataHierarchy");
    case C::FacUDColumns: return facilitator(model) && model.mUDColsExist;
    case C::FacMappingExists: return facilitator(model) && model.mMappingExists;
    case C::FacParticipantsExist: return facilitator(model) && model.mNextPersonID > 1;
    case C::FacTotalsChecked: return facilitator(model) && toolChecked(m, "ID_ViewDataTotalCost_1");
    case C::FacPeopleWindowClosed: return facilitator(model) && !Window::mfrmPeopleLoaded(m);
    // A direction of 0 moves down, any other value across. With gAutoAdvance off neither holds, so
    // the rows for the two moving buttons are skipped and the buttons are left as they stand.
    case C::FacAutoDown: return facilitator(model) && gProcess().gAutoAdvance && model.mDataMoveNextDirection == 0;
    case C::FacAutoAcross: return facilitator(model) && gProcess().gAutoAdvance && model.mDataMoveNextDirection != 0;
    case C::FacAutoTotals: return facilitator(model) && gProcess().gAutoAdvance && toolChecked(m, "ID_ViewDataTotalCost_1");
    case C::FacColumnRatingsOrStep: {
        // The column lookup runs only for a facilitator whose cursor is on a data column. In the
        // other cases the type is 0, which matches no editor.
        const int type = facilitator(model) && dataColumnCurrent(m) ? currentColumnFormulaType(m) : 0;
        return type == 4 || type == 5;
    }
    case C::FacColumnCurve: {
        const int type = facilitator(model) && dataColumnCurrent(m) ? currentColumnFormulaType(m) : 0;
        return type == 1 || type == 2;
    }
    // True as soon as one reason is enough: fewer than two alternatives, or linking switched off.
    // One alternative with linking on still withdraws the link command.
    case C::FacNoLink: return facilitator(model) && (model.mcAltsGlobal.Count() < 2 || !model.mbLinkAltsInDataGrid);
    case C::PartTotalsChecked: return !facilitator(model) && toolChecked(m, "ID_ViewDataTotalCost_1");
    case C::PartParticipantsExist: return !facilitator(model) && model.mNextPersonID > 1;
    case C::PartAutoDown: return !facilitator(model) && gProcess().gAutoAdvance && model.mDataMoveNextDirection == 0;
    case C::PartAutoAcross: return !facilitator(model) && gProcess().gAutoAdvance && model.mDataMoveNextDirection != 0;
    // This pair splits the participant's case by who is on view: number 1, the combined
    // participant, or anybody else.
    case C::PartCombinedShown: return !facilitator(model) && model.mPID == 1.0f;
    case C::PartNotCombinedShown: return !facilitator(model) && model.mPID != 1.0f;
    }
    // The switch has no default, which lets the compiler warn about a condition without a case. A
    // value that reaches this point holds for nobody, so its rows are skipped.
    return false;
}

// Walks a table from top to bottom and carries out the rows whose condition holds. Nothing is
// collected first: each change is made at once, so a later row for the same tool overrides an
// earlier one and later conditions see the new state. Some kinds are finished in the first switch
// and go on to the next row; the others set shown and enabled first and then do their extra step.
void applyRows(std::span<const Row> rows, const Context &ctx) {
    frmMain &m = ctx.m;
    for (const Row &r : rows) {
        if (!holds(r.when, ctx)) continue;
        // Only rows that name a band, a menu or a control need the key as text.
        const auto key = [&r] { return QString::fromLatin1(r.key ? r.key : ""); };
        switch (r.other) {
        case Other::Tab:
            // A tab is named by its number in code and its key is empty. Only shown is used; a tab
            // has no enabled state here.
            if (r.shown.kind != V::Unchanged) WindowParts::ShowHideTab(m, r.code, value(r.shown, ctx));
            continue;
        case Other::PaneButton:
            // The key names a widget of the window, not a tool. A widget that does not exist is
            // passed over quietly, and enabled is not used.
            if (QWidget *c = Window::control(m, key()); c && r.shown.kind != V::Unchanged) c->setVisible(value(r.shown, ctx));
            continue;
        case Other::PaneAppearance:
            // Stores the number from code as the widget's "Appearance" property and leaves shown
            // alone.
            if (QWidget *c = Window::control(m, key())) c->setProperty("Appearance", r.code);
            continue;
        // Here text is the key of the band, key the tool to put on it and code the position. The
        // test for an existing entry makes the row safe to repeat: a second switch to the same
        // view adds nothing.
        case Other::InsertOnBand: {
            ToolBand band = WindowParts::tlbMain(m)->Toolbars(QString::fromLatin1(r.text));
            if (!band.Exists(key())) band.Add(key(), r.code);
            continue;
        }
        // Here key is the entry and text the menu that takes it. RemoveEntry has them the other
        // way round: key is the menu and text the entry. Mixing the two up would look for a menu
        // in an entry.
        case Other::InsertInMenu: {
            ToolBand menu = WindowParts::tlbMain(m)->Tools(QString::fromLatin1(r.text)).Menu();
            if (!menu.Exists(key())) menu.Add(key(), r.code);
            continue;
        }
        // Shown and enabled are not read for an action; the condition alone decides whether it
        // runs.
        case Other::Action: act(Act(r.code), m); continue;
        case Other::RemoveFromMenuBar:
            try {
                // Takes the heading off the bar instead of hiding it. The toolbar reports a
                // missing entry by an exception, and only that kind is caught, so any other
                // failure still ends the pass.
                WindowParts::tlbMain(m)->Toolbars(QStringLiteral("Menu")).Remove(key());
            } catch (const QvError &) {
                // Not on the menu bar: nothing to take off.
            }
            continue;
        case Other::RemoveEntry:
            try {
                // Works on the menu's list of entries; the entry's tool itself is not hidden or
                // disabled.
                WindowParts::tlbMain(m)->Tools(key()).Menu().Remove(QString::fromLatin1(r.text));
            } catch (const QvError &) {
                // The entry is not in the menu at the moment: skipped.
            }
            continue;
        // Plain rows, captions, shortcuts and checks leave the first switch here and go on to the
        // tool below.
        default: break;
        }
        // Rows that get this far must name a tool, since the key goes to the lookup as it is,
        // without the fallback to an empty text used above.
        Tool tool = toolOf(m, r.key);
        // "keep" skips the call altogether, so the tool holds on to what the previous rows or the
        // previous view gave it. Both cells are worked out separately, and a when() in each asks
        // its condition twice.
        if (r.shown.kind != V::Unchanged) tool.setVisible(value(r.shown, ctx));
        if (r.enabled.kind != V::Unchanged) tool.setEnabled(value(r.enabled, ctx));
        switch (r.other) {
        case Other::MenuBarCaption:
            // Changes the caption of the heading on the menu bar only; the tool's name elsewhere
            // stays, unlike with AllCaptions, which sets the tool's own name.
            WindowParts::tlbMain(m)->Toolbars(QStringLiteral("Menu")).Tools(key()).setCaption(QString::fromLatin1(r.text));
            break;
        case Other::EntryCaption:
            // text holds "menu key|caption"
            {
                const QString menuAndCaption = QString::fromLatin1(r.text);
                // For "ID_File|Inp&ut/Output" the bar is at index 7: the menu is the 7 characters
                // before it, "ID_File", and the caption is everything from index 8,
                // "Inp&ut/Output". A text for this kind must contain the bar.
                const qsizetype bar = menuAndCaption.indexOf(QLatin1Char('|'));
                WindowParts::tlbMain(m)->Tools(menuAndCaption.left(bar)).Menu().Tools(key()).setCaption(
                    menuAndCaption.mid(bar + 1));
            }
            break;
        case Other::AllCaptions: tool.setName(QString::fromLatin1(r.text)); break;
        // The tables use 23 for Ctrl+W and 21 for Ctrl+U, the places of the letters in the
        // alphabet. They set 0 on the tools that must give a key up before handing it to another.
        case Other::Shortcut: tool.setShortcut(r.code); break;
        case Other::Checked: {
            // The check is the program's: the tool event it raises runs no command,
            // and the flag is back even when the change fails.
            FlagGuard<bool> quiet(modelOf(&m)->mStateWasChangedByUser, false);
            tool.setState(r.code);
            break;
        }
        default: break;
        }
    }
}

// ---- the switch -------------------------------------------------------------

namespace {

// Runs ahead of the other groups. The "&Assessment" heading is taken off the menu bar at every
// switch and only the data grid's tail puts it back, so it is seen in that view alone. On a first
// switch there is nothing to remove, which applyRows lets pass.
constexpr Row kFirstTools[] = {
    {C::Always, "ID_DataAssess", keep, keep, Other::RemoveFromMenuBar},
    {C::Always, "ID_AssessmentPropogatetoActiveParticipants", no, no},
    {C::Always, "ID_picRatingsIndividuals", no, no},
};

// Two exclusive cases. Normally the five pane buttons follow C::StructuringPanesPossible. While
// the blank tools are on, those rows are skipped and only the restore runs. Placed first, the
// restore would make the NotBlankToolsOn rows hold in the same pass.
constexpr Row kPaneButtons[] = {
    {C::NotBlankToolsOn, "vsElButtonTreeViewPane", when(C::StructuringPanesPossible), keep, Other::PaneButton},
    {C::NotBlankToolsOn, "vsElButtonClusterViewPane", when(C::StructuringPanesPossible), keep, Other::PaneButton},
    {C::NotBlankToolsOn, "vsElButtonProConPane", when(C::StructuringPanesPossible), keep, Other::PaneButton},
    {C::NotBlankToolsOn, "vsElButtonAltsDocPane", when(C::StructuringPanesPossible), keep, Other::PaneButton},
    {C::NotBlankToolsOn, "vsElButtonAllProsConsPane", when(C::StructuringPanesPossible), keep, Other::PaneButton},
    // Last, since the restore clears the flag the rows above read.
    {C::BlankToolsOn, "", keep, keep, Other::Action, nullptr, int(Act::EnableToolsAfterBlank)},
};

// The common ground each view starts from: nearly all tools that a view may offer are withdrawn,
// and the view's own table gives back what it needs. A tool that a view turns on should have a row
// here, or it stays on after leaving that view. "no, keep" hides a tool and leaves its enabled
// state to other rows; "no, no" also disables it, so it cannot be used while hidden. The
// allocation menu's entries are removed one by one because the data grid inserts them again.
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

// Corrects the common state by role. ID_AssessmentSetMode, withdrawn before, comes back for the
// facilitator. ID_GoFormulaGrid comes back only when no ratings are being assessed; otherwise the
// row is skipped and the earlier withdrawal stands. The revert tools appear for the facilitator
// only when mDbSource is 1, and for a participant not at all. Of the tabs, 4 is taken from the
// facilitator and 7 from the participant; a view's table may show them again, as the model view
// does with 4 for a node that can be compared.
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

// Tools that the switch sets in the same way for every view. The priority fills use when() in both
// cells, so in TREEVIEW they are shown and enabled, and in any other mode hidden and disabled,
// with no second row needed.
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
// A participant loses both editor tabs. The facilitator loses tab 9 but keeps tab 10 if the
// comparison came from the ratings there, so that there is a way back to them. when() also hides
// the tab in the other case, so an old tab 10 does not linger.
constexpr Row kPairwiseBefore[] = {
    {C::Facilitator, "", no, keep, Other::Tab, nullptr, 9},
    {C::Facilitator, "", when(C::ReturnToRatingsPossible), keep, Other::Tab, nullptr, 10},
    {C::Participant, "", no, keep, Other::Tab, nullptr, 10},
    {C::Participant, "", no, keep, Other::Tab, nullptr, 9},
};
// Has rows for the participant only. The facilitator's tabs 10 and 9 are left to the grid's own
// table, which shows the one that suits the current column's formula.
constexpr Row kDataGridBefore[] = {
    {C::Participant, "", no, keep, Other::Tab, nullptr, 10},
    {C::Participant, "", no, keep, Other::Tab, nullptr, 9},
};
// Takes the model view's tab from the facilitator while a ratings or step editor is open; the
// editor's own table hides the other tabs but not this one.
constexpr Row kRatingsBefore[] = {
    {C::Facilitator, "", no, keep, Other::Tab, nullptr, 0},
};
// Shown apart from the editor's table, because RATINGS and STEP share that table and this tab.
constexpr Row kShow10[] = {{C::Always, "", yes, keep, Other::Tab, nullptr, 10}};
// UTILITYCURVE begins with kHide10And9, which hides tab 9, so this row must be applied after it to
// bring the tab back.
constexpr Row kShow9[] = {{C::Always, "", yes, keep, Other::Tab, nullptr, 9}};

// These small functions let kModes name the views before their tables are defined further down:
// each one fetches its table through the accessor declared in the header at the time it is called.
void treeViewProcedure(const Context &ctx) { applyRows(treeView(), ctx); }
void pairwiseProcedure(const Context &ctx) { applyRows(pairwiseModes(), ctx); }
void prioritiesProcedure(const Context &ctx) { applyRows(priorities(), ctx); }
void synthesisProcedure(const Context &ctx) { applyRows(synthesis(), ctx); }
void altValuesProcedure(const Context &ctx) { applyRows(altValues(), ctx); }
void formulasProcedure(const Context &ctx) { applyRows(formulas(), ctx); }
// The data grid decides by mFacilitator itself, whatever it was given.
void altsDataProcedure(const Context &ctx) {
    // The order matters. The frame withdraws the individuals' tools and clears their shortcuts,
    // the two user tables follow, and the tail hands the shortcuts out again. Both user tables are
    // always walked, but their rows ask for opposite roles, so one of them has no effect. With the
    // frame last, Ctrl+W and Ctrl+U would be lost.
    applyRows(altsDataFrame(), ctx);
    applyRows(altsDataFacilitator(), ctx);
    applyRows(altsDataParticipant(), ctx);
    applyRows(altsDataTail(), ctx);
}
void ratingsAndStepProcedure(const Context &ctx) { applyRows(ratingsAndStep(), ctx); }
void utilityCurveProcedure(const Context &ctx) { applyRows(utilityCurve(), ctx); }

// "PARTICIPANTS" and any other text: the common state and tabs 10 and 9 hidden.
const Mode kModes[] = {
    {"TREEVIEW", kHide10And9, &treeViewProcedure, {}},
    {"PAIRWISEMODES", kPairwiseBefore, &pairwiseProcedure, {}},
    {"PRIORITIES", kPairwiseBefore, &prioritiesProcedure, {}},
    {"SYNTHESIS", kHide10And9, &synthesisProcedure, {}},
    {"ALTVALUES", kHide10And9, &altValuesProcedure, {}},
    {"LLCRITFORMULAS", kHide10And9, &formulasProcedure, {}},
    {"ALTSDATA", kDataGridBefore, &altsDataProcedure, {}},
    {"RATINGS", kRatingsBefore, &ratingsAndStepProcedure, kShow10},
    {"STEP", kRatingsBefore, &ratingsAndStepProcedure, kShow10},
    {"UTILITYCURVE", kHide10And9, &utilityCurveProcedure, kShow9},
};

// ---- row groups -------------------------------------------------------------
// Groups of rows that several tables share, named once. A group's rows are
// independent of each other (no row's condition reads a tool the group sets),
// so where a group stands in a table only its place among the rows for the
// same keys matters.

// The five edit tools of the tree's nodes, left where they stand.
#define QV_NODE_EDIT(cond, enabled)                                                                                    \
    {cond, "ID_EditInsertChild", keep, enabled}, {cond, "ID_EditPasteChildrenFromClipboard", keep, enabled},        \
        {cond, "ID_EditIsertSibling", keep, enabled}, {cond, "ID_EditDeleteNode", keep, enabled},                    \
        {cond, "ID_EditPlexToTrashCan", keep, enabled}

// The edit tools of the tree, disabled but left where they stand.
#define QV_TREE_EDIT_OFF(cond) QV_NODE_EDIT(cond, no), {cond, "ID_EditalternativeX_1", keep, no}

// The captions of the seven edit menus on the menu bar: the view's own reads "&Edit".
#define QV_EDIT_CAPTIONS(cond, asmt, tv, data, form, val, rtf, prior)                                                  \
    {cond, "ID_AssessmentEdit", keep, keep, Other::MenuBarCaption, asmt},                                             \
        {cond, "ID_TvEdit", keep, keep, Other::MenuBarCaption, tv},                                                  \
        {cond, "ID_DataEdit", keep, keep, Other::MenuBarCaption, data},                                              \
        {cond, "ID_FormulaEdit", keep, keep, Other::MenuBarCaption, form},                                           \
        {cond, "ID_ValueEdit", keep, keep, Other::MenuBarCaption, val},                                              \
        {cond, "ID_EditRichText", keep, keep, Other::MenuBarCaption, rtf},                                           \
        {cond, "ID_CalculatedEdit", keep, keep, Other::MenuBarCaption, prior}

// The model view's display options and structuring panes, withdrawn.
#define QV_MODEL_VIEW_OPTIONS_OFF                                                                                      \
    {C::Always, "ID_ViewPriorityFillsOff", no, no}, {C::Always, "ID_ViewPriorityFills", no, no},                     \
        {C::Always, "ID_ViewLocalGlobal", no, no}, {C::Always, "ID_ViewTreeview", no, no},                           \
        {C::Always, "ID_ViewClusterView", no, no}, {C::Always, "ID_ViewAlternativeProCon", no, no},                  \
        {C::Always, "ID_ViewAlts/Children/InfoDocs", no, no}, {C::Always, "ID_ViewAllProsCons", no, no}

// The picture buttons of the other views, hidden (their enabled state kept).
#define QV_PICTURES_OFF(cond)                                                                                          \
    {cond, "ID_PicRedraw", no, keep}, {cond, "ID_PicNextRow", no, keep}, {cond, "ID_PicNextCol", no, keep},          \
        {cond, "ID_PicParticipants", no, keep}, {cond, "ID_PicTrashCan", no, keep},                                  \
        {cond, "ID_PicCalculateGreen", no, keep}, {cond, "ID_PicCalculateRed", no, keep},                            \
        {cond, "ID_PicCalculateYellow", no, keep}, {cond, "ID_PicNoteYes", no, keep}, {cond, "ID_PicNoteNo", no, keep}, \
        {cond, "ID_PicNoteYellow", no, keep}, {cond, "ID_PicInfoNo", no, keep}, {cond, "ID_PicInfoYes", no, keep}

// The pictures that revert, invert and erase judgments, hidden.
#define QV_JUDGMENT_PICTURES_OFF(cond)                                                                                 \
    {cond, "ID_PicRevert", no, keep}, {cond, "ID_PicInvert", no, keep}, {cond, "ID_PicErase", no, keep}

// The ways into the assessment: offered (yes) or withdrawn (no).
#define QV_ASSESSMENT_TOOLS(cond, v)                                                                                   \
    {cond, "ID_Compare", v, v}, {cond, "ID_PicPairwise", v, keep}, {cond, "ID_AssessmentPairwise", v, v},            \
        {cond, "ID_AssessmentQuestionnaire", v, v}

// The note and information pictures: the note never shown, its empty picture
// shown, the information pictures as given.
#define QV_NOTE_INFO_PICTURES(cond, infoYes, infoNo)                                                                   \
    {cond, "ID_PicNoteYes", no, keep}, {cond, "ID_PicNoteNo", yes, keep}, {cond, "ID_PicInfoYes", infoYes, keep},    \
        {cond, "ID_PicInfoNo", infoNo, keep}

// The group pairwise tools: the combined participant's judgments offer the
// individuals' on Ctrl+W (individuals); another participant's, shown to the
// facilitator, offer the switch to the combined on Ctrl+U (switchOffer).
#define QV_GROUP_PAIRWISE_KEYS(individuals, switchOffer)                                                               \
    {individuals, "ID_picPairwiseIndividuals", yes, yes}, {individuals, "ID_AssessmentPairwiseIndividual", yes, yes}, \
        {individuals, "ID_DataAssessIndividual", keep, keep, Other::Shortcut, nullptr, 0},                            \
        {individuals, "ID_AssessmentPairwiseIndividual", keep, keep, Other::Shortcut, nullptr, 23},                   \
        {switchOffer, "ID_picPairwiseIndividuals", yes, yes},                                                         \
        {switchOffer, "ID_SwitchToCombinedAndAssessmentIndividual", yes, yes},                                        \
        {switchOffer, "ID_SwitchToCombinedAndDataIndividual", keep, keep, Other::Shortcut, nullptr, 0},               \
        {switchOffer, "ID_SwitchToCombinedAndAssessmentIndividual", keep, keep, Other::Shortcut, nullptr, 21}

// Spells a tab row in the order condition, number, shown. The key is empty because a tab is not a
// tool, which also keeps it out of keysNamed.
#define QV_TAB(cond, tab, shown) {cond, "", shown, keep, Other::Tab, nullptr, tab}

// ---- the model view ---------------------------------------------------------

// File and node-editing tools (nodes editable or not) and the edit menus'
// captions: only the tree's reads "&Edit".
#define QV_MODEL_VIEW_EDITING(cond, nodeEdit)                                                                          \
    {cond, "ID_FileNew", keep, yes}, {cond, "ID_FileOpen", keep, yes}, {cond, "ID_PicNew", yes, yes},                \
        QV_NODE_EDIT(cond, nodeEdit), {cond, "ID_EditalternativeX_1", keep, yes, Other::AllCaptions, "&Insert"},     \
        QV_EDIT_CAPTIONS(cond, "Edit-Asmt", "&Edit", "Edit-Data", "Edit-Form", "Edit-Val", "Edit-RTF", "Edit-Prior")

// The picture buttons: only the redraw.
#define QV_MODEL_VIEW_PICTURES(cond)                                                                                   \
    {cond, "ID_PicRedraw", yes, keep}, {cond, "ID_PicNextRow", no, keep}, {cond, "ID_PicNextCol", no, keep},         \
        {cond, "ID_PicInvert", no, keep}, {cond, "ID_PicRevert", no, keep}, {cond, "ID_PicErase", no, keep},         \
        {cond, "ID_PicCalculateGreen", no, keep}, {cond, "ID_PicCalculateRed", no, keep},                            \
        {cond, "ID_PicCalculateYellow", no, keep}

// While the tree is the left-hand pane.
#define QV_TREE_PANE_TOOLS(cond)                                                                                       \
    {cond, "ID_NextUnassessed", yes, yes}, {cond, "vsElButtonClusterViewPane", keep, keep, Other::PaneAppearance, nullptr, 2}, \
        {cond, "vsElButtonProConPane", keep, keep, Other::PaneAppearance, nullptr, 2},                               \
        {cond, "ID_ViewAltsOrChildren", when(C::ProsConsHidden), when(C::ProsConsHidden)}

// Erasing, results and view tools; the tree's level and redraw commands are
// the participant's as much as the facilitator's.
#define QV_MODEL_VIEW_RESULTS(cond)                                                                                    \
    {cond, "ID_AssessmentEraseNode", yes, keep}, {cond, "ID_AssessmentErasePlex", yes, keep},                        \
        {cond, "ID_Synthesize", yes, yes}, {cond, "ID_Sens", yes, yes}, {cond, "ID_ViewExpandAll", yes, yes},        \
        {cond, "ID_ViewContractAll", yes, yes}, {cond, "ID_ViewThruLevel", yes, yes}, {cond, "ID_ViewRedraw", yes, yes}, \
        {cond, "ID_ViewAutoRedraw", yes, yes}, {cond, "ID_ViewLocalGlobal", yes, yes},                               \
        {cond, "ID_ViewPriorityFills", yes, yes},                                                                     \
        {cond, "", keep, keep, Other::Action, nullptr, int(Act::ClearComparingIntensities)},                          \
        {cond, "ID_chkAutoRedraw", yes, yes}, {cond, "ID_ViewAutoRedraw", yes, yes}

// Later rows refine earlier ones here. ID_ViewAltsOrChildren is first given to a facilitator with
// an open model; if the tree pane is shown, a later row sets it by C::ProsConsHidden, so with the
// pros and cons pane open it ends up hidden and disabled. The picture ID_PicInfoNo depends on what
// the row before made of ID_PicInfoYes. The shortcuts are cleared before the group pairwise keys
// are given out. A participant's editing tools are both disabled and hidden, in separate rows.
constexpr Row kTreeView[] = {
    // Tabs, every user.
    QV_TAB(C::Always, 0, yes),
    QV_TAB(C::Always, 5, yes),
    QV_TAB(C::Always, 4, when(C::PrioritiesTabOffered)),

    // Facilitator: file input and output.
    {C::Facilitator, "ID_FileInput/Output", yes, yes, Other::EntryCaption, "ID_File|Inp&ut/Output"},
    {C::Facilitator, "ID_FileIOtoWord", yes, yes},
    {C::Facilitator, "ID_FileIOfromWord", yes, yes},
    QV_MODEL_VIEW_EDITING(C::Facilitator, yes),
    // Picture buttons and the hierarchy conversion.
    QV_MODEL_VIEW_PICTURES(C::Facilitator),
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
    QV_ASSESSMENT_TOOLS(C::FacModelOpen, yes),
    QV_NOTE_INFO_PICTURES(C::FacModelOpen, when(C::InfoYes), when(C::PicInfoYesHidden)),
    QV_TREE_PANE_TOOLS(C::FacTreePaneShown),
    {C::FacTreePaneShown, "ID_EditItem", yes, yes},
    QV_MODEL_VIEW_RESULTS(C::FacModelOpen),
    QV_TAB(C::FacModelOpen, 7, yes),
    QV_TAB(C::FacModelOpen, 8, yes),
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
    QV_GROUP_PAIRWISE_KEYS(C::IndividualsView, C::SwitchOffer),

    // Participant. Hidden is not forbidden: the insert command itself refuses
    // a participant.
    QV_MODEL_VIEW_EDITING(C::Participant, no),
    QV_MODEL_VIEW_PICTURES(C::Participant),
    {C::Participant, "ID_FormulaType", no, no},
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
    QV_ASSESSMENT_TOOLS(C::Participant, yes),
    // Indicators: a participant is never told of a document.
    QV_NOTE_INFO_PICTURES(C::Participant, no, yes),
    QV_TREE_PANE_TOOLS(C::PartTreePaneShown),
    QV_MODEL_VIEW_RESULTS(C::Participant),
    {C::Participant, "ID_ViewTrashCan", no, keep},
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

#undef QV_MODEL_VIEW_RESULTS
#undef QV_TREE_PANE_TOOLS
#undef QV_MODEL_VIEW_PICTURES
#undef QV_MODEL_VIEW_EDITING

// ---- the assessment and data views ------------------------------------------
// Each view's table runs after the switch's common state, with the Boolean its
// procedure was given (Arg). The rows follow the steps of each view in order.

// The pairwise tabs' tools both users get.
#define QV_PAIRWISE_TOOLS(cond)                                                                                        \
    QV_TREE_EDIT_OFF(cond),                                                                                           \
        QV_EDIT_CAPTIONS(cond, "&Edit", "Edit-TV", "Edit-Data", "Edit-Form", "Edit-Val", "Edit-RTF", "Edit-Prior"),  \
        {cond, "ID_PicRedraw", no, keep}, {cond, "ID_PicNextRow", no, keep}, {cond, "ID_PicNextCol", no, keep},      \
        {cond, "ID_PicParticipants", no, keep}, {cond, "ID_PicTrashCan", no, keep}, {cond, "ID_Compare", yes, yes},  \
        {cond, "ID_AssessmentEdit", yes, yes}, {cond, "ID_Reorder", yes, yes}, {cond, "ID_PicInvert", yes, keep},    \
        {cond, "ID_PicErase", yes, keep}, {cond, "ID_InconTop", yes, yes}, {cond, "ID_CompareVerbal", yes, yes},     \
        {cond, "ID_CompareNumerical", yes, yes}, {cond, "ID_CompareGraphical", yes, yes}

// Serves the normal comparison and the comparison of rating intensities. Arg picks one of two sets
// that share QV_PAIRWISE_TOOLS and differ in freezing, adjusting, reverting and moving. For a
// facilitator on participant 1 the individuals' tool gets shortcut 23, after
// ID_DataAssessIndividual has given it up; on participant 3 with mNextPersonID 4 the switch tool
// gets 21 instead. While ratings are assessed neither applies, and the tabs and moves that would
// leave the comparison are withdrawn.
constexpr Row kPairwise[] = {
    // Rating intensities compared from the ratings tab: only the pairwise tabs.
    QV_TAB(C::AssessingRatings, 0, no),
    QV_TAB(C::AssessingRatings, 7, no),
    QV_TAB(C::AssessingRatings, 8, no),
    QV_TAB(C::AssessingRatings, 2, yes),
    QV_TAB(C::AssessingRatings, 1, yes),
    QV_TAB(C::AssessingRatings, 3, yes),
    {C::AssessingRatings, "ID_GoFormulaGrid", no, no},
    {C::AssessingRatings, "ID_picPairwiseIndividuals", no, no},
    {C::AssessingRatings, "ID_AssessmentPairwiseIndividual", no, no, Other::Shortcut, nullptr, 0},
    {C::AssessingRatings, "ID_SwitchToCombinedAndAssessmentIndividual", no, no},
    {C::AssessingRatings, "ID_SwitchToCombinedAndDataIndividual", keep, keep, Other::Shortcut, nullptr, 0},
    // The group pairwise tools, by who is shown to the facilitator.
    QV_GROUP_PAIRWISE_KEYS(C::PwCombinedToFacilitator, C::PwSwitchToCombined),
    {C::Always, "ID_AssessmentPost", yes, yes},
    {C::Always, "ID_EditCombine", no, keep},
    // The facilitator's set.
    QV_PAIRWISE_TOOLS(C::Arg),
    {C::Arg, "ID_View", no, no},
    {C::ArgNotComparing, "ID_PicInfoYes", no, keep},
    {C::ArgNotComparing, "ID_PicInfoNo", no, keep},
    {C::ArgNotComparing, "ID_PicShowInfoDocs", yes, keep},
    {C::ArgNotComparing, "ID_AssessmentEditX_2", yes, yes},
    {C::Arg, "ID_Structuraladjust", yes, yes},
    {C::Arg, "ID_EditAssessFreezeJudgments", yes, yes},
    {C::ArgModelFile, "ID_PicRevert", yes, keep},
    {C::Arg, "ID_AssessmentEditX_1", yes, keep},
    {C::Arg, "ID_AssessmentEditInfoDocs", yes, keep},
    {C::ArgNotAssessingRatings, "ID_Go_ModelView", yes, yes},
    {C::ArgNotAssessingRatings, "ID_Go_DataGrid", yes, keep},
    {C::ArgNotAssessingRatings, "ID_GoFormulaGrid", yes, yes},
    // The participant's set.
    QV_PAIRWISE_TOOLS(C::NotArg),
    {C::NotArg, "ID_AssessmentEditX_1", no, keep},
    {C::NotArg, "ID_AssessmentEditInfoDocs", no, keep},
    {C::NotArgNotComparing, "ID_PicInfoYes", no, keep},
    {C::NotArgNotComparing, "ID_PicInfoNo", no, keep},
    {C::NotArgNotComparing, "ID_AssessmentEditX_2", yes, yes},
    {C::NotArg, "ID_PicRevert", no, keep},
    {C::NotArgNotAssessingRatings, "ID_Go_ModelView", yes, yes},
    {C::NotArgNotAssessingRatings, "ID_Go_DataGrid", yes, keep},
    // Every user: what the model view shows is not chosen here.
    QV_MODEL_VIEW_OPTIONS_OFF,
    {C::FacParticipantsNotComparing, "ID_AssessmentPropogatetoActiveParticipants", yes, yes},
};

#undef QV_PAIRWISE_TOOLS

// The priorities tab's rows that both users get.
#define QV_PRIORITIES_BASE                                                                                             \
    QV_TREE_EDIT_OFF(C::Always), {C::Always, "ID_AssessmentEditNote", no, keep},                                      \
        QV_EDIT_CAPTIONS(C::Always, "Edit-Asmt", "Edit-TV", "Edit-Data", "Edit-Form", "Edit-Val", "Edit-RTF", "&Edit"), \
        QV_PICTURES_OFF(C::Always), QV_JUDGMENT_PICTURES_OFF(C::Always), QV_ASSESSMENT_TOOLS(C::Always, yes)

// ID_AssessmentEditNote is hidden with the shared rows and shown again near the end, so the later
// row counts and must stay behind. The facilitator's group button is enabled whatever the model
// holds, but shown only when mNextPersonID is above 1. While ratings are assessed, the rows for
// moving to the other views are skipped, so those tools keep the state the common rows gave them.
constexpr Row kPriorities[] = {
    // Rating intensities: no model view and no normalising.
    QV_TAB(C::AssessingRatings, 0, no),
    {C::AssessingRatings, "chkNormalize", no, keep, Other::PaneButton},
    {C::AssessingRatings, "ID_CompareVerbal", yes, yes},
    {C::AssessingRatings, "ID_CompareNumerical", yes, yes},
    {C::AssessingRatings, "ID_CompareGraphical", yes, yes},
    {C::NotAssessingRatings, "chkNormalize", yes, keep, Other::PaneButton},
    QV_TAB(C::NotAssessingRatings, 0, yes),
    // The facilitator's group pairwise button, shown while the model has participants.
    {C::ArgParticipantsExist, "ID_picPairwiseIndividuals", yes, keep},
    {C::Arg, "ID_picPairwiseIndividuals", keep, yes},
    QV_PRIORITIES_BASE,
    QV_TAB(C::Arg, 4, yes),
    // Both users: the moves to the other views.
    {C::NotAssessingRatings, "ID_Go_ModelView", yes, yes},
    {C::NotAssessingRatings, "ID_Go_DataGrid", yes, yes},
    {C::NotAssessingRatings, "ID_GoFormulaGrid", yes, yes},
    {C::Always, "ID_CalculatedEdit", yes, yes},
    QV_MODEL_VIEW_OPTIONS_OFF,
    {C::Always, "ID_AssessmentEditNote", yes, yes},
    {C::Always, "ID_AssessmentEditX_2", yes, yes},
    {C::Always, "ID_PicFontUp", yes, keep},
    {C::Always, "ID_PicFontDown", yes, keep},
};

#undef QV_PRIORITIES_BASE

// Changes little beyond the common state: the node editing goes, the assessment tools come. Arg
// true brings the three moves to the other views, Arg false brings ID_ViewMode instead, so a
// participant is not offered these moves by this table.
constexpr Row kSynthesis[] = {
    QV_TAB(C::Always, 0, yes),
    QV_TREE_EDIT_OFF(C::Always),
    QV_ASSESSMENT_TOOLS(C::Always, yes),
    {C::Arg, "ID_Go_ModelView", yes, yes},
    {C::Arg, "ID_Go_DataGrid", yes, keep},
    {C::Arg, "ID_GoFormulaGrid", yes, yes},
    {C::NotArg, "ID_ViewMode", yes, yes},
    QV_MODEL_VIEW_OPTIONS_OFF,
};

// Does not look at the user at all: each row is C::Always, so facilitator and participant get the
// same tools here. The value menu is the one captioned "&Edit" and the one shown; the other edit
// headings get longer names to tell them apart.
constexpr Row kAltValues[] = {
    QV_TAB(C::Always, 0, yes),
    QV_TREE_EDIT_OFF(C::Always),
    QV_EDIT_CAPTIONS(C::Always, "Edit-Asmt", "Edit-TV", "Edit-Data", "Edit-Form", "&Edit", "Edit-RTF", "Edit-Prior"),
    QV_PICTURES_OFF(C::Always),
    QV_JUDGMENT_PICTURES_OFF(C::Always),
    QV_ASSESSMENT_TOOLS(C::Always, no),
    {C::Always, "ID_ValueEdit", yes, yes},
    {C::Always, "ID_Go_ModelView", yes, yes},
    {C::Always, "ID_Go_DataGrid", yes, keep},
    {C::Always, "ID_GoFormulaGrid", yes, yes},
    QV_MODEL_VIEW_OPTIONS_OFF,
};

// The current formula's editor tab is only ever shown here, so an old one has to be hidden
// beforehand, which the LLCRITFORMULAS mode does with kHide10And9. For type 5 tab 10 appears, for
// type 2 tab 9, for type 3 neither. ID_PicRevert is hidden only when Arg is false; otherwise the
// state set by the user's rows stands.
constexpr Row kFormulas[] = {
    QV_TAB(C::Always, 0, yes),
    QV_TAB(C::Always, 7, yes),
    QV_TAB(C::Always, 5, no),
    // The editor's tab of the current formula; no formula, or a type that is
    // no number, offers none and withdraws none.
    QV_TAB(C::FormulaRatingsOrStep, 10, yes),
    QV_TAB(C::FormulaCurve, 9, yes),
    {C::Always, "ID_View", no, no},
    QV_TREE_EDIT_OFF(C::Always),
    QV_EDIT_CAPTIONS(C::Always, "Edit-Asmt", "Edit-TV", "Edit-Data", "&Edit", "Edit-Val", "Edit-RTF", "Edit-Prior"),
    QV_PICTURES_OFF(C::Always),
    {C::NotArg, "ID_PicRevert", no, keep},
    {C::Always, "ID_PicInvert", no, keep},
    {C::Always, "ID_PicErase", no, keep},
    QV_ASSESSMENT_TOOLS(C::Always, no),
    {C::Arg, "ID_picPairwiseIndividuals", no, no},
    {C::Always, "ID_FormulaEdit", yes, yes},
    {C::Always, "ID_FormulaType", yes, yes},
    {C::Always, "ID_Go_ModelView", yes, yes},
    {C::Always, "ID_Go_DataGrid", yes, keep},
    {C::Always, "ID_GoFormulaGrid", no, no},
    QV_TAB(C::Always, 8, yes),
    QV_MODEL_VIEW_OPTIONS_OFF,
    {C::Always, "ID_PicFontUp", yes, keep},
    {C::Always, "ID_PicFontDown", yes, keep},
};

// The data grid: its frame, the facilitator's and the participant's tools, its tail.
constexpr Row kAltsDataFrame[] = {
    QV_TAB(C::Always, 0, yes),
    QV_TAB(C::Always, 8, yes),
    QV_TAB(C::Always, 5, no),
    {C::Always, "ID_AssessmentPost", yes, yes},
    {C::Always, "ID_picRatingsIndividuals", no, no},
    {C::Always, "ID_DataAssessIndividual", no, no},
    {C::Always, "ID_SwitchToCombinedAndDataIndividual", no, no, Other::Shortcut, nullptr, 0},
    {C::Always, "ID_SwitchToCombinedAndAssessmentIndividual", keep, keep, Other::Shortcut, nullptr, 0},
    {C::Always, "ID_AssessmentPairwiseIndividual", keep, keep, Other::Shortcut, nullptr, 0},
    {C::Always, "ID_Compare", no, no},
    {C::Always, "ID_picPairwiseIndividuals", no, no},
    {C::Always, "ID_picPlotAlts", yes, yes},
    {C::Always, "ID_Plot", yes, yes},
    {C::TotalsAndCostsChecked, "ID_PlotCostsvsBenefits", yes, yes},
};

// The grid's view tools, both users'. The tree tools follow the tree pane
// beside the grid (its check on ID_ViewDataHierarchy); the level tool's
// shown and enabled states are the user's own (thruShown, thruEnabled).
#define QV_DATA_VIEW_TOOLS(cond, thruShown, thruEnabled, formulaType, totalsChecked)                                 \
    QV_EDIT_CAPTIONS(cond, "Edit-Asmt", "Edit-TV", "&Edit", "Edit-Form", "Edit-Val", "Edit-RTF", "Edit-Prior"),      \
        {cond, "ID_chkAutoRedraw", yes, yes}, {cond, "ID_ViewAutoRedraw", yes, yes},                                 \
        {cond, "ID_ViewExpandAll", yes, keep}, {cond, "ID_ViewContractAll", yes, keep},                              \
        {cond, "ID_ViewContractAll", keep, when(C::DataHierarchyChecked)},                                            \
        {cond, "ID_ViewExpandAll", keep, when(C::DataHierarchyChecked)},                                              \
        {cond, "ID_ViewThruLevel", thruShown, thruEnabled},                                                           \
        {cond, "ID_ViewRedraw", keep, when(C::DataHierarchyChecked)},                                                 \
        {cond, "ID_ViewAutoRedraw", keep, when(C::DataHierarchyChecked)}, {cond, "ID_ViewRedraw", yes, keep},        \
        {cond, "ID_ViewLocalGlobal", yes, yes}, {cond, "ID_DataEdit", yes, yes},                                     \
        {cond, "ID_ViewDataTotalCost_1", yes, yes}, {cond, "ID_ViewDataTotalCost_2", yes, yes},                      \
        {cond, "ID_ViewDataHierarchy", yes, keep}, {cond, "ID_ViewFormulasMusts", yes, keep},                        \
        {cond, "ID_FormulaType", formulaType, formulaType}, {totalsChecked, "ID_DataTotalColumn", yes, yes}

// Editing the alternatives and their data, offered (yes) or withdrawn (no).
#define QV_DATA_EDITING(cond, v, withParticipants, curveAndRatings)                                                    \
    {cond, "ID_DataEditDeleteAlternative", v, keep}, {cond, "ID_DataEditAlternative", v, v},                         \
        {withParticipants, "ID_EditReplicateData", v, v}, {cond, "ID_DataEditInfo", v, keep},                        \
        {cond, "ID_DataEditInfoDocs", v, keep}, {cond, "ID_DataEditFormulaType", v, keep},                           \
        {curveAndRatings, "ID_DataEditUtilityCurve", v, keep}, {curveAndRatings, "ID_DataEditRatings", v, keep}

// The note and document pictures: the documents' picture shown, the document
// the pane showed forgotten.
#define QV_DATA_NOTE_PICTURES(cond, noteNo)                                                                            \
    {cond, "ID_PicNoteYes", no, keep}, {cond, "ID_PicNoteNo", noteNo, keep}, {cond, "ID_PicInfoYes", no, keep},      \
        {cond, "ID_PicShowInfoDocs", yes, keep}, {cond, "ID_PicInfoNo", no, keep},                                   \
        {cond, "", keep, keep, Other::Action, nullptr, int(Act::ClearInfoDocLoaded)}

// The move after an entry, while the grid moves on by itself (down or
// across), and the pictures that invert and erase, hidden.
#define QV_DATA_MOVES(down, across, cond)                                                                              \
    {down, "ID_PicNextRow", yes, yes}, {down, "ID_PicNextCol", no, keep}, {across, "ID_PicNextRow", no, keep},       \
        {across, "ID_PicNextCol", yes, yes}, {cond, "ID_PicInvert", no, keep}, {cond, "ID_PicErase", no, keep}

// The File entry is renamed to "O&utput" because the model view names it "Inp&ut/Output" and a
// caption lasts until it is set again. In the view tools ID_ViewAutoRedraw is first enabled and
// then tied to the check on ID_ViewDataHierarchy, so the second row decides. With automatic moving
// on and direction 0 the next-row button shows and next-column hides; any other direction turns
// this round. A column of type 4 or 5 brings tab 10, one of type 1 or 2 brings tab 9.
constexpr Row kAltsDataFacilitator[] = {
    // Output and the exchange with other programs and databases.
    {C::Facilitator, "ID_FileInput/Output", yes, yes, Other::EntryCaption, "ID_File|O&utput"},
    {C::Facilitator, "ID_FileIODatabyInstanceToExcel", yes, yes},
    {C::Facilitator, "ID_FileIOValuesbyInstanceToExcel", yes, yes},
    {C::Facilitator, "ID_FileIOValuesbyInstancetoExcelPivotTable", yes, yes},
    {C::Facilitator, "ID_FileIOPrioritiesbyInstancetoExcel", yes, yes},
    {C::Facilitator, "ID_FileIOPrioritiesbyInstancetoExcelPivotTable", yes, yes},
    {C::Facilitator, "ID_FileIOTotalsbyInstancetoExcel", yes, yes},
    {C::Facilitator, "ID_FileIOTotalsbyInstancetoExcelPivotTable", yes, yes},
    {C::Facilitator, "ID_DataInterchange", yes, yes},
    {C::Facilitator, "ID_Mapping", yes, yes},
    {C::Facilitator, "ID_picLinktoExternalDB", yes, keep},
    {C::Facilitator, "ID_DataEditColumn", yes, yes},
    {C::FacUDColumns, "ID_ViewUDcolumns", yes, yes},
    {C::FacMappingExists, "ID_ViewMapKey", yes, yes},
    {C::FacParticipantsExist, "ID_CreateExcelAltInstancePivotTable", yes, yes},
    // Tree editing off; inserting an alternative named for the grid.
    QV_NODE_EDIT(C::Facilitator, no),
    {C::Facilitator, "ID_EditalternativeX_1", keep, yes, Other::AllCaptions, "Ins&ert Alternative"},
    QV_DATA_VIEW_TOOLS(C::Facilitator, yes, when(C::DataHierarchyChecked), yes, C::FacTotalsChecked),
    {C::Facilitator, "ID_PicCalculateGreen", no, keep},
    {C::Facilitator, "ID_PicCalculateRed", no, keep},
    {C::Facilitator, "ID_PicCalculateYellow", no, keep},
    QV_DATA_EDITING(C::Facilitator, yes, C::FacParticipantsExist, C::FacPeopleWindowClosed),
    // Clearing, notes and documents.
    {C::Facilitator, "ID_DataClearall", yes, yes},
    {C::Facilitator, "ID_DataLoadFromDB", no, keep},
    QV_DATA_NOTE_PICTURES(C::Facilitator, yes),
    QV_DATA_MOVES(C::FacAutoDown, C::FacAutoAcross, C::Facilitator),
    {C::FacAutoTotals, "ID_ViewMode", yes, yes},
    {C::Facilitator, "ID_PicRedraw", yes, keep},
    // Participants.
    {C::FacParticipantsListed, "ID_cmbPerson", yes, keep},
    {C::Facilitator, "ID_GoPeople", yes, yes},
    {C::Facilitator, "ID_GoPersonSwitch", yes, yes},
    {C::Facilitator, "ID_PicParticipants", yes, keep},
    // The editor's tab of the current column's formula; a column outside the
    // covering objectives, or one without a formula, offers none.
    QV_TAB(C::FacColumnRatingsOrStep, 10, yes),
    QV_TAB(C::FacColumnCurve, 9, yes),
    {C::Facilitator, "ID_Go_ModelView", yes, yes},
    {C::Facilitator, "ID_GoFormulaGrid", yes, yes},
    QV_TAB(C::Facilitator, 7, yes),
    {C::FacParticipantsExist, "ID_DataEditCombine", yes, yes},
    {C::Facilitator, "ID_EditDataFreezeJudgments", yes, yes},
    {C::FacNoLink, "ID_DataAssessLinkViaPairwise", no, no},
};

// Keeps the grid readable for a participant and takes the editing away, using the same groups as
// the facilitator's table with "no" in place of "yes". Erasing and extracting go by who is on
// view: with mPID 1 they are withdrawn, with any other number shown and enabled. ID_ViewThruLevel
// follows the check on ID_ViewDataHierarchy in its visibility, where the facilitator's follows it
// in being enabled.
constexpr Row kAltsDataParticipant[] = {
    QV_TREE_EDIT_OFF(C::Participant),
    {C::Participant, "ID_PicRedraw", yes, keep},
    {C::Participant, "ID_PicParticipants", no, keep},
    {C::Participant, "ID_PicTrashCan", no, keep},
    {C::Participant, "ID_PicCalculateGreen", no, keep},
    {C::Participant, "ID_PicCalculateRed", no, keep},
    {C::Participant, "ID_PicCalculateYellow", no, keep},
    {C::Participant, "ID_PicNoteYellow", no, keep},
    QV_JUDGMENT_PICTURES_OFF(C::Participant),
    {C::Participant, "ID_PicPairwise", no, keep},
    {C::Participant, "ID_AssessmentPairwise", no, no},
    {C::Participant, "ID_AssessmentQuestionnaire", no, no},
    {C::Participant, "ID_DataAssessLinkViaPairwise", no, no},
    QV_DATA_VIEW_TOOLS(C::Participant, when(C::DataHierarchyChecked), keep, no, C::PartTotalsChecked),
    // No editing of alternatives, columns, formulas or documents.
    QV_DATA_EDITING(C::Participant, no, C::PartParticipantsExist, C::Participant),
    {C::Participant, "ID_DataEditColumn", no, no},
    {C::Participant, "ID_DataEditStep", no, no},
    {C::Participant, "ID_DataClearall", no, keep},
    {C::Participant, "ID_DataLoadFromDB", no, keep},
    QV_DATA_NOTE_PICTURES(C::Participant, no),
    QV_DATA_MOVES(C::PartAutoDown, C::PartAutoAcross, C::Participant),
    {C::Participant, "ID_Go_ModelView", yes, yes},
    {C::Participant, "ID_DataEditCombine", no, no},
    // Erasing and extracting data, except for the combined participant.
    {C::PartCombinedShown, "ID_DataEditErase", no, no},
    {C::PartCombinedShown, "ID_DataEditExtractToHierarchy", no, no},
    {C::PartCombinedShown, "ID_DataEditAlternative", no, no},
    {C::PartNotCombinedShown, "ID_DataEditErase", yes, yes},
    {C::PartNotCombinedShown, "ID_DataEditExtractToHierarchy", yes, yes},
};

#undef QV_DATA_MOVES
#undef QV_DATA_NOTE_PICTURES
#undef QV_DATA_EDITING
#undef QV_DATA_VIEW_TOOLS

// Undoes for this view what the first and common rows did: the heading goes back on the bar and
// the three entries into the allocation menu, at positions 1 to 3 in that order. The allocation
// tools are shown always but enabled only from two alternatives on. For a facilitator on
// participant 1 ID_DataAssessIndividual gets shortcut 23; on participant 3, with more than one
// possible and the individuals' data not on view, ID_SwitchToCombinedAndDataIndividual gets 21.
constexpr Row kAltsDataTail[] = {
    // The data grid's "&Assessment" back on the menu bar, after "Edit-Form"
    // (position 8 counts the hidden headings too); never twice.
    {C::Always, "ID_DataAssess", keep, keep, Other::InsertOnBand, "Menu", 8},
    {C::Always, "ID_DataGridCellPropogateDatatoActiveParticipants", no, no},
    // The combined participant's data: the individuals on Ctrl+W.
    {C::IndividualDataView, "ID_DataGridCellPropogateDatatoActiveParticipants", yes, yes},
    {C::IndividualDataView, "ID_picRatingsIndividuals", yes, yes},
    {C::IndividualDataView, "ID_DataAssessIndividual", yes, yes},
    {C::IndividualDataView, "ID_AssessmentPairwiseIndividual", keep, keep, Other::Shortcut, nullptr, 0},
    {C::IndividualDataView, "ID_DataAssessIndividual", keep, keep, Other::Shortcut, nullptr, 23},
    // Another participant shown to the facilitator: the switch to the combined on Ctrl+U.
    {C::DataSwitchOfferDataColumn, "ID_DataGridCellPropogateDatatoActiveParticipants", yes, yes},
    {C::DataSwitchOffer, "ID_picRatingsIndividuals", yes, yes},
    {C::DataSwitchOffer, "ID_SwitchToCombinedAndDataIndividual", yes, yes},
    {C::DataSwitchOffer, "ID_SwitchToCombinedAndDataIndividual", keep, keep, Other::Shortcut, nullptr, 21},
    {C::Always, "ID_DataViewDataValues", when(C::NotCombinedShown), when(C::NotCombinedShown)},
    QV_MODEL_VIEW_OPTIONS_OFF,
    {C::Always, "ID_PicFontUp", yes, keep},
    {C::Always, "ID_PicFontDown", yes, keep},
    {C::Always, "ID_ResourceAllocation", yes, keep},
    {C::Always, "ID_picAllotrix", yes, keep},
    // Allocation needs two alternatives; its three methods go back in its menu.
    {C::TwoGlobalAlts, "ID_ResourceAllocation", keep, yes},
    {C::TwoGlobalAlts, "ID_picAllotrix", keep, yes},
    {C::Always, "ID_ResourceAllocationUsingSolver", keep, keep, Other::InsertInMenu, "ID_ResourceAllocation", 1},
    {C::Always, "ID_subResourceAllocationWithoutExcel", keep, keep, Other::InsertInMenu, "ID_ResourceAllocation", 2},
    {C::Always, "ID_subResourceAllocationUsingXA", keep, keep, Other::InsertInMenu, "ID_ResourceAllocation", 3},
};

// The editors of a formula (tabs 9 and 10) only take away: no moves, no
// assessment, no tree editing, no pictures of the other views.
#define QV_FORMULA_EDITOR_TOOLS                                                                                        \
    {C::Always, "ID_Go", no, no}, QV_TREE_EDIT_OFF(C::Always), QV_PICTURES_OFF(C::Always),                           \
        QV_JUDGMENT_PICTURES_OFF(C::Always), QV_ASSESSMENT_TOOLS(C::Always, no),                                      \
        {C::Always, "ID_picPairwiseIndividuals", no, no}, {C::Always, "ID_DataAssessLinkViaPairwise", no, no},       \
        QV_MODEL_VIEW_OPTIONS_OFF

// Hides the tabs of the other views and tab 9, the other editor. Tab 10 is not mentioned, as the
// mode shows it by its own row, and tab 0 is hidden by kRatingsBefore for the facilitator only.
// Both RATINGS and STEP use this table.
constexpr Row kRatingsAndStep[] = {
    QV_TAB(C::Always, 3, no), QV_TAB(C::Always, 1, no), QV_TAB(C::Always, 2, no), QV_TAB(C::Always, 7, no),
    QV_TAB(C::Always, 8, no), QV_TAB(C::Always, 4, no), QV_TAB(C::Always, 9, no),
    QV_FORMULA_EDITOR_TOOLS,
};

// Needs fewer tab rows than the ratings table: kHide10And9 has already taken tab 10 away for this
// mode, and kShow9 brings the editor's own tab.
constexpr Row kUtilityCurve[] = {
    QV_TAB(C::Always, 7, no), QV_TAB(C::Always, 8, no), QV_TAB(C::Always, 0, no),
    QV_FORMULA_EDITOR_TOOLS,
};

#undef QV_FORMULA_EDITOR_TOOLS

// ---- the panes beside the tree ----------------------------------------------

// What neither pane offers: the next unassessed node, the list beside the
// tree, the editing of nodes; both offer the font size.
#define QV_SIDE_PANE_TOOLS                                                                                             \
    {C::Always, "ID_NextUnassessed", no, no}, {C::Always, "ID_ViewAltsOrChildren", no, no},                          \
        {C::Always, "ID_EditInsertChild", no, no}, {C::Always, "ID_EditIsertSibling", no, no},                       \
        {C::Always, "ID_EditPasteChildrenFromClipboard", no, no}, {C::Always, "ID_EditDeleteNode", no, no},          \
        {C::Always, "ID_EditPlexToTrashCan", no, no}, {C::Always, "ID_PicFontUp", yes, keep},                        \
        {C::Always, "ID_PicFontDown", yes, keep}

// Applied when the cluster pane takes the tree's place: tools that act on a tree's levels,
// branches and redraw have nothing to work on and are withdrawn. The last row checks the pane's
// entry in the View menu, with the model's flag for user changes held at false while it does so.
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
    QV_SIDE_PANE_TOOLS,
    {C::Always, "ID_EditItem", yes, yes},
    {C::Always, "ID_ViewClusterView", keep, keep, Other::Checked, nullptr, 1},
};

// Takes the shared side-pane rows and, unlike the cluster pane, also withdraws ID_EditItem and the
// attaching of images, then checks its own View entry.
constexpr Row kProConPane[] = {
    QV_SIDE_PANE_TOOLS,
    {C::Always, "ID_EditItem", no, no},
    {C::Always, "ID_EditAttachNodeImage", no, no},
    {C::Always, "ID_EditAttachAltImage", no, no},
    {C::Always, "ID_ViewAlternativeProCon", keep, keep, Other::Checked, nullptr, 1},
};

#undef QV_SIDE_PANE_TOOLS
#undef QV_GROUP_PAIRWISE_KEYS
#undef QV_NOTE_INFO_PICTURES
#undef QV_ASSESSMENT_TOOLS
#undef QV_JUDGMENT_PICTURES_OFF
#undef QV_TAB
#undef QV_PICTURES_OFF
#undef QV_MODEL_VIEW_OPTIONS_OFF
#undef QV_EDIT_CAPTIONS
#undef QV_TREE_EDIT_OFF
#undef QV_NODE_EDIT

// The alternatives menu and the View menu's entry by what the list beside the
// tree shows: 1 alternatives, 2 children, 0 alternative priorities.
// The alternatives menu's first four entries and the information tool, offered or not.
#define QV_ALTERNATIVE_ENTRIES(v)                                                                                      \
    {C::Always, "ID_EditalternativeX_1", keep, v}, {C::Always, "ID_EditalternativeX_2", keep, v},                    \
        {C::Always, "ID_EditalternativeX_3", keep, v}, {C::Always, "ID_EditalternativeX_4", keep, v},                \
        {C::Always, "ID_EditInformation", v, v}

// The captions name the list that a click would bring, not the one on view: with the alternatives
// shown, both entries offer the children. Both must be set together, since they stand for the same
// command in two menus.
constexpr Row kAltsShown[] = {
    QV_ALTERNATIVE_ENTRIES(yes),
    {C::Always, "ID_EditalternativeX_6", keep, keep, Other::AllCaptions, "&View Children of Current Node"},
    {C::Always, "ID_ViewAltsOrChildren", keep, keep, Other::AllCaptions, "View &Children of Current Node"},
};
// The counterpart of kAltsShown: the captions offer the alternatives, and the entries that work on
// alternatives are disabled, as there are none to pick in a list of children. They keep their
// place in the menu; only ID_EditInformation is hidden as well.
constexpr Row kChildrenShown[] = {
    {C::Always, "ID_EditalternativeX_6", keep, keep, Other::AllCaptions, "&View Alternatives"},
    {C::Always, "ID_ViewAltsOrChildren", keep, keep, Other::AllCaptions, "View &Alternatives"},
    QV_ALTERNATIVE_ENTRIES(no),
};
// Only the two captions change. The alternative entries keep whatever state the last view of the
// list gave them.
constexpr Row kPrioritiesShown[] = {
    {C::Always, "ID_EditalternativeX_6", keep, keep, Other::AllCaptions, "&View Alternative priorities"},
    {C::Always, "ID_ViewAltsOrChildren", keep, keep, Other::AllCaptions, "View &Alternative priorities"},
};

#undef QV_ALTERNATIVE_ENTRIES

} // namespace

// The spans returned by these functions point to static tables, so they stay valid for the whole
// run and may be kept by the caller.
std::span<const Row> clusterView() { return kClusterView; }
std::span<const Row> proConPane() { return kProConPane; }
// Any value other than 0, 1 or 2 gives an empty span, and applying that changes nothing.
std::span<const Row> altsOrChildren(int shown) {
    switch (shown) {
    case 1: return kAltsShown;
    case 2: return kChildrenShown;
    case 0: return kPrioritiesShown;
    default: return {};
    }
}

std::span<const Row> pairwiseModes() { return kPairwise; }
std::span<const Row> priorities() { return kPriorities; }
std::span<const Row> synthesis() { return kSynthesis; }
std::span<const Row> altValues() { return kAltValues; }
std::span<const Row> formulas() { return kFormulas; }
std::span<const Row> altsDataFrame() { return kAltsDataFrame; }
std::span<const Row> altsDataFacilitator() { return kAltsDataFacilitator; }
std::span<const Row> altsDataParticipant() { return kAltsDataParticipant; }
std::span<const Row> altsDataTail() { return kAltsDataTail; }
std::span<const Row> ratingsAndStep() { return kRatingsAndStep; }
std::span<const Row> utilityCurve() { return kUtilityCurve; }

std::span<const Row> firstTools() { return kFirstTools; }
std::span<const Row> paneButtons() { return kPaneButtons; }
std::span<const Row> commonReset() { return kCommonReset; }
std::span<const Row> userPath() { return kUserPath; }
std::span<const Row> closingTools() { return kClosingTools; }
std::span<const Row> treeView() { return kTreeView; }
std::span<const Mode> modes() { return kModes; }
// For a mode that kModes does not list: its first rows are the same as those of the model view,
// tabs 10 and 9 hidden.
std::span<const Row> otherModeBefore() { return kHide10And9; }

// Collects the tool keys that the tables name, in the order in which they are met. Keys differing
// only in case count as one and the first spelling is kept: "ID_TVEdit" from the common rows
// stands for "ID_TvEdit" in the model view as well.
QStringList keysNamed() {
    QSet<QString> seen;
    QStringList keys;
    auto add = [&](std::span<const Row> rows) {
        for (const Row &r : rows) {
            // Skips rows without a key before the kind is looked at; tab and action rows have an
            // empty one.
            if (!r.key || !*r.key) continue;
            // These kinds name a widget, a tab or a step and not a tool of the toolbar, so their
            // keys would not be found there.
            if (r.other == Other::PaneButton || r.other == Other::PaneAppearance || r.other == Other::Tab ||
                r.other == Other::Action)
                continue;
            const QString k = QString::fromLatin1(r.key);
            if (!seen.contains(k.toLower())) {
                seen.insert(k.toLower());
                keys << k;
            }
            // For this kind and the two below, text holds a second tool key: the entry to remove,
            // the menu before the bar ("ID_File" from "ID_File|O&utput"), or the menu to insert
            // into. These are added without a look at the keys already seen, so the list can hold
            // them more than once. The band named by InsertOnBand is left out, as it is no tool.
            if (r.other == Other::RemoveEntry && r.text) keys << QString::fromLatin1(r.text);
            if (r.other == Other::EntryCaption && r.text) keys << QString::fromLatin1(r.text).section(QLatin1Char('|'), 0, 0);
            if (r.other == Other::InsertInMenu && r.text) keys << QString::fromLatin1(r.text);
        }
    };
    // A new table has to be added here by hand, or its tools go unreported. The pane buttons'
    // table and the modes' tab rows are not listed because none of their rows names a tool.
    for (auto rows : {firstTools(), commonReset(), userPath(), closingTools(), treeView(), clusterView(), proConPane(),
                       altsOrChildren(0), altsOrChildren(1), altsOrChildren(2), pairwiseModes(), priorities(), synthesis(),
                       altValues(), formulas(), altsDataFrame(), altsDataFacilitator(), altsDataParticipant(),
                       altsDataTail(), ratingsAndStep(), utilityCurve()})
        add(rows);
    return keys;
}

} // namespace ToolStates
