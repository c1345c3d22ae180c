// The list beside the tree: for the current node either the active
// alternatives with their priorities below it (local or as shares of the
// goal, in ideal or distributive mode) or the node's children with their local
// priorities, each row a bar behind the name and the number beside it; the
// caption above the list, and the commands that switch the list's content and
// the synthesis mode.
#include "hierarchy/HierarchyCommands.h"

#include "hierarchy/HierarchyHost.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ops/WindowEdits.h"

#include "common/Conversions.h"
#include "common/Guards.h"
#include "common/strBas.h"
#include "engine/EngineSupport.h"
#include "engine/ModelSynthesis.h"
#include "engine/Synthesis.h"
#include "hierarchy/TreeSupport.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"

#include <QLabel>
#include <QLocale>
#include <algorithm>
#include "hierarchy/ModelNodes.h"

using namespace TreeSupport;

namespace {

// The colour says what the bars stand for: the first is used for the alternatives when the view is
// 2, the second for the alternatives in the other views, the third for a node's children, and the
// fourth for alternatives listed in children mode because the node has no children.
const QColor kAltsGlobal(160, 192, 192);
const QColor kAltsOther(192, 192, 192);
const QColor kChildren(102, 153, 204);      // light blue
const QColor kCoveringAlts(153, 153, 255);  // purple

// One computed line of the list, held back until the largest value is known, because a bar's
// length depends on it. The row counts from 0 while the alternatives count from 1, so alternative
// i goes to row i - 1, or to row i - 2 when the ideal alternative is hidden.
struct Row {
    int row = 0;
    double value = 0.0;
    bool strike = false;
};

// The synthesis of the active alternatives below the tree's selected node in
// the model's mode: p[1..n] and the infeasibility flags[1..n], in the order of
// the active alternatives.
void synthesizeFromSelected(ModelContext &m, std::vector<double> &p, std::vector<bool> &flags) {
    const int n = m.mcAltsActive.Count();
    // Slot 0 stays unused so that the indexes match the 1-based collection. Both vectors get their
    // size before the early return below, so a caller can read entries 1 to n even when nothing
    // was synthesized; they are then 0 and false.
    p.assign(size_t(n) + 1, 0.0);
    flags.assign(size_t(std::max(n, 1000)) + 1, false);
    const TreeNode sel = TreeSupport::selectedNode(TreeViews::mtv(m));
    const TreeNode root = TreeSupport::firstNode(TreeViews::mtv(m));
    if (sel.isNull() || root.isNull() || n == 0) return;
    // The result is kept in a local of its own because h below is only a reference into it.
    const Engine::ModelHierarchy mh = Engine::modelHierarchy(m.hierarchy(), m.mcNodeinfo);
    const Synthesis::Hierarchy &h = mh.h;
    const int start = mh.indexOf(sel.Key());
    Synthesis::Alternatives alts;
    QStringList aids;
    for (const QString &aid : m.mcAltsActive) {
        const AltGlobal *g = m.mcAltsGlobal.Find(aid);
        aids << aid;
        alts.names << (g ? g->AltName : QString());
        alts.infeasible.push_back(g && g->Infeasible);
    }
    // Only nodes without children get a vector of local priorities, one entry per alternative in
    // the order of aids. For nodes with children the vector stays empty.
    alts.local.resize(h.nodes.size());
    for (size_t i = 0; i < h.nodes.size(); ++i) {
        if (!h.nodes[i].children.empty()) continue;
        auto &v = alts.local[i];
        v.assign(size_t(aids.size()), 0.0f);
        // The record is looked up by the alternative's key followed by the node's. A missing
        // record leaves the 0 assigned above.
        for (int k = 0; k < aids.size(); ++k)
            if (const AltPrty *a = m.mcAltsPrty.Find(aids[k] + h.nodes[i].nid)) v[size_t(k)] = float(a->Lpriority);
    }
    // The result counts alternatives from 1 as well. Both copies below check its sizes, so a
    // shorter result leaves the remaining entries at 0 and false.
    const Synthesis::Result r = Synthesis::synthesizeFrom(h, start, alts, m.mSynIdeal != 0, false);
    for (int k = 1; k <= n && size_t(k) < r.priorities.size(); ++k) {
        p[size_t(k)] = r.priorities[size_t(k)];
        if (size_t(k) < r.infeasible.size()) flags[size_t(k)] = r.infeasible[size_t(k)];
    }
}

} // namespace

