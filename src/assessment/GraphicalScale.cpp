// The graphical scale's widgets (see GraphicalScale.h).
#include "assessment/GraphicalScale.h"

#include "assessment/PairwiseView.h"
#include "platform/MouseCodes.h"
#include "platform/twips.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
// Any button other than the right and middle ones counts as the left one
// here, unlike MouseCodes::button.
int buttonOf(Qt::MouseButton b) { return b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 1; }
// Moves report every button held at that moment as a set, whereas a press or release names the one
// button that caused it.
int buttonsOf(Qt::MouseButtons b) { return MouseCodes::buttons(b); }
} // namespace

// ---- the bar ----------------------------------------------------------------------

GraphBar::GraphBar(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

// Out-of-range values are limited before the comparison, so 130 on a bar already at 100 changes
// nothing and asks for no repaint.
void GraphBar::setPercent(int p) {
    p = std::clamp(p, 0, 100);
    if (p == mPercent) return;
    mPercent = p;
    update();
}

void GraphBar::setFillColor(const QColor &c) {
    mFill = c;
    update();
}

QSize GraphBar::sizeHint() const { return {Twips::toPixelsX(8955), Twips::toPixelsY(330)}; }

void GraphBar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const QRect r = rect();
    // The constructor sets WA_OpaquePaintEvent, so Qt erases nothing beforehand: this fill must
    // cover the whole widget or old pixels would stay when the bar shrinks.
    p.fillRect(r, palette().color(QPalette::Base));
    // Rounded to the nearest pixel: a bar 101 pixels wide at 50 percent gives 50.5, filled as 51.
    const int w = int(std::lround(r.width() * mPercent / 100.0));
    if (w > 0) p.fillRect(QRect(r.left(), r.top(), w, r.height()), mFill);
    p.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so both are
    // reduced to keep the right and bottom edges visible.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

// ---- the pie ----------------------------------------------------------------------

GraphPie::GraphPie(QWidget *parent) : QWidget(parent) {}

// Turns the column's share into the row's and snaps it near the middle: 0.25 gives 0.75, while
// 0.495 gives 0.505 and so exactly 0.5.
double GraphPie::rowShareOf(double x) {
    double f = 1.0 - x;
    // The cap leaves the column element a sliver: 0.99 gives an angle of about 6.227 radians, just
    // short of the full circle's 6.283.
    if (f >= 0.99) f = 0.99;
    if (f < 0.0) f = 0.0;
    if (f > 0.489 && f < 0.511) f = 0.5;
    return f;
}

// Stores the share without limiting it, so callers pass a value already within the range
// rowShareOf gives.
void GraphPie::setRowShare(double f) {
    mRowShare = f;
    update();
}

QSize GraphPie::sizeHint() const { return {Twips::toPixelsX(1575), Twips::toPixelsY(1335)}; }

void GraphPie::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double W = width(), H = height();
    const double radius = W / 3.0;
    const double a = angle();
    constexpr double start = 0.001;
    constexpr double twoPi = 6.283185307179586;
    // Angles in sixteenths of a degree, counter-clockwise from 3 o'clock, as the painter takes them.
    auto sixteenths = [](double radians) { return int(std::lround(radians * 180.0 / 3.141592653589793 * 16.0)); };
    // Draws one disc as two pies. drawPie takes a start and a span, not an end, hence the
    // subtractions. The second span runs to twoPi + start, where the first began, closing the
    // circle: at a share of 0.5 the spans are 2882 and 2878, together 5760, which is 360 degrees.
    auto slices = [&](const QPointF &centre, const QColor &fill1, const QColor &line1, const QColor &fill2,
                      const QColor &line2) {
        const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        p.setPen(line1);
        p.setBrush(fill1);
        p.drawPie(box, sixteenths(start), sixteenths(a - start));
        p.setPen(line2);
        p.setBrush(fill2);
        p.drawPie(box, sixteenths(a), sixteenths(twoPi + start - a));
    };
    // The grey disc goes first and slightly to the right and down, so the coloured one painted
    // over it leaves only its edge showing as a shadow.
    slices({W / 1.95, H / 1.95}, QColor(128, 128, 128), QColor(128, 128, 128), QColor(64, 64, 64), QColor(64, 64, 64));
    slices({W / 2.1, H / 2.1}, GraphicalScale::rowBarColor, QColor(0, 0, 255), GraphicalScale::colBarColor, QColor(255, 0, 0));
}

// ---- the pane ---------------------------------------------------------------------

