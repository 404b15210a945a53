/*
 * Converts numbers and dates to text and back by Oracle's format models, and truncates dates to a
 * unit. The functions share only constant tables; a date travels between them as a day number in a
 * double and becomes a QDateTime only while it is taken apart. isDateFormat tells which of
 * formatNumber and formatDate suits a model. formatDate and parseDate both walk the upper-cased
 * model from left to right and ask elementAt what starts at each position. Input or a model that
 * cannot be handled raises DatabaseError with an ORA- code, but a number too wide for its model
 * comes back as # signs.
 */
#include "data/sqlite/OracleFormat.h"

#include "data/DateTime.h"
#include "data/Errors.h"

#include <QRegularExpression>
#include <cmath>

namespace data::oracle {

namespace {

// The three helpers never return, so callers can use them in the middle of an expression chain
// without a fallback value.
[[noreturn]] void invalidNumber()
{
    throw DatabaseError(QStringLiteral("ORA-01722: número inválido"));
}

[[noreturn]] void invalidNumberFormat(const QString& format)
{
    throw DatabaseError(QStringLiteral("ORA-01481: modelo de formato de número inválido: '%1'").arg(format));
}

[[noreturn]] void invalidDateFormat(const QString& format)
{
    throw DatabaseError(QStringLiteral("ORA-01821: formato de data não reconhecido: '%1'").arg(format));
}

// Decoded with fromUtf8, so that Ç counts as one character when formatDate pads MONTH to 9, the
// length of FEVEREIRO.
const char* const kMonths[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO",
                               "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const char* const kMonthsShort[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// Starts on Sunday because Qt numbers Monday 1 to Sunday 7 and formatDate indexes with dayOfWeek()
// % 7, which makes Sunday 0. DAY is padded to 13, the length of SEGUNDA-FEIRA.
const char* const kDays[] = {"DOMINGO", "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                             "QUINTA-FEIRA", "SEXTA-FEIRA", "SÁBADO"};
const char* const kDaysShort[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};

// The elements of a date model, longest first so that HH24 wins over HH.
const char* const kDateElements[] = {"HH24", "HH12", "YYYY", "RRRR", "MONTH", "SSSSS", "DDD", "DAY", "MON",
                                     "YYY",  "HH",   "MI",   "SS",   "YY",    "RR",    "MM",  "DD",  "DY",
                                     "AM",   "PM",   "FM",   "D",    "Y"};

// Returns the first table entry that matches at i, so the table's order decides between HH24 and
// HH. The text must already be upper case. An empty result means that no element starts here, and
// the callers then accept only punctuation.
QString elementAt(const QString& upper, int i)
{
    for (const char* e : kDateElements) {
        const QLatin1String el(e);
        if (upper.mid(i, el.size()) == el)
            return QString(el);
    }
    return {};
}

QString pad(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QChar(u'0'));
}

} // namespace

QString numberToText(double value)
{
    if (std::isnan(value) || std::isinf(value))
        return QStringLiteral("~");
    // Below 1e15 a whole double is exact and fits qint64, so it is written without a point or an
    // exponent.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives .3 and not .30000000000000004.
    QString text = QString::number(value, 'g', 15);
    if (text.contains(u'e')) {
        // Very small or large values come out with an exponent and are written again in plain
        // decimals. The point stops the removal of zeros, so those of the integer part survive:
        // 1e15 ends as 1000000000000000.
        text = QString::number(value, 'f', 20);
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // Oracle writes no zero before the point: 0.5 becomes .5 and -0.5 becomes -.5.
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QStringLiteral("-0.")))
        text.remove(1, 1);
    return text;
}

double textToNumber(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!re.match(text).hasMatch())
        invalidNumber();
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        invalidNumber();
    return v;
}

bool isDateFormat(const QString& format)
{
    QString u = format.toUpper().trimmed();
    if (u.startsWith(QStringLiteral("FM")))
        u.remove(0, 2);
    // Every part of the pattern is optional, so MI and D alone match it too. The extra test for a
    // 9 or a 0 leaves those two as date models (minutes, day of the week).
    static const QRegularExpression number(QStringLiteral("^S?\\$?[90,G]*([.D][90]*)?(MI|PR|S)?$"));
    if (number.match(u).hasMatch() && (u.contains(u'9') || u.contains(u'0')))
        return false;
    return true;
}

