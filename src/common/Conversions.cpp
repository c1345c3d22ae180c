/*
 * Turns text into numbers and numbers and dates into text, under a locale the caller chooses.
 * Number texts and the operands of expressions are both scanned by scanNumber, which rebuilds the
 * text in C form and lets from_chars work out the value; the more lenient readers try several
 * readings in a fixed order, and that order decides what an ambiguous text means. Pattern output
 * first goes through a 15-digit decimal form, so rounding works on decimal digits and not on
 * binary fractions. The last separators and the last parsed pattern are remembered per thread, so
 * threads share no changing state.
 */
#include "common/Conversions.h"
#include "common/ConvDate.h"

#include "platform/QvError.h"

#include <QDate>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace Conv {

namespace {

// Compares the language only, so a C locale with other number options still counts as C.
bool isCLocale(const QLocale &l) { return l.language() == QLocale::C; }

// An empty separator must never match: startsWith is true for an empty text, and the group loop in
// scanNumber would then advance by zero and not end.
bool at(const QString &s, qsizetype i, const QString &what) {
    return !what.isEmpty() && QStringView(s).mid(i).startsWith(what);
}

// The separators of a locale, asked of it once while the same locale keeps
// coming: a paste or a recompute reads many thousands of numbers with one
// locale, and each question may go to the system's locale settings.
struct Separators {
    QLocale locale;
    QString dec, grp;
};
// The reference points into per-thread storage and holds good until this thread asks for a
// different locale.
const Separators &separatorsOf(const QLocale &loc) {
    thread_local std::optional<Separators> last;
    if (!last || !(last->locale == loc)) last = Separators{loc, loc.decimalPoint(), loc.groupSeparator()};
    return *last;
}

// Scans a number from pos: [sign] digits [group digits...] [dec digits] [e [sign] digits].
// Returns the value and moves pos past it; nothing (pos unspecified) when no
// number starts there or its value is not finite.
std::optional<double> scanNumber(const QString &s, qsizetype &pos, const QLocale &loc, bool allowGroup, bool allowSign) {
    const Separators &seps = separatorsOf(loc);
    const QString &dec = seps.dec;
    const QString &grp = seps.grp;
    std::string out;
    qsizetype i = pos;
    const qsizetype n = s.size();
    if (allowSign && i < n && (s[i] == u'+' || s[i] == u'-')) {
        // A plus is dropped, not copied, because from_chars refuses a leading "+". In the exponent
        // it accepts one, so there the sign is kept.
        if (s[i] == u'-') out += '-';
        ++i;
    }
    // Counts digits on both sides of the decimal separator, so ".5" and "5." are numbers while a
    // lone separator is not. The test for codes below 128 keeps out digits of other scripts, which
    // isDigit also accepts.
    int digits = 0;
    while (i < n) {
        if (s[i].isDigit() && s[i].unicode() < 128) {
            out += char(s[i].unicode());
            ++digits;
            ++i;
        } else if (allowGroup && digits > 0 && at(s, i, grp) && grp != dec) {
            // Group separators are skipped without counting the digits between them; readGrouped
            // is the reader that insists on threes. When a locale uses one sign for both purposes,
            // it is taken as the decimal separator.
            i += grp.size();
        } else {
            break;
        }
    }
    if (at(s, i, dec)) {
        out += '.';
        i += dec.size();
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
            out += char(s[i].unicode());
            ++digits;
            ++i;
        }
    }
    if (digits == 0) return std::nullopt;
    bool negativeExponent = false;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        std::string ex = "e";
        if (j < n && (s[j] == u'+' || s[j] == u'-')) {
            negativeExponent = s[j] == u'-';
            ex += char(s[j].unicode());
            ++j;
        }
        int expDigits = 0;
        while (j < n && s[j].isDigit() && s[j].unicode() < 128) {
            ex += char(s[j].unicode());
            ++expDigits;
            ++j;
        }
        // An "e" with no digits after it makes the whole text fail; the scan does not fall back to
        // the number before it, so "2e" is nothing, not 2.
        if (expDigits == 0) return std::nullopt;
        out += ex;
        i = j;
    }
    double v = 0;
    auto [ptr, ec] = std::from_chars(out.data(), out.data() + out.size(), v);
    // from_chars reports too large and too small with the same code and leaves v unset, so the
    // sign of the written exponent decides: "1e400" gives nothing, "1e-400" gives 0.
    if (ec == std::errc::result_out_of_range) {
        if (!negativeExponent) return std::nullopt;   // too large
        v = 0.0;                                       // too small: zero
    } else if (ec != std::errc() || ptr != out.data() + out.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(v)) return std::nullopt;
    pos = i;
    return v;
}

