/*
 * Turns a report's bands and the records its callbacks supply into drawn pages, in two passes.
 * Report::run first fetches the records one by one while Run copies bands onto pages at a moving
 * cursor, with texts and ticks fixed at that moment, so later changes to fields or bands leave
 * laid ones alone. After the last record the report's width is split into column bands, and each
 * laid page is painted once per column band. Painting fills a QPicture and, beside it, a list of
 * placed items describing the same content. Measures are twips, 1440 to the inch; control boxes
 * are relative to their band.
 */
#include "platform/reports/Report.h"

#include "common/Conversions.h"
#include "platform/printing/PageDocument.h"
#include "platform/progress/ProgressWindow.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <cmath>

namespace ReportEngine {

QFont Control::defaultFont() { return QFont(QStringLiteral("Arial"), 10); }

// ---- bands ------------------------------------------------------------------------

Control *Band::add(const Control &control) {
    // The band holds its own copy behind a unique_ptr, so the returned pointer stays good while
    // later controls make the vector grow. Changing the argument afterwards has no effect.
    mControls.push_back(std::make_unique<Control>(control));
    mReport->growPrintWidth(control.box.right());
    return mControls.back().get();
}

namespace {
Control control(ControlKind kind, const QString &name, const QRectF &box, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
    Control c;
    c.kind = kind;
    c.name = name;
    c.box = box;
    c.alignment = alignment;
    return c;
}
} // namespace

Control *Band::addLabel(const QString &name, const QString &text, const QRectF &box, Qt::Alignment alignment) {
    Control c = control(ControlKind::Label, name, box, alignment);
    c.text = text;
    return add(c);
}

// The text is looked up when snapshot copies the band. If the report has no field of that name by
// then, the control prints its own text.
Control *Band::addField(const QString &name, const QString &dataField, const QRectF &box, Qt::Alignment alignment) {
    Control c = control(ControlKind::Field, name, box, alignment);
    c.dataField = dataField;
    return add(c);
}

Control *Band::addCheckBox(const QString &name, const QString &dataField, const QRectF &box) {
    Control c = control(ControlKind::CheckBox, name, box);
    c.dataField = dataField;
    return add(c);
}

// The two ends become the box's corners, so width or height can be negative: from x 500 to x 100
// gives a width of -400. Code that measures boxes has to allow for that.
Control *Band::addRule(const QString &name, const QPointF &from, const QPointF &to) {
    return add(control(ControlKind::Rule, name, QRectF(from, to)));
}

Control *Band::addPageNumber(const QString &name, const QRectF &box, Qt::Alignment alignment) {
    return add(control(ControlKind::PageNumber, name, box, alignment));
}

// At least the set height, more if a visible control reaches lower: height 300 with a control from
// 200 to 450 gives 450. Both edges are compared because a rule drawn upwards has its bottom above
// its top.
double Band::printedHeight() const {
    double h = std::max(0.0, height);
    for (const auto &c : mControls)
        if (c->visible) h = std::max(h, std::max(c->box.top(), c->box.bottom()));
    return h;
}

// ---- the report -------------------------------------------------------------------

Report::Report() : mPrintWidth(LetterWidth - 2 * DefaultMargin) {}
Report::~Report() = default;

// Unlike growPrintWidth this can also narrow the report; a control added later widens it again if
// it reaches further.
void Report::setPrintWidth(double twips) { mPrintWidth = std::max(0.0, twips); }
void Report::growPrintWidth(double right) { mPrintWidth = std::max(mPrintWidth, right); }

Band &Report::band(BandKind kind) {
    switch (kind) {
    case BandKind::PageHeader: return pageHeader;
    case BandKind::GroupHeader: return groupHeader;
    case BandKind::Detail: return detail;
    case BandKind::GroupFooter: return groupFooter;
    case BandKind::PageFooter: break;
    }
    return pageFooter;
}

// Names differ by more than case: "Total" and then "TOTAL" leave one field with the second value,
// listed under the first spelling and in its first place.
void Report::declareField(const QString &name, const QVariant &value) {
    const QString key = name.toLower();
    if (!mFields.contains(key)) mFieldOrder << name;
    mFields.insert(key, value);
}

void Report::setField(const QString &name, const QVariant &value) { declareField(name, value); }

// An unknown name gives an invalid value, which fieldText shows as empty text and isTicked as no
// tick.
QVariant Report::field(const QString &name) const { return mFields.value(name.toLower()); }

bool Report::hasField(const QString &name) const { return !name.isEmpty() && mFields.contains(name.toLower()); }

// Invalid and null values give empty text. A number with a pattern is formatted, a double without
// one goes through CStr, and what is left uses the variant's own text.
QString fieldText(const Control &control, const QVariant &value) {
    if (!value.isValid() || value.isNull()) return QString();
    const int type = value.typeId();
    const bool number = type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int ||
                        type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong;
    if (number && !control.format.isEmpty()) return Conv::Format(value.toDouble(), control.format);
    if (type == QMetaType::Double) return Conv::CStr(value.toDouble());
    if (!control.format.isEmpty() && type == QMetaType::QString) {
        // A text that reads as a number takes the pattern; any other passes unchanged.
        bool ok = false;
        const double v = value.toString().trimmed().toDouble(&ok);
        if (ok) return Conv::Format(v, control.format);
    }
    return value.toString();
}

QString elidedText(const QString &text, const QFont &pointFont, double width, const QPaintDevice *device) {
    // drawText sets this same page font, and passes its own device, so the width measured here
    // matches the width drawn.
    const QFont font = Printing::PageDocument::pageFont(pointFont);
    const QFontMetricsF fm = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    // A line break would start a second line the one-line box has no room for.
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    width = std::abs(width);
    if (fm.horizontalAdvance(line) <= width) return line;
    return fm.elidedText(line, Qt::ElideRight, width);
}

// Ticked are a true Bool, the text "True" in either case and a number other than zero: "-1" and
// "0.5" tick, while "0", "yes" and empty text do not.
bool isTicked(const QVariant &value) {
    if (!value.isValid() || value.isNull()) return false;
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    const QString t = value.toString().trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && v != 0;
}

// ---- a run ----------------------------------------------------------------------------

namespace {

// A band as it was laid: where, how high, and its controls with the texts
// and ticks of that moment.
struct LaidBand {
    // Measured from the paper's top edge, margin included.
    double top = 0;
    double height = 0;
    bool fill = false;
    QColor backColor;
    // Copies of the band's visible controls; hidden ones are left out when the band is laid.
    std::vector<Control> controls;
};

using LaidPage = std::vector<LaidBand>;

// A window of the report's width that one physical page shows.
struct ColumnBand {
    double start = 0;   // report x of the window's left edge
    double width = 0;   // report width it shows (repeated controls aside)
    double offset = 0;  // page x (from the left margin) where the window starts
};

} // namespace

// Repeated controls, and every page's number, print on each column band.
static bool printsOnEveryBand(const Control &c) { return c.repeated || c.kind == ControlKind::PageNumber; }

// The laying pass of one run. Bands go through lay, which opens and closes pages as needed; the
// caller sets inGroup around the group bands and closes the last page itself.
struct Report::Run {
    Report &r;
    std::vector<LaidPage> pages;
    // The cursor: the top of the next band on the open page.
    double y = 0;
    double bodyTop = 0;        // below the headers of the open page
    // While true, a newly opened page repeats the group header below the page header.
    bool inGroup = false;
    bool pageOpen = false;

