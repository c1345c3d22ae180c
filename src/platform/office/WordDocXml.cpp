/*
 * Reads an XML document held in memory as a stream of start and end elements, moving one pointer
 * through its UTF-8 bytes. readNext steps to the next token; it checks character data on the way
 * but drops it, so a caller that wants text calls readElementText on the start element. Names stay
 * views into the source bytes, while attribute values are decoded into one buffer that the next
 * start element reuses. Open elements and namespace declarations sit on two stacks. An error is
 * final: from then on readNext returns Invalid.
 */
#include "platform/office/WordDocXml.h"
#include "platform/office/WordPackage.h"

#include <array>
#include <cstring>

namespace Office {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Bytes by class: 1 a letter or '_' (may begin a name), 2 a digit, '.' or
// '-' (may follow), 4 a byte of character data that needs no look (ASCII,
// printable, none of < & ] and neither quote).
constexpr std::array<unsigned char, 256> kClass = [] {
    // The classes are bits and may combine: 'a' holds 1 and 4, a digit 2 and 4. Bytes from 0x80 up
    // keep 0, so a name with a letter outside ASCII is refused.
    std::array<unsigned char, 256> t{};
    for (int c = 0x20; c < 0x80; ++c)
        if (c != '<' && c != '&' && c != ']' && c != '"' && c != '\'') t[size_t(c)] = 4;
    for (int c = 'a'; c <= 'z'; ++c) t[size_t(c)] |= 1;
    for (int c = 'A'; c <= 'Z'; ++c) t[size_t(c)] |= 1;
    t['_'] |= 1;
    for (int c = '0'; c <= '9'; ++c) t[size_t(c)] |= 2;
    t['.'] |= 2;
    t['-'] |= 2;
    return t;
}();

// p must not lie past end: the difference is taken as unsigned and would wrap to a huge length.
bool startsWith(const char *p, const char *end, const char *s) {
    const size_t n = std::strlen(s);
    return size_t(end - p) >= n && std::memcmp(p, s, n) == 0;
}

const char *find(const char *p, const char *end, const char *s) {
    const size_t n = std::strlen(s);
    for (; size_t(end - p) >= n; ++p)
        if (*p == *s && std::memcmp(p, s, n) == 0) return p;
    return nullptr;
}

// Needed for numeric references, which can spell values that valid UTF-8 cannot hold, such as the
// surrogate 0xD800; zero is refused too.
bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// A value above 0xFFFF takes two UTF-16 units: 0x1F600 becomes 0xD83D, 0xDE00.
void appendUcs4(QString &out, char32_t c) {
    if (c > 0xFFFF) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else {
        out += QChar(char16_t(c));
    }
}

} // namespace

// Nothing here copies xml: names and positions point into its bytes, so that data must stay alive
// and unchanged while the reader is used. A failure found here shows at the first readNext, which
// then returns Invalid.
WordDocXml::WordDocXml(const QByteArray &xml) : mBegin(xml.constData()), mPos(mBegin), mEnd(mBegin + xml.size()) {
    // Checked once for the whole input, so that the later steps may pass over bytes from 0x80 up
    // without looking at how they are put together.
    if (!xml.isValidUtf8()) {
        fail();
        return;
    }
    if (startsWith(mPos, mEnd, "\xEF\xBB\xBF")) mPos += 3;
    // The declaration: UTF-8 is all this reads.
    if (startsWith(mPos, mEnd, "<?xml") && mPos + 5 < mEnd && isSpace(mPos[5])) {
        const char *close = find(mPos, mEnd, "?>");
        if (!close) {
            fail();
            return;
        }
        // Lower case makes "UTF-8" and "utf-8" compare equal. A declaration that names no encoding
        // is accepted; one with "utf-16" fails, since the value must begin with the quoted utf-8.
        const QByteArray decl = QByteArray(mPos, close - mPos).toLower();
        const qsizetype at = decl.indexOf("encoding");
        if (at >= 0) {
            const qsizetype q = decl.indexOf('=', at);
            const QByteArray rest = q < 0 ? QByteArray() : decl.mid(q + 1).trimmed();
            if (!rest.startsWith("\"utf-8\"") && !rest.startsWith("'utf-8'")) {
                fail();
                return;
            }
        }
        mPos = close + 2;
    }
}

