// RegistroAlterado: does the current record hold changes.
#include "framework/RecordChanges.h"

#include "data/DataSet.h"
#include "data/Field.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds an open, empty data set in memory without a connection. The columns are added before
// open(), and TEXTO is the large object that the last test writes.
std::unique_ptr<data::DataSet> table()
{
    auto ds = std::make_unique<data::DataSet>();
    ds->addField(QStringLiteral("CODIGO"), data::FieldType::Int32);
    ds->addField(QStringLiteral("VALOR"), data::FieldType::Float);
    ds->addField(QStringLiteral("TEXTO"), data::FieldType::Memo);
    ds->open();
    return ds;
}

void addStoredRow(data::DataSet& ds)
{
    ds.append();
    ds.fieldByName(QStringLiteral("CODIGO")).setAsInteger(5);
    ds.fieldByName(QStringLiteral("VALOR")).setAsFloat(2.5);
    ds.post();
    // post() alone leaves the row as a cached change. Committing makes it count as stored, with
    // TEXTO still null.
    ds.commitUpdates();
}

} // namespace

TEST(RegistroAlterado, MissingClosedOrEmptyDataSetsHoldNoChanges)
{
    // Null pointer, closed data set and open data set without rows: each is answered with false
    // instead of an error.
    EXPECT_FALSE(RegistroAlterado(nullptr));
    data::DataSet closed;
    closed.addField(QStringLiteral("A"), data::FieldType::Int32);
    EXPECT_FALSE(RegistroAlterado(&closed));
    auto empty = table();
    EXPECT_FALSE(RegistroAlterado(empty.get()));
}

TEST(RegistroAlterado, InsertedRecordIsChangedOnceAColumnIsNotNull)
{
    auto ds = table();
    ds->insert();
    EXPECT_FALSE(RegistroAlterado(ds.get()));
    // Zero is a value and not null, so even a default filled in by code makes the inserted record
    // count as changed.
    ds->fieldByName(QStringLiteral("VALOR")).setAsFloat(0);  // a default value
    EXPECT_TRUE(RegistroAlterado(ds.get()));
}

TEST(RegistroAlterado, EditedRecordComparesNewAndOldValuesAsText)
{
    auto ds = table();
    addStoredRow(*ds);
    ds->edit();
    ds->fieldByName(QStringLiteral("CODIGO")).setAsString(QStringLiteral("5"));  // typed over with the same value
    // The decimal comma is read as 2.5, so new and old value give the same text and the write does
    // not count. With "2,6" the texts differ.
    ds->fieldByName(QStringLiteral("VALOR")).setAsString(QStringLiteral("2,5"));
    EXPECT_FALSE(RegistroAlterado(ds.get()));
    ds->fieldByName(QStringLiteral("VALOR")).setAsString(QStringLiteral("2,6"));
    EXPECT_TRUE(RegistroAlterado(ds.get()));
    ds->cancel();
    EXPECT_FALSE(RegistroAlterado(ds.get()));  // browse state
}

TEST(RegistroAlterado, AWrittenLargeObjectCountsInAnyState)
{
    auto ds = table();
    addStoredRow(*ds);
    ds->edit();
    // TEXTO was null and receives an empty string, yet it counts: for large objects the write
    // decides, not a comparison of contents.
    ds->fieldByName(QStringLiteral("TEXTO")).setAsString(QString());
    EXPECT_TRUE(RegistroAlterado(ds.get()));
    ds->post();  // browse, change still cached
    EXPECT_TRUE(RegistroAlterado(ds.get()));
    // The cached write is what kept the answer true in browse state; committing clears it.
    ds->commitUpdates();
    EXPECT_FALSE(RegistroAlterado(ds.get()));
}