// A number's decimal form: value = d0.d1d2... x 10^exp, 15 significant digits.
struct Decimal {
    std::string digits;   // no leading zero; empty for zero
    int exp = 0;
};

// Expects a value that is finite and not negative. Precision 14 in scientific form means 15
// significant digits, which hides binary noise: 2.675 is stored slightly below that value, yet
// comes out as digits "2675" with exp 0.
Decimal decimalOf(double absValue) {
    Decimal d;
    if (absValue == 0.0) return d;
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, absValue, std::chars_format::scientific, 14);
    std::string s(buf, r.ptr);
    const auto e = s.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') d.digits += s[i];
    d.exp = std::stoi(s.substr(e + 1));
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Rounds (half away from zero) to keep significant digits from the front.
void roundToDigits(Decimal &d, int keep) {
    if (d.digits.empty()) return;
    // The first digit lies at least two places below the last one kept, so it cannot round up:
    // 0.0006 to two decimals has keep -1 and becomes zero. With keep 0 it still can: 0.006 becomes
    // 0.01.
    if (keep < 0) { d.digits.clear(); d.exp = 0; return; }
    if (keep >= int(d.digits.size())) return;
    const bool up = d.digits[std::size_t(keep)] >= '5';
    d.digits.resize(std::size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[std::size_t(i)] == '9') { d.digits[std::size_t(i)] = '0'; --i; }
        if (i >= 0) {
            ++d.digits[std::size_t(i)];
        } else {
            // The carry ran through all kept digits, so the number gains a place: 9.996 with keep
            // 3 turns "999" into "1000" with exp 1, trimmed to "1", which is 10.
            d.digits.insert(d.digits.begin(), '1');
            ++d.exp;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exp = 0;
}

// Places outside the stored digits read as "0", so callers can ask for leading or trailing places
// without checking the length.
char digitAt(const Decimal &d, int weight) {   // digit of 10^weight
    const int i = d.exp - weight;
    return (i >= 0 && i < int(d.digits.size())) ? d.digits[std::size_t(i)] : '0';
}

struct Pattern {
    QString prefix, suffix;
    QString intPart, fracPart;    // placeholders only
    bool hasPoint = false, grouping = false, percent = false;
    bool scientific = false, expPlus = false;
    int expDigits = 0;
};

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#'; }

// Splits a pattern into prefix, number part and suffix. The number part starts at the first
// placeholder, or at a point directly followed by one, and ends at the first character that does
// not fit, such as a second point; the rest is suffix. "#,##0.0 %" gives intPart "###0", fracPart
// "0", suffix " %", with grouping and percent set.
Pattern parsePattern(const QString &p) {
    Pattern r;
    qsizetype i = 0;
    const qsizetype n = p.size();
    while (i < n && !isPlaceholder(p[i]) && !(p[i] == u'.' && i + 1 < n && isPlaceholder(p[i + 1]))) r.prefix += p[i++];
    bool inFrac = false;
    for (; i < n; ++i) {
        const QChar c = p[i];
        if (isPlaceholder(c)) {
            (inFrac ? r.fracPart : r.intPart) += c;
        } else if (c == u'.' && !inFrac) {
            inFrac = r.hasPoint = true;
        } else if (c == u',' && !inFrac) {
            // A comma anywhere before the point switches grouping on; its position in the pattern
            // does not matter.
            r.grouping = true;
        } else if ((c == u'E' || c == u'e') && i + 2 < n && (p[i + 1] == u'+' || p[i + 1] == u'-') && isPlaceholder(p[i + 2])) {
            r.scientific = true;
            r.expPlus = p[i + 1] == u'+';
            i += 2;
            while (i < n && isPlaceholder(p[i])) {
                // Only "0" sets the least width of the exponent; "#" is consumed without effect.
                if (p[i] == u'0') ++r.expDigits;
                ++i;
            }
            break;
        } else {
            break;
        }
    }
    for (; i < n; ++i) r.suffix += p[i];
    r.percent = r.prefix.contains(u'%') || r.suffix.contains(u'%');
    return r;
}

// Writes fracMax digits from the place weightOfFirst downwards, then drops trailing zeros until
// fracMin digits are left.
QString fracText(const Decimal &d, int fracMax, int fracMin, int weightOfFirst) {
    std::string f;
    for (int k = 0; k < fracMax; ++k) f += digitAt(d, weightOfFirst - k);
    while (int(f.size()) > fracMin && f.back() == '0') f.pop_back();
    return QString::fromStdString(f);
}

} // namespace

