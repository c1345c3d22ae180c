// The model's entries to the formula rules of model/Formulas.h: the value of
// a datum, the step value of a number, and the formula being edited. They
// read the model only.
#include "model/ModelContext.h"

#include "model/Formulas.h"
#include "model/ModelStore.h"

double ModelContext::DataToValueViaFormula(const QString &WRT, const QString &Data) {
    return Formulas::dataToValue(mcLLcritFormulas, mcLLcritIntensities, WRT, Data);
}

double ModelContext::fcnStepDataToValue(const QString &WRT, double Data) {
    return Formulas::stepDataToValue(mcLLcritIntensities, WRT, Data);
}

const llCritFormula *ModelContext::fcnCurrentObjFormula() const {
    // A new formula that is not recorded yet stands in for the stored one.
    if (mNewObjFormula && !mCurrentObjFormulaKey.isEmpty() &&
        mNewObjFormula->WRT.compare(mCurrentObjFormulaKey, Qt::CaseInsensitive) == 0)
        return mNewObjFormula.get();
    return mcLLcritFormulas.Find(mCurrentObjFormulaKey);
}

llCritFormula *editedFormula(ModelContext &m) {
    if (m.mNewObjFormula && !m.mCurrentObjFormulaKey.isEmpty() &&
        m.mNewObjFormula->WRT.compare(m.mCurrentObjFormulaKey, Qt::CaseInsensitive) == 0)
        return m.mNewObjFormula.get();
    return m.store().mcLLcritFormulas.Find(m.mCurrentObjFormulaKey);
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
