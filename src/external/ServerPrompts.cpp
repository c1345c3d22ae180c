/*
 * Runs SQLServer's logon, data folder and database checks and turns the failure text each one
 * gives into a warning box, with said as the one place that shows it.
 */
#include "external/ServerPrompts.h"

#include "model/SQLServer.h"
#include "platform/prompt.h"

namespace ServerPrompts {

namespace {
// False after showing why, true when there is nothing to say.
bool said(const QString &failure, QWidget *parent) {
    if (failure.isEmpty()) return true;
    Prompt::MsgBox(failure, Prompt::vbOKOnly | Prompt::vbExclamation, QStringLiteral("Quorvane"), parent);
    return false;
}
} // namespace

bool testServerLogon(const QString &server, bool trusted, const QString &user, const QString &password, QWidget *parent) {
    return said(SQLServer::serverLogonFailure(server, trusted, user, password), parent);
}

QString serverDataPath(const QString &server, bool trusted, const QString &user, const QString &password, QWidget *parent) {
    QString failure;
    const QString path = SQLServer::fcnGetServerDataPath(server, trusted, user, password, &failure);
    // The answer of said is not needed here: path goes back as fcnGetServerDataPath gave it,
    // whether or not a message was shown.
    said(failure, parent);
    return path;
}

bool checkLinkedDatabase(const QString &server, const QString &database, bool trusted, const QString &user, const QString &password,
                         QWidget *parent) {
    return said(SQLServer::linkedDatabaseFailure(server, database, trusted, user, password), parent);
}

} // namespace ServerPrompts
