/*
 * Edits the assessment records that a ModelContext holds in memory: priorities, judgments, data,
 * formulas and intensities. A typical edit finds its record in m.store(), alters it, raises a flag
 * such as mJdgChanged and notes a ModelChange. Several functions do only part of this and leave
 * the marking to their caller, so check which before adding a call. Records under an objective are
 * keyed by joined ids (aid + wrt, wrt + iid, WRT + N1 + N2), and the order of the parts matters.
 * FormulaValues, writeJudgments and Recalculation gather many writes into one note made by a
 * destructor.
 */
#include "model/ops/AssessmentEdits.h"

#include "common/Conversions.h"
#include "engine/EngineState.h"
#include "engine/EngineSupport.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Formulas.h"
#include "model/ModelChanges.h"
#include "model/ops/DataGridEdits.h"
#include "model/ops/WriteSupport.h"
#include "engine/JudgmentIndex.h"

#include <utility>

namespace AssessmentEdits {

namespace {

// Takes out, last first, every record whose WRT matches wrt without case;
// returns whether one went.
template <typename Records, typename Also>
bool removeUnder(Records &records, const QString &wrt, Also also) {
    bool removed = false;
    // Positions start at 1. Going backwards keeps the unvisited ones valid: if records 2 and 3
    // both match, removing 3 leaves 2 in place, whereas removing 2 first would move the other into
    // its position and a forward loop would step over it.
    for (int i = records.Count(); i >= 1; --i) {
        const auto &r = records.Item(i);
        if (static_cast<const QString &>(r.WRT).compare(wrt, Qt::CaseInsensitive) == 0 && also(r)) {
            // r may refer into the collection, so it must not be used after this.
            records.Remove(i);
            removed = true;
        }
    }
    return removed;
}

template <typename Records>
bool removeUnder(Records &records, const QString &wrt) {
    return removeUnder(records, wrt, [](const auto &) { return true; });
}

// Finds the objective's formula or adds one with only WRT filled in, so the caller always gets a
// record in the store to write to.
llCritFormula &formulaOf(ModelContext &m, const QString &wrt) {
    if (llCritFormula *f = m.store().mcLLcritFormulas.Find(wrt)) return *f;
    llCritFormula r;
    r.WRT = wrt;
    return m.store().mcLLcritFormulas.Add(r, wrt);
}

} // namespace

// ---- a node's records ----

void resetClusterAssessment(ModelContext &m, const QString &wrt) {
    // A node without a record is left without one. Neither the record's Changed mark nor the
    // model's change notes are touched here.
    if (NodeInfo *r = m.store().mcNodeinfo.Find(wrt)) {
        r->Assessed = false;
        r->EigenValue = 0.0;
        r->numMissing = 0;
    }
}

void markClusterReset(ModelContext &m, const QString &wrt, const Engine::ShownComparison &comparison) {
    // The node must already have a record; unlike resetClusterAssessment, this does not test for a
    // missing one.
    NodeInfo &r = m.store().mcNodeinfo.Item(wrt);
    r.Assessed = false;
    Engine::stampNode(r, comparison);
    m.changes().note(ModelChange::Priorities, wrt, m.mPID);
}


void resetNodePriority(ModelContext &m, const QString &nid) {
    if (NodeInfo *r = m.store().mcNodeinfo.Find(nid)) {
        r->Lpriority = 0.0;
        r->Changed = true;
        r->Dormant = false;
    }
}

void setNodeComparisonType(ModelContext &m, const QString &nid, const QString &jType) {
    if (NodeInfo *r = m.store().mcNodeinfo.Find(nid)) {
        r->jType = jType;
        r->Changed = true;
    }
}

// Notes no change, unlike setEnforceMode; a caller that needs one noted has to do it.
void setStructuralAdjust(ModelContext &m, const QString &nid, bool on) { m.store().mcNodeDefs.Item(nid).StructuralAdjust = on; }

void setEnforceMode(ModelContext &m, const QString &nid, bool on) {
    NodeDefs &d = m.store().mcNodeDefs.Item(nid);
    if (d.EnforceMode == on) return;   // as it is: no change, nothing noted
    d.EnforceMode = on;
    m.changes().note(ModelChange::Nodes, nid);
}

// ---- an alternative's priority under a covering objective ----

void setAlternativeDormant(ModelContext &m, const QString &aid, const QString &wrt, bool dormant) {
    // A record made here is marked changed; one that was there keeps its mark.
    recordFor(m.store().mcAltsPrty, aid, wrt, [](AltPrty &fresh) { fresh.Changed = true; }).Dormant = dormant;
}

void resetAlternativePriority(ModelContext &m, const QString &aid, const QString &wrt) {
    // A missing record is made here, whereas resetNodePriority passes over a node that has none.
    AltPrty &a = recordFor(m.store().mcAltsPrty, aid, wrt);
    a.Lpriority = 0.0;
    a.Changed = true;
    a.Dormant = false;
}

void makeAlternativeDormant(ModelContext &m, const QString &aid, const QString &wrt) {
    // The callback runs for a record made by this call, giving it the current participant's PID; a
    // record already there keeps its own.
    AltPrty &p = recordFor(m.store().mcAltsPrty, aid, wrt, [&m](AltPrty &r) { r.PID = Conv::CStr(m.mPID); });
    p.Dormant = true;
    p.Lpriority = 0.0;
    p.Changed = true;
}

void markElementDormant(ModelContext &m, const QString &id, const QString &wrt, bool dormant) {
    // The first letter decides the collection: an id with a capital N is a node and wrt plays no
    // part. Any other id is an alternative looked up by id and objective together, so "A3" under
    // "N12" is sought as "A3N12". Neither branch makes a missing record.
    if (id.startsWith(QLatin1Char('N'))) {
        if (NodeInfo *r = m.store().mcNodeinfo.Find(id)) {
            r->Dormant = dormant;
            r->Changed = true;
        }
    } else if (AltPrty *a = m.store().mcAltsPrty.Find(id + wrt)) {
        a->Dormant = dormant;
        a->Changed = true;
    }
}

void exchangeParticipantRecords(ModelContext &m, cNodeInfo &nodes, cAltPriorities &alts) {
    // The caller's collections receive the records that were in the store, so a second call with
    // the same two puts everything back. Nothing is marked or noted.
    std::swap(m.store().mcNodeinfo, nodes);
    std::swap(m.store().mcAltsPrty, alts);
}

// ---- values, data and judgments under a covering objective ----

void reserveAlternativeValues(ModelContext &m, int extra) {
    // reserve takes a total, not an increase: with 200 values held and extra = 50 it asks for room
    // for 250.
    m.store().mcAltsValues.reserve(m.store().mcAltsValues.Count() + extra);
}

// wrt is taken by value because a caller may pass the WRT of a record that is removed here, and
// the name is still needed for the note.
void removeAlternativeValuesUnder(ModelContext &m, QString wrt) {
    if (!removeUnder(m.store().mcAltsValues, wrt)) return;
    m.mAltValuesChanged = true;
    m.changes().note(ModelChange::Data, wrt, m.mPID);
}

void removeAlternativeDataUnder(ModelContext &m, QString wrt) {
    if (!removeUnder(m.store().mcAltsData, wrt)) return;
    m.mAltDataChanged = true;
    m.changes().note(ModelChange::Data, wrt, m.mPID);
}

void removeJudgmentsUnder(ModelContext &m, QString wrt) {
    // The column's data, which the judgments' values go with, are written
    // afresh at the next save as well.
    m.mAltDataChanged = true;
    // With no judgments under wrt, the data flag raised above stays up but no change of judgments
    // is noted.
    if (!removeUnder(m.store().mcJudgments, wrt)) return;
    m.mJdgChanged = true;
    m.changes().note(ModelChange::Judgments, wrt, m.mPID);
}

void removeDataNamingIntensity(ModelContext &m, QString wrt, QString iid) {
    // The objective is matched without case, but the datum must equal iid exactly.
    if (!removeUnder(m.store().mcAltsData, wrt, [&](const AltData &d) { return d.Data == iid; })) return;
    m.mAltDataChanged = true;
    m.changes().note(ModelChange::Data, wrt, m.mPID);
}

// Clears the mark of the single record at position i; the model-wide mJdgChanged is not affected.
void markJudgmentPosted(ModelContext &m, int i) { m.store().mcJudgments.Item(i).Changed = false; }

void addJudgmentUnlessPresent(ModelContext &m, const Judgment &j) {
    // The order of the pair is part of the key: under N1 the pair A1, A2 gives "N1A1A2" and the
    // pair A2, A1 gives "N1A2A1", which counts as a different judgment.
    const QString key = j.WRT.value() + j.N1.value() + j.N2.value();
    if (m.store().mcJudgments.Exists(key)) return;
    m.store().mcJudgments.Add(j, key);
    m.mJdgChanged = true;
    m.changes().note(ModelChange::Judgments, j.WRT.value(), m.mPID);
}

// ---- the user's data and values ----

void enterDatum(ModelContext &m, const QString &aid, const QString &wrt, const QString &text) {
    DataGridEdits::enterAlternativeDatum(m, aid, wrt, text);
}

void putHostCell(ModelContext &m, const QString &aid, const QString &wrt, const HostCell &cell) {
    // With noteAlone, a cell without a datum causes no write of the datum. Otherwise datum and
    // note are written together, and a missing datum is written as an empty text.
    if (cell.noteAlone) {
        if (cell.datum) DataGridEdits::setAlternativeDatum(m, aid, wrt, *cell.datum);
        DataGridEdits::setAlternativeDatumNote(m, aid, wrt, cell.note);
    } else {
        DataGridEdits::setAlternativeDatumAndNote(m, aid, wrt, cell.datum.value_or(QString()), cell.note);
    }
    if (cell.value) DataGridEdits::setAlternativeValue(m, aid, wrt, *cell.value);
    m.mAltDataChanged = m.mAltValuesChanged = true;
    m.changes().note(ModelChange::Data, wrt, m.mPID);
}

FormulaValues::~FormulaValues() {
    // Without a counted write the model is neither marked nor noted as changed.
    if (mWritten == 0) return;
    mModel.mAltValuesChanged = true;
    mModel.changes().note(ModelChange::Data, mWrt, mModel.mPID);
}

void FormulaValues::set(const QString &aid, const QString &wrt, double value) {
    DataGridEdits::setAlternativeValue(mModel, aid, wrt, value);
    // mWrt keeps the objective while all writes share it and is cleared once they differ. Writes
    // under N5, N5 and N7 leave it as N5, N5 and then empty; another N5 does not bring it back,
    // because mWritten is no longer 0. The destructor then notes a change tied to no single
    // objective.
    mWrt = mWritten++ == 0 || mWrt.compare(wrt, Qt::CaseInsensitive) == 0 ? wrt : QString();
}

void FormulaValues::update(const QString &aid, const QString &wrt, double value) {
    // A call that returns false is not counted, so a run made up only of such calls notes nothing.
    if (!DataGridEdits::updateAlternativeValue(mModel, aid, wrt, value)) return;
    mWrt = mWritten++ == 0 || mWrt.compare(wrt, Qt::CaseInsensitive) == 0 ? wrt : QString();
}

// ---- the judgments of a cluster ----

bool writeJudgments(ModelContext &m, const QString &wrt, const std::vector<PairJudgment> &judgments,
                    const Engine::JudgmentWrite &how) {
    bool changed = false;
    // A write that fails part way leaves the ones before it written, and noted.
    struct Note {
        ModelContext &m;
        const QString &wrt;
        // Held by reference because changed is still false when note is built; the destructor has
        // to see what the loop made of it, also when an exception ends the loop.
        const bool &changed;
        ~Note() {
            if (!changed) return;
            m.mJdgChanged = true;
            m.changes().note(ModelChange::Judgments, wrt, m.mPID);
        }
    } note{m, wrt, changed};
    for (const PairJudgment &p : judgments)
        if (Engine::writeJudgment(m, wrt, p.a, p.b, p.j, how) != Engine::JudgmentWritten::Nothing) changed = true;
    return changed;
}

// ---- formulas ----

void copyFormulaFields(ModelContext &m, const QString &wrt, const llCritFormula &from) {
    llCritFormula &f = formulaOf(m, wrt);
    f.FType = from.FType;
    f.Low = from.Low;
    f.High = from.High;
    f.Curvature = from.Curvature;
    f.GE = from.GE;
    f.LE = from.LE;
    // Marks and notes the formula even when the copied fields equal the old ones.
    formulaCellEdited(m, wrt);
}

// Files the formula under its own WRT, which must be set beforehand. Marking the change is left to
// the caller.
void addFormula(ModelContext &m, const llCritFormula &f) { m.store().mcLLcritFormulas.Add(f, f.WRT); }

void recordEditedFormula(ModelContext &m) {
    const llCritFormula *f = m.fcnCurrentObjFormula();
    if (!f) return;
    // A copy, because removeFormula may take away the very record f points to.
    llCritFormula edited = *f;
    removeFormula(m, edited.WRT);
    // A formula of type NoFormula stays out of the stored collection and lives on only as the
    // current objective's formula; others are stored again and made current from there.
    if (edited.FType.trimmed() == Formulas::NoFormula) {
        m.setNewCurrentObjFormula(edited.WRT) = edited;
    } else {
        addFormula(m, edited);
        m.setCurrentObjFormula(edited.WRT);
    }
    formulaCellEdited(m, edited.WRT);
}

void formulaCellEdited(ModelContext &m, const QString &wrt) {
    m.mLLcritFormulasChanged = true;
    // No participant is given here, unlike the notes for judgments and data, which pass mPID.
    m.changes().note(ModelChange::Formulas, wrt);
}

void makeFormulaPairwise(ModelContext &m, const QString &wrt) {
    const llCritFormula *f = m.mcLLcritFormulas.Find(wrt);
    // Already pairwise, so nothing is marked; the type is compared without surrounding spaces.
    if (f && f->FType.trimmed() == Formulas::Pairwise) return;
    if (!f) {
        llCritFormula r;
        r.WRT = wrt;
        // setFormulaType below needs a record to set, so a blank one is added first.
        addFormula(m, r);
    }
    DataGridEdits::setFormulaType(m, wrt, Formulas::Pairwise);
    formulaCellEdited(m, wrt);
}

void removeFormula(ModelContext &m, const QString &wrt) {
    // Removing a formula that is not there does nothing, so recordEditedFormula can call this for
    // one not yet stored.
    if (m.store().mcLLcritFormulas.Exists(wrt)) m.store().mcLLcritFormulas.Remove(wrt);
}

// ---- intensities ----

namespace {
// The intensities are the formulas' scale: their edits are marked and noted as the formulas' own.
void intensitiesEdited(ModelContext &m, const QString &wrt = QString()) { formulaCellEdited(m, wrt); }
} // namespace

QString addIntensity(ModelContext &m, const QString &name) {
    Intensity i;
    // The id comes from the model's running number: with mNextIntensID at 7 the new intensity is
    // "I7" and the next one "I8". The number must advance with each id, or two intensities would
    // share a key.
    i.IID = QStringLiteral("I") + QString::number(m.mNextIntensID);
    ++m.mNextIntensID;
    i.IntensityName = name;
    m.store().mcIntensities.Add(i, i.IID);
    intensitiesEdited(m);
    return i.IID;
}

void renameIntensity(ModelContext &m, const QString &iid, const QString &name) {
    // The intensity must exist; its IID, which other records refer to, stays the same.
    m.store().mcIntensities.Item(iid).IntensityName = name;
    intensitiesEdited(m);
}

void setIntensityPriority(ModelContext &m, const QString &wrt, const QString &iid, double lpriority, bool dormant) {
    const QString key = wrt + iid;
    // Sets the priority on the objective's record for this intensity, adding the record when there
    // is none; setIntensityScale ignores a missing one.
    if (llCritIntensity *r = m.store().mcLLcritIntensities.Find(key)) {
        r->Lpriority = lpriority;
        r->Dormant = dormant;
    } else {
        llCritIntensity nr;
        nr.IID = iid;
        nr.WRT = wrt;
        nr.Lpriority = lpriority;
        nr.Dormant = dormant;
        m.store().mcLLcritIntensities.Add(nr, key);
    }
    m.mLLcritFormulasChanged = true;
    // Has to be a named object declared before the note, so that it is still alive when the note
    // is made; an unnamed temporary would be gone by then.
    const ModelChanges::NotUserChanges derived(m.changes());
    m.changes().note(ModelChange::Priorities, wrt);
}

void setIntensityScale(ModelContext &m, const QString &wrt, const QString &iid, double lpriority, std::optional<double> stepGE) {
    if (llCritIntensity *r = m.store().mcLLcritIntensities.Find(wrt + iid)) {
        r->Lpriority = lpriority;
        // Without a stepGE the record keeps its present threshold.
        if (stepGE) r->StepGE = *stepGE;
        intensitiesEdited(m, wrt);
    }
}

void addObjectiveIntensity(ModelContext &m, const llCritIntensity &r) {
    // The key must be WRT followed by IID, as the lookups in setIntensityScale and
    // removeObjectiveIntensity build it.
    m.store().mcLLcritIntensities.Add(r, r.WRT + r.IID);
    intensitiesEdited(m, r.WRT);
}

// Both ids are copies, so they outlive the removed record if the caller passed that record's own
// fields.
void removeObjectiveIntensity(ModelContext &m, QString wrt, QString iid) {
    const QString key = wrt + iid;
    if (!m.store().mcLLcritIntensities.Exists(key)) return;
    m.store().mcLLcritIntensities.Remove(key);
    intensitiesEdited(m, wrt);
}

void removeIntensitiesOf(ModelContext &m, QString wrt) {
    if (removeUnder(m.store().mcLLcritIntensities, wrt)) intensitiesEdited(m, wrt);
}

void restoreIntensities(ModelContext &m, const cIntensities &intensities, const cLLcritIntensities &objectives) {
    // Both collections are replaced whole, so intensities added since the caller took its copies
    // disappear. The note names no objective because any of them may be affected.
    m.store().mcIntensities = intensities;
    m.store().mcLLcritIntensities = objectives;
    m.changes().note(ModelChange::Formulas);
}

void setClusterElementPriority(ModelContext &m, const QString &nid, float lpriority, bool dormant) {
    NodeInfo &r = Engine::nodeRecord(m, nid);
    r.Lpriority = lpriority;
    // Marks the record but notes no change on the model; the same holds for
    // setClusterAlternativePriority.
    r.Changed = true;
    r.Dormant = dormant;
}

void setClusterAlternativePriority(ModelContext &m, const QString &aid, const QString &wrt, float lpriority, bool dormant) {
    AltPrty &a = Engine::altRecord(m, aid, wrt);
    a.Lpriority = lpriority;
    a.Changed = true;
    a.Dormant = dormant;
}

void setClusterResults(ModelContext &m, const QString &wrt, double eigenValue, int numMissing) {
    NodeInfo &self = Engine::nodeRecord(m, wrt);
    self.EigenValue = eigenValue;
    // The count is narrowed to 16 bits, so it must not exceed 32767.
    self.numMissing = qint16(numMissing);
}

void setElementDormant(ModelContext &m, const QString &nid, bool dormant) {
    NodeInfo &r = Engine::nodeRecord(m, nid);
    r.Changed = true;
    r.Dormant = dormant;
}

void setNodeModes(ModelContext &m, const QString &nid, const QString &jMode, const QString &jType, const QString &jQMode) {
    NodeInfo &r = Engine::nodeRecord(m, nid);
    r.jMode = jMode;
    r.jType = jType;
    r.jQMode = jQMode;
    m.changes().note(ModelChange::Judgments, nid, m.mPID);
}

void setNodeTypeCode(ModelContext &m, const QString &nid, const QString &jType) {
    Engine::nodeRecord(m, nid).jType = jType;
    m.changes().note(ModelChange::Judgments, nid, m.mPID);
}

void setEditedFormulaType(ModelContext &m, const QString &ftype) {
    llCritFormula *f = editedFormula(m);
    // Choosing the type already set notes nothing, and neither does having no formula under edit.
    if (!f || f->FType == ftype) return;
    f->FType = ftype;
    m.changes().note(ModelChange::Formulas, f->WRT);
}

void setEditedFormulaCurve(ModelContext &m, const QString &ftype, const QString &low, const QString &high,
                           const QString &curvature) {
    llCritFormula *f = editedFormula(m);
    if (!f) return;
    f->FType = ftype;
    f->Low = low;
    f->High = high;
    f->Curvature = curvature;
    // Noted on each call with a formula under edit, even if all four values are as before.
    m.changes().note(ModelChange::Formulas, f->WRT);
}

// Remembers what was noted about priorities at the start, so that changed can tell a note made
// since from an earlier one.
Recalculation::Recalculation(ModelContext &m) : mModel(m), mNotedBefore(m.changes().noted(ModelChange::Priorities)) {}

bool Recalculation::changed() const {
    // True when a plex run reported a change, or when other code noted one during this object's
    // lifetime.
    return mChanged || mModel.changes().noted(ModelChange::Priorities) != mNotedBefore;
}

Recalculation::~Recalculation() {
    // One note covers all runs made through this object, given when it goes out of scope.
    if (changed()) mModel.changes().note(ModelChange::Priorities);
}

bool Recalculation::plex(const Engine::PlexRun &run, const std::function<void(int)> &status, qint64 everyMs) {
    // Run into a local first: written as mChanged || recalculatePlex(...), the call would be
    // skipped once an earlier run had reported a change.
    const bool changedNow = Engine::recalculatePlex(mModel, run, status, everyMs);
    mChanged = mChanged || changedNow;
    // Reports this run alone, while mChanged covers all runs so far.
    return changedNow;
}

} // namespace AssessmentEdits
