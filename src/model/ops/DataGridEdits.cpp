/*
 * Changes what the data grid shows in the open model's memory: alternatives, their data, values
 * and priorities, the grid's columns and the user cells, along with some formulas and judgments.
 * Small setters find or make one record by its joined key and mark it, mostly without telling
 * anyone. The enter, put and similar edits wrap them: they check keys, open a ModelOps::Changes
 * for the scope, call the setters and raise the model flags. Edits go through m.store(), while
 * plain look-ups mostly read the collections on m itself. A new edit should use the wrapping kind
 * unless its caller already notes the change.
 */
#include "model/ops/DataGridEdits.h"

#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Ratings.h"
#include "model/ops/WriteSupport.h"
#include "platform/QvError.h"
#include "engine/EngineSupport.h"
#include "engine/JudgmentWrite.h"

#include <QHash>
#include <algorithm>
#include <utility>

namespace DataGridEdits {

// ---- the alternatives ----

void setAlternatives(ModelContext &m, cAltsGlobal alts) {
    m.store().mcAltsGlobal = std::move(alts);
    m.changes().note(ModelChange::Alternatives);
}

void clearAlternatives(ModelContext &m) {
    m.store().mcAltsGlobal.Clear();
    m.changes().note(ModelChange::Alternatives);
}

void addAlternative(ModelContext &m, const AltGlobal &alt, int before) {
    m.store().mcAltsGlobal.Add(alt, alt.AID, before);
    m.changes().note(ModelChange::Alternatives, alt.AID);
}

// The key is taken by value because a caller may pass the AID of the very record being removed,
// and it is still needed for the note afterwards.
void removeAlternative(ModelContext &m, QString aid) {
    if (!m.mcAltsGlobal.Exists(aid)) return;
    m.store().mcAltsGlobal.Remove(aid);
    m.changes().note(ModelChange::Alternatives, aid);
}

void setAlternativeNames(ModelContext &m, const QString &aid, const QString &name, const QString &mid,
                         const std::optional<QString> &udaid) {
    AltGlobal *alt = m.store().mcAltsGlobal.Find(aid);
    if (!alt) return;
    alt->AltName = name;
    alt->MID = mid;
    // No udaid leaves the old one standing; an empty string given as udaid overwrites it.
    if (udaid) alt->UDAID = *udaid;
    m.changes().note(ModelChange::Alternatives, aid);
}

void setAlternativeMapKey(ModelContext &m, const QString &aid, const QString &mid) {
    if (AltGlobal *alt = m.store().mcAltsGlobal.Find(aid)) {
        alt->MID = mid;
        m.changes().note(ModelChange::Alternatives, aid);
    }
}

// Notes nothing, so a caller for whom this is the whole edit has to note the change itself.
void setAlternativeInfeasible(ModelContext &m, const QString &aid, bool infeasible) {
    if (AltGlobal *a = m.store().mcAltsGlobal.Find(aid)) a->Infeasible = infeasible;
}

void setActiveAlternatives(ModelContext &m, cAltsActive active) { m.store().mcAltsActive = std::move(active); }

// The noting form of setActiveAlternatives, for a choice that is an edit in itself rather than a
// step of another.
void chooseActiveAlternatives(ModelContext &m, cAltsActive active) {
    setActiveAlternatives(m, std::move(active));
    m.changes().note(ModelChange::Alternatives);
}

void dropActiveAlternativesNotInModel(ModelContext &m) {
    ModelCollections &s = m.store();
    // Positions count from 1, and removing one moves the later ones down. Going backwards keeps
    // the positions still to be visited right: after 3 is removed from 4, the walk goes on with 2,
    // which has not moved.
    for (int i = s.mcAltsActive.Count(); i >= 1; --i)
        if (!s.mcAltsGlobal.Exists(s.mcAltsActive.Item(i))) s.mcAltsActive.Remove(i);
}

// ---- the current participant's data and values ----

namespace {
// A datum or value keyed by no alternative or no objective would reach the
// file with an empty key, which the file refuses at every save from then on:
// it is refused here, before anything is stored.
void requireCellKeys(const QString &aid, const QString &wrt) {
    if (aid.isEmpty() || wrt.isEmpty())
        throw QvError(QvError::InvalidProcedureCall,
                      QStringLiteral("A datum has no %1 to be stored under (alternative \"%2\", objective \"%3\"); nothing was "
                                     "stored.")
                          .arg(aid.isEmpty() ? QStringLiteral("alternative") : QStringLiteral("objective"), aid, wrt));
}
} // namespace

// Marks the record but neither raises mAltDataChanged nor notes a change; enterAlternativeDatum
// and setAlternativeCell do that around it. The record's note is kept.
void setAlternativeDatum(ModelContext &m, const QString &aid, const QString &wrt, const QString &text) {
    requireCellKeys(aid, wrt);
    AltData &d = recordFor(m.store().mcAltsData, aid, wrt);
    d.Data = text;
    d.Changed = true;
}

void setAlternativeDatumNote(ModelContext &m, const QString &aid, const QString &wrt, const QString &note) {
    requireCellKeys(aid, wrt);
    // Asked before recordFor, which makes the record when it is missing. A new record is marked
    // even when the note is empty, while an existing one with the same note keeps its mark as it
    // was.
    const bool existed = m.mcAltsData.Find(aid + wrt) != nullptr;
    AltData &d = recordFor(m.store().mcAltsData, aid, wrt);
    if (!existed || d.Note != note) {
        d.Note = note;
        d.Changed = true;
    }
}

void setAlternativeDatumAndNote(ModelContext &m, const QString &aid, const QString &wrt, const QString &text,
                                const QString &note) {
    requireCellKeys(aid, wrt);
    AltData &d = recordFor(m.store().mcAltsData, aid, wrt);
    d.Data = text;
    d.Note = note;
    d.Changed = true;
}

// Unlike setAlternativeDatum, this starts from a blank record, so a note or other field the old
// record had is lost.
void replaceAlternativeDatum(ModelContext &m, const QString &aid, const QString &wrt, const QString &text) {
    requireCellKeys(aid, wrt);
    AltData d;
    d.AID = aid;
    d.WRT = wrt;
    d.Data = text;
    d.Changed = true;
    // An existing record is assigned where it stands, which keeps its place in the collection.
    if (AltData *old = m.store().mcAltsData.Find(aid + wrt)) *old = d;
    else m.store().mcAltsData.Add(d, aid + wrt);
}

void setAlternativeValue(ModelContext &m, const QString &aid, const QString &wrt, double value) {
    requireCellKeys(aid, wrt);
    AltValue &v = recordFor(m.store().mcAltsValues, aid, wrt);
    v.Value = value;
    v.Changed = true;
}

// Does not make a record, so the keys need no check: a pair without a value is reported as false
// and left without one.
bool updateAlternativeValue(ModelContext &m, const QString &aid, const QString &wrt, double value) {
    AltValue *v = m.store().mcAltsValues.Find(aid + wrt);
    if (!v) return false;
    v->Value = value;
    v->Changed = true;
    return true;
}

// An empty key throws in the first call, before either record, the flags or the note are touched.
void setAlternativeCell(ModelContext &m, const QString &aid, const QString &wrt, const QString &text, double value) {
    setAlternativeDatum(m, aid, wrt, text);
    setAlternativeValue(m, aid, wrt, value);
    m.mAltDataChanged = m.mAltValuesChanged = true;
    m.changes().note(ModelChange::Data, wrt, m.mPID);
}

bool updateAlternativeValues(ModelContext &m, const cAltValues &values) {
    bool any = false;
    // The update stands left of the or on purpose. With any first, the first success would
    // short-circuit the rest and the later values would not be written.
    for (const AltValue &v : values) any = updateAlternativeValue(m, v.AID, v.WRT, v.Value) || any;
    if (!any) return false;
    m.mAltValuesChanged = true;
    m.changes().note(ModelChange::Data, QString(), m.mPID);
    return true;
}

// Both keys are copies, since they may come from one of the records removed here. The flags and
// the note are left to the caller, as in clearTypedCell.
void removeCellRecords(ModelContext &m, QString aid, QString wrt) {
    ModelCollections &s = m.store();
    const QString key = aid + wrt;
    if (s.mcAltsData.Exists(key)) s.mcAltsData.Remove(key);
    if (s.mcAltsValues.Exists(key)) s.mcAltsValues.Remove(key);
}

bool removeAlternativeValueRecords(ModelContext &m, QString aid) {
    cAltValues &values = m.store().mcAltsValues;
    bool had = false;
    for (int i = values.Count(); i >= 1; --i) {
        // The alternative is matched without regard to case, so a1 also takes the records of A1.
        // The walk runs backwards because records are removed during it.
        if (values.Item(i).AID.compare(aid, Qt::CaseInsensitive) != 0) continue;
        values.Remove(i);
        had = true;
    }
    return had;
}

// This and the three functions below swap or empty a whole collection without marking or noting
// anything, so they are steps for a larger edit such as replaceWithImported.
void setAlternativeData(ModelContext &m, cAltData data) { m.store().mcAltsData = std::move(data); }

void setAlternativeValues(ModelContext &m, cAltValues values) { m.store().mcAltsValues = std::move(values); }

void clearAlternativeData(ModelContext &m) { m.store().mcAltsData.Clear(); }

void clearAlternativeValues(ModelContext &m) { m.store().mcAltsValues.Clear(); }

namespace {
// Two keys alike; a string shared with the other is so without a look at its letters.
bool alike(const QString &a, const QString &b) {
    return a.size() == b.size() && (a.constData() == b.constData() || QStringView(a) == QStringView(b));
}

// A datum's text written over the old one, in the old one's room where it
// has enough and shares it with no other string (as cheap as comparing the
// two); a shared or short one is replaced only when the texts differ.
void overwrite(QString &old, QStringView text) {
    // The room may be reused only when no other string shares it; writing into shared letters
    // would change the other string too.
    if (old.isDetached() && old.capacity() >= text.size()) {
        old.resize(text.size());
        std::copy(text.begin(), text.end(), old.data());
    } else if (QStringView(old) != text) {
        old = text.toString();
    }
}
} // namespace

// The paste becomes the whole of the participant's data and values: a pair it does not name loses
// its records, note included. Each datum names its alternative and objective by index into aids
// and objectives, and those indexes must be in range. valueCount must be the number of data with
// hasValue, since it decides whether the old values can be written over. Where records is given,
// it receives one pointer per pasted datum to the stored record, null in values for a datum
// without one.
void putPastedData(ModelContext &m, const std::vector<QString> &aids, const std::vector<QString> &objectives,
                   const std::vector<PastedDatum> &pasted, int valueCount, PastedRecords *records) {
    {
        // Which objectives have a key is worked out once, so the check for each datum is two cheap
        // tests, and requireCellKeys is called just to throw. It runs before anything is flagged
        // or written, so a refused paste leaves the model as it was. An empty objective that no
        // datum uses does no harm.
        std::vector<char> keyed(objectives.size(), 0);
        for (size_t k = 0; k < objectives.size(); ++k) keyed[k] = !objectives[k].isEmpty();
        for (const PastedDatum &d : pasted)
            if (!keyed[size_t(d.objective)] || aids[size_t(d.row)].isEmpty())
                requireCellKeys(aids[size_t(d.row)], objectives[size_t(d.objective)]);
    }
    const ModelOps::Changes changes(m, ModelChange::Data, QString(), m.mPID);
    m.mAltDataChanged = m.mAltValuesChanged = true;
    const size_t N = pasted.size();
    const size_t width = objectives.size();
    if (records) {
        records->data.assign(N, nullptr);
        records->values.assign(N, nullptr);
    }
    // Each old record is written over by the pasted datum of its alternative
    // and objective, spelt alike, found through a table by the text's row and
    // the objective, whatever order the records stand in (an open gives them
    // sorted by key). With as many old records as pasted ones, every old one
    // finding its own (the old keys are distinct) means they are the same
    // keys. When one finds none, the collection is built anew from the paste
    // after all: what was written over is dropped with it, and the notes it
    // gives the new records are untouched.
    bool dataInPlace = N > 0 && m.mcAltsData.Count() == int(N);
    // Data and values are judged apart, so one may be written over while the other is rebuilt. A
    // paste without values gives false here, and the old values are then replaced by an empty
    // collection.
    bool valuesInPlace = valueCount > 0 && m.mcAltsValues.Count() == valueCount;
    QHash<QString, int> rowOf, objectiveOf;
    std::vector<int> datumAt;   // by row * width + objective: the pasted datum's index, -1 for none
    if (dataInPlace || valuesInPlace) {
        rowOf.reserve(qsizetype(aids.size()));
        for (size_t i = 0; i < aids.size(); ++i) rowOf.insert(aids[i], int(i));
        objectiveOf.reserve(qsizetype(width));
        for (size_t k = 0; k < width; ++k) objectiveOf.insert(objectives[k], int(k));
        // Keys that do not tell rows or objectives apart: no table.
        if (size_t(rowOf.size()) != aids.size() || size_t(objectiveOf.size()) != width) dataInPlace = valuesInPlace = false;
        datumAt.assign(aids.size() * width, -1);
        // With a width of 3, row 2 and objective 1 land in slot 2 * 3 + 1 = 7. A cell pasted twice
        // takes one slot, so there are fewer slots than old records, one old record finds none,
        // and the walk fails over to the rebuild.
        for (size_t i = 0; i < N; ++i) datumAt[size_t(pasted[i].row) * width + size_t(pasted[i].objective)] = int(i);
    }
    // Walks a collection's old records in their order, each written over by
    // `write` with its pasted datum; false as soon as one has none.
    auto writeOver = [&](auto &collection, auto &&write) {
        // An alternative's records mostly stand together, and its objectives
        // in the text's order or in the order of the alternative before (an
        // open gives them sorted by key): the row of the record before, the
        // next objective and the one the alternative before had at this
        // place are tried before the look-ups.
        const QString *lastAID = nullptr;
        // k starts at -1 so that the first try, after ++k, is objective 0.
        int row = -1, k = -1;
        size_t place = 0;
        std::vector<int> order;   // the objectives of the alternative before, in its records' order
        // Records read from a file mostly share one text per objective key:
        // a key sharing the text of one found to be objective j's is j's
        // without a look at its letters (the records, and so those texts,
        // stay as they are through the walk).
        std::vector<const QChar *> known(width, nullptr);
        // Tells whether wrt is objective j, and remembers the text that matched so the next record
        // sharing it is settled by a pointer comparison. An index out of range is simply no match,
        // which lets the guesses below run past the end.
        auto isObjective = [&](int j, const QString &wrt) {
            if (j < 0 || j >= int(width)) return false;
            const QString &key = objectives[size_t(j)];
            if (wrt.constData() == known[size_t(j)] && wrt.size() == key.size()) return true;
            if (!alike(key, wrt)) return false;
            known[size_t(j)] = wrt.constData();
            return true;
        };
        for (auto &old : collection) {
            if (!lastAID || !alike(old.AID, *lastAID)) {
                row = rowOf.value(old.AID, -1);
                // Points into the record itself, which is possible because the walk changes fields
                // but does not add, remove or move records.
                lastAID = &old.AID;
                place = 0;
            }
            // Say each alternative's records stand in the order 0, 2, 1. For the first one, 0 is
            // guessed right, while 2 and 1 need the hash, and order becomes 0, 2, 1. For the next
            // one the guesses 2, 1 and 3 all miss, but order gives 0, 2 and 1 at places 0, 1 and
            // 2, so no hash look-up is made.
            if (!isObjective(++k, old.WRT)) {
                k = place < order.size() ? order[place] : -1;
                if (!isObjective(k, old.WRT)) k = objectiveOf.value(old.WRT, -1);
            }
            // An old record whose alternative or objective is not in the paste ends the walk,
            // since the two sets of keys then differ.
            if (row < 0 || k < 0) return false;
            if (place < order.size()) order[place] = k;
            else order.push_back(k);
            ++place;
            const int i = datumAt[size_t(row) * width + size_t(k)];
            // An empty slot, or a write that refuses, also means this collection has to be built
            // anew.
            if (i < 0 || !write(old, size_t(i))) return false;
        }
        return true;
    };
    if (dataInPlace)
        dataInPlace = writeOver(m.store().mcAltsData, [&](AltData &rec, size_t i) {
            overwrite(rec.Data, pasted[i].data);
            // A record built anew below carries no name either, so both ways leave the same
            // contents. The note is not touched here, which the rebuild relies on if the walk
            // fails later.
            if (!rec.AltName.isEmpty()) rec.AltName.clear();
            rec.Changed = true;
            if (records) records->data[i] = &rec;
            return true;
        });
    if (valuesInPlace)
        valuesInPlace = writeOver(m.store().mcAltsValues, [&](AltValue &rec, size_t i) {
            const PastedDatum &d = pasted[i];
            // The old value belongs to a cell whose pasted text has none, so the sets of valued
            // cells differ even though their counts agree.
            if (!d.hasValue) return false;
            rec.Value = d.value;
            if (!rec.AltName.isEmpty()) rec.AltName.clear();
            if (!rec.WRTname.isEmpty()) rec.WRTname.clear();
            rec.Changed = true;
            if (records) records->values[i] = &rec;
            return true;
        });
    if (dataInPlace && valuesInPlace) return;
    // What is built anew holds records of its own.
    if (records && !dataInPlace) records->data.assign(N, nullptr);
    // A walk that gave up halfway has already stored pointers to old records, which are dropped
    // when the new collection takes their place; they are cleared here and set again in the loop.
    if (records && !valuesInPlace) records->values.assign(N, nullptr);

    // What is built anew is built aside, sized first, each key made once for
    // both collections; the notes come from the old data.
    bool notes = false;
    // One pass finds out whether there is a note at all, which spares a look-up for each datum in
    // the common case of none.
    if (!dataInPlace)
        for (const AltData &d : m.mcAltsData)
            if (!d.Note.isEmpty()) {
                notes = true;
                break;
            }
    cAltData data;
    cAltValues values;
    if (!dataInPlace) data.reserve(int(N));
    if (!valuesInPlace) values.reserve(valueCount);
    for (size_t i = 0; i < N; ++i) {
        const PastedDatum &d = pasted[i];
        // Here just the values are being rebuilt, so a datum without a value has nothing to add.
        if (dataInPlace && !d.hasValue) continue;
        const QString &AID = aids[size_t(d.row)];
        const QString &WRT = objectives[size_t(d.objective)];
        const QString key = AID + WRT;
        if (!dataInPlace) {
            AltData rec;
            rec.AID = AID;
            rec.WRT = WRT;
            rec.Data = d.data.toString();
            if (notes)
                if (const AltData *old = m.mcAltsData.Find(key)) rec.Note = old->Note;
            // Marked even where the text equals the old one, because the old records are not
            // compared.
            rec.Changed = true;
            const AltData &added = data.Add(std::move(rec), key);
            // The pointer is taken before the collection is moved into the store, so it relies on
            // later adds and the final move leaving records where they are. The reserve above
            // belongs to that: dropping it could leave callers with dangling pointers.
            if (records) records->data[i] = &added;
        }
        if (!d.hasValue || valuesInPlace) continue;
        AltValue rec;
        rec.AID = AID;
        rec.WRT = WRT;
        rec.Value = d.value;
        rec.Changed = true;
        const AltValue &added = values.Add(std::move(rec), key);
        if (records) records->values[i] = &added;
    }
    // Done after the loop, since the old collection supplies the notes until then.
    if (!dataInPlace) m.store().mcAltsData = std::move(data);
    if (!valuesInPlace) m.store().mcAltsValues = std::move(values);
}

void setSelectedAlternatives(ModelContext &m, cAltsActive selected) {
    m.mcAltsSelected = std::move(selected);
    m.changes().note(ModelChange::Alternatives);
}

// ---- the grid's edits ----

void enterAlternativeDatum(ModelContext &m, const QString &aid, const QString &wrt, const QString &text) {
    // Checked here as well as in the setter, so that a refusal comes before the Changes is set up.
    requireCellKeys(aid, wrt);
    const ModelOps::Changes changes(m, ModelChange::Data, wrt, m.mPID);
    setAlternativeDatum(m, aid, wrt, text);
    m.mAltDataChanged = true;
}

void enterAlternativeData(ModelContext &m, const std::vector<DatumText> &data) {
    if (data.empty()) return;
    // Every key is checked before the first text is stored; otherwise a bad entry in the middle
    // would leave the batch half entered.
    for (const DatumText &d : data) requireCellKeys(d.aid, d.wrt);
    const ModelOps::Changes changes(m, ModelChange::Data, QString(), m.mPID);
    for (const DatumText &d : data) setAlternativeDatum(m, d.aid, d.wrt, d.text);
    m.mAltDataChanged = true;
}

// An alternative's cost is kept as its value under N0, in the same collection as its other values.
void enterCostValue(ModelContext &m, const QString &aid, double value) {
    const ModelOps::Changes changes(m, ModelChange::Data, QStringLiteral("N0"), m.mPID);
    setAlternativeValue(m, aid, QStringLiteral("N0"), value);
    m.mAltValuesChanged = true;
}

void clearTypedCell(ModelContext &m, const QString &aid, const QString &wrt) {
    const ModelOps::Changes changes(m, ModelChange::Data, wrt, m.mPID);
    removeCellRecords(m, aid, wrt);
    m.mAltDataChanged = m.mAltValuesChanged = m.mNeedsReExtraction = true;
}

void enterUserCell(ModelContext &m, const QStringList &pids, const QString &aid, const QString &uid, const QString &data,
                   const QString &columnName) {
    const ModelOps::Changes changes(m, ModelChange::Data, uid, m.mPID);
    // The same text goes to each participant in pids, but the change is noted once, for the
    // column.
    for (const QString &p : pids) setUserCell(m, p, aid, uid, data);
    nameUserColumnDefinition(m, uid, columnName);
}

// Unlike enterUserCell, this leaves the column definitions alone, so the columns should already
// have theirs.
void putUserCells(ModelContext &m, const std::vector<clsUDColData> &cells) {
    if (cells.empty()) return;
    const ModelOps::Changes changes(m, ModelChange::Data);
    for (const clsUDColData &cell : cells) setUserCell(m, cell.PID, cell.AID, cell.UID, cell.Data);
}

void replaceWithImported(ModelContext &m, cAltsGlobal alts, const std::vector<DatumText> &data) {
    // The check has to come before the clearing, or a bad entry would cost the model its old data.
    for (const DatumText &d : data) requireCellKeys(d.aid, d.wrt);
    const ModelOps::Changes changes(m, ModelChange::Data, QString(), m.mPID);
    clearAlternativeData(m);
    clearAlternativeValues(m);
    setAlternatives(m, std::move(alts));
    // Where the import names a pair twice, the later text replaces the earlier one.
    for (const DatumText &d : data) replaceAlternativeDatum(m, d.aid, d.wrt, d.text);
    m.mDeleteAndReplacefromCollections = true;
    m.mAltDataChanged = true;
}

// Close to replaceWithImported, but the alternatives stay and the records arrive ready made, so
// their keys are not checked here. The values are emptied because they belonged to the data being
// replaced.
void putDataAfterErase(ModelContext &m, cAltData data) {
    const ModelOps::Changes changes(m, ModelChange::Data, QString(), m.mPID);
    m.store().mcAltsData = std::move(data);
    m.store().mcAltsValues.Clear();
    m.mDeleteAndReplacefromCollections = true;
    m.mAltDataChanged = true;
}

void renameAlternativeFromRow(ModelContext &m, const QString &aid, const QString &name, const QString &mid,
                              const std::optional<QString> &udaid) {
    // Tested here too, although setAlternativeNames passes over an unknown alternative, so that
    // the data flag is not raised for nothing.
    if (!m.mcAltsGlobal.Exists(aid)) return;
    setAlternativeNames(m, aid, name, mid, udaid);
    m.mAltDataChanged = true;
}

void addAlternativeFromRow(ModelContext &m, const AltGlobal &alt, int before) {
    m.mAltDataChanged = true;
    addAlternative(m, alt, before);
}

void removeAlternativeFromRow(ModelContext &m, const QString &aid) {
    if (!m.mcAltsGlobal.Exists(aid)) return;
    m.mAltDataChanged = true;
    removeAlternative(m, aid);
}

void orderAlternativesByRows(ModelContext &m, cAltsGlobal ordered) {
    m.mAltDataChanged = true;
    setAlternatives(m, std::move(ordered));
}

// ---- local priorities ----

void setIdealAlternativePriority(ModelContext &m, const QString &aid, const QString &wrt) {
    AltPrty &p = recordFor(m.store().mcAltsPrty, aid, wrt);
    p.Dormant = true;
    p.Lpriority = 1.0;
    p.Changed = true;
}

// An existing record is marked changed; one that has to be made for the zero is not marked here.
void setZeroValuedAlternativePriority(ModelContext &m, const QString &aid, const QString &wrt) {
    if (AltPrty *p = m.store().mcAltsPrty.Find(aid + wrt)) {
        p->Dormant = true;
        p->Lpriority = 0.0;
        p->Changed = true;
        return;
    }
    AltPrty &p = recordFor(m.store().mcAltsPrty, aid, wrt);
    p.Dormant = true;
    p.Lpriority = 0.0;
}

// Wakes the record without touching its Lpriority; extractClusterPriorities hands the new number
// back in its result instead.
void wakeAlternativePriority(ModelContext &m, const QString &aid, const QString &wrt) {
    AltPrty &p = recordFor(m.store().mcAltsPrty, aid, wrt);
    p.Dormant = false;
    p.Changed = true;
}

// Does not set the Changed mark, unlike wakeAlternativePriority.
void setAlternativePriorityDormant(ModelContext &m, const QString &aid, const QString &wrt, bool dormant) {
    recordFor(m.store().mcAltsPrty, aid, wrt).Dormant = dormant;
}

// Both keys and the result count from 1; slot 0 of the result stays 0 and keys[0] is not read.
// With keys A0, A1, A2 at 1 to 3 and values 0.4 for A1 and 0 for A2, the result is 0, 1, 0.4, 0.
// A0 takes 1 without looking for a value. If keys is shorter than n + 1, the remaining slots stay
// 0.
std::vector<float> extractClusterPriorities(ModelContext &m, const QString &wrt, const std::vector<QString> &keys, int n,
                                            bool zerosDropOut) {
    const ModelOps::Changes changes(m, ModelChange::Priorities, wrt, m.mPID);
    m.mJdgChanged = true;
    std::vector<float> v(size_t(n) + 1, 0.0f);
    for (int j = 1; j <= n && size_t(j) < keys.size(); ++j) {
        const QString &a = keys[size_t(j)];
        if (a == QLatin1String("A0")) {
            v[size_t(j)] = 1.0f;
            setIdealAlternativePriority(m, a, wrt);
            continue;
        }
        const AltValue *value = m.mcAltsValues.Find(a + wrt);
        if (!value) continue;   // counts as 0 and keeps its record
        v[size_t(j)] = float(value->Value);
        if (value->Value == 0.0) {
            // Without zerosDropOut a zero still counts as 0 in the result, but its priority record
            // is left exactly as it was.
            if (zerosDropOut) setZeroValuedAlternativePriority(m, a, wrt);
            continue;
        }
        wakeAlternativePriority(m, a, wrt);
    }
    return v;
}

// The plainer sibling of extractClusterPriorities: A0 gets no special treatment, and each key with
// a value has its record made dormant exactly when that value is 0. A key without a value yields 0
// and keeps its record.
std::vector<float> takeClusterPrioritiesFromValues(ModelContext &m, const QString &wrt, const std::vector<QString> &keys, int n) {
    const ModelOps::Changes changes(m, ModelChange::Priorities, wrt, m.mPID);
    m.mJdgChanged = true;
    std::vector<float> v(size_t(n) + 1, 0.0f);
    for (int c = 1; c <= n && size_t(c) < keys.size(); ++c) {
        const QString &a = keys[size_t(c)];
        const AltValue *value = m.mcAltsValues.Find(a + wrt);
        if (!value) continue;
        v[size_t(c)] = float(value->Value);
        setAlternativePriorityDormant(m, a, wrt, value->Value == 0.0);
    }
    return v;
}

void setClusterPriorities(ModelContext &m, const QString &wrt, const std::vector<QString> &keys, const std::vector<float> &priorities,
                          int n) {
    const ModelOps::Changes changes(m, ModelChange::Priorities, wrt, m.mPID);
    m.mJdgChanged = true;
    // Slot 0 of both vectors is passed over, and the shorter of the two ends the loop before n if
    // need be.
    for (int p = 1; p <= n && size_t(p) < keys.size() && size_t(p) < priorities.size(); ++p)
        setAlternativeLocalPriority(m, keys[size_t(p)], wrt, priorities[size_t(p)]);
}

// ---- the grid's columns and the cells of its own columns ----

void setUserCell(ModelContext &m, const QString &pid, const QString &aid, const QString &uid, const QString &data) {
    // Cells are keyed participant, alternative, column, in that order; removeAlternativeUserCells
    // builds the same key and must stay in step. Empty data is stored as an empty cell, not
    // removed.
    const QString key = pid + aid + uid;
    if (clsUDColData *cell = m.store().mcUDColsData.Find(key)) {
        cell->Data = data;
        return;
    }
    clsUDColData cell;
    cell.AID = aid;
    cell.PID = pid;
    cell.UID = uid;
    cell.Data = data;
    m.store().mcUDColsData.Add(std::move(cell), key);
}

void removeAlternativeUserCells(ModelContext &m, QString pid, QString aid) {
    cUDColsData &cells = m.store().mcUDColsData;
    // Goes by the column definitions, not the cells, so a cell is found just while its column is
    // still defined and marked UserDefined. Cells should therefore go before their column's
    // definition does.
    for (const clsGridColumn &def : m.mcGridColsDefs)
        if (def.UserDefined && cells.Exists(pid + aid + def.ColumnKey)) cells.Remove(pid + aid + def.ColumnKey);
}

void nameUserColumnDefinition(ModelContext &m, const QString &uid, const QString &name) {
    if (clsUDColDefs *ud = m.store().mcUDColsDefs.Find(uid)) {
        ud->UDColName = name;
        return;
    }
    // A definition made here has just its key and name; its position keeps the default until
    // something sets it.
    clsUDColDefs fresh;
    fresh.UID = uid;
    fresh.UDColName = name;
    m.store().mcUDColsDefs.Add(fresh, uid);
}

void renameUserColumn(ModelContext &m, const QString &uid, const QString &name) {
    // The name is held in two places, either of which may be missing. Both are looked up first so
    // that an unknown column notes nothing.
    clsGridColumn *d = m.store().mcGridColsDefs.Find(uid);
    clsUDColDefs *u = m.store().mcUDColsDefs.Find(uid);
    if (!d && !u) return;
    const ModelOps::Changes changes(m, ModelChange::Data, uid);
    if (d) d->ColumnName = name;
    if (u) u->UDColName = name;
}

std::vector<clsGridColumn> addUserColumn(ModelContext &m, const clsGridColumn &col, const clsUDColDefs &ud) {
    const ModelOps::Changes changes(m, ModelChange::Data, col.ColumnKey);
    m.store().mcUDColsDefs.Add(ud, ud.UID);
    // Room is made before the column is added, or the new column would be shifted too. Adding at
    // position 3 moves the columns at 3 and 4 to 4 and 5, and the new one takes 3.
    std::vector<clsGridColumn> moved = shiftColumnPositions(m, col.ColumnPos, 1);
    m.store().mcGridColsDefs.Add(col, col.ColumnKey);
    return moved;
}

// Moves each column at from or beyond by the given steps, which may be negative, and keeps the
// user definition's copy of the position equal. The result holds copies taken after the move, so
// they show the new positions.
std::vector<clsGridColumn> shiftColumnPositions(ModelContext &m, int from, int by) {
    ModelCollections &s = m.store();
    std::vector<clsGridColumn> moved;
    for (clsGridColumn &c : s.mcGridColsDefs) {
        if (c.ColumnPos < from) continue;
        c.ColumnPos = qint16(c.ColumnPos + by);
        moved.push_back(c);
        if (clsUDColDefs *u = s.mcUDColsDefs.Find(c.ColumnKey)) u->UDColPosition = c.ColumnPos;
    }
    return moved;
}

// The uid is a copy because it may be the key of a definition removed here and is still needed
// after that. pos must be the position the column had.
void removeUserColumnRecords(ModelContext &m, QString uid, int pos) {
    const ModelOps::Changes changes(m, ModelChange::Data, uid);
    ModelCollections &s = m.store();
    for (int i = s.mcUDColsData.Count(); i >= 1; --i)
        if (s.mcUDColsData.Item(i).UID.compare(uid, Qt::CaseInsensitive) == 0) s.mcUDColsData.Remove(i);
    if (s.mcUDColsDefs.Exists(uid)) s.mcUDColsDefs.Remove(uid);
    s.mcGridColsDefs.Remove(uid);
    // Closes the gap once the column is gone: with position 4 removed, 5 and 6 become 4 and 5.
    shiftColumnPositions(m, pos + 1, -1);
}

// Moves this one column and no other, so exchanging two takes a call for each, and they share a
// position in between. The column must have a grid definition.
void setUserColumnPosition(ModelContext &m, const QString &uid, qint16 pos) {
    const ModelOps::Changes changes(m, ModelChange::Data, uid);
    m.store().mcGridColsDefs.Item(uid).ColumnPos = pos;
    if (clsUDColDefs *u = m.store().mcUDColsDefs.Find(uid)) u->UDColPosition = pos;
}

void setColumnDefinitions(ModelContext &m, cColumnDefs defs, cUDColsDefs udDefs) {
    m.store().mcGridColsDefs = std::move(defs);
    m.store().mcUDColsDefs = std::move(udDefs);
}

void setGridColumnDefinition(ModelContext &m, const QString &key, const QString &name, qint16 pos, qint16 dataType,
                             const QString *parent) {
    clsGridColumn *c = m.store().mcGridColsDefs.Find(key);
    if (!c) {
        clsGridColumn fresh;
        fresh.ColumnKey = key;
        // Add gives back the stored record, so the lines below fill the one in the collection and
        // not the local fresh.
        c = &m.store().mcGridColsDefs.Add(fresh, key);
    }
    c->ColumnName = name;
    c->ColumnPos = pos;
    c->ColumnDataType = dataType;
    // A null parent leaves the parent as it stands, or at its default in a new definition.
    if (parent) c->ColumnParentID = *parent;
}

void addGridColumnDefinition(ModelContext &m, const clsGridColumn &def) { m.store().mcGridColsDefs.Add(def, def.ColumnKey); }

// ---- formulas, musts, intensities ----

void setFormulaType(ModelContext &m, const QString &wrt, const QString &ftype) {
    if (llCritFormula *f = m.store().mcLLcritFormulas.Find(wrt)) f->FType = ftype;
}

void setMustLimit(ModelContext &m, const QString &wrt, int column, const QString &text) {
    const ModelOps::Changes changes(m, ModelChange::Data, wrt);
    m.mLLcritFormulasChanged = true;
    llCritFormula *f = m.store().mcLLcritFormulas.Find(wrt);
    if (!f) {
        llCritFormula fresh;
        fresh.WRT = wrt;
        f = &m.store().mcLLcritFormulas.Add(fresh, wrt);
    }
    // Column 0 is the GE limit and column 1 the LE limit; another number stores no text.
    if (column == 0) f->GE = text;
    else if (column == 1) f->LE = text;
}

cLLcritIntensities arrangeObjectiveIntensities(ModelContext &m, const QString &wrt, bool step) {
    return Ratings::arrangeIntensities(m.store().mcLLcritIntensities, wrt, step);
}

// ---- what goes with an alternative or an objective ----

void markValuedObjectivesAssessed(ModelContext &m) {
    for (const AltValue &v : m.mcAltsValues) {
        // A value of 0 does not count as an assessment, and a node already marked assessed is not
        // unmarked because of it.
        if (v.Value == 0.0) continue;
        if (NodeInfo *node = m.store().mcNodeinfo.Find(v.WRT)) {
            node->Assessed = true;
            node->Changed = true;
        }
    }
}

// The objective is copied since a caller may pass the WRT of a judgment that is removed here. The
// match is exact, case included.
void removeObjectiveJudgments(ModelContext &m, QString wrt) {
    const ModelOps::Changes changes(m, ModelChange::Judgments, wrt, m.mPID);
    m.mJdgChanged = true;
    cJudgments &judgments = m.store().mcJudgments;
    for (int i = judgments.Count(); i >= 1; --i)
        if (judgments.Item(i).WRT == wrt) judgments.Remove(i);
}

// Marks and notes the judgments whatever Engine::writeJudgment reports, unlike
// AutomationEdits::writeJudgment, which does neither when nothing was written.
void writeLinkedJudgment(ModelContext &m, const QString &wrt, const QString &a, const QString &b, double judgment) {
    const ModelOps::Changes changes(m, ModelChange::Judgments, wrt, m.mPID);
    m.mJdgChanged = true;
    Engine::JudgmentWrite how;
    how.missing = Engine::JudgmentWrite::Missing::Removes;
    how.same = Engine::JudgmentWrite::Same::LeavesAlone;
    how.fifteenDigits = true;
    how.pid = Engine::participantText(m.mPID);
    Engine::writeJudgment(m, wrt, a, b, judgment, how);
}

void removeAlternativeProsCons(ModelContext &m, int number) {
    cProCons &pc = m.store().mcProCons;
    for (int i = pc.Count(); i >= 1; --i)
        if (pc.Item(i).PC4A == number) pc.Remove(i);
}

// Leaves Dormant as it is, so a priority set through setClusterPriorities does not wake a dormant
// record.
void setAlternativeLocalPriority(ModelContext &m, const QString &aid, const QString &wrt, float lpriority) {
    AltPrty &r = Engine::altRecord(m, aid, wrt);
    r.Lpriority = lpriority;
    r.Changed = true;
}

} // namespace DataGridEdits
