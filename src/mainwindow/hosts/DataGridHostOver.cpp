// The data grid's commands ask their main window through this host: each
// entry goes to the window member of its name.
#include "mainwindow/hosts/DataGridHostOver.h"

#include "datagrid/DataGridHost.h"

#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridView.h"
#include "datagrid/ValuesGridView.h"
#include "datagrid/frmLinkingAltsinDatagrid.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "structuring/StructuringPanes.h"
#include "platform/grid/FlexGrid.h"

#include <memory>

namespace {

// One host serves any number of commands, because the flags and texts it offers are stored in the
// window. If one command calls setDataUndoInProgress(true), a second host over the same window
// reads true from mDataUndoInProgress() at once. Copying such a flag into the host would break
// that.
class DataGridHostOver final : public DataGridHost {
public:
    explicit DataGridHostOver(frmMain &window) : f(window) {}

    // Tab, cover and tool requests go through the Tabs helpers, which take the window as an
    // argument; most other entries use a member of frmMain directly.
    bool coverVisible() override { return Tabs::coverVisible(f); }
    int currentTab() override { return Tabs::currentTab(f); }
    DataGridView *dataGridView() override { return f.dataGridView(); }
    bool fcnAllowDataEntryInCombined(bool frozen) override { return f.fcnAllowDataEntryInCombined(frozen); }
    bool fcnRevertCopyFirst(const QString &description, const QString &what) override { return f.fcnRevertCopyFirst(description, what); }
    // Const covers the host alone: f is a reference, so a const method still hands out the
    // window's live grid, and changes made through the pointer show in the window.
    FlexGrid *flxAlts() const override { return f.flxAlts; }
    FlexGrid *flxData() const override { return f.flxData; }
    FlexGrid *flxIntens() const override { return f.flxIntens; }
    FlexGrid *flxValues() const override { return f.flxValues; }
    bool isVisible() override { return f.isVisible(); }
    void LLcritFormulasLoad(KeyedCollection<TreeNode> &objectives) override { f.LLcritFormulasLoad(objectives); }
    int mButton() const override { return f.mButton; }
    void setButton(int value) override { f.mButton = value; }
    // Returns the text by value, so editing the result does not reach the window; a new text has
    // to go back through setCellCopyText.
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
    // The data grid can read this flag but has no setter for it in this class. The same holds for
    // mExitSetMainTlb, mIeSwitchInAltsDataGrid, mMainToolbarSetTo, mPastingFormulas and
    // mWindowSwitchInProgress, so a command that needs one of them changed has to get there
    // through a window method.
    bool mEnteringDataGrid() const override { return f.mEnteringDataGrid; }
    bool mExitSetMainTlb() const override { return f.mExitSetMainTlb; }
    bool mExtractDeclined() const override { return f.mExtractDeclined; }
    void setExtractDeclined(bool value) override { f.mExtractDeclined = value; }
    // Gives a new copy of the list on each call. Take it once into a local before looping: begin()
    // from one call and end() from another would belong to two different vectors.
    std::vector<QString> mFormulaTypeNames() const override { return f.mFormulaTypeNames; }
    bool mIEDGScroll() const override { return f.mIEDGScroll; }
    void setIEDGScroll(bool value) override { f.mIEDGScroll = value; }
    bool mIeSwitchInAltsDataGrid() const override { return f.mIeSwitchInAltsDataGrid; }
    bool mIgnoreNextToolClick() const override { return f.mIgnoreNextToolClick; }
    void setIgnoreNextToolClick(bool value) override { f.mIgnoreNextToolClick = value; }
    frmLinkingAltsinDatagrid *mLinkingDialog() const override { return f.mLinkingDialog; }
    // Stores the pointer and does no more: the dialog held before is not closed or deleted here.
    // Code that ends a dialog also has to see to it that the window does not go on offering the
    // old pointer.
    void setLinkingDialog(frmLinkingAltsinDatagrid * value) override { f.mLinkingDialog = value; }
    QString mMainToolbarSetTo() const override { return f.mMainToolbarSetTo; }
    bool mMovingAfterIntensityPick() const override { return f.mMovingAfterIntensityPick; }
    void setMovingAfterIntensityPick(bool value) override { f.mMovingAfterIntensityPick = value; }
    bool mNeedsReExtractionFormulaChange() const override { return f.mNeedsReExtractionFormulaChange; }
    void setNeedsReExtractionFormulaChange(bool value) override { f.mNeedsReExtractionFormulaChange = value; }
    bool mNoteYes() const override { return f.mNoteYes; }
    void setNoteYes(bool value) override { f.mNoteYes = value; }
    void mnuEditAltName_Click(const QString &WhereToEdit) override { f.mnuEditAltName_Click(WhereToEdit); }
    void MnuFormType_Click(int Index) override { f.MnuFormType_Click(Index); }
    void mnuGoFormulaGrid_Click() override { f.mnuGoFormulaGrid_Click(); }
    void mnuViewAltsOrChildren_Click() override { f.mnuViewAltsOrChildren_Click(); }
    bool mPastingDataCell() const override { return f.mPastingDataCell; }
    // A flag like this is set and cleared by separate calls, with no guard object to reset it. A
    // command that sets it true has to set it false on each way out, early returns included, or
    // the window goes on reporting a paste in progress.
    void setPastingDataCell(bool value) override { f.mPastingDataCell = value; }
    bool mPastingFormulas() const override { return f.mPastingFormulas; }
    bool mWindowSwitchInProgress() const override { return f.mWindowSwitchInProgress; }
    void NoteIcon(bool on) override { f.NoteIcon(on); }
    // Gives its answer through folder and file, which are the caller's strings passed on by
    // reference.
    void pathFile(const QString &path, QString &folder, QString &file) override { f.pathFile(path, folder, file); }
    QLabel *pCover() const override { return f.pCover; }
    void pCoverOn(bool turnOn, bool hideText, const QString &text) override { f.pCoverOn(turnOn, hideText, text); }
    QWidget *promptParent() override { return f.promptParent(); }
    void ReplaceAltsFromAltsValueGrid() override { f.ReplaceAltsFromAltsValueGrid(); }
    // Takes the route through the window's own method, whereas the file commands' host calls the
    // method of this name on the data grid commands directly. A change meant for both callers
    // belongs where the two routes meet.
    void ReplaceAltsFromDataGrid(bool a1) override { f.ReplaceAltsFromDataGrid(a1); }
    void setCurrentTab(int tab) override { Tabs::setCurrentTab(f, tab); }
    void SetMainToolbar(const QString &mode) override { f.SetMainToolbar(mode); }
    void setPriorityFillsOff() override { Tabs::setPriorityFillsOff(f); }
    void setStatusBarCaption(const QString &text) override { f.setStatusBarCaption(text); }
    void setToolEnabled(const QString &key, bool on) override { Tabs::setToolEnabled(f, key, on); }
    void setToolState(const QString &key, int state) override { Tabs::setToolState(f, key, state); }
    void setToolVisible(const QString &key, bool on) override { Tabs::setToolVisible(f, key, on); }
    QString shorten(const QString &path, int how) override { return f.shorten(path, how); }
    void ShowHideTab(int tab, bool show) override { f.ShowHideTab(tab, show); }
    // The panes are looked up from the window by StructuringPanes::of on each call; the host keeps
    // no pointer to them.
    StructuringPanes *structuringPanes() override { return StructuringPanes::of(f); }
    void subActiveAlternativeDelete(const QString &AltNID) override { f.subActiveAlternativeDelete(AltNID); }
    void subFillAllProsCons() override { f.subFillAllProsCons(); }
    void subFlxDataToValuesViaFormulas(int row, int col) override { f.subFlxDataToValuesViaFormulas(row, col); }
    void subPlaceMapIndicators() override { f.subPlaceMapIndicators(); }
    void subProcessFlxData() override { f.subProcessFlxData(); }
    void subRedraw() override { f.subRedraw(); }
    // The result comes from the window unchanged, so the calling command can decide on it whether
    // to go on.
    bool subSaveAndSwitchToCombined() override { return f.subSaveAndSwitchToCombined(); }
    void subSetAltFlxText() override { f.subSetAltFlxText(); }
    void subSetDataGridWithData() override { f.subSetDataGridWithData(); }
    void subsetflxAltsColWidths() override { f.subsetflxAltsColWidths(); }
    void subSetupMappingTools(bool forDataGrid, bool withNormalize) override { f.subSetupMappingTools(forDataGrid, withNormalize); }
    void subShowInfoDocsDuringDataGrid() override { f.subShowInfoDocsDuringDataGrid(); }
    void subTVrefresh() override { f.subTVrefresh(); }
    void switchSynMode() override { f.switchSynMode(); }
    TabStrip *Tab1() const override { return f.Tab1; }
    ToolbarControl *tlbMain() const override { return f.tlbMain; }
    int toolState(const QString &key) override { return Tabs::toolState(f, key); }
    TreeControl *TV1() const override { return f.TV1; }
    TreeControl *TV2() const override { return f.TV2; }
    // The overload with a node and the one without stay apart, each going to the matching call on
    // the window. Dropping the node here would still compile but would lose which node the caller
    // meant.
    void updatePriorityTxts(const TreeNode &node) override { f.updatePriorityTxts(node); }
    void updatePriorityTxts() override { f.updatePriorityTxts(); }
    ValuesGridView *valuesGridView() override { return f.valuesGridView(); }
    void vsElDataTabBottom_ResizeChildren() override { f.vsElDataTabBottom_ResizeChildren(); }
    QWidget *vsElDataTabTop() const override { return f.vsElDataTabTop; }
    QLabel *vsELStatusBar() const override { return f.vsELStatusBar; }
    QWidget *vsElTvRightPCs() const override { return f.vsElTvRightPCs; }

private:
    frmMain &f;
};

} // namespace

// Hands ownership of a new host to the caller on each call. The host holds a bare reference, so it
// must not be used once the window has been destroyed.
std::unique_ptr<DataGridHost> dataGridHost(frmMain &window) { return std::make_unique<DataGridHostOver>(window); }
