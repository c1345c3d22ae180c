// Test support for the page tests: replays a recorded page onto a paint
// device of the pictures' own resolution, which keeps every text drawn, where
// it stands (page twips) and its font, so tests can tell what a page says and where.
#pragma once
#include <QPaintEngine>
#include <QPainterPath>
#include <QPaintDevice>
#include <QPicture>
#include <QPainter>
#include <QTextItem>

namespace PageTexts {

struct Text {
    QString text;
    QPointF at;      // the base line's start, twips
    QFont font;
};

class Recorder : public QPaintDevice {
public:
    QList<Text> texts;
    QList<QRectF> rects;   // rectangles and lines (as their bounds): frames, grounds, strokes through texts

    // A line is drawn through the text: a thin rectangle across its start
    // between its top and its base line.
    bool struck(const Text &t) const {
        const QFontMetricsF fm(t.font);
        for (const QRectF &r : rects)
            if (r.height() < fm.height() / 5 && r.left() <= t.at.x() + 1 && r.width() < 100000 && r.right() > t.at.x() + fm.averageCharWidth() &&
                r.top() > t.at.y() - fm.ascent() && r.bottom() < t.at.y())
                return true;
        return false;
    }
    QPaintEngine *paintEngine() const override { return &mEngine; }

    // The text that contains a piece, or an empty one.
    Text find(const QString &piece) const {
        for (const Text &t : texts)
            if (t.text.contains(piece)) return t;
        return {};
    }
    QString all() const {
        QStringList l;
        for (const Text &t : texts) l << t.text;
        return l.join(QLatin1Char('|'));
    }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: case PdmHeight: return 100000;
        case PdmWidthMM: case PdmHeightMM: return 1764;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return QPicture().logicalDpiX();
        case PdmDepth: return 32;
        case PdmNumColors: return 1 << 24;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(Recorder *owner) : QPaintEngine(AllFeatures), mOwner(owner) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override {
            mOwner->rects.append(painter()->transform().map(QPolygonF(QList<QPointF>(points, points + count))).boundingRect());
        }
        void drawPath(const QPainterPath &path) override {
            mOwner->rects.append(painter()->transform().map(path).boundingRect());
        }
        void drawRects(const QRectF *rects, int count) override {
            for (int i = 0; i < count; ++i) mOwner->rects.append(painter()->transform().mapRect(rects[i]));
        }
        void drawLines(const QLineF *lines, int count) override {
            for (int i = 0; i < count; ++i) {
                const QLineF l = painter()->transform().map(lines[i]);
                mOwner->rects.append(QRectF(l.p1(), l.p2()).normalized());
            }
        }
        void drawTextItem(const QPointF &p, const QTextItem &ti) override {
            mOwner->texts.append({ti.text(), painter()->transform().map(p), ti.font()});
        }
        Type type() const override { return User; }
    private:
        Recorder *mOwner;
    };
    mutable Engine mEngine{this};
};

// The texts of a page, in the order drawn.
inline QList<Text> of(const QPicture &page, Recorder *into = nullptr) {
    Recorder local;
    Recorder &r = into ? *into : local;
    {
        QPainter p(&r);
        p.drawPicture(0, 0, page);
    }
    return r.texts;
}

} // namespace PageTexts
