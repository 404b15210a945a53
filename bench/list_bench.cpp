// The list of companies (the parameters form's main table) opened over the demo data set with
// many companies, beside the floor measured in the same run on the same database by raw SQLite
// reading what the list shows (company and name) under the same conditions; and the whole row
// of one company, read when the editor opens it, beside raw SQLite reading that row, and its
// growth from 100 companies to 9,999 (x_at_100). For comparison, raw SQLite reading every
// column and description of every company.
#include "data/Query.h"
#include "parametros/ParametrosRecord.h"
#include "module/GlobalLibrary.h"
#include "parametros/TF_ParametrosVenda.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/services/SuiteServices.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <ctime>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace {

struct Fixture {
    module::TGlobal_Library library;
    std::unique_ptr<TF_ParametrosVenda> lista;

    explicit Fixture(int companies)
    {
        data::SqliteConnection& db = library.DBXConnection;
        suitedb::services::installSuiteDialect(db, false);
        db.afterConnect = nullptr;
        db.params().setValue(QStringLiteral("Database"), QStringLiteral(":memory:"));
        db.params().setValue(QStringLiteral("User_Name"), QStringLiteral("BENCH"));
        db.open();
        suitedb::createSchema(db);
        suitedb::DemoOptions options;
        options.companies = companies;
        options.rowsPerLookup = 12;
        suitedb::loadDemoData(db, options);
        for (int c = 1; c <= companies; ++c)
            suitedb::services::grantCompany(db, QStringLiteral("BENCH"), c);
        module::setGlobalLibrary(&library);
        lista = std::make_unique<TF_ParametrosVenda>();
    }
    ~Fixture()
    {
        lista.reset();
        module::setGlobalLibrary(nullptr);
    }
};

std::map<int, std::unique_ptr<Fixture>> g_fixtures;

Fixture& fixture(int companies)
{
    auto& f = g_fixtures[companies];
    if (!f) {
        g_fixtures.clear();
        auto made = std::make_unique<Fixture>(companies);
        return *(g_fixtures[companies] = std::move(made));
    }
    return *f;
}

// A text as the list sends it (translated), prepared once on raw SQLite; read() steps through
// every column of every row.
class RawQuery {
public:
    RawQuery(Fixture& f, const QString& oracleSql)
    {
        data::SqliteConnection& db = f.library.DBXConnection;
        const QByteArray sql = (db.translate ? db.translate(oracleSql) : oracleSql).toUtf8();
        if (sqlite3_prepare_v2(db.handle(), sql.constData(), int(sql.size()), &stmt_, nullptr) != SQLITE_OK)
            stmt_ = nullptr;
    }
    ~RawQuery() { sqlite3_finalize(stmt_); }
    bool ok() const { return stmt_ != nullptr; }
    int read(int key = 0)
    {
        if (key)
            sqlite3_bind_int(stmt_, 1, key);
        int rows = 0;
        const int columns = sqlite3_column_count(stmt_);
        while (sqlite3_step(stmt_) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt_, i));
            ++rows;
        }
        sqlite3_reset(stmt_);
        return rows;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// This thread's processor time in milliseconds: on a machine shared with other work, the
// figures compare the program's own work rather than the time others took.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Processor milliseconds of one call.
template <typename F>
double meanMs(int rounds, F&& call)
{
    const double start = cpuMs();
    for (int i = 0; i < rounds; ++i)
        call();
    return (cpuMs() - start) / rounds;
}

// The list as the form reads it, with raw SQLite reading the same text measured beside it
// (list_ms, raw_ms: processor time; x_raw: their ratio).
void BM_ListOpen(benchmark::State& state)
{
    Fixture& f = fixture(static_cast<int>(state.range(0)));
    data::Query& t = *f.lista->MainTable;
    RawQuery raw(f, t.sql().text());
    double listMs = 0, rawMs = 0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        listMs += meanMs(1, [&] {
            t.close();
            t.open();
        });
        rawMs += meanMs(1, [&] { raw.read(); });
        ++runs;
    }
    listMs /= static_cast<double>(runs);
    rawMs /= static_cast<double>(runs);
    state.counters["rows"] = t.recordCount();
    state.counters["list_ms"] = listMs;
    state.counters["raw_ms"] = rawMs;
    state.counters["x_raw"] = listMs / rawMs;
}

// The whole row of one company, as the editor's opening reads it, beside raw SQLite's reading of it.
void BM_CompanyRow(benchmark::State& state)
{
    Fixture& f = fixture(static_cast<int>(state.range(0)));
    data::Query& t = *f.lista->MainTable;
    const int company = static_cast<int>(state.range(0)) / 2;
    RawQuery raw(f, parametros::parametrosRegistroSql().join(u'\n'));
    double rowMs = 0, rawMs = 0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        t.close();
        t.open();
        t.locate(QStringLiteral("CODIGO_EMPRESA"), {data::Value(company)});
        state.ResumeTiming();
        // Reopening the list just before leaves the processor's caches cold: the two reads
        // take turns at going first, so that neither is always read over the other's warm pages.
        const auto row = [&] {
            rowMs += meanMs(1, [&] { benchmark::DoNotOptimize(t.fieldByName(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")).value()); });
        };
        const auto rawRead = [&] { rawMs += meanMs(1, [&] { raw.read(company); }); };
        if (runs % 2 == 0) {
            row();
            rawRead();
        } else {
            rawRead();
            row();
        }
        ++runs;
    }
    rowMs /= static_cast<double>(runs);
    rawMs /= static_cast<double>(runs);
    state.counters["row_ms"] = rowMs;
    state.counters["raw_ms"] = rawMs;
    state.counters["x_raw"] = rowMs / rawMs;
    // The growth with the number of companies: this read against the read at 100 companies.
    static std::map<std::int64_t, double> rowMsBySize;
    rowMsBySize[state.range(0)] = rowMs;
    if (state.range(0) != 100 && rowMsBySize.count(100))
        state.counters["x_at_100"] = rowMs / rowMsBySize[100];
}

// For comparison: every column and description of every company, as the list once read them.
void BM_RawEveryColumnOfEveryCompany(benchmark::State& state)
{
    Fixture& f = fixture(static_cast<int>(state.range(0)));
    RawQuery raw(f, parametros::parametrosSelectSql().join(u'\n'));
    int rows = 0;
    for (auto _ : state)
        rows = raw.read();
    state.counters["rows"] = rows;
}

// By size: each fixture is built once and the figures of a size are measured together.
BENCHMARK(BM_ListOpen)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompanyRow)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawEveryColumnOfEveryCompany)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListOpen)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompanyRow)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawEveryColumnOfEveryCompany)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ListOpen)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompanyRow)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListOpen)->Arg(9999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompanyRow)->Arg(9999)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_fixtures.clear();
    return 0;
}
