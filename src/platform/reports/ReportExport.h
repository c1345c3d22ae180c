// Writers of a report's pages into files of six formats: RTF, PDF, HTML, an
// .xlsx worksheet, a multi-page TIFF image and delimited text.
//
// PDF and TIFF replay the pages' drawings; the others rebuild the pages from
// the items placed on them. Every writer returns an empty text on success and
// the reason otherwise; a failed export leaves no partial file behind (single
// files go through SafeWrite, HTML is written into a temporary folder and
// moved into place only when every file of it is complete).
#pragma once

#include "platform/reports/ReportPages.h"

#include <QList>
#include <QString>

namespace ReportEngine {

struct PdfOptions {
    QString fileName;
    int acrobatVersion = 1;          // 0 Acrobat 2.1, 1 Acrobat 3.x, 2 Acrobat 4.x
    int jpegQuality = 75;
    QString fontsNotEmbedded;        // "Arial;Tahoma;" : names each followed by ";"
};

struct HtmlOptions {
    QString prefix;                  // file-name prefix; may carry a folder
    QString htmlFolder;              // empty: the prefix's folder, else the documents folder
    QString imagesFolder;            // the same default
    QString charset;                 // empty: UTF-8
    QString title;
    int htmlVersion = 1;             // 0 tables (HTML 3.2), 1 positioned (dynamic HTML)
    int tocFormat = 0;               // 0 none, 1 simple HTML, 2 dynamic HTML, 3 XML
    bool createCss = false;
    bool createFrameset = false;
    bool mimeArchive = false;
    bool multiPage = true;
};

struct XlsOptions {
    QString fileName;
    int version = 8;                 // accepted; the file written is always an .xlsx workbook
    int borderSpace = 59;            // twips: edges closer than this are one boundary
    int minColWidth = 1011;          // twips
    int minRowHeight = 128;          // twips
    bool autoRowHeight = true;       // rows holding text at least as tall as their font
    bool doubleBoundaries = true;    // right and bottom edges are boundaries too, not only left and top
    bool pageBreaks = true;          // one sheet: a page break where each page starts
    bool multiSheet = true;          // one sheet per page
    bool marginSpace = true;         // the space from the paper's edge to the first item kept
    bool trimEmptySpace = true;      // no rows or columns after the last item of a page
};

struct TextOptions {
    QString fileName;
    QString delimiter = QStringLiteral(",");
    bool suppressEmptyLines = false;
    bool unicode = false;            // UTF-16LE with a byte-order mark; else UTF-8
};

// The reason a writer gives when the running command's Cancel stopped it at
// a page (RTF, the worksheet and TIFF count their pages); no file was written.
inline constexpr const char *ExportCancelled = "The export was cancelled.";

QString exportRtf(const ReportPages &pages, const QString &fileName);
QString exportPdf(const ReportPages &pages, const PdfOptions &options);
QString exportHtml(const ReportPages &pages, const HtmlOptions &options);
QString exportXls(const ReportPages &pages, const XlsOptions &options);
QString exportTiff(const ReportPages &pages, const QString &fileName);
QString exportText(const ReportPages &pages, const TextOptions &options);

// The folders an HTML export writes to: the boxes' own, else the prefix's
// folder when it names one, else the documents folder; and the bare prefix.
struct HtmlTargets {
    QString pagesFolder, imagesFolder, baseName;
};
HtmlTargets htmlTargets(const HtmlOptions &options);

// ---- shared by the writers ---------------------------------------------------

// The items of a page that carry text (texts and check boxes), grouped into
// lines: items whose tops lie within half the smaller height of each other
// share a line; lines top to bottom, items of a line left to right.
QList<QList<const PlacedItem *>> textLines(const ReportPage &page);

// A check box's text as the text formats show it: "[X] caption" or "[ ] caption".
QString itemText(const PlacedItem &item);

} // namespace ReportEngine
