#include "automation/SessionSupport.h"
#include "automation/Session.h"

#include "common/Globals.h"
#include "common/ProcessState.h"
#include "group/ParticipantAccess.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "model/People.h"

#include <cmath>

namespace SessionSupport {

namespace {

class DefaultAnswers : public Prompt::Responder {
public:
    Prompt::Reply answer(const Prompt::Request &request, QWidget *) override {
        Prompt::Reply reply;
        if (request.kind == Prompt::Kind::Message) {
            reply.button = defaultButton(request.style);
        } else {
            reply.button = Prompt::vbCancel;
        }
        Globals::subWriteLog(QStringLiteral("Not asked, nobody can answer a hidden session: ") +
                             Prompt::kindName(request.kind) + QStringLiteral(" \"") + request.text +
                             QStringLiteral("\""));
        return reply;
    }
};

} // namespace

QString requireId(const ModelContext *window, IdOf kind, const QString &id, const char *argument) {
    if (!window) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("No model is open."));
    const ModelContext &m = *window;
    QString spelt;   // the model's own spelling of the identifier, empty when it has none
    const char *what = "";
    switch (kind) {
    case IdOf::Node:
        if (const NodeDefs *d = m.mcNodeDefs.Find(id)) spelt = d->NID;
        what = "node";
        break;
    case IdOf::Alternative:
        if (const AltGlobal *a = m.mcAltsGlobal.Find(id)) spelt = a->AID;
        what = "alternative";
        break;
    case IdOf::Element:
        if (const NodeDefs *d = m.mcNodeDefs.Find(id)) spelt = d->NID;
        else if (const AltGlobal *a = m.mcAltsGlobal.Find(id)) spelt = a->AID;
        what = "node or alternative";
        break;
    case IdOf::Intensity:
        if (const Intensity *i = m.mcIntensities.Find(id)) spelt = i->IID;
        what = "intensity";
        break;
    case IdOf::Participant: {
        bool number = false;
        const double n = id.trimmed().toDouble(&number);
        if (number && std::fabs(n) <= 2147483647.0 && n == std::floor(n) && m.mAdoCn && m.mAdoCn->isOpen() &&
            People::exists(*m.mAdoCn, qint64(n)))
            spelt = QString::number(qint64(n));
        what = "participant";
        break;
    }
    }
    // A record whose own key is blank names nothing a host can address.
    if (id.isEmpty() || spelt.isEmpty()) {
        // An identifier far beyond any key is shown shortened: the message names it, it does not repeat it.
        const QString shown = id.size() > 40 ? id.left(40) + QStringLiteral("...") : id;
        throw QvError(QvError::InvalidProcedureCall, QStringLiteral("%1: the model has no %2 \"%3\"; nothing was changed.")
                                                         .arg(QLatin1String(argument), QLatin1String(what), shown));
    }
    return spelt;
}

QString requireId(const ModelContext *m, IdOf kind, qint64 id, const char *argument) {
    return requireId(m, kind, QString::number(id), argument);
}

namespace {

bool modelOpen(const ModelContext *m) { return m && !m->mAppFilename.isEmpty(); }

QString whoWorks(const ModelContext &m) {
    return QStringLiteral("this session works as participant %1, not as the facilitator").arg(double(m.mPID));
}

} // namespace

void requireModelWrite(ModelContext *m, const char *member) {
    if (!modelOpen(m) || Participants::mayChangeModel(*m)) return;
    throw QvError(QvError::InvalidProcedureCall,
                  QStringLiteral("%1: refused, %2; only the facilitator changes the model's hierarchy, alternatives, "
                                 "documents, formulas and participants. Nothing was changed.")
                      .arg(QLatin1String(member), whoWorks(*m)));
}

