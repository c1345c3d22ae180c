// The restructuring commands' host over their window, made by the factory the
// main window installed.
#include "hierarchy/restructure/RestructureHost.h"

#include "platform/QvError.h"

namespace {
RestructureHostFactory installedFactory = nullptr;
}

void installRestructureHost(RestructureHostFactory factory) { installedFactory = factory; }

std::unique_ptr<RestructureHost> restructureHost(frmMain &window) {
    if (!installedFactory) throw QvError(QStringLiteral("No main window installed the restructuring's host."));
    return installedFactory(window);
}
