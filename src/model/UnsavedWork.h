// Whether an open model holds work that its model file lacks: the one answer
// every reader outside the model asks for, whatever wrote the work (an edit
// in memory, or a command's committed write into the session's working copy
// that no save has published yet).
#pragma once

class ModelContext;

namespace UnsavedWork {
// The session holds work that no save has put in the model file: the
// model's edits, a change the user made, or committed writes of its working
// copy that no save has published. False without a model.
bool any(const ModelContext &m);
// The working copy holds committed writes that no save has published (a
// command's own save into it, a save that was refused).
bool unpublished(const ModelContext &m);
} // namespace UnsavedWork
