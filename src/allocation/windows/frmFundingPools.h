// The funding pools editor of an allocation window. The pools grid
// (flxPools) is the working copy of the engine's pool table: one row per
// alternative (AID, index, name, cost, then the most it may draw from each
// pool) under the row of the pools' limits; the results grid beside it
// (flxPoolResults) shows what each alternative draws from each pool after a
// solve, and the funded alternatives' rows are light yellow.
//
// One editor object per opening: frmFundingPools::create makes it, stores it
// in the allocation window's mFrmFundingPools and loads it.
#pragma once
#include "allocation/windows/AllocationEditorOpening.h"
#include "allocation/windows/EditorWindow.h"

#include <QPointer>

class ModelContext;
class FlexGrid;
class QAction;
class QCheckBox;
class QPushButton;
class QSplitter;
class QVresourceAllocation;
class ToolbarControl;
class frmBX;

class frmFundingPools : public Allocation::EditorWindow {
    Q_OBJECT
public:
    static frmFundingPools *create(frmBX &owner);
    ~frmFundingPools() override;

    // The longest pool name the model's table keeps.
    static constexpr int MaxNameLength = 255;

    // ---- links and state ---------------------------------------------------
    QPointer<frmBX> mParentBXfrm;
    QVresourceAllocation *mParentBX = nullptr;
    AllocationParent mMain;
    int mNumAlts = 0;
    QString mActiveGridName;
    bool mSettingCells = false;

    // ---- public operations -----------------------------------------------
    void FundingPoolArraysToDisplays();
    void FundingPoolDisplayToArrays();
    void displayFundingPoolSolutionResults();
    void formatDollarColumns();
    void setFundingPoolsChangedTrue();
    void setAIDIndexColumn();
    void Form_Activate() {}

    // ---- commands ----------------------------------------------------------
    void mnuSolve_Click();
    void mnuAddPool_Click();
    void mnuRenamePool_Click();
    void mnuRemovePool_Click();
    void mnuRemoveAllPools_Click();
    void mnuPrint_Click(int index);
    void mnuViewLabelMode(qint16 mode);
    void vbtlbFP_ToolClick(const QString &key);
    void subChangeFontSize(int direction);
    void chkHideAIDs_Click();
    // Ctrl+C / Ctrl+Insert copy, Ctrl+V / Shift+Insert paste (key set 0 when taken).
    void flxPools_KeyDown(int &keyCode, int shift);
    void subArrangeGrids();

    // ---- controls ------------------------------------------------------------
    FlexGrid *flxPools = nullptr, *flxPoolResults = nullptr;
    ToolbarControl *vbtlbFP = nullptr;
    QSplitter *vsHolder = nullptr;
    QWidget *vsLeft = nullptr, *vsRight = nullptr, *vsElTop = nullptr, *vsElBottom = nullptr;
    QPushButton *cmdSolve = nullptr, *cmdAddPool = nullptr, *cmdRemovePool = nullptr, *cmdRenamePool = nullptr,
                *cmdRemoveAllPools = nullptr;
    QCheckBox *chkHideAIDs = nullptr;
    QAction *mnuRenamePool = nullptr, *mnuRemovePool = nullptr, *mnuRemoveAllPools = nullptr;
    Allocation::LabelMenu mLabelMenu;

protected:
    // Closing: the hand-off, the font size and the window's link.
    void subUnload() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit frmFundingPools(frmBX &owner);
    void buildControls();
    void buildMenus();
    void buildToolbar();
    void Form_Load();
    void subApplyFontSize();
    void subFitCurrentColumns();
    void subPoolCommandsEnabled(bool on);
    void subPoolColumnLook();
    void refocus();
    // The refusal of a pool name ("" when it is taken); except: the column renamed.
    QString fcnPoolNameRefusal(const QString &name, int except) const;
    void flxPools_ValidateEdit(int row, int col, bool &cancel);
    void flxPools_CellChanged(int row, int col);
    void subPaste();

    bool mLoaded = false;
    // The layout memory of subArrangeGrids.
    int mPrevCase = 0, mCase = 0, mRememberedLeft = 0, mRememberedRight = 0;
};

namespace Allocation {
// The automation entry (see QvcOpenBxGroupReturnForm).
QWidget *QvcOpenBxFundingPoolsReturnForm(ModelContext &m);
} // namespace Allocation
