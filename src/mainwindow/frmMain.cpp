// The window's own life: its construction and load, showing it, its
// activation and focus, closing and unloading; and the two things every area
// shows on it, the wait cover over the working area and the status bar with
// its two standing warnings about stale results.
#include "mainwindow/frmMain.h"
#include "mainwindow/AltsList.h"
#include "documents/DocumentCommands.h"
#include "model/ModelContext.h"
#include "platform/WindowEnd.h"
#include "sensitivity/SensitivityCurrent.h"

#include "allocation/AllocationOpening.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/PairwiseView.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "common/Options.h"
#include "mainwindow/WindowOptions.h"
#include "common/ProcessState.h"
#include "datagrid/DataGridView.h"
#include "engine/EngineSupport.h"
#include "hierarchy/TreeViews.h"
#include "mainwindow/frmSplash.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/HierarchyCommands.h"
#include "mainwindow/hosts/RevertingHostOver.h"
#include "mainwindow/hosts/ClosingHostOver.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QTextEdit>

// ============================================================================
// ---- window lifecycle: construction and load ----
// ============================================================================

void frmMain::Form_Load() {
    mUnloaded = false;
    gProcess().gfrmMain = this;
    Globals::subSetPlacementWindow(this);
    model().mDbWindowsAuthentication = true;
    mTmrGridFocusInterval = 200;
}

void frmMain::subClearModelControls() {
    FlagGuard<bool> program(model().mIE, true);
    if (flxAlts) {
        flxAlts->Clear();
        flxAlts->setRows(0);
    }
    if (mPairwise) mPairwise->clearCluster();
    if (mAssessment) mAssessment->mGridCluster = GridCluster();
    if (lblSynMode) lblSynMode->clear();
    if (lblTreeviewLeftHeader) lblTreeviewLeftHeader->clear();
    if (rtTVDoc) rtTVDoc->clear();
    Guards::Quietly("subClearModelControls", [this] {
        if (tlbMain && tlbMain->ToolExists(QStringLiteral("ID_cmbPerson")))
            tlbMain->Tools(QStringLiteral("ID_cmbPerson")).ComboBox().Clear();
    });
}

// ============================================================================
// ---- window lifecycle: showing ----
// ============================================================================

void frmMain::subShowWindow(bool modal) {
    if (mUnloaded) return;
    if (!modal) {
        show();
        return;
    }
    QPointer<frmMain> self(this);
    setWindowModality(Qt::ApplicationModal);
    show();
    // A modal main window returns to its caller when it is closed or hidden.
    QEventLoop loop;
    mModalLoop = &loop;
    if (isVisible() && !mUnloaded) loop.exec();
    if (!self) return;
    mModalLoop = nullptr;
    setWindowModality(Qt::NonModal);
}

// ============================================================================
// ---- the wait cover and the status bar ----
// ============================================================================

void frmMain::pCoverOn(bool turnOn, bool hideText, const QString &text) {
    if (!pCover) return;
    if (!turnOn) {
        if (!mDontTurnPcoverOff) pCover->hide();
        return;
    }
    if (!text.isEmpty())
        pCover->setText(text);
    else
        pCover->setText(hideText ? QString() : QStringLiteral("Please wait..."));
    // From the top left corner of the working area (below the menus and toolbars).
    QWidget *host = pCover->parentWidget();
    QPoint origin(0, 0);
    if (host && vsELFormContainer && (host == vsELFormContainer || host->isAncestorOf(vsELFormContainer)))
        origin = vsELFormContainer->mapTo(host, QPoint(0, 0));
    const int hostHeight = host ? host->height() : height();
    int h = hostHeight - origin.y();
    // On the model view of a shown window the status bar stays in sight.
    if (Tab1 && Tab1->CurrTab() == 0 && isVisible() && vsELTabHolder) h = vsELTabHolder->height();
    pCover->setGeometry(origin.x(), origin.y(), width(), std::max(0, h));
    pCover->raise();
    pCover->show();
}

void frmMain::setStatusBarCaption(const QString &text) {
    QString caption;
    if (model().mNeedsRecalculation) caption = QStringLiteral("(Needs Calculation)     ");
    if (model().mcAltsActive.Count() > 0 && model().mNeedsReExtraction) caption += QStringLiteral("(Needs re-extraction)   ");
    caption += text;
    if (vsELStatusBar) vsELStatusBar->setText(caption);
}

// ============================================================================
// ---- window lifecycle: activation ----
// ============================================================================

