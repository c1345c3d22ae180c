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

#include <QBoxLayout>
#include <QMimeData>
#include <QStackedWidget>
#include <memory>

namespace DataGridRefresh {
bool shown(frmMain &m) { return shown(m.dataGridCommands()); }
void refillIfShown(frmMain &m) { refillIfShown(m.dataGridCommands()); }
} // namespace DataGridRefresh

namespace DataGridSupport {
DataGridView &view(frmMain &m) { return *m.dataGridView(); }
QString fmt(const frmMain &m, double value) { return fmt(static_cast<const ModelContext &>(m), value); }
} // namespace DataGridSupport

namespace {
// The data grid view's input goes to the window's handlers of the data grid.
class WindowDataGridInput final : public DataGridInput {
public:
    explicit WindowDataGridInput(frmMain &w) : w(w) {}
    void flxData_AfterEdit(int Row, int Col) override { w.flxData_AfterEdit(Row, Col); }
    void flxData_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol) override { w.flxData_AfterRowColChange(oldRow, oldCol, newRow, newCol); }
    void flxData_AfterScroll() override { w.flxData_AfterScroll(); }
    void flxData_AfterUserResize(int Row, int Col) override { w.flxData_AfterUserResize(Row, Col); }
    void flxData_BeforeEdit(int Row, int Col, bool &Cancel) override { w.flxData_BeforeEdit(Row, Col, Cancel); }
    void flxData_BeforeMouseDown(int Button, int Shift, double X, double Y, bool &Cancel) override { w.flxData_BeforeMouseDown(Button, Shift, X, Y, Cancel); }
    void flxData_BeforeScroll() override { w.flxData_BeforeScroll(); }
    void flxData_Click() override { w.flxData_Click(); }
    void flxData_DblClick() override { w.flxData_DblClick(); }
    void flxData_EnterCell() override { w.flxData_EnterCell(); }
    void flxData_KeyDown(int &KeyCode, int Shift) override { w.flxData_KeyDown(KeyCode, Shift); }
    void flxData_KeyDownEdit(int Row, int Col, int &KeyCode, int Shift) override { w.flxData_KeyDownEdit(Row, Col, KeyCode, Shift); }
    void flxData_KeyPressEdit(int Row, int Col, int &KeyAscii) override { w.flxData_KeyPressEdit(Row, Col, KeyAscii); }
    void flxData_KeyUp(int &KeyCode, int Shift) override { w.flxData_KeyUp(KeyCode, Shift); }
    void flxData_LeaveCell() override { w.flxData_LeaveCell(); }
    void flxData_MouseDown(int Button, int Shift, double X, double Y) override { w.flxData_MouseDown(Button, Shift, X, Y); }
    void flxData_MouseMove(int Button, int Shift, double X, double Y) override { w.flxData_MouseMove(Button, Shift, X, Y); }
    void flxData_MouseUp(int Button, int Shift, double X, double Y) override { w.flxData_MouseUp(Button, Shift, X, Y); }
    void flxData_OLECompleteDrag() override { w.flxData_OLECompleteDrag(); }
    void flxData_OLEDragDrop(const QMimeData &data, int Button, int Shift, double X, double Y) override { w.flxData_OLEDragDrop(data, Button, Shift, X, Y); }
    void flxData_OLEStartDrag(QMimeData &data) override { w.flxData_OLEStartDrag(data); }
    QString flxData_ShowScrollTip(int Row) override { return w.flxData_ShowScrollTip(Row); }
    void flxData_ValidateEdit(int Row, int Col, bool &Cancel) override { w.flxData_ValidateEdit(Row, Col, Cancel); }
    void flxIntens_Click() override { w.flxIntens_Click(); }
    void flxIntens_MouseDown() override { w.flxIntens_MouseDown(); }
    void flxIntens_MouseMove() override { w.flxIntens_MouseMove(); }
    void flxMusts_AfterEdit(int Row, int Col) override { w.flxMusts_AfterEdit(Row, Col); }
    void flxMusts_KeyUp(int &KeyCode, int Shift) override { w.flxMusts_KeyUp(KeyCode, Shift); }
    void subClickMenu(const QString &name) override { w.subClickMenu(name); }
    void subStoreAlternativeFromRow(int Row) override { w.subStoreAlternativeFromRow(Row); }

private:
    frmMain &w;
};
} // namespace

