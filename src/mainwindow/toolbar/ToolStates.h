// The tool states of the view modes as data. A row names a tool by key and
// what to do with it: its shown and enabled states (yes, no, unchanged, or a
// named condition), and one other property (a caption, a shortcut, a check
// mark, a tab, a popup-menu entry removed, a pane button, a window member).
// Conditions are named predicates read when their row is reached, so a row
// sees what the rows before it set. One applier walks a table in order; on one
// path the last assignment wins.
//
// The switch (SetMainToolbar) and the model view's procedure run only through
// these tables; a later view adds its rows and its mode to the mode table.
#pragma once

#include <QString>
#include <optional>
#include <span>

class frmMain;

namespace ToolStates {

// Named conditions. Each reads the window (and the mode being applied) at the
// moment its row is reached.
enum class C : unsigned char {
    Always,
    Facilitator,
    Participant,
    ModelOpen,
    FacModelOpen,          // facilitator with a model open
    ModelFile,             // the model is stored in a model file
    StructuringOff,
    StructuringPanesPossible,   // the tree holds nodes and structuring is on
    BlankToolsOn,
    NotBlankToolsOn,
    FacNotAssessingRatings,
    ModelView,             // the mode, upper-cased, is the model view
    ReturnToRatingsPossible,
    NotReturnToRatingsPossible,
    PrioritiesTabOffered,  // the selected node is assessed and has something to compare
    NotPrioritiesTabOffered,
    FacModelOpenNoAltsActive,
    FacModelOpenAltsActive,
    NoRevertPoints,
    RevertPointsAndFile,
    ProsConsHidden,
    AltsActive,
    ParticipantsExist,
    TreePaneShown,
    FacTreePaneShown,
    InfoYes,
    PicInfoYesHidden,      // read back from the toolbar
    TrashNotEmpty,
    TrashEmpty,
    FacTrashNotEmpty,
    FacTrashEmpty,
    ParticipantsListed,
    FacParticipantsListed,
    IndividualsView,
    SwitchOffer,           // only when the individuals view is not offered
    ProsConsListLoaded,
    NotProsConsListLoaded,
    StructuringOn,
    StructuringOnProsConsLoaded,
    StructuringOnProsConsNotLoaded,
    NotAltProConPaneShown,
    PartTreePaneShown,
    PartTreePaneProsConsHidden,
    PartTreePaneProsConsShown,
    FacTreePaneProsConsHidden,
    FacTreePaneProsConsShown,
    // The assessment and data views. "Arg" is the Boolean the mode procedure
    // was given (the facilitator's set when true).
    Arg,
    NotArg,
    AssessingRatings,      // the pairwise tabs compare the rating intensities
    NotAssessingRatings,
    PwCombinedToFacilitator,   // not rating intensities, the combined participant shown to the facilitator
    PwSwitchToCombined,        // not rating intensities, another participant shown to the facilitator, participants exist
    ArgNotComparing,
    ArgModelFile,
    ArgNotAssessingRatings,
    NotArgNotComparing,
    NotArgNotAssessingRatings,
    FacParticipantsNotComparing,
    ArgParticipantsExist,
    FormulaRatingsOrStep,  // the current objective's formula is of type 4 or 5
    FormulaCurve,          // ... of type 1 or 2
    TotalsAndCostsChecked,
    IndividualDataView,    // the combined participant's data with the individuals offered
    DataSwitchOffer,       // only when the individual data are not offered
    DataSwitchOfferDataColumn,
    NotCombinedShown,      // mPID is not 1
    TwoGlobalAlts,
    DataHierarchyChecked,  // the tree pane beside the data grid is shown
    FacUDColumns,
    FacMappingExists,
    FacParticipantsExist,
    FacTotalsChecked,
    FacPeopleWindowClosed,
    FacAutoDown,
    FacAutoAcross,
    FacAutoTotals,
    FacColumnRatingsOrStep,   // the data grid's current column's formula is of type 4 or 5
    FacColumnCurve,           // ... of type 1 or 2
    FacNoLink,                // fewer than two global alternatives, or linking off
    PartTotalsChecked,
    PartParticipantsExist,
    PartAutoDown,
    PartAutoAcross,
    PartCombinedShown,
    PartNotCombinedShown,
};

// A shown or enabled cell.
struct V {
    enum Kind : unsigned char { Unchanged, Yes, No, When } kind = Unchanged;
    C cond = C::Always;
};
inline constexpr V keep{V::Unchanged, C::Always};
inline constexpr V yes{V::Yes, C::Always};
inline constexpr V no{V::No, C::Always};
constexpr V when(C c) { return V{V::When, c}; }

// The other property a row sets.
enum class Other : unsigned char {
    None,
    MenuBarCaption,   // text: the caption of the tool's entry on the menu bar "Menu"
    EntryCaption,     // text: the caption of the tool's entry in the menu of tool `arg` (a key)
    AllCaptions,      // text: the caption of every entry of the tool
    Shortcut,         // code: 0 none, 1 to 26 Ctrl+A to Ctrl+Z
    Checked,          // code 1 or 0, set with mStateWasChangedByUser false
    RemoveEntry,      // take the entry `arg` out of the tool's menu; a missing entry is skipped
    RemoveFromMenuBar,// take the tool off the menu bar "Menu"; a missing entry is skipped
    Tab,              // key unused; `code` is the tab, `shown` says shown or hidden
    PaneButton,       // key names a control of the window (a pane button, chkNormalize); shown sets it
    PaneAppearance,   // key names a pane button; code is its look (2 not current, 3 current)
    Action,           // code is an Act
    InsertOnBand,     // place the tool on the band `text` at position `code`, unless it stands there
    InsertInMenu,     // place the tool in the menu of tool `text` at position `code`, unless it stands there
};

enum class Act : int {
    ClearComparingIntensities,
    TrashIconOn,
    TrashIconOff,
    ShowTrashTree,
    EnableToolsAfterBlank,
    ClearInfoDocLoaded,
};

struct Row {
    C when;               // the row runs only while this holds
    const char *key;      // the tool (or pane button) by key, matched without regard to case
    V shown;
    V enabled;
    Other other = Other::None;
    const char *text = nullptr;   // caption, or the key an entry lives in / is removed
    int code = 0;
};

// What a table is applied for.
struct Context {
    Context(frmMain &window, QString mode, bool argument = false) : m(window), modeUpper(std::move(mode)), arg(argument) {}
    frmMain &m;
    QString modeUpper;
    bool arg = false;                          // the mode procedure's Boolean
    mutable std::optional<bool> participants;  // counted once per switch from the window's own model
};

bool holds(C c, const Context &ctx);
void applyRows(std::span<const Row> rows, const Context &ctx);

// The switch's tables, in the order they run.
std::span<const Row> firstTools();
std::span<const Row> paneButtons();       // the pane buttons when the blank state is not on
std::span<const Row> commonReset();
std::span<const Row> userPath();          // facilitator's or participant's rows
std::span<const Row> closingTools();
std::span<const Row> treeView();          // the model view's procedure
std::span<const Row> clusterView();       // the affinity diagram in the left-hand pane
std::span<const Row> proConPane();        // one alternative's pros and cons in the left-hand pane
std::span<const Row> altsOrChildren(int shown);   // 1 alternatives, 2 children, 0 priorities; else none
// The assessment and data views' procedures, each applied with its Boolean.
std::span<const Row> pairwiseModes();
std::span<const Row> priorities();
std::span<const Row> synthesis();
std::span<const Row> altValues();
std::span<const Row> formulas();
std::span<const Row> altsDataFrame();        // before the user's branch
std::span<const Row> altsDataFacilitator();
std::span<const Row> altsDataParticipant();
std::span<const Row> altsDataTail();
std::span<const Row> ratingsAndStep();
std::span<const Row> utilityCurve();

// The pairwise tabs' tools outside a switch (the documents toggle). Every
// caller passes mFacilitator, so a participant never gets the facilitator's set.
void SetToolbarForPairwiseModes(frmMain &m, bool facilitator);

// The alternatives menu and the View menu's entry for what the list beside the
// tree shows (mShowAlternativesOrChildren).
void subSetAltsOrChildrenMenus(frmMain &m);

// The mode table: a mode's tabs before its procedure, its procedure, its tabs
// after. A mode that matches no row is applied with `otherModeBefore` and no
// procedure.
// A procedure reads the Boolean it was given from ctx.arg.
using Procedure = void (*)(const Context &ctx);
struct Mode {
    const char *mode;
    std::span<const Row> before;
    Procedure procedure;
    std::span<const Row> after;
};
std::span<const Mode> modes();
std::span<const Row> otherModeBefore();

// Every key the tables name, for checking them against the layout.
QStringList keysNamed();

// What the tables read and do of the window beyond shell/WindowParts.h,
// each named after the window member it reaches; defined over frmMain in
// toolbar/frmMain_viewmode.cpp.
namespace Window {
// A control the tables name (a pane button, chkNormalize), or null while its
// pane is not made yet; a name the window does not know throws.
QWidget *control(frmMain &m, const QString &name);
QWidget *vsElTvRightPCs(frmMain &m);   // the all-pros/cons pane
bool mAssessingRatings(const frmMain &m);
bool mfrmPeopleLoaded(const frmMain &m);
int mPairwiseReturnTab(const frmMain &m);
void TrashCanIconOn(frmMain &m);
void TrashCanIconOff(frmMain &m);
} // namespace Window

} // namespace ToolStates
