/*
 * Runs the start and stop exchange with a receiver and turns its lines into checked key signals.
 * Setting the state to 1 opens the link, writes START and blocks until READY, an error or the
 * timeout. From then on the link's dataReady leads through readIncoming and the splitter to
 * handleLine, which raises or rejects. Slots may call back into the control, so code that emits
 * must expect mLink to have changed afterwards.
 */
#include "platform/keypads/KeypadReceiver.h"

#include "platform/keypads/KeypadLink.h"

#include <QDebug>
#include <QElapsedTimer>

namespace Keypads {

namespace {

// Returned by reference so that setDefaultLinkFactory replaces the one function shared by the
// process. It is looked up at each opening, so a change does not touch links already open.
KeypadReceiver::LinkFactory &defaultFactory() {
    static KeypadReceiver::LinkFactory f = [](qint16 port, QString &error) -> KeypadLink * {
        return linkForAddress(defaultAddress(port), 9600, error);
    };
    return f;
}

KeypadReceiver::Logger &defaultLogger() {
    static KeypadReceiver::Logger l = [](const QString &entry) { qWarning().noquote() << entry; };
    return l;
}

} // namespace

KeypadReceiver::KeypadReceiver(QObject *parent) : QObject(parent) {}

KeypadReceiver::~KeypadReceiver() { closeLink(); }

void KeypadReceiver::setDefaultLinkFactory(LinkFactory factory) { defaultFactory() = std::move(factory); }
void KeypadReceiver::setDefaultLogger(Logger logger) { defaultLogger() = std::move(logger); }

void KeypadReceiver::setCommPort(qint16 port) {
    if (port == mCommPort) return;
    closeLink();
    mReceiving = false;
    mCommPort = port;
}

void KeypadReceiver::setKeypadState(qint32 state) {
    if (state != 1) {
        if (mReceiving && mLink) mLink->write(stopLine());
        mReceiving = false;
        return;
    }
    // The old result is cleared first, so a failed start cannot leave the previous READY standing.
    mFound = false;
    mReceiving = false;
    mLastError.clear();
    if (!openLink()) {
        log(mLastError);
        return;
    }
    mAwaitingReady = true;
    if (!mLink->write(startLine(mNumKeyPads, mFacilitator))) {
        mLastError = QStringLiteral("The keypad receiver at %1 could not be written to.").arg(mLink->description());
    } else {
        QElapsedTimer t;
        t.start();
        // readIncoming may also run from the link's own signal while we wait.
        while (!mFound && mLink && mLink->isOpen()) {
            // The timeout covers the whole wait, not each read: with 1500 ms allowed and 400 gone,
            // the next wait gets 1100.
            const int left = mReplyTimeout - int(t.elapsed());
            if (left <= 0 || !mLink->waitForData(left)) break;
            readIncoming();
        }
        if (!mFound && mLastError.isEmpty())
            mLastError = QStringLiteral("The keypad receiver at %1 did not answer.").arg(mLink ? mLink->description() : QString());
    }
    mAwaitingReady = false;
    mReceiving = mFound;
    if (!mFound) log(mLastError);
}

void KeypadReceiver::ReleasePort() {
    closeLink();
    mReceiving = false;
}

bool KeypadReceiver::openLink() {
    if (mLink && mLink->isOpen()) return true;
    closeLink();
    if (mCommPort == 0) {
        mLastError = QStringLiteral("No keypad receiver port is set.");
        return false;
    }
    QString error;
    const LinkFactory &make = mFactory ? mFactory : defaultFactory();
    KeypadLink *link = make(mCommPort, error);
    if (!link) {
        mLastError = error.isEmpty() ? QStringLiteral("There is no keypad port %1.").arg(mCommPort) : error;
        return false;
    }
    // The default factory returns a link without a parent; adopting it ties its lifetime to this
    // control.
    if (!link->parent()) link->setParent(this);
    if (!link->open(error)) {
        mLastError = error;
        link->deleteLater();
        return false;
    }
    mLink = link;
    // A half line from the previous link must not join the first bytes of this one.
    mSplitter.reset();
    mRejectsLogged = 0;
    connect(link, &KeypadLink::dataReady, this, &KeypadReceiver::readIncoming);
    connect(link, &KeypadLink::lost, this, &KeypadReceiver::onLost);
    return true;
}

void KeypadReceiver::closeLink() {
    if (!mLink) return;
    KeypadLink *link = mLink;
    // Cleared and disconnected before close, so that nothing the link emits while closing comes
    // back into onLost or readIncoming.
    mLink = nullptr;
    link->disconnect(this);
    link->close();
    // Not deleted here: a handler of one of its keys may be what released it.
    link->deleteLater();
}

void KeypadReceiver::onLost(const QString &reason) {
    closeLink();
    const bool wasFound = mFound;
    mReceiving = false;
    mFound = false;
    log(QStringLiteral("Keypad receiver lost: %1").arg(reason));
    // Raised last, so a slot already finds receiving stopped and the port released. A link lost
    // before READY is only logged.
    if (wasFound) emit ReceiverLost(reason);
}

void KeypadReceiver::readIncoming() {
    if (!mLink) return;
    const QPointer<KeypadLink> link = mLink;
    const QList<LineSplitter::Line> lines = mSplitter.feed(link->readAll());
    for (const LineSplitter::Line &line : lines) {
        // A handler may have released or changed the port.
        if (mLink != link) return;
        handleLine(line);
    }
}

void KeypadReceiver::handleLine(const LineSplitter::Line &line) {
    if (line.overlong) {
        reject(QStringLiteral("overlong line"), line.text);
        return;
    }
    const Message m = parseLine(line.text);
    switch (m.kind) {
    case Message::Ready:
        if (mAwaitingReady) mFound = true;
        return;
    case Message::Key:
        if (!mReceiving) return;   // keys pressed while stopped are not votes
        // Tested before the voting range, so with 30 keypads and facilitator 5, a key on keypad 5
        // is not raised as a vote.
        if (mFacilitator != 0 && m.keypad == mFacilitator) {
            emit FacilitatorKey(m.key);
        } else if (m.keypad >= 1 && m.keypad <= mNumKeyPads) {
            // The cast cannot overflow, because the range test has capped the number at
            // mNumKeyPads, itself a qint16.
            emit VoteKey(qint16(m.keypad), m.key);
        } else {
            reject(QStringLiteral("keypad %1 outside 1 to %2").arg(m.keypad).arg(mNumKeyPads), line.text);
        }
        return;
    case Message::Start:
    case Message::Stop:
    case Message::Invalid:
        if (line.text.isEmpty() || line.text == "\r") return;   // blank lines are harmless
        reject(QStringLiteral("not a receiver message"), line.text);
        return;
    }
}

void KeypadReceiver::reject(const QString &why, const QByteArray &line) {
    // The counter stops at 51: rejects 1 to 50 are logged in full, the 51st becomes the notice
    // below, and later ones return here.
    if (mRejectsLogged > MaxLoggedRejects) return;
    ++mRejectsLogged;
    if (mRejectsLogged > MaxLoggedRejects) {
        log(QStringLiteral("Keypad receiver: further rejected input is not logged until the port is opened again"));
        return;
    }
    log(QStringLiteral("Keypad input ignored (%1): \"%2\"").arg(why, printableLine(line)));
}

void KeypadReceiver::log(const QString &entry) {
    const Logger &l = mLogger ? mLogger : defaultLogger();
    // An empty default logger turns logging off.
    if (l) l(entry);
}

} // namespace Keypads
