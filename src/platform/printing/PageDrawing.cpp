#include "platform/printing/PageDrawing.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLine>
#include <QList>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <QTextItem>
#include <QTextLayout>
#include <unordered_map>
#include <variant>

namespace Printing {

namespace {

struct SetPen { QPen pen; };
struct SetBrush { QBrush brush; };
struct SetBrushOrigin { QPointF at; };
struct SetFont { QFont font; };
struct SetBackground { QColor color; Qt::BGMode mode; };
struct SetTransform { QTransform matrix; };
struct SetClipEnabled { bool on; };
struct SetClipRegion { QRegion region; Qt::ClipOperation op; };
struct SetClipPath { QPainterPath path; Qt::ClipOperation op; };
struct SetHints { QPainter::RenderHints hints; };
struct SetComposition { QPainter::CompositionMode mode; };
struct SetOpacity { qreal opacity; };
struct DrawEllipse { QRectF rect; };
struct DrawPath { QPainterPath path; };
// Rectangles and lines drawn in one call.
struct DrawRects { QList<QRectF> rects; };
struct DrawLines { QList<QLineF> lines; };
struct DrawPolygon { QPolygonF points; QPaintEngine::PolygonDrawMode mode; };
struct DrawPixmap { QRectF rect; QPixmap pixmap; QRectF source; };
struct DrawTiledPixmap { QRectF rect; QPixmap pixmap; QPointF offset; };
struct DrawImage { QRectF rect; QImage image; QRectF source; Qt::ImageConversionFlags flags; };
// A run of text laid out again when played, from the top-left corner of its
// line; fontDpi is the resolution the font was measured at, since a font in
// points takes its size from it.
struct DrawText { QPointF topLeft; QString text; QFont font; int fontDpi; qreal justifiedWidth; };

using Variant = std::variant<SetPen, SetBrush, SetBrushOrigin, SetFont, SetBackground, SetTransform, SetClipEnabled,
                             SetClipRegion, SetClipPath, SetHints, SetComposition, SetOpacity, DrawEllipse, DrawPath,
                             DrawRects, DrawLines, DrawPolygon, DrawPixmap, DrawTiledPixmap, DrawImage, DrawText>;

// An image of one pixel at a resolution: a font resolved for it measures at that resolution.
class DpiDevice {
public:
    explicit DpiDevice(int dpi) : mImage(1, 1, QImage::Format_RGB32) {
        const int dpm = qRound(dpi / 0.0254);
        mImage.setDotsPerMeterX(dpm);
        mImage.setDotsPerMeterY(dpm);
    }
    const QPaintDevice *device() const { return &mImage; }

private:
    QImage mImage;
};

// The resolution a text's font was measured at. A font in pixels is the same
// at any; a font in points comes at the recording's own resolution unless a
// layout made for another device (rich text laid out in twips) drew it.
int fontDpiOf(const QFont &font, const QPaintDevice *recording) {
    const int own = recording->logicalDpiY();
    if (font.pointSizeF() <= 0) return own;
    const int pixels = QFontInfo(font).pixelSize();
    if (QFontInfo(QFont(font, recording)).pixelSize() == pixels) return own;
    static const DpiDevice twips(1440);
    if (QFontInfo(QFont(font, twips.device())).pixelSize() == pixels) return 1440;
    return std::max(1, qRound(pixels * 72.0 / font.pointSizeF()));
}

// Whether a run may have been stretched by justification: only where it has
// room to stretch (spaces, or scripts justified between their characters).
bool mayBeJustified(const QString &text) {
    for (const QChar c : text)
        if (c.isSpace() || c.unicode() > 0xff) return true;
    return false;
}


// A text on one line laid out as drawText lays out a line, shaped once.
struct KeptLine {
    QTextLayout layout;
    qreal width = 0;    // as set, without the spaces after it
    qreal height = 0;   // ascent and descent, without the leading
};

struct QStringHash {
    size_t operator()(const QString &s) const { return qHash(s); }
};

// The lines kept for one font at one resolution and direction. A printout
// uses a few fonts over and over, so the font is found among a few and the
// text alone is hashed.
struct KeptFont {
    QFont font;
    int dpi;
    Qt::LayoutDirection direction;
    std::unordered_map<QString, std::unique_ptr<KeptLine>, QStringHash> lines;
};

// The font is the painter's, resolved for its device at that resolution.
const KeptLine &keptLine(const QFont &font, int dpi, Qt::LayoutDirection direction, const QString &text) {
    static thread_local std::vector<std::unique_ptr<KeptFont>> fonts;
    static thread_local size_t count = 0;
    static thread_local KeptFont *last = nullptr;
    // The painter's own font as last seen: while the painter keeps it, it is
    // the same font object and compares at once.
    static thread_local QFont lastSeen;
    if (!last || last->dpi != dpi || last->direction != direction || !(lastSeen == font)) {
        last = nullptr;
        for (const auto &f : fonts)
            if (f->dpi == dpi && f->direction == direction && f->font == font) last = f.get();
        if (!last) {
            if (fonts.size() >= 64) {
                fonts.clear();
                count = 0;
            }
            fonts.push_back(std::make_unique<KeptFont>(KeptFont{font, dpi, direction, {}}));
            last = fonts.back().get();
        }
        lastSeen = font;
    }
    if (const auto it = last->lines.find(text); it != last->lines.end()) return *it->second;
    if (count >= 20000) {
        for (const auto &f : fonts) f->lines.clear();
        count = 0;
    }
    auto line = std::make_unique<KeptLine>();
    line->layout.setText(text);
    line->layout.setFont(font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    line->layout.setTextOption(option);
    line->layout.setCacheEnabled(true);
    line->layout.beginLayout();
    QTextLine l = line->layout.createLine();
    l.setLineWidth(0x01000000);
    l.setPosition(QPointF(0, 0));
    line->layout.endLayout();
    line->width = std::max<qreal>(0, l.naturalTextWidth());
    line->height = l.ascent() + l.descent();
    ++count;
    return *last->lines.emplace(text, std::move(line)).first->second;
}

// Whether drawText would set the text on one line as it stands: no breaks,
// tabs, controls or mnemonics, and no spaces at either end to keep or drop.
bool keepsAsOneLine(const QString &text) {
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace()) return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == '&' || u == 0x2028 || u == 0x2029) return false;
    }
    return true;
}

} // namespace

