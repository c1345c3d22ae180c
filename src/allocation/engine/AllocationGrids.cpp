// The allocation's alternatives from the main window's data grid, and the
// allocation window's two grids filled from the arrays and read back.
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/engine/AllocationInput.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "datagrid/DataGridSupport.h"
#include "model/ModelFields.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/twips.h"

#include <QApplication>
#include <QHash>
#include <QFont>
#include <cmath>

using namespace Allocation;

namespace {
const QString IdealAID = QStringLiteral("A0");
const QColor SkyBlue2(220, 220, 255);

// The number a text begins with (0 when it begins with none).
double leadingNumber(const QString &text) {
    // Takes a sign, digits and points and stops at the first other character: "12 of 20" gives 12,
    // and "1e3" gives 1 because exponents are not read.
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
    while (i < t.size() && (t[i].isDigit() || t[i] == QLatin1Char('.'))) ++i;
    return Globals::fcnToDouble(t.left(i), QLocale::c());
}
// The benefit of the alternative in a row of the data grid: its total as
// the totals were computed, not the rounded text the column shows (which
// would move the solution by the rounding); the text where the cell holds
// no computed total, or one that is not what its text shows any more.
QString benefitOf(const ModelContext &m, const FlexGrid &g, int row, int col) {
    const QString shown = g.TextMatrix(row, col);
    const QVariant exact = g.Cell(flexcpData, row, col);
    if (shown.isEmpty() || exact.typeId() != QMetaType::Double) return Conv::fcnStoredNumberText(shown);
    const double v = exact.toDouble();
    // Formatting the stored total again shows whether it still belongs to the text. A stored
    // 0.12345 shown as 0.12 is used in full; if the cell now reads 0.15, the text counts.
    if (!std::isfinite(v) || DataGridSupport::fmt(m, v) != shown) return Conv::fcnStoredNumberText(shown);
    // 17 significant digits are enough to read the same double back.
    return QString::number(v, 'g', 17);
}
} // namespace

// Takes names changed in the model into AltName and the window's grid, and returns true if there
// were any. It declines while mAltNamesChanged is set, because names edited in the window and not
// yet written back would be lost.
bool QVresourceAllocation::takeModelAlternatives() {
    if (!mMain || !mFrmBX || mNumAlts == 0 || mAltNamesChanged) return false;
    const ModelContext &model = *mMain.model();
    QHash<QString, int> indexOf;
    for (int j = 1; j <= mNumAlts && size_t(j) < AID.size() && size_t(j) < AltName.size(); ++j)
        if (const QString *name = ModelFields::alternativeName(model, AID[size_t(j)]); name && *name != AltName[size_t(j)]) {
            AltName[size_t(j)] = *name;
            indexOf.insert(AID[size_t(j)], j);
        }
    if (indexOf.isEmpty()) return false;
    FlexGrid &bx = mFrmBX->flxBX();
    FlagGuard<bool> guard(mInArraysToDisplays, true);
    // Rows are matched by the AID in column 0, so the order of the grid's rows does not matter.
    for (int r = 1; r < bx.Rows(); ++r)
        if (const int j = indexOf.value(bx.TextMatrix(r, 0), 0); j > 0) bx.setTextMatrix(r, 2, AltName[size_t(j)].trimmed());
    return true;
}

