/*
 * Runs the editor that sorts an allocation model's alternatives into groups, from which at most
 * one, exactly one or at least one may be selected. The groups grid is the working copy: loaded
 * from the engine's arrays, changed by commands and drag and drop, and written back at the close,
 * or earlier when the feasibility switch or auto solve calls for a solve. A group exists only as a
 * run of neighbouring rows with one ID, and the first blank ID ends the list; the hand-off relies
 * on both. While mSettingCells is raised, cell changes do not count as edits.
 */
#include "allocation/windows/frmGroup.h"
#include "allocation/reports/ARbxGridTables.h"
#include "allocation/reports/AllocationReportRuns.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBX.h"
#include "allocation/windows/frmGroupSetType.h"
#include "common/FontSizing.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/StartupValues.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

using namespace Allocation;

namespace {
// Counts the heading row, so an editor with few members opens with 49 rows below the headings.
constexpr int InitialRows = 50;

// The number after a group ID's first character, as far as it is digits (0 when none).
int idNumber(const QString &id) {
    // The scan skips the first character and stops at the first non-digit: "G12" gives 12, "G7b"
    // gives 7 and "G" gives 0, so an ID without a number never raises the highest number in
    // mnuAddGroup_Click.
    int n = 0;
    for (int i = 1; i < id.size() && id[i].isDigit(); ++i) n = n * 10 + id[i].digitValue();
    return n;
}
} // namespace

