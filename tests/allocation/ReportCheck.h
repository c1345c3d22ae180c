// Reading allocation report runs back for their tests: the pages through
// PageCheck (every text on the paper and inside the margins), and the items
// each page placed, by the data field they show.
#pragma once
#include "PageCheck.h"

#include "platform/reports/ReportDocument.h"
#include "platform/reports/ReportPages.h"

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
