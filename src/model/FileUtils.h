// Path and file helpers of the File commands that need no window: splitting a
// model's path or a server model's display name, comparing two paths as the
// file system sees them, and a block copy that replaces its target only once
// the copy is complete.
#pragma once
#include <QString>

namespace FileUtils {

// Splits a file path into its folder (up to and including the last separator:
// "/" or "\", or ":" in a path without "/") and the file name after it, with
// trailing blanks removed. A path without a separator has an empty folder.
void pathFile(const QString &path, QString &folder, QString &file);

// Splits a server model's display name ("server > modelSQL") into the prefix up
// to and including the last ">" or "\" and the model name after it: leading
// blanks removed, a final "SQL" (any case) dropped, then trailing blanks removed.
void pathSQL(const QString &name, QString &prefix, QString &model);

// The path a file is known by: symbolic links, "." and ".." resolved; for a
// file not there yet, its folder's resolved path and its name.
QString canonicalPath(const QString &path);

// True when both paths name the same file: the same file on the disk (links of
// any kind included), or the same resolved path for a file not there.
bool samePath(const QString &a, const QString &b);

// Copies infile to outfile in blocks of 4096 bytes through a temporary beside
// outfile that takes outfile's name only when the copy is complete, so a failed
// copy leaves outfile as it was. Returns false with the reason in why.
bool copyFile(const QString &infile, const QString &outfile, QString *why = nullptr);

// The message that says a model is open in another session or program and
// was therefore not opened.
QString modelOpenElsewhereMessage(const QString &path);

} // namespace FileUtils
