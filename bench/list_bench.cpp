// The list of companies (the parameters form's main table) opened over the demo data set with
// many companies, beside the floors measured in the same run on the same database by raw
// SQLite: the list's own text (every column and description of every row), and a query of only
// what the list shows (company and name) under the same conditions.
#include "data/Query.h"
#include "module/GlobalLibrary.h"
#include "parametros/TF_ParametrosVenda.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/services/SuiteServices.h"

#include <benchmark/benchmark.h>

#include <QApplication>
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
        options.rowsPerLookup = 100;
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

// Runs a text as the list sends it (translated) on raw SQLite, reading every column of every row.
int rawRead(Fixture& f, const QString& oracleSql)
{
    data::SqliteConnection& db = f.library.DBXConnection;
    const QByteArray sql = (db.translate ? db.translate(oracleSql) : oracleSql).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db.handle(), sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        return -1;
    int rows = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i)
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rows;
}

QString shownColumnsSql(Fixture& f)
{
    const QString text = f.lista->MainTable->sql().text();
    return QStringLiteral("SELECT P.CODIGO_EMPRESA, E.RAZAO_SOCIAL\n") + text.mid(text.indexOf(QStringLiteral("  FROM ")));
}

void BM_ListOpen(benchmark::State& state)
{
    Fixture& f = fixture(static_cast<int>(state.range(0)));
    data::Query& t = *f.lista->MainTable;
    for (auto _ : state) {
        t.close();
        t.open();
    }
    state.counters["rows"] = t.recordCount();
    state.counters["fields"] = t.fieldCount();
}

void BM_RawListText(benchmark::State& state)
{
    Fixture& f = fixture(static_cast<int>(state.range(0)));
    const QString sql = f.lista->MainTable->sql().text();
    int rows = 0;
    for (auto _ : state)
        rows = rawRead(f, sql);
    state.counters["rows"] = rows;
}

void BM_RawShownColumns(benchmark::State& state)
{
    Fixture& f = fixture(static_cast<int>(state.range(0)));
    const QString sql = shownColumnsSql(f);
    int rows = 0;
    for (auto _ : state)
        rows = rawRead(f, sql);
    state.counters["rows"] = rows;
}

// By size: each fixture is built once and the three figures of a size are measured together.
BENCHMARK(BM_ListOpen)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawListText)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawShownColumns)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListOpen)->Arg(999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawListText)->Arg(999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawShownColumns)->Arg(999)->Unit(benchmark::kMillisecond);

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
