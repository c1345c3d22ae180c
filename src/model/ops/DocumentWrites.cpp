#include "model/ops/DocumentWrites.h"

#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/Schema.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"

#include <algorithm>

namespace DocumentWrites {

namespace {

db::Connection &noteConnection(const ModelContext &m) {
    if (!m.mAdoCn || !m.mAdoCn->isOpen()) throw QvError(QvError::Generic, QStringLiteral("No model is open."));
    return *m.mAdoCn;
}

void writeLinkRows(db::Connection &cn, const QString &linkKey, const QList<Link> &links) {
    cn.Execute(QStringLiteral("DELETE FROM Hyperlinks WHERE HID = ?"), {linkKey});
    for (const Link &l : links)
        cn.Execute(QStringLiteral("INSERT INTO Hyperlinks (HID, URL, Text) VALUES (?, ?, ?)"), {linkKey, l.url, l.text});
}

} // namespace

void storeDocument(db::Connection &cn, const QString &key, const QString &rtf, bool empty, double stamp,
                   const QString &linkKey, const QList<Link> *links) {
    db::inTransaction(cn, [&] {
        cn.Execute(QStringLiteral("DELETE FROM Documents WHERE NID = ?"), {key});
        if (!empty) cn.Execute(QStringLiteral("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES (?, ?, ?)"), {key, rtf, stamp});
        if (links && !linkKey.isEmpty()) writeLinkRows(cn, linkKey, *links);
    });
}

void storeLinks(db::Connection &cn, const QString &linkKey, const QList<Link> &links) {
    db::inTransaction(cn, [&] { writeLinkRows(cn, linkKey, links); });
}

bool changeDocumentText(ModelContext &m, const QString &key, const QString &rtf, double stamp) {
    db::Connection &cn = noteConnection(m);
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
    if (!t || !col) throw QvError(QStringLiteral("The model format has no such column."));
    std::unique_ptr<db::Connection> second = cn.openSecond();
    second->Execute(QStringLiteral("ALTER TABLE Documents ADD COLUMN ") + Schema::sqliteColumnSql(*t, *col));
    second->Close();
}

int storeNodeNote(ModelContext &m, int pid, const QString &nid, const QString &rtf) {
    const int rows = noteConnection(m).Execute(QStringLiteral("UPDATE NodeInfo SET Note = ? WHERE PID = ? AND NID = ?"), {rtf, pid, nid});
    if (rows > 0) m.changes().note(ModelChange::Documents, nid, float(pid));
    return rows;
}

int storeAltNote(ModelContext &m, int pid, const QString &aid, const QString &wrt, const QString &rtf) {
    const int rows = noteConnection(m).Execute(QStringLiteral("UPDATE AltsPrty SET Note = ? WHERE PID = ? AND AID = ? AND WRT = ?"),
                                               {rtf, pid, aid, wrt});
    if (rows > 0) m.changes().note(ModelChange::Documents, aid, float(pid));
    return rows;
}

qint32 addPicture(db::Connection &cn, const QByteArray &bytes, const QDateTime &when, const QString &name) {
    db::Transaction tr(cn);
    const qint64 largest = cn.Scalar(QStringLiteral("SELECT MAX(IID) FROM Images")).toLongLong();
    const qint32 iid = qint32(std::max<qint64>(largest, 0) + 1);
    cn.Execute(QStringLiteral("INSERT INTO Images (IID, Image, Modified, TextName) VALUES (?, ?, ?, ?)"), {iid, bytes, when, name});
    tr.commit();
    return iid;
}

void attachPicture(db::Connection &cn, const QString &oid, qint32 iid) {
    db::Transaction tr(cn);
    cn.Execute(QStringLiteral("DELETE FROM ImageRefs WHERE OID = ?"), {oid});
    cn.Execute(QStringLiteral("INSERT INTO ImageRefs (OID, IID) VALUES (?, ?)"), {oid, iid});
    tr.commit();
}

void detachPicture(db::Connection &cn, const QString &oid) {
    db::Transaction tr(cn);
    cn.Execute(QStringLiteral("DELETE FROM ImageRefs WHERE OID = ?"), {oid});
    tr.commit();
}

void removePicture(db::Connection &cn, qint32 iid) {
    db::Transaction tr(cn);
    cn.Execute(QStringLiteral("DELETE FROM ImageRefs WHERE IID = ?"), {iid});
    cn.Execute(QStringLiteral("DELETE FROM Images WHERE IID = ?"), {iid});
    tr.commit();
}

} // namespace DocumentWrites
