#include "model/SQLServer.h"

#include "model/ModelContext.h"
#include "platform/db/Connection.h"

#include "platform/QvError.h"

#include <QDir>
#include <QTemporaryDir>

namespace SQLServer {

QString buildDatabase(const QString &server, const QString &database, bool trusted, const QString &user, const QString &password,
                      bool overwrite, const std::function<QString(const QString &tempName)> &copy) {
    const QString temp = newBuildName();
    // Claimed for as long as this build runs: a build that does not finish
    // leaves a database that the next one finds unclaimed and drops.
    std::unique_ptr<db::Connection> claim;
    try {
        claim = claimBuild(server, trusted, user, password, temp);
        dropUnfinishedBuilds(server, trusted, user, password);
    } catch (const QvError &e) {
        return e.message();
    }
    QString why = fcnCreateSQLDatabase(server, temp, QStringLiteral("pg_default"), trusted, user, password);
    if (!why.isEmpty()) return why;
    why = markBuild(server, temp, trusted, user, password, true);
    if (why.isEmpty()) why = copy(temp);
    if (why.isEmpty() && overwrite) why = fcnDropSQLDatabase(server, database, trusted, user, password);
    if (why.isEmpty()) why = fcnRenameSQLDatabase(server, temp, database, trusted, user, password);
    if (!why.isEmpty()) {
        fcnDropSQLDatabase(server, temp, trusted, user, password);
        return why;
    }
    // Named now, it is no longer a build's: a failure here leaves only the comment.
    markBuild(server, database, trusted, user, password, false);
    return why;
}

QString createServerModel(ModelContext &w, bool overwrite) {
    // Made in the session's own working folder, which the next start
    // removes when a kill leaves it.
    QString work;
    try {
        work = db::Connection::sessionWorkFolder();
    } catch (const QvError &e) {
        return e.message();
    }
    QTemporaryDir dir(QDir(work).filePath(QStringLiteral("template-XXXXXX")));
    if (!dir.isValid()) return dir.errorString();
    QString file = dir.filePath(QStringLiteral("template.ahp"));
    {
        ModelContext tmpl;
        tmpl.mDbSource = 1;
        tmpl.mLocation = dir.path() + QLatin1Char('/');
        tmpl.mModelName = QStringLiteral("template.ahp");
        int err = 0;
        tmpl.CreateNewDB(file, err);
        if (err != 0 || tmpl.mAbort) return QStringLiteral("The new model could not be made.");
        if (tmpl.mAdoCn) tmpl.mAdoCn->Close();
    }
    const QString s = w.mSQLSERVER, u = w.mDbUserID, p = w.mdbPassword;
    const bool t = w.mDbWindowsAuthentication;
    return buildDatabase(s, w.mModelName, t, u, p, overwrite,
                         [&](const QString &temp) { return fcnCopyAccessModelToSQL(file, s, temp, t, u, p); });
}

} // namespace SQLServer
