/*
 * Shows a tree of numbered nodes as boxes joined by links in a graphics scene. Nodes sit in slots
 * of mNodes, mIndex finds the slot of a number, and mKids lists the children by slot, derived from
 * the parent numbers. Changes set dirty flags and schedule one layout for later; ensureLayout then
 * rebuilds mKids, layout picks, measures and places the nodes that show, and syncItems brings the
 * scene's items into line. Items keep a node's number and look up its slot each time, because
 * compact() moves nodes to other slots.
 */
#include "platform/orgchart/OrgChart.h"
#include "platform/orgchart/OrgChartItems.h"
#include "platform/progress/ProgressWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace {
constexpr double kPadX = 6;       // text to box edge
constexpr double kPadY = 3;
constexpr double kGap = 4;        // picture to picture or text
constexpr double kShadow = 3;     // offset of the shadow
constexpr double kMargin = 12;    // tree to scene edge
constexpr int kPictureSize = 16;
} // namespace

// ============================================================================
// ---- items ----
// ============================================================================

namespace orgchart {

// The higher z value puts the boxes above the links, which are drawn at 0.
NodeItem::NodeItem(OrgChart *chart, qint32 number, const QSizeF &size) : mChart(chart), mNumber(number), mSize(size) {
    setFlag(ItemIsSelectable);
    setZValue(1);
}

void NodeItem::setSize(const QSizeF &size) {
    if (size == mSize) return;
    // The scene has to hear of the change while boundingRect() still gives the old size, or it
    // would leave remains of the old box and miss the item in later lookups.
    prepareGeometryChange();
    mSize = size;
}

QRectF NodeItem::boundingRect() const {
    // The frame of "frame only" highlighting stands 2 pixels outside the box.
    return QRectF(QPointF(-2, -2), mSize + QSizeF(4, 4));
}

// Everything drawn is read from the node and the chart at paint time, so a change of colour or
// style needs a repaint and no new item. The node's size includes the shadow, and the box is what
// remains without it.
void NodeItem::paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) {
    const int slot = mChart->slotOf(mNumber);
    if (slot < 0) return;
    const OrgChart::Node &n = mChart->mNodes[size_t(slot)];
    const double shadow = mChart->mShadow ? kShadow : 0;
    const QRectF box(0, 0, mSize.width() - shadow, mSize.height() - shadow);
    const bool selected = isSelected();
    if (shadow > 0) p->fillRect(box.translated(shadow, shadow), QColor(0, 0, 0, 90));

    QColor fill = mChart->mNodeColor;
    // mNodeCoding is a pair of bits: 2 colours the box after the node's picture, 1 draws that
    // picture. A picture number that was never defined leaves the normal colour.
    if ((mChart->mNodeCoding & 2) && mChart->mPictures.contains(n.picture)) fill = mChart->mPictures[n.picture].colour;
    QColor text = mChart->mTitleColor;
    if (selected && mChart->mHighlightStyle == 2) {
        fill = mChart->mHighlightColor;
        // The title turns white on a dark highlight and black on a light one, so it stays readable
        // whatever colour is set.
        text = fill.lightness() < 128 ? Qt::white : Qt::black;
    }
    p->fillRect(box, fill);

    // Border: a raised bevel for 3D, a line for flat; a selected 3D node is sunken.
    const QRectF edge = box.adjusted(0.5, 0.5, -0.5, -0.5);
    if (mChart->mAppearance == 0) {
        const bool sunken = selected && mChart->mHighlightStyle == 0;
        const QColor light = sunken ? QColor(96, 96, 96) : QColor(255, 255, 255);
        const QColor dark = sunken ? QColor(255, 255, 255) : QColor(96, 96, 96);
        p->setPen(QPen(light, 1));
        p->drawLine(edge.topLeft(), edge.topRight());
        p->drawLine(edge.topLeft(), edge.bottomLeft());
        p->setPen(QPen(dark, 1));
        p->drawLine(edge.bottomLeft(), edge.bottomRight());
        p->drawLine(edge.topRight(), edge.bottomRight());
        p->setPen(QPen(QColor(160, 160, 160), 1));
        p->drawRect(edge);
    } else {
        p->setPen(QPen(QColor(64, 64, 64), 1));
        p->drawRect(edge);
    }
    if (selected) {
        // Styles 0 and 1 draw a frame just inside the box, 3 a dashed one outside it. Style 2 has
        // already changed the fill and gets no frame.
        switch (mChart->mHighlightStyle) {
        case 0:
        case 1: p->setPen(QPen(mChart->mHighlightColor, 2)); p->drawRect(box.adjusted(1, 1, -1, -1)); break;
        case 3: p->setPen(QPen(mChart->mHighlightColor, 1, Qt::DashLine)); p->drawRect(box.adjusted(-1.5, -1.5, 1.5, 1.5)); break;
        default: break;
        }
    }

    // Pictures, then the text.
    double x = box.left() + kPadX;
    // The side of the square for each picture, taken from pictureRect so that drawing and clicking
    // agree.
    const double ph = mChart->pictureRect(n).height();
    const double py = box.top() + (box.height() - ph) / 2;
    if (mChart->mNodeStyle != 0) {
        const QRectF r(x, py, ph, ph);
        if (mChart->mNodeStyle == 2) {
            const QRectF b = QRectF(0, 0, 9, 9).translated(r.center() - QPointF(4.5, 4.5));
            p->setPen(QPen(QColor(64, 64, 64), 1));
            p->setBrush(Qt::white);
            p->drawRect(b);
            p->drawLine(QPointF(b.left() + 2, b.center().y()), QPointF(b.right() - 2, b.center().y()));
            // State 1 is a closed node with children; the second stroke turns its minus into a
            // plus.
            if (mChart->stateOf(slot) == 1)
                p->drawLine(QPointF(b.center().x(), b.top() + 2), QPointF(b.center().x(), b.bottom() - 2));
            p->setBrush(Qt::NoBrush);
        } else {
            const QPixmap pm = mChart->statePicture(n, slot);
            if (!mChart->mNodeMask) p->fillRect(r, Qt::white);
            if (!pm.isNull()) p->drawPixmap(r, pm, QRectF(pm.rect()));
        }
        // Moves on even when no picture could be drawn, because measure() has reserved the room;
        // the titles then begin at the same distance in every box.
        x += ph + kGap;
    }
    if (mChart->mNodeCoding & 1) {
        const QRectF r(x, py, ph, ph);
        // Looked up without operator[], which would add an empty entry for an unknown number.
        const auto it = mChart->mPictures.constFind(n.picture);
        if (it != mChart->mPictures.constEnd()) {
            const QPixmap &pm = it->states[mChart->stateOf(slot)];
            if (!mChart->mNodeMask) p->fillRect(r, Qt::white);
            if (!pm.isNull()) p->drawPixmap(r, pm, QRectF(pm.rect()));
        }
        x += ph + kGap;
    }
    p->setFont(mChart->mFont);
    p->setPen(text);
    p->drawText(QRectF(x, box.top(), box.right() - x, box.height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                n.text);
}

void NodeItem::mousePressEvent(QGraphicsSceneMouseEvent *event) {
    // The base class goes first, since it updates the selection that itemPressed then reads.
    QGraphicsItem::mousePressEvent(event);
    const int slot = mChart->slotOf(mNumber);
    const bool onPicture = slot >= 0 && mChart->pictureRect(mChart->mNodes[size_t(slot)]).contains(event->pos());
    // A press may toggle the node, but that only schedules a layout, so this item is not touched
    // by one while its event is still being handled.
    mChart->itemPressed(this, event->modifiers(), onPicture);
}

void NodeItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) {
    QGraphicsItem::mouseDoubleClickEvent(event);
    mChart->itemDoubleClicked(this);
}

