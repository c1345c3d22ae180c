/*
 * Lays out the dependency matrix and four listings and feeds them records one at a time. The
 * matrix report copies the whole grid and prints its rows as they stand, caption row included. The
 * listings share a compact copy of codes and names, and a fetch moves a saved position through it
 * to the next record, setting eof when nothing is left. The grid has to be assigned before the run
 * and the parent before Setup, which takes the header colour from it.
 */
#include "allocation/reports/ARbxDependencies.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "common/Globals.h"
#include "platform/grid/FlexGrid.h"

#include <cstring>

using namespace ReportEngine;
using namespace AllocationReports;

namespace {
constexpr const char *DependsCodes = "DM";
constexpr const char *ExclusiveCodes = "X";

// The cell must hold exactly one of the three capital letters. Empty text, a lower-case letter, a
// padded code such as "D " or a longer text gives 0, which the walks treat as no code.
char codeOf(const QString &cell) {
    if (cell.size() != 1) return 0;
    const char16_t ch = cell.at(0).unicode();
    return ch == u'D' ? 'D' : ch == u'M' ? 'M' : ch == u'X' ? 'X' : 0;
}
} // namespace

namespace AllocationReports {

// Row 0 and column 0 hold captions, so n is the smaller dimension less one: 6 rows by 5 columns
// give n = 4, and an empty grid gives 0. The reading position is kept in the listing, so assigning
// another grid does not rewind a walk already begun.
DependencyMatrix &DependencyMatrix::operator=(const FlexGrid &grid) {
    n = qMax(0, qMin(grid.Rows(), grid.Cols()) - 1);
    rowNames.clear();
    colNames.clear();
    rowNames.reserve(n);
    colNames.reserve(n);
    for (int i = 1; i <= n; ++i) {
        rowNames << Globals::fcnFirstLineInParens(grid.TextMatrix(i, 0));
        colNames << Globals::fcnFirstLineInParens(grid.TextMatrix(0, i));
    }
    // Filled row by row, the order that code() indexes: with n = 4, row 2 column 3 lands at 1 * 4
    // + 2 = 6.
    mCodes.assign(size_t(n) * size_t(n), 0);
    char *out = mCodes.data();
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) *out++ = codeOf(grid.TextMatrix(r, c));
    return *this;
}

// r and c are the caller's saved position, and major and minor refer to them, so one loop serves
// both walks and resumes where it stopped. With n = 3 and a hit at (1, 3) in the row walk, the
// position is left at (1, 4); the next call finds the inner loop finished and goes on at (2, 1).
// At the end major stays at n + 1, so further calls return false again.
bool DependencyMatrix::next(qint32 &r, qint32 &c, bool byColumn, const char *codes, int &foundR, int &foundC) const {
    r = qMax(r, 1);
    c = qMax(c, 1);
    qint32 &major = byColumn ? c : r;
    qint32 &minor = byColumn ? r : c;
    for (; major <= n; ++major, minor = 1) {
        for (; minor <= n; ++minor) {
            const char k = code(r, c);
            // strchr also finds the terminating zero of a string, so without the test of k an
            // empty cell would match any set of codes.
            if (k && std::strchr(codes, k)) {
                foundR = r;
                foundC = c;
                ++minor;
                return true;
            }
        }
    }
    return false;
}

// Reads the row alone, X codes and the diagonal included; codes in the alternative's own column
// have no effect.
bool DependencyMatrix::rowHasCode(int r) const {
    for (int c = 1; c <= n; ++c)
        if (code(r, c)) return true;
    return false;
}

void DependencyListing::listingSetup(const QString &reportTitle, const QStringList &fields) {
    commonSetup(reportTitle);
    detail.opaque = true;
    pageHeader.opaque = true;
    pageHeader.backColor = pageHeaderColour(mParentBX);
    for (const QString &f : fields) declareField(f);
}

} // namespace AllocationReports

// ---- the matrix ------------------------------------------------------------------

ARbxDependencies::ARbxDependencies() {
    pageHeader.height = 780;
    addTitle(pageHeader, QStringLiteral("Label1"), QStringLiteral("Dependencies"), QRectF(3420, 180, 3240, 360), 16);
    pageFooter.height = 360;
    addPageNumberFooter();
    // Initialisation: an opaque detail band and the title.
    detail.opaque = true;
    title = QStringLiteral("Dependencies");
    // The callbacks capture this, so the report must stay at the same address while the engine can
    // still call them.
    onFetch = [this](bool &eof) { ActiveReport_FetchData(eof); };
    onFormatDetail = [this] { Detail_Format(); };
}

