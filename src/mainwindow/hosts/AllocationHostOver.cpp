/*
 * Passes the resource allocation's requests on to a main window and keeps nothing of its own
 * beyond a reference to that window. The window is reached through the shell helpers widgetOf,
 * WindowParts and Tabs, so no member of frmMain is named here. Callers get a shared_ptr to the
 * abstract AllocationHost, so several holders can keep the host, but the window has to outlive
 * their use of it.
 */
#include "mainwindow/hosts/AllocationHostOver.h"

#include "allocation/AllocationHost.h"
#include "datagrid/DataGridView.h"
#include "platform/toolbars/ToolbarControl.h"
#include "shell/TabSupport.h"
#include "shell/WindowHandle.h"
#include "shell/WindowParts.h"

#include <QWidget>

namespace {

class MainWindowAllocationHost final : public AllocationHost {
public:
    explicit MainWindowAllocationHost(frmMain &window) : w(window) {}

    QObject *lifetime() override { return widgetOf(&w); }
    QWidget *promptParent() override { return widgetOf(&w); }
    bool isVisible() override { return widgetOf(&w)->isVisible(); }
    FlexGrid *flxData() override { return WindowParts::flxData(w); }
    void makeDataGridView() override { WindowParts::dataGridView(w); }
    void subSwitchInAltDataGrid() override { WindowParts::subSwitchInAltDataGrid(w); }
    void SetSelectedAlternativesCollection() override { WindowParts::SetSelectedAlternativesCollection(w); }
    bool AltIsSelected(qint16 row) override { return WindowParts::AltIsSelected(w, row); }
    void calcTotals(int row) override { WindowParts::calcTotals(w, row); }
    void subStoreAlternativeFromRow(int row) override { WindowParts::dataGridView(w)->input().subStoreAlternativeFromRow(row); }
    int toolState(const QString &key) override { return Tabs::toolState(w, key); }
    void setToolState(const QString &key, int state) override { Tabs::setToolState(w, key, state); }
    // On false, name is left untouched: there is no toolbar, or it has no ID_cmbPerson tool, which
    // is tested before Tools() asks for it. True can still come with an empty name.
    bool shownParticipant(QString &name) override {
        ToolbarControl *bar = WindowParts::tlbMain(w);
        if (!bar || !bar->ToolExists(QStringLiteral("ID_cmbPerson"))) return false;
        name = bar->Tools(QStringLiteral("ID_cmbPerson")).ComboBox().Text();
        return true;
    }

private:
    frmMain &w;
};

} // namespace

std::shared_ptr<AllocationHost> allocationHostOver(frmMain &window) { return std::make_shared<MainWindowAllocationHost>(window); }