bool frmMain::event(QEvent *e) {
    switch (e->type()) {
    case QEvent::WindowActivate:
    case QEvent::FocusIn: {
        if (mUnloaded) break;
        QPointer<frmMain> self(this);
        const bool r = QMainWindow::event(e);
        if (!self) return r;
        if (e->type() == QEvent::WindowActivate)
            Form_Activate();
        else
            Form_GotFocus();
        return r;
    }
    case QEvent::Hide:
        // A modal show returns when the window goes away.
        if (mModalLoop) mModalLoop->quit();
        break;
    default:
        break;
    }
    return QMainWindow::event(e);
}

namespace {
// The window whose tree is the current one, when that tree belongs to a group
// assessment window rather than to this window.
QWidget *groupWindowOf(TreeControl *tv, bool ratingsToo) {
    if (!tv) return nullptr;
    const QString name = tv->objectName();
    if (name.compare(QLatin1String("TVpairIndiv"), Qt::CaseInsensitive) == 0) return tv->window();
    if (ratingsToo && name.compare(QLatin1String("TVratIndiv"), Qt::CaseInsensitive) == 0)
        return tv->window();
    return nullptr;
}
} // namespace

void frmMain::Form_Activate() {
    QPointer<frmMain> self(this);
    gProcess().gfrmMain = this;
    setCurrentSensitivity(mSensClass);
    emit frmMainActiveSessionChanged();
    if (!self) return;
    Guards::Quietly("Form_Activate", [&] {
        // A group window that holds this session's tree is recognised by the tree's name.
        if (QWidget *w = groupWindowOf(mtv, true); w && w != this) {
            w->activateWindow();
            w->setFocus();
        }
    });
    if (!model().mCallFromDoEvents) {
        // The documents tool shows whether documents follow the cell or pair;
        // with no document window left open, the data grid's stop following.
        model().mStateWasChangedByUser = false;
        const bool open = mDocuments->mcOpenInfoDocs.Count() > 0;
        if (!open) model().mShowInfoDocsDuringDataGrid = false;
        if (tlbMain && tlbMain->ToolExists(QStringLiteral("ID_PicShowInfoDocs")))
            tlbMain->Tools(QStringLiteral("ID_PicShowInfoDocs"))
                .setState(open && (model().mShowInfoDocsDuringDataGrid || model().mShowInfoDocsDuringPairwise) ? 1 : 0);
        model().mStateWasChangedByUser = true;
    }
    if (model().mbInvisible) hide();
    else Allocation::subAllocationTakesFocus(model());
}

// A group pairwise or ratings window of this window was activated: this
// session becomes the active one.
void frmMain::mFrmPairIndiv_PairIndivGotFocus() { emit frmMainActiveSessionChanged(); }

void frmMain::mFrmRatIndiv_RatIndivGotFocus() { emit frmMainActiveSessionChanged(); }

void frmMain::Form_GotFocus() {
    QPointer<frmMain> self(this);
    gProcess().gfrmMain = this;
    emit frmMainActiveSessionChanged();
    if (!self) return;
    if (QWidget *w = groupWindowOf(mtv, true); w && w != this) {
        w->activateWindow();
        w->setFocus();
    }
    if (model().mbInvisible) hide();
}

void frmMain::TV_Click() { mDataTabTreeClicked = TV2 && TV2->isVisible(); }

void frmMain::TV_DblClick() {
    if (mtv && mtv->NodeCount() > 0) hierarchyCommands().mnuEditItem_Click();
}

void frmMain::TV_GotFocus() {
    if (mAltsList && mAltsList->mAltsPopupOpen) return;
    const int tab = Tab1 ? Tab1->CurrTab() : 0;
    if (tab == 8) {
        if (QWidget *grid = flxData; grid && grid->isVisible()) {
            grid->setFocus();
            return;
        }
    }
    if (tab != 0 || model().mAppFilename.isEmpty() || !mtv) return;
    Guards::Quietly("TV_GotFocus", [&] {
        const TreeNode node = mtv->SelectedItem();
        if (node.isNull()) return;
        mDocuments->loadDocument(node.Key());
    });
}

// ============================================================================
// ---- window lifecycle: exit ----
// ============================================================================

void frmMain::mnuFileExit_Click() {
    if (mUnloaded || mUnloading) return;
    QPointer<frmMain> self(this);
    if (!fcnQueryUnload()) return;
    if (self) subUnload();
}

void frmMain::closeEvent(QCloseEvent *e) {
    if (mUnloaded) {
        e->accept();
        return;
    }
    if (mUnloading) {   // the closing question is being asked
        e->ignore();
        return;
    }
    QPointer<frmMain> self(this);
    if (!fcnQueryUnload()) {
        e->ignore();
        return;
    }
    e->accept();
    if (self) subUnload();
}

