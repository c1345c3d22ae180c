// The structuring panes' host over the main windows: each method hands over
// to the window's member or function of the same name. Installed as the
// library loads, before any window or pane exists.
#include "structuring/StructuringHost.h"

#include "mainwindow/WindowHandle.h"
#include "mainwindow/WindowParts.h"

namespace {

// Has no members: the window comes in with each call, so one object serves every main window.
// StructuringHostOver, by contrast, is bound to a single window when it is made.
class StructuringWindowHostOver final : public StructuringWindowHost {
public:
    // Here and in widgetOf the :: picks the global function; the bare name would find this class's
    // own method. The pointer is passed on as received, null included.
    ModelContext *modelOf(frmMain *window) override { return ::modelOf(window); }
    QWidget *widgetOf(frmMain *window) override { return ::widgetOf(window); }

    FlexGrid *flxAlts(frmMain &w) override { return WindowParts::flxAlts(w); }
    FlexGrid *PCs(frmMain &w) override { return WindowParts::PCs(w); }
    QWidget *vsElAltProConHolder(frmMain &w) override { return WindowParts::vsElAltProConHolder(w); }
    QWidget *vsElClusterHolder(frmMain &w) override { return WindowParts::vsElClusterHolder(w); }

    bool mPreviewingOn(const frmMain &w) override { return WindowParts::mPreviewingOn(w); }
    // Only hands the answer back; what follows from true or false is the pane's decision.
    bool fcnRevertCopyFirst(frmMain &w, const QString &description, const QString &what) override {
        return WindowParts::fcnRevertCopyFirst(w, description, what);
    }
    void pCoverOn(frmMain &w, bool turnOn, bool hideText, const QString &text) override { WindowParts::pCoverOn(w, turnOn, hideText, text); }
    void subTVrefresh(frmMain &w) override { WindowParts::subTVrefresh(w); }
    void subViewTreeviewPane(frmMain &w) override { WindowParts::subViewTreeviewPane(w); }
    void TV_NodeClick(frmMain &w, int Index, const TreeNode &Node) override { WindowParts::TV_NodeClick(w, Index, Node); }
    void updatePriorityTxts(frmMain &w) override { WindowParts::updatePriorityTxts(w); }

    bool treeDragStarted() const override { return ::treeDragStarted(); }
    // Sets the same global flag that StructuringHostOver reads, so a drag begun through one host
    // is seen through the other.
    void setTreeDragStarted(bool value) override { ::treeDragStarted() = value; }
};

// Does its work in the constructor of the global object below, which runs during static
// initialisation.
struct InstallStructuringWindowHost {
    InstallStructuringWindowHost() {
        // Static, so that the host lives on after this constructor returns; an ordinary local
        // would be destroyed before the first pane could use it.
        static StructuringWindowHostOver host;
        installStructuringWindowHost(host);
    }
} gInstallStructuringWindowHost;

} // namespace
