// A report's pages as RTF: every page a section of the report's paper size,
// its texts in frames placed on the page, fills and rules as drawing shapes
// placed on the page, pictures as PNG pictures in frames; each page after the
// first starts on a new page.
#include "platform/reports/ReportExport.h"
#include "platform/reports/ReportExportFiles.h"
#include "platform/progress/ProgressWindow.h"

#include <QBuffer>
#include <QHash>
#include <QObject>
#include <cmath>

namespace ReportEngine {

namespace {

// RTF control words take whole numbers only, so measures are rounded to the nearest twip.
QByteArray num(double v) { return QByteArray::number(qint64(std::llround(v))); }

// RTF text: the control characters escaped, every non-ASCII code unit as \u.
QByteArray rtfText(const QString &text) {
    QByteArray out;
    out.reserve(text.size() + 8);
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        switch (u) {
        case '\\': out += "\\\\"; break;
        case '{': out += "\\{"; break;
        case '}': out += "\\}"; break;
        // A line break, not a new paragraph: \par would end the frame's paragraph in the middle of
        // the text. The space after the word only ends it and is not shown.
        case '\n': out += "\\line "; break;
        case '\t': out += "\\tab "; break;
        case '\r': break;
        default:
            if (u >= 0x20 && u < 0x80) out += char(u);
            else if (u < 0x20) out += ' ';
            else out += "\\u" + QByteArray::number(int(int16_t(u))) + '?';
        }
    }
    return out;
}

// Hands out font and colour numbers while the body is being written and remembers their order. The
// header lists both in that order, so it can be made only once the body is complete; an entry
// added later would be missing from the file.
class Tables {
public:
    // Fonts are numbered from 0 by family alone; size, bold and the like are written with each
    // text.
    int font(const QFont &f) {
        const QString family = f.family().isEmpty() ? QStringLiteral("Arial") : f.family();
        auto it = mFonts.constFind(family);
        if (it != mFonts.cend()) return *it;
        const int n = int(mFontOrder.size());
        mFonts.insert(family, n);
        mFontOrder.append(family);
        return n;
    }
    int color(const QColor &c) {
        // The opacity is cut off, since the colour table has none. Colours that differ only in
        // opacity share an entry.
        const QRgb rgb = c.rgb() & 0xFFFFFF;
        auto it = mColors.constFind(rgb);
        if (it != mColors.cend()) return *it;
        mColorOrder.append(rgb);
        const int n = int(mColorOrder.size());   // index 0 is the automatic colour
        mColors.insert(rgb, n);
        return n;
    }
    QByteArray header() const {
        QByteArray out = "{\\fonttbl";
        for (int i = 0; i < mFontOrder.size(); ++i)
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + rtfText(mFontOrder[i]) + ";}";
        // The lone semicolon is the empty entry 0, the automatic colour. It is why the first
        // colour added gets number 1.
        out += "}\r\n{\\colortbl;";
        for (QRgb c : mColorOrder)
            out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue" +
                   QByteArray::number(qBlue(c)) + ';';
        out += "}\r\n";
        return out;
    }

private:
    QHash<QString, int> mFonts;
    QStringList mFontOrder;
    QHash<QRgb, int> mColors;
    QList<QRgb> mColorOrder;
};

// Colours of drawing shapes are written blue-green-red in one number.
QByteArray shapeColor(const QColor &c) { return QByteArray::number(qRed(c.rgb()) | (qGreen(c.rgb()) << 8) | (qBlue(c.rgb()) << 16)); }

// Opens two groups and leaves them open, so the caller adds its properties and then closes both
// with "}}". Positions count from the corner of the page, and the shape lies behind the text
// without pushing it aside. A higher z is drawn above a lower one.
QByteArray shapeStart(const QRectF &box, int z) {
    return "{\\shp{\\*\\shpinst\\shpleft" + num(box.left()) + "\\shptop" + num(box.top()) + "\\shpright" + num(box.right()) +
           "\\shpbottom" + num(box.bottom()) + "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0"
           "\\shpfblwtxt1\\shpz" + QByteArray::number(z);
}

// The value goes in without escaping, so it must be a plain number or text free of braces and
// backslashes.
QByteArray prop(const char *name, const QByteArray &value) { return QByteArray("{\\sp{\\sn ") + name + "}{\\sv " + value + "}}"; }

// Starts a paragraph with all earlier formatting reset and fixes it on the page. The minus sign
// makes the height exact instead of a minimum, so a long text does not stretch the frame. Sizes
// are at least 1, because 0 would mean an automatic size.
QByteArray frame(const QRectF &box) {
    return "\\pard\\plain\\pvpg\\phpg\\posx" + num(box.left()) + "\\posy" + num(box.top()) + "\\absw" +
           num(std::max(1.0, box.width())) + "\\absh-" + num(std::max(1.0, box.height()));
}

} // namespace

