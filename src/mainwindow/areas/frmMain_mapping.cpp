// The main window's mapping members and the free functions of namespace
// Mapping other code calls: forwarders to the window's mapping commands
// (external/MappingCommands.h).
// The window's side of the area in one file: below the forwarders, the
// adapter of the area's host over the window, which its commands ask it through.
#include "mainwindow/frmMain.h"

#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridView.h"
#include "external/ExternalWindowHost.h"
#include "external/MappingCommands.h"
#include "external/MappingState.h"
#include "external/frmCreateMapping.h"
#include "shell/TabSupport.h"
#include "shell/WindowParts.h"
#include "platform/grid/FlexGrid.h"
#include "assessment/AssessmentCommands.h"
#include "group/GroupCommands.h"
#include "mainwindow/hosts/RevertingHostOver.h"
#include "mainwindow/hosts/ClosingHostOver.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"

#include <memory>

void Mapping::MapIndicatorAdd(frmMain &w) { w.mMapping->MapIndicatorAdd(); }

void Mapping::MapIndicatorRemove(frmMain &w) { w.mMapping->MapIndicatorRemove(); }

void Mapping::mnuMappingAddChange_Click(frmMain &w) { w.mMapping->mnuMappingAddChange_Click(); }

// What the external area asks of a main window (external/ExternalWindowHost.h),
// each forwarded to the window member it is named after; and the mapping
// state the window holds as a child object.
namespace {

// What the server dialogs and the linked data ask of the window, each forwarded to its member.
class WindowExternalHost final : public ExternalWindowHost {
public:
    explicit WindowExternalHost(frmMain &w) : w(w) {}
    int fcnSaveAndContinueOrRevert(bool noPrompt) override { return ClosingOver::fcnSaveAndContinueOrRevert(w, noPrompt); }
    void subRevertToLastSave() override { RevertingOver::subRevertToLastSave(w); }
    void mnuFileClose_Click() override { FileCommandsOver::mnuFileClose_Click(w); }
    bool FileExists(const QVariant &name) override { return FileCommandsOver::FileExists(w, name); }
    QWidget *window() override { return &w; }
    void subFileLoad() override { WindowParts::subFileLoad(w); }
    void pCoverOn(bool on) override { WindowParts::pCoverOn(w, on); }
    void setIEDGScroll(bool value) override { w.mIEDGScroll = value; }
    void subDataToValuesViaFormulas(const QString &WRT) override { w.subDataToValuesViaFormulas(WRT); }
    void subFlxDataToValuesViaFormulas(int row, int col) override { w.assessment()->subFlxDataToValuesViaFormulas(row, col); }
    void subPlaceMapIndicators() override { w.mMapping->subPlaceMapIndicators(); }
    void cmbPerson_Click() override { w.mGroup->cmbPerson_Click(); }
    FlexGrid *flxData() override { return w.flxData; }
    DataGridView &view() override { return DataGridSupport::view(w); }
    bool mEnteringDataGrid() const override { return w.mEnteringDataGrid; }
    ToolbarControl *tlbMain() override { return w.tlbMain; }
    int toolState(const QString &key) override { return Tabs::toolState(w, key); }
    void setToolState(const QString &key, int state) override { Tabs::setToolState(w, key, state); }
    void setToolEnabled(const QString &key, bool on) override { Tabs::setToolEnabled(w, key, on); }
    void setToolVisible(const QString &key, bool on) override { Tabs::setToolVisible(w, key, on); }
    MappingState *findMappingState() override { return MappingState::find(w); }
    MappingState &mappingState() override { return MappingState::of(w); }
    void runCreateMapping() override {
        frmCreateMapping d(w, w.model(), DataGridSupport::view(w).mcColParents, *w.flxData);
        d.run();
    }

private:
    frmMain &w;
};

} // namespace

std::unique_ptr<ExternalWindowHost> ExternalWindowHost::over(frmMain &w) { return std::make_unique<WindowExternalHost>(w); }


MappingState *MappingState::find(const frmMain &w) {
    return w.findChild<MappingState *>(QString(), Qt::FindDirectChildrenOnly);
}

MappingState &MappingState::of(frmMain &w) {
    if (MappingState *s = find(w)) return *s;
    return *new MappingState(&w);
}
