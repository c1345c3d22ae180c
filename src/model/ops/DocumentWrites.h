// The writes of documents into the open model: a node's or an alternative's
// information document and its hyperlinks, the notes of a participant who is
// not the one shown, the picture library and its attachments. Values are
// bound parameters; an operation of several statements is one transaction.
// Each notes its change on the model once its writes are done; one that
// fails notes nothing. The documents are written on the model's own
// connection; the pictures on the connection the caller reads them with: the
// model's own, or a second one to the same model (the picture dialog keeps
// one of its own), so that the reads see the rows at once and the model file
// takes them with the save.
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class ModelContext;
namespace db {
class Connection;
class Transaction;
} // namespace db

namespace DocumentWrites {

struct Link {
    QString text;   // as shown, blanks inside replaced by "_"
    QString url;
};

// Replaces the document of key on the model's own connection: the old row
// goes, the new row (none when empty) comes with its modification stamp;
// with links, the hyperlink rows of linkKey are replaced as well (linkKey
// empty: none are written). One transaction, and the change noted once it
// has committed (Documents, key); a failure throws QvError, leaves the
// tables as they were and notes nothing.
void storeDocument(ModelContext &m, const QString &key, const QString &rtf, bool empty, double stamp,
                   const QString &linkKey, const QList<Link> *links);
// Replaces the hyperlink rows of linkKey in one transaction, and notes the
// change (Documents, key: the text the links are of).
void storeLinks(ModelContext &m, const QString &key, const QString &linkKey, const QList<Link> &links);
// Many texts read in from a file at once (the documents and other
// participants' notes of a word-processor document): written in one
// transaction on the model's connection, opened as the batch is made; once
// commit() has committed, the change is noted once (Documents; the text's
// key when one was written). A batch left without commit() (a failure, a
// cancel) takes every write back and notes nothing.
class TextsBatch {
public:
    explicit TextsBatch(ModelContext &m);
    ~TextsBatch();
    TextsBatch(const TextsBatch &) = delete;
    TextsBatch &operator=(const TextsBatch &) = delete;
    // The document of key replaced (its links kept).
    void storeDocument(const QString &key, const QString &rtf, double stamp);
    // The stored note of participant pid's node, or alternative (under the
    // goal, N1); the rows written, 0 when the participant has no such row.
    int storeNodeNote(int pid, const QString &nid, const QString &rtf);
    int storeAltNote(int pid, const QString &aid, const QString &rtf);
    void commit();

private:
    ModelContext &mModel;
    std::unique_ptr<db::Transaction> mTransaction;
    QStringList mWritten;
};
// Changes the text of the document key has in the open model, and notes the
// change; a key with no document writes and notes nothing (false).
bool changeDocumentText(ModelContext &m, const QString &key, const QString &rtf, double stamp);
// Gives an older model's Documents table its modification stamp column, as
// the model format describes it, on a second connection.
// Notes nothing: the table's form brought up to date before a document is stored, no edit of the user's.
void addDocumentStampColumn(db::Connection &cn);

// The note of a participant's node (NodeInfo) or alternative (AltsPrty under
// wrt); returns the rows written, 0 when the participant has no such row.
// A note written notes its change (Documents, the element, the participant).
int storeNodeNote(ModelContext &m, int pid, const QString &nid, const QString &rtf);
int storeAltNote(ModelContext &m, int pid, const QString &aid, const QString &wrt, const QString &rtf);

// ---- the picture library ----
// Written on cn, the model's own connection or a second one to it (the
// picture dialog keeps one of its own); each notes its change on the model
// (Documents; the object for an attachment) once it has committed.
// Stores a picture under the next free number and returns it.
qint32 addPicture(ModelContext &m, db::Connection &cn, const QByteArray &bytes, const QDateTime &when, const QString &name);
// The object's picture becomes iid (in place of its earlier one), or none.
void attachPicture(ModelContext &m, db::Connection &cn, const QString &oid, qint32 iid);
void detachPicture(ModelContext &m, db::Connection &cn, const QString &oid);
// Removes the picture and every attachment of it.
void removePicture(ModelContext &m, db::Connection &cn, qint32 iid);

} // namespace DocumentWrites
