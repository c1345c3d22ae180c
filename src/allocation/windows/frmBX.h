// The main window of a resource allocation: the alternatives grid (flxBX)
// and the custom-constraints grid beside it (flxBx2), the budget and benefit
// panel, the base-case and ignore switches, a toolbar and menus. The engine
// makes it (through the factory this file registers), fills and reads its
// grids and solves; the window keeps no allocation data of its own.
//
// The engine owns the window; closing it takes the window back from the
// engine, ends the engine and deletes the window once the close is over.
#pragma once
#include "allocation/engine/AllocationWindow.h"
#include "allocation/windows/AllocationWindowCommon.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <optional>

class ChangeFollower;
class FlexGrid;
class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTimer;
class QVresourceAllocation;
class ToolbarControl;

class frmBX : public QMainWindow, public Allocation::AllocationWindow {
    Q_OBJECT
public:
    explicit frmBX(QVresourceAllocation &engine);
    ~frmBX() override;

    // ---- links -------------------------------------------------------------
    QVresourceAllocation *mParentBX = nullptr;
    AllocationParent mMain;   // the main window that opened the allocation
    // The open editors (none of them is built in this version).
    QPointer<QWidget> mFrmDepend, mFrmGroup, mFrmFundingPools, mFrmRisks, mFrmIncreasingBudgets;

    // ---- the engine's view of the window ----------------------------------------
    FlexGrid &flxBX() override { return *mFlxBX; }
    FlexGrid &flxBx2() override { return *mFlxBx2; }
    bool checked(Allocation::Box box) const override;
    void setChecked(Allocation::Box box, bool on) override;
    void setBoxColour(Allocation::Box box, const QColor &colour) override;
    QString text(Allocation::Field field) const override;
    void setText(Allocation::Field field, const QString &text) override;
    void setViewItemVisible(Allocation::ViewItem item, bool visible) override;
    void showWindow(bool visible) override;
    QWidget *widget() override { return this; }

    // ---- public operations ------------------------------------------------------
    void BXClose();
    void ShowatLeastOneDefined();
    void InfeasibilityCheckOneAtAtime(bool &bCancel);
    void RemoveOrModifyConstraint(const QString &Constraint, const QString &cType, double ValueChange);
    void InfeasibilityCheckAllAtOnce(bool bIgnoreSingleConstraints);
    void DoReport(int index);
    void setFixedCols();
    // The worded lines of the relevant constraints and of the others.
    void subRelevantConstraintsCollections(QStringList &cBindingParsed, QStringList &cNotBindingParsed);
    void FormatConstraintCells();
    void FormatDollars();
    void DisableButtons();
    void setMustsMustNotsChangedTrue();
    void setCostsChangedTrue();
    void setAltNamesChangedTrue();
    void setBenefitColumnAndHeader();
    void setConstraintsChangedTrue();
    void mnuFileDependencies_Click();
    void setAIDIndexColumn();

    // ---- commands -----------------------------------------------------------------
    void vbTlbBX_ToolClick(const QString &key);
    void mnuFileSolve_Click();
    void mnuFilePrint_Click(int index);
    void mnuFileReports_Click();
    void goTo(const QString &editor);
    void mnuConstraintAdd_Click();
    void mnuConstraintRemove_Click();
    void mnuConstraintRename_Click();
    void mnuConstraintsRemoveAll_Click();
    void mnuViewFormatDollars_Click();
    void mnuViewFormatConstraintCells_Click();
    void mnuViewLabelMode(qint16 mode);
    void mnuViewTotalCostsWOconstraints_Click();
    void mnuBudgetLimit_Clear_Click();
    void mnuBudgetLimit_TotalCostsWOconstraints_Click();
    void cmdViewInfeasibilities_Click();
    void cmdRelevantConstraints_Click();
    void cmdModelSummary_Click();
    void cmdViewModelFormulation_Click();
    void cmdIgnoreAll_Click();
    void cmdIgnoreNone_Click();
    void subChangeFontSize(int direction);
    void subArrangeGrids();
    void tmrBudgetChange_Timer();
    // The budget box's popup menu (its right mouse button).
    void txtBudgetLimit_Popup(const QPoint &globalPos);

