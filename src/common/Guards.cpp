#include "common/Guards.h"

#include "common/Globals.h"
#include "common/ModelFacts.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/EventPump.h"

namespace Guards {

// Nothing is deleted by the pump itself (platform/EventPump.h): the window
// whose handler pumps, closed by that handler, lives until the handler has
// returned.
void DoEvents(bool &callFromDoEvents, QEventLoop::ProcessEventsFlags flags) {
    FlagGuard<bool> guard(callFromDoEvents, true);
    EventPump::run(flags);
    // A pump inside a command's work is where its window, once due, comes up.
    ProgressWindow::tick();
}

bool quietlyFailed(const char *where, const QString &what) {
    // Logging must not throw out of a boundary that exists to hold failures in.
    try {
        // Logged only: a step passed over is no reason to offer the log for mailing.
        const ModelFacts *model = currentModelFacts();
        Globals::subWriteLog(QString::fromLatin1(where) + QStringLiteral(": ") + what, model ? model->modelNameForLog() : QString(),
                             false);
    } catch (...) {
    }
    return false;
}

} // namespace Guards