// Reads the alternatives to fund from the main window's data grid: the marked rows, or all of them
// when none is marked. When every name has the form activity:level and the model has no Groups
// table, it also builds one group per activity. mNumAlts stays 0 when there is no window, no grid
// or just one marked row.
void QVresourceAllocation::SetupArraysFromDataGrid() {
    mMustsMustNotChanged = mCostsChanged = mAltNamesChanged = false;
    mNumAlts = 0;
    if (!mMain) return;
    AllocationHost &host = *mMain.host();
    ModelContext &model = *mMain.model();
    if (!host.flxData()) host.makeDataGridView();
    if (!host.flxData()) return;
    FlexGrid &g = *host.flxData();
    // The ideal alternative, when the grid shows it, is no alternative to fund.
    auto isAlternativeRow = [&](int row) { return g.TextMatrix(row, 0) != IdealAID; };

    int selected = 0, lastSelected = 0;
    for (int row = 2; row < g.Rows(); ++row) {
        if (!isAlternativeRow(row) || !host.AltIsSelected(qint16(row))) continue;
        ++selected;
        lastSelected = row;
    }
    if (selected == 1) {
        Prompt::MsgBox(QStringLiteral("There must be at least two factors for Allotrix."), Prompt::vbOKOnly, QStringLiteral("Quorvane"), host.promptParent());
        return;
    }
    // Alternatives start in row 2, under two heading rows, so 10 of them end in row 11. With
    // marked rows the walk ends at the last marked one. The grid's own row count caps both.
    const int last = std::min(selected ? lastSelected : ModelFields::alternativeCount(model) + 1, g.Rows() - 1);
    // Each return from here on must turn redrawing on again, or the main window's grid stays
    // frozen.
    g.setRedraw(false);
    // The totals are calculated with this tool on, and the tool is then set back to 0. The
    // changed-by-user flag is down meanwhile, so that the switching does not pass for the user's
    // own.
    if (host.toolState(QStringLiteral("ID_ViewDataTotalCost_1")) != 1) {
        ModelFields::stateWasChangedByUser(model) = false;
        host.setToolState(QStringLiteral("ID_ViewDataTotalCost_1"), 1);
        host.calcTotals(0);
        host.setToolState(QStringLiteral("ID_ViewDataTotalCost_1"), 0);
        ModelFields::stateWasChangedByUser(model) = true;
    }
    QList<AlternativeRow> rows;
    bool lacksColon = false;
    for (int row = 2; row <= last; ++row) {
        if (!isAlternativeRow(row) || g.TextMatrix(row, 0).isEmpty()) continue;
        const QString name = g.TextMatrix(row, ModelFields::posAlts(model));
        // Checked before the selection is applied: an unmarked row without a colon, up to the last
        // row read, also rules out the grouping.
        if (!name.contains(QLatin1Char(':'))) lacksColon = true;
        if (selected && !host.AltIsSelected(qint16(row))) continue;
        rows << AlternativeRow{g.TextMatrix(row, 0), name, benefitOf(model, g, row, ModelFields::posTotals(model)),
                               Conv::fcnStoredNumberText(g.TextMatrix(row, ModelFields::posCosts(model)))};
    }
    // Must come before the groups are built, since it empties the group arrays.
    setAlternatives(rows);

    if (lacksColon || mNumAlts == 0) {
        g.setRedraw(true);
        return;
    }
    std::unique_ptr<db::Connection> cn = ownConnection();
    if (cn && cn->TableExists(QStringLiteral("Groups"), true)) {
        g.setRedraw(true);
        return;
    }
    // Redrawing is back on before the question, so the grid is painted while the box waits.
    g.setRedraw(true);
    const bool exactlyOne = Prompt::MsgBox(QStringLiteral("Must one level be selected from each activity?"), Prompt::vbYesNo,
                                           QString(), host.promptParent()) == Prompt::vbYes;
    // One group per activity, in the order the activities first appear: the
    // levels of an activity belong together wherever they stand in the grid.
    QStringList activities;
    std::vector<int> groupOf(size_t(mNumAlts) + 1, 0);
    // Numbers each activity at its first appearance. Road:Low, Rail:Low, Road:High give the
    // activities Road and Rail and the group numbers 1, 2, 1. Only the text before the first colon
    // counts.
    for (int k = 1; k <= mNumAlts; ++k) {
        const QString activity = AltName[size_t(k)].section(QLatin1Char(':'), 0, 0);
        qsizetype at = activities.indexOf(activity);
        if (at < 0) {
            activities << activity;
            at = activities.size() - 1;
        }
        groupOf[size_t(k)] = int(at) + 1;
    }
    // The counts are set before the reset, as the loops below write one entry per group and one
    // member per alternative into the arrays it prepares.
    numGroups = qint32(activities.size());
    numGroupMembers = mNumAlts;
    GroupArraysReset();
    for (int gi = 1; gi <= numGroups; ++gi) {
        GroupIDs[size_t(gi)] = QStringLiteral("G") + QString::number(gi);
        GroupNames[size_t(gi)] = activities[gi - 1];
        // Type 2 means exactly one member, type 1 at most one, as BindingConstraints reads them.
        GroupTypes[size_t(gi)] = exactlyOne ? 2 : 1;
    }
    for (int k = 1; k <= mNumAlts; ++k) {
        GroupMembers(k, 1) = GroupIDs[size_t(groupOf[size_t(k)])];
        GroupMembers(k, 2) = AID[size_t(k)];
    }
}

// Replaces the alternatives and empties all that refers to them: musts, must-nots, partials,
// constraints, groups, dependencies and pools. The arrays count from 1 with slot 0 unused, so
// rows[k - 1] goes to slot k; mModelAltNames is a plain list counted from 0.
void QVresourceAllocation::setAlternatives(const QList<AlternativeRow> &rows) {
    mNumAlts = int(rows.size());
    const size_t size = size_t(mNumAlts) + 1;
    AID.assign(size, QString());
    AltName.assign(size, QString());
    Benefits.assign(size, QString());
    Costs.assign(size + 2, QString());
    mModelAltNames.clear();
    for (int k = 1; k <= mNumAlts; ++k) {
        const AlternativeRow &r = rows[k - 1];
        AID[size_t(k)] = r.aid;
        AltName[size_t(k)] = r.name;
        Benefits[size_t(k)] = r.benefit;
        Costs[size_t(k)] = r.cost;
        mModelAltNames << r.name;
    }
    AltMins.assign(size, QString());
    AltMaxs.assign(size, QString());
    Partials.assign(size, QString());
    // No constraints yet, but room for the layout of each: cell 0 the name, cells 1 to mNumAlts
    // the coefficients, then the minimum and the maximum.
    Constraints.redim(0, mNumAlts + 2);
    numGroups = numGroupMembers = 0;
    GroupArraysReset();
    Dependencies.redim(mNumAlts, mNumAlts);
    numPools = 0;
    Pools.redim(mNumAlts + 1, 0);
}