void drawKeptText(QPainter &painter, const QRectF &room, int flags, const QString &text) {
    constexpr int oneLine = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignTop | Qt::AlignBottom |
                            Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip | Qt::TextForceLeftToRight |
                            Qt::TextWordWrap;
    const QFont &font = painter.font();
    const Qt::LayoutDirection direction =
        (flags & Qt::TextForceLeftToRight) ? Qt::LeftToRight : painter.layoutDirection();
    if ((flags & ~oneLine) || direction == Qt::RightToLeft || !painter.device() || font.underline() ||
        font.strikeOut() || font.overline() || !keepsAsOneLine(text)) {
        painter.drawText(room, flags, text);
        return;
    }
    if (!painter.isActive() || painter.pen().style() == Qt::NoPen) return;
    const KeptLine &line = keptLine(font, painter.device()->logicalDpiY(), direction, text);
    // A wrapped text that fits its width with room to spare (for a last glyph
    // reaching past its advance) is that one line; any other wraps as drawText wraps it.
    if ((flags & Qt::TextWordWrap) && line.width + line.height > room.width()) {
        painter.drawText(room, flags, text);
        return;
    }
    // Placed and cut as drawText places and cuts a line.
    qreal xoff = 0, yoff = 0;
    if (flags & Qt::AlignBottom) yoff = room.height() - line.height;
    else if (flags & Qt::AlignVCenter) yoff = (room.height() - line.height) / 2;
    if (flags & Qt::AlignRight) xoff = room.width() - line.width;
    else if (flags & Qt::AlignHCenter) xoff = (room.width() - line.width) / 2;
    const bool clip = !(flags & Qt::TextDontClip) && !room.contains(QRectF(room.x() + xoff, room.y() + yoff, line.width, line.height));
    if (clip) {
        painter.save();
        painter.setClipRect(room, Qt::IntersectClip);
    }
    const QTextLine l = line.layout.lineAt(0);
    const qreal advance = l.horizontalAdvance();
    xoff = 0;
    if (flags & Qt::AlignRight) xoff = room.width() - advance;
    else if (flags & Qt::AlignHCenter) xoff = (room.width() - advance) / 2;
    l.draw(&painter, QPointF(room.x() + xoff, room.y() + yoff));
    if (clip) painter.restore();
}


