// A PDF written into memory at 600 dots per inch, its painter scaled so that
// it draws in twips, with the page font and a thin black pen: the canvas the
// print benchmarks' reference side draws a grid's cells onto directly.
//
//   TwipsPdf doc(layout.pageLayout().pageSize(), g.font());
//   doc.p.drawText(...);  doc.pdf.newPage();  ...
//   doc.p.end();  benchmark::DoNotOptimize(doc.bytes.size());
#pragma once
#include "platform/printing/PageDocument.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

struct TwipsPdf {
    TwipsPdf(const QPageSize &size, const QFont &font) : opened(out.open(QIODevice::WriteOnly)), pdf(&out) {
        pdf.setResolution(600);
        pdf.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
        p.begin(&pdf);
        // Twips onto the writer's 600 dots per inch.
        p.scale(600.0 / 1440.0, 600.0 / 1440.0);
        p.setFont(Printing::PageDocument::pageFont(font));
        p.setPen(QPen(Qt::black, 10));
    }
    QByteArray bytes;
    QBuffer out{&bytes};
    bool opened;
    QPdfWriter pdf;
    QPainter p;
};
