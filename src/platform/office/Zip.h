// Zip archives for the office files (.docx, .xlsx): built in memory from
// named parts, and read back part by part with limits, since a workbook or a
// document handed to us may come from anywhere.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

struct zip;

namespace Office {

using ZipParts = QList<std::pair<QString, QByteArray>>;

// The archive of parts, in their order, into out; false with the reason.
bool zipParts(const ZipParts &parts, QByteArray &out, QString *why = nullptr);

// What the user is told when a file does not fit on its disk.
extern const char *const kDiskFull;
// True for the system's codes of a full disk (no space, quota reached).
bool isDiskFull(int systemError);
// The reason of a failed write as the user reads it: kDiskFull for a full
// disk, else the system's text of the code (fallback when there is none).
QString writeFailure(int systemError, const QString &fallback);

// Bytes to a file that is complete or not there at all (QSaveFile), synced
// to the disk before it takes the name; false with the reason and the
// system's code of the failure (0 when it has none).
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *why = nullptr, int *systemError = nullptr);

// Largest part the reader inflates, unless the caller allows more for a part
// that grows with the model (a document's body).
constexpr qint64 MaxZipPartBytes = 64ll * 1024 * 1024;

// What one office file that is read may take, far past any real document's
// needs: the bytes all its parts inflate to together (each part once), the
// pictures a document shows counted at every place it shows them, and the
// pictures one read adds to a model. A test lowers them.
struct ReadLimits {
    qint64 inflatedBytes = 256ll * 1024 * 1024;
    qint64 pictureBytes = 256ll * 1024 * 1024;
    qint64 addedPictureBytes = 50ll * 1024 * 1024;
};
ReadLimits &readLimits();
// "256 MB", "512 KB"
QString megabytes(qint64 bytes);

// A zip archive opened for reading. Each part is inflated to at most the size
// the archive's directory states and never past MaxZipPartBytes, so a forged
// directory or an archive bomb gives an error instead of filling memory. A
// part is inflated once, however often it is read, and all the parts of the
// archive together inflate to at most readLimits().inflatedBytes.
class ZipReader {
public:
    explicit ZipReader(const QString &path);
    ~ZipReader();
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    bool isOpen() const { return mZip != nullptr; }
    QString errorString() const { return mError; }
    // A read failed because the archive's parts together would pass the limit.
    bool pastInflatedLimit() const { return mPastLimit; }

    QStringList names() const;
    bool contains(const QString &name) const;
    // The part's bytes; false with errorString() when it is missing, too large or damaged.
    bool read(const QString &name, QByteArray &out, qint64 maxBytes = MaxZipPartBytes);

private:
    ::zip *mZip = nullptr;
    QString mError;
    QHash<quint64, QByteArray> mRead;   // by index in the archive
    qint64 mInflated = 0;
    qint64 mInflatedLimit = 0;
    bool mPastLimit = false;
};

} // namespace Office