DataGridView *frmMain::dataGridView() {
    if (!mDataGrid) {
        mDataGrid = new DataGridView(this, std::make_unique<WindowDataGridInput>(*this), vsELDataBottomRight, vsElDataTabTop);
        mDataGrid->subCreateControls();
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
    InstallCurrentDataGridCommands() {
        DataGridCommands::setCurrentReader([]() -> DataGridCommands * {
            frmMain *window = windowOf(gProcess().gfrmMain);
            return window ? &window->dataGridCommands() : nullptr;
        });
    }
} gInstallCurrentDataGridCommands;
} // namespace

DataGridCommands &frmMain::dataGridCommands() {
    if (!mDataGridCommands) mDataGridCommands = new DataGridCommands(*this, dataGridHost(*this));
    return *mDataGridCommands;
}

// DataGridCommands_erase.cpp
void frmMain::mnuDataEditEraseWhat_Click(int what) { dataGridCommands().mnuDataEditEraseWhat_Click(what); }

// DataGridCommands_combine.cpp
void frmMain::combineAltDataValues(int what) { dataGridCommands().combineAltDataValues(what); }
void frmMain::mnuDataEditCombineWhat_Click(int what) { dataGridCommands().mnuDataEditCombineWhat_Click(what); }

// DataGridCommands_extract.cpp
void frmMain::QvcExtractSelectedAlternatives(bool bExtractForAll) { dataGridCommands().QvcExtractSelectedAlternatives(bExtractForAll); }
void frmMain::subExtractAlternativesFromDataGrid(const QStringList & a1, const cAltsActive &AIDs, const std::vector<int> & a3, bool forAll, bool promptToReplace) { dataGridCommands().subExtractAlternativesFromDataGrid(a1, AIDs, a3, forAll, promptToReplace); }

// DataGridCommands_aids.cpp
void frmMain::subRenumberIndexColumn() { dataGridCommands().subRenumberIndexColumn(); }
void frmMain::mnuDataEditFindAlternative_Click() { dataGridCommands().mnuDataEditFindAlternative_Click(); }
void frmMain::mnuDataEditInsertAlternative_Click() { dataGridCommands().mnuDataEditInsertAlternative_Click(); }
bool frmMain::AltIsSelected(qint16 row) { return dataGridCommands().AltIsSelected(row); }
void frmMain::subSetDataGridSelectionMode() { dataGridCommands().subSetDataGridSelectionMode(); }
void frmMain::subAutoSizeDataGridColumns(const QList<int> &cols) { dataGridCommands().subAutoSizeDataGridColumns(cols); }
void frmMain::subSetDataCellIcons() { dataGridCommands().subSetDataCellIcons(); }
void frmMain::subColourDataGridColumn(bool on, qint16 col) { dataGridCommands().subColourDataGridColumn(on, col); }

// DataGridCommands_alts.cpp
void frmMain::mnuDataEditDeleteAlternative_Click(bool quiet) { dataGridCommands().mnuDataEditDeleteAlternative_Click(quiet); }
void frmMain::mnuDataEditSort_Click(int Index) { dataGridCommands().mnuDataEditSort_Click(Index); }
void frmMain::mnuDataEditExtractToHierarchy_Click() { dataGridCommands().mnuDataEditExtractToHierarchy_Click(); }

// DataGridCommands_cell.cpp
void frmMain::flxData_EnterCell() { dataGridCommands().flxData_EnterCell(); }
void frmMain::flxData_AfterRowColChange(int a1, int a2, int a3, int newCol) { dataGridCommands().flxData_AfterRowColChange(a1, a2, a3, newCol); }
void frmMain::setIntensitiesForDataCol() { dataGridCommands().setIntensitiesForDataCol(); }

