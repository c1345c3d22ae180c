#include "automation/SessionSupport.h"

#include "common/Globals.h"
#include "common/ProcessState.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"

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

void requireId(const ModelContext *window, IdOf kind, const QString &id, const char *argument) {
    if (!window) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("No model is open."));
    const ModelContext &m = *window;
    bool found = false;
    const char *what = "";
    switch (kind) {
    case IdOf::Node:
        found = m.mcNodeDefs.Exists(id);
        what = "node";
        break;
    case IdOf::Alternative:
        found = m.mcAltsGlobal.Exists(id);
        what = "alternative";
        break;
    case IdOf::Element:
        found = m.mcNodeDefs.Exists(id) || m.mcAltsGlobal.Exists(id);
        what = "node or alternative";
        break;
    case IdOf::Intensity:
        found = m.mcIntensities.Exists(id);
        what = "intensity";
        break;
    case IdOf::Participant: {
        bool number = false;
        const double n = id.trimmed().toDouble(&number);
        found = number && std::fabs(n) <= 2147483647.0 && n == std::floor(n) && m.mAdoCn && m.mAdoCn->isOpen() &&
                m.mAdoCn->Scalar(QStringLiteral("SELECT COUNT(*) FROM People WHERE PID = ?"), {qint64(n)}).toInt() > 0;
        what = "participant";
        break;
    }
    }
    if (id.isEmpty() || !found)
        throw QvError(QvError::InvalidProcedureCall, QStringLiteral("%1: the model has no %2 \"%3\"; nothing was changed.")
                                                         .arg(QLatin1String(argument), QLatin1String(what), id));
}

void requireId(const ModelContext *m, IdOf kind, qint64 id, const char *argument) { requireId(m, kind, QString::number(id), argument); }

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

UnattendedPrompts::~UnattendedPrompts() {
    if (mWindow.isNull()) return;
    Prompt::setResponder(mBefore);
    modelOf(mWindow)->mPromptAssumeOK = mAssumeOKBefore;
}

db::Connection &modelConnection(const ModelContext *m) {
    if (!m || m->mAppFilename.isEmpty() || !m->mAdoCn || !m->mAdoCn->isOpen())
        throw QvError(QvError::Generic, QStringLiteral("No model is open."));
    return *m->mAdoCn;
}

} // namespace SessionSupport