struct PageDrawing::Command : Variant {
    using Variant::Variant;
};

PageDrawing::PageDrawing() = default;
PageDrawing::~PageDrawing() = default;
PageDrawing::PageDrawing(PageDrawing &&) noexcept = default;
PageDrawing &PageDrawing::operator=(PageDrawing &&) noexcept = default;

// Records what the painter hands a picture's engine: the state as it changes
// and every drawing, as its engine receives them (texts as runs of one font).
class DrawingEngine : public QPaintEngine {
public:
    DrawingEngine() : QPaintEngine(AllFeatures) {}
    PageDrawing drawing;
    QFont measuredFont;
    int measuredDpi = 0;
    int measuredAscent = 0;
    bool haveMeasured = false;

    // Whole-number shapes as the floating ones the drawing keeps.
    template <typename Floating, typename Whole>
    static QList<Floating> floating(const Whole *items, int count) {
        QList<Floating> all;
        all.reserve(count);
        for (int i = 0; i < count; ++i) all.append(Floating(items[i]));
        return all;
    }

    // The width of a run set naturally, remembered: a printout draws the
    // same names and headings on page after page.
    static qreal naturalWidth(const QFont &font, const QString &text) {
        static thread_local QHash<std::pair<QFont, QString>, qreal> widths;
        const auto key = std::make_pair(font, text);
        if (const auto it = widths.constFind(key); it != widths.constEnd()) return *it;
        if (widths.size() >= 20000) widths.clear();
        const qreal w = QFontMetricsF(font).horizontalAdvance(text);
        widths.insert(key, w);
        return w;
    }

    bool begin(QPaintDevice *device) override {
        haveMeasured = false;
        setPaintDevice(device);
        setActive(true);
        return true;
    }
    bool end() override {
        setActive(false);
        return true;
    }
    Type type() const override { return QPaintEngine::Picture; }

    void updateState(const QPaintEngineState &state) override {
        const DirtyFlags flags = state.state();
        auto &c = drawing.mCommands;
        if (flags & DirtyPen) c.emplace_back(SetPen{state.pen()});
        if (flags & DirtyBrush) c.emplace_back(SetBrush{state.brush()});
        if (flags & DirtyBrushOrigin) c.emplace_back(SetBrushOrigin{state.brushOrigin()});
        if (flags & DirtyFont) c.emplace_back(SetFont{state.font()});
        if (flags & DirtyBackground) c.emplace_back(SetBackground{state.backgroundBrush().color(), state.backgroundMode()});
        if (flags & DirtyTransform) c.emplace_back(SetTransform{state.transform()});
        if (flags & DirtyClipEnabled) c.emplace_back(SetClipEnabled{state.isClipEnabled()});
        if (flags & DirtyClipRegion) c.emplace_back(SetClipRegion{state.clipRegion(), state.clipOperation()});
        if (flags & DirtyClipPath) c.emplace_back(SetClipPath{state.clipPath(), state.clipOperation()});
        if (flags & DirtyHints) c.emplace_back(SetHints{state.renderHints()});
        if (flags & DirtyCompositionMode) c.emplace_back(SetComposition{state.compositionMode()});
        if (flags & DirtyOpacity) c.emplace_back(SetOpacity{state.opacity()});
    }

