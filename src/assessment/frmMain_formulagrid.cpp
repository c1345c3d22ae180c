// The main window's members of the formula grid; the grid and its handlers
// are the view's (assessment/FormulaGridView.h).
#include "assessment/FormulaGridView.h"
#include "mainwindow/frmMain.h"

#include <QStackedWidget>

FormulaGridView *frmMain::formulaGridView() {
    if (!mFormulaGrid) subCreateFormulaGridView();
    return mFormulaGrid;
}

void frmMain::subCreateFormulaGridView() {
    if (mFormulaGrid) return;
    mFormulaGrid = new FormulaGridView(*this);
    QWidget *page = TabPages ? TabPages->widget(7) : nullptr;
    if (!page) {
        page = new QWidget(this);
        page->hide();
    }
    mFormulaGrid->subCreateControls(page);
    flxFormulas = mFormulaGrid->flxFormulas;
}

void frmMain::subSwitchInFormulaGrid() { formulaGridView()->subSwitchInFormulaGrid(); }
void frmMain::LLcritFormulasLoad(KeyedCollection<TreeNode> &objectives) { formulaGridView()->LLcritFormulasLoad(objectives); }
void frmMain::setFormulaRowText(int row) { formulaGridView()->setFormulaRowText(row); }
void frmMain::mnuFormulaEditCopy_Click() { formulaGridView()->mnuFormulaEditCopy_Click(); }
void frmMain::mnuFormulaEditPaste_Click() { formulaGridView()->mnuFormulaEditPaste_Click(); }
