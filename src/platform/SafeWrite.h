// Files the program writes into folders the user picks, which may be shared
// with others who can write there: complete or not there at all, and never
// written through a name that another program has put something else at.
// A file for a folder others may write is made inside a private folder of
// the user's made there for it and held by its descriptor (nobody else can
// enter it, and renaming it away changes nothing), and moved to its name
// from that descriptor to the folder's.
#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <sys/stat.h>
#include <sys/types.h>

namespace SafeWrite {

// The steps of writing a file at which a test may act on the temporary's
// name (put another file, a FIFO or a link there): after the temporary is
// made, after its bytes are written, after they are synced, and just before
// it takes the final name; and, for a file made inside a private folder,
// just after that folder is made, before it is opened (its path given);
// and, for every file moved to its name, after every check of what stands at
// that name, just before the move itself (the fresh file's path given).
enum class Step { Created, Written, Synced, Renaming, Placed, FolderMade, Moving };
void setStepHook(std::function<void(const QString &temporary, Step step)> hook);

// Whose name a file is written at: one the user picked (a link there is
// followed when it is the user's own or its folder is not writable by
// others), or one the program makes up from another (never through a link,
// and never over a FIFO or another user's file).
enum class Name { Picked, Derived };

// The user who owns uid, as a message names them ("you" for this process's).
QString ownerName(uid_t uid);
// True when others than this user may write into the folder fd.
bool othersMayWrite(int folderFd);
// The longest name of at most NAME_MAX bytes made of prefix, as much of base
// as fits and suffix. A base that does not fit is cut at a character, from
// its end, and "~" with eight hexadecimal digits of a hash of the whole base
// follows it, so that two long names that start alike still differ.
QString fitName(const QString &prefix, const QString &base, const QString &suffix);

// The folder and name a write to a path goes to: the folder held open and
// the last name in it, links at the name followed as kind allows.
class Place {
public:
    Place() = default;
    Place(const Place &) = delete;
    Place &operator=(const Place &) = delete;
    ~Place();
    // False with why (and err, the system's code, 0 when it has none) when
    // the folder cannot be opened or what is at the name may not be written:
    // a link that may not be followed, a FIFO or a device, another user's
    // file at a derived name. what names the file in a refusal ("the backup").
    bool find(const QString &path, Name kind, QString &why, int &err);
    int folder() const { return mFolder; }
    const QByteArray &name() const { return mName; }
    const QString &path() const { return mPath; }
    bool shared() const { return mShared; }
    // What is at the name now (not through a link): false when nothing is.
    bool current(struct ::stat &st) const;
    // Why what is at the name now (never followed) may not be written over,
    // else empty: a folder, a link, a FIFO or a device, another user's file
    // at a derived name.
    QString refusal(Name kind, int *err = nullptr) const;
    // Why the file now at a derived name, in a folder others may write into,
    // is not taken as an earlier file of this program's that the new one
    // (open as fd) replaces, else empty: only a file of the user's with one
    // name that begins as the new one does (the same kind of file) is. A
    // file of the user's renamed to that name, or a second name of one, is
    // left as it is. Empty too in a folder of the user's alone.
    QString notOurs(int fd, int *err = nullptr) const;

private:
    int mFolder = -1;
    QByteArray mName;
    QString mPath;
    bool mShared = false;
};

// What a move may take the place of at its name: whatever stands there
// (the caller has looked at it), nothing, or only the file of the identity
// given (the file it was made to replace).
struct Over {
    enum Kind { Any, Nothing, Only } kind = Any;
    dev_t dev = 0;
    ino_t ino = 0;
};

// A new file made for a place: where others may write into the folder, inside
// a private folder (0700, the user's, without an ACL) made there under the
// fresh name given and held by its descriptor; else at that fresh name in the
// folder itself. Created O_EXCL, never through a link, never waiting on a
// FIFO, readable by its owner alone; written, shaped and checked only through
// its descriptors. Removed (with its private folder) unless it was moved.
class Fresh {
public:
    Fresh() = default;
    Fresh(const Fresh &) = delete;
    Fresh &operator=(const Fresh &) = delete;
    ~Fresh();
    // False with errno set (EEXIST: the fresh name is taken). A private
    // folder is used only while it is the one mkdirat made (the folder seen
    // just after it, empty, with no rights but its owner's): another at its
    // name is left as it is, and taken() says so.
    bool make(int folderFd, bool privateFolder, const QByteArray &freshName);
    bool taken() const { return mTaken; }
    int fd() const { return mFd; }
    // True while its name in the folder that holds it still leads to it.
    bool nameLeadsHere() const;
    // Moves it to the place's name (renameat from the folder that holds it to
    // the place's folder), syncing that folder when sync, and checks that
    // the name then leads to it. between runs after the move, before the
    // check. False with why and err; replaced is set when the move was made
    // and the name led elsewhere at once (another program replaced it).
    // over says what it may take the place of: the move itself holds to it
    // (it exchanges the two files, or takes only a free name, in one step),
    // so a file another program put at the name just before is put back and
    // left as it was; elsewhere is then set.
    bool moveTo(const Place &to, bool sync, QString &why, int &err, bool &replaced,
                const std::function<void()> &between = {}, const Over &over = {}, bool *elsewhere = nullptr);
    // Removes it (where its name is still its own) and its private folder.
    void discard();

private:
    int mFd = -1;
    int mHolder = -1;        // the private folder, or a duplicate of the folder
    int mFolder = -1;        // the folder the private folder is in (-1 without one)
    QByteArray mInner;       // its name in mHolder
    QByteArray mFresh;       // the private folder's name in mFolder
    dev_t mDev = 0;
    ino_t mIno = 0;
    dev_t mHolderDev = 0;
    ino_t mHolderIno = 0;
    bool mTaken = false;
};

// A file written to a temporary beside its target and renamed over it once
// complete, as QSaveFile does, but held by its descriptor from the moment it
// exists: made O_EXCL, never through a link, never waiting on a FIFO,
// readable by its owner alone until written, then given the rights of the
// file it replaces at a picked name (the file found there when it was
// opened; one that another program put there since is not replaced), else
// those of a new file of the user's, synced, and moved only while its name
// still leads to it (a Fresh at the target's Place). A link at a picked name
// is followed as Place allows: the file behind it gets the new bytes, as any
// editor writes it; a derived name is never followed, and a file found there
// is replaced only as Place::notOurs allows.
// Anything but commit() removes the temporary, if its name is still its own.
class File : public QIODevice {
public:
    explicit File(const QString &path, Name kind = Name::Picked);
    ~File() override;
    // Only for writing. False with errorString() and systemError() set.
    bool open(OpenMode mode) override;
    // Writes out what is buffered; false when the disk did not take it.
    bool flush();
    // The bytes are complete: synced and put in place. False with the
    // reason; the target is then as it was.
    bool commit();
    void cancelWriting();
    // The system's code of the failure (0 when it has none).
    int systemError() const { return mError; }
    int handle() const { return mFd; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override;

private:
    bool fail(int code, const QString &text);
    bool writeOut(const char *data, qint64 len);
    void discard();

    QString mTarget;
    Name mKind = Name::Picked;
    Place mPlace;
    Fresh mFresh;
    QString mTemp;
    QByteArray mPending;
    int mFd = -1;
    int mError = 0;
    bool mFailed = false;
    bool mReplaces = false;   // a file stood at the picked name at the open: mWas
    struct stat mWas {};
};

// The bytes as the whole of the file at path, through a File. Empty on
// success, else the reason; systemError receives the system's code (0 when
// it has none).
QString writeFile(const QString &path, const QByteArray &bytes, int *systemError = nullptr, Name kind = Name::Picked);

// The rights a new file of this process gets where its folder has no
// default ACL: 0666 less the umask.
mode_t newFileMode();
// The extended attribute name of the open file fd, in value; false when it
// has none or it cannot be read.
bool attributeOf(int fd, const char *name, QByteArray &value);
// Gives the open file fd, made 0600, the access ACL a file made with 0666
// in the open folder folderFd gets from its default ACL. False when the
// folder has none.
bool newFileAcl(int fd, int folderFd);

} // namespace SafeWrite
