// The rich-text layer against Qt's HTML route in the same run: a 1 MB
// document (20,000 formatted runs, 20 png pictures) read and written, and the
// plain text of 10,000 notes of 2 KB; and a stored text of 62 MB of groups
// nested in one another or one after the other (BM_ReadGroups/<nested>),
// which the reader gives up at its bounds, at once and in little memory.
#include "BenchMain.h"
#include "platform/richtext/RichText.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

// Builds formatted documents in memory and times the RichText functions and Qt's HTML functions on
// the same content. fill() writes runs, pictures and paragraphs into a QTextDocument;
// bigDocument() and notes() turn the result into paired rtf and html strings, held in
// function-local statics that are built on first use and shared by the benchmarks. Those
// benchmarks fetch their content before the timing loop, so building it is not measured. Picture
// noise is seeded from the run number, so every run of the program measures the same content.
QByteArray noisePng(int seed) {
    QImage img(48, 48, QImage::Format_RGB32);
    QRandomGenerator rng(quint32(seed + 1));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, rng.generate() | 0xFF000000u);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// Runs with changing formats, paragraphs every 20 runs and pictures spread out.
void fill(QTextDocument &doc, int runs, int pictures, int runLength) {
    QTextCursor c(&doc);
    static const QColor colours[] = {Qt::black, Qt::red, Qt::blue, QColor(0, 128, 0)};
    static const char *const families[] = {"Arial", "Times New Roman", "Courier New"};
    const QString word = QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit sed do eiusmod ");
    for (int i = 0; i < runs; ++i) {
        QTextCharFormat f;
        // The formats cycle at different periods, so a combination returns only after 60 runs. The
        // weight flips on every run, so neighbours always differ and the document cannot merge
        // them into one fragment.
        f.setFontFamilies(QStringList{QString::fromLatin1(families[i % 3])});
        f.setFontPointSize(10 + (i % 4) * 2);
        f.setFontWeight(i % 2 ? QFont::Bold : QFont::Normal);
        f.setFontItalic(i % 3 == 0);
        f.setFontUnderline(i % 5 == 0);
        f.setForeground(colours[i % 4]);
        // The text has 71 characters, which caps the length of a run: 40 gives 800,000 characters
        // over 20,000 runs, 50 gives a note of 2,000.
        c.insertText(word.left(runLength), f);
        // With 20,000 runs and 20 pictures the step is 1,000 and the pictures follow runs 500,
        // 1500, up to 19500. pictures must not exceed runs, or the step is 0 and the remainder
        // divides by zero; the first test covers a count of 0.
        if (pictures > 0 && i % (runs / pictures) == runs / pictures / 2) {
            const QByteArray png = noisePng(i);
            const QString name = QStringLiteral("qvpict:bench%1").arg(i);
            QImage img;
            img.loadFromData(png, "PNG");
            doc.addResource(QTextDocument::ImageResource, QUrl(name), img);
            QTextImageFormat im;
            im.setName(name);
            im.setWidth(48);
            im.setHeight(48);
            // The original png bytes travel with the format, because the resource holds only the
            // decoded image; bigDocument() reads them back from here.
            im.setProperty(RichText::PictureBytesProperty, png);
            im.setProperty(RichText::PictureKindProperty, QStringLiteral("png"));
            c.insertImage(im);
        }
        if (i % 20 == 19) {
            QTextBlockFormat b;
            b.setAlignment(i % 40 == 39 ? Qt::AlignHCenter : Qt::AlignLeft);
            // The format applies to the paragraph that starts here, not the one just filled: run
            // 39 centres runs 40 to 59. When runs is a multiple of 20, the document ends in an
            // empty paragraph.
            c.insertBlock(b);
        }
    }
}

// The same content in both forms; the HTML carries the pictures as data addresses.
struct Content {
    QString rtf, html;
};