LinksItem::LinksItem(OrgChart *chart) : mChart(chart) {
    // Without this flag exposedRect would be the item's whole bounding rectangle, and paint could
    // not skip the links outside the part being redrawn.
    setFlag(ItemUsesExtendedStyleOption);
    setZValue(0);
}

void LinksItem::setArea(const QRectF &area) {
    // As with the boxes, announced before the area changes.
    prepareGeometryChange();
    mArea = area;
}

// One item draws all the links, going from each shown child to its parent. A node with a parent is
// shown only below an expanded, shown parent, so both ends have current positions.
void LinksItem::paint(QPainter *p, const QStyleOptionGraphicsItem *option, QWidget *) {
    OrgChart &c = *mChart;
    if (!c.mLinkVisible) return;
    QPen pen(c.mLinkColor, c.mLinkThickness, OrgChart::penStyleOf(c.mLinkLineStyle));
    // Dots of one pen width with gaps of two, given in units of the thickness. penStyleOf has set
    // CustomDashLine for this style, which needs a pattern.
    if (c.mLinkLineStyle == 5) pen.setDashPattern({1, 2});
    // The default square cap would lengthen each dash by a pen width and close up the small gaps.
    pen.setCapStyle(Qt::FlatCap);
    p->setPen(pen);
    const QRectF exposed = option ? option->exposedRect : mArea;
    const double shadow = c.mShadow ? kShadow : 0;
    for (size_t i = 0; i < c.mNodes.size(); ++i) {
        const OrgChart::Node &ch = c.mNodes[i];
        if (!ch.alive || !ch.shown || ch.parent == 0) continue;
        const int ps = c.slotOf(ch.parent);
        if (ps < 0) continue;
        const OrgChart::Node &pa = c.mNodes[size_t(ps)];
        // The shadow is taken off, so the links meet the edges of the boxes themselves.
        const QRectF pr(pa.pos, pa.size - QSizeF(shadow, shadow));
        const QRectF cr(ch.pos, ch.size - QSizeF(shadow, shadow));
        QPointF a, b;
        QPolygonF line;
        if (c.mLayoutStyle == 2) {
            // In the outline a link drops from a point 10 pixels in from the parent's left edge
            // and turns right to the child. placeOutline indents by at least 16, so the drop stays
            // left of the child's box.
            a = QPointF(pr.left() + kPadX + 4, pr.bottom());
            b = QPointF(cr.left(), cr.center().y());
            line << a << QPointF(a.x(), b.y()) << b;
        } else if (c.mLayoutStyle == 1) {
            a = QPointF(pr.right(), pr.center().y());
            b = QPointF(cr.left(), cr.center().y());
            // The bend lies halfway into the gap before the child. It is measured from the child
            // because boxes of one level share their left edge while parents differ in width, so
            // the bends of a level line up: with a distance of 40 they are 20 pixels before the
            // children.
            const double mid = cr.left() - c.mChildDistance / 2.0;
            line << a << QPointF(mid, a.y()) << QPointF(mid, b.y()) << b;
        } else {
            a = QPointF(pr.center().x(), pr.bottom());
            b = QPointF(cr.center().x(), cr.top());
            const double mid = cr.top() - c.mChildDistance / 2.0;
            line << a << QPointF(a.x(), mid) << QPointF(b.x(), mid) << b;
        }
        // Shape 1 is one straight stroke between the same two ends; the outline keeps its corner.
        if (c.mLinkShape == 1 && c.mLayoutStyle != 2) line = QPolygonF({a, b});
        // A straight upright or level link has a bounding rectangle without area, which intersects
        // nothing. Widening it by the thickness gives it one and also covers the width of the pen.
        if (!line.boundingRect().adjusted(-c.mLinkThickness, -c.mLinkThickness, c.mLinkThickness, c.mLinkThickness)
                 .intersects(exposed))
            continue;
        p->drawPolyline(line);
    }
}

} // namespace orgchart

// ============================================================================
// ---- the control ----
// ============================================================================

OrgChart::OrgChart(QWidget *parent) : QGraphicsView(parent) {
    setScene(new QGraphicsScene(this));
    setDragMode(QGraphicsView::RubberBandDrag);
    setRenderHint(QPainter::Antialiasing, false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mFont = font();
    mLinks = new orgchart::LinksItem(this);
    // The scene owns the item from here on.
    scene()->addItem(mLinks);
    scene()->setBackgroundBrush(mBackColor);
    // Keeps mCurrent honest: once the current node is no longer selected, or has no item, there is
    // no current node. Code that changes the selection and wants a current node must therefore set
    // mCurrent afterwards.
    connect(scene(), &QGraphicsScene::selectionChanged, this, [this] {
        if (mCurrent >= 0) {
            const int s = slotOf(mCurrent);
            if (s < 0 || !mNodes[size_t(s)].item || !mNodes[size_t(s)].item->isSelected()) mCurrent = -1;
        }
    });
}

OrgChart::~OrgChart() {
    // The scene and its items go first, while the nodes they read still exist.
    QGraphicsScene *s = scene();
    // Deleting the items can still report a change of selection, and the handler would then look
    // into nodes and items that are going away.
    s->disconnect(this);
    setScene(nullptr);
    delete s;
}

Qt::PenStyle OrgChart::penStyleOf(int lineStyle) {
    switch (lineStyle) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    // Leaves the pattern to the caller; any number outside 1 to 5 gives a solid line.
    case 5: return Qt::CustomDashLine;
    default: return Qt::SolidLine;
    }
}

