// The search dialog over 200,000 rows (or --rows N) of the suite's entity table: opening it (query, rows
// read into memory, grid shown) and one word search, beside the same queries stepped through
// the raw SQLite API on the same connection. Prints both times, their ratio and the memory the
// dialog holds while it shows the rows.
#include "framework/TF_PesquisaGlobalXE.h"
#include "data/Row.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/services/SuiteServices.h"
#include "widgets/ModalRunner.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <QApplication>
#include <chrono>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

namespace {

int g_rows = 200000;

const QString kSql = QStringLiteral(
    "SELECT CODIGO_ENTIDADE \"Código\", NOME \"Descrição\", FANTASIA \"Fantasia\" FROM ZEBLO_VEN.ENTIDADE");
// "cliente 1999" contained in the name: the codes that start with 1999 (1999, 19990-19999...).
const QString kSearchText = QStringLiteral("cliente 1999");
int g_searchHits = 0;

int searchHits(int rows)
{
    int hits = 0;
    for (int n = 1; n <= rows; ++n) {
        int lead = n;
        while (lead >= 10000)
            lead /= 10;
        hits += lead == 1999;
    }
    return hits;
}

// Shows the dialog, runs the benchmark's script and returns at once: no event loop to wait on.
class ImmediateRunner : public widgets::ModalRunner {
public:
    std::function<void(QDialog&)> script;
    int run(QDialog& dialog) override
    {
        dialog.setResult(0);
        dialog.show();
        QApplication::processEvents();
        if (script)
            script(dialog);
        dialog.hide();
        return dialog.result();
    }
};

struct Fixture {
    data::SqliteConnection db;
    std::unique_ptr<TF_PesquisaGlobalXE> dialog;
    ImmediateRunner runner;

    Fixture()
    {
        db.params().setValue(QStringLiteral("Database"), QStringLiteral(":memory:"));
        db.params().setValue(QStringLiteral("User_Name"), QStringLiteral("VENDAS"));
        suitedb::services::installSuiteDialect(db, false);
        db.open();
        suitedb::createSchema(db);
        db.execScript(QStringLiteral(
                          "WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < %1) "
                          "INSERT INTO ZEBLO_VEN$ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, TIPO_ENTIDADE) "
                          "SELECT v, v, 'Cliente ' || v, CASE WHEN v % 3 = 0 THEN NULL ELSE 'Fantasia ' || v END, "
                          "'J' FROM n;")
                          .arg(g_rows));
        dialog = std::make_unique<TF_PesquisaGlobalXE>(&db);
        widgets::setModalRunner(&runner);
    }
    ~Fixture() { widgets::setModalRunner(nullptr); }
};

// Made in main, after the application object, and released before it (the dialog is a window).
std::unique_ptr<Fixture> g_fixture;

Fixture& fixture()
{
    return *g_fixture;
}

double g_dialogOpenNs = 0, g_queryOpenNs = 0, g_rawOpenNs = 0, g_dialogSearchNs = 0, g_rawSearchNs = 0;
// Processor time of the same runs: on a machine shared with other work, the part of the wall
// time that is this program's own.
double g_dialogOpenCpuNs = 0, g_queryOpenCpuNs = 0, g_rawOpenCpuNs = 0, g_dialogSearchCpuNs = 0, g_rawSearchCpuNs = 0;
long long g_heldBytes = 0;
long long g_rawDataBytes = 0;

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The heap in use, with the chunks the allocator maps on their own, less the blocks of rows
// kept free for the next rows.
long long heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd) - static_cast<long long>(data::pooledRowBytes());
}

// Steps a statement to the end reading every column, as a dataset reads a row.
long stepAll(sqlite3_stmt* s)
{
    long cells = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(s); ++i) {
            switch (sqlite3_column_type(s, i)) {
            case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(s, i)); break;
            case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(s, i)); break;
            case SQLITE_TEXT: benchmark::DoNotOptimize(sqlite3_column_text(s, i)); break;
            default: break;
            }
            ++cells;
        }
    }
    return cells;
}

// The text the dialog sends, as the connection translates it for SQLite.
QByteArray translated(const QStringList& lines)
{
    Fixture& f = fixture();
    const QString oracle = lines.join(u'\n');
    return (f.db.translate ? f.db.translate(oracle) : oracle).toUtf8();
}

void BM_DialogOpen(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        int rows = 0;
        f.runner.script = [&](QDialog&) {
            rows = f.dialog->cdsMain()->recordCount();
            f.dialog->B_OK->Click();
        };
        const data::Value v = f.dialog->Open(kSql, 1, 2, 3, pgWordSearch, {});
        if (rows != g_rows || v.isNull())
            state.SkipWithError("the dialog did not show every row");
    }
}

// The dialog's query alone (rows read into memory, no window): how much of the dialog's
// time is the data layer's.
void BM_QueryOpen(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        data::Query q(&f.db);
        q.sql().setLines({QStringLiteral("SELECT * FROM ("), kSql, QStringLiteral(")"),
                          TF_PesquisaGlobalXE::kWhereMarker, TF_PesquisaGlobalXE::kOrderByMarker});
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
    }
}

