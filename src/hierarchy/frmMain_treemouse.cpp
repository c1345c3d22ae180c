// The hierarchy tree's node click and mouse: a click makes the node the
// current one (its cluster, document, comparison type, the list beside the
// tree, the tools and tabs that depend on it) and tells the session; the
// mouse selects the node under the pointer, prepares the context menu on a
// right click and arms and begins a drag of a node (the drop is the tree's
// DragDrop handler).
#include "mainwindow/frmMain.h"
#include "hierarchy/HierarchyCommands.h"

#include "common/Conversions.h"
#include "common/Guards.h"
#include "hierarchy/TreeImages.h"
#include "hierarchy/TreeSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QCursor>
#include <QGuiApplication>
#include "hierarchy/ModelNodes.h"

using namespace TreeSupport;

namespace {

// A long operation shows another pointer than the default one.
bool pointerBusy() {
    const QCursor *c = QGuiApplication::overrideCursor();
    return c && c->shape() != Qt::ArrowCursor;
}

int currentTab(const frmMain &m) { return m.Tab1 ? m.Tab1->CurrTab() : 0; }

// Participant 0, or the combined participant shown to the facilitator: only
// then may a node be dragged.
bool facilitatorCondition(const frmMain &m) { return m.mPID == 0 || (m.mPID == 1 && m.mFacilitator); }

QString captionOf(const TreeNode &n) { return n.isNull() ? QString() : n.Text(); }

QPixmap dragImage(const char *key) {
    const QStringList keys = TreeImages::keys(true);
    const int i = keys.indexOf(QString::fromLatin1(key));
    const QList<QIcon> icons = TreeImages::images(TreeImages::SmallSize, true);
    if (i < 0 || i >= icons.size()) return QPixmap();
    return icons.at(i).pixmap(TreeImages::SmallSize, TreeImages::SmallSize);
}

} // namespace

