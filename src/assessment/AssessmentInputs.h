// What the user does on the pairwise and ratings views goes to the
// assessment's commands. The commands are reached through the getter the
// window hands in, so they are made on first use as before.
#pragma once
#include <functional>
#include <memory>

class AssessmentCommands;
class PairwiseInput;
class RatingsInput;

std::unique_ptr<PairwiseInput> pairwiseInputOver(std::function<AssessmentCommands &()> commands);
std::unique_ptr<RatingsInput> ratingsInputOver(std::function<AssessmentCommands &()> commands);
