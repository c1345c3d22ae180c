// Advisory lock that tells who has a model file open. Every open connection to
// a model file holds a shared lock on a small lock file beside the model; an
// operation that must be alone with the file (compaction, restoring a copy
// over it) takes the lock exclusively, which succeeds only when nobody else
// holds it. The kernel releases the locks of a process that ends, so a stale
// lock file never blocks anyone.
//
// A file has one lock whatever name it is reached by: besides the lock beside
// the name, a lock of a regular file is also taken on a lock file named by the
// file's device and inode in a shared folder of the machine's temporary
// folder, so a hard link in another folder leads to the same lock. That folder
// is used only when root or the user made it, sticky; otherwise the user's
// sessions keep those locks in a folder of her own there (identityFolder).
#pragma once
#include <QString>

namespace db {

// A name made from name that leaves room for `room` more bytes within the
// longest name a folder holds: name itself when it fits, else its start cut
// on a character and "~" with eight hexadecimal digits of a hash of the
// whole name, so that two long names that start alike still differ.
QString nameThatFits(const QString &name, int room);

class FileLock {
public:
    enum class Kind { None, Shared, Exclusive };
    // Who holds a lock on a model besides the caller: nobody, some program
    // of this user (this process included), or only programs of other users.
    enum class Holder { Nobody, Ours, OtherUser };

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // The lock file that belongs to a model file: ".<name>.lock" beside it,
    // beside the file a symbolic link leads to.
    static QString lockPathFor(const QString &modelPath);
    // The lock file of the model file's device and inode (the same for every
    // hard link of it); empty when the file is not a regular file.
    static QString identityLockPathFor(const QString &modelPath);

    // For tests: the machine's temporary folder that holds the folder of the
    // identity locks (empty: "/tmp").
    static void setMachineTemporaryFolder(const QString &folder);

    // Takes the lock without waiting longer than waitMs. Returns false when
    // someone else holds a conflicting lock, and also when a lock file is
    // there that cannot be opened (another user's, without read access) or,
    // for a shared lock, when programs of other users hold a lock file:
    // unavailable() then tells these from a conflict, and otherUser() the
    // last one. A lock that another user can take on a lock file is never
    // shared with them, so nobody else can keep a user out of her own model;
    // she may still read it. A lock counts only when its holder could write
    // the model: a lock file that only users who could not write it hold, or
    // that such a user put there as something else than a plain file, is
    // passed over (held beside them where their lock allows), and the lock
    // is then also kept in a folder of this user's alone in the machine's
    // temporary folder, where all her sessions look for it. Lock files are made open only to
    // those who could write the model. True without a lock when no lock file
    // can be made in a folder that cannot be written (such a folder holds no
    // model that we change).
    bool acquire(const QString &modelPath, Kind kind, int waitMs = 0);
    // The last holder removes the lock file of a file; the lock file of a
    // folder stays as long as the folder.
    // Changes a held lock to the other kind (false when it cannot be had; the
    // shared lock is then taken again). A lock file that only users who could
    // not write the model keep from being held exclusively is let go.
    bool convert(Kind kind, int waitMs = 0);
    void release();

    Kind kind() const { return mKind; }
    bool held() const { return mKind != Kind::None; }
    // The last acquire failed because the lock file cannot be opened, not
    // because someone holds it.
    bool unavailable() const { return mUnavailable; }
    // The last acquire failed because programs of other users hold a lock
    // file (unavailable() is then true as well).
    bool otherUser() const { return mOtherUser; }
    // The lock file that made the last acquire unavailable, else empty.
    QString refusedLockPath() const { return mRefusedPath; }
    // The user whose program holds that lock file, or who owns it when it
    // cannot be used; empty when it cannot be told.
    QString refusedUser() const { return mRefusedUser; }
    QString modelPath() const { return mModelPath; }
    QString lockPath() const { return mLockPath; }

    // True when some other connection, in this process or another, holds a
    // lock on the model (of users who could write it).
    static bool othersHold(const QString &modelPath);
    // Who that is: one of this user's programs when any holds it.
    static Holder holder(const QString &modelPath);

private:
    int mFd = -1;
    int mIdFd = -1;
    int mOwnFd = -1;   // the lock in this user's own folder, when it is kept there
    Kind mKind = Kind::None;
    bool mUnavailable = false;
    bool mOtherUser = false;
    QString mRefusedPath;
    QString mModelPath;
    QString mLockPath;
    QString mIdLockPath;
    QString mOwnLockPath;
    QString mRefusedUser;
};

} // namespace db
