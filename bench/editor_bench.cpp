// Opening the parameters editor from the list's "Altera", on the demo database: the time from
// the click to the window shown with its show sequence done, and the statements sent on the
// way, beside the floor measured in the same run: raw SQLite reading the same company's whole
// row (every column and description) on a statement prepared once.
#include "data/Query.h"
#include "module/GlobalLibrary.h"
#include "parametros/ParametrosForms.h"
#include "parametros/ParametrosRecord.h"
#include "parametros/TF_ParametrosVenda.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/services/SuiteServices.h"
#include "widgets/Commands.h"
#include "widgets/testing/TestDoubles.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <sqlite3.h>

namespace {

using Clock = std::chrono::steady_clock;

// Holds a demo database in memory and the list form shown over it, for one benchmark that clicks
// the list's button and takes its readings from a callback run when the editor's window is up. The
// library is declared first, so it outlives the form that works on it. The form is created after
// the global library is set and destroyed before it is cleared. After the clicks, the same
// connection's raw handle is used to time the floor.
struct Fixture {
    module::TGlobal_Library library;
    std::unique_ptr<TF_ParametrosVenda> lista;

    Fixture()
    {
        data::SqliteConnection& db = library.DBXConnection;
        suitedb::services::installSuiteDialect(db, false);
        // Cleared before open(), so that no connect handler runs on this database.
        db.afterConnect = nullptr;
        db.params().setValue(QStringLiteral("Database"), QStringLiteral(":memory:"));
        db.params().setValue(QStringLiteral("User_Name"), QStringLiteral("VENDAS"));
        db.open();
        suitedb::createSchema(db);
        suitedb::DemoOptions options;
        options.rolePassword = QStringLiteral("EDITORBENCHR0LEPASSW0RD1234");
        options.userPassword = QStringLiteral("demo");
        suitedb::loadDemoData(db, options);
        // Every company of the demo data is granted to the user before the list is created and
        // shown.
        auto empresas = db.prepare(QStringLiteral("SELECT CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA"));
        empresas->execute();
        while (empresas->next())
            suitedb::services::grantCompany(db, QStringLiteral("VENDAS"), static_cast<int>(empresas->value(0).toInt()));
        module::setGlobalLibrary(&library);
        library.SetEmpresa(1);
        lista = std::make_unique<TF_ParametrosVenda>();
        lista->show();
    }
    ~Fixture()
    {
        lista.reset();
        module::setGlobalLibrary(nullptr);
    }
};

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// This thread's processor time in milliseconds: on a shared machine, the part of the wall time
// that is this program's own work.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // For example, 2 s and 500,000,000 ns give 2000 + 500 = 2500 ms.
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_EditorOpenFromAltera(benchmark::State& state)
{
    Fixture f;
    widgets::testing::ScriptedMessages messages;
    widgets::testing::ScriptedModalRunner windows;
    data::Connection& db = f.library.DBXConnection;
    double shownMs = 0, shownCpuMs = 0, statements = 0, rawMs = 0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        // Puts the list back on company 1 before the clock starts. The benchmark's own time column
        // covers the whole loop body, this call included; shown_ms does not.
        f.lista->MainTable->locate(QStringLiteral("CODIGO_EMPRESA"), {data::Value(1)});
        Clock::time_point start, shown;
        double startCpu = 0, shownCpu = 0;
        std::int64_t sent = 0;
        // The readings are stored in locals of this iteration and used right after the click, so
        // the callback must be planned beforehand and must have run by the time Click() returns.
        windows.plan([&](QDialog&) {
            shown = Clock::now();
            shownCpu = cpuMs();
            sent = db.statementCount();
        });
        // Read after locate(), so that statements sent by it are not counted as part of the
        // opening.
        const std::int64_t before = db.statementCount();
        start = Clock::now();
        startCpu = cpuMs();
        f.lista->btnAltera->Click();
        shownMs += ms(shown - start);
        shownCpuMs += shownCpu - startCpu;
        statements += static_cast<double>(sent - before);
        ++runs;
    }

    // The floor: the same company's whole row read by raw SQLite, prepared once.
    const QString text = parametros::parametrosRegistroSql().join(u'\n');
    // This text goes straight to SQLite, past the connection, so the connection's translation has
    // to be applied by hand; with none installed the text is used as it stands.
    const QByteArray sql = (f.library.DBXConnection.translate ? f.library.DBXConnection.translate(text) : text).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(f.library.DBXConnection.handle(), sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError("the whole row's text does not prepare");
        return;
    }
    const int rounds = 50;
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        // Key 1 is the company the list was placed on above, so both sides read the same row.
        sqlite3_bind_int(stmt, 1, 1);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
        // A statement must be reset before it can be bound and stepped again; resetting keeps it
        // prepared, so preparation stays out of the measured time.
        sqlite3_reset(stmt);
    }
    // The mean of the 50 rounds: 100 ms in all would give 2 ms.
    rawMs = ms(Clock::now() - start) / rounds;
    // Finalized while the connection owned by the fixture is still open.
    sqlite3_finalize(stmt);

    state.counters["shown_ms"] = shownMs / static_cast<double>(runs);
    state.counters["shown_cpu_ms"] = shownCpuMs / static_cast<double>(runs);
    state.counters["statements"] = statements / static_cast<double>(runs);
    state.counters["raw_row_ms"] = rawMs;
    std::printf("editor open: %.1f ms to shown (%.1f ms of processor), %.0f statements; raw SQLite reads the row in %.2f ms\n",
                shownMs / static_cast<double>(runs), shownCpuMs / static_cast<double>(runs),
                statements / static_cast<double>(runs), rawMs);
}
// With a fixed count the library does not call the function again and again in search of one,
// which would rebuild the fixture and print the summary line each time.
BENCHMARK(BM_EditorOpenFromAltera)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform when constructed; a value already
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
