// Number and text conversions with the program's established behaviour, in one
// place: number parsing by locale, CStr, Format patterns, CInt/CLng with round
// half to even, and the arithmetic expression reader used for typed judgments
// and data.
//
// Locales: what the user types is read with the user's separators (QLocale(),
// the default locale); what the model or the settings store is written and read
// with the C locale (QLocale::c()), so a model reads the same everywhere.
#pragma once
#include <QLocale>
#include <QString>
#include <optional>

namespace Conv {

// Error numbers raised (as QvError) by the checked conversions.
constexpr int ErrOverflow = 6;
constexpr int ErrTypeMismatch = 13;

// Reads a number: blanks before and after, a sign, digits with the locale's
// group separator ignored in the integer part, the locale's decimal separator,
// an exponent ("1e5", "2.5E-3"). Nothing when the text is not a number or the
// value is not finite. QLocale::c() reads stored text; there, unlike typed text,
// a group separator is refused (stored numbers never carry one).
std::optional<double> fcnParseNumber(const QString &text, const QLocale &locale = QLocale());

// A number as it was meant, whichever locale wrote it: what the model stores
// and what the user types. The C form first; then a decimal comma with points
// for the thousands ("0,35", "1.000,5") or a point with commas for the
// thousands ("1,234.5"), thousands in well-formed groups of three; a text
// that reads both ways ("1,000") is read as `locale` writes it; last the
// locale's own form (its blanks for the thousands). Nothing when it is no number.
std::optional<double> fcnReadAnyNumber(const QString &text, const QLocale &locale = QLocale());
// The same for an arithmetic expression ("2*3"; "0,5*2" with decimal commas).
std::optional<double> fcnEvaluateAny(const QString &text, const QLocale &locale = QLocale());
// The text a number typed in `locale` is stored as, so that the model reads
// the same everywhere: text already in the C form and text that is no number
// (a name, an intensity's key) unchanged; a number in another form as its C
// text ("0,35" is "0.35", "1.000,5" is "1000.5"); an expression with its
// decimal commas as points ("0,5*2" is "0.5*2").
QString fcnStoredNumberText(const QString &typed, const QLocale &locale = QLocale());

// The classic text of a number: 15 significant digits for a double, 7 for a
// single, scientific from 1E+15 up and below 1E-04 ("1E+20", "1.5E-05"), the
// leading zero kept ("0.5"), no "-0". Decimal point by the locale (C by default).
QString CStr(double value, const QLocale &locale = QLocale::c());
QString CStr(float value, const QLocale &locale = QLocale::c());
inline QString CStr(int value) { return QString::number(value); }

// Formats a number by a digit pattern:
//   "0" a digit always shown, "#" a digit shown only when significant (so
//   "#.##" writes 0.5 as ".5"); the decimal point of the pattern is always
//   written, even with no decimals after it (5 by "#.##" is "5."); the number
//   of decimals is the number of placeholders after the point, trailing zeros
//   dropped down to the last "0" placeholder ("0.###": 0 to 3 decimals,
//   "##.#0": always 2); a "%" multiplies by 100 and is written where it stands;
//   "E+00"/"E-00" after the digits gives scientific form; other characters are
//   written as they stand.
// "Scientific" is "0.00E+00". Rounding is half away from zero on the number's
// 15-digit decimal form (2.675 by "0.00" is "2.68"). An empty pattern gives CStr.
QString Format(double value, const QString &pattern, const QLocale &locale = QLocale::c());
// The pattern for n decimals that the main window builds: "##." + (n-1) "#" +
// "0" (always n decimals, no leading zero); for n <= 0, "##0".
QString fcnDecimalsPattern(int decimals);

// Round half to even, then range check: CInt to a 16-bit, CLng to a 32-bit
// whole number. Out of range (or NaN) throws QvError(ErrOverflow, "Overflow").
int CInt(double value);
int CLng(double value);
// From text as the user types it (the default locale); not a number throws
// QvError(ErrTypeMismatch, "Type mismatch").
int CInt(const QString &text);
int CLng(const QString &text);

// Reads an arithmetic expression: numbers as fcnParseNumber reads them (without
// group separators), + - * /, parentheses, unary minus and plus, blanks
// anywhere between tokens. "2*3" gives 6, "-(1+2)/4" gives -0.75. Nothing for
// a syntax error, a division by zero or a result that is not finite.
std::optional<double> fcnEvaluate(const QString &expression, const QLocale &locale = QLocale());

} // namespace Conv
