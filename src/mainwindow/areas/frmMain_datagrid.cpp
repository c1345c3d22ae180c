// The main window's data grid members that the rest of the program names on
// the window, forwarded to the grid's commands (datagrid/DataGridCommands.h),
// which the window makes on first use with its model and a host over itself.
// The window's side of the area in one file: below the forwarders, the
// adapter of the area's host over the window, which its commands ask it through.
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/DataGridHostOver.h"

#include "common/ProcessState.h"
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridRefresh.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridView.h"
#include "datagrid/ValuesGridView.h"
#include "datagrid/frmLinkingAltsinDatagrid.h"
#include "shell/TabSupport.h"
#include "shell/WindowHandle.h"
#include "platform/grid/FlexGrid.h"
#include "structuring/StructuringPanes.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/FormulaGridView.h"
#include "documents/DocumentCommands.h"
#include "external/MappingCommands.h"
#include "group/GroupCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "mainwindow/AltsList.h"
#include "synthesis/SynthesisCommands.h"
#include "model/FileUtils.h"

#include <QBoxLayout>
#include <QMimeData>
#include <QStackedWidget>
#include <memory>

namespace DataGridRefresh {
// Ties the main window to the data grid area in both directions. What the user does in the grid
// goes from DataGridView through WindowDataGridInput to the window's DataGridCommands, and what
// those commands need from the window they ask through DataGridHostOver. The grid view, the
// commands and the values grid are each built on first request and kept by the window, so other
// code has to reach them through their accessors. Building a view also fills the window's own grid
// pointers, which carry nothing from it before that.
bool shown(frmMain &m) { return shown(m.dataGridCommands()); }
// The inner call picks the overload that takes the commands, so this does not call itself. Asking
// for the commands creates them if the window has none yet, even when no grid is shown and there
// is nothing to refill.
void refillIfShown(frmMain &m) { refillIfShown(m.dataGridCommands()); }
} // namespace DataGridRefresh

namespace DataGridSupport {
// The pointer needs no check because dataGridView() builds the view when it is missing. A caller
// that only wants to know whether the grid exists must not ask here, since asking creates it.
DataGridView &view(frmMain &m) { return *m.dataGridView(); }
// Needs only the model, so it takes a const window and formats a number without building the grid
// or its commands.
QString fmt(const frmMain &m, double value) { return fmt(m.model(), value); }
} // namespace DataGridSupport

