/*
 * Turns copied grids into tables: custom constraints, groups, risks and two schedules of
 * increasing budgets. The shared layout code keeps the copy, a list pairing detail fields with
 * their grid columns, and the row last fetched. A grid call takes the copy and builds fields,
 * headings and labels from its widths and texts, so it has to come before the run; a fetch then
 * moves one row on and fills the fields through that list. Shading follows the row, the group
 * number or the funded flags.
 */
#include "allocation/reports/ARbxGridTables.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBX.h"
#include "common/Globals.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printing/PageDocument.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <algorithm>

using namespace ReportEngine;
using namespace AllocationReports;

namespace {
const Qt::Alignment Left = Qt::AlignLeft | Qt::AlignTop;
const Qt::Alignment Right = Qt::AlignRight | Qt::AlignTop;

// The schedules' note that funded alternatives stay funded, centred.
void insureLabel(Control *&label, Band &band, double left, double top) {
    // The pointer is handed back because scheduleSetup later shows or hides the label.
    label = band.addLabel(QStringLiteral("lblInsure"), QStringLiteral("(Insure Funded Alternatives Remain Funded)"),
                          QRectF(left, top, 6930, 360), Qt::AlignHCenter | Qt::AlignTop);
}
} // namespace

namespace AllocationReports {

// Takes its height from the detail band and its font from mGrid, so both have to be set before the
// first column is added. A column of width 0 still gets a hidden field and an entry in mColumns.
Control *GridTableLayout::addColumnField(int i, double x, double width, Qt::Alignment alignment) {
    const QString name = nextFieldName();
    Control *f = detail.addField(name, name, QRectF(x, 0, width, detail.height), alignment);
    f->font = QFont(mGrid.fontName);
    f->font.setPointSizeF(mGrid.fontSize > 0 ? mGrid.fontSize : 10);
    f->font.setBold(false);
    f->visible = width > 0;
    declareField(name);
    mColumns.push_back({i, f});
    return f;
}

// mRecord holds the grid row last fetched, with 0 for not started. With firstRow 3 and 6 rows, the
// calls give rows 3, 4 and 5 and then eof. mRecord is not moved at the end, so a further call sets
// eof again.
void GridTableLayout::fetchRows(int firstRow, bool &eof, int formattedCol, const QString &pattern) {
    const int row = mRecord == 0 ? firstRow : mRecord + 1;
    if (row >= mGrid.rows) {
        eof = true;
        return;
    }
    mRecord = row;
    for (const Column &c : mColumns) {
        const QString &cell = mGrid.text(row, c.gridCol);
        // Columns 0 and 1 are blanked when the grid does not show them, whatever width their
        // fields were given.
        if (c.gridCol <= 1 && !mGrid.shown(c.gridCol)) setField(c.field->dataField, QString());
        else if (c.gridCol == formattedCol) setField(c.field->dataField, formatCell(cell, pattern));
        else setField(c.field->dataField, cell);
    }
    eof = false;
}

void GridTableLayout::grow(double x) {
    if (printWidth() < x) setPrintWidth(x);
}

void GridTableLayout::setBandHeights(double page, double group, double detailRow, double groupEnd, double pageEnd) {
    pageHeader.height = page;
    groupHeader.height = group;
    detail.height = detailRow;
    groupFooter.height = groupEnd;
    pageFooter.height = pageEnd;
}

// The height of grid row 1 replaces the detail height that the constructor set.
void GridTableLayout::takeGrid(const FlexGrid &flexGrid) {
    mGrid = ReportGrid::take(flexGrid);
    detail.opaque = true;
    detail.height = mGrid.rowHeight(1);
}

IncBudgetsSchedule::IncBudgetsSchedule() {
    onInitialize = [] {};
    onFetch = [this](bool &eof) { ActiveReport_FetchData(eof); };
}

// Grid rows 0 to 2 hold the budget steps, which the schedules print in the page header, so the
// records start at row 3.
void IncBudgetsSchedule::ActiveReport_FetchData(bool &eof) { fetchRows(3, eof); }

// lblInsure must already exist; the two schedules create it in their constructors. With no parent
// the note is hidden.
void IncBudgetsSchedule::scheduleSetup(const QString &title) {
    commonSetup(title);
    pageHeader.opaque = true;
    pageHeader.backColor = pageHeaderColour(mParentBX);
    lblInsure->visible = mParentBX && mParentBX->mbDontLeaveSwitch;
}

} // namespace AllocationReports