void HierarchyCommands::updatePriorityTxts() { updatePriorityTxts(selectedNode(mtv)); }

// Works in two passes: the branches first collect rows and the largest value M, then show() turns
// each into a bar and a number. Column 0 holds name and bar, column 1 the number. The common tail
// runs for every content mode, also without a node.
void HierarchyCommands::updatePriorityTxts(const TreeNode &N) {
    if (!w.flxAlts()) return;
    FlexGrid &g = *w.flxAlts();
    if (g.Cols() < 2) g.setCols(2);
    const int view = m.mViewLocalGlobal;
    const bool hasN = !N.isNull() && N.Exists();
    const QString K = hasN ? N.Key() : QString();
    // Null both without a node and for a node that has no record; either way the node counts as
    // unassessed.
    const NodeInfo *info = hasN ? m.mcNodeinfo.Find(K) : nullptr;
    const bool assessed = info && info->Assessed;
    const int n = m.mcAltsActive.Count();
    const QLocale locale;
    auto format = [&](double x) { return Conv::Format(x, m.mFmtStrMV, locale); };
    // Each step that cannot be done is logged and skipped; the rest of the list is still shown.
    auto step = [](auto &&f) { Guards::Quietly("updatePriorityTxts", f); };

    // The row display rule: a bar of 90 percent for the largest value M, the
    // number beside it; nothing for an unassessed node or when all are 0.
    auto show = [&](int row, double v, double M, bool testAssessed) {
        if (row < 0 || row >= g.Rows()) return;
        // This test comes first because M is the divisor below. It also blanks the row for an
        // unassessed node, unless the caller passes false for testAssessed.
        if (M == 0.0 || (testAssessed && !assessed)) {
            g.setCell(flexcpFloodPercent, row, 0, 0.0);
            g.setTextMatrix(row, 1, QString());
            return;
        }
        // View 0 shows neither bar nor number, whatever the value.
        if (view == 0) {
            g.setCell(flexcpFloodPercent, row, 0, 0.0);
            g.setTextMatrix(row, 1, QString());
            if (w.currentTab() == 0) w.setToolShown(QStringLiteral("ID_ViewMode"), false, false);
            return;
        }
        // With v = 0.2 and M = 0.5 the bar fills 36 percent; v = M gives the full 90. View 4 keeps
        // the bar but leaves out the number.
        g.setCell(flexcpFloodPercent, row, 0, std::clamp(90.0 * v / M, 0.0, 90.0));
        g.setTextMatrix(row, 1, view == 4 ? QString() : format(v));
        w.setToolShown(QStringLiteral("ID_ViewMode"), true, true);
    };
    auto strike = [&](int row, bool on) {
        if (row >= 0 && row < g.Rows()) g.setCell(flexcpFontStrikethru, row, 0, on);
    };
    auto stored = [&](const QString &aid) {
        const AltPrty *p = m.mcAltsPrty.Find(aid + K);
        return p ? p->Lpriority : 0.0;
    };
    auto globalInfeasible = [&](const QString &aid) {
        const AltGlobal *a = m.mcAltsGlobal.Find(aid);
        return a && a->Infeasible;
    };

    // 1 lists the alternatives, 2 the node's children. With any other value only the common tail
    // runs.
    if (m.mShowAlternativesOrChildren == 1) {
        step([&] { g.setFloodColor(view == 2 ? kAltsGlobal : kAltsOther); });
        // The rows and names of the alternatives come from the list's own filling;
        // a list that has not been filled yet gets them first.
        if (hasN && g.Rows() != n - ((n > 0 && m.mcAltsActive.Item(1) == QLatin1String("A0") && m.mHideIdealAlternative) ? 1 : 0))
            step([&] { w.subSetAltFlxText(); });
        if (hasN) {
            // A missing record or a priority of 0 empties the header. The tree's first node gets a
            // fixed text, the others their local priority followed by the caption.
            step([&] {
                if (!w.lblTreeviewLeftHeader()) return;
                if (!info || info->Lpriority == 0.0)
                    w.lblTreeviewLeftHeader()->clear();
                else if (N.Index() == 1)
                    w.lblTreeviewLeftHeader()->setText(QStringLiteral("1.0 Goal"));
                else
                    w.lblTreeviewLeftHeader()->setText(format(info->Lpriority) + QStringLiteral("  ") + N.Text());
            });
            step([&] {
                // The node's share of the goal, which scales the values in view 2. The root is 1
                // by definition and needs no calculation.
                const double gp = K.compare(QLatin1String("N1"), Qt::CaseInsensitive) == 0 ? 1.0 : Nodes::calcGpriority(m, N);
                // The ideal alternative can only be hidden when it is the first active one. The
                // branches for that case rely on this: they start at 2 and shift the rows up by
                // one.
                const bool idealHidden = n > 0 && m.mcAltsActive.Item(1) == QLatin1String("A0") && m.mHideIdealAlternative;
                const bool hasChildren = N.Children() > 0;
                std::vector<Row> rows;
                double M = 0.0;
                bool unassessed = false;

                // The synthesis from the current node, entries 1..n.
                std::vector<double> p;
                std::vector<bool> flags;
                // The synthesis starts at the tree's selected node, while gp and the stored
                // priorities are taken for N, so the figures belong together when N is the
                // selected node.
                auto synthesize = [&] { synthesizeFromSelected(m, p, flags); };

                if (!idealHidden) {
                    // A node with children, or one below a cost or risk node, needs a synthesis;
                    // any other assessed node shows its stored priorities. The test for n > 0 also
                    // keeps the search for the maximum from dereferencing an empty range.
                    const bool caseA = n > 0 && assessed && (hasChildren || Nodes::IsCostOrRiskInAncestor(m, N));
                    if (caseA) {
                        synthesize();
                        const double maxp = *std::max_element(p.begin() + 1, p.end());
                        for (int i = 1; i <= n; ++i) {
                            double v = p[size_t(i)];
                            // In view 2 the ideal mode gives the best alternative the node's whole
                            // share: with gp = 0.4 and priorities 0.6 and 0.3 the values are 0.4
                            // and 0.2. Distributive mode only multiplies, giving 0.24 and 0.12.
                            if (view == 2) v = (m.mSynIdeal != 0 && maxp > 0) ? gp * p[size_t(i)] / maxp : gp * p[size_t(i)];
                            rows.push_back({i - 1, v, bool(flags[size_t(i)])});
                        }
                    } else if (assessed) {
                        std::vector<double> q(size_t(n) + 1, 0.0);
                        for (int i = 1; i <= n; ++i) q[size_t(i)] = stored(m.mcAltsActive.Item(i));
                        // This branch is also reached with no active alternatives, hence the
                        // separate case for n = 0.
                        const double maxq = n > 0 ? *std::max_element(q.begin() + 1, q.end()) : 0.0;
                        for (int i = 1; i <= n; ++i) {
                            double v = q[size_t(i)];
                            if (view == 2) v = (m.mSynIdeal != 0 && maxq > 0) ? gp * q[size_t(i)] / maxq : gp * q[size_t(i)];
                            rows.push_back({i - 1, v, globalInfeasible(m.mcAltsActive.Item(i))});
                        }
                    } else {
                        unassessed = true;
                    }
                    // Taken after the scaling, so the bars relate to the values displayed.
                    for (const Row &r : rows) M = std::max(M, r.value);
                } else if (n > 1 && hasChildren && assessed) {
                    synthesize();
                    // What is left once the hidden alternative's share is removed; the others are
                    // rescaled to it. With 0.5 for the hidden one and 0.3 and 0.2 for the rest, r1
                    // is 0.5 and the rows show 0.6 and 0.4. View 2 divides by the largest of the
                    // rest instead, so that one gets gp.
                    const double r1 = 1.0 - p[1];
                    double maxRest = 0.0;
                    for (int i = 2; i <= n; ++i) maxRest = std::max(maxRest, p[size_t(i)]);
                    for (int i = 2; i <= n; ++i) {
                        double v = p[size_t(i)];
                        if (r1 > 0) v = view == 2 ? (maxRest > 0 ? gp * p[size_t(i)] / maxRest : 0.0) : p[size_t(i)] / r1;
                        rows.push_back({i - 2, v, bool(flags[size_t(i)])});
                    }
                    for (const Row &r : rows) M = std::max(M, r.value);
                } else {
                    // Reached with the ideal alternative hidden when the node has no children, is
                    // unassessed, or no other alternative is active. S is the sum and Q the
                    // largest of the stored priorities without the hidden one. With one
                    // alternative the loops do not run and no row results.
                    double S = 0.0, Q = 0.0;
                    std::vector<double> q(size_t(std::max(n, 0)) + 1, 0.0);
                    for (int i = 2; i <= n; ++i) {
                        q[size_t(i)] = stored(m.mcAltsActive.Item(i));
                        S += q[size_t(i)];
                        Q = std::max(Q, q[size_t(i)]);
                    }
                    for (int i = 2; i <= n; ++i) {
                        double v = 0.0;
                        if (view == 2)
                            v = Q > 0 ? gp * q[size_t(i)] / Q : 0.0;
                        else
                            v = S > 0 ? q[size_t(i)] / S : q[size_t(i)];
                        rows.push_back({i - 2, v, globalInfeasible(m.mcAltsActive.Item(i))});
                    }
                    // The largest scaled value, found without another pass. Stored 0.8 and 0.4
                    // give S = 1.2 and Q = 0.8, so the rows show 0.667 and 0.333 and M is 0.667.
                    // In view 2 the largest becomes gp.
                    M = view == 2 ? gp : (S > 0 ? Q / S : Q);
                }

                // No rows were collected in this case, so the old bars and numbers have to be
                // cleared here. The names in column 0 stay.
                if (unassessed) {
                    for (int row = 0; row < g.Rows(); ++row) {
                        step([&] { g.setCell(flexcpFloodPercent, row, 0, 0.0); });
                        step([&] { g.setTextMatrix(row, 1, QString()); });
                    }
                }
                for (const Row &r : rows) {
                    // Set apart from the value, so the strikeout is right even where show() blanks
                    // the number.
                    step([&] { strike(r.row, r.strike); });
                    step([&] { show(r.row, r.value, M, true); });
                }
            });
        }
    } else if (m.mShowAlternativesOrChildren == 2) {
        step([&] { g.setFloodColor(kChildren); });
        step([&] { g.Clear(); });
        if (hasN) {
            step([&] {
                // A node without children lists the alternatives instead, with their stored
                // priorities unscaled: view 2 does not apply the node's share here.
                if (N.Children() == 0) {
                    g.setFloodColor(kCoveringAlts);
                    if (g.Rows() < n) g.setRows(n);
                    std::vector<double> q(size_t(n) + 1, 0.0);
                    double M = 0.0;
                    for (int i = 1; i <= n; ++i) {
                        q[size_t(i)] = stored(m.mcAltsActive.Item(i));
                        M = std::max(M, q[size_t(i)]);
                    }
                    for (int i = 1; i <= n; ++i) {
                        const QString aid = m.mcAltsActive.Item(i);
                        step([&] {
                            const AltGlobal *a = m.mcAltsGlobal.Find(aid);
                            g.setTextMatrix(i - 1, 0, a ? a->AltName.trimmed() : QString());
                            strike(i - 1, a && a->Infeasible);
                        });
                        step([&] { show(i - 1, q[size_t(i)], M, true); });
                    }
                } else {
                    KeyedCollection<TreeNode> children;
                    qint16 count = 0;
                    // The loops go by the collection's own size; count is only there for the call.
                    Nodes::FindChildren(m, N, count, children);
                    if (g.Rows() < children.Count()) g.setRows(children.Count());
                    double M = 0.0;
                    std::vector<double> v(size_t(children.Count()) + 1, 0.0);
                    for (int k = 1; k <= children.Count(); ++k) {
                        const NodeInfo *c = m.mcNodeinfo.Find(children.Item(k).Key());
                        v[size_t(k)] = c ? c->Lpriority : 0.0;
                        M = std::max(M, v[size_t(k)]);
                    }
                    for (int k = 1; k <= children.Count(); ++k) {
                        // The caption's priority text is stripped because the number has its own
                        // column.
                        step([&] { g.setTextMatrix(k - 1, 0, strBas::fcnStripPriorityText(children.Item(k).Text()).trimmed()); });
                        // False here: children's priorities appear even when the node itself is
                        // not marked assessed. If all are 0 the rows still stay blank.
                        step([&] { show(k - 1, v[size_t(k)], M, false); });
                    }
                }
            });
        }
    }

    // Common tail.
    step([&] { setIdealDistrCaptionOnTreeview(); });
    step([&] {
        // The range ends at the last row, so an empty grid has to be skipped.
        if (g.Rows() >= 1) g.setCell(flexcpFontSize, 0, 0, g.Rows() - 1, g.Cols() - 1, double(m.mAltsGridFontSize));
    });
    step([&] {
        // The number column is fitted first because the name column takes what remains: a client
        // width of 300 and a number column of 70 leave 230. The lower limit of 0 covers a grid
        // narrower than its numbers.
        g.AutoSize(1, 1, false, 200);
        g.setColWidth(0, std::max(0, g.ClientWidth() - g.ColWidth(1)));
    });
}

