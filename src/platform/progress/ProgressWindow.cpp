#include "platform/progress/ProgressWindow.h"

#include "platform/prompt.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QThread>
#include <future>

namespace {
ProgressWindow *gCurrent = nullptr;
int gBeside = 0;   // calls running beside the user's thread
ProgressWindow::Clock &testClock() {
    static ProgressWindow::Clock c;
    return c;
}
ProgressWindow::Watcher &watcher() {
    static ProgressWindow::Watcher w;
    return w;
}
// Often enough for the window system to see a live window, seldom enough
// that a loop of small steps pays nothing for it.
constexpr qint64 PumpEveryMs = 100;
// How long a window just shown may take to be exposed before it is painted
// anyway: the window manager maps it in a few milliseconds.
constexpr int ExposeWaitMs = 250;

QString commandTitle(const QString &what) {
    QString t = what.trimmed();
    while (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t.isEmpty() ? QString::fromLatin1(Prompt::ProductName) : t;
}
} // namespace

ProgressWindow *ProgressWindow::current() { return gCurrent; }

void ProgressWindow::setClock(Clock c) { testClock() = std::move(c); }

qint64 ProgressWindow::now() {
    if (testClock()) return testClock()();
    static QElapsedTimer since = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return since.elapsed();
}

qint64 ProgressWindow::elapsed() const { return now() - mStarted; }

bool ProgressWindow::tick() {
    ProgressWindow *w = outermost();
    if (!w) return true;
    if (!w->mDialog) w->showIfDue();
    else if (!w->mLastPump.isValid() || w->mLastPump.elapsed() >= PumpEveryMs) w->paint(true);
    return !w->cancelled();
}

void ProgressWindow::tell(const QString &what) {
    if (gCurrent) gCurrent->say(what);
}

bool ProgressWindow::tellCount(int done, int total, const QString &what) {
    return gCurrent ? gCurrent->count(done, total, what) : true;
}

ProgressWindow *ProgressWindow::outermost() {
    ProgressWindow *w = gCurrent;
    while (w && w->mOuter) w = w->mOuter;
    return w;
}


bool ProgressWindow::workingBeside() { return gBeside > 0; }

void ProgressWindow::besideTheWindow(const std::function<void()> &work) {
    if (!gCurrent) return work();
    ++gBeside;
    const auto back = qScopeGuard([] { --gBeside; });
    std::future<void> done = std::async(std::launch::async, work);
    // The user's thread has nothing else to do meanwhile: the window is
    // painted and the events let through at every wait.
    while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        if (ProgressWindow *w = outermost()) {
            if (!w->mDialog) w->showIfDue();
            w->paint(true);
        }
    done.get();
}

void ProgressWindow::setWatcher(Watcher w) { watcher() = std::move(w); }

void ProgressWindow::tellWatcher(const QString &text, bool shown) const {
    if (!watcher()) return;
    const QCursor *c = QGuiApplication::overrideCursor();
    watcher()(Seen{text, shown, c && c->shape() == Qt::WaitCursor, elapsed()});
}

ProgressWindow::ProgressWindow(const QString &what, QWidget *parent) : ProgressWindow(what, parent, Options{}) {}

ProgressWindow::ProgressWindow(const QString &what, QWidget *parent, Options options)
    : mOuter(gCurrent), mCommand(what), mOptions(options), mParent(parent) {
    gCurrent = this;
    mStarted = now();
    if (mOuter) {
        // Inside another command's wait: its window says what this one does.
        mOuterText = mOuter->text();
        mOuter->say(what);
        return;
    }
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    mPending = what;
    tellWatcher(what, false);
    showIfDue();
}

ProgressWindow::~ProgressWindow() {
    gCurrent = mOuter;
    if (mOuter) {
        mOuter->say(mOuterText);
        return;
    }
    if (mOwn) mOwn->hide();
    mOwn.reset();
    QGuiApplication::restoreOverrideCursor();
}

QProgressDialog *ProgressWindow::build(const QString &what, QWidget *parent, Options options) {
    auto *d = new QProgressDialog(what, options.cancel ? QObject::tr("Cancel") : QString(), 0, 0, parent);
    d->setObjectName(QString::fromLatin1(WindowName));
    // The title names the command for as long as it runs; the text under it
    // says the stage it is at.
    d->setWindowTitle(commandTitle(what));
    if (!options.cancel) d->setCancelButton(nullptr);
    // Modal only where the window takes input (its Cancel): a modal dialog
    // runs every pending event on each step, which only a cancellable job
    // needs and can stand.
    d->setWindowModality(options.cancel ? Qt::WindowModal : Qt::NonModal);
    d->setAutoReset(false);
    d->setAutoClose(false);
    d->setMinimumDuration(0);
    d->setMinimumWidth(360);
    // It tells, it takes nothing: the focus stays where the command left it
    // (a text losing the focus would save itself in the middle of the work).
    d->setAttribute(Qt::WA_ShowWithoutActivating);
    d->setWindowFlag(Qt::WindowDoesNotAcceptFocus, !options.cancel);
    return d;
}

void ProgressWindow::showIfDue() {
    if (mDialog || elapsed() < mOptions.showAfterMs) return;
    QWidget *parent = mParent ? mParent.data() : QApplication::activeWindow();
    mOwn.reset(build(mPending, parent, mOptions));
    mOwn->setWindowTitle(commandTitle(mCommand));
    mDialog = mOwn.get();
    mOwn->show();
    // The window system exposes a new window only after its map has gone
    // round trip; a repaint before that draws nothing, and the work that
    // follows lets no event through for a while, so the user would see an
    // empty frame. Wait for the exposure (the window is mapped once it is
    // handled), then paint before the work goes on.
    {
        QElapsedTimer waited;
        waited.start();
        while (mDialog && !mDialog->testAttribute(Qt::WA_Mapped) && waited.elapsed() < ExposeWaitMs) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            QThread::usleep(500);
        }
    }
    tellWatcher(mPending, true);
    paint(true);
}

