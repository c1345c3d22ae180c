// The process's own PostgreSQL server in a test: the test fails, with the
// reason (missing server programs name scripts/setup), when it cannot start.
//   QV_PG_SERVER(pg);   // PgServer *pg, running
#pragma once
#include "PgServer.h"

#include <QTest>

#define QV_PG_SERVER(var)                                                     \
    QString var##Why;                                                          \
    PgServer *var = PgServer::shared(&var##Why);                               \
    QVERIFY2(var, qPrintable(var##Why))
