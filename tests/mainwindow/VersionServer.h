// A version file served on 127.0.0.1 for the tests of the update check, and
// what the check recorded.
#pragma once
#include "common/Registry.h"

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

namespace tests_updatecheck::version_server {

// Answers every request with the same body.
class VersionServer : public QObject {
public:
    // The lambdas read body and status when a request is answered, so a change made between two
    // requests shows in the next answer.
    QByteArray body;
    int status = 200;
    int requests = 0;
    QTcpServer server;
    VersionServer() {
        // With no port given the system picks a free one, which url() reads back.
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    if (!s->readAll().contains("\r\n\r\n")) return;
                    ++requests;
                    // The length counts bytes, not characters: a body of "1.25" is announced as 4.
                    s->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/plain\r\nContent-Length: " +
                             QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                    // Closes only after the pending bytes are written, so the answer is not cut
                    // short.
                    s->disconnectFromHost();
                });
                // Deferred, because the socket is still emitting this signal.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/latest.txt").arg(server.serverPort()); }
};

inline QString lastUpdated() {
    // Stays alive until the setting has been read.
    Registry::MachineWide machine;
    return Registry::fcnGetSetting(QStringLiteral("Maintenance"), QStringLiteral("LastUpdated"), QString());
}

} // namespace tests_updatecheck::version_server
