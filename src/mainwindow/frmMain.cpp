#include "mainwindow/frmMain.h"

#include "common/Options.h"
#include "common/ProcessState.h"
#include "mainwindow/frmSplash.h"

#include <QCloseEvent>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>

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
    case QEvent::FocusIn:
        if (!mCallFromDoEvents && !mUnloaded) {
            gProcess().gfrmMain = this;
            QPointer<frmMain> self(this);
            const bool r = QMainWindow::event(e);
            if (self) emit frmMainActiveSessionChanged();
            return r;
        }
        break;
    case QEvent::Hide:
        // A modal show returns when the window goes away.
        if (mModalLoop) mModalLoop->quit();
        break;
    default:
        break;
    }
    return QMainWindow::event(e);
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
    int answer = 0;
    try {
        answer = fcnSaveAndContinueOrRevert();
    } catch (...) {
        answer = 0;
    }
    if (answer == 2) {   // the user keeps the window
        mClosingWindow = false;
        mUnloading = false;
        return false;
    }
    try {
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
    } catch (...) {
        // The window closes all the same; the model file is as the last save left it.
    }
    // The window's fonts and choices are kept for the next start.
    try {
        Options::subWriteExitOptions(Options::fcnWindowOptionsOf(*this));
    } catch (...) {
    }
    return true;
}

void frmMain::subUnload() {
    mUnloaded = true;
    mUnloading = false;
    mClosingWindow = false;
    mNextNodeID = 0;
    mAppFilename.clear();
    mAdoCn.reset();
    try {
        DeleteBackupFolder();   // the session's revert copies go with it
    } catch (...) {
    }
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
