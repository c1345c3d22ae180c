// The hierarchy tree's node click and mouse: a click makes the node the
// current one (its cluster, document, comparison type, the list beside the
// tree, the tools and tabs that depend on it) and tells the session; the
// mouse selects the node under the pointer, prepares the context menu on a
// right click and arms and begins a drag of a node (the drop is the tree's
// DragDrop handler).
#include "hierarchy/HierarchyCommands.h"

#include "hierarchy/HierarchyHost.h"
#include "model/ModelContext.h"
#include "model/ops/HierarchyEdits.h"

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

int currentTab(HierarchyHost &w) { return w.Tab1() ? w.Tab1()->CurrTab() : 0; }

// Participant 0, or the combined participant shown to the facilitator: only
// then may a node be dragged.
bool facilitatorCondition(const ModelContext &m) { return m.mPID == 0 || (m.mPID == 1 && m.mFacilitator); }

QString captionOf(const TreeNode &n) { return n.isNull() ? QString() : n.Text(); }

QPixmap dragImage(const char *key) {
    const QStringList keys = TreeImages::keys(true);
    const int i = keys.indexOf(QString::fromLatin1(key));
    const QList<QIcon> icons = TreeImages::images(TreeImages::SmallSize, true);
    if (i < 0 || i >= icons.size()) return QPixmap();
    return icons.at(i).pixmap(TreeImages::SmallSize, TreeImages::SmallSize);
}

} // namespace

void HierarchyCommands::TV_NodeClick(int Index, const TreeNode &Node) {
    // Leaving the cluster shown records and calculates it: one unit for the recovery after a kill.
    db::CommandUnit unit;
    // Nothing while a long operation runs, our own pump runs or an arrow key is held.
    if (pointerBusy() || m.mCallFromDoEvents || w.mTreeArrowKeyDown() || !mtv) return;
    TreeControl *tv = mtv;
    auto announce = [&] {
        m.mWasAlreadyInNodeClick = true;
        const TreeNode sel = selectedNode(tv);
        w.frmMainCurrentNodeChanged(QVariant(sel.isNull() ? QString() : sel.Key()));
    };
    Guards::Quietly("TV_NodeClick", [&] {
        const TreeNode sel = selectedNode(tv);
        if (!sel.isNull()) Nodes::setClusterNIDs(m, sel, w.shownComparison());
    });
    if (!w.mNodeBeingAdded().isEmpty()) {
        // A click ends the entry of new nodes: the one waiting for its name goes.
        TV_KeyUp(1, 27, 0);
        announce();
        return;
    }
    if (mTVRefreshing) {
        announce();
        return;
    }

    const TreeNode sel = selectedNode(tv);
    const TreeNode first = firstNode(tv);
    TreeNode previous;
    Guards::Quietly("TV_NodeClick", [&] {
        previous = m.mWasSelected.isEmpty() || !tv->Nodes().Exists(m.mWasSelected) ? first : tv->Nodes(m.mWasSelected);
        if (!previous.isNull() && !first.isNull() && previous.Text() == first.Text()) previous = sel;
    });

    if (currentTab(w) == 0 && w.mButton() == 2) {
        subShowTreeviewPopup();
        announce();
        return;
    }

    // Auto redraw: collapse the tree to the selected node's path when the
    // selection moved to another part of it. Captions are compared, as the
    // user sees them; a comparison that cannot be made is skipped.
    if (w.toolState(QStringLiteral("ID_chkAutoRedraw")) == 1 && !sel.isNull()) {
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
                    redraw = !m.mWasAlreadyInNodeClick;
                }
            }
            if (redraw) subRedraw();
        });
    }

    m.mNodeInFlex.clear();
    const QString key = sel.isNull() ? QString() : sel.Key();
    Guards::Quietly("TV_NodeClick document", [&] {
        if (!key.isEmpty()) w.loadDocument(key);
    });
    Guards::Quietly("TV_NodeClick compare type", [&] { w.subReadAndCheckSelectedCompareType(); });
    Guards::Quietly("TV_NodeClick list", [&] { updatePriorityTxts(Node); });

    Guards::Quietly("TV_NodeClick rollup", [&] {
        if (!Node.isNull() && Node.Index() == 1)
            w.setToolVisible(QStringLiteral("ID_EditRollup"), false);
        else if (m.mcAltsActive.Count() > 0 && facilitatorCondition(m))
            w.setToolShown(QStringLiteral("ID_EditRollup"), true, true);
    });
    tv->setDropHighlight(TreeNode());
    m.mWasSelected = key;

    // From here on a step that cannot be done is skipped; the node is still announced.
    Guards::Quietly("TV_NodeClick column", [&] {
        if (Index == 2) {
            if (sel.isNull() || !w.flxData()) return;
            TreeNode leaf = sel;
            while (leaf.Children() > 0) leaf = leaf.Child();
            const QString leafKey = leaf.Key();
            for (int k = 1; k < int(m.mDataGridColNIDs.size()); ++k) {
                if (m.mDataGridColNIDs[size_t(k)].compare(leafKey, Qt::CaseInsensitive) != 0) continue;
                w.flxData()->setCol(k + m.mposUDCol);
                w.flxData()->setLeftCol(k + m.mposUDCol);
                break;
            }
        } else if (Index == 1) {
            if (tv->isVisible()) tv->setFocus();
        }
    });
    Guards::Quietly("TV_NodeClick synthesis tool", [&] {
        const bool goal = key.compare(QLatin1String("N1"), Qt::CaseInsensitive) == 0;
        w.setToolShown(QStringLiteral("ID_SynthesizeFrom_2"), !goal, !goal);
    });
    Guards::Quietly("TV_NodeClick priorities tab", [&] {
        if (sel.isNull()) return;
        if (sel.Children() > 0) {
            w.ShowHideTab(4, true);
        } else {
            const QString ftype = m.ftypeOfNode(key).trimmed();
            bool number = false;
            const int type = ftype.toInt(&number);
            if (!number || type != 9) w.ShowHideTab(4, false);
        }
    });
    Guards::Quietly("TV_NodeClick pairwise tabs", [&] {
        if (sel.isNull()) return;
        const NodeDefs *def = m.mcNodeDefs.Find(key);
        if (def && def->EnforceMode) {
            const NodeInfo *info = m.mcNodeinfo.Find(key);
            if (!info) return;
            if (info->jMode.isEmpty() && m.mAdoCn) {
                // The facilitator fixed the mode for everybody: take it from the facilitator's row.
                Guards::Quietly("TV_NodeClick enforced mode", [&] {
                    db::Recordset rs;
                    rs.Open(QStringLiteral("SELECT JMode FROM NodeInfo WHERE PID = 0 AND NID = ?"), *m.mAdoCn, {key});
                    if (!rs.eof()) HierarchyEdits::setJudgmentMode(m, key, rs.value(QStringLiteral("JMode")).toString().trimmed());
                });
            }
            if (info->jMode.isEmpty()) HierarchyEdits::setJudgmentMode(m, key, w.shownComparison().mode);
            const QString j = info->jMode.toUpper();
            if (j == QLatin1String("V")) {
                w.ShowHideTab(3, false);
                w.ShowHideTab(1, false);
                w.ShowHideTab(2, true);
            } else if (j == QLatin1String("N")) {
                w.ShowHideTab(3, false);
                w.ShowHideTab(1, true);
                w.ShowHideTab(2, false);
            } else if (j == QLatin1String("G")) {
                w.ShowHideTab(3, true);
                w.ShowHideTab(2, false);
                w.ShowHideTab(1, false);
            } else if (j == QLatin1String("Q")) {
                w.ShowHideTab(3, false);
                w.ShowHideTab(1, false);
                w.ShowHideTab(2, false);
            }
        } else if (sel.Children() > 1 || (sel.Children() == 0 && m.mcAltsActive.Count() > 1)) {
            w.ShowHideTab(3, true);
            w.ShowHideTab(1, true);
            w.ShowHideTab(2, true);
        }
    });
    announce();
}

