// Storing an edited parameters row with every job process on: the list's checks, the seven jobs
// dropped and created again, and the write-back, with no editor open (the save reads what it
// needs from the database). Reports the time of one save and the statements it sends, in memory,
// on a file, and on the same kind of file over ODBC (SQLite's ODBC driver with the stand-in's
// extension), beside the floor: the same row's one-column UPDATE and commit on a raw SQLite
// statement prepared once, on the same database. Then the embedded and the ODBC save run in turn
// on files of their own, and the ratio of their medians is printed ("odbc/embedded ratio").
//
//   save_bench [--rounds N] [benchmark options]
//   save_bench --only file|odbc N    N saves on one transport and nothing else, to count its
//                                    instructions: valgrind --tool=callgrind --collect-atstart=no
//                                    --toggle-collect='*Fixture::salva*' build/bench/save_bench --only odbc 50
#include "data/Errors.h"
#include "data/Query.h"
#include "data/odbc/OdbcConnection.h"
#include "module/GlobalLibrary.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/services/SuiteServices.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sqlite3.h>
#include <vector>

#ifndef ZEBLO_ORACLE_EXTENSION
#error "the path of zeblo_oracle.so is given by the build"
#endif

namespace {

enum Mode { Memory = 0, File = 1, Odbc = 2 };

const char* modeName(int mode)
{
    return mode == Memory ? "memory" : mode == File ? "file" : "odbc";
}

const QString kPassword = QStringLiteral("bench");

struct Fixture {
    module::TGlobal_Library library;
    std::unique_ptr<TF_ParametrosVenda> lista;
    QString path;

