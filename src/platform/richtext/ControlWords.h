// Rewriting control words of an RTF text in place.
#pragma once
#include <QString>

namespace RichText {

// The RTF text with every control word \<word>N whose number is from
// replaced by \<word>to; escaped text ("\\fs24" typed by a user), longer
// numbers (\fs240) and the data of \bin stay as they are.
QString replaceControlWord(const QString &rtf, const QString &word, int from, int to);

} // namespace RichText