// DataGridCommands_clipboard.cpp
void frmMain::mnuDataEditPaste_Click(bool quiet) { dataGridCommands().mnuDataEditPaste_Click(quiet); }
void frmMain::mnuDataEditCopy_Click(bool quiet) { dataGridCommands().mnuDataEditCopy_Click(quiet); }
void frmMain::mnuValuesEditCopy_Click() { dataGridCommands().mnuValuesEditCopy_Click(); }
void frmMain::mnuDataClearAll_Click() { dataGridCommands().mnuDataClearAll_Click(); }
void frmMain::mnuDataLoadFromDB_Click() { dataGridCommands().mnuDataLoadFromDB_Click(); }
void frmMain::subDataCellCopyPaste(const QString &what) { dataGridCommands().subDataCellCopyPaste(what); }

// DataGridCommands_columns.cpp
void frmMain::subAddUDColumn() { dataGridCommands().subAddUDColumn(); }
void frmMain::subCreateUDColumn(const QString &gridName, const QString &heading, int afterPos) { dataGridCommands().subCreateUDColumn(gridName, heading, afterPos); }
void frmMain::subDeleteUDColumn() { dataGridCommands().subDeleteUDColumn(); }
void frmMain::subRenameUDColumn() { dataGridCommands().subRenameUDColumn(); }
void frmMain::subMoveUDColumn(const QString &direction) { dataGridCommands().subMoveUDColumn(direction); }
void frmMain::subEnableColumnMenu(int col) { dataGridCommands().subEnableColumnMenu(col); }
void frmMain::subToggleUDcolumns() { dataGridCommands().subToggleUDcolumns(); }
void frmMain::subViewUDColumn(int column) { dataGridCommands().subViewUDColumn(column); }
void frmMain::subUpdateGridColsDefs() { dataGridCommands().subUpdateGridColsDefs(); }
void frmMain::subInsertDataGridColumn(qint16 mode, qint16 position, const QString &name) { dataGridCommands().subInsertDataGridColumn(mode, position, name); }
void frmMain::subViewAllLevels() { dataGridCommands().subViewAllLevels(); }
void frmMain::subViewLevel(const QString &level, qint16 mode) { dataGridCommands().subViewLevel(level, mode); }

// DataGridCommands_edit.cpp
void frmMain::subApplyIntensityToDataCell() { dataGridCommands().subApplyIntensityToDataCell(); }
void frmMain::flxData_KeyPressEdit(int Row, int Col, int &KeyAscii) { dataGridCommands().flxData_KeyPressEdit(Row, Col, KeyAscii); }
void frmMain::flxData_KeyDownEdit(int a1, int Col, int &KeyCode, int a4) { dataGridCommands().flxData_KeyDownEdit(a1, Col, KeyCode, a4); }
void frmMain::flxData_AfterEdit(int Row, int Col) { dataGridCommands().flxData_AfterEdit(Row, Col); }
void frmMain::subStoreAlternativeFromRow(int Row) { dataGridCommands().subStoreAlternativeFromRow(Row); }
void frmMain::mnuDataEditUndo_Click() { dataGridCommands().mnuDataEditUndo_Click(); }

// DataGridCommands_headings.cpp
void frmMain::setDataGridHeadings() { dataGridCommands().setDataGridHeadings(); }
void frmMain::dataGridHeadingsAdjust() { dataGridCommands().dataGridHeadingsAdjust(); }
void frmMain::flxData_AfterUserResize(int Row, int Col) { dataGridCommands().flxData_AfterUserResize(Row, Col); }

// DataGridCommands_import.cpp
void frmMain::mnuDataEditPasteFromFile(QString &path, bool quiet) { dataGridCommands().mnuDataEditPasteFromFile(path, quiet); }
void frmMain::tmpx(bool quiet) { dataGridCommands().tmpx(quiet); }

