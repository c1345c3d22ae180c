/*
 * Turns the synthesis into a table with one row for each pair of covering objective and shown
 * alternative, and displays it in a grid that can be regrouped, totalled and outlined. The model
 * is first copied into plain structures, from which the widget-free computeTable derives the
 * weights. subSynthesisDetails then writes the rows, and subAutoSort and subShowTotals work on
 * what the grid holds. Sorting has to come before totalling, because sorting removes the total
 * rows. The check boxes hold the chosen view and are read again on every refill, while an optional
 * owner supplies the model, the start node and the alternatives' heading.
 */
#include "hierarchy/TreeSupport.h"
#include "synthesis/SynthesisDetails.h"
#include "shell/WindowHandle.h"

#include "common/Conversions.h"
#include "common/FontSizing.h"
#include "common/ProcessState.h"
#include "common/clsMousePointer.h"
#include "engine/EngineSupport.h"
#include "engine/ModelSynthesis.h"
#include "engine/Synthesis.h"
#include "synthesis/SynthesisPrint.h"
#include "synthesis/SynthesisSpreadsheetCommand.h"
#include "common/Options.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QVBoxLayout>
#include <algorithm>

#include "synthesis/SynthesisDetailsOwner.h"
#include "hierarchy/TreeViews.h"

// Shared by all instances; the click handlers store the state of their check boxes here.
bool SynthesisDetails::gSynByAlts = false;
bool SynthesisDetails::gSynShowTotals = false;
bool SynthesisDetails::gSynOutline = false;

namespace {

const QColor kTotalBack(255, 255, 128);
const QColor kTotalFore(0, 0, 0);

// Depth of the tree below node (node = 1).
int depthOf(const Synthesis::Hierarchy &h, int node) {
    // An explicit stack carries each node with its depth, so a deep tree costs no call depth. A
    // node without children gives 1, a node with children and grandchildren 3.
    int deepest = 0;
    std::vector<std::pair<int, int>> stack{{node, 1}};
    while (!stack.empty()) {
        const auto [n, d] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, d);
        for (int c : h.nodes[size_t(n)].children) stack.push_back({c, d + 1});
    }
    return deepest;
}

// The plex's leaves in depth-first pre-order, children first to last.
std::vector<int> leavesOf(const Synthesis::Hierarchy &h, int start) {
    std::vector<int> leaves;
    std::vector<int> stack{start};
    while (!stack.empty()) {
        const int n = stack.back();
        stack.pop_back();
        const auto &ch = h.nodes[size_t(n)].children;
        if (ch.empty()) leaves.push_back(n);
        // Pushed last to first, so that the first child is popped first and the leaves come out in
        // tree order. A start node without children is itself the only leaf.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
    return leaves;
}

} // namespace

// ---- the rows, without widgets -----------------------------------------------------

