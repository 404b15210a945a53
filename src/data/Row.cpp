/*
 * Keeps dataset rows in memory in a packed form and manages the memory under them. RowBuilder
 * gathers values in reusable buffers; take() writes them behind a Row header, in a shared 64 KB
 * block, or in an allocation of its own when the row exceeds 8 KB. RowRef counts a row's holders,
 * and the last one gone calls Row::release, which gives the place back. A sealed block without
 * live rows returns to a pool. Rows that change keep unpacked values in Extra, which then answer
 * the reads.
 */
#include "data/Row.h"

#include "data/Errors.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

namespace data {

namespace {

// Blocks given back are kept, up to a bound, for the rows read next: a list read again, or the
// next one, takes memory already in place instead of asking the system for it and touching its
// pages for the first time once more (which cost a dataset of many rows more than reading them).
class BlockPool {
public:
    static constexpr std::size_t kKeptBlocks = 256;  // 16 MB

    static BlockPool& instance()
    {
        // Never destroyed: rows may be released while the program ends.
        static BlockPool* pool = new BlockPool;
        return *pool;
    }

    // Takes the block given back last, or allocates one. A kept block is handed out without
    // looking at size, so callers must all ask for the same size.
    void* take(std::size_t size)
    {
        {
            const std::lock_guard lock(mutex_);
            if (!free_.empty()) {
                void* memory = free_.back();
                free_.pop_back();
                return memory;
            }
        }
        // size is the alignment as well as the length, which RowBlock::of relies on.
        void* memory = std::aligned_alloc(size, size);
        if (!memory)
            throw std::bad_alloc();
        return memory;
    }

    void give(void* memory)
    {
        {
            const std::lock_guard lock(mutex_);
            if (free_.size() < kKeptBlocks) {
                free_.push_back(memory);
                return;
            }
        }
        std::free(memory);
    }

    std::size_t kept()
    {
        const std::lock_guard lock(mutex_);
        return free_.size();
    }

    void releaseAll()
    {
        // Swapped out under the lock and freed outside it, so other threads do not wait for the
        // frees.
        std::vector<void*> blocks;
        {
            const std::lock_guard lock(mutex_);
            blocks.swap(free_);
        }
        for (void* memory : blocks)
            std::free(memory);
    }

private:
    std::mutex mutex_;
    std::vector<void*> free_;
};

} // namespace

// A block of rows: this header, then rows one after the other. It goes when the builder has
// moved on from it and its last row is released.
struct RowBlock {
    static constexpr std::size_t kSize = 64 * 1024;  // also its alignment: a row finds its block
    static constexpr std::size_t kLargestRow = kSize / 8;  // larger rows are allocated alone

    std::uint32_t live = 0;
    // Set once the builder places no more rows here. Until then an empty block must stay, since
    // the builder still points to it.
    bool sealed = false;
    // Bytes taken, this header included. It only grows: a released row's place is not used again.
    std::size_t used = 0;

