// Reading allocation report runs back for their tests: the pages through
// PageCheck (every text on the paper and inside the margins), and the items
// each page placed, by the data field they show.
#pragma once
#include "PageCheck.h"

#include "platform/reports/ReportDocument.h"
#include "platform/reports/ReportPages.h"

#include <QFontMetricsF>
#include <QStringList>

namespace ReportCheck {

using ReportEngine::ItemKind;
using ReportEngine::PlacedItem;
using ReportEngine::ReportPages;

inline QList<PageCheck::Page> read(const ReportPages &pages) {
    const Printing::PageDocument doc = ReportEngine::pageDocument(pages);
    return PageCheck::readAll(doc);
}

// What is wrong with the printed pages: texts off the paper or in the margins.
inline QString faults(const ReportPages &pages) {
    QStringList out;
    const QList<PageCheck::Page> read = ReportCheck::read(pages);
    if (read.size() != pages.count()) out << QStringLiteral("%1 pages read of %2").arg(read.size()).arg(pages.count());
    for (int i = 0; i < read.size(); ++i) {
        const QStringList off = PageCheck::offPaper(read[i]) + PageCheck::inMargins(read[i], QMarginsF(1440, 1440, 1440, 1440), {});
        if (!off.isEmpty()) out << QStringLiteral("page %1: %2").arg(i + 1).arg(off.join(QStringLiteral(" | ")));
    }
    return out.join(QStringLiteral("; "));
}

// Texts whose box is lower than the lines they need, each as "page n:
// text: box h < need" (twips, measured in the font at the page's
// resolution): the text's top-aligned first line down to the lowest
// descender the font draws ("g", "j", "p", "q", "y"), and a wrapped text
// every line it breaks into at its box's width. The font's declared descent
// below that ink is not counted: Arial's stand-in here declares 1.38 em a
// line, more than any glyph takes. A text drawn shortened on one line
// (ending in "…") needs one line.
inline QStringList shortBoxes(const ReportPages &pages) {
    QStringList out;
    const QList<PageCheck::Page> drawn = ReportCheck::read(pages);
    for (int n = 0; n < pages.count(); ++n) {
        PageCheck::detail::Device page(pages.pages[n].size);
        for (const PlacedItem &i : pages.pages[n].items) {
            if ((i.kind != ItemKind::Text && i.kind != ItemKind::CheckBox) || i.text.trimmed().isEmpty()) continue;
            const QRectF box = i.box.normalized();
            const QFontMetricsF fm(Printing::PageDocument::pageFont(i.font), &page);
            const double ink = std::max(0.0, fm.tightBoundingRect(QStringLiteral("gjpqy") + i.text).bottom());
            const double unused = std::max(0.0, fm.descent() - ink);
            bool shortened = false;
            for (const PageCheck::Text &t : n < drawn.size() ? drawn[n].texts : QList<PageCheck::Text>())
                if (box.contains(t.box.center()) && t.text.endsWith(QChar(0x2026)) && !i.text.endsWith(QChar(0x2026)))
                    shortened = true;
            double lines = fm.height();
            if (i.wordWrap && !shortened && box.width() > 0)
                lines = std::max(lines, fm.boundingRect(QRectF(0, 0, box.width(), 1e7), int(i.alignment) | Qt::TextWordWrap, i.text).height());
            const double need = lines - unused;
            if (box.height() + 0.5 < need)
                out << QStringLiteral("page %1: %2: box %3 < %4").arg(n + 1).arg(i.text).arg(box.height()).arg(need, 0, 'f', 1);
        }
    }
    return out;
}

// The items of every page showing this data field (case as declared), in order.
inline QList<PlacedItem> withField(const ReportPages &pages, const QString &field) {
    QList<PlacedItem> out;
    for (const auto &p : pages.pages)
        for (const PlacedItem &i : p.items)
            if (i.field.compare(field, Qt::CaseInsensitive) == 0) out << i;
    return out;
}
inline QStringList texts(const QList<PlacedItem> &items) {
    QStringList out;
    for (const PlacedItem &i : items) out << i.text;
    return out;
}
inline QStringList fieldTexts(const ReportPages &pages, const QString &field) { return texts(withField(pages, field)); }
// The same on one page (0-based) only.
inline QStringList fieldTexts(const ReportPages &pages, const QString &field, int page) {
    ReportPages one;
    if (page >= 0 && page < pages.count()) one.pages << pages.pages[page];
    return fieldTexts(one, field);
}

// The first text item showing exactly text (an invalid box when none).
inline PlacedItem item(const ReportPages &pages, const QString &text, int page = -1) {
    for (int n = 0; n < pages.count(); ++n) {
        if (page >= 0 && n != page) continue;
        for (const PlacedItem &i : pages.pages[n].items)
            if (i.kind == ItemKind::Text && i.text == text) return i;
    }
    return PlacedItem();
}
inline bool has(const ReportPages &pages, const QString &text) { return item(pages, text).box.isValid(); }

// The band fills of a page whose top is at y (the band laid there), or invalid.
inline QColor fillAt(const ReportEngine::ReportPage &page, double y) {
    QColor c;
    for (const PlacedItem &i : page.items)
        if (i.kind == ItemKind::Fill && qAbs(i.box.top() - y) < 0.5) c = i.backColor;
    return c;
}

} // namespace ReportCheck