std::optional<double> fcnParseNumber(const QString &text, const QLocale &locale) {
    const QString s = text.trimmed();
    if (s.isEmpty()) return std::nullopt;
    qsizetype pos = 0;
    auto v = scanNumber(s, pos, locale, !isCLocale(locale), true);
    // Text left after the number makes the whole reading fail, so "12 kg" is nothing, not 12.
    if (!v || pos != s.size()) return std::nullopt;
    return v;
}

namespace {
// The text read with `dec` for the decimals and `grp` between well-formed
// groups of three ("12.345.678,5"); the C form's reading of it, or nothing.
std::optional<double> readGrouped(const QString &s, QChar dec, QChar grp) {
    QString out;
    out.reserve(s.size());
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'+' || s[i] == u'-')) out += s[i++];
    // Where the first digit stands in out, after a sign if there is one. It is looked at only once
    // run shows that a digit has been written.
    const qsizetype firstDigit = out.size();
    int run = 0, groups = 0;
    while (i < n) {
        if (s[i].isDigit() && s[i].unicode() < 128) {
            out += s[i++];
            ++run;
        } else if (s[i] == grp) {
            // The first group holds one to three digits and does not begin
            // with 0 ("0,35" is no thousands); every later one three.
            if (run == 0 || (groups == 0 && (run > 3 || out[firstDigit] == u'0')) || (groups > 0 && run != 3))
                return std::nullopt;
            ++groups;
            run = 0;
            ++i;
        } else {
            break;
        }
    }
    // The loop checks a group when the next separator comes, so the last group is checked here:
    // "1.00,5" is refused.
    if (groups > 0 && run != 3) return std::nullopt;
    if (i < n && s[i] == dec) {
        out += u'.';
        ++i;
    }
    const QStringView rest = QStringView(s).mid(i);   // the decimals and an exponent; anything else fails below
    if (rest.contains(grp)) return std::nullopt;
    out += rest;
    // The C reader judges what was copied unchecked, so stray letters or a second decimal sign
    // fail there.
    return fcnParseNumber(out, QLocale::c());
}

const QLocale &decimalCommaLocale() {
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}
} // namespace

// The C form wins in every locale, so "1.000" is 1 even where the point groups thousands. "1,000"
// fails as C form and reads both ways: 1 where the locale's decimal sign is a comma, 1000
// elsewhere. "1,234.5" fits only the reading with a decimal point.
std::optional<double> fcnReadAnyNumber(const QString &text, const QLocale &locale) {
    if (auto v = fcnParseNumber(text, QLocale::c())) return v;
    const QString s = text.trimmed();
    if (s.isEmpty()) return std::nullopt;
    const auto comma = readGrouped(s, u',', u'.');
    const auto point = readGrouped(s, u'.', u',');
    if (comma && point) return locale.decimalPoint() == QLatin1String(",") ? comma : point;
    if (comma) return comma;
    if (point) return point;
    return fcnParseNumber(text, locale);
}

