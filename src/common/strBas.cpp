#include "common/strBas.h"

namespace strBas {

static void removeGroups(QString &s, const QString &opener) {
    for (qsizetype i = s.indexOf(opener); i >= 0; i = s.indexOf(opener, i)) {
        const qsizetype close = s.indexOf(u')', i + opener.size());
        s.remove(i, close < 0 ? s.size() - i : close - i + 1);
    }
}

QString fcnStripPriorityText(const QString &caption) {
    QString s = caption;
    removeGroups(s, QStringLiteral("(L: "));
    removeGroups(s, QStringLiteral("(G: "));
    return s.trimmed();
}

} // namespace strBas