void frmMain::TV_NodeClick(int Index, const TreeNode &Node) {
    // Nothing while a long operation runs, our own pump runs or an arrow key is held.
    if (pointerBusy() || mCallFromDoEvents || mTreeArrowKeyDown || !mtv) return;
    TreeControl *tv = mtv;
    auto announce = [&] {
        mWasAlreadyInNodeClick = true;
        const TreeNode sel = selectedNode(tv);
        emit frmMainCurrentNodeChanged(QVariant(sel.isNull() ? QString() : sel.Key()));
    };
    Guards::Quietly("TV_NodeClick", [&] {
        const TreeNode sel = selectedNode(tv);
        if (!sel.isNull()) Nodes::setClusterNIDs(*this, sel);
    });
    if (!mNodeBeingAdded.isEmpty()) {
        // A click ends the entry of new nodes: the one waiting for its name goes.
        TV_KeyUp(1, 27, 0);
        announce();
        return;
    }
    if (hierarchyCommands().mTVRefreshing) {
        announce();
        return;
    }

    const TreeNode sel = selectedNode(tv);
    const TreeNode first = firstNode(tv);
    TreeNode previous;
    Guards::Quietly("TV_NodeClick", [&] {
        previous = mWasSelected.isEmpty() || !tv->Nodes().Exists(mWasSelected) ? first : tv->Nodes(mWasSelected);
        if (!previous.isNull() && !first.isNull() && previous.Text() == first.Text()) previous = sel;
    });

    if (currentTab(*this) == 0 && mButton == 2) {
        subShowTreeviewPopup();
        announce();
        return;
    }

    // Auto redraw: collapse the tree to the selected node's path when the
    // selection moved to another part of it. Captions are compared, as the
    // user sees them; a comparison that cannot be made is skipped.
    if (toolState(*this, QStringLiteral("ID_chkAutoRedraw")) == 1 && !sel.isNull()) {
        Guards::Quietly("TV_NodeClick redraw", [&] {
            bool redraw = false;
            if (sel.Text() == captionOf(first)) {
                redraw = true;
            } else if (!previous.isNull() && previous.Children() == 0) {
                const bool leafSiblings = captionOf(previous.Parent()) == captionOf(sel.Parent()) && sel.Children() == 0;
                const bool upToParent = sel.Text() == captionOf(previous.Parent());
                redraw = !leafSiblings && !upToParent;
            } else if (!previous.isNull()) {
                if (captionOf(sel.Parent()) != previous.Text()) {
                    redraw = true;
                } else {
                    if (sel.Children() > 0) sel.tree()->Nodes(sel.Key()).setExpanded(true);
                    redraw = !mWasAlreadyInNodeClick;
                }
            }
            if (redraw) subRedraw();
        });
    }

    mNodeInFlex.clear();
    const QString key = sel.isNull() ? QString() : sel.Key();
    Guards::Quietly("TV_NodeClick document", [&] {
        if (!key.isEmpty()) loadDocument(key);
    });
    Guards::Quietly("TV_NodeClick compare type", [&] { subReadAndCheckSelectedCompareType(); });
    Guards::Quietly("TV_NodeClick list", [&] { updatePriorityTxts(Node); });

    Guards::Quietly("TV_NodeClick rollup", [&] {
        if (!Node.isNull() && Node.Index() == 1)
            setToolVisible(*this, QStringLiteral("ID_EditRollup"), false);
        else if (mcAltsActive.Count() > 0 && facilitatorCondition(*this))
            setToolShown(*this, QStringLiteral("ID_EditRollup"), true, true);
    });
    tv->setDropHighlight(TreeNode());
    mWasSelected = key;

    // From here on a step that cannot be done is skipped; the node is still announced.
    Guards::Quietly("TV_NodeClick column", [&] {
        if (Index == 2) {
            if (sel.isNull() || !flxData) return;
            TreeNode leaf = sel;
            while (leaf.Children() > 0) leaf = leaf.Child();
            const QString leafKey = leaf.Key();
            for (int k = 1; k < int(mDataGridColNIDs.size()); ++k) {
                if (mDataGridColNIDs[size_t(k)].compare(leafKey, Qt::CaseInsensitive) != 0) continue;
                flxData->setCol(k + mposUDCol);
                flxData->setLeftCol(k + mposUDCol);
                break;
            }
        } else if (Index == 1) {
            if (tv->isVisible()) tv->setFocus();
        }
    });
    Guards::Quietly("TV_NodeClick synthesis tool", [&] {
        const bool goal = key.compare(QLatin1String("N1"), Qt::CaseInsensitive) == 0;
        setToolShown(*this, QStringLiteral("ID_SynthesizeFrom_2"), !goal, !goal);
    });
    Guards::Quietly("TV_NodeClick priorities tab", [&] {
        if (sel.isNull()) return;
        if (sel.Children() > 0) {
            ShowHideTab(4, true);
        } else {
            const QString ftype = ftypeOfNode(key).trimmed();
            bool number = false;
            const int type = ftype.toInt(&number);
            if (!number || type != 9) ShowHideTab(4, false);
        }
    });
    Guards::Quietly("TV_NodeClick pairwise tabs", [&] {
        if (sel.isNull()) return;
        const NodeDefs *def = mcNodeDefs.Find(key);
        if (def && def->EnforceMode) {
            NodeInfo *info = mcNodeinfo.Find(key);
            if (!info) return;
            if (info->jMode.isEmpty() && mAdoCn) {
                // The facilitator fixed the mode for everybody: take it from the facilitator's row.
                Guards::Quietly("TV_NodeClick enforced mode", [&] {
                    db::Recordset rs;
                    rs.Open(QStringLiteral("SELECT JMode FROM NodeInfo WHERE PID = 0 AND NID = ?"), *mAdoCn, {key});
                    if (!rs.eof()) info->jMode = rs.value(QStringLiteral("JMode")).toString().trimmed();
                });
            }
            if (info->jMode.isEmpty()) info->jMode = mMode;
            const QString j = info->jMode.toUpper();
            if (j == QLatin1String("V")) {
                ShowHideTab(3, false);
                ShowHideTab(1, false);
                ShowHideTab(2, true);
            } else if (j == QLatin1String("N")) {
                ShowHideTab(3, false);
                ShowHideTab(1, true);
                ShowHideTab(2, false);
            } else if (j == QLatin1String("G")) {
                ShowHideTab(3, true);
                ShowHideTab(2, false);
                ShowHideTab(1, false);
            } else if (j == QLatin1String("Q")) {
                ShowHideTab(3, false);
                ShowHideTab(1, false);
                ShowHideTab(2, false);
            }
        } else if (sel.Children() > 1 || (sel.Children() == 0 && mcAltsActive.Count() > 1)) {
            ShowHideTab(3, true);
            ShowHideTab(1, true);
            ShowHideTab(2, true);
        }
    });
    announce();
}

