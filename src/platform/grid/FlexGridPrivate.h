// The inside of FlexGrid: flat cell storage, row and column records, the
// geometry cache and the editing state. Only the grid's own files include it.
#pragma once
#include "platform/grid/FlexGrid.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QMimeData>
#include <QVariant>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

struct FlexGrid::Impl {
    explicit Impl(FlexGrid *owner) : q(owner) {}

    // A colour that may be unset; small and trivially copyable, unlike QColor.
    struct OptColor {
        QRgb rgb = 0;
        bool set = false;
        bool isValid() const { return set; }
        OptColor &operator=(const QColor &c) {
            set = c.isValid();
            rgb = set ? c.rgba() : 0;
            return *this;
        }
        operator QColor() const { return set ? QColor::fromRgba(rgb) : QColor(); }
    };
    // What few cells carry: font name, picture, user data.
    struct Extra {
        QString fontName;
        QPixmap picture;
        QVariant data;
    };
    // What a format holds besides its extra: plain values, copied as they are.
    struct FormatValues {
        OptColor back, fore, flood, borderColor;
        double floodPct = 0;
        double fontSize = 0;       // 0: the grid's font
        qint8 align = -1;          // -1: the column's alignment
        qint8 pictureAlign = -1;
        qint8 checked = 0;
        qint8 bold = -1, italic = -1, underline = -1, strike = -1;   // -1: the grid's font
        qint8 borderL = 0, borderT = 0, borderR = 0, borderB = 0;
    };
    // Formatting of one cell; only cells that have any get one.
    struct Format : FormatValues {
        std::unique_ptr<Extra> extra;
        Extra &more() {
            if (!extra) extra = std::make_unique<Extra>();
            return *extra;
        }
        QString fontName() const { return extra ? extra->fontName : QString(); }
        bool hasPicture() const { return extra && !extra->picture.isNull(); }
        Format copy() const {
            Format c;
            static_cast<FormatValues &>(c) = *this;
            if (extra) c.extra = std::make_unique<Extra>(*extra);
            return c;
        }
    };
    struct Cell {
        QString text;
        quint32 fmt = 0;   // slot in `formats`; 0: none
    };
    struct RowInfo {
        int height = -1;   // twips; -1 default
        bool hidden = false;
        bool merge = false;
        bool selected = false;   // list-box selection
        bool subtotal = false;
        bool collapsed = false;
        bool outlineHidden = false;   // inside a collapsed group
        int outlineLevel = 0;
        QVariant data;
    };
    struct ColInfo {
        int width = -1;    // twips; -1 default
        bool hidden = false;
        bool merge = false;
        int align = flexAlignGeneral;
        int fixedAlign = -1;
        int dataType = flexDTEmpty;
        int sort = flexSortNone;
        QString format, key, combo;
        QVariant data;
    };

    FlexGrid *q;
    int rows = 0, cols = 0, fixedRows = 0, fixedCols = 0;
    // Columns after the fixed ones that stay in place while the rest scroll;
    // unlike fixed columns they look and edit like any other cell.
    int frozenCols = 0;
    int leadCols() const { return std::min(cols, fixedCols + frozenCols); }
    // A row drag started by the program (OLEDrag): its data until the button comes up.
    std::unique_ptr<QMimeData> dragData;
    int oleDropMode = 0;
    std::vector<Cell> cells;   // row-major, rows * cols
    // Formats of the cells that have any (slot 0 unused): one growing array
    // instead of an allocation per cell. Cells given the same colour over
    // the same format (a range coloured at once, a run of cells each given
    // one of a few colours) share one slot; a shared slot is copied for a
    // cell before the cell's format changes, so each cell still reads and
    // changes its own.
    std::vector<Format> formats = std::vector<Format>(1);
    std::vector<quint32> formatUses = std::vector<quint32>(1);   // the cells on each slot
    std::vector<quint32> freeFormats;
    // The slots lately shared: a cell on format `base` (0 none) given colour
    // `colour` as its `prop` goes to `slot`. An entry goes once either slot
    // changes or is freed.
    struct SharedColour {
        quint32 base = 0, slot = 0;
        int prop = -1;
        OptColor colour;
    };
    std::array<SharedColour, 4> shared{};
    size_t sharedNext = 0, lastShared = 0;
    std::vector<RowInfo> rowInfo;
    std::vector<ColInfo> colInfo;

