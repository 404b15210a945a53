// Opens a dataset of 1,000 rows of 700 columns and applies one change, beside the same
// query stepped through the raw SQLite API; prints the ratio between them.
#include "data/Query.h"
#include "data/sqlite/SqliteConnection.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QStringList>
#include <cstdio>

namespace {

// Each of the two benchmarks builds its own in-memory table with makeDatabase(), then in each
// iteration reads the whole table in ID order and changes column C2 of one row. One works through
// data::Query, the other through the connection's SQLite handle. The times reach main() through
// two globals that RatioReporter fills as results are reported, so the ratio can be printed only
// after the benchmarks have run.
constexpr int kRows = 1000;
constexpr int kColumns = 700;

std::unique_ptr<data::SqliteConnection> makeDatabase()
{
    auto c = std::make_unique<data::SqliteConnection>();
    c->params().setValue(QStringLiteral("Database"), QStringLiteral(":memory:"));
    c->open();
    QStringList columns{QStringLiteral("ID NUMBER(10) PRIMARY KEY")};
    QStringList names{QStringLiteral("ID")}, values{QStringLiteral("value")};
    // Column 0 is ID, so the loop adds C1 to C699 and the types repeat every three: C1 is a
    // decimal, C2 a text, C3 a 0 or 1. The benchmarks write text to C2, which depends on 2 % 3
    // reaching the default case.
    for (int i = 1; i < kColumns; ++i) {
        switch (i % 3) {
        case 0: columns << QStringLiteral("C%1 NUMBER(1)").arg(i); values << QStringLiteral("value % 2"); break;
        case 1: columns << QStringLiteral("C%1 NUMBER(15,2)").arg(i); values << QStringLiteral("value * 1.5"); break;
        default: columns << QStringLiteral("C%1 VARCHAR2(40)").arg(i); values << QStringLiteral("'texto ' || value"); break;
        }
        names << QStringLiteral("C%1").arg(i);
    }
    c->execScript(QStringLiteral("CREATE TABLE T (%1);").arg(columns.join(u',')));
    // The recursion starts at 1 and adds rows while value is below kRows, so the IDs run from 1 to
    // 1000 without gaps.
    c->execScript(QStringLiteral("WITH RECURSIVE n(value) AS (SELECT 1 UNION ALL SELECT value + 1 FROM n WHERE value < %1) "
                                 "INSERT INTO T (%2) SELECT %3 FROM n;")
                      .arg(kRows)
                      .arg(names.join(u','), values.join(u',')));
    return c;
}

double g_dataSetNs = 0;
double g_rawNs = 0;

void BM_DataSetOpenAndApply(benchmark::State& state)
{
    auto c = makeDatabase();
    int round = 0;
    for (auto _ : state) {
        data::Query q(c.get());
        q.sql().setText(QStringLiteral("SELECT * FROM T ORDER BY ID"));
        // The handler has to be in place before open(), which is what triggers it.
        q.afterOpen = [](data::DataSet& ds) {
            // As the screens do: only the key locates the row.
            for (int i = 0; i < ds.fieldCount(); ++i)
                ds.field(i).setProviderFlags(i == 0 ? data::pfAll : data::pfInUpdate);
        };
        q.open();
        q.setRecNo(kRows / 2);
        q.edit();
        // The counter gives each iteration a different text, so the edit always changes the
        // field's value.
        q.fieldByName(QStringLiteral("C2")).setAsString(QStringLiteral("alterado %1").arg(++round));
        q.post();
        q.applyUpdates();
        q.commitUpdates();
        benchmark::DoNotOptimize(q.recordCount());
    }
    g_dataSetNs = 0;
}

void BM_RawSqliteSameWork(benchmark::State& state)
{
    auto c = makeDatabase();
    sqlite3* db = c->handle();
    int round = 0;
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM T ORDER BY ID", -1, &s, nullptr);
        long cells = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int i = 0; i < kColumns; ++i) {
                // Choosing the accessor by the stored type reads each cell without making SQLite
                // convert it.
                switch (sqlite3_column_type(s, i)) {
                case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(s, i)); break;
                case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(s, i)); break;
                case SQLITE_TEXT: benchmark::DoNotOptimize(sqlite3_column_text(s, i)); break;
                default: break;
                }
                ++cells;
            }
        }
        sqlite3_finalize(s);
        sqlite3_prepare_v2(db, "UPDATE T SET C2 = ?1 WHERE ID = ?2", -1, &s, nullptr);
        const QByteArray text = QStringLiteral("alterado %1").arg(++round).toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text; the length of -1 means it
        // reads up to the terminating zero.
        sqlite3_bind_text(s, 1, text.constData(), -1, SQLITE_TRANSIENT);
        // IDs start at 1, so 501 is the row at position 500 counted from zero.
        sqlite3_bind_int(s, 2, kRows / 2 + 1);
        sqlite3_step(s);
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(cells);
    }
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // With repetitions the library also reports aggregates such as the mean; only measured
            // runs are kept, and the last one wins.
            if (r.run_type != Run::RT_Iteration)
                continue;
            // The value is per iteration in the run's own unit, milliseconds here despite the
            // variable's name. The ratio holds because both benchmarks are registered with the
            // same unit.
            const double ns = r.GetAdjustedRealTime();
            if (r.benchmark_name().find("DataSet") != std::string::npos)
                g_dataSetNs = ns;
            else
                g_rawNs = ns;
        }
    }
};

} // namespace

BENCHMARK(BM_DataSetOpenAndApply)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteSameWork)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // g_rawNs stays 0 when a filter leaves the raw benchmark out; the test then avoids a division
    // by zero.
    if (g_rawNs > 0)
        std::printf("\ndataset / raw SQLite time ratio: %.2f\n", g_dataSetNs / g_rawNs);
    benchmark::Shutdown();
    return 0;
}
