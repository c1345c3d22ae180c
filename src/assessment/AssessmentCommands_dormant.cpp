// Dormant elements of the cluster in the judgment grid: making an element
// dormant or active again (a Ctrl-press on its row, or its priority bar
// dragged to zero), the grid's mouse press and release that carry those and
// the end of a priority-bar drag, copying a flag to the active participants,
// and the counts and the compact matrix that leave dormant elements out.
#include "assessment/DormantElements.h"
#include "engine/ClusterInput.h"
#include "common/ProcessState.h"
#include "assessment/PairwiseView.h"
#include "common/Guards.h"
#include "hierarchy/TreeSupport.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "model/SqlChecks.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/AssessmentEdits.h"

#include <QScopeGuard>
#include <algorithm>

using namespace TreeSupport;

namespace {
const QColor kDormant(0, 128, 128);
const QColor kWhite(255, 255, 255);
const QColor kLightYellow(255, 255, 153);

bool isDormant(const GridCluster &cluster, int i) {
    return i >= 1 && cluster.isDormant(i);
}

// The node whose cluster the grid shows: the one it was built for, else the tree's selection.
QString clusterNode(AssessmentCommands &c) {
    const QString built = c.builtWRT();
    if (!built.isEmpty()) return built;
    return ModelFields::nodeInFlex(c.m).isEmpty() ? keyOf(selectedNode(c.m)) : ModelFields::nodeInFlex(c.m);
}

// The flag of element i in the grid's own cluster and in the participant's
// record of a child objective or an alternative. An intensity's flag is
// stored only by the recording calculation.
void setFlag(AssessmentCommands &c, int i, bool dormant) {
    const QString WRT = clusterNode(c);
    GridCluster &cluster = c.mGridCluster;
    cluster.setDormant(i, dormant);
    if (i >= int(cluster.keys.size())) return;
    const QString &id = cluster.keys[i];
    AssessmentEdits::markElementDormant(c.m, id, WRT, dormant);
}

// Back to the first cell of the judgment order, then on to the next judgment,
// whose final cell the current-cell handler takes up.
void restartCursor(AssessmentCommands &c, FlexGrid *g, bool thenMove) {
    {
        FlagGuard<bool> suppress(gProcess().gSuppressEnterCell, true);
        g->setCol(1);
        g->setRow(ModelFields::judgmentOrder(c.m) == 2 ? 0 : 1);
    }
    if (!thenMove) return;
    gProcess().gSuppressEnterCell = false;
    c.subMoveToNextJudgmentCell();
}

} // namespace

// ---- counts and the compact matrix ------------------------------------------------

int AssessmentCommands::fcnCountActiveRows() {
    const int n = w.judgmentFlex()->Rows() - 1;
    int active = 0;
    for (int i = 1; i <= n; ++i)
        if (!isDormant(mGridCluster, i)) ++active;
    return active;
}

int Globals::fcnCountDormantChildren(ModelContext &m, const TreeNode &node, bool comparingIntensities) {
    int count = 0;
    // A missing record counts as an active element.
    Guards::Quietly("fcnCountDormantChildren", [&] {
        if (comparingIntensities) {
            const QString sel = keyOf(selectedNode(m));
            for (const llCritIntensity &r : ModelFields::llcritIntensities(m))
                if (r.WRT.compare(sel, Qt::CaseInsensitive) == 0 && r.Dormant) ++count;
            return;
        }
        if (node.isNull()) return;
        if (childCount(node) > 0) {
            for (const TreeNode &c : childrenOf(node))
                if (const NodeInfo *r = ModelFields::nodeInfo(m, keyOf(c)); r && r->Dormant) ++count;
            return;
        }
        const QString WRT = keyOf(node);
        for (const QString &aid : ModelFields::activeAlternatives(m)) {
            if (const AltPrty *a = ModelFields::altsPrty(m).Find(aid + WRT))
                count += a->Dormant ? 1 : 0;
            else if (aid.compare(QStringLiteral("A0"), Qt::CaseInsensitive) == 0)
                ++count;
        }
    });
    return count;
}

void Globals::subCompactMatrix(const Engine::LaidOutCluster &cluster, const Functions::SingleMatrix &source,
                               Functions::SingleMatrix &target) {
    const int U = int(source.size()) - 1;
    std::vector<int> number(std::size_t(std::max(U, 0)) + 1, 0);
    int count = 0;
    for (int i = 1; i <= U; ++i)
        if (!cluster.isDormant(i)) number[std::size_t(i)] = ++count;
    target = Functions::NewMatrix(count);
    for (int a = 1; a <= U; ++a) {
        if (!number[std::size_t(a)]) continue;
        for (int c = a + 1; c <= U && c < int(source[std::size_t(a)].size()); ++c) {
            const float v = source[std::size_t(a)][std::size_t(c)];
            if (number[std::size_t(c)] && v != 0.0f) target[std::size_t(number[std::size_t(a)])][std::size_t(number[std::size_t(c)])] = v;
        }
    }
}

