/*
 * Seals passwords with libsodium's secret box and opens them again. protect and unprotect fetch
 * the account's key and pass it to protectWith and unprotectWith, which do the work under a given
 * key. The stored form is the mark, then base64 of the nonce followed by the box; sealing, opening
 * and fits all rely on that layout. A failure to seal throws, while a failure to open gives empty
 * text.
 */
#include "model/LinkPassword.h"

#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <sodium.h>

namespace {

const QString kMark = QStringLiteral("qvenc1:");

// sodium_init runs once, at the first call, and its result is kept for the life of the process. It
// returns 1 when the library was already started, hence the test for >= 0.
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The account's key, made on first use.
QByteArray accountKey() {
    if (!sodiumReady()) throw QvError(QvError::Generic, QStringLiteral("The protection library could not start."));
    const QString path = LinkPassword::keyFile();
    QFile f(path);
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly)) throw QvError(QvError::Generic, QStringLiteral("The key file cannot be read: ") + path);
        const QByteArray key = f.readAll();
        // A key of the wrong length is refused and never replaced: a new key could not open the
        // passwords sealed under the old one.
        if (key.size() != int(crypto_secretbox_KEYBYTES))
            throw QvError(QvError::Generic, QStringLiteral("The key file is damaged: ") + path);
        return key;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray key(int(crypto_secretbox_KEYBYTES), '\0');
    randombytes_buf(key.data(), size_t(key.size()));
    // QSaveFile puts the file in place only at commit, so a failed write leaves no partial key at
    // this path. The permissions are narrowed before the key is written.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        out.write(key) != key.size() || !out.commit())
        throw QvError(QvError::Generic, QStringLiteral("The key file cannot be written: ") + path);
    return key;
}

} // namespace

namespace LinkPassword {

QString keyFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Quorvane/link.key");
}

QString protectWith(const QString &plain, const QByteArray &key) {
    if (plain.isEmpty()) return {};
    if (!sodiumReady() || key.size() != int(crypto_secretbox_KEYBYTES))
        throw QvError(QvError::Generic, QStringLiteral("The password cannot be protected."));
    const QByteArray message = plain.toUtf8();
    QByteArray sealed(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + message.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    // A new nonce for each call: a nonce must not serve twice under one key. It also makes the
    // same password give a different stored text each time, so stored forms cannot be compared for
    // equality.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(message.constData()),
                          size_t(message.size()), nonce, reinterpret_cast<const unsigned char *>(key.constData()));
    return kMark + QString::fromLatin1(sealed.toBase64());
}

QString unprotectWith(const QString &stored, const QByteArray &key) {
    if (!stored.startsWith(kMark)) return stored;   // an older model's clear value
    if (!sodiumReady() || key.size() != int(crypto_secretbox_KEYBYTES)) return {};
    const QByteArray sealed = QByteArray::fromBase64(stored.mid(kMark.size()).toLatin1());
    const int head = int(crypto_secretbox_NONCEBYTES);
    // Text too short to hold a nonce and a tag ends here; otherwise the size of message below
    // would be negative.
    if (sealed.size() < head + int(crypto_secretbox_MACBYTES)) return {};
    QByteArray message(sealed.size() - head - int(crypto_secretbox_MACBYTES), '\0');
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData());
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(message.data()), nonce + head, size_t(sealed.size() - head),
                                   nonce, reinterpret_cast<const unsigned char *>(key.constData())) != 0)
        return {};
    return QString::fromUtf8(message);
}

QString protect(const QString &plain) {
    if (plain.isEmpty()) return {};
    return protectWith(plain, accountKey());
}

QString unprotect(const QString &stored) {
    // Tested before the key is fetched, so reading a clear value neither needs the key file nor
    // creates one.
    if (!stored.startsWith(kMark)) return stored;
    try {
        return unprotectWith(stored, accountKey());
    } catch (const QvError &) {
        return {};   // no key to open it with: the password is typed again
    }
}

QString storedConnection(const QString &connection) {
    if (!connection.contains(QLatin1Char('='))) return connection;   // a file's path
    const auto pairs = db::Connection::parseConnectionString(connection);
    QList<QPair<QString, QString>> kept;
    for (const auto &p : pairs)
        if (p.first.compare(QLatin1String("Password"), Qt::CaseInsensitive) != 0 &&
            p.first.compare(QLatin1String("PWD"), Qt::CaseInsensitive) != 0)
            kept << p;
    // With no pair dropped the given text itself is returned, not a rejoined copy whose spelling
    // might differ.
    return kept.size() == pairs.size() ? connection : db::joinConnectionString(kept);
}

bool fits(const QString &plain, int columnWidth) {
    if (plain.isEmpty()) return true;
    // Counts UTF-8 bytes, not characters, then base64's four characters for every three bytes
    // begun. At width 255 the limit is 146 bytes: 40 + 146 = 186 raw, 248 in base64, 255 with the
    // mark.
    const qsizetype raw = qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + plain.toUtf8().size();
    return kMark.size() + (raw + 2) / 3 * 4 <= columnWidth;
}

} // namespace LinkPassword
