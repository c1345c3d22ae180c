// The dynamic sensitivity graph: the criteria's weights as bars in the left
// column, the alternatives' overall priorities as bars in the right one.
// Dragging a criterion's bar moves its weight through the coordinator, and
// the alternatives' bars follow at once; the other sensitivity windows are
// repainted when the button is released.
//
// The graph keeps no numbers of the model, only its geometry (DynamicLayout)
// and what it plotted last. Everything is drawn in twips through one routine
// for the window and for the printed page alike. The rows are laid out once
// per layout and only moved by a drag (their bars and values); the window's
// paint draws the rows in view and makes their captions then, so that a
// drag over thousands of alternatives costs what the visible rows cost.
#pragma once
#include "sensitivity/DynamicLayout.h"
#include "sensitivity/SensWindow.h"

#include <QPointer>
#include <vector>

class QAction;
class QPainter;
class QScrollBar;
namespace Printing {
class frmPrintSensGraphs;
}

class DynamicPlot : public SensPlot {
    Q_OBJECT
public:
    explicit DynamicPlot(SensWindow &frame);

    // Makes the dynamic window available to the sensitivity commands.
    static void registerPlot();

    // ---- the window's routines ----
    // Lays the window out and draws the scales.
    void FormDynSize();
    // Plots every caption and bar from the coordinator's numbers (and onto
    // the page while one is being composed).
    void PlotDynamic();
    void SetStatusBar() { frame().SetStatusBar(); }
    // The paint: nothing while painting or while the window carries the
    // "IgnoreUpdate" mark (which then holds until the next resize); true
    // when it plotted.
    bool Form_Paint();
    // The resize: clears the busy flag and the mark, then lays out again.
    void Form_Resize();

    // ---- commands ----
    void mnuNumbers_Click();             // "&Components"
    void mnuFilePrint_Click() override;
    // Composes the print page; shows the preview unless the page is for the
    // printer or the clipboard.
    void mnuFilePrintPreview_Click() override;
    // The page for the clipboard, put there as a picture.
    void copyToClipboard();

    // ---- the mouse, in client twips ----
    void mouseDownAt(Qt::MouseButton button, const QPointF &at);
    void mouseMoveAt(Qt::MouseButtons buttons, const QPointF &at);
    void mouseUpAt();
    QPointF toClient(const QPointF &plotPixels) const;
    QPointF toPlot(const QPointF &clientTwips) const;

    // The one drawing routine, every row. area is where the window's picture
    // goes in the painter's units (twips): its width stands for the window's
    // outer width. page selects the page's placement of captions and bars.
    void drawDynamic(QPainter &p, const QRectF &area, bool page);
    // The window's paint onto a painter of the plot's pixels: the rows that
    // reach into exposed (pixels) only, with their texts or (texts false)
    // without any text. The picture is drawDynamic's.
    void paintWindow(QPainter &p, const QRect &exposed, bool texts = true);

    // ---- state ----
    QString Tag;                         // the window's mark ("IgnoreUpdate")
    bool mbPainting = false;
    bool mbPriorityTableFilled = false;
    bool mbComponents = false;
    bool mbDragged = false;
    QString mDragMark;                   // "Move" while a bar is dragged
    QString mDragCriterion;              // its number as text
    std::vector<std::vector<float>> mPriorityTable;   // (alternative, criterion)
    const DynamicLayout::Geometry &geometry() const { return mGeo; }
    // The rows with their captions made.
    const std::vector<DynamicLayout::Row> &critLabels() const;
    const std::vector<DynamicLayout::Row> &altLabels() const;
    double outerWidth() const;           // twips
    static QFont twipsFont(const QFont &pointFont);

    QAction *mnuNumbers = nullptr, *mnuIdealDistributive = nullptr;
    // The graph-printing window the page goes to.
    Printing::frmPrintSensGraphs *printWindow();

    // SensPlot
    void relayRepaint() override;
    void relayResize() override { Form_Resize(); }
    void formResize() override { Form_Resize(); }
    void formLoad() override;
    void addOptionsEntries(QMenu *options) override;
    bool printable() const override { return true; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    DynamicLayout::Metrics metrics() const;
    void FillPriorityTable();
    void updateScaleTop();
    void plotRows();
    void layOutRows();
    bool markReadable(QString &tag) const;
    void putTitleOnPage();
    const std::vector<DynamicLayout::Item> &frames();
    void drawRows(QPainter &p, const QRectF &area, bool page, const QRectF *visible, bool texts);
    void placeScrollBars();


    DynamicLayout::Geometry mGeo;
    // 1..n; 0 unused. Captions are made when shown or asked for.
    mutable std::vector<DynamicLayout::Row> mCrit, mAlt;
    bool mLaidOut = false;
    bool mShown = false;
    // The rows' names, colours and places are those of the current layout;
    // their bars and values those of mPlottedComponents and mPlottedScale.
    bool mRowsLaidOut = false;
    bool mRowsPlotted = false;
    bool mPlottedComponents = false;
    float mPlottedScale = 0;
    // The scale top over the criteria's priorities, which no drag changes.
    bool mScaleKnown = false;
    float mScaleTop = 0;
    // The frames and scales of the current layout and scale.
    bool mFramesKnown = false;
    float mFramesScale = 0;
    std::vector<DynamicLayout::Item> mFrames;
    // The scroll bars of a column whose rows run past its frame (0 criteria,
    // 1 alternatives): they take the pointer and the wheel, and the window's
    // drawing paints them with the rows.
    QScrollBar *mScrollBars[2] = {nullptr, nullptr};
public:
    QScrollBar *scrollBar(int column) const { return mScrollBars[column]; }
};