GraphicalScale::GraphicalScale(PairwiseInput &input, QWidget *parent) : QWidget(parent), in(input) {
    setObjectName(QStringLiteral("vsElPairwiseGraphUpper"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);

    // The left pane: every control has the pane's left edge and width, so a
    // horizontal position means the same point on each.
    mLeftPane = new QWidget(this);
    mLeftPane->setObjectName(QStringLiteral("vsELPairwiseGraphLeft"));
    auto *col = new QVBoxLayout(mLeftPane);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto label = [&](const char *name, Qt::Alignment align, int heightTwips) {
        auto *l = new QLabel(mLeftPane);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(align);
        l->setWordWrap(true);
        l->setFixedHeight(Twips::toPixelsY(heightTwips));
        return l;
    };
    auto makeBar = [&](int k) {
        auto *b = new GraphBar(mLeftPane);
        b->setObjectName(QStringLiteral("bar%1").arg(k));
        b->setFixedHeight(Twips::toPixelsY(330));
        b->setFillColor(k == 1 ? GraphicalScale::rowBarColor : GraphicalScale::colBarColor);
        // The filter lets this pane see the bar's mouse events before the bar does.
        b->installEventFilter(this);
        // Stored under its own number, leaving index 0 null, so the index is also the bar number
        // reported to the input.
        bar[k] = b;
        return b;
    };
    lblLeftGraph = label("lblLeftGraph", Qt::AlignHCenter | Qt::AlignBottom, 480);
    vsELPairwiseGraphWrt = label("vsELPairwiseGraphWrt", Qt::AlignCenter, 750);
    lblRightGraph = label("lblRightGraph", Qt::AlignHCenter | Qt::AlignTop, 510);
    col->addWidget(lblLeftGraph);
    col->addWidget(makeBar(1));
    col->addWidget(vsELPairwiseGraphWrt);
    col->addWidget(makeBar(2));
    col->addWidget(lblRightGraph);
    row->addWidget(mLeftPane, 1);

    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFixedWidth(Twips::toPixelsX(1770));
    auto *fl = new QVBoxLayout(frame);
    fl->setContentsMargins(Twips::toPixelsX(80), 0, 0, 0);
    picGraph = new GraphPie(frame);
    picGraph->setObjectName(QStringLiteral("picGraph0"));
    picGraph->setFixedSize(Twips::toPixelsX(1575), Twips::toPixelsY(1335));
    fl->addWidget(picGraph, 0, Qt::AlignVCenter);
    row->addWidget(frame, 0);
    setFixedHeight(Twips::toPixelsY(2370));
}

// The point must be in the left pane's coordinates, because geometry() is relative to the parent
// and all five controls are children of that pane.
QWidget *GraphicalScale::controlAt(const QPoint &panePos) const {
    for (QWidget *w : {static_cast<QWidget *>(bar[1]), static_cast<QWidget *>(bar[2]), static_cast<QWidget *>(lblLeftGraph),
                       static_cast<QWidget *>(vsELPairwiseGraphWrt), static_cast<QWidget *>(lblRightGraph)})
        if (w->geometry().contains(panePos)) return w;
    return nullptr;
}

// A press on a bar holds the mouse until the release: its moves and its
// release are reported for the control the pointer is over (a bar, a name or
// the with-respect-to text), or for the pressed bar when it is over none.
bool GraphicalScale::eventFilter(QObject *watched, QEvent *event) {
    const int k = watched == bar[1] ? 1 : watched == bar[2] ? 2 : 0;
    if (!k) return false;
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return false;
    auto *me = static_cast<QMouseEvent *>(event);
    // The event's position is relative to the pressed bar, even when the pointer has left it;
    // mapping it to the pane allows the hit test and gives an x valid for whichever control is
    // reported.
    const QPoint panePos = bar[k]->mapTo(mLeftPane, me->position().toPoint());
    const double x = panePos.x();
    // Qt sends a double-click in place of the second press, so it is handled as a press; otherwise
    // a quick second press would start nothing.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        in.bar_MouseDown(k, buttonOf(me->button()), x);
        return true;
    }
    QWidget *over = controlAt(panePos);
    // Any control that is not a bar becomes 3, and no control falls back to the pressed bar:
    // dragging from bar 1 onto the middle text gives 3, and out of the pane gives 1.
    const int j = over == bar[1] ? 1 : over == bar[2] ? 2 : over ? 3 : k;
    if (type == QEvent::MouseMove) {
        if (j == 3) in.lblGraph_MouseMove(x);
        else in.bar_MouseMove(j, buttonsOf(me->buttons()), x);
    } else {
        if (j == 3) in.lblGraph_MouseUp();
        else in.bar_MouseUp(j, buttonOf(me->button()), x);
    }
    // The event ends here, so the bar's own mouse handlers do not run for it.
    return true;
}
