#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "model/ChangeFollower.h"

AssessmentCommands::AssessmentCommands(ModelContext &model, std::unique_ptr<AssessmentHost> host)
    : mHost(std::move(host)), m(model), w(*mHost) {
    followChanges();
}

AssessmentCommands::~AssessmentCommands() = default;
