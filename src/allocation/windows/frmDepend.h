// The dependencies editor of an allocation: a square matrix with one row and
// one column per alternative, each cell empty or one code for the pair
// (row, column): "D" the row depends on the column, "M" the two are mutually
// dependent, "X" they are mutually exclusive. The grid is the working copy of
// the engine's dependency matrix; it goes back to the engine after each edit
// while a solving switch of the allocation window is on, and always when the
// window closes. The window writes nothing to the model database.
#pragma once
#include "allocation/windows/AllocationEditorOpening.h"
#include "allocation/windows/AllocationWindowCommon.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class ModelContext;
class FlexGrid;
class QFrame;
class QGroupBox;
class QMenu;
class QVresourceAllocation;
class ToolbarControl;
class frmBX;

class frmDepend : public Allocation::AllocationEditor {
    Q_OBJECT
public:
    explicit frmDepend(frmBX *bx);
    ~frmDepend() override;

    // ---- state ---------------------------------------------------------------
    int mNumAlts = 0;
    QString mOneClickCode = QStringLiteral("D");
    int mPopupRow = -1, mPopupCol = -1;
    bool mSettingCells = false;

    // ---- public operations ---------------------------------------------------
    void Form_Load() override;
    void Form_Activate() {}
    void setupDependsForm();
    void ArraysToDisplay();
    void DependDisplayToArrays();
    void setDependencyChangedTrue();

    // ---- commands ----------------------------------------------------------------
    void setOneClick(const QString &code);
    void mnuClearCell_Click();
    void mnuClearAll_Click();
    void mnuViewLabelMode(qint16 mode);
    void mnuPrint_Click(int index);
    void mnuPrintPreview_Click(int index);
    void vbtlbDepend_ToolClick(const QString &key);
    // The popup's four items for the remembered cell.
    void mnuDependItem_Click(int item);

    // ---- controls ------------------------------------------------------------------
    FlexGrid *flxDepend = nullptr;
    ToolbarControl *vbtlbDepend = nullptr;
    QMenu *mnuDepend = nullptr;
    QWidget *vsElBottomButtons = nullptr;
    QGroupBox *freDepLgd = nullptr;

protected:
    void Form_QueryUnload() override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The names beside the rows take the room the matrix leaves before they
    // are elided, never less than their design width.
    void fitHeadingRow();
    void fitNamesColumn();
    void fitNameRows();
    void fitHeadings();
    // The window as wide as the names beside the matrix need, within the screen.
    void openWideEnoughForNames();
    int mNamesLeast = 0;   // twips
    int mRowLeast = 0;     // twips: a row's height for its codes and label lines
    void buildControls();
    void flxDepend_Click();
    void flxDepend_MouseDown(int button);
    void flxDepend_BeforeEdit(int row, int col, bool &cancel);
    void flxDepend_ValidateEdit(int row, int col, bool &cancel);
    void flxDepend_CellChanged(int row, int col);
    void flxDepend_AfterUserResize(int row, int col);
    // A command's write into a matrix cell, with one pass of the change handling.
    void subWriteCell(int row, int col, const QString &code);
    void focusGrid();
};

namespace Allocation {
// The automation entries: a new editor on every call; and the editor that is
// open already (a new one only when none is), shown whether or not the main
// window is. Both need an open allocation ("No resource allocation is open.").
QWidget *QvcOpenBxDependenciesReturnForm(ModelContext &m);
QWidget *QvcBxDependenciesLoad(ModelContext &m);
} // namespace Allocation
