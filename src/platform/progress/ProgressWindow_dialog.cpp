// The window behind a command's wait: a progress dialog, built once the wait
// is due and installed as the library loads (ProgressWindow.cpp, which counts
// and times the wait, uses no widget).
#include "platform/progress/ProgressWindow.h"
#include "platform/EventPump.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>

namespace {

// How long a window just shown may take to be exposed before it is painted
// anyway: the window manager maps it in a few milliseconds.
constexpr int ExposeWaitMs = 250;

// The splash on the screen, if any (it stays above every other window).
QWidget *shownSplash() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowType() == Qt::SplashScreen && w->isVisible()) return w;
    return nullptr;
}

class ProgressDialogShown : public ProgressWindow::Shown {
public:
    explicit ProgressDialogShown(QWidget *parent) : mParent(parent) {}
    ~ProgressDialogShown() override {
        if (mOwn) mOwn->hide();
    }

    void open(const QString &text, const QString &title, ProgressWindow::Options options) override {
        QWidget *parent = mParent ? mParent.data() : QApplication::activeWindow();
        // A parent not on the screen yet (the main window of a model opened as
        // the program starts, shown only once it is open): the window goes over
        // what the user sees then, the splash, which would otherwise cover it.
        if (parent && !parent->isVisible()) parent = shownSplash();
        mOwn.reset(ProgressWindow::build(text, parent, options));
        mOwn->setWindowTitle(title);
        mDialog = mOwn.get();
        mOwn->show();
        // The window system exposes a new window only after its map has gone
        // round trip; a repaint before that draws nothing, and the work that
        // follows lets no event through for a while, so the user would see an
        // empty frame. Wait for the exposure (the window is mapped once it is
        // handled), then paint before the work goes on.
        QElapsedTimer waited;
        waited.start();
        while (mDialog && !mDialog->testAttribute(Qt::WA_Mapped) && waited.elapsed() < ExposeWaitMs) {
            EventPump::run(QEventLoop::ExcludeUserInputEvents);
            QThread::usleep(500);
        }
    }
    bool isOpen() const override { return !mDialog.isNull(); }
    QString labelText() const override { return mDialog->labelText(); }
    void setLabelText(const QString &text) override { mDialog->setLabelText(text); }
    bool hasLabel() const override { return label() != nullptr; }
    void setLabelOnly(const QString &text) override {
        if (QLabel *l = label()) l->setText(text);
    }
    int maximum() const override { return mDialog->maximum(); }
    int value() const override { return mDialog->value(); }
    void setRange(int minimum, int maximum) override { mDialog->setRange(minimum, maximum); }
    void setValue(int value) override { mDialog->setValue(value); }
    bool isModal() const override { return mDialog->isModal(); }
    bool wasCanceled() const override { return mDialog->wasCanceled(); }
    void removeCancel() override { mDialog->setCancelButton(nullptr); }
    void repaint() override { mDialog->repaint(); }

private:
    // The dialog's own text label (it has no other direct child label).
    QLabel *label() const { return mDialog->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly); }

    QPointer<QWidget> mParent;
    std::unique_ptr<QProgressDialog> mOwn;
    QPointer<QProgressDialog> mDialog;
};

std::unique_ptr<ProgressWindow::Shown> makeShown(QWidget *parent) { return std::make_unique<ProgressDialogShown>(parent); }

// Installed as the library loads, before any command can wait.
struct InstallShown {
    InstallShown() { ProgressWindow::setShownMaker(&makeShown); }
} gInstallShown;

} // namespace

QProgressDialog *ProgressWindow::build(const QString &what, QWidget *parent, Options options) {
    auto *d = new QProgressDialog(what, options.cancel ? QObject::tr("Cancel") : QString(), 0, 0, parent);
    d->setObjectName(QString::fromLatin1(WindowName));
    // The title names the command for as long as it runs; the text under it
    // says the stage it is at.
    d->setWindowTitle(titleOf(what));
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
