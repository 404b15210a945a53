#pragma once

#include "data/Value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace data {

enum class RowStatus : std::uint8_t { Unmodified, Inserted, Modified, Deleted };

class Row;

// A counted reference to a row: the dataset's list of rows and its change log share rows.
// Rows live on one thread, with their dataset.
class RowRef {
public:
    RowRef() = default;
    RowRef(const RowRef& other);
    RowRef(RowRef&& other) noexcept : row_(other.row_) { other.row_ = nullptr; }
    RowRef& operator=(RowRef other) noexcept
    {
        std::swap(row_, other.row_);
        return *this;
    }
    ~RowRef();

    Row* get() const { return row_; }
    Row* operator->() const { return row_; }
    Row& operator*() const { return *row_; }
    explicit operator bool() const { return row_ != nullptr; }
    bool operator==(const RowRef& other) const { return row_ == other.row_; }

private:
    friend class Row;
    friend class RowBuilder;
    explicit RowRef(Row* row);
    Row* row_ = nullptr;
};

// A row kept in memory. A row read from the database is a small header followed by its
// values packed (each value's kind, where it starts, then the bytes: integers
// in as few bytes as they need, text as the database gave it, UTF-8), converted to Value when
// read. A row that changes, or that is made from values, keeps its values unpacked beside the
// header; the values as read (or as last committed) are kept beside the current ones only
// once the row changes.
class Row {
public:
    // A row holding these values.
    static RowRef make(std::vector<Value> values);
    // A copy of the row: its values, the values as read, the blob marks and the status.
    RowRef copy() const;

    int size() const { return extra_ && extra_->ownValues ? int(extra_->values.size()) : count_; }
    Value value(int i) const;
    std::vector<Value> values() const;
    void setValues(std::vector<Value> values);

    // The values as read or last committed: the current ones while the row has not changed.
    Value originalAt(int i) const;
    bool hasOriginal() const { return extra_ && !extra_->original.empty(); }
    void setOriginal(std::vector<Value> values) { ensureExtra().original = std::move(values); }
    // Call before changing the values of a stored row.
    void keepOriginal();
    // The values as read come back.
    void restoreOriginal();

    bool blobModifiedAt(int i) const
    {
        return extra_ && !extra_->blobModified.empty() && extra_->blobModified.at(i);
    }
    void setBlobModified(std::vector<bool> marks) { ensureExtra().blobModified = std::move(marks); }
    // The current values become the stored ones.
    void markStored();

    RowStatus status() const { return static_cast<RowStatus>(status_); }
    void setStatus(RowStatus status) { status_ = static_cast<std::uint8_t>(status); }
    // The position the row had when it was deleted (to bring it back), -1 when none.
    int deletedAt() const { return extra_ ? extra_->deletedAt : -1; }
    void setDeletedAt(int at) { ensureExtra().deletedAt = at; }

    // Read in part: the row holds only the columns the dataset reads for every row; the
    // others are read the first time one of them is needed.
    bool partial() const { return flags_ & kPartial; }
    void setPartial(bool on) { flags_ = on ? (flags_ | kPartial) : (flags_ & ~kPartial); }

    // Bytes the row holds, its header included (for benchmarks).
    std::size_t packedBytes() const;

private:
    friend class RowRef;
    friend class RowBuilder;

    struct Extra {
        bool ownValues = false;  // `values` replaces the packed ones
        int deletedAt = -1;
        std::vector<Value> values;
        std::vector<Value> original;
        std::vector<bool> blobModified;
    };

    static constexpr std::uint8_t kPartial = 1;
    static constexpr int kWidthShift = 1;  // bits 1-3: bytes of a packed offset (1, 2 or 4)
    static constexpr std::uint8_t kInBlock = 16;  // placed in a RowBuilder's block

    Row() = default;
    ~Row() = default;
    static void release(Row* row);

    Extra& ensureExtra()
    {
        if (!extra_)
            extra_ = std::make_unique<Extra>();
        return *extra_;
    }
    int offsetWidth() const { return (flags_ >> kWidthShift) & 7; }
    const std::uint8_t* packed() const { return reinterpret_cast<const std::uint8_t*>(this + 1); }
    std::uint32_t offsetAt(int i) const;
    Value packedValue(int i) const;

    std::uint32_t refs_ = 0;
    std::uint16_t count_ = 0;  // packed values
    std::uint8_t status_ = 0;
    std::uint8_t flags_ = 0;
    std::unique_ptr<Extra> extra_;
    // The packed values follow: count_ kinds (ValueType), count_ + 1 offsets into the data
    // (offsetWidth() bytes each, the last one the data's end), then the data.
};

struct RowBlock;

// The memory of blocks of rows given back and kept for the rows read next (up to 16 MB), and
// its release to the system.
std::size_t pooledRowBytes();
void releasePooledRows();

// Builds a packed row value by value; its buffers are kept from row to row. The rows it builds
// are placed one after the other in large blocks (a block goes when its last row goes), so
// that reading many rows costs neither an allocation a row nor its bookkeeping.
class RowBuilder {
public:
    RowBuilder() = default;
    ~RowBuilder();
    RowBuilder(const RowBuilder&) = delete;
    RowBuilder& operator=(const RowBuilder&) = delete;

    // At most this many values a row.
    static constexpr int kMaxValues = 0xFFFF;

    void clear();
    void addNull() { addKind(ValueType::Null, 0); }
    void addInteger(std::int64_t v);
    void addFloat(double v);
    void addDateTime(double days);
    // Text as UTF-8.
    void addText(QByteArrayView utf8);
    void addBlob(QByteArrayView bytes);
    void add(const Value& value);
    int count() const { return count_; }

    // The row with the values added (then cleared for the next row).
    RowRef take();

private:
    // A value of this kind starts here; room for `bytes` more of data.
    char* addKind(ValueType kind, std::size_t bytes)
    {
        if (count_ == int(kinds_.size()))
            growValues();
        kinds_[std::size_t(count_)] = static_cast<std::uint8_t>(kind);
        starts_[std::size_t(count_)] = static_cast<std::uint32_t>(used_);
        ++count_;
        if (used_ + bytes > data_.size())
            growData(bytes);
        return data_.data() + used_;
    }
    void growValues();
    void growData(std::size_t bytes);

    // The values of the row being built: the first count_ of these, the first used_ bytes of
    // data_ (the buffers keep their size from row to row).
    int count_ = 0;
    std::size_t used_ = 0;
    std::vector<std::uint8_t> kinds_;
    std::vector<std::uint32_t> starts_;
    std::string data_;
    RowBlock* block_ = nullptr;
};

} // namespace data