    Fixture(int mode, const QString& file)
    {
        data::SqliteConnection& db = library.DBXConnection;
        suitedb::services::installSuiteDialect(db, false);
        db.afterConnect = nullptr;
        path = file;
        if (!path.isEmpty()) {
            removeFiles();
            db.params().setValue(QStringLiteral("OpenMode"), QStringLiteral("Create"));
        }
        db.params().setValue(QStringLiteral("Database"), path.isEmpty() ? QStringLiteral(":memory:") : path);
        db.params().setValue(QStringLiteral("User_Name"), QStringLiteral("VENDAS"));
        db.open();
        suitedb::createSchema(db);
        db.execScript(QStringLiteral(
            "INSERT INTO ZEBLO_FIS$EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz');"
            "INSERT INTO ZEBLO_FIS$EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Filial');"
            "INSERT INTO ZEBLO$AUTO_TEXTO (ID_AUTO_TEXTO, NOME) VALUES (70, 'Lembrete');"
            // Company 2 shares the jobs at the same hours.
            "INSERT INTO ZEBLO_VEN$PARAMETROS (CODIGO_EMPRESA, CODIGO_BAIXA_CANCELAMENTO_NOTA, CODIGO_INSTRUCAO_CANCELAMENTO, "
            "CANCELAR_AUT_PEDIDOS, HR_EXECUCAO_JOB_CANCEL_PEDIDO, ATIVA_POLITICA_PONTUALIDADE, HR_EXECUCAO_JOB_PONTUALIDADE) "
            "VALUES (2, 1, '01', 1, 0.25, 1, 0.25);"
            "INSERT INTO ZEBLO_VEN$PARAMETROS (CODIGO_EMPRESA, CODIGO_BAIXA_CANCELAMENTO_NOTA, CODIGO_INSTRUCAO_CANCELAMENTO, "
            "NOTIFICAR_TITULO_VENCENDO, ID_AUTO_TEXTO, HORA_NOTIFICACAO_LEMBRETE_TIT, CANCELAR_AUT_PEDIDOS, "
            "HR_EXECUCAO_JOB_CANCEL_PEDIDO, ATIVA_POLITICA_PONTUALIDADE, HR_EXECUCAO_JOB_PONTUALIDADE, "
            "PROCESSA_BLOQUEIO_INATIVIDADE, QUANTIDADE_DIAS_DESBLOQUEADO, ULTIMA_COMPRA_REALIZADA, HORA_BLOQUEIO_INATIVIDADE, "
            "PROCESSA_BLOQUEIO_AUTOMATICO, HORA_BLOQUEIO_INADIMPLENCIA, PROCESSA_MAIOR_ACUMULO, HR_EXECUCAO_MAIOR_ACUMULO, "
            "PROCESSA_MAIOR_EXPOSICAO, HR_EXECUCAO_MAIOR_EXPOSICAO) "
            "VALUES (1, 1, '01', 1, 70, 0.2, 1, 0.25, 1, 0.25, 1, 30, 60, 0.1, 1, 0.125, 1, 0.15, 1, 0.175);"));
        suitedb::services::createUser(db, QStringLiteral("VENDAS"), kPassword);
        suitedb::services::grantCompany(db, QStringLiteral("VENDAS"), 1);
        suitedb::services::grantCompany(db, QStringLiteral("VENDAS"), 2);
        // Both transports with the same durability: SQLite's ODBC driver sets synchronous to
        // NORMAL (no sync at each commit in WAL mode); the embedded file is set alike, so that the
        // comparison is of the work of the transports, not of the disk.
        if (mode != Memory)
            db.execScript(QStringLiteral("PRAGMA synchronous = NORMAL"));
        if (mode == Odbc) {
            // The same file, served by SQLite's ODBC driver with the stand-in's extension.
            db.close();
            const QString source = QStringLiteral("odbc:Driver=SQLite3;Database=%1;LoadExt=%2")
                                       .arg(data::odbc::connectionStringValue(path),
                                            data::odbc::connectionStringValue(QStringLiteral(ZEBLO_ORACLE_EXTENSION)));
            library.selectTransport(source);
            data::odbc::OdbcConnection& odbc = library.DBXConnectionODBC;
            odbc.afterConnect = nullptr;
            odbc.params().setValue(QStringLiteral("Database"), source);
            odbc.params().setValue(QStringLiteral("User_Name"), QStringLiteral("VENDAS"));
            odbc.params().setValue(QStringLiteral("Password"), kPassword);
            odbc.open();
            if (odbc.server() != data::odbc::OdbcConnection::Server::StandIn)
                throw data::DataSetError(QStringLiteral("the ODBC data source is not the stand-in"));
        }
        use();
        lista = std::make_unique<TF_ParametrosVenda>();
        lista->MainTable->open();
        // Once, so that every job exists and every row points at it: the timed saves find them.
        salva(0.0);
    }
    ~Fixture()
    {
        use();
        lista.reset();
        module::setGlobalLibrary(nullptr);
        library.DBXConnectionODBC.close();
        library.DBXConnection.close();
        if (!path.isEmpty())
            removeFiles();
    }

    void use() { module::setGlobalLibrary(&library); }
    data::Connection& connection() { return library.mainConnection(); }

    void removeFiles()
    {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
    }

