// The session's members that arrange its main window: panes, bars, the tab
// strip, the wait cover and the views, each on the session's own window.
#include "automation/Session.h"
#include "hierarchy/HierarchyCommands.h"

#include "automation/SessionSupport.h"
#include "common/Guards.h"
#include "common/ToolTip.h"
#include "group/ParticipantsView.h"
#include "shell/WindowParts.h"
#include "model/ModelFields.h"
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
#include "hierarchy/TreeViews.h"

bool Session::fcnUnattended() const { return FormMain() && (ModelFields::invisible(*model()) || ModelFields::webForm(*model())); }

// The command runs, and the wait cover ends as visible as it was before,
// whatever the command did with it.
void Session::subWrapInCover(const std::function<void()> &command) {
    auto self = weak_from_this().lock();
    const bool coverWasOn = window().pCover() && !window().pCover()->isHidden();
    {
        const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
        command();
    }
    if (model()) WindowParts::pCoverOn(*FormMain(), coverWasOn);
}

// The window's tree commands work on whatever tree mtv names: for one call it
// names the host's tree, which borrows the window's pictures.
void Session::subOnHostTree(QObject *TV, const std::function<void()> &command) {
    auto *hostTree = qobject_cast<TreeControl *>(TV);
    if (!hostTree) throw QvError(QvError::TypeMismatch, QStringLiteral("The object is no tree view of this program."));
    TreeControl *own = TreeViews::mtv(*model());
    TreeViews::mtv(*model()) = hostTree;
    const auto back = qScopeGuard([this, own] {
        if (model()) TreeViews::mtv(*model()) = own;
    });
    if (own && own != hostTree) {
        QList<QIcon> images;
        for (int i = 1; i <= own->ImageCount(); ++i) images << own->image(i);
        hostTree->setImageList(images, own->ImageKeys());
    }
    command();
}

void Session::TreeviewResetAndExpand(QObject *TV) {
    subOnHostTree(TV, [this] { window().ResetTVview(); });
}

void Session::TreeviewRefresh(QObject *TV) {
    subOnHostTree(TV, [this] { hierarchy().subTVrefresh(); });
}

QVariant Session::ViewTreeViewPane() {
    auto self = weak_from_this().lock();
    const bool coverWasOn = window().pCover() && !window().pCover()->isHidden();
    WindowParts::pCoverOn(*FormMain(), true);
    {
        const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
        WindowParts::subViewTreeviewPane(*FormMain());
    }
    if (!model()) return QVariant();
    if (FlexGrid *g = WindowParts::flxAlts(*FormMain()); g && g->Cols() >= 2) {
        // The names' column takes what the second column leaves of the list.
        g->setAutoSizeMode(flexAutoSizeColWidth);
        g->AutoSize(1, 1, false, 200);
        const int listTwips = int(std::lround(Twips::fromPixelsX(g->width())));
        g->setColWidth(0, std::max(0, listTwips - g->ColWidth(1)));
    }
    WindowParts::pCoverOn(*FormMain(), coverWasOn);
    return QVariant();
}

bool Session::ToggleQvCaption(bool Show) { return ToggleCaptionCode::fcnShowCaptionBar(Show, widgetOf(FormMain())); }

bool Session::ToggleAnyFormCaption(qintptr frmHwnd, bool Show) {
    return ToggleCaptionCode::fcnShowCaptionBar(Show, WId(frmHwnd));
}

void Session::ShowTreeviewPanes(int whichPanes) {
    auto self = weak_from_this().lock();
    // Clicks that arrive during the pump are ignored; the flag ends cleared.
    ModelFields::callFromDoEvents(*modelOf(FormMain())) = true;
    const auto clear = qScopeGuard([this] {
        if (model()) ModelFields::callFromDoEvents(*modelOf(FormMain())) = false;
    });
    Guards::DoEvents(ModelFields::callFromDoEvents(*modelOf(FormMain())));
    if (model()) window().ShowTreeviewPanes(whichPanes);
}

QVariant Session::ToggleFormMainMenuBar(bool Show) {
    if (WindowParts::tlbMain(*FormMain()))
        if (QMenuBar *bar = WindowParts::tlbMain(*FormMain())->menuBar(QStringLiteral("Menu"))) bar->setVisible(Show);
    return QVariant();
}

QVariant Session::ToggleFormPeopleQueryPane(bool Show) {
    // The pane is the panel that holds the query text.
    Guards::Quietly("ToggleFormPeopleQueryPane", [&] {
        frmPeople *p = WindowParts::mFrmPeople(*FormMain());
        if (p && p->view && p->view->txtSQL && p->view->txtSQL->parentWidget())
            p->view->txtSQL->parentWidget()->setVisible(Show);
    });
    return QVariant();
}

