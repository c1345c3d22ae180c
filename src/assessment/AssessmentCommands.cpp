#include "assessment/AssessmentCommands.h"
#include "engine/EngineState.h"
#include "assessment/AssessmentHost.h"
#include "model/ChangeFollower.h"

AssessmentCommands::AssessmentCommands(ModelContext &model, std::unique_ptr<AssessmentHost> host)
    : mHost(std::move(host)), m(model), w(*mHost) {
    // Made on first use: the views start from the model's own comparison.
    mShown = Engine::shownComparison(m);
    followChanges();
}

AssessmentCommands::~AssessmentCommands() = default;
