/*
 * Builds the keys under which documents, notes and hyperlink rows are stored, converts
 * modification times to sortable numbers and back, and carries reads and writes between callers
 * and the database or model. Reads query the connection directly, while writes go through
 * DocumentWrites with the model context. Links are found by kind and key together; documents and
 * notes go by the bare key.
 */
#include "documents/DocumentKeys.h"

#include "platform/QvError.h"
#include "platform/db/Connection.h"

#include <QLocale>
#include <cmath>

namespace Documents {

QString pairKey(int kind, const QString &key) { return QString::number(kind) + key; }

// A one-digit kind leaves 15 characters for the key itself.
bool pairKeyFits(int kind, const QString &key) { return pairKey(kind, key).size() <= PairKeyWidth; }

// Both argument orders must give one key, or a judgment could be stored under two: W with N2, N10
// and W with N10, N2 both give WN10N2.
QString judgmentKey(const QString &wrt, const QString &a, const QString &b) {
    // Plain character-code order: N10 comes before N2.
    return a.compare(b, Qt::CaseSensitive) <= 0 ? wrt + a + b : wrt + b + a;
}

double modificationStamp(const QDateTime &when) {
    // Formatted and converted in the C locale, so "," locales give the same number.
    const QString text = QLocale::c().toString(when, QStringLiteral("yyMMdd.hhmmss"));
    // The number drops a leading zero: 5 March 2004, 09:07:02 becomes 40305.090702. Fractions of a
    // second are lost.
    return QLocale::c().toDouble(text);
}

QDateTime modificationTime(const QVariant &stamp) {
    if (stamp.isNull()) return {};
    bool ok = false;
    const double v = stamp.toString().isEmpty() ? 0 : stamp.toDouble(&ok);
    // Written as !(v >= 0) so that NaN is refused too; the upper bound keeps the date part to six
    // digits.
    if (!ok || !(v >= 0) || v >= 1000000) return {};
    // The six digits after the point are the time; rounding takes off the
    // binary representation's last bits (41006.153012 is 41006.15301199...).
    const qint64 all = qint64(std::llround(v * 1e6));
    const int date = int(all / 1000000), time = int(all % 1000000);
    const int yy = date / 10000;
    // For 41006.153012, date is 41006 and time 153012: year 4 gives 2004, then month 10, day 6, at
    // 15:30:12.
    const QDate d(yy >= 70 ? 1900 + yy : 2000 + yy, date / 100 % 100, date % 100);
    const QTime t(time / 10000, time / 100 % 100, time % 100);
    // A stamp of 0 passes the range test but has month 0, so it ends here.
    if (!d.isValid() || !t.isValid()) return {};
    return QDateTime(d, t);
}

std::optional<QString> readDocument(db::Connection &cn, const QString &key) {
    QStringList names;
    std::optional<QString> out;
    cn.forEachRow(QStringLiteral("SELECT INFODOC FROM Documents WHERE NID = ?"), {key}, names,
                  [&](QVariant *v) {
                      // The first row wins, and a row whose INFODOC is null still yields an empty
                      // text rather than nullopt.
                      if (!out) out = v[0].toString();
                  });
    return out;
}

QList<Link> readLinks(db::Connection &cn, const QString &pairKey) {
    QStringList names;
    QList<Link> out;
    cn.forEachRow(QStringLiteral("SELECT Text, URL FROM Hyperlinks WHERE HID = ?"), {pairKey}, names,
                  [&](QVariant *v) { out.append({v[0].toString(), v[1].toString()}); });
    return out;
}

void writeDocument(ModelContext &m, const QString &key, const QString &rtf, bool empty, const QDateTime &when,
                   const QList<Link> *links) {
    DocumentWrites::storeDocument(m, key, rtf, empty, modificationStamp(when),
                                  pairKeyFits(InfoDoc, key) ? pairKey(InfoDoc, key) : QString(), links);
}

void replaceLinks(ModelContext &m, int kind, const QString &key, const QList<Link> &links) {
    const QString pk = pairKey(kind, key);
    if (pk.size() > PairKeyWidth) return;   // such a text has no link rows
    DocumentWrites::storeLinks(m, key, pk, links);
}

DocumentEdits::NoteRecord noteRecordOf(int kind) {
    using DocumentEdits::NoteRecord;
    // Kinds that differ only in where the note was opened share a record, so the same key reaches
    // the same note.
    switch (kind) {
    case AltNoteFromGrid:
    case AltNoteFromList:
    case AltNoteFromPairwise: return NoteRecord::AlternativePriority;
    case CellNote: return NoteRecord::AlternativeDatum;
    case NodeNote:
    case NodeNoteFromPairwise: return NoteRecord::Node;
    case JudgmentNote: return NoteRecord::Judgment;
    default: return NoteRecord::None;
    }
}

const QString *noteOf(const ModelContext &m, int kind, const QString &key) {
    return DocumentEdits::noteOf(m, noteRecordOf(kind), key);
}

QString saveFailedMessage(const QString &reason) {
    return QStringLiteral("The information document could not be saved:\n") + reason;
}

} // namespace Documents