    void drawEllipse(const QRectF &rect) override { drawing.mCommands.emplace_back(DrawEllipse{rect}); }
    void drawPath(const QPainterPath &path) override { drawing.mCommands.emplace_back(DrawPath{path}); }
    // Rectangles and lines are kept as the one call they came in; played on
    // anything but a PDF writer they are drawn one by one as a picture draws
    // them. Those whose drawing a picture changes (gradients that follow the
    // shape, lines that are points) are taken apart as a picture takes them.
    void drawRects(const QRectF *rects, int count) override {
        if (state->penNeedsResolving() || state->brushNeedsResolving()) {
            QPaintEngine::drawRects(rects, count);
            return;
        }
        drawing.mCommands.emplace_back(DrawRects{QList<QRectF>(rects, rects + count)});
    }
    void drawRects(const QRect *rects, int count) override { drawRects(floating<QRectF>(rects, count).constData(), count); }
    void drawLines(const QLineF *lines, int count) override {
        for (int i = 0; i < count; ++i)
            if (lines[i].p1() == lines[i].p2()) {
                QPaintEngine::drawLines(lines, count);
                return;
            }
        drawing.mCommands.emplace_back(DrawLines{QList<QLineF>(lines, lines + count)});
    }
    void drawLines(const QLine *lines, int count) override { drawLines(floating<QLineF>(lines, count).constData(), count); }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override {
        drawing.mCommands.emplace_back(DrawPolygon{QPolygonF(QList<QPointF>(points, points + count)), mode});
    }
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override {
        drawing.mCommands.emplace_back(DrawPixmap{r, pm, sr});
    }
    void drawTiledPixmap(const QRectF &r, const QPixmap &pm, const QPointF &offset) override {
        drawing.mCommands.emplace_back(DrawTiledPixmap{r, pm, offset});
    }
    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags flags) override {
        drawing.mCommands.emplace_back(DrawImage{r, image, sr, flags});
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override {
        const QString text = item.text();
        // A run of glyphs without their characters is drawn as outlines.
        if (text.isEmpty()) {
            QPaintEngine::drawTextItem(p, item);
            return;
        }
        // The lines under, over and through a text come to the engine on their own.
        // Cleared only where set: a plain font stays the very font it was, and
        // compares with the next text's at once.
        QFont font = item.font();
        if (font.underline()) font.setUnderline(false);
        if (font.strikeOut()) font.setStrikeOut(false);
        if (font.overline()) font.setOverline(false);
        // Runs come in long stretches of one font: its resolution and ascent
        // are worked out when it changes.
        if (!haveMeasured || !(font == measuredFont)) {
            measuredFont = font;
            measuredDpi = fontDpiOf(font, paintDevice());
            measuredAscent = QFontMetrics(font).ascent();
            haveMeasured = true;
        }
        const int dpi = measuredDpi;
        const QPointF topLeft(p.x(), p.y() - measuredAscent);
        // A justified run is wider than the text set naturally; it is stretched to that width again.
        qreal justified = 0;
        if (mayBeJustified(text) && item.width() > naturalWidth(font, text) + 1e-3) justified = item.width();
        drawing.mCommands.emplace_back(DrawText{topLeft, text, font, dpi, justified});
    }
};

PageRecorder::PageRecorder() : mEngine(std::make_unique<DrawingEngine>()) {}
PageRecorder::~PageRecorder() = default;

QPaintEngine *PageRecorder::paintEngine() const { return mEngine.get(); }

std::shared_ptr<const PageDrawing> PageRecorder::take() {
    auto out = std::make_shared<PageDrawing>(std::move(mEngine->drawing));
    mEngine->drawing = PageDrawing();
    return out;
}

