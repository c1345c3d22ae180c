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
#include "assessment/AssessmentCommands.h"
#include "datagrid/DataGridRefresh.h"
#include "output/print/frmPrint.h"
#include "platform/toolbars/ToolbarControl.h"
#include "shell/TabSupport.h"
#include "shell/WindowParts.h"

// The synthesis commands' host and the synthesis window's host over a main
// window: each method reaches the window member it is named after.
namespace {

// Holds nothing but a reference to the main window: each answer is read from the window at the
// time of the call, so the adapter can't go stale, but it must not be used after the window is
// gone.
class SynthesisHostOver final : public SynthesisHost {
public:
    explicit SynthesisHostOver(frmMain &window) : mW(window) {}
    QWidget *frmMainWidget() override { return &mW; }
    frmSynthesis *mFrmSynthesis() override { return mW.mFrmSynthesis.data(); }
    void setFrmSynthesis(frmSynthesis *window) override { mW.mFrmSynthesis = window; }
    // The new window is stored in the main window's member before it is returned, so
    // mFrmSynthesis() gives the same window straight afterwards. The member is overwritten
    // whatever it held; a caller that wants to keep using an existing window asks mFrmSynthesis()
    // first.
    frmSynthesis *newSynthesisWindow() override {
        mW.mFrmSynthesis = new frmSynthesis(mW.model(), synthesisWindowHostOver(mW), &mW);
        return mW.mFrmSynthesis.data();
    }
    void setParentFrmMain(frmSynthesis &window) override { window.mParentFrmMain = &mW; }
    QLabel *lblSynMode() override { return mW.lblSynMode; }
    void lblSynMode_MouseUp() override {}   // the window does nothing on the label's release
    void subCreatePrioritiesPane() override { mW.prioritiesPane().subCreatePrioritiesPane(); }
    void mnuViewMode_Click(int mode) override { mW.hierarchyCommands().mnuViewMode_Click(mode); }
    // Each call makes a separate adapter owned by the caller. They are interchangeable, because
    // what they read and set is kept in the main window.
    std::unique_ptr<SynthesisWindowHost> windowHost() override { return synthesisWindowHostOver(mW); }

private:
    frmMain &mW;
};

// The synthesis window's requests go to the main window's members.
class MainWindowSynthesisHost final : public SynthesisWindowHost {
public:
    // In w(w) the outer name is the member and the inner one the parameter, so the member is bound
    // to the window passed in.
    explicit MainWindowSynthesisHost(frmMain &w) : w(w) {}
    void setSynthesisLoaded(bool loaded) override { w.mfrmSynthesisLoaded = loaded; }
    // The font sizes are kept in the main window, so they outlast both this adapter and the
    // synthesis window that set them.
    float mSynDetailsFontSize() const override { return w.mSynDetailsFontSize; }
    float mSynSummaryFontSize() const override { return w.mSynSummaryFontSize; }
    void setSynDetailsFontSize(float size) override { w.mSynDetailsFontSize = size; }
    void setSynSummaryFontSize(float size) override { w.mSynSummaryFontSize = size; }
    void markSynthesisOfCurrentNode() override { w.mSynWRT = QStringLiteral("CURRENT"); }
    void subSynthesizeThru(int thruLevel, std::vector<double> &priorities, float &maxPriority, QStringList &altNames,
                           std::vector<bool> &infeasible, int &numAlt, int &levels) override {
        // The results come back through the reference parameters. mSynthesis is used without a
        // test, so it must be set before the synthesis window asks.
        w.mSynthesis->subSynthesizeThru(thruLevel, priorities, maxPriority, altNames, infeasible, numAlt, levels);
    }
    void setIdealDistrCaptionOnTreeview() override { w.hierarchyCommands().setIdealDistrCaptionOnTreeview(); }
    QWidget *frmMainWidget() override { return &w; }
    void subSynthesizeFrom(int synWhat, std::vector<double> &priorities, float &maxPriority, QStringList &altNames,
                           std::vector<bool> &infeasible, int &numAlt, int &levels) override {
        WindowParts::subSynthesizeFrom(w, synWhat, priorities, maxPriority, altNames, infeasible, numAlt, levels);
    }
    // Hands out a reference, not a copy, so it must not be kept longer than the assessment it
    // comes from.
    const Engine::ShownComparison &comparison() override { return WindowParts::assessment(w)->comparison(); }
    QString personShown() override { return Tabs::toolText(w, "ID_cmbPerson"); }
    void subCloseAllSens() override { WindowParts::subCloseAllSens(w); }
    void refillDataGridIfShown() override { DataGridRefresh::refillIfShown(w); }
    void updatePriorityTxts() override { WindowParts::updatePriorityTxts(w); }
    void showModeOnToolbar(int mode) override {
        ToolbarControl *bar = WindowParts::tlbMain(w);
        if (!bar) return;
        // Both tools are switched off before one is switched on, so the two never end up on
        // together. A tool the toolbar does not have is skipped.
        for (const char *key : {"ID_ViewModeIdeal", "ID_ViewModeDistributive"})
            if (bar->ToolExists(QString::fromLatin1(key))) bar->Tools(QString::fromLatin1(key)).setState(0);
        // Only 1 selects distributive; any other value falls to ideal. With mode 1 both states go
        // to 0, then ID_ViewModeDistributive to 1; with mode 0 or 2 it is ID_ViewModeIdeal that
        // ends at 1.
        const QString on = QString::fromLatin1(mode == 1 ? "ID_ViewModeDistributive" : "ID_ViewModeIdeal");
        if (bar->ToolExists(on)) bar->Tools(on).setState(1);
    }
    void pCoverOff() override { WindowParts::pCoverOn(w, false); }
    frmPrint &printWindow() override { return frmPrint::forMain(w); }

private:
    frmMain &w;
};
}   // namespace

std::unique_ptr<SynthesisHost> synthesisHostOver(frmMain &window) { return std::make_unique<SynthesisHostOver>(window); }

// The adapter class is local to this file, so other code obtains one only through this function,
// as newSynthesisWindow() and windowHost() do. The caller owns the adapter, not the window behind
// it.
std::unique_ptr<SynthesisWindowHost> synthesisWindowHostOver(frmMain &window) { return std::make_unique<MainWindowSynthesisHost>(window); }
