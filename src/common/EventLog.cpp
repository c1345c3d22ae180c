// The event log, the error mail link, web links and the network test.
#include "common/Globals.h"

#include "common/Registry.h"
#include "common/ModelFacts.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QStandardPaths>
#include <QUrl>

namespace Globals {

// The folder may not exist yet; subWriteLog creates it before opening the file.
QString fcnLogFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/QV.log");
}

QString fcnLogLine(const QString &text, const QString &modelName) {
    QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + text +
                   QStringLiteral(" with model ") + modelName;
    // One line each: line breaks inside a message become blanks.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    // The pair "\r\n" has been replaced by now, so a Windows line break leaves one blank, not two.
    // Breaks in the model name are covered too, since the whole line is treated.
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

// Empty when the setting is missing or blank, which subWriteLog takes as no mail wanted.
QString fcnSupportAddress() {
    return Registry::fcnGetSetting(QStringLiteral("Option"), QStringLiteral("SupportEMailAddress"), QString()).trimmed();
}

// The file comes first and the mail second: if the log cannot be opened or fully written, no mail
// is started either.
void subWriteLog(const QString &text, const QString &modelName, bool sendEMail) {
    const QString line = fcnLogLine(text, modelName);
    const QString path = fcnLogFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;   // a log that cannot be written is skipped
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    if (f.write(bytes) != bytes.size()) return;
    f.close();
    if (sendEMail) {
        const QString to = fcnSupportAddress();
        // The mail body is the new line alone; the log file itself is not attached.
        if (!to.isEmpty()) clsMail::SendMail(nullptr, to, QStringLiteral("log file"), line);
    }
}

// Without a current model the line ends in an empty model name and no mail is started.
void subWriteLog(const QString &text) {
    const ModelFacts *main = currentModelFacts();
    subWriteLog(text, main ? main->modelNameForLog() : QString(), main && main->sendsLogByEMail());
}

// The host test refuses an address that has a scheme but no server, such as "https:".
static bool isWebUrl(const QUrl &u) {
    const QString s = u.scheme().toLower();
    return u.isValid() && (s == QLatin1String("http") || s == QLatin1String("https")) && !u.host().isEmpty();
}

bool fcnOpenUrlInBrowser(QWidget *owner, const QString &address) {
    Q_UNUSED(owner);
    const QUrl u(address.trimmed(), QUrl::StrictMode);
    if (!isWebUrl(u)) return false;
    return QDesktopServices::openUrl(u);
}

// The start of the text picks the route: web address, mail link, file URL, or else a plain path. A
// Windows path such as "C:\a.txt" has no "://" and so still counts as a path. False means that the
// target was refused or that the desktop could not open it.
bool fcnOpenLink(const QString &target) {
    const QString t = target.trimmed();
    if (t.isEmpty()) return false;
    const QString lower = t.toLower();
    if (lower.startsWith(QLatin1String("http:")) || lower.startsWith(QLatin1String("https:"))) {
        const QUrl u(t, QUrl::StrictMode);
        return isWebUrl(u) && QDesktopServices::openUrl(u);
    }
    if (lower.startsWith(QLatin1String("mailto:"))) {
        const QUrl u(t, QUrl::TolerantMode);
        return u.isValid() && QDesktopServices::openUrl(u);
    }
    QString path = t;
    if (lower.startsWith(QLatin1String("file:"))) {
        const QUrl u(t);
        if (!u.isLocalFile()) return false;
        path = u.toLocalFile();
    } else if (t.contains(QLatin1String("://"))) {
        return false;   // another scheme
    }
    // A document: an existing file that is not a program or a launcher.
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile() || fi.isExecutable() || fi.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0)
        return false;
    // The absolute path is needed because a relative target is resolved against the current
    // directory and a file URL has no such base.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absoluteFilePath()));
}

} // namespace Globals

namespace clsMail {

static QString field(QString v) {
    // The percent sign must go first; later it would escape the escapes, turning "&" into "%2526"
    // instead of "%26".
    v.replace(u'%', QLatin1String("%25"));
    v.replace(u'&', QLatin1String("%26"));
    v.replace(u'#', QLatin1String("%23"));
    v.replace(u'?', QLatin1String("%3F"));
    v.replace(QLatin1String("\r\n"), QLatin1String("%0D%0A"));
    v.replace(u'\r', QLatin1String("%0D"));
    v.replace(u'\n', QLatin1String("%0A"));
    return v;
}

// Subject and body are written even when empty, the copies only when given. The first field
// follows "?" and later ones "&": subject "A&B" and body "x" without copies end the link with
// "?subject=A%26B&body=x".
QString fcnMailLink(const QString &recipient, const QString &subject, const QString &body, const QString &cc,
                    const QString &bcc) {
    QString link = QStringLiteral("mailto:") + recipient;
    bool first = true;
    auto add = [&](const char *name, const QString &value) {
        link += first ? u'?' : u'&';
        first = false;
        link += QLatin1String(name) + field(value);
    };
    if (!cc.isEmpty()) add("cc=", cc);
    if (!bcc.isEmpty()) add("bcc=", bcc);
    add("subject=", subject);
    add("body=", body);
    return link;
}

// Hands the finished link to the desktop, which opens it in the user's mail program; nothing is
// sent from here.
void SendMail(QWidget *owner, const QString &recipient, const QString &subject, const QString &body, const QString &cc,
              const QString &bcc) {
    Q_UNUSED(owner);
    const QUrl u(fcnMailLink(recipient, subject, body, cc, bcc), QUrl::TolerantMode);
    if (u.isValid()) QDesktopServices::openUrl(u);   // a missing mail program is not reported
}

} // namespace clsMail

namespace NetworkStatus {

// One interface that is up, running and not the loopback is enough. No host is contacted, so true
// means a network is attached, not that a server can be reached.
bool fcnIsConnected() {
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        const auto f = i.flags();
        if ((f & QNetworkInterface::IsUp) && (f & QNetworkInterface::IsRunning) && !(f & QNetworkInterface::IsLoopBack))
            return true;
    }
    return false;
}

} // namespace NetworkStatus
