// Layout of the main window: the rules of the window's own resize that the
// containers cannot express, and the containers that lay out their contents
// in code when they are resized. Sizes are in twips.
#include "mainwindow/frmMain.h"

#include "assessment/AssessmentCommands.h"
#include "assessment/RatingsView.h"
#include "datagrid/DataGridCommands.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "engine/EngineSupport.h"
#include "structuring/PaneState.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "documents/DocumentCommands.h"
#include "external/MappingCommands.h"
#include "mainwindow/AltsList.h"
#include "model/ModelContext.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QToolButton>
#include <cmath>

namespace {

double tw(int pixels) { return Twips::fromPixelsX(pixels); }
double th(int pixels) { return Twips::fromPixelsY(pixels); }
int px(double twips) { return Twips::toPixelsX(twips); }
int py(double twips) { return Twips::toPixelsY(twips); }
// Halves go to the even neighbour (the default rounding of the floating-point unit).
int roundEven(double v) { return int(std::nearbyint(v)); }

// Sets a tool's checked state as the program's change, not the user's command.
void setToolState(frmMain &m, const char *key, int state) {
    if (!m.tlbMain || !m.tlbMain->ToolExists(QString::fromLatin1(key))) return;
    FlagGuard<bool> program(m.model().mStateWasChangedByUser, false);
    Guards::Quietly("Form_Resize", [&] { m.tlbMain->Tools(QString::fromLatin1(key)).setState(state); });
}

// Resize notifications of the window and of the containers, each to its layout.
class PaneEvents : public QObject {
public:
    explicit PaneEvents(frmMain &m) : QObject(&m), mMain(m) {}

    void watch(QWidget *w) {
        if (w) w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Resize) dispatch(watched);
        else if (event->type() == QEvent::WindowStateChange && watched == &mMain) mMain.Form_Resize();
        return false;
    }

private:
    void dispatch(QObject *o) {
        frmMain &m = mMain;
        try {
            if (o == &m) m.Form_Resize();
            else if (o == m.vsElClusterHolder) m.vsElClusterHolder_Resize();
            else if (o == m.vsELTVTabRight) m.vsELTVTabRight_Resize();
            else if (m.flxAlts && o == m.flxAlts->viewport()) m.vsElTvRightAltsHolder_ResizeChildren();
            else if (o == m.vsElLblPrtyObjectivesHolder) m.vsElLblPrtyObjectivesHolder_Resize();
            else if (o == m.vsELtvRightTopTop) m.vsELtvRightTopTop_Resize();
            else if (o == m.vsElTvRightPCs) m.vsElTvRightPCs_Resize();
            else if (o == m.vsElAltProConHolder && m.PCVscroll) {
                // The pros/cons pane's scroll bar runs down its right edge.
                const int w = m.PCVscroll->sizeHint().width();
                m.PCVscroll->setGeometry(m.vsElAltProConHolder->width() - w, 0, w, m.vsElAltProConHolder->height());
            }
            else if (o == m.vsElDataTabBottom) m.vsElDataTabBottom_ResizeChildren();
            else if (o == m.vsELDataBottomRight) m.vsELDataBottomRight_Resize();
            else if (o == m.vsELRatBottom) m.vsELRatBottom_ResizeChildren();
        } catch (...) {
            // A layout that cannot be done now leaves the controls as they are until the next resize.
        }
    }
    frmMain &mMain;
};

} // namespace

void subInstallPaneEvents(frmMain &m) {
    auto *events = new PaneEvents(m);
    events->watch(&m);
    // The alternatives list is laid out by the width its holder gave it, so
    // by its own viewport's resize: the holder's comes before its layout has
    // placed the list, and a list placed while hidden takes its width only
    // when it is shown.
    QWidget *altsList = m.flxAlts ? m.flxAlts->viewport() : nullptr;
    for (QWidget *w : {m.vsElClusterHolder, m.vsELTVTabRight, altsList,
                       m.vsElLblPrtyObjectivesHolder, m.vsELtvRightTopTop, m.vsElTvRightPCs, m.vsElAltProConHolder,
                       static_cast<QWidget *>(m.vsElDataTabBottom), m.vsELDataBottomRight, m.vsELRatBottom})
        events->watch(w);
}

