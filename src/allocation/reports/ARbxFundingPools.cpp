/*
 * Prints two lines per alternative, the amounts available from the pools and below them the
 * amounts allocated, from copies of two grids. Setup sizes the fields and headings from the pools
 * grid, so that grid and the parent have to be handed over first; the results grid is read during
 * the fetches. The fields are kept in two vectors, one by column and one by pool, and a fetch
 * fills them from the same row number in both grids.
 */
#include "allocation/reports/ARbxFundingPools.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "platform/grid/FlexGrid.h"

using namespace ReportEngine;
using namespace AllocationReports;

namespace {
// The extra room after the cost column, in the heading and the lines alike.
constexpr double AfterCost = 400;
constexpr double Gap = 50;
} // namespace

ARbxFundingPools::ARbxFundingPools() {
    pageHeader.height = 585;
    pageHeader.opaque = true;
    addTitle(pageHeader, QStringLiteral("Label1"), QStringLiteral("Funding Pools"), QRectF(3150, 180, 3240, 360), 16);
    groupFooter.height = 360;
    pageFooter.height = 360;
    addPageNumberFooter();
    detail.opaque = true;
    onFetch = [this](bool &eof) { ActiveReport_FetchData(eof); };
}

void ARbxFundingPools::SetFlxPools(const FlexGrid &grid) { mPools = ReportGrid::take(grid, 0); }
void ARbxFundingPools::SetFlxPoolResults(const FlexGrid &grid) { mResults = ReportGrid::take(grid); }

// The pools grid has four leading columns and then one per pool, so 7 columns give 3 pools. Call
// it once, because the two vectors are appended to and not cleared.
void ARbxFundingPools::Setup() {
    commonSetup(QStringLiteral("Funding Pools"));
    pageHeader.backColor = pageHeaderColour(mParentBX);
    mMoney = mParentBX ? mParentBX->mfmtBXDol : QString();

    const int pools = qMax(0, mPools.cols - 4);
    const double h1 = mPools.rowHeight(1), h0 = mPools.rowHeight(0), costWidth = mPools.colWidth(3);
    QFont gridFont(mPools.fontName);
    gridFont.setPointSizeF(mPools.fontSize > 0 ? mPools.fontSize : 10);
    auto field = [&](const QRectF &box, Qt::Alignment a) {
        const QString name = nextFieldName();
        Control *f = detail.addField(name, name, box, a);
        f->font = gridFont;
        f->visible = box.width() > 0;
        declareField(name);
        return f;
    };

    // Line 1: key, index, name, cost, then each pool's available amount.
    detail.height = h1;
    double x = 0;
    // A column of width 0 takes neither room nor gap. With the key hidden, an index of 500 and a
    // cost of 1200, the index starts at 0, the name at 550, the cost at 4600 and the first pool at
    // 4600 + 1200 + 50 + 400 = 6250.
    for (int i = 0; i < 4 + pools; ++i) {
        const double width = i <= 1 ? mPools.colWidth(i) : i == 2 ? 4000 : costWidth;
        Control *f = field(QRectF(x, 0, width, h1), i >= 3 ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
        f->repeated = i <= 2;
        mLine1.push_back(f);
        if (width > 0) x += width + Gap;
        if (i == 3) x += AfterCost;
        if (printWidth() < x) setPrintWidth(x);
    }
    // Line 2: under each pool, the amount allocated from it.
    for (int j = 1; j <= pools; ++j) {
        // Four leading fields come before the pools in mLine1, so pool 1 is at index 4.
        const Control *above = mLine1[size_t(3 + j)];
        Control *f = field(QRectF(above->box.left(), above->box.height() + 30, costWidth, h1), Qt::AlignRight | Qt::AlignTop);
        f->font.setBold(true);
        f->font.setItalic(true);
        mLine2.push_back(f);
    }
    detail.height = 2 * h1;

    // The headings: four over the alternative's columns, three lines per pool.
    groupHeader.height = 2 * h0 + 40;
    x = 0;
    const bool keysShown = mPools.shown(0);
    const QString base[4] = {keysShown ? QStringLiteral("AID") : QString(), QString(), QStringLiteral("Alternative"),
                             QStringLiteral("Cost")};
    const double widths[4] = {keysShown ? double(mPools.colWidth(0)) : 0, double(mPools.colWidth(1)), 4000, costWidth};
    for (int i = 0; i < 4; ++i) {
        Control *l = addHeading(groupHeader, base[i], QRectF(x, 300, widths[i], h0),
                                i == 3 ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
        l->font = gridFont;
        l->font.setBold(true);
        l->repeated = i <= 2;
        if (widths[i] > 0) x += widths[i] + Gap;
        if (i == 3) x += AfterCost;
    }
    for (int k = 1; k <= pools; ++k) {
        Control *name = addHeading(groupHeader, mPools.text(0, 3 + k), QRectF(x, 0, costWidth, h0), Qt::AlignHCenter | Qt::AlignTop);
        name->font = gridFont;
        name->font.setBold(true);
        // A name longer than the column runs on in one line rather than wrap out of its box.
        name->wordWrap = false;
        for (int line = 1; line <= 2; ++line) {
            Control *l = groupHeader.addLabel(QStringLiteral("lblPool%1_%2").arg(k).arg(line),
                                              line == 1 ? QStringLiteral("Avail.") : QStringLiteral("Alloc."),
                                              QRectF(x, line * h0, costWidth, h0), Qt::AlignHCenter | Qt::AlignTop);
            l->font = gridFont;
            l->font.setBold(true);
            l->font.setItalic(line == 2);
        }
        x += costWidth + Gap;
    }
}

void ARbxFundingPools::ActiveReport_FetchData(bool &eof) {
    // Zero means not started. Records begin at grid row 2, so a grid of 5 rows gives rows 2, 3 and
    // 4.
    mRow = mRow == 0 ? 2 : mRow + 1;
    const int r = mRow;
    if (r >= mPools.rows) {
        eof = true;
        return;
    }
    // Of the grid's row colours just the light yellow is carried over; any other prints white.
    detail.backColor = mPools.backColor(r) == lightYellow() ? lightYellow() : white();
    if (mLine1.size() >= 4) {
        setField(mLine1[0]->dataField, mPools.shown(0) ? mPools.text(r, 0) : QString());
        setField(mLine1[1]->dataField, mPools.shown(1) ? mPools.text(r, 1) : QString());
        setField(mLine1[2]->dataField, mPools.text(r, 2));
        setField(mLine1[3]->dataField, formatCell(mPools.text(r, 3), mMoney));
    }
    // The smaller count bounds both lines, which keeps the column read from the results grid, 2 +
    // i, inside it: 3 pools and 5 results columns fill 2 pools.
    const int pools = qMin(int(mLine2.size()), mResults.cols - 3);
    for (int i = 1; i <= pools; ++i) {
        setField(mLine1[size_t(3 + i)]->dataField, formatCell(mPools.text(r, 3 + i), mMoney));
        setField(mLine2[size_t(i - 1)]->dataField, formatCell(mResults.text(r, 2 + i), mMoney));
    }
    eof = false;
}
