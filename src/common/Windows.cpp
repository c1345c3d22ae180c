// Window, text box and process helpers.
#include "common/Globals.h"

#include "platform/layout/FitTexts.h"
#include "platform/prompt.h"
#include "platform/twips.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWindowStateChangeEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace Globals {

namespace {
QScreen *screenOf(QWidget *w) {
    QScreen *s = w ? w->screen() : nullptr;
    return s ? s : QGuiApplication::primaryScreen();
}
// The sensitivity windows in the order they loaded; closed ones drop out.
std::vector<QPointer<QWidget>> &sensitivityWindows() {
    static std::vector<QPointer<QWidget>> list;
    return list;
}
// The alert sound subBeep makes, installed as the library loads.
struct InstallBeep {
    InstallBeep() { setBeep([] { QApplication::beep(); }); }
} gInstallBeep;
} // namespace

void subCenterForm(QWidget *form) {
    if (!form) return;
    QScreen *s = screenOf(form);
    if (!s) return;
    const QRect screen = s->geometry();
    const QSize size = fcnFrameRect(form).size();
    form->move(screen.left() + screen.width() / 2 - size.width() / 2, screen.top() + screen.height() / 2 - size.height() / 2);
}

namespace {
QPointer<QWidget> &placementWindow() {
    static QPointer<QWidget> w;
    return w;
}

QMargins marginsOf(const QWidget *w);
void moveFrameTo(QWidget *form, const QPoint &at);

// Each window, as it opens, after its own show handling placed it: its
// controls take the room their texts need, and it stays on the screen.
//
// A window placed before the window manager framed it was placed by a guess
// of its frame (the main window's, the toolkit's, or none at all); the
// manager then frames it around its inside, which can put the title bar
// above the screen where nobody can grab it. The manager frames in its own
// time, and the toolkit may learn the real frame only after the window's
// first exposure, so for a short while after the show (at each exposure or
// move, and now and then between) the frame is put back inside the screen.
class KeepOnScreen : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::ShowToParent && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->isWindow() && !(w->windowFlags() & Qt::FramelessWindowHint)) {
                mAwaitingFrame.insert(w);
                mAskedAgain.remove(w);
                mKept.remove(w);
            }
            // The main window keeps the place and size its settings give it;
            // every other window fits its texts first, then is kept on the
            // screen, grown as it may be.
            if (w->isWindow() && w != placementWindow()) {
                FitTexts::fitWindow(w);
                subKeepOnScreen(w);
            }
        } else if (event->type() == QEvent::WindowStateChange && watched->isWidgetType()) {
            // A window brought back from maximized gets its normal frame
            // from the window manager later, and the program may place it
            // meanwhile by the frame it had maximized: for a short while it
            // is kept whole on the screen at each look.
            auto *w = static_cast<QWidget *>(watched);
            const Qt::WindowStates was = static_cast<QWindowStateChangeEvent *>(event)->oldState();
            if (w->isWindow() && w->isVisible() && !(w->windowFlags() & Qt::FramelessWindowHint) &&
                (was & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
                !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
                mAwaitingFrame.insert(w);
                mAskedAgain.remove(w);
                mRestored.insert(w);
                framed(w);
            }
        } else if (event->type() == QEvent::Hide && watched->isWidgetType()) {
            mAwaitingFrame.remove(static_cast<QWidget *>(watched));
            mAskedAgain.remove(static_cast<QWidget *>(watched));
            mKept.remove(static_cast<QWidget *>(watched));
            mRestored.remove(static_cast<QWidget *>(watched));
        } else if (!mAwaitingFrame.isEmpty() && (event->type() == QEvent::Expose || event->type() == QEvent::Move)) {
            framed(watched);
        }
        return false;
    }