void requireInstanceWrite(ModelContext *m, const char *member, float pid, const QString &wrt) {
    if (!modelOpen(m)) return;
    if (!m->mFacilitator && !wrt.isEmpty()) {
        const NodeDefs *d = m->mcNodeDefs.Find(wrt);
        if (d && d->ProtectedJudgments)
            throw QvError(QvError::InvalidProcedureCall,
                          QStringLiteral("%1: refused, the judgments and data under %2 are frozen and %3. Nothing was changed.")
                              .arg(QLatin1String(member), d->NID, whoWorks(*m)));
    }
    if (Participants::mayChangeInstance(*m, pid, m->mIsCombinedChecked)) return;
    const QString whose = pid == m->mPID ? QStringLiteral("the combined participant's judgments and data")
                                         : QStringLiteral("participant %1's judgments, data and notes").arg(double(pid));
    throw QvError(QvError::InvalidProcedureCall,
                  QStringLiteral("%1: refused, %2 and may not change %3. Nothing was changed.")
                      .arg(QLatin1String(member), whoWorks(*m), whose));
}

void requireInstanceRead(ModelContext *m, const char *member, float pid) {
    if (!modelOpen(m) || Participants::mayShowParticipant(*m, pid, false)) return;
    const QString whose = pid == 0.0f || pid == 1.0f
                              ? QStringLiteral("the facilitator's and the combined instance, which the facilitator's password guards")
                              : QStringLiteral("participant %1's instance, which that participant's password guards").arg(double(pid));
    throw QvError(QvError::InvalidProcedureCall,
                  QStringLiteral("%1: refused, %2 and may not be shown %3. Nothing was read.")
                      .arg(QLatin1String(member), whoWorks(*m), whose));
}

void requireEveryInstanceRead(ModelContext *m, const char *member) {
    if (!modelOpen(m) || Participants::mayShowEveryInstance(*m)) return;
    throw QvError(QvError::InvalidProcedureCall,
                  QStringLiteral("%1: refused, %2; only the facilitator is shown every participant's instance at once. "
                                 "Nothing was read.")
                      .arg(QLatin1String(member), whoWorks(*m)));
}

int defaultButton(int style) {
    static const int buttons[6][3] = {
        {Prompt::vbOK, Prompt::vbOK, Prompt::vbOK},
        {Prompt::vbOK, Prompt::vbCancel, Prompt::vbCancel},
        {Prompt::vbAbort, Prompt::vbRetry, Prompt::vbIgnore},
        {Prompt::vbYes, Prompt::vbNo, Prompt::vbCancel},
        {Prompt::vbYes, Prompt::vbNo, Prompt::vbNo},
        {Prompt::vbRetry, Prompt::vbCancel, Prompt::vbCancel},
    };
    const int set = style & 7;
    const int which = (style >> 8) & 3;
    if (set > 5) return Prompt::vbOK;
    return buttons[set][which > 2 ? 0 : which];
}

UnattendedPrompts::UnattendedPrompts(frmMain &m, bool unattended) {
    if (!unattended) return;
    mWindow = guardedWindow(&m);
    mAssumeOKBefore = modelOf(&m)->mPromptAssumeOK;
    modelOf(&m)->mPromptAssumeOK = true;
    mBefore = Prompt::responder();
    Prompt::setResponder(std::make_shared<DefaultAnswers>());
}

UnattendedPrompts::UnattendedPrompts(const Session &s, bool unattended) {
    if (!unattended) return;
    mSession = &s;
    mOverSession = true;
    ModelContext *m = model();
    mAssumeOKBefore = m->mPromptAssumeOK;
    m->mPromptAssumeOK = true;
    mBefore = Prompt::responder();
    Prompt::setResponder(std::make_shared<DefaultAnswers>());
}

ModelContext *UnattendedPrompts::model() const {
    if (mOverSession) return mSession ? mSession->model() : nullptr;
    return mWindow.isNull() ? nullptr : modelOf(mWindow);
}

UnattendedPrompts::~UnattendedPrompts() {
    ModelContext *m = model();
    if (!m) return;
    Prompt::setResponder(mBefore);
    m->mPromptAssumeOK = mAssumeOKBefore;
}

db::Connection &modelConnection(const ModelContext *m) {
    if (!m || m->mAppFilename.isEmpty() || !m->mAdoCn || !m->mAdoCn->isOpen())
        throw QvError(QvError::Generic, QStringLiteral("No model is open."));
    return *m->mAdoCn;
}

} // namespace SessionSupport
