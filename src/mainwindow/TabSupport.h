// Moved to shell/TabSupport.h; this header stays until every include reads
// the new place.
#pragma once
#include "shell/TabSupport.h"
