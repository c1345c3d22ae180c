#include "sensitivity/DynamicPlot.h"

#include "common/Guards.h"
#include "common/clsMousePointer.h"
#include "common/StartupSettings.h"
#include "platform/printing/PageDocument.h"
#include "platform/printing/frmPrintSensGraphs.h"
#include "platform/twips.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensPrint.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolBar>

#include <limits>

using namespace DynamicLayout;

namespace {

// The colour of the criteria's bars.
const QColor kCritBoxColor(0, 128, 128);

Qt::BrushStyle hatchStyle(int pattern) {
    switch (pattern) {
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::BDiagPattern;
    case 5: return Qt::FDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

// Paints the pieces in twips. thin is the width of frames and ticks; a hatch
// is drawn with one line per screen pixel's worth of twips. Without texts
// the captions' grounds are filled and no text is drawn.
void paintItems(QPainter &p, const std::vector<Item> &items, const QFont &font, double thin, double hatchUnit, bool page,
                bool texts = true) {
    // The frames go over the captions, which would otherwise hide their top edge.
    std::vector<const Item *> order;
    for (const Item &it : items)
        if (it.kind != Item::Frame) order.push_back(&it);
    for (const Item &it : items)
        if (it.kind == Item::Frame) order.push_back(&it);
    for (const Item *item : order) {
        const Item &it = *item;
        switch (it.kind) {
        case Item::Frame:
            p.setPen(QPen(it.color, thin));
            p.setBrush(Qt::NoBrush);
            p.drawRect(it.rect);
            break;
        case Item::Tick:
            p.setPen(QPen(it.color, thin));
            p.drawLine(it.line);
            break;
        case Item::ScaleText:
            if (!texts) break;
            p.setFont(font);
            p.setPen(it.textColor);
            p.drawText(it.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, it.text);
            break;
        case Item::Caption: {
            p.fillRect(it.rect, it.color);
            if (!texts) break;
            QFont f = font;
            f.setStrikeOut(it.strike);
            p.setFont(f);
            p.setPen(it.textColor);
            // A caption is as wide as its column: a longer one is cut there
            // with an ellipsis rather than run under the other column or off
            // the paper (on screen the status bar names the element in full
            // under the pointer; on paper the names tables below do).
            const QString text = QFontMetricsF(f).elidedText(it.text, Qt::ElideRight, it.rect.width());
            p.drawText(it.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip | Qt::TextSingleLine, text);
            break;
        }
        case Item::Bar:
            if (it.outlined) {
                QBrush b(it.color, hatchStyle(it.pattern));
                b.setTransform(QTransform::fromScale(hatchUnit, hatchUnit));
                p.setPen(QPen(it.color, it.penWidth));
                p.setBrush(b);
                p.drawRect(it.rect);
            } else if (page) {
                p.setPen(QPen(Qt::black, thin));
                p.setBrush(it.color);
                p.drawRect(it.rect);
            } else {
                p.fillRect(it.rect, it.color);
            }
            break;
        case Item::White:
            if (!page) p.fillRect(it.rect, Qt::white);
            break;
        }
    }
}

const bool kRegistered = (DynamicPlot::registerPlot(), true);

// A column's scroll bar. It takes the pointer and the wheel and holds the
// column's scroll as any scroll bar does, but draws nothing itself: the plot
// paints it under it, with the rows, from a picture kept while the bar looks
// the same. A drag step then repaints the plot alone, the bar costing a copy
// of its picture, where a bar that painted itself was drawn by the style
// again after every step. The pressed part and the part under the pointer,
// which the style shows, are followed here as the bar follows them.
class PlotScrollBar : public QScrollBar {
public:
    explicit PlotScrollBar(QWidget *parent) : QScrollBar(Qt::Vertical, parent) {
        setAutoFillBackground(false);
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

    // Onto p at the device's point at (its top left).
    void paintOnto(QPainter &p, const QPoint &at) {
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        opt.subControls = QStyle::SC_All;
        if (mPressed != QStyle::SC_None) {
            opt.activeSubControls = mPressed;
            if (!mOutside) opt.state |= QStyle::State_Sunken;
        } else {
            opt.activeSubControls = mHover;
        }
        const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
        // On the plot's ground, so that the picture is opaque and goes on by a plain copy.
        const QWidget *plot = parentWidget();
        const QColor ground = plot ? plot->palette().color(plot->backgroundRole()) : QColor(Qt::white);
        const Look look{opt.rect.size(), opt.minimum, opt.maximum, opt.sliderPosition, opt.pageStep,
                        int(opt.state), int(opt.activeSubControls), ratio, opt.palette.cacheKey(), ground.rgba()};
        if (mPicture.isNull() || !(look == mLook)) {
            mPicture = QPixmap((QSizeF(opt.rect.size()) * ratio).toSize());
            mPicture.setDevicePixelRatio(ratio);
            mPicture.fill(ground);
            QPainter pp(&mPicture);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, &pp, this);
            mLook = look;
        }
        p.drawPixmap(at, mPicture);
    }

protected:
    void paintEvent(QPaintEvent *) override {}

    bool event(QEvent *e) override {
        switch (e->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove: follow(mHover, partAt(static_cast<QHoverEvent *>(e)->position().toPoint())); break;
        case QEvent::HoverLeave: follow(mHover, QStyle::SC_None); break;
        default: break;
        }
        return QScrollBar::event(e);
    }
    void mousePressEvent(QMouseEvent *e) override {
        QScrollBar::mousePressEvent(e);
        if (e->isAccepted() && mPressed == QStyle::SC_None) {
            mOutside = false;
            follow(mPressed, partAt(e->position().toPoint()));
        }
    }
    void mouseMoveEvent(QMouseEvent *e) override {
        QScrollBar::mouseMoveEvent(e);
        // A part held down shows sunken while the pointer stays on it; the
        // handle goes with the pointer.
        if (mPressed != QStyle::SC_None && mPressed != QStyle::SC_ScrollBarSlider) {
            const bool outside = partAt(e->position().toPoint()) != mPressed;
            if (outside != mOutside) {
                mOutside = outside;
                update();
            }
        }
    }
    void mouseReleaseEvent(QMouseEvent *e) override {
        QScrollBar::mouseReleaseEvent(e);
        if (!(e->buttons() & (Qt::LeftButton | Qt::MiddleButton))) follow(mPressed, QStyle::SC_None);
    }
    void hideEvent(QHideEvent *e) override {
        QScrollBar::hideEvent(e);
        mPressed = mHover = QStyle::SC_None;
    }

private:
    struct Look {
        QSize size;
        int minimum, maximum, position, page, state, active;
        qreal ratio;
        qint64 palette;
        QRgb ground;
        bool operator==(const Look &o) const {
            return size == o.size && minimum == o.minimum && maximum == o.maximum && position == o.position &&
                   page == o.page && state == o.state && active == o.active && ratio == o.ratio &&
                   palette == o.palette && ground == o.ground;
        }
    };
    QStyle::SubControl partAt(const QPoint &at) const {
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        opt.subControls = QStyle::SC_All;
        return style()->hitTestComplexControl(QStyle::CC_ScrollBar, &opt, at, this);
    }
    void follow(QStyle::SubControl &part, QStyle::SubControl now) {
        if (part == now) return;
        part = now;
        update();
    }

    QStyle::SubControl mPressed = QStyle::SC_None, mHover = QStyle::SC_None;
    bool mOutside = false;
    Look mLook{};
    QPixmap mPicture;
};

} // namespace

DynamicPlot::DynamicPlot(SensWindow &frame) : SensPlot(frame) {
    (void)kRegistered;
    setObjectName(QStringLiteral("DynamicPlot"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void DynamicPlot::registerPlot() {
    SensPlots::setFactory(kindDynamic, [](SensWindow &w) { return new DynamicPlot(w); });
}

QFont DynamicPlot::twipsFont(const QFont &pointFont) {
    QFont f = pointFont;
    f.setPixelSize(std::max(1, cint(Twips::fromPoints(pointFont.pointSizeF() > 0 ? pointFont.pointSizeF() : 8.25))));
    return f;
}

double DynamicPlot::outerWidth() const { return Twips::fromPixelsX(frame().frameGeometry().width()); }

namespace {
int menuHeight(const SensWindow &w) {
    const QWidget *bar = w.menuWidget();
    return bar && bar->isVisibleTo(&w) ? bar->height() : 0;
}
} // namespace

Metrics DynamicPlot::metrics() const {
    SensWindow &w = frame();
    // A window that has not been shown yet lays its bars out on request.
    if (!w.isVisible() && w.layout()) w.layout()->activate();
    const double tpp = Twips::perPixelX();
    Metrics m;
    m.tppx = tpp;
    m.clientWidth = w.width() * tpp;
    m.clientHeight = (w.height() - menuHeight(w)) * tpp;
    m.toolbarHeight = w.toolbar && !w.toolbar->isHidden() ? w.toolbar->height() * tpp : 0;
    m.statusHeight = w.statusBar()->height() * tpp;
    const double label = QFontMetricsF(twipsFont(w.font())).height();
    m.critLabelHeight = label;
    m.altLabelHeight = label;
    m.scrollWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent) * tpp;
    return m;
}

QPointF DynamicPlot::toClient(const QPointF &px) const {
    const double tpp = Twips::perPixelX();
    return QPointF((px.x() + x()) * tpp, (px.y() + y() - menuHeight(frame())) * tpp);
}

QPointF DynamicPlot::toPlot(const QPointF &tw) const {
    const double tpp = Twips::perPixelX();
    return QPointF(tw.x() / tpp - x(), tw.y() / tpp - y() + menuHeight(frame()));
}

// ---- load, layout and paint -------------------------------------------------------------

void DynamicPlot::formLoad() {
    SensClass *s = sens();
    if (!s) return;
    mbPriorityTableFilled = false;
    mScaleKnown = false;
    // One row per alternative, one column per criterion: a square of the
    // larger count would take hundreds of megabytes for 10,000 alternatives.
    const size_t rows = size_t(std::max(s->mNNmax, s->mNumAlt)) + 1;
    const size_t cols = size_t(std::max(s->mNNmax, s->mNumCrit)) + 1;
    mPriorityTable.assign(rows, std::vector<float>(cols, 0.0f));
    mCrit.assign(size_t(s->mNumCrit) + 1, Row());
    mAlt.assign(size_t(s->mNumAlt) + 1, Row());
    mRowsLaidOut = mRowsPlotted = mFramesKnown = false;
    mGeo = Geometry();
    // The frame has brought the weights and priorities to the state this
    // window shows (home, or that of the windows already open).
    if (s->mChld == 0) s->mChld = 1;
    // Paints wait for the first resize, which the first display is.
    Tag = QStringLiteral("IgnoreUpdate");
}

void DynamicPlot::addOptionsEntries(QMenu *options) {
    mnuNumbers = options->addAction(QStringLiteral("&Components"), this, [this] { mnuNumbers_Click(); });
    mnuIdealDistributive = options->addAction(QStringLiteral("&Toggle Ideal/Distributive"));
    mnuIdealDistributive->setVisible(false);
}

void DynamicPlot::FillPriorityTable() {
    SensClass *s = sens();
    if (!s) return;
    for (int j = 1; j <= s->mNumAlt; ++j)
        for (int i = 1; i <= s->mNumCrit; ++i) mPriorityTable.at(size_t(j)).at(size_t(i)) = s->Priority(i, j);
    mScaleKnown = false;
}

void DynamicPlot::updateScaleTop() {
    SensClass *s = sens();
    if (!s || mPriorityTable.empty()) return;
    // The table holds the criteria's priorities, which a drag leaves alone:
    // its scale top is found once and set again for the coordinator's readers.
    if (!mScaleKnown) {
        s->Get_Y_Scale_Multiplier(mPriorityTable, s->mNumCrit, s->mNumAlt);
        mScaleTop = s->mMymult;
        mScaleKnown = true;
    }
    s->mMymult = mScaleTop;
}

void DynamicPlot::FormDynSize() {
    SensClass *s = sens();
    SensWindow &w = frame();
    if (!s || mbPainting || w.isMinimized()) return;
    if (!mbPriorityTableFilled) {
        FillPriorityTable();
        mbPriorityTableFilled = true;
    }
    // The drawing is cleared: captions and bars come back with the next plot.
    for (Row &r : mCrit) r = Row();
    for (Row &r : mAlt) r = Row();
    mRowsLaidOut = mRowsPlotted = mFramesKnown = false;
    const QSizeF size(Twips::fromPixelsX(w.width()), Twips::fromPixelsY(w.height()));
    const QSizeF least = keptWindowSize(size);
    if (const QSize kept = w.keptSize(QSize(Twips::toPixelsX(least.width()), Twips::toPixelsY(least.height())));
        kept != w.size())
        w.resize(kept);
    mGeo = DynamicLayout::layout(metrics(), s->mNumCrit, s->mNumAlt);
    mLaidOut = true;
    s->mTopBorderMargin = mGeo.M;
    placeScrollBars();
    const QString person = s->mainPersonText();
    w.setWindowTitle(person + QStringLiteral(": Dynamic Sensitivity for nodes below -- ") + s->mForNodesBelow);
    updateScaleTop();
    update();
}

void DynamicPlot::placeScrollBars() {
    const double tpp = Twips::perPixelX();
    for (int c = 0; c < 2; ++c) {
        QScrollBar *&bar = mScrollBars[c];
        if (!(mGeo.overflow[c] > 0)) {
            if (bar) bar->hide();
            mGeo.scroll[c] = 0;
            continue;
        }
        if (!bar) {
            bar = new PlotScrollBar(this);
            QObject::connect(bar, &QScrollBar::valueChanged, this, [this, c](int v) {
                mGeo.scroll[c] = v * Twips::perPixelX();
                update();
            });
        }
        const QRectF &B = mGeo.border[c];
        const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const QPoint topRight = toPlot(QPointF(B.right(), B.top())).toPoint();
        const int height = int(std::lround(B.height() / tpp));
        // Inside the frame's lines.
        bar->setGeometry(topRight.x() - width, topRight.y() + 1, width, std::max(1, height - 1));
        const QSignalBlocker quiet(bar);
        bar->setRange(0, int(std::ceil(mGeo.overflow[c] / tpp)));
        bar->setPageStep(std::max(1, height));
        bar->setSingleStep(std::max(1, int(std::lround((mGeo.labelHeight[c] + mGeo.gap[c] + 80) / tpp))));
        mGeo.scroll[c] = bar->value() * tpp;
        bar->show();
    }
}

void DynamicPlot::wheelEvent(QWheelEvent *e) {
    const QPointF at = toClient(e->position());
    const int c = at.x() < mGeo.border[1].left() ? 0 : 1;
    QScrollBar *bar = mScrollBars[c];
    if (!bar || bar->isHidden()) {
        SensPlot::wheelEvent(e);
        return;
    }
    bar->setValue(bar->value() - e->angleDelta().y() / 120 * 3 * bar->singleStep());
    e->accept();
}

void DynamicPlot::layOutRows() {
    SensClass *s = sens();
    const int nc = s->mNumCrit, na = s->mNumAlt;
    mCrit.resize(size_t(nc) + 1);
    mAlt.resize(size_t(na) + 1);
    for (int i = 1; i <= nc; ++i) {
        Row &r = mCrit[size_t(i)];
        r.name = s->Ssens(i);
        r.color = kCritBoxColor;
        r.strike = false;
        r.label = labelRect(mGeo, 0, i);
    }
    for (int j = 1; j <= na; ++j) {
        Row &r = mAlt[size_t(j)];
        r.name = s->AltName(j);
        r.color = s->altColor(j);
        r.strike = s->LnlInfeas(j) == QLatin1String("True");
        r.label = labelRect(mGeo, 1, j);
    }
    mRowsLaidOut = true;
    mRowsPlotted = false;
}

void DynamicPlot::plotRows() {
    SensClass *s = sens();
    if (!s || !mLaidOut) return;
    const int nc = s->mNumCrit, na = s->mNumAlt;
    if (mGeo.critRows.size() != size_t(nc) + 1 || mGeo.altRows.size() != size_t(na) + 1) return;
    if (!mRowsLaidOut || mCrit.size() != size_t(nc) + 1 || mAlt.size() != size_t(na) + 1) layOutRows();
    const float mymult = s->mMymult;
    // Everything again after a layout or a change of look or scale; else
    // only the rows whose number moved (in components mode every
    // alternative moves with any weight).
    const bool all = !mRowsPlotted || mPlottedComponents != mbComponents || mPlottedScale != mymult;
    bool weightsMoved = false;
    for (int i = 1; i <= nc; ++i) {
        const float w = s->w(i);
        Row &row = mCrit[size_t(i)];
        BarRect &r = mGeo.critRows[size_t(i)];
        r.Left = float(mGeo.border[0].left());
        r.Width = float(mGeo.critBarWidth) * w;
        if (!all && row.shown && row.value == w) continue;
        weightsMoved = true;
        row.shown = true;
        row.value = w;
        row.textStale = true;
        criterionPieces(mGeo, i, w, mbComponents, row.color, row.pieces);
    }
    std::vector<float> parts, share;
    if (mbComponents) {
        parts.assign(size_t(nc) + 1, 0.0f);
        // A part is what the criterion adds to the bar (in ideal mode its drawn row is on a scale of its own).
        share.assign(size_t(nc) + 1, 0.0f);
        for (int d = 1; d <= nc; ++d) share[size_t(d)] = s->overallShare(d);
    }
    for (int j = 1; j <= na; ++j) {
        const float overall = s->Priority(0, j);
        Row &row = mAlt[size_t(j)];
        BarRect &r = mGeo.altRows[size_t(j)];
        r.Left = float(mGeo.border[1].left());
        r.Top = float(row.label.bottom() + 20);
        r.Width = mymult > 0.0f ? float(mGeo.altBarWidth / double(mymult) * double(overall)) : 0.0f;
        if (!all && row.shown && row.value == overall && !(mbComponents && weightsMoved)) continue;
        if (mbComponents)
            for (int d = 1; d <= nc; ++d) parts[size_t(d)] = s->Priority(d, j) * s->w(d) * share[size_t(d)];
        row.shown = true;
        row.value = overall;
        row.textStale = true;
        alternativePieces(mGeo, j, row.label.bottom(), overall, row.color, mbComponents, parts, mymult, row.pieces);
    }
    mRowsPlotted = true;
    mPlottedComponents = mbComponents;
    mPlottedScale = mymult;
}

namespace {
void makeText(Row &r) {
    if (!r.textStale) return;
    r.text = caption(r.value, r.name);
    r.textStale = false;
}
} // namespace

const std::vector<Row> &DynamicPlot::critLabels() const {
    for (Row &r : mCrit) makeText(r);
    return mCrit;
}

const std::vector<Row> &DynamicPlot::altLabels() const {
    for (Row &r : mAlt) makeText(r);
    return mAlt;
}

void DynamicPlot::PlotDynamic() {
    SensClass *s = sens();
    if (!s) return;
    updateScaleTop();
    Printing::frmPrintSensGraphs *pw = s->gSensPrintingOn ? printWindow() : nullptr;
    const bool printing = pw && pw->isLoaded();
    if (printing) {
        putTitleOnPage();
        FormDynSize();
    }
    plotRows();
    if (printing) {
        QPainter &p = pw->vpSens().painter();
        p.save();
        drawDynamic(p, QRectF(s->mPrintLeftMargin, s->gPrintTop, outerWidth() * s->gPrintScale,
                              mGeo.border[0].bottom() * s->gPrintScale),
                    true);
        p.restore();
    }
    update();
}

bool DynamicPlot::markReadable(QString &tag) const {
    try {
        SensClass *s = sens();
        if (!s) return false;
        SensWindow *w = s->frmSens(kindDynamic);
        const DynamicPlot *p = w ? qobject_cast<const DynamicPlot *>(w->plot()) : nullptr;
        if (!p) return false;
        tag = p->Tag;
        return true;
    } catch (...) {
        return false;   // a mark that cannot be read holds the paint like the mark itself
    }
}

bool DynamicPlot::Form_Paint() {
    if (mbPainting) return false;
    mbPainting = true;
    QString tag;
    if (!markReadable(tag) || tag == QLatin1String("IgnoreUpdate")) return false;
    updateScaleTop();
    plotRows();
    Tag.clear();
    mbPainting = false;
    return true;
}

void DynamicPlot::Form_Resize() {
    mbPainting = false;
    Tag.clear();
    FormDynSize();
}

void DynamicPlot::relayRepaint() {
    // A relay follows a change made anywhere, names and colours included.
    mRowsLaidOut = false;
    Form_Paint();
    update();
}

const std::vector<Item> &DynamicPlot::frames() {
    SensClass *s = sens();
    const float top = s ? s->mMymult : 1.0f;
    if (!mFramesKnown || top != mFramesScale) {
        const QFont font = twipsFont(frame().font());
        const QFontMetricsF fm(font);
        mFrames = frameItems(mGeo, top, s && s->mTickDivisor > 0 ? s->mTickDivisor : 60,
                             [&fm](const QString &t) { return fm.horizontalAdvance(t); }, fm.height());
        mFramesKnown = true;
        mFramesScale = top;
    }
    return mFrames;
}

void DynamicPlot::drawDynamic(QPainter &p, const QRectF &area, bool page) { drawRows(p, area, page, nullptr, true); }

void DynamicPlot::drawRows(QPainter &p, const QRectF &area, bool page, const QRectF *visible, bool texts) {
    if (!mLaidOut) return;
    const double outer = outerWidth();
    const double S = outer > 0 ? area.width() / outer : 1.0;
    const QFont font = twipsFont(frame().font());
    const double tpp = Twips::perPixelX();
    std::vector<Item> items = frames();
    if (page) {
        (void)critLabels();
        (void)altLabels();
        items = pageItems(items, mCrit, mAlt, mGeo, PageMap{area.left(), area.top(), S});
        paintItems(p, items, font, 15, tpp, true);
        return;
    }
    // A scrolled column is drawn moved up by its scroll and cut at its frame,
    // before the frames and scales; the others go with them.
    std::vector<Item> scrolled[2];
    for (int col = 0; col < 2; ++col) {
        std::vector<Row> &column = col == 0 ? mCrit : mAlt;
        const double shift = mGeo.scroll[col];
        const bool scrolls = mGeo.overflow[col] > 0;
        std::vector<Item> &into = scrolls ? scrolled[col] : items;
        // The band of the column's rows that can be seen, in the rows' own
        // heights: the exposed one, and for a scrolled column no more than
        // its frame, which cuts whatever lies beyond it.
        const bool banded = visible || scrolls;
        double bandTop = visible ? visible->top() : -std::numeric_limits<double>::infinity();
        double bandBottom = visible ? visible->bottom() : std::numeric_limits<double>::infinity();
        if (scrolls) {
            bandTop = std::max(bandTop, mGeo.border[col].top());
            bandBottom = std::min(bandBottom, mGeo.border[col].bottom());
        }
        bandTop += shift;
        bandBottom += shift;
        for (Row &r : column) {
            if (!r.shown) continue;
            if (banded) {
                // Only the rows reaching into the band are drawn (a caption's
                // text may run out sideways, so only the heights are
                // compared). A row's caption and bar lie below the row before
                // it, so the first row below the band ends the column.
                if (r.label.top() > bandBottom) break;
                double bottom = r.label.bottom();
                for (const Item &piece : r.pieces) bottom = std::max(bottom, piece.rect.bottom());
                if (bottom < bandTop) continue;
            }
            makeText(r);
            for (const Item &piece : r.pieces) into.push_back(piece);
            Item c;
            c.kind = Item::Caption;
            c.rect = r.label;
            c.text = r.text;
            c.strike = r.strike;
            c.color = Qt::white;
            c.textColor = Qt::black;
            into.push_back(c);
        }
    }
    p.save();
    p.translate(area.topLeft());
    p.scale(S, S);
    for (int col = 0; col < 2; ++col) {
        if (scrolled[col].empty()) continue;
        p.save();
        p.setClipRect(mGeo.border[col].adjusted(tpp, tpp, -tpp, -tpp), Qt::IntersectClip);
        p.translate(0, -mGeo.scroll[col]);
        paintItems(p, scrolled[col], font, tpp, tpp, false, texts);
        p.restore();
    }
    paintItems(p, items, font, tpp, tpp, false, texts);
    p.restore();
    // The columns' scroll bars, which leave their painting to the plot, where
    // they stand on the window.
    for (QScrollBar *bar : mScrollBars) {
        if (!bar || bar->isHidden()) continue;
        const QPoint at = p.worldTransform().map(toClient(QPointF(bar->pos()))).toPoint();
        p.save();
        p.resetTransform();
        static_cast<PlotScrollBar *>(bar)->paintOnto(p, at);
        p.restore();
    }
}

void DynamicPlot::paintWindow(QPainter &p, const QRect &exposed, bool texts) {
    const double tpp = Twips::perPixelX();
    p.scale(1.0 / tpp, 1.0 / tpp);
    const QPointF origin = toClient(QPointF(0, 0));
    p.translate(-origin);
    // The exposed pixels in client twips, a few pixels wider for the pens.
    const QRectF visible(QPointF(exposed.left() - 4, exposed.top() - 4) * tpp + origin,
                         QPointF(exposed.right() + 5, exposed.bottom() + 5) * tpp + origin);
    drawRows(p, QRectF(0, 0, outerWidth(), Twips::fromPixelsY(frame().height())), false, &visible, texts);
}

void DynamicPlot::paintEvent(QPaintEvent *e) {
    Form_Paint();
    QPainter p(this);
    paintWindow(p, e->rect());
}

void DynamicPlot::showEvent(QShowEvent *e) {
    SensPlot::showEvent(e);
    // The first display counts as a resize, also when the window opens at the
    // size it had: that is what ends the mark set at load.
    if (mShown) return;
    mShown = true;
    Form_Resize();
}

// ---- the mouse --------------------------------------------------------------------------

void DynamicPlot::mouseDownAt(Qt::MouseButton button, const QPointF &at) {
    SensClass *s = sens();
    if (!s) return;
    if (const int c = pressedCriterion(mGeo, at.x(), at.y())) {
        s->mChld = c;
        mDragMark = QStringLiteral("Move");
        mDragCriterion = QString::number(c);
        mouseMoveAt(Qt::MouseButtons(button), at);
        mbDragged = true;
    }
    if (button == Qt::RightButton && frame().mnuOptions) frame().mnuOptions->popup(mapToGlobal(toPlot(at).toPoint()));
}

void DynamicPlot::mouseMoveAt(Qt::MouseButtons buttons, const QPointF &at) {
    SensClass *s = sens();
    if (!s) return;
    const Metrics m = metrics();
    if (at.y() <= m.clientHeight - m.statusHeight - 400) frame().setPanelText(1, frame().baseStatusText());
    if (mDragMark != QLatin1String("Move") || buttons != Qt::LeftButton) return;
    bool ok = false;
    const int c = cint(mDragCriterion.toDouble(&ok));
    if (!ok || c < 1 || c >= int(mGeo.critRows.size())) return;
    s->mChld = c;
    const std::optional<float> change = dragDelta(mGeo, mGeo.critRows[size_t(c)], at.x());
    if (!change) return;
    float delta = *change;
    s->AltWeightsCalc(delta);   // first, while the old weight stands
    s->CritWeightsCalc(delta, c);
    PlotDynamic();
}

void DynamicPlot::mouseUpAt() {
    mDragMark.clear();
    if (!mbDragged) return;
    if (SensClass *s = sens()) s->Update_Screens(0);
    mbDragged = false;
}

void DynamicPlot::mousePressEvent(QMouseEvent *e) { mouseDownAt(e->button(), toClient(e->position())); }

void DynamicPlot::mouseMoveEvent(QMouseEvent *e) {
    const QPointF at = toClient(e->position());
    SensClass *s = sens();
    // Over a caption (and not dragging) the status bar names the element in full.
    if (s && e->buttons() == Qt::NoButton) {
        const QPointF inCrit = at + QPointF(0, mGeo.scroll[0]), inAlt = at + QPointF(0, mGeo.scroll[1]);
        for (size_t i = 1; i < mCrit.size(); ++i)
            if (mCrit[i].shown && mCrit[i].label.contains(inCrit)) {
                frame().setPanelText(1, s->ObjName(int(i)));
                return;
            }
        for (size_t j = 1; j < mAlt.size(); ++j)
            if (mAlt[j].shown && mAlt[j].label.contains(inAlt)) {
                frame().setPanelText(1, s->AltName(int(j)));
                return;
            }
    }
    mouseMoveAt(e->buttons(), at);
}

void DynamicPlot::mouseReleaseEvent(QMouseEvent *) { mouseUpAt(); }

// ---- commands ---------------------------------------------------------------------------

void DynamicPlot::mnuNumbers_Click() {
    mbComponents = !mbComponents;
    SensClass *s = sens();
    if (!s) return;
    if (SensWindow *w = s->frmSens(kindDynamic); w && w->Trick) {
        w->Trick->Tag = QStringLiteral("repaint");
        w->Trick->setValue(true);
    }
}

// ---- printing ---------------------------------------------------------------------------

Printing::frmPrintSensGraphs *DynamicPlot::printWindow() {
    SensWindow &w = frame();
    auto *pw = w.findChild<Printing::frmPrintSensGraphs *>(QString(), Qt::FindDirectChildrenOnly);
    if (pw) return pw;
    pw = new Printing::frmPrintSensGraphs(&w);
    pw->setWindowFlags(pw->windowFlags() | Qt::Window);
    QPointer<SensClass> s = sens();
    QObject::connect(pw, &Printing::PreviewWindow::closed, pw, [s] {
        if (s) s->gfrmPrintLoaded = false;
    });
    return pw;
}

void DynamicPlot::putTitleOnPage() {
    SensClass *s = sens();
    Printing::frmPrintSensGraphs *pw = printWindow();
    Printing::PageDocument &doc = pw->vpSens();
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(frame().font().pointSizeF() * 1.5);
    f.setBold(true);
    doc.setFont(f);
    const Qt::Alignment align = doc.textAlignment();
    doc.setTextAlignment(Qt::AlignHCenter);
    doc.paragraph(QStringLiteral("Dynamic Sensitivity for nodes below: ") + s->mForNodesBelow);
    doc.setTextAlignment(align);
    doc.paragraph(QString());
    s->gPrintTop = cint(doc.currentY());
}

void DynamicPlot::mnuFilePrintPreview_Click() {
    SensClass *s = sens();
    if (!s) return;
    clsMousePointer mp;
    mp.SetCursor();
    FlagGuard<bool> printing(s->gSensPrintingOn, true);
    Printing::frmPrintSensGraphs *pw = printWindow();
    if (pw->isLoaded()) pw->close();
    pw->load(s->vpOrientation);
    s->gfrmPrintLoaded = true;
    pw->setParentSensForm(&frame());
    QPointer<DynamicPlot> self(this);
    pw->setCopyToClipboardCommand([self] {
        if (self) self->copyToClipboard();
    });
    QPointer<Printing::frmPrintSensGraphs> preview(pw);
    pw->setSaveAsWordDocCommand([preview] {
        if (preview) SensPrint::SaveAsWordDoc(*preview);
    });
    const bool clipboard = s->gCopyToClipboard;
    pw->beginPage(clipboard);
    Printing::PageDocument &doc = pw->vpSens();
    if (clipboard) doc.setCurrentY(0);
    s->mPrintLeftMargin = doc.margins().left();
    s->gPrintScale = pw->printScale(outerWidth());
    s->gGraphToPrint = QStringLiteral("Dynamic");
    PlotDynamic();
    doc.setCurrentY(s->gPrintScale * mGeo.border[0].height() + mGeo.border[0].top() + s->gPrintTop);
    SensPrint::finishPage(*pw, *s, clipboard);
}

void DynamicPlot::mnuFilePrint_Click() {
    SensClass *s = sens();
    if (!s) return;
    clsMousePointer mp;
    mp.SetCursor();
    QPointer<SensClass> guard(s);
    {
        FlagGuard<bool> printer(s->gPrintToPrinter, true);
        s->gGraphToPrint = QStringLiteral("Dynamic");
        Printing::frmPrintSensGraphs *pw = printWindow();
        if (pw->isLoaded()) pw->close();
        pw->mParent = &frame();
        QPointer<DynamicPlot> self(this);
        QPointer<Printing::frmPrintSensGraphs> window(pw);
        pw->PrintSetup = [self, window]() -> bool {
            if (!window) return false;
            SensClass *c = self ? self->sens() : nullptr;
            const QString graph = c ? c->gGraphToPrint : QString();
            static const QStringList graphs{QStringLiteral("Performance"), QStringLiteral("Dynamic"),
                                            QStringLiteral("Gradient"), QStringLiteral("TwoD"), QStringLiteral("Difference")};
            // The preview prints the page it shows; otherwise the page is composed first.
            if (!window->mPrintFromPreview && self && graphs.contains(graph)) self->mnuFilePrintPreview_Click();
            return SensPrint::PrintSetup(*window, c, QStringLiteral("Dynamic Sensitivity"));
        };
        pw->PrintSetup();
    }
    if (guard) PlotDynamic();
}

void DynamicPlot::copyToClipboard() {
    SensClass *s = sens();
    if (!s) return;
    {
        FlagGuard<bool> clip(s->gCopyToClipboard, true);
        mnuFilePrintPreview_Click();
        QGuiApplication::clipboard()->setImage(printWindow()->vpSens().image(1, 150));
    }
    // The preview the copy was asked from shows its page again.
    mnuFilePrintPreview_Click();
}
