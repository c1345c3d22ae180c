#include "mainwindow/frmMain.h"

#include "common/Guards.h"
#include "common/Options.h"
#include "common/ProcessState.h"
#include "engine/EngineSupport.h"
#include "mainwindow/frmSplash.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QCloseEvent>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QTextEdit>

// ============================================================================
// ---- window lifecycle: construction and load ----
// ============================================================================

frmMain::frmMain(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quorvane"));
    setCentralWidget(new QWidget(this));
    resize(1000, 700);
    subCreateControls();
    pCover = new QLabel(this);
    pCover->setObjectName(QStringLiteral("pCover"));
    pCover->setAlignment(Qt::AlignCenter);
    pCover->setAutoFillBackground(true);
    pCover->hide();
}

frmMain::~frmMain() {
    if (mFrmSplash) delete mFrmSplash.data();
}

void frmMain::Form_Load() {
    mUnloaded = false;
    gProcess().gfrmMain = this;
    mDbWindowsAuthentication = true;
    mTmrGridFocusInterval = 200;
}

void frmMain::subClearModelControls() {
    FlagGuard<bool> program(mIE, true);
    if (flxAlts) {
        flxAlts->Clear();
        flxAlts->setRows(0);
    }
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
    emit frmMainActiveSessionChanged();
    if (!self) return;
    Guards::Quietly("Form_Activate", [&] {
        // The group windows are not built yet; their trees are recognised by name.
        if (QWidget *w = groupWindowOf(mtv, true); w && w != this) {
            w->activateWindow();
            w->setFocus();
        }
    });
    if (!mCallFromDoEvents) {
        // No information-document windows stay open beside this window.
        mStateWasChangedByUser = false;
        if (tlbMain && tlbMain->ToolExists(QStringLiteral("ID_PicShowInfoDocs")))
            tlbMain->Tools(QStringLiteral("ID_PicShowInfoDocs")).setState(0);
        mShowInfoDocsDuringDataGrid = false;
        mStateWasChangedByUser = true;
    }
    if (mbInvisible) hide();
}

void frmMain::Form_GotFocus() {
    QPointer<frmMain> self(this);
    gProcess().gfrmMain = this;
    emit frmMainActiveSessionChanged();
    if (!self) return;
    if (QWidget *w = groupWindowOf(mtv, true); w && w != this) {
        w->activateWindow();
        w->setFocus();
    }
    if (mbInvisible) hide();
}

void frmMain::TV_Click() { mDataTabTreeClicked = TV2 && TV2->isVisible(); }

void frmMain::TV_DblClick() {
    if (mtv && mtv->NodeCount() > 0) mnuEditItem_Click();
}

void frmMain::TV_GotFocus() {
    if (mAltsPopupOpen) return;
    const int tab = Tab1 ? Tab1->CurrTab() : 0;
    if (tab == 8) {
        if (QWidget *grid = flxData; grid && grid->isVisible()) {
            grid->setFocus();
            return;
        }
    }
    if (tab != 0 || mAppFilename.isEmpty() || !mtv) return;
    Guards::Quietly("TV_GotFocus", [&] {
        const TreeNode node = mtv->SelectedItem();
        if (node.isNull()) return;
        loadDocument(node.Key());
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

bool frmMain::fcnQueryUnload() {
    mUnloading = true;
    mClosingWindow = true;
    int answer = 0;   // stays 0 (close) when the closing question fails
    Guards::Quietly("fcnQueryUnload", [&] { answer = fcnSaveAndContinueOrRevert(); });
    if (answer == 2) {   // the user keeps the window
        mClosingWindow = false;
        mUnloading = false;
        return false;
    }
    // The window closes all the same; the model file is as the last save left it.
    Guards::Quietly("fcnQueryUnload", [&] {
        if (answer == 7 && mcBackups.Count() > 0) {
            // Leaving without keeping the changes puts back the last "After Save" copy.
            qint16 revertTo = 1;
            for (int i = mcBackups.Count(); i >= 1; --i)
                if (mcBackups.Item(i).Description == QLatin1String("After Save")) {
                    revertTo = mcBackups.Item(i).IDnum;
                    break;
                }
            subDoFileRevert(revertTo);
        }
    });
    // The window's fonts and choices are kept for the next start.
    Guards::Quietly("fcnQueryUnload", [&] { Options::subWriteExitOptions(Options::fcnWindowOptionsOf(*this)); });
    return true;
}

void frmMain::subUnload() {
    mUnloaded = true;
    mUnloading = false;
    mClosingWindow = false;
    mNextNodeID = 0;
    mAppFilename.clear();
    mAdoCn.reset();
    Guards::Quietly("subUnload", [&] { DeleteBackupFolder(); });   // the session's revert copies go with it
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
    mNextNodeID = 0;
    mAppFilename.clear();
    mAdoCn.reset();
    if (mFrmSplash) mFrmSplash->hide();
    if (gProcess().gfrmMain == this) gProcess().gfrmMain = nullptr;
    setWindowModality(Qt::NonModal);
    hide();
}
