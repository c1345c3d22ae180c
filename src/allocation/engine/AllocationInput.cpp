/*
 * Reads the texts an allocation keeps as numbers, shapes benefits for display and words the
 * refusals for values the solver cannot use. Each refusal function returns an empty string when
 * there is nothing to refuse, so a caller tests the result and shows it as it stands. A text that
 * fails the ordinary parse gets a second test that tells "inf" or "1e999" from plain words; words
 * are let through, since number() reads them as 0.
 */
#include "allocation/engine/AllocationInput.h"

#include "common/Conversions.h"
#include "common/Globals.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Allocation {

double number(const QString &text) { return Globals::fcnToDouble(text, QLocale::c()); }

bool isNumber(const QString &text) { return Conv::fcnReadAnyNumber(text).has_value(); }

QString benefitText(const QString &benefit) {
    const std::optional<double> v = Conv::fcnReadAnyNumber(benefit);
    if (!v) return benefit;
    // The pattern writes no digit at all for a benefit that rounds to 0.
    const QString shown = Conv::Format(*v, QStringLiteral("###.####"));
    return shown == QLatin1String(".") || shown == QLatin1String("-.") ? QStringLiteral("0") : shown;
}

QString alternativeLabel(const QString &aid, const QString &name) {
    const QString n = name.trimmed();
    return n.isEmpty() ? aid : QStringLiteral("%1 (%2)").arg(n, aid);
}

namespace {
// The limit as the messages write it: "922,337,203,685,477" or "1e+20".
QString limitText(double largest) {
    // The exact comparison holds as long as callers pass the constant itself; six digits would
    // show it as 9.22337e+14.
    return largest == LargestAmount ? QStringLiteral("922,337,203,685,477") : QString::number(largest, 'g', 6);
}

// A text that spells a number the number parser does not take ("NaN",
// "inf", "1e999"): the parser takes finite numbers only, so such a text is
// told apart from words here.
bool spellsUnusableNumber(const QString &t) {
    std::string s = t.toStdString();
    // std::from_chars takes a leading minus but no plus, so "+inf" has to lose its sign first.
    if (!s.empty() && s.front() == '+') s.erase(0, 1);
    double d = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    const bool whole = end == s.data() + s.size();
    // "12 days" stops early and is not whole; an empty text is whole but gives invalid_argument,
    // so both return false.
    return whole && (ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(d)));
}
} // namespace

QString numberRefusal(const QString &what, double value, double largest) {
    // This test comes first because NaN fails every comparison and would otherwise be reported as
    // too large.
    if (!std::isfinite(value)) return QStringLiteral("%1 is not a number.").arg(what);
    if (std::fabs(value) <= largest) return {};
    return QStringLiteral("%1 is too large: %2. It may be at most %3 either way.")
        .arg(what, QString::number(value, 'g', 15), limitText(largest));
}

QString numberRefusal(const QString &what, const QString &text, double largest) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    if (const std::optional<double> v = Conv::fcnReadAnyNumber(t)) {
        if (std::fabs(*v) <= largest) return {};
        return QStringLiteral("%1 is too large: %2. It may be at most %3 either way.").arg(what, t, limitText(largest));
    }
    if (spellsUnusableNumber(t)) return QStringLiteral("%1 is not a number: %2.").arg(what, t);
    return {};
}

QString amountRefusal(const QString &what, const QString &aid, const QString &name, const QString &text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    if (const std::optional<double> v = Conv::fcnReadAnyNumber(t)) {
        if (std::fabs(*v) <= LargestAmount) return {};
        return QStringLiteral("The %1 of %2 is too large: %3. A cost or benefit may be at most %4 either way.")
            .arg(what, alternativeLabel(aid, name), t, limitText(LargestAmount));
    }
    if (spellsUnusableNumber(t))
        return QStringLiteral("The %1 of %2 is not a number: %3.").arg(what, alternativeLabel(aid, name), t);
    return {};
}

} // namespace Allocation
