// Moved to shell/WindowHandle.h; this header stays until every include reads
// the new place.
#pragma once
#include "shell/WindowHandle.h"
