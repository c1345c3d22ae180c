// The graphical comparison of tab 3: the pair of the current cell judged by
// dragging two bars whose lengths add up to 100 percent; the ratio of the two
// lengths is the judgment. A pie beside them shows the same split.
#include "assessment/GraphicalScale.h"
#include "assessment/PairwiseView.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"

#include <algorithm>
#include <cmath>

namespace {
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

GraphicalScale *scale(AssessmentCommands &c) { return c.w.pairwiseView()->graphical; }

bool frozenCluster(ModelContext &m) {
    const NodeDefs *d = ModelFields::nodeDef(m, ModelFields::nodeInFlex(m));
    return d && d->ProtectedJudgments;
}

// The entry guard of every scale: a cluster in the grid, not frozen (or the
// user agrees), and a judgment cell current.
bool entryGuard(AssessmentCommands &c) {
    FlexGrid *g = c.w.judgmentFlex();
    if (g->Rows() < 3 || g->Cols() < 3) return false;
    const bool frozen = frozenCluster(c.m);
    if ((frozen || ModelFields::isCombinedChecked(c.m)) && !c.w.fcnAllowJudgmentsInCombined(frozen)) return false;
    FlagGuard<bool> suppress(gProcess().gSuppressEnterCell, true);
    if (g->Row() == 0 && g->Rows() > 1) g->setRow(1);
    if (g->Col() == 0 && g->Cols() > 2) g->setCol(2);
    return true;
}

// Halves go to the even neighbour.
int roundEven(double v) { return int(std::nearbyint(v)); }
} // namespace

void AssessmentCommands::bar_MouseDown(int Index, int, double X) {
    if (Index != 1 && Index != 2) return;
    if (!entryGuard(*this)) return;
    w.setMBarDragActive(true);
    w.setMBarDragIndex(Index);
    subGraphBarDragStep(Index, X, QStringLiteral("##.00"));
}

void AssessmentCommands::bar_MouseMove(int Index, int, double X) {
    if (!w.mBarDragActive() || (Index != 1 && Index != 2)) return;
    w.setMBarDragIndex(Index);
    subGraphBarDragStep(Index, X, QStringLiteral("##.00"));
}

void AssessmentCommands::lblGraph_MouseMove(double X) {
    if (!w.mBarDragActive()) return;
    subGraphBarDragStep(w.mBarDragIndex(), X, QStringLiteral("##.0#"));
}

void AssessmentCommands::lblGraph_MouseUp() { w.setMBarDragActive(false); }

void AssessmentCommands::bar_MouseUp(int, int Button, double) {
    // A press that the entry guard refused started no drag: its release enters nothing.
    if (!w.mBarDragActive()) return;
    w.setGAdvanceAfterEntry(Button == 2 || gProcess().gAutoAdvance);
    w.setMBarDragActive(false);
    bool showSensitivity = false;
    setSliderValue(&showSensitivity);
    if (showSensitivity) {
        w.setMSkipTreeFocusOnce(true);
        // The sensitivity graphs come with the sensitivity windows; the goal is selected for them.
        w.selectFirst();
    }
    Guards::Quietly("bar_MouseUp: focus", [&] { w.judgmentFlex()->setFocus(); });
    if (w.Tab1() && w.Tab1()->CurrTab() != 0 && w.gAdvanceAfterEntry()) subStartMoveNextDelay();
}

