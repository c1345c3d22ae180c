// The main window as the help commands see it: what the Help menu asks of
// the window that holds the model, here Help > Check for Update, which runs
// the update check of the first session's window (the one the start-up's
// check belongs to). Declared here as an interface and implemented by the
// main window (mainwindow/hosts/StartingUpHostOver.cpp, beside that check's entry), which
// installs it as its library loads; help/Help.cpp hands the command to it.
#pragma once

class WindowHelpService {
public:
    virtual ~WindowHelpService() = default;

    virtual void subCheckForUpdate() = 0;
};

namespace Shell {
// The main window's implementation, installed as the window's library loads.
inline WindowHelpService *windowHelp = nullptr;
} // namespace Shell
