// The font size commands of the main window: the text of the view in front of
// the user one step larger or smaller, within 8 to 24 points (the boxes of the
// structuring panes 8 to 20), rows and columns refitted, the size remembered.
#include "mainwindow/FontSteps.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelFields.h"

#include "common/Guards.h"
#include "common/Registry.h"
#include "engine/EngineSupport.h"
#include "structuring/PaneState.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "structuring/StructuringPanes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMaxSize = 24, kMinSize = 8;

int twipsWidth(const QWidget *w) { return int(std::lround(Twips::fromPixelsX(w->width()))); }

// The grid rule: larger below 24 adds 2, else 24; smaller above 10 takes 2, else 8.
bool gridStepApplies(double size, bool larger) { return larger ? size < kMaxSize : size > 10; }
double gridLimit(bool larger) { return larger ? kMaxSize : kMinSize; }

void setAllCells(FlexGrid *g, FlexCellProperty prop, const QVariant &v) {
    if (g->Rows() > 0 && g->Cols() > 0) g->setCell(prop, 0, 0, g->Rows() - 1, g->Cols() - 1, v);
}
double firstCellSize(const FlexGrid *g) { return g->Cell(flexcpFontSize, 0, 0).toDouble(); }

// The grid rule on every cell of a list grid, word wrap off meanwhile; after
// a step the rows are refitted, then afterStep refits what else the grid
// needs, before the grid's own fitting mode comes back.
template <typename AfterStep>
void stepGrid(FlexGrid *g, bool larger, AfterStep afterStep) {
    const bool wrap = g->WordWrap();
    g->setWordWrap(false);
    const double size = firstCellSize(g);
    if (gridStepApplies(size, larger)) {
        setAllCells(g, flexcpFontSize, size + (larger ? 2 : -2));
        const FlexAutoSizeMode mode = g->AutoSizeMode();
        g->setAutoSizeMode(flexAutoSizeRowHeight);
        g->AutoSize(0, g->Cols() - 1);
        afterStep();
        g->setAutoSizeMode(mode);
    } else {
        setAllCells(g, flexcpFontSize, gridLimit(larger));
    }
    g->setWordWrap(wrap);
}
void stepGrid(FlexGrid *g, bool larger) {
    stepGrid(g, larger, [] {});
}

// The active control of the model view that the command steps: the tree, the
// alternatives list or the pros/cons list holding the focus (or a part of one of
// them); null for any other control.
QWidget *activeControl(FontStepsHost &h) {
    const QWidget *known[] = {h.TV1(), h.flxAlts(), h.PCs()};
    for (QWidget *w = h.focusWidget(); w && w != h.widget(); w = w->parentWidget())
        for (const QWidget *k : known)
            if (k && w == k) return w;
    return nullptr;
}

void saveTreeFontSize(const TreeControl *tree) {
    Registry::subSaveSetting(QStringLiteral("Fonts"), QStringLiteral("TreeViewFontSize"),
                             QString::number(tree->font().pointSizeF()));
}

void setPointSize(QWidget *w, double points) {
    QFont f = w->font();
    f.setPointSizeF(points);
    w->setFont(f);
}

// The boxes of a structuring pane in index order, without the hidden template 0.
QList<QWidget *> boxes(const std::vector<QPointer<QWidget>> &items) {
    QList<QWidget *> result;
    for (size_t i = 1; i < items.size(); ++i)
        if (items[i]) result.append(items[i].data());
    return result;
}

// The box rule for each box; false when a box reached the limit and the command ends.
bool stepBoxes(const QList<QWidget *> &items, bool larger) {
    PaneState &g = gPanes();
    for (QWidget *box : items) {
        bool limit = false;
        Guards::Quietly("subFontStep", [&] {
            const double size = box->font().pointSizeF();
            if (larger) {
                if (size < 19) {
                    setPointSize(box, size + 3);
                    box->resize(box->width(), box->height() + Twips::toPixelsY(50));
                    g.gItemFontSize = float(box->font().pointSizeF());
                } else {
                    setPointSize(box, 20);
                    limit = true;
                }
            } else {
                if (size > 9) {
                    setPointSize(box, size - 3);
                    box->resize(box->width(), std::max(0, box->height() - Twips::toPixelsY(50)));
                    g.gItemFontSize = float(box->font().pointSizeF());
                    g.gItemHeight = float(Twips::fromPixelsY(box->height()));
                } else {
                    setPointSize(box, kMinSize);
                    limit = true;
                }
            }
        });
        if (limit) return false;
    }
    return true;
}

