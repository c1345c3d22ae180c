// An in-process stand-in for a keypad receiver, for tests: a link factory
// whose links speak the protocol without any port. Keys pressed on it reach
// the receiver control at once, through the same line handling as a real port.
#pragma once
#include "platform/keypads/KeypadLink.h"
#include "platform/keypads/KeypadReceiver.h"

#include <QList>
#include <QPointer>
#include <QSet>

namespace Keypads {

class FakeKeypadLink : public KeypadLink {
    Q_OBJECT
public:
    FakeKeypadLink(qint16 port, bool answers, QObject *parent = nullptr);
    bool open(QString &error) override;
    void close() override { mOpen = false; }
    bool isOpen() const override { return mOpen; }
    bool write(const QByteArray &bytes) override;
    bool waitForData(int) override { return mOpen && !mInbox.isEmpty(); }
    QByteArray readAll() override;
    QString description() const override { return QStringLiteral("fake COM%1").arg(mPort); }

    // Bytes from the receiver, handed over at once.
    void deliver(const QByteArray &bytes);
    // Every line the program wrote, without its LF.
    QList<QByteArray> written;
    bool answers = true;
    bool busy = false;

private:
    qint16 mPort;
    bool mOpen = false;
    QByteArray mInbox;
};

class FakeKeypads {
public:
    // The factory to give a KeypadReceiver. Ports not among the available
    // ones do not exist; a busy port exists and cannot be opened.
    KeypadReceiver::LinkFactory factory();

    QSet<int> availablePorts{1, 2, 3, 4};
    QSet<int> busyPorts;
    bool answers = true;           // the receiver answers START with READY

    // The link last made (nullptr once it is gone).
    FakeKeypadLink *link() const { return mLink; }
    int linksMade() const { return mMade; }

    // A key pressed on a keypad; raw text for lines of any kind.
    void press(int keypad, const QString &key);
    void sendRaw(const QByteArray &bytes);
    // The receiver unplugged: the open link reports it lost.
    void unplug();

private:
    QPointer<FakeKeypadLink> mLink;
    int mMade = 0;
};

} // namespace Keypads
