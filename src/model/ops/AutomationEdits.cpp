/*
 * Changes single records of the open model's collections in memory: a record is found by its
 * joined key, its fields are written, and the record or a model flag is marked changed. Edits that
 * stand on their own also tell m.changes() what kind of thing changed, while those that are steps
 * of a larger edit leave that to their caller. No SQL is run here.
 */
#include "model/ops/AutomationEdits.h"

#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"

namespace AutomationEdits {

const AltData &ensureDataRecords(ModelContext &m, const QString &aid, const QString &wrt) {
    ModelCollections &s = m.store();
    if (const AltData *d = s.mcAltsData.Find(aid + wrt)) return *d;
    // The data record is made first and returned by reference; the value record goes into another
    // collection, so making it does not disturb that reference.
    const AltData &d = recordFor(s.mcAltsData, aid, wrt);
    recordFor(s.mcAltsValues, aid, wrt);
    return d;
}

bool setNodeNote(ModelContext &m, const QString &nid, const QString &note) {
    NodeInfo *r = m.store().mcNodeinfo.Find(nid);
    if (!r) return false;
    r->Note = note;
    r->Changed = true;
    m.changes().note(ModelChange::Documents, nid, m.mPID);
    return true;
}

bool setAlternativeNote(ModelContext &m, const QString &aid, const QString &note) {
    // The key is the alternative followed by N1, so the note of A3 is found under A3N1.
    AltPrty *r = m.store().mcAltsPrty.Find(aid + QStringLiteral("N1"));
    if (!r) return false;
    r->Note = note;
    r->Changed = true;
    m.changes().note(ModelChange::Documents, aid, m.mPID);
    return true;
}

void setNodeJudgmentType(ModelContext &m, const QString &nid, const QString &type) {
    if (NodeInfo *r = m.store().mcNodeinfo.Find(nid)) r->jType = type;
}

Engine::JudgmentWritten writeJudgment(ModelContext &m, const QString &wrt, const QString &a, const QString &b, double j,
                                      const Engine::JudgmentWrite &how) {
    const Engine::JudgmentWritten written = Engine::writeJudgment(m, wrt, a, b, j, how);
    if (written == Engine::JudgmentWritten::Nothing) return written;
    m.mJdgChanged = true;
    m.changes().note(ModelChange::Judgments, wrt, m.mPID);
    return written;
}

void restoreJudgment(ModelContext &m, const QString &key, double j, bool changed) {
    if (Judgment *r = m.store().mcJudgments.Find(key)) {
        r->j = j;
        r->Changed = changed;
    }
}

void setIntensity(ModelContext &m, Intensity value) {
    cIntensities &all = m.store().mcIntensities;
    if (all.Exists(value.IID)) all.Remove(value.IID);
    all.Add(value, value.IID);
    m.mLLcritFormulasChanged = true;
    m.changes().note(ModelChange::Formulas);
}

void setFormulaIntensity(ModelContext &m, llCritIntensity use) {
    cLLcritIntensities &all = m.store().mcLLcritIntensities;
    // Uses are keyed by objective, then intensity: N5 and I2 give N5I2, so one intensity can be
    // used under several objectives.
    const QString key = use.WRT + use.IID;
    if (all.Exists(key)) all.Remove(key);
    all.Add(use, key);
    m.mLLcritFormulasChanged = true;
    m.changes().note(ModelChange::Formulas, use.WRT);
}

void setFormula(ModelContext &m, const llCritFormula &formula) {
    cLLcritFormulas &all = m.store().mcLLcritFormulas;
    if (llCritFormula *old = all.Find(formula.WRT)) *old = formula;
    else all.Add(formula, formula.WRT);
    m.mLLcritFormulasChanged = true;
    m.changes().note(ModelChange::Formulas, formula.WRT);
}

} // namespace AutomationEdits
