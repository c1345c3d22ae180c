// A report's pages as HTML: one document per page or all pages in one, laid
// out with positioned boxes (dynamic HTML) or as tables (HTML 3.2), with an
// optional style sheet, a contents page (simple list, expanding list or XML),
// a frame set of contents and pages, or everything in one MIME archive.
//
// Every file is written into a temporary folder beside the pages first and
// moved into place only when all of them are complete.
#include "platform/reports/ReportExport.h"
#include "platform/reports/ReportExportFiles.h"
#include "platform/SafeWrite.h"

#include <QBuffer>
#include <QDir>
#include <memory>
#include <vector>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QUuid>
#include <cmath>

namespace ReportEngine {

namespace {

// Item boxes and page sizes are in twips, 1440 to the inch, so 15 twips per pixel gives 96 pixels
// to the inch.
constexpr double TwipsPerPixel = 15.0;

// Rounds to whole pixels: 22 twips become 1px and 23 become 2px. Left, top, width and height are
// rounded one by one, so two boxes that touch in twips can end up a pixel apart.
QString px(double twips) { return QString::number(std::lround(twips / TwipsPerPixel)) + QStringLiteral("px"); }

// Makes text fit for element content and for attributes in either kind of quote. Carriage returns
// are dropped, so a "\r\n" pair leaves a single newline, which pre-wrap shows or escapeLines turns
// into one <br>.
QString escape(const QString &text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        case '\r': break;
        default: out += ch;
        }
    }
    return out;
}

// Text with its line breaks kept, for the table layout (which has no pre-wrap).
QString escapeLines(const QString &text) { return escape(text).replace(QLatin1Char('\n'), QLatin1String("<br>")); }

QString colorName(const QColor &c) { return c.name(QColor::HexRgb); }

// The font part of an inline style. A font with no family falls back to Arial. A font sized in
// pixels reports a point size of -1 and is written as 10pt.
QString fontCss(const QFont &f) {
    QString css = QStringLiteral("font-family:'%1';font-size:%2pt;")
                      .arg(escape(f.family().isEmpty() ? QStringLiteral("Arial") : f.family()))
                      .arg(f.pointSizeF() > 0 ? f.pointSizeF() : 10);
    if (f.bold()) css += QLatin1String("font-weight:bold;");
    if (f.italic()) css += QLatin1String("font-style:italic;");
    if (f.underline()) css += QLatin1String("text-decoration:underline;");
    return css;
}

// Gives one word that works both for the CSS text-align and for the align attribute of a table
// cell. Whatever is neither right nor centred, justified text included, becomes left.
QString alignName(Qt::Alignment a) {
    const Qt::Alignment h = a & Qt::AlignHorizontal_Mask;
    return h & Qt::AlignRight ? QStringLiteral("right") : h & Qt::AlignHCenter ? QStringLiteral("center") : QStringLiteral("left");
}

// These rules carry both layouts. The children of .page are absolute and .page is relative, so the
// left and top of an item count from its own page and not from the window. The .t rule keeps the
// line breaks and runs of spaces of a text. The text is plain ASCII, as the callers read it with
// fromLatin1.
const char *const BaseStyles =
    "body{margin:8px;background:#e0e0e0;font-family:Arial,sans-serif;}\n"
    ".page{position:relative;margin:0 auto 12px auto;background:#ffffff;overflow:hidden;}\n"
    ".page>*{position:absolute;margin:0;padding:0;box-sizing:border-box;}\n"
    ".t{white-space:pre-wrap;overflow:hidden;}\n"
    "table.page{position:static;border-collapse:collapse;}\n"
    "table.page td{padding:0;vertical-align:top;}\n";

// One finished file held in memory. Nothing reaches the disk while the Writer runs; exportHtml
// later uses the image flag to choose the folder. The mime value is read just for pictures going
// into an archive.
struct Output {
    QString name;        // file name
    bool image = false;  // goes to the images folder
    QByteArray data;
    QString mime;
};

