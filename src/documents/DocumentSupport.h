// Small helpers of the documents area: the alternative of an alternatives
// list's row, and the note records.
#pragma once
#include <QString>
#include <QStringList>

class ModelContext;
class frmMain;

namespace DocumentSupport {

// The alternative shown in the alternatives list's row: row r is active
// alternative r + 1, or r + 2 while the ideal alternative is hidden.
QString altOfListRow(ModelContext &m, int row);

// The identifiers a note's key joins (AID and WRT, or WRT, N1 and N2),
// split at the letter that begins each identifier.
QStringList splitKey(const QString &key);
// Creates the missing record of a note under its key, from the identifiers
// recorded when it was opened (or the key's own when they do not join to it).
void createNoteRecord(ModelContext &m, int kind, const QString &key, const QStringList &ids, const QString &note);
// The document pane forgets which stored document it shows, so its next
// showing reads the document again.
void forgetPaneDocument(frmMain &m);

} // namespace DocumentSupport
