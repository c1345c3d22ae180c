#include "model/conversion/QV9cvt.h"

namespace QV9cvt {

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

} // namespace QV9cvt
