// The costs and benefits an allocation hands to the solver: a number that is
// not finite, or one far beyond any amount of money, would make the solver
// fail on a problem that has a solution (and take its memory doing so), so
// such a number is refused where it enters, with its alternative named. A
// cost below 0 (a saving) and a benefit below 0 are amounts like others; a
// text that is no number at all counts as 0, as it always has.
#pragma once
#include <QString>

namespace Allocation {

// The largest cost or benefit, either way, that the solver is given: the
// range the program keeps its amounts of money in. The budget and the
// funding pools' limits are amounts of money too.
inline constexpr double LargestAmount = 922337203685477.5807;

// The largest coefficient or limit of a custom constraint, either way: its
// units are the user's own, but beyond this the solver loses the row's
// meaning (and near its own infinity it stops).
inline constexpr double LargestCoefficient = 1e20;

// The number an allocation text holds: every cost, benefit, risk, limit,
// coefficient, pool amount and mark the engine keeps, and every cell the
// allocation's windows fill from them. They are the model's stored texts
// (a point for the decimals, no thousands marks) or the user's typing, so
// the stored form is read first and another locale's form as it was meant
// ("0,35"), whatever the user's locale; 0 for a text that is no number.
double number(const QString &text);

// Whether the allocation reads the text as a number: the stored form (as the
// allocation's grids show their own texts) or the user's.
bool isNumber(const QString &text);

// A benefit as the allocation shows it (the grid's column, the model's
// text), by the benefits' pattern "###.####": the engine keeps and solves
// with the benefit as computed. A benefit that rounds to 0 is "0"; a text
// that is no number is shown as it is.
QString benefitText(const QString &benefit);

// Why the text cannot be the cost or benefit ("cost", "benefit") of the
// alternative: it spells a number that is not finite ("NaN", "inf", "1e999")
// or one beyond LargestAmount. Empty when it can be used.
QString amountRefusal(const QString &what, const QString &aid, const QString &name, const QString &text);

// Why the text cannot be the number `what` names ("the budget limit", "the
// coefficient of East (A2) in constraint Staff"): not finite, or beyond
// `largest` either way. Empty for an empty text, a usable number or a text
// that is no number at all (which the callers read as 0).
QString numberRefusal(const QString &what, const QString &text, double largest);

// The same for a number already read.
QString numberRefusal(const QString &what, double value, double largest);

// The alternative as a message names it: its name and key, "East (A2)".
QString alternativeLabel(const QString &aid, const QString &name);

} // namespace Allocation
