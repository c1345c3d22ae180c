/*
 * Keeps two sets of exchange entries: the one the host installed and the one the dialogs currently
 * use. Installing refreshes both, and replacing what calls() refers to changes only the second.
 * The remaining functions help a dialog check a file name and run an entry without letting an
 * exception escape.
 */
#include "output/word/ExchangeCalls.h"

#include "platform/prompt.h"

#include <QFileInfo>

#include <exception>

namespace Exchange {

namespace {
// Created on first use, so installing works even while other static objects are still being set
// up.
Calls &installed() {
    static Calls c;
    return c;
}
} // namespace

void installSessionCalls(const Calls &c) {
    installed() = c;
    // Overwrites the entries in use, so a test must put its own in after the installation.
    calls() = sessionCalls();
}

Calls sessionCalls() {
    Calls c = installed();
    // The three queries always get an answer, so a dialog can call them without testing for an
    // empty function.
    if (!c.sessionOf) c.sessionOf = [](frmMain &) -> QObject * { return nullptr; };
    if (!c.selectedNode) c.selectedNode = [](QObject &) { return TreeNode(); };
    if (!c.hasAlternative) c.hasAlternative = [](QObject &, const QString &) { return false; };
    return c;
}

bool fileExists(const QString &name) {
    if (name.isEmpty()) return false;
    const QFileInfo fi(name);
    return fi.exists() && fi.isFile();
}

void handOver(QWidget *dialog, const std::function<void()> &call) {
    QString failure;
    try {
        call();
        return;
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    // Shown after the handlers have ended, with the exception already disposed of; the caller
    // cannot tell from a result that the call failed.
    Prompt::MsgBox(failure, Prompt::vbExclamation, QString(), dialog);
}

Calls &calls() {
    static Calls c = sessionCalls();
    return c;
}

} // namespace Exchange