// Builds every output file in memory for one export. The pages are rendered first, and rendering
// them collects the pictures in mImages; the contents and the frame set only refer to file names
// and anchors and so can come last. The references passed in must outlive the writer, and run() is
// meant for one call, since the collected pictures are not cleared.
class Writer {
public:
    Writer(const ReportPages &pages, const HtmlOptions &o, const HtmlTargets &t) : mPages(pages), mO(o), mT(t) {}

    // Returns an empty string on success, or the message for the user. The encoder must be set up
    // before anything else, because every text file passes through encode().
    QString run(QList<Output> &files) {
        if (!mO.charset.isEmpty()) {
            mEncoder = QStringEncoder(mO.charset.toUtf8().constData());
            if (!mEncoder.isValid()) return QObject::tr("The character set \"%1\" is not known.").arg(mO.charset);
            // Hyphens and case are ignored for this test, so "UTF-8" and "utf8" both count as
            // Unicode, and their text is encoded without character references.
            const QString lower = mO.charset.toLower().remove(QLatin1Char('-'));
            mUnicode = lower.startsWith(QLatin1String("utf"));
        } else {
            mEncoder = QStringEncoder(QStringEncoder::Utf8);
            mUnicode = true;
        }
        // Links to pictures are relative to the pages, so the exported folders can be moved
        // together. The same folder gives "." and leaves no prefix; a subfolder "img" gives
        // "img/".
        mImagesHref = QDir(mT.pagesFolder).relativeFilePath(mT.imagesFolder);
        if (mImagesHref == QLatin1String(".")) mImagesHref.clear();
        else if (!mImagesHref.isEmpty()) mImagesHref += QLatin1Char('/');

        // An archive is a single file, so the choices for separate pages, contents and frames have
        // no effect past this point.
        if (mO.mimeArchive) return archive(files);
        if (mO.createCss) files.append({cssName(), false, encode(QString::fromLatin1(BaseStyles)), QStringLiteral("text/css")});
        const bool multi = mO.multiPage;
        if (multi)
            for (int n = 0; n < mPages.count(); ++n)
                files.append({pageFile(n), false, encode(document({n})), QStringLiteral("text/html")});
        else {
            // A single document takes the pages in order, each with its own anchor, so contents
            // links still reach each page.
            QList<int> all;
            for (int n = 0; n < mPages.count(); ++n) all.append(n);
            files.append({pageFile(0), false, encode(document(all)), QStringLiteral("text/html")});
        }
        // Must follow the calls to document(), which fill mImages as a side effect. Appended
        // earlier, the list would be empty and the pages would point at pictures that were not
        // written.
        for (const Output &img : mImages) files.append(img);
        const bool frames = mO.createFrameset;
        // The frame set loads this page into its left frame, so it is written whenever frames are
        // wanted, even with format 3, which then yields both the HTML and the XML contents.
        if (mO.tocFormat == 1 || mO.tocFormat == 2 || frames)
            files.append({tocName(), false, encode(contents(mO.tocFormat == 2)), QStringLiteral("text/html")});
        if (mO.tocFormat == 3) files.append({mT.baseName + QStringLiteral("_toc.xml"), false, encode(xmlContents()), {}});
        if (frames) files.append({mT.baseName + QStringLiteral("_frames.htm"), false, encode(frameset()), {}});
        return QString();
    }

private:
    QString cssName() const { return mT.baseName + QStringLiteral(".css"); }
    QString tocName() const { return mT.baseName + QStringLiteral("_toc.htm"); }
    // Page numbers are zero-based inside and one-based in names: page 0 of "rep" is
    // "rep_page1.htm". When all pages share a document, every n gives "rep.htm", and only the
    // anchor added by pageHref tells the pages apart.
    QString pageFile(int n) const {
        if (!mO.multiPage || mO.mimeArchive) return mT.baseName + QStringLiteral(".htm");
        return mT.baseName + QStringLiteral("_page%1.htm").arg(n + 1);
    }
    QString pageHref(int n) const { return pageFile(n) + QStringLiteral("#p%1").arg(n + 1); }

