/*
 * Simulates a keypad receiver in memory. The factory makes a link and remembers it, and key
 * presses or raw text go through that link's inbox, where dataReady tells the reader to collect
 * them. Nothing is delivered until the link has been opened.
 */
#include "platform/keypads/FakeKeypads.h"

namespace Keypads {

FakeKeypadLink::FakeKeypadLink(qint16 port, bool answersStart, QObject *parent)
    : KeypadLink(parent), answers(answersStart), mPort(port) {}

bool FakeKeypadLink::open(QString &error) {
    if (busy) {
        error = QStringLiteral("The port COM%1 is in use by another program.").arg(mPort);
        return false;
    }
    mOpen = true;
    return true;
}

bool FakeKeypadLink::write(const QByteArray &bytes) {
    if (!mOpen) return false;
    // A trailing LF leaves an empty last piece, which is skipped: "A\nB\n" records A and B. No
    // remainder is kept between calls.
    for (QByteArray line : bytes.split('\n')) {
        if (line.isEmpty()) continue;
        written.append(line);
        // The READY reply only waits in the inbox; no dataReady is emitted here.
        if (answers && parseLine(line).kind == Message::Start) mInbox += readyLine();
    }
    return true;
}

QByteArray FakeKeypadLink::readAll() {
    QByteArray out;
    out.swap(mInbox);
    return out;
}

void FakeKeypadLink::deliver(const QByteArray &bytes) {
    if (!mOpen) return;
    mInbox += bytes;
    emit dataReady();
}

KeypadReceiver::LinkFactory FakeKeypads::factory() {
    return [this](qint16 port, QString &error) -> KeypadLink * {
        if (!availablePorts.contains(port)) {
            error = QStringLiteral("There is no port COM%1.").arg(port);
            return nullptr;
        }
        auto *link = new FakeKeypadLink(port, answers);
        link->busy = busyPorts.contains(port);
        mLink = link;
        ++mMade;
        return link;
    };
}

void FakeKeypads::press(int keypad, const QString &key) {
    if (mLink) mLink->deliver(keyLine(keypad, key));
}

void FakeKeypads::sendRaw(const QByteArray &bytes) {
    if (mLink) mLink->deliver(bytes);
}

void FakeKeypads::unplug() {
    if (!mLink || !mLink->isOpen()) return;
    // Closed first, so handlers of lost already see isOpen() false.
    mLink->close();
    emit mLink->lost(QStringLiteral("The fake receiver was unplugged."));
}

} // namespace Keypads
