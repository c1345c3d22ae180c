/*
 * Small helpers for paths, names and the digit codes of nodes.
 */
#include "model/conversion/QV9cvt.h"

#include <cmath>
#include <limits>

namespace QV9cvt {

int gNamesShortened = 0;

QString fitName(const QString &name, int width) {
    if (name.size() <= width) return name;
    ++gNamesShortened;
    return name.left(width);
}

void subSplitPath(const QString &path, QString &folder, QString &file) {
    qsizetype cut = -1;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path[i];
        if (c == QLatin1Char(':') || c == QLatin1Char('\\') || c == QLatin1Char('/')) cut = i;
    }
    folder = path.left(cut + 1);
    file = path.mid(cut + 1);
    qsizetype end = file.size();
    while (end > 0 && file[end - 1] == QLatin1Char(' ')) --end;
    file.truncate(end);
}

qint16 fcnCodeLevel(qint32 code) {
    // The added 0 gives a full code a zero to find: 12345 becomes 123450, level 5.
    const QString digits = QString::number(code) + QLatin1Char('0');
    return qint16(digits.indexOf(QLatin1Char('0')));
}

qint32 fcnCodePrefix(qint32 code, qint16 level) {
    // For 12345 and level 2 the unit is 1000, and 12.3455 is floored to 12, giving 12000. The
    // added half keeps an exact multiple from slipping below its whole number in floating point.
    const double unit = std::pow(10.0, 5 - level);
    // Rounded half to even, as the conversion of a number to a whole number does.
    const double v = std::nearbyint(std::floor((double(code) + 0.5) / unit) * unit);
    // A result outside the range of qint32 cannot be converted, so the code is returned unchanged.
    if (v > double(std::numeric_limits<qint32>::max()) || v < double(std::numeric_limits<qint32>::min())) return code;
    return qint32(v);
}

} // namespace QV9cvt