frmGroup::frmGroup(frmBX &owner) : EditorWindow(owner), mParentBXfrm(&owner) {
    setObjectName(QStringLiteral("frmGroup"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The controls come first because buildControls installs the layout that buildMenus hangs its
    // menu bar on.
    buildControls();
    buildMenus();
    buildToolbar();
    resize(Twips::toPixelsX(11745), Twips::toPixelsY(6630));
}

frmGroup::~frmGroup() = default;

frmGroup *frmGroup::create(frmBX &owner) {
    auto *g = new frmGroup(owner);
    owner.mFrmGroup = g;
    // The engine's alternatives as the window's grids hold them now.
    if (owner.mParentBX) owner.mParentBX->DisplaysToArrays();
    // Loading copies the AIDs and names out of the engine, so it must follow DisplaysToArrays; run
    // earlier, it would miss what was last typed in the allocation window.
    g->Form_Load();
    return g;
}

// ---- controls ---------------------------------------------------------------------

void frmGroup::buildControls() {
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);

    auto *legend = new QGroupBox(QStringLiteral("Group ID Legend"), this);
    QFont bold = legend->font();
    bold.setBold(true);
    legend->setFont(bold);
    auto *ll = new QGridLayout(legend);
    // Indexed by group type, which starts at 1, hence the empty slot 0. The same numbers stand in
    // column 2 of the groups grid and in the engine's GroupTypes.
    static const char *const texts[] = {
        nullptr, "=< 1: The number of alternatives selected from the group has to be less than or equal to 1.",
        "  = 1: The number of alternatives selected from the group has to be equal to 1.",
        ">= 1: The number of alternatives selected from the group has to be at least 1"};
    // The frame's caption is bold, its texts are not.
    QFont plain = font();
    plain.setBold(false);
    for (int k = 1; k <= 3; ++k) {
        auto *icon = new QLabel(legend);
        icon->setPixmap(frmGroupSetType::typeIcon(k));
        auto *text = new QLabel(QString::fromLatin1(texts[k]), legend);
        text->setFont(plain);
        // The labels are named lblLE1, lblEQ1 and lblGE1 for types 1, 2 and 3.
        text->setObjectName(QStringLiteral("lbl") + QStringLiteral("LE1 EQ1 GE1").split(' ')[k - 1]);
        ll->addWidget(icon, k - 1, 0);
        ll->addWidget(text, k - 1, 1);
    }
    ll->setColumnStretch(1, 1);
    main->addWidget(legend);

    splitter = new QSplitter(Qt::Horizontal, this);
    flxAlts = new FlexGrid(splitter);
    flxAlts->setObjectName(QStringLiteral("flxAlts"));
    flxGroups = new FlexGrid(splitter);
    flxGroups->setObjectName(QStringLiteral("flxGroups"));
    // Extra width is shared one to two, the same thirds that openWideEnoughForNames gives the two
    // grids.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    main->addWidget(splitter, 1);

    bottomPanel = new QWidget(this);
    auto *bl = new QHBoxLayout(bottomPanel);
    const std::pair<const char *, void (frmGroup::*)()> buttons[] = {
        {"cmdAddGrp", &frmGroup::mnuAddGroup_Click},           {"cmdEditGroup", &frmGroup::mnuEditGroup_Click},
        {"cmdRmvGrp", &frmGroup::mnuRemoveGroup_Click},        {"cmdRmvAll", &frmGroup::mnuRemoveAllGroups_Click},
        {"cmdAddAlt", &frmGroup::mnuAddAlternativetoGroup_Click}, {"cmdRmvAlt", &frmGroup::mnuRemoveAlternativeFromGroup_Click}};
    // Matched to the buttons by position alone, so both lists must keep the same order and length;
    // a swap would put one command's caption on another's button.
    static const char *const captions[] = {"Add Group", "Edit Group", "Remove Group", "Remove All", "Add Alternative", "Remove Alternative"};
    int k = 0;
    for (auto [name, handler] : buttons) {
        auto *b = new QPushButton(QString::fromLatin1(captions[k++]), bottomPanel);
        b->setObjectName(QString::fromLatin1(name));
        // The handler is copied into the lambda under a new name because C++17 does not let a
        // lambda capture a structured binding directly.
        connect(b, &QPushButton::clicked, this, [this, h = handler] { (this->*h)(); });
        bl->addWidget(b);
    }
    auto *exit = new QPushButton(QStringLiteral("Close"), bottomPanel);
    connect(exit, &QPushButton::clicked, this, [this] { close(); });
    bl->addWidget(exit);
    frHide = new QGroupBox(bottomPanel);
    auto *hl = new QVBoxLayout(frHide);
    chkHideAIDs = new QCheckBox(QStringLiteral("&HideAIDs"), frHide);
    chkHideGIDs = new QCheckBox(QStringLiteral("Hide G&Ids"), frHide);
    chkHideGroupTypes = new QCheckBox(QStringLiteral("HideGroup&Types"), frHide);
    for (QCheckBox *c : {chkHideAIDs, chkHideGIDs, chkHideGroupTypes}) hl->addWidget(c);
    bl->addWidget(frHide);
    main->addWidget(bottomPanel);

    connect(chkHideAIDs, &QCheckBox::toggled, this, [this] { chkHideAIDs_Click(); });
    connect(chkHideGIDs, &QCheckBox::toggled, this, [this](bool on) { flxGroups->setColHidden(0, on); });
    connect(chkHideGroupTypes, &QCheckBox::toggled, this, [this](bool on) { flxGroups->setColHidden(2, on); });

    // The grids: cells change only through the commands.
    for (FlexGrid *g : {flxAlts, flxGroups}) {
        g->setEditable(flexEDNone);
        g->setFixedCols(0);
        g->setFixedRows(1);
        g->setSelectionMode(flexSelectionListBox);
        g->setScrollTips(true);
        g->setHighLight(flexHighlightWithFocus);
        // Remembered so that refocus can return to the grid last used once a command's prompt has
        // closed.
        connect(g, &FlexGrid::GotFocus, this, [this, g] { mActiveGridName = g->objectName(); });
    }
    connect(flxAlts, &FlexGrid::BeforeScrollTip, this, [this](int row) { flxAlts->setScrollTipText(flxAlts->TextMatrix(row, 2).trimmed()); });
    connect(flxGroups, &FlexGrid::BeforeScrollTip, this,
            [this](int row) { flxGroups->setScrollTipText(flxGroups->TextMatrix(row, 1).trimmed()); });
    connect(flxAlts, &FlexGrid::BeforeMouseDown, this,
            [this](int button, int shift, double, double, bool &cancel) { flxAlts_BeforeMouseDown(button, shift, cancel); });
    flxGroups->setOLEDropMode(1);
    connect(flxGroups, &FlexGrid::OLEDragDrop, this,
            [this](const QMimeData *, int &effect, int, int, double x, double y) { flxGroups_OLEDragDrop(effect, x, y); });
    // Code that raises mSettingCells silences this handler, so when its change is a real edit it
    // must call setGroupsChangedTrue itself, as AddAltToGroup and mnuRemoveAllGroups_Click do.
    connect(flxGroups, &FlexGrid::CellChanged, this, [this](int, int) {
        if (!mSettingCells) setGroupsChangedTrue();
    });
    // The columns are group ID, group name with the type's icon, type number, AID, index and
    // alternative name. The rest of the code addresses them by these positions, 0 to 5.
    flxGroups->setCols(6);
    flxGroups->setRows(InitialRows);
}

void frmGroup::buildMenus() {
    auto *bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Print"), this, [this] { mnuPrint_Click(1); });
    file->addAction(QStringLiteral("Print Pre&view"), this, [this] { mnuPrint_Click(2); });
    QAction *closeItem = file->addAction(QStringLiteral("&Close"), this, [this] { close(); });
    closeItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    QMenu *group = bar->addMenu(QStringLiteral("&Group"));
    group->addAction(QStringLiteral("&Add Group"), this, [this] { mnuAddGroup_Click(); });
    group->addAction(QStringLiteral("&Edit group"), this, [this] { mnuEditGroup_Click(); });
    group->addAction(QStringLiteral("&Remove group"), this, [this] { mnuRemoveGroup_Click(); });
    group->addAction(QStringLiteral("Remove a&ll groups"), this, [this] { mnuRemoveAllGroups_Click(); });
    QMenu *alt = bar->addMenu(QStringLiteral("&Alternative"));
    alt->addAction(QStringLiteral("&Add alternative to group"), this, [this] { mnuAddAlternativetoGroup_Click(); });
    alt->addAction(QStringLiteral("&Remove alternative from group"), this, [this] { mnuRemoveAlternativeFromGroup_Click(); });
    QMenu *view = bar->addMenu(QStringLiteral("&View"));
    mLabelMenu = addLabelItems(view, this, [this](qint16 mode) { mnuViewLabelMode(mode); });
    // The editor starts with "&Alternative IDs" checked until the mode applies.
    mLabelMenu.ids->setChecked(true);
    mLabelMenu.neither->setChecked(false);
    addHelpMenu(bar, this, 108);
}

void frmGroup::buildToolbar() {
    vbtlbGroups = addToolbar(QStringLiteral("vbtlbGroups"),
                             {{"AddGroup", "Add Group", "list-add"},
                              {"EditGroup", "Edit Group", "document-edit"},
                              {"RemoveGroup", "Remove Group", "list-remove"},
                              {"RemoveAllGroups", "Remove All Groups", "edit-clear-all"},
                              {"AddAlt", "Add Alternative", "go-next"},
                              {"RemoveAlt", "RemoveAlternative", "go-previous"},
                              {"Print", "Print", "document-print-preview"},
                              {"FontUp", "", "zoom-in"},
                              {"FontDown", "", "zoom-out"},
                              {"Close", "Close", "window-close"}},
                             [this](const QString &key) { vbtlbGroups_ToolClick(key); });
}

// The keys must match those given in buildToolbar letter for letter; a key without a branch here
// does nothing. Print opens the preview, not the print dialog.
void frmGroup::vbtlbGroups_ToolClick(const QString &key) {
    if (key == QLatin1String("AddGroup")) mnuAddGroup_Click();
    else if (key == QLatin1String("EditGroup")) mnuEditGroup_Click();
    else if (key == QLatin1String("RemoveGroup")) mnuRemoveGroup_Click();
    else if (key == QLatin1String("RemoveAllGroups")) mnuRemoveAllGroups_Click();
    else if (key == QLatin1String("AddAlt")) mnuAddAlternativetoGroup_Click();
    else if (key == QLatin1String("RemoveAlt")) mnuRemoveAlternativeFromGroup_Click();
    else if (key == QLatin1String("Print")) mnuPrint_Click(2);
    else if (key == QLatin1String("FontUp")) subChangeFontSize(modChangeFont::Larger);
    else if (key == QLatin1String("FontDown")) subChangeFontSize(modChangeFont::Smaller);
    else if (key == QLatin1String("Close")) close();
}

// ---- loading ----------------------------------------------------------------------

void frmGroup::Form_Load() {
    mParentBX = mParentBXfrm ? mParentBXfrm->mParentBX : nullptr;
    // Without an engine the grids stay empty and mMain keeps its initial value, which is why later
    // methods test mParentBX or mMain before they use them.
    if (!mParentBX) return;
    QVresourceAllocation &e = *mParentBX;
    mMain = e.mMain;
    bottomPanel->hide();
    frHide->hide();
    setWindowTitle(editorCaption(mMain, QStringLiteral("Groups")));

    mNumAlts = e.numAlts();
    // Filling the grids is not an edit: without the flag, loading would mark the groups as changed
    // and could even start a solve.
    mSettingCells = true;
    flxAlts->setCols(3);
    flxAlts->setRows(mNumAlts + 1);
    flxAlts->setTextMatrix(0, 0, QStringLiteral("AID"));
    flxAlts->setTextMatrix(0, 1, QStringLiteral("INDEX"));
    flxAlts->setTextMatrix(0, 2, QStringLiteral("Alternatives"));
    for (int i = 1; i <= mNumAlts; ++i) {
        flxAlts->setTextMatrix(i, 0, e.AID[size_t(i)]);
        flxAlts->setTextMatrix(i, 1, QString::number(i));
        flxAlts->setTextMatrix(i, 2, e.AltName[size_t(i)]);
    }
    for (int c : {0, 1}) flxAlts->setColAlignment(c, flexAlignCenterCenter);

    flxGroups->setMergeCells(flexMergeRestrictColumns);
    for (int c = 0; c <= 2; ++c) flxGroups->setMergeCol(c, true);
    // The alternatives grid has to be filled by now, because fcnIndexOfAID looks the indexes up in
    // it.
    GroupArraysToDisplays();
    static const char *const headings[] = {"ID", "Group", "Type", "AID", "Index", "Alternative"};
    for (int c = 0; c < 6; ++c) flxGroups->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
    for (int c : {3, 4}) flxGroups->setColAlignment(c, flexAlignCenterCenter);
    flxGroups->setCell(flexcpAlignment, 0, 1, flxGroups->Rows() - 1, 1, int(flexAlignLeftTop));

    subApplyFontSize();
    // Checking the boxes fires their handlers, which hide the group ID, type and AID columns.
    // setAIDIndexColumn comes afterwards so that the label mode has the last word on the AID
    // columns.
    for (QCheckBox *c : {chkHideAIDs, chkHideGIDs, chkHideGroupTypes}) c->setChecked(true);
    setAIDIndexColumn();
    mSettingCells = false;
    // Comes last because it measures the names in the font just applied and leaves hidden columns
    // out of the sum.
    openWideEnoughForNames();
}

// The window opens wide enough for the alternatives' longest name, up to
// the screen's width: the list takes the width its names need and the
// groups keep the share they open with. Past the screen's width the names
// are elided, whole in their tooltips.
void frmGroup::openWideEnoughForNames() {
    FlexGrid &g = *flxAlts;
    if (g.Cols() < 3 || g.Rows() < 2) return;
    const QFontMetrics fm(g.font());
    int names = 0;
    for (int r = 1; r < g.Rows(); ++r) names = std::max(names, fm.horizontalAdvance(g.TextMatrix(r, 2)));
    int others = 0;
    for (int c : {0, 1})
        if (!g.ColHidden(c)) others += Twips::toPixelsX(g.ColWidth(c));
    // The list's frame and scroll bar beside its columns, and the cell's margins.
    const int chrome = 2 * g.frameWidth() + g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &g) + 4;
    const int list = names + 10 + others + chrome;
    const int handle = splitter->handleWidth();
    // The list opens with a third of the splitter, the groups with the rest.
    const int groups = (width() - handle) * 2 / 3;
    // With a width of 800, a handle of 4 and a list needing 400, groups is 796 * 2 / 3 = 530 and
    // the window grows to 934. With short names the width stays at 800.
    int wide = std::max(width(), list + handle + groups);
    const QRect screenRoom = Globals::fcnAvailableScreen(this);
    if (screenRoom.isValid()) {
        const QMargins frame = Globals::fcnFrameMargins(this);
        // The limit applies to the client width, so the frame's margins come off the screen's
        // width first.
        wide = std::min(wide, screenRoom.width() - frame.left() - frame.right());
    }
    if (wide > width()) resize(wide, height());
    // Reads width() again after the resize, so a width cut down to the screen is taken from the
    // list and not from the groups: at 900 instead of 934 the list gets 366 and the groups still
    // 530.
    splitter->setSizes({width() - handle - groups, groups});
}

