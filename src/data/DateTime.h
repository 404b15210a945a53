#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace data {

// Dates and times are day numbers: days since 1899-12-30, the fraction being the time of
// day (0.25 is 06:00). This is how the embedded database stores them, so date arithmetic
// in days works unchanged.
double dayNumber(const QDate& date);
double dayNumber(const QDateTime& dateTime);
QDateTime toQDateTime(double dayNumber);
QDate toQDate(double dayNumber);

// "dd/mm/yyyy" with the module's short date format.
QString dateToText(double dayNumber);
// The date, and " hh:mm:ss" when the time of day is not zero.
QString dateTimeToText(double dayNumber);
// Parses "dd/mm/yyyy" with an optional " hh:mm" or " hh:mm:ss"; false when it is not a valid date.
bool textToDateTime(const QString& text, double& out);
// Parses the ISO form SQLite's own date functions write ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss",
// "yyyy-MM-ddTHH:mm:ss.zzz"); false when it is none of them.
bool isoTextToDayNumber(const QString& text, double& out);

} // namespace data