QString formatNumber(double value, const QString& format)
{
    QString f = format.toUpper();
    bool fm = false;
    if (f.startsWith(QStringLiteral("FM"))) {
        fm = true;
        f.remove(0, 2);
    }
    // Length of the # filling on overflow: the model without FM, plus one place for the sign. 1000
    // in 999 gives ####.
    const int width = int(f.size()) + 1;
    enum class Sign { Default, Leading, Trailing, TrailingMinus } sign = Sign::Default;
    if (f.startsWith(u'S')) {
        sign = Sign::Leading;
        f.remove(0, 1);
    } else if (f.endsWith(QStringLiteral("MI"))) {
        sign = Sign::TrailingMinus;
        f.chop(2);
    } else if (f.endsWith(u'S')) {
        sign = Sign::Trailing;
        f.chop(1);
    }
    bool dollar = false;
    if (f.startsWith(u'$')) {
        dollar = true;
        f.remove(0, 1);
    }
    int point = f.indexOf(u'.');
    if (point < 0)
        point = f.indexOf(u'D');
    const QString intPattern = point < 0 ? f : f.left(point);
    const QString decPattern = point < 0 ? QString() : f.mid(point + 1);
    for (QChar c : intPattern)
        if (c != u'9' && c != u'0' && c != u',' && c != u'G')
            invalidNumberFormat(format);
    for (QChar c : decPattern)
        if (c != u'9' && c != u'0')
            invalidNumberFormat(format);

    const int decimals = int(decPattern.size());
    // Rounding happens here, before the width check, so 999.6 in 999 becomes 1000 and overflows.
    QString digits = QString::number(std::fabs(value), 'f', decimals);
    QString intDigits = digits.section(u'.', 0, 0);
    QString fracDigits = decimals > 0 ? digits.section(u'.', 1, 1) : QString();
    // The sign is decided on the rounded digits: -0.004 in 0.00 is written as zero, without a
    // minus.
    const bool negative = value < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));

    int digitSlots = 0, firstZeroSlot = -1;
    for (QChar c : intPattern) {
        if (c == u'9' || c == u'0') {
            if (c == u'0' && firstZeroSlot < 0)
                firstZeroSlot = digitSlots;
            ++digitSlots;
        }
    }
    if (intDigits == u"0") {
        // A zero integer part is written only where the model asks for it (or there is nothing else).
        if (firstZeroSlot < 0 && (decimals > 0 || digitSlots == 0))
            intDigits.clear();
    }
    if (intDigits.size() > digitSlots)
        return QString(width, u'#');
    // From the first 0 of the model onwards each place must show a digit: in 9909 that 0 is slot 2
    // of 4, so at least two digits are written and 5 becomes 05.
    const int minDigits = firstZeroSlot < 0 ? 0 : digitSlots - firstZeroSlot;
    while (intDigits.size() < minDigits)
        intDigits.prepend(u'0');

    // Integer part, from the right.
    QString intText;
    int d = int(intDigits.size()) - 1;
    // Once the digits run out, places and separators alike turn into blanks, or into nothing under
    // FM. 34 in 9,999 gives three blanks and 34, with no stray comma.
    for (int i = int(intPattern.size()) - 1; i >= 0; --i) {
        const QChar c = intPattern[i];
        if (c == u'9' || c == u'0') {
            if (d >= 0)
                intText.prepend(intDigits[d--]);
            else if (!fm)
                intText.prepend(u' ');
        } else {
            if (d >= 0)
                intText.prepend(c == u'G' ? u',' : c);
            else if (!fm)
                intText.prepend(u' ');
        }
    }
    QString fracText;
    if (point >= 0) {
        fracText = QStringLiteral(".") + fracDigits;
        if (fm) {
            int keep = int(fracText.size());
            // FM drops trailing zeros only under a 9 and stops at the first 0 of the model: 1.5 in
            // FM990.09 gives 1.5, and 1 gives 1.0. The point itself stays, so 5 in FM999.99 gives
            // "5.".
            for (int i = decimals - 1; i >= 0 && decPattern[i] == u'9' && fracText[i + 1] == u'0'; --i)
                keep = i + 1;
            fracText.truncate(keep);
        }
    }
    QString body = (dollar ? QStringLiteral("$") : QString()) + intText.trimmed() + fracText;
    // The blanks are taken off the integer part and put back outside the sign, so that the sign
    // and $ stand next to the first digit.
    const QString blanks = fm ? QString() : QString(intText.size() - intText.trimmed().size(), u' ');
    switch (sign) {
    case Sign::Default:
        return blanks + (negative ? QStringLiteral("-") : (fm ? QString() : QStringLiteral(" "))) + body;
    case Sign::Leading:
        return blanks + (negative ? u'-' : u'+') + body;
    case Sign::Trailing:
        return blanks + body + (negative ? u'-' : u'+');
    case Sign::TrailingMinus:
        return blanks + body + (negative ? QStringLiteral("-") : (fm ? QString() : QStringLiteral(" ")));
    }
    return body;
}

