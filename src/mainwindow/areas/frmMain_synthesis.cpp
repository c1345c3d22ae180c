// The main window's synthesis members other code calls: forwarders to the
// window's synthesis commands (synthesis/SynthesisCommands.h).
// The window's side of the area in one file: below the forwarders, the
// adapter of the area's host over the window, which its commands ask it through.
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/SynthesisHostOver.h"

#include "synthesis/SynthesisCommands.h"
#include "synthesis/SynthesisHost.h"
#include "synthesis/SynthesisWindowHost.h"
#include "synthesis/frmSynthesis.h"
#include "hierarchy/HierarchyCommands.h"
#include "mainwindow/PrioritiesPane.h"

// The synthesis commands' host and the synthesis window's host over a main
// window: each method reaches the window member it is named after.
namespace {

class SynthesisHostOver final : public SynthesisHost {
public:
    explicit SynthesisHostOver(frmMain &window) : mW(window) {}
    QWidget *frmMainWidget() override { return &mW; }
    frmSynthesis *mFrmSynthesis() override { return mW.mFrmSynthesis.data(); }
    void setFrmSynthesis(frmSynthesis *window) override { mW.mFrmSynthesis = window; }
    frmSynthesis *newSynthesisWindow() override {
        mW.mFrmSynthesis = new frmSynthesis(&mW);
        return mW.mFrmSynthesis.data();
    }
    void setParentFrmMain(frmSynthesis &window) override { window.mParentFrmMain = &mW; }
    QLabel *lblSynMode() override { return mW.lblSynMode; }
    void lblSynMode_MouseUp() override {}   // the window does nothing on the label's release
    void subCreatePrioritiesPane() override { mW.prioritiesPane().subCreatePrioritiesPane(); }
    void mnuViewMode_Click(int mode) override { mW.hierarchyCommands().mnuViewMode_Click(mode); }

private:
    frmMain &mW;
};

// The synthesis window's requests go to the main window's members.
class MainWindowSynthesisHost final : public SynthesisWindowHost {
public:
    explicit MainWindowSynthesisHost(frmMain &w) : w(w) {}
    void setSynthesisLoaded(bool loaded) override { w.mfrmSynthesisLoaded = loaded; }
    float mSynDetailsFontSize() const override { return w.mSynDetailsFontSize; }
    float mSynSummaryFontSize() const override { return w.mSynSummaryFontSize; }
    void setSynDetailsFontSize(float size) override { w.mSynDetailsFontSize = size; }
    void setSynSummaryFontSize(float size) override { w.mSynSummaryFontSize = size; }
    void markSynthesisOfCurrentNode() override { w.mSynWRT = QStringLiteral("CURRENT"); }
    void subSynthesizeThru(int thruLevel, std::vector<double> &priorities, float &maxPriority, QStringList &altNames,
                           std::vector<bool> &infeasible, int &numAlt, int &levels) override {
        w.mSynthesis->subSynthesizeThru(thruLevel, priorities, maxPriority, altNames, infeasible, numAlt, levels);
    }
    void setIdealDistrCaptionOnTreeview() override { w.hierarchyCommands().setIdealDistrCaptionOnTreeview(); }

private:
    frmMain &w;
};
}   // namespace

std::unique_ptr<SynthesisHost> synthesisHostOver(frmMain &window) { return std::make_unique<SynthesisHostOver>(window); }

std::unique_ptr<SynthesisWindowHost> synthesisWindowHostOver(frmMain &window) { return std::make_unique<MainWindowSynthesisHost>(window); }
