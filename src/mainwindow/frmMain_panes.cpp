// The panes of the model view: which pane the left and the right area show,
// how wide the two areas are, the pane buttons, and the way back to the
// model view. The panes' own drawing belongs to the tree, the structuring
// panes and the alternatives list; the window's three members that draw the
// structuring panes again hand over to them (structuring/StructuringPanes.h)
// once the window has them; the panes ask the window through their hosts
// (mainwindow/hosts/StructuringHostOver.cpp).
#include "mainwindow/frmMain.h"

#include "common/Guards.h"
#include "common/Registry.h"
#include "engine/EngineSupport.h"
#include "structuring/PaneState.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "structuring/StructuringPanes.h"
#include "hierarchy/HierarchyCommands.h"
#include "mainwindow/AltsList.h"
#include "model/ModelFields.h"

#include <QApplication>
#include <QLayout>
#include <QPalette>
#include <QScrollArea>
#include <QSplitter>
#include <QTextEdit>
#include <QToolButton>
#include <cmath>

namespace {

const char *const kGapProperty = "qvGap";

// A model report being printed or previewed: panes are filled without being shown.
bool reportOn() { return Engine::calcState().gPrintingModelReport; }

// A pane button shows whether its pane is the chosen one.
void press(QToolButton *b, bool pressed) {
    if (b) b->setChecked(pressed);
}

// Checks a tool as the program's change, not the user's command.
void checkTool(frmMain &m, const char *key) {
    if (!m.tlbMain || !m.tlbMain->ToolExists(QString::fromLatin1(key))) return;
    FlagGuard<bool> program(ModelFields::stateWasChangedByUser(m.model()), false);
    Guards::Quietly("checkTool", [&] { m.tlbMain->Tools(QString::fromLatin1(key)).setState(1); });
}

void pumpEvents(frmMain &m) { Guards::DoEvents(ModelFields::callFromDoEvents(m.model()), QEventLoop::ExcludeUserInputEvents); }

int gapOf(QSplitter *s) {
    const QVariant v = s->property(kGapProperty);
    if (!v.isValid()) s->setProperty(kGapProperty, s->handleWidth());
    return s->property(kGapProperty).toInt();
}

// Gives every container of a window that is not shown the place its layout
// assigns, so that widths read before the first show are the real ones.
void syncGeometry(frmMain &m) {
    if (m.isVisible()) return;
    if (QLayout *l = m.layout()) l->activate();
    const QList<QWidget *> all = m.findChildren<QWidget *>();
    for (QWidget *w : all)
        if (QLayout *l = w->layout()) l->activate();
}

// The selected row of the alternatives list is drawn in blue while the pros/cons
// pane of its alternative is shown, in the window-text colour otherwise.
void colourSelectedAltRow(frmMain &m, bool blue) {
    FlexGrid *g = m.flxAlts;
    if (!g || g->Rows() <= 0 || g->Row() < 0 || g->Row() >= g->Rows()) return;
    const QColor c = blue ? QColor(0, 0, 255) : QApplication::palette().color(QPalette::WindowText);
    g->setCell(flexcpForeColor, g->Row(), 0, g->Row(), g->Cols() - 1, c);
}

} // namespace

// ============================================================================
// Area widths
// ============================================================================

int frmMain::fcnTwipsWidth(const QWidget *w) const {
    if (!w) return 0;
    syncGeometry(const_cast<frmMain &>(*this));
    return int(std::lround(Twips::fromPixelsX(w->width())));
}

void frmMain::subSetLeftAreaWidth(int twips) {
    if (!vsELTreeviewTabAll) return;
    syncGeometry(*this);
    const int total = std::max(0, vsELTreeviewTabAll->width() - vsELTreeviewTabAll->handleWidth());
    const int left = std::clamp(Twips::toPixelsX(std::max(0, twips)), 0, total);
    vsELTreeviewTabAll->setSizes({left, total - left});
}

void frmMain::subSetRightAreaWidth(int twips) {
    if (!vsELTreeviewTabAll) return;
    syncGeometry(*this);
    const int total = std::max(0, vsELTreeviewTabAll->width() - vsELTreeviewTabAll->handleWidth());
    const int right = std::clamp(Twips::toPixelsX(std::max(0, twips)), 0, total);
    vsELTreeviewTabAll->setSizes({total - right, right});
}

void frmMain::subSavePaneWidths() {
    const double limit = 0.9 * fcnTwipsWidth(vsELFormContainer);
    const struct {
        const char *key;
        int width;
    } widths[] = {{"ModelviewRightPaneWidth", mTVWidthRightTab},
                  {"ModelviewProConPaneWidth", mTVWidthProConPane},
                  {"ModelviewClusterPaneWidth", mTVWidthClusterPane}};
    for (const auto &w : widths)
        if (w.width != 0 && w.width < limit)
            Registry::subSaveSetting(QStringLiteral("Option"), QString::fromLatin1(w.key), QString::number(w.width));
}