// Columns are laid end to end with 144 twips between them: widths 1440 and 720 start at 0 and 1584
// and need a print width of 2448. A column of width 0 keeps a hidden field, so mFields stays
// indexed by grid column. Call it once per report, because fields are added to those already
// there.
void ARbxDependencies::grid(const FlexGrid &flexGrid) {
    mGrid = ReportGrid::take(flexGrid);
    detail.height = mGrid.rowHeight(1);
    double x = 0;
    for (int i = 0; i < mGrid.cols; ++i) {
        const QString name = nextFieldName();
        Control *f = detail.addField(name, name, QRectF(x, 0, mGrid.colWidth(i), detail.height),
                                     i == 0 ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignHCenter | Qt::AlignTop);
        f->font = QFont(mGrid.fontName);
        f->font.setPointSizeF(mGrid.fontSize > 0 ? mGrid.fontSize : 10);
        f->font.setBold(i == 0);
        f->visible = mGrid.colWidth(i) > 0;
        f->repeated = i == 0;
        declareField(name);
        mFields.push_back(f);
        x += f->box.width() + 144;
        if (printWidth() < x) setPrintWidth(x);
    }
}

void ARbxDependencies::Setup() {
    commonSetup(QStringLiteral("Dependencies"));
    pageHeader.opaque = true;
    pageHeader.backColor = pageHeaderColour(mParentBX);
}

// mRecord counts from 1 and grid rows from 0, so the first record is the caption row and a grid of
// 5 rows gives 5 records.
void ARbxDependencies::ActiveReport_FetchData(bool &eof) {
    const int k = ++mRecord;
    if (k > mGrid.rows) {
        eof = true;
        return;
    }
    for (size_t i = 0; i < mFields.size(); ++i) {
        setField(mFields[i]->dataField, mGrid.text(k - 1, int(i)));
        // One control serves all records, so the bold set for the caption row has to be taken off
        // again afterwards. Column 0 is left bold throughout.
        if (k == 1) mFields[i]->font.setBold(true);
        else if (i > 0) mFields[i]->font.setBold(false);
    }
    eof = false;
}

void ARbxDependencies::Detail_Format() {
    detail.backColor = mRecord > 1 && mRecord % 2 == 0 ? rowGrey() : white();
}

// ---- "Depends On" ----------------------------------------------------------------------

ARbxDependenciesDependsOn::ARbxDependenciesDependsOn() {
    pageHeader.height = 795;
    addTitle(pageHeader, QStringLiteral("Label1"), QStringLiteral("Depends On Report"), QRectF(2790, 180, 3330, 450), 14.5);
    groupField = QStringLiteral("xxx");
    groupHeader.height = 360;
    groupHeader.opaque = true;
    groupHeader.backColor = rowGrey();
    groupHeader.addField(QStringLiteral("fldDependRow"), QStringLiteral("xxx"), QRectF(90, 90, 3240, 270))->font.setBold(true);
    groupHeader.addLabel(QStringLiteral("Label2"), QStringLiteral("Depends On"), QRectF(3690, 90, 1890, 270))->font.setBold(true);
    detail.height = 300;
    // Inside the printable width (9360 twips), where the name stops short of the margin.
    detail.addField(QStringLiteral("fldDependCol"), QStringLiteral("fldDependCol"), QRectF(3690, 0, 5670, 270));
    groupFooter.height = 360;
    pageFooter.height = 360;
    onFetch = [this](bool &eof) { ActiveReport_FetchData(eof); };
    groupHeaderOnlyWithRecords();
}

void ARbxDependenciesDependsOn::Setup() {
    listingSetup(QStringLiteral("Depends On"), {QStringLiteral("xxx"), QStringLiteral("fldDependCol")});
}

// Gives one record per D or M cell, row by row, so the records of one heading follow each other.
// mRow and mCol already stand past the cell found, which is why the names are taken through r and
// c.
void ARbxDependenciesDependsOn::ActiveReport_FetchData(bool &eof) {
    int r = 0, c = 0;
    eof = !m_Grid.next(mRow, mCol, false, DependsCodes, r, c);
    if (eof) return;
    setField(QStringLiteral("xxx"), m_Grid.rowNames[r - 1]);
    setField(QStringLiteral("fldDependCol"), m_Grid.colNames[c - 1]);
}

// ---- "Is Dependent On" ---------------------------------------------------------------------

ARbxDependenciesDependentOn::ARbxDependenciesDependentOn() {
    pageHeader.height = 540;
    addTitle(pageHeader, QStringLiteral("DependentOn"), QStringLiteral("Dependent On Report"), QRectF(3060, 90, 3870, 450), 14.5);
    groupField = QStringLiteral("xxx");
    groupHeader.height = 450;
    groupHeader.opaque = true;
    groupHeader.backColor = rowGrey();
    groupHeader.addLabel(QStringLiteral("Label1"), QStringLiteral("The following are dependent on: "), QRectF(270, 90, 3150, 270))
        ->font.setBold(true);
    groupHeader.addField(QStringLiteral("fldDependCol"), QStringLiteral("xxx"), QRectF(3510, 90, 5760, 270))->font.setBold(true);
    detail.height = 300;
    detail.addField(QStringLiteral("fldDependRow"), QStringLiteral("fldDependRow"), QRectF(270, 0, 8910, 270));
    groupFooter.height = 360;
    pageFooter.height = 360;
    // Initialisation: the layout set-up.
    detail.opaque = true;
    title = QStringLiteral("Is Dependent On");
    declareField(QStringLiteral("xxx"));
    declareField(QStringLiteral("fldDependCol"));
    declareField(QStringLiteral("fldDependRow"));
    onFetch = [this](bool &eof) { ActiveReport_FetchData(eof); };
    groupHeaderOnlyWithRecords();
}

