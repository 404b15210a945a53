/*
 * Checks and converts what is written to a field, and turns values and formats into display text.
 * A field holds no value itself: reads and writes go to the dataset's current record. A write
 * passes through setValue(), which converts with coerce(), checks the limits with checkFits() and
 * only then hands the value to the dataset, so a refused value changes nothing there.
 * displayText() uses formatFloat() or formatDateTime() when a display format is set, and both take
 * their separators from formatSettings().
 */
#include "data/Field.h"

#include "data/DataSet.h"
#include "data/DateTime.h"
#include "data/Errors.h"
#include "data/FormatSettings.h"

#include <cmath>
#include <limits>

namespace data {

Field::Field(DataSet& dataSet, int index, const QString& name, FieldType type, int size)
    : dataSet_(&dataSet), index_(index), name_(name), type_(type), size_(size)
{
}

// Gives the same object a new type and size and resets its other settings. Dataset, index and name
// stay, so pointers to the field remain usable, but flags, labels, formats and onChange have to be
// set again afterwards.
void Field::redefine(FieldType type, int size)
{
    type_ = type;
    size_ = size;
    precision_ = 0;
    scale_ = 0;
    origin_.clear();
    flags_ = pfInUpdate | pfInWhere;
    required_ = false;
    readOnly_ = false;
    visible_ = true;
    displayLabel_.clear();
    displayFormat_.clear();
    editMask_.clear();
    onChange = nullptr;
}

bool Field::isNumeric() const
{
    switch (type_) {
    case FieldType::Int8:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Int64:
    case FieldType::Decimal:
    case FieldType::Float: return true;
    default: return false;
    }
}

Value Field::value() const
{
    return dataSet_->currentValue(index_);
}

Value Field::oldValue() const
{
    return dataSet_->currentOldValue(index_);
}

bool Field::blobModified() const
{
    return isBlob() && dataSet_->currentBlobModified(index_);
}

namespace {

// The bounds start at the whole int64 range, so Int64 passes and only the narrower types are
// limited: an Int8 field without a precision refuses 200.
void checkRange(const Field& f, std::int64_t v)
{
    if (f.precision() > 0)
        return;  // the declared precision is narrower than the type: checkFits says its limit
    std::int64_t lo = std::numeric_limits<std::int64_t>::min(), hi = std::numeric_limits<std::int64_t>::max();
    switch (f.dataType()) {
    case FieldType::Int8: lo = -128; hi = 127; break;
    case FieldType::Int16: lo = -32768; hi = 32767; break;
    case FieldType::Int32: lo = std::numeric_limits<std::int32_t>::min(); hi = std::numeric_limits<std::int32_t>::max(); break;
    default: break;
    }
    // The lambda keeps its own copy of the number, because relabelled() can build the message
    // again later under another label.
    if (v < lo || v > hi)
        throw FieldValueError(f.displayLabel(), [v](const QString& label) {
            return QStringLiteral("O valor %1 está fora do intervalo permitido para o campo '%2'").arg(v).arg(label);
        });
}

// A refusal of typed text, naming the field by its label.
FieldValueError refusal(const Field& f, const QString& text, const char* what)
{
    const QString kind = QString::fromUtf8(what);
    return FieldValueError(f.displayLabel(), [text, kind](const QString& label) {
        return QStringLiteral("'%1' %2 para o campo '%3'").arg(text, kind, label);
    });
}

} // namespace

// Converts a value to the kind the field's type stores, or throws FieldValueError for text that
// does not convert. Null passes unchanged whatever the type; whether the field is required is not
// checked here.
Value Field::coerce(const Value& v) const
{
    if (v.isNull())
        return v;
    switch (type_) {
    case FieldType::Int8:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Int64: {
        if (v.type() == ValueType::Text) {
            Value parsed;
            double d = 0;
            if (!textToFloat(v.toText(), d) || d != std::floor(d))
                throw refusal(*this, v.toText(), "não é um valor inteiro válido");
            parsed = Value(static_cast<std::int64_t>(d));
            checkRange(*this, parsed.toInt());
            return parsed;
        }
        const std::int64_t i = v.toInt();
        checkRange(*this, i);
        return Value(i);
    }
    case FieldType::Decimal:
    case FieldType::Float: {
        double d = 0;
        if (v.type() == ValueType::Text) {
            if (!textToFloat(v.toText(), d))
                throw refusal(*this, v.toText(), "não é um valor numérico válido");
        } else if (v.type() == ValueType::Integer) {
            // An integer given to a Decimal field stays an integer, so it loses no digits in a
            // double; a Float field turns it into a double.
            return type_ == FieldType::Decimal ? v : Value(v.toDouble());
        } else {
            d = v.toDouble();
        }
        // Whole numbers in a Decimal field are held as integers: 12.0 becomes 12, while 12.5 stays
        // a double. The bound lies just under the int64 maximum of about 9.223e18, so the cast
        // cannot overflow.
        if (type_ == FieldType::Decimal && d == std::floor(d) && std::fabs(d) < 9.2e18)
            return Value(static_cast<std::int64_t>(d));
        return Value(d);
    }
    case FieldType::Text:
    case FieldType::Memo:
        return v.type() == ValueType::Text ? v : Value(v.toText());
    case FieldType::DateTime: {
        if (v.type() == ValueType::DateTime)
            return v;
        if (v.type() == ValueType::Text) {
            double days = 0;
            if (!textToDateTime(v.toText(), days))
                throw refusal(*this, v.toText(), "não é uma data válida");
            return Value::dateTime(days);
        }
        return Value::dateTime(v.toDouble());
    }
    case FieldType::Blob:
        return v.type() == ValueType::Blob ? v : Value::blob(v.toBlob());
    case FieldType::Unknown: break;
    }
    return v;
}

void Field::setValue(const Value& value)
{
    if (readOnly_)
        throw DataSetError(QStringLiteral("O campo '%1' não pode ser modificado").arg(displayLabel()));
    Value converted = coerce(value);
    checkFits(converted);
    // A number column with decimals keeps what the database stores: the value rounded to
    // the column's scale.
    if (type_ == FieldType::Float && precision_ > 0 && scale_ > 0 && !converted.isNull()) {
        // With scale 2, 2.346 becomes 234.6, rounds to 235 and is stored as 2.35.
        const double unit = std::pow(10.0, scale_);
        converted = Value(std::round(converted.toDouble() * unit) / unit);
    }
    dataSet_->setCurrentValue(*this, converted);
}

void Field::checkFits(const Value& v) const
{
    if (v.isNull())
        return;
    if (type_ == FieldType::Text || type_ == FieldType::Memo) {
        const int length = int(v.toText().size());
        if (size_ > 0 && length > size_) {
            const int size = size_;
            throw FieldValueError(displayLabel(), [size](const QString& label) {
                return size == 1 ? QStringLiteral("%1: no máximo 1 caractere").arg(label)
                                 : QStringLiteral("%1: no máximo %2 caracteres").arg(label).arg(size);
            });
        }
        return;
    }
    if (!isNumeric() || precision_ <= 0 || scale_ < 0 || precision_ - scale_ > 18)
        return;
    // The database rounds to the scale, then refuses what has more integer digits than
    // precision minus scale.
    const double unit = std::pow(10.0, scale_);
    // With precision 5 and scale 2, unit is 100 and largest is 1000 - 0.01 = 999.99. 999.994
    // rounds to 999.99 and passes; 999.996 rounds to 1000 and is refused. The half unit added in
    // the comparison absorbs the inexact binary form of such decimals.
    const double rounded = std::round(v.toDouble() * unit) / unit;
    const double largest = std::pow(10.0, precision_ - scale_) - 1.0 / unit;
    if (std::fabs(rounded) < largest + 0.5 / unit)
        return;
    QString pattern = QStringLiteral("#,##0");
    if (scale_ > 0)
        pattern += u'.' + QString(scale_, u'0');
    const QString limit = formatFloat(pattern, rounded < 0 ? -largest : largest);
    const bool below = rounded < 0;
    throw FieldValueError(displayLabel(), [limit, below](const QString& label) {
        return below ? QStringLiteral("%1: no mínimo %2").arg(label, limit)
                     : QStringLiteral("%1: no máximo %2").arg(label, limit);
    });
}

void Field::setAsString(const QString& text)
{
    // Empty text sets a field of another type to null, since it would not convert to a number or a
    // date. Text and Memo fields get it as text.
    if (text.isEmpty() && type_ != FieldType::Text && type_ != FieldType::Memo) {
        setValue(Value());
        return;
    }
    setValue(Value(text));
}

QString Field::displayText() const
{
    const Value v = value();
    if (v.isNull())
        return {};
    if (!displayFormat_.isEmpty()) {
        if (type_ == FieldType::DateTime)
            return formatDateTime(displayFormat_, v.toDateTime());
        if (isNumeric())
            return formatFloat(displayFormat_, v.toDouble());
    }
    if (type_ == FieldType::DateTime)
        return dateTimeToText(v.toDateTime());
    return v.toText();
}

// ---------------------------------------------------------------- formats

namespace {

// Splits "a;b;c" at semicolons outside quotes.
QStringList splitSections(const QString& format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : format) {
        // Quotes stay in the section, because formatSection() needs them to tell literals from
        // placeholders.
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            current += c;
        } else if (c == u';') {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // Appended even when empty, so the list has at least one section and formatFloat() can read
    // sections[0].
    sections << current;
    return sections;
}

// Counts from the right, so it needs bare digits without sign or fraction: 1234567 gets a
// separator before the 2 and before the 5.
QString groupThousands(const QString& digits)
{
    QString out;
    const QChar sep = formatSettings().thousandSeparator;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += sep;
        out += digits[i];
    }
    return out;
}

// Formats the absolute value and leaves the sign to the caller. With "#,##0.##", 1234.5 is first
// printed as 1234.50; the last zero is dropped because only a 0 in the pattern would keep it, and
// the integer part is grouped as 1 and 234.
QString formatSection(const QString& section, double value)
{
    // Locate the placeholder run; literals before and after it are copied.
    int firstPh = -1, lastPh = -1;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            continue;
        }
        if (c == u'0' || c == u'#' || c == u'.' || c == u',') {
            if (firstPh < 0)
                firstPh = i;
            lastPh = i;
        }
    }
    const auto literal = [](const QString& s) {
        QString out;
        for (QChar c : s)
            if (c != u'"' && c != u'\'')
                out += c;
        return out;
    };
    if (firstPh < 0)
        return literal(section);
    const QString pattern = section.mid(firstPh, lastPh - firstPh + 1);
    const int dot = pattern.indexOf(u'.');
    const QString intPattern = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPattern = dot < 0 ? QString() : pattern.mid(dot + 1);
    const bool thousands = intPattern.contains(u',');
    const int minInt = int(intPattern.count(u'0'));
    const int minFrac = int(fracPattern.count(u'0'));
    const int maxFrac = minFrac + int(fracPattern.count(u'#'));

    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", maxFrac, std::fabs(value));
    QString text = QString::fromLatin1(buf);
    QString intPart = text.section(u'.', 0, 0);
    QString fracPart = maxFrac > 0 ? text.section(u'.', 1, 1) : QString();
    while (fracPart.size() > minFrac && fracPart.endsWith(u'0'))
        fracPart.chop(1);
    // Without a 0 before the point a lone zero goes: "#.00" shows 0.5 as the decimal separator and
    // 50.
    if (intPart == u"0" && minInt == 0)
        intPart.clear();
    // Zeros are filled in before grouping, so they are grouped too: "0,000" turns 7 into 0007 and
    // then puts a separator after the first zero.
    while (intPart.size() < minInt)
        intPart.prepend(u'0');
    if (thousands)
        intPart = groupThousands(intPart);
    QString number = intPart;
    if (!fracPart.isEmpty())
        number += formatSettings().decimalSeparator + fracPart;
    return literal(section.left(firstPh)) + number + literal(section.mid(lastPh + 1));
}

} // namespace

