// The dynamic sensitivity graph: the criteria's weights as bars in the left
// column, the alternatives' overall priorities as bars in the right one.
// Dragging a criterion's bar moves its weight through the coordinator, and
// the alternatives' bars follow at once; the other sensitivity windows are
// repainted when the button is released.
//
// The graph keeps no numbers of the model, only its geometry (DynamicLayout)
// and what it plotted last. Everything is drawn in twips through one routine,
// drawDynamic, for the window and for the printed page alike.
#pragma once
#include "sensitivity/DynamicLayout.h"
#include "sensitivity/SensWindow.h"

#include <QPointer>
#include <vector>

class QAction;
class QPainter;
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
    void mnuFilePrint_Click();
    // Composes the print page; shows the preview unless the page is for the
    // printer or the clipboard.
    void mnuFilePrintPreview_Click();
    // The page for the clipboard, put there as a picture.
    void copyToClipboard();

    // ---- the mouse, in client twips ----
    void mouseDownAt(Qt::MouseButton button, const QPointF &at);
    void mouseMoveAt(Qt::MouseButtons buttons, const QPointF &at);
    void mouseUpAt();
    QPointF toClient(const QPointF &plotPixels) const;
    QPointF toPlot(const QPointF &clientTwips) const;

    // The one drawing routine. area is where the window's picture goes in
    // the painter's units (twips): its width stands for the window's outer
    // width. page selects the page's placement of captions and bars.
    void drawDynamic(QPainter &p, const QRectF &area, bool page);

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
    const std::vector<DynamicLayout::Row> &critLabels() const { return mCrit; }
    const std::vector<DynamicLayout::Row> &altLabels() const { return mAlt; }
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
    void filePrint() override { mnuFilePrint_Click(); }
    void filePrintPreview() override { mnuFilePrintPreview_Click(); }

protected:
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    DynamicLayout::Metrics metrics() const;
    void FillPriorityTable();
    void updateScaleTop();
    void plotRows();
    bool markReadable(QString &tag) const;
    void putTitleOnPage();
    std::vector<DynamicLayout::Item> frames() const;

    DynamicLayout::Geometry mGeo;
    std::vector<DynamicLayout::Row> mCrit, mAlt;   // 1..n; 0 unused
    bool mLaidOut = false;
    bool mShown = false;
};
