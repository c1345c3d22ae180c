/*
 * Builds a document of pages in twips and plays it back to a painter, an image, a printer, a PDF
 * or an SVG. Content methods draw on the open page, opening one when there is none; the flowing
 * ones place their content at the cursor (mX, mY), move it down and call newPage when the room
 * runs out. closePage ends the recording and stores the page as a list of layers, its own drawing
 * first and its overlays after it. The output methods are const yet close the open page first, so
 * content added after an output starts another page. Recorded pages hold no paper size: playback
 * scales them by the layout set at that moment.
 */
#include "platform/printing/PageDocument.h"
#include "platform/printing/PageDrawing.h"
#include "platform/grid/FlexGrid.h"
#include "platform/SafeWrite.h"
#include "platform/twips.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <vector>
#include <cmath>

namespace Printing {

namespace {

// A device of 1440 dots per inch: a rich-text document laid out on it
// measures in twips, its point sizes included.
QPaintDevice &twipsDevice() {
    // Built on the first call and kept until the program ends, because a document layout holds a
    // pointer to its paint device. One pixel is enough, as the resolution is what counts: 1440 /
    // 0.0254 rounds to 56693 dots per metre.
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        const int dpm = qRound(1440.0 / 0.0254);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return device;
}

// A painter's first state: a black pen, no brush, the default font, opaque.
void firstState(QPainter &painter) {
    painter.setPen(QPen(Qt::black));
    painter.setBrush(Qt::NoBrush);
    painter.setFont(QFont());
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setOpacity(1.0);
}

// Plays a picture in the painter's coordinates. A picture keeps only
// the changes made to its painter, so it is played from a painter's first
// state (a black pen, no brush, the default font), whatever the target's
// painter held before. A picture replayed on a device of another resolution
// than its own is scaled by the ratio of the two; the page is in twips
// whatever the device, so that scaling is undone.
void replay(QPainter &painter, const QPicture &picture) {
    const QPaintDevice *device = painter.device();
    // A picture recorded at 96 dots per inch and played on a 600 dpi printer would come out 6.25
    // times too large; 96 / 600 = 0.16 cancels that. Without a device, or with one that reports no
    // resolution, the factor is 1, which also avoids a division by zero.
    const double sx = device && device->logicalDpiX() > 0 ? double(picture.logicalDpiX()) / device->logicalDpiX() : 1.0;
    const double sy = device && device->logicalDpiY() > 0 ? double(picture.logicalDpiY()) / device->logicalDpiY() : 1.0;
    painter.save();
    firstState(painter);
    if (sx != 1.0 || sy != 1.0) painter.scale(sx, sy);
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

// Plays a layer of a page the same way, from a painter's first state; it is
// in page twips already.
void replay(QPainter &painter, const PageDrawing &layer) {
    painter.save();
    firstState(painter);
    layer.play(painter);
    painter.restore();
}

// List order is stacking order: a later layer covers an earlier one. Each layer is played between
// a save and a restore, so no pen, clip or transform passes from one to the next.
void replayLayers(QPainter &painter, const QList<std::shared_ptr<const PageDrawing>> &layers) {
    for (const auto &layer : layers) replay(painter, *layer);
}

// Page coordinates count from the corner of the paper and already include the margins. A device
// that applied margins of its own would shift or shrink the page a second time.
QPageLayout withoutMargins(const QPageLayout &layout) {
    return QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

QMarginsF nonNegative(const QMarginsF &m) {
    return QMarginsF(std::max(0.0, m.left()), std::max(0.0, m.top()), std::max(0.0, m.right()), std::max(0.0, m.bottom()));
}

} // namespace

// ---- tables --------------------------------------------------------------------

void PageTable::addRow(const QStringList &texts) {
    QList<Cell> row;
    for (const QString &t : texts) {
        Cell c;
        c.text = t;
        row.append(c);
    }
    rows.append(row);
}

// Rows may differ in length, and the widths may be fewer than the cells: two widths with rows of
// three and one cells give three columns.
int PageTable::columnCount() const {
    qsizetype n = columnWidths.size();
    for (const auto &r : rows) n = std::max(n, r.size());
    return int(n);
}

// ---- the open page ---------------------------------------------------------------

struct PageDocument::Open {
    // The painter draws on this recorder, so the recorder is declared first: members are destroyed
    // in reverse order, and the painter goes while its device still exists.
    PageRecorder picture;
    QPainter painter;
    // Kept apart from the recording until closePage, so that an overlay stays on top even of
    // content added to the page after it.
    QList<std::shared_ptr<const PageDrawing>> overlays;
};

PageDocument::PageDocument(const QPageLayout &layout) {
    mFont = QFont(QStringLiteral("Tahoma"), 10);
    setPageLayout(layout);
}

PageDocument::~PageDocument() { closePage(); }
PageDocument::PageDocument(PageDocument &&) noexcept = default;
PageDocument &PageDocument::operator=(PageDocument &&) noexcept = default;

// Letter where the default locale measures the US way, A4 elsewhere, with margins of 72 points,
// which is one inch or 1440 twips.
QPageLayout PageDocument::defaultLayout() {
    const bool letter = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(72, 72, 72, 72), QPageLayout::Point);
}

// 15 twips are 0.75 point, the width of one pixel at 96 dots per inch.
QPen PageDocument::defaultPen() { return QPen(QBrush(Qt::black), 15); }

// ---- page set-up ------------------------------------------------------------------

void PageDocument::setPageLayout(const QPageLayout &layout) {
    mLayout = layout.isValid() ? layout : defaultLayout();
    mLayout.setUnits(QPageLayout::Point);
    // With no minimum, setMargins can later bring the layout's margins down to the edge of the
    // paper.
    mLayout.setMinimumMargins(QMarginsF());
    mMargins = nonNegative(mLayout.margins(QPageLayout::Point) * PerPoint);
    mX = mMargins.left() + mIndent;
}

// Width and height swap, while mMargins keeps its values on the same sides. Pages already recorded
// are not laid out again; paint fits them to the turned paper, so the orientation is best set
// before any content.
void PageDocument::setOrientation(QPageLayout::Orientation orientation) { mLayout.setOrientation(orientation); }

void PageDocument::setPageSize(const QPageSize &size) {
    if (size.isValid()) mLayout.setPageSize(size);
}

QMarginsF PageDocument::margins() const { return mMargins; }

void PageDocument::setMargins(const QMarginsF &twips) {
    // A cursor still at the top of its page moves with the margin.
    const bool atTop = mY == mMargins.top();
    // The test above has to come before this line, since it compares the cursor with the old
    // margin. Exact equality works because newPage copies that very value into mY.
    mMargins = nonNegative(twips);
    if (atTop) mY = mMargins.top();
    mX = mMargins.left() + mIndent;
    mLayout.setMargins(mMargins / PerPoint);
}

double PageDocument::pageWidth() const { return mLayout.fullRect(QPageLayout::Point).width() * PerPoint; }
double PageDocument::pageHeight() const { return mLayout.fullRect(QPageLayout::Point).height() * PerPoint; }

// In page twips. An A4 page of 11900 by 16840 with margins of 1440 leaves 9020 by 13960, from
// (1440, 1440) to (10460, 15400). Margins wider than the paper give a size of zero, not a negative
// one.
QRectF PageDocument::printableRect() const {
    return QRectF(mMargins.left(), mMargins.top(), std::max(0.0, pageWidth() - mMargins.left() - mMargins.right()),
                  std::max(0.0, pageHeight() - mMargins.top() - mMargins.bottom()));
}

// ---- the document -------------------------------------------------------------------

void PageDocument::startDoc() {
    // Drops the open page without storing it, unlike closePage. The newPage below then leaves page
    // 1 open and runs the new-page callback for it.
    mOpen.reset();
    mPages.clear();
    newPage();
}

void PageDocument::endDoc() { closePage(); }

// Leaves no page at all, where startDoc leaves the first one open. Layout, font, indent and
// alignment stay as they are.
void PageDocument::discard() {
    if (mOpen) mOpen->painter.end();
    mOpen.reset();
    mPages.clear();
    mY = mMargins.top();
    mX = mMargins.left() + mIndent;
}

// Drops the open page together with its overlays; finished pages stay. The cursor is left where it
// was, and the next newPage sets it.
void PageDocument::discardOpenPage() {
    if (!mOpen) return;
    mOpen->painter.end();
    mOpen.reset();
}

bool PageDocument::isOpen() const { return bool(mOpen); }

int PageDocument::currentPage() const { return mOpen ? pageCount() : 0; }

void PageDocument::setLeftIndent(double twips) {
    mIndent = std::max(0.0, twips);
    mX = mMargins.left() + mIndent;
}

// The point is in page twips, not relative to the margins. The horizontal part serves one
// paragraph, which then returns mX to the left margin plus the indent.
void PageDocument::setTextBlockStart(const QPointF &at) {
    mX = at.x();
    mY = at.y();
}

Qt::Alignment PageDocument::alignmentOfCode(int code) {
    switch (code) {
    case 1: return Qt::AlignHCenter | Qt::AlignTop;
    case 2: return Qt::AlignRight | Qt::AlignTop;
    case 6: return Qt::AlignHCenter | Qt::AlignVCenter;
    case 7: return Qt::AlignJustify | Qt::AlignTop;
    case 11: return Qt::AlignLeft | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

// Paragraphs use the horizontal part alone, as their vertical place comes from the cursor: code 6,
// centred both ways, is kept as centred horizontally. An unknown code counts as left.
void PageDocument::setTextAlignCode(int code) {
    mAlignCode = code;
    mAlign = alignmentOfCode(code) & Qt::AlignHorizontal_Mask;
}

// Const because the reading methods need finished pages, and harmless to call when no page is
// open. The painter must end before take collects the recording. Any reference obtained from
// painter() is invalid afterwards.
void PageDocument::closePage() const {
    if (!mOpen) return;
    mOpen->painter.end();
    QList<std::shared_ptr<const PageDrawing>> layers{mOpen->picture.take()};
    layers += mOpen->overlays;
    mPages.append(layers);
    mOpen.reset();
}

void PageDocument::newPage() {
    closePage();
    mOpen = std::make_unique<Open>();
    mOpen->painter.begin(&mOpen->picture);
    mOpen->painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The page is open and the cursor in place before the callback runs, so a page header can be
    // drawn with the ordinary content methods, and the body goes on below it. The callback must
    // not fill the page: a newPage from within would call it again.
    mY = mMargins.top();
    mX = mMargins.left() + mIndent;
    if (mOnNewPage) mOnNewPage(pageCount());
}

void PageDocument::ensureOpen() {
    if (!mOpen) newPage();
}

// Closing a page moves it from the open one to the stored ones, so this count stays the same and
// an open page is always the last.
int PageDocument::pageCount() const { return int(mPages.size()) + (mOpen ? 1 : 0); }

QPicture PageDocument::page(int n) const {
    closePage();
    QPicture all;
    if (n < 1 || n > mPages.size()) return all;
    QPainter p(&all);
    replayLayers(p, mPages[n - 1]);
    return all;
}

// The reference is good until the page is closed or discarded, so take it after any ensureSpace.
// State set on this painter lasts for the rest of the page; the drawing methods here save and
// restore around their own changes.
QPainter &PageDocument::painter() {
    ensureOpen();
    return mOpen->painter;
}

// Pages count from 1, and a number out of range is ignored without calling draw. The callback
// draws in page twips on a recorder of its own, so the page's painter and the cursor are not
// touched.
void PageDocument::overlay(int n, const std::function<void(QPainter &)> &draw) {
    const bool open = n == pageCount() && mOpen;
    if (n < 1 || n > pageCount()) return;
    PageRecorder recorder;
    {
        // The inner block ends this painter before take reads the recorder.
        QPainter p(&recorder);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        draw(p);
    }
    if (open) mOpen->overlays.append(recorder.take());
    else mPages[n - 1].append(recorder.take());
}

void PageDocument::clearOverlays(int n) {
    if (n < 1 || n > pageCount()) return;
    // A closed page is its own drawing followed by what was drawn over it.
    if (n == pageCount() && mOpen) mOpen->overlays.clear();
    else mPages[n - 1] = mPages[n - 1].mid(0, 1);
}

// ---- the cursor -----------------------------------------------------------------------

double PageDocument::spaceLeft() const { return pageHeight() - mMargins.bottom() - mY; }

// True means that a new page was opened and the cursor moved to it. At the top of a page the
// answer is false even when the height does not fit, because another page would have no more room.
// With 200 twips left, a request for 300 breaks the page if the cursor is below the top margin.
bool PageDocument::ensureSpace(double height) {
    ensureOpen();
    if (spaceLeft() >= height || mY <= mMargins.top()) return false;
    newPage();
    return true;
}

QFont PageDocument::pageFont(const QFont &pointFont) {
    QFont f(pointFont);
    // A font set in pixels reports no point size; its pixels count as 1/96 inch, so 16 pixels are
    // 12 points.
    const double points = pointFont.pointSizeF() > 0 ? pointFont.pointSizeF() : pointFont.pixelSize() * 0.75;
    // One pixel of the page font is one twip, which keeps text the same size on the page whatever
    // the device's resolution: 10 points become 200. The lower limit is there because Qt refuses a
    // pixel size of zero.
    f.setPixelSize(std::max(1, int(std::lround(points * PerPoint))));
    return f;
}

namespace {
// A text laid out in lines of a width, as a paragraph places it.
void layOut(QTextLayout &layout, double width, Qt::Alignment alignment) {
    QTextOption option;
    // Breaks between words, and inside a word that is wider than the line, so that no text runs
    // past the right edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(alignment & Qt::AlignHorizontal_Mask);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        // The width has to be set first: it decides how much text the line takes, and the height
        // added to y below is known only after that.
        l.setLineWidth(std::max(1.0, width));
        l.setPosition(QPointF(0, y));
        y += l.height();
    }
    layout.endLayout();
}

// QTextLayout lays out a single paragraph and does not break at a newline; the line separator is
// what makes it start a new line.
QString shownText(QString text) {
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

// The height of one line of a font, as a paragraph's line takes it.
double lineHeight(const QFont &font) {
    QTextLayout layout(QStringLiteral("X"), font);
    layOut(layout, 1e6, Qt::AlignLeft);
    return layout.lineAt(0).height();
}
} // namespace

// The text measured as a single line, without wrapping, in twips. Use textHeight for text that is
// to be wrapped.
QSizeF PageDocument::textSize(const QString &text) const {
    const QFont pf = pageFont(mFont);
    return QSizeF(QFontMetricsF(pf).horizontalAdvance(text), lineHeight(pf));
}

double PageDocument::textHeight(const QString &text, double width) const {
    const QFont pf = pageFont(mFont);
    // An empty text counts as one line, the same step that paragraph takes for it, so a measured
    // height agrees with the cursor's movement.
    if (text.isEmpty()) return lineHeight(pf);
    QTextLayout layout(shownText(text), pf);
    layOut(layout, width, mAlign);
    double h = 0;
    for (int i = 0; i < layout.lineCount(); ++i) h += layout.lineAt(i).height();
    return h;
}

// ---- content ------------------------------------------------------------------------------

void PageDocument::paragraph(const QString &text) {
    ensureOpen();
    const QFont pf = pageFont(mFont);
    QRectF area = printableRect();
    // The lines start at the horizontal position (the left margin plus the indent after a paragraph).
    const double left = std::clamp(mX, area.left(), std::max(area.left(), area.right() - 1));
    // The clamp keeps at least one twip of width in a printable area that has any. In an area from
    // 1440 to 10460, a position of 0 starts the lines at 1440 and one of 20000 at 10459.
    area.setLeft(left);
    const double homeX = mMargins.left() + mIndent;
    if (text.isEmpty()) {
        const double h = lineHeight(pf);
        ensureSpace(h);
        mY += h;
        mX = homeX;
        return;
    }
    QTextLayout layout(shownText(text), pf);
    layOut(layout, area.width(), mAlign);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine l = layout.lineAt(i);
        ensureSpace(l.height());
        // Fetched anew for each line, after ensureSpace: a page break in the middle of a paragraph
        // destroys the previous page's painter.
        QPainter &p = mOpen->painter;
        p.save();
        p.setPen(mTextColor);
        p.setFont(pf);
        // Drawing a line adds its own offset within the layout, so that offset is taken off first.
        // For a line at 480 with the cursor at 3000, 2520 is passed and the line lands at 3000,
        // also when earlier lines went to the page before.
        l.draw(&p, QPointF(area.left(), mY - l.y()));
        p.restore();
        mY += l.height();
    }
    mX = homeX;
}

// Placed by page coordinates: the cursor neither decides the place nor moves, and no page break is
// made. Both parts of the alignment count here, unlike in a paragraph.
void PageDocument::textBox(const QString &text, const QRectF &box, Qt::Alignment alignment) {
    QPainter &p = painter();
    p.save();
    p.setFont(pageFont(mFont));
    p.setPen(mTextColor);
    p.drawText(box, int(alignment) | Qt::TextWordWrap, text);
    p.restore();
}

void PageDocument::line(const QPointF &from, const QPointF &to, const QPen &pen) {
    QPainter &p = painter();
    p.save();
    p.setPen(pen);
    p.drawLine(from, to);
    p.restore();
}

namespace {

// One shape drawn with its own pen and brush; the painter is left as it was.
template <class Draw>
void withPenAndBrush(QPainter &p, const QPen &pen, const QBrush &brush, Draw draw) {
    p.save();
    p.setPen(pen);
    p.setBrush(brush);
    draw(p);
    p.restore();
}

} // namespace

// Like the other shapes, this opens a page if needed but ignores the cursor and the space left on
// the page.
void PageDocument::rectangle(const QRectF &rect, const QPen &pen, const QBrush &brush) {
    withPenAndBrush(painter(), pen, brush, [&](QPainter &p) { p.drawRect(rect); });
}

void PageDocument::ellipse(const QRectF &rect, const QPen &pen, const QBrush &brush) {
    withPenAndBrush(painter(), pen, brush, [&](QPainter &p) { p.drawEllipse(rect); });
}

void PageDocument::polygon(const QPolygonF &points, const QPen &pen, const QBrush &brush) {
    withPenAndBrush(painter(), pen, brush, [&](QPainter &p) { p.drawPolygon(points); });
}

void PageDocument::pie(const QPointF &centre, double radius, double startRadians, double endRadians, const QPen &pen,
                       const QBrush &brush) {
    withPenAndBrush(painter(), pen, brush, [&](QPainter &p) {
        const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        const double span = endRadians - startRadians;
        // A full turn is drawn as an ellipse, since a pie would add a radius line at its start.
        // The small tolerance catches a full circle whose angles were summed with rounding errors.
        if (std::fabs(span) >= 2 * M_PI - 1e-9) {
            p.drawEllipse(box);
        } else {
            // Sixteenths of a degree, counter-clockwise from three o'clock, as the painter counts.
            const int start = int(std::lround(startRadians * 180.0 / M_PI * 16));
            // A quarter turn is 90 * 16 = 1440. A negative span runs clockwise.
            const int length = int(std::lround(span * 180.0 / M_PI * 16));
            p.drawPie(box, start, length);
        }
    });
}

// In a printable area from 1440 to 10460, an item 3000 wide starts at 4450 when centred, at 7460
// when right-aligned and at 1440 otherwise. The left indent is not counted.
double PageDocument::alignedLeft(double width) const {
    const QRectF area = printableRect();
    double x = area.left();
    if (mAlign & Qt::AlignHCenter) x += (area.width() - width) / 2;
    else if (mAlign & Qt::AlignRight) x = area.right() - width;
    return x;
}

void PageDocument::widget(QWidget &w, const QSizeF &size) {
    // Guards the division by the widget's size below; nothing is drawn and the cursor stays.
    if (w.width() <= 0 || w.height() <= 0 || size.isEmpty()) return;
    ensureSpace(size.height());
    const double x = alignedLeft(size.width());
    QPainter &p = painter();
    p.save();
    p.translate(x, mY);
    // Maps widget pixels to page twips, each direction by itself: 200 pixels shown over 3000 twips
    // give a factor of 15. The proportions are kept only if the size given has those of the
    // widget.
    p.scale(size.width() / w.width(), size.height() / w.height());
    w.render(&p, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    p.restore();
    mY += size.height();
}

void PageDocument::picture(const QImage &image, const QRectF &rect) {
    QPainter &p = painter();
    p.drawImage(rect, image);
}

void PageDocument::picture(const QImage &image, const QSizeF &size) {
    ensureSpace(size.height());
    const double x = alignedLeft(size.width());
    picture(image, QRectF(QPointF(x, mY), size));
    mY += size.height();
}

void PageDocument::picture(const QPicture &picture, const QPointF &at) {
    QPainter &p = painter();
    p.save();
    p.translate(at);
    replay(p, picture);
    p.restore();
}

void PageDocument::richText(const QTextDocument &document) {
    ensureOpen();
    // The paint device and the text width are set on a copy, so the caller's document keeps its
    // own layout.
    std::unique_ptr<QTextDocument> doc(document.clone());
    doc->documentLayout()->setPaintDevice(&twipsDevice());
    // From the left indent of the paragraphs to the right margin.
    QRectF area = printableRect();
    area.setLeft(std::min(area.right() - 1, area.left() + mIndent));
    doc->setTextWidth(area.width());
    const double total = doc->size().height();

    // Where a page may end: below a line of text, so that no line is cut.
    QList<double> breaks;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QRectF r = doc->documentLayout()->blockBoundingRect(b);
        const QTextLayout *tl = b.layout();
        if (!tl || tl->lineCount() == 0) {
            breaks.append(r.bottom());
            continue;
        }
        // Below a block's last line, its bottom margin goes with it.
        for (int i = 0; i < tl->lineCount(); ++i)
            breaks.append(i == tl->lineCount() - 1 ? std::max(r.bottom(), r.top() + tl->lineAt(i).y() + tl->lineAt(i).height())
                                                   : r.top() + tl->lineAt(i).y() + tl->lineAt(i).height());
    }
    // The end of the document is a break as well, so that the last slice takes in whatever lies
    // below the last line.
    breaks.append(total);
    std::sort(breaks.begin(), breaks.end());

    double top = 0;
    while (top < total) {
        const double room = pageHeight() - mMargins.bottom() - mY;
        double end = top;
        // The breaks are sorted, so the last one that passes is the lowest that fits. With breaks
        // at 240, 480 and 720 and room for 500, the slice ends at 480 and the next page starts
        // from there.
        for (double b : breaks)
            if (b > top && b <= top + room) end = b;
        if (end <= top) {
            // Not even one line fits: on a fresh page it is cut, else it goes on.
            if (mY > mMargins.top()) {
                newPage();
                continue;
            }
            // Takes at least one twip, or the rest of the document if that is less, so that the
            // loop moves forward even when the margins leave no room.
            end = std::min(total, top + std::max(room, 1.0));
        }
        QPainter &p = mOpen->painter;
        p.save();
        // Brings the document's height top to the cursor: with top at 480 and mY at 1440 the shift
        // is 960. The clip is set after it and is therefore in the document's coordinates.
        p.translate(area.left(), mY - top);
        const QRectF clip(0, top, area.width(), end - top);
        p.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext ctx;
        // Lines that only touch the page's slice belong to the next or the last page.
        ctx.clip = clip.adjusted(0, 0.5, 0, -0.5);
        ctx.palette.setColor(QPalette::Text, mTextColor);
        doc->documentLayout()->draw(&p, ctx);
        p.restore();
        mY += end - top;
        top = end;
        if (top < total) newPage();
    }
}

// The widest line of any cell in the column, measured in bold where the cell is bold, rounded up,
// with padding on both sides: 812.3 and a padding of 60 give 933. Rows too short to reach the
// column are passed over.
double PageDocument::fitColumnWidth(const PageTable &table, int column) const {
    double w = 0;
    const QFont base = pageFont(table.font);
    for (const auto &row : table.rows) {
        if (column >= row.size()) continue;
        QFont f = base;
        f.setBold(row[column].bold);
        QFontMetricsF fm(f);
        for (const QString &part : row[column].text.split(QLatin1Char('\n'))) w = std::max(w, fm.horizontalAdvance(part));
    }
    return std::ceil(w) + 2 * table.padding;
}

namespace {
QList<double> columnWidthsOf(const PageDocument &doc, const PageTable &table) {
    QList<double> widths;
    for (int c = 0; c < table.columnCount(); ++c) {
        const double given = c < table.columnWidths.size() ? table.columnWidths[c] : 0;
        // A width that is missing, zero or negative asks for one fitted to the texts.
        widths.append(given > 0 ? given : doc.fitColumnWidth(table, c));
    }
    return widths;
}

QFont cellFont(const QFont &base, const PageTable::Cell &cell) {
    QFont f = base;
    f.setBold(cell.bold);
    f.setStrikeOut(cell.strikeOut);
    return f;
}

// The box is made practically endless in height so that only the width shapes the text. An empty
// cell still takes one line.
double cellTextHeight(const PageTable &table, const QFont &base, const PageTable::Cell &cell, double width) {
    QFontMetricsF fm(cellFont(base, cell));
    if (cell.text.isEmpty()) return fm.height();
    const int flags = table.wordWrap ? int(Qt::TextWordWrap) : 0;
    return std::max(fm.height(), fm.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e9), flags, cell.text).height());
}
} // namespace

// The tallest cell sets the height, and a row without cells is still one line high. A tallest text
// of 482.6 with a padding of 60 gives 483 + 120 = 603. A row that does not exist has height 0.
double PageDocument::rowHeight(const PageTable &table, int row) const {
    if (row < 0 || row >= table.rows.size()) return 0;
    const QList<double> widths = columnWidthsOf(*this, table);
    const QFont base = pageFont(table.font);
    double h = QFontMetricsF(base).height();
    const auto &cells = table.rows[row];
    for (int c = 0; c < cells.size() && c < widths.size(); ++c)
        h = std::max(h, cellTextHeight(table, base, cells[c], widths[c] - 2 * table.padding));
    return std::ceil(h) + 2 * table.padding;
}

// Draws rows from to to, both included, downwards from y. It needs an open page and neither breaks
// pages nor moves the cursor; table does both.
void PageDocument::drawTableRows(const PageTable &table, const QList<double> &widths, int from, int to, double y) {
    QPainter &p = mOpen->painter;
    const QFont base = pageFont(table.font);
    const double bottom = pageHeight() - mMargins.bottom();
    for (int r = from; r <= to; ++r) {
        const double h = rowHeight(table, r);
        double x = mMargins.left();
        for (int c = 0; c < widths.size(); ++c) {
            const QRectF cellRect(x, y, widths[c], h);
            p.save();
            // A row too tall for the page is cut at the bottom margin: one of 603 starting at
            // 15000 above a limit of 15400 shows 400 twips. The grid line below uses the same
            // height, so its frame closes there.
            p.setClipRect(QRectF(cellRect.left(), cellRect.top(), cellRect.width(), std::min(h, bottom - y)));
            if (r < table.headingRows) p.fillRect(cellRect, table.headingBackground);
            // A row may have fewer cells than the table has columns; the places left over still
            // get their background and frame.
            if (c < table.rows[r].size()) {
                const PageTable::Cell &cell = table.rows[r][c];
                p.setFont(cellFont(base, cell));
                p.setPen(mTextColor);
                const int flags = int(cell.alignment) | (table.wordWrap ? int(Qt::TextWordWrap) : 0);
                p.drawText(cellRect.adjusted(table.padding, table.padding, -table.padding, -table.padding), flags, cell.text);
            }
            p.restore();
            if (table.gridLines) {
                p.save();
                p.setPen(QPen(QBrush(Qt::black), 10));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRectF(cellRect.left(), cellRect.top(), cellRect.width(), std::min(h, bottom - y)));
                p.restore();
            }
            x += widths[c];
        }
        y += h;
    }
}

