// The program's one progress mechanism for commands a user waits on (open,
// save, print, exports, imports, conversions, the upgrade, restructuring).
// A ProgressWindow held for the command's duration puts up the wait pointer
// at once and a window whose title names the command (the text it was made
// with) and whose text says the stage; each say() or count() changes the
// stage and paints it again, and lets the window system's events
// through now and then, so the window keeps painting while the work runs on
// the user's thread.
//
// The window comes up only once the command has run half a second, so
// quick work shows nothing; it comes up then even where the work reports its
// stages rarely, at the first tick() (a long loop calls it, as does our event
// pump), say(), count() or long call beside the window after that.
//
// A command started inside another one's window (the upgrade inside the
// open, a save inside a restructuring) speaks through the outer window and
// puts the outer text back when it ends: one window per wait.
//
// The counting, the delay and the pointer need no widget; the window itself
// is built by the widget library (ProgressWindow_dialog.cpp installs it as
// the library loads). Where none is installed the work runs without one.
#pragma once
#include <QCursor>
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

class ProgressWindow {
public:
    // The pointer at once, the window only once the work has run this long,
    // so a quick command does not flash it.
    static constexpr int UsuallyQuickMs = 500;
    struct Options {
        bool cancel = false;                 // a Cancel button; cancelled() tells when it was pressed
        int showAfterMs = UsuallyQuickMs;    // the window comes up once the work has run this long (0: at once)
    };
    static Options usuallyQuick() { return Options{false, UsuallyQuickMs}; }
    // The same with a Cancel, for a command that can stop and change nothing.
    static Options cancellable() { return Options{true, UsuallyQuickMs}; }

