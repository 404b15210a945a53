/*
 * Looks at a database connection each time the current thread's event loop is about to block. The
 * dispatcher's signal reaches check, which asks leftOpen for a description and passes a new one to
 * the report callback. installEventLoopCheck owns the one installed instance and gives it a
 * callback that prints the fault and aborts.
 */
#include "module/EventLoopCheck.h"

#include "data/Connection.h"

#include <QAbstractEventDispatcher>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace module {

EventLoopCheck::EventLoopCheck(const data::Connection& connection, Report report)
    : connection_(connection), report_(std::move(report))
{
    // A direct connection runs check before the thread sleeps; a queued one would run only after
    // it wakes. With no dispatcher on this thread nothing is connected.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &EventLoopCheck::check, Qt::DirectConnection);
}

QString EventLoopCheck::leftOpen(const data::Connection& connection)
{
    if (!connection.connected())
        return {};
    QStringList open;
    if (connection.transactionOpen())
        open << QStringLiteral("uma transação aberta");
    if (connection.statementActive())
        open << QStringLiteral("um comando com linhas por ler");
    if (open.isEmpty())
        return {};
    return QStringLiteral("O laço de eventos vai esperar com %1 na conexão.").arg(open.join(QStringLiteral(" e ")));
}

void EventLoopCheck::check()
{
    const QString fault = leftOpen(connection_);
    // Said once for each fault as it begins, not at every wait while it lasts.
    if (fault != lastReported_ && !fault.isEmpty())
        report_(fault);
    // Storing the empty text as well lets the same fault be reported again once it has cleared and
    // come back.
    lastReported_ = fault;
}

void installEventLoopCheck(const data::Connection* connection)
{
    static std::unique_ptr<EventLoopCheck> installed;
    // Removed before the early returns, so a null connection leaves no check holding a reference
    // to the old one.
    installed.reset();
#ifdef NDEBUG
    if (qEnvironmentVariable("ZEBLO_CHECK_EVENT_LOOP") != QLatin1String("1"))
        return;
#endif
    if (!connection)
        return;
    installed = std::make_unique<EventLoopCheck>(*connection, [](const QString& fault) {
        std::fprintf(stderr, "zeblo: %s\n", fault.toLocal8Bit().constData());
        std::fflush(stderr);
        std::abort();
    });
}

} // namespace module