std::optional<double> fcnEvaluateAny(const QString &text, const QLocale &locale) {
    if (auto v = fcnEvaluate(text, QLocale::c())) return v;
    // Numbers come before expressions in the locale because the expression reader takes no group
    // separators: "1.000,5" can only be read here.
    if (auto v = fcnReadAnyNumber(text, locale)) return v;
    if (auto v = fcnEvaluate(text, locale)) return v;
    // Lets "0,5*2" give 1 under a locale with a decimal point too.
    return fcnEvaluate(text, decimalCommaLocale());
}

// A text that is already a plain number as the C locale writes it
// ("-12.5", "3E-4"): the stored form itself, known without the expression
// reader, which a paste of many cells would otherwise run on each.
static bool plainCNumber(const QString &t) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto digits = [&] {
        const qsizetype from = i;
        while (i < n && t.at(i) >= u'0' && t.at(i) <= u'9') ++i;
        return i - from;
    };
    if (i < n && (t.at(i) == u'-' || t.at(i) == u'+')) ++i;
    qsizetype mantissa = digits();
    if (i < n && t.at(i) == u'.') {
        ++i;
        // Digits before and after the point count together, so ".5" and "5." pass and "." does
        // not.
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < n && (t.at(i) == u'e' || t.at(i) == u'E')) {
        ++i;
        if (i < n && (t.at(i) == u'-' || t.at(i) == u'+')) ++i;
        if (digits() == 0) return false;
    }
    return i == n;
}

QString fcnStoredNumberText(const QString &typed, const QLocale &locale) {
    if (plainCNumber(typed) || fcnEvaluate(typed, QLocale::c())) return typed;
    // CStr keeps 15 significant digits, so a longer number typed in another form is shortened,
    // while C text above is kept digit for digit.
    if (const auto v = fcnReadAnyNumber(typed, locale)) return CStr(*v);
    // An expression: its only separator is the decimal one.
    for (const QLocale *l : {&locale, &decimalCommaLocale()}) {
        const QString point = l->decimalPoint();
        if (point == QLatin1String(".") || !fcnEvaluate(typed, *l)) continue;
        QString t = typed;
        t.replace(point, QStringLiteral("."));
        // The replaced text is stored only if the C reader accepts it; otherwise the next locale
        // is tried, and in the end the typed text is kept.
        if (fcnEvaluate(t, QLocale::c())) return t;
    }
    return typed;
}

static QString classicText(double value, int digits, const QLocale &locale) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Negative zero equals 0.0 as well, so it loses its sign here.
    if (value == 0.0) return QStringLiteral("0");
    QString s = QString::number(value, 'g', digits);   // C rules: %G
    s.replace(u'e', u'E');
    if (!isCLocale(locale)) s.replace(u'.', locale.decimalPoint());
    return s;
}

QString CStr(double value, const QLocale &locale) { return classicText(value, 15, locale); }
// Seven digits hide what widening adds: a float 0.1 would show as 0.100000001490116 with fifteen.
QString CStr(float value, const QLocale &locale) { return classicText(double(value), 7, locale); }

