// The Word document layer the exchange writes and reads, with no model:
// operations and style identifiers, texts kept safe in the file, markup
// and scripts, rich texts written and read back with their formats, the
// light reader of the body against QXmlStreamReader, and large parts and
// documents read back whole.
#include "QvTest.h"
#include "WordDocReads.h"
#include "ShownPictures.h"
#include "XlsxRead.h"

#include "platform/office/WordDoc.h"
#include "platform/office/WordDocXml.h"
#include "platform/office/Zip.h"
#include "platform/richtext/RichText.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QXmlStreamReader>
#include <array>
#include <zip.h>

namespace tests_wordexchange {

namespace {

// A run format with every property set and markup characters in its font name.
Office::RunFormat oddFormat() {
    Office::RunFormat f;
    f.font = QStringLiteral("Odd \"Font\" & <Co>");
    f.bold = f.italic = true;
    f.colour = QColor(0x12, 0x34, 0x56);
    f.size = 11.5;
    return f;
}

int serial() {
    static int n = 0;
    return ++n;
}

QString pngHex() { return QvTest::pngHex(Qt::darkGreen); }

// What a reader makes of a part: every element with its namespace and the
// attributes the paragraph reader asks for, and the texts it reads.
template <class R>
QStringList tokens(R &x) {
    static const QString kWns = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
    static const QString kRns = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    QStringList out;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isEndElement()) out << QStringLiteral("E {%1}%2").arg(x.namespaceUri(), x.name());
        if (!x.isStartElement()) continue;
        const auto a = x.attributes();
        QString line = QStringLiteral("S {%1}%2").arg(x.namespaceUri(), x.name());
        for (const char *n : {"val", "ascii", "hAnsi", "instr", "fldCharType", "before", "left"})
            line += QStringLiteral(" w:%1=%2").arg(QLatin1String(n), a.value(kWns, QLatin1String(n)));
        for (const char *n : {"id", "embed"}) line += QStringLiteral(" r:%1=%2").arg(QLatin1String(n), a.value(kRns, QLatin1String(n)));
        for (const char *n : {"cx", "cy", "xml:space"}) line += QStringLiteral(" %1=%2").arg(QLatin1String(n), a.value(QLatin1String(n)));
        out << line;
        if (x.name() == QLatin1String("t") || x.name() == QLatin1String("instrText")) {
            out << QStringLiteral("T ") + x.readElementText();
            out << QStringLiteral("E {%1}%2").arg(x.namespaceUri(), x.name());
        } else if (x.name() == QLatin1String("rPr")) {
            // The nesting calls: each property read and skipped.
            while (x.readNextStartElement()) {
                out << QStringLiteral("P ") + x.name().toString() + QLatin1Char('=') + x.attributes().value(kWns, QLatin1String("val")).toString();
                x.skipCurrentElement();
            }
        }
    }
    if (x.hasError()) out << QStringLiteral("error");
    return out;
}

using namespace WordDocReads;

// The text and formats of a rich text, fragment by fragment.
QStringList looks(const QString &rtf) {
    QTextDocument d;
    RichText::read(d, rtf);
    QStringList out;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        out << QStringLiteral("block %1").arg(int(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask));
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            out << QStringLiteral("%1 b%2 i%3 u%4 %5 %6 %7")
                       .arg(it.fragment().text())
                       .arg(f.fontWeight() > QFont::Medium)
                       .arg(f.fontItalic())
                       .arg(f.fontUnderline())
                       .arg(f.fontPointSize())
                       .arg(f.foreground().color().name())
                       .arg(f.isImageFormat() ? f.toImageFormat().property(RichText::PictureBytesProperty).toByteArray().size() : 0);
        }
    }
    while (!out.isEmpty() && out.last().startsWith("block")) out.removeLast();
    return out;
}

QString writeDoc(const QString &name, const Office::WordDoc &d) {
    const QString path = QvTest::tempPath(QStringLiteral("small%1/%2").arg(serial()).arg(name));
    QDir().mkpath(QFileInfo(path).path());
    QString why;
    if (!d.write(path, &why)) qWarning() << why;
    return path;
}