// ---- custom constraints ------------------------------------------------------------

ARbxConstraints::ARbxConstraints() {
    setBandHeights(720, 255, 225, 360, 330);
    addTitle(pageHeader, QStringLiteral("Label1"), QStringLiteral("Constraints"), QRectF(3150, 180, 3240, 360), 16);
    detail.opaque = true;
    addPageNumberFooter();
    onFetch = [this](bool &eof) { ActiveReport_FetchData(eof); };
}

void ARbxConstraints::Setup() {
    commonSetup(QStringLiteral("Constraints"));
    pageHeader.opaque = true;
    pageHeader.backColor = pageHeaderColour(mParentBX);
}

// Reads the window's grid once and keeps the answer, so later colour changes there do not reach
// the report. While no window is set the flag stays false, and the next fetch tries again. A grid
// of 9 rows means 8 alternatives; mFunded is indexed by grid row, so entry 0 stands for the
// caption row.
void ARbxConstraints::readAlternatives() {
    if (mAlternativesRead || !mParentBXfrm) return;
    mAlternativesRead = true;
    FlexGrid &bx = mParentBXfrm->flxBX();
    mAlternativeRows = bx.Rows() - 1;
    const QColor funded = lightYellow();
    mFunded.assign(size_t(qMax(0, bx.Rows())), false);
    for (int r = 1; r < bx.Rows(); ++r) mFunded[size_t(r)] = bx.Cell(flexcpBackColor, r, 2).value<QColor>() == funded;
}

// The parent has to be set before this call, because the number pattern is taken from it here and
// not at the fetch.
void ARbxConstraints::grid(const FlexGrid &flexGrid) {
    mGrid = ReportGrid::take(flexGrid);
    readAlternatives();
    mPattern = mParentBX ? mParentBX->mfmtbxconstraint : QString();
    detail.height = mGrid.rowHeight(1);
    groupHeader.height = 510;
    const int h = mGrid.rowHeight(1);
    double x = 0;
    double footerBottom = 0;
    for (int i = 0; i < mGrid.cols; ++i) {
        const double width = i == 0 ? qMax(2000, mGrid.colWidth(0)) : mGrid.colWidth(i);
        Control *f = addColumnField(i, x, width, i == 0 ? Left : Right);
        f->elide = i == 0;
        Control *heading = addHeading(groupHeader, i == 0 ? QStringLiteral("Alternative") : mGrid.text(0, i),
                                      QRectF(x, 30, width, mGrid.rowHeight(0)));
        // The summary rows: "Min", "Max" and "Actual" in the grid's last three rows.
        double top = 300;
        for (int k = 3; k >= 1; --k) {
            // k counts back from the end of the grid while the label number and top go up. With 12
            // rows and h = 300, rows 9, 10 and 11 stand at 300, 620 and 940, the last ends at
            // 1240, and the footer becomes 1440 high.
            const QString &cell = mGrid.text(mGrid.rows - k, i);
            Control *l = groupFooter.addLabel(QStringLiteral("lblSummary%1_%2").arg(i).arg(4 - k),
                                              i == 0 ? cell : formatCell(cell, mPattern), QRectF(x, top, mGrid.colWidth(i), h),
                                              i == 0 ? Left : Right);
            l->font = Control::defaultFont();
            l->font.setBold(true);
            l->visible = mGrid.colWidth(i) > 0;
            l->repeated = i == 0;
            footerBottom = top + h;
            top += h + 20;
        }
        f->repeated = heading->repeated = i == 0;
        x += f->box.width() + 144;
        grow(x);
    }
    groupFooter.height = footerBottom + 200;
    if (!mColumns.empty()) widenNamesColumns(*this, {{mColumns.front().field, 0}}, mGrid, 1);
}

