// Moved to help/UpdateCheck.h; this header stays until every include reads the new
// place.
#pragma once
#include "help/UpdateCheck.h"
