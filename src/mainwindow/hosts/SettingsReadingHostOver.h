// The start-up's reading of the settings over a main window: its model and
// the host over the window's own parts (mainwindow/SettingsReading.h).
#pragma once

class frmMain;

namespace SettingsReadingOver {
// Reads the saved settings into the window's model and onto the window; runA
// false for a web host's window (only the fonts and recent files).
void subReadStartupSettings(frmMain &window, bool runA);
}