// ---- hand-offs --------------------------------------------------------------------

QString frmGroup::fcnAltNameOfAID(const QString &AID) const {
    // Searches the engine's arrays, so an engine must be loaded; an AID that is not found gives an
    // empty name.
    const QVresourceAllocation &e = *mParentBX;
    for (int k = 1; k <= e.numAlts(); ++k)
        if (e.AID[size_t(k)] == AID) return e.AltName[size_t(k)];
    return QString();
}

QString frmGroup::fcnIndexOfAID(const QString &AID) const {
    // Searches the alternatives grid, where row k holds alternative k, so the row found is the
    // index. An AID that is not found gives an empty text.
    for (int k = 1; k <= mNumAlts && k < flxAlts->Rows(); ++k)
        if (flxAlts->TextMatrix(k, 0) == AID) return QString::number(k);
    return QString();
}

void frmGroup::setTypeCells(int row, const QString &name, int type) {
    flxGroups->setTextMatrix(row, 1, name);
    // The number is the stored value: GroupDisplayToArrays and mnuEditGroup_Click read the type
    // back from this text, even while the column is hidden. The icon is for display only.
    flxGroups->setTextMatrix(row, 2, QString::number(type));
    flxGroups->setCell(flexcpPictureAlignment, row, 1, int(flexAlignLeftCenter));
    flxGroups->setCell(flexcpPicture, row, 1, frmGroupSetType::typeIcon(type));
}

