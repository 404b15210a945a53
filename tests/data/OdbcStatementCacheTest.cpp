// Over ODBC (SQLite's ODBC driver with the stand-in's extension) the connection keeps prepared
// statements per text and what the stand-in said of each text, and has the stand-in run writes
// from statements it keeps: what a statement gives must not depend on any of it.
#include "data/Errors.h"
#include "data/Query.h"
#include "data/odbc/OdbcConnection.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace data;
using data::odbc::OdbcConnection;
using testing_support::TempFile;

namespace {

std::vector<QString> columnNames(Statement& s)
{
    std::vector<QString> names;
    for (int i = 0; i < s.columnCount(); ++i)
        names.push_back(s.column(i).name);
    return names;
}

// The file made with the embedded transport (which leaves it in write-ahead-log mode).
std::unique_ptr<SqliteConnection> embedded(const QString& path, const QString& script = {})
{
    auto db = std::make_unique<SqliteConnection>();
    db->params().setValue(QStringLiteral("Database"), path);
    db->params().setValue(QStringLiteral("OpenMode"), QStringLiteral("Create"));
    db->busyTimeoutMs = 0;
    db->open();
    if (!script.isEmpty())
        db->execScript(script);
    return db;
}

std::unique_ptr<OdbcConnection> overOdbc(const QString& path)
{
    auto db = std::make_unique<OdbcConnection>();
    db->translateOnStandIn = false;
    db->params().setValue(QStringLiteral("Database"), testing_support::odbcDatabase(path));
    db->open();
    EXPECT_EQ(db->server(), OdbcConnection::Server::StandIn);
    return db;
}

} // namespace

TEST(OdbcStatementCache, SchemaChangesAreSeenByTheSameText)
{
    TempFile file;
    embedded(file.path(), QStringLiteral("CREATE TABLE T (A NUMBER(5)); INSERT INTO T VALUES (7);"));
    auto db = overOdbc(file.path());
    const QString text = QStringLiteral("SELECT * FROM T");
    for (int round = 0; round < 2; ++round) {
        auto s = db->prepare(text);
        s->execute();
        EXPECT_EQ(columnNames(*s), std::vector<QString>{QStringLiteral("A")});
    }
    EXPECT_EQ(db->cachedStatementCount(), 1);
    const std::int64_t described = db->descriptionCount();

    // Changed through the same connection, outside and inside a transaction.
    db->exec(QStringLiteral("ALTER TABLE T ADD COLUMN B VARCHAR2(10) DEFAULT 'x'"));
    {
        auto s = db->prepare(text);
        s->execute();
        EXPECT_EQ(columnNames(*s), (std::vector<QString>{QStringLiteral("A"), QStringLiteral("B")}));
        EXPECT_EQ(s->column(1).type, FieldType::Text);
        EXPECT_EQ(s->column(1).size, 10);
        ASSERT_TRUE(s->next());
        EXPECT_EQ(s->value(1), Value(QStringLiteral("x")));
    }
    EXPECT_GT(db->descriptionCount(), described);
    db->startTransaction();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM T")), Value(1));
    db->exec(QStringLiteral("ALTER TABLE T ADD COLUMN C DATE"));
    {
        Query q(db.get());
        q.sql().setText(text);
        q.open();
        ASSERT_EQ(q.fieldCount(), 3);
        EXPECT_EQ(q.field(2).dataType(), FieldType::DateTime);
    }
    db->rollback();

    // Changed by another connection, which this one cannot know of but from the database.
    auto other = embedded(file.path());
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
    // A table dropped under a kept statement is refused as a fresh statement would be.
    other->execScript(QStringLiteral("DROP TABLE T"));
    EXPECT_THROW(
        {
            auto s = db->prepare(text);
            s->execute();
        },
        DatabaseError);
}

