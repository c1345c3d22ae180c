#include "common/ProcessState.h"

// The accessors that open the window (currentModel, modelOf, ...) are defined
// in mainwindow/WindowParts.cpp, so this file needs no window header.

ProcessState &gProcess() {
    static ProcessState state;
    return state;
}
