// What the two halves of the load share: the model's (ModelLoad.cpp: the
// tables read into the collections, the context's reset) and the window's
// (mainwindow/file/ModelLoading.cpp: the connection, the login and the stages in order).
#pragma once
#include "platform/QvError.h"

#include <QString>

class ModelContext;

namespace ModelLoad {

// Thrown by a stage that has already told the user why the load ends.
struct LoadAbandoned {};

// Rethrows a failure of one table with the table's name in front.
template <typename F>
void readTable(const QString &table, F &&body) {
    try {
        body();
    } catch (const QvError &e) {
        throw QvError(e.number(), QStringLiteral("Table %1: %2").arg(table, e.message()));
    }
}

// What the load refuses or fails at, as the user is told it, goes to the log too.
void logRefusal(const ModelContext &w, const QString &text);

// After the tables are read: a participant number beyond the format's
// (a whole number from 0 to 2,147,483,647) refuses the open with a QvError
// naming it; a name longer than the format allows (Schema::fieldSize:
// nodes, alternatives, participants) is shortened in memory, each one
// named in w.mOpenShortened, which the window tells; the shortening is
// noted (Nodes), so the model is unsaved once the open is over
// (ModelChanges::Opening). The file changes only at the save; participants'
// names wait in w.mShortenedPeopleNames for it.
void checkReadLimits(ModelContext &w);

// The host driving the model is the one the settings trust (the option
// "TrustedHostToken").
bool isTrustedHost(const ModelContext &w);

} // namespace ModelLoad
