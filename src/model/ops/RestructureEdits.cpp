/*
 * Edits the model's records in memory when nodes, alternatives and judgments move or go. The edits
 * report through OneChange::noted, which adds the kind to a living OneChange of the same model, or
 * notes it at once when there is none; putBackRecords alone reports nothing. IDs are looked up in
 * upper case, so the sets and map keys passed in must be upper case; removeRecordsOfNodes converts
 * its own list.
 */
#include "model/ops/RestructureEdits.h"

#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"

#include <exception>

namespace RestructureEdits {

namespace {
// The OneChange that lives, innermost first (the program edits one model at a time on one thread).
OneChange *gGathering = nullptr;
} // namespace

// Remembers the enclosing OneChange and the number of exceptions in flight, both of which the
// destructor needs.
OneChange::OneChange(ModelContext &m) : mModel(m), mOuter(gGathering), mExceptions(std::uncaught_exceptions()) {
    gGathering = this;
}

OneChange::~OneChange() {
    gGathering = mOuter;
    // More exceptions than at construction means the scope is being left by a throw, and then
    // nothing is noted. Comparing counts, not testing for zero, keeps this right for an object
    // built while another exception is already unwinding.
    if (std::uncaught_exceptions() != mExceptions || mKinds == 0) return;
    // A nested OneChange hands its kinds to the enclosing one, so the notes come once, when the
    // outermost ends.
    if (mOuter && &mOuter->mModel == &mModel) {
        mOuter->mKinds |= mKinds;
        return;
    }
    // Each gathered kind is noted once, without an ID: three Nodes edits and one Judgments edit
    // give two notes. A kind outside this range of the enumeration would be lost.
    for (int k = ModelChange::Nodes; k <= ModelChange::Properties; ++k)
        if (mKinds & (1u << k)) mModel.changes().note(ModelChange::Kind(k));
}

void OneChange::noted(ModelContext &m, ModelChange::Kind kind, const QString &id) {
    // The nearest OneChange of this model takes the kind and the ID is dropped; those of other
    // models are passed over.
    for (OneChange *g = gGathering; g; g = g->mOuter)
        if (&g->mModel == &m) {
            g->mKinds |= 1u << kind;
            return;
        }
    m.changes().note(kind, id);
}

// Holds full copies, and putBackRecords assigns the same ten members back. A member added here
// needs its line there.
RecordsBefore::RecordsBefore(const ModelContext &m)
    : nodeinfo(m.mcNodeinfo), nodeDefs(m.mcNodeDefs), judgments(m.mcJudgments), prty(m.mcAltsPrty), global(m.mcAltsGlobal),
      active(m.mcAltsActive), proCons(m.mcProCons), udColsData(m.mcUDColsData), proConsChanged(m.mProConsChanged),
      nextAltID(m.mNextAltID) {}

void putBackRecords(ModelContext &m, const RecordsBefore &before) {
    ModelCollections &s = m.store();
    s.mcNodeinfo = before.nodeinfo;
    s.mcNodeDefs = before.nodeDefs;
    s.mcJudgments = before.judgments;
    s.mcAltsPrty = before.prty;
    s.mcAltsGlobal = before.global;
    s.mcAltsActive = before.active;
    s.mcProCons = before.proCons;
    s.mcUDColsData = before.udColsData;
    m.mProConsChanged = before.proConsChanged;
    m.mNextAltID = before.nextAltID;
}

void addGivenNodeRecords(ModelContext &m, const NodeDefs &def, const NodeInfo &state) {
    // Both records go in under their own NID, so def and state must name the same node.
    m.store().mcNodeDefs.Add(def, def.NID);
    m.store().mcNodeinfo.Add(state, state.NID);
    OneChange::noted(m, ModelChange::Nodes, def.NID);
}

namespace {

// The records of a collection whose WRT is one of ids (upper case) go.
template <typename Records> bool removeUnder(Records &records, const QSet<QString> &ids) {
    bool removed = false;
    // Positions start at 1 and a removal shifts the later ones down, so counting down skips none.
    for (int i = records.Count(); i >= 1; --i)
        if (ids.contains(records.Item(i).WRT.toUpper())) {
            records.Remove(i);
            removed = true;
        }
    return removed;
}

} // namespace

void removeRecordsOfNodes(ModelContext &m, const QStringList &nids) {
    if (nids.isEmpty()) return;
    QSet<QString> ids;
    for (const QString &nid : nids) ids.insert(nid.toUpper());
    ModelCollections &s = m.store();
    for (int i = s.mcJudgments.Count(); i >= 1; --i) {
        const Judgment &j = s.mcJudgments.Item(i);
        if (ids.contains(j.WRT.value().toUpper()) || ids.contains(j.N1.value().toUpper()) || ids.contains(j.N2.value().toUpper()))
            s.mcJudgments.Remove(i);
    }
    // Raised even when no judgment matched.
    m.mJdgChanged = true;
    removeUnder(s.mcAltsPrty, ids);
    removeUnder(s.mcAltsData, ids);
    removeUnder(s.mcAltsValues, ids);
    const bool formulas = removeUnder(s.mcLLcritFormulas, ids);
    // The formulas' result is taken beforehand and the intensities come first in the condition, so
    // short-circuiting cannot skip either removal.
    if (removeUnder(s.mcLLcritIntensities, ids) || formulas) m.mLLcritFormulasChanged = true;
    OneChange::noted(m, ModelChange::Nodes);
}

void addAltPriority(ModelContext &m, const AltPrty &p) {
    m.store().mcAltsPrty.Add(p, p.AID + p.WRT);
    OneChange::noted(m, ModelChange::Priorities, p.WRT);
}

void moveAltNoteToGoal(ModelContext &m, const QString &aid, const QStringList &parents, const QString &goal, const QString &pid,
                       const QString &note) {
    for (const QString &parent : parents)
        if (AltPrty *p = m.store().mcAltsPrty.Find(aid + parent)) p->Note.clear();
    AltPrty own;
    own.AID = aid;
    own.WRT = goal;
    own.PID = pid;
    own.Note = note;
    own.Changed = true;
    m.store().mcAltsPrty.Add(own, own.AID + own.WRT);
    OneChange::noted(m, ModelChange::Documents, aid);
}

void removeAllAlternatives(ModelContext &m) {
    ModelCollections &s = m.store();
    s.mcAltsActive.Clear();
    s.mcAltsGlobal.Clear();
    s.mcAltsPrty.Clear();
    s.mcAltsData.Clear();
    s.mcAltsValues.Clear();
    OneChange::noted(m, ModelChange::Alternatives);
}

// The new judgment is taken by value, so it stays whole even when the caller copied it from the
// record removed here.
void moveJudgment(ModelContext &m, const QString &from, Judgment to) {
    cJudgments &judgments = m.store().mcJudgments;
    m.mJdgChanged = true;
    judgments.Remove(from);
    const QString key = to.WRT + to.N1 + to.N2;
    // A judgment already held under the new key is overwritten. The old one is removed first, so a
    // move to the same key simply adds it again.
    if (Judgment *there = judgments.Find(key)) *there = to;
    else judgments.Add(to, key);
    OneChange::noted(m, ModelChange::Judgments, to.WRT);
}

void addJudgmentUnlessHeld(ModelContext &m, const Judgment &j) {
    const QString key = j.WRT + j.N1 + j.N2;
    // The judgment already held wins, with nothing flagged or noted.
    if (m.store().mcJudgments.Exists(key)) return;
    m.store().mcJudgments.Add(j, key);
    m.mJdgChanged = true;
    OneChange::noted(m, ModelChange::Judgments, j.WRT);
}

void removeJudgmentsNaming(ModelContext &m, const QSet<QString> &ids) {
    if (ids.isEmpty()) return;
    cJudgments &judgments = m.store().mcJudgments;
    bool removed = false;
    for (int i = judgments.Count(); i >= 1; --i) {
        const Judgment &j = judgments.Item(i);
        // Only the two elements are tested; a judgment whose WRT alone is in ids stays.
        if (ids.contains(j.N1.value().toUpper()) || ids.contains(j.N2.value().toUpper())) {
            judgments.Remove(i);
            removed = true;
        }
    }
    m.mJdgChanged = true;
    if (removed) OneChange::noted(m, ModelChange::Judgments);
}

namespace {

// The alternative number of an AID ("A12" gives 12), or -1 for any other ID.
int alternativeNumber(const QString &id) {
    if (!id.startsWith(QLatin1Char('A'), Qt::CaseInsensitive)) return -1;
    // The whole rest must be a number: "a7" gives 7, while "A" and "A1B" give -1.
    bool ok = false;
    const int n = id.mid(1).toInt(&ok);
    return ok ? n : -1;
}

// Exactly one field names the owner: "A12" is kept as PC4A 12 with an empty NID, "N3" as PC4A -1
// with NID "N3". proConOwner reads it back by testing NID.
void setProConOwner(cPC &pc, const QString &id) {
    const int n = alternativeNumber(id);
    pc.PC4A = qint16(n);
    pc.NID = n < 0 ? id : QString();
}

} // namespace

QString proConOwner(const cPC &pc) { return pc.NID.isEmpty() ? QStringLiteral("A%1").arg(pc.PC4A) : pc.NID; }

void moveProConOwners(ModelContext &m, const QHash<QString, QString> &to) {
    // Each item is looked up once, so chains are not followed: with A1 to A2 and A2 to A3, an item
    // of A1 ends at A2.
    bool moved = false;
    for (cPC &pc : m.store().mcProCons)
        if (const auto it = to.constFind(proConOwner(pc).toUpper()); it != to.constEnd()) {
            setProConOwner(pc, *it);
            m.mProConsChanged = true;
            moved = true;
        }
    if (moved) OneChange::noted(m, ModelChange::Documents);
}

void removeProConsOf(ModelContext &m, const QSet<QString> &ids) {
    bool removed = false;
    for (int i = m.mcProCons.Count(); i >= 1; --i)
        if (ids.contains(proConOwner(m.mcProCons.Item(i)).toUpper())) {
            m.store().mcProCons.Remove(i);
            m.mProConsChanged = true;
            removed = true;
        }
    if (removed) OneChange::noted(m, ModelChange::Documents);
}

void moveUserColumnCells(ModelContext &m, const QHash<QString, QString> &to) {
    cUDColsData cells;
    bool moved = false;
    // Works on a copy of each cell, because the key contains the AID and the collection has to be
    // rebuilt under new keys.
    for (clsUDColData d : m.mcUDColsData) {
        if (const auto it = to.constFind(d.AID.toUpper()); it != to.constEnd()) {
            d.AID = *it;
            moved = true;
        }
        const QString key = d.PID + d.AID + d.UID;
        // When two cells end on one key, the earlier in order stays. If A2 moves to A1 and both
        // have a cell for the same PID and UID, only one survives.
        if (!cells.Exists(key)) cells.Add(d, key);
    }
    // With no cell moved, the rebuilt collection is dropped and the model's own stays untouched.
    if (!moved) return;
    m.store().mcUDColsData = cells;
    OneChange::noted(m, ModelChange::Data);
}

void removeUserColumnCellsOf(ModelContext &m, const QSet<QString> &ids) {
    bool removed = false;
    for (int i = m.mcUDColsData.Count(); i >= 1; --i)
        if (ids.contains(m.mcUDColsData.Item(i).AID.toUpper())) {
            m.store().mcUDColsData.Remove(i);
            removed = true;
        }
    if (removed) OneChange::noted(m, ModelChange::Data);
}

} // namespace RestructureEdits