QString Format(double value, const QString &pattern, const QLocale &locale) {
    if (pattern.isEmpty()) return CStr(value, locale);
    if (!std::isfinite(value)) return CStr(value, locale);
    // Callers format many numbers with one pattern (a caption per tree node):
    // the last pattern is parsed once.
    thread_local QString lastPattern;
    thread_local Pattern lastParsed;
    if (lastPattern.isNull() || pattern != lastPattern) {
        lastParsed = parsePattern(pattern.compare(QLatin1String("Scientific"), Qt::CaseInsensitive) == 0
                                      ? QStringLiteral("0.00E+00") : pattern);
        // The key is the pattern as passed in, so "Scientific" is found again without being
        // translated each time.
        lastPattern = pattern;
    }
    const Pattern &p = lastParsed;
    const bool negative = value < 0;
    double v = std::fabs(value);
    // Multiplying before decimalOf lets the 15-digit form absorb the error of the product: 0.07 *
    // 100 is slightly above 7 in binary but becomes the single digit "7".
    if (p.percent) v *= 100.0;
    Decimal d = decimalOf(v);
    const int fracMax = int(p.fracPart.size());
    // The last "0" after the point fixes the least number of decimals: "0.0##" gives 1, "#.##"
    // gives 0. Before the point the first "0" counts: "###0" has intMin 1.
    const int fracMin = int(p.fracPart.lastIndexOf(u'0')) + 1;
    const int firstZero = int(p.intPart.indexOf(u'0'));
    const int intMin = firstZero < 0 ? 0 : int(p.intPart.size()) - firstZero;

    QString intText, frac, expText;
    if (p.scientific) {
        const int m = std::max<int>(1, int(p.intPart.size()));
        // Rounding comes before the exponent is worked out because a carry can raise it: 9.999 by
        // "0.00E+00" is "1.00E+01". With m integer places the exponent drops by m - 1, so 12345 by
        // "##0.0E+0" is "123.5E+2".
        roundToDigits(d, m + fracMax);
        int shown = d.digits.empty() ? 0 : d.exp - (m - 1);
        std::string it;
        for (int k = 0; k < m; ++k) it += digitAt(d, d.exp - k);
        while (!it.empty() && it.front() == '0' && int(it.size()) > std::max(intMin, 1)) it.erase(it.begin());
        intText = QString::fromStdString(it);
        frac = fracText(d, fracMax, fracMin, d.exp - m);
        QString e = QString::number(std::abs(shown)).rightJustified(std::max(p.expDigits, 1), u'0');
        expText = QStringLiteral("E") + (shown < 0 ? QStringLiteral("-") : (p.expPlus ? QStringLiteral("+") : QString())) + e;
    } else {
        // Keeps d.exp + 1 integer digits and fracMax decimals. 2.675 by "0.00" keeps 3 of "2675",
        // and the 5 rounds it up to 2.68.
        roundToDigits(d, d.exp + fracMax + 1);
        std::string it;
        // Below 1 the exponent is negative and nothing is written, so only the padding to intMin
        // can supply a leading zero.
        for (int w = d.exp; w >= 0 && !d.digits.empty(); --w) it += digitAt(d, w);
        while (int(it.size()) < intMin) it.insert(it.begin(), '0');
        intText = QString::fromStdString(it);
        if (p.grouping && intText.size() > 3) {
            const QString g = locale.groupSeparator();
            // Works from the right, so an insertion does not shift the places still to come:
            // 1234567 is split at 4, then at 1.
            for (qsizetype k = intText.size() - 3; k > 0; k -= 3) intText.insert(k, g);
        }
        frac = fracText(d, fracMax, fracMin, -1);
    }
    // Asked after rounding, so -0.001 by "0.00" is "0.00" without a sign. A minus that stays goes
    // before the prefix: -5 by "$0" is "-$5".
    const bool isZero = d.digits.empty();
    QString r = p.prefix;
    if (negative && !isZero) r.prepend(u'-');
    r += intText;
    if (p.hasPoint) r += locale.decimalPoint();
    r += frac + expText + p.suffix;
    return r;
}

QString fcnDecimalsPattern(int decimals) {
    if (decimals <= 0) return QStringLiteral("##0");
    return QStringLiteral("##.") + QString(decimals - 1, u'#') + QStringLiteral("0");
}

// NaN needs its own test because both range comparisons are false for it. The range is checked
// after rounding: for CInt, 32767.4 passes as 32767 and 32767.5 overflows.
static int roundChecked(double value, double low, double high) {
    if (std::isnan(value)) throw QvError(ErrOverflow, QStringLiteral("Overflow"));
    const double r = std::nearbyint(value);   // the default rounding mode: half to even
    if (r < low || r > high) throw QvError(ErrOverflow, QStringLiteral("Overflow"));
    return int(r);
}

