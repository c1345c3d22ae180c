// The password of a stored link to an outside database is kept in the model
// only in a sealed form: "qvenc1:" and the base64 of a random nonce and the
// secret box of the password (libsodium), under a key of 32 random bytes
// made once per user account and kept in the user's configuration folder,
// readable by the owner alone. A value without the mark is an older model's
// clear password and is read as it stands; a sealed value that does not open
// with this account's key reads as empty (the logon then fails and the user
// types the password again). Nothing here logs or shows a password.
#pragma once
#include <QByteArray>
#include <QString>

namespace LinkPassword {

// The stored form of a password; empty stays empty. Throws QvError when the
// account's key cannot be made or read.
QString protect(const QString &plain);
// The password of a stored value: a clear one unchanged, a sealed one opened,
// "" for a sealed one that does not open. Never throws.
QString unprotect(const QString &stored);
// True when the stored form of the password fits a model text column.
bool fits(const QString &plain, int columnWidth = 255);
// The same with a key given (32 bytes): another account's key in tests.
QString protectWith(const QString &plain, const QByteArray &key);
QString unprotectWith(const QString &stored, const QByteArray &key);
// A link's connection text as the model stores it: any password pair
// ("Password", "PWD") of an older link left out; others unchanged.
QString storedConnection(const QString &connection);
// The account's key file.
QString keyFile();

} // namespace LinkPassword