void PageDocument::table(const PageTable &table) {
    ensureOpen();
    const int n = int(table.rows.size());
    if (n == 0) return;
    const QList<double> widths = columnWidthsOf(*this, table);
    const int heading = std::min(std::max(0, table.headingRows), n);
    double headH = 0;
    for (int r = 0; r < heading; ++r) headH += rowHeight(table, r);
    auto headingHere = [&] {
        if (heading > 0) drawTableRows(table, widths, 0, heading - 1, mY);
        mY += headH;
    };
    int r = heading;
    // The heading does not stand alone at the foot of a page.
    ensureSpace(headH + (r < n ? rowHeight(table, r) : 0));
    headingHere();
    int onPage = 0;
    const double bottom = pageHeight() - mMargins.bottom();
    while (r < n) {
        const double h = rowHeight(table, r);
        // Breaking is allowed only once a row stands on this page. A row taller than a whole page
        // is thus drawn cut on a page of its own, where a break each time would never end.
        if (mY + h > bottom && onPage > 0) {
            newPage();
            headingHere();
            onPage = 0;
            continue;
        }
        drawTableRows(table, widths, r, r, mY);
        mY += h;
        ++r;
        ++onPage;
    }
}

void PageDocument::grid(const FlexGrid &g) {
    QList<int> all;
    all.reserve(g.Cols());
    for (int c = 0; c < g.Cols(); ++c) all << c;
    grid(g, all);
}

