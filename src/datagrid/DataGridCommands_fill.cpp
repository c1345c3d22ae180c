// Filling the data grid from the model (the data view), the marks of the
// active alternatives, and the helpers every data grid member shares.
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelContext.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridTotals.h"

#include "common/Conversions.h"
#include "common/Guards.h"
#include "common/clsColors.h"
#include "common/strBas.h"
#include "hierarchy/TreeNodes.h"
#include "platform/grid/FlexGrid.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/DataGridEdits.h"

#include <QSet>

#include <algorithm>
#include <optional>
#include <cmath>

namespace DataGridSupport {

DataGridView &view(DataGridCommands &c) { return c.view(); }

QColor lightYellow() { return clsColors::toColor(clsColors::instance().qvLightYellow); }
QColor skyBlue2() { return clsColors::toColor(clsColors::instance().qvSkyBlue2); }
QColor veryLightGreen() { return clsColors::toColor(clsColors::instance().qvVeryLightGreen); }
QColor activeBorder() { return QColor(180, 180, 180); }
QColor buttonShadow() { return QColor(160, 160, 160); }
QColor modeBlue() { return QColor(0, 0, 255); }
QColor pairwiseTeal() { return QColor(0, 128, 128); }
QColor mustRed() { return QColor(255, 0, 0); }

int formulaType(const ModelContext &m, const QString &WRT) {
    const llCritFormula *f = m.mcLLcritFormulas.Find(WRT);
    if (!f) return 8;
    const std::optional<double> n = Conv::fcnParseNumber(f->FType, QLocale::c());
    return n ? int(*n) : 8;
}

QString formulaTypeName(DataGridCommands &c, int code) {
    DataGridHost &w = c.host();
    if (code >= 0 && size_t(code) < w.mFormulaTypeNames().size()) return w.mFormulaTypeNames()[size_t(code)];
    static const char *const names[] = {"", "INCR", "DECR", "DIRECT", "RATINGS", "STEP", "", "", "NONE", "Pairwise"};
    return code >= 0 && code <= 9 ? QString::fromLatin1(names[code]) : QString();
}

QString fmt(const ModelContext &m, double value) { return Conv::Format(value, m.mFmtStr, QLocale()); }

QString costText(const QString &data) {
    if (data.trimmed().isEmpty()) return QString();
    // A stored cost: its stored form first (a point for the decimals, which
    // the user's locale may read as a thousands mark), then another locale's.
    const std::optional<double> d = Conv::fcnReadAnyNumber(data);
    if (!d) return QString();
    if (*d == std::floor(*d)) return Conv::Format(*d, QStringLiteral("0"), QLocale());
    return Conv::Format(*d, QStringLiteral("0.##"), QLocale());
}

int coveringCols(DataGridCommands &c) {
    ModelContext &m = c.model();
    DataGridHost &w = c.host();
    const FlexGrid *g = w.flxData();
    return g ? std::max(0, g->Cols() - m.mposUDCol - 1) : 0;
}

void fitColumn(FlexGrid &g, int col) {
    const FlexAutoSizeMode mode = g.AutoSizeMode();
    g.setAutoSizeMode(flexAutoSizeColWidth);
    g.AutoSize(col, col, false, 240);   // a little room, so that no name wraps
    g.setAutoSizeMode(mode);
}

void writeValue(ModelContext &m, const QString &AID, const QString &WRT, double value) {
    DataGridEdits::setAlternativeValue(m, AID, WRT, value);
}

QString rowAlternativeName(DataGridCommands &c, int row) {
    ModelContext &m = c.model();
    DataGridHost &w = c.host();
    const FlexGrid *g = w.flxData();
    if (!g || row < 0 || row >= g->Rows()) return QString();
    const QString AID = g->TextMatrix(row, 0);
    if (const AltGlobal *a = AID.isEmpty() ? nullptr : m.mcAltsGlobal.Find(AID); a && !a->AltName.trimmed().isEmpty())
        return a->AltName.trimmed();
    const QString shown = m.mposAlts < g->Cols() ? g->TextMatrix(row, m.mposAlts).trimmed() : QString();
    return shown.isEmpty() ? AID : shown;
}

QString objectiveCaption(ModelContext &m, const QString &WRT) {
    if (WRT == QLatin1String("N0")) return QStringLiteral("Costs");
    const TreeNode n = TreeSupport::treeNode(m, WRT);
    if (n.isNull()) return WRT;
    const QString caption = strBas::fcnStripPriorityText(n.Text()).trimmed();
    return caption.isEmpty() ? WRT : caption;
}

bool refreshDataCellsInPlace(DataGridCommands &c, DataGrid::CellRecords *placed) {
    ModelContext &m = c.model();
    DataGridHost &w = c.host();
    DataGridView &v = view(c);
    if (v.mDontFillDataGrid || v.mshowValuesOnDataGrid || !w.flxData()) return false;
    FlexGrid &g = *w.flxData();
    if (int(m.mPID) == 1 || m.mIsCombinedChecked || m.mIdealAltInDataGrid) return false;
    const int N = m.mcAltsGlobal.Count();
    const int M = int(m.mDataGridColNIDs.size()) - 1;
    if (M < 1 || int(v.mDataGridAIDs.size()) != N + 1 || N + 1 >= g.Rows() || m.mposUDCol + M >= g.Cols()) return false;
    if (m.mDataGridColNIDs != DataGrid::coveringObjectives(m)) return false;
    for (const clsGridColumn &def : m.mcGridColsDefs)
        if (def.UserDefined) return false;
    // The rows must show the same alternatives, key for key, as the fill placed them.
    for (int k = 1; k <= N; ++k) {
        const QString &AID = m.mcAltsGlobal.Item(k).AID;
        if (AID != v.mDataGridAIDs[size_t(k)] || g.TextMatrix(k + 1, 0) != AID || AID == QLatin1String("A0")) return false;
    }
    // Pairwise columns take their heading from the values the fill meets, so
    // only columns whose cells show the datum or its intensity, or nothing, qualify.
    std::vector<int> types(size_t(M) + 1, 8);
    for (int j = 1; j <= M; ++j) {
        types[size_t(j)] = formulaType(m, m.mDataGridColNIDs[size_t(j)]);
        if (types[size_t(j)] != 8 && (types[size_t(j)] < 1 || types[size_t(j)] > 5)) return false;
    }

    const bool redraw = g.Redraw();
    g.setRedraw(false);
    const QColor greyBar = activeBorder();
    // The records by cell as the caller placed them, else found in one pass.
    std::optional<DataGrid::CellRecords> found;
    if (!placed || !placed->covers(m.mcAltsGlobal, m.mDataGridColNIDs)) {
        found.emplace(m.mcAltsGlobal, m.mDataGridColNIDs, &m.mcAltsValues, &m.mcAltsData);
        placed = &*found;
    }
    DataGrid::CellRecords &cells = *placed;
    FlagGuard<const DataGrid::CellRecords *> fillCells(v.mFillCells, &cells);
    // Which cells show something, as the totals ask: the cells written here
    // are known, a column left as it is shows what it showed.
    std::vector<char> shown(size_t(N) * size_t(M), 0);
    for (int j = 1; j <= M; ++j)
        if (types[size_t(j)] == 8)
            for (int k = 1; k <= N; ++k) shown[size_t(k - 1) * size_t(M) + size_t(j - 1)] = !g.TextMatrix(k + 1, m.mposUDCol + j).isEmpty();
    auto step = [](auto &&f) { Guards::Quietly("refreshDataCellsInPlace", f); };
    bool allWritten = true;
    const QString none;
    for (int k = 1; k <= N; ++k) {
        const int r = k + 1;
        const AltGlobal &alt = m.mcAltsGlobal.Item(k);
        g.setTextMatrix(r, m.mposAlts, alt.AltName.trimmed());
        g.setTextMatrix(r, m.mposMID, alt.MID);
        const AltData *cost = m.mcAltsData.Find(alt.AID + QStringLiteral("N0"));
        g.setTextMatrix(r, m.mposCosts, cost ? costText(cost->Data) : QString());
        for (int j = 1; j <= M; ++j) {
            const int type = types[size_t(j)];
            if (type == 8) continue;   // the fill writes nothing there either
            bool written = false;
            step([&] {
                const int c = m.mposUDCol + j;
                const AltData *d = cells.datum(k, j);
                const AltValue *val = cells.value(k, j);
                // The cell takes the record's own text (no copy of it is made to hand it over).
                const QString *text = &none;
                if (d) {
                    text = &d->Data;
                    if (type > 3)
                        if (const Intensity *in = m.mcIntensities.Find(d->Data)) text = &in->IntensityName;
                }
                g.setTextMatrix(r, c, *text);
                shown[size_t(k - 1) * size_t(M) + size_t(j - 1)] = !text->isEmpty();
                // A cell without a value has no bar, as after the fill's clear.
                if (val) g.setCellFlood(r, c, greyBar, val->Value * 100.0);
                else g.setCellFlood(r, c, QColor(), 0.0);
                written = true;
            });
            allWritten = allWritten && written;
        }
    }
    // A cell whose writing failed is read from the grid after all.
    if (allWritten) cells.setShown(std::move(shown));
    m.mFlxDataUpToDate = true;
    c.calcTotals(0);
    g.setRedraw(redraw);
    return true;
}

} // namespace DataGridSupport