    explicit Run(Report &report) : r(report) {}

    double footerHeight() const { return r.pageFooter.visible ? r.pageFooter.printedHeight() : 0; }
    // The lowest point the body may reach and also the footer's top. Paper 15840 high with a
    // bottom margin of 1440 and a footer of 300 gives 14100.
    double bottomLimit() const { return r.paperSize.height() - r.margins.bottom() - footerHeight(); }

    LaidBand snapshot(const Band &band, double top) {
        LaidBand b;
        b.top = top;
        b.height = band.printedHeight();
        b.fill = band.opaque && band.backColor.isValid();
        b.backColor = band.backColor;
        b.controls.reserve(band.controls().size());
        for (const auto &cp : band.controls()) {
            if (!cp->visible) continue;
            Control c = *cp;
            // Field and tick values are read from the report now, since the next fetch may replace
            // them. The change goes into the copy, so the band's own control keeps its text.
            if (c.kind == ControlKind::Field && r.hasField(c.dataField)) c.text = fieldText(c, r.field(c.dataField));
            else if (c.kind == ControlKind::CheckBox && r.hasField(c.dataField)) c.checked = isTicked(r.field(c.dataField));
            b.controls.push_back(std::move(c));
        }
        return b;
    }

    // Called before a band is measured and copied, so the handler can still change its texts,
    // controls and height.
    void format(BandKind kind) {
        if (r.onFormat) r.onFormat(kind);
    }

