#include "platform/progress/ProgressWindow.h"
#include "platform/EventPump.h"

#include "platform/prompt.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <future>
#include <utility>

namespace {
ProgressWindow *gCurrent = nullptr;
ProgressWindow::OneWait *gWait = nullptr;   // the innermost wait held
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
ProgressWindow::ShownMaker &shownMaker() {
    static ProgressWindow::ShownMaker m = nullptr;
    return m;
}
} // namespace

QString ProgressWindow::titleOf(const QString &what) {
    QString t = what.trimmed();
    while (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t.isEmpty() ? QString::fromLatin1(Prompt::ProductName) : t;
}

ProgressWindow *ProgressWindow::current() { return gCurrent; }

void ProgressWindow::setShownMaker(ShownMaker maker) { shownMaker() = maker; }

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
    if (w->mShare.on()) w->tickInShare();
    w->showPendingCount();
    if (!w->up()) w->showIfDue();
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

void ProgressWindow::besideTheWindow(const std::function<void()> &work) { beside(work, false); }

void ProgressWindow::besideTheWindowTicking(const std::function<void()> &work) { beside(work, true); }

void ProgressWindow::beside(const std::function<void()> &work, bool ticking) {
    if (!gCurrent) return work();
    ++gBeside;
    const auto back = qScopeGuard([] { --gBeside; });
    // A window due is up, and painted, before the call starts: however long
    // the call, what it shows meanwhile is never an empty frame.
    if (ProgressWindow *w = outermost()) {
        if (!w->up()) w->showIfDue();
        w->paint(true);
    }
    std::future<void> done = std::async(std::launch::async, work);
    // The user's thread has nothing else to do meanwhile: the window is
    // painted and the events let through at every wait.
    while (done.wait_for(std::chrono::milliseconds(TickBesideMs)) != std::future_status::ready)
        if (ProgressWindow *w = outermost()) {
            if (ticking && w->mShare.on()) w->tickInShare();
            if (!w->up()) w->showIfDue();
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

ProgressWindow::OneWait::OneWait() : mOuter(gWait), mStarted(gWait ? gWait->mStarted : now()) { gWait = this; }

ProgressWindow::OneWait::~OneWait() {
    gWait = mOuter;
    // A window left shown goes on to the outer wait, or goes now.
    if (mOuter && mLeft && !mOuter->mLeft) mOuter->mLeft = std::move(mLeft);
}

ProgressWindow::ProgressWindow(const QString &what, QWidget *parent) : ProgressWindow(what, parent, Options{}) {}

ProgressWindow::ProgressWindow(const QString &what, QWidget *parent, Options options)
    : mOuter(gCurrent), mCommand(what), mOptions(options) {
    gCurrent = this;
    mStarted = now();
    if (mOuter) {
        // Inside another command's wait: its window says what this one does.
        mOuterText = mOuter->text();
        mOuter->say(what);
        return;
    }
    mPending = what;
    if (EventPump::stoppedForGood()) return;   // the program ends without its display: nothing is shown
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    if (gWait) {
        mStarted = gWait->mStarted;
        // The window the command before this one left shown stays up for this one.
        if (std::unique_ptr<Shown> left = std::move(gWait->mLeft); left && left->isOpen()) {
            mShown = std::move(left);
            if (!mOptions.cancel) mShown->removeCancel();
            mShown->setLabelText(what);
            tellWatcher(what, true);
            paint(true);
            return;
        }
    }
    if (ShownMaker make = shownMaker()) mShown = make(parent);
    tellWatcher(what, false);
    showIfDue();
}

ProgressWindow::~ProgressWindow() {
    gCurrent = mOuter;
    if (mOuter) {
        mOuter->say(mOuterText);
        return;
    }
    // Within a wait a shown window stays for the next command of it.
    if (gWait && up()) gWait->mLeft = std::move(mShown);
    mShown.reset();
    if (!EventPump::stoppedForGood()) QGuiApplication::restoreOverrideCursor();
}

void ProgressWindow::showIfDue() {
    if (!mShown || mShown->isOpen() || elapsed() < mOptions.showAfterMs) return;
    mShown->open(mPending, titleOf(mCommand), mOptions);
    tellWatcher(mPending, true);
    paint(true);
}

void ProgressWindow::paint(bool force) {
    if (!up()) return;
    mShown->repaint();
    if (!force && mLastPump.isValid() && mLastPump.elapsed() < PumpEveryMs) return;
    mLastPump.start();
    // The window system's own events (exposure, the compositor's pings) and
    // timers; the user's input waits for the command to end, except on a
    // window with a Cancel, whose button must be pressable.
    EventPump::run(mOptions.cancel ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    if (up() && mShown->wasCanceled()) mCancelled = true;
}

void ProgressWindow::say(const QString &what) {
    if (mOuter) return mOuter->say(what);
    if (mShare.on()) tickInShare();
    showPendingCount();
    if (!up()) {
        mPending = what;
        showIfDue();
        if (!up()) return;
    }
    if (mShown->labelText() != what) {
        mShown->setLabelText(what);
        tellWatcher(what, true);
    }
    paint(false);
}

bool ProgressWindow::count(int done, int total, const QString &what) {
    if (mOuter) {
        // A command inside one whose bar is given to it counts within that
        // stretch, never taking the bar back.
        ProgressWindow *o = outermost();
        if (!o->mShare.on()) return mOuter->count(done, total, what);
        o->say(what);
        if (total > 0) o->moveInShare(double(std::clamp(done, 0, total)) / total);
        return !cancelled();
    }
    mShare = Share{};
    if (!up()) {
        mPending = what;
        showIfDue();
    }
    if (up()) {
        Shown *d = mShown.get();
        // A command may count every row it does. The dialog measures itself
        // again for every text it is given, and a redraw and the events run
        // for each row made a 2,000-row import eight times slower: a new text
        // goes straight into the label, the dialog takes it (and grows for
        // it) when it is redrawn, every tenth of a second and at the first
        // and last count of a range.
        const bool redraw = d->maximum() != total || done >= total || done < d->value() ||
                            !mLastCount.isValid() || mLastCount.elapsed() >= PumpEveryMs;
        if (d->maximum() != total) d->setRange(0, total);
        const bool label = d->hasLabel();
        if (d->labelText() != what) {
            if (redraw || !label) d->setLabelText(what);
            else d->setLabelOnly(what);
            tellWatcher(what, true);
        } else if (redraw && label) {
            d->setLabelText(what);   // a text taken by the label alone: the dialog fits it now
        }
        // A count not drawn is drawn at the next tick or stage: a step that
        // only ticks does not leave the bar where the count before it drew it.
        mPendingCount = redraw || done == d->value() ? -1 : done;
        if (redraw) {
            mLastCount.start();
            // setValue on a modal window runs the pending events itself.
            d->setValue(done);
            if (!d->isModal()) paint(false);
        }
        if (up() && mShown->wasCanceled()) mCancelled = true;
    }
    return !cancelled();
}

bool ProgressWindow::countTicks(int done, int upTo, int total, int expected, const QString &what) {
    if (mOuter) {
        // Inside a stretch the outer command gave, this command's count
        // moves the bar within it and its ticks go on moving it there: the
        // stretch stays the outer command's, and its end with it.
        if (outermost()->mShare.on()) return count(done, total, what);
        return mOuter->countTicks(done, upTo, total, expected, what);
    }
    const bool going = count(done, total, what);
    upTo = std::min(upTo, total);
    if (upTo > done) mShare = Share{done, upTo, total, std::max(expected, 1)};
    return going;
}

void ProgressWindow::showPendingCount() {
    if (mPendingCount < 0) return;
    const int value = std::exchange(mPendingCount, -1);
    if (up() && mShown->value() < value && value <= mShown->maximum()) mShown->setValue(value);
}

void ProgressWindow::tickInShare() {
    // Evenly through four fifths of the stretch over four fifths of the
    // ticks expected; then ever slower towards its end, which only a count
    // reaches (at twice the ticks expected, 98 % of the way).
    const double p = double(++mShare.seen) / mShare.expected;
    moveInShare(p < 0.8 ? p : 0.8 + 0.2 * (1.0 - std::exp((0.8 - p) / 0.5)));
}

void ProgressWindow::moveInShare(double part) {
    mShare.part = std::max(mShare.part, std::min(part, 1.0));
    if (!up()) {
        showIfDue();
        if (!up()) return;
    }
    const int span = mShare.to - mShare.from;
    const int value = mShare.from + std::min(span - 1, int(span * mShare.part));
    Shown *d = mShown.get();
    if (d->maximum() != mShare.total) d->setRange(0, mShare.total);
    else if (value <= d->value()) return;
    // Redrawn a few times a second, by the windows' clock (a tick costs
    // a reading of it).
    const qint64 t = now();
    if (mShare.drawn >= 0 && t - mShare.drawn < PumpEveryMs && d->value() >= mShare.from) return;
    mShare.drawn = t;
    d->setValue(std::max(value, d->value()));
    if (!d->isModal()) paint(false);
}

void ProgressWindow::showNow() {
    if (mOuter) return mOuter->showNow();
    if (!mShown || mShown->isOpen()) return;
    mShown->open(mPending, titleOf(mCommand), mOptions);
    tellWatcher(mPending, true);
    paint(true);
}

void ProgressWindow::cancelNoLonger() {
    if (mOuter) return mOuter->cancelNoLonger();
    if (!mOptions.cancel) return;
    mOptions.cancel = false;
    if (up()) {
        mShown->removeCancel();
        paint(true);
    }
}

bool ProgressWindow::cancelled() const {
    if (mOuter) return mOuter->cancelled();
    // A window without a Cancel (or no longer with one) is never cancelled,
    // by its title bar's close neither.
    if (!mOptions.cancel) return false;
    // The press is seen at once, not only at the next pump or count.
    return mCancelled || (up() && mShown->wasCanceled());
}

QString ProgressWindow::text() const {
    if (mOuter) return mOuter->text();
    return up() ? mShown->labelText() : mPending;
}
