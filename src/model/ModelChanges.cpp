/*
 * Counts each noted change, updates the unsaved state and emits the change, stamped with the
 * current editor if it names none.
 */
#include "model/ModelChanges.h"

ModelChanges::ModelChanges(bool &unsaved) : mUnsaved(unsaved) {}

ModelChanges::~ModelChanges() = default;

void ModelChanges::note(const ModelChange &change) {
    // One count for each kind, Properties the last of them.
    if (change.kind >= 0 && change.kind <= ModelChange::Properties) ++mNoted[change.kind];
    // NotUserChanges outranks Opening: under it, not even the mark for the open's end is set.
    if (mNotUser == 0) {
        if (mOpenings > 0)
            mUnsavedAtOpen = true;
        else
            setUnsaved(true);
    }
    if (change.origin || !mOrigin) {
        emit changed(change);
        return;
    }
    ModelChange made = change;
    made.origin = mOrigin;
    emit changed(made);
}

void ModelChanges::setUnsaved(bool unsaved) {
    // Comes before the early return, so a model already counted as saved still drops the pending
    // mark.
    if (!unsaved) mUnsavedAtOpen = false;
    if (mUnsaved == unsaved) return;
    mUnsaved = unsaved;
    emit unsavedChanged(unsaved);
}
