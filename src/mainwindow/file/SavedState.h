// Whether the model file still holds the state of the last save: a session
// that leaves its changes behind puts nothing back over a file that does.
#pragma once

#include <QString>

class ModelContext;

namespace SavedState {
// Notes the model file as it is now as the saved state (after an open, a
// save or a revert).
void note(ModelContext &m);
// The model file is still as note() saw it: no write has reached it since.
bool fileIsSaved(const ModelContext &m);
// Puts the last saved state of model (the session's newest "After Save"
// point, else "ORIGINAL") back over it through a checked successor, while
// the session works on another file: empty when done, else why not, with
// model as it was.
QString putBack(ModelContext &m, const QString &model);
} // namespace SavedState
