// The structuring panes' host over a main window: each method hands over to
// the window's member or function of the same name.
#include "mainwindow/hosts/StructuringHostOver.h"
#include "structuring/StructuringHost.h"

#include "shell/WindowHandle.h"
#include "shell/WindowParts.h"
#include "mainwindow/frmMain.h"
#include "assessment/AssessmentCommands.h"
#include "group/GroupCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "mainwindow/AltsList.h"
#include "platform/tree/TreeControl.h"

namespace {

// Owned by whoever receives it from structuringHostOver and bound to one window for life. Its
// const methods can still hand out widgets that may be changed, because constness of the host does
// not extend to the window behind the reference.
class StructuringHostOver final : public StructuringHost {
public:
    explicit StructuringHostOver(frmMain &w) : w(w) {}

    QWidget *widget() const override { return &w; }
    FlexGrid *flxAlts() const override { return WindowParts::flxAlts(w); }
    FlexGrid *PCs() const override { return WindowParts::PCs(w); }
    QWidget *vsElAltProConHolder() const override { return WindowParts::vsElAltProConHolder(w); }
    QWidget *vsElClusterHolder() const override { return WindowParts::vsElClusterHolder(w); }
    QWidget *vsElTvRightPCs() const override { return w.vsElTvRightPCs; }
    QLabel *lblTreeviewLeftHeader() const override { return w.lblTreeviewLeftHeader; }
    // This and mfrmPrint give out a QPointer, which turns null when the form is destroyed. That
    // matters for frmTC: a model load deletes the old form and makes another, so a caller should
    // test the pointer and ask again rather than keep it.
    QPointer<frmTC> mFrmTC() const override { return w.mFrmTC; }
    QPointer<frmPrint> mfrmPrint() const override { return w.mfrmPrint; }

    bool mDragCopy() const override { return w.mDragCopy; }
    // Writes the window's own flag, so the value outlasts this host and is what mDragCopy()
    // returns next.
    void setDragCopy(bool value) override { w.mDragCopy = value; }
    bool mPreviewingOn() const override { return WindowParts::mPreviewingOn(w); }
    bool fcnRevertCopyFirst(const QString &description, const QString &what) override {
        return WindowParts::fcnRevertCopyFirst(w, description, what);
    }
    void pCoverOn(bool turnOn, bool hideText, const QString &text) override { WindowParts::pCoverOn(w, turnOn, hideText, text); }
    void setStatusBarCaption(const QString &text) override { w.setStatusBarCaption(text); }
    void subTVrefresh() override { WindowParts::subTVrefresh(w); }
    void subViewTreeviewPane() override { WindowParts::subViewTreeviewPane(w); }
    void TV_NodeClick(int Index, const TreeNode &Node) override { WindowParts::TV_NodeClick(w, Index, Node); }
    void updatePriorityTxts() override { WindowParts::updatePriorityTxts(w); }
    // Goes straight to the group commands, which must exist by then, as mGroup is not checked.
    void CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation) override {
        w.mGroup->CalculateWRTForAllPlayers(node, forceCalculation);
    }
    Engine::ShownComparison shownComparison() override { return w.assessment()->comparison(); }
    // Worked out from the window's model alone; no AltsList object is needed for it.
    int fcnAltsListRowOffset() const override { return AltsList::fcnAltsListRowOffset(w.model()); }
    void subDeleteNodeAndPutInTrash(const TreeNode &NodeToDelete) override { w.hierarchyCommands().subDeleteNodeAndPutInTrash(NodeToDelete); }
    // Returns the node that the hierarchy commands hand back, so the caller can go on working with
    // the new child.
    TreeNode addChild(const TreeNode &parent, const QString &name, const char *who) override {
        return w.hierarchyCommands().addChild(parent, name, who);
    }

    // The leading :: is needed: without it the name would find this method again and the call
    // would never end.
    bool treeDragStarted() const override { return ::treeDragStarted(); }
    // The global function returns a reference, so assigning to the call sets the flag. It takes no
    // window: the drag state is shared by the panes of all windows, not kept for each.
    void setTreeDragStarted(bool value) override { ::treeDragStarted() = value; }

private:
    frmMain &w;
};

} // namespace

// Each call makes a separate host, but two hosts over one window act on the same members. The
// window must outlive them.
std::unique_ptr<StructuringHost> structuringHostOver(frmMain &window) { return std::make_unique<StructuringHostOver>(window); }
