// Moved to shell/WindowParts.h; this header stays until every include reads
// the new place.
#pragma once
#include "shell/WindowParts.h"
