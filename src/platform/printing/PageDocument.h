// A printed document as a list of pages, each recorded as drawings, built by
// moving a flow cursor down the page: paragraphs, text boxes, lines, shapes,
// pictures, rich text and tables are placed at the cursor and flow onto new
// pages as needed. The pages are then replayed onto a printer, a PDF file, an
// image or an SVG file, or shown by the preview (PagePreview).
//
// Every measure is in twips (1440 to the inch), from the paper's top-left
// corner, y downwards; fonts are given in points as on paper. The page size,
// orientation and margins come from a QPageLayout (the printer set-up); the
// margins may be changed on their own, since pages often set their own.
#pragma once
#include <QColor>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPen>
#include <QBrush>
#include <QPicture>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class FlexGrid;
class QImage;
class QWidget;
class QIODevice;
class QPainter;
class QPrinter;
class QTextDocument;

namespace Printing {

class PageDrawing;

// A table for PageDocument::table: rows of cells in columns of given widths.
// Heading rows are repeated at the top of every page that the table continues on.
struct PageTable {
    struct Cell {
        QString text;
        bool bold = false;
        bool strikeOut = false;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    };
    QList<QList<Cell>> rows;
    QList<double> columnWidths;   // twips; a column without a width is fitted to its texts
    QFont font;                   // of every cell; points
    int headingRows = 0;
    bool wordWrap = true;         // texts wider than their column wrap (else they are cut)
    double padding = 50;          // space inside a cell on every side
    bool gridLines = true;
    QColor headingBackground = QColor(235, 235, 235);

    // Appends a row of plain cells.
    void addRow(const QStringList &texts);
    int columnCount() const;
};

class PageDocument {
public:
    // Twips per point.
    static constexpr double PerPoint = 20.0;

    explicit PageDocument(const QPageLayout &layout = defaultLayout());
    ~PageDocument();
    PageDocument(PageDocument &&) noexcept;
    PageDocument &operator=(PageDocument &&) noexcept;
    PageDocument(const PageDocument &) = delete;
    PageDocument &operator=(const PageDocument &) = delete;

    // Letter in the United States and its neighbours, A4 elsewhere; portrait;
    // margins of one inch.
    static QPageLayout defaultLayout();

    // ---- page set-up: applies to the whole document -----------------------------
    QPageLayout pageLayout() const { return mLayout; }
    void setPageLayout(const QPageLayout &layout);
    QPageLayout::Orientation orientation() const { return mLayout.orientation(); }
    void setOrientation(QPageLayout::Orientation orientation);
    // The paper's size, the margins kept (a page laid out after takes it).
    void setPageSize(const QPageSize &size);
    QMarginsF margins() const;                 // twips
    void setMargins(const QMarginsF &twips);   // negative values count as 0
    double pageWidth() const;                  // twips, as the paper is turned
    double pageHeight() const;
    QRectF printableRect() const;              // inside the margins

    // ---- the document ----------------------------------------------------------
    // Discards any pages and opens page 1 with the cursor at the top margin.
    void startDoc();
    // Closes the open page; the pages can then be replayed. Nothing when closed.
    void endDoc();
    // Drops every page, the open one included: the document is empty and closed.
    void discard();
    // Drops the open page alone (nothing when closed): the page before it is the last.
    void discardOpenPage();
    bool isOpen() const;
    // The page being written (1-based); 0 while the document is closed.
    int currentPage() const;
    // Told the number of every page opened while the document is built.
    void setNewPageCallback(std::function<void(int page)> callback) { mOnNewPage = std::move(callback); }
    // Closes the open page and opens the next, cursor at the top margin.
    // Opens the document when it is closed.
    void newPage();
    int pageCount() const;
    // The page as one picture (its layers in order); an empty picture out of range.
    QPicture page(int n) const;

