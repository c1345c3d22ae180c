// The allocation's host over the main windows: each method hands over to the
// window's member or function of the same name. Installed as the library
// loads, before any window or allocation exists.
#include "allocation/AllocationHost.h"

#include "help/Help.h"
#include "shell/TabSupport.h"
#include "shell/WindowHandle.h"
#include "shell/WindowParts.h"

namespace {

class AllocationHostOver final : public AllocationHost {
public:
    ModelContext *modelOf(frmMain *window) override { return ::modelOf(window); }
    ModelContext *modelOf(const QPointer<frmMain> &window) override { return ::modelOf(window); }
    QWidget *widgetOf(frmMain *window) override { return ::widgetOf(window); }
    QWidget *widgetOf(const QPointer<frmMain> &window) override { return ::widgetOf(window); }
    frmMain *windowOf(const QPointer<frmMain> &window) override { return ::windowOf(window); }
    QPointer<frmMain> guardedWindow(frmMain *window) override { return ::guardedWindow(window); }

    FlexGrid *flxData(frmMain &w) override { return WindowParts::flxData(w); }
    DataGridView *dataGridView(frmMain &w) override { return WindowParts::dataGridView(w); }
    bool AltIsSelected(frmMain &w, qint16 row) override { return WindowParts::AltIsSelected(w, row); }
    void calcTotals(frmMain &w, int row) override { WindowParts::calcTotals(w, row); }
    void SetSelectedAlternativesCollection(frmMain &w) override { WindowParts::SetSelectedAlternativesCollection(w); }
    void subSwitchInAltDataGrid(frmMain &w) override { WindowParts::subSwitchInAltDataGrid(w); }

    ToolbarControl *tlbMain(frmMain &w) override { return WindowParts::tlbMain(w); }
    int toolState(frmMain &w, const QString &key) override { return Tabs::toolState(w, key); }
    void setToolState(frmMain &w, const QString &key, int state) override { Tabs::setToolState(w, key, state); }

    void subShowHelpContext(int context) override { modHTMLHelp::subShowHelpContext(context); }
    void subShowHelpQuickStartGuide() override { modHTMLHelp::subShowHelpQuickStartGuide(); }
    void subShowHelpTutorials() override { modHTMLHelp::subShowHelpTutorials(); }
    void subLaunchWebPage(QWidget *owner, const QString &keyword, const QString &address) override {
        modHTMLHelp::subLaunchWebPage(owner, keyword, address);
    }
    void subShowAbout() override { modHTMLHelp::subShowAbout(); }
};

struct InstallAllocationHost {
    InstallAllocationHost() {
        static AllocationHostOver host;
        Allocation::installHost(host);
    }
} gInstallAllocationHost;

} // namespace
