// A benchmark never waits for an answer: from the start of every benchmark
// program any prompt ends the program at once, naming the prompt on the
// standard error (scripts/bench shows it as the benchmark's failure). A
// benchmark that answers prompts installs its own responder and puts this
// one back with restore().
#pragma once
#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace Prompt { class Responder; }

namespace BenchPrompts {

// The responder that stops the program at any prompt.
std::shared_ptr<Prompt::Responder> stopper();
// Installs stopper() again (in place of a benchmark's own responder).
void restore();
// Installs a responder that gives each message whose text holds one of the
// pieces its button, as the user of the benchmark's command would, and
// stops the program at any other prompt.
void answer(std::vector<std::pair<QString, int>> messages);

} // namespace BenchPrompts
