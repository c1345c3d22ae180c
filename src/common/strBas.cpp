#include "common/strBas.h"

#include <QStringList>

namespace strBas {

QString fcnStripPriorityText(const QString &caption) {
    static const QString kLocal = QStringLiteral("(L: ");
    static const QString kGlobal = QStringLiteral("(G: ");
    QString s = caption;
    for (;;) {
        // Every local group goes before any global one, each search from the start,
        // so nested markers come out the same however the caption was built.
        qsizetype p = s.indexOf(kLocal);
        if (p < 0) p = s.indexOf(kGlobal);
        if (p < 0) break;
        const qsizetype close = s.indexOf(u')', p + 1);
        s.remove(p, close < 0 ? s.size() - p : close - p + 1);
    }
    // Only blanks are trimmed: a tab or line break at either end is the name's own.
    qsizetype first = 0, last = s.size();
    while (first < last && s.at(first) == u' ') ++first;
    while (last > first && s.at(last - 1) == u' ') --last;
    return s.mid(first, last - first);
}

QString fcnStripPriorityTextOfPath(const QString &path) {
    QStringList levels = path.split(QLatin1Char('\\'));
    for (QString &level : levels) level = fcnStripPriorityText(level);
    return levels.join(QLatin1Char('\\'));
}

} // namespace strBas
