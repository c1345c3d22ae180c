// The session's members that arrange its main window: panes, bars, the tab
// strip, the wait cover and the views, each on the session's own window.
#include "automation/Session.h"

#include "automation/SessionSupport.h"
#include "common/Guards.h"
#include "common/ToolTip.h"
#include "group/ParticipantsView.h"
#include "mainwindow/frmMain.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScopeGuard>
#include <QPlainTextEdit>
#include <cmath>

bool Session::fcnUnattended() const { return mFm && (mFm->mbInvisible || mFm->mWebForm); }

// The command runs, and the wait cover ends as visible as it was before,
// whatever the command did with it.
void Session::subWrapInCover(const std::function<void()> &command) {
    auto self = weak_from_this().lock();
    const bool coverWasOn = mFm->pCover && !mFm->pCover->isHidden();
    {
        const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
        command();
    }
    if (mFm) mFm->pCoverOn(coverWasOn);
}

// The window's tree commands work on whatever tree mtv names: for one call it
// names the host's tree, which borrows the window's pictures.
void Session::subOnHostTree(QObject *TV, const std::function<void()> &command) {
    auto *hostTree = qobject_cast<TreeControl *>(TV);
    if (!hostTree) throw QvError(QvError::TypeMismatch, QStringLiteral("The object is no tree view of this program."));
    TreeControl *own = mFm->mtv;
    mFm->mtv = hostTree;
    const auto back = qScopeGuard([this, own] {
        if (mFm) mFm->mtv = own;
    });
    if (own && own != hostTree) {
        QList<QIcon> images;
        for (int i = 1; i <= own->ImageCount(); ++i) images << own->image(i);
        hostTree->setImageList(images, own->ImageKeys());
    }
    command();
}

void Session::TreeviewResetAndExpand(QObject *TV) {
    subOnHostTree(TV, [this] { mFm->ResetTVview(); });
}

void Session::TreeviewRefresh(QObject *TV) {
    subOnHostTree(TV, [this] { mFm->subTVrefresh(); });
}

QVariant Session::ViewTreeViewPane() {
    auto self = weak_from_this().lock();
    const bool coverWasOn = mFm->pCover && !mFm->pCover->isHidden();
    mFm->pCoverOn(true);
    {
        const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
        mFm->subViewTreeviewPane();
    }
    if (!mFm) return QVariant();
    if (FlexGrid *g = mFm->flxAlts; g && g->Cols() >= 2) {
        // The names' column takes what the second column leaves of the list.
        g->setAutoSizeMode(flexAutoSizeColWidth);
        g->AutoSize(1, 1, false, 200);
        const int listTwips = int(std::lround(Twips::fromPixelsX(g->width())));
        g->setColWidth(0, std::max(0, listTwips - g->ColWidth(1)));
    }
    mFm->pCoverOn(coverWasOn);
    return QVariant();
}

bool Session::ToggleQvCaption(bool Show) { return ToggleCaptionCode::fcnShowCaptionBar(Show, static_cast<QWidget *>(mFm)); }

bool Session::ToggleAnyFormCaption(qintptr frmHwnd, bool Show) {
    return ToggleCaptionCode::fcnShowCaptionBar(Show, WId(frmHwnd));
}

void Session::ShowTreeviewPanes(int whichPanes) {
    auto self = weak_from_this().lock();
    // Clicks that arrive during the pump are ignored; the flag ends cleared.
    mFm->mCallFromDoEvents = true;
    const auto clear = qScopeGuard([this] {
        if (mFm) mFm->mCallFromDoEvents = false;
    });
    Guards::DoEvents(mFm->mCallFromDoEvents);
    if (mFm) mFm->ShowTreeviewPanes(whichPanes);
}

QVariant Session::ToggleFormMainMenuBar(bool Show) {
    if (mFm->tlbMain)
        if (QMenuBar *bar = mFm->tlbMain->menuBar(QStringLiteral("Menu"))) bar->setVisible(Show);
    return QVariant();
}

QVariant Session::ToggleFormPeopleQueryPane(bool Show) {
    // The pane is the panel that holds the query text.
    Guards::Quietly("ToggleFormPeopleQueryPane", [&] {
        frmPeople *p = mFm->mFrmPeople;
        if (p && p->view && p->view->txtSQL && p->view->txtSQL->parentWidget())
            p->view->txtSQL->parentWidget()->setVisible(Show);
    });
    return QVariant();
}