    explicit ProgressWindow(const QString &what, QWidget *parent = nullptr);
    ProgressWindow(const QString &what, QWidget *parent, Options options);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow &) = delete;
    ProgressWindow &operator=(const ProgressWindow &) = delete;

    // A new text for what is being done, painted at once.
    void say(const QString &what);
    // How far a counted step is, with its text; false once the user cancelled.
    bool count(int done, int total, const QString &what);
    bool cancelled() const;
    // Counts done of total, and gives the bar from done up to upTo to work
    // that does not count itself but tells its stages and ticks (a save
    // inside the command): each of its ticks and stages, and each count of a
    // command started inside this one, moves the bar on as though about
    // `expected` ticks will come, slowing near upTo and never reaching it,
    // so that the bar neither stands nor claims more than is done while that
    // work runs. The next count() of this command takes the bar back.
    bool countTicks(int done, int upTo, int total, int expected, const QString &what);
    // Brings the window up now, due or not: for a command about to make one
    // call that takes seconds on its data and cannot tick meanwhile.
    void showNow();
    // From here on the command can no longer stop and change nothing: the
    // Cancel goes from the window.
    void cancelNoLonger();

    // The window as a command shows it, built and not shown (for the window-fit check).
    static QProgressDialog *build(const QString &what, QWidget *parent, Options options);

    // The window a command shows, as the widget library builds it: made with
    // the command (holding its parent), opened once due.
    class Shown {
    public:
        virtual ~Shown() = default;
        // Builds and shows the window and waits for the window system to map it.
        virtual void open(const QString &text, const QString &title, Options options) = 0;
        virtual bool isOpen() const = 0;   // opened and not gone with its parent
        virtual QString labelText() const = 0;
        virtual void setLabelText(const QString &text) = 0;
        virtual bool hasLabel() const = 0;
        // A new text for the label alone; the window fits it at its next setLabelText.
        virtual void setLabelOnly(const QString &text) = 0;
        virtual int maximum() const = 0;
        virtual int value() const = 0;
        virtual void setRange(int minimum, int maximum) = 0;
        virtual void setValue(int value) = 0;
        virtual bool isModal() const = 0;
        virtual bool wasCanceled() const = 0;
        virtual void removeCancel() = 0;
        virtual void repaint() = 0;
    };
    using ShownMaker = std::unique_ptr<Shown> (*)(QWidget *parent);
    static void setShownMaker(ShownMaker maker);

    // Commands run one after the other as one wait for the user (a save and
    // the revert copy and compaction after it): while one is held, each
    // command's window measures its delay from the start of the whole wait,
    // and a shown window that ends is handed on to the next command's, which
    // takes it over (without a Cancel where it has none), so the user sees
    // one window come up once and stay until the wait ends.
    class OneWait {
    public:
        OneWait();
        ~OneWait();
        OneWait(const OneWait &) = delete;
        OneWait &operator=(const OneWait &) = delete;

    private:
        friend class ProgressWindow;
        OneWait *mOuter = nullptr;
        qint64 mStarted = 0;
        std::unique_ptr<Shown> mLeft;   // the window of the command that ended last, still shown
    };


    // The object name of the window, for whoever looks for it among the top-level windows.
    static constexpr const char *WindowName = "progressWindow";
    // The innermost window of the running command, or null.
    static ProgressWindow *current();
    // say() and count() on the running command's window; nothing when none runs
    // (a step shared by a command that shows one and a quiet one).
    static void tell(const QString &what);
    static bool tellCount(int done, int total, const QString &what);
    // For a long loop between its stages: brings the running command's
    // window up once it is due and keeps it painting; costs a clock reading
    // when nothing is due. False once the user cancelled.
    static bool tick();
    // A tick every 256 calls, for a loop whose every row is short (reading
    // or writing rows by the hundred thousand).
    class EveryFewRows {
    public:
        void operator()() {
            if ((++mRows & 255u) == 0) tick();
        }

    private:
        unsigned mRows = 0;
    };
    // The milliseconds the windows measure their delay by (a monotonic
    // count); a test sets a clock of its own, an empty one puts back the real.
    using Clock = std::function<qint64()>;
    static void setClock(Clock clock);
    // Runs one long call that cannot say how far it is (a file copy, the
    // close of a workbook) beside the user's thread, while the running
    // command's window keeps painting (once due, it is up and painted before
    // the call starts); what the call throws comes out here,
    // as from a plain call. The call touches no window and nothing the
    // user's thread uses meanwhile. Without a running command it runs in place.
    static void besideTheWindow(const std::function<void()> &work);
    // The same for a call whose length is known roughly in advance (a solve
    // of a size given): the bar moves on meanwhile through the stretch the
    // command gave it with countTicks, one of its expected ticks every
    // TickBesideMs, so the bar does not stand while the call runs.
    static constexpr int TickBesideMs = 20;
    static void besideTheWindowTicking(const std::function<void()> &work);
    // True while such a call runs (for the tests: what comes meanwhile).
    static bool workingBeside();

    // What the user was shown, for the tests: a command asking for a window
    // (shown false: the pointer is set, the window may wait for its delay),
    // the window coming up, and each text it shows after.
    struct Seen {
        QString text;
        bool shown = false;
        bool waitPointer = false;
        qint64 ms = 0;   // since the command asked for its window
    };
    using Watcher = std::function<void(const Seen &)>;
    static void setWatcher(Watcher watcher);   // an empty one stops watching
    // The text the window shows now.
    QString text() const;

private:
    static ProgressWindow *outermost();
    static void beside(const std::function<void()> &work, bool ticking);
    // The window's title for a command's text: the text without its closing dots.
    static QString titleOf(const QString &what);
    static qint64 now();
    qint64 elapsed() const;
    void showIfDue();
    bool up() const { return mShown && mShown->isOpen(); }
    void paint(bool force);
    void tellWatcher(const QString &text, bool shown) const;
    // The bar moved to at least `part` of the stretch given by countTicks.
    void moveInShare(double part);
    // One more tick or stage of the work given that stretch.
    void tickInShare();
    // The last count, where it was not drawn for the redraws' pace.
    void showPendingCount();
    ProgressWindow *mOuter = nullptr;
    QString mCommand;                    // the window's title for the whole command
    QString mOuterText;
    Options mOptions;
    std::unique_ptr<Shown> mShown;       // the outermost command's window, once the widget library makes one
    QString mPending;                    // the text while the window waits to come up
    qint64 mStarted = 0;                 // now() when the command asked for its window
    QElapsedTimer mLastPump;
    QElapsedTimer mLastCount;   // when the window was last redrawn for a count
    bool mCancelled = false;
    int mPendingCount = -1;
    struct Share {
        int from = 0, to = 0, total = 0, expected = 0;
        qint64 seen = 0;
        double part = 0;    // how far through the stretch the bar is
        qint64 drawn = -1;  // now() when the bar last moved in it
        bool on() const { return expected > 0; }
    } mShare;   // the stretch of the bar given to work that only ticks
};