void ARbxConstraints::ActiveReport_FetchData(bool &eof) {
    readAlternatives();
    // Here mRecord is the grid row itself, starting after the captions. Both the window's
    // alternatives and the grid limit it: of 12 grid rows the last possible record is row 8, since
    // 9 to 11 are the summary.
    const int row = ++mRecord;
    // The three summary rows are never records.
    if (row > mAlternativeRows || row > mGrid.rows - 4) {
        eof = true;
        return;
    }
    for (const Column &c : mColumns)
        setField(c.field->dataField, c.gridCol == 0 ? mGrid.text(row, 0) : formatCell(mGrid.text(row, c.gridCol), mPattern));
    // The flags come from another grid, so the same row number has to mean the same alternative in
    // both. The size test covers a run in which the window was not read.
    detail.backColor = row < int(mFunded.size()) && mFunded[size_t(row)] ? lightYellow() : white();
    eof = false;
}

// ---- groups ---------------------------------------------------------------------------

ARbxGroups::ARbxGroups() {
    setBandHeights(720, 360, 300, 360, 360);
    addTitle(pageHeader, QStringLiteral("Label1"), QStringLiteral("Groups"), QRectF(3060, 180, 2520, 360), 16);
    detail.opaque = true;
    addPageNumberFooter();
    onFetch = [this](bool &eof) { ActiveReport_FetchData(eof); };
    onFormatDetail = [this] { Detail_Format(); };
}

void ARbxGroups::Setup() {
    commonSetup(QStringLiteral("Groups"));
    pageHeader.opaque = true;
    pageHeader.backColor = pageHeaderColour(mParentBX);
}

// The first six columns have fixed widths, except for column 3, which follows the grid. With that
// one shown at 700, the visible columns are first placed at 0, 4050, 4700 and 5450; with it hidden
// the alternative moves to 4700. Columns 0 and 4 get hidden fields.
void ARbxGroups::grid(const FlexGrid &flexGrid) {
    takeGrid(flexGrid);
    const bool aidShown = mGrid.shown(3);
    static const char *const headings[6] = {"", "Group", "Type", "AID", "", "Alternative"};
    double x = 0;
    for (int i = 0; i < mGrid.cols; ++i) {
        double width = mGrid.colWidth(i);
        switch (i) {
        case 0: case 4: width = 0; break;
        case 1: case 5: width = 4000; break;
        case 2: width = 600; break;
        case 3: width = aidShown ? mGrid.colWidth(3) : 0; break;
        default: break;
        }
        // The group's name stands beside its members on every column band.
        Control *f = addColumnField(i, x, width, Left);
        f->repeated = i == 1;
        f->elide = i == 1 || i == 5;   // the group's and the alternative's names
        if (i < 6 && width > 0) addHeading(groupHeader, QString::fromLatin1(headings[i]), QRectF(x, 30, width, 250))->repeated = i == 1;
        if (width > 0) x += width + 50;
        grow(x);
    }
    std::vector<NamesColumn> names;
    for (const Column &c : mColumns)
        if (c.gridCol == 1 || c.gridCol == 5) names.push_back({c.field, c.gridCol});
    widenNamesColumns(*this, names, mGrid, 1);
}

