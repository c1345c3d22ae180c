/*
 * Writes office archives in memory and reads them back within budgets. For writing, zipParts gives
 * libzip one source per part: a part up to kFastDeflateBytes is left for libzip to deflate on
 * close, a larger one is deflated beforehand by several threads and served through a callback. For
 * reading, ZipReader copies the limits when it is constructed, charges each newly inflated part to
 * one running total and keeps its bytes for later reads. Failures come back as false, with the
 * reason in why or in the reader's error string.
 */
#include "platform/office/Zip.h"
#include "platform/SafeWrite.h"

#include <QFile>
#include <QLocale>
#include <QObject>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include <unistd.h>
#include <zip.h>
#include <zlib.h>

namespace Office {

const char *const kDiskFull = "There is not enough space on the disk. ";

bool isDiskFull(int systemError) { return systemError == ENOSPC || systemError == EDQUOT; }

QString writeFailure(int systemError, const QString &fallback) {
    if (isDiskFull(systemError)) return QString::fromLatin1(kDiskFull);
    if (systemError != 0) return QString::fromLocal8Bit(std::strerror(systemError));
    return fallback;
}

namespace {

void setWhy(QString *why, const QString &text) {
    if (why) *why = text;
}

} // namespace

// One set of limits for the whole process, handed out by reference. A ZipReader copies it in its
// constructor, so a change reaches readers made afterwards and not one that is already open.
// Nothing here locks it: change it while no other thread is constructing a reader.
ReadLimits &readLimits() {
    static ReadLimits limits;
    return limits;
}

// 1,572,864 bytes give "1.5 MB" and 12.6 MB gives "13 MB": two significant digits below ten, whole
// megabytes from there on.
QString megabytes(qint64 bytes) {
    if (bytes < 1024 * 1024) return QStringLiteral("%1 KB").arg(qRound64(double(bytes) / 1024.0));
    const double mb = double(bytes) / (1024.0 * 1024.0);
    return QStringLiteral("%1 MB").arg(mb >= 10 ? QString::number(qRound64(mb)) : QString::number(mb, 'g', 2));
}

// The locale is fixed, so the digits are grouped with commas whatever the user's own locale is.
QString countText(qint64 n) { return QLocale(QLocale::English).toString(n); }

// A part of many megabytes (a large model's document body) is deflated at
// the fastest level: a fraction of the time, for a file a little larger.
constexpr qsizetype kFastDeflateBytes = 4 * 1024 * 1024;

namespace {

// A large part deflated before the archive takes it, and its checksum.
struct Deflated {
    // Raw deflate data, without a zlib header or trailer.
    QByteArray bytes;
    // Taken over the uncompressed bytes, as a zip entry states it.
    uLong crc = 0;
    qint64 size = 0;   // the part's own bytes
};

// The part cut into slices that several threads deflate at once. Each slice
// is primed with the 32 KB of the part before it, so it finds the same
// repeats one pass would; a slice ends on a byte boundary (a sync flush)
// and the last one closes the stream, so the slices joined in their order
// are one deflate stream, and their checksums combine into the part's.
bool deflateInSlices(const QByteArray &in, Deflated &out) {
    constexpr qsizetype kSlice = 1024 * 1024;
    constexpr qsizetype kWindow = 32 * 1024;
    // Rounded up: 5 MB and one byte make six slices, the last of them a single byte. An empty part
    // would make none, and so no closed stream; partSource sends only parts above
    // kFastDeflateBytes here.
    const qsizetype count = (in.size() + kSlice - 1) / kSlice;
    std::vector<QByteArray> slices(static_cast<size_t>(count));
    std::vector<uLong> crcs(static_cast<size_t>(count));
    // Each index is handed out once, so a thread writes its own entries of slices and crcs without
    // a lock.
    std::atomic<qsizetype> next{0};
    std::atomic<bool> failed{false};
    const auto *whole = reinterpret_cast<const Bytef *>(in.constData());
    const auto work = [&] {
        z_stream z{};
        // The negative window bits ask for raw deflate, which is what a zip entry holds; level 1
        // is the fastest that still compresses.
        if (deflateInit2(&z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            failed = true;
            return;
        }
        for (qsizetype i = next++; i < count && !failed; i = next++) {
            const qsizetype at = i * kSlice;
            const qsizetype length = std::min(kSlice, in.size() - at);
            const qsizetype primer = std::min(at, kWindow);
            const bool last = i == count - 1;
            // The reset reuses the allocated state for the next slice. The dictionary has to be
            // set after it and before the first byte is deflated.
            deflateReset(&z);
            if (primer > 0 && deflateSetDictionary(&z, whole + at - primer, uInt(primer)) != Z_OK) {
                failed = true;
                break;
            }
            QByteArray &slice = slices[size_t(i)];
            // The bound is meant for a stream that is finished in one call; the extra bytes leave
            // room for the marker a sync flush appends, so that avail_out stays above 0 when all
            // went well.
            slice.resize(qsizetype(deflateBound(&z, uLong(length))) + 16);
            z.next_in = const_cast<Bytef *>(whole + at);
            z.avail_in = uInt(length);
            z.next_out = reinterpret_cast<Bytef *>(slice.data());
            z.avail_out = uInt(slice.size());
            const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
            // Room left after the flush shows it is complete.
            if (last ? rc != Z_STREAM_END : (rc != Z_OK || z.avail_in != 0 || z.avail_out == 0)) {
                failed = true;
                break;
            }
            slice.resize(slice.size() - qsizetype(z.avail_out));
            crcs[size_t(i)] = crc32(0, whole + at, uInt(length));
        }
        deflateEnd(&z);
    };
    // The calling thread works too: with ten slices and four cores, three helpers are started.
    // There are never more threads than slices.
    const int threads = int(std::min<qsizetype>(count, std::clamp(QThread::idealThreadCount(), 1, 8)));
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread &t : helpers) t.join();
    // Looked at after the joins, when no thread writes to the slices any more.
    if (failed) return false;
    qsizetype total = 0;
    for (const QByteArray &slice : slices) total += slice.size();
    out.bytes.clear();
    out.bytes.reserve(total);
    out.crc = crc32(0, nullptr, 0);
    for (qsizetype i = 0; i < count; ++i) {
        out.bytes += slices[size_t(i)];
        // Each slice is released as soon as it is joined, so the part is not held twice in full
        // until the end.
        slices[size_t(i)] = QByteArray();
        // Combining needs the uncompressed length of the slice being appended, which is shorter
        // than kSlice for the last one.
        out.crc = crc32_combine(out.crc, crcs[size_t(i)], z_off_t(std::min(kSlice, in.size() - i * kSlice)));
    }
    out.size = in.size();
    return true;
}

// The archive's source for a part deflated already: it states the method,
// sizes and checksum, so the archive stores the bytes as they are.
struct DeflatedSource {
    Deflated part;
    qsizetype at = 0;
    zip_error_t error;
};

// libzip drives this through commands: it asks for the stat, opens, reads until a read returns 0,
// closes and finally frees. The state belongs to the source once zip_source_function has
// succeeded, and the free command deletes it.
zip_int64_t serveDeflated(void *state, void *data, zip_uint64_t length, zip_source_cmd_t command) {
    auto *s = static_cast<DeflatedSource *>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        s->at = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const qsizetype n = qsizetype(std::min<zip_uint64_t>(length, zip_uint64_t(s->part.bytes.size() - s->at)));
        std::memcpy(data, s->part.bytes.constData() + s->at, size_t(n));
        s->at += n;
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *st = static_cast<zip_stat_t *>(data);
        zip_stat_init(st);
        st->size = zip_uint64_t(s->part.size);
        st->comp_size = zip_uint64_t(s->part.bytes.size());
        st->comp_method = ZIP_CM_DEFLATE;
        st->encryption_method = ZIP_EM_NONE;
        st->crc = zip_uint32_t(s->part.crc);
        // libzip goes by the fields whose bit is set here. Without the method, sizes and checksum
        // it could not take the data as already compressed.
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_CRC;
        return zip_int64_t(sizeof(*st));
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&s->error, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&s->error);
        delete s;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // Seeking is not in the list, so the bytes are served from front to back; -1 ends the
        // list.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// The archive's source for one part: a large one deflated here in slices at
// once, any other left to the archive to deflate as it is closed.
zip_source_t *partSource(zip_t *z, const QByteArray &bytes, QString *why) {
    if (bytes.size() <= kFastDeflateBytes)
        // The archive keeps pointing at the bytes until it is closed; parts outlives it.
        return zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    auto *state = new DeflatedSource;
    zip_error_init(&state->error);
    if (!deflateInSlices(bytes, state->part)) {
        zip_error_fini(&state->error);
        delete state;
        setWhy(why, QObject::tr("the document could not be compressed"));
        return nullptr;
    }
    zip_source_t *source = zip_source_function(z, serveDeflated, state);
    // Without a source nobody has taken over the state, so it is released here.
    if (!source) {
        zip_error_fini(&state->error);
        delete state;
    }
    return source;
}

} // namespace

bool zipParts(const ZipParts &parts, QByteArray &out, QString *why) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!source) {
        setWhy(why, QString::fromUtf8(zip_error_strerror(&error)));
        zip_error_fini(&error);
        return false;
    }
    // Closing or discarding the archive drops one reference to the source. This second one keeps
    // the finished bytes readable afterwards and is given back at the end.
    zip_source_keep(source);
    bool ok = false;
    zip_t *z = zip_open_from_source(source, ZIP_TRUNCATE, &error);
    if (z) {
        ok = true;
        for (const auto &[name, bytes] : parts) {
            QString failure;
            zip_source_t *part = partSource(z, bytes, &failure);
            const zip_int64_t index = part ? zip_file_add(z, name.toUtf8().constData(), part, ZIP_FL_ENC_UTF_8) : -1;
            if (index < 0) {
                // A source passes to the archive only when adding it succeeds; after a failure it
                // is still ours to free.
                if (part) zip_source_free(part);
                setWhy(why, failure.isEmpty() ? QString::fromUtf8(zip_strerror(z)) : failure);
                ok = false;
                break;
            }
        }
        // The small parts are compressed and the archive is written during the close, so this is
        // where most failures show. A failed close leaves the archive open, which is why it is
        // discarded below.
        if (ok && zip_close(z) != 0) {
            setWhy(why, QString::fromUtf8(zip_strerror(z)));
            ok = false;
        }
        if (!ok) zip_discard(z);
    } else {
        setWhy(why, QString::fromUtf8(zip_error_strerror(&error)));
    }
    if (ok && zip_source_open(source) == 0) {
        zip_source_seek(source, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(source);
        zip_source_seek(source, 0, SEEK_SET);
        out.resize(qsizetype(std::max<zip_int64_t>(size, 0)));
        ok = size >= 0 && zip_source_read(source, out.data(), zip_uint64_t(out.size())) == size;
        zip_source_close(source);
        if (!ok) setWhy(why, QObject::tr("the archive could not be assembled"));
    } else if (ok) {
        setWhy(why, QObject::tr("the archive could not be assembled"));
        ok = false;
    }
    zip_source_free(source);
    zip_error_fini(&error);
    return ok;
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *why, int *systemError) {
    // Synced before the rename, so a disk that allocates late and reports
    // that it is full there never puts a short file in place.
    int code = 0;
    const QString failure = SafeWrite::writeFile(path, bytes, &code);
    // Set on success as well, so the caller's variable never keeps an old code.
    if (systemError) *systemError = code;
    if (failure.isEmpty()) return true;
    setWhy(why, writeFailure(code, failure));
    return false;
}