    // ---- the flow cursor and text settings --------------------------------------
    double currentY() const { return mY; }
    void setCurrentY(double y) { mY = y; }
    // The horizontal position: where the next paragraph's lines start. Every
    // paragraph sets it back to the left margin plus the left indent after it.
    double currentX() const { return mX; }
    void setCurrentX(double x) { mX = x; }
    // The indent of the paragraphs that follow, from the left margin.
    double leftIndent() const { return mIndent; }
    void setLeftIndent(double twips);
    // The top-left corner where the next text block starts: sets both positions.
    QPointF textBlockStart() const { return QPointF(mX, mY); }
    void setTextBlockStart(const QPointF &at);
    // From the cursor to the bottom margin (negative below it).
    double spaceLeft() const;
    // Starts a new page when less than height is left below the cursor (and
    // the cursor is not already at the top margin). True when it did.
    bool ensureSpace(double height);

    QFont font() const { return mFont; }
    void setFont(const QFont &pointFont) { mFont = pointFont; }
    QColor textColor() const { return mTextColor; }
    void setTextColor(const QColor &color) { mTextColor = color; }
    // Horizontal alignment of paragraphs between the margins.
    Qt::Alignment textAlignment() const { return mAlign; }
    void setTextAlignment(Qt::Alignment alignment) { mAlign = alignment; }

    // Alignment codes, the same for every caller (headings, labels, stamps):
    //   0 left, 1 centred, 2 right, each at the top of a box;
    //   6 centred across and down a box; 7 justified (left on a last line);
    //   11 left, centred down a box (captions in boxes of their own height).
    // Any other code reads as 0.
    static Qt::Alignment alignmentOfCode(int code);
    int textAlignCode() const { return mAlignCode; }
    void setTextAlignCode(int code);

    // Copies the printer makes of the document; at least 1.
    int copies() const { return mCopies; }
    void setCopies(int n) { mCopies = n < 1 ? 1 : n; }

    // The size of a text on one line in the current font (height: one line).
    QSizeF textSize(const QString &text) const;
    double textWidth(const QString &text) const { return textSize(text).width(); }
    // The height of a text wrapped to width in the current font.
    double textHeight(const QString &text, double width) const;
    // A font given in points as the same font in twips, for drawing through painter().
    static QFont pageFont(const QFont &pointFont);

