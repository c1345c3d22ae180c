/*
 * Carries keypad bytes over a serial port or a local socket behind one link interface, and turns
 * an address string into the matching link. Both links pass their device's readyRead on as
 * dataReady, and both put off handling a loss until the event loop runs again, then close before
 * emitting lost. A deliberate close() therefore reports nothing, while a loss leaves a closed link
 * that open() can set up afresh.
 */
#include "platform/keypads/KeypadLink.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTimer>

#include <unistd.h>

namespace Keypads {

// ---- serial port ------------------------------------------------------------------

SerialLink::SerialLink(const QString &devicePath, int baudRate, QObject *parent)
    : KeypadLink(parent), mPath(devicePath), mBaud(baudRate > 0 ? baudRate : 9600) {}

SerialLink::~SerialLink() { close(); }

bool SerialLink::open(QString &error) {
    if (isOpen()) return true;
    // A port object can remain here although it is no longer open; it is replaced, not reused.
    delete mPort;
    mPort = new QSerialPort(this);
    mPort->setPortName(mPath);
    if (!mPort->open(QIODevice::ReadWrite)) {
        error = QStringLiteral("The port %1 could not be opened: %2").arg(mPath, mPort->errorString());
        delete mPort;
        mPort = nullptr;
        return false;
    }
    mPort->setBaudRate(mBaud);
    mPort->setDataBits(QSerialPort::Data8);
    mPort->setParity(QSerialPort::NoParity);
    mPort->setStopBits(QSerialPort::OneStop);
    mPort->setFlowControl(QSerialPort::NoFlowControl);
    connect(mPort, &QSerialPort::readyRead, this, &KeypadLink::dataReady);
    connect(mPort, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // The device went away (unplugged, its other end closed): reading it
        // fails from now on.
        if ((e != QSerialPort::ResourceError && e != QSerialPort::ReadError) || !mPort) return;
        // The text is taken now because mPort may be gone when the queued call runs.
        const QString why = mPort->errorString();
        // Closed once the port's own handler has returned, never from inside it.
        QTimer::singleShot(0, this, [this, why] {
            // One failure can raise several errors and queue several calls. The first closes the
            // link, and the rest stop here, so lost is emitted once.
            if (!isOpen()) return;
            close();
            emit lost(why);
        });
    });
    return true;
}

void SerialLink::close() {
    if (!mPort) return;
    // Disconnecting first keeps errors during closing from reaching the handler. deleteLater is
    // needed because close() may be called from a slot that one of the port's own signals started.
    mPort->disconnect(this);
    if (mPort->isOpen()) mPort->close();
    mPort->deleteLater();
    mPort = nullptr;
}

bool SerialLink::isOpen() const { return mPort && mPort->isOpen(); }

bool SerialLink::write(const QByteArray &bytes) {
    if (!isOpen()) return false;
    if (mPort->write(bytes) != bytes.size()) return false;
    mPort->waitForBytesWritten(200);
    return true;
}

bool SerialLink::waitForData(int msecs) {
    if (!isOpen()) return false;
    // waitForReadyRead waits for new bytes only, so bytes already buffered must be checked first
    // or the call could sit out the whole timeout.
    if (mPort->bytesAvailable() > 0) return true;
    return mPort->waitForReadyRead(msecs);
}

QByteArray SerialLink::readAll() { return isOpen() ? mPort->readAll() : QByteArray(); }

// ---- local socket -------------------------------------------------------------------

LocalLink::LocalLink(const QString &socketPath, QObject *parent) : KeypadLink(parent), mPath(socketPath) {}

LocalLink::~LocalLink() { close(); }

bool LocalLink::open(QString &error) {
    if (isOpen()) return true;
    const QFileInfo info(mPath);
    if (!info.exists()) {
        error = QStringLiteral("No keypad simulator or receiver listens at %1.").arg(mPath);
        return false;
    }
    // The path can lie in a temporary directory shared between users, so the socket must belong to
    // the user running this process.
    if (info.ownerId() != uint(::getuid())) {
        error = QStringLiteral("The socket %1 belongs to another user and is not used.").arg(mPath);
        return false;
    }
    delete mSocket;
    mSocket = new QLocalSocket(this);
    mSocket->connectToServer(mPath, QIODevice::ReadWrite);
    if (!mSocket->waitForConnected(1000)) {
        error = QStringLiteral("The socket %1 could not be opened: %2").arg(mPath, mSocket->errorString());
        delete mSocket;
        mSocket = nullptr;
        return false;
    }
    connect(mSocket, &QLocalSocket::readyRead, this, &KeypadLink::dataReady);
    connect(mSocket, &QLocalSocket::disconnected, this, [this] {
        if (mClosing) return;
        // Queued so that the socket is not torn down inside its own signal; if close() ran in the
        // meantime, mSocket is null and nothing is reported.
        QTimer::singleShot(0, this, [this] {
            if (!mSocket) return;
            close();
            emit lost(QStringLiteral("The keypad receiver at %1 closed the connection.").arg(mPath));
        });
    });
    return true;
}

void LocalLink::close() {
    if (!mSocket) return;
    // abort() can emit disconnected at once. The cut connection and mClosing both keep that from
    // being taken for a loss.
    mClosing = true;
    mSocket->disconnect(this);
    mSocket->abort();
    mSocket->deleteLater();
    mSocket = nullptr;
    mClosing = false;
}

bool LocalLink::isOpen() const { return mSocket && mSocket->state() == QLocalSocket::ConnectedState; }

bool LocalLink::write(const QByteArray &bytes) {
    if (!isOpen()) return false;
    if (mSocket->write(bytes) != bytes.size()) return false;
    mSocket->flush();
    return true;
}

bool LocalLink::waitForData(int msecs) {
    if (!isOpen()) return false;
    if (mSocket->bytesAvailable() > 0) return true;
    return mSocket->waitForReadyRead(msecs);
}

// Needs only a socket object, not a connected one, so bytes that arrived before the other end hung
// up can still be read until the queued close runs.
QByteArray LocalLink::readAll() { return mSocket ? mSocket->readAll() : QByteArray(); }

// ---- addresses -------------------------------------------------------------------------

QString simulatorSocketPath(int port) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return dir + QStringLiteral("/quorvane-keypads-COM%1").arg(port);
}

// Returns an unopened link, or nullptr with error set. "local:/run/x" gives a socket link to
// /run/x, while "/dev/../tmp/x" is refused because it leads out of /dev.
KeypadLink *linkForAddress(const QString &address, int baudRate, QString &error, QObject *parent) {
    const QString a = address.trimmed();
    if (a.startsWith(QLatin1String("local:"))) {
        const QString path = a.mid(6);
        if (!QFileInfo(path).isAbsolute()) {
            error = QStringLiteral("The keypad socket \"%1\" is not a full path.").arg(path);
            return nullptr;
        }
        return new LocalLink(path, parent);
    }
    if (a.startsWith(QLatin1String("/dev/")) && !a.contains(QLatin1String("/../")))
        return new SerialLink(a, baudRate, parent);
    error = QStringLiteral("\"%1\" is not a keypad port (a serial device under /dev/ or local:<socket path>).").arg(a);
    return nullptr;
}

QString defaultAddress(int port) {
    const QString sim = simulatorSocketPath(port);
    // An existing simulator socket wins over the serial device. Otherwise the number drops by one,
    // as ttyS devices count from zero: port 1 gives /dev/ttyS0.
    if (QFileInfo::exists(sim)) return QStringLiteral("local:") + sim;
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

} // namespace Keypads
