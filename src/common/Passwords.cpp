// Participants' and the facilitator's passwords: stored only as salted slow
// hashes, compared after upper-casing. The questions that ask for them are
// the window side's (PasswordPrompts.cpp): this file builds into the model
// library, which puts no question.
#include "common/Globals.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace Globals {

namespace {

constexpr int kIterations = 100000;
// The most rounds a stored form may ask for: ten times what this program
// writes. A check costs time in proportion, and a form that asks for far more
// (edited by hand, or made to stall the login) would hold the window for
// many seconds at every attempt.
constexpr int kMaxIterations = 1000000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

QByteArray derive(const QString &clearUpper, const QByteArray &salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, clearUpper.toUtf8(), salt, iterations, kHashBytes);
}

struct Parsed {
    qint64 iterations = 0;
    QByteArray salt, hash;
};

// True for a text in the stored form; its count of rounds may still be above kMaxIterations.
bool parse(const QString &stored, Parsed &p) {
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2")) return false;
    bool ok = false;
    p.iterations = parts[1].toLongLong(&ok);
    if (!ok || p.iterations < 1) return false;
    const auto opt = QByteArray::AbortOnBase64DecodingErrors;
    auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), opt);
    auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(), opt);
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != kHashBytes) return false;
    p.salt = salt.decoded;
    p.hash = hash.decoded;
    return true;
}

bool sameBytes(const QByteArray &a, const QByteArray &b) {   // constant time for equal sizes
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString fcnScramblePassword(const QString &clearPassword, int /*length*/) {
    if (clearPassword.isEmpty()) return QString();
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), kSaltBytes / 4);
    const QByteArray hash = derive(clearPassword.toUpper(), salt, kIterations);
    return QStringLiteral("pbkdf2$%1$%2$%3")
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool fcnIsPasswordHash(const QString &stored) {
    Parsed p;
    return parse(stored, p);
}

bool fcnPasswordMatchesQuietly(const QString &entered, const QString &stored, QString *why) {
    if (why) why->clear();
    if (stored.isEmpty()) return entered.isEmpty();
    if (entered.isEmpty()) return false;
    Parsed p;
    if (!parse(stored, p)) return false;   // not a form this program wrote: nothing matches it
    if (p.iterations > kMaxIterations) {
        if (why)
            *why = QStringLiteral("The stored password cannot be checked: it asks for %L1 rounds of hashing, more "
                                  "than the %L2 this program accepts. The password is not accepted.")
                       .arg(p.iterations)
                       .arg(kMaxIterations);
        return false;
    }
    return sameBytes(derive(entered.toUpper(), p.salt, int(p.iterations)), p.hash);
}

} // namespace Globals