    // ---- placing content ---------------------------------------------------------
    // A text wrapped between the margins at the cursor, line by line onto new
    // pages; the cursor ends below it. An empty text is one empty line.
    void paragraph(const QString &text);
    // A text in a box at a place on the open page; the cursor does not move.
    void textBox(const QString &text, const QRectF &box, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    void line(const QPointF &from, const QPointF &to, const QPen &pen = defaultPen());
    void rectangle(const QRectF &rect, const QPen &pen = defaultPen(), const QBrush &brush = Qt::NoBrush);
    void ellipse(const QRectF &rect, const QPen &pen = defaultPen(), const QBrush &brush = Qt::NoBrush);
    void polygon(const QPolygonF &points, const QPen &pen = defaultPen(), const QBrush &brush = Qt::NoBrush);
    // A sector of the circle round centre, from startRadians to endRadians
    // (counter-clockwise, 0 at three o'clock); a full circle when they span 2 pi or more.
    void pie(const QPointF &centre, double radius, double startRadians, double endRadians, const QPen &pen = defaultPen(),
             const QBrush &brush = Qt::NoBrush);
    // A widget as it shows on the screen, scaled to size (twips), at the
    // cursor like a picture of that size; the cursor ends below it.
    void widget(QWidget &w, const QSizeF &size);
    // An image in a rectangle of the open page.
    void picture(const QImage &image, const QRectF &rect);
    // An image of a size at the cursor, placed by the text alignment; on a new
    // page when it does not fit below the cursor. The cursor ends below it.
    void picture(const QImage &image, const QSizeF &size);
    // A recorded picture (another page, a drawing) at a point of the open page.
    void picture(const QPicture &picture, const QPointF &at);
    // Rich text laid out between the margins, from the cursor on, broken
    // between lines onto new pages. The cursor ends below it.
    void richText(const QTextDocument &document);
    // A table from the left margin at the cursor, broken between rows onto new
    // pages with its heading rows repeated; a row taller than a page stands cut
    // on a page of its own. The cursor ends below it.
    void table(const PageTable &table);
    // A grid as it shows on the screen (widths, heights, fonts, colours, lines),
    // from the left margin at the cursor, shrunk only to the printable width;
    // broken between rows onto new pages with its fixed rows repeated at the
    // top of each. The cursor ends below it.
    void grid(const FlexGrid &grid);
    // The same with only the columns listed, side by side in that order, and
    // only the first rows (all when rows < 0): blocks of a wide grid.
    void grid(const FlexGrid &grid, const QList<int> &columns, int rows = -1);
    // The width that fits a column's texts on one line (plus the padding).
    double fitColumnWidth(const PageTable &table, int column) const;
    // The height of a row with its texts wrapped in their columns (plus the padding).
    double rowHeight(const PageTable &table, int row) const;

    // The painter of the open page, in twips from the paper's corner, for any
    // other drawing (fonts through pageFont). Opens the document when closed.
    // Callers restore what they change (save/restore).
    QPainter &painter();
    // Draws over page n (1-based) afterwards: page numbers and other furniture.
    // Pages out of range are left alone.
    void overlay(int n, const std::function<void(QPainter &)> &draw);
    // Takes away everything overlay() drew over page n, so that furniture can
    // be drawn again (for paper turned after the pages were made).
    void clearOverlays(int n);

    // ---- replay (the open page, if any, is closed first) -----------------------------
    // Told after each page a printer or a PDF file has taken (done of total);
    // answering false stops the job there.
    using Progress = std::function<bool(int done, int total)>;
    // Page n fitted into target (device coordinates), centred, keeping its shape.
    void paint(int n, QPainter &painter, const QRectF &target) const;
    // Page n as an image at a resolution on a ground.
    QImage image(int n, double dpi = 96, const QColor &ground = Qt::white) const;
    // Pages from to to (0: the last) on a printer that has been set up; the
    // printer's paper takes the document's size and orientation, or those of
    // paper when it is given (the paper chosen in a printer dialog, each page
    // then fitted onto it). False when the printer could not start or the job
    // was stopped (the printer's job is then aborted).
    bool print(QPrinter &printer, int from = 1, int to = 0, const Progress &progress = {},
               const QPageLayout &paper = QPageLayout()) const;
    // Every page (or from..to) as a PDF, on the document's paper or on paper
    // when it is given; the file is written beside the target and renamed
    // when complete, so a failure or a stop leaves no file.
    bool writePdf(const QString &path, QString *error = nullptr, int from = 1, int to = 0,
                  const Progress &progress = {}, const QPageLayout &paper = QPageLayout()) const;
    bool writePdf(QIODevice &device, int from = 1, int to = 0, const Progress &progress = {},
                  const QPageLayout &paper = QPageLayout()) const;
    // Page n as an SVG picture, complete or not at all.
    bool writeSvg(int n, const QString &path, QString *error = nullptr) const;
    bool writeSvg(int n, QIODevice &device) const;

    // A thin black line: 15 twips, a pixel on the screen at 100 %.
    static QPen defaultPen();

private:
    struct Open;
    void closePage() const;
    void ensureOpen();
    void drawTableRows(const PageTable &table, const QList<double> &widths, int from, int to, double y);
    int clampLast(int to) const;
    // Where a block of this width starts in the printable width, by the alignment.
    double alignedLeft(double width) const;

    QPageLayout mLayout;
    QMarginsF mMargins;               // twips
    mutable QList<QList<std::shared_ptr<const PageDrawing>>> mPages;   // closed pages, each a list of layers
    mutable std::unique_ptr<Open> mOpen;     // the page being recorded
    double mY = 0;
    double mX = 0;
    double mIndent = 0;
    int mAlignCode = 0;
    int mCopies = 1;
    std::function<void(int)> mOnNewPage;
    QFont mFont;
    QColor mTextColor = Qt::black;
    Qt::Alignment mAlign = Qt::AlignLeft;
};

} // namespace Printing