// The CRC-32 a zip archive states for a part's bytes.
zip_uint32_t crc32Of(const QByteArray &bytes) {
    static const std::array<zip_uint32_t, 256> table = [] {
        std::array<zip_uint32_t, 256> t{};
        for (zip_uint32_t n = 0; n < 256; ++n) {
            zip_uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    zip_uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes) c = table[(c ^ zip_uint32_t(quint8(b))) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

} // namespace

class tst_wordexchange : public QObject {
    Q_OBJECT
private slots:
    // ---- the document layer --------------------------------------------------------------
    // Paragraph operations, and a reader that goes by style names, whatever
    // ids another word processor gave them.
    void documentOperationsAndStyleIds() {
        Office::WordDoc d;
        Office::WordStyle &hidden = d.addStyle("QVhidden");
        hidden.hidden = true;
        hidden.next = QStringLiteral("Normal");
        d.appendText("N7", Office::RunFormat{QString(), 0, false, false, false, false, true, QColor()});
        d.setStyle(1, "QVhidden");
        d.appendParagraphMark();
        d.appendText("Floor space");
        d.appendParagraphMark();
        d.appendRichText("{\\rtf1\\ansi one\\par two\\par}");
        QCOMPARE(d.count(), 4);
        d.setStyle(3, 4, "Heading 1");
        d.insertParagraphAt(3).runs.append(Office::textRun(QStringLiteral("lead")));
        QCOMPARE(body(d), (QStringList{"QVhidden: N7", "Normal: Floor space", "Heading 1: lead", "Heading 1: one",
                                       "Heading 1: two"}));
        QVERIFY(d.deleteStyle("QVhidden"));
        QVERIFY(!d.deleteStyle("QVhidden"));
        d.addStyle("QVhidden").id = QStringLiteral("Custom7");   // another writer's id
        const Office::WordDoc back = readBack(writeDoc("ids.docx", d));
        QCOMPARE(body(back), body(d));
        QCOMPARE(back.paragraph(1).text(), QString("N7\r"));
        QVERIFY(back.paragraph(1).runs.first().format.hidden);
    }

    // Texts another program could not open are cleaned on the way out, and
    // only web and mail links are written.
    void textsSafeInTheFile() {
        Office::WordDoc d;
        d.appendText(QStringLiteral("bad\x01name\x0bnext\uFFFE end"));
        d.appendParagraphMark();
        Office::Run web = Office::textRun("web"), script = Office::textRun(" script");
        web.link = QStringLiteral("https://example.org/a?b=1&c=2");
        script.link = QStringLiteral("javascript:alert(1)");
        d.paragraphs.back().runs << web << script;
        const QString path = writeDoc("safe.docx", d);
        const Office::WordDoc back = readBack(path);
        QCOMPARE(body(back), (QStringList{"Normal: badname\nnext end", "Normal: web script"}));
        QCOMPARE(back.paragraph(2).runs.first().link, web.link);
        QVERIFY(back.paragraph(2).runs.last().link.isEmpty());
        QCOMPARE(pythonStyles(path), (QStringList{"Normal", "Normal"}));
        QVERIFY(!QvTest::unzip(path).value("word/_rels/document.xml.rels").contains("javascript"));
    }

    // Markup characters, every script and formats with odd names come back as
    // written, in this reader and in python-docx.
    void markupAndScriptsRoundTrip() {
        const QString text = QStringLiteral("a < b && c > \"d\" 'e'\tTab\nline \u00e9\u00df \u4e2d\u6587 \U0001F600 end");
        Office::WordDoc d;
        const Office::RunFormat f = oddFormat();
        d.appendText(text, f);
        d.appendParagraphMark();
        d.paragraphs.back().runs << Office::fieldRun(QStringLiteral("PAGE \\* <MERGE>"), QStringLiteral("7"));
        d.paragraphs.back().alignment = Office::AlignCentre;
        const QString path = writeDoc("markup.docx", d);
        const Office::WordDoc back = readBack(path);
        QCOMPARE(back.count(), 2);
        QCOMPARE(back.paragraph(1).runs.size(), 1);
        const Office::Run &r = back.paragraph(1).runs.first();
        QCOMPARE(r.text, text);
        QCOMPARE(r.format, f);
        QCOMPARE(back.paragraph(2).runs.first().field, QStringLiteral("PAGE \\* <MERGE>"));
        QCOMPARE(back.paragraph(2).alignment, int(Office::AlignCentre));
        const QString shown = python(QStringLiteral("import sys, docx\n"
                                                    "p = docx.Document(sys.argv[1]).paragraphs[0]\n"
                                                    "sys.stdout.buffer.write((p.text + '|' + p.runs[0].font.name).encode('utf-8'))\n"),
                                     {path});
        QCOMPARE(shown, QString(text + QLatin1Char('|') + f.font));
    }

    // Each kind of text written into a document and read back shows as it
    // did (text, formats, alignment by fragment), the text read back once
    // more gives the same, and the document path for pictures still serves
    // a text that holds one.
    void textsRoundTrip_data() {
        QTest::addColumn<QString>("text");
        const QString head = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
                                            "{\\colortbl ;\\red200\\green0\\blue0;}\\viewkind4\\uc1\\pard\\f0\\fs20 ");
        QTest::newRow("formatted") << head + QStringLiteral("plain \\b bold\\b0  \\i italic\\i0  \\ul under\\ulnone  \\strike gone\\strike0  "
                                                            "\\cf1 red\\cf0  \\f1\\fs28 larger\\par\\qc centred\\tab tab\\line line\\par"
                                                            "\\qr right\\par\\qj justified\\par}");
        QTest::newRow("unformatted rtf") << head + QStringLiteral("just words\\par}");
        QTest::newRow("plain text") << QStringLiteral("first line\nsecond line, no markup");
        QTest::newRow("empty paragraphs") << head + QStringLiteral("\\par\\par a\\par\\par b}");
        QTest::newRow("non-ASCII") << head + QStringLiteral("caf\\'e9 \\u20013?\\u25991? \\u-10179?\\u-8704? \\emdash  <&> \"q\"\\par}");
        QTest::newRow("plain non-ASCII") << QStringLiteral("\u00e9\u00df \u4e2d\u6587 \U0001F600 <&>");
        QTest::newRow("picture") << head + QStringLiteral("before {\\pict\\pngblip ") + pngHex() + QStringLiteral("} after\\par}");
    }
    void textsRoundTrip() {
        QFETCH(QString, text);
        Office::WordDoc d;
        d.appendText(QStringLiteral("before"));
        d.appendParagraphMark();
        const int first = d.count();
        d.appendRichText(text);
        const int last = d.count();
        d.appendParagraphMark();
        d.appendText(QStringLiteral("after"));
        const Office::WordDoc back = readBack(writeDoc("roundtrip.docx", d));
        QCOMPARE(back.count(), d.count());
        const QString read = back.richText(first, last);
        // A plain text takes the default font size on its way into RTF.
        if (RichText::isRtf(text)) QCOMPARE(looks(read), looks(text));
        QCOMPARE(RichText::plainText(read), RichText::plainText(text));
        Office::WordDoc inMemory;
        inMemory.appendRichText(text);
        QCOMPARE(read, inMemory.richText(1, inMemory.count()));
        // Read back again, the text is the same: a fixed point.
        Office::WordDoc again;
        again.appendRichText(read);
        QCOMPARE(again.richText(1, again.count()), read);
        QCOMPARE(back.paragraph(back.count()).text(), QStringLiteral("after\r"));
    }
    void emptyTextAddsNothing() {
        Office::WordDoc d;
        d.appendText(QStringLiteral("x"));
        d.appendRichText(QString());
        d.appendRichText(QStringLiteral("{\\rtf1\\ansi }"));
        QCOMPARE(d.count(), 1);
        QCOMPARE(d.paragraph(1).text(), QStringLiteral("x\r"));
    }

    // The light reader of the body reads what QXmlStreamReader reads, and
    // takes nothing that it refuses: a part it does not take is read again
    // by QXmlStreamReader, which reads it or names what is wrong.
    void lightReaderReadsAsQtDoes_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("expect");   // 0 read alike; 1 both refuse; 2 left to QXmlStreamReader (3: which refuses the paragraphs)
        const QByteArray ns = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                              "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
        const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<w:document " + ns + "><w:body>";
        const QByteArray tail = "</w:body></w:document>";
        Office::WordDoc d;
        const Office::RunFormat f = oddFormat();
        d.appendText(QStringLiteral("a < b && c > \"d\" 'e'\tTab\nline \u00e9\u00df \u4e2d\u6587 \U0001F600 end"), f);
        d.appendParagraphMark();
        d.paragraphs.back().runs << Office::fieldRun(QStringLiteral("PAGE \\* <MERGE>"), QStringLiteral("7"));
        d.paragraphs.back().alignment = Office::AlignCentre;
        QByteArray written;
        QVERIFY(d.toDocx(written));
        QTest::newRow("our writer's body") << Office::bodyXml(d.paragraphs) << 0;
        QTest::newRow("other prefixes, comments, CDATA, references")
            << QByteArray("\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?><!-- made elsewhere -->"
                          "<ns0:document xmlns:ns0=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                          "<?mso-application progid?><ns0:body><ns0:p><ns0:pPr><ns0:jc ns0:val = 'both' /></ns0:pPr>"
                          "<ns0:r><ns0:rPr><ns0:b ns0:val=\"0\"/><ns0:sz ns0:val='24'/></ns0:rPr>"
                          "<ns0:t xml:space=\"preserve\">x &amp; &lt;y&gt; &#x4E2D;&#25991;&#x1F600; &quot;q&apos;\r\nnext\rlast"
                          "<![CDATA[ <raw> & ]]><!-- c --></ns0:t></ns0:r></ns0:p>"
                          "<p xmlns=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><r><t>default</t></r>"
                          "<r><t/></r><r><instrText>PAGE</instrText></r></p>"
                          "<ns0:p ns0:val=\"a&#10;b\tc\r\nd\"/></ns0:body></ns0:document>\n")
            << 0;
        QTest::newRow("the whole package's body") << [&] {
            const QString path = writeDoc("light.docx", d);
            Office::ZipReader z(path);
            QByteArray b;
            z.read(QStringLiteral("word/document.xml"), b);
            return b;
        }() << 0;
        QTest::newRow("truncated") << QByteArray(head + "<w:p><w:r><w:t>cut") << 1;
        QTest::newRow("crossed tags") << QByteArray(head + "<w:p><w:r></w:p></w:r>" + tail) << 1;
        QTest::newRow("undeclared prefix") << QByteArray(head + "<x:p/>" + tail) << 1;
        QTest::newRow("unknown entity") << QByteArray(head + "<w:t>&nbsp;</w:t>" + tail) << 1;
        QTest::newRow("bad reference") << QByteArray(head + "<w:t>&#1;</w:t>" + tail) << 1;
        QTest::newRow("control character") << QByteArray(head + "<w:t>a\x01z</w:t>" + tail) << 1;
        QTest::newRow("not UTF-8") << QByteArray(head + "<w:t>caf\xE9</w:t>" + tail) << 1;
        QTest::newRow("two attributes alike") << QByteArray(head + "<w:jc w:val=\"a\" w:val=\"b\"/>" + tail) << 1;
        QTest::newRow("two roots") << QByteArray(head + tail + "<w:document " + ns + "/>") << 1;
        QTest::newRow("text after the root") << QByteArray(head + tail + "junk") << 1;
        QTest::newRow("lt in an attribute") << QByteArray(head + "<w:jc w:val=\"<\"/>" + tail) << 1;
        QTest::newRow("element in a text") << QByteArray(head + "<w:p><w:r><w:t>a<w:b/>b</w:t></w:r></w:p>" + tail) << 1;
        QTest::newRow("declaration not at the start") << QByteArray(head + "<?xml version=\"1.0\"?>" + tail) << 1;
        QTest::newRow("document type") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY e \"x\">]><w:document " + ns +
                                                     "><w:t>&e;</w:t></w:document>")
                                       << 3;
        QTest::newRow("another encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><w:document " + ns +
                                                        "><w:t>caf\xE9</w:t></w:document>")
                                          << 2;
    }
    void lightReaderReadsAsQtDoes() {
        QFETCH(QByteArray, xml);
        QFETCH(int, expect);
        QXmlStreamReader q(xml);
        const QStringList qt = tokens(q);
        Office::WordDocXml l(xml);
        const QStringList light = tokens(l);
        if (expect == 0) {
            QVERIFY2(!qt.contains("error"), qPrintable(qt.join('\n')));
            QCOMPARE(light, qt);
        } else {
            QVERIFY2(light.endsWith("error"), qPrintable(light.join('\n')));
            if (expect == 1) QVERIFY2(qt.endsWith("error"), qPrintable(qt.join('\n')));
            else QVERIFY2(!qt.endsWith("error"), qPrintable(qt.join('\n')));
        }
        // The paragraphs are those QXmlStreamReader gives, or the same refusal.
        std::vector<Office::Paragraph> ps;
        QString why;
        const bool read = Office::paragraphsOfBodyXml(xml, ps, &why);
        QCOMPARE(read, expect == 0 || expect == 2);
        if (expect == 3) QVERIFY2(why.contains(QLatin1String("document type declaration")), qPrintable(why));
    }

    // A part past 4 MB (a large model's document body) is deflated in
    // slices at once and joined into one stream: the reader, which checks
    // each part's checksum, gets back every byte, whether the last slice is
    // one byte, a whole slice or a part of one; the part is stored deflated.
    void largePartReadsBackWhole_data() {
        QTest::addColumn<int>("bytes");
        QTest::newRow("one byte past the deflated-in-slices size") << 4 * 1024 * 1024 + 1;
        QTest::newRow("whole slices") << 8 * 1024 * 1024;
        QTest::newRow("a slice and a part") << 9 * 1024 * 1024 + 333333;
    }
    void largePartReadsBackWhole() {
        QFETCH(int, bytes);
        // Words drawn from a fixed sequence: repeats near and far, as a body has.
        QByteArray large;
        large.reserve(bytes);
        quint32 seed = 12345;
        while (large.size() < bytes) {
            seed = seed * 1103515245u + 12345u;
            large += "<w:t>word";
            large += QByteArray::number((seed >> 16) % 5000);
            large += (seed & 0x100) ? "</w:t> " : "</w:t>\n";
        }
        large.truncate(bytes);
        const QByteArray small("a small part");
        QByteArray archive;
        QString why;
        QVERIFY2(Office::zipParts({{QStringLiteral("first.xml"), small}, {QStringLiteral("large.xml"), large},
                                   {QStringLiteral("last.xml"), small}},
                                  archive, &why),
                 qPrintable(why));
        QVERIFY(archive.size() < large.size() / 2);
        const QString path = QvTest::tempPath(QStringLiteral("large%1/large.zip").arg(serial()));
        QDir().mkpath(QFileInfo(path).path());
        QVERIFY2(Office::writeWholeFile(path, archive, &why), qPrintable(why));
        Office::ZipReader z(path);
        QVERIFY2(z.isOpen(), qPrintable(z.errorString()));
        QCOMPARE(z.names(), (QStringList{"first.xml", "large.xml", "last.xml"}));
        QByteArray read;
        QVERIFY2(z.read(QStringLiteral("large.xml"), read), qPrintable(z.errorString()));
        QCOMPARE(read.size(), large.size());
        QVERIFY(read == large);
        // The reader passes over a part's checksum; other readers refuse a wrong one.
        zip_t *raw = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
        QVERIFY(raw);
        zip_stat_t st;
        zip_stat_init(&st);
        const int stated = zip_stat(raw, "large.xml", 0, &st);
        zip_discard(raw);
        QCOMPARE(stated, 0);
        QCOMPARE(st.comp_method, zip_uint16_t(ZIP_CM_DEFLATE));
        QCOMPARE(st.crc, crc32Of(large));
        QVERIFY(z.read(QStringLiteral("last.xml"), read));
        QCOMPARE(read, small);
    }
    // A document whose body passes 4 MB is written and read back by the
    // document layer with every paragraph as it was.
    void largeDocumentRoundTrip() {
        Office::WordDoc doc;
        for (int n = 0; n < 40000; ++n) {
            doc.appendText(QStringLiteral("Paragraph %1 of a large document, with words enough to pass the size.").arg(n));
            doc.appendParagraphMark();
        }
        QByteArray body;
        QVERIFY(doc.toDocx(body));
        const QString path = QvTest::tempPath(QStringLiteral("large%1/large.docx").arg(serial()));
        QDir().mkpath(QFileInfo(path).path());
        QString why;
        QVERIFY2(doc.write(path, &why), qPrintable(why));
        QVERIFY(QvTest::unzip(path).value(QStringLiteral("word/document.xml")).size() > 4 * 1024 * 1024);
        Office::WordDoc back;
        QVERIFY2(Office::WordDoc::read(path, back, &why), qPrintable(why));
        QCOMPARE(back.count(), doc.count());
        for (int n = 1; n <= doc.count(); ++n)
            if (back.paragraph(n).text() != doc.paragraph(n).text()) QFAIL(qPrintable(QStringLiteral("paragraph %1").arg(n)));
    }
};

QV_TEST_MAIN(tst_wordexchange)

} // namespace tests_wordexchange
#include "tst_wordexchange.moc"
