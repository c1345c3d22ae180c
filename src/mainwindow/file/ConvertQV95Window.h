// The window's side of the older-model conversion: the converter run for the
// window's file, its progress and the converted model opened in the window.
#pragma once

class frmMain;

namespace Functions {

// Converts the ".qv1" file named by m.mAppFilename and opens the result.
void subConvertQV95Model(frmMain &m);

} // namespace Functions
