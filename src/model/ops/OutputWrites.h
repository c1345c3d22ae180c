// The writes of the Word exchange into the open model beyond the documents
// (model/ops/DocumentWrites.h): the notes of a participant other than the one
// shown, which the import replaces in the stored rows. The caller keeps them
// in the import's one transaction.
#pragma once
#include <QString>

class ModelContext;

namespace OutputWrites {

enum class NoteOf { Node, Alternative };

// Replaces the stored note of participant pid's node or alternative (an
// alternative's under the goal, N1); returns the rows written.
int replaceImportedNote(ModelContext &m, NoteOf of, int pid, const QString &id, const QString &rtf);

} // namespace OutputWrites
