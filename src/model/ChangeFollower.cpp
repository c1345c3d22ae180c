#include "model/ChangeFollower.h"

#include "common/Guards.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
// More elements of one kind than a view would look at one by one: it is
// told the kind changed whole.
constexpr int kManyIds = 256;

// The event a follower posts itself for its drawing at the next turn of the loop.
const QEvent::Type kDrawEvent = QEvent::Type(QEvent::registerEventType());
} // namespace

void ChangeFollower::Pending::add(const ModelChange &change) {
    const int kind = int(change.kind);
    QSet<QString> &ids = mKinds[kind];
    if (change.tree != ModelChange::NoTree) mTree = true;
    if (mWhole.contains(kind)) return;
    if (change.id.isEmpty() || ids.size() >= kManyIds) {
        mWhole.insert(kind);
        ids.clear();
        return;
    }
    ids.insert(change.id);
}

ChangeFollower::ChangeFollower(ModelChanges &changes, Wants wants, Redraw redraw, QObject *parent)
    : QObject(parent), mChanges(&changes), mWants(std::move(wants)), mRedraw(std::move(redraw)) {
    connect(&changes, &ModelChanges::changed, this, [this](const ModelChange &change) { take(change); });
    connect(&changes, &ModelChanges::commandDone, this, [this] { drawNow(); });
    connect(&changes, &ModelChanges::drawAsked, this, [this] { drawNow(); });
}

ChangeFollower::~ChangeFollower() = default;

void ChangeFollower::take(const ModelChange &change) {
    if (mEditor && change.origin == mEditor) return;
    // What the view's own drawing notes is drawn already: taking it would
    // draw the view again on every turn of the event loop.
    if (mDrawing) return;
    if (mWants && !mWants(change)) return;
    mPending.add(change);
    if (mQueued) return;
    mQueued = true;
    QCoreApplication::postEvent(this, new QEvent(kDrawEvent));
}

bool ChangeFollower::event(QEvent *e) {
    if (e->type() != kDrawEvent) return QObject::event(e);
    queued();
    return true;
}

void ChangeFollower::queued() {
    mQueued = false;
    // Inside a command the command's end draws (commandDone).
    if (mChanges && mChanges->inCommand()) return;
    drawNow();
}

void ChangeFollower::drawNow() {
    if (!mPending.any()) return;
    const Pending what = std::exchange(mPending, Pending());
    FlagGuard<bool> drawing(mDrawing, true);
    Guards::Quietly("ChangeFollower redraw", [&] { mRedraw(what); });
}