// Column 0 holds one character followed by the group number, so a text like "G12" gives group 12.
// The first row with nothing after that character ends the report, even when grid rows follow.
void ARbxGroups::ActiveReport_FetchData(bool &eof) {
    const int row = ++mRecord;
    const QString id = mGrid.text(row, 0);
    if (row >= mGrid.rows || id.mid(1).trimmed().isEmpty()) {
        eof = true;
        return;
    }
    const qint32 g = qint32(Globals::fcnToDouble(id.mid(1)));
    // The name and type are printed when the number differs from the previous row's, so a group's
    // rows have to be adjacent or its name appears again.
    const bool first = g != mGroupNumber;
    mGroupNumber = g;
    for (const Column &c : mColumns) {
        QString value;
        switch (c.gridCol) {
        case 1: value = first ? mGrid.text(row, 1) : QString(); break;
        case 2:
            if (first) {
                const QString type = mGrid.text(row, 2).trimmed();
                value = type == QLatin1String("1") ? QStringLiteral("LE1")
                        : type == QLatin1String("2") ? QStringLiteral("EQ1")
                        : type == QLatin1String("3") ? QStringLiteral("GE1")
                                                     : QString();
            }
            break;
        case 3: value = mGrid.shown(3) ? mGrid.text(row, 3) : QString(); break;
        case 5: value = mGrid.text(row, 5); break;
        default: break;
        }
        setField(c.field->dataField, value);
    }
    eof = false;
}

// The parity of the group number decides, not the row, so the rows of a group share one shade:
// group 3 is white, group 4 grey.
void ARbxGroups::Detail_Format() { detail.backColor = mGroupNumber % 2 != 0 ? white() : rowGrey(); }

// ---- risks ----------------------------------------------------------------------------------

ARbxRisks::ARbxRisks() {
    setBandHeights(570, 360, 2880, 360, 360);
    addTitle(pageHeader, QStringLiteral("Label1"), QStringLiteral("Risks"), QRectF(3690, 90, 2520, 360), 16);
    addPageNumberFooter();
    // Its set-up is its initialisation: the title, and no printer needed.
    commonSetup(QStringLiteral("Risks"));
    onFetch = [this](bool &eof) { ActiveReport_FetchData(eof); };
    onFormatDetail = [this] { Detail_Format(); };
}

