#include "allocation/engine/AllocationInput.h"

#include "common/Conversions.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Allocation {

QString alternativeLabel(const QString &aid, const QString &name) {
    const QString n = name.trimmed();
    return n.isEmpty() ? aid : QStringLiteral("%1 (%2)").arg(n, aid);
}

QString amountRefusal(const QString &what, const QString &aid, const QString &name, const QString &text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    if (const std::optional<double> v = Conv::fcnParseNumber(t)) {
        if (std::fabs(*v) <= LargestAmount) return {};
        return QStringLiteral("The %1 of %2 is too large: %3. A cost or benefit may be at most %4 either way.")
            .arg(what, alternativeLabel(aid, name), t, QStringLiteral("922,337,203,685,477"));
    }
    // The number parser takes finite numbers only; a text that spells another
    // number ("NaN", "inf", "1e999") is told apart from words here.
    std::string s = t.toStdString();
    if (!s.empty() && s.front() == '+') s.erase(0, 1);
    double d = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    const bool whole = end == s.data() + s.size();
    if (whole && (ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(d))))
        return QStringLiteral("The %1 of %2 is not a number: %3.").arg(what, alternativeLabel(aid, name), t);
    return {};
}

} // namespace Allocation