void ProgressWindow::paint(bool force) {
    if (!mDialog) return;
    mDialog->repaint();
    if (!force && mLastPump.isValid() && mLastPump.elapsed() < PumpEveryMs) return;
    mLastPump.start();
    // The window system's own events (exposure, the compositor's pings) and
    // timers; the user's input waits for the command to end, except on a
    // window with a Cancel, whose button must be pressable.
    QCoreApplication::processEvents(mOptions.cancel ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    if (mDialog && mDialog->wasCanceled()) mCancelled = true;
}

void ProgressWindow::say(const QString &what) {
    if (mOuter) return mOuter->say(what);
    if (!mDialog) {
        mPending = what;
        showIfDue();
        if (!mDialog) return;
    }
    if (mDialog->labelText() != what) {
        mDialog->setLabelText(what);
        tellWatcher(what, true);
    }
    paint(false);
}

bool ProgressWindow::count(int done, int total, const QString &what) {
    if (mOuter) return mOuter->count(done, total, what);
    if (!mDialog) {
        mPending = what;
        showIfDue();
    }
    if (mDialog) {
        // A command may count every row it does. The dialog measures itself
        // again for every text it is given, and a redraw and the events run
        // for each row made a 2,000-row import eight times slower: a new text
        // goes straight into the label, the dialog takes it (and grows for
        // it) when it is redrawn, every tenth of a second and at the first
        // and last count of a range.
        const bool redraw = mDialog->maximum() != total || done >= total || done < mDialog->value() ||
                            !mLastCount.isValid() || mLastCount.elapsed() >= PumpEveryMs;
        if (mDialog->maximum() != total) mDialog->setRange(0, total);
        QLabel *label = mDialog->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        if (mDialog->labelText() != what) {
            if (redraw || !label) mDialog->setLabelText(what);
            else label->setText(what);
            tellWatcher(what, true);
        } else if (redraw && label) {
            mDialog->setLabelText(what);   // a text taken by the label alone: the dialog fits it now
        }
        if (redraw) {
            mLastCount.start();
            // setValue on a modal window runs the pending events itself.
            mDialog->setValue(done);
            if (!mDialog->isModal()) paint(false);
        }
        if (mDialog->wasCanceled()) mCancelled = true;
    }
    return !cancelled();
}

void ProgressWindow::cancelNoLonger() {
    if (mOuter) return mOuter->cancelNoLonger();
    if (!mOptions.cancel) return;
    mOptions.cancel = false;
    if (mDialog) {
        mDialog->setCancelButton(nullptr);
        paint(true);
    }
}

bool ProgressWindow::cancelled() const {
    if (mOuter) return mOuter->cancelled();
    // A window without a Cancel (or no longer with one) is never cancelled,
    // by its title bar's close neither.
    if (!mOptions.cancel) return false;
    // The press is seen at once, not only at the next pump or count.
    return mCancelled || (mDialog && mDialog->wasCanceled());
}

QString ProgressWindow::text() const {
    if (mOuter) return mOuter->text();
    return mDialog ? mDialog->labelText() : mPending;
}