    // Non-ASCII text becomes character references unless the set is a Unicode one.
    QByteArray encode(const QString &text) {
        // A Unicode set can hold every character, so the text goes through as it is.
        if (mUnicode) return mEncoder.encode(text);
        QString ascii;
        ascii.reserve(text.size());
        // References are decimal, a form that HTML and XML both understand, so the XML contents
        // can use this too. The euro sign, U+20AC, becomes "&#8364;" whatever the chosen set can
        // hold.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar ch = text[i];
            if (ch.unicode() < 0x80) {
                ascii += ch;
                continue;
            }
            // A surrogate pair stands for one character and must give one reference: U+1F600
            // becomes "&#128512;". The ++i below skips the low half, which would otherwise be
            // written a second time.
            char32_t code = ch.unicode();
            if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                code = QChar::surrogateToUcs4(ch, text[++i]);
            ascii += QStringLiteral("&#%1;").arg(uint(code));
        }
        return mEncoder.encode(ascii);
    }

    QString head(const QString &extraStyles = QString()) const {
        // The name declared here has to match what encode() writes; an empty setting means UTF-8
        // in both places.
        const QString charset = mO.charset.isEmpty() ? QStringLiteral("utf-8") : mO.charset;
        QString h = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">\n"
                                   "<title>%2</title>\n")
                        .arg(escape(charset), escape(mO.title));
        // The link is a bare file name because the style sheet is written to the same folder as
        // the pages. In an archive the same name is the location of the style sheet's part.
        if (mO.createCss) h += QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"%1\">\n").arg(escape(cssName()));
        else h += QStringLiteral("<style type=\"text/css\">\n") + QString::fromLatin1(BaseStyles) + extraStyles + QStringLiteral("</style>\n");
        return h + QStringLiteral("</head>\n");
    }

    // Renders the given pages one after the other into a complete document. Version 0 selects the
    // table layout, any other value the positioned one. Not const, since the pages add their
    // pictures to mImages.
    QString document(const QList<int> &pageNumbers) {
        QString html = head() + QStringLiteral("<body>\n");
        for (int n : pageNumbers) html += mO.htmlVersion == 0 ? tablePage(n) : positionedPage(n);
        return html + QStringLiteral("</body>\n</html>\n");
    }

    // Stores the picture as PNG and returns its bare file name; the caller adds the folder through
    // imageHref. Each call adds a file, so it must be called once per picture shown.
    QString imageName(const PlacedItem &it) {
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        it.image.save(&buf, "PNG");
        // The number comes from the count of pictures so far in the whole export, not in the page,
        // so names stay unique across pages: the first is "_img1.png", the next "_img2.png".
        const QString name = mT.baseName + QStringLiteral("_img%1.png").arg(mImages.size() + 1);
        mImages.append({name, true, png, QStringLiteral("image/png")});
        return name;
    }

    // One page as a box of the page's size with an absolutely placed child per item. The id is the
    // target of the links made by pageHref.
    QString positionedPage(int n) {
        const ReportPage &page = mPages.pages[n];
        QString out = QStringLiteral("<div class=\"page\" id=\"p%1\" style=\"width:%2;height:%3;\">\n")
                          .arg(n + 1)
                          .arg(px(page.size.width()), px(page.size.height()));
        auto box = [](const QRectF &r) {
            return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
                .arg(px(r.left()), px(r.top()), px(r.width()), px(r.height()));
        };
        // The items keep their order in the page. Boxes that overlap are painted in document
        // order, so a fill must come before the text that lies on it.
        for (const PlacedItem &it : page.items) {
            switch (it.kind) {
            case ItemKind::Fill:
                if (it.backColor.isValid() && it.backColor.alpha() > 0)
                    out += QStringLiteral("<div style=\"%1background:%2;\"></div>\n").arg(box(it.box), colorName(it.backColor));
                break;
            case ItemKind::Text:
            case ItemKind::CheckBox: {
                QString style = box(it.box) + fontCss(it.font) + QStringLiteral("color:%1;text-align:%2;")
                                                                     .arg(colorName(it.foreColor), alignName(it.alignment));
                if (it.backColor.isValid() && it.backColor.alpha() > 0)
                    style += QStringLiteral("background:%1;").arg(colorName(it.backColor));
                // The inline style overrides the pre-wrap of the .t class: line breaks in the text
                // are kept, but long lines are cut at the box instead of being wrapped.
                if (!it.wordWrap) style += QLatin1String("white-space:pre;");
                out += QStringLiteral("<div class=\"t\" style=\"%1\">%2</div>\n").arg(style, escape(itemText(it)));
                break;
            }
            case ItemKind::Rule: {
                // A rule may be stored from right to left or from bottom to top, giving a negative
                // width or height. CSS needs positive sizes, so the box is put in order here, and
                // the direction is read from the original box below.
                const QRectF r = QRectF(it.box.topLeft(), it.box.bottomRight()).normalized();
                // Thin lines would round to nothing, so the least is one pixel: widths of 0 and 15
                // twips give 1, and 30 gives 2.
                const QString w = QString::number(std::max(1L, std::lround(it.lineWidth / TwipsPerPixel)));
                // A rule less than a twip high or wide is straight and becomes a border on a box
                // without thickness. Only slanted rules need an SVG.
                if (r.height() < 1 || r.width() < 1) {
                    const bool across = r.height() < 1;
                    out += QStringLiteral("<div style=\"left:%1;top:%2;width:%3;height:%4;%5:%6px solid %7;\"></div>\n")
                               .arg(px(r.left()), px(r.top()), across ? px(r.width()) : QStringLiteral("0"),
                                    across ? QStringLiteral("0") : px(r.height()),
                                    across ? QStringLiteral("border-top") : QStringLiteral("border-left"), w,
                                    colorName(it.foreColor));
                } else {
                    // The line falls from left to right when both directions of the box have the
                    // same sign. A box from (0,300) to (600,0) runs right but upwards, so down is
                    // false and the line goes from y 20 to y 0 over a width of 40 pixels.
                    const bool down = (it.box.bottom() > it.box.top()) == (it.box.right() > it.box.left());
                    out += QStringLiteral("<svg style=\"%1\" width=\"%2\" height=\"%3\"><line x1=\"0\" y1=\"%4\" x2=\"%2\" y2=\"%5\" "
                                          "stroke=\"%6\" stroke-width=\"%7\"/></svg>\n")
                               .arg(box(r))
                               .arg(std::lround(r.width() / TwipsPerPixel))
                               .arg(std::lround(r.height() / TwipsPerPixel))
                               .arg(down ? 0 : std::lround(r.height() / TwipsPerPixel))
                               .arg(down ? std::lround(r.height() / TwipsPerPixel) : 0)
                               .arg(colorName(it.foreColor), w);
                }
                break;
            }
            case ItemKind::Picture:
                // imageName runs only for a picture that is really shown, so a null image leaves
                // neither a tag nor a file.
                if (!it.image.isNull())
                    out += QStringLiteral("<img src=\"%1\" alt=\"\" style=\"%2\">\n")
                               .arg(escape(imageHref(imageName(it))), box(it.box));
                break;
            }
        }
        return out + QStringLiteral("</div>\n");
    }

    // In an archive each picture's part is located by its bare name, so the folder prefix must be
    // left out there.
    QString imageHref(const QString &name) const { return mO.mimeArchive ? name : mImagesHref + name; }

    // Rebuilds the page as one table. The grid comes from this page alone, so column widths can
    // differ from page to page. A page with nothing to place gives empty boundaries and a table
    // without rows, but its anchor is still written for the links.
    QString tablePage(int n) {
        const ReportPage &page = mPages.pages[n];
        Grid::Options go;
        // Edges closer than 30 twips, 2 pixels, share a boundary, and an item that reaches into
        // the next cell by no more than that does not span it.
        go.borderSpace = 30;
        // No boundary is forced at 0, so the table starts at the first item's edge and the empty
        // margin before it is dropped.
        go.marginSpace = false;
        const QList<double> cols = Grid::columnBoundaries({&page}, go);
        const QList<double> rows = Grid::rowBoundaries(page, go);
        const Grid::Plan plan = Grid::plan(page, cols, rows, go);
        QString out = QStringLiteral("<a name=\"p%1\" id=\"p%1\"></a>\n<table class=\"page\" border=\"0\" cellspacing=\"0\" "
                                     "cellpadding=\"0\" width=\"%2\">\n")
                          .arg(n + 1)
                          .arg(std::lround((cols.isEmpty() ? 0 : cols.last() - cols.first()) / TwipsPerPixel));
        for (int r = 0; r < plan.rowCount(); ++r) {
            out += QStringLiteral("<tr height=\"%1\">").arg(std::lround((rows[r + 1] - rows[r]) / TwipsPerPixel));
            for (int c = 0; c < plan.columnCount(); ++c) {
                const Grid::Cell *cell = plan.at(r, c);
                // This place belongs to a cell that started further up or to the left. Its colspan
                // and rowspan already fill it, and another td here would push the rest of the row
                // to the right.
                if (cell && !plan.isAnchor(r, c)) continue;
                const int c2 = cell ? cell->c2 : c, r2 = cell ? cell->r2 : r;
                // There is one more boundary than there are columns, so c2 + 1 is a valid index
                // even for the last one. With boundaries 0, 1500 and 3000, a cell over both
                // columns is 200 pixels wide with a colspan of 2.
                QString td = QStringLiteral("<td width=\"%1\"").arg(std::lround((cols[c2 + 1] - cols[c]) / TwipsPerPixel));
                if (c2 > c) td += QStringLiteral(" colspan=\"%1\"").arg(c2 - c + 1);
                if (r2 > r) td += QStringLiteral(" rowspan=\"%1\"").arg(r2 - r + 1);
                // The background is looked up for the top-left place only and then colours the
                // whole merged cell. It is kept apart from the cells, so a place without text can
                // still have a colour.
                const QColor back = plan.fill(r, c);
                if (back.isValid()) td += QStringLiteral(" bgcolor=\"%1\"").arg(colorName(back));
                // An empty place still needs its td, or the cells after it would move to the left.
                if (!cell) {
                    out += td + QStringLiteral("></td>");
                    continue;
                }
                // A cell is created together with its first item, so the list is not empty here.
                // That item decides the alignment of everything in the cell.
                const PlacedItem *first = cell->items.first();
                td += QStringLiteral(" align=\"%1\">").arg(alignName(first->alignment));
                for (const PlacedItem *it : cell->items)
                    if (it->kind == ItemKind::Picture && !it->image.isNull())
                        td += QStringLiteral("<img src=\"%1\" alt=\"\" width=\"%2\" height=\"%3\">")
                                  .arg(escape(imageHref(imageName(*it))))
                                  .arg(std::lround(it->box.width() / TwipsPerPixel))
                                  .arg(std::lround(it->box.height() / TwipsPerPixel));
                const QString text = cell->text();
                if (!text.isEmpty()) {
                    // The texts of all items in the cell come joined in one string, so only one
                    // font and colour can apply: those of the first item that is not a picture.
                    const PlacedItem *t = first;
                    for (const PlacedItem *it : cell->items)
                        if (it->kind != ItemKind::Picture) {
                            t = it;
                            break;
                        }
                    QString body = escapeLines(text);
                    if (t->font.bold()) body = QStringLiteral("<b>") + body + QStringLiteral("</b>");
                    if (t->font.italic()) body = QStringLiteral("<i>") + body + QStringLiteral("</i>");
                    td += QStringLiteral("<font face=\"%1\" color=\"%2\" style=\"font-size:%3pt\">%4</font>")
                              .arg(escape(t->font.family()), colorName(t->foreColor))
                              .arg(t->font.pointSizeF() > 0 ? t->font.pointSizeF() : 10)
                              .arg(body);
                }
                out += td + QStringLiteral("</td>");
            }
            out += QStringLiteral("</tr>\n");
        }
        return out + QStringLiteral("</table>\n<br>\n");
    }

    // The contents: each appended report's title with its pages; the pages
    // alone when the collection has no entries.
    struct Entry {
        QString title;
        int first, last;
    };
    // Turns the start pages of the appended reports into page ranges, each ending just before the
    // next begins. In five pages, starts at 0 and 3 give the ranges 0 to 2 and 3 to 4.
    QList<Entry> entries() const {
        QList<Entry> out;
        const auto &c = mPages.contents;
        for (int i = 0; i < c.size(); ++i) {
            // Keeps a start page outside the collection within it. This relies on there being at
            // least one page, which exportHtml has checked; with none, the upper bound would lie
            // below the lower one.
            const int first = std::clamp(c[i].firstPage, 0, mPages.count() - 1);
            // A range holds at least its first page. If two reports both start on page 3, the
            // first would end on page 2, so it is raised to 3 and both list that page.
            const int last = i + 1 < c.size() ? std::max(first, c[i + 1].firstPage - 1) : mPages.count() - 1;
            out.append({c[i].title, first, std::min(last, mPages.count() - 1)});
        }
        // Without entries the whole export becomes one, under the document's title, so the
        // contents still lead to every page.
        if (out.isEmpty()) out.append({mO.title, 0, mPages.count() - 1});
        return out;
    }

    // Builds a nested list, with reports outside and their pages inside. The expanding form uses
    // the details element, open at first, and so needs no script. The "main" target is the name of
    // the right frame in frameset().
    QString contents(bool expanding) const {
        QString html = head() + QStringLiteral("<body>\n<ul>\n");
        for (const Entry &e : entries()) {
            const QString title = e.title.isEmpty() ? QObject::tr("Report") : e.title;
            QString pagesList = QStringLiteral("<ul>\n");
            for (int n = e.first; n <= e.last; ++n)
                pagesList += QStringLiteral("<li><a href=\"%1\" target=\"main\">%2</a></li>\n")
                                 .arg(escape(pageHref(n)), escape(QObject::tr("Page %1").arg(n + 1)));
            pagesList += QStringLiteral("</ul>\n");
            if (expanding)
                html += QStringLiteral("<li><details open><summary><a href=\"%1\" target=\"main\">%2</a></summary>\n%3</details></li>\n")
                            .arg(escape(pageHref(e.first)), escape(title), pagesList);
            else
                html += QStringLiteral("<li><a href=\"%1\" target=\"main\">%2</a>\n%3</li>\n")
                            .arg(escape(pageHref(e.first)), escape(title), pagesList);
        }
        return html + QStringLiteral("</ul>\n</body>\n</html>\n");
    }

    // Gives the same ranges and links as the HTML contents. An empty title stays empty here, where
    // the HTML list shows "Report" instead.
    QString xmlContents() const {
        const QString charset = mO.charset.isEmpty() ? QStringLiteral("utf-8") : mO.charset;
        QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n<contents title=\"%2\">\n")
                          .arg(escape(charset), escape(mO.title));
        for (const Entry &e : entries()) {
            xml += QStringLiteral("  <entry title=\"%1\" href=\"%2\">\n").arg(escape(e.title), escape(pageHref(e.first)));
            for (int n = e.first; n <= e.last; ++n)
                xml += QStringLiteral("    <page number=\"%1\" href=\"%2\"/>\n").arg(n + 1).arg(escape(pageHref(n)));
            xml += QStringLiteral("  </entry>\n");
        }
        return xml + QStringLiteral("</contents>\n");
    }

    // Shows the contents in a quarter of the width and the first page beside it. The frame name
    // "main" must stay equal to the target used in contents(), or the links would open elsewhere.
    QString frameset() const {
        const QString charset = mO.charset.isEmpty() ? QStringLiteral("utf-8") : mO.charset;
        return QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">\n"
                              "<title>%2</title>\n</head>\n<frameset cols=\"25%,*\">\n<frame name=\"contents\" src=\"%3\">\n"
                              "<frame name=\"main\" src=\"%4\">\n</frameset>\n</html>\n")
            .arg(escape(charset), escape(mO.title), escape(tocName()), escape(pageFile(0)));
    }

    // One MIME archive: the single document of every page, its style sheet and pictures.
    QString archive(QList<Output> &files) {
        QList<int> all;
        for (int n = 0; n < mPages.count(); ++n) all.append(n);
        // The document has to be built before any part is written: this call is what fills mImages
        // for the loop further down.
        const QByteArray html = encode(document(all));
        // The random id keeps the separator distinct for each archive. It cannot turn up inside a
        // part's data either, since base64 has no hyphen.
        const QByteArray boundary = "----=_QuorvanePart_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
        const QByteArray charset = (mO.charset.isEmpty() ? QStringLiteral("utf-8") : mO.charset).toLatin1();
        QByteArray out = "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"" + boundary +
                         "\"; type=\"text/html\"\r\n\r\nThis is a multi-part message in MIME format.\r\n";
        auto part = [&](const QString &name, const QByteArray &type, const QByteArray &data) {
            out += "\r\n--" + boundary + "\r\nContent-Type: " + type + "\r\nContent-Transfer-Encoding: base64\r\n" +
                   "Content-Location: " + name.toUtf8() + "\r\n\r\n";
            // Base64 keeps every part plain ASCII whatever its content, and MIME allows at most 76
            // characters on such a line.
            const QByteArray b64 = data.toBase64();
            for (qsizetype i = 0; i < b64.size(); i += 76) out += b64.mid(i, 76) + "\r\n";
        };
        // The document goes first because a reader takes the first part of a multipart/related
        // message as the one to show. The parts after it are found by their Content-Location,
        // which equals the names used in the links.
        part(pageFile(0), "text/html; charset=\"" + charset + "\"", html);
        if (mO.createCss) part(cssName(), "text/css", encode(QString::fromLatin1(BaseStyles)));
        for (const Output &img : mImages) part(img.name, img.mime.toLatin1(), img.data);
        out += "\r\n--" + boundary + "--\r\n";
        files.append({mT.baseName + QStringLiteral(".mht"), false, out, {}});
        return QString();
    }

    const ReportPages &mPages;
    const HtmlOptions &mO;
    const HtmlTargets &mT;
    QStringEncoder mEncoder;
    bool mUnicode = true;
    QString mImagesHref;
    QList<Output> mImages;
};

} // namespace

