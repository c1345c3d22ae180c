/*
 * Passes the questionnaire's edits on to the engine and to AutomationEdits, building a Changes
 * object for the cluster first and raising mJdgInClusterChanged afterwards.
 */
#include "model/ops/QuestionnaireEdits.h"

#include "engine/JudgmentWrite.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/ops/AutomationEdits.h"
#include "model/ops/WriteSupport.h"

namespace QuestionnaireEdits {

void enterJudgment(ModelContext &m, const QString &wrt, const QString &n1, const QString &n2, double j, const QString &pid) {
    const ModelOps::Changes changes(m, ModelChange::Judgments, wrt);
    Engine::JudgmentWrite how;
    how.pid = pid;
    Engine::writeJudgment(m, wrt, n1, n2, j, how);
    m.mJdgInClusterChanged = true;
    m.mJdgChanged = true;
}

void setComparisonType(ModelContext &m, const QString &nid, const QString &type) {
    // Tested before the Changes object exists, so a node without a record leaves neither a change
    // nor a raised flag.
    if (!m.store().mcNodeinfo.Find(nid)) return;
    const ModelOps::Changes changes(m, ModelChange::Judgments, nid);
    AutomationEdits::setNodeJudgmentType(m, nid, type);
    m.mJdgInClusterChanged = true;
}

void restoreJudgments(ModelContext &m, const QString &wrt, const QList<KeptJudgment> &kept) {
    if (kept.isEmpty()) return;
    const ModelOps::Changes changes(m, ModelChange::Judgments, wrt);
    // Each record gets its own earlier mark back with its value; mJdgChanged is not touched here.
    for (const KeptJudgment &k : kept) AutomationEdits::restoreJudgment(m, k.key, k.j, k.changed);
    m.mJdgInClusterChanged = true;
}

} // namespace QuestionnaireEdits
