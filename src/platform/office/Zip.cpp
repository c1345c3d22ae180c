#include "platform/office/Zip.h"

#include <QFile>
#include <QObject>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>
#include <zip.h>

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

ReadLimits &readLimits() {
    static ReadLimits limits;
    return limits;
}

QString megabytes(qint64 bytes) {
    if (bytes < 1024 * 1024) return QStringLiteral("%1 KB").arg(qRound64(double(bytes) / 1024.0));
    const double mb = double(bytes) / (1024.0 * 1024.0);
    return QStringLiteral("%1 MB").arg(mb >= 10 ? QString::number(qRound64(mb)) : QString::number(mb, 'g', 2));
}

constexpr qsizetype kFastDeflateBytes = 4 * 1024 * 1024;

bool zipParts(const ZipParts &parts, QByteArray &out, QString *why) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!source) {
        setWhy(why, QString::fromUtf8(zip_error_strerror(&error)));
        zip_error_fini(&error);
        return false;
    }
    zip_source_keep(source);
    bool ok = false;
    zip_t *z = zip_open_from_source(source, ZIP_TRUNCATE, &error);
    if (z) {
        ok = true;
        for (const auto &[name, bytes] : parts) {
            // The archive keeps pointing at the bytes until it is closed; parts outlives it.
            zip_source_t *part = zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0);
            const zip_int64_t index = part ? zip_file_add(z, name.toUtf8().constData(), part, ZIP_FL_ENC_UTF_8) : -1;
            if (index < 0) {
                if (part) zip_source_free(part);
                setWhy(why, QString::fromUtf8(zip_strerror(z)));
                ok = false;
                break;
            }
            // A part of many megabytes (a large model's document body) is
            // deflated at the fastest level: a fraction of the time, for a
            // file a little larger.
            if (bytes.size() > kFastDeflateBytes) zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
        }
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
    if (systemError) *systemError = 0;
    QSaveFile f(path);
    // The system's code is taken where the call failed: the texts Qt gives
    // for a full disk vary by the step that met it.
    const auto failed = [&](int code) {
        if (systemError) *systemError = code;
        setWhy(why, writeFailure(code, f.errorString()));
        f.cancelWriting();
        return false;
    };
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return failed(errno);
    const int fd = int(f.handle());
    const char *at = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed(errno);
        }
        at += n;
        left -= n;
    }
    // A disk that allocates late reports that it is full here; the rename
    // must not put a short file in place.
    if (::fsync(fd) != 0) return failed(errno);
    errno = 0;
    if (!f.commit()) return failed(errno);
    return true;
}

ZipReader::ZipReader(const QString &path) : mInflatedLimit(readLimits().inflatedBytes) {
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
    const zip_int64_t n = zip_get_num_entries(mZip, 0);
    for (zip_int64_t i = 0; i < n; ++i)
        if (const char *name = zip_get_name(mZip, zip_uint64_t(i), ZIP_FL_ENC_GUESS)) out.append(QString::fromUtf8(name));
    return out;
}

bool ZipReader::contains(const QString &name) const {
    return mZip && zip_name_locate(mZip, name.toUtf8().constData(), ZIP_FL_ENC_GUESS) >= 0;
}

bool ZipReader::read(const QString &name, QByteArray &out, qint64 maxBytes) {
    out.clear();
    if (!mZip) return false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(mZip, name.toUtf8().constData(), ZIP_FL_ENC_GUESS, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        mError = QObject::tr("the part %1 is missing").arg(name);
        return false;
    }
    if (const auto it = mRead.constFind(st.index); it != mRead.cend()) {
        out = it.value();   // shared, not copied
        return true;
    }
    if (st.size > zip_uint64_t(maxBytes)) {
        mError = QObject::tr("the part %1 is too large").arg(name);
        return false;
    }
    if (st.size > zip_uint64_t(std::max<qint64>(0, mInflatedLimit - mInflated))) {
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
    const zip_int64_t got = zip_fread(f, out.data(), zip_uint64_t(out.size()));
    zip_fclose(f);
    if (got != zip_int64_t(st.size)) {
        mError = QObject::tr("the part %1 is damaged").arg(name);
        out.clear();
        return false;
    }
    out.resize(qsizetype(got));
    mInflated += got;
    mRead.insert(st.index, out);
    return true;
}

} // namespace Office
