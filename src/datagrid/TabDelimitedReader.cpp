// The checked reader of the data grid's tab-delimited import.
#include "datagrid/TabDelimitedReader.h"

#include <QFile>
#include <QStringDecoder>

namespace DataGridImport {

namespace {
// A text file of alternatives larger than this is not one a user typed or exported.
constexpr qint64 kMaxBytes = 256LL * 1024 * 1024;

QString decode(const QByteArray &bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    // Spreadsheets often save in the system's single-byte code page.
    return QString::fromLatin1(bytes);
}
} // namespace

QStringList splitFields(const QString &line, int count) {
    QStringList fields;
    int start = 0;
    for (int i = 1; i < count; ++i) {
        const int tab = start <= line.size() ? line.indexOf(QLatin1Char('\t'), start) : -1;
        if (tab < 0) {
            fields << (start <= line.size() ? line.mid(start) : QString());
            start = int(line.size()) + 1;
            continue;
        }
        fields << line.mid(start, tab - start);
        start = tab + 1;
    }
    if (count > 0) fields << (start <= line.size() ? line.mid(start) : QString());
    return fields;
}

ReadResult readTabDelimited(const QString &path, int objectives, const std::function<bool(const QString &)> &mismatch) {
    ReadResult r;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("The file \"%1\" could not be read: %2").arg(path, file.errorString());
        return r;
    }
    if (file.size() > kMaxBytes) {
        r.error = QStringLiteral("The file \"%1\" is too large to be a tab delimited file of alternatives.").arg(path);
        return r;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        r.error = QStringLiteral("The file \"%1\" could not be read: %2").arg(path, file.errorString());
        return r;
    }
    if (bytes.contains('\0')) {
        r.error = QStringLiteral("The file \"%1\" is not a text file.").arg(path);
        return r;
    }
    QString text = decode(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    bool shortLines = false;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.isEmpty()) continue;   // blank lines (a trailing line end) carry no alternative
        const int fields = int(line.count(QLatin1Char('\t'))) + 1;
        if (fields == objectives + 1 || fields == objectives + 2) {
            if (fields == objectives + 2) r.costField = true;
            else shortLines = true;
            if (r.lines.size() >= kMaxLines) {
                r.lines.clear();
                r.error = QStringLiteral("The file \"%1\" has more than %2 lines of alternatives.").arg(path).arg(kMaxLines);
                return r;
            }
            r.lines << line;
            continue;
        }
        if (!mismatch(line)) break;
    }
    if (r.costField && shortLines) {
        // Splitting the lines without a cost as if they had one would shift every datum by a column.
        r.lines.clear();
        r.error = QStringLiteral("Some lines of the file \"%1\" have a cost field and others do not; "
                                 "every line must have the same fields.")
                      .arg(path);
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace DataGridImport