// The document's own namespaces share the constants' text, so that the
// reader's comparisons with them find the same characters at once.
QString WordDocXml::interned(QStringView uri) {
    for (const QString *known : {&kW, &kR, &kWp, &kA, &kPic})
        if (uri == *known) return *known;
    return uri.toString();
}

// Gives the end token the same name and namespace its start had, taken from the stack. The
// element's own declarations are only marked for removal, because mUri may point at one of them;
// the next readNext drops them.
WordDocXml::TokenType WordDocXml::endInnermost() {
    const Open top = mOpen.back();
    mOpen.pop_back();
    mName = top.local;
    mUri = top.uri;
    mTrim = top.namespaces;
    mToken = QXmlStreamReader::EndElement;
    return mToken;
}

WordDocXml::TokenType WordDocXml::fail() {
    mError = true;
    mToken = QXmlStreamReader::Invalid;
    return mToken;
}

WordDocXml::TokenType WordDocXml::readNext() {
    // Reading on after the end of the document is an error as well, so a loop that misses
    // EndDocument gets Invalid.
    if (mError || mToken == QXmlStreamReader::EndDocument) return fail();
    if (mTrim != size_t(-1)) {
        // The cached namespace may belong to an entry that is about to go.
        if (mTrim != mNamespaces.size()) mCacheValid = false;
        mNamespaces.resize(mTrim);
        mTrim = size_t(-1);
    }
    // "<a/>" was reported as a start element; its end follows here without any bytes being read.
    if (mPendingEnd) {
        mPendingEnd = false;
        return endInnermost();
    }
    for (;;) {
        if (mPos >= mEnd) {
            // The input may end only when every element is closed and there was a root; an empty
            // input therefore fails.
            if (!mOpen.empty() || !mSeenRoot) return fail();
            mToken = QXmlStreamReader::EndDocument;
            return mToken;
        }
        if (*mPos != '<') {
            if (mOpen.empty()) {   // between the top-level constructs: blanks only
                if (!isSpace(*mPos)) return fail();
                ++mPos;
                continue;
            }
            // The text is decoded just to check its characters and references; no token reports
            // it.
            mScratch.truncate(0);
            if (!text(mPos, mEnd, mScratch, 0)) return fail();
            continue;
        }
        if (startsWith(mPos, mEnd, "<?")) {
            const char *close = find(mPos + 2, mEnd, "?>");
            // A second declaration, or one not at the start, is an error.
            if (!close || (startsWith(mPos, mEnd, "<?xml") && mPos + 5 < mEnd && (isSpace(mPos[5]) || mPos[5] == '?')))
                return fail();
            mPos = close + 2;
            continue;
        }
        if (startsWith(mPos, mEnd, "<!--")) {
            // The first "--" after the opening must belong to "-->", so "<!-- a -- b -->" fails.
            const char *close = find(mPos + 4, mEnd, "--");
            if (!close || close + 2 >= mEnd || close[2] != '>') return fail();
            mPos = close + 3;
            continue;
        }
        if (startsWith(mPos, mEnd, "<![CDATA[")) {
            if (mOpen.empty()) return fail();
            mScratch.truncate(0);
            if (!cdata(mScratch)) return fail();
            continue;
        }
        // Must come after the tests for comments and CDATA, which begin with "<!" too. With no
        // document type there are no entities to expand beyond the five predefined ones.
        if (startsWith(mPos, mEnd, "<!")) return fail();   // a document type declaration, or worse
        if (startsWith(mPos, mEnd, "</")) return endElement();
        return startElement();
    }
}

