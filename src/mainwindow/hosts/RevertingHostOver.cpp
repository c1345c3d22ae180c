// Reverting's host over a main window: each method reaches the window member
// of its name.
#include "mainwindow/hosts/RevertingHostOver.h"

#include "documents/DocumentCommands.h"
#include "mainwindow/file/Reverting.h"
#include "mainwindow/file/frmReverts.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/ModelLoadingHostOver.h"
#include "mainwindow/frmSplash.h"

namespace {

// Made on the stack by overMain for one step. What must last between steps, such as the form of
// revert points, is kept in the window.
class RevertingOverMain final : public RevertingHost {
public:
    explicit RevertingOverMain(frmMain &f) : f(f) {}
    // Makes the form on first use and returns the same one afterwards, unlike the load's
    // newmFrmTC, which replaces its form each time. The link back to the window is set again on
    // every call.
    frmReverts &mFrmReverts() override {
        if (!f.mFrmReverts) f.mFrmReverts = new frmReverts(&f);
        f.mFrmReverts->mParentFrmMain = &f;
        return *f.mFrmReverts;
    }
    void closeSplash() override {
        if (!f.mFrmSplash) return;
        // Hidden first because deleteLater waits for the event loop, and the splash would stay on
        // the screen until then. Clearing the pointer makes a second call return at the top.
        f.mFrmSplash->hide();
        f.mFrmSplash->deleteLater();
        f.mFrmSplash = nullptr;
    }
    void subCloseAllInfoDocsAndNotes() override { f.mDocuments->subCloseAllInfoDocsAndNotes(); }
    void pCoverOn(bool turnOn) override { f.pCoverOn(turnOn); }
    QWidget *promptParent() override { return f.promptParent(); }
    ToolbarControl *tlbMain() override { return f.tlbMain; }
    TreeControl *mtv() override { return f.mtv; }
    // Blanking and loading go through ModelLoadingOver, which builds its own host over the same
    // window, so both hosts act on one set of members.
    void Initialize() override { ModelLoadingOver::Initialize(f); }
    void subFileLoad() override { ModelLoadingOver::subFileLoad(f); }

private:
    frmMain &f;
};

} // namespace

namespace {
// Runs one step of reverting on the window's model over a host of the window.
template <typename Step>
auto overMain(frmMain &window, Step step) {
    // The host is declared before the Reverting that uses it and is therefore destroyed after it.
    // The step runs to its end before either goes, and its result, if it has one, is returned; a
    // step that returns void works too.
    RevertingOverMain host(window);
    Reverting reverting(window.model(), host);
    return step(reverting);
}
} // namespace

// The lambda may capture the arguments by reference, since overMain runs it before returning and
// does not keep it.
int RevertingOver::fcnChooseRevertPoint(frmMain &window, const QString &modelFile, int selected) {
    return overMain(window, [&](Reverting &r) { return r.fcnChooseRevertPoint(modelFile, selected); });
}
bool RevertingOver::fcnFileRevert(frmMain &window) {
    return overMain(window, [](Reverting &r) { return r.fcnFileRevert(); });
}
void RevertingOver::mnuEditRevert_Click(frmMain &window) {
    overMain(window, [](Reverting &r) { r.mnuEditRevert_Click(); });
}
void RevertingOver::mnuDataEditRevert_Click(frmMain &window) {
    overMain(window, [](Reverting &r) { r.mnuDataEditRevert_Click(); });
}
void RevertingOver::subRevertToLastSave(frmMain &window) {
    overMain(window, [](Reverting &r) { r.subRevertToLastSave(); });
}
void RevertingOver::revertPointTaken(frmMain &window) {
    overMain(window, [](Reverting &r) { r.revertPointTaken(); });
}
// revertTo is passed on by reference all the way, so a value the step writes to it reaches the
// caller's variable.
void RevertingOver::subDoFileRevert(frmMain &window, qint16 &revertTo) {
    overMain(window, [&](Reverting &r) { r.subDoFileRevert(revertTo); });
}
