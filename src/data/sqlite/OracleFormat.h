#pragma once

#include <QString>

// Oracle's conversions between numbers, dates (day numbers) and text, as the embedded
// database's SQL functions use them. Failures raise DatabaseError with Oracle's code.
namespace data::oracle {

// A number as Oracle writes it without a format model: 12, .25, -1.5.
QString numberToText(double value);
// Reads a number with "." as decimal separator (blanks around it allowed); ORA-01722 otherwise.
double textToNumber(const QString& text);

// Whether a format model is a date model (HH24:MI, DD/MM/YYYY...) rather than a number model.
bool isDateFormat(const QString& format);
// TO_CHAR of a number with a number model: '09', '00000000', 'FM990.00', '999G999D99'...
QString formatNumber(double value, const QString& format);
// TO_CHAR of a day number with a date model.
QString formatDate(double dayNumber, const QString& format);
// TO_DATE of a text with a date model; ORA-01858/ORA-01861 when the text does not match.
double parseDate(const QString& text, const QString& format);
// TRUNC of a day number to the unit of a model ('DD', 'MM', 'YYYY', 'HH24', 'MI').
double truncDate(double dayNumber, const QString& format);

} // namespace data::oracle