// Takes a name with at most one colon, neither first nor last, and leaves p behind it. Since the
// bytes are all ASCII, the Latin-1 view is exact.
bool WordDocXml::name(const char *&p, QLatin1StringView &out) {
    const char *start = p;
    if (p >= mEnd) return false;
    if (!(kClass[uchar(*p)] & 1)) return false;
    int colons = 0;
    ++p;
    while (p < mEnd) {
        const uchar c = uchar(*p);
        if (kClass[c] & 3) {
            ++p;
        } else if (c == ':') {
            ++colons;
            ++p;
        } else {
            break;
        }
    }
    if (colons > 1 || p[-1] == ':') return false;
    out = QLatin1StringView(start, p - start);
    return true;
}

namespace {
void split(QLatin1StringView qualified, QLatin1StringView &prefix, QLatin1StringView &local) {
    const void *at = std::memchr(qualified.data(), ':', size_t(qualified.size()));
    const qsizetype colon = at ? static_cast<const char *>(at) - qualified.data() : -1;
    if (colon < 0) {
        prefix = QLatin1StringView();
        local = qualified;
    } else {
        prefix = qualified.first(colon);
        local = qualified.sliced(colon + 1);
    }
}
} // namespace

// Finds the namespace a prefix stands for at this point. A null result with ok true means no
// namespace; ok false means the prefix was never declared.
const QString *WordDocXml::resolve(QLatin1StringView prefix, bool element, bool &ok) const {
    ok = true;
    if (prefix.isEmpty() && !element) return nullptr;   // an attribute without a prefix has no namespace
    // Almost every name has the prefix of the one before.
    if (mCacheValid && mCachePrefix == prefix) return mCacheUri;
    if (prefix == QLatin1StringView("xml")) return &mXmlUri;
    // Searched from the newest entry, so an inner declaration hides an outer one of the same
    // prefix.
    for (auto it = mNamespaces.rbegin(); it != mNamespaces.rend(); ++it)
        if (it->prefix == prefix) {
            mCacheValid = true;
            mCachePrefix = prefix;
            // An empty URI comes from xmlns="", which takes the default namespace away again.
            mCacheUri = it->uri.isEmpty() ? nullptr : &it->uri;
            return mCacheUri;
        }
    ok = prefix.isEmpty();   // no default namespace: none; an undeclared prefix: an error
    return nullptr;
}