namespace {
// The data grid view's input goes to the window's handlers of the data grid.
class WindowDataGridInput final : public DataGridInput {
public:
    // The view owns this object through the unique_ptr it is given, and the window deletes the
    // view in its destructor, so the reference holds for as long as events can arrive.
    explicit WindowDataGridInput(frmMain &w) : w(w) {}
    // Each handler asks the window for its commands at the time of the event and keeps no pointer
    // to them. The view can therefore be built before the commands are, and the first event
    // creates them.
    void flxData_AfterEdit(int Row, int Col) override { w.dataGridCommands().flxData_AfterEdit(Row, Col); }
    void flxData_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol) override { w.dataGridCommands().flxData_AfterRowColChange(oldRow, oldCol, newRow, newCol); }
    void flxData_AfterScroll() override { w.dataGridCommands().flxData_AfterScroll(); }
    void flxData_AfterUserResize(int Row, int Col) override { w.dataGridCommands().flxData_AfterUserResize(Row, Col); }
    // Cancel is passed on by reference, so a refusal set by the commands gets back to the grid
    // that raised the event. A copy here would lose it.
    void flxData_BeforeEdit(int Row, int Col, bool &Cancel) override { w.dataGridCommands().flxData_BeforeEdit(Row, Col, Cancel); }
    void flxData_BeforeMouseDown(int Button, int Shift, double X, double Y, bool &Cancel) override { w.dataGridCommands().flxData_BeforeMouseDown(Button, Shift, X, Y, Cancel); }
    void flxData_BeforeScroll() override { w.dataGridCommands().flxData_BeforeScroll(); }
    void flxData_Click() override { w.dataGridCommands().flxData_Click(); }
    void flxData_DblClick() override { w.dataGridCommands().flxData_DblClick(); }
    void flxData_EnterCell() override { w.dataGridCommands().flxData_EnterCell(); }
    // KeyCode travels by reference as well: a handler that changes it changes what the grid sees
    // after the call returns.
    void flxData_KeyDown(int &KeyCode, int Shift) override { w.dataGridCommands().flxData_KeyDown(KeyCode, Shift); }
    void flxData_KeyDownEdit(int Row, int Col, int &KeyCode, int Shift) override { w.dataGridCommands().flxData_KeyDownEdit(Row, Col, KeyCode, Shift); }
    void flxData_KeyPressEdit(int Row, int Col, int &KeyAscii) override { w.dataGridCommands().flxData_KeyPressEdit(Row, Col, KeyAscii); }
    void flxData_KeyUp(int &KeyCode, int Shift) override { w.dataGridCommands().flxData_KeyUp(KeyCode, Shift); }
    void flxData_LeaveCell() override { w.dataGridCommands().flxData_LeaveCell(); }
    void flxData_MouseDown(int Button, int Shift, double X, double Y) override { w.dataGridCommands().flxData_MouseDown(Button, Shift, X, Y); }
    void flxData_MouseMove(int Button, int Shift, double X, double Y) override { w.dataGridCommands().flxData_MouseMove(Button, Shift, X, Y); }
    void flxData_MouseUp(int Button, int Shift, double X, double Y) override { w.dataGridCommands().flxData_MouseUp(Button, Shift, X, Y); }
    void flxData_OLECompleteDrag() override { w.dataGridCommands().flxData_OLECompleteDrag(); }
    void flxData_OLEDragDrop(const QMimeData &data, int Button, int Shift, double X, double Y) override { w.dataGridCommands().flxData_OLEDragDrop(data, Button, Shift, X, Y); }
    // The drag's data comes as a mutable reference for the commands to fill, while the drop above
    // hands over data that can only be read.
    void flxData_OLEStartDrag(QMimeData &data) override { w.dataGridCommands().flxData_OLEStartDrag(data); }
    QString flxData_ShowScrollTip(int Row) override { return w.dataGridCommands().flxData_ShowScrollTip(Row); }
    void flxData_ValidateEdit(int Row, int Col, bool &Cancel) override { w.dataGridCommands().flxData_ValidateEdit(Row, Col, Cancel); }
    void flxIntens_Click() override { w.dataGridCommands().flxIntens_Click(); }
    void flxIntens_MouseDown() override { w.dataGridCommands().flxIntens_MouseDown(); }
    void flxIntens_MouseMove() override { w.dataGridCommands().flxIntens_MouseMove(); }
    void flxMusts_AfterEdit(int Row, int Col) override { w.dataGridCommands().flxMusts_AfterEdit(Row, Col); }
    void flxMusts_KeyUp(int &KeyCode, int Shift) override { w.dataGridCommands().flxMusts_KeyUp(KeyCode, Shift); }
    void subClickMenu(const QString &name) override { w.dataGridCommands().subClickMenu(name); }
    void subStoreAlternativeFromRow(int Row) override { w.dataGridCommands().subStoreAlternativeFromRow(Row); }

private:
    frmMain &w;
};
} // namespace

// Builds the view on the first call and returns the same one afterwards. The member is set before
// the controls are created, so a call that comes back here during subCreateControls() gets this
// view and does not start a second one; the window's grid pointers are not filled yet at that
// moment.
DataGridView *frmMain::dataGridView() {
    if (!mDataGrid) {
        // The two panes are passed as they stand now, so the window's controls have to be in place
        // before anyone first asks for the grid.
        mDataGrid = new DataGridView(this, std::make_unique<WindowDataGridInput>(*this), vsELDataBottomRight, vsElDataTabTop);
        mDataGrid->subCreateControls();
        // Copied after subCreateControls() so that the grids it made are picked up. These members
        // are second pointers to the view's grids, and the data grid's host hands them to the
        // commands; a view built anew would need them copied again.
        flxData = mDataGrid->flxData;
        flxIntens = mDataGrid->flxIntens;
        flxMusts = mDataGrid->flxMusts;
    }
    return mDataGrid;
}

namespace {
// The data wizard reaches the current main window's grid commands; installed
// as the library loads, before any window exists.
struct InstallCurrentDataGridCommands {
    // Runs during static initialisation, so it only stores a function and touches no window or
    // process state. The window is looked up at each call of that function, which lets the reader
    // follow whichever main window the process names at that time.
    InstallCurrentDataGridCommands() {
        DataGridCommands::setCurrentReader([]() -> DataGridCommands * {
            // Without a current main window the answer is null, so whoever uses the reader has to
            // check it before use.
            frmMain *window = windowOf(gProcess().gfrmMain);
            // With a window the commands are created if need be, so null here means that there is
            // no window, not that its grid is unused.
            return window ? &window->dataGridCommands() : nullptr;
        });
    }
} gInstallCurrentDataGridCommands;
} // namespace

