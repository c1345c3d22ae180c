// A light reader of a document part's XML, for the body of a large document:
// QXmlStreamReader spends most of the time of reading a large hierarchy back
// in its tokenizer. This reads UTF-8 markup in place and answers the calls
// of QXmlStreamReader the paragraph reader makes (readNext, name,
// namespaceUri, attributes, readNextStartElement, skipCurrentElement,
// readElementText), so one reader code serves both.
//
// It takes only what it is sure of: well-formed UTF-8 markup without a
// document type declaration. Anything else (another encoding, a declaration,
// a broken or odd construct) is an error here, and the caller reads the part
// again with QXmlStreamReader, which gives the reason or reads what this
// does not.
#pragma once
#include <QAnyStringView>
#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>
#include <deque>
#include <vector>

namespace Office {

class WordDocXml {
public:
    using TokenType = QXmlStreamReader::TokenType;
    static constexpr TokenType DTD = QXmlStreamReader::DTD;

    explicit WordDocXml(const QByteArray &xml);

    // The attributes of the start element just read.
    class Attributes {
    public:
        explicit Attributes(const WordDocXml &x) : x(&x) {}
        QStringView value(const QString &namespaceUri, QStringView name) const;
        QStringView value(const QString &namespaceUri, QLatin1StringView name) const;
        QStringView value(QStringView qualifiedName) const;
        QStringView value(QLatin1StringView qualifiedName) const;

    private:
        const WordDocXml *x;
    };

    TokenType readNext();
    TokenType tokenType() const { return mToken; }
    bool atEnd() const { return mToken == QXmlStreamReader::EndDocument || mToken == QXmlStreamReader::Invalid; }
    bool isStartElement() const { return mToken == QXmlStreamReader::StartElement; }
    bool isEndElement() const { return mToken == QXmlStreamReader::EndElement; }
    QLatin1StringView name() const { return mName; }
    QStringView namespaceUri() const { return mUri ? QStringView(*mUri) : QStringView(); }
    Attributes attributes() const { return Attributes(*this); }
    bool readNextStartElement();
    void skipCurrentElement();
    QString readElementText();
    bool hasError() const { return mError; }
    // How far the reader is into the part, in bytes.
    qint64 characterOffset() const { return mPos - mBegin; }
    QString errorString() const { return mError ? QStringLiteral("not read by the light reader") : QString(); }

private:
    struct Namespace {
        QLatin1StringView prefix;   // empty: the default namespace
        QString uri;
    };
    struct Open {
        QLatin1StringView qualified;
        const QString *uri;
        QLatin1StringView local;
        size_t namespaces;          // the declarations in force outside it
    };
    template <class Name>
    QStringView findAttribute(const QString &namespaceUri, Name name) const;
    template <class Name>
    QStringView findQualified(Name name) const;
    struct Attribute {
        QLatin1StringView qualified, prefix, local;
        bool declaration = false;     // xmlns or xmlns:p
        const QString *uri = nullptr;
        qsizetype at = 0, size = 0;   // the value in mValues
    };

    const char *mBegin, *mPos, *mEnd;
    TokenType mToken = QXmlStreamReader::NoToken;
    bool mError = false;
    bool mPendingEnd = false;   // an empty element's end is the next token
    bool mSeenRoot = false;
    QLatin1StringView mName;
    const QString *mUri = nullptr;
    std::vector<Open> mOpen;
    std::deque<Namespace> mNamespaces;   // in force now, innermost last; stays in place as it grows
    size_t mTrim = size_t(-1);            // the declarations to keep at the next token (after an end)
    std::vector<Attribute> mAttributes;
    QString mValues;    // the attributes' values, one after another
    QString mScratch;   // character data passed over
    // The last prefix resolved while the declarations stay the same.
    mutable bool mCacheValid = false;
    mutable QLatin1StringView mCachePrefix;
    mutable const QString *mCacheUri = nullptr;
    QString mXmlUri = QStringLiteral("http://www.w3.org/XML/1998/namespace");

    TokenType fail();
    TokenType endInnermost();   // the innermost open element ends: its name and namespaces come back
    bool skipMarkupOutsideElements();
    TokenType startElement();
    TokenType endElement();
    bool name(const char *&p, QLatin1StringView &out);
    const QString *resolve(QLatin1StringView prefix, bool element, bool &ok) const;
    bool cdata(QString &out);
    static QString interned(QStringView uri);
    // Character data from p up to the next '<' into out (entities decoded,
    // line ends as "\n"), attribute values (whitespace as blanks) up to quote.
    bool text(const char *&p, const char *end, QString &out, char quote);
};

} // namespace Office
