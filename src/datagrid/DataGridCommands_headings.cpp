// The data grid's layout: columns and their keys, the heading and formula
// rows, the covering objectives' keys, and the sizing of rows and columns.
#include "hierarchy/TreeViews.h"
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelContext.h"
#include "datagrid/DataGridSupport.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/modCheckers.h"
#include "engine/Functions.h"
#include "hierarchy/TreeNodes.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"

#include <algorithm>
#include <cmath>
#include "hierarchy/ModelNodes.h"
#include "model/ops/DataGridEdits.h"

using namespace DataGridSupport;

namespace {
// Lays out the data grid from the leaves of the objectives tree: column keys and captions, the
// formula row, the alternatives' ID or index column, and finally fonts, widths and heights. Row 0
// holds formula types, row 1 headings, and alternatives start at row 2; objective k sits in column
// mposUDCol + k. setDataGridHeadings fills the cells and then calls dataGridHeadingsAdjust, which
// has the widths set first and the heights fitted to them afterwards. The shared column width
// passes through mDataGridColWidth: a resize stores it and the next layout applies it again.
QList<TreeNode> leavesOf(TreeControl *tree) { return CoveringObjectives::nodes(TreeSupport::firstNode(tree)); }
} // namespace

void DataGridCommands::setDataGridHeadings() {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    // The model's own tree is used only when it has nodes; otherwise the leaves come from the
    // window's TV1.
    TreeControl *tree = TreeViews::mtv(m) && TreeViews::mtv(m)->NodeCount() > 0 ? TreeViews::mtv(m) : w.TV1();
    const QList<TreeNode> leaves = leavesOf(tree);
    const int M = int(leaves.size());
    // Every column's objective is known before anything below can fail: a
    // step that stops this layout midway (or an event it lets run) leaves no
    // column without its key, which a paste or an entry would store as a
    // row with no objective.
    std::vector<QString> keys(size_t(M) + 1);
    // Slot 0 stays empty so that keys[k] belongs to column mposUDCol + k.
    for (int k = 1; k <= M; ++k) keys[size_t(k)] = leaves[k - 1].Key();
    m.mDataGridColNIDs = keys;

    // The outline levels are a view of the grid that a refill lays out anew.
    subDropGridOnlyColumns();
    const int N = m.mcAltsGlobal.Count();
    // The grid only grows here. With N = 5 it has at least 15 rows: alternatives in rows 2 to 6,
    // spare rows from 7 on.
    if (g.Rows() < N + 10) g.setRows(N + 10);
    Guards::DoEvents(m.mCallFromDoEvents);

    if (m.mcUDColsDefs.isEmpty()) {
        g.setCols(m.mposUDCol + M + 1);
    } else {
        // The count includes column 0: with mposUDCol = 5 and M = 3 there are 9 columns, and the
        // objectives take 6 to 8.
        g.setCols(m.mposUDCol + M + 1);
        for (const clsUDColDefs &ud : m.mcUDColsDefs) {
            // A position outside the grid, or 0, which is the AID column, is skipped.
            if (ud.UDColPosition <= 0 || ud.UDColPosition >= g.Cols()) continue;
            g.setColKey(ud.UDColPosition, ud.UID);
            g.setTextMatrix(1, ud.UDColPosition, ud.UDColName);
            // With no alternatives the range would run from row 2 back to row 1, hence the test on
            // N.
            if (N > 0) g.setCell(flexcpBackColor, 2, ud.UDColPosition, N + 1, ud.UDColPosition, veryLightGreen());
        }
    }
    g.setTextMatrix(1, m.mposTotals, QStringLiteral("Total"));
    g.setTextMatrix(1, m.mposCosts, QStringLiteral("Costs"));
    g.setTextMatrix(1, m.mposIndex, QString());
    g.setTextMatrix(1, 0, QStringLiteral("AID"));
    g.setTextMatrix(1, m.mposAlts, QStringLiteral("Alternative"));
    g.setTextMatrix(1, m.mposMID, QStringLiteral("Map Key"));
    g.setColKey(m.mposTotals, QStringLiteral("Total"));
    g.setColKey(m.mposCosts, QStringLiteral("Costs"));
    g.setColKey(m.mposIndex, QStringLiteral("Index"));
    g.setColKey(0, QStringLiteral("AID"));
    g.setColKey(m.mposAlts, QStringLiteral("Alternat"));
    g.setColKey(m.mposMID, QStringLiteral("MID"));

    // The flags are indexed by objective number k, not by grid column; dataGridHeadingsAdjust
    // subtracts mposUDCol to read them.
    v.mColHasPriority.assign(size_t(g.Cols()) + 1, false);
    v.mcColParents.Clear();
    const ProcessState &opt = gProcess();
    for (int k = 1; k <= M; ++k) {
        const int c = m.mposUDCol + k;
        const TreeNode &node = leaves[k - 1];
        const QString nid = keys[size_t(k)];
        auto guarded = [&](auto &&f) {
            // The first objective's steps report their faults; later ones are skipped quietly.
            if (k == 1) f();
            else Guards::Quietly("setDataGridHeadings", f);
        };
        guarded([&] {
            g.setColKey(c, nid);
            const TreeNode parent = node.Parent();
            if (!parent.isNull()) v.mcColParents.Add(parent.Key(), nid);
        });
        QString heading;
        if (opt.gShowFullPath) {
            QString path = w.shorten(node.FullPath(), 2);
            heading = Functions::fcnDataGridHeadingText(path);
        } else {
            heading = node.Text().trimmed();
        }
        g.setTextMatrix(1, c, heading);
        v.mColHasPriority[size_t(k)] = Nodes::calcGpriority(m, node) != 0.0;
        guarded([&] {
            // Only a missing definition is built; an existing one keeps its values through later
            // layouts.
            if (m.mcGridColsDefs.Exists(nid)) return;
            clsGridColumn def;
            def.ColumnKey = nid;
            def.WRT = nid;   // the objective the column's data are judged under
            QString last = heading;
            def.ColumnName = modCheckers::fcnLastLineOf(last);
            def.ColumnPos = qint16(c);
            def.ColumnDataType = qint16(g.ColDataType(c));
            // N1, in either case, and a node with no parent leave ColumnParentID empty.
            if (nid.compare(QLatin1String("N1"), Qt::CaseInsensitive) != 0 && !node.Parent().isNull())
                def.ColumnParentID = node.Parent().Key();
            DataGridEdits::addGridColumnDefinition(m, def);
        });
        Guards::Quietly("setDataGridHeadings", [&] {
            if (m.mcLLcritFormulas.isEmpty()) {
                g.setTextMatrix(0, c, QString());
                return;
            }
            const llCritFormula *f = m.mcLLcritFormulas.Find(nid);
            if (!f) {
                g.setTextMatrix(0, c, QString());
                return;
            }
            // A blank type, or one that is not a number from 0 to 9, leaves the cell's text as it
            // was; only a missing formula clears it.
            const QString ftype = f->FType.trimmed();
            if (ftype.isEmpty()) return;
            bool ok = false;
            const double code = ftype.toDouble(&ok);
            if (ok && code >= 0 && code <= 9) g.setTextMatrix(0, c, formulaTypeName(*this, int(code)));
        });
    }

    // A fault in the closing steps is reported only when there are no objectives; otherwise it is
    // passed over and the next step still runs.
    auto tail = [&](auto &&f) {
        if (M > 0) Guards::Quietly("setDataGridHeadings", f);
        else f();
    };
    // This must follow the loop, because it greys headings by mColHasPriority and fits row heights
    // to the heading text.
    tail([&] { dataGridHeadingsAdjust(); });
    tail([&] {
        // Either column 0 or the index column is shown, the other getting width 0. Row 2 shows
        // mDataGridAIDs[1] or the index 1.
        if (opt.gShowGlobalAltIDs) {
            g.setCell(flexcpAlignment, 1, 0, int(flexAlignCenterCenter));
            for (int r = 2; r <= N + 1 && r < g.Rows(); ++r)
                g.setTextMatrix(r, 0, size_t(r - 1) < v.mDataGridAIDs.size() ? v.mDataGridAIDs[size_t(r - 1)] : QString());
            g.setColWidth(0, 600);
            g.setColWidth(m.mposIndex, 0);
        } else {
            g.setColWidth(m.mposIndex, 600);
            g.setCell(flexcpAlignment, 1, m.mposIndex, int(flexAlignCenterCenter));
            g.setTextMatrix(1, m.mposIndex, QString());
            for (int r = 2; r <= N + 1 && r < g.Rows(); ++r) g.setTextMatrix(r, m.mposIndex, QString::number(r - 1));
            g.setColWidth(0, 0);
        }
        // Comes after both branches because it overrides the width either one has just set.
        if (m.mShowNoneAidOrIndex == 0) {
            g.setColWidth(m.mposIndex, 0);
            g.setColWidth(0, 0);
        }
        g.setCell(flexcpAlignment, 0, m.mposTotals, int(flexAlignCenterCenter));
    });
    if (!m.mcUDColsDefs.isEmpty() && w.toolState(QStringLiteral("ID_ViewUDcolumns")) != 0)
        tail([&] { subToggleUDcolumns(); });
}

