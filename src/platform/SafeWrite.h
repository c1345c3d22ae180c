// Files the program writes into folders the user picks, which may be shared
// with others who can write there: complete or not there at all, and never
// written through a name that another program has put something else at.
#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <sys/types.h>

namespace SafeWrite {

// The steps of writing a file at which a test may act on the temporary's
// name (put another file, a FIFO or a link there): after the temporary is
// made, after its bytes are written, after they are synced, and just before
// it takes the final name.
enum class Step { Created, Written, Synced, Renaming };
void setStepHook(std::function<void(const QString &temporary, Step step)> hook);

// A file written to a temporary beside its target and renamed over it once
// complete, as QSaveFile does, but held by its descriptor from the moment it
// exists: made O_EXCL, never through a link, never waiting on a FIFO,
// readable by its owner alone until written, then given the rights of the
// file it replaces (else those of a new file of the user's), synced, and
// renamed only while its name still leads to it. A link at the target is
// followed: the file behind it gets the new bytes, as with QSaveFile.
// Anything but commit() removes the temporary, if its name is still its own.
class File : public QIODevice {
public:
    explicit File(const QString &path);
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
    bool nameLeadsHere() const;

    QString mTarget;
    QString mTemp;
    QByteArray mPending;
    int mFd = -1;
    int mError = 0;
    bool mFailed = false;
    dev_t mDev = 0;
    ino_t mIno = 0;
};

// The bytes as the whole of the file at path, through a File. Empty on
// success, else the reason; systemError receives the system's code (0 when
// it has none).
QString writeFile(const QString &path, const QByteArray &bytes, int *systemError = nullptr);

// The rights a new file of this process gets where its folder has no
// default ACL: 0666 less the umask.
mode_t newFileMode();
// The extended attribute name of the open file fd, in value; false when it
// has none or it cannot be read.
bool attributeOf(int fd, const char *name, QByteArray &value);
// Gives the open file fd, made 0600 in folder, the access ACL a file made
// there with 0666 gets from the folder's default ACL. False when the folder
// has none.
bool newFileAcl(int fd, const QString &folder);

} // namespace SafeWrite