// ============================================================================
// The window
// ============================================================================

void frmMain::Form_Resize() {
    if (mPositioningInfoDoc || mInFormResize) return;
    FlagGuard<bool> inResize(mInFormResize, true);

    const QScreen *scr = screen();
    const QRect screenRect = scr ? scr->geometry() : QRect();
    // A maximised window makes room for the documents shown beside it.
    if (isMaximized() && (model().mShowInfoDocsDuringPairwise || model().mShowInfoDocsDuringDataGrid) && scr) {
        showNormal();
        // Placed by its frame: placed by its inside, its title bar would be above the screen.
        Globals::subSetFrameGeometry(this, QRect(screenRect.x(), screenRect.y(), screenRect.width(), screenRect.height() * 3 / 4));
    }
    // A normal window stays at least half as wide as the screen.
    if (!isMaximized() && !isMinimized() && !mModelIgnoreMinimumWindowSizeLimit && scr &&
        screenRect.width() / 2 > width())
        resize(screenRect.width() / 2, height());

    if (mWindowSwitchInProgress || (tlbMain && tlbMain->Redraw())) return;

    // The cover hides the window while it is laid out; during start-up and
    // while a report prints it stays, without text, over the whole window.
    if (pCover) {
        if (model().mBeginning || model().mOpeningModel || Engine::calcState().gPrintingModelReport)
            pCoverOn(true, true, QString());
        else if (pCover->isHidden())
            pCoverOn(true, false, QStringLiteral("Please wait..."));
    }
    if (!isMinimized())
        if (FlexGrid *musts = flxMusts; musts && musts->Cols() >= 2) {
            const int w = int(std::lround(tw(width()) / 2 - 300));
            musts->setColWidth(0, w);
            musts->setColWidth(1, w);
        }
    // Hidden or not as such: while the window itself is still hidden nothing of it is "visible".
    if (!model().mBeginning && !Engine::calcState().gPrintingModelReport && pCover && !pCover->isHidden()) pCoverOn(false);

    // From here on a step that fails is skipped: every resize lays the window out again.
    try {
        if (mtv && mtv->NodeCount() > 0 && mtv->isVisible()) mtv->setFocus();
    } catch (...) {
        // the next resize tries again
    }
    const int tab = Tab1 ? Tab1->CurrTab() : 0;
    if (tab == 8) {
        try {
            if (FlexGrid *data = flxData; data && data->Rows() > 0 && data->Cols() > 0) {
                const double size = data->Cell(flexcpFontSize, 0, 0).toDouble();
                Guards::DoEvents(model().mCallFromDoEvents, QEventLoop::ExcludeUserInputEvents);
                const int last = std::min(model().mcAltsGlobal.Count() + 1, data->Rows() - 1);
                for (int r = 2; r <= last; ++r) data->setRowHeight(r, int(std::lround(25 * size)));
            }
        } catch (...) {
            // the next resize tries again
        }
        mMapping->subPlaceMapIndicators();
        try {
            FlexGrid *intens = flxIntens;
            QWidget *top = vsElDataTabTop;
            if (intens && top && intens->isVisible()) {
                const int w = int(std::lround(tw(top->width()) / 9 - 20));
                for (int c = 0; c < intens->Cols(); ++c) intens->setColWidth(c, w);
                const QFontMetrics fm(font());
                for (int c = 0; c < intens->Cols() && intens->Rows() > 0; ++c) {
                    const double textWidth = tw(fm.horizontalAdvance(intens->TextMatrix(0, c)));
                    intens->setCell(flexcpAlignment, 0, c,
                                    textWidth >= intens->ColWidth(c) ? flexAlignLeftCenter : flexAlignCenterCenter);
                }
            }
        } catch (...) {
            // the next resize tries again
        }
    } else if (tab == 4) {
        try {
            if (FlexGrid *prio = flxPriorities(); prio && prio->Cols() >= 4) {
                const FlexAutoSizeMode mode = prio->AutoSizeMode();
                prio->setAutoSizeMode(flexAutoSizeColWidth);
                prio->AutoSize(2, 2);
                prio->setColWidth(3, int(std::lround(tw(prio->width()))) - prio->ColWidth(1) - prio->ColWidth(2) - 250);
                prio->setAutoSizeMode(mode);
            }
        } catch (...) {
            // the next resize tries again
        }
    }

    if (isMinimized()) {
        if (!model().mStateWasChangedByUser) {
            if (tlbMain && tlbMain->ToolExists(QStringLiteral("ID_PicShowInfoDocs")))
                tlbMain->Tools(QStringLiteral("ID_PicShowInfoDocs")).setState(0);
            model().mStateWasChangedByUser = true;
        }
        return;
    }
    // The documents that accompany the pairwise tabs or the data grid.
    auto place = [this](const QString &id) {
        if (!id.isEmpty()) mDocuments->PositionInfoDoc(id, QString());
    };
    try {
        if (model().mShowInfoDocsDuringPairwise) {
            if (FlexGrid *g = (model().mFlexMode >= 1 && model().mFlexMode <= 3) ? Flex[model().mFlexMode] : nullptr) {
                // The grid's own cluster names its current cell's elements.
                const GridCluster &cluster = assessment()->mGridCluster;
                auto element = [&cluster](int i) { return i >= 1 ? cluster.key(i) : QString(); };
                place(element(g->Row()));
                place(element(g->Col()));
            }
            if (mtv && !mtv->SelectedItem().isNull()) place(mtv->SelectedItem().Key());
            setToolState(*this, "ID_PicShowInfoDocs", 1);
        } else if (!isMaximized() && model().mShowInfoDocsDuringDataGrid) {
            place(QStringLiteral("N1"));
            if (FlexGrid *data = flxData; data && data->Row() >= 0 && data->Col() >= 0) {
                place(data->TextMatrix(data->Row(), 0));
                place(data->ColKey(data->Col()));
            }
            setToolState(*this, "ID_PicShowInfoDocs", 1);
        } else {
            setToolState(*this, "ID_PicShowInfoDocs", 0);
        }
    } catch (...) {
        // the next resize places the documents again
    }
}