// Works in two passes: first all attributes are read, then declarations are entered and prefixes
// resolved. In <p:a p:x="1" xmlns:p="u"> the prefix is used twice before its declaration appears.
WordDocXml::TokenType WordDocXml::startElement() {
    if (mSeenRoot && mOpen.empty()) return fail();   // a second document element
    const char *p = mPos + 1;
    QLatin1StringView qualified;
    if (!name(p, qualified)) return fail();
    mAttributes.clear();
    mValues.truncate(0);   // keeps its room
    bool empty = false;
    for (;;) {
        const char *before = p;
        while (p < mEnd && isSpace(*p)) ++p;
        if (p >= mEnd) return fail();
        if (*p == '>') {
            ++p;
            break;
        }
        if (*p == '/') {
            if (p + 1 >= mEnd || p[1] != '>') return fail();
            p += 2;
            empty = true;
            break;
        }
        if (p == before) return fail();   // attributes are parted by blanks
        Attribute a;
        if (!name(p, a.qualified)) return fail();
        while (p < mEnd && isSpace(*p)) ++p;
        if (p >= mEnd || *p != '=') return fail();
        ++p;
        while (p < mEnd && isSpace(*p)) ++p;
        if (p >= mEnd || (*p != '"' && *p != '\'')) return fail();
        const char quote = *p++;
        // An offset, not a pointer, since mValues may move as it grows. For x="12" y="345" the
        // buffer holds "12345": x is at 0 with size 2, y at 2 with size 3.
        a.at = mValues.size();
        if (!text(p, mEnd, mValues, quote)) return fail();
        a.size = mValues.size() - a.at;
        ++p;   // the closing quote
        split(a.qualified, a.prefix, a.local);
        a.declaration = a.qualified == QLatin1StringView("xmlns") || a.prefix == QLatin1StringView("xmlns");
        // The declaration may bind the cached prefix to another namespace.
        if (a.declaration) mCacheValid = false;
        for (const Attribute &o : mAttributes)
            if (o.qualified == a.qualified) return fail();
        mAttributes.push_back(a);
    }
    // Taken before this element's declarations are pushed: the stack is cut back to this size
    // after its end.
    const size_t outside = mNamespaces.size();
    for (const Attribute &a : mAttributes) {
        if (!a.declaration) continue;
        const QStringView v = QStringView(mValues).mid(a.at, a.size);
        if (a.qualified == QLatin1StringView("xmlns")) {
            mNamespaces.push_back({QLatin1StringView(), interned(v)});
        } else if (a.prefix == QLatin1StringView("xmlns")) {
            // A prefix cannot be undeclared with an empty value, unlike the default namespace, and
            // xmlns itself cannot be bound.
            if (v.isEmpty() || a.local == QLatin1StringView("xmlns")) return fail();
            mNamespaces.push_back({a.local, interned(v)});
        }
    }
    QLatin1StringView prefix, local;
    split(qualified, prefix, local);
    bool ok = true;
    const QString *uri = resolve(prefix, true, ok);
    if (!ok) return fail();
    for (Attribute &a : mAttributes) {
        if (a.declaration) continue;
        a.uri = resolve(a.prefix, false, ok);
        if (!ok) return fail();
    }
    // Two attributes of one name in one namespace, under two prefixes.
    for (size_t i = 0; i < mAttributes.size(); ++i)
        for (size_t j = i + 1; j < mAttributes.size(); ++j)
            if (mAttributes[i].uri && mAttributes[i].uri == mAttributes[j].uri && mAttributes[i].local == mAttributes[j].local)
                return fail();
    mOpen.push_back({qualified, uri, local, outside});
    mSeenRoot = true;
    mPendingEnd = empty;
    mName = local;
    mUri = uri;
    mPos = p;
    mToken = QXmlStreamReader::StartElement;
    return mToken;
}

// The end tag has to repeat the start tag's name as written, prefix included; comparing with the
// innermost open element enforces the nesting.
WordDocXml::TokenType WordDocXml::endElement() {
    const char *p = mPos + 2;
    QLatin1StringView qualified;
    if (!name(p, qualified)) return fail();
    while (p < mEnd && isSpace(*p)) ++p;
    if (p >= mEnd || *p != '>' || mOpen.empty() || mOpen.back().qualified != qualified) return fail();
    mPos = p + 1;
    return endInnermost();
}

