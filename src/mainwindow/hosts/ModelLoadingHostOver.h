// Opening a model over a main window: its model and the host over the
// window's own parts (mainwindow/file/ModelLoading.h).
#pragma once

class frmMain;

namespace ModelLoadingOver {
// Loads the model the window's model names (mLocation, mModelName) into it.
void subFileLoad(frmMain &window);
// The window's model reset with its trees: a blank window, no model open.
void Initialize(frmMain &window);
}
