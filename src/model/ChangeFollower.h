// A view's follower of the model's change signal. It gathers what the
// changes it wants name, and has the view redraw that once, after the
// command that made them is done: a change noted inside a command waits for
// the command's end; one noted outside any command (a window's own edit, the
// host's call) is drawn when the event loop next runs. So a view never draws
// a change half made, and a command of many changes draws once.
//
// A view that edits what it shows gives itself as the follower's editor and
// opens a ModelChanges::Origin under the same name while it edits: its own
// changes are then passed by, and the changes of every other editor drawn.
// A change noted while the view draws is passed by as well: the drawing
// shows the model as it leaves it.
// Qt Core only.
#pragma once
#include "model/ModelChanges.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>

class ChangeFollower : public QObject {
public:
    // What the changes since the last redraw named, kind by kind.
    class Pending {
    public:
        bool any() const { return !mKinds.isEmpty(); }
        bool has(ModelChange::Kind kind) const { return mKinds.contains(kind); }
        // The change of that kind named no one element (or too many to list).
        bool whole(ModelChange::Kind kind) const { return mWhole.contains(kind); }
        // The elements a change of that kind named; empty when whole() or none.
        QSet<QString> ids(ModelChange::Kind kind) const { return whole(kind) ? QSet<QString>() : mKinds.value(kind); }
        // A change of that kind named the element `key` (IDs compare without
        // case), or named no one element.
        bool names(ModelChange::Kind kind, const QString &key) const {
            if (whole(kind)) return true;
            for (const QString &id : mKinds.value(kind))
                if (id.compare(key, Qt::CaseInsensitive) == 0) return true;
            return false;
        }
        // A change of the node's tree (a node moved, came, went or was renamed).
        bool treeChanged() const { return mTree; }

    private:
        friend class ChangeFollower;
        void add(const ModelChange &change);
        QHash<int, QSet<QString>> mKinds;
        QSet<int> mWhole;
        bool mTree = false;
    };

    using Wants = std::function<bool(const ModelChange &)>;
    using Redraw = std::function<void(const Pending &)>;

    // wants picks the changes the view shows (null: every change); redraw
    // draws them and does not throw (a failure is logged and the rest kept).
    ChangeFollower(ModelChanges &changes, Wants wants, Redraw redraw, QObject *parent = nullptr);
    ~ChangeFollower() override;

    // The view's own edits: changes made under this origin are not drawn.
    void setEditor(const void *editor) { mEditor = editor; }

    // Draws what waits now (a view about to be printed or shown); nothing
    // when nothing waits.
    void drawNow();
    bool waiting() const { return mPending.any(); }
    // What waits, dropped: the view was drawn whole by other means.
    void forget() { mPending = Pending(); }

protected:
    // The drawing posted by take() for the next turn of the event loop.
    bool event(QEvent *e) override;

private:
    void take(const ModelChange &change);
    void queued();

    QPointer<ModelChanges> mChanges;
    Wants mWants;
    Redraw mRedraw;
    const void *mEditor = nullptr;
    Pending mPending;
    bool mQueued = false;
    bool mDrawing = false;   // the view is being drawn: what it notes meanwhile is its own drawing's
};
