// The check that the event loop never waits with a transaction or a statement left open on the
// session's connection.
#include "data/Query.h"
#include "module/EventLoopCheck.h"
#include "support/TestDatabase.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs the event loop as a window's would: it waits for events between them.
void runEventLoop()
{
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
}

// Whatever leaves a transaction or a statement open is reported at the event loop's next wait,
// once; what is closed again before the wait is not.
TEST(EventLoopCheck, ATransactionOrStatementLeftOpenIsReportedWhenTheEventLoopWaits)
{
    const auto db = testing_support::memoryDatabase(QStringLiteral("CREATE TABLE T (N INTEGER); INSERT INTO T VALUES (1), (2);"));
    QStringList reported;
    module::EventLoopCheck check(*db, [&](const QString& fault) { reported << fault; });
    const QString transaction = QStringLiteral("O laço de eventos vai esperar com uma transação aberta na conexão.");
    const QString statement = QStringLiteral("O laço de eventos vai esperar com um comando com linhas por ler na conexão.");
    std::unique_ptr<data::Statement> reading;
    struct Case {
        const char* what;
        std::function<void()> leave;
        std::function<void()> close;
        QString fault;  // empty: nothing left open
    };
    const Case cases[] = {
        {"nothing open", [] {}, [] {}, QString()},
        {"a transaction of the connection", [&] { db->startTransaction(); db->exec(QStringLiteral("UPDATE T SET N = 3")); },
         [&] { db->rollback(); }, transaction},
        {"a transaction a statement began", [&] { db->execScript(QStringLiteral("SAVEPOINT S")); },
         [&] { db->execScript(QStringLiteral("RELEASE S")); }, transaction},
        {"a statement with rows to read",
         [&] {
             reading = db->prepare(QStringLiteral("SELECT N FROM T"));
             reading->execute();
         },
         [&] { reading.reset(); }, statement},
        {"closed before the wait",
         [&] {
             db->startTransaction();
             db->commit();
         },
         [] {}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reported.clear();
        c.leave();
        runEventLoop();
        runEventLoop();
        EXPECT_EQ(reported, c.fault.isEmpty() ? QStringList() : QStringList{c.fault});
        c.close();
        runEventLoop();
        EXPECT_EQ(reported.size(), c.fault.isEmpty() ? 0 : 1) << "nothing more once closed";
    }
}

} // namespace
