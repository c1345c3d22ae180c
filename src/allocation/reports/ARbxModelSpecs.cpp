/*
 * Lays out and feeds two reports, the formulation of the model and the relevancies of a solution.
 * The constructors build the bands and hook the fetch methods to onFetch, Setup declares the data
 * fields and finishes the page header, and a fetch then hands out one record per call until it
 * sets eof. Links to the engine and the window must be set before Setup, the records before the
 * run. The fetch positions are never set back, so a report object delivers its records once.
 */
#include "allocation/reports/ARbxModelSpecs.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/reports/ReportGrid.h"
#include "allocation/windows/frmBX.h"
#include "platform/printing/PageDocument.h"

#include <QFontMetricsF>
#include <QRegularExpression>

using namespace ReportEngine;
using namespace AllocationReports;

namespace {
// The family table: a caption column, then one column per family.
constexpr double CaptionWidth = 1800, FamilyWidth = 1080;
// The caption and seven columns fill 1800 + 7 * 1080 = 9360 twips, the title's width. The first
// row starts where the headings end (1080 + 450 = 1530). Setup also uses these tops as header
// heights.
constexpr double HeadingTop = 1080, RowTops[3] = {1530, 1800, 2070};
constexpr double DesignedHeight = 2400;
constexpr double LineBoxHeight = 270;
constexpr double HeadingHeight = 450;

// The family headings' bold font: the reports' size, or the largest below
// it at which every word of every heading fits its column and two lines fit
// the heading's height ("Dependencies" does not fit at 10 points).
QFont familyHeadingFont(const QStringList &headings) {
    QFont f = ReportEngine::Control::defaultFont();
    f.setBold(true);
    // Goes down in half points and stops at the first size that fits; if none above 6 does, the
    // last size tried stays.
    for (double points = f.pointSizeF(); points > 6; points -= 0.5) {
        f.setPointSizeF(points);
        const QFontMetricsF fm(Printing::PageDocument::pageFont(f));
        bool fits = 2 * fm.lineSpacing() <= HeadingHeight;
        for (const QString &h : headings)
            for (const QString &word : h.split(QLatin1Char(' ')))
                fits = fits && fm.horizontalAdvance(word) <= FamilyWidth - 60;
        if (fits) break;
    }
    return f;
}

// A line of the model in lines of the given width (twips) in the font: its
// sums break after a "+" and its words at a blank, so that no number is
// split or cut, and a break the text holds starts a line of its own.
QStringList formulationLines(const QString &text, const QFont &font, double width) {
    const QFontMetricsF fm(Printing::PageDocument::pageFont(font));
    QStringList lines;
    // The pair \r\n stands first in the pattern so that it counts as one break, not two. An empty
    // text still gives one empty line.
    for (const QString &paragraph : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")))) {
        QString line;
        qsizetype start = 0;
        for (qsizetype i = 0; i <= paragraph.size(); ++i) {
            // The pass at i == size() takes the last chunk, which no break character ends. The
            // other chunks keep theirs: "3A + 2B" gives "3A ", "+", " " and "2B".
            if (i < paragraph.size() && paragraph[i] != QLatin1Char('+') && paragraph[i] != QLatin1Char(' ')) continue;
            const QString chunk = paragraph.mid(start, i - start + 1);
            start = i + 1;
            // Trimming keeps a trailing blank out of the measure. A chunk wider than the column
            // stays whole on a line of its own, since an empty line takes whatever comes.
            if (!line.isEmpty() && fm.horizontalAdvance((line + chunk).trimmed()) > width) {
                lines << line.trimmed();
                line.clear();
            }
            line += chunk;
        }
        lines << line.trimmed();
    }
    return lines;
}
} // namespace