private:
    void framed(QObject *watched) {
        QWidget *w = nullptr;
        if (watched->isWidgetType()) w = static_cast<QWidget *>(watched);
        else if (watched->isWindowType())
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->windowHandle() == watched) w = top;
        if (!w || !mAwaitingFrame.contains(w) || !w->isVisible()) return;
        // Asked again a little later, a bounded number of times: no event
        // tells when the window manager has framed the window.
        askAgain(w);
        if (!w->testAttribute(Qt::WA_Mapped) || marginsOf(w).isNull()) return;
        if (w->isMaximized() || w->isFullScreen()) return;
        if (mRestored.contains(w)) {
            subKeepOnScreen(w);
            return;
        }
        // The first look at the real frame keeps the whole window on the
        // screen; the later ones only bring its title bar back (the user or
        // the program may size it meanwhile), as for the main window.
        if (w != placementWindow() && !mKept.contains(w)) {
            mKept.insert(w);
            subKeepOnScreen(w);
            return;
        }
        // The main window keeps its size; only its frame comes inside.
        const QRect avail = fcnAvailableScreen(w), f = fcnFrameRect(w);
        if (avail.isEmpty()) return;
        const QPoint at(std::max(f.left(), avail.left()), std::max(f.top(), avail.top()));
        if (at != f.topLeft()) moveFrameTo(w, at);
    }
    void askAgain(QWidget *w) {
        int &times = mAskedAgain[w];
        if (times < 0) return;
        if (times >= 40) {
            // Framed long since: from here on the window is where the user puts it.
            mAwaitingFrame.remove(w);
            mAskedAgain.remove(w);
            mKept.remove(w);
            mRestored.remove(w);
            return;
        }
        const int now = ++times;
        times = -now;   // one asking at a time; the next one counts on from here
        QTimer::singleShot(50, this, [this, guard = QPointer<QWidget>(w), now] {
            if (!guard) return;
            if (auto it = mAskedAgain.find(guard.data()); it != mAskedAgain.end()) it.value() = now;
            framed(guard.data());
        });
    }
    QSet<QWidget *> mAwaitingFrame;
    QSet<QWidget *> mKept;   // kept on the screen once with its real frame since it showed
    QSet<QWidget *> mRestored;   // brought back from maximized a short while ago
    QHash<QWidget *, int> mAskedAgain;   // how often a window was asked again; negative while an asking waits
};
} // namespace

