// The conversions of the stored texts the start-up reads: a damaged
// settings value never keeps the program from starting.
#include "common/StartupSettings.h"

#include "common/Globals.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace StartupSettings {

bool fcnLeadingNumber(const QString &text, double &value) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*([+-]?)\\s*((?:\\d+(?:\\.\\d*)?|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return false;
    bool ok = false;
    value = QLocale::c().toDouble(m.captured(2), &ok);
    if (!ok || !std::isfinite(value)) return false;
    if (m.captured(1) == QLatin1String("-")) value = -value;
    return true;
}

// Whole number from the start of a text: a text that is no number reads as 0;
// false when the rounded number lies outside [lo, hi].
bool tryWhole(const QString &text, int lo, int hi, int &out) {
    double v = 0;
    if (!fcnLeadingNumber(text, v)) v = 0;
    v = std::nearbyint(v);   // half to even
    if (v < lo || v > hi) return false;
    out = int(v);
    return true;
}

// The whole text as a number in the user's locale (or the C locale, which the
// program writes); false for anything else or outside [lo, hi].
bool tryStrict(const QString &text, int lo, int hi, int &out) {
    const QString t = text.trimmed();
    bool ok = false;
    double v = QLocale().toDouble(t, &ok);
    if (!ok) v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return false;
    v = std::nearbyint(v);
    if (v < lo || v > hi) return false;
    out = int(v);
    return true;
}

bool fcnFlag(const QString &text, const QString &def) {
    double v = 0;
    if (text.isEmpty()) return fcnLeadingNumber(def, v) && v != 0;
    return fcnLeadingNumber(text, v) && v != 0;
}

int fcnWhole(const QString &text, const QString &def, int lo, int hi) {
    int v = 0;
    if (!text.isEmpty() && tryWhole(text, lo, hi, v)) return v;
    tryWhole(def, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v);
    return v;
}

int fcnStrict(const QString &text, const QString &def, int lo, int hi) {
    int v = 0;
    if (!text.isEmpty() && tryStrict(text, lo, hi, v)) return v;
    tryStrict(def, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v);
    return v;
}

float fcnSize(const QString &text) { return Globals::fcnToSingle(text, QLocale::c()); }

float fcnSingle(const QString &text, const QString &def) {
    double v = 0;
    if (fcnLeadingNumber(text.isEmpty() ? def : text, v) && std::fabs(v) <= 3.4e38) return float(v);
    return 0.0f;
}

float fcnGridFontSize(const QString &text, const QString &def) {
    const float s = fcnSize(text);
    if (s > 24 || s < 8) return fcnSize(def);
    return s;
}

} // namespace StartupSettings