using namespace DataGridSupport;


void DataGridCommands::subSetDataGridWithData() {
    DataGridView &v = view();
    if (v.mDontFillDataGrid) return;
    // What the fill itself writes to the model (the pairwise columns' formula
    // type, the marks of the active alternatives) is in the grid it draws.
    const auto mine = ownEdit();
    FlexGrid &g = *w.flxData();
    // A large model's grid takes seconds: its window, once due, counts the
    // alternatives drawn (inside another command it speaks through that one's).
    ProgressWindow progress(QObject::tr("Filling the data grid..."), w.promptParent(), ProgressWindow::usuallyQuick());
    const bool coverWas = w.coverVisible();
    m.mIEDataEnter = true;
    v.mshowValuesOnDataGrid = false;
    if (w.tlbMain() && w.tlbMain()->ToolExists(QStringLiteral("ID_DataViewDataValues")))
        w.tlbMain()->Tools(QStringLiteral("ID_DataViewDataValues")).setCaption(QStringLiteral("Value&s"));
    g.setEditable(flexEDKbdMouse);
    g.setRedraw(false);
    g.Clear();
    w.pCoverOn(true, false, QString());
    setDataGridHeadings();
    // The headings' layout turns the grid's drawing back on; every cell
    // written with it on would ask the shown window for a repaint of its own.
    g.setRedraw(false);

    const int N = m.mcAltsGlobal.Count();
    const int M = int(m.mDataGridColNIDs.size()) - 1;
    v.mDataGridAIDs.assign(size_t(N) + 1, QString());
    std::vector<bool> pairwise(size_t(std::max(M, 0)) + 1, false);
    const bool combined = int(m.mPID) == 1 || m.mIsCombinedChecked;
    const QString pid = QString::number(int(m.mPID));
    std::vector<int> types(size_t(std::max(M, 0)) + 1, 8);
    for (int k = 1; k <= M; ++k) types[size_t(k)] = formulaType(m, m.mDataGridColNIDs[size_t(k)]);
    // The bar colours and the number format's locale are made once for the
    // whole fill, and each bar is written in one call.
    const QColor yellowBar = lightYellow(), greyBar = activeBorder();
    const QLocale locale;
    auto number = [&](double x) { return Conv::Format(x, m.mFmtStr, locale); };
    // Every cell's records found once by position, not by a key per cell.
    bool dataShown = false;
    for (int k = 1; k <= M && !combined; ++k) dataShown = dataShown || (types[size_t(k)] >= 1 && types[size_t(k)] <= 5);
    const DataGrid::CellRecords cells(m.mcAltsGlobal, m.mDataGridColNIDs, &m.mcAltsValues, dataShown ? &m.mcAltsData : nullptr);
    FlagGuard<const DataGrid::CellRecords *> fillCells(v.mFillCells, &cells);
    auto bar = [&](int r, int c, const QColor &colour, double value) { g.setCellFlood(r, c, colour, value * 100.0); };
    // Each cell is written on its own: a missing record leaves only that cell empty.
    auto step = [](auto &&f) { Guards::Quietly("subSetDataGridWithData", f); };

    for (int k = 1; k <= N; ++k) {
        const int r = k + 1;
        if (r >= g.Rows()) break;
        if ((k & 63) == 1) progress.count(k - 1, N, QObject::tr("Filling the data grid: alternative %1 of %2...").arg(k).arg(N));
        const AltGlobal &alt = m.mcAltsGlobal.Item(k);
        const QString AID = alt.AID;
        g.setTextMatrix(r, 0, AID);
        v.mDataGridAIDs[size_t(k)] = AID;
        g.setTextMatrix(r, m.mposAlts, alt.AltName.trimmed());
        g.setTextMatrix(r, m.mposMID, alt.MID);
        for (const clsGridColumn &def : m.mcGridColsDefs) {
            if (!def.UserDefined || def.ColumnPos <= 0 || def.ColumnPos >= g.Cols()) continue;
            g.setColKey(def.ColumnPos, def.ColumnKey);
            g.setColDataType(def.ColumnPos, def.ColumnDataType);
            if (const clsUDColData *d = m.mcUDColsData.Find(pid + AID + def.ColumnKey))
                g.setTextMatrix(r, def.ColumnPos, d->Data);
        }
        if (const AltData *cost = m.mcAltsData.Find(AID + QStringLiteral("N0")))
            g.setTextMatrix(r, m.mposCosts, costText(cost->Data));

        if (AID == QLatin1String("A0")) {
            for (int j = 1; j <= M; ++j) bar(r, m.mposUDCol + j, yellowBar, 1.0);
            continue;
        }
        for (int j = 1; j <= M; ++j) {
            step([&] {
                const int c = m.mposUDCol + j;
                const int type = types[size_t(j)];
                const AltValue *val = cells.value(k, j);
                if (combined) {
                    if (type == 9) {
                        if (val && float(val->Value) > 0.0f) {
                            g.setTextMatrix(r, c, number(float(val->Value)));
                            bar(r, c, yellowBar, val->Value);
                        }
                    } else if (type != 8 && type >= 1 && type <= 7 && val) {
                        g.setTextMatrix(r, c, number(float(val->Value)));
                        bar(r, c, greyBar, val->Value);
                    }
                    return;
                }
                const AltData *d = cells.datum(k, j);
                switch (type) {
                case 1:
                case 2:
                case 3:
                    if (d) g.setTextMatrix(r, c, d->Data);
                    if (val) bar(r, c, greyBar, val->Value);
                    break;
                case 4:
                case 5:
                    if (d) {
                        const Intensity *in = m.mcIntensities.Find(d->Data);
                        g.setTextMatrix(r, c, in ? in->IntensityName : d->Data);
                    }
                    if (val) bar(r, c, greyBar, val->Value);
                    break;
                case 9:
                    // Shown at single precision; the stored value itself is left as it is.
                    if (val && float(val->Value) > 0.0f) {
                        g.setTextMatrix(r, c, number(float(val->Value)));
                        bar(r, c, yellowBar, val->Value);
                        pairwise[size_t(j)] = true;
                    }
                    break;
                default: break;
                }
            });
        }
    }
    for (int j = 1; j <= M; ++j) {
        if (!pairwise[size_t(j)]) continue;
        step([&] {
            const int c = m.mposUDCol + j;
            g.setCell(flexcpForeColor, 0, c, pairwiseTeal());
            g.setTextMatrix(0, c, formulaTypeName(*this, 9));
            const QString WRT = m.mDataGridColNIDs[size_t(j)];
            if (m.mcLLcritFormulas.Exists(WRT)) {
                m.setCurrentObjFormula(WRT);
                DataGridEdits::setFormulaType(m, WRT, QStringLiteral("9"));
            }
        });
    }

    if (g.Rows() > 2) g.setRowHeightMin(g.RowHeight(2) + 10);
    const int lastRow = g.Rows() - 1, lastCol = g.Cols() - 1;
    if (lastRow >= 0 && lastCol >= 0) {
        if (!m.mDataGridFontName.isEmpty()) g.setCell(flexcpFontName, 0, 0, lastRow, lastCol, m.mDataGridFontName);
        g.setCell(flexcpFontSize, 0, 0, lastRow, lastCol, m.mDataGridFontsize > 0 ? double(m.mDataGridFontsize) : 12.0);
    }
    m.mFlxDataUpToDate = true;
    CheckAcitiveAltsInDataFlex();
    calcTotals(0);
    g.setRedraw(true);
    if (!coverWas) w.pCoverOn(false);
    if (!w.mWindowSwitchInProgress()) m.mIEDataEnter = false;
}

