#include "data/Row.h"

#include "data/Errors.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace data {

// A block of rows: this header, then rows one after the other. It goes when the builder has
// moved on from it and its last row is released.
struct RowBlock {
    static constexpr std::size_t kSize = 64 * 1024;  // also its alignment: a row finds its block
    static constexpr std::size_t kLargestRow = kSize / 8;  // larger rows are allocated alone

    std::uint32_t live = 0;
    bool sealed = false;
    std::size_t used = 0;

    static RowBlock* create()
    {
        void* memory = std::aligned_alloc(kSize, kSize);
        if (!memory)
            throw std::bad_alloc();
        auto* block = new (memory) RowBlock;
        block->used = roundUp(sizeof(RowBlock));
        return block;
    }
    static RowBlock* of(const Row* row)
    {
        return reinterpret_cast<RowBlock*>(reinterpret_cast<std::uintptr_t>(row) & ~std::uintptr_t(kSize - 1));
    }
    static std::size_t roundUp(std::size_t bytes) { return (bytes + alignof(Row) - 1) & ~(alignof(Row) - 1); }
    // Room for a row of this many bytes, or null when the block is full.
    void* place(std::size_t bytes)
    {
        bytes = roundUp(bytes);
        if (used + bytes > kSize)
            return nullptr;
        void* at = reinterpret_cast<char*>(this) + used;
        used += bytes;
        ++live;
        return at;
    }
    void release()
    {
        if (--live == 0 && sealed)
            free();
    }
    void seal()
    {
        sealed = true;
        if (live == 0)
            free();
    }
    void free()
    {
        this->~RowBlock();
        std::free(this);
    }
};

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
    const bool inBlock = row->flags_ & kInBlock;
    row->~Row();
    if (inBlock)
        RowBlock::of(row)->release();
    else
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

RowBuilder::~RowBuilder()
{
    if (block_)
        block_->seal();
}

void RowBuilder::clear()
{
    kinds_.clear();
    starts_.clear();
    data_.clear();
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
    if (v != 0) {
        // Bits the value needs besides its sign, then one for the sign.
        const std::uint64_t magnitude = v < 0 ? ~u : u;
        const int bits = 64 - std::countl_zero(magnitude) + 1;
        length = (bits + 7) / 8;
    }
    char bytes[8];
    for (int b = 0; b < length; ++b)
        bytes[b] = char((u >> (8 * b)) & 0xFF);
    data_.append(bytes, std::size_t(length));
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
    data_.append(utf8.data(), std::size_t(utf8.size()));
}

void RowBuilder::addBlob(QByteArrayView bytes)
{
    addKind(ValueType::Blob);
    data_.append(bytes.data(), std::size_t(bytes.size()));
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
    void* memory = nullptr;
    const bool inBlock = sizeof(Row) + bytes <= RowBlock::kLargestRow;
    if (inBlock) {
        if (block_)
            memory = block_->place(sizeof(Row) + bytes);
        if (!memory) {
            RowBlock* full = std::exchange(block_, nullptr);
            if (full)
                full->seal();
            block_ = RowBlock::create();
            memory = block_->place(sizeof(Row) + bytes);
        }
    } else {
        memory = ::operator new(sizeof(Row) + bytes);
    }
    Row* row = new (memory) Row;
    row->count_ = static_cast<std::uint16_t>(count);
    row->flags_ = static_cast<std::uint8_t>((width << Row::kWidthShift) | (inBlock ? Row::kInBlock : 0));
    auto* p = reinterpret_cast<std::uint8_t*>(row + 1);
    if (count > 0)  // an empty vector's data() may be null, which memcpy must never get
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
        std::memcpy(p, data_.data(), end);
    RowRef ref(row);
    clear();
    return ref;
}

} // namespace data