// ============================================================================
// Pane choices
// ============================================================================

void frmMain::ShowTreeviewPanes(int whichPanes) {
    if (Tab1 && Tab1->CurrTab() != 0) Tab1->setCurrTab(0);
    if (!vsELTreeviewTabAll) return;
    const int gap = gapOf(vsELTreeviewTabAll);
    switch (whichPanes) {
    case 0:   // the left area alone
        vsELTreeviewTabAll->setHandleWidth(0);
        subSetLeftAreaWidth(fcnTwipsWidth(vsELFormContainer));
        break;
    case 1:   // the right area alone
        vsELTreeviewTabAll->setHandleWidth(0);
        subSetLeftAreaWidth(0);
        if (flxAlts && flxAlts->isVisible()) flxAlts->setFocus();
        break;
    case 2:   // both, at the remembered widths
        vsELTreeviewTabAll->setHandleWidth(gap);
        if (mTVWidthRightTab != 0) {
            if (mTVmode == 0)
                subSetRightAreaWidth(mTVWidthRightTab);
            else if (mTVmode == 1)
                subSetLeftAreaWidth(mTVWidthProConPane);
        } else {
            subSetRightAreaWidth(int(std::lround(0.35 * fcnTwipsWidth(vsELFormContainer))));
        }
        break;
    default:
        break;
    }
}

void frmMain::mnuGoModelView_Click() {
    if (mDiscardTabChanges) {
        if (Tab1) Tab1->setCurrTab(0);
        SetMainToolbar(QStringLiteral("TREEVIEW"));
        mDiscardTabChanges = false;
        return;
    }
    // The next toolbar request is applied even when it names the mode shown.
    mMainToolbarSetTo.clear();
    if (Tab1) Tab1->setCurrTab(0);
    pumpEvents(*this);
    if (vsELTVholder && vsELTVholder->isVisible() && mtv) mtv->setFocus();
}

void frmMain::mnuViewAltsAndInfoDocs() {
    if (vsElTvRightPCs) vsElTvRightPCs->hide();
    if (vsElTVTopRight2) vsElTVTopRight2->show();
    press(vsElButtonAltsDocPane, true);
    press(vsElButtonAllProsConsPane, false);
    checkTool(*this, "ID_ViewAlts/Children/InfoDocs");
    // The list and the document are laid out anew for the pane's width.
    altsList().subsetflxAltsColWidths();
    if (tlbMain && tlbMain->ToolExists(QStringLiteral("ID_EditAlterntive"))) {
        Tool t = tlbMain->Tools(QStringLiteral("ID_EditAlterntive"));
        t.setVisible(true);
        t.setEnabled(true);
    }
}

void frmMain::mnuViewAllProCons() {
    if (!reportOn()) {
        if (vsElTvRightPCs) vsElTvRightPCs->show();
        if (vsElTVTopRight2) vsElTVTopRight2->hide();
    }
    press(vsElButtonAltsDocPane, false);
    press(vsElButtonAllProsConsPane, true);
    checkTool(*this, "ID_ViewAllProsCons");
    if (!ModelFields::allProConsLoaded(model())) {
        subFillAllProsCons();
        ModelFields::allProConsLoaded(model()) = true;
    }
    if (vsElAltProConHolder && !vsElAltProConHolder->isHidden())
        hierarchyCommands().subViewTreeviewPane();
}

void frmMain::subViewAlternativeProConPane() {
    if (ModelFields::activeAlternativeCount(model()) == 0) {
        Prompt::MsgBox(QStringLiteral("There are no active alternatives.\u00a0 Enter new alternatives or extract existing "
                                      "alternatives from the data grid"),
                       Prompt::vbOKOnly, QString(), this);
    } else {
        mTVmode = 1;
        if (ModelFields::showAlternativesOrChildren(model()) == 2) altsList().subSwitchShowAltsOrChildren();
        const int tab = fcnTwipsWidth(vsELTreeviewTabAll);
        if (!proConWidthSetOnce) {
            mTVWidthProConPane = int(std::lround(0.85 * tab));
            proConWidthSetOnce = true;
        }
        if (tab - 100 > mTVWidthProConPane) subSetRightAreaWidth(tab - mTVWidthProConPane);
        if (vsELTVholder) vsELTVholder->hide();
        if (vsElClusterHolder) vsElClusterHolder->hide();
        if (vsElAltProConHolder) vsElAltProConHolder->show();
        press(vsElButtonTreeViewPane, false);
        press(vsElButtonClusterViewPane, false);
        press(vsElButtonProConPane, true);
        if (flxAlts && flxAlts->Row() < 0 && flxAlts->Rows() > 0) flxAlts->setRow(0);
        // The alternative of the selected row, by the list's row order.
        const int pos = (flxAlts ? std::max(0, flxAlts->Row()) : 0) + AltsList::fcnAltsListRowOffset(model());
        if (pos >= 1 && pos <= ModelFields::activeAlternativeCount(model())) {
            const QString aid = ModelFields::activeAlternatives(model()).Item(pos);
            if (StructuringPanes *p = StructuringPanes::of(model())) p->gCurrentAltNum = aid.mid(1).toInt();
        }
        subSetToolbarForProConPane();
        subDrawProConPane(0);
        colourSelectedAltRow(*this, true);
        altsList().flxAlts_EnterCell();
        if (isVisible() && PCPic1) PCPic1->setFocus();
    }
    if (vsElTvRightPCs && !vsElTvRightPCs->isHidden()) mnuViewAltsAndInfoDocs();
    pumpEvents(*this);
}