    int row = -1, col = -1, rowSel = -1, colSel = -1;

    // settings
    FlexSelectionMode selectionMode = flexSelectionFree;
    FlexFillStyle fillStyle = flexFillSingle;
    FlexEditable editable = flexEDNone;
    FlexHighLight highLight = flexHighlightAlways;
    FlexFocusRect focusRect = flexFocusLight;
    FlexGridLines gridLines = flexGridFlat, gridLinesFixed = flexGridInset;
    FlexMerge mergeCells = flexMergeNever;
    FlexAutoSizeMode autoSizeMode = flexAutoSizeColWidth;
    FlexAllowUserResizing allowUserResizing = flexResizeNone;
    FlexExplorerBar explorerBar = flexExNone;
    FlexOutlineBar outlineBar = flexOutlineBarNone;
    int outlineCol = 0;
    bool allowSelection = true, allowBigSelection = true;
    bool redraw = true, wordWrap = false, extendLastCol = false, scrollTips = false;
    int colWidthMin = 0, colWidthMax = 0, rowHeightMin = 0, editMaxLength = 0;
    int headingLinesMax = 0;   // 0: a heading takes every line it needs
    QColor backColor{Qt::white}, foreColor{Qt::black}, backColorFixed{0xD4, 0xD0, 0xC8}, foreColorFixed{Qt::black};
    QColor backColorSel{0x0A, 0x24, 0x6A}, foreColorSel{Qt::white}, backColorBkg{0x80, 0x80, 0x80}, backColorAlternate;
    QColor gridColor{0xC0, 0xC0, 0xC0}, gridColorFixed{Qt::black}, floodColor{Qt::blue};
    QString scrollTipText;
    QString comboListNext;     // ComboList: the list for the next edit
    int lastSortCol = -1, lastSortOrder = 0;

    // geometry cache, pixels
    bool geomDirty = true;
    std::vector<int> rowPx, colPx;
    std::vector<qint64> rowStart, colStart;   // prefix sums, size n + 1
    std::vector<int> scrollRows, scrollCols;  // shown rows / columns below / right of the fixed ones
    int topIdx = 0, leftIdx = 0;              // first shown scrollable row / column (index into scrollRows / scrollCols)
    int fixedH = 0, fixedW = 0;
    int defaultRowPx = 18;

    // editing
    QPointer<QLineEdit> edit;
    QPointer<QComboBox> combo;
    bool editing = false, finishing = false, editFromMouse = false, refocusing = false;
    int editRow = -1, editCol = -1;

    // mouse
    int mouseRow = -1, mouseCol = -1;
    bool selecting = false, pressed = false, doubleClicked = false;
    int resizeCol = -1, resizeRow = -1, resizeOrigin = 0, resizeStartPx = 0;
    int headerCol = -1;          // a fixed top cell pressed with ExplorerBar on
    QPoint headerPressPos;

    static FlexGrid::FormatFunction formatFunction;

