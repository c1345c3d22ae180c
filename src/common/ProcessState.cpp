#include "common/ProcessState.h"

// The accessors that open the window (modelOf, widgetOf, ...) are the
// window's (shell/WindowHandle.h), so this file needs no window header;
// the current window's model and widget are read through what it installs.

namespace {
ModelContext *(*gModelReader)() = nullptr;
QWidget *(*gWidgetReader)() = nullptr;
} // namespace

void setCurrentWindowReaders(ModelContext *(*model)(), QWidget *(*widget)()) {
    gModelReader = model;
    gWidgetReader = widget;
}

CurrentWindowReaders currentWindowReaders() { return {gModelReader, gWidgetReader}; }

ModelContext *currentModel() { return gModelReader ? gModelReader() : nullptr; }

QWidget *currentWindowWidget() { return gWidgetReader ? gWidgetReader() : nullptr; }

ProcessState &gProcess() {
    static ProcessState state;
    return state;
}