// Returns an empty string on success, otherwise a message for the user. Folders are checked before
// any rendering, as they are expected to exist and are not created here.
QString exportHtml(const ReportPages &pages, const HtmlOptions &options) {
    // Must stay ahead of the Writer, whose page ranges and links assume at least one page.
    if (pages.isEmpty()) return QObject::tr("The report has no pages.");
    const HtmlTargets t = htmlTargets(options);
    if (t.baseName.isEmpty()) return QObject::tr("The file prefix names no file.");
    for (const QString &folder : {t.pagesFolder, t.imagesFolder})
        if (!QFileInfo(folder).isDir())
            return QObject::tr("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder));
    QList<Output> files;
    Writer writer(pages, options, t);
    if (QString why = writer.run(files); !why.isEmpty()) return why;

    // Every file is written whole, each through a file of its own made beside
    // its name (inside a private folder where others may write), before the
    // first one replaces a file of the user's: the disk has taken them all.
    // Every name here is made up from the prefix, so none is followed
    // through a link, nor written over a FIFO or another user's file.
    std::vector<std::unique_ptr<SafeWrite::File>> written;
    // The open files stay in the vector, in the same order as the list, so that the second loop
    // can match them by index.
    for (int i = 0; i < files.size(); ++i) {
        const QString target = QDir(files[i].image ? t.imagesFolder : t.pagesFolder).filePath(files[i].name);
        if (QFileInfo(target).isDir()) return QObject::tr("%1 is a folder.").arg(QDir::toNativeSeparators(target));
        auto f = std::make_unique<SafeWrite::File>(target, SafeWrite::Name::Derived);
        // A short write counts as a failure too. The flush brings out errors still waiting in the
        // buffer, such as a full disk, while no file has been replaced yet.
        if (!f->open(QIODevice::WriteOnly) || f->write(files[i].data) != files[i].data.size() || !f->flush())
            return QObject::tr("%1 could not be replaced: %2").arg(QDir::toNativeSeparators(target), f->errorString());
        written.push_back(std::move(f));
    }
    // Replacing starts only after all files are written. The first commit that fails ends the
    // export with the name of that file.
    for (int i = 0; i < files.size(); ++i)
        if (!written[size_t(i)]->commit()) {
            const QString target = QDir(files[i].image ? t.imagesFolder : t.pagesFolder).filePath(files[i].name);
            return QObject::tr("%1 could not be replaced: %2").arg(QDir::toNativeSeparators(target), written[size_t(i)]->errorString());
        }
    return QString();
}

} // namespace ReportEngine