void ARbxDependenciesDependentOn::Setup() { listingSetup(QStringLiteral("Is Dependent On"), {}); }

// Walks down the columns, since the heading is the column's alternative and its records have to
// arrive together. A D in row 2, column 5 is listed here as 2 under 5, where the row walk lists 5
// under 2.
void ARbxDependenciesDependentOn::ActiveReport_FetchData(bool &eof) {
    int r = 0, c = 0;
    eof = !m_Grid.next(mRow, mCol, true, DependsCodes, r, c);
    if (eof) return;
    setField(QStringLiteral("xxx"), m_Grid.colNames[c - 1]);
    setField(QStringLiteral("fldDependRow"), m_Grid.rowNames[r - 1]);
}

// ---- "Mutually Exclusive" -----------------------------------------------------------------------

ARbxDependenciesMutuallyExclusive::ARbxDependenciesMutuallyExclusive() {
    pageHeader.height = 810;
    addTitle(pageHeader, QStringLiteral("MutuallyExclusiveAlternatives"), QStringLiteral("Mutually Exclusive Report"),
             QRectF(3150, 90, 3870, 360), 14.5);
    pageHeader.addLabel(QStringLiteral("Label1"), QStringLiteral("The following alternatives are mutually exclusive."),
                        QRectF(90, 540, 4410, 270));
    detail.height = 315;
    detail.addField(QStringLiteral("fldDependRow"), QStringLiteral("fldDependRow"), QRectF(90, 0, 4500, 270));
    detail.addField(QStringLiteral("fldDependCol"), QStringLiteral("fldDependCol"), QRectF(4680, 0, 4590, 270));
    pageFooter.height = 360;
    onFetch = [this](bool &eof) { ActiveReport_FetchData(eof); };
}

void ARbxDependenciesMutuallyExclusive::Setup() {
    listingSetup(QStringLiteral("Mutually Exclusive"),
                 {QStringLiteral("xxx"), QStringLiteral("fldDependRow"), QStringLiteral("fldDependCol")});
}

// One record per X cell, ungrouped. The walk does not pair up mirrored cells, so X at both (2, 5)
// and (5, 2) gives two lines.
void ARbxDependenciesMutuallyExclusive::ActiveReport_FetchData(bool &eof) {
    int r = 0, c = 0;
    eof = !m_Grid.next(mRow, mCol, false, ExclusiveCodes, r, c);
    if (eof) return;
    setField(QStringLiteral("fldDependRow"), m_Grid.rowNames[r - 1]);
    setField(QStringLiteral("fldDependCol"), m_Grid.colNames[c - 1]);
}

// ---- "No Dependencies" ---------------------------------------------------------------------------------

ARbxDependenciesNoDependencies::ARbxDependenciesNoDependencies() {
    pageHeader.height = 720;
    addTitle(pageHeader, QStringLiteral("Label2"), QStringLiteral("No Dependencies Report"), QRectF(2700, 180, 3510, 360), 14.5);
    groupHeader.height = 360;
    // Across the printable width: in bold the sentence is wider than the
    // 5310 twips of the design and its last word went to a second line
    // below the box.
    groupHeader.addLabel(QStringLiteral("Label1"), QStringLiteral("The following alternatives have no dependencies defined."),
                         QRectF(0, 90, LetterWidth - 2 * DefaultMargin, 270), Qt::AlignHCenter | Qt::AlignTop)
        ->font.setBold(true);
    detail.height = 285;
    detail.addField(QStringLiteral("FldDependRow"), QStringLiteral("FldDependRow"), QRectF(0, 0, 7200, 270));
    groupFooter.height = 360;
    pageFooter.height = 360;
    detail.opaque = true;
    title = QStringLiteral("No Dependencies");
    declareField(QStringLiteral("xxx"));
    declareField(QStringLiteral("fldDependCol"));
    declareField(QStringLiteral("FldDependRow"));
    onFetch = [this](bool &eof) { ActiveReport_FetchData(eof); };
    groupHeaderOnlyWithRecords();
}

void ARbxDependenciesNoDependencies::Setup() { listingSetup(QStringLiteral("No Dependencies"), {}); }

// mRow is the next row to try. With n = 4 and codes in rows 1 and 3, the records are rows 2 and 4,
// and the call after that finds mRow at 5 and sets eof.
void ARbxDependenciesNoDependencies::ActiveReport_FetchData(bool &eof) {
    mRow = qMax(mRow, 1);
    while (mRow <= m_Grid.n && m_Grid.rowHasCode(mRow)) ++mRow;
    eof = mRow > m_Grid.n;
    if (eof) return;
    setField(QStringLiteral("FldDependRow"), m_Grid.rowNames[mRow - 1]);
    ++mRow;
}