// DataGridCommands_keys.cpp
void frmMain::flxData_KeyDown(int &KeyCode, int Shift) { dataGridCommands().flxData_KeyDown(KeyCode, Shift); }
void frmMain::flxData_KeyUp(int &KeyCode, int a2) { dataGridCommands().flxData_KeyUp(KeyCode, a2); }
void frmMain::flxData_LeaveCell() { dataGridCommands().flxData_LeaveCell(); }
void frmMain::flxData_MouseMove(int Button, int a2, double X, double a4) { dataGridCommands().flxData_MouseMove(Button, a2, X, a4); }
void frmMain::flxData_MouseUp(int Button, int a2, double a3, double a4) { dataGridCommands().flxData_MouseUp(Button, a2, a3, a4); }
QString frmMain::flxData_ShowScrollTip(int Row) { return dataGridCommands().flxData_ShowScrollTip(Row); }

// DataGridCommands_mouse.cpp
void frmMain::flxData_MouseDown(int Button, int a2, double X, double a4) { dataGridCommands().flxData_MouseDown(Button, a2, X, a4); }
void frmMain::flxData_DblClick() { dataGridCommands().flxData_DblClick(); }
void frmMain::flxData_BeforeEdit(int Row, int Col, bool &Cancel) { dataGridCommands().flxData_BeforeEdit(Row, Col, Cancel); }
void frmMain::flxData_BeforeScroll() { dataGridCommands().flxData_BeforeScroll(); }
void frmMain::flxData_AfterScroll() { dataGridCommands().flxData_AfterScroll(); }
void frmMain::flxIntens_MouseDown() { dataGridCommands().flxIntens_MouseDown(); }
void frmMain::flxIntens_Click() { dataGridCommands().flxIntens_Click(); }
void frmMain::flxIntens_MouseMove() { dataGridCommands().flxIntens_MouseMove(); }
void frmMain::subClickMenu(const QString &name) { dataGridCommands().subClickMenu(name); }
void frmMain::SetSelectedAlternativesCollection() { dataGridCommands().SetSelectedAlternativesCollection(); }
void frmMain::mnuEditSelectDeselectAll_Click(int Index) { dataGridCommands().mnuEditSelectDeselectAll_Click(Index); }

// DataGridCommands_moverow.cpp
void frmMain::flxData_BeforeMouseDown(int a1, int Shift, double X, double Y, bool &Cancel) { dataGridCommands().flxData_BeforeMouseDown(a1, Shift, X, Y, Cancel); }
void frmMain::flxData_OLEStartDrag(QMimeData &data) { dataGridCommands().flxData_OLEStartDrag(data); }
void frmMain::flxData_OLECompleteDrag() { dataGridCommands().flxData_OLECompleteDrag(); }
void frmMain::flxData_OLEDragDrop(const QMimeData &data, int a2, int Shift, double X, double Y) { dataGridCommands().flxData_OLEDragDrop(data, a2, Shift, X, Y); }

// DataGridCommands_musts.cpp
void frmMain::setGlobalMustsFlag() { dataGridCommands().setGlobalMustsFlag(); }
void frmMain::checkAndSetMusts(qint16 &row) { dataGridCommands().checkAndSetMusts(row); }
void frmMain::flxMusts_AfterEdit(int Row, int Col) { dataGridCommands().flxMusts_AfterEdit(Row, Col); }
void frmMain::flxMusts_KeyUp(int &KeyCode, int a2) { dataGridCommands().flxMusts_KeyUp(KeyCode, a2); }

// DataGridCommands_totals.cpp
void frmMain::calcTotals(qint16 &row) { dataGridCommands().calcTotals(row); }
void frmMain::mnuDataTotalColumnNormalizeWhat_Click(int index) { dataGridCommands().mnuDataTotalColumnNormalizeWhat_Click(index); }
void frmMain::flxData_Click() { dataGridCommands().flxData_Click(); }
void frmMain::mnuDebugTmpDataToValues_Click() { dataGridCommands().mnuDebugTmpDataToValues_Click(); }

