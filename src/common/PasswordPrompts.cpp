// The questions that ask for a password and the message of a stored form that
// cannot be checked: the window side of common/Passwords.cpp, which hashes and
// compares and builds into the model library, where no question is put.
#include "common/Globals.h"

#include "common/ModelFacts.h"
#include "common/PasswordRetries.h"
#include "common/ProcessState.h"
#include "platform/prompt.h"

namespace Globals {

namespace {

constexpr int kMaxLength = 25;   // what the prompts accept

// One masked question through the prompt layer, as the other login questions
// are asked; false when the user cancelled. Entries are cut to 25 characters.
bool askMasked(const QString &prompt, const QString &title, QString &answer) {
    bool cancelled = false;
    answer = Prompt::InputBox(prompt, title, QString(), &cancelled, currentWindowWidget(), true);
    if (cancelled || answer == QString(QChar(27))) return false;
    answer.truncate(kMaxLength);
    return true;
}

} // namespace

bool fcnPasswordMatches(const QString &entered, const QString &stored) {
    QString why;
    const bool matches = fcnPasswordMatchesQuietly(entered, stored, &why);
    if (!why.isEmpty()) {
        const ModelFacts *main = currentModelFacts();
        subWriteLog(QStringLiteral("fcnPasswordMatches: ") + why, main ? main->modelNameForLog() : QString(), false);
        Prompt::MsgBox(why, Prompt::vbOKOnly | Prompt::vbExclamation, QString(), currentWindowWidget());
    }
    return matches;
}

QString fcnAskNewPassword(QWidget *owner, const QString &prompt, const QString &title) {
    for (;;) {
        QString first, second;
        if (!askMasked(prompt, title, first) || first.isEmpty()) return QString();
        if (!askMasked(QStringLiteral("Verify ") + prompt, title, second)) return QString();
        if (first == second) return first.toUpper();
        Prompt::MsgBox(QStringLiteral("Doesn't match.  Try Again."), Prompt::vbOKOnly, QString(), owner);
    }
}

bool fcnAskFacilitatorPassword(const QString &stored, QString &enteredUpper, QWidget * /*owner: the box belongs to the current main window*/) {
    if (stored.isEmpty()) return true;
    // A bounded number of tries, each wrong one followed by a wait.
    QString accepted;
    const bool ok = Participants::checkPasswordWithRetries(
        [](QString &answer) {
            return askMasked(QStringLiteral("Enter Facilitator Password"), QStringLiteral("Facilitator Password"), answer) &&
                   !answer.isEmpty();
        },
        [&](const QString &answer) { return fcnPasswordMatches(answer, stored); }, &accepted);
    if (ok) enteredUpper = accepted.toUpper();
    return ok;
}

void subAskFacilitatorPassword(bool &ok) {
    ModelFacts *main = currentModelFacts();
    if (!main) {
        ok = true;
        return;
    }
    QString entered;
    ok = fcnAskFacilitatorPassword(main->facilitatorPasswordStored(), entered);
    if (ok && !entered.isEmpty()) main->keepSuppliedPassword(entered);
}

} // namespace Globals