// One non-zero cost is enough. The costs are read from the window's grid, not from the Costs
// array, so without a window the answer is false, with the message.
bool QVresourceAllocation::costsOK() {
    if (mFrmBX) {
        FlexGrid &g = mFrmBX->flxBX();
        for (int row = 1; row < g.Rows(); ++row)
            if (Allocation::number(g.TextMatrix(row, 5)) != 0) return true;
    }
    message(QStringLiteral("At least one cost must be non-zero"));
    return false;
}

void QVresourceAllocation::ExtendGridCol(FlexGrid &flexGrid, int gridWidth, int adjustableCol) {
    int sum = 0;
    for (int c = 0; c < flexGrid.Cols(); ++c) sum += flexGrid.ColWidth(c);
    if (sum < gridWidth) flexGrid.setColWidth(adjustableCol, gridWidth - sum);
}

// ---- the window's grids ----------------------------------------------------------

void QVresourceAllocation::ArraysToDisplays() {
    // This order matters: the constraints grid takes its row count, row heights, height and
    // position from the first grid.
    ArraysToFlxBXdisplay();
    ArraysToConstraintsDisplay();
}

void QVresourceAllocation::ArraysToFlxBXdisplay() {
    if (!mFrmBX) return;
    FlexGrid &g = mFrmBX->flxBX();
    FlagGuard<bool> guard(mInArraysToDisplays, true);
    for (int c : {6, 7, 8})
        if (c < g.Cols()) g.setColDataType(c, flexDTBoolean);
    static const char *const heads[] = {"AID", "", "Alternative", "Funded", "Benefit", "Cost", "Partial", "Must", "Must Not"};
    for (int c = 0; c < 9 && c < g.Cols(); ++c) g.setTextMatrix(0, c, QString::fromLatin1(heads[c]));
    g.setCell(flexcpFontBold, 0, 0, 0, g.Cols() - 1, true);
    const int n = ub(AID);
    g.setRows(n + 1);
    for (int i = 1; i <= n; ++i) {
        // AID sets the number of rows. The arrays checked for size may be shorter, and a missing
        // entry shows as empty or unchecked.
        g.setTextMatrix(i, 0, AID[size_t(i)]);
        g.setTextMatrix(i, 2, AltName[size_t(i)].trimmed());
        g.setTextMatrix(i, 4, size_t(i) < Benefits.size() ? Allocation::benefitText(Benefits[size_t(i)]) : QString());
        g.setTextMatrix(i, 5, size_t(i) < Costs.size() ? Costs[size_t(i)] : QString());
        const QString must = size_t(i) < AltMins.size() ? AltMins[size_t(i)] : QString();
        // A must is stored as text: empty gives 0 and no check, "1" a check. Any other number,
        // such as "3", is reported and still shown as checked.
        const double mv = leadingNumber(must);
        if (mv != 0 && mv != 1) message(AltName[size_t(i)] + QStringLiteral("has a must >1 which should be converted to a constraint"));
        g.setCell(flexcpChecked, i, 7, mv != 0 ? flexChecked : flexUnchecked);
        // A must-not is a maximum of exactly "0", the text DisplaysToArrays writes for it; any
        // other maximum leaves the box unchecked.
        g.setCell(flexcpChecked, i, 8, (size_t(i) < AltMaxs.size() && AltMaxs[size_t(i)] == QLatin1String("0")) ? flexChecked : flexUnchecked);
        g.setCell(flexcpChecked, i, 6, (size_t(i) < Partials.size() && Partials[size_t(i)] == QLatin1String("1")) ? flexChecked : flexUnchecked);
    }
    g.AutoSize(0, g.Cols() - 1);
    // Cleared after the sizing, so the column's width is still measured with the marks it held.
    for (int i = 1; i <= n; ++i) g.setTextMatrix(i, 3, QString());
}

