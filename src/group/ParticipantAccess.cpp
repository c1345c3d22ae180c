/*
 * Decides what the user of a model may see or change, from the facilitator flag, the PID shown and
 * the stored passwords. mayShowParticipant goes from the cheapest test to the password dialog and
 * returns at the first one that settles the answer. The other three functions use just the flag,
 * the PID and their arguments, and never read the database.
 */
#include "group/ParticipantAccess.h"

#include "common/Globals.h"
#include "common/PasswordRetries.h"
#include "model/ModelContext.h"
#include "model/People.h"
#include "platform/db/Connection.h"
#include "platform/prompt.h"
#include <QWidget>

namespace Participants {

bool mayShowParticipant(ModelContext &m, float pid, bool ask) {
    if (m.mFacilitator || pid == m.mPID) return true;
    if (!m.mAdoCn || !m.mAdoCn->isOpen()) return false;
    // The combined instance is guarded by the facilitator's password, as at the login.
    const bool facilitators = pid == 0.0f || pid == 1.0f;
    // PID 0 and PID 1 both give row 0, so they share one stored password and one retry key below;
    // PID 7 gives row 7.
    const qint64 row = facilitators ? 0 : qint64(pid);
    const std::optional<Person> person = People::person(*m.mAdoCn, row);
    if (!person) return false;
    const QString stored = person->Password.toString(), name = person->PersonName;
    if (stored.isEmpty()) return true;
    // The password already given is tried before ask is looked at, so a match opens no dialog.
    if (!m.mUserSuppliedPassword.isEmpty() && Globals::fcnPasswordMatches(m.mUserSuppliedPassword, stored)) return true;
    if (!ask) return false;
    const QString prompt = facilitators ? QStringLiteral("Enter Facilitator Password") : QStringLiteral("Enter Password");
    const QString title = facilitators ? QStringLiteral("Facilitator Password") : QStringLiteral("Password for ") + name;
    return checkPasswordWithRetries(
        [&](QString &entry) {
            bool cancelled = false;
            // Over the window that shows the model (none without one).
            entry = Prompt::InputBox(prompt, title, QString(), &cancelled, dynamic_cast<QWidget *>(&m), true);
            // The entry is cut before it is compared, so characters after the 25th do not count.
            if (entry.size() > 25) entry.truncate(25);
            return !cancelled && !entry.isEmpty();
        },
        [&](const QString &entry) { return Globals::fcnPasswordMatches(entry, stored); }, nullptr,
        passwordWaitKey(m.mAdoCn->filePath(), QString::number(double(row))));
}

bool mayShowEveryInstance(const ModelContext &m) { return m.mFacilitator; }

bool mayChangeModel(const ModelContext &m) { return m.mFacilitator; }

bool mayChangeInstance(const ModelContext &m, float pid, bool combinedShown) {
    return m.mFacilitator || (pid == m.mPID && !combinedShown);
}

} // namespace Participants