    // ---- storage ----
    Cell &at(int r, int c) { return cells[size_t(r) * size_t(cols) + size_t(c)]; }
    const Cell &at(int r, int c) const { return cells[size_t(r) * size_t(cols) + size_t(c)]; }
    // A slot of one cell, empty.
    quint32 newFormat() {
        quint32 slot;
        if (!freeFormats.empty()) {
            slot = freeFormats.back();
            freeFormats.pop_back();
        } else {
            slot = quint32(formats.size());
            formats.emplace_back();
            formatUses.push_back(0);
        }
        formatUses[slot] = 1;
        return slot;
    }
    void forgetShared(quint32 slot) {
        for (SharedColour &e : shared)
            if (e.slot == slot || e.base == slot) e = SharedColour();
    }
    bool namedShared(quint32 slot) const {
        bool named = false;
        for (const SharedColour &e : shared) named |= (e.slot == slot) | (e.base == slot);
        return named;
    }
    // The cell's format, its own, made on first use, for the caller to
    // change. The reference lasts until the next new format.
    Format &fmt(int r, int c) {
        auto &cell = at(r, c);
        if (cell.fmt == 0 || formatUses[cell.fmt] > 1) return formats[ownFormat(cell)];
        if (namedShared(cell.fmt)) forgetShared(cell.fmt);   // it changes: no cell is to share it as it was
        return formats[cell.fmt];
    }
    // A format of the cell's own for one it had none or shared.
    [[gnu::noinline]] quint32 ownFormat(Cell &cell) {
        if (cell.fmt == 0) {
            cell.fmt = newFormat();
        } else {
            const quint32 from = cell.fmt;
            --formatUses[from];
            cell.fmt = newFormat();
            formats[cell.fmt] = formats[from].copy();
        }
        return cell.fmt;
    }
    static OptColor &colourOf(Format &f, FlexCellProperty prop) {
        return prop == flexcpBackColor ? f.back : prop == flexcpForeColor ? f.fore : f.flood;
    }
    static const OptColor &colourOf(const Format &f, FlexCellProperty prop) {
        return prop == flexcpBackColor ? f.back : prop == flexcpForeColor ? f.fore : f.flood;
    }
    // One colour (back, fore or flood) of a cell, as setting it in fmt()
    // does, on a slot shared with the cells lately given it over the same format.
    void setColour(int r, int c, FlexCellProperty prop, const OptColor &want) {
        auto &cell = at(r, c);
        const quint32 base = cell.fmt;
        if (base != 0) {
            OptColor &now = colourOf(formats[base], prop);
            if (now.set == want.set && now.rgb == want.rgb) return;
            if (formatUses[base] == 1) {
                // A format of its own changes in place.
                forgetShared(base);
                now = want;
                return;
            }
        }
        // The entry found last first: a range, a run of a few colours.
        for (size_t i = 0, at = lastShared; i < shared.size(); ++i, at = (at + 1) % shared.size()) {
            const SharedColour &e = shared[at];
            if (e.slot == 0 || e.base != base || e.prop != prop || e.colour.set != want.set || e.colour.rgb != want.rgb) continue;
            lastShared = at;
            const quint32 slot = e.slot;
            ++formatUses[slot];
            releaseFormat(cell);
            cell.fmt = slot;
            return;
        }
        colourOf(fmt(r, c), prop) = want;
        lastShared = sharedNext;
        shared[sharedNext] = SharedColour{base, cell.fmt, int(prop), want};
        sharedNext = (sharedNext + 1) % shared.size();
    }
    const Format *fmtOrNull(int r, int c) const { const quint32 i = at(r, c).fmt; return i ? &formats[i] : nullptr; }
    void releaseFormat(Cell &cell) {
        if (cell.fmt == 0) return;
        if (--formatUses[cell.fmt] == 0) {
            forgetShared(cell.fmt);
            formats[cell.fmt] = Format();
            freeFormats.push_back(cell.fmt);
        }
        cell.fmt = 0;
    }
    void clearFormats() {
        for (auto &cell : cells) cell.fmt = 0;
        formats.clear();
        formats.emplace_back();
        formatUses.assign(1, 0);
        freeFormats.clear();
        shared.fill(SharedColour());
    }
    void checkRow(int r) const;
    void checkCol(int c) const;
    void checkCell(int r, int c) const { checkRow(r); checkCol(c); }
    void resize(int newRows, int newCols);
    void moveRowTo(int from, int to);
    void moveColTo(int from, int to);

    // ---- cursor ----
    // Moves the cursor, raising the cell events. user: a move the user made
    // (BeforeRowColChange can refuse it). Returns whether the cursor is there.
    bool moveCursor(int r, int c, bool user, bool collapse = true);
    void setSelEnd(int rs, int cs, bool user);
    void clampCursor();
    bool isSelected(int r, int c) const;
    void selRect(int &r1, int &c1, int &r2, int &c2) const;

    // ---- geometry ----
    void invalidate() { geomDirty = true; }
    void ensureGeometry() const;
    void computeGeometry();
    int rowHeightPx(int r) const;   // the configured height in pixels, hidden or not
    int colWidthPx(int c) const;
    int defaultColTwips() const { return 960; }
    int defaultRowTwips() const;
    int maxTopIdx() const;
    int maxLeftIdx() const;
    int rowY(int r) const;          // viewport y of a row as scrolled; meaningful for shown rows
    int colX(int c) const;
    QRect cellRectPx(int r, int c) const;   // as scrolled, merged range not applied
    bool hitTest(const QPoint &p, int &r, int &c) const;
    void updateScrollBars();
    void setScroll(int newTop, int newLeft, bool user);
    void requestUpdate();