void frmGroup::GroupArraysToDisplays() {
    if (!mParentBX) return;
    const QVresourceAllocation &e = *mParentBX;
    // The old value is put back at the end instead of false, because Form_Load calls this inside
    // its own guarded stretch and goes on setting cells afterwards.
    const bool was = mSettingCells;
    mSettingCells = true;
    const int n = std::max(0, int(e.numGroupMembers));
    // The grid only grows here: 10 members leave the 50 rows as they are, 60 members make it 61
    // rows with the heading.
    if (flxGroups->Rows() <= n + 1) flxGroups->setRows(n + 1);
    // The arrays count from 1, so the highest usable index is the size less one; the smaller value
    // keeps the search inside the array even if numGroups is larger.
    const int groups = std::min(int(e.numGroups), int(e.GroupIDs.size()) - 1);
    for (int i = 1; i <= n; ++i) {
        const QString id = e.GroupMembers.at(i, 1), aid = e.GroupMembers.at(i, 2);
        int j = 0;
        for (int k = 1; k <= groups; ++k)
            if (e.GroupIDs[size_t(k)] == id) {
                j = k;
                break;
            }
        flxGroups->setTextMatrix(i, 0, id);
        flxGroups->setTextMatrix(i, 3, aid);
        flxGroups->setTextMatrix(i, 4, fcnIndexOfAID(aid));
        flxGroups->setTextMatrix(i, 5, fcnAltNameOfAID(aid));
        // A member whose group ID is not in the engine's list keeps its ID and AID but shows no
        // name, type or icon.
        if (j > 0 && j < int(e.GroupNames.size()) && j < int(e.GroupTypes.size())) {
            setTypeCells(i, e.GroupNames[size_t(j)], e.GroupTypes[size_t(j)]);
        } else {
            flxGroups->setTextMatrix(i, 1, QString());
            flxGroups->setTextMatrix(i, 2, QString());
            flxGroups->setCell(flexcpPicture, i, 1, QPixmap());
        }
    }
    mSettingCells = was;
}

