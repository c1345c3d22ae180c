// The main window's mapping members and the free functions of namespace
// Mapping other code calls: forwarders to the window's mapping commands
// (external/MappingCommands.h).
#include "mainwindow/frmMain.h"

#include "external/MappingCommands.h"
#include "external/MappingState.h"

void frmMain::subPlaceMapIndicators() { mMapping->subPlaceMapIndicators(); }

void frmMain::subSetupMappingTools(bool setUp, bool normalizeVisible) { mMapping->subSetupMappingTools(setUp, normalizeVisible); }

void frmMain::mnuMappingDelete_Click(const QString &columnKey) { mMapping->mnuMappingDelete_Click(columnKey); }

void frmMain::mnuViewMapKey_Click() { mMapping->mnuViewMapKey_Click(); }

void Mapping::MapIndicatorAdd(frmMain &w) { w.mMapping->MapIndicatorAdd(); }

void Mapping::MapIndicatorRemove(frmMain &w) { w.mMapping->MapIndicatorRemove(); }

void Mapping::mnuMappingAddChange_Click(frmMain &w) { w.mMapping->mnuMappingAddChange_Click(); }
