// The connection keeps prepared statements per text and uses them again: what a statement gives
// must not depend on whether it came from the cache.
#include "data/Errors.h"
#include "data/Query.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace data;
using testing_support::memoryDatabase;
using testing_support::TempFile;

namespace {

std::vector<QString> columnNames(Statement& s)
{
    std::vector<QString> names;
    for (int i = 0; i < s.columnCount(); ++i)
        names.push_back(s.column(i).name);
    return names;
}

std::unique_ptr<SqliteConnection> fileDatabase(const QString& path)
{
    auto db = std::make_unique<SqliteConnection>();
    db->params().setValue(QStringLiteral("Database"), path);
    db->params().setValue(QStringLiteral("OpenMode"), QStringLiteral("Create"));
    db->busyTimeoutMs = 0;
    db->open();
    return db;
}

} // namespace

TEST(StatementCache, SchemaChangesAreSeenByTheSameText)
{
    TempFile file;
    auto db = fileDatabase(file.path());
    db->execScript(QStringLiteral("CREATE TABLE T (A NUMBER(5)); INSERT INTO T VALUES (7);"));
    const QString text = QStringLiteral("SELECT * FROM T");
    {
        auto s = db->prepare(text);
        s->execute();
        EXPECT_EQ(columnNames(*s), std::vector<QString>{QStringLiteral("A")});
    }
    ASSERT_EQ(db->cachedStatementCount(), 1);

    // Changed through the same connection: a new column, then the table made again with a date.
    db->execScript(QStringLiteral("ALTER TABLE T ADD COLUMN B VARCHAR2(10) DEFAULT 'x'"));
    {
        auto s = db->prepare(text);
        s->execute();
        EXPECT_EQ(columnNames(*s), (std::vector<QString>{QStringLiteral("A"), QStringLiteral("B")}));
        EXPECT_EQ(s->column(1).type, FieldType::Text);
        EXPECT_EQ(s->column(1).size, 10);
        ASSERT_TRUE(s->next());
        EXPECT_EQ(s->value(1), Value(QStringLiteral("x")));
    }
    db->execScript(QStringLiteral("DROP TABLE T; CREATE TABLE T (D DATE); INSERT INTO T VALUES (45000);"));
    {
        Query q(db.get());
        q.sql().setText(text);
        q.open();
        ASSERT_EQ(q.fieldCount(), 1);
        EXPECT_EQ(q.field(0).fieldName(), QStringLiteral("D"));
        EXPECT_EQ(q.field(0).dataType(), FieldType::DateTime);
        EXPECT_DOUBLE_EQ(q.field(0).value().toDouble(), 45000);
    }

    // Changed by another connection, which this one cannot know of but from SQLite.
    auto other = fileDatabase(file.path());
    other->execScript(QStringLiteral("DROP TABLE T; CREATE TABLE T (E VARCHAR2(3), F NUMBER(12,2));"
                                     "INSERT INTO T VALUES ('abc', 1.5);"));
    {
        auto s = db->prepare(text);
        s->execute();
        EXPECT_EQ(columnNames(*s), (std::vector<QString>{QStringLiteral("E"), QStringLiteral("F")}));
        EXPECT_EQ(s->column(1).type, FieldType::Float);
        ASSERT_TRUE(s->next());
        EXPECT_EQ(s->value(0), Value(QStringLiteral("abc")));
    }

    // A table dropped under a cached statement is refused as a fresh statement would be.
    other->execScript(QStringLiteral("DROP TABLE T"));
    EXPECT_THROW(
        {
            auto s = db->prepare(text);
            s->execute();
        },
        DatabaseError);
}

TEST(StatementCache, TransactionsAndLocksDoNotOutliveTheStatement)
{
    TempFile file;
    auto db = fileDatabase(file.path());
    db->execScript(QStringLiteral("CREATE TABLE T (A NUMBER(5)); INSERT INTO T VALUES (1); INSERT INTO T VALUES (2);"));
    const QString count = QStringLiteral("SELECT COUNT(*) FROM T");

    // A write undone by a rollback is not seen by the same texts afterwards.
    db->startTransaction();
    db->exec(QStringLiteral("INSERT INTO T VALUES (:A)"), {{QStringLiteral("A"), Value(3)}});
    EXPECT_EQ(db->scalar(count), Value(3));
    db->rollback();
    EXPECT_EQ(db->scalar(count), Value(2));
    db->exec(QStringLiteral("INSERT INTO T VALUES (:A)"), {{QStringLiteral("A"), Value(3)}});
    EXPECT_EQ(db->scalar(count), Value(3));

    // A cursor let go of halfway holds no read lock once back in the cache: another connection
    // (which does not wait) can still write.
    {
        auto s = db->prepare(QStringLiteral("SELECT A FROM T ORDER BY A"));
        s->execute();
        ASSERT_TRUE(s->next());
    }
    EXPECT_FALSE(db->inTransaction());
    auto other = fileDatabase(file.path());
    EXPECT_NO_THROW(other->exec(QStringLiteral("DELETE FROM T WHERE A = 3")));
    EXPECT_EQ(db->scalar(count), Value(2));
    {
        auto s = db->prepare(QStringLiteral("SELECT A FROM T ORDER BY A"));
        s->execute();
        ASSERT_TRUE(s->next());
        EXPECT_EQ(s->value(0), Value(1));  // from the start again
    }
}