// A failed open leaves mZip null with the reason in mError; the other methods check for that.
// ZIP_CHECKCONS makes libzip compare the directory with the entries' own headers and refuse a file
// where they disagree.
ZipReader::ZipReader(const QString &path) : mInflatedLimit(readLimits().inflatedBytes), mLimits(readLimits()) {
    int err = 0;
    mZip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!mZip) {
        zip_error_t e;
        zip_error_init_with_code(&e, err);
        mError = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
    }
}

ZipReader::~ZipReader() {
    if (mZip) zip_discard(mZip);
}

QStringList ZipReader::names() const {
    QStringList out;
    if (!mZip) return out;
    // An entry whose name cannot be had is left out, so the list may be shorter than the number of
    // entries.
    const zip_int64_t n = zip_get_num_entries(mZip, 0);
    for (zip_int64_t i = 0; i < n; ++i)
        if (const char *name = zip_get_name(mZip, zip_uint64_t(i), ZIP_FL_ENC_GUESS)) out.append(QString::fromUtf8(name));
    return out;
}

bool ZipReader::contains(const QString &name) const {
    return mZip && zip_name_locate(mZip, name.toUtf8().constData(), ZIP_FL_ENC_GUESS) >= 0;
}

// Returns false in each case, so that the count functions can end in "|| stop(...)". Cancel is
// looked at first and wins over a limit's text. mRefused is not reset, so the reader stays
// refused.
bool ZipReader::stop(Count what) {
    mRefused = true;
    if (cancelAsked()) {
        mCancelled = true;
        mError = QObject::tr("the reading was cancelled");
        return false;
    }
    switch (what) {
    case Elements:
        mError = QObject::tr("it holds more than %1 elements, far more than any real document or workbook has")
                     .arg(countText(mLimits.elements));
        break;
    case Paragraphs:
        mError = QObject::tr("it holds more than %1 paragraphs, far more than any real document has")
                     .arg(countText(mLimits.paragraphs));
        break;
    case Pictures:
        mError = QObject::tr("it shows more than %1 pictures, far more than any real document does")
                     .arg(countText(mLimits.pictures));
        break;
    }
    return false;
}