    // One save of company 1 as the editor makes it (in a transaction), with one column changed
    // so that the row is written.
    void salva(double limite)
    {
        data::Query& t = *lista->MainTable;
        t.locate(QStringLiteral("CODIGO_EMPRESA"), {data::Value(1)});
        t.edit();
        t.fieldByName(QStringLiteral("PERCENTUAL_LIMITE_TROCA")).setAsFloat(limite);
        data::Connection& db = connection();
        db.startTransaction();
        try {
            t.post();
        } catch (...) {
            if (db.inTransaction())
                db.rollback();
            throw;
        }
        if (db.inTransaction())
            db.commit();
    }
};

QString benchFile(const char* name)
{
    return QDir::temp().filePath(QStringLiteral("zeblo_save_bench_%1_%2.db").arg(QLatin1String(name)).arg(getpid()));
}

std::unique_ptr<Fixture> g_fixture;
int g_mode = -1;
double g_statementsPerSave[3] = {0, 0, 0};

Fixture& fixture(int mode)
{
    if (g_mode != mode) {
        g_fixture.reset();
        g_fixture = std::make_unique<Fixture>(mode, mode == Memory ? QString() : benchFile(modeName(mode)));
        g_mode = mode;
    }
    g_fixture->use();
    return *g_fixture;
}

void BM_SaveEditedRowWithEveryJob(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    Fixture& f = fixture(mode);
    data::Connection& db = f.connection();
    double limite = 1;
    std::int64_t statements = 0;
    for (auto _ : state) {
        const std::int64_t before = db.statementCount();
        f.salva(limite);
        statements += db.statementCount() - before;
        limite = limite == 1 ? 2 : 1;
    }
    g_statementsPerSave[mode] = static_cast<double>(statements) / static_cast<double>(state.iterations());
    state.counters["statements"] = g_statementsPerSave[mode];
    state.SetLabel(modeName(mode));
}
BENCHMARK(BM_SaveEditedRowWithEveryJob)->Arg(Memory)->Arg(File)->Arg(Odbc)->Unit(benchmark::kMillisecond);

// The floor: the row's changed column written and committed by raw SQLite on the same database.
void BM_RawSqliteUpdateAndCommit(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    Fixture& f = fixture(mode);
    sqlite3* db = f.library.DBXConnection.handle();
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE ZEBLO_VEN$PARAMETROS SET PERCENTUAL_LIMITE_TROCA = ? WHERE CODIGO_EMPRESA = 1", -1,
                       &update, nullptr);
    double limite = 1;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_double(update, 1, limite);
        if (sqlite3_step(update) != SQLITE_DONE)
            state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(update);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        limite = limite == 1 ? 2 : 1;
    }
    sqlite3_finalize(update);
    state.SetLabel(modeName(mode));
}
BENCHMARK(BM_RawSqliteUpdateAndCommit)->Arg(Memory)->Arg(File)->Unit(benchmark::kMillisecond);

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The embedded and the ODBC save in turn, each on a file of its own (the same schema, rows and
// SQLite settings), so that the machine's load falls on both alike: per round, a few saves of
// one, then of the other; the medians of the rounds' times per save and their ratio.
void compareInTurn(int rounds)
{
    g_fixture.reset();
    g_mode = -1;
    Fixture embedded(File, benchFile("embedded"));
    Fixture odbc(Odbc, benchFile("odbc"));
    constexpr int kSavesPerRound = 2;
    std::vector<double> times[2];
    double limite = 1;
    for (int round = 0; round < rounds + 1; ++round) {
        for (int which = 0; which < 2; ++which) {
            Fixture& f = which == 0 ? embedded : odbc;
            f.use();
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < kSavesPerRound; ++i) {
                f.salva(limite);
                limite = limite == 1 ? 2 : 1;
            }
            if (round > 0)  // the first round warms both up
                times[which].push_back(double(timer.nsecsElapsed()) / 1e6 / kSavesPerRound);
        }
    }
    const double e = median(times[0]);
    const double o = median(times[1]);
    std::printf("\nin turn, %d rounds of %d saves, median per save: embedded %.3f ms, odbc %.3f ms\n", rounds,
                kSavesPerRound, e, o);
    std::printf("odbc/embedded ratio: %.2f\n", e > 0 ? o / e : 0.0);
}

// The saves of one transport alone (after the fixture's first save).
void saveOnly(Fixture& f, int saves)
{
    double limite = 1;
    for (int i = 0; i < saves; ++i) {
        f.salva(limite);
        limite = limite == 1 ? 2 : 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int rounds = 150;
    const char* only = nullptr;
    int onlySaves = 0;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--only") == 0 && i + 2 < argc) {
            only = argv[++i];
            onlySaves = std::max(1, std::atoi(argv[++i]));
        } else
            args.push_back(argv[i]);
    }
    int count = int(args.size());
    QApplication app(count, args.data());
    if (only) {
        const bool odbc = std::strcmp(only, "odbc") == 0;
        Fixture f(odbc ? Odbc : File, benchFile(only));
        saveOnly(f, onlySaves);
        return 0;
    }
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nstatements sent to the database per save: %.0f in memory, %.0f on a file, %.0f over ODBC\n",
                g_statementsPerSave[Memory], g_statementsPerSave[File], g_statementsPerSave[Odbc]);
    compareInTurn(rounds);
    benchmark::Shutdown();
    g_fixture.reset();
    return 0;
}