// ---- making an element dormant or active ------------------------------------------

void AssessmentCommands::subInactivateFlexRow(int &r, bool settingUp) {
    // The flags are those of the grid's own cluster, whatever was laid out since it was built.
    FlexGrid *g = w.judgmentFlex();
    const int n = g->Rows() - 1;
    const bool suppressWas = gProcess().gSuppressEnterCell;
    const bool redrawWas = g->Redraw();
    // Whatever happens below, the grid is never left suppressed or without redrawing.
    const auto restore = qScopeGuard([&] {
        g->setRedraw(redrawWas);
        gProcess().gSuppressEnterCell = suppressWas;
    });
    if (r < 1 || r > n) {
        r = 0;
        return;
    }
    if (!settingUp && fcnCountActiveRows() == 2) {
        Prompt::MsgBox(QStringLiteral("At least two factors must be active"), Prompt::vbOKOnly,
                       QString::fromLatin1(Prompt::ProductName), w.widget());
        r = 0;
    } else {
        gProcess().gSuppressEnterCell = true;
        g->setRedraw(false);
        g->setCol(0);
        setFlag(*this, r, true);
        g->setRow(r);
        g->setCellBackColor(kDormant);
        g->setCellFloodPercent(0.0);
        for (int c = r + 1; c <= n; ++c) g->setCell(flexcpBackColor, r, c, kDormant);
        for (int k = 1; k < r; ++k) g->setCell(flexcpBackColor, k, r, kDormant);
    }
    restartCursor(*this, g, true);
    g->setRedraw(redrawWas);
    setSliderValue(nullptr);
}

void AssessmentCommands::subReactivateFlexRow(int r) {
    FlexGrid *g = w.judgmentFlex();
    const int n = g->Rows() - 1;
    if (r < 1 || r > n) return;
    const bool suppressWas = gProcess().gSuppressEnterCell;
    const bool redrawWas = g->Redraw();
    const auto restore = qScopeGuard([&] {
        g->setRedraw(redrawWas);
        gProcess().gSuppressEnterCell = suppressWas;
    });
    gProcess().gSuppressEnterCell = true;
    g->setRedraw(false);
    g->setCol(0);
    setFlag(*this, r, false);
    g->setRow(r);
    g->setCellBackColor(kWhite);
    // Cells shared with another dormant element stay as they are.
    for (int c = r + 1; c <= n; ++c)
        if (!isDormant(mGridCluster, c)) g->setCell(flexcpBackColor, r, c, kWhite);
    for (int k = 1; k < r; ++k)
        if (!isDormant(mGridCluster, k)) g->setCell(flexcpBackColor, k, r, kWhite);
    restartCursor(*this, g, false);
    gProcess().gSuppressEnterCell = suppressWas;
    ModelFields::calcNeeded(m) = true;
    CalculateAndSetBars();
    subMoveToNextJudgmentCell();
}

// ---- the grid's mouse press and release ---------------------------------------------

