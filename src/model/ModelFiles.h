// File operations on model files: temporaries beside a model, replacing a
// file by a complete successor, checked copies, and the names of revert copies.
#pragma once
#include <QString>
#include <QStringList>

#include "platform/SafeWrite.h"

#include <functional>
#include <memory>
#include <sys/types.h>

namespace db {
struct FileIdentity;
class WriteIntent;
}

namespace ModelFiles {

// The number of a QvError that says another program took, renamed or
// replaced a file this program was making or had just put in place.
constexpr int kTakenByAnother = 1000 + 77;
// The number of a QvError that says the name a successor was to take no
// longer leads to the file it was made to replace (another program put
// another file there, or took that file away): nothing was replaced.
constexpr int kNameLeadsElsewhere = 1000 + 78;
// The number of a QvError that says a file was put in place and at once
// replaced by another program: its name now leads to another file.
constexpr int kReplacedOnceInPlace = 1000 + 79;

// How a file made beside a model is shaped before a byte goes in.
enum class Made {
    // The successor of like: its owner, group, permissions, access ACL and
    // the user's extended attributes.
    LikeFile,
    // A copy of like of the caller's own: like's permissions alone.
    RightsOf,
    // A new file of the caller's, as any program makes one (0666 less the
    // umask, or the folder's default ACL); like is not read.
    New,
};

// The steps of making a file beside a model at which a test may act on its
// fresh name (rename it away, put another file, a FIFO or a link there):
// after the file is made, after its bytes are written, after they are
// synced, just before it takes its final name, and just after (before the
// final name is checked to lead to it).
enum class Step { Created, Written, Synced, Renaming, Placed };
void setStepHook(std::function<void(const QString &path, Step step)> hook);

// A file this program makes beside a model or in a shared folder, held
// open from the moment it exists: where others may write into the folder,
// made inside a private folder (0700, held by its descriptor) made there
// under the fresh name, else at that name; written, synced and checked
// through its descriptors alone, never opened again by its name, and moved
// into place from the descriptor of the folder that holds it (replaceFile).
// Until then it is readable by its owner alone or shaped as it will be.
// Removed (with its private folder) unless it was put in place or handed on.
class BesideFile {
public:
    BesideFile() = default;
    BesideFile(const BesideFile &) = delete;
    BesideFile &operator=(const BesideFile &) = delete;
    ~BesideFile();
    // Makes path, which must not exist (O_EXCL, never through a link, never
    // waiting on a FIFO), shaped by made from like, which is read before
    // path is made. With expect (the identity the caller holds of like, as
    // a session of its model file), like must still be that file, else
    // nothing is made (kTakenByAnother). A successor (LikeFile) takes the
    // place of that file alone (replaceFile). Throws QvError.
    void create(const QString &path, const QString &like, Made made, const db::FileIdentity *expect = nullptr);
    int fd() const;
    const QString &path() const { return mPath; }
    // False when like's owner, group, access ACL or one of its user
    // attributes could not be given to the file (why says which).
    bool keptAll() const { return mWhyNotKept.isEmpty(); }
    const QString &whyNotKept() const { return mWhyNotKept; }
    // Copies the bytes of the file from into this one. Throws QvError,
    // numbered as the database's "disk is full" when the disk is.
    void copyFrom(const QString &from);
    // The bytes are written: syncs them to the disk. Throws QvError.
    void sync();
    qint64 size() const;
    // True while the name still leads to this file (the descriptor's file
    // against the name's, never following a link).
    bool nameLeadsHere() const;
    // Throws QvError unless the name still leads to this file.
    void checkName() const;
    // Leaves the file, still held open, to a caller that puts it in place
    // by its fresh name (renameInPlace or replaceFile) or removes it
    // (removeQuietly).
    void handOn();
    // Removes the file now, if its name is still its own.
    void discard();

private:
    std::shared_ptr<SafeWrite::Fresh> mFresh;
    QString mPath;
    QString mWhyNotKept;
};

// The file a name leads to: through every symbolic link to the file it names,
// else the name itself (made absolute). What is written "at" a model's name
// is written there, so a link stays a link and its target gets the writes.
QString fileBehind(const QString &path);
// A fresh name for a temporary that becomes path's successor, beside the
// file behind path: ".<name>.<tag>-<random>.tmp", the name cut so that it
// fits NAME_MAX. Where others may write into that folder, the name is the
// private folder's the file is made in.
QString temporaryBeside(const QString &path, const QString &tag);
// A fresh name in the session's own folder, which nobody else can enter:
// where the database writes a copy by its name before the copy goes beside
// a model through a BesideFile. The caller removes it.
QString privateTemporary(const QString &tag);
// How many names the file behind path has (1 for a file of one name; 0
// when it cannot be told).
int linkCount(const QString &path);
// The write intent on a model file that a copy is about to replace (Save
// As, a new or converted model, a copy of a server model), to be held from
// the read of the file to the rename of its successor: no other program's
// write starts meanwhile. Throws, saying so, while another program is
// writing the file: its commit would go into the file replaced. Null when
// no file stands at target.
std::shared_ptr<db::WriteIntent> holdAgainstWriters(const QString &target);
// Moves from (the fresh name of a file a BesideFile made and handed on) to
// the name to in one step (the old file stays until the new one has its
// name), from the descriptor of the folder that holds it to the folder's of
// to, and syncs that folder. A link at to is followed as kind allows
// (SafeWrite::Place); a link, FIFO or device there, or at a derived name
// another user's file or one of the user's that this program did not write
// (SafeWrite::Place::notOurs), is refused with whose it is. A successor
// (made LikeFile) takes the owner, group and permissions of the file it was
// made to replace, never those of what stands at the name; where it cannot
// (a file of another user), nothing is replaced. Just before the move a
// picked name must still lead to that file (to nothing, for a new file),
// else nothing is replaced (kNameLeadsElsewhere). After the move the name
// must lead to the file moved, else the error says it was replaced by
// another program (kReplacedOnceInPlace); placed receives the identity of
// the file put in place. Throws QvError.
void replaceFile(const QString &from, const QString &to, SafeWrite::Name kind = SafeWrite::Name::Picked,
                 db::FileIdentity *placed = nullptr);
// The same move without waiting for the folder to reach the disk: for a
// file that must survive the program being killed, which a rename already
// gives, and not a power failure (a revert copy, whose bytes are not synced
// either). A file not made by a BesideFile is moved by its name only in a
// folder of the user's alone.
void renameInPlace(const QString &from, const QString &to, SafeWrite::Name kind = SafeWrite::Name::Picked);
// Removes a file a BesideFile made (through its descriptors), or by its name
// a file in a folder of the user's alone and the journal SQLite may have
// left beside it.
void removeQuietly(const QString &path);
// Removes the temporaries of the given tags that an interrupted run left
// beside the file behind path (".<name>.<tag>-<random>.tmp" and their
// journals). Only for a caller that knows no such operation is under way;
// returns how many went.
int removeLeftTemporaries(const QString &path, const QStringList &tags);
// Removes the copies that a Save As into the folder of the file behind path
// left when it was stopped (".<name>.saveas-<random>.tmp" and their journals):
// this user's, for a name that nobody holds now (a Save As holds its target
// until its copy has the name). path itself counts as free: its caller holds
// it open, which no Save As into it can share. Returns how many went.
int removeStoppedCopies(const QString &path);
// True when copy is an intact database holding the same tables with the same
// number of rows as original; why receives the reason when not.
bool sameContents(const QString &original, const QString &copy, QString *why = nullptr);
// Throws QvError unless path is an intact model database. A file that must
// stay byte for byte as it is (a revert copy) is read without ever being
// opened for writing.
void checkModel(const QString &path, bool readOnly = false);
// Copies a file byte for byte to `to` (which must not exist): a clone of its
// blocks where the filesystem shares them, else a copy inside the kernel. The
// copy is made as a successor of like (its owner, group and
// permissions), or, when like is empty, as the caller's own file with the
// permissions of from. The caller keeps writers away (a read
// transaction on the database) while it runs. Throws QvError, numbered as
// the database's "disk is full" when the disk is; a failed copy is removed.
void copyBytes(const QString &from, const QString &to, const QString &like = QString(), Made made = Made::LikeFile);
// True when copy is a byte copy of the database file original that nothing
// has written to since: the same size and the same database header, whose
// change counter every write to either file moves on.
bool sameFile(const QString &original, const QString &copy);
// Copies a model file to `to` (which must not exist; made as by copyBytes)
// and checks the copy is an intact model database. Throws QvError; a failed
// copy is removed.
// made New: a new file of the user's (like is then not read).
void copyChecked(const QString &from, const QString &to, const QString &like = QString(), Made made = Made::LikeFile);
// Puts the finished model file built (made by the database in a private
// place, privateTemporary) beside target as the temporary tmp, checked and
// ready for replaceFile(tmp, target): made as the file behind target is when
// there is one, else as a new file of the user's. Without model, a database
// that is not a model yet (not checked as one). Throws QvError; a failed
// copy is removed.
void copyBesideTarget(const QString &built, const QString &tmp, const QString &target, bool model = true);
// Puts a revert copy back over a model file: only when nobody else has the
// model open, through a checked temporary renamed over it, so a failure
// leaves the model as it was; a file of more than one name is written in
// place (writeCopyInPlace), so that every name shows the copy. False with
// the reason in why. prepared: that temporary, made beside the model with
// copyChecked already (it is used up).
bool restoreOver(const QString &copy, const QString &model, QString &why, const QString &prepared = QString());
// Writes the model database in the file copy into the model file itself,
// through the database's journal and under its locks, as a save writes a
// file of more than one name: a new file in its place would leave the other
// names with the old model. Every name shows the copy, and a write stopped
// midway is taken back from the journal at the next open. The caller holds
// the model alone (its lock, taken exclusively) and intent, the write intent
// on it. Throws QvError; the file is then as it was.
void writeCopyInPlace(const QString &copy, const QString &model, const db::WriteIntent &intent);
// The revert copy number n of a model: <folder>/<base>.AHB<nnnn>.
QString revertCopyPath(const QString &backupFolder, const QString &modelPath, int n);
// What a revert copy holds, kept beside it (".<copy>.about") so that a later
// start can show it: the point's description. Empty when nothing was kept.
void describeRevertCopy(const QString &copy, const QString &description);
QString revertCopyDescription(const QString &copy);
QString revertCopyDescriptionFile(const QString &copy);
// The permanent backup beside a model: <folder>/Backup of <base>.AHb.
QString backupFileName(const QString &modelPath);
// The autosave file: ~$QVtmp.ahp in the temporary folder.
QString autoSaveFileName();
// Splits a path into its folder (with the trailing separator) and file name.
void splitPath(const QString &full, QString &folder, QString &file);

} // namespace ModelFiles
