// Moved to help/Help.h; this header stays until every include reads the new
// place.
#pragma once
#include "help/Help.h"