    void openPage() {
        pages.emplace_back();
        pageOpen = true;
        y = r.margins.top();
        if (r.pageHeader.visible) {
            format(BandKind::PageHeader);
            pages.back().push_back(snapshot(r.pageHeader, y));
            y += r.pageHeader.printedHeight();
        }
        // A group's own header is laid with inGroup still false, so a page opened for it does not
        // print that header twice.
        if (inGroup && r.groupHeader.visible) {
            format(BandKind::GroupHeader);
            pages.back().push_back(snapshot(r.groupHeader, y));
            y += r.groupHeader.printedHeight();
        }
        bodyTop = y;
    }

    // Does nothing without an open page. The footer stands at bottomLimit however short the body
    // is, and that limit is read after the handler, which may have changed the footer's height.
    void closePage() {
        if (!pageOpen) return;
        if (r.pageFooter.visible) {
            format(BandKind::PageFooter);
            pages.back().push_back(snapshot(r.pageFooter, bottomLimit()));
        }
        pageOpen = false;
    }

    // Lays a band at the cursor; a band that does not fit starts a new page,
    // unless the page holds nothing but its headers (then it stands cut).
    void lay(Band &band) {
        // A hidden band returns before a page is opened, so a run whose bands are all hidden gets
        // here without making one.
        if (!band.visible) return;
        if (!pageOpen) openPage();
        format(band.kind());
        const double h = band.printedHeight();
        // A group header keeps its first detail row with it.
        const bool header = band.kind() == BandKind::GroupHeader;
        // Measured from the detail band as it stands before its own handlers run. With the limit
        // at 14100, a header of 400 at 13500 would fit alone, but with a row of 300 it ends at
        // 14200 and moves to a new page.
        const double keep = header && r.detail.visible ? r.detail.printedHeight() : 0;
        // The half twip absorbs rounding. Without the second test a band taller than the page
        // would open one page after another and still not fit.
        if (y + h + keep > bottomLimit() + 0.5 && y > bodyTop + 0.5) {
            closePage();
            openPage();
        }
        pages.back().push_back(snapshot(band, y));
        y += h;
        // With the body now starting below the header, the row that follows counts as first on the
        // page and is not moved away from its header.
        if (header) bodyTop = y;
    }