SynthesisDetails::Table SynthesisDetails::computeTable(const Synthesis::Hierarchy &h, int start,
                                                       const Synthesis::Alternatives &alts,
                                                       const std::vector<bool> &shown, bool ideal) {
    Table t;
    // A start outside the hierarchy gives an empty table with levels left as constructed; callers
    // test for missing rows.
    if (h.nodes.empty() || start < 0 || size_t(start) >= h.nodes.size()) return t;
    // Measured from the root even when start lies deeper, because the paths below are also written
    // from the root and need that many columns.
    t.levels = depthOf(h, 0);
    const int numAlt = alts.count();
    // An alternative beyond the end of the list counts as shown, so an empty list hides nothing.
    auto isShown = [&](int k) { return size_t(k) >= shown.size() || shown[size_t(k)]; };

    // The scaling of each covering objective's column is the synthesis's:
    // inverted below cost and risk, the best one 1 in ideal mode, and nothing
    // for an objective that was not assessed. Every active alternative takes
    // part in that scaling, shown or not, so that the hidden ideal alternative
    // sets the scale exactly as it does in the summary.
    double total = 0.0;
    for (int leaf : leavesOf(h, start)) {
        const Synthesis::Node &node = h.nodes[size_t(leaf)];
        double reach = 1.0;   // the share of the start node's weight that reaches the leaf
        // The start node's own priority is left out: it counts as the whole. A leaf of 0.5 under a
        // node of 0.4 below the start gives 0.5 * 0.4 = 0.2; a leaf that is the start itself gives
        // 1.
        for (int x = leaf; x != start && x >= 0; x = h.nodes[size_t(x)].parent) reach *= h.nodes[size_t(x)].lpriority;

        std::vector<float> col(size_t(numAlt), 0.0f);
        // An objective not assessed keeps its column of zeros, yet still gets its rows, with
        // weight 0.
        if (node.assessed) {
            float maxP = 0.0f;
            for (int k = 0; k < numAlt; ++k) {
                col[size_t(k)] = alts.at(leaf, k);
                if (ideal && col[size_t(k)] > maxP) maxP = col[size_t(k)];
            }
            // Below cost or risk a smaller value is better, so reciprocals are taken. Values 0.25
            // and 0.5 become 4 and 2; ideal mode divides by the largest, giving 1 and 0.5, the
            // other mode by the sum 6, giving 0.667 and 0.333.
            const bool inverted = Synthesis::isCostOrRiskInAncestor(h, leaf);
            float s2 = 0.0f;
            if (inverted) {
                // The maximum gathered above belongs to the values before inversion and must be
                // found anew.
                maxP = 0.0f;
                for (float &p : col) {
                    // Zero has no reciprocal; it stays 0 and takes no part in the sum or the
                    // maximum.
                    if (p == 0.0f) continue;
                    p = 1.0f / p;
                    s2 += p;
                    if (p > maxP) maxP = p;
                }
            }
            // A column that is neither ideal nor inverted is used as stored. The tests for a
            // positive divisor keep an all-zero column from being divided by zero.
            if (ideal && maxP > 0.0f) {
                for (float &p : col) p /= maxP;
            } else if (inverted && s2 > 0.0f) {
                for (float &p : col) p /= s2;
            }
        }
        QStringList path;
        // The climb stops before the root, so the path starts with the objective directly below
        // it, whatever the start node is.
        for (int x = leaf; x >= 0 && h.nodes[size_t(x)].parent >= 0; x = h.nodes[size_t(x)].parent)
            path.prepend(h.nodes[size_t(x)].caption);
        for (int k = 0; k < numAlt; ++k) {
            if (!isShown(k)) continue;
            Row r;
            r.path = path;
            r.altName = alts.names.value(k).trimmed();
            // Counted from 1 over all alternatives, hidden ones included, so the key doesn't
            // change when one is hidden. 0 is left free to mean no key in subAutoSort.
            r.altIndex = k + 1;
            r.weight = double(col[size_t(k)]) * reach;
            // Hidden alternatives were skipped above, so the total covers shown rows only.
            total += r.weight;
            t.rows.push_back(std::move(r));
        }
    }
    // The shown rows are scaled to add up to 1: weights 0.2, 0.1 and 0.1 become 0.5, 0.25 and
    // 0.25. If all are zero they stay zero.
    if (total > 0.0)
        for (Row &r : t.rows) r.weight /= total;
    return t;
}

