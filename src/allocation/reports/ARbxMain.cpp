/*
 * Prints the allocation window's main table: a header of figures and constraint check boxes, one
 * row per alternative, and the total cost. The constructor places the controls and binds them to
 * fields by name; Setup fills the header fields and copies the window's grid into parallel lists;
 * ActiveReport_FetchData then hands out one list entry per call. Setup therefore has to run before
 * the first fetch, with mParentBX and mParentBXfrm already set. A field name has to read the same
 * in the constructor, in Setup and in the fetch, or the control loses its value.
 */
#include "allocation/reports/ARbxMain.h"
#include "allocation/engine/AllocationInput.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/reports/AllocationLayout.h"
#include "allocation/windows/frmBX.h"
#include "common/ConvDate.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/clsColors.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printing/PageDocument.h"

#include <QCheckBox>
#include <QDate>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <algorithm>
#include <tuple>

using ReportEngine::Control;

namespace {

constexpr int ErrObjectNotSet = 91;

// Columns of the alternatives table (x, width).
constexpr double NumberX = 0, NumberW = 700;
constexpr double NameX = 720, NameW = 3500;
constexpr double FundedX = 4260, FundedW = 700;
constexpr double BenefitX = 5000, BenefitW = 1000;
constexpr double CostX = 6000, CostW = 1100;
// The last column ends at 8440 + 920 = 9360 twips, the length of the rules. Setup measures the
// page's spare width from that edge, so a changed column has to keep the two in line.
constexpr double PartialX = 7140, PartialW = 720, MustX = 7880, MustW = 560, MustNotX = 8440, MustNotW = 920;
// A row's boxes: one line of the reports' 10-point text, bold or not (at
// least the 255 twips of the design), and no more than the 270 twips the
// page header's rows stand apart.
double rowHeight() {
    // Worked out at the first call and then kept, so all rows share one height. It cannot be a
    // namespace constant, since fonts need the running application object.
    static const double h = [] {
        QFont bold = Control::defaultFont();
        bold.setBold(true);
        const double need = std::max(AllocationReports::lineHeight(Control::defaultFont()), AllocationReports::lineHeight(bold));
        // A need of 240 gives 255, 262 stays 262, and 300 is cut to 270.
        return std::clamp(need, 255.0, 270.0);
    }();
    return h;
}

// The families of constraints: heading, "Defined:", "Ignore:" and "Base
// Case Includes:" fields (none for risks).
struct Family {
    // The last three are both control name and data field name. A null baseCase means that the
    // family gets no box in the base case row.
    const char *heading, *defined, *ignore, *baseCase;
};
// The order is a contract: Setup's arrays of defined, ignored and base case states are matched to
// these entries by position. Risks stays last, because the base case loop stops after six entries
// and must not reach the null name.
constexpr Family Families[] = {
    {"Musts", "ckDefinedMusts", "ckIgMusts", "ckBciMusts"},
    {"Must Nots", "ckDefinedMustNots", "ckIgMustNots", "ckBciMustNots"},
    {"Custom Constraints", "ckDefinedConstraints", "ckIGconstraints", "ckBciConstraints"},
    {"Dependencies", "ckDefinedDependcies", "ckIgDependcies", "ckBciDependencies"},
    {"Groups", "ckDefinedGroups", "ckIgGroups", "ckBciGroups"},
    {"Funding Pools", "ckDefinedFPools", "ckIgFPools", "ckBciPools"},
    {"Risks", "ckDefinedRisks", "ckIgRisks", nullptr},
};
// Seven columns of 1065 from 1900 end at 9355, just inside the 9360 of the table.
constexpr double FamilyX = 1900, FamilyW = 1065;

QFont bold(double points) {
    QFont f = Control::defaultFont();
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// A caption the engine wrote with four decimals, shown with at most three and
// no leading zero; a caption that is not a number ("Infeasible") as it stands.
QString threeDecimals(const QString &caption) {
    // Parsed in the C locale, so the decimal point is a period whatever the machine's settings.
    // "12.3456" comes out as "12.346" and "0.7500" as ".75".
    const auto v = Conv::fcnParseNumber(caption, QLocale::c());
    return v ? Conv::Format(*v, QStringLiteral("#.###")) : caption;
}

// A partially checked box counts as on, a null pointer as off.
bool notUnchecked(const QCheckBox *box) { return box && box->checkState() != Qt::Unchecked; }

} // namespace

ARbxMain::ARbxMain() {
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignTop, right = Qt::AlignRight | Qt::AlignTop;

    // ---- page header ----
    pageHeader.height = DesignedHeaderHeight;
    Control *heading = pageHeader.addLabel(QStringLiteral("lblTitle"), QStringLiteral("Quorvane Allotrix"), QRectF(0, 90, 9360, 420), centre);
    heading->font = bold(16);
    struct Figure {
        const char *heading, *field;
        double x, w;
    };
    // Read across, the last five entries form a sum: Benefits / Base Case Maximum = Percent. The
    // two signs have no field, so they are fixed labels in the heading row and in the figures row
    // alike.
    const Figure figures[] = {{"Budget Limit", "txtBudgetLimit", 0, 1500}, {"Cost", "txtBudgetCost", 1550, 1300},
                              {"Benefits", "txtBenefits", 2900, 1300},      {"/", nullptr, 4220, 200},
                              {"Base Case Maximum", "txtBaseCaseMaxBenefit", 4440, 2100}, {"=", nullptr, 6560, 200},
                              {"Percent", "txtBenPct", 6780, 1300}};
    for (const Figure &f : figures) {
        pageHeader.addLabel(QStringLiteral("lbl%1").arg(QString::fromLatin1(f.heading)), QString::fromLatin1(f.heading),
                            QRectF(f.x, 630, f.w, rowHeight()), centre);
        if (f.field) pageHeader.addField(QString::fromLatin1(f.field), QString::fromLatin1(f.field), QRectF(f.x, FiguresTop, f.w, rowHeight()), centre);
        else pageHeader.addLabel(QString(), QString::fromLatin1(f.heading), QRectF(f.x, FiguresTop, f.w, rowHeight()), centre);
    }
    for (const auto &[name, text, top] : {std::tuple{"lblDefined", "Defined:", DefinedTop}, std::tuple{"lblIgnore", "Ignore:", IgnoreTop},
                                          std::tuple{"lblBaseCase", "Base Case Includes:", BaseCaseTop}})
        pageHeader.addLabel(QString::fromLatin1(name), QString::fromLatin1(text), QRectF(0, top, 1860, rowHeight()), right)->wordWrap = false;

    for (int k = 0; k < int(std::size(Families)); ++k) {
        const Family &f = Families[k];
        const double x = FamilyX + k * FamilyW;
        Control *familyHeading = pageHeader.addLabel(QString(), QString::fromLatin1(f.heading), QRectF(x, FamiliesTop, FamilyW, 445), centre);
        familyHeading->font.setPointSizeF(8);
        // It wraps between words; a word wider than the column in the
        // printer's font ("Dependencies") takes a smaller size instead.
        const auto widestWord = [&] {
            const QFontMetricsF fm(Printing::PageDocument::pageFont(familyHeading->font));
            double widest = 0;
            for (const QString &word : familyHeading->text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                widest = std::max(widest, fm.horizontalAdvance(word));
            return widest;
        };
        // The lambda measures the heading's current font anew on each pass, so the loop sees the
        // effect of its own change. From 8 points it goes down in halves and stops at 6 at the
        // latest, even if the word is still too wide; 30 twips are kept free.
        while (familyHeading->font.pointSizeF() > 6 && widestWord() > familyHeading->box.width() - 30)
            familyHeading->font.setPointSizeF(familyHeading->font.pointSizeF() - 0.5);
        // Centres the 200-twip box in its column: the first family's starts at 1900 + 432.5 =
        // 2332.5.
        const double bx = x + (FamilyW - 200) / 2;
        pageHeader.addCheckBox(QString::fromLatin1(f.defined), QString::fromLatin1(f.defined), QRectF(bx, DefinedTop, 200, 200));
        pageHeader.addCheckBox(QString::fromLatin1(f.ignore), QString::fromLatin1(f.ignore), QRectF(bx, IgnoreTop, 200, 200));
        if (f.baseCase) pageHeader.addCheckBox(QString::fromLatin1(f.baseCase), QString::fromLatin1(f.baseCase), QRectF(bx, BaseCaseTop, 200, 200));
    }

    // ---- column headings ----
    groupHeader.height = 560;
    lblNumber = groupHeader.addLabel(QStringLiteral("lblNumber"), QStringLiteral("Number"), QRectF(NumberX, 60, NumberW, rowHeight()));
    lblAltName = groupHeader.addLabel(QStringLiteral("lblAltName"), QStringLiteral("Alternative Name"), QRectF(NameX, 60, NameW, rowHeight()));
    groupHeader.addLabel(QStringLiteral("lblFunded"), QStringLiteral("Funded"), QRectF(FundedX, 60, FundedW, rowHeight()), centre);
    groupHeader.addLabel(QStringLiteral("lblBenefit"), QStringLiteral("Benefit"), QRectF(BenefitX, 60, BenefitW, rowHeight()), right);
    groupHeader.addLabel(QStringLiteral("lblCost"), QStringLiteral("Cost"), QRectF(CostX, 60, CostW, rowHeight()), right);
    groupHeader.addLabel(QStringLiteral("lblPartial"), QStringLiteral("Partial"), QRectF(PartialX, 60, PartialW, rowHeight()), centre);
    groupHeader.addLabel(QStringLiteral("lblMust"), QStringLiteral("Must"), QRectF(MustX, 60, MustW, rowHeight()), centre);
    groupHeader.addLabel(QStringLiteral("lblMustNot"), QStringLiteral("Must Not"), QRectF(MustNotX, 60, MustNotW, rowHeight()), centre);
    // Bold is set before the text is measured, as it changes the width. The rule is added after
    // this loop, which is meant for the captions only.
    for (const auto &c : groupHeader.controls()) {
        c->font.setBold(true);
        c->wordWrap = false;
        // A heading wider than its column in the printer's font takes a
        // smaller size, so "Must Not" stays on the paper's printable width.
        while (c->font.pointSizeF() > 6 &&
               QFontMetricsF(Printing::PageDocument::pageFont(c->font)).horizontalAdvance(c->text) > c->box.width())
            c->font.setPointSizeF(c->font.pointSizeF() - 0.5);
    }
    groupHeader.addRule(QStringLiteral("lnHeadings"), QPointF(0, 500), QPointF(9360, 500));

    // ---- one row per alternative ----
    detail.height = 300;
    // The band has to be opaque for its back colour to show; the fetch changes that colour from
    // row to row.
    detail.opaque = true;
    detail.backColor = Qt::white;
    txtAltNumber = detail.addField(QStringLiteral("altNumber"), QStringLiteral("AltNumber"), QRectF(NumberX, 30, NumberW, rowHeight()));
    txtAltName = detail.addField(QStringLiteral("altName"), QStringLiteral("AltName"), QRectF(NameX, 30, NameW, rowHeight()));
    // A name wider than its column ends in "…" instead of running under
    // the funded column; the exports keep it whole.
    txtAltName->wordWrap = false;
    txtAltName->elide = true;
    detail.addField(QStringLiteral("funded"), QStringLiteral("Funded"), QRectF(FundedX, 30, FundedW, rowHeight()), centre);
    detail.addField(QStringLiteral("benefit"), QStringLiteral("Benefit"), QRectF(BenefitX, 30, BenefitW, rowHeight()), right);
    detail.addField(QStringLiteral("cost"), QStringLiteral("Cost"), QRectF(CostX, 30, CostW, rowHeight()), right);
    // The tick boxes are centred under their headings: this one starts at 7140 + (720 - 200) / 2 =
    // 7400.
    detail.addCheckBox(QStringLiteral("ckPartials"), QStringLiteral("ckPartials"), QRectF(PartialX + (PartialW - 200) / 2, 40, 200, 200));
    detail.addCheckBox(QStringLiteral("ckMusts"), QStringLiteral("ckMusts"), QRectF(MustX + (MustW - 200) / 2, 40, 200, 200));
    detail.addCheckBox(QStringLiteral("ckMustNots"), QStringLiteral("ckMustNots"), QRectF(MustNotX + (MustNotW - 200) / 2, 40, 200, 200));
    Control *under = detail.addRule(QStringLiteral("lnRow"), QPointF(0, 295), QPointF(9360, 295));
    under->foreColor = QColor(192, 192, 192);

    // ---- total ----
    groupFooter.height = 400;
    // Starts 800 twips left of the cost column and is 800 wider, so a long total has room while
    // its right edge stays at 7100, under the costs.
    txtTotAltCost = groupFooter.addField(QStringLiteral("txtTotAltCost"), QStringLiteral("txtTotAltCost"), QRectF(CostX - 800, 90, CostW + 800, rowHeight()),
                                         right);
    txtTotAltCost->font.setBold(true);

    // ---- page footer ----
    pageFooter.height = 400;
    pageFooter.addRule(QStringLiteral("lnFooter"), QPointF(0, 30), QPointF(9360, 30));
    lblDate = pageFooter.addLabel(QStringLiteral("lblDate"), QString(), QRectF(0, 90, 4000, rowHeight()));
    pageFooter.addLabel(QStringLiteral("lblPage"), QStringLiteral("Page"), QRectF(7900, 90, 700, rowHeight()), Qt::AlignRight | Qt::AlignTop);
    pageFooter.addPageNumber(QStringLiteral("txtPageNumber"), QRectF(8660, 90, 700, rowHeight()), Qt::AlignLeft | Qt::AlignTop);

    onInitialize = [this] { ActiveReport_Initialize(); };
    onFetch = [this](bool &eof) { ActiveReport_FetchData(eof); };
}

// Fills the report from the engine and the window; the numbered steps build on each other. The
// model has to be solved before the figures and rows are read, and the number column has to be
// settled before the name column is widened, as that step works from the boxes' current places.
void ARbxMain::Setup() {
    // 1. A report lays out without a printer.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) printerName.clear();

    // Both links are the caller's to set; without them the caller hears why.
    if (!mParentBX || !mParentBXfrm) throw QvError(ErrObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
    QVresourceAllocation &e = *mParentBX;
    frmBX &w = *mParentBXfrm;

    // 2. A model never solved is solved first, without the infeasibility box.
    if (e.ModelAltAIDs().isEmpty()) {
        // The flag is down for both calls and raised again after them. The results go to the
        // spreadsheet before step 8 reads the rows from the window's grid.
        e.mExplicitSolve = false;
        e.XAsetupAndSolve();
        e.RetrieveResultsAndPutInSpreadsheet();
        e.mExplicitSolve = true;
    }

    // 3. The figures.
    declareField(QStringLiteral("txtBudgetLimit"), w.txtBudgetLimit->text());
    declareField(QStringLiteral("txtBudgetCost"), w.txtTotCost->text());
    declareField(QStringLiteral("txtBenefits"), threeDecimals(w.lblBenefits->text()));
    declareField(QStringLiteral("txtBaseCaseMaxBenefit"), threeDecimals(w.lblBaseCaseMaxBenefit->text()));
    declareField(QStringLiteral("txtBenPct"), w.lblBenPct->text());

    // 4. The row fields.
    for (const char *f : {"AltNumber", "AltName", "Funded", "Benefit", "Cost", "ckPartials", "ckMusts", "ckMustNots"})
        declareField(QString::fromLatin1(f));

    // 5. Defined, by the engine's data.
    bool mustDefined = false, mustNotDefined = false;
    // Alternatives count from 1. The size check covers a list shorter than the count, and one
    // minimum above zero is enough to settle the answer.
    for (int i = 1; i <= e.numAltMins(); ++i) {
        if (size_t(i) < e.AltMins.size() && Allocation::number(e.AltMins[size_t(i)]) > 0) {
            mustDefined = true;
            break;
        }
    }
    for (int i = 1; i <= e.numAltMins(); ++i) {
        // Compared as text: only an entry of exactly "0" makes a must-not, while an empty maximum
        // does not.
        if (size_t(i) < e.AltMaxs.size() && e.AltMaxs[size_t(i)] == QLatin1String("0")) {
            mustNotDefined = true;
            break;
        }
    }
    // In the order of Families, since the loop below pairs the two by index.
    const bool defined[] = {mustDefined,      mustNotDefined,   e.numConstraints() >= 1, !e.DisplayModel_Dependencies().isEmpty(),
                            e.numGroups > 0, e.numPools > 0, e.NumRisks() >= 1};
    bool someDefined = false;
    for (int k = 0; k < 7; ++k) {
        declareField(QString::fromLatin1(Families[k].defined), defined[k]);
        // Gathered over all families: step 7 uses it to decide whether the "Defined:" row is worth
        // printing.
        someDefined = someDefined || defined[k];
    }

    // 6. Ignored, from the window's boxes.
    const QCheckBox *ignore[] = {w.ckIgnoreMusts, w.ckIgnoreMustNots, w.ckIgnoreConstraints, w.ckIgnoreDependencies,
                                 w.ckIgnoreGroups, w.ckIgnoreFundingPools, w.ckIgnoreRisks};
    bool someIgnored = false;
    for (int k = 0; k < 7; ++k) {
        const bool on = notUnchecked(ignore[k]);
        declareField(QString::fromLatin1(Families[k].ignore), on);
        someIgnored = someIgnored || on;
    }

    // 7. The base case row, or a header that ends at the top of the first row
    // it does not show.
    if (w.ckBaseCaseShow->isChecked()) {
        const QCheckBox *bci[] = {w.ckBCIMusts, w.ckBCIMustNots, w.ckBCIconstraints, w.ckBCIdependencies, w.ckBCIGroups, w.ckBCIfundingPools};
        // The six boxes follow the order of Families without Risks, which has no base case field
        // to declare.
        for (int k = 0; k < 6; ++k) declareField(QString::fromLatin1(Families[k].baseCase), notUnchecked(bci[k]));
        // The full height is set explicitly, so the base case row has its space whatever the
        // height was before.
        pageHeader.height = DesignedHeaderHeight;
    } else {
        // The lowest row with something in it decides. One ignored family keeps both the "Ignore:"
        // and the "Defined:" rows, even if nothing is defined; with neither, the family headings
        // go as well. This rests on the rows standing in the order headings, defined, ignore, base
        // case.
        pageHeader.height = someIgnored ? BaseCaseTop : someDefined ? IgnoreTop : FamiliesTop;
        // Shortening the band is not enough: each control that starts at or below the cut is
        // hidden too, captions included.
        for (const auto &c : pageHeader.controls())
            if (c->box.top() >= pageHeader.height) c->visible = false;
    }

    // 8. The rows as the window's grid shows them.
    FlexGrid &g = w.flxBX();
    // A column of width 0 is one the window hides.
    const bool showAID = g.ColWidth(0) > 0, showIndex = g.ColWidth(1) > 0;
    const int n = int(e.ModelAltAIDs().size());
    const QColor lightYellow = clsColors::toColor(clsColors::instance().qvLightYellow);
    auto boolCell = [&](int row, int col) {
        // A ticked box of the grid reads as the checked value -1.
        const QVariant check = g.Cell(flexcpChecked, row, col);
        // Any other state falls through to the cell's text, so a cell that holds its value as text
        // works too. The fetch ticks a box for the number -1 only.
        if (check.isValid() && check.toInt() == flexChecked) return QStringLiteral("-1");
        return g.TextMatrix(row, col);
    };
    // Grid row 0 holds the headings. The loop stops at the model's number of alternatives or the
    // grid's last row, whichever comes first, so further grid rows are not printed.
    for (int r = 1; r <= n && r < g.Rows(); ++r) {
        // The AID wins if both columns are shown. With neither, an empty text is still added: the
        // nine lists must grow together, because the fetch reads them all with one index.
        mNumber << (showAID ? g.TextMatrix(r, 0) : showIndex ? g.TextMatrix(r, 1) : QString());
        mName << g.TextMatrix(r, 2);
        mFunded << g.TextMatrix(r, 3);
        mBenefit << g.TextMatrix(r, 4);
        mCost << g.TextMatrix(r, 5);
        mPartial << boolCell(r, 6);
        mMust << boolCell(r, 7);
        mMustNot << boolCell(r, 8);
        // The shading is noted as a yes or no, judged by the name cell alone; the fetch turns it
        // back into the colour.
        mShaded << (g.Cell(flexcpBackColor, r, 2).value<QColor>() == lightYellow);
    }

    // 9. The number column as the window shows it.
    if (!showAID && !showIndex) {
        // The name column takes over the number column and the gap between them: 3500 + 700 + 20 =
        // 4220 wide from 0. Its right edge stays at 4220, so no other column has to move.
        for (Control *c : {lblAltName, txtAltName}) {
            c->box.setLeft(NumberX);
            c->box.setWidth(NameW + NumberW + (NameX - NumberX - NumberW));
        }
        for (Control *c : {lblNumber, txtAltNumber}) c->box.setWidth(0);
        lblNumber->visible = txtAltNumber->visible = false;
    } else {
        lblNumber->text = showAID ? QStringLiteral("AID") : QStringLiteral("Index");
    }

    // A name takes the page's spare width right of the table before it ends
    // in an ellipsis: the columns right of it move along, the rules grow.
    {
        const QFontMetricsF fm(Printing::PageDocument::pageFont(txtAltName->font));
        double need = 0;
        // The widest name counts, plus 60 twips of margin.
        for (const QString &name : mName) need = std::max(need, fm.horizontalAdvance(name) + 60);
        const double tableRight = MustNotX + MustNotW;
        // The lesser of what the page can spare and what the name lacks. With 440 twips spare and
        // a name needing 4100 in a box of 3500, extra is min(440, 600) = 440, and that name is
        // still cut short. Zero or less means that the names fit or the page is full, and the
        // layout stays as it is.
        const double extra = std::min(pageContentWidth() - tableRight, need - txtAltName->box.width());
        if (extra > 0) {
            // Taken before the loop, which changes the name field's own box; the later comparisons
            // need the old edges.
            const double left = txtAltName->box.left(), right = txtAltName->box.right();
            for (ReportEngine::Band *band : {&groupHeader, &detail, &groupFooter})
                for (const auto &c : band->controls()) {
                    if (!c->visible) continue;
                    // Three cases: a box right of the names moves, the name column itself gets
                    // wider, and a box spanning the whole table is stretched. The number column
                    // matches none and stays put. The half twip allows for rounding in the sums.
                    QRectF &box = c->box;
                    if (box.left() >= right - 0.5) box.translate(extra, 0);
                    else if (std::abs(box.left() - left) < 0.5 && std::abs(box.right() - right) < 0.5) box.setRight(right + extra);
                    else if (box.left() <= left && box.right() >= tableRight - 0.5) box.setRight(box.right() + extra);
                }
            // The print width has to follow the table's new right edge, or the moved columns would
            // lie outside it.
            growPrintWidth(tableRight + extra);
        }
    }

    // 10. The total of every alternative's cost, funded or not.
    mMoneyFormat = e.mfmtBXDol;
    // Summed from the engine's costs rather than the rows copied above, so it does not depend on
    // how many rows the grid holds. The costs count from 1, and a list shorter than numAlts ends
    // the loop early.
    double total = 0;
    for (int i = 1; i <= e.numAlts() && size_t(i) < e.Costs.size(); ++i) total += Allocation::number(e.Costs[size_t(i)]);
    declareField(QStringLiteral("txtTotAltCost"), Conv::Format(total, mMoneyFormat));

    // 11. Title, header colour and date.
    title = QStringLiteral("Main");
    // The setting may hold a colour or a plain number. The number is tried only if no valid colour
    // comes out, and with no setting at all the header keeps its look.
    const QVariant headerColour = e.mReportPageHeaderBackColor;
    QColor back = headerColour.value<QColor>();
    if (!back.isValid() && headerColour.isValid()) back = clsColors::toColor(headerColour.toUInt());
    if (back.isValid()) {
        pageHeader.backColor = back;
        pageHeader.opaque = true;
    }
    // The date is that of the set-up, not of a later printing.
    lblDate->text = Conv::Format(QDate::currentDate(), QStringLiteral("mmmm dd, yyyy"));
}

// The counter goes up first, so it is the number of the row being fetched and the index is one
// less. With two rows, calls one and two deliver rows 0 and 1 and the third reports the end; with
// none, the first call does.
void ARbxMain::ActiveReport_FetchData(bool &eof) {
    ++mCounter;
    if (mCounter > mNumber.size()) {
        eof = true;
        return;
    }
    eof = false;
    const int i = mCounter - 1;
    setField(QStringLiteral("AltNumber"), mNumber[i]);
    setField(QStringLiteral("AltName"), mName[i]);
    setField(QStringLiteral("Funded"), mFunded[i]);
    setField(QStringLiteral("Benefit"), mBenefit[i]);
    // The grid's text is read back as a number and put in the same money format as the total. A
    // text that is not a number is printed unchanged.
    const auto cost = Conv::fcnReadAnyNumber(mCost[i]);
    setField(QStringLiteral("Cost"), cost ? Conv::Format(*cost, mMoneyFormat) : mCost[i]);
    // Only -1 ticks a box; empty or unreadable text counts as 0 and leaves it clear.
    auto ticked = [](const QString &t) { return Conv::fcnParseNumber(t, QLocale::c()).value_or(0) == -1; };
    setField(QStringLiteral("ckPartials"), ticked(mPartial[i]));
    setField(QStringLiteral("ckMusts"), ticked(mMust[i]));
    setField(QStringLiteral("ckMustNots"), ticked(mMustNot[i]));
    // White is set explicitly, because the band keeps the last row's colour: after a shaded row,
    // the next would otherwise be yellow too.
    detail.backColor = mShaded[i] ? clsColors::toColor(clsColors::instance().qvLightYellow) : QColor(Qt::white);
}