void frmMain::subViewClusterViewPane() {
    if (!mNodeBeingAdded.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("The node entry mode is being terminated."), Prompt::vbOKOnly, QString(), this);
        return;
    }
    mTVmode = 2;
    const int tab = fcnTwipsWidth(vsELTreeviewTabAll);
    if (!clusterWidthSetOnce) {
        mTVWidthClusterPane = int(std::lround(0.85 * tab));
        clusterWidthSetOnce = true;
    }
    if (tab - 100 > mTVWidthClusterPane) subSetRightAreaWidth(tab - mTVWidthClusterPane);
    if (vsELTVholder) vsELTVholder->hide();
    if (vsElClusterHolder) vsElClusterHolder->show();
    if (vsElAltProConHolder) vsElAltProConHolder->hide();
    colourSelectedAltRow(*this, false);
    press(vsElButtonTreeViewPane, false);
    press(vsElButtonClusterViewPane, true);
    press(vsElButtonProConPane, false);
    subSetToolbarForClusterView();

    if (reportOn()) ModelFields::clusterviewLoaded(model()) = false;   // a report always draws the diagram afresh
    if (!ModelFields::clusterviewLoaded(model())) {
        ModelFields::clusterviewLoaded(model()) = true;
        pCoverOn(true, false, QStringLiteral("Please wait..."));
        pumpEvents(*this);
        subDrawClusterView(false);
        vsElClusterHolder_Resize();
        if (!reportOn()) pCoverOn(false);
    }
    const TreeNode sel = mtv ? mtv->SelectedItem() : TreeNode();
    if (!sel.isNull() && sel.Key().compare(QLatin1String("N1"), Qt::CaseInsensitive) == 0 && rtTVDoc) {
        rtTVDoc->clear();
        ModelFields::docChanged(model()) = false;
    }
    // The current node's box is selected by the panes' own drop handling.
    if (StructuringPanes *p = StructuringPanes::of(model())) strBas::subSelectCurrentNodeBox(*p);
}

// ============================================================================
// Pane buttons
// ============================================================================

void frmMain::vsElButtonTreeViewPane_Click() {
    hierarchyCommands().subViewTreeviewPane();
    hierarchyCommands().updatePriorityTxts();
    mDontRefreshToolbar = false;
    SetMainToolbar(QStringLiteral("TREEVIEW"));
    mDontRefreshToolbar = true;
}

void frmMain::vsElButtonClusterViewPane_Click() {
    subViewClusterViewPane();
    if (mTVmode == 2) subSetToolbarForClusterView();
    else press(vsElButtonClusterViewPane, false);   // refused: the pane stays as it was
}

void frmMain::vsElButtonProConPane_Click() {
    subViewAlternativeProConPane();
    if (mTVmode != 1) press(vsElButtonProConPane, false);
}

void frmMain::vsElButtonAltsDocPane_Click() { mnuViewAltsAndInfoDocs(); }

void frmMain::vsElButtonAllProsConsPane_Click() {
    mnuViewAllProCons();
    mDontRefreshToolbar = false;
    SetMainToolbar(QStringLiteral("TREEVIEW"));
    mDontRefreshToolbar = true;
}

void frmMain::vp_Scroll() {
    // The button bar stays at the top-left corner of the pane.
    if (picClusterPaneTopHolder) picClusterPaneTopHolder->move(0, 0);
}

// ---- the structuring panes drawn again ----

void frmMain::subDrawClusterView(bool organize) {
    if (StructuringPanes *p = StructuringPanes::of(model())) strBas::subDrawClusterView(*p, organize);
}

void frmMain::subFillAllProsCons() {
    if (StructuringPanes *p = StructuringPanes::of(model())) strBas::subFillAllProsCons(*p);
}

void frmMain::subDrawProConPane(int altNum) {
    if (StructuringPanes *p = StructuringPanes::of(model())) strBas::subDrawProConPane(*p, altNum);
}