// The underlined blue style goes with the synthesis mode's name, plain black with the children's
// caption. Any other content mode leaves the label as it is. The font is read from the label first
// so that only the underline changes.
void HierarchyCommands::setIdealDistrCaptionOnTreeview() {
    if (!w.lblSynMode()) return;
    QFont f = w.lblSynMode()->font();
    if (m.mShowAlternativesOrChildren == 1) {
        f.setUnderline(true);
        w.lblSynMode()->setFont(f);
        w.lblSynMode()->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
        if (m.mcAltsActive.Count() == 0)
            w.lblSynMode()->clear();
        else
            w.lblSynMode()->setText(m.mSynIdeal != 0 ? QStringLiteral("Alternatives: Ideal mode")
                                               : QStringLiteral("Alternatives: Distributive mode"));
    } else if (m.mShowAlternativesOrChildren == 2) {
        f.setUnderline(false);
        w.lblSynMode()->setFont(f);
        w.lblSynMode()->setStyleSheet(QStringLiteral("color: rgb(0, 0, 0);"));
        const TreeNode sel = selectedNode(mtv);
        w.lblSynMode()->setText(!sel.isNull() && sel.Children() > 0 ? QStringLiteral("Children of Current Node") : QString());
    }
}

void HierarchyCommands::mnuViewAltsOrChildren_Click() { w.subSwitchShowAltsOrChildren(); }