void PageDocument::grid(const FlexGrid &g, const QList<int> &columns, int rows) {
    ensureOpen();
    // A negative count means the whole grid; otherwise the first rows up to that number are
    // printed, fixed rows included.
    const int rowCount = rows < 0 ? g.Rows() : std::min(rows, g.Rows());
    if (rowCount == 0 || g.Cols() == 0 || columns.isEmpty()) return;
    // The grid paints in screen pixels: twips per pixel, shrunk to the printable width.
    const double tx = Twips::perPixelX(), ty = Twips::perPixelY();
    auto colPx = [&](int c) { return g.ColHidden(c) ? 0 : Twips::toPixelsX(g.ColWidth(c)); };
    // The columns listed as runs of neighbours, each painted in one piece at
    // the place the runs before it leave.
    struct Run {
        int from, to, x;
    };
    std::vector<Run> runs;
    int widthPx = 0;
    for (int c : columns) {
        if (c < 0 || c >= g.Cols()) continue;
        // Columns 0, 1, 2 and 5 make two runs, 0 to 2 at x = 0 and 5 at the summed width of the
        // first three. A column that repeats or goes backwards starts a run of its own, so the
        // order listed is the order printed.
        if (!runs.empty() && runs.back().to + 1 == c) runs.back().to = c;
        else runs.push_back({c, c, widthPx});
        widthPx += colPx(c);
    }
    if (runs.empty()) return;
    const QRectF area = printableRect();
    // Shrinks but never enlarges: 800 pixels at 15 twips are 12000, and a width of 9020 gives a
    // factor of about 0.75. The same factor applies to the heights, so the cells keep their
    // proportions.
    const double k = widthPx > 0 && widthPx * tx > area.width() ? area.width() / (widthPx * tx) : 1.0;
    // Heights go through whole pixels, as the painted rows do, so that the cursor keeps in step
    // with what is drawn.
    auto rowTwips = [&](int r) { return g.RowHidden(r) ? 0.0 : Twips::toPixelsY(g.RowHeight(r)) * ty * k; };
    auto paintRows = [&](int r1, int r2) {
        QPainter &p = mOpen->painter;
        p.save();
        p.translate(area.left(), mY);
        p.scale(tx * k, ty * k);
        for (const Run &run : runs) g.PaintCells(p, r1, run.from, r2, run.to, QPoint(run.x, 0));
        p.restore();
        for (int r = r1; r <= r2; ++r) mY += rowTwips(r);
    };
    const int fixed = std::min(std::max(0, g.FixedRows()), rowCount);
    double headH = 0;
    for (int r = 0; r < fixed; ++r) headH += rowTwips(r);
    auto headingHere = [&] {
        if (fixed > 0) paintRows(0, fixed - 1);
    };
    int r = fixed;
    ensureSpace(headH + (r < rowCount ? rowTwips(r) : 0));
    headingHere();
    const double bottom = pageHeight() - mMargins.bottom();
    while (r < rowCount) {
        // As many rows as fit below the cursor; at least one on a page, so a tall row cannot stall.
        int last = r;
        double h = rowTwips(r);
        while (last + 1 < rowCount && mY + h + rowTwips(last + 1) <= bottom) h += rowTwips(++last);
        // Half a twip of slack absorbs rounding in the summed heights, so that a page holding just
        // the heading is not taken for one with rows.
        const bool pageHasRows = mY > mMargins.top() + headH + 0.5;
        if (mY + rowTwips(r) > bottom && pageHasRows) {
            newPage();
            headingHere();
            continue;
        }
        paintRows(r, last);
        r = last + 1;
        if (r < rowCount) {
            newPage();
            headingHere();
        }
    }
}