void frmGroup::GroupDisplayToArrays() {
    if (!mParentBX) return;
    QVresourceAllocation &e = *mParentBX;
    FlexGrid &g = *flxGroups;
    const int m = g.Rows() - 1;
    auto isStart = [&g](int i) {
        const QString id = g.TextMatrix(i, 0);
        // Row 1 is tested on its own so that an ID is never compared with the heading in row 0.
        return !id.isEmpty() && (i == 1 || id != g.TextMatrix(i - 1, 0));
    };
    int count = 0;
    // IDs G1, G1, G2 give two groups and three members. Rows of one group must be neighbours: G1,
    // G2, G1 would count as three groups.
    for (int i = 1; i <= m; ++i)
        if (isStart(i)) ++count;
    // Grid row i becomes member i, so blank rows count as members too; subUnload cuts them off
    // before its own hand-off.
    e.numGroupMembers = std::max(0, m);
    e.numGroups = count;
    // The counts are set before the reset and the arrays are filled after it; a changed order
    // would put the new entries under the reset.
    e.GroupArraysReset();
    int k = 0;
    for (int i = 1; i <= m; ++i) {
        if (isStart(i)) {
            ++k;
            // Name and type come from the group's first row alone, so an edit has to write them to
            // the whole run, as mnuEditGroup_Click does.
            e.GroupIDs[size_t(k)] = g.TextMatrix(i, 0);
            e.GroupNames[size_t(k)] = g.TextMatrix(i, 1);
            bool ok = false;
            const qint16 type = g.TextMatrix(i, 2).trimmed().toShort(&ok);
            // An empty or unreadable type text is stored as 0, which is none of the three types in
            // the legend.
            e.GroupTypes[size_t(k)] = ok ? type : 0;
        }
        e.GroupMembers(i, 1) = g.TextMatrix(i, 0);
        e.GroupMembers(i, 2) = g.TextMatrix(i, 3);
    }
}

void frmGroup::setGroupsChangedTrue() {
    if (!mParentBX || !mParentBXfrm) return;
    QVresourceAllocation &e = *mParentBX;
    frmBX &bx = *mParentBXfrm;
    // The window's mark of its own working copy, written at the close (no model save mark).
    e.mGroupsChanged = true;
    const bool autoSolve = bx.ckAutoSolve->isChecked();
    // With both switches off the edit is only marked, and the engine's arrays stay as they are
    // until the close.
    if (!bx.ckFeasibilitySwitch->isChecked() && !autoSolve) return;
    // The solve reads the engine's arrays, not the grid, so the grid is handed over first.
    GroupDisplayToArrays();
    if (autoSolve && bx.ckBCIGroups->isChecked()) e.setMaxBenefitBaseCase();
    e.XAsetupAndSolve();
    // The feasibility switch alone solves but does not fetch the results into the spreadsheet;
    // that takes auto solve.
    if (autoSolve) e.RetrieveResultsAndPutInSpreadsheet();
}

// ---- membership -------------------------------------------------------------------