// DataGridCommands_validate.cpp
void frmMain::flxData_ValidateEdit(int Row, int Col, bool &Cancel) { dataGridCommands().flxData_ValidateEdit(Row, Col, Cancel); }

// DataGridCommands_views.cpp
void frmMain::subSwitchInAltDataGrid() { dataGridCommands().subSwitchInAltDataGrid(); }
void frmMain::subAddIdealAlt() { dataGridCommands().subAddIdealAlt(); }
void frmMain::mnuGoDataGrid_Click() { dataGridCommands().mnuGoDataGrid_Click(); }
void frmMain::mnuViewDataTotalCost_Click(int n) { dataGridCommands().mnuViewDataTotalCost_Click(n); }
void frmMain::mnuDataViewDataValues_Click() { dataGridCommands().mnuDataViewDataValues_Click(); }
void frmMain::subSetDataGridWithValues() { dataGridCommands().subSetDataGridWithValues(); }
QString frmMain::QvcModelCurrentDataAlternativeAID() { return dataGridCommands().QvcModelCurrentDataAlternativeAID(); }
std::vector<QString> frmMain::LLCritWRTArray() const { return const_cast<frmMain *>(this)->dataGridCommands().LLCritWRTArray(); }
void frmMain::mnuAlternativeDataWizard_Click() { dataGridCommands().mnuAlternativeDataWizard_Click(); }

// DataGridCommands_fill.cpp
void frmMain::subSetDataGridWithData() { dataGridCommands().subSetDataGridWithData(); }
void frmMain::CheckCollectionOfAlternativesInDataGrid(const KeyedCollection<QString> &alts) { dataGridCommands().CheckCollectionOfAlternativesInDataGrid(alts); }
void frmMain::CheckAcitiveAltsInDataFlex() { dataGridCommands().CheckAcitiveAltsInDataFlex(); }
void frmMain::subCollectSelectedAlts() { dataGridCommands().subCollectSelectedAlts(); }

// ---- the values grid of tab 6 ----

ValuesGridView *frmMain::valuesGridView() {
    if (!mValuesGrid) {
        mValuesGrid = new ValuesGridView(*this, this, [this](int row, int col) { flxValues_AfterEdit(row, col); });
        QWidget *page = TabPages ? TabPages->widget(6) : nullptr;
        // Into the view's own container where the page has one.
        if (page)
            if (auto *l = qobject_cast<QBoxLayout *>(page->layout()); l && l->count() > 0)
                if (QWidget *view = l->itemAt(0)->widget()) page = view;
        if (!page) {
            page = new QWidget(this);
            page->hide();
        }
        mValuesGrid->subCreateControls(page);
        flxValues = mValuesGrid->flxValues;
    }
    return mValuesGrid;
}

void frmMain::subSwitchInValuesGrid() { valuesGridView()->subSwitchInValuesGrid(); }
void frmMain::HighlightActiveAltsInFlexValues() { valuesGridView()->HighlightActiveAltsInFlexValues(); }
void frmMain::flxValues_Click() { valuesGridView()->flxValues_Click(); }
QString frmMain::flxValues_ShowScrollTip(int Row) { return valuesGridView()->flxValues_ShowScrollTip(Row); }
void frmMain::UpdateGCsFromFlxValues() { valuesGridView()->UpdateGCsFromFlxValues(); }

// DataGridCommands_replacealts.cpp
void frmMain::ReplaceAltsFromDataGrid(bool prompt) { dataGridCommands().ReplaceAltsFromDataGrid(prompt); }
void frmMain::ReplaceAltsFromAltsValueGrid() { dataGridCommands().ReplaceAltsFromAltsValueGrid(); }

// DataGridCommands_link.cpp
void frmMain::mnuDataAssessLinkViaPairwise() { dataGridCommands().mnuDataAssessLinkViaPairwise(); }

