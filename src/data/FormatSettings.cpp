/*
 * Converts numbers to text and typed text back to numbers, taking the decimal separator from one
 * shared settings object. Both directions work on a plain form with '.' and exchange the separator
 * at the edge, so a changed setting takes effect with the next call. Thousands separators are
 * neither written nor accepted here.
 */
#include "data/FormatSettings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace data {

// The object is created on the first call and handed out by reference, so a change made through it
// reaches later conversions.
FormatSettings& formatSettings()
{
    static FormatSettings settings;
    return settings;
}

QString floatToText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0)
        return QStringLiteral("0");
    // Shortest text of up to 15 significant digits (the precision of a double's text form).
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", value);
    QString text = QString::fromLatin1(buf);
    int ePos = text.indexOf(u'E');
    QString mantissa = ePos >= 0 ? text.left(ePos) : text;
    QString exponent = ePos >= 0 ? text.mid(ePos) : QString();
    if (mantissa.contains(u'.')) {
        while (mantissa.endsWith(u'0'))
            mantissa.chop(1);
        if (mantissa.endsWith(u'.'))
            mantissa.chop(1);
    }
    if (!exponent.isEmpty()) {
        // "1E+020" style: sign and digits without leading zeros.
        QChar sign = exponent.size() > 1 ? exponent[1] : u'+';
        // Skips the 'E' and the sign: 1e-5 is printed as "1E-05", the digits "05" lose their zero,
        // and the result is "1E-5".
        QString digits = exponent.mid(2);
        while (digits.size() > 1 && digits.startsWith(u'0'))
            digits.remove(0, 1);
        exponent = QStringLiteral("E") + (sign == u'-' ? QStringLiteral("-") : QStringLiteral("+")) + digits;
    }
    mantissa.replace(u'.', formatSettings().decimalSeparator);
    return mantissa + exponent;
}

// Leaves out untouched when it returns false. "-2,5" is rebuilt as "-2.5" before conversion;
// "1.234,5" fails at the '.' under the default settings.
bool textToFloat(const QString& text, double& out)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    const QChar sep = formatSettings().decimalSeparator;
    QByteArray ascii;
    ascii.reserve(t.size());
    bool seenDigit = false, seenSep = false, seenExp = false;
    for (int i = 0; i < t.size(); ++i) {
        QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            seenDigit = true;
            ascii.append(char(c.unicode()));
        } else if (c == sep && !seenSep && !seenExp) {
            seenSep = true;
            ascii.append('.');
        } else if ((c == u'+' || c == u'-') && (i == 0 || ascii.endsWith('E'))) {
            ascii.append(char(c.unicode()));
        } else if ((c == u'e' || c == u'E') && seenDigit && !seenExp) {
            seenExp = true;
            ascii.append('E');
        } else {
            return false;
        }
    }
    // Rejects texts that pass the loop but break off in the exponent, such as "1E" or "2e+".
    if (!seenDigit || ascii.endsWith('E') || ascii.endsWith('+') || ascii.endsWith('-'))
        return false;
    char* end = nullptr;
    double v = std::strtod(ascii.constData(), &end);
    // A number out of range ("1e309") is not a number any column can hold.
    if (end != ascii.constData() + ascii.size() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

} // namespace data
