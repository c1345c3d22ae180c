// Opening a model of an older layout: the user is asked, two backups are
// taken (a revert copy and the permanent backup beside the model), and the
// open model file is upgraded in place (model/upgrade/LayoutUpgrade). The
// upgrade is all or nothing: when it fails the user is told why and the file
// is left exactly as it was.
#pragma once

class ModelContext;

namespace modTranslateDBversion {

// Upgrades the model that the load has open (its mAdoCn, mVersion).
// True when the model now has the current layout and the load may go on;
// false when the user declined, or the model could not be upgraded (the user
// has been told why). The load reads nothing of the model after false.
bool fcnTranslateDBversion(ModelContext &w);

} // namespace modTranslateDBversion
