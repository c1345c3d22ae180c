// Texts that elements carry: an information document per node or alternative
// (table Documents, shared by all participants, written by the facilitator)
// and a note per participant on a node, an alternative, a data-grid cell or a
// judgment (the Note of the participant's record, written by the model save).
// A text is named by its kind and its key; the pair key (the kind digit and
// the key) names its hyperlink rows and its remembered window position.
#pragma once
#include "model/ops/DocumentEdits.h"
#include "model/ops/DocumentWrites.h"
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class ModelContext;
namespace db { class Connection; }

namespace Documents {

enum Kind : int {
    InfoDoc = 0,            // information document: key NID or AID
    AltNoteFromGrid = 1,    // alternative's note from the data grid: AID & "N1"
    CellNote = 2,           // data-grid cell: AID & WRT
    NodeNote = 3,           // node from the tree: NID
    AltNoteFromList = 4,    // alternative from the alternatives list: AID & "N1"
    JudgmentNote = 5,       // pairwise judgment: WRT & N1 & N2, N1 the smaller
    AltNoteFromPairwise = 6,
    NodeNoteFromPairwise = 7,
};

// The kind digit followed by the key.
QString pairKey(int kind, const QString &key);
// The width of the hyperlink rows' key column; a longer pair key has no links.
constexpr int PairKeyWidth = 16;
bool pairKeyFits(int kind, const QString &key);
// A judgment's key: WRT, then the two elements, the smaller by character code first.
QString judgmentKey(const QString &wrt, const QString &a, const QString &b);

// The modification stamp: the local time as the number yymmdd.hhmmss, the
// same under every locale.
double modificationStamp(const QDateTime &when);
// The stamp read back: yy of 70 to 99 is 19yy, 00 to 69 is 20yy. An empty
// value, or one that names no real date and time, gives a null date.
QDateTime modificationTime(const QVariant &stamp);

using Link = DocumentWrites::Link;

// The stored document of the key; nullopt when it has none. Throws QvError
// when the query fails.
std::optional<QString> readDocument(db::Connection &cn, const QString &key);
// The hyperlink rows of a pair key, in table order; throws on failure.
QList<Link> readLinks(db::Connection &cn, const QString &pairKey);

// Writes a document and its links into the model in one transaction: the old
// row goes, the new row (none when the text is empty) and the links come,
// and the change is noted. A failure throws QvError, leaves the tables as
// they were and notes nothing. links may be null (untouched).
void writeDocument(ModelContext &m, const QString &key, const QString &rtf, bool empty, const QDateTime &when,
                   const QList<Link> *links);
// Replaces the hyperlink rows of the text of a kind and key in one
// transaction, noting the change; throws on failure. A text whose pair key
// is too long for the rows has none, and nothing is written.
void replaceLinks(ModelContext &m, int kind, const QString &key, const QList<Link> &links);

// The record that holds the notes of a note kind (None for another kind).
DocumentEdits::NoteRecord noteRecordOf(int kind);
// The current participant's note of a note kind under its key; nullptr when
// the record is missing.
const QString *noteOf(const ModelContext &m, int kind, const QString &key);

// The message shown when a document or its links could not be saved.
QString saveFailedMessage(const QString &reason);

} // namespace Documents