// Returns a reference so that callers need no null check. The window's destructor deletes the view
// before these commands, because the grids' last events still come through here and must find
// them.
DataGridCommands &frmMain::dataGridCommands() {
    // The member is set only once the constructor has returned. That constructor must therefore
    // not ask its host for anything that leads back to dataGridCommands(), which would find the
    // member still null and start building another set. Creating the host itself is harmless, as
    // it only stores the window.
    if (!mDataGridCommands) mDataGridCommands = new DataGridCommands(model(), dataGridHost(*this));
    return *mDataGridCommands;
}

// DataGridCommands_erase.cpp

// DataGridCommands_combine.cpp

// DataGridCommands_extract.cpp

// DataGridCommands_aids.cpp

// DataGridCommands_alts.cpp

// DataGridCommands_cell.cpp

// DataGridCommands_clipboard.cpp

// DataGridCommands_columns.cpp

// DataGridCommands_edit.cpp

// DataGridCommands_headings.cpp

// DataGridCommands_import.cpp

// DataGridCommands_keys.cpp

// DataGridCommands_mouse.cpp

// DataGridCommands_moverow.cpp

// DataGridCommands_musts.cpp

// DataGridCommands_totals.cpp

// DataGridCommands_validate.cpp

// DataGridCommands_views.cpp

// DataGridCommands_fill.cpp

// ---- the values grid of tab 6 ----

ValuesGridView *frmMain::valuesGridView() {
    // The grid needs a parent widget, chosen in three steps: the first widget in the box layout of
    // tab page 6, else that page itself, else a hidden holder. A layout that is empty, is not a
    // box layout or starts with a spacer leaves the page as the choice.
    if (!mValuesGrid) {
        // The assessment is looked up when a cell has been edited, not now, so the grid can be
        // built without touching it.
        mValuesGrid = new ValuesGridView(model(), this, [this](int row, int col) { assessment()->flxValues_AfterEdit(row, col); });
        // QStackedWidget counts from 0 and returns null for an index it does not have: with six
        // pages the indexes run from 0 to 5, so widget(6) is null and the hidden holder below is
        // used.
        QWidget *page = TabPages ? TabPages->widget(6) : nullptr;
        // Into the view's own container where the page has one.
        if (page)
            if (auto *l = qobject_cast<QBoxLayout *>(page->layout()); l && l->count() > 0)
                if (QWidget *view = l->itemAt(0)->widget()) page = view;
        // With no page the grid still gets a parent, so flxValues is filled and code that uses it
        // can run. The holder is hidden explicitly because a child widget would otherwise appear
        // in the window's top left corner when the window is shown.
        if (!page) {
            page = new QWidget(this);
            page->hide();
        }
        // The page is never null from here on.
        mValuesGrid->subCreateControls(page);
        flxValues = mValuesGrid->flxValues;
    }
    return mValuesGrid;
}

// DataGridCommands_replacealts.cpp

// DataGridCommands_link.cpp

// The data grid's commands ask their main window through this host: each
// entry goes to the window member of its name.
namespace {

// Keeps no state of its own: a setter writes the window's member at once and a getter reads it
// back, so the commands and the window's other code share the same flags.
class DataGridHostOver final : public DataGridHost {
public:
    explicit DataGridHostOver(frmMain &window) : f(window) {}

