/*
 * Shows the model's stored values as a grid of alternatives by covering objectives and can read
 * the grid's text back into the model. The way out runs from the stored values through one
 * formatted text and one value bar per cell; the way back clears the alternatives' values first
 * and then takes only what the cells hold. The other grid methods work through flxValues without
 * testing it, so subCreateControls has to run before them. The end of an edit is handed to the
 * callback given at construction, and nothing is written to the model here at that point.
 */
#include "datagrid/ValuesGridView.h"

#include "model/Formulas.h"
#include "common/Guards.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridTotals.h"
#include "common/ProcessState.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/DataGridEdits.h"

#include <QBoxLayout>

using namespace DataGridSupport;

namespace {

constexpr int kObjectiveColWidth = 1500;   // twips
constexpr int kNameColWidth = 2400;

} // namespace

// The window owns this object as its QObject parent. The model is held by reference and must
// outlive the view.
ValuesGridView::ValuesGridView(ModelContext &m, QWidget *window, std::function<void(int, int)> afterEdit)
    : QObject(window), m(m), mAfterEdit(std::move(afterEdit)) {
    setObjectName(QStringLiteral("ValuesGridView"));
}

// The grid is a child of the page, so the page deletes it; flxValues is only a plain pointer to
// it.
void ValuesGridView::subCreateControls(QWidget *page) {
    auto *layout = qobject_cast<QBoxLayout *>(page->layout());
    if (!layout) layout = new QVBoxLayout(page);
    flxValues = new FlexGrid(page);
    flxValues->setObjectName(QStringLiteral("flxValues"));
    flxValues->setRows(2);
    flxValues->setCols(2);
    flxValues->setFixedRows(1);
    // With no fixed column the names in column 0 are ordinary cells, so flxValues_BeforeEdit has
    // to refuse typing there.
    flxValues->setFixedCols(0);
    flxValues->setSelectionMode(flexSelectionListBox);
    flxValues->setAllowUserResizing(flexResizeColumns);
    flxValues->setEditable(flexEDKbdMouse);
    flxValues->setScrollTips(true);
    // The selected rows (the active alternatives) stay readable, value bars included.
    flxValues->setBackColorSel(skyBlue2());
    flxValues->setForeColorSel(QColor(0, 0, 0));
    flxValues->setWordWrap(true);
    layout->addWidget(flxValues, 1);

    connect(flxValues, &FlexGrid::Click, this, [this] { flxValues_Click(); });
    connect(flxValues, &FlexGrid::BeforeScrollTip, this, [this](int row) { flxValues_ShowScrollTip(row); });
    connect(flxValues, &FlexGrid::BeforeEdit, this,
            [this](int row, int col, bool &cancel) { flxValues_BeforeEdit(row, col, cancel); });
    // The callback is called without a test, and an empty std::function would throw here.
    connect(flxValues, &FlexGrid::AfterEdit, this, [this](int row, int col) { mAfterEdit(row, col); });
}

void ValuesGridView::subSwitchInValuesGrid() {
    subSetValuesGrid();
    HighlightActiveAltsInFlexValues();
}

void ValuesGridView::subSetValuesGrid() {
    ModelContext &model = m;
    FlexGrid &g = *flxValues;
    // The earlier redraw state is put back at the end rather than simply switched on, so a caller
    // that has already stopped redrawing keeps it stopped.
    const bool redraw = g.Redraw();
    g.setRedraw(false);
    mColNIDs = DataGrid::coveringObjectives(model);
    // Entry 0 of the list is unused: a list of four entries means M = 3 objectives and, with the
    // name column, four grid columns.
    const int M = int(mColNIDs.size()) - 1;
    const int N = ModelFields::altsGlobal(model).Count();
    g.Clear();
    g.setRows(N + 1);
    g.setCols(M + 1);
    g.setFontSize(ModelFields::dataGridFontSize(model) > 0 ? ModelFields::dataGridFontSize(model) : 10);

    g.setTextMatrix(0, 0, QStringLiteral("Alternative"));
    g.setColWidth(0, kNameColWidth);
    g.setColAlignment(0, flexAlignLeftCenter);
    for (int j = 1; j <= M; ++j) {
        const QString &WRT = mColNIDs[size_t(j)];
        const NodeDefs *d = ModelFields::nodeDef(model, WRT);
        // An objective without a definition is headed by its key, so the column can still be told
        // apart.
        g.setTextMatrix(0, j, d ? d->NodeName : WRT);
        g.setColKey(j, WRT);
        g.setColWidth(j, kObjectiveColWidth);
        g.setColAlignment(j, flexAlignRightCenter);
        g.setFixedAlignment(j, flexAlignCenterCenter);
    }
    g.setColKey(0, QStringLiteral("Alternat"));

    for (int k = 1; k <= N; ++k) {
        const AltGlobal &alt = ModelFields::altsGlobal(model).Item(k);
        g.setTextMatrix(k, 0, alt.AltName);
        g.setRowData(k, alt.AID);
        for (int j = 1; j <= M; ++j) {
            // A cell that cannot be shown stays empty; the others are still filled.
            Guards::Quietly("subSetValuesGrid", [&] {
                const QString &WRT = mColNIDs[size_t(j)];
                const int type = formulaType(m, WRT);
                const AltValue *val = ModelFields::altsValues(model).Find(alt.AID + WRT);
                // Judged objectives show only values above 0, as the data grid's values view does.
                const bool judged = type == 8 || type == 9;
                const float x = val ? float(val->Value) : 0.0f;
                // For types 8 and 9 a missing record counts as 0 and stays blank. For other types
                // only a missing record is blank, so a stored 0 or a negative value is still
                // shown.
                if (judged ? x <= 0.0f : !val) return;
                g.setTextMatrix(k, j, fmt(m, x));
                g.setCell(flexcpFloodColor, k, j, judged || alt.AID == QLatin1String("A0") ? lightYellow() : activeBorder());
                // The bar takes a percentage: a value of 0.25 fills a quarter of the cell.
                g.setCell(flexcpFloodPercent, k, j, double(x) * 100.0);
            });
        }
    }
    // Every heading and name fits its column.
    g.setAutoSizeMode(flexAutoSizeColWidth);
    g.AutoSize(0, M, false, 120);
    // Automatic sizing can also narrow a column, so its result is used only where it exceeds the
    // standard width.
    for (int j = 1; j <= M; ++j) g.setColWidth(j, std::max(g.ColWidth(j), kObjectiveColWidth));
    g.setColWidth(0, std::max(g.ColWidth(0), kNameColWidth));
    // A current row already on an alternative is kept; only one on the heading or on no row moves
    // to the first name.
    if (N >= 1 && g.Row() < 1) {
        g.setRow(1);
        g.setCol(0);
    }
    g.setRedraw(redraw);
}