// ---- nodes -------------------------------------------------------------------

bool OrgChart::Clear() {
    for (Node &n : mNodes) delete n.item;
    mNodes.clear();
    mKids.clear();
    mIndex.clear();
    mCount = 0;
    mDead = 0;
    mCurrent = -1;
    // The cut branch and the defined pictures are not cleared, so a branch cut before can still be
    // pasted once there is a node to hang it on.
    structureChanged();
    return true;
}

bool OrgChart::addSlot(qint32 number, qint32 parent, const QString &text, int picture) {
    // 0 is refused because it stands for "no parent". The parent is not looked up, so children may
    // be added before their parent; they stay out of sight until it exists. A number in use is
    // refused and its node left as it is.
    if (number == 0 || number == parent || mIndex.contains(number)) return false;
    Node n;
    n.number = number;
    n.parent = parent;
    n.text = text;
    n.picture = picture;
    mIndex.insert(number, int(mNodes.size()));
    // New nodes go to the end, which fixes the order of siblings and lets PasteBranch find the
    // node it has just added. The vector may move its contents here, so no reference to a Node may
    // be held across this call.
    mNodes.push_back(std::move(n));
    ++mCount;
    structureChanged();
    return true;
}

bool OrgChart::AddNode(qint32 number, qint32 parent, const QString &text, int, int picture) {
    return addSlot(number, parent, text, picture);
}

bool OrgChart::InsertNode(qint32 number, qint32 parent, const QString &text, int, int) {
    // Stricter than AddNode: a parent other than 0 has to exist already.
    if (parent != 0 && !mIndex.contains(parent)) return false;
    if (!addSlot(number, parent, text, 0)) return false;
    // A new node is seen at once: its parent opens.
    if (parent != 0) mNodes[size_t(slotOf(parent))].expanded = true;
    return true;
}

void OrgChart::DefinePicture(int number, const QColor &colour, const QPixmap &empty, const QPixmap &full,
                             const QPixmap &open) {
    // Defining a number again replaces its colour and pictures. The room a picture takes does not
    // depend on the pixmap, so a repaint is enough.
    Picture &p = mPictures[number];
    p.colour = colour;
    p.states[0] = empty;
    p.states[1] = full;
    p.states[2] = open;
    lookChanged();
}

void OrgChart::removeBranch(int slot, std::vector<CutNode> *keep) {
    // The walk below goes by slot through mKids, which may be older than the latest change.
    if (mKidsDirty) buildChildren();
    std::vector<int> stack{slot};
    std::vector<int> order;
    while (!stack.empty()) {
        const int s = stack.back();
        stack.pop_back();
        order.push_back(s);
        const std::vector<int> &k = mKids[size_t(s)];
        // Pushed in reverse so that they come off the stack in order. For a node N with children A
        // and B, and A1 below A, the order is N, A, A1, B. PasteBranch counts on the first being
        // the top of the branch.
        for (auto it = k.rbegin(); it != k.rend(); ++it) stack.push_back(*it);
    }
    for (int s : order) {
        Node &n = mNodes[size_t(s)];
        if (keep) keep->push_back({n.number, n.parent, n.text, n.picture, n.expanded});
        // Dropped before the item is deleted, since deleting a selected item can call the
        // selection handler, which reads the item of the current node.
        if (n.number == mCurrent) mCurrent = -1;
        delete n.item;
        n.item = nullptr;
        // The slot stays behind as dead, so the other slots, including those still waiting in this
        // loop, keep their numbers.
        n.alive = false;
        mIndex.remove(n.number);
        --mCount;
        ++mDead;
    }
    // With 100 dead slots of 180 the vector is packed; with 100 of 300 it is not yet worth it, nor
    // with 64 or fewer dead. Packing waits until the loop is through with its slots.
    if (mDead > 64 && mDead * 2 > int(mNodes.size())) compact();
    structureChanged();
}

// Gives the live nodes new slots in their old order, so siblings do not change places. Any slot
// held by a caller is stale afterwards.
void OrgChart::compact() {
    std::vector<Node> live;
    live.reserve(size_t(mCount));
    mIndex.clear();
    for (Node &n : mNodes)
        if (n.alive) {
            mIndex.insert(n.number, int(live.size()));
            live.push_back(std::move(n));
        }
    mNodes = std::move(live);
    mDead = 0;
    // mKids still speaks of the old slots.
    mKidsDirty = true;
}

bool OrgChart::DeleteNode(qint32 number) {
    const int s = slotOf(number);
    if (s < 0) return false;
    // Takes everything below the node with it; children are not handed to its parent.
    removeBranch(s, nullptr);
    return true;
}

bool OrgChart::CutBranch(qint32 number) {
    const int s = slotOf(number);
    if (s < 0) return false;
    std::vector<CutNode> cut;
    removeBranch(s, &cut);
    // Replaces the previous cut only now, so asking for an unknown number leaves that one in
    // place.
    mCut = std::move(cut);
    return true;
}

// All numbers are checked before the first node is added, so a branch comes back whole or not at
// all. The check also refuses a target that is itself one of the cut numbers.
bool OrgChart::PasteBranch(qint32 number) {
    const int s = slotOf(number);
    if (s < 0 || mCut.empty()) return false;
    // A number that came back into use since the cut would be lost.
    for (const CutNode &c : mCut)
        if (mIndex.contains(c.number)) return false;
    bool top = true;
    for (const CutNode &c : mCut) {
        // If 5 was cut with its children 6 and 7 and is pasted at 2, then 5 gets parent 2 while 6
        // and 7 keep parent 5.
        addSlot(c.number, top ? number : c.parent, c.text, c.picture);
        mNodes.back().expanded = c.expanded;
        top = false;
    }
    // Slot s still holds: adding appends and does not pack the vector.
    mNodes[size_t(s)].expanded = true;
    // A cut can be pasted once.
    mCut.clear();
    return true;
}

// ---- expand and collapse ---------------------------------------------------------