void frmGroup::AddAltToGroup(int row, const QString &AID) {
    FlexGrid &g = *flxGroups;
    if (row < 1 || row >= g.Rows()) return;
    mSettingCells = true;
    const QString id = g.TextMatrix(row, 0);
    // Goes back to the group's first row, so the search for a duplicate covers the whole group
    // whichever of its rows was chosen. An AID already in the group ends the call without marking
    // a change.
    int first = 1;
    while (first < g.Rows() && g.TextMatrix(first, 0) != id) ++first;
    for (int r = first; r < g.Rows() && g.TextMatrix(r, 0) == id; ++r)
        if (g.TextMatrix(r, 3) == AID) {
            mSettingCells = false;
            return;
        }
    // By default the chosen row itself takes the alternative, which fills the empty AID of a newly
    // added group. The last grid row gets a new row below it, and a row already in use sends the
    // search further down.
    int t = row;
    if (row == g.Rows() - 1) {
        g.setRows(g.Rows() + 1);
        t = g.Rows() - 1;
    } else if (!g.TextMatrix(row, 3).isEmpty()) {
        t = -1;
        for (int r = row + 1; r < g.Rows(); ++r) {
            if (g.TextMatrix(r, 0).isEmpty()) {
                t = r;
                break;
            }
            if (g.TextMatrix(r, 0) != id) {
                // With G1 in rows 1 and 2 and G2 in row 3, adding to row 1 inserts at row 3 and
                // moves G2 to row 4. Placed after G2, the new row would split G1 into two runs and
                // GroupDisplayToArrays would count it twice.
                g.AddItem(QString(), r);
                t = r;
                break;
            }
        }
        if (t < 0) {
            g.setRows(g.Rows() + 1);
            t = g.Rows() - 1;
        }
    }
    g.setTextMatrix(t, 0, g.TextMatrix(row, 0));
    g.setTextMatrix(t, 1, g.TextMatrix(row, 1));
    g.setTextMatrix(t, 3, AID);
    g.setTextMatrix(t, 4, fcnIndexOfAID(AID));
    g.setTextMatrix(t, 5, fcnAltNameOfAID(AID));
    g.setTextMatrix(t, 2, g.TextMatrix(row, 2));
    // Leaves a blank row below when the last one has just been filled.
    if (t == g.Rows() - 1) g.setRows(g.Rows() + 1);
    setGroupsChangedTrue();
    mSettingCells = false;
}

void frmGroup::mnuAddAlternativetoGroup_Click() {
    FlexGrid &g = *flxGroups;
    const int row = g.Row();
    if (row < 1 || g.TextMatrix(row, 0).isEmpty()) {
        Prompt::MsgBox(QStringLiteral("No group is selected"), Prompt::vbOKOnly, QString(), this);
        return;
    }
    QStringList aids, names;
    for (int k = 0; k < flxAlts->SelectedRows(); ++k) {
        const int r = flxAlts->SelectedRow(k);
        // The heading row can be part of the selection but is not an alternative.
        if (r < flxAlts->FixedRows()) continue;
        aids << flxAlts->TextMatrix(r, 0);
        names << flxAlts->TextMatrix(r, 2);
    }
    const QString group = g.TextMatrix(row, 1);
    const QString question = aids.size() == 1
                                 ? QStringLiteral("Add ") + names.first() + QStringLiteral(" to Group ") + group + QStringLiteral("?")
                                 : QStringLiteral("Add the ") + QString::number(aids.size()) +
                                       QStringLiteral(" selected alternatives to Group ") + group + QStringLiteral("?");
    if (Prompt::MsgBox(question, Prompt::vbYesNo, QString(), this) != Prompt::vbYes) return;
    // The same row number stays valid through the loop, because AddAltToGroup inserts or appends
    // only below the chosen row.
    for (const QString &aid : aids) AddAltToGroup(row, aid);
    refocus();
}

void frmGroup::mnuRemoveAlternativeFromGroup_Click() {
    FlexGrid &g = *flxGroups;
    const int row = g.Row();
    if (row < 1 || row >= g.Rows()) return;
    const QString question = QStringLiteral("OK to delete Alternative ") + g.TextMatrix(row, 5) + QStringLiteral(" from Group ") +
                             g.TextMatrix(row, 1) + QStringLiteral("?");
    if (Prompt::MsgBox(question, Prompt::vbYesNo, QString(), this) != Prompt::vbYes) return;
    // A group has no record apart from its rows, so removing its only row removes the group too.
    g.RemoveItem(row);
    setGroupsChangedTrue();
}

void frmGroup::flxAlts_BeforeMouseDown(int, int shift, bool &cancel) {
    // Only Shift by itself starts a drag; with Ctrl held as well, the press is left to the grid.
    if (shift != flexShiftMask) return;
    cancel = true;
    // The AIDs are collected before the drag starts because the drop handler takes them from this
    // list and not from the dragged data.
    mcDragAIDs.clear();
    for (int k = 0; k < flxAlts->SelectedRows(); ++k) {
        const int r = flxAlts->SelectedRow(k);
        if (r >= flxAlts->FixedRows()) mcDragAIDs << flxAlts->TextMatrix(r, 0);
    }
    mDragAIDsFilled = true;
    flxAlts->OLEDrag();
}

void frmGroup::flxGroups_OLEDragDrop(int &effect, double x, double y) {
    int row = -1, col = -1;
    // The drop position arrives in twips while HitTest wants pixels.
    if (!flxGroups->HitTest(QPoint(Twips::toPixelsX(x), Twips::toPixelsY(y)), row, col) || row < 0 || !mDragAIDsFilled) return;
    effect = 0;
    // A drop on the heading or on a row without a group adds nothing. Unlike the menu command, a
    // drop asks no question.
    if (row < 1 || flxGroups->TextMatrix(row, 0).isEmpty()) return;
    const QStringList aids = mcDragAIDs;
    for (const QString &aid : aids) AddAltToGroup(row, aid);
}

// ---- groups -----------------------------------------------------------------------