int CInt(double value) { return roundChecked(value, -32768.0, 32767.0); }
int CLng(double value) { return roundChecked(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())); }

// Uses the default locale. A text too large for a double, such as "1e400", already fails to parse
// and so raises a type mismatch, not an overflow.
static double numberOrMismatch(const QString &text) {
    auto v = fcnParseNumber(text);
    if (!v) throw QvError(ErrTypeMismatch, QStringLiteral("Type mismatch"));
    return *v;
}
int CInt(const QString &text) { return CInt(numberOrMismatch(text)); }
int CLng(const QString &text) { return CLng(numberOrMismatch(text)); }

namespace {
// expr := term {(+|-) term}; term := factor {(*|/) factor};
// factor := (+|-) factor | "(" expr ")" | number
struct ExprReader {
    // Both references must outlive the reader. Once failed is set, the loops stop and return 0, so
    // callers have to test failed before using a value.
    const QString &s;
    const QLocale &loc;
    qsizetype pos = 0;
    bool failed = false;

    void skipBlanks() { while (pos < s.size() && s[pos].isSpace()) ++pos; }
    bool take(QChar c) {
        skipBlanks();
        if (pos < s.size() && s[pos] == c) { ++pos; return true; }
        return false;
    }
    double expr() {
        // Looping to the right makes equal operators group from the left: 8-3-2 is 3.
        double v = term();
        for (;;) {
            if (failed) return 0;
            if (take(u'+')) v += term();
            else if (take(u'-')) v -= term();
            else return v;
        }
    }
    double term() {
        double v = factor();
        for (;;) {
            if (failed) return 0;
            if (take(u'*')) {
                v *= factor();
            } else if (take(u'/')) {
                const double d = factor();
                if (d == 0.0) { failed = true; return 0; }
                v /= d;
            } else {
                return v;
            }
        }
    }
    double factor() {
        if (failed) return 0;
        // A sign applies to the next factor only and may be repeated or follow an operator: "2*-3"
        // is -6, "--2" is 2.
        if (take(u'-')) return -factor();
        if (take(u'+')) return factor();
        if (take(u'(')) {
            const double v = expr();
            if (!take(u')')) failed = true;
            return v;
        }
        skipBlanks();
        auto v = scanNumber(s, pos, loc, false, false);
        if (!v) { failed = true; return 0; }
        return *v;
    }
};
} // namespace

std::optional<double> fcnEvaluate(const QString &expression, const QLocale &locale) {
    ExprReader r{expression, locale};
    const double v = r.expr();
    r.skipBlanks();
    // Unread text is a syntax error, so "2 3" gives nothing. An empty text fails in factor, and an
    // overflow such as "1e308*10" fails the finite test.
    if (r.failed || r.pos != expression.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Shorter runs are not tokens: "mm" or a single "d" is copied as it stands, and "ddd" gives the
// day followed by "d". Matching ignores case, and an invalid date gives an empty text.
QString Format(const QDate &date, const QString &pattern, const QLocale &locale) {
    if (!date.isValid()) return QString();
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QStringView rest = QStringView(pattern).mid(i);
        if (rest.startsWith(QLatin1String("mmmm"), Qt::CaseInsensitive)) {
            out += locale.monthName(date.month(), QLocale::LongFormat);
            i += 4;
        } else if (rest.startsWith(QLatin1String("yyyy"), Qt::CaseInsensitive)) {
            out += QString::number(date.year()).rightJustified(4, u'0');
            i += 4;
        } else if (rest.startsWith(QLatin1String("dd"), Qt::CaseInsensitive)) {
            out += QString::number(date.day()).rightJustified(2, u'0');
            i += 2;
        } else {
            out += pattern[i];
            ++i;
        }
    }
    return out;
}

} // namespace Conv
