// Advisory lock that tells who has a model file open. Every open connection to
// a model file holds a shared lock on a small lock file beside the model; an
// operation that must be alone with the file (compaction, restoring a copy
// over it) takes the lock exclusively, which succeeds only when nobody else
// holds it. The kernel releases the locks of a process that ends, so a stale
// lock file never blocks anyone.
#pragma once
#include <QString>

namespace db {

class FileLock {
public:
    enum class Kind { None, Shared, Exclusive };

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // The lock file that belongs to a model file: ".<name>.lock" beside it,
    // beside the file a symbolic link leads to.
    static QString lockPathFor(const QString &modelPath);

    // Takes the lock without waiting longer than waitMs. Returns false when
    // someone else holds a conflicting lock; true also when no lock file can
    // be made (a folder that cannot be written holds no model that we change).
    bool acquire(const QString &modelPath, Kind kind, int waitMs = 0);
    // Changes a held lock to the other kind (false when it cannot be had; the
    // shared lock is then taken again).
    bool convert(Kind kind, int waitMs = 0);
    void release();

    Kind kind() const { return mKind; }
    bool held() const { return mKind != Kind::None; }
    QString modelPath() const { return mModelPath; }

    // True when some other connection, in this process or another, holds a lock on the model.
    static bool othersHold(const QString &modelPath);

private:
    bool lockFd(Kind kind, int waitMs);
    int mFd = -1;
    Kind mKind = Kind::None;
    QString mModelPath;
    QString mLockPath;
};

} // namespace db