void QVresourceAllocation::ArraysToConstraintsDisplay() {
    if (!mFrmBX) return;
    FlexGrid &bx = mFrmBX->flxBX();
    FlexGrid &g = mFrmBX->flxBx2();
    FlagGuard<bool> guard(mInArraysToDisplays, true);
    g.resize(g.width(), bx.height());
    // Three rows more than the first grid: with 10 alternatives there are 14, the heading in row
    // 0, the alternatives in 1 to 10, and Min, Max and Actual in 11, 12 and 13.
    g.setRows(bx.Rows() + 3);
    const int last = g.Rows() - 1;
    const char *const labels[] = {"Min", "Max", "Actual"};
    for (int k = 0; k < 3; ++k) {
        g.setTextMatrix(last - 2 + k, 0, QString::fromLatin1(labels[k]));
        g.setCell(flexcpBackColor, last - 2 + k, 0, SkyBlue2);
    }
    {
        // Measured once after the last row, not after each.
        const bool redraw = g.Redraw();
        g.setRedraw(false);
        // The two grids stand side by side, and equal heights keep each alternative on one line
        // across both.
        for (int r = 0; r < bx.Rows(); ++r) g.setRowHeight(r, bx.RowHeight(r));
        g.setRedraw(redraw);
    }
    for (int i = 1; i <= mNumAlts && i < g.Rows(); ++i) g.setTextMatrix(i, 0, AltName[size_t(i)].trimmed());
    const int count = Constraints.dimensioned() ? Constraints.ub1() : 0;
    if (count > 0) {
        g.setCols(1);
        for (int j = 1; j <= count; ++j) {
            g.setCols(j + 1);
            // Fills the heading, the coefficients, Min and Max. The Actual row, mNumAlts + 3, has
            // no place in the array and is not written here.
            for (int r = 0; r <= mNumAlts + 2; ++r) g.setTextMatrix(r, j, Constraints.at(j, r));
            // The column remembers the name its constraint was loaded under.
            g.setColData(j, size_t(j) < mConstraintOrigins.size() ? mConstraintOrigins[size_t(j)] : QString());
        }
    }
    for (int c = 0; c < g.Cols(); ++c) g.setColFormat(c, mfmtbxconstraint);
    g.setCell(flexcpAlignment, 0, g.Cols() - 1, flexAlignCenterCenter);
    // Column widths are summed in twips, with 80 to spare, and converted to pixels to size the
    // first grid and to place the second at its right edge.
    int width = 0;
    for (int c = 0; c < bx.Cols(); ++c) width += bx.ColWidth(c);
    width += 80;
    bx.resize(Twips::toPixelsX(width), bx.height());
    g.move(bx.x() + Twips::toPixelsX(width), g.y());
    bx.Select(0, 0);
    g.Select(0, 0);
}

// The way back from ArraysToDisplays: what the user edited in both grids replaces the arrays. AIDs
// and benefits are not read back, so the rows must still be in the order of AID.
void QVresourceAllocation::DisplaysToArrays() {
    if (!mFrmBX) return;
    FlexGrid &bx = mFrmBX->flxBX();
    FlexGrid &g = mFrmBX->flxBx2();
    auto isChecked = [&](int row, int col) { return bx.Cell(flexcpChecked, row, col).toInt() == flexChecked; };
    const int n = ub(AID);
    AltMins.resize(size_t(n) + 1);
    AltMaxs.resize(size_t(n) + 1);
    Partials.resize(size_t(n) + 1);
    // Costs only ever grows here and keeps the two extra slots that setAlternatives gave it.
    if (Costs.size() < size_t(n) + 3) Costs.resize(size_t(n) + 3);
    AltName.resize(size_t(n) + 1);
    for (int i = 1; i <= n && i < bx.Rows(); ++i) {
        AltMins[size_t(i)] = isChecked(i, 7) ? QStringLiteral("1") : QString();
        AltMaxs[size_t(i)] = isChecked(i, 8) ? QStringLiteral("0") : QString();
        Partials[size_t(i)] = isChecked(i, 6) ? QStringLiteral("1") : QString();
        Costs[size_t(i)] = bx.TextMatrix(i, 5);
        AltName[size_t(i)] = bx.TextMatrix(i, 2);
    }
    // Column 0 holds the row labels, so a grid of 4 columns has 3 constraints.
    mNumConstraints = qint16(std::max(0, g.Cols() - 1));
    Constraints.redim(mNumConstraints, mNumAlts + 2);
    mConstraintOrigins.assign(size_t(mNumConstraints) + 1, QString());
    // The origin travels with its column, so after a column is removed the remaining constraints
    // still know the names they were loaded under.
    for (int j = 1; j <= mNumConstraints; ++j) mConstraintOrigins[size_t(j)] = g.ColData(j).toString();
    for (int r = 0; r <= mNumAlts + 2; ++r)
        for (int j = 1; j <= mNumConstraints; ++j) Constraints(j, r) = r < g.Rows() ? g.TextMatrix(r, j) : QString();
}