// Decodes character data (quote 0) up to '<' or the end, or an attribute value up to its closing
// quote, and appends it to out. p is left on the stopping byte, not behind it. Plain stretches are
// collected from run and appended in one piece; references and blanks that change are handled
// singly.
bool WordDocXml::text(const char *&p, const char *end, QString &out, char quote) {
    const char *run = p;
    bool ascii = true;   // the run so far: Latin-1 is a plain widening
    auto flush = [&](const char *to) {
        if (to <= run) return;
        if (ascii) out.append(QLatin1StringView(run, to - run));
        else out += QString::fromUtf8(run, to - run);
        ascii = true;
    };
    while (p < end) {
        const uchar c = uchar(*p);
        if (kClass[c] & 4) {
            ++p;
            continue;
        }
        // In a value only the quote that opened it ends it; in character data both are ordinary.
        if ((c == '"' || c == '\'') && char(c) != quote) {
            ++p;
            continue;
        }
        if (c >= 0x80 && c != 0xEF) {
            ascii = false;
            ++p;
            continue;
        }
        if (c == '<') {
            if (quote) return false;
            break;
        }
        if (quote && char(c) == quote) break;
        if (c == ']') {
            // "]]>" may not stand in character data, but is allowed in an attribute value.
            if (!quote && startsWith(p, end, "]]>")) return false;
            ++p;
            continue;
        }
        if (c == 0xEF) {   // U+FFFE and U+FFFF are no characters
            if (p + 2 < end && uchar(p[1]) == 0xBF && (uchar(p[2]) == 0xBE || uchar(p[2]) == 0xBF)) return false;
            ascii = false;
            ++p;
            continue;
        }
        flush(p);
        if (c == '&') {
            // The search for ';' stops after 12 bytes, so a stray '&' doesn't scan the rest of the
            // document.
            const char *semi = p + 1;
            while (semi < end && semi - p < 12 && *semi != ';') ++semi;
            if (semi >= end || *semi != ';') return false;
            const QByteArrayView ref(p + 1, semi - p - 1);
            if (ref == "lt") out += QLatin1Char('<');
            else if (ref == "gt") out += QLatin1Char('>');
            else if (ref == "amp") out += QLatin1Char('&');
            else if (ref == "quot") out += QLatin1Char('"');
            else if (ref == "apos") out += QLatin1Char('\'');
            else if (ref.size() > 1 && ref[0] == '#') {
                const bool hex = ref[1] == 'x';
                const QByteArrayView digits = ref.sliced(hex ? 2 : 1);
                // Eight digits at most keep v from overflowing: FFFFFFFF just fits into 32 bits,
                // and 99999999 is well below.
                if (digits.isEmpty() || digits.size() > 8) return false;
                char32_t v = 0;
                for (const char d : digits) {
                    int h = -1;
                    if (d >= '0' && d <= '9') h = d - '0';
                    else if (hex && d >= 'a' && d <= 'f') h = d - 'a' + 10;
                    else if (hex && d >= 'A' && d <= 'F') h = d - 'A' + 10;
                    if (h < 0) return false;
                    v = v * (hex ? 16 : 10) + char32_t(h);
                }
                if (!isXmlChar(v)) return false;
                // Appended as it is: "&#10;" in an attribute stays a line break, whereas a raw one
                // becomes a space.
                appendUcs4(out, v);
            } else {
                return false;   // no other entity is declared
            }
            p = semi + 1;
        } else if (c == '\r') {
            // A line end is "\n" in the text; in an attribute any blank is a space.
            ++p;
            // "\r\n" counts as one line end, so it gives one character.
            if (p < end && *p == '\n') ++p;
            out += quote ? QLatin1Char(' ') : QLatin1Char('\n');
        } else if (c == '\t' || c == '\n') {
            ++p;
            out += quote ? QLatin1Char(' ') : QLatin1Char(char(c));
        } else {
            return false;   // a control character
        }
        run = p;
    }
    // A value must meet its closing quote. Character data may reach the end here; the callers then
    // fail because the element is still open.
    if (quote && p >= end) return false;
    flush(p);
    return true;
}