bool frmGroup::askNameAndType(QString &name, int &type, bool edit) {
    frmGroupSetType dialog(this);
    if (edit) {
        dialog.txtGroupName->setText(name);
        dialog.setType(type);
    }
    Prompt::ExecDialog(dialog, QStringLiteral("frmGroupSetType"));
    // Only a dialog that took its own OK goes on.
    if (dialog.cancelled() || dialog.result() != QDialog::Accepted) return false;
    name = dialog.txtGroupName->text();
    type = dialog.chosenType();
    return true;
}

void frmGroup::mnuAddGroup_Click() {
    QString name;
    int type = 0;
    if (!askNameAndType(name, type, false)) return;
    FlexGrid &g = *flxGroups;
    // The new group takes the first row without an ID, which keeps the list unbroken; a gap would
    // make subUnload cut off what follows it.
    int i = 1;
    while (i < g.Rows() && !g.TextMatrix(i, 0).isEmpty()) ++i;
    if (i >= g.Rows()) g.setRows(g.Rows() + 1);
    // One more than the highest number in use, so that an ID still in use
    // never comes back.
    int highest = 0;
    for (int r = 1; r < g.Rows(); ++r)
        if (!g.TextMatrix(r, 0).isEmpty()) highest = std::max(highest, idNumber(g.TextMatrix(r, 0)));
    // With G1, G2 and G5 in use the new group is G6. It starts as a single row without an AID.
    g.setTextMatrix(i, 0, QStringLiteral("G") + QString::number(highest + 1));
    setTypeCells(i, name, type);
    g.setRow(i);
    setGroupsChangedTrue();
    subFitGroupsGrid();
}

void frmGroup::mnuEditGroup_Click() {
    FlexGrid &g = *flxGroups;
    const QString id = g.Row() >= 1 ? g.TextMatrix(g.Row(), 0) : QString();
    int first = 1;
    while (first < g.Rows() && g.TextMatrix(first, 0) != id) ++first;
    // A blank ID is ruled out here because the search above would otherwise stop at the first
    // blank row and take it for a group.
    QString name = first < g.Rows() && !id.isEmpty() ? g.TextMatrix(first, 1) : QString();
    if (name.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("No group is selected"), Prompt::vbOKOnly, QString(), this);
        return;
    }
    int last = first;
    while (last + 1 < g.Rows() && g.TextMatrix(last + 1, 0) == id) ++last;
    int type = g.TextMatrix(first, 2).toInt();
    if (!askNameAndType(name, type, true)) return;
    // The run found from first to last gets the new values in full, so its rows stay alike and the
    // merged cells still show one group.
    for (int r = first; r <= last; ++r) setTypeCells(r, name, type);
    setGroupsChangedTrue();
    subFitGroupsGrid();
}

void frmGroup::mnuRemoveGroup_Click() {
    FlexGrid &g = *flxGroups;
    if (g.Rows() < 2 || g.TextMatrix(1, 0).isEmpty()) return;
    const int row = std::max(1, g.Row());
    const QString question = QStringLiteral("OK to delete Group ") + g.TextMatrix(row, 1) + QStringLiteral("?");
    if (Prompt::MsgBox(question, Prompt::vbYesNoCancel, QString(), this) != Prompt::vbYes) return;
    // Copied before the loop, since the chosen row is itself among those removed.
    const QString id = g.TextMatrix(row, 0);
    // Runs from the bottom up because a removal shifts the rows below it; going down, the row
    // after a removed one would be skipped.
    for (int r = g.Rows() - 1; r >= 1; --r)
        if (g.TextMatrix(r, 0) == id) g.RemoveItem(r);
    setGroupsChangedTrue();
    subFitGroupsGrid();
}

void frmGroup::mnuRemoveAllGroups_Click() {
    if (Prompt::MsgBox(QStringLiteral("OK to delete All Groups?"), Prompt::vbYesNo, QString(), this) != Prompt::vbYes) return;
    FlexGrid &g = *flxGroups;
    // One change of the groups, not one per emptied cell.
    mSettingCells = true;
    if (g.Rows() > 1) {
        g.setCell(flexcpText, 1, 0, g.Rows() - 1, g.Cols() - 1, QString());
        g.setCell(flexcpPicture, 1, 1, g.Rows() - 1, 1, QPixmap());
    }
    mSettingCells = false;
    // Called directly, as the raised flag kept the cell signals from reporting the change. The
    // emptied rows stay in the grid until the close.
    setGroupsChangedTrue();
}

void frmGroup::mnuPrint_Click(int index) {
    using namespace AllocationReports;
    // Index 1 opens the print dialog and other values the viewer; the File menu passes 1 and 2,
    // the toolbar 2.
    makeThenShow(index == 1 ? ReportOut::PrintDialog : ReportOut::Viewer, this, flxGroups->Rows(), [&](ARbxCombined &doc) {
        ARbxGroups r;
        r.grid(*flxGroups);
        doc.append(r);
    });
}