// Row n is taken to be the n-th global alternative, so the grid must have been filled from the
// same list first. Each row is deselected before the test, which removes the selection of
// alternatives no longer active.
void ValuesGridView::HighlightActiveAltsInFlexValues() {
    ModelContext &model = m;
    FlexGrid &g = *flxValues;
    const int N = ModelFields::altsGlobal(model).Count();
    for (int n = 1; n <= N && n < g.Rows(); ++n) {
        g.setIsSelected(n, false);
        const QString &AID = ModelFields::altsGlobal(model).Item(n).AID;
        for (const QString &active : ModelFields::activeAlternatives(model))
            if (active == AID) {
                g.setIsSelected(n, true);
                break;
            }
    }
}

// Rebuilds the values from the cells' text. Columns are matched to objectives by position alone,
// so the covering objectives must be the same, in the same order, as at the last fill; otherwise
// values would land under other objectives.
void ValuesGridView::UpdateGCsFromFlxValues() {
    ModelContext &model = m;
    FlexGrid &g = *flxValues;
    // The columns are the covering objectives in walk order, as the grid was laid out.
    const std::vector<QString> objectives = DataGrid::coveringObjectives(model);
    const bool redraw = g.Redraw();
    g.setRedraw(false);
    DataGridEdits::clearAlternativeValues(model);
    for (int r = 1; r < g.Rows(); ++r) {
        const QString name = g.TextMatrix(r, 0);
        if (name.isEmpty()) continue;
        QString AID;
        // The name must match exactly, case included, and the first alternative bearing it is
        // taken.
        for (const AltGlobal &a : ModelFields::altsGlobal(model))
            if (a.AltName == name) {
                AID = a.AID;
                break;
            }
        if (AID.isEmpty()) {
            AltGlobal fresh;
            fresh.AltName = name;
            // With the counter at 7 the new alternative gets the key A7, and the counter moves to
            // 8 only after the alternative has been added.
            fresh.AID = QStringLiteral("A%1").arg(ModelFields::nextAltID(model));
            DataGridEdits::addAlternative(model, fresh);
            ++ModelFields::nextAltID(model);
            AID = fresh.AID;
        }
        for (int j = 1; j < g.Cols() && j < int(objectives.size()); ++j) {
            // A cell that cannot be taken leaves the others to be read.
            Guards::Quietly("UpdateGCsFromFlxValues", [&] {
                const QString text = g.TextMatrix(r, j);
                // An empty cell writes nothing, which differs from a typed 0: that is read as a
                // number and written.
                if (text.isEmpty()) return;
                const QString &WRT = objectives[size_t(j)];
                DataGridSupport::writeValue(m, AID, WRT, Formulas::readNumber(text));
            });
        }
    }
    g.setRedraw(redraw);
}

void ValuesGridView::flxValues_Click() { gProcess().gGridColumn = flxValues->Col(); }

// The grid receives the tip through setScrollTipText; the signal connection ignores the returned
// text. A row outside the grid gives an empty tip.
QString ValuesGridView::flxValues_ShowScrollTip(int row) {
    const QString tip = row >= 0 && row < flxValues->Rows() ? flxValues->TextMatrix(row, 0).trimmed() : QString();
    flxValues->setScrollTipText(tip);
    return tip;
}

void ValuesGridView::flxValues_BeforeEdit(int row, int col, bool &cancel) {
    // The names and headings are not values.
    if (row < 1 || col < 1) cancel = true;
}