TEST(StatementCache, ErrorsAndBindingsDoNotCarryOver)
{
    auto db = memoryDatabase(QStringLiteral("CREATE TABLE T (A NUMBER(5) PRIMARY KEY, B VARCHAR2(5));"));
    const QString insert = QStringLiteral("INSERT INTO T (A, B) VALUES (:A, :B)");
    db->exec(insert, {{QStringLiteral("A"), Value(1)}, {QStringLiteral("B"), Value(QStringLiteral("um"))}});
    EXPECT_THROW(db->exec(insert, {{QStringLiteral("A"), Value(1)}, {QStringLiteral("B"), Value(QStringLiteral("x"))}}),
                 DatabaseError);
    // The refused text works again, and a parameter left unbound is null, not the last value.
    db->exec(insert, {{QStringLiteral("A"), Value(2)}});
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM T")), Value(2));
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT B FROM T WHERE A = 2")).isNull());
    EXPECT_THROW(db->exec(QStringLiteral("SELECT NAO_EXISTE FROM T")), DatabaseError);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT B FROM T WHERE A = :A"), {{QStringLiteral("A"), Value(1)}}),
              Value(QStringLiteral("um")));
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT B FROM T WHERE A = :A")).isNull());

    // A reopened connection (a new database) uses none of the old statements, not even one
    // still in use while it closed.
    auto inUse = db->prepare(QStringLiteral("SELECT COUNT(*) FROM T"));
    db->close();
    EXPECT_EQ(db->cachedStatementCount(), 0);
    db->open();
    inUse.reset();
    EXPECT_EQ(db->cachedStatementCount(), 0);
    EXPECT_THROW(db->scalar(QStringLiteral("SELECT COUNT(*) FROM T")), DatabaseError);

    // A statement let go of after its connection is gone is simply finalized.
    auto orphan = db->prepare(QStringLiteral("SELECT 1"));
    db.reset();
    orphan.reset();
}

namespace {

// NESTED(n): n + NESTED(n - 1) down to 0, each level running the same text through the
// connection while the level above it is still running.
void nestedFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    auto* db = static_cast<SqliteConnection*>(sqlite3_user_data(context));
    const std::int64_t n = sqlite3_value_int64(argv[0]);
    if (n <= 0) {
        sqlite3_result_int64(context, 0);
        return;
    }
    const Value inner = db->scalar(QStringLiteral("SELECT NESTED(:N)"), {{QStringLiteral("N"), Value(n - 1)}});
    sqlite3_result_int64(context, n + inner.toInt());
}

} // namespace

TEST(StatementCache, AStatementInUseIsNeverHandedOutTwice)
{
    auto db = memoryDatabase(QStringLiteral("CREATE TABLE T (A NUMBER(5)); INSERT INTO T VALUES (1);"
                                            "INSERT INTO T VALUES (2); INSERT INTO T VALUES (3);"));
    // Two cursors of the same text, read in turns.
    const QString text = QStringLiteral("SELECT A FROM T WHERE A >= :A ORDER BY A");
    auto first = db->prepare(text);
    first->bind(QStringLiteral("A"), Value(1));
    first->execute();
    ASSERT_TRUE(first->next());
    auto second = db->prepare(text);
    second->bind(QStringLiteral("A"), Value(2));
    second->execute();
    std::vector<std::int64_t> a, b;
    a.push_back(first->value(0).toInt());
    while (second->next()) {
        b.push_back(second->value(0).toInt());
        if (first->next())
            a.push_back(first->value(0).toInt());
    }
    while (first->next())
        a.push_back(first->value(0).toInt());
    EXPECT_EQ(a, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(b, (std::vector<std::int64_t>{2, 3}));
    first.reset();
    second.reset();
    EXPECT_EQ(db->cachedStatementCount(), 1);  // one kept per text

    // A routine of the database running the same text as the statement that called it.
    ASSERT_EQ(sqlite3_create_function(db->handle(), "NESTED", 1, SQLITE_UTF8, db.get(), nestedFunction, nullptr,
                                      nullptr),
              SQLITE_OK);
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT NESTED(:N)"), {{QStringLiteral("N"), Value(4)}}), Value(10));
}
