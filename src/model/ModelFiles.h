// File operations on model files: temporaries beside a model, replacing a
// file by a complete successor, checked copies, and the names of revert copies.
#pragma once
#include <QString>
#include <QStringList>

namespace ModelFiles {

// The file a name leads to: through every symbolic link to the file it names,
// else the name itself (made absolute). What is written "at" a model's name
// is written there, so a link stays a link and its target gets the writes.
QString fileBehind(const QString &path);
// A fresh name for a temporary that becomes path's successor, beside the
// file behind path: ".<name>.<tag>-<random>.tmp".
QString temporaryBeside(const QString &path, const QString &tag);
// Makes the empty file path (which must not exist, and is never reached
// through a link) for a successor of like: with like's owner, group and
// permissions from the moment it exists, so nobody reads it through wider
// rights meanwhile; its owner may always read and write it. Without ownerToo
// (a new file of the caller's, copied from like) it takes like's
// permissions alone. Without like (or when like is not there) it is the
// caller's, readable by the caller alone. Throws QvError.
void createLike(const QString &path, const QString &like, bool ownerToo = true);
// Renames from over the file behind to in one step (the old file stays until
// the new one has its name) and syncs the folder. The successor takes the
// owner, group and permissions of the file it replaces; where it cannot (a
// file of another user), nothing is replaced. Throws QvError.
void replaceFile(const QString &from, const QString &to);
// The same rename without waiting for the folder to reach the disk: for a
// file that must survive the program being killed, which a rename already
// gives, and not a power failure (a revert copy, whose bytes are not synced either).
void renameInPlace(const QString &from, const QString &to);
// Removes a file and the journal SQLite may have left beside it.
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
// copy is made as a successor of like (createLike: its owner, group and
// permissions), or, when like is empty, as the caller's own file with the
// permissions of from. The caller keeps writers away (a read
// transaction on the database) while it runs. Throws QvError, numbered as
// the database's "disk is full" when the disk is; a failed copy is removed.
void copyBytes(const QString &from, const QString &to, const QString &like = QString());
// True when copy is a byte copy of the database file original that nothing
// has written to since: the same size and the same database header, whose
// change counter every write to either file moves on.
bool sameFile(const QString &original, const QString &copy);
// Copies a model file to `to` (which must not exist; made as by copyBytes)
// and checks the copy is an intact model database. Throws QvError; a failed
// copy is removed.
void copyChecked(const QString &from, const QString &to, const QString &like = QString());
// Puts a revert copy back over a model file: only when nobody else has the
// model open, through a checked temporary renamed over it, so a failure
// leaves the model as it was. False with the reason in why. prepared: that
// temporary, made beside the model with copyChecked already (it is used up).
bool restoreOver(const QString &copy, const QString &model, QString &why, const QString &prepared = QString());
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
