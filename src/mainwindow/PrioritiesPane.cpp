// The priorities pane of tab 4: the local priorities of the current cluster
// (children, active alternatives or rating intensities) with bars relative
// to the largest, the node's path above them and its inconsistency, missing
// judgments and structural adjustment below.
#include "hierarchy/TreeSupport.h"
#include "platform/EventPump.h"
#include "common/Guards.h"
#include "mainwindow/PrioritiesPane.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "hierarchy/TreeViews.h"

#include "common/Conversions.h"
#include "common/clsColors.h"
#include "common/strBas.h"
#include "engine/EngineSupport.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

using namespace Engine;
using namespace TreeSupport;

namespace {


// The captions from the goal down to the node, priority groups removed; the
// tree's parent links give the levels, so a caption holding a backslash
// stays one level.
QStringList selectedPathLevels(const TreeNode &node) {
    // Prepending while walking up puts the goal first. A null node gives an empty list.
    QStringList levels;
    for (TreeNode n = node; !n.isNull(); n = n.Parent()) levels.prepend(strBas::fcnStripPriorityText(n.Text()));
    return levels;
}

QString ratioText(float r) {
    if (r == 0.0f) return QStringLiteral("0");
    // Small values get up to five decimals, so that 0.004 does not read as 0.00.
    if (r < 0.01f) return Conv::Format(double(r), QStringLiteral("#0.#####"));
    return Conv::Format(double(r), QStringLiteral("#0.#0"));
}

QString missingText(int missing) {
    return QString::number(missing) +
           (missing == 1 ? QStringLiteral("  missing judgment.") : QStringLiteral("  missing judgments."));
}

} // namespace

// w refers to the object that mHost owns, so mHost has to be declared before w, and the host
// passed in must not be null.
PrioritiesPane::PrioritiesPane(ModelContext &model, std::unique_ptr<PrioritiesPaneHost> host, QObject *parent)
    : QObject(parent), m(model), mHost(std::move(host)), w(*mHost) {}

PrioritiesPane::~PrioritiesPane() = default;

// The holder's resize refits the columns. Returning false lets the event go on to the widget
// itself.
bool PrioritiesPane::eventFilter(QObject *watched, QEvent *e) {
    if (watched == vsELCalculatedPriorities && e->type() == QEvent::Resize) vsELCalculatedPriorities_ResizeChildren();
    return false;
}

