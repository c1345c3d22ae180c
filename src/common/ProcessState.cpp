#include "common/ProcessState.h"

#include "mainwindow/frmMain.h"

ProcessState &gProcess() {
    static ProcessState state;
    return state;
}

ModelContext *currentModel() {
    frmMain *main = gProcess().gfrmMain;
    return main ? static_cast<ModelContext *>(main) : nullptr;
}
