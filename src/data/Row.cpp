#include "data/Row.h"

#include "data/Errors.h"

#include <cstring>
#include <new>

namespace data {

// ---------------------------------------------------------------- RowRef

RowRef::RowRef(Row* row) : row_(row)
{
    if (row_)
        ++row_->refs_;
}

RowRef::RowRef(const RowRef& other) : row_(other.row_)
{
    if (row_)
        ++row_->refs_;
}

RowRef::~RowRef()
{
    if (row_ && --row_->refs_ == 0)
        Row::release(row_);
}

// ---------------------------------------------------------------- Row

void Row::release(Row* row)
{
    row->~Row();
    ::operator delete(static_cast<void*>(row));
}

RowRef Row::make(std::vector<Value> values)
{
    Row* row = new (::operator new(sizeof(Row))) Row;
    Extra& extra = row->ensureExtra();
    extra.ownValues = true;
    extra.values = std::move(values);
    return RowRef(row);
}

RowRef Row::copy() const
{
    RowRef other = make(values());
    if (extra_) {
        other->extra_->original = extra_->original;
        other->extra_->blobModified = extra_->blobModified;
        other->extra_->deletedAt = extra_->deletedAt;
    }
    other->status_ = status_;
    other->flags_ = flags_ & kPartial;
    return other;
}

std::uint32_t Row::offsetAt(int i) const
{
    const std::uint8_t* p = packed() + count_ + std::size_t(i) * offsetWidth();
    switch (offsetWidth()) {
    case 1: return *p;
    case 2: {
        std::uint16_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    default: {
        std::uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    }
}

Value Row::packedValue(int i) const
{
    if (i < 0 || i >= count_)
        throw std::out_of_range("data::Row: no such value");
    const auto kind = static_cast<ValueType>(packed()[i]);
    if (kind == ValueType::Null)
        return {};
    const std::uint32_t start = offsetAt(i);
    const std::uint32_t length = offsetAt(i + 1) - start;
    const char* data = reinterpret_cast<const char*>(packed() + count_ + std::size_t(count_ + 1) * offsetWidth()) + start;
    switch (kind) {
    case ValueType::Integer: {
        // Little-endian, sign-extended from its last byte.
        std::uint64_t v = 0;
        for (std::uint32_t b = 0; b < length; ++b)
            v |= std::uint64_t(std::uint8_t(data[b])) << (8 * b);
        if (length > 0 && length < 8 && (std::uint8_t(data[length - 1]) & 0x80))
            v |= ~std::uint64_t(0) << (8 * length);
        return Value(static_cast<std::int64_t>(v));
    }
    case ValueType::Float:
    case ValueType::DateTime: {
        double d;
        std::memcpy(&d, data, sizeof d);
        return kind == ValueType::Float ? Value(d) : Value::dateTime(d);
    }
    case ValueType::Text: return Value(QString::fromUtf8(data, length));
    case ValueType::Blob: return Value::blob(QByteArray(data, length));
    case ValueType::Null: break;
    }
    return {};
}

Value Row::value(int i) const
{
    if (extra_ && extra_->ownValues)
        return extra_->values.at(i);
    return packedValue(i);
}

std::vector<Value> Row::values() const
{
    if (extra_ && extra_->ownValues)
        return extra_->values;
    std::vector<Value> all;
    all.reserve(count_);
    for (int i = 0; i < count_; ++i)
        all.push_back(packedValue(i));
    return all;
}

void Row::setValues(std::vector<Value> values)
{
    Extra& extra = ensureExtra();
    extra.ownValues = true;
    extra.values = std::move(values);
}

Value Row::originalAt(int i) const
{
    return hasOriginal() ? extra_->original.at(i) : value(i);
}

void Row::keepOriginal()
{
    if (!hasOriginal())
        setOriginal(values());
}

void Row::restoreOriginal()
{
    if (hasOriginal())
        setValues(std::move(extra_->original));
    markStored();
}

void Row::markStored()
{
    if (!extra_)
        return;
    extra_->original.clear();
    extra_->blobModified.clear();
}

std::size_t Row::packedBytes() const
{
    if (count_ == 0)
        return sizeof(Row);
    return sizeof(Row) + count_ + std::size_t(count_ + 1) * offsetWidth() + offsetAt(count_);
}

// ---------------------------------------------------------------- RowBuilder

void RowBuilder::clear()
{
    kinds_.clear();
    starts_.clear();
    data_.resize(0);
}

void RowBuilder::addKind(ValueType kind)
{
    if (kinds_.size() >= std::size_t(kMaxValues))
        throw DataSetError(QStringLiteral("Um registro não pode ter mais de %1 colunas").arg(kMaxValues));
    kinds_.push_back(static_cast<std::uint8_t>(kind));
    starts_.push_back(static_cast<std::uint32_t>(data_.size()));
}

void RowBuilder::addInteger(std::int64_t v)
{
    addKind(ValueType::Integer);
    // As few bytes as give the value back when sign-extended; none for 0.
    const auto u = static_cast<std::uint64_t>(v);
    int length = 0;
    while (length < 8) {
        const int bits = 8 * length;
        const std::uint64_t low = bits == 0 ? 0 : (u & (~std::uint64_t(0) >> (64 - bits)));
        const bool negative = bits > 0 && (low >> (bits - 1)) & 1;
        const std::uint64_t extended = negative ? (low | (~std::uint64_t(0) << bits)) : low;
        if (extended == u)
            break;
        ++length;
    }
    for (int b = 0; b < length; ++b)
        data_.append(char((u >> (8 * b)) & 0xFF));
}

void RowBuilder::addFloat(double v)
{
    addKind(ValueType::Float);
    data_.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void RowBuilder::addDateTime(double days)
{
    addKind(ValueType::DateTime);
    data_.append(reinterpret_cast<const char*>(&days), sizeof days);
}

void RowBuilder::addText(QByteArrayView utf8)
{
    addKind(ValueType::Text);
    data_.append(utf8);
}

void RowBuilder::addBlob(QByteArrayView bytes)
{
    addKind(ValueType::Blob);
    data_.append(bytes);
}

void RowBuilder::add(const Value& value)
{
    switch (value.type()) {
    case ValueType::Null: addNull(); break;
    case ValueType::Integer: addInteger(value.toInt()); break;
    case ValueType::Float: addFloat(value.toDouble()); break;
    case ValueType::DateTime: addDateTime(value.toDateTime()); break;
    case ValueType::Text: addText(value.toText().toUtf8()); break;
    case ValueType::Blob: addBlob(value.toBlob()); break;
    }
}

RowRef RowBuilder::take()
{
    const std::size_t count = kinds_.size();
    const std::size_t end = std::size_t(data_.size());
    const int width = end <= 0xFF ? 1 : end <= 0xFFFF ? 2 : 4;
    const std::size_t bytes = count + (count + 1) * width + end;
    Row* row = new (::operator new(sizeof(Row) + bytes)) Row;
    row->count_ = static_cast<std::uint16_t>(count);
    row->flags_ = static_cast<std::uint8_t>(width << Row::kWidthShift);
    auto* p = reinterpret_cast<std::uint8_t*>(row + 1);
    std::memcpy(p, kinds_.data(), count);
    p += count;
    const auto putOffset = [&](std::uint32_t v) {
        if (width == 1)
            *p = static_cast<std::uint8_t>(v);
        else if (width == 2) {
            const auto w = static_cast<std::uint16_t>(v);
            std::memcpy(p, &w, sizeof w);
        } else {
            std::memcpy(p, &v, sizeof v);
        }
        p += width;
    };
    for (std::uint32_t start : starts_)
        putOffset(start);
    putOffset(static_cast<std::uint32_t>(end));
    if (end > 0)
        std::memcpy(p, data_.constData(), end);
    RowRef ref(row);
    clear();
    return ref;
}

} // namespace data
