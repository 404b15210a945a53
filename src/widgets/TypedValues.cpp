/*
 * Turns typed text into checked values and words the refusals in Portuguese. Times are parsed to
 * minutes since midnight and formatted back from minutes or from a stored fraction of a day; typed
 * numbers are tested against a NumberRule. A refused text leaves as a data::DataSetError, and
 * nothing is kept between calls.
 */
#include "widgets/TypedValues.h"

#include "data/Errors.h"
#include "data/FormatSettings.h"

#include <QStringList>
#include <cmath>

namespace widgets {

QString invalidTimeOfDayMessage(const QString& typed, const QString& caption)
{
    const QString onde = caption.isEmpty() ? QString() : QStringLiteral(" em \"%1\"").arg(caption);
    // Both markers are filled in one call, so a "%1" typed by the user stays as typed.
    return QStringLiteral("Atenção! Hora Inválida%1: \"%2\". Informe a hora como HH:MM, com horas de 00 a 23 e minutos "
                          "de 00 a 59.")
        .arg(onde, typed.trimmed());
}

std::optional<int> typedTimeOfDay(const QString& typed, const QString& caption)
{
    const QString t = typed.trimmed();
    QString bare = t;
    // Serves only to recognise an untouched mask: "__:__" shrinks to ":".
    bare.remove(u'_').remove(u' ');
    if (bare.isEmpty() || bare == QStringLiteral(":"))
        return std::nullopt;
    const auto refuse = [&]() -> std::optional<int> {
        throw data::DataSetError(invalidTimeOfDayMessage(typed, caption));
    };
    const QStringList parts = t.split(u':');
    if (parts.size() != 2)
        return refuse();
    QString hours = parts[0];
    QString minutes = parts[1];
    // A blank the mask left stands for a zero where it is: "1_" is 10, "_8" is 08.
    hours.replace(u'_', u'0').replace(u' ', u'0');
    minutes.replace(u'_', u'0').replace(u' ', u'0');
    // A lone hour digit gets its zero in front, a lone minute digit gets it behind: "8:3" becomes
    // 08:30.
    if (hours.size() == 1)
        hours.prepend(u'0');
    if (minutes.size() == 1)
        minutes.append(u'0');
    // A side left out counts as zero: "8:" is 08:00 and ":30" is 00:30.
    if (hours.isEmpty())
        hours = QStringLiteral("00");
    if (minutes.isEmpty())
        minutes = QStringLiteral("00");
    // Exactly two ASCII digits, so signs and "123" are refused and toInt below cannot fail.
    const auto digits = [](const QString& s) {
        if (s.size() != 2)
            return false;
        for (QChar c : s)
            if (c < u'0' || c > u'9')
                return false;
        return true;
    };
    if (!digits(hours) || !digits(minutes))
        return refuse();
    const int h = hours.toInt();
    const int m = minutes.toInt();
    if (h > 23 || m > 59)
        return refuse();
    return h * 60 + m;
}

QString timeOfDayText(int minutes)
{
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QChar(u'0')).arg(minutes % 60, 2, 10, QChar(u'0'));
}

QString timeOfDayText(const data::Value& value)
{
    if (value.isNull())
        return {};
    double days = 0;
    if (value.type() == data::ValueType::Text) {
        if (!data::textToFloat(value.toText(), days))
            return value.toText();
    } else {
        try {
            days = value.toDouble();
        } catch (const std::exception&) {
            return value.toText();
        }
    }
    if (!std::isfinite(days))
        return value.toText();
    // Only the fraction of the day counts, and floor keeps it positive: -0.25 gives 0.75, so
    // 18:00. In the last half minute of a day rounding reaches 1440, which the modulo turns into
    // 00:00.
    const int minutes = static_cast<int>(std::lround((days - std::floor(days)) * 1440.0)) % 1440;
    return timeOfDayText(minutes);
}

namespace {

QString numberText(double v)
{
    // Under 1e15 a whole double fits long long exactly, so a limit of 10 reads "10".
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<long long>(v));
    return data::floatToText(v);
}

} // namespace

void checkTypedNumber(const QString& typed, const QString& caption, const NumberRule& rule)
{
    const QString t = typed.trimmed();
    if (rule.isEmpty() || t.isEmpty())
        return;
    double v = 0;
    // The text must convert before v is looked at; with wholeNumber, "2,5" fails because its floor
    // is 2.
    if (!data::textToFloat(t, v) || (rule.wholeNumber && v != std::floor(v)))
        throw data::DataSetError(QStringLiteral("'%1' não é um valor %2 válido para o campo '%3'")
                                     .arg(t, rule.wholeNumber ? QStringLiteral("inteiro") : QStringLiteral("numérico"),
                                          caption));
    // Both limits are inclusive: with a minimum of 1, a typed 1 passes.
    if (rule.minimum && v < *rule.minimum)
        throw data::DataSetError(QStringLiteral("%1: no mínimo %2").arg(caption, numberText(*rule.minimum)));
    if (rule.maximum && v > *rule.maximum)
        throw data::DataSetError(QStringLiteral("%1: no máximo %2").arg(caption, numberText(*rule.maximum)));
}

QString tooLongMessage(const QString& caption, int limit, int length)
{
    const QString limite = limit == 1 ? QStringLiteral("no máximo 1 caractere") : QStringLiteral("no máximo %1 caracteres").arg(limit);
    const QString texto = QStringLiteral("o texto informado tem %1 e não foi aceito").arg(length);
    return caption.isEmpty() ? QStringLiteral("Este campo aceita %1; %2.").arg(limite, texto)
                             : QStringLiteral("%1: %2; %3.").arg(caption, limite, texto);
}

} // namespace widgets