// The data grid's commands ask their main window through this host: each
// entry goes to the window member of its name.
namespace {

class DataGridHostOver final : public DataGridHost {
public:
    explicit DataGridHostOver(frmMain &window) : f(window) {}

    bool coverVisible() override { return Tabs::coverVisible(f); }
    int currentTab() override { return Tabs::currentTab(f); }
    DataGridView *dataGridView() override { return f.dataGridView(); }
    bool fcnAllowDataEntryInCombined(bool frozen) override { return f.fcnAllowDataEntryInCombined(frozen); }
    bool fcnRevertCopyFirst(const QString &description, const QString &what) override { return f.fcnRevertCopyFirst(description, what); }
    FlexGrid *flxAlts() const override { return f.flxAlts; }
    FlexGrid *flxData() const override { return f.flxData; }
    FlexGrid *flxIntens() const override { return f.flxIntens; }
    FlexGrid *flxValues() const override { return f.flxValues; }
    bool isVisible() override { return f.isVisible(); }
    void LLcritFormulasLoad(KeyedCollection<TreeNode> &objectives) override { f.LLcritFormulasLoad(objectives); }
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
    bool mEnteringDataGrid() const override { return f.mEnteringDataGrid; }
    bool mExitSetMainTlb() const override { return f.mExitSetMainTlb; }
    bool mExtractDeclined() const override { return f.mExtractDeclined; }
    void setExtractDeclined(bool value) override { f.mExtractDeclined = value; }
    std::vector<QString> mFormulaTypeNames() const override { return f.mFormulaTypeNames; }
    bool mIEDGScroll() const override { return f.mIEDGScroll; }
    void setIEDGScroll(bool value) override { f.mIEDGScroll = value; }
    bool mIeSwitchInAltsDataGrid() const override { return f.mIeSwitchInAltsDataGrid; }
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
    void mnuEditAltName_Click(const QString &WhereToEdit) override { f.mnuEditAltName_Click(WhereToEdit); }
    void MnuFormType_Click(int Index) override { f.MnuFormType_Click(Index); }
    void mnuGoFormulaGrid_Click() override { f.mnuGoFormulaGrid_Click(); }
    void mnuViewAltsOrChildren_Click() override { f.mnuViewAltsOrChildren_Click(); }
    bool mPastingDataCell() const override { return f.mPastingDataCell; }
    void setPastingDataCell(bool value) override { f.mPastingDataCell = value; }
    bool mPastingFormulas() const override { return f.mPastingFormulas; }
    bool mWindowSwitchInProgress() const override { return f.mWindowSwitchInProgress; }
    void NoteIcon(bool on) override { f.NoteIcon(on); }
    void pathFile(const QString &path, QString &folder, QString &file) override { f.pathFile(path, folder, file); }
    QLabel *pCover() const override { return f.pCover; }
    void pCoverOn(bool turnOn, bool hideText, const QString &text) override { f.pCoverOn(turnOn, hideText, text); }
    QWidget *promptParent() override { return f.promptParent(); }
    void ReplaceAltsFromAltsValueGrid() override { f.ReplaceAltsFromAltsValueGrid(); }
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
    StructuringPanes *structuringPanes() override { return StructuringPanes::of(f); }
    void subActiveAlternativeDelete(const QString &AltNID) override { f.subActiveAlternativeDelete(AltNID); }
    void subFillAllProsCons() override { f.subFillAllProsCons(); }
    void subFlxDataToValuesViaFormulas(int row, int col) override { f.subFlxDataToValuesViaFormulas(row, col); }
    void subPlaceMapIndicators() override { f.subPlaceMapIndicators(); }
    void subProcessFlxData() override { f.subProcessFlxData(); }
    void subRedraw() override { f.subRedraw(); }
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

std::unique_ptr<DataGridHost> dataGridHost(frmMain &window) { return std::make_unique<DataGridHostOver>(window); }
