// The user's saved preferences as a main window reads them when it starts:
// the conversions of the stored texts and the process-wide values that no
// other area holds yet. The reading itself is the main window's
// (SettingsReading::subReadStartupSettings, mainwindow/SettingsReading.cpp).
#pragma once
#include "common/StartupValues.h"

#include <QString>
#include <QtGlobal>

namespace StartupSettings {

// Conversions of a stored text. Every one falls back to the default's value
// when the text cannot be taken (not a number where one is required, or a
// number outside the target's range): a damaged settings value never keeps
// the program from starting.
//  flag:   on when the number at the start of the text is not 0 ("-1", "0");
//  whole:  the number at the start of the text, rounded half to even, within [lo, hi];
//  strict: the whole text as a number (user's or C locale), rounded half to even, within [lo, hi];
//  size:   the user's single-precision reading; 0 for a text that is no number;
//  single: the number at the start of the text.
bool fcnFlag(const QString &text, const QString &def);
int fcnWhole(const QString &text, const QString &def, int lo, int hi);
int fcnStrict(const QString &text, const QString &def, int lo, int hi);
float fcnSize(const QString &text);
float fcnSingle(const QString &text, const QString &def);
// A grid font size: outside 8 to 24 points the default is taken.
float fcnGridFontSize(const QString &text, const QString &def);
// The number at the start of a text, C locale, blanks, sign and exponent
// allowed; false when the text does not start with a number.
bool fcnLeadingNumber(const QString &text, double &value);
// The two readings behind fcnWhole and fcnStrict, for a reader that says
// when a stored text was not taken:
// a whole number from the start of a text: a text that is no number reads as 0;
// false when the rounded number lies outside [lo, hi];
bool tryWhole(const QString &text, int lo, int hi, int &out);
// the whole text as a number in the user's locale (or the C locale, which the
// program writes); false for anything else or outside [lo, hi].
bool tryStrict(const QString &text, int lo, int hi, int &out);

} // namespace StartupSettings