    // Column bands of the page's width over a wider report: each starts at
    // the left edge of a control that would cross the previous one's right
    // edge; repeated controls keep their place on every one.
    std::vector<ColumnBand> columnBands() const {
        // Worked out from the report's bands, not from the laid copies, so all pages split alike.
        // With W 10000, repeated controls up to 2000 and a control from 9500 to 11000, the first
        // band shows 0 to 10000 and the second starts at 9500, shows 8000 and is placed at offset
        // 2000.
        const double W = r.pageContentWidth();
        const double total = r.printWidth();
        if (total <= W + 0.5) return {ColumnBand{0, std::max(W, total), 0}};
        double repeatRight = 0;
        std::vector<std::pair<double, double>> spans;   // left, right of the controls that move
        for (BandKind k : {BandKind::PageHeader, BandKind::GroupHeader, BandKind::Detail, BandKind::GroupFooter, BandKind::PageFooter}) {
            const bool furniture = k == BandKind::PageHeader || k == BandKind::PageFooter;
            for (const auto &c : r.band(k).controls()) {
                const double left = std::min(c->box.left(), c->box.right()), right = std::max(c->box.left(), c->box.right());
                if (printsOnEveryBand(*c)) {
                    // The page's own furniture keeps its place without moving the rows' columns.
                    if (!furniture && c->kind != ControlKind::PageNumber) repeatRight = std::max(repeatRight, right);
                } else {
                    spans.emplace_back(left, right);
                }
            }
        }
        if (repeatRight > W / 2) repeatRight = 0;   // repeating more than half a page would leave no room to move on
        // Going from left to right, the first control that crosses the edge is the one that sets
        // the next band's start.
        std::sort(spans.begin(), spans.end());
        std::vector<ColumnBand> out{ColumnBand{0, W, 0}};
        const double avail = W - repeatRight;
        for (const auto &[left, right] : spans) {
            const ColumnBand &last = out.back();
            // A control that already starts at the band's left edge opens no further band: a new
            // one would start at the same place and show no more of it.
            if (right > last.start + last.width + 0.5 && left > last.start + 0.5) out.push_back(ColumnBand{left, avail, repeatRight});
        }
        return out;
    }
};

namespace {

constexpr double CheckSize = 180;

// Records what was painted as data. The text is stored whole even where drawText shortens it, and
// is passed separately because a page number's text is not in the control. Drawing and image are
// left for drawPicture to fill.
void recordItem(ReportPage &page, const Control &c, const QRectF &box, const QString &text) {
    PlacedItem item;
    item.box = box;
    item.text = text;
    item.field = c.dataField;
    item.font = c.font;
    item.alignment = c.alignment;
    item.foreColor = c.foreColor;
    item.backColor = c.backColor;
    item.wordWrap = c.wordWrap;
    item.checked = c.checked;
    item.lineWidth = c.lineWidth;
    switch (c.kind) {
    case ControlKind::CheckBox: item.kind = ItemKind::CheckBox; break;
    case ControlKind::Rule: item.kind = ItemKind::Rule; break;
    case ControlKind::Picture: item.kind = ItemKind::Picture; break;
    default: item.kind = ItemKind::Text; break;
    }
    page.items.append(std::move(item));
}

void drawText(QPainter &p, const Control &c, const QRectF &box, const QString &text) {
    // The background comes before the test for empty text, so an empty field still shows its
    // colour.
    if (c.backColor.isValid()) p.fillRect(box, c.backColor);
    if (text.isEmpty()) return;
    p.setFont(Printing::PageDocument::pageFont(c.font));
    p.setPen(c.foreColor);
    int flags = int(c.alignment);
    // Eliding wins over word wrap: the text stays on one line.
    if (c.elide) {
        p.drawText(box, flags | Qt::TextSingleLine, elidedText(text, c.font, box.width(), p.device()));
        return;
    }
    if (c.wordWrap) flags |= Qt::TextWordWrap;
    p.drawText(box, flags, text);
}

void drawCheckBox(QPainter &p, const Control &c, const QRectF &box) {
    // The side is 60 to 180 twips, as the box allows.
    const double s = std::min(CheckSize, std::max(60.0, std::min(box.width(), box.height())));
    // The square is centred in the box, but in no more than 260 twips of it, so it stays near the
    // first text line of a tall one: with a side of 180, a box 240 high puts it 30 down and one
    // 600 high puts it 40 down.
    const QRectF square(box.left(), box.top() + std::max(0.0, (std::min(box.height(), 260.0) - s) / 2), s, s);
    p.setPen(QPen(c.foreColor, 12));
    p.setBrush(Qt::white);
    p.drawRect(square);
    if (c.checked) {
        p.setPen(QPen(c.foreColor, 24));
        p.drawLine(QPointF(square.left() + s * 0.2, square.top() + s * 0.5), QPointF(square.left() + s * 0.42, square.bottom() - s * 0.2));
        p.drawLine(QPointF(square.left() + s * 0.42, square.bottom() - s * 0.2), QPointF(square.right() - s * 0.15, square.top() + s * 0.2));
    }
    p.setBrush(Qt::NoBrush);
    if (!c.text.isEmpty()) {
        Control caption = c;
        // drawText would otherwise paint the background behind the caption alone, not behind the
        // square.
        caption.backColor = QColor();
        drawText(p, caption, QRectF(square.right() + 60, box.top(), std::max(0.0, box.right() - square.right() - 60), box.height()), c.text);
    }
}

// A vector drawing recorded in page twips, and its raster form for the exports.
void drawPicture(QPainter &p, const Control &c, const QRectF &box, PlacedItem &item) {
    // The callback runs twice, once for the vector drawing and once for the image, so it has to
    // draw the same thing both times.
    if (c.draw) {
        {
            // The inner block ends this painter, which completes the recording before it is played
            // below.
            QPainter dp(&item.drawing);
            dp.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            c.draw(dp, box);
        }
        p.drawPicture(QPointF(0, 0), item.drawing);
        // 144 dots per inch, a tenth of a pixel per twip: a box of 2880 by 1440 becomes 288 by 144
        // pixels. Rounding up and the minimum of 1 keep a flat box from giving an empty image.
        const double scale = 144.0 / 1440.0;
        QImage img(std::max(1, int(std::ceil(box.width() * scale))), std::max(1, int(std::ceil(box.height() * scale))),
                   QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels until it is filled.
        img.fill(Qt::white);
        {
            QPainter ip(&img);
            ip.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            ip.scale(scale, scale);
            // Set after the scale, so the shift is in twips and brings the box's corner to pixel
            // 0, 0.
            ip.translate(-box.topLeft());
            c.draw(ip, box);
        }
        item.image = img;
    } else if (!c.image.isNull()) {
        // The image is stretched to the box, whatever its proportions; the item keeps it at its
        // own size.
        p.drawImage(box, c.image);
        item.image = c.image;
    }
}

} // namespace

ReportPages Report::run() {
    ReportPages pages;
    run(pages);
    return pages;
}

// Adds to the pages already there, so several reports can share one set with page numbers running
// on.
void Report::run(ReportPages &into) {
    Run run(*this);
    mRecords = 0;
    // Both callbacks run before the first fetch and before a page is opened.
    if (onInitialize) onInitialize();
    if (onReportStart) onReportStart();

    // Records, groups and pages. A report of thousands of records takes
    // seconds to lay out and draw: the running command's window paints
    // meanwhile and its bar moves on with the records and the pages.
    ProgressWindow::EveryFewRows tick;
    QString groupValue;
    bool any = false;
    for (;;) {
        tick();
        bool endOfData = false;
        // The handler ends the loop by setting endOfData. Without a handler the report prints as
        // one with no records.
        if (onFetch) onFetch(endOfData);
        else endOfData = true;
        if (endOfData) break;
        ++mRecords;
        // Groups are compared as unformatted text, and a group ends when the value changes, so
        // records have to arrive sorted by it: A, B, A makes three groups. Without a group field
        // the whole report is one group.
        const QString value = groupField.isEmpty() ? QString() : fieldText(Control(), field(groupField));
        // The first record may have an empty group value, equal to the initial groupValue; any
        // makes it open a group all the same.
        if (!any || value != groupValue) {
            if (any) {
                // Laid while inGroup is still true, so a page started for the footer repeats the
                // header of its group.
                run.lay(groupFooter);
                run.inGroup = false;
            }
            run.lay(groupHeader);
            run.inGroup = true;
            groupValue = value;
            any = true;
        }
        if (onFormatDetail) onFormatDetail();
        run.lay(detail);
    }
    if (!any) {
        // No record: the headers and footers still print, as on an empty table.
        run.lay(groupHeader);
        run.inGroup = true;
    }
    run.lay(groupFooter);
    run.inGroup = false;
    // With all the bands hidden that lay was given, no page exists yet; this makes one for the
    // page header and footer.
    if (!run.pageOpen && run.pages.empty()) run.openPage();
    run.closePage();

    // Each laid page onto as many pages as its column bands.
    const std::vector<ColumnBand> columns = run.columnBands();
    const double left = margins.left();
    const double W = pageContentWidth();
    const int base = into.count();
    // The entry holds the index of the report's first page counted from 0: after 4 earlier pages
    // it is 4, while that page prints number 5.
    if (!run.pages.empty()) into.contents.append(ContentsEntry{title, base});
    int number = base;
    for (const LaidPage &laid : run.pages) {
        // The column bands of one laid page follow each other: with two of them, the first laid
        // page gives pages 1 and 2, the second 3 and 4.
        for (const ColumnBand &col : columns) {
            ProgressWindow::tick();
            ++number;
            ReportPage page;
            page.size = paperSize;
            QPainter p(&page.picture);
            p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
            const bool split = columns.size() > 1;
            for (const LaidBand &band : laid) {
                if (band.fill) {
                    const QRectF fillBox(left, band.top, split ? W : std::max(W, printWidth()), band.height);
                    p.fillRect(fillBox, band.backColor);
                    PlacedItem fill;
                    fill.kind = ItemKind::Fill;
                    fill.box = fillBox;
                    fill.backColor = band.backColor;
                    // Added ahead of the band's controls, so the items keep the order of painting.
                    page.items.append(fill);
                }
                for (const Control &c : band.controls) {
                    QRectF box = c.box.translated(0, band.top);
                    const QRectF norm = box.normalized();
                    // Stays invalid for a control that needs no clipping: one printed on each
                    // column band, or any on a report that is not split.
                    QRectF window;
                    if (!printsOnEveryBand(c) && split) {
                        // Each control prints on the one column band that holds it whole;
                        // one wider than any (a rule across the report) on each it crosses.
                        auto holds = [&](const ColumnBand &b) {
                            return norm.left() >= b.start - 0.5 && norm.right() <= b.start + b.width + 0.5;
                        };
                        const bool here = holds(col);
                        const bool wide = std::none_of(columns.begin(), columns.end(), holds);
                        const bool crosses = norm.right() > col.start + 0.5 && norm.left() < col.start + col.width - 0.5;
                        if (!here && !(wide && crosses)) continue;
                        // Column bands can overlap. With bands 0 to 10000 and 9500 to 17500, a
                        // control from 9600 to 9900 fits both and prints on the first alone. The
                        // addresses can be compared because col refers into columns.
                        if (here && &col != &*std::find_if(columns.begin(), columns.end(), holds)) continue;
                        // From report x to page x: on a band starting at 9500 with offset 2000, a
                        // control at 12000 moves to 4500.
                        box.translate(col.offset - col.start, 0);
                        window = QRectF(left + col.offset, 0, col.width, paperSize.height());
                    }
                    box.translate(left, 0);
                    // Keeps this control's clip, pen, brush and font from reaching the next one.
                    // The skips above come before it, so each save meets its restore.
                    p.save();
                    if (window.isValid()) p.setClipRect(window, Qt::IntersectClip);
                    // The box for the item list, cut to the window. Drawing uses the full box and
                    // leaves the cutting to the clip, so text is still aligned within the whole
                    // control.
                    QRectF shown = box;
                    if (window.isValid()) {
                        const QRectF n = box.normalized();
                        const double l = std::max(n.left(), window.left()), rgt = std::min(n.right(), window.right());
                        if (c.kind == ControlKind::Rule) shown = QRectF(QPointF(l, box.top()), QPointF(std::max(l, rgt), box.bottom()));
                        else shown = QRectF(l, n.top(), std::max(0.0, rgt - l), n.height());
                    }
                    switch (c.kind) {
                    case ControlKind::Label:
                    case ControlKind::Field:
                        drawText(p, c, box, c.text);
                        if (c.border) {
                            p.setPen(QPen(c.foreColor, 10));
                            p.setBrush(Qt::NoBrush);
                            p.drawRect(box);
                        }
                        recordItem(page, c, shown, c.text);
                        break;
                    case ControlKind::PageNumber: {
                        // "Page %1" prints as "Page 5"; a text without %1 is replaced by the bare
                        // number.
                        const QString text = c.text.contains(QLatin1String("%1")) ? c.text.arg(number) : QString::number(number);
                        drawText(p, c, box, text);
                        recordItem(page, c, shown, text);
                        break;
                    }
                    case ControlKind::CheckBox:
                        drawCheckBox(p, c, box);
                        recordItem(page, c, shown, c.text);
                        break;
                    case ControlKind::Rule:
                        p.setPen(QPen(c.foreColor, c.lineWidth));
                        p.drawLine(box.topLeft(), box.bottomRight());
                        recordItem(page, c, shown, QString());
                        break;
                    case ControlKind::Picture: {
                        // The item has to be in the list first, because drawPicture writes the
                        // drawing and the image into it.
                        recordItem(page, c, shown, QString());
                        drawPicture(p, c, box, page.items.last());
                        break;
                    }
                    }
                    p.restore();
                }
            }
            // The painter has to finish before the page is moved away, as it is recording into
            // that page's picture.
            p.end();
            into.pages.append(std::move(page));
        }
    }
}

} // namespace ReportEngine
