// The writes of documents into the open model: a node's or an alternative's
// information document and its hyperlinks, the notes of a participant who is
// not the one shown, the picture library and its attachments. Values are
// bound parameters; an operation of several statements is one transaction.
// The documents and the pictures are written on the connection the caller
// reads them with: the model's own, or a second one to the same model (the
// picture dialog keeps one of its own), so that the reads see the rows at once
// and the model file takes them with the save.
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class ModelContext;
namespace db { class Connection; }

namespace DocumentWrites {

struct Link {
    QString text;   // as shown, blanks inside replaced by "_"
    QString url;
};

// Replaces the document of key: the old row goes, the new row (none when
// empty) comes with its modification stamp; with links, the hyperlink rows of
// linkKey are replaced as well (linkKey empty: none are written). One
// transaction; a failure throws QvError and leaves the tables as they were.
void storeDocument(db::Connection &cn, const QString &key, const QString &rtf, bool empty, double stamp,
                   const QString &linkKey, const QList<Link> *links);
// Replaces the hyperlink rows of linkKey in one transaction.
void storeLinks(db::Connection &cn, const QString &linkKey, const QList<Link> &links);
// Changes the text of the document key has in the open model, and notes the
// change; a key with no document writes and notes nothing (false).
bool changeDocumentText(ModelContext &m, const QString &key, const QString &rtf, double stamp);
// Gives an older model's Documents table its modification stamp column, as
// the model format describes it, on a second connection.
void addDocumentStampColumn(db::Connection &cn);

// The note of a participant's node (NodeInfo) or alternative (AltsPrty under
// wrt); returns the rows written, 0 when the participant has no such row.
// A note written marks the model unsaved. (The documents and pictures are
// written on a connection, which knows no model: their callers mark it.)
int storeNodeNote(ModelContext &m, int pid, const QString &nid, const QString &rtf);
int storeAltNote(ModelContext &m, int pid, const QString &aid, const QString &wrt, const QString &rtf);

// ---- the picture library ----
// Stores a picture under the next free number and returns it.
qint32 addPicture(db::Connection &cn, const QByteArray &bytes, const QDateTime &when, const QString &name);
// The object's picture becomes iid (in place of its earlier one), or none.
void attachPicture(db::Connection &cn, const QString &oid, qint32 iid);
void detachPicture(db::Connection &cn, const QString &oid);
// Removes the picture and every attachment of it.
void removePicture(db::Connection &cn, qint32 iid);

} // namespace DocumentWrites
