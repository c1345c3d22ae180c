#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "model/ChangeFollower.h"
#include "model/ModelContext.h"

AssessmentCommands::AssessmentCommands(ModelContext &model, std::unique_ptr<AssessmentHost> host)
    : mHost(std::move(host)), m(model), w(*mHost) {
    // Made on first use: the views start from the model's own comparison.
    mShown = m.ownComparison();
    followChanges();
}

AssessmentCommands::~AssessmentCommands() = default;
