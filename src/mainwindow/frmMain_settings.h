// Moved to common/StartupSettings.h; this header stays until every include
// reads the new place.
#pragma once
#include "common/StartupSettings.h"
