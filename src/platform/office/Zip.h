// Zip archives for the office files (.docx, .xlsx): built in memory from
// named parts, and read back part by part with limits, since a workbook or a
// document handed to us may come from anywhere.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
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

// Bytes to a file that is complete or not there at all (SafeWrite), synced
// to the disk before it takes the name; false with the reason and the
// system's code of the failure (0 when it has none).
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *why = nullptr, int *systemError = nullptr);

// Largest part the reader inflates, unless the caller allows more for a part
// that grows with the model (a document's body).
constexpr qint64 MaxZipPartBytes = 64ll * 1024 * 1024;

// What one office file that is read may take, far past any real document's
// needs: the bytes all its parts inflate to together (each part once), the
// pictures a document shows counted at every place it shows them, and the
// pictures one read adds to a model. Bytes alone do not bound what a file
// costs: a few bytes of markup make an element, a paragraph or a picture
// that takes a hundred times that in memory, so those are counted too (every
// part of the file together). A test lowers them.
struct ReadLimits {
    qint64 inflatedBytes = 256ll * 1024 * 1024;
    qint64 pictureBytes = 256ll * 1024 * 1024;
    qint64 addedPictureBytes = 50ll * 1024 * 1024;
    qint64 elements = 8'000'000;
    qint64 paragraphs = 1'000'000;
    qint64 pictures = 10'000;
};
ReadLimits &readLimits();
// "256 MB", "512 KB"
QString megabytes(qint64 bytes);
// "4,000,000"
QString countText(qint64 n);

// What a read on a worker thread shares with the user's thread: the user's
// Cancel, and how far the read is through the part it reads (per mille).
struct ReadControl {
    std::atomic<bool> cancel{false};
    std::atomic<int> permille{0};
};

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
    // The last read failed because the part is larger than it may be (by
    // itself or with the parts read before it), not because it is damaged.
    bool partTooLarge() const { return mTooLarge; }

    // The readers of the parts count what they keep, for the whole file:
    // false (with errorString() naming the limit) once a count passes its
    // limit of readLimits(), or once the read was cancelled.
    bool countElement() { return (++mElements <= mLimits.elements && !cancelAsked()) || stop(Elements); }
    bool countParagraph() { return ++mParagraphs <= mLimits.paragraphs || stop(Paragraphs); }
    bool countPicture() { return ++mPictures <= mLimits.pictures || stop(Pictures); }
    // A count passed its limit, or the read was cancelled: reading again cannot help.
    bool refused() const { return mPastLimit || mRefused; }
    bool wasCancelled() const { return mCancelled; }
    // The counts, to take back what a part's first reading counted before it is read again.
    struct Counts {
        qint64 elements = 0, paragraphs = 0, pictures = 0;
    };
    Counts counts() const { return {mElements, mParagraphs, mPictures}; }
    void setCounts(const Counts &c) { mElements = c.elements, mParagraphs = c.paragraphs, mPictures = c.pictures; }
    // The Cancel and the progress of a read on a worker thread; null: none.
    void setControl(ReadControl *control) { mControl = control; }
    ReadControl *control() const { return mControl; }

    QStringList names() const;
    bool contains(const QString &name) const;
    // The part's bytes; false with errorString() when it is missing, too large or damaged.
    bool read(const QString &name, QByteArray &out, qint64 maxBytes = MaxZipPartBytes);

private:
    enum Count { Elements, Paragraphs, Pictures };
    bool cancelAsked() const { return mControl && mControl->cancel.load(std::memory_order_relaxed); }
    bool stop(Count what);
    ::zip *mZip = nullptr;
    QString mError;
    QHash<quint64, QByteArray> mRead;   // by index in the archive
    qint64 mInflated = 0;
    qint64 mInflatedLimit = 0;
    bool mPastLimit = false;
    bool mTooLarge = false;
    ReadLimits mLimits;
    qint64 mElements = 0, mParagraphs = 0, mPictures = 0;
    bool mRefused = false, mCancelled = false;
    ReadControl *mControl = nullptr;
};

} // namespace Office
