#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <variant>

namespace data {

enum class ValueType { Null, Integer, Float, Text, DateTime, Blob };

// One value read from or written to the database. Conversions follow the module's format
// setting: an integral number converts to text without decimals (5 gives "5"), the decimal
// separator is ",", dates are "dd/mm/yyyy".
class Value {
public:
    Value() = default;
    Value(int v) : v_(static_cast<std::int64_t>(v)) {}
    Value(std::int64_t v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(const QString& v) : v_(v) {}
    Value(const char* v) : v_(QString::fromUtf8(v)) {}
    Value(const QByteArray& v) : v_(v) {}

    static Value null() { return Value(); }
    static Value dateTime(double dayNumber);
    static Value blob(const QByteArray& bytes) { return Value(bytes); }

    ValueType type() const;
    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isNumber() const { return type() == ValueType::Integer || type() == ValueType::Float; }

    // Conversions raise DataSetError when the value cannot be converted
    // (text that is not a number, a blob as a number...). Null gives 0 or the empty text.
    std::int64_t toInt() const;
    double toDouble() const;
    QString toText() const;
    double toDateTime() const;
    QByteArray toBlob() const;
    bool toBool() const { return toInt() != 0; }

    // Same type and value; numbers compare by value whatever their type (5 == 5.0).
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    // For test output and logs.
    QString debugString() const;

private:
    struct DateTimeValue {
        double days;
        bool operator==(const DateTimeValue&) const = default;
    };
    using Storage = std::variant<std::monostate, std::int64_t, double, QString, DateTimeValue, QByteArray>;
    Storage v_;
};

} // namespace data
