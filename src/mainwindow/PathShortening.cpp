/*
 * Splits the path at its backslashes and rebuilds it in the chosen form; k counts levels from 1,
 * the goal.
 */
#include "mainwindow/PathShortening.h"

#include <QStringList>

namespace PathShortening {

QString fcnShortenPath(const QString &path, int how, int pathChars) {
    const QStringList fields = path.split(QLatin1Char('\\'));
    const int n = int(fields.size());
    QString result;
    switch (how) {
    case 0:
    case 2:
    case 3: {
        if (n == 1) return fields.first();
        const QString separator = how == 2 ? QStringLiteral("\n") : QStringLiteral(" \\ ");
        for (int k = 2; k <= n - 1; ++k) {
            const QString &f = fields.at(k - 1);
            result += (pathChars >= 0 ? f.left(pathChars) : f) + separator;
        }
        result += fields.last();
        return result;
    }
    case 1:
    case 4:
        if (how == 1) result = fields.first();
        // Level k is indented by 2k spaces, level 2 by four.
        for (int k = 2; k <= n; ++k) result += QLatin1Char('\n') + QString(2 * k, QLatin1Char(' ')) + fields.at(k - 1);
        return result;
    default:
        return QString();
    }
}

} // namespace PathShortening
