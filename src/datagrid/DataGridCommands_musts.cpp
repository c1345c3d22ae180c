// Musts: the lower and upper data limits of the covering objectives, the
// check of the data against them and the marks of infeasible alternatives.
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelChanges.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridTotals.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "hierarchy/TreeNodes.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/DataGridEdits.h"

using namespace DataGridSupport;

namespace {
// A datum read as a number the way the formulas read it: 0 for a text that denotes none.
float datumNumber(const QString &data) {
    // Narrowed to a single because the limits are read with fcnToSingle. A datum of 0.1 kept as a
    // double would be slightly less than a single 0.1 and would miss a lower limit of 0.1.
    const std::optional<double> v = Conv::fcnEvaluateAny(data);
    return v ? float(*v) : 0.0f;
}
} // namespace

// Worked out afresh from all the formulas, so clearing the last remaining limit lowers the flag
// again.
void DataGridCommands::setGlobalMustsFlag() {
    ModelFields::globalMustsFlag(m) = false;
    for (const llCritFormula &f : ModelFields::llcritFormulas(m))
        if (!f.GE.isEmpty() || !f.LE.isEmpty()) {
            ModelFields::globalMustsFlag(m) = true;
            return;
        }
}

// Row 0 checks all alternatives, any other number just that one. The number counts alternatives
// from 1, so alternative k is read from grid row k + 1. The results go to
// subSetFeasibilityColorsAndFlag, which does the drawing and marks the model.
void DataGridCommands::checkAndSetMusts(qint16 &row) {
    FlexGrid &g = *w.dataGridView()->flxData;
    // The list is filled only when empty. Its order must match the grid's columns, because item j
    // is taken to be the objective of the column j places after udCol.
    if (ModelFields::llcritWhileInFlxData(m).isEmpty())
        for (const QString &nid : DataGrid::coveringObjectives(m))
            if (!nid.isEmpty()) ModelFields::llcritWhileInFlxData(m).Add(nid, nid);
    qint16 first = row == 0 ? 1 : row;
    qint16 last = row == 0 ? qint16(g.Rows() - 1) : row;
    // The extra row and column let the flags be indexed from 1, like the alternatives and
    // objectives.
    std::vector<std::vector<bool>> flags(size_t(g.Rows()) + 1, std::vector<bool>(size_t(g.Cols()) + 1, false));
    const int M = ModelFields::llcritWhileInFlxData(m).Count();
    for (int k = first; k <= last && k + 1 < g.Rows(); ++k) {
        const QString AID = g.TextMatrix(k + 1, 0);
        if (AID.isEmpty()) break;
        for (int j = 1; j <= M && ModelFields::udCol(m) + j < g.Cols(); ++j) {
            // An empty cell breaks no limit, so a missing datum does not make an alternative
            // infeasible.
            if (g.TextMatrix(k + 1, ModelFields::udCol(m) + j).isEmpty()) continue;
            const QString WRT = ModelFields::llcritWhileInFlxData(m).Item(j);
            const llCritFormula *f = ModelFields::llcritFormulas(m).Find(WRT);
            if (!f) continue;
            const AltData *d = ModelFields::altsData(m).Find(AID + WRT);
            if (!d) continue;
            const float x = datumNumber(d->Data);
            // Both limits are inclusive: with a lower limit of 10, a datum of 10 passes and 9.5 is
            // flagged.
            if (!f->GE.isEmpty() && Globals::fcnToSingle(f->GE, QLocale::c()) > x) flags[size_t(k)][size_t(j)] = true;
            if (!f->LE.isEmpty() && !(Globals::fcnToSingle(f->LE, QLocale::c()) >= x)) flags[size_t(k)][size_t(j)] = true;
        }
    }
    subSetFeasibilityColorsAndFlag(flags, first, last);
}