const Content &bigDocument() {
    static Content c = [] {
        QTextDocument doc;
        fill(doc, 20000, 20, 40);
        Content out;
        out.rtf = RichText::generate(doc);
        QString html = doc.toHtml();
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const QTextImageFormat im = it.fragment().charFormat().toImageFormat();
                    // toHtml() writes a picture as its resource name, which means nothing outside
                    // this document. Matching the quotes as well limits the replacement to the
                    // whole name.
                    html.replace(QStringLiteral("src=\"%1\"").arg(im.name()),
                                 QStringLiteral("src=\"data:image/png;base64,%1\"")
                                     .arg(QString::fromLatin1(im.property(RichText::PictureBytesProperty).toByteArray().toBase64())));
                }
        out.html = html;
        return out;
    }();
    return c;
}

const std::vector<Content> &notes() {
    static std::vector<Content> all = [] {
        std::vector<Content> v;
        QTextDocument doc;
        fill(doc, 40, 0, 50);
        Content one{RichText::generate(doc), doc.toHtml()};
        for (int i = 0; i < 10000; ++i) {
            Content c = one;
            // Inserting before the last character keeps the end of the text in place.
            c.rtf.insert(c.rtf.size() - 1, QString::number(i));   // each note its own text
            // The HTML has ten variants only: note 23 gets "L3" in place of every "Lorem".
            c.html.replace(QStringLiteral("Lorem"), QStringLiteral("L%1").arg(i % 10));
            v.push_back(std::move(c));
        }
        return v;
    }();
    return all;
}

void BM_RichTextReadWrite(benchmark::State &state) {
    const Content &c = bigDocument();
    state.counters["rtf_bytes"] = double(c.rtf.size());
    for (auto _ : state) {
        // A new document each round, so its construction and destruction are timed too, as in the
        // HTML counterpart.
        QTextDocument doc;
        RichText::read(doc, c.rtf);
        benchmark::DoNotOptimize(RichText::generate(doc).size());
    }
}

void BM_HtmlReadWrite(benchmark::State &state) {
    const Content &c = bigDocument();
    state.counters["html_bytes"] = double(c.html.size());
    for (auto _ : state) {
        QTextDocument doc;
        doc.setHtml(c.html);
        benchmark::DoNotOptimize(doc.toHtml().size());
    }
}

void BM_NotesPlainText(benchmark::State &state) {
    const auto &all = notes();
    // One iteration covers all 10,000 notes, so 50 ms reported means 5 µs a note.
    for (auto _ : state)
        for (const Content &c : all) benchmark::DoNotOptimize(RichText::plainText(c.rtf).size());
}

void BM_NotesHtmlPlainText(benchmark::State &state) {
    const auto &all = notes();
    for (auto _ : state)
        for (const Content &c : all) {
            QTextDocument doc;
            doc.setHtml(c.html);
            benchmark::DoNotOptimize(doc.toPlainText().size());
        }
}

void BM_ReadGroups(benchmark::State &state) {
    const bool nested = state.range(0) != 0;
    const int n = 31 * 1000 * 1000;
    // Both shapes hold 62,000,013 characters with balanced braces, so they differ only in depth:
    // 31 million levels, or one level entered 31 million times. The string is built outside the
    // loop and takes about 124 MB as UTF-16.
    const QString text = QStringLiteral("{\\rtf1\\ansi ") +
                         (nested ? QString(n, QLatin1Char('{')) + QString(n, QLatin1Char('}')) : QStringLiteral("{}").repeated(n)) +
                         QStringLiteral("}");
    for (auto _ : state) {
        QTextDocument doc;
        RichText::read(doc, text);
        // An empty answer here counts as a failure: a reader that accepted the text would
        // otherwise yield a timing for different work.
        if (RichText::tooLargeToShow(doc).isEmpty()) state.SkipWithError("the text was shown");
    }
}

} // namespace

BENCHMARK(BM_RichTextReadWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlReadWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotesPlainText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotesHtmlPlainText)->Unit(benchmark::kMillisecond);
// 1 is the nested text, 0 the groups one after the other.
BENCHMARK(BM_ReadGroups)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return BenchMain::runOffscreen(argc, argv); }