void HierarchyCommands::TV_MouseDown(int, int Button, int Shift, int x, int y) {
    if (pointerBusy() || m.mCallFromDoEvents || !mtv) return;
    TreeControl *tv = mtv;
    w.setTreeDragStarted(false);
    const TreeNode hit = tv->HitTest(x, y);
    if (Button != 2 && hit.isNull()) {
        w.setNoTreeDrag(true);
        return;
    }
    w.setNoTreeDrag(false);
    w.setDragCopy(false);
    w.setDragCopyWithoutRoot(false);
    w.setDragMoveBelow(false);
    w.setButton(Button);
    TreeDragManager &drag = TreeDragManager::instance();

    if (Button == 2) {
        m.mWasSelected = keyOf(selectedNode(tv));
        tv->setDropHighlight(hit);
        if (hit.isNull()) {
            Prompt::MsgBox(QStringLiteral("Position mouse over a node"), Prompt::vbOKOnly, QStringLiteral("Quorvane"), w.promptParent());
            return;
        }
        drag.setSourceNode(hit);
        tv->setSelectedItem(hit);
        const bool altMenu = facilitatorCondition(m) && !(w.vsElTvRightPCs() && w.vsElTvRightPCs()->isVisible());
        w.setToolShown(QStringLiteral("ID_EditAlterntive"), altMenu, altMenu);
        w.setToolShown(QStringLiteral("ID_EditAssessmentPairwise"), false, false);
        return;
    }

    if (!facilitatorCondition(m)) return;
    m.mWasSelected = keyOf(selectedNode(tv));
    tv->setDropHighlight(hit);
    drag.setSourceNode(hit);
    if (currentTab(w) != 0) return;
    // One modifier alone picks the kind of drag; two or more together move the plex.
    switch (Shift) {
    case 1:
        w.setDragCopy(true);
        break;
    case 2:
        w.setDragCopy(true);
        w.setDragCopyWithoutRoot(true);
        break;
    case 4:
        w.setDragMoveBelow(true);
        break;
    default:
        break;
    }
}

