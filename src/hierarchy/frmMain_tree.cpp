// The hierarchy tree of the model view: its pictures and the reactions to the
// user's clicks and keys. A click or a move with the keys refills the list
// beside the tree and shows the node's document; the right button opens the
// tree's edit menu on the model view.
#include "mainwindow/frmMain.h"

#include "common/Guards.h"
#include "engine/EngineSupport.h"
#include "hierarchy/TreeImages.h"
#include "hierarchy/TreeSupport.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

using namespace TreeSupport;

namespace {

// The selection moved to another branch: neither the node nor its parent is
// the node selected before, nor one of its ancestors.
bool otherBranch(const TreeNode &before, const TreeNode &now) {
    if (before.isNull() || now.isNull()) return true;
    if (now.Index() == 1) return true;
    for (TreeNode a = before; !a.isNull(); a = a.Parent())
        if (a == now || a == now.Parent()) return false;
    for (TreeNode a = now.Parent(); !a.isNull(); a = a.Parent())
        if (a == before) return false;
    return true;
}

} // namespace

void frmMain::subConnectTreeEvents() {
    if (!TV1) return;
    subSetTreeImageList(mTreeImagesLarge);
    TreeControl *tv = TV1;
    auto previous = std::make_shared<TreeNode>();
    connect(tv, &TreeControl::MouseDown, this, [this, tv, previous](int button, int, int, int) {
        mButton = button;
        *previous = selectedNode(tv);
    });
    connect(tv, &TreeControl::NodeClick, this, [this, tv, previous](const TreeNode &node) {
        if (mTVRefreshing || node.isNull()) return;
        // A click never takes the window down; the list keeps what it showed.
        Guards::Quietly("TV_NodeClick", [&] {
            if (mButton == 2 && Tab1 && Tab1->CurrTab() == 0) {
                tv->setSelectedItem(node);
                subShowTreeviewPopup();
                return;
            }
            if (toolState(*this, QStringLiteral("ID_chkAutoRedraw")) == 1 && otherBranch(*previous, node)) subRedraw();
            updatePriorityTxts(node);
            loadDocument(node.Key());
        });
    });
    connect(tv, &TreeControl::KeyUp, this, [this, tv](int keyCode, int) {
        // Home, End, Page Up/Down and the arrow keys move the selection.
        if (keyCode < 33 || keyCode > 40 || mTVRefreshing) return;
        Guards::Quietly("TV_KeyUp", [&] {
            const TreeNode sel = selectedNode(tv);
            if (sel.isNull()) return;
            updatePriorityTxts(sel);
            loadDocument(sel.Key());
        });
    });
}