QString formatFloat(const QString& format, double value)
{
    if (format.isEmpty())
        return floatToText(value);
    const QStringList sections = splitSections(format);
    // A negative section gets the absolute value and has to bring its own sign or brackets:
    // "0.00;(0.00)" writes -5 in brackets without a minus. An empty section falls back to the
    // first.
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return formatSection(sections[1], value);
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return formatSection(sections[2], value);
    QString text = formatSection(sections[0], value);
    // A negative value that rounds to zero digits keeps no sign.
    if (value < 0) {
        // The test looks at the finished text, after rounding: under "0.00", -0.001 gives only
        // zeros and no sign, while -0.01 gets one in front of the whole text, leading literals
        // included.
        bool anyDigit = false;
        for (QChar c : text)
            anyDigit = anyDigit || (c.isDigit() && c != u'0');
        if (anyDigit)
            text.prepend(u'-');
    }
    return text;
}

// Walks the format once, taking a run of the same letter as one unit, whatever its case. Each
// branch that reaches the end of the loop sets n to at least 1, which moves it forward.
QString formatDateTime(const QString& format, double dayNumber)
{
    const QDateTime dt = toQDateTime(dayNumber);
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    bool afterHour = false;
    int i = 0;
    const auto run = [&](QChar c) {
        int n = 0;
        while (i + n < format.size() && format[i + n].toLower() == c)
            ++n;
        return n;
    };
    while (i < format.size()) {
        const QChar c = format[i].toLower();
        if (c == u'"' || c == u'\'') {
            // Quoted text is copied without its quotes; with no closing quote it runs to the end
            // of the format.
            const int close = format.indexOf(format[i], i + 1);
            const int end = close < 0 ? int(format.size()) : close;
            out += format.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        int n = 0;
        if (c == u'y') {
            n = run(u'y');
            out += n <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QChar(u'0'))
                          : QStringLiteral("%1").arg(d.year(), 4, 10, QChar(u'0'));
        } else if (c == u'm') {
            n = run(u'm');
            // An m after an hour means minutes, so in "dd/mm/yyyy hh:mm" the first mm is the month
            // and the second the minute. The flag is cleared once a minute is written, so a later
            // m is a month again.
            const int v = afterHour ? t.minute() : d.month();
            out += n >= 2 ? QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')) : QString::number(v);
            afterHour = false;
        } else if (c == u'd') {
            n = run(u'd');
            out += n >= 2 ? QStringLiteral("%1").arg(d.day(), 2, 10, QChar(u'0')) : QString::number(d.day());
        } else if (c == u'h') {
            n = run(u'h');
            out += n >= 2 ? QStringLiteral("%1").arg(t.hour(), 2, 10, QChar(u'0')) : QString::number(t.hour());
            afterHour = true;
        } else if (c == u'n') {
            n = run(u'n');
            out += n >= 2 ? QStringLiteral("%1").arg(t.minute(), 2, 10, QChar(u'0')) : QString::number(t.minute());
            afterHour = false;
        } else if (c == u's') {
            n = run(u's');
            out += n >= 2 ? QStringLiteral("%1").arg(t.second(), 2, 10, QChar(u'0')) : QString::number(t.second());
        } else if (c == u'/') {
            n = 1;
            out += formatSettings().dateSeparator;
        } else {
            n = 1;
            out += format[i];
        }
        i += n;
    }
    return out;
}

} // namespace data