SynthesisDetails::Table SynthesisDetails::computeTable(ModelContext &m, int synWhat) {
    // Gathers the input for the other overload. A missing tree view or an empty tree gives an
    // empty table, which the caller treats as nothing to show.
    const bool hideIdeal = ModelFields::hideIdealAlternative(m);
    Synthesis::Alternatives alts;
    if (!TreeViews::mtv(m)) return {};
    if (TreeSupport::firstNode(m).isNull()) return {};
    const Engine::ModelHierarchy mh = Engine::modelHierarchy(ModelFields::hierarchy(m), ModelFields::nodeInfos(m));
    const Synthesis::Hierarchy &h = mh.h;
    // Leaves of the whole hierarchy, not just those below the start node, so the local priorities
    // fit any start.
    std::vector<int> leaves;
    for (size_t i = 0; i < h.nodes.size(); ++i)
        if (h.nodes[i].children.empty()) leaves.push_back(int(i));

    std::vector<bool> shown;
    QStringList aids;
    for (const QString &aid : ModelFields::activeAlternatives(m)) {
        // aids, alts.names, alts.infeasible and shown grow together; one index k means the same
        // alternative in all four.
        aids.append(aid);
        const AltGlobal *g = ModelFields::altsGlobal(m).Find(aid);
        // An alternative without a global record is listed under its identifier instead of being
        // dropped, which would shift the indexes.
        alts.names.append(g ? g->AltName : aid);
        alts.infeasible.push_back(g && g->Infeasible);
        // Only the display is affected: the alternative remains in alts and so still takes part in
        // the scaling.
        shown.push_back(!(hideIdeal && aid.compare(QLatin1String("A0"), Qt::CaseInsensitive) == 0));
    }
    // One entry per node, so that it can be indexed by node number; only the leaves get values.
    alts.local.assign(h.nodes.size(), {});
    for (int leaf : leaves) {
        auto &v = alts.local[size_t(leaf)];
        // Zero stands wherever no priority record exists for the alternative's identifier joined
        // to the node's.
        v.assign(size_t(aids.size()), 0.0f);
        for (int k = 0; k < aids.size(); ++k)
            if (const AltPrty *r = ModelFields::altsPrty(m).Find(aids[k] + h.nodes[size_t(leaf)].nid)) v[size_t(k)] = float(r->Lpriority);
    }

    int start = 0;
    if (synWhat != 1) {
        const TreeNode sel = TreeSupport::selectedNode(m);
        // With nothing selected, or a selected key that the hierarchy doesn't hold, the table
        // starts at the root.
        start = sel.isNull() ? 0 : mh.indexOf(TreeSupport::keyOf(sel), 0);
    }
    return computeTable(h, start, alts, shown, ModelFields::synIdeal(m) != 0);
}

// ---- the widget -----------------------------------------------------------------------

SynthesisDetails *SynthesisDetails::create(SynthesisDetailsOwner *owner) { return new SynthesisDetails(owner); }

