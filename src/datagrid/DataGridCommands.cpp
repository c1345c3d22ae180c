// The data grid's commands: made by the main window with its model and a
// host over itself; the view is the window's (made on first use).
#include "datagrid/DataGridCommands.h"

#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelContext.h"

DataGridCommands::DataGridCommands(ModelContext &model, std::unique_ptr<DataGridHost> host)
    : m(model), mHost(std::move(host)), w(*mHost) {}

DataGridCommands::~DataGridCommands() = default;

DataGridView &DataGridCommands::view() { return *w.dataGridView(); }

namespace {
DataGridCommands *(*gCurrentCommandsReader)() = nullptr;
} // namespace

DataGridCommands *DataGridCommands::current() { return gCurrentCommandsReader ? gCurrentCommandsReader() : nullptr; }

void DataGridCommands::setCurrentReader(DataGridCommands *(*reader)()) { gCurrentCommandsReader = reader; }