// Mode 1 is distributive and 2 is ideal; any other value switches both tools off and leaves the
// synthesis mode alone. Nothing happens while a file loads.
void HierarchyCommands::mnuViewMode_Click(int mode) {
    if (m.mInsubFileLoad) return;
    // The flag is down only while code sets the tool states, so every such change belongs between
    // this line and the one that raises it again.
    m.mStateWasChangedByUser = false;
    w.setToolState(QStringLiteral("ID_ViewModeIdeal"), 0);
    w.setToolState(QStringLiteral("ID_ViewModeDistributive"), 0);
    if (mode == 1) w.setToolState(QStringLiteral("ID_ViewModeDistributive"), 1);
    if (mode == 2) w.setToolState(QStringLiteral("ID_ViewModeIdeal"), 1);
    m.mStateWasChangedByUser = true;
    // Decided before the model is written, since the comparison needs the old mode.
    const bool changed = (mode == 1 && m.mSynIdeal != 0) || (mode == 2 && m.mSynIdeal == 0);
    if (changed) {
        w.subCloseAllSens();
        m.mSensOpen = false;
        WindowEdits::chooseSynthesisMode(m, mode == 2);
    }
    // With the total cost tool on, the totals are calculated on tabs 0 and 8 even if the mode
    // stayed the same; otherwise a refill is needed only after a change.
    const int tab = w.currentTab();
    if ((tab == 0 || tab == 8) && w.toolState(QStringLiteral("ID_ViewDataTotalCost_1")) == 1)
        w.calcTotals(0);
    else if (changed)
        w.refillIfShown();   // its totals and the mode's name over them follow the mode
    // Comes after the mode is stored, because both the synthesis and the label read it from the
    // model.
    updatePriorityTxts(selectedNode(mtv));
}