void DataGridCommands::CheckCollectionOfAlternativesInDataGrid(const KeyedCollection<QString> &alts) {
    FlexGrid &g = *w.dataGridView()->flxData;
    const QColor heading = g.Cell(flexcpBackColor, 1, m.mposAlts).value<QColor>();
    if (g.Rows() > 2) {
        // Rows without an alternative carry no check box.
        const int lastAlt = std::min(m.mcAltsGlobal.Count() + 1, g.Rows() - 1);
        if (lastAlt >= 2) g.setCell(flexcpChecked, 2, m.mposAlts, lastAlt, m.mposAlts, int(flexUnchecked));
        if (lastAlt + 1 < g.Rows()) g.setCell(flexcpChecked, lastAlt + 1, m.mposAlts, g.Rows() - 1, m.mposAlts, int(flexNoCheckbox));
        g.setCell(flexcpBackColor, 2, m.mposAlts, g.Rows() - 1, m.mposAlts, heading);
    }
    // Keys compare exactly; one set of them, not a walk of the list per row.
    QSet<QString> marked;
    marked.reserve(alts.Count());
    for (const QString &item : alts) marked.insert(item);
    for (int k = 1; k <= m.mcAltsGlobal.Count() && k + 1 < g.Rows(); ++k) {
        if (!marked.contains(m.mcAltsGlobal.Item(k).AID)) continue;
        g.setCell(flexcpChecked, k + 1, m.mposAlts, int(flexChecked));
        g.setCell(flexcpBackColor, k + 1, m.mposAlts, skyBlue2());
    }
    subCollectSelectedAlts();
}

void DataGridCommands::CheckAcitiveAltsInDataFlex() { CheckCollectionOfAlternativesInDataGrid(m.mcAltsActive); }

void DataGridCommands::subCollectSelectedAlts() {
    DataGridView &v = view();
    v.cSelectedAlts.Clear();
    FlexGrid &g = *v.flxData;
    // A row past the grid's end or a key met twice ends the walk; what was added stays.
    for (int r = 2; r <= m.mcAltsGlobal.Count() + 1 && r < g.Rows(); ++r) {
        if (g.Cell(flexcpChecked, r, m.mposAlts).toInt() != flexChecked) continue;
        const QString AID = g.TextMatrix(r, 0);
        if (AID.isEmpty() || v.cSelectedAlts.Exists(AID)) break;
        v.cSelectedAlts.Add(AID, AID);
    }
}
