#include "platform/EventPump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <utility>
#include <vector>

namespace EventPump {

namespace {

// Holds back the deferred deletions that come due while a pump runs. It is
// an application-wide filter only while a pump runs. A modal window's own
// event loop started inside a pump deletes as usual: it may wait for a
// window of its own to go.
class HeldDeletions : public QObject {
public:
    struct Pump {
        int loopLevel;                    // the event loop the pump runs in
        QList<QPointer<QObject>> held;    // deleted once the pump has returned
    };
    std::vector<Pump> pumps;

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::DeferredDelete || pumps.empty()) return false;
        Pump &p = pumps.back();
        if (QThread::currentThread()->loopLevel() != p.loopLevel) return false;
        if (!p.held.contains(watched)) p.held.append(watched);
        return true;
    }
};

HeldDeletions &holder() {
    static HeldDeletions *h = new HeldDeletions;
    return *h;
}

bool gStopped = false;

} // namespace

bool running() { return !holder().pumps.empty(); }

void stopForGood() { gStopped = true; }

bool stoppedForGood() { return gStopped; }

void run(QEventLoop::ProcessEventsFlags flags) {
    if (gStopped) return;
    QCoreApplication *app = QCoreApplication::instance();
    // Another thread's pump delivers that thread's events only, which the
    // application's filters never see.
    if (!app || QThread::currentThread() != app->thread()) {
        QCoreApplication::processEvents(flags);
        return;
    }
    HeldDeletions &h = holder();
    if (h.pumps.empty()) app->installEventFilter(&h);
    h.pumps.push_back({QThread::currentThread()->loopLevel(), {}});
    struct Leave {
        HeldDeletions &h;
        QCoreApplication *app;
        ~Leave() {
            const QList<QPointer<QObject>> due = std::move(h.pumps.back().held);
            h.pumps.pop_back();
            if (h.pumps.empty()) app->removeEventFilter(&h);
            // Posted again from here, each deletion runs when the event loop
            // below the handlers now on the stack takes its next events.
            for (const QPointer<QObject> &o : due)
                if (o) QCoreApplication::postEvent(o.data(), new QDeferredDeleteEvent());
        }
    } leave{h, app};
    QCoreApplication::processEvents(flags);
}

} // namespace EventPump