// Builds the pane once: a second call finds flxPriorities set and returns, as does a call made
// before the tab has its fifth page. The widgets belong to their Qt parents, so the pane deletes
// none of them.
void PrioritiesPane::subCreatePrioritiesPane() {
    if (flxPriorities || !w.TabPages() || w.TabPages()->count() < 5) return;
    QWidget *page = w.TabPages()->widget(4);
    auto *pageLayout = qobject_cast<QBoxLayout *>(page->layout());
    // The cast gives null both for a page without a layout and for a layout that is not a box.
    if (!pageLayout) {
        pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
    }
    vsELPrioritiesTab = new QWidget(page);
    vsELPrioritiesTab->setObjectName(QStringLiteral("vsELPrioritiesTab"));
    pageLayout->addWidget(vsELPrioritiesTab);
    auto *tab = new QVBoxLayout(vsELPrioritiesTab);
    tab->setContentsMargins(4, 4, 4, 4);

    auto *bar = new QHBoxLayout;
    static const char *const captions[] = {"Sort by &Name", "Sort by &Priority", "&Unsort"};
    for (int i = 0; i < 3; ++i) {
        cmdPrioritiesSort[i] = new QPushButton(QString::fromLatin1(captions[i]), vsELPrioritiesTab);
        cmdPrioritiesSort[i]->setObjectName(QStringLiteral("cmdPrioritiesSort%1").arg(i));
        bar->addWidget(cmdPrioritiesSort[i]);
        connect(cmdPrioritiesSort[i], &QPushButton::clicked, this, [this, i] { cmdPrioritiesSort_Click(i); });
    }
    chkNormalize = new QCheckBox(QStringLiteral("Norma&lize"), vsELPrioritiesTab);
    chkNormalize->setObjectName(QStringLiteral("chkNormalize"));
    bar->addWidget(chkNormalize);
    bar->addStretch(1);
    // clicked, unlike toggled, is not emitted by setChecked, so setting the box from code does not
    // rewrite the grid.
    connect(chkNormalize, &QCheckBox::clicked, this, [this] { chkNormalize_Click(); });
    tab->addLayout(bar);

    vsELCalculatedPriorities = new QWidget(vsELPrioritiesTab);
    vsELCalculatedPriorities->setObjectName(QStringLiteral("vsELCalculatedPriorities"));
    auto *holder = new QVBoxLayout(vsELCalculatedPriorities);
    holder->setContentsMargins(0, 0, 0, 0);
    flxPriorities = new FlexGrid(vsELCalculatedPriorities);
    flxPriorities->setObjectName(QStringLiteral("flxPriorities"));
    flxPriorities->setFrameShape(QFrame::NoFrame);
    flxPriorities->setFixedRows(0);
    flxPriorities->setFixedCols(0);
    flxPriorities->setRows(1);
    flxPriorities->setCols(4);
    flxPriorities->setGridColor(Qt::white);
    flxPriorities->setBackColor(Qt::white);
    flxPriorities->setBackColorBkg(Qt::white);
    flxPriorities->setFocusRect(flexFocusNone);
    flxPriorities->setHighLight(flexHighlightNever);
    flxPriorities->setEditable(flexEDNone);
    flxPriorities->setScrollTips(true);
    // A size of 0 means that none was chosen, and the grid keeps its own font.
    if (ModelFields::prioritiesGridFontSize(m) > 0) flxPriorities->setFontSize(ModelFields::prioritiesGridFontSize(m));
    holder->addWidget(flxPriorities);
    tab->addWidget(vsELCalculatedPriorities, 1);
    connect(flxPriorities, &FlexGrid::GotFocus, this, [this] { flxPriorities_GotFocus(); });
    connect(flxPriorities, &FlexGrid::KeyDown, this, [this](int &keyCode, int shift) { flxPriorities_KeyDown(keyCode, shift); });
    connect(flxPriorities, &FlexGrid::BeforeScrollTip, this, [this](int row) { flxPriorities_BeforeScrollTip(row); });
    // Installed last, when the grid that the filter's handler works on exists.
    vsELCalculatedPriorities->installEventFilter(this);
}