void frmGroup::refocus() {
    if (mActiveGridName.compare(QLatin1String("flxAlts"), Qt::CaseInsensitive) == 0) flxAlts->setFocus();
    else if (mActiveGridName.compare(QLatin1String("flxGroups"), Qt::CaseInsensitive) == 0) flxGroups->setFocus();
}

// ---- label columns and fonts ---------------------------------------------------------

void frmGroup::setAIDIndexColumn() {
    if (mMain.isNull()) return;
    const int mode = labelModeOf(mMain);
    if (!applyLabelMode(mode, mLabelMenu, {})) return;
    // Mode 1 shows the AIDs and mode 2 the indexes; with another value both are hidden. Both grids
    // switch together.
    flxAlts->setColHidden(0, mode != 1);
    flxAlts->setColHidden(1, mode != 2);
    flxGroups->setColHidden(3, mode != 1);
    flxGroups->setColHidden(4, mode != 2);
}

void frmGroup::mnuViewLabelMode(qint16 mode) {
    if (mMain.isNull()) return;
    setLabelModeOf(mMain, mode);
    setAIDIndexColumn();
}

void frmGroup::chkHideAIDs_Click() {
    // Works on the same AID columns as the label mode, so whichever ran last decides whether they
    // show.
    const bool hide = chkHideAIDs->isChecked();
    flxAlts->setColHidden(0, hide);
    flxGroups->setColHidden(3, hide);
}


namespace {
// The names fill the list's width and no more: a longer one is elided, whole
// in its tooltip, instead of running past the list's edge, where the list
// cannot scroll to.
void namesFillTheList(FlexGrid &alts) {
    if (alts.Cols() < 3) return;
    // A small starting width that the extended last column then stretches to the list's edge; a
    // width fitted to the longest name could exceed it.
    alts.setColWidth(2, 300);
    alts.setExtendLastCol(true);
}
} // namespace

void frmGroup::subApplyFontSize() {
    subApplyGridFont(StartupSettings::values().gBXGroupsFontSize, *flxAlts, *flxGroups);
    // Comes after the font, as in subChangeFontSize, so that the name column's width set here is
    // the one that stays.
    namesFillTheList(*flxAlts);
    subCopyRowHeights(*flxAlts, *flxGroups);
}

void frmGroup::subChangeFontSize(int direction) {
    flxAlts->setRedraw(false);
    flxGroups->setRedraw(false);
    const float size = fcnStepGridFont(direction, *flxAlts, *flxGroups);
    // A result of 0 or less leaves the remembered size alone; a new one reaches the registry only
    // in subUnload.
    if (size > 0) StartupSettings::values().gBXGroupsFontSize = size;
    namesFillTheList(*flxAlts);
    subCopyRowHeights(*flxAlts, *flxGroups);
    flxAlts->setRedraw(true);
    flxGroups->setRedraw(true);
}

void frmGroup::subFitGroupsGrid() {
    flxGroups->setRedraw(false);
    modChangeFont::subAutoSizeGrid(flxGroups, 1, 5, false);
    // Row heights are copied after the columns have been fitted, in the same stretch without
    // redrawing, so no half-fitted state is painted.
    subCopyRowHeights(*flxAlts, *flxGroups);
    flxGroups->setRedraw(true);
}

// ---- closing ------------------------------------------------------------------------

void frmGroup::subUnload() {
    FlexGrid &g = *flxGroups;
    int blank = 1;
    while (blank < g.Rows() && !g.TextMatrix(blank, 0).isEmpty()) ++blank;
    mSettingCells = true;
    // With IDs in rows 1 to 7 and row 8 blank, 8 rows remain and the hand-off stores 7 members.
    // With row 1 blank only the heading is left, and no groups or members are stored.
    if (blank < g.Rows()) g.setRows(blank);
    mSettingCells = false;
    // Hands off only while the allocation window exists and still holds the engine loaded here;
    // otherwise these groups could be written to an engine they do not belong to.
    if (mParentBXfrm && mParentBXfrm->mParentBX == mParentBX) GroupDisplayToArrays();
    Registry::subSaveSetting(QStringLiteral("Fonts"), QStringLiteral("BXGroupsFontSize"), StartupSettings::values().gBXGroupsFontSize);
    // Cleared only if the link still points to this editor, so that the link to another one opened
    // meanwhile survives.
    if (mParentBXfrm && mParentBXfrm->mFrmGroup == this) mParentBXfrm->mFrmGroup = nullptr;
}

// ---- opening ------------------------------------------------------------------------

namespace Allocation {

void subGoToGroups(frmBX &owner) { subShowEditorModally<frmGroup>(owner, &frmBX::mFrmGroup, QStringLiteral("frmGroup")); }

// Leaves the window open and returns it to the caller, whereas subGoToGroups shows the editor
// modally.
QWidget *QvcOpenBxGroupReturnForm(ModelContext &m) { return fcnOpenEditorWindowModeless<frmGroup>(m, &frmBX::mFrmGroup); }

} // namespace Allocation
