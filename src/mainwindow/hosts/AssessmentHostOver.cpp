// The assessment's requests to the window go to the window's members of the
// same names (or to the window support function of the same name).
#include "mainwindow/hosts/AssessmentHostOver.h"
#include "assessment/AssessmentHost.h"
#include "assessment/frmSetCompareMode.h"
#include "hierarchy/TreeSupport.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"

namespace {

// Holds a reference and no state, so whatever the assessment reads is the window's value at that
// moment. Requests go to frmMain itself, except the selected key, the current tab and the tool
// state, which go through Tabs, and the compare mode, which has its own dialog.
class AssessmentHostOver final : public AssessmentHost {
public:
    explicit AssessmentHostOver(frmMain &window) : win(window) {}

    QWidget *widget() override { return &win; }
    void mnuAssessmentPairwise_Click() override { win.mnuAssessmentPairwise_Click(); }
    FlexGrid * judgmentFlex() override { return win.judgmentFlex(); }
    // The first five arguments are references that run straight through to the window, so results
    // land in the caller's own variables. Here w is one of those vectors; the window is win.
    void CalculateWhatsInFlex(int &n, std::vector<std::vector<float>> &M, std::vector<float> &w, float &Inconx, int &numMissing, int RecordSwitch) override { win.CalculateWhatsInFlex(n, M, w, Inconx, numMissing, RecordSwitch); }
    ToolbarControl *tlbMain() override { return win.tlbMain; }
    TabStrip *Tab1() override { return win.Tab1; }
    PairwiseView * pairwiseView() override { return win.pairwiseView(); }
    // The pointer is handed on as it came, and nothing is read through it here.
    void setSliderValue(bool *showSensitivity) override { win.setSliderValue(showSensitivity); }
    QLabel *mvElWRT() override { return win.mvElWRT; }
    // Swaps the pointer the window holds and nothing else: the label held before is neither hidden
    // nor deleted here. A pointer taken earlier from mvElWRT() therefore still names the old
    // label.
    void setMvElWRT(QLabel *v) override { win.mvElWRT = v; }
    FlexGrid *flxPriorities() override { return win.flxPriorities; }
    void RecordFormulaChange() override { win.RecordFormulaChange(); }
    void AfterFormulaChange() override { win.AfterFormulaChange(); }
    void pCoverOn(bool turnOn, bool hideText, const QString &text) override { win.pCoverOn(turnOn, hideText, text); }
    void setStatusBarCaption(const QString &text) override { win.setStatusBarCaption(text); }
    void updatePriorityTxts() override { win.updatePriorityTxts(); }
    void subTVrefresh() override { win.subTVrefresh(); }
    QString selectedKey() override { return Tabs::selectedKey(win); }
    int currentTab() override { return Tabs::currentTab(win); }
    void ShowHideTab(int tab, bool show) override { win.ShowHideTab(tab, show); }
    QLabel *vsElPairwiseNumWrt() override { return win.vsElPairwiseNumWrt; }
    QLabel *vsELPairwiseVrbBottomLeft() override { return win.vsELPairwiseVrbBottomLeft; }
    QLabel *vsELPairwiseGraphWrt() override { return win.vsELPairwiseGraphWrt; }
    QString shorten(const QString &path, int how) override { return win.shorten(path, how); }
    void setToolState(const QString &key, int state) override { Tabs::setToolState(win, key, state); }
    bool mSwitchingModes() override { return win.mSwitchingModes; }
    void setMSwitchingModes(bool on) override { win.mSwitchingModes = on; }
    // The dialog is built for this one call with the window as its parent and is destroyed on
    // return, so no choice is remembered in it between calls. The four out arguments are the
    // caller's, and the bool is the dialog's own result, passed back unchanged.
    bool SetComparisonModes(const TreeNode &inWRTNode, int inActiveAlts, QString &outJMode, QString &outJType, bool &outQMode,
                            bool &outEnforce) override {
        frmSetCompareMode dlg(&win);
        return dlg.SetComparisonModes(inWRTNode, inActiveAlts, outJMode, outJType, outQMode, outEnforce);
    }
// @adapter

private:
    frmMain &win;
};

} // namespace

// The caller owns the host but not the window: the host has to be gone, or no longer used, before
// the window is destroyed.
std::unique_ptr<AssessmentHost> makeAssessmentHost(frmMain &window) { return std::make_unique<AssessmentHostOver>(window); }
