// The job packages: ZEBLO.PKG_NOTIFICACAO and ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO create and
// drop entries of the job queue DBA_JOBS.
#include "suitedb/services/SuiteServices.h"

#include "data/Errors.h"
#include "data/sqlite/OracleFormat.h"
#include "data/sqlite/OracleRaw.h"

namespace suitedb::services {

using data::DatabaseError;
using data::Value;
using data::oracle::RoutineCall;
using data::oracle::runSqlite;

namespace {

// Dates are day numbers, so a DateTime converts directly instead of through text. Callers rule out
// null first.
double numberOf(const Value& v)
{
    return v.isNumber() || v.type() == data::ValueType::DateTime ? v.toDouble()
                                                                 : data::oracle::textToNumber(v.toText());
}

// CRIAR_JOB_...(job, next date, interval, what): the job runs `what` at the next date and
// then at the date the interval gives after each run.
Value createJob(RoutineCall& call, const QString& routine)
{
    // Everything is validated before the insert, so a refused call adds no row to the queue.
    call.requireArgs(routine, 4, 4);
    if (call.arg(0).isNull() || numberOf(call.arg(0)) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20010: %1: número do job não informado").arg(routine));
    if (call.arg(1).isNull())
        throw DatabaseError(QStringLiteral("ORA-20011: %1: data da próxima execução não informada").arg(routine));
    if (call.arg(2).isNull())
        throw DatabaseError(QStringLiteral("ORA-20012: %1: intervalo não informado").arg(routine));
    if (call.arg(3).isNull())
        throw DatabaseError(QStringLiteral("ORA-20013: %1: bloco do job não informado").arg(routine));
    const double job = numberOf(call.arg(0));
    const double nextDate = numberOf(call.arg(1));
    const QString interval = call.arg(2).toText();
    const QString what = call.arg(3).toText();

    // As the job queue does: the block must be one the database can run, and the interval
    // an expression that gives a date.
    try {
        // The translated text is thrown away: only an exception matters here. The block itself
        // first runs in runDueJobs.
        call.dialect.translator().translate(what);
    } catch (const DatabaseError& e) {
        throw DatabaseError(QStringLiteral("ORA-06550: o bloco do job não é válido: %1").arg(e.message()));
    }
    Value intervalDate;
    try {
        // Evaluates the interval once as a trial, for example SELECT SYSDATE + 1 FROM DUAL.
        const auto rows =
            runSqlite(call.connection, call.dialect.translator().translate(QStringLiteral("SELECT ") + interval +
                                                                           QStringLiteral(" FROM DUAL")));
        // Refuses an interval such as SYSDATE + 1, 2, which gives two columns. The throw is caught
        // just below and reported as ORA-23319 like any other bad interval.
        if (rows.size() != 1 || rows[0].size() != 1)
            throw DatabaseError(QStringLiteral("o intervalo deve dar um único valor"));
        intervalDate = rows[0][0];
    } catch (const DatabaseError& e) {
        throw DatabaseError(QStringLiteral("ORA-23319: o intervalo do job não é uma expressão de data válida: %1")
                                .arg(e.message()));
    }
    // The date must be strictly later than now: SYSDATE alone is refused, SYSDATE + 1/24 passes. A
    // null result is refused here as well, although runDueJobs accepts one later as the end of the
    // job. The trial date is then dropped, and the first run uses the next date the caller gave.
    if (!intervalDate.isNumber() || intervalDate.toDouble() <= call.dialect.now())
        throw DatabaseError(QStringLiteral("ORA-23420: o intervalo deve ser avaliado para uma hora no futuro"));

    const Value user(call.session.user);
    // The interval and the block are stored as Oracle text, because both are evaluated again at
    // each run. NEXT_SEC repeats the time of day of NEXT_DATE as text.
    runSqlite(call.connection,
              QStringLiteral("INSERT INTO DBA_JOBS (JOB, LOG_USER, PRIV_USER, SCHEMA_USER, NEXT_DATE, NEXT_SEC, "
                             "TOTAL_TIME, BROKEN, INTERVAL, FAILURES, WHAT) "
                             "VALUES (:JOB, :U, :U, :U, :NEXT_DATE, :NEXT_SEC, 0, 'N', :INTERVAL, 0, :WHAT)"),
              {{QStringLiteral("JOB"), Value(job)},
               {QStringLiteral("U"), user},
               {QStringLiteral("NEXT_DATE"), Value(nextDate)},
               {QStringLiteral("NEXT_SEC"), Value(data::oracle::formatDate(nextDate, QStringLiteral("HH24:MI:SS")))},
               {QStringLiteral("INTERVAL"), Value(interval)},
               {QStringLiteral("WHAT"), Value(what)}});
    return {};
}

// DROP_JOB_...(job): the job is gone afterwards, also when it was not there.
Value dropJob(RoutineCall& call, const QString& routine)
{
    call.requireArgs(routine, 1, 1);
    // Dropping a null job does nothing, and a DELETE that matches no row is no error, so callers
    // may drop before creating without checking.
    if (call.arg(0).isNull())
        return {};
    runSqlite(call.connection, QStringLiteral("DELETE FROM DBA_JOBS WHERE JOB = :JOB"),
              {{QStringLiteral("JOB"), Value(numberOf(call.arg(0)))}});
    return {};
}

} // namespace

// Runs the jobs that are due and returns how many succeeded. The list is read once at the start,
// so a job whose new date is already past waits for the next call instead of running twice in this
// one.
int runDueJobs(data::SqliteConnection& connection)
{
    const auto jobs = runSqlite(connection, QStringLiteral("SELECT JOB, WHAT, INTERVAL FROM DBA_JOBS "
                                                           "WHERE BROKEN = 'N' AND NEXT_DATE <= ORA_SYSDATE() ORDER BY NEXT_DATE, JOB"));
    int succeeded = 0;
    for (const auto& job : jobs) {
        const Value number = job[0];
        // Taken before the block runs, because LAST_DATE records the start of the run, not its
        // end.
        const Value started = runSqlite(connection, QStringLiteral("SELECT ORA_SYSDATE()"))[0][0];
        // An error in the block or in the interval ends up in the catch, and the loop goes on with
        // the next job. NEXT_DATE stays as it was, so a failed job is due again at the next call.
        // With FAILURES at 15, one more failure makes it 16 and sets BROKEN to 'Y', which the
        // query above then skips.
        try {
            connection.exec(job[1].toText());
            // Evaluated after the block, so an interval of SYSDATE + 1 counts from the end of the
            // run rather than from the planned date, and start times can drift.
            const QString next = QStringLiteral("SELECT ") + job[2].toText() + QStringLiteral(" FROM DUAL");
            auto statement = connection.prepare(next);
            statement->execute();
            // No row and a null value are treated alike: both mean there is no next run.
            const Value nextDate = statement->next() ? statement->value(0) : Value();
            if (nextDate.isNull()) {
                // An interval that gives no date ends the job after this run.
                runSqlite(connection, QStringLiteral("DELETE FROM DBA_JOBS WHERE JOB = :JOB"),
                          {{QStringLiteral("JOB"), number}});
                ++succeeded;
                continue;
            }
            // Setting FAILURES back to 0 is what makes the limit count failures in a row rather
            // than in total.
            runSqlite(connection,
                      QStringLiteral("UPDATE DBA_JOBS SET LAST_DATE = :STARTED, LAST_SEC = :SEC, NEXT_DATE = :NEXT, "
                                     "NEXT_SEC = :NEXT_SEC, FAILURES = 0 WHERE JOB = :JOB"),
                      {{QStringLiteral("STARTED"), started},
                       {QStringLiteral("SEC"), Value(data::oracle::formatDate(started.toDouble(), QStringLiteral("HH24:MI:SS")))},
                       {QStringLiteral("NEXT"), nextDate},
                       {QStringLiteral("NEXT_SEC"),
                        Value(data::oracle::formatDate(nextDate.toDouble(), QStringLiteral("HH24:MI:SS")))},
                       {QStringLiteral("JOB"), number}});
            ++succeeded;
        } catch (const data::Error&) {
            // As the job queue does: count the failure; sixteen in a row break the job.
            runSqlite(connection,
                      QStringLiteral("UPDATE DBA_JOBS SET FAILURES = NVL(FAILURES, 0) + 1, "
                                     "BROKEN = CASE WHEN NVL(FAILURES, 0) + 1 >= 16 THEN 'Y' ELSE 'N' END WHERE JOB = :JOB"),
                      {{QStringLiteral("JOB"), number}});
        }
    }
    return succeeded;
}

void registerJobServices(data::oracle::Dialect& dialect)
{
    for (const QString& package :
         {QStringLiteral("ZEBLO.PKG_NOTIFICACAO"), QStringLiteral("ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO")}) {
        // The two packages differ only in their routine names; createJob and dropJob serve both.
        const bool notification = package == u"ZEBLO.PKG_NOTIFICACAO";
        const QString create = package + (notification ? QStringLiteral(".CRIAR_JOB_NOTIFICACAO")
                                                       : QStringLiteral(".CRIAR_JOB_MAIOR_EXPOSICAO"));
        const QString drop = package + (notification ? QStringLiteral(".DROP_JOB_NOTIFICACAO")
                                                     : QStringLiteral(".DROP_JOB_MAIOR_EXPOSICAO"));
        // The lambdas copy the name because they outlive this loop iteration; it also appears in
        // the error messages.
        dialect.addRoutine(create, [create](RoutineCall& call) { return createJob(call, create); });
        dialect.addRoutine(drop, [drop](RoutineCall& call) { return dropJob(call, drop); });
    }
}

} // namespace suitedb::services
