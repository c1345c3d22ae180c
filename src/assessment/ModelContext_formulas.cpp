// The model's entries to the formula rules of assessment/Formulas.h: the
// value of a datum, the step value of a number, a node's formula type, and
// the formula being edited. They read the model and its tree only.
#include "model/ModelContext.h"

#include "assessment/Formulas.h"
#include "hierarchy/TreeSupport.h"
#include "platform/tree/TreeControl.h"

double ModelContext::DataToValueViaFormula(const QString &WRT, const QString &Data) {
    return Formulas::dataToValue(mcLLcritFormulas, mcLLcritIntensities, WRT, Data);
}

double ModelContext::fcnStepDataToValue(const QString &WRT, double Data) {
    return Formulas::stepDataToValue(mcLLcritIntensities, WRT, Data);
}

// Only a covering objective (a node of the hierarchy without children) carries
// a formula; any other node, and an objective without one, gives the empty text.
QString ModelContext::ftypeOfNode(const QString &NID) {
    const TreeNode node = TreeSupport::treeNode(*this, NID);
    if (node.isNull() || TreeSupport::childCount(node) > 0) return QString();
    const llCritFormula *f = mcLLcritFormulas.Find(NID);
    return f ? f->FType : QString();
}

llCritFormula *ModelContext::fcnCurrentObjFormula() {
    // A new formula that is not recorded yet stands in for the stored one.
    if (mNewObjFormula && !mCurrentObjFormulaKey.isEmpty() &&
        mNewObjFormula->WRT.compare(mCurrentObjFormulaKey, Qt::CaseInsensitive) == 0)
        return mNewObjFormula.get();
    return mcLLcritFormulas.Find(mCurrentObjFormulaKey);
}

void ModelContext::setCurrentObjFormula(const QString &WRT) {
    mNewObjFormula.reset();
    mCurrentObjFormulaKey = mcLLcritFormulas.Exists(WRT) ? WRT : QString();
}

llCritFormula &ModelContext::setNewCurrentObjFormula(const QString &WRT) {
    mNewObjFormula = std::make_unique<llCritFormula>();
    mNewObjFormula->WRT = WRT;
    mCurrentObjFormulaKey = WRT;
    return *mNewObjFormula;
}

void ModelContext::unsetCurrentObjFormula() {
    mNewObjFormula.reset();
    mCurrentObjFormulaKey.clear();
}
