// The options dialog over a main window: its model and the host over the
// window's own parts (mainwindow/frmOptions.h).
#pragma once
#include <memory>

class OptionsHost;
class frmMain;

namespace OptionsOver {
std::unique_ptr<OptionsHost> optionsHost(frmMain &window);
// The command ID_Options on the window: the dialog over it edits its model's options.
void subShowOptions(frmMain &window);
} // namespace OptionsOver