// ---- replay -----------------------------------------------------------------------------------

int PageDocument::clampLast(int to) const {
    // Zero, a negative number or one past the end means the last page: of five pages, 0 and 9 both
    // give 5, and 3 stays 3.
    const int count = pageCount();
    return to <= 0 || to > count ? count : to;
}

void PageDocument::paint(int n, QPainter &painter, const QRectF &target) const {
    closePage();
    if (n < 1 || n > mPages.size() || target.isEmpty()) return;
    const double pw = pageWidth(), ph = pageHeight();
    if (pw <= 0 || ph <= 0) return;
    // The largest scale at which the whole page fits, centred in the target. A page of 11900 by
    // 16840 in a target of 595 by 1000 gets 0.05, is 842 high and starts 79 below the top.
    const double s = std::min(target.width() / pw, target.height() / ph);
    painter.save();
    const QPointF corner(target.left() + (target.width() - pw * s) / 2, target.top() + (target.height() - ph * s) / 2);
    // Clipped to the paper before scaling: a clip set in page twips under the
    // scale makes the screen's painter drop texts of a widget placed away from
    // its window's corner.
    painter.setClipRect(QRectF(corner, QSizeF(pw * s, ph * s)), Qt::IntersectClip);
    painter.translate(corner);
    painter.scale(s, s);
    replayLayers(painter, mPages[n - 1]);
    painter.restore();
}

