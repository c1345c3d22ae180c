#include "automation/SessionSupport.h"

#include "common/Globals.h"
#include "mainwindow/frmMain.h"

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
    mWindow = &m;
    mAssumeOKBefore = m.mPromptAssumeOK;
    m.mPromptAssumeOK = true;
    mBefore = Prompt::responder();
    Prompt::setResponder(std::make_shared<DefaultAnswers>());
}

UnattendedPrompts::~UnattendedPrompts() {
    if (!mWindow) return;
    Prompt::setResponder(mBefore);
    mWindow->mPromptAssumeOK = mAssumeOKBefore;
}

} // namespace SessionSupport
