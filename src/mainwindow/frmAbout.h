// Moved to help/frmAbout.h; this header stays until every include reads the new
// place.
#pragma once
#include "help/frmAbout.h"