    bool coverVisible() override { return Tabs::coverVisible(f); }
    int currentTab() override { return Tabs::currentTab(f); }
    // Builds the grid if it is missing, whereas flxData() and its neighbours below only read the
    // window's pointers and build nothing.
    DataGridView *dataGridView() override { return f.dataGridView(); }
    // The window's constructor makes mGroup near its end, after the controls, so this must not be
    // asked while the window is still being put together. The same goes for mMapping and
    // mSynthesis below.
    bool fcnAllowDataEntryInCombined(bool frozen) override { return f.mGroup->fcnAllowDataEntryInCombined(frozen); }
    bool fcnRevertCopyFirst(const QString &description, const QString &what) override { return f.hierarchyCommands().fcnRevertCopyFirst(description, what); }
    FlexGrid *flxAlts() const override { return f.flxAlts; }
    FlexGrid *flxData() const override { return f.flxData; }
    FlexGrid *flxIntens() const override { return f.flxIntens; }
    FlexGrid *flxValues() const override { return f.flxValues; }
    bool isVisible() override { return f.isVisible(); }
    void LLcritFormulasLoad(KeyedCollection<TreeNode> &objectives) override { f.formulaGridView()->LLcritFormulasLoad(objectives); }
    int mButton() const override { return f.mButton; }
    void setButton(int value) override { f.mButton = value; }
    QString mCellCopyText() const override { return f.mCellCopyText; }
    void setCellCopyText(QString value) override { f.mCellCopyText = value; }
    bool mDataGridHeadingsAdjusted() const override { return f.mDataGridHeadingsAdjusted; }
    void setDataGridHeadingsAdjusted(bool value) override { f.mDataGridHeadingsAdjusted = value; }
    bool mDataTabTreeClicked() const override { return f.mDataTabTreeClicked; }
    void setDataTabTreeClicked(bool value) override { f.mDataTabTreeClicked = value; }
    bool mDataUndoInProgress() const override { return f.mDataUndoInProgress; }
    void setDataUndoInProgress(bool value) override { f.mDataUndoInProgress = value; }
    bool mDiscardTabChanges() const override { return f.mDiscardTabChanges; }
    void setDiscardTabChanges(bool value) override { f.mDiscardTabChanges = value; }
    // This flag and the two after it can only be read through the host; the commands have no
    // setter for them here.
    bool mEnteringDataGrid() const override { return f.mEnteringDataGrid; }
    bool mExitSetMainTlb() const override { return f.mExitSetMainTlb; }
    bool mHoldDataTabLayout() const override { return f.mHoldDataTabLayout; }
    bool mExtractDeclined() const override { return f.mExtractDeclined; }
    void setExtractDeclined(bool value) override { f.mExtractDeclined = value; }
    // Returns a copy of the names, so changing the result leaves the window's list as it was.
    std::vector<QString> mFormulaTypeNames() const override { return f.mFormulaTypeNames; }
    bool mIEDGScroll() const override { return f.mIEDGScroll; }
    void setIEDGScroll(bool value) override { f.mIEDGScroll = value; }
    bool mIeSwitchInAltsDataGrid() const override { return f.mIeSwitchInAltsDataGrid; }
    bool mKeepDataColWidths() const override { return f.mKeepDataColWidths; }
    bool mIgnoreNextToolClick() const override { return f.mIgnoreNextToolClick; }
    void setIgnoreNextToolClick(bool value) override { f.mIgnoreNextToolClick = value; }
    frmLinkingAltsinDatagrid *mLinkingDialog() const override { return f.mLinkingDialog; }
    void setLinkingDialog(frmLinkingAltsinDatagrid * value) override { f.mLinkingDialog = value; }
    QString mMainToolbarSetTo() const override { return f.mMainToolbarSetTo; }
    bool mMovingAfterIntensityPick() const override { return f.mMovingAfterIntensityPick; }
    void setMovingAfterIntensityPick(bool value) override { f.mMovingAfterIntensityPick = value; }
    bool mNeedsReExtractionFormulaChange() const override { return f.mNeedsReExtractionFormulaChange; }
    void setNeedsReExtractionFormulaChange(bool value) override { f.mNeedsReExtractionFormulaChange = value; }
    bool mNoteYes() const override { return f.mNoteYes; }
    void setNoteYes(bool value) override { f.mNoteYes = value; }
    void mnuEditAltName_Click(const QString &WhereToEdit) override { f.hierarchyCommands().mnuEditAltName_Click(WhereToEdit); }
    void MnuFormType_Click(int Index) override { f.assessment()->MnuFormType_Click(Index); }
    void mnuGoFormulaGrid_Click() override { f.assessment()->mnuGoFormulaGrid_Click(); }
    void mnuViewAltsOrChildren_Click() override { f.hierarchyCommands().mnuViewAltsOrChildren_Click(); }
    bool mPastingDataCell() const override { return f.mPastingDataCell; }
    void setPastingDataCell(bool value) override { f.mPastingDataCell = value; }
    bool mPastingFormulas() const override { return f.mPastingFormulas; }
    bool mWindowSwitchInProgress() const override { return f.mWindowSwitchInProgress; }
    void NoteIcon(bool on) override { f.NoteIcon(on); }
    // Does not involve the window: the two parts come back through the reference parameters.
    void pathFile(const QString &path, QString &folder, QString &file) override { FileUtils::pathFile(path, folder, file); }
    QLabel *pCover() const override { return f.pCover; }
    void pCoverOn(bool turnOn, bool hideText, const QString &text) override { f.pCoverOn(turnOn, hideText, text); }
    QWidget *promptParent() override { return f.promptParent(); }
    // Leads back to the very commands that own this host. The accessor finds them already made, so
    // this is a plain call to their own method, as it is for the other entries that go through
    // dataGridCommands().
    void ReplaceAltsFromAltsValueGrid() override { f.dataGridCommands().ReplaceAltsFromAltsValueGrid(); }
    void ReplaceAltsFromDataGrid(bool a1) override { f.dataGridCommands().ReplaceAltsFromDataGrid(a1); }
    void setCurrentTab(int tab) override { Tabs::setCurrentTab(f, tab); }
    void SetMainToolbar(const QString &mode) override { f.SetMainToolbar(mode); }
    void setPriorityFillsOff() override { Tabs::setPriorityFillsOff(f); }
    void setStatusBarCaption(const QString &text) override { f.setStatusBarCaption(text); }
    void setToolEnabled(const QString &key, bool on) override { Tabs::setToolEnabled(f, key, on); }
    void setToolState(const QString &key, int state) override { Tabs::setToolState(f, key, state); }
    void setToolVisible(const QString &key, bool on) override { Tabs::setToolVisible(f, key, on); }
    QString shorten(const QString &path, int how) override { return f.shorten(path, how); }
    void ShowHideTab(int tab, bool show) override { f.ShowHideTab(tab, show); }
    // Looked up by the model, not by the window.
    StructuringPanes *structuringPanes() override { return StructuringPanes::of(f.model()); }
    void subActiveAlternativeDelete(const QString &AltNID) override { f.hierarchyCommands().subActiveAlternativeDelete(AltNID); }
    void subFillAllProsCons() override { f.subFillAllProsCons(); }
    void subFlxDataToValuesViaFormulas(int row, int col) override { f.assessment()->subFlxDataToValuesViaFormulas(row, col); }
    void subPlaceMapIndicators() override { f.mMapping->subPlaceMapIndicators(); }
    void subProcessFlxData() override { f.assessment()->subProcessFlxData(); }
    void leaveIntensities() override { f.assessment()->leaveIntensities(); }
    void subRedraw() override { f.hierarchyCommands().subRedraw(); }
    bool subSaveAndSwitchToCombined() override { return f.mGroup->subSaveAndSwitchToCombined(); }
    void subSetAltFlxText() override { f.altsList().subSetAltFlxText(); }
    void subSetDataGridWithData() override { f.dataGridCommands().subSetDataGridWithData(); }
    void subsetflxAltsColWidths() override { f.altsList().subsetflxAltsColWidths(); }
    void subSetupMappingTools(bool forDataGrid, bool withNormalize) override { f.mMapping->subSetupMappingTools(forDataGrid, withNormalize); }
    void subShowInfoDocsDuringDataGrid() override { f.mDocuments->subShowInfoDocsDuringDataGrid(); }
    void subTVrefresh() override { f.hierarchyCommands().subTVrefresh(); }
    void switchSynMode() override { f.mSynthesis->switchSynMode(); }
    TabStrip *Tab1() const override { return f.Tab1; }
    ToolbarControl *tlbMain() const override { return f.tlbMain; }
    int toolState(const QString &key) override { return Tabs::toolState(f, key); }
    TreeControl *TV1() const override { return f.TV1; }
    TreeControl *TV2() const override { return f.TV2; }
    void updatePriorityTxts(const TreeNode &node) override { f.hierarchyCommands().updatePriorityTxts(node); }
    void updatePriorityTxts() override { f.hierarchyCommands().updatePriorityTxts(); }
    // Like dataGridView(), this builds the grid when it is missing; flxValues() above does not.
    ValuesGridView *valuesGridView() override { return f.valuesGridView(); }
    QWidget *vsElDataTabTop() const override { return f.vsElDataTabTop; }
    QLabel *vsELStatusBar() const override { return f.vsELStatusBar; }
    // Returned by value, so it shows the comparison at the time of the call and has to be asked
    // for again after a change.
    Engine::ShownComparison shownComparison() override { return f.assessment()->comparison(); }
    QWidget *vsElTvRightPCs() const override { return f.vsElTvRightPCs; }

private:
    frmMain &f;
};

} // namespace

// The adapter's class is local to this file, so this function is how other files get one. As the
// adapter holds only a reference, the window has to outlive it.
std::unique_ptr<DataGridHost> dataGridHost(frmMain &window) { return std::make_unique<DataGridHostOver>(window); }