void ARbxRisks::grid(const FlexGrid &flexGrid) {
    takeGrid(flexGrid);
    double x = 0;
    for (int i = 0; i < mGrid.cols; ++i) {
        // The names column starts between 2000 and 4500: a grid width of 1200 becomes 2000 and
        // 6000 becomes 4500.
        const double width = i == 2 ? qBound(2000, mGrid.colWidth(2), 4500) : mGrid.colWidth(i);
        const Qt::Alignment a = i >= 3 ? Right : Left;
        Control *f = addColumnField(i, x, width, a);
        f->elide = i == 2;   // the alternative's name
        Control *h = addHeading(groupHeader, mGrid.text(0, i), QRectF(x, 30, width, 250), a);
        // The two-line headings ("Probability of Success") stand as tall as
        // their lines in the printer's font, above the first row, not over it.
        h->text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (width > 0) {
            // A word wider than its column ("Benefits" over the grid's
            // narrow column) takes a smaller size: headings wrap, never cut.
            const auto widestWord = [&] {
                // The font is read again at each call, because the loop that uses this lowers it
                // by half a point per pass. That loop ends when the widest word fits with 30 twips
                // to spare or the size is down to 6, so a very long word may still be too wide.
                const QFontMetricsF fm(Printing::PageDocument::pageFont(h->font));
                double widest = 0;
                for (const QString &word : h->text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    widest = std::max(widest, fm.horizontalAdvance(word));
                return widest;
            };
            while (h->font.pointSizeF() > 6 && widestWord() > width - 30) h->font.setPointSizeF(h->font.pointSizeF() - 0.5);
            // Measured after the size has settled. The very tall rectangle leaves the height open,
            // so the text wraps at the column width and the result gives the height needed; the
            // box can grow from 250 but not shrink.
            const QRectF need = QFontMetricsF(Printing::PageDocument::pageFont(h->font))
                                    .boundingRect(QRectF(0, 0, width, 1e6), int(a) | Qt::TextWordWrap, h->text);
            h->box.setHeight(std::max(h->box.height(), need.height() + 30));
        }
        f->repeated = h->repeated = i <= 2;
        x += width + 65;
        grow(x);
    }
    for (const Column &c : mColumns)
        if (c.gridCol == 2) widenNamesColumns(*this, {{c.field, 2}}, mGrid, 1);
    pageHeader.opaque = true;
    pageHeader.backColor = pageHeaderColour(mParentBX);
}

// Row 0 holds the captions. Column 6 is the one that goes through the number pattern; the others
// print their grid text.
void ARbxRisks::ActiveReport_FetchData(bool &eof) { fetchRows(1, eof, 6, QStringLiteral("#.##0")); }

void ARbxRisks::Detail_Format() { detail.backColor = mRecord % 2 != 0 ? rowGrey() : white(); }

// ---- increasing budgets, schedule A ------------------------------------------------------------

ArbxIncBudgetsSchedA::ArbxIncBudgetsSchedA() {
    setBandHeights(1560, 360, 2880, 360, 360);
    addTitle(pageHeader, QStringLiteral("Label1"), QStringLiteral("Increasing Budgets -- Funded by Alternative"),
             QRectF(1350, 270, 6930, 360), 16);
    insureLabel(lblInsure, pageHeader, 1350, 620);
    onFormatDetail = [this] { Detail_Format(); };
}

void ArbxIncBudgetsSchedA::Setup() {
    scheduleSetup(QStringLiteral("Increasing Budgets -- Funded by Alternative"));
}

// The budget steps run across the columns from 2 on: their three rows become page header labels at
// the same x as the detail fields. Columns 0 to 2 get group headings; column 2 has both, since its
// labels caption the step rows.
void ArbxIncBudgetsSchedA::grid(const FlexGrid &flexGrid) {
    takeGrid(flexGrid);
    // The name column is headed in words, as in the other tables.
    static const char *const keys[3] = {"AID", "Index", "Alternative"};
    double x = 0;
    for (int i = 0; i < mGrid.cols; ++i) {
        const double width = mGrid.colWidth(i);
        Control *f = addColumnField(i, x, width, Left);
        f->repeated = i <= 2;
        f->elide = i == 2;   // the alternative's name
        if (i <= 2) addHeading(groupHeader, QString::fromLatin1(keys[i]), QRectF(x, 90, width, 250))->repeated = true;
        if (i >= 2) {
            static const double tops[3] = {1000, 1300, 1600};
            for (int r = 0; r < 3; ++r) {
                const QString text = i == 2 && r == 0 ? QStringLiteral("Budget") : mGrid.text(r, i);
                Control *l = pageHeader.addLabel(QStringLiteral("lblStep%1_%2").arg(i).arg(r), text, QRectF(x, tops[r], width, 250));
                l->font.setBold(i == 2 || r == 0);
                l->box = holdingOneLine(l->box, l->font);
                l->visible = width > 0;
                l->repeated = i == 2;
            }
        }
        x += width + 80;
        grow(x);
    }
}

// The first record is grid row 3, so the table starts white; schedule B uses the opposite parity
// and starts grey.
void ArbxIncBudgetsSchedA::Detail_Format() { detail.backColor = mRecord % 2 != 0 ? white() : rowGrey(); }

// ---- increasing budgets, schedule B ----------------------------------------------------------------

ARbxIncBudgetsSchedB::ARbxIncBudgetsSchedB() {
    setBandHeights(1740, 330, 2880, 360, 360);
    // Across the printable width: in the printer's font the title needs
    // more than the 6930 twips of the design and lost its last word.
    addTitle(pageHeader, QStringLiteral("Label1"), QStringLiteral("Increasing Budgets -- Alternatives Funded"),
             QRectF(0, 180, LetterWidth - 2 * DefaultMargin, 360), 16)->wordWrap = false;
    insureLabel(lblInsure, pageHeader, 1530, 540);
    addPageNumberFooter();
    onFormatDetail = [this] { Detail_Format(); };
}

void ARbxIncBudgetsSchedB::Setup() {
    scheduleSetup(QStringLiteral("Increasing Budgets -- Alternatives Funded"));
}

void ARbxIncBudgetsSchedB::grid(const FlexGrid &flexGrid) {
    takeGrid(flexGrid);
    // A step column is as wide as its widest text in the printer's font, so
    // no name runs into the next step; it stays narrow enough to print
    // beside the budget labels, and a name wider still takes a smaller size.
    const double gap = 80, padding = 60;
    auto advance = [](const QFont &font, const QString &text) {
        return QFontMetricsF(Printing::PageDocument::pageFont(font)).horizontalAdvance(text);
    };
    // The budget labels' column, bold, repeated on every column band.
    QFont bold = Control::defaultFont();
    bold.setBold(true);
    double labelsWidth = mGrid.colWidth(0);
    if (labelsWidth > 0)
        for (int r = 0; r < 3; ++r) labelsWidth = std::max(labelsWidth, advance(bold, mGrid.text(r, 0)) + padding);
    // What is left for one step column beside the labels and a gap: with 9360 twips printable and
    // labels of 1500, 9360 - 1500 - 80 = 7780.
    const double widest = LetterWidth - 2 * DefaultMargin - labelsWidth - gap;
    double x = 0;
    for (int i = 0; i < mGrid.cols; ++i) {
        Control *f = addColumnField(i, x, mGrid.colWidth(i), Left);
        f->repeated = i == 0;
        f->wordWrap = false;
        // A name still wider than the widest column at the smallest size ends in "…".
        f->elide = i >= 1;
        static const double tops[3] = {1000, 1300, 1600};
        // Kept so that they can be measured in their own fonts and then given the same final width
        // as the detail field.
        Control *labels[3] = {};
        for (int r = 0; r < 3; ++r) {
            Control *l = pageHeader.addLabel(QStringLiteral("lblStep%1_%2").arg(i).arg(r), mGrid.text(r, i), QRectF(x, tops[r], mGrid.colWidth(i), 250));
            l->font.setBold(r == 0 || i == 0);
            l->box = holdingOneLine(l->box, l->font);
            l->visible = mGrid.colWidth(i) > 0;
            l->repeated = i == 0;
            l->wordWrap = false;
            labels[r] = l;
        }
        double width = mGrid.colWidth(i);
        if (width > 0) {
            double need = 0, names = 0;
            for (const Control *l : labels) need = std::max(need, advance(l->font, l->text));
            for (int r = 3; r < mGrid.rows; ++r) names = std::max(names, advance(f->font, mGrid.text(r, i)));
            if (i == 0) {
                width = labelsWidth;
            } else {
                while (f->font.pointSizeF() > 6 && names + padding > widest) {
                    // The names are measured afresh after each half point. The loop stops at size
                    // 6 even when they still do not fit, and the header labels keep their size.
                    f->font.setPointSizeF(f->font.pointSizeF() - 0.5);
                    names = 0;
                    for (int r = 3; r < mGrid.rows; ++r) names = std::max(names, advance(f->font, mGrid.text(r, i)));
                }
                // The grid's width is the lower limit and widest the upper one. With a grid width
                // of 1200, need 900, names 2940 and widest 7780, the column becomes 2940 + 60 =
                // 3000.
                width = std::min(widest, std::max(width, std::max(need, names) + padding));
            }
        }
        // Field and labels get the final width before x moves on, so the next column starts after
        // the measured width and not the grid's.
        f->box.setWidth(width);
        for (Control *l : labels) l->box.setWidth(width);
        if (i >= 1) addHeading(groupHeader, QString(), QRectF(x, 0, width, 50));
        x += width + gap;
        grow(x);
    }
    // Replaces the 330 set by the constructor, since the empty headings are 50 high.
    groupHeader.height = 50;
}

void ARbxIncBudgetsSchedB::Detail_Format() { detail.backColor = mRecord % 2 != 0 ? rowGrey() : white(); }