QVariant Session::ToggleFormPeopleMenuBar(bool Show) {
    frmPeople *p = mFm->mFrmPeople;
    if (!p || !p->layout()) return QVariant();
    auto *bar = qobject_cast<QMenuBar *>(p->layout()->menuBar());
    if (!bar) return QVariant();
    for (QAction *menu : bar->actions())
        Guards::Quietly("ToggleFormPeopleMenuBar", [&] { menu->setVisible(Show); });
    return QVariant();
}

QVariant Session::ToggleTVUpperRightButtonBar(bool Show) {
    if (mFm->vsELtvRightTopTop) mFm->vsELtvRightTopTop->setVisible(Show);
    return QVariant();
}

QVariant Session::ToggleTVUpperLeftButtonBar(bool Show) {
    if (mFm->vsElLblPrtyObjectivesHolder) mFm->vsElLblPrtyObjectivesHolder->setVisible(Show);
    return QVariant();
}

void Session::ShowHideFormMainTabs(bool Show) { mFm->ShowHideAllTabs(Show); }

QVariant Session::goDataView() {
    subWrapInCover([this] { mFm->mnuGoDataGrid_Click(); });
    return QVariant();
}

QVariant Session::ViewAlternativeProConPane() {
    subWrapInCover([this] { mFm->subViewAlternativeProConPane(); });
    return QVariant();
}

QVariant Session::ViewAllProsConsPane() {
    subWrapInCover([this] { mFm->mnuViewAllProCons(); });
    return QVariant();
}

QVariant Session::ViewAlternativesAndInfodocPanes() {
    subWrapInCover([this] { mFm->mnuViewAltsAndInfoDocs(); });
    return QVariant();
}

QVariant Session::ViewClusterViewPane() {
    subWrapInCover([this] { mFm->subViewClusterViewPane(); });
    return QVariant();
}

QVariant Session::GoModelView() {
    auto self = weak_from_this().lock();
    const bool invisible = Invisible().toBool();
    const bool remembered = mFm->mPromptAssumeOK;
    if (invisible) mFm->mPromptAssumeOK = true;
    // A hidden session gets its earlier value back; a shown one ends false.
    const auto restore = qScopeGuard([this, invisible, remembered] {
        if (mFm) mFm->mPromptAssumeOK = invisible && remembered;
    });
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    mFm->mnuGoModelView_Click();
    return QVariant();
}

QVariant Session::GoPeopleTableView() {
    // A modal window nobody can close would hold the host for ever.
    if (fcnUnattended()) return QVariant();
    auto self = weak_from_this().lock();
    mFm->mnuGoPeople_Click();
    return QVariant();
}

QVariant Session::ModelActiveWindow() const {
    if (mFm->mMainToolbarSetTo != QLatin1String("ALTSDATA")) return mFm->mMainToolbarSetTo;
    return mFm->mfrmRatIndivLoaded ? QStringLiteral("DATAINDIV") : QStringLiteral("DATAGRID");
}

QVariant Session::CoverScreenMsg() const { return mFm->pCover ? mFm->pCover->text() : QString(); }

void Session::setCoverScreenMsg(const QVariant &value) {
    if (mFm->pCover) mFm->pCover->setText(value.toString());
}

bool Session::coverOn() const { return mFm->pCover && !mFm->pCover->isHidden(); }

void Session::setCoverOn(bool value) {
    mFm->mDontTurnPcoverOff = value;
    if (mFm->pCover) mFm->pCover->setVisible(value);
}

bool Session::ModelIgnoreMinimumWindowSizeLimit() const { return mFm->mModelIgnoreMinimumWindowSizeLimit; }
void Session::setModelIgnoreMinimumWindowSizeLimit(bool value) { mFm->mModelIgnoreMinimumWindowSizeLimit = value; }
bool Session::ModelQuietMode() const { return mFm->mbQuiet; }
void Session::setModelQuietMode(bool value) { mFm->mbQuiet = value; }

bool Session::RedrawDataGrid() {
    auto self = weak_from_this().lock();
    mFm->subSetDataGridWithData();
    return false;
}

// Whether the selected cluster is judged through, and whether it can be
// calculated, as the toolbar's calculation lights show it.
bool Session::ClusterAllJudgmentsMade() const {
    return mFm->tlbMain->Tools(QStringLiteral("ID_PicCalculateGreen")).Visible();
}

bool Session::ClusterCanCalculate() const {
    try {
        return mFm->tlbMain->Tools(QStringLiteral("ID_PicCalculateYellow")).Visible() ||
               mFm->tlbMain->Tools(QStringLiteral("ID_PicCalculateGreen")).Visible();
    } catch (...) {
        return false;
    }
}