void frmMain::centerInContainer(QWidget *control) {
    if (!control || !control->parentWidget()) return;
    const QWidget *c = control->parentWidget();
    control->move(c->width() / 2 - control->width() / 2, c->height() / 2 - control->height() / 2);
}

// ============================================================================
// Containers
// ============================================================================

void frmMain::vsElClusterHolder_Resize() {
    if (model().mIE || model().mCallFromDoEvents || !vsElClusterHolder) return;
    if (vp && ObjPic1) {
        PaneState::Extent &extent = gPanes().gStructurePaneExtent;
        const double vpTop = th(vp->y()), vpLeft = tw(vp->x());
        const double height = th(this->height()) - vpTop - 380;
        if (height > 0) {
            if (height > extent.bottom) extent.bottom = float(height);
            const double virtualHeight = vpTop + extent.bottom + 500;
            const double width = tw(this->width()) - vpLeft - 142;
            if (width > extent.right) extent.right = float(width);
            const double virtualWidth = vpLeft + extent.right + 300;
            ObjPic1->resize(px(virtualWidth), py(virtualHeight));
            if (picClusterPaneTopHolder) picClusterPaneTopHolder->resize(ObjPic1->width(), picClusterPaneTopHolder->height());
        }
    }
    mTVWidthClusterPane = int(std::lround(tw(vsElClusterHolder->width())));
}

void frmMain::vsElDataTabBottom_ResizeChildren() {
    if (flxData) dataGridCommands().vsElDataTabBottom_ResizeChildren();
}

void frmMain::vsELDataBottomRight_Resize() {
    if (model().mCallFromDoEvents) return;
    mMapping->subPlaceMapIndicators();
}

