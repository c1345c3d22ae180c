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
// Sets the note of the record under key and marks the record changed (a
// cell's or a judgment's note marks its table for the save too); false (and
// nothing changed) when there is no such record.
bool setNote(ModelContext &m, NoteRecord record, const QString &key, const QString &note);

// A text typed in an editor window, held by the window until it saves it:
// nothing in memory changes yet, but the model counts as unsaved from the
// first keystroke (the window's close and the model's save put the text in),
// and the change is noted as the text's (Documents, key) when the model
// turns unsaved by it.
void markTextTyped(ModelContext &m, const QString &key);

// New records carrying only a note (marked changed, the cells' or the
// judgments' table marked for the save), under the key given.
void addAlternativeNote(ModelContext &m, const QString &key, const QString &aid, const QString &wrt, const QString &pid,
                        const QString &note);
void addCellNote(ModelContext &m, const QString &key, const QString &aid, const QString &wrt, const QString &note);
void addJudgmentNote(ModelContext &m, const QString &key, const QString &wrt, const QString &n1, const QString &n2,
                     const QString &pid, const QString &note);

} // namespace DocumentEdits
