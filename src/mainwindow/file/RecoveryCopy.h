// The unsaved work of a session that has to end without a question (the
// system's request to terminate, a hang-up): the model file stays as the
// last save left it, and the session's changes go into a copy of it in the
// session's backup folder, which the next start offers as unsaved work.
#pragma once
#include <QString>

class ModelContext;

namespace RecoveryCopy {
// What the next start lists the copy as.
QString description();
bool namesUnsavedWork(const QString &description);
// A copy of the working copy a killed run left: the model as the session's
// last completed write left it (a kind of unsaved work).
bool namesLastWrite(const QString &description);
// The start's sentence on such a copy: whether it holds the last completed
// write, or the model before the command a kill stopped, taken back.
QString whatItHolds(const QString &description);
// In a session folder that a stopped run left (held by the caller), the
// working copy its mark names, when that run is gone and the copy is a whole
// model, becomes the next revert copy of the model `base` (after `copies`). Returns that copy, else empty; the
// mark goes either way once the copy was looked at.
QString keepLeftWorkingCopy(const QString &folder, const QString &base, const QStringList &copies);
// Writes the open changes of the model into a new copy of its file, with the
// save's own writer, and keeps the session's backup folder for the next
// start. True when there was nothing to keep or the copy holds it; false,
// with why, when no copy could be made. Asks nothing: the caller makes the
// prompts unattended.
bool leave(ModelContext &w, QString &why);
} // namespace RecoveryCopy
