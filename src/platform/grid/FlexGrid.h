// FlexGrid: the grid control every grid window of the program stands on.
//
// Cells live in one flat table (row-major, no object per cell); fixed rows and
// columns are ordinary cells that stay in place while the rest scrolls, and
// they can hold the cursor like any other cell. The grid paints itself, so
// frozen fixed rows and columns, merged cells, bars and check boxes are drawn
// in one pass; with Redraw off nothing is repainted or re-measured until it
// is switched on again.
//
// Units: widths, heights, positions and mouse coordinates are in twips
// (1/1440 inch, see platform/twips.h) because that is what the windows'
// layout code computes in. Font sizes are in points. Colours are QColor; an
// invalid QColor means "not set" (the grid's own colour applies).
//
// Rows and columns count from 0. Members that take an optional row or column
// use -1 for "the current one" (Row / Col).
#pragma once
#include <QAbstractScrollArea>
#include <QColor>
#include <QString>
#include <QVariant>
#include <memory>

class QComboBox;
class QFontMetrics;
class QMimeData;
class QLineEdit;
class QPainter;
class QPixmap;

// What Cell() reads or writes.
enum FlexCellProperty : int {
    flexcpText = 0,          // QString
    flexcpTextDisplay,       // QString, read only: the text as shown (column format applied)
    flexcpValue,             // double, read only: the text as a number (0 when not numeric)
    flexcpBackColor,         // QColor
    flexcpForeColor,         // QColor
    flexcpFontName,          // QString
    flexcpFontSize,          // double, points
    flexcpFontBold,          // bool
    flexcpFontItalic,        // bool
    flexcpFontUnderline,     // bool
    flexcpFontStrikethru,    // bool
    flexcpAlignment,         // int, FlexAlignment
    flexcpChecked,           // int, FlexCheck
    flexcpPicture,           // QPixmap
    flexcpPictureAlignment,  // int, FlexAlignment
    flexcpFloodPercent,      // double, 0..100 (negative: bar drawn from the right)
    flexcpFloodColor,        // QColor
    flexcpData,              // QVariant: user data of the cell
    flexcpLeft,              // int twips, read only: cell left relative to the grid's client area
    flexcpTop,               // int twips, read only
    flexcpWidth,             // int twips, read only
    flexcpHeight,            // int twips, read only
    flexcpCustomFormat,      // bool, read only: the cell has any format of its own
};

enum FlexAlignment : int {
    flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3, flexAlignCenterCenter = 4, flexAlignCenterBottom = 5,
    flexAlignRightTop = 6, flexAlignRightCenter = 7, flexAlignRightBottom = 8,
    flexAlignGeneral = 9 // numbers right, text left, centred vertically
};

enum FlexCheck : int { flexNoCheckbox = 0, flexChecked = 1, flexUnchecked = 2, flexTSChecked = 1, flexTSUnchecked = 2, flexTSGrayed = 3 };

enum FlexSort : int {
    flexSortNone = 0,
    flexSortGenericAscending = 1, flexSortGenericDescending = 2,     // numbers by value, then text
    flexSortNumericAscending = 3, flexSortNumericDescending = 4,     // by value (text counts as 0)
    flexSortStringNoCaseAscending = 5, flexSortStringNoCaseDescending = 6,
    flexSortStringAscending = 7, flexSortStringDescending = 8,
    flexSortCustom = 9,       // raises Compare for every comparison
    flexSortUseColSort = 10   // each key column sorts by its ColSort
};

