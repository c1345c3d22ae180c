/*
 * Shows the pages of a document it does not own on a canvas inside a scroll area. Changes of page,
 * mode, zoom or, outside Percentage mode, view size go through relayout, which resizes the canvas
 * and asks for a repaint; the canvas then calls back into paintPages. relayout and pageRects must
 * round the scale and count columns alike, or pages would fall outside the canvas. Painting and
 * pagePointAt share pageRects, so a point is found where its page was drawn.
 */
#include "platform/printing/PagePreview.h"
#include "platform/printing/PageDocument.h"
#include "platform/twips.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace Printing {

namespace {
constexpr int Gap = 12;             // pixels around and between pages
constexpr double ThumbnailZoom = 0.15;
} // namespace

class PagePreview::Canvas : public QWidget {
public:
    explicit Canvas(PagePreview *owner) : QWidget(owner), mOwner(owner) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        mOwner->paintPages(p);
    }

private:
    PagePreview *mOwner;
};

// The canvas must exist before relayout, which resizes it. setWidgetResizable(false) leaves its
// size to relayout alone.
PagePreview::PagePreview(QWidget *parent) : QScrollArea(parent) {
    mCanvas = new Canvas(this);
    setWidget(mCanvas);
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Dark);
    horizontalScrollBar()->setSingleStep(40);
    verticalScrollBar()->setSingleStep(40);
    relayout();
}

PagePreview::~PagePreview() = default;

// pageChanged is emitted even when the same pointer is passed again, so a rebuilt document
// refreshes the listeners' page count. Mode and zoom stay as they were. The document must live
// until another one or nullptr is set, since later paints read it through the pointer.
void PagePreview::setDocument(const PageDocument *document) {
    mDoc = document;
    mPage = 1;
    relayout();
    emit pageChanged(mPage, pageCount());
}

int PagePreview::pageCount() const { return mDoc ? mDoc->pageCount() : 0; }

bool PagePreview::setCurrentPage(int n) {
    if (n < 1 || n > pageCount()) return false;
    // Asking for the page already on show succeeds without scrolling or signalling. A new page
    // needs a relayout because TwoPages narrows the canvas to one page on the last page.
    if (n != mPage) {
        mPage = n;
        relayout();
        verticalScrollBar()->setValue(0);
        emit pageChanged(mPage, pageCount());
    }
    return true;
}

void PagePreview::firstPage() { setCurrentPage(1); }
void PagePreview::previousPage() { setCurrentPage(mPage - 1); }
void PagePreview::nextPage() { setCurrentPage(mPage + 1); }
void PagePreview::lastPage() { setCurrentPage(pageCount()); }

QString PagePreview::pageText() const {
    return tr("Page %1 of %2").arg(pageCount() == 0 ? 0 : mPage).arg(pageCount());
}

void PagePreview::setZoomMode(ZoomMode mode) {
    mMode = mode;
    relayout();
    emit zoomChanged(zoom());
}

int PagePreview::zoom() const {
    if (mMode == Percentage) return mZoom;
    // Undoes the atFull factor of scale: at 15 twips per pixel, a scale of 0.05 gives 0.05 * 15 *
    // 100 = 75 percent.
    return int(std::lround(scale() * Twips::perPixelX() * 100.0));
}

void PagePreview::setZoom(int percent) {
    mZoom = std::clamp(percent, MinZoom, MaxZoom);
    mMode = Percentage;
    relayout();
    emit zoomChanged(mZoom);
}

// Steps from the zoom seen, not the one last set: a page fitted at 63 percent goes to 73 in
// Percentage mode. At the bounds setZoom clamps, so 800 stays 800.
void PagePreview::zoomIn() { setZoom(zoom() + ZoomStep); }
void PagePreview::zoomOut() { setZoom(zoom() - ZoomStep); }

double PagePreview::scale() const {
    const double atFull = 1.0 / Twips::perPixelX();   // pixels per twip at 100 %
    if (!mDoc) return atFull;
    const double pw = mDoc->pageWidth(), ph = mDoc->pageHeight();
    if (pw <= 0 || ph <= 0) return atFull;
    const QSize view = viewport()->size();
    // At least one pixel, so a view smaller than its margins does not give the single-page fits a
    // zero or negative scale.
    const double w = std::max(1, view.width() - 2 * Gap), h = std::max(1, view.height() - 2 * Gap);
    switch (mMode) {
    case Percentage: return atFull * mZoom / 100.0;
    case Thumbnail: return atFull * ThumbnailZoom;
    // The outer margins are already off w; the Gap taken here lies between the two pages.
    case TwoPages: return std::min((w - Gap) / (2 * pw), h / ph);
    case WholePage: return std::min(w / pw, h / ph);
    case PageWidth: return w / pw;
    }
    return atFull;
}