bool OrgChart::ExpandNode(qint32 number) {
    const int s = slotOf(number);
    if (s < 0) return false;
    if (!mNodes[size_t(s)].expanded) {
        // Unlike toggle, this takes a node without children too; the flag then counts as soon as
        // children are added.
        mNodes[size_t(s)].expanded = true;
        structureChanged();
    }
    return true;
}

bool OrgChart::CollapseNode(qint32 number) {
    const int s = slotOf(number);
    if (s < 0) return false;
    if (mNodes[size_t(s)].expanded) {
        mNodes[size_t(s)].expanded = false;
        structureChanged();
    }
    return true;
}

bool OrgChart::ExpandAll() {
    for (Node &n : mNodes) n.expanded = true;
    structureChanged();
    return true;
}

bool OrgChart::CollapseAll() {
    for (Node &n : mNodes) n.expanded = false;
    structureChanged();
    return true;
}

void OrgChart::toggle(int slot) {
    Node &n = mNodes[size_t(slot)];
    // The slot is used as an index into mKids, which may have fewer entries than mNodes after
    // nodes were added.
    if (mKidsDirty) buildChildren();
    // A node without children has nothing to open, so a click on it costs no layout.
    if (mKids[size_t(slot)].empty()) return;
    n.expanded = !n.expanded;
    structureChanged();
}

// ---- selection -------------------------------------------------------------------

qint32 OrgChart::SelectedNode() const {
    // Without a current node, as after a rubber band selection, the first selected node in slot
    // order is taken; -1 means there is none.
    if (mCurrent >= 0) return mCurrent;
    for (const Node &n : mNodes)
        if (n.alive && n.item && n.item->isSelected() && n.item->isVisible()) return n.number;
    return -1;
}

QList<qint32> OrgChart::SelectedNodes() const {
    QList<qint32> out;
    for (const Node &n : mNodes)
        if (n.alive && n.item && n.item->isSelected() && n.item->isVisible()) out << n.number;
    return out;
}

bool OrgChart::SelectNode(qint32 number, bool add) {
    const int s = slotOf(number);
    if (s < 0) return false;
    // Creates the item if the node is due to be shown, even while redrawing is off or a scheduled
    // layout has not run yet.
    ensureLayout();
    Node &n = mNodes[size_t(s)];
    if (!n.item) return false;   // not shown
    if (!add) scene()->clearSelection();
    n.item->setSelected(true);
    // Set last, because the two calls above run the selection handler, which clears mCurrent when
    // the former current node loses its selection.
    mCurrent = number;
    return true;
}

void OrgChart::itemPressed(orgchart::NodeItem *item, Qt::KeyboardModifiers mods, bool onPicture) {
    const int s = slotOf(item->number());
    if (s < 0) return;
    if (item->isSelected()) mCurrent = item->number();
    else if (mods & Qt::ControlModifier) mCurrent = -1;
    // Mode 1 opens and closes on a press anywhere in the box, mode 2 on a press on the picture,
    // and mode 0 on a double click.
    if (mExpandMode == 1 || (mExpandMode == 2 && onPicture)) toggle(s);
}

void OrgChart::itemDoubleClicked(orgchart::NodeItem *item) {
    const int s = slotOf(item->number());
    if (s >= 0 && mExpandMode == 0) toggle(s);
}

