// The few fields of the model that callers all over the program read or set
// one at a time (the event pumps' flag, the file's name, the participant
// shown, the tool-state flag), reached through functions whose bodies know
// the model, so that a file needing only these does not include
// ModelContext.h and is not recompiled by every change of it.
#pragma once
#include <QString>

class ModelContext;
class ModelChanges;
class ModelWindowHooks;

namespace ModelFields {

// Raised around our own event pumps; handlers ignore events then.
bool &callFromDoEvents(ModelContext &m);
// Lowered while the program, not the user, sets the tools' states.
bool &stateWasChangedByUser(ModelContext &m);
// The model file's full path (or a server model's display name); empty when
// no model is open.
const QString &appFilename(const ModelContext &m);
// The model file's name (a server model's database).
const QString &modelName(const ModelContext &m);
// The model file's folder with its trailing separator, or empty.
const QString &location(const ModelContext &m);
// The participant shown.
float pid(const ModelContext &m);
// The model's owner is working.
bool facilitator(const ModelContext &m);
// The synthesis shown: -1 ideal, 0 distributive.
qint16 synIdeal(const ModelContext &m);
// The pairwise grid in use, 1 to 3.
qint16 flexMode(const ModelContext &m);
// The active alternatives' count.
int activeAlternativeCount(const ModelContext &m);
// What the tree shows below a node: 1 alternatives, 2 the selected node's children.
int showAlternativesOrChildren(const ModelContext &m);
// The data grid's column where the next user-defined column goes; the
// objectives' columns follow it.
qint16 udCol(const ModelContext &m);
// The revert dialog's choice.
int &revertTo(ModelContext &m);
ModelChanges &changes(ModelContext &m);
ModelWindowHooks &windowHooks(ModelContext &m);

} // namespace ModelFields
