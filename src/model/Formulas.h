// The formula of a covering objective and the conversion of an alternative's
// datum under it into the alternative's value. Pure functions on the model's
// collections: no window, no database, no prompts, so every editor of a
// formula, the data grid, the curve plot and the automation entries share the
// same rules.
//
// Type codes are text ("1".."5", "8", "9") as the model file stores them.
#pragma once
#include "model/records.h"

#include <QString>
#include <optional>
#include <vector>

namespace Formulas {

// The type codes.
inline const QString Increasing = QStringLiteral("1");
inline const QString Decreasing = QStringLiteral("2");
inline const QString Direct = QStringLiteral("3");
inline const QString Ratings = QStringLiteral("4");
inline const QString Step = QStringLiteral("5");
inline const QString NoFormula = QStringLiteral("8");
inline const QString Pairwise = QStringLiteral("9");

// The word the messages use for a type code (1 "INCR", 2 "DECR", 3 "DIRECT",
// 4 "RATINGS", 5 "STEP", 8 "NONE", 9 "Pairwise"); empty for 6, 7 and any
// other number.
QString typeName(int code);
// The same, for a code held as text (read as a number; empty when it is not one).
QString typeName(const QString &code);

// A node with this formula type is judged pairwise: no formula (empty), "8" or "9".
bool isJudgedPairwise(const QString &ftype);
// The opposite: types "1" to "5" and any other code that is not pairwise.
inline bool isDataFormula(const QString &ftype) { return !isJudgedPairwise(ftype); }

// The tolerant reader (Conv::fcnReadAnyNumber): the model's C form first,
// then a number of another locale as it was meant; 0 when the text is not a number.
double readNumber(const QString &text);
// The expression reader used for Low, High, Curvature and the data of the
// curves: an arithmetic expression ("2*3", "5.00E-01"), read as
// Conv::fcnEvaluateAny reads it; 0 when it cannot be read.
double readExpression(const QString &text);

// The objective's intensities in the collection's order.
std::vector<const llCritIntensity *> objectiveIntensities(const cLLcritIntensities &all, const QString &WRT);

// The value of x on an increasing (decreasing = false) or decreasing curve
// from low to high with curvature c (the scale is c * (high - low); 0 is a
// straight line). Below low and above high the curve is flat at its end
// values. Nothing when the arithmetic leaves the double range (an overflowing
// exponential) or gives no number.
std::optional<double> curveValue(bool decreasing, double low, double high, double curvature, double x);
// The curve of a formula of type "1" or "2" at x: its Low, High and Curvature
// read by the expression reader. Nothing when the computation fails.
std::optional<double> curveValue(const llCritFormula &f, double x);

// The step a number falls in: walking the intensities from the last to the
// first, the priority of the first whose StepGE is not above x. Nothing when
// x is below every bound.
std::optional<double> stepValue(const std::vector<const llCritIntensity *> &steps, double x);
// A datum may be placed on the steps only when it starts like a number:
// a digit, "." or "-" (a blank or empty datum does not).
bool startsLikeNumber(const QString &datum);
// The step value of a datum: nothing when it does not start like a number
// or falls below every bound.
std::optional<double> stepValue(const std::vector<const llCritIntensity *> &steps, const QString &datum);

// The ratings value: the priority of the first intensity whose IID is the
// datum (exactly, case counts); when that gives 0 (no match, or a dormant
// intensity), a datum that reads as a number above 0 is its own priority.
double ratingValue(const std::vector<const llCritIntensity *> &intensities, const QString &datum);

// The value of one datum under the objective WRT: its formula (none counts
// as "NONE") applied to it. 0 for NONE, unknown types and failed
// computations. Changes nothing.
double dataToValue(const cLLcritFormulas &formulas, const cLLcritIntensities &intensities,
                   const QString &WRT, const QString &datum);
// The step rule applied to a datum that is already a number; 0 below every bound.
double stepDataToValue(const cLLcritIntensities &intensities, const QString &WRT, double x);

} // namespace Formulas