// Fills the grid with n + 5 rows: the heading in row 0, the path in row 1, element i in row i + 1,
// and three footer rows from n + 2. For n = 3 the elements take rows 2 to 4 and the footer rows 5
// to 7. The sort, the normalizing and the resize code all rely on this layout.
void PrioritiesPane::ShowPriorities(int n, QVariantList priorities, float incon, int missing, const std::vector<QString> &keys) {
    w.subConnectSynthesisEvents();
    FlexGrid *g = flxPriorities;
    if (!g) return;
    n = std::max(0, n);
    // One-based, with entry 0 unused. If the list is shorter than n, the remaining elements stay
    // at 0.
    std::vector<float> p(size_t(n) + 1, 0.0f);
    // The list holds the priorities of elements 1..n in cluster order.
    for (int i = 1; i <= n && i - 1 < priorities.size(); ++i) p[size_t(i)] = priorities.at(i - 1).toFloat();

    g->Clear();
    g->setRows(1);
    g->setRedraw(false);
    // Set before events run. A resize handled meanwhile finds a single row and leaves the
    // half-built grid alone.
    mNumPrioritiesShown = qint16(n);
    EventPump::run();
    mPrioritiesShown.assign(size_t(n) + 1, 0.0f);

    g->setRows(n + 5);
    g->setCols(4);
    g->setFixedRows(0);
    g->setFixedCols(0);
    // Column 0 is hidden but holds each element's number, which travels with its row through a
    // sort. Unsort and chkNormalize_Click depend on it.
    g->setColWidth(0, 0);
    g->setFrameShape(QFrame::NoFrame);

    const QColor blue(0, 0, 255), black(0, 0, 0);
    // This range takes in the first footer row as well; its colour is set back to black below,
    // once the footer texts are in.
    g->setCell(flexcpFontBold, 2, 1, n + 2, 1, true);
    g->setCell(flexcpForeColor, 2, 1, n + 2, 1, blue);
    g->setCell(flexcpAlignment, 0, 1, int(flexAlignCenterCenter));
    g->setCell(flexcpForeColor, 1, 1, black);
    g->setCell(flexcpAlignment, 1, 1, int(flexAlignLeftTop));
    if (ModelFields::prioritiesGridFontSize(m) != 0) g->setCell(flexcpFontSize, 1, 1, double(ModelFields::prioritiesGridFontSize(m)));
    g->setCell(flexcpFloodColor, 2, 3, n + 4, 3, clsColors::toColor(clsColors::instance().qvDarkBlue));

    g->setTextMatrix(0, 1, QStringLiteral("Priorities with respect to: "));
    const TreeNode sel = selectedNode(m);
    const QStringList levels = selectedPathLevels(sel);
    // value(0) gives an empty text for an empty list, where at(0) would fail. Each further level
    // starts a new line indented by three spaces per level: level 2 by six, level 3 by nine.
    QString path = levels.value(0);
    for (int j = 2; j <= levels.size(); ++j)
        path += QLatin1Char('\r') + QString(3 * j, QLatin1Char(' ')) + QLatin1Char('>') + levels.at(j - 1);
    g->setTextMatrix(1, 1, path);

    // Above 15 elements neither the inconsistency nor the structural adjustment is shown, and the
    // missing judgments move up to row n + 2.
    if (n <= 15) {
        g->setTextMatrix(n + 2, 1, QStringLiteral(" Inconsistency = ") + ratioText(incon));
        const NodeDefs &def = ModelFields::nodeDefs(m).Item(keyOf(sel));
        if (def.StructuralAdjust) g->setTextMatrix(n + 4, 1, QStringLiteral(" Structural Adjust is On"));
        g->setTextMatrix(n + 3, 1, QStringLiteral("      with ") + missingText(missing));
    } else {
        g->setTextMatrix(n + 2, 1, QStringLiteral("       ") + missingText(missing));
    }
    g->setCell(flexcpForeColor, n + 2, 1, n + 3, 1, black);
    if (ModelFields::prioritiesGridFontSize(m) != 0)
        g->setCell(flexcpFontSize, 0, 0, g->Rows() - 1, 2, double(ModelFields::prioritiesGridFontSize(m)));

    // Intensities win over children when names are looked up, and a node with neither lists the
    // alternatives.
    const bool children = childCount(sel) > 0;
    const bool intensities = w.comparingIntensities();
    const bool alternatives = !children && !intensities;
    // f is the first element shown. When the ideal alternative A0 leads the list and is to be
    // hidden, f becomes 2 and the others are rescaled to sum to 1: 0.3 and 0.2 become 0.6 and 0.4.
    // Row 2 then gets no number, name or value, but it still counts in the layout.
    int f = 1;
    if (alternatives && ModelFields::hideIdealAlternative(m) && n >= 1 && ModelFields::activeAlternativeCount(m) > 0 &&
        ModelFields::activeAlternatives(m).Item(1).compare(QLatin1String("A0"), Qt::CaseInsensitive) == 0) {
        f = 2;
        float s = 0.0f;
        for (int i = 2; i <= n; ++i) s += p[size_t(i)];
        if (s != 0.0f)
            for (int i = 2; i <= n; ++i) p[size_t(i)] /= s;
    }
    float max = 0.0f;
    for (int i = f; i <= n; ++i) {
        if (p[size_t(i)] > max) max = p[size_t(i)];
        // Unrounded values are kept by element number, so that Normalize can be switched without a
        // new calculation. A hidden first element stays at 0 and cannot become the maximum.
        mPrioritiesShown[size_t(i)] = p[size_t(i)];
    }

    const bool normalized = chkNormalize && chkNormalize->isChecked();
    for (int i = f; i <= n; ++i) {
        const int r = 1 + i;
        // Number, name, value, bar and alignment are separate guarded steps, so that each is
        // attempted on its own.
        auto attempt = [](auto &&step) { Guards::Quietly("ShowPriorities", step); };
        attempt([&] { g->setTextMatrix(r, 0, QString::number(i)); });
        attempt([&] {
            // keys is one-based like p, whereas priorities starts at 0. A missing entry gives an
            // empty key.
            const QString key = size_t(i) < keys.size() ? keys[size_t(i)] : QString();
            QString name;
            if (intensities) name = ModelFields::intensities(m).Item(key).IntensityName;
            else if (children) name = strBas::fcnStripPriorityText(TreeViews::mtv(m)->Nodes(key).Text());
            else name = ModelFields::altsGlobal(m).Item(key).AltName.trimmed();
            g->setTextMatrix(r, 1, name);
        });
        attempt([&] {
            // The zero test avoids a division by zero when no priority is positive.
            const double shown = (!normalized || max == 0.0f) ? double(p[size_t(i)]) : double(p[size_t(i)]) / double(max);
            g->setTextMatrix(r, 2, Conv::Format(shown, ModelFields::fmtStr(m)));
        });
        attempt([&] {
            // Bars are relative to the largest value whether or not Normalize is checked: 0.5, 0.3
            // and 0.2 fill 100, 60 and 40 percent.
            if (max != 0.0f) g->setCell(flexcpFloodPercent, r, 3, double(p[size_t(i)]) / double(max) * 100.0);
        });
        attempt([&] { g->setCell(flexcpAlignment, r, 2, r, 3, int(flexAlignCenterTop)); });
    }

    if (w.tlbMain() && w.tlbMain()->ToolExists(QStringLiteral("ID_cmbPerson"))) {
        const Tool person = w.tlbMain()->Tools(QStringLiteral("ID_cmbPerson"));
        // The person is named only when there is a choice of several or the current one is not 0.
        if (person.Kind() == ToolKind::Combo && (person.ComboBox().ListCount() > 1 || ModelFields::pid(m) != 0)) {
            g->setTextMatrix(0, 3, person.ComboBox().Text());
            g->setCell(flexcpAlignment, 0, 3, int(flexAlignRightCenter));
        }
    }

    // Drawing was off while the cells were filled; it has to be on again before events run and row
    // visibility is tested.
    g->setRedraw(true);
    g->setCol(1);
    EventPump::run();
    for (int r = 4; r < g->Rows(); ++r)
        if (!g->RowIsVisible(r)) {
            g->setRow(r);
            break;
        }

    w.ShowHideTab(4, true);
    if (w.Tab1()) w.Tab1()->setCurrTab(4);

    // Called directly because showing the tab need not change the holder's size, and without a
    // resize event the filter would not refit the new contents.
    vsELCalculatedPriorities_ResizeChildren();

    const FlexAutoSizeMode was = g->AutoSizeMode();
    g->setAutoSizeMode(flexAutoSizeColWidth);
    g->AutoSize(2);
    const int W = int(Twips::fromPixelsX(g->width()));
    // The bars get what the name and value columns leave, less a margin of 250 twips: 6000 wide
    // with columns of 2400 and 700 leaves 2650.
    g->setColWidth(3, std::max(0, W - g->ColWidth(1) - g->ColWidth(2) - 250));
    EventPump::run();
    g->setAutoSizeMode(was);
}

