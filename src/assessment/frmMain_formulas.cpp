// The main window's entries to the formula rules of assessment/Formulas.h:
// the value of a datum, the step value of a number, and a node's formula type.
#include "assessment/Formulas.h"
#include "hierarchy/TreeSupport.h"
#include "mainwindow/frmMain.h"
#include "platform/tree/TreeControl.h"

double frmMain::DataToValueViaFormula(const QString &WRT, const QString &Data) {
    return Formulas::dataToValue(mcLLcritFormulas, mcLLcritIntensities, WRT, Data);
}

double frmMain::fcnStepDataToValue(const QString &WRT, double Data) {
    return Formulas::stepDataToValue(mcLLcritIntensities, WRT, Data);
}

// Only a covering objective (a node of the hierarchy without children) carries
// a formula; any other node, and an objective without one, gives the empty text.
QString frmMain::ftypeOfNode(const QString &NID) {
    const TreeNode node = TreeSupport::treeNode(*this, NID);
    if (node.isNull() || TreeSupport::childCount(node) > 0) return QString();
    const llCritFormula *f = mcLLcritFormulas.Find(NID);
    return f ? f->FType : QString();
}

void frmMain::setCurrentObjFormula(const QString &WRT) {
    mNewObjFormula.reset();
    mCurrentObjFormulaKey = mcLLcritFormulas.Exists(WRT) ? WRT : QString();
}

llCritFormula &frmMain::setNewCurrentObjFormula(const QString &WRT) {
    mNewObjFormula = std::make_unique<llCritFormula>();
    mNewObjFormula->WRT = WRT;
    mCurrentObjFormulaKey = WRT;
    return *mNewObjFormula;
}

void frmMain::unsetCurrentObjFormula() {
    mNewObjFormula.reset();
    mCurrentObjFormulaKey.clear();
}
