// Moved to help/frmHelp.h; this header stays until every include reads the new
// place.
#pragma once
#include "help/frmHelp.h"
