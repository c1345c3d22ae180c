// Single- and double-byte code pages of RTF's \'hh escapes: 1252 from a table
// of ours, every other page through the C library's iconv.
#pragma once
#include <QByteArray>
#include <QString>

namespace RichText::CodePages {

// Decodes bytes of the code page; bytes that do not convert become U+FFFD.
QString decode(const QByteArray &bytes, int codePage);

// The Windows-1252 byte of a character, or -1 when the page has none.
int toCp1252(char16_t c);

// The code page of an RTF font charset (\fcharsetN), or 0 when it names none
// (ANSI and the default charset take the document's \ansicpg).
int ofCharset(int charset);

} // namespace RichText::CodePages