// Expects mPos at "<![CDATA[", nine bytes. References and '<' are not interpreted inside, so only
// forbidden characters and line ends need care.
bool WordDocXml::cdata(QString &out) {
    const char *p = mPos + 9;
    const char *close = find(p, mEnd, "]]>");
    if (!close) return false;
    for (const char *q = p; q < close; ++q) {
        const uchar c = uchar(*q);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
        if (c == 0xEF && q + 2 < close && uchar(q[1]) == 0xBF && (uchar(q[2]) == 0xBE || uchar(q[2]) == 0xBF)) return false;
    }
    QString t = QString::fromUtf8(p, close - p);
    if (t.contains(QLatin1Char('\r'))) {
        // The pairs go first; otherwise "\r\n" would turn into two line breaks.
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    out += t;
    mPos = close + 3;
    return true;
}

// Moves to the next child and returns false at the parent's end, which is then consumed. The
// caller must finish each child, by skipCurrentElement or readElementText, or the next call goes
// down into that child.
bool WordDocXml::readNextStartElement() {
    while (readNext() != QXmlStreamReader::Invalid) {
        if (isEndElement() || mToken == QXmlStreamReader::EndDocument) return false;
        if (isStartElement()) return true;
    }
    return false;
}

// Starts at depth 1 for the start element the reader stands on and stops on its matching end. An
// empty element works too, as its end is reported separately.
void WordDocXml::skipCurrentElement() {
    int depth = 1;
    while (depth && readNext() != QXmlStreamReader::Invalid) {
        if (isEndElement()) --depth;
        else if (isStartElement()) ++depth;
    }
}

// Scans the bytes itself, since readNext would drop the text. Pieces around comments, CDATA and
// processing instructions are joined: "a<!--x-->b" gives "ab". On success the reader stands on the
// end element. An empty result can also mean failure, so the error state tells the two apart.
QString WordDocXml::readElementText() {
    if (!isStartElement()) return QString();
    QString out;
    if (mPendingEnd) {
        readNext();
        return out;
    }
    for (;;) {
        if (mPos >= mEnd) {
            fail();
            return QString();
        }
        if (*mPos != '<') {
            if (!text(mPos, mEnd, out, 0)) {
                fail();
                return QString();
            }
            continue;
        }
        if (startsWith(mPos, mEnd, "</")) {
            endElement();
            return mError ? QString() : out;
        }
        if (startsWith(mPos, mEnd, "<![CDATA[")) {
            if (!cdata(out)) {
                fail();
                return QString();
            }
            continue;
        }
        if (startsWith(mPos, mEnd, "<!--")) {
            const char *close = find(mPos + 4, mEnd, "--");
            if (!close || close + 2 >= mEnd || close[2] != '>') {
                fail();
                return QString();
            }
            mPos = close + 3;
            continue;
        }
        if (startsWith(mPos, mEnd, "<?")) {
            const char *close = find(mPos + 2, mEnd, "?>");
            if (!close) {
                fail();
                return QString();
            }
            mPos = close + 2;
            continue;
        }
        fail();   // an element inside: the text was to stand alone
        return QString();
    }
}

template <class Name>
QStringView WordDocXml::findAttribute(const QString &namespaceUri, Name name) const {
    // An empty namespaceUri asks for an attribute without a namespace. Shared character data is
    // compared first, which interned makes the usual case for known namespaces. The view returned
    // points into mValues and lasts until the next start element is read.
    for (const Attribute &a : mAttributes) {
        if (a.declaration || a.local != name) continue;
        const bool none = !a.uri || a.uri->isEmpty();
        if (namespaceUri.isEmpty() ? none
                                   : !none && (a.uri->constData() == namespaceUri.constData() || *a.uri == namespaceUri))
            return QStringView(mValues).mid(a.at, a.size);
    }
    return QStringView();
}

template <class Name>
QStringView WordDocXml::findQualified(Name name) const {
    // Matches the name as written in the source, whatever the prefix is bound to; unlike
    // findAttribute it also finds xmlns declarations.
    for (const Attribute &a : mAttributes)
        if (a.qualified == name) return QStringView(mValues).mid(a.at, a.size);
    return QStringView();
}

QStringView WordDocXml::Attributes::value(const QString &namespaceUri, QStringView name) const {
    return x->findAttribute(namespaceUri, name);
}
QStringView WordDocXml::Attributes::value(const QString &namespaceUri, QLatin1StringView name) const {
    return x->findAttribute(namespaceUri, name);
}
QStringView WordDocXml::Attributes::value(QStringView qualifiedName) const { return x->findQualified(qualifiedName); }
QStringView WordDocXml::Attributes::value(QLatin1StringView qualifiedName) const {
    return x->findQualified(qualifiedName);
}

} // namespace Office
