// Small helpers the Session members share.
#pragma once
#include "platform/prompt.h"

#include <QPointer>
#include <QString>
#include <memory>

class frmMain;
class ModelContext;
class Session;
namespace db {
class Connection;
}

namespace SessionSupport {

// The session behind a main window, or null (defined beside the session's
// own members, which hold the window whole).
Session *sessionOf(const frmMain &window);

// While a session is hidden or serves a web form nobody can answer a prompt
// of its window. For the scope of one member: the window takes its own
// confirmations as answered OK (mPromptAssumeOK), and any prompt still put
// gets its default button (message boxes) or is cancelled (input boxes, file
// and other dialogs) instead of waiting, and is written to the log. Does
// nothing when unattended is false.
class UnattendedPrompts {
public:
    UnattendedPrompts(frmMain &m, bool unattended);
    // Over the session's model, for as long as the session has it.
    UnattendedPrompts(const Session &s, bool unattended);
    ~UnattendedPrompts();
    UnattendedPrompts(const UnattendedPrompts &) = delete;
    UnattendedPrompts &operator=(const UnattendedPrompts &) = delete;

private:
    QPointer<frmMain> mWindow;   // the member may end the window
    QPointer<const Session> mSession;   // or its session
    bool mOverSession = false;
    ModelContext *model() const;   // null once the window or the session is gone
    bool mAssumeOKBefore = false;
    std::shared_ptr<Prompt::Responder> mBefore;
};

// The answer a message box of this style gives when nobody presses a button:
// its default button.
int defaultButton(int style);

// What a host's identifier names: a node of the hierarchy (or of the trash
// can), an alternative, either of the two (the elements of a judgment), a
// rating intensity, or a participant (a row of People).
enum class IdOf { Node, Alternative, Element, Intensity, Participant };
// A host's identifier must name a part the model has: a member that takes
// one checks it first, and one the model lacks fails with QvError naming
// the argument and the identifier, before anything changes (so does any
// identifier while no model is open). Keys ignore case, as the model's do:
// the answer is the identifier as the model spells it ("n2" gives "N2",
// a participant's number its plain digits), which is what the member stores.
QString requireId(const ModelContext *m, IdOf kind, const QString &id, const char *argument);
QString requireId(const ModelContext *m, IdOf kind, qint64 id, const char *argument);

// A host session writes only what the menus let its user write
// (Participants::mayChangeModel, mayChangeInstance). Every member that
// writes asks first, naming itself; a refusal fails with QvError saying
// what was refused, before anything changes. While no model is open there
// is nothing to guard and the member's own checks decide.
// What belongs to the whole model: the facilitator's alone.
void requireModelWrite(ModelContext *m, const char *member);
// Participant pid's own rows (judgments, data, notes). wrt: the node whose
// judgments or whose column's data are written, when there is one; the
// window takes no entry there from a participant while it is frozen.
void requireInstanceWrite(ModelContext *m, const char *member, float pid, const QString &wrt = QString());

// A host session reads only the instances its window may show
// (Participants::mayShowParticipant, never asking for a password: nobody
// answers a host's session); a refusal fails with QvError naming the member
// and the participant, before anything is read or written.
// Participant pid's instance.
void requireInstanceRead(ModelContext *m, const char *member, float pid);
// Every participant's instance at once (Participants::mayShowEveryInstance).
void requireEveryInstanceRead(ModelContext *m, const char *member);

// The open model's connection; QvError "No model is open." when there is none.
db::Connection &modelConnection(const ModelContext *m);

} // namespace SessionSupport