// The heap the dialog holds while it shows every row (measured once, outside the timings:
// walking the heap takes time of its own).
// The window is opened once before: what the process keeps from a first window (fonts, glyphs,
// the style's caches) is not the rows'.
void measureHeldMemory()
{
    Fixture& f = fixture();
    f.runner.script = [&](QDialog&) { f.dialog->B_CancelaClick(f.dialog->B_Cancela); };
    f.dialog->Open(kSql, 1, 2, 3, pgWordSearch, {});
    const long long before = heapInUse();
    f.runner.script = [&](QDialog&) {
        g_heldBytes = heapInUse() - before;
        f.dialog->B_CancelaClick(f.dialog->B_Cancela);
    };
    f.dialog->Open(kSql, 1, 2, 3, pgWordSearch, {});
    // The data as the database holds it: 8 bytes an integer and the text's bytes.
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(f.db.handle(),
                       "SELECT SUM(8 + length(CAST(NOME AS BLOB)) + coalesce(length(CAST(FANTASIA AS BLOB)), 0)) "
                       "FROM ZEBLO_VEN$ENTIDADE",
                       -1, &s, nullptr);
    if (sqlite3_step(s) == SQLITE_ROW)
        g_rawDataBytes = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
}

void BM_RawOpen(benchmark::State& state)
{
    Fixture& f = fixture();
    const QByteArray sql = translated({QStringLiteral("SELECT * FROM ("), kSql, QStringLiteral(")"),
                                       TF_PesquisaGlobalXE::kWhereMarker, TF_PesquisaGlobalXE::kOrderByMarker});
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(f.db.handle(), sql.constData(), -1, &s, nullptr);
        benchmark::DoNotOptimize(stepAll(s));
        sqlite3_finalize(s);
    }
}

// Only the search is timed: the window is already open over every row.
void BM_DialogWordSearch(benchmark::State& state)
{
    Fixture& f = fixture();
    double searchCpu = 0;
    for (auto _ : state) {
        int hits = 0;
        double seconds = 0;
        f.runner.script = [&](QDialog&) {
            f.dialog->Word_Search->setText(kSearchText);
            f.dialog->RadioMaiuscula->setChecked(true);
            const auto start = std::chrono::steady_clock::now();
            const double startCpu = threadCpuSeconds();
            f.dialog->B_LocalizaClick(f.dialog->B_Localiza);
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            searchCpu += threadCpuSeconds() - startCpu;
            hits = f.dialog->cdsMain()->recordCount();
            f.dialog->B_CancelaClick(f.dialog->B_Cancela);
        };
        f.dialog->Open(kSql, 1, 2, 3, pgWordSearch, {});
        state.SetIterationTime(seconds);
        if (hits != g_searchHits)
            state.SkipWithError("the search did not find the expected rows");
    }
    g_dialogSearchCpuNs = searchCpu * 1e9 / static_cast<double>(state.iterations());
}

void BM_RawWordSearch(benchmark::State& state)
{
    Fixture& f = fixture();
    const QByteArray sql =
        translated({QStringLiteral("SELECT * FROM ("), kSql, QStringLiteral(")"), TF_PesquisaGlobalXE::kWhereMarker,
                    QStringLiteral("WHERE Upper(\"Descrição\") LIKE :VALOR_PESQUISA"),
                    TF_PesquisaGlobalXE::kOrderByMarker});
    const QByteArray pattern = (u'%' + kSearchText.toUpper() + u'%').toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(f.db.handle(), sql.constData(), -1, &s, nullptr);
        sqlite3_bind_text(s, 1, pattern.constData(), -1, SQLITE_TRANSIENT);
        const long cells = stepAll(s);
        sqlite3_finalize(s);
        if (cells != 3L * g_searchHits)
            state.SkipWithError("the raw search did not find the expected rows");
    }
}

// Processor time of one call of `run`, in seconds.
double cpuOf(const std::function<void()>& run)
{
    const double start = threadCpuSeconds();
    run();
    return threadCpuSeconds() - start;
}

