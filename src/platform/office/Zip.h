// Zip archives for the office files (.docx, .xlsx): built in memory from
// named parts, and read back part by part with limits, since a workbook or a
// document handed to us may come from anywhere.
#pragma once

#include <QByteArray>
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

// A zip archive opened for reading. Each part is inflated to at most the size
// the archive's directory states and never past MaxZipPartBytes, so a forged
// directory or an archive bomb gives an error instead of filling memory.
class ZipReader {
public:
    explicit ZipReader(const QString &path);
    ~ZipReader();
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    bool isOpen() const { return mZip != nullptr; }
    QString errorString() const { return mError; }

    QStringList names() const;
    bool contains(const QString &name) const;
    // The part's bytes; false with errorString() when it is missing, too large or damaged.
    bool read(const QString &name, QByteArray &out, qint64 maxBytes = MaxZipPartBytes);

private:
    ::zip *mZip = nullptr;
    QString mError;
};

} // namespace Office
