// The structuring panes' requests go to the main window's members.
#include "structuring/StructuringHost.h"

#include "mainwindow/frmMain.h"

namespace {

// Passes the structuring panes' requests on to the members of one frmMain and keeps no state of
// its own, so what the panes read is the window's present value.
class MainWindowStructuringHost final : public StructuringHost {
public:
    explicit MainWindowStructuringHost(frmMain &w) : w(w) {}
    bool mDragCopy() const override { return w.mDragCopy; }
    void setDragCopy(bool value) override { w.mDragCopy = value; }
    void setStatusBarCaption(const QString &text) override { w.setStatusBarCaption(text); }
    void CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation) override {
        w.CalculateWRTForAllPlayers(node, forceCalculation);
    }
    int fcnAltsListRowOffset() const override { return w.fcnAltsListRowOffset(); }
    void subDeleteNodeAndPutInTrash(const TreeNode &NodeToDelete) override { w.subDeleteNodeAndPutInTrash(NodeToDelete); }
    QPointer<frmTC> mFrmTC() const override { return w.mFrmTC; }
    QPointer<frmPrint> mfrmPrint() const override { return w.mfrmPrint; }
    QLabel *lblTreeviewLeftHeader() const override { return w.lblTreeviewLeftHeader; }
    QWidget *vsElTvRightPCs() const override { return w.vsElTvRightPCs; }

private:
    // Held by reference and not owned: the window must outlive this object.
    frmMain &w;
};

} // namespace

// The caller owns the result and hands it to the StructuringPanes constructor, which keeps it for
// the life of the panes.
std::unique_ptr<StructuringHost> structuringHost(frmMain &window) { return std::make_unique<MainWindowStructuringHost>(window); }
