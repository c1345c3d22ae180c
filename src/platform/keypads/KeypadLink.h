// The byte channel between a keypad receiver control and the receiver
// hardware: a serial port, a local socket (the keypad simulator), or the
// in-process fake of the tests (FakeKeypads.h).
#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalSocket;
class QSerialPort;

namespace Keypads {

class KeypadLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~KeypadLink() override = default;

    // False with a plain reason when the port cannot be opened.
    virtual bool open(QString &error) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual bool write(const QByteArray &bytes) = 0;
    // Blocks up to msecs for bytes to read; true when some arrived.
    virtual bool waitForData(int msecs) = 0;
    virtual QByteArray readAll() = 0;
    // What the link is connected to, for messages and the log.
    virtual QString description() const = 0;

signals:
    void dataReady();
    // The port went away while open (unplugged, the simulator ended).
    void lost(const QString &reason);
};

// A serial port at a device path, 8 data bits, no parity, one stop bit.
class SerialLink : public KeypadLink {
    Q_OBJECT
public:
    explicit SerialLink(const QString &devicePath, int baudRate = 9600, QObject *parent = nullptr);
    ~SerialLink() override;
    bool open(QString &error) override;
    void close() override;
    bool isOpen() const override;
    bool write(const QByteArray &bytes) override;
    bool waitForData(int msecs) override;
    QByteArray readAll() override;
    QString description() const override { return mPath; }

private:
    QString mPath;
    int mBaud;
    QSerialPort *mPort = nullptr;
};

// Its members are SerialLink's by name, since both implement KeypadLink; the
// bodies share nothing, so the two stay apart.
// A local (Unix domain) socket at a full path. The socket must belong to the
// user running the program, so another account cannot pose as the receiver.
class LocalLink : public KeypadLink {
    Q_OBJECT
public:
    explicit LocalLink(const QString &socketPath, QObject *parent = nullptr);
    ~LocalLink() override;
    bool open(QString &error) override;
    void close() override;
    bool isOpen() const override;
    bool write(const QByteArray &bytes) override;
    bool waitForData(int msecs) override;
    QByteArray readAll() override;
    QString description() const override { return mPath; }

private:
    QString mPath;
    QLocalSocket *mSocket = nullptr;
    bool mClosing = false;
};

// Where the simulator listens for receiver port n: a socket in the user's
// private runtime folder.
QString simulatorSocketPath(int port);

// A link for an address: "/dev/..." is a serial device, "local:<path>" a
// local socket. nullptr, with the reason, for anything else.
KeypadLink *linkForAddress(const QString &address, int baudRate, QString &error, QObject *parent = nullptr);

// The address of receiver port n when the settings name none: the
// simulator's socket when a simulator is listening for that port, otherwise
// the n-th serial port ("/dev/ttyS<n-1>").
QString defaultAddress(int port);

} // namespace Keypads
