// The view of a PageDocument on the screen: one page at a zoom, a page fitted
// to the view or to its width, two pages side by side, or every page small.
// The keys on it: Page Up and Page Down turn the pages, Home zooms in, End
// zooms out and the arrows scroll. The document is not owned.
#pragma once
#include <QList>
#include <QPointF>
#include <QRect>
#include <QScrollArea>

namespace Printing {

class PageDocument;

class PagePreview : public QScrollArea {
    Q_OBJECT
public:
    // In the order of the zoom box's entries.
    enum ZoomMode { Percentage = 0, Thumbnail = 1, TwoPages = 2, WholePage = 3, PageWidth = 4 };
    static constexpr int MinZoom = 10;
    static constexpr int MaxZoom = 800;
    static constexpr int ZoomStep = 10;

    explicit PagePreview(QWidget *parent = nullptr);
    ~PagePreview() override;

    // Shows a document (nullptr: none) from page 1; call again after it changed.
    void setDocument(const PageDocument *document);
    const PageDocument *document() const { return mDoc; }

    int pageCount() const;
    int currentPage() const { return mPage; }
    // Shows page n; false, and nothing changes, when there is no page n.
    bool setCurrentPage(int n);
    void firstPage();
    void previousPage();   // nothing on page 1
    void nextPage();       // nothing on the last page
    void lastPage();
    // "Page n of m".
    QString pageText() const;

    ZoomMode zoomMode() const { return mMode; }
    void setZoomMode(ZoomMode mode);
    // The zoom in percent: the one set in Percentage mode, else the scale the mode gives.
    int zoom() const;
    // Sets the zoom within MinZoom..MaxZoom and the mode to Percentage.
    void setZoom(int percent);
    void zoomIn();
    void zoomOut();

    // A place on a page: its number (0 when the place is on no page) and the
    // point there in twips from the paper's top-left corner.
    struct PagePoint {
        int page = 0;
        QPointF twips;
    };
    // The page and point shown at a point of the viewport, at the current
    // zoom, mode and scrolling.
    PagePoint pagePointAt(const QPoint &viewportPos) const;

signals:
    void pageChanged(int page, int count);
    void zoomChanged(int percent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Canvas;
    friend class Canvas;
    // Screen pixels per twip at the current mode and zoom.
    double scale() const;
    void relayout();
    // The pages shown and their rectangles on the canvas, in painting order.
    QList<QPair<int, QRect>> pageRects() const;
    void paintPages(QPainter &painter);

    Canvas *mCanvas = nullptr;
    const PageDocument *mDoc = nullptr;
    int mPage = 1;
    ZoomMode mMode = Percentage;
    int mZoom = 100;
};

} // namespace Printing
