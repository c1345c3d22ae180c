#include "platform/richtext/CodePages.h"

#include <QHash>
#include <iconv.h>
#include <mutex>

namespace RichText::CodePages {

namespace {

// 0x80..0x9F of Windows-1252; 0 marks a byte without a character.
constexpr char16_t kHigh1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString decodeIconv(const QByteArray &bytes, int codePage) {
    const QByteArray name = "CP" + QByteArray::number(codePage);
    iconv_t cd = iconv_open("UTF-16LE", name.constData());
    if (cd == iconv_t(-1)) {
        // An unknown page: keep what Latin-1 makes of the bytes.
        return QString::fromLatin1(bytes);
    }
    QString out;
    out.reserve(bytes.size());
    QByteArray in = bytes;
    char *inp = in.data();
    size_t inLeft = size_t(in.size());
    QByteArray buf(int(inLeft * 4 + 8), '\0');
    while (inLeft > 0) {
        char *outp = buf.data();
        size_t outLeft = size_t(buf.size());
        const size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
        const qsizetype produced = (buf.size() - qsizetype(outLeft)) / 2;
        out.append(reinterpret_cast<const QChar *>(buf.constData()), produced);
        if (r == size_t(-1)) {
            // A byte that does not convert (or a lead byte without its second): skip it.
            out.append(QChar(0xFFFD));
            ++inp;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

} // namespace

QString decode(const QByteArray &bytes, int codePage) {
    if (codePage == 1252 || codePage <= 0) {
        QString out;
        out.reserve(bytes.size());
        for (char ch : bytes) {
            const auto b = static_cast<unsigned char>(ch);
            if (b >= 0x80 && b < 0xA0) {
                const char16_t c = kHigh1252[b - 0x80];
                out.append(c ? QChar(c) : QChar(0xFFFD));
            } else {
                out.append(QChar(char16_t(b)));
            }
        }
        return out;
    }
    return decodeIconv(bytes, codePage);
}

int toCp1252(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh1252[i] == c && c != 0) return 0x80 + i;
    return -1;
}

int ofCharset(int charset) {
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 0;
    }
}

} // namespace RichText::CodePages
