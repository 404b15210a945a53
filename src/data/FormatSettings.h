#pragma once

#include <QChar>
#include <QString>

namespace data {

// The module-wide format setting. Nothing in the module depends on the process locale:
// numbers and dates are converted to and from text with these settings only.
struct FormatSettings {
    QChar decimalSeparator = u',';
    QChar thousandSeparator = u'.';
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QChar dateSeparator = u'/';
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
};

FormatSettings& formatSettings();

// Number <-> text with the module's separators. floatToText gives the shortest text
// of up to 15 significant digits that reads back as the value (5.0 gives "5", 2.5 "2,5").
QString floatToText(double value);
// Accepts an optional sign, digits and one decimal separator, with surrounding blanks;
// no thousands separators. Returns false when the text is not a number.
bool textToFloat(const QString& text, double& out);

} // namespace data