ARbxModelSpecs::ARbxModelSpecs() {
    pageHeader.height = DesignedHeight;
    pageHeader.backColor = white();
    Title = addTitle(pageHeader, QStringLiteral("Title"), QStringLiteral("Model Specifications"), QRectF(0, 90, 9360, 810), 14.5);
    const QStringList &headings = FamilyTable::headings();
    const QFont headingFont = familyHeadingFont(headings);
    for (int i = 0; i < 7; ++i) {
        Control *h = pageHeader.addLabel(QStringLiteral("lblFamily%1").arg(i + 1), headings[i],
                                         QRectF(CaptionWidth + i * FamilyWidth, HeadingTop, FamilyWidth, HeadingHeight), Qt::AlignHCenter | Qt::AlignTop);
        h->font = headingFont;
        mRows[0] << h;
    }
    static const char *const captions[3] = {"Defined:", "Ignore:", "Base Case Includes:"};
    const QStringList *fields[3] = {&FamilyTable::definedFields(), &FamilyTable::ignoreFields(), &FamilyTable::baseCaseFields()};
    for (int row = 0; row < 3; ++row) {
        Control *caption = pageHeader.addLabel(QStringLiteral("lblRow%1").arg(row + 1), QString::fromLatin1(captions[row]),
                                               QRectF(0, RowTops[row], CaptionWidth, 270), Qt::AlignRight | Qt::AlignTop);
        caption->font.setBold(true);
        mRows[row + 1] << caption;
        // The loop follows the list's own size, so the base case row gets six boxes and none under
        // Risks. The offset centres a box in its column: 390 + 300 + 390 = 1080.
        for (int i = 0; i < int(fields[row]->size()); ++i)
            mRows[row + 1] << pageHeader.addCheckBox((*fields[row])[i], (*fields[row])[i],
                                                      QRectF(CaptionWidth + i * FamilyWidth + 390, RowTops[row], 300, 270));
    }
    // One name ties the grouping, the bold field below and the value set in ActiveReport_FetchData
    // together; it must change in all of them or in none.
    groupField = QStringLiteral("xxx");
    groupHeader.opaque = true;
    groupHeader.backColor = rowGrey();
    groupHeader.height = 330;
    groupHeader.addField(QStringLiteral("fldModelPart"), QStringLiteral("xxx"), QRectF(90, 30, 9000, 270))->font.setBold(true);
    detail.height = 300;
    mText = detail.addField(QStringLiteral("fldModelPartText"), QStringLiteral("fldModelPartText"), QRectF(360, 0, 9000, LineBoxHeight));
    groupFooter.height = 360;
    pageFooter.height = 360;
    onInitialize = [] {};
    onFetch = [this](bool &eof) { ActiveReport_FetchData(eof); };
    groupHeaderOnlyWithRecords();
}

// Needs mParentBX and mParentBXfrm set first. The window link is a QPointer, so a window already
// destroyed counts as absent.
void ARbxModelSpecs::Setup() {
    commonSetup(QStringLiteral("Model Specifications"));
    detail.opaque = true;
    Title->backColor = pageHeaderColour(mParentBX);
    declareField(QStringLiteral("xxx"));
    declareField(QStringLiteral("fldModelPartText"));
    // Without the engine and its window the table stays empty.
    const FamilyTable t = mParentBX && mParentBXfrm ? FamilyTable::read(*mParentBX, *mParentBXfrm) : FamilyTable();
    t.declare(*this);
    // Without the base case the header ends at the top of its first row
    // not shown, so no row prints cut in half.
    int rowsShown = 3;
    // A shown base case keeps all three rows, even with nothing defined. An ignored family keeps
    // two, so "Defined:" prints above "Ignore:" even when no family is defined.
    if (!t.baseCaseShown) {
        if (t.anyIgnored) rowsShown = 2;
        else if (t.anyDefined) rowsShown = 1;
        else rowsShown = 0;
    }
    // With a family ignored and no base case, rowsShown is 2: the header ends at RowTops[2] = 2070
    // and rows 0 to 2 stay visible. At 0 the headings go too, and the header ends at 1080.
    pageHeader.height = rowsShown == 3 ? DesignedHeight : rowsShown == 0 ? HeadingTop : RowTops[rowsShown];
    for (int row = 0; row < 4; ++row)
        for (Control *c : mRows[row]) c->visible = row == 0 ? rowsShown > 0 : row <= rowsShown;
}