TEST(OdbcStatementCache, TransactionsAndReadsDoNotOutliveTheStatement)
{
    TempFile file;
    embedded(file.path(), QStringLiteral("CREATE TABLE T (A NUMBER(5)); INSERT INTO T VALUES (1); INSERT INTO T VALUES (2);"));
    auto db = overOdbc(file.path());
    const QString count = QStringLiteral("SELECT COUNT(*) FROM T");

    // A write undone by a rollback is not seen by the same texts afterwards.
    db->startTransaction();
    EXPECT_EQ(db->exec(QStringLiteral("INSERT INTO T VALUES (:A)"), {{QStringLiteral("A"), Value(3)}}), 1);
    EXPECT_EQ(db->scalar(count), Value(3));
    db->rollback();
    EXPECT_EQ(db->scalar(count), Value(2));
    EXPECT_EQ(db->exec(QStringLiteral("INSERT INTO T VALUES (:A)"), {{QStringLiteral("A"), Value(3)}}), 1);
    EXPECT_EQ(db->scalar(count), Value(3));

    // A cursor let go of halfway keeps no read of its own: what another connection stores
    // afterwards is seen at once, and the same text starts from the first row again.
    {
        auto s = db->prepare(QStringLiteral("SELECT A FROM T ORDER BY A"));
        s->execute();
        ASSERT_TRUE(s->next());
    }
    EXPECT_FALSE(db->inTransaction());
    auto other = embedded(file.path());
    other->exec(QStringLiteral("DELETE FROM T WHERE A = 1"));
    EXPECT_EQ(db->scalar(count), Value(2));
    {
        auto s = db->prepare(QStringLiteral("SELECT A FROM T ORDER BY A"));
        s->execute();
        ASSERT_TRUE(s->next());
        EXPECT_EQ(s->value(0), Value(2));
    }
    // Nor do the connection's own reads (the schema version, the descriptions): another
    // connection can take the write lock between two statements.
    EXPECT_NO_THROW(other->startTransaction());
    other->rollback();
}

