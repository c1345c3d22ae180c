#include "common/PasswordRetries.h"

#include "platform/prompt.h"

#include "common/Registry.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>

namespace Participants {

namespace {
const QString kSection = QStringLiteral("PasswordWaits");

QString &scopedKey() {
    static QString key;
    return key;
}

void setWrongEntries(const QString &waitKey, int n) {
    if (!waitKey.isEmpty()) Registry::subSaveSetting(kSection, waitKey, n);
}
} // namespace

WaitKeyScope::WaitKeyScope(const QString &waitKey) : mEarlier(scopedKey()) { scopedKey() = waitKey; }
WaitKeyScope::~WaitKeyScope() { scopedKey() = mEarlier; }

PasswordRetries &passwordRetries() {
    static PasswordRetries rule;
    return rule;
}

QString passwordWaitKey(const QString &modelPath, const QString &user) {
    const QFileInfo fi(modelPath);
    const QString path = fi.exists() ? fi.canonicalFilePath() : fi.absoluteFilePath();
    const QByteArray id = (path + QLatin1Char('\n') + user.trimmed().toUpper()).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(id, QCryptographicHash::Sha256).toHex().left(32));
}

int wrongEntries(const QString &waitKey) {
    if (waitKey.isEmpty()) return 0;
    return std::max(0, Registry::fcnGetSetting(kSection, waitKey, QStringLiteral("0")).toInt());
}

void waitPainting(int ms) {
    if (ms <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool checkPasswordWithRetries(const std::function<bool(QString &)> &ask, const std::function<bool(const QString &)> &matches,
                              QString *accepted, const QString &givenKey) {
    const QString waitKey = givenKey.isEmpty() ? scopedKey() : givenKey;
    const PasswordRetries &rule = passwordRetries();
    const int attempts = std::max(1, rule.attempts);
    int wrong = wrongEntries(waitKey);
    for (int i = 0; i < attempts; ++i) {
        QString entry;
        if (!ask(entry)) return false;
        if (matches(entry)) {
            if (wrong > 0) setWrongEntries(waitKey, 0);
            if (accepted) *accepted = entry;
            return true;
        }
        ++wrong;
        setWrongEntries(waitKey, wrong);
        // Asked again (or turned away) without a word, the user would not
        // know that the entry was the fault.
        Prompt::MsgBox(i + 1 < attempts ? QStringLiteral("The password is not correct. Try again.")
                                        : QStringLiteral("The password is not correct."),
                       Prompt::vbOKOnly | Prompt::vbExclamation, QStringLiteral("Password"));
        // The wait comes after the last wrong entry too: giving up and
        // starting over is no faster than trying again.
        qint64 delay = std::max(0, rule.delayMs);
        for (int k = 1; k < wrong && delay < rule.maxDelayMs; ++k) delay *= 2;
        delay = std::min<qint64>(delay, std::max(0, rule.maxDelayMs));
        if (delay > 0) {
            if (rule.wait) rule.wait(int(delay));
            else waitPainting(int(delay));
        }
    }
    return false;
}

} // namespace Participants
