// The data grid's commands: made by the main window with its model and a
// host over itself; the view is the window's (made on first use).
#include "datagrid/DataGridCommands.h"

#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridRefresh.h"
#include "datagrid/DataGridView.h"
#include "model/ChangeFollower.h"
#include "model/ModelFields.h"
#include "platform/KeyedCollection.h"

DataGridCommands::DataGridCommands(ModelContext &model, std::unique_ptr<DataGridHost> host)
    : m(model), mHost(std::move(host)), w(*mHost) {
    followChanges();
}

// The data, values and columns of the alternatives, the covering objectives
// (their nodes, formulas, and the priorities and judgments the pairwise
// columns show); not the documents, the participants' table, the allocation
// or the stored settings.
bool DataGridCommands::showsChange(const ModelChange &change) const {
    switch (change.kind) {
    case ModelChange::Data:
    case ModelChange::Alternatives:
    case ModelChange::Formulas:
    case ModelChange::Priorities:
    case ModelChange::Judgments: return true;
    case ModelChange::Nodes: return change.tree != ModelChange::Trash;
    default: return false;
    }
}

void DataGridCommands::followChanges() {
    mFollower = std::make_unique<ChangeFollower>(
        ModelFields::changes(m),
        [this](const ModelChange &change) {
            if (!showsChange(change)) return false;
            // The one place the grid is marked out of date after an edit: as
            // the change is noted, so that the rest of the command (and a tab
            // entered meanwhile) takes the grid for stale.
            ModelFields::flxDataUpToDate(m) = false;
            // Its columns are the covering objectives: a node changed, they are taken anew.
            if (change.kind == ModelChange::Nodes) ModelFields::llcritWhileInFlxData(m) = KeyedCollection<QString>();
            return true;
        },
        [this](const ChangeFollower::Pending &) {
            // A hidden grid stays marked and is filled when its tab is entered.
            if (!ModelFields::flxDataUpToDate(m) && DataGridRefresh::shown(*this)) subSwitchInAltDataGrid();
        });
    mFollower->setEditor(this);
}

ModelChanges &DataGridCommands::changes() { return ModelFields::changes(m); }

DataGridCommands::~DataGridCommands() = default;

DataGridView &DataGridCommands::view() { return *w.dataGridView(); }

namespace {
DataGridCommands *(*gCurrentCommandsReader)() = nullptr;
} // namespace

DataGridCommands *DataGridCommands::current() { return gCurrentCommandsReader ? gCurrentCommandsReader() : nullptr; }

void DataGridCommands::setCurrentReader(DataGridCommands *(*reader)()) { gCurrentCommandsReader = reader; }
