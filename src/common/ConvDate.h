// Dates by a Format pattern, beside the number patterns of Conversions.h.
#pragma once
#include <QLocale>
#include <QString>

class QDate;

namespace Conv {

// Formats a date by a pattern: "mmmm" the month's full name in the locale
// (the system's by default), "dd" the two-digit day, "yyyy" the year; other
// characters are written as they stand ("mmmm dd, yyyy": "March 05, 2026").
QString Format(const QDate &date, const QString &pattern, const QLocale &locale = QLocale::system());

} // namespace Conv