QRect fcnAvailableScreen(const QWidget *form) {
    const QWidget *ref = form && form->parentWidget() ? form->parentWidget()->window() : nullptr;
    if (!ref || !ref->isVisible()) ref = placementWindow();
    QScreen *s = ref && ref->isVisible() ? ref->screen() : nullptr;
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

namespace {
bool nativeShown(const QWidget *w) {
    const QWindow *native = w->windowHandle();
    return native && native->handle() && w->testAttribute(Qt::WA_WState_Created);
}

// The frame the window system has around the window now. A widget keeps
// the margins it saw at its last move or resize, and a window the manager
// framed without moving its inside (a window placed by its inside) never
// tells it of the frame; its native window asks the window system afresh.
QMargins marginsOf(const QWidget *w) {
    if (nativeShown(w)) return w->windowHandle()->frameMargins();
    const QRect f = w->frameGeometry(), g = w->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

} // namespace

QMargins fcnFrameMargins(const QWidget *form) {
    if (!form || !form->isWindow() || (form->windowFlags() & Qt::FramelessWindowHint)) return QMargins();
    const QMargins own = marginsOf(form);
    if (!own.isNull()) return own;
    const QWidget *main = placementWindow();
    if (main && main != form && main->isVisible()) return marginsOf(main);
    return QMargins();
}

namespace {
// Puts the window's frame's corner at `at`. A window not created yet takes
// move() as its frame's place. A framed one has its inside placed by the
// frame it has now: move() would count with the margins the widget saw last,
// none at all for a window framed without a move. One shown but not yet
// framed takes a move as its inside's, which the window manager then frames
// around (title bar above the place meant): its frame's place is given to
// its native window instead.
void moveFrameTo(QWidget *form, const QPoint &at) {
    QWindow *native = form->windowHandle();
    const QMargins own = nativeShown(form) ? marginsOf(form) : QMargins();
    if (!own.isNull())
        form->setGeometry(QRect(at + QPoint(own.left(), own.top()), form->size()));
    else if (nativeShown(form) && !fcnFrameMargins(form).isNull())
        native->setFramePosition(at);
    else
        form->move(at);
}
} // namespace

QRect fcnFrameRect(const QWidget *form) {
    if (!form) return QRect();
    const QMargins m = fcnFrameMargins(form);
    // A shown window's frame lies around its inside by the margins it has
    // now; before that its position is its frame's.
    if (nativeShown(form) && form->isWindow())
        return QRect(form->geometry().topLeft() - QPoint(m.left(), m.top()), form->size().grownBy(m));
    return QRect(form->pos(), form->size().grownBy(m));
}

void subSetFrameGeometry(QWidget *form, const QRect &frame) {
    if (!form) return;
    const QMargins m = fcnFrameMargins(form);
    form->resize(frame.size().shrunkBy(m).expandedTo(QSize(1, 1)));
    moveFrameTo(form, frame.topLeft());
}

void subKeepOnScreen(QWidget *form) {
    if (!form || !form->isWindow()) return;
    const Qt::WindowType type = form->windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool) return;
    if (form->isMaximized() || form->isFullScreen()) return;
    const QRect avail = fcnAvailableScreen(form);
    if (avail.isEmpty()) return;
    const QMargins m = fcnFrameMargins(form);
    const QSize most = avail.size().shrunkBy(m).expandedTo(form->minimumSize());
    if (form->width() > most.width() || form->height() > most.height()) form->resize(form->size().boundedTo(most));
    const QRect f = fcnFrameRect(form);
    const int x = std::max(avail.left(), std::min(f.left(), avail.right() + 1 - f.width()));
    const int y = std::max(avail.top(), std::min(f.top(), avail.bottom() + 1 - f.height()));
    if (x != f.left() || y != f.top()) moveFrameTo(form, QPoint(x, y));
}

void subSetPlacementWindow(QWidget *mainWindow) {
    placementWindow() = mainWindow;
    static bool installed = false;
    if (!installed && QCoreApplication::instance()) {
        installed = true;
        QCoreApplication::instance()->installEventFilter(new KeepOnScreen(QCoreApplication::instance()));
    }
}

void subCascadeSensitivityForm(QWidget *form) {
    if (!form) return;
    auto &list = sensitivityWindows();
    std::erase_if(list, [form](const QPointer<QWidget> &w) { return w.isNull() || w == form; });
    list.emplace_back(form);
    if (list.size() == 1) {
        subCenterForm(form);
        return;
    }
    QWidget *before = list[list.size() - 2];
    const QRect avail = fcnAvailableScreen(form);
    const QRect was = fcnFrameRect(before);
    QRect at(was.topLeft() + QPoint(Twips::toPixelsX(300), Twips::toPixelsY(300)), was.size());
    if (!avail.isEmpty()) {
        // The step down and right takes room from the window rather than
        // leave the screen; a window that would lose more than a quarter
        // of a side starts the cascade again at the area's top left.
        at.setRight(std::min(at.right(), avail.right()));
        at.setBottom(std::min(at.bottom(), avail.bottom()));
        if (at.width() < was.width() * 3 / 4 || at.height() < was.height() * 3 / 4) at = QRect(avail.topLeft(), was.size());
    }
    subSetFrameGeometry(form, at);
}

int fcnTaskbarHeight() {
    QScreen *s = QGuiApplication::primaryScreen();
    if (!s) return 0;
    const QRect all = s->geometry(), avail = s->availableGeometry();
    if (avail.height() < all.height()) return int(std::lround((all.height() - avail.height()) * Twips::perPixelY()));
    if (avail.width() < all.width()) return int(std::lround(all.height() * Twips::perPixelY()));
    return 0;
}

int fcnTaskbarWidth() {
    QScreen *s = QGuiApplication::primaryScreen();
    if (!s) return 0;
    const QRect all = s->geometry(), avail = s->availableGeometry();
    if (avail.width() < all.width()) return int(std::lround((all.width() - avail.width()) * Twips::perPixelX()));
    if (avail.height() < all.height()) return int(std::lround(all.width() * Twips::perPixelX()));
    return 0;
}

int fcnScrollBarsShown(QWidget *control) {
    auto *area = qobject_cast<QAbstractScrollArea *>(control);
    if (!area) return 0;
    const bool v = area->verticalScrollBar() && area->verticalScrollBar()->isVisibleTo(area);
    const bool h = area->horizontalScrollBar() && area->horizontalScrollBar()->isVisibleTo(area);
    return v && h ? 4 : v ? 1 : h ? 2 : 0;
}

void subSelectAllText(QWidget *control) {
    if (auto *e = qobject_cast<QLineEdit *>(control)) e->selectAll();
    else if (auto *t = qobject_cast<QTextEdit *>(control)) t->selectAll();
    else if (auto *p = qobject_cast<QPlainTextEdit *>(control)) p->selectAll();
}

void subDigitsOnlyTextBox(QLineEdit *box) {
    if (!box) return;
    const QString t = box->text();
    if (t.isEmpty()) return;
    const QChar last = t.back();
    if (t == QLatin1String("-") || (last >= u'0' && last <= u'9')) return;
    Prompt::MsgBox(QStringLiteral("Invalid character '") + last + QLatin1Char('\''), Prompt::vbExclamation, QString(), box);
    box->setText(t.left(t.size() - 1));
    box->setCursorPosition(int(box->text().size()));
}

QStringList fcnRunningProcessNames() {
    QStringList names;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        pid.toInt(&numeric);
        if (!numeric) continue;
        QString name = QFileInfo(proc.filePath(pid + QStringLiteral("/exe"))).symLinkTarget();
        if (name.isEmpty()) {
            QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
            if (comm.open(QIODevice::ReadOnly)) name = QString::fromLocal8Bit(comm.readAll()).trimmed();
        }
        if (name.endsWith(QLatin1String(" (deleted)"))) name.chop(10);
        if (!name.isEmpty()) names << QFileInfo(name).fileName();
    }
    return names;
}

bool fcnProcessRunningTwice(const QStringList &programNames, const QStringList &running) {
    int count = 0;
    for (const QString &wanted : programNames)
        for (const QString &p : running)
            if (p.toUpper() == wanted.toUpper()) ++count;
    return count > 1;
}

bool fcnProcessRunningTwice(const QStringList &programNames) {
    return fcnProcessRunningTwice(programNames, fcnRunningProcessNames());
}

} // namespace Globals
