// The hierarchy's commands are made with the model they edit and the host
// over the window they run in.
#include "hierarchy/HierarchyCommands.h"

#include "hierarchy/HierarchyHost.h"
#include "hierarchy/TreeFollower.h"
#include "hierarchy/TreeViews.h"

#include <utility>

HierarchyCommands::HierarchyCommands(ModelContext &model, std::unique_ptr<HierarchyHost> host)
    : m(model), mHost(std::move(host)), w(*mHost), mtv(TreeViews::mtv(model)), mFollower(std::make_unique<TreeFollower>(*this)) {}

HierarchyCommands::~HierarchyCommands() = default;
