// Edits of the open model in memory that the documents make: the notes the
// records of alternatives, cells, nodes and judgments carry, and the marks
// that send those records to the next save. The documents' own rows in the
// database are DocumentWrites'. A note set or added notes its Documents change
// (of the record's key) as it is made; a note set to the text it had, or on a
// record that is not there, notes nothing.
#pragma once
#include <QString>

class ModelContext;

namespace DocumentEdits {

// The record a note belongs to.
enum class NoteRecord {
    None,
    AlternativePriority,   // an alternative's local priority under the goal, by AID & WRT
    AlternativeDatum,      // a cell of the data grid, by AID & WRT
    Node,                  // a node's record, by NID
    Judgment,              // a judgment, by WRT & N1 & N2
};

// The note of the record under key, or null when there is no such record.
const QString *noteOf(const ModelContext &m, NoteRecord record, const QString &key);
// Sets the note of the record under key and marks the record changed; false
// (and nothing changed) when there is no such record.
bool setNote(ModelContext &m, NoteRecord record, const QString &key, const QString &note);

// New records carrying only a note (marked changed), under the key given.
void addAlternativeNote(ModelContext &m, const QString &key, const QString &aid, const QString &wrt, const QString &pid,
                        const QString &note);
void addCellNote(ModelContext &m, const QString &key, const QString &aid, const QString &wrt, const QString &note);
void addJudgmentNote(ModelContext &m, const QString &key, const QString &wrt, const QString &n1, const QString &n2,
                     const QString &pid, const QString &note);

} // namespace DocumentEdits