// The closing question. A refused or cancelled close leaves the window, its
// backup folder and the settings as they were; true when the window may go.
bool frmMain::fcnQueryUnload() {
    // An open allocation keeps the window, without a message; its window comes forward.
    if (Allocation::fcnAllocationKeepsMainOpen(model())) return false;
    QPointer<frmMain> self(this);
    mUnloading = true;
    if (isVisible()) {
        Guards::Quietly("fcnQueryUnload", [&] {
            activateWindow();
            setFocus();
            Guards::DoEvents(model().mCallFromDoEvents);
        });
        if (!self) return false;
    }
    model().mClosingWindow = true;
    auto keepOpen = [this] {
        model().mClosingWindow = false;
        mUnloading = false;
        return false;
    };
    // Not while the window switches views or a save runs.
    if (mWindowSwitchInProgress || model().mSavingModel) return keepOpen();

    if (Tab1 && Tab1->CurrTab() != 0) Guards::Quietly("fcnQueryUnload", [&] { Tab1->setCurrTab(0); });
    if (!self) return false;

    if (!model().mAppFilename.isEmpty()) {
        // The closing save of a file or server model says nothing in the status bar.
        FlagGuard<bool> quiet(model().mSaveQuietly, (model().mDbSource != 2 && model().mDbSource != 4) || model().mSaveQuietly);
        int answer = 0;   // stays 0 (close) when the closing question fails
        Guards::Quietly("fcnQueryUnload", [&] { answer = ClosingOver::fcnSaveAndContinueOrRevert(*this); });
        if (!self) return false;
        if (answer == Prompt::vbCancel) return keepOpen();
        if (answer == Prompt::vbNo) {
            const int sure =
                model().mPromptAssumeOK
                    ? int(Prompt::vbYes)
                    : Prompt::MsgBox(QStringLiteral("If you don't save, you will lose any changes since you last saved the model.  "
                                                    "Are you sure you want to quit without saving?"),
                                     Prompt::vbYesNo | Prompt::vbDefaultButton2, QStringLiteral("Quit without Saving"), this);
            if (sure != Prompt::vbYes) return keepOpen();
            Guards::Quietly("fcnQueryUnload", [&] { RevertingOver::subRevertToLastSave(*this); });
            if (!self) return false;
            if (pCover && !pCover->isVisible()) pCoverOn(true);
        }
    }
    return true;
}

namespace {
// Closes the windows that belong to a main window (made with it as their
// parent), most recent first; windows of other main windows stay.
void subUnloadOwnedWindows(frmMain &m) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QPointer<QWidget> w(*it);
        if (!w || w == &m || w->objectName() == QLatin1String("frmMain") || !w->isVisible()) continue;
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (p == &m) {
                Guards::Quietly("subUnloadOwnedWindows", [&] { w->close(); });
                break;
            }
    }
}
} // namespace

void frmMain::subUnload() {
    mUnloaded = true;
    mUnloading = false;
    // The session's revert copies go with it.
    Guards::Quietly("subUnload", [&] { model().DeleteBackupFolder(); });
    // The window's placement, fonts and choices for the next start; when the
    // tree's font cannot be read the rest is not written and the windows that
    // belong to this one are left to go with it.
    bool written = false;
    Guards::Quietly("subUnload", [&] { written = Options::subWriteExitSettings(*this); });
    if (written) {
        model().mEnding = true;
        subUnloadOwnedWindows(*this);
    }
    model().mClosingWindow = false;
    model().mNextNodeID = 0;
    model().mAppFilename.clear();
    model().mAdoCn.reset();
    if (mFrmSplash) mFrmSplash->hide();
    if (gProcess().gfrmMain == this) gProcess().gfrmMain = nullptr;
    QPointer<frmMain> self(this);
    if (isVisible()) close();   // mUnloaded: the close event is accepted at once
    if (self) emit frmMainActiveSessionClosed();
}

void frmMain::subDiscardWindow() {
    // A window whose session never opened: nobody asked for it, nobody is told.
    mUnloaded = true;
    mUnloading = false;
    model().mNextNodeID = 0;
    model().mAppFilename.clear();
    model().mAdoCn.reset();
    if (mFrmSplash) mFrmSplash->hide();
    if (gProcess().gfrmMain == this) gProcess().gfrmMain = nullptr;
    setWindowModality(Qt::NonModal);
    hide();
}