void OrgChart::keyPressEvent(QKeyEvent *event) {
    // + and - open and close the current node, as in a tree.
    const qint32 cur = SelectedNode();
    if (cur >= 0 && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus)) {
        if (event->key() == Qt::Key_Plus) ExpandNode(cur);
        else CollapseNode(cur);
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

bool OrgChart::Find(qint32 number) {
    int s = slotOf(number);
    if (s < 0) return false;
    // Opens the collapsed nodes on the way up: for 9 below 4 below 1, it opens 4 and then 1. Each
    // opening only marks the structure as changed, and SelectNode then does one layout for them
    // all.
    for (qint32 p = mNodes[size_t(s)].parent; p != 0;) {
        const int ps = slotOf(p);
        if (ps < 0) break;
        if (!mNodes[size_t(ps)].expanded) {
            mNodes[size_t(ps)].expanded = true;
            structureChanged();
        }
        p = mNodes[size_t(ps)].parent;
        if (p == number) break;
    }
    // This can still fail, for instance when the way up ends at a missing parent, so that no root
    // leads to the node and it has no item.
    if (!SelectNode(number)) return false;
    ensureVisible(mNodes[size_t(slotOf(number))].item);
    return true;
}

QString OrgChart::NodeTitle(qint32 number) const {
    const int s = slotOf(number);
    return s < 0 ? QString() : mNodes[size_t(s)].text;
}

qint32 OrgChart::NodeParent(qint32 number) const {
    const int s = slotOf(number);
    // 0 is the answer for a root and for an unknown number alike.
    return s < 0 ? 0 : mNodes[size_t(s)].parent;
}

int OrgChart::NodePicture(qint32 number) const {
    const int s = slotOf(number);
    return s < 0 ? 0 : mNodes[size_t(s)].picture;
}

bool OrgChart::NodeExpanded(qint32 number) const {
    const int s = slotOf(number);
    return s >= 0 && mNodes[size_t(s)].expanded;
}

bool OrgChart::NodeShown(qint32 number) {
    // Whether a node shows is decided by the layout, so a pending one is done first.
    ensureLayout();
    const int s = slotOf(number);
    return s >= 0 && mNodes[size_t(s)].shown;
}

QList<qint32> OrgChart::Children(qint32 number) const {
    // A const question that may still do the pending layout, which can create, move and hide
    // items.
    const_cast<OrgChart *>(this)->ensureLayout();
    QList<qint32> out;
    // 0 asks for the roots, whose list is the extra last entry of mKids.
    const int s = number == 0 ? int(mNodes.size()) : slotOf(number);
    if (s < 0 || size_t(s) >= mKids.size()) return out;
    for (int k : mKids[size_t(s)]) out << mNodes[size_t(k)].number;
    return out;
}

QList<qint32> OrgChart::Nodes() const {
    QList<qint32> out;
    for (const Node &n : mNodes)
        if (n.alive) out << n.number;
    return out;
}

QRectF OrgChart::NodeRect(qint32 number) {
    ensureLayout();
    const int s = slotOf(number);
    if (s < 0 || !mNodes[size_t(s)].shown) return {};
    const Node &n = mNodes[size_t(s)];
    return QRectF(n.pos, n.size);
}

// ---- pictures of the chart ---------------------------------------------------------

QRectF OrgChart::treeRect() const {
    // Positions and shown flags are those of the last layout, so callers run ensureLayout first or
    // are part of it. An empty rectangle means that nothing is shown.
    QRectF r;
    for (const Node &n : mNodes)
        if (n.alive && n.shown) r |= QRectF(n.pos, n.size);
    return r;
}

// Renders the scene off screen: with 1 the part of the tree now in view, with anything else the
// whole tree. The image is null when there is nothing to draw.
QImage OrgChart::ChartPicture(int what) {
    ensureLayout();
    QRectF source = treeRect();
    if (source.isEmpty()) return {};
    // Leaves 6 pixels of background on each side.
    source.adjust(-kMargin / 2, -kMargin / 2, kMargin / 2, kMargin / 2);
    if (what == 1) {
        const QRectF seen = mapToScene(viewport()->rect()).boundingRect();
        source &= seen;
        if (source.isEmpty()) return {};
    }
    // Selection marks are the user's working state, not part of the picture.
    const QList<QGraphicsItem *> selected = scene()->selectedItems();
    // Deselecting runs the selection handler, which forgets the current node, so it is remembered
    // here and put back after the items are selected again.
    const qint32 current = mCurrent;
    for (QGraphicsItem *i : selected) i->setSelected(false);
    QImage img(source.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    img.fill(mBackColor);
    {
        // The block ends the painter before the image is handed on.
        QPainter p(&img);
        scene()->render(&p, QRectF(img.rect()), source);
    }
    for (QGraphicsItem *i : selected) i->setSelected(true);
    mCurrent = current;
    return img;
}

bool OrgChart::CopyToClipboard(int what) {
    const QImage img = ChartPicture(what);
    if (img.isNull()) return false;
    QGuiApplication::clipboard()->setImage(img);
    return true;
}

// ---- properties --------------------------------------------------------------------

void OrgChart::setChartFont(const QFont &font) { mFont = font; sizesChanged(); }
void OrgChart::setBackColor(const QColor &c) {
    mBackColor = c;
    scene()->setBackgroundBrush(c);
}
// The setters ask for the least work that suits: a colour only repaints, a distance places the
// boxes again, and whatever alters a box's size also has it measured again.
void OrgChart::setNodeColor(const QColor &c) { mNodeColor = c; lookChanged(); }
void OrgChart::setNodeTitleColor(const QColor &c) { mTitleColor = c; lookChanged(); }
void OrgChart::setNodeHighlightColor(const QColor &c) { mHighlightColor = c; lookChanged(); }
void OrgChart::setLinkColor(const QColor &c) { mLinkColor = c; lookChanged(); }
void OrgChart::setChildDistance(int d) { mChildDistance = std::max(0, d); structureChanged(); }
void OrgChart::setSiblingDistance(int d) { mSiblingDistance = std::max(0, d); structureChanged(); }
void OrgChart::setLinkThickness(double t) { mLinkThickness = t; lookChanged(); }
// Boxes have the same size in all three layouts, so the measurements are kept.
void OrgChart::setLayoutStyle(int s) { mLayoutStyle = std::clamp(s, 0, 2); structureChanged(); }
void OrgChart::setLinkLineStyle(int s) { mLinkLineStyle = std::clamp(s, 0, 5); lookChanged(); }
void OrgChart::setNodeStyle(int s) { mNodeStyle = std::clamp(s, 0, 3); sizesChanged(); }
// Up to 3, which is both bits: picture and colour.
void OrgChart::setNodeCoding(int c) { mNodeCoding = std::clamp(c, 0, 3); sizesChanged(); }
void OrgChart::setLinkShape(int s) { mLinkShape = std::clamp(s, 0, 1); lookChanged(); }
void OrgChart::setNodeHighlightStyle(int s) { mHighlightStyle = std::clamp(s, 0, 3); lookChanged(); }
void OrgChart::setNodeAppearance(int a) { mAppearance = std::clamp(a, 0, 1); lookChanged(); }
void OrgChart::setNodeSizeStyle(int s) { mSizeStyle = std::clamp(s, 0, 2); sizesChanged(); }
// Read at the next click, so nothing has to be redrawn.
void OrgChart::setExpandMode(int m) { mExpandMode = std::clamp(m, 0, 2); }
void OrgChart::setLinkVisible(int v) { mLinkVisible = v ? 1 : 0; lookChanged(); }
void OrgChart::setNodeMask(int m) { mNodeMask = m ? 1 : 0; lookChanged(); }
// The shadow is part of a node's size, so this measures again and does not merely repaint.
void OrgChart::setShadowVisible(bool on) { mShadow = on; sizesChanged(); }

QPixmap OrgChart::DefaultPicture(int state) const {
    return state >= 0 && state < 3 ? mDefaultPictures[state] : QPixmap();
}

void OrgChart::setDefaultPicture(int state, const QPixmap &picture) {
    if (state < 0 || state >= 3) return;
    mDefaultPictures[state] = picture;
    lookChanged();
}

// 0 for a node without children, 1 for closed, 2 for open; the result is an index into the arrays
// of three pictures. The bounds check is there because mKids can lag behind mNodes until the next
// layout, and a slot of -1 fails it too.
int OrgChart::stateOf(int slot) const {
    if (size_t(slot) >= mKids.size() || mKids[size_t(slot)].empty()) return 0;
    return mNodes[size_t(slot)].expanded ? 2 : 1;
}

QPixmap OrgChart::statePicture(const Node &, int slot) const {
    const int state = stateOf(slot);
    // Style 3 prefers the pictures set by the caller. A state without one falls through to the
    // theme's icon and then to the drawn one, so there is something to show for each state.
    if (mNodeStyle == 3) {
        if (!mDefaultPictures[state].isNull()) return mDefaultPictures[state];
    }
    static const char *const folder[3] = {"text-x-generic", "folder", "folder-open"};
    const QIcon icon = QIcon::fromTheme(QString::fromLatin1(folder[state]));
    if (!icon.isNull()) return icon.pixmap(kPictureSize, kPictureSize);
    // Without an icon theme: a page for a leaf, a folder, closed or open.
    static QPixmap drawn[3];
    // Drawn once per state and then shared by all charts.
    if (drawn[state].isNull()) {
        QPixmap px(kPictureSize, kPictureSize);
        px.fill(Qt::transparent);
        QPainter p(&px);
        p.setPen(QColor(90, 90, 90));
        if (state == 0) {
            p.setBrush(Qt::white);
            p.drawRect(3, 1, 10, 13);
        } else {
            p.setBrush(QColor(240, 200, 80));
            p.drawRect(1, 3, 6, 2);
            p.drawRect(1, 4, 14, 10);
            if (state == 2) {
                p.setBrush(QColor(250, 225, 130));
                p.drawPolygon(QPolygon({QPoint(3, 8), QPoint(15, 8), QPoint(13, 14), QPoint(1, 14)}));
            }
        }
        // The painter has to let go of the pixmap before it is copied into the cache.
        p.end();
        drawn[state] = px;
    }
    return drawn[state];
}

// Works back from the size measure() gave: a text 18 high makes a box of 24, so the side is 18 and
// the square sits at (6, 3). With size style 1 the side is 16 and it sits at (6, 4). Coordinates
// are the item's own, as mouse events give them. The padding and the rule for the side must stay
// the same in both methods.
QRectF OrgChart::pictureRect(const Node &n) const {
    const double shadow = mShadow ? kShadow : 0;
    const double boxH = n.size.height() - shadow;
    const double textH = boxH - 2 * kPadY;
    double side = mSizeStyle == 1 ? kPictureSize : std::max(8.0, textH);
    // An empty rectangle contains no point, so no click counts as being on the picture.
    if (mNodeStyle == 0 && !(mNodeCoding & 1)) side = 0;
    return QRectF(kPadX, (boxH - side) / 2, side, side);
}

// ---- layout --------------------------------------------------------------------------

void OrgChart::structureChanged() {
    mStructureDirty = true;
    // Sizes stay known, so the next layout measures only nodes it has not measured before.
    mKidsDirty = true;
    schedule();
}

void OrgChart::sizesChanged() {
    // Who is whose child is not affected, so mKids stays valid.
    for (Node &n : mNodes) n.sizeKnown = false;
    mStructureDirty = true;
    schedule();
}

void OrgChart::lookChanged() {
    // While redrawing is off nothing needs noting, since setRedraw(true) repaints the whole scene.
    if (mRedraw) scene()->update();
}

void OrgChart::schedule() {
    // A thousand AddNode calls in a row end in one layout, once control is back in the event loop.
    // While redrawing is off no timer is started; the dirty flags keep the work for later.
    if (!mRedraw || mScheduled) return;
    mScheduled = true;
    // With the chart as context, the call is dropped if the chart is destroyed first.
    QTimer::singleShot(0, this, [this] {
        mScheduled = false;
        // Redrawing may have been turned off since the timer was started.
        if (mRedraw) ensureLayout();
    });
}

void OrgChart::setRedraw(bool on) {
    mRedraw = on;
    if (on) {
        // Catches up at once instead of waiting for the event loop.
        ensureLayout();
        scene()->update();
    }
}

void OrgChart::ReAlign() {
    // Forces a new layout even when nothing has changed and even while redrawing is off.
    mStructureDirty = true;
    mKidsDirty = true;
    ensureLayout();
    scene()->update();
}

void OrgChart::ensureLayout() {
    // The children come first, because layout walks them from the roots.
    if (mKidsDirty) buildChildren();
    if (mStructureDirty) layout();
}

void OrgChart::buildChildren() {
    // One list per slot and one more at the end for the roots. Siblings stand in slot order, which
    // is the order they were added in.
    mKids.assign(mNodes.size() + 1, {});
    for (size_t i = 0; i < mNodes.size(); ++i) {
        const Node &n = mNodes[i];
        if (!n.alive) continue;
        if (n.parent == 0) {
            mKids.back().push_back(int(i));
        } else {
            // A node whose parent does not exist goes into no list. It is kept but not shown, and
            // takes its place once the parent is added.
            const int p = slotOf(n.parent);
            if (p >= 0) mKids[size_t(p)].push_back(int(i));
        }
    }
    mKidsDirty = false;
}

// A text of 50.2 by 18 with one picture and no shadow: the side is 18, the height 18 + 6 = 24, the
// width 50.2 + 12 + 22 = 84.2, rounded up to 85. Rounding up keeps the box at whole pixels without
// cutting the text; a shadow adds 3 to both.
void OrgChart::measure(Node &n, double textW, double textH) const {
    int pictures = (mNodeStyle != 0 ? 1 : 0) + ((mNodeCoding & 1) ? 1 : 0);
    const double side = mSizeStyle == 1 ? kPictureSize : std::max(8.0, textH);
    const double h = std::max(textH, pictures ? side : 0.0) + 2 * kPadY;
    const double w = textW + 2 * kPadX + pictures * (side + kGap);
    const double shadow = mShadow ? kShadow : 0;
    n.size = QSizeF(std::ceil(w) + shadow, std::ceil(h) + shadow);
    n.sizeKnown = true;
}

void OrgChart::layout() {
    // Cleared at the start, so a change made while this runs marks the structure dirty again.
    mStructureDirty = false;
    // The nodes shown, in pre-order: every root and what lies below expanded nodes.
    for (Node &n : mNodes) n.shown = false;
    std::vector<int> order;
    order.reserve(size_t(mCount));
    // Reversed like the children below, so the first root is taken first. Both ways of placing
    // need this pre-order: the outline as its order of rows, the tidy tree to have parents before
    // children.
    std::vector<int> stack(mKids.back().rbegin(), mKids.back().rend());
    for (int r : mKids.back()) mNodes[size_t(r)].level = 0;
    while (!stack.empty()) {
        const int s = stack.back();
        stack.pop_back();
        Node &n = mNodes[size_t(s)];
        n.shown = true;
        order.push_back(s);
        // What lies below a closed node is not visited, so its level and position are out of date
        // until it is shown again.
        if (!n.expanded) continue;
        const std::vector<int> &k = mKids[size_t(s)];
        for (auto it = k.rbegin(); it != k.rend(); ++it) {
            mNodes[size_t(*it)].level = n.level + 1;
            stack.push_back(*it);
        }
    }
    // A chain that loops back into itself is never reached from a root, so
    // it is not shown.
    // Names repeat (every covering objective carries the same alternatives),
    // so each text is measured once per layout.
    const QFontMetricsF fm(mFont);
    QHash<QString, double> widths;
    int ticks = 0;
    for (int s : order) {
        if ((++ticks & 255) == 0) ProgressWindow::tick();
        Node &n = mNodes[size_t(s)];
        // Sizes are kept from one layout to the next until sizesChanged clears them; nodes that
        // have not been shown yet are not measured at all.
        if (n.sizeKnown) continue;
        auto it = widths.constFind(n.text);
        if (it == widths.constEnd()) it = widths.insert(n.text, fm.horizontalAdvance(n.text));
        measure(n, *it, fm.height());
    }
    if (mLayoutStyle == 2) placeOutline(order);
    else placeTidy(order, mLayoutStyle == 1);
    // Comes last, as it hands the new sizes and positions to the items.
    syncItems();
}

// The tidy tree: Walker's rules in Buchheim, Jünger and Leipert's linear
// time. Subtrees are pushed apart until neighbouring contours keep the
// sibling distance, parents are centred over their first and last child, and
// small subtrees between two pushed ones are spaced evenly. Boxes differ in
// breadth, so the separation of two neighbours is half of each breadth plus
// the distance. The roots hang below a virtual root.
void OrgChart::placeTidy(const std::vector<int> &order, bool leftRight) {
    const int count = int(order.size());
    if (count == 0) return;
    const int root = count;   // the virtual root
    // Leads from a slot to the node's place in order, which indexes all the arrays below. Their
    // extra last entry belongs to the virtual root.
    std::vector<int> localOf(mNodes.size(), -1);
    for (int i = 0; i < count; ++i) localOf[size_t(order[size_t(i)])] = i;
    std::vector<std::vector<int>> kids(size_t(count) + 1);
    std::vector<int> parent(size_t(count) + 1, -1), number(size_t(count) + 1, 0);
    // prelim is a box's centre among its siblings, mod what its descendants are moved by in
    // addition, and mid the centre over its own children. shift and change hold the spreading
    // still owed to siblings, which firstWalkChildren pays out.
    std::vector<double> breadth(size_t(count) + 1, 0), prelim(size_t(count) + 1, 0), mod(size_t(count) + 1, 0),
        shift(size_t(count) + 1, 0), change(size_t(count) + 1, 0), mid(size_t(count) + 1, 0), x(size_t(count) + 1, 0);
    // thread continues a contour where a subtree ends and a deeper neighbour goes on, with -1 for
    // none. ancestor tells which sibling's subtree a contour node belongs to.
    std::vector<int> thread(size_t(count) + 1, -1), ancestor(size_t(count) + 1);
    for (int i = 0; i <= count; ++i) ancestor[size_t(i)] = i;
    for (int i = 0; i < count; ++i) {
        const Node &n = mNodes[size_t(order[size_t(i)])];
        breadth[size_t(i)] = leftRight ? n.size.height() : n.size.width();
        // A node below level 0 was reached through its parent, so the parent is in order as well.
        const int p = n.level == 0 ? root : localOf[size_t(slotOf(n.parent))];
        parent[size_t(i)] = p;
        number[size_t(i)] = int(kids[size_t(p)].size());
        kids[size_t(p)].push_back(i);
    }
    const double dist = mSiblingDistance;
    // Between centres: boxes 80 and 40 broad with a distance of 10 stand 70 apart.
    auto sep = [&](int a, int b) { return (breadth[size_t(a)] + breadth[size_t(b)]) / 2 + dist; };
    // The next node down the left contour: the first child, or the thread where the node has no
    // children. -1 marks the end of the contour.
    auto nextLeft = [&](int v) { return kids[size_t(v)].empty() ? thread[size_t(v)] : kids[size_t(v)].front(); };
    auto nextRight = [&](int v) { return kids[size_t(v)].empty() ? thread[size_t(v)] : kids[size_t(v)].back(); };
    auto leftSibling = [&](int v) {
        return number[size_t(v)] > 0 ? kids[size_t(parent[size_t(v)])][size_t(number[size_t(v)] - 1)] : -1;
    };
    // Moves the subtree wr by s at once and notes in shift and change that the siblings between wl
    // and wr are to follow by even steps. Noting it costs the same however many there are, which
    // keeps the whole method linear.
    auto moveSubtree = [&](int wl, int wr, double s) {
        const double subtrees = number[size_t(wr)] - number[size_t(wl)];
        change[size_t(wr)] -= s / subtrees;
        shift[size_t(wr)] += s;
        change[size_t(wl)] += s / subtrees;
        prelim[size_t(wr)] += s;
        mod[size_t(wr)] += s;
    };
    // Goes down level by level between the subtree of v and those of the siblings to its left, and
    // pushes v away wherever they come too close. vim and vip are the two facing contours, vom and
    // vop the outer ones; sim, sip, som and sop are the sums of mod along each.
    auto apportion = [&](int v, int &defaultAncestor) {
        const int w = leftSibling(v);
        if (w < 0) return;
        int vip = v, vop = v, vim = w, vom = kids[size_t(parent[size_t(v)])].front();
        double sip = mod[size_t(vip)], sop = mod[size_t(vop)], sim = mod[size_t(vim)], som = mod[size_t(vom)];
        while (nextRight(vim) >= 0 && nextLeft(vip) >= 0) {
            vim = nextRight(vim);
            vip = nextLeft(vip);
            vom = nextLeft(vom);
            vop = nextRight(vop);
            ancestor[size_t(vop)] = v;
            // With centres at 100 and 130 and a needed separation of 70, v has to move by 40. Zero
            // or less means there is room enough.
            const double s = (prelim[size_t(vim)] + sim) - (prelim[size_t(vip)] + sip) + sep(vim, vip);
            if (s > 0) {
                const int a = ancestor[size_t(vim)];
                // The ancestor noted for a contour node may date from a lower level. If it is no
                // sibling of v, defaultAncestor stands in for it.
                const int from = parent[size_t(a)] == parent[size_t(v)] ? a : defaultAncestor;
                moveSubtree(from, v, s);
                // moveSubtree has just raised the mod of v, which both sums contain.
                sip += s;
                sop += s;
            }
            sim += mod[size_t(vim)];
            sip += mod[size_t(vip)];
            som += mod[size_t(vom)];
            sop += mod[size_t(vop)];
        }
        // The left side is deeper: the right contour of v goes on in it through a thread. The mod
        // is corrected by the difference of the sums, so that adding along the thread still gives
        // true positions.
        if (nextRight(vim) >= 0 && nextRight(vop) < 0) {
            thread[size_t(vop)] = nextRight(vim);
            mod[size_t(vop)] += sim - sop;
        }
        // The subtree of v is deeper than all to its left, so the left contour goes on in v, and
        // contacts further down are put to its account.
        if (nextLeft(vip) >= 0 && nextLeft(vom) < 0) {
            thread[size_t(vom)] = nextLeft(vip);
            mod[size_t(vom)] += sip - som;
            defaultAncestor = v;
        }
    };
    // The part of the first walk that needs the left sibling's final place.
    auto placeAmongSiblings = [&](int v) {
        const int ls = leftSibling(v);
        if (kids[size_t(v)].empty()) {
            prelim[size_t(v)] = ls >= 0 ? prelim[size_t(ls)] + sep(ls, v) : 0;
        } else if (ls >= 0) {
            prelim[size_t(v)] = prelim[size_t(ls)] + sep(ls, v);
            // Moves the children under their parent: with their middle at 50 and the parent placed
            // at 120, they all move by 70. A first sibling needs none of this, as it is placed
            // over its children's middle.
            mod[size_t(v)] = prelim[size_t(v)] - mid[size_t(v)];
        } else {
            prelim[size_t(v)] = mid[size_t(v)];
        }
    };
    // The part that needs only the node's own subtree: children before parents.
    auto firstWalkChildren = [&](int v) {
        const std::vector<int> &k = kids[size_t(v)];
        if (k.empty()) return;
        int defaultAncestor = k.front();
        for (int w : k) {
            placeAmongSiblings(w);
            apportion(w, defaultAncestor);
        }
        // Pays out the spreading from right to left in one pass. If the fourth child was pushed 30
        // away from the first, its shift is 30 and its change -10, so the third moves by 20, the
        // second by 10 and the first by 0.
        double s = 0, c = 0;
        for (auto it = k.rbegin(); it != k.rend(); ++it) {
            prelim[size_t(*it)] += s;
            mod[size_t(*it)] += s;
            c += change[size_t(*it)];
            s += shift[size_t(*it)] + c;
        }
        mid[size_t(v)] = (prelim[size_t(k.front())] + prelim[size_t(k.back())]) / 2;
    };
    // Going backwards through the pre-order finishes each subtree before its parent needs it,
    // without recursion, so a deep tree cannot exhaust the call stack.
    for (int i = count - 1; i >= 0; --i) firstWalkChildren(i);   // reverse pre-order
    firstWalkChildren(root);
    placeAmongSiblings(root);
    // Second walk: sums of the modifiers down from the root.
    std::vector<std::pair<int, double>> walk{{root, -prelim[size_t(root)]}};
    while (!walk.empty()) {
        const auto [v, m] = walk.back();
        walk.pop_back();
        x[size_t(v)] = prelim[size_t(v)] + m;
        // Each entry carries its own sum, so the order in which nodes leave the stack does not
        // matter. The start value puts the virtual root at 0.
        for (int w : kids[size_t(v)]) walk.emplace_back(w, m + mod[size_t(v)]);
    }
    // Depth: each level as deep as its deepest box, levels the child distance apart.
    int levels = 0;
    for (int s : order) levels = std::max(levels, mNodes[size_t(s)].level + 1);
    std::vector<double> extent(size_t(levels), 0), start(size_t(levels), kMargin);
    for (int s : order) {
        const Node &n = mNodes[size_t(s)];
        extent[size_t(n.level)] = std::max(extent[size_t(n.level)], leftRight ? n.size.width() : n.size.height());
    }
    // With a top level 24 deep and a child distance of 40, the second level starts at 12 + 24 + 40
    // = 76.
    for (int l = 1; l < levels; ++l) start[size_t(l)] = start[size_t(l - 1)] + extent[size_t(l - 1)] + mChildDistance;
    // The outermost edge can belong to a box on any level, so all are looked at. The offset then
    // puts that edge at the margin.
    double minEdge = std::numeric_limits<double>::max();
    for (int i = 0; i < count; ++i) minEdge = std::min(minEdge, x[size_t(i)] - breadth[size_t(i)] / 2);
    const double offset = kMargin - minEdge;
    for (int i = 0; i < count; ++i) {
        Node &n = mNodes[size_t(order[size_t(i)])];
        // From the centre to the near edge, at a whole pixel so that the borders stay sharp.
        const double across = std::round(x[size_t(i)] + offset - breadth[size_t(i)] / 2);
        n.pos = leftRight ? QPointF(start[size_t(n.level)], across) : QPointF(across, start[size_t(n.level)]);
    }
}

// The outline: one row per node in pre-order, indented by the child distance
// per level, rows the sibling distance apart.
void OrgChart::placeOutline(const std::vector<int> &order) {
    double y = kMargin;
    // Never less than a picture's size, so the levels can be told apart even with a child distance
    // of 0.
    const double indent = std::max(mChildDistance, kPictureSize);
    for (int s : order) {
        Node &n = mNodes[size_t(s)];
        n.pos = QPointF(kMargin + n.level * indent, y);
        y += n.size.height() + mSiblingDistance;
    }
}

// Items are made when a node first shows and are then kept: closing a branch hides them, and
// opening it again uses them once more.
void OrgChart::syncItems() {
    QGraphicsScene *sc = scene();
    int ticks = 0;
    for (Node &n : mNodes) {
        // Adding the items is the longest step of a large chart's layout.
        if ((++ticks & 255) == 0) ProgressWindow::tick();
        if (!n.alive) continue;
        if (n.shown) {
            if (!n.item) {
                n.item = new orgchart::NodeItem(this, n.number, n.size);
                sc->addItem(n.item);
            } else {
                n.item->setSize(n.size);
                n.item->setVisible(true);
            }
            n.item->setPos(n.pos);
        } else if (n.item) {
            // A hidden node must not stay selected; deselecting it also lets the handler forget it
            // as the current node.
            n.item->setSelected(false);
            n.item->setVisible(false);
        }
    }
    const QRectF area = treeRect().adjusted(-kMargin, -kMargin, kMargin, kMargin);
    mLinks->setArea(area);
    // The links can run differently within an unchanged area, so a repaint is asked for in any
    // case.
    mLinks->update();
    // Set at each layout because a scene left to itself only lets its rectangle grow, and the
    // scroll bars would not shrink after a branch is closed.
    sc->setSceneRect(area.isEmpty() ? QRectF(0, 0, 1, 1) : area.united(QRectF(0, 0, 1, 1)));
}
