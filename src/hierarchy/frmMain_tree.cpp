// The hierarchy trees' events, handed to the window's handlers with the
// tree's index (1 the model view's tree, 2 the tree beside the data grid):
// the node click and mouse (frmMain_treemouse.cpp), label editing, keys and
// focus (frmMain_labeledit.cpp), and the drop.
#include "mainwindow/frmMain.h"

#include "platform/tree/TreeControl.h"

namespace {
const char *const kConnected = "qvTreeEventsConnected";
}

void frmMain::subConnectTreeEvents() {
    if (TV1 && !TV1->property(kConnected).toBool()) subSetTreeImageList(mTreeImagesLarge);
    const std::pair<TreeControl *, int> trees[] = {{TV1, 1}, {TV2, 2}};
    for (const auto &[tv, index] : trees) {
        // Each tree once, however often this runs (the second tree comes with the model's reset).
        if (!tv || tv->property(kConnected).toBool()) continue;
        tv->setProperty(kConnected, true);
        const int i = index;
        connect(tv, &TreeControl::NodeClick, this, [this, i](const TreeNode &node) { TV_NodeClick(i, node); });
        connect(tv, &TreeControl::MouseDown, this, [this, i](int b, int s, int x, int y) { TV_MouseDown(i, b, s, x, y); });
        connect(tv, &TreeControl::MouseMove, this, [this, i](int b, int s, int x, int y) { TV_MouseMove(i, b, s, x, y); });
        connect(tv, &TreeControl::MouseUp, this, [this, i](int b, int s, int x, int y) { TV_MouseUp(i, b, s, x, y); });
        connect(tv, &TreeControl::KeyDown, this, [this, i](int k, int s) { TV_KeyDown(i, k, s); });
        connect(tv, &TreeControl::KeyUp, this, [this, i](int k, int s) { TV_KeyUp(i, k, s); });
        connect(tv, &TreeControl::BeforeLabelEdit, this, [this, i](bool &cancel) { TV_BeforeLabelEdit(i, cancel); });
        connect(tv, &TreeControl::AfterLabelEdit, this,
                [this, i](bool &cancel, QString &text) { TV_AfterLabelEdit(i, cancel, text); });
        connect(tv, &TreeControl::LostFocus, this, [this, i] { TV_LostFocus(i); });
        connect(tv, &TreeControl::DragOver, this,
                [this, i](QWidget *source, int x, int y, int state) { TV_DragOver(i, source, x, y, state); });
        connect(tv, &TreeControl::DragDrop, this, [this, i](QWidget *source, int x, int y) { TV_DragDrop(i, source, x, y); });
    }
}
