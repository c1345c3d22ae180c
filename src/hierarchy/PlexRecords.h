// The records of a plex of nodes handed between sessions' models, as the
// hierarchy area and the automation include them; they are the model's
// (model/PlexRecords.h).
#pragma once
#include "model/PlexRecords.h"