// mRecord counts from 1, and 0 means not yet begun. An empty mSpecs gives eof at the first call,
// which also hides the group header.
void ARbxModelSpecs::ActiveReport_FetchData(bool &eof) {
    if (mRecord == 0) mRecord = 1;
    if (mRecord > mSpecs.size()) {
        eof = true;
        return;
    }
    const Allocation::ObjOfElements &line = mSpecs[mRecord - 1];
    setField(QStringLiteral("xxx"), line.E1.toString());
    // The row grows to the lines its text needs.
    const QStringList lines = formulationLines(line.E2.toString(), mText->font, mText->box.width());
    const double lineHeight = QFontMetricsF(Printing::PageDocument::pageFont(mText->font)).lineSpacing();
    // Set for each record, so a short text after a long one gets the low box back. At a line
    // spacing of 230, one line keeps 270 and three take 690.
    mText->box.setHeight(std::max(LineBoxHeight, std::ceil(lines.size() * lineHeight)));
    setField(QStringLiteral("fldModelPartText"), lines.join(QLatin1Char('\n')));
    ++mRecord;
    eof = false;
}

// ---- relevancies -----------------------------------------------------------------

ARbxRelevancies::ARbxRelevancies() {
    pageHeader.height = 720;
    addTitle(pageHeader, QStringLiteral("Label1"), QStringLiteral("Relevancies in This Solution"), QRectF(1530, 180, 6300, 450), 14.5);
    groupField = QStringLiteral("xxx");
    groupHeader.opaque = true;
    groupHeader.backColor = rowGrey();
    groupHeader.height = 690;
    groupHeader.addLabel(QStringLiteral("Label2"), QStringLiteral("The following constraints are: "), QRectF(90, 90, 2790, 270));
    groupHeader.addField(QStringLiteral("fldRelevancyType"), QStringLiteral("xxx"), QRectF(2880, 90, 2000, 270))->font.setBold(true);
    lblExplanation = groupHeader.addLabel(QStringLiteral("lblExplanation"), QString(), QRectF(90, 390, 9000, 270));
    detail.height = 300;
    detail.addField(QStringLiteral("fldRelevancyText"), QStringLiteral("fldRelevancyText"), QRectF(360, 0, 9000, 270));
    groupFooter.height = 360;
    pageFooter.height = 360;
    onFetch = [this](bool &eof) { ActiveReport_FetchData(eof); };
    groupHeaderOnlyWithRecords();
}

void ARbxRelevancies::Setup() {
    commonSetup(QStringLiteral("Relevancies"));
    detail.opaque = true;
    pageHeader.opaque = true;
    pageHeader.backColor = pageHeaderColour(mParentBX);
    declareField(QStringLiteral("xxx"));
    declareField(QStringLiteral("fldRelevancyText"));
}

// Walks mRelevant, then mIrrelevant, with mPosition counting from 1 in the current list. Two
// relevant constraints and one irrelevant give three records, then eof at the fourth call.
void ARbxRelevancies::ActiveReport_FetchData(bool &eof) {
    if (mGroup.isEmpty()) {
        mGroup = QStringLiteral("RELEVANT");
        lblExplanation->text = QStringLiteral("If a constraint were removed (or modified) the current solution would change");
        mPosition = 1;
    }
    // Falls through instead of returning, so an empty or finished first list passes to the second
    // within the same call. With both lists empty the first call ends in eof.
    if (mGroup == QLatin1String("RELEVANT") && mPosition > mRelevant.size()) {
        mGroup = QStringLiteral("IRRELEVANT");
        lblExplanation->text = QStringLiteral("If a constraint were removed, the current solution would not change");
        mPosition = 1;
    }
    const QStringList &source = mGroup == QLatin1String("RELEVANT") ? mRelevant : mIrrelevant;
    if (mPosition > source.size()) {
        eof = true;
        return;
    }
    setField(QStringLiteral("xxx"), mGroup);
    setField(QStringLiteral("fldRelevancyText"), source[mPosition - 1]);
    ++mPosition;
    eof = false;
}
