#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"

AssessmentCommands::AssessmentCommands(ModelContext &model, std::unique_ptr<AssessmentHost> host)
    : mHost(std::move(host)), m(model), w(*mHost) {}

AssessmentCommands::~AssessmentCommands() = default;
