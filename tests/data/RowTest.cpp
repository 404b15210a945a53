#include "data/Row.h"

#include <gtest/gtest.h>

#include <limits>

using namespace data;

namespace {

// Packs the values into one row and reads each back.
std::vector<Value> packed(const std::vector<Value>& values)
{
    RowBuilder builder;
    for (const Value& v : values)
        builder.add(v);
    const RowRef row = builder.take();
    EXPECT_EQ(row->size(), int(values.size()));
    return row->values();
}

void expectSame(const std::vector<Value>& got, const std::vector<Value>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].type(), want[i].type()) << i << ": " << want[i].debugString().toStdString();
        EXPECT_EQ(got[i], want[i]) << i << ": " << got[i].debugString().toStdString() << " instead of "
                                   << want[i].debugString().toStdString();
    }
}

} // namespace

TEST(Row, PackedValuesReadBackWithTheirTypes)
{
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    // Integers at each byte boundary of their packed length, both signs.
    std::vector<Value> values{Value(), Value(0), Value(1), Value(-1), Value(127), Value(128), Value(-128),
                              Value(-129), Value(255), Value(32767), Value(-32768), Value(65535),
                              Value(std::int64_t(1) << 40), Value(-(std::int64_t(1) << 40) - 1),
                              Value(std::int64_t(kMax)), Value(std::int64_t(kMin))};
    values.insert(values.end(), {Value(0.0), Value(-12.5), Value(std::numeric_limits<double>::infinity()),
                                 Value::dateTime(46371.25), Value(QString()), Value("Ação çé ü 日本"),
                                 Value(QString::fromUtf8("a\0b", 3)), Value::blob(QByteArray("\0\xff\x01", 3)),
                                 Value::blob(QByteArray()), Value()});
    expectSame(packed(values), values);
    expectSame(packed({}), {});
}

TEST(Row, LongRowsKeepEveryValue)
{
    // The data of a row past 255 and past 65,535 bytes.
    for (const int length : {200, 300, 70000}) {
        const std::vector<Value> values{Value(7), Value(QString(length, u'x')), Value(QStringLiteral("fim")),
                                        Value(), Value(-3)};
        expectSame(packed(values), values);
    }
}

TEST(Row, ChangedRowKeepsWhatWasReadUntilStored)
{
    RowBuilder builder;
    builder.add(Value(1));
    builder.add(Value("um"));
    const RowRef row = builder.take();
    EXPECT_FALSE(row->hasOriginal());

    const RowRef shared = row;  // the change log holds the same row
    row->keepOriginal();
    row->setValues({Value(1), Value("dois")});
    EXPECT_EQ(shared->value(1), Value("dois"));
    EXPECT_EQ(row->originalAt(1), Value("um"));

    const RowRef copy = row->copy();
    row->restoreOriginal();
    EXPECT_EQ(row->value(1), Value("um"));
    EXPECT_FALSE(row->hasOriginal());
    EXPECT_EQ(copy->value(1), Value("dois"));  // a copy is its own row
    EXPECT_EQ(copy->originalAt(1), Value("um"));
}

TEST(Row, RowsOutliveTheirBuilderAndGoInAnyOrder)
{
    // Enough rows to fill several blocks, and a row too large for one.
    std::vector<RowRef> rows;
    {
        RowBuilder builder;
        for (int i = 0; i < 5000; ++i) {
            builder.add(Value(i));
            builder.add(Value(QStringLiteral("linha %1 ").arg(i).repeated(i == 2500 ? 2000 : 5)));
            rows.push_back(builder.take());
        }
    }
    for (std::size_t i = 1; i < rows.size(); i += 2)
        rows[i] = RowRef();
    for (int i = 0; i < 5000; i += 2) {
        ASSERT_EQ(rows[i]->value(0), Value(i));
        ASSERT_EQ(rows[i]->value(1).toText(), QStringLiteral("linha %1 ").arg(i).repeated(i == 2500 ? 2000 : 5));
    }
    rows.clear();
}

TEST(Row, BlocksGivenBackAreUsedAgainUpToTheirBound)
{
    releasePooledRows();
    const auto build = [](int rows, int seed) {
        std::vector<RowRef> built;
        RowBuilder builder;
        for (int i = 0; i < rows; ++i) {
            builder.add(Value(i + seed));
            builder.add(Value(QStringLiteral("linha %1").arg(i + seed)));
            built.push_back(builder.take());
        }
        return built;
    };
    // About 80 blocks, given back when the rows go.
    std::vector<RowRef> rows = build(200000, 0);
    EXPECT_EQ(pooledRowBytes(), 0u);
    rows.clear();
    const std::size_t kept = pooledRowBytes();
    EXPECT_GT(kept, 0u);
    // Rows read again take the blocks kept, and read back what was written in them.
    rows = build(20000, 7);
    EXPECT_LT(pooledRowBytes(), kept);
    for (int i = 0; i < 20000; i += 997) {
        ASSERT_EQ(rows[std::size_t(i)]->value(0), Value(i + 7));
        ASSERT_EQ(rows[std::size_t(i)]->value(1).toText(), QStringLiteral("linha %1").arg(i + 7));
    }
    rows.clear();
    // No more than a bound is kept, whatever went before.
    rows = build(800000, 0);
    rows.clear();
    EXPECT_LE(pooledRowBytes(), std::size_t(16) * 1024 * 1024);
    releasePooledRows();
    EXPECT_EQ(pooledRowBytes(), 0u);
}
