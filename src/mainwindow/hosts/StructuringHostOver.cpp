// The structuring panes' hosts over the main windows: each method hands over
// to the window's member or function of the same name. The host of every
// window is installed as the library loads, before any window or pane
// exists; it makes each window's own host for the panes made on it.
#include "structuring/StructuringHost.h"

#include "shell/WindowHandle.h"
#include "shell/WindowParts.h"
#include "mainwindow/frmMain.h"
#include "group/GroupCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "mainwindow/AltsList.h"

namespace {

// The structuring panes' requests go to the main window's members.
class MainWindowStructuringHost final : public StructuringHost {
public:
    explicit MainWindowStructuringHost(frmMain &w) : w(w) {}
    bool mDragCopy() const override { return w.mDragCopy; }
    void setDragCopy(bool value) override { w.mDragCopy = value; }
    void setStatusBarCaption(const QString &text) override { w.setStatusBarCaption(text); }
    void CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation) override {
        w.mGroup->CalculateWRTForAllPlayers(node, forceCalculation);
    }
    int fcnAltsListRowOffset() const override { return AltsList::fcnAltsListRowOffset(w.model()); }
    void subDeleteNodeAndPutInTrash(const TreeNode &NodeToDelete) override { w.hierarchyCommands().subDeleteNodeAndPutInTrash(NodeToDelete); }
    QPointer<frmTC> mFrmTC() const override { return w.mFrmTC; }
    QPointer<frmPrint> mfrmPrint() const override { return w.mfrmPrint; }
    QLabel *lblTreeviewLeftHeader() const override { return w.lblTreeviewLeftHeader; }
    QWidget *vsElTvRightPCs() const override { return w.vsElTvRightPCs; }

private:
    frmMain &w;
};

class StructuringWindowHostOver final : public StructuringWindowHost {
public:
    std::unique_ptr<StructuringHost> structuringHost(frmMain &w) override { return std::make_unique<MainWindowStructuringHost>(w); }
    ModelContext *modelOf(frmMain *window) override { return ::modelOf(window); }
    QWidget *widgetOf(frmMain *window) override { return ::widgetOf(window); }

    FlexGrid *flxAlts(frmMain &w) override { return WindowParts::flxAlts(w); }
    FlexGrid *PCs(frmMain &w) override { return WindowParts::PCs(w); }
    QWidget *vsElAltProConHolder(frmMain &w) override { return WindowParts::vsElAltProConHolder(w); }
    QWidget *vsElClusterHolder(frmMain &w) override { return WindowParts::vsElClusterHolder(w); }

    bool mPreviewingOn(const frmMain &w) override { return WindowParts::mPreviewingOn(w); }
    bool fcnRevertCopyFirst(frmMain &w, const QString &description, const QString &what) override {
        return WindowParts::fcnRevertCopyFirst(w, description, what);
    }
    void pCoverOn(frmMain &w, bool turnOn, bool hideText, const QString &text) override { WindowParts::pCoverOn(w, turnOn, hideText, text); }
    void subTVrefresh(frmMain &w) override { WindowParts::subTVrefresh(w); }
    void subViewTreeviewPane(frmMain &w) override { WindowParts::subViewTreeviewPane(w); }
    void TV_NodeClick(frmMain &w, int Index, const TreeNode &Node) override { WindowParts::TV_NodeClick(w, Index, Node); }
    void updatePriorityTxts(frmMain &w) override { WindowParts::updatePriorityTxts(w); }

    bool treeDragStarted() const override { return ::treeDragStarted(); }
    void setTreeDragStarted(bool value) override { ::treeDragStarted() = value; }
};

struct InstallStructuringWindowHost {
    InstallStructuringWindowHost() {
        static StructuringWindowHostOver host;
        installStructuringWindowHost(host);
    }
} gInstallStructuringWindowHost;

} // namespace