QVariant Session::ToggleFormPeopleMenuBar(bool Show) {
    frmPeople *p = WindowParts::mFrmPeople(*FormMain());
    if (!p || !p->layout()) return QVariant();
    auto *bar = qobject_cast<QMenuBar *>(p->layout()->menuBar());
    if (!bar) return QVariant();
    for (QAction *menu : bar->actions())
        Guards::Quietly("ToggleFormPeopleMenuBar", [&] { menu->setVisible(Show); });
    return QVariant();
}

QVariant Session::ToggleTVUpperRightButtonBar(bool Show) {
    if (window().vsELtvRightTopTop()) window().vsELtvRightTopTop()->setVisible(Show);
    return QVariant();
}

QVariant Session::ToggleTVUpperLeftButtonBar(bool Show) {
    if (window().vsElLblPrtyObjectivesHolder()) window().vsElLblPrtyObjectivesHolder()->setVisible(Show);
    return QVariant();
}

void Session::ShowHideFormMainTabs(bool Show) { window().ShowHideAllTabs(Show); }

QVariant Session::goDataView() {
    subWrapInCover([this] { window().mnuGoDataGrid_Click(); });
    return QVariant();
}

QVariant Session::ViewAlternativeProConPane() {
    subWrapInCover([this] { window().subViewAlternativeProConPane(); });
    return QVariant();
}

QVariant Session::ViewAllProsConsPane() {
    subWrapInCover([this] { WindowParts::mnuViewAllProCons(*FormMain()); });
    return QVariant();
}

QVariant Session::ViewAlternativesAndInfodocPanes() {
    subWrapInCover([this] { WindowParts::mnuViewAltsAndInfoDocs(*FormMain()); });
    return QVariant();
}

QVariant Session::ViewClusterViewPane() {
    subWrapInCover([this] { WindowParts::subViewClusterViewPane(*FormMain()); });
    return QVariant();
}

QVariant Session::GoModelView() {
    auto self = weak_from_this().lock();
    const bool invisible = Invisible().toBool();
    const bool remembered = ModelFields::promptAssumeOK(*model());
    if (invisible) ModelFields::promptAssumeOK(*model()) = true;
    // A hidden session gets its earlier value back; a shown one ends false.
    const auto restore = qScopeGuard([this, invisible, remembered] {
        if (model()) ModelFields::promptAssumeOK(*model()) = invisible && remembered;
    });
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    window().mnuGoModelView_Click();
    return QVariant();
}

QVariant Session::GoPeopleTableView() {
    SessionSupport::requireModelWrite(model(), "GoPeopleTableView");
    // A modal window nobody can close would hold the host for ever.
    if (fcnUnattended()) return QVariant();
    auto self = weak_from_this().lock();
    window().mnuGoPeople_Click();
    return QVariant();
}

QVariant Session::ModelActiveWindow() const {
    if (WindowParts::mMainToolbarSetTo(*FormMain()) != QLatin1String("ALTSDATA")) return WindowParts::mMainToolbarSetTo(*FormMain());
    return WindowParts::mfrmRatIndivLoaded(*FormMain()) ? QStringLiteral("DATAINDIV") : QStringLiteral("DATAGRID");
}

QVariant Session::CoverScreenMsg() const { return window().pCover() ? window().pCover()->text() : QString(); }

void Session::setCoverScreenMsg(const QVariant &value) {
    if (window().pCover()) window().pCover()->setText(value.toString());
}

bool Session::coverOn() const { return window().pCover() && !window().pCover()->isHidden(); }

void Session::setCoverOn(bool value) {
    window().setDontTurnPcoverOff(value);
    if (window().pCover()) window().pCover()->setVisible(value);
}

bool Session::ModelIgnoreMinimumWindowSizeLimit() const { return window().mModelIgnoreMinimumWindowSizeLimit(); }
void Session::setModelIgnoreMinimumWindowSizeLimit(bool value) { window().setModelIgnoreMinimumWindowSizeLimit(value); }
bool Session::ModelQuietMode() const { return ModelFields::quiet(*modelOf(FormMain())); }
void Session::setModelQuietMode(bool value) { ModelFields::quiet(*modelOf(FormMain())) = value; }

bool Session::RedrawDataGrid() {
    auto self = weak_from_this().lock();
    WindowParts::subSetDataGridWithData(*FormMain());
    return false;
}

// Whether the selected cluster is judged through, and whether it can be
// calculated, as the toolbar's calculation lights show it.
bool Session::ClusterAllJudgmentsMade() const {
    return WindowParts::tlbMain(*FormMain())->Tools(QStringLiteral("ID_PicCalculateGreen")).Visible();
}

bool Session::ClusterCanCalculate() const {
    try {
        return WindowParts::tlbMain(*FormMain())->Tools(QStringLiteral("ID_PicCalculateYellow")).Visible() ||
               WindowParts::tlbMain(*FormMain())->Tools(QStringLiteral("ID_PicCalculateGreen")).Visible();
    } catch (...) {
        return false;
    }
}
