// The hierarchy's host when there is no window (as NullHosts.h has the
// assessment's): the tree is the one that shows the model (TreeViews::mtv),
// the window's flags are held as the commands set them, its toolbar holds
// only the tools the test adds, the caption, the list beside the tree, the
// tabs and the model view's tree are those the test holds (none unless
// given), a new node's ID and records come from the model as the window's
// edits give them, and the trash can's window is made by the commands and
// held here. A command that reaches a part of the window a model alone does
// not have (the panes, the data grid, a tab shown or hidden, another main
// window) throws QvTest::MissingHostPart naming it; the
// options dialog it shows is the one over the model (NullHostsStructuring.h).
// And a model made the current one without a window, for the common layer's
// functions that read the current model (CurrentModel).
//
//   auto c = QvTest::hierarchyCommands(model);
//   c->subAddChild(parent, "Cost", added);
//   HierarchyModel f;   // or a model with its tree and the commands
//   Restructure::mnuEditRollupWhat_Click(model, *QvTest::restructureHost(model, f.commands()), 1);
//   f.commands().mnuEditFind_Click();
//   const QvTest::CurrentModel current(model);
#pragma once
#include "ModelTree.h"
#include "NullHosts.h"

#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/HierarchyHost.h"
#include "common/ProcessState.h"
#include "hierarchy/TreeViews.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QVariant>
#include <functional>
#include <memory>

class AltsList;
class QLabel;
class QTimer;
class RestructureHost;

namespace QvTest {

// The one control of the window a test of the commands holds itself and
// hands to the host (null: the host has none).
struct HierarchyParts {
    QLabel *lblTreeviewLeftHeader = nullptr;   // the caption above the tree
    FlexGrid *flxAlts = nullptr;   // the list beside the tree, filled by the list's own steps
    QLabel *lblSynMode = nullptr;   // the synthesis mode's caption above the list
    TabStrip *Tab1 = nullptr;   // the window's tabs, whose current one the commands read
    TreeControl *TV1 = nullptr;   // the model view's tree, once its events reach the commands
};

// The hierarchy's commands over the model m alone, on that host, with the
// parts given (read as the commands ask, so a test may set them later). The
// commands follow m's changes as the window's do.
std::unique_ptr<HierarchyCommands> hierarchyCommands(ModelContext &m, const HierarchyParts *parts = nullptr);

// The restructuring commands' host over the model m alone: what they ask of
// their window goes to the hierarchy's commands given (the trash can, the
// node numbering, the tree's redraw, the revert copy first, a sibling or an
// alternative added) and to those commands' host (the list beside the tree,
// the tabs, the comparison shown, the tools, the group's recalculation); no
// cover, no status line, no pane to show and no document open. The model
// view's tree is the one that showed m when the host was made; the automatic
// save's timer is autoSave (null: none); the model is read again after a
// failure by reload, and a command that must read it again without one
// throws QvTest::MissingHostPart.
std::unique_ptr<RestructureHost> restructureHost(ModelContext &m, HierarchyCommands &commands, QTimer *autoSave = nullptr,
                                                 std::function<void()> reload = {});

// The window's state the host of those commands holds as they set it
// (mCalledOptionsFromTab and the like), by the window member's name.
QVariant held(HierarchyHost &host, const char *name);

// The names of the children of the tree's node key, as the model's
// definitions hold them.
inline QStringList childNames(ModelContext &m, const QString &key) {
    QStringList out;
    for (const TreeNode &c : TreeViews::mtv(m)->Nodes(key).ChildNodes()) out << m.mcNodeDefs.Item(c.Key()).NodeName;
    return out;
}

// The model's active alternatives (their AIDs), in order.
inline QStringList activeAlternatives(const ModelContext &m) {
    QStringList out;
    for (const QString &a : m.mcAltsActive) out << a;
    return out;
}

// The model m as the current main window's model for the guard's life, with
// no window (for the common layer's tests): what the common layer reads of
// the current model (the log's model name, its database, the facilitator's
// password, the alternatives a box offers) is m's, and its questions have no
// parent. The readers installed before come back at the end.
class CurrentModel {
public:
    explicit CurrentModel(ModelContext &m);
    ~CurrentModel();
    CurrentModel(const CurrentModel &) = delete;
    CurrentModel &operator=(const CurrentModel &) = delete;

private:
    ModelContext *mModelBefore;
    CurrentWindowReaders mBefore;
};

} // namespace QvTest

// A model alone with its tree (ModelTree.h) and the hierarchy's commands
// over it, made on first use as the window makes its own; the window's
// flags the commands keep are read through host().
struct HierarchyModel : ModelTree {
    QvTest::HierarchyParts parts;
    HierarchyCommands &commands() {
        if (!mCommands) mCommands = QvTest::hierarchyCommands(model, &parts);
        return *mCommands;
    }
    HierarchyHost &host() { return commands().host(); }
    // A tool of the window's toolbar, added when missing; its state.
    Tool tool(const char *key, ToolKind kind = ToolKind::Button) {
        ToolbarControl &bar = *host().tlbMain();
        const QString k = QString::fromLatin1(key);
        if (!bar.ToolExists(k)) bar.AddTool(k, k, kind);
        return bar.Tools(k);
    }
    int state(const char *key) { return host().tlbMain()->Tools(QString::fromLatin1(key)).State(); }
    // The window's view tools that the commands set (the priority fills,
    // the local and global priorities, the mode, the auto redraw, the
    // conversions), added as the window's toolbar has them.
    void viewTools();
    QVariant held(const char *name) { return QvTest::held(host(), name); }
    TreeControl *mtv() { return TreeViews::mtv(model); }
    TreeControl *mtvTrash() { return TreeViews::mtvTrash(model); }
    // The window's tabs (their captions as the window has them), made on
    // first use and handed to the host; switching them enters no view.
    TabStrip &tabs();
    // The model's tree as the window's model view holds it: its clicks,
    // keys, label edits, focus and drops handed to the commands, every node
    // expanded, shown on screen (a window of its own) and waited for.
    void showTree();
    // The list beside the tree, as the window always has one: made on first
    // use and handed to the host, which fills it by the list's own steps.
    FlexGrid &flxAlts();
    AltsList &altsList();

private:
    std::unique_ptr<FlexGrid> mList;
    std::unique_ptr<TabStrip> mTabs;
    std::unique_ptr<HierarchyCommands> mCommands;   // goes before the model's tree
};
