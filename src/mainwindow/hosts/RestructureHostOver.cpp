// The host through which the restructuring commands ask their main window
// (hierarchy/restructure/RestructureHost.h): the trash can is much of what
// they ask.
#include "hierarchy/restructure/RestructureHost.h"

#include "mainwindow/frmMain.h"

#include <memory>

namespace {
// The restructuring commands' requests go to the main window's members.
class MainWindowRestructureHost final : public RestructureHost {
public:
    explicit MainWindowRestructureHost(frmMain &w) : w(w) {}
    void CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation) override {
        w.CalculateWRTForAllPlayers(node, forceCalculation);
    }
    void setStatusBarCaption(const QString &text) override { w.setStatusBarCaption(text); }
    void GetNextNodeID(int Increment, bool RecetToZero) override { w.GetNextNodeID(Increment, RecetToZero); }
    void subDeleteNodeAndPutInTrash(const TreeNode &NodeToDelete) override { w.subDeleteNodeAndPutInTrash(NodeToDelete); }
    TreeControl *fcnTrashTree() override { return w.fcnTrashTree(); }
    void TrashCanIconOn() override { w.TrashCanIconOn(); }
    void subSetAltFlxText() override { w.subSetAltFlxText(); }
    void mnuViewLocalGlobalPriorities_Click(int view) override { w.mnuViewLocalGlobalPriorities_Click(view); }
    bool subCloseAllInfoDocsAndNotes() override { return w.subCloseAllInfoDocsAndNotes(); }

private:
    frmMain &w;
};

struct InstallRestructureHost {
    InstallRestructureHost() {
        installRestructureHost([](frmMain &window) -> std::unique_ptr<RestructureHost> {
            return std::make_unique<MainWindowRestructureHost>(window);
        });
    }
} gInstallRestructureHost;

} // namespace
