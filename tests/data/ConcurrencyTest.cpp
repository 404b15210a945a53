// Two workstations saving on one database file at once: each save reads and then writes in one
// transaction, as the parameters' save does.
#include "data/Errors.h"
#include "data/sqlite/OracleDialect.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <mutex>
#include <thread>

namespace {

TEST(SqliteConcurrency, TwoWritersThatReadFirstBothSucceedWaitingForEachOther)
{
    testing_support::TempFile file;
    {
        data::SqliteConnection setup;
        setup.params().setValue(QStringLiteral("Database"), file.path());
        setup.params().setValue(QStringLiteral("OpenMode"), QStringLiteral("CreateUTF8"));
        setup.open();
        setup.execScript(QStringLiteral("CREATE TABLE CONTADOR (ID INTEGER PRIMARY KEY, N INTEGER NOT NULL);"
                                        "INSERT INTO CONTADOR VALUES (1, 0), (2, 0);"));
    }
    constexpr int kSaves = 200;
    std::mutex guard;
    QStringList errors;
    auto workstation = [&](int id) {
        try {
            data::SqliteConnection c;
            c.params().setValue(QStringLiteral("Database"), file.path());
            c.open();
            const std::vector<std::pair<QString, data::Value>> key{{QStringLiteral("ID"), data::Value(id)}};
            for (int i = 0; i < kSaves; ++i) {
                c.startTransaction();
                try {
                    const std::int64_t n = c.scalar(QStringLiteral("SELECT N FROM CONTADOR WHERE ID = :ID"), key).toInt();
                    c.scalar(QStringLiteral("SELECT COUNT(*) FROM CONTADOR"));  // the checks read other rows too
                    c.exec(QStringLiteral("UPDATE CONTADOR SET N = :N WHERE ID = :ID"),
                           {{QStringLiteral("N"), data::Value(n + 1)}, {QStringLiteral("ID"), data::Value(id)}});
                    c.commit();
                } catch (...) {
                    if (c.inTransaction())
                        c.rollback();
                    throw;
                }
            }
        } catch (const data::Error& e) {
            std::lock_guard<std::mutex> lock(guard);
            errors << e.message();
        }
    };
    std::thread first(workstation, 1), second(workstation, 2);
    first.join();
    second.join();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();

    data::SqliteConnection check;
    check.params().setValue(QStringLiteral("Database"), file.path());
    check.open();
    EXPECT_EQ(check.scalar(QStringLiteral("SELECT SUM(N) FROM CONTADOR")), data::Value(2 * kSaves)) << "no save is lost";
    EXPECT_EQ(check.scalar(QStringLiteral("PRAGMA journal_mode")), data::Value(QStringLiteral("wal")));
}

TEST(SqliteConcurrency, ALockKeptPastTheBusyTimeoutIsSaidInWords)
{
    testing_support::TempFile file;
    data::SqliteConnection holder;
    holder.params().setValue(QStringLiteral("Database"), file.path());
    holder.params().setValue(QStringLiteral("OpenMode"), QStringLiteral("CreateUTF8"));
    holder.open();
    holder.execScript(QStringLiteral("CREATE TABLE T (N INTEGER);"));
    holder.startTransaction();
    holder.exec(QStringLiteral("INSERT INTO T VALUES (1)"));

    data::SqliteConnection waiter;
    const auto dialect = data::oracle::installDialect(waiter, {});
    waiter.busyTimeoutMs = 100;
    waiter.params().setValue(QStringLiteral("Database"), file.path());
    waiter.open();
    try {
        waiter.startTransaction();
        FAIL() << "the transaction began although another writer holds the lock";
    } catch (const data::DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("ORA-30006"))) << e.message().toStdString();
    }
    EXPECT_FALSE(waiter.inTransaction());
    holder.commit();
    waiter.startTransaction();  // free again: it begins
    waiter.rollback();
}

} // namespace