void frmMain::vsELRatBottom_ResizeChildren() {
    FlexGrid *ratings = mRatings ? mRatings->flxRatings : nullptr;
    if (!ratings) return;
    ratings->resize(ratings->width(), py(4530));
    QString ftype;
    try {
        if (mtv && !mtv->SelectedItem().isNull())
            if (const llCritFormula *f = model().mcLLcritFormulas.Find(mtv->SelectedItem().Key())) ftype = f->FType.trimmed();
    } catch (...) {
        // no selected node's formula: the grid is laid out as for none
    }
    const QWidget *holder = ratings->parentWidget();
    const int holderWidth = holder ? int(std::lround(tw(holder->width()))) : 0;
    auto placeGrid = [&] { ratings->setGeometry(px(30), py(30), std::max(0, px(holderWidth - 30)), ratings->height()); };
    const int gridWidth = int(std::lround(tw(ratings->width())));
    if (ftype == QLatin1String("5")) {   // step function
        ratings->setCols(4);
        ratings->setColWidth(1, roundEven(gridWidth / 2.0));
        ratings->setColWidth(3, gridWidth - ratings->ColWidth(1) - ratings->ColWidth(2) - 100);
        placeGrid();
    } else if (ftype == QLatin1String("4")) {   // ratings
        if (ratings->Cols() > 1) ratings->setColWidth(1, roundEven(gridWidth / 2.0));
        placeGrid();
    }
    if (QWidget *list = mRatings->lstIntensities)
        list->setGeometry(ratings->x() + ratings->width() + px(100), ratings->y(), list->width(),
                          ratings->height() + py(130));
}

void frmMain::vsElLblPrtyObjectivesHolder_Resize() {
    if (!vsElLblPrtyObjectivesHolder) return;
    const int w = vsElLblPrtyObjectivesHolder->width(), h = vsElLblPrtyObjectivesHolder->height();
    if (vsElLeftButtonHolder)
        vsElLeftButtonHolder->move(w - vsElLeftButtonHolder->width() - px(10), (h - vsElLeftButtonHolder->height()) / 2);
    if (lblTreeviewLeftHeader) lblTreeviewLeftHeader->setGeometry(0, 0, w, h);
}

void frmMain::vsELtvRightTopTop_Resize() {
    if (!vsELtvRightTopTop) return;
    const int w = vsELtvRightTopTop->width(), h = vsELtvRightTopTop->height();
    int left = w;
    if (vselRightButtonHolder) {
        left = w - vselRightButtonHolder->width();
        vselRightButtonHolder->move(left, (h - vselRightButtonHolder->height()) / 2);
    }
    if (lblSynMode) lblSynMode->setGeometry(0, 0, std::max(0, left), h);
}

void frmMain::vsElTvRightPCs_Resize() {
    if (!PCs || PCs->Cols() < 4) return;
    PCs->setColWidth(2, int(std::lround(tw(PCs->width()) - PCs->ColWidth(3) - PCs->ColWidth(1) - 300)));
}

void frmMain::vsElTvRightAltsHolder_ResizeChildren() {
    if (model().mCallFromDoEvents) return;
    altsList().subsetflxAltsColWidths();
}

void frmMain::vsELTVTabRight_Resize() {
    if (model().mCallFromDoEvents || !vsELTVTabRight || !vsELTreeviewTabAll) return;
    // A width is the user's choice only while both areas are shown; the
    // left-only and right-only views would otherwise be remembered as one.
    if (vsELTreeviewTabAll->handleWidth() == 0) return;
    const QList<int> sizes = vsELTreeviewTabAll->sizes();
    if (sizes.size() < 2 || sizes.at(0) == 0 || sizes.at(1) == 0) return;
    if (mTVmode == 0)
        mTVWidthRightTab = int(std::lround(tw(vsELTVTabRight->width())));
    else if (mTVmode == 1 && vsElAltProConHolder) {
        // A pane that is still hidden has not been given its place yet; it fills the left area.
        const QWidget *pane = vsElAltProConHolder->isVisible() ? vsElAltProConHolder : vsELTVtabLeft;
        mTVWidthProConPane = int(std::lround(tw(pane->width())));
    }
}
