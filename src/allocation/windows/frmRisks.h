// The risks editor of an allocation: per alternative its benefit, its risk
// (the probability that it fails, 0 to 1), the probability of success (1
// minus the risk) and the expected benefit (benefit times the probability of
// success); the rows funded in the last solution are light yellow. The grid
// is the working copy of the engine's risks: it goes back to the engine after
// each change while AutoSolve is on, and always when the window closes. The
// window writes nothing to the model database.
#pragma once
#include "allocation/windows/AllocationEditorOpening.h"
#include "allocation/windows/AllocationWindowCommon.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

class ModelContext;
class FlexGrid;
class QCheckBox;
class QLabel;
class QVresourceAllocation;
class ToolbarControl;
class frmBX;

class frmRisks : public Allocation::AllocationEditor {
    Q_OBJECT
public:
    explicit frmRisks(frmBX *bx);
    ~frmRisks() override;

    int mNumAlts = 0;
    bool mSettingCells = false;

    // ---- public operations ---------------------------------------------------
    void Form_Load() override;
    void Form_Activate();
    void RiskArrayToDisplay();
    void RiskDisplayToArray();
    void setAIDIndexColumn();

    // ---- commands ----------------------------------------------------------------
    void mnuPrint_Click(int index);
    void mnuClearAllRisks_Click();
    void mnuViewLabelMode(qint16 mode);
    void chkHideAIDs_Click();
    void vbtlbRisk_ToolClick(const QString &key);
    void subChangeFontSize(int direction);
    // Ctrl+C, Ctrl+X, Ctrl+Insert copy the selection; Ctrl+V and Shift+Insert paste.
    void flxRisks_KeyDown(int &keyCode, int shift);

    // ---- controls ------------------------------------------------------------------
    FlexGrid *flxRisks = nullptr;
    ToolbarControl *vbtlbRisk = nullptr;
    QLabel *lblRiskInstructions = nullptr;
    QWidget *vsElBottom = nullptr;
    QCheckBox *chkHideAIDs = nullptr;
    Allocation::LabelMenu mLabelMenu;

protected:
    void Form_QueryUnload() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void openWideEnoughForNames();
    void flxRisks_ValidateEdit(int row, int col, bool &cancel);
    void flxRisks_CellChanged(int row, int col);
    // The partner cells of a changed risk or probability of success.
    void subComplementRow(int row, int col);
    // What follows a change of the risks: the re-solve while AutoSolve is on.
    void subAfterChange();
    void subPaste();
    void subApplyFontSize();
    void Form_Resize();
    bool mLoaded = false;
    // While a command writes several cells: they are one change.
    bool mBatch = false;
};

namespace Allocation {
// The automation entry: a new editor on every call, shown modeless while the
// main window is visible ("No resource allocation is open." without one).
QWidget *QvcOpenBxRisksReturnForm(ModelContext &m);
} // namespace Allocation
