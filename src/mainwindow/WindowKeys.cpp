// The main window's keys and timers: the window sees every key press before
// its controls (Esc, and on the priorities tab also Enter, closes the
// priorities, formula and ratings views; any key hides a forgotten wait
// cover); the focus timer hands the focus from the tab strip to the view; the
// status timer keeps the status bar on the tab under the pointer; the autosave
// timer saves unsaved changes at the chosen interval.
#include "mainwindow/WindowKeys.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "engine/EngineSupport.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace {

// The character code a key press carries, or -1 for a key that carries none
// (arrows, function keys, modifiers).
int keyAsciiOf(const QKeyEvent &e) {
    switch (e.key()) {
    case Qt::Key_Escape: return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    default: break;
    }
    const QString text = e.text();
    if (text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() != 127) return text.at(0).unicode();
    return -1;
}

// Sees the key presses of every widget of one main window first.
class KeyPreview : public QObject {
public:
    KeyPreview(WindowKeys *keys, QWidget *owner) : QObject(keys), mKeys(keys), mOwner(owner) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto *w = static_cast<QWidget *>(watched);
        if (w->window() != mOwner) return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            mKeys->subShowHelpForFocus();
            return true;
        }
        const int ascii = keyAsciiOf(*key);
        if (ascii < 0) return false;
        qint16 KeyAscii = qint16(ascii);
        mKeys->Form_KeyPress(KeyAscii);
        return KeyAscii == 0;
    }

private:
    WindowKeys *mKeys;
    QWidget *mOwner;
};

// Asked when Esc leaves the formula or ratings tab: Cancel leaves without recording.
bool discardAnswer(QWidget *window) {
    const int answer = Prompt::MsgBox(QStringLiteral("Save changes?"), Prompt::vbQuestion | Prompt::vbOKCancel,
                                      QStringLiteral("Quorvane"), window);
    return answer == Prompt::vbCancel;
}

qint64 tickNow() { return QDateTime::currentMSecsSinceEpoch(); }

} // namespace

WindowKeys::WindowKeys(ModelContext &model, std::unique_ptr<WindowKeysHost> host, QObject *parent)
    : QObject(parent), m(model), mHost(std::move(host)), w(*mHost) {}

WindowKeys::~WindowKeys() = default;

void WindowKeys::subConnectTimers(QTimer *gridFocus, QTimer *statusBarFromTab, QTimer *autoSave) {
    if (gridFocus) connect(gridFocus, &QTimer::timeout, this, &WindowKeys::tmrGridFocus_Timer);
    if (statusBarFromTab) connect(statusBarFromTab, &QTimer::timeout, this, &WindowKeys::tmrStatusBarFromTab_Timer);
    if (autoSave) connect(autoSave, &QTimer::timeout, this, &WindowKeys::tmrAutoSave_Timer);
}

// ============================================================================
// ---- command dispatch and table: keys ----
// ============================================================================

void WindowKeys::subInstallKeyPreview() {
    if (mKeyPreview) return;
    mKeyPreview = new KeyPreview(this, w.widget());
    qApp->installEventFilter(mKeyPreview);
}

void WindowKeys::Form_KeyPress(qint16 &KeyAscii) {
    const int tab = w.Tab1() ? w.Tab1()->CurrTab() : -1;
    QPointer<QWidget> self(w.widget());   // a prompt may end the window, and this with it
    if (tab == 4) {
        // Nothing typed reaches the priorities tab's controls.
        if (KeyAscii == 27 || KeyAscii == 13) w.Tab1()->setCurrTab(w.comparingIntensities() ? 10 : 0);
        KeyAscii = 0;
    } else if (tab == 10 && KeyAscii == 27) {
        const bool discard = discardAnswer(w.widget());
        KeyAscii = 0;
        if (!self) return;
        w.setMDiscardTabChanges(discard);
        w.cmdRatingsTabExit_Click();   // the ratings tab's Close button
    } else if (tab == 7 && KeyAscii == 27) {
        const bool discard = discardAnswer(w.widget());
        KeyAscii = 0;
        if (!self) return;
        w.setMDiscardTabChanges(discard);
        if (w.mEnteredTabFrom() != 0) {
            w.mnuGoDataGrid_Click();
        } else {
            w.mnuGoModelView_Click();
        }
    }
    if (self && w.pCover() && !w.pCover()->isHidden()) w.pCoverOn(false, false, QString());
}

// ============================================================================
// ---- command dispatch and table: timers ----
// ============================================================================

void WindowKeys::tmrGridFocus_Timer() {
    if (m.mIE) return;   // the program is changing the view: try again at the next tick
    // While this window's print preview is shown, the focus stays with it; the
    // timer keeps running and tries again once the preview is hidden.
    if (w.printPreviewShown()) return;
    w.tmrGridFocus()->stop();
    const int tab = w.Tab1() ? w.Tab1()->CurrTab() : -1;
    Guards::Quietly("tmrGridFocus_Timer", [&] {
        if (tab == 0) {
            if (TreeControl *tree = TreeViews::mtv(m); tree && tree->isVisible()) {
                if (mSkipTreeFocusOnce) mSkipTreeFocusOnce = false;
                else tree->setFocus(Qt::OtherFocusReason);
            }
        } else if (tab == 1 || tab == 2) {
            FlexGrid *g = (m.mFlexMode >= 1 && m.mFlexMode <= 3) ? w.Flex(m.mFlexMode) : nullptr;
            if (g && g->isVisible() && g->isEnabled()) g->setFocus(Qt::OtherFocusReason);
        } else if (tab == 8) {
            QWidget *data = w.flxData();
            if (data && data->isVisible() && data->isEnabled() && data->focusPolicy() != Qt::NoFocus)
                data->setFocus(Qt::OtherFocusReason);
            else
                w.tmrGridFocus()->start(500);   // the grid cannot take the focus yet
        }
    });
}

void WindowKeys::tmrStatusBarFromTab_Timer() {
    int index = -1;
    if (w.Tab1()) {
        const QPoint p = w.Tab1()->mapFromGlobal(QCursor::pos());
        if (w.Tab1()->rect().contains(p)) index = w.Tab1()->TabAt(p.x(), p.y());
    }
    w.setStatusBarAndToolTips(index);
    if (index == -1 && w.tmrStatusBarFromTab()) w.tmrStatusBarFromTab()->stop();
}

void WindowKeys::tmrAutoSave_Timer() {
    // Nothing while no model path is set (a model is being chosen) or while a
    // save is writing (mSavingModel: the save's own in-progress flag); a file
    // that cannot be written is not tried on every tick.
    if (m.mAppFilename.isEmpty() || m.mSavingModel) return;
    if (m.mAdoCn && m.mAdoCn->readOnly()) return;
    const qint64 now = tickNow();
    if (mLastSaveTick == 0) mLastSaveTick = now;
    // The interval runs from the first tick after the last save; only unsaved changes are saved.
    if (now > mLastSaveTick + qint64(m.mOptAutoSaveEvery) * 60000 && m.mOptAutoSaveEvery > 0 && m.mEditsNotInWorkingCopy && !mSaveGuard) {
        // A tick that the save's own event pumps let through finds the guard up
        // and leaves it so: only the tick that raised it lowers it.
        FlagGuard<bool> saving(mSaveGuard, true);
        // The model and a revert copy in the user's own backup folder: no file
        // of a fixed name in a shared folder.
        Guards::Quietly("tmrAutoSave_Timer", [this] { m.SaveAndMakeRevertBackup(QStringLiteral("AutoSave")); });
        mLastSaveTick = now;
    }
}
