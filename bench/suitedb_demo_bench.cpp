// The suite database stand-in at scale: creating the schema, loading the demo data set with
// more companies and longer lookup tables, and reading the parameters list's description
// columns (scalar subqueries by key) over it.
#include "suitedb/DemoData.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

std::unique_ptr<data::SqliteConnection> emptyDatabase()
{
    auto db = std::make_unique<data::SqliteConnection>();
    db->params().setValue(QStringLiteral("Database"), QStringLiteral(":memory:"));
    db->open();
    return db;
}

void BM_CreateSchema(benchmark::State& state)
{
    for (auto _ : state) {
        auto db = emptyDatabase();
        suitedb::createSchema(*db);
    }
}
BENCHMARK(BM_CreateSchema)->Unit(benchmark::kMillisecond);

// Arguments: companies, rows per lookup table.
void BM_LoadDemoData(benchmark::State& state)
{
    suitedb::DemoOptions options;
    options.companies = static_cast<int>(state.range(0));
    options.rowsPerLookup = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        auto db = emptyDatabase();
        suitedb::createSchema(*db);
        state.ResumeTiming();
        suitedb::loadDemoData(*db, options);
    }
}
BENCHMARK(BM_LoadDemoData)->Args({6, 12})->Args({50, 100})->Args({200, 500})->Unit(benchmark::kMillisecond);

// Every parameters row with a handful of its descriptions read by key, as the list reads them.
void BM_ParametersWithDescriptions(benchmark::State& state)
{
    suitedb::DemoOptions options;
    options.companies = static_cast<int>(state.range(0));
    options.rowsPerLookup = 100;
    auto db = emptyDatabase();
    suitedb::createSchema(*db);
    suitedb::loadDemoData(*db, options);
    const char* sql =
        "SELECT P.*,"
        " (SELECT X.RAZAO_SOCIAL FROM ZEBLO_FIS$EMPRESA X WHERE X.CODIGO_EMPRESA = P.CODIGO_EMPRESA),"
        " (SELECT X.RAZAO_SOCIAL FROM ZEBLO_VEN$TRANSPORTADORA X WHERE X.SEQUENCIAL_TRANSPORTADORA = P.SEQUENCIAL_TRANSPORTADORA),"
        " (SELECT X.NOME FROM ZEBLO_MAT$ALMOXARIFADO X WHERE X.CODIGO_ALMOXARIFADO = P.ALMOXARIFADO_PADRAO),"
        " (SELECT X.DESCRICAO FROM ZEBLO_FIN$SITUACAO_CLIENTE X WHERE X.SEQUENCIAL_SITUACAO_CLIENTE = P.SITUACAO_CLIENTE_AUTO_BLOQUEIO),"
        " (SELECT X.NOME FROM ZEBLO_VEN$ENTIDADE X WHERE X.ID_ENTIDADE = P.EMITENTE_ID_ENTIDADE),"
        " (SELECT X.DESCRICAO FROM ZEBLO_FIS$CONTA_CONTABIL X WHERE X.CODIGO_CONTA_CONTABIL = P.CONTA_CONTABIL_ICMSST_ANT)"
        " FROM ZEBLO_VEN$PARAMETROS P ORDER BY P.CODIGO_EMPRESA";
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db->handle(), sql, -1, &stmt, nullptr);
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            ++rows;
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ParametersWithDescriptions)->Arg(6)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