void HierarchyCommands::TV_MouseMove(int, int Button, int, int x, int y) {
    if (m.mCallFromDoEvents || !mtv) return;
    TreeControl *tv = mtv;
    if (currentTab(w) == 8 || w.mNoTreeDrag() || tv->HitTest(x, y).isNull()) return;
    if (!facilitatorCondition(m)) return;
    TreeDragManager &drag = TreeDragManager::instance();
    if (w.gTreeDragStarted()) return;   // one drag per press
    if (Button & 1) {
        if (drag.SourceNode().isNull()) return;
        const char *image = w.mDragCopyWithoutRoot() ? "DragCtrl" : w.mDragCopy() ? "DragShift" : w.mDragMoveBelow() ? "DragAlt" : "DragNormal";
        w.setTreeDragStarted(true);
        tv->setDragIcon(dragImage(image));
        tv->Drag(TreeControl::vbBeginDrag);
    } else if (Button & 2) {
        tv->setDragIcon(dragImage("DragNormal"));
        w.setTreeDragStarted(true);
        tv->Drag(TreeControl::vbBeginDrag);
    }
}

void HierarchyCommands::TV_MouseUp(int, int Button, int, int, int) {
    if (m.mCallFromDoEvents || !mtv) return;
    TreeControl *tv = mtv;
    const TreeNode highlighted = tv->DropHighlight();
    if (!highlighted.isNull()) {
        tv->setSelectedItem(highlighted);
        tv->setDropHighlight(TreeNode());
    }
    if (Button != 2 && !w.mNodeBeingAdded().isEmpty()) TV_KeyUp(1, 27, 0);
}

// The hierarchy trees' events, handed to the commands' handlers with the
// tree's index (1 the model view's tree, 2 the tree beside the data grid):
// the node click and mouse (above), label editing, keys and
// focus (HierarchyCommands_labeledit.cpp), and the drop (the window's).
namespace {
const char *const kConnected = "qvTreeEventsConnected";
}

void HierarchyCommands::subConnectTreeEvents() {
    QWidget *window = w.promptParent();
    if (w.TV1() && !w.TV1()->property(kConnected).toBool()) subSetTreeImageList(mTreeImagesLarge);
    const std::pair<TreeControl *, int> trees[] = {{w.TV1(), 1}, {w.TV2(), 2}};
    for (const auto &[tv, index] : trees) {
        // Each tree once, however often this runs (the second tree comes with the model's reset).
        if (!tv || tv->property(kConnected).toBool()) continue;
        tv->setProperty(kConnected, true);
        const int i = index;
        QObject::connect(tv, &TreeControl::NodeClick, window, [this, i](const TreeNode &node) { TV_NodeClick(i, node); });
        QObject::connect(tv, &TreeControl::MouseDown, window, [this, i](int b, int s, int x, int y) { TV_MouseDown(i, b, s, x, y); });
        QObject::connect(tv, &TreeControl::MouseMove, window, [this, i](int b, int s, int x, int y) { TV_MouseMove(i, b, s, x, y); });
        QObject::connect(tv, &TreeControl::MouseUp, window, [this, i](int b, int s, int x, int y) { TV_MouseUp(i, b, s, x, y); });
        QObject::connect(tv, &TreeControl::KeyDown, window, [this, i](int k, int s) { TV_KeyDown(i, k, s); });
        QObject::connect(tv, &TreeControl::KeyUp, window, [this, i](int k, int s) { TV_KeyUp(i, k, s); });
        QObject::connect(tv, &TreeControl::BeforeLabelEdit, window, [this, i](bool &cancel) { TV_BeforeLabelEdit(i, cancel); });
        QObject::connect(tv, &TreeControl::AfterLabelEdit, window,
                         [this, i](bool &cancel, QString &text) { TV_AfterLabelEdit(i, cancel, text); });
        QObject::connect(tv, &TreeControl::LostFocus, window, [this, i] { TV_LostFocus(i); });
        QObject::connect(tv, &TreeControl::DragOver, window,
                         [this, i](QWidget *source, int x, int y, int state) { TV_DragOver(i, source, x, y, state); });
        QObject::connect(tv, &TreeControl::DragDrop, window, [this, i](QWidget *source, int x, int y) { TV_DragDrop(i, source, x, y); });
    }
}
