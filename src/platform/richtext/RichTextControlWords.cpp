// Rewriting one control word of an RTF text in place, by the tokenizer's
// own reading of control words.
#include "platform/richtext/ControlWords.h"
#include "platform/richtext/RtfParser.h"

#include <algorithm>

namespace RichText {

QString replaceControlWord(const QString &rtf, const QString &word, int from, int to) {
    QString out;
    out.reserve(rtf.size());
    const int n = int(rtf.size());
    int i = 0;
    while (i < n) {
        const QChar c = rtf.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= n) {
            out.append(c);
            ++i;
            continue;
        }
        const QChar d = rtf.at(i + 1);
        if (!(d.isLetter() && d.unicode() < 128)) {
            // A control symbol: \\ \{ \} \'hh and the like are copied whole.
            const int len = d == QLatin1Char('\'') ? 4 : 2;
            out.append(QStringView(rtf).mid(i, std::min(len, n - i)));
            i += len;
            continue;
        }
        const Rtf::Word w = Rtf::readWord(rtf, i);
        if (w.name == word && w.hasParam && w.param == from) {
            out.append(QLatin1Char('\\') + word + QString::number(to));
            // The delimiter (a blank, or the next character) is kept as read.
            int end = i + 1 + int(word.size());
            if (end < n && rtf.at(end) == QLatin1Char('-')) ++end;
            while (end < n && rtf.at(end).isDigit() && rtf.at(end).unicode() < 128) ++end;
            out.append(QStringView(rtf).mid(end, w.next - end));
        } else {
            out.append(QStringView(rtf).mid(i, w.next - i));
            if (w.name == QLatin1String("bin") && w.param > 0) {
                const int dataEnd = std::min(n, w.next + w.param);
                out.append(QStringView(rtf).mid(w.next, dataEnd - w.next));
                i = dataEnd;
                continue;
            }
        }
        i = w.next;
    }
    return out;
}

} // namespace RichText
