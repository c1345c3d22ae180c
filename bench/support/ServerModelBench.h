// What the server benchmarks share: the figures of their large model (1,000
// alternatives, 40 covering objectives, 15 participants), the rows that make
// it large (a datum in AltsData and a value in AltsValues for every
// alternative under every covering objective for every participant: 2 x
// 600,000 rows), the PostgreSQL server the program starts for them
// (tests/support/PgServer.h), and their main.
//
//   ServerModelBench::addDataAndValues(*f, 1);
//   int main(int argc, char **argv) { return ServerModelBench::main(argc, argv); }
#pragma once
#include "BenchMain.h"
#include "ModelFixture.h"
#include "PgServer.h"

#include "platform/QvError.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdio>

namespace ServerModelBench {

constexpr int kAlternatives = 1000;
constexpr int kCovering = 40;
constexpr int kParticipants = 15;

// Null when no server could be started (the benchmark then skips, saying so).
inline PgServer *gServer = nullptr;

// Whether there is a server; without one the benchmark is skipped, saying so.
inline bool haveServer(benchmark::State &state) {
    if (!gServer) state.SkipWithError("no PostgreSQL server");
    return gServer != nullptr;
}

// The data and values of kParticipants people numbered from firstPid.
inline void addDataAndValues(QvTest::ModelFile &f, int firstPid) {
    QList<QVariantList> data, values;
    data.reserve(kAlternatives * kCovering * kParticipants);
    values.reserve(kAlternatives * kCovering * kParticipants);
    for (int p = firstPid; p < firstPid + kParticipants; ++p)
        for (int a = 1; a <= kAlternatives; ++a)
            for (int c = 1; c <= kCovering; ++c) {
                const QString aid = QStringLiteral("A%1").arg(a), wrt = QStringLiteral("N%1").arg(c + 1);
                data.append({p, aid, wrt, QString::number((a * 7 + c) % 1000), QString()});
                values.append({p, aid, wrt, double((a * 13 + c * 7 + p) % 997) / 997.0});
            }
    f.execRows(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (?, ?, ?, ?, ?)"), data);
    f.execRows(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (?, ?, ?, ?)"), values);
}

// A server call's message, empty when it went well, thrown otherwise.
inline void must(const QString &why) {
    if (!why.isEmpty()) throw QvError(QvError::Generic, why);
}

inline int main(int argc, char **argv) {
    return BenchMain::runOffscreen(argc, argv, {}, [] {
        QString why;
        gServer = PgServer::shared(&why);
        if (!gServer) fprintf(stderr, "%s\n", qPrintable(why));
    });
}

} // namespace ServerModelBench