    // ---- merging ----
    bool mergeActive() const { return mergeCells != flexMergeNever; }
    bool vMergeDown(int r, int c) const;   // (r, c) merges with (r + 1, c)
    bool hMergeRight(int r, int c) const;  // (r, c) merges with (r, c + 1)
    void mergedRange(int r, int c, int &r1, int &c1, int &r2, int &c2) const;

    // ---- painting ----
    QFont cellFont(int r, int c) const;
    QString displayText(int r, int c) const;
    int resolvedAlignment(int r, int c, const QString &shown) const;
    // A block's cells gathered kind by kind, painted off the screen (FlexGridView.cpp).
    struct PaintBatch;
    // A cell painted as it shows; with a batch, what it paints is gathered
    // there instead, to be painted with the block's other cells.
    void paintCell(QPainter &p, const QRect &rect, int r, int c, bool marks, PaintBatch *batch = nullptr) const;
    mutable bool cutByPage = false;   // the cell painted is the part of a merged range on one page
    void paintBlock(QPainter &p, const QRect &clip, int r0, int r1, int c0, int c1, int originX, int originY, bool marks) const;
    QSize cellContentSize(int r, int c, int wrapWidth, const QFontMetrics *gridMetrics = nullptr) const;
    bool hasOwnFont(int r, int c) const;
    // The room a cell's text has inside its rectangle, beside its check box,
    // left picture and outline button.
    QRect textRoom(const QRect &rect, int r, int c) const;
    // The lines a text shows in a room: all of them when they fit, else as
    // many as fit, the last elided; cut tells which.
    QStringList fittedLines(const QFont &font, QPaintDevice *device, const QString &text, const QRect &room, bool &cut) const;
    // The same, remembered for the grid's viewport: a printout measures the
    // same names in the same rooms on page after page.
    QStringList fittedLinesKept(const QFont &font, const QString &text, const QRect &room, bool &cut) const;
    struct FitKey {
        QFont font;
        QString text;
        int width, height, dpi;
        bool wrap;
        bool operator==(const FitKey &o) const {
            return width == o.width && height == o.height && dpi == o.dpi && wrap == o.wrap && text == o.text && font == o.font;
        }
    };
    friend size_t qHash(const FitKey &k, size_t seed) noexcept {
        return qHashMulti(seed, k.text, k.width, k.height, k.dpi, k.wrap, k.font);
    }
    struct Fit {
        QStringList lines;
        bool cut;
    };
    mutable QHash<FitKey, Fit> fitsKept;
    mutable int keptDpi = 0;   // the viewport's, taken once a painted block
    // The lines a cell's text takes at its cell's width (kept: as fittedLinesKept).
    int linesNeeded(int r, int c, bool kept = false) const;
    // The height in pixels of `lines` lines of the cell's font with the cell's margins.
    int linesHeight(int r, int c, int lines) const;
    QRect mergedRectPx(int r, int c) const;   // the cell's rectangle with its merged range, as scrolled

    // ---- sorting ----
    void sortRows(int r1, int r2, const std::vector<int> &keys, int order);

    // ---- editing ----
    bool beginEdit(bool fromMouse, const QString &typed);
    bool finishEdit(bool commit);
    void placeEditor();
    QString editorText() const;
    QStringList comboItems(bool *editableCombo) const;
    bool handleEditorKey(QKeyEvent *e);
    bool toggleCheck(int r, int c);

    // ---- outline ----
    void updateOutline();
    QRect outlineButton(const QRect &cellRect) const;
    bool hasOutlineButton(int r, int c) const { return outlineBar != flexOutlineBarNone && c == outlineCol && r >= fixedRows && rowInfo[size_t(r)].subtotal; }

    // ---- text helpers ----
    static bool toNumber(const QString &text, double &value);
    void setTextAt(int r, int c, const QString &text);
    void applyToTarget(FlexCellProperty prop, const QVariant &value);   // current cell or selection by FillStyle
    void setProp(FlexCellProperty prop, int r, int c, const QVariant &value);
    QVariant getProp(FlexCellProperty prop, int r, int c) const;
    static QString builtinFormat(const QString &text, const QString &format);
    static QString normaliseNewlines(const QString &text);
};
