/*
 * Parses numbers, builds file names and sorts for the rest of the program. The number readers go
 * through numberIn, which picks the parser by locale; when it yields no value, they return 0. The
 * sort by priorities lets subQuickSort order the keys and then places the items by matching key
 * values. The one piece of state is the beep hook, silent until setBeep installs a function.
 */
#include "common/Globals.h"

#include "common/Conversions.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cfloat>
#include <cmath>

namespace Globals {

namespace {
void (*gBeep)() = nullptr;
} // namespace

void subBeep() {
    if (gBeep) gBeep();
}

void setBeep(void (*beep)()) { gBeep = beep; }

float fcnToSingle(const QString &text) { return fcnToSingle(text, QLocale()); }

namespace {
// What the model or the settings store (the C locale asked for) may come from
// a file another locale wrote: "0,35" there is read as it was meant.
std::optional<double> numberIn(const QString &text, const QLocale &locale) {
    return locale.language() == QLocale::C ? Conv::fcnReadAnyNumber(text) : Conv::fcnParseNumber(text, locale);
}
} // namespace

float fcnToSingle(const QString &text, const QLocale &locale) {
    const auto v = numberIn(text, locale);
    // The range is tested before the cast, since converting a double beyond the float range is
    // undefined.
    if (!v || std::fabs(*v) > double(FLT_MAX)) return 0.0f;
    return float(*v);
}

double fcnToDouble(const QString &text) { return fcnToDouble(text, QLocale()); }

float fcnGridSingle(const QString &text) {
    const float v = fcnToSingle(text, QLocale::c());
    // A 0 can be a real zero or a text the first reading could not take, so both go to the second
    // reading.
    return v != 0.0f ? v : fcnToSingle(text);
}

double fcnGridDouble(const QString &text) {
    const double v = fcnToDouble(text, QLocale::c());
    return v != 0.0 ? v : fcnToDouble(text);
}

double fcnToDouble(const QString &text, const QLocale &locale) {
    return numberIn(text, locale).value_or(0.0);
}

QString fcnFirstLineInParens(const QString &text) {
    const qsizetype i = text.indexOf(QLatin1String("\r\n"));
    if (i < 0) return text.trimmed();
    // The index i + 2 steps over the CR LF pair; trimming drops the blank after ")" when nothing
    // follows it.
    return (QLatin1Char('(') + text.left(i) + QLatin1String(") ") + text.mid(i + 2)).trimmed();
}

QString fcnTrimAtNul(const QString &text) {
    const qsizetype i = text.indexOf(QChar(0));
    return i < 0 ? QString() : text.left(i);
}

QString fcnShortPathName(const QString &path) {
    if (path.isEmpty()) return QString();
    const QFileInfo fi(path);
    return fi.exists() ? fi.absoluteFilePath() : QString();
}

QString fcnBackupFileName(const QString &modelPath) {
    const qsizetype cut = std::max(modelPath.lastIndexOf(u'/'), modelPath.lastIndexOf(u'\\'));
    // Without a separator cut is -1 and the folder is empty. Only the file name is split, so a
    // point in a folder name is not taken for an extension: "/v1.2/plan" gives "/v1.2/Backup of
    // plan.AHb".
    const QString folder = modelPath.left(cut + 1);   // keeps its separator
    QString base, ext;
    Functions::subSplitFileExtension(modelPath.mid(cut + 1), base, ext);
    return folder + QStringLiteral("Backup of ") + base + QStringLiteral(".AHb");
}

QString fcnAutoSaveFileName() {
    QString t = QDir::tempPath().trimmed();
    if (!t.endsWith(u'/')) t += u'/';
    return t + QStringLiteral("~$QVtmp.ahp");
}

QString fcnModelPathFromArguments(const QStringList &arguments) {
    auto unquoted = [](QString s) {
        s = s.trimmed();
        // The length test keeps a lone quote from counting as both ends.
        if (s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"'))) s = s.mid(1, s.size() - 2);
        return s;
    };
    const QString line = arguments.join(QLatin1Char(' '));
    const QString whole = unquoted(line);
    if (!whole.isEmpty() && QFileInfo(whole).isFile()) return whole;
    return unquoted(line.section(QLatin1Char(','), 0, 0));
}

void subSwapDoubles(double &a, double &b) { std::swap(a, b); }

void subQuickSort(std::vector<double> &a, int low, int high) {
    while (low < high) {
        if (high - low == 1) {
            if (a[std::size_t(low)] > a[std::size_t(high)]) subSwapDoubles(a[std::size_t(low)], a[std::size_t(high)]);
            return;
        }
        const int r = low + int(QRandomGenerator::global()->bounded(quint32(high - low + 1)));
        subSwapDoubles(a[std::size_t(r)], a[std::size_t(high)]);
        const double pivot = a[std::size_t(high)];
        // Everything in a[low..i-1] is at most the pivot. With 5 1 4 3 and pivot 3 the loop leaves
        // 1 5 4 3 and i = 1; the swap after it gives 1 3 4 5.
        int i = low;
        for (int j = low; j < high; ++j)
            if (a[std::size_t(j)] <= pivot) subSwapDoubles(a[std::size_t(i++)], a[std::size_t(j)]);
        subSwapDoubles(a[std::size_t(i)], a[std::size_t(high)]);
        // Recurse into the smaller part, loop over the larger.
        if (i - low < high - i) {
            subQuickSort(a, low, i - 1);
            low = i + 1;
        } else {
            subQuickSort(a, i + 1, high);
            high = i - 1;
        }
    }
}

void subSortWithIndex(std::vector<double> &keys, std::vector<QString> &items) {
    const int n = int(keys.size()) - 1;
    if (n < 1) return;
    std::vector<double> copiedKeys = keys;
    // The loop below overwrites items while still looking up earlier ones, so it reads from this
    // copy.
    const std::vector<QString> copiedItems = items;
    subQuickSort(keys, 1, n);
    // Walks from the largest key down: keys 0.2, 0.5, 0.3 with items a, b, c give items b, c, a.
    for (int i = n; i >= 1; --i) {
        for (int j = 1; j <= n; ++j) {
            if (std::fabs(copiedKeys[std::size_t(j)] - keys[std::size_t(i)]) < 1e-10) {
                // The marker relies on no real key being -9998.
                copiedKeys[std::size_t(j)] = -9998;   // matched once only
                items[std::size_t(n - i + 1)] = copiedItems[std::size_t(j)];
                break;
            }
        }
    }
}

} // namespace Globals

namespace Functions {

void subSplitFileExtension(const QString &path, QString &base, QString &extension) {
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0) {
        base = path;
        extension.clear();
        return;
    }
    // base is written before path is read again, so the two must not be the same string.
    base = path.left(dot);
    extension = path.mid(dot + 1);
}

} // namespace Functions