void AssessmentCommands::subGraphBarDragStep(int Index, double X, const QString &fmt) {
    GraphicalScale *s = scale(*this);
    if (!s || (Index != 1 && Index != 2)) return;
    ModelFields::judgmentsInClusterChanged(m) = true;   // the grid holds judgments not recorded yet: its own mark
    ModelFields::calcNeeded(m) = true;
    GraphBar *own = s->bar[Index];
    GraphBar *other = s->bar[3 - Index];
    const double w = std::max(1, own->width());
    own->setPercent(roundEven(X / w * 100.0));
    other->setPercent(100 - own->percent());
    int p1 = s->bar[1]->percent(), p2 = s->bar[2]->percent();
    double a, b;
    if (Index == 1) {
        a = X / w * 100.0;
        b = 100.0 - a;
    } else {
        b = X / w * 100.0;
        a = 100.0 - b;
    }
    // Both bars stay between 1 and 99 percent, so the ratio written is at most 99.
    if (p2 > 99 || b > 99) {
        a = 1;
        b = 99;
        p1 = 1;
        p2 = 99;
    } else if (p1 > 99 || a > 99) {
        a = 99;
        b = 1;
        p1 = 99;
        p2 = 1;
    }
    s->bar[1]->setPercent(p1);
    s->bar[2]->setPercent(p2);
    const bool row = p1 >= 50;
    const QString text = Conv::Format(row ? a / b : b / a, fmt);
    FlexGrid *g = this->w.judgmentFlex();
    g->setText(text);
    this->w.pairwiseView()->setCurrentReciprocal(g, !row);
    g->setForeColorSel(row ? kBlack : kRed);
    s->bar[1]->update();
    s->bar[2]->update();
    picgraphout(double(p2) / double(p1 + p2 + 1));
}

void AssessmentCommands::setGraphicalBarsFromCell() {
    GraphicalScale *s = scale(*this);
    if (!s) return;
    FlexGrid *g = w.judgmentFlex();
    const bool inGrid = g->Row() >= 0 && g->Row() < g->Rows() && g->Col() >= 0 && g->Col() < g->Cols();
    const float t = inGrid ? Globals::fcnGridSingle(g->TextMatrix(g->Row(), g->Col())) : 0.0f;
    int p1 = 50, p2 = 50;
    if (t != 0.0f) {
        const double v = double(t) / (double(t) + 1.0) * 100.0;
        const bool red = inGrid && w.pairwiseView()->isReciprocal(g, g->Row(), g->Col());
        // No limit here: a judgment of 199 or more gives 100 and 0.
        if (red) {
            p2 = roundEven(v);
            p1 = 100 - p2;
        } else {
            p1 = roundEven(v);
            p2 = 100 - p1;
        }
    }
    s->bar[1]->setPercent(p1);
    s->bar[2]->setPercent(p2);
    picgraphout(double(s->bar[2]->percent()) / double(s->bar[1]->percent() + s->bar[2]->percent() + 1));
}

void AssessmentCommands::picgraphout(double x) {
    GraphicalScale *s = scale(*this);
    if (!s) return;
    Guards::DoEvents(ModelFields::callFromDoEvents(m));
    s->picGraph->setRowShare(GraphPie::rowShareOf(x));
}

// ---- the priority bars in the header column of a judgment grid ----------------------
// The press and the release belong to the dormant elements' handlers: the
// press records its position and makes the header cell current, the release
// turns the bars into judgments. Here the bar follows the pointer.

void AssessmentCommands::Flex_MouseMove(int Index, int Button, int, double X, double) {
    FlexGrid *g = w.pairwiseView()->Flex[std::clamp(Index, 1, 3)];
    const int mouseRow = g->MouseRow(), mouseCol = g->MouseCol();
    if (mouseRow < 0) return;
    if (Button != 0 && mouseCol == 0) {
        g->setRowSel(mouseRow);
        g->setColSel(0);
    }
    // The pointer over the header row names no element: nothing to drag there.
    if (Button != 1 || g->Col() != 0 || w.mFlexPressX() == 0 || std::fabs(X - w.mFlexPressX()) <= 15) return;
    if (mouseRow < 1 || mouseRow >= int(mGridCluster.dormant.size()) || mGridCluster.dormant[size_t(mouseRow)]) return;
    if (g->Row() < 1) return;
    const bool frozen = frozenCluster(m);
    if ((frozen || ModelFields::isCombinedChecked(m)) && !w.fcnAllowJudgmentsInCombined(frozen)) return;
    w.setMDraggingBars(true);
    g->setCellFloodColor(w.toolState(QStringLiteral("ID_Structuraladjust")) == 1 ? QColor(0, 255, 255)
                                                                                              : QColor(192, 192, 255));
    if (X <= g->ColPos(g->Col()) + 2) {
        g->setCellFloodPercent(0);
    } else {
        const int width = std::max(1, g->CellWidth());
        g->setCellFloodPercent(roundEven((X - g->CellLeft()) * 100.0 / width));
    }
}
