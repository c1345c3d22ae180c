// The pages a banded report run produces, kept in memory.
//
// Each page exists twice: as a recorded drawing (what preview, print and PDF
// replay) and as the list of items the run placed on it (what the file
// exports rebuild in their own terms: cells, positioned boxes, frames, lines
// of text). Both are filled by the same run, so they never disagree.
//
// A collection can hold several runs appended one after another (a combined
// report); each run leaves one contents entry with its title and first page,
// and page numbers count over the whole collection.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPicture>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace ReportEngine {

enum class ItemKind {
    Text,     // a label, a bound field or a page number: `text` as shown
    CheckBox, // `checked`, with `text` as its caption
    Rule,     // a line from box.topLeft() to box.bottomRight(), `foreColor`, `lineWidth`
    Picture,  // `image` scaled into `box`; `drawing` too when the source was vector
    Fill      // a band's or shape's background: `backColor` over `box`
};

struct PlacedItem {
    ItemKind kind = ItemKind::Text;
    QRectF box;                       // twips, from the paper's top-left corner
    QString text;
    QString field;                    // the data field a bound control shows; empty otherwise
    QFont font;                       // point sizes
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor foreColor = Qt::black;
    QColor backColor;                 // invalid: transparent
    bool wordWrap = true;
    bool checked = false;
    double lineWidth = 15;            // twips, rules only
    QImage image;                     // pictures (raster form, also of vector drawings)
    QPicture drawing;                 // pictures that were drawn as vectors; may be empty
};

struct ReportPage {
    QSizeF size;                      // twips
    QPicture picture;                 // the whole page as drawn, origin at the paper's corner
    QList<PlacedItem> items;          // in drawing order
};

struct ContentsEntry {
    QString title;
    int firstPage = 0;                // 0-based, in the collection
};

class ReportPages {
public:
    QList<ReportPage> pages;
    QList<ContentsEntry> contents;

    int count() const { return int(pages.size()); }
    bool isEmpty() const { return pages.isEmpty(); }

    // Every page of other after ours, with its contents entries moved by our page count.
    void append(const ReportPages &other) {
        const int base = count();
        pages += other.pages;
        for (ContentsEntry e : other.contents) {
            e.firstPage += base;
            contents.append(e);
        }
    }
};

} // namespace ReportEngine