// Builds the whole document in memory and writes it in one go at the end, so an error or a cancel
// on the way leaves the target file as it was. Returns an empty string or a message.
QString exportRtf(const ReportPages &pages, const QString &fileName) {
    if (pages.isEmpty()) return QObject::tr("The report has no pages.");
    if (QString why = Files::missingFolder(fileName); !why.isEmpty()) return why;
    Tables tables;
    // Takes font number 0 for Arial before any text is seen, as \deff0 in the header names number
    // 0 as the default.
    tables.font(QFont(QStringLiteral("Arial")));
    QByteArray body;
    for (int n = 0; n < pages.count(); ++n) {
        if (!ProgressWindow::tellCount(n, pages.count(), QObject::tr("Writing page %1 of %2...").arg(n + 1).arg(pages.count())))
            return QString::fromLatin1(ExportCancelled);
        const ReportPage &page = pages.pages[n];
        // \sect ends the section before it, so the first page has none. \sectd then clears the
        // settings taken over from that section.
        if (n > 0) body += "\\sect";
        body += "\\sectd\\sbkpage\\pgwsxn" + num(page.size.width()) + "\\pghsxn" + num(page.size.height()) +
                "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0\r\n";
        // The page's shapes, anchored in one ordinary paragraph at its top.
        body += "\\pard\\plain\\fs2 ";
        // Numbered afresh on each page, in item order, so later fills and rules cover earlier
        // ones.
        int z = 0;
        for (const PlacedItem &it : page.items) {
            if (it.kind == ItemKind::Fill && it.backColor.isValid() && it.backColor.alpha() > 0) {
                body += shapeStart(it.box, z++) + prop("shapeType", "1") + prop("fFilled", "1") +
                        prop("fillColor", shapeColor(it.backColor)) + prop("fLine", "0") + "}}\r\n";
            } else if (it.kind == ItemKind::Rule) {
                // A shape needs its left and top below its right and bottom, so a rule drawn
                // backwards is put in order first and its slant is kept separately.
                const QRectF line = QRectF(it.box.topLeft(), it.box.bottomRight()).normalized();
                // True when exactly one direction is reversed. From (0,300) to (600,0) the line
                // rises and must be flipped; with both directions reversed it is the same falling
                // line as with none.
                const bool up = (it.box.bottom() < it.box.top()) != (it.box.right() < it.box.left());
                body += shapeStart(line, z++) + prop("shapeType", "20") + prop("lineColor", shapeColor(it.foreColor)) +
                        prop("lineWidth", num(it.lineWidth * 635)) + (up ? prop("fFlipV", "1") : QByteArray()) + "}}\r\n";
            }
        }
        body += "\\par\r\n";
        // A second pass, as the shapes had to stay together in their own paragraph while each text
        // and picture needs a framed one.
        for (const PlacedItem &it : page.items) {
            if (it.kind == ItemKind::Text || it.kind == ItemKind::CheckBox) {
                QByteArray p = frame(it.box);
                const Qt::Alignment h = it.alignment & Qt::AlignHorizontal_Mask;
                p += h & Qt::AlignRight ? "\\qr" : h & Qt::AlignHCenter ? "\\qc" : "\\ql";
                if (it.backColor.isValid() && it.backColor.alpha() > 0)
                    p += "\\cbpat" + QByteArray::number(tables.color(it.backColor));
                p += "\\f" + QByteArray::number(tables.font(it.font));
                const double pt = it.font.pointSizeF() > 0 ? it.font.pointSizeF() : 10;
                // \fs counts half points: 10.5 points are written as 21.
                p += "\\fs" + num(pt * 2);
                if (it.font.bold()) p += "\\b";
                if (it.font.italic()) p += "\\i";
                if (it.font.underline()) p += "\\ul";
                p += "\\cf" + QByteArray::number(tables.color(it.foreColor.isValid() ? it.foreColor : QColor(Qt::black)));
                body += p + ' ' + rtfText(itemText(it)) + "\\par\r\n";
            } else if (it.kind == ItemKind::Picture && !it.image.isNull()) {
                QByteArray png;
                QBuffer buf(&png);
                buf.open(QIODevice::WriteOnly);
                // A picture that cannot be encoded is left out before its frame is begun, so no
                // half-open group remains in the body.
                if (!it.image.save(&buf, "PNG")) continue;
                // \picw and \pich are the image's size in pixels, the goal values the size of the
                // box in twips. The reader scales the picture to the box whatever its resolution.
                body += frame(it.box) + "{\\pict\\pngblip\\picw" + QByteArray::number(it.image.width()) + "\\pich" +
                        QByteArray::number(it.image.height()) + "\\picwgoal" + num(it.box.width()) + "\\pichgoal" +
                        num(it.box.height()) + "\r\n";
                // Pictures are stored as hexadecimal digits, two per byte. Readers skip line
                // breaks between them, so the lines of 128 digits, 64 bytes each, serve only to
                // keep them short.
                const QByteArray hex = png.toHex();
                for (qsizetype i = 0; i < hex.size(); i += 128) body += hex.mid(i, 128) + "\r\n";
                body += "}\\par\r\n";
            }
        }
    }
    // The document as a whole takes the paper of the first page; each section then sets its own
    // size, so pages of mixed formats keep theirs.
    const QSizeF first = pages.pages.first().size;
    // The tables come first in the file but are made last, when every font and colour used in the
    // body has its number.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n" + tables.header() + "\\paperw" + num(first.width()) +
                     "\\paperh" + num(first.height()) + "\\margl0\\margr0\\margt0\\margb0\r\n" + body + "}\r\n";
    return Files::writeFile(fileName, out);
}

} // namespace ReportEngine
