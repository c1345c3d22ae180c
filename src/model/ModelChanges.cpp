#include "model/ModelChanges.h"

ModelChanges::ModelChanges(bool &unsaved) : mUnsaved(unsaved) {}

ModelChanges::~ModelChanges() = default;

void ModelChanges::note(const ModelChange &change) {
    if (mNotUser == 0) setUnsaved(true);
    emit changed(change);
}

void ModelChanges::setUnsaved(bool unsaved) {
    if (mUnsaved == unsaved) return;
    mUnsaved = unsaved;
    emit unsavedChanged(unsaved);
}