// Rewrites the value column alone, from the kept priorities and not from the displayed text, so
// switching back and forth loses no precision. The bars need no change, being relative to the
// largest already.
void PrioritiesPane::chkNormalize_Click() {
    FlexGrid *g = flxPriorities;
    if (!g || !chkNormalize) return;
    const FlexAutoSizeMode was = g->AutoSizeMode();
    const int n = mNumPrioritiesShown;
    // Finds a row's priority through its hidden element number, which stays right after a sort.
    // Rows without a usable number, such as that of a hidden ideal alternative, give null and are
    // left as they are.
    auto kept = [&](int r) -> const float * {
        bool ok = false;
        const int j = g->TextMatrix(r, 0).toInt(&ok);
        if (!ok || j < 1 || size_t(j) >= mPrioritiesShown.size()) return nullptr;
        return &mPrioritiesShown[size_t(j)];
    };
    if (chkNormalize->isChecked()) {
        float max = 0.0f;
        for (size_t j = 1; j < mPrioritiesShown.size(); ++j) max = std::max(max, mPrioritiesShown[j]);
        // With no positive value there is nothing to divide by, and the texts stay.
        if (max > 0.0f) {
            for (int r = 2; r <= n + 1 && r < g->Rows(); ++r)
                if (const float *p = kept(r)) g->setTextMatrix(r, 2, Conv::Format(double(*p) / double(max), ModelFields::fmtStr(m)));
            g->setAutoSizeMode(flexAutoSizeColWidth);
            g->AutoSize(2);
        }
    } else {
        for (int r = 2; r <= n + 1 && r < g->Rows(); ++r)
            if (const float *p = kept(r)) g->setTextMatrix(r, 2, Conv::Format(double(*p), ModelFields::fmtStr(m)));
    }
    g->setAutoSizeMode(was);
}

