// The one forwarder of shell/TabSupport.h that returns a tree node, defined
// here so that the header needs no tree control.
#include "shell/TabSupport.h"

#include "platform/tree/TreeControl.h"

namespace Tabs {

TreeNode selectedNode(frmMain &m) { return Shell::tabs->selectedNode(m); }

} // namespace Tabs
