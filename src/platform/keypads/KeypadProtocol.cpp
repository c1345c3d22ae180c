/*
 * Turns protocol messages into lines and lines back into messages, and cuts an incoming byte
 * stream into those lines. Received bytes go through LineSplitter::feed first, and parseLine then
 * judges one finished line at a time. Only the splitter keeps state between calls, so each stream
 * needs its own, reset when a new connection begins. Unfit input yields kind Invalid, not an
 * error.
 */
#include "platform/keypads/KeypadProtocol.h"

#include <QList>

namespace Keypads {

namespace {

// The length cap keeps toInt from overflowing: five digits give at most 99999. Signs and empty
// text fail too, so "-3" is refused.
bool allDigits(const QByteArray &text, int maxLength) {
    if (text.isEmpty() || text.size() > maxLength) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

bool validKey(const QString &key) {
    if (key.size() != 1) return false;
    const QChar c = key.at(0);
    if (c.unicode() > 127) return false;
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'*' || c == u'#';
}

// Splitting on single spaces makes the form strict: "KEY  7 A" with two spaces gives four parts
// and stays Invalid, while "KEY 007 A" gives keypad 7.
Message parseLine(const QByteArray &raw) {
    QByteArray line = raw;
    if (line.endsWith('\r')) line.chop(1);
    Message m;
    if (line.size() > MaxLineLength) return m;
    const QList<QByteArray> parts = line.split(' ');
    if (line == "READY") {
        m.kind = Message::Ready;
    } else if (line == "STOP") {
        m.kind = Message::Stop;
    } else if (parts.size() == 3 && parts[0] == "KEY" && allDigits(parts[1], 5)) {
        const QString key = QString::fromLatin1(parts[2]);
        if (!validKey(key)) return m;
        m.kind = Message::Key;
        m.keypad = parts[1].toInt();
        m.key = key;
    } else if (parts.size() == 3 && parts[0] == "START" && allDigits(parts[1], 5) && allDigits(parts[2], 5)) {
        m.kind = Message::Start;
        m.keypads = parts[1].toInt();
        m.facilitator = parts[2].toInt();
    }
    return m;
}

QByteArray startLine(int keypads, int facilitator) {
    // Negative values become 0, since parseLine would refuse a minus sign.
    return "START " + QByteArray::number(qMax(0, keypads)) + ' ' + QByteArray::number(qMax(0, facilitator)) + '\n';
}
QByteArray stopLine() { return QByteArrayLiteral("STOP\n"); }
QByteArray readyLine() { return QByteArrayLiteral("READY\n"); }
QByteArray keyLine(int keypad, const QString &key) {
    return "KEY " + QByteArray::number(keypad) + ' ' + key.toLatin1() + '\n';
}

QString printableLine(const QByteArray &line) {
    QString out;
    const int n = int(qMin<qsizetype>(line.size(), MaxLineLength));
    for (int i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c >= 32 && c < 127) out += QChar(c);
        else out += QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
    }
    if (line.size() > MaxLineLength) out += QStringLiteral("...");
    return out;
}

// A line may arrive over several calls: "KEY 3" is held in mPending, and a later " B\n" completes
// "KEY 3 B".
QList<LineSplitter::Line> LineSplitter::feed(const QByteArray &bytes) {
    QList<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', start);
        const QByteArray piece = bytes.mid(start, lf < 0 ? -1 : lf - start);
        if (mDiscarding) {
            if (lf >= 0) mDiscarding = false;
        } else if (mPending.size() + piece.size() > MaxLineLength + 1) {
            // +1: a CR before the LF does not count against the line.
            lines.append({mPending + piece.left(MaxLineLength), true});
            mPending.clear();
            // Without an LF in this piece the rest of the long line is still to come and must not
            // be read as a message.
            mDiscarding = lf < 0;
        } else if (lf >= 0) {
            lines.append({mPending + piece, false});
            mPending.clear();
        } else {
            mPending += piece;
        }
        if (lf < 0) break;
        start = lf + 1;
    }
    return lines;
}

void LineSplitter::reset() {
    mPending.clear();
    mDiscarding = false;
}

} // namespace Keypads