// The levels of a node's path: the node and its ancestors up to the goal.
int pathLevels(const TreeNode &node) {
    int levels = 0;
    for (TreeNode n = node; !n.isNull(); n = n.Parent()) ++levels;
    return levels;
}

} // namespace

void FontSteps::subFontUp() { subFontStep(true); }
void FontSteps::subFontDown() { subFontStep(false); }

FontSteps::FontSteps(ModelContext &model, std::unique_ptr<FontStepsHost> host) : m(model), mHost(std::move(host)), w(*mHost) {}

FontSteps::~FontSteps() = default;

void FontSteps::subFontStep(bool larger) {
    TreeControl *const mtv = TreeViews::mtv(m);
    // 1. With no active control the pane in sight takes the focus.
    if (!w.focusWidget()) {
        Guards::Quietly("subFontStep", [&] {
            if (w.vsELTVholder() && w.vsELTVholder()->isVisible() && mtv) mtv->setFocus();
            else if (w.vsElClusterHolder() && w.vsElClusterHolder()->isVisible()) w.vsElClusterHolder()->setFocus();
            else if (w.vsElAltProConHolder() && w.vsElAltProConHolder()->isVisible()) w.vsElAltProConHolder()->setFocus();
        });
    }
    const QWidget *active = activeControl(w);
    const int tab = w.Tab1() ? w.Tab1()->CurrTab() : -1;

    if (tab == 0) {
        Guards::Quietly("subFontStep", [&] {
            if (active && active == w.TV1() && mtv) {
                // The tree grows by the smallest step its font takes.
                const double size = mtv->font().pointSizeF();
                if (larger) {
                    if (size < kMaxSize) {
                        for (int m = 1; m <= 24; ++m) {
                            setPointSize(mtv, mtv->font().pointSizeF() + m);
                            if (mtv->font().pointSizeF() > size) break;
                        }
                    } else {
                        setPointSize(mtv, kMaxSize);
                    }
                } else {
                    setPointSize(mtv, size > 10 ? size - 2 : kMinSize);
                }
                saveTreeFontSize(mtv);
            } else if (active && active == w.flxAlts() && w.flxAlts()->Rows() >= 1) {
                setAllCells(w.flxAlts(), flexcpFontName, QStringLiteral("Tahoma"));
                stepGrid(w.flxAlts(), larger, [this] {
                    w.flxAlts()->setAutoSizeMode(flexAutoSizeColWidth);
                    if (w.flxAlts()->Cols() > 1) {
                        w.flxAlts()->AutoSize(1, 1);
                        w.flxAlts()->setColWidth(0, std::max(0, twipsWidth(w.flxAlts()) - w.flxAlts()->ColWidth(1) - 200));
                    }
                });
                ModelFields::altsGridFontSize(m) = float(firstCellSize(w.flxAlts()));
            } else if (active && active == w.PCs() && w.PCs()->Rows() >= 1) {
                setAllCells(w.PCs(), flexcpFontName, QStringLiteral("Tahoma"));
                stepGrid(w.PCs(), larger);
            }
        });
        // The boxes of a structuring pane in sight, unless the list has the focus.
        StructuringPanes *panes = w.structuringPanes();
        if (panes && (!active || active != w.flxAlts())) {
            if (w.vsElClusterHolder() && !w.vsElClusterHolder()->isHidden()) {
                if (stepBoxes(boxes(panes->ObjItem), larger))
                    w.subDrawClusterView(true);
            } else if (w.vsElAltProConHolder() && !w.vsElAltProConHolder()->isHidden()) {
                stepBoxes(boxes(panes->PCitem), larger);
            }
        }
        return;
    }

    if (tab == 4) {
        FlexGrid *prio = w.flxPriorities();
        if (!prio || prio->Rows() < 1 || prio->Cols() < 1) return;
        const int lastCol = std::min(2, prio->Cols() - 1);
        const bool wrap = prio->WordWrap();
        prio->setWordWrap(false);
        const double size = firstCellSize(prio);
        prio->setCell(flexcpFontSize, 0, 0, prio->Rows() - 1, lastCol,
                      gridStepApplies(size, larger) ? size + (larger ? 2 : -2) : gridLimit(larger));
        ModelFields::prioritiesGridFontSize(m) = float(firstCellSize(prio));
        const FlexAutoSizeMode mode = prio->AutoSizeMode();
        prio->setAutoSizeMode(flexAutoSizeColWidth);
        if (prio->Cols() > 1) prio->AutoSize(1, lastCol);
        prio->setAutoSizeMode(flexAutoSizeRowHeight);
        prio->AutoSize(0, prio->Cols() - 1);
        if (prio->Cols() > 3) {
            const int width = twipsWidth(prio);
            prio->setColWidth(3, width - prio->ColWidth(1) - prio->ColWidth(2) - 250);
            if (prio->ColWidth(3) < 1500 || width < prio->ColWidth(1) + prio->ColWidth(2) + prio->ColWidth(3)) {
                prio->setColWidth(3, 1500);
                prio->setColWidth(1, std::max(0, width - prio->ColWidth(3) - prio->ColWidth(2) - 300));
            }
        }
        // Row 1 holds the pane's header, one line per level of the current node's path.
        if (prio->Rows() > 3 && mtv && !mtv->SelectedItem().isNull())
            prio->setRowHeight(1, prio->RowHeight(3) * (pathLevels(mtv->SelectedItem()) + 2));
        prio->setWordWrap(wrap);
        prio->setAutoSizeMode(mode);
        w.vsELCalculatedPriorities_ResizeChildren();
        return;
    }

    if (tab == 7) {
        FlexGrid *formulas = w.flxFormulas();
        if (!formulas || formulas->Rows() < 1 || formulas->Cols() < 1) return;
        stepGrid(formulas, larger);
        return;
    }

    if (tab == 8) {
        if (w.mDataTabTreeClicked()) {
            if (!mtv) return;
            const double size = mtv->font().pointSizeF();
            setPointSize(mtv, gridStepApplies(size, larger) ? size + (larger ? 2 : -2) : gridLimit(larger));
            saveTreeFontSize(mtv);
            return;
        }
        FlexGrid *data = w.flxData();
        if (!data || data->Rows() < 1 || data->Cols() < 1) return;
        const double size = firstCellSize(data);
        FlexAutoSizeMode mode = flexAutoSizeColWidth;
        if (gridStepApplies(size, larger)) {
            setAllCells(data, flexcpFontSize, size + (larger ? 2 : -2));
            mode = data->AutoSizeMode();
            data->setAutoSizeMode(flexAutoSizeRowHeight);
            data->AutoSize(0, data->Cols() - 1);
        } else {
            setAllCells(data, flexcpFontSize, gridLimit(larger));
        }
        const double s = firstCellSize(data);
        const int lastAltRow = std::min(ModelFields::alternativeCount(m) + 1, data->Rows() - 1);
        for (int r = 2; r <= lastAltRow; ++r) data->setRowHeight(r, int(std::lround(s * 25)));
        data->setAutoSizeMode(flexAutoSizeColWidth);
        auto fit = [data](int col) {
            if (col >= 0 && col < data->Cols()) data->AutoSize(col, col);
        };
        if (ModelFields::showNoneAidOrIndex(m) == 2) fit(ModelFields::posIndex(m));
        if (w.toolState("ID_ViewDataTotalCost_1") == 1) fit(ModelFields::posTotals(m));
        if (w.toolState("ID_ViewDataTotalCost_2") == 1) fit(ModelFields::posCosts(m));
        data->setAutoSizeMode(mode);
        ModelFields::dataGridFontSize(m) = float(firstCellSize(data));
        data->setRowHeightMin(int(std::lround(ModelFields::dataGridFontSize(m))));
        w.subPlaceMapIndicators();
    }
}
