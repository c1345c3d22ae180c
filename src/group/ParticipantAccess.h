// Who may be shown which participant's instance. The facilitator may see
// everyone. A participant sees her own instance, and another only with the
// password the login would ask to open the model as that one: the
// facilitator's password for the facilitator's and the combined instance
// (which holds everyone's judgments), that participant's own password for
// another participant. An instance without a password is open to anyone, as
// it is at the login.
#pragma once

class ModelContext;

namespace Participants {

// True when the user of m may be shown participant pid. ask: whether the
// password may be asked for (through the bounded tries of
// checkPasswordWithRetries); without it only what needs no entry, or the
// password given at the login, lets the switch through.
bool mayShowParticipant(ModelContext &m, float pid, bool ask);

} // namespace Participants
