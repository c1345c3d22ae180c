/*
 * Applies edits and calculated results to the model's records in memory, and refreshes some of
 * them from stored rows. Records are found in the store by concatenated IDs; the engine writes
 * judgments and combines clusters, and DataGridEdits handles the cells. Many functions also raise
 * model-wide changed flags and note the change, either directly or through a ModelOps::Changes
 * object held while the work runs. Where stored rows are merely read again, the note is made under
 * NotUserChanges. The priority and cluster result setters note nothing, so that is left to their
 * callers.
 */
#include "model/ops/GroupEdits.h"

#include "common/Globals.h"
#include "engine/EngineSupport.h"
#include "engine/EngineState.h"
#include "engine/JudgmentIndex.h"
#include "engine/JudgmentWrite.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/ops/DataGridEdits.h"
#include "model/ops/WriteSupport.h"
#include "platform/db/Connection.h"

#include <QScopeGuard>
#include <QStringList>
#include <QVariant>

namespace GroupEdits {

// Never adds a property: an unknown name returns false and notes nothing.
bool setExistingProperty(ModelContext &m, const QString &name, const QString &value) {
    clsModelProperty *p = m.store().mcProperties.Find(name);
    if (!p) return false;
    p->Value = value;
    m.changes().note(ModelChange::Properties);
    return true;
}

void setActivePeopleQuery(ModelContext &m, const QString &sql) {
    m.mPeopleActive = sql;
    m.changes().note(ModelChange::Participants);
}

void toggleJudgmentsFrozen(ModelContext &m, const QString &nid) {
    if (NodeDefs *d = m.store().mcNodeDefs.Find(nid)) {
        d->ProtectedJudgments = !d->ProtectedJudgments;
        m.changes().note(ModelChange::Nodes, nid);
    }
}

// A new formula has only its WRT set, the rest keeping the type's defaults. Nothing is noted or
// flagged here; a caller that means an edit does so itself, as setObjectiveJudgedPairwise does.
const llCritFormula &ensureFormula(ModelContext &m, const QString &wrt) {
    if (const llCritFormula *f = m.store().mcLLcritFormulas.Find(wrt)) return *f;
    llCritFormula fresh;
    fresh.WRT = wrt;
    return m.store().mcLLcritFormulas.Add(fresh, wrt);
}

// When the cluster does not connect, lambda is ignored: the earlier EigenValue stays and Changed
// is not raised, so Assessed tells whether the value applies.
void setClusterResult(ModelContext &m, const QString &nid, bool connects, const QString &mode, float lambda) {
    NodeInfo *r = m.store().mcNodeinfo.Find(nid);
    if (!r) return;
    r->Assessed = connects;
    r->jMode = mode;
    if (connects) {
        r->EigenValue = lambda;
        r->Changed = true;
    }
}

void setStoredNodePriority(ModelContext &m, const QString &nid, double priority) {
    Engine::nodeRecord(m, nid).Lpriority = priority;
}

void setStoredAlternativePriority(ModelContext &m, const QString &aid, const QString &wrt, double priority) {
    recordFor(m.store().mcAltsPrty, aid, wrt).Lpriority = priority;
}

// Refills both collections with the rows of participant 1. They are emptied before reading because
// the first row of a key wins, and leftover records would otherwise keep the stored ones out.
// Needs an open connection.
void loadCombinedNodeInfoAndJudgments(ModelContext &m) {
    m.store().mcNodeinfo = cNodeInfo();
    QStringList names;
    m.mAdoCn->forEachRow(QStringLiteral("SELECT * FROM NodeInfo WHERE PID = 1"), {}, names, [&](QVariant *v) {
        auto col = [&](const char *c) { return v[names.indexOf(QString::fromLatin1(c), 0)]; };
        // SELECT * promises no column order, so values are found by name, whatever the case. A
        // column the table lacks gives an invalid QVariant, which reads as empty text, 0 or false.
        auto idx = [&](const char *c) {
            for (int i = 0; i < names.size(); ++i)
                if (names[i].compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return v[i];
            return QVariant();
        };
        (void)col;
        NodeInfo r;
        r.NID = idx("NID").toString();
        r.PID = idx("PID").toString();
        r.Note = idx("Note").toString();
        r.Dormant = idx("Dormant").toInt() != 0;
        r.Assessed = idx("Assessed").toInt() != 0;
        r.InverseData = idx("InverseData").toInt() != 0;
        r.WhatifMode = idx("WhatIfMode").toInt() != 0;
        r.Lpriority = idx("Lpriority").toDouble();
        r.EigenValue = idx("Eigenvalue").toDouble();
        r.numMissing = qint16(idx("NumMissing").toInt());
        r.jMode = idx("JMode").toString();
        r.jType = idx("JType").toString();
        r.jQMode = idx("JQMode").toString();
        if (!m.store().mcNodeinfo.Exists(r.NID)) m.store().mcNodeinfo.Add(r, r.NID);
    });
    m.store().mcJudgments = cJudgments();
    // The columns are listed in the query, so fixed positions serve here. A judgment of "N2"
    // against "N3" under "N1" gets the key "N1N2N3".
    m.mAdoCn->forEachRow(QStringLiteral("SELECT WRT, N1, N2, J, PID, Note FROM Judgments WHERE PID = 1"), {}, names, [&](QVariant *v) {
        Judgment j;
        j.WRT = v[0].toString();
        j.N1 = v[1].toString();
        j.N2 = v[2].toString();
        j.j = v[3].toDouble();
        j.PID = v[4].toString();
        j.Note = v[5].toString();
        const QString key = j.WRT + j.N1 + j.N2;
        if (!m.store().mcJudgments.Exists(key)) m.store().mcJudgments.Add(j, key);
    });
}

// The old record is removed first so that the new one takes over its key.
void replaceObjectiveIntensity(ModelContext &m, llCritIntensity i) {
    const QString key = i.WRT + i.IID;
    if (m.store().mcLLcritIntensities.Exists(key)) m.store().mcLLcritIntensities.Remove(key);
    m.store().mcLLcritIntensities.Add(i, key);
}

// With a text, the value record is updated, or set when there was none to update. With an empty
// text no value record is set, and the cell's records are removed last, after the writes above.
void enterAlternativeDatum(ModelContext &m, const QString &aid, const QString &wrt, const QString &text, double value) {
    m.mAltDataChanged = true;
    DataGridEdits::setAlternativeDatum(m, aid, wrt, text);
    if (!DataGridEdits::updateAlternativeValue(m, aid, wrt, value) && !text.isEmpty())
        DataGridEdits::setAlternativeValue(m, aid, wrt, value);
    if (text.isEmpty()) DataGridEdits::removeCellRecords(m, aid, wrt);
}

// Persons count from 1, and both arrays are indexed by person, so each needs a size above it. With
// 5 to combine and arrays of 6, person 5 is accepted and 6 is ignored.
void enterIndividualVote(ModelContext &m, const QString &wrt, int person) {
    if (person < 1 || person > Engine::numToCombine(m) || person >= int(m.KeyPadEntry.size()) ||
        person >= int(m.NeedToCalculateForIndiv.size()))
        return;
    m.KeyPadEntry[std::size_t(person)] = true;
    m.NeedToCalculateForIndiv[std::size_t(person)] = true;
    m.mJdgInClusterChanged = true;
    // The list of active participants may be shorter than the arrays. A person beyond it, or one
    // without a positive ID, is noted as any participant.
    const int pid = person < int(Engine::activePIDs(m).size()) ? Engine::activePIDs(m)[std::size_t(person)] : -1;
    m.changes().note(ModelChange::Judgments, wrt, pid > 0 ? float(pid) : ModelChange::AnyParticipant);
}

void showStoredPairJudgment(ModelContext &m, const QString &wrt, const QString &n1, const QString &n2, double j) {
    const ModelOps::Changes changes(m, ModelChange::Judgments, wrt);
    Engine::JudgmentWrite how;
    // With both marks off, the write does not mark the record, whether it was there or is added;
    // only the model's flag is raised below.
    how.marksExisting = false;
    how.marksAdded = false;
    Engine::writeJudgment(m, wrt, n1, n2, j, how);
    m.mJdgChanged = true;
}

void showPropagatedJudgment(ModelContext &m, const QString &wrt, const QString &n1, const QString &n2, double j, const QString &pid,
                            int reached) {
    // The count and the mean are set before the judgment is written, so the engine already holds
    // them during the write.
    Engine::setNumToCombine(m, reached);
    Engine::setGroupMean(m, j);
    m.mJdgChanged = true;
    m.mJdgInClusterChanged = true;
    const ModelChange change{ModelChange::Judgments, wrt};
    // The rows are stored: the change is noted also when the record is not written.
    const auto noted = qScopeGuard([&] { m.changes().note(change); });
    Engine::JudgmentWrite how;
    how.pid = pid;
    Engine::writeJudgment(m, wrt, n1, n2, j, how);
}

void setObjectiveJudgedPairwise(ModelContext &m, const QString &nid) {
    const ModelOps::Changes changes(m, ModelChange::Formulas, nid);
    m.mLLcritFormulasChanged = true;
    // Makes sure there is a formula record before its type is set.
    ensureFormula(m, nid);
    DataGridEdits::setFormulaType(m, nid, QStringLiteral("9"));
}

// The NotUserChanges object must outlive the note, so it is created after the load and just before
// it.
void reloadParticipantShown(ModelContext &m) {
    m.loadIndivInfo(m.mPID);
    const ModelChanges::NotUserChanges reading(m.changes());
    m.changes().note(ModelChange::Priorities);
}

// With edits not yet in the working copy the participant is not loaded again, since memory holds
// more than the stored rows; the views are only told.
void showCombination(ModelContext &m) {
    if (!m.mEditsNotInWorkingCopy) {
        reloadParticipantShown(m);
        return;
    }
    // Unsaved already: the note changes no state, it tells the views.
    m.changes().note(ModelChange::Priorities);
}

void saveCombinationWhole(ModelContext &m) {
    if (m.mEditsNotInWorkingCopy) m.mJdgChanged = true;
}

void showCombinedForCombining(ModelContext &m) {
    // Both flags are up before the switch to participant 1, so they already hold while
    // subChangePerson runs.
    m.mJdgChanged = true;
    m.mAltValuesChanged = true;
    QVariant combined = 1.0;
    m.subChangePerson(combined);
}

// Without a value only the text is replaced and the earlier number stays. Index 0 is refused, as
// persons count from 1.
void setIndividualEntry(ModelContext &m, const QString &wrt, int person, const QString &entry, std::optional<double> value) {
    if (person < 1 || person >= int(m.IndivData.size()) || person >= int(m.IndivValues.size())) return;
    m.IndivData[std::size_t(person)] = entry;
    if (value) m.IndivValues[std::size_t(person)] = *value;
    m.mNotSavedIndiv = true;
    m.mNeedsReExtraction = true;
    m.changes().note(ModelChange::Data, wrt);
}

// Brings one cell back in line with the stored rows of the participant shown. Datum and value
// records without a row are removed, so a deleted rating does not linger. Changed is cleared
// because the record now equals its row, and a NULL number reads as 0.
void showStoredRatings(ModelContext &m, const QString &aid, const QString &wrt) {
    if (!m.mAdoCn || aid.isEmpty() || wrt.isEmpty()) return;
    db::Connection &cn = *m.mAdoCn;
    const QVariant pid = m.mPID;
    QStringList names;
    ModelCollections &s = m.store();
    const QString key = aid + wrt;
    bool hasDatum = false;
    cn.forEachRow(QStringLiteral("SELECT DATA FROM AltsData WHERE PID = ? AND AID = ? AND WRT = ?"), {pid, aid, wrt}, names,
                  [&](QVariant *v) {
                      AltData &d = recordFor(s.mcAltsData, aid, wrt);
                      d.Data = v[0].toString();
                      d.Changed = false;
                      hasDatum = true;
                  });
    if (!hasDatum && s.mcAltsData.Exists(key)) s.mcAltsData.Remove(key);
    bool hasValue = false;
    cn.forEachRow(QStringLiteral("SELECT ALTVALUE FROM AltsValues WHERE PID = ? AND AID = ? AND WRT = ?"), {pid, aid, wrt}, names,
                  [&](QVariant *v) {
                      AltValue &r = recordFor(s.mcAltsValues, aid, wrt);
                      r.Value = v[0].isNull() ? 0.0 : v[0].toDouble();
                      r.Changed = false;
                      hasValue = true;
                  });
    if (!hasValue && s.mcAltsValues.Exists(key)) s.mcAltsValues.Remove(key);
    // Priorities are read for every alternative under wrt, not just aid, as one rating can shift
    // the others. Records without a row are left in place here.
    cn.forEachRow(QStringLiteral("SELECT AID, LPRIORITY FROM AltsPrty WHERE PID = ? AND WRT = ?"), {pid, wrt}, names,
                  [&](QVariant *v) {
                      AltPrty &p = recordFor(s.mcAltsPrty, v[0].toString(), wrt);
                      p.Lpriority = v[1].isNull() ? 0.0 : v[1].toDouble();
                      p.Changed = false;
                  });
    const ModelChanges::NotUserChanges reading(m.changes());
    m.changes().note(ModelChange::Data, wrt, m.mPID);
    m.changes().note(ModelChange::Priorities, wrt, m.mPID);
}

void combineClusterJudgments(ModelContext &m, const Engine::ClusterKeys &cluster, const Engine::ParticipantJudgments *stored) {
    // A node the hierarchy does not hold is laid out empty: nothing is combined.
    if (!cluster.found) {
        Engine::combineCluster(m, cluster, stored);
        return;
    }
    // Noted for participant 1, the combined one. The object stays in scope until the engine has
    // finished.
    const ModelOps::Changes changes(m, ModelChange::Judgments, cluster.key, 1);
    Engine::combineCluster(m, cluster, stored);
}

// Same split as above, with the comparison shown handed on to the engine.
void combineClusterJudgments(ModelContext &m, const Engine::ClusterKeys &cluster, const Engine::ShownComparison &comparison,
                             const Engine::ParticipantJudgments *stored) {
    if (!cluster.found) {
        Engine::combineCluster(m, cluster, comparison, stored);
        return;
    }
    const ModelOps::Changes changes(m, ModelChange::Judgments, cluster.key, 1);
    Engine::combineCluster(m, cluster, comparison, stored);
}

// Looks the cluster up by key and leaves the case of an unknown node to the first overload.
void combineClusterJudgments(ModelContext &m, const QString &key, const Engine::ParticipantJudgments *stored) {
    combineClusterJudgments(m, Engine::clusterKeys(m, key), stored);
}

// The note comes before the calculation, so it stands even if calculate throws. An empty function
// throws std::bad_function_call.
void recalculateShownPriorities(ModelContext &m, const std::function<void()> &calculate) {
    m.changes().note(ModelChange::Priorities);
    calculate();
}

} // namespace GroupEdits