    static RowBlock* create()
    {
        void* memory = BlockPool::instance().take(kSize);
        auto* block = new (memory) RowBlock;
        block->used = roundUp(sizeof(RowBlock));
        return block;
    }
    static RowBlock* of(const Row* row)
    {
        // Clears the low 16 bits: a row at 0x7f0000012340 is in the block at 0x7f0000010000. Valid
        // only for rows flagged kInBlock.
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
    // The memory is the pool's afterwards, so release() and seal() must touch no member after this
    // call.
    void free()
    {
        this->~RowBlock();
        BlockPool::instance().give(this);
    }
};

std::size_t pooledRowBytes()
{
    return BlockPool::instance().kept() * RowBlock::kSize;
}

void releasePooledRows()
{
    BlockPool::instance().releaseAll();
}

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
    // A moved-from reference holds null and counts nothing, hence the first test.
    if (row_ && --row_->refs_ == 0)
        Row::release(row_);
}

// ---------------------------------------------------------------- Row

void Row::release(Row* row)
{
    // Read before the destructor ends the row's life; RowBlock::of needs just the address.
    const bool inBlock = row->flags_ & kInBlock;
    row->~Row();
    if (inBlock)
        RowBlock::of(row)->release();
    else
        ::operator delete(static_cast<void*>(row));
}

RowRef Row::make(std::vector<Value> values)
{
    // Allocated alone, with count_ 0 and kInBlock clear, so release uses operator delete.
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
    // Only kPartial carries over: the copy is in no block, so kInBlock would make release look for
    // a header that is not there.
    other->flags_ = flags_ & kPartial;
    return other;
}

std::uint32_t Row::offsetAt(int i) const
{
    // The offsets follow the count_ kind bytes and may be unaligned, hence memcpy. i may equal
    // count_, which gives the data's end.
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
    // A value ends where the next one starts. Integer 5, Null and Text "ab" have offsets 0, 1, 1,
    // 3, so the text's length is 3 - 1 = 2.
    const std::uint32_t start = offsetAt(i);
    const std::uint32_t length = offsetAt(i + 1) - start;
    const char* data = reinterpret_cast<const char*>(packed() + count_ + std::size_t(count_ + 1) * offsetWidth()) + start;
    switch (kind) {
    case ValueType::Integer: {
        // Little-endian, sign-extended from its last byte.
        std::uint64_t v = 0;
        for (std::uint32_t b = 0; b < length; ++b)
            v |= std::uint64_t(std::uint8_t(data[b])) << (8 * b);
        // The single byte 0xFF has its top bit set, so the upper 56 bits are filled, giving -1.
        // Eight bytes must skip this: shifting by 64 is undefined.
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
    // The packed bytes stay in place until the row is released, but value() and values() no longer
    // read them.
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
    // A second edit finds the original already kept, so it does not replace the stored values.
    if (!hasOriginal())
        setOriginal(values());
}

void Row::restoreOriginal()
{
    // markStored then clears the moved-from vector, so hasOriginal() turns false. Status and
    // deletedAt stay unchanged.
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
    // A row from make has no offsets behind its header, so offsetAt must not run.
    if (count_ == 0)
        return sizeof(Row);
    return sizeof(Row) + count_ + std::size_t(count_ + 1) * offsetWidth() + offsetAt(count_);
}

// ---------------------------------------------------------------- RowBuilder

RowBuilder::~RowBuilder()
{
    // Rows may outlive the builder; the sealed block then goes with the last of them.
    if (block_)
        block_->seal();
}

void RowBuilder::clear()
{
    count_ = 0;
    used_ = 0;
}

void RowBuilder::growValues()
{
    // Slots grow 16, 32 and so on to 32768, then 65535, the most the row's 16-bit count_ can hold.
    if (count_ >= kMaxValues)
        throw DataSetError(QStringLiteral("Um registro não pode ter mais de %1 colunas").arg(kMaxValues));
    const std::size_t size = std::min<std::size_t>(std::max<std::size_t>(16, kinds_.size() * 2), kMaxValues);
    kinds_.resize(size);
    starts_.resize(size);
}

void RowBuilder::growData(std::size_t bytes)
{
    // With 256 bytes, 250 used and 100 more wanted, the size becomes 512. Pointers from earlier
    // addKind calls may dangle afterwards.
    data_.resize(std::max(data_.size() * 2, std::max<std::size_t>(used_ + bytes, 256)));
}

void RowBuilder::addInteger(std::int64_t v)
{
    // As few bytes as give the value back when sign-extended; none for 0.
    const auto u = static_cast<std::uint64_t>(v);
    int length = 0;
    if (v != 0) {
        // Bits the value needs besides its sign, then one for the sign.
        const std::uint64_t magnitude = v < 0 ? ~u : u;
        // 127 needs 7 bits plus the sign, one byte; 128 needs 9, two bytes. Negatives are inverted
        // first: -128 becomes 127 and fits in one byte, as does -1.
        const int bits = 64 - std::countl_zero(magnitude) + 1;
        length = (bits + 7) / 8;
    }
    // Asks for 8 bytes because the copy writes all 8; used_ then advances by length alone, and the
    // next value overwrites the rest.
    char* at = addKind(ValueType::Integer, sizeof u);
    // Little-endian: the low bytes first, only `length` of them kept.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(at, &u, sizeof u);
    } else {
        for (int b = 0; b < 8; ++b)
            at[b] = char((u >> (8 * b)) & 0xFF);
    }
    used_ += std::size_t(length);
}

void RowBuilder::addFloat(double v)
{
    std::memcpy(addKind(ValueType::Float, sizeof v), &v, sizeof v);
    used_ += sizeof v;
}

void RowBuilder::addDateTime(double days)
{
    std::memcpy(addKind(ValueType::DateTime, sizeof days), &days, sizeof days);
    used_ += sizeof days;
}

void RowBuilder::addText(QByteArrayView utf8)
{
    const auto length = std::size_t(utf8.size());
    char* at = addKind(ValueType::Text, length);
    if (length > 0)
        std::memcpy(at, utf8.data(), length);
    used_ += length;
}

void RowBuilder::addBlob(QByteArrayView bytes)
{
    const auto length = std::size_t(bytes.size());
    char* at = addKind(ValueType::Blob, length);
    if (length > 0)
        std::memcpy(at, bytes.data(), length);
    used_ += length;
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
    const auto count = std::size_t(count_);
    const std::size_t end = used_;
    // The end is the largest offset, so it sets the width. Three values with 3 data bytes take 3 +
    // 4 * 1 + 3 = 10 bytes; 300 data bytes need width 2.
    const int width = end <= 0xFF ? 1 : end <= 0xFFFF ? 2 : 4;
    const std::size_t bytes = count + (count + 1) * width + end;
    void* memory = nullptr;
    const bool inBlock = sizeof(Row) + bytes <= RowBlock::kLargestRow;
    if (inBlock) {
        if (block_)
            memory = block_->place(sizeof(Row) + bytes);
        if (!memory) {
            // block_ is null while the new block is made, so if create() throws, the destructor
            // does not seal the old one again.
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
    if (width == 1) {
        for (std::size_t i = 0; i < count; ++i)
            p[i] = static_cast<std::uint8_t>(starts_[i]);
        p += count;
    } else {
        for (std::size_t i = 0; i < count; ++i)
            putOffset(starts_[i]);
    }
    // The extra offset, which gives the last value its end.
    putOffset(static_cast<std::uint32_t>(end));
    if (end > 0)
        std::memcpy(p, data_.data(), end);
    RowRef ref(row);
    clear();
    return ref;
}

} // namespace data
