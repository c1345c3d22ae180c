#include "help/UpdateCheck.h"

#include "common/Globals.h"
#include "common/MBform.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/modCheckers.h"
#include "model/ModelFields.h"
#include "platform/prompt.h"
#include "shell/WindowHandle.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace Version {
QString text() { return QStringLiteral("%1.%2.%3").arg(Major).arg(Minor).arg(Revision); }
} // namespace Version

namespace {
const QString kMaintenance = QStringLiteral("Maintenance");
} // namespace

QString UpdateCheck::fcnVersionFileLocation() {
    return Registry::fcnGetSetting(kMaintenance, QStringLiteral("VersionFileLocation"),
                                   QString());
}

QString UpdateCheck::fcnDownloadLocation() {
    return Registry::fcnGetSetting(kMaintenance, QStringLiteral("UpdateDownloadLocation"),
                                   QStringLiteral("https://www.quorvane.example/download/"));
}

int UpdateCheck::fcnCompare(const QString &published, const QString &programVersion, int programRevision) {
    if (published.left(5) != programVersion.left(5)) return -1;
    const QString rev = published.mid(5, 4);
    if (rev.isEmpty()) return 0;
    // Leading digits only; an empty or non-numeric text counts as 0.
    qint64 n = 0;
    for (QChar c : rev) {
        if (!c.isDigit() || c.unicode() > 127) break;
        n = n * 10 + (c.unicode() - '0');
    }
    return n > programRevision ? 1 : 0;
}

UpdateCheck::UpdateCheck(QWidget *owner, bool showMessage, QObject *parent)
    : QObject(parent), mOwner(owner), mShowMessage(showMessage) {}

bool UpdateCheck::running() const { return !mReply.isNull(); }

UpdateCheck::~UpdateCheck() {
    if (mReply) {
        mReply->disconnect(this);
        mReply->abort();
        mReply->deleteLater();
    }
}

bool UpdateCheck::start(const QString &address) {
    const QUrl url(address.isEmpty() ? fcnVersionFileLocation() : address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
        QTimer::singleShot(0, this, [this] { fail(QStringLiteral("The version-file location is not a web address.")); });
        return false;
    }
    if (!mNam) mNam = new QNetworkAccessManager(this);
    QNetworkRequest rq(url);
    rq.setTransferTimeout(TimeoutMs);
    rq.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    rq.setMaximumRedirectsAllowed(3);
    mData.clear();
    mTooLarge = false;
    mReply = mNam->get(rq);
    connect(mReply, &QNetworkReply::readyRead, this, [this] {
        if (!mReply) return;
        mData += mReply->readAll();
        if (mData.size() > MaxBytes) {
            mTooLarge = true;
            mReply->abort();
        }
    });
    connect(mReply, &QNetworkReply::finished, this, &UpdateCheck::onFinished);
    // A server that trickles keeps the transfer timer from firing: a hard limit too.
    mTimer = new QTimer(this);
    mTimer->setSingleShot(true);
    connect(mTimer, &QTimer::timeout, this, [this] {
        if (mReply) mReply->abort();
    });
    mTimer->start(TimeoutMs + 1000);
    return true;
}

void UpdateCheck::onFinished() {
    QNetworkReply *reply = mReply;
    mReply = nullptr;
    if (mTimer) mTimer->stop();
    if (!reply) return;
    reply->deleteLater();
    if (!mTooLarge) mData += reply->readAll();
    if (mTooLarge || mData.size() > MaxBytes) {
        fail(QStringLiteral("The version file is larger than expected."));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        fail(reply->errorString());
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 0 && (status < 200 || status > 299)) {
        fail(QStringLiteral("HTTP status %1").arg(status));
        return;
    }
    evaluate(QString::fromUtf8(mData));
}

void UpdateCheck::evaluate(const QString &published) {
    bool handed = false;
    try {
        const int cmp = fcnCompare(published, Version::text(), Version::Revision);
        if (cmp < 0) {
            done(false);   // another version line: nothing shown, nothing recorded
            return;
        }
        if (cmp > 0) {
            QVariant result;
            MBform::MBformsub(QStringLiteral("Quorvane"),
                              QStringLiteral("There is a new Quorvane 11 update available.\r\n\r\n"
                                             "Would you like to retrieve the update now?"),
                              2, {QString(), QStringLiteral("&Yes"), QStringLiteral("&No")}, 1, result, false);
            if (result.toInt() == 1) {
                // Only the address is handed over: the browser fetches the setup and the user decides.
                if (Globals::fcnOpenUrlInBrowser(mOwner, fcnDownloadLocation()))
                    handed = true;
                else
                    Prompt::MsgBox(QStringLiteral("Could not open web page with update setup."), Prompt::vbOKOnly,
                                   QString(), mOwner);
            }
            modCheckers::subSaveLastUpdated(QDateTime::currentDateTime());
        } else if (mShowMessage) {
            Prompt::MsgBox(QStringLiteral("You currently have the latest version of Quorvane."), Prompt::vbOKOnly,
                           QString(), mOwner);
            modCheckers::subSaveLastUpdated(QDateTime::currentDateTime());
        }
    } catch (const std::exception &e) {
        failed(QString::fromUtf8(e.what()));
    } catch (...) {
        failed(QStringLiteral("unknown error"));
    }
    done(handed);
}

void UpdateCheck::failed(const QString &why) {
    // At start-up a failed check stays quiet (the log keeps it); asked for, it is reported.
    // The line names the model of the window the check belongs to.
    // Only a main window is a widget with a model.
    const ModelContext *m = Shell::windowHandle ? modelOfWidget(mOwner.data()) : nullptr;
    if (!m) m = currentModel();
    Globals::subWriteLog(QStringLiteral("Update check failed: ") + why, m ? ModelFields::modelName(*m) : QString(), false);
    if (mShowMessage)
        Prompt::MsgBox(QStringLiteral("Error when updating"), Prompt::vbOKOnly, QStringLiteral("Quorvane"), mOwner);
}

void UpdateCheck::fail(const QString &why) {
    failed(why);
    done(false);
}

void UpdateCheck::done(bool handedToBrowser) {
    if (mDone) return;
    mDone = true;
    emit finished(handedToBrowser);
}
