// The open model's one change signal. Every change the model makes (a model
// operation's writes, an edit of the collections in memory) is noted here as
// a typed event; views listen to `changed` and refresh what the event's kind
// names, and the model counts as unsaved from the first change after a save
// or a load until the next save. Qt Core only: the model library holds it.
#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

#include <utility>

// What changed: its kind and what the change can cheaply say of it, nothing
// more than a view needs to decide whether to refresh.
struct ModelChange {
    enum Kind {
        Nodes,          // the hierarchy's nodes, their names, places and definitions; the trash can
        Alternatives,   // the alternatives: added, removed, renamed, ordered, made active
        Judgments,      // pairwise judgments, ratings, direct entries, assessment modes
        Data,           // the data grid's data, values, user columns and formulas' results
        Formulas,       // the covering objectives' formulas and intensities
        Priorities,     // computed priorities and their marks kept in the model
        Participants,   // the People table: participants, their fields, weights and queries
        Documents,      // information documents, notes, pictures, pros and cons
        Allocation,     // the resource allocation's tables
        Properties,     // the model's stored properties and settings
    };
    // Said of a change that is not one participant's (or of every participant's).
    static constexpr float AnyParticipant = -1;

    // Nodes: which of the model's trees the change reshaped at the node id
    // (its place, its caption, its children; its plex when it came or went);
    // NoTree for a change of what the nodes define alone.
    enum Tree { NoTree, Hierarchy, Trash };

    Kind kind;
    QString id;                      // the node's NID (a cluster's WRT), the alternative's AID, ...; empty: several
    float pid = AnyParticipant;      // the participant whose rows changed
    Tree tree = NoTree;
    // Who made it: the editor whose scope was open when it was noted (see
    // ModelChanges::Origin), null for a change of no view's. A view that is
    // the editor of what it shows skips its own changes by it. Not part of
    // what the change is, so equal changes of two origins compare equal.
    const void *origin = nullptr;

    bool operator==(const ModelChange &o) const {
        return kind == o.kind && id == o.id && pid == o.pid && tree == o.tree;
    }
};

class ModelChanges : public QObject {
    Q_OBJECT
public:
    // unsaved is the model's stored "unsaved" state, which many readers read;
    // only this notifier sets it.
    explicit ModelChanges(bool &unsaved);
    ~ModelChanges() override;

    // A change the model made: the model is unsaved, and `changed` tells the views.
    void note(const ModelChange &change);
    void note(ModelChange::Kind kind, const QString &id = QString(), float pid = ModelChange::AnyParticipant) {
        note(ModelChange{kind, id, pid});
    }

    // While one lives, what the model notes is its own work and no edit of
    // the user's (the conversion of an older model into the present form):
    // the views hear it as ever, and the unsaved state stays as it was.
    class NotUserChanges {
    public:
        explicit NotUserChanges(ModelChanges &changes) : mChanges(changes) { ++mChanges.mNotUser; }
        ~NotUserChanges() { --mChanges.mNotUser; }
        NotUserChanges(const NotUserChanges &) = delete;
        NotUserChanges &operator=(const NotUserChanges &) = delete;

    private:
        ModelChanges &mChanges;
    };

    // While one lives, a model is being opened: what the open itself changes
    // for the user to save (a layout upgraded that could not reach the file,
    // names shortened to the model's limits, a participant registered at the
    // login) is heard at once, and the model turns unsaved by it when the
    // open is over, so that the open's own steps (the participant shown
    // loaded) find the model as its file holds it. A model made as saved
    // meanwhile (an open that failed and left it empty) stays so.
    class Opening {
    public:
        explicit Opening(ModelChanges &changes) : mChanges(changes) { ++mChanges.mOpenings; }
        ~Opening() {
            if (--mChanges.mOpenings == 0 && std::exchange(mChanges.mUnsavedAtOpen, false)) mChanges.setUnsaved(true);
        }
        Opening(const Opening &) = delete;
        Opening &operator=(const Opening &) = delete;

    private:
        ModelChanges &mChanges;
    };

    // While one lives, the changes noted are made by `editor` (a view that
    // edits what it shows): they carry it as their origin, so the view's own
    // follower can pass them by. Nested scopes: the innermost names the editor.
    class Origin {
    public:
        Origin(ModelChanges &changes, const void *editor) : mChanges(changes), mBefore(changes.mOrigin) {
            mChanges.mOrigin = editor;
        }
        ~Origin() { mChanges.mOrigin = mBefore; }
        Origin(const Origin &) = delete;
        Origin &operator=(const Origin &) = delete;

    private:
        ModelChanges &mChanges;
        const void *mBefore;
    };

    // While one lives, a command of the user's is under way: the views that
    // follow the changes wait for its end (commandDone) before they draw, so
    // none draws a change half made, even when the command shows a dialog and
    // events are handled meanwhile. Nested commands end with the outermost.
    class Command {
    public:
        explicit Command(ModelChanges &changes) : mChanges(&changes) { ++changes.mCommands; }
        // A command that closed its window ends with no model left to tell.
        ~Command() {
            if (mChanges && --mChanges->mCommands == 0) emit mChanges->commandDone();
        }
        Command(const Command &) = delete;
        Command &operator=(const Command &) = delete;

    private:
        QPointer<ModelChanges> mChanges;
    };
    bool inCommand() const { return mCommands > 0; }
    // Every view that follows the changes draws what waits for it now (a
    // window about to read what another view shows); inside a command the
    // command's end draws, as ever.
    void drawWaiting() {
        if (!inCommand()) emit drawAsked();
    }

    // How many changes of the kind were noted since the model was made: an
    // operation that spans steps of others (a recalculation) tells by it
    // whether one of them changed what it follows.
    quint64 noted(ModelChange::Kind kind) const { return mNoted[kind]; }

    bool unsaved() const { return mUnsaved; }
    // The model is as its file holds it (a save, a load, a revert, its
    // changes given up).
    void saved() { setUnsaved(false); }
    // A save that did not reach the file: the edits stay open, unsaved.
    void saveFailed() { setUnsaved(true); }
    // A command that was taken back leaves the model as unsaved as it was
    // before (its changes were noted, then undone).
    void takenBack(bool unsavedBefore) { setUnsaved(unsavedBefore); }
    // The state set as it is, with no change behind it: the host's own
    // "not saved" switch, and the recovery copy, which writes in full only an
    // unsaved model. Tests set up a state the same way.
    void setUnsavedByHand(bool unsaved) { setUnsaved(unsaved); }

signals:
    // Every change, as it is made. A listener refreshes and does not throw
    // (a model operation notes its change as it ends).
    void changed(const ModelChange &change);
    // The unsaved state turned (the window's save state follows it).
    void unsavedChanged(bool unsaved);
    // The outermost command under way ended.
    void commandDone();
    // drawWaiting: the views draw now.
    void drawAsked();

private:
    void setUnsaved(bool unsaved);
    bool &mUnsaved;
    int mNotUser = 0;   // NotUserChanges alive
    int mCommands = 0;  // Command scopes alive
    int mOpenings = 0;  // Opening scopes alive
    bool mUnsavedAtOpen = false;   // a user's change was noted while the model opened
    const void *mOrigin = nullptr;
    quint64 mNoted[ModelChange::Properties + 1] = {};
};
