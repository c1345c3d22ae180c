// The server operations of model/SQLServer.h that say why they failed: each
// shows its one message (over parent) and gives what the operation gives.
#pragma once
#include <QString>

class QWidget;

namespace ServerPrompts {

// True when the logon succeeds; otherwise shows one message: the server not
// reached, the login refused, or the driver's own text.
bool testServerLogon(const QString &server, bool trusted, const QString &user, const QString &password, QWidget *parent = nullptr);
// The server's data folder (SQLServer::fcnGetServerDataPath); "" after a
// failed logon, which is shown.
QString serverDataPath(const QString &server, bool trusted, const QString &user, const QString &password, QWidget *parent = nullptr);
// The logon test and then the database: at most one message.
bool checkLinkedDatabase(const QString &server, const QString &database, bool trusted, const QString &user, const QString &password,
                         QWidget *parent = nullptr);

} // namespace ServerPrompts
