/*
 * Turns the datum entered for an alternative into a value, by the formula type of its objective.
 * dataToValue looks up the formula and hands the datum to the rating, step, curve or plain number
 * reading. The inner functions return no value where none can be computed, and the outer ones turn
 * that into 0.
 */
#include "model/Formulas.h"

#include "common/Conversions.h"

#include <QLocale>
#include <cmath>

namespace Formulas {

QString typeName(int code) {
    switch (code) {
    case 1: return QStringLiteral("INCR");
    case 2: return QStringLiteral("DECR");
    case 3: return QStringLiteral("DIRECT");
    case 4: return QStringLiteral("RATINGS");
    case 5: return QStringLiteral("STEP");
    case 8: return QStringLiteral("NONE");
    case 9: return QStringLiteral("Pairwise");
    default: return QString();
    }
}

// Blanks around the code are allowed, so " 5 " gives STEP; text that is no whole number gives an
// empty name, like an unknown code.
QString typeName(const QString &code) {
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    return ok ? typeName(n) : QString();
}

bool isJudgedPairwise(const QString &ftype) {
    const QString t = ftype.trimmed();
    return t.isEmpty() || t == NoFormula || t == Pairwise;
}

double readNumber(const QString &text) {
    // The model's own C form first; a datum a file holds from another
    // locale ("0,35") or one typed in the user's reads as it was meant.
    return Conv::fcnReadAnyNumber(text).value_or(0.0);
}

double readExpression(const QString &text) { return Conv::fcnEvaluateAny(text).value_or(0.0); }

// The list points into the collection and keeps its order, so it must not outlive the collection
// or a change to it.
std::vector<const llCritIntensity *> objectiveIntensities(const cLLcritIntensities &all, const QString &WRT) {
    std::vector<const llCritIntensity *> list;
    for (const llCritIntensity &i : all)
        if (i.WRT == WRT) list.push_back(&i);
    return list;
}

std::optional<double> curveValue(bool decreasing, double low, double high, double curvature, double x) {
    // Below the range first, then above it, so that a range turned upside down
    // (low above high) divides nothing: a step at low. With low equal to high
    // the same step holds at low itself (the value of the upper side).
    if (x < low) return decreasing ? 1.0 : 0.0;
    if (x > high) return decreasing ? 0.0 : 1.0;
    if (!(high > low)) return decreasing ? 0.0 : 1.0;
    const double range = high - low;
    const double along = decreasing ? high - x : x - low;
    // The curvature is scaled by the range. With low 0, high 10, curvature 0.5 and x 5, rho is 5
    // and an increasing curve gives (1 - e^-1) / (1 - e^-2), about 0.731; curvature 0 gives the
    // straight line's 0.5.
    const double rho = curvature * range;
    double v;
    if (rho == 0.0) {
        v = along / range;
    } else {
        const double eAlong = std::exp(-along / rho);
        const double eRange = std::exp(-range / rho);
        // A small negative rho overflows the exponentials: range 10 with rho -0.01 asks for
        // e^1000. The quotient would mean nothing, so there is no value.
        if (!std::isfinite(eAlong) || !std::isfinite(eRange)) return std::nullopt;
        v = (1.0 - eAlong) / (1.0 - eRange);
    }
    // Catches 0/0, when rho is so large that both exponentials round to 1, and an x that is not a
    // number, which passes every comparison above.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> curveValue(const llCritFormula &f, double x) {
    return curveValue(f.FType.trimmed() == Decreasing, readExpression(f.Low), readExpression(f.High),
                      readExpression(f.Curvature), x);
}

// Walks from the last step back, so the steps must come in ascending StepGE: with steps at 0, 10
// and 20, x 15 takes the one at 10. An x below them all has no value.
std::optional<double> stepValue(const std::vector<const llCritIntensity *> &steps, double x) {
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        if ((*it)->StepGE <= x) return (*it)->Lpriority;
    return std::nullopt;
}

bool startsLikeNumber(const QString &datum) {
    if (datum.isEmpty()) return false;
    const QChar c = datum.at(0);
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
}

std::optional<double> stepValue(const std::vector<const llCritIntensity *> &steps, const QString &datum) {
    // Without this test unreadable text would read as 0 and could land on a real step.
    if (!startsLikeNumber(datum)) return std::nullopt;
    return stepValue(steps, readNumber(datum));
}

double ratingValue(const std::vector<const llCritIntensity *> &intensities, const QString &datum) {
    double v = 0.0;
    for (const llCritIntensity *i : intensities)
        if (i->IID == datum) {   // exact: the collection's keys ignore case, an intensity's name does not
            v = i->Lpriority;
            break;
        }
    // Reached with no matching name and also with a matching intensity of priority 0. A datum
    // "0.4" that names no intensity counts as 0.4; a negative number leaves the value at 0.
    if (v == 0.0) {
        const double typed = readNumber(datum);
        if (typed > 0.0) v = typed;
    }
    return v;
}

double dataToValue(const cLLcritFormulas &formulas, const cLLcritIntensities &intensities,
                   const QString &WRT, const QString &datum) {
    const llCritFormula *f = formulas.Find(WRT);
    // An objective without a formula record is handled as NoFormula and ends at the final 0.
    const QString type = f ? f->FType.trimmed() : NoFormula;
    if (type == Ratings) return ratingValue(objectiveIntensities(intensities, WRT), datum);
    if (type == Step) return stepValue(objectiveIntensities(intensities, WRT), datum).value_or(0.0);
    if (type == Direct || type == Pairwise) return readNumber(datum);
    if (type == Increasing || type == Decreasing) return curveValue(*f, readExpression(datum)).value_or(0.0);
    return 0.0;
}

double stepDataToValue(const cLLcritIntensities &intensities, const QString &WRT, double x) {
    return stepValue(objectiveIntensities(intensities, WRT), x).value_or(0.0);
}

} // namespace Formulas