enum FlexSelectionMode : int { flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2, flexSelectionListBox = 3 };
enum FlexFillStyle : int { flexFillSingle = 0, flexFillRepeat = 1 };
enum FlexEditable : int { flexEDNone = 0, flexEDKbd = 1, flexEDKbdMouse = 2 };
enum FlexHighLight : int { flexHighlightNever = 0, flexHighlightAlways = 1, flexHighlightWithFocus = 2 };
enum FlexFocusRect : int { flexFocusNone = 0, flexFocusLight = 1, flexFocusHeavy = 2, flexFocusSolid = 3, flexFocusRaised = 4, flexFocusInset = 5 };
enum FlexGridLines : int { flexGridNone = 0, flexGridFlat = 1, flexGridInset = 2, flexGridRaised = 3, flexGridDots = 4 };
enum FlexMerge : int {
    flexMergeNever = 0, flexMergeFree = 1,
    flexMergeRestrictRows = 2,     // a row merges only where the row above is merged the same way
    flexMergeRestrictColumns = 3,  // a column merges only where the column to its left is merged the same way
    flexMergeRestrictAll = 4, flexMergeFixedOnly = 5
};
enum FlexAutoSizeMode : int { flexAutoSizeColWidth = 0, flexAutoSizeRowHeight = 1 };
enum FlexAllowUserResizing : int { flexResizeNone = 0, flexResizeColumns = 1, flexResizeRows = 2, flexResizeBoth = 3 };
enum FlexExplorerBar : int { flexExNone = 0, flexExSort = 1, flexExMove = 2, flexExSortAndMove = 3 };
enum FlexDataType : int { flexDTEmpty = 0, flexDTShort = 2, flexDTLong = 3, flexDTSingle = 4, flexDTDouble = 5, flexDTCurrency = 6,
                          flexDTDate = 7, flexDTString = 8, flexDTBoolean = 11, flexDTVariant = 12 };
enum FlexSubtotal : int { flexSTClear = 0, flexSTNone = 1, flexSTSum = 2, flexSTPercent = 3, flexSTCount = 4, flexSTAverage = 5,
                          flexSTMax = 6, flexSTMin = 7 };
enum FlexOutlineBar : int { flexOutlineBarNone = 0, flexOutlineBarComplete = 1, flexOutlineBarSimple = 2 };
// Shift state of key and mouse events: 1 Shift, 2 Ctrl, 4 Alt. Buttons: 1 left, 2 right, 4 middle.
enum FlexShift : int { flexShiftMask = 1, flexCtrlMask = 2, flexAltMask = 4 };

class FlexGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget *parent = nullptr);
    ~FlexGrid() override;

    // ---- shape ----------------------------------------------------------
    // Changing the counts keeps the contents of the cells that remain.
    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const;
    void setFixedRows(int n);
    int FixedCols() const;
    void setFixedCols(int n);
    // Columns right of the fixed ones that do not scroll either; they look,
    // take the cursor and edit like other cells.
    int FrozenCols() const;
    void setFrozenCols(int n);
    // Empties every cell of text (clearText) and of format (clearFormat);
    // rows, columns, widths and keys stay.
    void Clear(bool clearText = true, bool clearFormat = true);
    // Inserts a row with the tab-separated texts before `index` (-1: at the end).
    void AddItem(const QString &tabbedText, int index = -1);
    void RemoveItem(int index);
    // Moves a column (with its cells, width, key, format) to a new position.
    void setColPosition(int col, int newPosition);
    void setRowPosition(int row, int newPosition);

    // ---- text -----------------------------------------------------------
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    double ValueMatrix(int row, int col) const;   // the text as a number, 0 when it is none
    // Text of the current cell; setting it fills the selection when FillStyle is repeat.
    QString Text() const;
    void setText(const QString &text);

    // ---- cursor and selection ------------------------------------------
    // Program moves raise the same LeaveCell / EnterCell / AfterRowColChange
    // as the user's (and collapse the selection to the cell).
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);
    int RowSel() const;
    void setRowSel(int row);
    int ColSel() const;
    void setColSel(int col);
    // Current cell (row1, col1) and selection end (row2, col2).
    void Select(int row1, int col1, int row2 = -1, int col2 = -1);
    // The selection as an ordered rectangle.
    void GetSelection(int &row1, int &col1, int &row2, int &col2) const;
    FlexSelectionMode SelectionMode() const;
    void setSelectionMode(FlexSelectionMode mode);
    bool AllowSelection() const;
    void setAllowSelection(bool on);
    bool AllowBigSelection() const;   // a click on a fixed cell selects its whole row / column
    void setAllowBigSelection(bool on);
    // List-box selection mode: rows selected independently.
    bool IsSelected(int row) const;
    void setIsSelected(int row, bool selected);
    int SelectedRows() const;
    int SelectedRow(int index) const;   // index from 0
    FlexFillStyle FillStyle() const;
    void setFillStyle(FlexFillStyle style);

    // ---- cell properties -----------------------------------------------
    // Cell(prop, r1, c1, r2, c2): setting applies to the rectangle; reading
    // answers for (r1, c1). Row/column -1 means the current row/column; r2/c2
    // -1 means r1/c1.
    QVariant Cell(FlexCellProperty prop, int row1 = -1, int col1 = -1, int row2 = -1, int col2 = -1) const;
    void setCell(FlexCellProperty prop, int row1, int col1, int row2, int col2, const QVariant &value);
    void setCell(FlexCellProperty prop, int row, int col, const QVariant &value) { setCell(prop, row, col, row, col, value); }
    // A cell's flood bar, colour and percent at once: what setCell with
    // flexcpFloodColor and then flexcpFloodPercent does, for grids that set
    // one bar per cell over many thousands of cells.
    void setCellFlood(int row, int col, const QColor &colour, double percent);

    // The current cell's properties; setting them applies to the current cell,
    // or to the whole selection when FillStyle is repeat.
    QColor CellBackColor() const;
    void setCellBackColor(const QColor &c);
    QColor CellForeColor() const;
    void setCellForeColor(const QColor &c);
    bool CellFontBold() const;
    void setCellFontBold(bool on);
    bool CellFontStrikethru() const;
    void setCellFontStrikethru(bool on);
    double CellFontSize() const;
    void setCellFontSize(double points);
    QString CellFontName() const;
    void setCellFontName(const QString &name);
    int CellAlignment() const;
    void setCellAlignment(int alignment);
    int CellChecked() const;
    void setCellChecked(int state);
    double CellFloodPercent() const;
    void setCellFloodPercent(double percent);
    QColor CellFloodColor() const;
    void setCellFloodColor(const QColor &c);
    QPixmap CellPicture() const;
    void setCellPicture(const QPixmap &p);
    // A border around every cell of the selection: colour and widths in pixels
    // of the left, top, right, bottom edges and the inner vertical and
    // horizontal lines (-1 leaves one as it is, 0 removes it).
    void CellBorder(const QColor &color, int left, int top, int right, int bottom, int vertical, int horizontal);
    // Geometry of the current cell in twips relative to the client area.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;

    // ---- rows and columns ----------------------------------------------
    int ColWidth(int col) const;                 // twips; the default width when not set
    void setColWidth(int col, int twips);        // -1: back to the default width; below -1: 0
    int RowHeight(int row) const;                // twips
    void setRowHeight(int row, int twips);       // -1: back to the default height; below -1: 0
    int ColWidthMin() const;                     // twips, grid-wide; 0 none
    void setColWidthMin(int twips);
    int ColWidthMax() const;
    void setColWidthMax(int twips);
    int RowHeightMin() const;
    void setRowHeightMin(int twips);
    bool ColHidden(int col) const;
    void setColHidden(int col, bool hidden);
    bool RowHidden(int row) const;
    void setRowHidden(int row, bool hidden);
    int ColPos(int col) const;                   // twips from the client area's left, as currently scrolled
    int RowPos(int row) const;                   // twips from the client area's top
    bool ColIsVisible(int col) const;            // in view now
    bool RowIsVisible(int row) const;
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    int FixedAlignment(int col) const;           // alignment of the column's fixed cells; -1 ColAlignment
    void setFixedAlignment(int col, int alignment);
    QString ColFormat(int col) const;            // display format of numbers ("0.00", "#.#%", ...)
    void setColFormat(int col, const QString &format);
    QString ColKey(int col) const;
    void setColKey(int col, const QString &key);
    int ColIndex(const QString &key) const;      // by key, case-insensitive; -1 when absent
    int ColDataType(int col) const;              // FlexDataType
    void setColDataType(int col, int type);
    QVariant ColData(int col) const;
    void setColData(int col, const QVariant &data);
    QVariant RowData(int row) const;
    void setRowData(int row, const QVariant &data);
    int ColSort(int col) const;                  // FlexSort for flexSortUseColSort
    void setColSort(int col, int order);
    // Combo list of a column: "a|b|c" edits with a drop-down list of those
    // items; a leading "|" ("|a|b") lets the user type other text too.
    QString ColComboList(int col) const;
    void setColComboList(int col, const QString &list);

    // ---- scrolling ------------------------------------------------------
    int TopRow() const;
    void setTopRow(int row);
    int LeftCol() const;
    void setLeftCol(int col);
    int BottomRow() const;
    int RightCol() const;
    void ShowCell(int row, int col);             // scrolls the cell into view
    bool ScrollTips() const;                     // tip while the vertical scroll bar is dragged
    void setScrollTips(bool on);
    QString ScrollTipText() const;               // set from BeforeScrollTip
    void setScrollTipText(const QString &text);
    int ClientWidth() const;                     // twips
    int ClientHeight() const;

    // ---- drawing --------------------------------------------------------
    // Off: changes are recorded but nothing repaints or re-measures, and
    // AfterScroll is not raised; on: one repaint.
    bool Redraw() const;
    void setRedraw(bool on);
    QColor BackColor() const;
    void setBackColor(const QColor &c);
    QColor ForeColor() const;
    void setForeColor(const QColor &c);
    QColor BackColorFixed() const;
    void setBackColorFixed(const QColor &c);
    QColor ForeColorFixed() const;
    void setForeColorFixed(const QColor &c);
    QColor BackColorSel() const;
    void setBackColorSel(const QColor &c);
    QColor ForeColorSel() const;
    void setForeColorSel(const QColor &c);
    QColor BackColorBkg() const;                 // the area beyond the last cell
    void setBackColorBkg(const QColor &c);
    QColor BackColorAlternate() const;           // invalid: no alternate rows
    void setBackColorAlternate(const QColor &c);
    QColor GridColor() const;
    void setGridColor(const QColor &c);
    QColor GridColorFixed() const;
    void setGridColorFixed(const QColor &c);
    QColor FloodColor() const;                   // bars of cells without a flood colour
    void setFloodColor(const QColor &c);
    FlexGridLines GridLines() const;
    void setGridLines(FlexGridLines lines);
    FlexGridLines GridLinesFixed() const;
    void setGridLinesFixed(FlexGridLines lines);
    FlexHighLight HighLight() const;
    void setHighLight(FlexHighLight h);
    FlexFocusRect FocusRect() const;
    void setFocusRect(FlexFocusRect f);
    bool WordWrap() const;
    void setWordWrap(bool on);
    bool ExtendLastCol() const;                  // last column fills the client width
    void setExtendLastCol(bool on);
    // The grid-wide font (QWidget::font) in the system's terms.
    QString FontName() const;
    void setFontName(const QString &name);
    double FontSize() const;
    void setFontSize(double points);
    bool FontBold() const;
    void setFontBold(bool on);

    // ---- merging --------------------------------------------------------
    // Adjacent cells with equal non-empty text merge in rows flagged with
    // MergeRow and columns flagged with MergeCol, as MergeCells allows.
    FlexMerge MergeCells() const;
    void setMergeCells(FlexMerge m);
    bool MergeRow(int row) const;
    void setMergeRow(int row, bool on);
    bool MergeCol(int col) const;
    void setMergeCol(int col, bool on);
    // The merged range that contains the cell (the cell itself when unmerged).
    void GetMergedRange(int row, int col, int &row1, int &col1, int &row2, int &col2) const;

    // ---- sizing ---------------------------------------------------------
    FlexAutoSizeMode AutoSizeMode() const;
    void setAutoSizeMode(FlexAutoSizeMode m);
    // Fits column widths (or, in row-height mode, the heights of all rows
    // over these columns) to the contents; extraSpace in twips.
    void AutoSize(int col1, int col2 = -1, bool equal = false, int extraSpace = 0);
    // Fits the heights of rows row1 to row2 only, whatever the mode: for a
    // caller that sets the other rows' heights itself.
    void AutoSizeRowHeights(int col1, int col2, int row1, int row2, int extraSpace = 0);
    // A bound on a heading's lines (the fixed rows), 0 for none: fitting
    // gives a heading row no more lines than this, and a heading that needs
    // more is shown elided in them and whole in its tooltip. A heading
    // within the bound is never elided: it is the grid's owner's to give it room.
    int HeadingLinesMax() const;
    void setHeadingLinesMax(int lines);
    // The heading needs more lines than the bound gives it and its row has
    // the bound's lines: it is elided on purpose.
    bool HeadingBeyondBound(int row, int col) const;
    FlexAllowUserResizing AllowUserResizing() const;
    void setAllowUserResizing(FlexAllowUserResizing r);

    // ---- sorting --------------------------------------------------------
    // Sorts rows Row..RowSel by the key columns Col..ColSel (left key first);
    // with a single row selected, all scrollable rows. Cells move with their row.
    void setSort(int order);
    // Sorts rows row1..row2 by one key column.
    void SortRows(int row1, int row2, int keyCol, int order);
    // Sort: a click on a fixed cell of the top rows sorts by its column (again: descending).
    // Move: dragging such a cell sideways moves its column (AfterMoveColumn).
    FlexExplorerBar ExplorerBar() const;
    void setExplorerBar(FlexExplorerBar e);

    // ---- subtotals and outline ------------------------------------------
    // Inserts a total row above every group of adjacent rows that share the
    // texts of columns 0..groupOn (existing total rows end a group too). The
    // total row carries the group's texts left of and in groupOn (or the
    // caption, "%s" standing for the group's text), the aggregate of totalOn
    // over the group's data rows (shaped by format), the colours and bold,
    // and outline level groupOn. flexSTClear removes every total row.
    // flexSTPercent is the group's sum as a percentage of all data rows.
    void Subtotal(FlexSubtotal function, int groupOn = -1, int totalOn = -1, const QString &format = QString(),
                  const QColor &backColor = QColor(), const QColor &foreColor = QColor(), bool fontBold = false,
                  const QString &caption = QString());
    bool IsSubtotal(int row) const;
    void setIsSubtotal(int row, bool on);
    int RowOutlineLevel(int row) const;
    void setRowOutlineLevel(int row, int level);
    // A collapsed total row hides the rows of its group.
    bool IsCollapsed(int row) const;
    void setIsCollapsed(int row, bool collapsed);
    // Collapse and expand buttons on the total rows, in OutlineCol.
    FlexOutlineBar OutlineBar() const;
    void setOutlineBar(FlexOutlineBar bar);
    int OutlineCol() const;
    void setOutlineCol(int col);

    // ---- clipboard text -------------------------------------------------
    // The selection as text: tabs between cells, carriage returns between rows.
    // Setting fills the selection from its top-left cell (clipped to the grid).
    QString Clip() const;
    void setClip(const QString &text);
    // Any rectangle as the same text.
    QString ClipRange(int row1, int col1, int row2, int col2) const;

    // ---- editing --------------------------------------------------------
    FlexEditable Editable() const;
    void setEditable(FlexEditable e);
    // Combo list for the next edit (set it in BeforeEdit); empty: the column's list.
    QString ComboList() const;
    void setComboList(const QString &list);
    int ComboIndex() const;                      // during a combo edit; -1 none
    void setComboIndex(int index);
    int ComboCount() const;
    QString ComboItem(int index) const;
    // Starts editing the current cell (BeforeEdit may refuse).
    void EditCell();
    bool IsEditing() const;
    QString EditText() const;                    // the editor's text while editing
    void setEditText(const QString &text);
    int EditMaxLength() const;
    void setEditMaxLength(int n);
    // Ends an edit: commit validates (ValidateEdit may keep it open); false discards.
    // Answers whether the editor closed.
    bool FinishEditing(bool commit = true);

    // ---- mouse ----------------------------------------------------------
    int MouseRow() const;                        // the cell under the pointer; -1 outside
    int MouseCol() const;

    // ---- drag and drop ----------------------------------------------------
    // OLEDrag (called while a mouse button is down, typically from
    // BeforeMouseDown) starts a drag of this grid's own: OLEStartDrag fills its
    // data; releasing the button over the grid raises OLEDragDrop, and every
    // drag ends with OLECompleteDrag. With OLEDropMode 1 (manual) drops from
    // other windows raise OLEDragDrop too; 0 refuses them.
    void OLEDrag();
    bool IsDragging() const;
    int OLEDropMode() const;
    void setOLEDropMode(int mode);

    // ---- painting outside the window --------------------------------------
    // Paints the cells of a rectangle at `origin` (pixels), unscrolled and
    // without cursor or selection marks: prints and images of a grid. Sizes,
    // fonts included, are the screen's pixels on any device; the caller scales
    // the painter to map them to the device.
    void PaintCells(QPainter &painter, int row1, int col1, int row2, int col2, const QPoint &origin) const;
    // Pixel rectangle of a cell in viewport coordinates (as scrolled); empty when not shown.
    QRect CellRect(int row, int col) const;
    // The cell's text needs more room than its cell gives it: the grid shows
    // it elided (below the fixed rows, and a heading past its bound of lines)
    // and whole in the cell's tooltip.
    bool CellTextCut(int row, int col) const;
    // The cell at a viewport pixel position, -1/-1 when none.
    bool HitTest(const QPoint &viewportPos, int &row, int &col) const;

    // Formats a number text for ColFormat; the program installs its common
    // number formatter here. The built-in one knows fixed decimals ("0.00",
    // "#.000"), thousands separators and "%" patterns.
    using FormatFunction = QString (*)(const QString &text, const QString &format);
    static void setFormatFunction(FormatFunction f);

