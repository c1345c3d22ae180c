// The main window's members of the utility-curve tab; the editor and its plot
// are the view's (assessment/UtilityCurveView.h).
#include "assessment/UtilityCurveView.h"
#include "assessment/frmLowHigh.h"
#include "mainwindow/frmMain.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"

#include <QBoxLayout>
#include <QPainter>
#include <QStackedWidget>

// Made on first use as the pairwise view is (frmMain_judgmentgrid.cpp); each
// view has its own pages and set-up, so the two getters stay apart.
UtilityCurveView *frmMain::utilityCurveView() {
    if (!mUtilityCurve) subCreateUtilityCurveView();
    return mUtilityCurve;
}

void frmMain::subCreateUtilityCurveView() {
    if (mUtilityCurve) return;
    mUtilityCurve = new UtilityCurveView(*this);
    QWidget *page = TabPages ? TabPages->widget(9) : nullptr;
    // The view's own container of the page, where it has one.
    if (page)
        if (auto *view = page->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly); view && view->layout())
            page = view;
    if (!page) {
        page = new QWidget(this);
        page->hide();
    }
    mUtilityCurve->subCreateControls(page);
}

void frmMain::subDrawUtilCurve(QPainter &painter, const QRectF &rect) {
    // A copy draws: the screen positions the mouse is tested against stay the screen's.
    UtilityCurvePlot page = utilityCurveView()->plot;
    page.draw(painter, rect);
}

void frmMain::setDataForPlot(int numPoints) { utilityCurveView()->setDataForPlot(numPoints); }
void frmMain::subSetupAndDrawUtilCurve() { utilityCurveView()->subSetupAndDrawUtilCurve(); }
void frmMain::cmdUCApply_Click() { utilityCurveView()->cmdUCApply_Click(); }
void frmMain::cmdUtilityTabExit_Click() { utilityCurveView()->cmdUtilityTabExit_Click(); }
void frmMain::QVCrecordUtilityCurveChanges() { utilityCurveView()->QVCrecordUtilityCurveChanges(); }

void frmMain::subEnterHighLowValues() {
    frmEnterHighLowValues dlg(this);
    Prompt::ExecDialog(dlg, QStringLiteral("frmEnterHighLowValues"));
}

void frmMain::subShowUtilityCurveTab() {
    pCoverOn(true, true, QString());
    // The tab is shown while its curve is edited; recording the curve hides it again.
    ShowHideTab(9, true);
    if (Tab1) Tab1->setCurrTab(9);
}