void PrioritiesPane::cmdPrioritiesSort_Click(int Index) {
    FlexGrid *g = flxPriorities;
    if (!g || Index < 0 || Index > 2) return;
    // The last element row: n + 5 rows less 4 is row n + 1. The path above and the footer below
    // must stay out of the sort.
    const int last = g->Rows() - 4;
    // One element or none needs no sorting.
    if (last <= 2) return;
    g->setRedraw(false);
    if (Index == 0) g->SortRows(2, last, 1, flexSortGenericAscending);
    else if (Index == 1) g->SortRows(2, last, 2, flexSortStringNoCaseDescending);
    else g->SortRows(2, last, 0, flexSortNumericAscending);
    g->setRedraw(true);
}

// Refits columns and row heights to the pane's width; it is reached from the resize filter and at
// the end of ShowPriorities.
void PrioritiesPane::vsELCalculatedPriorities_ResizeChildren() {
    FlexGrid *g = flxPriorities;
    // Does nothing while the model's callFromDoEvents flag is set.
    if (!g || ModelFields::callFromDoEvents(m)) return;
    const TreeNode sel = selectedNode(m);
    if (sel.isNull() || g->Rows() < 2) return;
    const QFont font = g->font();   // what the grid's text measures in
    // The row count matches only when ShowPriorities has laid out the grid; before that there is
    // nothing to fit.
    if (g->Rows() != mNumPrioritiesShown + 5) return;

    // Columns come first, then rows, since the mode set just before decides what AutoSize
    // measures.
    g->setAutoSizeMode(flexAutoSizeColWidth);
    g->AutoSize(1, 2);
    g->setAutoSizeMode(flexAutoSizeRowHeight);
    g->AutoSize(0, 3);

    const int W = int(Twips::fromPixelsX(g->width()));
    g->setColWidth(3, std::max(0, W - g->ColWidth(1) - g->ColWidth(2) - 300));
    g->setExtendLastCol(false);
    const int third = int(std::lround(0.33 * Twips::fromPixelsX(w.width())));
    // The bar column is kept at about a third of the window's width, and the names give way. With
    // W 6000, a value column of 700 and a window of 9000 twips, the bars get 2970 and the names
    // 6000 - 2970 - 700 - 300 = 2030.
    if (W < g->ColWidth(1) + g->ColWidth(2) + g->ColWidth(3) || g->ColWidth(3) < third) {
        g->setColWidth(3, third);
        g->setColWidth(1, std::max(0, W - g->ColWidth(3) - g->ColWidth(2) - 300));
    }
    const double h = Twips::fromPixelsY(QFontMetrics(font).height());
    // The path has one line per level, and three lines are added as spare room; this replaces the
    // automatic height of row 1. Four levels at 240 twips a line make 1680.
    g->setRowHeight(1, int(std::lround((selectedPathLevels(sel).size() + 3) * h)));
}

// Fits the value column to its text again and puts the previous sizing mode back, so that other
// AutoSize calls are not affected.
void PrioritiesPane::flxPriorities_GotFocus() {
    FlexGrid *g = flxPriorities;
    if (!g) return;
    const FlexAutoSizeMode was = g->AutoSizeMode();
    g->setAutoSizeMode(flexAutoSizeColWidth);
    g->AutoSize(2);
    g->setAutoSizeMode(was);
}

// The grid starts without a focus rectangle; the first key pressed in it turns on a light one,
// which then stays.
void PrioritiesPane::flxPriorities_KeyDown(int, int) {
    if (flxPriorities) flxPriorities->setFocusRect(flexFocusLight);
}

// The tip names the row being scrolled to. Trimming removes the leading spaces that the footer
// texts carry.
void PrioritiesPane::flxPriorities_BeforeScrollTip(int Row) {
    if (flxPriorities) flxPriorities->setScrollTipText(flxPriorities->TextMatrix(Row, 1).trimmed());
}
