// The load's host over a main window: each method reaches the window member
// of its name.
#include "mainwindow/hosts/ModelLoadingHostOver.h"

#include "group/GroupCommands.h"
#include "mainwindow/AltsList.h"
#include "hierarchy/LoadTreeControl.h"
#include "mainwindow/file/ModelLoading.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"
#include "mainwindow/hosts/ClosingHostOver.h"
#include "structuring/StructuringPanes.h"


namespace {

// Holds a reference to the window and no state of its own, so a host can be made for one call and
// dropped: whatever a load sets through it stays in the window. The window must outlive the host.
class ModelLoadingOverMain final : public ModelLoadingHost {
public:
    explicit ModelLoadingOverMain(frmMain &f) : f(f) {}
    QWidget *widget() override { return &f; }
    QWidget *promptParent() override { return f.promptParent(); }
    void setStatusBarCaption(const QString &text) override { f.setStatusBarCaption(text); }
    void setAppCaption() override { ClosingOver::setAppCaption(f); }
    void setmWindowSwitchInProgress(bool on) override { f.mWindowSwitchInProgress = on; }
    void setmMainToolbarSetTo(const QString &mode) override { f.mMainToolbarSetTo = mode; }
    void setmDontTurnPcoverOff(bool on) override { f.mDontTurnPcoverOff = on; }
    QLabel *pCover() override { return f.pCover; }
    void pCoverOn(bool turnOn) override { f.pCoverOn(turnOn); }
    TabStrip *Tab1() override { return f.Tab1; }
    void ShowHideTab(int tab, bool show) override { f.ShowHideTab(tab, show); }
    PairwiseView *mPairwise() override { return f.mPairwise; }
    // This and the two methods below dereference the window's member unchecked, so the window must
    // have made its sensitivity, document and group commands before a load asks for them.
    SensitivityCommands &mSensitivity() override { return *f.mSensitivity; }
    DocumentCommands &mDocuments() override { return *f.mDocuments; }
    GroupCommands &mGroup() override { return *f.mGroup; }
    void setmDocID(const QString &id) override { f.mDocID = id; }
    void setmInfoDocLoaded(const QString &id) override { f.mInfoDocLoaded = id; }
    // Returns the window's pointer itself by reference, as TV2 does, so an assignment through it
    // changes which tree the window holds.
    TreeControl *&TV1() override { return f.TV1; }
    TreeControl *&TV2() override { return f.TV2; }
    // Makes a new frmTC on each call and returns it. The old one goes through deleteLater, so it
    // lives until the event loop runs again and a handler of its own still on the stack does not
    // lose its object. The member already points at the new form by then.
    frmTC &newmFrmTC() override {
        if (f.mFrmTC) f.mFrmTC->deleteLater();
        f.mFrmTC = new frmTC(&f);
        // Hidden explicitly, since Qt would otherwise show a child widget that is no window of its
        // own together with its parent.
        f.mFrmTC->setVisible(false);
        f.mFrmTC->mParentFrmMain = &f;
        return *f.mFrmTC;
    }
    FlexGrid *flxAlts() override { return f.flxAlts; }
    void subSetAltFlxText() override { f.altsList().subSetAltFlxText(); }
    void subResetStructuringPanes() override {
        // A model may have no structuring panes yet; then there is nothing to reset.
        if (StructuringPanes *p = StructuringPanes::of(f.model())) p->reset();
    }
    void ResetTVview() override { f.ResetTVview(); }
    void SetMainToolbar(const QString &mode) override { f.SetMainToolbar(mode); }
    void setOptionsForBlankTV() override { f.setOptionsForBlankTV(); }
    void UpdateFileList(const QString &file) override { FileCommandsOver::UpdateFileList(f, file); }
    void SaveRecentFiles() override { FileCommandsOver::SaveRecentFiles(f); }

private:
    frmMain &f;
};

} // namespace

// The host is a named local, so it outlives the temporary ModelLoading that works through it.
// Reverting and the start-up load through this function as well.
void ModelLoadingOver::subFileLoad(frmMain &window) {
    ModelLoadingOverMain host(window);
    ModelLoading(window.model(), host).subFileLoad();
}

void ModelLoadingOver::Initialize(frmMain &window) {
    ModelLoadingOverMain host(window);
    ModelLoading(window.model(), host).Initialize();
}