void DataGridCommands::dataGridHeadingsAdjust() {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    FlagGuard<bool> ie(m.mIEDataEnter, true);
    const int first = m.mposUDCol + 1;
    for (int c = first; c < g.Cols(); ++c) {
        g.setColAlignment(c, flexAlignCenterCenter);
        // Set after the column's alignment, so the heading stays top left above centred data.
        g.setCell(flexcpAlignment, 1, c, int(flexAlignLeftTop));
        const size_t k = size_t(c - m.mposUDCol);
        if (k < v.mColHasPriority.size() && !v.mColHasPriority[k]) g.setCell(flexcpForeColor, 1, c, buttonShadow());
    }
    const int row = g.Row(), col = g.Col();
    // Bold is applied before the heights are fitted, since bold text can wrap onto more lines.
    if (g.Cols() > 0) g.setCell(flexcpFontBold, 1, 0, 1, g.Cols() - 1, true);
    if (row >= 0 && row != g.Row()) g.setRow(row);
    vsElDataTabBottom_ResizeChildren();
    // Passing row 1 refits the heading rows and puts every row below at the minimum height;
    // passing the first objective column spreads its width to the others.
    if (first < g.Cols()) flxData_AfterUserResize(1, first);
    w.setDataGridHeadingsAdjusted(true);
    if (col >= 0 && col < g.Cols() && col != g.Col()) g.setCol(col);
    g.setVisible(true);
}

