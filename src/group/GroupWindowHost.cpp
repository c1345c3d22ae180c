// The factory of the host over a main window, installed by the window.
#include "group/GroupWindowHost.h"

namespace {
GroupWindowHostFactory gGroupWindowHostFactory = nullptr;
}   // namespace

void installGroupWindowHostFactory(GroupWindowHostFactory factory) { gGroupWindowHostFactory = factory; }

std::unique_ptr<GroupWindowHost> groupWindowHost(frmMain &window) { return gGroupWindowHostFactory(window); }
