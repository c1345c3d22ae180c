// What the progress windows of long commands were asked for and showed, for
// the tests of the progress mechanism: the windows on screen, the wait
// pointer, the watcher's sightings, the window's text at the window system's
// events, a folder of a test's own and report pages to export.
#pragma once
#include "QvTest.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/reports/ReportPages.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QProgressDialog>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace ProgressWatch {

using Seen = ProgressWindow::Seen;

// The progress windows on screen now.
inline QList<QProgressDialog *> windowsShown() {
    QList<QProgressDialog *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->isVisible() && d->objectName() == QLatin1String(ProgressWindow::WindowName))
            out << d;
    return out;
}

inline bool waitPointer() {
    const QCursor *c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

// What the progress windows were asked for and showed while it lived.
struct Watch {
    std::vector<Seen> seen;
    std::function<void(const Seen &)> also;   // a test's own step at each sighting
    Watch() {
        ProgressWindow::setWatcher([this](const Seen &s) {
            seen.push_back(s);
            if (also) also(s);
        });
    }
    ~Watch() { ProgressWindow::setWatcher({}); }
    bool shownContaining(const QString &fragment) const {
        for (const Seen &s : seen)
            if (s.shown && s.waitPointer && s.text.contains(fragment)) return true;
        return false;
    }
    bool anyShown() const {
        return std::any_of(seen.begin(), seen.end(), [](const Seen &s) { return s.shown; });
    }
    QString all() const {
        QStringList out;
        for (const Seen &s : seen) out << QStringLiteral("%1%2%3").arg(s.shown ? "shown: " : "asked: ", s.text, s.waitPointer ? "" : " (no wait pointer)");
        return out.join(QStringLiteral(" | "));
    }
};

inline QString folderFor(const QString &name) {
    static int made = 0;
    const QString dir = QvTest::tempPath(QStringLiteral("progress-%1-%2").arg(name).arg(++made));
    QDir().mkpath(dir);
    return dir;
}

// Report pages (three unless told), each a drawing and the texts placed on
// it: one line a page unless told, down the page.
inline ReportEngine::ReportPages reportPages(int count = 3, int lines = 1) {
    ReportEngine::ReportPages pages;
    for (int n = 1; n <= count; ++n) {
        ReportEngine::ReportPage page;
        page.size = QSizeF(12240, 15840);
        QPainter p(&page.picture);
        for (int k = 0; k < lines; ++k) {
            ReportEngine::PlacedItem it;
            it.box = QRectF(1440, 1440 + 300 * k, 6000, 300);
            it.text = k == 0 ? QStringLiteral("Page %1 of the report").arg(n) : QStringLiteral("Line %1, %2.25").arg(k).arg(n * k);
            it.font = QFont(QStringLiteral("Arial"));
            it.font.setPointSizeF(10);
            page.items.append(it);
            p.setFont(it.font);
            p.drawText(it.box, it.text);
        }
        p.end();
        pages.pages.append(page);
    }
    return pages;
}

// The window's text at each of the window system's events while a command
// runs, and whether a long call was running beside the user's thread then.
struct Ticks {
    struct Tick {
        QString text;
        bool beside = false;
    };
    std::vector<Tick> ticks;
    QTimer timer;
    Ticks() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const ProgressWindow *w = ProgressWindow::current();
            ticks.push_back({w ? w->text() : QString(), ProgressWindow::workingBeside()});
        });
        timer.start(0);
    }
    QString texts() const {
        QStringList out;
        for (const Tick &t : ticks)
            if (!out.contains(t.text)) out << t.text;
        return out.join(QStringLiteral(" | "));
    }
    int during(const QString &fragment, bool beside) const {
        return int(std::count_if(ticks.begin(), ticks.end(),
                                 [&](const Tick &t) { return t.text.contains(fragment) && (!beside || t.beside); }));
    }
};

} // namespace ProgressWatch
