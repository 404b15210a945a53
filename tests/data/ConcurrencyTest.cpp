// Two workstations saving on one database file at once: each save reads and then writes in one
// transaction, as the parameters' save does.
#include "data/Errors.h"
#include "data/sqlite/OracleDialect.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <sqlite3.h>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <mutex>
#include <thread>

namespace {

// Two threads, each with its own connection, raise the counter of their own row 200 times by
// reading N and writing N + 1. They touch different rows but compete for the file's single write
// lock.
TEST(SqliteConcurrency, TwoWritersThatReadFirstBothSucceedWaitingForEachOther)
{
    testing_support::TempFile file;
    {
        // The inner scope ends this connection before the workers open the file.
        data::SqliteConnection setup;
        setup.params().setValue(QStringLiteral("Database"), file.path());
        setup.params().setValue(QStringLiteral("OpenMode"), QStringLiteral("CreateUTF8"));
        setup.open();
        setup.execScript(QStringLiteral("CREATE TABLE CONTADOR (ID INTEGER PRIMARY KEY, N INTEGER NOT NULL);"
                                        "INSERT INTO CONTADOR VALUES (1, 0), (2, 0);"));
    }
    constexpr int kSaves = 200;
    // Guards errors, which both threads may append to.
    std::mutex guard;
    QStringList errors;
    // An exception that leaves a thread's function ends the program, so database errors are
    // collected here and checked after the joins.
    auto workstation = [&](int id) {
        try {
            data::SqliteConnection c;
            c.params().setValue(QStringLiteral("Database"), file.path());
            c.open();
            const std::vector<std::pair<QString, data::Value>> key{{QStringLiteral("ID"), data::Value(id)}};
            for (int i = 0; i < kSaves; ++i) {
                // The write lock is already taken here, as the next test shows, so the reads below
                // are still current at the UPDATE. If the lock came only with the first write, a
                // WAL reader whose snapshot had been overtaken by the other writer would fail at
                // once instead of waiting.
                c.startTransaction();
                try {
                    const std::int64_t n = c.scalar(QStringLiteral("SELECT N FROM CONTADOR WHERE ID = :ID"), key).toInt();
                    c.scalar(QStringLiteral("SELECT COUNT(*) FROM CONTADOR"));  // the checks read other rows too
                    c.exec(QStringLiteral("UPDATE CONTADOR SET N = :N WHERE ID = :ID"),
                           {{QStringLiteral("N"), data::Value(n + 1)}, {QStringLiteral("ID"), data::Value(id)}});
                    c.commit();
                } catch (...) {
                    // The failure may already have ended the transaction, so rollback depends on
                    // there still being one.
                    if (c.inTransaction())
                        c.rollback();
                    // Passed on to the outer handler, which ends this worker's loop at its first
                    // error.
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
    // Both threads have ended, so errors is read without the mutex.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();

    data::SqliteConnection check;
    check.params().setValue(QStringLiteral("Database"), file.path());
    check.open();
    // Each row must end at 200, 400 together; a save that was skipped or undone lowers the sum.
    EXPECT_EQ(check.scalar(QStringLiteral("SELECT SUM(N) FROM CONTADOR")), data::Value(2 * kSaves)) << "no save is lost";
    // In WAL mode readers go on while one connection writes, and only writers wait for each other.
    EXPECT_EQ(check.scalar(QStringLiteral("PRAGMA journal_mode")), data::Value(QStringLiteral("wal")));
}

// One connection keeps the write lock with an uncommitted insert while another tries to begin. The
// refusal must come from startTransaction itself, and the refused connection must be able to try
// again once the lock is free.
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
    // The expected ORA- code needs the Oracle dialect on the waiting connection; the holder does
    // without it.
    const auto dialect = data::oracle::installDialect(waiter, {});
    // Holder and waiter run on the same thread, so the lock cannot be released during the wait; a
    // short timeout keeps the test quick.
    waiter.busyTimeoutMs = 100;
    waiter.params().setValue(QStringLiteral("Database"), file.path());
    waiter.open();
    try {
        waiter.startTransaction();
        FAIL() << "the transaction began although another writer holds the lock";
    } catch (const data::DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("ORA-30006"))) << e.message().toStdString();
    }
    // A begin that failed must not count as an open transaction.
    EXPECT_FALSE(waiter.inTransaction());
    holder.commit();
    waiter.startTransaction();  // free again: it begins
    waiter.rollback();
}

// Two workstations, each its own process, run PL/SQL blocks outside any transaction: a cursor
// FOR loop that updates, a COMMIT, another such loop. Each block waits for the other's write
// lock like any other write: every update is stored and none fails.
TEST(SqliteConcurrency, BlocksWithLoopsThatUpdateFromTwoProcessesWaitForEachOther)
{
    constexpr int kBlocks = 80;  // each; 160 in all
    testing_support::TempFile file;
    QProcess create;
    // The helper program named by ZEBLO_BLOCK_WRITER prepares the file in a run of its own, so the
    // two writers do not compete to create it.
    create.start(QStringLiteral(ZEBLO_BLOCK_WRITER), {QStringLiteral("create"), file.path()});
    // -1 waits without a time limit. The assertions end the test here, since the rest needs the
    // prepared file.
    ASSERT_TRUE(create.waitForFinished(-1));
    ASSERT_EQ(create.exitCode(), 0) << create.readAllStandardError().toStdString();

    QProcess first, second;
    // Both processes are started before either is waited for, so that their blocks overlap.
    first.start(QStringLiteral(ZEBLO_BLOCK_WRITER), {QStringLiteral("run"), file.path(), QStringLiteral("1"), QString::number(kBlocks)});
    second.start(QStringLiteral(ZEBLO_BLOCK_WRITER), {QStringLiteral("run"), file.path(), QStringLiteral("2"), QString::number(kBlocks)});
    ASSERT_TRUE(first.waitForFinished(-1));
    ASSERT_TRUE(second.waitForFinished(-1));
    for (QProcess* p : {&first, &second}) {
        // An exit code means something only after a normal exit, so a crash is checked for
        // separately.
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    data::SqliteConnection check;
    check.params().setValue(QStringLiteral("Database"), file.path());
    check.open();
    // Both %1 take the same number, so the expected text is "160,160": 2 * 80 for each of the two
    // rows. The inner ORDER BY settles which row comes first.
    EXPECT_EQ(check.scalar(QStringLiteral("SELECT GROUP_CONCAT(N, ',') FROM (SELECT N FROM \"ZEBLO$CONTADOR\" ORDER BY ID)")),
              data::Value(QStringLiteral("%1,%1").arg(2 * kBlocks)))
        << "no update of either is lost";
}

// A block that takes the write lock at its start ends the transaction it began: committed when
// it ran whole, rolled back when it failed (what it did since its COMMIT is undone); inside the
// connection's own transaction it leaves that transaction open.
TEST(SqliteConcurrency, ABlockEndsTheTransactionItBegan)
{
    testing_support::TempFile file;
    data::SqliteConnection db;
    const auto dialect = data::oracle::installDialect(db, {QStringLiteral("ZEBLO")});
    dialect->loginWhenOpened = false;
    db.params().setValue(QStringLiteral("Database"), file.path());
    db.params().setValue(QStringLiteral("OpenMode"), QStringLiteral("Create"));
    db.open();
    // Created under its stored name, ZEBLO$T; the blocks below reach the same table as ZEBLO.T
    // through the dialect.
    db.execScript(QStringLiteral("CREATE TABLE \"ZEBLO$T\" (N NUMBER(4) NOT NULL);"));
    const auto count = [&] { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ZEBLO.T")).toInt(); };
    // Non-zero means that no transaction is open. This asks SQLite itself, where inTransaction()
    // gives the connection's own view.
    const auto autocommit = [&] { return sqlite3_get_autocommit(db.handle()) != 0; };

    db.exec(QStringLiteral("BEGIN INSERT INTO ZEBLO.T VALUES (1); COMMIT; INSERT INTO ZEBLO.T VALUES (2); END;"));
    EXPECT_EQ(count(), 2);
    EXPECT_TRUE(autocommit());
    // The NULL breaks the NOT NULL rule after the COMMIT: 3 is already stored, while 4 is undone
    // with the failed part, so the count goes from 2 to 3.
    EXPECT_THROW(db.exec(QStringLiteral("BEGIN INSERT INTO ZEBLO.T VALUES (3); COMMIT; INSERT INTO ZEBLO.T VALUES (4); "
                                        "INSERT INTO ZEBLO.T VALUES (NULL); END;")),
                 data::DatabaseError);
    EXPECT_EQ(count(), 3) << "the part before the COMMIT stays, the rest is undone";
    EXPECT_TRUE(autocommit());

    db.startTransaction();
    // This transaction belongs to the connection, so the end of the block must not commit it: the
    // rollback takes 5 away and the count stays 3.
    db.exec(QStringLiteral("BEGIN INSERT INTO ZEBLO.T VALUES (5); END;"));
    EXPECT_TRUE(db.inTransaction());
    EXPECT_FALSE(autocommit());
    db.rollback();
    EXPECT_EQ(count(), 3);
}

// A database file on a network share is refused at connect, saying why: processes on one
// computer share the file, several computers share the suite's server database.
TEST(SqliteConnectionFile, AFileOnANetworkFileSystemIsRefusedAtConnect)
{
    struct Case {
        long type;
        const char* name;  // empty: accepted
    };
    // Static, so that the lambda below can read it without a capture.
    static long current = 0;
    // The hook is shared by all connections, so it is put back at the end for the tests that
    // follow.
    const auto previous = data::SqliteConnection::fileSystemTypeOf;
    data::SqliteConnection::fileSystemTypeOf = [](const QString&) { return current; };
    QTemporaryDir folder;
    // The casts keep the larger constants from being a narrowing error where long has 32 bits. The
    // three entries with an empty name, -1 among them, must open normally.
    for (const Case& c : {Case{0x6969, "NFS"}, Case{0x517B, "SMB"}, Case{long(0xFF534D42), "CIFS"},
                          Case{long(0xFE534D42), "SMB2"}, Case{0x00C36400, "Ceph"}, Case{0xEF53, ""},
                          Case{0x01021994, ""}, Case{-1, ""}}) {
        SCOPED_TRACE(c.type);
        current = c.type;
        // A file name per type, so that a file made by one case cannot be taken for another's.
        const QString path = folder.filePath(QStringLiteral("suite-%1.db").arg(c.type));
        data::SqliteConnection db;
        db.params().setValue(QStringLiteral("Database"), path);
        db.params().setValue(QStringLiteral("OpenMode"), QStringLiteral("Create"));
        if (*c.name == 0) {
            EXPECT_NO_THROW(db.open());
            continue;
        }
        try {
            db.open();
            ADD_FAILURE() << "opened on " << c.name;
        } catch (const data::DatabaseError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("O banco de dados \"%1\" está em uma pasta de rede (%2). O arquivo do "
                                                  "banco embutido só pode ser compartilhado por programas do mesmo "
                                                  "computador: vários computadores compartilham o banco de dados do "
                                                  "servidor da suíte (por ODBC), não um arquivo.")
                                       .arg(path, QLatin1String(c.name)));
        }
        EXPECT_FALSE(db.connected());
        // OpenMode is Create, so a refusal that came only after SQLite had opened the path could
        // leave a file behind.
        EXPECT_FALSE(QFile::exists(path)) << "nothing created on the share";
    }
    data::SqliteConnection::fileSystemTypeOf = previous;
}

} // namespace
