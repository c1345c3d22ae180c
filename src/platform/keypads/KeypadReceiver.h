// The keypad receiver control of a group window: the receiver's port and
// set-up as properties, receiving switched by KeypadState, and the keys that
// arrive as signals, checked before they are raised.
//
// Switching on (KeypadState = 1) opens the port when needed, sends START and
// waits up to ReplyTimeout for the receiver's READY; ReplySystemFound then
// tells whether it answered. The port stays open when receiving stops
// (KeypadState = 0) until ReleasePort. A key is raised only while receiving:
// the facilitator's keypad as FacilitatorKey, keypads 1 to NumKeyPads as
// VoteKey; any other keypad, and any line that is not a message of the
// protocol (KeypadProtocol.h), is dropped with a log entry.
#pragma once
#include "platform/keypads/KeypadProtocol.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace Keypads {

class KeypadLink;

class KeypadReceiver : public QObject {
    Q_OBJECT
public:
    // Makes the link for a port number (nullptr with a reason when there is none).
    using LinkFactory = std::function<KeypadLink *(qint16 port, QString &error)>;
    using Logger = std::function<void(const QString &entry)>;

    explicit KeypadReceiver(QObject *parent = nullptr);
    ~KeypadReceiver() override;

    // The port; 0 leaves the control without one. A different port releases
    // the one that is open, which also stops receiving.
    qint16 CommPort() const { return mCommPort; }
    void setCommPort(qint16 port);
    qint16 NumKeyPads() const { return mNumKeyPads; }
    void setNumKeyPads(qint16 count) { mNumKeyPads = count; }
    // The technographer's keypad, 0 none.
    qint16 Facilitator() const { return mFacilitator; }
    void setFacilitator(qint16 keypad) { mFacilitator = keypad; }
    // Carried along for the controls that copy it; the receiver does not use it.
    qint32 GroupScan() const { return mGroupScan; }
    void setGroupScan(qint32 value) { mGroupScan = value; }
    // 1 while receiving. Writing 1 starts (and waits for the receiver's
    // answer), any other value stops.
    qint32 KeypadState() const { return mReceiving ? 1 : 0; }
    void setKeypadState(qint32 state);
    // The receiver answered the last start.
    bool ReplySystemFound() const { return mFound; }
    void ReleasePort();

    // Why the last start found no receiver (empty when it found one).
    QString lastError() const { return mLastError; }

    // How the port number becomes a link; the process default is used when
    // none is set here.
    void setLinkFactory(LinkFactory factory) { mFactory = std::move(factory); }
    static void setDefaultLinkFactory(LinkFactory factory);
    // Where rejected input is logged; the process default when none is set.
    void setLogger(Logger logger) { mLogger = std::move(logger); }
    static void setDefaultLogger(Logger logger);
    // How long a start waits for READY, in milliseconds (default 1500).
    int replyTimeout() const { return mReplyTimeout; }
    void setReplyTimeout(int msecs) { mReplyTimeout = msecs > 0 ? msecs : 1; }

    // At most this many log entries for rejected input per opening of the
    // port; a peer that sends rubbish cannot fill the log.
    static constexpr int MaxLoggedRejects = 50;

signals:
    void FacilitatorKey(const QString &key);
    void VoteKey(qint16 keypad, const QString &key);
    // The port went away while open; receiving has stopped and
    // ReplySystemFound is False.
    void ReceiverLost(const QString &reason);

private:
    bool openLink();
    void closeLink();
    void readIncoming();
    void handleLine(const LineSplitter::Line &line);
    void reject(const QString &why, const QByteArray &line);
    void log(const QString &entry);
    void onLost(const QString &reason);

    qint16 mCommPort = 1;
    qint16 mNumKeyPads = 0;
    qint16 mFacilitator = 0;
    qint32 mGroupScan = 0;
    bool mReceiving = false;
    bool mFound = false;
    bool mAwaitingReady = false;
    int mReplyTimeout = 1500;
    int mRejectsLogged = 0;
    QString mLastError;
    QPointer<KeypadLink> mLink;
    LineSplitter mSplitter;
    LinkFactory mFactory;
    Logger mLogger;
};

} // namespace Keypads
