// Whether the session holds work that the model file lacks, and what a
// session that leaves its changes behind tells of a file changed outside it
// (it writes nothing into the file either way).
#pragma once

#include <QString>

class ModelContext;
class QWidget;

namespace SavedState {
// Notes the model file as it is now as the saved state (after an open, a
// save or a revert): a change of it found later is news again.
void note(ModelContext &m);
// Says that another program or session changed the model file (change, in
// the words of ModelContext::fcnModelFileChanged) and that it was left as it
// is; once for each change, however many steps of leaving the model meet it.
void sayChangedOutside(ModelContext &m, const QString &change, QWidget *parent);
// change has been said already (by a save refused for it).
void changeWasSaid(ModelContext &m, const QString &change);
// The session holds work that no save has put in the model file: the
// model's edits, or committed writes into its working copy that no save has
// published (an operation that wrote rows and noted nothing, the second
// connection of a window or an export). What the closing question, the end
// of the desktop session, the recovery copy and the host go by
// (UnsavedWork::any, for readers below the window).
bool hasUnsavedWork(const ModelContext &m);
// The working copy holds committed writes that no save has published (a
// save that was refused leaves them so).
bool hasUnpublishedWrites(const ModelContext &m);
} // namespace SavedState