TEST(OdbcStatementCache, WritesCountTheirRowsAndKeepTheirErrors)
{
    TempFile file;
    QStringList wide;
    for (int i = 0; i < 120; ++i)
        wide << QStringLiteral("C%1 NUMBER(5)").arg(i);
    embedded(file.path(), QStringLiteral("CREATE TABLE T (A NUMBER(5) PRIMARY KEY, B VARCHAR2(20));"
                                         "CREATE TABLE W (%1);")
                              .arg(wide.join(u',')));
    auto db = overOdbc(file.path());
    const QString insert = QStringLiteral("INSERT INTO T (A, B) VALUES (:A, :B)");
    const struct {
        const char* sql;
        std::vector<std::pair<QString, Value>> params;
        std::int64_t rows;
    } cases[] = {
        {"INSERT INTO T (A, B) VALUES (:A, :B)", {{"A", Value(1)}, {"B", Value(QStringLiteral("um"))}}, 1},
        {"INSERT INTO T (A, B) VALUES (:A, :B)", {{"A", Value(2)}, {"B", Value(QStringLiteral("dois"))}}, 1},
        // A literal with a quote and a colon, and a parameter used twice.
        {"UPDATE T SET B = 'it''s :x' WHERE A = :A OR A = :A + 100", {{"A", Value(1)}}, 1},
        {"UPDATE T SET B = B || '!' -- the rows that are there\n", {}, 2},
        {"DELETE FROM T WHERE A = :A", {{"A", Value(99)}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(db->exec(QString::fromUtf8(c.sql), c.params), c.rows);
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT B FROM T WHERE A = 1")), Value(QStringLiteral("it's :x!")));
    // A write with more values than a function of SQLite takes goes to the driver as it is.
    QStringList columns, markers;
    std::vector<std::pair<QString, Value>> values;
    for (int i = 0; i < 120; ++i) {
        columns << QStringLiteral("C%1").arg(i);
        markers << QStringLiteral(":P%1").arg(i);
        values.emplace_back(QStringLiteral("P%1").arg(i), Value(i));
    }
    EXPECT_EQ(db->exec(QStringLiteral("INSERT INTO W (%1) VALUES (%2)").arg(columns.join(u','), markers.join(u',')), values), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT SUM(C119) + COUNT(*) FROM W")), Value(120));

    // The database's refusal as SQLite gives it, and the refused text works again.
    try {
        db->exec(insert, {{QStringLiteral("A"), Value(1)}, {QStringLiteral("B"), Value(QStringLiteral("x"))}});
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("UNIQUE constraint failed: T.A"))) << e.what();
    }
    EXPECT_EQ(db->exec(insert, {{QStringLiteral("A"), Value(3)}, {QStringLiteral("B"), Value(QStringLiteral("três"))}}), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT B FROM T WHERE A = 3")), Value(QStringLiteral("três")));
    // Inside a transaction a refused write leaves the rest of the transaction as it was.
    db->startTransaction();
    db->exec(insert, {{QStringLiteral("A"), Value(4)}, {QStringLiteral("B"), Value(QStringLiteral("quatro"))}});
    EXPECT_THROW(db->exec(insert, {{QStringLiteral("A"), Value(4)}}), DatabaseError);
    EXPECT_TRUE(db->inTransaction());
    db->commit();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM T")), Value(4));
}

TEST(OdbcStatementCache, ErrorsBindingsAndReconnectsDoNotCarryOver)
{
    TempFile file;
    embedded(file.path(), QStringLiteral("CREATE TABLE T (A NUMBER(5) PRIMARY KEY, B VARCHAR2(5), C NUMBER(5));"));
    auto db = overOdbc(file.path());
    const QString insert = QStringLiteral("INSERT INTO T (A, B, C) VALUES (:A, :B, :C)");
    // A value bound as null, then the same parameter bound with values of each kind.
    db->exec(insert, {{QStringLiteral("A"), Value(1)}, {QStringLiteral("B"), Value()}, {QStringLiteral("C"), Value()}});
    db->exec(insert, {{QStringLiteral("A"), Value(2)}, {QStringLiteral("B"), Value(QStringLiteral("dois"))},
                      {QStringLiteral("C"), Value(22)}});
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT B || '/' || C FROM T WHERE A = 2")), Value(QStringLiteral("dois/22")));
    // A parameter left unbound is null, not the last value.
    db->exec(insert, {{QStringLiteral("A"), Value(3)}});
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT B FROM T WHERE A = 3")).isNull());
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT C FROM T WHERE A = 3")).isNull());
    EXPECT_THROW(db->exec(QStringLiteral("SELECT NAO_EXISTE FROM T")), DatabaseError);
    EXPECT_THROW(db->exec(QStringLiteral("SELECT NAO_EXISTE FROM T")), DatabaseError);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT B FROM T WHERE A = :A"), {{QStringLiteral("A"), Value(2)}}),
              Value(QStringLiteral("dois")));
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT B FROM T WHERE A = :A")).isNull());

    // A reopened connection uses none of the old statements, not even one still in use while it
    // closed, and the stand-in describes its texts again.
    auto inUse = db->prepare(QStringLiteral("SELECT COUNT(*) FROM T"));
    const std::int64_t described = db->descriptionCount();
    db->close();
    EXPECT_EQ(db->cachedStatementCount(), 0);
    // Closed, the database lets go of the file: no statement of the session is left behind
    // (SQLite removes the write-ahead log when its last connection closes).
    EXPECT_FALSE(QFile::exists(file.path() + QStringLiteral("-wal")));
    db->open();
    inUse.reset();
    EXPECT_EQ(db->cachedStatementCount(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM T")), Value(3));
    EXPECT_GT(db->descriptionCount(), described);

    // A statement let go of after its connection is gone is simply freed.
    auto orphan = db->prepare(QStringLiteral("SELECT 1"));
    db.reset();
    orphan.reset();
}

TEST(OdbcStatementCache, AStatementInUseIsNeverHandedOutTwice)
{
    TempFile file;
    embedded(file.path(), QStringLiteral("CREATE TABLE T (A NUMBER(5)); INSERT INTO T VALUES (1);"
                                         "INSERT INTO T VALUES (2); INSERT INTO T VALUES (3);"));
    auto db = overOdbc(file.path());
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
    // The text was described once for both.
    const std::int64_t described = db->descriptionCount();
    EXPECT_EQ(db->scalar(text, {{QStringLiteral("A"), Value(3)}}), Value(3));
    EXPECT_EQ(db->descriptionCount(), described);
}