void AssessmentCommands::Flex_MouseDown(int Index, int Button, int Shift, double X, double) {
    FlexGrid *g = w.pairwiseView()->Flex[std::clamp(Index, 1, 3)];
    const int n = g->Rows() - 1;
    const int mouseRow = g->MouseRow(), mouseCol = g->MouseCol();
    if (n < 2 || g->Row() < 0 || mouseRow < 0) return;

    if (mouseCol != 0) {
        // Keep the current cell above the diagonal.
        {
            FlagGuard<bool> suppress(gProcess().gSuppressEnterCell, true);
            if (g->Col() <= g->Row()) {
                if (g->Row() >= n) {
                    g->setRow(n - 1);
                    g->setCol(n);
                } else {
                    g->setCol(g->Row() + 1);
                }
            }
        }
        if (mouseCol <= mouseRow) return;
    }
    g->setFixedCols(g->Col() == 0 ? 0 : 1);

    if (Shift == 2) {
        // The header row names no element: a Ctrl-press there toggles nothing.
        if (mouseRow == 0) return;
        HostFlagGuard noDocument(w, &AssessmentHost::mIeLoadDocument, &AssessmentHost::setMIeLoadDocument, true);
        int r = mouseRow;
        if (isDormant(mGridCluster, r))
            subReactivateFlexRow(r);
        else
            subInactivateFlexRow(r, false);
        if (r == 0) return;   // refused: nothing changed
        g->ShowCell(r, 0);
        if ((int(ModelFields::pid(m)) == 0 || int(ModelFields::pid(m)) == 1) && !comparingIntensities()) {
            w.subPropogateDormant(r);
        }
        ModelFields::judgmentsInClusterChanged(m) = true;   // the grid holds judgments not recorded yet: its own mark
        ModelFields::calcNeeded(m) = true;
        w.setMWhatIf(0);
        CalculateAndSetBars();
        return;
    }

    w.setMFlexPressX(X);
    if (mouseCol == 0 && mouseRow >= 1) {
        {
            FlagGuard<bool> suppress(gProcess().gSuppressEnterCell, true);
            g->setCol(0);
            g->setRow(mouseRow);
        }
        // The header cell stays current for the drag: the grid's own press must not take the row instead.
        g->setFixedCols(0);
        w.setMWhatIf(mouseRow);
    } else if (mouseRow == 0 && ModelFields::lastRow(m) >= 1 && ModelFields::lastCol(m) >= 1) {
        FlagGuard<bool> suppress(gProcess().gSuppressEnterCell, true);
        g->setRow(ModelFields::lastRow(m));
        g->setCol(ModelFields::lastCol(m));
    }

    // A right press on a judgment cell of an active column element shows its best fit.
    if (mouseCol >= 2 && mouseRow >= 1 && mouseCol < int(mGridCluster.dormant.size()) && Button == 2 &&
        !isDormant(mGridCluster, mouseCol)) {
        g->setRedraw(false);
        const auto redraw = qScopeGuard([&] { g->setRedraw(true); });
        ModelFields::lastCol(m) = 0;
        ModelFields::lastRow(m) = 0;
        g->setCol(mouseCol);
        g->setRow(mouseRow);
        mnuBestFit_Click();
    }
}

void AssessmentCommands::Flex_MouseUp(int Index, int Button, int Shift, double X, double Y) {
    FlexGrid *g = w.pairwiseView()->Flex[std::clamp(Index, 1, 3)];
    const int n = g->Rows() - 1;
    if (g->Row() >= 0 && n >= 1) {
        g->update();
        if (g->Row() != 0) {
            if (g->Col() == 0 && Button == 1 && w.mDraggingBars()) {
                const int w = this->w.mWhatIf();
                g->setRedraw(false);
                g->setBackColorSel(kLightYellow);
                // The drag ends here in every case: the grid is never left suppressed or undrawn.
                const auto end = qScopeGuard([&] {
                    gProcess().gSuppressEnterCell = false;
                    g->setRedraw(true);
                    this->w.setMDraggingBars(false);
                    this->w.setMWhatIf(0);
                });
                gProcess().gSuppressEnterCell = true;
                ModelFields::judgmentsInClusterChanged(m) = true;   // the grid holds judgments not recorded yet: its own mark
                ModelFields::calcNeeded(m) = true;
                if (w >= 1 && w <= n && isDormant(mGridCluster, w)) {
                    // A dragged dormant element comes back; its bars stay as they were.
                    subReactivateFlexRow(w);
                    {
                        FlagGuard<bool> suppress(gProcess().gSuppressEnterCell, true);
                        g->setRow(w);
                    }
                    this->w.setMDraggingBars(false);
                    Flex_MouseUp(Index, Button, Shift, X, Y);
                } else {
                    if (w >= 1 && w <= n) {
                        std::vector<double> b(std::size_t(n) + 1, 0.0);
                        for (int k = 1; k <= n; ++k) b[std::size_t(k)] = g->Cell(flexcpFloodPercent, k, 0).toDouble();
                        const double bw = b[std::size_t(w)];
                        if (bw != 0.0) {
                            for (int k = 1; k <= n; ++k) {
                                const double bk = b[std::size_t(k)];
                                if (k == w || bk == 0.0) continue;
                                if (w < k)
                                    setFlexTextAndColor(float(bw / bk), w, k);
                                else
                                    setFlexTextAndColor(float(bk / bw), k, w);
                            }
                        } else {
                            int r = w;
                            subInactivateFlexRow(r, false);
                        }
                    }
                    g->setCol(n);
                    gProcess().gSuppressEnterCell = false;
                    g->setRedraw(true);
                    this->w.setMDraggingBars(true);
                    subMoveToNextJudgmentCell();
                    this->w.setMDraggingBars(false);
                }
            } else if (g->Col() == 0) {
                g->setBackColorSel(kLightYellow);
            }
        }
    }
    w.setMFlexPressX(0);
    g->setBackColorSel(kLightYellow);
    w.setMBarDragActive(false);  // a release anywhere ends a drag of the graphical tab's bars too
}

