// Reading printed pages back for the tests of every printout: each text of a
// page with its box (twips on the paper), through a paint device that records
// what is drawn on it; the page as an image; the text of a PDF file by
// pdftotext. And the checks a printout must pass: the texts expected are
// there, every text lies on the paper, nothing but the stamps lies in the
// margins, and no text is cut in its cell.
#pragma once
#include "platform/printing/PageDocument.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QMarginsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTextItem>
#include <memory>

namespace PageCheck {

struct Text {
    QString text;
    QRectF box;   // twips from the paper's top-left corner
};

struct Page {
    QSizeF size;              // twips
    QList<Text> texts;        // in the order drawn
    QList<QLineF> lines;      // rules and frame edges drawn, twips
    QImage image;             // the page rendered (when asked for)

    QStringList strings() const {
        QStringList out;
        for (const Text &t : texts) out << t.text;
        return out;
    }
    // Every text joined by blanks, as a reader runs over the page.
    QString all() const { return strings().join(QLatin1Char(' ')); }
    bool has(const QString &part) const { return all().contains(part); }
    // The first text holding part, or an empty box.
    Text find(const QString &part) const {
        for (const Text &t : texts)
            if (t.text.contains(part)) return t;
        return Text();
    }
    int count(const QString &part) const {
        int n = 0;
        for (const Text &t : texts)
            if (t.text.contains(part)) ++n;
        return n;
    }
};

namespace detail {

class Engine : public QPaintEngine {
public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QList<Text> *out = nullptr;
    QList<QLineF> *lines = nullptr;
    QTransform transform;
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override {
        if (state.state() & QPaintEngine::DirtyTransform) transform = state.transform();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath &) override {}
    // Rules played back from a recorded page come as two-point polylines.
    void drawPolygon(const QPointF *pts, int n, PolygonDrawMode mode) override {
        if (!lines || mode != QPaintEngine::PolylineMode) return;
        for (int i = 0; i + 1 < n; ++i) lines->append(transform.map(QLineF(pts[i], pts[i + 1])));
    }
    void drawLines(const QLineF *l, int n) override {
        for (int i = 0; lines && i < n; ++i) lines->append(transform.map(l[i]));
    }
    void drawLines(const QLine *l, int n) override {
        for (int i = 0; lines && i < n; ++i) lines->append(transform.map(QLineF(l[i])));
    }
    void drawRects(const QRectF *r, int n) override {
        for (int i = 0; lines && i < n; ++i) {
            const QPolygonF q = transform.map(QPolygonF(r[i]));
            // A band thinner than a stroke (a text's underline or strike-out
            // line, a cell's border) is the line it draws, not a cell: its
            // long sides alone are kept, and only when they stand upright.
            const QRectF box = q.boundingRect();
            const bool thin = std::min(box.width(), box.height()) < 30;
            for (int k = 0; k + 1 < q.size(); ++k) {
                const QLineF edge(q[k], q[k + 1]);
                if (thin && std::abs(edge.dy()) < std::abs(edge.dx())) continue;
                lines->append(edge);
            }
        }
    }
    void drawRects(const QRect *r, int n) override {
        for (int i = 0; i < n; ++i) {
            const QRectF f(r[i]);
            drawRects(&f, 1);
        }
    }
    void drawEllipse(const QRectF &) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override {
        const QString t = item.text();
        if (t.trimmed().isEmpty() || !out) return;
        // Blanks after the last glyph take room but show nothing: a text's
        // box ends at its last glyph, measured as a share of the run's width.
        double width = item.width();
        const QString shown = QString(t).remove(QRegularExpression(QStringLiteral("\\s+$")));
        if (shown.size() < t.size()) {
            const QFontMetricsF fm(item.font());
            const double all = fm.horizontalAdvance(t);
            if (all > 0) width *= fm.horizontalAdvance(shown) / all;
        }
        const QRectF r(p.x(), p.y() - item.ascent(), width, item.ascent() + item.descent());
        out->append({t, transform.mapRect(r)});
    }
    Type type() const override { return QPaintEngine::User; }
};

// A paper-sized device of 1440 dots per inch: one unit is one twip.
class Device : public QPaintDevice {
public:
    explicit Device(const QSizeF &twips) : w(int(twips.width() + 0.5)), h(int(twips.height() + 0.5)) {}
    QPaintEngine *paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return w;
        case PdmHeight: return h;
        case PdmWidthMM: return int(w * 25.4 / 1440);
        case PdmHeightMM: return int(h * 25.4 / 1440);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 1440;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }
    int w, h;
    mutable Engine engine;
};

} // namespace detail

