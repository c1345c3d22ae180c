// The data grid's side of linked external data: the marks on the headings of
// mapped columns, the mapping items of the menus for the current column,
// deleting a column's link, the map-key column and the map-a-column command.
// Built and held by the main window with its model and its host; the
// window's members and the free functions of namespace Mapping
// (MappingState.h) forward here.
#pragma once
#include <QString>
#include <memory>

class ExternalWindowHost;
class ModelContext;

class MappingCommands {
public:
    MappingCommands(ModelContext &model, std::unique_ptr<ExternalWindowHost> host);
    ~MappingCommands();
    MappingCommands(const MappingCommands &) = delete;
    MappingCommands &operator=(const MappingCommands &) = delete;

    void subPlaceMapIndicators();   // the link marks over the data grid
    void subSetupMappingTools(bool setUp, bool normalizeVisible);
    void mnuMappingDelete_Click(const QString &columnKey);
    void mnuViewMapKey_Click();
    // One mark per grid column, placed; then the mapping tools for the current column.
    void MapIndicatorAdd();
    // One mark per grid column, placed.
    void MapIndicatorRemove();
    // The create-mapping dialog for the grid's current column; once the model
    // has a link, the map-key column is switched on.
    void mnuMappingAddChange_Click();

private:
    ModelContext &m;
    std::unique_ptr<ExternalWindowHost> mHost;
    ExternalWindowHost &w;
};