// Paints the rows from first to last. Cells without a flag are set back to black, which is how
// marks from an earlier check disappear.
void DataGridCommands::subSetFeasibilityColorsAndFlag(std::vector<std::vector<bool>> &flags, qint16 &first, qint16 &last) {
    FlexGrid &g = *w.dataGridView()->flxData;
    const bool redraw = g.Redraw();
    FlagGuard<bool> ie(ModelFields::ieDataEnter(m), true);
    const int row = g.Row();
    int col = g.Col();
    g.setRedraw(false);
    auto flagged = [&](int k, int j) {
        // The painted columns follow the grid's width, which may exceed the flags given; a cell
        // outside them counts as feasible.
        return size_t(k) < flags.size() && size_t(j) < flags[size_t(k)].size() && flags[size_t(k)][size_t(j)];
    };
    const int lastJ = g.Cols() - ModelFields::udCol(m) - 1;
    // Starts below first, so that when no row is painted the selection's colour is left alone too.
    int lastPainted = first - 1;
    for (int k = first; k <= last && k + 1 < g.Rows(); ++k) {
        const QString AID = g.TextMatrix(k + 1, 0);
        if (AID.isEmpty()) break;
        bool any = false;
        for (int j = 1; j <= lastJ; ++j) {
            g.setCell(flexcpForeColor, k + 1, ModelFields::udCol(m) + j, flagged(k, j) ? mustRed() : QColor(0, 0, 0));
            any = any || flagged(k, j);
        }
        g.setCell(flexcpForeColor, k + 1, ModelFields::posAlts(m), any ? mustRed() : QColor(0, 0, 0));
        g.setCell(flexcpFontStrikethru, k + 1, ModelFields::posAlts(m), any);
        // One missed limit is enough to make the alternative infeasible. The model is told the
        // result either way, so a corrected datum also lifts the mark there.
        DataGridEdits::setAlternativeInfeasible(m, AID, any);
        lastPainted = k;
    }
    if (col == 1) col = 2;
    if (row >= 0 && row < g.Rows() && col >= 0 && col < g.Cols()) g.Select(row, col);
    const int k = row - 1, j = col - ModelFields::udCol(m);
    // Selected text has its own colour, so the current cell needs it set separately, and only if
    // its row was painted in this call. With udCol at 6, row 4 and column 8 look up flag 3, 2.
    if (k >= first && k <= lastPainted && j >= 1 && j <= lastJ) g.setForeColorSel(flagged(k, j) ? mustRed() : QColor(0, 0, 0));
    g.setRedraw(redraw);
}

// Typed text is checked, stored as a limit of the objective selected in the tree, and the whole
// grid is then checked again. Empty text passes the character loop and reaches the model as an
// empty limit.
void DataGridCommands::flxMusts_AfterEdit(int Row, int Col) {
    FlexGrid &musts = *w.dataGridView()->flxMusts;
    const QString text = musts.TextMatrix(Row, Col);
    // Digits and a decimal point; a leading minus sign gives a limit below zero.
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // isDigit also accepts digits of other scripts; the bound keeps to 0 to 9.
        if (ch.isDigit() && ch.unicode() < 128) continue;
        // A minus sign counts only in first place: "-5.5" passes, "5-" is refused.
        if (ch == QLatin1Char('.') || (ch == QLatin1Char('-') && i == 0)) continue;
        Prompt::MsgBox(QStringLiteral("Invalid character '") + ch + QStringLiteral("'"), Prompt::vbExclamation,
                       QStringLiteral("Quorvane"), w.promptParent());
        musts.setTextMatrix(Row, Col, QString());
        return;
    }
    const auto mine = ownEdit();   // the band shows the limit, and the feasibility is drawn below
    const TreeNode node = TreeSupport::selectedNode(m);
    if (node.isNull()) return;
    const QString WRT = node.Key();
    DataGridEdits::setMustLimit(m, WRT, Col, text);
    // Must follow the storing of the limit, since both this flag and the check below read the
    // limits from the model.
    setGlobalMustsFlag();
    // A named variable is needed because checkAndSetMusts takes its row by reference; 0 asks for
    // all rows, as a new limit can affect any alternative.
    qint16 all = 0;
    checkAndSetMusts(all);
}

void DataGridCommands::flxMusts_KeyUp(int &KeyCode, int) {
    FlexGrid &musts = *w.dataGridView()->flxMusts;
    if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) {
        if (w.flxData() && w.flxData()->isVisible()) w.flxData()->setFocus();
    } else if (KeyCode == Qt::Key_Delete) {
        musts.setTextMatrix(musts.Row(), musts.Col(), QString());
        // Called directly, so that Delete removes the limit by the same path as an edit that
        // leaves the cell empty.
        flxMusts_AfterEdit(musts.Row(), musts.Col());
    }
}
