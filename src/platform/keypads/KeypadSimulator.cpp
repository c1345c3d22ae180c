/*
 * Plays the receiver over either a local socket or a pseudo-terminal. Both transports meet in feed
 * for incoming bytes and in send for outgoing ones, so the protocol handling is the same for each.
 * Opening either one first closes whatever was open. mReceiving follows START and STOP and gates
 * press, and it also falls when the client disconnects or the port closes.
 */
#include "platform/keypads/KeypadSimulator.h"

#include "platform/keypads/KeypadProtocol.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace Keypads {

KeypadSimulator::KeypadSimulator(QObject *parent) : QObject(parent) {}

KeypadSimulator::~KeypadSimulator() { closePort(); }

bool KeypadSimulator::listenLocal(const QString &socketPath, QString &error) {
    closePort();
    // Only a socket left behind is replaced; any other file there stays.
    struct stat st {};
    const QByteArray native = QFile::encodeName(socketPath);
    // lstat looks at the path itself, so a symbolic link counts as not a socket even when it
    // points to one.
    if (::lstat(native.constData(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            error = QStringLiteral("%1 exists and is not a socket.").arg(socketPath);
            return false;
        }
        QLocalServer::removeServer(socketPath);
    }
    mServer = new QLocalServer(this);
    // Has to be set before listen, which creates the socket with these permissions.
    mServer->setSocketOptions(QLocalServer::UserAccessOption);
    mServer->setMaxPendingConnections(1);
    if (!mServer->listen(socketPath)) {
        error = mServer->errorString();
        delete mServer;
        mServer = nullptr;
        return false;
    }
    connect(mServer, &QLocalServer::newConnection, this, &KeypadSimulator::acceptClient);
    return true;
}

void KeypadSimulator::acceptClient() {
    while (QLocalSocket *s = mServer->nextPendingConnection()) {
        if (mClient) {
            // One program at a time: a second one is turned away.
            s->abort();
            s->deleteLater();
            continue;
        }
        mClient = s;
        // Half a line from the last client must not run into the first line of this one.
        mPending.clear();
        connect(s, &QLocalSocket::readyRead, this, [this] { if (mClient) feed(mClient->readAll()); });
        connect(s, &QLocalSocket::disconnected, this, [this, s] {
            if (mClient != s) return;
            // Cleared before the signals, so slots already find no client. stoppedReceiving comes
            // before programDisconnected, and only when a start was in force.
            mClient = nullptr;
            s->deleteLater();
            if (mReceiving) {
                mReceiving = false;
                emit stoppedReceiving();
            }
            emit programDisconnected();
        });
        emit programConnected();
    }
}

bool KeypadSimulator::openPseudoTerminal(QString &slavePath, QString &error) {
    closePort();
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of this process. The
    // slave can be opened only after grantpt and unlockpt have succeeded.
    const int fd = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0 || ::grantpt(fd) != 0 || ::unlockpt(fd) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0) ::close(fd);
        return false;
    }
    char name[128];
    if (::ptsname_r(fd, name, sizeof name) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return false;
    }
    // Keep the slave open ourselves, in raw mode: the master then does not
    // see a hang-up while no program has the port open.
    mSlaveHold = ::open(name, O_RDWR | O_NOCTTY);
    if (mSlaveHold >= 0) {
        termios t {};
        if (::tcgetattr(mSlaveHold, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(mSlaveHold, TCSANOW, &t);
        }
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    mMaster = fd;
    mPending.clear();
    mNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(mNotifier, &QSocketNotifier::activated, this, &KeypadSimulator::readMaster);
    slavePath = QString::fromLocal8Bit(name);
    return true;
}

void KeypadSimulator::readMaster() {
    char buf[512];
    for (;;) {
        // The master is non-blocking, so the loop empties it and ends when read fails, instead of
        // hanging on the last call.
        const ssize_t n = ::read(mMaster, buf, sizeof buf);
        if (n > 0) {
            feed(QByteArray(buf, int(n)));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;   // EAGAIN: all read
    }
}

void KeypadSimulator::closePort() {
    if (mNotifier) {
        mNotifier->setEnabled(false);
        delete mNotifier;
        mNotifier = nullptr;
    }
    if (mMaster >= 0) ::close(mMaster);
    if (mSlaveHold >= 0) ::close(mSlaveHold);
    mMaster = mSlaveHold = -1;
    if (mClient) {
        QLocalSocket *c = mClient;
        mClient = nullptr;
        // Disconnected before abort, so closing from this side raises neither stoppedReceiving nor
        // programDisconnected.
        c->disconnect(this);
        c->abort();
        c->deleteLater();
    }
    if (mServer) {
        mServer->close();
        delete mServer;
        mServer = nullptr;
    }
    mReceiving = false;
}

void KeypadSimulator::feed(const QByteArray &bytes) {
    mPending += bytes;
    qsizetype lf;
    while ((lf = mPending.indexOf('\n')) >= 0) {
        const QByteArray line = mPending.left(lf);
        // The line is removed before it is acted on, and what follows the last LF waits for more
        // bytes.
        mPending.remove(0, lf + 1);
        const Message m = parseLine(line);
        if (m.kind == Message::Start) {
            // Set before startedReceiving, so a slot may press keys at once, and READY goes out
            // ahead of them.
            mReceiving = true;
            mKeypads = m.keypads;
            mFacilitator = m.facilitator;
            send(readyLine());
            emit startedReceiving(m.keypads, m.facilitator);
        } else if (m.kind == Message::Stop) {
            mReceiving = false;
            emit stoppedReceiving();
        } else {
            emit lineIgnored(printableLine(line));
        }
    }
    // Limits an unfinished line: with 160 bytes allowed, 170 without an LF are reported and
    // dropped, and bytes that arrive later start a new line.
    if (mPending.size() > 4 * MaxLineLength) {
        emit lineIgnored(printableLine(mPending));
        mPending.clear();
    }
}

void KeypadSimulator::send(const QByteArray &bytes) {
    if (mClient) {
        mClient->write(bytes);
        mClient->flush();
    } else if (mMaster >= 0) {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(mMaster, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += n;
        }
    }
}

bool KeypadSimulator::press(int keypad, const QString &key) {
    // The protocol's five digits set the upper limit, not mKeypads: with 30 keypads announced, a
    // key on keypad 45 is still sent, for the receiver to judge.
    if (!mReceiving || !validKey(key) || keypad < 1 || keypad > 99999) return false;
    send(keyLine(keypad, key));
    return true;
}

void KeypadSimulator::sendRaw(const QByteArray &bytes) { send(bytes); }

} // namespace Keypads
