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
// The session holds work that no save has put in the model file: the
// model's edits, or committed writes into its working copy that no save has
// published (an operation that wrote rows and noted nothing, the second
// connection of a window or an export). What the closing question, the end
// of the desktop session and the recovery copy go by.
bool hasUnsavedWork(const ModelContext &m);
// The working copy holds committed writes that no save has published (a
// save that was refused leaves them so).
bool hasUnpublishedWrites(const ModelContext &m);
// Puts the last saved state of model (the session's newest "After Save"
// point, else "ORIGINAL") back over it through a checked successor, while
// the session works on another file: empty when done, else why not, with
// model as it was.
QString putBack(ModelContext &m, const QString &model);
} // namespace SavedState
