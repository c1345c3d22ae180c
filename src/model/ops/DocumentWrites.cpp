/*
 * Puts documents, hyperlinks, participants' notes and pictures into the model database with bound
 * SQL. The helpers in the unnamed namespaces only issue statements; the functions that call them
 * add the transaction and the change note, and the note comes after the commit so that a thrown
 * error skips it. TextsBatch uses the same helpers under one transaction it holds itself,
 * gathering the written IDs until commit(). The picture functions open a transaction on the
 * connection they are given and commit it by name.
 */
#include "model/ops/DocumentWrites.h"

#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/Schema.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"

#include <algorithm>

namespace DocumentWrites {

namespace {

// A missing connection and a closed one are treated alike, so callers can use the reference
// without a check of their own.
db::Connection &noteConnection(const ModelContext &m) {
    if (!m.mAdoCn || !m.mAdoCn->isOpen()) throw QvError(QvError::Generic, QStringLiteral("No model is open."));
    return *m.mAdoCn;
}

// Needs the caller's transaction, since an insert that fails after the delete would otherwise lose
// the old links. An empty list just removes the rows of linkKey.
void writeLinkRows(db::Connection &cn, const QString &linkKey, const QList<Link> &links) {
    cn.Execute(QStringLiteral("DELETE FROM Hyperlinks WHERE HID = ?"), {linkKey});
    for (const Link &l : links)
        cn.Execute(QStringLiteral("INSERT INTO Hyperlinks (HID, URL, Text) VALUES (?, ?, ?)"), {linkKey, l.url, l.text});
}

} // namespace

namespace {

// A null links pointer leaves the hyperlink rows alone, while a pointer to an empty list clears
// them. With empty true and such a list, key ends with no document row and linkKey with no links.
void writeDocumentRows(db::Connection &cn, const QString &key, const QString &rtf, bool empty, double stamp,
                       const QString &linkKey, const QList<Link> *links) {
    cn.Execute(QStringLiteral("DELETE FROM Documents WHERE NID = ?"), {key});
    if (!empty) cn.Execute(QStringLiteral("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES (?, ?, ?)"), {key, rtf, stamp});
    if (links && !linkKey.isEmpty()) writeLinkRows(cn, linkKey, *links);
}

int writeNodeNote(db::Connection &cn, int pid, const QString &nid, const QString &rtf) {
    return cn.Execute(QStringLiteral("UPDATE NodeInfo SET Note = ? WHERE PID = ? AND NID = ?"), {rtf, pid, nid});
}

int writeAltNote(db::Connection &cn, int pid, const QString &aid, const QString &wrt, const QString &rtf) {
    return cn.Execute(QStringLiteral("UPDATE AltsPrty SET Note = ? WHERE PID = ? AND AID = ? AND WRT = ?"), {rtf, pid, aid, wrt});
}

} // namespace

void storeDocument(ModelContext &m, const QString &key, const QString &rtf, bool empty, double stamp,
                   const QString &linkKey, const QList<Link> *links) {
    db::Connection &cn = noteConnection(m);
    db::inTransaction(cn, [&] { writeDocumentRows(cn, key, rtf, empty, stamp, linkKey, links); });
    m.changes().note(ModelChange::Documents, key);
}

void storeLinks(ModelContext &m, const QString &key, const QString &linkKey, const QList<Link> &links) {
    db::Connection &cn = noteConnection(m);
    db::inTransaction(cn, [&] { writeLinkRows(cn, linkKey, links); });
    m.changes().note(ModelChange::Documents, key);
}

// The connection is checked here only. The store methods use mAdoCn directly, so the model has to
// stay open as long as the batch lives.
TextsBatch::TextsBatch(ModelContext &m) : mModel(m), mTransaction(std::make_unique<db::Transaction>(noteConnection(m))) {}

// Defined here because the header only declares db::Transaction, and the unique_ptr needs the full
// type to delete it.
TextsBatch::~TextsBatch() = default;

// Passes empty as false, so even an empty text gets a row.
void TextsBatch::storeDocument(const QString &key, const QString &rtf, double stamp) {
    writeDocumentRows(*mModel.mAdoCn, key, rtf, false, stamp, QString(), nullptr);
    mWritten << key;
}

int TextsBatch::storeNodeNote(int pid, const QString &nid, const QString &rtf) {
    const int rows = writeNodeNote(*mModel.mAdoCn, pid, nid, rtf);
    if (rows > 0) mWritten << nid;
    return rows;
}

int TextsBatch::storeAltNote(int pid, const QString &aid, const QString &rtf) {
    const int rows = writeAltNote(*mModel.mAdoCn, pid, aid, QStringLiteral("N1"), rtf);
    if (rows > 0) mWritten << aid;
    return rows;
}

// The commit comes first: if it throws, nothing is noted. Duplicates go before the count, so "N5"
// written twice is noted as "N5", while "N5" and "N7" together are noted without a key.
void TextsBatch::commit() {
    mTransaction->commit();
    mWritten.removeDuplicates();
    if (!mWritten.isEmpty()) mModel.changes().note(ModelChange::Documents, mWritten.size() == 1 ? mWritten.first() : QString());
    mWritten.clear();
}

bool changeDocumentText(ModelContext &m, const QString &key, const QString &rtf, double stamp) {
    db::Connection &cn = noteConnection(m);
    // Declared outside the lambda so that the count is still there after the commit, when it
    // decides the note and the result.
    int rows = 0;
    db::inTransaction(cn, [&] {
        rows = cn.Execute(QStringLiteral("UPDATE Documents SET INFODOC = ?, MODIFIED = ? WHERE NID = ?"), {rtf, stamp, key});
    });
    if (rows > 0) m.changes().note(ModelChange::Documents, key);
    return rows > 0;
}

void addDocumentStampColumn(db::Connection &cn) {
    const Schema::Table *t = Schema::findTable(QStringLiteral("Documents"), false);
    const Schema::Column *col = nullptr;
    if (t)
        for (const Schema::Column &c : t->columns)
            if (c.name.compare(QLatin1String("MODIFIED"), Qt::CaseInsensitive) == 0) col = &c;
    // Checked before the second connection is opened, so a format without the table or column
    // fails with nothing altered.
    if (!t || !col) throw QvError(QStringLiteral("The model format has no such column."));
    std::unique_ptr<db::Connection> second = cn.openSecond();
    second->Execute(QStringLiteral("ALTER TABLE Documents ADD COLUMN ") + Schema::sqliteColumnSql(*t, *col));
    second->Close();
}

// One UPDATE is all or nothing by itself, hence no explicit transaction.
int storeNodeNote(ModelContext &m, int pid, const QString &nid, const QString &rtf) {
    const int rows = writeNodeNote(noteConnection(m), pid, nid, rtf);
    if (rows > 0) m.changes().note(ModelChange::Documents, nid, float(pid));
    return rows;
}

int storeAltNote(ModelContext &m, int pid, const QString &aid, const QString &wrt, const QString &rtf) {
    const int rows = writeAltNote(noteConnection(m), pid, aid, wrt, rtf);
    if (rows > 0) m.changes().note(ModelChange::Documents, aid, float(pid));
    return rows;
}

qint32 addPicture(ModelContext &m, db::Connection &cn, const QByteArray &bytes, const QDateTime &when, const QString &name) {
    db::Transaction tr(cn);
    const qint64 largest = cn.Scalar(QStringLiteral("SELECT MAX(IID) FROM Images")).toLongLong();
    // An empty table gives a null maximum, read as 0, so the first number is 1. With 2 and 5
    // stored the next is 6: gaps are not filled.
    const qint32 iid = qint32(std::max<qint64>(largest, 0) + 1);
    cn.Execute(QStringLiteral("INSERT INTO Images (IID, Image, Modified, TextName) VALUES (?, ?, ?, ?)"), {iid, bytes, when, name});
    tr.commit();
    m.changes().note(ModelChange::Documents);
    return iid;
}

void attachPicture(ModelContext &m, db::Connection &cn, const QString &oid, qint32 iid) {
    db::Transaction tr(cn);
    // Deleting first keeps one picture per object; the shared transaction keeps the old attachment
    // if the insert fails.
    cn.Execute(QStringLiteral("DELETE FROM ImageRefs WHERE OID = ?"), {oid});
    cn.Execute(QStringLiteral("INSERT INTO ImageRefs (OID, IID) VALUES (?, ?)"), {oid, iid});
    tr.commit();
    m.changes().note(ModelChange::Documents, oid);
}

void detachPicture(ModelContext &m, db::Connection &cn, const QString &oid) {
    db::Transaction tr(cn);
    cn.Execute(QStringLiteral("DELETE FROM ImageRefs WHERE OID = ?"), {oid});
    tr.commit();
    m.changes().note(ModelChange::Documents, oid);
}

void removePicture(ModelContext &m, db::Connection &cn, qint32 iid) {
    db::Transaction tr(cn);
    // Attachments go before the picture, so no reference outlives its image even between the
    // statements. The note names no object, as several may have lost their picture.
    cn.Execute(QStringLiteral("DELETE FROM ImageRefs WHERE IID = ?"), {iid});
    cn.Execute(QStringLiteral("DELETE FROM Images WHERE IID = ?"), {iid});
    tr.commit();
    m.changes().note(ModelChange::Documents);
}

} // namespace DocumentWrites