// The checks run from cheap to costly: the directory, the kept parts, the two size limits, then
// the inflating. errorString() is not cleared on success, so it means something only after false.
// maxBytes must not be negative, since it is compared as unsigned.
bool ZipReader::read(const QString &name, QByteArray &out, qint64 maxBytes) {
    out.clear();
    mTooLarge = false;
    if (!mZip) return false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(mZip, name.toUtf8().constData(), ZIP_FL_ENC_GUESS, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        mError = QObject::tr("the part %1 is missing").arg(name);
        return false;
    }
    // This comes before the size checks, so maxBytes has no effect on a part that is already kept.
    if (const auto it = mRead.constFind(st.index); it != mRead.cend()) {
        out = it.value();   // shared, not copied
        return true;
    }
    if (st.size > zip_uint64_t(maxBytes)) {
        mError = QObject::tr("the part %1 is too large").arg(name);
        mTooLarge = true;
        return false;
    }
    // With a limit of 256 MB and 250 MB used, a 7 MB part is refused and mPastLimit stays set for
    // this reader, while mTooLarge is cleared by the next read.
    if (st.size > zip_uint64_t(std::max<qint64>(0, mInflatedLimit - mInflated))) {
        mTooLarge = true;
        mError = QObject::tr("its parts inflate to more than %1, far more than any real document or workbook needs")
                     .arg(megabytes(mInflatedLimit));
        mPastLimit = true;
        return false;
    }
    zip_file_t *f = zip_fopen_index(mZip, st.index, 0);
    if (!f) {
        mError = QString::fromUtf8(zip_strerror(mZip));
        return false;
    }
    // One byte more than stated shows a directory that lies about the size.
    out.resize(qsizetype(st.size) + 1);
    // For a stated size of 100 the buffer has 101 bytes: getting 101 means there is more than
    // stated, 99 that there is less, and -1 that inflating failed. All three count as damaged.
    const zip_int64_t got = zip_fread(f, out.data(), zip_uint64_t(out.size()));
    zip_fclose(f);
    if (got != zip_int64_t(st.size)) {
        mError = QObject::tr("the part %1 is damaged").arg(name);
        out.clear();
        return false;
    }
    out.resize(qsizetype(got));
    // Charged only after a full read, together with keeping the bytes, so each kept part counts
    // once.
    mInflated += got;
    mRead.insert(st.index, out);
    return true;
}

} // namespace Office
