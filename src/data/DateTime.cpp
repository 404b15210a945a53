/*
 * Converts between Qt dates, day numbers and text. Text is parsed into Qt types, whose validity
 * checks reject impossible dates, and then turned into a day number. Formatting goes the other way
 * through toQDateTime(), so its rounding to the millisecond decides both the day and the time
 * shown. The parsers leave `out` untouched when they return false.
 */
#include "data/DateTime.h"

#include "data/FormatSettings.h"

#include <QRegularExpression>
#include <cmath>

namespace data {

namespace {
const QDate kEpoch(1899, 12, 30);
}

double dayNumber(const QDate& date)
{
    return static_cast<double>(kEpoch.daysTo(date));
}

double dayNumber(const QDateTime& dateTime)
{
    const QTime t = dateTime.time();
    const double fraction = (t.msecsSinceStartOfDay()) / 86400000.0;
    return dayNumber(dateTime.date()) + fraction;
}

QDateTime toQDateTime(double days)
{
    // floor rather than truncation keeps the fraction from going negative before the epoch: -0.25
    // gives day -1 and 0.75, which is 1899-12-29 18:00.
    double whole = std::floor(days);
    double fraction = days - whole;
    qint64 ms = std::llround(fraction * 86400000.0);
    // Rounding can reach a full day, which QTime cannot hold: 0.999999999 rounds to 86400000 ms
    // and becomes midnight of the next day.
    if (ms >= 86400000) {
        whole += 1;
        ms = 0;
    }
    QDate date = kEpoch.addDays(static_cast<qint64>(whole));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

QDate toQDate(double days)
{
    return toQDateTime(days).date();
}

QString dateToText(double days)
{
    const QDate d = toQDate(days);
    const QChar sep = formatSettings().dateSeparator;
    return QStringLiteral("%1%2%3%4%5")
        .arg(d.day(), 2, 10, QChar(u'0'))
        .arg(sep)
        .arg(d.month(), 2, 10, QChar(u'0'))
        .arg(sep)
        .arg(d.year(), 4, 10, QChar(u'0'));
}

QString dateTimeToText(double days)
{
    const QDateTime dt = toQDateTime(days);
    QString text = dateToText(days);
    const QTime t = dt.time();
    if (t.msecsSinceStartOfDay() != 0)
        text += QStringLiteral(" %1:%2:%3")
                    .arg(t.hour(), 2, 10, QChar(u'0'))
                    .arg(t.minute(), 2, 10, QChar(u'0'))
                    .arg(t.second(), 2, 10, QChar(u'0'));
    return text;
}

bool textToDateTime(const QString& text, double& out)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    int year = m.captured(3).toInt();
    // Two-digit years run from 1950 to 2049: 49 becomes 2049 and 50 becomes 1950.
    if (m.captured(3).size() == 2)
        year += year < 50 ? 2000 : 1900;
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid())
        return false;
    QTime time(0, 0);
    // Without a time the result is midnight. The pattern lets through hours such as 24, which
    // QTime then refuses.
    if (!m.captured(4).isEmpty()) {
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
        if (!time.isValid())
            return false;
    }
    out = dayNumber(QDateTime(date, time));
    return true;
}

bool isoTextToDayNumber(const QString& text, double& out)
{
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (!d.isValid())
            return false;
        out = dayNumber(d);
        return true;
    }
    out = dayNumber(dt);
    return true;
}

} // namespace data
