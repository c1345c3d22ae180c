// The open entries' host over a main window: each method reaches the window
// member of its name.
#include "mainwindow/hosts/OpenEntriesHostOver.h"

#include "allocation/AllocationOpening.h"
#include "group/frmPairIndiv.h"
#include "group/frmRatIndiv.h"
#include "mainwindow/file/OpenEntries.h"
#include "mainwindow/frmMain.h"

namespace {

// Lives for one call of takeOpenEntryBeforeSave and reads the window's members at the moment they
// are asked for, so it cannot hold an outdated form pointer.
class OpenEntriesOverMain final : public OpenEntriesHost {
public:
    explicit OpenEntriesOverMain(frmMain &f) : f(f) {}
    DocumentCommands &mDocuments() override { return *f.mDocuments; }
    // The loaded flag and the form pointer are separate members, here and for frmRatIndiv below;
    // each is passed on as it stands, with no check of one against the other.
    bool mfrmPairIndivLoaded() override { return f.mfrmPairIndivLoaded; }
    frmPairIndiv *mFrmPairIndiv() override { return f.mFrmPairIndiv; }
    bool mfrmRatIndivLoaded() override { return f.mfrmRatIndivLoaded; }
    frmRatIndiv *mFrmRatIndiv() override { return f.mFrmRatIndiv; }
    // Lends the raw pointer; the window's smart pointer keeps ownership.
    GroupCommands *mGroup() override { return f.mGroup.get(); }
    void takeOpenTables() override { Allocation::takeOpenTables(f.model()); }
    UtilityCurveView *mUtilityCurve() override { return f.mUtilityCurve; }
    AssessmentCommands *assessment() override { return f.assessment(); }

private:
    frmMain &f;
};

} // namespace

void OpenEntriesOver::takeOpenEntryBeforeSave(frmMain &window) {
    OpenEntriesOverMain host(window);
    OpenEntries(window.model(), host).takeOpenEntryBeforeSave();
}