    // ---- controls -------------------------------------------------------------------
    ToolbarControl *vbTlbBX = nullptr;
    QPushButton *cmdSolve = nullptr;
    QSplitter *vsMainCenter = nullptr;
    QWidget *vsElTop = nullptr, *vsElBXgridHolder = nullptr, *vsConstraintHolder = nullptr, *vsElBottom = nullptr;
    QLineEdit *txtBudgetLimit = nullptr, *txtTotCost = nullptr;
    QLabel *lblBenefits = nullptr, *lblBenefitsTag = nullptr, *lblDivby = nullptr, *lblBaseCaseMaxBenefit = nullptr,
           *lblEqual = nullptr, *lblBenPct = nullptr;
    QCheckBox *ckBaseCaseShow = nullptr, *ckFeasibilitySwitch = nullptr, *ckAutoSolve = nullptr;
    QGroupBox *frBaseCase = nullptr, *frIgnore = nullptr;
    QCheckBox *ckBCIMusts = nullptr, *ckBCIMustNots = nullptr, *ckBCIdependencies = nullptr, *ckBCIGroups = nullptr,
              *ckBCIconstraints = nullptr, *ckBCIfundingPools = nullptr;
    QCheckBox *ckIgnoreMusts = nullptr, *ckIgnoreMustNots = nullptr, *ckIgnoreConstraints = nullptr, *ckIgnoreDependencies = nullptr,
              *ckIgnoreGroups = nullptr, *ckIgnoreFundingPools = nullptr, *ckIgnoreRisks = nullptr;
    QPushButton *cmdIgnoreAll = nullptr, *cmdIgnoreNone = nullptr;
    QPushButton *btnDepend = nullptr, *btnGroups = nullptr, *btnPools = nullptr, *cmdRisks = nullptr,
                *cmdSolveForIncreasingBudgets = nullptr, *cmdExit = nullptr;
    QTimer *tmrBudgetChange = nullptr;
    QMenu *mnuBudgetLimit = nullptr;
    QAction *mnuFileSolve = nullptr, *mnuFileClose = nullptr;
    QAction *cmdViewInfeasibilities = nullptr, *cmdRelevantConstraints = nullptr;
    Allocation::LabelMenu mLabelMenu;
    // The name of the control that was active when the budget box last got the focus.
    QString mLastActiveControlName;
    bool mRemovingConstraint = false;

    // ---- the increasing-budgets window (frmBX_increasingbudgets.cpp) ------------------
    // Its two tables and its boxes, for the engine's run.
    FlexGrid *flxTable0() override;
    FlexGrid *flxTable1() override;
    void focusIncreasingBudgets() override;
    QString increasingBudgetsText(Allocation::Field field) const;
    void setIncreasingBudgetsText(Allocation::Field field, const QString &text);
    // The Go To command: the window, modally.
    void subGoToIncreasingBudgets();
    // The tables edited here and not yet back in the model, written back as
    // the close's Yes writes them; false (said) when they could not be.
    bool holdsChangedTables() const;
    bool storeChangedTables();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void buildToolbar();
    void connectGrids();
    void Form_Load();
    void Form_Activate();
    // False keeps the window open.
    bool Form_QueryUnload();
    void subClosingSequence();
    void subApplyFontSize();
    void nudgeCentre();
    QCheckBox *box(Allocation::Box b) const;

    // Grid events.
    void flxBX_BeforeEdit(int row, int col, bool &cancel);
    void flxBX_ValidateEdit(int row, int col, bool &cancel);
    void flxBX_CellChanged(int row, int col);
    void flxBx2_ValidateEdit(int row, int col, bool &cancel);
    void flxBx2_CellChanged(int row, int col);
    void flxBX_BeforeSort(int col, int &order);
    void flxBX_AfterSort(int col, int order);
    void subClipboardKeys(FlexGrid &grid, int &keyCode, int shift);
    // Writes a pasted block as one change of the model (and one solve).
    void subPaste(FlexGrid &grid, int r1, int c1, int r2, int c2, const QStringList &lines, bool single);
    // The refusal of a text in a numeric cell ("" when the text is allowed);
    // a cost names the alternative of its row.
    QString numericRefusal(FlexGrid &grid, int row, int col, const QString &text) const;
    // The name of a new or renamed constraint, or "" when it is refused (with its message).
    QString fcnConstraintNameRefusal(const QString &name, int except) const;
    // The engine's budget from the box; false, with nothing changed, when
    // the box holds a text that is not a number or one beyond any amount of
    // money.
    bool fcnTakeBudget();
    // Why the budget box's text cannot be the budget; empty when it can.
    QString fcnBudgetRefusal() const;
    // A number as the budget box shows it: the user's way of writing or the
    // money format's own (grouped with commas), which the C locale refuses.
    static std::optional<double> fcnBudgetValue(const QString &text);
    // The budget as the box shows it: in the money format with the user's
    // separators when that text reads back as the budget itself, else the
    // number in full, so that what the box shows is what Solve takes.
    QString fcnBudgetText(double budget) const;
    // The re-solve after a change (kind 0 musts and costs, 1 custom constraints).
    void subResolveAfterChange(int kind);
    void subIgnoreClicked(Allocation::Box b);
    void subBaseCaseIncludesClicked();
    void ckFeasibilitySwitch_Click();
    void ckBaseCaseShow_Click();
    void txtBudgetLimit_Change();
    double fcnTotalCosts() const;
    QString fcnRepairText(const QString &name, QStringList &names, QStringList &kinds, QList<double> &amounts);
    void sortEngineArrays();

    FlexGrid *mFlxBX = nullptr, *mFlxBx2 = nullptr;
    // While loaded the window follows the model's changes of its
    // alternatives' names made elsewhere; its own write-back at the close is
    // its own edit, passed by.
    QPointer<ChangeFollower> mFollower;
    bool mLoaded = false;
    bool mArranging = false;   // subArrangeGrids runs (its own layout resizes the centre pane)
    bool mClosing = false;
    // While a pasted block is written: its cells are one change.
    bool mPasting = false;
    bool mPastedNames = false, mPastedCosts = false, mPastedMusts = false, mPastedConstraints = false;
};