void DataGridCommands::flxData_AfterUserResize(int Row, int Col) {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    // The earlier redraw state is put back at the end, so a caller that had drawing off keeps it
    // off.
    const bool redraw = g.Redraw();
    g.setRedraw(false);
    FlagGuard<bool> resizing(v.mDataResizing, true);
    const int first = m.mposUDCol + 1, last = g.Cols() - 1;
    const double fontSize = m.mDataGridFontsize > 0 ? double(m.mDataGridFontsize) : g.FontSize();
    // The lowest row height is 30 per unit of font size: size 9 gives 270, and 8.25 gives 247.5,
    // rounded to 248.
    const int minimum = int(std::lround(fontSize * 30));
    v.mDataCol0Width = g.ColWidth(0);
    // One resized objective column sets the width of all of them; resizing a column to their left
    // changes none.
    if (Col >= first && Col <= last)
        for (int c = first; c <= last; ++c) g.setColWidth(c, g.ColWidth(Col));
    auto spread = [&](int h) {
        for (int r = 2; r < g.Rows(); ++r) g.setRowHeight(r, h);
        v.mDataRowHeight = h;
    };
    // Only the two heading rows are fitted: every row below gets one height
    // of its own at once, so fitting them would be thrown away. They are
    // fitted in the font the grid's cells take: a refill gives it to its
    // cells only after its headings, and a heading row fitted in the smaller
    // font of the grid itself would cut its last line.
    if (first <= last && m.mDataGridFontsize > 0) {
        if (!m.mDataGridFontName.isEmpty()) g.setCell(flexcpFontName, 0, 0, 1, last, m.mDataGridFontName);
        g.setCell(flexcpFontSize, 0, 0, 1, last, double(m.mDataGridFontsize));
    }
    if (first <= last) {
        if (Row < 2) {
            g.AutoSizeRowHeights(first, last, 0, 1);
            spread(minimum);
        } else {
            // The height is read before spread overwrites it. At a minimum of 270, a row dragged
            // to 200 gives 270 everywhere, and one dragged to 400 gives 400.
            const int h = std::max(g.RowHeight(Row), minimum);
            g.setRowHeightMin(minimum);
            g.AutoSizeRowHeights(first, last, 0, 1);
            spread(h);
        }
    }
    if (!w.mEnteringDataGrid()) w.subPlaceMapIndicators();
    g.setRedraw(redraw);
    // vsElDataTabBottom_ResizeChildren applies this width at the next layout.
    if (first <= last) m.mDataGridColWidth = g.ColWidth(first);
}

void DataGridCommands::vsElDataTabBottom_ResizeChildren() {
    FlexGrid *data = w.flxData();
    if (!data || m.mCallFromDoEvents || w.mHoldDataTabLayout()) return;
    const int first = m.mposUDCol + 1;
    if (data->Cols() <= first) return;   // no covering-objective column
    // Zero counts as not yet set and is replaced by a default.
    if (m.mDataGridColWidth == 0) m.mDataGridColWidth = 2000;
    if (m.mDataZeroColWidth == 0) m.mDataZeroColWidth = 600;
    if (!w.mKeepDataColWidths()) {
        data->setRedraw(false);
        if (m.mDataGridColWidth > 0 && m.mDataGridColWidth != data->ColWidth(first))
            for (int c = first; c < data->Cols(); ++c) data->setColWidth(c, m.mDataGridColWidth);
        // The floor is checked after the stored width is applied: a stored 800 is set first and
        // then widened to 1000.
        if (data->ColWidth(first) < 1000)
            for (int c = first; c < data->Cols(); ++c) data->setColWidth(c, 1000);
        data->setRedraw(true);
    }
    // Scrolls the current column to the left edge, but only when it is an objective's column.
    if (data->Col() > m.mposUDCol) data->setLeftCol(data->Col());
}
