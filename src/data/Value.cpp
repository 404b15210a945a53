/*
 * Holds one value of varying type and converts it to the type a caller asks for. type() reads the
 * kind from the variant's index, and the conversions switch on it. Null turns into 0 or empty
 * text, and text is parsed when a number or date is wanted. DataSetError reports text that does
 * not parse, or a blob asked for as a number or date.
 */
#include "data/Value.h"

#include "data/DateTime.h"
#include "data/Errors.h"
#include "data/FormatSettings.h"

#include <cmath>

namespace data {

Value Value::dateTime(double dayNumber)
{
    Value v;
    v.v_ = DateTimeValue{dayNumber};
    return v;
}

ValueType Value::type() const
{
    // The cases follow the order of v_'s alternatives; reordering those without changing this
    // switch would mislabel values.
    switch (v_.index()) {
    case 0: return ValueType::Null;
    case 1: return ValueType::Integer;
    case 2: return ValueType::Float;
    case 3: return ValueType::Text;
    case 4: return ValueType::DateTime;
    default: return ValueType::Blob;
    }
}

namespace {

bool textToInt(const QString& text, std::int64_t& out)
{
    bool ok = false;
    // Fails also for numbers beyond 64 bits; out is then left unchanged.
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (ok)
        out = v;
    return ok;
}

} // namespace

std::int64_t Value::toInt() const
{
    switch (type()) {
    case ValueType::Null: return 0;
    case ValueType::Integer: return std::get<std::int64_t>(v_);
    // Halves round away from zero: 2.5 gives 3, -2.5 gives -3.
    case ValueType::Float: return static_cast<std::int64_t>(std::llround(std::get<double>(v_)));
    // Rounds down rather than towards zero: day 10.75 gives 10, -0.25 gives -1.
    case ValueType::DateTime: return static_cast<std::int64_t>(std::floor(std::get<DateTimeValue>(v_).days));
    case ValueType::Text: {
        const QString& t = std::get<QString>(v_);
        std::int64_t i = 0;
        // Integer parsing comes first because a double would turn 9007199254740993 into
        // 9007199254740992.
        if (textToInt(t, i))
            return i;
        double d = 0;
        // Only whole numbers pass, so 3.5 throws. The bound stays below 2^63 (about 9.22e18), from
        // which the cast is undefined.
        if (textToFloat(t, d) && d == std::floor(d) && std::fabs(d) < 9.2e18)
            return static_cast<std::int64_t>(d);
        throw DataSetError(QStringLiteral("'%1' não é um valor inteiro válido").arg(t));
    }
    case ValueType::Blob: break;
    }
    throw DataSetError(QStringLiteral("Não é possível converter um objeto grande em número"));
}

double Value::toDouble() const
{
    switch (type()) {
    case ValueType::Null: return 0;
    // Beyond 2^53 this is the nearest double, so the low digits may change.
    case ValueType::Integer: return static_cast<double>(std::get<std::int64_t>(v_));
    case ValueType::Float: return std::get<double>(v_);
    case ValueType::DateTime: return std::get<DateTimeValue>(v_).days;
    case ValueType::Text: {
        const QString& t = std::get<QString>(v_);
        double d = 0;
        if (textToFloat(t, d))
            return d;
        throw DataSetError(QStringLiteral("'%1' não é um valor numérico válido").arg(t));
    }
    case ValueType::Blob: break;
    }
    throw DataSetError(QStringLiteral("Não é possível converter um objeto grande em número"));
}

QString Value::toText() const
{
    switch (type()) {
    case ValueType::Null: return {};
    case ValueType::Integer: return QString::number(std::get<std::int64_t>(v_));
    case ValueType::Float: return floatToText(std::get<double>(v_));
    case ValueType::DateTime: return dateTimeToText(std::get<DateTimeValue>(v_).days);
    case ValueType::Text: return std::get<QString>(v_);
    case ValueType::Blob: return QString::fromUtf8(std::get<QByteArray>(v_));
    }
    return {};
}

double Value::toDateTime() const
{
    switch (type()) {
    case ValueType::Null: return 0;
    case ValueType::DateTime: return std::get<DateTimeValue>(v_).days;
    // A number is taken as the day number itself.
    case ValueType::Integer:
    case ValueType::Float: return toDouble();
    case ValueType::Text: {
        double d = 0;
        if (textToDateTime(std::get<QString>(v_), d))
            return d;
        throw DataSetError(QStringLiteral("'%1' não é uma data válida").arg(std::get<QString>(v_)));
    }
    case ValueType::Blob: break;
    }
    throw DataSetError(QStringLiteral("Não é possível converter um objeto grande em data"));
}

QByteArray Value::toBlob() const
{
    if (type() == ValueType::Blob)
        return std::get<QByteArray>(v_);
    // Integer 12 gives the two characters "12", not its binary form; null gives no bytes.
    return toText().toUtf8();
}

bool Value::operator==(const Value& other) const
{
    const ValueType a = type(), b = other.type();
    // Null equals null alone, not 0 or empty text.
    if (a == ValueType::Null || b == ValueType::Null)
        return a == b;
    const auto numeric = [](ValueType t) {
        return t == ValueType::Integer || t == ValueType::Float || t == ValueType::DateTime;
    };
    if (numeric(a) && numeric(b)) {
        // Compared as integers to keep all 64 bits; mixed kinds go through double, so Integer 1
        // equals Float 1.0.
        if (a == ValueType::Integer && b == ValueType::Integer)
            return std::get<std::int64_t>(v_) == std::get<std::int64_t>(other.v_);
        return toDouble() == other.toDouble();
    }
    // Text is not parsed here: Text "1" differs from Integer 1.
    if (a != b)
        return false;
    return v_ == other.v_;
}

// The prefix tells values that look alike apart, as int:1 and text:'1'; a blob shows only its
// size.
QString Value::debugString() const
{
    switch (type()) {
    case ValueType::Null: return QStringLiteral("null");
    case ValueType::Integer: return QStringLiteral("int:") + toText();
    case ValueType::Float: return QStringLiteral("float:") + toText();
    case ValueType::DateTime: return QStringLiteral("date:") + toText();
    case ValueType::Text: return QStringLiteral("text:'") + toText() + u'\'';
    case ValueType::Blob: return QStringLiteral("blob:%1 bytes").arg(std::get<QByteArray>(v_).size());
    }
    return {};
}

} // namespace data