SynthesisDetails::SynthesisDetails(SynthesisDetailsOwner *owner, QWidget *parent) : QWidget(parent), mOwner(owner) {
    setObjectName(QStringLiteral("vsElSynDetails"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    vsElSynDetailsCommandButtonHolder = new QFrame(this);
    vsElSynDetailsCommandButtonHolder->setObjectName(QStringLiteral("vsElSynDetailsCommandButtonHolder"));
    auto *bar = new QHBoxLayout(vsElSynDetailsCommandButtonHolder);
    bar->setContentsMargins(4, 2, 4, 2);
    chkShowTotals = new QCheckBox(tr("S&how Totals"), vsElSynDetailsCommandButtonHolder);
    chkShowTotals->setObjectName(QStringLiteral("chkShowTotals"));
    chkOutline = new QCheckBox(tr("&Outline"), vsElSynDetailsCommandButtonHolder);
    chkOutline->setObjectName(QStringLiteral("chkOutline"));
    // Outlining needs total rows to fold on, so subShowTotals enables this box once they exist.
    chkOutline->setEnabled(false);
    chkByAlts = new QCheckBox(tr("&By Alternatives"), vsElSynDetailsCommandButtonHolder);
    chkByAlts->setObjectName(QStringLiteral("chkByAlts"));
    bar->addWidget(chkShowTotals);
    bar->addWidget(chkOutline);
    bar->addWidget(chkByAlts);
    bar->addStretch(1);
    layout->addWidget(vsElSynDetailsCommandButtonHolder);

    flxSynDetails = new FlexGrid(this);
    flxSynDetails->setObjectName(QStringLiteral("flxSynDetails"));
    flxSynDetails->setRows(1);
    flxSynDetails->setCols(2);
    flxSynDetails->setFixedRows(1);
    flxSynDetails->setFixedCols(1);
    flxSynDetails->setAllowUserResizing(flexResizeColumns);
    flxSynDetails->setExplorerBar(flexExMove);
    flxSynDetails->setMergeCells(flexMergeRestrictColumns);
    layout->addWidget(flxSynDetails, 1);

    // clicked fires for the user's action but not for setChecked, so code that sets a box must
    // also call its handler or refill the grid.
    connect(chkShowTotals, &QCheckBox::clicked, this, [this] { chkShowTotals_Click(); });
    connect(chkOutline, &QCheckBox::clicked, this, [this] { chkOutline_Click(); });
    connect(chkByAlts, &QCheckBox::clicked, this, [this] { chkByAlts_Click(); });
    connect(flxSynDetails, &FlexGrid::AfterMoveColumn, this, [this](int, int) { flxSynDetails_AfterMoveColumn(); });
    connect(flxSynDetails, &FlexGrid::AfterUserResize, this,
            [this](int row, int col) { flxSynDetails_AfterUserResize(row, col); });
}

// For a view without an owner: the model is fixed here, and the start node and heading keep their
// member values.
SynthesisDetails::SynthesisDetails(ModelContext &m, QWidget *parent) : SynthesisDetails(nullptr, parent) { mModel = &m; }

SynthesisDetails::~SynthesisDetails() = default;

ModelContext *SynthesisDetails::model() const {
    if (mOwner) return &mOwner->model();
    // Without an owner, the model given at construction goes before the current one. The result
    // may be null, which subSynthesisDetails allows for.
    return mModel ? mModel : currentModel();
}

int SynthesisDetails::checkValue(const QCheckBox *box) const { return box->isChecked() ? 1 : 0; }

// In twips, the unit in which the column widths are reckoned.
int SynthesisDetails::paneWidth() const { return int(Twips::fromPixelsX(width())); }

void SynthesisDetails::subSynthesisDetails() {
    clsMousePointer mp;
    mp.SetCursor();
    FlexGrid &g = *flxSynDetails;
    // A font size the user chose survives the refill: the size the filled
    // grid shows now (the latest step up or down), none when it is the
    // grid's own.
    if (g.Rows() > 1 && g.Cols() > 0) {
        const double size = g.Cell(flexcpFontSize, 0, 0).toDouble();
        if (size > 0) mSynDetailsFontSize = size != g.FontSize() ? size : 0;
    }
    // Redrawing stays off until the grid is complete; the early return for an empty table has to
    // turn it on again itself.
    g.setRedraw(false);
    g.Subtotal(flexSTClear);
    g.Clear();
    // The refill drops the outline bar; chkShowTotals_Click puts it back when both boxes are
    // checked.
    g.setOutlineBar(flexOutlineBarNone);

    if (mOwner) {
        // The owner's values replace the stored ones only when set, so the last known start and
        // heading stay in use otherwise.
        if (mOwner->synWhat() != 0) mSynWhat = mOwner->synWhat();
        if (!mOwner->altsCaption().isEmpty()) mAltsCaption = mOwner->altsCaption();
    }
    ModelContext *model = this->model();
    mTable = model ? computeTable(*model, mSynWhat) : Table{};
    // At least 2, so that one objective column always precedes the alternatives, even for a tree
    // of the root alone.
    const int L = std::max(mTable.levels, 2);
    const int R = int(mTable.rows.size());
    const QString fmt = model ? ModelFields::fmtStr(*model) : QStringLiteral("##.##0");

    if (R == 0) {
        g.setRows(1);
        g.setRedraw(true);
        Prompt::MsgBox(tr("No details available."), Prompt::vbOKOnly, QString(), this);
        // Recorded here and in the owner, so that either can tell that there is nothing to
        // display. mLevels keeps its earlier value.
        mAbort = true;
        if (mOwner) mOwner->setAbort(true);
        return;
    }
    mLevels = L;
    mAbort = false;
    if (mOwner) mOwner->setLevels(L);
    // Column 0 for the sort key, L - 1 objective levels, the alternative and the priority. With L
    // = 3 these are column 0, columns 1 and 2, column 3 and column 4.
    g.setCols(L + 2);
    g.setRows(R + 1);
    g.setFixedRows(1);
    g.setFixedCols(1);
    for (int c = 1; c < L; ++c) g.setTextMatrix(0, c, QStringLiteral("Level %1").arg(c));
    g.setTextMatrix(0, L, mAltsCaption);
    g.setTextMatrix(0, L + 1, QStringLiteral("Prty"));
    for (int r = 1; r <= R; ++r) {
        const Row &row = mTable.rows[size_t(r - 1)];
        // A path shorter than the deepest one leaves its remaining level cells blank;
        // subShowTotals relies on that to drop empty totals.
        for (int p = 0; p < row.path.size() && p + 1 < L; ++p) g.setTextMatrix(r, p + 1, row.path[p]);
        g.setTextMatrix(r, L, row.altName);
        g.setCell(flexcpData, r, L, r, L, row.altIndex);   // the alternative's key travels with its cell
        g.setTextMatrix(r, L + 1, Conv::Format(row.weight, fmt));
    }
    g.setColHidden(0, true);
    for (int c = 0; c < g.Cols(); ++c) g.setMergeCol(c, true);
    if (chkByAlts->isChecked()) {
        // A refill writes the tree order; the grouping the user chose is kept.
        for (int c = 1; c < g.Cols(); ++c)
            if (g.TextMatrix(0, c) == mAltsCaption) {
                // Remembered so that subByAlts can move the column back.
                altsColPosition = c;
                g.setColPosition(c, 1);
                break;
            }
        // Must run before the totals, which are formed over neighbouring rows with equal cells.
        subAutoSort();
    }
    subShowTotals(checkValue(chkShowTotals));

    if (!detailsSizedOnce) {
        // The deeper levels and the alternatives are as wide as their names,
        // so that column 1 takes only the room they leave.
        if (g.Cols() > 2) g.AutoSize(2, g.Cols() - 1);
        adjustColOne();
        detailsSizedOnce = true;
    }
    // Comes after the totals, so that the rows they added get the chosen size too.
    applyChosenFontSize();
    g.setRedraw(true);
}

void SynthesisDetails::subShowTotals(int showTotals) {
    FlexGrid &g = *flxSynDetails;
    // The caller's redraw state is restored at the end; during a refill, turning it on here would
    // show a half-built grid.
    const bool was = g.Redraw();
    g.setRedraw(false);
    if (showTotals == 0) {
        g.Subtotal(flexSTClear);
        chkOutline->setEnabled(false);
        adjustColOne();
    } else if (showTotals == 1 && mLevels >= 2) {
        g.Subtotal(flexSTClear);
        g.setMergeCells(flexMergeNever);
        const int prty = mLevels + 1;
        // One pass per column in its present position, stopping before column mLevels. With
        // mLevels = 3, columns 1 and 2 get totals; after the alternatives have moved to column 1,
        // the first pass totals by alternative.
        for (int c = 1; c <= mLevels - 1; ++c) {
            // The loop that follows runs from the bottom up, since removing a row shifts those
            // beneath it and a downward walk would skip one.
            g.Subtotal(flexSTPercent, c, prty, QString(), kTotalBack, kTotalFore, true);
            // A shallow objective has no name on the deeper levels: no total over nothing.
            for (int r = g.Rows() - 1; r >= g.FixedRows(); --r)
                if (g.IsSubtotal(r) && g.RowOutlineLevel(r) == c && g.TextMatrix(r, c).isEmpty()) g.RemoveItem(r);
        }
        // The share in percent, in the system's own number format.
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            if (g.IsSubtotal(r)) {
                // Read with the C locale, whatever the system's is; text that isn't a number
                // counts as 0.
                const double v = Conv::fcnParseNumber(g.TextMatrix(r, prty), QLocale::c()).value_or(0.0);
                g.setTextMatrix(r, prty, Conv::Format(v, QStringLiteral("#.#")));
            }
        g.setMergeCells(flexMergeRestrictColumns);
        adjustColOne();
        chkOutline->setEnabled(true);
    }
    g.setRedraw(was);
    g.setFocus();
    if (g.Rows() > 1 && g.Cols() > 1) g.Select(1, 1);
}

void SynthesisDetails::subByAlts(int value) {
    FlexGrid &g = *flxSynDetails;
    const bool was = g.Redraw();
    g.setRedraw(false);
    int col = -1;
    for (int c = 1; c < g.Cols(); ++c)
        if (g.TextMatrix(0, c) == mAltsCaption) {
            col = c;
            break;
        }
    if (value == 1 && col > 0) {
        // The old position has to be saved before the move, as the heading is found in column 1
        // afterwards.
        altsColPosition = col;
        g.setColPosition(col, 1);
        subAutoSort();
    } else if (value == 0) {
        if (col > 0 && altsColPosition > 0 && altsColPosition < g.Cols()) g.setColPosition(col, altsColPosition);
        // Sorting has lost the tree order, so going back means filling the grid again from the
        // model.
        subSynthesisDetails();
    }
    g.setRedraw(was);
}

void SynthesisDetails::subAutoSort() {
    FlexGrid &g = *flxSynDetails;
    // Total rows would otherwise be sorted in among the data rows. Callers that want totals must
    // ask for them again afterwards.
    g.Subtotal(flexSTClear);
    // The heading and a single data row leave nothing to sort.
    if (g.Rows() <= 2 || mLevels < 1) return;
    // Rows grouped by alternative are grouped by its key, not by its name: the
    // hidden column 0, which every sort, total and merge of the grid reads
    // first, holds the key while the alternatives lead, and nothing otherwise.
    const bool byAlternative = g.Cols() > 1 && g.TextMatrix(0, 1) == mAltsCaption;
    for (int r = 1; r < g.Rows(); ++r) {
        // The key sits in the cell data, which moves along with the column, so it is found in
        // column 1 once the alternatives lead.
        const int key = byAlternative ? g.Cell(flexcpData, r, 1).toInt() : 0;
        // Padded to six digits because the cells hold text: 000002 sorts before 000012, whereas 2
        // would come after 12.
        g.setTextMatrix(r, 0, key > 0 ? QStringLiteral("%1").arg(key, 6, 10, QLatin1Char('0')) : QString());
    }
    // The sort works on the selected columns, 0 to mLevels - 1; with 3 levels that is 0 to 2. The
    // limit to the last column guards a grid with fewer columns than levels.
    g.Select(1, 0, g.Rows() - 1, std::min(mLevels - 1, g.Cols() - 1));
    g.setSort(flexSortGenericAscending);
    // The alternatives by name, those of one name apart by key (the sort keeps the order of equal rows).
    if (byAlternative) g.SortRows(1, g.Rows() - 1, 1, flexSortGenericAscending);
}

void SynthesisDetails::adjustColOne() {
    FlexGrid &g = *flxSynDetails;
    if (g.Cols() < 2) return;
    int s = 0;
    // Hidden columns take no room and are left out of the sum.
    for (int c = 2; c < g.Cols(); ++c) s += g.ColHidden(c) ? 0 : g.ColWidth(c);
    const int pane = paneWidth();
    // 330 twips are held back from the pane. A pane of 9000 with 5000 in the other columns leaves
    // 3670 for column 1; when the others already fill the pane, its width isn't touched here.
    if (pane > s) g.setColWidth(1, pane - s - 330);
    // Any width below 1200 becomes 900, so a computed 1100 shrinks too, and the grid may then be
    // wider than the pane.
    if (g.ColWidth(1) < 1200) g.setColWidth(1, 900);
}

void SynthesisDetails::flxSynDetails_AfterUserResize(int /*row*/, int col) {
    FlexGrid &g = *flxSynDetails;
    if (col < 0) return;
    // The last column has no right neighbour to take up the change, so column 1 does.
    if (col >= g.Cols() - 1) {
        adjustColOne();
        return;
    }
    int s = 0;
    for (int c = 1; c < g.Cols(); ++c)
        if (c != col + 1 && !g.ColHidden(c)) s += g.ColWidth(c);
    // The right neighbour gets whatever the others leave: with a pane of 9000 and 6000 in use,
    // 2670. It goes down to 0 rather than negative.
    g.setColWidth(col + 1, std::max(0, paneWidth() - s - 330));
}

void SynthesisDetails::flxSynDetails_AfterMoveColumn() {
    // Sorting and totals go by column position, so a moved column makes both out of date; the sort
    // comes first because it clears the totals.
    subAutoSort();
    subShowTotals(checkValue(chkShowTotals));
}

void SynthesisDetails::applyChosenFontSize() {
    FlexGrid &g = *flxSynDetails;
    // A chosen size of 0 means the grid's own, and then no cell is overridden.
    if (mSynDetailsFontSize > 0 && g.Rows() > 0)
        g.setCell(flexcpFontSize, 0, 0, g.Rows() - 1, g.Cols() - 1, mSynDetailsFontSize);
    // The priority column is refitted even without a chosen size, as its texts may have changed.
    if (g.Cols() > 0) modChangeFont::subAutoSizeGrid(&g, g.Cols() - 1, g.Cols() - 1, false);
}

void SynthesisDetails::commonTail() {
    applyChosenFontSize();
    chkOutline->setEnabled(chkShowTotals->isChecked());
}

void SynthesisDetails::chkByAlts_Click() {
    gSynByAlts = chkByAlts->isChecked();
    subByAlts(checkValue(chkByAlts));
    // Needed after grouping, because subAutoSort has removed the totals; after ungrouping, the
    // refill has already set them and this repeats it.
    subShowTotals(checkValue(chkShowTotals));
    commonTail();
}

void SynthesisDetails::chkShowTotals_Click() {
    gSynShowTotals = chkShowTotals->isChecked();
    // The refill reads the box as already cleared, so it brings the rows back without totals.
    if (!chkShowTotals->isChecked()) subSynthesisDetails();
    subShowTotals(checkValue(chkShowTotals));
    commonTail();
    // The outline bar comes back with the totals when it was on.
    if (chkShowTotals->isChecked() && chkOutline->isChecked()) chkOutline_Click();
}

void SynthesisDetails::chkOutline_Click() {
    FlexGrid &g = *flxSynDetails;
    gSynOutline = chkOutline->isChecked();
    if (chkOutline->isChecked()) {
        // The outline is drawn in column 1, the first visible one, since column 0 is hidden.
        g.setOutlineCol(1);
        g.setOutlineBar(flexOutlineBarSimple);
    } else {
        g.setOutlineBar(flexOutlineBarNone);
    }
    // Reached from chkShowTotals_Click as well, after that handler's own call; running it twice
    // gives the same result.
    commonTail();
    g.setFocus();
}

// ---- copy, print and the workbook ------------------------------------------------------

void SynthesisDetails::mnuEditCopyToClipboard_Click() { SynthesisPrint::copyToClipboard(1, nullptr, flxSynDetails); }

bool SynthesisDetails::printJob(bool preview) {
    // In the synthesis window both go through the main window's print job.
    if (mOwner) {
        if (preview) mOwner->mnuFilePrintPreview_Click();
        else mOwner->mnuFilePrint_Click();
        // Says only that the owner's command was called, not that anything was printed.
        return true;
    }
    // A details view on its own prints its grid directly; it has no preview.
    if (preview) return false;
    return SynthesisPrint::print(SynthesisPrint::jobFor(1, QString(), nullptr, nullptr, flxSynDetails), this);
}

// The result is dropped, so in a view without an owner this has no visible effect.
void SynthesisDetails::mnuFilePrintPreview_Click() { printJob(true); }

void SynthesisDetails::mnuFilePrint_Click() { printJob(false); }

void SynthesisDetails::mnuEditPivotTableCreate_Click() {
    QWidget *parent = this;
    if (mOwner) {
        // The details tab fills the grid, or refuses when there are too few levels.
        mOwner->setCurrentTab(1);
        // The tab is read back because the switch can be refused; going on would export a grid
        // that wasn't filled.
        if (mOwner->currentTab() != 1) return;
        parent = mOwner->ownerWidget();
    }
    SynthesisSpreadsheet::mnuEditPivotTableCreate_Click(*this, parent);
}
