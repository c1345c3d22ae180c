// The update check: the latest-version text is fetched from the version-file
// location (a setting) without blocking the window, with a time limit and a
// size limit, and compared with the program's version. A newer revision is
// offered; the download address (a setting) is opened in the user's browser
// and nothing fetched is ever run by the program.
#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class QWidget;

namespace Version {
constexpr int Major = 11, Minor = 1, Revision = 3238;
QString text();                       // "11.1.3238"
} // namespace Version

class UpdateCheck : public QObject {
    Q_OBJECT
public:
    // Settings ("Maintenance") of the two addresses: "VersionFileLocation" (none
    // until one is set: no check runs without it) and "UpdateDownloadLocation".
    static QString fcnVersionFileLocation();
    static QString fcnDownloadLocation();
    static constexpr int MaxBytes = 4096;        // a version file is a line of text
    static constexpr int TimeoutMs = 15000;

    // How the published text compares with the program's version text:
    // -1 other major/minor version (the first five characters differ),
    //  0 not newer, 1 a newer revision.
    static int fcnCompare(const QString &published, const QString &programVersion, int programRevision);

    // owner: the window the questions belong to (and whose handle the browser gets).
    // showMessage: also report a current version; failures are reported then too.
    UpdateCheck(QWidget *owner, bool showMessage, QObject *parent = nullptr);
    ~UpdateCheck() override;

    // Starts the fetch; false (and finished(false) later) when none can start.
    bool start(const QString &address = QString());
    bool running() const;

signals:
    // handedToBrowser: the download address was opened in the browser.
    void finished(bool handedToBrowser);

private:
    void onFinished();
    void failed(const QString &why);   // logged; told when the user asked
    void fail(const QString &why);     // ... and the check ends
    void done(bool handedToBrowser);
    void evaluate(const QString &published);

    QPointer<QWidget> mOwner;
    bool mShowMessage = false;
    QNetworkAccessManager *mNam = nullptr;
    QPointer<QNetworkReply> mReply;
    QTimer *mTimer = nullptr;
    QByteArray mData;
    bool mTooLarge = false;
    bool mDone = false;
};