QString formatDate(double dayNumber, const QString& format)
{
    const QDateTime dt = toQDateTime(dayNumber);
    const QDate date = dt.date();
    const QTime time = dt.time();
    const QString upper = format.toUpper();
    QString out;
    int i = 0;
    while (i < upper.size()) {
        const QChar c = upper[i];
        if (c == u'"') {
            const int end = upper.indexOf(u'"', i + 1);
            if (end < 0)
                invalidDateFormat(format);
            // Quoted text is copied from the original format because upper has lost its case.
            out += format.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const QString e = elementAt(upper, i);
        if (e.isEmpty()) {
            if (c.isLetterOrNumber())
                invalidDateFormat(format);
            out += c;
            ++i;
            continue;
        }
        i += int(e.size());
        // Hours 0 and 12 both show as 12, and 15 shows as 3.
        const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        if (e == u"HH24") out += pad(time.hour(), 2);
        else if (e == u"HH12" || e == u"HH") out += pad(hour12, 2);
        else if (e == u"MI") out += pad(time.minute(), 2);
        else if (e == u"SS") out += pad(time.second(), 2);
        else if (e == u"SSSSS") out += pad(time.msecsSinceStartOfDay() / 1000, 5);
        else if (e == u"YYYY" || e == u"RRRR") out += pad(date.year(), 4);
        else if (e == u"YYY") out += pad(date.year() % 1000, 3);
        else if (e == u"YY" || e == u"RR") out += pad(date.year() % 100, 2);
        else if (e == u"Y") out += pad(date.year() % 10, 1);
        else if (e == u"MM") out += pad(date.month(), 2);
        else if (e == u"MONTH") out += QString::fromUtf8(kMonths[date.month() - 1]).leftJustified(9);
        else if (e == u"MON") out += QString::fromUtf8(kMonthsShort[date.month() - 1]);
        else if (e == u"DD") out += pad(date.day(), 2);
        else if (e == u"DDD") out += pad(date.dayOfYear(), 3);
        else if (e == u"D") out += QString::number(date.dayOfWeek() % 7 + 1);
        else if (e == u"DAY") out += QString::fromUtf8(kDays[date.dayOfWeek() % 7]).leftJustified(13);
        else if (e == u"DY") out += QString::fromUtf8(kDaysShort[date.dayOfWeek() % 7]);
        else if (e == u"AM" || e == u"PM") out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
        // FM only changes padding of names, which this implementation already trims on request.
    }
    return out;
}

double parseDate(const QString& text, const QString& format)
{
    const QString upper = format.toUpper();
    const QDate today = QDate::currentDate();
    // Parts that the model leaves out default to the first day of the current month at midnight.
    int year = today.year(), month = today.month(), day = 1, hour = 0, minute = 0, second = 0;
    bool pm = false, hasMeridian = false;
    int t = 0;
    // Takes up to maxDigits digits after any blanks. The limit lets DDMMYYYY split 03042024, while
    // 3/4/2024 still works with single digits.
    auto readNumber = [&](int maxDigits) {
        while (t < text.size() && text[t] == u' ')
            ++t;
        int start = t;
        while (t < text.size() && t - start < maxDigits && text[t].isDigit())
            ++t;
        if (t == start)
            throw DatabaseError(QStringLiteral("ORA-01858: foi encontrado um caractere não numérico onde se esperava um numérico"));
        return text.mid(start, t - start).toInt();
    };
    int i = 0;
    while (i < upper.size()) {
        const QChar c = upper[i];
        const QString e = elementAt(upper, i);
        if (e.isEmpty()) {
            if (c.isLetterOrNumber())
                invalidDateFormat(format);
            // Punctuation in the model matches any one punctuation mark or blank in the text, or
            // none: DD/MM/YYYY reads 01-02-2024 and also 01022024.
            if (t < text.size() && !text[t].isLetterOrNumber())
                ++t;
            ++i;
            continue;
        }
        i += int(e.size());
        if (e == u"YYYY" || e == u"RRRR") year = readNumber(4);
        else if (e == u"YY" || e == u"RR") {
            const int y = readNumber(2);
            // Both YY and RR use a fixed window: 49 is 2049 and 50 is 1950.
            year = y < 50 ? 2000 + y : 1900 + y;
        } else if (e == u"MM") month = readNumber(2);
        else if (e == u"DD") day = readNumber(2);
        else if (e == u"HH24" || e == u"HH" || e == u"HH12") hour = readNumber(2);
        else if (e == u"MI") minute = readNumber(2);
        else if (e == u"SS") second = readNumber(2);
        else if (e == u"AM" || e == u"PM") {
            hasMeridian = true;
            pm = text.mid(t, 2).toUpper() == u"PM";
            t += 2;
        } else if (e == u"FM") {
        } else {
            invalidDateFormat(format);
        }
    }
    while (t < text.size() && text[t] == u' ')
        ++t;
    if (t < text.size())
        throw DatabaseError(QStringLiteral("ORA-01830: a máscara do formato de data termina antes de converter toda a string de entrada"));
    // Done after the loop because the model may place the marker before the hour. 3 PM becomes 15
    // and 12 PM stays 12.
    if (hasMeridian && pm && hour < 12)
        hour += 12;
    // QDate rejects days that the month lacks, such as 31/02. A bad month or time raises the same
    // message.
    const QDate date(year, month, day);
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        throw DatabaseError(QStringLiteral("ORA-01847: dia do mês deve estar entre 1 e o último dia do mês"));
    return data::dayNumber(QDateTime(date, QTime(hour, minute, second)));
}

double truncDate(double dayNumber, const QString& format)
{
    const QString u = format.toUpper().trimmed();
    const QDateTime dt = toQDateTime(dayNumber);
    if (u == u"DD" || u == u"DDD" || u == u"J")
        return std::floor(dayNumber);
    // The larger units are rebuilt from calendar parts, since months and years vary in length: 17
    // May 14:35 becomes 1 May 00:00 for MM and 1 January for YYYY.
    if (u == u"MM" || u == u"MON" || u == u"MONTH")
        return data::dayNumber(QDate(dt.date().year(), dt.date().month(), 1));
    if (u == u"YYYY" || u == u"YEAR" || u == u"YY" || u == u"Y" || u == u"RRRR")
        return data::dayNumber(QDate(dt.date().year(), 1, 1));
    if (u == u"HH" || u == u"HH24" || u == u"HH12")
        return data::dayNumber(QDateTime(dt.date(), QTime(dt.time().hour(), 0)));
    if (u == u"MI")
        return data::dayNumber(QDateTime(dt.date(), QTime(dt.time().hour(), dt.time().minute())));
    throw DatabaseError(QStringLiteral("ORA-01898: muitos especificadores de precisão: '%1'").arg(format));
}

} // namespace data::oracle
