// The increasing-budgets window of an allocation: the engine solves the
// allocation for a rising series of budgets (by one of four step methods)
// and this window shows every distinct optimal portfolio of the series, per
// alternative in flxTable0 and per budget in flxTable1, and charts the
// efficient frontier (benefit percentage against cost, each point labelled
// with its budget).
//
// The engine writes the result columns into the two tables itself and reads
// the step amount and writes its step counter through the allocation main
// window, which forwards them here. The window keeps no results of its own:
// the chart is drawn from the engine's solution records.
#pragma once
#include "allocation/windows/AllocationWindowCommon.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

class ModelContext;
class FlexGrid;
class QCheckBox;
class QGraphicsSimpleTextItem;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QVresourceAllocation;
class ToolbarControl;
class frmBX;

QT_BEGIN_NAMESPACE
class QCategoryAxis;
class QChart;
class QChartView;
class QLineSeries;
class QValueAxis;
QT_END_NAMESPACE

class frmIncreasingBudgets : public QMainWindow {
    Q_OBJECT
public:
    // The step methods, each the index of its option.
    enum StepMethod : qint16 { MinCost = 1, MinDifference = 2, SpecifiedAmount = 3, ApproxIncrements = 4 };

    // Made for one allocation main window; loaded by showWindow.
    explicit frmIncreasingBudgets(frmBX &parent);
    ~frmIncreasingBudgets() override;

    // ---- links ----------------------------------------------------------------
    QPointer<frmBX> mParentBXfrm;
    QVresourceAllocation *mParentBX = nullptr;
    AllocationParent mMain;

    // ---- public operations ------------------------------------------------------
    // Loads the window (once) and shows it modeless, or leaves it loaded and hidden.
    void showWindow(bool visible);
    // Loads the window and shows it modally: returns once the window has closed.
    void showModal();
    void mnuSolve_Click();
    void mnuPrint_Click(int index);
    void setAIDIndexColumn();
    void subChangeFontSize(int direction);
    void subPlotEfficientFrontier();
    void vbtlbIncr_ToolClick(const QString &key);
    void mnuViewLabelMode(qint16 mode);
    // The close commands of the menu and the Exit button: nothing while the
    // hourglass shows.
    void mnuFileClose_Click();
    // The selected step method (0 when none is).
    qint16 selectedMethod() const;

    // ---- controls ---------------------------------------------------------------------
    ToolbarControl *vbtlbIncr = nullptr;
    QPushButton *cmdSolve = nullptr, *cmdSolveIncreasingBudgets = nullptr, *cmdExit = nullptr;
    QGroupBox *frameParameters = nullptr, *frDelta = nullptr;
    QCheckBox *ckInsure = nullptr, *Ck3D = nullptr, *chkHideAIDs = nullptr;
    // Option1[1..4]; index 0 is unused.
    QRadioButton *Option1[5] = {};
    QLabel *lblMinCost = nullptr, *lblMinDiff = nullptr;
    QLineEdit *txtUserSpecified = nullptr, *txtNumIncr = nullptr;
    FlexGrid *flxTable0 = nullptr, *flxTable1 = nullptr;
    QSplitter *vsResults = nullptr, *vsTables = nullptr;
    QWidget *vsElBotomBottom = nullptr;
    QChartView *cfxIB = nullptr;
    QAction *mnuSolve = nullptr, *mnuFileClose = nullptr;
    Allocation::LabelMenu mLabelMenu;

    // ---- the chart's parts (rebuilt by every drawing) ------------------------------
    QLineSeries *mSeries = nullptr;
    QValueAxis *mAxisPercent = nullptr;
    QCategoryAxis *mAxisCost = nullptr;
    QList<QGraphicsSimpleTextItem *> mPointLabels;
    bool mChartDrawn = false;
    // True while a run shows the hourglass.
    bool mHourglass = false;

protected:
    // The same window events as frmBX handles, each with this window's own body.
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void buildToolbar();
    void Form_Load();
    void Form_Activate();
    void subApplyFontSize();
    void subLineUpRows();
    void subFitStepColumns();
    void subClearChart();
    void subPlaceLabels();
    // Esc and closing during a run: the question whether to stop after the step in progress.
    void subAskCancel();
    void txtNumIncr_LostFocus();
    void txtUserSpecified_LostFocus();
    void syncTopRow(FlexGrid &from, FlexGrid &to);
    void scrollTip(FlexGrid &grid, int row, int col);
    QChart *chart() const;

    bool mLoaded = false;
    bool mSyncingScroll = false;
};

namespace Allocation {
// The automation entry: a new increasing-budgets window over the open
// allocation window, modeless while the main window shows, else loaded and
// hidden. Without an open allocation it fails and creates nothing.
QWidget *QvcOpenBxIncreasingBudgetsReturnForm(ModelContext &m);
} // namespace Allocation