signals:
    // Cursor. BeforeRowColChange comes for the user's moves only and may cancel them;
    // the rest come for program moves too, in this order, then SelChange.
    void BeforeRowColChange(int oldRow, int oldCol, int newRow, int newCol, bool &cancel);
    void LeaveCell();
    void EnterCell();
    void AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void SelChange();
    // Editing, in order: BeforeEdit (cancel refuses), StartEdit, then per key
    // KeyDownEdit and KeyPressEdit (set keyAscii 0 to swallow the character),
    // ChangeEdit on every change of the editor's text, ValidateEdit when the
    // edit is committed (cancel keeps the editor open; the handler may change
    // EditText), AfterEdit once the text is in the cell (also when unchanged).
    // Key codes are Qt::Key values; a handler may replace the key (Down by
    // Return commits instead of moving). Moving the cursor from a handler
    // commits the edit first.
    void BeforeEdit(int row, int col, bool &cancel);
    void StartEdit(int row, int col, bool &cancel);
    void KeyDownEdit(int row, int col, int &keyCode, int shift);
    void KeyPressEdit(int row, int col, int &keyAscii);
    void ChangeEdit();
    void ValidateEdit(int row, int col, bool &cancel);
    void AfterEdit(int row, int col);
    // A cell's text changed by any means (typed, pasted, set by the program).
    void CellChanged(int row, int col);
    // Keys on the grid itself (not the editor). Key codes are Qt::Key values;
    // set keyCode / keyAscii 0 to swallow the key.
    void KeyDown(int &keyCode, int shift);
    void KeyPress(int &keyAscii);
    void KeyUp(int &keyCode, int shift);
    // Mouse: button 1 left, 2 right, 4 middle; x, y in twips in the client area.
    // BeforeMouseDown comes first; cancel leaves the press to its handler alone.
    void BeforeMouseDown(int button, int shift, double x, double y, bool &cancel);
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    // Scrolling: BeforeScroll may cancel a user's scroll.
    void BeforeScroll(int oldTopRow, int oldLeftCol, int newTopRow, int newLeftCol, bool &cancel);
    void AfterScroll(int oldTopRow, int oldLeftCol, int newTopRow, int newLeftCol);
    void BeforeScrollTip(int row);
    // The user dragged a column (row -1) or row (col -1) border.
    void AfterUserResize(int row, int col);
    // Sorting by a click on a fixed cell (ExplorerBar): order may be changed or set to 0 to refuse.
    void BeforeSort(int col, int &order);
    void AfterSort(int col, int order);
    // The user dragged column `position` to `col` (ExplorerBar move).
    void AfterMoveColumn(int col, int position);
    // Drag and drop (see OLEDrag); effect is 0 none, 1 copy, 2 move.
    void OLEStartDrag(QMimeData *data, int &allowedEffects);
    void OLEDragDrop(const QMimeData *data, int &effect, int button, int shift, double x, double y);
    void OLECompleteDrag(int effect);
    // A total row's collapse button was clicked.
    void AfterCollapse(int row, bool collapsed);
    // flexSortCustom: cmp < 0 when row1 sorts before row2.
    void Compare(int row1, int row2, int &cmp);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void fitRowHeights(int col1, int col2, int row1, int row2, int extraSpace, const QFontMetrics &gridMetrics);
    struct Impl;
    std::unique_ptr<Impl> d;
    friend struct Impl;
};
