/*
 * Reads, sets and adds the notes that records in the model's collections carry. A NoteRecord picks
 * the collection and the key finds the record in it; setNote edits one that exists and returns
 * false otherwise, while the add functions make a new one. Edits go through m.store(), raise the
 * record's Changed mark and, for cells and judgments, the table's mark as well, then note a
 * Documents change under the record's key.
 */
#include "model/ops/DocumentEdits.h"

#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"

namespace DocumentEdits {

namespace {

// The note and the changed mark of the record under key, when there is one.
struct NoteFields {
    // Both pointers are set or both are null, so testing note is enough. They point into the
    // stored record and hold only while it stays in its collection.
    QString *note = nullptr;
    bool *changed = nullptr;
};

template <typename Record>
NoteFields fieldsOf(Record *r) {
    return r ? NoteFields{&r->Note, &r->Changed} : NoteFields{};
}

NoteFields fieldsOf(ModelContext &m, NoteRecord record, const QString &key) {
    switch (record) {
    case NoteRecord::AlternativePriority: return fieldsOf(m.store().mcAltsPrty.Find(key));
    case NoteRecord::AlternativeDatum: return fieldsOf(m.store().mcAltsData.Find(key));
    case NoteRecord::Node: return fieldsOf(m.store().mcNodeinfo.Find(key));
    case NoteRecord::Judgment: return fieldsOf(m.store().mcJudgments.Find(key));
    case NoteRecord::None: break;
    }
    // None ends here with null fields, just as a key that is not found does, so setNote returns
    // false for both.
    return {};
}

// The save writes the cells' and the judgments' tables only when told to.
void markTableChanged(ModelContext &m, NoteRecord record) {
    // Priorities and nodes have no such table mark here; their record's Changed is all that is
    // set.
    if (record == NoteRecord::AlternativeDatum) m.mAltDataChanged = true;
    if (record == NoteRecord::Judgment) m.mJdgChanged = true;
}

} // namespace

const QString *noteOf(const ModelContext &m, NoteRecord record, const QString &key) {
    switch (record) {
    case NoteRecord::AlternativePriority:
        if (const AltPrty *r = m.mcAltsPrty.Find(key)) return &r->Note;
        return nullptr;
    case NoteRecord::AlternativeDatum:
        if (const AltData *r = m.mcAltsData.Find(key)) return &r->Note;
        return nullptr;
    case NoteRecord::Node:
        if (const NodeInfo *r = m.mcNodeinfo.Find(key)) return &r->Note;
        return nullptr;
    case NoteRecord::Judgment:
        if (const Judgment *r = m.mcJudgments.Find(key)) return &r->Note;
        return nullptr;
    case NoteRecord::None: break;
    }
    return nullptr;
}

bool setNote(ModelContext &m, NoteRecord record, const QString &key, const QString &note) {
    const NoteFields f = fieldsOf(m, record, key);
    if (!f.note) return false;
    // Compared before the text is overwritten. Setting "abc" over "abc" still marks record and
    // table and returns true, but notes no change; a null and an empty text count as equal.
    const bool differs = *f.note != note;
    *f.note = note;
    *f.changed = true;
    markTableChanged(m, record);
    // The same text again changes nothing the save would write differently.
    if (differs) m.changes().note(ModelChange::Documents, key);
    return true;
}

// Once the model is unsaved, by this or any other edit, further calls do nothing, even for another
// key.
void markTextTyped(ModelContext &m, const QString &key) {
    // Nothing in memory shows the text yet: told once, as the model turns unsaved.
    if (!m.changes().unsaved()) m.changes().note(ModelChange::Documents, key);
}

void addAlternativeNote(ModelContext &m, const QString &key, const QString &aid, const QString &wrt, const QString &pid,
                        const QString &note) {
    AltPrty r;
    r.AID = aid;
    r.WRT = wrt;
    r.PID = pid;
    r.Note = note;
    r.Changed = true;
    // The key comes from the caller and is not checked against aid and wrt; noteOf and setNote
    // find the record only under this same key.
    m.store().mcAltsPrty.Add(r, key);
    m.changes().note(ModelChange::Documents, key);
}

void addCellNote(ModelContext &m, const QString &key, const QString &aid, const QString &wrt, const QString &note) {
    AltData r;
    r.AID = aid;
    r.WRT = wrt;
    r.Note = note;
    r.Changed = true;
    m.store().mcAltsData.Add(r, key);
    markTableChanged(m, NoteRecord::AlternativeDatum);
    m.changes().note(ModelChange::Documents, key);
}

void addJudgmentNote(ModelContext &m, const QString &key, const QString &wrt, const QString &n1, const QString &n2,
                     const QString &pid, const QString &note) {
    Judgment r;
    r.WRT = wrt;
    r.N1 = n1;
    r.N2 = n2;
    r.PID = pid;
    r.Note = note;
    // No comparison is made yet: the record holds 0 and exists for its note.
    r.j = 0;
    r.Changed = true;
    m.store().mcJudgments.Add(r, key);
    markTableChanged(m, NoteRecord::Judgment);
    m.changes().note(ModelChange::Documents, key);
}

} // namespace DocumentEdits