void PagePreview::relayout() {
    QSize size(2 * Gap, 2 * Gap);
    const int count = pageCount();
    if (count > 0) {
        const double s = scale();
        const int pw = std::max(1, int(std::lround(mDoc->pageWidth() * s)));
        const int ph = std::max(1, int(std::lround(mDoc->pageHeight() * s)));
        if (mMode == Thumbnail) {
            // After a first Gap each column takes a page and a Gap: a view 500 wide with pages 100
            // wide holds (500 - 12) / 112 = 4, and ten pages need (10 + 3) / 4 = 3 rows. The
            // minimum of one column also keeps the row count from dividing by zero.
            const int perRow = std::max(1, (viewport()->width() - Gap) / (pw + Gap));
            const int rows = (count + perRow - 1) / perRow;
            size = QSize(Gap + std::min(perRow, count) * (pw + Gap), Gap + rows * (ph + Gap));
        } else if (mMode == TwoPages && mPage < count) {
            size = QSize(3 * Gap + 2 * pw, 2 * Gap + ph);
        } else {
            size = QSize(2 * Gap + pw, 2 * Gap + ph);
        }
    }
    mCanvas->resize(size);
    mCanvas->update();
}

QList<QPair<int, QRect>> PagePreview::pageRects() const {
    QList<QPair<int, QRect>> out;
    const int count = pageCount();
    if (count == 0) return out;
    const double s = scale();
    const int pw = std::max(1, int(std::lround(mDoc->pageWidth() * s)));
    const int ph = std::max(1, int(std::lround(mDoc->pageHeight() * s)));
    if (mMode == Thumbnail) {
        const int perRow = std::max(1, (viewport()->width() - Gap) / (pw + Gap));
        for (int n = 1; n <= count; ++n) {
            const int i = n - 1;
            out.append({n, QRect(Gap + (i % perRow) * (pw + Gap), Gap + (i / perRow) * (ph + Gap), pw, ph)});
        }
    } else {
        out.append({mPage, QRect(Gap, Gap, pw, ph)});
        if (mMode == TwoPages && mPage < count) out.append({mPage + 1, QRect(2 * Gap + pw, Gap, pw, ph)});
    }
    return out;
}

PagePreview::PagePoint PagePreview::pagePointAt(const QPoint &viewportPos) const {
    PagePoint at;
    if (pageCount() == 0) return at;
    // mapFrom takes in the scrolling, and the half pixel aims at the pixel's centre.
    const QPointF onCanvas = QPointF(mCanvas->mapFrom(viewport(), viewportPos)) + QPointF(0.5, 0.5);
    const double pw = mDoc->pageWidth(), ph = mDoc->pageHeight();
    for (const auto &[n, r] : pageRects()) {
        if (!QRectF(r).contains(onCanvas)) continue;
        // As PageDocument::paint fits the paper into the rectangle: centred, one scale.
        const double s = std::min(r.width() / pw, r.height() / ph);
        const QPointF corner(r.left() + (r.width() - pw * s) / 2, r.top() + (r.height() - ph * s) / 2);
        const QPointF twips = (onCanvas - corner) / s;
        // Rounding the rectangle to whole pixels can leave a thin strip beside the paper; a point
        // there is on no page.
        if (twips.x() < 0 || twips.y() < 0 || twips.x() > pw || twips.y() > ph) continue;
        at.page = n;
        at.twips = twips;
        return at;
    }
    return at;
}

void PagePreview::paintPages(QPainter &painter) {
    const QList<QPair<int, QRect>> rects = pageRects();
    for (const auto &[n, r] : rects) {
        painter.fillRect(r.translated(3, 3), QColor(60, 60, 60));
        painter.fillRect(r, Qt::white);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        mDoc->paint(n, painter, QRectF(r));
        painter.setPen(mMode == Thumbnail && n == mPage ? QPen(QColor(0, 90, 200), 2) : QPen(Qt::black));
        painter.setBrush(Qt::NoBrush);
        // With a one-pixel pen drawRect reaches one pixel past the given width and height, so the
        // frame is drawn one smaller to end on the page's last row and column.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void PagePreview::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_PageUp: previousPage(); break;
    case Qt::Key_PageDown: nextPage(); break;
    case Qt::Key_Home: zoomIn(); break;
    case Qt::Key_End: zoomOut(); break;
    case Qt::Key_Left: horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Right: horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_Up: verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    default: QScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

void PagePreview::resizeEvent(QResizeEvent *event) {
    QScrollArea::resizeEvent(event);
    // A percentage does not depend on the view's size; the other modes fit pages or count columns
    // by it.
    if (mMode != Percentage) relayout();
}

} // namespace Printing
