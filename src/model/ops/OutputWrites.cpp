/*
 * Sends a note to the DocumentWrites function for its owner, with the alternative's note always
 * stored under N1.
 */
#include "model/ops/OutputWrites.h"

#include "model/ops/DocumentWrites.h"

namespace OutputWrites {

int replaceImportedNote(ModelContext &m, NoteOf of, int pid, const QString &id, const QString &rtf) {
    return of == NoteOf::Node ? DocumentWrites::storeNodeNote(m, pid, id, rtf)
                              : DocumentWrites::storeAltNote(m, pid, id, QStringLiteral("N1"), rtf);
}

} // namespace OutputWrites
