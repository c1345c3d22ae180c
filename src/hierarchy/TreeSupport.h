// What the tree view's members need beside the nodes (hierarchy/TreeNodes.h):
// the tree's focus and the tools of the main toolbar reached by key (a tool
// that is not there is left alone).
#pragma once
#include "shell/TabSupport.h"
#include "hierarchy/TreeNodes.h"

#include <QList>
#include <QString>

class frmMain;
class ModelContext;
class TreeNode;
class TreeControl;
class ToolbarControl;

namespace TreeSupport {

bool toolExists(frmMain &m, const QString &key);
using Tabs::toolState;                                  // 0 when there is no such tool
// Sets a tool's state as a change of the program's: the dispatch ignores the
// tool events that result. The other tool of an exclusive pair is unchecked.
void setToolState(frmMain &m, const QString &key, int state);
void setToolShown(frmMain &m, const QString &key, bool visible, bool enabled);
void setToolVisible(frmMain &m, const QString &key, bool visible);
// The same on the toolbar bar of the model's window (none when null).
bool toolExists(ToolbarControl *bar, const QString &key);
void setToolState(ModelContext &model, ToolbarControl *bar, const QString &key, int state);
void setToolShown(ToolbarControl *bar, const QString &key, bool visible, bool enabled);
void setToolVisible(ToolbarControl *bar, const QString &key, bool visible);

// Gives the tree the input focus (only when it is visible, if asked); failures are ignored.
void focusTree(TreeControl *tree, bool onlyWhenVisible = true);

} // namespace TreeSupport
