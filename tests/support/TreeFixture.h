// A main window with a hierarchy in its tree and the records behind it, for
// the tests of the tree view and of what the window does with the model. The
// model is built by the steps of ModelSteps.h on the window's model (model);
// a test of the model alone takes ModelTree.h instead. The window is held
// opaque, as WindowCalls.h holds it: the window's parts are reached through
// WindowParts.h and WindowCalls.h, and a test that works the window's own
// members includes frmMain.h itself.
#pragma once
#include "ModelFixture.h"
#include "ModelSteps.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "common/ProcessState.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/HierarchyTree.h"
#include "model/ModelContext.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "shell/WindowHandle.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <memory>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"

namespace QvTest {
// The window a TreeFixture works on, made before the steps take its model.
struct FixtureWindow {
    QvTest::WindowPtr owner = QvTest::newWindow();
    frmMain &m = *owner;
};
} // namespace QvTest

struct TreeFixture : QvTest::FixtureWindow, QvTest::ModelSteps {
    TreeFixture();
    Tool tool(const char *key, ToolKind kind = ToolKind::Button);
    int state(const char *key);
    // Shows the window at the given size and waits until it is on screen.
    void showWindow(int width, int height);
    // Shows the window with every node of its tree expanded.
    void showExpanded();

    // The sample model built as Sample.ahp in the test folder folder, loaded
    // as the facilitator without a name (on the test's script) and the
    // window shown at the given size.
    void openSample(Prompt::ScriptedResponder &script, const QString &folder, int width, int height);
};
