#include "model/ModelFields.h"

#include "model/ModelContext.h"

namespace ModelFields {

bool &callFromDoEvents(ModelContext &m) { return m.mCallFromDoEvents; }
bool &stateWasChangedByUser(ModelContext &m) { return m.mStateWasChangedByUser; }
const QString &appFilename(const ModelContext &m) { return m.mAppFilename; }
const QString &modelName(const ModelContext &m) { return m.mModelName; }
const QString &location(const ModelContext &m) { return m.mLocation; }
float pid(const ModelContext &m) { return m.mPID; }
bool facilitator(const ModelContext &m) { return m.mFacilitator; }
qint16 synIdeal(const ModelContext &m) { return m.mSynIdeal; }
qint16 flexMode(const ModelContext &m) { return m.mFlexMode; }
int activeAlternativeCount(const ModelContext &m) { return m.mcAltsActive.Count(); }
int showAlternativesOrChildren(const ModelContext &m) { return m.mShowAlternativesOrChildren; }
qint16 udCol(const ModelContext &m) { return m.mposUDCol; }
int &revertTo(ModelContext &m) { return m.mRevertTo; }
ModelChanges &changes(ModelContext &m) { return m.changes(); }
ModelWindowHooks &windowHooks(ModelContext &m) { return m.windowHooks(); }

} // namespace ModelFields
