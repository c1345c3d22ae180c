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
// True when the user of m may be shown every participant's instance at once
// (results and workbooks by instance, the inconsistencies of all active
// participants, everyone's notes): the windows offer those to the
// facilitator alone.
bool mayShowEveryInstance(const ModelContext &m);

// What the user of m may change, as the menus decide it. What belongs to the
// whole model (its hierarchy, alternatives, documents, formulas and
// intensities, the participants and their rows) only the facilitator: a
// participant's menus offer none of those commands.
bool mayChangeModel(const ModelContext &m);
// A participant instance's own rows (judgments, data, notes): the facilitator
// any; a participant only the instance shown, and not a combined one, whose
// entries the window refuses to anyone but the facilitator (combinedShown:
// the window's mark that the instance shown is a combined one).
bool mayChangeInstance(const ModelContext &m, float pid, bool combinedShown);

} // namespace Participants
