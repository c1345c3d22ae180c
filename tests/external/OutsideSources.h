// What the tests of linked outside data on a model and on a window share: a
// database on the test server with a table of office figures.
#pragma once
#include "PgServer.h"

#include "external/ExternalConnection.h"
#include "model/SQLServer.h"
#include "platform/QvError.h"

#include <QSqlQuery>
#include <QString>

namespace OutsideSources {

// A new database of that name on the server (one a run before left goes
// first) with the table "offices" keyed by its aid.
inline void makeServerSource(PgServer *pg, const QString &name) {
    SQLServer::fcnDropSQLDatabase(pg->server(), name, false, pg->user(), pg->password());
    const QString why = SQLServer::fcnCreateSQLDatabase(pg->server(), name, QStringLiteral("pg_default"), false, pg->user(), pg->password());
    if (!why.isEmpty()) throw QvError(QvError::Generic, why);
    ExternalConnection cn;
    cn.open(3, ExternalLink::serverConnection(pg->server(), name, false, pg->user()), pg->password());
    QSqlQuery q(cn.database());
    q.exec(QStringLiteral("CREATE TABLE offices (aid varchar(8) PRIMARY KEY, rent text, code text)"));
}

} // namespace OutsideSources