void frmMain::TV_MouseDown(int, int Button, int Shift, int x, int y) {
    if (pointerBusy() || mCallFromDoEvents || !mtv) return;
    TreeControl *tv = mtv;
    gTreeDragStarted = false;
    const TreeNode hit = tv->HitTest(x, y);
    if (Button != 2 && hit.isNull()) {
        mNoTreeDrag = true;
        return;
    }
    mNoTreeDrag = false;
    mDragCopy = mDragCopyWithoutRoot = mDragMoveBelow = false;
    mButton = Button;
    TreeDragManager &drag = TreeDragManager::instance();

    if (Button == 2) {
        mWasSelected = keyOf(selectedNode(tv));
        tv->setDropHighlight(hit);
        if (hit.isNull()) {
            Prompt::MsgBox(QStringLiteral("Position mouse over a node"), Prompt::vbOKOnly, QStringLiteral("Quorvane"), this);
            return;
        }
        drag.setSourceNode(hit);
        tv->setSelectedItem(hit);
        const bool altMenu = facilitatorCondition(*this) && !(vsElTvRightPCs && vsElTvRightPCs->isVisible());
        setToolShown(*this, QStringLiteral("ID_EditAlterntive"), altMenu, altMenu);
        setToolShown(*this, QStringLiteral("ID_EditAssessmentPairwise"), false, false);
        return;
    }

    if (!facilitatorCondition(*this)) return;
    mWasSelected = keyOf(selectedNode(tv));
    tv->setDropHighlight(hit);
    drag.setSourceNode(hit);
    if (currentTab(*this) != 0) return;
    // One modifier alone picks the kind of drag; two or more together move the plex.
    switch (Shift) {
    case 1:
        mDragCopy = true;
        break;
    case 2:
        mDragCopy = true;
        mDragCopyWithoutRoot = true;
        break;
    case 4:
        mDragMoveBelow = true;
        break;
    default:
        break;
    }
}

void frmMain::TV_MouseMove(int, int Button, int, int x, int y) {
    if (mCallFromDoEvents || !mtv) return;
    TreeControl *tv = mtv;
    if (currentTab(*this) == 8 || mNoTreeDrag || tv->HitTest(x, y).isNull()) return;
    if (!facilitatorCondition(*this)) return;
    TreeDragManager &drag = TreeDragManager::instance();
    if (gTreeDragStarted) return;   // one drag per press
    if (Button & 1) {
        if (drag.SourceNode().isNull()) return;
        const char *image = mDragCopyWithoutRoot ? "DragCtrl" : mDragCopy ? "DragShift" : mDragMoveBelow ? "DragAlt" : "DragNormal";
        gTreeDragStarted = true;
        tv->setDragIcon(dragImage(image));
        tv->Drag(TreeControl::vbBeginDrag);
    } else if (Button & 2) {
        tv->setDragIcon(dragImage("DragNormal"));
        gTreeDragStarted = true;
        tv->Drag(TreeControl::vbBeginDrag);
    }
}

void frmMain::TV_MouseUp(int, int Button, int, int, int) {
    if (mCallFromDoEvents || !mtv) return;
    TreeControl *tv = mtv;
    const TreeNode highlighted = tv->DropHighlight();
    if (!highlighted.isNull()) {
        tv->setSelectedItem(highlighted);
        tv->setDropHighlight(TreeNode());
    }
    if (Button != 2 && !mNodeBeingAdded.isEmpty()) TV_KeyUp(1, 27, 0);
}

// The hierarchy trees' events, handed to the window's handlers with the
// tree's index (1 the model view's tree, 2 the tree beside the data grid):
// the node click and mouse (above), label editing, keys and
// focus (HierarchyCommands_labeledit.cpp), and the drop.
namespace {
const char *const kConnected = "qvTreeEventsConnected";
}

void frmMain::subConnectTreeEvents() {
    if (TV1 && !TV1->property(kConnected).toBool()) subSetTreeImageList(hierarchyCommands().mTreeImagesLarge);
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