QImage PageDocument::image(int n, double dpi, const QColor &ground) const {
    closePage();
    if (n < 1 || n > mPages.size() || dpi <= 0) return QImage();
    const QSize size(std::max(1, int(std::lround(pageWidth() * dpi / 1440.0))),
                     std::max(1, int(std::lround(pageHeight() * dpi / 1440.0))));
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // The image is given its resolution before anything is painted, because replay reads it from
    // the device. At 96 dpi an A4 page is 793 by 1123 pixels with 3780 dots per metre.
    const int dpm = int(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(ground);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    paint(n, p, QRectF(QPointF(0, 0), QSizeF(size)));
    return img;
}

namespace {

// Pages from to to onto a printer or a PDF writer, each filling the device's
// page. False when the device could not start, a new page failed or the
// progress answered false (stopped is called then, before the painter ends).
bool paintPages(const PageDocument &doc, QPagedPaintDevice &device, int from, int to,
                const PageDocument::Progress &progress, const std::function<void()> &stopped = {}) {
    QPainter p;
    if (!p.begin(&device)) return false;
    for (int n = from; n <= to; ++n) {
        // Called between pages only: the device starts on its first page, and a call after the
        // last would add a blank one.
        if (n > from && !device.newPage()) return false;
        doc.paint(n, p, QRectF(0, 0, device.width(), device.height()));
        // Progress counts within the range, not by page number: pages 3 to 5 report 1, 2 and 3 of
        // 3. It is told after a page is painted, so a stop takes effect behind that page.
        if (progress && !progress(n - from + 1, to - from + 1)) {
            if (stopped) stopped();
            p.end();
            return false;
        }
    }
    return p.end();
}

} // namespace

bool PageDocument::print(QPrinter &printer, int from, int to, const Progress &progress, const QPageLayout &paper) const {
    closePage();
    from = std::max(1, from);
    to = clampLast(to);
    // Also the way out for a document without pages, where the last page is 0 and the first at
    // least 1.
    if (from > to) return false;
    printer.setFullPage(true);
    printer.setPageLayout(withoutMargins(paper.isValid() ? paper : mLayout));
    // Raises the printer's count but never lowers it: a document asking for 3 turns 1 into 3,
    // while 5 chosen on the printer stays 5.
    if (printer.copyCount() < mCopies) printer.setCopyCount(mCopies);
    return paintPages(*this, printer, from, to, progress, [&] { printer.abort(); });
}

bool PageDocument::writePdf(QIODevice &device, int from, int to, const Progress &progress, const QPageLayout &paper) const {
    closePage();
    from = std::max(1, from);
    to = clampLast(to);
    if (from > to) return false;
    QPdfWriter pdf(&device);
    pdf.setCreator(QStringLiteral("Quorvane"));
    // Sets the fineness of the device's units, not the size of the content: a Letter page of 12240
    // twips becomes 5100 units wide, and paint scales by their ratio.
    pdf.setResolution(600);
    pdf.setPageLayout(withoutMargins(paper.isValid() ? paper : mLayout));
    return paintPages(*this, pdf, from, to, progress);
}

bool PageDocument::writePdf(const QString &path, QString *error, int from, int to, const Progress &progress,
                            const QPageLayout &paper) const {
    SafeWrite::File file(path);
    QString why;
    bool stopped = false;
    // The inner writePdf answers false for a stop as for other failures, so this wrapper notes
    // which it was for the message. Without a progress it stays empty, and paintPages skips the
    // call.
    const Progress counted = !progress ? Progress() : [&](int done, int total) {
        stopped = !progress(done, total);
        return !stopped;
    };
    if (!file.open(QIODevice::WriteOnly)) why = file.errorString();
    else if (!writePdf(file, from, to, counted, paper))
        why = stopped ? QObject::tr("The printing was cancelled.") : QObject::tr("There is nothing to print.");
    // A full disk shows at the flush; committing without it would put an empty file in place.
    else if (!file.flush() || !file.commit()) why = file.errorString();
    // An empty reason is the one sign of success here. The caller's error text is set in both
    // cases, so a message from an earlier call does not linger.
    if (!why.isEmpty()) file.cancelWriting();
    if (error) *error = why;
    return why.isEmpty();
}

bool PageDocument::writeSvg(int n, QIODevice &device) const {
    closePage();
    if (n < 1 || n > mPages.size()) return false;
    const double pw = pageWidth(), ph = pageHeight();
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    // Sized in points on paper; drawn in twips through the view box.
    svg.setResolution(72);
    // An A4 page is 595 by 842 units in size with a view box of 11900 by 16840, so a twip drawn is
    // 0.05 of a unit and the layers play without any scaling of their own.
    svg.setSize(QSize(int(std::lround(pw / PerPoint)), int(std::lround(ph / PerPoint))));
    svg.setViewBox(QRectF(0, 0, pw, ph));
    QPainter p;
    if (!p.begin(&svg)) return false;
    replayLayers(p, mPages[n - 1]);
    return p.end();
}

bool PageDocument::writeSvg(int n, const QString &path, QString *error) const {
    SafeWrite::File file(path);
    QString why;
    if (!file.open(QIODevice::WriteOnly)) why = file.errorString();
    else if (!writeSvg(n, file)) why = QObject::tr("The page %1 does not exist.").arg(n);
    else if (!file.flush() || !file.commit()) why = file.errorString();
    if (!why.isEmpty()) file.cancelWriting();
    if (error) *error = why;
    return why.isEmpty();
}

} // namespace Printing