// The dialog and raw SQLite run in turn, so that both meet the same machine (a shared one
// changes speed from one second to the next): the median of the rounds' ratios, and their range.
void pairedRatios()
{
    Fixture& f = fixture();
    const QByteArray openSql = translated({QStringLiteral("SELECT * FROM ("), kSql, QStringLiteral(")"),
                                           TF_PesquisaGlobalXE::kWhereMarker, TF_PesquisaGlobalXE::kOrderByMarker});
    const QByteArray searchSql =
        translated({QStringLiteral("SELECT * FROM ("), kSql, QStringLiteral(")"), TF_PesquisaGlobalXE::kWhereMarker,
                    QStringLiteral("WHERE Upper(\"Descrição\") LIKE :VALOR_PESQUISA"), TF_PesquisaGlobalXE::kOrderByMarker});
    const QByteArray pattern = (u'%' + kSearchText.toUpper() + u'%').toUtf8();
    const auto raw = [&](const QByteArray& sql, bool bind) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(f.db.handle(), sql.constData(), -1, &s, nullptr);
        if (bind)
            sqlite3_bind_text(s, 1, pattern.constData(), -1, SQLITE_TRANSIENT);
        benchmark::DoNotOptimize(stepAll(s));
        sqlite3_finalize(s);
    };
    std::vector<double> opens, searches;
    for (int round = 0; round < 9; ++round) {
        const double rawOpen = cpuOf([&] { raw(openSql, false); });
        double dialogSearch = 0;
        f.runner.script = [&](QDialog&) {
            f.dialog->Word_Search->setText(kSearchText);
            f.dialog->RadioMaiuscula->setChecked(true);
            dialogSearch = cpuOf([&] { f.dialog->B_LocalizaClick(f.dialog->B_Localiza); });
            f.dialog->B_CancelaClick(f.dialog->B_Cancela);
        };
        // The opening's time: the dialog's Open up to its script (the window shown).
        double openStart = threadCpuSeconds(), dialogOpen = 0;
        const auto script = f.runner.script;
        f.runner.script = [&](QDialog& d) {
            dialogOpen = threadCpuSeconds() - openStart;
            script(d);
        };
        openStart = threadCpuSeconds();
        f.dialog->Open(kSql, 1, 2, 3, pgWordSearch, {});
        const double rawSearch = cpuOf([&] { raw(searchSql, true); });
        opens.push_back(dialogOpen / rawOpen);
        searches.push_back(dialogSearch / rawSearch);
    }
    const auto report = [](const char* what, std::vector<double> r) {
        std::sort(r.begin(), r.end());
        std::printf("%s: median ratio %.2f (from %.2f to %.2f over %zu rounds, each the dialog beside raw SQLite)\n", what,
                    r[r.size() / 2], r.front(), r.back(), r.size());
    };
    report("open, in turn", opens);
    report("search, in turn", searches);
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration)
                continue;
            const std::string name = r.benchmark_name();
            const double ns = r.GetAdjustedRealTime() * 1e6;  // reported in milliseconds
            const double cpuNs = r.GetAdjustedCPUTime() * 1e6;
            if (name.find("BM_DialogOpen") == 0) {
                g_dialogOpenNs = ns;
                g_dialogOpenCpuNs = cpuNs;
            } else if (name.find("BM_QueryOpen") == 0) {
                g_queryOpenNs = ns;
                g_queryOpenCpuNs = cpuNs;
            } else if (name.find("BM_RawOpen") == 0) {
                g_rawOpenNs = ns;
                g_rawOpenCpuNs = cpuNs;
            } else if (name.find("BM_DialogWordSearch") == 0) {
                g_dialogSearchNs = ns;
            } else if (name.find("BM_RawWordSearch") == 0) {
                g_rawSearchNs = ns;
                g_rawSearchCpuNs = cpuNs;
            }
        }
    }
};

} // namespace

BENCHMARK(BM_DialogOpen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QueryOpen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawOpen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DialogWordSearch)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_RawWordSearch)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--rows") == 0)
            g_rows = std::max(1, std::atoi(argv[i + 1]));
    g_searchHits = searchHits(g_rows);
    g_fixture = std::make_unique<Fixture>();  // the rows are built before timing anything
    measureHeldMemory();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%d rows\n", g_rows);
    if (g_rawOpenNs > 0)
        std::printf("open:   dialog %.1f ms, raw SQLite %.1f ms, ratio %.2f\n", g_dialogOpenNs / 1e6,
                    g_rawOpenNs / 1e6, g_dialogOpenNs / g_rawOpenNs);
    if (g_queryOpenNs > 0)
        std::printf("        of which the query reading the rows into memory %.1f ms\n", g_queryOpenNs / 1e6);
    if (g_rawSearchNs > 0)
        std::printf("search: dialog %.1f ms, raw SQLite %.1f ms, ratio %.2f\n", g_dialogSearchNs / 1e6,
                    g_rawSearchNs / 1e6, g_dialogSearchNs / g_rawSearchNs);
    if (g_rawOpenCpuNs > 0 && g_rawSearchCpuNs > 0)
        std::printf("processor time: open dialog %.1f ms (query %.1f ms), raw %.1f ms, ratio %.2f; "
                    "search dialog %.1f ms, raw %.1f ms, ratio %.2f\n",
                    g_dialogOpenCpuNs / 1e6, g_queryOpenCpuNs / 1e6, g_rawOpenCpuNs / 1e6,
                    g_dialogOpenCpuNs / g_rawOpenCpuNs, g_dialogSearchCpuNs / 1e6, g_rawSearchCpuNs / 1e6,
                    g_dialogSearchCpuNs / g_rawSearchCpuNs);
    pairedRatios();
    std::printf("memory the dialog holds with every row shown: %.1f MB (%.0f bytes a row), %.2f times the %.0f "
                "bytes a row of raw data\n",
                static_cast<double>(g_heldBytes) / (1024.0 * 1024.0), static_cast<double>(g_heldBytes) / g_rows,
                static_cast<double>(g_heldBytes) / static_cast<double>(std::max(1LL, g_rawDataBytes)),
                static_cast<double>(g_rawDataBytes) / g_rows);
    benchmark::Shutdown();
    g_fixture.reset();
    return 0;
}