void PageDrawing::play(QPainter &painter) const {
    // Transforms are recorded from the recording's own origin and placed in
    // the painter's coordinates as they were when playing started.
    const QTransform world = painter.transform();
    const int deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // A PDF writer takes rectangles and lines drawn together as one path.
    const bool pdf = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf;
    QFont lastFont;
    bool haveFont = false;
    for (const Command &command : mCommands) {
        std::visit(
            [&](const auto &c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, SetPen>) painter.setPen(c.pen);
                else if constexpr (std::is_same_v<T, SetBrush>) painter.setBrush(c.brush);
                else if constexpr (std::is_same_v<T, SetBrushOrigin>) painter.setBrushOrigin(c.at);
                else if constexpr (std::is_same_v<T, SetFont>) {
                    painter.setFont(c.font);
                    haveFont = false;
                } else if constexpr (std::is_same_v<T, SetBackground>) {
                    painter.setBackground(c.color);
                    painter.setBackgroundMode(c.mode);
                } else if constexpr (std::is_same_v<T, SetTransform>) painter.setTransform(c.matrix * world);
                else if constexpr (std::is_same_v<T, SetClipEnabled>) painter.setClipping(c.on);
                else if constexpr (std::is_same_v<T, SetClipRegion>) painter.setClipRegion(c.region, c.op);
                else if constexpr (std::is_same_v<T, SetClipPath>) painter.setClipPath(c.path, c.op);
                else if constexpr (std::is_same_v<T, SetHints>) {
                    // A picture passes on these two hints alone.
                    painter.setRenderHint(QPainter::Antialiasing, c.hints.testFlag(QPainter::Antialiasing));
                    painter.setRenderHint(QPainter::SmoothPixmapTransform, c.hints.testFlag(QPainter::SmoothPixmapTransform));
                } else if constexpr (std::is_same_v<T, SetComposition>) painter.setCompositionMode(c.mode);
                else if constexpr (std::is_same_v<T, SetOpacity>) painter.setOpacity(c.opacity);
                else if constexpr (std::is_same_v<T, DrawEllipse>) painter.drawEllipse(c.rect);
                else if constexpr (std::is_same_v<T, DrawPath>) painter.drawPath(c.path);
                else if constexpr (std::is_same_v<T, DrawRects>) {
                    if (pdf) {
                        painter.drawRects(c.rects.constData(), int(c.rects.size()));
                    } else {
                        for (const QRectF &r : c.rects) {
                            QPainterPath path;
                            path.addRect(r);
                            if (!path.isEmpty()) painter.drawPath(path);
                        }
                    }
                } else if constexpr (std::is_same_v<T, DrawLines>) {
                    if (pdf) {
                        painter.drawLines(c.lines.constData(), int(c.lines.size()));
                    } else {
                        for (const QLineF &l : c.lines) {
                            const QPointF ends[2] = {l.p1(), l.p2()};
                            painter.drawPolyline(ends, 2);
                        }
                    }
                }
                else if constexpr (std::is_same_v<T, DrawPolygon>) {
                    if (c.mode == QPaintEngine::PolylineMode) painter.drawPolyline(c.points);
                    else painter.drawPolygon(c.points, c.mode == QPaintEngine::OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
                } else if constexpr (std::is_same_v<T, DrawPixmap>) painter.drawPixmap(c.rect, c.pixmap, c.source);
                else if constexpr (std::is_same_v<T, DrawTiledPixmap>) painter.drawTiledPixmap(c.rect, c.pixmap, c.offset);
                else if constexpr (std::is_same_v<T, DrawImage>) painter.drawImage(c.rect, c.image, c.source, c.flags);
                else if constexpr (std::is_same_v<T, DrawText>) {
                    // The painter takes a font at its device's resolution: a font in
                    // points is given the size that comes to the same pixels.
                    QFont font = c.font;
                    if (font.pointSizeF() > 0 && deviceDpi > 0 && c.fontDpi != deviceDpi)
                        font.setPointSizeF(font.pointSizeF() * c.fontDpi / deviceDpi);
                    if (!haveFont || !(font == lastFont)) {
                        painter.setFont(font);
                        lastFont = font;
                        haveFont = true;
                    }
                    int flags = Qt::TextSingleLine | Qt::TextDontClip | Qt::TextForceLeftToRight;
                    QSizeF size(1, 1);
                    if (c.justifiedWidth > 0) {
                        size.setWidth(c.justifiedWidth);
                        flags |= Qt::TextJustificationForced | Qt::AlignJustify;
                    }
                    drawKeptText(painter, QRectF(c.topLeft, size), flags, c.text);
                }
            },
            static_cast<const Variant &>(command));
    }
}

} // namespace Printing