// Page n of the document (1-based) with its texts; rendered at dpi when dpi > 0.
inline Page read(const Printing::PageDocument &doc, int n, double dpi = 0) {
    Page page;
    page.size = QSizeF(doc.pageWidth(), doc.pageHeight());
    if (n < 1 || n > doc.pageCount()) return page;
    detail::Device device(page.size);
    device.engine.out = &page.texts;
    device.engine.lines = &page.lines;
    {
        QPainter p(&device);
        doc.paint(n, p, QRectF(QPointF(0, 0), page.size));
    }
    if (dpi > 0) page.image = doc.image(n, dpi);
    return page;
}

inline QList<Page> readAll(const Printing::PageDocument &doc, double dpi = 0) {
    QList<Page> pages;
    for (int n = 1; n <= doc.pageCount(); ++n) pages << read(doc, n, dpi);
    return pages;
}

// Texts whose box does not lie on the paper (a twip of slack for rounding).
inline QStringList offPaper(const Page &page) {
    QStringList out;
    const QRectF paper = QRectF(QPointF(0, 0), page.size).adjusted(-1, -1, 1, 1);
    for (const Text &t : page.texts)
        if (!paper.contains(t.box)) out << t.text;
    return out;
}

// Texts cut in their cells: a text that runs across a cell's side (a
// vertical rule drawn through its line, beyond 15 twips of slack), a line of
// text that runs across a cell's top or bottom (a horizontal rule drawn
// through it, as when a heading wraps to more lines than its row holds), and
// a text drawn over another one. Each as "text: why".
inline QStringList cutInCells(const Page &page) {
    QStringList out;
    constexpr double slack = 15;
    for (const Text &t : page.texts) {
        const double mid = t.box.center().y();
        for (const QLineF &l : page.lines) {
            if (std::abs(l.dx()) > 1 || std::min(l.y1(), l.y2()) > mid || std::max(l.y1(), l.y2()) < mid) continue;
            if (l.x1() > t.box.left() + slack && l.x1() < t.box.right() - slack) {
                out << t.text + QStringLiteral(": runs across a cell's side");
                break;
            }
        }
    }
    for (const Text &t : page.texts) {
        const double mid = t.box.center().x();
        for (const QLineF &l : page.lines) {
            if (std::abs(l.dy()) > 1 || std::min(l.x1(), l.x2()) > mid || std::max(l.x1(), l.x2()) < mid) continue;
            // A line no longer than the text (and the blanks after it) is its
            // own strike-out or underline.
            if (std::min(l.x1(), l.x2()) > t.box.left() - slack && std::max(l.x1(), l.x2()) < t.box.right() + t.box.height())
                continue;
            if (l.y1() > t.box.top() + slack && l.y1() < t.box.bottom() - slack) {
                out << t.text + QStringLiteral(": runs across a cell's top or bottom");
                break;
            }
        }
    }
    for (int i = 0; i < page.texts.size(); ++i)
        for (int j = i + 1; j < page.texts.size(); ++j) {
            const QRectF a = page.texts[i].box, b = page.texts[j].box;
            const QRectF both = a.intersected(b);
            if (both.width() > slack && both.height() > 0.5 * std::min(a.height(), b.height()))
                out << page.texts[i].text + QStringLiteral(": under \"") + page.texts[j].text + QLatin1Char('"');
        }
    return out;
}

// Texts that reach into the margins, apart from those matching one of the
// stamp patterns (regular expressions, matched against the whole text).
inline QStringList inMargins(const Page &page, const QMarginsF &margins, const QStringList &stampPatterns) {
    QStringList out;
    const QRectF inside =
        QRectF(QPointF(0, 0), page.size).marginsRemoved(margins).adjusted(-20, -20, 20, 20);
    for (const Text &t : page.texts) {
        if (inside.contains(t.box)) continue;
        bool stamp = false;
        for (const QString &pattern : stampPatterns)
            if (QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(t.text).hasMatch()) stamp = true;
        if (!stamp) out << t.text;
    }
    return out;
}

// The stamps of this program's pages: "Page n of m", a date and time, and a user line.
inline QStringList stampPatterns(const QString &userLine = QString()) {
    QStringList p{QStringLiteral("Page \\d+ of \\d+"), QStringLiteral(".*\\d.*[:.]\\d\\d.*")};
    if (!userLine.isEmpty()) p << QRegularExpression::escape(userLine);
    return p;
}

// The text of a PDF file as pdftotext reads it, pages separated by form
// feeds; empty with why set when it could not be read.
inline QString pdfText(const QString &path, QString *why = nullptr) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        if (why) *why = QStringLiteral("pdftotext is not installed (scripts/setup installs poppler-utils)");
        return QString();
    }
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        if (why) *why = QString::fromLocal8Bit(p.readAllStandardError());
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace PageCheck
